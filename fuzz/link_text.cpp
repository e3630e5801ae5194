// Link texts (core/ipc/linkchannel): links other programs send over
// the link channel, and the parameter lists inside them.
//
// Input: the link as UTF-8.
// Checks: a parsed link builds back to the same parts; splitting the
// parameters loses no line; an accepted link carries no control character
// and no value longer than the limit.

#include "core/ipc/linkchannel.h"
#include "fuzz/fuzz_support.h"

using namespace zq::ipc;

namespace {

const QList<TLinkCommandSpec>& commands() {
    static const QList<TLinkCommandSpec> specs{
        {QStringLiteral("KANNE"),
         {{QStringLiteral("KANDE_NR"), TLinkParamType::Integer},
          {QStringLiteral("SELGITUS"), TLinkParamType::Text},
          {QStringLiteral("KINNITA"), TLinkParamType::Flag}},
         false},
        {QStringLiteral("PAEVARAAMAT"), {}, true},
        {QStringLiteral("LEPING"), {{QStringLiteral("LEPING_ID"), TLinkParamType::Integer}}, false},
    };
    return specs;
}

void checkAccepted(const TParsedLink& parsed, const QString& link) {
    for (const QString& line : LinkTextToParams(parsed.params)) {
        for (QChar c : line)
            zqfuzz::check(c.category() != QChar::Other_Control,
                          "an accepted link carries a control character", link);
        const qsizetype eq = line.indexOf(u'=');
        zqfuzz::check(eq < 0 || line.size() - eq - 1 <= 1000, "an accepted link carries a too long value",
                      link);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString link = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const TParsedLink parsed = ParseLink(link);
    const TParsedLink rebuilt =
        ParseLink(BuildLink(parsed.program, parsed.part2, parsed.part3, parsed.params, parsed.hadScheme));
    zqfuzz::check(rebuilt.program == parsed.program && rebuilt.part2 == parsed.part2 &&
                      rebuilt.part3 == parsed.part3 && rebuilt.params == parsed.params &&
                      rebuilt.hadScheme == parsed.hadScheme,
                  "a parsed link does not build back to the same parts", link);

    QStringList params, controls;
    const QString title = SplitLinkParams(parsed.params, params, &controls);
    qsizetype nonEmpty = 0;
    for (const QString& line : LinkTextToParams(parsed.params))
        nonEmpty += line.isEmpty() ? 0 : 1;
    zqfuzz::check(params.size() + controls.size() == nonEmpty || parsed.params.isEmpty(),
                  "splitting the parameters lost a line", link);
    zqfuzz::check(title.isEmpty() || controls.join(u'&').contains(title),
                  "the title is not among the controls", link);
    zqfuzz::check(LinkTextToParams(ParamsToLinkText(params)).mid(0, params.size()) == params,
                  "parameter lines do not survive joining", link);

    const QString safe = linkSafeValue(link);
    zqfuzz::check(!safe.contains(u'&') && !safe.contains(u'\r') && !safe.contains(u'\n'),
                  "a link-safe value can still split a link", link);

    if (IsLinkAcceptable(link, commands()))
        checkAccepted(parsed, link);
    // A start looks for files that carry the identity it was asked for.
    const QString identity = programIdentity(parsed.program);
    if (identity == parsed.program.toUpper())
        for (const QString& file : executablesFor(identity))
            zqfuzz::check(programIdentity(file) == identity, "a program is started under another identity",
                          link);
    return 0;
}
