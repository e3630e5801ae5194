#pragma once

#include "core/db/decimal.h"
#include "finance/tax/aruande_failivalik.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class MemDataSet;
class Query;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// The columns of the EU sales list and the amount kinds of the journal rows
// that feed them; the numbers are the order the list is computed in.
enum class VdVeerg { Kaup = 0, Kolmnurktehing = 1, Teenus = 2 };
enum class VdSummaLiik { DK = 0, D = 1, K = 2, KD = 3 };

// Why a row of the list cannot be declared.
enum class VdVeakood { Puudub = 0, RiikMaaramata = 1, PartnerVasteta = 2 };

// The EU sales list (the monthly declaration of intra-community supplies)
// of one month: which accounts feed which column comes from the general
// parameters "VD_ARU_<column>_<kind>" of the company's chart kind; the
// journal rows of the month are summed per partner, VAT number and country
// in the presentation currency, rows whose partner or country cannot be
// found are kept as problem rows, the amounts are rounded to whole units
// (half away from zero) and the declaration file is written from the rows
// without a problem. No window of its own: the caller sets Kuu, Aasta and
// EsitusValuuta, runs Calculate and saves with SalvestaFaili.
class TdmVDAru {
public:
    explicit TdmVDAru(zq::ledger::TdmZQMainData& mainData);
    ~TdmVDAru();
    TdmVDAru(const TdmVDAru&) = delete;
    TdmVDAru& operator=(const TdmVDAru&) = delete;

    QString ParamPrefix;
    int Kuu = 0;
    int Aasta = 0;
    QString EsitusValuuta;
    QDateTime AlgusKuup;
    QDateTime LoppKuup;
    // 0 to cents, 1 to whole units, 2 to thousands; the constructor sets 1.
    int YmardamisViis = 1;
    zq::Decimal KaupKokku;
    zq::Decimal KolmnurktehingKokku;
    zq::Decimal TeenusKokku;
    int VigaseidRidu = 0;
    bool Arvutamisel = false;

    // Fills tamAruanne, the totals and VigaseidRidu for Kuu/Aasta.
    void Calculate();
    void Arvuta() { Calculate(); }
    // "#,##0" when amounts are whole units or thousands, else "#,##0.00".
    QString GetDisplayFormat() const;

    // The general parameter's text (trimmed); an empty one with required set
    // raises "Parameeter <name> väärtustamata".
    QString GetParam(const QString& name, bool required);
    // ParamPrefix + "_" + column field + "_" + kind: "VD_ARU_KAUP_DK".
    QString ParamName(VdVeerg veerg, VdSummaLiik liik) const;
    static QString VeergField(VdVeerg veerg);
    static QString LiikText(VdSummaLiik liik);

    // The statement of one account setting and kind, with its parameters
    // bound in query; the account expression goes through the filter guard
    // as quoted values.
    QString SaldodSql(const QString& kontod, VdSummaLiik liik) const;
    void bindSaldod(zq::db::Query& query) const;

    // "VD-" + company code + "-yyyy-mm.xml".
    static QString FailiNimi(const QString& firKood, int aasta, int kuu);
    QString FailiNimi() const;

    // "Tühi aruanne" and false when there are no rows; with an empty name
    // the file is asked from the chooser lent (TAruandeFailiValikScope; the
    // company documents' "VD" folder proposed; false when cancelled or none
    // is lent); else the file is written whole (never half) and true returned.
    bool SalvestaFaili(const QString& fileName);
    // The declaration XML of the rows without a problem.
    QByteArray BuildXml() const;
    // The same, saved when the name is not empty: written to a temporary file
    // beside it and renamed, so a failure leaves no file behind.
    void BuildXml(const QString& fileName) const;

    zq::db::MemDataSet& tamAruanne() { return *m_tamAruanne; }
    zq::db::Transaction& trAruanne() { return *m_trAruanne; }
    // The display text of VEAJUTT for a row's problem code and list.
    static QString VeaJuttText(int veakood, const QString& list);

private:
    friend class TAruandeFailiValikScope;
    TAruandeFailiValik* m_failiValik = nullptr; // lent, not owned

    void createTable();
    void addAccountSums(const QString& kontod, VdSummaLiik liik, VdVeerg veerg);
    void addResultRow(zq::db::Query& q, VdVeerg veerg);
    void roundAndTotal();
    zq::Decimal round(const zq::Decimal& value) const;

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;
    std::unique_ptr<zq::db::MemDataSet> m_tamAruanne;
    // Rows by their key (country, VAT number, name, problem code), so that a
    // month of many partners does not search the table for every group.
    QHash<QString, int> m_rowIndex;
};

} // namespace zq::tax
