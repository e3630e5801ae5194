// The statements of a description run on a real company database and give
// the stock and cash sums the documents make.

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/dmlarudata.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace zq::reports;

namespace {

// Holds a company database built from the schema, with a few documents whose sums can be worked
// out by hand. The helpers commit what they write, so statements run in later transactions see it.
class AruanneDbTest : public ::testing::Test {
protected:
    // The rows of a document are added after its head, since row() copies the date from it.
    void SetUp() override {
        db = zq::test::databaseFromSchema(folder, {QStringLiteral("company")});
        exec({
            "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (1, 'Pealadu')",
            "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kauplus')",
            "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A1', 'Naelad', 'kg', 1)",
            "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A2', 'Kruvid', 'tk', 1)",
            "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('T1', 'Transport', 'tk', 0)",
        });
        // In 2021: 10 A1 and 5 A2 into the main store, 4 A1 moved to the
        // shop, 3 A1 sold from the shop; in 2022 one more A1 sold.
        head(1, "OAR", "2021-01-10");
        row(1, 1, "A1", "10", 1, 0, "0");
        row(1, 2, "A2", "5", 1, 0, "0");
        head(2, "LSI", "2021-03-20");
        row(2, 3, "A1", "4", 2, 1, "0");
        head(3, "MYA", "2021-06-15");
        row(3, 4, "A1", "3", 0, 2, "30");
        row(3, 5, "T1", "1", 0, 2, "7");
        head(4, "MYA", "2022-01-10");
        row(4, 6, "A1", "1", 0, 1, "10");
        // Three cash documents: 100 in, 40 out, and 999 out with STATE 2. The last amount is large
        // enough to show at once if the state is ignored.
        exec({"INSERT INTO OMA_KASSAD (KASSA_ID, KASSA_NIMI) VALUES (1, 'Põhikassa')",
              "INSERT INTO R_DOK (R_DOK_HEAD_ID, VERSIOON, STATE, DOK_KUUP, SIHT_KASSA, LAHTE_KASSA, SUMMA, "
              "SULARAHA) VALUES (1, 1, 0, '2021-02-01', 1, 0, 100, 1)",
              "INSERT INTO R_DOK (R_DOK_HEAD_ID, VERSIOON, STATE, DOK_KUUP, SIHT_KASSA, LAHTE_KASSA, SUMMA, "
              "SULARAHA) VALUES (2, 1, 0, '2021-05-01', 0, 1, 40, 1)",
              "INSERT INTO R_DOK (R_DOK_HEAD_ID, VERSIOON, STATE, DOK_KUUP, SIHT_KASSA, LAHTE_KASSA, SUMMA, "
              "SULARAHA) VALUES (3, 1, 2, '2021-05-02', 0, 1, 999, 1)"});
    }

    void exec(std::initializer_list<const char*> statements) {
        zq::db::Transaction tr(db);
        tr.start();
        for (const char* s : statements) {
            zq::db::Query q(tr, QString::fromUtf8(s));
            q.execute();
        }
        tr.commit();
    }
    // One parameter serves as both id and document number, so the documents are numbered 1, 2, 3
    // and so on, and KOOD in row mode can be matched to them.
    void head(int id, const char* type, const char* date) {
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, "
                               "STATE, DOK_KUUP) VALUES (:ID, :ID, :T, 1, 5, :D)"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("T"), QString::fromLatin1(type));
        q.setParam(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.execute();
        tr.commit();
    }
    // The insert selects from the head, so a headId that does not exist adds no row. For siht and
    // lahte 0 stands for no store: a receipt into store 1 is 1, 0, a sale from store 2 is 0, 2,
    // and a move from 1 to 2 is 2, 1.
    void row(int headId, int id, const char* art, const char* kogus, int siht, int lahte, const char* kokku) {
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral(
                    "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, KOKKU, STATE, "
                    "MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU) SELECT :ID, :H, :A, :K, :S, 0, 1, "
                    "H.DOK_KUUP, :SIHT, :LAHTE FROM L_DOK_HEAD H WHERE H.L_DOK_HEAD_ID = :H"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("H"), headId);
        q.setParam(QStringLiteral("A"), QString::fromLatin1(art));
        q.setParam(QStringLiteral("K"),
                   QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(kogus))));
        q.setParam(QStringLiteral("S"),
                   QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(kokku))));
        q.setParam(QStringLiteral("SIHT"), siht);
        q.setParam(QStringLiteral("LAHTE"), lahte);
        q.execute();
        tr.commit();
    }

    // KOOD -> the named columns as texts joined by "|".
    QMap<QString, QString> run(const QStringList& sql, const QStringList& columns,
                               const QMap<QString, QVariant>& params = {}) {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, sql.join(QLatin1Char('\n')));
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QMap<QString, QString> out;
        while (q.next()) {
            QStringList values;
            // A value that gives no decimal, such as null, turns into 0.00, so an expected zero
            // does not tell null from a true zero.
            for (const QString& c : columns)
                values << zq::Decimal::fromVariant(q.value(c)).value_or(zq::Decimal()).rescaled(2).toString();
            // Insert replaces an earlier value under the same KOOD, so when several rows share it
            // the last one read remains.
            out.insert(q.value(QStringLiteral("KOOD")).toString().trimmed(), values.join(QLatin1Char('|')));
        }
        return out;
    }

    // Declared before the database, so it is destroyed after it and the folder is still there
    // while the database closes.
    zq::test::TempFolder folder;
    zq::db::Database db;
};

