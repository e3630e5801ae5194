#pragma once

#include <QFont>
#include <QString>

#include <vector>

namespace zq::report {

// One column of a printed table, by the texts it has to hold.
struct ColumnText {
    QString caption;
    // The widest value the column shows: a value of its field's declared
    // width and format ("31.12.2026" for a date).
    QString widest;
    // A text that wraps within its box (the band grows with it): it takes
    // the room the other columns leave and may be narrower than `widest`,
    // down to the longest word of its caption and `minWidth`.
    bool wraps = false;
    double minWidth = 0; // millimetres
};

struct ColumnPlace {
    double left = 0; // millimetres from the band's left edge
    double width = 0;
};

struct ColumnLayout {
    std::vector<ColumnPlace> columns;
    // False when even the narrowest widths do not fit: the columns then run
    // past the width given.
    bool fits = true;
    // Whether a column's caption is wider than the column (it wraps there).
    std::vector<bool> captionWraps;
};

// Lays the columns out left to right across `width` millimetres with `gap`
// between them, from the widths their texts need at the fonts the values
// and the captions print in. A column that does not wrap is as wide as its
// widest value and its caption, or, when that leaves too little room, as
// its widest value and the longest word of its caption (the caption then
// wraps within the column). The wrapping columns share what is left.
ColumnLayout layoutColumns(const std::vector<ColumnText>& columns, const QFont& valueFont,
                           const QFont& captionFont, double width, double gap);

// The widest texts of the usual field kinds, for ColumnText::widest: a date
// as dd.mm.yyyy, a whole number of the given digits, a negative
// amount with two decimals and thousands separated. A code column wraps;
// codeSample gives the width it wants: the length in digits.
QString widestDate();
QString widestInteger(int digits);
QString widestAmount(int integerDigits);
QString codeSample(int length);

} // namespace zq::report
