// Collection problems and their actions over the demo company: "Kogu uued"
// by the open balance due before today, the action choices, the planner and
// doer stamps and finishing a problem. The problem account of the tests is
// an account of their own, so only their rows are candidates.
#include "finance/subledger/omreskmitukontot.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/finance/subledger/ledger_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zq::subledger;

namespace {

// SetUp and problem() spell this number out again in their SQL, so a change here has to be made in
// those statements too.
const QString kKonto = QStringLiteral("1209");

// A test builds its data with debt(), problem() and action() under keys it picks itself, then runs
// the module and reads the tables back through value(). The tests follow a key pattern: problem
// 9021 is the first of sub-account 902.
class ReskTegevused : public zq::test::LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The demo's own definitions are deleted first, so the run walks just these two accounts.
        // In both rows the original and the problem account are the same number, so a problem is
        // recorded on the account that holds the debt.
        zq::test::execAsOwner(
            sysCentral,
            {QStringLiteral("DELETE FROM PROBLEEMI_KONTOD"),
             QStringLiteral(
                 "INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                 "ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, NIMI) VALUES (901, 'EE', '1209', 'Test', "
                 "'1209', '1209', 1, 'Probleemsed nõuded')"),
             // An account outside every account group: its sub-accounts are
             // found in no group.
             QStringLiteral(
                 "INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                 "ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, NIMI) VALUES (902, 'EE', '1208', 'Test', "
                 "'1208', '1208', 1, 'Grupita nõuded')")});
        // The two accounts differ in AKG_ID only: 1 for 1209, NULL for 1208. That difference alone
        // leads to the message about sub-account 906 in the first test.
        exec({QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) VALUES "
                             "('1209', 'Probleemsed nõuded', 'AKT', 'KV', 1)"),
              QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) VALUES "
                             "('1208', 'Grupita nõuded', 'AKT', 'KV', NULL)")});
    }

    // The caller owns the module. It works with the fixture's databases and dm, so a test keeps it
    // in a local that ends before the fixture does.
    std::unique_ptr<TdmOMReskMitukontot> module() {
        auto m = std::make_unique<TdmOMReskMitukontot>(zq().GetFirmaBaas(), &zq().GetKeskbaas(),
                                                       zq().KPLAAN_ID(), dm.get());
        // Direction 1 matches the SUUND of the definitions in SetUp and of the rows that problem()
        // inserts.
        m->SetSuund(1);
        return m;
    }

    // A sub-account with one overdue debit and, when given, a payment.
    void debt(int ak, const QString& deebet, const QString& kreedit = {}, int dueInDays = -10) {
        // The sub-account is created before the entries that refer to it.
        allkonto(kKonto, ak, QStringLiteral("Võlgnik %1").arg(ak));
        const QDate t = QDate::currentDate();
        // Dates count from today, so a debt stays overdue whenever the test runs. The default -10
        // means due ten days ago, and 5 means due in five days. The empty third value leaves the
        // entry without an invoice.
        entry({kKonto, ak, {}, QStringLiteral("EUR"), t.addDays(-30), t.addDays(dueInDays), deebet, {}});
        // The payment is dated twenty days ago, before today, so it lowers the open balance: 50.10
        // less 50.00 leaves 0.10.
        if (!kreedit.isEmpty())
            entry({kKonto, ak, {}, QStringLiteral("EUR"), t.addDays(-20), t.addDays(-20), {}, kreedit});
    }

    // KAS_KOOD and VAL_KOOD are left unset, which tells these rows apart from the ones the module
    // stores with DEMO and EUR. A running problem is one whose LOPETATUD is null.
    void problem(int id, int ak, bool finished) {
        exec({QStringLiteral(
                 "INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, ALGATATUD, "
                 "LOPETATUD, SUUND) VALUES (:ID, '1209', :AK, '2026-01-05', :L, 1)")},
             {{QStringLiteral("ID"), id},
              {QStringLiteral("AK"), ak},
              {QStringLiteral("L"), finished ? QVariant(QDate(2026, 2, 1)) : QVariant()}});
    }

    // "sub-account state user currency direction account" of the problems
    // of the test's sub-accounts, state "running" or "finished".
    QStringList problems() {
        QStringList out;
        // Only sub-accounts 901 to 909 are looked at. A test that uses another number would not
        // see its problems here.
        for (int ak = 901; ak <= 909; ++ak) {
            const QVariantMap p{{QStringLiteral("AK"), ak}};
            const int n =
                value(QStringLiteral("SELECT COUNT(*) FROM LAEKUMISE_PROBLEEMID WHERE ALLKONTO_NR = :AK"), p)
                    .toInt();
            for (int i = 0; i < n; ++i) {
                // Rows are picked one at a time by position: I = 0 gives ROWS 1 TO 1, the problem
                // with the lowest key of that sub-account.
                const QVariantMap pi{{QStringLiteral("AK"), ak}, {QStringLiteral("I"), i}};
                // A column name cannot be a query parameter, so it is put into the text; the
                // callers below pass literals only. Each call runs a query of its own.
                const auto col = [&](const char* c) {
                    return value(QStringLiteral("SELECT %1 FROM LAEKUMISE_PROBLEEMID WHERE ALLKONTO_NR = :AK "
                                                "ORDER BY LAEK_PROB_ID ROWS :I + 1 TO :I + 1")
                                     .arg(QString::fromLatin1(c)),
                                 pi);
                };
                // An unset user and currency leave two empty places between single spaces, which
                // is why an inserted row reads "904 running   1 1209 earlier" with three spaces.
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(ak)
                           .arg(col("LOPETATUD").isNull() ? QStringLiteral("running")
                                                          : QStringLiteral("finished"))
                           .arg(col("KAS_KOOD").toString().trimmed(), col("VAL_KOOD").toString().trimmed())
                           .arg(col("SUUND").toInt())
                           .arg(col("KONTO_NR").toString().trimmed())
                           .arg(col("ALGATATUD").toDate() == QDate::currentDate()
                                    ? QStringLiteral("today")
                                    : QStringLiteral("earlier"));
            }
        }
        return out;
    }

    // The window's choices with the given action choice.
    static ProbleemiValikud valikud(int tegevuseValik) {
        ProbleemiValikud v;
        v.TegevuseValik = tegevuseValik;
        return v;
    }

    // The module on the partner ak, its first problem current.
    void openOn(TdmOMReskMitukontot& m, int ak) {
        // Opening at level 0 fills the partner list, so it has to come before the search.
        // SetPartnerIndex takes the position in that list, not the sub-account number.
        m.OpenProbleemid(0);
        const auto& partners = m.ProbleemsedPartnerid();
        for (int i = 0; i < int(partners.size()); ++i)
            if (partners[std::size_t(i)].ALLKONTO_NR == ak)
                m.SetPartnerIndex(i);
        // The ASSERT macros return from the function they stand in, so this helper has to stay
        // void.
        ASSERT_TRUE(m.quProbleemid().isActive());
        ASSERT_FALSE(m.quProbleemid().isEmpty()) << "no problem of " << ak;
    }

    // The ids come in the order of the dataset, so comparing them checks the sorting as well as
    // the filter. The walk leaves the cursor at the end, and a caller that needs a current row has
    // to position it again.
    static QList<int> actionIds(zq::db::DataSet& ds) {
        QList<int> ids;
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.value(QStringLiteral("LAEK_TEG_ID")).toInt();
        return ids;
    }

    // An invalid QVariant stores a null date. Planner and doer are not filled here, so stamps
    // found later were written by the module.
    void action(int id, int problemId, const QVariant& planned, const QVariant& done) {
        exec({QStringLiteral("INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG, "
                             "TEOSTATUD_AEG, KOMMENT_1) VALUES (:ID, :P, :PL, :T, 'Tegevus')")},
             {{QStringLiteral("ID"), id},
              {QStringLiteral("P"), problemId},
              {QStringLiteral("PL"), planned},
              {QStringLiteral("T"), done}});
    }
};

