// The Intrastat report run on a real company database: which movements give
// rows, in which header they stand, and the document rows behind a row.
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "warehouse/reports/intrastat.h"

#include <QSet>

#include <gtest/gtest.h>

using zq::warehouse::TIntrastatParams;

namespace {

// Own warehouses: 1 EE, 2 EE, 3 LV, 4 without a country (the company's, EE).
// Partners: 10 LV, 11 FI, 12 NO (not in the EU), 13 GB, 14 EE, 15 without a
// country but with a Latvian place.
class IntrastatDbTest : public ::testing::Test {
protected:
    // Partner 15 and warehouse 4 have no RIIGI_KOOD, so their country has to come from elsewhere:
    // the partner's place and the "EE" that run passes in. Only MYYK under type MYA has an
    // ISTAT_TEH_LIIK_KOOD. A1 has a CN8 code and the coefficient 2.5, A2 has neither; the expected
    // quantities below rest on that, for example 4 pk of A1 becoming 10.
    void SetUp() override {
        db = zq::test::databaseFromSchema(folder, {QStringLiteral("company")});
        exec({"INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES (1, 'Tallinn', 'EE')",
              "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES (2, 'Tartu', 'EE')",
              "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES (3, 'Riia', 'LV')",
              "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (4, 'Pärnu')",
              "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (10, 'Läti klient', 'LV')",
              "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (11, 'Soome tarnija', 'FI')",
              "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (12, 'Norra klient', 'NO')",
              "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (13, 'Briti klient', 'GB')",
              "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (14, 'Kodumaine', 'EE')",
              "INSERT INTO PARTNER (PART_ID, NIMI) VALUES (15, 'Koht Lätis')",
              "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, RIIGI_KOOD) VALUES (1, 15, 'Riia', "
              "'LV')",
              "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, ISTAT_TEH_LIIK_KOOD) "
              "VALUES ('MYA', 'MYYK', 'Müük', '11')",
              "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) VALUES ('OAR', 'OST', "
              "'Ost')",
              "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) VALUES ('LSI', 'SIIRE', "
              "'Siire')",
              // The same code under another type must not count the rows twice.
              "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) VALUES ('XXX', 'MYYK', "
              "'Muu')",
              "INSERT INTO CN8_KOOD (CN8, NIMI) VALUES ('73170080', 'Naelad')",
              "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, CN8, KN_YHIK_KOOD, KN_YHIK_KOEF, "
              "RIIGI_KOOD_P) VALUES ('A1', 'Naelad', 'pk', 1, '73170080', 'kg', 2.5, 'DE')",
              "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A2', 'Kruvid', 'tk', 1)"});
    }
    // Runs the statements in one committed transaction, so the later read-only transactions of run
    // can see them. The texts are read as UTF-8 because they hold names such as Pärnu.
    void exec(std::initializer_list<const char*> statements) {
        zq::db::Transaction tr(db);
        tr.start();
        for (const char* s : statements) {
            zq::db::Query q(tr, QString::fromUtf8(s));
            q.execute();
        }
        tr.commit();
    }
    // A saved stock-changing document with one row.
    void doc(int id, const char* type, const char* teh, const char* date, int part, const char* art,
             const char* kogus, int lahte, int siht, const char* val = "EUR", const char* summa = "100",
             int partKoht = 0) {
        // The id serves as header key, document number and row key, so a document has exactly one
        // row and an L_DOK_READ_ID found later names the document directly. Ids must therefore be
        // unique within a test.
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query h(
            tr, QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                               "VERSIOON, STATE, DOK_KUUP, PART_ID, PART_KOHT_ID, VAL_KOOD, MUUDAB_LADU, "
                               "INCOTERM_KOOD) VALUES (:ID, :ID, :T, :TL, 1, 5, :D, :P, :PK, :V, 1, 'DAP')"));
        h.setParam(QStringLiteral("ID"), id);
        h.setParam(QStringLiteral("T"), QString::fromLatin1(type));
        h.setParam(QStringLiteral("TL"), QString::fromLatin1(teh));
        h.setParam(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        // Zero stands for "none" and is bound as NULL, here and for the partner's place and both
        // warehouses. A sale has only LAHTE_LADU, a purchase only SIHT_LADU and a transfer both,
        // which is how the tests set the direction of a movement.
        h.setParam(QStringLiteral("P"), part ? QVariant(part) : QVariant());
        h.setParam(QStringLiteral("PK"), partKoht ? QVariant(partKoht) : QVariant());
        h.setParam(QStringLiteral("V"), QString::fromLatin1(val));
        h.execute();
        // Three amounts are the same for every row: SOETUS_VALJA 40, SOETUS_SISSE 4 and NETOKAAL
        // 1.5. The amounts test depends on them, so changing one here changes its expected sums.
        // The row gets STATE 0 at once, while the header still stands at 5.
        zq::db::Query r(
            tr,
            QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, "
                           "KOKKU_SOOD_VAL, SOETUS_VALJA, SOETUS_SISSE, NETOKAAL, STATE, MUUDAB_LADU, "
                           "DOK_KUUP, SIHT_LADU, LAHTE_LADU, PVAL_KOOD) VALUES (:ID, :ID, :A, :K, :S, 40, "
                           "4, 1.5, 0, 1, :D, :SIHT, :LAHTE, 'EUR')"));
        r.setParam(QStringLiteral("ID"), id);
        r.setParam(QStringLiteral("A"), QString::fromLatin1(art));
        // Quantity and sum go from text to Decimal, so no binary floating-point rounding enters
        // the stored values.
        r.setParam(QStringLiteral("K"), zq::Decimal::fromString(QString::fromLatin1(kogus)).toVariant());
        r.setParam(QStringLiteral("S"), zq::Decimal::fromString(QString::fromLatin1(summa)).toVariant());
        r.setParam(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        r.setParam(QStringLiteral("SIHT"), siht ? QVariant(siht) : QVariant());
        r.setParam(QStringLiteral("LAHTE"), lahte ? QVariant(lahte) : QVariant());
        r.execute();
        // Stored new, then made valid, as the engine leaves a document.
        zq::db::Query v(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID"));
        v.setParam(QStringLiteral("ID"), id);
        v.execute();
        tr.commit();
    }

    // The EU members of the test's country register ("GB" up to 2020).
    static bool isEu(const QString& code, const QDate& d) {
        // The last day counts as inside: 31.12.2020 gives true, 01.01.2021 false. The other codes
        // have no date limit, and a code not in the set, such as NO, is not a member.
        if (code == QLatin1String("GB"))
            return d <= QDate(2020, 12, 31);
        return QSet<QString>{QStringLiteral("EE"), QStringLiteral("LV"), QStringLiteral("FI"),
                             QStringLiteral("DE")}
            .contains(code);
    }

    // "VOOG LAHTE>SIHT CN8 KOGUS VAL" per report row, in header order, and
    // the headers as "VOOG OMA_RIIGI_KOOD".
    struct Result {
        // Plain texts let a test compare a whole report in one EXPECT_EQ and show all of it when
        // it fails.
        QStringList headers, rows;
    };
    // Runs the report from statement to finished tables and returns them as text. The transaction
    // and the query end with this method, but the tables are a member of the fixture, so a test
    // can go on reading the headers and rows after the call. The argument today replaces the
    // system date, which keeps the results independent of the day the tests run.
    Result run(const TIntrastatParams& p, const QDate& today = QDate(2021, 6, 30)) {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::QueryDataSet q(tr, zq::warehouse::intrastatReportSql(p));
        const QVariantMap params = zq::warehouse::intrastatSqlParams(p, QStringLiteral("EE"));
        // The names and values come from the same parameters that shaped the statement. ESITUS_VAL
        // is not taken from that map and is bound separately below.
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.setParam(QStringLiteral("ESITUS_VAL"), p.EsitusValuuta);
        q.open();
        // The test's EU members and transaction types' names, no other names.
        struct Lookups : zq::warehouse::TIntrastatLookups {
            // The class name in front is needed: a plain isEu here would find this override itself
            // and call it without end.
            bool isEu(const QString& code, const QDate& d) const override {
                return IntrastatDbTest::isEu(code, d);
            }
            // The prefix shows in the result that the name came from this lookup. An empty code
            // gives "TL " alone, which the amounts test looks for.
            std::optional<QString> tehLiikNimi(const QString& k) const override {
                return QStringLiteral("TL ") + k;
            }
        } lookups;
        // Build reads from the query, so the query has to be open, with its parameters bound, and
        // its transaction still running at this point.
        tables.Build(q, p, lookups, today);
        Result res;
        zq::db::MemDataSet& pais = tables.tamAruPais();
        zq::db::MemDataSet& ar = tables.tamAruanne();
        for (pais.first(); !pais.eof(); pais.next()) {
            res.headers << pais.value(QStringLiteral("VOOG")).toString() + QLatin1Char(' ') +
                               pais.value(QStringLiteral("OMA_RIIGI_KOOD")).toString();
            // Narrows the rows to those of the header the cursor stands on. It has to follow every
            // move in the header table; otherwise the rows collected below would not belong to
            // this header.
            tables.applyHeader();
            // An item without a CN8 code leaves an empty place between two blanks, as in "S FI>EE
            // 3 SEK", so the double blank in expected texts is intended.
            for (ar.first(); !ar.eof(); ar.next())
                res.rows << QStringLiteral("%1 %2>%3 %4 %5 %6")
                                .arg(ar.value(QStringLiteral("VOOG")).toString(),
                                     ar.value(QStringLiteral("LAHTE_RIIK")).toString(),
                                     ar.value(QStringLiteral("SIHT_RIIK")).toString(),
                                     ar.value(QStringLiteral("CN8")).toString(),
                                     QString::number(ar.value(QStringLiteral("KOGUS")).toDouble()),
                                     ar.value(QStringLiteral("VAL_KOOD")).toString());
        }
        return res;
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // it. Keep folder declared ahead of db.
    zq::test::TempFolder folder;
    zq::db::Database db;
    zq::warehouse::TIntrastatTables tables;
};

// Documents 1 to 8 fall in 2021. The transfer, document 3, gives two rows of 2 * 2.5 = 5: a
// departure under the EE header and an arrival under the LV header. Documents 4 and 5 stay inside
// EE and 6 goes outside the EU, so they give none. Documents 7 and 8 both end as EE>LV without a
// CN8 code and merge into 6 + 1 = 7.
TEST_F(IntrastatDbTest, MovementsGiveRowsByDirectionAndCountry) {
    doc(1, "MYA", "MYYK", "2021-03-01", 10, "A1", "4", 1, 0);       // LV sale from EE
    doc(2, "OAR", "OST", "2021-03-02", 11, "A2", "3", 0, 1, "SEK"); // FI purchase in SEK
    doc(3, "LSI", "SIIRE", "2021-03-03", 0, "A1", "2", 1, 3);       // EE -> LV transfer
    doc(4, "LSI", "SIIRE", "2021-03-04", 0, "A1", "7", 1, 2);       // EE -> EE transfer
    doc(5, "MYA", "MYYK", "2021-03-05", 14, "A1", "9", 1, 0);       // domestic sale
    doc(6, "MYA", "MYYK", "2021-03-06", 12, "A1", "5", 1, 0);       // to Norway
    doc(7, "MYA", "MYYK", "2021-03-07", 10, "A2", "6", 4, 0);       // from a warehouse without country
    doc(8, "MYA", "MYYK", "2021-03-08", 15, "A2", "1", 1, 0, "EUR", "100", 1); // partner place in LV
    doc(9, "MYA", "MYYK", "2022-01-08", 10, "A1", "1", 1, 0);                  // next year

    // The parameters are filled by position, so a field added or moved in TIntrastatParams shifts
    // these values. The third is the direction: 0 for both, 1 for departures, 2 for arrivals. In
    // the first case the EE>LV rows of 10 and 5 stay apart although countries and CN8 agree; their
    // documents differ in transaction kind, 11 for MYYK and none for SIIRE. Without dates document
    // 9 joins document 1: 10 + 2.5 = 12.5, although it is dated after the "today" of run.
    const struct {
        const char* name;
        TIntrastatParams p;
        QStringList headers, rows;
    } cases[] = {
        {"one year, both directions",
         {QDate(2021, 1, 1), QDate(2021, 12, 31), 0, false, QStringLiteral("EUR"), false, 0},
         {"L EE", "S EE", "S LV"},
         {"L EE>LV 73170080 10 EUR", "L EE>LV  7 EUR", "L EE>LV 73170080 5 EUR", "S EE>LV 73170080 5 EUR",
          "S FI>EE  3 SEK"}},
        {"one day",
         {QDate(2021, 3, 1), QDate(2021, 3, 1), 0, false, QStringLiteral("EUR"), false, 0},
         {"L EE"},
         {"L EE>LV 73170080 10 EUR"}},
        {"arrivals only",
         {QDate(2021, 1, 1), QDate(2021, 12, 31), 2, false, QStringLiteral("EUR"), false, 0},
         {"S EE", "S LV"},
         {"S EE>LV 73170080 5 EUR", "S FI>EE  3 SEK"}},
        {"no dates: every year, end date today",
         {QDate(), QDate(), 1, false, QStringLiteral("EUR"), false, 0},
         {"L EE"},
         {"L EE>LV 73170080 12.5 EUR", "L EE>LV  7 EUR", "L EE>LV 73170080 5 EUR"}},
        {"all movements with a partner: no own-warehouse branches",
         {QDate(2021, 1, 1), QDate(2021, 12, 31), 0, false, QStringLiteral("EUR"), true, 10},
         {"L EE"},
         {"L EE>LV 73170080 10 EUR", "L EE>LV  6 EUR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases fill the same tables member, so the comparison also shows that Build leaves
        // nothing from the previous case.
        const Result r = run(c.p);
        // Headers are compared in the order the report gives them, direction first and then
        // country. The rows are sorted on both sides, so their order within a header is not
        // tested.
        EXPECT_EQ(r.headers, c.headers);
        QStringList got = r.rows, want = c.rows;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
    }
}

// "GB" left the EU at the end of 2020: the end date (today without one)
// decides whether a sale there is reported.
TEST_F(IntrastatDbTest, GreatBritainCountsUpToTheEndOf2020) {
    // The sale itself stays the same, 2 * 2.5 = 5. In the first two cases the end date and today
    // lie on opposite sides of the limit, which shows that today is ignored once an end date is
    // given. The last two leave the end date out and test both sides with today.
    doc(1, "MYA", "MYYK", "2020-11-02", 13, "A1", "2", 1, 0);
    const struct {
        QDate lopp, today;
        bool kept;
    } cases[] = {{QDate(2020, 12, 31), QDate(2022, 1, 1), true},
                 {QDate(2021, 1, 31), QDate(2020, 12, 1), false},
                 {QDate(), QDate(2020, 12, 1), true},
                 {QDate(), QDate(2021, 1, 1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.lopp.toString() + QLatin1Char(' ') + c.today.toString()).toStdString());
        TIntrastatParams p;
        p.PerLopp = c.lopp;
        p.Suund = 1;
        p.EsitusValuuta = QStringLiteral("EUR");
        EXPECT_EQ(run(p, c.today).rows,
                  c.kept ? QStringList{QStringLiteral("L EE>GB 73170080 5 EUR")} : QStringList{});
    }
}

// Amounts: the invoice value stays in the document's currency, the cost is
// in the presentation currency (an outgoing total, an incoming unit cost
// times the quantity); an item without a coefficient keeps its quantity,
// one without a CN8 code groups under an empty code and name; the
// transaction-kind filter drops rows without one.
TEST_F(IntrastatDbTest, AmountsCodesAndTheMovementsBehindARow) {
    // The two purchases agree in all that the report groups by and become one arrival row; the
    // sale gives a departure row under another header.
    doc(1, "OAR", "OST", "2021-05-02", 11, "A2", "3", 0, 1, "SEK", "900");
    doc(2, "OAR", "OST", "2021-05-03", 11, "A2", "2", 0, 1, "SEK", "600");
    doc(3, "MYA", "MYYK", "2021-05-04", 10, "A1", "4", 1, 0, "EUR", "80");
    TIntrastatParams p;
    p.PerAlgus = QDate(2021, 5, 1);
    p.PerLopp = QDate(2021, 5, 31);
    p.EsitusValuuta = QStringLiteral("EUR");
    run(p);
    zq::db::MemDataSet& pais = tables.tamAruPais();
    zq::db::MemDataSet& ar = tables.tamAruanne();
    // Finding the header only moves the cursor; applyHeader then brings in its rows. The
    // assertions stop the test here, since the values read below would otherwise belong to another
    // row or to none.
    ASSERT_TRUE(pais.locate(QStringLiteral("VOOG"), QStringLiteral("S")));
    tables.applyHeader();
    ASSERT_EQ(ar.recordCount(), 1);
    EXPECT_EQ(ar.value(QStringLiteral("VAL_KOOD")).toString(), QStringLiteral("SEK"));
    // The sums over documents 1 and 2: value 900 + 600 = 1500 SEK, cost 4 * 3 + 4 * 2 = 20,
    // quantity 3 + 2 = 5. The net weight is 1.5 + 1.5 = 3, so the row's NETOKAAL is added as it
    // stands and not multiplied by the quantity.
    EXPECT_DOUBLE_EQ(ar.value(QStringLiteral("KOKKU_SOOD_VAL")).toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(ar.value(QStringLiteral("SOETUS_SUMMA")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(ar.value(QStringLiteral("KOGUS")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(ar.value(QStringLiteral("NETOKAAL")).toDouble(), 3.0);
    EXPECT_EQ(ar.value(QStringLiteral("CN8")).toString(), QString());
    EXPECT_TRUE(ar.value(QStringLiteral("CN8_NIMI")).isNull());
    // OST has no ISTAT code, so the lookup was asked with an empty one and only its prefix
    // remains.
    EXPECT_TRUE(ar.value(QStringLiteral("ISTAT_TEH_LIIK_NIMI")).toString() == QStringLiteral("TL "));

    // The document rows behind the arrival row, by the row's values.
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::QueryDataSet d(tr, zq::warehouse::intrastatDetailSql(p));
    const QVariantMap params = zq::warehouse::intrastatSqlParams(p, QStringLiteral("EE"));
    for (auto it = params.begin(); it != params.end(); ++it)
        d.setParam(it.key(), it.value());
    // These names are both parameters of the detail statement and columns of the report row. The
    // cursor of ar must still stand on the arrival row when they are read.
    for (const QString& name : zq::warehouse::intrastatDetailRowParams())
        d.setParam(name, ar.value(name));
    d.open();
    QList<int> rows;
    for (d.first(); !d.eof(); d.next())
        rows << d.value(QStringLiteral("L_DOK_READ_ID")).toInt();
    // Row ids equal document ids here, so this is documents 1 and 2 in that order; sale 3 belongs
    // to the departure row.
    EXPECT_EQ(rows, (QList<int>{1, 2}));
    d.close();

    p.TehLiikMaaratud = true;
    // This run refills the tables that pais and ar refer to, so the arrival values checked above
    // are gone afterwards. Both purchases drop out because OST has no ISTAT code, while the sale
    // has 11 and stays with 4 * 2.5 = 10.
    const Result only = run(p);
    EXPECT_EQ(only.rows, QStringList{QStringLiteral("L EE>LV 73170080 10 EUR")});
}

} // namespace
