// The run parameters of a designed statement, driven with real key and mouse
// events offscreen: the values as the calculation gets them, the Estonian
// messages of a refused date and of a period outside the statement's
// validity (the dialog stays open and takes the corrected value), what is
// remembered under which preference, and a run from a list without the
// dialog.

#include "finance/statements_ui/fmkujuaruparams.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/kujuaru.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Exercises the run parameters dialog of a designed statement and the preferences that decide
// whether its values are remembered. Values enter by key and mouse, from a name=value list, or
// from the ini file in the test's temporary folder. OK then converts and checks them, and accepted
// values come out as calculation parameters or as a list. A refusal leaves one message in the
// scripted dialogs and the dialog unaccepted. Tests of remembered values use a second dialog on
// the same ini file, so only the file can connect the two.
class KujuAruParams : public ::testing::Test {
protected:
    // ZQ_INI leads the dialog to the same file that ini() names, so a test can prepare the file or
    // read back what was remembered.
    void SetUp() override { qputenv("ZQ_INI", ini().toUtf8()); }
    void TearDown() override { qunsetenv("ZQ_INI"); }

    QString ini() const { return folder.file(QStringLiteral("zqini.ini")); }
    // Writes straight to the PREFERENCES section, past the preferences object, as a setting
    // changed elsewhere would arrive.
    void setPreference(const QString& key, const QString& value) {
        zq::util::TUTF8IniFile(ini()).WriteString(QStringLiteral("PREFERENCES"), key, value);
    }
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        // With the old text selected, the first key replaces it, so a corrected value does not get
        // appended to the refused one.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Leaving the edit: its exit handler cleans the text.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A check box reacts only over its indicator and label, and a wide one can have its centre
    // outside them. Four pixels from the left edge at half height hits the indicator.
    static void clickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    // Finds a radio button by its place among the group's direct children, which is the number the
    // parameters use. The index must exist, as at() does not accept one out of range.
    static QRadioButton* item(QGroupBox* group, int index) {
        return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(index);
    }
    // Shows the dialog and presses OK; true when it closed accepted.
    static bool pressOk(TfmKujuAruParams& dialog) {
        // Puts the result back first, so that an acceptance from an earlier press cannot be taken
        // for this one.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        click(child<QPushButton>(dialog, QStringLiteral("btOk")));
        return dialog.result() == QDialog::Accepted;
    }
    // The name becomes the window title. Each call makes a separate dialog on the same
    // preferences, and nothing is loaded until LoadParams is called.
    std::unique_ptr<TfmKujuAruParams> dialog(const QString& name = QStringLiteral("Bilanss")) {
        return std::make_unique<TfmKujuAruParams>(set.services, &prefs, nullptr, name);
    }

    TempFolder folder;
    WindowServicesSet set;
    zq::ledger::TZQIniPreferences prefs;
    zq::util::ScriptedUserDialogs dialogs;
    // Has to follow dialogs: the scope is then destroyed first and never outlives what it refers
    // to.
    zq::util::UserDialogsScope scope{dialogs};
};

