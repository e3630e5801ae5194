/*
 * Answers currency questions in two ways: static methods decide from the code and the date alone,
 * while rates and the report currencies come from the central database. Each database method runs
 * its own local transaction, read-only except in SalvestaKurss, so it does not depend on the
 * module's shared ones. Codes are trimmed and upper-cased for comparing and for query parameters.
 * An invalid date means today for the base currency, the rate date and the rate check, but leaves
 * the kroon unreplaced in the changeover methods.
 */
#include "core/maindata/currency.h"

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"

namespace zq::maindata {

using zq::util::EZQError;

namespace {

// The changeover day itself already belongs to the euro: 2010-12-31 gives EEK as base currency,
// 2011-01-01 gives EUR.
const QDate kEuroDay(2011, 1, 1);

} // namespace

TCurrency::TCurrency(TdmMainData& dm)
    : m_dm(dm) {
    m_tamEsitusValuutaLU = std::make_unique<zq::db::MemDataSet>();
    m_tamEsitusValuutaLU->addField(QStringLiteral("VAL_KOOD"), zq::db::FieldType::VarChar, 3);
    m_tamEsitusValuutaLU->addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 60);
    m_tamEsitusValuutaLU->addField(QStringLiteral("EELISTUSJRK"), zq::db::FieldType::Integer);
    m_dsEsitusValuutaLU = std::make_unique<zq::db::DataSource>(m_tamEsitusValuutaLU.get());
}

TCurrency::~TCurrency() = default;

QString TCurrency::GetBaasValuuta(const QDate& date) {
    const QDate d = date.isValid() ? date : QDate::currentDate();
    return d >= kEuroDay ? QStringLiteral("EUR") : QStringLiteral("EEK");
}

// On 2011-01-01 " eek " becomes "EUR". Any other code, an earlier day or an invalid date returns
// valKood exactly as passed, neither trimmed nor upper-cased.
QString TCurrency::GetAsendusVal(const QString& valKood, const QDate& date) {
    if (valKood.trimmed().toUpper() == QStringLiteral("EEK") && date.isValid() && date >= kEuroDay)
        return QStringLiteral("EUR");
    return valKood;
}

// The negation of the test in GetAsendusVal, so the two must change together. It does not check
// that the currency exists: an unknown code also gives true.
bool TCurrency::IsValuutaKehtiv(const QString& valKood, const QDate& date) {
    return !(valKood.trimmed().toUpper() == QStringLiteral("EEK") && date.isValid() && date >= kEuroDay);
}

// Factor for turning a kroon amount into euros after the changeover: 1 / 15.6466 is about
// 0.063912, so 1000 kroons give about 63.91. In every other case the factor is 1.
zq::Decimal TCurrency::GetEekEurKordaja(const QString& valKood, const QDate& date) {
    return IsValuutaKehtiv(valKood, date) ? zq::Decimal(1, 0)
                                          : zq::Decimal(1, 0).divided(kEekPerEur, kRateScale);
}

// The rounding step is one whole unit for the kroon and 0.01 for other currencies.
zq::Decimal TCurrency::GetEsitusYmardus(const QString& valKood) {
    return valKood.trimmed().toUpper() == QStringLiteral("EEK") ? zq::Decimal(1, 0) : zq::Decimal(1, 2);
}

void TCurrency::LoadEsitusValuutad() {
    // Emptied first, so that loading again does not double the rows.
    m_tamEsitusValuutaLU->emptyTable();
    zq::db::Transaction tr(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT VAL_KOOD, NIMI FROM VALUUTAD "
                           "ORDER BY CASE WHEN ON_NOTEERITUD >= 1 THEN 0 ELSE 1 END, EELISTUSJRK, VAL_KOOD"));
    q.open();
    int order = 0;
    while (q.next()) {
        m_tamEsitusValuutaLU->append();
        m_tamEsitusValuutaLU->setValue(QStringLiteral("VAL_KOOD"), q.value(0).toString().trimmed());
        m_tamEsitusValuutaLU->setValue(QStringLiteral("NIMI"), q.value(1));
        // Stores the row's position in the sorted result (1, 2, 3 and so on), not the table's own
        // EELISTUSJRK, so sorting by this field keeps the quoted currencies first.
        m_tamEsitusValuutaLU->setValue(QStringLiteral("EELISTUSJRK"), ++order);
        m_tamEsitusValuutaLU->post();
    }
    m_tamEsitusValuutaLU->first();
}

QDate TCurrency::GetKursiKuupaev(const QDate& date, const QString& valKood) {
    zq::db::Transaction tr(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT USE_DATE, VALUUTA_OLEMAS FROM KERI_KUUPAEVA(:KUUPAEV, :VAL_KOOD)"));
    q.setParam(QStringLiteral("KUUPAEV"), date.isValid() ? date : QDate::currentDate());
    q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed().toUpper());
    q.open();
    // No row and a zero VALUUTA_OLEMAS both count as an unknown currency and throw, so a caller
    // never gets a date for one.
    if (!q.next() || q.value(1).toInt() == 0)
        throw EZQError(QStringLiteral("Tundmatu valuuta '") + valKood + u'\'');
    return q.value(0).toDate();
}

int TCurrency::KontrolliKurssi(const zq::Decimal& kurss, const QDate& date, const QString& valKood) {
    zq::db::Transaction tr(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, QStringLiteral("SELECT ON_OK FROM KORSS_OK(:KURSS, :KUUPAEV, :VAL_KOOD)"));
    q.setParam(QStringLiteral("KURSS"), kurss.rescaled(8).toVariant());
    q.setParam(QStringLiteral("KUUPAEV"), date.isValid() ? date : QDate::currentDate());
    q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed().toUpper());
    q.open();
    // -1 means that the procedure returned no row; otherwise its ON_OK value is passed on
    // unchanged.
    return q.next() ? q.value(0).toInt() : -1;
}

// A plain insert: it does not update a rate already stored for that currency and day. The date has
// no fallback to today, so the caller must supply a valid one. Both rates are brought to 8 places
// first.
void TCurrency::SalvestaKurss(const zq::Decimal& kurssK, const zq::Decimal& kurssJ, const QDate& date,
                              const QString& valKood) {
    zq::db::Transaction tr(m_dm.dbMainData);
    zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J) "
                                           "VALUES (:VAL_KOOD, :KUUPAEV, :K, :J)"));
        q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed().toUpper());
        q.setParam(QStringLiteral("KUUPAEV"), date);
        q.setParam(QStringLiteral("K"), kurssK.rescaled(8).toVariant());
        q.setParam(QStringLiteral("J"), kurssJ.rescaled(8).toVariant());
        q.execute();
    });
}

} // namespace zq::maindata
