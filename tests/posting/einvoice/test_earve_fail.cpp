// E-invoice files: started with their header, filled from demo sales
// invoices, finished with the footer and written with the stock documents'
// log rows; a run that fails leaves neither file nor log rows.
#include "posting/einvoice/earvefail.h"
#include "tests/posting/einvoice/earve_fixture.h"

#include <QDir>
#include <QFile>

namespace zq::test {
namespace {

using namespace zq::einvoice;

// Runs the file mode from start to finish on top of EArveTest. writeRun goes through the whole
// sequence and leaves its file id in lastFileId, from which the tests form the expected names;
// logRows and read then look at the two things a run leaves behind, log rows and the file.
class EArveFailTest : public EArveTest {
protected:
    // The documents written into one file as a run of the file mode does;
    // the file name formed with its tail, or the given one.
    QString writeRun(const std::vector<int>& ids, bool test, const QString& givenName = {}) {
        // The file id is taken first because both the header, as DEMO followed by the id, and the
        // file name need it.
        const qint64 fileId = NewEInvoiceFileId(dm->GetFirmaBaas());
        const QDate date(2021, 12, 15);
        const QString fileIdText = QString::number(fileId);
        const IXMLE_Invoice root = UusEArveFail(QStringLiteral("DEMO") + fileIdText, date, test);
        const QString invoiceFolder = EInvoiceFolder(folder.path());
        // mkpath also succeeds for a folder that exists, so a second run in one test can use the
        // same one.
        QDir().mkpath(invoiceFolder);
        QString name = givenName.isEmpty()
                           ? EInvoiceFileName(invoiceFolder, QStringLiteral("DEMO"), date, fileIdText, test)
                           : givenName;
        // The log collects its rows during the loop but is committed only after the file has been
        // written. An exception on the way skips the commit.
        EInvoiceRunLog log(dm->GetFirmaBaas());
        zq::Decimal sum;
        // Zero means that no number has been seen yet. Without that case std::min would keep the
        // starting 0 as the lowest number for good.
        qint64 lowest = 0, highest = 0;
        for (int id : ids) {
            // EXPECT and not ASSERT, since a fatal assertion returns without a value and this
            // method returns a QString.
            EXPECT_TRUE(data->Open(id));
            zq::Decimal toPay;
            EInvoiceOptions options;
            options.ownAccountId = 1;
            KoostaEArve(*data, *ladu, root, toPay, options);
            const qint64 nr = data->DOKUMENDI_PAIS().value(QStringLiteral("DOK_NR")).toLongLong();
            // For the numbers 12 and then 11 the lowest goes 0, 12, 11 and the highest 0, 12, 12,
            // so the range does not depend on the order of the run.
            lowest = lowest == 0 ? nr : std::min(lowest, nr);
            highest = std::max(highest, nr);
            data->CloseData();
            sum += toPay;
            // The name is logged without its tail, because the tail needs the number range, which
            // is complete only after the last invoice.
            log.add(id, EInvoiceFileLogAction, name);
        }
        // A name from the caller stays as it is; a formed one gets the number range now.
        if (givenName.isEmpty())
            name += EInvoiceFileNameTail(lowest, highest);
        lastFileId = fileId;
        SaadaEArveFail(root, int(ids.size()), sum, EInvoiceSendMode::File, name);
        // Must stay after SaadaEArveFail: committed earlier, the rows would remain even when the
        // write throws.
        log.commit();
        return name;
    }
    int logRows(int action) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_LOG WHERE TOIMING = :T"),
                             {{QStringLiteral("T"), action}})
            .toInt();
    }
    // A file that cannot be opened gives an empty array, so a missing file fails the content
    // checks of the caller.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    qint64 lastFileId = 0;
};

