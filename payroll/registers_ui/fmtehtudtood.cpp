/*
 * Holds a shared list window for work done and two variants of it, one for work units and one for
 * products. The base constructor takes the data set, table and unit column from the variant,
 * builds the period and unit filters from them and attaches the source. Each variant then names
 * its columns and turns on grid editing for the same data set. Filtering, refreshing and read-only
 * marking are written once in the shared class.
 */
#include "payroll/registers_ui/fmtehtudtood.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"

using zq::util::_;

namespace zq::payroll {

namespace {

// Look-up kinds handed to addIdFilter: the first serves the period filter of both windows, the
// other two the unit filter of one window each.
constexpr int kPerioodiLiik = 49;
constexpr int kTooYhikuLiik = 44;
constexpr int kTooteYhikuLiik = 45;

} // namespace

// The table name qualifies the filter columns: TEHTUD_TOOTEID with TOOTE_YHIK_KOOD gives
// TEHTUD_TOOTEID.TOOTE_YHIK_KOOD. It must therefore be the name the query itself uses.
TfmTehtudTooList::TfmTehtudTooList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                   zq::db::QueryDataSet& ds, const QString& table, const QString& unitColumn,
                                   const QString& unitFilterName, int unitLookup, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_ds(ds)
    , m_table(table) {
    // These lists are narrowed by payroll period instead of by days, which is why the date builder
    // in ApplyFilter returns an empty condition.
    hideDateFilter();
    addIdFilter(QStringLiteral("edPalgaPerFilt"), _("Palgaperiood:"), kPerioodiLiik,
                QStringLiteral("P_PER_ID"), table + QStringLiteral(".P_PER_ID"));
    // The unit is identified by a text code, so this filter is told to treat its value as text;
    // the period filter keeps the default kind.
    addIdFilter(unitFilterName, _("Ühik:"), unitLookup, unitColumn, table + u'.' + unitColumn,
                zq::util::fvkText);
    MasterDataSource->setDataSet(&m_ds);
}

// m_ds is a reference to a data set held elsewhere, so the source drops it before the window is
// destroyed.
TfmTehtudTooList::~TfmTehtudTooList() {
    MasterDataSource->setDataSet(nullptr);
}

bool TfmTehtudTooList::ApplyFilter() {
    if (!MasterDataSet())
        return false;
    // The lambda captures this copy by value and so does not need the window itself.
    const QString table = m_table;
    const bool applied = applyFilter(
        m_ds,
        [table](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(table, text, klass, collate);
        },
        [](const QDate&, const QDate&) { return QString(); });
    // Runs after a failed filter as well, so the marks are in place either way.
    SetupGridColumns();
    return applied;
}

bool TfmTehtudTooList::OpenDocument(bool /*isNew*/) {
    return false; // rows are added and changed in the grid itself
}

void TfmTehtudTooList::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmTehtudTooList::SetupGridColumns() {
    markReadOnlyFields(m_ds);
}

// The data set name is given twice, to the base and to setupEditableGrid below; both must name the
// same set, or the grid would show one and edit another.
TfmTehtudTooYhikud::TfmTehtudTooYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                       QWidget* owner)
    : TfmTehtudTooList(services, palk, palk.dataSet("quTehtudTooYhikuid"),
                       QStringLiteral("TEHTUD_TOOYHIKUID"), QStringLiteral("TOO_YHIK_KOOD"),
                       QStringLiteral("edTooYhikFilt"), kTooYhikuLiik, owner) {
    setObjectName(QStringLiteral("fmTehtudTooYhikud"));
    setWindowTitle(_("Tehtud tööühikud"));
    // The special dates fall back to the calendar; the period's own dates
    // pick the period through the look-up only.
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("TOO_YHIK_KOOD"),
                    QStringLiteral("TOO_YHIK_NIMI"), QStringLiteral("P_PER_ID"), QStringLiteral("OBJKL_KOOD"),
                    QStringLiteral("OBJKL_KOOD_2"), QStringLiteral("OBJKL_KOOD_3"),
                    QStringLiteral("PROJEKT_ID"), QStringLiteral("LEPING_ID"),
                    QStringLiteral("P_PER_ALGUS_ERI"), QStringLiteral("P_PER_LOPP_ERI")},
                   {QStringLiteral("TTY_ID"), QStringLiteral("TT_ID"), QStringLiteral("ISIK_ID"),
                    QStringLiteral("I_K_VERSIOON"), QStringLiteral("P_PER_ALGUS"),
                    QStringLiteral("P_PER_LOPP"), QStringLiteral("IMP_SESS_ID")});
    setupEditableGrid(palk.dataSet("quTehtudTooYhikuid"), [this] { SetupGridColumns(); });
}

// Differs from the work-unit window in its table, unit column, look-up kind and column lists; the
// behaviour comes from the shared class.
TfmTehtudTooted::TfmTehtudTooted(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmTehtudTooList(services, palk, palk.dataSet("quTehtudTooteid"), QStringLiteral("TEHTUD_TOOTEID"),
                       QStringLiteral("TOOTE_YHIK_KOOD"), QStringLiteral("edTooteYhikFilt"), kTooteYhikuLiik,
                       owner) {
    setObjectName(QStringLiteral("fmTehtudTooted"));
    setWindowTitle(_("Tehtud tooted"));
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("TOOTE_YHIK_KOOD"),
                    QStringLiteral("TOOTE_YHIK_NIMI"), QStringLiteral("P_PER_ID")},
                   {QStringLiteral("TT_ID"), QStringLiteral("ISIK_ID"), QStringLiteral("I_K_VERSIOON"),
                    QStringLiteral("P_PER_ALGUS"), QStringLiteral("P_PER_LOPP")});
    // Comes from the variant and not from the shared constructor, so that the variant's columns
    // are named before editing is set up.
    setupEditableGrid(palk.dataSet("quTehtudTooteid"), [this] { SetupGridColumns(); });
}

} // namespace zq::payroll
