// The item classification registers from Varuna's "Baasandmed": groups, the
// two extra groupings, bulk packages, own warehouses and CN8 codes, each
// opening its list on the demo company's rows.
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/maindata/maindata.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace zq::test {
namespace {

// Goes through a table of menu actions, triggers each one and compares the caption in the menu,
// the title of the list that opens and the number of its rows. The list is modal, so a ModalDriver
// notes its title and rows and closes it while trigger() is still running; the comparisons come
// after that.
class ItemRegistersMenuTest : public LDokProgramTest {};

TEST_F(ItemRegistersMenuTest, EveryRegisterOpensFromBaasandmed) {
    companyOpen();
    window->setWindowServices(&set.services);
    const struct {
        const char* action;
        const char* caption;
        const char* title;
        int rows;
    } cases[] = {
        {"Artikligrupid1", "Artikli grupid", "Artiklite grupid", 2},
        {"Artiklilisagrupid21", "Artikli lisagrupid 2", "Artikli lisagrupid 2", 2},
        {"Artiklilisagrupid31", "Artikli lisagrupid 3", "Artikli lisagrupid 3", 2},
        {"Artiklitelisaomadustetyybid1", "Artiklite lisaomaduste tüübid", "Artikli lisaomaduste tüübid", 2},
        {"Hulgipakendid1", "Hulgipakendid", "Hulgipakendid", 2},
        {"Omalaod1", "Oma laod", "Oma laod", 3}, // with the Intrastat demo's Riga warehouse
        {"KNkoodidCN81", "KN koodid (CN8)", "KN koodid (CN 8)", 5}, // with the Intrastat demo's nails
    };
    QMenu* baasandmed = window->findChild<QMenu*>(QStringLiteral("miBaasandmed"));
    ASSERT_NE(baasandmed, nullptr);
    for (const auto& c : cases) {
        QAction* open = window->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(open, nullptr) << c.action;
        EXPECT_TRUE(baasandmed->actions().contains(open)) << c.action;
        EXPECT_EQ(open->text().remove(u'&'), QString::fromUtf8(c.caption)) << c.action;
        QString title;
        // Stays -1 when no list came or its dataset is not open, which keeps both apart from an
        // open list with 0 rows.
        int rows = -1;
        // Made inside the loop and before the trigger, so that it is ready for the window and
        // Count() speaks of this command alone.
        ModalDriver driver([&](QWidget* dlg) {
            auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg);
            ASSERT_NE(list, nullptr);
            title = list->windowTitle();
            zq::db::DataSet* ds = list->GetDataSet();
            rows = ds && ds->isActive() ? ds->recordCount() : -1;
            // The list has to be closed here, otherwise trigger() would not return.
            QTest::keyClick(list, Qt::Key_Escape);
        });
        open->trigger();
        EXPECT_EQ(driver.Count(), 1) << c.action;
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.action;
        EXPECT_EQ(rows, c.rows) << c.action;
    }
}

} // namespace
} // namespace zq::test
