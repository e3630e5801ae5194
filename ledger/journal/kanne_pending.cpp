// Plain bodies of the row-dimension and check operations the life cycle
// calls, reading the database directly; the cached and complete versions
// replace this file.

#include "ledger/journal/kanne.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

int TdmKanne::GetKontoAKGId(const QString& kontoNr) {
    // Only an empty argument means the current row's account. One of blanks alone is trimmed to
    // nothing and gives -1.
    const QString konto = kontoNr.isEmpty() ? GetRowKontoNr() : kontoNr.trimmed();
    if (konto.isEmpty())
        return -1;
    m_trKanne->ensureStarted();
    const QVariant v = selectValue(
        *m_trKanne, QStringLiteral("SELECT COALESCE(AKG_ID, 0) FROM KONTOPLAAN WHERE KONTO_NR = :K"),
        {{QStringLiteral("K"), konto}});
    // COALESCE turns a missing group into 0, so the two cases stay apart: 0 is an account without
    // a group, -1 an account not in the chart.
    return v.isNull() ? -1 : v.toInt();
}

bool TdmKanne::GetKontoOnRahaKonto(const QString& kontoNr) {
    m_trKanne->ensureStarted();
    // An unknown account gives no value, which reads as 0 and so as false. An empty number does
    // not fall back to the current row here.
    return selectValue(*m_trKanne, QStringLiteral("SELECT ON_RAHA_KONTO FROM KONTOPLAAN WHERE KONTO_NR = :K"),
                       {{QStringLiteral("K"), kontoNr.trimmed()}})
               .toInt() != 0;
}

// Every row's account exists and is in use on the entry date.
bool TdmKanne::CheckAccountsBeforePost() {
    m_trKanne->ensureStarted();
    // The left join keeps rows whose account is not in the chart. Both limits are inclusive, and a
    // NULL limit leaves that side open because its comparison is never true. Only one offending
    // account is fetched for the warning.
    const QVariant bad = selectValue(
        *m_trKanne,
        QStringLiteral(
            "SELECT FIRST 1 TRIM(R.KONTO_NR) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
            "LEFT JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR WHERE R.HEAD_ID = :H AND (K.KONTO_NR IS "
            "NULL OR K.KASUTUSEL_ALATES > H.KANDE_KUUP OR K.KASUTUSEL_KUNI < H.KANDE_KUUP)"),
        {{QStringLiteral("H"), HeadId()}});
    if (bad.isNull())
        return true;
    ShowWarning(_("Konto %1 ei ole kande kuupäeval kasutusel").arg(bad.toString()));
    return false;
}

QString TdmKanne::GetCheckErrorText(int code) {
    // CheckBalance returns -15 and -17 from this list. Any code not listed, such as 0 or -16,
    // gives an empty text.
    switch (code) {
    case -12:
        return _("Kandereal puudub summa");
    case -13:
        return _("Kandereal puudub konto");
    case -14:
        return _("Kandel puuduvad read");
    case -15:
        return _("Kanne pole tasakaalus");
    case -17:
        return _("Kandel ei ole rahavood tasakaalus");
    default:
        return {};
    }
}

} // namespace zq::journal
