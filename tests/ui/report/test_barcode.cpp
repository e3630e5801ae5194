// Barcode elements: what a scanner reads back from the PDF, the texts the
// symbologies refuse, the text under the bars.
#include "report_test_util.h"

#include "core/util/error.h"
#include "tests/support/golden.h"
#include "ui/report/barcode.h"
#include "ui/report/pdffilter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::report;

namespace {

// findExecutable gives an empty string for a program that is not on the path. Both are needed:
// pdftoppm turns the PDF into a picture and zbarimg decodes that picture.
bool haveTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Every symbol on the PDF's pages as zbarimg decodes them ("TYPE:text"),
// sorted.
QStringList decodedSymbols(const QString& pdfFile, const QString& dir) {
    // pdftoppm appends the extension to this prefix itself, and -singlefile keeps a page number
    // out of the name. That is why zbarimg can be handed exactly prefix + ".png" below.
    const QString prefix = dir + QStringLiteral("/leht");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdfFile, prefix});
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0)
        << render.readAllStandardError().toStdString();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), prefix + QStringLiteral(".png")});
    // Only the finish is checked, not the exit code: a picture without symbols gives an empty
    // list, which the caller's comparison then reports.
    EXPECT_TRUE(zbar.waitForFinished(60000)) << "zbarimg";
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The order in which symbols are found on the picture carries no meaning, so both this list
    // and the caller's expectation are sorted before they are compared.
    codes.sort();
    return codes;
}

// Each row lists its values in the order of the field names, ART_ID before JOON_KOOD; a null
// QVariant in second place makes an item without a code.
std::unique_ptr<VectorDataSource> items(const QList<QVariantList>& rows) {
    auto src = std::make_unique<VectorDataSource>(
        QStringLiteral("quRead"), QStringList{QStringLiteral("ART_ID"), QStringLiteral("JOON_KOOD")});
    for (const QVariantList& r : rows)
        src->addRow(r);
    return src;
}

// One label per row: the barcode of the row's field, or of an expression.
struct LabelReport {
    explicit LabelReport(std::unique_ptr<VectorDataSource> rows, BarcodeKind kind,
                         const QString& expression = {})
        : source(std::move(rows)) {
        // Three 30 mm bands take 90 of the 200 mm, which keeps the labels of a case together on
        // the one page that gets rendered.
        report.pageSetup().setCustomSize(QSizeF(120, 200));
        report.setDataSource(source.get());
        ReportBand* detail = report.addBand(BandType::Detail);
        detail->setHeight(kind == BarcodeKind::Qr ? 40 : 30);
        barcode = detail->add<ReportBarcode>();
        barcode->setKind(kind);
        // Exactly one of the two bindings is made. With an expression the barcode gets neither a
        // source nor a field of its own, and ART_ID is found through the report's source.
        if (expression.isEmpty()) {
            barcode->setDataSource(source.get());
            barcode->setDataField(QStringLiteral("JOON_KOOD"));
        } else {
            barcode->setExpression(expression);
        }
        // Geometry and band height go together: a QR square ends at 2 + 35 = 37 of 40 mm, bars at
        // 2 + 25 = 27 of 30 mm. Change one and the other has to follow.
        barcode->setGeometry(10, 2, kind == BarcodeKind::Qr ? 35 : 60, kind == BarcodeKind::Qr ? 35 : 25);
    }
    // Declared before the report, so it is destroyed after it; the report and the barcode were
    // only handed its raw pointer.
    std::unique_ptr<VectorDataSource> source;
    Report report;
    ReportBarcode* barcode = nullptr;
};

} // namespace

