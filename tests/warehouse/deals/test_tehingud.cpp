// Deals: which deals the criteria list, and what the next document of a deal
// takes from the deal and from its current document.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/warehouse/deals/deals_fixture.h"
#include "warehouse/deals/myygitehingud.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::deals::TdmMyygiTehingud;
using zq::deals::TTehingCriteria;

// Terms 50: a sales order starts the deal, a purchase order from a supplier
// (the other side) follows, the invoice to the customer keeps the order's
// state.
class Tehingud : public DealsTest {
protected:
    // The terms have to be in the tables before the tests add deals on them. Terms 50 are a sale
    // with three steps, where VASTU_DOK marks the purchase order as the other side's. Terms 51 are
    // a purchase without steps.
    void SetUp() override {
        DealsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for here before its objects are used.
        if (HasFatalFailure())
            return;
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO TEHING_T (TEHING_T_ID, NIMI, MYYK, OST) VALUES (50, 'Vahendus', 1, 0)"),
             QStringLiteral(
                 "INSERT INTO TEHING_T (TEHING_T_ID, NIMI, MYYK, OST) VALUES (51, 'Sisseost', 0, 1)"),
             QStringLiteral("INSERT INTO TEHING_T_READ (TEHING_T_READ_ID, TEHING_T_ID, TEHING_T_REA_NUM, "
                            "LUBATUD_TEH_LIIK, TEL_SEIS_NIMI, TEHINGUT_ALGATAV_DOK, VASTU_DOK) VALUES "
                            "(501, 50, 1, 'MTE', 'TELLITUD', 1, NULL)"),
             QStringLiteral("INSERT INTO TEHING_T_READ (TEHING_T_READ_ID, TEHING_T_ID, TEHING_T_REA_NUM, "
                            "LUBATUD_TEH_LIIK, TEL_SEIS_NIMI, TEHINGUT_ALGATAV_DOK, VASTU_DOK) VALUES "
                            "(502, 50, 2, 'OTE', NULL, 0, 1)"),
             QStringLiteral("INSERT INTO TEHING_T_READ (TEHING_T_READ_ID, TEHING_T_ID, TEHING_T_REA_NUM, "
                            "LUBATUD_TEH_LIIK, TEL_SEIS_NIMI, TEHINGUT_ALGATAV_DOK, VASTU_DOK) VALUES "
                            "(503, 50, 3, 'MYA', '-1', 0, 0)")});
        // MakeNextDok is tried here with sales orders, invoices and purchase orders, and these
        // need a layout when they have none of their own.
        useDefaultLayouts();
        dm = std::make_unique<TdmMyygiTehingud>(zq(), *otsija, *sets);
        dm->SetLaduMainData(engineLadu.get());
    }
    // dm was built on the fixture's objects and must go before the base class takes them down.
    // Left to the destructor, it would outlive TearDown.
    void TearDown() override {
        dm.reset();
        DealsTest::TearDown();
    }
    // A deal with its partner, location and terms; its id.
    int storeDeal(int partId, int partKohtId = 0, int terms = 50) {
        // Ids start at 801. The deal is written open, and a location of 0 is stored as null.
        const int id = ++m_nextDeal;
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO TEHING (TEHING_ID, PART_ID, PART_KOHT_ID, SEISUND, "
                                    "TEHING_LOPETATUD, TEHING_T_ID) VALUES (:ID, :P, :K, '1', 0, :T)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("P"), partId},
                     {QStringLiteral("K"), partKohtId > 0 ? QVariant(partKohtId) : QVariant()},
                     {QStringLiteral("T"), terms}});
        return id;
    }
    // Values left out have a meaning: a dokNr of 0 takes the head id as the number, a partner or
    // location of 0 becomes null, and an invalid date leaves the deadline empty.
    struct Doc {
        int tehingId;
        const char* tehLiik;
        int partId;
        int partKohtId = 0;
        const char* seis = "TELLITUD";
        int dokNr = 0;
        QDate tarne = {};
    };
    // A document of the deal being edited (state 5) with one row of 3 books.
    int storeDealDoc(const Doc& d) {
        // Head ids start at 97001. The single row can carry the same id as its head because the
        // two are in different tables.
        const int headId = ++m_nextDoc;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TEG_NR, DOK_TEG_NIMI, "
                            "DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID, PART_KOHT_ID, "
                            "VAL_KOOD, PVAL_KOOD, LAHTE_LADU, MUUDAB_LADU, TEHING_ID, TEL_SEIS_NIMI, "
                            "TARNETAHTAEG) VALUES (:ID, :NR, 'T-' || :NR, 'Tellimus', :T, 1, 5, :T, "
                            "'2026-03-02', :P, :PK, 'EUR', 'EUR', 1, 0, :TEH, :S, :TA)"),
             QStringLiteral(
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
                 "STATE, MUUDAB_LADU, DOK_KUUP, PART_ID) VALUES (:ID, :ID, 1, 'RAAMAT', 3, 25, 5, 0, "
                 "'2026-03-02', :P)")},
            {{QStringLiteral("ID"), headId},
             {QStringLiteral("NR"), d.dokNr > 0 ? d.dokNr : headId},
             {QStringLiteral("T"), QString::fromLatin1(d.tehLiik)},
             {QStringLiteral("P"), d.partId > 0 ? QVariant(d.partId) : QVariant()},
             {QStringLiteral("PK"), d.partKohtId > 0 ? QVariant(d.partKohtId) : QVariant()},
             {QStringLiteral("TEH"), d.tehingId},
             {QStringLiteral("S"), QString::fromLatin1(d.seis)},
             {QStringLiteral("TA"), d.tarne.isValid() ? QVariant(d.tarne) : QVariant()}});
        return headId;
    }
    // The ids are sorted, so the comparison tells which deals are listed but nothing about their
    // order in the list.
    std::vector<int> listed(const TTehingCriteria& c) {
        dm->SearchTehingud(c);
        std::vector<int> ids;
        zq::db::QueryDataSet& q = dm->qTehingud();
        for (q.first(); !q.eof(); q.next())
            ids.push_back(q.value(QStringLiteral("TEHING_ID")).toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Makes the deal current, along with its documents. The id criterion matches by prefix, so the
    // list may hold other deals as well and the right one still has to be located. It returns void
    // because ASSERT_TRUE needs that; a failure here leaves the helper but not the calling test.
    void goToDeal(int id) {
        TTehingCriteria c;
        c.tehingId = id;
        dm->SearchTehingud(c);
        ASSERT_TRUE(dm->qTehingud().locate(QStringLiteral("TEHING_ID"), id));
    }
    // Marks every row of the current document, as if the user had selected them all. The document
    // must be made current first, and the row cursor ends up past the last row.
    std::vector<zq::db::Bookmark> allRows() {
        std::vector<zq::db::Bookmark> out;
        zq::db::QueryDataSet& r = dm->qDokRead();
        for (r.first(); !r.eof(); r.next())
            out.push_back(r.bookmark());
        return out;
    }
    // A null field comes out as an empty text, which the tests use to expect "no value". Trimming
    // keeps trailing blanks out of the comparison.
    static QString head(zq::stockdocs::TdmLDokDesktop& e, const char* name) {
        return e.quLDokHead().value(QLatin1String(name)).toString().trimmed();
    }
    // A pointer, so that it can be made in SetUp after the terms are stored and released early in
    // TearDown.
    std::unique_ptr<TdmMyygiTehingud> dm;

private:
    int m_nextDeal = 800;
    // The clean-up in the next-document test picks its documents by ids above 97000, so it depends
    // on this start value.
    int m_nextDoc = 97000;
};

// Deal a has a document for each of its three steps, b only its order, and the purchase deal one
// document on terms without steps. Most criteria are therefore met by one deal or by a known pair.
TEST_F(Tehingud, CriteriaChooseTheDeals) {
    const int a = storeDeal(1, 901);
    const int b = storeDeal(2);
    // Without a document the deal is not listed at all, so it is missing from every expected
    // result, even where its partner or id would fit.
    const int empty = storeDeal(1);
    const int bought = storeDeal(2, 0, 51);
    // The deadline of 10 April keeps deal a out of "delivery up to" 31 March, although its other
    // two documents have no deadline and are dated 2 March. Deals b and bought have no deadline,
    // so their date of 2 March counts.
    storeDealDoc({a, "MTE", 1, 901, "TELLITUD", 0, QDate(2026, 4, 10)});
    storeDealDoc({a, "OTE", 3, 0, "TELLITUD"});
    storeDealDoc({a, "MYA", 1, 901, "ARVE", 4711});
    storeDealDoc({b, "MTE", 2, 0, "UUS"});
    storeDealDoc({bought, "OTE", 2, 0, "UUS"});
    // The name is read from the demo data. The case gives its first three letters in lower case,
    // so it also shows that case does not matter.
    const QString nameA = value(QStringLiteral("SELECT FULL_NAME FROM PARTNER WHERE PART_ID = 1")).toString();
    // Gives criteria with only the named fields set, the rest at their defaults, so each case
    // tries its own condition.
    const auto crit = [](auto set) {
        TTehingCriteria c;
        set(c);
        return c;
    };
    // The id prefix is a / 10: deal 801 gives 80, which fits 801 to 804, and of these the one
    // without a document drops out.
    const struct {
        const char* name;
        TTehingCriteria c;
        std::vector<int> ids;
    } cases[] = {
        {"all with a document", {}, {a, b, bought}},
        {"name prefix", crit([&](TTehingCriteria& c) { c.name = nameA.left(3).toLower(); }), {a}},
        {"id prefix", crit([&](TTehingCriteria& c) { c.tehingId = a / 10; }), {a, b, bought}},
        // The purchase terms have no steps at all.
        {"a step still without a document", crit([](TTehingCriteria& c) { c.filterOpt = 1; }), {b}},
        {"purchase terms", crit([](TTehingCriteria& c) { c.direction = 1; }), {bought}},
        {"sales terms", crit([](TTehingCriteria& c) { c.direction = 2; }), {a, b}},
        {"state of the newest document",
         crit([](TTehingCriteria& c) { c.stateName = QStringLiteral("ARVE"); }),
         {a}},
        {"contains a type in a state",
         crit([](TTehingCriteria& c) {
             // Type and state must be met by the same document. Deal a has an MTE in another state
             // and the purchase deal has the state on an OTE, so only b fits.
             c.containsType = QStringLiteral("MTE");
             c.containsState = QStringLiteral("UUS");
         }),
         {b}},
        {"document number", crit([](TTehingCriteria& c) { c.dokNr = 4711; }), {a}},
        {"location", crit([](TTehingCriteria& c) { c.partKohtId = 901; }), {a}},
        {"delivery from (deadline, else date)",
         crit([](TTehingCriteria& c) { c.deliveryFrom = QDate(2026, 3, 1); }),
         {a, b, bought}},
        {"delivery up to", crit([](TTehingCriteria& c) { c.deliveryTo = QDate(2026, 3, 31); }), {b, bought}},
        // A name criterion with quotes is a value like any other.
        {"quotes in a criterion",
         crit([](TTehingCriteria& c) { c.name = QStringLiteral("x' OR ''='"); }),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.c), c.ids);
    }
    EXPECT_NE(empty, 0);
}

