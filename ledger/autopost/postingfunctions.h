#pragma once

#include "core/util/vardata.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace zq::autopost {

// What the posting-language functions ask of the journal-entry engine that
// evaluates them. The engine answers from its document, its input variables,
// its expression evaluator and the main data modules; the functions only
// compute.
class PostingFunctionHost {
public:
    virtual ~PostingFunctionHost();

    // --- how an argument text finds its value ---
    // True while a posting run (or the typical-entry posting) runs: only then
    // do input variables and special variables answer arguments.
    virtual bool IsPosting() const = 0;
    // A node of the document's formula graph of that name.
    virtual bool FindFormulaNode(const QString& name, zq::util::VarData& value);
    // The input variable of that name (the current group's, then the header's).
    virtual bool FindInputVariable(const QString& name, zq::util::VarData& value) = 0;
    // A tag or header variable of that name, as text.
    virtual bool FindSpecialVar(const QString& name, QString& value) = 0;
    // Whether the company keeps leasing contracts, and the schedule currency
    // of the contract in the input variable LEPING_ID.
    virtual bool HasLeasingModule();
    virtual QString LeasingScheduleCurrency();
    // The engine's expression evaluation (type 2: a real).
    virtual zq::util::VarData EvalExpression(const QString& text, int type) = 0;

    // --- dates and currencies ---
    // The date itself, else the entry date, else today.
    virtual QDate GetDateOrToday(const QDate& date) = 0;
    virtual QString GetPohiVal(const QDate& date) = 0;
    virtual QString GetAsendusVal(const QString& valKood, const QDate& date) = 0;
    // The rate from one currency to the other (empty: the base currency) on
    // the date; 0 or less when there is none.
    virtual double GetKurss(const QString& fromVal, const QString& toVal, const QDate& date) = 0;
    virtual double GetValPrec(const QString& valKood) = 0;
    // The date up to which the sub-ledger of the kind (1 purchase, 2 sales)
    // is confirmed; a null date when the company keeps no sub-ledger.
    virtual QDate GetResKorrasKuni(int resOpt) = 0;
    // A typed date cleaned as a date filter and read; a null date when it is
    // no date.
    virtual QDate StrToDate(const QString& text) = 0;

    // --- the document's items ---
    // The item group being posted (empty outside the item groups).
    virtual QString PostedGroupName() = 0;
    virtual bool FirstInGroup(const QString& group) = 0;
    virtual bool NextInGroup(const QString& group) = 0;
    // The current item's value of the input variable of that name; false
    // when the document does not know it.
    virtual bool DetailValue(const QString& name, zq::util::VarData& value) = 0;

    // --- items, partners, terms and document defaults ---
    // The base knows no items, partners or price lists: each answers "none"
    // (empty, 0, not found); the journal-entry engine answers from the
    // company database.

    // The item's name in the partner's language (partner 0: its first
    // name); empty when the item is not found.
    virtual QString GetArtNimiPartnerile(const QString& artId, int partId);
    // The item's extra-cost option LISAKULU_OPT and side LISAKULU_POOL;
    // nothing when the item is not found.
    virtual std::optional<int> GetArtLisakuluOpt(const QString& artId);
    virtual std::optional<int> GetArtLisakuluPool(const QString& artId);
    // The item's VAT rate id in the country (empty: the company's) on the
    // date; 0 when none is defined.
    virtual int GetArtKMId(const QString& artId, const QString& riik, const QDate& date);
    // The warehouse's country, else the company's.
    virtual QString GetOmaRiigiKood(int omaLaduId);
    // The price hook: a price of the item for the partner that replaces
    // the sales-price procedure; nothing when the engine gives none.
    virtual std::optional<double> GetPartnerArtHind(const QString& artId, int partId, const QString& valKood,
                                                    const QDate& date);
    // The sales-price procedure's first HIND; nothing when it gives no row.
    struct MyygiHindArgs {
        QString artId;
        int partId = 0;
        QString valKood;
        QDate date;
        double kogus = 0;
        qint64 makseTId = 0, tarneTId = 0, lepingId = 0, hkId = 0;
    };
    virtual std::optional<double> ArtMyygiHind(const MyygiHindArgs& args);
    // The contract's, else the partner's price list valid on the date.
    virtual int GetDefHkId(int partId, int lepingId, const QDate& date);
    // The first of the company's default price lists for the date (those in
    // use on the date first), with its replacement and the list it
    // replaced; nothing when there is no default list.
    struct DefaultPriceList {
        int hkId = 0, asendusHkId = 0, eelmHkId = 0;
        QDate asendusAlates, eelmAsendusAlates;
    };
    virtual std::optional<DefaultPriceList> FirstDefaultPriceList(const QDate& date);
    // The currency of the price list; nothing when the list does not exist.
    virtual std::optional<QString> GetHkValKood(qint64 hkId);
    // A workstation preference of the open company by its key ("edLadu",
    // "DEF_HOIULADU", "edDefKassa"), untrimmed; empty when not set.
    virtual QString WorkstationPreference(const QString& key);
    // The terms a contract or a partner names; nothing when not found.
    struct TermIds {
        int tarneTId = 0, makseTId = 0;
    };
    virtual std::optional<TermIds> GetLepingTerms(int lepingId);
    struct PartnerTerms {
        TermIds sales, purchase;
        int maksjaPartId = 0;
    };
    virtual std::optional<PartnerTerms> GetPartnerTerms(int partId);
    // The company's default delivery and payment terms; 0 when none.
    virtual int GetDefaultTarneTId();
    virtual int GetDefaultMakseTId();

