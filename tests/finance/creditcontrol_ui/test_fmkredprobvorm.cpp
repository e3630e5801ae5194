// The credit-control windows offscreen over real databases: the selection
// bar's buttons with the program's calendar, the filter lists, and the
// problem memo generation of the leasing window.
#include "finance/creditcontrol_ui/fmkredprobvorm.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/partners/partnerdata.h"
#include "tests/finance/subledger/ledger_fixture.h"
#include "tests/finance/subledger/resk_entries.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/txtexport.h"

#include "ui/framework/fmmdibaas.h"
#include "ui/framework/savecomplist.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zq::creditcontrol;

namespace {

// The table is emptied first, so account 1200 is the one problem account left, whatever the schema
// scripts put there. kplaan has to be the chart id that the module under test is built with, and
// SUUND 1 has to match its SetSuund(1).
void problemAccounts(zq::db::Database& central, const QString& kplaan) {
    zq::test::execAll(
        central,
        {QStringLiteral("DELETE FROM PROBLEEMI_KONTOD"),
         QStringLiteral("INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                        "ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, NIMI) VALUES (901, '%1', '1200', 'Ostjad', "
                        "'1200', '1290', 1, 'Ostjad')")
             .arg(kplaan)});
}

// Delta owes 120 on a running problem with an action planned in three days.
void problemDebtor(zq::db::Database& firma) {
    // All dates count from today, so the expected results hold on whichever day the tests run.
    const QDate t = QDate::currentDate();
    // Partner, subaccount and their link share the number 9095, and everything else hangs on
    // problem 901. Its actions differ on purpose: 901 is planned in three days with a text, 902
    // was planned and done two days ago, 903 is planned in five days without a text. By planned
    // date that makes 902, 901, 903. The blanks round ' Ei vasta ' and ' Helistasin ' are there
    // for the memo test, which expects them trimmed.
    zq::test::execAll(
        firma,
        {QStringLiteral("DELETE FROM LAEKUMISE_PROBLEEMID"),
         QStringLiteral(
             "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, KLIENT) VALUES (9095, 'Delta', 'OÜ', 1)"),
         QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 9095, "
                        "'Delta')"),
         QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (9095, 1, 9095)"),
         QStringLiteral(
             "INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, SUUND, ALGATATUD, "
             "KOMMENT) VALUES (901, '1200', 9095, 1, '%1', ' Ei vasta ')")
             .arg(t.addDays(-40).toString(Qt::ISODate)),
         QStringLiteral(
             "INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG, KOMMENT_2) "
             "VALUES (901, 901, '%1', 'Saata nõue')")
             .arg(t.addDays(3).toString(Qt::ISODate)),
         QStringLiteral(
             "INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG, TEOSTATUD_AEG, "
             "KOMMENT_1) VALUES (902, 901, '%1', '%1', ' Helistasin ')")
             .arg(t.addDays(-2).toString(Qt::ISODate)),
         QStringLiteral(
             "INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG) VALUES "
             "(903, 901, '%1')")
             .arg(t.addDays(5).toString(Qt::ISODate))});
    zq::test::addReceivable(firma, 9101, 9095, QStringLiteral("EUR"), t.addDays(-60), t.addDays(-45), 120, 0);
}

// Gives the names in row order, so comparing the result checks the sorting as well as the filter;
// an empty list gives an empty result. The walk moves the module's own cursor, not a copy.
QStringList shown(TdmOMReskKredFin& m) {
    QStringList out;
    zq::db::MemDataSet& t = m.tamProbleemsedPartnerid();
    for (t.first(); !t.eof(); t.next())
        out << t.value(QStringLiteral("NIMI")).toString();
    // Without this the module's list would be left standing past its last row for whatever the
    // test does next.
    t.first();
    return out;
}

