// Alt+O in a stock document of the warehouse program's own main window: in
// a row's item cell it opens the item search, not the main menu
// "Otsekorraldused" whose mnemonic it is as well.
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/warehouse_pickers.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/datasetmodel.h"
#include "registers/fmartiklidlist.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "shell/common/main_client_area.h"
#include "warehouse/shell/laodokument_commands.h"

namespace zq::test {
namespace {

class LDokItemSearchKeyTest : public LDokProgramTest {
protected:
    static QAction* item(QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions()) {
            if (a->text() == caption)
                return a;
            if (a->menu())
                if (QAction* inner = item(a->menu(), caption))
                    return inner;
        }
        return nullptr;
    }
};

TEST_F(LDokItemSearchKeyTest, AltOInTheItemCellOpensTheItemSearchNotTheMenu) {
    companyOpen();
    installWarehouseProgramPickers(*otsija, set.services);
    window->setWindowServices(&set.services);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* otsekorr = window->findChild<QMenu*>(QStringLiteral("miOtsekorraldused"));
    ASSERT_NE(otsekorr, nullptr) << "the main menu has \"Otsekorraldused\"";
    ASSERT_TRUE(otsekorr->title().contains(QStringLiteral("&O")));

    // In the receipt the cell is chosen, in the invoice its editor is open
    // with a typed text.
    for (const auto& [caption, typed] : {std::pair{"Kauba vastuvõtt", ""}, {"Müügiarve", "x"}}) {
        SCOPED_TRACE(caption);
        QAction* a = item(window->LaodokumentCommands().NewLDokMenu(), QString::fromUtf8(caption));
        ASSERT_NE(a, nullptr);
        a->trigger();
        QTest::qWait(30);
        auto* w = qobject_cast<zq::stockdocs::TfmLDokMDI*>(window->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(w, nullptr);
        auto* grid = child<QTableView>(w, QStringLiteral("grRead"));
        zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
        // The first row, and the focus in its item cell (the main window
        // active again after the search of the case before).
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        ASSERT_EQ(rows.recordCount(), 1);
        // The grid shows the rows' model through its proxies, by the same columns.
        QAbstractItemModel* shown = grid->model();
        QAbstractItemModel* m = shown;
        while (auto* p = qobject_cast<QAbstractProxyModel*>(m))
            m = p->sourceModel();
        auto* model = qobject_cast<zq::db::DataSetModel*>(m);
        ASSERT_NE(model, nullptr);
        const int column = model->columnOf(rows.findField(QStringLiteral("ART_ID")));
        ASSERT_GE(column, 0);
        grid->setCurrentIndex(shown->index(0, column));
        ASSERT_EQ(QApplication::focusWidget(), grid);
        if (*typed) {
            QTest::keyClicks(grid, QString::fromLatin1(typed));
            ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget())) << "the cell's editor is open";
        }
        QWidget* focus = QApplication::focusWidget();

        QString opened;
        bool menuOpenMeanwhile = false;
        ModalDriver driver([&](QWidget* dlg) {
            opened = QString::fromLatin1(dlg->metaObject()->className());
            menuOpenMeanwhile = otsekorr->isVisible();
            dlg->close();
        });
        QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
        QTest::qWait(30);
        EXPECT_EQ(driver.Count(), 1) << "the item search opened";
        EXPECT_EQ(opened, QString::fromLatin1(zq::registers::TfmArtiklidList::staticMetaObject.className()));
        EXPECT_FALSE(menuOpenMeanwhile);
        EXPECT_FALSE(otsekorr->isVisible()) << "\"Otsekorraldused\" stays closed";
        otsekorr->hide();
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace zq::test
