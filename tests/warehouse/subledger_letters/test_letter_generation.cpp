// Reminder letters written by the generation and read back as one letter:
// the debtors listed as of a date, the exclusions of a run, the debt states
// that refuse letters, the totals by age and the fee invoice.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "tests/warehouse/subledger_letters/letters_fixture.h"

namespace zq::test {
namespace {

using zq::warehouse::TMkGenValik;

const QDate kKuup(2026, 3, 31);

// The totals of a letter by the age of its rows at the letter's date: a row
// due on the date is 0 days old, one due the day after only in the total.
TEST_F(LettersTest, TheLettersTotalsFallIntoTheirAgeBuckets) {
    kind("K1");
    const struct {
        int age;
        const char* summa;
    } rows[] = {{-1, "1.00"},  {0, "2.00"},   {14, "4.00"},  {15, "8.00"},
                {29, "16.00"}, {30, "32.00"}, {44, "64.00"}, {45, "128.00"}};
    for (const auto& r : rows)
        debt(partA, kKuup.addDays(-r.age), r.summa, "EUR", kKuup.addDays(-60));
    int id = 0;
    ASSERT_EQ(generate(kKuup, 0, 0, &id), 1);
    ASSERT_GT(id, 0);
    zq::warehouse::TdmLResProblMemo memo(zq(), nullptr);
    memo.OpenLetter(id);
    zq::db::QueryDataSet& h = memo.quResMkHead();
    ASSERT_FALSE(h.isEmpty());
    auto total = [&h](const char* f) { return h.fieldByName(QLatin1String(f)).asDecimal().toString(); };
    EXPECT_EQ(total("VOLG_KOKKU"), QStringLiteral("255.0000"));
    EXPECT_EQ(total("VOLG_0_14"), QStringLiteral("6.0000"));
    EXPECT_EQ(total("VOLG_15_29"), QStringLiteral("24.0000"));
    EXPECT_EQ(total("VOLG_30_44"), QStringLiteral("96.0000"));
    EXPECT_EQ(total("VOLG_45"), QStringLiteral("128.0000"));
    EXPECT_EQ(memo.quResMkRead().recordCount(), 8);
    EXPECT_EQ(h.fieldByName(QStringLiteral("L_DOK_HEAD_ID_MK")).displayText(), QString());
    EXPECT_EQ(memo.FindKuluarve(), 0);
}

TEST_F(LettersTest, AnOldLettersEmptyBucketsAreNull) {
    kind("K1");
    debt(partA, kKuup.addDays(-50), "10.00");
    int id = 0;
    ASSERT_EQ(generate(kKuup, 0, 0, &id), 1);
    zq::warehouse::TdmLResProblMemo memo(zq(), nullptr);
    memo.OpenLetter(id);
    EXPECT_EQ(memo.quResMkHead().fieldByName(QStringLiteral("VOLG_45")).asDecimal(),
              memo.quResMkHead().fieldByName(QStringLiteral("VOLG_KOKKU")).asDecimal());
    for (const char* f : {"VOLG_0_14", "VOLG_15_29", "VOLG_30_44"})
        EXPECT_TRUE(memo.quResMkHead().fieldByName(QLatin1String(f)).isNull()) << f;
}

// A split dated after the letter's date still counts the debt as open then;
// a debt paid in full before it leaves the partner out.
TEST_F(LettersTest, TheDebtsAreStatedAsOfTheDate) {
    kind("K1");
    const int a = debt(partA, kKuup.addDays(-20), "100.00");
    pay(partA, a, kKuup.addDays(5), "100.00");
    const int b = debt(partB, kKuup.addDays(-20), "50.00");
    pay(partB, b, kKuup.addDays(-1), "50.00");
    int id = 0;
    ASSERT_EQ(generate(kKuup, 0, 0, &id), 1);
    EXPECT_EQ(listed, QList<int>{partA});
    // Tomorrow's run: the debt due today is overdue by then.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM RES_MK_HEAD")});
    debt(partB, QDate::currentDate(), "7.00");
    ASSERT_GE(generate(QDate::currentDate().addDays(1)), 1);
    EXPECT_TRUE(listed.contains(partB));
}

TEST_F(LettersTest, DaysSinceThePreviousLetter) {
    kind("K1");
    debt(partA, kKuup.addDays(-20), "10.00");
    ASSERT_EQ(generate(kKuup), 1);
    // The previous letter is 20 days old.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE RES_MK_HEAD SET MADE = DATEADD(-20 DAY TO CURRENT_TIMESTAMP)")});
    EXPECT_EQ(generate(kKuup, 30), -1) << "a letter younger than the days keeps the debtor out";
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Ei leidnud midagi"));
    EXPECT_EQ(generate(kKuup, 10), 1);
    EXPECT_EQ(generate(kKuup, 0), 1) << "with 0 days the previous letter plays no part";
}

TEST_F(LettersTest, ARefusingDebtStateAndTheRunsExclusions) {
    kind("K1");
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO VOLA_SEISUNDID (VOLA_SEIS_KOOD, VOLA_SEIS_NIMI, "
                                "VS_SAAB_MEENUTUSKIRJU) VALUES ('KOHTUS_PIKKKOOD', 'Kohtus', 0)"),
                 QStringLiteral("UPDATE PARTNER SET VOLA_SEIS_KOOD = 'KOHTUS_PIKKKOOD' WHERE PART_ID = %1")
                     .arg(partB)});
    debt(partA, kKuup.addDays(-20), "10.00");
    debt(partB, kKuup.addDays(-20), "20.00");