// The amounts sit on both sides of the limit: 0.09 open gives no problem, 0.10 does.
TEST_F(ReskTegevused, NewProblemsByOpenBalanceAndRunningProblem) {
    debt(901, QStringLiteral("100.09"), QStringLiteral("100.00")); // 0.09 open: none
    debt(902, QStringLiteral("50.10"), QStringLiteral("50.00"));   // 0.10 open: a problem
    debt(903, QStringLiteral("200.00"));                           // finished problem: a new one
    problem(9031, 903, true);
    debt(904, QStringLiteral("200.00")); // running problem: none
    problem(9041, 904, false);
    debt(905, QStringLiteral("300.00"), {}, 5); // not due yet: none
    // A debt on the account outside the groups: no account of its group
    // holds the sub-account, a message, and the others still get theirs.
    allkonto(QStringLiteral("1208"), 906, QStringLiteral("Grupita"));
    entry({QStringLiteral("1208"),
           906,
           {},
           QStringLiteral("EUR"),
           QDate::currentDate().addDays(-30),
           QDate::currentDate().addDays(-10),
           QStringLiteral("80.00"),
           {}});

    auto m = module();
    m->KoguUuedProbleemid();

    // Within 903 the rows are sorted by key, so the new problem stands before the finished one
    // because its generated key is below 9031.
    EXPECT_EQ(problems(), (QStringList{QStringLiteral("902 running DEMO EUR 1 1209 today"),
                                       QStringLiteral("903 running DEMO EUR 1 1209 today"),
                                       QStringLiteral("903 finished   1 1209 earlier"),
                                       QStringLiteral("904 running   1 1209 earlier")}));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Viga: Ei leia allkontot nr 906")});
    // A second run finds every overdue sub-account with its running problem.
    m->KoguUuedProbleemid();
    // The count stays at 4 because 902 and 903 now have a running problem from the first run, just
    // as 904 had before it.
    EXPECT_EQ(problems().size(), 4);
}

