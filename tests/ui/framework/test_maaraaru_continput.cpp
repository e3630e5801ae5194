// The report chooser and the run-time parameter input, with real clicks and
// keys: the remembered choice, the empty list, the look-up on leaving an
// edit and the date check.

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/util/format_settings.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/error_of.h"
#include "ui/framework/fmcontinputbase.h"
#include "ui/framework/fmmaaraaru.h"
#include "ui/framework/fquicksearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;

namespace {

// Builds one report list: four fields, one row per pair, every row valid from 1 January 2024.
// KEHTIV_KUNI is never set, so a chosen row has no end date; the ValidTo check in the first test
// rests on that. The fields must be added before open().
void fill(zq::db::MemDataSet& ds, const QList<std::pair<int, QString>>& rows) {
    ds.addField(QStringLiteral("ARU_ID"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("ARU_NIMI"), zq::db::FieldType::VarChar, 100);
    ds.addField(QStringLiteral("KEHTIV_ALATES"), zq::db::FieldType::Date);
    ds.addField(QStringLiteral("KEHTIV_KUNI"), zq::db::FieldType::Date);
    ds.open();
    for (const auto& [id, name] : rows) {
        ds.append();
        ds.setValue(QStringLiteral("ARU_ID"), id);
        ds.setValue(QStringLiteral("ARU_NIMI"), name);
        ds.setValue(QStringLiteral("KEHTIV_ALATES"), QDate(2024, 1, 1));
        ds.post();
    }
    // Appending leaves the cursor on the last row. Moving it back makes the first row current,
    // which is the row a test gets when it presses BitBtn1 without clicking in a grid.
    ds.first();
}

// The texts the report chooser started quick searches with.
struct MaaraAruQuickSearchLog : TGridQuickSearch {
    QStringList started;
    // Only notes the start text and opens nothing, so a test can compare the list with the keys it
    // sent.
    void startQuickSearch(QTableView*, zq::db::DataSet*, const QString& start) override { started << start; }
};

// Members refer to one another: the sources point at the data sets, scope at dialogs and
// preference at remember. Keep each declared after what it refers to, so that it is also destroyed
// first.
class MaaraAruTest : public ::testing::Test {
protected:
    void SetUp() override {
        fill(yld, {{1, QStringLiteral("Bilanss")}, {2, QStringLiteral("Kasumiaruanne")}});
        fill(firma, {{7, QStringLiteral("Oma bilanss")}, {8, QStringLiteral("Oma kasum")}});
    }
    // Every call points at the same data sets and the same ini path, so a second window finds what
    // an earlier one stored as well as the cursor position it left behind. No quick search is
    // given here; a test that needs one sets it on the returned value.
    TMaaraAruLists lists() {
        return {&yldSource, &firmaSource, folder.file(QStringLiteral("zq.ini")), &preference};
    }
    zq::test::TempFolder folder;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::db::MemDataSet yld, firma;
    zq::db::DataSource yldSource{&yld}, firmaSource{&firma};
    bool remember = true;
    // The preference as remember says.
    struct Preference final : TSavedChoicePreference {
        explicit Preference(const bool& on)
            : remember(on) {}
        bool savedChoicePreference() const override { return remember; }
        // Held by reference because preference is built while remember is still true. A copy would
        // miss the change a test makes later.
        const bool& remember;
    } preference{remember};
};

TEST_F(MaaraAruTest, ARememberedCompanyChoiceRestoresItsPageAndRow) {
    {
        TfmMaaraAru w(nullptr, lists());
        w.show();
        QTest::mouseClick(
            zq::test::child<QTabWidget>(w, QStringLiteral("PageControl1"))->tabBar(), Qt::LeftButton, {},
            zq::test::child<QTabWidget>(w, QStringLiteral("PageControl1"))->tabBar()->tabRect(1).center());
        const QRect second =
            zq::test::child<QTableView>(w, QStringLiteral("DBGridFirma"))
                ->visualRect(
                    zq::test::child<QTableView>(w, QStringLiteral("DBGridFirma"))->model()->index(1, 1));
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the view itself. Row index 1 is the second company report, id 8.
        QTest::mouseClick(zq::test::child<QTableView>(w, QStringLiteral("DBGridFirma"))->viewport(),
                          Qt::LeftButton, {}, second.center());
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("BitBtn1")), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(w.ReportId, 8);
        EXPECT_EQ(w.ReportName, QStringLiteral("Oma kasum"));
        EXPECT_EQ(w.ListIndex, 1);
        EXPECT_EQ(w.ValidFrom, QDate(2024, 1, 1));
        EXPECT_FALSE(w.ValidTo.isValid());
        QStringList params;
        w.SaveChoice(&params, false);
        EXPECT_TRUE(params.contains(QStringLiteral("ARU_ID=8"))) << params.join(u'|').toStdString();
        EXPECT_TRUE(params.contains(QStringLiteral("OMA_YLD=1")));
    }
    // The click above left the shared data set on id 8. Without this step the last check would
    // pass even if LoadChoice did not move the cursor.
    firma.first();
    TfmMaaraAru again(nullptr, lists());
    again.LoadChoice(nullptr);
    EXPECT_EQ(zq::test::child<QTabWidget>(again, QStringLiteral("PageControl1"))->currentIndex(), 1);
    EXPECT_EQ(firma.value(QStringLiteral("ARU_ID")), QVariant(8));
}

TEST_F(MaaraAruTest, WithThePreferenceOffNothingIsRememberedAndAnEmptyListIsRefused) {
    remember = false;
    {
        TfmMaaraAru w(nullptr, lists());
        w.show();
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("BitBtn1")), Qt::LeftButton);
        // No row was clicked, so the id comes from the first row of the list on the page shown at
        // the start.
        EXPECT_EQ(w.ReportId, 1);
    }
    TUTF8IniFile ini(folder.file(QStringLiteral("zq.ini")));
    // The default passed in is empty, so this holds both when the key is absent and when it was
    // written empty.
    EXPECT_TRUE(ini.ReadString(QStringLiteral("KUJUARU"), QStringLiteral("ARU_ID"), QString()).isEmpty());
    TfmMaaraAru w(nullptr, lists());
    w.LoadChoice(nullptr);
    EXPECT_TRUE(zq::test::child<QLineEdit>(w, QStringLiteral("edARU_ID_Hidden"))->text().isEmpty());

    // Only the company list is closed. The other one still has rows, so the page must be switched
    // before the click for the refusal to show.
    firma.close();
    w.show();
    zq::test::child<QTabWidget>(w, QStringLiteral("PageControl1"))->setCurrentIndex(1);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Puudub valitud aruanne")});
    EXPECT_TRUE(w.isVisible()) << "the dialog stays open";
}

