// The print-form stream, versions 1 and 2: a form is written in the oldest
// version that holds it (2 only for barcode elements, which 1 knows not). All numbers are little-endian;
// texts are length-prefixed UTF-8 (core/util/stream_str).
//
//   "ZQPF"  int32 version
//   page:   int32 paper, double custom width, double custom height,
//           int32 orientation, double margins left, top, right, bottom
//   text report font (QFont::toString), text master data set
//   properties of the report
//   int32 band count, per band:
//     int32 kind (0 band, 1 sub-detail, 2 group, 3 child), int32 band type,
//     int32 three band references by index (-1 none; sub-detail: master,
//     header, footer; group: footer, master; child: parent),
//     flag own font [text font], properties,
//     int32 element count, per element:
//       int32 element type, flag own font [text font], properties
//   text form name
//
// Properties are int32 count, then per property its name and a tagged
// value: 0 none, 1 flag, 2 int32, 3 double, 4 text, 5 colour (its #AARRGGBB
// name, empty when unset), 6 bytes (int32 count; images as PNG). Fonts and
// band references are not among them: a font is written only where it is
// set (so that inheritance survives), references by index (names need not
// be unique).

#include "ui/printforms/printform.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/props.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSet>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace zq::printforms {

using zq::report::BandType;
using zq::report::ElementType;
using zq::report::Report;
using zq::report::ReportBand;
using zq::report::ReportChildBand;
using zq::report::ReportElement;
using zq::report::ReportGroup;
using zq::report::ReportSubDetail;
using namespace zq::util;

