// "Tu&leta" of a stock-document window: the sales order's invoice made from
// it with rows linked to the order, "Ava alus&dokument" back to the order,
// and a derivation that fails leaving neither a document nor a window.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/dmartprnjob.h"
#include "shell/common/main_client_area.h"
#include "warehouse/print_ui/fmartprnjobedit.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmrdokmdi.h"
#include "warehouse/shell/kassadokument_commands.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace zq::warehouse;

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;

// The tests drive the real commands and then compare two views of the result: the windows in the
// client area, and row counts read from the company database as its owner. The second view shows
// leftovers that no window would reveal.
class LDokDeriveMenuTest : public LDokProgramTest {
protected:
    // The demo's sales order 1 (head 2) in its window.
    TfmLDokMDI* openOrder(TfmMainLadu& w) {
        w.show();
        // OpenLDok takes the head id, not the document number: head 2 is order number 1. The cast
        // gives null if another kind of window, or none, comes back.
        auto* order = qobject_cast<TfmLDokMDI*>(w.LaodokumentCommands().OpenLDok(2));
        EXPECT_NE(order, nullptr);
        return order;
    }
    // subWindowList lists windows in creation order by default, so last() on the result is the
    // newest document and the opened ids can be compared as a sequence.
    QList<TfmLDokMDI*> windowsOf(TfmMainLadu& w) {
        QList<TfmLDokMDI*> list;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* m = qobject_cast<TfmLDokMDI*>(sub->widget()))
                list << m;
        return list;
    }
    // The invoice type's item, directly in the menu or in its group's.
    static QAction* find(QMenu* menu, const QString& text) {
        // Searches depth first and returns the first item whose text matches exactly, or null. A
        // group whose own text matches is returned itself, before its submenu is looked into.
        for (QAction* a : menu->actions()) {
            if (a->text() == text)
                return a;
            if (a->menu())
                if (QAction* inner = find(a->menu(), text))
                    return inner;
        }
        return nullptr;
    }
    QAction* invoiceItem(TfmLDokMDI* order) {
        return find(zq::test::child<QMenu>(order, QStringLiteral("mnTuletaLaoDok")),
                    QStringLiteral("Müügiarve"));
    }
    // Reads through the owner's connection rather than the window's datasets, so it tells what is
    // really stored.
    int count(const QString& sql) { return selectAsOwner(sysFirma, sql).toInt(); }
};

TEST_F(LDokDeriveMenuTest, TheOrdersInvoiceIsDerivedWithLinkedRowsAndLeadsBack) {
    TfmMainLadu& w = companyOpen();
    TfmLDokMDI* order = openOrder(w);
    ASSERT_NE(order, nullptr);
    auto* tuleta = zq::test::child<QMenu>(order, QStringLiteral("mnuTuletaDok"));
    EXPECT_TRUE(tuleta->menuAction()->isVisible());
    EXPECT_TRUE(tuleta->isEnabled()) << "a confirmed order";
    QAction* item = invoiceItem(order);
    ASSERT_NE(item, nullptr);
    item->trigger();

    const QList<TfmLDokMDI*> open = windowsOf(w);
    // The order's window stays open beside the new invoice, hence two.
    ASSERT_EQ(open.size(), 2);
    TfmLDokMDI* invoice = open.last();
    ASSERT_NE(invoice, order);
    zq::stockdocs::TdmLDokDesktop& e = *invoice->Desktop();
    EXPECT_EQ(e.DokTyypKood().trimmed(), QStringLiteral("MYA"));
    // The base is stored as the order's head id, 2, whereas the rows below display the order's
    // number, 1.
    EXPECT_EQ(e.quLDokHead().value(QStringLiteral("ALUSDOK_ID")).toInt(), 2);
    EXPECT_EQ(e.quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 1);
    zq::db::QueryDataSet& rows = e.quLDokRead();
    QStringList links;
    // This walks the invoice window's own dataset and leaves it at the end, so later checks must
    // not count on its current row.
    for (rows.first(); !rows.eof(); rows.next())
        links << rows.fieldByName(QStringLiteral("TELL_REA_NUM")).displayText();
    EXPECT_EQ(links, (QStringList{QStringLiteral("1"), QStringLiteral("1")})) << "both rows show order 1";
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();

    // "Ava alus&dokument" brings the order's window forward.
    auto* alus = zq::test::child<QAction>(invoice, QStringLiteral("Avaalusdokument1"));
    EXPECT_TRUE(alus->isVisible());
    alus->trigger();
    EXPECT_EQ(w.ClientArea()->activeSubWindow()->widget(), order);
    // Still two windows: the command activated the order's existing window instead of opening
    // another one.
    EXPECT_EQ(windowsOf(w).size(), 2);
    // The order itself has no base.
    EXPECT_FALSE(zq::test::child<QAction>(order, QStringLiteral("Avaalusdokument1"))->isVisible());
    // No message had been shown up to the check above, so the first one in the list belongs to
    // this click.
    zq::test::child<QPushButton>(order, QStringLiteral("btEelmine"))->click();
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Alusdokument puudub"));
}

