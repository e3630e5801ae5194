// The rows of an act: the guards of removed and confirmed rows, removing
// and restoring, finding an item's row, the best-before entry and the
// relative shelf-life coefficients.

#include "core/db/memdataset.h"
#include "tests/warehouse/stocktaking/invakt_fixture.h"

using zq::stocktaking::InvArtikliTingimus;

namespace zq::test {
namespace {

// Every test gets its own act with six rows, loaded in akt. The helpers change the tables
// directly: setKind reopens the act afterwards, markRow does not, so a change by markRow shows in
// akt only after a later reopen.
class InvAktRead : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        m_id = newAct(InvArtikliTingimus::Koik, testItems());
        reopen(m_id);
    }
    void setKind(int kind) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE INV_PAIS SET INV_TYYP = :T WHERE INV_PAIS_ID = :ID")},
                    {{QStringLiteral("T"), kind}, {QStringLiteral("ID"), m_id}});
        reopen(m_id);
    }
    // Reaches every row of the item, so for T_JOGURT it would change both batches. The assignments
    // are spliced in as SQL text.
    void markRow(const QString& art, const QString& set) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE INV_READ SET %1 WHERE INV_PAIS_ID = :ID AND ART_ID = :A").arg(set)},
            {{QStringLiteral("ID"), m_id}, {QStringLiteral("A"), art}});
    }
    int m_id = 0;
};

// A null message means the edit must go through and be stored; otherwise it must be refused with
// exactly that text.
struct GuardCase {
    const char* name;
    int kind;
    const char* set; // the row's state before the edit
    bool allow;      // LubaMuutmine
    const char* message;
};

TEST_F(InvAktRead, EditsOfRemovedAndConfirmedRowsAreRefused) {
    // Removed rows are refused in both kinds, confirmed ones only in kind 2. A confirmation that
    // was withdrawn no longer blocks, and LubaMuutmine lifts both guards.
    const GuardCase cases[] = {
        {"removed", 2, "DELETED = CURRENT_TIMESTAMP", false, "Rida on kustutatud, ei saa muuta !"},
        {"removed, first kind", 1, "DELETED = CURRENT_TIMESTAMP", false,
         "Rida on kustutatud, ei saa muuta !"},
        {"confirmed", 2, "KOGUS_KINNITATUD = CURRENT_TIMESTAMP", false, "Rida on kinnitatud, ei saa muuta !"},
        {"confirmed, first kind", 1, "KOGUS_KINNITATUD = CURRENT_TIMESTAMP", false, nullptr},
        {"confirmation withdrawn", 2,
         "KOGUS_KINNITATUD = CURRENT_TIMESTAMP, KOGUS_TYHISTATUD = CURRENT_TIMESTAMP", false, nullptr},
        {"removed, switch on", 2, "DELETED = CURRENT_TIMESTAMP", true, nullptr},
        {"confirmed, switch on", 2, "KOGUS_KINNITATUD = CURRENT_TIMESTAMP", true, nullptr},
        {"open row", 2, "DELETED = NULL", false, nullptr},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same row, so the marks and the count left by the case before are
        // cleared first.
        markRow(QStringLiteral("T_PLIIATS"), QStringLiteral("DELETED = NULL, KOGUS_KINNITATUD = NULL, "
                                                            "KOGUS_TYHISTATUD = NULL, LOET_KOGUS = NULL"));
        markRow(QStringLiteral("T_PLIIATS"), QLatin1String(c.set));
        // Has to follow markRow, because its reopen is what brings the new marks into the dataset
        // the guards work on.
        setKind(c.kind);
        akt->LubaMuutmine = c.allow;
        ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
        const qsizetype before = dialogs.Messages().size();
        zq::db::QueryDataSet& rows = akt->quInvRead();
        // A refusal shows its message and then throws SilentAbort; it is caught here so that the
        // checks below can run. Which of the three calls throws is left open.
        try {
            rows.edit();
            rows.fieldByName(QStringLiteral("LOET_KOGUS")).setText(QStringLiteral("7"));
            rows.post();
        } catch (const zq::db::SilentAbort&) {
        }
        const QVariant stored =
            value(QStringLiteral("SELECT LOET_KOGUS FROM INV_READ WHERE INV_PAIS_ID = :ID "
                                 "AND ART_ID = 'T_PLIIATS'"),
                  {{QStringLiteral("ID"), m_id}});
        if (c.message) {
            ASSERT_EQ(dialogs.Messages().size(), before + 1);
            EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(c.message));
            // A refused edit must not leave the row half open.
            EXPECT_EQ(rows.state(), zq::db::DataSetState::Browse);
            EXPECT_TRUE(stored.isNull());
        } else {
            EXPECT_EQ(dialogs.Messages().size(), before);
            // A NULL count falls back to 0 here and fails the comparison with 7.
            EXPECT_EQ(zq::Decimal::fromVariant(stored).value_or(zq::Decimal()), zq::Decimal::fromInt(7));
            // The typed count is committed at once and the row read again.
            EXPECT_EQ(num("VAHE"), QStringLiteral("-113.0000"));
        }
    }
}

