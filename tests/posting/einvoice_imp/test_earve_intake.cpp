// Received e-invoices taken into the register: the document's checks, the
// overwrite question, the stored values and attachments, the channel fetch,
// and a failed batch that leaves nothing behind.
#include "tests/posting/einvoice_imp/earve_imp_fixture.h"

#include "core/util/error.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zq::einvoice_imp;
using zq::test::EArveImpTest;
using zq::test::execAsOwner;
using zq::test::TestInvoice;
using zq::util::DialogAnswer;

namespace {

// Ids ID0 to ID2 and numbers N0 to N2; the other fields keep their defaults. The overwrite
// questions below are matched by these numbers.
std::vector<TestInvoice> three() {
    std::vector<TestInvoice> list(3);
    for (int i = 0; i < 3; ++i) {
        list[i].id = QStringLiteral("ID%1").arg(i);
        list[i].number = QStringLiteral("N%1").arg(i);
    }
    return list;
}

// One document and the message it must lead to. The outcome is compared with the end of the
// message, because the text in front of it can hold the file's path.
struct DocumentCase {
    const char* name;
    int invoices;
    int footerCount; // -1: right
    bool withFooter;
    QString version;
    bool foreignBuyer;
    QString outcome; // the message shown
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const DocumentCase& c, std::ostream* os) {
    *os << c.name;
}

// An empty document with count 0 is acceptable and reports zeros, while three invoices with a
// footer count of 2 are refused. In the last case only the third invoice is foreign, which shows
// that the two good ones before it are not kept either.
const DocumentCase kDocumentCases[] = {
    {"no invoices, count 0", 0, 0, true, QStringLiteral("1.2"), false,
     QStringLiteral("0 arve(t) lisatud, 0 arve(t) kirjutatud üle")},
    {"three invoices, count 2", 3, 2, true, QStringLiteral("1.2"), false,
     QStringLiteral("Ei ole sobilik fail")},
    {"version 1.0", 1, -1, false, QStringLiteral("1.0"), false,
     QStringLiteral("E-arve versioon 1.0 ei ole toetatud")},
    {"no footer", 1, -1, false, QStringLiteral("1.2"), false, QStringLiteral("Ei ole sobilik fail")},
    {"a foreign buyer in a file", 3, -1, true, QStringLiteral("1.2"), true,
     QStringLiteral("Arve pole mõeldud meile: arve saaja reg.number erineb")},
};

class DocumentTable : public EArveImpTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentTable, OnlyAnAcceptableDocumentIsStoredAndNothingOfARefusedOne) {
    const DocumentCase& c = GetParam();
    std::vector<TestInvoice> list = three();
    // Cuts the list of three down to the case's count. A count above three would add default
    // invoices that share one id.
    list.resize(c.invoices);
    // back() needs a non-empty list, so a case with a foreign buyer must have at least one
    // invoice.
    if (c.foreignBuyer)
        list.back().buyerRegNr = QStringLiteral("99999999");
    importFile(
        writeFile(QStringLiteral("arved.xml"), document(list, c.footerCount, c.withFooter, c.version)));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().endsWith(c.outcome)) << dialogs.Messages().front().toStdString();
    EXPECT_EQ(rows(), 0);
    // No session may remain even for the accepted document without invoices: a session exists only
    // where something was stored.
    EXPECT_EQ(sessions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentTable, ::testing::ValuesIn(kDocumentCases));