    // --- VAT, sales tax, the company's VAT facts and delivery terms ---
    // (postingfunctions_tax.cpp). The base knows no rates, registrations
    // or terms: none, 0, empty, not in the EU; the engine answers from its
    // caches, look-ups and the main data modules.

    // The taxation date for the value: the document's where it has one,
    // else as GetDateOrToday.
    virtual QDate GetMaksustamisKuup(const QDate& date);
    // One VAT rate of the company; nothing when the id is not found.
    struct KMRate {
        double maar = 0;
        QString kood, riigiKood;
        int liik = 0; // 0 taxable, 1 exempt, 2 not taxable
    };
    virtual std::optional<KMRate> GetKMRate(int kmId);
    // The country's (empty: the company's) zero-rate, exempt and
    // not-taxable rate ids; 0 after telling the user there is none.
    enum class KMKind { Null = 0, Vaba = 1, Eiole = 2 };
    virtual int GetKMIdOfKind(const QString& riik, KMKind kind);
    // The item's rate in the country for the partner's location or the
    // partner on the date (which may ask the user to choose one); 0 when
    // none.
    virtual int GetArtKMIdFor(const QString& artId, const QString& riik, int partKohtId, int partId,
                              const QDate& date);
    // What the VAT rules read of an item; nothing when it is not found.
    struct ArtTaxFacts {
        int kmsEri = 0;
        bool aktsiisikaup = false, ladustatud = false;
    };
    virtual std::optional<ArtTaxFacts> GetArtTaxFacts(const QString& artId, const QDate& date);
    virtual bool IsArtMMVabastusFor(const QString& artId, const QString& mmKood);
    virtual double GetMyygimaksuMaar(const QString& mmKood);
    // The tax constant valid on the date; nothing when none is.
    virtual std::optional<double> GetMaksuKonstant(const QString& kood, const QDate& date);
    virtual bool IsRiikEL(const QString& riik, const QDate& date);
    virtual QString GetRiigiNimi(const QString& riik);
    // The countries and VAT numbers of the warehouse and the partner.
    virtual QString GetPartnerRiigiKood(int partId, int partKohtId);
    virtual QString GetOmaKmkr(int omaLaduId, const QDate& date);
    virtual QString GetPartnerKmkr(int partId, int partKohtId, const QDate& date);
    virtual int IsOmaOss(const QDate& date);
    virtual int IsOmaIoss(const QDate& date);
    virtual QString GetKaugMyykKmRegNr(const QString& riik, const QDate& date);
    // The customs, excise and sales-tax facts of a warehouse, a partner's
    // location and a partner; nothing when the record is not found.
    struct OmaLaduTaxFacts {
        int tollitsoonis = 0, aktsiisiladu = 0, noudmiseniLadu = 0;
        QString mmKood;
        QDate mmAlates, mmKuni;
        bool mmJur = false, mmFie = false, mmTarbija = false;
    };
    virtual std::optional<OmaLaduTaxFacts> GetOmaLaduTaxFacts(int omaLaduId);
    struct PartKohtTaxFacts {
        int tollitsoonis = 0, aktsiisiladu = 0;
    };
    virtual std::optional<PartKohtTaxFacts> GetPartKohtTaxFacts(int partKohtId);
    struct PartnerTaxFacts {
        int kmVabastusToend = 0, isikuTyyp = 0;
        bool jaeklient = false;
    };
    virtual std::optional<PartnerTaxFacts> GetPartnerTaxFacts(int partId);
    // One delivery term; nothing when it is not found.
    struct TarneTFacts {
        QString incoterm, incotermKoht;
        int transpLiik = 0;
        int mtamvv = 0, kseom = 0, kpkkms = 0, kaugmyyk = 0;
    };
    virtual std::optional<TarneTFacts> GetTarneTFacts(int tarneTId);
    // --- item attributes and document defaults ---
    // (postingfunctions_items.cpp and postingfunctions_defaults.cpp; the
    // base answers "none" here too.)
    // What the item's record and the warehouse main data say of it;
    // nothing when the item is not found.
    struct ArtAttributes {
        double netoKaal = 0, bruttoKaal = 0;
        bool ladustatud = false, partiiKohustuslik = false;
        int arvestusMeetod = 0, onAktsiisikaup = 0, sailivusaeg = 0;
        int projektId = 0, lepingId = 0, partId = 0;
        QString paritoluRiik, paritoluPiirkond, objKl, objKl2, objKl3, tegevusala, emtak;
    };
    virtual std::optional<ArtAttributes> GetArtAttributes(const QString& artId);
    // The item's own account class, else the default one for its kind; 0
    // when the item is not found or no class applies.
    virtual int GetArtKontKlass(const QString& artId);
    // The item's special VAT treatment valid on the date; 0 when not found.
    virtual int GetArtKmsEriOnDate(const QString& artId, const QDate& date);
    // The account of the item's account class in the company's chart by the
    // class's column ("KULU_KONTO", "LAO_KONTO", "TULU_KONTO",
    // "TULU_KONTO_EKSP", "TULU_KONTO_EL", "TULU_KONTO_EIKMKR"); empty when
    // the item, its class or the account is missing.
    virtual QString GetArtKontKlassKonto(const QString& artId, const QString& column);
    // The company's default activity and EMTAK codes; empty when none.
    virtual QString GetDefTegevusalaKood();
    virtual QString GetDefEmtakKood();
    // The cash desk assigned to the logged-in user; nothing when none is.
    virtual std::optional<int> GetKasutajaKassaId();
    // The partner's consignment warehouse, one of the location (above 0)
    // before one of the whole partner; 0 when there is none.
    virtual int GetRealisLaduId(int partId, int partKohtId);
    // The partner and location a consignment warehouse belongs to; nothing
    // when the warehouse is not found.
    struct RealisOwner {
        int partId = 0, partKohtId = 0;
    };
    virtual std::optional<RealisOwner> GetOmaLaduRealis(int omaLaduId);
    // The logged-in user's own sales agent; 0 when the user has none.
    virtual int GetKasutajaAgentId();
    // A partner's or a location's agent, geographic area and that area's
    // delivery route; nothing when not found.
    struct PartnerPlace {
        int agentId = 0;
        QString geoPiirkondKood, logRingKood;
    };
    virtual std::optional<PartnerPlace> GetPartnerPlace(int partId);
    virtual std::optional<PartnerPlace> GetPartKohtPlace(int partKohtId);
    // A payment term's prepayment percentage, payment method, bank and
    // days; nothing when the term is not found.
    struct PaymentTerm {
        double ettemaksuProtsent = 0;
        int makseViis = 0, pankId = 0, paevi = 0;
    };
    virtual std::optional<PaymentTerm> GetPaymentTerm(int makseTId);
    // --- partners, contracts, references, sub-accounts, banks, balances ---
    // The base knows none of them: nothing is found, nothing is made, and
    // the reference look-up state is not kept. The journal-entry engine
    // answers from the company database (in its own transaction, so that a
    // failing posting leaves nothing of what these calls added).

