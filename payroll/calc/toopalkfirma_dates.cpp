#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

QDate TdmTooPalkFirma::LoeKuupaev(const QString& text) const {
    if (text.trimmed().isEmpty())
        return {};
    return TekstKuupaevaks(NormaliseeriKuupaev(text));
}

QString TdmTooPalkFirma::NormaliseeriKuupaev(const QString& text) const {
    return MainData().NormalizeDateText(text);
}

// The separator becomes "/" and the first short month name found its number;
// when that is no date the text is read as it was, so that its own error is
// the one shown.
QDate TdmTooPalkFirma::TekstKuupaevaks(const QString& text) {
    const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
    QString t = text;
    t.replace(fs.dateSeparator, u'/', Qt::CaseInsensitive);
    for (int month = 0; month < fs.shortMonthNames.size(); ++month) {
        const QString& name = fs.shortMonthNames.at(month);
        const int at = name.isEmpty() ? -1 : t.indexOf(name, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            t.replace(at, name.size(), QString::number(month + 1));
            break;
        }
    }
    if (const std::optional<QDate> d = zq::util::TryParseDateText(t); d && d->isValid())
        return *d;
    const QDate asTyped = zq::util::ParseDateText(text);
    if (!asTyped.isValid())
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv kuupäeva formaat").arg(text));
    return asTyped;
}

} // namespace zq::payroll
