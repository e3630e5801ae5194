// The main window's stock documents on the demo company: the "Uus" menu by
// the types' menu groups, a new document from it, opening a document by its
// id (once per version), the LDOK command's results and the links taken.
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/varuna_ldok_windows.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QMdiSubWindow>
#include <QMenu>

#include "shell/common/main_client_area.h"
#include "warehouse/shell/laodokument_commands.h"

using namespace zq::warehouse;
using namespace zq::ledger;
using zq::stockdocs::TdmLDokDesktop;

namespace zq::test {
namespace {

// A stand-in document window: it holds its engine, as the real one does.
class TestLDokWindow : public QWidget {
public:
    std::unique_ptr<TdmLDokDesktop> engine;
    QString type;
};

class TestOpener : public TLDokWindowOpener {
public:
    QWidget* CreateLDokWindow(std::unique_ptr<TdmLDokDesktop> engine,
                              zq::posting::LDokFullDesc& desc) override {
        auto* w = new TestLDokWindow;
        w->engine = std::move(engine);
        w->type = desc.tehLiikKood;
        ++made;
        return w;
    }
    TdmLDokDesktop* DesktopOf(QWidget* window) const override {
        auto* w = dynamic_cast<TestLDokWindow*>(window);
        return w ? w->engine.get() : nullptr;
    }
    int made = 0;
};

class LDokMenuTest : public MainLaduTest {
protected:
    TfmMainLadu& companyOpen(bool programWindows = false) {
        TfmMainLadu& w = loggedIn();
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        dokKirjad = std::make_unique<zq::ledger::doklog::TdmDokKirjad>(
            *zq, *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        w.setDokKirjad(dokKirjad.get());
        if (programWindows) {
            set.services.dmMainData = zq.get();
            set.services.dmOtsija = otsija.get();
            set.services.dmPartnerData = partners.get();
            set.services.dmLaduMainData = ladu.get();
            programOpener = std::make_unique<TVarunaLDokWindows>(set.services, *zq, *otsija, *dokKirjad,
                                                                 zq::warehouse::ldokWindowsHosts(w));
            w.setLDokWindowOpener(programOpener.get());
        } else {
            w.setLDokWindowOpener(&opener);
        }
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    void TearDown() override {
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
            window->setDokKirjad(nullptr);
            window->setLDokWindowOpener(nullptr);
        }
        programOpener.reset();
        otsija.reset();
        dokKirjad.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // The menu as text: an item "caption", a sub-menu "caption[items]".
    static QString menuText(QMenu* menu) {
        QStringList parts;
        for (QAction* a : menu->actions())
            parts << (a->menu() ? a->text() + u'[' + menuText(a->menu()) + u']' : a->text());
        return parts.join(u',');
    }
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
    int windowCount() const { return int(window->ClientArea()->subWindowList().size()); }
    // A new document of the type, made through the menu; its head id.
    int newThroughMenu(const QString& caption) {
        QAction* a = item(window->LaodokumentCommands().NewLDokMenu(), caption);
        EXPECT_NE(a, nullptr) << caption.toStdString();
        if (!a)
            return 0;
        a->trigger();
        QWidget* w = window->ClientArea()->subWindowList().last()->widget();
        return opener.DesktopOf(w)->GetOpenHeadId();
    }
    int dokNr(int headId) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                             {{QStringLiteral("ID"), headId}})
            .toInt();
    }

