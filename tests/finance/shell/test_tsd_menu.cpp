// The company menu's "TSD (elektrooniline)": the parameter dialog answered
// with real key and mouse events for the demo's November 2026, the annex-1
// review list and the part choice confirmed, and the XML file saved under
// the name the save dialog was given.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "finance/tax_ui/fmtsdarupar.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"
#include "ui/framework/dlgvalimitu.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

// The fixture adds nothing to FinanceMenuTest; its name only groups the test. One menu trigger
// runs the whole chain of dialogs, and a single callback answers each by its type and notes it in
// a list, so the order of the dialogs is checked as well as the file they lead to.
class TsdMenuTest : public FinanceMenuTest {};

TEST_F(TsdMenuTest, TheDemoMonthIsSavedAsTheDeclarationFile) {
    QAction* action = window->findMenuAction(QStringLiteral("TSD (elektrooniline)"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    const QString target = folder.file(QStringLiteral("TSD-DEMO-2026-11.xml"));
    QStringList seen;
    // Set up before the trigger, because the checks follow as soon as trigger() returns and the
    // dialogs have to be answered by then. A window of any other type is neither noted nor
    // answered.
    ModalDriver driver([&](QWidget* w) {
        if (auto* par = qobject_cast<zq::tax::TfmTsdAruPar*>(w)) {
            seen << QStringLiteral("par");
            child<QSpinBox>(par, QStringLiteral("edAasta"))->setFocus();
            // Selecting the old year first makes the typed digits replace it instead of being
            // inserted beside it.
            child<QSpinBox>(par, QStringLiteral("edAasta"))->selectAll();
            QTest::keyClicks(child<QSpinBox>(par, QStringLiteral("edAasta")), QStringLiteral("2026"));
            child<QComboBox>(par, QStringLiteral("cbKuu"))->setFocus();
            // Index 11 has to give November, since the titles expected below read 11/2026; counted
            // from January at 0 it would be December.
            child<QComboBox>(par, QStringLiteral("cbKuu"))->setCurrentIndex(11);
            QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(w)) {
            seen << list->windowTitle();
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* parts = qobject_cast<zq::ui::TdlgValiMitu*>(w)) {
            seen << parts->windowTitle();
            QTest::mouseClick(zq::test::child<QPushButton>(*parts, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* file = qobject_cast<QFileDialog*>(w)) {
            seen << file->windowTitle();
            zq::test::chooseFile(file, target);
            // QFileDialog declares accept() protected, while QDialog has it public. The call
            // through the base class compiles and, being virtual, still runs the file dialog's own
            // accept().
            static_cast<QDialog*>(file)->accept();
        }
    });
    action->trigger();
    // The whole list is compared, so a dialog that is skipped, repeated or out of turn fails here.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("par"), QStringLiteral("TSD (alates 2015): 11/2026: Lisa 1"),
                                 QStringLiteral("TSD (alates 2015): 11/2026: salvesta faili"),
                                 QStringLiteral("Aruande salvestamine")}))
        << dialogs.Messages().join(u'\n').toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<c1000_Kood>48501010003</c1000_Kood>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<c109_Kuu>11</c109_Kuu>"));
}

} // namespace
