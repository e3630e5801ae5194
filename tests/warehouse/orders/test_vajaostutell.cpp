// The purchase need proposal read from stock documents: per main supplier
// and item the stock, the open sales and purchase quantities, the need and
// the quantity to order; and the batch that makes the purchase orders of
// it, one per supplier, an order that fails abandoned whole.

#include "core/db/querydataset.h"
#include "tests/warehouse/orders/dok_run_aken.h"
#include "tests/warehouse/orders/orders_fixture.h"
#include "warehouse/orders/vajaostutell.h"
#include "warehouse/orders/vajaostutellrun.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zq::test {
namespace {

using zq::orders::TVajaOstuTell;
using zq::orders::TVajaOstuTellRun;
using zq::orders::VajaOstuTellFilter;

// The 'g' format drops trailing zeros, so a stored 3.0000 prints as 3 and the expected texts can
// stay short.
QString num(const zq::Decimal& d) {
    return QString::number(d.toDouble(), 'g', 12);
}

// The helpers are public, and the two inherited names are made so, because the set-up functions of
// the need table are lambdas outside the class and reach them through a reference.
class VajaOstuTell : public OrdersTest {
public:
    using OrdersTest::storeDoc;
    using OrdersTest::sysFirma;
    // Items of the demo company lose their stocked mark here, while item() inserts its own with
    // LADUSTATUD 1, so the proposal lists what the test itself has added.
    void SetUp() override {
        OrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        // The company's own suppliers' items make way for each test's.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE ARTIKKEL SET LADUSTATUD = 0")});
    }
    // A stocked item of supplier 4 (or none) with its own minimum, minimum
    // order and multiple.
    void item(const char* art, QVariant minKogus, QVariant minTellimus = {}, QVariant kordsus = {},
              int partId = 4) {
        // An empty minKogus leaves the item without a minimum of its own, which differs from a
        // minimum of 0: the warehouse minimums then take its place.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, LADUSTATUD, MIN_KOGUS) "
                                    "VALUES (:A, :A || ' nimi', 'tk', 1, 1, :M)")},
                    {{QStringLiteral("A"), QString::fromLatin1(art)}, {QStringLiteral("M"), minKogus}});
        // With partId 0 no supplier row is written, and the proposal gathers such an item under
        // supplier 0. Minimum order and multiple live in the supplier row, so they have no effect
        // for that item.
        if (partId > 0)
            execAsOwner(
                sysFirma,
                {QStringLiteral("INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, "
                                "PART_ART_ID, MIN_TELLIMUS, TELL_KORDSUSE_KOGUS) VALUES "
                                "(NEXT VALUE FOR GEN_ART_HANKIJAD_ID, :A, :P, 1, 'H-' || :A, :MT, :K)")},
                {{QStringLiteral("A"), QString::fromLatin1(art)},
                 {QStringLiteral("P"), partId},
                 {QStringLiteral("MT"), minTellimus},
                 {QStringLiteral("K"), kordsus}});
    }
    // A minimum for one warehouse, kept apart from the item's own MIN_KOGUS; an item can have
    // both.
    void laduMin(const char* art, int laduId, int min) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_LADU_KOGUS_ID, ART_ID, LADU_ID, MIN_KOGUS) "
                            "VALUES (NEXT VALUE FOR GEN_ART_LADU_KOGUS_ID, :A, :L, :M)")},
            {{QStringLiteral("A"), QString::fromLatin1(art)},
             {QStringLiteral("L"), laduId},
             {QStringLiteral("M"), min}});
    }
    // Stock moved by a document of no order kind: into `siht`, out of
    // `lahte` (0: none).
    void move(const char* art, const char* kogus, int siht, int lahte = 0) {
        // storeDoc puts the stock into warehouse 1, so the row's warehouses are then replaced by
        // those asked for. For example, move("A", "4", 20, 1) ends as a transfer of 4 from
        // warehouse 1 to 20. The header keeps what storeDoc wrote.
        const int row = storeDoc("ALG", 0, QDate(2026, 1, 2), {{art, kogus, "1"}}, true).front();
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE L_DOK_READ SET SIHT_LADU = :S, LAHTE_LADU = :L WHERE L_DOK_READ_ID = "
                            ":ID")},
            {{QStringLiteral("S"), siht > 0 ? QVariant(siht) : QVariant()},
             {QStringLiteral("L"), lahte > 0 ? QVariant(lahte) : QVariant()},
             {QStringLiteral("ID"), row}});
    }
    // A sales order row and its id (its row number as deliveries name it).
    int salesOrder(int partId, const char* art, const char* kogus, QDate tahtaeg = {},
                   QDate kuup = QDate(2026, 1, 10)) {
        const int row = storeDoc("MTE", partId, kuup, {{art, kogus, "1"}}).front();
        // The deadline belongs to the header, which is found through the row. Without a valid date
        // it stays unset, and the order's own date then decides whether the order falls within
        // tarneKuni.
        if (tahtaeg.isValid())
            execAsOwner(
                sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET TARNETAHTAEG = :T WHERE L_DOK_HEAD_ID = (SELECT "
                                "L_DOK_HEAD_ID FROM L_DOK_READ WHERE L_DOK_READ_ID = :ID)")},
                {{QStringLiteral("T"), tahtaeg}, {QStringLiteral("ID"), row}});
        return row;
    }
    void delivery(int partId, const char* art, const char* kogus, int orderRow) {
        // As an 'MYA' document that moves stock it does two things at once: it takes the quantity
        // out of warehouse 1 and reduces what is open on the order row it names.
        storeDoc("MYA", partId, QDate(2026, 1, 12), {{art, kogus, "1", orderRow}}, true);
    }
    // The item rows as "supplier:item L=stock M=minimum S=sales O=purchases
    // V=need T=order", in list order.
    QStringList load(const VajaOstuTellFilter& f = {}) {
        // One proposal object serves the whole test, and each Load fills it anew for the filter
        // given.
        proposal.Load(*tr, f);
        QStringList out;
        for (const zq::orders::VajaPartner* p : proposal.Partnerid())
            for (const zq::orders::VajaArtikkel* a : proposal.Artiklid(p->partId))
                out << QStringLiteral("%1:%2 L=%3 M=%4 S=%5 O=%6 V=%7 T=%8")
                           .arg(p->partId)
                           .arg(a->artId, num(a->laojaak), num(a->minKogus), num(a->mTellVolg),
                                num(a->oTellVolg), num(a->vajalikKogus), num(a->tellKogus));
        return out;
    }
    TVajaOstuTell proposal;
};

