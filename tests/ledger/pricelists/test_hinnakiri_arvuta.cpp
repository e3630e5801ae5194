// The recalculation of a price list from its rules.
#include "core/db/query.h"
#include "core/util/error.h"
#include "tests/ledger/pricelists/hinnakiri_fixture.h"

using namespace zq::test;

namespace {

using ArvutaTest = HinnakiriTest;

// Rules and rows before a run without manual prices, and the rows after it.
struct Case {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(ArvutaTest&)> setup;
    const char* after;
};

// Joins the fixture with a Case parameter. The setup functions are lambdas outside the class, so
// the fixture helpers they call have to be public.
class ArvutaCases : public ArvutaTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ArvutaCases, PricesFollowTheRules) {
    const Case& c = GetParam();
    c.setup(*this);
    ASSERT_TRUE(recalc());
    EXPECT_TRUE(asked.isEmpty()) << "no manual prices, no question";
    EXPECT_EQ(rows(), QString::fromLatin1(c.after));
    EXPECT_FALSE(arvutatud().isNull());
}

// The coefficient 1 in the second case shows the base prices: T1 10, T2 20, T3 10 from its base
// item T1, T6 5 and T7 7. The expected rows of the other cases follow from these, as 7 * 1.5 =
// 10.50 for T7 in the first.
INSTANTIATE_TEST_SUITE_P(
    Rules, ArvutaCases,
    ::testing::Values(
        // The variant takes its base item's price; purchase-only, inactive
        // and non-public items get none; sales-only ones do.
        Case{"Koefitsent", [](ArvutaTest& fx) { fx.addRule(1, "1.5"); },
             "T1=15.00 T2=30.00 T3=15.00 T7=10.50"},
        Case{"AvalikudKa",
             [](ArvutaTest& fx) {
                 fx.exec({QStringLiteral("UPDATE HK_PAIS SET ART_AVALIK_FILT = 0 WHERE HK_ID = 50")});
                 fx.addRule(1, "1");
             },
             "T1=10.00 T2=20.00 T3=10.00 T6=5.00 T7=7.00"},
        Case{"TyhiKoef", [](ArvutaTest& fx) { fx.addRule(1, nullptr, nullptr, "ART_KOOD_FILT", "T1;T2"); },
             "T1=- T2=-"},
        // Where rules overlap the later one decides.
        Case{"Kattuvad",
             [](ArvutaTest& fx) {
                 // Added out of order on purpose: the rule's number decides, not the order of
                 // insertion. Rule 2 starts from the base price again, so T2 gets 20 * 3 = 60 and
                 // not 40 * 3 = 120.
                 fx.addRule(2, "3", nullptr, "ART_KOOD_FILT", "T2");
                 fx.addRule(1, "2");
             },
             "T1=20.00 T2=60.00 T3=20.00 T7=14.00"},
        Case{"Valem",
             [](ArvutaTest& fx) {
                 fx.exec({QStringLiteral("UPDATE HK_PAIS SET YMARDA = 1 WHERE HK_ID = 50")});
                 // 10 * 1.1 + 1 / 3 = 11.333, stored as 11.33, the rate of the euro being 1. T4 is
                 // named in the filter but still gets no price: a rule's filter does not override
                 // the choice of items for the list.
                 fx.addRule(1, nullptr, "BAASHIND*1.1+VAL_KURSS/3", "ART_KOOD_FILT", "T1;T3;T4");
             },
             "T1=11.33 T3=11.33"},
        Case{"Filtrid",
             [](ArvutaTest& fx) {
                 // Rule 1 prices T1, T2 and T3 and leaves out T7, whose base is 7. Rule 2 then
                 // doubles T2's base to 40. Rule 3 filters by base item and reaches both T1 itself
                 // and its variant T3, 10 * 3 = 30.
                 fx.addRule(1, "1", nullptr, "HINNA_FILTER", ">=10");
                 fx.addRule(2, "2", nullptr, "YHIKU_FILTER", "kg");
                 fx.addRule(3, nullptr, "BAAS_HIND*3", "BAAS_ART_FILT", "T1");
             },
             "T1=30.00 T2=40.00 T3=30.00"},
        // Formula and coefficient rules select an item by any of its
        // suppliers, once however many match.
        Case{"Tarnijad",
             [](ArvutaTest& fx) {
                 fx.exec(
                     {QStringLiteral(
                          "INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('T1', 1, 1)"),
                      QStringLiteral(
                          "INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('T1', 2, 0)"),
                      QStringLiteral(
                          "INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('T2', 2, 0)")});
                 // T1 matches both suppliers of this rule and must still get a single row. Rule 2
                 // then finds T1 through supplier 2, which is not its main one, and both items end
                 // at three times their base.
                 fx.addRule(1, "2", nullptr, "HANKJA_FILTER", "1;2");
                 fx.addRule(2, nullptr, "BAASHIND*3", "HANKJA_FILTER", "2");
             },
             "T1=30.00 T2=60.00"},
        // With the default list as the base its positive price wins, in its
        // currency; items it has no price for use their own.
        Case{"VaikimisiBaas",
             [](ArvutaTest& fx) {
                 fx.exec({QStringLiteral(
                              "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI) VALUES (60, "
                              "'Vaikimisi', 'EUR', 1)"),
                          QStringLiteral("UPDATE HK_PAIS SET BAASHIND_ALLIKAS = 1 WHERE HK_ID = 50")});
                 // T1 takes 100 from the default list, while T2's zero there does not count and
                 // its own 20 is used. T3 has no row there and stays on 10 + 1 = 11: it does not
                 // take over the 100 of its base item.
                 fx.addRow("T1", "100", false, true, 60);
                 fx.addRow("T2", "0", false, true, 60);
                 fx.addRule(1, "1", nullptr, "ART_KOOD_FILT", "T1;T2");
                 fx.addRule(2, nullptr, "BAASHIND+1", "ART_KOOD_FILT", "T3;T7");
             },
             "T1=100.00 T2=20.00 T3=11.00 T7=8.00"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST_F(ArvutaTest, ManualPricesAreKeptOrOverwrittenAsChosen) {
    // The rule covers T1 and T3 only. Cancelling leaves the rows alone. Keeping saves both manual
    // prices, adds T3 at 10 * 1.5 = 15 and drops T7, a calculated row no rule covers now.
    // Overwriting drops T2 too, since no rule gives it a new price.
    const struct {
        Valik answer;
        bool done;
        const char* after;
    } cases[] = {
        {Valik::Katkesta, false, "T1=99.00* T2=88.00* T7=1.00"},
        {Valik::Sailita, true, "T1=99.00* T2=88.00* T3=15.00"},
        {Valik::KirjutaYle, true, "T1=15.00 T3=15.00"},
    };
    for (const auto& c : cases) {
        // The cases share one list, so the rows, rules and stamp of the pass before are cleared;
        // the stamp check at the end of the loop relies on it.
        exec({QStringLiteral("DELETE FROM HK_RIDA"), QStringLiteral("DELETE FROM HK_KIR"),
              QStringLiteral("UPDATE HK_PAIS SET ARVUTATUD = NULL")});
        addRule(1, "1.5", nullptr, "ART_KOOD_FILT", "T1;T3");
        addRow("T1", "99", true, true);
        addRow("T2", "88", true, true);
        addRow("T7", "1", false, true);
        asked.clear();
        answer = c.answer;
        EXPECT_EQ(recalc(), c.done);
        ASSERT_EQ(asked.size(), 1);
        const auto& q = asked.first();
        EXPECT_EQ(q.caption, QStringLiteral("Hind"));
        EXPECT_EQ(q.title, QStringLiteral("Arvutame hinnakirja üle?"));
        EXPECT_EQ(q.text,
                  QStringLiteral("Valige kas artiklite käsitsi määratud hinnad asendada arvutatutega. Kokku "
                                 "on hinnakirjas 2 sellist artiklit."));
        EXPECT_EQ(q.choices, (QStringList{QStringLiteral("Säilita käsitsi määratud hinnad"),
                                          QStringLiteral("Kirjuta käsitsi määratud hinnad üle")}));
        EXPECT_EQ(rows(), QString::fromLatin1(c.after)) << int(c.answer);
        EXPECT_EQ(arvutatud().isNull(), !c.done) << "Cancel changes not even the stamp";
    }
}

// The question goes to the one lent for the run, the one lent before answers
// again when the run's scope ends, and a module nobody answers for cancels.
TEST_F(ArvutaTest, TheQuestionGoesToTheOneLentForTheRunAndThenToTheOneBefore) {
    using zq::ledger::pricelists::TdmHinnakirjad;
    addRule(1, "1.5", nullptr, "ART_KOOD_FILT", "T1;T3");
    addRow("T1", "99", true, true);
    // Answers with cancel while the fixture is set to keep, so the result of recalc() tells which
    // of the two was asked.
    class Window : public TdmHinnakirjad::THKArvutusKysija {
    public:
        Valik AskHKArvutus(const TdmHinnakirjad::THKArvutusKysimus& q) override {
            captions << q.caption;
            return Valik::Katkesta;
        }
        QStringList captions;
    } window;
    answer = Valik::Sailita;
    {
        // Needs a name: an unnamed scope object would be destroyed at the end of this statement,
        // before the run. The closing brace gives the question back to the fixture.
        const zq::ledger::pricelists::THKArvutusKysijaScope lent(*hk, window);
        EXPECT_FALSE(recalc());
    }
    EXPECT_EQ(window.captions, QStringList{QStringLiteral("Hind")});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(rows(), QStringLiteral("T1=99.00*"));
    EXPECT_TRUE(recalc());
    EXPECT_EQ(asked.size(), 1);

    exec({QStringLiteral("DELETE FROM HK_RIDA"), QStringLiteral("UPDATE HK_PAIS SET ARVUTATUD = NULL")});
    addRow("T1", "99", true, true);
    // Opens the module afresh with nobody lent to it. The counts of questions below stay at 1, so
    // neither the fixture nor the window was asked, and the run gives up without setting the
    // stamp.
    openHinnakirjad();
    EXPECT_FALSE(recalc());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(window.captions.size(), 1);
    EXPECT_TRUE(arvutatud().isNull());
}

// T3 is a calculated row and goes in both cases. Overwriting also removes T2, a manual price with
// a stamp, but T1 has no stamp and survives even that. Having no rules is no failure: the run
// still returns true.
TEST_F(ArvutaTest, AListWithoutRulesKeepsOnlyRowsWithoutAStamp) {
    const struct {
        Valik answer;
        const char* after;
    } cases[] = {{Valik::Sailita, "T1=1.00* T2=2.00*"}, {Valik::KirjutaYle, "T1=1.00*"}};
    for (const auto& c : cases) {
        exec({QStringLiteral("DELETE FROM HK_RIDA")});
        addRow("T1", "1", true, false); // copied from another list
        addRow("T2", "2", true, true);
        addRow("T3", "3", false, true);
        answer = c.answer;
        ASSERT_TRUE(recalc());
        EXPECT_EQ(rows(), QString::fromLatin1(c.after)) << int(c.answer);
    }
}

TEST_F(ArvutaTest, RunsAreStampedAnewEachTime) {
    addRule(1, "1", nullptr, "ART_KOOD_FILT", "T1");
    ASSERT_TRUE(recalc());
    const QDateTime first = arvutatud().toDateTime();
    ASSERT_TRUE(recalc());
    // Strictly later, although the second run follows at once, so the stamp must be fine enough to
    // tell the two apart.
    EXPECT_GT(arvutatud().toDateTime(), first);
    EXPECT_EQ(rows(), QStringLiteral("T1=10.00"));
    // Rows carry the stamp of the run that wrote them; after the second run the single row must
    // match the head's new stamp, not the first one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HK_RIDA R JOIN HK_PAIS P ON P.HK_ID = R.HK_ID WHERE "
                                   "R.PAIS_ARVUTATUD = P.ARVUTATUD")),
              1);
    EXPECT_EQ(hk->quHKPais().value(QStringLiteral("ARVUTATUD")).toDateTime(), arvutatud().toDateTime())
        << "the head shows the run's stamp";
}

