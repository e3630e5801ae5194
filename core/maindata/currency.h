#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zq::db {
class DataSource;
class MemDataSet;
} // namespace zq::db

namespace zq::maindata {

class TdmMainData;

// The currencies: the base currency and the kroon's replacement by the euro
// at the changeover, the currencies offered for reports, and the rates kept
// in the central database (their dates, checks and new rates). The rate
// between two currencies is the main data module's GetValuutaKurss. The
// main data module owns it (TdmMainData::currency).
class TCurrency {
public:
    explicit TCurrency(TdmMainData& dm);
    ~TCurrency();
    TCurrency(const TCurrency&) = delete;
    TCurrency& operator=(const TCurrency&) = delete;

    // The kroon's fixed rate in euros, and the places of a rate between two
    // currencies: those of a stored rate, so that an amount times a rate
    // stays well inside the decimal's range.
    static constexpr zq::Decimal kEekPerEur{156466, 4};
    static constexpr int kRateScale = 8;

    static QString GetBaasValuuta(const QDate& date = {});
    static QString GetAsendusVal(const QString& valKood, const QDate& date);
    static QString GetKehtivValuuta(const QString& valKood, const QDate& date) {
        return GetAsendusVal(valKood, date);
    }
    static bool IsValuutaKehtiv(const QString& valKood, const QDate& date);
    static zq::Decimal GetEekEurKordaja(const QString& valKood, const QDate& date);
    static zq::Decimal GetEsitusYmardus(const QString& valKood);
    static zq::Decimal GetValuutaYmardusSamm(const QString& valKood) { return GetEsitusYmardus(valKood); }

    // The currencies offered for reports: quoted ones first, in their order.
    void LoadEsitusValuutad();
    zq::db::MemDataSet& tamEsitusValuutaLU() { return *m_tamEsitusValuutaLU; }
    zq::db::DataSource& dsEsitusValuutaLU() { return *m_dsEsitusValuutaLU; }
    QDate GetKursiKuupaev(const QDate& date, const QString& valKood);
    int KontrolliKurssi(const zq::Decimal& kurss, const QDate& date, const QString& valKood);
    void SalvestaKurss(const zq::Decimal& kurssK, const zq::Decimal& kurssJ, const QDate& date,
                       const QString& valKood);

private:
    TdmMainData& m_dm;
    std::unique_ptr<zq::db::MemDataSet> m_tamEsitusValuutaLU;
    // The source after its dataset, so that it goes first.
    std::unique_ptr<zq::db::DataSource> m_dsEsitusValuutaLU;
};

} // namespace zq::maindata
