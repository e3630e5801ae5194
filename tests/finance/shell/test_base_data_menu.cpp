/*
 * Opens the base-data registers of the company menu one after another and checks the state in
 * which each appears. Every test goes through one helper that triggers the menu command, inspects
 * the modal register from a callback and rejects it again. The expected modes follow from the
 * user's rights, and the expected row counts from the demo company's data, so a change to either
 * has to be carried over here. Each test ends by requiring that no message was shown during any of
 * its openings.
 */
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"

#include "registers/fmakkontotalistex.h"
#include "registers/fmfiremtakid.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmfirtegevusalad.h"
#include "registers/fmkontoplaanlistak.h"
#include "registers/fmpangad.h"
#include "registers/fmriigid.h"
#include "registers/fmrvklass.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

// The helper's result tells whether a modal window of the expected type came up. The register's
// own state is judged inside the check, whose expectations fail the test by themselves.
class BaseDataMenuTest : public FinanceMenuTest {
protected:
    // Triggers the command and runs check on the register it opens, then
    // closes the register with Cancel.
    template <class List> bool openFromMenu(const QString& caption, const std::function<void(List&)>& check) {
        // An unknown caption gives false without running the check, so the caller's EXPECT_TRUE is
        // what reports it.
        QAction* action = window->findMenuAction(caption);
        if (!action)
            return false;
        bool seen = false;
        // Armed before the trigger, because a modal register keeps trigger() from returning until
        // it is closed. The callback then runs from the register's own event loop.
        auto timer = whenModal([&](QWidget* w) {
            auto* list = qobject_cast<List*>(w);
            seen = list != nullptr;
            if (list)
                check(*list);
            // A dialog of the wrong type is rejected as well. Otherwise trigger() would not return
            // and the test would hang instead of failing on seen.
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
        action->trigger();
        // If no modal window came, the timer could still fire later, when seen and the other
        // locals it refers to are gone. When the timer has already removed itself the pointer is
        // null, and deleting null does nothing.
        delete timer.data();
        return seen;
    }
};

TEST_F(BaseDataMenuTest, BaseDataOpensTheRegistersWithTheModeOfTheUsersRights) {
    // No administrator user configured: the banks are read-only for everyone.
    EXPECT_TRUE(
        openFromMenu<zq::registers::TfmPangad>(QStringLiteral("Pangad"), [](zq::registers::TfmPangad& l) {
            EXPECT_TRUE(l.BrowseMode);
            EXPECT_TRUE(zq::test::child<QPushButton>(l, QStringLiteral("btLias"))->isHidden());
            EXPECT_TRUE(l.GetDataSet()->isActive()); // the search ran before it was shown
        }));
    // Changes the rights for the rest of this test, so the order of the blocks matters: the
    // read-only check of the banks has to come first, and the registers below open with the code
    // set.
    dm->AdminUserCode = QStringLiteral("DEMO");
    EXPECT_TRUE(
        openFromMenu<zq::registers::TfmPangad>(QStringLiteral("Pangad"), [](zq::registers::TfmPangad& l) {
            EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btLias"))->isHidden());
        }));
    EXPECT_TRUE(openFromMenu<zq::registers::TfmFirPangaKontod>(
        QStringLiteral("Oma pangakontod"), [](zq::registers::TfmFirPangaKontod& l) {
            EXPECT_EQ(l.GetDataSet()->recordCount(), 2);
            EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btMuuda"))->isHidden());
        }));
    EXPECT_TRUE(
        openFromMenu<zq::registers::TfmRiigid>(QStringLiteral("Riigid"), [](zq::registers::TfmRiigid& l) {
            // The countries offer no btLias even now that the administrator code is set, unlike
            // the banks just above.
            EXPECT_TRUE(zq::test::child<QPushButton>(l, QStringLiteral("btLias"))->isHidden());
            // A lower bound, so further countries in the data do not break the test, whereas the
            // company's own registers are counted exactly.
            EXPECT_GE(l.GetDataSet()->recordCount(), 18);
        }));
    EXPECT_TRUE(openFromMenu<zq::registers::TfmRVKlassListFirma>(
        QStringLiteral("Rahavoogude klassifikaatorid"), [](zq::registers::TfmRVKlassListFirma& l) {
            EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btLias"))
                             ->isHidden()); // the demo user is no reader
            EXPECT_EQ(l.GetDataSet()->recordCount(), 1);
        }));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace

namespace {

// Both counts are exact: one more activity or EMTAK row in the demo company needs a new number
// here.
TEST_F(BaseDataMenuTest, BaseDataOpensTheActivityAndEmtakRegisters) {
    EXPECT_TRUE(openFromMenu<zq::registers::TfmFirTegevusalad>(
        QStringLiteral("Tegevusala klassifikaatorid"), [](zq::registers::TfmFirTegevusalad& l) {
            EXPECT_TRUE(l.BrowseMode);
            EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btLias"))
                             ->isHidden()); // the demo user is no reader
            EXPECT_EQ(l.GetDataSet()->recordCount(), 2);
        }));
    EXPECT_TRUE(openFromMenu<zq::registers::TfmFirEMTAKID>(
        QStringLiteral("EMTAK klassifikaatorid"), [](zq::registers::TfmFirEMTAKID& l) {
            EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btLisaKeskbaasist"))->isHidden());
            EXPECT_EQ(l.GetDataSet()->recordCount(), 1);
        }));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace

namespace {

// The two registers are meant to differ: the chart comes up for browsing with its data already
// open, the sub-account search in Mode 1 with its data still closed.
TEST_F(BaseDataMenuTest, BaseDataOpensTheChartWithSubAccountsAndTheSubAccountSearch) {
    EXPECT_TRUE(openFromMenu<zq::registers::TfmKontoplaanListAK>(
        QStringLiteral("Kontoplaan"), [](zq::registers::TfmKontoplaanListAK& l) {
            EXPECT_TRUE(l.BrowseMode);
            EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("BitBtn1"))->isHidden());
            EXPECT_TRUE(l.GetDataSet()->isActive());
        }));
    EXPECT_TRUE(openFromMenu<zq::registers::TfmAKKontotaListEx>(
        QStringLiteral("Allkontode koondotsing"), [](zq::registers::TfmAKKontotaListEx& l) {
            EXPECT_FALSE(l.BrowseMode);
            EXPECT_EQ(l.Mode, 1);
            EXPECT_FALSE(l.GetDataSet()->isActive()); // searched when the user asks
        }));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
