// Writing the payment file of a group of payment orders on the demo
// company: the checks of the group and its payments, the file with its
// pay-out numbers and batch (checked against the published schema), a
// cancelled or failed run leaving nothing behind, and the batch's later
// states.

#include "core/db/querydataset.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/maindata_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::db::QueryDataSet;
using zq::payments::TdmMakseFail;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// Each test starts with no payments, no batches and the pay-out number generator at 41, on a
// company whose documents folder does not exist yet. Questions the payment module asks are met by
// answers scripted in dialogs beforehand, so a test queues them before the call that asks. Results
// are read back twice over: through the return values and texts of mf, and through SQL on the
// tables, which shows what was really stored.
class MakseFailiKoostamine : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // Payments go before batches because a payment row holds the id of its batch. With the
        // generator at 41 the first number proposed is 42.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM MAKSED_EXP"), QStringLiteral("DELETE FROM MAKSED_EXP_SESS"),
                     QStringLiteral("SET GENERATOR MK_EXP_VM_DOK_NR_GEN TO 41")});
        dokKaust = folder.file(QStringLiteral("dokumendid"));
        // Only the setting is written here; the folder itself is not created. That is why a run
        // that gets as far as writing asks 'Kas soovite selle luua?' and the tests queue an Ok for
        // it.
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), dokKaust);
        mf = std::make_unique<TdmMakseFail>(*dm);
        mf->quMaksedPais().open();
        mf->quMaksed().open();
    }
    // The order is the reverse of SetUp: mf was built on *dm and must go first, and dm must still
    // exist when the ini file is removed because it supplies the file name.
    void TearDown() override {
        mf.reset();
        QFile::remove(dm->GetFirmaIniFileName());
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }

    // A payment to partner 1 from the own main account, with an explanation.
    int uusMakse(const char* summa, const char* selgitus = "Arve 7") {
        QueryDataSet& m = mf->quMaksed();
        m.append();
        m.setValue(QStringLiteral("PART_ID"), 1);
        m.setValue(QStringLiteral("SUMMA"), Decimal::fromString(QString::fromLatin1(summa)).toVariant());
        m.setValue(QStringLiteral("MAKSE_SELGITUS"), QString::fromUtf8(selgitus));
        m.post();
        // The id is not set here, so it can be read only after the post. Tests keep it to find the
        // payment again with LeiaMakse.
        return m.value(QStringLiteral("MAKSED_EXP_ID")).toInt();
    }
    QVariant db(const QString& sql) { return selectAsOwner(sysFirma, sql, {}); }
    // One 'state:number' pair per payment in order of creation, for example '1:42 0:-' for a
    // written payment followed by an unwritten one. The ordering sits in the inner select because
    // LIST gives no order of its own, and COALESCE is needed because a null number would make the
    // whole pair null and drop it from the list.
    QString seisundid() {
        return db(QStringLiteral("SELECT LIST(MAKSE_SEISUND || ':' || COALESCE(VM_DOK_NR, '-'), ' ') FROM "
                                 "(SELECT MAKSE_SEISUND, VM_DOK_NR FROM MAKSED_EXP ORDER BY MAKSED_EXP_ID)"))
            .toString();
    }
    // A step of 0 reads the generator without moving it, so the check does not use up a number.
    int generaator() {
        return db(QStringLiteral("SELECT GEN_ID(MK_EXP_VM_DOK_NR_GEN, 0) FROM RDB$DATABASE")).toInt();
    }
    int sessioone() { return db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP_SESS")).toInt(); }

    ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::ledger::TdmZQMainData> dm;
    std::unique_ptr<TdmMakseFail> mf;
    QString dokKaust;

private:
    std::unique_ptr<UserDialogsScope> m_scope;
};

