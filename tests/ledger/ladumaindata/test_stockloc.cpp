// The quantities per warehouse and the moves of items' stock locations over
// the demo company: the list statement's filters, the bulk writes, the total
// the item shows and the moves between location codes.
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "ledger/ladumaindata/dmlaokohasiirdamine.h"
#include "ledger/ladumaindata/ladumaindata_stockloc.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

using namespace zq::test;
using zq::ledger::TArtLaduKogused;
using zq::ledger::TArtLaduKogusedSearch;
using zq::ledger::TdmLaduMainData;
using zq::util::EZQError;

namespace {

// Seeds and reads the quantity rows for the tests below. The checks of stored data use a
// transaction separate from the module's, so they see committed rows and not pending ones.
class LaduStockLocTest : public LaduMainDataTest {
protected:
    // Two warehouses; MARKER has only an order quantity in warehouse 2,
    // VIHIK a minimum in both, PLIIATS both quantities in warehouse 1.
    void seedKogused() {
        // Old rows are deleted first, so the seed gives the same four rows however often it runs.
        // Warehouse 2 is updated or inserted because it may exist already. A column left out of an
        // insert stays null, which the tests treat differently from a number.
        exec(
            {QStringLiteral("DELETE FROM ART_LADU_KOGUS"),
             QStringLiteral("UPDATE OR INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kõrvalladu') "
                            "MATCHING (LADU_ID)"),
             QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS) VALUES "
                            "('PLIIATS', 1, 20, 100)"),
             QStringLiteral(
                 "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('VIHIK', 1, 10)"),
             QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('VIHIK', 2, 4)"),
             QStringLiteral(
                 "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, OSTU_KOGUS) VALUES ('MARKER', 2, 7)")});
    }
    // quArtLaduKogused on the search.
    zq::db::QueryDataSet& search(TdmLaduMainData& m, const TArtLaduKogusedSearch& s) {
        // Returns the module's one dataset with a new search, so a reference from an earlier call
        // shows the new rows as well. It is closed before the statement changes, and values are
        // bound after setSql because they belong to that statement's parameters.
        zq::db::QueryDataSet& ds = m.quArtLaduKogused();
        ds.close();
        const zq::db::SearchSelect select = zq::ledger::artLaduKogusedSelect(s);
        ds.setSql(select.sql());
        zq::db::bindSearchParams(ds, select);
        ds.open();
        return ds;
    }
    // Gives each row as item/warehouse, for example "VIHIK/2", in the list's own order. The cursor
    // goes back to the first row, so the caller does not get a dataset standing at the end.
    QStringList listed(zq::db::DataSet& ds) {
        QStringList rows;
        for (ds.first(); !ds.eof(); ds.next())
            rows << ds.value(QStringLiteral("ART_ID")).toString() + u'/' +
                        ds.value(QStringLiteral("OMA_LADU_ID")).toString();
        ds.first();
        return rows;
    }
    // Every row as item/warehouse=min,order ("-" for an empty quantity).
    QStringList stored() {
        // A transaction of its own with read-committed isolation: changes that a bulk action left
        // uncommitted would not show up here.
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr,
                        QStringLiteral("SELECT ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS FROM ART_LADU_KOGUS "
                                       "ORDER BY ART_ID, LADU_ID"));
        q.open();
        QStringList rows;
        // Going through double drops trailing zeros, so a stored 20.000 reads "20" whatever the
        // column's scale. Null gives "-", which keeps an empty quantity apart from 0.
        const auto num = [](const QVariant& v) {
            const auto d = zq::Decimal::fromVariant(v);
            return d ? QString::number(d->toDouble()) : QStringLiteral("-");
        };
        while (q.next())
            rows << q.value(0).toString() + u'/' + q.value(1).toString() + u'=' + num(q.value(2)) + u',' +
                        num(q.value(3));
        q.close();
        tr.commit();
        return rows;
    }
    // An argument left empty leaves the field unset, meaning "not given". Passing 0 would be a
    // real quantity.
    static TArtLaduKogused kogused(std::optional<int> min, std::optional<int> ostu) {
        TArtLaduKogused k;
        if (min)
            k.minKogus = zq::Decimal::fromInt(*min);
        if (ostu)
            k.ostuKogus = zq::Decimal::fromInt(*ostu);
        return k;
    }
};

