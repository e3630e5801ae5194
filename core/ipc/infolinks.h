#pragma once

#include <QString>

namespace zq::ipc {

class TMessageSenderMrlTs;

// The requests the windows send to the staff's information program
// ("zqinfo") over the link channel: a new question, explanation request,
// explanation, task or instruction about the window's object, and opening
// an information piece. Titles and responders pass through linkSafeValue,
// so a window caption cannot split the link; the parameter text is the
// caller's (built with ParamsToLinkText from safe lines).
//
// Each answers SendLink's result: the information program is started from
// the program's folder when none runs; -1 when it cannot be (the user is
// told), else 0, also when no information program took the request.

inline constexpr const char* kInfoProgram = "zqinfo";

// BuildLink ("zqinfo", action, object, params, no scheme) sent to "zqinfo"
// without a company, first answer only.
int SendToInfoProgram(TMessageSenderMrlTs& channel, const QString& action, const QString& object,
                      const QString& params);
// AVA/INFOKILD by "FOORUM_ID=" when the forum id is above 0, else by
// "INFO_ID=" when the info id is, else without parameters.
int OpenInfoKild(TMessageSenderMrlTs& channel, int infoId, int foorumId);
int NewKysimus(TMessageSenderMrlTs& channel, const QString& object, const QString& params,
               const QString& responderId, bool primary, const QString& title);
int NewSelgita(TMessageSenderMrlTs& channel, const QString& object, const QString& params,
               const QString& responderId, bool primary, const QString& title);
int NewYlesanne(TMessageSenderMrlTs& channel, const QString& object, const QString& params,
                const QString& responderId, bool primary, const QString& title);
int NewSelgitus(TMessageSenderMrlTs& channel, const QString& object, const QString& params, bool primary,
                const QString& title);
int NewInstruktsioon(TMessageSenderMrlTs& channel, const QString& object, const QString& params, bool primary,
                     const QString& title);

// The parameters of a new-piece request: the parameters, then the title,
// the primary mark and the responder as control parameters.
QString infoRequestParams(const QString& params, const QString& responderId, bool primary,
                          const QString& title);

} // namespace zq::ipc