TEST(Barcode, ZbarimgReadsBackWhatThePdfPrints) {
    if (!haveTools())
        GTEST_SKIP() << "zbarimg or pdftoppm is not installed (scripts/install-deps.sh installs them)";
    struct Case {
        const char* what;
        BarcodeKind kind;
        QList<QVariantList> rows;
        QString expression;
        QStringList expected;
    };
    // The first case has three rows but expects two symbols: the row with a null code prints none
    // and does not stop the export.
    const Case cases[] = {
        {"EAN-13 from the field, 13 and 12 digits (the check digit added), an item without a code",
         BarcodeKind::Ean13,
         {{QStringLiteral("A1"), QStringLiteral("4740000000018")},
          {QStringLiteral("A2"), QStringLiteral("474000000002")},
          {QStringLiteral("A3"), QVariant()}},
         {},
         {QStringLiteral("EAN-13:4740000000018"), QStringLiteral("EAN-13:4740000000025")}},
        {"Code 128 of an expression",
         BarcodeKind::Code128,
         {{QStringLiteral("KAUP-7"), QVariant()}},
         QStringLiteral("'ART ' + ART_ID"),
         {QStringLiteral("CODE-128:ART KAUP-7")}},
        {"QR with Estonian letters",
         BarcodeKind::Qr,
         {{QStringLiteral("Õun"), QStringLiteral("Šokolaad õäöü")}},
         {},
         {QStringLiteral("QR-Code:Šokolaad õäöü")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelReport label(items(c.rows), c.kind, c.expression);
        // A new directory for each case, removed at the end of the pass, so a picture left by an
        // earlier case can never be decoded in place of this one.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sildid.pdf"));
        ASSERT_TRUE(TMyQrPdfExportFilter(file).Export(label.report));
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(decodedSymbols(file, dir.path()), expected);
    }
}

// For 474000000002 the weights 1 and 3 alternate from the left: 4 + 21 + 4 + 6 = 35, and 5 more
// reach 40, so the printed text ends in 5. Bars are not text items, hence the empty list once the
// text is hidden. The same report is prepared twice, and the second run picks up the changed
// setting.
TEST(Barcode, TheTextUnderTheBarsCarriesTheCheckDigit) {
    LabelReport label(items({{QStringLiteral("A2"), QStringLiteral("474000000002")}}), BarcodeKind::Ean13);
    EXPECT_EQ(allTexts(*label.report.prepare()), QStringList{QStringLiteral("4740000000025")});
    label.barcode->setShowText(false);
    EXPECT_TRUE(allTexts(*label.report.prepare()).isEmpty());
}

// A text the symbology cannot carry stops the print with a message that
// names the text, instead of printing bars that scan as something else.
TEST(Barcode, UnencodableTextsAreRefusedInEstonian) {
    struct Case {
        BarcodeKind kind;
        QString text;
        const char* message;
    };
    // The first text has 13 digits but ends in 7 where 8 belongs; the next two fail on length and
    // on letters. The Code 128 message names the euro sign and not the õ before it, so õ is
    // accepted. 8000 digits are more than the 7089 that the largest QR symbol holds.
    const Case cases[] = {
        {BarcodeKind::Ean13, QStringLiteral("4740000000017"), "kontrollnumber on vale (peab olema 8)"},
        {BarcodeKind::Ean13, QStringLiteral("47400000"), "peab olema 13 numbrit"},
        {BarcodeKind::Ean13, QStringLiteral("47400000000AB"), "peab olema 13 numbrit"},
        {BarcodeKind::Code128, QStringLiteral("Kõrvits €"), "Code 128 joonkoodis ei saa olla märki \"€\""},
        {BarcodeKind::Qr, QString(8000, u'9'), "ei saa tüübis QR kujutada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        try {
            encodeBarcode(c.kind, c.text);
            ADD_FAILURE() << "encoded";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // Within a report the same refusal ends the run.
    LabelReport label(items({{QStringLiteral("A1"), QStringLiteral("4740000000017")}}), BarcodeKind::Ean13);
    // The row's text is first encoded while the report is prepared, so building the label above
    // does not throw.
    EXPECT_THROW(label.report.prepare(), zq::util::EZQError);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("474000000001")), 8);
}
