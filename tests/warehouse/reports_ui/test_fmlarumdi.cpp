// The result window of a designable report, offscreen over a real company
// database: its grids follow the upper rows, print and export in their
// order and open the document behind a transaction row.

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlbaasqreport.h"
#include "ui/framework/txtexport.h"
#include "warehouse/reports/dmlarudata.h"
#include "warehouse/reports_ui/fmlarumdi.h"
#include "warehouse/reports_ui/fmlaruprintsetup.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::reports;

namespace {

// googletest builds a new fixture object for each test, so every test starts from a newly seeded
// database. The row that ExportPrintAndRefresh adds can't change the sums another test expects.
class FmLAruMdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::databaseFromSchema(folder, {QStringLiteral("company")});
        zq::db::Transaction tr(db);
        tr.start();
        // Document 11 brings 10 of A1 and 5 of A2 into warehouse 1, document 12 brings 2 of A1
        // into warehouse 2. The sums in the tests come from here: 10 + 5 = 15 for warehouse 1 and
        // 2 for warehouse 2. The warehouses, items and document heads go in before the rows that
        // carry their ids.
        for (const char* sql : {
                 "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (1, 'Pealadu')",
                 "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kauplus')",
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A1', 'Naelad', 'kg', 1)",
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A2', 'Kruvid', 'tk', 1)",
                 "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP, "
                 "DOK_TEG_NR) VALUES (11, 11, 'OAR', 1, 5, '2021-01-10', 'A-11')",
                 "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP, "
                 "DOK_TEG_NR) VALUES (12, 12, 'OAR', 1, 5, '2021-02-10', 'A-12')",
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
                 "DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES (1, 11, 'A1', 10, 0, 1, '2021-01-10', 1, 0)",
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
                 "DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES (2, 11, 'A2', 5, 0, 1, '2021-01-10', 1, 0)",
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
                 "DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES (3, 12, 'A1', 2, 0, 1, '2021-02-10', 2, 0)",
             }) {
            zq::db::Query q(tr, QString::fromUtf8(sql));
            q.execute();
        }
        // Committed before SetUp ends, because the reports read these rows later, when tr no
        // longer exists.
        tr.commit();
    }

    // Warehouse, item, document: the stock in of the period.
    std::unique_ptr<LaoAruanne> threeLevels() {
        // Four groups with one sum each. The last kind in the list is 0, which leaves the fourth
        // group unused: the window then has three grids and no DBGrid4.
        auto aru = LaoAruanne::newForEditing(4, 1);
        const int kinds[] = {6, 2, 1, 0};
        for (int i = 0; i < 4; ++i) {
            aru->group(i)->GroupKind = kinds[i];
            aru->group(i)->SortBy = QStringLiteral("KOOD");
            aru->group(i)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL");
            aru->group(i)->Sums.Get(0)->Title = QStringLiteral("Sisse");
        }
        // This title replaces the group's own name in the grid's tooltip and in the export
        // captions. The first group gets no title here and still appears as "Ladu".
        aru->group(1)->Title = QStringLiteral("Artiklid");
        aru->Report->Title = QStringLiteral("Laoliikumine");
        // Both seeded documents, of 10 January and 10 February 2021, fall inside this period. The
        // two texts also appear as written in the window title.
        aru->StartDateText = QStringLiteral("01.01.2021");
        aru->EndDateText = QStringLiteral("31.12.2021");
        const zq::autopost::AruParamDef def{
            "ARTIKKEL", zq::util::VarData::String, "Artikkel", 0, 0, "ART_ID", true, "", "", "", ""};
        // The item parameter must stay first, as ExportPrintAndRefresh reaches it with
        // Params.Get(0). Here it has no value, so the report covers both items.
        aru->Params.Add(new zq::autopost::AruParam(def));
        // No test gives this parameter a value. It is here to show that an empty one leaves no
        // line in the window's parameter list or in aruParamsLine.
        aru->Params.Add(new zq::autopost::AruParam(zq::autopost::AruParamDef{
            "TYHI", zq::util::VarData::String, "Tühi", 0, 0, "X", true, "", "", "", ""}));
        // Called last, when groups, period and parameters are in place. A test that changes a
        // parameter afterwards has to call it again with a new TdmLaruData, since this one is
        // handed over.
        aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
        return aru;
    }

    // Takes the display text from the model, so numbers come as the user sees them ("15,00") and
    // the comparison doesn't depend on what is scrolled into view.
    static QStringList column(QTableView* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString().trimmed();
        return out;
    }

    // Members are destroyed in reverse order: services first, then db, and last the folder the
    // database was made in.
    zq::test::TempFolder folder;
    zq::db::Database db;
    zq::test::WindowServicesSet services;
};

