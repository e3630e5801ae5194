// The derivation of payroll orders from the unpaid amounts of confirmed
// calculation cards: what it lists, how a typed amount to pay is read and
// spread over the totals, the orders it makes, and the paid amounts the
// database keeps as orders are saved, corrected and deleted.

#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "tests/payroll/orders/tuletus_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TPalgaOrderiteTuletus;

using Read = std::vector<std::string>;

// Each expected string gives row type, person, pay type or currency, then amount/already paid/to
// pay, with "-" while no amount to pay is set. Type 0 is a pay row, 1 a person's total and 2 a
// currency total, whose person is 0. Here 1000 + 200 = 1200 for person 1, and 1200 + 500 = 1700
// for EUR. The 700, 800, 0 and 90 must show up neither as rows nor in the totals.
TEST_F(TuletusTest, ListsTheUnpaidRowsOfCurrentConfirmedCardsWithTotals) {
    kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "200"}});
    kaart(2, 4461, {{"PALK", "500"}});
    kaart(2, 4461, {{"PALK", "700"}}, false);   // not confirmed
    kaart(2, 4461, {{"PALK", "800"}}, true, 1); // an older version
    kaart(2, 4461, {{"PUHK", "0"}});            // nothing to pay
    exec({QStringLiteral(
        "UPDATE TOOTASU_LIIGID_SISE SET POTENTSIAALNE = 1 WHERE TOOTASU_LIIGID_KOOD = 'PUHK'")});
    kaart(2, 4461, {{"PUHK", "90"}}); // a potential pay type
    laetud(4461);
    EXPECT_EQ(read(), (Read{"0 1 PALK 1000.00/0.00/-", "0 1 TKTASU 200.00/0.00/-", "1 1 EUR 1200.00/0.00/-",
                            "0 2 PALK 500.00/0.00/-", "1 2 EUR 500.00/0.00/-", "2 0 EUR 1700.00/0.00/-"}));
    // The label sits in a different field by level: a person total carries it in place of the pay
    // type's name, the currency total in place of the person's name.
    EXPECT_EQ(tuletus->Read()[2].tasuLiigiNimi, QStringLiteral("KOKKU:"));
    EXPECT_EQ(tuletus->Read()[5].isikuNimi, QStringLiteral("KOKKU:"));
}

// The demo company's September sick benefit of the warehouse man is a
// confirmed card with all of it still to pay.
TEST_F(TuletusTest, TheDemoHasAConfirmedCardStillToPay) {
    laetud(112, 2);
    // A single pay row still gets both totals, so the same 240.00 comes three times.
    EXPECT_EQ(read(), (Read{"0 2 HAIG 240.00/0.00/-", "1 2 EUR 240.00/0.00/-", "2 0 EUR 240.00/0.00/-"}));
}

struct SisestusJuht {
    const char* name;
    // Zero-based index into the whole list, totals included. With the cards of the test below, 0
    // and 1 are person 1's rows, 2 that person's total, 3 and 4 person 2's rows, 5 that total and
    // 6 the currency total.
    size_t rida;
    QString tekst;
    Read oodatud;
};

// gtest builds a new fixture object for each case, and each case makes its own cards, so the cases
// don't depend on their order.
class TuletusSisestus : public TuletusTest, public ::testing::WithParamInterface<SisestusJuht> {};

// Person 1: PALK 1000 and TKTASU 200; person 2: PALK 500 and a negative
// TKTASU -100.
TEST_P(TuletusSisestus, ReadsTheAmountAndSpreadsIt) {
    kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "200"}});
    kaart(2, 4461, {{"PALK", "500"}, {"TKTASU", "-100"}});
    laetud(4461);
    const SisestusJuht& j = GetParam();
    QString tekst = j.tekst;
    tekst.replace(u'#', zq::util::getFormatSettings().decimalSeparator == u',' ? u'.' : u',');
    tuletus->SetMaksame(j.rida, tekst);
    EXPECT_EQ(read(), j.oodatud);
}

