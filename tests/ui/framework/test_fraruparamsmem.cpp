// Report parameter sets against a real central database: stored and put
// back through the toolbar frame with real clicks and keys, relative dates
// that still mean the previous month a year later, general sets closed to
// users who are no administrators (in the program and in the database).

#include "core/db/dberror.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/report_period_rules.h"
#include "ui/framework/savecomplist.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;
using namespace zq::ledger;
using zq::maindata::TdmMainData;

namespace {

// Formats expected dates with the current short date format, so that the comparisons with the
// edits' text do not depend on one fixed notation.
QString day(int y, int m, int d) {
    return QDate(y, m, d).toString(getFormatSettings().shortDateFormat);
}

// The action of a menu path ("Perioodi valik", "Eelmine", "kuu").
QAction* menuAction(QMenu* menu, const QStringList& path) {
    // Walks the path one caption at a time by exact text and returns the action of the last
    // caption, or null as soon as one is absent. Hidden actions are found too, which lets a test
    // look up an item and then check that it is not visible.
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                found = a;
        if (!found)
            return nullptr;
        // The next caption is searched in the submenu, if this action has one.
        if (found->menu())
            menu = found->menu();
    }
    return found;
}

// The embedding program of the test window: a fixed today and one company
// setting, PANK_KONTO; the pick list is cancelled.
class ParamsWindowCaller : public TAruParamsMemCaller {
public:
    // The fixed date makes relative keywords resolve to known days; two windows with different
    // dates stand for the passing of time.
    explicit ParamsWindowCaller(const QDate& today)
        : m_today(today) {}
    std::optional<QString> setupParamValue(const QString& name) override {
        if (name == QStringLiteral("PANK_KONTO"))
            return QStringLiteral("1020");
        // No value means that the text is not a parameter name, and the edit then shows it as
        // typed.
        return std::nullopt;
    }
    // An empty name stands for a cancelled pick.
    QString pickSetupParam(QWidget*, const QString&) override { return {}; }
    QDate today() override { return m_today; }

private:
    QDate m_today;
};