// One line of the need table: setUp writes the documents and items, filter changes the default
// filter, and expected holds the texts that load() should give, in order. An empty filter means
// that the default stays.
struct NeedCase {
    const char* name;
    std::function<void(VajaOstuTell&)> setUp;
    std::function<void(VajaOstuTellFilter&)> filter;
    QStringList expected;
};

TEST_F(VajaOstuTell, TheNeedTable) {
    const QDate kuni(2026, 1, 31);
    const NeedCase cases[] = {
        {"minimum 10, sales 4, stock 3, purchases 5, minimum order 8, multiple 5",
         [](VajaOstuTell& t) {
             // Minimum 10 plus sales 4, less stock 3 and purchases 5, gives a need of 6. The
             // minimum order lifts it to 8 and the multiple of 5 rounds that up to 10.
             t.item("A", 10, 8, 5);
             t.move("A", "3", 1);
             t.salesOrder(1, "A", "4");
             t.storeDoc("OTE", 4, QDate(2026, 1, 8), {{"A", "5", "1"}});
         },
         {},
         {QStringLiteral("4:A L=3 M=10 S=4 O=5 V=6 T=10")}},
        {"open sales per customer: 5 ordered 7 delivered, 4 ordered 1 delivered",
         [](VajaOstuTell& t) {
             // Customer 1 got 7 against 5 and counts as 0 open, not as -2; customer 5 has 4 - 1 =
             // 3 open, so S is 3. Stock is 20 - 7 - 1 = 12 and the need 0 + 3 - 12 = -9.
             t.item("A", {});
             t.move("A", "20", 1);
             t.delivery(1, "A", "7", t.salesOrder(1, "A", "5"));
             t.delivery(5, "A", "1", t.salesOrder(5, "A", "4"));
         },
         {},
         {QStringLiteral("4:A L=12 M=0 S=3 O=0 V=-9 T=0")}},
        {"a purchase delivered beyond its order leaves nothing open",
         [](VajaOstuTell& t) {
             // Ordered 2 and delivered 3 would be -1 open, but it counts as 0. The 3 received are
             // in stock, so the need is 5 - 3 = 2.
             t.item("A", 5);
             t.storeDoc("OTE", 4, QDate(2026, 1, 8), {{"A", "2", "1"}});
             t.storeDoc("OSA", 4, QDate(2026, 1, 9), {{"A", "3", "1"}}, true);
         },
         {},
         {QStringLiteral("4:A L=3 M=5 S=0 O=0 V=2 T=2")}},
        {"a transfer lowers the one warehouse",
         [](VajaOstuTell& t) {
             // Warehouse 1 received 10 and sent 4 on to warehouse 20, which leaves 6 there and a
             // need of 10 - 6 = 4.
             t.item("A", 10);
             t.move("A", "10", 1);
             t.move("A", "4", 20, 1);
         },
         [](VajaOstuTellFilter& f) { f.laduId = 1; },
         {QStringLiteral("4:A L=6 M=10 S=0 O=0 V=4 T=4")}},
        {"and all warehouses not at all",
         [](VajaOstuTell& t) {
             // The 4 leave warehouse 1 and arrive in 20, so the total stays 10 and the need is 12
             // - 10 = 2.
             t.item("A", 12);
             t.move("A", "10", 1);
             t.move("A", "4", 20, 1);
         },
         {},
         {QStringLiteral("4:A L=10 M=12 S=0 O=0 V=2 T=2")}},
        {"a warehouse left out of the overall stock counts alone",
         [](VajaOstuTell& t) {
             // The mark keeps warehouse 20 out of the overall stock, yet the filter asks for this
             // very warehouse, so its 7 count and the need is 3.
             execAsOwner(t.sysFirma, {QStringLiteral("UPDATE OMA_LADU SET KAJASTA_YLDISES_LAOSEISUS = 0 "
                                                     "WHERE LADU_ID = 20")});
             t.item("A", 10);
             t.move("A", "7", 20);
         },
         [](VajaOstuTellFilter& f) { f.laduId = 20; },
         {QStringLiteral("4:A L=7 M=10 S=0 O=0 V=3 T=3")}},
        {"but not in all warehouses",
         [](VajaOstuTell& t) {
             // The same stock without a warehouse in the filter: the 7 are left out, L is 0 and
             // the whole minimum of 10 is needed.
             execAsOwner(t.sysFirma, {QStringLiteral("UPDATE OMA_LADU SET KAJASTA_YLDISES_LAOSEISUS = 0 "
                                                     "WHERE LADU_ID = 20")});
             t.item("A", 10);
             t.move("A", "7", 20);
         },
         {},
         {QStringLiteral("4:A L=0 M=10 S=0 O=0 V=10 T=10")}},
        {"past the deadline an order and its delivery do not count; no deadline of its own: its date",
         [kuni](VajaOstuTell& t) {
             // The order for 6 is due on 1 February, a day too late, so neither it nor its
             // delivery enters the sales figure; the 2 delivered still left the warehouse, hence
             // L=-2. The order for 3 is dated on the limit itself and counts, the one for 9 is
             // dated 3 February and does not. The need is 0 + 3 + 2 = 5.
             t.item("A", {});
             t.delivery(1, "A", "2", t.salesOrder(1, "A", "6", kuni.addDays(1)));
             t.salesOrder(5, "A", "3", {}, kuni);
             t.salesOrder(2, "A", "9", {}, kuni.addDays(3));
         },
         [kuni](VajaOstuTellFilter& f) { f.tarneKuni = kuni; },
         {QStringLiteral("4:A L=-2 M=0 S=3 O=0 V=5 T=5")}},
        {"the own minimum counts, the column shows the warehouse sum; without one the sum counts",
         [](VajaOstuTell& t) {
             // Both items show M=30, the sum of 20 and 10. A is reckoned with its own 10, while B,
             // having none, is reckoned with the 30.
             t.item("A", 10);
             t.laduMin("A", 1, 20);
             t.laduMin("A", 20, 10);
             t.item("B", {});
             t.laduMin("B", 1, 20);
             t.laduMin("B", 20, 10);
         },
         {},
         {QStringLiteral("4:A L=0 M=30 S=0 O=0 V=10 T=10"),
          QStringLiteral("4:B L=0 M=30 S=0 O=0 V=30 T=30")}},
        {"nothing open and no need: not listed; stock above the need: negative, nothing to order",
         [](VajaOstuTell& t) {
             // A has no minimum, stock or orders and drops out of the list. B stays although its
             // need is 2 - 5 = -3, with an order quantity of 0.
             t.item("A", {});
             t.item("B", 2);
             t.move("B", "5", 1);
         },
         {},
         {QStringLiteral("4:B L=5 M=2 S=0 O=0 V=-3 T=0")}},
        {"with a supplier: its item below minimum without any order row; others and none apart",
         [](VajaOstuTell& t) {
             // B belongs to supplier 2 and C to none, so the filter for supplier 4 leaves A alone,
             // which is listed for its minimum although no document names it.
             t.item("A", 4);
             t.item("B", 4, {}, {}, 2);
             t.item("C", 4, {}, {}, 0);
         },
         [](VajaOstuTellFilter& f) { f.hankijaId = 4; },
         {QStringLiteral("4:A L=0 M=4 S=0 O=0 V=4 T=4")}},
        {"items without a main supplier gather under 0, only the needing ones when asked",
         [](VajaOstuTell& t) {
             // A needs 4 and is listed under supplier 0. B has 5 in stock against a minimum of 2,
             // and the filter for needing items removes it.
             t.item("A", 4, {}, {}, 0);
             t.item("B", 2);
             t.move("B", "5", 1);
         },
         [](VajaOstuTellFilter& f) { f.ainultTellimistVajavad = true; },
         {QStringLiteral("0:A L=0 M=4 S=0 O=0 V=4 T=4")}},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each begins by removing what the one before wrote.
        // Headers above 90000 are storeDoc's. The supplier and warehouse rows go before the items
        // they name, and the warehouse mark is reset because two cases set it to 0; with NULL a
        // warehouse counts in the overall stock.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID > 90000"),
                               QStringLiteral("DELETE FROM ART_LADU_KOGUS WHERE ART_ID IN ('A', 'B', 'C')"),
                               QStringLiteral("DELETE FROM ART_HANKIJAD WHERE ART_ID IN ('A', 'B', 'C')"),
                               QStringLiteral("DELETE FROM ARTIKKEL WHERE ART_ID IN ('A', 'B', 'C')"),
                               QStringLiteral("UPDATE OMA_LADU SET KAJASTA_YLDISES_LAOSEISUS = NULL")});
        c.setUp(*this);
        VajaOstuTellFilter f;
        // Calling an empty std::function throws, and several cases give no filter.
        if (c.filter)
            c.filter(f);
        // Joined into one text, the comparison covers the number and order of the lines too, and a
        // failure shows the whole list.
        EXPECT_EQ(load(f).join(QLatin1Char('|')).toStdString(),
                  c.expected.join(QLatin1Char('|')).toStdString());
    }
}

