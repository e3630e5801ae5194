// The card-payment rows of a document: sums, what is still to pay, the
// reference of the next payment, cancellations matched to their payment.

#include "tests/warehouse/cardterminal_ui/card_flow_fixture.h"

#include "core/db/query.h"

using namespace zq::test;
using zq::Decimal;

namespace {

// One payment row to insert. The sums are text so that each goes straight into a Decimal and never
// passes through a binary floating-point number.
struct Row {
    const char* summa;
    const char* tyhist; // empty: not cancelled
    int stan;
};

} // namespace

// In these cases the number at the end of the reference is the count of all rows plus one,
// cancelled rows included. After one reversed payment the sum is 0.00 and the count 0, yet the
// next reference ends in _2, so the reversed payment's _1 is not used again.
TEST_F(CardFlowTest, SumsOfTheRowsAndTheNextReference) {
    struct Case {
        const char* name;
        QList<Row> rows;
        const char* sum;
        bool active;
        int count;
        const char* activeXml;
        const char* reference;
    };
    const QList<Case> cases = {
        {"no rows", {}, "0.00", false, 0, "", "MYA1042_1"},
        {"10.00 reversed", {{"10.00", "10.00", 1}}, "0.00", false, 0, "", "MYA1042_2"},
        {"10.00 reversed and 5.00",
         {{"10.00", "10.00", 1}, {"5.00", "", 2}},
         "5.00",
         true,
         1,
         "<x2/>",
         "MYA1042_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The DELETE goes past the dataset through a query of its own, so the dataset is closed
        // before it and reopened after it. Otherwise it could still hold the rows of the previous
        // case.
        rows->close();
        zq::db::Query(*tr, QStringLiteral("DELETE FROM L_MYYK_KAART")).execute();
        rows->open();
        for (const Row& r : c.rows) {
            rows->append();
            rows->setValue("SUMMA", Decimal::fromString(QString::fromLatin1(r.summa)).toVariant());
            // For a payment that is not cancelled the field is left unset, not set to zero.
            if (*r.tyhist)
                rows->setValue("TYHIST_SUMMA",
                               Decimal::fromString(QString::fromLatin1(r.tyhist)).toVariant());
            rows->setValue("TRANSACTION_STAN", r.stan);
            // The XML carries the STAN, so the text that comes back tells which row it was taken
            // from: STAN 2 gives "<x2/>".
            rows->setValue("TEHINGU_INFO_XML", QStringLiteral("<x%1/>").arg(r.stan));
            rows->post();
        }
        client.User = &doc;
        bool active = false;
        QString xml;
        // Starts at -1, so that an expected 0 can only have been written by the call.
        int count = -1;
        EXPECT_EQ(client.SumCardPayments(active, xml, &count),
                  Decimal::fromString(QString::fromLatin1(c.sum)));
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(xml, c.activeXml);
        if (c.active) {
            // The call also leaves the dataset on the active payment. Only the last case has one,
            // hence the fixed STAN 2.
            EXPECT_EQ(rows->fieldByName("TRANSACTION_STAN").asInteger(), 2);
        }
        EXPECT_EQ(client.MakeTransactionId(), c.reference);
    }
}

// The rest is the amount less what is paid, but not below zero: 20.00 less 5.00 gives 15.00, while
// 20.00 less 25.00 gives 0.00 and a warning. An amount of 0.00 gives 0.00 without a warning, even
// with 5.00 paid.
TEST_F(CardFlowTest, AmountStillToPay) {
    struct Case {
        const char* amount;
        const char* paid; // empty: no row
        const char* toPay;
        bool warned;
    };
    const Case cases[] = {{"20.00", "", "20.00", false},
                          {"20.00", "5.00", "15.00", false},
                          {"20.00", "20.00", "0.00", false},
                          {"20.00", "25.00", "0.00", true},
                          {"0.00", "5.00", "0.00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " paid " + c.paid);
        rows->close();
        zq::db::Query(*tr, QStringLiteral("DELETE FROM L_MYYK_KAART")).execute();
        // Without a payment the dataset stays closed, so the first case also covers a call made on
        // a closed dataset.
        if (*c.paid) {
            rows->open();
            rows->append();
            rows->setValue("SUMMA", Decimal::fromString(QString::fromLatin1(c.paid)).toVariant());
            rows->post();
        }
        doc.amount = Decimal::fromString(QString::fromLatin1(c.amount));
        client.User = &doc;
        // Messages pile up over the cases, so each case looks only at how many were added.
        const qsizetype before = dialogs.Messages().size();
        QString currency;
        EXPECT_EQ(client.GetPayableAmount(currency), Decimal::fromString(QString::fromLatin1(c.toPay)));
        EXPECT_EQ(dialogs.Messages().size() - before, c.warned ? 1 : 0);
        if (c.warned) {
            // Only the case with 25.00 paid warns, so the sum in the expected text can be fixed.
            EXPECT_EQ(dialogs.Messages().last(),
                      QStringLiteral("Kaardiga juba tasutud summa (") +
                          zq::cardterminal::formatMoney(Decimal::fromString(u"25.00")) +
                          QStringLiteral(") on arvesummast suurem!"));
        }
    }
}

TEST_F(CardFlowTest, ACancellationFindsItsPaymentOrWarns) {
    client.User = &doc;
    const QDateTime paid(QDate(2026, 3, 4), QTime(10, 0));
    client.StoreCardPayment("EUR", paid, 0, {}, false, "<p1/>", 501, Decimal::fromString(u"7.00"));
    client.StoreCardPayment("EUR", paid, 0, {}, false, "<p2/>", 502, Decimal::fromString(u"3.00"));
    // No STAN matches: warned, nothing changed.
    client.StoreCardPayment("EUR", paid, 999, paid, true, "<r/>", 998, Decimal::fromString(u"7.00"));
    // The refused cancellation has the same amount as payment 501, 7.00, so an equal amount alone
    // does not make a match.
    EXPECT_EQ(dialogs.Messages().last(), "Ei leidnud algse kaardimakse infot!");
    // Each entry is amount/STAN/cancelled amount; nothing after the last slash means not
    // cancelled.
    EXPECT_EQ(committedRows(), (QStringList{"7.00/501/", "3.00/502/"}));
    // Matched by STAN, stamped with the payment time when the reversal's is
    // earlier.
    client.StoreCardPayment("EUR", paid, 502, paid.addDays(-1), true, "<r/>", 502,
                            Decimal::fromString(u"3.00"));
    EXPECT_EQ(committedRows(), (QStringList{"7.00/501/", "3.00/502/3.00"}));
    ASSERT_TRUE(rows->locate("TRANSACTION_STAN", 502));
    // The reversal was given a time one day before the payment, and the later of the two is what
    // is stored.
    EXPECT_EQ(rows->fieldByName("TYHIST_AEG").asDateTime(), paid);
    Decimal sum;
    int count = 0;
    EXPECT_TRUE(client.HasCardPayments(&doc, &sum, &count));
    // Of 7.00 and 3.00 the second is cancelled, which leaves 7.00 in one payment.
    EXPECT_EQ(sum, Decimal::fromString(u"7.00"));
    EXPECT_EQ(count, 1);
    // The one message is the warning from the unmatched cancellation; the matched one added none.
    EXPECT_TRUE(dialogs.Messages().size() == 1);
}
