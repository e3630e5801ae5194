// Sales invoices of a list, or the open one, checked and written into the
// company's dated e-invoice file with their log rows; refused documents,
// questions, the own account choice and a stopped run.
#include "tests/posting/einvoice/earve_send_fixture.h"
#include "tests/support/error_of.h"

namespace zq::test {
namespace {

using namespace zq::einvoice;
using zq::util::DialogAnswer;

// The one test here that does not create the folder beforehand, so the send has to ask about it,
// and Ok must lead to a folder with the file in it.
TEST_F(EArveSendTest, TheOpenInvoiceIsWrittenIntoANewFolderAndLogged) {
    const int id = makeDoc();
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Ei leia sihtkataloogi '") + eFolder());
    QString name;
    EXPECT_EQ(send({id}, false, name), 1);
    EXPECT_TRUE(name.startsWith(eFolder() + QStringLiteral("DEMO.INVOICES.20211215.")));
    // The name ends with the lowest and highest document id, and with one invoice both are the
    // same: id 57 would give ".57-57.xml".
    EXPECT_TRUE(name.endsWith(QStringLiteral(".%1-%1.xml").arg(id)));
    const QByteArray xml = read(name);
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    const WrittenEInvoice x(xml);
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalAmount")), QStringLiteral("120"));
    EXPECT_EQ(x.at(QStringLiteral("Invoice/InvoiceParties/BuyerParty/Name")),
              QStringLiteral("Põhjala Puit OÜ"));
    EXPECT_EQ(logRows(), 1);
    EXPECT_TRUE(dialogs.Problems().isEmpty());
}

TEST_F(EArveSendTest, AListGivesOneFileNamedByItsLowestAndHighestNumber) {
    QDir().mkpath(eFolder());
    const int a = makeDoc(), b = makeDoc(), c = makeDoc();
    QString name;
    // The ids are passed out of order, so a name built from the first and last entries instead of
    // the lowest and highest would fail the next check.
    EXPECT_EQ(send({b, a, c}, true, name), 3);
    EXPECT_TRUE(name.endsWith(QStringLiteral(".%1-%2.xml").arg(a).arg(c))) << name.toStdString();
    const QByteArray xml = read(name);
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    EXPECT_EQ(WrittenEInvoice(xml).at(QStringLiteral("Footer/TotalNumberInvoices")), QStringLiteral("3"));
    // Three default invoices of 120 each give 360, so the footer has to add up the whole file.
    EXPECT_EQ(WrittenEInvoice(xml).at(QStringLiteral("Footer/TotalAmount")), QStringLiteral("360"));
    EXPECT_EQ(logRows(), 3);
    // A name without a folder goes into the e-invoice folder unchanged.
    QString given = QStringLiteral("minu.xml");
    EXPECT_EQ(send({a}, false, given), 1);
    // The name is passed by reference and comes back with the full path, so the caller can find
    // the file.
    EXPECT_EQ(given, eFolder() + QStringLiteral("minu.xml"));
    EXPECT_TRUE(QFile::exists(given));
}

TEST_F(EArveSendTest, RefusedDocumentsFromTheWindowAndInAList) {
    QDir().mkpath(eFolder());
    const int good = makeDoc();
    const int purchase = makeDoc();
    // A sales invoice is turned into another document type directly in the table, so its type is
    // the one thing that sets it apart from the good one.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET DOK_TYYP_KOOD = 'OSA' WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), purchase}});
    EArveDoc card;
    card.paymentTerm = 4; // cash
    const int cash = makeDoc(card);
    QString name;
    EXPECT_EQ(ErrorOf([&] { send({purchase}, false, name); }),
              "Viga: Sobimatu dokumendiliik (e-arvena saab saata ainult müügiarveid)");
    EXPECT_EQ(ErrorOf([&] { send({cash}, false, name); }),
              "Viga: Sobimatu maksetingimus (dokument ei tekita võlga)");
    // In a list the first refusal is asked once, then such documents are
    // left out without a question.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Dokument nr %1: Sobimatu dokumendiliik").arg(purchase));
    // The question is asked for the purchase document. The cash invoice is refused for a different
    // reason, yet is left out under the same answer, so one Ok covers all the reasons for the rest
    // of the run.
    EXPECT_EQ(send({purchase, good, cash}, true, name), 1);
    EXPECT_TRUE(dialogs.Problems().isEmpty());
    // One row for the good invoice also shows that the two refusals from the window logged
    // nothing.
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(einvoiceSchemaErrors(read(name)), QString());
}

TEST_F(EArveSendTest, AStoppedListLeavesNeitherFileNorLogRows) {
    QDir().mkpath(eFolder());
    const int good = makeDoc();
    const int purchase = makeDoc();
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET DOK_TYYP_KOOD = 'OSA' WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), purchase}});
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Jätame sellised dokumendid vahele?"));
    QString name;
    // The good invoice comes first and has already passed when the question about the second one
    // appears. Cancel must therefore drop work already done, not merely stop before it starts.
    EXPECT_THROW(send({good, purchase}, true, name), zq::db::SilentAbort);
    EXPECT_TRUE(filesWritten().isEmpty());
    EXPECT_EQ(logRows(), 0);
    // No document qualifies: nothing is written either.
    dialogs.Answer(DialogAnswer::Ok);
    EXPECT_EQ(send({purchase}, true, name), 0);
    EXPECT_TRUE(filesWritten().isEmpty());
    EXPECT_EQ(logRows(), 0);
}

