/*
 * Writes JSON text piece by piece, and reads JSON into a tree of linked nodes that is queried by
 * dotted path. On the writing side, string values pass through JsonQuoteString before the pair
 * helpers put them on a line. On the reading side, ParseText lets QJsonDocument check the input,
 * then Build and buildChildren copy the result into nodes held in m_nodes. A getter goes through
 * Require or Optional to Resolve and FindPath, and hands the node it gets to a conversion
 * function. Node pointers stay valid only until the next parse, because ParseText clears m_nodes
 * first.
 */
#include "core/util/json.h"

#include "core/util/error.h"
#include "core/util/utc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace zq::util {

namespace {

const QString kWrongType = QStringLiteral("Wrong JSON type in GetInt");

QString hexEscape(char16_t unit) {
    return QStringLiteral("\\u") +
           QStringLiteral("%1").arg(unsigned(unit), 4, 16, QLatin1Char('0')).toUpper();
}

QString intConversionError(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// Narrows to int only after the range test, so no high bits are dropped silently: 2147483647
// passes and 2147483648 raises. The caller supplies the text shown in the message.
int checkedInt(qint64 value, const QString& shownAs) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EZQError(intConversionError(shownAs));
    return int(value);
}

// Splits a dotted path; a double-quoted part keeps its dots and takes the
// JSON backslash escapes. Returns false on an unterminated quote.
bool splitJsonPath(const QString& path, QStringList& parts) {
    QString part;
    bool inQuotes = false;
    // A quote may open and close anywhere within a part, and the quote marks themselves are
    // dropped: a."b.c".d gives the three parts a, b.c and d.
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < path.size()) {
                // Steps over the backslash, so an escaped quote lands in the default branch below
                // and does not end the quoted stretch.
                const QChar e = path.at(++i);
                switch (e.unicode()) {
                case u'b':
                    part += u'\b';
                    break;
                case u'f':
                    part += u'\f';
                    break;
                case u'n':
                    part += u'\n';
                    break;
                case u'r':
                    part += u'\r';
                    break;
                case u't':
                    part += u'\t';
                    break;
                case u'u': {
                    bool ok = false;
                    const ushort code = path.mid(i + 1, 4).toUShort(&ok, 16);
                    // Here i stands on the "u" and the digits take i + 1 to i + 4, so i + 4 must
                    // still be inside the path. Otherwise the "u" is kept as a plain character and
                    // whatever follows it is read normally.
                    if (ok && i + 4 < path.size()) {
                        part += QChar(code);
                        i += 4;
                    } else {
                        part += e;
                    }
                    break;
                }
                default:
                    part += e;
                    break;
                }
            } else {
                part += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u'.') {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no dot after it, so it is added here. This also means that "a." yields a
    // second, empty part, which matches only a member with an empty name.
    parts << part;
    return !inQuotes;
}

// Keeps the outcomes of a lookup apart, because Require and Optional treat Absent and Null
// differently while both reject WrongType.
enum class Lookup { Found, Absent, Null, WrongType };

Lookup Resolve(const TEJsonNode* node, const QString& path, const TEJsonNode*& found) {
    // An empty path finds the node itself, so asking a getter for "" on an object or array ends as
    // WrongType.
    found = TEJsonWrapper::FindPath(node, path);
    if (!found)
        return Lookup::Absent;
    if (found->Kind == TEJsonKind::Null)
        return Lookup::Null;
    if (found->Kind == TEJsonKind::Object || found->Kind == TEJsonKind::Array)
        return Lookup::WrongType;
    return Lookup::Found;
}

// The strict getters: every failure raises with the path in front.
const TEJsonNode& Require(const TEJsonNode* node, const QString& path) {
    const TEJsonNode* found = nullptr;
    switch (Resolve(node, path, found)) {
    case Lookup::Absent:
        throw EZQError(path + QStringLiteral(" not found!"));
    case Lookup::Null:
        throw EZQError(path + QStringLiteral(" is NULL!"));
    case Lookup::WrongType:
        throw EZQError(path + QStringLiteral(" is of wrong type!"));
    case Lookup::Found:
        break;
    }
    // Only Found leaves the switch without raising, so the pointer is not null here. The reference
    // points into the wrapper's tree and must not outlive it.
    return *found;
}

// The defaulted getters: nullptr means "use the default".
const TEJsonNode* Optional(const TEJsonNode* node, const QString& path) {
    const TEJsonNode* found = nullptr;
    switch (Resolve(node, path, found)) {
    case Lookup::Absent:
    case Lookup::Null:
        return nullptr;
    case Lookup::WrongType:
        throw EZQError(path + QStringLiteral(" is of wrong type!"));
    case Lookup::Found:
        break;
    }
    return found;
}

} // namespace

