#pragma once

#include "ledger/journal/kanne_viide.h"
#include "ledger/maindata/pvvpayermatch.h"

#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
} // namespace zq::db

namespace zq::journal {

// A VAT rate the user chose in the rate picker.
struct TKMMaarValik {
    int kmId = 0;
    int subregionId = 0;
    QString riigiKood, nimi, kood;
};

// What the journal engine asks of the look-up broker and of the user while
// it edits and posts: look-ups by kind, references, partners, banks and
// sub-accounts, the VAT rate an item lacks and the bank-statement payer's
// match. The engine takes one in its constructor; with none it asks nobody
// (nothing is found or chosen, and what must be answered raises). Each
// answer here is the "none" of such an engine, so a broker answers only what
// it can; the questions' none (std::nullopt) says nobody can answer.
class TKanneBroker : public zq::ledger::TPvvPayerAnswers {
public:
    virtual ~TKanneBroker() = default;

    // The key found for an input variable with a look-up kind (kind, typed
    // text, forced option, the entry transaction), empty when nothing was
    // found, and its name.
    virtual QString LookupByKind(int kind, const QString& text, bool forced, zq::db::Transaction& tr,
                                 QString& name);
    // The reference dialogs (TdmOtsija::PickViideForEntry): the chosen
    // ARVE_ID, empty when none; none: nobody can choose.
    virtual std::optional<QString> PickViideForEntry(TViideOtsing& request);
    // The partner by code (TdmOtsija::FindPartnerByKood: text, transaction,
    // by external id); 0 when none.
    virtual int FindPartnerByKood(const QString& text, zq::db::Transaction& tr, bool byExtId);

    // Whether the user wants to choose a rate the item lacks (the message
    // names item and country); none: nobody is asked, no rate is chosen and
    // nothing is shown.
    virtual std::optional<bool> AskKMMaar(const QString& teade);
    // The VAT-rate picker filtered to a country, over the engine's
    // transaction: false when cancelled.
    virtual bool PickKMMaar(const QString& riigiKood, zq::db::Transaction& tr, TKMMaarValik& valik);
    // The partner's sub-account in an account, made and linked when missing
    // (below 1: none).
    virtual int LisaAllkonto(int partId, const QString& kontoNr, zq::db::Transaction& tr);
    // The bank by id (TdmOtsija::GetPangaAndmed: false when none) and by
    // BIC (TdmOtsija::FindPankByBIC: 0 when none), and the sub-account
    // picker of an account with a search text (the chosen number as text,
    // empty when none).
    virtual bool GetPangaAndmed(const QString& pankId, zq::db::Transaction& tr, QString* nimi, int* akNr,
                                QString* riigiKood);
    virtual int FindPankByBIC(const QString& bic, zq::db::Transaction& tr);
    virtual QString PickAllkonto(const QString& text, zq::db::Transaction& tr, const QString& kontoNr);

    // The payer's learnt match, 0 when none; the two questions and the
    // sub-account pick of a payer: none, nobody can answer.
    int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                       int& kasutatud, int akgId) override;
    std::optional<zq::util::DialogAnswer> AskPvv(const zq::util::DialogQuestion& question) override;
    std::optional<QString> PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                           const QString& kontoNr, int& allkontoNr) override;

    // The questions as the desktop asks them, through the installed dialogs:
    // "Kas soovite määrata?" under the message, and a payer's question as it is.
    static bool AskKMMaarQuestion(const QString& teade);
    static zq::util::DialogAnswer AskPvvQuestion(const zq::util::DialogQuestion& question);
};

} // namespace zq::journal
