// The fixed VAT kinds of a country (zero rate, exempt, not taxable) and the
// customs and VAT facts of the delivery terms, which posting descriptions
// and stock documents ask for row by row.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::ledger {

namespace {

// A NULL column gives an empty string. The text is not trimmed, so codes read through this keep
// their padding and are trimmed where they are compared, as FindKMId does.
QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Gives the lowest matching KM_ID straight from the table, or 0 when no row fits. Only Maksustatav
// is told apart by its rate; for the other kinds maar is ignored, so the MAAR condition and its
// parameter are added together or not at all. The country is trimmed and upper-cased on both
// sides: " ee" finds a row stored as "EE ".
int TdmLaduMainData::ReadKMId(zq::db::Transaction& tr, const QString& riigiKood, TKMLiik liik,
                              const zq::Decimal& maar) {
    zq::db::TransactionScope scope(tr);
    QString sql = QStringLiteral("SELECT FIRST 1 KM_ID FROM KM_MAARAD WHERE UPPER(TRIM(RIIGI_KOOD)) = :RIIK "
                                 "AND KM_LIIK = :KM_LIIK");
    if (liik == TKMLiik::Maksustatav)
        sql += QStringLiteral(" AND MAAR = :MAAR");
    zq::db::Query q(tr, sql + QStringLiteral(" ORDER BY KM_ID"));
    q.setParam(QStringLiteral("RIIK"), riigiKood.trimmed().toUpper());
    q.setParam(QStringLiteral("KM_LIIK"), int(liik));
    if (liik == TKMLiik::Maksustatav)
        q.setParam(QStringLiteral("MAAR"), maar.toDouble());
    q.open();
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.close();
    scope.commit();
    return id;
}

// An empty optional means there is no such row. NULL columns inside a found row become empty text
// or 0, so a rate of 0 may also stand for a missing one.
std::optional<TdmLaduMainData::TKMInfo> TdmLaduMainData::ReadKMInfo(zq::db::Transaction& tr, int kmId) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT KM_ID, KOOD, MAAR, KM_NIMI, KASUTA_VAIKIMISI, RIIGI_KOOD, KM_LIIK "
                                   "FROM KM_MAARAD WHERE KM_ID = :KM_ID"));
    q.setParam(QStringLiteral("KM_ID"), kmId);
    q.open();
    std::optional<TKMInfo> info;
    if (q.next()) {
        TKMInfo row;
        row.KM_ID = q.value(0).toInt();
        row.KOOD = textOf(q.value(1));
        row.MAAR = zq::Decimal::fromVariant(q.value(2)).value_or(zq::Decimal());
        row.NIMI = textOf(q.value(3));
        row.KASUTA_VAIKIMISI = q.value(4).toInt();
        row.RIIGI_KOOD = textOf(q.value(5));
        row.KM_LIIK = q.value(6).toInt();
        info = row;
    }
    q.close();
    scope.commit();
    return info;
}

void TdmLaduMainData::ShowKMIdMissing(const QString& riigiKood, TKMLiik liik, const zq::Decimal& maar) {
    QString what;
    switch (liik) {
    case TKMLiik::Maksustatav:
        // The number is written in its shortest form: 24 gives "24%", 5.5 gives "5.5%".
        what = QString::number(maar.toDouble()) + u'%';
        break;
    case TKMLiik::Maksuvaba:
        what = QStringLiteral("'maksuvaba'");
        break;
    case TKMLiik::EiOleKaive:
        what = QStringLiteral("'ei ole käive'");
        break;
    }
    // Both placeholders are replaced as one piece, after translation, so a translated text has to
    // keep "%s (riik '%s')" unchanged for the values to appear. For 24 and EE the piece becomes
    // "24% (riik 'EE')".
    const QString text = zq::util::_("Ei leia käibemaksumäära %s (riik '%s')!")
                             .replace(QStringLiteral("%s (riik '%s')"),
                                      what + QStringLiteral(" (riik '") + riigiKood + QStringLiteral("')"));
    zq::util::getUserDialogs().Error(zq::util::_("VIGA:") + u' ' + text);
}