TEST_F(MaaraAruTest, TheLetterOInAGridStartsTheQuickSearchInsteadOfOk) {
    // Declared before the window that gets its address, so it outlives it.
    MaaraAruQuickSearchLog searches;
    TMaaraAruLists given = lists();
    given.quickSearch = &searches;
    TfmMaaraAru w(nullptr, given);
    const QStringList& started = searches.started;
    w.show();
    zq::test::child<QTableView>(w, QStringLiteral("DBGridYld"))->setFocus();
    zq::test::child<QTableView>(w, QStringLiteral("DBGridYld"))
        ->setCurrentIndex(zq::test::child<QTableView>(w, QStringLiteral("DBGridYld"))->model()->index(0, 1));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGridYld")), 'o');
    EXPECT_EQ(started, QStringList{QStringLiteral("o")});
    EXPECT_TRUE(w.isVisible());
    // 0 is also QDialog::Rejected, so it is the visibility check above that tells an open dialog
    // from a cancelled one.
    EXPECT_EQ(w.result(), 0);
}

// --- parameter input -----------------------------------------------------

// Row 1 looks partners up by code; row 2 is a date without look-up.
class TfmTestInput : public TfmContInputBase {
public:
    TfmTestInput()
        : TfmContInputBase(nullptr, {QStringLiteral(".,/"), -3}) {
        // The row numbers given here, 1 and 2, are those that GetLookupKind and GetValueKind
        // answer for.
        partner = AddRow(1, QStringLiteral("Partner"), true).edit;
        date = AddRow(2, QStringLiteral("Kuupäev"), false).edit;
    }
    int GetLookupKind(int row) override { return row == 1 ? 4 : 0; }
    int GetValueKind(int row) override { return row == 2 ? 1 : 0; }
    // Logs kind, text and the allowed flag, the flag as 0 or 1. Leaving the partner edit with
    // "abc" logs "4:abc:0" and gives back the value "ABC" with the hint "Partner ABC".
    void DoLookup(int kind, const QString& text, int, QString& hint, bool allowed, QString& value) override {
        lookups << QStringLiteral("%1:%2:%3").arg(kind).arg(text).arg(allowed);
        value = text.toUpper();
        hint = QStringLiteral("Partner ") + value;
    }
    // The hint is kept as the tool tip, which also marks the edit as looked up. Text goes in
    // first, so that a reaction to the changed text cannot wipe the new hint.
    void SetLookupResult(QLineEdit* edit, const QString& value, const QString& hint) override {
        edit->setText(value);
        edit->setToolTip(hint);
    }
    // Kind 1 goes to CheckDate, which throws on an impossible date. For other kinds the look-up
    // may replace the content, so the result is read from the edit afterwards: "abc" comes back as
    // "ABC", while the text parameter would still hold the old value.
    QString CheckValue(QLineEdit* edit, int kind, const QString& text) override {
        if (kind == 1)
            return CheckDate(text);
        DoLookupOnEditExit(edit);
        return edit->text();
    }
    QLineEdit* partner;
    QLineEdit* date;
    QStringList lookups;
};

