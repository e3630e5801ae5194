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