// A new deal is current right after AddTehing although the list's own condition would leave it
// out. The next refresh applies that condition.
TEST_F(Tehingud, AddedDealIsListedOnceItHasADocument) {
    dm->AddTehing(2, 50, 0);
    const int id = dm->qTehingud().value(QStringLiteral("TEHING_ID")).toInt();
    ASSERT_GT(id, 0);
    // The deal is in the table at once, before any document is made: state 1, not finished, terms
    // 50 and no location.
    EXPECT_EQ(
        value(QStringLiteral("SELECT SEISUND || '/' || TEHING_LOPETATUD || '/' || TEHING_T_ID || '/' || "
                             "COALESCE(PART_KOHT_ID, 0) FROM TEHING WHERE TEHING_ID = :ID"),
              {{QStringLiteral("ID"), id}})
            .toString(),
        QStringLiteral("1/0/50/0"));
    // Nothing but a refresh happens in between, so the deal disappears for want of a document.
    dm->RefreshTehingud(false);
    EXPECT_FALSE(dm->qTehingud().locate(QStringLiteral("TEHING_ID"), id));
    // Written behind the list's back, so the deal appears only after the next refresh.
    storeDealDoc({id, "MTE", 2});
    dm->RefreshTehingud(true);
    EXPECT_TRUE(dm->qTehingud().locate(QStringLiteral("TEHING_ID"), id));
}

