/*
 * Finds the sub-account for a payer's name from matches remembered in PVV_PART_VAST. Match takes a
 * match used often enough without asking, has confirm ask about a rarer one, and falls through to
 * learn when nothing usable remains. Questions go through answers, and changes, when set, is told
 * of each insert, count and delete. The SQL runs in the caller's transaction and isn't committed
 * here.
 */
#include "ledger/maindata/pvvpayermatch.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::ledger {

using zq::db::Query;
using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;
using zq::util::EZQError;

namespace {
// PVV_PART_VAST.PVV_PARTNER holds this many characters.
constexpr int kPvvPartnerLength = 100;
} // namespace

// Fills the placeholders in one pass and never searches inserted text again, so a payer name
// containing "%s" stays as it is: "%s: %s" with "%s" and "7" gives "%s: 7". Surplus values are
// dropped and surplus placeholders stay.
QString FillPercentS(const QString& text, const QStringList& values) {
    QString out;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        out += text.mid(from, at - from) + value;
        from = at + 2;
    }
    return out + text.mid(from);
}

// Returns the sub-account number, or 0 when the user picks none. A threshold below 1 is replaced
// by 3.
int TPvvPayerMatch::Match(zq::db::Transaction& tr, const QString& maksja, const QString& kontoNr,
                          int threshold) const {
    if (threshold < 1)
        threshold = 3;
    tr.ensureStarted();
    int allkontoNr = 0, kasutatud = 0;
    QString allkontoNimi;
    const int id =
        answers ? answers->FindPvvPartner(maksja, tr, allkontoNr, allkontoNimi, kasutatud, kPvvAkgId) : 0;
    // The match is deleted and, with allkontoNr at 0, the block below is skipped, so the user
    // picks a new sub-account.
    if (id > 0 && allkontoNr == 0)
        Forget(tr, id); // its sub-account is gone
    if (id > 0 && allkontoNr > 0) {
        // With threshold 3, counts 1 to 3 still ask and 4 doesn't. A learnt match starts at 1 and
        // each Yes adds one, so three confirmations make it automatic. This silent path leaves the
        // count alone.
        if (kasutatud > threshold)
            return allkontoNr;
        if (confirm(tr, maksja, id, allkontoNr, allkontoNimi, kasutatud))
            return allkontoNr;
    }
    return learn(tr, maksja, kontoNr);
}

// Yes takes the match and counts it; No asks whether the match goes (Yes
// deletes it, No keeps it, Cancel asks the first question again). False
// when the name counts as not remembered.
bool TPvvPayerMatch::confirm(zq::db::Transaction& tr, const QString& maksja, int id, int allkontoNr,
                             const QString& allkontoNimi, int kasutatud) const {
    const auto ask = [&](const DialogQuestion& question) {
        const std::optional<DialogAnswer> answer = answers ? answers->AskPvv(question) : std::nullopt;
        // With nobody to ask, the work stops with an error naming the payer and the sub-account,
        // and the match isn't touched.
        if (!answer)
            throw EZQError(noAskText.arg(maksja, QString::number(allkontoNr)));
        return *answer;
    };
    DialogQuestion first;
    first.caption = _("Kinnita");
    first.buttons = DialogButtons::YesNo;
    first.text = FillPercentS(_("Nimele '%s' vastab allkonto %s"), {maksja, QString::number(allkontoNr)}) +
                 QStringLiteral(": '") + allkontoNimi + QStringLiteral("'?");
    DialogQuestion forget;
    forget.caption = _("Kinnita");
    forget.buttons = DialogButtons::YesNoCancel;
    forget.text = FillPercentS(_("Kas kustutame vastavuse '%s' ?"), {maksja});
    for (;;) {
        if (ask(first) == DialogAnswer::Yes) {
            // The listener gets the count as it was before this use; the update then stores one
            // more.
            if (changes)
                changes->Confirmed(id, kasutatud);
            Query q(tr, QStringLiteral(
                            "UPDATE PVV_PART_VAST SET KASUTATUD = :KASUTATUD WHERE PVV_PART_V_ID = :ID"));
            q.setParam(QStringLiteral("KASUTATUD"), kasutatud + 1);
            q.setParam(QStringLiteral("ID"), id);
            q.execute();
            return true;
        }
        const DialogAnswer answer = ask(forget);
        if (answer == DialogAnswer::Yes)
            Forget(tr, id);
        // Both answers send Match on to learn; only Cancel goes round the loop to the first
        // question.
        if (answer == DialogAnswer::Yes || answer == DialogAnswer::No)
            return false;
    }
}

void TPvvPayerMatch::Forget(zq::db::Transaction& tr, int id) const {
    // Told before the delete, while the row can still be read.
    if (changes)
        changes->BeforeForget(id);
    Query q(tr, QStringLiteral("DELETE FROM PVV_PART_VAST WHERE PVV_PART_V_ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.execute();
}

// Nothing known that holds: the user picks, and the choice is learnt.
int TPvvPayerMatch::learn(zq::db::Transaction& tr, const QString& maksja, const QString& kontoNr) const {
    int chosen = 0;
    // No value means nobody could be asked, which is an error. A value with a blank name or a
    // number of 0 or less means nothing was chosen, so 0 is returned and nothing is stored.
    const std::optional<QString> nimi =
        answers ? answers->PickPvvAllkonto(maksja, tr, kontoNr.trimmed(), chosen) : std::nullopt;
    if (!nimi)
        throw EZQError(noPickText.arg(maksja));
    if (chosen <= 0 || nimi->trimmed().isEmpty())
        return 0;
    // The picker was handed this transaction, so it is made sure again that it is running before
    // the insert.
    tr.ensureStarted();
    // Drawn ahead of the insert so that the same id can be reported to changes afterwards.
    const int newId = int(zq::db::generatorValue(tr, QStringLiteral("GEN_PVV_PART_VAST_ID")));
    Query q(tr,
            QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, ALLKONTO_NR, AKG_ID, "
                           "PART_ID, KASUTATUD) VALUES (:ID, :PVV_PARTNER, :ALLKONTO_NR, :AKG_ID, NULL, 1)"));
    q.setParam(QStringLiteral("ID"), newId);
    // Cut to the column's 100 characters so that a longer name still fits.
    q.setParam(QStringLiteral("PVV_PARTNER"), maksja.left(kPvvPartnerLength));
    q.setParam(QStringLiteral("ALLKONTO_NR"), chosen);
    q.setParam(QStringLiteral("AKG_ID"), kPvvAkgId);
    q.execute();
    if (changes)
        changes->Learnt(newId);
    return chosen;
}

} // namespace zq::ledger