    // "Koosta kõik" passes over the refusing state silently.
    int id = 0;
    EXPECT_EQ(generate(kKuup, 0, 0, &id), 1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT PART_ID FROM RES_MK_HEAD")).toInt(), partA);

    // "Koosta" on the refusing row says why and writes nothing.
    preview = [this](zq::warehouse::TdmLResMeeldetuletused& g) {
        g.quOtsiLResProbl().locate(QStringLiteral("PART_ID"), partB);
        return TMkGenValik::Koosta;
    };
    EXPECT_EQ(generate(kKuup, 0, partB), 0);
    EXPECT_TRUE(dialogs.Messages().last().endsWith(
        QStringLiteral("\nPartnerile määratud võlaseisund ei näe ette meenutuskirjade saatmist!")));

    // "Välista" twice takes the partner in again; "Välista" on partner A
    // keeps it out for this run only.
    preview = [this](zq::warehouse::TdmLResMeeldetuletused& g) {
        zq::db::QueryDataSet& ds = g.quOtsiLResProbl();
        for (ds.first(); !ds.eof(); ds.next())
            g.SetMkValistatud(!g.IsMkValistatud());
        ds.locate(QStringLiteral("PART_ID"), partA);
        g.SetMkValistatud(!g.IsMkValistatud());
        g.SetMkValistatud(!g.IsMkValistatud());
        EXPECT_TRUE(g.IsMkValistatud());
        ds.locate(QStringLiteral("PART_ID"), partB);
        EXPECT_FALSE(g.IsMkValistatud()) << "the user took in a partner its state keeps out";
        return TMkGenValik::KoostaKoik;
    };
    int one = 0;
    EXPECT_EQ(generate(kKuup, 0, 0, &one), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT PART_ID FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = :I"), {{"I", one}})
                  .toInt(),
              partB);
    // The exclusions were the run's: the next run starts from the states.
    preview = nullptr;
    int two = 0;
    EXPECT_EQ(generate(kKuup, 0, 0, &two), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT PART_ID FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = :I"), {{"I", two}})
                  .toInt(),
              partA);
}

TEST_F(LettersTest, RowsWithoutAKindAreAskedAboutOnce) {
    debt(partA, kKuup.addDays(-20), "10.00");
    debt(partB, kKuup.addDays(-20), "20.00");
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Meenutuskirja liik on määramata."));
    int r = -5;
    EXPECT_EQ(generate(kKuup, 0, 0, &r), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(letters(), 0);
    EXPECT_EQ(previewKinds, QStringList{QStringLiteral("(näita kõik)")});
}

TEST_F(LettersTest, TwoLettersGiveNoSingleIdAndCancelWritesNothing) {
    kind("K1");
    kind("K2");
    debt(partA, kKuup.addDays(-20), "10.00");
    debt(partB, kKuup.addDays(-20), "20.00", "EEK", QDate(2010, 12, 1));
    int r = -5;
    EXPECT_EQ(generate(kKuup, 0, 0, &r), 2);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(previewKinds,
              (QStringList{QStringLiteral("(näita kõik)"), QStringLiteral("K1"), QStringLiteral("K2")}));
    // From 2011 a kroon debt is stated in euros.
    EXPECT_EQ(value(QStringLiteral("SELECT VAL_KOOD FROM RES_MK_HEAD WHERE PART_ID = :P"), {{"P", partB}})
                  .toString(),
              QStringLiteral("EUR"));
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT R.DOK_SUMMA || ' ' || R.DOK_SUMMA_VAL || ' ' || R.VAL_KOOD FROM RES_MK_READ R "
                  "JOIN RES_MK_HEAD H ON H.RES_MK_HEAD_ID = R.RES_MK_HEAD_ID WHERE H.PART_ID = :P"),
              {{"P", partB}})
            .toString(),
        QStringLiteral("1.2800 20.0000 EEK"));
    preview = [](zq::warehouse::TdmLResMeeldetuletused&) { return TMkGenValik::Loobu; };
    EXPECT_EQ(generate(kKuup), -1);
    EXPECT_EQ(letters(), 2);
}