TEST_F(Tehingud, NextDocumentTakesTheDealAndTheRightSide) {
    // Filled by the first case and used by the rest, so the cases depend on their order.
    int deal = 0;
    const struct Case {
        const char* name;
        const char* type;
        const char* seis;
        bool noCopy;
        bool withSupplierDoc;
        // PART_ID/PART_KOHT_ID/TEHING_ID/TEL_SEIS_NIMI of the new head.
        QString head;
    } cases[] = {
        {"first document takes the deal's partner", "MTE", "", true, false, QStringLiteral("1/901/D/UUS")},
        {"other side without a document: no partner", "OTE", "", false, false, QStringLiteral("//D/UUS")},
        {"other side takes its newest document's partner", "OTE", "", false, true,
         QStringLiteral("3//D/UUS")},
        {"state -1 copies the current document's", "MYA", "-1", false, false,
         QStringLiteral("1/901/D/TELLITUD")},
    };
    // Stays 0 until the first case that copies has stored the sales order; the later cases go on
    // from the same order.
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noCopy) {
            // A new deal is current in the list without being listed by it.
            dm->AddTehing(1, 50, 901);
            deal = dm->qTehingud().value(QStringLiteral("TEHING_ID")).toInt();
        } else {
            if (order == 0)
                order = storeDealDoc({deal, "MTE", 1, 901, "TELLITUD"});
            // Partner 3 is the supplier. Without this document the purchase order must stay
            // without a partner rather than take the customer of the sales order.
            if (c.withSupplierDoc)
                storeDealDoc({deal, "OTE", 3, 0, "TELLITUD"});
            // Comes after the documents are stored so that the search finds them. The sales order
            // is then made current, even when the supplier's document is newer.
            goToDeal(deal);
            ASSERT_TRUE(dm->qDokHead().locate(QStringLiteral("L_DOK_HEAD_ID"), order));
        }
        // The first document is given partner 1 and location 901 outright. The other cases pass -1
        // for both, so what the new head shows was worked out from the deal's documents.
        auto e = dm->MakeNextDok(QLatin1String(c.type), {}, QLatin1String(c.seis), -1, c.noCopy ? 1 : -1,
                                 c.noCopy ? 901 : -1, 0, false, c.noCopy);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(dm->FirstDocument(), c.noCopy);
        // The deal's id is known only at run time, so a match is written as D. "3//D/UUS" reads as
        // partner 3, no location, this deal, state UUS.
        const QString got =
            head(*e, "PART_ID") + QLatin1Char('/') + head(*e, "PART_KOHT_ID") + QLatin1Char('/') +
            (head(*e, "TEHING_ID") == QString::number(deal) ? QStringLiteral("D") : QString()) +
            QLatin1Char('/') + head(*e, "TEL_SEIS_NIMI");
        EXPECT_EQ(got, c.head);
        // Drops the unsaved document, so it cannot count as the deal's newest one in the next
        // case.
        e->CancelEdit();
        // The deal's next document was never saved: the other side's rows
        // stay as they were.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OTE' AND TEHING_ID = "
                                    ":T AND L_DOK_HEAD_ID > 97000 AND STATE = 5 AND PART_ID = 3")},
                    {{QStringLiteral("T"), deal}});
    }
}

