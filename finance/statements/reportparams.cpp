/*
 * Turns the text of a report parameter into a typed value: blank text gives a null QVariant, " 12
 * " as an integer gives 12, and "12a" throws an error that carries the parameter's title.
 */
#include "finance/statements/reportparams.h"

#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"

#include <QDate>

namespace zq::statements {

QVariant ReportParamValue(const QString& text, TParamKind kind, const QString& title) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Throws every time, so the date below is dereferenced only when present and valid. The
    // message shows the text as entered, before trimming.
    const auto refuse = [&] {
        throw zq::util::EZQError(zq::util::FormatMessage(zq::util::_("'%s' ei ole sobiv %s"), {text, title}));
    };
    switch (kind) {
    case TParamKind::Text:
        return t;
    case TParamKind::Integer: {
        bool ok = false;
        const int value = t.toInt(&ok);
        if (!ok)
            refuse();
        return value;
    }
    case TParamKind::Date: {
        const QString completed = zq::ledger::normalizeDateTextWithSeparators(t, QStringLiteral(".-/,"));
        const std::optional<QDate> date = zq::util::TryParseDateText(completed);
        if (!date || !date->isValid())
            refuse();
        return *date;
    }
    }
    return {};
}

} // namespace zq::statements