const QString kStart = QStringLiteral("01.01.2021");
const QString kEnd = QStringLiteral("31.12.2021");

} // namespace

TEST_F(AruanneDbTest, StockByWarehouseThenItem) {
    auto aru = LaoAruanne::newForEditing(2, 2);
    aru->group(0)->GroupKind = 6;
    aru->group(1)->GroupKind = 2;
    for (int i = 0; i < 2; ++i) {
        aru->group(i)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS");
        aru->group(i)->Sums.Get(1)->Formula = QStringLiteral("KOKKU_VALJA_PERIOODIL");
    }
    // The names in the formulas become columns of the statement, so they are collected before
    // BuildGroupSQL() is called.
    aru->CollectFormulaNames();
    QStringList sql;
    aru->BuildGroupSQL(0, sql, kStart, kEnd, nullptr, 0);
    const QStringList cols = {"KOGUS_SISSE_LOPUKS", "KOGUS_VALJA_LOPUKS", "KOKKU_VALJA_PERIOODIL"};
    // The main store: 15 in, 4 out; the shop: 4 in, 3 sold for 30. The
    // sale of 2022 lies after the period.
    EXPECT_EQ(run(sql, cols), (QMap<QString, QString>{{"1", "15.00|4.00|0.00"}, {"2", "4.00|3.00|30.00"}}));
    aru->BuildGroupSQL(1, sql, kStart, kEnd, nullptr, 0);
    // The lower level's statement takes the upper row's key as PARAMETER0; here the test plays the
    // upper row and asks for store 1.
    EXPECT_EQ(run(sql, cols, {{"PARAMETER0", QStringLiteral("1")}}),
              (QMap<QString, QString>{{"A1", "10.00|4.00|0.00"}, {"A2", "5.00|0.00|0.00"}}));
    // The non-stocked item is left out by the group's items mode.
    EXPECT_EQ(run(sql, cols, {{"PARAMETER0", QStringLiteral("2")}}),
              (QMap<QString, QString>{{"A1", "4.00|3.00|30.00"}}));
}

TEST_F(AruanneDbTest, StoreParameterAndRowMode) {
    auto aru = LaoAruanne::newForEditing(1, 1);
    aru->group(0)->GroupKind = 2;
    // Mode 0 lets the non-stocked T1 through, which the previous test's default left out.
    aru->group(0)->ArtiklidMode = 0;
    aru->group(0)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_VALJA_PERIOODIL");
    aru->CollectFormulaNames();
    AruParamList params;
    const zq::autopost::AruParamDef def{
        "LADU", zq::util::VarData::String, "Ladu", 0, 8, "LAHTE_LADU;SIHT_LADU", false, "", "", "", ""};
    params.Add(new zq::autopost::AruParam(def));
    params.Get(0)->SetAsString(QStringLiteral("2"));
    QStringList sql;
    aru->BuildGroupSQL(0, sql, kStart, kEnd, &params, aru->FirstStoreLevel(0));
    // Of the rows that touch store 2, the sale takes out 3 A1 and 1 T1; the 4 A1 of the move come
    // in there and so are absent from this column.
    EXPECT_EQ(run(sql, {"KOGUS_VALJA_PERIOODIL"}), (QMap<QString, QString>{{"A1", "3.00"}, {"T1", "1.00"}}));
    // Row mode: one row per document row, every field as its column.
    aru->group(0)->GroupKind = 1;
    aru->group(0)->SingleTransactions = true;
    aru->BuildGroupSQL(0, sql, QString(), kEnd, nullptr, -1);
    // KOOD is the document's number here, so run() keeps the last row of each document: for
    // document 1 the 5 of A2 over the 10 of A1, for document 3 the 1 of T1 over the 3 of A1.
    // Document 4 is past the end date.
    EXPECT_EQ(
        run(sql, {"KOGUS", "KOKKU", "KN_KOGUS"}),
        (QMap<QString, QString>{{"1", "5.00|0.00|5.00"}, {"2", "4.00|0.00|4.00"}, {"3", "1.00|7.00|1.00"}}));
}