// What the window asked of the run that made it.
struct ResultHostLog : zq::reports::TLAruResultHost {
    // The pointers are optional, and a null one means the call isn't recorded. The window owns
    // this object, so the variables pointed to must outlive the window; the tests declare them
    // before it.
    QList<int>* opened = nullptr;
    QStringList* asked = nullptr;
    bool* newWindow = nullptr;
    void OpenDocument(int id) override {
        if (opened)
            *opened << id;
    }
    bool RunAgain(const QStringList& params) override {
        if (asked)
            *asked = params;
        // Read at the time of the call, so a test can change the answer while the window is open.
        // Without a pointer the answer is false.
        return newWindow && *newWindow;
    }
};

std::unique_ptr<ResultHostLog> openingInto(QList<int>& opened) {
    auto host = std::make_unique<ResultHostLog>();
    host->opened = &opened;
    return host;
}

} // namespace

TEST_F(FmLAruMdiTest, GridsFollowTheUpperRows) {
    QList<int> opened;
    TfmLAruMDI win(services.services, openingInto(opened));
    win.SetupResultWindow(threeLevels());
    win.show();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Laoliikumine  01.01.2021 kuni 31.12.2021"));
    // Neither parameter has a value, so the currency line is the only one in the list.
    ASSERT_EQ(zq::test::child<QListWidget>(win, QStringLiteral("lbAruParams"))->count(), 1);
    EXPECT_EQ(zq::test::child<QListWidget>(win, QStringLiteral("lbAruParams"))->item(0)->text(),
              QStringLiteral("Esitusvaluuta : EUR"));
    ASSERT_EQ(win.gridCount(), 3);
    EXPECT_NE(win.findChild<QSplitter*>(QStringLiteral("Split2")), nullptr);
    EXPECT_NE(win.findChild<QSplitter*>(QStringLiteral("Split3")), nullptr);
    EXPECT_EQ(win.findChild<QTableView*>(QStringLiteral("DBGrid4")), nullptr);
    QTableView* g1 = zq::test::child<QTableView>(win, QStringLiteral("DBGrid1"));
    QTableView* g2 = win.findChild<QTableView*>(QStringLiteral("DBGrid2"));
    QTableView* g3 = win.findChild<QTableView*>(QStringLiteral("DBGrid3"));
    EXPECT_EQ(g1->toolTip(), QStringLiteral("Grupp: Ladu"));
    EXPECT_EQ(g2->toolTip(), QStringLiteral("Grupp: Artiklid"));
    // KOOD, NIMI and the sum, in that order; the item group adds its unit.
    EXPECT_EQ(g1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kood"));
    EXPECT_EQ(g1->model()->columnCount(), 3);
    EXPECT_EQ(g2->model()->columnCount(), 4);
    EXPECT_EQ(g2->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ühik"));
    // The first row is current in every grid, so the lower ones show what lies under warehouse 1:
    // both items, and for A1 document 11 alone. Document 12 belongs to warehouse 2 and is absent.
    EXPECT_EQ(column(g1, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(column(g1, 2), (QStringList{"15,00", "2,00"}));
    EXPECT_EQ(column(g2, 0), (QStringList{"A1", "A2"}));
    EXPECT_EQ(column(g3, 0), (QStringList{"11"}));
    // The document names carry their partner number after the date.
    EXPECT_TRUE(column(g3, 1).value(0).contains(QStringLiteral("A-11")))
        << column(g3, 1).value(0).toStdString();

    // Down in the warehouse grid: the item and document grids follow.
    g1->setFocus();
    // Starting from row 0 makes the key press land on row 1, warehouse 2. That warehouse got only
    // A1, and only from document 12.
    g1->setCurrentIndex(g1->model()->index(0, 0));
    QTest::keyClick(g1, Qt::Key_Down);
    EXPECT_EQ(column(g2, 0), (QStringList{"A1"}));
    EXPECT_EQ(column(g3, 0), (QStringList{"12"}));
    // A double click on a document row opens that document.
    g3->setCurrentIndex(g3->model()->index(0, 0));
    // The signal is emitted directly, which needs no mouse position on an offscreen grid. The row
    // is made current first, as a real double click would do.
    Q_EMIT g3->doubleClicked(g3->model()->index(0, 0));
    EXPECT_EQ(opened, (QList<int>{12}));
}

TEST_F(FmLAruMdiTest, ExportPrintAndRefresh) {
    // No host is given, as this test neither opens a document nor asks for another run.
    TfmLAruMDI win(services.services, {});
    auto aru = threeLevels();
    aru->Params.Get(0)->SetAsString(QStringLiteral("A1"));
    // threeLevels has already prepared the queries with an empty item parameter. They are prepared
    // again so that the value A1 takes effect.
    aru->prepareGroupQueries(std::make_unique<TdmLaruData>(db));
    win.SetupResultWindow(std::move(aru));
    EXPECT_EQ(zq::test::child<QListWidget>(win, QStringLiteral("lbAruParams"))->item(0)->text(),
              QStringLiteral("Artikkel : A1"));
    EXPECT_EQ(aruParamsLine(*win.report()),
              QStringLiteral("Kuupäev: 01.01.2021 kuni 31.12.2021 & Artikkel : A1"));

    zq::ui::TdmBaasTxtExport module;
    ASSERT_TRUE(module.BindForm(&win));
    EXPECT_TRUE(win.AddExportData(module));
    QStringList captions;
    for (int i = 0; i < module.Entries().count(); ++i)
        captions << module.Entries().at(i).caption;
    // The export lists the groups from the lowest level up, the reverse of the order of the grids.
    EXPECT_EQ(captions, (QStringList{"Tehingud eraldi", "Artiklid", "Ladu"}));

    // Cancel in "Printimise seaded" prints nothing; OK builds the table.
    zq::test::whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(win.CreateReport(), nullptr);
    zq::test::whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Printimise seaded"));
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    // The caller owns the returned report, hence the unique_ptr.
    std::unique_ptr<zq::ui::TfmBaasQReport> print(win.CreateReport());
    ASSERT_NE(print, nullptr);
    auto* table = dynamic_cast<zq::ui::TfmLBaasQReport*>(print.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->QuickRep1.title(), QStringLiteral("Laoliikumine"));
    // Three groups are in use and the last level is 2, which fits levels counted from 0.
    EXPECT_EQ(table->LastLevel, 2);

    // New rows in the database show after "Värskenda".
    {
        // The inner block ends this transaction object before the window is asked to refresh.
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query q(tr,
                        QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, "
                                       "STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES (4, 12, "
                                       "'A1', 3, 0, 1, '2021-02-10', 1, 0)"));
        q.execute();
        tr.commit();
    }
    // The filter on A1 leaves out the 5 of A2, so warehouse 1 shows 10, not 15. The committed row
    // isn't seen until RefreshData, which gives 10 + 3 = 13. That row hangs on document 12 but
    // names warehouse 1 as its target, and the sum follows the row's warehouse.
    EXPECT_EQ(column(zq::test::child<QTableView>(win, QStringLiteral("DBGrid1")), 2),
              (QStringList{"10,00", "2,00"}));
    win.RefreshData();
    EXPECT_EQ(column(zq::test::child<QTableView>(win, QStringLiteral("DBGrid1")), 2),
              (QStringList{"13,00", "2,00"}));
}

TEST_F(FmLAruMdiTest, ChangedConditionsRunTheCommandAgain) {
    QStringList asked;
    bool opened = false;
    auto host = std::make_unique<ResultHostLog>();
    host->asked = &asked;
    host->newWindow = &opened;
    TfmLAruMDI win(services.services, std::move(host));
    win.SetupResultWindow(threeLevels());
    // The host later gets back this parameter list without the command name, as the check on asked
    // shows.
    win.setRunCommand(QStringLiteral("LAOARUANNE"), {QStringLiteral("ALGUS=01.01.2021")});
    EXPECT_TRUE(win.GetTSParamsText().startsWith(QStringLiteral("ALGUS=01.01.2021")));
    win.show();
    win.activateWindow();
    // Qt delivers a shortcut only to the active window, so the Ctrl+E below would do nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    // Ctrl+E with the entry point keeping the old window open: it stays.
    QTest::keyClick(&win, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringList{QStringLiteral("ALGUS=01.01.2021")});
    EXPECT_TRUE(win.isVisible());
    // The host holds a pointer to this flag, so its next RunAgain returns true. The window then
    // closes itself, this time by way of the menu action.
    opened = true;
    zq::test::child<QAction>(win, QStringLiteral("mnuMuudaAruandeTingimusi"))->trigger();
    EXPECT_FALSE(win.isVisible());
}

TEST_F(FmLAruMdiTest, FirstGroupUnusedIsRefused) {
    TfmLAruMDI win(services.services, {});
    // The single group keeps the kind it was created with, which the window takes as no group at
    // all.
    auto aru = LaoAruanne::newForEditing(1, 1);
    try {
        win.SetupResultWindow(std::move(aru));
        // Reached only if SetupResultWindow doesn't throw; without it the test would pass when
        // nothing is refused.
        ADD_FAILURE() << "a report without groups was shown";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aruande kirjeldus ei määra ühtegi gruppi"));
    }
    // The report was moved into the call, yet after the refusal the window holds none.
    EXPECT_EQ(win.report(), nullptr);
}