TEST_F(EArveImpTest, AFileTakenInAgainAsksOncePerInvoiceUntilYesToAll) {
    const QString path = writeFile(QStringLiteral("arved.xml"), document(three()));
    importFile(path);
    EXPECT_EQ(dialogs.Messages().back(),
              path + QStringLiteral(":\r\n3 arve(t) lisatud, 0 arve(t) kirjutatud üle"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(sessions(), 1);
    // There is one session at this point, so MIN simply reads its id.
    const QVariant firstSession = value(QStringLiteral("SELECT MIN(IMP_SESS_ID) FROM E_ARVE_IMP"));
    // Clears the flag that an overwrite sets again, so that the count of active rows below proves
    // all three were really rewritten.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE E_ARVE_IMP SET TEE_DOK_KANNE = 0")});
    // Yes covers N0 alone; YesToAll at N1 covers N2 as well, so no third question is expected.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("arve nr 'N0' on juba olemas, kirjutame üle?"))
        .Answer(DialogAnswer::YesToAll, QStringLiteral("arve nr 'N1'"));
    importFile(path);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages().back(),
              path + QStringLiteral(":\r\n0 arve(t) lisatud, 3 arve(t) kirjutatud üle"));
    EXPECT_EQ(rows(), 3);
    // Overwritten rows are active again and keep their live session.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP WHERE TEE_DOK_KANNE = 1")).toInt(), 3);
    // The highest session id still equals the one from the first import, so no row moved to a
    // newer session.
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(IMP_SESS_ID) FROM E_ARVE_IMP")), firstSession);
}

TEST_F(EArveImpTest, EveryInvoiceAnsweredNoLeavesNoSessionAndAbortLeavesNothing) {
    const QString path = writeFile(QStringLiteral("arved.xml"), document(three()));
    importFile(path);
    // No covers N0 and NoToAll the other two. Nothing is written, and the session count below
    // stays at the one from the first import.
    dialogs.Answer(DialogAnswer::No).Answer(DialogAnswer::NoToAll);
    importFile(path);
    EXPECT_EQ(dialogs.Messages().back(),
              path + QStringLiteral(":\r\n0 arve(t) lisatud, 0 arve(t) kirjutatud üle"));
    EXPECT_EQ(sessions(), 1);

    // Abort at the second invoice undoes the first one's overwrite too.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE E_ARVE_IMP SET TEE_DOK_KANNE = 0")});
    // N0 is overwritten before the question for N1 is aborted. If that write had survived, the
    // count of rows with TEE_DOK_KANNE = 1 would be 1 and not 0.
    dialogs.Answer(DialogAnswer::Yes).Answer(DialogAnswer::Abort);
    importFile(path);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Toiming katkestatud"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP WHERE TEE_DOK_KANNE = 1")).toInt(), 0);
    EXPECT_EQ(sessions(), 1);
}

TEST_F(EArveImpTest, InvoicesOfADeletedSessionAreOverwrittenWithoutAQuestionIntoTheNewSession) {
    const QString path = writeFile(QStringLiteral("arved.xml"), document(three()));
    importFile(path);
    execAsOwner(sysFirma, {QStringLiteral("UPDATE IMP_SESS SET DELETED = CURRENT_TIMESTAMP")});
    importFile(path);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages().back(),
              path + QStringLiteral(":\r\n0 arve(t) lisatud, 3 arve(t) kirjutatud üle"));
    // The only earlier session is marked deleted, so three rows joined to a live session must all
    // have moved to the one made by the second import.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP A JOIN IMP_SESS S ON S.IMP_SESS_ID = "
                                   "A.IMP_SESS_ID WHERE S.DELETED IS NULL"))
                  .toInt(),
              3);
}