namespace {

// These numbers are stored in the stream, so an existing value must keep its meaning. The kind
// tells which C++ class a band has, which decides how addBandOfKind creates it and how its three
// references are read.
enum class BandKind : qint32 { Plain = 0, SubDetail = 1, Group = 2, Child = 3 };
// Written as a single byte before each property value. The fixed underlying type lets readValue
// cast an unknown byte to this enum and then refuse it.
enum class ValueTag : quint8 { None = 0, Flag = 1, Int = 2, Double = 3, Text = 4, Color = 5, Bytes = 6 };

// Never returns, which is why readValue and addBandOfKind can end in a call to it instead of a
// return value.
[[noreturn]] void damaged(const QString& what) {
    throw EPrintFormStream(PrintFormStreamFault::Damaged, QStringLiteral("Trükivorm on vigane: ") + what);
}

// --- primitives ------------------------------------------------------------

void writeDouble(QIODevice& s, double d) {
    // The number is copied bit for bit into an integer so that its byte order can be fixed. 1.0
    // has the bits 3FF0000000000000 and goes out as 00 00 00 00 00 00 F0 3F on every machine.
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    char buf[8];
    qToLittleEndian(bits, buf);
    WriteBytes(s, QByteArray(buf, 8));
}

// The reverse of writeDouble. Any bit pattern is accepted here, NaN and infinity too, so the
// callers have to check the result: readLength wants a length, readValue a finite number.
double readDouble(QIODevice& s) {
    const QByteArray bytes = ReadBytes(s, 8);
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double readLength(QIODevice& s) {
    const double d = readDouble(s);
    // The finiteness test is needed beside the range: NaN is neither below 0 nor above 100000 and
    // would pass both comparisons. Both ends, 0 and 100000, are accepted.
    if (!std::isfinite(d) || d < 0 || d > 100000)
        damaged(QStringLiteral("lehe mõõt %1 ei sobi").arg(d));
    return d;
}

void writeBlob(QIODevice& s, const QByteArray& bytes) {
    // Empty bytes are written as a count of 0 and nothing else, the form in which readValue
    // recognises an empty picture.
    writeInt32ToStream(s, qint32(bytes.size()));
    WriteBytes(s, bytes);
}

QByteArray readBlob(QIODevice& s) {
    const qint32 n = readInt32FromStream(s);
    // The count comes from the stream, so it is checked against it at one byte per item before
    // that many bytes are asked for.
    checkStreamCount(s, n, 1);
    return ReadBytes(s, n);
}

// For counts that are followed by items of varying size. The caller gives the fewest bytes one
// item can take, so that an absurd count is caught before the loop starts or memory is reserved
// for it.
qint32 readCount(QIODevice& s, qint64 minBytesPerItem) {
    const qint32 n = readInt32FromStream(s);
    checkStreamCount(s, n, minBytesPerItem);
    return n;
}

// --- properties ------------------------------------------------------------

void writeValue(QIODevice& s, const QVariant& v) {
    // The tag goes out before the value in every branch, since readValue has to know the kind
    // before it can tell how many bytes follow.
    auto tag = [&s](ValueTag t) { s.putChar(char(t)); };
    // The type the variant holds at run time decides the tag. The integer types listed share one
    // tag and float is widened to double, so the exact C++ type is not kept. A type with no case
    // of its own is stored as its text, and the property's setter must be able to take that text
    // back.
    switch (v.userType()) {
    case QMetaType::UnknownType:
        tag(ValueTag::None);
        return;
    case QMetaType::Bool:
        tag(ValueTag::Flag);
        writeFlag(s, v.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        tag(ValueTag::Int);
        writeInt32ToStream(s, v.toInt());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        tag(ValueTag::Double);
        writeDouble(s, v.toDouble());
        return;
    case QMetaType::QColor: {
        const QColor c = v.value<QColor>();
        tag(ValueTag::Color);
        // The unset colour needs its own mark: an invalid QColor also has a name, that of black,
        // and would come back as a real colour. HexArgb keeps the alpha, so half-transparent red
        // is "#80ff0000".
        WriteStrToStream(s, c.isValid() ? c.name(QColor::HexArgb) : QString());
        return;
    }
    case QMetaType::QImage: {
        const QImage img = v.value<QImage>();
        QByteArray png;
        // A null image leaves the byte array empty, and readValue turns that back into a null
        // QImage.
        if (!img.isNull()) {
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            img.save(&out, "PNG");
        }
        tag(ValueTag::Bytes);
        writeBlob(s, png);
        return;
    }
    case QMetaType::QByteArray:
        tag(ValueTag::Bytes);
        writeBlob(s, v.toByteArray());
        return;
    default:
        tag(ValueTag::Text);
        WriteStrToStream(s, v.toString());
        return;
    }
}

// Reads one tag and then what writeValue puts after it. The switch has no default: a byte that is
// no known tag, such as 9, matches no case and reaches the error at the end.
QVariant readValue(QIODevice& s) {
    char t = 0;
    if (!s.getChar(&t))
        damaged(QStringLiteral("andmed lõppevad ootamatult"));
    switch (ValueTag(quint8(t))) {
    case ValueTag::None:
        return {};
    case ValueTag::Flag:
        return readFlag(s);
    case ValueTag::Int:
        return readInt32FromStream(s);
    case ValueTag::Double: {
        // An infinite or NaN value stops here, before any property setter gets to see it.
        const double d = readDouble(s);
        if (!std::isfinite(d))
            damaged(QStringLiteral("arv ei ole lõplik"));
        return d;
    }
    case ValueTag::Text:
        return ReadStreamStr(s);
    case ValueTag::Color: {
        const QString name = ReadStreamStr(s);
        if (name.isEmpty())
            return QColor();
        const QColor c = QColor::fromString(name);
        if (!c.isValid())
            damaged(QStringLiteral("värv \"%1\" ei sobi").arg(name));
        return c;
    }
    case ValueTag::Bytes: {
        const QByteArray bytes = readBlob(s);
        // An empty picture is none; other bytes are for the property to read.
        return bytes.isEmpty() ? QVariant(QImage()) : QVariant(bytes);
    }
    }
    damaged(QStringLiteral("tundmatu väärtuse liik %1").arg(int(quint8(t))));
}

// Names written elsewhere than in the property block: fonts, the page,
// band references and read-only ones.
bool skipped(const QString& name, std::initializer_list<const char*> extra) {
    // The writer leaves these names out and the reader treats them as damage, so both sides must
    // pass the same list for the same kind of object.
    if (zq::report::props::isFontProperty(name))
        return true;
    for (const char* n : extra)
        if (zq::report::props::is(name, n))
            return true;
    return false;
}

// The page settings, which writePage stores as a block of their own before the properties.
const std::initializer_list<const char*> kReportSkipped = {"PaperSize",   "PageWidth",   "PageHeight",
                                                           "Orientation", "LeftMargin",  "TopMargin",
                                                           "RightMargin", "BottomMargin"};
// BandType and the references are stored as numbers at the head of each band. BandType has no
// setter in the band's table either, so it could not be restored as a property.
const std::initializer_list<const char*> kBandSkipped = {"BandType", "Master", "HeaderBand", "FooterBand",
                                                         "ParentBand"};
// An element has nothing to leave out beyond the font properties, which skipped() drops for every
// object.
const std::initializer_list<const char*> kElementSkipped = {};

// Works for the report, a band or an element, as all three offer propertyNames() and property().
// What propertyNames() lists is what gets stored, so a new property there enters the stream
// without a change here.
template <typename T>
void writeProperties(QIODevice& s, const T& object, std::initializer_list<const char*> skip) {
    // The names are filtered into a list first because the count stands before the properties and
    // must not include the skipped ones.
    QStringList names;
    for (const QString& n : object.propertyNames())
        if (!skipped(n, skip))
            names << n;
    writeInt32ToStream(s, qint32(names.size()));
    for (const QString& n : names) {
        WriteStrToStream(s, n);
        writeValue(s, object.property(n));
    }
}

// Sets the properties in stream order. Nothing here looks for missing or repeated names: a
// property that is absent keeps the value the object was created with, and one that comes twice is
// set twice. The text in "where" only names the object in error messages.
template <typename T>
void readProperties(QIODevice& s, T& object, std::initializer_list<const char*> skip, const QString& where) {
    // The smallest property: an empty name (4 bytes) and the tag of none.
    const qint32 n = readCount(s, 5);
    for (qint32 i = 0; i < n; ++i) {
        // Name and value are both read before the name is judged, so the message can speak of the
        // property by name.
        const QString name = ReadStreamStr(s);
        const QVariant value = readValue(s);
        if (skipped(name, skip))
            damaged(QStringLiteral("%1 omadus \"%2\" ei kuulu omaduste hulka").arg(where, name));
        bool set = false;
        // A setter can refuse a value in two ways, by throwing or by returning false. Both end as
        // damage, with the object and the property named in the message.
        try {
            set = object.setProperty(name, value);
        } catch (const EZQError& e) {
            damaged(QStringLiteral("%1 omadus \"%2\": %3").arg(where, name, e.message()));
        }
        if (!set)
            damaged(QStringLiteral("%1 omadust \"%2\" ei saa seada väärtusele \"%3\"")
                        .arg(where, name, value.toString().left(80)));
    }
}

// font() also answers for an object that merely inherits its font, so the caller must say whether
// the font is its own. For an inherited one only the flag is written.
void writeFont(QIODevice& s, bool own, const QFont& font) {
    writeFlag(s, own);
    if (own)
        WriteStrToStream(s, font.toString());
}

// No value means that the object inherits. The callers then leave setFont alone, since calling it
// would give the object a font of its own.
std::optional<QFont> readFont(QIODevice& s) {
    if (!readFlag(s))
        return std::nullopt;
    const QString text = ReadStreamStr(s);
    QFont font;
    if (!font.fromString(text))
        damaged(QStringLiteral("kiri \"%1\" ei sobi").arg(text.left(80)));
    return font;
}

// --- page --------------------------------------------------------------------

void writePage(QIODevice& s, const zq::report::PageSetup& page) {
    writeInt32ToStream(s, qint32(page.paperSize()));
    // The custom size is written for every paper, not just for Custom, so the page block has the
    // same length in all forms.
    writeDouble(s, page.customSize().width());
    writeDouble(s, page.customSize().height());
    writeInt32ToStream(s, qint32(page.orientation()));
    const QMarginsF m = page.margins();
    for (double d : {m.left(), m.top(), m.right(), m.bottom()})
        writeDouble(s, d);
}

zq::report::PageSetup readPage(QIODevice& s) {
    using zq::report::Orientation;
    using zq::report::PaperSize;
    zq::report::PageSetup page;
    const qint32 paper = readInt32FromStream(s);
    // The range test takes A4 as the first and Custom as the last paper size. A size added to the
    // enum has to go between them.
    if (paper < qint32(PaperSize::A4) || paper > qint32(PaperSize::Custom))
        damaged(QStringLiteral("tundmatu paberi suurus %1").arg(paper));
    const double w = readLength(s);
    const double h = readLength(s);
    const qint32 orientation = readInt32FromStream(s);
    if (orientation != qint32(Orientation::Portrait) && orientation != qint32(Orientation::Landscape))
        damaged(QStringLiteral("tundmatu paberi suund %1").arg(orientation));
    // Filled in the order in which writePage stores the margins: left, top, right, bottom.
    double m[4];
    for (double& d : m)
        d = readLength(s);
    page.setCustomSize(QSizeF(w, h));    // also makes the paper Custom ...
    page.setPaperSize(PaperSize(paper)); // ... so the paper comes after it
    page.setOrientation(Orientation(orientation));
    page.setMargins(m[0], m[1], m[2], m[3]);
    // Bands are laid out in the body: a page without one could never fill.
    const QRectF body = page.bodyRect();
    if (body.width() < 1 || body.height() < 1)
        damaged(QStringLiteral("veerised ei jäta lehele ruumi"));
    return page;
}

// --- bands -------------------------------------------------------------------

struct BandRefs {
    // The indexes are those of report.bands(). All three are stored for every kind of band, with
    // -1 in the places a kind does not use.
    qint32 a = -1, b = -1, c = -1;
};

// Goes by the class of the object and not by type(), because refsOf and linkBand also choose the
// references by class.
BandKind kindOf(const ReportBand& band) {
    if (dynamic_cast<const ReportSubDetail*>(&band))
        return BandKind::SubDetail;
    if (dynamic_cast<const ReportGroup*>(&band))
        return BandKind::Group;
    if (dynamic_cast<const ReportChildBand*>(&band))
        return BandKind::Child;
    return BandKind::Plain;
}

// Compares addresses, so bands with equal or empty names are still told apart. A band that does
// not belong to this report gives -1, just like a null pointer.
qint32 indexOf(const Report& report, const ReportBand* band) {
    if (!band)
        return -1;
    const auto& bands = report.bands();
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].get() == band)
            return qint32(i);
    return -1;
}

// The order of the three places must match linkBand. A sub-detail with master 1, header band 2 and
// no footer gives 1, 2, -1. A group differs in that its footer comes first and its master second.
BandRefs refsOf(const Report& report, const ReportBand& band) {
    if (auto* sub = dynamic_cast<const ReportSubDetail*>(&band))
        return {indexOf(report, sub->master()), indexOf(report, sub->headerBand()),
                indexOf(report, sub->footerBand())};
    if (auto* group = dynamic_cast<const ReportGroup*>(&band))
        return {indexOf(report, group->footerBand()), indexOf(report, group->master()), -1};
    if (auto* child = dynamic_cast<const ReportChildBand*>(&band))
        return {indexOf(report, child->parentBand()), -1, -1};
    return {};
}

void writeBand(QIODevice& s, const Report& report, const ReportBand& band) {
    // The kind goes first because readBands must create the band before it can read a font,
    // properties or elements into it.
    writeInt32ToStream(s, qint32(kindOf(band)));
    writeInt32ToStream(s, qint32(band.type()));
    const BandRefs refs = refsOf(report, band);
    for (qint32 r : {refs.a, refs.b, refs.c})
        writeInt32ToStream(s, r);
    writeFont(s, band.hasOwnFont(), band.font());
    writeProperties(s, band, kBandSkipped);
    writeInt32ToStream(s, qint32(band.elements().size()));
    for (const auto& e : band.elements()) {
        writeInt32ToStream(s, qint32(e->type()));
        writeFont(s, e->hasOwnFont(), e->font());
        writeProperties(s, *e, kElementSkipped);
    }
}

// Creates the band without its links, as the bands it refers to may come later in the stream;
// linkBand sets them afterwards. The stored type matters for plain bands only, since the other
// kinds are created by their own methods.
ReportBand* addBandOfKind(Report& report, qint32 kind, qint32 type) {
    switch (BandKind(kind)) {
    case BandKind::SubDetail:
        return report.addSubDetail();
    case BandKind::Group:
        return report.addGroup({}, {});
    case BandKind::Child:
        return report.addChildBand(nullptr);
    case BandKind::Plain:
        // SubDetail and Child are refused as plain bands because they have classes of their own: a
        // plain band of such a type would have nowhere to keep its references.
        if (type < qint32(BandType::Title) || type > qint32(BandType::Child) ||
            BandType(type) == BandType::SubDetail || BandType(type) == BandType::Child)
            damaged(QStringLiteral("tundmatu riba liik %1").arg(type));
        return report.addBand(BandType(type));
    }
    damaged(QStringLiteral("tundmatu riba tüüp %1").arg(kind));
}

// The newest element type a version knows: a version 1 stream with a
// barcode in it was not written by this program.
ElementType lastElementType(qint32 version) {
    return version < 2 ? ElementType::RichText : ElementType::Barcode;
}

void readElements(QIODevice& s, ReportBand& band, const QString& where, qint32 version) {
    // The smallest element: its type, the font flag and an empty property list.
    const qint32 n = readCount(s, 9);
    for (qint32 i = 0; i < n; ++i) {
        const qint32 type = readInt32FromStream(s);
        if (type < qint32(ElementType::Label) || type > qint32(lastElementType(version)))
            damaged(QStringLiteral("tundmatu elemendi liik %1").arg(type));
        auto element = ReportElement::create(ElementType(type));
        if (const auto font = readFont(s))
            element->setFont(*font);
        // The band takes over the element here and the local pointer is empty afterwards, so the
        // properties are set through the pointer that addElement returns.
        ReportElement* placed = band.addElement(std::move(element));
        readProperties(s, *placed, kElementSkipped, where + QStringLiteral(" element %1").arg(i + 1));
    }
}

// A band of the index, or none for -1; anything else is damage.
ReportBand* bandAt(const Report& report, qint32 index, const ReportBand& self) {
    if (index == -1)
        return nullptr;
    const auto& bands = report.bands();
    // The range is tested before the element is accessed. With three bands the indexes 0 to 2 are
    // allowed, less the band's own, because no band may refer to itself.
    if (index < 0 || index >= qint32(bands.size()) || bands[size_t(index)].get() == &self)
        damaged(QStringLiteral("riba viide %1 ei sobi").arg(index));
    return bands[size_t(index)].get();
}

ReportSubDetail* subDetailAt(const Report& report, qint32 index, const ReportBand& self) {
    ReportBand* band = bandAt(report, index, self);
    // The cast of a null pointer is null again, so -1 still means no reference. Only a band that
    // exists but is no sub-detail counts as damage.
    auto* sub = dynamic_cast<ReportSubDetail*>(band);
    if (band && !sub)
        damaged(QStringLiteral("riba viide %1 ei ole alamriba").arg(index));
    return sub;
}

// The reverse of refsOf, with the same order of places. Whatever stands in a place that the kind
// does not use is ignored, and so are all three for a plain band.
void linkBand(const Report& report, ReportBand& band, const BandRefs& refs) {
    if (auto* sub = dynamic_cast<ReportSubDetail*>(&band)) {
        sub->setMaster(subDetailAt(report, refs.a, band));
        sub->setHeaderBand(bandAt(report, refs.b, band));
        sub->setFooterBand(bandAt(report, refs.c, band));
    } else if (auto* group = dynamic_cast<ReportGroup*>(&band)) {
        group->setFooterBand(bandAt(report, refs.a, band));
        group->setMaster(subDetailAt(report, refs.b, band));
    } else if (auto* child = dynamic_cast<ReportChildBand*>(&band)) {
        child->setParentBand(bandAt(report, refs.a, band));
    }
}

// Masters of sub-details and parents of child bands must end somewhere: a
// circle would make the engine print without end.
void checkChains(const Report& report) {
    const auto& bands = report.bands();
    // One step upwards. A child band may hang on a sub-detail or on another child, so a chain can
    // pass through both kinds. Any other band ends it, a group included.
    auto up = [](const ReportBand* b) -> const ReportBand* {
        if (auto* sub = dynamic_cast<const ReportSubDetail*>(b))
            return sub->master();
        if (auto* child = dynamic_cast<const ReportChildBand*>(b))
            return child->parentBand();
        return nullptr;
    };
    for (const auto& start : bands) {
        // Without a circle a chain can take fewer steps than there are bands, so exceeding their
        // number proves one. Two sub-details that are each other's master give the steps 1, 2 and
        // then 3, which is more than 2.
        size_t steps = 0;
        for (const ReportBand* b = up(start.get()); b; b = up(b))
            if (++steps > bands.size())
                damaged(QStringLiteral("ribade viited on ringis"));
    }
}

void readBands(QIODevice& s, Report& report, qint32 version) {
    // The smallest band: five numbers, the font flag, two empty counts.
    const qint32 n = readCount(s, 29);
    // The references wait here until all bands exist, since a band may refer to one further on in
    // the stream.
    std::vector<BandRefs> refs;
    refs.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i) {
        const QString where = QStringLiteral("riba %1").arg(i + 1);
        const qint32 kind = readInt32FromStream(s);
        const qint32 type = readInt32FromStream(s);
        BandRefs r;
        r.a = readInt32FromStream(s);
        r.b = readInt32FromStream(s);
        r.c = readInt32FromStream(s);
        ReportBand* band = addBandOfKind(report, kind, type);
        if (const auto font = readFont(s))
            band->setFont(*font);
        readProperties(s, *band, kBandSkipped, where);
        readElements(s, *band, where, version);
        refs.push_back(r);
    }
    // The second pass pairs the band at position i of the report with the references at position
    // i, so the report must hold no bands before reading starts and must keep the order in which
    // they were added.
    for (qint32 i = 0; i < n; ++i)
        linkBand(report, *report.bands()[size_t(i)], refs[size_t(i)]);
    // Has to wait for the last link, as a circle can be closed by any of them.
    checkChains(report);
}