TEST_F(InvAktRead, DeleteOnlyMarksTheRowRemovedAndTheTotalsLeaveItOut) {
    zq::db::QueryDataSet& rows = akt->quInvRead();
    ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
    // Refused without the switch, silently: no message, the row kept.
    EXPECT_THROW(rows.deleteRecord(), zq::db::SilentAbort);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DELETED IS NULL"),
              {{QStringLiteral("ID"), m_id}}),
        6);
    // The switch is on only around the deletion, so the calls after it run with the guards active
    // again.
    akt->LubaMuutmine = true;
    ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
    rows.deleteRecord();
    akt->LubaMuutmine = false;
    // The row still exists: deleting stamps DELETED and DELETED_BY and leaves all six rows in the
    // table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}}),
              6);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND ART_ID = 'T_PLIIATS' "
                             "AND DELETED IS NOT NULL AND DELETED_BY IS NOT NULL"),
              {{QStringLiteral("ID"), m_id}}),
        1);
    // The total is that of the rows not removed, so the pencils no longer add to it.
    EXPECT_EQ(akt->quReadKokku2().fieldByName(QStringLiteral("ARVUTATUD_SOETUS")).asDecimal(),
              zq::Decimal::fromString(u"12.9"));

    // LeiaArtikliRida returns the row id and reports through this argument whether the row is
    // removed. Before each call it is set to the opposite of the expected answer, so a call that
    // left it alone would be noticed.
    bool removed = false;
    const int reaId = akt->LeiaArtikliRida(QStringLiteral("T_PLIIATS"), removed);
    EXPECT_GT(reaId, 0);
    EXPECT_TRUE(removed);
    removed = true;
    EXPECT_GT(akt->LeiaArtikliRida(QStringLiteral("T_VIHIK"), removed), 0);
    EXPECT_FALSE(removed);
    removed = true;
    // The quote and the statement after it must be taken as a plain item number, which matches
    // nothing and gives 0.
    EXPECT_EQ(akt->LeiaArtikliRida(QStringLiteral("'); DELETE FROM INV_READ; --"), removed), 0);
    EXPECT_TRUE(removed); // untouched when nothing is found

    // Restoring clears both removal stamps and sets KASITSI_LISATUD, as on a row added by hand.
    akt->TaastaRida(reaId, true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_REA_ID = :R AND DELETED IS NULL "
                                   "AND DELETED_BY IS NULL AND KASITSI_LISATUD IS NOT NULL"),
                    {{QStringLiteral("R"), reaId}}),
              1);
    akt->TaastaRida(999999, true); // no such row: nothing changes
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND DELETED IS NULL"),
              {{QStringLiteral("ID"), m_id}}),
        6);
}

