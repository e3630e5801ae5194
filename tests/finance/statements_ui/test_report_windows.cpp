// The trial balance and day book windows on a small journal, offscreen with
// real key events: the totals and the red period total of an unbalanced
// journal, the position after a refresh, F3 opening the entry behind a row,
// the empty report, and the day book's print as PDF.

#include "finance/statements_ui/fmkaibmik.h"
#include "finance/statements_ui/fmpaevaraamat.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/reportruns.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/datasetmodel.h"
#include "core/db/displayformat.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/dmpaevaraamat.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

class ReportWindows : public ::testing::Test, public TKanneOpener {
protected:
    void ShowKanne(int headId, int version) override { opened << qMakePair(headId, version); }

    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QList<QPair<int, int>> opened;

    // The windows a case closed delete themselves later; they go here,
    // while the services they were made with still live.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The trial balance of January 2026 with only the period set, unless
    // further conditions are given.
    QPointer<TfmKaibmik> trialBalance(const QVariantMap& extra = {}) {
        auto* data = new TdmKaibmik(journal.db);
        data->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        data->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            data->setParam(it.key(), it.value());
        auto* window = new TfmKaibmik(set.services, nullptr, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->SetData(data);
        window->AfterConstruction();
        window->resize(900, 600);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        window->RefreshData();
        return window;
    }
    static bool isRedBold(const QLabel& label) {
        return label.font().bold() && label.palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
    static QString currentAccount(TfmKaibmik& w) {
        return w.data()->quKaibmikPais->value(QStringLiteral("KONTO_NR")).toString().trimmed();
    }
};

TEST_F(ReportWindows, TrialBalanceTotalsSplitThePlusAndMinusSides) {
    QPointer<TfmKaibmik> w = trialBalance();
    ASSERT_TRUE(w);
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("grHead"))->model()->rowCount(), 5);
    const auto money = [](const char* v) {
        return zq::db::formatNumber(QStringLiteral("#,##0.00"),
                                    zq::Decimal::fromString(QString::fromLatin1(v)));
    };
    // Opening 100 on the cash account and -100 on sales; closing 85.50,
    // -125.50 and 40; the zero balances count on the minus side.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbASPluss"))->text(), money("100"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbASMiinus"))->text(), money("100"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbASKokku"))->text(), money("0"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbDSum"))->text(), money("65.5"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKSum"))->text(), money("65.5"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbLSPluss"))->text(), money("125.5"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbLSMiinus"))->text(), money("125.5"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKuupaev"))->text(),
              QStringLiteral("Kuupäev: 01.01.2026 kuni 31.01.2026"));
    EXPECT_TRUE(w->Unfiltered);
    EXPECT_FALSE(isRedBold(*child<QLabel>(w, QStringLiteral("lbPSKokku"))));
    w->close();
}

