// The text reader of the imports (ui/framework/ehtextfileimp): files that
// users choose to import, read as the program reads them.
//
// Input: three option bytes (field separator, line end and quote, header and
// layout), a length byte and that many bytes of stored custom column
// positions, then the file's bytes.
// Checks: only EZQError comes out; every row lies inside the text and the
// rows advance to its end; every column of a row is a part of that row; the
// typed getters raise nothing but EZQError; stored column positions that
// read back write the same bytes, and refused ones change nothing.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "ui/framework/ehtextfileimp.h"

#include <QBuffer>

using namespace zq::util;

using zq::ui::TEHTextFileImp;
using zq::ui::TLineEndTypes;

namespace {

const QChar kSeparators[] = {QChar(9), QLatin1Char(';'), QLatin1Char(','), QChar(), QLatin1Char('|')};

void readTyped(TEHTextFileImp& r, int col) {
    try {
        r.GetColInt(col);
    } catch (const EZQError&) {
    }
    try {
        r.GetColFloat(col);
    } catch (const EZQError&) {
    }
    try {
        r.GetColDate(col);
    } catch (const EZQError&) {
    }
    try {
        r.GetColTime(col);
    } catch (const EZQError&) {
    }
    try {
        r.GetColBool(col);
    } catch (const EZQError&) {
    }
}

void checkPositions(TEHTextFileImp& r, const QByteArray& stored) {
    const std::vector<int> before = r.CustomColSepars();
    try {
        r.readCustomColSepars(stored);
    } catch (const EZQError&) {
        zqfuzz::check(r.CustomColSepars() == before, "refused column positions changed the reader");
        return;
    }
    TEHTextFileImp again;
    again.readCustomColSepars(r.writeCustomColSepars());
    zqfuzz::check(again.CustomColSepars() == r.CustomColSepars(), "column positions do not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t sep = in.takeByte();
    const uint8_t lines = in.takeByte();
    const uint8_t layout = in.takeByte();
    const int storedLength = in.takeByte() % 64;
    QByteArray stored;
    for (int i = 0; i < storedLength; ++i)
        stored.append(char(in.takeByte()));
    QByteArray bytes = in.rest();

    TEHTextFileImp r;
    r.SetFieldSeparator(kSeparators[sep % 5]);
    r.setStringSeparator((lines & 0x80) ? QChar() : QLatin1Char('"'));
    if ((lines & 7) == 5)
        r.SetCustomLineEnd(QStringLiteral("|;"));
    r.SetLFO(TLineEndTypes((lines & 7) % 6));
    r.SetCustomLineLength((lines >> 3) & 15);
    r.SetHasHeaderRow(layout & 1);
    r.SetStartFromRow(1 + ((layout >> 1) & 3));
    r.SetAutoAnalyse(layout & 8);
    checkPositions(r, stored);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        r.Open(buffer);
    } catch (const EZQError&) {
        zqfuzz::check(!r.GetIsActive() && r.Text().isEmpty(), "a failed opening left text behind");
        return 0;
    }
    const QString& text = r.Text();
    qsizetype rows = 0;
    for (bool more = r.FirstRow(true); more; more = r.NextRow()) {
        zqfuzz::check(++rows <= text.size() + 1, "the rows do not advance");
        const QString row = r.GetRowText();
        zqfuzz::check(row.isEmpty() || text.contains(row), "a row outside the text");
        for (int col = -1; col <= r.ColCount(); ++col) {
            const QString value = r.GetColText(col);
            zqfuzz::check(value.isEmpty() || row.contains(value), "a column outside its row",
                          row + u'|' + value);
            readTyped(r, col);
        }
    }
    return 0;
}
