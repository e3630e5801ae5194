#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace zq::report {

// What an expression reads: fields of the report's data sources and the
// report's own variables (PAGENUMBER, COLUMNNUMBER, REPORTTITLE, ...).
class ExpressionContext {
public:
    virtual ~ExpressionContext();
    // A field's value; qualifier is the data source's name or empty. Throws
    // EZQError when no source has the field.
    virtual QVariant field(const QString& qualifier, const QString& name) const = 0;
    // A report variable (names are upper case); nullopt when there is none.
    virtual std::optional<QVariant> variable(const QString& name) const = 0;
};

// A function that expressions may call by name, for example SUMMA_S0NADEGA
// of the print forms. Arguments arrive evaluated.
using ReportFunction = std::function<QVariant(const QVariantList& args)>;
// Registers (or replaces) a function for every report; names are matched
// without regard to case. Built-in names cannot be replaced.
void registerReportFunction(const QString& name, ReportFunction function, const QString& description = {});
void unregisterReportFunction(const QString& name);
QStringList registeredReportFunctions();

// A report expression in the notation of the report layouts:
//   numbers (123, 1.25; decimals stay exact), 'texts' (a doubled ' inside),
//   TRUE, FALSE, field names (D_SUM) and qualified names (quKontod.D_SUM),
//   + - * / with parentheses and unary minus, + joins texts when either
//   side is a text, comparisons = <> < > <= >=, AND, OR, NOT,
//   the report variables PAGENUMBER, COLUMNNUMBER, REPORTTITLE, PAGECOUNT,
//   DETAILNO, and the functions
//   IF(test, a, b), STR(x), UPPER(s), LOWER(s), FORMATNUMERIC(mask, x),
//   and the aggregates SUM(x), COUNT, COUNT(x), MIN(x), MAX(x), AVERAGE(x).
// An aggregate collects its argument each time accumulate() runs (the
// report calls it once per printed row of the expression's master band)
// until resetAggregates(). Nulls are skipped by every aggregate but COUNT
// without an argument. Sums of exact decimals and integers stay exact.
class Expression {
public:
    Expression();
    // Parses at once; a syntax error throws EZQError naming the expression.
    explicit Expression(const QString& text);
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    const QString& text() const { return m_text; }
    bool isEmpty() const { return !m_root; }
    bool hasAggregates() const { return m_aggregates > 0; }
    // Whether the expression reads the page count (known only after layout).
    bool usesPageCount() const { return m_usesPageCount; }
    // Whether it reads the page number or count (its value then depends on
    // the page the band lands on).
    bool usesPageNumber() const { return m_usesPageNumber; }
    // "NAME" or "QUALIFIER.NAME" for every name that is not a variable.
    QStringList names() const;

    // Throws EZQError when a field is unknown or a value does not suit an
    // operator (division by zero, text times number).
    QVariant evaluate(const ExpressionContext& context) const;
    void accumulate(const ExpressionContext& context);
    void resetAggregates();

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
    int m_aggregates = 0;
    bool m_usesPageCount = false;
    bool m_usesPageNumber = false;
};

// Arithmetic on report values (exact decimals, integers, doubles, texts,
// dates); the operators of Expression use them.
QVariant addValues(const QVariant& a, const QVariant& b);
QVariant subtractValues(const QVariant& a, const QVariant& b);
QVariant multiplyValues(const QVariant& a, const QVariant& b);
QVariant divideValues(const QVariant& a, const QVariant& b);
// <0, 0, >0; nulls sort first.
int compareValues(const QVariant& a, const QVariant& b);
bool isNumberValue(const QVariant& v);
bool valueToBool(const QVariant& v);

} // namespace zq::report