// A failing run leaves the list exactly as it was: rows, stamp and all.
TEST_F(ArvutaTest, AFailedRunIsTakenBackWhole) {
    // The first four put text that is not a plain value into a filter, and the error must quote
    // it. The last two fail in the formula instead, by an unclosed bracket and by an unknown name.
    const struct {
        const char* name;
        const char* column;
        const char* filter;
        const char* valem;
        const char* message; // a part of the error
    } cases[] = {
        {"vaenulik grupp", "GRUP_FILT", "1)OR(1=1", nullptr, "1)OR(1=1"},
        {"vaenulik hind", "HINNA_FILTER", "1)OR(1=1", nullptr, "1)OR(1=1"},
        {"vaenulik tarnija", "HANKJA_FILTER", "1)OR(1", nullptr, "1)OR(1"},
        {"vaenulik alamgrupp", "ALAMG_FILT", "0)OR(0=0", nullptr, "0)OR(0=0"},
        {"vigane valem", "ART_KOOD_FILT", "T1", "BAASHIND*(", ""},
        {"tundmatu nimi", "ART_KOOD_FILT", "T1", "BAASHIND*TUNDMATU", ""},
    };
    for (const auto& c : cases) {
        exec({QStringLiteral("DELETE FROM HK_RIDA"), QStringLiteral("DELETE FROM HK_KIR"),
              QStringLiteral("UPDATE HK_PAIS SET ARVUTATUD = '2026-01-01 12:00:00' WHERE HK_ID = 50")});
        addRow("T7", "1", false, true);
        addRule(1, "2"); // runs first and would price every item
        // A rule has either a formula or a coefficient here, so the coefficient is left out where
        // a formula is given.
        addRule(2, c.valem ? nullptr : "1", c.valem, c.column, c.filter);
        pais();
        try {
            hk->RecalcHinnakiri();
            ADD_FAILURE() << c.name;
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.message))) << c.name << ": " << e.what();
        }
        // If the work of rule 1 had stayed, T7 would stand at 7 * 2 = 14.00 and other items would
        // have rows as well.
        EXPECT_EQ(rows(), QStringLiteral("T7=1.00")) << c.name;
        EXPECT_EQ(arvutatud().toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(12, 0))) << c.name;
        // The open head dataset must show the old stamp too, not only the table.
        EXPECT_EQ(hk->quHKPais().value(QStringLiteral("ARVUTATUD")).toDateTime(),
                  QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
            << c.name;
    }
}

