/*
 * Shows the persons' schedule assignments in an editable grid, on top of the shared register list
 * that supplies the filter fields and the grid set-up. The constructor attaches the module's
 * dataset and names the columns; ApplyFilter hands the base two functions that build the
 * conditions for person and period. Fields are marked read-only again after each filtering and
 * refresh.
 */
#include "payroll/registers_ui/fmisikutetoograafikukirjeldused.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"

#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

constexpr int kGraafikuKirjelduseLiik = 52;

} // namespace

TfmIsikuteTooGraafikuKirjeldused::TfmIsikuteTooGraafikuKirjeldused(zq::ui::TWindowServices& services,
                                                                   TdmTooPalkFirma& palk, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmIsikuteTooGraafikuKirjeldused"));
    setWindowTitle(_("Isikute töögraafiku kirjeldused"));
    // The plain name is the dataset's field, while the last argument carries the table name, as
    // the conditions in ApplyFilter do.
    edTooGraafikuLiikFilt =
        addIdFilter(QStringLiteral("edTooGraafikuLiikFilt"), _("Töögraafik:"), kGraafikuKirjelduseLiik,
                    QStringLiteral("TG_KIRJELDUS_ID"), QStringLiteral("ISIKU_TOOGRAAFIKUD.TG_KIRJELDUS_ID"));
    MasterDataSource->setDataSet(&m_palk.quIsikuTooGraafikud());
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("TG_KIRJELDUS_ID"),
                    QStringLiteral("TG_KIRJELDUS_NIMI"), QStringLiteral("KEHTIV_ALATES"),
                    QStringLiteral("KEHTIV_KUNI")},
                   {QStringLiteral("ISIKU_TG_ID"), QStringLiteral("ISIK_ID"), QStringLiteral("I_K_VERSIOON"),
                    QStringLiteral("TG_KIRJELDUSE_LIIK")});
    setupEditableGrid(m_palk.quIsikuTooGraafikud(), [this] { SetupGridColumns(); });
}

TfmIsikuteTooGraafikuKirjeldused::~TfmIsikuteTooGraafikuKirjeldused() {
    // The source lets go of the dataset while this object is still whole, before the base
    // destructors run.
    MasterDataSource->setDataSet(nullptr);
}

bool TfmIsikuteTooGraafikuKirjeldused::ApplyFilter() {
    // The casts drop the time of day, so an assignment starting at 08:00 on a day counts from that
    // day's beginning.
    const bool applied = applyFilter(
        m_palk.quIsikuTooGraafikud(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("ISIKU_TOOGRAAFIKUD"), text, klass, collate);
        },
        [](const QDate& from, const QDate& to) {
            // An assignment without an end holds from its start on.
            return perioodiFilter(QStringLiteral("CAST(ISIKU_TOOGRAAFIKUD.KEHTIV_ALATES AS DATE)"),
                                  QStringLiteral("CAST(ISIKU_TOOGRAAFIKUD.KEHTIV_KUNI AS DATE)"), true, from,
                                  to);
        });
    // Runs whether or not a filter was applied; the caller still gets the base's own answer.
    SetupGridColumns();
    return applied;
}

bool TfmIsikuteTooGraafikuKirjeldused::OpenDocument(bool /*isNew*/) {
    return false; // rows are added and changed in the grid itself
}

void TfmIsikuteTooGraafikuKirjeldused::Refresh() {
    // The base refresh comes first, so the marking works on the fields as the refresh leaves them.
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmIsikuteTooGraafikuKirjeldused::SetupGridColumns() {
    // Reached from the grid set-up callback, ApplyFilter and Refresh, so it must stand being
    // repeated on the same fields.
    markReadOnlyFields(m_palk.quIsikuTooGraafikud());
}

} // namespace zq::payroll
