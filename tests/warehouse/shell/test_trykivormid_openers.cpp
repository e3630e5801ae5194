// The main window's print-form openers on the demo company: a stock-document
// form opened in the designer from the company store, the central store or
// a file, the transaction-types window that leads there, and who may write
// the central store.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "shell/common/main_client_area.h"
#include "ui/designer/designerfieldlist.h"
#include "ui/designer/reportdesignerform_e_cpp.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/printforms/printform.h"
#include "ui/printforms/printformeditor.h"

#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "warehouse/shell/tehinguliigid_commands.h"
#include "warehouse/shell/trykivormid_commands.h"
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace zq::warehouse;
using zq::designer::TReportDesignerForm_e_cpp;
using zq::util::DialogAnswer;

namespace zq::test {
namespace {

class TrykivormOpeners : public MainLaduTest {
protected:
    void SetUp() override {
        MainLaduTest::SetUp();
        addForm(sysFirma, 801, QStringLiteral("Arve"));
        addForm(sysCentral, 802, QStringLiteral("Üldarve"));
    }

    void addForm(zq::db::Database& db, int id, const QString& name) {
        zq::printforms::PrintForm form = zq::printforms::newPrintForm(name);
        form.report->addBand(zq::report::BandType::Detail, QStringLiteral("Read"));
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                    "VALUES (:ID, 2, :N, :S)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("N"), name},
                     {QStringLiteral("S"), zq::printforms::printFormBytes(form)}});
    }
    QByteArray stored(zq::db::Database& db, int id) {
        return selectAsOwner(db, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
            .toByteArray();
    }

    TfmMainLadu& companyOpen(const QString& user = QStringLiteral("demo")) {
        TfmMainLadu& w = makeWindow();
        {
            ModalDriver driver(loginAnswers({{user, QStringLiteral("x")}}));
            EXPECT_TRUE(w.Login(nullptr));
        }
        EXPECT_TRUE(w.OpenFirma(QStringLiteral("DEMO"), true));
        w.show();
        return w;
    }

    std::vector<TReportDesignerForm_e_cpp*> designers(TfmMainLadu& w) {
        std::vector<TReportDesignerForm_e_cpp*> found;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* d = qobject_cast<TReportDesignerForm_e_cpp*>(sub->widget()))
                found.push_back(d);
        return found;
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

// A form id of the company store that lives only in the central one: the
// store says so and no designer stays open.
TEST_F(TrykivormOpeners, AFormMissingFromTheStoreOpensNothing) {
    TfmMainLadu& w = companyOpen();
    w.TrykivormidCommands().EditTrykivorm(2, 802, 2);
    EXPECT_TRUE(designers(w).empty());
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Ei leia sobivat kirjeldust andmebaasis")))
        << dialogs.Messages().join(u'\n').toStdString();
    w.TrykivormidCommands().EditTrykivorm(2, 801, 3);
    EXPECT_TRUE(designers(w).empty()) << "a class without print data here opens nothing";
}

// The administrator opens a company form and a central one in the designer
// with the stock documents' print data, changes them and saves each back.
TEST_F(TrykivormOpeners, TheAdministratorEditsAndSavesBothStores) {
    TfmMainLadu& w = companyOpen();
    w.TrykivormidCommands().EditTrykivorm(2, 801, 2);
    w.TrykivormidCommands().EditTrykivorm(1, 802, 2);
    auto open = designers(w);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->windowTitle(), QStringLiteral("DEMO : Arve - Dokumendi trükivorm"));
    EXPECT_EQ(open[1]->windowTitle(), QStringLiteral("Üldarve - Dokumendi trükivorm"));
    EXPECT_NE(zq::test::child<zq::designer::TDesignerFieldList>(open[0], QStringLiteral("tvAndmevaljad"))
                  ->fieldItem(QStringLiteral("DOKUMENDI_PAIS"), QStringLiteral("DOK_NR")),
              nullptr)
        << "the print data's fields are offered";

    for (TReportDesignerForm_e_cpp* d : open) {
        d->addBand(zq::report::BandType::Summary);
        if (d == open[1])
            dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kirjutame üldbaasi vormi üle?"));
        zq::test::child<QAction>(d, QStringLiteral("actSalvesta"))->trigger();
        EXPECT_FALSE(d->isModified());
    }
    EXPECT_EQ(zq::printforms::printFormFromBytes(stored(sysFirma, 801)).report->bands().size(), 2u);
    EXPECT_EQ(zq::printforms::printFormFromBytes(stored(sysCentral, 802)).report->bands().size(), 2u);

    // Into a file too.
    const QString path = folder.file(QStringLiteral("arve.ldt"));
    whenModal([path](QWidget* dlg) {
        auto* files = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(files, nullptr);
        zq::test::chooseFile(files, path);
        static_cast<QDialog*>(files)->accept();
    });
    zq::test::child<QAction>(open[0], QStringLiteral("actFaili"))->trigger();
    EXPECT_EQ(zq::printforms::printFormFromBytes([&] {
                  QFile f(path);
                  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                  return f.readAll();
              }())
                  .name,
              QStringLiteral("Arve"));
    whenModal([path](QWidget* dlg) {
        auto* files = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(files, nullptr);
        zq::test::chooseFile(files, path);
        static_cast<QDialog*>(files)->accept();
    });
    ASSERT_NE(w.TrykivormidCommands().OpenTrykivormFromFile(2), nullptr);
    EXPECT_EQ(designers(w).size(), 3u);
}

// The designer is a child window of the main window: maximised, it fills
// the client area; the print-form menu is the administrator role's.
TEST_F(TrykivormOpeners, TheDesignerIsAChildWindowThatMaximises) {
    TfmMainLadu& w = companyOpen();
    w.resize(1400, 1000);
    w.TrykivormidCommands().EditTrykivorm(2, 801, 2);
    ASSERT_EQ(designers(w).size(), 1u);
    auto* sub = qobject_cast<QMdiSubWindow*>(designers(w).front()->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(sub->geometry(), w.ClientArea()->viewport()->rect());
    EXPECT_NE(w.findMenuAction(QStringLiteral("Tehinguliigid ja konteeringud")), nullptr);
    QAction* muud = w.findMenuAction(QStringLiteral("Muud trükivormid"));
    ASSERT_NE(muud, nullptr);
    EXPECT_EQ(muud->isVisible(), false) << "no preferences object: not the administrator role";
}

// "Ava failist" cancelled in the file dialog leaves no designer window.
TEST_F(TrykivormOpeners, AFileChoiceCancelledLeavesNoDesigner) {
    TfmMainLadu& w = companyOpen();
    whenModal([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    EXPECT_EQ(w.TrykivormidCommands().OpenTrykivormFromFile(2), nullptr);
    EXPECT_TRUE(designers(w).empty());
}

// A user without IS_ADMIN browses the central forms read-only and opens
// one in the designer, but cannot write it back; the company store takes it.
TEST_F(TrykivormOpeners, ANonAdministratorCannotWriteTheCentralStore) {
    addUser(QStringLiteral("KAIE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    TfmMainLadu& w = companyOpen(QStringLiteral("kaie"));
    ASSERT_FALSE(zq->IsAdmin());
    bool readOnly = false;
    whenModal([&](QWidget* dlg) {
        auto* chooser = qobject_cast<zq::ui::TfmValiTrykiVorm*>(dlg);
        ASSERT_NE(chooser, nullptr);
        readOnly = chooser->Mode == 1 &&
                   !zq::test::child<QPushButton>(*chooser, QStringLiteral("btLias"))->isVisible();
        chooser->GetDataSet()->locate(QStringLiteral("VORM_ID"), 802);
        chooser->AcceptChoice();
    });
    w.TrykivormidCommands().mnuLDokVormAvaKeskbaasistClick();
    EXPECT_TRUE(readOnly);
    auto open = designers(w);
    ASSERT_EQ(open.size(), 1u);
    const QByteArray before = stored(sysCentral, 802);
    open[0]->addBand(zq::report::BandType::Summary);
    zq::test::child<QAction>(open[0], QStringLiteral("actSalvesta"))->trigger();
    EXPECT_EQ(stored(sysCentral, 802), before);
    EXPECT_TRUE(
        dialogs.Messages().constLast().startsWith(QStringLiteral("Üldbaasi salvestamine ei ole lubatud")));
    EXPECT_TRUE(open[0]->isModified());
    open[0]->setModified(false);
}

// The transaction-types window is one at a time; its "Redigeeri" opens the
// type's print form in the designer.
TEST_F(TrykivormOpeners, TheTransactionTypesWindowOpensTheTypesForm) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET TRYKIVORM_ID = 801, TRYKIVORM_OMA = 2 "
                                          "WHERE TEH_LIIK_KOOD = 'MYA'")});
    TfmMainLadu& w = companyOpen();
    QAction* item = w.findMenuAction(QStringLiteral("Tehinguliigid ja konteeringud"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    item->trigger();
    auto* types =
        qobject_cast<zq::registers::TfmFirmaTehingudMDI*>(w.TehinguliigidCommands().FirmaTehingudWindow());
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);
    ASSERT_TRUE(types->data().quFirDok.locate(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MYA")));
    QTest::mouseClick(zq::test::child<QPushButton>(types, QStringLiteral("btEditTrVorm1")), Qt::LeftButton);
    auto open = designers(w);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->windowTitle(), QStringLiteral("DEMO : Arve - Dokumendi trükivorm"));
}

// The screen-form editor by document class and store, from the
// transaction-types window's "Redigeeri" too: cash and stock documents open
// their editor on a stored form; any other class, or a form the store
// lacks, opens nothing.
TEST_F(TrykivormOpeners, TheScreenFormEditorByClassAndStore) {
    TfmMainLadu& w = companyOpen();
    const auto children = [&w] { return int(w.ClientArea()->subWindowList().size()); };
    struct Case {
        int source, id, klass;
        bool opened;
    };
    const Case cases[] = {{2, 1401, 1, true}, {1, 1, 1, true}, {2, 1401, 3, false}, {2, 9999, 2, false}};
    for (const Case& c : cases) {
        const int before = children();
        EXPECT_EQ(w.TehinguliigidCommands().EditEkraaniVorm(c.source, c.id, c.klass), c.opened)
            << c.source << "/" << c.id;
        EXPECT_EQ(children(), before + (c.opened ? 1 : 0)) << c.source << "/" << c.id;
    }
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Ei leia sobivat kirjeldust andmebaasis")));

    w.TehinguliigidCommands().TehinguliigidJaKonteeringud1Click();
    auto* types =
        qobject_cast<zq::registers::TfmFirmaTehingudMDI*>(w.TehinguliigidCommands().FirmaTehingudWindow());
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(types->data().quFirDok.locate(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("KSO")));
    ASSERT_TRUE(types->data().quFirTeh.locate(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("KSO")));
    const int before = children();
    QTest::mouseClick(zq::test::child<QPushButton>(types, QStringLiteral("btEditEkrVorm")), Qt::LeftButton);
    ASSERT_EQ(children(), before + 1);
    EXPECT_STREQ(w.ClientArea()->subWindowList().constLast()->widget()->metaObject()->className(),
                 "zq::ui::TfmRDokFormDescTP");
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The classes whose print forms the program designs, and "Uus" of each
// class's menu: an empty designer of that class as a child window. The
// payroll classes and unknown ones open nothing.
TEST_F(TrykivormOpeners, EachDesignedClassStartsANewFormAndOthersOpenNothing) {
    TfmMainLadu& w = companyOpen();
    struct Case {
        int dokKlass;
        const char* newCommand; // empty: no menu of its own
        bool designed;
    };
    const Case cases[] = {{2, "", true},
                          {3, "mnuTrykivormHinnakiriUus", true},
                          {6, "mnuTrykivormEriHinnadUus", true},
                          {14, "mnuTrykivormMeenutuskiriUus", true},
                          {16, "mnuTrykiVormIStatUus", true},
                          {22, "", true},
                          {10, "", false},
                          {11, "", false},
                          {99, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dokKlass);
        EXPECT_EQ(zq::warehouse::shell::TTrykivormidCommands::HasTrykivormDesigner(c.dokKlass), c.designed);
        if (!c.designed) {
            EXPECT_EQ(w.TrykivormidCommands().CreateTrykivormDesigner(c.dokKlass, true), nullptr);
            w.TrykivormidCommands().EditTrykivorm(2, 801, c.dokKlass);
            EXPECT_TRUE(designers(w).empty());
            continue;
        }
        if (!*c.newCommand)
            continue;
        auto* command = w.menuBar()->findChild<QAction*>(QString::fromLatin1(c.newCommand));
        ASSERT_NE(command, nullptr);
        command->trigger();
        ASSERT_EQ(designers(w).size(), 1u);
        EXPECT_EQ(designers(w).front()->dokKlass(), c.dokKlass);
        w.CloseAllChildren();
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