// The same order is turned into two kinds of documents. The invoice continues the deal and keeps
// its links to the order, while the purchase order only procures the goods and stays outside the
// deal.
TEST_F(Tehingud, DeliveryCarriesTheOrderAndProcurementTheWarehouse) {
    const int deal = storeDeal(1);
    const int order = storeDealDoc({deal, "MTE", 1, 0, "TELLITUD", 0, QDate(2026, 4, 1)});
    goToDeal(deal);
    // The rows passed to MakeNextDok are bookmarks in the current document, so the order has to be
    // current before allRows() runs.
    ASSERT_TRUE(dm->qDokHead().locate(QStringLiteral("L_DOK_HEAD_ID"), order));
    {
        SCOPED_TRACE("invoice from the order, all rows");
        auto e = dm->MakeNextDok(QStringLiteral("MYA"), allRows(), QStringLiteral("-1"), -1, -1, -1, -1,
                                 false, false);
        // The invoice names the order as its base, by its head id and by class 2 for a stock
        // document.
        EXPECT_EQ(head(*e, "ALUSDOK_ID"), QString::number(order));
        EXPECT_EQ(head(*e, "ALUSDOK_KLASS"), QStringLiteral("2"));
        zq::db::QueryDataSet& rows = e->quLDokRead();
        rows.first();
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("RAAMAT"));
        // The row remembers the order row it came from; the order has a single row, number 1.
        EXPECT_EQ(rows.value(QStringLiteral("TELL_REA_NUM")).toInt(), 1);
        e->CancelEdit();
    }
    {
        SCOPED_TRACE("purchase order for the sale's items");
        // Supplier 3 is passed outright, as the deal has no supplier's document to take it from.
        auto e = dm->MakeNextDok(QStringLiteral("OTE"), allRows(), QString(), 0, 3, 0, 0, true, false);
        EXPECT_EQ(head(*e, "PART_ID"), QStringLiteral("3"));
        // The goods come into the warehouse the sale takes them from.
        EXPECT_EQ(head(*e, "SIHT_LADU"), QStringLiteral("1"));
        // The sale's source warehouse 1 has become the target, so it must not remain as the source
        // too.
        EXPECT_EQ(head(*e, "LAHTE_LADU"), QString());
        // Neither the deal nor the base document is set. The only trace of the order is the
        // explanation text, made from the order's document name and its number, which begins with
        // T-.
        EXPECT_EQ(head(*e, "TEHING_ID"), QString());
        EXPECT_TRUE(head(*e, "SELGITUS").startsWith(QStringLiteral("Alus: Tellimus nr T-")))
            << head(*e, "SELGITUS").toStdString();
        EXPECT_EQ(head(*e, "ALUSDOK_ID"), QString());
        zq::db::QueryDataSet& rows = e->quLDokRead();
        rows.first();
        ASSERT_FALSE(rows.eof());
        // The sale's price of 25 must not turn into a purchase price; an empty price and a zero
        // are both accepted.
        EXPECT_TRUE(rows.fieldByName(QStringLiteral("HIND_VAL")).isNull() ||
                    rows.fieldByName(QStringLiteral("HIND_VAL")).asDecimal().isZero());
        e->CancelEdit();
    }
    // Chosen rows are refused when the side has a newer document than the
    // current one.
    const int newer = storeDealDoc({deal, "MYA", 1, 0, "ARVE"});
    // The newer invoice was written straight to the tables, and the check goes by the deal's
    // documents as last read.
    dm->RefreshTehingud(true);
    EXPECT_TRUE(dm->CanUseSelectedRows(QStringLiteral("MYA"), newer));
    // The same rows, type and deal, but from the older order, are refused now that the invoice
    // exists.
    EXPECT_FALSE(dm->CanUseSelectedRows(QStringLiteral("MYA"), order));
    EXPECT_TRUE(dm->CanUseSelectedRows(QStringLiteral("MYA"), 0));
}