TEST_F(AruanneDbTest, CashDeskBalance) {
    auto aru = KassaAruanne::newForEditing(1, 1);
    aru->group(0)->GroupKind = 2;
    // The formula is not calculated in this test; it serves to bring its two names in as columns,
    // which are then compared one by one.
    aru->group(0)->Sums.Get(0)->Formula = QStringLiteral("SUMMA_SISSE_PERIOODIL-SUMMA_VALJA_PERIOODIL");
    aru->CollectFormulaNames();
    QStringList sql;
    aru->BuildGroupSQL(0, sql, kStart, kEnd, nullptr, 0);
    // The deleted disbursement (STATE 2) does not count.
    EXPECT_EQ(run(sql, {"SUMMA_SISSE_PERIOODIL", "SUMMA_VALJA_PERIOODIL"}),
              (QMap<QString, QString>{{"1", "100.00|40.00"}}));
}

namespace {

// The sums shown by a level: KOOD text -> SUM0 text, in row order.
QStringList shown(zq::db::QueryDataSet& q, const QString& sum = QStringLiteral("SUM0")) {
    QStringList out;
    const int keep = q.recNo();
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("KOOD")).displayText() + QLatin1Char('=') +
                   zq::Decimal::fromVariant(q.value(sum)).value_or(zq::Decimal()).rescaled(2).toString();
    q.moveBy(keep - q.recNo());
    return out;
}

// Two levels, warehouse over item, with the same formula in both and rows sorted by KOOD so that
// the expected lists have a fixed order. The queries are not prepared yet, so a test may still
// change the groups.
std::unique_ptr<LaoAruanne> stockReport(const QString& formula) {
    auto aru = LaoAruanne::newForEditing(2, 1);
    aru->group(0)->GroupKind = 6;
    aru->group(1)->GroupKind = 2;
    aru->group(0)->SortBy = QStringLiteral("KOOD");
    aru->group(1)->SortBy = QStringLiteral("KOOD");
    for (int i = 0; i < 2; ++i)
        aru->group(i)->Sums.Get(0)->Formula = formula;
    aru->StartDateText = QStringLiteral("01.01.2021");
    aru->EndDateText = QStringLiteral("31.12.2021");
    return aru;
}

} // namespace

TEST_F(AruanneDbTest, ChainFollowsTheUpperRow) {
    // A row of no own warehouse: its store key is the null key.
    row(1, 7, "A2", "2", 0, 0, "0");
    auto aru = stockReport(QStringLiteral("KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS"));
    aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    ASSERT_EQ(aru->Queries.size(), 2);
    aru->openGroupChain();
    zq::db::QueryDataSet& q0 = *aru->Queries[0];
    zq::db::QueryDataSet& q1 = *aru->Queries[1];
    // Store 1 holds 15 - 4 = 11 and store 2 holds 4 - 3 = 1; the 2 from the added row stand alone
    // under the null key, which sorts first.
    EXPECT_EQ(shown(q0), (QStringList{"(määramata)=2.00", "1=11.00", "2=1.00"}));
    EXPECT_EQ(shown(q1), (QStringList{"A2=2.00"}));
    // Moving the upper cursor is enough: the lower query has to follow by itself to store 1, with
    // 10 - 4 = 6 of A1 and 5 of A2.
    q0.next();
    EXPECT_EQ(shown(q1), (QStringList{"A1=6.00", "A2=5.00"}));
    // The lower level has already followed the move, so its parameters match the upper row and
    // nothing is due for reopening.
    EXPECT_FALSE(aru->DetailParamsChanged(1));
    q0.next();
    EXPECT_EQ(shown(q1), (QStringList{"A1=1.00"}));
    EXPECT_EQ(q1.param(QStringLiteral("PARAMETER0")).toString(), QStringLiteral("2"));
}

