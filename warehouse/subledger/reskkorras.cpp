/*
 * Checks both typed dates before it stores either one, so that a refusal of the second cannot
 * leave the first already changed. Each text has to read as a date and, when it falls before the
 * date kept for its kind (1 purchase, 2 sales), needs a Yes from the user. The accepted dates are
 * then stored as midnight of their day.
 */
#include "warehouse/subledger/reskkorras.h"

#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::subledger {

namespace {

// The text checked and, when it is earlier than the current date, confirmed.
bool accepted(zq::ledger::TdmZQMainData& dm, zq::util::UserDialogs& dialogs, const QString& text, int resOpt,
              const QString& caption, const QString& question) {
    if (text.isEmpty())
        return true;
    if (!zq::util::CheckDateText(text, caption))
        return false;
    const QDateTime current = dm.GetReskKorrasKuni(resOpt);
    // Only the days are compared: with 15 March 10:00 stored, a typed 15 March passes unasked and
    // 14 March brings the question. With nothing stored yet there is nothing to be earlier than.
    if (current.isNull() || current.date() <= zq::util::ParseDateText(text))
        return true;
    zq::util::DialogQuestion q;
    q.text = question;
    q.caption = QStringLiteral("Kinnita");
    return dialogs.Ask(q) == zq::util::DialogAnswer::Yes;
}

} // namespace

bool SalvestaReskKorras(zq::ledger::TdmZQMainData& dm, zq::util::UserDialogs& dialogs,
                        const QString& ostuText, const QString& myygiText) {
    const QString ostu = ostuText.trimmed();
    const QString myygi = myygiText.trimmed();
    if (!accepted(
            dm, dialogs, ostu, 1, QStringLiteral("Ostureskontra uus kuupäev"),
            QStringLiteral("Sisestatud ostureskontra uus kuupäev on varasem seni teadaolnust.\nKas oled "
                           "kindel?")))
        return false;
    if (!accepted(
            dm, dialogs, myygi, 2, QStringLiteral("Müügireskontra uus kuupäev"),
            QStringLiteral("Sisestatud müügireskontra uus kuupäev on varasem seni teadaolnust.\nKas oled "
                           "kindel?")))
        return false;
    if (!myygi.isEmpty())
        dm.SetReskKorrasKuni(2, QDateTime(zq::util::ParseDateText(myygi), QTime(0, 0)));
    if (!ostu.isEmpty())
        dm.SetReskKorrasKuni(1, QDateTime(zq::util::ParseDateText(ostu), QTime(0, 0)));
    return true;
}

} // namespace zq::subledger