// A kind with a fee item bills the reminder on a confirmed invoice that the
// letter names; a period lock that refuses the invoice makes no letter.
TEST_F(LettersTest, AFeeInvoiceGoesWithTheLetterOrNoLetterIsMade) {
    kind("TASU", "MYA", "PLIIATS");
    debt(partA, kKuup.addDays(-20), "10.00");
    int id = 0;
    ASSERT_EQ(generate(kKuup, 0, 0, &id), 1) << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
    const int kuluarve =
        value(QStringLiteral("SELECT L_DOK_HEAD_ID_MK FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = :I"),
              {{"I", id}})
            .toInt();
    ASSERT_GT(kuluarve, 0);
    EXPECT_EQ(headState(kuluarve), 0) << "confirmed";
    EXPECT_EQ(value(QStringLiteral("SELECT TRIM(SELGITUS) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :I"),
                    {{"I", kuluarve}})
                  .toString(),
              QStringLiteral("Meeldetuletuse tasu"));

    zq::warehouse::TdmLResProblMemo memo(zq(), otsijaLadu.get());
    memo.OpenLetter(id);
    EXPECT_TRUE(memo.quResMkHead()
                    .fieldByName(QStringLiteral("L_DOK_HEAD_ID_MK"))
                    .displayText()
                    .contains(QStringLiteral(", ")));
    EXPECT_EQ(memo.FindKuluarve(), kuluarve);

    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                            "VALUES ('DEMO', 1, CURRENT_DATE)")});
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    debt(partB, kKuup.addDays(-20), "20.00");
    const int before = letters();
    const int partBDocs =
        value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE PART_ID = :P AND STATE <> 2"),
              {{"P", partB}})
            .toInt();
    EXPECT_EQ(generate(kKuup, 0, partB), 0);
    EXPECT_EQ(letters(), before);
    EXPECT_TRUE(dialogs.Messages().last().endsWith(QStringLiteral(" on lukustatud!")))
        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE PART_ID = :P AND STATE <> 2"),
                    {{"P", partB}})
                  .toInt(),
              partBDocs)
        << "the refused fee invoice is not left behind";
}

// Deleting a letter with its fee invoice deletes the invoice through the
// stock-document engine; when the engine refuses, the letter stays.
TEST_F(LettersTest, ARefusedFeeInvoiceDeletionKeepsTheLetter) {
    kind("TASU", "MYA", "PLIIATS");
    debt(partA, kKuup.addDays(-20), "10.00");
    debt(partB, kKuup.addDays(-20), "20.00");
    ASSERT_EQ(generate(kKuup), 2);
    zq::warehouse::TdmLResProblMemo memo(zq(), otsijaLadu.get(), this);
    auto letterOf = [this](int partId) {
        return value(QStringLiteral("SELECT RES_MK_HEAD_ID FROM RES_MK_HEAD WHERE PART_ID = :P"),
                     {{"P", partId}})
            .toInt();
    };

    const int a = letterOf(partA);
    memo.OpenLetter(a);
    const int kuluA = memo.FindKuluarve();
    ASSERT_GT(kuluA, 0);
    memo.AddLog(3, QString());
    memo.DeleteLetter(true);
    EXPECT_EQ(letterOf(partA), 0);
    EXPECT_EQ(headState(kuluA), 2) << "the invoice went through the engine";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RES_MK_LOG WHERE RES_MK_HEAD_ID = :I"), {{"I", a}})
                  .toInt(),
              0);

    const int b = letterOf(partB);
    memo.OpenLetter(b);
    const int kuluB = memo.FindKuluarve();
    ASSERT_GT(kuluB, 0);
    // A corrected document is not deleted.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 1 WHERE L_DOK_HEAD_ID = %1").arg(kuluB)});
    try {
        memo.DeleteLetter(true);
        ADD_FAILURE() << "a refused invoice deletion raises";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Kuluarvet ei saanud kustutada")))
            << e.message().toStdString();
    }
    EXPECT_EQ(letterOf(partB), b);
}

// The log keeps at most 500 characters and an empty explanation as null;
// its time and user are the database's.
TEST_F(LettersTest, TheLogRowsOfALetter) {
    kind("K1");
    debt(partA, kKuup.addDays(-20), "10.00");
    int id = 0;
    ASSERT_EQ(generate(kKuup, 0, 0, &id), 1);
    zq::warehouse::TdmLResProblMemo memo(zq(), nullptr);
    memo.OpenLetter(id);
    memo.AddLog(5, QStringLiteral("K1-%1.pdf").arg(id) + QString(600, QLatin1Char('x')));
    memo.AddLog(4, QString());
    EXPECT_EQ(value(QStringLiteral("SELECT CHAR_LENGTH(SELGITUS) FROM RES_MK_LOG WHERE TOIMING = 5")).toInt(),
              500);
    EXPECT_TRUE(value(QStringLiteral("SELECT SELGITUS FROM RES_MK_LOG WHERE TOIMING = 4")).isNull());
    EXPECT_FALSE(
        value(QStringLiteral("SELECT MADE_BY FROM RES_MK_LOG WHERE TOIMING = 4")).toString().isEmpty());
    memo.quResMkLog().open();
    EXPECT_EQ(memo.quResMkLog().recordCount(), 2);
    memo.quResMkLog().first();
    EXPECT_EQ(memo.quResMkLog().fieldByName(QStringLiteral("TOIMING")).displayText(),
              QStringLiteral("salvest.faili"));
}

} // namespace
} // namespace zq::test
