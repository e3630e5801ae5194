// Price-list heads, the order of their rules, prices typed by hand, copies
// and replacements.
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "ledger/journal/kanne_caches.h"
#include "tests/ledger/pricelists/hinnakiri_fixture.h"

using namespace zq::test;

namespace {

// Drives the price-list module through its datasets and calls, then reads the outcome back from
// the tables: rule order, head checks, typed prices, copies, and the replacement of a list or an
// item. Tests prepare rows, put the head on a list with pais(), act, and compare. rows() gives a
// list's prices as text such as "T1=9.99*", the star marking a price set by hand. Readers that
// open their own transaction commit first, because they see committed work only.
class HinnakiriHeadTest : public HinnakiriTest {
protected:
    std::vector<double> order() {
        std::vector<double> out;
        commit();
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr,
                        QStringLiteral("SELECT JARJEKORD FROM HK_KIR WHERE HK_ID = 50 ORDER BY JARJEKORD"));
        q.open();
        while (q.next())
            out.push_back(q.value(0).toDouble());
        return out;
    }
    // A new rule through the rule list, inserted while it stands on the rule
    // at position `after` (1-based; 0: the list is empty).
    void insertRule(int after) {
        zq::db::QueryDataSet& kir = hk->quHKKIrRid();
        if (!kir.isActive())
            kir.open();
        if (after > 0)
            kir.setRecNo(after);
        // The new rule's place is worked out from the rule the cursor stands on, so nothing may
        // move the cursor between setRecNo() and this call.
        kir.insert();
        kir.setValue(QStringLiteral("KOEF"), zq::Decimal::fromInt(1).toVariant());
        kir.post();
    }
};

TEST_F(HinnakiriHeadTest, NewRulesLandAfterTheCurrentOneAndMovesTakeTheMidpoint) {
    pais();
    // Empty: 1.0; after the last: last + 1; after rule 1 with rule 2 at 2: 1.5.
    insertRule(0);
    EXPECT_EQ(order(), (std::vector<double>{1.0}));
    insertRule(1);
    EXPECT_EQ(order(), (std::vector<double>{1.0, 2.0}));
    insertRule(1);
    EXPECT_EQ(order(), (std::vector<double>{1.0, 1.5, 2.0}));
    EXPECT_EQ(hk->quHKKIrRid().value(QStringLiteral("JARJEKORD")).toDouble(), 1.5)
        << "the list stands on the rule just saved";

    zq::db::QueryDataSet& kir = hk->quHKKIrRid();
    // The moves are cumulative, each starting from the order the one before left. The third takes
    // the rule at 1.5 above 1.0, to 1.0 / 2 = 0.5; the fourth takes the rule at 1.0, now second,
    // past 2.0 to 2.0 + 1 = 3.0.
    const struct {
        int row; // 1-based, in the order before the move
        int direction;
        std::vector<double> after;
    } moves[] = {
        {1, -1, {1.0, 1.5, 2.0}}, // the first up: nothing
        {3, +1, {1.0, 1.5, 2.0}}, // the last down: nothing
        {2, -1, {0.5, 1.0, 2.0}}, // the second up: half the first
        {2, +1, {0.5, 2.0, 3.0}}, // the last but one down: past the last by one
    };
    for (const auto& m : moves) {
        kir.setRecNo(m.row);
        // Noted before the move because the row number and JARJEKORD can both change; the id shows
        // that the cursor followed the same rule.
        const QVariant id = kir.value(QStringLiteral("HK_KIR_ID"));
        hk->MoveHKKirRida(m.direction);
        EXPECT_EQ(order(), m.after) << m.row << " " << m.direction;
        EXPECT_EQ(kir.value(QStringLiteral("HK_KIR_ID")), id) << "the moved rule stays current";
    }
}

