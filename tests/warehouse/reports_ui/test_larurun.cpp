// Running a stored stock or cash report offscreen on the demo company: the
// chooser, the condition form with real key presses, the result grids, the
// saved values and the refused inputs.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/reports/aruparamdefs.h"
#include "warehouse/reports/larulists.h"
#include "warehouse/reports_ui/fmlarumdi.h"
#include "warehouse/reports_ui/fmlaruparamsinput.h"
#include "warehouse/reports_ui/fmmaaralaru.h"
#include "warehouse/reports_ui/larurun.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace zq::reports;

namespace {

// The report memory of a condition form: the test's ini file as the
// program-wide and the company's one, the preference boxes as the test says
// (unset: the preferences window's defaults).
struct TestMemory : TLAruMemory {
    // The test's function is asked on each call, so a test may change its answers while a form
    // context is already in use.
    bool ReportPreference(const QString& box) const override {
        return preference ? preference(box) : zq::ledger::TZQPreferences::ReportPreferenceDefault(box);
    }
    // Both names lead to the same file, so a test finds the saved values there whichever of the
    // two the form wrote to.
    QString MainIniFileName() const override { return ini; }
    QString FirmaIniFileName() const override { return ini; }
    QString ini;
    std::function<bool(const QString& box)> preference;
};

// The main window as a run sees it: the test's report memory, the dialogs
// answered as the test says (unset: exec()) and the result windows kept.
struct TestRunHost : TLAruRunHost {
    // The three memory calls are passed on to the host's own TestMemory, which is a different
    // object from the fixture's memory member.
    bool ReportPreference(const QString& box) const override { return memory.ReportPreference(box); }
    QString MainIniFileName() const override { return memory.MainIniFileName(); }
    QString FirmaIniFileName() const override { return memory.FirmaIniFileName(); }
    // Without exec the dialog runs its real modal loop and waits for input. A test that sets exec
    // works the dialog itself and returns its result code at once.
    int ExecDialog(QDialog& dialog) override { return exec ? exec(dialog) : dialog.exec(); }
    // Takes ownership of the window and does not show it. A test that needs it on screen calls
    // show() itself.
    void ShowWindow(QWidget* window) override { shown.emplace_back(window); }
    void OpenDocument(AruTyyp, int) override {}
    // This host offers no item class defaults, and the look-ups below answer with empty names.
    std::optional<std::pair<int, int>> ItemClassDefaults() override { return std::nullopt; }
    QString CountryName(const QString&) override { return {}; }
    QString CnUnit(const QString&) override { return {}; }
    QString ItemClassName(int) override { return {}; }
    TestMemory memory;
    std::function<int(QDialog&)> exec;
    std::vector<std::unique_ptr<QWidget>> shown;
};

// Every test gets a database, an ini file and a host of its own, so saved values and stock
// movements do not pass from one test to the next.
class LAruRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        db =
            zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
        // The added rows have to be committed before a report can read them through another
        // transaction.
        zq::db::Transaction w(db);
        w.start();
        // One document of 1 February 2026 brings 100 PLIIATS and 5 RAAMAT into warehouse 1.
        // Reports over January to December 2026 therefore have something to show.
        for (const char* sql :
             {"INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP) "
              "VALUES (901, 901, 'OSA', 1, 5, '2026-02-01')",
              "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
              "DOK_KUUP, "
              "SIHT_LADU, LAHTE_LADU) VALUES (901, 901, 'PLIIATS', 100, 0, 1, '2026-02-01', 1, 0)",
              "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, "
              "DOK_KUUP, "
              "SIHT_LADU, LAHTE_LADU) VALUES (902, 901, 'RAAMAT', 5, 0, 1, '2026-02-01', 1, 0)"}) {
            zq::db::Query q(w, QString::fromUtf8(sql));
            q.execute();
        }
        w.commit();
        ini = folder.path() + QStringLiteral("/zqini.ini");
        memory.ini = ini;
        // Forms made directly use memory and runs use host.memory, so both are given the same
        // file. A preference function set on one of them does not reach the other.
        host.memory.ini = ini;
        context.services = &services.services;
        context.company = &db;
        context.host = &host;
    }

    // The form's saved values go to the test's own ini file.
    TLAruParamsInputContext formContext() {
        // The context holds a pointer to the fixture's memory, not a copy, so a preference set
        // after this call still takes effect.
        TLAruParamsInputContext c;
        c.memory = &memory;
        return c;
    }

    // Replaces the text by key events, so the edit's own key handling runs as it would for a user.
    // Selecting all and pressing Delete first removes an old value even when the new text is
    // empty.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // First member, so it is destroyed last, after the database and the windows that use files
    // inside it.
    zq::test::TempFolder folder;
    zq::db::Database db;
    zq::test::WindowServicesSet services;
    QString ini;
    TestMemory memory;
    TestRunHost host;
    TLAruRunContext context;
    // Another name for the host's list, declared after host because it refers into it.
    std::vector<std::unique_ptr<QWidget>>& shown = host.shown;
};

} // namespace

