/*
 * Builds the filter windows of the breakdown reports, one class or report name per dimension.
 * TfmKMAruFil adds the account split and the cash-flow range to the general-ledger filter and sets
 * a first row order; the descendants' constructors run after it, bring back the VAT code's box for
 * rows without a value, and lay the rows out again with their own dimension second. Which such
 * boxes a classifier report offers is answered by the Has...Null methods from the report name, so
 * class and name have to match.
 */
#include "finance/statements_ui/fmkmarufil.h"

#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using zq::util::_;

namespace zq::statements {

namespace {

// The cash-flow classes' list of the lookup broker.
constexpr int RVKlassKind = 38;

// Compared by exact text in IsBreakdownReport. A breakdown whose name is not listed here falls
// back to the general-ledger rule on whether an account range is required.
const char* const BreakdownReports[] = {
    "KM_ARUANNE",       "LEPINGU_ARUANNE",     "PROJEKTI_ARUANNE", "PV_KLASS_ARUANNE",
    "RIIKIDE_ARUANNE",  "OMAKAPIT_KL_ARUANNE", "OBJ_KL_ARUANNE",   "TEG_ALA_KL_ARUANNE",
    "EMTAK_KL_ARUANNE", "MMKL_ARUANNE",        "RAHAVOOG"};

} // namespace

// The base constructor has already made the controls used here, such as edP_KUUP_ALG and
// ed_P_VAL_KOOD; this one adds its own after them and then orders the whole.
TfmKMAruFil::TfmKMAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                         const QString& caption, const TReportParamMemory* memory)
    : TfmPeaFilVal(services, owner, reportName, caption, memory) {
    cbKontodEraldi = new QCheckBox(_("Eralda &kontod"), this);
    cbKontodEraldi->setObjectName(QStringLiteral("cbKontodEraldi"));
    rows()->addWidget(cbKontodEraldi, nextRow(), 1, 1, 2);
    // The accounts' split leaves the currency rule as it is.
    connect(cbKontodEraldi, &QCheckBox::clicked, this, [this] { cbValEraldiClick(); });
    // The row comes back as two fields and two buttons, which are kept in members so that
    // descendants can place the row and the pick methods can fill it.
    RangeRow rv = addRangeRow(rows(), nextRow(), _("Rahavood:"), QStringLiteral("edP_RV_ALG"),
                              QStringLiteral("edP_RV_LOPP"), RVKlassKind);
    edP_RV_ALG = rv.from;
    edP_RV_LOPP = rv.to;
    btOtsiRVAlg = rv.fromButton;
    btOtsiRVLopp = rv.toButton;
    btOtsiRVAlg->setObjectName(QStringLiteral("btOtsiRVAlg"));
    btOtsiRVLopp->setObjectName(QStringLiteral("btOtsiRVLopp"));
    // The VAT report's own dimension is the VAT code.
    cbP_KM_KOOD_NULL->hide();
    // One widget stands for its whole row, for ranges the start field. The currency split box is
    // found by its object name; findChild gives null if that name ever changes. Descendants call
    // placeRows again with their own order.
    placeRows({edP_KUUP_ALG, edP_KM_KOOD, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_PROJEKT_ALG,
               ed_P_LEP_ALG, ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")),
               edP_RIIGI_KOOD, edP_RV_ALG});
}

bool TfmKMAruFil::kontodEraldi() const {
    return cbKontodEraldi->isChecked();
}

QString TfmKMAruFil::rvAlg() const {
    return edP_RV_ALG->text();
}

QString TfmKMAruFil::rvLopp() const {
    return edP_RV_LOPP->text();
}

// Fixed to true for the breakdowns; the classifier descendants build their Has...Null answers on
// this and on HasMmkl.
bool TfmKMAruFil::HasKlassid() {
    return true;
}

bool TfmKMAruFil::HasMmkl() {
    return true;
}

// The comparison is case-sensitive and covers the whole name: "MMKL_ARUANNE" is a breakdown,
// "mmkl_aruanne" or an empty name is not.
bool TfmKMAruFil::IsBreakdownReport(const QString& reportName) {
    for (const char* name : BreakdownReports)
        if (reportName == QLatin1String(name))
            return true;
    return false;
}

