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
};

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
