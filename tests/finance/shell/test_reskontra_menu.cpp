// The company menu's purchase and sales ledgers under "Teised reskontrod"
// and its "VD": the ledger filter answered with real key and mouse events,
// the ledger window in the client area with the demo's partners, F3 on a
// row opening its entry, and the EU sales list of November 2026 shown in
// its window.

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/typing.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/main_client_area.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger_ui/fmomresfil.h"
#include "finance/subledger_ui/fmomreskmintukontot.h"
#include "finance/subledger_ui/fmomreskontra.h"
#include "finance/subledger_ui/fmomresmitukontotfil.h"
#include "finance/tax_ui/fmvdaru.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

class ReskontraMenuTest : public FinanceMenuTest {
protected:
    // Runs after a failed SetUp too, when there may be no window to close. The ledgers go before
    // the base class takes the rest down.
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
    // A command of the "Teised reskontrod" submenu.
    QAction* ledgerAction(const QString& caption) const {
        // Only the submenu's direct entries are compared, by their whole text. A missing submenu
        // and a missing entry both give null, so the callers' ASSERT_NE covers either.
        QAction* sub = window->findMenuAction(QStringLiteral("Teised reskontrod"));
        if (!sub || !sub->menu())
            return nullptr;
        for (QAction* a : sub->menu()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

TEST_F(ReskontraMenuTest, TheSalesLedgerOpensFromTheMenuAndF3OpensTheEntry) {
    // The entry window looks its codes up through the program's broker.
    zq::lookup::TdmOtsija broker(*static_cast<TdmZQMainData*>(dm.get()));
    // The services get the address of a local, so it is taken out again at the end of the test,
    // before the broker goes out of scope.
    windows.services.dmOtsija = &broker;
    QAction* action = ledgerAction(QStringLiteral("Müügireskontro"));
    ASSERT_NE(action, nullptr);
    ASSERT_NE(ledgerAction(QStringLiteral("Ostureskontro")), nullptr);
    QString filterCaption;
    {
        // The driver has to exist before trigger(), because the filter is answered while that call
        // is still running. Modal widgets of other types are passed over.
        ModalDriver driver([&](QWidget* w) {
            auto* f = qobject_cast<zq::subledger::TfmOMResFil*>(w);
            if (!f)
                return;
            // The caption is copied out while the dialog is up and checked after the block. It
            // stays empty if the filter never came, so that check also proves the dialog was
            // asked.
            filterCaption = f->windowTitle();
            typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")),
                     QStringLiteral("01.11.2026"));
            // The two date fields are spelled differently, edP_ for the start and ed_P_ for the
            // end, and they are looked up by these exact names.
            typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")),
                     QStringLiteral("30.11.2026"));
            typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1200"));
            QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        });
        action->trigger();
    }
    // The menu item ends in "reskontro", while the filter and the window say "reskontra"; the
    // checks keep each spelling as it is.
    EXPECT_EQ(filterCaption, QStringLiteral("Müügireskontra tingimused"));
    auto* ledger = childWindow<zq::subledger::TfmOMReskontra>();
    ASSERT_NE(ledger, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(ledger->windowTitle(), QStringLiteral("Müügireskontra - kõik"));
    ASSERT_NE(ledger->data(), nullptr);
    // The names are gathered in a list so that a failure prints what the ledger did hold.
    QStringList names;
    for (const auto& p : ledger->data()->Pais())
        names << p.ALLKONTO_NIMI;
    EXPECT_TRUE(names.contains(QStringLiteral("Põhjala Puit OÜ"))) << names.join(u'|').toStdString();
    // Fatal, because Read()[0] is used below.
    ASSERT_FALSE(ledger->data()->Read().empty());

    window->show();
    window->activateWindow();
    // Qt gives keyboard focus only within an active window, so the main window is shown and
    // activated before the grid takes focus and the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ledger->parentWidget()));
    zq::test::child<QTableView>(ledger, QStringLiteral("grRead"))->setFocus();
    // F3 acts on the current row. Row 0 is made current so that the entry opened can be compared
    // with Read()[0], which the test takes to be the same row.
    zq::test::child<QTableView>(ledger, QStringLiteral("grRead"))
        ->setCurrentIndex(
            zq::test::child<QTableView>(ledger, QStringLiteral("grRead"))->model()->index(0, 0));
    // The id is read before the key press; the entry window is then found by it, which shows that
    // F3 opened this row's entry and not just some entry.
    const int head = ledger->data()->Read()[0].HEAD_ID;
    QTest::keyClick(zq::test::child<QTableView>(ledger, QStringLiteral("grRead")), Qt::Key_F3);
    EXPECT_NE(window->KanneWindows().FindKanneWindow(head, 0), nullptr)
        << dialogs.Messages().join(u'\n').toStdString();
    // The windows are closed while the broker is still set, and only then is the pointer cleared.
    // TearDown's own closing then finds nothing left to do.
    window->ClientArea()->closeAllSubWindows();
    windows.services.dmOtsija = nullptr;
}

TEST_F(ReskontraMenuTest, TheMultiAccountSalesLedgerShowsTheDemosHeadsInTheClientArea) {
    QAction* action = ledgerAction(QStringLiteral("Müügireskontro mitme võlakontoga"));
    ASSERT_NE(action, nullptr);
    ASSERT_NE(ledgerAction(QStringLiteral("Ostureskontro mitme võlakontoga")), nullptr);
    // The neighbouring items are only checked for presence; this test does not trigger them.
    ASSERT_NE(window->findMenuAction(QStringLiteral("Probleemsed võlglased")), nullptr);
    {
        ModalDriver driver([&](QWidget* w) {
            auto* f = qobject_cast<zq::subledger::TfmOMResMituKontotFil*>(w);
            if (!f)
                return;
            // Only the end date and the first account are typed; the filter's other fields keep
            // what the dialog opened with.
            typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")),
                     QStringLiteral("31.12.2026"));
            typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1200"));
            QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        });
        action->trigger();
    }
    auto* ledger = childWindow<zq::subledger::TfmOMReskMintuKontot>();
    ASSERT_NE(ledger, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(ledger->windowTitle(), QStringLiteral("Müügireskontro"));
    QStringList names;
    zq::db::MemDataSet& heads = ledger->dsPais();
    // The rows are read by index, up to the number fetched so far. One known partner among them is
    // enough, so more demo partners would not break the test.
    for (int r = 0; r < heads.fetchedCount(); ++r)
        names << heads.rowText(r, heads.fieldByName(QStringLiteral("NIMI")));
    EXPECT_TRUE(names.contains(QStringLiteral("Saare Kala OÜ"))) << names.join(u'|').toStdString();
    EXPECT_FALSE(ledger->dsReskLiikumised().isEmpty());
}

TEST_F(ReskontraMenuTest, AnEmptyPurchaseLedgerLeavesNoWindow) {
    QAction* action = ledgerAction(QStringLiteral("Ostureskontro"));
    ASSERT_NE(action, nullptr);
    {
        // January 2019 on account 2000 is a period for which the ledger has nothing to show, so
        // the request must end in a message.
        ModalDriver driver([&](QWidget* w) {
            if (auto* f = qobject_cast<zq::subledger::TfmOMResFil*>(w)) {
                typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")),
                         QStringLiteral("01.01.2019"));
                typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")),
                         QStringLiteral("31.01.2019"));
                typeInto(zq::test::child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")),
                         QStringLiteral("2000"));
                // The second radio button of the group, index 1 in child order, is chosen. A radio
                // button reacts only on its indicator and text, and the centre of a wide one can
                // be blank, so the click goes near the left edge.
                QTest::mouseClick(zq::test::child<QGroupBox>(f, QStringLiteral("rgValik"))
                                      ->findChildren<QRadioButton*>()
                                      .at(1),
                                  Qt::LeftButton, {}, QPoint(4, 4));
                QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
            }
        });
        action->trigger();
    }
    // A window given to deleteLater() stays until its deferred delete is handled. Handling it here
    // keeps a ledger that is already on its way out from being found by the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(childWindow<zq::subledger::TfmOMReskontra>(), nullptr);
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Antud päringule vastab tühi aruanne")});
}

