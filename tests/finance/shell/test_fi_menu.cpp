// A leasing company's "FI aruanded": the parameter dialog answered with a
// year opens the statistics window, whose "Salvesta XML" fills the
// company's "FI-aruanded"; a company without the leasing tables does not
// show the commands.
#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/util/inifile.h"
#include "finance/tax_ui/fmfi_aru_liis.h"
#include "finance/tax_ui/fmfi_aru_par.h"
#include "finance/tax_ui/fmfi_arufiredit.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// The company is changed in prepareCompany, so the commands under test are there when the test
// looks for them in the menu.
class FiMenuTest : public FinanceMenuTest {
protected:
    // The demo company made a leasing company, as the leasing demo is.
    void prepareCompany() override { remakeDemoAsLeasingCompany(); }
};

TEST_F(FiMenuTest, SalvestaXmlFillsTheFolder) {
    // Only the path is made up here; the folder does not exist, which is why the export below asks
    // about a missing target folder.
    const QString documents = folder.file(QStringLiteral("dokumendid"));
    zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
    QAction* action = window->findMenuAction(QStringLiteral("FI aruanded"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    bool asked = false;
    // Set up before action->trigger(), which returns only after the dialog closes. Other modal
    // widgets pass through unanswered.
    ModalDriver driver([&](QWidget* w) {
        if (auto* par = qobject_cast<zq::tax::TfmFI_Aru_Par*>(w)) {
            asked = true;
            EXPECT_EQ(par->windowTitle(), QStringLiteral("FI aruanded"));
            auto* alg = child<QLineEdit>(par, QStringLiteral("edPerAlg"));
            alg->setFocus();
            // The dates are typed key by key into the focused field, so the field's own input
            // handling runs as it does for a user; setText would go past it.
            QTest::keyClicks(alg, QStringLiteral("01.01.2026"));
            auto* lopp = child<QLineEdit>(par, QStringLiteral("edPerLopp"));
            lopp->setFocus();
            QTest::keyClicks(lopp, QStringLiteral("31.12.2026"));
            // The comparison period is the same year one year earlier.
            const std::pair<const char*, const char*> comparison[] = {{"edVPAlg", "01.01.2025"},
                                                                      {"edVPLopp", "31.12.2025"}};
            for (const auto& [name, date] : comparison) {
                auto* e = child<QLineEdit>(par, QString::fromLatin1(name));
                e->setFocus();
                QTest::keyClicks(e, QString::fromLatin1(date));
            }
            QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        }
    });
    action->trigger();
    // Without this a dialog that never opened would show up only as a missing statistics window.
    EXPECT_TRUE(asked);
    auto* stats = childWindow<zq::tax::TfmFI_Aru_Liis>();
    ASSERT_NE(stats, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // The title carries the period typed into the dialog, which shows that the dates reached the
    // window.
    EXPECT_EQ(stats->windowTitle(), QStringLiteral("FI aruanded 01.01.2026 - 31.12.2026"));
    // Has to be given before the trigger, because the question comes up while the export runs.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Ei leia sihtkataloogi"));
    child<QAction>(stats, QStringLiteral("SalvestaXML1"))->trigger();
    const QStringList files =
        QDir(documents + QStringLiteral("/FI-aruanded")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    // The file name checked next is made of the company's code and the period's end in ISO order:
    // 31.12.2026 becomes DEMO-2026-12-31.
    EXPECT_EQ(files.size(), 7) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("DEMO-2026-12-31-FI-6101.xml")));
    // contains on a string list compares whole entries, so the message must match to the last
    // quote mark, folder included.
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Aruanded salvestatud kausta '") + documents +
                                            QStringLiteral("/FI-aruanded'")));

    // The formula editor exists once.
    QAction* editor = window->findMenuAction(QStringLiteral("FI aruandesummade mappingud"));
    ASSERT_NE(editor, nullptr);
    // The second trigger must find the editor already open; the loop below counts editors by class
    // and expects 1.
    editor->trigger();
    editor->trigger();
    int editors = 0;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        editors += qobject_cast<zq::tax::TfmFI_AruFirEdit*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(editors, 1);
}

} // namespace

namespace {

// Leaves prepareCompany alone, so the demo company stays as the base fixture makes it, without the
// leasing change.
class FiMenuWithoutLeasingTest : public FinanceMenuTest {};

TEST_F(FiMenuWithoutLeasingTest, TheCommandsAreHidden) {
    for (const char* caption : {"FI aruanded", "FI aruandesummade mappingud"}) {
        QAction* action = window->findMenuAction(QString::fromUtf8(caption));
        // A command that is not in the menu at all passes as well as one that is there but hidden.
        EXPECT_TRUE(!action || !action->isVisible()) << caption;
    }
}

} // namespace
