/*
 * Turns requests about a window's object into link texts and gives them to the channel's SendLink.
 * The question, explanation, task and instruction requests differ in their action word and in
 * whether they take a responder. They share infoRequestParams, which appends the control
 * parameters, and SendToInfoProgram, which builds the link and may start the program. BuildOwnLink
 * stands apart: it only composes a link and sends nothing.
 */
#include "core/ipc/infolinks.h"

#include "core/ipc/linkchannel.h"

namespace zq::ipc {

namespace {

// Starts with '&' whatever precedes it. After "ID=5&" this leaves an empty piece between two
// ampersands, which SplitLinkParams and IsLinkAcceptable skip. A title "A&B" goes out as "A B".
QString titleParam(const QString& title) {
    return QStringLiteral("&") + QString::fromLatin1(kLinkTitleParam) + u'=' + linkSafeValue(title);
}

} // namespace

QString TMessageSenderMrlTs::BuildOwnLink(const QString& object, const QString& params,
                                          const QString& title) const {
    QString text = params;
    if (!title.isEmpty())
        text += titleParam(title);
    // The company code takes the second part here, the place where requests to the information
    // program carry their action.
    return BuildLink(ProgramName, CompanyCode, object, text, true);
}

QString infoRequestParams(const QString& params, const QString& responderId, bool primary,
                          const QString& title) {
    QString text = params;
    if (!title.isEmpty())
        text += titleParam(title);
    // The mark is a bare name without '='; checkControl takes it with no value, an empty one or an
    // integer.
    if (primary)
        text += QStringLiteral("&!ON_PRIMAARNE");
    if (!responderId.isEmpty())
        text += QStringLiteral("&!VASTAJA_ID=") + linkSafeValue(responderId);
    return text;
}

int SendToInfoProgram(TMessageSenderMrlTs& channel, const QString& action, const QString& object,
                      const QString& params) {
    const QString program = QString::fromLatin1(kInfoProgram);
    const QString link = BuildLink(program, action, object, params, false);
    // With an empty company sendToInstance makes a single attempt, at the name without a company.
    return channel.SendLink(program, QString(), link, true, false);
}

// With infoId 12 and foorumId 0 the link is "ZQINFO/AVA/INFOKILD?INFO_ID=12"; with both above 0
// the info id is dropped.
int OpenInfoKild(TMessageSenderMrlTs& channel, int infoId, int foorumId) {
    QString params;
    if (foorumId > 0)
        params = QStringLiteral("FOORUM_ID=") + QString::number(foorumId);
    else if (infoId > 0)
        params = QStringLiteral("INFO_ID=") + QString::number(infoId);
    return SendToInfoProgram(channel, QStringLiteral("AVA"), QStringLiteral("INFOKILD"), params);
}

int NewKysimus(TMessageSenderMrlTs& channel, const QString& object, const QString& params,
               const QString& responderId, bool primary, const QString& title) {
    return SendToInfoProgram(channel, QStringLiteral("KYSIMUS"), object,
                             infoRequestParams(params, responderId, primary, title));
}

int NewSelgita(TMessageSenderMrlTs& channel, const QString& object, const QString& params,
               const QString& responderId, bool primary, const QString& title) {
    return SendToInfoProgram(channel, QStringLiteral("SELGITA"), object,
                             infoRequestParams(params, responderId, primary, title));
}

int NewYlesanne(TMessageSenderMrlTs& channel, const QString& object, const QString& params,
                const QString& responderId, bool primary, const QString& title) {
    return SendToInfoProgram(channel, QStringLiteral("YLESANNE"), object,
                             infoRequestParams(params, responderId, primary, title));
}

// Takes no responder: the empty id passed on keeps "!VASTAJA_ID" out of the link.
int NewSelgitus(TMessageSenderMrlTs& channel, const QString& object, const QString& params, bool primary,
                const QString& title) {
    return SendToInfoProgram(channel, QStringLiteral("SELGITUS"), object,
                             infoRequestParams(params, QString(), primary, title));
}

int NewInstruktsioon(TMessageSenderMrlTs& channel, const QString& object, const QString& params, bool primary,
                     const QString& title) {
    return SendToInfoProgram(channel, QStringLiteral("INSTRUKTSIOON"), object,
                             infoRequestParams(params, QString(), primary, title));
}

} // namespace zq::ipc
