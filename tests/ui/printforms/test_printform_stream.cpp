// The print-form stream: forms read back as they were written and print the
// same pages; streams of another program, of a newer version, cut short or
// inconsistent are refused with their reason and build nothing.

#include "core/util/stream_str.h"
#include "tests/ui/printforms/printform_samples.h"
#include "ui/printforms/printform.h"
#include "ui/printforms/printformstore.h"
#include "ui/report/band.h"
#include "ui/report/barcode.h"
#include "ui/report/page.h"
#include "ui/report/prepared.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace zq::printforms;
using zq::report::BandType;

// The sample invoice has an expression that calls SUMMA_S0NADEGA, and reading a stream is refused
// when an expression names an unregistered function. The registration is shared by the whole
// process, so it is made anew before each test and taken away after it. A test may therefore
// unregister the function itself without upsetting the next one.
class PrintFormStreamTest : public ::testing::Test {
protected:
    void SetUp() override { zq::test::registerAmountInWords(); }
    void TearDown() override { zq::report::unregisterReportFunction(QStringLiteral("SUMMA_S0NADEGA")); }
};

// Gives the report as text, one dump per page, so that two reports can be compared with a plain
// list comparison. Each call binds its own fresh sample rows, which makes the results of separate
// calls comparable.
QStringList renderedPages(zq::report::Report& report) {
    zq::test::SampleData data;
    data.bind(report);
    const auto prepared = report.prepare();
    QStringList pages;
    for (int i = 0; i < prepared->pageCount(); ++i)
        pages << zq::report::dumpPage(*prepared->page(i), prepared->pageCount());
    // The sample rows die with this function while the report lives on in the caller, so the
    // report must let go of its source first.
    report.setDataSource(nullptr);
    return pages;
}

// Compares the read form with the original in three ways: member by member, by writing it again to
// bytes, and by the text of its printed pages.
TEST_F(PrintFormStreamTest, FormReadsBackWithItsStructureAndPrintsTheSamePages) {
    PrintForm original = zq::test::sampleInvoiceForm();
    const QByteArray bytes = printFormBytes(original);
    PrintForm read = printFormFromBytes(bytes);

    EXPECT_EQ(read.name, QStringLiteral("Müügiarve õ/ä"));
    EXPECT_EQ(read.masterDataSet, QStringLiteral("quRead"));
    EXPECT_EQ(read.report->pageSetup(), original.report->pageSetup());
    EXPECT_EQ(read.report->title(), QStringLiteral("Arve"));
    EXPECT_EQ(read.report->copies(), 2);
    // The loop below indexes both band lists with the same i, so a difference in size must stop
    // the test here. The element lists are guarded in the same way.
    ASSERT_EQ(read.report->bands().size(), original.report->bands().size());
    for (size_t i = 0; i < read.report->bands().size(); ++i) {
        const auto& a = *original.report->bands()[i];
        const auto& b = *read.report->bands()[i];
        SCOPED_TRACE(a.name().toStdString());
        EXPECT_EQ(b.type(), a.type());
        // typeid on these references gives the class of the object itself. It catches a band that
        // was rebuilt with the right type value but as another C++ class.
        EXPECT_EQ(typeid(b), typeid(a));
        // An inherited font and an own font of the same family look alike through font(), so the
        // flag is compared separately.
        EXPECT_EQ(b.hasOwnFont(), a.hasOwnFont());
        ASSERT_EQ(b.elements().size(), a.elements().size());
        // The names come from the original band, so a property lost in reading shows up as a
        // difference in value.
        for (const QString& p : a.propertyNames())
            EXPECT_EQ(b.property(p), a.property(p)) << p.toStdString();
        for (size_t j = 0; j < a.elements().size(); ++j) {
            EXPECT_EQ(b.elements()[j]->type(), a.elements()[j]->type());
            EXPECT_EQ(b.elements()[j]->hasOwnFont(), a.elements()[j]->hasOwnFont());
            for (const QString& p : a.elements()[j]->propertyNames())
                EXPECT_EQ(b.elements()[j]->property(p), a.elements()[j]->property(p)) << p.toStdString();
        }
    }
    // The references between bands point at the read bands themselves.
    auto* vat = dynamic_cast<zq::report::ReportSubDetail*>(read.report->bandByName(QStringLiteral("KM")));
    ASSERT_TRUE(vat);
    // These compare addresses, not names: a reference has to lead to the band object that the read
    // report itself returns for that name.
    EXPECT_EQ(vat->headerBand(), read.report->bandByName(QStringLiteral("KMPais")));
    EXPECT_EQ(vat->footerBand(), read.report->bandByName(QStringLiteral("KMJalus")));
    EXPECT_EQ(read.report->bandByName(QStringLiteral("Read"))->childBand(),
              read.report->bandByName(QStringLiteral("ReaMarkus")));
    // An inherited font stays inherited: a new report font reaches the band.
    QFont other(QStringLiteral("DejaVu Serif"), 11);
    read.report->setFont(other);
    EXPECT_EQ(read.report->bandByName(QStringLiteral("Read"))->font().family(),
              QStringLiteral("DejaVu Serif"));

    // Written again, the read form gives the same bytes; both print alike.
    read.report->setFont(original.report->font());
    // Equal bytes are expected only because the line above puts back the report font that was
    // changed for the inheritance check.
    EXPECT_EQ(printFormBytes(read), bytes);
    const QStringList pages = renderedPages(*original.report);
    // Two empty lists would compare equal at the end, so there must be at least one page for that
    // comparison to mean anything.
    ASSERT_FALSE(pages.isEmpty());
    // Either decimal sign is accepted. The pages are joined first, so it does not matter on which
    // page the total falls.
    EXPECT_TRUE(pages.join(u'\n').contains(QStringLiteral("summa 22.75")) ||
                pages.join(u'\n').contains(QStringLiteral("summa 22,75")))
        << pages.join(u'\n').toStdString();
    EXPECT_EQ(renderedPages(*read.report), pages);
}

