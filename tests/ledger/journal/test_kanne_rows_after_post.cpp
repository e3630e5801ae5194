// A posting run of a batch writes its new entry's rows valid once. Every
// run must end as the same run outside a batch ends (rows written new, then
// posted): the same answer or error, the same head and rows, and the monthly
// turnover equal to the valid rows, also when the run fails half-way.

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/autopost/contdesc.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/konteeri_vars.h"

#include <gtest/gtest.h>

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::util::VarData;

namespace zq::test {
namespace {

struct RunCase {
    const char* name;
    QDate kuup;
    const char* kmKonto;   // the account of the items' VAT rows
    const char* noueExtra; // added to the receivable: a difference
    bool takenNumber;      // the entry asks for the number of a valid entry
    bool posted;
    const char* error; // a part of the run's error
};

void addRunVar(ContVarGroup& g, const QString& name, int type) {
    auto* v = new ContVariableDesc;
    v->VarName = name;
    v->DataType = type;
    g.Variables.Add(v);
}

// Header, one revenue and one VAT row per item, the receivable in summary.
void fillDescription(ContDesc& desc, const RunCase& c) {
    desc.Clear();
    desc.Name = QStringLiteral("Müük");
    desc.Name2 = QStringLiteral("MA");
    desc.Name3 = QStringLiteral("MYYK24");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    addRunVar(*head, QStringLiteral("KUUP"), VarData::Date);
    auto* items = new ContVarGroup(QStringLiteral("READ"));
    desc.Groups.Add(items);
    addRunVar(*items, QStringLiteral("READ.NETO"), VarData::Double);
    TRowDesc& tulu = *items->Rows.Get(items->NewRow(-1));
    tulu.ReaNimi = QStringLiteral("TULU");
    tulu.Konto = QStringLiteral("4000");
    tulu.KSumma = QStringLiteral("READ.NETO");
    TRowDesc& km = *items->Rows.Get(items->NewRow(-1));
    km.ReaNimi = QStringLiteral("KM");
    km.Konto = QString::fromLatin1(c.kmKonto);
    km.KSumma = QStringLiteral("ROUNDCENT(READ.NETO*24/100)");
    auto* summary = new ContVarGroup(QStringLiteral("SUMMARY_GROUP"));
    desc.Groups.Add(summary);
    TRowDesc& noue = *summary->Rows.Get(summary->NewRow(-1));
    noue.ReaNimi = QStringLiteral("NOUE");
    noue.Konto = QStringLiteral("1200");
    noue.DSumma = QStringLiteral("$Y$_TOTAL_K-$Y$_TOTAL_D") + QString::fromLatin1(c.noueExtra);
    desc.Header.KandeKuupVar = QStringLiteral("KUUP");
    desc.Header.DokKuupVar = QStringLiteral("KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
}

// What a run left: its error, its head's state (-1 without one) and the
// rows of the head, each with its stored state.
struct Outcome {
    QString error;
    int state = -1;
    QStringList rows;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "error '" << o.error.toStdString() << "' state " << o.state << " rows ["
              << o.rows.join(QStringLiteral("; ")).toStdString() << "]";
}

class KanneRowsAfterPost : public KanneTest {
protected:
    // Accounts whose monthly turnover differs from their valid rows.
    QString turnoverGaps() {
        return value(QStringLiteral(
                         "SELECT LIST(TRIM(KONTO_NR), ',') FROM (SELECT KONTO_NR FROM ("
                         "SELECT T.KONTO_NR, T.KUU, T.D_SUM AS D, T.K_SUM AS K FROM KONTO_KAIBED T "
                         "UNION ALL SELECT R.KONTO_NR, DATEADD(1 - EXTRACT(DAY FROM R.KANDE_KUUP) DAY TO "
                         "R.KANDE_KUUP), -COALESCE(R.D_SUM, 0), -COALESCE(R.K_SUM, 0) FROM KANDE_READ R "
                         "WHERE R.STATE = 0) GROUP BY KONTO_NR, KUU HAVING SUM(D) <> 0 OR SUM(K) <> 0)"))
            .toString();
    }
    Outcome outcome(const QString& error, int headId) {
        Outcome o;
        o.error = error;
        if (value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                  {{QStringLiteral("H"), headId}})
                .toInt() > 0)
            o.state = state(headId);
        o.rows = value(QStringLiteral("SELECT LIST(X, '; ') FROM (SELECT TRIM(KONTO_NR) || ' ' || "
                                      "COALESCE(D_SUM, 0) || ' ' || COALESCE(K_SUM, 0) || ' ' || STATE AS X "
                                      "FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID)"),
                       {{QStringLiteral("H"), headId}})
                     .toString()
                     .split(QStringLiteral("; "), Qt::SkipEmptyParts);
        return o;
    }
    // A document of two items, answered to the run through its variables.
    void install(const RunCase& c) {
        m_kuup = c.kuup;
        vars = std::make_unique<KonteeriVars>(*kanne);
        vars->first = [this](ContVarGroup&) {
            m_current = 0;
            return true;
        };
        vars->next = [this](ContVarGroup&) { return ++m_current < std::size(m_nets); };
        vars->get = [this](ContInpVar& v) {
            if (v.name() == QLatin1String("KUUP"))
                v.SetAsDateTime(QDateTime(m_kuup, QTime()));
            else
                v.SetAsDouble(m_nets[m_current]);
        };
    }
    // The document posted by the run, in a batch or alone.
    Outcome run(const RunCase& c, bool batch, int kandeNr) {
        vars.reset();
        kanne = std::make_unique<TestKanne>(zq());
        EXPECT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
        fillDescription(*kanne->LoadedContDesc(), c);
        install(c);
        if (batch)
            kanne->BeginBatch();
        const int id = kanne->NewKanne(kandeNr);
        EXPECT_GT(id, 0);
        const QString error = QString::fromStdString(ErrorOf([&] { kanne->Konteeri(true); }));
        if (batch)
            EXPECT_EQ(kanne->EndBatch(true), 0);
        else
            kanne->CloseKanne(true);
        return outcome(error, id);
    }

    void TearDown() override {
        vars.reset();
        KanneTest::TearDown();
    }

private:
    std::unique_ptr<KonteeriVars> vars;
    QDate m_kuup;
    double m_nets[2] = {100, 41.5};
    size_t m_current = 0;
};

TEST_F(KanneRowsAfterPost, ABatchRunEndsAsTheRunAlone) {
    const RunCase cases[] = {
        {"posted", QDate(2026, 3, 5), "2260", "", false, true, "<no error>"},
        // Refused by the balance check without a window to ask: cancelled.
        {"debit and credit differ", QDate(2026, 3, 5), "2260", "+1", false, false, "<no error>"},
        {"a locked period", QDate(2025, 6, 1), "2260", "", false, false, "lukustatud"},
        // The first item's revenue row is written before its VAT row fails.
        {"an unknown account", QDate(2026, 3, 5), "4999999", "", false, false, "KONTO_NR_CON"},
        {"the number of a valid entry", QDate(2026, 3, 5), "2260", "", true, false, "juba kehtiv"},
    };
    ASSERT_EQ(turnoverGaps(), QString());
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int taken = c.takenNumber ? value(QStringLiteral("SELECT MAX(KANDE_NR) FROM KANDE_HEAD "
                                                               "WHERE STATE = 0"))
                                              .toInt()
                                        : 0;
        const Outcome alone = run(c, false, taken);
        const int headsBefore = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
        const Outcome inBatch = run(c, true, taken);
        EXPECT_TRUE(inBatch.error.contains(QString::fromUtf8(c.error))) << inBatch;
        EXPECT_EQ(inBatch.state, c.posted ? 0 : -1) << inBatch;
        if (c.posted) {
            EXPECT_EQ(inBatch.rows.size(), 5);
            for (const QString& row : inBatch.rows)
                EXPECT_TRUE(row.endsWith(QStringLiteral(" 0"))) << row.toStdString();
        } else {
            // Nothing of a failed run is left.
            EXPECT_TRUE(inBatch.rows.isEmpty()) << inBatch;
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), headsBefore);
        }
        // The runs differ in their ids and numbers only.
        EXPECT_EQ(inBatch, alone);
        EXPECT_EQ(turnoverGaps(), QString());
    }
}

