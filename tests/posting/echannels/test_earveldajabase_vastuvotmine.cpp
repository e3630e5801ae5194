/*
 * Stores received invoices in E_ARVE_IMP and reads them back through the registry, which hands out
 * a company's rows later than a text bookmark. The bookmark is passed by reference: a fetch starts
 * after it and moves it to the time of the last row read, so the next call continues from there.
 * Times are kept to 1/10000 s, since a coarser bookmark would skip or repeat rows.
 * ReceivedInvoicesAfter turns both accepted bookmark forms into that exact start and raises on
 * other text.
 */
#include "tests/posting/echannels/registry_fixture.h"

#include "core/util/error.h"
#include "core/util/xml_loader.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zq::echannels;
using zq::test::execAsOwner;
using zq::test::RegistryTest;
using zq::test::selectAsOwner;

namespace {

const QString kBuyer = QStringLiteral("30101011234");

class ReceivedInvoicesTest : public RegistryTest {
protected:
    QByteArray sampleXml() const {
        QFile f(zq::test::einvoiceDataFile("EARVE_1.2_mandatory_fields.xml"));
        // An ASSERT cannot be used in a function that returns a value, so a file that does not
        // open is reported and the reading goes on with empty data.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A received invoice stored at an exact time (text to 1/10000 s).
    void addReceived(const QString& buyer, const QString& imported, const QByteArray& xml,
                     const QString& fileName = {}, int source = 0) {
        // The time is bound as text and cast by the database, because a QDateTime holds
        // milliseconds only and would lose the fourth digit. The attachment bytes are stored only
        // together with a file name; otherwise the column is null.
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO E_ARVE_IMP (BUYER_REGNUMBER, IMPORTED, E_ARVE_XML, "
                                    "E_ARVE_ATTACH_BIN, E_ARVE_ATTACH_FILENAME, SRC_TYPE_ID) VALUES (:B, "
                                    "CAST(CAST(:T AS VARCHAR(30)) AS TIMESTAMP), :X, :A, :F, :S)")},
                    {{QStringLiteral("B"), buyer},
                     {QStringLiteral("T"), imported},
                     {QStringLiteral("X"), QString::fromUtf8(xml)},
                     {QStringLiteral("A"), fileName.isEmpty() ? QVariant() : QVariant(QByteArray("%PDF-1"))},
                     {QStringLiteral("F"), fileName},
                     {QStringLiteral("S"), source}});
    }
    // Returns the times of the rows read, cut to milliseconds, while since is moved on for the
    // caller's next fetch.
    QStringList fetch(QString& since, bool* any = nullptr) {
        TMyInvoiceList list;
        const bool got = reg().FetchReceivedInvoices(kBuyer, since, list);
        if (any)
            *any = got;
        QStringList times;
        for (const TMyInvoiceListItem& item : list)
            times << item.Received.toString(QStringLiteral("HH:mm:ss.zzz"));
        return times;
    }
};

} // namespace

TEST_F(ReceivedInvoicesTest, AllOfTheCompanysInvoicesAreReadWithTheirAttachment) {
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:00.1234"), sampleXml(), QStringLiteral("arve.pdf"),
                4);
    // A row of another company, later than the first: it must neither appear in the list nor move
    // the bookmark.
    addReceived(QStringLiteral("99999999"), QStringLiteral("2026-03-04 11:00:00"), sampleXml());
    TMyInvoiceList list;
    QString since;
    ASSERT_TRUE(reg().FetchReceivedInvoices(kBuyer, since, list));
    ASSERT_EQ(list.size(), 1U);
    const TMyInvoiceListItem& item = list[0];
    ASSERT_TRUE(item.Invoice);
    EXPECT_EQ(item.Invoice->Invoice()->Items(0)->invoiceId(), QStringLiteral("1234"));
    EXPECT_EQ(item.Attachment, QByteArray("%PDF-1"));
    EXPECT_EQ(item.AttachmentFileName, QStringLiteral("arve.pdf"));
    EXPECT_EQ(item.SourceType, 4);
    EXPECT_EQ(since, QStringLiteral("2026-03-04T10:00:00.1234"));
}

