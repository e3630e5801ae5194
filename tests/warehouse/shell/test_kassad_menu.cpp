// Varuna's commands on cash boxes, tills, agents, tasks and the birthdays
// report over the demo company: each opens its window; the tills' window
// saves all or nothing; the birthdays report lists the demo's birthdays
// over the new year under the demo user's agent; the agent report print
// options are kept from one window to the next.
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/scripted_user_dialogs.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/reports_ui/fmagentaruparams.h"
#include "warehouse/reports_ui/fmsynnipaevadaru.h"
#include "warehouse/sales/todolistladu.h"
#include "warehouse/sales_ui/fmagendid.h"
#include "warehouse/sales_ui/fmkassaaparaadid.h"
#include "warehouse/sales_ui/fmomakassad.h"
#include "warehouse/sales_ui/fmtodolistladu.h"
#include "warehouse/shell/reskontra_commands.h"
#include "warehouse/subledger_letters_ui/fmresmaksmataarvedaru.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>
#include <vector>

namespace zq::test {
namespace {

// Triggers the sales and report commands of the main menu over an open company and follows what
// each opens. Modal windows are worked from a ModalDriver callback, which has to exist before the
// trigger, since the trigger returns only when the window is closed; windows that stay open in the
// client area are picked up afterwards with mdiChild. What was saved is checked with count,
// outside the windows' own datasets. Some tests skip the menu and build the report or dialog
// directly, to set its fields or run it several times.
class KassadMenuTest : public LDokProgramTest {
protected:
    void SetUp() override {
        LDokProgramTest::SetUp();
        companyOpen();
        window->setWindowServices(&set.services);
        // Comes last, when the company is open and the services are set, so the menu is put
        // together for the state the tests need.
        window->SetMainMenu();
    }
    // The search covers the window's whole tree of children, so an entry is found in whichever
    // submenu it sits; a missing one is reported by its name.
    QAction* action(const char* name) {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // A short read-only transaction for each call: it sees what has been committed by then, so
    // rows a window still holds back are not counted.
    int count(const QString& sql) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(tr, sql).toInt();
    }
    // The commands do not return the windows they open, so the widgets of the whole program are
    // searched. It gives the first one of the class, or null, and so is of use only where no more
    // than one is alive.
    template <class T> T* mdiChild() {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* t = qobject_cast<T*>(w))
                return t;
        return nullptr;
    }
};

TEST_F(KassadMenuTest, CashBoxesAgentsAndTasksOpen) {
    QStringList seen;
    {
        // One driver serves both commands; the class of the window decides which branch handles
        // it, and each branch closes its window so that the trigger can return.
        ModalDriver driver([&](QWidget* w) {
            if (auto* list = qobject_cast<zq::sales::TfmOmaKassadList*>(w)) {
                // The dataset's state is added to the title as a digit: "Oma kassad" with an open
                // dataset becomes "Oma kassad1", the text expected below.
                seen << list->windowTitle() + QString::number(list->GetDataSet()->isActive());
                list->reject();
            } else if (auto* agents = qobject_cast<zq::sales::TfmAgendidList*>(w)) {
                seen << agents->windowTitle();
                agents->reject();
            }
        });
        action("Omakassad1")->trigger();
        action("Agendid1")->trigger();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Oma kassad1"), QStringLiteral("Agendid")}));

    // This window is not modal, so the trigger returns with it still open and no driver is needed.
    action("mnuTodoList")->trigger();
    auto* todo = mdiChild<zq::sales::TfmTodoListLadu>();
    ASSERT_NE(todo, nullptr);
    EXPECT_EQ(todo->windowTitle(), QStringLiteral("Ülesanded"));
    // The demo user's agent is the filter: both of the agent's tasks.
    EXPECT_EQ(child<QLineEdit>(*todo, QStringLiteral("edAgent"))->text(), QStringLiteral("20"));
    EXPECT_EQ(todo->MasterDataSet()->recordCount(), 2);
    // The command again shows the same window.
    action("mnuTodoList")->trigger();
    // The address is compared: a second window of the class would give either another pointer or a
    // list without its filter.
    EXPECT_EQ(mdiChild<zq::sales::TfmTodoListLadu>(), todo);
}

// The tills' sales of the demo become stock documents from the menu; the
// user is told how many and where to confirm them, and a second run finds
// nothing left.
TEST_F(KassadMenuTest, TillSalesBecomeStockDocumentsFromTheMenu) {
    QAction* command = action("Teekassamkidestlaodokumendid1");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Tee kassamüükidest laodokumendid"));
    const int sales = count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE L_DOK_HEAD_ID IS NULL"));
    // Without a sale to begin with, the first run would already say that nothing is left and the
    // test would prove nothing.
    ASSERT_GT(sales, 0);
    // Both runs come before the check, as the scripted dialogs gather the messages in order: the
    // first one with the counts, the second one saying that no sale is left.
    command->trigger();
    command->trigger();
    EXPECT_EQ(
        dialogs.Messages(),
        (QStringList{QStringLiteral("Kassamüükidest tehti 3 uut müügidokumenti (%1 müügirida). Kinnita need "
                                    "müügidokumentide nimekirjas.")
                         .arg(sales),
                     QStringLiteral("Laodokumendiks tegemata kassamüüke pole.")}));
    // Each sale has been linked to a document head; this is the same condition that counted them
    // before.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE L_DOK_HEAD_ID IS NULL")), 0);
}

TEST_F(KassadMenuTest, TheTillsWindowSavesAllOrNothing) {
    QAction* tills = action("Aparaatideseaded1");
    ASSERT_NE(tills, nullptr);
    EXPECT_TRUE(
        window->menuBar()->findChild<QMenu*>(QStringLiteral("miKauplusteKassad"))->menuAction()->isVisible());
    // The tills' price-list report sits beside their settings.
    EXPECT_EQ(action("mnuArtKassastPuudu")->parent(),
              window->menuBar()->findChild<QMenu*>(QStringLiteral("miKauplusteKassad")));
    // The outcome is compared with this count, so the test does not depend on how many tills the
    // demo company has.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID"));
    // Adds one till through the window's buttons and posts it. The fields are set in the dataset
    // behind the grid's model, so the grid and the window see the same row.
    auto addRow = [](zq::sales::TfmKassaAparaadid& w, const QString& code) {
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btLisa")), Qt::LeftButton);
        auto* grid = child<QTableView>(w, QStringLiteral("DBGrid1"));
        auto* ds = qobject_cast<zq::db::DataSetModel*>(grid->model())->dataSet();
        EXPECT_TRUE(ds->isEditing());
        // The closing buttons wait while a row is open.
        EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btSalvestaJaSulge"))->isEnabled());
        const std::pair<const char*, QVariant> values[] = {{"KASSA_AP_KOOD", code},
                                                           {"OMA_LADU_ID", 20},
                                                           {"KASSA_ID", 2},
                                                           {"HK_ID", 1},
                                                           {"VAL_KOOD", QStringLiteral("EUR")},
                                                           {"YMARDUSTAPSUS", QStringLiteral("0.01")},
                                                           {"YMARDUSTAPSUSSULA", QStringLiteral("0.05")},
                                                           {"TEHLIIK_MYYK", QStringLiteral("MYYK24")},
                                                           {"LAEK_TEHLIIK", QStringLiteral("KSO")}};
        for (const auto& [name, value] : values)
            ds->setValue(QString::fromLatin1(name), value);
        // This saves the row only within the window; whether it reaches the database is decided by
        // the button that closes the window.
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btSalvestaRida")), Qt::LeftButton);
        EXPECT_FALSE(ds->isEditing());
    };
    {
        ModalDriver driver([&](QWidget* w) {
            if (auto* t = qobject_cast<zq::sales::TfmKassaAparaadid*>(w)) {
                // Nothing to delete while no row is open.
                EXPECT_FALSE(child<QPushButton>(*t, QStringLiteral("btKustuta"))->isEnabled());
                for (const char* code : {"A1", "A2", "A3"})
                    addRow(*t, QString::fromLatin1(code));
                // Three rows have been posted by now, and the cancel has to drop all of them, not
                // just an open one.
                QTest::mouseClick(child<QPushButton>(*t, QStringLiteral("btLoobuJaSulge")), Qt::LeftButton);
            }
        });
        tills->trigger();
    }
    // Read outside the window, so it tells what was really stored: the number is the one from
    // before.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID")), before);
    {
        ModalDriver driver([&](QWidget* w) {
            if (auto* t = qobject_cast<zq::sales::TfmKassaAparaadid*>(w)) {
                // The same kind of row as in the cancelled round, so the closing button alone
                // makes the difference, and the count goes up by exactly one.
                addRow(*t, QStringLiteral("A1"));
                QTest::mouseClick(child<QPushButton>(*t, QStringLiteral("btSalvestaJaSulge")),
                                  Qt::LeftButton);
            }
        });
        tills->trigger();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID")), before + 1);
}

// The till grid's ellipses: the transaction-type columns offer only the
// types of sales invoices, cash sales and cash documents, standing on the
// row's own; the card payments' term the payment terms standing on the
// current one; the delivery term the broker's look-up. A choice puts the row
// in edit; nothing chosen leaves it alone, and the window's cancel undoes
// every choice.
TEST_F(KassadMenuTest, TheTillGridPicksItsLookedUpCells) {
    // What the hook was last asked with. The document types are appended at each call, so they are
    // checked after the first one.
    struct Asked {
        QString caption, current;
        QStringList docTypes;
    } asked;
    // What the hook answers; the callbacks see later changes to it, and an empty text stands for a
    // user who chose nothing.
    QString tehLiikAnswer = QStringLiteral("KSO");
    // Takes the place of the choice window. It walks through the rows offered, which is how the
    // test learns which document types were let through.
    ladu->LihtValikHook = [&](zq::db::DataSet& ds, const QString& caption, const QString&, const QString&,
                              const QVariant& current) -> std::optional<QVariant> {
        asked.caption = caption;
        asked.current = current.toString();
        for (ds.first(); !ds.eof(); ds.next())
            asked.docTypes << ds.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
        if (tehLiikAnswer.isEmpty())
            return std::nullopt;
        return QVariant(tehLiikAnswer);
    };
    // Stays -1 if the look-up is never asked; the picker puts here the id it was told to stand on.
    int termStoodOn = -1;
    otsija->setPicker(QStringLiteral("ChooseMakseTingimus"), [&](zq::ui::LookupRequest& r, const QString&) {
        termStoodOn = r.contextId;
        return QStringLiteral("2");
    });
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID"));
    // The callback works on the grid's first row, so there has to be one.
    ASSERT_GT(before, 0);
    // Set only when the tills' window has really come; without it a command that opened nothing
    // would pass, as all the checks sit in the callback.
    bool ran = false;
    ModalDriver driver([&](QWidget* w) {
        auto* t = qobject_cast<zq::sales::TfmKassaAparaadid*>(w);
        if (!t)
            return;
        ran = true;
        auto* grid = child<QTableView>(*t, QStringLiteral("DBGrid1"));
        auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
        zq::db::DataSet* ds = model->dataSet();
        ds->first();
        // Finds the column by its field, so the test does not depend on the order of the columns.
        // The 0 after the reported failure is there only because an index has to be returned.
        const auto column = [&](const char* name) {
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->fieldAt(c)->fieldName() == QLatin1String(name))
                    return c;
            ADD_FAILURE() << name << " not shown";
            return 0;
        };
        // Only the picked columns' editors carry the button.
        for (const auto& [name, picked] :
             {std::pair{"TEHLIIK_MYYK", true}, std::pair{"KAARDI_MAKSE_T_ID", true},
              std::pair{"PART_ID", true}, std::pair{"KAUPLUSE_NIMI", false}})
            EXPECT_EQ(zq::sales::TfmKassaAparaadid::HasPickButton(QString::fromLatin1(name)), picked) << name;
        // Kept from before the first click, to show that the choice is opened standing on the
        // row's own type.
        const QString stood = ds->value(QStringLiteral("TEHLIIK_MYYK")).toString().trimmed();
        // Nothing chosen: the row stays as it was.
        tehLiikAnswer.clear();
        // The button's handler works on the current cell, so the cell is chosen first each time.
        grid->setCurrentIndex(model->index(0, column("TEHLIIK_MYYK")));
        t->DBGrid1EditButtonClick();
        EXPECT_FALSE(ds->isEditing());
        EXPECT_EQ(asked.caption, QStringLiteral("Tehinguliigid"));
        EXPECT_EQ(asked.current, stood);
        // An empty list would let the loop below pass without checking a single type.
        ASSERT_FALSE(asked.docTypes.isEmpty());
        for (const QString& type : asked.docTypes)
            EXPECT_TRUE(QStringList({"MYA", "OAR", "KSO", "KVO"}).contains(type)) << type.toStdString();
        tehLiikAnswer = QStringLiteral("KSO");
        // The first column puts the row in edit; it is still in edit at the second, which
        // therefore shows mainly that its own value is taken over.
        for (const char* name : {"TEHLIIK_MYYK", "RAHA_VALJA_TEHLIIK"}) {
            grid->setCurrentIndex(model->index(0, column(name)));
            t->DBGrid1EditButtonClick();
            EXPECT_TRUE(ds->isEditing()) << name;
            EXPECT_EQ(ds->value(QString::fromLatin1(name)).toString().trimmed(), QStringLiteral("KSO"))
                << name;
        }
        // Set to a known 1 first: the look-up has to be told 1, and its answer, the text "2", has
        // to end up in the row as the number 2.
        ds->setValue(QStringLiteral("KAARDI_MAKSE_T_ID"), 1);
        grid->setCurrentIndex(model->index(0, column("KAARDI_MAKSE_T_ID")));
        t->DBGrid1EditButtonClick();
        EXPECT_EQ(termStoodOn, 1);
        EXPECT_EQ(ds->value(QStringLiteral("KAARDI_MAKSE_T_ID")).toInt(), 2);
        // The row is posted before the window is cancelled, so the last count shows that the
        // cancel undoes posted changes too.
        QTest::mouseClick(child<QPushButton>(*t, QStringLiteral("btSalvestaRida")), Qt::LeftButton);
        EXPECT_FALSE(ds->isEditing());
        QTest::mouseClick(child<QPushButton>(*t, QStringLiteral("btLoobuJaSulge")), Qt::LeftButton);
    });
    action("Aparaatideseaded1")->trigger();
    EXPECT_TRUE(ran);
    // Both picked values are asked for together, which is how the row would look if any of it had
    // been saved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID WHERE TEHLIIK_MYYK = 'KSO' "
                                   "AND KAARDI_MAKSE_T_ID = 2")),
              0);
    // The hook refers to locals of this test and is taken off before they go out of scope.
    ladu->LihtValikHook = nullptr;
}

