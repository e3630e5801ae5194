#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace zq::registers {

// A JSON value that keeps the members of its objects in the order the text
// gives them. Some service replies are read by member position (the first
// member is the status, the member at position 1 the code), and Qt's
// QJsonObject orders members by name, so Qt checks the document and this
// view keeps what the text said.
struct OrderedJson {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    // A string's text, a number as written, "true" or "false"; empty for null
    // and the containers.
    QString scalar;
    QList<std::pair<QString, OrderedJson>> members; // objects
    QList<OrderedJson> elements;                    // arrays

    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    // The value as its text (a number as its digits).
    const QString& text() const { return scalar; }
    // The first member of that name; nullptr when there is none.
    const OrderedJson* member(const QString& name) const;
};

// The document, or nothing when Qt does not take it as JSON.
std::optional<OrderedJson> parseOrderedJson(const QByteArray& utf8);

} // namespace zq::registers
