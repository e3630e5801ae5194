// Card payments end to end: the client, the real dialog offscreen, a
// scripted terminal on loopback and the rows in a real company database.

#include "tests/support/child_widget.h"
#include "tests/warehouse/cardterminal_ui/card_flow_fixture.h"

using namespace zq::test;
using zq::cardterminal::TfdlgKaardiMakse;

namespace {

// The amount is in cents: 1234 is the 12.34 of the test document. The Stan 111 is what ends up as
// TRANSACTION_STAN in the stored row.
const QByteArray kPaid = "<DateTime>05.03.2026 14:07:09</DateTime><Stan>111</Stan><Amount>1234</Amount>"
                         "<CurrencyName>EUR</CurrencyName>";
const QByteArray kReceipts = "<CustReceipt>KLIENT</CustReceipt><MerchReceipt>KAUPMEES</MerchReceipt>";

} // namespace

TEST_F(CardFlowTest, PaymentInitialisesReadsTheCardAndStoresThePayment) {
    // The terminal knows another program: the client renames itself first.
    script.answer(
        "GetParametersRequest", "GetParametersResponse",
        "<ReturnCode>0</ReturnCode><XMLECRName>Muu</XMLECRName><OnlinePINEnabled>1</OnlinePINEnabled>");
    // This answer is needed only because the name above differs. With the name Orvantis, as in
    // kEcrOk, the client goes straight on to reading the card.
    script.answer("SetParametersRequest", "SetParametersResponse", "<ReturnCode>0</ReturnCode>");
    script.answer("ReadCardRequest", "ReadCardResponse",
                  "<ReturnCode>0</ReturnCode><Card><CardSource>1</CardSource></Card>");
    // The first transaction gets a frame without body: no answer, so retry
    // is enabled and F11 sends the transaction again.
    script.on("TransactionRequest", TerminalReply{{terminalFrame(QByteArray())}});
    script.on(
        "TransactionRequest",
        TerminalReply{{terminalFrame(transactionAnswer("TransactionResponse", 0, kPaid, {}, kReceipts))}});
    // The button's state is the sign that the first transaction has failed. Pressing F11 earlier
    // would not test the retry.
    pressWhen(
        [](TfdlgKaardiMakse& d) {
            return zq::test::child<QPushButton>(d, QStringLiteral("btRetry"))->isEnabled();
        },
        Qt::Key_F11);

    EXPECT_TRUE(client.PayByCard(&doc));
    EXPECT_EQ(doc.made, 1);
    EXPECT_EQ(doc.aborted, 0);
    // After a missing answer only the transaction is repeated. The card is not read again, unlike
    // after an error code from the terminal.
    EXPECT_EQ(requestNames(), (QStringList{"GetParametersRequest", "SetParametersRequest", "ReadCardRequest",
                                           "TransactionRequest", "TransactionRequest"}));
    EXPECT_TRUE(peer.requests()[1].contains("<XMLECRName>Orvantis</XMLECRName>"));
    EXPECT_TRUE(peer.requests()[2].contains("<Amount>1234</Amount><CurrencyName>EUR</CurrencyName>"));
    // The identifier is the document's own prefix, "MYA1042_", followed by a number, here 1 for
    // the first payment.
    EXPECT_TRUE(peer.requests()[3].contains("<TransactionID>MYA1042_1</TransactionID>"));
    EXPECT_TRUE(
        peer.requests()[3].contains("<PrintReceipt>2</PrintReceipt><ReturnReceipts>40</ReturnReceipts>"));
    // The empty last part shows that nothing of the payment has been cancelled.
    EXPECT_EQ(committedRows(), QStringList{"12.34/111/"});
    EXPECT_EQ(doc.receipts(), "C[KLIENT] M[KAUPMEES] 1\n");
    EXPECT_TRUE(client.InitializedAt.isValid());
    EXPECT_TRUE(client.OnlinePinEnabled);
    EXPECT_EQ(client.dialog(), nullptr);

    // Paid in full: nothing more to pay, no request.
    EXPECT_FALSE(client.PayByCard(&doc));
    EXPECT_EQ(peer.requests().size(), 5);
}

