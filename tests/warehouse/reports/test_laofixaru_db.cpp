// The fixed warehouse reports' statements run on a real company database:
// minimum stock, packaging kilograms, the sales summary by agent and the
// packing lists of the day's sales.
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"
#include "warehouse/reports/laofixaru.h"

#include <gtest/gtest.h>

using namespace zq::warehouse;

namespace {

// Gives each test its own company database with a few master records, helpers to store documents,
// and a way to read a report statement as lines of text. The derived fixtures call its SetUp first
// and then add the data of their own report.
class LaoFixAruDbTest : public ::testing::Test {
protected:
    // The differences between the records carry the tests: partner 12 has no country, partner 20
    // is the agent, TEENUS is not a stock item (LADUSTATUD 0) and one item code contains an
    // apostrophe, doubled here because it stands inside an SQL literal.
    void SetUp() override {
        db = zq::test::databaseFromSchema(folder, {QStringLiteral("company")});
        exec(
            {"INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (1, 'Tallinn')",
             "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Tartu')",
             "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (10, 'Hulgiladu', 'EE')",
             "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (11, 'Soome tarnija', 'FI')",
             "INSERT INTO PARTNER (PART_ID, NIMI) VALUES (12, 'Riigita klient')",
             "INSERT INTO PARTNER (PART_ID, NIMI, TYYP_KOOD) VALUES (20, 'Agent Mari', 2)",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A1', 'Jahu', 'kg', 1)",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A2', 'Suhkur', 'kg', 1)",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A3', 'Sool', 'pk', 1)",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('O''K', 'Ülakomaga', 'tk', 1)",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('TEENUS', 'Transport', 'h', 0)"});
    }
    // The commit is needed because run reads in a transaction of its own.
    void exec(std::initializer_list<const char*> statements) {
        zq::db::Transaction tr(db);
        tr.start();
        for (const char* s : statements) {
            zq::db::Query q(tr, QString::fromUtf8(s));
            q.execute();
        }
        tr.commit();
    }
    // Quantities are text so that they reach the database as exact decimals. A warehouse of 0
    // means none: only siht is an arrival, only lahte a departure, both together a transfer.
    struct Row {
        const char* art;
        const char* kogus;
        int lahte;
        int siht;
    };
    // Filled by position in the tests, with the defaults covering what is left out: {11} sets just
    // the partner, and {10, 20, "999", "9", 1, 0, 2} goes on to the state. New fields belong at
    // the end, or the existing calls change their meaning.
    struct Head {
        int part = 0;
        int agent = 0;
        const char* summa = "0";
        const char* yldKulud = "0";
        int lahte = 0;
        int siht = 0;
        int state = 0;
    };
    // A saved stock-changing document; the rows take the head's date.
    void doc(int id, const char* date, const Head& h, std::initializer_list<Row> rows) {
        // Type MYA and kind MYYK are the same for every document, purchases and transfers
        // included. What a document does to the stock is told by the warehouses alone. Header and
        // rows are stored in one transaction, so a failing statement leaves no half document
        // behind.
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query q(
            tr,
            QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                           "VERSIOON, STATE, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, AGENT_ID, "
                           "KOKKU_KM_TA, KOIK_KOKKU, YLD_KULUD, LAHTE_LADU, SIHT_LADU) VALUES (:ID, :ID, "
                           "'MYA', 'MYYK', 1, 5, :D, :P, 'EUR', 'EUR', 1, :AG, :S, :KK, :Y, :L, :SI)"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.setParam(QStringLiteral("P"), h.part ? QVariant(h.part) : QVariant());
        q.setParam(QStringLiteral("AG"), h.agent ? QVariant(h.agent) : QVariant());
        q.setParam(QStringLiteral("S"), zq::Decimal::fromString(QString::fromLatin1(h.summa)).toVariant());
        // The total with tax is derived as 1.2 times the sum, so 40 gives 48 and 100 gives 120 in
        // the sales summary.
        q.setParam(QStringLiteral("KK"), (zq::Decimal::fromString(QString::fromLatin1(h.summa)) *
                                          zq::Decimal::fromString(QStringLiteral("1.2")))
                                             .toVariant());
        q.setParam(QStringLiteral("Y"), zq::Decimal::fromString(QString::fromLatin1(h.yldKulud)).toVariant());
        q.setParam(QStringLiteral("L"), h.lahte ? QVariant(h.lahte) : QVariant());
        q.setParam(QStringLiteral("SI"), h.siht ? QVariant(h.siht) : QVariant());
        q.execute();
        int nr = 0;
        for (const Row& r : rows) {
            ++nr;
            zq::db::Query w(
                tr, QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, "
                                   "KOGUS, STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES "
                                   "(:RID, :ID, :NR, :A, :K, 0, 1, :D, :SIHT, :LAHTE)"));
            // Row keys are built from the document id and the row number: document 1 has 101, 102
            // and so on. They stay unique as long as a document has fewer than 100 rows.
            w.setParam(QStringLiteral("RID"), id * 100 + nr);
            w.setParam(QStringLiteral("ID"), id);
            w.setParam(QStringLiteral("NR"), nr);
            w.setParam(QStringLiteral("A"), QString::fromUtf8(r.art));
            w.setParam(QStringLiteral("K"),
                       zq::Decimal::fromString(QString::fromLatin1(r.kogus)).toVariant());
            w.setParam(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
            w.setParam(QStringLiteral("SIHT"), r.siht ? QVariant(r.siht) : QVariant());
            w.setParam(QStringLiteral("LAHTE"), r.lahte ? QVariant(r.lahte) : QVariant());
            w.execute();
        }
        // The header was inserted with state 5 and gets its final state only now, after its rows
        // are in place.
        zq::db::Query v(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = :ST WHERE L_DOK_HEAD_ID = :ID"));
        v.setParam(QStringLiteral("ID"), id);
        v.setParam(QStringLiteral("ST"), h.state);
        v.execute();
        // The rows were inserted with state 0, so a second update is needed only when the document
        // is to end in another state, such as 2 for the deleted ones. Header and rows then agree.
        if (h.state != 0) {
            zq::db::Query s(tr,
                            QStringLiteral("UPDATE L_DOK_READ SET STATE = :ST WHERE L_DOK_HEAD_ID = :ID"));
            s.setParam(QStringLiteral("ID"), id);
            s.setParam(QStringLiteral("ST"), h.state);
            s.execute();
        }
        tr.commit();
    }
    // The rows as "COL1 COL2 ..." texts of the named columns; numbers
    // without trailing zeros.
    QStringList run(const TLaoAruSql& s, const QStringList& columns) {
        // Takes the statement with its parameters as the report functions return them. Rows keep
        // the order of the query, so a caller that doesn't test the order sorts the result itself.
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::QueryDataSet q(tr, s.sql);
        for (auto it = s.params.begin(); it != s.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (const QString& c : columns) {
                const QVariant v = q.value(c);
                // NULL becomes "-", which keeps it apart from zero and from an empty text in the
                // expected lines.
                if (v.isNull())
                    cells << QStringLiteral("-");
                else if (v.canConvert<zq::Decimal>() && v.userType() == qMetaTypeId<zq::Decimal>())
                    cells << QString::number(v.value<zq::Decimal>().toDouble());
                else
                    cells << v.toString().trimmed();
            }
            out << cells.join(u' ');
        }
        return out;
    }

    // The folder must outlive the database stored in it, so it is declared first and destroyed
    // last.
    zq::test::TempFolder folder;
    zq::db::Database db;
};

// --- minimum stock -------------------------------------------------------------

class MinKogusTest : public LaoFixAruDbTest {
protected:
    // The base has to run first: it creates the database and the items that the minimum, supplier
    // and document rows refer to.
    void SetUp() override {
        LaoFixAruDbTest::SetUp();
        // A1: 10 in Tallinn (min 10: equal), 30 in Tartu (min 5: above).
        // A2: 5 in Tallinn (min 10: 5 below), 20 in Tartu (min 10: 10 above).
        // A3: 0 in Tallinn, no minimum at all in Tartu; no main supplier.
        exec({"INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS) VALUES ('A1', 1, 10, 50)",
              "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS) VALUES ('A1', 2, 5, 20)",
              "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('A2', 1, 10)",
              "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('A2', 2, 10)",
              "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('A3', 1, 1)",
              "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID) VALUES ('A3', 2)",
              "INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID) VALUES "
              "(1, 'A1', 11, 1, 'FI-JAHU')",
              "INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID) VALUES "
              "(2, 'A2', 10, 1, 'S-1')",
              "INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID) VALUES "
              "(3, 'A3', 11, 0, 'NOT-MAIN')"});
        // A1 and A2 arrive in both warehouses on one document without a partner, and A3 has no
        // movement at all, so its stock is zero because there is nothing to count.
        doc(1, "2024-03-01", {},
            {{"A1", "10", 0, 1}, {"A1", "30", 0, 2}, {"A2", "5", 0, 1}, {"A2", "20", 0, 2}});
        // After the report date: never counted.
        doc(2, "2024-04-01", {}, {{"A1", "10", 1, 0}});
    }
    // The date is set here for every case, whatever the parameters held, and lies between the two
    // documents. Document 2 would bring A1 in Tallinn from 10 down to 0, so a result of 10 shows
    // that the date limit works.
    QStringList rows(TArtMinKogusParams p) {
        p.kuupaev = QDate(2024, 3, 15);
        const QStringList perLadu = {QStringLiteral("ART_ID"),        QStringLiteral("OMA_LADU_NIMI"),
                                     QStringLiteral("MIN_KOGUS"),     QStringLiteral("LAOJAAK"),
                                     QStringLiteral("OSTU_KOGUS"),    QStringLiteral("HANKIJA_NIMI"),
                                     QStringLiteral("HANKIJA_ART_ID")};
        const QStringList summed = {QStringLiteral("ART_ID"), QStringLiteral("MIN_KOGUS"),
                                    QStringLiteral("LAOJAAK"), QStringLiteral("HANKIJA_NIMI")};
        // The summed report has no warehouse, order quantity or supplier's code to compare, so it
        // is read with fewer columns. Its rows are sorted here, while the per-warehouse report is
        // compared in the order the statement gives.
        QStringList r = run(artMinKogusSql(p), p.naitaLadudeKaupa ? perLadu : summed);
        if (!p.naitaLadudeKaupa)
            r.sort();
        return r;
    }
};

// Summed over both warehouses, A1 has a minimum of 15 against 40 in stock and A2 has 20 against
// 25, so only A3 with 1 against 0 is left. Limited to warehouse 1 the figures are 10 against 10
// and 10 against 5, and both items appear. For warehouse 2 alone nothing is low: 30 against 5, 20
// against 10, and A3 has no minimum there.
TEST_F(MinKogusTest, ListsWhatIsAtOrBelowItsMinimum) {
    const struct {
        const char* name;
        TArtMinKogusParams p;
        QStringList expected;
    } cases[] = {
        {"per warehouse: equal is listed, no minimum never, no main supplier empty",
         {{}, {}, {}, {}, {}, {}, true, false, false},
         {"A1 Tallinn 10 10 50 Soome tarnija FI-JAHU", "A2 Tallinn 10 5 - Hulgiladu S-1",
          "A3 Tallinn 1 0 - - -"}},
        {"all warehouses of an item that is low somewhere",
         {{}, {}, {}, {}, {}, {}, true, true, false},
         {"A1 Tallinn 10 10 50 Soome tarnija FI-JAHU", "A1 Tartu 5 30 20 Soome tarnija FI-JAHU",
          "A2 Tallinn 10 5 - Hulgiladu S-1", "A2 Tartu 10 20 - Hulgiladu S-1", "A3 Tallinn 1 0 - - -",
          "A3 Tartu - 0 - - -"}},
        {"all warehouses, the test only in the given one",
         {{}, {}, QStringLiteral("2"), {}, {}, {}, true, true, false},
         {}},
        {"summed: 5 below and 10 above is not listed",
         {{}, {}, {}, {}, {}, {}, false, false, false},
         {"A3 1 0 -"}},
        {"summed over the given warehouse only",
         {{}, {}, QStringLiteral("1"), {}, {}, {}, false, false, false},
         {"A1 10 10 Soome tarnija", "A2 10 5 Hulgiladu", "A3 1 0 -"}},
        {"main supplier filter",
         {{}, {}, {}, {}, {}, QStringLiteral("10"), true, false, false},
         {"A2 Tallinn 10 5 - Hulgiladu S-1"}},
        {"item code criteria",
         {{}, QStringLiteral("A1;A3"), {}, {}, {}, {}, true, false, true},
         {"A3 Tallinn 1 0 - - -", "A1 Tallinn 10 10 50 Soome tarnija FI-JAHU"}},
    };
    // Joining the rows into one string makes a failure show both lists in full, next to the name
    // of the case.
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.p).join(QStringLiteral(" | ")).toStdString(),
                  c.expected.join(QStringLiteral(" | ")).toStdString())
            << c.name;
}

