// The pay-out window offscreen on the demo company: its currency, bank/cash,
// payment and summary grids, the row, group and summary buttons with their
// checks and the document dialog, the own account picked in a row, the
// bank's payment file of a summary row, "&Kinnita" storing a paid order into
// its entry, the payment-date filter and the question before unconfirmed
// changes are dropped.

#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/orders_ui/dlgmaksekorrexpsetup.h"
#include "payroll/orders_ui/dlgvmdokattr.h"
#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/payroll/orders_ui/palgaorderite_aknad.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fmtxtexportsetup.h"
#include "ui/framework/txtexport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdlgMakseKorrExpSetup;
using zq::payroll::TdlgVmDokAttr;
using zq::payroll::TfmTuletaMaksmised;
using zq::util::DialogAnswer;

// Column numbers of MaksedDBGrid as cell() uses them. They are positions and not names, so a
// column inserted in the window ahead of one of these moves it, and the numbers here must follow.
constexpr int kYlekSulas = 1;
constexpr int kPangakonto = 6;
constexpr int kSeisund = 7;
constexpr int kVmDokNr = 8;
constexpr int kVmDokNimi = 9;
// In a transfer row this column holds a combo box set as a cell widget, so it is reached with
// cellWidget() in valiOmaKonto() and not read as text.
constexpr int kMeiePangaKonto = 14;

// Each test builds its own window on two payments: order 2702 of person 4, an unpaid transfer
// without an own account, and order 2703 of person 5, paid in cash and under way. The expected
// values in the tests rest on this pair.
class TuletaMaksmisedWindowTest : public PalgaOrderTest {
protected:
    // The window pays out the demo's December orders as they were before
    // the clerk paid them.
    void SetUp() override {
        PalgaOrderTest::SetUp();
        // Runs after the base setup, which it needs, and before a test builds its window, so that
        // the window loads the orders in this state.
        demoDetsembriOrderidMaksmata();
    }
    // The grid row of the person's payment, with every payment shown.
    int rida(TfmTuletaMaksmised& w, int iKId) {
        // This has a side effect: the group filter is switched off and stays off for the rest of
        // the test. The click is made only while the box is ticked, because a click on an unticked
        // box would switch the filter on again.
        if (child<QCheckBox>(w, QStringLiteral("cbReadFiltPankKassa"))->isChecked())
            QTest::mouseClick(child<QCheckBox>(w, QStringLiteral("cbReadFiltPankKassa")), Qt::LeftButton);
        // NaidatudRead() holds indexes into Read(), one for each grid row in grid order. If it
        // were {1}, grid row 0 would show Read()[1]. The function returns the grid row, so a
        // caller that wants the payment has to go through NaidatudRead() again.
        const auto& naidatud = w.NaidatudRead();
        for (size_t i = 0; i < naidatud.size(); ++i)
            if (w.Maksmised().Read()[naidatud[i]].iKId == iKId)
                return int(i);
        // ADD_FAILURE marks the test failed but goes on, so a row number is still returned; ASSERT
        // macros can't be used in a function that returns a value.
        ADD_FAILURE() << "no row of person " << iKId;
        return 0;
    }
    // Row and column must lie inside the grid and the cell must hold an item, because the pointer
    // is used without a check.
    QString cell(QTableWidget* g, int row, int column) { return g->item(row, column)->text(); }
    QString cell(TfmTuletaMaksmised& w, int row, int column) {
        return cell(child<QTableWidget>(w, QStringLiteral("MaksedDBGrid")), row, column);
    }
    // Picks the own account in the row's cell.
    void valiOmaKonto(TfmTuletaMaksmised& w, int row, int pkontoId) {
        auto* valik = qobject_cast<QComboBox*>(
            child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->cellWidget(row, kMeiePangaKonto));
        ASSERT_NE(valik, nullptr);
        // The account is found by the id stored as item data, not by its place in the box. An
        // unknown id gives -1, which leaves the box without a choice.
        valik->setCurrentIndex(valik->findData(pkontoId));
        // Qt sends activated for a user's choice and not for setCurrentIndex(), so the signal is
        // sent by hand to make the window take the new account.
        Q_EMIT valik->activated(valik->currentIndex());
    }
    // Answers the next document dialog with OK after the change.
    QPointer<QTimer> vmDokOk(std::function<void(TdlgVmDokAttr&)> muuda = {}) {
        // Call this before the click that opens the dialog, since the click doesn't return until
        // the dialog is closed. The change is captured by value because it runs after this
        // function has returned.
        return whenModal([muuda](QWidget* w) {
            auto* dlg = qobject_cast<TdlgVmDokAttr*>(w);
            ASSERT_NE(dlg, nullptr);
            // An empty std::function tests false, and calling it would throw; without a change the
            // dialog is just accepted as it opened.
            if (muuda)
                muuda(*dlg);
            child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
        });
    }
    // Gives the row of OmaPKontoSumGrid, whose rows follow Kokkuvote(). It returns the first
    // match, which is enough with one cash and one transfer payment. Look the row up again after a
    // change of account or state instead of keeping the number, because the summary is made anew
    // from the payments.
    int kokkuRida(TfmTuletaMaksmised& w, bool sularaha) {
        for (size_t i = 0; i < w.Kokkuvote().size(); ++i)
            if (w.Kokkuvote()[i].onSularaha() == sularaha)
                return int(i);
        ADD_FAILURE() << "no summary row";
        return 0;
    }
    // As a fixture member it outlives the windows, which are local variables of the tests.
    WindowServicesSet set;
};

