// Dated values the payroll formulas name: the company's constants, the
// central tax constants and currency ratios at a date.

#include "payroll/calc/maarad.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll::maarad {

using zq::util::_;

namespace {

// A fixed format for the error texts, independent of the user's date settings.
QString kuupaevaTekst(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The two "%s" of a message filled in order.
QString taida(QString text, const QString& first, const QString& second) {
    for (const QString& part : {first, second}) {
        const int at = text.indexOf(QStringLiteral("%s"));
        if (at >= 0)
            text.replace(at, 2, part);
    }
    return text;
}

// Read with six decimals; a value that gives no decimal counts as 0, so callers cannot tell it
// from a stored zero.
double arvuna(const QVariant& v) {
    const auto d = zq::Decimal::fromVariant(v, 6);
    return d ? d->toDouble() : 0.0;
}

// A null date means today, because the base currency depends on the date.
QString baasValuuta(const QDate& date) {
    return zq::maindata::TCurrency::GetBaasValuuta(date.isValid() ? date : QDate::currentDate());
}

} // namespace

TPalgaMaarad::TPalgaMaarad(zq::ledger::TdmZQMainData& mainData, zq::db::Transaction& tr)
    : m_dm(mainData)
    , m_tr(tr) {}

// Defined here, where the query type is complete, as the deletion of the owned query needs.
TPalgaMaarad::~TPalgaMaarad() = default;

double TPalgaMaarad::GetPalgamaar(const QString& sysNimi, bool& leitud, const QString& valKood,
                                  const QDate& date) {
    // Created at the first call and reused with new parameters. The descending order with FIRST 1
    // picks the newest constant already in force: of rows starting 1 January and 1 July, 15 May
    // gets the January one.
    if (!m_sqlPalgaKonst) {
        m_sqlPalgaKonst = std::make_unique<zq::db::Query>(
            m_tr,
            QStringLiteral(
                "SELECT FIRST 1 VAARTUS, VAL_KOOD FROM PALGA_KONST WHERE KONST_SYSNIMI = :KONST_SYSNIMI "
                "AND KEHTIV_ALATES <= :KUUP ORDER BY KEHTIV_ALATES DESC"));
    }
    zq::db::Query& q = *m_sqlPalgaKonst;
    q.setParam(QStringLiteral("KONST_SYSNIMI"), sysNimi);
    q.setParam(QStringLiteral("KUUP"), date);
    q.open();
    const bool have = q.next();
    const double value = have ? arvuna(q.value(0)) : 0.0;
    QString rowVal = have ? q.value(1).toString().trimmed() : QString();
    // The values are copied out first, and the query is closed before the throw below, so it is
    // ready for the next call either way.
    q.close();
    if (!have) {
        leitud = false;
        throw zq::util::EZQError(taida(_("Ei leia '%s' palgamäära '%s'"), kuupaevaTekst(date), sysNimi));
    }
    leitud = true;
    // Zero is the same in any currency, so no exchange rate is looked up that might be missing.
    if (value == 0)
        return 0;
    // An empty currency, asked for or stored, stands for the base currency of the date.
    const QString to = valKood.trimmed().isEmpty() ? baasValuuta(date) : valKood.trimmed();
    if (rowVal.isEmpty())
        rowVal = baasValuuta(date);
    if (rowVal == to)
        return value;
    // A missing rate throws here instead of turning the constant into 0.
    return zq::util::RoundBank(value * GetValuutaSuhe(rowVal, to, true, date));
}

double TPalgaMaarad::GetMaksumaar(const QString& kood, bool& leitud, const QString& valKood,
                                  const QDate& date) {
    bool have = false;
    const double value = m_dm.GetMaksuKonst(kood, &have, valKood, date);
    leitud = have;
    if (!have) {
        throw zq::util::EZQError(taida(_("Ei leia '%s' maksumäära '%s'"), kuupaevaTekst(date), kood));
    }
    return value;
}

double TPalgaMaarad::LeiaValuutaKurss(const QString& valKood, bool katkesta, const QDate& date) {
    zq::maindata::TdmMainData& md = m_dm;
    const zq::Decimal kurss = md.GetValuutaKurss(md.GetFirKood(), valKood, QString(), date);
    // A rate that is not positive counts as not found: an error when katkesta is set, otherwise 0.
    if (kurss.isZero() || kurss.isNegative()) {
        if (katkesta) {
            throw zq::util::EZQError(
                taida(_("Ei leia valuutakurssi '%s' %s!"), valKood, kuupaevaTekst(date)));
        }
        return 0;
    }
    return kurss.toDouble();
}

double TPalgaMaarad::GetValuutaSuhe(const QString& valKood1, const QString& valKood2, bool katkesta,
                                    const QDate& date) {
    // Equal currencies need no rates, so this works even where none is recorded.
    if (valKood1.trimmed() == valKood2.trimmed())
        return 1;
    const double r1 = LeiaValuutaKurss(valKood1, katkesta, date);
    const double r2 = LeiaValuutaKurss(valKood2, katkesta, date);
    // Reached with a zero only when katkesta is false; it also keeps the division from a zero
    // divisor.
    if (r1 == 0 || r2 == 0)
        return 0;
    // Amounts in the first currency are multiplied by this: with rates 2 and 4 the ratio is 0.5,
    // so 100 becomes 50.
    return r1 / r2;
}

// An unknown code gives an empty text, just as an empty formula does.
QString TPalgaMaarad::GetTmvMinValem(const QString& tsdKood) {
    zq::db::Query q(
        m_tr,
        QStringLiteral("SELECT TMV_MIN_VALEM FROM TOOTASU_LIIGID_TSD WHERE TOOTASU_LIIGID_TSD_KOOD = :K"));
    q.setParam(QStringLiteral("K"), tsdKood.trimmed());
    q.open();
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace zq::payroll::maarad
