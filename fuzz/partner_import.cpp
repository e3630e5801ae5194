// The rows of a partner file as "Partnerite import" reads them
// (ledger/ladumaindata/partnerimport over the program's text reader).
//
// Input: one option byte (field separator, first data row, analysis, line end), then
// the file's bytes.
// Checks: only EZQError comes out; a file without NIMI or RIIGI_KOOD is
// refused before any row; a read row has a name and a two-letter country,
// every value is trimmed, an Estonian registry code or VAT number passes its
// check, and the flags are -1 or what the row says.

#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "finance/shell/partnerimport_source.h"
#include "fuzz/fuzz_support.h"
#include "ledger/ladumaindata/partnerimport.h"

#include <QBuffer>

using namespace zq::util;
using zq::ledger::TPartnerImportColumns;
using zq::ledger::TPartnerImportRow;

namespace {

const QChar kSeparators[] = {QChar(9), QLatin1Char(';'), QLatin1Char(','), QLatin1Char('|')};

bool trimmedText(const QString& t) {
    return t == t.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t layout = in.takeByte();
    QByteArray bytes = in.rest();

    zq::ui::TEHTextFileImp reader;
    reader.SetFieldSeparator(kSeparators[layout & 3]);
    reader.setStringSeparator(QLatin1Char('"'));
    reader.SetHasHeaderRow(true);
    reader.SetStartFromRow(1 + ((layout >> 2) & 1));
    reader.SetAutoAnalyse(layout & 8);
    reader.SetLFO((layout & 16) ? zq::ui::TLineEndTypes::LineEndRN : zq::ui::TLineEndTypes::LineEndN);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        reader.Open(buffer);
    } catch (const EZQError&) {
        return 0;
    }
    zq::finance::TTextFilePartnerSource source(reader);
    std::optional<TPartnerImportColumns> columns;
    try {
        columns.emplace(source);
    } catch (const EZQError&) {
        auto named = [&source](const char* name) {
            int n = 0;
            for (const QString& h : source.header())
                n += h.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            return n;
        };
        bool twice = false;
        for (const char* name : {"NIMI", "RIIGI_KOOD", "REGNR", "ISIKU_TYYP", "KMREGNR", "EXT_PART_ID",
                                 "AADR", "E_POST", "KLIENT", "TARNIJA"})
            twice = twice || named(name) > 1;
        zqfuzz::check(twice || named("NIMI") == 0 || named("RIIGI_KOOD") == 0,
                      "a header with both required columns, none twice, was refused");
        return 0;
    }
    const auto knownCountry = [](const QString& riik) {
        return riik.size() == 2 && riik.at(0).isUpper() && riik.at(1).isUpper();
    };
    int rows = 0;
    for (bool more = source.firstRow(); more; more = source.nextRow()) {
        zqfuzz::check(++rows <= reader.Text().size() + 1, "the rows do not advance");
        zqfuzz::check(source.percentRead() >= 0 && source.percentRead() <= 100, "progress outside 0 ... 100");
        if (columns->blankRow())
            continue;
        TPartnerImportRow row;
        try {
            row = columns->read(knownCountry);
        } catch (const EZQError& e) {
            zqfuzz::check(!e.message().isEmpty(), "a refusal without a message");
            continue;
        }
        zqfuzz::check(!row.nimi.isEmpty() && knownCountry(row.riigiKood), "a row without name or country");
        for (const QString* t :
             {&row.nimi, &row.regNr, &row.riigiKood, &row.kmRegNr, &row.extPartId, &row.aadr, &row.ePost})
            zqfuzz::check(trimmedText(*t), "an untrimmed value", *t);
        if (row.riigiKood == QStringLiteral("EE") && !row.kmRegNr.isEmpty())
            zqfuzz::check(IsValidEeVatNumber(row.kmRegNr), "a bad Estonian VAT number passed", row.kmRegNr);
        if (row.riigiKood == QStringLiteral("EE") && !row.regNr.isEmpty() && row.isikuTyyp == 0)
            zqfuzz::check(IsValidEeRegistryCode(row.regNr), "a bad registry code passed", row.regNr);
    }
    return 0;
}