TEST_F(InvAktRead, HandAddedRowGetsItsIdsAndComputedStockAndDuplicatesAreMarked) {
    zq::db::QueryDataSet& rows = akt->quInvRead();
    // Only the item and the time of adding are given; the act id, row id, computed stock and user
    // must be there after the post.
    rows.append();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("T_PLIIATS"));
    rows.setValue(QStringLiteral("KASITSI_LISATUD"), QDateTime::currentDateTime());
    rows.post();
    EXPECT_EQ(rows.value(QStringLiteral("INV_PAIS_ID")).toInt(), m_id);
    EXPECT_GT(rows.value(QStringLiteral("INV_REA_ID")).toInt(), 0);
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("120.0000"));
    // The duplicate mark has two forms: the short sign for display and the full word as the
    // field's text.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DUPLIKAAT")).displayText(), QStringLiteral("!"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DUPLIKAAT")).text(), QStringLiteral("Duplikaat!"));
    EXPECT_FALSE(rows.value(QStringLiteral("MADE_BY")).toString().isEmpty());
    // The first row of the item stays the one found.
    bool removed = false;
    // When an item has several rows, the one with the lower id is returned, not the row just
    // added.
    EXPECT_LT(akt->LeiaArtikliRida(QStringLiteral("T_PLIIATS"), removed),
              rows.value(QStringLiteral("INV_REA_ID")).toInt());

    // A further batch of the yoghurt with a batch number of its own.
    rows.append();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("T_JOGURT"));
    // Typed text is trimmed on its way in, so "  P3 " is stored as "P3".
    rows.fieldByName(QStringLiteral("SN_NUM")).setText(QStringLiteral("  P3 "));
    rows.post();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("SN_NUM")).displayText(), QStringLiteral("P3"));
    // There is no stock under this batch number, which gives 0 and not NULL.
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("0.0000"));
    // P1, P2 and the new P3; the added pencil row has no batch number and is not counted.
    EXPECT_EQ(akt->PartiiRidadeArv(), 3);
    // Removed rows with a batch number still count.
    akt->LubaMuutmine = true;
    rows.deleteRecord();
    EXPECT_EQ(akt->PartiiRidadeArv(), 3);
}

struct BestBeforeCase {
    const char* text;
    QDate tootm;
    QDate expected; // the stored date afterwards
    bool error;
};

TEST_F(InvAktRead, BestBeforeTakesDaysAfterProductionOrADate) {
    const QDate was(2026, 3, 1);
    const QDate tootm(2026, 1, 1);
    // A plus sign means days after production: "+30" from 1 January gives 31 January, and "+0" the
    // production date itself. Without a production date the entry changes nothing and shows no
    // message. Text that is no number is refused with a message and keeps the old date, and empty
    // text clears it.
    const BestBeforeCase cases[] = {
        {"+0", tootm, tootm, false},
        {"+360", tootm, tootm.addDays(360), false},
        {" +30 ", tootm, tootm.addDays(30), false},
        {"+kaks", tootm, was, true},
        {"+30", QDate(), was, false},
        {"", tootm, QDate(), false},
        {"15.04.2026", tootm, QDate(2026, 4, 15), false},
    };
    zq::db::QueryDataSet& rows = akt->quInvRead();
    ASSERT_TRUE(locateRow(QStringLiteral("T_JOGURT"), QStringLiteral("P1")));
    for (const BestBeforeCase& c : cases) {
        SCOPED_TRACE(c.text);
        rows.edit();
        rows.setValue(QStringLiteral("PARTII_TOOTM_AEG"), c.tootm.isValid() ? QVariant(c.tootm) : QVariant());
        // Starting from a known date that no successful case expects makes "left unchanged"
        // visible.
        rows.setValue(QStringLiteral("KOLBLIK_KUNI"), was);
        const qsizetype before = dialogs.Messages().size();
        rows.fieldByName(QStringLiteral("KOLBLIK_KUNI")).setText(QString::fromUtf8(c.text));
        EXPECT_EQ(rows.value(QStringLiteral("KOLBLIK_KUNI")).toDate(), c.expected);
        if (c.error) {
            ASSERT_EQ(dialogs.Messages().size(), before + 1);
            EXPECT_EQ(dialogs.Messages().last(),
                      QStringLiteral("'%1' ei ole sobiv väärtus kuupäevale ega päevade arvule").arg(c.text));
            EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Viga"));
        } else {
            EXPECT_EQ(dialogs.Messages().size(), before);
        }
        // Drops the edit, so no case reaches the table or affects the next one.
        rows.cancel();
    }
    // "-5" is no number of days: it is read as a date, never as five days
    // before the production date.
    rows.edit();
    rows.setValue(QStringLiteral("PARTII_TOOTM_AEG"), tootm);
    // Whether the text is refused with an error or read as some date is left open; only 27
    // December 2025, five days before production, is ruled out.
    try {
        rows.fieldByName(QStringLiteral("KOLBLIK_KUNI")).setText(QStringLiteral("-5"));
    } catch (const zq::util::EZQError&) {
    }
    EXPECT_NE(rows.value(QStringLiteral("KOLBLIK_KUNI")).toDate(), tootm.addDays(-5));
    rows.cancel();
}

