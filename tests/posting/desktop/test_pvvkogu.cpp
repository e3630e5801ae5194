// The bank statement staging list over the demo company's staged rows: its
// filters (typed texts all bound), the posting state of lines whose entry is
// gone or deleted, and the marking of the posting and sub-ledger needs.

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "posting/desktop/dmkannepvvkont.h"
#include "posting/desktop/pvvkogu_select.h"
#include "posting/payments/dmpvvimport.h"
#include "tests/posting/desktop/desktop_fixture.h"

namespace zq::test {
namespace {

using zq::posting::TPvvKoguFilter;

// Stages four statement lines of its own beside the demo company's and lists them through the
// import module. Their ids start at 984001 and the tests speak of them as 1 to 4; shown() and
// stored() take away or add the 984000. The lines differ in amount, partner, code, entry number
// and sub-ledger kind, so that a filter can be recognised by the rows it returns.
class PvvKogu : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const int posted =
            value(QStringLiteral("SELECT MAX(KANDE_NR) FROM KANDE_HEAD WHERE STATE = 0")).toInt();
        ASSERT_GT(posted, 0);
        QStringList sql{
            QStringLiteral(
                "INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, STARTED, COMMENTS) VALUES (984001, 'camt', "
                "TIMESTAMP '2026-02-03 10:00:00', 'veebruar')"),
            QStringLiteral("INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID, PVV_KUUP) VALUES (984001, 984001, "
                           "DATE '2026-02-02')")};
        // id, amount, instructed amount, partner, BTC domain, entry number, sub-ledger kind
        const struct {
            int id;
            const char* summa;
            const char* instr;
            const char* partner;
            const char* btc;
            QString kandeNr;
            int resOpt;
        } rows[] = {
            {1, "60", "NULL", "Tarnija AS", "PMNT", QStringLiteral("NULL"), 1},
            {2, "55", "60", "O'Brien OÜ", "PMNT", QStringLiteral("NULL"), 0},
            {3, "70", "NULL", "Ostja OÜ", "ACMT", QStringLiteral("999999"), 2},
            {4, "80", "NULL", "Ostja OÜ", "PMNT", QString::number(posted), 0},
        };
        for (const auto& r : rows)
            sql << QStringLiteral(
                       "INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, TEHINGU_KUUP, SUMMA, INSTR_SUMMA, "
                       "PARTNER, BTC_DOMAIN, KANDE_NR, RES_OPT, VAJA_RESKONTRASSE_KANDA) VALUES "
                       "(%1, 984001, DATE '2026-02-0%2', %3, %4, '%5', '%6', %7, %8, 0)")
                       .arg(984000 + r.id)
                       .arg(r.id)
                       .arg(QLatin1String(r.summa), QLatin1String(r.instr),
                            QString::fromUtf8(r.partner).replace(u'\'', QStringLiteral("''")),
                            QLatin1String(r.btc), r.kandeNr)
                       .arg(r.resOpt);
        execAsOwner(sysFirma, sql);
        module = std::make_unique<zq::posting::TdmPvvImport>(zq().GetFirmaBaas());
    }
    void TearDown() override {
        // The module works on the company database taken from zq(), so it goes before the base
        // class tears down.
        module.reset();
        DesktopTest::TearDown();
    }
    // Opens the list with the filter; the shown staged rows (1..4) in order.
    QList<int> shown(TPvvKoguFilter f) {
        f.dateSeparators = QStringLiteral(".");
        // Without a statement date of its own a filter gets that of the staged statement, which
        // keeps the demo company's lines out of the result.
        f.pvvKuup = f.pvvKuup.isEmpty() ? QStringLiteral("02.02.2026") : f.pvvKuup;
        const zq::db::SearchSelect s = zq::posting::BuildPvvKoguSelect(f);
        zq::db::QueryDataSet& q = module->quPvvKogu();
        // The dataset is shared by all calls in a test, so the previous list is closed before its
        // statement is replaced, and the parameters are bound once the new text is in place.
        q.close();
        q.setSql(s.sql());
        zq::db::bindSearchParams(q, s);
        // Starts a transaction only if none is running, so repeated calls stay in the same one
        // until a test commits it.
        module->trPvvImport().ensureStarted();
        q.open();
        QList<int> ids;
        // The loop leaves the dataset at its end; a test that needs a certain line has to move
        // there itself. A demo line gives a negative number, for example 3830 becomes -980170.
        for (q.first(); !q.eof(); q.next())
            ids << q.fieldByName(QStringLiteral("PVV_REA_ID")).asInteger() - 984000;
        return ids;
    }
    QVariant stored(const char* column, int row) {
        return value(QStringLiteral("SELECT %1 FROM PVV_READ WHERE PVV_REA_ID = %2")
                         .arg(QLatin1String(column))
                         .arg(984000 + row));
    }