    // The partner whose KOOD (or EXT_PART_ID) is the text; 0 when none.
    virtual int GetPartnerByKood(const QString& kood, bool byExtId);
    virtual double GetPartnerSoodustus(int partId, int lepingId, const QDate& date);
    virtual int GetPartnerSeotus(int partId, const QDate& date);
    // What an import knows of a partner; the flags -1 when not given.
    struct PartnerImport {
        QString nimi, regNr, riigiKood;
        int isikuTyyp = 0;
        QString kmRegNr, extId, aadress, ePost;
        int klient = -1, hankija = -1;
    };
    // The partner found or created from the data; 0 when none.
    virtual int FindOrCreatePartner(const PartnerImport& data);
    // The person card's or agent's object classifier (which 1 to 3);
    // empty when none.
    virtual QString GetIsikuKObjKl(int iKId, int which);
    virtual QString GetAgentObjKl(int agentId, int which);
    virtual int GetAgentAllkonto(int agentId);
    // Leasing contracts (only asked when HasLeasingModule answers true).
    virtual QString GetLepGraafVal(int lepingId);
    virtual QString GetLepArveVal(int lepingId);
    virtual int GetLepOnTarbijakrediit(int lepingId);
    virtual int GetLepOnKrediidiliin(int lepingId);
    virtual int GetLepProjektId(int lepingId);
    virtual int FindLepingByViide(const QString& viide, const QDate& date);
    // The contract's reference number: the leasing contract's with the
    // leasing module, else the contract record's.
    virtual QString GetLepingViitenumber(int lepingId);
    // References and reference numbers.
    virtual int GetPartnerByAllkonto(int allkontoNr);
    enum class ViitePool { Kliendi, Ostu };
    virtual int FindAddViide(ViitePool pool, const QString& viide, int allkontoNr, const QString& nimi,
                             int partId, bool add);
    virtual int FindAddOmViide(const QString& ostuViide, const QString& kliendiViide, int allkontoNr,
                               const QString& nimi, int partId, bool add);
    struct ExtArve {
        QString extId, dokNr, viide, nimi;
        int partId = 0;
    };
    // The reference with the external id, made when missing; 0 when none
    // can be had.
    virtual int FindAddExtArve(const ExtArve& arve);
    virtual QString NewViitenumber();
    virtual QString GetPartnerViitenumber(int partId);
    // The sub-account of the account (empty: the current row's) whose name
    // matches, by the mode's rule; 0 when none.
    virtual int LeiaLisaAllkonto(const QString& nimi, const QString& kontoNr, int mode);
    // Banks: the partner-type sub-account number of the bank (nothing when
    // the bank is not found) and the bank of a BIC (0 when none).
    virtual std::optional<int> GetPankPartnerityypiAk(int pankId);
    virtual int FindPankByBIC(const QString& bic);
    // Balances of a reference: its id and sub-account by reference number,
    // and the sums of the account's rows of the reference in the currency
    // up to the entry date (the entry being built included).
    virtual int FindViideInTrans(const QString& viide);
    virtual int GetViiteAllkonto(const QString& viide);
    struct ViiteSummad {
        double deebet = 0, kreedit = 0;
    };
    virtual ViiteSummad ViiteKontoSummad(const QString& kontoNr, int allkontoNr, int arveId,
                                         const QString& valKood);
    // The reference look-up state: the sum always, the texts only with a
    // found balance.
    struct RefLookup {
        double sum = 0;
        std::optional<QString> kontoNr, allkontoNr, arveId;
    };
    virtual void SetRefLookup(const RefLookup& state);
    // Accounts: the current row's account, an account's default cash-flow
    // class for a debit or credit amount, and a field of the problem-account
    // entry found by the key field and direction (empty when none).
    virtual QString GetRowKontoNr();
    virtual QString GetKontoDefRvk(const QString& kontoNr, bool deebet);
    virtual QString GetProbleemiKontoField(const QString& kontoNr, int keyField, int kind, int suund);
    // --- stock values, stock quantities and batches ---
    // Answered by the journal-entry engine from the company database (every
    // value bound); the base knows no stock: no procedure row, no batch,
    // nothing in stock, nothing shown.