// One changed invoice with the values its register row must hold. A null attachment name also
// decides that no content is expected.
struct ValueCase {
    const char* name;
    TestInvoice invoice;
    QString documentName;
    QString currency;
    QString attachmentName; // null: no attachment stored
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Lets a table entry state only the fields in which it differs from the default invoice.
TestInvoice invoiceWith(std::function<void(TestInvoice&)> change) {
    TestInvoice t;
    change(t);
    return t;
}

// Has to stay above kValueCases: both are initialised at run time in the order of their
// definition, and the lambdas in the table read this string while the table is built.
const QString kPdf64 = QString::fromLatin1(QByteArray("%PDF-1.4 test").toBase64());

const ValueCase kValueCases[] = {
    {"blank name, CRE", invoiceWith([](TestInvoice& t) {
         // A name of spaces counts as no name, and the stored name is then taken from the invoice
         // type.
         t.documentName = QStringLiteral("  ");
         t.type = QStringLiteral("CRE");
     }),
     QStringLiteral("kreeditarve"), QStringLiteral("EUR"), QString()},
    {"blank name, DEB", invoiceWith([](TestInvoice& t) { t.documentName.clear(); }), QStringLiteral("arve"),
     QStringLiteral("EUR"), QString()},
    {"blank name, deb", invoiceWith([](TestInvoice& t) {
         t.documentName.clear();
         // The type is compared with its case: lower-case deb is not DEB, so the invoice is named
         // a credit invoice.
         t.type = QStringLiteral("deb");
     }),
     QStringLiteral("kreeditarve"), QStringLiteral("EUR"), QString()},
    {"currency of the sum group", invoiceWith([](TestInvoice& t) { t.sumCurrency = QStringLiteral("USD"); }),
     QStringLiteral("ARVE"), QStringLiteral("USD"), QString()},
    {"name with a colon and a slash", invoiceWith([](TestInvoice& t) {
         // The colon and the slash each become an underscore and the missing extension is added:
         // arve:03/2026 is stored as arve_03_2026.pdf. The slash does not cut the name to its last
         // part here.
         t.attachmentName = QStringLiteral("arve:03/2026");
         t.attachmentBase64 = kPdf64;
     }),
     QStringLiteral("ARVE"), QStringLiteral("EUR"), QStringLiteral("arve_03_2026.pdf")},
    {"no name", invoiceWith([](TestInvoice& t) { t.attachmentBase64 = kPdf64; }), QStringLiteral("ARVE"),
     QStringLiteral("EUR"), QStringLiteral("12345678_1001.pdf")},
    {"name with a capital extension", invoiceWith([](TestInvoice& t) {
         // The extension is recognised in any case, so no second .pdf is appended and the capitals
         // stay.
         t.attachmentName = QStringLiteral("SKANN.PDF");
         t.attachmentBase64 = kPdf64;
     }),
     QStringLiteral("ARVE"), QStringLiteral("EUR"), QStringLiteral("SKANN.PDF")},
    {"content that decodes to nothing", invoiceWith([](TestInvoice& t) {
         // An attachment without content is not stored at all, so its name is not kept either.
         t.attachmentName = QStringLiteral("tyhi.pdf");
         t.attachmentBase64 = QStringLiteral("");
     }),
     QStringLiteral("ARVE"), QStringLiteral("EUR"), QString()},
};

class ValueTable : public EArveImpTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueTable, TheRowKeepsTheInvoicesValuesAndItsCleanedAttachment) {
    const ValueCase& c = GetParam();
    importFile(writeFile(QStringLiteral("arve.xml"), document({c.invoice})));
    // The messages shown are added to a failure, since a refused document gives its reason only
    // there.
    ASSERT_EQ(rows(), 1) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT DOCUMENT_NAME FROM E_ARVE_IMP")).toString(), c.documentName);
    EXPECT_EQ(value(QStringLiteral("SELECT VAL_KOOD FROM E_ARVE_IMP")).toString(), c.currency);
    // Qt treats a null and an empty QString as equal, so this does not tell a NULL column from an
    // empty text.
    EXPECT_EQ(value(QStringLiteral("SELECT E_ARVE_ATTACH_FILENAME FROM E_ARVE_IMP")).toString(),
              c.attachmentName);
    EXPECT_EQ(value(QStringLiteral("SELECT E_ARVE_ATTACH_BIN FROM E_ARVE_IMP")).toByteArray(),
              c.attachmentName.isNull() ? QByteArray() : QByteArray("%PDF-1.4 test"));
    // 1 is the same number that ImportEInvoices takes for a file.
    EXPECT_EQ(value(QStringLiteral("SELECT SRC_TYPE_ID FROM E_ARVE_IMP")).toInt(), 1);
    // Cast to text in the database, so that the exact decimal with its two places is compared and
    // no floating-point value comes between.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(TOTAL_SUM AS VARCHAR(20)) FROM E_ARVE_IMP")).toString(),
              QStringLiteral("12.50"));
    EXPECT_FALSE(value(QStringLiteral("SELECT IMPORTED FROM E_ARVE_IMP")).isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueTable, ::testing::ValuesIn(kValueCases));