// Runs the warehouse window over the company that LedgerTest sets up. The window is built and read
// once before a test body starts, so tests that count reads take their own starting value.
class KredProbVorm : public zq::test::LedgerTest {
protected:
    void SetUp() override {
        // The base goes first: the databases and dm used below come from it.
        LedgerTest::SetUp();
        problemAccounts(sysCentral, dm->Firma().KPLAAN_ID);
        problemDebtor(sysFirma);
        // Filled in before the window is made, since the window is handed these services in its
        // constructor.
        set.services.dmMainData = dm.get();
        module = std::make_shared<TdmOMReskKredLadu>(dm->GetFirmaBaas(), &dm->GetKeskbaas(),
                                                     dm->Firma().KPLAAN_ID, dm.get());
        // Matches SUUND 1 in the problem account and in Delta's problem, and is set before the
        // first read.
        module->SetSuund(1);
        window = std::make_unique<TfmKredProbLadu>(set.services, nullptr, module.get());
        window->RefreshData();
    }
    void TearDown() override {
        // The reverse of SetUp: the window was given a bare pointer to the module, and the module
        // bare pointers to dm and the central database, so each user goes before what it uses.
        window.reset();
        module.reset();
        LedgerTest::TearDown();
    }

    // Declared ahead of the module and the window, so it is destroyed after them.
    zq::test::WindowServicesSet set;
    std::shared_ptr<TdmOMReskKredLadu> module;
    std::unique_ptr<TfmKredProbLadu> window;
};

// Each case clicks btTeha once with an empty date field and checks which button ends up down, that
// the list was read exactly once more, and which partners remain.
TEST_F(KredProbVorm, DateSelectionsWithTheCalendar) {
    struct Case {
        const char* name;
        std::optional<QDate> picked; // none: the calendar is cancelled
        const char* down;
        QStringList expected;
    };
    const QDate t = QDate::currentDate();
    // Action 901 is planned on today + 3 and action 903 on today + 5, so today + 4 falls between
    // them and finds nobody. A cancelled calendar falls back to btKoik, with Delta listed again.
    const std::vector<Case> cases = {
        {"calendar cancelled: all, read again", std::nullopt, "btKoik", {QStringLiteral("Delta OÜ")}},
        {"the planned day", t.addDays(3), "btTeha", {QStringLiteral("Delta OÜ")}},
        {"a day without plans", t.addDays(4), "btTeha", {}},
    };
    auto* teha = zq::test::child<QToolButton>(window.get(), QStringLiteral("btTeha"));
    auto* edit = zq::test::child<QLineEdit>(window.get(), QStringLiteral("DBEditBtn1"));
    for (const Case& c : cases) {
        // A date left over from the case before would be used in place of the calendar, and
        // offered would stay 0.
        edit->clear();
        int offered = 0;
        // Captures offered and c by reference, both of which end with the round; it is therefore
        // set anew in each case and replaced after the loop.
        mainDataHost.showCalendar = [&](QDate& date) {
            ++offered;
            if (!c.picked)
                return false;
            date = *c.picked;
            return true;
        };
        // Taken just before the click, so the check below counts that click's reads alone. The
        // cancelled case must read again too.
        const int reads = module->ProbleemsedPartneridReads();
        QTest::mouseClick(teha, Qt::LeftButton);
        EXPECT_EQ(offered, 1) << c.name;
        EXPECT_TRUE(zq::test::child<QToolButton>(window.get(), QString::fromLatin1(c.down))->isChecked())
            << c.name;
        EXPECT_EQ(module->ProbleemsedPartneridReads(), reads + 1) << c.name;
        EXPECT_EQ(shown(*module), c.expected) << c.name;
    }
    // A date in the field is used without the calendar.
    mainDataHost.showCalendar = [](QDate&) -> bool {
        ADD_FAILURE() << "calendar offered";
        return false;
    };
    // The day is the one action 901 is planned for, so Delta must be listed, as with the same day
    // picked from the calendar.
    edit->setText(t.addDays(3).toString(QStringLiteral("dd-MM-yyyy")));
    QTest::mouseClick(teha, Qt::LeftButton);
    EXPECT_EQ(window->GetTehaKuupaev(), t.addDays(3)) << "dashes are separators too";
    EXPECT_EQ(shown(*module), QStringList{QStringLiteral("Delta OÜ")});
}

