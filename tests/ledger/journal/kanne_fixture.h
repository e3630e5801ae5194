#pragma once

#include "core/util/scripted_user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/ledger/journal/kanne_test_broker.h"
#include "tests/support/maindata_fixture.h"

#include <functional>
#include <memory>

namespace zq::test {

// A module whose questions the test answers and whose errors and posts it
// records, as a descendant with an entry window would.
class TestKanne : public zq::journal::TdmKanne {
public:
    // The user's preferences, scripted: unset, no row is committed on its own.
    struct ScriptedPreferences : zq::journal::TKannePreferences {
        std::function<bool(int kind)> commitAfterEachRow;
        bool CommitAfterEachRow(int kind) const override {
            return commitAfterEachRow && commitAfterEachRow(kind);
        }
    };

    explicit TestKanne(zq::ledger::TdmZQMainData& dm)
        : zq::journal::TdmKanne(dm, nullptr, &preferences, &broker) {}
    int ConfirmUnbalanced() override {
        ++unbalancedAsked;
        return unbalancedAnswer;
    }
    int ConfirmCashFlowUnbalanced() override {
        ++cashFlowAsked;
        return cashFlowAnswer;
    }
    void ShowError(const QString& text) override { errors << text; }
    void AfterPost(int headId, int kandeNr) override { posted << qMakePair(headId, kandeNr); }

    ScriptedPreferences preferences;
    // The look-ups and questions the test answers; unset, nobody answers.
    ScriptedKanneBroker broker;
    int unbalancedAnswer = 0, cashFlowAnswer = 0;
    int unbalancedAsked = 0, cashFlowAsked = 0;
    QStringList errors;
    QList<QPair<int, int>> posted;
};

// The demo company opened by the finance main data module, with a journal
// module on it and scripted dialogs; helpers read and write company rows as
// the database owner.
class KanneTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        kanne = std::make_unique<TestKanne>(zq());
    }
    void TearDown() override {
        kanne.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        execAsOwner(sysFirma, statements, params);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int headInt(int headId, const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM KANDE_HEAD WHERE HEAD_ID = :H").arg(column),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    }
    int state(int headId) { return headInt(headId, QStringLiteral("STATE")); }

    // Appends a row to the open editable entry through the module's rows.
    void addRow(const QString& konto, const QString& deebet, const QString& kreedit,
                const QVariantMap& more = {}) {
        zq::db::QueryDataSet& rows = kanne->quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), kanne->HeadId());
        rows.setValue(QStringLiteral("KONTO_NR"), konto);
        // The currency first: an entry-currency amount derives its base
        // amount, which the given base then overrides.
        rows.setValue(QStringLiteral("VAL_KOOD"),
                      more.value(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR")));
        for (const auto& [field, d] :
             {std::pair{QStringLiteral("D_SUM"), deebet}, std::pair{QStringLiteral("K_SUM"), kreedit}}) {
            if (d.isEmpty())
                continue;
            rows.setValue(field + QStringLiteral("_VAL"), QVariant::fromValue(zq::Decimal::fromString(d)));
            rows.setValue(field, QVariant::fromValue(zq::Decimal::fromString(d)));
        }
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            if (it.key() != QStringLiteral("VAL_KOOD"))
                rows.setValue(it.key(), it.value());
        rows.post();
        // The entry window recomputes the totals after each change of a row.
        kanne->Sums().CalcSums();
    }
    // A posted entry of two balanced rows through the module; its HEAD_ID.
    int postedEntry(const QString& amount = QStringLiteral("25.50")) {
        const int id = kanne->NewKanne(0);
        addRow(QStringLiteral("1200"), amount, {});
        addRow(QStringLiteral("4000"), {}, amount);
        EXPECT_EQ(kanne->PostKanne(true), 0);
        return id;
    }
    void setKandeKuup(const QDate& date) {
        zq::db::QueryDataSet& head = kanne->quKandeHead();
        head.edit();
        head.setValue(QStringLiteral("KANDE_KUUP"), date);
        head.post();
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<TestKanne> kanne;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
