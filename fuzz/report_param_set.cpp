// The stored text of a report parameter set (the central ARU_MEM_BIN
// column): key=value lines whose date values may be relative keywords.
//
// Input: the column's text as UTF-8.
// Checks: the lines joined again give the text with LF line ends; a value
// read as a keyword with an offset reads back from its keyword form as the
// same day (the keyword itself may read back as another one: "EILE-1" is
// EILE one day back), except a negative offset after a keyword that holds
// "-", which the format cannot tell from the keyword; its date form is a
// date.

#include "core/util/format_settings.h"
#include "fuzz/fuzz_support.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/report_param_sets.h"

#include <QDate>

using namespace zq::ledger;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = zq::ui::ReportParamSets::splitStoredValues(text);
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString joined = lines.join(u'\n');
    zqfuzz::check(joined == lf || joined + u'\n' == lf, "the lines do not give the text back", text);

    const QDate today(2025, 3, 15);
    for (const QString& line : lines) {
        const QString value = line.section(u'=', 1);
        TRelativeDate rel;
        ParseRelativeDate(rel, value);
        if (rel.Keyword == rdkNone)
            continue;
        const QString keywordForm = RelativeDateText(rel, false, today);
        TRelativeDate again;
        ParseRelativeDate(again, keywordForm);
        if (rel.Offset >= 0 || !relativeDateKeyword(rel.Keyword).contains(u'-'))
            zqfuzz::check(again.Keyword != rdkNone &&
                              ResolveRelativeDate(again, today) == ResolveRelativeDate(rel, today),
                          "a keyword value does not read back as the same day", value + u'|' + keywordForm);
        const QString dateForm = RelativeDateText(rel, true, today);
        const bool farOut = rel.Offset > 700000 || rel.Offset < -700000;
        zqfuzz::check(
            farOut || QDate::fromString(dateForm, zq::util::getFormatSettings().shortDateFormat).isValid(),
            "the date form is no date", value + u'|' + dateForm);
    }
    return 0;
}
