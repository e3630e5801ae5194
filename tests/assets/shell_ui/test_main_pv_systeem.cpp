/*
 * Checks which windows the main window's system and document menu items open, and with what rights
 * for the logged-in user. The company commands run once per user case: the user is added, the
 * company opened, the menu's state checked, and the items then triggered while a recorder notes
 * and closes each modal window. The recorded names, in order, are compared with the case's list.
 * Two further tests cover the about box before a company is chosen and the two documents lists,
 * which are child windows and so are inspected through the main window instead of the recorder.
 */
#include "assets/shell_ui/fmmainpv.h"
#include "shell/common/main_client_area.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/attachments/fmmanusdokpv.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::assets;
using zq::test::MainPVTest;

namespace {

// The modal windows the commands open, each named with whether it lets its
// user add rows, closed at once.
class SeenModals {
public:
    // The handler captures this object's address, so the recorder has to stay where it was built
    // for as long as windows may open.
    SeenModals()
        : m_driver([this](QWidget* dlg) {
            QString text = dlg->objectName();
            // Only list windows get a suffix, read from whether their add button is enabled:
            // fmPangad with btLias enabled is noted as "fmPangad editable", while the about box
            // stays plain "AboutBox".
            if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg))
                text += zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isEnabled()
                            ? QStringLiteral(" editable")
                            : QStringLiteral(" read-only");
            m_seen << text;
            if (auto* d = qobject_cast<QDialog*>(dlg))
                d->reject();
            else
                dlg->close();
        }) {}
    const QStringList& seen() const { return m_seen; }

private:
    // Declared before the driver so that the list exists before the handler can write to it and is
    // destroyed after the driver.
    QStringList m_seen;
    zq::test::ModalDriver m_driver;
};

struct MenuCase {
    const char* name;
    const char* user;     // nullptr: the demo user
    const char* role;     // the added user's role in the company
    // 0 or 1; the test expects period locking and the assets menu to be enabled only at 0.
    int lugeja;           // the added user's reader flag
    QStringList expected; // what "Pangad", "Oma pangakontod", "Oma firma andmed" and "Info" open
};

class MainPVSystemMenu : public MainPVTest, public ::testing::WithParamInterface<MenuCase> {};

// The banks and own accounts are reachable though hidden; a reader and a
// user outside the administration only read the accounts.
TEST_P(MainPVSystemMenu, TheCompanyCommandsOpenTheirWindowsWithTheUsersRights) {
    const MenuCase& c = GetParam();
    if (c.user)
        addUser(QString::fromLatin1(c.user), QStringLiteral("ACCOUNTANT"), QString::fromLatin1(c.role),
                c.lugeja);
    // The user is added under an upper-case name but logs in with the lower-case one: PV1 enters
    // as "pv1".
    TfmMainPV& w = withDemoCompany(c.user ? QString::fromLatin1(c.user).toLower() : QStringLiteral("demo"));
    ASSERT_EQ(w.currentMenu(), TPvMenu::FirManu) << dialogs.Messages().join(u'\n').toStdString();
    for (const char* hidden : {"Pangad", "Oma pangakontod", "Ava (Pv akt)"}) {
        QAction* a = w.findMenuAction(QString::fromUtf8(hidden));
        ASSERT_NE(a, nullptr) << hidden;
        EXPECT_FALSE(a->isVisible()) << hidden;
    }
    QAction* lock = w.findMenuAction(QStringLiteral("Perioodide lukustamine"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->isEnabled(), c.lugeja == 0);
    EXPECT_EQ(w.topMenuAction(QStringLiteral("miPohivarad"))->isEnabled(), c.lugeja == 0);
    // Must exist before the first trigger, because the modal windows are closed by its handler.
    SeenModals modals;
    for (const char* caption : {"Pangad", "Oma pangakontod", "Oma firma andmed", "Info"}) {
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        ASSERT_NE(a, nullptr) << caption;
        a->trigger();
    }
    // Equality covers order and count too, so a window that fails to open, or opens twice, fails
    // the case.
    EXPECT_EQ(modals.seen(), c.expected);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// Administrator and Accountant differ in role alone, which turns only the own accounts read-only;
// Reader adds the flag to Accountant's role, which makes the banks read-only as well.
INSTANTIATE_TEST_SUITE_P(
    Users, MainPVSystemMenu,
    ::testing::Values(
        MenuCase{"Administrator",
                 "HALDUR1",
                 "REZUZO",
                 0,
                 {QStringLiteral("fmPangad editable"), QStringLiteral("fmFirPangaKontod editable"),
                  QStringLiteral("fmAktiivneFirma"), QStringLiteral("AboutBox")}},
        MenuCase{"Accountant",
                 "PV1",
                 "ACCOUNTANT",
                 0,
                 {QStringLiteral("fmPangad editable"), QStringLiteral("fmFirPangaKontod read-only"),
                  QStringLiteral("fmAktiivneFirma"), QStringLiteral("AboutBox")}},
        MenuCase{"Reader",
                 "LUGEJA1",
                 "ACCOUNTANT",
                 1,
                 {QStringLiteral("fmPangad read-only"), QStringLiteral("fmFirPangaKontod read-only"),
                  QStringLiteral("fmAktiivneFirma"), QStringLiteral("AboutBox")}}),
    [](const ::testing::TestParamInfo<MenuCase>& p) { return std::string(p.param.name); });

TEST_F(MainPVTest, TheStartMenuShowsTheAboutBox) {
    TfmMainPV& w = loggedIn();
    ASSERT_EQ(w.currentMenu(), TPvMenu::AlgMenu);
    SeenModals modals;
    QAction* info = w.findMenuAction(QStringLiteral("Info"));
    ASSERT_NE(info, nullptr);
    info->trigger();
    EXPECT_EQ(modals.seen(), QStringList{QStringLiteral("AboutBox")});
}

// Each documents window is one child of the main window, brought forward
// when asked again, and read-only for a reader.
TEST_F(MainPVTest, TheDocumentWindowsOpenOnceAsChildren) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    for (const QString& user : {QStringLiteral("demo"), QStringLiteral("lugeja1")}) {
        TfmMainPV& w = withDemoCompany(user);
        ASSERT_EQ(w.currentMenu(), TPvMenu::FirManu) << dialogs.Messages().join(u'\n').toStdString();
        const int mode = user == QStringLiteral("demo") ? 0 : 1;
        // Four triggers in two rounds must still leave just two subwindows.
        for (int round = 0; round < 2; ++round) {
            w.findMenuAction(QStringLiteral("Ava "))->trigger();
            w.findMenuAction(QStringLiteral("Ava (Pv akt)"))->trigger();
        }
        ASSERT_NE(w.ManusDokList(), nullptr);
        ASSERT_NE(w.ManusDokListPvAkt(), nullptr);
        EXPECT_EQ(w.ManusDokList()->Mode, mode) << user.toStdString();
        EXPECT_EQ(w.ManusDokListPvAkt()->Mode, mode) << user.toStdString();
        EXPECT_EQ(w.ClientArea()->subWindowList().size(), 2);
        EXPECT_TRUE(w.ManusDokList()->close());
        EXPECT_TRUE(w.ManusDokListPvAkt()->close());
        // The closed lists are destroyed by a posted deletion event; it is delivered by hand here,
        // before the pointers are expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.ManusDokList(), nullptr);
        EXPECT_EQ(w.ManusDokListPvAkt(), nullptr);
        modules.reset();
    }
}

} // namespace
