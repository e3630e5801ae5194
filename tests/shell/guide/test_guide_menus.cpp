// The user guide names every command of every program's menus: each page has
// a section per top menu ("## Süsteem") with one line per command in the
// menu's order ("- "Eritoimingud" → "Kontoplaani kopeerimine": …"). The
// menus are read from each program as the demo user sees it after the login,
// so a command added to a menu fails here until the guide names it.
#include "assets/shell_ui/fmmainpv.h"
#include "assets/shell_ui/kestra_program.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/kontiva2_program.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/program_shell_fixture.h"
#include "tests/support/run_to_main_window.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/varuna_program.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// A command as its menu path below the top menu: {"Eritoimingud",
// "Kontoplaani kopeerimine"}.
using Path = QStringList;

// One top menu with its commands in menu order. The paths leave out the caption itself, as the
// guide has it in the section's heading.
struct TopMenu {
    QString caption;
    QList<Path> commands;
};

// Reduces an action's text to what the guide must spell: "&Info\tF1" becomes "Info". Each & is
// removed, so a doubled one, which Qt shows as a single &, disappears as well.
QString captionOf(const QAction* a) {
    QString text = a->text();
    text.remove(u'&');
    return text.section(u'\t', 0, 0).trimmed();
}

// Walks the menu depth first and appends only the leaves to out; a submenu adds its caption to the
// paths below it but is no command itself. A hidden submenu is skipped with all it holds, while a
// disabled command is still listed, since only visibility is asked.
void commandsOf(const QMenu* menu, const Path& above, QList<Path>& out) {
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || captionOf(a).isEmpty())
            continue;
        const Path here = above + QStringList{captionOf(a)};
        if (a->menu())
            commandsOf(a->menu(), here, out);
        else
            out << here;
    }
}

QList<TopMenu> menusOf(const QMainWindow& main) {
    QList<TopMenu> tops;
    for (const QAction* top : main.menuBar()->actions()) {
        if (!top->menu() || !top->isVisible())
            continue;
        TopMenu t{captionOf(top), {}};
        commandsOf(top->menu(), {}, t.commands);
        // A top menu without a visible command is left out, so the guide needs no section for it.
        if (!t.commands.isEmpty())
            tops << t;
    }
    return tops;
}

// The page's sections: each "## " heading with the paths of its command
// lines, in the page's order.
QMap<QString, QList<Path>> guideSections(const QString& text) {
    // The map sorts the headings by name, so the order of the sections is not kept and not
    // checked; only the lines within a section keep the page's order. Two equal headings share one
    // list.
    QMap<QString, QList<Path>> sections;
    QString current;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(QStringLiteral("## "))) {
            current = line.mid(3).trimmed();
            // The bare lookup inserts an empty list, so a heading without command lines still
            // counts as a section and its commands are reported one by one.
            sections[current];
            continue;
        }
        if (current.isEmpty() || !line.startsWith(QStringLiteral("- \"")))
            continue;
        // The quoted steps before the line's first ": ".
        const QString head = line.left(line.indexOf(QStringLiteral("\": ")) + 1);
        // A line without the closing mark gives indexOf -1, so an empty head and an empty path.
        // The path is still added but equals no command, so the command that line meant is
        // reported as missing.
        Path path;
        for (auto it = quoted.globalMatch(head); it.hasNext();)
            path << it.next().captured(1);
        sections[current] << path;
    }
    return sections;
}

// What the page lacks: a top menu without its section, and each command the
// section does not name where the menu's order has it.
QStringList missingFromGuide(const QList<TopMenu>& menus, const QString& page) {
    QFile f(page);
    // An unreadable page becomes an entry of the result, so it cannot pass for a complete one.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no guide page ") + page};
    const QMap<QString, QList<Path>> sections = guideSections(QString::fromUtf8(f.readAll()));
    QStringList missing;
    for (const TopMenu& top : menus) {
        if (!sections.contains(top.caption)) {
            missing << QStringLiteral("no section \"## %1\" (%2 commands)")
                           .arg(top.caption)
                           .arg(top.commands.size());
            continue;
        }
        // operator[] on a const map returns a copy; binding it to a reference keeps that copy
        // alive for the loop below.
        const QList<Path>& lines = sections[top.caption];
        // Each search starts after the previous match, which enforces the order. With the page
        // lines A, C, B and the menu A, B, C, A is found at 0 and B at 2; C is then sought from 3,
        // not found, but present earlier, so it is reported as out of order.
        qsizetype at = 0;
        for (const Path& command : top.commands) {
            const qsizetype found = lines.indexOf(command, at);
            if (found < 0) {
                const bool elsewhere = lines.contains(command);
                missing << top.caption + QStringLiteral(" → ") + command.join(QStringLiteral(" → ")) +
                               (elsewhere ? QStringLiteral(" (out of the menu's order)") : QString());
                // The position stays where it was, so one missing command does not make those
                // after it fail. Lines of the page that match no command are not reported.
                continue;
            }
            at = found + 1;
        }
    }
    return missing;
}

