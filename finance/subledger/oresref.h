#pragma once

#include "finance/subledger/myyres.h"
#include "finance/subledger/omresbaas.h"

namespace zq::subledger {

// A reference row: one invoice reference (and contract, when contracts are
// separated) of the current partner row, in the partner row's currency.
struct OResRefRida {
    QDate MIN_KUUP;
    std::optional<zq::Decimal> TASUTUD;
    std::optional<zq::Decimal> TASUDA;
    std::optional<zq::Decimal> VOLG;
    std::optional<int> P_REF_ID;
    std::optional<int> P_LEPING_ID;
    // Calculated from the explanation look-up.
    QString SELGITUS;
    QDate DOK_KUUP;
    QDate MAKSE_KUUP;
    std::optional<int> PAEVI; // days from the as-of date to the due date
};

// The reference level the two by-reference ledgers share: its statement,
// the rows of the current partner with their explanations, and the cursor.
class ORefLevel {
public:
    explicit ORefLevel(TdmOMResBaas& owner)
        : m_owner(owner) {}
    void BuildSql(int suund);
    void Read(int suund);
    void Clear();
    const std::vector<OResRefRida>& Rows() const { return m_rows; }
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const OResRefRida* Current() const;
    const QStringList& Sql() const { return m_sql; }
    const QVariantMap& Params() const { return m_params; }
    // P_LEPING_ID is a shown data column only when contracts are separated.
    bool LepingVisible() const { return m_lepingVisible; }

private:
    void calcFields(OResRefRida& r, int suund);

    TdmOMResBaas& m_owner;
    QStringList m_sql;
    QVariantMap m_params;
    std::vector<OResRefRida> m_rows;
    int m_index = -1;
    bool m_lepingVisible = false;
    std::unique_ptr<zq::db::Query> m_quSelgitusDK;
};

// A ledger of one direction (Ledger: the purchases' TdmOMResBaas or the
// sales' TdmMyyRes) with the reference level between its partner and row
// levels: the groups are the references of the current partner, and the
// rows are read for the current reference.
template <class Ledger> class TdmResRefLevels : public Ledger {
public:
    explicit TdmResRefLevels(zq::ledger::TdmZQMainData& dm,
                             std::unique_ptr<TResKandeNaitaja> kandeNaitaja = {});
    ~TdmResRefLevels() override;
    void BuildSql() override;
    bool OpenData(bool keepPosition) override;
    void CloseData() override;
    bool FirstGroup() override;
    bool NextGroup() override;

    const std::vector<OResRefRida>& RefRead() const { return m_ref.Rows(); }
    int RefIndex() const { return m_ref.Index(); }
    void SetRefIndex(int index);
    const QStringList& RefSql() const { return m_ref.Sql(); }
    bool LepingVisible() const { return m_ref.LepingVisible(); }

protected:
    void quAruReadBeforeOpen(QVariantMap& params) override;
    // The reference level is re-read with every partner row; its first row
    // brings the rows.
    void dsAruPaisDataChange() override;

    ORefLevel m_ref;
};

extern template class TdmResRefLevels<TdmOMResBaas>;
extern template class TdmResRefLevels<TdmMyyRes>;

// The purchase ledger by invoice reference: partner, reference and row
// levels; the posted transfer entries carry no reference (GetArveId -1).
class TdmOResRef : public TdmResRefLevels<TdmOMResBaas> {
public:
    using TdmResRefLevels::TdmResRefLevels;
};

// The sales ledger by invoice reference; the mass passes of problem debts
// and late interest run on it, posting against the current reference.
class TdmMyResRef : public TdmResRefLevels<TdmMyyRes> {
public:
    using TdmResRefLevels::TdmResRefLevels;
    int GetArveId() override;
};

// The row level's parameters of a reference: its debt choice and contract.
void RefReadParams(const TdmOMResBaas& m, const OResRefRida* ref, QVariantMap& params);

} // namespace zq::subledger
