/*
 * Checks the company commands of the warehouse main window against the demo company: which menus a
 * role sees, which dialogs the commands open, how child windows are raised and closed, and when
 * the import commands appear. Most tests open a window through a shared helper that logs a user in
 * and opens the company, then look up menu actions by caption or object name and trigger them.
 * Modal dialogs are answered by a polling driver that must be alive while the command runs. The
 * last test starts the whole program instead and catches the web addresses it opens.
 */
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/querydataset.h"
#include "core/util/edisecret.h"
#include "core/util/inifile.h"
#include "shell/common/aboutbox.h"
#include "shell/common/fmfirma.h"
#include "shell/common/fmsetupparams.h"
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"
#include "tests/support/earlier_installation.h"
#include "tests/support/url_catcher.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zq::warehouse;

namespace {

using zq::test::execAsOwner;
using zq::test::loginAnswers;
using zq::test::MainLaduTest;
using zq::test::ModalDriver;

class FirmaMenuTest : public MainLaduTest {
protected:
    // Makes a new window on each call and logs in through the real dialog. The driver that answers
    // it lives only in this function, so it cannot interfere with a driver that the test sets up
    // later for its own dialogs.
    TfmMainLadu& openAs(const QString& user) {
        TfmMainLadu& w = makeWindow();
        ModalDriver driver(loginAnswers({{user, QStringLiteral("x")}}));
        EXPECT_TRUE(w.Login(nullptr));
        EXPECT_TRUE(w.OpenFirma(QStringLiteral("DEMO"), true));
        return w;
    }
    // Writes to the program's ini file. Callers do this before openAs, so that the login and the
    // opening of the company already meet the new role name.
    void setRole(const char* key, const QString& role) {
        zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QString::fromLatin1(key), role);
    }
    // Searches all descendants of the menu bar by object name and gives null when there is none;
    // most callers use the result unchecked, so a renamed menu crashes them instead of failing a
    // check.
    static QMenu* menu(TfmMainLadu& w, const char* name) {
        return w.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
    }
};