QString JsonQuoteString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'/':
            out += QStringLiteral("\\/");
            break;
        case u'\b':
            out += QStringLiteral("\\b");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\f':
            out += QStringLiteral("\\f");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            if (u < 32 || u > 127)
                out += hexEscape(u);
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// The value goes in unchanged and must already be valid JSON text. Results that carry their own
// quotes, such as those of the date helpers, belong here and not in JsonStringPair, which would
// quote them a second time.
QString JsonPairText(const QString& indent, const QString& name, const QString& value, bool more) {
    QString line = indent + u'"' + name + QStringLiteral("\": ") + value;
    if (more)
        line += u',';
    return line;
}

QString JsonIntPair(const QString& indent, const QString& name, qint64 value, bool more) {
    return JsonPairText(indent, name, QString::number(value), more);
}

QString JsonBoolPair(const QString& indent, const QString& name, bool value, bool more) {
    return JsonPairText(indent, name, value ? QStringLiteral("true") : QStringLiteral("false"), more);
}

QString JsonStringPair(const QString& indent, const QString& name, const QString& value, bool more) {
    return JsonPairText(indent, name, JsonQuoteString(value), more);
}

QString DateToJsonXSDate(const QDate& date) {
    return JsonQuoteString(date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

QString TimeToJsonXSTime(const QTime& time) {
    if (!time.isValid())
        return JsonQuoteString(QString());
    // Milliseconds are written only when they are not zero: 08:05:00 stays as it is, while a
    // quarter second more gives 08:05:00.250.
    const QString format = time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss");
    return JsonQuoteString(time.toString(format));
}

QString DateTimeToJsonXSDateTime(const QDateTime& local) {
    if (!local.isValid())
        return JsonQuoteString(QString());
    const QDateTime utc = LocalToUtc(local);
    const QString format =
        utc.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    // The "Z" is added after formatting and is true only because the value was converted just
    // above; formatting the local time here would shift the moment it names.
    return JsonQuoteString(utc.toString(format) + u'Z');
}

// ---------------------------------------------------------------- wrapper

TEJsonNode* TEJsonWrapper::NewNode() {
    // Appending to a deque leaves references to its existing elements valid. Build and
    // buildChildren depend on this, as they hold a parent node while the recursion adds more
    // nodes.
    return &m_nodes.emplace_back();
}

void TEJsonWrapper::buildChildren(TEJsonNode& node, const QJsonValue& value) {
    // Remembers the sibling added last, so that each append takes constant time. For [1,2] the
    // first node becomes FirstChild and the second becomes the first one's NextSibling; an empty
    // container leaves FirstChild null.
    TEJsonNode* last = nullptr;
    auto append = [&](const QString& name, const QJsonValue& child) {
        TEJsonNode* n = NewNode();
        n->Name = name;
        Build(*n, child);
        (last ? last->NextSibling : node.FirstChild) = n;
        last = n;
    };
    if (value.isObject()) {
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            append(it.key(), it.value());
    } else {
        for (const QJsonValue& child : value.toArray())
            append(QString(), child);
    }
}

// Fills in a node that its caller has already created, and recurses through buildChildren for
// containers. Only the value field that matches Kind is set; the others keep their defaults, so
// readers must check Kind first.
void TEJsonWrapper::Build(TEJsonNode& node, const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Object:
    case QJsonValue::Array:
        node.Kind = value.isObject() ? TEJsonKind::Object : TEJsonKind::Array;
        buildChildren(node, value);
        break;
    case QJsonValue::String:
        node.Kind = TEJsonKind::String;
        node.Str = value.toString();
        break;
    case QJsonValue::Bool:
        node.Kind = TEJsonKind::Boolean;
        node.Bool = value.toBool();
        break;
    case QJsonValue::Double: {
        // Qt keeps a number that fits a 64-bit integer as an integer.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong) {
            node.Kind = TEJsonKind::Integer;
            node.Int = v.toLongLong();
        } else {
            node.Kind = TEJsonKind::Real;
            node.Real = value.toDouble();
        }
        break;
    }
    default:
        node.Kind = TEJsonKind::Null;
        break;
    }
}

void TEJsonWrapper::ParseText(const QString& text) {
    // The old tree goes before anything can fail. After a syntax error m_top is therefore null,
    // the getters report every path as not found, and Text() returns the rejected input.
    m_nodes.clear();
    m_top = nullptr;
    m_text = text;
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser's offset counts UTF-8 bytes, not QString units, so the split is made on the
        // byte array. The line number is one more than the line feeds before that point.
        const QString before = QString::fromUtf8(utf8.left(error.offset));
        const QString rest = QString::fromUtf8(utf8.mid(error.offset));
        const qsizetype line = before.count(u'\n') + 1;
        throw EZQError(QStringLiteral("Error at line :") + QString::number(line) + u'\n' +
                       error.errorString() + u'\n' + rest);
    }
    m_top = NewNode();
    Build(*m_top, doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
}

void TEJsonWrapper::ParseStrings(const QStringList& lines) {
    ParseText(lines.join(u'\n').trimmed());
}

