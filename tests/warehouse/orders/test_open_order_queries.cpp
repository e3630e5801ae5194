// The open-order lists: sales orders matched to the delivery rows that name
// them, purchase orders matched by the partner's and item's totals.

#include "tests/warehouse/orders/orders_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::orders::OpenOrderFilter;
using zq::orders::TellSuund;
using zq::orders::TOpenOrderQueries;

class OpenOrderQueries : public OrdersTest {};

std::string dec(const zq::Decimal& d) {
    return d.toString().toStdString();
}

TEST_F(OpenOrderQueries, SalesOrderDeliveredTwiceBeyondItsQuantity) {
    const QDate d(2026, 1, 10);
    const int tellRida = storeDoc("MTE", 1, d, {{"VIHIK", "10", "1.2"}}).front();
    storeDoc("MYA", 1, d.addDays(1), {{"VIHIK", "4", "1.2", tellRida}}, true);
    storeDoc("MYA", 1, d.addDays(2), {{"VIHIK", "7", "1.2", tellRida}}, true);
    // A delivery naming no order row reduces no sales order.
    storeDoc("MYA", 1, d.addDays(2), {{"VIHIK", "50", "1.2"}}, true);
    // Another partner's order still wholly open.
    storeDoc("MTE", 2, d, {{"VIHIK", "5", "1.2"}});

    OpenOrderFilter f;
    tr->start();
    std::vector<zq::orders::OpenOrderLine> lines = TOpenOrderQueries::readSummary(*tr, f);
    ASSERT_EQ(lines.size(), 2u);
    const auto& first = lines[0].partId == 1 ? lines[0] : lines[1];
    const auto& second = lines[0].partId == 1 ? lines[1] : lines[0];
    EXPECT_EQ(dec(first.tellKogus), "10.0000");
    EXPECT_EQ(dec(first.tarneKogus), "11.0000");
    EXPECT_EQ(dec(first.volg()), "-1.0000");
    EXPECT_EQ(first.minTellKuup, d);
    EXPECT_EQ(dec(second.volg()), "5.0000");
    // The over-delivered row has nothing open to list.
    EXPECT_TRUE(TOpenOrderQueries::readOrderRows(*tr, f, first).empty());
    const auto rows = TOpenOrderQueries::readOrderRows(*tr, f, second);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(dec(rows[0].volg), "5.0000");
    EXPECT_EQ(rows[0].dokTegNimi.toStdString(), "MTE");

    f.positiveOnly = true;
    lines = TOpenOrderQueries::readSummary(*tr, f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].partId, 2);
    // An item code with a quote selects nothing and leaves the statement whole.
    f.artId = QStringLiteral("VIHIK' OR 1=1 --");
    EXPECT_TRUE(TOpenOrderQueries::readSummary(*tr, f).empty());
    tr->commit();
}

TEST_F(OpenOrderQueries, OrdersApartListEachOrderAndItsOwnRows) {
    const QDate d(2026, 1, 10);
    storeDoc("MTE", 1, d, {{"VIHIK", "3", "1"}});
    storeDoc("MTE", 1, d.addDays(3), {{"VIHIK", "2", "1"}, {"PLIIATS", "6", "0.5"}});
    OpenOrderFilter f;
    f.ordersApart = true;
    tr->start();
    const auto lines = TOpenOrderQueries::readSummary(*tr, f);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        const auto rows = TOpenOrderQueries::readOrderRows(*tr, f, l);
        ASSERT_EQ(rows.size(), 1u) << l.artId.toStdString();
        EXPECT_EQ(rows[0].lDokHeadId, l.lDokHeadId);
        EXPECT_EQ(dec(rows[0].volg), dec(l.volg()));
    }
    tr->commit();
}

TEST_F(OpenOrderQueries, PurchaseTotalsCarriedByTheNewestOrders) {
    const QDate d(2026, 1, 10);
    storeDoc("OTE", 3, d, {{"RAAMAT", "6", "20"}});
    const int uuem = storeDoc("OTE", 3, d.addDays(5), {{"RAAMAT", "4", "21"}}).front();
    // A purchase delivery naming no order row still reduces the totals; a
    // service item is never listed for purchases.
    storeDoc("OSA", 3, d.addDays(6), {{"RAAMAT", "7", "20"}}, true);
    storeDoc("OTE", 3, d, {{"TRANSPORT", "2", "1"}});

    OpenOrderFilter f;
    f.suund = TellSuund::Ost;
    tr->start();
    const auto lines = TOpenOrderQueries::readSummary(*tr, f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].artId.toStdString(), "RAAMAT");
    EXPECT_EQ(dec(lines[0].volg()), "3.0000");
    const auto rows = TOpenOrderQueries::readOrderRows(*tr, f, lines[0]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].lDokReaNum, uuem);
    EXPECT_EQ(dec(rows[0].volg), "3.0000");
    EXPECT_EQ(dec(rows[0].hindVal), "21.0000");
    tr->commit();
}