// A typed amount is capped at what is unpaid: "1 000,50" reads as 1000.50 and gives 1000.00, while
// "50,5" stays 50.50. On a total the amount is shared in proportion: 600 of 1200 is a half, so
// 1000 gives 500 and 200 gives 100. Totals add up only the rows that have an amount, and show "-"
// until one does. "kõik" takes negative rows along in full, so person 2 gets 500 - 100 = 400.
const SisestusJuht kSisestused[] = {
    {"typed with blanks and a comma",
     0,
     QStringLiteral("1 000,50"),
     {"0 1 PALK 1000.00/0.00/1000.00", "0 1 TKTASU 200.00/0.00/-", "1 1 EUR 1200.00/0.00/1000.00",
      "0 2 PALK 500.00/0.00/-", "0 2 TKTASU -100.00/0.00/-", "1 2 EUR 400.00/0.00/-",
      "2 0 EUR 1600.00/0.00/1000.00"}},
    {"below the unpaid amount",
     1,
     QStringLiteral("50,5"),
     {"0 1 PALK 1000.00/0.00/-", "0 1 TKTASU 200.00/0.00/50.50", "1 1 EUR 1200.00/0.00/50.50",
      "0 2 PALK 500.00/0.00/-", "0 2 TKTASU -100.00/0.00/-", "1 2 EUR 400.00/0.00/-",
      "2 0 EUR 1600.00/0.00/50.50"}},
    {"-5 changes nothing",
     0,
     QStringLiteral("-5"),
     {"0 1 PALK 1000.00/0.00/-", "0 1 TKTASU 200.00/0.00/-", "1 1 EUR 1200.00/0.00/-",
      "0 2 PALK 500.00/0.00/-", "0 2 TKTASU -100.00/0.00/-", "1 2 EUR 400.00/0.00/-",
      "2 0 EUR 1600.00/0.00/-"}},
    {"no number changes nothing",
     0,
     QStringLiteral("abc"),
     {"0 1 PALK 1000.00/0.00/-", "0 1 TKTASU 200.00/0.00/-", "1 1 EUR 1200.00/0.00/-",
      "0 2 PALK 500.00/0.00/-", "0 2 TKTASU -100.00/0.00/-", "1 2 EUR 400.00/0.00/-",
      "2 0 EUR 1600.00/0.00/-"}},
    {"kõik on the currency total",
     6,
     QStringLiteral("kõik"),
     {"0 1 PALK 1000.00/0.00/1000.00", "0 1 TKTASU 200.00/0.00/200.00", "1 1 EUR 1200.00/0.00/1200.00",
      "0 2 PALK 500.00/0.00/500.00", "0 2 TKTASU -100.00/0.00/-100.00", "1 2 EUR 400.00/0.00/400.00",
      "2 0 EUR 1600.00/0.00/1600.00"}},
    // Half of the person total: each row its half of its unpaid amount.
    {"an amount on a person total",
     2,
     QStringLiteral("600"),
     {"0 1 PALK 1000.00/0.00/500.00", "0 1 TKTASU 200.00/0.00/100.00", "1 1 EUR 1200.00/0.00/600.00",
      "0 2 PALK 500.00/0.00/-", "0 2 TKTASU -100.00/0.00/-", "1 2 EUR 400.00/0.00/-",
      "2 0 EUR 1600.00/0.00/600.00"}},
    // Any typed number on a negative row gives its negative amount.
    {"a number on a negative row",
     4,
     QStringLiteral("0"),
     {"0 1 PALK 1000.00/0.00/-", "0 1 TKTASU 200.00/0.00/-", "1 1 EUR 1200.00/0.00/-",
      "0 2 PALK 500.00/0.00/-", "0 2 TKTASU -100.00/0.00/-100.00", "1 2 EUR 400.00/0.00/-100.00",
      "2 0 EUR 1600.00/0.00/-100.00"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TuletusSisestus, ::testing::ValuesIn(kSisestused),
                         [](const ::testing::TestParamInfo<SisestusJuht>& i) {
                             // gtest takes only letters, digits and underscores in a case name and
                             // refuses duplicates, so the names must still differ after the
                             // replacement. "-5 changes nothing" becomes "_5_changes_nothing".
                             std::string n = i.param.name;
                             // The bytes of "õ" are negative where char is signed, and isalnum is
                             // undefined for such values, hence the cast to unsigned char.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

// Order matters here: index 5, the currency total, first fills every row, then index 2, person 1's
// total, takes that person out again. Refusing to pay writes 0.00, not "-", so the rows count as
// decided and the currency total falls from 1700 to 0 + 500.
TEST_F(TuletusTest, EiMaksaOnAPersonTotalLowersTheCurrencyTotal) {
    kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "200"}});
    kaart(2, 4461, {{"PALK", "500"}});
    laetud(4461);
    tuletus->SetMaksame(5, TPalgaOrderiteTuletus::KoikSona());
    tuletus->SetMaksame(2, TPalgaOrderiteTuletus::EiMaksaSona());
    EXPECT_EQ(read(), (Read{"0 1 PALK 1000.00/0.00/0.00", "0 1 TKTASU 200.00/0.00/0.00",
                            "1 1 EUR 1200.00/0.00/0.00", "0 2 PALK 500.00/0.00/500.00",
                            "1 2 EUR 500.00/0.00/500.00", "2 0 EUR 1700.00/0.00/500.00"}));
}

// 100 - 100 leaves a total of 0, of which a typed amount has no proportion to spread by. Both
// "all" and a number therefore leave the rows unset, unlike a total that merely contains a
// negative row.
TEST_F(TuletusTest, APersonTotalNettingToNothingGivesNothing) {
    kaart(1, 4461, {{"PALK", "100"}, {"TKTASU", "-100"}});
    laetud(4461);
    tuletus->SetMaksame(2, TPalgaOrderiteTuletus::KoikSona());
    EXPECT_EQ(read(), (Read{"0 1 PALK 100.00/0.00/-", "0 1 TKTASU -100.00/0.00/-", "1 1 EUR 0.00/0.00/-",
                            "2 0 EUR 0.00/0.00/-"}));
    tuletus->SetMaksame(2, QStringLiteral("50"));
    EXPECT_EQ(read()[2], "1 1 EUR 0.00/0.00/-");
}

TEST_F(TuletusTest, TwoPersonsGiveTwoOrdersAndThePaidAmountsFollowTheOrders) {
    const int k1 = kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "200"}});
    const int k2 = kaart(2, 4461, {{"PALK", "500"}});
    laetud(4461);
    // 400 of the 1000 on PALK only; TKTASU stays unset and must stay unpaid.
    tuletus->SetMaksame(0, QStringLiteral("400"));
    tuletus->SetMaksame(3, TPalgaOrderiteTuletus::KoikSona());
    std::vector<int> teatatud;
    // The callback is handed the ids of the cards whose payment changed. It appends, so the check
    // holds whether the ids come in one call or in several.
    const auto t = tuletus->Genereeri(
        genParams(), [&](const std::vector<int>& k) { teatatud.insert(teatatud.end(), k.begin(), k.end()); });
    EXPECT_EQ(t.orderid, 2);
    // The single order's id is given only when exactly one order was made; with two it is -1.
    EXPECT_EQ(t.ainusId, -1);
    EXPECT_EQ(teatatud, (std::vector<int>{k1, k2}));
    EXPECT_EQ(makstud(k1), "PALK:400.00 TKTASU:0.00");
    EXPECT_EQ(makstud(k2), "PALK:500.00");
    // One pair without a ";" also shows that the order has a single row for this card: the unset
    // TKTASU made none.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(CAST(SUM_PALGA_AK_VAL AS NUMERIC(18,2)) || ' ' || "
                             "CAST(SUM_VAL AS NUMERIC(18,2)), ';') FROM PALGAORDERI_READ R JOIN "
                             "PALGAORDERI_HEAD H ON H.PALGAORDERI_HEAD_ID = R.PALGAORDERI_HEAD_ID WHERE "
                             "H.STATE = 0 AND H.I_K_ID = 1 AND R.PALGA_AK_NR = :K"),
              {{QStringLiteral("K"), k1}})
            .toString(),
        QStringLiteral("400.00 400.00"));
    // What is left of person 1's card is listed; person 2's is gone.
    laetud(4461);
    // The first figure stays the card's full amount and the second shows what orders have paid, so
    // 600 of PALK is still open. With person 2's rows gone, the currency total is 1200 and no
    // longer 1700.
    EXPECT_EQ(read(), (Read{"0 1 PALK 1000.00/400.00/-", "0 1 TKTASU 200.00/0.00/-",
                            "1 1 EUR 1200.00/400.00/-", "2 0 EUR 1200.00/400.00/-"}));

    // Correcting an order counts its new version only; deleting it gives
    // the amount back to the card.
    zq::payroll::TdmPalgaOrder o(*palk);
    o.PalgaorderiHeadId =
        value(QStringLiteral("SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 "
                             "AND I_K_ID = 1 AND DOK_KUUP = '2030-03-10'"))
            .toInt();
    o.Open();
    ASSERT_TRUE(o.StartEdit());
    // Opening the order for correction must not move the paid amount yet: neither back to 0 nor up
    // to a doubled 800.
    EXPECT_EQ(makstud(k1), "PALK:400.00 TKTASU:0.00");
    // The row is a copy, so the changes reach the order only through MuudaRida.
    zq::payroll::TPalgaOrderRida r = o.Read()[0];
    r.summaAk = d("300");
    // Cleared so that the old 400 isn't kept beside the new 300; the recalculation before saving
    // works from the changed row.
    r.summa.reset();
    o.MuudaRida(0, r);
    o.ArvutaYle();
    o.Save();
    // 300, not 400 + 300: the replaced version no longer counts.
    EXPECT_EQ(makstud(k1), "PALK:300.00 TKTASU:0.00");
    o.Delete();
    EXPECT_EQ(makstud(k1), "PALK:0.00 TKTASU:0.00");
    // A new version of the card starts from what the orders paid of it.
    EXPECT_EQ(makstud(k2), "PALK:500.00");
    exec({QStringLiteral("EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU :H")}, {{QStringLiteral("H"), k2}});
}