const TEJsonNode* TEJsonWrapper::FindPath(const TEJsonNode* node, const QString& path) {
    if (!node)
        return nullptr;
    if (path.isEmpty())
        return node;
    QStringList parts;
    if (!splitJsonPath(path, parts))
        return nullptr;
    // Descends one object level per part and takes the first child whose name matches. Arrays are
    // not entered, so their elements have to be walked through FirstChild and NextSibling.
    for (const QString& part : parts) {
        if (node->Kind != TEJsonKind::Object)
            return nullptr;
        const TEJsonNode* child = node->FirstChild;
        while (child && child->Name.compare(part, Qt::CaseInsensitive) != 0)
            child = child->NextSibling;
        if (!child)
            return nullptr;
        node = child;
    }
    return node;
}

int TEJsonWrapper::GetInt(const TEJsonNode* node, const QString& path) {
    // Require puts the path in its errors, but an error raised by the conversion names only the
    // value or the wrong type.
    return JsonNodeAsInt(Require(node, path));
}

bool TEJsonWrapper::GetBool(const TEJsonNode* node, const QString& path) {
    return JsonNodeAsBool(Require(node, path));
}

QString TEJsonWrapper::GetStr(const TEJsonNode* node, const QString& path) {
    // Any scalar is accepted, not just a string: an integer member 5 gives "5" and a boolean gives
    // "true" or "false".
    return JsonNodeToText(Require(node, path));
}

int TEJsonWrapper::GetIntDef(const TEJsonNode* node, const QString& path, int def) {
    const TEJsonNode* found = Optional(node, path);
    // The default does not cover a value that is present but unsuitable: an empty string gives 0,
    // and "abc" raises.
    return found ? JsonNodeAsInt(*found) : def;
}

bool TEJsonWrapper::GetBoolDef(const TEJsonNode* node, const QString& path, bool def) {
    const TEJsonNode* found = Optional(node, path);
    return found ? JsonNodeAsBool(*found) : def;
}

QString TEJsonWrapper::GetStrDef(const TEJsonNode* node, const QString& path, const QString& def) {
    const TEJsonNode* found = Optional(node, path);
    return found ? JsonNodeToText(*found) : def;
}

int JsonNodeAsInt(const TEJsonNode& node) {
    switch (node.Kind) {
    case TEJsonKind::String: {
        const QString text = node.Str.trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        // toInt accepts the whole text or nothing and checks the 32-bit range itself, so "4.5" and
        // "2147483648" both fail.
        const int value = text.toInt(&ok, 10);
        if (!ok)
            throw EZQError(intConversionError(text));
        return value;
    }
    case TEJsonKind::Integer:
        return checkedInt(node.Int, QString::number(node.Int));
    case TEJsonKind::Boolean:
        return node.Bool ? 1 : 0;
    case TEJsonKind::Real: {
        // Truncating before the range test lets 2147483647.9 pass as 2147483647, and turns -2.7
        // into -2. The test must come before the cast, because casting a double outside the int
        // range is undefined; isfinite is needed since NaN passes both comparisons.
        const double t = std::trunc(node.Real);
        if (!std::isfinite(t) || t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
            throw EZQError(intConversionError(JsonNodeToText(node)));
        return int(t);
    }
    default:
        throw EZQError(kWrongType);
    }
}

// Strings are not interpreted, so a member holding the text "true" raises here although
// JsonNodeAsInt would at least try to read a string.
bool JsonNodeAsBool(const TEJsonNode& node) {
    switch (node.Kind) {
    case TEJsonKind::Integer:
        return node.Int != 0;
    case TEJsonKind::Boolean:
        return node.Bool;
    case TEJsonKind::Real:
        return std::fabs(node.Real) > 1e-7;
    default:
        throw EZQError(kWrongType);
    }
}

QString JsonNodeToText(const TEJsonNode& node) {
    switch (node.Kind) {
    case TEJsonKind::Null:
        return QStringLiteral("null");
    case TEJsonKind::Object:
        return QStringLiteral("{object}");
    case TEJsonKind::Array:
        return QStringLiteral("[array]");
    case TEJsonKind::String:
        return node.Str;
    case TEJsonKind::Integer:
        return QString::number(node.Int);
    case TEJsonKind::Real: {
        // Plain digits in the usual range, exponent form only for very large or small values.
        const double a = std::fabs(node.Real);
        // Zero is tested separately because it lies below the lower bound. By these limits 0.0001
        // is written in plain digits, while 0.00005 and 1e15 take the 'g' format.
        const char format = (a == 0.0 || (a >= 1e-4 && a < 1e15)) ? 'f' : 'g';
        return QString::number(node.Real, format, QLocale::FloatingPointShortest);
    }
    case TEJsonKind::Boolean:
        return node.Bool ? QStringLiteral("true") : QStringLiteral("false");
    }
    // Reached only if Kind holds a value outside the enumeration, as every enumerator returns
    // above.
    return QString();
}

} // namespace zq::util
