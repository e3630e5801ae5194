/*
 * Tests commands of the main window's menu by triggering their actions and checking what follows:
 * the class of the modal window that opened, a lock stored in the database, child windows closed,
 * or an address passed to the desktop. A modal window holds up the trigger that opened it, so the
 * answer is armed with whenModal beforehand and its timer deleted afterwards. The fixtures build
 * on one another: one writes an address to the ini in prepareCompany, and the next changes only
 * that address.
 */
#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "registers/autopost_ui/fmfirperlukust.h"
#include "tests/support/url_catcher.h"
#include "ui/attachments/fmmenetlusringid.h"

#include <QAction>
#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

class SystemMenuTest : public FinanceMenuTest {
protected:
    // Triggers the command; the class name of the modal window it opened
    // (closed again with Cancel), empty when none came.
    QString modalOf(const QString& caption) {
        // A command that is missing and one that is hidden give the same answer, and neither is
        // triggered.
        QAction* action = window->findMenuAction(caption);
        if (!action || !action->isVisible())
            return QStringLiteral("(no command)");
        QString opened;
        auto timer = whenModal([&opened](QWidget* w) {
            // className() includes the namespace, so the expected names have to be written in
            // full, as in "zq::shell::TAboutBox".
            opened = QString::fromLatin1(w->metaObject()->className());
            // Only a QDialog can be rejected here; another kind of window is named but not closed
            // by this.
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
        action->trigger();
        // The timer's function holds a reference to the local variable opened, so it must not live
        // on after the return. When no window came this stops the waiting; when the timer is
        // already gone, data() is null and delete does nothing.
        delete timer.data();
        return opened;
    }
};

// The finance program's commands of this menu registry open their windows.
TEST_F(SystemMenuTest, TheCommandsOpenTheirWindows) {
    struct Case {
        const char* caption;
        const char* opens;
    } cases[] = {
        {"Perioodide lukustamine", "zq::autopost::TfmFirPerLukust"},
        {"Tüüp menetlusringid", "zq::ui::TfmMenetlusRingid"},
        {"Võla seisundid", "zq::registers::TfmVolaSeisundid"},
        {"Oma firma andmed", "zq::shell::TfmAktiivneFirma"},
        {"Seaded", "zq::shell::TfmSetupParams"},
        {"Info", "zq::shell::TAboutBox"},
    };
    // EXPECT and not ASSERT, so one command that fails does not hide the results of the others;
    // the caption tells which it was.
    for (const Case& c : cases)
        EXPECT_EQ(modalOf(QString::fromUtf8(c.caption)), QString::fromLatin1(c.opens)) << c.caption;
    // The approval-round list is one window, kept between calls.
    QWidget* rounds = window->MenetlusRingidWindow();
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(modalOf(QStringLiteral("Tüüp menetlusringid")), QStringLiteral("zq::ui::TfmMenetlusRingid"));
    // The same pointer after the window was opened and rejected shows that it was neither deleted
    // nor built again.
    EXPECT_EQ(window->MenetlusRingidWindow(), rounds);
    // Without an address in the ini there are no user guides to offer.
    EXPECT_EQ(modalOf(QStringLiteral("Kasutajajuhendid")), QStringLiteral("(no command)"));
}

// "Süsteem" -> "Perioodide lukustamine": a lock typed into the grid is saved
// and OK hands it to the period checks.
TEST_F(SystemMenuTest, ThePeriodLockCommandEditsTheLocks) {
    QAction* action = window->findMenuAction(QStringLiteral("Perioodide lukustamine"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    // An ASSERT inside the function below leaves only that function and the test goes on. The flag
    // stays false then, as it does when no dialog comes or the model refuses the value.
    bool edited = false;
    auto timer = whenModal([&edited](QWidget* w) {
        auto* dialog = qobject_cast<zq::autopost::TfmFirPerLukust*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* grid = child<QTableView>(dialog, QStringLiteral("DBGrid1"));
        QAbstractItemModel* model = grid->model();
        ASSERT_EQ(model->rowCount(), 4);
        // Makes sure that row 1 is the warehouse before the lock is typed there, since the
        // database and the period checks are asked for that module afterwards.
        ASSERT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Ladu"));
        edited = model->setData(model->index(1, 1), QStringLiteral("31.01.2026"));
        child<QPushButton>(dialog, QStringLiteral("btOk"))->click();
    });
    action->trigger();
    delete timer.data();
    EXPECT_TRUE(edited);
    // Read straight from the table, so the check does not rely on what the dialog or the period
    // checks hold in memory.
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT LUKUS_KUNI FROM FIR_LUKK WHERE FIR_KOOD = 'DEMO' "
                                                 "AND MOODULI_ID = 1"))
            .toDate(),
        QDate(2026, 1, 31));
    // The lock date itself is still locked: with a lock until 31.01.2026 that day is closed and
    // 01.02.2026 is the first open one.
    EXPECT_FALSE(window->mainData()->periodLocks().IsPeriodOpen(zq::maindata::ModuleId::Warehouse, false,
                                                                QDate(2026, 1, 31)));
    EXPECT_TRUE(window->mainData()->periodLocks().IsPeriodOpen(zq::maindata::ModuleId::Warehouse, false,
                                                               QDate(2026, 2, 1)));
}

// A child window that will not close (a window with unsaved work whose
// user said no).
class StubbornWindow : public QWidget {
protected:
    // Ignoring the event makes close() fail and leaves the widget open.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(SystemMenuTest, CloseAllAsksEveryChildLastFirstAndARefusingOneStays) {
    QAction* closeAll = window->findMenuAction(QStringLiteral("Sulge kõik"));
    ASSERT_NE(closeAll, nullptr);
    closeAll->trigger(); // no children: nothing happens
    EXPECT_TRUE(window->ClientArea()->subWindowList().isEmpty());