TEST_F(LDokDeriveMenuTest, AFailingDerivationLeavesNoDocumentAndNoWindow) {
    TfmMainLadu& w = companyOpen();
    TfmLDokMDI* order = openOrder(w);
    ASSERT_NE(order, nullptr);
    // The second row of every new document fails in the database.
    execAsOwner(sysFirma, {QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_ROW FOR L_DOK_READ BEFORE INSERT AS "
                                          "BEGIN IF (NEW.ART_ID = 'VIHIK' AND NEW.L_DOK_HEAD_ID > 4) THEN "
                                          "NEW.KOGUS = 1 / 0; END")});
    // Heads in state 2 are left out of this count, while L_DOK_READ is counted whole. The order's
    // rows are PLIIATS and then VIHIK, so the first new row goes in and the second divides by
    // zero; an equal row count afterwards means the first was taken back too.
    const QString heads = QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE STATE <> 2");
    const QString rowsSql = QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ");
    const int before = count(heads), rowsBefore = count(rowsSql);
    QAction* item = invoiceItem(order);
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The one window left is the order's.
    EXPECT_EQ(windowsOf(w).size(), 1) << "no window of the new document";
    EXPECT_EQ(count(heads), before) << "no half document";
    EXPECT_EQ(count(rowsSql), rowsBefore);
    // The menu command reports the failure as a message and trigger() returns normally. The cash
    // command further down, called directly, throws to its caller instead.
    ASSERT_FALSE(dialogs.Messages().isEmpty()) << "the failure is shown";
}

// A cash receipt derived from the stock document it pays: the partner, the
// total, the base and an explanation naming the base; the counter document
// leaves the reference number. A receipt whose derivation fails after its
// head exists goes, with no window.
TEST_F(LDokDeriveMenuTest, ACashReceiptIsDerivedFromItsBaseOrNotMadeAtAll) {
    TfmMainLadu& w = companyOpen();
    // The cash windows take the program's window services.
    w.setWindowServices(&set.services);
    TfmLDokMDI* order = openOrder(w);
    ASSERT_NE(order, nullptr);
    // Stays -1 when no cash type matches, which the assertion after the loop catches. NewRDok
    // takes the position in the cash set, not the code, so the position is looked up here. The
    // code is trimmed before comparing, so padding does not matter.
    int kso = -1;
    zq::posting::RDokDescSet& cash = w.DokTypes()->cashSet();
    for (int i = 0; i < cash.Count() && kso < 0; ++i)
        if (cash.at(i).tehLiikKood.trimmed() == QLatin1String("KSO"))
            kso = i;
    ASSERT_GE(kso, 0);
    zq::db::QueryDataSet& base = order->Desktop()->quLDokHead();
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET VIITENUMBER = '2026552103' WHERE L_DOK_HEAD_ID = 2")});
    // The reference number was written behind the open order's back, and its dataset shows the new
    // value after being read again. Without this the first case could derive from the old head.
    base.refresh();
    const auto cashWindows = [&w] {
        QList<zq::sales::TfmRDokMDI*> list;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* r = qobject_cast<zq::sales::TfmRDokMDI*>(sub->widget()))
                list << r;
        return list;
    };
    // Both cases use the same base. An ordinary receipt takes over 2026552103, and a counter
    // document leaves the field empty; all the other values are expected alike.
    const struct {
        bool counter;
        const char* viitenumber;
    } cases[] = {{false, "2026552103"}, {true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        // Taken anew in each case, so the check for one more window holds whether or not the
        // previous receipt's window is still there.
        const int before = int(cashWindows().size());
        w.KassadokumentCommands().NewRDok(kso, order, c.counter);
        const QList<zq::sales::TfmRDokMDI*> open = cashWindows();
        ASSERT_EQ(open.size(), before + 1);
        zq::db::QueryDataSet& head = open.last()->Engine()->quRDok();
        EXPECT_EQ(head.value(QStringLiteral("PART_ID")).toInt(),
                  base.value(QStringLiteral("PART_ID")).toInt());
        EXPECT_EQ(head.value(QStringLiteral("ALUSDOK_ID")).toInt(), 2);
        EXPECT_EQ(head.value(QStringLiteral("ALUSDOK_KLASS")).toInt(), 2);
        // Compared as decimals, so the total has to match exactly, with no rounding through
        // floating point.
        EXPECT_EQ(head.fieldByName(QStringLiteral("SUMMA")).asDecimal(),
                  base.fieldByName(QStringLiteral("KOIK_KOKKU_VAL")).asDecimal());
        EXPECT_TRUE(head.value(QStringLiteral("SELGITUS")).toString().contains(QStringLiteral("Alus: ")));
        EXPECT_EQ(head.value(QStringLiteral("VIITENUMBER")).toString().trimmed(),
                  QLatin1String(c.viitenumber));
        // Drops the edit of this receipt before the next one is derived from the same base.
        open.last()->Engine()->CancelEdit();
    }

    // The derived values cannot be written: no receipt and no window.
    execAsOwner(sysFirma, {QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_BASE FOR R_DOK BEFORE UPDATE AS "
                                          "BEGIN IF (NEW.ALUSDOK_ID = 2) THEN NEW.SUMMA = 1 / 0; END")});
    // The trigger fires on update, so the insert of the receipt's head succeeds and writing its
    // derived values fails. An unchanged count therefore means that a head which already existed
    // was removed. Both counts are taken after the loop, so whatever the two earlier receipts left
    // is already included.
    const int shown = int(cashWindows().size());
    const QString made = QStringLiteral("SELECT COUNT(*) FROM R_DOK");
    const int receipts = count(made);
    EXPECT_THROW(w.KassadokumentCommands().NewRDok(kso, order, false), std::exception);
    EXPECT_EQ(cashWindows().size(), shown);
    EXPECT_EQ(count(made), receipts) << "no half receipt";
}

