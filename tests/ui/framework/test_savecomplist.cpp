/*
 * Checks that TSaveCompList carries the state of widgets and string parameters into stored text
 * and back. An entry is registered with a key and a default text; saving writes its state to an
 * ini section or to KEY=value lines, and loading applies the stored text, or the default when the
 * key is missing. The fixture supplies a temporary folder and scripted dialogs that record
 * warnings. Tests look at the raw stored text as well as the reloaded controls, because date
 * keywords, lookup combos, splitters and windows each have their own rules for what is written or
 * restored.
 */
#include "ui/framework/savecomplist.h"

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using namespace zq::ui;

namespace {

const QString kSection = QStringLiteral("fmPartnerList");

// A window with one control of every kind, registered in a list.
struct Controls {
    // Declared first because the controls below take it as parent while they are initialised. It
    // is also destroyed last, so the list goes while the controls it refers to still live.
    QWidget window;
    QLineEdit* edNimi = new QLineEdit(&window);
    QPlainTextEdit* meMarkus = new QPlainTextEdit(&window);
    QCheckBox* cbAktiivne = new QCheckBox(&window);
    QGroupBox* rgLiik = new QGroupBox(&window);
    QSpinBox* udKoopiad = new QSpinBox(&window);
    QComboBox* cbValuuta = new QComboBox(&window);
    QTabWidget* pcLehed = new QTabWidget(&window);
    QAction* miNaita = new QAction(&window);
    QString sortedField;
    TSaveCompList list;

    Controls() {
        edNimi->setObjectName(QStringLiteral("edNimi"));
        // The order of creation gives each button its index: "Kõik" 0, "Kliendid" 1, "Hankijad" 2.
        for (const char* text : {"Kõik", "Kliendid", "Hankijad"})
            new QRadioButton(QString::fromUtf8(text), rgLiik);
        udKoopiad->setRange(1, 9);
        cbValuuta->addItems({QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("SEK")});
        for (const char* text : {"Üld", "Aadress", "Pank"})
            pcLehed->addTab(new QLabel(&window), QString::fromUtf8(text));
        miNaita->setCheckable(true);
        // An entry with an empty key is stored under the object name, here "edNimi".
        list.AddComponent(edNimi, QString(), QString());
        list.AddComponent(meMarkus, QStringLiteral("MARKUS"), QString());
        // The default is "true" although a new check box is unticked, so a test can see whether
        // the default was applied.
        list.AddComponent(cbAktiivne, QStringLiteral("AKTIIVNE"), QStringLiteral("true"));
        list.AddComponent(rgLiik, QStringLiteral("LIIK"), QStringLiteral("0"));
        list.AddComponent(udKoopiad, QStringLiteral("KOOPIAD"), QStringLiteral("1"));
        list.AddComponent(cbValuuta, QStringLiteral("VALUUTA"), QString());
        list.AddComponent(pcLehed, QStringLiteral("LEHT"), QString());
        list.AddComponent(miNaita, QStringLiteral("NAITA"), QString());
        // The list gets the address of the string and a load writes through it, so the string has
        // to live as long as the list is used.
        list.AddParameter(&sortedField, QStringLiteral("SortedField"), QString());
    }
    // Moves the controls away from the state of a new window, so a value that a load failed to
    // restore shows up. The check box is the exception: a new one is unticked already, but falling
    // back to its default would tick it.
    void fill() {
        edNimi->setText(QStringLiteral("Õismäe Šokolaad"));
        meMarkus->setPlainText(QStringLiteral("žürii"));
        cbAktiivne->setChecked(false);
        // Takes the third child, "Hankijad", and relies on the radio buttons being the only
        // children of the group.
        qobject_cast<QRadioButton*>(rgLiik->children().at(2))->setChecked(true);
        udKoopiad->setValue(3);
        cbValuuta->setCurrentIndex(2);
        pcLehed->setCurrentIndex(1);
        miNaita->setChecked(true);
        sortedField = QStringLiteral("NIMI");
    }
    // Position of the ticked button among the group's direct children, or -1 when none is ticked.
    // It counts as the stored LIIK value does: "Hankijad" is 2 in both.
    int radioIndex() const {
        const auto buttons = rgLiik->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked())
                return i;
        }
        return -1;
    }
};

