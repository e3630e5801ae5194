// Splits made through the sub-ledger module on a real company database:
// the checks before anything is written, the days a payment came late, the
// expected-prepayment amounts of kind 6, and the open and free amounts the
// database keeps from the splits, also when a row with splits is removed.
#include "tests/warehouse/subledger/resk_fixture.h"

#include "core/util/error.h"

using namespace zq::test;
using zq::subledger::TdmReskontraKanne;

namespace {

// One case for ChecksAndAmounts. When error is set, the second split must be refused, and expected
// then gives the state from before it. The last part of expected is "-" when the debt and the
// payment have no split between them.
struct SplitCase {
    const char* name;
    int debtKind;
    const char* debtAmount;
    const char* due;
    const char* paid;
    const char* firstCover; // a split made first (empty: none)
    bool edit;              // the second split changes the first
    const char* cover;
    const char* taken;
    const char* error;    // expected refusal, or empty
    const char* expected; // debt open / payment free / days late, after it
};

// The two edit cases start from a debt of 10.00 wholly covered by a payment of 20.00. Changing
// that split to 10.00 passes although the debt has 0.00 open, because the split's own 10.00 counts
// as open again; 10.01 is a cent too much. Days late run from the due date to the payment date, 1
// May to 4 May giving 3, and an early payment gives 0, not a negative number. Cover and taken may
// differ by 0.05 but not by 0.11.
const SplitCase kSplitCases[] = {
    {"own amount counts as open", 2, "10.00", "2026-05-01", "2026-05-01", "10.00", true, "10.00", "10.00", "",
     "0.0000/10.0000/0"},
    {"a cent more than open and own", 2, "10.00", "2026-05-01", "2026-05-01", "10.00", true, "10.01", "10.01",
     "Katteks summa suurem võla jäägist", "0.0000/10.0000/0"},
    {"paid three days late", 2, "50.00", "2026-05-01", "2026-05-04", "", false, "20.00", "20.00", "",
     "30.0000/30.0000/3"},
    {"paid before due", 2, "50.00", "2026-05-01", "2026-04-30", "", false, "20.00", "20.00", "",
     "30.0000/30.0000/0"},
    {"amounts 0.05 apart", 2, "100.00", "2026-05-01", "2026-05-01", "", false, "100.00", "99.95", "",
     "0.0000/0.0500/0"},
    {"amounts 0.11 apart", 2, "100.00", "2026-05-01", "2026-05-01", "", false, "100.00", "99.89",
     "Summad üksteisest liiga erinevad", "100.0000/100.0000/-"},
    {"more than the payment has", 2, "100.00", "2026-05-01", "2026-05-01", "", false, "20.00", "20.01",
     "Tasust maha summa suurem tasu jäägist", "100.0000/20.0000/-"},
    {"nothing to cover", 2, "100.00", "2026-05-01", "2026-05-01", "", false, "0.004", "0.004",
     "Sobimatu katteks summa", "100.0000/100.0000/-"},
};

} // namespace

class ReskSplits : public ReskFixture {
protected:
    // Reads the tables, not the module's lists, so a stale list can't hide a wrong amount. With
    // ootus the expectation's columns replace the ordinary ones; the days late come from the split
    // either way. A missing split gives "-", while a missing debt or payment gives no row at all,
    // as the two tables are simply crossed.
    QString state(int debtId, int paymentId, bool ootus) {
        const QVariantMap ids{{QStringLiteral("V"), debtId}, {QStringLiteral("L"), paymentId}};
        return value(ootus ? "SELECT V.ETTEM_OOTUS_KATMATA || '/' || L.ETTEM_OOTUS_VABA || '/' || "
                             "COALESCE((SELECT YLE_PAEVI FROM RES_JAGUNEMINE WHERE RES_V_ID = :V AND "
                             "RES_LAEK_ID = :L), '-') FROM RES_VOLAD V, RES_LAEK L WHERE V.RES_V_ID = :V AND "
                             "L.RES_LAEK_ID = :L"
                           : "SELECT V.KATMATA || '/' || L.VABA || '/' || "
                             "COALESCE((SELECT YLE_PAEVI FROM RES_JAGUNEMINE WHERE RES_V_ID = :V AND "
                             "RES_LAEK_ID = :L), '-') FROM RES_VOLAD V, RES_LAEK L WHERE V.RES_V_ID = :V AND "
                             "L.RES_LAEK_ID = :L",
                     ids);
    }
};

