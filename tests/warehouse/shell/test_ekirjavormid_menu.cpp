// "Süsteem" / "Laodokumendi e-kirja vormid" opens the e-mail templates of
// the open company.
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/dataset.h"
#include "registers/fmekirjavormid.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace zq::test {
namespace {

class EKirjaVormidMenuTest : public LDokProgramTest {};

TEST_F(EKirjaVormidMenuTest, TheSystemMenuOpensTheTemplatesOfTheCompany) {
    companyOpen();
    // Comes after companyOpen, which fills the services with the modules.
    window->setWindowServices(&set.services);
    auto* systeem = window->findChild<QMenu*>(QStringLiteral("miSysteem"));
    ASSERT_NE(systeem, nullptr);
    auto* open = window->findChild<QAction*>(QStringLiteral("mnuLDokEKirjaVormid"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("Laodokumendi e-kirja vormid"));
    EXPECT_TRUE(systeem->actions().contains(open));
    QString title;
    QStringList names;
    // The driver must exist before the command is triggered: the trigger returns only when the
    // modal window has closed, and the driver's timer fires inside that window's own event loop.
    ModalDriver driver([&](QWidget* dlg) {
        auto* list = qobject_cast<zq::registers::TfmEKirjaVormid*>(dlg);
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        zq::db::DataSet* ds = list->GetDataSet();
        ASSERT_NE(ds, nullptr);
        // The names are collected in the order of the data set, and the comparison below is exact,
        // so both a changed order and an extra template fail the test.
        for (ds->first(); !ds->eof(); ds->next())
            names << ds->value(QStringLiteral("E_KIRJA_VORM_NIMI")).toString();
        // Closes the list, which lets the trigger below return.
        QTest::keyClick(list, Qt::Key_Escape);
    });
    open->trigger();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(title, QStringLiteral("E-kirja vormid"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Arve"), QStringLiteral("Meeldetuletus")}));
}

} // namespace
} // namespace zq::test