class SaveCompList : public ::testing::Test {
protected:
    // The order of the members matters: the file path is built from the folder, and the scope
    // refers to the dialogs and must go before them.
    zq::test::TempFolder tmp;
    QString file = tmp.file(QStringLiteral("otsing.ini"));
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QString read(const QString& key) const {
        return TUTF8IniFile(file).ReadString(kSection, key, QStringLiteral("<none>"));
    }
};

TEST_F(SaveCompList, RoundTripOfEveryKindThroughAnIniSection) {
    Controls a;
    a.fill();
    a.list.SaveToIni(kSection, file);
    EXPECT_EQ(read(QStringLiteral("edNimi")), QStringLiteral("Õismäe Šokolaad")); // empty key: the name
    EXPECT_EQ(read(QStringLiteral("AKTIIVNE")), QStringLiteral("false"));
    EXPECT_EQ(read(QStringLiteral("LIIK")), QStringLiteral("2"));
    EXPECT_EQ(read(QStringLiteral("NAITA")), QStringLiteral("true"));
    EXPECT_EQ(read(QStringLiteral("SortedField")), QStringLiteral("NIMI"));

    // A second, untouched window: the values checked below can only have come from the file or the
    // defaults.
    Controls b;
    b.list.LoadFromIni(kSection, file);
    EXPECT_EQ(b.edNimi->text(), QStringLiteral("Õismäe Šokolaad"));
    EXPECT_EQ(b.meMarkus->toPlainText(), QStringLiteral("žürii"));
    EXPECT_FALSE(b.cbAktiivne->isChecked());
    EXPECT_EQ(b.radioIndex(), 2);
    EXPECT_EQ(b.udKoopiad->value(), 3);
    EXPECT_EQ(b.cbValuuta->currentIndex(), 2);
    EXPECT_EQ(b.pcLehed->currentIndex(), 1);
    EXPECT_TRUE(b.miNaita->isChecked());
    EXPECT_EQ(b.sortedField, QStringLiteral("NIMI"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(SaveCompList, MissingKeysGiveTheDefaults) {
    Controls b;
    b.edNimi->setText(QStringLiteral("vana"));
    // Set beforehand to show that a load with no stored value clears a parameter too; SetDefaults
    // leaves parameters alone.
    b.sortedField = QStringLiteral("KOOD");
    b.list.LoadFromIni(kSection, file); // no file at all
    EXPECT_EQ(b.edNimi->text(), QString());
    EXPECT_TRUE(b.cbAktiivne->isChecked()); // default "true"
    EXPECT_EQ(b.radioIndex(), 0);
    EXPECT_EQ(b.udKoopiad->value(), 1);
    EXPECT_EQ(b.sortedField, QString());
}

TEST_F(SaveCompList, AValueEqualToItsDefaultIsWrittenOnlyOnceTheKeyExists) {
    Controls a;
    // Needed before the save: a new check box is unticked, which differs from its default "true"
    // and would be written as "false".
    a.list.SetDefaults();
    a.list.SaveToIni(kSection, file); // all at their defaults
    EXPECT_EQ(read(QStringLiteral("AKTIIVNE")), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("KOOPIAD")), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("VALUUTA")), QStringLiteral("0")); // an empty default always writes
    a.cbAktiivne->setChecked(false);
    a.udKoopiad->setValue(4);
    a.list.SaveToIni(kSection, file);
    EXPECT_EQ(read(QStringLiteral("AKTIIVNE")), QStringLiteral("false"));
    a.cbAktiivne->setChecked(true);
    a.udKoopiad->setValue(1);
    // Skipping the keys here because the values equal their defaults would leave "false" and 4 in
    // the file, and the next load would bring those back.
    a.list.SaveToIni(kSection, file); // back to the defaults: the keys follow
    EXPECT_EQ(read(QStringLiteral("AKTIIVNE")), QStringLiteral("true"));
    EXPECT_EQ(read(QStringLiteral("KOOPIAD")), QStringLiteral("1"));
}

TEST_F(SaveCompList, AnEmptySectionTouchesNoFile) {
    Controls a;
    a.fill();
    a.list.SaveToIni(QString(), file);
    EXPECT_FALSE(QFile::exists(file));
    a.edNimi->setText(QStringLiteral("jääb"));
    // An empty section also keeps the defaults from being applied: the text stays, while a named
    // section without the key would empty it.
    a.list.LoadFromIni(QString(), file);
    EXPECT_EQ(a.edNimi->text(), QStringLiteral("jääb"));
}

TEST_F(SaveCompList, CheckBoxIsTickedOnlyByLowerCaseTrue) {
    // "TRUE" unticks the box although its default is "true": a key that is present wins over the
    // default, even with a text that is not recognised.
    TUTF8IniFile(file).WriteString(kSection, QStringLiteral("AKTIIVNE"), QStringLiteral("TRUE"));
    TUTF8IniFile(file).WriteString(kSection, QStringLiteral("NAITA"), QStringLiteral("true"));
    Controls b;
    b.list.LoadFromIni(kSection, file);
    EXPECT_FALSE(b.cbAktiivne->isChecked());
    EXPECT_TRUE(b.miNaita->isChecked());
}

TEST_F(SaveCompList, APageIndexOutOfRangeOrOnAHiddenTabLeavesThePage) {
    Controls b;
    // A new tab widget starts on page 0, so starting from page 1 shows that a refused index leaves
    // the page alone and does not reset it.
    b.pcLehed->setCurrentIndex(1);
    b.pcLehed->setTabVisible(2, false);
    // With three tabs, 7 is past the end, 2 is the tab hidden above and -1 lies before the first.
    for (const char* stored : {"7", "2", "-1"}) {
        TUTF8IniFile(file).WriteString(kSection, QStringLiteral("LEHT"), QString::fromLatin1(stored));
        b.list.LoadFromIni(kSection, file);
        EXPECT_EQ(b.pcLehed->currentIndex(), 1) << stored;
    }
    // A visible page in range is still taken after the refusals.
    TUTF8IniFile(file).WriteString(kSection, QStringLiteral("LEHT"), QStringLiteral("0"));
    b.list.LoadFromIni(kSection, file);
    EXPECT_EQ(b.pcLehed->currentIndex(), 0);
}

TEST_F(SaveCompList, AnIntegerDefaultThatIsNoNumberFailsTheLoad) {
    QSpinBox spin;
    TSaveCompList list;
    list.AddComponent(&spin, QStringLiteral("X"), QStringLiteral("kaks"));
    // The key is in no file, so the load turns to the default "kaks", which cannot be read as a
    // number. A load reports this by throwing, where SetDefaults quietly uses the minimum.
    EXPECT_THROW(list.LoadFromIni(kSection, file), EZQError);
    spin.setValue(5);
    list.SetDefaults(); // never fails: the spin's minimum
    EXPECT_EQ(spin.value(), spin.minimum());
}

TEST_F(SaveCompList, TheFileComesFromTheArgumentThenTheCallbackThenTheProgramIni) {
    const QString callbackFile = tmp.file(QStringLiteral("firma.ini"));
    const QString programIni = tmp.file(QStringLiteral("zqini.ini"));
    // Names the program's ini file for the last step, in which neither the argument nor the
    // callback gives a path.
    qputenv("ZQ_INI", programIni.toUtf8());
    QLineEdit edit;
    edit.setText(QStringLiteral("väärtus"));
    TSaveCompList list([&] { return callbackFile; });
    list.AddComponent(&edit, QStringLiteral("E"), QString());
    list.SaveToIni(kSection, file);
    // Without a file argument the callback is asked.
    list.SaveToIni(kSection);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(callbackFile));
    // An empty answer from the callback counts as no answer, and the save goes on to the file
    // named by ZQ_INI.
    list.OnGetIniFileName = [] { return QString(); };
    list.SaveToIni(kSection);
    EXPECT_EQ(TUTF8IniFile(programIni).ReadString(kSection, QStringLiteral("E"), {}),
              QStringLiteral("väärtus"));
    // The environment belongs to the whole process, so the path must not stay behind for other
    // tests.
    qunsetenv("ZQ_INI");
}