TEST_F(ReskSplits, ChecksAndAmounts) {
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        // Each case starts without debts and payments, so the one debt and one payment written
        // next are the only rows the module can have as current.
        exec("DELETE FROM RES_VOLAD");
        exec("DELETE FROM RES_LAEK");
        const int v = debt(701, c.debtKind, c.debtAmount, c.due);
        // The case is picked out by its name: renaming "more than the payment has" would raise its
        // payment from 20.00 to 100.00, and taking 20.01 would no longer be too much.
        const char* payAmount = QByteArray(c.name).contains("payment has") ? "20.00" : c.debtAmount;
        // With a first split the payment is 20.00, so 10.00 stays free after it and only the
        // debt's limit can refuse the change.
        const int l =
            payment(701, 4, QString::fromLatin1(c.firstCover).isEmpty() ? payAmount : "20.00", c.paid);
        // Opened after the rows are written, so that the lists have them; SaveJagunemine takes no
        // ids and works on the lists' current rows.
        TdmReskontraKanne& m = open(2, 701);
        // This split becomes the one that the next call changes when edit is true.
        if (*c.firstCover)
            m.SaveJagunemine(QStringLiteral("esimene"), false, dec(c.firstCover), dec(c.firstCover), 1, 1);
        // Both outcomes are checked: a save that goes through needs an empty error, and a refusal
        // needs exactly the expected text, so an unexpected exception fails against "".
        try {
            m.SaveJagunemine(QStringLiteral("jagunemine"), c.edit, dec(c.cover), dec(c.taken), 1, 1);
            EXPECT_STREQ(c.error, "");
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
        // Checked after a refusal too, since a refused split must leave both amounts as they were.
        EXPECT_EQ(state(v, l, false), QString::fromLatin1(c.expected));
        // The open and free amounts the lists show are the database's.
        EXPECT_EQ(amount(m.quResVolad(), "KATMATA") + QLatin1Char('/') + amount(m.quResLaekumised(), "VABA"),
                  QString::fromLatin1(c.expected).section(QLatin1Char('/'), 0, 1));
    }
}

// A kind 6 debt is covered through the ETTEM_OOTUS columns of debt, payment and split, while the
// ordinary amounts of all three stay untouched.
TEST_F(ReskSplits, ExpectedPrepaymentOfKindSixUsesItsOwnAmounts) {
    const int v = debt(701, 6, "50.00", "2026-05-01");
    const int l = payment(701, 4, "80.00", "2026-05-10");
    TdmReskontraKanne& m = open(2, 701);
    EXPECT_EQ(amount(m.quResVolad(), "SUMMA"), QStringLiteral("50.0000"));
    try {
        // One cent over the expectation's 50.00 but well within the payment's 80.00, so only the
        // expectation's limit can refuse it.
        m.SaveJagunemine(QString(), false, dec("50.01"), dec("50.01"), 1, 1);
        ADD_FAILURE() << "more than the expectation was taken";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Katteks summa suurem ootuse jäägist"));
    }
    m.SaveJagunemine(QString(), false, dec("30.00"), dec("30.00"), 1, 1);
    // 50.00 - 30.00 leaves 20.00 and 80.00 - 30.00 leaves 50.00. The payment came nine days after
    // the due date and still counts 0 days late.
    EXPECT_EQ(state(v, l, true), QStringLiteral("20.0000/50.0000/0")) << "no late days for an expectation";
    EXPECT_EQ(value("SELECT KATTEKS_SUMMA || '/' || KASUTATUD_SUMMA || '/' || ETTEM_OOTUS_KATTEKS || '/' || "
                    "ETTEM_OOTUS_KASUTATUD FROM RES_JAGUNEMINE"),
              QStringLiteral("0.0000/0.0000/30.0000/30.0000"));
    EXPECT_EQ(state(v, l, false), QStringLiteral("0.0000/80.0000/0")) << "the ordinary amounts stay";
    // The list's KATTEKS shows the expectation's 30.00 although KATTEKS_SUMMA in the table is 0.
    EXPECT_EQ(amount(m.quResjagunemised(), "KATTEKS"), QStringLiteral("30.0000"));
}

