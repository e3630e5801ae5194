/*
 * Opens the asset and act lists, the two reports, the settings dialog and the text file import for
 * the main window. Each entry function takes what it needs from the window's services and returns
 * without a word when a module it requires is not there. Lists are kept to one of a kind, while a
 * report gets a new window each time its parameter dialog is accepted. The report choices hang on
 * the main window, and the import holds back the window's change handling through the ImportKaib
 * flag while it runs.
 */
#include "assets/shell_ui/pv_nimekirjad.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pohivaradimp.h"
#include "assets/lists_ui/dlgpvaruparams.h"
#include "assets/lists_ui/dlgpvsetupparams.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/lists_ui/fmpvkomplistaru.h"
#include "assets/lists_ui/pv_list_hooks.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/ehtextimpsetupdlg.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QFileDialog>

#include <QLineEdit>

namespace zq::assets {

namespace {

// The open list is found by its type among the window's children, and make is called only when
// there is none. AfterConstruction has to run before the list is shown.
template <class List, class Make> void showOne(TfmMainPV& main, Make&& make) {
    List* list = main.findChild<List*>();
    if (!list) {
        list = make();
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
    }
    main.ShowChild(list);
}

// The reports' last choices live as long as the main window.
class TPvAruandeValikudHoidja : public QObject {
public:
    using QObject::QObject;
    TPvAruandeValikud valikud;
};

// Both reports share this one holder, made on first use. As a child of the main window it is
// deleted with it, so the returned reference must not be kept longer than the window.
TPvAruandeValikud& aruandeValikud(TfmMainPV& main) {
    // Found by name: the holder has no meta object of its own to cast by.
    const QString name = QStringLiteral("pvAruandeValikud");
    auto* hoidja =
        dynamic_cast<TPvAruandeValikudHoidja*>(main.findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!hoidja) {
        hoidja = new TPvAruandeValikudHoidja(&main);
        // Without the name the next call would not find the holder and would start again with
        // fresh choices.
        hoidja->setObjectName(name);
    }
    return hoidja->valikud;
}

// The report's fields must be filled in before this call, since RunReport is the last step here;
// the window is already on screen when the report starts.
void naitaAruanne(TfmMainPV& main, TfmPvKompAruBaas* report) {
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->AfterConstruction();
    main.ShowChild(report);
    report->RunReport();
}

} // namespace

void AvaPvKompListAru(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.windows || !s.mainData)
        return;
    // The dialog works on the kept choices themselves, so the report reads its values from there
    // after the dialog is accepted, and the next dialog starts from them.
    TPvAruandeValikud& valikud = aruandeValikud(main);
    TfmPvKompListParams dlg(&main, valikud, *s.mainData,
                            [&main](QLineEdit& edit) { return main.PickDate(edit); });
    if (dlg.exec() != QDialog::Accepted)
        return;
    // A row of the report leads back to the asset card through this function, which opens the card
    // or brings it forward with the component selected.
    auto* report = new TfmPvKompListAru(*s.windows, *s.pohiVarad, [&main](int pvId, int pvKompId) {
        main.OpenPohiVaraKaart(pvId, pvKompId);
    });
    report->aruanne().kuniKuup = valikud.listKuup;
    report->aruanne().grupeeri = valikud.listGrupeeri;
    naitaAruanne(main, report);
}

void AvaPvAmortPerAru(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.windows || !s.mainData)
        return;
    TPvAruandeValikud& valikud = aruandeValikud(main);
    TfmPvAmortPerParams dlg(&main, valikud, *s.mainData,
                            [&main](QLineEdit& edit) { return main.PickDate(edit); });
    if (dlg.exec() != QDialog::Accepted)
        return;
    auto* report = new TfmPvAmortPerAru(*s.windows, *s.pohiVarad, [&main](int pvId, int pvKompId) {
        main.OpenPohiVaraKaart(pvId, pvKompId);
    });
    // This report covers a period and so takes two dates, where the component list above takes
    // only an end date.
    report->aruanne().alatesKuup = valikud.perAlgus;
    report->aruanne().kuniKuup = valikud.perLopp;
    report->aruanne().grupeeri = valikud.perGrupeeri;
    naitaAruanne(main, report);
}