TEST_F(ReskTegevused, FailedRunStoresNoProblem) {
    debt(902, QStringLiteral("120.00"));
    debt(903, QStringLiteral("130.00"));
    // The trigger names this exception, so the exception has to exist first.
    zq::test::execAsOwner(sysFirma, {QStringLiteral("CREATE EXCEPTION E_TEST_PROBLEEM 'Proovitõrge'")});
    zq::test::execAsOwner(
        sysFirma,
        {QStringLiteral("CREATE TRIGGER TEST_PROBLEEM FOR LAEKUMISE_PROBLEEMID BEFORE INSERT AS BEGIN "
                        "IF (NEW.ALLKONTO_NR = 903) THEN EXCEPTION E_TEST_PROBLEEM; END")});
    auto m = module();
    EXPECT_THROW(m->KoguUuedProbleemid(), zq::util::EZQError);
    // The trigger lets 902 through and stops 903 only. An empty list therefore shows that the
    // whole run is stored or dropped as one.
    EXPECT_EQ(problems(), QStringList()) << "902 was stored before 903 failed";
    EXPECT_FALSE(m->quUuedProbleemid().isActive());
}

// The credit-control window as the module sees it: attached, it lets the
// module redraw its "Tehtud" button.
struct AttachedWindow : ReskVorm {
    // Holds the last pointer passed by the module, null after detaching; the window does not own
    // it.
    TdmOMReskMitukontot* bound = nullptr;
    int redrawn = 0;
    void BindDataModule(TdmOMReskMitukontot* module) override { bound = module; }
    void UpdateTehtudButton() override { ++redrawn; }
};

struct ValikCase {
    int valik;
    QList<int> ids;
};

// The open action 9102 lies between two done ones. Choice 0 gives the done actions, 1 the open
// one, 2 all three, and 3 just 9103, the later of the done two.
TEST_F(ReskTegevused, ActionChoices) {
    debt(902, QStringLiteral("120.00"));
    problem(9021, 902, false);
    action(9101, 9021, QDate(2026, 3, 1), QDate(2026, 3, 2));
    action(9102, 9021, QDate(2026, 4, 1), QVariant());
    action(9103, 9021, QDate(2026, 5, 1), QDate(2026, 5, 3));
    auto m = module();
    m->SetProbleemiValikud(valikud(2));
    openOn(*m, 902);
    const ValikCase cases[] = {{0, {9101, 9103}}, {1, {9102}}, {2, {9101, 9102, 9103}}, {3, {9103}}};
    for (const ValikCase& c : cases) {
        // The choice is set before the reopening because OpenProbleemid(2) is what applies it.
        m->SetProbleemiValikud(valikud(c.valik));
        m->OpenProbleemid(2);
        EXPECT_EQ(actionIds(m->quValitudTegevused()), c.ids) << "choice " << c.valik;
        // The full list ignores the choice and holds all three actions each time.
        EXPECT_EQ(actionIds(m->quKoikTegevused()), (QList<int>{9101, 9102, 9103}));
    }
    m->SetProbleemiValikud(valikud(4));
    // The throw has to come from opening: SetProbleemiValikud(4) stands outside the try and must
    // accept the value. The catch is written out so that the message can be compared.
    try {
        m->OpenProbleemid(2);
        FAIL() << "choice 4";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ootamatu TegevuseValik väärtus"));
    }
}