// The main window's window factories: each gives a new window of its kind
// over the open company, the to-do lists share the program's one data
// module, and the menu's "Ülesanded" shows the list made over it.
TEST_F(KassadMenuTest, TheWindowFactoriesMakeTheirWindowsOverOneTodoModule) {
    zq::sales::TfdmTodoListLadu& data = window->CreateTodoListData();
    // The addresses are compared: a second call has to give the same object and not an equal one.
    // The check is repeated below once a list has been made over it.
    EXPECT_EQ(&window->CreateTodoListData(), &data);
    // The factory hands over a window that nobody else owns here, so it is held in a unique_ptr,
    // like the two after it.
    std::unique_ptr<zq::sales::TfmTodoListLadu> list(window->CreateTodoList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(&window->CreateTodoListData(), &data);
    std::unique_ptr<zq::reports::TfmSynnipaevadAru> birthdays(window->CreateSynnipaevadAru());
    EXPECT_NE(birthdays, nullptr);
    std::unique_ptr<zq::warehouse::TfmResMaksmataArvedAru> unpaid(window->CreateResMaksmataArvedAru());
    ASSERT_NE(unpaid, nullptr);
    // The command object is converted to the opener's type first, as a base class may lie at
    // another address than the object itself.
    EXPECT_EQ(unpaid->dokOpener(),
              static_cast<zq::subledger::TReskontraDokOpener*>(&window->ReskontraCommands()))
        << "its documents open through the main window";
    action("mnuTodoList")->trigger();
    int shown = 0;
    // Only the client area's windows are counted. The list made above is of the same class and
    // still alive, so mdiChild could find that one instead of the menu's.
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        shown += qobject_cast<zq::sales::TfmTodoListLadu*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(KassadMenuTest, BirthdaysOverTheNewYearUnderTheUsersAgent) {
    {
        ModalDriver driver([&](QWidget* w) {
            if (auto* p = qobject_cast<zq::reports::TfmAgentPerioodAruParams*>(w)) {
                // The period crosses the turn of the year, 20.12.2026 to 10.01.2027, so the days
                // and months of its ends cannot simply be compared as if they lay in one year.
                child<QLineEdit>(*p, QStringLiteral("edKuupaev1"))->setText(QStringLiteral("20.12.2026"));
                child<QLineEdit>(*p, QStringLiteral("edKuupaev2"))->setText(QStringLiteral("10.01.2027"));
                // With all agents ticked the report shows its list of agents, which the
                // AgentsShown check and the locate below rely on.
                child<QCheckBox>(*p, QStringLiteral("cbKoikAgendid"))->setChecked(true);
                QTest::mouseClick(child<QPushButton>(*p, QStringLiteral("btOk")), Qt::LeftButton);
            }
        });
        action("Klientidesnnipevad1")->trigger();
    }
    auto* report = mdiChild<zq::reports::TfmSynnipaevadAru>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->AgentsShown());
    zq::db::QueryDataSet& rows = report->quAruandeRead();
    // The demo user's agent: January's birthday before December's.
    ASSERT_TRUE(report->agents().locate(QStringLiteral("AGENT_ID"), 20));
    QStringList names, months;
    for (rows.first(); !rows.eof(); rows.next()) {
        names << rows.value(QStringLiteral("NIMI")).toString();
        // The month is read in its displayed form, "jaan" for January, and not as the stored
        // value.
        months << rows.fieldByName(QStringLiteral("SYNNI_KUU")).displayText();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Liis Lume"), QStringLiteral("Mari Maasikas"),
                                  QStringLiteral("Juku Jõulu")}));
    EXPECT_EQ(months.first(), QStringLiteral("jaan"));
}