TEST_F(ReportWindows, UnbalancedPeriodTotalIsRedOnlyWithoutFilters) {
    journal.addOneSidedRow(6, 6, QDate(2026, 1, 25), QStringLiteral("2000"), QStringLiteral("0.074"));
    struct Case {
        const char* name;
        QVariantMap extra;
        bool red;
    };
    const Case cases[] = {
        {"period only", {}, true},
        {"contract and project boxes off",
         {{QStringLiteral("P_LEP_NULL"), 0}, {QStringLiteral("P_PROJ_NULL"), 0}},
         true},
        {"hide empty rows set", {{QStringLiteral("P_PEIDA_NULLID"), 0}}, false},
        {"presentation currency set", {{QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR")}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfmKaibmik> w = trialBalance(c.extra);
        ASSERT_TRUE(w);
        EXPECT_EQ(isRedBold(*child<QLabel>(w, QStringLiteral("lbPSKokku"))), c.red);
        w->close();
    }
    // A difference below half a cent rounds to zero: the normal style.
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_READ SET D_SUM = 0.004 WHERE HEAD_ID = 6")});
    QPointer<TfmKaibmik> w = trialBalance();
    EXPECT_FALSE(isRedBold(*child<QLabel>(w, QStringLiteral("lbPSKokku"))));
    w->close();
}

TEST_F(ReportWindows, RefreshKeepsTheRowNumberAndF3OpensTheEntryRow) {
    QPointer<TfmKaibmik> w = trialBalance();
    ASSERT_TRUE(w);
    child<QTableView>(w, QStringLiteral("grHead"))->setFocus();
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grHead")), Qt::Key_Down);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grHead")), Qt::Key_Down);
    EXPECT_EQ(currentAccount(*w), QStringLiteral("3000"));
    // A new account before it moves the accounts down by one; the
    // selection stays on the third row, which is now another account.
    execAsOwner(journal.db, {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                                            "VALUES ('1500', 'Uus konto', 'A')")});
    w->RefreshData();
    EXPECT_EQ(w->data()->quKaibmikPais->recNo(), 3);
    EXPECT_EQ(currentAccount(*w), QStringLiteral("2000"));

    // The cash account's rows: the opening row opens nothing, a journal
    // row opens its entry.
    w->data()->quKaibmikPais->first();
    child<QTableView>(w, QStringLiteral("grRead"))->setFocus();
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F3);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Down);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F3);
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{2, 0}}));
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Down);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F3);
    EXPECT_EQ(opened.size(), 2);
    w->close();
}

TEST_F(ReportWindows, EmptyTrialBalanceSaysSoAndCloses) {
    QPointer<TfmKaibmik> w = trialBalance({{QStringLiteral("P_KONTO_ALG"), QStringLiteral("9000")}});
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Antud tingimustele vastab tühi aruanne")});
    EXPECT_FALSE(w && w->isVisible());
}

TEST_F(ReportWindows, DayBookShowsTheEntriesOpensThemAndPrintsAsPdf) {
    auto data = std::make_unique<TdmPaevaraamat>(journal.db);
    data->SetEsitusValuuta(QStringLiteral("EUR"));
    data->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
    data->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
    QPointer<TfmPaevaraamat> w = new TfmPaevaraamat(set.services, nullptr, std::move(data), this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->AfterConstruction();
    w->resize(900, 600);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->RefreshData();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKandeid"))->text(), QStringLiteral("Kandeid: 2"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbEsitusVal"))->text(), QStringLiteral("Esitusvaluuta: EUR"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbDokTyyp"))->text(), QStringLiteral("Kõik dok. tüübid"));
    // The layout's widths of the type, number and explanation columns, at
    // the first read and after a second.
    auto* grid = child<QTableView>(w, QStringLiteral("DBGrid1"));
    auto widths = [&] {
        QStringList out;
        for (const char* name : {"DOK_TYYP", "DOK_TEG_NR", "KANDE_SELGITUS"})
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole) ==
                    QLatin1String(name))
                    out << QString::number(grid->horizontalHeader()->sectionSize(c));
        return out;
    };
    EXPECT_EQ(widths(), (QStringList{QStringLiteral("52"), QStringLiteral("60"), QStringLiteral("442")}));
    w->RefreshData();
    EXPECT_EQ(widths(), (QStringList{QStringLiteral("52"), QStringLiteral("60"), QStringLiteral("442")}));
    child<QTableView>(w, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_Down);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_F3);
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{3, 0}}));

    // The print dialog is answered with OK: every entry with its rows.
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    const QString pdf = folder.file(QStringLiteral("paevaraamat.pdf"));
    ASSERT_TRUE(w->ExportPDF(pdf, false));
    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Päevaraamat", "Kontoritarbed", "Müük projektile", "Käibed ja saldo:", "4000", "25,50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Algkapital")));
    EXPECT_FALSE(w->dataModule()->quPaevaRead->isActive());

    // Cancel in the print dialog writes nothing.
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(w->ExportPDF(folder.file(QStringLiteral("none.pdf")), false));
    w->close();
}

} // namespace
} // namespace zq::test
