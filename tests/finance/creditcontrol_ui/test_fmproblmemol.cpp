// The memo windows offscreen over a real leasing company: a generated memo
// saved, cancelled and deleted from its window, its print read back from
// the PDF, and the memo list with its filters and its opening of a memo.
#include "finance/creditcontrol_ui/fmproblmemodl.h"
#include "finance/creditcontrol_ui/fmproblmemol.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/finance/creditcontrol/memo_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/print_form_registry.h"
#include "tests/support/report_long_values.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::creditcontrol;

namespace {

// The tests share one area for memo windows and build the partner and stock modules only where the
// list needs them. The members are released by hand in TearDown, because everything here was built
// over the data module of the base fixture.
class ProblMemoWindows : public zq::test::ProblMemoTest {
protected:
    void TearDown() override {
        // The area goes first and takes its open memo windows along while their modules still
        // live. The stock module holds the partner module it was built with, so it goes before it,
        // and the base closes the company last.
        area.reset();
        ladu.reset();
        partners.reset();
        ProblMemoTest::TearDown();
    }

    // A memo window in the area; generated when new.
    TfmProblMemoL* open(bool isNew, int memoId = 0, TProblMemoLingid* lingid = nullptr) {
        if (!area)
            area = std::make_unique<QMdiArea>();
        // The generated data lives in this call, so the pointer given to the window is good only
        // while its constructor runs. For a stored memo a null goes instead, and the window has
        // the id to load by.
        const TProblMemoGenData g = genData();
        auto* w = new TfmProblMemoL(ws.services, zq(), isNew ? &g : nullptr, isNew, memoId, lingid);
        // The area wraps the memo in a frame that becomes its parent. Closing that frame deletes
        // it by a posted event and the memo window with it, so tests hold the window in a QPointer
        // and flush deferred deletes before looking at it.
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }

    // A query without a value also gives 0, so the tests here expect a count of 1, which cannot
    // come from an empty answer.
    int count(const QString& sql) { return zq::test::selectAsOwner(sysFirma, sql).toInt(); }

