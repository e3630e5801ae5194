#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::util {

// The value of a tag's name; `evaluated` is left false for a name the
// function does not know. `owner` is the object the caller handed in.
using TagEvalFunction = std::function<QString(const QString& name, bool& evaluated, void* owner)>;
using TagCallback = std::function<QString(const QString& name, bool& evaluated)>;

// Copies the text and replaces every part from a start tag to the next end
// tag by the function's value for the name between them (the name as it
// stands, the value inserted unchanged). Raises EZQError "Tag end expected"
// for a start tag without an end tag, "Invalid tag: " + name for a name the
// function did not evaluate, and "Tag evaluation function not found" when a
// tag is met and no function is given. An empty start tag leaves the text as
// it is.
QString ExpandTagTemplate(const QString& text, const TagEvalFunction& evaluate, void* owner,
                          const QString& startTag, const QString& endTag);
// The same with the tags first and a callback that carries its own context.
QString ExpandTagTemplate(const QString& text, const QString& startTag, const QString& endTag,
                          const TagCallback& evaluate);

// Splits "NAME(arg1;arg2;...)". The name is the trimmed text before the first
// "("; without a "(" it is the whole trimmed text and there are no
// arguments. After the "(" the text is read up to the matching ")", counting
// nested parentheses; an apostrophe directly inside the call's parentheses
// switches a quoted state in which parentheses and delimiters are ordinary
// characters (the apostrophes stay in the argument). Each delimiter outside
// nested parentheses and quotes ends an argument, which is appended trimmed;
// "NAME()" has no arguments, "NAME(a;)" has "a" and "". Text after the
// matching ")" is ignored. Returns false when the matching ")" is missing
// (the name and the arguments read so far are set).
bool SplitFunctionCall(const QString& text, QString& name, QStringList& args, const QString& delimiters);

// The index of the ")" that closes the "(" at `open`, read by the rules of
// SplitFunctionCall, or -1 when it is missing before `end` (exclusive).
int FindCallEnd(const QString& text, int open, int end);

} // namespace zq::util