TEST_F(SaveCompList, AWriteFailureIsShownAsWarningAndNotPassedOn) {
    QLineEdit edit;
    edit.setText(QStringLiteral("x"));
    TSaveCompList list;
    list.AddComponent(&edit, QStringLiteral("E"), QString());
    // The folders in the path do not exist, so the file cannot be created. The list catches the
    // error itself and reports it through the dialogs of the fixture.
    EXPECT_NO_THROW(list.SaveToIni(kSection, tmp.file(QStringLiteral("puudub/kaust/a.ini"))));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("HOIATUS: ")))
        << dialogs.Messages().front().toStdString();
    EXPECT_EQ(dialogs.Recorded().front().icon, MessageKind::Warning);
}

TEST_F(SaveCompList, OverrunAfter149ComponentsAndParameters) {
    QLineEdit edit;
    QString value;
    TSaveCompList list;
    // Components and parameters are counted apart: 149 of each fit without an error. The same edit
    // and the same string are added over and over, so the list does not refuse duplicates; only
    // the keys differ, K0 to K148 and P0 to P148.
    for (int i = 0; i < TSaveCompList::MaxEntries; ++i) {
        list.AddComponent(&edit, QStringLiteral("K%1").arg(i), QString());
        list.AddParameter(&value, QStringLiteral("P%1").arg(i), QString());
    }
    try {
        list.AddComponent(&edit, QStringLiteral("K"), QString());
        // Reached only when the call above did not throw.
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Component list overrun"));
    }
    try {
        list.AddParameter(&value, QStringLiteral("P"), QString());
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameter list overrun"));
    }
    // The refused entries have left both counts at the limit.
    EXPECT_EQ(list.ComponentCount(), 149);
    EXPECT_EQ(list.ParameterCount(), 149);
}