TEST_F(ReskTegevused, PlannerAndDoerStamps) {
    debt(902, QStringLiteral("120.00"));
    problem(9021, 902, false);
    action(9101, 9021, QDate(2026, 3, 1), QVariant());
    auto m = module();
    m->SetProbleemiValikud(valikud(2));
    openOn(*m, 902);
    zq::db::QueryDataSet& a = m->quValitudTegevused();
    // Without a window the button is not asked to redraw; with one it is.
    AttachedWindow window;
    a.edit();
    a.setValue(QStringLiteral("KOMMENT_1"), QStringLiteral("Helistatud"));
    EXPECT_EQ(window.redrawn, 0);
    // The window is declared after the module and so destroyed before it, which is why the test
    // has to detach it at the end.
    m->SetProbleemiVorm(&window);
    EXPECT_EQ(window.bound, m.get());
    // The edit begun above is still open here, and the lines below go on with the same row.
    m->SetProbleemiValikud(valikud(2));
    const int& redrawn = window.redrawn;
    a.fieldByName(QStringLiteral("PLANEERITUD_AEG")).clear();
    EXPECT_TRUE(a.value(QStringLiteral("PLANEERIS")).isNull()) << "emptied date empties the planner";
    a.setValue(QStringLiteral("PLANEERITUD_AEG"), QDate(2026, 6, 1));
    a.setValue(QStringLiteral("TEOSTATUD_AEG"), QDate(2026, 6, 2));
    // Both stamps are checked before post(): setting a date fills in the user at once. The names
    // are checked after it.
    EXPECT_EQ(a.value(QStringLiteral("PLANEERIS")).toString().trimmed(), QStringLiteral("DEMO"));
    EXPECT_EQ(a.value(QStringLiteral("TEOSTAS")).toString().trimmed(), QStringLiteral("DEMO"));
    a.post();
    EXPECT_EQ(a.value(QStringLiteral("PLANEERIS_NIMI")).toString(), QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(a.value(QStringLiteral("TEOSTAS_NIMI")).toString(), QStringLiteral("Mari Maasikas"));
    EXPECT_GT(redrawn, 0);
    // Stored at once, and the full list read again on the same action.
    EXPECT_EQ(value(QStringLiteral("SELECT TEOSTAS FROM LAEKUMISTE_TEGEVUSED WHERE LAEK_TEG_ID = 9101"))
                  .toString()
                  .trimmed(),
              QStringLiteral("DEMO"));
    EXPECT_EQ(m->quKoikTegevused().value(QStringLiteral("TEOSTATUD_AEG")).toDate(), QDate(2026, 6, 2));
    // A new action belongs to the current problem and gets its key on post.
    a.append();
    // Only the planned date is set; the key, the problem and the planner are left to the module.
    a.setValue(QStringLiteral("PLANEERITUD_AEG"), QDate(2026, 7, 1));
    a.post();
    // The two are 9101, stamped above, and the appended action.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM LAEKUMISTE_TEGEVUSED WHERE LAEK_PROB_ID = 9021 AND "
                                   "PLANEERIS = 'DEMO'"))
                  .toInt(),
              2);
    // The window detaches when it closes; the module forgets it.
    m->SetProbleemiVorm(nullptr);
    EXPECT_EQ(window.bound, nullptr);
}