TEST_F(EArveSendTest, AnExplanationOfAtMost100Characters) {
    QDir().mkpath(eFolder());
    EArveDoc d;
    d.explanation = QString(100, u'x');
    QString name;
    EXPECT_EQ(send({makeDoc(d)}, false, name), 1);
    d.explanation = QString(101, u'x');
    // The first send filled in the name. Left as it is, the next send would take it for a name
    // given by the caller.
    name.clear();
    // This runs as a list, yet the long explanation raises an error instead of offering to skip
    // the document.
    EXPECT_EQ(ErrorOf([&] { send({makeDoc(d)}, true, name); }),
              "Arve selgitus on liiga pikk. E-arve lubab selgituses maksimaalselt 100 tähemärki.");
}

TEST_F(EArveSendTest, TestModeIsToldAndMarked) {
    QDir().mkpath(eFolder());
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) "
                                          "VALUES ('E_ARVE_XML_ON_TEST', 1)")});
    QString name;
    EXPECT_EQ(send({makeDoc()}, false, name), 1);
    EXPECT_TRUE(QFileInfo(name).fileName().contains(QStringLiteral("_TEST.")));
    EXPECT_EQ(WrittenEInvoice(read(name)).at(QStringLiteral("Header/Test")), QStringLiteral("YES"));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    // The notice is expected as the first message of the run, ahead of any other.
    EXPECT_EQ(dialogs.Messages().front(), QStringLiteral("E_ARVE_XML_ON_TEST=1"));
}

TEST_F(EArveSendTest, TheOwnAccountIsChosenOncePerRun) {
    QDir().mkpath(eFolder());
    // With no account marked as the main one the send has to ask, which is what brings the choice
    // into play.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PANGAKONTOD SET POHIKONTO = 0")});
    chosenAccount = 2;
    QString name;
    EXPECT_EQ(send({makeDoc(), makeDoc()}, true, name), 2);
    // Two invoices but one question: the answer is kept for the run, and both invoices below carry
    // the same account. The choice offered two rows.
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(choiceRows, 2);
    const WrittenEInvoice x(read(name));
    EXPECT_EQ(x.at(QStringLiteral("Invoice[0]/PaymentInfo/PayToAccount")),
              QStringLiteral("EE887700770000123453"));
    EXPECT_EQ(x.at(QStringLiteral("Invoice[1]/PaymentInfo/PayToAccount")),
              QStringLiteral("EE887700770000123453"));
    // Nothing chosen ends the run.
    chosenAccount = 0;
    EXPECT_EQ(ErrorOf([&] { send({makeDoc()}, false, name); }),
              "Viga: oma eelispangakonto (põhikonto) määramata!");
}

TEST_F(EArveSendTest, TheDemoSalesInvoiceMakesAValidEInvoice) {
    QDir().mkpath(eFolder());
    const int id =
        selectAsOwner(sysFirma, QStringLiteral("SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD "
                                               "WHERE DOK_TYYP_KOOD = 'MYA' AND DOK_TEG_NR = 'A-1001'"))
            .toInt();
    // A query that finds nothing converts to 0, so a missing demo invoice stops the test here and
    // not with a confusing error from the send.
    ASSERT_GT(id, 0);
    QString name;
    EXPECT_EQ(send({id}, false, name), 1);
    const QByteArray xml = read(name);
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    const WrittenEInvoice x(xml);
    EXPECT_EQ(x.at(QStringLiteral("Invoice/InvoiceParties/SellerParty/VATRegNumber")),
              QStringLiteral("EE101234568"));
    // Indexes in these paths start at 0, so this is the second row of the invoice.
    EXPECT_EQ(x.at(QStringLiteral("Invoice/InvoiceItem/InvoiceItemGroup/ItemEntry[1]/Description")),
              QStringLiteral("Pliiats HB"));
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalAmount")), QStringLiteral("27.28"));
    EXPECT_TRUE(dialogs.Problems().isEmpty());
}

} // namespace
} // namespace zq::test