    // KOKKU_SUMMA of the acquisition-cost procedure (its codes -1..-5
    // included); nothing when it gives no row.
    struct SoetusArgs {
        QString artId;
        qint64 laduId = 0;
        QDate date;
        double kogus = 0;
        qint64 lDokReadId = 0;
        QString snNum, valKood;
        // A return from the partner: the procedure's two extra arguments.
        bool tagastus = false;
        qint64 partId = 0;
    };
    virtual std::optional<double> ArtSoetusSumma(const SoetusArgs& args);
    // KOKKU_SUMMA and YHE_HIND of the procedure for goods the partner
    // returns; nothing when it gives no row. A null batch and an empty one
    // are passed as they are.
    struct TagastusArgs {
        QString artId;
        QDate date;
        double kogus = 0;
        qint64 partId = 0;
        std::optional<QString> snNum;
        QString valKood;
    };
    struct TagastusSumma {
        double kokkuSumma = 0, yheHind = 0;
    };
    virtual std::optional<TagastusSumma> TagastatudSoetusSumma(const TagastusArgs& args);
    // The discounted unit price of the newest incoming row of the kind
    // (0 changes stock, 1 wants payment, 2 both, 3 either; the caller has
    // refused any other), converted into the currency; nothing without a row.
    virtual std::optional<double> ViimaneOstuHind(const QString& artId, qint64 partId, int kind,
                                                  const QDate& date, const QString& valKood);
    // The item's stock in the warehouse (0 or less: the warehouses that count
    // in the general stock) on the date.
    virtual double ArtLaoJaak(const QString& artId, qint64 laduId, const QDate& date);
    // KOLBLIK_KUNI of the newest receipt of the item into the warehouse up to
    // the date: nothing without such a row, a null date when it has none.
    virtual std::optional<QDate> ViimaneSissetulekKolblikKuni(const QString& artId, qint64 laduId,
                                                              const QDate& date);
    // What the stock functions read of the item record; nothing when the
    // item is not found.
    struct ArtLaoAndmed {
        double baasHind = 0;
        QString valKood, joonKood;
        bool ladustatud = false;
        int sailivusaeg = 0;
    };
    virtual std::optional<ArtLaoAndmed> GetArtLaoAndmed(const QString& artId);
    // The item's batch record read for the engine's date; nothing when the
    // batch number is empty, the item does not exist or no row has it.
    struct PartiiAndmed {
        QString snNum, lisainfo, ean, serialNumber, additionalCode;
        QDate tootmAeg, kolblikKuni;
    };
    virtual std::optional<PartiiAndmed> GetArtPartiiData(const QString& artId, const QString& snNum);
    // The batch to take out of the warehouse (the engine's batch pick with
    // its choose flag on); two blanks when none was found or chosen.
    virtual QString PickBatch(const QString& artId, qint64 laduId, double minKogus, const QDate& date);
    // The stocktaking act the engine posts (0: none).
    virtual int InvPaisId();
    // The program preference that an item in stocktaking is reported as a
    // warning rather than through the engine's stocktaking notice.
    virtual bool InventuurisArtikkelAnnabVea();
    virtual void ShowWarning(const QString& text);
    virtual void ShowInventuurisTeade(const QString& artId, qint64 laduId);
    // --- bank-statement partner matching ---
    // A statement row names its payer only by name and reference number.
    // The base knows no references and no learnt names and asks nobody:
    // nothing is found or chosen.
    // The customer reference (group 1) that carries the reference number.
    struct PvvViide {
        int arveId = 0, allkontoNr = 0;
    };
    virtual std::optional<PvvViide> FindPvvViide(const QString& viitenumber);
    // The payer name's sub-account: a learnt match the user confirms (or
    // confirmed often enough), else the one chosen in the sub-account picker,
    // which is then learnt; 0 when none. The name is trimmed and not empty.
    virtual int MatchPvvAllkonto(const QString& maksja, const QString& kontoNr);
    // The reference the payment settles, chosen in the reference picker for
    // the matched sub-account; empty when none.
    struct PvvArveRequest {
        int allkontoNr = 0;
        QString viitenumber, kontoNr, selgitus;
        int listKind = 1; // 1 the invoice list, 2 and 3 the automatic reference list
    };
    virtual QString PickPvvArve(const PvvArveRequest& request);
};