TEST_F(MinKogusTest, TitleAndParameterLines) {
    TArtMinKogusParams p;
    p.kuupaev = QDate(2024, 3, 15);
    EXPECT_EQ(artMinKogusTitle(p), QStringLiteral("Artiklite laojäägid alla min.koguse kokku"));
    // All three flags are set at once, which gives the longest title. Once a warehouse is chosen
    // below, the ending about all warehouses disappears although its flag is still on.
    p.naitaLadudeKaupa = p.naitaArtikliKoikLaod = p.hankijaKaupa = true;
    EXPECT_EQ(artMinKogusTitle(p),
              QStringLiteral("Artiklite laojäägid alla min.koguse tarnijate kaupa - kõik laod"));
    p.omaLadu = QStringLiteral("1");
    p.artKood = QStringLiteral("A*");
    p.hankija = QStringLiteral("11");
    EXPECT_EQ(artMinKogusTitle(p), QStringLiteral("Artiklite laojäägid alla min.koguse tarnijate kaupa"));
    // Only the parameters that were given produce a line, in a fixed order that doesn't depend on
    // the order in which they were set.
    EXPECT_EQ(artMinKogusSql(p).paramLines,
              (QStringList{QStringLiteral("Kuupäev: 15.03.2024"), QStringLiteral("Ladu: 1"),
                           QStringLiteral("Artikkel: A*"), QStringLiteral("Tarnija: 11")}));
}