TEST_F(OpenOrderQueries, CorrectedOrderKeepsTheNumbersItsDeliveriesName) {
    selectType("MTE");
    // Without a screen form the type moves stock: the order receives, so no stock check refuses it.
    const int first = newDok("SIHT_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    addRow(QStringLiteral("VIHIK"), QStringLiteral("10"), QStringLiteral("1.2"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("4"), QStringLiteral("0.5"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    const QString numbers = QStringLiteral(
        "SELECT LIST(L_DOK_REA_NUM, ' ') FROM (SELECT L_DOK_REA_NUM FROM L_DOK_READ R JOIN L_DOK_HEAD H "
        "ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE H.TEH_LIIK_KOOD = 'MTE' AND H.STATE = 0 ORDER BY "
        "R.REA_NR)");
    const QString before = value(numbers).toString();
    ASSERT_FALSE(before.isEmpty());
    const int copy = engine->EditDok(false, false);
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, first);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(value(numbers).toString().toStdString(), before.toStdString());
}

// Over all partners and items the names and stock are read after the
// groups, in batches of distinct keys; they must be what the tables hold and
// what a partner's own summary (looked up per line) shows, in either stock
// variant, over more items than one batch takes.
TEST_F(OpenOrderQueries, AllPartnersSummaryCarriesNamesAndStockOfEveryLine) {
    const QDate d(2026, 1, 10);
    std::vector<QByteArray> codes;
    for (int i = 0; i < 60; ++i) {
        codes.push_back(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD) "
                            "VALUES (:A, :N, :Y, 1, 2, :L)")},
            {{QStringLiteral("A"), QString::fromLatin1(codes.back())},
             {QStringLiteral("N"), QStringLiteral("Kaup nr %1").arg(i)},
             {QStringLiteral("Y"), i % 2 ? QStringLiteral("kg") : QStringLiteral("tk")},
             {QStringLiteral("L"), i % 2}});
    }
    auto rowsOf = [&](int from, int to, const char* kogus) {
        std::vector<Row> rows;
        for (int i = from; i < to; ++i)
            rows.push_back({codes[size_t(i)].constData(), kogus, "1.5"});
        return rows;
    };
    // Stock of the first ten items, received into warehouse 1.
    storeDoc("OSA", 1, d.addDays(-1), rowsOf(0, 10, "3"), true);
    storeDoc("MTE", 1, d, rowsOf(0, 35, "2"));
    storeDoc("MTE", 2, d, rowsOf(25, 60, "4"));

    for (const int ladu : {1, 0}) {
        SCOPED_TRACE(ladu);
        OpenOrderFilter f;
        f.laduId = ladu;
        tr->start();
        const std::vector<zq::orders::OpenOrderLine> lines = TOpenOrderQueries::readSummary(*tr, f);
        tr->commit();
        int ours = 0;
        for (const auto& l : lines) {
            if (!l.artId.startsWith(u'N'))
                continue;
            ++ours;
            const QVariantMap key{{QStringLiteral("A"), l.artId}};
            const QVariantMap partner{{QStringLiteral("P"), l.partId}};
            EXPECT_EQ(l.artNimi, value(QStringLiteral("SELECT NIMI FROM ARTIKKEL WHERE ART_ID = :A"), key));
            EXPECT_EQ(l.yhik, value(QStringLiteral("SELECT YHIK FROM ARTIKKEL WHERE ART_ID = :A"), key));
            EXPECT_EQ(
                l.ladustatud,
                value(QStringLiteral("SELECT LADUSTATUD FROM ARTIKKEL WHERE ART_ID = :A"), key).toInt());
            EXPECT_EQ(l.partNimi,
                      value(QStringLiteral("SELECT FULL_NAME FROM PARTNER WHERE PART_ID = :P"), partner));
            EXPECT_FALSE(l.partNimi.isEmpty());
            const int item = l.artId.mid(1).toInt();
            EXPECT_EQ(dec(l.laojaak), item < 10 ? "3.0000" : "0.0000") << l.artId.toStdString();
        }
        EXPECT_EQ(ours, 70); // 35 lines of each partner
        // A partner's own summary looks its names up per line: the same.
        for (const int part : {1, 2}) {
            OpenOrderFilter one = f;
            one.partId = part;
            tr->start();
            const auto own = TOpenOrderQueries::readSummary(*tr, one);
            tr->commit();
            for (const auto& o : own)
                for (const auto& l : lines)
                    if (l.partId == o.partId && l.artId == o.artId) {
                        EXPECT_EQ(l.partNimi, o.partNimi);
                        EXPECT_EQ(l.artNimi, o.artNimi);
                        EXPECT_EQ(l.yhik, o.yhik);
                        EXPECT_EQ(l.ladustatud, o.ladustatud);
                        EXPECT_EQ(dec(l.laojaak), dec(o.laojaak));
                        EXPECT_EQ(l.tarnetahtaegTapne, o.tarnetahtaegTapne);
                    }
        }
    }
}

} // namespace
} // namespace zq::test