TEST_F(LDokDeriveMenuTest, ATypeOutsideTheSetMakesNothing) {
    TfmMainLadu& w = companyOpen();
    const int heads = count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD"));
    try {
        // Valid positions run from 0 to Count() - 1, so Count() is the first one outside the set.
        w.LaodokumentCommands().NewLDok(w.DokTypes()->stockSet().Count());
        // A non-fatal failure, so the checks for windows and heads below still run if no error
        // comes.
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Out of bounds"));
    }
    EXPECT_TRUE(windowsOf(w).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), heads);
}

// The type menus of a base: the demo's sales invoice derives its cash
// receipt, and its counter documents are the other stock types and the cash
// payment; a sales order offers its deliveries.
TEST_F(LDokDeriveMenuTest, TheTypeMenusFollowTheBase) {
    TfmMainLadu& w = companyOpen();
    // Builds the menu for a base and returns the texts of its items. The callback does nothing, so
    // no document can be made, and the names are copied out because the menu ends with the call.
    const auto items = [&w](int dokKlass, const char* base, int tellOpt, bool reverse) {
        QMenu menu;
        w.LaodokumentCommands().BuildDokTypeMenu(menu, dokKlass, QLatin1String(base), 2, tellOpt, reverse,
                                                 [](int) {});
        QStringList names;
        // A std::function, because the lambda has to call itself for submenus. A group's own title
        // is not collected, just the items inside it.
        const std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* a : m->actions())
                a->menu() ? walk(a->menu()) : void(names << a->text());
        };
        walk(&menu);
        return names;
    };
    EXPECT_TRUE(items(1, "MYA", 2, false).contains(QStringLiteral("Kassa sissetulek")));
    EXPECT_FALSE(items(1, "OAR", 4, false).contains(QStringLiteral("Kassa sissetulek")));
    // This pair differs in the reverse flag alone, so the flag is what removes the invoice from
    // the counter documents.
    EXPECT_TRUE(items(2, "MTE", 1, false).contains(QStringLiteral("Müügiarve")));
    EXPECT_FALSE(items(2, "MTE", 1, true).contains(QStringLiteral("Müügiarve")))
        << "a delivery is no counter document";
}

