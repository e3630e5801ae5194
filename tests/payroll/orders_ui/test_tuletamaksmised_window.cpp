// The pay-out window offscreen on the demo company: its rows, the row
// buttons with their checks, "&Kinnita" storing a paid order into its entry,
// and the question before unconfirmed changes are dropped.

#include "core/util/scripted_user_dialogs.h"
#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/support/window_services.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTuletaMaksmised;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

class TuletaMaksmisedWindowTest : public PalgaOrderTest {
protected:
    int rida(TfmTuletaMaksmised& w, int iKId) {
        const auto& read = w.Maksmised().Read();
        for (size_t i = 0; i < read.size(); ++i)
            if (read[i].iKId == iKId)
                return int(i);
        ADD_FAILURE() << "no row of person " << iKId;
        return 0;
    }
    QString cell(TfmTuletaMaksmised& w, int row, int column) {
        return w.MaksedDBGrid->item(row, column)->text();
    }
    WindowServicesSet set;
};

TEST_F(TuletaMaksmisedWindowTest, ARowMarkedPaidIsConfirmedIntoItsEntryWithKinnita) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Palgaorderite summade väljamaksmine"));
    const int sulas = rida(w, 5);
    EXPECT_EQ(cell(w, sulas, 1), QStringLiteral("Sularahas"));
    EXPECT_EQ(cell(w, sulas, 7), QStringLiteral("Makse töös"));
    EXPECT_FALSE(w.btKinnita->isEnabled());

    // A transfer without the own account stays unpaid.
    w.MaksedDBGrid->setCurrentCell(rida(w, 4), 0);
    QTest::mouseClick(w.btMakseToos, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Meie pangakonto määramata!")});
    EXPECT_EQ(cell(w, rida(w, 4), 7), QStringLiteral("Pole makstud"));
    EXPECT_FALSE(w.btKinnita->isEnabled());

    const int id = w.Maksmised().Read()[size_t(sulas)].palgaorderiHeadId;
    w.MaksedDBGrid->setCurrentCell(sulas, 0);
    ASSERT_TRUE(w.btMakstud->isEnabled());
    QTest::mouseClick(w.btMakstud, Qt::LeftButton);
    EXPECT_EQ(cell(w, sulas, 7), QStringLiteral("Makse teostatud"));
    EXPECT_EQ(cell(w, sulas, 9), QStringLiteral("Kvo"));
    ASSERT_TRUE(w.btKinnita->isEnabled());
    QTest::mouseClick(w.btKinnita, Qt::LeftButton);
    EXPECT_GT(value(QStringLiteral("SELECT COALESCE(KANDE_HEAD_ID, 0) FROM PALGAORDERI_HEAD WHERE "
                                   "PALGAORDERI_HEAD_ID = :H"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              0);
    for (const auto& r : w.Maksmised().Read())
        EXPECT_NE(r.palgaorderiHeadId, id);
    EXPECT_FALSE(w.btKinnita->isEnabled());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TuletaMaksmisedWindowTest, UnconfirmedChangesAreAskedAboutBeforeClosing) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.MaksedDBGrid->setCurrentCell(rida(w, 5), 0);
    QTest::mouseClick(w.btMaksmata, Qt::LeftButton);
    EXPECT_EQ(cell(w, rida(w, 5), 7), QStringLiteral("Pole makstud"));
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Muudatused on kinnitamata! Tühistame?"));
    EXPECT_FALSE(w.FormCloseQuery());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Muudatused on kinnitamata! Tühistame?"));
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
