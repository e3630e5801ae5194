// Every window of every program as a new user sees it: each program starts
// as its start-up makes it (the language file beside it, Qt's own texts in
// Estonian, the Estonian locale) on the demo company, every menu command
// that opens a window opens it once (new documents and "Vali firma" too),
// and what the window shows is read strictly (tests/support/
// window_texts.h): no header or label that is a column name, a key of the
// language file or a key-form label it does not caption, no internal
// column, numbers and money in their display format with Estonian
// separators, states by their names, no date with an English month name
// and no English text of Qt's own dialogs.
#include "assets/shell_ui/fmmainpv.h"
#include "assets/shell_ui/kestra_program.h"
#include "core/util/language.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/kontiva2_program.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fmvalifirma.h"
#include "tests/support/grid_headers.h"
#include "tests/support/language_scope.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"
#include "tests/support/run_to_main_window.h"
#include "tests/support/window_texts.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/varuna_program.h"

#include "core/db/memdataset.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

namespace zq::test {

namespace {

// Commands that open no window of their own, or that start a long job, print
// or change the company's data: each with the reason it is passed over.
struct Skipped {
    const char* path; // the start of "Menu/Submenu/Command": a command, or a whole submenu
    const char* reason;
};
const Skipped kSkipped[] = {
    {"Süsteem/Vali firma", "closes the company's windows: walked last, on its own (walkCompanyChooser)"},
    {"Süsteem/Eelistused", "the preferences dialog is checked by the shell's own tests"},
    {"Süsteem/EEK->EUR", "converts the company's amounts"},
    {"Aknad/", "arranges the windows, opens none"},
    {"Tööprotsess/Palgaperioodid/", "opens, computes and closes payroll periods"},
    {"Tööprotsess/Palga arvestuskaardid/Arvuta isikule perioodi kaart", "computes a payroll card"},
    {"Põhivarad/Arvuta amortisatsioon", "runs the depreciation"},
    {"Baasandmed/Artiklite markeerimislabelid/Uus trükitöö", "prints labels"},
};

// New documents are walked too: a user reads a new document's empty window
// first ("Kuupäev_2" on every new stock document); the walk drops it unsaved.
bool skipped(const QString& path) {
    for (const Skipped& s : kSkipped) {
        if (path.startsWith(QString::fromUtf8(s.path)))
            return true;
    }
    return false;
}

// The menu command of that path, or none.
QAction* menuCommand(QMenuBar* bar, const QString& path) {
    std::vector<std::pair<QString, QAction*>> all;
    for (QAction* top : bar->actions())
        if (top->menu())
            menuCommands(top->menu(), top->text().remove(u'&'), all);
    for (const auto& [p, a] : all)
        if (p == path)
            return a;
    return nullptr;
}

// "Vali firma" as a user meets it: the company chooser read, then the demo
// company chosen again, so that the program goes on as it was.
QStringList walkCompanyChooser(QMenuBar* bar) {
    QAction* choose = menuCommand(bar, QStringLiteral("Süsteem/Vali firma"));
    if (!choose)
        return {QStringLiteral("Süsteem/Vali firma: no such command")};
    QStringList problems;
    bool seen = false;
    forEachWindowOpenedBy([choose] { choose->trigger(); },
                          [&](QWidget* w) {
                              const bool chooser = qobject_cast<zq::shell::TfmValiFirma*>(w) != nullptr;
                              seen = seen || chooser;
                              for (const QString& p : windowTextProblems(w))
                                  problems << QStringLiteral("Süsteem/Vali firma: ") +
                                                  QString::fromLatin1(w->metaObject()->className()) +
                                                  QStringLiteral(": ") + p;
                              if (chooser)
                                  if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("btOK")))
                                      ok->click();
                          });
    if (!seen)
        problems << QStringLiteral("Süsteem/Vali firma: the company chooser did not open");
    return problems;
}

// The file dialog's list as a user reads it, in its detail view: the
// "Muudetud" column's dates are Estonian.
QStringList fileListProblems(QFileDialog& files) {
    const QString folder = QDir::tempPath() + QStringLiteral("/zq-walk-files");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/arve.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("1");
    file.close();
    files.setViewMode(QFileDialog::Detail);
    files.setDirectory(folder);
    QStringList problems;
    auto* view = files.findChild<QTreeView*>();
    if (!view || !view->model())
        return {QStringLiteral("the file dialog has no detail list")};
    const QModelIndex root = view->rootIndex();
    if (!QTest::qWaitFor([&] { return view->model()->rowCount(root) > 0; }, 5000))
        return {QStringLiteral("the file dialog lists no file")};
    for (int c = 0; c < view->model()->columnCount(root); ++c) {
        const QString text = view->model()->index(0, c, root).data().toString();
        if (hasEnglishMonth(text))
            problems << QStringLiteral("file list: \"") + text + QStringLiteral("\" has an English month");
    }
    return problems;
}