// Orders are split by person and by currency, so one person with EUR and USD rows gets two.
TEST_F(TuletusTest, OnePersonsRowsInTwoCurrenciesGiveTwoOrders) {
    kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "50", "USD"}});
    laetud(4461);
    // There is one total of type 2 per currency, so the loop looks for them by type and relies on
    // no fixed index.
    for (size_t i = 0; i < tuletus->Read().size(); ++i)
        if (tuletus->Read()[i].reaTyyp == 2)
            tuletus->SetMaksame(i, TPalgaOrderiteTuletus::KoikSona());
    const auto t = tuletus->Genereeri(genParams());
    EXPECT_EQ(t.orderid, 2);
    // The inner query sorts the codes so that the joined text comes out in a fixed order.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(TRIM(VAL_KOOD), ' ') FROM (SELECT VAL_KOOD FROM PALGAORDERI_HEAD "
                             "WHERE STATE = 0 AND DOK_KUUP = '2030-03-10' ORDER BY VAL_KOOD)"))
            .toString(),
        QStringLiteral("EUR USD"));
}

// The kroon amounts are converted at the fixed rate of 15.6466 per euro: 15646.60 / 15.6466 =
// 1000.00 and 1564.66 / 15.6466 = 100.00.
TEST_F(TuletusTest, AnEekCardPaidIn2011MakesAnEurOrder) {
    periood(4462, "2010-12-01", "2010-12-31");
    const int k = kaart(1, 4462, {{"PALK", "15646.60", "EEK"}, {"TKTASU", "1564.66", "EEK"}});
    laetud(4462);
    tuletus->SetMaksame(3, TPalgaOrderiteTuletus::KoikSona());
    const auto t = tuletus->Genereeri(genParams(QDate(2011, 1, 5)));
    ASSERT_EQ(t.orderid, 1);
    EXPECT_GT(t.ainusId, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRIM(VAL_KOOD) FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H"),
              {{QStringLiteral("H"), t.ainusId}})
            .toString(),
        QStringLiteral("EUR"));
    // Each row keeps the card's currency code beside a sum in the order's currency. Sorting by pay
    // type puts PALK before TKTASU.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(TRIM(PALGA_AK_VAL_KOOD) || ' ' || CAST(SUM_VAL AS NUMERIC(18,2)), "
                             "';') FROM (SELECT * FROM PALGAORDERI_READ WHERE PALGAORDERI_HEAD_ID = :H "
                             "ORDER BY TOOTASU_LIIGID_KOOD)"),
              {{QStringLiteral("H"), t.ainusId}})
            .toString(),
        QStringLiteral("EEK 1000.00;EEK 100.00"));
    // The card's paid amounts stay in its own currency and match it to the cent, so nothing is
    // left open through rounding.
    EXPECT_EQ(makstud(k), "PALK:15646.60 TKTASU:1564.66");
}