TEST_F(HinnakiriHeadTest, HeadRulesRefuseConflictsAndSetTheDependentFlags) {
    zq::db::QueryDataSet& ds = pais();
    const struct {
        int vaikimisi, soodus;
        QVariant asendus, alates;
        const char* refusal; // empty: saved
    } cases[] = {
        {1, 1, {}, {}, "Vaikimisi hinnakiri ja soodushinnakiri peavad olema erinevad"},
        {0, 0, 50, QDate(2027, 3, 1), "Hinnakirja ei saa iseendaga asendada"},
        {0, 0, 1, {}, "Hinnakirja asendamise alguskuupäev vajalik"},
        {0, 0, {}, QDate(2027, 3, 1), ""},
        {0, 1, 1, QDate(2027, 3, 1), ""},
    };
    for (const auto& c : cases) {
        ds.edit();
        ds.setValue(QStringLiteral("FIX_HIND"), 1);
        ds.setValue(QStringLiteral("KASUTA_VAIKIMISI"), c.vaikimisi);
        ds.setValue(QStringLiteral("VAIKIMISI_SOODUS"), c.soodus);
        ds.setValue(QStringLiteral("ASENDUS_HK_ID"), c.asendus);
        ds.setValue(QStringLiteral("ASENDUS_HK_ALATES"), c.alates);
        if (*c.refusal) {
            try {
                ds.post();
                ADD_FAILURE() << c.refusal;
            } catch (const zq::util::EZQError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.refusal));
            }
            // A refused post leaves the row in edit mode with the new values, so cancel() has to
            // drop them before the next case.
            EXPECT_TRUE(ds.isEditing());
            ds.cancel();
            continue;
        }
        ds.post();
        // The fourth case gives a date without a replacement, so the date must be stored as NULL
        // and FIX_HIND stays 1. The fifth is a discount list with a replacement: its date stays
        // and FIX_HIND becomes 0.
        const int saved =
            count(QStringLiteral("SELECT COUNT(*) FROM HK_PAIS WHERE HK_ID = 50 AND FIX_HIND = :F AND "
                                 "ASENDUS_HK_ALATES IS %1 NULL")
                      .arg(c.asendus.isNull() ? QString() : QStringLiteral("NOT")),
                  {{QStringLiteral("F"), c.soodus == 1 ? 0 : 1}});
        EXPECT_EQ(saved, 1) << "a discount list is never fixed; no replacement keeps no date";
    }
    // Becoming the default list clears the fixed-price and discount display
    // flags; becoming the discount list shows the discount.
    ds.edit();
    // The last case saved this list as the discount list. That is taken off first, since a list
    // cannot be both.
    ds.setValue(QStringLiteral("VAIKIMISI_SOODUS"), 0);
    ds.setValue(QStringLiteral("FIX_HIND"), 1);
    ds.setValue(QStringLiteral("SHOW_COMPUTED_DISCOUNT"), 1);
    ds.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 1);
    // Checked before any post: the dependent flags change as soon as the field is set.
    EXPECT_EQ(ds.value(QStringLiteral("FIX_HIND")).toInt(), 0);
    EXPECT_EQ(ds.value(QStringLiteral("SHOW_COMPUTED_DISCOUNT")).toInt(), 0);
    ds.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 0);
    ds.setValue(QStringLiteral("VAIKIMISI_SOODUS"), 1);
    EXPECT_EQ(ds.value(QStringLiteral("SHOW_COMPUTED_DISCOUNT")).toInt(), 1);
    ds.cancel();

    // A new head starts with the defaults.
    ds.append();
    EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")).toString(), QStringLiteral("EUR"));
    for (const char* f : {"KASUTA_VAIKIMISI", "VAIKIMISI_SOODUS", "BAASHIND_ALLIKAS", "YMARDA"})
        EXPECT_EQ(ds.value(QString::fromLatin1(f)).toInt(), 0) << f;
    EXPECT_EQ(ds.value(QStringLiteral("ART_AVALIK_FILT")).toInt(), 1);
    ds.cancel();
}