// What each role sees of the company's commands: the administrator role
// all, another role neither the operator account nor the clean-up, a
// reader the same with the documents disabled, the reduced-menu role only
// the company choice, "Info" and the items.
TEST_F(FirmaMenuTest, TheMenusFollowTheRole) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    // Both company flags are switched on for all cases, so that a command missing from a menu is
    // explained by the role or the user and not by the company's settings.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET PUHASTA_DOK_LUBATUD = 1, "
                                            "KASUTAB_ARVEL_SALDOSID = 1 WHERE FIR_KOOD = 'DEMO'")});
    struct Case {
        const char* name;
        const char* user;
        const char* adminRole;
        const char* reducedRole;
        TfmMainLadu::TMenuKind menu;
        bool operatorAccount, cleanUp, documents;
    };
    // The demo user stays the same in three cases; what changes is the role name in the ini file.
    // REZUZO as AdminRoleName gives demo the administrator's commands and MUU takes them away. In
    // the last case REZUZO stands under both keys, and the reduced menu wins. The reader differs
    // by its user, not by the ini.
    const Case cases[] = {
        {"administrator", "demo", "REZUZO", "MURAKASUTAJAKE", TfmMainLadu::TMenuKind::MainMenu1, true, true,
         true},
        {"another role", "demo", "MUU", "MURAKASUTAJAKE", TfmMainLadu::TMenuKind::MainMenu1, false, false,
         true},
        {"reader", "lugeja1", "REZUZO", "MURAKASUTAJAKE", TfmMainLadu::TMenuKind::MainMenu1, false, false,
         false},
        {"reduced menu", "demo", "REZUZO", "REZUZO", TfmMainLadu::TMenuKind::MainMenuReduced, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRole("AdminRoleName", QString::fromLatin1(c.adminRole));
        setRole("ReducedMenuRoleName", QString::fromLatin1(c.reducedRole));
        TfmMainLadu& w = openAs(QString::fromLatin1(c.user));
        ASSERT_TRUE(zq->isFirmaOpen());
        EXPECT_EQ(w.currentMenu(), c.menu);
        EXPECT_NE(w.findMenuAction(QStringLiteral("Info")), nullptr);
        EXPECT_NE(w.findMenuAction(QStringLiteral("Vali firma")), nullptr);
        // The reduced menu lacks the commands looked up further down, where a null action would be
        // dereferenced, so this case ends here and the three flags in its row are not read.
        if (c.menu == TfmMainLadu::TMenuKind::MainMenuReduced) {
            EXPECT_EQ(w.topMenuCaptions(),
                      (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Baasandmed"),
                                   QStringLiteral("Välju")}));
            EXPECT_NE(w.findMenuAction(QStringLiteral("Artiklid")), nullptr);
            EXPECT_EQ(w.findMenuAction(QStringLiteral("Oma firma andmed")), nullptr);
            EXPECT_EQ(w.findMenuAction(QStringLiteral("Seaded")), nullptr);
            continue;
        }
        for (const char* caption :
             {"Oma firma andmed", "Seaded", "Loenda dokumendiread", "Käibemaksumäärad", "Partnerid", "Pangad",
              "Oma pangakontod", "Projektid", "Lepingud", "Sulge kõik"})
            EXPECT_NE(w.findMenuAction(QString::fromUtf8(caption)), nullptr) << caption;
        QStringList haldus;
        for (QAction* a : menu(w, "mnuDokumendihaldus")->actions())
            haldus << a->text();
        EXPECT_EQ(haldus, (QStringList{QStringLiteral("Ava"), QStringLiteral("Menetlusringid")}));
        // The operatorAccount column serves as the sign of the administrator role: the transaction
        // types, the balance calculation and the writable parameters below are expected by it too.
        EXPECT_EQ(menu(w, "mnuEDIKontod")->menuAction()->isVisible(), c.operatorAccount);
        EXPECT_EQ(menu(w, "mnuHooldustoimingud")->menuAction()->isVisible(), c.cleanUp);
        EXPECT_EQ(menu(w, "miDokumendid")->isEnabled(), c.documents);
        EXPECT_EQ(w.findMenuAction(QStringLiteral("Tehinguliigid ja konteeringud"))->isVisible(),
                  c.operatorAccount);
        EXPECT_EQ(w.findMenuAction(QStringLiteral("Laodok.rmtp.saldode arvutus"))->isVisible(),
                  c.operatorAccount);
        // The parameters open read-only for everybody but the administrator role.
        bool readOnly = false;
        {
            // The inner block ends this driver before the next case logs in with a driver of its
            // own; two at once would both answer the same dialog.
            ModalDriver driver([&readOnly](QWidget* dlg) {
                if (auto* editor = qobject_cast<zq::shell::TfmSetupParams*>(dlg)) {
                    readOnly = editor->isReadOnly();
                    editor->btCancelClick();
                }
            });
            w.findMenuAction(QStringLiteral("Seaded"))->trigger();
            EXPECT_EQ(driver.Count(), 1);
        }
        EXPECT_EQ(readOnly, !c.operatorAccount);
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(FirmaMenuTest, TheCompanyCardTheParametersAndInfoOpen) {
    // With a second company in the list, the count of 1 taken in the company card shows that the
    // list was narrowed; with one company it would prove nothing.
    addCompany(QStringLiteral("ABC"));
    TfmMainLadu& w = openAs(QStringLiteral("demo"));
    QStringList seen;
    int companies = 0;
    // One driver serves all three dialogs. Each trigger returns only after its dialog has closed,
    // so the titles are gathered in the order of the commands, and every branch has to close its
    // dialog.
    ModalDriver driver([&](QWidget* dlg) {
        seen << dlg->windowTitle();
        if (auto* card = qobject_cast<zq::shell::TfmAktiivneFirma*>(dlg)) {
            // Only the open company, found by its code.
            companies = zq->firmad().quFirmad().recordCount();
            EXPECT_EQ(zq::test::child<QLineEdit>(card, QStringLiteral("dbeNIMI"))->text(), zq->Firma().NIMI);
            card->btCancelClick();
        } else if (auto* editor = qobject_cast<zq::shell::TfmSetupParams*>(dlg)) {
            EXPECT_FALSE(editor->isReadOnly());
            editor->btOkClick();
        } else if (auto* box = qobject_cast<zq::shell::TAboutBox*>(dlg)) {
            EXPECT_EQ(zq::test::child<QLabel>(box, QStringLiteral("ProductName"))->text(), w.BaseTitle);
            box->accept();
        }
    });
    for (const char* caption : {"Oma firma andmed", "Seaded", "Info"})
        w.findMenuAction(QString::fromUtf8(caption))->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Firma andmed"), QStringLiteral("Parameetrid"),
                                 QStringLiteral("Info")}));
    EXPECT_EQ(companies, 1);
    // The company list has all its companies again afterwards.
    EXPECT_FALSE(zq->firmad().quFirmad().sql().contains(QStringLiteral(":FIR_KOOD")));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// A child that will not close (unsaved work kept by its user).
