#pragma once

#include "core/util/evaluator.h"
#include "core/util/formula_deps.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/postingfunctions.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zq::autopost {
class ContVarGroup;
class TRowDesc;
} // namespace zq::autopost

namespace zq::journal {

class TdmKanne;

// The run-time variables of one group: an owning list keyed by the
// variable's name (exact, case-sensitive; the first match wins).
template <typename T> class ContInputList {
public:
    ContInputList() { m_items.reserve(100); }
    // One new variable per description of the group, in the group's order.
    explicit ContInputList(const zq::autopost::ContVarGroup& group)
        : ContInputList() {
        FillFromGroup(group);
    }
    void FillFromGroup(const zq::autopost::ContVarGroup& group);
    int Count() const { return int(m_items.size()); }
    T* Get(int i) const { return m_items[size_t(i)].get(); }
    T* Find(const QString& name) const {
        for (const auto& item : m_items)
            if (item->name() == name)
                return item.get();
        return nullptr;
    }
    void Add(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

using ContInpVarList = ContInputList<zq::autopost::ContInpVar>;

// The sums of the rows a posting run has written, in doubles as the posting
// expressions read them: the entry, the current row description and the
// current group, in the base and the row currency.
struct TKonteeriTotals {
    double totalD = 0, totalK = 0;
    double currentD = 0, currentK = 0, currentDVal = 0, currentKVal = 0;
    double groupD = 0, groupK = 0, groupDVal = 0, groupKVal = 0;
    void resetCurrent() { currentD = currentK = currentDVal = currentKVal = 0; }
    void resetGroup() { groupD = groupK = groupDVal = groupKVal = 0; }
    void resetAll() {
        totalD = totalK = 0;
        resetCurrent();
        resetGroup();
    }
    void add(double d, double k, double dVal, double kVal) {
        totalD += d;
        totalK += k;
        currentD += d;
        currentK += k;
        currentDVal += dVal;
        currentKVal += kVal;
        groupD += d;
        groupK += k;
        groupDVal += dVal;
        groupKVal += kVal;
    }
};

// One running total by the name posting expressions read it by.
struct TKonteeriTotal {
    const char* name;
    double value;
};

// Every total a posting run answers while it runs: the sums of the rows
// written so far and the debt of the last reference picked for a row. The
// engine and the module that writes an outside document's entry straight
// into the database both answer from this one list, so the names and their
// meaning stay the same in both.
std::array<TKonteeriTotal, 11> KonteeriTotalsByName(const TKonteeriTotals& totals, double refLookupSum);
// The total of that name (exact, case-sensitive); nullopt for any other name.
std::optional<double> FindKonteeriTotal(const TKonteeriTotals& totals, double refLookupSum,
                                        const QString& name);

// The dimension columns of an entry row that a description row fills from
// its expressions, each with its expression, in the order a run evaluates
// them.
std::array<std::pair<const char*, const QString*>, 13>
RowDimensionExpressions(const zq::autopost::TRowDesc& desc);

// What the posting-language functions ask of the engine, answered by the
// journal-entry module. It is a separate object because the module's own
// names (its IsPosting flag, its exact-decimal GetKurss, its group
// operations on descriptions) differ from the function library's.
class TKanneFunctionHost : public zq::autopost::PostingFunctionHost {
public:
    explicit TKanneFunctionHost(TdmKanne& kanne)
        : m_kanne(kanne) {}
    bool IsPosting() const override;
    bool FindInputVariable(const QString& name, zq::util::VarData& value) override;
    bool FindSpecialVar(const QString& name, QString& value) override;
    zq::util::VarData EvalExpression(const QString& text, int type) override;
    QDate GetDateOrToday(const QDate& date) override;
    QString GetPohiVal(const QDate& date) override;
    QString GetAsendusVal(const QString& valKood, const QDate& date) override;
    double GetKurss(const QString& fromVal, const QString& toVal, const QDate& date) override;
    double GetValPrec(const QString& valKood) override;
    QDate GetResKorrasKuni(int resOpt) override;
    QDate StrToDate(const QString& text) override;
    QString PostedGroupName() override;
    bool FirstInGroup(const QString& group) override;
    bool NextInGroup(const QString& group) override;
    bool DetailValue(const QString& name, zq::util::VarData& value) override;
    bool FindFormulaNode(const QString& name, zq::util::VarData& value) override;
    // Items, price lists, terms and the workstation's defaults, read from
    // the engine's caches and the company database (kanne_functionhost_items).
    QString GetArtNimiPartnerile(const QString& artId, int partId) override;
    std::optional<int> GetArtLisakuluOpt(const QString& artId) override;
    std::optional<int> GetArtLisakuluPool(const QString& artId) override;
    int GetArtKMId(const QString& artId, const QString& riik, const QDate& date) override;
    QString GetOmaRiigiKood(int omaLaduId) override;
    std::optional<double> ArtMyygiHind(const MyygiHindArgs& args) override;
    int GetDefHkId(int partId, int lepingId, const QDate& date) override;
    std::optional<DefaultPriceList> FirstDefaultPriceList(const QDate& date) override;
    std::optional<QString> GetHkValKood(qint64 hkId) override;
    QString WorkstationPreference(const QString& key) override;
    std::optional<TermIds> GetLepingTerms(int lepingId) override;
    std::optional<PartnerTerms> GetPartnerTerms(int partId) override;
    int GetDefaultTarneTId() override;
    int GetDefaultMakseTId() override;
    // Bank-statement partner matching, answered by the module (kanne_pvv).
    std::optional<PvvViide> FindPvvViide(const QString& viitenumber) override;
    int MatchPvvAllkonto(const QString& maksja, const QString& kontoNr) override;
    QString PickPvvArve(const PvvArveRequest& request) override;

private:
    TdmKanne& m_kanne;
};

// How a document's formula graph, bound to the module, evaluates its
// formulas: by the module's posting expressions, in the node's type.
class TKanneDocDepHost : public zq::util::IDocDepHost {
public:
    explicit TKanneDocDepHost(TdmKanne& kanne)
        : m_kanne(kanne) {}
    std::optional<zq::util::VarData> evaluateFormula(const zq::util::DepCalculated& node,
                                                     bool newDocument) override;
    void nodeCalculated(const zq::util::DepCalculated&) override {}
    void setSuppressRowRecalc(bool) override {}
    bool isHeadPosting() const override;
    bool UsesSummaMuutuja(const QStringList& names, const QString& changedField) const override;

private:
    TdmKanne& m_kanne;
};

} // namespace zq::journal