TEST_F(CardFlowTest, AFailedTransactionIsRetriedFromReadingTheCard) {
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    // Queued twice because the retry starts with the card. The code 1 is not an error here: the
    // payment goes on, and CardSource 2 shows in the memo as a contactless card.
    for (int i = 0; i < 2; ++i)
        script.answer("ReadCardRequest", "ReadCardResponse",
                      "<ReturnCode>1</ReturnCode><Card><CardSource>2</CardSource></Card>");
    script.on("TransactionRequest",
              TerminalReply{{terminalFrame(transactionAnswer("TransactionResponse", 32776, {}))}});
    script.on("TransactionRequest",
              TerminalReply{{terminalFrame(transactionAnswer("TransactionResponse", 0, kPaid))}});
    QString memoAtRetry;
    pressWhen(
        [&](TfdlgKaardiMakse& d) {
            // Copied at each poll before the button is checked, so the text that remains is the
            // one from the moment F11 was pressed, before the retry could change it.
            memoAtRetry = d.memoText();
            return zq::test::child<QPushButton>(d, QStringLiteral("btRetry"))->isEnabled();
        },
        Qt::Key_F11);

    EXPECT_TRUE(client.PayByCard(&doc));
    EXPECT_TRUE(memoAtRetry.contains("Kontaktivaba kaart")) << memoAtRetry.toStdString();
    EXPECT_TRUE(memoAtRetry.contains("Viga 32776: Timeout")) << memoAtRetry.toStdString();
    // A transaction refused with an error code goes back to ReadCardRequest, and a fresh
    // transaction follows it. The terminal's parameters are not asked for again.
    EXPECT_EQ(requestNames(), (QStringList{"GetParametersRequest", "ReadCardRequest", "TransactionRequest",
                                           "ReadCardRequest", "TransactionRequest"}));
    EXPECT_EQ(doc.made, 1);
    EXPECT_EQ(committedRows(), QStringList{"12.34/111/"});
}

TEST_F(CardFlowTest, CancelWhileTheCardIsAwaited) {
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    // ReadCard gets no answer: the cashier gives up with Esc.
    pressWhen(
        [](TfdlgKaardiMakse& d) {
            // The button alone is not enough. The title shows that the parameters have been
            // answered and the card is awaited; Esc during initialisation takes another path,
            // where the document hears nothing.
            return zq::test::child<QPushButton>(d, QStringLiteral("btCancelClose"))->isEnabled() &&
                   d.windowTitle() == "Kaardimakse: ootan kaarti";
        },
        Qt::Key_Escape);
    // True does not mean paid. The payment had begun and the document was told how it ended, here
    // through OnMakseKatkestatud, so the counters have to be checked for the outcome.
    EXPECT_TRUE(client.PayByCard(&doc));
    EXPECT_EQ(doc.aborted, 1);
    EXPECT_EQ(doc.made, 0);
    // The request to cancel may still be on its way when PayByCard returns, so its arrival is
    // waited for before the names are compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.requests().size() == 3; }, 3000));
    EXPECT_EQ(requestNames(),
              (QStringList{"GetParametersRequest", "ReadCardRequest", "CancelAllOperationsRequest"}));
    EXPECT_TRUE(committedRows().isEmpty());
}

TEST_F(CardFlowTest, AnInitialisationCancelledReportsNothingToTheDocument) {
    // No answer to GetParameters at all: the connection closes.
    script.on("GetParametersRequest", TerminalReply{{}, 0, true});
    QString memo;
    pressWhen(
        [&](TfdlgKaardiMakse& d) {
            memo = d.memoText();
            // The closed connection has to show as "Kaarditerminal ei vasta" first, so that Esc
            // ends an initialisation that has already failed and not one still in progress.
            return d.memoText().contains("Kaarditerminal ei vasta");
        },
        Qt::Key_Escape);
    // False, and no abort is counted: the payment never began, so there is nothing to tell the
    // document. Compare the cancel during card reading, which returns true and counts one.
    EXPECT_FALSE(client.PayByCard(&doc));
    EXPECT_EQ(doc.aborted, 0);
    EXPECT_FALSE(client.GetParametersPending);
}