// The window's buttons and splitters go by what they are for; the
// splitters' positions are kept under their earlier names, so that the
// positions users saved come back.
TEST_F(KredProbVorm, TheButtonsAndSplittersAreNamedByWhatTheyDo) {
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"btKoguUued", "Kogu uued"},   {"btLopetatud", "Lõpetatud"},
                   {"btTegevusTehtud", "Tehtud"}, {"btTegevusSalvesta", "Salvesta"},
                   {"btTegevusUus", "Uus"},       {"btTegevusLoobu", "Loobu"}};
    // The object names are plain ASCII, but a text such as "Lõpetatud" is a narrow literal with a
    // letter outside it, hence fromUtf8 for the texts.
    for (const auto& b : buttons)
        EXPECT_EQ(zq::test::child<QPushButton>(window.get(), QString::fromLatin1(b.name))->text(),
                  QString::fromUtf8(b.text))
            << b.name;
    EXPECT_EQ(zq::test::child<QPushButton>(window.get(), QStringLiteral("btLopetatud"))->toolTip(),
              QStringLiteral("Märgi probleem lõpetatuks"));
    auto* outer = zq::test::child<QSplitter>(window.get(), QStringLiteral("splProbleemidTegevused"));
    EXPECT_EQ(outer->orientation(), Qt::Horizontal);
    auto* lists = zq::test::child<QSplitter>(window.get(), QStringLiteral("splPartneridProbleemid"));
    // indexOf gives -1 for a widget that is not directly in the splitter, so these two checks fix
    // the parent as well as the order.
    EXPECT_EQ(lists->indexOf(zq::test::child<QWidget>(window.get(), QStringLiteral("PartneridDBGrid"))), 0);
    EXPECT_EQ(lists->indexOf(zq::test::child<QWidget>(window.get(), QStringLiteral("ProbleemidDBGrid"))), 1);
    auto* actions = zq::test::child<QSplitter>(window.get(), QStringLiteral("splTegevusedSeis"));
    // A splitter becomes the parent of the widgets put in it, so this shows that the actions'
    // splitter sits directly in the outer one.
    EXPECT_EQ(actions->parentWidget(), outer);
    // The controls a window keeps are registered as it is made.
    if (!window->SaveList->FindCompInfo(outer))
        static_cast<zq::ui::TfmMDIBaas&>(*window).RegisterSaveControls();
    // The key is what a stored position is found by. Renaming a splitter object is harmless as
    // long as its key here stays the same.
    for (const auto& [splitter, key] : {std::pair<QSplitter*, const char*>{outer, "Splitter1"},
                                        {lists, "Splitter2"},
                                        {actions, "Splitter3"}}) {
        const zq::ui::TSaveCompInfo* saved = window->SaveList->FindCompInfo(splitter);
        // Has to stop the test on null, as the next line reads through the pointer.
        ASSERT_NE(saved, nullptr) << key;
        EXPECT_EQ(saved->Key, QString::fromLatin1(key));
    }
}

