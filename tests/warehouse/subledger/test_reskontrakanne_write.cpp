// A posted document's row filed through the sub-ledger's writer: kept when
// nothing that identifies it changed (with its splits), replaced when the
// amount changed, removed for a cash term, found in the counterpart's table
// when an invoice became a credit note, and never looked for under id 0.
#include "tests/warehouse/subledger/resk_fixture.h"

using namespace zq::test;
using zq::ledger::TReskDataStruct;

namespace {

TReskDataStruct invoice(const char* amount, int docId = 501) {
    TReskDataStruct d;
    d.dokKuup = QDate(2026, 5, 1);
    d.resKuup = QDate(2026, 5, 15);
    d.summa = dec(amount);
    d.alusdokLiik = 2;
    d.alusdokId = docId;
    d.filedUnderId = docId;
    d.valKood = QStringLiteral("EUR");
    d.resOpt = 2;
    d.partId = 701;
    d.dokTegNr = QStringLiteral("A-17");
    d.selgitus = QStringLiteral("Arve");
    return d;
}

} // namespace

class ReskWrite : public ReskFixture {
protected:
    void SetUp() override {
        ReskFixture::SetUp();
        exec("INSERT INTO MAKSE_T (MAKSE_T_ID, NIMI, MAKSE_VIIS) VALUES (31, 'Sularahas', 1)");
        exec("INSERT INTO MAKSE_T (MAKSE_T_ID, NIMI, MAKSE_VIIS) VALUES (32, 'Arve 14 päeva', 0)");
        dm = std::make_unique<zq::subledger::TdmReskontraKanne>(db, dialogs);
    }
    // "table:kind:amount:covered-or-used" of the rows filed under a document.
    QString rows(int docId) {
        return value(
            "SELECT LIST(R, ' ') FROM (SELECT 'V:' || RES_OPT || ':' || DOK_SUMMA || ':' || KAETUD AS R "
            "FROM RES_VOLAD WHERE ALUSDOK_ID = :ID UNION ALL SELECT 'L:' || RES_OPT || ':' || DOK_SUMMA || "
            "':' || KASUTATUD || ':' || TULEMUSPALGA_ALUS FROM RES_LAEK WHERE ALUSDOK_ID = :ID)",
            {{QStringLiteral("ID"), docId}});
    }
};

TEST_F(ReskWrite, KeptReplacedRemovedAndFoundInTheCounterpartTable) {
    // Posted once, paid in part.
    TReskDataStruct d = invoice("120.00");
    d.makseTingimusId = 32;
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    const int first = d.resVId;
    ASSERT_GT(first, 0);
    const int l = payment(701, 4, "50.00", "2026-05-10");
    exec("INSERT INTO RES_JAGUNEMINE (RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, KASUTATUD_SUMMA) VALUES (:V, :L, "
         "50, 50)",
         {{QStringLiteral("V"), first}, {QStringLiteral("L"), l}});

    // Posted again unchanged but for its explanation and due date: the same
    // row, its split and covered amount kept.
    d.selgitus = QStringLiteral("Arve, parandatud");
    d.resKuup = QDate(2026, 5, 20);
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    EXPECT_EQ(d.resVId, first);
    EXPECT_EQ(rows(501), QStringLiteral("V:2:120.0000:50.0000"));
    EXPECT_EQ(value("SELECT SELGITUS || '/' || RES_KUUP FROM RES_VOLAD WHERE RES_V_ID = :V",
                    {{QStringLiteral("V"), first}}),
              QStringLiteral("Arve, parandatud/2026-05-20"));

    // 120.00 to 130.00: a new row; the old one's split goes, the payment is free again.
    d.summa = dec("130.00");
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    EXPECT_NE(d.resVId, first);
    EXPECT_EQ(rows(501), QStringLiteral("V:2:130.0000:0.0000"));
    EXPECT_EQ(value("SELECT VABA || '' FROM RES_LAEK WHERE RES_LAEK_ID = :L", {{QStringLiteral("L"), l}}),
              QStringLiteral("50.0000"));

    // A credit note now: written as a receipt of kind 4 from a stock
    // document; the debt row is found through the counterpart's table.
    d.resOpt = 4;
    d.ladudokMakse = true;
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    EXPECT_EQ(d.resVId, 0);
    EXPECT_GT(d.resLaekId, 0);
    EXPECT_EQ(rows(501), QStringLiteral("L:4:130.0000:0.0000:0"));

    // A cash term: the row goes, none is written, both ids 0.
    d.makseTingimusId = 31;
    EXPECT_FALSE(dm->KannaReskontrasse(d, false));
    EXPECT_EQ(d.resVId + d.resLaekId, 0);
    EXPECT_EQ(rows(501), QString());
}

