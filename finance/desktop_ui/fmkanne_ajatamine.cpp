// The entry window's accrual: one posted entry a period, the first period in
// the entry being edited and every later one in a copy of it.
#include "finance/desktop_ui/fmajatamiseparameetrid.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_window_host.h"

#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata.h"

#include <cmath>

using zq::util::_;
using zq::util::EZQError;

namespace zq::finance {

namespace {

QVariant money(double v) {
    return QVariant::fromValue(zq::Decimal::fromDouble(v, 2));
}

// A period whose every amount rounds to nothing would be an entry without
// amounts, which the engine refuses: it is left out.
bool periodHasAmounts(const posting::vKandeSummad& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (std::fabs(list.Get(i)->PeriodDebit) >= 0.005 || std::fabs(list.Get(i)->PeriodCredit) >= 0.005)
            return true;
    return false;
}

} // namespace

bool TfmKanne::accrualReady() const {
    if (!m_kanne || !m_kanne->quKandeRead().isActive())
        return false;
    zq::db::QueryDataSet& rows = m_kanne->quKandeRead();
    if (rows.isEditing() || rows.isEmpty())
        return false;
    const double diff = (m_kanne->Sums().SumDeebet() - m_kanne->Sums().SumKreedit()).toDouble();
    return std::fabs(diff) < 0.0099;
}

void TfmKanne::TeeAjatamiskandedClick() {
    if (!m_kanne || !zq::journal::editableState(kandeState()) || m_host.IsReader() || !accrualReady())
        return;
    commitGridEditor();
    zq::journal::TdmKanne& k = *m_kanne;
    zq::db::QueryDataSet& rows = k.quKandeRead();
    zq::db::QueryDataSet& head = k.quKandeHead();
    posting::vKandeSummad list(rows, true, k.GetPohiVal(QDate()));

    TfmAjatamiseParameetrid dialog(this, list, m_host.Preferences().AjatamineIgaPaev);
    dialog.SetAlgusKuupaev(head.fieldByName(QStringLiteral("KANDE_KUUP")).asDate());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDate start = dialog.GetAlgusKuupaev();
    const QDate end = dialog.GetLopuKuupaev();
    const int algorithm = dialog.GetAlgorithm();
    const bool attachments = dialog.KopeeriManused();
    k.dmZQMainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, start);
    k.dmZQMainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, end);

    list.PrepareSums();
    if (!list.Start(start, end, algorithm))
        return;
    const QString selgitus = head.value(QStringLiteral("KANDE_SELGITUS")).toString().trimmed();
    const int source = k.HeadId();
    // The actions follow the entry the run ends on, also after a failure.
    try {
        bool more = true;
        while (more) {
            if (periodHasAmounts(list)) {
                const bool copy = !zq::journal::editableState(k.GetState());
                if (copy) {
                    const int r = k.CopyKanne(source, attachments);
                    if (r != 0)
                        throw EZQError(k.FailureText(r));
                }
                rows.first();
                for (int i = 0; i < list.Count() && !rows.eof(); ++i, rows.next()) {
                    const posting::clKandeSumma& r = *list.Get(i);
                    rows.edit();
                    if (r.PeriodDebit == 0)
                        rows.setValue(QStringLiteral("K_SUM_VAL"), money(r.PeriodCredit));
                    else
                        rows.setValue(QStringLiteral("D_SUM_VAL"), money(r.PeriodDebit));
                    rows.post();
                }
                head.edit();
                head.setValue(QStringLiteral("KANDE_KUUP"), list.CurrentDate());
                head.setValue(QStringLiteral("KANDE_SELGITUS"),
                              QString(selgitus + QStringLiteral("   ") + _("KULU AJATATUD")));
                if (copy)
                    head.setValue(QStringLiteral("PARITOLU"), 3);
                head.post();
                // A period that does not post stays open in the window with the
                // engine's message; the periods before it are posted already.
                if (postWithMessages() != 0)
                    break;
            }
            more = list.Next();
        }
    } catch (...) {
        UpdateButtons();
        throw;
    }
    UpdateButtons();
}

} // namespace zq::finance
