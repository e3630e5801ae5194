#pragma once

#include "finance/tax/aruande_failivalik.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace zq::db {
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// The one-stop-shop VAT return of a quarter (union and non-union schemes)
// or a month (import scheme): the journal's sales rows with a VAT code
// whose destination differs from the dispatch country, grouped by country,
// VAT code and rate (goods on 3131 and 3132, services on 3141), with the
// computed VAT, and the tax board's XML return file written from them, one
// line per country, supply type, rate and establishment. Each scheme takes
// its own rows (dispatched from a member state: the union scheme; from
// outside it: services the non-union, goods the import scheme) and names
// the trader by its own number.
class TdmOSS_iOSS_Aru {
public:
    // 1 union scheme "MOSS", 2 non-union "VOES", 3 import "IMPORT".
    TdmOSS_iOSS_Aru(zq::ledger::TdmZQMainData& mainData, int skeem, int aasta, int kvartal, int kuu);
    ~TdmOSS_iOSS_Aru();
    TdmOSS_iOSS_Aru(const TdmOSS_iOSS_Aru&) = delete;
    TdmOSS_iOSS_Aru& operator=(const TdmOSS_iOSS_Aru&) = delete;

    int Skeem = 0;
    int Aasta = 0;
    int Kvartal = 0;
    int Kuu = 0;
    QDateTime AlgusKuup;
    QDateTime LoppKuup;

    // Computes the period (an invalid quarter or month raises) and reads the
    // rows into quAruanne.
    void Open();
    // The XML of the open rows; empty when nothing was opened. Raises, naming
    // the company card's field, when the card has no number of the scheme
    // (VAT number, non-union or import scheme number).
    QByteArray BuildXml() const;
    void RequireTraderNumber() const;
    // With an empty name the file is asked from the chooser lent
    // (TAruandeFailiValikScope) in the company's "OSS" (scheme prefix) folder; 1 when a file was written
    // whole, 0 when no name was given.
    int SalvestaFaili(const QString& fileName);
    // prefix + "-" + company + "-" + year + "-" + quarter + ".xml".
    QString ProposedFileName() const;

    // Whether a journal group dispatched from (or supplied from) omaRiik
    // belongs to this scheme's return.
    bool OfScheme(const QString& omaRiik, bool teenus) const;

    QString GetSchemaType() const;
    QString GetFileNamePrefix() const;
    void CalcPeriod();

    zq::db::MemDataSet& quAruanne() { return *m_quAruanne; }
    bool isOpen() const { return m_open; }

private:
    friend class TAruandeFailiValikScope;
    TAruandeFailiValik* m_failiValik = nullptr; // lent, not owned

    void createTable();

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;
    std::unique_ptr<zq::db::MemDataSet> m_quAruanne;
    bool m_open = false;
};

} // namespace zq::tax
