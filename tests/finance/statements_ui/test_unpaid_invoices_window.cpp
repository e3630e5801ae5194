// "Tarnijatega arveldamine" on a small payables journal, offscreen: the
// parameter lines, the partners and references after the run, a reference
// of one debt entry opening it and one of two opening nothing, and a single
// partner refreshed after a new invoice.

#include "finance/statements_ui/fmtasumataarved.h"
#include "finance/statements_ui/kanne_opener.h"
#include "tests/finance/statements/payables_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "posting/statements/dmtasumataarved.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// The fixture is itself the opener handed to the window: instead of showing an entry it records
// the id and version asked for, and a test compares the list with what should have been opened.
class UnpaidInvoicesWindow : public ::testing::Test, public TKanneOpener {
protected:
    void ShowKanne(int headId, int version) override { opened << qMakePair(headId, version); }

    TempFolder folder;
    PayablesJournal journal{folder};
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QList<QPair<int, int>> opened;

    // Partner 1 owes on two references: 11 with entries of 60 and 40, and 12 with a single entry
    // of 30. Partner 3 has only an entry of 30 on the opposite side, which makes its balance -30
    // and the only negative one.
    void SetUp() override {
        journal.addPartner(1, 201, QStringLiteral("Tarnija Üks"));
        journal.addPartner(3, 203, QStringLiteral("Ettemaksja"));
        journal.addReference(11, 201, QStringLiteral("Leping 11"));
        journal.addReference(12, 201, QStringLiteral("Arve 12"));
        journal.addEntry(1, QDate(2026, 1, 5), 201, QStringLiteral("60"), false, QStringLiteral("EUR"), 11);
        journal.addEntry(2, QDate(2026, 1, 6), 201, QStringLiteral("40"), false, QStringLiteral("EUR"), 11);
        journal.addEntry(3, QDate(2026, 1, 7), 201, QStringLiteral("30"), false, QStringLiteral("EUR"), 12);
        journal.addEntry(7, QDate(2026, 1, 3), 203, QStringLiteral("30"), true);
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Zero in either argument means no filter. Both are set before AfterConstruction and
    // RunReport, so the run already works with them.
    QPointer<TfmTasumataArvedAru> window(int subAccount, int balanceFilter) {
        QPointer<TfmTasumataArvedAru> w = new TfmTasumataArvedAru(set.services, nullptr, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->SetData(new TdmTasumataArvedAru(journal.db));
        w->AllkontoNr = subAccount;
        w->SaldoFilter = balanceFilter;
        w->AfterConstruction();
        w->resize(900, 700);
        w->show();
        w->RunReport();
        return w;
    }
    // The texts in list order, so a comparison also catches lines that are swapped or left over.
    static QStringList lines(QListWidget* list) {
        QStringList l;
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
        return l;
    }
};

TEST_F(UnpaidInvoicesWindow, ParameterLinesFollowTheFilters) {
    // partners is the number of partner rows left by the filter: both without one, partner 1 for
    // sub-account 201, and partner 3 for negative balances.
    struct Case {
        const char* name;
        int subAccount;
        int balanceFilter;
        QStringList lines;
        int partners;
    };
    const Case cases[] = {
        {"no filters", 0, 0, {}, 2},
        {"one sub-account", 201, 0, {QStringLiteral("Allkonto: 201")}, 1},
        {"negative balances", 0, 3, {QStringLiteral("Negatiivse saldoga")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfmTasumataArvedAru> w = window(c.subAccount, c.balanceFilter);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tarnijatega arveldamine"));
        EXPECT_EQ(lines(child<QListWidget>(w, QStringLiteral("lbAruParams"))), c.lines);
        EXPECT_EQ(w->data()->quPartnerid->recordCount(), c.partners);
        w->close();
        // Deletes the closed window at once, so the next case does not start with the previous one
        // still waiting for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UnpaidInvoicesWindow, OnlyAReferenceOfOneDebtEntryOpensIt) {
    // Limited to sub-account 201, the run has a single partner, so the reference grid shows
    // exactly its references 11 and 12.
    QPointer<TfmTasumataArvedAru> w = window(201, 0);
    auto* refs = child<QTableView>(w, QStringLiteral("dgrArveViited"));
    ASSERT_EQ(refs->model()->rowCount(), 2);
    auto* tabs = child<QTabWidget>(w, QStringLiteral("PageControl1"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Alamsaldod"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fifo"));
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("dgrVolaDetSaldod"))->model()->rowCount(), 1);
    // Finds the first visible column. A hidden one has no rectangle to click in, so the mouse
    // events below would miss the row.
    int shown = 0;
    while (refs->isColumnHidden(shown))
        ++shown;
    // Both rows are double-clicked in turn and the result is checked once at the end, so an entry
    // wrongly opened from the first reference would show up in the list too.
    for (int row : {0, 1}) {
        refs->setCurrentIndex(refs->model()->index(row, shown));
        const QPoint at = refs->visualRect(refs->currentIndex()).center();
        // A double click follows the press of its first click.
        QTest::mousePress(refs->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(refs->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(refs->viewport(), Qt::LeftButton, {}, at);
    }
    // The first reference has two debt entries; the second one.
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{3, 0}}));
    w->close();
}

TEST_F(UnpaidInvoicesWindow, ThePaymentCompositionRefreshesOnePartner) {
    QPointer<TfmTasumataArvedAru> w = window(0, 0);
    // Posted after the window has run, so the partner row on screen still has the old balance
    // until it is refreshed.
    journal.addEntry(8, QDate(2026, 1, 9), 203, QStringLiteral("50"), false);
    // The refresh goes by partner id 3, not by the sub-account 203 that the entry was posted on.
    w->UuendaPartneriPais(true, 3, QStringLiteral("EUR"));
    auto& q = *w->data()->quPartnerid;
    // The row is looked up by id, so the check does not depend on where the refresh leaves the
    // cursor.
    ASSERT_TRUE(q.locate(QStringLiteral("PART_ID"), 3));
    // The old -30 and the new invoice of 50 make 20.00.
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asDecimal().toString(), QStringLiteral("20.00"));
    w->close();
}

} // namespace
} // namespace zq::test
