// The prepayments window on a small payables journal, offscreen: the groups
// and the rows of the current group, F3 opening a row's entry, the empty
// report closing itself, and the print as PDF read back with pdftotext.

#include "finance/statements_ui/fmettemaksud.h"
#include "finance/statements_ui/fmettemaksufilter.h"
#include "finance/statements_ui/kanne_opener.h"
#include "tests/finance/statements/payables_journal.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmettemaksud.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Fixture for the window tests. It is itself the TKanneOpener handed to each window, so an entry
// opened from a row lands in opened instead of a real entry window. Members are built in the order
// declared: journal needs folder, and scope needs dialogs. They are destroyed in reverse, after
// TearDown.
class PrepaymentsWindow : public ::testing::Test, public TKanneOpener {
protected:
    void ShowKanne(int headId, int version) override { opened << qMakePair(headId, version); }

    TempFolder folder;
    PayablesJournal journal{folder};
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QList<QPair<int, int>> opened;

    // The entries flagged true count against those flagged false. Supplier 101 ends up 50 ahead
    // (150 - 100) and 102 30 ahead with nothing to set it against, while 103 stays 20 short (80 -
    // 100). For side 0 the tests therefore expect two groups, 101 with two rows and 102 with one.
    void SetUp() override {
        for (int ak : {101, 102, 103})
            journal.addSupplier(ak, QStringLiteral("Tarnija %1").arg(ak));
        journal.addEntry(1, QDate(2025, 11, 1), 101, QStringLiteral("100"), false);
        journal.addEntry(2, QDate(2025, 12, 1), 101, QStringLiteral("150"), true);
        journal.addEntry(3, QDate(2025, 12, 5), 102, QStringLiteral("30"), true);
        journal.addEntry(4, QDate(2025, 11, 10), 103, QStringLiteral("100"), false);
        journal.addEntry(5, QDate(2025, 12, 10), 103, QStringLiteral("80"), true);
    }
    // A window with WA_DeleteOnClose is deleted through a posted event. Sending that event here
    // destroys closed windows while the journal, services and opener they were given still exist.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Builds, shows and fills a window for account 2110, with side going into KUS_SALDO. The
    // QPointer turns null once the window is deleted, so callers can check that it still exists.
    QPointer<TfmEttemaksud> window(int side) {
        auto data = std::make_unique<TdmEttemaksud>(journal.db);
        data->seaded.KONTO_ALG = QStringLiteral("2110");
        data->seaded.KUS_SALDO = side;
        // The settings must be in place before this call, and the module before the move below,
        // which leaves data null.
        data->KoostaSQL();
        QPointer<TfmEttemaksud> w = new TfmEttemaksud(set.services, nullptr, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->SeoAndmed(std::move(data));
        w->AfterConstruction();
        w->resize(900, 600);
        w->show();
        w->activateWindow();
        // Keyboard focus only takes effect in an active window, and the tests go on to call
        // setFocus and send keys.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->RefreshData();
        return w;
    }
    // Walks visual positions and maps each to its logical column, so moved columns come out as
    // displayed and hidden ones are left out.
    static QStringList headers(QTableView* grid) {
        QStringList list;
        // In the order the user sees them.
        for (int v = 0; v < grid->model()->columnCount(); ++v)
            if (const int c = grid->horizontalHeader()->logicalIndex(v); !grid->isColumnHidden(c))
                list << grid->model()->headerData(c, Qt::Horizontal).toString();
        return list;
    }
    // The print dialog answered with OK after the given boxes and radios were clicked.
    void answerPrint(std::initializer_list<const char*> clicks) {
        // The names are copied into strings that the lambda owns, so it doesn't depend on the
        // caller's list when it runs later.
        std::vector<QString> names;
        for (const char* c : clicks)
            names.push_back(QString::fromLatin1(c));
        whenModal([names](QWidget* dialog) {
            for (const QString& n : names)
                QTest::mouseClick(dialog->findChild<QAbstractButton*>(n), Qt::LeftButton, {}, QPoint(4, 4));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
};

TEST_F(PrepaymentsWindow, GroupsRowsAndTheEntryBehindARow) {
    QPointer<TfmEttemaksud> w = window(0);
    ASSERT_TRUE(w);
    auto* head = child<QTableView>(w, QStringLiteral("grHead"));
    auto* rows = child<QTableView>(w, QStringLiteral("grRead"));
    EXPECT_EQ(headers(head), (QStringList{QStringLiteral("Konto"), QStringLiteral("Allkonto"),
                                          QStringLiteral("Allkonto nimi"), QStringLiteral("Viide"),
                                          QStringLiteral("Küsitud"), QStringLiteral("Makstud"),
                                          QStringLiteral("Saldo"), QStringLiteral("Val")}));
    EXPECT_EQ(headers(rows).first(), QStringLiteral("Kande nr."));
    EXPECT_EQ(head->model()->rowCount(), 2);
    EXPECT_EQ(rows->model()->rowCount(), 2);
    // Down moves from the first row of supplier 101 to the second, entry 2, so F3 must report head
    // id 2 with version 0.
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_F3);
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{2, 0}}));
    head->setFocus();
    QTest::keyClick(head, Qt::Key_Down);
    // Moving to the second group has to reload the rows: supplier 102 has a single entry.
    EXPECT_EQ(rows->model()->rowCount(), 1);
    w->close();
}