TEST_F(KredProbVorm, TheDoneToggleStampsAndClearsTheAction) {
    // The action list belongs to the current problem, so the test first makes sure that this is
    // 901.
    ASSERT_EQ(module->quProbleemid().value(QStringLiteral("LAEK_PROB_ID")).toInt(), 901);
    zq::db::QueryDataSet& actions = module->quValitudTegevused();
    // The toggle works on the current action; without this the click could stamp 902 or 903.
    ASSERT_TRUE(actions.locate(QStringLiteral("LAEK_TEG_ID"), 901));
    auto* toggle = zq::test::child<QPushButton>(window.get(), QStringLiteral("btTegevusTehtud"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Tehtud"));
    // Asks the database and not the window's data set, so a change that was not written would
    // show. A null column reads as '-': an open action gives "- -", a done one the ISO day, a
    // blank and the user's code.
    const auto stored = [this] {
        return value(
                   QStringLiteral("SELECT COALESCE(CAST(TEOSTATUD_AEG AS VARCHAR(10)), '-') || ' ' || "
                                  "COALESCE(TEOSTAS, '-') FROM LAEKUMISTE_TEGEVUSED WHERE LAEK_TEG_ID = 901"))
            .toString()
            .trimmed();
    };
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(stored(),
              QDate::currentDate().toString(Qt::ISODate) + QLatin1Char(' ') + dm->GetKasKood().trimmed());
    // The caption names what the next click would do: "Tehtud" on an open action, "Tegemata" on a
    // done one.
    EXPECT_EQ(toggle->text(), QStringLiteral("Tegemata"));
    // Undoing must clear both the time and the user's code, not the time alone.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("- -"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Tehtud"));
}

TEST_F(KredProbVorm, TheFocusDecidesWhatIsExported) {
    struct Case {
        const char* focus;
        QStringList expected; // caption, * when selected
    };
    // The list with the focus brings the lists above it along, innermost first. From the actions
    // grid that is actions, problems, partner info, partners; from the date field it is the
    // partner list alone. PartneriInfo is offered but not selected when the partner grid itself
    // has the focus, and selected from the two lower grids.
    const std::vector<Case> cases = {
        {"PartneridDBGrid", {QStringLiteral("PartneriInfo"), QStringLiteral("ProbleemsedPartnerid*")}},
        {"TegevusedDBGrid",
         {QStringLiteral("Tegevused*"), QStringLiteral("Probleemid"), QStringLiteral("PartneriInfo*"),
          QStringLiteral("ProbleemsedPartnerid*")}},
        {"ProbleemidDBGrid",
         {QStringLiteral("Probleemid"), QStringLiteral("PartneriInfo*"),
          QStringLiteral("ProbleemsedPartnerid*")}},
        {"DBEditBtn1", {QStringLiteral("ProbleemsedPartnerid*")}},
    };
    // Focus is given to a widget in a shown, active window, so the window has to be on screen
    // before the loop sets it.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (const Case& c : cases) {
        QWidget* focus = zq::test::child<QWidget>(window.get(), QString::fromLatin1(c.focus));
        focus->setFocus();
        QApplication::setActiveWindow(window.get());
        // Lets the pending activation and focus events arrive before the window is asked what to
        // export.
        QCoreApplication::processEvents();
        // A new exporter for each case, so that entries do not pile up from one focus to the next.
        zq::ui::TdmBaasTxtExport exporter;
        ASSERT_TRUE(window->AddExportData(exporter));
        QStringList entries;
        for (int i = 0; i < exporter.Entries().count(); ++i)
            entries << exporter.Entries().at(i).caption +
                           (exporter.Entries().at(i).selected ? QStringLiteral("*") : QString());
        EXPECT_EQ(entries, c.expected) << c.focus;
    }
}

TEST_F(KredProbVorm, ClientManagerListFiltersTheGrid) {
    auto* combo = zq::test::child<QComboBox>(window.get(), QStringLiteral("dblcKliendiHaldurFilt"));
    // Both fixed entries must be there, "(kõik)" first and "(puudub)" last; any managers stand
    // between them.
    ASSERT_GE(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("(kõik)"));
    EXPECT_EQ(combo->itemText(combo->count() - 1), QStringLiteral("(puudub)"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("(kõik)")) << "the first choice shows";
    const int reads = module->ProbleemsedPartneridReads();
    // Delta has no client manager: "(puudub)" keeps it, a manager hides it.
    combo->setCurrentIndex(combo->count() - 1);
    // Qt sends activated when a user chooses an entry, not when setCurrentIndex is called, so the
    // test sends it itself.
    Q_EMIT combo->activated(combo->count() - 1);
    // -1 stands for "no manager"; a real manager gives an id above 0, as checked below.
    EXPECT_EQ(window->GetKliendiHaldurFiltId(), -1);
    EXPECT_EQ(shown(*module), QStringList{QStringLiteral("Delta OÜ")});
    // More than two entries means at least one manager, the first of them at index 1.
    if (combo->count() > 2) {
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);
        EXPECT_GT(window->GetKliendiHaldurFiltId(), 0);
        EXPECT_EQ(shown(*module), QStringList{});
    }
    EXPECT_EQ(module->ProbleemsedPartneridReads(), reads) << "filtered in memory";
}

TEST_F(KredProbVorm, ActionTitleClicksSortBothActionLists) {
    auto* grid = zq::test::child<QTableView>(window.get(), QStringLiteral("TegevusedDBGrid"));
    // Found by its title, so the test doesn't depend on the column order; -1 means that the title
    // is missing.
    int column = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Planeeritud"))
            column = c;
    ASSERT_GE(column, 0);
    // A title click as the mouse gives it: a press, then the click.
    auto click = [&] {
        Q_EMIT grid->horizontalHeader()->sectionPressed(column);
        Q_EMIT grid->horizontalHeader()->sectionClicked(column);
    };
    // Returns the ids in the order the data set walks them, which is the order being tested. The
    // cursor is left at the end.
    auto ids = [](zq::db::DataSet& q) {
        QList<int> out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(QStringLiteral("LAEK_TEG_ID")).toInt();
        return out;
    };
    // Planned days are today - 2, + 3 and + 5, hence 902, 901, 903 ascending and the exact reverse
    // after the second click.
    click();
    EXPECT_EQ(ids(module->quValitudTegevused()), (QList<int>{902, 901, 903}));
    EXPECT_EQ(ids(module->quKoikTegevused()), (QList<int>{902, 901, 903})) << "all actions follow";
    click();
    EXPECT_EQ(ids(module->quValitudTegevused()), (QList<int>{903, 901, 902})) << "a second click turns it";
    EXPECT_EQ(ids(module->quKoikTegevused()), (QList<int>{903, 901, 902}));
    // A click that ends a column drag leaves the order.
    Q_EMIT grid->horizontalHeader()->sectionPressed(column);
    // Only the signal is sent, no section really moves. Coming between press and click, it marks
    // the click as the end of a drag; taken for a title click, the order would turn back to 902,
    // 901, 903.
    Q_EMIT grid->horizontalHeader()->sectionMoved(column, column, column + 1);
    Q_EMIT grid->horizontalHeader()->sectionClicked(column);
    EXPECT_EQ(ids(module->quValitudTegevused()), (QList<int>{903, 901, 902}));
}

TEST_F(KredProbVorm, AFilterListReadsAFullPageBeforeItDropsDown) {
    zq::db::QueryDataSet& agents = module->quAgendidFiltLU();
    // Counted before the list is reopened in small steps, to serve as the upper limit below.
    const int all = agents.recordCount();
    ASSERT_GE(all, 3) << "(kõik), the demo agent, (puudub)";
    agents.close();
    // Set while the list is closed, so that opening it brings one row and leaves the rest to be
    // fetched on demand.
    agents.setFetchBatchSize(1);
    agents.open();
    ASSERT_EQ(agents.fetchedCount(), 1);
    window->show();
    auto* combo = zq::test::child<QComboBox>(window.get(), QStringLiteral("dblcKliendiHaldurFilt"));
    combo->setFocus();
    // Alt+Down opens a combo box from the keyboard.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    // The list must hold as many rows as the popup can show, or all rows if there are fewer: with
    // 3 rows and room for 10, that is 3.
    EXPECT_EQ(agents.fetchedCount(), std::min(all, combo->maxVisibleItems()));
    // Closes the popup so that it isn't still open when the window is destroyed.
    combo->hidePopup();
}

TEST_F(KredProbVorm, TheClientManagerListStartsOnTheSignedInUsersAgent) {
    // Demo OÜ's agent 20 has the demo login as its system name.
    zq::partners::TdmPartnerData partners(zq());
    // The agent is loaded before the window is made, because the window takes its starting filter
    // from it.
    partners.LoadKasutajaAgent(true);
    ASSERT_EQ(partners.KasutajaAgentId, 20);
    set.services.dmPartnerData = &partners;
    // With 1 as the fourth argument the module's window is the warehouse one; the leasing test
    // below passes 0.
    std::shared_ptr<TdmOMReskKredFin> m =
        TeeKredModul(dm->GetFirmaBaas(), &dm->GetKeskbaas(), dm->Firma().KPLAAN_ID, 1, dm.get());
    m->SetSuund(1);
    m->SetVormiTegijad(KredProbVormiTegija(set.services, nullptr));
    ASSERT_TRUE(m->ShowProbleemiVorm());
    auto* w = dynamic_cast<TfmKredProbLadu*>(m->GetProbleemiVorm());
    ASSERT_NE(w, nullptr) << "a warehouse company's window";
    EXPECT_EQ(w->GetKliendiHaldurFiltId(), 20);
    EXPECT_EQ(shown(*m), QStringList{}) << "Delta has no client manager";
    // Deleted by hand while partners still exists, since the window was given services that point
    // to it.
    delete w;
    // The fixture's services outlive the local partners, so the pointer must not stay behind.
    set.services.dmPartnerData = nullptr;
}

// The leasing window over a leasing company; the memo windows are recorded.
class KredProbLiisVorm : public ::testing::Test {
protected:
    void SetUp() override {
        firma = zq::test::databaseFromSchema(
            folder,
            {QStringLiteral("company"), QStringLiteral("company_leasing"), QStringLiteral("demo/company")},
            QStringLiteral("leasing.fdb"));
        keskbaas =
            zq::test::databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                         QStringLiteral("central.fdb"));
        problemAccounts(keskbaas, QStringLiteral("EE"));
        problemDebtor(firma);
        module = std::make_shared<TdmOMReskKredLiis>(firma, &keskbaas, QStringLiteral("EE"));
        module->SetSuund(1);
        window = std::make_unique<TfmKredProbLiis>(set.services, nullptr, module.get(), &aknad);
        window->RefreshData();
    }
    void TearDown() override {
        window.reset();
        module.reset();
    }

    // Writes the row straight to the database, so the module has to open its memo list again to
    // see it.
    void addMemoHead() {
        zq::test::execAll(firma,
                          {QStringLiteral("INSERT INTO LAEK_PROB_MEMO_HEAD (LAEK_PROB_MEM_HEAD_ID, KUUPAEV, "
                                          "PART_ID, KONTO_NR, ALLKONTO_NR, LAEK_PROB_ID) VALUES (701, "
                                          "CURRENT_DATE, 9095, '1200', 9095, 901)")});
        module->OpenProblMemoHead();
    }

    void generate() {
        QTest::mouseClick(zq::test::child<QPushButton>(window.get(), QStringLiteral("btGenProblMemo")),
                          Qt::LeftButton);
    }

    // Members are destroyed from the last to the first: the databases go before the folder that
    // holds their files, and scope before the dialogs it refers to.
    zq::test::TempFolder folder;
    zq::db::Database firma, keskbaas;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    std::shared_ptr<TdmOMReskKredLiis> module;
    // The memo windows: none open; a memo made is kept.
    struct MemoAknad : TKredMemoAknad {
        QWidget* LeiaMemoAken(int) override { return nullptr; }
        void NaitaAken(QWidget*) override {}
        void AvaMemo(int) override {}
        void KoostaMemo(const QVariantMap& data) override { made << data; }
        QList<QVariantMap> made;
    } aknad;
    std::unique_ptr<TfmKredProbLiis> window;
    // Another name for the list in aknad, so it must be declared after it.
    QList<QVariantMap>& made = aknad.made;
};

