// A failure of the depreciation run reaches the user once: a line of the
// run's messages for what concerns one act, or thrown for what stops the
// run, and nothing shown beside it.

#include "tests/assets/data/amort_fixture.h"

#include "core/maindata/run_lock.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using zq::assets::TAmordiArvutParams;

class AmortFailures : public AmortTest {
protected:
    void SetUp() override {
        AmortTest::SetUp();
        // Commits of an attachment that asked for it fail in the database;
        // the run's modules connect after the trigger is there.
        exec({QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"),
              QStringLiteral("CREATE TRIGGER TEST_COMMIT_REFUSED ON TRANSACTION COMMIT AS BEGIN "
                             "IF (RDB$GET_CONTEXT('USER_SESSION', 'REFUSE_COMMIT') = '1') THEN "
                             "EXCEPTION E_TEST_COMMIT; END")});
        open();
    }
    // Commits of the run's attachment fail (value '1') or go through (NULL).
    void refuseCommits(const QVariant& on) {
        zq::db::Transaction& tr = run->tr();
        tr.ensureStarted();
        zq::db::Query q(tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'REFUSE_COMMIT', "
                                           "CAST(:V AS VARCHAR(1))) FROM RDB$DATABASE"));
        q.setParam(QStringLiteral("V"), on);
        q.open();
        ASSERT_TRUE(q.next()); // the value is set when the row is fetched
        q.close();
    }
    // An asset whose January act is left without amounts: the act and the
    // entry posted from it.
    struct EmptyAct {
        int act = 0;
        int entry = 0;
        int laterEntry = 0;
    };
    EmptyAct emptyJanuaryAct() {
        newAsset(QDate(2025, 12, 15), "1200");
        TAmordiArvutParams p;
        p.kuniKuup = QDate(2026, 2, 28);
        QString messages;
        EXPECT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
        const auto actOf = [this](const QDate& date, const char* column) {
            return value(
                       QStringLiteral("SELECT %1 FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DELETED IS NULL "
                                      "AND DOK_KUUP = :D AND PV_ID = (SELECT MAX(PV_ID) FROM POHIVARA)")
                           .arg(QLatin1String(column)),
                       {{QStringLiteral("D"), date}})
                .toInt();
        };
        EmptyAct made{actOf(QDate(2026, 1, 31), "PV_AKT_HEAD_ID"), actOf(QDate(2026, 1, 31), "KANDE_HEAD_ID"),
                      actOf(QDate(2026, 2, 28), "KANDE_HEAD_ID")};
        EXPECT_GT(made.act, 0);
        EXPECT_GT(made.entry, 0);
        exec({QStringLiteral("UPDATE PV_AKT_READ SET AMORT = 0, AMORT_RESURSIS = 0, AMORT_RESURSIS_TEG = 0 "
                             "WHERE PV_AKT_HEAD_ID = :A")},
             {{QStringLiteral("A"), made.act}});
        return made;
    }
    int actCount(int act) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = :A"),
                     {{QStringLiteral("A"), act}});
    }
    int entryState(int entry) {
        return count(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), entry}});
    }
};