TEST_F(MakseFailiKoostamine, AGroupWithABadPaymentIsNotWrittenButItsGoodPaymentAloneIs) {
    const int hea = uusMakse("100");
    // This one payment breaks two rules at once, a negative amount and an empty explanation. It
    // gives two error lines below but counts as one bad payment.
    uusMakse("-5", "");
    bool grupOk = false;
    int heaid = 0, halbu = 0;
    QString hoiatused, vead;
    EXPECT_FALSE(mf->KontrolliMaksed(grupOk, heaid, QDate::currentDate(), true, hoiatused, vead, halbu));
    // The group flag stays true although the call returns false: it speaks of the group itself,
    // while the payments are reported by the two counts and the error text.
    EXPECT_TRUE(grupOk);
    EXPECT_EQ(heaid, 1);
    EXPECT_EQ(halbu, 1);
    EXPECT_EQ(vead, QStringLiteral("\r\n* makse summa peab olema positiivne\r\n* makse selgitus/viitenumber "
                                   "väärtustamata"));
    // The good one alone.
    ASSERT_TRUE(mf->LeiaMakse(hea));
    // Emptied so that the errors of the group check above cannot be taken for errors of this one.
    vead.clear();
    EXPECT_TRUE(mf->KontrolliMaksed(grupOk, heaid, QDate::currentDate(), false, hoiatused, vead, halbu));
    EXPECT_EQ(vead, QString());
    dialogs.answerInput(QStringLiteral("42"), QStringLiteral("esimese väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    // With false as the second argument the run below takes the current payment instead of the
    // whole group, so the cursor must stand on the good one.
    ASSERT_TRUE(mf->LeiaMakse(hea));
    QString teated, nimi;
    EXPECT_EQ(mf->KoostaMakseFail(teated, false, &nimi, nullptr, QDate::currentDate()), 1);
    // The good payment moved to state 1 with number 42. The bad one in the same group keeps state
    // 0 and gets no number.
    EXPECT_EQ(seisundid(), QStringLiteral("1:42 0:-"));
    EXPECT_EQ(generaator(), 42);
    EXPECT_EQ(teated,
              QStringLiteral("Maksekorraldused (1 tk) salvestatud faili '") + nimi + QLatin1Char('\''));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(MakseFailiKoostamine, TheFileTakesTheNumbersFromTheFirstOneAndRecordsItsBatch) {
    uusMakse("100");
    uusMakse("200.50");
    uusMakse("3");
    // The typed number differs from the proposed one on purpose, to show that the answer counts
    // and not the proposal.
    dialogs.answerInput(QStringLiteral("100"), QStringLiteral("esimese väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    QString teated, nimi;
    ASSERT_EQ(mf->KoostaMakseFail(teated, true, &nimi, nullptr, QDate::currentDate()), 3)
        << teated.toStdString();
    // The proposal is the generator's value plus one, 41 + 1.
    EXPECT_EQ(dialogs.Recorded()[0].initialValue, QStringLiteral("42"));
    EXPECT_EQ(seisundid(), QStringLiteral("1:100 1:101 1:102"));
    // Three payments from 100 on take 100, 101 and 102, and the generator ends on the last number
    // used, not on the next free one.
    EXPECT_EQ(generaator(), 102);
    ASSERT_TRUE(nimi.startsWith(dokKaust + QStringLiteral("/Maksekorr/"))) << nimi.toStdString();
    QFile f(nimi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    EXPECT_EQ(PainDoc(xml).texts(QStringLiteral("//p:InstrId")),
              (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    // 100 + 200.50 + 3 = 303.50.
    EXPECT_EQ(PainDoc(xml).texts(QStringLiteral("//p:GrpHdr/p:CtrlSum")),
              QStringList{QStringLiteral("303.50")});
    // The batch row ties the database to the file: it keeps the file name without its folder and
    // the same message id that stands inside the file.
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND || ' ' || EXP_FILE_NAME || ' ' || MAKSEFAILI_ID FROM "
                                "MAKSED_EXP_SESS"))
                  .toString(),
              QStringLiteral("1 ") + QFileInfo(nimi).fileName() + QLatin1Char(' ') +
                  PainDoc(xml).texts(QStringLiteral("//p:MsgId")).value(0));
    // COUNT(DISTINCT) passes over nulls, so 1 means that the payments holding a batch id hold the
    // same one.
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(DISTINCT MAKSED_EXP_SESS_ID) FROM MAKSED_EXP")).toInt(), 1);
    // The group is written now.
    QString vead, hoiatused;
    bool grupOk = false;
    int heaid = 0, halbu = 0;
    mf->LeiaMakse(db(QStringLiteral("SELECT MIN(MAKSED_EXP_ID) FROM MAKSED_EXP")).toInt());
    EXPECT_FALSE(mf->KontrolliMaksed(grupOk, heaid, QDate::currentDate(), true, hoiatused, vead, halbu));
    EXPECT_EQ(vead, QStringLiteral("\r\n* maksefail on juba koostatud"));
    teated.clear();
    // No number is queued for this call: a group already written is refused with -1 and a text,
    // not with 0.
    EXPECT_EQ(mf->KoostaMakseFail(teated, true, nullptr, nullptr, QDate::currentDate()), -1);
    EXPECT_EQ(teated, QStringLiteral("Viga: Maksefail on juba koostatud"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(MakseFailiKoostamine, ACancelledOrFailedFileLeavesNothingBehind) {
    uusMakse("100");
    uusMakse("200");
    QString teated;
    dialogs.cancelInput(QStringLiteral("esimese väljamaksedokumendi number"));
    // The result tells the outcomes apart: a positive value is the number of payments written, 0
    // means nothing was written without an error, as after Cancel, and -1 is a failure whose text
    // starts with 'Viga: '.
    EXPECT_EQ(mf->KoostaMakseFail(teated, true, nullptr, nullptr, QDate::currentDate()), 0);
    EXPECT_EQ(teated, QString());

    dialogs.answerInput(QStringLiteral("sada"), QStringLiteral("esimese väljamaksedokumendi number"));
    EXPECT_EQ(mf->KoostaMakseFail(teated, true, nullptr, nullptr, QDate::currentDate()), -1);
    EXPECT_TRUE(teated.startsWith(QStringLiteral("Viga: "))) << teated.toStdString();

    // Saving into a stream that takes nothing fails after the numbers were
    // taken and the payments moved: all of it goes back.
    dialogs.answerInput(QStringLiteral("100"), QStringLiteral("esimese väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    // The buffer is never opened, so it refuses every write.
    QBuffer suletud;
    teated.clear();
    EXPECT_EQ(mf->KoostaMakseFail(teated, true, nullptr, &suletud, QDate::currentDate()), -1);
    EXPECT_TRUE(teated.startsWith(QStringLiteral("Viga: Maksefaili ei saa kirjutada")))
        << teated.toStdString();
    EXPECT_EQ(seisundid(), QStringLiteral("0:- 0:-"));
    // Firebird generators stand outside transactions, so a rollback alone would not move this one.
    // It ends at 99, one below the typed 100, and not at the 41 it had before; the next proposal
    // would thus be 100 again.
    EXPECT_EQ(generaator(), 99);
    EXPECT_EQ(sessioone(), 0);
    // The folder itself may remain, since its creation was agreed to; only a file in it would
    // count as left behind.
    EXPECT_FALSE(QDir(dokKaust + QStringLiteral("/Maksekorr")).exists() &&
                 !QDir(dokKaust + QStringLiteral("/Maksekorr")).isEmpty());

    // A past payment date fails every payment: nothing is written.
    dialogs.answerInput(QStringLiteral("100"), QStringLiteral("esimese väljamaksedokumendi number"));
    teated.clear();
    // The number is asked for before the payments turn out to be unfit, hence the queued answer.
    // The result is 0 and not -1, and the generator again rests one below the typed number.
    EXPECT_EQ(mf->KoostaMakseFail(teated, true, nullptr, nullptr, QDate::currentDate().addDays(-1)), 0);
    EXPECT_EQ(seisundid(), QStringLiteral("0:- 0:-"));
    EXPECT_EQ(sessioone(), 0);
    EXPECT_EQ(generaator(), 99);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(MakseFailiKoostamine, AWrittenBatchIsMarkedPaidAndTakenBackToEditing) {
    uusMakse("100");
    uusMakse("200");
    // Before a file is written there is no batch to act on, and both calls throw instead of doing
    // nothing.
    EXPECT_THROW(mf->MargiTehtuks(), zq::util::EZQError);
    EXPECT_THROW(mf->KinnitaMakseFail(true), zq::util::EZQError);
    QBuffer voog;
    voog.open(QIODevice::WriteOnly);
    dialogs.answerInput(QStringLiteral("7"), QStringLiteral("esimese väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    QString teated;
    ASSERT_EQ(mf->KoostaMakseFail(teated, true, nullptr, &voog, QDate::currentDate()), 2)
        << teated.toStdString();
    EXPECT_EQ(painSchemaErrors(voog.data()), QStringList());
    EXPECT_EQ(mf->quMaksedPais().value(QStringLiteral("MAKSE_SEISUND")).toInt(), 1);
    // The call works as a switch: the first one takes the batch and its payments from state 1 to
    // 2, the second one back from 2 to 1.
    mf->MargiTehtuks();
    EXPECT_EQ(seisundid(), QStringLiteral("2:7 2:8"));
    EXPECT_EQ(mf->quMaksedPais().value(QStringLiteral("MAKSE_SEISUND")).toInt(), 2);
    mf->MargiTehtuks();
    EXPECT_EQ(seisundid(), QStringLiteral("1:7 1:8"));
    mf->KinnitaMakseFail(false);
    // Back in state 0 the payments keep their numbers 7 and 8 but lose the link to the batch, as
    // the next query shows.
    EXPECT_EQ(seisundid(), QStringLiteral("0:7 0:8"));
    EXPECT_EQ(
        db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP WHERE MAKSED_EXP_SESS_ID IS NOT NULL")).toInt(),
        0);
    // The batch stays with its file.
    EXPECT_EQ(
        db(QStringLiteral(
               "SELECT MAKSE_SEISUND || ' ' || IIF(EXP_FILE_NAME IS NULL, '-', 'fail') FROM MAKSED_EXP_SESS"))
            .toString(),
        QStringLiteral("0 fail"));
    EXPECT_EQ(mf->quMaksedPais().value(QStringLiteral("MAKSE_SEISUND")).toInt(), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(MakseFailiKoostamine, TheRulesOfAForeignPayment) {
    // The partner's account at a Finnish bank.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PART_PANGAKONTOD SET PANK_ID = 7, IBAN = 'FI2112345600000785' "
                                "WHERE PKONTO_ID = 1")});
    // The limit itself belongs to the stricter side: 49999.99 passes without a balance code,
    // 50000.00 needs one, and the same amount passes once a code is given. A null bilanss leaves
    // the field unset.
    const struct {
        const char* summa;
        const char* bilanss;
        const char* vead;
    } juhud[] = {
        {"49999.99", nullptr, ""},
        {"50000.00", nullptr, "\r\n* maksebilansi kood määramata"},
        {"50000.00", "110", ""},
    };
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.summa);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP")});
        // The rows were deleted by direct SQL behind the open dataset, so it is opened anew before
        // the next payment is appended.
        mf->AvaUuesti(false, 0, {}, {});
        const int id = uusMakse(juht.summa);
        if (juht.bilanss) {
            ASSERT_TRUE(mf->LeiaMakse(id));
            mf->quMaksed().edit();
            mf->quMaksed().setValue(QStringLiteral("MAKSEBILANSI_KOOD"), QString::fromLatin1(juht.bilanss));
            mf->quMaksed().post();
        }
        ASSERT_TRUE(mf->LeiaMakse(id));
        // Fresh strings in each round keep the texts of one case out of the next.
        QString hoiatused, vead;
        mf->KontrolliMakset(QDate::currentDate(), QStringLiteral("EE"), hoiatused, vead);
        EXPECT_EQ(vead, QString::fromUtf8(juht.vead));
    }
}

} // namespace
} // namespace zq::test