TEST_F(EArveImpTest, TheStoredInvoiceIsTheReceivedOneAndWrittenBackStillValidates) {
    const QByteArray bytes = document({TestInvoice{}});
    importFile(writeFile(QStringLiteral("arve.xml"), bytes));
    const QString stored = value(QStringLiteral("SELECT E_ARVE_XML FROM E_ARVE_IMP")).toString();
    const QString received = QString::fromUtf8(bytes);
    // The space after the name keeps this from matching longer element names such as
    // InvoiceSumGroup.
    const qsizetype from = received.indexOf(QLatin1String("<Invoice "));
    // 10 is the length of the closing tag, so `to` points just behind it and the slice includes
    // the whole element.
    const qsizetype to = received.indexOf(QLatin1String("</Invoice>")) + 10;
    EXPECT_EQ(stored, received.mid(from, to - from));
    // The stored element is put back between the header and footer it came with, because the
    // schema check needs a complete document.
    const QString back = received.left(from) + stored + received.mid(to);
    EXPECT_EQ(zq::test::einvoiceSchemaErrors(back.toUtf8()), QString());
}

TEST_F(EArveImpTest, OfSeveralFilesTheGoodOnesStayWhenOneFailsAndTheRunGoesOnWhenAsked) {
    const QString good = writeFile(QStringLiteral("hea.xml"), document(three()));
    // Three invoices with a footer count of 2, which refuses the whole file.
    const QString bad = writeFile(QStringLiteral("vigane.xml"), document(three(), 2));
    TestInvoice other;
    // An id that none of the three has, so this invoice is added and raises no overwrite question.
    other.id = QStringLiteral("X9");
    const QString last = writeFile(QStringLiteral("viimane.xml"), document({other}));
    zq::test::TTestEArveAken aken;
    zq::einvoice_imp::TEArveImpAkenScope lent(module(), aken);
    aken.files = [&](const QString&, QStringList& names) {
        names = {good, bad, last};
        return true;
    };
    // Ok at the refused file lets the run go on to the next one.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Jätame vahele ja proovime järgmist?"));
    QString none;
    // With an empty path the module asks the window for files, which is where the three names come
    // from.
    module().ImportEInvoices(1, none);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Three from the first file, none from the refused one and one from the last; each file that
    // was stored has its own session, hence two.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(sessions(), 2);
    // A run over several files ends in one summary with a starred line for each file, unlike the
    // single-file message, where the path stands on a line of its own.
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("* ") + good +
                  QStringLiteral(": 3 arve(t) lisatud, 0 arve(t) kirjutatud üle\r\n* ") + bad +
                  QStringLiteral(": VIGA: Ei ole sobilik fail\r\n* ") + last +
                  QStringLiteral(": 1 arve(t) lisatud, 0 arve(t) kirjutatud üle"));
}