TEST_F(KassadMenuTest, RowsWithoutAnAgentAreListedUnderTheirOwnRow) {
    // Declared before the window that is given it, so it is still there when the window is
    // destroyed.
    zq::reports::TAgentAruPrintOptions options;
    zq::reports::TfmSynnipaevadAru w(set.services, options, nullptr);
    // Paula, the contact person of a partner without an agent, is born on
    // the 29th of February; a period to the 28th takes her in.
    w.Kuup1 = QDate(2026, 2, 1);
    // 2026 is not a leap year, so the period runs to the end of February and still has no 29th in
    // it.
    w.Kuup2 = QDate(2026, 2, 28);
    // The period is set before these two calls, because RunReport works from Kuup1 and Kuup2.
    w.AfterConstruction();
    w.RunReport();
    zq::db::QueryDataSet& agents = w.agents();
    ASSERT_EQ(agents.recordCount(), 1);
    EXPECT_TRUE(agents.value(QStringLiteral("AGENT_ID")).isNull());
    EXPECT_EQ(agents.fieldByName(QStringLiteral("AGENT_NIMI")).displayText(),
              QStringLiteral("(agent määramata)"));
    // The agent's id is null, which an SQL equality never matches, so the row query is given -1 in
    // its place.
    EXPECT_EQ(w.quAruandeRead().param(QStringLiteral("AGENT_ID")).toInt(), -1);
    ASSERT_EQ(w.quAruandeRead().recordCount(), 1);
    EXPECT_EQ(w.quAruandeRead().value(QStringLiteral("NIMI")).toString(), QStringLiteral("Paula Liigpäev"));
    // The day shown is the real one, 29, although the period ends on the 28th.
    EXPECT_EQ(w.quAruandeRead().fieldByName(QStringLiteral("SYNNI_PAEV")).displayText(),
              QStringLiteral("29"));
}