TEST_F(KujuAruParams, TypedPeriodComparisonAndCurrencyReachTheCalculation) {
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Bilanss"));
    // The text shown and the code behind it differ, so the later checks for "USD" prove that the
    // item's data is used and not its caption.
    child<QComboBox>(*d, QStringLiteral("cbEsitusValuuta"))
        ->addItem(QStringLiteral("USD  USA dollar"), QStringLiteral("USD"));
    d->show();
    type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));
    type(child<QLineEdit>(*d, QStringLiteral("edPerLopp")), QStringLiteral("31.12.2026"));
    EXPECT_FALSE(child<QLineEdit>(*d, QStringLiteral("edVPAlg"))->isEnabled())
        << "the comparison period waits for its box";
    clickBox(child<QCheckBox>(*d, QStringLiteral("cbVordlusPeriood")));
    ASSERT_TRUE(child<QLineEdit>(*d, QStringLiteral("edVPAlg"))->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(*d, QStringLiteral("cbVPDet"))->isEnabled());
    type(child<QLineEdit>(*d, QStringLiteral("edVPAlg")), QStringLiteral("01.01.2025"));
    type(child<QLineEdit>(*d, QStringLiteral("edVPLopp")), QStringLiteral("31.12.2025"));
    // The blanks are typed on purpose: leaving the edit cleans them away, and the calculation gets
    // "7".
    type(child<QLineEdit>(*d, QStringLiteral("edProjAlg")), QStringLiteral(" 7 "));
    QRadioButton* whole = item(child<QGroupBox>(*d, QStringLiteral("rgYmardTapsus")), 1);
    // Clicked near the left edge for the same reason as a check box: the centre of a wide button
    // may lie outside its active area.
    QTest::mouseClick(whole, Qt::LeftButton, {}, QPoint(4, whole->height() / 2));
    child<QComboBox>(*d, QStringLiteral("cbEsitusValuuta"))->setFocus();
    // One step down selects the item added above. The assertion that follows stops the test if the
    // list's order ever puts another currency there.
    QTest::keyClick(child<QComboBox>(*d, QStringLiteral("cbEsitusValuuta")), Qt::Key_Down);
    ASSERT_EQ(d->GetEsitusValuuta(), QStringLiteral("USD"));
    ASSERT_TRUE(pressOk(*d)) << dialogs.Messages().join(u'\n').toStdString();

    const CalcRunParams p = d->RunParams();
    EXPECT_EQ(p.algus, QDate(2026, 1, 1));
    EXPECT_EQ(p.lopp, QDate(2026, 12, 31));
    EXPECT_TRUE(p.vordlus);
    EXPECT_EQ(p.vAlgus, QDate(2025, 1, 1));
    EXPECT_EQ(p.vLopp, QDate(2025, 12, 31));
    EXPECT_EQ(p.projektAlates, QStringLiteral("7"));
    EXPECT_EQ(p.tapsus, 1);
    EXPECT_EQ(p.esitusValuuta, QStringLiteral("USD"));
    // The rate-day group was never touched, so its first choice, 0, reaches the calculation.
    EXPECT_EQ(p.kursiPaev, 0);

    // The list a run carries holds the same values under the saved names,
    // and reads back into the same run parameters.
    QStringList list{QStringLiteral("ARU_ID=960")};
    // Adds the values to the list it is given, so the ARU_ID entry put there beforehand must
    // survive.
    d->SaveParams(&list, true);
    EXPECT_TRUE(list.contains(QStringLiteral("ARU_ID=960"))) << list.join(u'|').toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("edPerAlg=01.01.2026")));
    // A check box is saved as the word true, a radio group as its index, and the currency under
    // ESITUS_VAL instead of its widget's name.
    EXPECT_TRUE(list.contains(QStringLiteral("cbVordlusPeriood=true")));
    EXPECT_TRUE(list.contains(QStringLiteral("rgYmardTapsus=1")));
    EXPECT_TRUE(list.contains(QStringLiteral("ESITUS_VAL=USD")));
    // The list alone is enough to rebuild the run, with no dialog involved; dates, precision and
    // currency must match those read from the dialog.
    const CalcRunParams fromList = calcParamsFromList(list);
    EXPECT_EQ(fromList.algus, p.algus);
    EXPECT_EQ(fromList.vLopp, p.vLopp);
    EXPECT_EQ(fromList.tapsus, 1);
    EXPECT_EQ(fromList.esitusValuuta, QStringLiteral("USD"));
}

