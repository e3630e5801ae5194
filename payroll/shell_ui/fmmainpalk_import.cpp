/*
 * Runs the work-unit import of a period and answers its questions with dialogs over the main
 * window. The import object is given a TPeaakenaValikud and calls it back for the period, the file
 * and the importer's setup. Each answer can also be a refusal: no period, an empty file name or
 * false.
 */
#include "payroll/shell_ui/fmmainpalk_import.h"

#include "payroll/calc/palkimport1.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/ehtextimpsetupdlg.h"

#include <QFileDialog>

namespace zq::payroll {

namespace {

// The import's questions answered by the main window's period pick list,
// the file dialog and the text importer's setup dialog.
class TPeaakenaValikud : public TPalkImportValikud {
public:
    explicit TPeaakenaValikud(TfmMainPalk& main)
        : m_main(main) {}

    std::optional<TImpordiPeriood> ValiPeriood(int viimati) override {
        // The last period's id goes in as the search text, and 0 becomes an empty text. Only
        // unconfirmed periods are asked for.
        const TfmMainPalk::TValitudPeriood per =
            m_main.ValiPalgaPeriood(viimati > 0 ? QString::number(viimati) : QString(), true, false);
        // A confirmed period is turned down here too, so the import cannot be given one whatever
        // the pick list returns.
        if (per.id.isEmpty() || per.kinnitatud)
            return std::nullopt;
        return TImpordiPeriood{per.id.toInt(), per.nimi, per.algus, per.lopp};
    }
    QString ValiFail(const QString& pealkiri, const QString& filter, const QString& kaust) override {
        // "mask|mask|..." pairs of name and pattern become Qt's filters.
        const QStringList osad = filter.split(u'|');
        QStringList filtrid;
        // Takes the parts two at a time: "Text|*.txt;*.csv" becomes "Text (*.txt *.csv)". A last
        // part without a partner is left out.
        for (qsizetype i = 0; i + 1 < osad.size(); i += 2)
            filtrid << osad.at(i) + QStringLiteral(" (") + QString(osad.at(i + 1)).replace(u';', u' ') + u')';
        QFileDialog dlg(&m_main, pealkiri, kaust, filtrid.join(QStringLiteral(";;")));
        dlg.setObjectName(QStringLiteral("odImportTxt"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return dlg.selectedFiles().constFirst();
    }
    bool SeadistaImportija(zq::ui::TEHTextFileImp& importija) override {
        zq::ui::TEHTextImpSetupDlg dlg(&m_main, &importija);
        return dlg.exec() == QDialog::Accepted;
    }

private:
    // Only a reference, so this object must not outlive the main window; it is made for a single
    // run.
    TfmMainPalk& m_main;
};

} // namespace

void mnuImpordiPPerAndmedClick(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    if (!palk || main.ImpordiSkeem != 1)
        return;
    TPeaakenaValikud valikud(main);
    // PerioodiParams is shared with the calculation commands, so the import is handed the period
    // they last worked on.
    TdmPalkImport1 import(*palk, valikud, main.PerioodiParams.PPerId);
    import.Impordi();
}

} // namespace zq::payroll