TEST_F(ReskTegevused, AnEditedProblemIsStoredAtOnce) {
    debt(902, QStringLiteral("120.00"));
    problem(9021, 902, false);
    {
        // The inner block destroys the module before the second read, so an edit that was merely
        // pending would be lost by then.
        auto m = module();
        m->SetProbleemiValikud(valikud(2));
        openOn(*m, 902);
        zq::db::QueryDataSet& p = m->quProbleemid();
        p.edit();
        p.setValue(QStringLiteral("KOMMENT"), QStringLiteral("Lubas maksta"));
        p.post();
        EXPECT_EQ(value(QStringLiteral("SELECT KOMMENT FROM LAEKUMISE_PROBLEEMID WHERE LAEK_PROB_ID = 9021"))
                      .toString(),
                  QStringLiteral("Lubas maksta"))
            << "seen outside the module's transaction";
    }
    EXPECT_EQ(value(QStringLiteral("SELECT KOMMENT FROM LAEKUMISE_PROBLEEMID WHERE LAEK_PROB_ID = 9021"))
                  .toString(),
              QStringLiteral("Lubas maksta"))
        << "kept after the module is gone";
}

TEST_F(ReskTegevused, FinishingKeepsOnlyDoneActions) {
    debt(902, QStringLiteral("120.00"));
    problem(9021, 902, false);
    action(9101, 9021, QDate(2026, 3, 1), QVariant());
    action(9102, 9021, QDate(2026, 4, 1), QDate(2026, 4, 2));
    action(9103, 9021, QDate(2026, 5, 1), QVariant());
    auto m = module();
    m->SetProbleemiValikud(valikud(2));
    openOn(*m, 902);
    // Open actions lie before and after the done one, so the removal cannot depend on position.
    // The checks below look at both the dataset and the table.
    m->LopetaProbleem();
    EXPECT_EQ(actionIds(m->quValitudTegevused()), QList<int>{9102});
    EXPECT_EQ(m->quProbleemid().value(QStringLiteral("LOPETATUD")).toDate(), QDate::currentDate());
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM LAEKUMISTE_TEGEVUSED WHERE LAEK_PROB_ID = 9021")).toInt(),
        1);
    // "earlier" shows that finishing leaves the start date as it was.
    EXPECT_EQ(problems(), QStringList{QStringLiteral("902 finished   1 1209 earlier")});
}

// The demo's problem debtor: Saare Kala OÜ with a reminder sent and a call
// planned.
using DemoProblemDebtor = zq::test::LedgerTest;

// The plain ledger fixture is used because SetUp of ReskTegevused deletes the demo's problem
// account definitions.
TEST_F(DemoProblemDebtor, HasAPlannedAndADoneAction) {
    TdmOMReskMitukontot m(zq().GetFirmaBaas(), &zq().GetKeskbaas(), zq().KPLAAN_ID(), dm.get());
    m.SetSuund(1);
    ProbleemiValikud v;
    v.TegevuseValik = 2;
    m.SetProbleemiValikud(v);
    m.OpenProbleemid(0);
    const auto& partners = m.ProbleemsedPartnerid();
    const auto it = std::find_if(partners.begin(), partners.end(),
                                 [](const ProbleemnePartner& p) { return p.ALLKONTO_NR == 2; });
    // This has to stop the test before the iterator is dereferenced and turned into an index.
    ASSERT_NE(it, partners.end());
    EXPECT_EQ(it->NIMI, QStringLiteral("Saare Kala OÜ"));
    m.SetPartnerIndex(int(it - partners.begin()));
    QStringList actions;
    zq::db::QueryDataSet& a = m.quValitudTegevused();
    // The order is part of the check: the planned call comes before the reminder already sent. An
    // empty doer name counts as not done.
    for (a.first(); !a.eof(); a.next())
        actions << QStringLiteral("%1 %2 %3")
                       .arg(a.value(QStringLiteral("KOMMENT_1")).toString(),
                            a.value(QStringLiteral("PLANEERIS_NIMI")).toString(),
                            a.value(QStringLiteral("TEOSTAS_NIMI")).toString().isEmpty()
                                ? QStringLiteral("tegemata")
                                : QStringLiteral("tehtud"));
    EXPECT_EQ(actions,
              (QStringList{QStringLiteral("Helistada raamatupidajale Mari Maasikas tegemata"),
                           QStringLiteral("Meeldetuletus saadetud e-postiga Mari Maasikas tehtud")}));
}

} // namespace