class StubbornChild : public QWidget {
protected:
    // An ignored close event makes close() return false, and the MDI frame around the widget then
    // stays open as well.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(FirmaMenuTest, ASingleWindowComesForwardAndCloseAllLeavesOnlyARefusingChild) {
    TfmMainLadu& w = openAs(QStringLiteral("demo"));
    w.show();
    auto* single = new QWidget;
    w.ShowMDIChild(single);
    // The parent of an MDI child is its frame, so it is the frame that is minimized here and
    // checked again below.
    single->parentWidget()->showMinimized();
    auto* stubborn = new StubbornChild;
    w.ShowMDIChild(stubborn);
    auto* other = new QWidget;
    w.ShowMDIChild(other);
    // Shown again: the same frame, restored and active.
    w.ShowMDIChild(single);
    // Four calls with three widgets: a count of 4 would mean that the repeated call had wrapped
    // the widget in a second frame.
    ASSERT_EQ(w.ClientArea()->subWindowList().size(), 3);
    EXPECT_FALSE(single->parentWidget()->isMinimized());
    EXPECT_EQ(w.ClientArea()->activeSubWindow()->widget(), single);
    w.findMenuAction(QStringLiteral("Sulge kõik"))->trigger();
    // Closed frames may be waiting for deletion through deleteLater, and no event loop runs here
    // to carry it out, so the pending deletions are delivered by hand before the frames are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QMdiSubWindow*> left = w.ClientArea()->subWindowList();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()->widget(), stubborn);
    // This child refuses to close, so it is deleted directly.
    stubborn->deleteLater();
}

} // namespace