// Follows one problem through three clicks: no memo yet, a memo with the question cancelled, and a
// memo with the question confirmed.
TEST_F(KredProbLiisVorm, ASecondMemoNeedsTheConfirmation) {
    const QDate t = QDate::currentDate();
    generate();
    ASSERT_EQ(made.size(), 1) << "the first memo needs no question";
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    const QString day = QStringLiteral("dd.MM.yyyy");
    // The problem's own comment leads, then comes the day and text of the done action. The stored
    // blanks are trimmed and the pieces end in CR LF.
    const QVariantMap& d = made.front();
    EXPECT_EQ(d.value(QStringLiteral("LAEK_PROB_ID")).toInt(), 901);
    EXPECT_EQ(d.value(QStringLiteral("KONTO_NR")).toString(), QStringLiteral("1200"));
    EXPECT_EQ(d.value(QStringLiteral("ALLKONTO_NR")).toInt(), 9095);
    // The done action goes to the comments, the planned one with a text to
    // the plan, the one without a text nowhere.
    EXPECT_EQ(d.value(QStringLiteral("KOMMENTAARID")).toString(),
              QStringLiteral("Ei vasta\r\n%1 :\r\nHelistasin\r\n").arg(t.addDays(-2).toString(day)));
    EXPECT_EQ(d.value(QStringLiteral("TEGEVUSKAVA")).toString(),
              QStringLiteral("%1 :\r\nSaata nõue\r\n").arg(t.addDays(3).toString(day)));

    // KoostaMemo here only records the data, so the first click left no memo in the database; this
    // row makes the next click find one.
    addMemoHead();
    auto* pages = zq::test::child<QTabWidget>(window.get(), QStringLiteral("pcPartner"));
    // Starts from the first page, so that the check after the cancelled question proves the window
    // turned to the memo page.
    pages->setCurrentIndex(0);
    // The answer is queued before the click that raises the question, together with the text the
    // question must have.
    dialogs.Answer(zq::util::DialogAnswer::Cancel,
                   QStringLiteral("Probleemimemo on juba koostatud.\r\nKas teeme uue lisaks?"));
    generate();
    EXPECT_EQ(made.size(), 1) << "cancelled";
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tsProblMemod"));
    dialogs.Answer(zq::util::DialogAnswer::Ok);
    generate();
    EXPECT_EQ(made.size(), 2);
    // Both queued answers were used, so the question was really asked both times.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(KredProbLiisVorm, NoMemoForAProblemNotStartedOrFinished) {
    struct Case {
        const char* change;
        QString message;
    };
    // The cases run in order on the same row. The second sets ALGATATUD again because the first
    // one emptied it; otherwise the problem would still count as not started.
    for (const Case& c : {Case{"ALGATATUD = NULL", QStringLiteral("Ei leia probleemi!")},
                          Case{"ALGATATUD = CURRENT_DATE, LOPETATUD = CURRENT_DATE",
                               QStringLiteral("Probleem on juba lõpetatud!")}}) {
        zq::test::execAll(firma,
                          {QStringLiteral("UPDATE LAEKUMISE_PROBLEEMID SET %1 WHERE LAEK_PROB_ID = 901")
                               .arg(QString::fromLatin1(c.change))});
        // The row was changed behind the module's back, so it has to be read again before the
        // click.
        window->RefreshData();
        generate();
        // Stops here when no message came, as back() needs at least one.
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        EXPECT_EQ(dialogs.Messages().back(), c.message);
    }
    EXPECT_TRUE(made.isEmpty());
}

