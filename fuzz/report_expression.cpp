// Report expressions (ui/report/expression): the expressions of the band
// report layouts, stored with the print forms.
//
// Input: the expression as UTF-8.
// Checks: only EZQError comes out of parsing, evaluating and the aggregates.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "ui/report/expression.h"

#include <QDate>
#include <QHash>

using namespace zq::util;

namespace {

// Every field has a value of a kind its name decides: numbers, texts,
// dates and nulls, so that the operators meet every mix.
class Context : public zq::report::ExpressionContext {
public:
    QVariant field(const QString& qualifier, const QString& name) const override {
        const size_t h = qHash(qualifier + u'.' + name, 3);
        switch (h % 6) {
        case 0:
            return QVariant(qlonglong(h % 1000) - 500);
        case 1:
            return QVariant(double(h % 10007) / 7.0);
        case 2:
            return QVariant(name);
        case 3:
            return QVariant(QDate(2024, 1, 1).addDays(qint64(h % 400)));
        case 4:
            return QVariant();
        default:
            throw EZQError(QStringLiteral("tundmatu väli ") + name);
        }
    }
    std::optional<QVariant> variable(const QString& name) const override {
        if (name == QLatin1String("PAGENUMBER") || name == QLatin1String("COLUMNNUMBER") ||
            name == QLatin1String("DETAILNO"))
            return QVariant(1);
        if (name == QLatin1String("PAGECOUNT"))
            return QVariant(3);
        if (name == QLatin1String("REPORTTITLE"))
            return QVariant(QStringLiteral("Päevaraamat"));
        return std::nullopt;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Context context;
    try {
        zq::report::Expression expression(text);
        (void)expression.names();
        for (int row = 0; row < 2; ++row) {
            try {
                expression.accumulate(context);
            } catch (const EZQError&) {
            }
        }
        (void)expression.evaluate(context);
        expression.resetAggregates();
        (void)expression.evaluate(context);
    } catch (const EZQError&) {
        // Syntax errors, unknown fields and unsuitable values are refused.
    }
    return 0;
}