// A posted entry's new version, its cancel and its posting keep the monthly
// turnover equal to the valid rows.
TEST_F(KanneRowsAfterPost, TheTurnoverFollowsNewVersionsAndCancels) {
    const RunCase c{"posted", QDate(2026, 3, 5), "2260", "", false, true, "<no error>"};
    const Outcome first = run(c, true, 0);
    ASSERT_EQ(first.state, 0) << first;
    const int id = value(QStringLiteral("SELECT MAX(HEAD_ID) FROM KANDE_HEAD")).toInt();
    ASSERT_EQ(outcome(first.error, id), first);
    EXPECT_EQ(turnoverGaps(), QString());

    // A new version that is cancelled: the valid one comes back.
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    ASSERT_GT(kanne->EditKanne(), 0);
    EXPECT_EQ(kanne->CancelKanne(true), 0);
    EXPECT_EQ(state(id), 0);
    EXPECT_EQ(turnoverGaps(), QString());

    // A new version without rows, filled by the run in a batch and posted.
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    kanne->BeginBatch();
    const int version = kanne->EditKanneEmpty();
    ASSERT_GT(version, 0);
    kanne->Konteeri(true);
    EXPECT_EQ(kanne->GetState(), 0);
    EXPECT_EQ(kanne->EndBatch(true), 0);
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(state(version), 0);
    EXPECT_EQ(outcome({}, version).rows, first.rows);
    EXPECT_EQ(turnoverGaps(), QString());
}

} // namespace
} // namespace zq::test
