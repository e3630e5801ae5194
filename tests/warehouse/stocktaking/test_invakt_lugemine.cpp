// Counting an act: the counting states and their refusals, recount marks,
// and scanner counts that arrive committed through another attachment
// while the act is open.

#include "tests/warehouse/stocktaking/invakt_fixture.h"

using zq::stocktaking::InvArtikliTingimus;
using zq::util::DialogAnswer;

namespace zq::test {
namespace {

// Every test starts from a freshly made act whose rows are loaded in akt. The helpers look at two
// sides of it: storedState, counted and countedText query the database, while stateText reads the
// dataset akt holds open. Checking both shows that an operation stored its result and also
// refreshed what is shown.
class InvAktLugemine : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        // The id has to be known before reopen, and before any helper below, since they all bind
        // it as :ID.
        m_id = newAct(InvArtikliTingimus::Koik, testItems());
        reopen(m_id);
    }
    // A NULL state gives -1, which keeps it apart from 0, the state of a finished count.
    int storedState() {
        const QVariant v = value(QStringLiteral("SELECT INV_STATE FROM INV_PAIS WHERE INV_PAIS_ID = :ID"),
                                 {{QStringLiteral("ID"), m_id}});
        return v.isNull() ? -1 : v.toInt();
    }
    // Takes the text from the open dataset without querying again, so it turns stale if an
    // operation stores a state but does not refresh the act.
    QString stateText() { return akt->quInvPais().fieldByName(QStringLiteral("INV_STATE")).displayText(); }
    // Both arguments are spliced in as SQL text, and akt's open rows are not read again here. The
    // condition is joined with AND to the act's id, so one containing OR needs its own parentheses
    // or it would reach rows of other acts.
    void setRows(const QString& set, const QString& where) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE INV_READ SET %1 WHERE INV_PAIS_ID = :ID AND %2").arg(set, where)},
                    {{QStringLiteral("ID"), m_id}});
    }
    // One count of one scanner, as the outside service leaves it: written
    // and committed by another attachment.
    void scan(const QString& art, const QString& kogus, const QString& scanner, int secondsAgo,
              const QString& sn = {}, const QDate& tootm = {}, const QDate& kolblik = {}, int doRepeat = 0) {
        // Omitted dates and an omitted batch number are stored as NULL, not as empty values.
        // MADE_TIME lies secondsAgo in the past, so the smaller number is the newer count: 60 is
        // newer than 120.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO INV_RESULT (INV_RESULT_ID, INV_PAIS_ID, ART_ID, PARTII_TOOTM_AEG, "
                            "KOLBLIK_KUNI, SN_NUM, QUANTITY, SCANNER_ID, MADE_TIME, DO_REPEAT) VALUES "
                            "(GEN_ID(GEN_INV_RESULT_ID, 1), :ID, :ART, :TOOTM, :KOLBLIK, :SN, :Q, :SC, "
                            ":MADE, :REP)")},
            {{QStringLiteral("ID"), m_id},
             {QStringLiteral("ART"), art},
             {QStringLiteral("TOOTM"), tootm.isValid() ? QVariant(tootm) : QVariant()},
             {QStringLiteral("KOLBLIK"), kolblik.isValid() ? QVariant(kolblik) : QVariant()},
             {QStringLiteral("SN"), sn.isEmpty() ? QVariant() : QVariant(sn)},
             {QStringLiteral("Q"), zq::Decimal::fromString(kogus).toVariant()},
             {QStringLiteral("SC"), scanner},
             {QStringLiteral("MADE"), QDateTime::currentDateTime().addSecs(-secondsAgo)},
             {QStringLiteral("REP"), doRepeat}});
    }
    QVariant counted(const QString& where) {
        return value(
            QStringLiteral("SELECT LOET_KOGUS FROM INV_READ WHERE INV_PAIS_ID = :ID AND %1").arg(where),
            {{QStringLiteral("ID"), m_id}});
    }
    // Tells a row never counted from one counted as zero: NULL gives "-", a stored 0 gives "0".
    // The decimals are dropped, so 50.0000 reads "50".
    QString countedText(const QString& where) {
        const QVariant v = counted(where);
        return v.isNull() ? QStringLiteral("-") : zq::Decimal::fromVariant(v)->rescaled(0).toString();
    }
    int m_id = 0;
};

// The company's scanner interface in use (a stocktaking key is set).
class InvAktSkanner : public InvAktLugemine {
protected:
    // This switch is what separates the two fixtures: with it on, starting a recount or finishing
    // asks a question first and a recount empties INV_RESULT; with it off, neither happens.
    bool scannerInterface() const override { return true; }
};

