// The general ledger window and print and the entry statistics on a small
// journal, offscreen: the counts, the currency balance column, F3 only on
// entry rows, the rule above an account's totals, the print as PDF, the
// run that shows its filter again, and the statistics of a user without
// role "2".

#include "finance/statements_ui/fmkandestat.h"
#include "finance/statements_ui/fmpearaamat.h"
#include "finance/statements_ui/fmpearreport.h"
#include "finance/statements_ui/ledgerstatruns.h"
#include "finance/statements_ui/reportruns.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmkandestat.h"
#include "finance/statements/dmpearaamat.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Drives the general ledger window, its print and the entry statistics against a small journal in
// a temporary folder. The fixture itself is the opener handed to the windows, so a request to show
// an entry ends up in a list instead of opening anything. The ledger tests prepare a data module
// for January 2026 and pass it to a window or straight to the report. Tests that start from a run
// function answer its modal filter through handlers armed before the call. Windows are deleted on
// close by a deferred event, which has to be processed while the journal and services still exist.
class GeneralLedgerWindows : public ::testing::Test, public TKanneOpener {
protected:
    // Keeps the requests in call order as head id and version, so a test can check both which
    // entry was asked for and that nothing else was.
    void ShowKanne(int headId, int version) override { opened << qMakePair(headId, version); }
    void SetUp() override { qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8()); }
    // Closed windows are only scheduled for deletion, and no event loop runs after the test body.
    // Sending the deferred deletes here destroys them before the fixture's members go.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("ZQ_INI");
    }

    TempFolder folder;
    // Made inside folder, so it must be declared after it: members are destroyed in reverse order,
    // and the journal has to go before its folder.
    SmallJournal journal{folder};
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    // Declared after dialogs so that the scope ends before the object it refers to is destroyed.
    zq::util::UserDialogsScope scope{dialogs};
    QList<QPair<int, int>> opened;

    // Returns an unopened module for January 2026. The case's parameters are applied last, so they
    // can replace the period; an invalid QVariant for P_KUUP_ALG takes the start date away.
    std::unique_ptr<TdmPearaamat> module(const QVariantMap& params) {
        auto data = std::make_unique<TdmPearaamat>(journal.db);
        data->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        data->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            data->setParam(it.key(), it.value());
        return data;
    }
    // Builds a window in the order it needs: the module first, then AfterConstruction, and the
    // data only once the window is active. The caller closes it, and the QPointer turns null when
    // the deferred delete has run.
    QPointer<TfmPearaamat> window(const QVariantMap& params = {}) {
        QPointer<TfmPearaamat> w = new TfmPearaamat(set.services, nullptr, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->SetData(module(params));
        w->AfterConstruction();
        w->resize(1000, 600);
        w->show();
        w->activateWindow();
        // Keyboard focus is granted only in an active window, and the F3 checks send their keys to
        // a focused grid.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->RefreshData();
        return w;
    }
    // True only when the query has the field, the model gives it a column and the grid does not
    // hide that column. A field that the query lacks therefore counts as not shown, without a
    // failure of its own.
    static bool columnShown(TfmPearaamat& w, const char* field) {
        auto* grid = child<QTableView>(&w, QStringLiteral("DBGrid1"));
        auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
        zq::db::Field* f = w.dataModule()->quPearaamat->findField(QLatin1String(field));
        return f && model->columnOf(f) >= 0 && !grid->isColumnHidden(model->columnOf(f));
    }
    // Clears first, because a filter may come up with text already in the edit and the keys would
    // be added to it.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static void pressOk(QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    }
};