TEST_F(EArveFailTest, AFileOfTwoInvoicesIsWrittenValidAndLogged) {
    EArveDoc second;
    second.number = QStringLiteral("A-101");
    second.total = QStringLiteral("120");
    const int a = makeDoc();
    const int b = makeDoc(second);
    // The later document goes first on purpose: the invoices keep the order of the run, A-101
    // before A-100, while the file name still gives the lower number first.
    const QString path = writeRun({b, a}, false);
    EXPECT_EQ(QFileInfo(path).fileName(),
              QStringLiteral("DEMO.INVOICES.20211215.%1.%2-%3.xml").arg(lastFileId).arg(a).arg(b));
    EXPECT_EQ(QFileInfo(path).absolutePath(),
              QDir(folder.path()).absoluteFilePath(QStringLiteral("e-arved")));
    const QByteArray xml = read(path);
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<E_Invoice xmlns:xsi="));
    EXPECT_TRUE(xml.contains("xsi:noNamespaceSchemaLocation=\"e-invoice_ver1.2.xsd\""));
    EXPECT_TRUE(xml.contains("\n  <Header>")) << "the file is indented";
    const WrittenEInvoice x(xml);
    EXPECT_FALSE(x.has(QStringLiteral("Header/Test")));
    EXPECT_EQ(x.at(QStringLiteral("Header/Date")), QStringLiteral("2021-12-15"));
    EXPECT_EQ(x.at(QStringLiteral("Header/FileId")), QStringLiteral("DEMO%1").arg(lastFileId));
    EXPECT_EQ(x.at(QStringLiteral("Header/Version")), QStringLiteral("1.2"));
    EXPECT_EQ(x.at(QStringLiteral("Invoice[0]/InvoiceInformation/InvoiceNumber")), QStringLiteral("A-101"));
    EXPECT_EQ(x.at(QStringLiteral("Invoice[1]/InvoiceInformation/InvoiceNumber")), QStringLiteral("A-100"));
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalNumberInvoices")), QStringLiteral("2"));
    // Two documents of 120 each, added up from the toPay of each invoice.
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalAmount")), QStringLiteral("240"));
    // One log row per document, committed, naming the file as the run knew
    // it at its start.
    EXPECT_EQ(logRows(EInvoiceFileLogAction), 2);
    const QString explanation =
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT FIRST 1 SELGITUS FROM L_DOK_LOG WHERE TOIMING = 6 "
                                     "AND L_DOK_HEAD_ID = :ID"),
                      {{QStringLiteral("ID"), a}})
            .toString();
    // The logged text is only the beginning of the final path, since the number range and the
    // extension were added after it was logged.
    EXPECT_TRUE(path.startsWith(explanation));
    EXPECT_FALSE(explanation.endsWith(QStringLiteral(".xml")));
    // A second file takes the next file id.
    writeRun({a}, false);
    EXPECT_EQ(logRows(EInvoiceFileLogAction), 3);
}

TEST_F(EArveFailTest, TestModeMarksTheHeaderAndTheFileName) {
    const int a = makeDoc();
    const QString path = writeRun({a}, true);
    // The mark follows the file id inside the name; the document stays valid with the additional
    // Test element in its header.
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QStringLiteral(".%1_TEST.").arg(lastFileId)));
    const QByteArray xml = read(path);
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    EXPECT_EQ(WrittenEInvoice(xml).at(QStringLiteral("Header/Test")), QStringLiteral("YES"));
}

TEST_F(EArveFailTest, AGivenFileNameIsUsedUnchanged) {
    // The name has a space and no number range, so any change or added tail would show in the
    // comparison.
    const QString given = QDir(folder.path()).filePath(QStringLiteral("minu arved.xml"));
    EXPECT_EQ(writeRun({makeDoc()}, false, given), given);
    EXPECT_EQ(einvoiceSchemaErrors(read(given)), QString());
}

TEST_F(EArveFailTest, AFailedWriteLeavesNeitherFileNorLogRows) {
    const int a = makeDoc();
    // writeRun creates the e-arved folder but not this one, so the write fails after the invoice
    // has been built and its log row added.
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("puudub/arved.xml"));
    EXPECT_THROW(writeRun({a}, false, missing), zq::util::EZQError);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(logRows(EInvoiceFileLogAction), 0);
}

TEST_F(EArveFailTest, TheFooterAndTheInvoiceCentreWithoutItsClient) {
    const struct {
        // The footer amount drops trailing zeros and keeps the sign: 1234.50 becomes 1234.5 and
        // 100.00 becomes 100.
        const char* total;
        const char* written;
    } totals[] = {{"0", "0"}, {"12.5", "12.5"}, {"1234.50", "1234.5"}, {"100.00", "100"}, {"-120", "-120"}};
    for (const auto& t : totals) {
        SCOPED_TRACE(t.total);
        const IXMLE_Invoice root = UusEArveFail(QStringLiteral("DEMO1"), QDate(2021, 3, 5), false);
        // With an empty name in file mode the call still returns true and fills the footer, which
        // is enough for these checks.
        EXPECT_TRUE(SaadaEArveFail(root, 1, zq::Decimal::fromString(QString::fromLatin1(t.total)),
                                   EInvoiceSendMode::File, QString()));
        EXPECT_EQ(root->Footer()->TotalAmount(), QString::fromLatin1(t.written));
        EXPECT_EQ(root->Footer()->TotalNumberInvoices(), 1u);
    }
    const IXMLE_Invoice root = UusEArveFail(QStringLiteral("DEMO1"), QDate(2021, 3, 5), false);
    // The footer comes first; a program without the centre's client then
    // refuses the delivery.
    EXPECT_THROW(SaadaEArveFail(root, 2, zq::Decimal::fromString(QStringLiteral("7")),
                                EInvoiceSendMode::InvoiceCentre, QString()),
                 zq::util::EZQError);
    // The count is already 2 although the call threw, which proves that the footer is filled
    // before the delivery is tried.
    EXPECT_EQ(root->Footer()->TotalNumberInvoices(), 2u);
}

} // namespace
} // namespace zq::test