TEST_F(SaveCompList, FindCompInfoKeepsTheOwnersTags) {
    QLineEdit alates, kuni;
    TSaveCompList list;
    list.AddComponent(&alates, QStringLiteral("ALGUSKUUPAEV"), QString(), 1, 1, 0);
    list.AddComponent(&kuni, QStringLiteral("LOPUKUUPAEV"), QString(), 1, 2, 0);
    // The search goes by the widget itself, not by its key or name, and gives null for a widget
    // that was never added. Tag2 is the second of the numbers passed when the edit was registered,
    // here 2.
    TSaveCompInfo* info = list.FindCompInfo(&kuni);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Key, QStringLiteral("LOPUKUUPAEV"));
    EXPECT_EQ(info->Tag2, 2);
    EXPECT_EQ(info->TagText, QString());
    QLineEdit other;
    EXPECT_EQ(list.FindCompInfo(&other), nullptr);
}

// A date edit keeps a keyword, however its text came: typed and shown as its
// date by the dialog's exit check, read back from a stored value, put there
// by the program; a fixed date replaces it, and a plain edit is plain text.
TEST_F(SaveCompList, DateEditsRememberKeywordsWhileShowingTheirDates) {
    // A fixed day keeps the month keywords checkable: from 28 December 2026 the previous month
    // ends on 30 November, and the start of the month plus 5 is 6 December.
    const QDate today(2026, 12, 28);
    // Dates are compared in the display format in force, as the edits show them.
    const auto shown = [](const QDate& d) { return d.toString(getFormatSettings().shortDateFormat); };
    QLineEdit alates, kuni, markus;
    struct FixedToday final : TSaveCompToday {
        explicit FixedToday(QDate day)
            : date(day) {}
        QDate Today() const override { return date; }
        QDate date;
    };
    // Held here for the whole test, because the list does not keep its source alive.
    const auto fixedToday = std::make_shared<const FixedToday>(today);
    TSaveCompList list;
    list.SetToday(fixedToday);
    list.AddComponent(&alates, QStringLiteral("ALGUSKUUPAEV"), QString(), 1, 1, 0);
    list.AddComponent(&kuni, QStringLiteral("LOPUKUUPAEV"), QString(), 1, 2, 0);
    // Registered without the numbers the two date edits carry; a keyword in it stays plain text.
    list.AddComponent(&markus, QStringLiteral("MARKUS"), QString());
    // What the list writes for a key.
    const auto saved = [&list](const char* key) {
        QStringList lines;
        list.SaveToStrings(&lines);
        // The '=' belongs to the prefix, so a longer key that starts with the same letters does
        // not match.
        const QString prefix = QString::fromLatin1(key) + u'=';
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return QStringLiteral("(none)");
    };

    // Each case gives the text typed, the date the edit then shows and the text the list stores. A
    // keyword typed in lower case is stored in upper case: "tana-3" shows 25 December and is saved
    // as "TANA-3".
    const struct {
        const char* typed;
        QDate shows;
        const char* stored;
    } cases[] = {
        {"TANA", today, "TANA"},
        {"tana-3", today.addDays(-3), "TANA-3"},
        {"EELM_KUU_LOPP", QDate(2026, 11, 30), "EELM_KUU_LOPP"},
        {"KUU_ALGUS+5", QDate(2026, 12, 6), "KUU_ALGUS+5"},
    };
    for (const auto& c : cases) {
        kuni.clear();
        QTest::keyClicks(&kuni, QString::fromUtf8(c.typed));
        // The call swaps the typed keyword for its date and returns true; the save below still
        // gives the keyword, so the list remembers it apart from the visible text.
        EXPECT_TRUE(list.ShowKeywordDate(&kuni)) << c.typed;
        EXPECT_EQ(kuni.text(), shown(c.shows)) << c.typed;
        EXPECT_EQ(saved("LOPUKUUPAEV"), QString::fromUtf8(c.stored));

        const QStringList back{QStringLiteral("LOPUKUUPAEV=") + QString::fromUtf8(c.stored)};
        // Emptied first, so the date checked next must come from the load.
        kuni.clear();
        list.LoadFromStrings(&back);
        EXPECT_EQ(kuni.text(), shown(c.shows)) << c.typed;
        EXPECT_EQ(saved("LOPUKUUPAEV"), QString::fromUtf8(c.stored));
    }

    // A program that writes the keyword's date keeps it; another date, typed
    // or picked (the picker says so), is fixed and stays fixed.
    kuni.setText(QStringLiteral("TANA"));
    // Setting the very date the keyword stands for keeps TANA, while the next day, set below,
    // drops it.
    kuni.setText(shown(today));
    EXPECT_EQ(saved("LOPUKUUPAEV"), QStringLiteral("TANA"));
    kuni.setText(shown(today.addDays(1)));
    EXPECT_EQ(saved("LOPUKUUPAEV"), shown(today.addDays(1)));
    EXPECT_FALSE(list.ShowKeywordDate(&kuni));
    kuni.setText(QStringLiteral("TANA"));
    // Selected so that the typing replaces the keyword. The text ends up the same as after the
    // setText with today's date above, yet typed by hand it becomes a fixed date.
    kuni.selectAll();
    QTest::keyClicks(&kuni, shown(today));
    EXPECT_EQ(saved("LOPUKUUPAEV"), shown(today));
    kuni.setText(QStringLiteral("TANA"));
    list.ShowKeywordDate(&kuni);
    // An empty relative date removes the keyword and leaves the shown text, so the save gives the
    // plain date.
    list.SetRelativeDate(&kuni, {});
    EXPECT_EQ(saved("LOPUKUUPAEV"), shown(today));

    // The same kind of line means different things by entry: a date in a date edit leaves no
    // keyword, and TANA in the plain edit is just its text.
    const QStringList fixed{QStringLiteral("ALGUSKUUPAEV=01.12.2026"), QStringLiteral("MARKUS=TANA")};
    list.LoadFromStrings(&fixed);
    EXPECT_EQ(alates.text(), QStringLiteral("01.12.2026"));
    EXPECT_EQ(list.RelativeDate(&alates).Keyword, zq::ledger::rdkNone);
    EXPECT_EQ(markus.text(), QStringLiteral("TANA")) << "a plain edit is plain text";
    EXPECT_FALSE(list.ShowKeywordDate(&markus));
    EXPECT_EQ(saved("ALGUSKUUPAEV"), QStringLiteral("01.12.2026"));
    EXPECT_EQ(saved("MARKUS"), QStringLiteral("TANA"));

    // "Puhasta" empties the keyword with the text.
    kuni.setText(QStringLiteral("TANA"));
    list.SetDefaults();
    EXPECT_EQ(list.RelativeDate(&kuni).Keyword, zq::ledger::rdkNone);
}

