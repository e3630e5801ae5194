// "Maksuteatised" and "OSS" of the company menu: the notice dialog answered,
// the notice window carrying the dialog's values as its link "MAKSUTEATIS",
// and the link's list filling the dialog in place of the stored values.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "finance/shell/link_commands.h"
#include "finance/tax/maksuteatised.h"
#include "finance/tax_ui/fmmaksuteataru_par.h"
#include "finance/tax_ui/fmmaksuteatisedaru.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

class TaxNoticeMenuTest : public FinanceMenuTest {
protected:
    // The next notice dialog: the demo's kind for November 2026 when asked,
    // then OK; the kind it showed is kept.
    void answer(bool typeValues) {
        // This only arms the answer; the function runs later, when the modal window is up. Call it
        // before the command. typeValues is captured by copy because answer() has returned by
        // then.
        whenModal([this, typeValues](QWidget* w) {
            auto* par = qobject_cast<zq::tax::TfmMaksuTeatAruPar*>(w);
            ASSERT_NE(par, nullptr);
            auto* kind = child<QComboBox>(par, QStringLiteral("dblMaksuTeatGr"));
            if (typeValues) {
                // The kind is looked up by the data behind the item and not by the text shown.
                // findData gives -1 for an unknown kind, which would clear the choice.
                kind->setCurrentIndex(kind->findData(QStringLiteral("MTA")));
                child<QComboBox>(par, QStringLiteral("cbKuu"))->setCurrentIndex(11);
                child<QLineEdit>(par, QStringLiteral("edAasta"))->setText(QStringLiteral("2026"));
                child<QLineEdit>(par, QStringLiteral("edMaksuSaldoKuup"))
                    ->setText(QStringLiteral("10.12.2026"));
            }
            // Read before OK is clicked, while the dialog is still open with its values.
            shownKind = par->GetMaksuTeatGr();
            child<QPushButton>(par, QStringLiteral("btOk"))->click();
            // A dialog that stays open after OK is cancelled, as the command that opened it would
            // otherwise never return.
            if (par->isVisible())
                par->reject();
        });
    }
    // Only a visible window counts, so one that was closed but not yet deleted is passed over.
    // Null means that no notice is shown.
    static zq::tax::TfmMaksuTeatisedAru* noticeWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<zq::tax::TfmMaksuTeatisedAru*>(w); n && n->isVisible())
                return n;
        return nullptr;
    }
    QString shownKind;
};

TEST_F(TaxNoticeMenuTest, MenuOpensTheNoticeAndTheLinkCarriesItsValues) {
    EXPECT_TRUE(RegisteredLinkObjects().contains(QStringLiteral("MAKSUTEATIS")));
    ASSERT_NE(window->findMenuAction(QStringLiteral("OSS")), nullptr);
    QAction* action = window->findMenuAction(QStringLiteral("Maksuteatised"));
    ASSERT_NE(action, nullptr);
    answer(true);
    action->trigger();
    zq::tax::TfmMaksuTeatisedAru* notice = noticeWindow();
    ASSERT_NE(notice, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(notice->TSActionId, QStringLiteral("MAKSUTEATIS"));
    EXPECT_EQ(notice->data().Params.MkTeateGrKood, QStringLiteral("MTA"));
    EXPECT_EQ(notice->data().Params.MaksuSaldoKuup, QDate(2026, 12, 10));
    EXPECT_EQ(notice->data().tamAruPais().recordCount(), 2);
    ASSERT_NE(notice->TSParams, nullptr);
    EXPECT_TRUE(notice->TSParams->contains(QStringLiteral("MK_TEATE_GR=MTA")))
        << notice->TSParams->join(u'|').toStdString();
    // A copy of the list, since TSParams is reached through the window that is closed next.
    const QStringList link = *notice->TSParams;
    notice->close();

    // Nothing is typed this time, so the kind that the dialog shows can only be one it was filled
    // with.
    answer(false);
    window->RunCommand(QStringLiteral("MAKSUTEATIS"), link);
    // The link carried "MK_TEATE_GR=MTA", and the dialog must show that kind.
    EXPECT_EQ(shownKind, QStringLiteral("MTA"));
    // The second notice is closed if it came; the test does not require it.
    if (zq::tax::TfmMaksuTeatisedAru* again = noticeWindow())
        again->close();
}

} // namespace