TEST_F(LAruRunTest, FormHasOneRowPerParameterAndButtonsOnlyForLookups) {
    QList<int> heights;
    // The expected row counts are fixed per report type, so a parameter added to or removed from
    // FillAruParams() has to be followed up here.
    for (const auto& [type, rows] : {std::pair{AruTyyp::Lao, 26}, std::pair{AruTyyp::Kassa, 5}}) {
        AruParamList params;
        FillAruParams(params, type);
        ASSERT_EQ(params.Count(), rows);
        TfmLAruParamsInput form(nullptr, QStringLiteral("Laoseis"), QStringLiteral("Laoseis"), params,
                                formContext());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aruande tingimused: Laoseis"));
        for (int i = 0; i < rows; ++i) {
            ASSERT_NE(form.paramEdit(i), nullptr) << i;
            auto* button = form.findChild<QPushButton*>(QStringLiteral("btLookup%1").arg(i));
            ASSERT_NE(button, nullptr);
            // The form is never shown in this test, so isVisible() would be false for every
            // button. isHidden() tells whether the button itself was hidden.
            EXPECT_EQ(!button->isHidden(), params.Get(i)->LookupSource != 0) << i;
        }
        // Rows are numbered from 0, so for 26 parameters the last edit is edEdit25 and edEdit26
        // must not exist.
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edEdit%1").arg(rows)), nullptr);
        heights << form.height();
    }
    // The stock form has 21 rows more than the cash form. It has to be more than 20 * 18 = 360
    // pixels taller, so the height really follows the number of rows.
    EXPECT_GT(heights.at(0), heights.at(1) + 20 * 18);
}

TEST_F(LAruRunTest, OkTakesValuesAndRefusesBadInput) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    AruParamList params;
    FillAruParams(params, AruTyyp::Kassa);
    // Makes the second row, Partner, compulsory for this test. Only the first row is filled in, so
    // the first OK is refused with that parameter's name.
    params.Get(1)->Required = true;
    TfmLAruParamsInput form(nullptr, QString(), QStringLiteral("Kassad"), params, formContext());
    form.show();
    typeInto(form.paramEdit(0), QStringLiteral("1;2"));
    zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1"))->click();
    ASSERT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Partner : Muutuja väärtustamine on kohustuslik")}));
    // Zero means the dialog has not been finished: a refused OK leaves it open for correction.
    EXPECT_EQ(form.result(), 0);

    // The compulsory value is there now, so the next refusal can only come from the date. 31
    // February looks like a date but does not exist.
    typeInto(form.paramEdit(1), QStringLiteral("7"));
    typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup")),
             QStringLiteral("31.02.2026"));
    zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1"))->click();
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ei ole sobiv väärtus kuupäevale")));
    EXPECT_EQ(form.result(), 0);

    typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup")),
             QStringLiteral("1.1.2026"));
    // This time the button is pressed with the space bar, so the keyboard way is covered as well
    // as click().
    QTest::keyClick(zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1")), Qt::Key_Space);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(form.StartDate, QDate(2026, 1, 1));
    // The end date was left alone and falls back to today.
    EXPECT_EQ(form.EndDate, QDate::currentDate());
    EXPECT_EQ(params.Get(0)->AsString(), QStringLiteral("1;2"));
    EXPECT_EQ(params.Get(1)->AsString(), QStringLiteral("7"));
    // A row left empty stays undefined; it does not become a defined empty text.
    EXPECT_FALSE(params.Get(2)->IsDefined());
}