    std::unique_ptr<zq::posting::TdmPvvImport> module;
};

TEST_F(PvvKogu, FiltersFindTheirLines) {
    const auto filter = [](auto set) {
        TPvvKoguFilter f;
        // Fixes the order before the case adds its own settings, so a case may still replace it,
        // as the sort by amount does with 55, 60, 70, 80.
        f.orderBy = QStringLiteral("PVV_REA_ID");
        set(f);
        return f;
    };
    const struct {
        const char* name;
        TPvvKoguFilter filter;
        QList<int> rows;
    } cases[] = {
        {"nothing typed", filter([](TPvvKoguFilter&) {}), {1, 2, 3, 4}},
        {"amount or instructed amount",
         filter([](TPvvKoguFilter& f) { f.summa = QStringLiteral("60"); }),
         {1, 2}},
        {"amount range", filter([](TPvvKoguFilter& f) { f.summa = QStringLiteral("65..75"); }), {3}},
        {"partner with an apostrophe",
         filter([](TPvvKoguFilter& f) { f.partner = QStringLiteral("o'brien"); }),
         {2}},
        {"partner text that is no SQL",
         filter([](TPvvKoguFilter& f) { f.partner = QStringLiteral("' OR 1=1 --"); }),
         {}},
        {"transaction code in capitals",
         filter([](TPvvKoguFilter& f) { f.btcDomain = QStringLiteral("acmt"); }),
         {3}},
        {"transaction code that is no SQL",
         filter([](TPvvKoguFilter& f) { f.btcDomain = QStringLiteral("1 OR 1=1"); }),
         {}},
        {"transaction date",
         filter([](TPvvKoguFilter& f) { f.tehinguKuup = QStringLiteral(">=03.02.2026"); }),
         {3, 4}},
        {"imported on",
         filter([](TPvvKoguFilter& f) { f.imporditudKuup = QStringLiteral("03.02.2026"); }),
         {1, 2, 3, 4}},
        {"other import day",
         filter([](TPvvKoguFilter& f) { f.imporditudKuup = QStringLiteral("04.02.2026"); }),
         {}},
        // A line whose entry number has no entry counts as not posted.
        {"not posted", filter([](TPvvKoguFilter& f) { f.naitaKonteeritus = 1; }), {1, 2, 3}},
        {"posted", filter([](TPvvKoguFilter& f) { f.naitaKonteeritus = 2; }), {4}},
        {"only sub-ledger lines", filter([](TPvvKoguFilter& f) { f.ainultReskontraRead = true; }), {1, 3}},
        {"sorted by amount",
         filter([](TPvvKoguFilter& f) { f.orderBy = QStringLiteral("SUMMA"); }),
         {2, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(c.filter), c.rows);
    }
}

// A column name cannot be bound as a parameter, so the sort has to be checked while the statement
// is built. Both refusals come before any SQL is run.
TEST_F(PvvKogu, ASortByAnUnknownColumnOrABadFilterIsRefused) {
    TPvvKoguFilter f;
    f.orderBy = QStringLiteral("SUMMA; DELETE FROM PVV_READ");
    EXPECT_THROW(zq::posting::BuildPvvKoguSelect(f), zq::util::EZQError);
    TPvvKoguFilter g;
    g.summa = QStringLiteral("abc");
    EXPECT_THROW(zq::posting::BuildPvvKoguSelect(g), zq::util::EZQError);
}

// KANDE_STATE tells which entry numbers are drawn struck out: missing
// entries give null, and a deleted entry (state 2) is still posted.
TEST_F(PvvKogu, EntryStateOfEachLine) {
    TPvvKoguFilter f;
    f.orderBy = QStringLiteral("PVV_REA_ID");
    ASSERT_EQ(shown(f), (QList<int>{1, 2, 3, 4}));
    zq::db::QueryDataSet& q = module->quPvvKogu();
    q.first();
    q.moveBy(2);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("KANDE_STATE")).isNull());
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("KANDE_STATE")).asInteger(), 0);
    // Comes from the import session and not from the line itself.
    EXPECT_EQ(q.fieldByName(QStringLiteral("COMMENTS")).asString(), QStringLiteral("veebruar"));

    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 2 WHERE KANDE_NR = (SELECT KANDE_NR FROM "
                                "PVV_READ WHERE PVV_REA_ID = 984004)")});
    f.naitaKonteeritus = 2;
    // Ends the transaction the first list was read in, so that shown() starts a new one after the
    // update.
    module->trPvvImport().commit();
    ASSERT_EQ(shown(f), QList<int>{4});
    // Read without moving: shown() has run past the end, and the dataset still stands on its only
    // row.
    EXPECT_EQ(module->quPvvKogu().fieldByName(QStringLiteral("KANDE_STATE")).asInteger(), 2);
}