TEST_F(AruanneDbTest, ZeroRowsHiddenAndFormulaErrors) {
    auto aru = stockReport(QStringLiteral("KOGUS_SISSE_PERIOODIL_MYA"));
    aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    aru->openGroupChain();
    // No receipt is of type MYA, so both stores have a zero sum, and the group hides such rows
    // unless HideZeroRows is turned off as in the next part.
    EXPECT_TRUE(shown(*aru->Queries[0]).isEmpty());

    aru = stockReport(QStringLiteral("KOGUS_SISSE_PERIOODIL_MYA"));
    aru->group(0)->HideZeroRows = false;
    aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    aru->openGroupChain();
    EXPECT_EQ(shown(*aru->Queries[0]), (QStringList{"1=0.00", "2=0.00"}));

    // A second sum that is zero and hides its rows wins over the first.
    aru = stockReport(QStringLiteral("KOGUS_SISSE_LOPUKS"));
    aru->group(0)->Sums.Add(new AruSumDef(1));
    aru->group(0)->Sums.Get(1)->Formula = QStringLiteral("KOGUS_VALJA_LOPUKS_MYA");
    aru->group(0)->Sums.Get(1)->HideZero = true;
    aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    aru->openGroupChain();
    // Store 1 has a receipt of 15 but no MYA issue inside 2021, so its second sum is zero and the
    // row goes; store 2 stays with 4, having sold 3.
    EXPECT_EQ(shown(*aru->Queries[0]), (QStringList{"2=4.00"}));
    EXPECT_EQ(aru->GetSumColumnCount(), 2);

    // The four formulas fail in different ways: a missing operand, an unknown field, a name with
    // two colons and an unknown group before the colon. The errors are expected when the chain is
    // opened; preparing the queries lies outside the try and must succeed.
    for (const auto& [formula, message] :
         {std::pair{QStringLiteral("KOGUS_SISSE_LOPUKS*"),
                    QStringLiteral("Formula: KOGUS_SISSE_LOPUKS*\r\nError: ")},
          std::pair{QStringLiteral("TUNDMATU+1"), QStringLiteral("Välja 'TUNDMATU' ei leitud")},
          std::pair{QStringLiteral("A:B:C+1"), QStringLiteral("Ootamatu muutujanimi: A")},
          std::pair{QStringLiteral("POLE:KOGUS"), QStringLiteral("Tundmatu grupp: POLE")}}) {
        aru = stockReport(formula);
        aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
        try {
            aru->openGroupChain();
            ADD_FAILURE() << formula.toStdString() << " was calculated";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().startsWith(message)) << e.message().toStdString();
        }
        // The flag must be down again after a failed opening too.
        EXPECT_FALSE(aru->Opening);
    }
}

TEST_F(AruanneDbTest, GroupQualifiedValuesOfTheUpperLevel) {
    // Each item's share of its warehouse's stock, in per cent.
    auto aru = stockReport(QStringLiteral("KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS"));
    // The GRUPP0: prefix reads the value from the current row of level 0, while a bare name is the
    // level's own.
    aru->group(1)->Sums.Get(0)->Formula = QStringLiteral(
        "(KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS)*100/(GRUPP0:KOGUS_SISSE_LOPUKS-GRUPP0:KOGUS_VALJA_LOPUKS)");
    aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    aru->openGroupChain();
    // The upper cursor is on store 1 with 11 in stock: A1 gives 6 * 100 / 11 = 54.55 and A2 gives
    // 5 * 100 / 11 = 45.45.
    EXPECT_EQ(shown(*aru->Queries[1]), (QStringList{"A1=54.55", "A2=45.45"}));
}

TEST_F(AruanneDbTest, DocumentTypesFollowTheHead) {
    auto aru = LaoAruanne::newForEditing(1, 1);
    aru->group(0)->GroupKind = 6;
    aru->group(0)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_VALJA_PERIOODIL");
    aru->Report->DokTypes = QStringLiteral("MYA");
    aru->CollectFormulaNames();
    QStringList sql;
    aru->BuildGroupSQL(0, sql, kStart, kEnd, nullptr, 0);
    EXPECT_EQ(run(sql, {"KOGUS_VALJA_PERIOODIL"}), (QMap<QString, QString>{{"2", "3.00"}}));
    // The rows take a changed document type of their head.
    exec({"UPDATE L_DOK_HEAD SET DOK_TYYP_KOOD = 'OAR' WHERE L_DOK_HEAD_ID = 3"});
    // The same statement text is run again, so the difference comes from the data alone: document
    // 3 was the one MYA sale in the period.
    EXPECT_TRUE(run(sql, {"KOGUS_VALJA_PERIOODIL"}).isEmpty());
}

