/*
 * Lets the user pick one stored version of a card or an order by its number. Both public methods
 * hand their dataset, parameter name, caption and key field to vali, which reopens the dataset,
 * shows the lent pick list and returns the chosen key. The datasets and the pick list belong to
 * the caller.
 */
#include "payroll/calc/dokajalugu.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma_aknad.h"

namespace zq::payroll::ajalugu {

using zq::util::_;

// m_lihtValik refers to the owner's pointer itself, so a list lent or withdrawn later counts from
// the next call.
TDokAjalugu::TDokAjalugu(zq::db::QueryDataSet& kaardid, zq::db::QueryDataSet& orderid,
                         TLihtValik* const& lihtValik)
    : m_kaardid(kaardid)
    , m_orderid(orderid)
    , m_lihtValik(lihtValik) {}

int TDokAjalugu::vali(zq::db::QueryDataSet& ds, const char* param, int number, const QString& caption,
                      const char* keyField, const char* section) {
    // Closed first, so that an already open dataset is read again for the new number.
    ds.close();
    ds.setParam(QString::fromLatin1(param), number);
    ds.open();
    int chosen = 0;
    try {
        if (m_lihtValik) {
            const std::optional<QVariant> key =
                m_lihtValik->vali(ds, caption, QString::fromLatin1(keyField), QString::fromLatin1(section));
            if (key)
                chosen = key->toInt();
        }
    } catch (...) {
        ds.close();
        throw;
    }
    ds.close();
    return chosen;
}

int TDokAjalugu::ValiKaardiVersioon(int palgaAkNr) {
    // This caption is not translated.
    return vali(m_kaardid, "PALGA_AK_NR", palgaAkNr,
                QStringLiteral("Palgaarvestuskaardi nr.%1 ajalugu").arg(palgaAkNr), "PALGA_AK_HEAD_ID",
                "PALGA_AK_AJALUGU");
}

int TDokAjalugu::ValiPalgaOrderiVersioon(int orderiNr) {
    return vali(m_orderid, "PALGAORDERI_NR", orderiNr,
                _("Palgaorderi nr.%d ajalugu").replace(QStringLiteral("%d"), QString::number(orderiNr)),
                "PALGAORDERI_HEAD_ID", "PALGAORDERI_AJALUGU");
}

} // namespace zq::payroll::ajalugu