    zq::test::WindowServicesSet ws;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

TEST_F(ProblMemoWindows, ANewMemoIsSavedOrLeftAndAStoredOneKeepsItsWindowWhenCancelled) {
    // "Jä&ta" on a new memo: nothing stored, the window gone.
    QPointer<TfmProblMemoL> w = open(true);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" - UUS"))) << w->windowTitle().toStdString();
    auto* ok = zq::test::child<QPushButton>(*w, QStringLiteral("btOk"));
    auto* cancel = zq::test::child<QPushButton>(*w, QStringLiteral("btCancel"));
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // No event loop runs in the test body, so the deferred delete of the closed frame is sent by
    // hand. Without this the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(storedMemos(), 0);

    // "&Salvesta" stores it; the caption loses the mark, the buttons go off.
    w = open(true);
    // The button is looked up again, because the pointers taken above went with the first window.
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
    const int id = w->Memo().GetMemoId();
    ASSERT_GT(id, 0);
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("UUS")));
    EXPECT_FALSE(zq::test::child<QPushButton>(*w, QStringLiteral("btOk"))->isEnabled());
    // The window was opened as new with id 0, so finding it by its stored id shows that the area
    // search follows the id given on saving.
    EXPECT_EQ(TfmProblMemoL::FindProblMemoWindow(area.get(), id), w.data());

    // The action plan typed and left: the stored memo stays open as stored.
    auto* plan = zq::test::child<QPlainTextEdit>(*w, QStringLiteral("dbmTegevuskava"));
    plan->setFocus();
    QTest::keyClicks(plan, QStringLiteral("Helistada"));
    // The keystrokes alone must turn saving on, before the focus leaves the field.
    EXPECT_TRUE(zq::test::child<QPushButton>(*w, QStringLiteral("btOk"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btCancel")), Qt::LeftButton);
    // Flushed here too, so that a window wrongly set for deletion would be gone before the check
    // below rather than pass it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(plan->toPlainText().isEmpty());
    // The plan is stored as NULL and not as an empty string, and the count of 1 covers the one
    // memo saved so far.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LAEK_PROB_MEMO_HEAD WHERE TEGEVUSKAVA IS NULL")), 1);

    // Typed again and the window closed: asked, saved on yes.
    QTest::keyClicks(plan, QStringLiteral("Helistada"));
    // The answer is scripted before the close, because the question comes up inside the close
    // call.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
    // The frame is closed and not the memo itself, since the frame carries the delete on close.
    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM LAEK_PROB_MEMO_HEAD WHERE TEGEVUSKAVA = 'Helistada'")), 1);

    // Deleted from a window of its own: marked, the window closed.
    w = open(false, id);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi?"));
    w->findChild<QAction*>(QStringLiteral("mnuKustuta"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The row stays in the table with DELETED filled, so a deleted memo is counted and not missed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LAEK_PROB_MEMO_HEAD WHERE DELETED IS NOT NULL")), 1);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(ProblMemoWindows, TheMemoPrintsItsClientObligationsSecuritiesInvoicesAndReceipts) {
    TfmProblMemoL* w = open(true);
    w->Memo().SaveMemo();
    const QString pdf = folder.file(QStringLiteral("memo.pdf"));
    ASSERT_TRUE(w->ExportPDF(pdf, false));
    const QString text = zq::test::pdfText(pdf);
    for (const char* expected :
         {"Probleemkrediidi memo", "Klient:", "Võlgnik OÜ, reg.nr/isikukood: 10000701",
          "Kommentaarid:", "Lubas maksta", "Kohustused toodete kaupa:", "Kasutusrent, 02.01.2026",
          "Tagatis:", "Kaubik, Tallinn", "Käendaja:", "Käendaja AS", "Võlas olevad arved:", "Kanne 7002",
          "Viimased laekumised", "Kokku:", "5 000,00", "Allkiri:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The memo's print with the longest value in every field: no text
// overlaps another or is cut.
TEST_F(ProblMemoWindows, TheMemoPrintHoldsTheLongestValuesOfEveryField) {
    TfmProblMemoL* w = open(true);
    w->Memo().SaveMemo();
    // The test owns the report. As a local it is freed at the end of the body, before TearDown
    // takes the window that made it.
    std::unique_ptr<zq::ui::TfmBaasQReport> report(w->CreateReport());
    ASSERT_NE(report, nullptr);
    zq::test::printLong(*report, 3);
}

TEST(ProblMemoPrintForms, EveryFormIsRenderedWithTheLongestValues) {
    // The form is tied to the test above by the full test name as a string, so renaming that test
    // means changing it here as well.
    zq::test::expectEveryFormRendered(
        {{"TfmProblMemoQRep", "ProblMemoWindows.TheMemoPrintHoldsTheLongestValuesOfEveryField"}},
        {QStringLiteral("finance/creditcontrol_ui")});
}

TEST_F(ProblMemoWindows, DoubleClicksOpenTheRowsContractOrEntry) {
    // Both kinds of request go into one list, so a wrong kind, a wrong id and a second call all
    // show as a difference.
    struct Lingid : TProblMemoLingid {
        void AvaLeping(int id) override { asked << QStringLiteral("leping %1").arg(id); }
        void AvaKanne(int id) override { asked << QStringLiteral("kanne %1").arg(id); }
        QStringList asked;
    } lingid;
    QStringList& asked = lingid.asked;
    TfmProblMemoL* w = open(true, 0, &lingid);
    struct Case {
        const char* grid;
        QString expected;
    };
    // A surety opens its surety contract; the earlier debts' row has no
    // entry and opens nothing.
    const Case cases[] = {{"gridKohustused", QStringLiteral("leping 701")},
                          {"gridKaendused", QStringLiteral("leping 703")},
                          {"gridLaekumised", QStringLiteral("kanne 7003")},
                          {"gridArved", QStringLiteral("kanne 7002")}};
    for (const Case& c : cases) {
        asked.clear();
        auto* grid = zq::test::child<QTableView>(*w, QString::fromLatin1(c.grid));
        const QModelIndex first = grid->model()->index(0, 0);
        ASSERT_TRUE(first.isValid()) << c.grid;
        // The row is made current before the signal, because the handler called directly at the
        // end of this test gets the grid and no index.
        grid->setCurrentIndex(first);
        Q_EMIT grid->doubleClicked(first);
        EXPECT_EQ(asked, QStringList{c.expected}) << c.grid;
    }
    // The appended row gets a name and no entry id, and it stays current after the post, so the
    // handler below meets exactly this row.
    w->Memo().quProblMemoArved().append();
    w->Memo().quProblMemoArved().setValue(QStringLiteral("ARVE_NIMI"), QStringLiteral("Varasemad võlad"));
    w->Memo().quProblMemoArved().post();
    asked.clear();
    w->AvaKanneOnGridDblClick(zq::test::child<QTableView>(*w, QStringLiteral("gridArved")));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ProblMemoWindows, TheListFiltersByDateAndPartnerAndShowsDeletedMemosWhenAsked) {
    // Two memos of the same data, the second deleted at once, leave one valid and one deleted. The
    // lists below therefore count 1 or 2.
    for (int i = 0; i < 2; ++i) {
        TdmProblMemoL m(zq());
        const TProblMemoGenData g = genData();
        m.NewMemo(&g, true);
        if (i == 1)
            m.DeleteMemo();
    }
    // The partner module comes first, because the stock module takes a reference to it.
    partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
    ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
    zq::ui::TMySQLDataSetFilters filters;
    ws.services.DataSetFilters = &filters;
    QList<int> opened;
    auto* list = new TfmProblMemodL(ws.services, *ladu, [&](int id) { opened << id; });
    list->show();
    // The count is read from the module's dataset that the list fills, not from the grid.
    auto rows = [&] { return ladu->quOtsiProblMemoL().recordCount(); };
    EXPECT_EQ(rows(), 1) << "only the valid ones at start";
    auto* kehtivad = zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultKehtivad"));
    // Unchecking the box runs the query again by itself, with no ApplyFilter.
    kehtivad->setChecked(false);
    EXPECT_EQ(rows(), 2);
    struct Case {
        const char* date;
        const char* partner;
        int rows;
    };
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Both memos are of partner 701, so 701 and the range 700..701 find two and 702 none. The last
    // case empties both fields and must bring the two back, which shows that no earlier filter
    // sticks.
    const Case cases[] = {
        {"", "701", 2}, {"", "702", 0}, {"", "700..701", 2}, {"01.01.2020", "", 0}, {"", "", 2}};
    for (const Case& c : cases) {
        zq::test::child<QLineEdit>(*list, QStringLiteral("edKuupaevFilt"))
            ->setText(QString::fromUtf8(c.date));
        zq::test::child<QLineEdit>(*list, QStringLiteral("edPartnFilt"))
            ->setText(QString::fromUtf8(c.partner));
        EXPECT_TRUE(list->ApplyFilter());
        EXPECT_EQ(rows(), c.rows) << c.date << "/" << c.partner;
    }
    // The partner field is still empty from the last case, so the date alone filters. The memos
    // were made during the run, hence the current date.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edKuupaevFilt"))->setText(today);
    EXPECT_TRUE(list->ApplyFilter());
    EXPECT_EQ(rows(), 2);
    // A typed partner that is no number is refused, never run.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edPartnFilt"))->setText(QStringLiteral("1)OR(1=1"));
    EXPECT_THROW(list->ApplyFilter(), zq::util::EZQError);
    // The date of today still stands, so the list is filled again for the opening below.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edPartnFilt"))->clear();
    ASSERT_TRUE(list->ApplyFilter());

    // The list was shown above. In a window not shown isVisible is false for every child, and
    // these two checks would prove nothing.
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btLisa"))->isVisible());
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isVisible());
    EXPECT_EQ(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->text(), QStringLiteral("Ava"));
    ladu->quOtsiProblMemoL().first();
    EXPECT_TRUE(list->OpenDocument(false));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_GT(opened[0], 0);
    // Deleted by hand while the filters and the list of opened ids, both locals it was given,
    // still exist.
    delete list;
}

} // namespace