// Qt's own dialogs as the program shows them: their texts come from the
// start-up's Estonian standard texts.
QStringList qtDialogProblems() {
    QStringList problems;
    const auto look = [&problems](const char* name, QWidget& dialog) {
        dialog.show();
        for (const QString& p : windowTextProblems(&dialog))
            problems << QString::fromLatin1(name) + QStringLiteral(": ") + p;
        dialog.close();
    };
    QFileDialog files(nullptr, QString(), QDir::tempPath());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    look("QFileDialog", files);
    files.show();
    for (const QString& p : fileListProblems(files))
        problems << QStringLiteral("QFileDialog: ") + p;
    files.close();
    QPrinter printer;
    QPrintDialog print(&printer);
    look("QPrintDialog", print);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Küsimus"), QStringLiteral("Kas jätkata?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    look("QMessageBox", box);
    QInputDialog input;
    look("QInputDialog", input);
    return problems;
}

// A program run on the demo company: the language files beside the program
// file, as the build puts them beside every program.
class WindowWalk : public ProgramShellTest {
protected:
    WindowWalk(const char* program, const char* title)
        : ProgramShellTest(QString::fromLatin1(program), QString::fromLatin1(title)) {}
    void SetUp() override {
        ProgramShellTest::SetUp();
        const QString lang = folder.file(QStringLiteral("lang"));
        QDir().mkpath(lang);
        const QDir source(QStringLiteral(ZQ_TEST_SOURCE_DIR "/ui/framework/lang"));
        const QStringList files = source.entryList({QStringLiteral("*.lng")}, QDir::Files);
        ASSERT_FALSE(files.isEmpty()) << source.path().toStdString();
        for (const QString& f : files)
            ASSERT_TRUE(QFile::copy(source.filePath(f), lang + u'/' + f)) << f.toStdString();
    }

    // Runs the program, walks its windows as soon as its main window shows
    // with the company open, and closes it; the problems seen.
    template <class Program, class MainOf> QStringList walk(MainOf mainOf) {
        const StrictReadingScope strict;
        QStringList problems;
        QStringList windows;
        QStringList loginProblems;
        bool walked = false;
        const auto step = [&](QMainWindow& main) {
            EXPECT_TRUE(zq::util::TtlkLanguageDispatcher::Instance().languageFile().endsWith(
                QStringLiteral("/lang/zt5_eesti.lng")))
                << "the language file beside the program: "
                << zq::util::TtlkLanguageDispatcher::Instance().languageFile().toStdString();
            auto* area = main.findChild<QMdiArea*>();
            const MenuListsSeen seen =
                listsOfEveryMenuCommand(main.menuBar(), area, skipped, searchedWindowProblems);
            problems << seen.problems;
            windows = seen.windows;
            problems << walkCompanyChooser(main.menuBar());
            for (const QString& p : qtDialogProblems())
                problems << QStringLiteral("Qt: ") + p;
        };
        const auto atLogin = [&](QWidget* w) {
            for (const QString& p : windowTextProblems(w))
                loginProblems << QStringLiteral("login: ") + p;
        };
        EXPECT_EQ(runToMainWindow<Program>(programFile, dialogs, mainOf, step, walked, atLogin), 0);
        EXPECT_TRUE(walked) << "the main window never showed with the company open";
        EXPECT_GT(windows.size(), 5) << windows.join(u'\n').toStdString();
        loginProblems.removeDuplicates();
        return loginProblems + problems;
    }
};

class Kontiva2Walk : public WindowWalk {
protected:
    Kontiva2Walk()
        : WindowWalk("kontiva2", "Orvantis Zivozev") {}
};

class VarunaWalk : public WindowWalk {
protected:
    VarunaWalk()
        : WindowWalk("varuna", "Orvantis Ladu") {}
};

class TasuroWalk : public WindowWalk {
protected:
    TasuroWalk()
        : WindowWalk("tasuro", "Orvantis Palk") {}
};

class KestraWalk : public WindowWalk {
protected:
    KestraWalk()
        : WindowWalk("kestra", "Orvantis Põhivara") {}
};