TEST_F(ReceivedInvoicesTest, TheBookmarkIsExactSoAnInvoiceOfTheSameSecondIsNotLost) {
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:00.1000"), sampleXml());
    QString since;
    EXPECT_EQ(fetch(since), QStringList{QStringLiteral("10:00:00.100")});
    EXPECT_EQ(since, QStringLiteral("2026-03-04T10:00:00.1000"));
    // Stored after the fetch, within the same second and even within the
    // same millisecond.
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:00.1003"), sampleXml());
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:00.9000"), sampleXml());
    // The .1003 row prints as .100 because of the cut. It is the new row, not the .1000 one again:
    // the list has two entries for the two rows just added.
    EXPECT_EQ(fetch(since), (QStringList{QStringLiteral("10:00:00.100"), QStringLiteral("10:00:00.900")}));
    EXPECT_EQ(since, QStringLiteral("2026-03-04T10:00:00.9000"));
    bool any = true;
    // The start is exclusive, so the row at .9000 itself is not read a second time.
    EXPECT_TRUE(fetch(since, &any).isEmpty());
    EXPECT_FALSE(any);
    EXPECT_EQ(since, QStringLiteral("2026-03-04T10:00:00.9000")) << "no rows leave the bookmark";
}

TEST_F(ReceivedInvoicesTest, ABookmarkOfTheFormerLocaleFormIsReadOnceAndReplaced) {
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:00.5000"), sampleXml());
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:01.0000"), sampleXml());
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:02.2500"), sampleXml());
    // This form has whole seconds only and stands for the end of its second, 10:00:00.9999. The
    // row at .5000 therefore counts as already read.
    QString since = QStringLiteral("04.03.2026 10:00:00");
    EXPECT_EQ(fetch(since), (QStringList{QStringLiteral("10:00:01.000"), QStringLiteral("10:00:02.250")}))
        << "the former form starts one second after its text";
    EXPECT_EQ(since, QStringLiteral("2026-03-04T10:00:02.2500"));

    QString later = QStringLiteral("04.03.2026 10:00:05");
    EXPECT_TRUE(fetch(later).isEmpty());
    EXPECT_EQ(later, QStringLiteral("2026-03-04T10:00:05.9999")) << "replaced even when nothing was read";
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:06.0000"), sampleXml());
    EXPECT_EQ(fetch(later), QStringList{QStringLiteral("10:00:06.000")});

    // Text in neither form raises instead of being taken as an empty bookmark, which would read
    // everything again.
    QString broken = QStringLiteral("eile");
    TMyInvoiceList list;
    EXPECT_THROW(reg().FetchReceivedInvoices(kBuyer, broken, list), zq::util::EZQError);
}

TEST(ReceivedInvoicesBookmark, BothFormsGiveTheExactStart) {
    EXPECT_EQ(ReceivedInvoicesAfter(QString()), QString());
    // Blanks around the text are dropped and the four fraction digits are kept.
    EXPECT_EQ(ReceivedInvoicesAfter(QStringLiteral(" 2026-03-04T10:00:00.1234 ")),
              QStringLiteral("2026-03-04T10:00:00.1234"));
    EXPECT_EQ(ReceivedInvoicesAfter(QStringLiteral("2026-03-04T10:00:00")),
              QStringLiteral("2026-03-04T10:00:00"));
    EXPECT_EQ(ReceivedInvoicesAfter(QStringLiteral("04.03.2026 23:59:59")),
              QStringLiteral("2026-03-04T23:59:59.9999"));
    // Refused are a fifth fraction digit, a blank in place of the T with SQL text after it, and a
    // day that the calendar does not have.
    for (const char* bad : {"2026-03-04T10:00:00.12345", "2026-03-04 10:00:00';--", "31.02.2026 10:00:00"})
        EXPECT_THROW(ReceivedInvoicesAfter(QString::fromUtf8(bad)), zq::util::EZQError) << bad;
}

TEST_F(ReceivedInvoicesTest, AStoredTextThatIsNoEInvoiceRaises) {
    addReceived(kBuyer, QStringLiteral("2026-03-04 10:00:00"), QByteArray("<E_Invoice><Header>"));
    QString since;
    TMyInvoiceList list;
    EXPECT_THROW(reg().FetchReceivedInvoices(kBuyer, since, list), std::exception);
    // The bookmark does not move past the row that failed, so a later fetch meets it again.
    EXPECT_TRUE(since.isEmpty());
}
