// A document's totals follow its rows as they are typed: a row still being
// typed counts with the amounts its saving will write, and saving it counts
// it once.

#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"
#include "warehouse/maindata/otsijaladu.h"

#include <vector>

namespace zq::test {
namespace {

using LDokWindowTyping = LDokWindow;

TEST_F(LDokWindowTyping, TheTotalsFollowARowBeforeItIsSaved) {
    // A receipt ("SL", the purchase layout) and a sales invoice ("MYA"):
    // books at 25.00 and 9 % VAT, pencils at 0.50 and 24 %.
    for (const char* code : {"SL", "MYA"}) {
        SCOPED_TRACE(code);
        TfmLDokMDI* w = newWindow(code);
        ASSERT_NE(w, nullptr);
        typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
        chooseFirst(*w, qstrcmp(code, "MYA") == 0 ? "LAHTE_LADU" : "SIHT_LADU");
        typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
        zq::db::DataSet& rows = *rowsModel(*w)->dataSet();
        const struct {
            int row;
            const char* art;
            const char* kogus;
            const char* hind;
            const char* kaubad; // goods without VAT
            const char* km;     // VAT
            const char* koik;   // all with VAT
        } steps[] = {
            // 2 x 25.00 = 50.00; VAT 9 % of it 4.50.
            {0, "RAAMAT", "2", "25", "50,00", "4,50", "54,50"},
            // The second row typed beside the saved first: 10 x 0.50 = 5.00
            // at 24 % = 1.20 more.
            {1, "PLIIATS", "10", "0.5", "55,00", "5,70", "60,70"},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.art);
            typeRow(*w, s.row, QLatin1String(s.art), QLatin1String(s.kogus), QLatin1String(s.hind));
            ASSERT_TRUE(rows.isEditing()) << "the row is still being typed";
            EXPECT_EQ(total(*w, QStringLiteral("KAUBAD_KOKKU_VAL")), QLatin1String(s.kaubad));
            EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS_VAL")), QLatin1String(s.km));
            EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU_VAL")), QLatin1String(s.koik));
        }
        // The quantity typed again in the same row: 20 x 0.50 = 10.00, VAT
        // 2.40; then the row is saved, and counted once.
        goTo(*w, 1, QStringLiteral("KOGUS"));
        typeInCell(*w, QStringLiteral("20"));
        EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU_VAL")), QStringLiteral("66,90"));
        rows.post();
        EXPECT_EQ(total(*w, QStringLiteral("KAUBAD_KOKKU_VAL")), QStringLiteral("60,00"));
        EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS_VAL")), QStringLiteral("6,90"));
        EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU_VAL")), QStringLiteral("66,90"));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// An item text that no code, barcode or name is alone opens the item
// chooser with the text over the document's source warehouse; the item
// chosen goes into the row, and a chooser closed without one leaves the
// row's item as it was.
TEST_F(LDokWindowTyping, AnItemTextNamingNoItemAloneOpensTheChooserWithIt) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
    chooseFirst(*w, "LAHTE_LADU");
    const int warehouse = w->SharedDesktop()->quLDokHead().value(QStringLiteral("LAHTE_LADU")).toInt();
    ASSERT_GT(warehouse, 0);
    QStringList asked;
    std::vector<int> warehouses;
    QString answer = QStringLiteral("RAAMAT");
    broker->ArtikkelPicker = [&](const zq::warehouse::TArtikkelPickArgs& args,
                                 zq::warehouse::TArtikkelPickResult&) {
        asked << args.text;
        warehouses.push_back(args.warehouseId);
        return answer;
    };
    zq::db::DataSet& rows = *rowsModel(*w)->dataSet();
    goTo(*w, 0, QStringLiteral("ART_ID"));
    typeInCell(*w, QStringLiteral("raam"));
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("RAAMAT"));
    answer.clear();
    goTo(*w, 0, QStringLiteral("ART_ID"));
    typeInCell(*w, QStringLiteral("pole sellist"));
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("RAAMAT"));
    // An item's own code asks nobody.
    goTo(*w, 0, QStringLiteral("ART_ID"));
    typeInCell(*w, QStringLiteral("pliiats"));
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("PLIIATS"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("raam"), QStringLiteral("pole sellist")}));
    EXPECT_EQ(warehouses, (std::vector<int>{warehouse, warehouse}));
    broker->ArtikkelPicker = nullptr;
}

} // namespace
} // namespace zq::test