TEST_F(KassadMenuTest, AgentReportPrintOptionsAreKeptForTheNextWindow) {
    // One object for all passes: a window writes the choice into it and the next window reads it
    // from there.
    zq::reports::TAgentAruPrintOptions options;
    struct Case {
        int agentId;
        bool tickAll, tickPage;
        bool allEnabled;
        // What should stand in options after the pass. In the second case the page box is ticked
        // but the one for all agents is not, and both are kept as false: the page choice counts
        // only together with all agents.
        zq::reports::TAgentAruPrintOptions kept;
    };
    const Case cases[] = {
        {0, true, true, true, {true, true}},
        // Another window, another time: the boxes show what was chosen.
        {0, false, true, true, {false, false}},
        // One agent: nothing more to print than that agent.
        {20, false, false, false, {false, false}},
    };
    bool first = true;
    for (const Case& c : cases) {
        auto* w = new zq::reports::TfmSynnipaevadAru(set.services, options, nullptr);
        // Has to be set before AfterConstruction and RunReport. 0 means all agents and brings up
        // the list of agents; 20 leaves just that one.
        w->AgentId = c.agentId;
        w->AgentNimi = QStringLiteral("Demo Müügiagent");
        w->AfterConstruction();
        w->RunReport();
        EXPECT_EQ(w->AgentsShown(), c.agentId == 0);
        bool asked = false;
        // Called in place of showing the print setup: it ticks the boxes and answers as if OK had
        // been pressed. CreateReport runs it, and the asked flag proves that it did.
        w->ExecPrintSetup = [&](zq::reports::TfmAgentAruPrintSetup& setup) {
            asked = true;
            auto* all = child<QCheckBox>(setup, QStringLiteral("cbTrykiKoik"));
            auto* page = child<QCheckBox>(setup, QStringLiteral("cbAgentUueltLehelt"));
            // There is no earlier choice to compare with in the first pass. In the second the box
            // has to come up ticked, in the third not.
            if (!first) {
                // What the previous window chose.
                EXPECT_EQ(all->isChecked(), options.printAll);
            }
            EXPECT_EQ(all->isEnabled(), c.allEnabled);
            // Set before the page box, whose enabled state follows this one and is checked right
            // after.
            all->setChecked(c.tickAll);
            page->setChecked(c.tickPage);
            EXPECT_EQ(page->isEnabled(), c.tickAll);
            return int(QDialog::Accepted);
        };
        std::unique_ptr<zq::ui::TfmBaasQReport> report(w->CreateReport());
        EXPECT_TRUE(asked);
        EXPECT_NE(report, nullptr);
        EXPECT_EQ(options.printAll, c.kept.printAll);
        EXPECT_EQ(options.pagePerAgent, c.kept.pagePerAgent);
        // The report was made by the window, so it goes first.
        report.reset();
        delete w;
        first = false;
    }
}