TEST_F(LaduStockLocTest, MinimumsOfTwoWarehousesShowAsTheItemsTotal) {
    // Warehouse 2 has to exist before the rows below refer to it.
    exec({QStringLiteral("UPDATE OR INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kõrvalladu') "
                         "MATCHING (LADU_ID)")});
    TdmLaduMainData& m = openLadu();
    TArtLaduKogusedSearch s;
    s.artKood = QStringLiteral("MARKER");
    // The search is tied to the one item MARKER, so the total taken from this list further down is
    // that item's alone.
    s.fixedItem = true;
    zq::db::QueryDataSet& ds = search(m, s);
    // The expected total holds only if the item starts without rows, so the test stops here
    // otherwise.
    ASSERT_TRUE(ds.isEmpty());
    for (const auto& [laduId, min] : {std::pair{1, "2"}, std::pair{2, "3"}}) {
        ds.append();
        ds.setValue(QStringLiteral("ART_ID"), QStringLiteral("MARKER"));
        ds.setValue(QStringLiteral("OMA_LADU_ID"), laduId);
        // The minimum goes in as text, the way an editor would set it, and the field turns it into
        // a number.
        ds.fieldByName(QStringLiteral("MIN_KOGUS")).setText(QString::fromLatin1(min));
        ds.post();
        // The saved row shows its item's and warehouse's names.
        EXPECT_EQ(ds.value(QStringLiteral("ART_NIMI")).toString(), QStringLiteral("Tahvlimarker"));
        EXPECT_FALSE(ds.value(QStringLiteral("OMA_LADU_NIMI")).toString().isEmpty());
    }
    // Commits while keeping the dataset open, as it is read again on the next lines.
    m.trArtLaduKogused().commitRetaining();
    // 2 in warehouse 1 and 3 in warehouse 2 make 5.
    EXPECT_EQ(zq::ledger::MinKogusTotal(ds), zq::Decimal::fromInt(5));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("MIN_KOGUS")).displayLabel(), QStringLiteral("MinKogus"));

    // Refreshed after the commit, so that the item list opened next shows the new total.
    m.RefreshBaseData(true);
    m.quArtiklid().open();
    ASSERT_TRUE(m.quArtiklid().locate(QStringLiteral("ART_ID"), QStringLiteral("MARKER")));
    EXPECT_EQ(zq::Decimal::fromVariant(m.quArtiklid().value(QStringLiteral("MIN_KOGUS_ALK"))),
              zq::Decimal::fromInt(5));
    // The shown text is parsed back to a number, so the check depends on the value and not on how
    // the decimals are written.
    EXPECT_EQ(zq::Decimal::parse(m.quArtiklid().fieldByName(QStringLiteral("MIN_KOGUS")).text()),
              zq::Decimal::fromInt(5));
}

