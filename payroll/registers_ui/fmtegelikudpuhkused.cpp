/*
 * Runs a list window of vacations taken, edited in the grid, with an optional count of vacation
 * days. ApplyFilter passes the person and date conditions to the base and then gives palk the
 * check box state with the filter's dates, so the count follows the same period as the list. The
 * read-only marks are set again after filtering and after a refresh.
 */
#include "payroll/registers_ui/fmtegelikudpuhkused.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/fquicksearch.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmTegelikudPuhkused::TfmTegelikudPuhkused(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                           QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTegelikudPuhkused"));
    setWindowTitle(_("Tegelikud puhkused"));
    cbNaitaPuhkusepaevi = new QCheckBox(_("Näita puhkusepäevade arvu"), panFilter);
    cbNaitaPuhkusepaevi->setObjectName(QStringLiteral("cbNaitaPuhkusepaevi"));
    // The starting state comes from palk, which keeps the setting outside this window, so a newly
    // opened window agrees with it.
    cbNaitaPuhkusepaevi->setChecked(m_palk.PuhkusePaevadNaha());
    // Placed before the layout's last item, which stays at the end.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout()))
        row->insertWidget(row->count() - 1, cbNaitaPuhkusepaevi);
    // Keys pressed on the check box go to the same handler as the filter's, so the box behaves as
    // part of the filter.
    zq::ui::onKeyPress(cbNaitaPuhkusepaevi, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    MasterDataSource->setDataSet(&m_palk.quTegelikPuhkus());
    useGridColumns(
        {QStringLiteral("PUHKUSE_LIIK_KOOD"), QStringLiteral("TP_ALGUS"), QStringLiteral("TP_LOPP")},
        {QStringLiteral("TEG_PUHKUS_ID"), QStringLiteral("ISIK_ID"), QStringLiteral("PALGA_AK_NR"),
         QStringLiteral("PUHKUSEPAEVI")});
    setupEditableGrid(m_palk.quTegelikPuhkus(), [this] { SetupGridColumns(); });
}

// The data set belongs to palk's side and is detached before the window goes.
TfmTegelikudPuhkused::~TfmTegelikudPuhkused() {
    MasterDataSource->setDataSet(nullptr);
}

// The day-count setting is passed on even when the filter was not applied, and so is an unticked
// box, which is how the count gets switched off again. The columns are marked after that, and the
// result of the filter is returned.
bool TfmTegelikudPuhkused::ApplyFilter() {
    const bool applied = applyFilter(
        m_palk.quTegelikPuhkus(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("TEGELIK_PUHKUS"), text, klass, collate);
        },
        [](const QDate& from, const QDate& to) {
            return perioodiFilter(QStringLiteral("TEGELIK_PUHKUS.TP_ALGUS"),
                                  QStringLiteral("TEGELIK_PUHKUS.TP_LOPP"), false, from, to);
        });
    // The days are counted inside the filter's days.
    m_palk.SeaPuhkusePaevadePeriood(cbNaitaPuhkusepaevi->isChecked(), filtriAlgus(), filtriLopp());
    SetupGridColumns();
    return applied;
}

bool TfmTegelikudPuhkused::OpenDocument(bool /*isNew*/) {
    return false; // rows are added and changed in the grid itself
}

void TfmTegelikudPuhkused::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

// Works on the data set from palk directly, so it does not depend on what the source is attached
// to.
void TfmTegelikudPuhkused::SetupGridColumns() {
    markReadOnlyFields(m_palk.quTegelikPuhkus());
}

} // namespace zq::payroll
