// Posting the vacation-pay provisions by the demo's provisions transaction
// type: the entries made, posting again or not, a provision changed after
// its posting, a deleted provision's entry and a locked period in the run.
#include "tests/payroll/calc/eraldised_fixture.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/autopost/continpvar.h"
#include "payroll/calc/puhktasueraldkonteering.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdmPuhkTasuEraldisKonteering;

class EraldisteKonteeringTest : public EraldisedTest {
protected:
    void SetUp() override {
        EraldisedTest::SetUp();
        // An open financial year, after the demo's locked one.
        for (QDate m = d(1, 1, 2027); m <= d(1, 6, 2027); m = m.addMonths(1))
            kaart(m, {{"PALK", 2400}, {"TKTASU", 600}});
        openPalk();
        ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni(2027)));
        opened("quPuhkTasuErald");
        konteering = std::make_unique<TdmPuhkTasuEraldisKonteering>(zq(), *palk, *palgaDokSeaded);
    }
    void TearDown() override {
        konteering.reset();
        EraldisedTest::TearDown();
    }
    QVariant kanne(int iKId = 6) {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PUHK_TASU_ERALD WHERE I_K_ID = :I"),
                     {{QStringLiteral("I"), iKId}});
    }
    int vajaKonteerida() {
        return count(QStringLiteral("SELECT COUNT(*) FROM PUHK_TASU_ERALD PTE WHERE ") +
                     TdmPuhkTasuEraldisKonteering::VajaKonteeridaTingimus());
    }
    int kandeState(const QVariant& headId) {
        return value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    }

    std::unique_ptr<TdmPuhkTasuEraldisKonteering> konteering;
};

// The entry of origin 55 carries the provision accrued in the period, row by
// row; asked again without posting again it is left alone; posted again it
// gets a new version under its number.
TEST_F(EraldisteKonteeringTest, PostsAndPostsAgainOnlyWhenAsked) {
    ASSERT_EQ(vajaKonteerida(), 1);
    ASSERT_EQ(konteering->KonteeriEraldised(false, false), 1) << dialogs.Messages().join(u'|').toStdString();
    const QVariant esimene = kanne();
    ASSERT_FALSE(esimene.isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT PARITOLU FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), esimene}})
                  .toInt(),
              55);
    const auto deebet = [this](const QVariant& h) {
        return zq::Decimal::fromVariant(
                   value(QStringLiteral("SELECT SUM(D_SUM) FROM KANDE_READ WHERE HEAD_ID = :H"),
                         {{QStringLiteral("H"), h}}))
            ->rescaled(2)
            .toString();
    };
    const QString eraldis =
        zq::Decimal::fromVariant(
            value(QStringLiteral("SELECT PUHK_KOMP_SUMMA FROM PUHK_TASU_ERALD WHERE I_K_ID = 6")))
            ->toString();
    EXPECT_EQ(deebet(esimene), eraldis) << deebet(esimene).toStdString() << " / " << eraldis.toStdString();
    EXPECT_EQ(vajaKonteerida(), 0);

    // "No" to posting again: nothing happens to the posted provision.
    EXPECT_EQ(konteering->KonteeriEraldised(true, false), 0);
    EXPECT_EQ(kanne(), esimene);

    EXPECT_EQ(konteering->KonteeriEraldised(true, true), 1);
    const QVariant teine = kanne();
    EXPECT_NE(teine, esimene);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(DISTINCT KANDE_NR) FROM KANDE_HEAD WHERE HEAD_ID IN (:A, :B)"),
              {{QStringLiteral("A"), esimene}, {QStringLiteral("B"), teine}})
            .toInt(),
        1);
    EXPECT_EQ(kandeState(teine), 0);
    EXPECT_NE(kandeState(esimene), 0);
}

