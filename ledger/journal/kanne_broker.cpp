/*
 * Gives the journal engine a broker that works with no database and no user: each virtual look-up,
 * pick or question returns its "none" and leaves its output arguments untouched. A derived broker
 * overrides just what it can answer. The two static question functions stand apart, since they do
 * reach the installed user dialogs.
 */
#include "ledger/journal/kanne_broker.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

namespace zq::journal {

// The answers of a broker that finds and chooses nothing and has nobody to ask.

QString TKanneBroker::LookupByKind(int, const QString&, bool, zq::db::Transaction&, QString&) {
    return {};
}

std::optional<QString> TKanneBroker::PickViideForEntry(TViideOtsing&) {
    return std::nullopt;
}

int TKanneBroker::FindPartnerByKood(const QString&, zq::db::Transaction&, bool) {
    return 0;
}

// No value means nobody was asked, which differs from false, a user's refusal.
std::optional<bool> TKanneBroker::AskKMMaar(const QString&) {
    return std::nullopt;
}

bool TKanneBroker::PickKMMaar(const QString&, zq::db::Transaction&, TKMMaarValik&) {
    return false;
}

// Callers must test for below 1, not for 0.
int TKanneBroker::LisaAllkonto(int, const QString&, zq::db::Transaction&) {
    return -1;
}

bool TKanneBroker::GetPangaAndmed(const QString&, zq::db::Transaction&, QString*, int*, QString*) {
    return false;
}

int TKanneBroker::FindPankByBIC(const QString&, zq::db::Transaction&) {
    return 0;
}

QString TKanneBroker::PickAllkonto(const QString&, zq::db::Transaction&, const QString&) {
    return {};
}

// Output references are not cleared on 0, so they hold whatever the caller put there.
int TKanneBroker::FindPvvPartner(const QString&, zq::db::Transaction&, int&, QString&, int&, int) {
    return 0;
}

std::optional<zq::util::DialogAnswer> TKanneBroker::AskPvv(const zq::util::DialogQuestion&) {
    return std::nullopt;
}

std::optional<QString> TKanneBroker::PickPvvAllkonto(const QString&, zq::db::Transaction&, const QString&,
                                                     int&) {
    return std::nullopt;
}

// Only Yes gives true; every other answer counts as a refusal.
bool TKanneBroker::AskKMMaarQuestion(const QString& teade) {
    zq::util::DialogQuestion question;
    question.text = teade + QStringLiteral("\r\n\r\n") + zq::util::_("Kas soovite määrata?");
    question.caption = zq::util::_("Teade");
    question.icon = zq::util::MessageKind::Warning;
    return zq::util::getUserDialogs().Ask(question) == zq::util::DialogAnswer::Yes;
}

zq::util::DialogAnswer TKanneBroker::AskPvvQuestion(const zq::util::DialogQuestion& question) {
    return zq::util::getUserDialogs().Ask(question);
}

} // namespace zq::journal