TEST_F(PrintFormStreamTest, EmptyFormAndTheNameAtTheEndOfTheStream) {
    const PrintForm empty = newPrintForm(QStringLiteral("Tühi"));
    const QByteArray bytes = printFormBytes(empty);
    // The stream opens with these four bytes, and the 32-bit version follows at offset 4, which is
    // where the other tests patch it.
    EXPECT_TRUE(bytes.startsWith("ZQPF"));
    // A form without barcodes is written in the first version.
    EXPECT_EQ(printFormStreamVersion(bytes), 1);
    // The stream ends with the name: a 4-byte count, then UTF-8.
    const QByteArray tail = QStringLiteral("Tühi").toUtf8();
    EXPECT_TRUE(bytes.endsWith(tail));
    // The ü takes two bytes, so the name is 5 bytes long. The count then starts 5 + 4 = 9 bytes
    // before the end of the stream and must read 5, a number of bytes and not of the 4 characters.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + bytes.size() - tail.size() - 4), tail.size());
    const PrintForm read = printFormFromBytes(bytes);
    EXPECT_EQ(read.name, QStringLiteral("Tühi"));
    EXPECT_TRUE(read.report->bands().empty());
}

// The sample's bytes with a 32-bit value replaced at a position.
QByteArray patched(QByteArray bytes, qsizetype at, qint32 value) {
    // The value is a qint32, so exactly four bytes are overwritten and nothing after them moves;
    // at + 4 must not pass the end. The array came in by value, so data() detaches it and the
    // caller's bytes stay as they were, which lets one good stream serve many cases.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// The position of the band count: after the report's fixed part and its
// properties, found by writing a report with no bands and no name.
qsizetype bandCountPosition(const PrintForm& form) {
    // The name stays empty and no band is added. The parts that stand before the band count are
    // copied from the form, since texts such as the title and the master data set change the
    // length of that part.
    PrintForm head;
    head.report->setPageSetup(form.report->pageSetup());
    head.report->setFont(form.report->font());
    head.report->setTitle(form.report->title());
    head.report->setCopies(form.report->copies());
    head.masterDataSet = form.masterDataSet;
    // The last eight bytes are two 32-bit zeros: the count of no bands and the length of the empty
    // name. If the head were 200 bytes long, the band count would stand at 192, in this stream and
    // in the form's own.
    return printFormBytes(head).size() - 8; // less the band count and the empty name
}

TEST_F(PrintFormStreamTest, RefusedStreamsNameTheirReason) {
    const PrintForm sample = zq::test::sampleInvoiceForm();
    const QByteArray good = printFormBytes(sample);
    const qsizetype bands = bandCountPosition(sample);
    // Proves the computed position before the cases rely on it. With a wrong offset the patches
    // would damage some other value and the refusals would say nothing about bands.
    ASSERT_EQ(qFromLittleEndian<qint32>(good.constData() + bands), qint32(sample.report->bands().size()));
    // The first band record starts right after the count: kind, type, references.
    const qsizetype firstBand = bands + 4;
    // One broken stream with the fault it must raise. The message is only a piece of the expected
    // text, so the wording around it is free to change.
    struct Case {
        const char* what;
        QByteArray bytes;
        PrintFormStreamFault fault;
        const char* message;
    };
    // The margin case overwrites a little-endian double in two halves: the low one at 8 + 4 + 8 +
    // 8 + 4 = 32 gets 0, the high one at 36 gets 0x40800000. Its exponent is 0x408 - 0x3FF = 9, so
    // the value is 2^9 = 512. In the last case the name takes 17 bytes of UTF-8, 13 characters of
    // which four need two bytes, so its length stands 21 bytes before the end.
    const Case cases[] = {
        {"empty", QByteArray(), PrintFormStreamFault::Foreign, "ei ole selle programmi trükivorm"},
        {"another format", QByteArray("TPF0\x0bTQRDesigner", 16), PrintFormStreamFault::Foreign,
         "tundmatus vormingus"},
        {"three bytes", QByteArray("ZQP"), PrintFormStreamFault::Foreign, "tundmatus vormingus"},
        {"newer version", patched(good, 4, kPrintFormVersion + 1), PrintFormStreamFault::Newer,
         "uuema versiooniga"},
        {"version zero", patched(good, 4, 0), PrintFormStreamFault::Damaged, "versioon 0"},
        {"margins wider than the page",
         patched(patched(good, 8 + 4 + 8 + 8 + 4, 0), 8 + 4 + 8 + 8 + 4 + 4,
                 0x40800000), // the left margin becomes 512 mm
         PrintFormStreamFault::Damaged, "veerised"},
        {"huge band count", patched(good, bands, 0x7fffffff), PrintFormStreamFault::Damaged, "vigane"},
        {"negative band count", patched(good, bands, -1), PrintFormStreamFault::Damaged, "vigane"},
        {"unknown band kind", patched(good, firstBand, 9), PrintFormStreamFault::Damaged, "riba tüüp 9"},
        {"band type of a child", patched(good, firstBand + 4, int(BandType::Child)),
         PrintFormStreamFault::Damaged, "riba liik"},
        {"huge name length",
         patched(good, good.size() - qsizetype(QStringLiteral("Müügiarve õ/ä").toUtf8().size()) - 4,
                 0x40000000),
         PrintFormStreamFault::Damaged, "vigane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            printFormFromBytes(c.bytes);
            // Reached only when the read did not throw, so a stream that is accepted counts as a
            // failure, and the loop still goes on to the other cases.
            ADD_FAILURE() << "read";
        } catch (const EPrintFormStream& e) {
            EXPECT_EQ(e.fault(), c.fault);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // The version can be asked for without reading the form, and a number above the known one is
    // returned rather than refused. A foreign start gives -1 and an empty array gives 0, so the
    // two can be told apart.
    EXPECT_EQ(printFormStreamVersion(patched(good, 4, 7)), 7);
    EXPECT_EQ(printFormStreamVersion(QByteArray("TPF0xxxx")), -1);
    EXPECT_EQ(printFormStreamVersion(QByteArray()), 0);
}

TEST_F(PrintFormStreamTest, EveryCutOfAStreamIsRefusedAsDamaged) {
    const QByteArray good = printFormBytes(zq::test::sampleInvoiceForm());
    // Tries every length from 0 to one byte short of the whole. Even the longest cut must fail,
    // because the name at the end then has fewer bytes than its count promises.
    for (qsizetype n = 0; n < good.size(); ++n) {
        try {
            printFormFromBytes(good.left(n));
            ADD_FAILURE() << "read " << n << " of " << good.size() << " bytes";
        } catch (const EPrintFormStream& e) {
            // With fewer than four bytes the opening mark is incomplete and the stream counts as
            // foreign. From four bytes on it is known as a print form, so a cut is damage, also
            // inside the version at bytes 4 to 7.
            EXPECT_EQ(e.fault(), n < 4 ? PrintFormStreamFault::Foreign : PrintFormStreamFault::Damaged) << n;
        }
    }
}

// A band that refers to itself or a circle of parents would print forever.
TEST_F(PrintFormStreamTest, BandReferencesInACircleOrToItselfAreRefused) {
    using namespace zq::report;
    // The bands form a chain: D is band 0, its child A is band 1 and A's child B is band 2. The
    // stream refers to bands by these numbers.
    PrintForm form;
    ReportBand* detail = form.report->addBand(BandType::Detail, QStringLiteral("D"));
    ReportChildBand* a = form.report->addChildBand(detail, QStringLiteral("A"));
    ReportChildBand* b = form.report->addChildBand(a, QStringLiteral("B"));
    (void)b;
    const QByteArray good = printFormBytes(form);
    // The untouched stream must read, otherwise the refusals below could have some other cause
    // than the patched reference.
    ASSERT_NO_THROW(printFormFromBytes(good));
    const qsizetype bands = bandCountPosition(form);
    // Band records: the detail's, then A's starting after the detail's end.
    const qsizetype detailSize = printFormBytes([] {
                                     // A form with the detail alone measures that band's record.
                                     // Its stream is the head, a 4-byte band count, the record and
                                     // a 4-byte empty name, so taking away the head and 8 leaves
                                     // the record's size.
                                     PrintForm one;
                                     one.report->addBand(BandType::Detail, QStringLiteral("D"));
                                     return one;
                                 }())
                                     .size() -
                                 bands - 8;
    // Skips the 4-byte band count, the whole record of D, and then A's kind and type of four bytes
    // each. What stands here is A's reference to its parent.
    const qsizetype aRefs = bands + 4 + detailSize + 8; // after A's kind and type
    for (const auto& [what, value] :
         {std::pair{"itself", 1}, std::pair{"circle", 2}, std::pair{"out of range", 7}}) {
        // Written over A's parent, 1 makes A its own parent, 2 makes A and B parents of each
        // other, and 7 points past the three bands, whose numbers end at 2.
        SCOPED_TRACE(what);
        try {
            printFormFromBytes(patched(good, aRefs, value));
            ADD_FAILURE() << "read";
        } catch (const EPrintFormStream& e) {
            EXPECT_EQ(e.fault(), PrintFormStreamFault::Damaged);
        }
    }
}

TEST_F(PrintFormStreamTest, UnknownPropertyAndBadExpressionAreRefused) {
    zq::report::unregisterReportFunction(QStringLiteral("SUMMA_S0NADEGA"));
    // The function is registered just long enough to build and write the sample, then removed
    // again, so that the stream is good and only the reading side lacks the function.
    const QByteArray bytes = [] {
        zq::test::registerAmountInWords();
        const QByteArray b = printFormBytes(zq::test::sampleInvoiceForm());
        zq::report::unregisterReportFunction(QStringLiteral("SUMMA_S0NADEGA"));
        return b;
    }();
    // Where the amount in words is not known, the form says which expression fails.
    try {
        printFormFromBytes(bytes);
        ADD_FAILURE() << "read";
    } catch (const EPrintFormStream& e) {
        EXPECT_EQ(e.fault(), PrintFormStreamFault::Damaged);
        EXPECT_TRUE(e.message().contains(QStringLiteral("SUMMA_S0NADEGA"))) << e.message().toStdString();
    }
    // A property name the band does not have.
    QByteArray renamed = bytes;
    const qsizetype at = renamed.indexOf("ForceNewPage");
    // indexOf gives -1 when the name is not in the stream, and the replacement below needs a real
    // position.
    ASSERT_GT(at, 0);
    // Both names have 12 characters, so the stream keeps its length and its stored counts stay
    // right. Only the name itself is wrong.
    renamed.replace(at, 12, "ForceNewPagX");
    // Without the function the expression could be refused first, and the message would not name
    // the property.
    zq::test::registerAmountInWords();
    try {
        printFormFromBytes(renamed);
        ADD_FAILURE() << "read";
    } catch (const EPrintFormStream& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ForceNewPagX"))) << e.message().toStdString();
    }
}

// Classes without an extension of their own give "*.*", and so do numbers outside the table, tried
// here with -1.
TEST(PrintFormClasses, ExtensionsAndFiltersByDocumentClass) {
    const std::pair<int, const char*> cases[] = {
        {0, "*.*"},  {1, "rdt"},   {2, "ldt"},      {3, "hkt"},  {4, "llt"},  {5, "lgt"},    {6, "pet"},
        {7, "*.*"},  {8, "*.*"},   {9, "mtt"},      {10, "pat"}, {11, "pot"}, {12, "*.*"},   {13, "*.*"},
        {14, "mkt"}, {15, "stt"},  {16, "istat_t"}, {17, "*.*"}, {18, "*.*"}, {19, "mmd_t"}, {20, "ptt"},
        {21, "ltt"}, {22, "amlt"}, {23, "*.*"},     {-1, "*.*"},
    };
    for (const auto& [klass, ext] : cases)
        EXPECT_EQ(printFormExtension(klass), QString::fromLatin1(ext)) << klass;
    // The filter puts "*." before the extension: class 2 has "ldt" and gives "*.ldt", while class
    // 7 has "*.*" and so gives "*.*.*" below.
    EXPECT_EQ(printFormDialogFilter(2), QStringLiteral("Trükivormi failid (*.ldt);;Kõik failid (*.*)"));
    // The extension goes in unchanged.
    EXPECT_EQ(printFormDialogFilter(7), QStringLiteral("Trükivormi failid (*.*.*);;Kõik failid (*.*)"));
}

// Language 2 falls back to form 1 and then to form 0, and language 1 to form 0 only. The search
// never goes upwards: language 1 with content in form 2 alone gives -1. A language outside the
// three, here 7, is served by form 0.
TEST(PrintFormChoice, FormByPartnerLanguageWithItsFallbacks) {
    struct Case {
        int language;
        // Tells for each of the three forms whether it has content, indexed by the language
        // number.
        std::array<bool, 3> content;
        int chosen;
    };
    const Case cases[] = {
        {0, {true, true, true}, 0},   {0, {false, true, true}, -1},  {1, {true, true, true}, 1},
        {1, {true, false, true}, 0},  {1, {false, false, true}, -1}, {2, {true, true, true}, 2},
        {2, {true, true, false}, 1},  {2, {true, false, false}, 0},  {2, {false, false, false}, -1},
        {2, {false, true, false}, 1}, {7, {true, true, true}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printFormIndexForLanguage(c.language, c.content), c.chosen)
            << c.language << " " << c.content[0] << c.content[1] << c.content[2];
}

} // namespace

namespace {

// A label form: one detail band with an EAN-13 of the rows' JOON_KOOD and a
// QR code of an expression.
PrintForm labelForm() {
    PrintForm form = newPrintForm(QStringLiteral("Hinnasilt"));
    form.masterDataSet = QStringLiteral("quRead");
    zq::report::ReportBand* detail = form.report->addBand(BandType::Detail);
    detail->setName(QStringLiteral("Silt"));
    detail->setHeight(30);
    auto* ean = detail->add<zq::report::ReportBarcode>();
    ean->setName(QStringLiteral("Ean"));
    ean->setDataSetName(QStringLiteral("quRead"));
    ean->setDataField(QStringLiteral("JOON_KOOD"));
    ean->setGeometry(2, 2, 40, 20);
    auto* qr = detail->add<zq::report::ReportBarcode>();
    qr->setName(QStringLiteral("Qr"));
    // The first barcode never sets its kind and so covers the default; this one covers a kind that
    // was chosen.
    qr->setKind(zq::report::BarcodeKind::Qr);
    // Mixes a quoted text with a field, so that the barcode carries an expression of its own
    // instead of a data field.
    qr->setExpression(QStringLiteral("'https://pood.example/' + ART_ID"));
    qr->setShowText(false);
    qr->setGeometry(50, 2, 20, 20);
    return form;
}

} // namespace

TEST_F(PrintFormStreamTest, BarcodesReadBackAndOlderStreamsStillRead) {
    const PrintForm form = labelForm();
    const QByteArray bytes = printFormBytes(form);
    // The writer picks the version by content: this form has barcodes and gets 2, while the empty
    // form in the test above gets 1.
    EXPECT_EQ(printFormStreamVersion(bytes), 2);
    const PrintForm read = printFormFromBytes(bytes);
    const auto& elements = read.report->bandByName(QStringLiteral("Silt"))->elements();
    ASSERT_EQ(elements.size(), 2u);
    const auto& before = form.report->bandByName(QStringLiteral("Silt"))->elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i]->type(), zq::report::ElementType::Barcode);
        for (const QString& p : before[i]->propertyNames())
            EXPECT_EQ(elements[i]->property(p), before[i]->property(p)) << p.toStdString();
    }
    // Elements keep their order, so index 1 is still the second barcode that was added.
    EXPECT_EQ(elements[1]->property(QStringLiteral("BarcodeType")).toString(), QStringLiteral("QR"));
    EXPECT_EQ(printFormBytes(read), bytes);

    // A version 1 stream (the same layout, without barcodes) still reads and
    // is written again as it was: the form needs nothing of version 2.
    const PrintForm invoice = zq::test::sampleInvoiceForm();
    // The invoice has no barcodes, so setting the version to 1 leaves a stream that is valid
    // throughout.
    const QByteArray v1 = patched(printFormBytes(invoice), 4, 1);
    const PrintForm old = printFormFromBytes(v1);
    EXPECT_EQ(old.report->bands().size(), invoice.report->bands().size());
    EXPECT_EQ(printFormBytes(old), v1);
    // ... but a barcode in a version 1 stream was written by no program of ours.
    try {
        // Only the version number is changed here; the barcode records stay. The element type 7 is
        // accepted from version 2 on, so the same records are refused under version 1.
        printFormFromBytes(patched(bytes, 4, 1));
        ADD_FAILURE() << "read";
    } catch (const EPrintFormStream& e) {
        EXPECT_EQ(e.fault(), PrintFormStreamFault::Damaged);
        EXPECT_TRUE(e.message().contains(QStringLiteral("elemendi liik 7"))) << e.message().toStdString();
    }
}
