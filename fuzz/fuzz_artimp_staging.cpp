// The item import's reading stage over the bytes of a chosen file
// (warehouse/items/dmartimp_staging.cpp over TEHTextFileImp).
//
// Input: one option byte (line end, decimal separator of the reader), then
// the file's bytes.
// Checks: only EZQError comes out of the header stage and nothing out of the
// row stage; a header without ART_ID is refused; every data line is either
// staged or listed once with its line number, in order from line 2; a
// staged line has a trimmed code of 1 to 20 characters and its texts fit
// their fields; file rows have a kind 1 to 4, links a kind 1 or 2, and
// property values the type the look-up gave.

#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "fuzz/fuzz_support.h"
#include "ui/framework/ehtextfileimp.h"
#include "warehouse/items/dmartimp.h"

#include <QBuffer>

using zq::util::EZQError;
using namespace zq::warehouse;

namespace {

// A property register of four types; "Värv" has the choices Punane and Must.
class Lookups : public TArtImpLookups {
public:
    std::optional<TArtImpPropertyType> FindPropertyType(const QString& name) override {
        static const struct {
            const char* name;
            int type;
        } types[] = {{"Värv", 3}, {"Pikkus", 1}, {"Kaal", 2}, {"Märkus", 0}};
        for (int i = 0; i < 4; ++i)
            if (name == QString::fromUtf8(types[i].name) ||
                name.left(20) == QStringLiteral("EXT") + QString::number(i))
                return TArtImpPropertyType{i + 1, types[i].type};
        return std::nullopt;
    }
    std::optional<int> FindChoice(int typeId, const QString& value) override {
        if (typeId == 1 && value == QStringLiteral("Punane"))
            return 10;
        if (typeId == 1 && value == QStringLiteral("Must"))
            return 11;
        return std::nullopt;
    }
};

bool trimmedText(const QString& t) {
    return t == zq::util::TrimWhitespaceEx(t, false, true, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t layout = in.takeByte();
    QByteArray bytes = in.rest();

    zq::ui::TEHTextFileImp reader;
    reader.SetFieldSeparator(QLatin1Char('@'));
    reader.setStringSeparator(QLatin1Char('"'));
    reader.SetHasHeaderRow(true);
    reader.SetStartFromRow(1);
    reader.SetLFO((layout & 1) ? zq::ui::TLineEndTypes::LineEndN : zq::ui::TLineEndTypes::LineEndRN);
    if (layout & 2)
        reader.DecSep = QLatin1Char('.');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        reader.Open(buffer);
    } catch (const EZQError&) {
        return 0;
    }
    Lookups lookups;
    TArtImpColumnMap map;
    try {
        map = BuildArtImpColumnMap(reader, lookups);
    } catch (const EZQError& e) {
        zqfuzz::check(!e.message().isEmpty(), "a refused header without a message");
        return 0;
    }
    zqfuzz::check(map.pos(TArtImpCol::ART_ID) >= 0, "a header without ART_ID was taken");
    zqfuzz::check(map.properties.size() == size_t(map.propertyNames.size()), "property names out of step");

    std::vector<TArtImpItem> staged;
    QStringList errors;
    StageArtImpRows(reader, map, lookups, staged, errors);

    int rows = 0;
    for (bool more = reader.FirstRow(true); more; more = reader.NextRow())
        ++rows;
    zqfuzz::check(staged.size() + size_t(errors.size()) == size_t(rows), "a line neither staged nor listed");
    int previous = 1;
    for (const TArtImpItem& item : staged) {
        zqfuzz::check(item.reaNr > previous && item.reaNr <= rows + 1, "line numbers out of order");
        previous = item.reaNr;
        zqfuzz::check(!item.ART_ID.isEmpty() && item.ART_ID.size() <= 20 && trimmedText(item.ART_ID),
                      "a bad item code", item.ART_ID);
        for (const TArtImpColumnDef& c : ArtImpColumns()) {
            if (!item.has(c.col) || c.form != TArtImpColForm::Text)
                continue;
            const QString t = item.text(c.col);
            zqfuzz::check(t.size() <= c.length && trimmedText(t), "a text beyond its field or untrimmed", t);
        }
        for (const TArtImpFile& f : item.tamImage)
            zqfuzz::check(f.FEATURED >= 1 && f.FEATURED <= 4 && !f.IMAGE.isEmpty() && f.IMAGE.size() <= 300 &&
                              f.IMAGE_DESCR.size() <= 20,
                          "a bad file row", f.IMAGE);
        for (const TArtImpLink& l : item.tamSeotudArt)
            zqfuzz::check((l.SEOTUSELIIK == 1 || l.SEOTUSELIIK == 2) && !l.SEOTUD_ART_ID.isEmpty(),
                          "a bad link row", l.SEOTUD_ART_ID);
        for (const TArtImpProperty& p : item.tamLisaOmadused) {
            const std::optional<TArtImpPropertyType> t = lookups.FindPropertyType(p.LISAOMADUSE_NIMI);
            zqfuzz::check(t && t->ART_VAR_TYPE == p.VAR_TYPE && t->ART_VAR_TYYP_ID == p.ART_VAR_TYYP_ID,
                          "a property value of another type", p.LISAOMADUSE_NIMI);
            if (p.VAR_TYPE == 3)
                zqfuzz::check(p.VAARTUS == QStringLiteral("10") || p.VAARTUS == QStringLiteral("11"),
                              "a choice the register does not have", p.VAARTUS);
        }
    }
    for (const QString& e : errors)
        zqfuzz::check(e.endsWith(QLatin1Char(')')) && e.contains(QStringLiteral(" (#")),
                      "an error without its line", e);
    return 0;
}