TEST_F(LAruRunTest, SavedValuesComeBackPerReportWhenKeptApart) {
    bool apart = false;
    TLAruParamsInputContext c = formContext();
    // Captures apart by reference, so setting it to true further down switches the behaviour
    // without a new context. Every other preference box answers true.
    memory.preference = [&apart](const QString& box) {
        return box == QLatin1String("cbLaoAruandedEraldi") ? apart : true;
    };
    // Saves a value under one report's key, then loads a second form under another key. The
    // neighbouring row 13 is returned as well, to show that the value did not slip into it.
    const auto saveAndReload = [&](const QString& key, const QString& value, const QString& reloadKey) {
        AruParamList params;
        FillAruParams(params, AruTyyp::Lao);
        {
            TfmLAruParamsInput form(nullptr, key, key, params, c);
            typeInto(form.paramEdit(12), value);
            form.SaveParams();
        }
        TfmLAruParamsInput again(nullptr, reloadKey, reloadKey, params, c);
        again.LoadParams();
        return std::pair{again.paramEdit(12)->text(), again.paramEdit(13)->text()};
    };
    // Kept together, G2 saved for report A also comes up for report B.
    EXPECT_EQ(saveAndReload(QStringLiteral("A"), QStringLiteral("G2"), QStringLiteral("B")),
              (std::pair{QStringLiteral("G2"), QString()}));
    apart = true;
    // Kept apart, B sees neither the X just saved for A nor the G2 from the shared values. Only
    // what is saved under B's own key comes back, as the next check shows.
    EXPECT_EQ(saveAndReload(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("B")),
              (std::pair{QString(), QString()}));
    EXPECT_EQ(saveAndReload(QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("B")),
              (std::pair{QStringLiteral("Y"), QString()}));
}