TEST_F(TuletusTest, NothingToPayMakesNothing) {
    kaart(1, 4461, {{"PALK", "1000"}});
    laetud(4461);
    // A typed 0 on a positive row is a valid amount that pays nothing, whereas on a negative row
    // it gives the full negative amount.
    tuletus->SetMaksame(0, QStringLiteral("0"));
    EXPECT_EQ(tuletus->Genereeri(genParams()).orderid, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_HEAD WHERE DOK_KUUP = '2030-03-10'")).toInt(),
        0);
}

// Each order stands or falls by itself. Person 1's is finished before person 2's fails, so it must
// survive, while the failing one must take its header away with it.
TEST_F(TuletusTest, AFailedOrderKeepsTheFinishedOnesAndLeavesNoHalfOrder) {
    const int k1 = kaart(1, 4461, {{"PALK", "1000"}});
    const int k2 = kaart(2, 4461, {{"PALK", "500"}});
    // The second person's order rows fail in the database.
    exec({QStringLiteral("CREATE EXCEPTION E_TULETUS_TEST 'katse'"),
          QStringLiteral(
              "CREATE TRIGGER TULETUS_TEST FOR PALGAORDERI_READ BEFORE INSERT OR UPDATE AS BEGIN IF "
              "(NEW.PALGA_AK_NR = ") +
              QString::number(k2) + QStringLiteral(") THEN EXCEPTION E_TULETUS_TEST; END"),
          QStringLiteral("GRANT USAGE ON EXCEPTION E_TULETUS_TEST TO TRIGGER TULETUS_TEST")});
    laetud(4461);
    // Index 4 is the currency total: a row and a total for each of the two persons come before it.
    tuletus->SetMaksame(4, TPalgaOrderiteTuletus::KoikSona());
    try {
        tuletus->Genereeri(genParams());
        ADD_FAILURE() << "no failure";
    } catch (const zq::util::EZQError& e) {
        // The database's own exception text must reach the caller; finding it also shows that the
        // trigger caused the failure and nothing else did.
        EXPECT_NE(e.message().indexOf(QStringLiteral("katse")), -1) << e.message().toStdString();
    }
    // There is no filter on STATE, so a leftover header of person 2 would show up in any state.
    // "1:0" is person 1's current order alone.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT LIST(I_K_ID || ':' || STATE, ' ') FROM PALGAORDERI_HEAD WHERE DOK_KUUP = "
                        "'2030-03-10'"))
                  .toString(),
              QStringLiteral("1:0"));
    EXPECT_EQ(makstud(k1), "PALK:1000.00");
    EXPECT_EQ(makstud(k2), "PALK:0.00");
}