TEST_F(MinKogusTest, TypedValuesNeverChangeTheStatement) {
    TArtMinKogusParams p;
    p.naitaLadudeKaupa = true;
    // An apostrophe is searched as a character.
    p.artKood = QStringLiteral("O'K");
    // An item without a minimum is not listed, so the one with the apostrophe needs a minimum
    // before the search can find it. With 1 as the minimum and no stock it qualifies.
    exec({"INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('O''K', 1, 1)"});
    EXPECT_EQ(rows(p), QStringList{QStringLiteral("O'K Tallinn 1 0 - - -")});
    // As an item code this is ordinary text that matches no item: the statement runs and gives no
    // rows.
    p.artKood = QStringLiteral("1)OR(1=1");
    EXPECT_TRUE(rows(p).isEmpty());
    // Group and warehouse take numbers, so other text is refused with an exception while the
    // statement is being built, before it reaches the database. Each field is tried with the other
    // ones empty, so that the exception can only come from the field under test.
    for (const char* bad : {"1)OR(1=1", "1 OR 1=1", "x"}) {
        TArtMinKogusParams q = p;
        q.artKood.clear();
        q.artGrupp = QString::fromLatin1(bad);
        EXPECT_THROW(artMinKogusSql(q), zq::util::EZQError) << bad;
        q.artGrupp.clear();
        q.omaLadu = QString::fromLatin1(bad);
        EXPECT_THROW(artMinKogusSql(q), zq::util::EZQError) << bad;
    }
}