// A report parameter window: a period pair, its comparison pair, a lone
// date, a company-parameter edit and a plain edit, registered as the
// statement windows register theirs.
class ParamsWindow : public QWidget {
public:
    // Builds the edits, registers them in the list and then calls Setup, which gets the filled
    // list. The window is shown and activated at the end because the tests depend on real focus
    // changes.
    ParamsWindow(zq::db::Database& central, const ReportParamSetUser& user, const QDate& today)
        : caller(today) {
        auto* layout = new QVBoxLayout(this);
        frame = new TfrAruParamsMem(central, user, this, &caller);
        layout->addWidget(frame);
        const auto edit = [&](const char* name, QLineEdit* e) {
            // The object name is also the key in the stored set, as in "edPerAlg=EELM_KUU_ALGUS",
            // so renaming an edit changes what is saved and found again.
            e->setObjectName(QString::fromLatin1(name));
            layout->addWidget(e);
            return e;
        };
        edPerAlg = edit("edPerAlg", new zq::db::TEditBtn);
        edPerLopp = edit("edPerLopp", new QLineEdit);
        edVPAlg = edit("edVPAlg", new QLineEdit);
        edVPLopp = edit("edVPLopp", new QLineEdit);
        edKuup = edit("edKuup", new QLineEdit);
        edKonto = edit("edKonto", new QLineEdit);
        edMarkus = edit("edMarkus", new QLineEdit);
        // Of the three numbers, the first is 1 for the date edits, 2 for the company-parameter
        // edit and 0 for the plain one. The second is 1 for the start of a pair, 2 for its end and
        // 0 for a lone edit. The third is 0 for the main period and 1 for its comparison.
        list.AddComponent(edPerAlg, {}, {}, 1, 1, 0);
        list.AddComponent(edPerLopp, {}, {}, 1, 2, 0);
        list.AddComponent(edVPAlg, {}, {}, 1, 1, 1);
        list.AddComponent(edVPLopp, {}, {}, 1, 2, 1);
        list.AddComponent(edKuup, {}, {}, 1, 0, 0);
        list.AddComponent(edKonto, {}, {}, 2, 0, 0);
        list.AddComponent(edMarkus, {}, {}, 0, 0, 0);
        // The callback counts state changes, so a test can see that one click on the edit button
        // reports exactly one.
        frame->Setup(QStringLiteral("KUJUARU_TEST"), &list, [this](TfrAruParamsMem&) { ++stateChanges; });
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // Order is start, end, comparison start, comparison end; the expected lists in the tests
    // follow it.
    QStringList pair() const {
        return {edPerAlg->text(), edPerLopp->text(), edVPAlg->text(), edVPLopp->text()};
    }

    // Picks a set with keys, as a user would: Home goes to the first entry and Down moves on until
    // the name shows. The loop is bounded by the number of entries, so an absent name ends in a
    // failed check instead of running forever. That ASSERT leaves this helper, not the calling
    // test.
    void chooseSet(const QString& name) {
        QComboBox* combo = zq::test::child<QComboBox>(*frame, QStringLiteral("dblcAruMemValik"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; combo->currentText() != name && i < combo->count(); ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), name);
    }

    void typeInto(QLineEdit* e, const QString& text) {
        e->setFocus();
        // Selecting all first makes the typed text replace the old one. With an empty text nothing
        // is typed and the old content stays.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        // When edMarkus itself is being typed into, the focus does not move and no exit check
        // runs.
        edMarkus->setFocus(); // leaving runs the exit check
        QApplication::processEvents();
    }

    void menu(QLineEdit* e, const QStringList& path) {
        // The menu is built anew for the given edit, since its items depend on whether the edit
        // belongs to a pair. The action is then triggered without opening the popup.
        frame->buildDateMenu(e);
        QAction* a = menuAction(zq::test::child<QMenu>(*frame, QStringLiteral("popKuupValik")), path);
        ASSERT_NE(a, nullptr) << path.join(u'/').toStdString();
        a->trigger();
    }

    ParamsWindowCaller caller;
    TSaveCompList list;
    TfrAruParamsMem* frame = nullptr;
    QLineEdit *edPerAlg, *edPerLopp, *edVPAlg, *edVPLopp, *edKuup, *edKonto, *edMarkus;
    int stateChanges = 0;
};

class ParamSetsTest : public zq::test::MainDataTest {
protected:
    // Reads the company, chart and administrator state from dm, so a company has to be open before
    // this is called.
    ReportParamSetUser user() const { return {dm->GetFirKood(), dm->KPLAAN_ID(), dm->IsAdmin()}; }
    QVariant stored(const QString& column, const QString& name) {
        // A column name cannot be a bound parameter, so it is put into the SQL text; the set name
        // is bound.
        return zq::test::selectAsOwner(
            sysCentral, QStringLiteral("SELECT %1 FROM ARU_MEM WHERE ARU_MEM_NIMI = :N").arg(column),
            {{QStringLiteral("N"), name}});
    }
    QVariant rowCount() {
        return zq::test::selectAsOwner(sysCentral, QStringLiteral("SELECT COUNT(*) FROM ARU_MEM"));
    }