// A provision changed after its posting needs posting again; so does one
// whose entry was deleted.
TEST_F(EraldisteKonteeringTest, ChangedProvisionNeedsPostingAgain) {
    ASSERT_EQ(konteering->KonteeriEraldised(false, false), 1);
    ASSERT_EQ(vajaKonteerida(), 0);
    zq::db::QueryDataSet& read = opened("quPuhkTasuEraldRead");
    ASSERT_FALSE(read.isEmpty());
    read.edit();
    read.setValue(QStringLiteral("PUHK_KOMP_SUMMA"), QVariant::fromValue(zq::Decimal(1, 2)));
    read.post();
    EXPECT_EQ(vajaKonteerida(), 1);
    // The provision shows its new total at once.
    EXPECT_EQ(
        zq::Decimal::fromVariant(opened("quPuhkTasuErald").value(QStringLiteral("PUHK_KOMP_SUMMA")))
            ->toString()
            .toStdString(),
        zq::Decimal::fromVariant(value(QStringLiteral("SELECT PUHK_KOMP_SUMMA FROM PUHK_TASU_ERALD WHERE "
                                                      "I_K_ID = 6")))
            ->toString()
            .toStdString());
}

// Deleting a posted provision deletes its entry.
TEST_F(EraldisteKonteeringTest, DeletedProvisionDeletesItsEntry) {
    ASSERT_EQ(konteering->KonteeriEraldised(false, false), 1);
    const QVariant k = kanne();
    zq::db::QueryDataSet& pais = opened("quPuhkTasuErald");
    pais.deleteRecord();
    EXPECT_EQ(eraldisi(), 0);
    EXPECT_EQ(kandeState(k), 2);
}

// Posting again stops at the provision whose entry lies in a locked
// financial period; the one posted before it keeps its new entry. A lock
// that cannot be read refuses as well.
TEST_F(EraldisteKonteeringTest, LockedPeriodStopsTheRun) {
    // Mari Maasikas's provision of the same period comes first and has no
    // entry; Peeter Pärn's entry is dated into the locked January.
    exec({QStringLiteral("INSERT INTO PUHK_TASU_ERALD (PUHK_TASU_ERALD_ID, I_K_ID, P_PER_ID, VAL_KOOD, "
                         "PUHK_KOMP_PAEVI) VALUES (GEN_ID(GEN_PUHK_TASU_ERALD_ID, 1), 1, :P, 'EUR', 5)"),
          QStringLiteral("INSERT INTO PUHK_TASU_ERALD_R (PUHK_TASU_ERALD_R_ID, PUHK_TASU_ERALD_ID, "
                         "TOOTASU_LIIGID_KOOD, PUHK_KOMP_SUMMA) SELECT GEN_ID(GEN_PUHK_TASU_ERALD_R_ID, 1), "
                         "PUHK_TASU_ERALD_ID, 'PALK', 50 FROM PUHK_TASU_ERALD WHERE I_K_ID = 1")},
         {{QStringLiteral("P"), juuni(2027).PPerId}});
    zq::db::QueryDataSet& pais = opened("quPuhkTasuErald");
    pais.close();
    pais.open();
    ASSERT_TRUE(pais.locate(QStringLiteral("I_K_ID"), 6));
    ASSERT_EQ(konteering->KonteeriEraldised(false, false), 1);
    const QVariant vana = kanne();
    exec({QStringLiteral("UPDATE KANDE_HEAD SET KANDE_KUUP = '2025-01-15' WHERE HEAD_ID = :H")},
         {{QStringLiteral("H"), vana}});
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE OR INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                "VALUES ('DEMO', 0, '2025-12-31') MATCHING (FIR_KOOD, MOODULI_ID)")});
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    try {
        konteering->KonteeriEraldised(true, true);
        ADD_FAILURE() << "the locked entry was posted again";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("on lukustatud"))) << e.message().toStdString();
    }
    EXPECT_FALSE(kanne(1).isNull());
    EXPECT_EQ(kanne(), vana);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// A lock that cannot be read (the program started again after the rights