// --- packaging -------------------------------------------------------------------

class PakKogusTest : public LaoFixAruDbTest {
protected:
    // The documents are chosen so that each is counted or left out for a reason of its own. The
    // transfer moves 20 of A1 from warehouse 1 to 2, and the deleted sale has a quantity of 1000,
    // which would stand out in every sum if it were counted.
    void SetUp() override {
        LaoFixAruDbTest::SetUp();
        // A1 carries 0.5 kg of paper and 0.1 kg of plastic per unit; A2's
        // plastic packaging ended on 31.03.2024.
        exec({"INSERT INTO PAK_MAT (PAK_MAT_ID, PAK_MAT_NIMI) VALUES (1, 'Paber')",
              "INSERT INTO PAK_MAT (PAK_MAT_ID, PAK_MAT_NIMI) VALUES (2, 'Plast')",
              "INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS) VALUES (1, 'A1', 1, 0.5)",
              "INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS) VALUES (2, 'A1', 2, 0.1)",
              "INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS, MY_P_KUNI_KUUP) VALUES "
              "(3, 'A2', 2, 2, '2024-03-31')"});
        doc(1, "2024-03-01", {11}, {{"A1", "100", 0, 1}, {"A2", "10", 0, 1}});    // purchase
        doc(2, "2024-03-10", {10}, {{"A1", "40", 1, 0}});                         // domestic sale
        doc(3, "2024-04-10", {12}, {{"A2", "5", 1, 0}});                          // after the validity
        doc(4, "2024-04-11", {}, {{"A1", "20", 1, 2}});                           // own transfer
        doc(5, "2024-04-12", {11, 0, "0", "0", 0, 0, 2}, {{"A1", "1000", 1, 0}}); // deleted
    }
    // Which columns exist depends on the parameters, so the list is cut down to those
    // pakKogusColumns names. The order of the values in the expected texts follows the list here,
    // not the order of the report's own columns.
    QStringList rows(const TPakKogusParams& p) {
        QStringList cols;
        for (const char* c :
             {"AASTA", "KUU", "ART_ID", "ART_KOGUS_SISSE", "ART_KOGUS_VALJA", "PAK_MAT_NIMI", "MY_P_KOGUS",
              "LAHTE_LADU", "PART_KOHT_RIIK", "PAK_KOGUS_SISSE", "PAK_KOGUS_VALJA"})
            if (pakKogusColumns(p).contains(QLatin1String(c)))
                cols << QLatin1String(c);
        QStringList r = run(pakKogusSql(p, QStringLiteral("EE")), cols);
        r.sort();
        return r;
    }
};

