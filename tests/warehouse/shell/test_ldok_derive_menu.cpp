// "Tu&leta" of a stock-document window: the sales order's invoice made from
// it with rows linked to the order, "Ava alus&dokument" back to the order,
// and a derivation that fails leaving neither a document nor a window.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/querydataset.h"
#include "shell/common/main_client_area.h"
#include "warehouse/print/dmartprnjob.h"
#include "warehouse/print_ui/fmartprnjobedit.h"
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

class LDokDeriveMenuTest : public LDokProgramTest {
protected:
    // The demo's sales order 1 (head 2) in its window.
    TfmLDokMDI* openOrder(TfmMainLadu& w) {
        w.show();
        auto* order = qobject_cast<TfmLDokMDI*>(w.OpenLDok(2));
        EXPECT_NE(order, nullptr);
        return order;
    }
    QList<TfmLDokMDI*> windowsOf(TfmMainLadu& w) {
        QList<TfmLDokMDI*> list;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* m = qobject_cast<TfmLDokMDI*>(sub->widget()))
                list << m;
        return list;
    }
    // The invoice type's item, directly in the menu or in its group's.
    static QAction* find(QMenu* menu, const QString& text) {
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
        return find(zq::test::child<QMenu>(order, QStringLiteral("mnTuletaLaoDok")), QStringLiteral("Müügiarve"));
    }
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
    ASSERT_EQ(open.size(), 2);
    TfmLDokMDI* invoice = open.last();
    ASSERT_NE(invoice, order);
    zq::stockdocs::TdmLDokDesktop& e = *invoice->Desktop();
    EXPECT_EQ(e.DokTyypKood().trimmed(), QStringLiteral("MYA"));
    EXPECT_EQ(e.quLDokHead().value(QStringLiteral("ALUSDOK_ID")).toInt(), 2);
    EXPECT_EQ(e.quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 1);
    zq::db::QueryDataSet& rows = e.quLDokRead();
    QStringList links;
    for (rows.first(); !rows.eof(); rows.next())
        links << rows.fieldByName(QStringLiteral("TELL_REA_NUM")).displayText();
    EXPECT_EQ(links, (QStringList{QStringLiteral("1"), QStringLiteral("1")})) << "both rows show order 1";
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();

    // "Ava alus&dokument" brings the order's window forward.
    auto* alus = zq::test::child<QAction>(invoice, QStringLiteral("Avaalusdokument1"));
    EXPECT_TRUE(alus->isVisible());
    alus->trigger();
    EXPECT_EQ(w.ClientArea()->activeSubWindow()->widget(), order);
    EXPECT_EQ(windowsOf(w).size(), 2);
    // The order itself has no base.
    EXPECT_FALSE(zq::test::child<QAction>(order, QStringLiteral("Avaalusdokument1"))->isVisible());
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
    const QString heads = QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE STATE <> 2");
    const QString rowsSql = QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ");
    const int before = count(heads), rowsBefore = count(rowsSql);
    QAction* item = invoiceItem(order);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(windowsOf(w).size(), 1) << "no window of the new document";
    EXPECT_EQ(count(heads), before) << "no half document";
    EXPECT_EQ(count(rowsSql), rowsBefore);
    ASSERT_FALSE(dialogs.Messages().isEmpty()) << "the failure is shown";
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
    rows.last();
    order->ShowCurrentRow();
    order->mnuArtPrnJobClick();
    zq::printdata::TfmArtPrnJobEdit* job = nullptr;
    for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
        if (auto* j = qobject_cast<zq::printdata::TfmArtPrnJobEdit*>(sub->widget()))
            job = j;
    ASSERT_NE(job, nullptr);
    zq::db::QueryDataSet& items = job->job().quArtPrnJobItems();
    QStringList got;
    for (items.first(); !items.eof(); items.next())
        got << items.value(QStringLiteral("ART_ID")).toString().trimmed() + u':' +
                   QString::number(items.value(QStringLiteral("PRINT_QTY")).toDouble());
    EXPECT_EQ(got, (QStringList{QStringLiteral("PLIIATS:30"), QStringLiteral("VIHIK:10")}));
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("VIHIK"));
    EXPECT_EQ(zq::test::child<QTableView>(order, QStringLiteral("grRead"))->currentIndex().row(), rows.recNo() - 1);
}

} // namespace
} // namespace zq::test