// The list takes today from its source while the source lives; once the
// source is gone (a frame that went before its window's list) the keywords
// mean the current date again.
TEST_F(SaveCompList, KeywordDatesFollowTheTodaySourceWhileItLives) {
    const auto shown = [](const QDate& d) { return d.toString(getFormatSettings().shortDateFormat); };
    struct FixedToday final : TSaveCompToday {
        // A day in the past, so it cannot be mistaken for the current date that the last check
        // expects.
        QDate Today() const override { return QDate(2020, 2, 29); }
    };
    QLineEdit kuni;
    TSaveCompList list;
    list.AddComponent(&kuni, QStringLiteral("LOPUKUUPAEV"), QString(), 1, 2, 0);
    auto source = std::make_shared<const FixedToday>();
    list.SetToday(source);
    QTest::keyClicks(&kuni, QStringLiteral("TANA"));
    EXPECT_TRUE(list.ShowKeywordDate(&kuni));
    EXPECT_EQ(kuni.text(), shown(QDate(2020, 2, 29)));

    // This was the only owner, so the source is destroyed here. The list has to notice that and
    // must not call it again.
    source.reset();
    kuni.clear();
    QTest::keyClicks(&kuni, QStringLiteral("TANA"));
    EXPECT_TRUE(list.ShowKeywordDate(&kuni));
    EXPECT_EQ(kuni.text(), shown(QDate::currentDate()));
}