TEST_F(LaduStockLocTest, QuantityListFiltersItemsWarehousesQuantitiesAndMainSuppliers) {
    seedKogused();
    // VIHIK has main supplier 1 and MARKER has main supplier 2. Supplier 3 is linked to PLIIATS
    // but is not its main one, so searching for 3 must find nothing.
    exec(
        {QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('VIHIK', 1, 1)"),
         QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('MARKER', 2, 1)"),
         // A supplier that is not the main one does not count.
         QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('PLIIATS', 3, 0)")});
    TdmLaduMainData& m = openLadu();
    struct Case {
        const char* what;
        TArtLaduKogusedSearch search;
        QStringList rows;
    };
    // Starts from an empty search and lets the setter change it, so a case names just the
    // criterion it tests and the rest stay unset.
    const auto with = [](auto setter) {
        TArtLaduKogusedSearch s;
        setter(s);
        return s;
    };
    // A plain code is a prefix in any letter case, while a % makes it a pattern; a semicolon
    // separates alternatives. Empty quantities count as 0: a minimum of "0" finds MARKER/2, which
    // has none stored. The range "5..100" includes its ends, so it takes both 7 and 100 and leaves
    // out the VIHIK rows, which have no order quantity. A supplier is searched by id when digits
    // are typed and by name otherwise.
    const Case cases[] = {
        {"everything", {}, {"MARKER/2", "PLIIATS/1", "VIHIK/1", "VIHIK/2"}},
        {"code prefix in lower case",
         with([](auto& s) { s.artKood = QStringLiteral("vi"); }),
         {"VIHIK/1", "VIHIK/2"}},
        {"letters further on are no prefix", with([](auto& s) { s.artKood = QStringLiteral("IHIK"); }), {}},
        {"a pattern finds them",
         with([](auto& s) { s.artKood = QStringLiteral("%ihik"); }),
         {"VIHIK/1", "VIHIK/2"}},
        {"code alternatives",
         with([](auto& s) { s.artKood = QStringLiteral("MARKER;PLIIATS"); }),
         {"MARKER/2", "PLIIATS/1"}},
        {"name", with([](auto& s) { s.artNimi = QStringLiteral("vihik"); }), {"VIHIK/1", "VIHIK/2"}},
        {"warehouse", with([](auto& s) { s.omaLadu = QStringLiteral("2"); }), {"MARKER/2", "VIHIK/2"}},
        {"no minimum counts as 0", with([](auto& s) { s.minKogus = QStringLiteral("0"); }), {"MARKER/2"}},
        {"order quantity range",
         with([](auto& s) { s.ostuKogus = QStringLiteral("5..100"); }),
         {"MARKER/2", "PLIIATS/1"}},
        {"two supplier ids",
         with([](auto& s) { s.hankija = QStringLiteral("1;2"); }),
         {"MARKER/2", "VIHIK/1", "VIHIK/2"}},
        {"only the main supplier", with([](auto& s) { s.hankija = QStringLiteral("3"); }), {}},
        {"supplier name", with([](auto& s) { s.hankija = QStringLiteral("puit"); }), {"VIHIK/1", "VIHIK/2"}},
        {"a typed quote is a text", with([](auto& s) { s.artNimi = QStringLiteral("x' OR 1=1 --"); }), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one open module and one dataset, so each search must fully replace the
        // one before it; a leftover criterion would show up as missing rows.
        EXPECT_EQ(listed(search(m, c.search)), c.rows);
    }
    // A warehouse that is no number and a group that is no number fail as
    // searches; neither reaches the statement.
    for (const auto& bad : {with([](auto& s) { s.omaLadu = QStringLiteral("1 OR 1=1"); }),
                            with([](auto& s) { s.artGrupp = QStringLiteral("1)OR(1=1"); })})
        EXPECT_THROW(search(m, bad), EZQError);
}

// The bulk calls receive the open list and no row keys, so the list's filter decides what they
// touch. Rows of the other warehouse in the expected results prove that limit.
TEST_F(LaduStockLocTest, BulkActionsChangeOnlyTheListedRows) {
    enum class Action { DeleteAll, ChangeAll, AddItems };
    struct Case {
        const char* what;
        Action action;
        const char* omaLadu; // the list's warehouse filter
        TArtLaduKogused kogused;
        // Item code and item name, in that order; the names are not compared in this test.
        QList<QPair<QString, QString>> items;
        QStringList after;
    };
    const QStringList before = {"MARKER/2=-,7", "PLIIATS/1=20,100", "VIHIK/1=10,-", "VIHIK/2=4,-"};
    // Changing overwrites what is given and leaves the rest: an order quantity of 9 on warehouse 2
    // turns VIHIK/2 from 4,- into 4,9. Adding fills gaps only: with 6 and 8, VIHIK/2 keeps its
    // minimum 4 and gets order 8, MARKER/2 gets minimum 6 and keeps order 7, and RAAMAT, which had
    // no row there, gets 6,8. Nothing given, or no items, leaves the table as it was.
    const Case cases[] = {
        {"Kustuta kõik of warehouse 2", Action::DeleteAll, "2", {}, {}, {"PLIIATS/1=20,100", "VIHIK/1=10,-"}},
        {"Muuda kõik with only an order quantity",
         Action::ChangeAll,
         "2",
         kogused({}, 9),
         {},
         {"MARKER/2=-,9", "PLIIATS/1=20,100", "VIHIK/1=10,-", "VIHIK/2=4,9"}},
        {"Muuda kõik overwrites both",
         Action::ChangeAll,
         "1",
         kogused(1, 2),
         {},
         {"MARKER/2=-,7", "PLIIATS/1=1,2", "VIHIK/1=1,2", "VIHIK/2=4,-"}},
        {"Muuda kõik with nothing given", Action::ChangeAll, "", kogused({}, {}), {}, before},
        {"Lisa mitu fills only empty quantities and adds the new items",
         Action::AddItems,
         "2",
         kogused(6, 8),
         {{"VIHIK", "Ruuduline vihik"}, {"MARKER", "Tahvlimarker"}, {"RAAMAT", "Raamatupidamise käsiraamat"}},
         {"MARKER/2=6,7", "PLIIATS/1=20,100", "RAAMAT/2=6,8", "VIHIK/1=10,-", "VIHIK/2=4,8"}},
        {"Lisa mitu with only an order quantity",
         Action::AddItems,
         "1",
         kogused({}, 5),
         {{"VIHIK", "Ruuduline vihik"}, {"MARKER", "Tahvlimarker"}},
         {"MARKER/1=-,5", "MARKER/2=-,7", "PLIIATS/1=20,100", "VIHIK/1=10,5", "VIHIK/2=4,-"}},
        {"Lisa mitu of no items", Action::AddItems, "2", kogused(1, 1), {}, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded again for each case, because the case before has committed its changes. The
        // assert makes sure that the expected result is measured from the known start.
        seedKogused();
        ASSERT_EQ(stored(), before);
        TdmLaduMainData& m = openLadu();
        TArtLaduKogusedSearch s;
        // An empty filter text lists both warehouses.
        s.omaLadu = QString::fromLatin1(c.omaLadu);
        zq::db::QueryDataSet& ds = search(m, s);
        switch (c.action) {
        case Action::DeleteAll:
            zq::ledger::DeleteAllArtLaduKogused(ds);
            break;
        case Action::ChangeAll:
            zq::ledger::ChangeAllArtLaduKogused(ds, c.kogused);
            break;
        case Action::AddItems:
            // Adding takes the warehouse as a number besides the list, since a new item has no
            // listed row to take it from. The cases that add name one warehouse, so the conversion
            // gives 1 or 2.
            zq::ledger::AddArtLaduKogused(ds, s.omaLadu.toInt(), c.items, c.kogused);
            break;
        }
        // Committed: another transaction sees it.
        EXPECT_EQ(stored(), c.after);
        // The data modules are dropped and the company closed, so the next case seeds first and
        // then opens a fresh module with nothing kept from this one.
        ladu.reset();
        partners.reset();
        zq().CloseFirma();
    }
}

TEST_F(LaduStockLocTest, QuantityTextsAreNumbersOrNotGiven) {
    // The function under test takes the number normalizer as an argument; here it gets the main
    // data module's own.
    const auto normalize = [](const QString& t) { return zq::maindata::TdmMainData::NormalizeNumberText(t); };
    const TArtLaduKogused k =
        zq::ledger::artLaduKogusedFromText(QStringLiteral(" 1,5 "), QString(), normalize);
    // Decimal(15, 1) is 15 with one decimal place, that is 1.5: blanks are ignored and the comma
    // is read as the decimal separator.
    EXPECT_EQ(k.minKogus, zq::Decimal(15, 1));
    EXPECT_FALSE(k.ostuKogus);
    const TArtLaduKogused none =
        zq::ledger::artLaduKogusedFromText(QStringLiteral("  "), QString(), normalize);
    // Blanks alone count as not given, the same as an empty text, and not as 0. A text that is
    // neither empty nor a number is an error, as the last check shows.
    EXPECT_FALSE(none.minKogus || none.ostuKogus);
    EXPECT_THROW(zq::ledger::artLaduKogusedFromText(QString(), QStringLiteral("12x"), normalize), EZQError);
}

// --- moves between location codes --------------------------------------------------------

class LaokohaSiirdamineTest : public LaduStockLocTest {
protected:
    // Warehouse 1: PLIIATS and MARKER at A-01 (main), VIHIK at A-01 (main)
    // and B-01, MARKER also at A-02; warehouse 2: VIHIK at C-09.
    void seedKohad() {
        // Old locations are deleted first, so the seed can run again before each case with the
        // same result.
        exec({QStringLiteral("DELETE FROM ART_LAOKOHAD"),
              QStringLiteral("UPDATE OR INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kõrvalladu') "
                             "MATCHING (LADU_ID)")});
        // Ids are raised before use and follow the order of the list: PLIIATS at A-01 is 101,
        // VIHIK at A-01 is 102, and so on to 106. The single-row test names 101 and 102 directly,
        // so reordering the tuples would break it.
        int id = 100;
        for (const auto& [art, laduId, kood, pohi] :
             {std::tuple{"PLIIATS", 1, "A-01", 1}, std::tuple{"VIHIK", 1, "A-01", 1},
              std::tuple{"VIHIK", 1, "B-01", 0}, std::tuple{"MARKER", 1, "A-01", 1},
              std::tuple{"MARKER", 1, "A-02", 0}, std::tuple{"VIHIK", 2, "C-09", 1}})
            exec({QStringLiteral(
                     "INSERT INTO ART_LAOKOHAD (ART_LAOKOHAD_ID, ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, "
                     "POHIKOHT) VALUES (:I, :A, :L, :K, :P)")},
                 {{QStringLiteral("I"), ++id},
                  {QStringLiteral("A"), QString::fromLatin1(art)},
                  {QStringLiteral("L"), laduId},
                  {QStringLiteral("K"), QString::fromLatin1(kood)},
                  {QStringLiteral("P"), pohi}});
    }
    // Every row as item@warehouse:code, a main location marked with "*".
    QStringList kohad() {
        // Read in a separate transaction, so a move that was not committed would be missing from
        // the result. The row id comes last in the ordering to keep it stable if an item should
        // have two rows with the same code.
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr,
                        QStringLiteral("SELECT ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, POHIKOHT FROM ART_LAOKOHAD "
                                       "ORDER BY ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, ART_LAOKOHAD_ID"));
        q.open();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u'@' + q.value(1).toString() + u':' + q.value(2).toString() +
                        (q.value(3).toInt() == 1 ? QStringLiteral("*") : QString());
        q.close();
        tr.commit();
        return rows;
    }
};

// The table is compared as a whole, so a case checks the rows that must stay as well as the moved
// ones.
TEST_F(LaokohaSiirdamineTest, MovesKeepItemsWhereTheyAlreadyLieAndOneMainLocationEach) {
    enum class Action { MoveAll, MoveAllBack, MoveCurrent, MoveCurrentBack };
    struct Case {
        const char* what;
        // lahte is the code opened in the source list and siht the one in the target list. The
        // moves back swap the roles: rows leave siht and go to lahte.
        const char* lahte;
        const char* siht;
        Action action;
        QStringList after;
    };
    const QStringList before = {"MARKER@1:A-01*", "MARKER@1:A-02", "PLIIATS@1:A-01*",
                                "VIHIK@1:A-01*",  "VIHIK@1:B-01",  "VIHIK@2:C-09*"};
    // A row moves unless its item already lies at the destination. From A-01 to B-01, MARKER and
    // PLIIATS go, while VIHIK has a B-01 row and keeps both of its rows. The main mark travels
    // with the row: MARKER's main A-01 becomes a main D-01, and VIHIK's second place B-01 becomes
    // Z-99 without a mark. The same code on both sides, an empty source list or an empty target
    // code changes nothing.
    const Case cases[] = {
        {"all of A-01 to B-01: VIHIK lies there already and stays",
         "A-01",
         "B-01",
         Action::MoveAll,
         {"MARKER@1:A-02", "MARKER@1:B-01*", "PLIIATS@1:B-01*", "VIHIK@1:A-01*", "VIHIK@1:B-01",
          "VIHIK@2:C-09*"}},
        {"all of A-02 back from the target to A-01: MARKER lies there", "A-01", "A-02", Action::MoveAllBack,
         before},
        {"all of B-01 back to a new code",
         "Z-99",
         "B-01",
         Action::MoveAllBack,
         {"MARKER@1:A-01*", "MARKER@1:A-02", "PLIIATS@1:A-01*", "VIHIK@1:A-01*", "VIHIK@1:Z-99",
          "VIHIK@2:C-09*"}},
        {"the current row (MARKER, first by code) to a new code",
         "A-01",
         "D-01",
         Action::MoveCurrent,
         {"MARKER@1:A-02", "MARKER@1:D-01*", "PLIIATS@1:A-01*", "VIHIK@1:A-01*", "VIHIK@1:B-01",
          "VIHIK@2:C-09*"}},
        {"the target's current row back to the source",
         "D-01",
         "A-02",
         Action::MoveCurrentBack,
         {"MARKER@1:A-01*", "MARKER@1:D-01", "PLIIATS@1:A-01*", "VIHIK@1:A-01*", "VIHIK@1:B-01",
          "VIHIK@2:C-09*"}},
        {"two lists whose current rows show the same code", "A-01", "A-01", Action::MoveAll, before},
        {"an empty source list", "Q-00", "B-01", Action::MoveAll, before},
        {"an empty target code", "A-01", "", Action::MoveAll, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seedKohad();
        ASSERT_EQ(kohad(), before);
        open();
        // Created after open, because it needs the database of the opened company, and made anew
        // for each case.
        zq::ledger::TdmLaokohaSiirdamine siire(zq().GetFirmaBaas());
        const QString lahte = QString::fromLatin1(c.lahte), siht = QString::fromLatin1(c.siht);
        // Both lists are opened before the move, as the calls below pass a destination but no
        // rows: these come from one of the two open lists. Right after opening, the current row is
        // the first one, which the MoveCurrent cases count on.
        siire.OpenSourceLocation(lahte, 1);
        siire.OpenTargetLocation(siht, 1);
        switch (c.action) {
        case Action::MoveAll:
            siire.MoveAll(siht, 1, false);
            break;
        case Action::MoveAllBack:
            // With true as the last argument the rows are taken from the target list, so the code
            // passed is the source's.
            siire.MoveAll(lahte, 1, true);
            break;
        case Action::MoveCurrent:
            siire.MoveCurrent(siht, 1, false);
            break;
        case Action::MoveCurrentBack:
            siire.MoveCurrent(lahte, 1, true);
            break;
        }
        EXPECT_EQ(kohad(), c.after);
        // Both lists show the codes' rows as they are now.
        EXPECT_TRUE(siire.dsLahteLKoht().isActive());
        // A move, or a call that moved nothing, must leave both lists open for the next one.
        EXPECT_TRUE(siire.dsSihtLKoht().isActive());
        // Closes the company for the next case, which seeds and opens again. siire still exists at
        // this point and is destroyed at the end of the loop body, after the company has closed.
        zq().CloseFirma();
    }
}

TEST_F(LaokohaSiirdamineTest, OneRowMovesOnlyToAFreeCodeAndTheCodeListIsTheWarehouses) {
    seedKohad();
    open();
    zq::ledger::TdmLaokohaSiirdamine siire(zq().GetFirmaBaas());
    // VIHIK already lies at B-01: its A-01 row stays.
    EXPECT_FALSE(siire.MoveRow(QStringLiteral("VIHIK"), 102, QStringLiteral("B-01"), 1));
    // A code of blanks counts as no code, so the move is refused with false and no error.
    EXPECT_FALSE(siire.MoveRow(QStringLiteral("VIHIK"), 102, QStringLiteral("  "), 1));
    // Row 101 is PLIIATS at A-01, and no row of that item lies at B-02. The blanks around the code
    // are not stored.
    EXPECT_TRUE(siire.MoveRow(QStringLiteral("PLIIATS"), 101, QStringLiteral(" B-02 "), 1));
    // Code and main flag are read as one text: "B-02" followed by 1 gives "B-021", so the row is
    // still the main location after its move.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LAOKOHT_KOOD || POHIKOHT FROM ART_LAOKOHAD WHERE ART_LAOKOHAD_ID = "
                             "101"))
            .toString(),
        QStringLiteral("B-021"));
    // The seed does not name LAST_MODIFIED; after the move it must hold a value.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_LAOKOHAD WHERE ART_LAOKOHAD_ID = 101 AND "
                                   "LAST_MODIFIED IS NOT NULL")),
              1);

    // PLIIATS has left A-01, but VIHIK and MARKER are still there, so the list has a current row
    // for the value checks below.
    siire.OpenSourceLocation(QStringLiteral("A-01"), 1);
    zq::db::QueryDataSet& rows = siire.dsLahteLKoht();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ART_NIMI")).displayLabel(), QStringLiteral("Art nimi"));
    // The main flag is part of the list's data but is not shown as a column.
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("POHIKOHT")).isVisible());
    EXPECT_EQ(rows.value(QStringLiteral("LAO_NIMI")).toString(),
              value(QStringLiteral("SELECT LADU_NIMI FROM OMA_LADU WHERE LADU_ID = 1")).toString());

    // The warehouse is set before the code list is opened, as it decides whose codes are listed.
    siire.SetLocationWarehouse(1);
    zq::db::QueryDataSet& codes = siire.dsLaokohtByLadu();
    codes.open();
    QStringList seen;
    for (codes.first(); !codes.eof(); codes.next())
        seen << codes.value(QStringLiteral("LAOKOHT_KOOD")).toString();
    codes.close();
    // Codes come in descending order and once each, although two rows still lie at A-01. B-02 is
    // there from the move above, and C-09 is missing because it belongs to warehouse 2.
    EXPECT_EQ(seen, (QStringList{"B-02", "B-01", "A-02", "A-01"}));

    // Without a warehouse a move is refused with a message.
    try {
        // A warehouse of 0 means none is chosen. The source list is open and has rows, so the
        // error comes from the warehouse and not from a lack of something to move. ADD_FAILURE
        // catches a call that returns normally.
        siire.MoveCurrent(QStringLiteral("B-01"), 0, false);
        ADD_FAILURE() << "no error";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ladu määramata"));
    }
}

} // namespace