TEST_F(HinnakiriHeadTest, LookupsShowTheCurrencyAndTheEndOfUse) {
    exec({QStringLiteral("UPDATE HK_PAIS SET HK_KASUTUSEL_KUNI = '2027-06-30' WHERE HK_ID = 50")});
    zq::db::QueryDataSet& lu = hk->quHinnakiriLU();
    lu.open();
    ASSERT_TRUE(lu.locate(QStringLiteral("HK_ID"), 50));
    const QString shown = lu.fieldByName(QStringLiteral("NIMI")).displayText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Hind - EUR (kuni "))) << shown.toStdString();
    // Saving a head re-reads the open look-up.
    pais().edit();
    hk->quHKPais().setValue(QStringLiteral("NIMI"), QStringLiteral("Hind uus"));
    hk->quHKPais().post();
    // The look-up is not refreshed here, so the new name can only come from the save itself. The
    // row is located again because re-reading may move the cursor.
    ASSERT_TRUE(lu.locate(QStringLiteral("HK_ID"), 50));
    EXPECT_TRUE(lu.value(QStringLiteral("NIMI")).toString().startsWith(QStringLiteral("Hind uus - EUR")));
}

TEST_F(HinnakiriHeadTest, TypedPricesAreManualAndRoundedAsTheListSays) {
    exec({QStringLiteral("UPDATE HK_PAIS SET YMARDA = 1 WHERE HK_ID = 50")});
    addRow("T1", "5", false, true);
    pais();
    zq::db::QueryDataSet& sisu = hk->quHKSisu();
    sisu.setParam(QStringLiteral("VAIKIMISI_RIIK"), QStringLiteral("EE"));
    sisu.open();
    ASSERT_FALSE(sisu.isEmpty());
    // Both ties end on an even cent: 10.005 gives 10.00, where plain half-up would give 10.01, and
    // 10.015 gives 10.02. The text may be a sum to work out, 12*1.1 = 13.2, and a cleared field
    // stores zero, not NULL.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"10.005", "10.00"}, {"10.015", "10.02"}, {"12*1.1", "13.20"}, {"", "0.00"}};
    for (const auto& c : cases) {
        // Takes the hand mark off behind the dataset, so the star expected below must come from
        // this typing and not from the pass before. refresh() then loads the changed row.
        exec({QStringLiteral("UPDATE HK_RIDA SET KASITSI_KIRJUTATUD = 0 WHERE HK_ID = 50")});
        sisu.refresh();
        sisu.edit();
        sisu.fieldByName(QStringLiteral("HIND")).setText(QString::fromLatin1(c.typed));
        sisu.post();
        EXPECT_EQ(rows(), QStringLiteral("T1=") + QString::fromLatin1(c.stored) + QStringLiteral("*"))
            << c.typed;
        const double maar = sisu.value(QStringLiteral("KM_MAAR")).toDouble();
        const double hind = zq::Decimal::fromString(QString::fromLatin1(c.stored)).toDouble();
        // KM_MAAR is a percentage: at 20, a price of 10.02 makes 12.024 with VAT. The tolerance of
        // half a cent leaves room for rounding to cents.
        EXPECT_NEAR(zq::Decimal::fromVariant(sisu.value(QStringLiteral("HIND_KM")))->toDouble(),
                    hind * (1 + maar / 100), 0.005)
            << c.typed;
    }
    // A price typed with VAT is stored without it.
    const double maar = sisu.value(QStringLiteral("KM_MAAR")).toDouble();
    sisu.edit();
    // Built from the row's own rate, so the test holds whatever the rate is. At 20 the typed text
    // would be 60.0000, and 60 / 1.2 = 50.00 is stored.
    sisu.fieldByName(QStringLiteral("HIND_KM")).setText(QString::number(50 * (1 + maar / 100), 'f', 4));
    sisu.post();
    EXPECT_EQ(rows(), QStringLiteral("T1=50.00*"));
}

// T2 is a calculated price and reaches none of the copies; T1 is set by hand and goes along only
// when asked for. Rounded to cents, 9.99 * 1.1 = 10.989 becomes 10.99. Both rules are copied
// either way.
TEST_F(HinnakiriHeadTest, CopyTakesRulesAndManualPricesTimesTheCoefficient) {
    exec({QStringLiteral("UPDATE HK_PAIS SET YMARDA = 1 WHERE HK_ID = 50")});
    addRule(1.0, "1.5");
    addRule(2.0, nullptr, "BAASHIND*2", "GRUP_FILT", "1");
    addRow("T1", "9.99", true, false);
    addRow("T2", "30", false, true);
    const struct {
        bool manual;
        double koef;
        const char* rows;
    } cases[] = {{true, 1.1, "T1=10.99*"}, {true, 1.0, "T1=9.99*"}, {false, 1.1, ""}};
    for (const auto& c : cases) {
        // Copying leaves the head on the new list, so it must be put back on 50, or the next pass
        // would copy the copy.
        pais();
        ASSERT_TRUE(hk->CopyHinnakiri(c.manual, c.koef));
        zq::db::QueryDataSet& ds = hk->quHKPais();
        const int newId = ds.value(QStringLiteral("HK_ID")).toInt();
        EXPECT_NE(newId, 50);
        EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), QStringLiteral("KOOPIA Hind"));
        EXPECT_EQ(ds.value(QStringLiteral("YMARDA")).toInt(), 1);
        EXPECT_TRUE(ds.value(QStringLiteral("ARVUTATUD")).isNull());
        EXPECT_EQ(rows(newId), QString::fromLatin1(c.rows)) << c.manual << " " << c.koef;
        // Matches the copy's rules to the original's by place, formula and group filter. COALESCE
        // is needed because NULL = NULL is not true in SQL, and the first rule was added with
        // neither formula nor filter.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM HK_KIR K WHERE K.HK_ID = :N AND EXISTS (SELECT 1 FROM "
                                 "HK_KIR O WHERE O.HK_ID = 50 AND O.JARJEKORD = K.JARJEKORD AND "
                                 "COALESCE(O.VALEM, '') = COALESCE(K.VALEM, '') AND "
                                 "COALESCE(O.GRUP_FILT, '') = COALESCE(K.GRUP_FILT, ''))"),
                  {{QStringLiteral("N"), newId}}),
            2);
    }
    EXPECT_EQ(rows(), QStringLiteral("T1=9.99* T2=30.00")) << "the original stays as it was";
}