namespace {

// "Dokumendid" → "Telema import" shows only for a company with a usable EDI
// account: the demo's own account of demo values, none, and one whose
// secrets are stored protected. Opening the company connects nowhere.
TEST_F(FirmaMenuTest, TelemaImportShowsWithAUsableEdiAccount) {
    enum class Account { None, Demo, Protected };
    // The order matters, as the cases share one database: Demo uses the account already there,
    // None deletes all accounts, and Protected then adds its own to the empty table. With None
    // last, the added account would be deleted; with Protected first, the demo account would still
    // be there to make the command visible.
    for (const Account account : {Account::Demo, Account::None, Account::Protected}) {
        SCOPED_TRACE(int(account));
        if (account == Account::None)
            execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_EDI_KONTOD")});
        if (account == Account::Protected) {
            // The protector is made for the main ini file that zq itself uses, so the stored
            // secrets belong to this installation.
            const auto p = zq::util::TEdiSecretProtector::forIniFile(zq->GetMainIniFileName());
            execAsOwner(
                sysCentral,
                {QStringLiteral("INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH, EDI_PW, "
                                "EDI_CERT_BIN, EDI_CERT_PW, EDI_URL) VALUES ('DEMO', 10, 'kasutaja', :PW, "
                                "'CERT', :CPW, 'https://edi.example.test/ws')")},
                {{QStringLiteral("PW"), p.Protect(QStringLiteral("salajane"))},
                 {QStringLiteral("CPW"), p.Protect(QStringLiteral("sert-pw"))}});
        }
        TfmMainLadu& w = openAs(QStringLiteral("demo"));
        QAction* item = w.findMenuAction(QStringLiteral("Telema import"));
        // The command exists in all three cases; the account decides only whether it is visible.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), account != Account::None);
    }
}

// "Dokumendid" › "E-arvete vastuvõtmine" is there for every company, like
// the other document commands.
TEST_F(FirmaMenuTest, EArveteVastuvotmineIsAmongTheDocumentCommands) {
    TfmMainLadu& w = openAs(QStringLiteral("demo"));
    QMenu* dokumendid = menu(w, "miDokumendid");
    ASSERT_NE(dokumendid, nullptr);
    QAction* item = dokumendid->findChild<QAction*>(QStringLiteral("mnuEArveImport"));
    // findChild sees only objects owned by the menu. An action can be listed in a menu and owned
    // by something else, such as the window, so the menu's own action list is searched by object
    // name as well.
    if (!item)
        for (QAction* a : dokumendid->actions())
            if (a->objectName() == QLatin1String("mnuEArveImport"))
                item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("E-arvete vastuvõtmine"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(dokumendid->actions().contains(item));
}

// Uses the plainer shell fixture, because the program under test makes its modules and main window
// itself.
class VarunaProgramTest : public zq::test::WarehouseShellTest {};

// The company card's register search and the partner card's credit
// information open their address in the browser in the program as started
// (until now nobody gave the main data module a browser, and nothing
// opened); an address that is no web page opens nothing.
TEST_F(VarunaProgramTest, TheCompanySearchesOpenTheirWebAddressInTheBrowser) {
    TVarunaProgram program(QStringList{programFile}, programFile);
    program.InstallDialogs = false;
    ModalDriver driver(loginAnswers({{QStringLiteral("DEMO"), QStringLiteral("x")}}));
    zq::test::UrlCatcher web, file;
    // Handlers are registered for the whole process and take the place of the desktop's browser.
    // One catcher for each scheme shows which kind of address was really opened.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &web, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &file, "open");
    QString firma, krediit, kohalik;
    QTimer watch;
    zq::test::whenProgramReady(
        watch,
        [&] {
            const TVarunaModules* m = program.Modules();
            return m && m->fmMainLadu && m->fmMainLadu->isVisible() && m->dmZQMainData &&
                   m->dmZQMainData->isFirmaOpen();
        },
        [&] {
            zq::ledger::TdmZQMainData& main = *program.Modules()->dmZQMainData;
            // The name replaces %s in percent-encoded UTF-8: "Demo OÜ" becomes Demo%20O%C3%9C,
            // with %20 for the space and %C3%9C for the Ü.
            main.FirmaInfoOtsingUrl = QStringLiteral("https://ariregister.example/otsing?q=%s");
            main.KrediidiInfoUrl = QStringLiteral("https://krediidiinfo.example/?kood=");
            firma = main.OpenFirmaInfoOtsing(nullptr, QStringLiteral("Demo OÜ"), false);
            krediit = main.OpenKrediidiInfo(nullptr, QStringLiteral("10000017"), true);
            // The same call as before with a file address: it still returns text, but neither
            // catcher may receive anything from it.
            main.KrediidiInfoUrl = QStringLiteral("file:///usr/bin/xterm?");
            kohalik = main.OpenKrediidiInfo(nullptr, QStringLiteral("10000017"), true);
            dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
            program.Modules()->fmMainLadu->close();
        });
    EXPECT_EQ(program.Run(), 0);
    // The catchers are local objects, so the registrations must be taken back before they are
    // destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(firma, QStringLiteral("https://ariregister.example/otsing?q=Demo%20O%C3%9C"));
    // Exact list in the order of the calls: the returned text of both web searches is what the
    // handler received, each once.
    EXPECT_EQ(web.urls, (QList<QUrl>{QUrl(firma), QUrl(krediit)}));
    // A returned address does not mean that it was opened; only the catchers tell that.
    EXPECT_FALSE(kohalik.isEmpty());
    EXPECT_TRUE(file.urls.isEmpty());
}

} // namespace