TEST_F(GeneralLedgerWindows, CountsCurrencyColumnAndF3OnlyOnEntryRows) {
    struct Case {
        const char* name;
        QVariantMap params;
        const char* kandeid;
        const char* kanderidu;
        bool saldoVal;
        int rows;
    };
    // The 10 rows are three accounts with an opening and a totals row each, plus 4 entry rows: 3 +
    // 4 + 3. The labels leave the opening and totals rows out, hence "Kanderidu: 4". A start at
    // account 5000 lies past the journal's entries and gives zero counts and no rows.
    const Case cases[] = {
        {"no currency: no running balance in currency", {}, "Kandeid: 2", "Kanderidu: 4", false, 10},
        {"one currency",
         {{QStringLiteral("P_VAL_KOOD"), QStringLiteral("EUR")}},
         "Kandeid: 2",
         "Kanderidu: 4",
         true,
         10},
        {"nothing selected",
         {{QStringLiteral("P_KONTO_ALG"), QStringLiteral("5000")}},
         "Kandeid: 0",
         "Kanderidu: 0",
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfmPearaamat> w = window(c.params);
        ASSERT_TRUE(w);
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKandeid"))->text(), QString::fromLatin1(c.kandeid));
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKanderidu"))->text(), QString::fromLatin1(c.kanderidu));
        EXPECT_EQ(child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->rowCount(), c.rows);
        // Column visibility is checked only for a selection that returned rows.
        if (c.rows) {
            EXPECT_EQ(columnShown(*w, "SALDO_VAL"), c.saldoVal);
            EXPECT_TRUE(columnShown(*w, "SALDO"));
            EXPECT_FALSE(columnShown(*w, "REA_TYYP"));
            EXPECT_FALSE(columnShown(*w, "DOK_TEG_NIMI"));
        }
        w->close();
    }

    // The opening row opens nothing, the entry row below it its entry,
    // the totals row nothing again.
    QPointer<TfmPearaamat> w = window();
    auto* grid = child<QTableView>(w, QStringLiteral("DBGrid1"));
    grid->setFocus();
    grid->selectRow(0);
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_TRUE(opened.isEmpty());
    // Moves from the opening row 0 to row 1, the first entry row of the first account.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_F3);
    // Exactly one request so far, for head 2 in version 0; the F3 on the opening row added none.
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{2, 0}}));
    QTest::keyClick(grid, Qt::Key_Down);
    // The second step down reaches row 3, the first account's totals, so the list must still hold
    // one request after F3.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKuupaev"))->text(),
              QStringLiteral("Kuupäev: 01.01.2026 kuni 31.01.2026"));
    w->close();
}