// An empty act goes with its entry; an act whose entry the journal refuses
// to delete (it has been corrected) stays with it, and the run's messages
// say so once.
TEST_F(AmortFailures, AnEmptyActWhoseEntryCannotBeDeletedStaysAndIsToldOnce) {
    const struct {
        const char* name;
        std::function<void(const EmptyAct&)> arrange;
        bool deleted;
    } cases[] = {
        {"an entry the journal deletes", [](const EmptyAct&) {}, true},
        {"a corrected entry",
         [this](const EmptyAct& a) {
             exec({QStringLiteral("UPDATE KANDE_HEAD SET PARANDATUD_KANDEGA = :L WHERE HEAD_ID = :H")},
                  {{QStringLiteral("L"), a.laterEntry}, {QStringLiteral("H"), a.entry}});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmptyAct a = emptyJanuaryAct();
        c.arrange(a);
        QString messages;
        EXPECT_NO_THROW(run->KustutaTyhjadAmordiAktid(true, &messages));
        EXPECT_EQ(actCount(a.act), c.deleted ? 0 : 1);
        EXPECT_EQ(entryState(a.entry), c.deleted ? 2 : 0);
        EXPECT_EQ(messages.count(QStringLiteral("\r\n")), c.deleted ? 0 : 1) << messages.toStdString();
        if (!c.deleted) {
            EXPECT_TRUE(messages.contains(QString::number(a.act))) << messages.toStdString();
        }
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    }
}

// A commit of the run itself that the database refuses stops the run: it is
// thrown once, with no answer, no message line and nothing shown.
TEST_F(AmortFailures, ARefusedCommitOfTheRunIsThrownOnce) {
    refuseCommits(QStringLiteral("1"));
    TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 2, 28);
    // An asset that is not there: the run computes nothing, and its own
    // commit is the one that fails.
    p.valik = zq::assets::TAmordiValik::Pohivara;
    p.voti = QStringLiteral("999999");
    QString messages;
    EXPECT_THROW(run->ArvutaMenust(p, messages), zq::util::EZQError);
    EXPECT_TRUE(messages.isEmpty()) << messages.toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    refuseCommits(QVariant());
    if (run->tr().isActive())
        run->tr().rollback();
}

// Another user's depreciation run of the company holds it: this run is told
// who computes and writes nothing; once that run has ended, this one writes
// one act per asset and date, and a second run of the same months doubles
// none of them.
TEST_F(AmortFailures, ARunBesideAnotherRunIsRefusedAndARepeatedRunDoublesNoAct) {
    newAsset(QDate(2025, 12, 15), "1200");
    TAmordiArvutParams p;
    // Past the demo's own computed months, so that both runs cover them.
    p.kuniKuup = QDate(2027, 1, 31);
    const QString acts =
        QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DELETED IS NULL");
    const QString doubled = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT PV_ID FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DELETED IS NULL "
        "GROUP BY PV_ID, DOK_KUUP HAVING COUNT(*) > 1)");
    const int before = count(acts);
    {
        const zq::maindata::RunLock other(sysFirma, zq::maindata::RunLock::depreciationKey(),
                                          QStringLiteral("x"));
        QString messages;
        try {
            run->ArvutaMenust(p, messages);
            FAIL() << "the run went on beside the other one";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Amortisatsiooni arvutab praegu kasutaja ")))
                << e.message().toStdString();
        }
        EXPECT_EQ(count(acts), before);
    }
    QString messages;
    EXPECT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
    const int after = count(acts);
    EXPECT_GT(after, before);
    EXPECT_EQ(count(doubled), 0);
    p.arvutaKoikYle = true;
    run->ArvutaMenust(p, messages);
    EXPECT_EQ(count(acts), after);
    EXPECT_EQ(count(doubled), 0);
}

// A run stopped by a commit the database refuses leaves nothing that a run
// repeated after it doubles: one act per asset and date, each posted to one
// valid entry.
TEST_F(AmortFailures, ARunRepeatedAfterAFailedOneDoublesNoActAndNoEntry) {
    newAsset(QDate(2025, 12, 15), "1200");
    newAsset(QDate(2025, 11, 3), "2400");
    TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 4, 30);
    QString messages;
    refuseCommits(QStringLiteral("1"));
    EXPECT_THROW(run->ArvutaMenust(p, messages), zq::util::EZQError);
    refuseCommits(QVariant());
    messages.clear();
    EXPECT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
    const int acts = count(
        QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DELETED IS NULL AND "
                       "PV_ID IN (SELECT PV_ID FROM POHIVARA ORDER BY PV_ID DESC ROWS 2)"));
    // December to April and November to April, one act a month.
    EXPECT_EQ(acts, 5 + 6);
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT PV_ID FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DELETED IS NULL "
            "GROUP BY PV_ID, DOK_KUUP HAVING COUNT(*) > 1)")),
        0);
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM PV_AKT_HEAD A WHERE A.PV_AKTI_LIIK = 4 AND A.DELETED IS NULL AND "
            "A.PV_ID IN (SELECT PV_ID FROM POHIVARA ORDER BY PV_ID DESC ROWS 2) AND (SELECT COUNT(*) FROM "
            "KANDE_HEAD K WHERE K.STATE = 0 AND K.KANDE_NR = (SELECT E.KANDE_NR FROM KANDE_HEAD E WHERE "
            "E.HEAD_ID = A.KANDE_HEAD_ID)) <> 1")),
        0);
}

} // namespace
} // namespace zq::test