// "TANA" typed as the end date runs the report up to today and is saved as
// "TANA", so the next run goes up to its own day; the start date typed as
// a fixed date stays that date.
TEST_F(LAruRunTest, ADateKeywordIsSavedAsTheKeywordAndRunsAsTodaysDate) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    TLAruParamsInputContext c = formContext();
    memory.preference = [](const QString&) { return true; };
    const QString today = QDate::currentDate().toString(zq::util::getFormatSettings().shortDateFormat);
    // addMonths() shortens the day where it has to, so 31 March gives 28 or 29 February. Only year
    // and month are used below, where the day is set to 1.
    const QDate monthStart = QDate::currentDate().addMonths(-1);
    {
        AruParamList params;
        FillAruParams(params, AruTyyp::Lao);
        TfmLAruParamsInput form(nullptr, QStringLiteral("Laoseis"), QStringLiteral("Laoseis"), params, c);
        form.LoadParams();
        form.show();
        form.activateWindow();
        // Focus changes are delivered to an active window only. Without this wait the edit would
        // not notice being left, and the keyword would stay in it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Typed in lower case on purpose; the saved line further down has the keyword in capitals.
        typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup")),
                 QStringLiteral("eelm_kuu_algus"));
        typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edLopuKuup")),
                 QStringLiteral("TANA"));
        zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup"))
            ->setFocus(); // leaving the edit checks it
        // After leaving the edit shows the date the keyword stands for, yet the keyword must be
        // remembered for saving.
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edLopuKuup"))->text(), today);
        EXPECT_EQ(dialogs.Messages(), QStringList()) << "a keyword is no wrong date";
        zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1"))->click();
        ASSERT_EQ(form.result(), int(QDialog::Accepted)) << dialogs.Messages().join(u' ').toStdString();
        // The keyword for the start date gives the first day of the previous month: run on 15
        // March 2026, that is 1 February 2026.
        EXPECT_EQ(form.StartDate, QDate(monthStart.year(), monthStart.month(), 1));
        EXPECT_EQ(form.EndDate, QDate::currentDate());
    }
    // SaveParams() was not called here, so pressing OK itself must have written the values to the
    // file.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("LOPUKUUPAEV=TANA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ALGUSKUUPAEV=EELM_KUU_ALGUS"))) << text.toStdString();

    AruParamList params;
    FillAruParams(params, AruTyyp::Lao);
    TfmLAruParamsInput again(nullptr, QStringLiteral("Laoseis"), QStringLiteral("Laoseis"), params, c);
    again.LoadParams();
    // Loading works the keyword out anew, so the edit shows the day of this run and not a stored
    // date.
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(again, QStringLiteral("edLopuKuup"))->text(), today);
    again.show();
    typeInto(zq::test::child<zq::db::TEditBtn>(again, QStringLiteral("edAlgusKuup")),
             QStringLiteral("2.1.2026"));
    zq::test::child<QPushButton>(again, QStringLiteral("BitBtn1"))->click();
    ASSERT_EQ(again.result(), int(QDialog::Accepted));
    QStringList lines;
    // Writes the values as lines into the given list. The untouched end date is still TANA
    // although its edit shows a date, and the typed 2.1.2026 has become 02.01.2026.
    again.SaveParams(&lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("LOPUKUUPAEV=TANA"))) << lines.join(u' ').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("ALGUSKUUPAEV=02.01.2026"))) << lines.join(u' ').toStdString();
}

TEST_F(LAruRunTest, ChosenDescriptionRunsIntoGridsAndRunsAgainFromItsLines) {
    int dialogsShown = 0;
    // Takes the place of the modal loop: it shows the dialog, works its controls and returns the
    // result. Casting tells the chooser, which comes first, from the condition form.
    host.exec = [&](QDialog& d) {
        ++dialogsShown;
        d.show();
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(&d)) {
            // The second page is the one with the stored descriptions; the last checks of this
            // part show it saved as PageControl1=1 with description 1601.
            zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->setCurrentIndex(1);
            zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1"))->click();
        } else if (auto* form = qobject_cast<TfmLAruParamsInput*>(&d)) {
            typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup")),
                     QStringLiteral("01.01.2026"));
            typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edLopuKuup")),
                     QStringLiteral("31.12.2026"));
            typeInto(form->paramEdit(0), QStringLiteral("1"));
            QTest::keyClick(zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1")), Qt::Key_Space);
        }
        return d.result();
    };
    // A null pointer for the lines means nothing is given beforehand, so both dialogs have to be
    // worked.
    ASSERT_TRUE(RunLAruanne(context, AruTyyp::Lao, nullptr));
    ASSERT_EQ(shown.size(), 1u);
    auto* window = qobject_cast<TfmLAruMDI*>(shown[0].get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->gridCount(), 3);
    // The item groups of warehouse 1: 1, 2 and the demo's felt pens without one.
    EXPECT_EQ(window->grid(1)->model()->rowCount(), 3);
    // A copy, so the lines can serve as input for the second run without depending on the window.
    // They hold the chooser's page and description along with the form's values.
    const QStringList lines = *window->GetTSParams();
    EXPECT_TRUE(lines.contains(QStringLiteral("LADU=1"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("edARU_ID_Hidden=1601")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PageControl1=1")));

    // The stock chooser is confirmed unseen with given lines; the form
    // shows the values again.
    dialogsShown = 0;
    host.exec = [&](QDialog& d) {
        ++dialogsShown;
        auto* form = qobject_cast<TfmLAruParamsInput*>(&d);
        // ASSERT_NE cannot be used in a function that returns a value, so the check is followed by
        // a plain if.
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_EQ(form->paramEdit(0)->text(), QStringLiteral("1"));
            zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1"))->click();
        }
        return d.result();
    };
    ASSERT_TRUE(RunLAruanne(context, AruTyyp::Lao, &lines));
    // One dialog, not two: the lines already answer the chooser. The condition form still appears,
    // filled with the warehouse from the first run.
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(LAruRunTest, CancelledFormOrEmptyListOpensNothing) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    host.exec = [&](QDialog& d) {
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(&d)) {
            // The first page has no description to choose here, so OK only brings the message and
            // the chooser stays open. It is then rejected, as a user would cancel it.
            zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->setCurrentIndex(0);
            zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1"))->click();
            if (chooser->result() != QDialog::Accepted)
                chooser->reject();
        } else {
            // Anything other than the chooser is turned away, so no result window could open from
            // here either.
            d.reject();
        }
        return d.result();
    };
    EXPECT_FALSE(RunLAruanne(context, AruTyyp::Kassa, nullptr));
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Puudub valitud aruanne")}));
    EXPECT_TRUE(shown.empty());
}