// Looks in the kept list first, then in the table, and tells the user when neither has the rate;
// the result is then 0, which callers have to handle. An empty country stands for the company's
// own.
int TdmLaduMainData::FindKMId(const QString& riigiKood, TKMLiik liik, const zq::Decimal& maar) {
    QString riik = riigiKood.trimmed().toUpper();
    if (riik.isEmpty())
        riik = m_dm.GetFirRiigiKood().trimmed().toUpper();
    if (!m_kmInfoLoaded)
        ReloadKMInfo();
    // The lowest id of several matching rates, as the database answers.
    int cached = 0;
    // Only entries with secondId 0 and a positive id take part. The whole list is walked because
    // its order is not relied on: if ids 7 and 3 both match, 3 wins, which is what ReadKMId's
    // ORDER BY gives.
    for (const TKMInfo& info : m_kmInfoList)
        if (info.secondId == 0 && info.KM_ID > 0 && info.RIIGI_KOOD.trimmed().toUpper() == riik &&
            info.KM_LIIK == int(liik) && (liik != TKMLiik::Maksustatav || info.MAAR == maar) &&
            (cached == 0 || info.KM_ID < cached))
            cached = info.KM_ID;
    if (cached > 0)
        return cached;
    // A rate the kept list does not hold can still be in the table. The id found here is not added
    // to the list, so the next call for it asks the table again.
    const int id = ReadKMId(trBaasAndmed(), riik, liik, maar);
    if (id == 0)
        ShowKMIdMissing(riik, liik, maar);
    return id;
}

// 0 stands for an unknown id, since a found entry answers with its own KM_LIIK.
int TdmLaduMainData::GetKMLiik(int kmId) {
    const TKMInfo* info = FindKMInfo(kmId);
    return info ? info->KM_LIIK : 0;
}

// Reads the table on each call and keeps nothing; FindTarneTInfo is the way in that remembers.
// NULL flags and ids read as 0.
std::optional<TdmLaduMainData::TTarneTInfo> TdmLaduMainData::ReadTarneTInfo(zq::db::Transaction& tr,
                                                                            int tarneTId) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT TARNE_T_ID, INCOTERM_KOOD, INCOTERM_KOHT, TRANSP_LIIK_ID, MTAMVV, "
                                   "KSEOM, KPKKMS, KAUGMYYK FROM TARNE_T WHERE TARNE_T_ID = :TARNE_T_ID"));
    q.setParam(QStringLiteral("TARNE_T_ID"), tarneTId);
    q.open();
    std::optional<TTarneTInfo> info;
    if (q.next()) {
        TTarneTInfo row;
        row.TARNE_T_ID = q.value(0).toInt();
        row.INCOTERM_KOOD = textOf(q.value(1));
        row.INCOTERM_KOHT = textOf(q.value(2));
        row.TRANSP_LIIK_ID = q.value(3).toInt();
        row.MTAMVV = q.value(4).toInt();
        row.KSEOM = q.value(5).toInt();
        row.KPKKMS = q.value(6).toInt();
        row.KAUGMYYK = q.value(7).toInt();
        info = row;
    }
    q.close();
    scope.commit();
    return info;
}

// A term read once stays until the base-data counter moves (a term was
// saved somewhere) or the company closes; a missing id is asked again.
const TdmLaduMainData::TTarneTInfo* TdmLaduMainData::FindTarneTInfo(int tarneTId) {
    // Ids of 0 or less mean no term and never reach the database.
    if (tarneTId <= 0)
        return nullptr;
    // Clearing the list ends every pointer handed out earlier, so a caller should not hold one
    // across a refresh of the base data.
    if (m_tarneTInfoGen != BaseDataGen) {
        m_tarneTInfoList.clear();
        m_tarneTInfoGen = BaseDataGen;
    }
    for (const TTarneTInfo& info : m_tarneTInfoList)
        if (info.TARNE_T_ID == tarneTId)
            return &info;
    const std::optional<TTarneTInfo> read = ReadTarneTInfo(trBaasAndmed(), tarneTId);
    if (!read)
        return nullptr;
    m_tarneTInfoList.push_back(*read);
    return &m_tarneTInfoList.back();
}

QString TdmLaduMainData::GetKaugMyykKmRegNr(const QString& riigiKood, const QDate& date) {
    return ReadKaugMyykKmRegNr(trBaasAndmed(), riigiKood, date);
}

// A registration counts from its start day up to, but not including, its removal day; an empty
// date leaves that end open. Of several valid on the day the query's order decides, and an empty
// result means none.
QString TdmLaduMainData::ReadKaugMyykKmRegNr(zq::db::Transaction& tr, const QString& riigiKood,
                                             const QDate& day) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT KMREGNR FROM KAUGMYYK_KMREG WHERE UPPER(TRIM(RIIGI_KOOD)) = :RIIK "
                                   "AND (KMREG_KUUP IS NULL OR KMREG_KUUP <= :KUUP) "
                                   "AND (KMREG_KUSTUT_KUUP IS NULL OR KMREG_KUSTUT_KUUP > :KUUP) "
                                   "ORDER BY RIIGI_KOOD, KMREG_KUUP, KAUGMYYK_KMREG_ID"));
    q.setParam(QStringLiteral("RIIK"), riigiKood.trimmed().toUpper());
    // An invalid date is taken as today.
    q.setParam(QStringLiteral("KUUP"), day.isValid() ? day : QDate::currentDate());
    q.open();
    const QString found = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    scope.commit();
    return found;
}

} // namespace zq::ledger