TEST_F(TuletusTest, AddsToATargetOrder) {
    const int k1 = kaart(1, 4460, {{"PALK", "300"}});
    const int k2 = kaart(1, 4461, {{"PALK", "1000"}});
    // The order to add to, saved with one row of its own.
    uusOrder(QDate(2030, 3, 10), {"100"});
    // The order starts on the earlier period, so that the check for 4461 further down proves the
    // added rows moved it.
    order->Head().pPerId = 4460;
    order->PostHead();
    order->ArvutaYle();
    order->Save();
    // The id must be read before the order object is released.
    const int siht = order->Head().palgaorderiHeadId;
    order.reset();
    // No period is set, so the cards of both periods are loaded. Other unpaid cards of the person
    // may be listed too, which is why the loop picks rows by card id.
    tuletus = std::make_unique<TPalgaOrderiteTuletus>(*palk);
    tuletus->IsikId = 1;
    tuletus->ValKood = QStringLiteral("EUR");
    tuletus->SihtOrderId = siht;
    tuletus->Laadi();
    for (size_t i = 0; i < tuletus->Read().size(); ++i)
        if (tuletus->Read()[i].palgaAkHeadId == k1 || tuletus->Read()[i].palgaAkHeadId == k2)
            tuletus->SetMaksame(i, TPalgaOrderiteTuletus::KoikSona());
    // Empty parameters are enough when there is a target order.
    const auto t = tuletus->Genereeri({});
    EXPECT_EQ(t.orderid, 1);
    // Looked up by order number among current versions, since a changed order can be stored as a
    // new version with another id. The 3 rows are the order's own one and one from each card.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_READ R JOIN PALGAORDERI_HEAD H ON "
                                   "H.PALGAORDERI_HEAD_ID = R.PALGAORDERI_HEAD_ID WHERE H.STATE = 0 AND "
                                   "H.PALGAORDERI_NR = (SELECT PALGAORDERI_NR FROM PALGAORDERI_HEAD WHERE "
                                   "PALGAORDERI_HEAD_ID = :H)"),
                    {{QStringLiteral("H"), siht}})
                  .toInt(),
              3);
    // The order ends on the later period of its rows.
    EXPECT_EQ(
        value(QStringLiteral("SELECT P_PER_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 AND PALGAORDERI_NR = "
                             "(SELECT PALGAORDERI_NR FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H)"),
              {{QStringLiteral("H"), siht}})
            .toInt(),
        4461);
    EXPECT_EQ(makstud(k1), "PALK:300.00");
    EXPECT_EQ(makstud(k2), "PALK:1000.00");
}

