/*
 * Checks the report's object model without preparing a page: units, paper and margins, and the
 * properties that are read and written by name. Setting a property takes a loosely typed value,
 * converts it to the property's own type and answers with true or false; reading it gives back the
 * converted form. Bands refer to each other by name in the same way, with the report looking the
 * names up. The tests share no state, each one building the objects it needs.
 */
#include "ui/report/report.h"

#include <gtest/gtest.h>

using namespace zq::report;

namespace {

// value in unit and mm are the same length, so each case serves for both directions.
struct UnitCase {
    Unit unit;
    double value;
    double mm;
};

class UnitConversion : public ::testing::TestWithParam<UnitCase> {};

// The tolerance has to cover the rounded numbers in the table: 718 pixels are 718 * 25.4 / 96 =
// 189.9708 mm, and 189.971 mm converts back to 718.0006 pixels.
TEST_P(UnitConversion, ToAndFromMillimetres) {
    const UnitCase& c = GetParam();
    EXPECT_NEAR(toMm(c.value, c.unit), c.mm, 1e-3);
    EXPECT_NEAR(fromMm(c.mm, c.unit), c.value, 1e-3);
}

// The layouts' pixel sizes are screen pixels at 96 dpi: an A4 page header
// between 10 mm margins is 718 of them.
INSTANTIATE_TEST_SUITE_P(Cases, UnitConversion,
                         ::testing::Values(UnitCase{Unit::Millimetre, 12.5, 12.5},
                                           UnitCase{Unit::TenthMillimetre, 125, 12.5},
                                           UnitCase{Unit::Pixel, 718, 189.971},
                                           UnitCase{Unit::Pixel, 96, 25.4}, UnitCase{Unit::Inch, 2, 50.8},
                                           UnitCase{Unit::Point, 72, 25.4}));

// width and height are those expected after the orientation has been applied, so a landscape case
// lists the long side first.
struct PaperCase {
    PaperSize paper;
    Orientation orientation;
    double width;
    double height;
};

class PaperSizes : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperSizes, PageSizeFollowsOrientation) {
    const PaperCase& c = GetParam();
    PageSetup ps;
    ps.setPaperSize(c.paper);
    ps.setOrientation(c.orientation);
    EXPECT_NEAR(ps.pageSize().width(), c.width, 1e-9);
    EXPECT_NEAR(ps.pageSize().height(), c.height, 1e-9);
    // A new page setup has 10 mm margins left and right, hence the 20. The margins stay the same
    // when the page is turned: A4 landscape has 297 - 20 = 277 mm.
    EXPECT_NEAR(ps.bodyWidth(), c.width - 20, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperSizes,
                         ::testing::Values(PaperCase{PaperSize::A4, Orientation::Portrait, 210, 297},
                                           PaperCase{PaperSize::A4, Orientation::Landscape, 297, 210},
                                           PaperCase{PaperSize::A5, Orientation::Portrait, 148, 210},
                                           PaperCase{PaperSize::Letter, Orientation::Portrait, 215.9, 279.4},
                                           PaperCase{PaperSize::Legal, Orientation::Landscape, 355.6,
                                                     215.9}));

// A custom size is not sorted into a short and a long side. Portrait takes it as given, even when
// it is wider than tall, and landscape swaps the two sides, which here makes the page upright.
TEST(PageSetupCustom, CustomSizeAsItLiesAndItsMargins) {
    PageSetup ps;
    ps.setCustomSize(QSizeF(100, 50)); // a label wider than tall
    ps.setMargins(2, 3, 4, 5);
    EXPECT_EQ(ps.paperSize(), PaperSize::Custom);
    EXPECT_EQ(ps.pageSize(), QSizeF(100, 50));
    // The margins go in as left, top, right, bottom: the body starts at (2, 3) and is 100 - 2 - 4
    // = 94 wide and 50 - 3 - 5 = 42 high.
    EXPECT_EQ(ps.bodyRect(), QRectF(2, 3, 94, 42));
    ps.setOrientation(Orientation::Landscape);
    EXPECT_EQ(ps.pageSize(), QSizeF(50, 100));
}

// The same number means another length after the units change: 55 pixels are 55 * 25.4 / 96 =
// 14.552 mm, 55 tenths are 5.5 mm. An unknown unit name is refused with false.
TEST(ReportUnits, LayoutWrittenInPixelsConverts) {
    Report r;
    r.setUnits(Unit::Pixel);
    EXPECT_NEAR(r.toMm(55), 14.552, 1e-3); // the page header of the base layout
    EXPECT_TRUE(r.setProperty(QStringLiteral("Units"), QStringLiteral("TenthMM")));
    EXPECT_NEAR(r.toMm(55), 5.5, 1e-9);
    EXPECT_FALSE(r.setProperty(QStringLiteral("Units"), QStringLiteral("furlongs")));
}

// --- the property surface (stored forms and the designer use it) ---------

struct PropertyCase {
    // A property name, what is written to it and what must be read back. readBack is given only
    // where the stored type differs from the written one, as when the text "true" comes back as a
    // bool or "Right" as alignment flags.
    const char* name;
    QVariant value;
    QVariant readBack; // invalid: the same as value
};

class ElementProperties : public ::testing::TestWithParam<PropertyCase> {};

// A DBText is used because it has the common element properties as well as the data and format
// ones in the table. The band takes over the created element, and e only points to it.
TEST_P(ElementProperties, RoundTrip) {
    Report report;
    ReportBand* band = report.addBand(BandType::Detail, QStringLiteral("QRBand2"));
    ReportElement* e = band->addElement(ReportElement::create(ElementType::DBText));
    const PropertyCase& c = GetParam();
    ASSERT_TRUE(e->setProperty(QString::fromLatin1(c.name), c.value)) << c.name;
    // An empty {} in the table is an invalid QVariant and selects the written value itself as the
    // expected one.
    const QVariant expected = c.readBack.isValid() ? c.readBack : c.value;
    EXPECT_EQ(e->property(QString::fromLatin1(c.name)), expected) << c.name;
    EXPECT_TRUE(e->propertyNames().contains(QString::fromLatin1(c.name), Qt::CaseInsensitive)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementProperties,
    ::testing::Values(PropertyCase{"Left", 12.5, {}}, PropertyCase{"Width", 40.0, {}},
                      PropertyCase{"Name", QStringLiteral("QRDBText3"), {}},
                      PropertyCase{"DataSet", QStringLiteral("quKanded"), {}},
                      PropertyCase{"DataField", QStringLiteral("REA_SELGITUS"), {}},
                      PropertyCase{"DisplayFormat", QStringLiteral("#,##0.00"), {}},
                      PropertyCase{"AutoStretch", true, {}},
                      PropertyCase{"WordWrap", QStringLiteral("true"), true},
                      PropertyCase{"Alignment", QStringLiteral("Right"), int(Qt::AlignRight | Qt::AlignTop)},
                      PropertyCase{"FontName", QStringLiteral("Arial"), {}},
                      PropertyCase{"FontSize", 5.0, {}}, PropertyCase{"FontBold", true, {}},
                      PropertyCase{"FrameBottom", 1, true}, PropertyCase{"FrameWidth", 0.5, {}},
                      PropertyCase{"Tag", 3, {}}, PropertyCase{"Visible", false, {}}));

// Stored print forms and the designer name properties by these lists: the
// names and their order stay as they are.
TEST(PropertyLists, KeepTheirNamesAndOrder) {
    // The part common to the element types, which comes first in each list; the names a type adds
    // follow it.
    const QString element = QStringLiteral(
        "Name Left Top Width Height Font FontName FontSize FontBold FontItalic FontUnderline FontColor Color "
        "Transparent Alignment WordWrap AutoSize AutoStretch Visible Tag FrameTop FrameBottom FrameLeft "
        "FrameRight FrameWidth FrameColor");
    const std::pair<ElementType, const char*> elements[] = {
        {ElementType::Label, "Caption"},
        {ElementType::DBText, "DataSet DataField DisplayFormat"},
        {ElementType::SysData, "Data Text OfText"},
        {ElementType::Expression, "Expression Mask ResetAfterPrint Master"},
        {ElementType::Shape, "Shape PenWidth PenColor BrushColor"},
        {ElementType::Image, "Picture DataSet DataField Stretch Center KeepAspect"},
        {ElementType::RichText, "Html DataSet DataField"},
        {ElementType::Barcode, "BarcodeType DataSet DataField Expression Text ShowText"},
    };
    // Comparing the joined text checks names, order and completeness in one go: a property that is
    // added, moved or renamed fails here until this list is changed too.
    for (const auto& [type, own] : elements)
        EXPECT_EQ(ReportElement::create(type)->propertyNames().join(u' '),
                  element + u' ' + QString::fromLatin1(own))
            << ReportElement::typeName(type).toStdString();

    Report report;
    const QString band = QStringLiteral(
        "Name BandType Height Enabled ForceNewPage Tag Color Transparent FrameTop FrameBottom FrameLeft "
        "FrameRight FrameWidth FrameColor Font FontName FontSize FontBold FontItalic FontUnderline");
    EXPECT_EQ(report.addBand(BandType::Detail)->propertyNames().join(u' '), band);
    // Sub-details and groups begin with the plain band's list and append their own names, so what
    // reads a band's properties works for them as well.
    EXPECT_EQ(report.addSubDetail(QStringLiteral("sd"))->propertyNames().join(u' '),
              band + QStringLiteral(" DataSet Master HeaderBand FooterBand PrintIfEmpty"));
    EXPECT_EQ(report.addGroup(QStringLiteral("g"), QStringLiteral("NR"))->propertyNames().join(u' '),
              band + QStringLiteral(" Expression FooterBand Master"));
}

// An alias is read and written like its property but not listed; a read-only
// property cannot be written.
TEST(PropertyLists, AliasesAndReadOnlyProperties) {
    // Mask is a second name for DisplayFormat: writing one changes the other. Names are matched
    // without regard to case, so "mask" finds it too.
    ReportDBText text;
    EXPECT_TRUE(text.setProperty(QStringLiteral("Mask"), QStringLiteral("0.00")));
    EXPECT_EQ(text.displayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(text.property(QStringLiteral("mask")), QVariant(QStringLiteral("0.00")));
    Report report;
    ReportBand* band = report.addBand(BandType::Detail);
    EXPECT_EQ(band->property(QStringLiteral("BandType")), QVariant(ReportBand::typeName(BandType::Detail)));
    // Refused whatever the value is: "Title" is a valid band type and true is not, and both give
    // false and leave the type as it was.
    EXPECT_FALSE(band->setProperty(QStringLiteral("BandType"), QStringLiteral("Title")));
    EXPECT_FALSE(band->setProperty(QStringLiteral("BandType"), true));
    EXPECT_EQ(band->type(), BandType::Detail);
}

// A refusal is a false result, not an exception. It covers an unknown name, text that is not a
// number or a bool, a number out of range and an enum name that does not exist. Property and enum
// names are accepted in any case, as "caption" and "pagenumberofcount" show.
TEST(ElementPropertiesRefused, UnknownNamesAndUnsuitableValues) {
    ReportLabel label(QStringLiteral("x"));
    EXPECT_FALSE(label.setProperty(QStringLiteral("NoSuchThing"), 1));
    EXPECT_FALSE(label.setProperty(QStringLiteral("Left"), QStringLiteral("vasak")));
    EXPECT_FALSE(label.setProperty(QStringLiteral("FontSize"), -2));
    EXPECT_FALSE(label.setProperty(QStringLiteral("Transparent"), QStringLiteral("maybe")));
    EXPECT_TRUE(label.setProperty(QStringLiteral("caption"), QStringLiteral("Kokku:")));
    EXPECT_EQ(label.caption(), QStringLiteral("Kokku:"));
    ReportSysData sys;
    EXPECT_FALSE(sys.setProperty(QStringLiteral("Data"), QStringLiteral("Weather")));
    EXPECT_TRUE(sys.setProperty(QStringLiteral("Data"), QStringLiteral("pagenumberofcount")));
    EXPECT_EQ(sys.data(), SysDataKind::PageNumberOfCount);
}

TEST(BandProperties, BandsNameEachOtherByName) {
    Report report;
    ReportSubDetail* sub = report.addSubDetail(QStringLiteral("sbKanded"));
    ReportBand* footer = report.addBand(BandType::GroupFooter, QStringLiteral("gfKanded"));
    ReportGroup* group = report.addGroup(QStringLiteral("grKonto"), QStringLiteral("KONTO_NR"));
    // Created without a parent; the link is made later by name through ParentBand and can then be
    // followed from both ends.
    ReportChildBand* child = report.addChildBand(nullptr, QStringLiteral("ChildBand1"));
    EXPECT_TRUE(sub->setProperty(QStringLiteral("FooterBand"), QStringLiteral("gfKanded")));
    EXPECT_EQ(sub->footerBand(), footer);
    // The name must belong to a band that already exists in the report. For Master that is not
    // enough: the band must also be a sub-detail, which gfKanded is not.
    EXPECT_FALSE(sub->setProperty(QStringLiteral("HeaderBand"), QStringLiteral("puudub")));
    EXPECT_TRUE(group->setProperty(QStringLiteral("Master"), QStringLiteral("sbKanded")));
    EXPECT_EQ(group->master(), sub);
    EXPECT_FALSE(
        group->setProperty(QStringLiteral("Master"), QStringLiteral("gfKanded"))); // not a sub-detail
    EXPECT_TRUE(child->setProperty(QStringLiteral("ParentBand"), QStringLiteral("gfKanded")));
    EXPECT_EQ(footer->childBand(), child);
    EXPECT_TRUE(footer->setProperty(QStringLiteral("Height"), 9));
    EXPECT_DOUBLE_EQ(footer->height(), 9);
    EXPECT_EQ(footer->property(QStringLiteral("BandType")), QStringLiteral("GroupFooter"));
    // Removing a band leaves no dangling links.
    report.removeBand(footer);
    // The removed band was the footer of sub and the parent of child, so both links have to be
    // cleared. The footer pointer itself is not used after the removal.
    EXPECT_EQ(sub->footerBand(), nullptr);
    EXPECT_EQ(child->parentBand(), nullptr);
}

TEST(ReportProperties, PageAndOptions) {
    Report r;
    EXPECT_TRUE(r.setProperty(QStringLiteral("PaperSize"), QStringLiteral("Letter")));
    EXPECT_TRUE(r.setProperty(QStringLiteral("Orientation"), QStringLiteral("Landscape")));
    EXPECT_NEAR(r.property(QStringLiteral("PageWidth")).toDouble(), 279.4, 1e-9);
    // Setting one side turns the paper into a custom size and keeps the other side as it was:
    // Letter in landscape is 279.4 x 215.9, so the result is 300 x 215.9, not turned a second
    // time.
    EXPECT_TRUE(r.setProperty(QStringLiteral("PageWidth"), 300));
    EXPECT_EQ(r.pageSetup().paperSize(), PaperSize::Custom);
    EXPECT_EQ(r.pageSetup().pageSize(), QSizeF(300, 215.9));
    EXPECT_TRUE(r.setProperty(QStringLiteral("LeftMargin"), 15));
    // 15 mm on the left, just set, and the 10 mm the right margin starts with: 300 - 25 = 275.
    EXPECT_NEAR(r.bodyWidth(), 300 - 25, 1e-9);
    EXPECT_TRUE(r.setProperty(QStringLiteral("Copies"), 3));
    EXPECT_EQ(r.copies(), 3);
    EXPECT_FALSE(r.setProperty(QStringLiteral("Copies"), 0));
    EXPECT_TRUE(r.setProperty(QStringLiteral("PrintIfEmpty"), false));
    EXPECT_FALSE(r.printIfEmpty());
    EXPECT_FALSE(r.setProperty(QStringLiteral("PaperSize"), QStringLiteral("B17")));
}

// A font is looked up when asked for, from element to band to report, so the label sees a band
// font set after the label was made.
TEST(FontInheritance, ElementFollowsBandAndReportUntilItHasItsOwn) {
    Report r;
    r.setFont(QFont(QStringLiteral("Arial"), 10));
    ReportBand* band = r.addBand(BandType::Detail);
    ReportLabel* label = band->addLabel(QStringLiteral("x"), QRectF(0, 0, 10, 5));
    EXPECT_EQ(label->font().pointSizeF(), 10);
    QFont eleven(QStringLiteral("Arial"));
    // 11 pixels at 96 dpi are 11 * 72 / 96 = 8.25 points.
    eleven.setPointSizeF(pixelsToPoints(11)); // "Arial 11 pixels"
    band->setFont(eleven);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);
    // Setting a single font property gives the label a font of its own. The band it used to follow
    // keeps 8.25.
    label->setProperty(QStringLiteral("FontSize"), 5);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 5);
    EXPECT_DOUBLE_EQ(band->font().pointSizeF(), 8.25);
}

} // namespace
