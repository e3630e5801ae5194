// The reading stage of the item import: the header becomes a column map and
// every data line is checked and staged on its own. Nothing here touches
// the database but through the look-ups it is given.
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ui/framework/ehtextfileimp.h"
#include "warehouse/items/dmartimp.h"

#include <QSet>

using zq::util::_;
using zq::util::EZQError;

namespace zq::warehouse {

namespace {

using F = TArtImpColForm;

// Both ends trimmed of blanks, no-break spaces, tabs, CR and LF; the inside
// kept as it is.
QString trimCell(const QString& text) {
    return zq::util::TrimWhitespaceEx(text, false, true, true);
}

[[noreturn]] void badValue(const QString& text, const char* field) {
    throw EZQError(_("'%1' ei ole sobiv väärtus väljale '%2'").arg(text, QLatin1String(field)));
}

// An integer cell: an optional sign and digits, within 32 bits.
int integerCell(const QString& text, const char* field) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        badValue(text, field);
    return v;
}

// A number cell in the workstation's format: an optional sign, digits and
// at most one decimal separator, which is the regional one only (a point on
// a comma workstation is refused, as the regional conversion refuses it).
zq::Decimal numberCell(const QString& text, const char* field) {
    const QChar sep = zq::util::getFormatSettings().decimalSeparator;
    QString plain;
    plain.reserve(text.size());
    int seps = 0, digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 0x80) {
            plain.append(c);
            ++digits;
        } else if (c == sep) {
            if (++seps > 1)
                badValue(text, field);
            plain.append(QLatin1Char('.'));
        } else if ((c == u'-' || c == u'+') && i == 0) {
            plain.append(c);
        } else {
            badValue(text, field);
        }
    }
    if (digits == 0)
        badValue(text, field);
    const std::optional<zq::Decimal> d = zq::Decimal::parse(plain);
    if (!d)
        badValue(text, field);
    return *d;
}

// The shortest decimal text of a number in the regional format.
QString shortestNumberText(double v) {
    QString t = QString::number(v, 'g', 15);
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        t = QString::number(v, 'f', 6);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    t.replace(QLatin1Char('.'), zq::util::getFormatSettings().decimalSeparator);
    return t;
}