TEST_F(PvvKogu, MarkingTheSubLedgerNeedSkipsLinesWithoutAKindAndTellsOnce) {
    TPvvKoguFilter f;
    f.orderBy = QStringLiteral("PVV_REA_ID");
    ASSERT_EQ(shown(f), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(module->markNeed(true, true, true), 2);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Osadel ridadel ei ole reskontra tehing, jäetakse vahele !")});
    for (const auto& [row, expected] : {std::pair{1, 1}, {2, 0}, {3, 1}, {4, 0}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(stored("VAJA_RESKONTRASSE_KANDA", row).toInt(), expected);
    }
    // Marking the same again changes nothing; a line without a kind alone
    // is refused with its own message.
    EXPECT_EQ(module->markNeed(true, true, true), 0);
    module->quPvvKogu().first();
    module->quPvvKogu().next();
    EXPECT_EQ(module->markNeed(true, false, true), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Ei ole reskontra tehing !"));

    // The posting need is set on any line.
    module->quPvvKogu().first();
    module->quPvvKogu().next();
    EXPECT_EQ(module->markNeed(false, false, false), 1);
    EXPECT_EQ(stored("VAJA_KONTEERIDA", 2).toInt(), 0);
    EXPECT_EQ(stored("VAJA_KONTEERIDA", 1).toInt(), 1);
}

// Demo OÜ's staged pay-out of its December payment order: recording the
// posted entry on the listed line stores it and marks the order paid.
TEST_F(PvvKogu, ThePostedDemoPayOutMarksItsPaymentOrderPaid) {
    TPvvKoguFilter f;
    f.pvvKuup = QStringLiteral("17.12.2026");
    f.orderBy = QStringLiteral("PVV_REA_NR");
    ASSERT_EQ(shown(f), (QList<int>{3830 - 984000, 3831 - 984000}));
    zq::posting::TdmKannePvvKont pvv(zq(), *otsija);
    // The posting module works on the list's current line, so moving the list chooses the line
    // that SetSourceKanne() writes to.
    pvv.Mass.source = &module->quPvvKogu();
    module->quPvvKogu().first();
    // The order must still be unpaid here, or the 2 checked below would prove nothing.
    ASSERT_EQ(value(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 5")).toInt(),
              1);
    pvv.SetSourceKanne(777001, 777);
    EXPECT_EQ(stored("KANDE_NR", 3830 - 984000).toInt(), 777);
    EXPECT_EQ(stored("KANDE_HEAD_ID", 3830 - 984000).toInt(), 777001);
    EXPECT_EQ(value(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 5")).toInt(),
              2);
    EXPECT_FALSE(
        value(QStringLiteral("SELECT KINNITATUD_AUTO_AEG FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 5")).isNull());

    // The incoming payment names no order: nothing else is confirmed.
    module->quPvvKogu().next();
    pvv.SetSourceKanne(777002, 778);
    // Counts over all payment orders, not just order 5: a second order confirmed by the incoming
    // payment would make this 2.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP WHERE MAKSE_SEISUND = 2 AND "
                                   "KINNITATUD_AUTO_AEG IS NOT NULL"))
                  .toInt(),
              1);
}

} // namespace
} // namespace zq::test