// Kilograms are the item quantity times the packaging per unit. Paper in is 100 * 0.5 = 50 and out
// 40 * 0.5 = 20. Plastic in is 100 * 0.1 + 10 * 2 = 30 and out 40 * 0.1 = 4; the 5 of A2 sold on
// 10 April would add 10, but that packaging had ended by then.
TEST_F(PakKogusTest, KilogramsInAndOutPerMaterial) {
    TPakKogusParams all;
    TPakKogusParams items;
    items.artiklidEraldi = true;
    TPakKogusParams monthly;
    monthly.grupeeriPer = 1;
    // Warehouse 2 is touched only by the transfer of 20 units, so it shows 20 * 0.5 = 10 of paper
    // and 20 * 0.1 = 2 of plastic with internal turnover counted, and zeros without it.
    TPakKogusParams ladu2;
    ladu2.omaLadu = 2;
    ladu2.arvestaSiseKaivet = true;
    TPakKogusParams ladu2NoTransfers;
    ladu2NoTransfers.omaLadu = 2;
    // The period begins after the purchase of 1 March, so the incoming side is zero and just the
    // sale of 10 March remains.
    TPakKogusParams march;
    march.alates = QDate(2024, 3, 5);
    march.kuni = QDate(2024, 3, 31);
    // With details the lines also carry the source warehouse, and "-" stands for a purchase, which
    // has none. The domestic case has no country column, while the detailed one shows FI for the
    // purchase and EE for the sale.
    TPakKogusParams domestic;
    domestic.ainultSiseriiklik = true;
    domestic.naitaDetaile = true;
    TPakKogusParams detailed;
    detailed.naitaDetaile = true;
    const struct {
        const char* name;
        TPakKogusParams p;
        QStringList expected;
    } cases[] = {
        {"no dates, no warehouse: transfers left out, expired packaging not counted",
         all,
         {"Paber 50 20", "Plast 30 4"}},
        {"two materials of one item, each row repeats the item's quantities",
         items,
         {"A1 100 40 Paber 0.5 50 20", "A1 100 40 Plast 0.1 10 4", "A2 10 0 Plast 2 20 0"}},
        {"year and month", monthly, {"2024 3 Paber 50 20", "2024 3 Plast 30 4"}},
        {"one warehouse with internal turnover", ladu2, {"Paber 10 0", "Plast 2 0"}},
        {"one warehouse without internal turnover: a material with rows stays, at zero",
         ladu2NoTransfers,
         {"Paber 0 0", "Plast 0 0"}},
        {"period", march, {"Paber 0 20", "Plast 0 4"}},
        {"domestic partners only", domestic, {"Paber 1 0 20", "Plast 1 0 4"}},
        {"detailed adds the partner's country",
         detailed,
         {"Paber - FI 50 0", "Paber 1 EE 0 20", "Plast - FI 30 0", "Plast 1 EE 0 4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.p).join(QStringLiteral(" | ")).toStdString(),
                  c.expected.join(QStringLiteral(" | ")).toStdString())
            << c.name;
}

TEST_F(PakKogusTest, ParameterLinesAndColumns) {
    TPakKogusParams p;
    // Without dates the statement still has a range, with the widest limits in place of the
    // missing ones, but nothing is printed about it because the user gave no period.
    EXPECT_TRUE(pakKogusSql(p, QStringLiteral("EE")).paramLines.isEmpty());
    EXPECT_TRUE(
        pakKogusSql(p, QStringLiteral("EE")).sql.contains(QStringLiteral("'01.01.0100' AND '31.12.9999'")));
    p.omaLadu = 2;
    p.arvestaSiseKaivet = true;
    p.ainultSiseriiklik = true;
    p.naitaDetaile = true;
    // The blanks around the type are there to show that the printed line has it trimmed. Only an
    // end date is set, so there is a line for the end and none for the start.
    p.dokTyypFilt = QStringLiteral(" MYA ");
    p.kuni = QDate(2024, 3, 31);
    EXPECT_EQ(pakKogusSql(p, QStringLiteral("EE")).paramLines,
              (QStringList{QStringLiteral("Kuni: 31.03.2024"), QStringLiteral("Ladu: 2"),
                           QStringLiteral("Arvestatud ka sisekäivet"),
                           QStringLiteral("Ainult siseriiklik käive"), QStringLiteral("Dok.tüüp: MYA")}));
    // The country column is left out when only domestic partners are asked for, even though
    // details are on.
    EXPECT_FALSE(pakKogusColumns(p).contains(QStringLiteral("PART_KOHT_RIIK")));
    // Grouping 2 is by year alone; the value 1 used in the test above gives year and month.
    p.grupeeriPer = 2;
    EXPECT_TRUE(pakKogusColumns(p).contains(QStringLiteral("AASTA")));
    EXPECT_FALSE(pakKogusColumns(p).contains(QStringLiteral("KUU")));
    p.dokTyypFilt = QStringLiteral("1)OR(1=1");
    EXPECT_TRUE(run(pakKogusSql(p, QStringLiteral("EE")), {QStringLiteral("PAK_MAT_NIMI")}).isEmpty());
}

// --- sales summary by agent ----------------------------------------------------

TEST_F(LaoFixAruDbTest, SalesSummaryByAgent) {
    // The summary works from the totals in the header, so these documents need no rows. The sale
    // and its return have equal amounts and differ in the warehouse side, source for the sale and
    // target for the return.
    doc(1, "2024-03-01", {10, 20, "100", "7", 1, 0}, {});
    doc(2, "2024-03-05", {10, 20, "100", "7", 0, 1}, {}); // the return nets the sale out
    doc(3, "2024-03-05", {10, 20, "40", "2", 2, 0}, {});
    doc(4, "2024-03-06", {10, 0, "10", "1", 1, 0}, {});      // no agent
    doc(5, "2024-03-07", {10, 20, "999", "9", 1, 0, 2}, {}); // deleted
    const QStringList cols = {QStringLiteral("AGENT_ID"), QStringLiteral("AGENT_NIMI"),
                              QStringLiteral("KOKKU_KM_TA"), QStringLiteral("KOIK_KOKKU"),
                              QStringLiteral("YLD_KULUD")};
    // Builds and runs the statement in one step, so an exception from either part reaches the
    // EXPECT_THROW at the end. Sorting puts the line without an agent first, because "-" comes
    // before the digits.
    const auto rows = [&](const TYldKuludParams& p) {
        QStringList r = run(yldKuludSql(p), cols);
        r.sort();
        return r;
    };
    TYldKuludParams p;
    p.esitusValuuta = QStringLiteral("EUR");
    // Agent 20 has 100 - 100 + 40 = 40, with tax 120 - 120 + 48 = 48 and costs 7 - 7 + 2 = 2. The
    // document without an agent forms a line of its own and is not dropped.
    EXPECT_EQ(rows(p), (QStringList{QStringLiteral("- - 10 12 1"), QStringLiteral("20 Agent Mari 40 48 2")}));
    EXPECT_EQ(yldKuludSql(p).paramLines, QStringList{QStringLiteral("Esitusvaluuta: EUR")});
    p.omaLadu = 1;
    // Document 3 left from warehouse 2 and falls away. The sale and the return still cancel out,
    // and the agent stays in the list with zeros.
    EXPECT_EQ(rows(p), (QStringList{QStringLiteral("- - 10 12 1"), QStringLiteral("20 Agent Mari 0 0 0")}));
    // Equal start and end dates turn into a single comparison instead of a range. On that day
    // warehouse 1 has only the return, so the amounts are negative: -100, -120 and -7.
    p.alates = p.kuni = QDate(2024, 3, 5);
    EXPECT_TRUE(yldKuludSql(p).sql.contains(QStringLiteral("L_DOK_HEAD.DOK_KUUP='05.03.2024'")));
    EXPECT_EQ(rows(p), QStringList{QStringLiteral("20 Agent Mari -100 -120 -7")});
    EXPECT_EQ(yldKuludSql(p).paramLines,
              (QStringList{QStringLiteral("Alates: 05.03.2024"), QStringLiteral("Kuni: 05.03.2024"),
                           QStringLiteral("Ladu: 1"), QStringLiteral("Esitusvaluuta: EUR")}));
    // The currency is refused when it contains an apostrophe, unlike the item code of the minimum
    // stock report, which accepts one.
    p.esitusValuuta = QStringLiteral("E'R");
    EXPECT_THROW(rows(p), zq::util::EZQError);
}

// --- packing lists ----------------------------------------------------------------

TEST_F(LaoFixAruDbTest, PackingListsOfTheDay) {
    // A1 has a main place in warehouse 1 only; T-9 in warehouse 2 is marked as not the main one.
    // Packing lines for warehouse 2 must therefore show "-" as the place.
    exec({"INSERT INTO ART_LAOKOHAD (ART_LAOKOHAD_ID, ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, POHIKOHT) VALUES "
          "(1, 'A1', 1, 'R1-01', 1)",
          "INSERT INTO ART_LAOKOHAD (ART_LAOKOHAD_ID, ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, POHIKOHT) VALUES "
          "(2, 'A1', 2, 'T-9', 0)"});
    // One sale from two warehouses with a service, a zero and a negative row.
    doc(1, "2024-03-01", {10},
        {{"A1", "3", 1, 0},
         {"A2", "2", 2, 0},
         {"TEENUS", "1", 1, 0},
         {"A3", "0", 1, 0},
         {"A1", "-1", 2, 0},
         {"A1", "4", 2, 0}});
    doc(2, "2024-03-01", {}, {{"A1", "5", 1, 0}});   // no partner
    doc(3, "2024-03-02", {12}, {{"A2", "1", 1, 0}}); // another day
    const auto docs = [&](const TPakkeLehedFilter& f) {
        return run(pakkeLehedSql(f).dokumendid, {QStringLiteral("DOK_NR"), QStringLiteral("PART_NIMI")});
    };
    // The row statement belongs to one document and leaves L_DOK_HEAD_ID for the caller to fill
    // in, so the number is added before the statement runs.
    const auto lines = [&](const TPakkeLehedFilter& f, int head) {
        TPakkeLehedSql s = pakkeLehedSql(f);
        s.read.params.insert(QStringLiteral("L_DOK_HEAD_ID"), head);
        return run(s.read,
                   {QStringLiteral("ART_ID"), QStringLiteral("KOGUS"), QStringLiteral("LAOKOHT_KOOD")});
    };
    TPakkeLehedFilter f{QStringLiteral("01.03.2024"), {}, {}, {}};
    // Document 2 has the same date but no partner, so it is not offered for packing.
    EXPECT_EQ(docs(f), QStringList{QStringLiteral("1 Hulgiladu")});
    // Of the six rows three remain: the service, the zero quantity and the negative quantity are
    // left out. The others keep the order of the document, and the two A1 rows are not added
    // together.
    EXPECT_EQ(lines(f, 1), (QStringList{QStringLiteral("A1 3 R1-01"), QStringLiteral("A2 2 -"),
                                        QStringLiteral("A1 4 -")}));
    // A source warehouse limits both statements: the document stays because some of its rows leave
    // from warehouse 2, and just those rows are listed.
    f.lahteLadu = QStringLiteral("2");
    EXPECT_EQ(docs(f), QStringList{QStringLiteral("1 Hulgiladu")});
    EXPECT_EQ(lines(f, 1), (QStringList{QStringLiteral("A2 2 -"), QStringLiteral("A1 4 -")}));
    // Dates and document numbers both accept ranges. Numbers 2 to 3 exclude document 1, and
    // document 2 falls out for lack of a partner.
    f = {QStringLiteral("01.03.2024..02.03.2024"), QStringLiteral("2..3"), {}, {}};
    EXPECT_EQ(docs(f), QStringList{QStringLiteral("3 Riigita klient")});
    // The conditions apply together: partner 10 has only document 1, whose number lies outside the
    // range still set.
    f.partner = QStringLiteral("10");
    EXPECT_TRUE(docs(f).isEmpty());

    // A null message means that the refusal itself is tested and not its wording. The first case
    // shows that a date of blanks counts as no date.
    const struct {
        const char* name;
        TPakkeLehedFilter f;
        const char* message;
    } refused[] = {
        {"no date", {QStringLiteral("  "), {}, {}, {}}, "Kuupäeva tingimus vajalik"},
        {"number as text", {QStringLiteral("01.03.2024"), QStringLiteral("1)OR(1=1"), {}, {}}, nullptr},
        {"bad date", {QStringLiteral("32.13.2024"), {}, {}, {}}, nullptr},
        {"warehouse not a number",
         {QStringLiteral("01.03.2024"), {}, QStringLiteral("1 OR 1=1"), {}},
         nullptr},
        {"client not a number", {QStringLiteral("01.03.2024"), {}, {}, QStringLiteral("x")}, nullptr},
    };
    for (const auto& c : refused) {
        // A try block is used instead of EXPECT_THROW because the message has to be read as well.
        // The failure line is reached only when nothing was thrown, and an exception of another
        // type isn't caught here, so it fails the test too.
        try {
            pakkeLehedSql(c.f);
            ADD_FAILURE() << c.name;
        } catch (const zq::util::EZQError& e) {
            if (c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
            }
        }
    }
}

// Till K1 in Tallinn on price list 1 (lacks A2), K2 in Tartu on list 2 (lacks
// A1); an item out of stock is never missing.
TEST_F(LaoFixAruDbTest, ItemsMissingFromTheTillsPriceLists) {
    exec({"INSERT INTO HK_PAIS (HK_ID, NIMI) VALUES (1, 'Pood')",
          "INSERT INTO HK_PAIS (HK_ID, NIMI) VALUES (2, 'Kohvik')",
          "INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND) VALUES (1, 1, 'A1', 2)",
          "INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND) VALUES (2, 2, 'A2', 3)",
          "INSERT INTO KASSAAPARAADID (KASSA_AP_KOOD, KAUPLUSE_NIMI, OMA_LADU_ID, KASSA_ID, HK_ID, VAL_KOOD, "
          "YMARDUSTAPSUS, YMARDUSTAPSUSSULA, TEHLIIK_MYYK, LAEK_TEHLIIK) VALUES ('K1', 'Kesklinn', 1, 1, 1, "
          "'EUR', 0.01, 0.05, 'MYYK', 'LAEK')",
          "INSERT INTO KASSAAPARAADID (KASSA_AP_KOOD, KAUPLUSE_NIMI, OMA_LADU_ID, KASSA_ID, HK_ID, VAL_KOOD, "
          "YMARDUSTAPSUS, YMARDUSTAPSUSSULA, TEHLIIK_MYYK, LAEK_TEHLIIK) VALUES ('K2', 'Annelinn', 2, 1, 2, "
          "'EUR', 0.01, 0.05, 'MYYK', 'LAEK')"});
    // A1 and A2 are in stock in both warehouses. A3 comes in with 2 and goes out again with
    // document 2, so it ends at zero; it stands on neither price list and would be reported for K1
    // if stock were not looked at.
    doc(1, "2024-03-01", {11},
        {{"A1", "5", 0, 1}, {"A2", "5", 0, 1}, {"A1", "5", 0, 2}, {"A2", "5", 0, 2}, {"A3", "2", 0, 1}});
    doc(2, "2024-03-02", {10}, {{"A3", "2", 1, 0}});
    const QStringList cols = {QStringLiteral("KAUPLUSE_NIMI"), QStringLiteral("HK_NIMI"),
                              QStringLiteral("ART_ID"), QStringLiteral("NIMI")};
    // An empty code means all tills, ordered here by shop name. The code matches with or without
    // the blanks that pad it, an unknown code gives an empty list, and the one with an apostrophe
    // is compared as a plain value and finds nothing.
    const struct {
        const char* code;
        QStringList expected;
    } cases[] = {
        {"", {"Annelinn Kohvik A1 Jahu", "Kesklinn Pood A2 Suhkur"}},
        {"K1", {"Kesklinn Pood A2 Suhkur"}},
        {"K1        ", {"Kesklinn Pood A2 Suhkur"}},
        {"K3", {}},
        {"K1' OR 1=1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(artKassastPuuduSql(QString::fromLatin1(c.code)), cols)
                      .join(QStringLiteral(" | "))
                      .toStdString(),
                  c.expected.join(QStringLiteral(" | ")).toStdString())
            << c.code;
    // The till list comes as bare statement text, so it is wrapped in a TLaoAruSql without
    // parameters to go through run. The blanks between code and name stay in the expected text,
    // because trimming affects just the ends of a value.
    TLaoAruSql list;
    list.sql = kassaListSql();
    EXPECT_EQ(run(list, {QStringLiteral("TAISNIMI")}),
              (QStringList{QStringLiteral("K2          Annelinn"), QStringLiteral("K1          Kesklinn")}));
}

// Needs no database, since it looks at the built statement alone. A code of blanks is bound as
// NULL, which stands for all tills, while a real code goes through with its trailing blanks, both
// as the parameter and in the printed line.
TEST(ArtKassastPuuduSql, CodeBoundAsItIs) {
    const TLaoAruSql all = artKassastPuuduSql(QStringLiteral("   "));
    EXPECT_TRUE(all.params.value(QStringLiteral("KASSA_AP_KOOD")).isNull());
    EXPECT_EQ(all.paramLines, QStringList{QStringLiteral("Kõik kassad")});
    const TLaoAruSql one = artKassastPuuduSql(QStringLiteral("K1        "));
    EXPECT_EQ(one.params.value(QStringLiteral("KASSA_AP_KOOD")).toString(), QStringLiteral("K1        "));
    EXPECT_EQ(one.paramLines, QStringList{QStringLiteral("Kassa: K1        ")});
}

} // namespace