TEST_F(AruanneDbTest, BatchGroupTexts) {
    exec({"UPDATE L_DOK_READ SET SN_NUM = 'P1', PARTII_TOOTM_AEG = '2020-12-01', KOLBLIK_KUNI = '2022-06-30' "
          "WHERE L_DOK_READ_ID = 1"});
    // Batches are tried once as the top level and once beneath their item, because the texts name
    // the item when no level above does.
    for (const bool itemAbove : {false, true}) {
        auto aru = LaoAruanne::newForEditing(itemAbove ? 2 : 1, 1);
        const int batchLevel = itemAbove ? 1 : 0;
        if (itemAbove)
            aru->group(0)->GroupKind = 2;
        aru->group(batchLevel)->GroupKind = 17;
        for (int i = 0; i <= batchLevel; ++i) {
            aru->group(i)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL");
            aru->group(i)->SortBy = QStringLiteral("KOOD");
        }
        aru->StartDateText = kStart;
        aru->EndDateText = kEnd;
        aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
        aru->openGroupChain();
        zq::db::QueryDataSet& q = *aru->Queries[batchLevel];
        // locate() compares the stored NIMI, which is the bare batch number; the longer text below
        // comes from displayText().
        ASSERT_TRUE(q.locate(QStringLiteral("NIMI"), QStringLiteral("P1")));
        const QString kood = q.fieldByName(QStringLiteral("KOOD")).displayText();
        const QString nimi = q.fieldByName(QStringLiteral("NIMI")).displayText();
        if (itemAbove) {
            EXPECT_EQ(kood, QStringLiteral("P1"));
            EXPECT_EQ(nimi, QStringLiteral("P1, Toodetud: 01.12.2020, Kõlblik: 30.06.2022"));
        } else {
            EXPECT_EQ(kood, QStringLiteral("A:A1, P:P1"));
            EXPECT_EQ(nimi, QStringLiteral("Art: A1, Partii: P1, Toodetud: 01.12.2020, Kõlblik: 30.06.2022"));
        }
    }
}

// The period-window function over the store columns a row may carry: a
// missing store is null, 0 or the statements' -1 alike, so a receipt or a
// sale that leaves the other side empty counts once, in or out.
TEST_F(AruanneDbTest, PeriodWindowFunctionCountsARowOnceWhateverMarksAMissingStore) {
    const QVariant none;
    // Target and source are the row's stores, store is the one asked about, and direction 1 counts
    // what comes in, 2 what goes out. A store of -1 asks for rows with no store, which count as in
    // and not as out. A row with the same store on both sides, the last case, does not count as
    // out.
    const struct {
        QVariant target, source;
        int store, direction;
        int expected;
    } cases[] = {
        {1, none, 1, 1, 5},     {1, none, 1, 2, 0},     {none, 1, 1, 2, 5}, {none, 1, 1, 1, 0},
        {1, 0, 1, 2, 0},        {0, 1, 1, 1, 0},        {-1, 1, 1, 2, 5},   {1, -1, 1, 1, 5},
        {none, none, -1, 1, 5}, {none, none, -1, 2, 0}, {-1, -1, -1, 1, 5}, {0, none, -1, 2, 0},
        {2, 1, 1, 2, 5},        {2, 1, 2, 1, 5},        {2, 1, 1, 1, 0},    {1, 1, 1, 2, 0},
    };
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    for (const auto& c : cases) {
        // The quantity is 5 and the day is inside the window, so a case yields 5 or 0 by its
        // stores and direction alone. RDB$DATABASE is Firebird's one-row system table, which makes
        // the select return a single row.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT PER_P_K_SV(:S, :L, 5, DATE '2021-06-01', DATE '2021-01-01', "
                                       "DATE '2021-12-31', :D, 2, :K) AS V FROM RDB$DATABASE"));
        q.setParam(QStringLiteral("S"), c.target);
        q.setParam(QStringLiteral("L"), c.source);
        q.setParam(QStringLiteral("D"), c.direction);
        q.setParam(QStringLiteral("K"), c.store);
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zq::Decimal::fromVariant(q.value(QStringLiteral("V")))
                      .value_or(zq::Decimal())
                      .rescaled(0)
                      .toString(),
                  QString::number(c.expected))
            << "target " << c.target.toString().toStdString() << " source "
            << c.source.toString().toStdString() << " store " << c.store << " direction " << c.direction;
    }
    tr.commit();
}