// Checks the arithmetic of arvutaVajadus by itself, on rows filled by hand, so it needs neither
// the fixture nor a database.
TEST(VajaOstuTellNeed, MinimumOrderAndMultiple) {
    struct Case {
        // An empty text means that the value is absent, which is not the same as "0".
        const char *min, *sales, *stock, *purchases, *minTellimus, *kordsus, *vajalik, *tell;
    };
    // In turn: 6 is raised to 8 and then to 10; 7 stays 7 without minimum order or multiple; 7
    // goes up to 7.5, three times 2.5; a need of -2 gives no order quantity even with a minimum
    // order of 8; a multiple of 0 is passed over, so 10 stays 10; and 0.33333 is cut to four
    // decimals.
    const Case cases[] = {
        {"10", "4", "3", "5", "8", "5", "6", "10"},   {"10", "0", "3", "0", "", "", "7", "7"},
        {"10", "0", "3", "0", "", "2.5", "7", "7.5"}, {"1", "0", "3", "0", "8", "5", "-2", ""},
        {"10", "0", "0", "0", "", "0", "10", "10"},   {"0.33333", "0", "0", "0", "", "", "0.3333", "0.3333"},
    };
    const auto opt = [](const char* s) -> std::optional<zq::Decimal> {
        if (!*s)
            return std::nullopt;
        return zq::Decimal::fromString(QString::fromLatin1(s));
    };
    for (const Case& c : cases) {
        zq::orders::VajaOstuTellRida r;
        r.minKogus = opt(c.min);
        r.mTellVolg = opt(c.sales);
        r.laojaak = opt(c.stock);
        r.oTellVolg = opt(c.purchases);
        r.minTellimus = opt(c.minTellimus);
        r.tellKordsuseKogus = opt(c.kordsus);
        zq::orders::arvutaVajadus(r);
        // The expected need is dereferenced, so a new case must always fill in that column.
        EXPECT_EQ(r.vajalikKogus, *opt(c.vajalik)) << c.min << "/" << c.kordsus;
        // Optionals are compared here: an empty expected text matches when no order quantity is
        // set, and a quantity of 0 would fail.
        EXPECT_EQ(r.tellKogus, opt(c.tell)) << c.min << "/" << c.kordsus;
    }
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The batch over the proposal: suppliers 4 and 2 have something to order,
// 5 has not.
class VajaOstuTellBatch : public VajaOstuTell {
protected:
    void SetUp() override {
        VajaOstuTell::SetUp();
        if (HasFatalFailure())
            return;
        // What there is to order: A needs 10, which already satisfies the minimum order of 8 and
        // the multiple of 5; B needs 3 and C needs 1. D has 4 in stock against a minimum of 1 and
        // sales of 1, a need of -2, so supplier 5 is in the proposal with nothing to order.
        item("A", 10, 8, 5);
        item("B", 3);
        item("C", 1, {}, {}, 2);
        item("D", 1, {}, {}, 5);
        move("D", "4", 1);
        salesOrder(1, "D", "1");
        // Comes after the base SetUp has inserted the 'OTE' type by SQL, so that the loaded types
        // include it.
        sets->LoadDokTypes(true);
        tr->start();
        // Loaded once, after the items and documents are written. The tests then delete and remake
        // orders without loading again, so each run starts from the same quantities.
        proposal.Load(*tr, {});
        tr->commit();
    }
    // The order date differs from the dates of the stored documents and comes back in the text of
    // orders(). With kinnitaKohe false the run shows each order in the window instead of
    // confirming it itself.
    TVajaOstuTellRun::Params params(bool kinnitaKohe = true) {
        TVajaOstuTellRun::Params p;
        p.tellimuseKuup = QDate(2026, 1, 20);
        p.tehLiikKood = QStringLiteral("OTE");
        p.kinnitaKohe = kinnitaKohe;
        return p;
    }
    // The confirmed purchase orders' rows as "supplier:item=quantity/name@date".
    std::string orders() {
        // Sorting by document and row number gives the orders in the sequence they were made. With
        // no confirmed order LIST gives NULL, which becomes an empty text. Quantities are cast to
        // whole numbers, so a fraction would not show here.
        return value(QStringLiteral(
                         "SELECT LIST(S, ' ') FROM (SELECT H.PART_ID || ':' || TRIM(R.ART_ID) || '=' || "
                         "CAST(R.KOGUS AS INTEGER) || '/' || R.LISASTR || '@' || H.DOK_KUUP AS S "
                         "FROM L_DOK_HEAD H JOIN L_DOK_READ R ON R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID "
                         "WHERE H.TEH_LIIK_KOOD = 'OTE' AND H.STATE = 0 ORDER BY H.DOK_NR, R.REA_NR) X"))
            .toString()
            .toStdString();
    }
    // The run takes a supplier by its position in the proposal, not by its id. The result is -1
    // when the supplier is not listed.
    int at(int partId) {
        const auto p = proposal.Partnerid();
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i]->partId == partId)
                return int(i);
        return -1;
    }
    int headsOf(int partId) {
        // Unlike orders() this does not look at the state, so it also finds an unconfirmed header
        // left behind. Ids from 90000 up are left out, as those belong to storeDoc.
        return value(QStringLiteral(
                         "SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OTE' AND PART_ID = :P "
                         "AND L_DOK_HEAD_ID < 90000"),
                     {{QStringLiteral("P"), partId}})
            .toInt();
    }
    // The window is assigned to, not replaced, so summary and any reference a test holds to its
    // members stay valid and show the new run. The assignment also releases documents shown in an
    // earlier run.
    std::unique_ptr<TVajaOstuTellRun> makeRun() {
        // Each run starts with a window that has seen nothing.
        aken = TestDokRunAken();
        auto run = std::make_unique<TVajaOstuTellRun>(zq(), *otsija, *sets, proposal, aken);
        run->SetLaduMainData(engineLadu.get());
        return run;
    }
    // The run reports into this object and tests read the results here, so it must outlive each
    // run made on it.
    TestDokRunAken aken;
    // The summary of the last run, as its window saw it.
    const QString& summary = aken.summary;
};