TEST_F(TuletusTest, AConfirmedTargetOrderTakesNoRows) {
    const int k = kaart(1, 4461, {{"PALK", "1000"}});
    uusOrder(QDate(2030, 3, 10), {"100"});
    order->ArvutaYle();
    order->Save();
    const int siht = order->Head().palgaorderiHeadId;
    // Kept for the expected message and for counting the versions at the end.
    const int nr = order->Head().palgaorderiNr;
    order.reset();
    exec({QStringLiteral(
             "UPDATE PALGAORDERI_HEAD SET KINNITATUD = CURRENT_TIMESTAMP WHERE PALGAORDERI_HEAD_ID = :H")},
         {{QStringLiteral("H"), siht}});
    tuletus = std::make_unique<TPalgaOrderiteTuletus>(*palk);
    tuletus->IsikId = 1;
    tuletus->PerId = 4461;
    tuletus->SihtOrderId = siht;
    tuletus->Laadi();
    tuletus->SetMaksame(0, TPalgaOrderiteTuletus::KoikSona());
    try {
        tuletus->Genereeri({});
        ADD_FAILURE() << "no refusal";
    } catch (const zq::util::EZQError& e) {
        // The refusal must name the order by its number, not by its database id.
        EXPECT_EQ(e.message(), QStringLiteral("Palgaorderit nr %1 ei saa muuta!").arg(nr));
    }
    EXPECT_EQ(makstud(k), "PALK:0.00");
    // Counts versions in any state: a second header would mean that a correction was begun before
    // the refusal.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_HEAD WHERE PALGAORDERI_NR = :N"),
                    {{QStringLiteral("N"), nr}})
                  .toInt(),
              1);
}

} // namespace
} // namespace zq::test