// on the locks were taken) refuses the posting instead of letting it pass.
TEST_F(EraldisteKonteeringTest, UnreadableLockRefusesPosting) {
    konteering.reset();
    palk.reset();
    dm.reset();
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    openPalk();
    opened("quPuhkTasuErald");
    ASSERT_TRUE(palk->quPuhkTasuErald().locate(QStringLiteral("I_K_ID"), 6));
    konteering = std::make_unique<TdmPuhkTasuEraldisKonteering>(zq(), *palk, *palgaDokSeaded);
    EXPECT_THROW(konteering->KonteeriEraldised(false, false), zq::util::EZQError);
    EXPECT_TRUE(kanne().isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE PARITOLU = 55")), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// What the posting description reads: the provision's fields, a row's field
// while the rows are walked or by the group's prefix, the person's texts and
// the incapacity share over the provision's own period (pension from
// 16.06.2027: 15 of June's 30 days).
TEST_F(EraldisteKonteeringTest, PostingVariables) {
    exec({QStringLiteral("INSERT INTO ISIK_TOOVOIMETUS_PENS (I_K_ID, ALATES_KUUP) VALUES (6, '2027-06-16')"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET OBJKL_KOOD = 'TOOTMINE' WHERE I_K_ID = 6")});
    opened("quPuhkTasuErald");
    ASSERT_TRUE(palk->quPuhkTasuErald().locate(QStringLiteral("I_K_ID"), 6));
    opened("quPuhkTasuEraldRead");
    const auto loe = [this](const char* nimi, bool* leitud = nullptr) {
        zq::autopost::ContInpVar v{QString::fromLatin1(nimi)};
        const bool ok = konteering->GetExtVar(v);
        if (leitud)
            *leitud = ok;
        return v;
    };
    EXPECT_EQ(loe("VAL_KOOD").AsString(), QStringLiteral("EUR"));
    EXPECT_EQ(loe("P_PER_LOPP").AsDateTime().date(), QDate(2027, 6, 30));
    ASSERT_TRUE(konteering->FirstInTable(QStringLiteral("RIDA")));
    EXPECT_EQ(loe("TOOTASU_LIIGID_KOOD").AsString(), QStringLiteral("PALK"));
    EXPECT_EQ(loe("RIDA_TOOTASU_LIIGID_NIMI").AsString(), QStringLiteral("Põhipalk"));
    ASSERT_TRUE(konteering->NextInTable(QStringLiteral("RIDA")));
    EXPECT_EQ(loe("TOOTASU_LIIGID_KOOD").AsString(), QStringLiteral("TKTASU"));
    EXPECT_FALSE(konteering->NextInTable(QStringLiteral("RIDA")));
    EXPECT_EQ(loe("ISIKU_OBJKL_KOOD").AsString(), QStringLiteral("TOOTMINE"));
    EXPECT_DOUBLE_EQ(loe("ISIKU_TOOVOIMET_PENS_P_PER_PROP").AsDouble(), 15.0 / 30.0);
    EXPECT_EQ(loe("ISIK_ON_TOOVOIMETUSPENSIONAR").AsDouble(), 1.0);
    bool leitud = true;
    loe("POLE_SELLIST", &leitud);
    EXPECT_FALSE(leitud);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// Provisions of a confirmed payroll period are refused by the database with
// the locked-period message, for the provision and its rows alike; nothing
// changes, and the run of that period is refused as well.
TEST_F(EraldisteKonteeringTest, ConfirmedPeriodRefusesChanges) {
    const int perId = juuni(2027).PPerId;
    kinnita(perId, true);
    const auto summa = [this] {
        return zq::Decimal::fromVariant(
                   value(QStringLiteral("SELECT PUHK_KOMP_SUMMA FROM PUHK_TASU_ERALD WHERE "
                                        "I_K_ID = 6")))
            ->toString()
            .toStdString();
    };
    const std::string enne = summa();
    zq::db::QueryDataSet& read = opened("quPuhkTasuEraldRead");
    ASSERT_FALSE(read.isEmpty());
    const qsizetype teateid = dialogs.Messages().size();
    try {
        read.edit();
        read.setValue(QStringLiteral("PUHK_KOMP_SUMMA"), QVariant::fromValue(zq::Decimal(1, 2)));
        read.post();
    } catch (const zq::util::EZQError&) {
    }
    read.cancel();
    EXPECT_EQ(summa(), enne);
    ASSERT_GT(dialogs.Messages().size(), teateid);
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("seotud palgaperiood(id) on kinnitatud!")))
        << dialogs.Messages().last().toStdString();
    EXPECT_THROW(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni(2027)), zq::util::EZQError);
    EXPECT_EQ(summa(), enne);
}

} // namespace
} // namespace zq::test