TEST_F(ArvutaTest, TheDefaultListMustExistForItsDate) {
    // List 50 ends on 31 March and the default list begins on 1 April, so on the last day of list
    // 50 there is no default list to take prices from.
    exec({QStringLiteral(
              "UPDATE HK_PAIS SET BAASHIND_ALLIKAS = 1, HK_KASUTUSEL_KUNI = '2026-03-31' WHERE HK_ID = 50"),
          QStringLiteral(
              "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI, HK_KASUTUSEL_ALATES) VALUES "
              "(60, 'Vaikimisi', 'EUR', 1, '2026-04-01')")});
    addRule(1, "1");
    pais();
    try {
        hk->RecalcHinnakiri();
        ADD_FAILURE();
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ei leia vaikimisi hinnakirja '"))) << e.what();
    }
    EXPECT_TRUE(arvutatud().isNull());
    // Valid on the list's last day, the default list serves.
    exec({QStringLiteral("UPDATE HK_PAIS SET HK_KASUTUSEL_ALATES = '2026-03-31' WHERE HK_ID = 60")});
    addRow("T1", "40", false, true, 60);
    ASSERT_TRUE(recalc());
    // Only T1 has a price in the default list. The others fall back on their own base prices, T3
    // included, though its base item T1 now costs 40.
    EXPECT_EQ(rows(), QStringLiteral("T1=40.00 T2=20.00 T3=10.00 T7=7.00"));
}

} // namespace