TEST_F(ReskSplits, EmptyListsRefuseAndARemovedRowTakesItsSplits) {
    {
        TdmReskontraKanne& m = open(2, 701);
        // The first round has neither payments nor debts and is refused for want of a payment. A
        // payment is then added, so the second round gets past that check and is refused for want
        // of a debt; the order of the two texts is the order of the checks.
        for (const char* expected : {"Pole millegi arvelt katta", "Pole midagi katta"}) {
            try {
                m.SaveJagunemine(QString(), false, dec("1"), dec("1"), 1, 1);
                ADD_FAILURE() << expected;
            } catch (const zq::util::EZQError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(expected));
            }
            if (m.quResLaekumised().isEmpty())
                payment(701, 4, "60.00", "2026-05-01");
            // The payment was written straight to the table, so the lists must be read again
            // before the module can see it. The partner list is left out of the reload.
            m.RefreshLists(zq::subledger::ResAllLists & ~zq::subledger::ResPartners);
        }
    }
    const int v1 = debt(701, 2, "40.00", "2026-05-01");
    const int v2 = debt(701, 2, "40.00", "2026-05-02");
    TdmReskontraKanne& m = open(2, 701);
    const int l = m.quResLaekumised().value(QStringLiteral("RES_LAEK_ID")).toInt();
    // The payment of 60.00 covers the first debt with 40.00; the remaining 20.00 goes to the
    // second debt below, once locate has made that one current.
    m.SaveJagunemine(QString(), false, dec("40.00"), dec("40.00"), 1, 1);
    m.quResVolad().locate(QStringLiteral("RES_V_ID"), v2);
    m.SaveJagunemine(QString(), false, dec("20.00"), dec("20.00"), 1, 1);
    EXPECT_EQ(state(v1, l, false), QStringLiteral("0.0000/0.0000/0"));

    // The debt goes with its split; the payment's used amount follows.
    m.quResVolad().locate(QStringLiteral("RES_V_ID"), v1);
    // The 40.00 split goes with the debt, so the payment's free amount rises from 0.00 to 40.00,
    // and only the split of 20.00 on the second debt is left.
    m.DeleteVolg();
    EXPECT_EQ(value("SELECT COUNT(*) || '/' || MAX(RES_V_ID) FROM RES_JAGUNEMINE"),
              QStringLiteral("1/") + QString::number(v2));
    EXPECT_EQ(amount(m.quResLaekumised(), "VABA"), QStringLiteral("40.0000"));

    // Deleting the split asks first: No keeps it, Yes gives the amounts back.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kustutame jagunemise ?"));
    m.DeleteJagunemine();
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame jagunemise ?"));
    m.DeleteJagunemine();
    // Giving back the last 20.00 opens the debt from 20.00 to 40.00 and frees the payment from
    // 40.00 to 60.00.
    EXPECT_EQ(state(v2, l, false), QStringLiteral("40.0000/60.0000/-"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The proposal is limited by the smaller side after conversion. At rate 2 a payment of 80.00 EUR
// covers 80 / 2 = 40.00 USD of the 50.00 owed and is used up. A rate of 0 proposes nothing and
// sets ok to false.
TEST_F(ReskSplits, ProposalTakesWhatBothCanAtTheirRates) {
    const struct {
        const char* name;
        const char* debt;
        const char* debtCurrency;
        const char* payment;
        const char* expected; // cover/taken
    } cases[] = {
        {"payment smaller", "100.00", "EUR", "60.00", "60.00/60.00"},
        {"debt smaller", "40.00", "EUR", "60.00", "40.00/40.00"},
        {"debt at rate 2", "50.00", "USD", "80.00", "40.00/80.00"},
        {"no rate", "50.00", "XXX", "80.00", "0.00/0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM RES_VOLAD");
        exec("DELETE FROM RES_LAEK");
        debt(701, 2, c.debt, "2026-05-01", c.debtCurrency);
        payment(701, 4, c.payment, "2026-05-03");
        TdmReskontraKanne& m = open(2, 701);
        // The debt is dated 1 May and the payment 3 May, so the check inside tells which of the
        // two dates the module asks with. An unknown currency gets 0.0, which stands for no rate.
        m.SetRateSource([](const QString& val, const QDate& date) {
            EXPECT_EQ(date, QDate(2026, 5, 3)) << "rates on the payment's date";
            return val == QLatin1String("EUR") ? 1.0 : val == QLatin1String("USD") ? 2.0 : 0.0;
        });
        const zq::subledger::ResSplitProposal p = m.ProposeJagunemine();
        EXPECT_EQ(p.cover.toString() + QLatin1Char('/') + p.taken.toString(),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(p.ok, QByteArray(c.name) != "no rate");
    }
}