TEST_F(ReskWrite, NothingFiledUnderZeroIsLookedForAndEmptyRecordsWriteNothing) {
    TReskDataStruct d = invoice("120.00", 502);
    d.filedUnderId = 0;
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    EXPECT_EQ(rows(502), QStringLiteral("V:2:120.0000:0.0000 V:2:120.0000:0.0000")) << "every write appends";

    const struct {
        const char* name;
        int resOpt;
        const char* amount;
        const char* expectation;
        int partId;
    } empty[] = {
        {"zero amount", 2, "0", "0", 701},
        {"no partner", 2, "10", "0", 0},
        {"an expected prepayment of 0", 6, "10", "0", 701},
    };
    for (const auto& c : empty) {
        TReskDataStruct e = invoice(c.amount, 503);
        e.resOpt = c.resOpt;
        e.ettemOotus = dec(c.expectation);
        e.partId = c.partId;
        EXPECT_FALSE(dm->KannaReskontrasse(e, false)) << c.name;
    }
    EXPECT_EQ(rows(503), QString());

    // The payer: none named writes the partner; a changed payer replaces the row.
    TReskDataStruct p = invoice("80.00", 504);
    ASSERT_TRUE(dm->KannaReskontrasse(p, false));
    const int first = p.resVId;
    EXPECT_EQ(
        value("SELECT MAKSJA_PART_ID FROM RES_VOLAD WHERE RES_V_ID = :V", {{QStringLiteral("V"), first}}),
        QStringLiteral("701"));
    p.maksjaPartId = 702;
    ASSERT_TRUE(dm->KannaReskontrasse(p, false));
    EXPECT_NE(p.resVId, first);

    dm->DeleteAlusdokRows(2, 2, 504);
    EXPECT_EQ(rows(504), QString());
}

// A debt without an expected prepayment has both expectation columns empty;
// an expectation (kind 6) has its amount and nothing covered yet.
TEST_F(ReskWrite, NoExpectationIsEmptyAndAnExpectationHasItsAmount) {
    TReskDataStruct d = invoice("120.00", 505);
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    const QString stored = QStringLiteral(
        "SELECT COALESCE(CAST(ETTEM_OOTUS_SUMMA AS VARCHAR(20)), 'null') || '/' || "
        "COALESCE(CAST(ETTEM_OOTUS_KAETUD AS VARCHAR(20)), 'null') || '/' || ETTEM_OOTUS_KATMATA "
        "FROM RES_VOLAD WHERE RES_V_ID = :V");
    EXPECT_EQ(value(stored.toUtf8().constData(), {{QStringLiteral("V"), d.resVId}}),
              QStringLiteral("null/null/0.0000"));
    // Written again unchanged, the kept row stays without one.
    ASSERT_TRUE(dm->KannaReskontrasse(d, false));
    EXPECT_EQ(value(stored.toUtf8().constData(), {{QStringLiteral("V"), d.resVId}}),
              QStringLiteral("null/null/0.0000"));

    TReskDataStruct e = invoice("300.00", 506);
    e.resOpt = 6;
    e.ettemOotus = dec("300.00");
    ASSERT_TRUE(dm->KannaReskontrasse(e, false));
    EXPECT_EQ(value(stored.toUtf8().constData(), {{QStringLiteral("V"), e.resVId}}),
              QStringLiteral("300.0000/0.0000/300.0000"));
}

// Written in the caller's transaction the row is the caller's: rolled back
// with it, it is gone; committed with it, it stands.
TEST_F(ReskWrite, AWriteInTheCallersTransactionStandsOrFallsWithIt) {
    for (const bool commit : {false, true}) {
        zq::db::Transaction tr(db);
        TReskDataStruct d = invoice("45.00", 507);
        d.makseTingimusId = 32;
        ASSERT_TRUE(dm->KannaReskontrasseIn(tr, d));
        ASSERT_GT(d.resVId, 0);
        EXPECT_EQ(rows(507), QString()) << "not seen before the caller commits";
        if (commit)
            tr.commit();
        else
            tr.rollback();
        EXPECT_EQ(rows(507), commit ? QStringLiteral("V:2:45.0000:0.0000") : QString());
    }
}
