// "Süsteem" / "Perioodide lukustamine" of the warehouse program edits the
// warehouse row only.
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "ledger/autopost/firperlukust_data.h"
#include "registers/autopost_ui/fmfirperlukust.h"

#include <QAction>
#include <QMenu>

namespace zq::test {
namespace {

// Adds nothing to the shared fixture; the separate name gives these tests their own suite.
class PeriodLockMenuTest : public LDokProgramTest {};

TEST_F(PeriodLockMenuTest, TheSystemMenuOpensTheWarehouseRow) {
    companyOpen();
    auto* systeem = window->findChild<QMenu*>(QStringLiteral("miSysteem"));
    ASSERT_NE(systeem, nullptr);
    auto* open = window->findChild<QAction*>(QStringLiteral("mnuPerioodideLukustamine"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("Perioodide lukustamine"));
    EXPECT_TRUE(systeem->actions().contains(open));
    EXPECT_TRUE(open->isEnabled());
    QList<int> rows;
    QString title;
    // The driver is set up before trigger(), because its handler has to run while the dialog is
    // open. A failed ASSERT in the handler leaves just the handler, so title and rows stay empty
    // and the comparisons after trigger() fail as well.
    ModalDriver driver([&](QWidget* dlg) {
        auto* locks = qobject_cast<zq::autopost::TfmFirPerLukust*>(dlg);
        ASSERT_NE(locks, nullptr);
        title = locks->windowTitle();
        auto& q = locks->Data().quFirLukk();
        // Walks the whole dataset instead of locating one row, so an extra module would show up,
        // for example as {1, 2}.
        for (q.first(); !q.eof(); q.next())
            rows << q.fieldByName(QStringLiteral("MOODULI_ID")).asInteger();
        locks->reject();
    });
    open->trigger();
    EXPECT_EQ(title, QStringLiteral("Perioodide lukustamine"));
    EXPECT_EQ(rows, QList<int>{1});
}

} // namespace
} // namespace zq::test
