// The stock-document window shows what the screen form's formulas compute:
// a quantity or a price changed in the grid with real keys gives the row
// its new sums, and the totals under the grid follow.

#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

namespace zq::test {
namespace {

class LDokWindowFormulas : public LDokWindow {
protected:
    static QString rowSum(TfmLDokMDI& w, int row, const char* field) {
        zq::db::DataSet& rows = *rowsModel(w)->dataSet();
        rows.first();
        for (int i = 0; i < row; ++i)
            rows.next();
        return rows.fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString();
    }
};

TEST_F(LDokWindowFormulas, ChangedQuantityAndPriceInTheGridGiveTheRowAndTheTotalsTheirNewSums) {
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowSum(*w, 1, "KOKKU_VAL"), QStringLiteral("5.00"));
    EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU_VAL")), QStringLiteral("60,70"));

    const struct {
        const char* field;
        const char* text;
        const char* kokku;
        const char* koik;
    } steps[] = {
        // 20 pencils at 0.50: 10.00 at 24 %, beside the books' 50.00 at 9 %.
        {"KOGUS", "20", "10.00", "66,90"},
        // The price raised to 1.00: 20.00.
        {"HIND_VAL", "1", "20.00", "79,30"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field);
        goTo(*w, 1, QLatin1String(s.field));
        typeInCell(*w, QLatin1String(s.text));
        QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
        EXPECT_EQ(rowSum(*w, 1, "KOKKU_VAL"), QLatin1String(s.kokku));
        EXPECT_EQ(rowSum(*w, 1, "KOKKU_SOOD_VAL"), QLatin1String(s.kokku));
        EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU_VAL")), QLatin1String(s.koik));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
