// The report commands of the finance main window on a fresh installation
// (no saved window places): every dialog they ask with and every window they
// open is at least as large as its layout asks, never below its minimum, and
// lies inside the main window or its client area ("Määra aruanne" opened
// 188 x 150 at the top-left corner, the VAT return 267 pixels wide).

#include "tests/finance/shell/finance_shell_fixture.h"

#include "finance/shell/main_client_area.h"
#include "finance/statements_ui/fmkujuaruparams.h"
#include "finance/statements_ui/fmpeafil.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmmaaraaru.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace zq::test;

namespace {

class WindowSizesTest : public FinanceMenuTest {
protected:
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
    // What a dialog got when it showed, then the answer a user gives it.
    void checkAndAnswer(QWidget* w) {
        const QRect over = window->frameGeometry();
        const QString name = w->windowTitle();
        checkSize(w, over.size(), name);
        EXPECT_TRUE(over.contains(w->frameGeometry())) << name.toStdString();
        ++dialogsSeen;
        if (auto* par = qobject_cast<zq::tax::TfmVDAruPar*>(w)) {
            zq::test::child<QSpinBox>(par, QStringLiteral("edAasta"))->setValue(2026);
            zq::test::child<QComboBox>(par, QStringLiteral("cbKuu"))->setCurrentIndex(11);
            QTest::mouseClick(zq::test::child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* chooser = qobject_cast<zq::ui::TfmMaaraAru*>(w)) {
            QTabBar* tabs = zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QTableView* grid = zq::test::child<QTableView>(*chooser, QStringLiteral("DBGridFirma"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, 1)).center());
            QTest::mouseClick(zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1")),
                              Qt::LeftButton);
        } else if (auto* params = qobject_cast<zq::statements::TfmKujuAruParams*>(w)) {
            child<QLineEdit>(params, QStringLiteral("edPerAlg"))->setText(QStringLiteral("01.01.2026"));
            child<QLineEdit>(params, QStringLiteral("edPerLopp"))->setText(QStringLiteral("31.12.2026"));
            QTest::mouseClick(child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w)) {
            QTest::mouseClick(zq::test::child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
        }
    }
    static void checkSize(QWidget* w, const QSize& room, const QString& name) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name.toStdString();
        const QSize wanted = w->sizeHint().boundedTo(room);
        EXPECT_GE(w->width(), wanted.width()) << name.toStdString();
        EXPECT_GE(w->height(), wanted.height()) << name.toStdString();
    }

    int dialogsSeen = 0;
};

TEST_F(WindowSizesTest, ReportDialogsAndWindowsOpenAtTheirContentsSizeInsideTheMainWindow) {
    zq::lookup::TdmOtsija broker(*static_cast<zq::ledger::TdmZQMainData*>(dm.get()));
    windows.services.dmOtsija = &broker;
    window->setGeometry(10, 10, 780, 560);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct Case {
        const char* command;
        int dialogs;   // the dialogs it asks with
        bool wideGrid; // its grids' columns are wider than the client area
    } cases[] = {
        {"KMD", 1, true},
        {"VD", 1, false},
        {"Bilansid, kasumiaruanded, XBRL", 2, false},
        {"Päevaraamat", 1, true},
    };
    for (const Case& c : cases) {
        dialogsSeen = 0;
        {
            ModalDriver driver([this](QWidget* w) { checkAndAnswer(w); });
            QAction* action = window->findMenuAction(QString::fromUtf8(c.command));
            ASSERT_NE(action, nullptr) << c.command;
            action->trigger();
        }
        EXPECT_EQ(dialogsSeen, c.dialogs) << c.command;
        QTest::qWait(50); // the window takes its size from what its opening filled in
        const QList<QMdiSubWindow*> subs = window->ClientArea()->subWindowList();
        ASSERT_EQ(subs.size(), 1) << c.command << ": " << dialogs.Messages().join(u'\n').toStdString();
        QMdiSubWindow* frame = subs.front();
        const QRect client = window->ClientArea()->viewport()->rect();
        checkSize(frame->widget(), client.size() - (frame->size() - frame->widget()->size()),
                  QString::fromUtf8(c.command));
        EXPECT_TRUE(client.contains(frame->geometry())) << c.command;
        if (c.wideGrid) {
            EXPECT_EQ(frame->width(), client.width()) << c.command;
        }
        window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    windows.services.dmOtsija = nullptr;
}

} // namespace
