#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll::maarad {

// Dated values the payroll formulas name: the company's constants, the
// central tax constants and currency ratios at a date. The payroll module
// owns it and lends it its own long-lived transaction, on which the
// company's constants are read with one statement kept prepared.
class TPalgaMaarad {
public:
    TPalgaMaarad(zq::ledger::TdmZQMainData& mainData, zq::db::Transaction& tr);
    ~TPalgaMaarad();
    TPalgaMaarad(const TPalgaMaarad&) = delete;
    TPalgaMaarad& operator=(const TPalgaMaarad&) = delete;

    // The company constant valid at the date in the wanted currency (empty:
    // the base currency at the date), rounded to cents when converted.
    // Raises "Ei leia ..." when the constant has no value at the date.
    double GetPalgamaar(const QString& sysNimi, bool& leitud, const QString& valKood, const QDate& date);
    // The central tax constant valid at the date, converted (unrounded) when
    // both its currency and the wanted one are known and differ.
    double GetMaksumaar(const QString& kood, bool& leitud, const QString& valKood, const QDate& date);
    // The rate of the currency against the base currency at the date; 0 (or
    // the "Ei leia valuutakurssi" error when asked) without a positive rate.
    double LeiaValuutaKurss(const QString& valKood, bool katkesta, const QDate& date);
    // The factor that turns an amount in the first currency into the second.
    double GetValuutaSuhe(const QString& valKood1, const QString& valKood2, bool katkesta, const QDate& date);
    // The minimum social-tax base formula of the declaration pay kind.
    QString GetTmvMinValem(const QString& tsdKood);

private:
    zq::ledger::TdmZQMainData& m_dm;
    zq::db::Transaction& m_tr;
    std::unique_ptr<zq::db::Query> m_sqlPalgaKonst;
};

} // namespace zq::payroll::maarad