TEST_F(VajaOstuTellBatch, TheSuppliersOrdersConfirmedAtOnce) {
    // Supplier 5 is among the three, so the two orders below also show that a supplier without
    // quantities is passed over.
    ASSERT_EQ(proposal.Partnerid().size(), 3u);
    auto run = makeRun();
    // True takes the suppliers of the whole proposal. Nothing has to be shown to the user here, so
    // the batch is over when the call returns.
    run->AlustaTellimusi(true, 0, params());
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(orders(), "4:A=10/A nimi@2026-01-20 4:B=3/B nimi@2026-01-20 2:C=1/C nimi@2026-01-20");
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud tellimusi: 2\r\nDok nr: ")))
        << summary.toStdString();
    // The dots stand in the summary when more than one document was made; for a single order,
    // further down, they must be missing.
    EXPECT_TRUE(summary.contains(QStringLiteral("..."))) << summary.toStdString();
    // One supplier: the current one alone, with nothing to order none.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OTE'")});
    // False takes the one supplier at the given position. The same run object is used again, so
    // its count must start afresh: 1, not 3.
    run->AlustaTellimusi(false, at(4), params());
    EXPECT_EQ(orders(), "4:A=10/A nimi@2026-01-20 4:B=3/B nimi@2026-01-20");
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud tellimusi: 1\r\nDok nr: ")))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("..."))) << summary.toStdString();
    // Supplier 5 has nothing to order, and the summary is then the bare count without a document
    // number.
    run->AlustaTellimusi(false, at(5), params());
    EXPECT_EQ(summary, QStringLiteral("Koostatud tellimusi: 0"));
}