// The VAT rate id for selling the item in a transaction ("$ART_KM_ID_TEHING"):
// the partner (0: none) and its location, the delivery term, the own and
// the receiving warehouse and the taxation date; 0 when there is none. A
// stock document's new row takes its rate by the same rules.
struct SaleKMIdArgs {
    QString artId;
    int partId = 0, partKohtId = 0, tarneTId = 0, omaLaduId = 0, teineLaduId = 0;
    QDate maksustamisKuup;
};
int SaleKMId(PostingFunctionHost& host, const SaleKMIdArgs& args);

// Evaluates one "$NAME(a1; ...; a10)" call into a value of the requested
// type (VarData type codes). A name outside the library gives a result
// without a value; a library name this program cannot compute yet (most
// tax, stock, batch, partner, reference and balance functions) raises
// "Konteerimisfunktsiooni $NAME ei saa veel kasutada". A call without its
// closing parenthesis raises "Cannot calculate function '<call>'", an
// argument that is no literal, variable, nested call or expression
// "Tundmatu muutuja: <argument>".
zq::util::VarData EvalFunction(PostingFunctionHost& host, const QString& callText, int type);

// Every function name of the posting language, in the order the names are
// compared.
const QStringList& postingFunctionNames();

// Whether this program computes the function.
bool isPostingFunctionBuilt(const QString& name);

} // namespace zq::autopost
