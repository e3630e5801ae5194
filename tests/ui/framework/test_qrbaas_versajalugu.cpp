// The version-history printout: one group per version, the changes below it.
#include "ui/framework/fqrversajaluguprint.h"

#include "tests/ui/framework/test_qrbaas_util.h"

#include <gtest/gtest.h>

using namespace zq::report;
using namespace zq::qrtest;
using namespace zq::maindata;
using namespace zq::ui;

namespace {

// The first two rows share version 3.2.0 and its head text, so one head per group can be told from
// one head per row. The 3.1.5 row comes last to give the long change a following head to be
// measured against.
std::vector<VersionHistoryRow> history() {
    // Must stay long enough to wrap on a portrait A4 page: the test below expects at least two
    // lines of it.
    const QString longText = QString::fromUtf8(
        "Laoseisu aruandes arvestatakse nüüd ka teel olevat kaupa; väljatrükil on lisaks veerg "
        "„Öötöö tunnid“, mis näitab šahti- ja žürii-tööde aega ning mille summa läheb kokku ka "
        "aruande lõppu. Muudatus puudutab kõiki ettevõtteid, kes kasutavad ladu.");
    return {
        {QStringLiteral("3.2.0"), QStringLiteral("3.2.0  15.03.2024"),
         QString::fromUtf8("Uus väli „Õppija“")},
        {QStringLiteral("3.2.0"), QStringLiteral("3.2.0  15.03.2024"), longText},
        {QStringLiteral("3.1.5"), QStringLiteral("3.1.5  01.02.2024"),
         QString::fromUtf8("Parandatud äädika viga")},
    };
}

TEST(VersAjaluguPrint, GroupsTheChangesByVersion) {
    TfqrVersAjaluguPrint print(history());
    EXPECT_EQ(print.QuickRep1.title(), QStringLiteral("Versiooniajalugu"));
    EXPECT_EQ(print.QuickRep1.pageSetup().paperSize(), PaperSize::A4);
    EXPECT_FALSE(print.QuickRep1.pageSetup().isLandscape());
    std::shared_ptr<PreparedReport> pages = print.QuickRep1.prepare();
    ASSERT_EQ(pages->pageCount(), 1);
    expectGolden(QStringLiteral("qrbaas_versajalugu.pages"), pageListing(*pages));
    expectGolden(QStringLiteral("qrbaas_versajalugu.pdftext"), pdfTextOf(*pages));

    const QStringList t = texts(*pages, 0);
    EXPECT_EQ(t.count(QStringLiteral("3.2.0  15.03.2024")), 1) << "one head per version";
    EXPECT_EQ(t.count(QStringLiteral("3.1.5  01.02.2024")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Versiooniajalugu")));
    // contains() compares whole items, so a "1" inside a version or a date does not count here.
    EXPECT_TRUE(t.contains(QStringLiteral("1")));

    // The long change stretches over several lines (one text item each), and
    // the next version's head comes below all of them.
    const std::vector<PageItem>& items = pages->page(0)->items;
    // Index of the first text item with the prefix, or items.size() when there is none. A missing
    // long text therefore fails the ASSERT_LT below before its item is read.
    auto at = [&](const QString& prefix) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].kind == PageItem::Text && items[i].text.startsWith(prefix))
                return i;
        return items.size();
    };
    const size_t longStart = at(QStringLiteral("Laoseisu"));
    const size_t nextHead = at(QStringLiteral("3.1.5  01.02.2024"));
    ASSERT_LT(longStart, nextHead);
    int lines = 0;
    double longBottom = 0;
    // Lines of the wrapped change are told from other text by sharing the left edge of its first
    // line. The largest bottom edge among them is the end of the change.
    for (size_t i = longStart; i < nextHead; ++i)
        if (items[i].kind == PageItem::Text && items[i].rect.left() == items[longStart].rect.left()) {
            ++lines;
            longBottom = std::max(longBottom, items[i].rect.bottom());
        }
    EXPECT_GE(lines, 2);
    // Page coordinates grow downwards; the head may touch the last line but not overlap it.
    EXPECT_GE(items[nextHead].rect.top(), longBottom);
}

TEST(VersAjaluguPrint, AnEmptyHistoryStillPrintsItsPage) {
    TfqrVersAjaluguPrint print({});
    std::shared_ptr<PreparedReport> pages = print.QuickRep1.prepare();
    ASSERT_EQ(pages->pageCount(), 1);
    EXPECT_TRUE(texts(*pages, 0).contains(QStringLiteral("Versiooniajalugu")));
}

} // namespace
