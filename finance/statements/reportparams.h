#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace zq::statements {

// What a typed report condition must read as before it becomes a bound
// value of the report query.
enum class TParamKind { Text, Integer, Date };

// Turns the text of a condition control into the value of a report
// parameter: an empty text is null (no restriction), any other text is
// converted to the kind; a text that does not convert raises EZQError
// "'<text>' ei ole sobiv <title>", and the opener shows the filter again.
// Typed dates are completed the way the finance program reads them.
QVariant ReportParamValue(const QString& text, TParamKind kind, const QString& title);

// The setter the report runs use: converts and hands the value on.
class TReportParamSetter {
public:
    using Sink = std::function<void(const QString& name, const QVariant& value)>;
    explicit TReportParamSetter(Sink sink)
        : m_sink(std::move(sink)) {}

    void setText(const QString& name, const QString& text, TParamKind kind, const QString& title) {
        m_sink(name, ReportParamValue(text, kind, title));
    }
    void setValue(const QString& name, const QVariant& value) { m_sink(name, value); }

private:
    Sink m_sink;
};

} // namespace zq::statements