TEST_F(ReskontraMenuTest, VdShowsTheDemosNovemberInItsWindow) {
    QAction* action = window->findMenuAction(QStringLiteral("VD"));
    ASSERT_NE(action, nullptr);
    {
        ModalDriver driver([](QWidget* w) {
            if (auto* par = qobject_cast<zq::tax::TfmVDAruPar*>(w)) {
                zq::test::child<QSpinBox>(par, QStringLiteral("edAasta"))->setFocus();
                // The year already in the box is selected so that the typed digits replace it
                // instead of joining it.
                zq::test::child<QSpinBox>(par, QStringLiteral("edAasta"))->selectAll();
                QTest::keyClicks(zq::test::child<QSpinBox>(par, QStringLiteral("edAasta")),
                                 QStringLiteral("2026"));
                // Index 11 is November, as the title "VD 11/2026" below confirms. In a list
                // starting with January at 0 it would be December.
                zq::test::child<QComboBox>(par, QStringLiteral("cbKuu"))->setCurrentIndex(11);
                QTest::mouseClick(zq::test::child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
            }
        });
        action->trigger();
    }
    auto* vd = childWindow<zq::tax::TfmVDAru>();
    ASSERT_NE(vd, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(vd->windowTitle(), QStringLiteral("VD 11/2026"));
    // Only the presence of rows is checked, not their figures.
    EXPECT_GT(zq::test::child<QTableView>(*vd, QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
}

} // namespace
