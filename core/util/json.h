#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <deque>

class QJsonValue;

namespace zq::util {

// JSON writing helpers. They build JSON text line by line for the service
// clients that send hand-formed documents; none of them escapes a member name.

// The text as a JSON string literal: quote, backslash and "/" are escaped with a
// backslash; backspace, tab, line feed, form feed and carriage return get their
// short escapes; every other UTF-16 unit below 32 or above 127 becomes \uXXXX
// with upper-case hex digits. The result carries its enclosing quotes.
QString JsonQuoteString(const QString& text);

// indent + "name": value, with "," appended when `more` is set.
QString JsonPairText(const QString& indent, const QString& name, const QString& value, bool more);
QString JsonIntPair(const QString& indent, const QString& name, qint64 value, bool more);
QString JsonBoolPair(const QString& indent, const QString& name, bool value, bool more);
QString JsonStringPair(const QString& indent, const QString& name, const QString& value, bool more);

// XML Schema forms as JSON strings. A null date or time gives "".
QString DateToJsonXSDate(const QDate& date);
QString TimeToJsonXSTime(const QTime& time);
// The local date-time is converted to UTC first and written with a "Z".
QString DateTimeToJsonXSDateTime(const QDateTime& local);

enum class TEJsonKind { Null, Object, Array, String, Integer, Real, Boolean };

// One node of a parsed tree. Members of an object carry their name; elements
// of an array have an empty name. The nodes belong to their TEJsonWrapper.
struct TEJsonNode {
    TEJsonKind Kind = TEJsonKind::Null;
    QString Name;
    QString Str;
    qint64 Int = 0;
    double Real = 0.0;
    bool Bool = false;
    TEJsonNode* FirstChild = nullptr;
    TEJsonNode* NextSibling = nullptr;
};

// A parsed JSON document: it owns the text it parsed and the node tree.
// Parsing uses QJsonDocument, so the top level must be an object or an array,
// the members of an object come in the order of their names, and a number
// written with a fraction that is a whole number (2.0) is an integer node.
class TEJsonWrapper {
public:
    TEJsonWrapper() = default;
    TEJsonWrapper(const TEJsonWrapper&) = delete;
    TEJsonWrapper& operator=(const TEJsonWrapper&) = delete;

    // Both replace any earlier tree and raise EZQError on a syntax error:
    // "Error at line :" + line number, a line break, the parser's description,
    // a line break and the text from the failing position.
    void ParseText(const QString& text);
    void ParseStrings(const QStringList& lines);

    const TEJsonNode* Top() const { return m_top; }
    const QString& Text() const { return m_text; }

    // Member lookup along a dotted path; a part may be double-quoted (with
    // backslash escapes) to hold dots. Names compare without regard to case.
    // nullptr when a part is absent or a node on the way has no members.
    static const TEJsonNode* FindPath(const TEJsonNode* node, const QString& path);

    // path + " not found!", " is NULL!" or " is of wrong type!" on failure.
    static int GetInt(const TEJsonNode* node, const QString& path);
    static bool GetBool(const TEJsonNode* node, const QString& path);
    static QString GetStr(const TEJsonNode* node, const QString& path);
    // The default for an absent or null member; objects and arrays still raise.
    static int GetIntDef(const TEJsonNode* node, const QString& path, int def);
    static bool GetBoolDef(const TEJsonNode* node, const QString& path, bool def);
    static QString GetStrDef(const TEJsonNode* node, const QString& path, const QString& def);

    // The same from the top node.
    int GetInt(const QString& path) const { return GetInt(m_top, path); }
    bool GetBool(const QString& path) const { return GetBool(m_top, path); }
    QString GetStr(const QString& path) const { return GetStr(m_top, path); }
    int GetIntDef(const QString& path, int def) const { return GetIntDef(m_top, path, def); }
    bool GetBoolDef(const QString& path, bool def) const { return GetBoolDef(m_top, path, def); }
    QString GetStrDef(const QString& path, const QString& def) const { return GetStrDef(m_top, path, def); }

private:
    TEJsonNode* NewNode();
    void Build(TEJsonNode& node, const QJsonValue& value);
    void buildChildren(TEJsonNode& node, const QJsonValue& value);

    QString m_text;
    std::deque<TEJsonNode> m_nodes; // stable addresses for the child/sibling links
    TEJsonNode* m_top = nullptr;
};

// A string is trimmed ("" gives 0) and read as a decimal integer; integers and
// booleans give their value; a real is truncated toward zero; a value outside
// 32 bits raises the conversion error; objects, arrays and null raise
// "Wrong JSON type in GetInt".
int JsonNodeAsInt(const TEJsonNode& node);
// Integers and booleans: not zero; reals: further than 1e-7 from zero;
// anything else raises "Wrong JSON type in GetInt" (the message is shared).
bool JsonNodeAsBool(const TEJsonNode& node);
// "null", "{object}", "[array]", the string, the integer, the real in its
// shortest round-trip form with a point, "true" or "false".
QString JsonNodeToText(const TEJsonNode& node);

} // namespace zq::util