TEST_F(EArveImpTest, AnUnreadableFileEndsTheRunAfterTheSummarySoFar) {
    const QString good = writeFile(QStringLiteral("hea.xml"), document(three()));
    // Cut off in the middle, so it is not well-formed XML. This is a different failure from a
    // readable document that is refused: it raises an error and no question about the next file is
    // asked.
    const QString broken = writeFile(QStringLiteral("katki.xml"), QByteArray("<E_Invoice><Header>"));
    zq::test::TTestEArveAken aken;
    zq::einvoice_imp::TEArveImpAkenScope lent(module(), aken);
    aken.files = [&](const QString&, QStringList& names) {
        names = {good, broken};
        return true;
    };
    QString none;
    EXPECT_ANY_THROW(module().ImportEInvoices(1, none));
    // The first file's invoices are already stored for good, so the error in the second does not
    // undo them.
    EXPECT_EQ(rows(), 3);
    // The summary is shown before the error leaves the call; otherwise the user would not learn
    // that the first file was taken in.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("* ") + good));
}

// --- the channel fetch ------------------------------------------------

class ChannelFetchTest : public EArveImpTest {
protected:
    // Puts a received invoice into the central database as the channel would leave it. The buyer
    // column holds our own number for every row, so a foreign invoice is foreign only inside its
    // XML. The inner cast types the parameter as text before it becomes a timestamp. Without a PDF
    // name the content is NULL.
    void addReceived(const QString& imported, const QByteArray& xml, const QString& pdfName = {}) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO E_ARVE_IMP (BUYER_REGNUMBER, IMPORTED, E_ARVE_XML, "
                            "E_ARVE_ATTACH_BIN, E_ARVE_ATTACH_FILENAME, SRC_TYPE_ID) VALUES (:B, "
                            "CAST(CAST(:T AS VARCHAR(30)) AS TIMESTAMP), :X, :A, :F, 5)")},
            {{QStringLiteral("B"), regNr},
             {QStringLiteral("T"), imported},
             {QStringLiteral("X"), QString::fromUtf8(xml)},
             {QStringLiteral("A"), pdfName.isEmpty() ? QVariant() : QVariant(QByteArray("%PDF-kanal"))},
             {QStringLiteral("F"), pdfName}});
    }
    // Asks for type 4 even after a fetch with type 5, because sessions of both are kept under type
    // 4.
    QString lastBookmark() {
        QString bookmark;
        module().GetLastImportBookmark(4, bookmark);
        return bookmark;
    }
};

TEST_F(ChannelFetchTest, AFetchStoresOurInvoicesWithTheirPdfsPassesForeignOnesAndMovesTheBookmark) {
    TestInvoice withOwnAttachment;
    withOwnAttachment.attachmentName = QStringLiteral("oma.pdf");
    withOwnAttachment.attachmentBase64 = kPdf64;
    // Carries two PDFs on purpose, one inside the XML and one beside it in the channel's row, to
    // show which of them is stored.
    addReceived(QStringLiteral("2026-03-04 10:00:00.1234"), document({withOwnAttachment}),
                QStringLiteral("kanal.pdf"));
    TestInvoice foreign;
    foreign.id = QStringLiteral("F1");
    // In a file a foreign buyer refuses the whole document; in a fetch the invoice is passed over
    // and the others are still stored.
    foreign.buyerRegNr = QStringLiteral("99999999");
    addReceived(QStringLiteral("2026-03-04 11:00:00"), document({foreign}));
    QString none;
    module().ImportEInvoices(5, none);
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("E-arvete import:\r\n1 arve(t) lisatud, 0 arve(t) kirjutatud üle"));
    EXPECT_EQ(rows(), 1);
    // The channel's PDF, not the invoice's own attachment.
    EXPECT_EQ(value(QStringLiteral("SELECT E_ARVE_ATTACH_FILENAME FROM E_ARVE_IMP")).toString(),
              QStringLiteral("kanal.pdf"));
    EXPECT_EQ(value(QStringLiteral("SELECT E_ARVE_ATTACH_BIN FROM E_ARVE_IMP")).toByteArray(),
              QByteArray("%PDF-kanal"));
    // The row keeps the type that was asked for, 5, while its session is filed under IMP_TYYP 4.
    EXPECT_EQ(value(QStringLiteral("SELECT SRC_TYPE_ID FROM E_ARVE_IMP")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT IMP_FILE_NAME FROM IMP_SESS WHERE IMP_TYYP = 4")).toString(),
              QStringLiteral("E-arvete import"));
    // The bookmark takes the time of the foreign invoice, the later of the two, although that one
    // was not stored; otherwise each fetch would meet it again. The time is written with a T and
    // four decimals.
    EXPECT_EQ(lastBookmark(), QStringLiteral("2026-03-04T11:00:00.0000"));

    // Type 4 finds nothing after a fetch with type 5, so the two share one bookmark.
    module().ImportEInvoices(4, none);
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Uusi e-arveid pole"));
}