TEST_F(KujuAruParams, ARefusedDateGetsItsMessageAndTheDialogTakesTheCorrection) {
    auto d = dialog();
    d->show();
    d->activateWindow();
    // hasFocus() below is true only in an active window, so the test cannot go on without
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // Neither day 32 nor month 13 exists. Only the start is wrong, so the single message and the
    // returned focus must both belong to this edit.
    type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), QStringLiteral("32.13.2026"));
    type(child<QLineEdit>(*d, QStringLiteral("edPerLopp")), QStringLiteral("31.12.2026"));
    EXPECT_FALSE(pressOk(*d));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("32.13.2026 ei ole sobiv kuupäev")});
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    EXPECT_TRUE(child<QLineEdit>(*d, QStringLiteral("edPerAlg"))->hasFocus());

    // The same dialog is corrected and pressed again, which shows that a refusal leaves it usable.
    // The message count stays at 1, so the second OK raised nothing new.
    type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));
    EXPECT_TRUE(pressOk(*d));
    EXPECT_EQ(d->PerAlg, QDate(2026, 1, 1));
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(KujuAruParams, PeriodsOutsideTheStatementsValidityAreRefused) {
    struct Case {
        const char* name;
        // An invalid date leaves that side of the validity open, and the message then names only
        // the limit that is set.
        QDate from, until;
        QString start, end;
        bool comparison;
        QString comparisonStart;
        QString message; // empty: accepted
    };
    const QDate y2020(2020, 1, 1), y2030(2030, 12, 31);
    const QString valid = QStringLiteral("Valitud aruanne on kehtiv");
    // The limits themselves are allowed: a start on 01.01.2020 passes when the validity begins
    // that day. An end of 31.01.2031 is refused although its start, 01.01.2030, lies inside. In
    // the comparison case the main period is valid and only 01.01.2019 offends, yet the message is
    // the same as for the main period.
    const Case cases[] = {
        {"a year before the validity",
         y2020,
         {},
         QStringLiteral("01.01.2019"),
         QStringLiteral("31.12.2019"),
         false,
         {},
         valid + QStringLiteral(" alates 01.01.2020")},
        {"both limits named",
         y2020,
         y2030,
         QStringLiteral("01.01.2019"),
         QStringLiteral("31.12.2019"),
         false,
         {},
         valid + QStringLiteral(" alates 01.01.2020 kuni 31.12.2030")},
        {"an end past the validity",
         {},
         y2030,
         QStringLiteral("01.01.2030"),
         QStringLiteral("31.01.2031"),
         false,
         {},
         valid + QStringLiteral(" kuni 31.12.2030")},
        {"a comparison start before it",
         y2020,
         {},
         QStringLiteral("01.01.2020"),
         QStringLiteral("31.12.2020"),
         true,
         QStringLiteral("01.01.2019"),
         valid + QStringLiteral(" alates 01.01.2020")},
        {"inside the validity",
         y2020,
         y2030,
         QStringLiteral("01.01.2020"),
         QStringLiteral("31.12.2020"),
         true,
         QStringLiteral("01.01.2020"),
         {}},
        {"no validity at all",
         {},
         {},
         QStringLiteral("01.01.1990"),
         QStringLiteral("31.12.1990"),
         false,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages add up over the cases, so the position is noted and only those after it are
        // compared.
        const qsizetype before = dialogs.Messages().size();
        auto d = dialog();
        // The validity has to be on the dialog before OK, which is where the periods are compared
        // with it.
        d->KehtivAlates = c.from;
        d->KehtivKuni = c.until;
        d->show();
        type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), c.start);
        type(child<QLineEdit>(*d, QStringLiteral("edPerLopp")), c.end);
        if (c.comparison) {
            clickBox(child<QCheckBox>(*d, QStringLiteral("cbVordlusPeriood")));
            type(child<QLineEdit>(*d, QStringLiteral("edVPAlg")), c.comparisonStart);
            // The comparison ends on the same day as the main period, so in these cases only its
            // start can be out of range.
            type(child<QLineEdit>(*d, QStringLiteral("edVPLopp")), c.end);
        }
        // Acceptance and an empty expected message go together: a refused case must both stay
        // unaccepted and give its text.
        EXPECT_EQ(pressOk(*d), c.message.isEmpty());
        EXPECT_EQ(dialogs.Messages().mid(before),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(KujuAruParams, ValuesAreRememberedOnlyUnderThePreference) {
    {
        auto d = dialog();
        // With a null list the values come from the ini file; on this first run there is nothing
        // remembered yet.
        d->LoadParams(nullptr);
        d->show();
        type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));
        type(child<QLineEdit>(*d, QStringLiteral("edPerLopp")), QStringLiteral("30.06.2026"));
        clickBox(child<QCheckBox>(*d, QStringLiteral("cb_P_LEP_NULL")));
        ASSERT_TRUE(pressOk(*d));
    }
    // The first dialog is already destroyed, so whatever appears in this one was read from the
    // file.
    auto again = dialog();
    again->LoadParams(nullptr);
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edPerAlg"))->text(), QStringLiteral("01.01.2026"));
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edPerLopp"))->text(), QStringLiteral("30.06.2026"));
    EXPECT_TRUE(child<QCheckBox>(*again, QStringLiteral("cb_P_LEP_NULL"))->isChecked());
    // Restoring the box must have the effect of a click as well as its check mark: the contract
    // range and its search button are switched off.
    EXPECT_FALSE(child<QLineEdit>(*again, QStringLiteral("edLepAlg"))->isEnabled());
    EXPECT_FALSE(child<QToolButton>(*again, QStringLiteral("btOtsiLepLopp"))->isEnabled());

    // "Salvesta kujundatud aruannete tingimused" off: nothing is read or written.
    setPreference(QStringLiteral("cbSalvKujAru"), QStringLiteral("false"));
    {
        auto d = dialog();
        d->LoadParams(nullptr);
        // The file still holds 01.01.2026 from the first dialog, so an empty edit shows that
        // reading was skipped and not that there was nothing to read.
        EXPECT_TRUE(child<QLineEdit>(*d, QStringLiteral("edPerAlg"))->text().isEmpty());
        d->show();
        // Other dates than before, so that a write would be visible: the file must still say
        // 01.01.2026 after this accepted run.
        type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), QStringLiteral("01.02.2026"));
        type(child<QLineEdit>(*d, QStringLiteral("edPerLopp")), QStringLiteral("28.02.2026"));
        ASSERT_TRUE(pressOk(*d));
    }
    EXPECT_EQ(zq::util::TUTF8IniFile(ini()).ReadString(QStringLiteral("KUJUARU"), QStringLiteral("edPerAlg"),
                                                       QString()),
              QStringLiteral("01.01.2026"));
}

