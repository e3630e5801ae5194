/*
 * Shows two searchable code lists, the kinds of contract suspension and the kinds of contract
 * termination, and a form for one suspension kind. The base class runs the search and asks these
 * classes for the pieces: the statement text, then any values to bind, then the column captions
 * once the query is open. The suspension kinds come from the payroll module and can be edited,
 * while the termination kinds come from the main data and also depend on the regulating country.
 */
#include "payroll/registers_ui/fmtlpeatumliigid.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/toopalkfirma.h"

#include <QCheckBox>
#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

TfmTLPeatumLiigid::TfmTLPeatumLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quTLPeatumLiigid(),
                        QStringLiteral("TL_PEAT_LIIK_KOOD"), QStringLiteral("TL_PEAT_LIIK_NIMI"),
                        QSize(600, 380)) {
    setObjectName(QStringLiteral("fmTLPeatumLiigid"));
    setWindowTitle(_("Töölepingu peatumise liigid"));
}

void TfmTLPeatumLiigid::BuildSelectSQL(QStringList& statementLines) {
    // The typed code and name go straight into the builder of the statement, and this class adds
    // no binding step of its own. The texts are read anew at each call.
    statementLines << tlPeatumLiigidSelectLines(edKood->text(), edNimi->text(), otsinguCollate());
}

void TfmTLPeatumLiigid::AfterQueryOpen() {
    veeruNimed({{"TL_PEAT_LIIK_KOOD", _("Kood")},
                {"TL_PEAT_LIIK_NIMI", _("Nimi")},
                {"LAHEB_PUHKUSEARVESTUSSE", _("Puhkusearvestusse")},
                {"LAHEB_KESKMISE_ARVESTUSSE", _("Keskmise arvestusse")},
                {"PEATAB_PUHKUSE", _("Peatab puhkuse")},
                {"KOGUB_PUHKUST", _("Kogub puhkust")},
                {"TOR_TL_PEAT_KOOD", _("TÖR kood")},
                {"RIIGI_KOOD", _("Riik")}});
    // This column comes with the query but is not for the user. The field is looked up after
    // opening and may be missing, hence the test.
    if (zq::db::Field* f = koodiDs().findField(QStringLiteral("TL_PEAT_YLD_COPY")))
        f->setVisible(false);
    koodiReale();
}

zq::ui::TFormClass TfmTLPeatumLiigid::GetEditFormClass() {
    // The returned function copies a pointer to the data set and does not capture the list. It
    // stays usable as long as the data set lives, and the form then works on the row that is
    // current in the list.
    zq::db::DataSet* ds = &koodiDs();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTLPeatumLiik(*ds, owner); };
}

TfmTLPeatumLiik::TfmTLPeatumLiik(zq::db::DataSet& ds, QWidget* owner)
    : TfmPalgaRegistriVorm(ds, owner) {
    setObjectName(QStringLiteral("fmTLPeatumLiik"));
    setWindowTitle(_("Töölepingu peatumise liik"));
    // The controls are tied to their fields by column name, so a renamed column must be changed
    // here and among the captions in AfterQueryOpen.
    edKood = lisaVali("edKood", _("Kood:"), "TL_PEAT_LIIK_KOOD");
    edNimi = lisaVali("edNimi", _("Nimi:"), "TL_PEAT_LIIK_NIMI");
    edTorKood = lisaVali("edTorKood", _("Kood töötamise registris:"), "TOR_TL_PEAT_KOOD");
    cbPuhkusearvestusse =
        lisaKast("cbPuhkusearvestusse", _("Läheb puhkuse päevatasu arvestusse"), "LAHEB_PUHKUSEARVESTUSSE");
    cbKeskmiseArvestusse = lisaKast("cbKeskmiseArvestusse", _("Läheb keskmise päevatasu arvestusse"),
                                    "LAHEB_KESKMISE_ARVESTUSSE");
    cbPeatabPuhkuse = lisaKast("cbPeatabPuhkuse", _("Kaasneb puhkuse peatumine"), "PEATAB_PUHKUSE");
    cbKogubPuhkust = lisaKast("cbKogubPuhkust", _("Kogub puhkust"), "KOGUB_PUHKUST");
}

// The central kinds are read through the main data, collated by it.
TfmTLLopetamLiigid::TfmTLLopetamLiigid(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, dm.classifiers().quTLLopetamLiigid(),
                        QStringLiteral("TL_LOPET_LIIK_KOOD"), QStringLiteral("TL_LOPET_LIIK_NIMI"),
                        QSize(600, 380))
    , m_dm(dm) {
    // The base constructor is given dm and not m_dm, because a class's own members get their
    // values after its bases.
    setObjectName(QStringLiteral("fmTLLopetamLiigid"));
    setWindowTitle(_("Töölepingu lõpetamise liigid"));
}

void TfmTLLopetamLiigid::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = koodiDs();
    // The collation is asked for just when the query has a transaction; without one the statement
    // is built with an empty collation.
    const QString collate = q.transaction() ? m_dm.GetDbCollate(q) : QString();
    statementLines << tlLopetamLiigidSelectLines(edKood->text(), edNimi->text(), collate);
}

void TfmTLLopetamLiigid::BindSearchParams(zq::db::QueryDataSet& query) {
    // The statement and its values are made in separate steps from the same two search fields, so
    // a condition added to one must be matched in the other. The country is not typed by the user
    // but taken from the main data at each binding.
    bindTLLopetamLiigid(query, edKood->text(), edNimi->text(), m_dm.GetFirmaRegulRiigiKood());
}

void TfmTLLopetamLiigid::AfterQueryOpen() {
    veeruNimed({{"TL_LOPET_LIIK_KOOD", _("Kood")},
                {"TL_LOPET_LIIK_NIMI", _("Nimi")},
                {"TOR_TL_LOPET_KOOD", _("TÖR kood")},
                {"RIIGI_KOOD", _("Riik")}});
    koodiReale();
}

} // namespace zq::payroll
