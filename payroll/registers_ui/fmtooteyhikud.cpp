/*
 * Shows the searchable list of product units and the form that edits one of them. The typed code
 * and name go into the select statement; after each opening the columns are labelled,
 * tooteYhikudNouded is applied to the dataset and the cursor is placed. The edit form receives the
 * list's dataset, so its fields belong to the list's current row.
 */
#include "payroll/registers_ui/fmtooteyhikud.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc/tooyhikud.h"

#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

TfmTooteYhikud::TfmTooteYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.dataSet("quTooteYhikud"),
                        QStringLiteral("TOOTE_YHIK_KOOD"), QStringLiteral("TOOTE_YHIK_NIMI"),
                        QSize(600, 380)) {
    setObjectName(QStringLiteral("fmTooteYhikud"));
    setWindowTitle(_("Tooteühikud"));
}

void TfmTooteYhikud::BuildSelectSQL(QStringList& statementLines) {
    // BindSearchParams is not overridden in this class, so binding is left to the base class.
    statementLines << tooteYhikudSelectLines(edKood->text(), edNimi->text(), otsinguCollate());
}

void TfmTooteYhikud::AfterQueryOpen() {
    veeruNimed({
        {"TOOTE_YHIK_KOOD", _("Kood")},
        {"TOOTE_YHIK_NIMI", _("Nimi")},
        {"TOOTE_YHIK_LYHEND", _("Lühend")},
        {"TOO_YHIK_KOOD", _("TööÜhikKood")},
        {"TOO_YHIKU_KOGUS", _("TööÜhikuteKogus")},
    });
    tooteYhikudNouded(koodiDs());
    // Comes last, when the dataset is open and set up, because it moves the cursor among the rows
    // just read.
    koodiReale();
}

zq::ui::TFormClass TfmTooteYhikud::GetEditFormClass() {
    // Only the dataset's address is captured, so the dataset must outlive the returned function.
    zq::db::DataSet* ds = &koodiDs();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTooteYhik(*ds, owner); };
}

TfmTooteYhik::TfmTooteYhik(zq::db::DataSet& ds, QWidget* owner)
    : TfmPalgaRegistriVorm(ds, owner) {
    setObjectName(QStringLiteral("fmTooteYhik"));
    setWindowTitle(_("Tooteühik"));
    edKood = lisaVali("edKood", _("Kood:"), "TOOTE_YHIK_KOOD");
    edNimi = lisaVali("edNimi", _("Nimi:"), "TOOTE_YHIK_NIMI");
    edLyhend = lisaVali("edLyhend", _("Lühend:"), "TOOTE_YHIK_LYHEND");
    edTooYhik = lisaVali("edTooYhik", _("Tööühik:"), "TOO_YHIK_KOOD");
    edKogus = lisaVali("edKogus", _("Kogus:"), "TOO_YHIKU_KOGUS");
}

} // namespace zq::payroll