TEST_F(LAruRunTest, NewerDescriptionLeavesNothingBehind) {
    // A stored description written by a newer program version.
    zq::db::Transaction w(db);
    // The changed bytes are committed before the run, which reads the description afresh. The
    // inner block ends both queries before that commit.
    w.start();
    {
        zq::db::Query q(w, QStringLiteral("SELECT ARU_BIN FROM L_ARU WHERE L_ARU_ID = 1602"));
        q.open();
        ASSERT_TRUE(q.next());
        QByteArray bytes = q.value(0).toByteArray();
        // Raises the version byte of an otherwise valid description, so the format is the only
        // reason to refuse it.
        bytes[18] = char(4);
        zq::db::Query u(w, QStringLiteral("UPDATE L_ARU SET ARU_BIN = :B WHERE L_ARU_ID = 1602"));
        u.setParam(QStringLiteral("B"), bytes);
        u.execute();
    }
    w.commit();
    // Both dialogs are confirmed, so the run gets as far as reading the description.
    host.exec = [](QDialog& d) {
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(&d)) {
            zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->setCurrentIndex(1);
            zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1"))->click();
        } else if (auto* form = qobject_cast<TfmLAruParamsInput*>(&d)) {
            zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1"))->click();
        }
        return d.result();
    };
    // The exception has to reach the caller with its message; ADD_FAILURE() marks the test failed
    // if the run goes through.
    try {
        RunLAruanne(context, AruTyyp::Kassa, nullptr);
        ADD_FAILURE() << "a newer description was run";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aruandekirjelduse formaat on uuem kui kasutatav programm"));
    }
    EXPECT_TRUE(shown.empty());
    // A null override cursor means that a busy cursor set during the run was taken back on the way
    // out of the exception.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Looks through all top-level windows and not just shown, because a half-made result window
    // might never have been passed to the host.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfmLAruMDI*>(top), nullptr);
}