TEST_F(CardFlowTest, AReversalRefusedWithCode32781BecomesARefund) {
    // A stored payment of 10.00 with card action 3.
    const QByteArray stored = transactionAnswer("TransactionResponse", 0,
                                                "<DateTime>04.03.2026 10:00:00</DateTime><Stan>222</Stan>"
                                                "<Amount>1000</Amount><CurrencyName>EUR</CurrencyName>"
                                                "<CardAction>3</CardAction>",
                                                "<Pan>************9876</Pan>");
    // Set by hand because the payment is stored directly, without a PayByCard call that would
    // bring the document along.
    client.User = &doc;
    // The terminal's answer is stored with the row, and the cancellation draws on it later: the
    // digits 9876 come from its Pan, and the card action 3 and the original time go into the
    // refund.
    client.StoreCardPayment("EUR", QDateTime(QDate(2026, 3, 4), QTime(10, 0)), 0, {}, false,
                            QString::fromUtf8(stored), 222, zq::Decimal::fromString(u"10.00"));
    // Two questions are expected in this order: first whether to cancel at all, then whether the
    // stored last four digits match the card in hand.
    dialogs.Answer(zq::util::DialogAnswer::Yes, "Kas soovite tasumise tühistada?")
        .Answer(zq::util::DialogAnswer::Yes, "Kas 9876 on kaardi neli viimast numbrit?");
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    script.answer("ReverseTransactionRequest", "ReverseTransactionResponse",
                  "<ReturnCode>32781</ReturnCode>");
    script.on("RefundTransactionRequest",
              TerminalReply{
                  {terminalFrame(transactionAnswer("RefundTransactionResponse", 0,
                                                   "<DateTime>04.03.2026 10:00:00</DateTime><Stan>222</Stan>"
                                                   "<Amount>1000</Amount><DateTimeRev>05.03.2026 09:00:00"
                                                   "</DateTimeRev><StanRev>333</StanRev>",
                                                   {}, kReceipts))}});

    EXPECT_TRUE(client.CancelCardPayment(&doc, true));
    EXPECT_EQ(doc.cancelled, 1);
    // The refund follows the refused reversal within the same call, with no further question to
    // the cashier.
    EXPECT_EQ(requestNames(),
              (QStringList{"GetParametersRequest", "ReverseTransactionRequest", "RefundTransactionRequest"}));
    // 10.00 goes out as 1000 cents. The reversal names the payment by its STAN 222 and carries no
    // TransactionID.
    EXPECT_TRUE(peer.requests()[1].contains("<ReverseAmount>1000</ReverseAmount>"));
    EXPECT_TRUE(peer.requests()[1].contains("<LastFourDigits>9876</LastFourDigits>"));
    EXPECT_TRUE(peer.requests()[1].contains("<TransactionSTAN>222</TransactionSTAN>"));
    EXPECT_FALSE(peer.requests()[1].contains("TransactionID"));
    EXPECT_TRUE(peer.requests()[2].contains("<RefundAmount>1000</RefundAmount>"));
    EXPECT_TRUE(peer.requests()[2].contains("<OrigAmount>1000</OrigAmount><OrigCardAction>3</OrigCardAction>"
                                            "<OrigDate>04.03.2026 10:00:00</OrigDate>"));
    // The cancelled sum is entered in the payment's own row; no second row is added for the
    // refund.
    EXPECT_EQ(committedRows(), QStringList{"10.00/222/10.00"});
    rows->first();
    // The time of the cancellation comes from DateTimeRev, 05.03.2026 09:00, and not from
    // DateTime, which repeats the time of the payment.
    EXPECT_EQ(rows->fieldByName("TYHIST_AEG").asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    EXPECT_EQ(doc.receipts(), "C[KLIENT] M[KAUPMEES] 0\n");

    // Nothing stands any more: the question is not asked again.
    EXPECT_FALSE(client.CancelCardPayment(&doc, true));
}

TEST_F(CardFlowTest, ARefusedSignatureReversesThePayment) {
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    script.answer("ReadCardRequest", "ReadCardResponse",
                  "<ReturnCode>0</ReturnCode><Card><CardSource>1</CardSource></Card>");
    script.on("TransactionRequest",
              TerminalReply{{terminalFrame(transactionAnswer(
                  "TransactionResponse", 0, kPaid + "<SignatureRequired>1</SignatureRequired>",
                  "<PhysicalType>42</PhysicalType>", kReceipts))}});
    // No question is scripted for the reversal: the refused signature alone has to set it off.
    script.on("ReverseTransactionRequest",
              TerminalReply{{terminalFrame(transactionAnswer("ReverseTransactionResponse", 0, kPaid))}});
    dialogs.Answer(zq::util::DialogAnswer::No, "Kas allkiri on õige?");

    // The terminal approved the payment, yet the document must count it as aborted and not as
    // made, since it was taken back.
    EXPECT_TRUE(client.PayByCard(&doc));
    EXPECT_EQ(doc.made, 0);
    EXPECT_EQ(doc.aborted, 1);
    // The reversal may end after PayByCard has returned, so the rows are polled until the
    // cancelled sum equals the 12.34 paid. The row itself stays.
    EXPECT_TRUE(QTest::qWaitFor([&] { return committedRows() == QStringList{"12.34/111/12.34"}; }, 5000))
        << committedRows().join(',').toStdString();
    // ASSERT guards the index 3 below. The four requests are parameters, card, transaction and
    // reversal.
    ASSERT_EQ(peer.requests().size(), 4);
    // An empty element may be written closed in itself or as a pair of tags; both forms are
    // accepted.
    EXPECT_TRUE(peer.requests()[3].contains("<TransactionSTAN>111</TransactionSTAN><SignatureReversal/>") ||
                peer.requests()[3].contains("<TransactionSTAN>111</TransactionSTAN><SignatureReversal>"));
    // The merchant's receipt before the question, then the reversal's.
    EXPECT_TRUE(doc.receipts().startsWith("C[] M[KAUPMEES] 0\n")) << doc.receipts().toStdString();
}

TEST_F(CardFlowTest, TheLastFourDigitsAreAskedForAMagneticCardAndOnTheTerminalsQuestion) {
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk); // no online PIN
    script.answer("ReadCardRequest", "ReadCardResponse",
                  "<ReturnCode>0</ReturnCode><Card><ServiceCode>545</ServiceCode></Card>");
    // The terminal asks again for the digits, then answers the payment.
    script.on("TransactionRequest",
              TerminalReply{{terminalFrame(posXmlBody(
                  "FallbackTransactionRequest", "<ReasonCode>7</ReasonCode><Reason>Sisesta</Reason>"))}});
    // Here the roles are turned round: the terminal asks and the client answers. The script
    // therefore waits for a message named Response, and the terminal's reply to it is the result
    // of the payment.
    script.on("FallbackTransactionResponse",
              TerminalReply{{terminalFrame(transactionAnswer("TransactionResponse", 0, kPaid))}});
    // The same digits are asked for twice with different openings: first for the magnetic card
    // after it is read, then with the code and reason from the terminal, "7: Sisesta".
    dialogs.answerInput("4321", "Magnetkaart\r\n\r\nSisestage kaardi neli viimast numbrit:")
        .answerInput("4321", "7: Sisesta\r\n\r\nSisestage kaardi neli viimast numbrit:");

    EXPECT_TRUE(client.PayByCard(&doc));
    EXPECT_EQ(doc.made, 1);
    EXPECT_EQ(requestNames(), (QStringList{"GetParametersRequest", "ReadCardRequest", "TransactionRequest",
                                           "FallbackTransactionResponse"}));
    // The digits from the first question travel with the transaction itself; those from the second
    // go back in the client's answer to the terminal.
    EXPECT_TRUE(peer.requests()[2].contains("<LastFourDigits>4321</LastFourDigits>"));
    EXPECT_TRUE(
        peer.requests()[3].contains("<LastFourDigits>4321</LastFourDigits><ReturnCode>0</ReturnCode>"));
}

TEST_F(CardFlowTest, APrinterErrorIsOfferedForRetry) {
    // The first printout throws and leaves no line. After the answer Yes the second one succeeds,
    // so the file holds a single receipt.
    doc.failPrints = 1;
    // The question quotes the printer's own message after a blank line, so the text thrown by the
    // test document has to come through unchanged.
    dialogs.Answer(zq::util::DialogAnswer::Yes,
                   "Kaardimaksekviitungi trükkimisel tekkis viga: \r\n\r\nPrinter ei vasta");
    client.User = &doc;
    client.PrintReceipts("K", "M", true);
    EXPECT_EQ(doc.receipts(), "C[K] M[M] 1\n");
}