// One step of a sequence run on a single act, so the state a step leaves is the starting point of
// the next. A refused step repeats the state of the step before it.
struct StepCase {
    const char* step;
    // A plain function pointer takes only lambdas without captures, which is why the data module
    // is passed in as an argument.
    void (*run)(zq::stocktaking::TdmInvAktData&);
    int state;           // stored afterwards
    const char* shown;   // INV_STATE as shown
    const char* message; // the refusal, or nothing
};

TEST_F(InvAktLugemine, CountingStatesMoveAndRefuseAsTheyShould) {
    using D = zq::stocktaking::TdmInvAktData;
    // The order matters. The act starts in state 1, each recount adds one (2, 3, 4, 5), finishing
    // stores 0, and from 0 only a primary count can start, which gives 1 again. Finishing twice is
    // accepted silently, while a recount or a transfer in state 0 is refused.
    const StepCase steps[] = {
        {"primary again", [](D& a) { a.AlustaLugemist(false); }, 1, "Esmane",
         "Põhilugemine on juba algatatud!"},
        {"mark in primary", [](D& a) { a.MaaraKorduslugemine(true); }, 1, "Esmane",
         "Esmalt tuleb algatada korduslugemine!"},
        {"recount", [](D& a) { a.AlustaLugemist(true); }, 2, "Kordus", nullptr},
        {"primary after recount", [](D& a) { a.AlustaLugemist(false); }, 2, "Kordus",
         "Põhilugemine on juba tehtud!"},
        {"recount 2", [](D& a) { a.AlustaLugemist(true); }, 3, "Kordus 2", nullptr},
        {"recount 3", [](D& a) { a.AlustaLugemist(true); }, 4, "Kordus 3", nullptr},
        {"recount 4", [](D& a) { a.AlustaLugemist(true); }, 5, "Kordus 4", nullptr},
        {"finish", [](D& a) { a.LopetaLugemine(true); }, 0, "Lõpetatud", nullptr},
        {"finish again", [](D& a) { a.LopetaLugemine(true); }, 0, "Lõpetatud", nullptr},
        {"recount when finished", [](D& a) { a.AlustaLugemist(true); }, 0, "Lõpetatud",
         "Esmalt tuleb algatada põhilugemine!"},
        {"transfer when finished", [](D& a) { a.KannaSkanneriKogused(false); }, 0, "Lõpetatud",
         "Inventuur ei ole lugemise seisundis!"},
        {"primary again when finished", [](D& a) { a.AlustaLugemist(false); }, 1, "Esmane", nullptr},
    };
    EXPECT_EQ(stateText(), QStringLiteral("Esmane"));
    for (const StepCase& s : steps) {
        SCOPED_TRACE(s.step);
        // Messages pile up over the whole sequence, so each step is judged by how many it adds.
        const qsizetype before = dialogs.Messages().size();
        s.run(*akt);
        EXPECT_EQ(storedState(), s.state);
        EXPECT_EQ(stateText(), QString::fromUtf8(s.shown));
        if (s.message) {
            // Must be an ASSERT: last() on an empty list is not allowed.
            ASSERT_EQ(dialogs.Messages().size(), before + 1);
            EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(s.message));
        } else {
            EXPECT_EQ(dialogs.Messages().size(), before);
        }
    }
    EXPECT_TRUE(dialogs.Questions().isEmpty()); // no scanner interface: nothing to ask
}

