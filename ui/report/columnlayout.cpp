#include "ui/report/columnlayout.h"

#include "ui/report/datasource.h"
#include "ui/report/page.h"
#include "ui/report/textmeasure.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace zq::report {

namespace {

// Room for the rounding of the devices that draw the text.
constexpr double Slack = 0.3;

double longestWord(TextMeasurer& m, int font, const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double w = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        w = std::max(w, m.textWidth(font, word));
    return w;
}

} // namespace

ColumnLayout layoutColumns(const std::vector<ColumnText>& columns, const QFont& valueFont,
                           const QFont& captionFont, double width, double gap) {
    FontTable fonts;
    const int vf = fonts.add(valueFont);
    const int cf = fonts.add(captionFont);
    TextMeasurer m(fonts);

    const size_t n = columns.size();
    ColumnLayout out;
    out.columns.resize(n);
    out.captionWraps.assign(n, false);
    // need: the least a column can have; want: what it has with room enough.
    std::vector<double> need(n), want(n);
    double gaps = n > 1 ? gap * double(n - 1) : 0;
    double sumNeed = 0, sumWant = 0, wrapNeed = 0, wrapWant = 0;
    for (size_t i = 0; i < n; ++i) {
        const ColumnText& c = columns[i];
        const double value = m.textWidth(vf, c.widest) + Slack;
        const double word = longestWord(m, cf, c.caption) + Slack;
        const double caption = m.textWidth(cf, c.caption) + Slack;
        if (c.wraps) {
            need[i] = std::max(word, c.minWidth);
            want[i] = std::max({need[i], value, caption});
            wrapNeed += need[i];
            wrapWant += want[i];
        } else {
            need[i] = std::max(value, word);
            want[i] = std::max(value, caption);
        }
        sumNeed += need[i];
        sumWant += want[i];
    }
    std::vector<double> w(n);
    const double room = width - gaps;
    const double fixedWant = sumWant - wrapWant;
    const double fixedNeed = sumNeed - wrapNeed;
    if (fixedWant + wrapNeed <= room) {
        // Fixed columns as they want; the wrapping ones share the rest in
        // proportion to what they want.
        // A column whose share is below its least keeps its least, and the
        // others share what remains.
        double rest = room - fixedWant;
        double sharing = wrapWant;
        std::vector<bool> atLeast(n, false);
        for (bool again = true; again;) {
            again = false;
            for (size_t i = 0; i < n; ++i)
                if (columns[i].wraps && !atLeast[i] && sharing > 0 && rest * want[i] / sharing < need[i]) {
                    atLeast[i] = true;
                    rest -= need[i];
                    sharing -= want[i];
                    again = true;
                }
        }
        for (size_t i = 0; i < n; ++i)
            w[i] = !columns[i].wraps            ? want[i]
                   : atLeast[i] || sharing <= 0 ? need[i]
                                                : rest * want[i] / sharing;
    } else if (fixedNeed + wrapNeed <= room) {
        // Wrapping columns at their least; the fixed ones move from what
        // they need toward what they want, evenly in proportion.
        const double extra = room - fixedNeed - wrapNeed;
        const double short_ = fixedWant - fixedNeed;
        const double share = short_ > 0 ? std::min(1.0, extra / short_) : 0;
        for (size_t i = 0; i < n; ++i)
            w[i] = columns[i].wraps ? need[i] : need[i] + (want[i] - need[i]) * share;
    } else {
        out.fits = false;
        for (size_t i = 0; i < n; ++i)
            w[i] = need[i];
    }
    double x = 0;
    for (size_t i = 0; i < n; ++i) {
        out.columns[i] = {x, w[i]};
        out.captionWraps[i] = m.textWidth(cf, columns[i].caption) + Slack > w[i] + 1e-9;
        x += w[i] + gap;
    }
    return out;
}

QString widestDate() {
    return formatValue(QDate(2026, 12, 31), QStringLiteral("dd.mm.yyyy"));
}

QString widestInteger(int digits) {
    return QString(std::max(1, digits), u'9');
}

QString widestAmount(int integerDigits) {
    double v = 0;
    for (int i = 0; i < integerDigits; ++i)
        v = v * 10 + 9;
    return formatValue(QVariant(-(v + 0.99)), QStringLiteral("#,##0.00"));
}

QString codeSample(int length) {
    return QString(std::max(1, length), u'0');
}

} // namespace zq::report