TEST_F(SaveCompList, StringFormWithAndWithoutValuesAndMerge) {
    QLineEdit edit;
    QCheckBox box;
    TSaveCompList list;
    list.AddComponent(&edit, QStringLiteral("NIMI"), QStringLiteral("vaikimisi"));
    list.AddComponent(&box, QStringLiteral("KOIK"), QStringLiteral("false"));
    edit.setText(QStringLiteral("vaikimisi"));

    // Both entries stand at their defaults, so the save adds no lines at all.
    QStringList lines;
    list.SaveToStrings(&lines);
    EXPECT_EQ(lines, QStringList()); // nothing differs from the defaults

    edit.setText(QStringLiteral("Pärnu"));
    list.SaveToStrings(&lines);
    // Only the changed entry is written; KOIK is still at its default. The list ends with an empty
    // string after the entries.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("NIMI=Pärnu"), QString()}));

    QStringList merged{QStringLiteral("MUU=1"), QStringLiteral("KOIK=true")};
    // The line MUU=1, which belongs to no entry, is kept. KOIK changes from true to false in its
    // place, and NIMI, not there before, is added after the existing lines.
    list.SaveToStrings(&merged, true, true); // an existing key follows even at its default
    EXPECT_EQ(merged, (QStringList{QStringLiteral("MUU=1"), QStringLiteral("KOIK=false"),
                                   QStringLiteral("NIMI=Pärnu"), QString()}));

    // Ticked first, so that the load without a KOIK line visibly puts back the default "false".
    box.setChecked(true);
    const QStringList stored{QStringLiteral("NIMI=Tõrva")};
    list.LoadFromStrings(&stored);
    EXPECT_EQ(edit.text(), QStringLiteral("Tõrva"));
    EXPECT_FALSE(box.isChecked()); // missing key: the default
    // Both directions accept a null list; the test asks only that the calls return.
    list.LoadFromStrings(nullptr);
    list.SaveToStrings(nullptr);
}