// Can only relax the inherited rule. For "PROJEKTI_ARUANNE" the answer is false whatever the base
// says; for a name outside the list the base decides.
bool TfmKMAruFil::IsKontoRequired() {
    return TfmPeaFilVal::IsKontoRequired() && !IsBreakdownReport(ReportName);
}

// Uses the same lookup kind as the row's own definition in the constructor, so both ends of the
// range are picked from one list.
void TfmKMAruFil::btOtsiRVAlgClick() {
    PickInto(*edP_RV_ALG, RVKlassKind);
}

void TfmKMAruFil::btOtsiRVLoppClick() {
    PickInto(*edP_RV_LOPP, RVKlassKind);
}

// The inherited parameters are registered first, then the three controls added by this class. They
// go under names of their own, not the object names: edP_RV_ALG is entered as RV_ALG.
void TfmKMAruFil::InitParamList() {
    TfmPeaFilVal::InitParamList();
    SaveList()->AddComponent(edP_RV_ALG, QStringLiteral("RV_ALG"), QString());
    SaveList()->AddComponent(edP_RV_LOPP, QStringLiteral("RV_LOPP"), QString());
    SaveList()->AddComponent(cbKontodEraldi, QStringLiteral("ERALDA_KONTOD"), QString());
}

// --- classifier breakdowns ----------------------------------------------------

TfmOkklAruFil::TfmOkklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                             const QString& caption, const TReportParamMemory* memory)
    : TfmKMAruFil(services, owner, reportName, caption, memory) {
    // The other classifier filters also pass through this constructor and place their own panel
    // afterwards, so the equity panel is added only for the equity report's name. Under any other
    // name the rows stay as TfmKMAruFil ordered them.
    if (reportName == QLatin1String("OMAKAPIT_KL_ARUANNE"))
        placeOwnPanel(panOkklFilt);
}

// The panel gets its row first, since placeRows only orders rows. Here the VAT code is an ordinary
// condition, so its box, hidden by the TfmKMAruFil constructor, is shown again and its row moves
// from second place to below the currency split.
void TfmOkklAruFil::placeOwnPanel(QWidget* panel) {
    addPanelRow(panel);
    cbP_KM_KOOD_NULL->show();
    placeRows({edP_KUUP_ALG, panel, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_PROJEKT_ALG,
               ed_P_LEP_ALG, ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")), edP_KM_KOOD,
               edP_RIIGI_KOOD, edP_RV_ALG});
}

// This and the next four methods each turn false for one report, the one broken down by that
// classifier. For "OBJ_KL_ARUANNE" HasObjKlNull is false and the other four are true, as
// HasKlassid and HasMmkl both return true here.
bool TfmOkklAruFil::HasOmakapitNull() {
    return HasKlassid() && ReportName != QLatin1String("OMAKAPIT_KL_ARUANNE");
}

bool TfmOkklAruFil::HasObjKlNull() {
    return HasKlassid() && ReportName != QLatin1String("OBJ_KL_ARUANNE");
}

bool TfmOkklAruFil::HasTegAlaNull() {
    return HasKlassid() && ReportName != QLatin1String("TEG_ALA_KL_ARUANNE");
}

bool TfmOkklAruFil::HasEMTAKNull() {
    return HasKlassid() && ReportName != QLatin1String("EMTAK_KL_ARUANNE");
}

// Depends on HasMmkl, not on HasKlassid like its neighbours, so the two groups can be switched
// separately.
bool TfmOkklAruFil::HasMmklNull() {
    return HasMmkl() && ReportName != QLatin1String("MMKL_ARUANNE");
}

// The panel is fixed by the class, but HasEMTAKNull goes by the name, so the caller has to pass
// "EMTAK_KL_ARUANNE" for the two to agree. The three constructors below work likewise with their
// own names.
TfmEMTAKAruFil::TfmEMTAKAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                               const QString& caption, const TReportParamMemory* memory)
    : TfmOkklAruFil(services, owner, reportName, caption, memory) {
    placeOwnPanel(panEMTAKFilt);
}

TfmMmklAruFil::TfmMmklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                             const QString& caption, const TReportParamMemory* memory)
    : TfmOkklAruFil(services, owner, reportName, caption, memory) {
    placeOwnPanel(panMmklFilt);
}

TfmObklAruFil::TfmObklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                             const QString& caption, const TReportParamMemory* memory)
    : TfmOkklAruFil(services, owner, reportName, caption, memory) {
    placeOwnPanel(panObklFilt);
}

