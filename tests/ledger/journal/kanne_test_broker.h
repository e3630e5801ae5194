/*
 * Lets a test play the user and the look-up windows that the journal engine turns to. The
 * overrides hand a request to the function object of the same name if the test has set one, and
 * otherwise return a neutral value at once. The functions are the only state and are checked on
 * every call, so a test can set, replace or clear an answer between two steps of the engine. With
 * no function set, output parameters keep what the caller put in them.
 */
#pragma once

#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_broker.h"

#include <QString>

#include <functional>

namespace zq::test {

// The journal engine's look-up broker and user as a test scripts them: each
// answer is the function the test sets; unset, the answer of an engine that
// asks nobody (nothing found or chosen, nobody to ask).
struct ScriptedKanneBroker : zq::journal::TKanneBroker {
    // A script that finds something returns the code and should also fill name, its output
    // parameter.
    std::function<QString(int kind, const QString& text, bool forced, zq::db::Transaction& tr, QString& name)>
        lookupByKind;
    // Returns a plain QString, so once set it always counts as an answer, even when the text is
    // empty.
    std::function<QString(zq::journal::TViideOtsing&)> pickViideForEntry;
    std::function<int(const QString& text, zq::db::Transaction& tr, bool byExtId)> findPartnerByKood;
    std::function<bool(const QString& teade)> askKMMaar;
    std::function<bool(const QString& riigiKood, zq::journal::TKMMaarValik& valik)> pickKMMaar;
    std::function<int(int partId, const QString& kontoNr, zq::db::Transaction& tr)> lisaAllkonto;
    std::function<bool(const QString& pankId, zq::db::Transaction& tr, QString* nimi, int* akNr,
                       QString* riigiKood)>
        getPangaAndmed;
    std::function<int(const QString& bic, zq::db::Transaction& tr)> findPankByBIC;
    std::function<QString(const QString& text, zq::db::Transaction& tr, const QString& kontoNr)> pickAllkonto;
    std::function<int(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                      int& kasutatud, int akgId)>
        findPvvPartner;
    std::function<zq::util::DialogAnswer(const zq::util::DialogQuestion&)> askPvv;
    std::function<QString(const QString& text, zq::db::Transaction& tr, const QString& kontoNr,
                          int& allkontoNr)>
        pickPvvAllkonto;

    QString LookupByKind(int kind, const QString& text, bool forced, zq::db::Transaction& tr,
                         QString& name) override {
        // When unset, an empty code is returned and name is not written.
        return lookupByKind ? lookupByKind(kind, text, forced, tr, name) : QString();
    }
    std::optional<QString> PickViideForEntry(zq::journal::TViideOtsing& request) override {
        // nullopt means that nobody was there to ask, which the caller can tell from an empty
        // choice.
        if (!pickViideForEntry)
            return std::nullopt;
        return pickViideForEntry(request);
    }
    int FindPartnerByKood(const QString& text, zq::db::Transaction& tr, bool byExtId) override {
        return findPartnerByKood ? findPartnerByKood(text, tr, byExtId) : 0;
    }
    std::optional<bool> AskKMMaar(const QString& teade) override {
        if (!askKMMaar)
            return std::nullopt;
        // Both true and false are given answers here; only the unset case above yields nullopt.
        return askKMMaar(teade);
    }
    bool PickKMMaar(const QString& riigiKood, zq::db::Transaction&,
                    zq::journal::TKMMaarValik& valik) override {
        // The transaction is not passed on, so a script works from the country code and fills
        // valik. The && keeps an empty function from being called, which would throw
        // std::bad_function_call.
        return pickKMMaar && pickKMMaar(riigiKood, valik);
    }
    int LisaAllkonto(int partId, const QString& kontoNr, zq::db::Transaction& tr) override {
        // The neutral value is -1 here, unlike the 0 of the partner and bank look-ups.
        return lisaAllkonto ? lisaAllkonto(partId, kontoNr, tr) : -1;
    }
    bool GetPangaAndmed(const QString& pankId, zq::db::Transaction& tr, QString* nimi, int* akNr,
                        QString* riigiKood) override {
        // The pointers go on as received; with no script nothing is written through them.
        return getPangaAndmed && getPangaAndmed(pankId, tr, nimi, akNr, riigiKood);
    }
    int FindPankByBIC(const QString& bic, zq::db::Transaction& tr) override {
        return findPankByBIC ? findPankByBIC(bic, tr) : 0;
    }
    QString PickAllkonto(const QString& text, zq::db::Transaction& tr, const QString& kontoNr) override {
        return pickAllkonto ? pickAllkonto(text, tr, kontoNr) : QString();
    }
    int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                       int& kasutatud, int akgId) override {
        return findPvvPartner ? findPvvPartner(maksja, tr, allkontoNr, allkontoNimi, kasutatud, akgId) : 0;
    }
    std::optional<zq::util::DialogAnswer> AskPvv(const zq::util::DialogQuestion& question) override {
        if (!askPvv)
            return std::nullopt;
        return askPvv(question);
    }
    std::optional<QString> PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                           const QString& kontoNr, int& allkontoNr) override {
        // Returns before allkontoNr is touched, so the caller's number survives when nobody
        // answers.
        if (!pickPvvAllkonto)
            return std::nullopt;
        return pickPvvAllkonto(text, tr, kontoNr, allkontoNr);
    }
};

} // namespace zq::test