class HinnakiriAsendusTest : public HinnakiriHeadTest {
protected:
    // The list a document of the date takes by the contract, as the posting
    // language's look-ups read it (a partner's list is read through the
    // look-up broker, which follows the same rule).
    int kehtiv(const QDate& d) {
        commit();
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        // Built anew in each call, so a contract moved between two calls is read as it now stands.
        zq::journal::TKanneCaches caches(tr, {});
        const int lepingId = value(QStringLiteral("SELECT MIN(LEPING_ID) FROM LEPING")).toInt();
        const auto* l = caches.GetLepingData(lepingId);
        return l ? l->HK.kehtivAt(d) : -1;
    }
};

TEST_F(HinnakiriAsendusTest, ReplacementMovesPartnersAndContractsOneStep) {
    // A (50) gives way to B (51) on 1 March, B to C (52) on 1 June.
    exec({QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (51, 'B', 'EUR')"),
          QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (52, 'C', 'EUR')"),
          QStringLiteral(
              "UPDATE HK_PAIS SET ASENDUS_HK_ID = 51, ASENDUS_HK_ALATES = '2027-03-01' WHERE HK_ID = 50"),
          QStringLiteral(
              "UPDATE HK_PAIS SET ASENDUS_HK_ID = 52, ASENDUS_HK_ALATES = '2027-06-01' WHERE HK_ID = 51"),
          QStringLiteral("UPDATE PARTNER SET DEF_HK_ID = 50 WHERE PART_ID = 1"),
          QStringLiteral("UPDATE PARTNER SET DEF_HK_ID = 51 WHERE PART_ID = 2"),
          QStringLiteral(
              "UPDATE LEPING SET HK_ID = 50 WHERE LEPING_ID = (SELECT MIN(LEPING_ID) FROM LEPING)")});
    // Other contracts may be on list 50 too, so they are counted before the move. List 51 was only
    // just made and has none, so it must hold exactly this number afterwards.
    const int lepingud = count(QStringLiteral("SELECT COUNT(*) FROM LEPING WHERE HK_ID = 50"));
    ASSERT_GE(lepingud, 1);
    const struct {
        QDate date;
        int before, after; // the contract's list before and after the move
    } days[] = {
        {QDate(2027, 2, 28), 50, 50}, // moved, they still take A before the day
        {QDate(2027, 3, 1), 51, 51},
        {QDate(2027, 6, 1), 51, 52}, // one step: A's contract gets B, never C; moved to B, C
    };
    // The contract still names A here, and the date alone decides: 50 on 28 February, 51 from 1
    // March. 1 June also gives 51, because only A's replacement is followed, not B's in turn.
    for (const auto& d : days) {
        EXPECT_EQ(kehtiv(d.date), d.before) << d.date.toString(Qt::ISODate).toStdString();
    }
    zq::db::QueryDataSet& ds = pais();
    EXPECT_EQ(ds.value(QStringLiteral("ASENDUS_HK_NIMI")).toString(), QStringLiteral("B"));
    // Works on the list the head stands on, here A. Partners and contracts that name A are
    // rewritten to name B.
    hk->ApplyHinnakirjaAsendus();
    const struct {
        const char* sql;
        int expected;
    } checks[] = {
        {"SELECT DEF_HK_ID FROM PARTNER WHERE PART_ID = 1", 51}, // moved to B, not on to C
        {"SELECT DEF_HK_ID FROM PARTNER WHERE PART_ID = 2", 51}, // B's own partner stays
        {"SELECT COUNT(*) FROM LEPING WHERE HK_ID = 50", 0},
        {"SELECT COUNT(*) FROM LEPING WHERE HK_ID = 51", lepingud},
    };
    for (const auto& c : checks)
        EXPECT_EQ(count(QString::fromLatin1(c.sql)), c.expected) << c.sql;
    // With the contract now naming B, only 1 June changes, to 52. 28 February must still give 50,
    // although the contract no longer names A.
    for (const auto& d : days) {
        EXPECT_EQ(kehtiv(d.date), d.after) << d.date.toString(Qt::ISODate).toStdString();
    }
    // A list without a replacement moves nothing.
    pais(52);
    hk->ApplyHinnakirjaAsendus();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE DEF_HK_ID = 51")), 2);
}