template <class Program, class MainOf>
void expectGuideNamesEveryCommand(const QString& programFile, zq::util::ScriptedUserDialogs& dialogs,
                                  MainOf mainOf, const char* page) {
    // The callback copies the menus into plain strings while it has the window, so the comparison
    // after the run does not touch any widget.
    QList<TopMenu> menus;
    bool reached = false;
    EXPECT_EQ(runToMainWindow<Program>(
                  programFile, dialogs, mainOf, [&](QMainWindow& main) { menus = menusOf(main); }, reached),
              0);
    ASSERT_TRUE(reached) << "the main window never showed with the company open";
    // An empty list would have nothing missing and the test would pass without checking anything;
    // the minimum of three top menus rules that out.
    ASSERT_GE(menus.size(), 3);
    // ZQ_TEST_SOURCE_DIR has to be a string literal, as it is joined to the folder's path at
    // compile time.
    const QStringList missing = missingFromGuide(menus, QStringLiteral(ZQ_TEST_SOURCE_DIR "/docs/guide/") +
                                                            QString::fromLatin1(page));
    EXPECT_TRUE(missing.isEmpty()) << page << " does not name:\n" << missing.join(u'\n').toStdString();
}

using GuideKontiva2 = FinanceShellTest;
// TEST_F creates its fixture without arguments, so this class and the two after it bind the
// program's file name and title in a default constructor.
class GuideVaruna : public ProgramShellTest {
protected:
    GuideVaruna()
        : ProgramShellTest(QStringLiteral("varuna"), QStringLiteral("Orvantis Ladu")) {}
};
class GuideTasuro : public ProgramShellTest {
protected:
    GuideTasuro()
        : ProgramShellTest(QStringLiteral("tasuro"), QStringLiteral("Orvantis Palk")) {}
};
class GuideKestra : public ProgramShellTest {
protected:
    GuideKestra()
        : ProgramShellTest(QStringLiteral("kestra"), QStringLiteral("Orvantis Põhivara")) {}
};

TEST_F(GuideKontiva2, NamesEveryMenuCommandInTheMenusOrder) {
    expectGuideNamesEveryCommand<zq::finance::TKontiva2Program>(
        programFile, dialogs,
        [](const zq::finance::TKontiva2Modules& m) -> QMainWindow* { return m.fmMain.get(); }, "kontiva2.md");
}

TEST_F(GuideVaruna, NamesEveryMenuCommandInTheMenusOrder) {
    expectGuideNamesEveryCommand<zq::warehouse::TVarunaProgram>(
        programFile, dialogs,
        [](const zq::warehouse::TVarunaModules& m) -> QMainWindow* { return m.fmMainLadu.get(); },
        "varuna.md");
}

TEST_F(GuideTasuro, NamesEveryMenuCommandInTheMenusOrder) {
    expectGuideNamesEveryCommand<zq::payroll::TTasuroProgram>(
        programFile, dialogs,
        [](const zq::payroll::TTasuroModules& m) -> QMainWindow* { return m.fmMainPalk.get(); }, "tasuro.md");
}

TEST_F(GuideKestra, NamesEveryMenuCommandInTheMenusOrder) {
    expectGuideNamesEveryCommand<zq::assets::TKestraProgram>(
        programFile, dialogs,
        [](const zq::assets::TKestraModules& m) -> QMainWindow* { return m.fmMainPV.get(); }, "kestra.md");
}

// The page reader itself: sections, quoted steps before the first ": ", the
// menu's order.
TEST(GuidePage, ReadsSectionsAndFindsWhatIsMissingOrOutOfOrder) {
    // The file exists as long as this object does, so it can be closed and then opened again by
    // its name.
    QTemporaryFile page;
    ASSERT_TRUE(page.open());
    // The two traps are "Uus" before the first heading and "Vali" after the first ": "; neither
    // may be read as a command.
    page.write("# X\n\nIntro with \"Uus\" in a sentence.\n\n## Süsteem\n\n"
               "- \"Vali firma\": chooses the company (\"Vali\" here is text).\n"
               "- \"Eritoimingud\" → \"Kopeeri\": copies.\n"
               "- \"Info\": about.\n\n## Aruanded\n\n- \"Bilanss\": the balance.\n");
    // Closing writes out the buffered text; before that, a second reader could find the file empty
    // or cut short.
    page.close();
    const QList<TopMenu> menus = {
        {QStringLiteral("Süsteem"),
         {{QStringLiteral("Vali firma")},
          {QStringLiteral("Info")},
          {QStringLiteral("Eritoimingud"), QStringLiteral("Kopeeri")},
          {QStringLiteral("Uus")}}},
        {QStringLiteral("Aruanded"), {{QStringLiteral("Bilanss")}}},
        {QStringLiteral("Lisad"), {{QStringLiteral("Lisa 1")}}},
    };
    // "Info" is matched at 2, behind "Kopeeri" at 1, so "Kopeeri" is the one called out of order.
    // "Lisad" gives a single entry with its count, not one for each command.
    EXPECT_EQ(missingFromGuide(menus, page.fileName()),
              (QStringList{QStringLiteral("Süsteem → Eritoimingud → Kopeeri (out of the menu's order)"),
                           QStringLiteral("Süsteem → Uus"),
                           QStringLiteral("no section \"## Lisad\" (1 commands)")}));
}

} // namespace
} // namespace zq::test