TEST_F(InvAktRead, CoefficientTableStartsWithTheWholeRangeAndRefusesEmptyRanges) {
    zq::db::MemDataSet& koef = akt->tamSuhtSailivusKoef();
    koef.open();
    // Opening the table is enough to get one row covering everything with coefficient 1.
    ASSERT_EQ(koef.recordCount(), 1);
    EXPECT_EQ(koef.fieldByName(QStringLiteral("SuhtSailivusAlates")).displayText(), QStringLiteral("min"));
    EXPECT_EQ(koef.fieldByName(QStringLiteral("SuhtSailivusKuni")).displayText(), QStringLiteral("max"));
    EXPECT_EQ(koef.value(QStringLiteral("Koef")).toDouble(), 1.0);

    // Splits the range at 0.5. The lower bound belongs to its range and the upper does not: 0.49
    // still gives 1, while 0.5 already gives 0.8.
    koef.edit();
    koef.setValue(QStringLiteral("SuhtSailivusKuni"), 0.5);
    koef.post();
    koef.append();
    koef.setValue(QStringLiteral("SuhtSailivusAlates"), 0.5);
    koef.setValue(QStringLiteral("Koef"), 0.8);
    koef.post(); // the empty upper bound becomes max
    EXPECT_EQ(koef.fieldByName(QStringLiteral("SuhtSailivusKuni")).displayText(), QStringLiteral("max"));
    EXPECT_EQ(akt->SuhtSailivusKoef(zq::Decimal::fromString(u"0.49")), zq::Decimal::fromInt(1));
    EXPECT_EQ(akt->SuhtSailivusKoef(zq::Decimal::fromString(u"0.5")), zq::Decimal::fromString(u"0.8"));

    // From 0.7 to 0.7 holds no value, so the post throws. The new row is then still being entered
    // and has to be cancelled before the next append.
    koef.append();
    koef.setValue(QStringLiteral("SuhtSailivusAlates"), 0.7);
    koef.setValue(QStringLiteral("SuhtSailivusKuni"), 0.7);
    EXPECT_THROW(koef.post(), zq::util::EZQError);
    koef.cancel();
    koef.append();
    koef.post(); // both bounds empty: the whole range
    EXPECT_EQ(koef.fieldByName(QStringLiteral("SuhtSailivusAlates")).displayText(), QStringLiteral("min"));
    EXPECT_EQ(koef.fieldByName(QStringLiteral("SuhtSailivusKuni")).displayText(), QStringLiteral("max"));
    // The starting row, the one from 0.5 and the last one; the refused row left nothing behind.
    // The last row covers the others and is still accepted, so a post does not check for overlaps.
    EXPECT_EQ(koef.recordCount(), 3);
}

} // namespace
} // namespace zq::test