int headerIndex(const QStringList& header, const QString& name) {
    for (int i = 0; i < header.size(); ++i)
        if (header.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

const std::vector<TArtImpColumnDef>& ArtImpColumns() {
    using C = TArtImpCol;
    static const std::vector<TArtImpColumnDef> columns = {
        {C::ART_ID, "ART_ID", F::Text, 20},
        {C::NIMI, "NIMI", F::Text, 100},
        {C::NIMI_2, "NIMI_2", F::Text, 100},
        {C::NIMI_3, "NIMI_3", F::Text, 100},
        {C::YHIK, "YHIK", F::Text, 10},
        {C::YHIK_2, "YHIK_2", F::Text, 10},
        {C::YHIK_3, "YHIK_3", F::Text, 10},
        {C::ART_GRUPP_NIMI, "ART_GRUPP_NIMI", F::Text, 100},
        {C::ART_G_ID, "ART_G_ID", F::Integer, 0},
        {C::ART_ALAMGRUPP_NIMI, "ART_ALAMGRUPP_NIMI", F::Text, 100},
        {C::ART_SUB_ID, "ART_SUB_ID", F::Integer, 0},
        {C::ART_G_2_NIMI, "ART_G_2_NIMI", F::Text, 100},
        {C::ART_G_ID_2, "ART_G_ID_2", F::Text, 20},
        {C::ART_G_3_NIMI, "ART_G_3_NIMI", F::Text, 100},
        {C::ART_G_ID_3, "ART_G_ID_3", F::Text, 20},
        {C::JOON_KOOD, "JOON_KOOD", F::Text, 25},
        {C::KIRJELDUS, "KIRJELDUS", F::Text, 500},
        {C::KIRJELDUS_2, "KIRJELDUS_2", F::Text, 500},
        {C::KIRJELDUS_3, "KIRJELDUS_3", F::Text, 500},
        {C::SELGITUS_OMALE, "SELGITUS_OMALE", F::Text, 500},
        {C::BAASHIND, "BAASHIND", F::Number, 0},
        {C::VAL_KOOD, "VAL_KOOD", F::Text, 3},
        {C::HULGI_PAK_ART_KOGUS, "HULGI_PAK_ART_KOGUS", F::Number, 0},
        {C::LADUSTATUD, "LADUSTATUD", F::Text, 20},
        {C::ON_AKTIIVNE, "ON_AKTIIVNE", F::Text, 20},
        {C::LISAKULU_OPT, "LISAKULU_OPT", F::Integer, 0},
        {C::LISAKULU_KONTO, "LISAKULU_KONTO", F::Text, 10},
        {C::LISAKULU_POOL, "LISAKULU_POOL", F::Integer, 0},
        {C::CN8, "CN8", F::Text, 10},
        {C::YHIKU_NETOKAAL, "YHIKU_NETOKAAL", F::Number, 0},
        {C::YHIKU_BRUTOKAAL, "YHIKU_BRUTOKAAL", F::Number, 0},
        {C::PARTII_KOHUSTUSLIK, "PARTII_KOHUSTUSLIK", F::Text, 20},
        {C::VALI_ALATI_PARTII, "VALI_ALATI_PARTII", F::Text, 20},
        {C::RIIGI_KOOD_P, "RIIGI_KOOD_P", F::Text, 10},
        {C::TEGEVUSALA_KOOD, "TEGEVUSALA_KOOD", F::Text, 25},
        {C::EMTAK_KOOD, "EMTAK_KOOD", F::Text, 25},
        {C::ART_KMS_ERI, "ART_KMS_ERI", F::Text, 20},
        {C::ART_TOOTJAD_BRAND, "ART_TOOTJA_BRAND", F::Text, 60},
        {C::KM_KOOD, "KM_KOOD", F::Text, 10},
        {C::BAASARTIKKEL, "BAASARTIKKEL", F::Text, 10},
        {C::BAAS_ART_ID, "BAAS_ART_ID", F::Text, 20},
        {C::ART_LISAVEERG1, "ART_LISAVEERG1", F::Text, 25},
        {C::ON_TELLITAV, "ON_TELLITAV", F::Text, 10},
        {C::PART_ID, "PART_ID", F::Integer, 0},
        {C::PART_ART_ID, "PART_ART_ID", F::Text, 20},
        {C::PART_ART_EAN, "PART_ART_EAN", F::Text, 25},
        {C::PART_ART_TARNEAEG, "PART_ART_TARNEAEG", F::Text, 10},
        {C::FEATURED_IMAGE, "FEATURED_IMAGE", F::Text, 300},
        {C::FEATURED_IMAGE_DESCR, "FEATURED_IMAGE_DESCR", F::Text, 20},
    };
    return columns;
}

int TdmArtImp::ParseFlagText(const QString& text, int def) {
    if (text.isEmpty())
        return def;
    const QString t = text.toUpper();
    if (t == QLatin1String("1") || t == QLatin1String("TRUE") || t == QLatin1String("JAH"))
        return 1;
    if (t == QLatin1String("0") || t == QLatin1String("FALSE") || t == QLatin1String("EI"))
        return 0;
    return kInvalidFlag;
}

TArtImpColumnMap BuildArtImpColumnMap(const zq::ui::TEHTextFileImp& reader, TArtImpLookups& lookups) {
    const QStringList& header = reader.headerNames();
    TArtImpColumnMap map;
    // The reader's own look-up gives its message for the one mandatory column.
    map.known[size_t(TArtImpCol::ART_ID)] = reader.GetColIndex(QStringLiteral("ART_ID"));
    for (const TArtImpColumnDef& c : ArtImpColumns())
        if (c.col != TArtImpCol::ART_ID)
            map.known[size_t(c.col)] = headerIndex(header, QLatin1String(c.header));

    QSet<int> used;
    for (int p : map.known)
        if (p >= 0)
            used.insert(p);
    static const struct {
        const char* value;
        const char* descr;
        int kind;
    } families[] = {{"IMAGE_", "IMAGE_DESCR_", 2},
                    {"TECH_DOC_", "TECH_DOC_DESCR_", 3},
                    {"YOUTUBE_", "YOUTUBE_DESCR_", 4}};
    for (const auto& f : families) {
        for (int n = 1; n <= 100; ++n) {
            const int v = headerIndex(header, QLatin1String(f.value) + QString::number(n));
            if (v < 0)
                continue;
            const int descr = headerIndex(header, QLatin1String(f.descr) + QString::number(n));
            map.files.push_back({v, descr, f.kind});
            used.insert(v);
            if (descr >= 0)
                used.insert(descr);
        }
    }
    for (int n = 1; n <= 100; ++n) {
        const int p = headerIndex(header, QStringLiteral("SEOTUD_ART_ID_") + QString::number(n));
        if (p >= 0) {
            map.related.push_back(p);
            used.insert(p);
        }
    }
    for (int n = 1; n <= 100; ++n) {
        const int p = headerIndex(header, QStringLiteral("ASENDUS_ART_ID_") + QString::number(n));
        if (p >= 0) {
            map.substitutes.push_back(p);
            used.insert(p);
        }
    }
    for (int i = 0; i < header.size(); ++i) {
        if (used.contains(i) || header.at(i).isEmpty())
            continue;
        const QString name = trimCell(header.at(i));
        if (name.isEmpty() || !lookups.FindPropertyType(name))
            throw EZQError(_("Tulba '%1' nimi ei ole sobilik.").arg(header.at(i)));
        map.properties.push_back(i);
        map.propertyNames.append(name);
    }
    return map;
}

namespace {

// One line into item; raises EZQError with the line's failure.
void stageLine(zq::ui::TEHTextFileImp& reader, const TArtImpColumnMap& map, TArtImpLookups& lookups,
               TArtImpItem& item) {
    const QString code = trimCell(reader.GetColText(map.pos(TArtImpCol::ART_ID)));
    if (code.isEmpty())
        throw EZQError(_("Artikli kood on kohustuslik"));
    auto cell = [&reader](int pos) { return pos < 0 ? QString() : reader.GetColText(pos); };
    auto checkLength = [](const QString& v, const QString& field, int length) {
        if (v.size() > length)
            throw EZQError(_("Välja '%1' väärtus on liiga pikk (lubatud %2 märki, on %3)")
                               .arg(field)
                               .arg(length)
                               .arg(v.size()));
    };
    for (const TArtImpColumnDef& c : ArtImpColumns()) {
        const QString raw = cell(map.pos(c.col));
        if (raw.isEmpty())
            continue;
        const QString v = trimCell(raw);
        switch (c.form) {
        case F::Text:
            checkLength(v, QLatin1String(c.header), c.length);
            item.values[size_t(c.col)] = v;
            break;
        case F::Integer:
            item.values[size_t(c.col)] = integerCell(v, c.header);
            break;
        case F::Number:
            item.values[size_t(c.col)] = numberCell(v, c.header).toVariant();
            break;
        }
    }
    item.ART_ID = code;

    const QStringList& header = reader.headerNames();
    auto headerAt = [&header](int pos) {
        return pos >= 0 && pos < header.size() ? header.at(pos) : QString();
    };
    // The main picture's cells were checked with the known columns.
    const QString featured = cell(map.pos(TArtImpCol::FEATURED_IMAGE));
    if (!featured.isEmpty())
        item.tamImage.push_back(
            {trimCell(featured), trimCell(cell(map.pos(TArtImpCol::FEATURED_IMAGE_DESCR))), 1});
    for (const TArtImpColumnMap::FileColumn& f : map.files) {
        const QString v = cell(f.value);
        if (v.isEmpty())
            continue;
        const QString value = trimCell(v);
        const QString descr = trimCell(cell(f.descr));
        checkLength(value, headerAt(f.value), 300);
        checkLength(descr, headerAt(f.descr), 20);
        item.tamImage.push_back({value, descr, f.kind});
    }
    auto addLinks = [&](const std::vector<int>& columns, int kind) {
        for (int p : columns) {
            const QString v = cell(p);
            if (v.isEmpty())
                continue;
            const QString linked = trimCell(v);
            checkLength(linked, headerAt(p), 20);
            item.tamSeotudArt.push_back({linked, kind});
        }
    };
    addLinks(map.related, 1);
    addLinks(map.substitutes, 2);

    for (size_t i = 0; i < map.properties.size(); ++i) {
        const int pos = map.properties[i];
        if (cell(pos).isEmpty())
            continue;
        const QString& name = map.propertyNames.at(qsizetype(i));
        const std::optional<TArtImpPropertyType> type = lookups.FindPropertyType(name);
        if (!type)
            throw EZQError(_("Lisaomadust '%1' ei leitud").arg(name));
        const QString value = trimCell(cell(pos));
        TArtImpProperty p{name.left(20), value, type->ART_VAR_TYPE, type->ART_VAR_TYYP_ID};
        if (type->ART_VAR_TYPE == 3) {
            const std::optional<int> choice = lookups.FindChoice(type->ART_VAR_TYYP_ID, value);
            if (!choice)
                throw EZQError(_("Lisaomaduse '%1' valikväärtust '%2' ei leitud").arg(name, value));
            p.VAARTUS = QString::number(*choice);
        } else if (type->ART_VAR_TYPE == 2) {
            p.VAARTUS = shortestNumberText(reader.GetColFloat(pos));
        } else {
            checkLength(value, name, 500);
        }
        item.tamLisaOmadused.push_back(std::move(p));
    }
}

} // namespace

void StageArtImpRows(zq::ui::TEHTextFileImp& reader, const TArtImpColumnMap& map, TArtImpLookups& lookups,
                     std::vector<TArtImpItem>& staged, QStringList& errors) {
    int line = 2;
    for (bool more = reader.FirstRow(true); more; more = reader.NextRow(), ++line) {
        TArtImpItem item;
        item.reaNr = line;
        try {
            stageLine(reader, map, lookups, item);
        } catch (const EZQError& e) {
            const QString text = e.message().isEmpty() ? _("Tundmatu viga") : e.message();
            errors.append(text + QStringLiteral(" (#") + QString::number(line) + QLatin1Char(')'));
            continue;
        } catch (const std::exception&) {
            errors.append(_("Tundmatu viga") + QStringLiteral(" (#") + QString::number(line) +
                          QLatin1Char(')'));
            continue;
        }
        staged.push_back(std::move(item));
    }
}

} // namespace zq::warehouse