TEST_F(InvAktLugemine, RecountMarksGoOnDifferingOpenRowsAndComeOffInAnyState) {
    // The pencils have a computed stock of 120, so a count of 100 makes them the one open row that
    // differs. The rows prepared next each have a reason to stay unmarked: P1 agrees with its
    // stock, the exercise books are confirmed and T_VANA is removed.
    setRows(QStringLiteral("LOET_KOGUS = 100"), QStringLiteral("ART_ID = 'T_PLIIATS'"));
    setRows(QStringLiteral("LOET_KOGUS = 12"), QStringLiteral("SN_NUM = 'P1'"));
    setRows(QStringLiteral("LOET_KOGUS = 5, KOGUS_KINNITATUD = CURRENT_TIMESTAMP"),
            QStringLiteral("ART_ID = 'T_VIHIK'"));
    setRows(QStringLiteral("LOET_KOGUS = 1, DELETED = CURRENT_TIMESTAMP"),
            QStringLiteral("ART_ID = 'T_VANA'"));
    // Gives P2 a mark to take off. Its count stays NULL, so it also shows later that an uncounted
    // row gets no mark.
    setRows(QStringLiteral("DO_REPEAT = 1"), QStringLiteral("SN_NUM = 'P2'"));
    akt->EemaldaKorduslugemine(true); // allowed in the primary count
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DO_REPEAT > 0"),
                    {{QStringLiteral("ID"), m_id}}),
              0);
    // Marks can be set only once a recount is running; in state 1 the next call would be refused.
    akt->AlustaLugemist(true);
    akt->MaaraKorduslugemine(true);
    QStringList marked;
    zq::db::QueryDataSet& rows = akt->quInvRead();
    // Walks the open dataset and not the table, so the marks are found only if MaaraKorduslugemine
    // read the rows again.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.value(QStringLiteral("DO_REPEAT")).toInt() == 1)
            marked << rows.value(QStringLiteral("ART_ID")).toString();
    EXPECT_EQ(marked, QStringList{QStringLiteral("T_PLIIATS")});
    // The loop above left the cursor past the last row, so the row has to be located before its
    // fields are read.
    ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DO_REPEAT")).displayText(), QStringLiteral("Jah"));

    // One row by hand, typed as a yes/no word.
    ASSERT_TRUE(locateRow(QStringLiteral("T_JOGURT"), QStringLiteral("P2")));
    // With false the mark goes on the current row only, even though P2 has no count and the call
    // for all rows passed it by.
    akt->MaaraKorduslugemine(false);
    EXPECT_EQ(rows.value(QStringLiteral("DO_REPEAT")).toInt(), 1);
    rows.edit();
    // setText goes through the field's own conversion of words, the reverse of the "Jah" shown
    // above; "ei" takes the mark off.
    rows.fieldByName(QStringLiteral("DO_REPEAT")).setText(QStringLiteral("ei"));
    rows.post();
    // Two rows were marked, the pencils and P2; after the typed "ei" only the pencils remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DO_REPEAT > 0"),
                    {{QStringLiteral("ID"), m_id}}),
              1);
    ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
    akt->EemaldaKorduslugemine(false);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DO_REPEAT > 0"),
                    {{QStringLiteral("ID"), m_id}}),
              0);
    // Starting a recount clears every mark.
    setRows(QStringLiteral("DO_REPEAT = 1"), QStringLiteral("1 = 1"));
    // The act is already in state 2, so this also covers going from one recount to the next.
    akt->AlustaLugemist(true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DO_REPEAT > 0"),
                    {{QStringLiteral("ID"), m_id}}),
              0);
}

TEST_F(InvAktSkanner, PrimaryTransferCountsEveryOpenRowFromTheScanners) {
    const QDate p1t(2026, 1, 1), p1k(2026, 3, 1);
    // One removed and one confirmed row are set up, both with scanner counts below, to show that a
    // transfer leaves them alone.
    setRows(QStringLiteral("DELETED = CURRENT_TIMESTAMP"), QStringLiteral("ART_ID = 'T_MARKER'"));
    setRows(QStringLiteral("LOET_KOGUS = 3, KOGUS_KINNITATUD = CURRENT_TIMESTAMP"),
            QStringLiteral("ART_ID = 'T_VANA'"));
    // The pencils are counted by two scanners: 60 by S1 and, a minute later, 50 by S2. The newest
    // scanner alone gives 50, the sum 110.
    scan(QStringLiteral("T_PLIIATS"), QStringLiteral("60"), QStringLiteral("S1"), 120);
    scan(QStringLiteral("T_PLIIATS"), QStringLiteral("50"), QStringLiteral("S2"), 60);
    scan(QStringLiteral("T_JOGURT"), QStringLiteral("11"), QStringLiteral("S1"), 100, QStringLiteral("P1"),
         p1t, p1k);
    scan(QStringLiteral("T_MARKER"), QStringLiteral("4"), QStringLiteral("S1"),
         90);                                                                      // its only row is removed
    scan(QStringLiteral("RAAMAT"), QStringLiteral("3"), QStringLiteral("S2"), 80); // not on the act
    scan(QStringLiteral("MARKER"), QStringLiteral("0"), QStringLiteral("S2"), 70); // nothing counted
    scan(QStringLiteral("T_VANA"), QStringLiteral("9"), QStringLiteral("S2"), 50); // confirmed row

    // Only the pencils were counted by more than one scanner.
    EXPECT_EQ(akt->MitmeSkanneriArtiklid(), 1);
    EXPECT_EQ(akt->LoetleSkannerid(true), 2);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Skännerid:\n* S1\n* S2"));

    akt->KannaSkanneriKogused(false);
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_PLIIATS'")),
              QStringLiteral("50")); // the newest scanner only
    EXPECT_EQ(countedText(QStringLiteral("SN_NUM = 'P1'")), QStringLiteral("11"));
    // An open row that no scanner counted is set to 0 in the primary count and does not stay NULL;
    // the exercise books below get the same.
    EXPECT_EQ(countedText(QStringLiteral("SN_NUM = 'P2'")), QStringLiteral("0"));
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_VIHIK'")), QStringLiteral("0"));
    // The removed row keeps its NULL although S1 counted 4 of the item.
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_MARKER'")), QStringLiteral("-"));
    // The confirmed row keeps 3; the scanned 9 is ignored.
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_VANA'")), QStringLiteral("3"));
    // An item missing from the act gets a row of its own, flagged as added from the scanners, with
    // a computed stock and no recount mark. The conditions sit in the lookup, so a row failing one
    // of them would not be found.
    EXPECT_EQ(
        countedText(QStringLiteral("ART_ID = 'RAAMAT' AND ADDED_BY_INV_RESULT = 1 AND ARV_KOGUS IS NOT NULL "
                                   "AND COALESCE(DO_REPEAT, 0) = 0")),
        QStringLiteral("3"));
    // The one row is the removed T_MARKER. MARKER was scanned with quantity 0, and that adds no
    // row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND ART_ID IN "
                                   "('MARKER', 'T_MARKER')"),
                    {{QStringLiteral("ID"), m_id}}),
              1);
    // The rows shown were read again.
    ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
    EXPECT_EQ(num("LOET_KOGUS"), QStringLiteral("50.0000"));
    EXPECT_TRUE(locateRow(QStringLiteral("RAAMAT")));

    // A second transfer replaces the first result: 60 + 50 gives 110, where adding to the stored
    // 50 would give 160.
    akt->KannaSkanneriKogused(true);
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_PLIIATS'")), QStringLiteral("110"));
    EXPECT_TRUE(akt->OnKinnitamataLoetudRidu());
}

