#include "core/maindata/maindata.h"

#include "core/maindata/currency.h"

#include "core/db/dberror.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <cmath>

using namespace zq::util;

namespace zq::maindata {

// The rate between two currencies and a currency's rounding.

zq::Decimal TdmMainData::GetValuutaKurss(const QString& fromVal, const QString& toVal, const QDate& date) {
    return GetValuutaKurss(GetFirKood(), fromVal, toVal, date);
}

// Rates are kept per unit in euros (KURSS_K / KURSS_J); the kroon converts
// by its fixed rate. The rate between two currencies is one exact quotient
// of the four stored numbers. Answers 0 when a currency has no stored rate
// at the date.
zq::Decimal TdmMainData::GetValuutaKurss(const QString& firKood, const QString& fromVal, const QString& toVal,
                                         const QDate& date) {
    const QDate d = date.isValid() ? date : QDate::currentDate();
    const QString from =
        fromVal.trimmed().isEmpty() ? TCurrency::GetBaasValuuta(d) : fromVal.trimmed().toUpper();
    const QString to = toVal.trimmed().isEmpty() ? TCurrency::GetBaasValuuta(d) : toVal.trimmed().toUpper();
    if (from == to)
        return zq::Decimal(1, 0);
    auto& tr = Tr(m_trDefault);
    // The euro rate as its two stored numbers K / J.
    struct EuroRate {
        zq::Decimal k, j;
        bool positive() const { return !k.isZero() && !j.isZero() && k.isNegative() == j.isNegative(); }
    };
    auto euroRate = [&](const QString& code) -> EuroRate {
        if (code == QStringLiteral("EUR"))
            return {zq::Decimal(1, 0), zq::Decimal(1, 0)};
        if (code == QStringLiteral("EEK"))
            return {zq::Decimal(1, 0), TCurrency::kEekPerEur};
        zq::db::Query q(
            tr,
            QStringLiteral("SELECT KURSS_K, KURSS_J, VALUUTA_OLEMAS FROM GET_VAL_KURSS(:VAL_KOOD, :KUUPAEV, "
                           ":FIR_KOOD)"));
        q.setParam(QStringLiteral("VAL_KOOD"), code);
        q.setParam(QStringLiteral("KUUPAEV"), d);
        q.setParam(QStringLiteral("FIR_KOOD"),
                   firKood.trimmed().isEmpty() ? QVariant() : QVariant(firKood.trimmed()));
        q.open();
        if (!q.next() || q.value(2).toInt() == 0)
            throw EZQError(QStringLiteral("Tundmatu valuuta '") + code + u'\'');
        return {zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()),
                zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal())};
    };
    zq::db::TransactionScope scope(tr);
    const EuroRate a = euroRate(from);
    const EuroRate b = euroRate(to);
    scope.commit();
    if (!a.positive() || !b.positive())
        return zq::Decimal();
    // (Ka / Ja) / (Kb / Jb)
    return (a.k * b.j).divided(a.j * b.k, TCurrency::kRateScale);
}

zq::Decimal TdmMainData::GetYmardusTapsus(const QString& valKood) {
    if (valKood.trimmed().isEmpty()) {
        getUserDialogs().Warning(_("Valuuta ümardustäpsuse küsimine ilma valuuta parameetrita!"));
        return zq::Decimal(1, 2);
    }
    // Often asked in the middle of a caller's work on trDefault: only a
    // transaction started for this read is committed.
    auto& tr = Tr(m_trDefault);
    zq::db::TransactionScope scope(tr);
    const QVariant v =
        zq::db::selectValue(tr, QStringLiteral("SELECT YMARDUSTAPSUS FROM VALUUTAD WHERE VAL_KOOD = :V"),
                            {{QStringLiteral("V"), valKood.trimmed().toUpper()}});
    scope.commit();
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

} // namespace zq::maindata
