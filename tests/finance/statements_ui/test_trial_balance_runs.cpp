// The trial-balance run of the finance menu on a small journal: "Eralda
// valuutad" gives the window by currency, and whether the conditions are
// remembered follows the preferences read through the preferences
// interface, not boxes of the caller.

#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/fmkaibmikval.h"
#include "finance/statements_ui/fmpeafil.h"
#include "finance/statements_ui/reportruns.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/querydataset.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Runs RunKaibmik as the menu would, with the filter dialog answered by answer(). The members are
// built in the order declared: the journal needs the folder, and the context, which refers to the
// services and the journal's database, comes last.
class TrialBalanceRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the settings at a file in the test's own folder, so each test starts with no
        // remembered conditions. It has to be set before a run reads them.
        qputenv("ZQ_INI", ini().toUtf8());
        // Adds one dollar entry to the journal: 50 USD at the fixed rate 0.8 is 40 EUR, debit on
        // 1000 and credit on 3000, so it balances in both currencies. The rows already there get
        // EUR as their PVAL_KOOD first.
        execAsOwner(
            journal.db,
            {QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('EUR', 'Euro', 1)"),
             QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('USD', 'USA dollar', "
                            "0.8)"),
             QStringLiteral("UPDATE KANDE_READ SET PVAL_KOOD = 'EUR'"),
             QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                            "VALUES (21, 21, 0, '2026-01-12', 'MEMO')"),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, "
                            "PVAL_KOOD) VALUES (21, '1000', 40, 50, 'USD', 'EUR')"),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, "
                            "PVAL_KOOD) VALUES (21, '3000', 40, 50, 'USD', 'EUR')")});
        // The context is built with only the services and the database; the preferences are
        // attached here, so the run reads them from the ini file through their interface.
        context.preferences = &prefs;
    }
    void TearDown() override {
        // The closed windows delete themselves later: here, while the
        // services they were made with still live.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Tests run later in the same process must not go on using the file in this test's folder.
        qunsetenv("ZQ_INI");
    }
    QString ini() const { return folder.file(QStringLiteral("zqini.ini")); }
    // The filter gets January 2026, the currencies split when asked, and OK.
    void answer(bool byCurrency) {
        // Registered ahead of the run, because the filter blocks RunKaibmik until it is closed.
        // The flag is captured by value, since the handler outlives this call.
        whenModal([byCurrency](QWidget* modal) {
            auto& f = *static_cast<QDialog*>(modal);
            for (const auto& [name, date] :
                 {std::pair{"edP_KUUP_ALG", "01.01.2026"}, std::pair{"ed_P_KUUP_LOPP", "31.01.2026"}}) {
                auto* edit = child<QLineEdit>(f, QString::fromLatin1(name));
                // A second run may open with the dates remembered from the first; selecting
                // everything makes the typed date replace the old one instead of being added to
                // it.
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(date));
            }
            auto* split = child<QCheckBox>(f, QStringLiteral("cbValEraldi"));
            // A click toggles, so it is made only when the box is not yet as wanted; an earlier
            // run may have left it ticked. The click goes near the left edge, where the box itself
            // is, because the middle of a wide control can lie outside its label.
            if (split->isChecked() != byCurrency)
                QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(4, split->height() / 2));
            QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
            // A refused value leaves the filter open: the run ends as after Cancel.
            if (f.isVisible())
                f.reject();
        });
    }

    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    zq::ledger::TZQIniPreferences prefs;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    TReportRunContext context{set.services, journal.db};
};

TEST_F(TrialBalanceRuns, SeparatedCurrenciesOpenTheWindowByCurrency) {
    answer(true);
    TfmKaibmik* window = RunKaibmik(context);
    auto* byCurrency = qobject_cast<TfmKaibmikVal*>(window);
    ASSERT_NE(byCurrency, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    auto* data = dynamic_cast<TdmKaibmikVal*>(byCurrency->data());
    ASSERT_NE(data, nullptr);
    // Splitting by currency must not narrow the report to one currency: the parameter stays null.
    EXPECT_TRUE(data->param(QStringLiteral("P_VAL_KOOD")).isNull());
    // Account 1000 is current: its euro and dollar rows, the euro entry rows.
    EXPECT_EQ(child<QTableView>(byCurrency, QStringLiteral("grValRead"))->model()->rowCount(), 2);
    EXPECT_EQ(data->quKaibmikVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed(),
              QStringLiteral("EUR"));
    EXPECT_EQ(child<QTableView>(byCurrency, QStringLiteral("grRead"))->model()->rowCount(), 3);
    // Moving to the dollar row must reload the entry grid beneath it: three rows become two.
    data->quKaibmikVal->next();
    EXPECT_EQ(child<QTableView>(byCurrency, QStringLiteral("grRead"))->model()->rowCount(), 2);
    QString caption;
    // The by-currency window offers its currency grid as a second export and fills in the caption
    // passed by reference.
    EXPECT_EQ(byCurrency->GetExtraExportGrid(caption),
              child<QTableView>(byCurrency, QStringLiteral("grValRead")));
    EXPECT_EQ(caption, QStringLiteral("Valuutaread"));
    window->close();

    // The same filter with the split off must give the plain window, although the run before had
    // it on.
    answer(false);
    TfmKaibmik* plain = RunKaibmik(context);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(qobject_cast<TfmKaibmikVal*>(plain), nullptr);
    plain->close();
}

// Three runs share one ini file, and each change of a preference takes effect on the next run
// without rebuilding the context.
TEST_F(TrialBalanceRuns, TheConditionsAreRememberedAsThePreferencesSay) {
    answer(false);
    RunKaibmik(context)->close();
    // This one object serves the whole test, so it has to see what the later runs write to the
    // file.
    zq::util::TUTF8IniFile file(ini());
    // Defaults: remembered, apart from the other reports.
    EXPECT_EQ(file.ReadString(QStringLiteral("KAIBEANDMIK"), QStringLiteral("ALGUSKUUPAEV"), QString()),
              QStringLiteral("01.01.2026"));

    // With this preference off, the conditions go to the section ARUANNE instead of the report's
    // own KAIBEANDMIK.
    file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbKaibeandmikEraldi"),
                     QStringLiteral("false"));
    answer(false);
    RunKaibmik(context)->close();
    EXPECT_EQ(file.ReadString(QStringLiteral("ARUANNE"), QStringLiteral("ALGUSKUUPAEV"), QString()),
              QStringLiteral("01.01.2026"));

    // With remembering off the date must come up empty, even though the earlier runs left
    // 01.01.2026 in both sections.
    file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbKaibeandmik"), QStringLiteral("false"));
    whenModal([](QWidget* modal) {
        auto& f = *static_cast<QDialog*>(modal);
        EXPECT_TRUE(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG"))->text().isEmpty())
            << "nothing is read back";
        f.reject();
    });
    // A rejected filter gives no window, so there is nothing to close here.
    EXPECT_EQ(RunKaibmik(context), nullptr);
}

} // namespace
} // namespace zq::test
