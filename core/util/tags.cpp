/*
 * Replaces tags in a text by values from a callback, and cuts call texts into a name and
 * arguments. Both ExpandTagTemplate overloads use one loop: the one with an owner wraps its
 * function into a callback and passes it on. FindCallEnd and SplitFunctionCall scan with the same
 * nesting depth and quote state, so a change to the quoting or nesting rule in one belongs in the
 * other too.
 */
#include "core/util/tags.h"

#include "core/util/error.h"

namespace zq::util {

QString ExpandTagTemplate(const QString& text, const QString& startTag, const QString& endTag,
                          const TagCallback& evaluate) {
    // An empty start tag would match at every position.
    if (startTag.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(startTag, from);
        if (start < 0) {
            out += QStringView(text).mid(from);
            return out;
        }
        out += QStringView(text).mid(from, start - from);
        const qsizetype nameStart = start + startTag.size();
        // The search starts behind the start tag, so both tags may be the same: "%a%" with "%"
        // twice gives the name "a". An empty end tag counts as missing.
        const qsizetype stop = endTag.isEmpty() ? -1 : text.indexOf(endTag, nameStart);
        if (stop < 0)
            throw EZQError(QStringLiteral("Tag end expected"));
        const QString name = text.mid(nameStart, stop - nameStart);
        if (!evaluate)
            throw EZQError(QStringLiteral("Tag evaluation function not found"));
        // Reset for each tag, so that an earlier success does not hide a later unknown name.
        bool evaluated = false;
        const QString value = evaluate(name, evaluated);
        if (!evaluated)
            throw EZQError(QStringLiteral("Invalid tag: ") + name);
        out += value;
        // The scan goes on in the source text behind the end tag. A start tag inside an inserted
        // value is therefore not expanded, and the loop comes to an end.
        from = stop + endTag.size();
    }
}

QString ExpandTagTemplate(const QString& text, const TagEvalFunction& evaluate, void* owner,
                          const QString& startTag, const QString& endTag) {
    TagCallback cb;
    // An empty function leaves cb empty, so that the error is raised only when a tag is met.
    // Capturing by reference works because cb does not outlive this call.
    if (evaluate)
        cb = [&](const QString& name, bool& evaluated) { return evaluate(name, evaluated, owner); };
    return ExpandTagTemplate(text, startTag, endTag, cb);
}

int FindCallEnd(const QString& text, int open, int end) {
    int depth = 0;
    bool quoted = false;
    for (int i = open + 1; i < end; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') && depth == 0) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // Depth 0 means directly inside the call's own parentheses, so this ")" is the match.
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

bool SplitFunctionCall(const QString& text, QString& name, QStringList& args, const QString& delimiters) {
    args.clear();
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0) {
        name = text.trimmed();
        return true;
    }
    name = text.left(open).trimmed();
    // With ";" as delimiter, "F(a;(b;c);'d;e')" gives "a", "(b;c)" and "'d;e'": the second and
    // fourth ";" are protected by depth and quotes.
    int depth = 0;
    bool quoted = false;
    bool sawDelimiter = false;
    QString current;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') && depth == 0) {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                if (depth == 0) {
                    const QString last = current.trimmed();
                    if (sawDelimiter || !last.isEmpty())
                        args.append(last);
                    return true;
                }
                --depth;
            } else if (depth == 0 && delimiters.contains(c)) {
                args.append(current.trimmed());
                current.clear();
                sawDelimiter = true;
                // Skips the append below, which would put the delimiter into the next argument.
                continue;
            }
        }
        current += c;
    }
    // The text gathered since the last delimiter is not added to args.
    return false;
}

} // namespace zq::util
