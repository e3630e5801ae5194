// The stock locations, their moves and the quantities per warehouse from
// Varuna's "Baasandmed": the two lists open modally on the demo company's
// rows, the move window opens once as an MDI child.
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/maindata/maindata.h"
#include "registers/fmlaokohasiirdamine.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace zq::test {
namespace {

class StockLocMenuTest : public LDokProgramTest {};

TEST_F(StockLocMenuTest, ListsOpenModallyAndTheMoveWindowOnce) {
    companyOpen();
    window->setWindowServices(&set.services);
    QMenu* baasandmed = window->findChild<QMenu*>(QStringLiteral("miBaasandmed"));
    ASSERT_NE(baasandmed, nullptr);
    const struct {
        const char* action;
        const char* caption;
        int rows;
    } lists[] = {
        // The demo's shelves of the main warehouse and the shop's one; the
        // minimums of the pencil, the notebook and the two rulers.
        {"Laokohad1", "Laokohad", 4},
        {"Artikkelladukogused1", "Artikkel-Ladu kogused", 7},
    };
    for (const auto& c : lists) {
        QAction* open = window->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(open, nullptr) << c.action;
        EXPECT_TRUE(baasandmed->actions().contains(open)) << c.action;
        EXPECT_EQ(open->text().remove(u'&'), QString::fromUtf8(c.caption)) << c.action;
        QString title;
        int rows = -1;
        ModalDriver driver([&](QWidget* dlg) {
            auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg);
            ASSERT_NE(list, nullptr);
            title = list->windowTitle();
            zq::db::DataSet* ds = list->GetDataSet();
            rows = ds && ds->isActive() ? ds->recordCount() : -1;
            QTest::keyClick(list, Qt::Key_Escape);
        });
        open->trigger();
        EXPECT_EQ(driver.Count(), 1) << c.action;
        EXPECT_EQ(title, QString::fromUtf8(c.caption)) << c.action;
        EXPECT_EQ(rows, c.rows) << c.action;
    }

    QAction* moves = window->findChild<QAction*>(QStringLiteral("mnuLKohtadeSiirdamine"));
    ASSERT_NE(moves, nullptr);
    EXPECT_TRUE(baasandmed->actions().contains(moves));
    EXPECT_EQ(moves->text().remove(u'&'), QStringLiteral("Laokohtade siirdamine"));
    const auto moveWindows = [&] {
        int n = 0;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (qobject_cast<zq::registers::TfmLaokohaSiirdamine*>(sub->widget()))
                ++n;
        return n;
    };
    moves->trigger();
    EXPECT_EQ(moveWindows(), 1);
    // A second choice shows the open window again.
    moves->trigger();
    EXPECT_EQ(moveWindows(), 1);
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    moves->trigger();
    EXPECT_EQ(moveWindows(), 1);
}

} // namespace
} // namespace zq::test