// The magic is read with a plain read and its length tested here, so a stream of fewer than four
// bytes also counts as foreign and not as damaged.
qint32 readMagicAndVersion(QIODevice& s) {
    const QByteArray magic = s.read(4);
    if (magic.size() < 4 || std::memcmp(magic.constData(), kPrintFormMagic, 4) != 0)
        throw EPrintFormStream(PrintFormStreamFault::Foreign,
                               QStringLiteral("Trükivorm on tundmatus vormingus: see ei ole selle "
                                              "programmi trükivorm."));
    const qint32 version = readInt32FromStream(s);
    // Checked before anything else is read, since the layout of a newer version is unknown. It has
    // a fault of its own so that a caller can tell it from damage.
    if (version > kPrintFormVersion)
        throw EPrintFormStream(PrintFormStreamFault::Newer,
                               QStringLiteral("Trükivorm on salvestatud programmi uuema versiooniga "
                                              "(vormingu versioon %1, see programm loeb versioonini %2). "
                                              "Uuenda programmi.")
                                   .arg(version)
                                   .arg(kPrintFormVersion));
    if (version < 1)
        damaged(QStringLiteral("vormingu versioon %1 ei sobi").arg(version));
    return version;
}

// The oldest version that holds the form: a form without barcodes stays
// readable by programs that know only version 1, and its bytes stay as they
// were.
qint32 versionFor(const Report& report) {
    // Goes together with lastElementType: an element type that raises the version here must be
    // refused there for the older versions, and a later type needs a place in both.
    for (const auto& band : report.bands())
        for (const auto& e : band->elements())
            if (e->type() == ElementType::Barcode)
                return 2;
    return 1;
}

} // namespace