namespace {

// The demo lists hold what their rules give: a run changes no price.
class DemoHinnakirjad : public HinnakirjadTest {};

TEST_F(DemoHinnakirjad, ARunOfTheDemoListsChangesNoPrice) {
    zq::ledger::pricelists::TdmHinnakirjad& m = openHinnakirjad();
    const auto prices = [this](int hkId) {
        // Commits the module's work so that the separate transaction below can see it;
        // commitRetaining() keeps the module's own transaction going.
        if (ladu->trBaasAndmed().isActive())
            ladu->trBaasAndmed().commitRetaining();
        QStringList out;
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        // The rule's id is read along with the price, so a run that reaches the same price by
        // another rule also counts as a change.
        zq::db::Query q(
            tr, QStringLiteral("SELECT ART_ID, HIND, HK_KIR_ID FROM HK_RIDA WHERE HK_ID = :H ORDER BY "
                               "ART_ID"));
        q.setParam(QStringLiteral("H"), hkId);
        q.open();
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char('/') +
                       q.value(2).toString();
        return out;
    };
    zq::db::QueryDataSet& pais = m.quHKPais();
    pais.open();
    for (int hkId : {1, 2, 20}) {
        const QStringList before = prices(hkId);
        // Without this check an empty list would pass, since nothing equals nothing.
        EXPECT_FALSE(before.isEmpty()) << hkId;
        ASSERT_TRUE(pais.locate(QStringLiteral("HK_ID"), hkId));
        ASSERT_TRUE(m.RecalcHinnakiri());
        EXPECT_EQ(prices(hkId), before) << hkId;
    }
    // "Hulgihinnad" gives way to "Uued hulgihinnad" from the first of the
    // month after the demo was made.
    ASSERT_TRUE(pais.locate(QStringLiteral("HK_ID"), 2));
    EXPECT_EQ(pais.value(QStringLiteral("ASENDUS_HK_ALATES")).toDate().day(), 1);
    EXPECT_EQ(pais.value(QStringLiteral("ASENDUS_HK_NIMI")).toString(), QStringLiteral("Uued hulgihinnad"));
}

} // namespace