TEST_F(KredProbLiisVorm, TheModuleMakesItsWindowAndGoesWithIt) {
    // A weak pointer watches the module without keeping it alive.
    std::weak_ptr<TdmOMReskKredFin> gone;
    {
        std::shared_ptr<TdmOMReskKredFin> m = TeeKredModul(firma, &keskbaas, QStringLiteral("EE"), 0);
        m->SetSuund(1);
        m->SetVormiTegijad(KredProbVormiTegija(set.services, nullptr));
        // Showing the window also reads the data: no RefreshData is called here, yet Delta and
        // problem 901 are expected below.
        ASSERT_TRUE(m->ShowProbleemiVorm());
        auto* w = dynamic_cast<TfmKredProbLiis*>(m->GetProbleemiVorm());
        ASSERT_NE(w, nullptr) << "a leasing company's window";
        EXPECT_EQ(shown(*m), QStringList{QStringLiteral("Delta OÜ")});
        EXPECT_EQ(m->quProbleemid().value(QStringLiteral("LAEK_PROB_ID")).toInt(), 901);
        gone = m;
    }
    ASSERT_FALSE(gone.expired()) << "the window holds the module";
    // The lock is held for this statement only, so it doesn't itself keep the module alive past
    // the close.
    auto* w = dynamic_cast<QWidget*>(gone.lock()->GetProbleemiVorm());
    w->close();
    // No event loop runs here to carry out deferred deletions, so they are sent by hand; a null
    // receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.expired()) << "closing the last window frees the module";
}