TEST_F(Kontiva2Walk, EveryWindowShowsCaptionsFormatsAndEstonian) {
    const QStringList problems = walk<zq::finance::TKontiva2Program>(
        [](const zq::finance::TKontiva2Modules& m) -> QMainWindow* { return m.fmMain.get(); });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(VarunaWalk, EveryWindowShowsCaptionsFormatsAndEstonian) {
    const QStringList problems = walk<zq::warehouse::TVarunaProgram>(
        [](const zq::warehouse::TVarunaModules& m) -> QMainWindow* { return m.fmMainLadu.get(); });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(TasuroWalk, EveryWindowShowsCaptionsFormatsAndEstonian) {
    const QStringList problems = walk<zq::payroll::TTasuroProgram>(
        [](const zq::payroll::TTasuroModules& m) -> QMainWindow* { return m.fmMainPalk.get(); });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(KestraWalk, EveryWindowShowsCaptionsFormatsAndEstonian) {
    const QStringList problems = walk<zq::assets::TKestraProgram>(
        [](const zq::assets::TKestraModules& m) -> QMainWindow* { return m.fmMainPV.get(); });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The walk's check itself, on a window made to show each fault once: a
// column name as a header, as a label and as the title, a shown key, English
// separators, a price out of its format, "(null)" and Qt's English "Cancel".
TEST(WindowTexts, EachFaultOfAWindowIsNamed) {
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("PART_ID"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("KANDE_SELGITUS"), zq::db::FieldType::VarChar, 20)
        .setDisplayLabel(QStringLiteral("KANDE_SELGITUS"));
    zq::db::Field& hind = ds.addField(QStringLiteral("HIND"), zq::db::FieldType::Numeric);
    hind.setScale(4);
    hind.setDisplayFormat(QStringLiteral("#,##0.0000"));
    ds.addField(QStringLiteral("MARKUS"), zq::db::FieldType::VarChar, 20)
        .setDisplayLabel(QStringLiteral("Märkus"));
    // A quantity of three decimals reads "0,000": Estonian, not a thousand.
    zq::db::Field& kogus = ds.addField(QStringLiteral("KOGUS"), zq::db::FieldType::Numeric);
    kogus.setScale(4);
    kogus.setDisplayFormat(QStringLiteral("#,##0.000#"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("PART_ID"), 7);
    ds.setValue(QStringLiteral("KANDE_SELGITUS"), QStringLiteral("1,850.00"));
    ds.setValue(QStringLiteral("HIND"), zq::Decimal(35000, 4).toVariant());
    ds.setValue(QStringLiteral("MARKUS"), QStringLiteral("(null)"));
    ds.setValue(QStringLiteral("KOGUS"), zq::Decimal(0, 4).toVariant());
    ds.post();
    hind.onGetText = [](zq::db::Field&, QString& text, bool) { text = QStringLiteral("3,5"); };
    QWidget window;
    window.setWindowTitle(QStringLiteral("PARAM_MEMO_VALUE"));
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grid"));
    zq::db::DataSetModel model(&ds);
    zq::db::showGridColumns(
        ds, {{"PART_ID", ""}, {"KANDE_SELGITUS", ""}, {"HIND", ""}, {"MARKUS", ""}, {"KOGUS", ""}});
    grid->setModel(&model);
    auto* label = new QLabel(QStringLiteral("DOK_KUUP:"), &window);
    auto* buttons = new QDialogButtonBox(&window);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    const QStringList problems = windowTextProblems(&window);
    const QString all = problems.join(u'\n');
    for (const char* expected :
         {"internal column PART_ID shown", "\"1,850.00\" has English separators", "reads \"(null)\"",
          "label DOK_KUUP is a column name", "English \"Cancel\"", "title PARAM_MEMO_VALUE is a column name"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << " not in\n"
                                                               << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("KANDE_SELGITUS is a column name")))
        << "a label written as a column name reads as its caption: " << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Hind"))) << "a handler's text is the window's own";
    EXPECT_FALSE(all.contains(QStringLiteral("Kogus"))) << all.toStdString();
    EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("0,000"));
    // Without the handler the price shows its format's four decimals.
    hind.onGetText = nullptr;
    EXPECT_FALSE(windowTextProblems(&window).join(u'\n').contains(QStringLiteral("Hind")));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("3,5000"));
    EXPECT_TRUE(label->isVisibleTo(&window));
}

// The walk presses only the buttons that open a further window and change
// nothing: choosers, the current row's card or document, a history; never a
// command, a file, Qt's own buttons or a dialog's standard ones.
TEST(WindowTexts, OnlyTheButtonsThatOpenAWindowArePressed) {
    QWidget window;
    const struct {
        const char* text;
        const char* name;
        bool pressed;
    } cases[] = {
        {"...", "btOtsiKonto", true},
        {"&Muuda", "btMuuda", true},
        {"&Paranda", "btMuuda", true},
        {"Ava kanne", "btAvaKanne", true},
        {"&Ava", "btOk", true},
        {"&Ajalugu", "btAjalugu", true},
        {"Näita kannet", "btAvaKanne", true},
        {"Detailid", "btDetailid", true},
        {"&Kustuta", "btKustuta", false},
        {"Avalikusta", "btAvalikusta", false},
        {"Ava", "btAvaFail", false},
        {"&OK", "btOk", false},
        {"Arvuta", "btArvuta", false},
    };
    for (const auto& c : cases) {
        auto* b = new QPushButton(QString::fromUtf8(c.text), &window);
        b->setObjectName(QString::fromLatin1(c.name));
        EXPECT_EQ(opensFurtherWindow(&window, b), c.pressed) << c.text << " " << c.name;
    }
    auto* box = new QDialogButtonBox(&window);
    EXPECT_FALSE(
        opensFurtherWindow(&window, box->addButton(QStringLiteral("Ava"), QDialogButtonBox::AcceptRole)));
    // A tax return's parameters: their OK computes the return and shows it.
    QDialog parameters;
    parameters.setObjectName(QStringLiteral("fmVDAruPar"));
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &parameters);
    ok->setObjectName(QStringLiteral("btOk"));
    EXPECT_FALSE(opensFurtherWindow(&parameters, ok)) << "a plain dialog's OK only closes it";
}

// The walk's stricter reading, on a window made to show each stumble once:
// a key of the language file shown in place of its caption, a key-form
// label the file does not caption, money out of its format though its
// column is REAL and its thousands ungrouped, and dates with English month
// names. The plain window reads the same outside the walk's scope.
TEST(WindowTexts, TheWalkNamesWhatAUserStumblesOn) {
    const EstonianLanguageScope language;
    zq::db::MemDataSet ds;
    // A label given as a key: its header reads the caption, no stumble.
    ds.addField(QStringLiteral("MAKSE_KUUP"), zq::db::FieldType::Date)
        .setDisplayLabel(QStringLiteral("TegMakseKuup"));
    // A REAL sum shown without its cents.
    zq::db::Field& valja = ds.addField(QStringLiteral("VALJA_MAKSTA"), zq::db::FieldType::Double);
    valja.setDisplayLabel(QStringLiteral("VäljaMaksta"));
    valja.setDisplayFormat(QStringLiteral("0.##"));
    zq::db::Field& summa = ds.addField(QStringLiteral("SUMMA"), zq::db::FieldType::Numeric);
    summa.setScale(2);
    summa.setDisplayFormat(QStringLiteral("0.00"));
    ds.addField(QStringLiteral("MUUDETUD_TEKST"), zq::db::FieldType::VarChar, 30)
        .setDisplayLabel(QStringLiteral("Muudetud"));
    ds.addField(QStringLiteral("STATE"), zq::db::FieldType::SmallInt)
        .setDisplayLabel(QStringLiteral("Seisund"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("MAKSE_KUUP"), QDate(2027, 1, 2));
    ds.setValue(QStringLiteral("VALJA_MAKSTA"), 1597.0);
    ds.setValue(QStringLiteral("SUMMA"), zq::Decimal(185000, 2).toVariant());
    ds.setValue(QStringLiteral("MUUDETUD_TEKST"), QStringLiteral("2 Jan 2027 05:31:08"));
    ds.setValue(QStringLiteral("STATE"), 0);
    ds.post();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Palgaorderid"));
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grid"));
    zq::db::DataSetModel model(&ds);
    grid->setModel(&model);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    for (const char* text : {"Kaardi nr:", "KaardiNr:", "Kuupäev_9", "Kood", "ID", "1 Nov 2026"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), &window));
    auto* button = new QPushButton(QStringLiteral("KoostaMakseFail"), &window);
    layout->addWidget(button);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Tegelik maksekuupäev"));
    const auto has = [](const QStringList& problems, const char* text) {
        return problems.join(u'\n').contains(QString::fromUtf8(text));
    };
    const QStringList plain = windowTextProblems(&window);
    QStringList strict;
    {
        const StrictReadingScope scope;
        strict = windowTextProblems(&window);
    }
    const char* stumbles[] = {
        "label shows the key KaardiNr of \"Kaardi nr\"",
        "label shows Kuupäev_9 in key form, with no caption",
        "button shows the key KoostaMakseFail of \"Koosta maksefail\"",
        "Välja maksta: \"1597\" is not in its format with 2 decimals",
        "Summa: \"1850,00\" has its thousands ungrouped",
        "Muudetud: \"2 Jan 2027 05:31:08\" has an English month",
        "label \"1 Nov 2026\" has an English month",
        "Seisund: the state shows its number 0",
    };
    for (const char* expected : stumbles) {
        EXPECT_TRUE(has(strict, expected)) << expected << " not in\n" << strict.join(u'\n').toStdString();
        EXPECT_FALSE(has(plain, expected)) << expected << " outside the walk";
    }
    EXPECT_EQ(strict.size(), int(std::size(stumbles))) << strict.join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