void AvaPohiVaradList(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.windows)
        return;
    showOne<TfmPohiVaradList>(
        main, [&] { return new TfmPohiVaradList(*s.windows, *s.pohiVarad, main.ListiTeenused()); });
}

void AvaPvAktidList(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.windows || !s.mainData)
        return;
    showOne<TfmPvAktidList>(main, [&] {
        return new TfmPvAktidList(*s.windows, *s.pohiVarad, *s.mainData, main.ListiTeenused());
    });
}

void AvaPvSeaded(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.mainData)
        return;
    // Outer spaces in the role name and letter case do not count: a role " Haldur " matches an
    // administrator role named "haldur".
    const bool admin =
        s.mainData->RoleName().trimmed().compare(s.mainData->AdminRoleName, Qt::CaseInsensitive) == 0;
    TdlgPvSetupParams dlg(&main, !admin, *s.pohiVarad, s.otsija,
                          [&main](QLineEdit& edit) { return main.PickDate(edit); });
    dlg.exec();
}

namespace {

// The import's questions answered by the program's dialogs and the lookup
// broker.
class PvImportDialogs final : public TPvImportChoices {
public:
    PvImportDialogs(TfmMainPV& main, TfmMainPV::Services& services)
        : m_main(main)
        , m_s(services) {}

    // True only when a file was picked and the setup dialog was accepted too. The reader gets the
    // file name before the setup dialog opens on it.
    bool chooseFile(zq::ui::TEHTextFileImp& reader, const QString& dir) override {
        QFileDialog dialog(&m_main);
        dialog.setObjectName(QStringLiteral("odImportTxt"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters({QStringLiteral("*.txt *.csv"), QStringLiteral("*.*")});
        // An empty folder leaves the dialog in its default one.
        if (!dir.isEmpty())
            dialog.setDirectory(dir);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        reader.SetFileName(dialog.selectedFiles().constFirst());
        return zq::ui::ExecuteSetupDialog(reader, QString(), false, &m_main);
    }

    QString pickTehLiik() override {
        // Without the broker the answer is the same empty string that stands for no type.
        if (!m_s.otsija)
            return QString();
        zq::ui::LookupRequest request;
        request.kind = 56;     // transaction types
        request.contextId = 1; // of acquisition acts
        request.transaction = &m_s.pohiVarad->trPohiVarad();
        return m_s.otsija->LookupByKind(request);
    }

    // Without the broker no sub-account counts as existing.
    bool allkontoOlemas(const QString& konto, int nr) override {
        return m_s.otsija && m_s.otsija->IsAllkontoOlemas(konto, nr, &m_s.pohiVarad->trPohiVarad());
    }

private:
    TfmMainPV& m_main;
    TfmMainPV::Services& m_s;
};

} // namespace

void ImpordiPohivarad(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad)
        return;
    // The import keeps a pointer to these choices, so they are declared first and outlive it.
    PvImportDialogs choices(main, s);
    TdmPohivaradImp1 imp(*s.pohiVarad, &choices);
    QStringList errors;
    // The acts the import saves tell the lists nothing one by one: the act
    // list is read again once at the end.
    main.ImportKaib = true;
    // The flag must be cleared on failure as well, or PohiVaraChanged would go on ignoring every
    // later save. The act list is read again here too, as some acts may have been saved before the
    // error, and the same exception then goes on to the caller.
    try {
        imp.Import(&errors);
    } catch (...) {
        main.ImportKaib = false;
        main.RefreshAktidList();
        throw;
    }
    main.ImportKaib = false;
    main.RefreshAktidList();
    // Reached only when the import ran to its end; the collected messages are shown after the flag
    // is cleared and the list refreshed.
    if (!errors.isEmpty())
        zq::ui::ShowListInViewer(errors, TdmPohivaradImpBase::Caption(), false, true);
}

} // namespace zq::assets