TEST_F(SaveCompList, SetDefaultsPutsControlsBackButNotParameters) {
    Controls a;
    a.fill();
    a.list.SetDefaults();
    EXPECT_EQ(a.edNimi->text(), QString());
    EXPECT_TRUE(a.cbAktiivne->isChecked());
    EXPECT_EQ(a.radioIndex(), 0);
    EXPECT_EQ(a.udKoopiad->value(), 1);
    // With an empty default the combo and the page control go back to index 0.
    EXPECT_EQ(a.cbValuuta->currentIndex(), 0);
    EXPECT_EQ(a.pcLehed->currentIndex(), 0);
    // The empty default does not untick the action that fill() ticked.
    EXPECT_TRUE(a.miNaita->isChecked());
    // The parameter keeps "NIMI" although its default is empty; a load without the key would have
    // cleared it.
    EXPECT_EQ(a.sortedField, QStringLiteral("NIMI"));
}

TEST_F(SaveCompList, LookupComboKeepsItsKeyAndAnEmptiedComboLeavesTheFile) {
    MemDataSet valuutad;
    valuutad.addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 3);
    valuutad.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
    valuutad.open();
    for (const auto& [kood, nimi] : {std::pair{"EUR", "euro"}, std::pair{"SEK", "Rootsi kroon"}}) {
        valuutad.append();
        valuutad.setValue(QStringLiteral("VAL_KOOD"), QString::fromLatin1(kood));
        valuutad.setValue(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
        valuutad.post();
    }
    DataSource listSource(&valuutad);
    QComboBox combo;
    LookupComboBinding binding(&combo, nullptr, QString(), &listSource, QStringLiteral("VAL_KOOD"),
                               QStringLiteral("NIMI"));
    TSaveCompList list;
    list.AddComponent(&combo, QStringLiteral("VALUUTA"), QString());
    // A combo with a lookup binding is stored by its key. A plain combo, as in Controls, is stored
    // by its index, which here would have been "1".
    binding.setKeyValue(QStringLiteral("SEK"));
    list.SaveToIni(kSection, file);
    EXPECT_EQ(read(QStringLiteral("VALUUTA")), QStringLiteral("SEK"));
    // With no key chosen the save leaves the stored "SEK" untouched, so the load below brings it
    // back.
    binding.setKeyValue(QVariant());
    list.SaveToIni(kSection, file);
    EXPECT_EQ(read(QStringLiteral("VALUUTA")), QStringLiteral("SEK"));
    list.LoadFromIni(kSection, file);
    EXPECT_EQ(binding.keyValue().toString(), QStringLiteral("SEK"));
    // A key stored as empty text is not the same as a missing choice on save: loading it does
    // clear the combo.
    TUTF8IniFile(file).WriteString(kSection, QStringLiteral("VALUUTA"), QString());
    list.LoadFromIni(kSection, file);
    EXPECT_TRUE(binding.keyValue().isNull());
}

