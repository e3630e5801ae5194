// The payroll module's day counts of vacations and the text of the
// earned-vacation corrections that several windows share.

#include "payroll/calc/toopalkfirma.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll {

using zq::util::_;

// Counts the days from algus to lopp, both included, that don't use up vacation. A missing date or
// a reversed interval gives 0.
int TdmTooPalkFirma::LoePuhkuseValisedPaevad(const QDate& algus, const QDate& lopp) {
    if (!algus.isValid() || !lopp.isValid() || lopp < algus)
        return 0;
    // For other values of JurKood the calendar's own count is used. Only the value 1 goes through
    // the loop below, where Sundays count as well as holidays.
    if (JurKood() != 1)
        return MainData().calendar().getPyhaPaevadeArv(lopp, algus);
    QList<QDate> pyhad;
    MainData().calendar().GetPyhadPerioodis(pyhad, lopp, algus);
    int n = 0;
    for (QDate d = algus; d <= lopp; d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Sunday || pyhad.contains(d))
            ++n;
    return n;
}

namespace {

// Days as the user reads them: the fraction only when there is one.
QString paevadTekstina(const QVariant& v) {
    QString t = v.canConvert<zq::Decimal>() ? v.value<zq::Decimal>().toString() : v.toString();
    // Zeros are cut only after a decimal point, otherwise 10 would turn into 1. So 2.50 becomes
    // 2,5 and 3.00 becomes 3.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

} // namespace

// Replaces tekst with one line per correction of non-zero days. Each line begins with a line
// break, so the text can follow a heading directly, and it is empty when there are no corrections.
void TdmTooPalkFirma::GetVtpKorrTekst(int iKId, QString& tekst, const QDate& algus, const QDate& lopp) {
    zq::db::Transaction& tr = GetTransaction();
    QString sql =
        QStringLiteral("SELECT VTP_KORR_KUUP, VTP_KORR_PAEVI, VTP_KORR_ALUS, VTP_KORR_KOMMENT, PALGA_AK_NR "
                       "FROM VTP_KORR WHERE I_K_ID = :I_K_ID AND VTP_KORR_PAEVI <> 0");
    // An empty condition means no date limit, and then all the person's corrections are listed.
    const QString range = zq::util::DateRangeToSql(QStringLiteral("VTP_KORR_KUUP"), algus, lopp);
    if (!range.isEmpty())
        sql += QStringLiteral(" AND ") + range;
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    tekst.clear();
    while (q.next()) {
        tekst += QStringLiteral("\r\n* ") + q.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")) +
                 QStringLiteral(", ") + _("%1 päeva").arg(paevadTekstina(q.value(1))) + QStringLiteral(", ") +
                 q.value(2).toString() + QStringLiteral(", ") + q.value(3).toString();
        // A correction without a card reads as 0 here and gets no card number.
        if (q.value(4).toInt() > 0)
            tekst += QStringLiteral(", ") + _("palgaarvestuskaart nr %1").arg(q.value(4).toInt());
    }
}

} // namespace zq::payroll