TEST(ContInput, ALookedUpEditIsNotLookedUpAgainUntilItsTextChanges) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TfmTestInput w;
    EXPECT_EQ(w.WarningDays, 0) << "a negative preference counts as none";
    w.show();
    w.activateWindow();
    // Qt delivers focus changes only within an active window; without this wait, leaving an edit
    // might trigger nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.partner->setFocus();
    QTest::keyClicks(w.partner, QStringLiteral("abc"));
    w.date->setFocus(); // leaving
    QApplication::processEvents();
    EXPECT_EQ(w.lookups, QStringList{QStringLiteral("4:abc:0")});
    EXPECT_EQ(w.partner->text(), QStringLiteral("ABC"));
    EXPECT_EQ(w.partner->toolTip(), QStringLiteral("Partner ABC"));

    w.partner->setFocus();
    w.date->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.lookups.size(), 1) << "the hint says it was looked up";

    w.partner->setFocus();
    // Puts the cursor behind "ABC" and drops any selection, so the next key gives "ABCd" instead
    // of replacing the text.
    QTest::keyClick(w.partner, Qt::Key_End);
    QTest::keyClicks(w.partner, QStringLiteral("d"));
    EXPECT_TRUE(w.partner->toolTip().isEmpty());
    QTest::keyClick(w.partner, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(w.lookups.last(), QStringLiteral("4:ABCd:1")) << "Alt+O looks up as the button does";

    // Compared with the count just before, so the check does not depend on how many look-ups the
    // earlier steps made.
    const int before = w.lookups.size();
    QTest::keyClick(w.date, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(w.lookups.size(), before) << "no look-up kind: nothing";
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST(ContInput, ADateThatDoesNotExistGetsTheMessageAndKeepsTheFocus) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TfmTestInput w;
    EXPECT_EQ(w.CheckDate(QString()), QString());
    // Called directly, the check throws. Further down the same text is typed into the edit, where
    // the error has to arrive as a dialog message instead.
    EXPECT_EQ(zq::test::ErrorOf([&] { w.CheckDate(QStringLiteral("31.02.2024")); }),
              "'31.02.2024' ei ole sobiv väärtus kuupäevale");
    // Read as day, month, year: 5 March. The expected text is built from the current short date
    // format, so the test holds whatever format is set.
    EXPECT_EQ(w.CheckDate(QStringLiteral("5.3.2024")),
              QDate(2024, 3, 5).toString(getFormatSettings().shortDateFormat));

    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.date->setFocus();
    QTest::keyClicks(w.date, QStringLiteral("31.02.2024"));
    w.partner->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("'31.02.2024' ei ole sobiv väärtus kuupäevale")});
    // The focus had been moved to the partner edit, so it must have been brought back after the
    // message.
    EXPECT_TRUE(w.date->hasFocus());
}

} // namespace