TEST_F(SaveCompList, SplittersAreRestoredTogetherOrNotAtAll) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QSplitter(Qt::Vertical);
    auto* side = new QSplitter(Qt::Horizontal);
    // Each splitter gets two panes, so a single position describes it.
    for (QSplitter* s : {top, side}) {
        s->addWidget(new QLabel(QStringLiteral("a")));
        s->addWidget(new QLabel(QStringLiteral("b")));
        layout->addWidget(s);
    }
    window.resize(400, 400);
    window.show();
    // The splitters have real sizes only once the window is laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TSaveCompList list;
    list.AddComponent(top, QStringLiteral("SPL1"), QString());
    list.AddComponent(side, QStringLiteral("SPL2"), QString());
    const auto total = [](QSplitter* s) { return s->sizes()[0] + s->sizes()[1]; };
    // The second pane takes the rest of the total, so setSizes has nothing to scale and the first
    // pane gets the number asked for.
    top->setSizes({50, total(top) - 50});
    side->setSizes({120, total(side) - 120});
    // Makes sure that the panes accepted these sizes; otherwise the stored numbers below would
    // prove nothing.
    ASSERT_EQ(top->sizes().front(), 50);
    ASSERT_EQ(side->sizes().front(), 120);
    list.SaveToIni(kSection, file);
    // The key gets a suffix by direction: TOP for a vertical splitter, LEFT for a horizontal one.
    EXPECT_EQ(read(QStringLiteral("SPL1TOP")), QStringLiteral("50"));
    EXPECT_EQ(read(QStringLiteral("SPL2LEFT")), QStringLiteral("120"));

    // Moved away from the saved positions, so the load has something to restore.
    top->setSizes({80, total(top) - 80});
    side->setSizes({60, total(side) - 60});
    list.LoadFromIni(kSection, file);
    EXPECT_EQ(top->sizes().front(), 50);
    EXPECT_EQ(side->sizes().front(), 120);

    // 30 would fit by itself, but 5000 is wider than the 400 pixel window. Since one position is
    // refused, neither is applied, and the panes stay at 50 and 120.
    TUTF8IniFile(file).WriteString(kSection, QStringLiteral("SPL1TOP"), QStringLiteral("30"));
    TUTF8IniFile(file).WriteString(kSection, QStringLiteral("SPL2LEFT"),
                                   QStringLiteral("5000")); // no longer fits
    list.LoadFromIni(kSection, file);
    EXPECT_EQ(top->sizes().front(), 50);
    EXPECT_EQ(side->sizes().front(), 120);
}

TEST_F(SaveCompList, AWindowKeepsItsBoundsButNotWhileMaximized) {
    QWidget form;
    TSaveCompList list;
    list.AddComponent(&form, QStringLiteral("FORMPOS"), QString());
    form.setGeometry(40, 50, 300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Set again once the window is on screen, as showing it may have moved or resized it.
    form.setGeometry(40, 50, 300, 200);
    list.SaveToIni(kSection, file);
    // Compared with the geometry the window really has, which the platform may have adjusted. The
    // bounds go under the entry's key with a suffix for each part.
    EXPECT_EQ(read(QStringLiteral("FORMPOSWIDTH")), QString::number(form.geometry().width()));
    EXPECT_EQ(read(QStringLiteral("FORMPOSLEFT")), QString::number(form.geometry().left()));
    form.setGeometry(60, 70, 250, 150);
    list.LoadFromIni(kSection, file);
    EXPECT_EQ(form.geometry().size(), QSize(300, 200));

    // Removes the bounds saved above, so a WIDTH key found at the end could only come from the
    // maximized window.
    QFile::remove(file);
    form.showMaximized();
    // Lets the event loop handle the change of window state before the save.
    QTest::qWait(20);
    list.SaveToIni(kSection, file);
    EXPECT_EQ(read(QStringLiteral("FORMPOSWIDTH")), QStringLiteral("<none>"));
}

} // namespace