// The statement's period typed as keywords is remembered as the keywords
// and comes back as this year's start and today.
TEST_F(KujuAruParams, APeriodOfKeywordsIsRememberedAsTheKeywords) {
    // The restored dates are written in the application's own short format, so the expected texts
    // are built with it too.
    const QString format = zq::util::getFormatSettings().shortDateFormat;
    const QDate today = QDate::currentDate();
    {
        auto d = dialog();
        d->LoadParams(nullptr);
        d->show();
        type(child<QLineEdit>(*d, QStringLiteral("edPerAlg")), QStringLiteral("AASTA_ALGUS"));
        type(child<QLineEdit>(*d, QStringLiteral("edPerLopp")), QStringLiteral("TANA"));
        ASSERT_TRUE(pressOk(*d));
    }
    const zq::util::TUTF8IniFile file(ini());
    // The file must hold the word itself. A stored date would freeze the period at the day it was
    // typed, and later runs could not follow the calendar.
    EXPECT_EQ(file.ReadString(QStringLiteral("KUJUARU"), QStringLiteral("edPerAlg"), QString()),
              QStringLiteral("AASTA_ALGUS"));
    EXPECT_EQ(file.ReadString(QStringLiteral("KUJUARU"), QStringLiteral("edPerLopp"), QString()),
              QStringLiteral("TANA"));
    auto again = dialog();
    again->LoadParams(nullptr);
    // The keywords are worked out on loading. On 15 March 2026 they would give 1 January 2026 and
    // 15 March 2026, and the edits show dates, not words.
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edPerAlg"))->text(),
              QDate(today.year(), 1, 1).toString(format));
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edPerLopp"))->text(), today.toString(format));
}

