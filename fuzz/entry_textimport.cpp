// The entry text import's reading of a file (posting/desktop/
// kanne_textimport_reader): the columns found by their header names, the
// numbers, dates and texts of each line as the import uses them.
//
// Input: one option byte (bit 0: state-accounting codes, bit 1: the
// fixed-asset class switch), then the file's bytes.
// Checks: only EZQError comes out; a line starts an entry exactly when its
// number differs from the line before (or it is the first); amounts are
// whole cents; trimmed texts have no blank at either end; every dimension
// code is non-empty, trimmed and one of the known row fields.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "posting/desktop/kanne_textimport_reader.h"
#include "ui/framework/ehtextfileimp.h"

#include <QBuffer>
#include <QSet>

#include <cmath>

using namespace zq::util;

namespace {

bool trimmedText(const QString& text) {
    return text == text.trimmed();
}

const QSet<QString>& knownFields() {
    static const QSet<QString> fields{QStringLiteral("KM_KOOD"),         QStringLiteral("RIIGI_KOOD"),
                                      QStringLiteral("PVK_KOOD"),        QStringLiteral("OMAKAPIT_KOOD"),
                                      QStringLiteral("OBJKL_KOOD"),      QStringLiteral("OBJKL_KOOD_2"),
                                      QStringLiteral("OBJKL_KOOD_3"),    QStringLiteral("TEGEVUSALA_KOOD"),
                                      QStringLiteral("EMTAK_KOOD"),      QStringLiteral("MM_KOOD"),
                                      QStringLiteral("R_TEH_PART_KOOD"), QStringLiteral("R_TEGEVUSALA_KOOD"),
                                      QStringLiteral("R_ALLIKAS_KOOD"),  QStringLiteral("R_RAHAVOO_KOOD")};
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t options = in.takeByte();
    QByteArray bytes = in.rest();
    zq::ui::TEHTextFileImp importer;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        importer.Open(buffer);
    } catch (const EZQError&) {
        return 0;
    }
    try {
        zq::posting::TKanneTextImportReader reader(importer, options & 1, options & 2);
        zq::posting::TKanneTextImportLine line;
        bool first = true;
        int previous = 0;
        for (int lines = 0; reader.next(line); ++lines) {
            zqfuzz::check(lines <= bytes.size(), "the lines do not advance");
            zqfuzz::check(line.startsEntry == (first || line.kandeNr != previous), "a wrong entry boundary");
            first = false;
            previous = line.kandeNr;
            if (std::isfinite(line.summa))
                zqfuzz::check(std::fabs(line.summa * 100 - std::round(line.summa * 100)) < 1e-3 ||
                                  std::fabs(line.summa) > 1e12,
                              "an amount that is not whole cents");
            for (const QString* t : {&line.konto, &line.valuuta, &line.viide, &line.projektText,
                                     &line.lepingText, &line.rvKlass})
                zqfuzz::check(trimmedText(*t), "a text left untrimmed", *t);
            zqfuzz::check(!line.projektId || !line.projektText.isEmpty(), "a project without its text");
            for (const auto& [field, code] : line.codes) {
                zqfuzz::check(knownFields().contains(field), "an unknown row field", field);
                zqfuzz::check(!code.isEmpty() && trimmedText(code), "an empty or untrimmed code", code);
            }
        }
    } catch (const EZQError&) {
    }
    return 0;
}