    TestOpener opener;
    WindowServicesSet set;
    std::unique_ptr<TVarunaLDokWindows> programOpener;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::doklog::TdmDokKirjad> dokKirjad;
    std::unique_ptr<TdmOtsijaLadu> otsija;
};

// Types of one menu group share its sub-menu, a type without a group sits
// in "Uus" itself (the types come in menu-group order, those without a group
// first); inactive types and types not made by hand are left out.
TEST_F(LDokMenuTest, NewMenuFollowsTheMenuGroups) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) "
                        "VALUES ('INV', 'Inventuur', 0, 2)"),
         QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                        "AKTIIVNE, KONTEERI_KOHE) VALUES ('INV', 'INV', 'Inventuur', 0, 1, 0)"),
         QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                        "AKTIIVNE, KONTEERI_KOHE, DOK_MENYYGRUPP_ID) VALUES ('MYA', 'MYAV', 'Vana arve', "
                        "2, 0, 1, 1)"),
         QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                        "AKTIIVNE, KONTEERI_KOHE, DOK_MENYYGRUPP_ID, KASITSI_KOOSTATAV) VALUES ('OSA', "
                        "'OSAT', 'Tuletatud ostuarve', 1, 1, 1, 2, 0)")});
    TfmMainLadu& w = companyOpen();
    ASSERT_NE(w.LaodokumentCommands().NewLDokMenu(), nullptr);
    // The demo's Intrastat types ("Müük EL-i", "Ost EL-ist", "Siire oma lattu
    // EL-is") and its delivery note stand in their groups beside the others.
    EXPECT_EQ(menuText(w.LaodokumentCommands().NewLDokMenu()),
              QStringLiteral(
                  "Inventuur,Müük[Müügiarve,Saateleht,Müük EL-i,Müügitellimus],Ost[Siire oma lattu EL-is,"
                  "Ost EL-ist,Ostuarve,Kauba vastuvõtt,Ostutellimus]"));
}

TEST_F(LDokMenuTest, NewDocumentOpensInItsWindow) {
    companyOpen();
    const int headId = newThroughMenu(QStringLiteral("Kauba vastuvõtt"));
    ASSERT_GT(headId, 0);
    EXPECT_EQ(windowCount(), 1);
    auto* w = dynamic_cast<TestLDokWindow*>(window->ClientArea()->subWindowList().first()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->type, QStringLiteral("SL"));
    EXPECT_EQ(w->engine->GetState(), int(zq::stockdocs::LDokState::Uus));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// One version is shown in one window: opening it again brings that window.
TEST_F(LDokMenuTest, DocumentOpensOncePerVersion) {
    companyOpen();
    const int headId = newThroughMenu(QStringLiteral("Müügiarve"));
    ASSERT_GT(headId, 0);
    QWidget* first = window->ClientArea()->subWindowList().first()->widget();
    EXPECT_EQ(window->LaodokumentCommands().OpenLDok(headId), first);
    EXPECT_EQ(window->LaodokumentCommands().OpenLDok(headId, 1), first);
    EXPECT_EQ(window->LaodokumentCommands().FindLDokWindow(headId, 2, false), nullptr);
    EXPECT_EQ(windowCount(), 1);
    window->ClientArea()->subWindowList().first()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowCount(), 0);
    QWidget* again = window->LaodokumentCommands().OpenLDok(headId);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(opener.DesktopOf(again)->GetOpenHeadId(), headId);
    EXPECT_EQ(window->LaodokumentCommands().OpenLDok(headId + 1000), nullptr);
    EXPECT_EQ(opener.made, 2);
    // A reader opens no document window.
    window->ClientArea()->subWindowList().first()->close();
    QCoreApplication::processEvents();
    window->ReaderMode = 1;
    EXPECT_EQ(window->LaodokumentCommands().OpenLDok(headId), nullptr);
    EXPECT_EQ(windowCount(), 0);
}