TEST_F(Tehingud, StoredOrderNumberAndSorting) {
    dm->AddTehing(2, 50, 0);
    const int deal = dm->qTehingud().value(QStringLiteral("TEHING_ID")).toInt();
    // Starts the deal's first document only to have FirstDocument() set; the document is
    // cancelled, and one stored directly takes its place.
    auto e = dm->MakeNextDok(QStringLiteral("MTE"), {}, QString(), -1, 2, 0, 0, false, true);
    ASSERT_TRUE(dm->FirstDocument());
    e->CancelEdit();
    const int doc = storeDealDoc({deal, "MTE", 2, 0, "UUS", 555});
    dm->RefreshTehingud(true);
    // The order number is taken from the current document, so the stored order must be under the
    // cursor first.
    ASSERT_TRUE(dm->qDokHead().locate(QStringLiteral("L_DOK_HEAD_ID"), doc));
    // The order has DOK_NR 555 and DOK_TEG_NR T-555. The deal keeps plain 555, so the value comes
    // from DOK_NR.
    dm->StoreAlusTellNr();
    EXPECT_EQ(value(QStringLiteral("SELECT ALUS_TELL_TEG_NR FROM TEHING WHERE TEHING_ID = :ID"),
                    {{QStringLiteral("ID"), deal}})
                  .toString(),
              QStringLiteral("555"));
    // A new column sorts descending; the switch, set at first, is inverted
    // by every click, so the same column sorts descending once more and
    // then ascending.
    storeDealDoc({storeDeal(1), "MTE", 1});
    // The list now holds two deals, one of partner 2 and one of partner 1, so the partner of the
    // first row shows the direction of the sort.
    dm->SearchTehingud({});
    const auto firstId = [&] {
        dm->qTehingud().first();
        return dm->qTehingud().value(QStringLiteral("TEHING_ID")).toInt();
    };
    // Descending puts partner 2, the deal made first, on top.
    dm->SortTehingud(QStringLiteral("PART_ID"));
    EXPECT_EQ(firstId(), deal);
    dm->SortTehingud(QStringLiteral("PART_ID"));
    EXPECT_EQ(firstId(), deal);
    dm->SortTehingud(QStringLiteral("PART_ID"));
    // The third click brings partner 1 to the top.
    EXPECT_NE(firstId(), deal);
}

} // namespace
} // namespace zq::test