// The opposite order of ending: the module is destroyed while its window lives on. The window must
// then drop its pointer, answer 0 for the manager filter and take a refresh without reaching for
// the module.
TEST_F(KredProbLiisVorm, AModuleThatGoesFirstLetsItsWindowGo) {
    auto own = std::make_unique<TdmOMReskKredLiis>(firma, &keskbaas, QStringLiteral("EE"));
    own->SetSuund(1);
    TfmKredProbLiis w(set.services, nullptr, own.get());
    w.RefreshData();
    ASSERT_EQ(shown(*own), QStringList{QStringLiteral("Delta OÜ")});
    own.reset();
    EXPECT_EQ(w.GetDataModule(), nullptr);
    EXPECT_EQ(w.GetKliendiHaldurFiltId(), 0);
    w.RefreshData(); // nothing to read
}

TEST_F(KredProbLiisVorm, SavedMemoOfAnotherProblemLeavesTheList) {
    addMemoHead();
    zq::db::QueryDataSet& heads = module->quProblMemoHead();
    ASSERT_EQ(heads.recordCount(), 1);
    zq::test::execAll(firma,
                      {QStringLiteral("INSERT INTO LAEK_PROB_MEMO_HEAD (LAEK_PROB_MEM_HEAD_ID, KUUPAEV, "
                                      "LAEK_PROB_ID) VALUES (702, CURRENT_DATE, 901)")});
    // Memo 702 is already in the database, so a count still at 1 shows that the list was not read
    // again for problem 902.
    window->MemoChanged(902, 702, false);
    EXPECT_EQ(heads.recordCount(), 1) << "another problem's memo";
    window->MemoChanged(901, 702, false);
    EXPECT_EQ(heads.recordCount(), 2) << "a new memo of this problem";
    // Deleting a memo stamps DELETED and keeps the row, so the list has to leave such rows out:
    // 701 goes and 702 stays.
    zq::test::execAll(firma,
                      {QStringLiteral("UPDATE LAEK_PROB_MEMO_HEAD SET DELETED = CURRENT_TIMESTAMP WHERE "
                                      "LAEK_PROB_MEM_HEAD_ID = 701")});
    window->MemoChanged(901, 701, true);
    EXPECT_EQ(heads.recordCount(), 1) << "a deleted memo";
}

} // namespace
