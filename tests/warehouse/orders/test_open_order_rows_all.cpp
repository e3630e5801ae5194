// The open order rows of all the summary's lines read at once give each line
// the rows, in the order, that the line's own read gives it, whatever the
// filter groups the lines by.

#include "tests/warehouse/orders/orders_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::orders::OpenOrderFilter;
using zq::orders::OpenOrderRow;
using zq::orders::TellSuund;
using zq::orders::TOpenOrderQueries;

class OpenOrderRowsOfAll : public OrdersTest {};

// Puts header id, row number and open quantity of each row into one string, in list order, so a
// single comparison catches a missing, extra, misplaced or wrong row and a failure prints both
// lists.
std::string text(const std::vector<OpenOrderRow>& rows) {
    std::string s;
    for (const OpenOrderRow& r : rows)
        s += std::to_string(r.lDokHeadId) + "/" + std::to_string(r.lDokReaNum) + ":" +
             r.volg.toString().toStdString() + " ";
    return s;
}

TEST_F(OpenOrderRowsOfAll, EachLineGetsTheRowsOfItsOwnRead) {
    const QDate d(2026, 1, 10);
    // Two orders of partner 1 (the second at another location), one of
    // partner 2; the first order partly delivered, a row delivered in full.
    const std::vector<int> first =
        storeDoc("MTE", 1, d, {{"VIHIK", "10", "1.2"}, {"PLIIATS", "4", "0.5"}, {"VIHIK", "3", "1.2"}});
    const int teine =
        storeDoc("MTE", 1, d.addDays(4), {{"VIHIK", "2", "1.1"}, {"RAAMAT", "1", "20"}}).front();
    storeDoc("MTE", 2, d.addDays(1), {{"VIHIK", "5", "1.2"}, {"PLIIATS", "6", "0.5"}});
    // Leaves 6 of 10 open in the first VIHIK row and nothing in the PLIIATS row. The third row,
    // another VIHIK of 3, is named by no delivery and stays whole.
    storeDoc("MYA", 1, d.addDays(2), {{"VIHIK", "4", "1.2", first[0]}, {"PLIIATS", "4", "0.5", first[1]}},
             true);
    // storeDoc takes no location, so it is set afterwards on the header, found through the id of
    // the order's first row. It parts this order from partner 1's other one when locations are
    // listed apart.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET PART_KOHT_ID = 7 WHERE L_DOK_HEAD_ID = "
                                "(SELECT L_DOK_HEAD_ID FROM L_DOK_READ WHERE L_DOK_READ_ID = :R)")},
                {{QStringLiteral("R"), teine}});

    const struct {
        const char* name;
        OpenOrderFilter filter;
    } cases[] = {
        {"by partner and item", {}},
        {"locations apart",
         [] {
             OpenOrderFilter f;
             f.locationsApart = true;
             return f;
         }()},
        {"orders apart",
         [] {
             OpenOrderFilter f;
             f.ordersApart = true;
             return f;
         }()},
        {"one item, delivery dates",
         [] {
             OpenOrderFilter f;
             f.artId = QStringLiteral("VIHIK");
             // Falls between the orders' dates: those of 10 and 11 January lie before it, that of
             // 14 January after it.
             f.tarneKuni = QDate(2026, 1, 12);
             return f;
         }()},
        {"one partner, only positive",
         [] {
             OpenOrderFilter f;
             f.partId = 1;
             f.positiveOnly = true;
             return f;
         }()},
        {"purchases matched by totals",
         [] {
             OpenOrderFilter f;
             f.suund = TellSuund::Ost;
             return f;
         }()},
    };
    tr->start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = TOpenOrderQueries::readSummary(*tr, c.filter);
        // Summary and row reads must get the same filter, because the filter decides what one line
        // groups together.
        const auto all = TOpenOrderQueries::readOrderRowsOfAll(*tr, c.filter, lines);
        // Fatal, because the loop below uses one index for both lists: all[i] holds the rows of
        // lines[i].
        ASSERT_EQ(all.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(text(all[i]), text(TOpenOrderQueries::readOrderRows(*tr, c.filter, lines[i])))
                << lines[i].partId << " " << lines[i].artId.toStdString();
    }
    // The first partner's notebooks: 11 of 15 open, in three rows.
    const auto lines = TOpenOrderQueries::readSummary(*tr, OpenOrderFilter{});
    const auto all = TOpenOrderQueries::readOrderRowsOfAll(*tr, OpenOrderFilter{}, lines);
    // The line is looked up by partner and item, so the check does not depend on the order of the
    // summary.
    const auto at = std::find_if(lines.begin(), lines.end(), [](const zq::orders::OpenOrderLine& l) {
        return l.partId == 1 && l.artId == QStringLiteral("VIHIK");
    });
    ASSERT_NE(at, lines.end());
    // 6 left of the 10, plus the undelivered 3 and 2, make 11.
    EXPECT_EQ(at->volg().toString().toStdString(), "11.0000");
    EXPECT_EQ(all[size_t(at - lines.begin())].size(), 3u);
    tr->commit();
}

} // namespace
} // namespace zq::test
