/*
 * Gives the subledger tests a logged-in main data module with the demo company open, and helpers
 * that write balanced entries to its database by SQL. A test adds its sub-accounts with
 * allkonto(), posts rows with entry(), narrows the report module with selectOwn() and compares the
 * text rows from partners(). SetUp must have succeeded before a helper is used, because they all
 * work on the opened company or on modules reading it. A printer for QString at the end makes
 * failed comparisons readable.
 */
#pragma once

// The demo company opened by the finance main data module, with scripted
// dialogs, and posted entries written straight into it on the debt accounts
// 1200 (receivables) and 2000 (payables). The tests use sub-accounts of
// their own (900 and above), so the demo's partners never mix in.
#include "core/db/decimal.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/subledger/omresbaas.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>

#include <memory>
#include <optional>

namespace zq::test {

// What a test leaves out keeps a neutral value: an unset arve or leping and an invalid due are
// stored as NULL, while an empty deebet or kreedit becomes a zero amount.
struct LedgerRow {
    QString konto;
    int allkonto = 0;
    std::optional<int> arve;
    QString val = QStringLiteral("EUR");
    QDate kuup;
    QDate due;
    QString deebet; // "" for none
    QString kreedit;
    std::optional<int> leping;
    QString selgitus;
};

class LedgerTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // The scripted dialogs are in place before the module is created, so messages from login
        // and from opening the company already go to them.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance,
                                                         &mainDataHost);
        // A failed login ends SetUp here, and the company is not opened.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    void TearDown() override {
        // Taken down in reverse order: the module goes while the scripted dialogs still stand in
        // for the real ones, and the base fixture last.
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // The inherited pointer is of a more general type. The static cast is valid because SetUp
    // creates exactly this class; a test that put another module in dm would break it.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        execAsOwner(sysFirma, statements, params);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }

    // A sub-account of the test's own under the account.
    void allkonto(const QString& konto, int nr, const QString& nimi) {
        // Matching on account and number makes a repeated call rename the sub-account instead of
        // failing on a duplicate.
        exec({QStringLiteral(
                 "UPDATE OR INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES (:K, :A, "
                 ":N) MATCHING (KONTO_NR, ALLKONTO_NR)")},
             {{QStringLiteral("K"), konto}, {QStringLiteral("A"), nr}, {QStringLiteral("N"), nimi}});
    }

    // A posted entry of one row on the debt account and its other side on
    // 4000; ids from 90000 up, above anything the demo or the engine uses.
    int entry(const LedgerRow& r) {
        // One number serves as the header id, the id of the debt row and the entry number. The
        // first entry of a test gets 90000, and its document text is D-90000.
        const int id = m_nextId++;
        auto dec = [](const QString& t) {
            return t.isEmpty() ? QVariant::fromValue(zq::Decimal())
                               : QVariant::fromValue(zq::Decimal::fromString(t));
        };
        // One map feeds all three statements, each using only some of the values. The second row's
        // id is moved up by 100000, so 90000 is paired with 190000 and the two do not collide.
        const QVariantMap p{
            {QStringLiteral("ID"), id},
            {QStringLiteral("ID2"), id + 100000},
            {QStringLiteral("DOKNR"), QStringLiteral("D-%1").arg(id)},
            {QStringLiteral("REASEL"), QStringLiteral("Rida %1").arg(id)},
            {QStringLiteral("KUUP"), r.kuup},
            {QStringLiteral("DUE"), r.due.isValid() ? QVariant(r.due) : QVariant()},
            {QStringLiteral("VAL"), r.val},
            {QStringLiteral("KONTO"), r.konto},
            {QStringLiteral("AK"), r.allkonto},
            {QStringLiteral("ARVE"), r.arve ? QVariant(*r.arve) : QVariant()},
            {QStringLiteral("LEP"), r.leping ? QVariant(*r.leping) : QVariant()},
            {QStringLiteral("D"), dec(r.deebet)},
            {QStringLiteral("K"), dec(r.kreedit)},
            {QStringLiteral("SEL"), r.selgitus.isEmpty() ? QStringLiteral("Kanne %1").arg(id) : r.selgitus}};
        // The header goes in before the rows that refer to it. The row on 4000 takes :K as debit
        // and :D as credit, so a debit of 100 on 1200 is met by a credit of 100. The base and
        // currency sums get the same amount: 50 in USD also counts as 50 EUR.
        exec({QStringLiteral(
                  "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                  "RES_KUUP, "
                  "DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU) "
                  "VALUES "
                  "(:ID, :ID, 1, 0, :KUUP, :KUUP, :DUE, 'MA', :ID, :SEL, :VAL, 'EUR', :DOKNR, 'Partner', 1)"),
              QStringLiteral(
                  "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, LEPING_ID, "
                  "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) VALUES (:ID, "
                  ":ID, :KONTO, :AK, :ARVE, :LEP, :D, :K, :D, :K, :VAL, 'EUR', :REASEL)"),
              QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                             "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:ID2, :ID, '4000', :K, :D, :K, :D, "
                             ":VAL, 'EUR')")},
             p);
        return id;
    }

    // The module's selection limited to the test's sub-accounts.
    static void selectOwn(zq::subledger::TdmOMResBaas& m, const QString& konto, int akAlg, int akLopp) {
        m.KontoAlg = konto;
        m.AkAlg = QString::number(akAlg);
        m.AkLopp = QString::number(akLopp);
        // Keeps currencies apart, so partners() can list a sub-account once for each currency.
        m.ValEraldi = true;
    }

    // "sub-account currency TASUDA TASUTUD VOLG" of each partner row.
    static QStringList partners(const zq::subledger::TdmOMResBaas& m) {
        QStringList out;
        for (const zq::subledger::OMResPaisRida& r : m.Pais())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.P_ALLKONTO_NR.value_or(-1))
                       .arg(r.P_VAL_KOOD)
                       .arg(r.TASUDA ? r.TASUDA->rescaled(2).toString() : QStringLiteral("-"))
                       .arg(r.TASUTUD ? r.TASUTUD->rescaled(2).toString() : QStringLiteral("-"))
                       .arg(r.VOLG ? r.VOLG->rescaled(2).toString() : QStringLiteral("-"));
        return out;
    }

    zq::util::ScriptedUserDialogs dialogs;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    // GoogleTest builds a new fixture object for each test, so the numbering starts again at 90000
    // every time.
    int m_nextId = 90000;
};

} // namespace zq::test

// GoogleTest finds PrintTo through the namespace of the argument's type, so the function has to
// stand where QString does, also when Qt is built inside a namespace of its own. Without it a
// failed comparison would not show the string as plain text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