TEST_F(TuletaMaksmisedWindowTest, TheGridsSplitThePaymentsByBankCashAndOwnAccount) {
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // One currency in two groups: the upper panel without the currency grid.
    EXPECT_TRUE(child<QFrame>(w, QStringLiteral("panYlemine"))->isVisible());
    EXPECT_FALSE(child<QTableWidget>(w, QStringLiteral("ValuutadDBGrid"))->isVisible());
    EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("ValuutadDBGrid"))->rowCount(), 1);
    EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid"))->rowCount(), 2);
    // One payment day of the demo besides "(kõik)": the filter is offered.
    EXPECT_TRUE(child<QFrame>(w, QStringLiteral("panFilter"))->isVisible());
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->count(), 2);
    const auto& read = w.Maksmised().Read();
    ASSERT_EQ(read.size(), 2u);
    // The expected text is made with the program's own number formatter from the two payments, so
    // the check is about the sum and not about separators.
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("ValuutadDBGrid")), 0, 1),
              zq::db::formatNumber(QStringLiteral("#,##0.00"), read[0].valjaMaksta + read[1].valjaMaksta));

    // The transfer group first: its payment only, with the bank columns.
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid")), 0, 1),
              QStringLiteral("Ülekandega"));
    ASSERT_EQ(w.NaidatudRead().size(), 1u);
    EXPECT_EQ(read[w.NaidatudRead()[0]].iKId, 4);
    EXPECT_FALSE(child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->isColumnHidden(kPangakonto));
    // Row 1 is the cash group. A change of the current row alone is enough to switch the payments
    // shown, and with nothing but cash in view both bank columns are hidden.
    child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid"))->setCurrentCell(1, 0);
    ASSERT_EQ(w.NaidatudRead().size(), 1u);
    EXPECT_EQ(read[w.NaidatudRead()[0]].iKId, 5);
    EXPECT_TRUE(child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->isColumnHidden(kPangakonto));
    EXPECT_TRUE(child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->isColumnHidden(kMeiePangaKonto));
    // Without the group filter every row is shown with the bank columns.
    QTest::mouseClick(child<QCheckBox>(w, QStringLiteral("cbReadFiltPankKassa")), Qt::LeftButton);
    EXPECT_FALSE(w.PankKassaKaupa);
    EXPECT_EQ(w.NaidatudRead().size(), 2u);
    EXPECT_FALSE(child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->isColumnHidden(kPangakonto));
    // The rows of the group whose grid has the focus are marked.
    QApplication::setActiveWindow(&w);
    child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid"))->setFocus();
    child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid"))->setCurrentCell(0, 0);
    // Qt::NoBrush is the style of a background that was never set, so any other style means that
    // the row is marked.
    const auto taust = [&w](int row) {
        return child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->item(row, 0)->background().style();
    };
    // The box is already off here, so rida() finds the row without a click and the focus stays in
    // the group grid.
    EXPECT_NE(taust(rida(w, 4)), Qt::NoBrush);
    EXPECT_EQ(taust(rida(w, 5)), Qt::NoBrush);
    child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->setFocus();
    // The group grid still has the transfer row as its current one; the mark is gone because the
    // focus moved to the payments.
    EXPECT_EQ(taust(rida(w, 4)), Qt::NoBrush);

    // The summary: cash first, the transfer without an own account.
    ASSERT_EQ(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->rowCount(), 2);
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), 0, 0),
              QStringLiteral("Sularahas"));
    // Column 3 has the cash payment's whole sum because it is already under way. Marked unpaid,
    // the sum moves to column 2, as the test of the group and summary buttons shows.
    EXPECT_EQ(
        cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), 0, 3),
        zq::db::formatNumber(QStringLiteral("#,##0.00"), read[w.NaidatudRead()[rida(w, 5)]].valjaMaksta));
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), 1, 0),
              QStringLiteral("(meie pangakonto määramata)"));
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(1, 0);
    // Without an own account the transfer can be neither exported nor marked, so these buttons are
    // off although the row is selected.
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btExpMakseKorr"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKokkuMakseToos"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKokkuMaksmata"))->isEnabled());

    // An own account picked in the row names the summary row.
    valiOmaKonto(w, rida(w, 4), 1);
    // Looked up after the account was picked, as the pick changes the summary.
    const int k = kokkuRida(w, false);
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), k, 0),
              w.Maksmised().OmaKonto(1)->pkontoNimi);
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(k, 0);
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("btExpMakseKorr"))->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("btKokkuMakseToos"))->isEnabled());
    // Picking an account is already an unconfirmed change, which is what this button waits for.
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());

    // The summary row's own account for all its payments, from the list.
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("btOmaPKontoSum"))->isEnabled());
    QString pealkiri;
    auto t = whenModal([&pealkiri](QWidget* d) {
        auto* valik = qobject_cast<zq::ui::TfmLihtValikuList*>(d);
        ASSERT_NE(valik, nullptr);
        pealkiri = valik->windowTitle();
        // The list is searched by the account id as text. Account 2 differs from the account 1
        // picked before, so the check of pkontoId below proves that the choice reached the
        // payment.
        ASSERT_TRUE(valik->LocateValue(QStringLiteral("2")));
        valik->AcceptChoice();
    });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btOmaPKontoSum")), Qt::LeftButton);
    EXPECT_EQ(pealkiri, QStringLiteral("Oma firma arvelduskontod"));
    EXPECT_EQ(w.Maksmised().Read()[w.NaidatudRead()[rida(w, 4)]].pkontoId, 2);
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), kokkuRida(w, false), 0),
              w.Maksmised().OmaKonto(2)->pkontoNimi);
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(kokkuRida(w, true), 0);
    // A cash payment goes through no bank account, so there is nothing to choose for this row.
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btOmaPKontoSum"))->isEnabled());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The text export takes the payments, the bank/cash groups and the
// currencies as their grids show them, and a kept export list follows the
// grids when they show other rows.
TEST_F(TuletaMaksmisedWindowTest, TheTextExportHoldsTheRowsTheGridsShow) {
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    zq::ui::TdmTxtExport m;
    // The export is first bound to the window and then filled by it; the entries checked below
    // come from AddExportData().
    ASSERT_TRUE(m.BindForm(&w));
    ASSERT_TRUE(w.AddExportData(m));
    const zq::ui::TxtExportEntries& entries = m.Entries();
    ASSERT_EQ(entries.count(), 3);
    // The grids stand in the order in which the window adds its entries, and captions follows the
    // same order, so one index serves all three.
    QTableWidget* grids[] = {child<QTableWidget>(w, QStringLiteral("MaksedDBGrid")),
                             child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid")),
                             child<QTableWidget>(w, QStringLiteral("ValuutadDBGrid"))};
    const char* captions[] = {"Maksed", "Pank/Kassa", "Valuuta"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(entries.at(i).caption, QString::fromUtf8(captions[i]));
        zq::db::DataSet* ds = entries.at(i).dataSet;
        ASSERT_NE(ds, nullptr);
        // Row and column counts are asserted first, because the loops below use the dataset's
        // positions to reach into the grid.
        ASSERT_EQ(ds->recordCount(), grids[i]->rowCount());
        ASSERT_EQ(ds->fieldCount(), grids[i]->columnCount());
        int r = 0;
        for (ds->first(); !ds->eof(); ds->next(), ++r)
            for (int c = 0; c < ds->fieldCount(); ++c) {
                EXPECT_EQ(ds->field(c)->displayLabel(), grids[i]->horizontalHeaderItem(c)->text());
                EXPECT_EQ(ds->field(c)->asString(), cell(grids[i], r, c));
                // Hidden grid columns are still fields of the dataset but are marked invisible, so
                // the two keep the same column numbers.
                EXPECT_EQ(ds->field(c)->isVisible(), !grids[i]->isColumnHidden(c));
            }
    }
    const auto& read = w.Maksmised().Read();
    const auto exported = [&m] {
        // Emptied first, so that the text returned can't be left from an earlier export in the
        // same test.
        QGuiApplication::clipboard()->clear();
        // Execute() shows the setup dialog and waits for it, so the callback that ticks the
        // clipboard box and presses OK has to be in place before.
        whenModal([](QWidget* d) {
            auto* dlg = qobject_cast<zq::ui::TfmTxtExportSetup*>(d);
            ASSERT_NE(dlg, nullptr);
            zq::test::child<QCheckBox>(*dlg, QStringLiteral("cbCopyToClipBoard"))->setChecked(true);
            QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
        });
        m.Execute();
        return QGuiApplication::clipboard()->text();
    };
    // The transfer group's payment; then the cash group's, through the
    // same kept list.
    ASSERT_EQ(w.NaidatudRead().size(), 1u);
    // The window opens on the transfer group, so this is person 4's name. It is read before the
    // group changes, to be looked for as missing in the cash export.
    const QString ylek = read[w.NaidatudRead()[0]].isikKoguNimi;
    // The group is changed after AddExportData() was called, and that call isn't repeated. The
    // export can be right only if its datasets follow the grid.
    child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid"))->setCurrentCell(1, 0);
    ASSERT_EQ(w.NaidatudRead().size(), 1u);
    const QString sulas = read[w.NaidatudRead()[0]].isikKoguNimi;
    QString text = exported();
    EXPECT_TRUE(text.contains(QStringLiteral("Isik"))) << text.toStdString();
    EXPECT_TRUE(text.contains(sulas)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sularahas"))) << text.toStdString();
    EXPECT_FALSE(text.contains(ylek)) << text.toStdString();
    // Every row once the group filter is off.
    QTest::mouseClick(child<QCheckBox>(w, QStringLiteral("cbReadFiltPankKassa")), Qt::LeftButton);
    text = exported();
    EXPECT_TRUE(text.contains(sulas)) << text.toStdString();
    EXPECT_TRUE(text.contains(ylek)) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3) << "a caption line and two payments";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TuletaMaksmisedWindowTest, ARowMarkedPaidIsConfirmedIntoItsEntryWithKinnita) {
    // These two are declared before the window and captured by reference, so they are still there
    // whenever the window calls back.
    QList<int> uuendatud;
    int listid = 0;
    auto aknad = std::make_unique<ScriptedMaksmisteAknad>();
    aknad->palgaOrderUuendatud = [&uuendatud](int id) { uuendatud << id; };
    aknad->palgaOrderid = [&listid] { ++listid; };
    TfmTuletaMaksmised w(set.services, zq(), *palk, std::move(aknad));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Palgaorderite summade väljamaksmine"));
    const int sulas = rida(w, 5);
    EXPECT_EQ(cell(w, sulas, kYlekSulas), QStringLiteral("Sularahas"));
    EXPECT_EQ(cell(w, sulas, kSeisund), QStringLiteral("Makse töös"));
    // The cash payment was loaded as under way, which is no change made in this window, so there
    // is nothing to confirm.
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());

    // A transfer without the own account stays unpaid.
    child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->setCurrentCell(rida(w, 4), 0);
    // The order has no own account yet, so the button answers with a message. No callback is set
    // for the document dialog, because the refusal comes without it.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btMakseToos")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Meie pangakonto määramata!")});
    EXPECT_EQ(cell(w, rida(w, 4), kSeisund), QStringLiteral("Pole makstud"));
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());

    // The id is read now, because the confirmed payment leaves the list and could not be found
    // there afterwards.
    const int id = w.Maksmised().Read()[w.NaidatudRead()[size_t(sulas)]].palgaorderiHeadId;
    child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->setCurrentCell(sulas, 0);
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("btMakstud"))->isEnabled());
    // The document dialog is captioned by the button and edits the cash
    // settings.
    QString pealkiri;
    // Prepared before the click on btMakstud. The name typed here is to reach both the row and the
    // window's cash settings, KassaSeaded, where the next dialog can find it.
    auto t = vmDokOk([&pealkiri](TdlgVmDokAttr& dlg) {
        pealkiri = dlg.windowTitle();
        child<QLineEdit>(dlg, QStringLiteral("edVM_DOK_NIMI"))->setText(QStringLiteral("Kassa"));
    });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btMakstud")), Qt::LeftButton);
    EXPECT_EQ(pealkiri, QStringLiteral("Märgi aktiivne rida \"Makstud\""));
    EXPECT_EQ(w.KassaSeaded.vmDokNimi, QStringLiteral("Kassa"));
    EXPECT_EQ(cell(w, sulas, kSeisund), QStringLiteral("Makse teostatud"));
    EXPECT_EQ(cell(w, sulas, kVmDokNimi), QStringLiteral("Kassa"));
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btKinnita")), Qt::LeftButton);
    // COALESCE turns a missing entry into 0, so an order that was stored but not posted fails the
    // comparison.
    EXPECT_GT(value(QStringLiteral("SELECT COALESCE(KANDE_HEAD_ID, 0) FROM PALGAORDERI_HEAD WHERE "
                                   "PALGAORDERI_HEAD_ID = :H"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              0);
    // A stored order is no longer waiting for payment, so the window must have dropped it from its
    // list.
    for (const auto& r : w.Maksmised().Read())
        EXPECT_NE(r.palgaorderiHeadId, id);
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());
    EXPECT_EQ(uuendatud, QList<int>{id}) << "the stored order's window reloads";
    EXPECT_EQ(listid, 1) << "and the orders list re-runs";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TuletaMaksmisedWindowTest, ACancelledDocumentDialogChangesNothing) {
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->setCurrentCell(rida(w, 5), 0);
    // The cast names QDialog because whenModal() hands over a plain QWidget, which has no
    // reject().
    auto t = whenModal([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btMakstud")), Qt::LeftButton);
    EXPECT_EQ(cell(w, rida(w, 5), kSeisund), QStringLiteral("Makse töös"));
    // Besides the unchanged state in the grid, the window must have no pending change, or closing
    // it would ask a needless question.
    EXPECT_FALSE(w.Maksmised().OnMuudatusi());
}

TEST_F(TuletaMaksmisedWindowTest, TheGroupAndSummaryButtonsChangeTheRowsThatPass) {
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The transfer group without an own account: nothing changes.
    child<QTableWidget>(w, QStringLiteral("PankKassaDBGrid"))->setCurrentCell(0, 0);
    // Unticking the box tells the window to leave the documents alone. The choice is kept even
    // though the change itself is refused, and the later dialog of this test checks that.
    auto t = vmDokOk([](TdlgVmDokAttr& dlg) {
        child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->setChecked(false);
    });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btPankKasMakseToos")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Osadel maksetel on meie pangakonto määramata!")});
    // The window still filters by group here, so the first shown row is the transfer. State 0 is
    // the one the grid shows as "Pole makstud".
    EXPECT_EQ(w.Maksmised().Read()[w.NaidatudRead()[0]].makseSeisund, 0);

    // The cash summary row back to unpaid: no dialog, no document change.
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(kokkuRida(w, true), 0);
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("btKokkuMaksmata"))->isEnabled());
    // No callback is set up before this click: going back to unpaid must not open the document
    // dialog, which would otherwise wait for an answer.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btKokkuMaksmata")), Qt::LeftButton);
    const int k = kokkuRida(w, true);
    EXPECT_EQ(cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), k, 3), QStringLiteral("0,00"));
    EXPECT_NE(cell(child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid")), k, 2), QStringLiteral("0,00"));

    // Numbered documents for the transfer once it has an own account.
    valiOmaKonto(w, rida(w, 4), 1);
    // The account comes first, since without it the transfer would be refused again, and the
    // summary row is selected after that because the pick changes the summary.
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(kokkuRida(w, false), 0);
    // The window kept the box left off before.
    auto t2 = vmDokOk([](TdlgVmDokAttr& dlg) {
        EXPECT_FALSE(child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->isChecked());
        child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->setChecked(true);
        // Switches to generated numbers, which start from the value typed into the next field.
        child<QRadioButton>(dlg, QStringLiteral("rbVmDokNrGen"))->setChecked(true);
        child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->setText(QStringLiteral("500"));
    });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btKokkuMakstud")), Qt::LeftButton);
    const int r = rida(w, 4);
    EXPECT_EQ(cell(w, r, kSeisund), QStringLiteral("Makse teostatud"));
    EXPECT_EQ(cell(w, r, kVmDokNr), QStringLiteral("500"));
    EXPECT_EQ(cell(w, r, kVmDokNimi), QStringLiteral("Mk"));
    // One payment used one number: it got 500, and the window keeps 501 as the start for the next
    // documents.
    EXPECT_EQ(w.PankSeaded.vmDokNrAlates, 501);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TuletaMaksmisedWindowTest, MaksekorrWritesTheBanksFileAndMarksItsRowsInWork) {
    const QString dokKaust = folder.file(QStringLiteral("dokumendid"));
    const QString firmaIni = zq().GetFirmaIniFileName();
    // The company's settings file is removed before the folder is written, so that no other
    // setting in it has a say in the test.
    QFile::remove(firmaIni);
    zq::util::TUTF8IniFile(firmaIni).WriteString(QStringLiteral("PREFERENCES"),
                                                 QStringLiteral("Firmadok_kataloog"), dokKaust);
    // Changed before the window is built, so that it works with the bank's new code.
    exec({QStringLiteral("UPDATE PANGAD SET PANGA_KOOD = '767' WHERE PANK_ID = 1")});
    // The question whether to create the folder comes up during the export click, so its answer is
    // scripted in advance.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    valiOmaKonto(w, rida(w, 4), 1);
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(kokkuRida(w, false), 0);
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("btExpMakseKorr"))->isEnabled());

    // Cancelled: no file, no state.
    auto t = whenModal([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btExpMakseKorr")), Qt::LeftButton);
    // The folder is made by an export that goes through, so a cancelled one must not leave even an
    // empty folder.
    EXPECT_FALSE(QDir(dokKaust + QStringLiteral("/Maksekorr")).exists());
    EXPECT_EQ(cell(w, rida(w, 4), kSeisund), QStringLiteral("Pole makstud"));

    QStringList formaadid;
    auto t2 = whenModal([&formaadid](QWidget* d) {
        auto* dlg = qobject_cast<TdlgMakseKorrExpSetup*>(d);
        ASSERT_NE(dlg, nullptr);
        // The format buttons are read in the dialog's own order, and the check after the click
        // compares that order as well as the names.
        for (QRadioButton* b : dlg->formaadiNupud)
            formaadid << b->text();
        child<QRadioButton>(dlg, QStringLiteral("rbVmDokNrGen"))->setChecked(true);
        child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->setText(QStringLiteral("100"));
        child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
    });
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btExpMakseKorr")), Qt::LeftButton);
    EXPECT_EQ(formaadid,
              (QStringList{QStringLiteral("ISO_XML"), QStringLiteral("TH5"), QStringLiteral("TH6_IBAN")}));
    const QString nimi = w.Maksmised().MakseFailiNimi();
    ASSERT_FALSE(nimi.isEmpty());
    // One message in all also shows that the cancelled attempt reported nothing.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Maksekorraldused (1 tk) eksporditud faili:\r\n") + nimi);
    QFile f(nimi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    // The document number typed in the dialog goes into the file as the payment's InstrId, the
    // same 100 that the grid shows below.
    EXPECT_TRUE(xml.contains("<InstrId>100</InstrId>")) << xml.toStdString();
    const int r = rida(w, 4);
    EXPECT_EQ(cell(w, r, kSeisund), QStringLiteral("Makse töös"));
    EXPECT_EQ(cell(w, r, kVmDokNr), QStringLiteral("100"));
    // The file held one payment, so the numbering moved on by one, from 100 to 101.
    EXPECT_EQ(w.PankSeaded.vmDokNrAlates, 101);
    child<QTableWidget>(w, QStringLiteral("OmaPKontoSumGrid"))->setCurrentCell(kokkuRida(w, false), 0);
    // The row's one payment is now under way, so nothing is left to export and the same payment
    // can't go into a second file.
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btExpMakseKorr"))->isEnabled());

    // Closing asks with the file named.
    const QString kysimus = QStringLiteral("Väljamaksmiseks valitud orderite kohta koostati maksekorralduste "
                                           "fail!\n\rKas soovid sulgeda vormi ilma kinnitamata?");
    dialogs.Answer(DialogAnswer::No, kysimus);
    // Asked directly instead of closing the window, so the answer can be checked while the window
    // stays open. A false result means that it must not close.
    EXPECT_FALSE(w.FormCloseQuery());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The file points at this test's folder, so it is removed again before the test ends.
    QFile::remove(firmaIni);
}

TEST_F(TuletaMaksmisedWindowTest, TheDateFilterReloadsThePaymentsOfTheChosenDays) {
    // Moves person 5's payment to a day of its own, so the filter has two days to tell apart; with
    // "(kõik)" that makes the three items counted below. The limit on the id keeps the person's
    // orders of earlier months as they are.
    exec({QStringLiteral(
        "UPDATE PALGAORDERI_HEAD SET MAKSE_KUUP = '2027-01-20' WHERE I_K_ID = 5 AND STATE = 0 "
        "AND PALGAORDERI_HEAD_ID > 2700")});
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(child<QFrame>(w, QStringLiteral("panFilter"))->isVisible());
    ASSERT_EQ(child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->count(), 3);
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->itemText(0),
              QStringLiteral("(kõik)"));
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("cbMakseKuupTingFilt"))->currentText(),
              QStringLiteral("<="));
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btOtsi"))->isEnabled());
    // Here paev is the index in the day box and ting the index of the comparison, where 1 is "<=".
    // Day 2 with "<=" takes both payments, while day 2 with comparison 0 takes just that day's,
    // person 5. Day 0 is "(kõik)" and gives both whatever the comparison.
    const struct {
        int paev;
        int ting;
        std::vector<int> isikud;
    } juhud[] = {{2, 1, {4, 5}}, {1, 1, {4}}, {2, 0, {5}}, {0, 0, {4, 5}}};
    for (const auto& juht : juhud) {
        // Puts both indexes into one number for the failure text: day 2 with comparison 1 reads
        // 21.
        SCOPED_TRACE(juht.paev * 10 + juht.ting);
        child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->setCurrentIndex(juht.paev);
        child<QComboBox>(w, QStringLiteral("cbMakseKuupTingFilt"))->setCurrentIndex(juht.ting);
        // Setting an index from code doesn't send activated, so it is sent here; after it the
        // search button must be enabled, and the search turns it off again.
        Q_EMIT child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->activated(juht.paev);
        EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("btOtsi"))->isEnabled());
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
        EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btOtsi"))->isEnabled());
        std::vector<int> isikud;
        for (const auto& r : w.Maksmised().Read())
            isikud.push_back(r.iKId);
        // Sorted because the case lists the persons expected and not the order in which the
        // payments were loaded.
        std::sort(isikud.begin(), isikud.end());
        EXPECT_EQ(isikud, juht.isikud);
    }
    // With an unconfirmed change a No keeps the rows and the controls.
    child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->setCurrentIndex(1);
    Q_EMIT child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->activated(1);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    valiOmaKonto(w, rida(w, 4), 1);
    ASSERT_TRUE(w.Maksmised().OnMuudatusi());
    child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->setCurrentIndex(2);
    Q_EMIT child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->activated(2);
    // The new day is chosen but not yet searched, so the question comes with the click below.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Muudatused on kinnitamata! Tühistame?"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_TRUE(w.Maksmised().OnMuudatusi());
    // The box returns to 1, the day last searched for, so the controls again describe the rows in
    // the grid.
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("dblcMakseKuupFilt"))->currentIndex(), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TuletaMaksmisedWindowTest, UnconfirmedChangesAreAskedAboutBeforeClosing) {
    TfmTuletaMaksmised w(set.services, zq(), *palk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->setCurrentCell(rida(w, 5), 0);
    // The cash payment was under way, so marking it unpaid is a real change, made without the
    // document dialog.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btMaksmata")), Qt::LeftButton);
    EXPECT_EQ(cell(w, rida(w, 5), kSeisund), QStringLiteral("Pole makstud"));
    // Each answer is scripted just before the call that asks. After No the change must still be
    // pending, otherwise the second call would have nothing to ask about.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Muudatused on kinnitamata! Tühistame?"));
    EXPECT_FALSE(w.FormCloseQuery());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Muudatused on kinnitamata! Tühistame?"));
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "Isik" and "Palgaord" open the current row's person card and order.
TEST_F(TuletaMaksmisedWindowTest, TheRowButtonsOpenThePersonAndTheOrder) {
    QList<int> isikud, orderid;
    auto aknad = std::make_unique<ScriptedMaksmisteAknad>();
    // The callback gets a second number, which this test has no use for; the person's id is
    // enough.
    aknad->isikuKaart = [&isikud](int iKId, int) { isikud << iKId; };
    aknad->palgaOrder = [&orderid](int id) { orderid << id; };
    TfmTuletaMaksmised w(set.services, zq(), *palk, std::move(aknad));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int iKId : {4, 5}) {
        // The current row decides what the buttons open. On the first turn rida() switches the
        // group filter off, so both payments are in the grid for the rest of the loop.
        child<QTableWidget>(w, QStringLiteral("MaksedDBGrid"))->setCurrentCell(rida(w, iKId), 3);
        auto* isik = child<QPushButton>(w, QStringLiteral("btAvaIsik"));
        auto* ord = child<QPushButton>(w, QStringLiteral("btAvaPalgaOrd"));
        EXPECT_EQ(isik->text(), QStringLiteral("Isik"));
        EXPECT_EQ(ord->text(), QStringLiteral("Palgaord"));
        ASSERT_TRUE(isik->isEnabled());
        ASSERT_TRUE(ord->isEnabled());
        isik->click();
        ord->click();
    }
    EXPECT_EQ(isikud, (QList<int>{4, 5}));
    // Order ids belong to the persons in the same order: 4 has 2702 and 5 has 2703. One entry for
    // each turn also shows that a click opens its window once.
    EXPECT_EQ(orderid, (QList<int>{2702, 2703}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