TEST_F(KassadMenuTest, TheAgentPeriodDialogRemembersItsValuesPerSection) {
    // The remembered values go into a file in a folder of the test's own, so they start out empty
    // and touch nobody's settings.
    zq::test::TempFolder iniFolder;
    const QString ini = iniFolder.file(QStringLiteral("kasutaja.ini"));
    // Declared before the dataset that reads in it, so it is destroyed after it.
    zq::db::Transaction tr(zq->GetFirmaBaas());
    zq::db::QueryDataSet agents(
        tr, QStringLiteral("SELECT PART_ID, NIMI FROM PARTNER WHERE TYYP_KOOD = 2 ORDER BY NIMI"));
    zq::reports::TMainDataAgentAruParamsHost host(ini, zq.get());
    // Holds only pointers to the dataset and the host, both of which therefore have to outlive the
    // dialogs below.
    zq::reports::TAgentAruParamsServices s;
    s.agents = &agents;
    s.host = &host;
    struct Case {
        bool allow;
        const char* from;
        const char* to;
        // The first case expects dates left unset: an empty edit means no bound at that end.
        QDate kuup1, kuup2;
    };
    const Case cases[] = {
        {true, "", "", {}, {}}, // no dates: no bounds, accepted
        {true, "24.12.2026", "6.1.2027", {2026, 12, 24}, {2027, 1, 6}},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, all under the section TEST_ARU, so the one opened after the
        // loop finds the values of the last case.
        zq::reports::TfmAgentPerioodAruParams p(nullptr, QStringLiteral("TEST_ARU"), c.allow, 20, s);
        p.show();
        child<QLineEdit>(p, QStringLiteral("edKuupaev1"))->setText(QString::fromLatin1(c.from));
        child<QLineEdit>(p, QStringLiteral("edKuupaev2"))->setText(QString::fromLatin1(c.to));
        QTest::mouseClick(child<QPushButton>(p, QStringLiteral("btOk")), Qt::LeftButton);
        // The dialog is shown and not run modally, so the result is read straight after the click.
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
        EXPECT_EQ(p.Kuup1, c.kuup1);
        EXPECT_EQ(p.Kuup2, c.kuup2);
        EXPECT_EQ(p.AgentKey(), QStringLiteral("20"));
    }
    // Opened again: the dates typed last, in the system's form.
    zq::reports::TfmAgentPerioodAruParams again(nullptr, QStringLiteral("TEST_ARU"), true, 0, s);
    again.show();
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edKuupaev1"))->text(), QStringLiteral("24.12.2026"));
    // Typed as 6.1.2027 and brought back with leading zeros: the date is remembered, not the text.
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edKuupaev2"))->text(), QStringLiteral("06.01.2027"));
    // This dialog was given 0 as its agent, so the 20 can only come from what the earlier dialogs
    // stored.
    EXPECT_EQ(again.AgentKey(), QStringLiteral("20"));
    // Without the agent choice neither box can be changed.
    zq::reports::TfmAgentPerioodAruParams fixed(nullptr, QStringLiteral("TEST_ARU"), false, 0, s);
    fixed.show();
    EXPECT_FALSE(child<QCheckBox>(fixed, QStringLiteral("cbKoikAgendid"))->isEnabled());
    EXPECT_FALSE(child<QComboBox>(fixed, QStringLiteral("lcbAgent"))->isEnabled());
    // The section still remembers agent 20, yet with no choice allowed the key stays empty.
    EXPECT_TRUE(fixed.AgentKey().isEmpty());
    // The date buttons open the calendar on the typed date (today when it
    // is none) and take the date chosen; a closed calendar changes nothing.
    std::vector<QDate> shown;
    // What the calendar answers: a date to choose, or nothing for a calendar that is closed
    // without a choice.
    std::optional<QDate> pick = QDate(2027, 1, 15);
    // The date comes in as the day the calendar opens on and goes out as the day chosen; returning
    // false means that the caller has to leave its edit alone.
    mainDataHost.showCalendar = [&](QDate& date) {
        shown.push_back(date);
        if (pick)
            date = *pick;
        return pick.has_value();
    };
    auto* from = child<zq::db::TEditBtn>(again, QStringLiteral("edKuupaev1"));
    Q_EMIT from->btnClick();
    EXPECT_EQ(from->text(), QStringLiteral("15.01.2027"));
    pick.reset();
    // The calendar is now closed without a choice, and the text stays as the first click left it.
    Q_EMIT from->btnClick();
    EXPECT_EQ(from->text(), QStringLiteral("15.01.2027"));
    auto* to = child<zq::db::TEditBtn>(again, QStringLiteral("edKuupaev2"));
    // Not a date, so the calendar has to open on today, while the text itself is left standing.
    to->setText(QStringLiteral("ei ole"));
    Q_EMIT to->btnClick();
    EXPECT_EQ(to->text(), QStringLiteral("ei ole"));
    // One entry for each click: the remembered 24.12.2026, then the 15.01.2027 chosen by the first
    // click, then today for the text that is no date.
    EXPECT_EQ(shown, (std::vector<QDate>{{2026, 12, 24}, {2027, 1, 15}, QDate::currentDate()}));
    // The callback refers to locals of this test, so it is taken off while they still exist.
    mainDataHost.showCalendar = nullptr;
    // A text that is no date keeps the dialog open.
    child<QLineEdit>(fixed, QStringLiteral("edKuupaev1"))->setText(QStringLiteral("32.13.2026"));
    // In the loop above the same button closed the dialog with OK; here neither the day 32 nor the
    // month 13 exists, so it must not.
    QTest::mouseClick(child<QPushButton>(fixed, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(fixed.isVisible());
}

} // namespace
} // namespace zq::test