TEST_F(LAruRunTest, ChangedConditionsFromTheResultWindowOpenANewOne) {
    // The lambda below refers to this variable, so the second round types whatever has been put
    // here by then.
    QString typedStart = QStringLiteral("01.01.2026");
    host.exec = [&](QDialog& d) {
        d.show();
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(&d)) {
            // In the first round no window is shown yet and the page is chosen by hand. In the
            // second the chooser must already stand on page 1 from the saved lines.
            if (shown.empty())
                zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->setCurrentIndex(1);
            else
                EXPECT_EQ(
                    zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->currentIndex(), 1);
            zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1"))->click();
        } else if (auto* form = qobject_cast<TfmLAruParamsInput*>(&d)) {
            typeInto(zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup")), typedStart);
            zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1"))->click();
        }
        return d.result();
    };
    ASSERT_TRUE(RunLAruanne(context, AruTyyp::Kassa, nullptr));
    ASSERT_EQ(shown.size(), 1u);
    auto* first = qobject_cast<TfmLAruMDI*>(shown[0].get());
    // The host merely keeps windows, so the test shows this one itself; the shortcut below is sent
    // to a window that is on screen.
    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    typedStart = QStringLiteral("02.01.2026");
    // Ctrl+E: "Muuda aruandetingimusi" shows the cash chooser on the saved
    // choice, then the form, and the new window replaces this one.
    QTest::keyClick(first, Qt::Key_E, Qt::ControlModifier);
    // No waiting is needed: keyClick() delivers the event directly and exec answers both dialogs
    // without a modal loop.
    ASSERT_EQ(shown.size(), 2u);
    auto* second = qobject_cast<TfmLAruMDI*>(shown[1].get());
    EXPECT_TRUE(second->GetTSParams()->contains(QStringLiteral("ALGUSKUUPAEV=02.01.2026")));
    EXPECT_FALSE(first->isVisible());
}

TEST_F(LAruRunTest, PartnerLocationNeedsAPartnerFirst) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    AruParamList params;
    FillAruParams(params, AruTyyp::Lao);
    TfmLAruParamsInput form(nullptr, QString(), QStringLiteral("Laoseis"), params, formContext());
    form.show();
    form.paramEdit(2)->setFocus();
    // Alt+O asks for the look-up of the row in focus. The location depends on the partner in the
    // row above, which is empty, so a message comes instead.
    QTest::keyClick(form.paramEdit(2), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Parameeter 'Partner' väärtustamata")}));
    // A row without a look-up ignores Alt+O.
    QTest::keyClick(form.paramEdit(8), Qt::Key_O, Qt::AltModifier);
    // Still one, so the second key press added no message.
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(LAruRunTest, UnattendedRunsShowNoDialogAndRefuseWhatTheLinesLack) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    context.unattended = true;
    // Any dialog in an unattended run is a failure. Returning 0 lets the run end as if it had been
    // cancelled, so the test does not hang.
    host.exec = [](QDialog&) -> int {
        ADD_FAILURE() << "a dialog was shown";
        return 0;
    };
    // Page, description and start date are enough: the missing end date does not stop the run.
    const QStringList lines{QStringLiteral("PageControl1=1"), QStringLiteral("edARU_ID_Hidden=1602"),
                            QStringLiteral("ALGUSKUUPAEV=01.01.2026")};
    EXPECT_TRUE(RunLAruanne(context, AruTyyp::Kassa, &lines));
    EXPECT_EQ(shown.size(), 1u);

    const QStringList badDate{QStringLiteral("PageControl1=1"), QStringLiteral("edARU_ID_Hidden=1601"),
                              QStringLiteral("ALGUSKUUPAEV=32.01.2026")};
    // With nobody to correct the value, 32 January is raised as an exception instead of being
    // shown as a message.
    EXPECT_THROW(RunLAruanne(context, AruTyyp::Lao, &badDate), zq::util::EZQError);
    // Page 0 has nothing to choose, and the lines name no description. The text is the one the
    // chooser shows a user, here carried by the exception.
    const QStringList noList{QStringLiteral("PageControl1=0")};
    try {
        RunLAruanne(context, AruTyyp::Lao, &noList);
        ADD_FAILURE() << "an empty list was run";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Puudub valitud aruanne"));
    }
    // The two refused runs have added no window to the one from the first run.
    EXPECT_EQ(shown.size(), 1u);
}