TEST_F(VajaOstuTellBatch, AFailingOrderIsAbandonedWholeAndTheOthersStay) {
    // The trigger refuses any row with item C, so the order of supplier 2 breaks while its rows
    // are being written. The grant lets users other than the owner raise the exception, whose text
    // the window should then receive.
    execAsOwner(
        sysFirma,
        {QStringLiteral("CREATE EXCEPTION E_TEST_OSTUTELL 'Keelatud artikkel'"),
         QStringLiteral("CREATE TRIGGER T_TEST_OSTUTELL FOR L_DOK_READ BEFORE INSERT OR UPDATE AS BEGIN "
                        "IF (NEW.ART_ID = 'C') THEN EXCEPTION E_TEST_OSTUTELL; END"),
         QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_OSTUTELL TO PUBLIC")});
    struct Case {
        const char* name;
        bool skip;
        const char* summary;
    } cases[] = {{"skipped, the batch goes on", true, "Koostatud tellimusi: 1"},
                 {"stopped there", false, "Koostatud tellimusi: 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OTE'")});
        auto run = makeRun();
        const QStringList& errors = aken.errors;
        // The window's answer to the error: true lets the batch go on, false ends it.
        aken.goOnAfterError = c.skip;
        run->AlustaTellimusi(true, 0, params());
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.value(0).contains(QStringLiteral("Keelatud artikkel")))
            << errors.join(u'|').toStdString();
        // The supplier before it keeps its order; nothing of the failed one.
        EXPECT_EQ(orders(), "4:A=10/A nimi@2026-01-20 4:B=3/B nimi@2026-01-20");
        // headsOf ignores the state, so this also proves that no unfinished header remains.
        EXPECT_EQ(headsOf(2), 0);
        EXPECT_TRUE(summary.startsWith(QLatin1String(c.summary))) << summary.toStdString();
        // The note must be there exactly when the batch was stopped, hence the comparison with
        // !c.skip.
        EXPECT_EQ(summary.contains(QStringLiteral("\r\n\r\nProtsess katkestatud!")), !c.skip)
            << summary.toStdString();
    }
}

