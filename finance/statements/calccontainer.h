#pragma once

#include <QString>

#include <array>

namespace zq::db {
class Query;
}

namespace zq::statements {

// The 42 balance and turnover values of a statement line, addressed by token
// number k (1..42) or by the negative index -k.
inline constexpr int kCalcTokenCount = 42;

// Token numbers, in the fixed order of the formula vocabulary.
enum CalcToken : int {
    ctAlgsaldoBPK = 1,
    ctMuutBPK,
    ctLoppsaldoBPK,
    ctAlgsaldoTPK,
    ctMuutTPK,
    ctLoppsaldoTPK,
    ctVPAlgSaldoBPK,
    ctVPMuutBPK,
    ctVPLoppSaldoBPK,
    ctVPAlgSaldoTPK,
    ctVPMuutTPK,
    ctVPLoppSaldoTPK,
    ctAlgsaldoVal,
    ctMuutVal,
    ctLoppsaldoVal,
    ctVPAlgSaldoVal,
    ctVPMuutVal,
    ctVPLoppSaldoVal,
    ctDEnneBPK,
    ctKEnneBPK,
    ctDPerBPK,
    ctKPerBPK,
    ctDEnneTPK,
    ctKEnneTPK,
    ctDPerTPK,
    ctKPerTPK,
    ctDEnneVal,
    ctKEnneVal,
    ctDPerVal,
    ctKPerVal,
    ctDEnneVPBPK,
    ctKEnneVPBPK,
    ctDVPerBPK,
    ctKVPerBPK,
    ctDEnneVPTPK,
    ctKEnneVPTPK,
    ctDVPerTPK,
    ctKVPerTPK,
    ctDEnneVPVal,
    ctKEnneVPVal,
    ctDVPerVal,
    ctKVPerVal,
};

// The token name of k (1..42), exact letter case; empty outside.
QString calcTokenName(int k);
// The display name of tokens 1..18 ("LõppsaldoBPK"); the token name otherwise.
QString calcTokenDisplayName(int k);

// -1..-42 for the token names, 1..15 for "Sum1".."Sum15"; any other name
// raises "Tundmatu summa: <name>".
int CalcSumIndex(const QString& name);

// The value store of a detail row: the 42 token values, the group key and
// caption, and how values are rounded and shown.
class TCalcContainer {
public:
    TCalcContainer() = default;
    virtual ~TCalcContainer() = default;

    // Read one result row of the sums query (the block's columns; a missing
    // column or a null reads as 0).
    virtual void FetchPAS(zq::db::Query& query);
    virtual void FetchPLS(zq::db::Query& query);
    virtual void FetchVPAS(zq::db::Query& query);
    virtual void FetchVPLS(zq::db::Query& query);
    virtual void ReadGroupField(zq::db::Query& query);
    virtual void CalcChanges();
    virtual void SetRounding(int mode) { m_rounding = mode; }
    virtual int GetRounding() const { return m_rounding; }
    virtual double GetValueByName(const QString& name) const;
    virtual double GetValue(int index) const;
    virtual QString GetTextByName(const QString& name) const;
    virtual QString GetText(int index) const;

    // Raw access to token k (1..42) for the fetch and the grouping.
    double token(int k) const { return m_values[static_cast<size_t>(k - 1)]; }
    void setToken(int k, double v) { m_values[static_cast<size_t>(k - 1)] = v; }

    // The value passed through the rounding mode.
    double rounded(double v) const;

    QString caption;
    int groupingBasis = 0;
    qint32 intKey = 0;
    QString textKey;
    int displayFormat = 0;

protected:
    QString formatValue(double v) const;

private:
    // Where one amount kind of a result block goes: a debit and a credit
    // token, the balance token, and for a closing block the opening tokens
    // the turnovers are counted from (0 for an opening block).
    struct KindTokens {
        int debit, credit, balance, openingDebit, openingCredit;
    };
    using BlockTokens = std::array<KindTokens, 3>;
    void fetchBlock(zq::db::Query& query, const QString& block, const BlockTokens& tokens);

    std::array<double, kCalcTokenCount> m_values{};
    int m_rounding = 0;
};

// The value store of a statement line: the tokens and the 15 Sum values with
// their computed flags.
class TCalcMasterContainer : public TCalcContainer {
public:
    // "Sum1".."Sum15" give the column number itself (through the rounding);
    // the data module then reads GetValue with it.
    double GetValueByName(const QString& name) const override;
    double GetValue(int index) const override;

    double sum(int column) const { return m_sums[static_cast<size_t>(column - 1)]; }
    void setSum(int column, double v) { m_sums[static_cast<size_t>(column - 1)] = v; }
    bool computed(int column) const { return m_computed[static_cast<size_t>(column - 1)]; }
    void setComputed(int column, bool on) { m_computed[static_cast<size_t>(column - 1)] = on; }

private:
    std::array<double, 15> m_sums{};
    std::array<bool, 15> m_computed{};
};

} // namespace zq::statements