// Without the sum flag every count of the newest scanner of a row is
// summed, also when one scanner counted an item twice, whether or not
// another scanner counted other items of the act.
TEST_F(InvAktSkanner, TheNewestScannerOfARowKeepsAllItsCounts) {
    // The pencils are expected at 50 in both cases (30 + 20, both from S1), whatever S2 does with
    // the books.
    struct Case {
        const char* name;
        bool otherScanner; // S2 counts the exercise books
        const char* pencils;
        const char* books;
    };
    const Case cases[] = {
        {"one scanner", false, "50", "0"},
        {"a second scanner on another item", true, "50", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one act. Without this the second would also sum the first one's scans
        // and get 100 pencils.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM INV_RESULT WHERE INV_PAIS_ID = :ID")},
                    {{QStringLiteral("ID"), m_id}});
        scan(QStringLiteral("T_PLIIATS"), QStringLiteral("30"), QStringLiteral("S1"), 120);
        scan(QStringLiteral("T_PLIIATS"), QStringLiteral("20"), QStringLiteral("S1"), 60);
        // S2's count is the newest of the whole act. The pencils still come from S1, because the
        // newest scanner is chosen row by row; chosen for the act as a whole, they would drop to
        // 0.
        if (c.otherScanner)
            scan(QStringLiteral("T_VIHIK"), QStringLiteral("7"), QStringLiteral("S2"), 30);
        akt->KannaSkanneriKogused(false);
        EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_PLIIATS'")), QLatin1String(c.pencils));
        EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_VIHIK'")), QLatin1String(c.books));
    }
}