TEST_F(PrepaymentsWindow, AnEmptyReportSaysSoAndCloses) {
    // Set up by hand because window() always asks for account 2110; no journal entry matches 9999.
    auto data = std::make_unique<TdmEttemaksud>(journal.db);
    data->seaded.KONTO_ALG = QStringLiteral("9999");
    data->KoostaSQL();
    QPointer<TfmEttemaksud> w = new TfmEttemaksud(set.services, nullptr, this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->SeoAndmed(std::move(data));
    w->AfterConstruction();
    w->show();
    w->RefreshData();
    // Compares the whole list, so a second message would fail the test as well.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Antud tingimustele vastab tühi aruanne")});
    // Closing only schedules the deletion; w becomes null once the posted event is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(PrepaymentsWindow, PrintsEveryGroupOrTheSelectedOneAsPdf) {
    struct Case {
        const char* name;
        // An initializer_list merely refers to its array. That array lives as long as cases does,
        // so a list must not be kept beyond it.
        std::initializer_list<const char*> clicks;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    // 50,00 is 150 - 100 for supplier 101 and 30,00 the whole payment of 102. "Tasumine" appears
    // only with the detail rows, so its absence shows that they are off by default. In the last
    // case nothing moves the selection, so the first group, 101, is the one printed.
    const Case cases[] = {
        {"groups only",
         {},
         {"Ettemaksud", "Allkonto / isik", "Tarnija 101", "Tarnija 102", "50,00", "30,00"},
         {"Tasumine"}},
        {"with rows", {"cbDetailid"}, {"Tarnija 101", "Arve", "Tasumine", "150,00", "Tarnija 102"}, {}},
        {"the selected group", {"rbValitud"}, {"Tarnija 101"}, {"Tarnija 102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfmEttemaksud> w = window(0);
        ASSERT_TRUE(w);
        // Every case starts from a new window and dialog, so boxes clicked in one case can't carry
        // over to the next.
        answerPrint(c.clicks);
        const QString pdf = folder.file(QStringLiteral("ettemaksud.pdf"));
        ASSERT_TRUE(w->ExportPDF(pdf, false));
        const QString text = pdfText(pdf);
        for (const char* p : c.present)
            EXPECT_TRUE(text.contains(QString::fromUtf8(p))) << p << "\n" << text.toStdString();
        for (const char* a : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(a))) << a << "\n" << text.toStdString();
        w->close();
        // Deletes the closed window now instead of leaving it to TearDown, so windows don't pile
        // up across the cases.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrepaymentsWindow, FilterGivesItsValuesAsTheReportsSettings) {
    TfmEttemaksuFilter filter(set.services, nullptr);
    filter.SetupFilter();
    EXPECT_EQ(filter.windowTitle(), QStringLiteral("Ettemaksude otsimise filter"));
    EXPECT_FALSE(filter.HasEsitusValuuta());
    // Before any choice is made the side reads -1, which differs from the 0 that rbDeebetis gives
    // below.
    EXPECT_EQ(filter.kusSaldo(), -1);
    child<QRadioButton>(&filter, QStringLiteral("rbDeebetis"))->setChecked(true);
    child<QCheckBox>(&filter, QStringLiteral("cbArvedEraldi"))->setChecked(true);
    EttemaksuSeaded s;
    filter.fill(s);
    EXPECT_EQ(s.KUS_SALDO, 0);
    EXPECT_TRUE(s.ARVED_ERALDI);
    // The saved form is one NAME=value string per setting, with the flag written as the word true.
    // Only the two values changed above are checked, so other settings may be added to the list
    // freely.
    QStringList saved;
    filter.SaveParams(&saved);
    EXPECT_TRUE(saved.contains(QStringLiteral("KUS_SALDO=0"))) << saved.join(u'|').toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("ARVED_ERALDI=true"))) << saved.join(u'|').toStdString();
}

} // namespace
} // namespace zq::test