TEST_F(ChannelFetchTest, AFailedFetchBatchLeavesNoSessionNoInvoiceAndNoMovedBookmark) {
    addReceived(QStringLiteral("2026-03-04 10:00:00"), document({TestInvoice{}}));
    QByteArray noSums = document({TestInvoice{}});
    const qsizetype from = noSums.indexOf("<InvoiceSumGroup>");
    // 18 is the length of the closing tag; adding it removes the whole element and leaves
    // well-formed XML that has no sums.
    noSums.remove(from, noSums.indexOf("</InvoiceSumGroup>") + 18 - from);
    addReceived(QStringLiteral("2026-03-04 10:00:01"), noSums);
    QString none;
    module().ImportEInvoices(4, none);
    // The first invoice was good, but it belongs to the same batch as the one without sums and is
    // undone with it.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(sessions(), 0);
    EXPECT_EQ(lastBookmark(), QString());
    // The same invoices are met again the next time.
    execAsOwner(sysCentral,
                {QStringLiteral("DELETE FROM E_ARVE_IMP WHERE IMPORTED > '2026-03-04 10:00:00.5'")});
    // The faulty row, one second later than the good one, has just been deleted. The good one is
    // found only because the bookmark did not move past it.
    module().ImportEInvoices(4, none);
    EXPECT_EQ(rows(), 1);
}

} // namespace

namespace {

// The demo's sample e-invoice is for the demo company and valid, and it
// takes in with its PDF; the demo's settings name transaction types that
// exist.
TEST_F(EArveImpTest, TheDemoSampleTakesInWithItsPdf) {
    // ZQ_SCHEMA_DIR is a string literal given by the build, so the compiler joins it with the rest
    // of the path.
    const QString sample = QStringLiteral(ZQ_SCHEMA_DIR "/demo/samples/kontoriabi_e_arve.xml");
    QFile f(sample);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(zq::test::einvoiceSchemaErrors(f.readAll()), QString());
    importFile(sample);
    EXPECT_EQ(dialogs.Messages().back(),
              sample + QStringLiteral(":\r\n1 arve(t) lisatud, 0 arve(t) kirjutatud üle"));
    EXPECT_EQ(value(QStringLiteral("SELECT E_ARVE_ATTACH_FILENAME FROM E_ARVE_IMP")).toString(),
              QStringLiteral("KA-2026-0315.pdf"));
    EXPECT_TRUE(
        value(QStringLiteral("SELECT E_ARVE_ATTACH_BIN FROM E_ARVE_IMP")).toByteArray().startsWith("%PDF-"));
    // Exactly one match is wanted for each setting: 0 would mean that it names a transaction type
    // that does not exist, and more than 1 that the code is not unique.
    for (const char* param :
         {"E_ARVE_XML_LAODOK_TEH_LIIK", "E_ARVE_XML_LAODOK_TEH_LIIK_KRED", "E_ARVE_XML_KONT_TEH_LIIK"})
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(*) FROM TEH_LIIK T JOIN SETUP_PARAMS S ON S.PARAM_STR_VALUE = "
                                 "T.TEH_LIIK_KOOD WHERE S.PARAM_NAME = :P"),
                  {{QStringLiteral("P"), QString::fromLatin1(param)}})
                .toInt(),
            1)
            << param;
}

} // namespace