TEST_F(InvAktSkanner, RecountTakesOnlyMarkedRowsAndAsksFirst) {
    scan(QStringLiteral("T_PLIIATS"), QStringLiteral("100"), QStringLiteral("S1"), 100);
    // Leaves the pencils at 100 against a stock of 120 and sets the open rows nobody scanned to 0,
    // P2 among them.
    akt->KannaSkanneriKogused(false);

    // The answer has to be laid ready before the call that asks. No must leave both the state and
    // the exchange table as they were.
    dialogs.Answer(DialogAnswer::No,
                   QStringLiteral("Kas esmase lugemise skännerite kogused on ikka aktile kantud?"));
    akt->AlustaLugemist(true);
    EXPECT_EQ(storedState(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_RESULT WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}}),
              1);

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("esmase"));
    akt->AlustaLugemist(true);
    EXPECT_EQ(storedState(), 2);
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Korduslugemise alustamine"));
    // The exchange table of the act is emptied for the new round.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_RESULT WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}}),
              0);

    // The transfer set P2 to 0, which would differ from its stock and earn a mark; at 8 it stays
    // unmarked.
    setRows(QStringLiteral("LOET_KOGUS = 8"), QStringLiteral("SN_NUM = 'P2'")); // as computed
    akt->MaaraKorduslugemine(true); // every differing row, the pencils among them
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DO_REPEAT = 1 AND "
                             "(ART_ID = 'T_PLIIATS' OR SN_NUM = 'P2')"),
              {{QStringLiteral("ID"), m_id}}),
        1);
    // The last argument flags these scans as counts of a recount.
    scan(QStringLiteral("T_PLIIATS"), QStringLiteral("118"), QStringLiteral("S1"), 30, {}, {}, {}, 1);
    scan(QStringLiteral("T_JOGURT"), QStringLiteral("5"), QStringLiteral("S2"), 20, QStringLiteral("P2"),
         QDate(2026, 1, 11), QDate(2026, 2, 10), 1);
    scan(QStringLiteral("MARKER"), QStringLiteral("2"), QStringLiteral("S2"), 10, {}, {}, {}, 1);
    akt->KannaSkanneriKogused(false);
    // The recount replaces the earlier 100 and is not added to it.
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'T_PLIIATS'")), QStringLiteral("118"));
    EXPECT_EQ(countedText(QStringLiteral("SN_NUM = 'P2'")), QStringLiteral("8")); // not marked: kept
    // An item new to the act is added during a recount too, but here its row carries the recount
    // mark, unlike one added in the primary count.
    EXPECT_EQ(countedText(QStringLiteral("ART_ID = 'MARKER' AND DO_REPEAT = 1 AND ADDED_BY_INV_RESULT = 1")),
              QStringLiteral("2"));

    // From a recount the question is worded without "esmase", the word used when leaving the
    // primary count.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas skännerite kogused on ikka aktile kantud?"));
    akt->LopetaLugemine(true);
    EXPECT_EQ(storedState(), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(InvAktLugemine, WithoutTheScannerInterfaceTheExchangeTableIsKept) {
    scan(QStringLiteral("T_PLIIATS"), QStringLiteral("100"), QStringLiteral("S1"), 100);
    // Both ways of emptying the table are tried, the direct call and the start of a recount;
    // neither may delete the scan.
    akt->TyhjendaVahetabel();
    akt->AlustaLugemist(true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_RESULT WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}}),
              1);
    // Scanners are still listed from the table, but as the scan was never transferred no row has a
    // count, hence the false below.
    EXPECT_EQ(akt->LoetleSkannerid(false), 1);
    EXPECT_FALSE(akt->OnKinnitamataLoetudRidu());
}

TEST_F(InvAktSkanner, CancellingEndsTheCountingWithoutAskingAndIsRefusedAfterwards) {
    // A counted and confirmed row must not stand in the way of cancelling.
    setRows(QStringLiteral("LOET_KOGUS = 5, KOGUS_KINNITATUD = CURRENT_TIMESTAMP"),
            QStringLiteral("ART_ID = 'T_VIHIK'"));
    EXPECT_TRUE(akt->OnAkteerimataKinnitatudRidu());
    EXPECT_FALSE(akt->OnAkteeritudRidu());
    // The fixture has the scanner interface on and the act is still being counted, yet no question
    // may come up. KINNITATUD becomes 2 and INV_STATE 0 together.
    EXPECT_TRUE(akt->TyhistaAkt());
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_PAIS WHERE INV_PAIS_ID = :ID AND KINNITATUD = 2 AND "
                             "INV_STATE = 0"),
              {{QStringLiteral("ID"), m_id}}),
        1);
    EXPECT_EQ(akt->quInvPais().fieldByName(QStringLiteral("KINNITATUD")).displayText(),
              QStringLiteral("Tühistatud"));
    EXPECT_FALSE(akt->TyhistaAkt());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Inventuuriakt on juba tühistatud !"));

    // Changes the table behind the open dataset, so the act must be reopened before the next
    // refusal can be tested.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 1 WHERE INV_PAIS_ID = :ID")},
                {{QStringLiteral("ID"), m_id}});
    reopen(m_id);
    EXPECT_FALSE(akt->quInvPais().value(QStringLiteral("KINNIT_AEG")).isNull());
    EXPECT_FALSE(akt->TyhistaAkt());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Inventuuriakt on kinnitatud !"));
    // Here count returns the KINNITATUD value itself, not a number of rows: the refused call left
    // it at 1.
    EXPECT_EQ(count(QStringLiteral("SELECT KINNITATUD FROM INV_PAIS WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}}),
              1);
}

} // namespace
} // namespace zq::test