    QStringList closed;
    for (const char* name : {"first", "second"}) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        // Closing would otherwise only hide the widget. With this attribute it is deleted, and the
        // destroyed signal records its name in the order of closing.
        w->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(w, &QObject::destroyed, [&closed, name] { closed << QString::fromLatin1(name); });
        window->ClientArea()->addSubWindow(w)->show();
    }
    auto* stubborn = new StubbornWindow;
    // Added last, so it is the first to be asked; its refusal must not keep the other two from
    // being closed.
    window->ClientArea()->addSubWindow(stubborn)->show();
    closeAll->trigger();
    // The deletions are posted while closing, so the names appear in the list only after these
    // events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    ASSERT_EQ(window->ClientArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->ClientArea()->subWindowList().front()->widget(), stubborn);
}

class UserGuidesMenuTest : public SystemMenuTest {
protected:
    // The address has to be in the ini before the menu decides whether to offer the guides. It
    // comes from the virtual address(), so a derived fixture can change it alone.
    void prepareCompany() override {
        zq::util::TUTF8IniFile ini(zq::maindata::GetMainIniFileName());
        ini.WriteString(QString::fromLatin1(zq::maindata::kMainSection),
                        QStringLiteral("KasutajajuhendidAadress"), address());
    }
    virtual QString address() const { return QStringLiteral("https://juhendid.example/kontiva2?keel=et"); }
};

TEST_F(UserGuidesMenuTest, TheGuidesAddressFromTheIniIsOpenedByTheDesktop) {
    zq::test::UrlCatcher catcher;
    // From here on Qt calls the catcher's slot "open" for https addresses instead of starting a
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QAction* action = window->findMenuAction(QStringLiteral("Kasutajajuhendid"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    action->trigger();
    // The handler is set for the whole process; left in place it would still point to the local
    // catcher after the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://juhendid.example/kontiva2?keel=et"))});
}

// An address that is no web page is never handed to the desktop.
class LocalGuidesMenuTest : public UserGuidesMenuTest {
protected:
    QString address() const override { return QStringLiteral("file:///usr/bin/xterm"); }
};

TEST_F(LocalGuidesMenuTest, AnAddressThatIsNoWebPageIsNotOffered) {
    // The address itself is already empty, so the refusal does not depend on the menu hiding its
    // command.
    EXPECT_EQ(zq::finance::TfmMain::UserGuidesAddress(), QString());
    const QAction* action = window->findMenuAction(QStringLiteral("Kasutajajuhendid"));
    EXPECT_TRUE(!action || !action->isVisible());
}

} // namespace