// LDOK in command mode: found opens the document and leaves the result 0;
// a document that is not there gives -5 with its text and no dialog; a
// number that is none, or no type, looks for nothing.
TEST_F(LDokMenuTest, LdokCommandResults) {
    TfmMainLadu& w = companyOpen();
    const int headId = newThroughMenu(QStringLiteral("Kauba vastuvõtt"));
    ASSERT_GT(headId, 0);
    window->ClientArea()->subWindowList().first()->close();
    QCoreApplication::processEvents();
    const QString nr = QString::number(dokNr(headId));
    struct Case {
        QStringList params;
        int result;
        QString text;
        int windows;
    } cases[] = {
        {{QStringLiteral("DOK_NR=") + nr, QStringLiteral("DOK_TYYP=SL")}, 0, QString(), 1},
        {{QStringLiteral("DOK_NR=") + nr, QStringLiteral("DOK_TYYP=MYA")},
         -5,
         QStringLiteral("Ei leia dokumenti MYA nr.") + nr,
         0},
        {{QStringLiteral("DOK_NR=99999"), QStringLiteral("DOK_TYYP=SL")},
         -5,
         QStringLiteral("Ei leia dokumenti SL nr.99999"),
         0},
        // A bad number or a missing type is refused with its reason.
        {{QStringLiteral("DOK_NR=abc"), QStringLiteral("DOK_TYYP=SL")},
         -5,
         QStringLiteral("Vigane dokumendi number: 'abc'"),
         0},
        {{QStringLiteral("DOK_NR=0"), QStringLiteral("DOK_TYYP=SL")},
         -5,
         QStringLiteral("Vigane dokumendi number: '0'"),
         0},
        {{QStringLiteral("DOK_NR=") + nr}, -5, QStringLiteral("Dokumendi tüüp puudub"), 0},
        {{}, -5, QStringLiteral("Dokumendi tüüp puudub"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.join(u'&').toStdString());
        zq::shell::TCMDComandHandler handler({programFile, QStringLiteral("-BACKGROUND")}, programFile);
        w.IsCommandMode = true;
        w.CmdHandler = &handler;
        EXPECT_TRUE(w.RunCommand(QStringLiteral("LDOK"), c.params));
        EXPECT_EQ(handler.ResultCode, c.result);
        EXPECT_EQ(handler.ResultText, c.text);
        EXPECT_EQ(windowCount(), c.windows);
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            sub->close();
        QCoreApplication::processEvents();
        w.CmdHandler = nullptr;
        w.IsCommandMode = false;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    // Interactively the missing document is said in a message.
    EXPECT_TRUE(w.RunCommand(QStringLiteral("LDOK"),
                             {QStringLiteral("DOK_NR=99999"), QStringLiteral("DOK_TYYP=SL")}));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ei leia dokumenti SL nr.99999")});
}

// The program's own windows: "Uus" opens the stock-document window over a
// new document of the type, and the same version is not opened twice.
TEST_F(LDokMenuTest, ProgramOpensItsStockDocumentWindow) {
    companyOpen(true);
    QAction* a = item(window->LaodokumentCommands().NewLDokMenu(), QStringLiteral("Müügiarve"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    ASSERT_EQ(windowCount(), 1);
    auto* w =
        qobject_cast<zq::stockdocs::TfmLDokMDI*>(window->ClientArea()->subWindowList().first()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), int(zq::stockdocs::LDokState::Uus));
    EXPECT_EQ(w->Desktop()->DokTyypKood(), QStringLiteral("MYA"));
    EXPECT_EQ(window->LaodokumentCommands().OpenLDok(w->GetHeadId()), w);
    EXPECT_EQ(windowCount(), 1);
}

// The program in command mode: a document that is there opens in its
// window and the run ends with 0; nothing waits for a user.
TEST_F(WarehouseShellTest, LdokCommandOpensAnExistingDocument) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, "
                                "TEH_LIIK_KOOD, VERSIOON, STATE, DOK_KUUP, VAL_KOOD) VALUES (900, 7, "
                                "'SL', 'SL', 1, 0, '2026-01-15', 'EUR')")});
    EXPECT_EQ(runProgram({QStringLiteral("-BACKGROUND"), QStringLiteral("-U:demo"),
                          QStringLiteral("-C:VARUNA/DEMO/LDOK?DOK_NR=7&DOK_TYYP=SL")}),
              0);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("COMMAND=VARUNA/DEMO/LDOK?DOK_NR=7&DOK_TYYP=SL START")});
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

TEST(VarunaLinks, OnlyTheStockDocumentCommandWithTypedParameters) {
    struct Case {
        const char* link;
        bool taken;
    } cases[] = {
        {"VARUNA/DEMO/LDOK?DOK_NR=5&DOK_TYYP=MYA", true},
        {"VARUNA/DEMO/LDOK?DOK_NR=5&DOK_TYYP=MYA&!LINK_TIITEL=Arve", true},
        {"VARUNA/DEMO/LDOK?DOK_NR=viis&DOK_TYYP=MYA", false},
        {"VARUNA/DEMO/LDOK?DOK_NR=5&MUU=1", false},
        {"VARUNA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=1", false},
        {"VARUNA/DEMO/LAOARUANNE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isKnownVarunaLink(QString::fromLatin1(c.link)), c.taken) << c.link;
}

} // namespace
} // namespace zq::test
