// The broker's VAT-rate resolver.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <limits>

using zq::ui::LookupRequest;

namespace zq::lookup {

namespace {

// No rate's code or name is longer.
constexpr int kMaxTypedLength = 100;

// The statement for a typed rate: by id and percentage only for a number.
// Every typed value is a bound parameter.
QString findKMMaarSql(bool number, const QString& collate) {
    const QString select = QStringLiteral("SELECT KM_ID, KOOD FROM KM_MAARAD WHERE ");
    const QString c = collate.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + collate.trimmed();
    QStringList parts;
    if (number) {
        parts << select + QStringLiteral("KM_ID = :NUM") << select + QStringLiteral("MAAR = :NUM");
    }
    // The text is cast to the widest column, so that a text longer than a
    // code is compared instead of refused.
    const QString typed = QStringLiteral(") = CAST(:TEXT AS VARCHAR(%1))").arg(kMaxTypedLength);
    parts << select + QStringLiteral("UPPER(KOOD") + c + typed
          << select + QStringLiteral("UPPER(KM_NIMI") + c + typed;
    return parts.join(QStringLiteral("\nUNION\n"));
}

} // namespace

QString TdmOtsija::FindKMMaar(LookupRequest& request, bool byCode) {
    const QString text = request.searchText.trimmed();
    if (!text.isEmpty() && text.size() <= kMaxTypedLength) {
        zq::db::Transaction& tr = request.transaction ? *request.transaction : m_mainData.trBaasAndmed();
        // A number too long for an id is no id and no percentage.
        bool numberOk = false;
        const qlonglong typedNumber = text.toLongLong(&numberOk);
        const bool number =
            zq::util::isDigitsOnly(text) && numberOk && typedNumber <= std::numeric_limits<int>::max();
        const QString sql = findKMMaarSql(number, m_mainData.GetDbCollate(m_mainData.GetFirmaBaas()));
        if (!m_quFindKMMaar)
            m_quFindKMMaar = std::make_unique<zq::db::Query>(tr);
        zq::db::Query& q = *m_quFindKMMaar;
        if (!q.runsOn(tr))
            q.setTransaction(tr);
        if (q.sql() != sql)
            q.setSql(sql);
        QString candidate, kood;
        {
            // Reads in the caller's transaction, or one of its own that is
            // ended here; the caller's is never committed.
            zq::db::TransactionScope scope(tr);
            struct Closer {
                zq::db::Query& q;
                ~Closer() {
                    if (q.isOpen())
                        q.close();
                }
            } closer{q};
            if (number)
                q.setParam(QStringLiteral("NUM"), static_cast<int>(typedNumber));
            q.setParam(QStringLiteral("TEXT"), text.toUpper());
            q.open();
            while (q.next()) {
                const QString id = q.value(0).toString().trimmed();
                if (candidate.isEmpty()) {
                    candidate = id;
                    kood = q.value(1).toString().trimmed();
                } else if (id != candidate) {
                    candidate.clear();
                    kood.clear();
                    break;
                }
            }
            q.close();
            scope.commit();
        }
        if (!candidate.isEmpty()) {
            request.extra1 = kood;
            return candidate;
        }
    }
    return Pick(QStringLiteral("PickKMMaar"), request, byCode ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace zq::lookup