    // Declared before the scope that refers to it, so the scope ends first and never holds a
    // destroyed object.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

TEST_F(ParamSetsTest, APreviousMonthSetStillMeansThePreviousMonthAYearLater) {
    openDemo();
    ASSERT_TRUE(dm->IsAdmin());
    {
        // The block destroys the first window before the later one opens, so the set can reach the
        // second window through the database alone.
        ParamsWindow w(dm->dbMainData, user(), QDate(2025, 3, 15));
        QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
        EXPECT_TRUE(w.frame->EditMode());
        EXPECT_EQ(w.stateChanges, 1);
        // The choice is made on the end edit, yet all four edits of the two pairs are filled.
        w.menu(w.edPerLopp,
               {QStringLiteral("Perioodi valik"), QStringLiteral("Eelmine"), QStringLiteral("kuu")});
        // Edit mode shows keywords: EELM is the previous month, EELM-1 the one before it.
        EXPECT_EQ(w.pair(),
                  (QStringList{QStringLiteral("EELM_KUU_ALGUS"), QStringLiteral("EELM_KUU_LOPP"),
                               QStringLiteral("EELM-1_KUU_ALGUS"), QStringLiteral("EELM-1_KUU_LOPP")}));
        w.typeInto(w.edMarkus, QStringLiteral("vaba tekst"));

        // The answers are queued in the order of the questions: name, general use, tie to the
        // chart. Yes and then No leave both FIR_KOOD and KPLAAN_ID null, which is checked below.
        dialogs
            .answerInput(QStringLiteral("Eelmine kuu"),
                         QStringLiteral("Sisestage uuele parameetrite komplektile nimi"))
            .Answer(DialogAnswer::Yes, QStringLiteral("üldkasutatavana"))
            .Answer(DialogAnswer::No, QStringLiteral("kontoplaaniga"));
        QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbAdd")), Qt::LeftButton);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_FALSE(w.frame->EditMode()) << "saving ends edit mode";
        // Back in view mode the keywords resolve against 15 March 2025: February for the period,
        // January for the comparison.
        EXPECT_EQ(w.pair(),
                  (QStringList{day(2025, 2, 1), day(2025, 2, 28), day(2025, 1, 1), day(2025, 1, 31)}));
        EXPECT_GT(w.frame->GetCurrentSetId(), 0);
        EXPECT_TRUE(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbDelete"))->isEnabled());
    }
    const QString bin = stored(QStringLiteral("ARU_MEM_BIN"), QStringLiteral("Eelmine kuu")).toString();
    // The keyword is stored, not the date it stood for; this is what lets the set move with the
    // calendar.
    EXPECT_TRUE(bin.contains(QStringLiteral("edPerAlg=EELM_KUU_ALGUS"))) << bin.toStdString();
    EXPECT_TRUE(bin.contains(QStringLiteral("edVPLopp=EELM-1_KUU_LOPP")));
    EXPECT_TRUE(bin.contains(QStringLiteral("edMarkus=vaba tekst")));
    EXPECT_TRUE(stored(QStringLiteral("FIR_KOOD"), QStringLiteral("Eelmine kuu")).isNull()) << "general";
    EXPECT_TRUE(stored(QStringLiteral("KPLAAN_ID"), QStringLiteral("Eelmine kuu")).isNull())
        << "for every chart";

    // A year on, with 20 March 2026 as today, the same stored keywords must give February and
    // January 2026.
    ParamsWindow later(dm->dbMainData, user(), QDate(2026, 3, 20));
    later.chooseSet(QStringLiteral("Eelmine kuu"));
    EXPECT_EQ(later.pair(),
              (QStringList{day(2026, 2, 1), day(2026, 2, 28), day(2026, 1, 1), day(2026, 1, 31)}));
    EXPECT_EQ(later.edMarkus->text(), QStringLiteral("vaba tekst"));
    QTest::mouseClick(zq::test::child<QToolButton>(*later.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    EXPECT_EQ(later.edPerAlg->text(), QStringLiteral("EELM_KUU_ALGUS")) << "edit mode shows the keyword";
}

TEST_F(ParamSetsTest, ADayOffsetSurvivesSwitchingModesAndATypedDateIsCompleted) {
    openDemo();
    ParamsWindow w(dm->dbMainData, user(), QDate(2025, 3, 15));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    w.typeInto(w.edKuup, QStringLiteral("KUU_ALGUS+5"));
    // The typed text is split into a keyword and a day offset. In view mode this gives 1 March + 5
    // days = 6 March 2025, and the next switch brings the keyword and offset back instead of the
    // date.
    EXPECT_EQ(w.frame->relativeValue(w.edKuup), (TRelativeDate{rdkKuuAlgus, 5}));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    EXPECT_EQ(w.edKuup->text(), day(2025, 3, 6));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    EXPECT_EQ(w.edKuup->text(), QStringLiteral("KUU_ALGUS+5"));

    // Six digits without separators are read as day, month and two-digit year: 7 February 2025.
    w.typeInto(w.edKuup, QStringLiteral("070225"));
    EXPECT_EQ(w.frame->relativeValue(w.edKuup).Keyword, rdkNone) << "typing makes it a fixed date";
    EXPECT_EQ(w.edKuup->text(), day(2025, 2, 7));
}

TEST_F(ParamSetsTest, ThePeriodMenuNeedsAPairAndAYearRangeFillsBothPairs) {
    openDemo();
    ParamsWindow w(dm->dbMainData, user(), QDate(2025, 6, 1));
    w.frame->buildDateMenu(w.edKuup);
    QAction* period = menuAction(zq::test::child<QMenu>(*w.frame, QStringLiteral("popKuupValik")),
                                 {QStringLiteral("Perioodi valik")});
    ASSERT_NE(period, nullptr);
    // The item is still in the menu but hidden, so the lookup finds it and visibility is what has
    // to be checked.
    EXPECT_FALSE(period->isVisible()) << "a lone date has no period items";
    EXPECT_NE(menuAction(zq::test::child<QMenu>(*w.frame, QStringLiteral("popKuupValik")),
                         {QStringLiteral("Kalendrist...")}),
              nullptr);
    EXPECT_NE(menuAction(zq::test::child<QMenu>(*w.frame, QStringLiteral("popKuupValik")),
                         {QStringLiteral("Kuupäeva valik"), QStringLiteral("Täna")}),
              nullptr);

    w.frame->buildDateMenu(w.edPerAlg);
    EXPECT_TRUE(menuAction(zq::test::child<QMenu>(*w.frame, QStringLiteral("popKuupValik")),
                           {QStringLiteral("Perioodi valik")})
                    ->isVisible());
    // With 2025 as the current year the menu offers 2025 down to 2021.
    EXPECT_EQ(menuAction(zq::test::child<QMenu>(*w.frame, QStringLiteral("popKuupValik")),
                         {QStringLiteral("Perioodi valik"), QStringLiteral("2020")}),
              nullptr)
        << "this year and the four before it";
    w.menu(w.edPerAlg,
           {QStringLiteral("Perioodi valik"), QStringLiteral("2021"), QStringLiteral("2021.01-2021.03")});
    // A range of months is compared with the same months a year earlier, and the dates are fixed,
    // so no keyword remains.
    EXPECT_EQ(w.pair(), (QStringList{day(2021, 1, 1), day(2021, 3, 31), day(2020, 1, 1), day(2020, 3, 31)}));
    EXPECT_EQ(w.frame->relativeValue(w.edPerAlg).Keyword, rdkNone);

    w.menu(w.edPerAlg,
           {QStringLiteral("Perioodi valik"), QStringLiteral("Jooksev"), QStringLiteral("kuupäev (täna)")});
    // The main pair gets today twice and the comparison pair yesterday twice; yesterday crosses
    // into May because today is 1 June.
    EXPECT_EQ(w.pair(), (QStringList{day(2025, 6, 1), day(2025, 6, 1), day(2025, 5, 31), day(2025, 5, 31)}))
        << "view mode shows the dates of TANA and EILE";
    w.menu(w.edKuup, {QStringLiteral("Kuupäeva valik"), QStringLiteral("Eelmise"), QStringLiteral("kvartali"),
                      QStringLiteral("lõpp")});
    // The window has stayed in view mode, yet the keyword is kept behind the displayed date. On 1
    // June the previous quarter is January to March, hence 31 March.
    EXPECT_EQ(w.frame->relativeValue(w.edKuup), (TRelativeDate{rdkEelmKvartaliLopp, 0}));
    EXPECT_EQ(w.edKuup->text(), day(2025, 3, 31));
}

TEST_F(ParamSetsTest, ACompanyParameterEditShowsTheNameInEditModeAndTheValueInViewMode) {
    openDemo();
    ParamsWindow w(dm->dbMainData, user(), QDate(2025, 6, 1));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    w.typeInto(w.edKonto, QStringLiteral("PANK_KONTO"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    // The value comes from the window's caller, which knows this one name. Going back to edit mode
    // must restore the name, not leave the value in its place.
    EXPECT_EQ(w.edKonto->text(), QStringLiteral("1020"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    EXPECT_EQ(w.edKonto->text(), QStringLiteral("PANK_KONTO"));

    w.typeInto(w.edKonto, QStringLiteral("4010"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    EXPECT_EQ(w.edKonto->text(), QStringLiteral("4010")) << "no parameter name: shown as typed";
}

TEST_F(ParamSetsTest, TheCompanySettingPickListFillsAParameterEditWithTheChosenName) {
    zq::test::execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                                    "VALUES ('TEST_KASSA', '1000')")});
    openDemo();
    // Declared before the window, so the services outlive the frame that uses them.
    zq::test::WindowServicesSet set;
    set.services.dmMainData = dm.get();
    ParamsWindow w(dm->dbMainData, user(), QDate(2025, 6, 1));
    // From here on names and values come from the company's settings; the test caller would answer
    // the pick with an empty name.
    w.frame->useCompanySettings(set.services);
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    // Typed in lower case to see that the list still opens on the stored name TEST_KASSA.
    w.typeInto(w.edKonto, QStringLiteral("test_kassa"));

    QString title;
    QString located;
    // Has to exist before the action is triggered: the dialog is modal and holds up trigger()
    // until something closes it. Title and located row are read inside the callback, while the
    // dialog is open.
    zq::test::ModalDriver driver([&](QWidget* dlg) {
        auto* list = qobject_cast<TfmLihtValikuList*>(dlg);
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        located = list->GetDataSet()->fieldByName(QStringLiteral("PARAM_NAME")).asString();
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    const QPoint at(5, 5);
    // A context-menu event with the keyboard reason, sent straight to the edit, opens the menu as
    // the menu key would. The visibility check right after it shows that the popup does not block.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, w.edKonto->mapToGlobal(at));
    QApplication::sendEvent(w.edKonto, &menuKey);
    ASSERT_TRUE(zq::test::child<QMenu>(*w.frame, QStringLiteral("popSetupParamValik"))->isVisible());
    QAction* pick = menuAction(zq::test::child<QMenu>(*w.frame, QStringLiteral("popSetupParamValik")),
                               {QStringLiteral("Seadistusparameetri valik...")});
    ASSERT_NE(pick, nullptr);
    pick->trigger();
    // Triggering an action from code does not close the popup it belongs to, so it is hidden by
    // hand.
    zq::test::child<QMenu>(*w.frame, QStringLiteral("popSetupParamValik"))->hide();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(title, QStringLiteral("Seadistusparameetrid"));
    EXPECT_EQ(located, QStringLiteral("TEST_KASSA"));
    EXPECT_EQ(w.edKonto->text(), QStringLiteral("TEST_KASSA"));
    // View mode shows the stored value of the chosen setting.
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    EXPECT_EQ(w.edKonto->text(), QStringLiteral("1000"));
}

// A user who is no administrator: general sets stay as they are, new sets
// belong to the company and its chart, and the database refuses the rest.
TEST_F(ParamSetsTest, GeneralSetsAreForAdministratorsOnly) {
    // Leaving out FIR_KOOD makes the set general. ARU_TYYP is the name the window passes to Setup,
    // without which the set would not be offered there.
    zq::test::execAsOwner(sysCentral,
                          {QStringLiteral("INSERT INTO ARU_MEM (ARU_TYYP, ARU_MEM_NIMI, ARU_MEM_BIN) "
                                          "VALUES ('KUJUARU_TEST', 'Üldine', 'edMarkus=üld')")});
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("pille"));
    // The company is opened under the new user's login instead of through openDemo, which gives
    // the other tests an administrator.
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    ASSERT_FALSE(dm->IsAdmin());
    ParamsWindow w(dm->dbMainData, user(), QDate(2025, 6, 1));
    w.chooseSet(QStringLiteral("Üldine"));
    EXPECT_EQ(w.edMarkus->text(), QStringLiteral("üld"));

    const QString refused =
        QStringLiteral("Parameetrite komplekt 'Üldine' on üldine.\r\nMuutmine ja kustutamine on keelatud!");
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbDelete")), Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    w.typeInto(w.edMarkus, QStringLiteral("muudetud"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbSave")), Qt::LeftButton);
    // The same text is expected twice, once for deleting in view mode and once for saving in edit
    // mode.
    EXPECT_EQ(dialogs.Messages(), (QStringList{refused, refused}));
    EXPECT_EQ(stored(QStringLiteral("ARU_MEM_BIN"), QStringLiteral("Üldine")).toString(),
              QStringLiteral("edMarkus=üld"));
    EXPECT_TRUE(w.frame->EditMode()) << "a refused save keeps edit mode";

    // The name is the one answer queued. A user who is no administrator is not asked about general
    // use, and the set gets the open company and its chart.
    dialogs.answerInput(QStringLiteral("Minu komplekt"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbAdd")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Problems(), QStringList()) << "no general-use question";
    EXPECT_EQ(stored(QStringLiteral("FIR_KOOD"), QStringLiteral("Minu komplekt")),
              QVariant(QStringLiteral("DEMO")));
    EXPECT_EQ(stored(QStringLiteral("KPLAAN_ID"), QStringLiteral("Minu komplekt")).toString(),
              dm->KPLAAN_ID());

    // Around the program the database says the same.
    const auto run = [&](const QString& sql) { TdmMainData::ExecSqlStatement(sql, dm->dbMainData); };
    EXPECT_THROW(run(QStringLiteral("INSERT INTO ARU_MEM (ARU_TYYP, ARU_MEM_NIMI) VALUES ('X', 'Y')")),
                 zq::db::DbError);
    EXPECT_THROW(run(QStringLiteral("UPDATE ARU_MEM SET ARU_MEM_BIN = 'x' WHERE FIR_KOOD IS NULL")),
                 zq::db::DbError);
    EXPECT_THROW(run(QStringLiteral("DELETE FROM ARU_MEM WHERE FIR_KOOD IS NULL")), zq::db::DbError);
    // Clearing the company code would turn the user's own set into a general one, so this way
    // round the rule must be refused as well.
    EXPECT_THROW(run(QStringLiteral("UPDATE ARU_MEM SET FIR_KOOD = NULL WHERE FIR_KOOD = 'DEMO'")),
                 zq::db::DbError);
    EXPECT_THROW(run(QStringLiteral(
                     "INSERT INTO ARU_MEM (ARU_TYYP, ARU_MEM_NIMI, FIR_KOOD) VALUES ('X', 'Y', 'MUU')")),
                 zq::db::DbError)
        << "a company the user may not open";
    // The seeded general set and "Minu komplekt" are all there is; none of the refused statements
    // added or removed a row.
    EXPECT_EQ(rowCount(), QVariant(2));
}

TEST_F(ParamSetsTest, SaveWithoutAChosenSetAsksANameAndACancelledNameWritesNothing) {
    openDemo();
    ParamsWindow w(dm->dbMainData, user(), QDate(2025, 6, 1));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    // With no set chosen, saving works like adding and asks for a name. Cancelling and entering
    // blanks both end without a row and without leaving edit mode.
    dialogs.cancelInput(QStringLiteral("Sisestage uuele parameetrite komplektile nimi"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbSave")), Qt::LeftButton);
    dialogs.answerInput(QStringLiteral("   "));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbSave")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rowCount(), QVariant(0));
    EXPECT_TRUE(w.frame->EditMode());

    // Answering No to general use ties the set to the company, and no answer is queued for a chart
    // question.
    dialogs.answerInput(QStringLiteral("Oma")).Answer(DialogAnswer::No, QStringLiteral("üldkasutatavana"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbSave")), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("FIR_KOOD"), QStringLiteral("Oma")), QVariant(QStringLiteral("DEMO")));

    // Overwriting asks first; deleting asks and removes the row.
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbEdit")), Qt::LeftButton);
    w.typeInto(w.edMarkus, QStringLiteral("uus"));
    // The set just saved is now the current one, so saving again asks to overwrite it instead of
    // asking for a name.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kirjutame parameetrite komplekti 'Oma' üle?"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbSave")), Qt::LeftButton);
    EXPECT_TRUE(stored(QStringLiteral("ARU_MEM_BIN"), QStringLiteral("Oma"))
                    .toString()
                    .contains(QStringLiteral("edMarkus=uus")));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kustutame parameetrite komplekti 'Oma'?"));
    QTest::mouseClick(zq::test::child<QToolButton>(*w.frame, QStringLiteral("tbDelete")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rowCount(), QVariant(0));
    // After the deletion no set is current, which the id reports as 0.
    EXPECT_EQ(w.frame->GetCurrentSetId(), 0);
}

TEST(ReportPeriodRules, KeywordsOfThePeriodItems) {
    // Puts the four keywords into one vector, so a whole row is compared at once: start, end,
    // comparison start, comparison end.
    const auto k = [](int tag) {
        const PeriodKeywords p = periodKeywords(tag);
        return std::vector<int>{p.start, p.end, p.compareStart, p.compareEnd};
    };
    EXPECT_EQ(k(11), (std::vector<int>{rdkKuuAlgus, rdkKuuLopp, rdkEelmKuuAlgus, rdkEelmKuuLopp}));
    EXPECT_EQ(k(2), (std::vector<int>{rdkTana, rdkTana, rdkEile, rdkEile}));
    EXPECT_EQ(k(19),
              (std::vector<int>{rdkEelmAastaAlgus, rdkEelmAastaLopp, rdkEelm1AastaAlgus, rdkEelm1AastaLopp}));
    // The number is year * 100 + month, with month 0 for the whole year: 202400 is all of 2024,
    // compared with 2023.
    const FixedPeriod whole = yearMenuPeriod(202400);
    EXPECT_EQ(whole.end, QDate(2024, 12, 31));
    EXPECT_EQ(whole.compareStart, QDate(2023, 1, 1));
    const FixedPeriod march = yearMenuPeriod(202403);
    // A single month is compared with the month before it, not with the same month a year earlier.
    // For March 2024 that is February with its 29 days, and for January the comparison falls in
    // December of the previous year.
    EXPECT_EQ(march.compareStart, QDate(2024, 2, 1));
    EXPECT_EQ(march.compareEnd, QDate(2024, 2, 29));
    EXPECT_EQ(yearMenuPeriod(202401).compareStart, QDate(2023, 12, 1));
}

} // namespace