// Follows the batch through orders it cannot finish by itself. It hands a document to the window
// and waits until DokumentSuletud tells how that window closed; the first order is dropped, the
// second is kept.
TEST_F(VajaOstuTellBatch, ShownOrdersCountWhenTheirWindowKeepsThem) {
    const struct Case {
        const char* name;
        bool kinnitaKohe;
        bool mandatory;
    } cases[] = {{"shown for confirmation", false, false},
                 {"confirm at once lacking a mandatory entry", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OTE'")});
        if (c.mandatory) {
            zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("OTE"), QStringLiteral("OTE"));
            ASSERT_NE(desc, nullptr);
            // The mandatory field is added to the type description held by sets, not to one
            // document, so it stays for the rest of the test. The case that needs it therefore
            // comes last.
            desc->screenForm().AddControl(QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"),
                                          QStringLiteral("SELGITUS"), true, true, true, {}, true);
        }
        auto run = makeRun();
        std::vector<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>>& shown = aken.shown;
        const std::vector<QStringList>& lists = aken.lists;
        const int& asked = aken.stopAsked;
        run->AlustaTellimusi(true, 0, params(c.kinnitaKohe));
        // One document, not two: the call has returned, but supplier 2 has to wait until the first
        // window is closed.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(lists.back(), c.mandatory ? QStringList{QStringLiteral("Selgitus")} : QStringList{});
        EXPECT_EQ(shown.back()->quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 4);
        // Closed with nothing kept: asked, No goes on with the next supplier.
        shown.back()->CancelEdit();
        // An id of 0 reports that no document was kept. The run then asks whether to stop, and
        // with stopAfterUnsaved false it goes on to supplier 2.
        run->DokumentSuletud(0);
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(shown.size(), 2u);
        // Refers to the document itself and not to its place in the vector.
        zq::stockdocs::TdmLDokDesktop& second = *shown.back();
        EXPECT_EQ(second.quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 2);
        second.quLDokHead().edit();
        // In the second case this is the missing mandatory entry, filled in as the user would do
        // it before posting.
        second.quLDokHead().setValue(QStringLiteral("SELGITUS"), QStringLiteral("Tellimus"));
        second.quLDokHead().post();
        ASSERT_EQ(second.PostDok(), 0);
        // The id of the kept document makes the run count the order without asking, so the number
        // of questions stays at 1. With no supplier left to order from, the run ends.
        run->DokumentSuletud(second.GetOpenHeadId());
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(run->Running());
        EXPECT_EQ(summary, QStringLiteral("Koostatud tellimusi: 1"));
        // The cancelled order left no header, while the kept one is there, which agrees with the
        // count of 1.
        EXPECT_EQ(headsOf(4), 0);
        EXPECT_EQ(headsOf(2), 1);
        // The window owns the shown documents. They are released while the run is still alive and
        // before the next case deletes the orders.
        shown.clear();
    }
}

} // namespace
} // namespace zq::test