// "L&isakulu edasijagamised" of a cost document carried to two receipts:
// "Ava &kõik" opens both; a cost document carried nowhere says so.
TEST_F(LDokDeriveMenuTest, TheExtraCostsGoodsDocumentsOpenAllAtOnce) {
    QStringList sql;
    // 9301 is the cost document, 9302 and 9303 receive its costs, and 9305 stays without a link.
    // All are inserted in state 5 and moved to state 0 by the last statement, once the links
    // exist.
    for (const auto& [id, nr] : {std::pair{9301, 901}, {9302, 902}, {9303, 903}, {9305, 905}})
        sql << QStringLiteral(
                   "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                   "STATE, DOK_KUUP, VAL_KOOD, PVAL_KOOD, SIHT_LADU) VALUES (%1, %2, 'SL', 'SL', 1, 5, "
                   "'2026-02-01', 'EUR', 'EUR', 1)")
                   .arg(id)
                   .arg(nr);
    // KULUDOK_ID names the document the cost comes from and OMANIK_ID the one that receives it, so
    // both links lead from 9301.
    sql << QStringLiteral(
               "INSERT INTO L_LISA_KULUD (LISAK_ID, OMANIK_ID, KULUDOK_ID, LISA_SOETUSE_LISAKULUD) "
               "VALUES (9301, 9302, 9301, 3)")
        << QStringLiteral(
               "INSERT INTO L_LISA_KULUD (LISAK_ID, OMANIK_ID, KULUDOK_ID, LISA_SOETUSE_LISAKULUD) "
               "VALUES (9302, 9303, 9301, 4)")
        << QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID >= 9301");
    execAsOwner(sysFirma, sql);
    TfmMainLadu& w = companyOpen();
    w.show();
    auto* cost = qobject_cast<TfmLDokMDI*>(w.LaodokumentCommands().OpenLDok(9301));
    ASSERT_NE(cost, nullptr);
    QString caption;
    // The driver has to exist before the trigger, which does not return until the dialog is
    // closed. It keeps the caption for checking afterwards and presses the button that opens
    // everything.
    ModalDriver driver([&](QWidget* d) {
        caption = d->windowTitle();
        zq::test::child<QPushButton>(d, QStringLiteral("btAll"))->click();
    });
    zq::test::child<QAction>(cost, QStringLiteral("mnuLisaKuluMasterid"))->trigger();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(": lisakulu edasijagamised"))) << caption.toStdString();
    QList<int> opened;
    // In creation order the cost document comes first, then its two receivers in the order of
    // their links; 9305 must not appear.
    for (TfmLDokMDI* m : windowsOf(w))
        opened << m->GetHeadId();
    EXPECT_EQ(opened, (QList<int>{9301, 9302, 9303}));

    auto* nowhere = qobject_cast<TfmLDokMDI*>(w.LaodokumentCommands().OpenLDok(9305));
    ASSERT_NE(nowhere, nullptr);
    // Nothing links to 9305, so this gives a message instead of the dialog. Being the first
    // message of the test, it also shows that opening the two receivers raised none.
    zq::test::child<QAction>(nowhere, QStringLiteral("mnuLisaKuluMasterid"))->trigger();
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Dokumenti pole lisakuluks edasi jagatud"));
}

// The label job of a document: one job row per document row with its item,
// extra text and whole quantity; the document's rows and grid stay on their
// row.
TEST_F(LDokDeriveMenuTest, TheLabelJobTakesEveryRowAndTheGridStaysOnItsRow) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    TfmLDokMDI* order = openOrder(w);
    ASSERT_NE(order, nullptr);
    zq::db::QueryDataSet& rows = order->Desktop()->quLDokRead();
    // Puts the dataset on its last row, VIHIK, and ShowCurrentRow brings the grid there too.
    // Starting on the last row shows up a job that takes rows just from the current one onwards,
    // as it would miss PLIIATS.
    rows.last();
    order->ShowCurrentRow();
    order->mnuArtPrnJobClick();
    zq::warehouse::print::TfmArtPrnJobEdit* job = nullptr;
    for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
        if (auto* j = qobject_cast<zq::warehouse::print::TfmArtPrnJobEdit*>(sub->widget()))
            job = j;
    ASSERT_NE(job, nullptr);
    zq::db::QueryDataSet& items = job->job().quArtPrnJobItems();
    QStringList got;
    // Each item becomes "article:quantity". Going through a double prints a whole quantity without
    // trailing zeros, so 30 gives "PLIIATS:30".
    for (items.first(); !items.eof(); items.next())
        got << items.value(QStringLiteral("ART_ID")).toString().trimmed() + u':' +
                   QString::number(items.value(QStringLiteral("PRINT_QTY")).toDouble());
    EXPECT_EQ(got, (QStringList{QStringLiteral("PLIIATS:30"), QStringLiteral("VIHIK:10")}));
    // Making the job had to visit both rows, yet the dataset must be back on VIHIK. recNo counts
    // from 1 and grid rows from 0, so record 2 is grid row 1.
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("VIHIK"));
    EXPECT_EQ(zq::test::child<QTableView>(order, QStringLiteral("grRead"))->currentIndex().row(),
              rows.recNo() - 1);
}

} // namespace
} // namespace zq::test
