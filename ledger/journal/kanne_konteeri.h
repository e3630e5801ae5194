#pragma once

#include "core/util/evaluator.h"
#include "core/util/formula_deps.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/postingfunctions.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zq::db {
class Query;
} // namespace zq::db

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
    // A posting run begins: what the host keeps for one run is read again.
    void BeginPostingRun();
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
    // VAT rates, the company's and partners' VAT facts and delivery terms,
    // from the warehouse main data when the engine has it, else from the
    // company database (kanne_functionhost_tax).
    QDate GetMaksustamisKuup(const QDate& date) override;
    std::optional<KMRate> GetKMRate(int kmId) override;
    int GetKMIdOfKind(const QString& riik, KMKind kind) override;
    int GetArtKMIdFor(const QString& artId, const QString& riik, int partKohtId, int partId,
                      const QDate& date) override;
    std::optional<ArtTaxFacts> GetArtTaxFacts(const QString& artId, const QDate& date) override;
    bool IsArtMMVabastusFor(const QString& artId, const QString& mmKood) override;
    double GetMyygimaksuMaar(const QString& mmKood) override;
    std::optional<double> GetMaksuKonstant(const QString& kood, const QDate& date) override;
    bool IsRiikEL(const QString& riik, const QDate& date) override;
    QString GetRiigiNimi(const QString& riik) override;
    QString GetPartnerRiigiKood(int partId, int partKohtId) override;
    QString GetOmaKmkr(int omaLaduId, const QDate& date) override;
    QString GetPartnerKmkr(int partId, int partKohtId, const QDate& date) override;
    int IsOmaOss(const QDate& date) override;
    int IsOmaIoss(const QDate& date) override;
    QString GetKaugMyykKmRegNr(const QString& riik, const QDate& date) override;
    std::optional<OmaLaduTaxFacts> GetOmaLaduTaxFacts(int omaLaduId) override;
    std::optional<PartKohtTaxFacts> GetPartKohtTaxFacts(int partKohtId) override;
    std::optional<PartnerTaxFacts> GetPartnerTaxFacts(int partId) override;
    std::optional<TarneTFacts> GetTarneTFacts(int tarneTId) override;
    // Item attributes and document defaults (kanne_functionhost_items and
    // kanne_functionhost_defaults).
    std::optional<ArtAttributes> GetArtAttributes(const QString& artId) override;
    int GetArtKontKlass(const QString& artId) override;
    int GetArtKmsEriOnDate(const QString& artId, const QDate& date) override;
    QString GetArtKontKlassKonto(const QString& artId, const QString& column) override;
    QString GetDefTegevusalaKood() override;
    QString GetDefEmtakKood() override;
    std::optional<int> GetKasutajaKassaId() override;
    int GetRealisLaduId(int partId, int partKohtId) override;
    std::optional<RealisOwner> GetOmaLaduRealis(int omaLaduId) override;
    int GetKasutajaAgentId() override;
    std::optional<PartnerPlace> GetPartnerPlace(int partId) override;
    std::optional<PartnerPlace> GetPartKohtPlace(int partKohtId) override;
    std::optional<PaymentTerm> GetPaymentTerm(int makseTId) override;
    // Partners, contracts, references, sub-accounts, banks and balances
    // (kanne_functionhost_partners): what they add is written in the
    // engine's transaction, so a posting that fails leaves none of it.
    bool HasLeasingModule() override;
    int GetPartnerByKood(const QString& kood, bool byExtId) override;
    double GetPartnerSoodustus(int partId, int lepingId, const QDate& date) override;
    int GetPartnerSeotus(int partId, const QDate& date) override;
    int FindOrCreatePartner(const PartnerImport& data) override;
    QString GetIsikuKObjKl(int iKId, int which) override;
    QString GetAgentObjKl(int agentId, int which) override;
    int GetAgentAllkonto(int agentId) override;
    QString GetLepGraafVal(int lepingId) override;
    QString GetLepArveVal(int lepingId) override;
    int GetLepOnTarbijakrediit(int lepingId) override;
    int GetLepOnKrediidiliin(int lepingId) override;
    int GetLepProjektId(int lepingId) override;
    int FindLepingByViide(const QString& viide, const QDate& date) override;
    QString GetLepingViitenumber(int lepingId) override;
    int GetPartnerByAllkonto(int allkontoNr) override;
    int FindAddViide(ViitePool pool, const QString& viide, int allkontoNr, const QString& nimi, int partId,
                     bool add) override;
    int FindAddOmViide(const QString& ostuViide, const QString& kliendiViide, int allkontoNr,
                       const QString& nimi, int partId, bool add) override;
    int FindAddExtArve(const ExtArve& arve) override;
    QString NewViitenumber() override;
    QString GetPartnerViitenumber(int partId) override;
    int LeiaLisaAllkonto(const QString& nimi, const QString& kontoNr, int mode) override;
    std::optional<int> GetPankPartnerityypiAk(int pankId) override;
    int FindPankByBIC(const QString& bic) override;
    int FindViideInTrans(const QString& viide) override;
    int GetViiteAllkonto(const QString& viide) override;
    ViiteSummad ViiteKontoSummad(const QString& kontoNr, int allkontoNr, int arveId,
                                 const QString& valKood) override;
    void SetRefLookup(const RefLookup& state) override;
    QString GetRowKontoNr() override;
    QString GetKontoDefRvk(const QString& kontoNr, bool deebet) override;
    QString GetProbleemiKontoField(const QString& kontoNr, int keyField, int kind, int suund) override;
    // Stock values, stock quantities and batches, read from the company
    // database in the module's transaction (kanne_functionhost_stock).
    std::optional<double> ArtSoetusSumma(const SoetusArgs& args) override;
    std::optional<TagastusSumma> TagastatudSoetusSumma(const TagastusArgs& args) override;
    std::optional<double> ViimaneOstuHind(const QString& artId, qint64 partId, int kind, const QDate& date,
                                          const QString& valKood) override;
    double ArtLaoJaak(const QString& artId, qint64 laduId, const QDate& date) override;
    std::optional<QDate> ViimaneSissetulekKolblikKuni(const QString& artId, qint64 laduId,
                                                      const QDate& date) override;
    std::optional<ArtLaoAndmed> GetArtLaoAndmed(const QString& artId) override;
    std::optional<PartiiAndmed> GetArtPartiiData(const QString& artId, const QString& snNum) override;
    QString PickBatch(const QString& artId, qint64 laduId, double minKogus, const QDate& date) override;
    int InvPaisId() override;
    bool InventuurisArtikkelAnnabVea() override;
    void ShowWarning(const QString& text) override;
    void ShowInventuurisTeade(const QString& artId, qint64 laduId) override;
    // Bank-statement partner matching, answered by the module (kanne_pvv).
    std::optional<PvvViide> FindPvvViide(const QString& viitenumber) override;
    int MatchPvvAllkonto(const QString& maksja, const QString& kontoNr) override;
    QString PickPvvArve(const PvvArveRequest& request) override;

private:
    TdmKanne& m_kanne;
    // The stock statements a posting run repeats for every row, prepared
    // once on the module's transaction and kept.
    zq::db::Query& stockQuery(const QString& sql);
    std::map<QString, std::shared_ptr<zq::db::Query>> m_stockQueries;
    // The stocktaking preference as the running posting read it.
    std::optional<bool> m_inventuurisVea;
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