// The report must not be null. The order of the parts is the format itself, and readPrintForm
// repeats it step by step. The version is worked out from the content, so adding a single barcode
// turns a version 1 form into version 2.
void writePrintForm(QIODevice& s, const PrintForm& form) {
    const Report& report = *form.report;
    WriteBytes(s, QByteArray(kPrintFormMagic, 4));
    writeInt32ToStream(s, versionFor(report));
    writePage(s, report.pageSetup());
    WriteStrToStream(s, report.font().toString());
    WriteStrToStream(s, form.masterDataSet);
    writeProperties(s, report, kReportSkipped);
    writeInt32ToStream(s, qint32(report.bands().size()));
    for (const auto& band : report.bands())
        writeBand(s, report, *band);
    WriteUtf8StrToStream(s, form.name);
}

QByteArray printFormBytes(const PrintForm& form) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    writePrintForm(out, form);
    return bytes;
}

// Fills the report that a new PrintForm brings with it. Every failure leaves as an exception, so
// the caller never gets a half-read form.
PrintForm readPrintForm(QIODevice& s) {
    PrintForm form;
    try {
        const qint32 version = readMagicAndVersion(s);
        Report& report = *form.report;
        report.setPageSetup(readPage(s));
        const QString fontText = ReadStreamStr(s);
        QFont font;
        if (!font.fromString(fontText))
            damaged(QStringLiteral("kiri \"%1\" ei sobi").arg(fontText.left(80)));
        report.setFont(font);
        form.masterDataSet = ReadStreamStr(s);
        // The report's own values come before the bands, as they do in writePrintForm. The version
        // matters only further down, where it limits the element types.
        readProperties(s, report, kReportSkipped, QStringLiteral("aruande"));
        readBands(s, report, version);
        // Reading ends with the name. Bytes after it stay in the stream and are not looked at.
        form.name = ReadStreamStr(s);
    } catch (const EPrintFormStream&) {
        // This error already says what kind of fault it is. Foreign and Newer must reach the
        // caller as they are and not be turned into damage by the next handler.
        throw;
    } catch (const EZQError& e) {
        // A count that does not fit or a stream that ends early.
        damaged(e.message());
    }
    return form;
}

PrintForm printFormFromBytes(const QByteArray& bytes) {
    // QBuffer works on a QByteArray that is not const, hence the copy, which shares its data with
    // the original.
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    return readPrintForm(in);
}

// Looks at the first eight bytes only and never throws for bad content. Empty bytes give 0, and
// bytes that are too short or lack the magic give -1. Otherwise the number comes back as stored,
// without a comparison with kPrintFormVersion: the magic followed by 02 00 00 00 gives 2.
qint32 printFormStreamVersion(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return 0;
    if (bytes.size() < 8 || std::memcmp(bytes.constData(), kPrintFormMagic, 4) != 0)
        return -1;
    return qFromLittleEndian<qint32>(bytes.constData() + 4);
}

} // namespace zq::printforms