TEST_F(KujuAruParams, ClearingKeepsTheNationalCurrencyAndARestoredBoxDisablesItsRange) {
    // With an empty name the title falls back to the general "Aruande parameetrid".
    auto d = dialog(QString());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Aruande parameetrid"));
    const QStringList list{QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("cb_P_PROJ_NULL=true"),
                           QStringLiteral("OBJKL_KOOD_NULL=true"), QStringLiteral("ESITUS_VAL=USD"),
                           QStringLiteral("KURSIPAEV=2")};
    // A list is read in place of the ini file, and its entries set the controls' state as well as
    // their values.
    d->LoadParams(&list);
    EXPECT_EQ(d->GetEsitusValuuta(), QStringLiteral("USD"));
    EXPECT_FALSE(child<QLineEdit>(*d, QStringLiteral("edProjAlg"))->isEnabled());
    EXPECT_FALSE(child<QToolButton>(*d, QStringLiteral("btOtsiProjAlg"))->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(*d, QStringLiteral("edP_OBJKL_KOOD_LOPP"))->isEnabled());
    // The list has no entry for the contract box, so that range stays open while the project and
    // object class ranges are switched off.
    EXPECT_TRUE(child<QLineEdit>(*d, QStringLiteral("edLepAlg"))->isEnabled());
    // KURSIPAEV=2 selects by index counted from 0, so it is the third button.
    EXPECT_TRUE(item(child<QGroupBox>(*d, QStringLiteral("rgrKursiPaev")), 2)->isChecked());

    d->show();
    // Clearing undoes more than texts: the unchecked project box must also enable its range again.
    click(child<QPushButton>(*d, QStringLiteral("btPuhasta")));
    EXPECT_TRUE(child<QLineEdit>(*d, QStringLiteral("edPerAlg"))->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(*d, QStringLiteral("cb_P_PROJ_NULL"))->isChecked());
    EXPECT_TRUE(child<QLineEdit>(*d, QStringLiteral("edProjAlg"))->isEnabled());
    // The currency is not emptied like the edits; it returns to the base currency in force today,
    // replacing the USD that the list had set.
    EXPECT_EQ(d->GetEsitusValuuta(), zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    EXPECT_TRUE(item(child<QGroupBox>(*d, QStringLiteral("rgYmardTapsus")), 0)->isChecked());
}

TEST_F(KujuAruParams, ARunFromAListPassesWithoutTheDialogAndWritesNoMemory) {
    auto d = dialog();
    d->KehtivAlates = QDate(2030, 1, 1); // a run without the dialog never sees the validity
    const QStringList list{QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026"),
                           QStringLiteral("ESITUS_VAL=EUR")};
    // Values that come from a list mark this as a run without the dialog, so the OK below needs no
    // window on screen.
    d->LoadParams(&list);
    d->KehtivAlates = QDate();
    // Called directly, since there is no visible button to click; it converts and checks the
    // values just as a click would.
    d->btOkClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->RunParams().lopp, QDate(2026, 12, 31));
    // Only the user's own input is remembered: after an accepted run from a list the section has
    // no start date.
    EXPECT_TRUE(zq::util::TUTF8IniFile(ini())
                    .ReadString(QStringLiteral("KUJUARU"), QStringLiteral("edPerAlg"), QString())
                    .isEmpty());

    // A list whose date does not convert leaves the dialog for the user.
    auto bad = dialog();
    // February has no 31st day, so the start fails to convert while the end is valid.
    const QStringList wrong{QStringLiteral("edPerAlg=31.02.2026"), QStringLiteral("edPerLopp=31.12.2026")};
    bad->LoadParams(&wrong);
    bad->btOkClick();
    // OK does not accept the dialog, which is how the caller can tell that the user must correct
    // the value.
    EXPECT_NE(bad->result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("31.02.2026 ei ole sobiv kuupäev")});
}

// Needs no dialog or ZQ_INI, as the preferences object is given its file by path. It asks about
// three boxes before the file has any entry, then again after two of them are written.
TEST(ReportPreferences, TheIniSourceAnswersTheReportBoxesWithTheWindowsDefaults) {
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("zqini.ini"));
    zq::ledger::TZQIniPreferences prefs(file);
    EXPECT_TRUE(prefs.ReportPreference(QStringLiteral("cbKaibeandmik")));
    EXPECT_TRUE(prefs.ReportPreference(QStringLiteral("cbSalvKujAru")));
    // The defaults differ by box: with nothing stored this one is off, while the two above are on.
    EXPECT_FALSE(prefs.ReportPreference(QStringLiteral("cbLaoAruandedEraldi")));
    zq::util::TUTF8IniFile ini(file);
    // Written through a separate object after prefs was made. The changed answers below show that
    // prefs does not hold on to what it answered before.
    ini.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbKaibeandmik"), QStringLiteral("false"));
    // "1" must count as on, just as the word true does, so both spellings in a file are
    // understood.
    ini.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbLaoAruandedEraldi"),
                    QStringLiteral("1"));
    EXPECT_FALSE(prefs.ReportPreference(QStringLiteral("cbKaibeandmik")));
    EXPECT_TRUE(prefs.ReportPreference(QStringLiteral("cbLaoAruandedEraldi")));
}

} // namespace
} // namespace zq::test
