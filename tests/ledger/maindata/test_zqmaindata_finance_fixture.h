/*
 * Lets finance tests work on the demo company from two sides: through the module returned by
 * open(), and through SQL run directly on sysFirma. A test usually prepares rows with exec, calls
 * the module, and reads the stored result with value or count, so the module's own view of the
 * data is not relied on. Dialogs the module raises are answered from the script in dialogs for as
 * long as the scope made in SetUp lives.
 */
#pragma once

#include "core/util/scripted_user_dialogs.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

namespace zq::test {

// The demo company opened by the finance module, scripted dialogs, and
// helpers that prepare and read company rows as the database owner.
class ZQFinanceTest : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
    }
    void TearDown() override {
        // The module is released first, while the scripted dialogs are still installed, so a
        // question raised during its closing would still reach the script.
        dm.reset();
        m_dialogsScope.reset();
        ZQMainDataTest::TearDown();
    }

    zq::ledger::TdmZQMainData& open() { return zqOpenDemo(); }

    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        execAsOwner(sysFirma, statements, params);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    // A null result becomes 0.
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    // One posted entry row on the account and sub-account; returns its id.
    int addEntryRow(const QString& konto, int allkontoNr, const QVariant& lepingId = {}) {
        // The counter starts at 100, so the first row gets id 101. The same number serves as head
        // id, entry number and row id, which is why the returned value suits rowValue.
        ++m_entries;
        exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) "
                             "VALUES (:H, :H, 1, 0, '2026-06-01')"),
              QStringLiteral(
                  "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, LEPING_ID, D_SUM, STATE) "
                  "VALUES (:H, :H, :K, :A, :L, 10, 0)")},
             {{QStringLiteral("H"), m_entries},
              {QStringLiteral("K"), konto},
              {QStringLiteral("A"), allkontoNr},
              {QStringLiteral("L"), lepingId}});
        return m_entries;
    }
    QVariant rowValue(int reaId, const QString& column) {
        // A column name cannot be a query parameter, so it is put into the text and must be a
        // plain identifier.
        return value(QStringLiteral("SELECT %1 FROM KANDE_READ WHERE REA_ID = :R").arg(column),
                     {{QStringLiteral("R"), reaId}});
    }
    QString allkontoNimi(const QString& konto, int nr) {
        return value(QStringLiteral(
                         "SELECT ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = :K AND ALLKONTO_NR = :A"),
                     {{QStringLiteral("K"), konto}, {QStringLiteral("A"), nr}})
            .toString();
    }
    QStringList allkontod(const QString& konto) {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr,
                        QStringLiteral("SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = :K "
                                       "ORDER BY ALLKONTO_NR"));
        q.setParam(QStringLiteral("K"), konto);
        q.open();
        // Each item has the form number:name, in order of the number.
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return rows;
    }

    // Declared before the scope that refers to it, and so destroyed after it.
    zq::util::ScriptedUserDialogs dialogs;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    int m_entries = 100;
};

} // namespace zq::test