// A window made beside a data module has none until SetData hands one
// over with its parameters set; then it counts that module's rows.
TEST_F(GeneralLedgerWindows, ModuleNamedAtConstructionWaitsForSetData) {
    auto named = module({});
    // The constructor gets only a reference; the test still owns the module, which is why
    // dataModule() is null at this point.
    QPointer<TfmPearaamat> w = new TfmPearaamat(set.services, nullptr, *named, this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_EQ(w->dataModule(), nullptr);
    // The move below empties named, so the address is kept to show that the window holds this very
    // module and not another.
    TdmPearaamat* handed = named.get();
    w->SetData(std::move(named));
    EXPECT_EQ(w->dataModule(), handed);
    w->AfterConstruction();
    // The window is never shown here: the counts come from RefreshData and do not depend on a
    // paint or on focus.
    w->RefreshData();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKandeid"))->text(), QStringLiteral("Kandeid: 2"));
    w->close();
}

// Calls the row band's handler directly for each row and reads the frame it leaves, so the rule
// can be checked without producing a print.
TEST_F(GeneralLedgerWindows, RuleAboveTotalsThatFollowEntryRows) {
    struct Case {
        const char* name;
        QVariantMap params;
        QList<bool> rules; // per printed row
    };
    // In the first case the totals are rows 3, 6 and 9, each after an entry row, and only they get
    // the rule. From 21 January accounts 3000 to 4000 have no entries, so each totals row follows
    // its opening row and gets none. Without a start date there is no opening row: one entry row,
    // then totals with the rule.
    const Case cases[] = {
        {"opening, rows, totals per account",
         {},
         {false, false, false, true, false, false, true, false, false, true}},
        {"totals right after the opening row",
         {{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 21)},
          {QStringLiteral("P_KONTO_ALG"), QStringLiteral("3000")},
          {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("4000")}},
         {false, false, false, false}},
        {"no opening rows",
         {{QStringLiteral("P_KUUP_ALG"), QVariant()},
          {QStringLiteral("P_KONTO_ALG"), QStringLiteral("4000")}},
         {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = module(c.params);
        // StartReading comes before the query is opened, and the report gets the module only when
        // its rows are there.
        data->StartReading();
        data->quPearaamat->open();
        // A new report for each case, so the last row of one case cannot influence the first row
        // of the next. It is declared after data, so the module it was given by pointer outlives
        // it.
        TfmPearReport report(set.services);
        report.SetData(data.get());
        EXPECT_EQ(report.PrevRowType, 0);
        QList<bool> rules;
        auto& q = *data->quPearaamat;
        // The rows must be visited in order, because whether a totals row gets the rule depends on
        // the row before it.
        for (q.first(); !q.eof(); q.next()) {
            bool print = true;
            report.QRBand2BeforePrint(*report.QRBand2, print);
            EXPECT_TRUE(print);
            // One band object serves all rows, so its frame has to be read before the next call
            // changes it.
            rules << report.QRBand2->frame().top;
        }
        EXPECT_EQ(rules, c.rules);
    }
}

TEST_F(GeneralLedgerWindows, PrintsAsPdfAndCancelWritesNothing) {
    QPointer<TfmPearaamat> w = window();
    // Armed before ExportPDF, because that call blocks in its modal dialog until something answers
    // it.
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    const QString pdf = folder.file(QStringLiteral("pearaamat.pdf"));
    ASSERT_TRUE(w->ExportPDF(pdf, false));
    const QString text = pdfText(pdf);
    // Covers the title, the period, row texts, column headings and amounts with a decimal comma.
    // The literals hold letters outside ASCII, hence fromUtf8.
    for (const char* expected :
         {"Pearaamat", "Kuupäev: 01.01.2026 kuni 31.01.2026", "Algsaldo", "Kontoritarbed", "Müük projektile",
          "Kokku", "Deebet", "Allkonto", "85,50", "-125,50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Mustand")));
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // Cancelling the dialog is reported to the caller as false, with no exception or message to
    // handle.
    EXPECT_FALSE(w->ExportPDF(folder.file(QStringLiteral("none.pdf")), false));
    w->close();
}

TEST_F(GeneralLedgerWindows, RunShowsTheFilterAgainForARefusedValue) {
    TReportRunContext context{set.services, journal.db};
    QCheckBox save, apart;
    context.cbPearaamat = &save;
    context.cbPearaamatEraldi = &apart;
    // One text for each showing of the filter: "x1" is refused as a sub-account number, then the
    // empty text is accepted. takeFirst needs an entry, so a third showing would find the list
    // empty.
    QStringList typed = {QStringLiteral("x1"), QString()};
    // A std::function rather than auto, because the lambda has to call itself to arm the handler
    // for the second showing.
    std::function<void()> answerNext = [&] {
        whenModal([&](QWidget* modal) {
            auto& f = *static_cast<QDialog*>(modal);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Pearaamatu tingimused"));
            type(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2026"));
            type(child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")), QStringLiteral("31.01.2026"));
            type(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1000"));
            type(child<QLineEdit>(f, QStringLiteral("ed_P_AK_ALG")), typed.takeFirst());
            // After "x1" is taken one text remains, so the next handler is armed; after the empty
            // text none does and the chain ends. It must happen before OK is pressed, since the
            // filter comes up again while RunPearaamat is still running.
            if (!typed.isEmpty())
                answerNext();
            pressOk(f);
        });
    };
    answerNext();
    // Returns only after both showings have been answered, so the handlers' references to locals
    // stay valid for as long as they are used.
    TfmPearaamat* w = RunPearaamat(context);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("'x1' ei ole sobiv allkonto number")});
    EXPECT_EQ(w->TSActionId, QStringLiteral("PEARAAMAT"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKanderidu"))->text(), QStringLiteral("Kanderidu: 4"));
    w->close();
    // Destroys the window now, while the context and the two check boxes on this stack frame still
    // exist; TearDown would come after they are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Heads 1 and 2 are given to MARI and 3 and 4 to JAAN, so the names in the result show whose
// entries were counted. The run is made as MARI in both cases, and JAAN is entered both times.
TEST_F(GeneralLedgerWindows, StatisticsOfAUserWithoutRoleTwoAreTheirOwn) {
    execAsOwner(journal.db,
                {QStringLiteral("UPDATE KANDE_HEAD SET MADE_BY = 'MARI' WHERE HEAD_ID IN (1, 2)"),
                 QStringLiteral("UPDATE KANDE_HEAD SET MADE_BY = 'JAAN' WHERE HEAD_ID IN (3, 4)")});
    TReportRunContext context{set.services, journal.db};
    struct Case {
        const char* name;
        bool roll2;
        const char* typedUser;
        QStringList users;
        bool corrections;
    };
    // With role 2 the typed JAAN is honoured and the corrections columns appear. Without it the
    // result is MARI's alone and those columns are hidden.
    const Case cases[] = {
        {"another user's name typed by role 2", true, "JAAN", {QStringLiteral("JAAN")}, true},
        {"without role 2: own name whatever was typed", false, "JAAN", {QStringLiteral("MARI")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool userEditable = true;
        int shown = 0;
        // Answers the filter twice: the first showing is confirmed without a start date and
        // refused, the second gets 01.12.2025 and passes. It arms itself again before OK, while
        // the run is still waiting.
        std::function<void()> answer = [&] {
            whenModal([&](QWidget* modal) {
                auto& f = *static_cast<QDialog*>(modal);
                ++shown;
                auto* user = child<QLineEdit>(f, QStringLiteral("edKoostaja"));
                userEditable = user->isEnabled();
                // An empty start date is refused first, then given.
                if (shown == 1) {
                    // The previous case's values are remembered.
                    child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG"))->clear();
                    // Keys do not reach a disabled edit, so without role 2 the text is set from
                    // code. That puts JAAN in the edit anyway and shows that the run ignores it.
                    if (c.roll2)
                        type(user, QString::fromLatin1(c.typedUser));
                    else
                        user->setText(QString::fromLatin1(c.typedUser));
                    answer();
                } else {
                    type(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.12.2025"));
                }
                pressOk(f);
            });
        };
        answer();
        // The scripted dialogs keep their messages over both cases, so the single refusal is
        // counted as a difference.
        const int messagesBefore = dialogs.Messages().size();
        TfmKandeStat* w = RunKandeStatistika(context, c.roll2, QStringLiteral("MARI"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(userEditable, c.roll2);
        EXPECT_EQ(dialogs.Messages().size(), messagesBefore + 1);
        // Belongs to the window's module, so it may be used only until the window is deleted at
        // the end of the pass.
        zq::db::QueryDataSet& q = *w->dataModule()->quKandeStat;
        QStringList users;
        for (q.first(); !q.eof(); q.next())
            users << q.value(QStringLiteral("MADE_BY")).toString();
        // Comparing the whole list also rules out a second user and a repeated row for the same
        // one.
        EXPECT_EQ(users, c.users);
        EXPECT_EQ(q.fieldByName(QStringLiteral("KUSTUTATUD")).isVisible(), c.corrections);
        EXPECT_TRUE(child<QLabel>(w, QStringLiteral("lbTegija"))->text().contains(c.users.first()));
        // The print carries the title, the conditions and the counted user
        // only, with the corrections columns only where the grid has them.
        const QString pdf = folder.file(QStringLiteral("kandestat.pdf"));
        // No handler is armed: unlike the ledger's export, this one finishes without a dialog to
        // answer.
        ASSERT_TRUE(w->ExportPDF(pdf, false));
        const QString text = pdfText(pdf);
        for (const char* expected :
             {"Kannete statistika", "Kande kuup.", "01.12.2025", "Kasutaja", "Kehtivad"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(c.users.first())) << text.toStdString();
        // Each case must keep the other user out of the print as well as out of the grid.
        const QString other =
            c.users.first() == QStringLiteral("MARI") ? QStringLiteral("JAAN") : QStringLiteral("MARI");
        EXPECT_FALSE(text.contains(other)) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Kustutatud")), c.corrections) << text.toStdString();
        w->close();
        // Removes this case's window before the next pass opens its own filter and writes the same
        // PDF name again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace zq::test