// T1 and T2 are set by hand, T3 is not, which makes 2. The condition narrows that further and
// leaves T1, the one row without a stamp. List 51 has no rows.
TEST_F(HinnakiriHeadTest, CountingManualPricesTakesACondition) {
    addRow("T1", "1", true, false);
    addRow("T2", "2", true, true);
    addRow("T3", "3", false, true);
    EXPECT_EQ(hk->CountKasitsiHinnad(50), 2);
    EXPECT_EQ(hk->CountKasitsiHinnad(50, QStringLiteral("PAIS_ARVUTATUD IS NULL")), 1);
    EXPECT_EQ(hk->CountKasitsiHinnad(51), 0);
}

} // namespace

namespace {

// A replaced item's prices move to the new item, except in lists where the
// new item has a price of its own.
TEST_F(HinnakiriHeadTest, AReplacedItemsPricesMoveWhereTheNewItemHasNone) {
    exec({QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (51, 'B', 'EUR')")});
    // In list 50 both items have a price, so T2 keeps 2.00 and T1's 1.00 goes, though it was set
    // by hand. In list 51 only T1 has one, and T2 takes over its 3.00.
    addRow("T1", "1", true, false);
    addRow("T2", "2", false, true);
    addRow("T1", "3", false, true, 51);
    // No answers are prepared: a dialog opened during the replacement is recorded and reported as
    // a failure below.
    zq::util::ScriptedUserDialogs answers;
    zq::util::UserDialogsScope scope(answers);
    EXPECT_TRUE(ladu->ReplaceArtikkel(QStringLiteral("T1"), QStringLiteral("T2"), ladu->trBaasAndmed()));
    for (const auto& d : answers.Recorded())
        ADD_FAILURE() << d.text.toStdString();
    EXPECT_EQ(rows(50), QStringLiteral("T2=2.00"));
    EXPECT_EQ(rows(51), QStringLiteral("T2=3.00"));
}

} // namespace