TfmTaklAruFil::TfmTaklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                             const QString& caption, const TReportParamMemory* memory)
    : TfmOkklAruFil(services, owner, reportName, caption, memory) {
    placeOwnPanel(panTaklFilt);
}

// --- cash flow and the entry-dimension breakdowns --------------------------------

TfmRVFil::TfmRVFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                   const TReportParamMemory* memory)
    : TfmKMAruFil(services, owner, QStringLiteral("RAHAVOOG"),
                  caption.isEmpty() ? _("Rahavoo aruanne") : caption, memory) {
    cbP_KM_KOOD_NULL->show();
    // The cash-flow range moves from the last place to the one under the period; the VAT code
    // takes its place among the ordinary conditions.
    placeRows({edP_KUUP_ALG, edP_RV_ALG, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_PROJEKT_ALG,
               ed_P_LEP_ALG, ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")), edP_KM_KOOD,
               edP_RIIGI_KOOD});
}

TfmRiikideAruFil::TfmRiikideAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                                   const TReportParamMemory* memory)
    : TfmKMAruFil(services, owner, QStringLiteral("RIIKIDE_ARUANNE"), caption, memory) {
    cbP_KM_KOOD_NULL->show();
    cbP_RIIGI_KOOD_NULL->hide();
    // Hiding alone would leave the box enabled; with both set, code that tests either state finds
    // it out of use. The contract and project filters do the same with their boxes.
    cbP_RIIGI_KOOD_NULL->setEnabled(false);
    placeRows({edP_KUUP_ALG, edP_RIIGI_KOOD, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_PROJEKT_ALG,
               ed_P_LEP_ALG, ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")), edP_KM_KOOD,
               edP_RV_ALG});
}

TfmLepinguAruFil::TfmLepinguAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                                   const TReportParamMemory* memory)
    : TfmKMAruFil(services, owner, QStringLiteral("LEPINGU_ARUANNE"), caption, memory) {
    cbP_KM_KOOD_NULL->show();
    cb_P_LEP_NULL->hide();
    cb_P_LEP_NULL->setEnabled(false);
    // The contract row moves up under the period and so is missing from its usual place after the
    // project; the other rows keep their relative order.
    placeRows({edP_KUUP_ALG, ed_P_LEP_ALG, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_PROJEKT_ALG,
               ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")), edP_KM_KOOD,
               edP_RIIGI_KOOD, edP_RV_ALG});
}

TfmProjektiAruFil::TfmProjektiAruFil(zq::ui::TWindowServices& services, QWidget* owner,
                                     const QString& caption, const TReportParamMemory* memory)
    : TfmKMAruFil(services, owner, QStringLiteral("PROJEKTI_ARUANNE"), caption, memory) {
    cbP_KM_KOOD_NULL->show();
    cb_P_PROJ_NULL->hide();
    cb_P_PROJ_NULL->setEnabled(false);
    // Here the project row moves up, leaving the contract directly after the sub-account.
    placeRows({edP_KUUP_ALG, ed_P_PROJEKT_ALG, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_LEP_ALG,
               ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")), edP_KM_KOOD,
               edP_RIIGI_KOOD, edP_RV_ALG});
}

TfmPVKlassAruFil::TfmPVKlassAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                                   const TReportParamMemory* memory)
    : TfmKMAruFil(services, owner, QStringLiteral("PV_KLASS_ARUANNE"), caption, memory) {
    // The class range is the report's own: shown whatever the company's
    // switch says, without its box for rows without a class.
    addPanelRow(panPVKlassFilt);
    cbP_PVK_NULL->hide();
    cbP_KM_KOOD_NULL->show();
    // The panel can be placed because addPanelRow has already given it a row.
    placeRows({edP_KUUP_ALG, panPVKlassFilt, edP_KONTO_ALG, cbKontodEraldi, ed_P_AK_ALG, ed_P_PROJEKT_ALG,
               ed_P_LEP_ALG, ed_P_VAL_KOOD, findChild<QCheckBox*>(QStringLiteral("cbValEraldi")), edP_KM_KOOD,
               edP_RIIGI_KOOD, edP_RV_ALG});
}

// Needs no test of the report name, unlike the classifier filters: this class always passes
// "PV_KLASS_ARUANNE" to its base.
bool TfmPVKlassAruFil::HasPVKlassNull() {
    return false;
}

} // namespace zq::statements
