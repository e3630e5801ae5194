/*
 * Parses JSON in two passes. QJsonDocument decides whether the text is valid, then a recursive
 * reader walks the same bytes and builds a tree that keeps member order and repeated names. The
 * reader has one position that moves forward: value() handles a value and calls itself for nested
 * ones, string() handles names and texts, and each leaves the position just past what it read. The
 * reader reports no errors, so it must not be given text that Qt refused.
 */
#include "registers/ordered_json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>

namespace zq::registers {

namespace {

// Walks a text that Qt has already accepted as JSON, so it only has to
// follow the structure: every malformed case was refused before.
class Reader {
public:
    explicit Reader(const QByteArray& text)
        : m_text(text) {}

    OrderedJson value() {
        skipBlanks();
        OrderedJson v;
        const char c = peek();
        if (c == '{') {
            v.kind = OrderedJson::Kind::Object;
            ++m_pos;
            // Blanks are skipped before each test, so "{}" and "{ }" both end the loop at once
            // with no members.
            while (skipBlanks(), peek() != '}' && !atEnd()) {
                QString name = string();
                skipBlanks();
                ++m_pos; // ':'
                // Appending keeps the text's order: {"b":1,"a":2} gives b, then a. A repeated name
                // is kept as a further member.
                v.members.append({std::move(name), value()});
                skipBlanks();
                if (peek() == ',')
                    ++m_pos;
            }
            ++m_pos;
        } else if (c == '[') {
            v.kind = OrderedJson::Kind::Array;
            ++m_pos;
            while (skipBlanks(), peek() != ']' && !atEnd()) {
                v.elements.append(value());
                skipBlanks();
                if (peek() == ',')
                    ++m_pos;
            }
            ++m_pos;
        } else if (c == '"') {
            v.kind = OrderedJson::Kind::String;
            v.scalar = string();
        } else if (c == 't' || c == 'f') {
            v.kind = OrderedJson::Kind::Boolean;
            v.scalar = c == 't' ? QStringLiteral("true") : QStringLiteral("false");
            m_pos += c == 't' ? 4 : 5;
        } else if (c == 'n') {
            // The kind is Null from the start, so just the four letters are passed over.
            m_pos += 4;
        } else {
            v.kind = OrderedJson::Kind::Number;
            const qsizetype start = m_pos;
            // The digits are copied, not converted: 1.50 stays "1.50" and a long number loses no
            // precision.
            while (!atEnd() && QByteArrayView("+-.0123456789eE").contains(peek()))
                ++m_pos;
            v.scalar = QString::fromLatin1(m_text.mid(start, m_pos - start));
        }
        return v;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The '\0' at the end matches no JSON character, so callers can compare without a bounds
    // check.
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_pos;
    }

    int hex4() {
        const int code = m_text.mid(m_pos, 4).toInt(nullptr, 16);
        m_pos += 4;
        return code;
    }

    QString string() {
        ++m_pos; // the opening quote
        QString out;
        QByteArray raw;
        // One decoder for the whole string that keeps a byte-order mark as the
        // character it is: QString::fromUtf8 of each piece would drop one at
        // the start of the string and after every escape.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        while (!atEnd() && peek() != '"') {
            if (peek() != '\\') {
                raw.append(m_text[m_pos++]);
                continue;
            }
            // The bytes before an escape are decoded first to keep the order: in "ab\ncd", "ab"
            // goes out, then the line break, and "cd" after the loop. Gathering bytes in raw also
            // keeps a multi-byte character whole.
            out += decode(raw);
            raw.clear();
            const char e = m_text[m_pos + 1];
            // Passes the backslash and its letter, so hex4 starts at the first digit.
            m_pos += 2;
            switch (e) {
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u':
                // Each escape is one UTF-16 unit; a surrogate pair written as two escapes joins up
                // in the output.
                out += QChar(char16_t(hex4()));
                break;
            default:
                out += QChar::fromLatin1(e);
                break; // quote, backslash, slash
            }
        }
        ++m_pos; // the closing quote
        out += decode(raw);
        return out;
    }

    // Only a reference: the byte array has to outlive the reader.
    const QByteArray& m_text;
    qsizetype m_pos = 0;
};

} // namespace

// The pointer leads into members, so it holds only while this object lives and its members are
// unchanged.
const OrderedJson* OrderedJson::member(const QString& name) const {
    for (const auto& [key, v] : members)
        if (key == name)
            return &v;
    return nullptr;
}

std::optional<OrderedJson> parseOrderedJson(const QByteArray& utf8) {
    QJsonParseError error;
    (void)QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // Qt skips a byte-order mark; so does the reader.
    const QByteArray text = utf8.startsWith("\xEF\xBB\xBF") ? utf8.mid(3) : utf8;
    return Reader(text).value();
}

} // namespace zq::registers
