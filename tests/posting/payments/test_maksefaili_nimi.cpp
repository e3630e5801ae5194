/*
 * Checks how the payment file writer chooses its folder, file name and message identifier. Each
 * test opens the demo company and points its ini file at a documents folder inside a temporary
 * one; constructing a TMakseKorrExp then settles the name. Name and identifier share the account,
 * the date and a counter, but are shortened by separate limits. The folder question is answered by
 * ScriptedUserDialogs, or avoided by creating the Maksekorr folder before the writer.
 */
#include "core/db/dataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "posting/payments/maksekorrexp.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/maindata_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payments::TMakseFailiPais;
using zq::payments::TMakseKirje;
using zq::payments::TMakseKorrExp;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// The writer of the programs on the demo company, its documents folder set in
// the company's ini file.
class MakseFailiNimi : public MainDataTest {
protected:
    // The company has to be open before its ini file name can be asked for, so the order matters.
    // The old ini file is removed first, so that settings left by an earlier run do not take part.
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
        dokKaust = folder.file(QStringLiteral("dokumendid"));
        firmaIni = dm->GetFirmaIniFileName();
        QFile::remove(firmaIni);
        zq::util::TUTF8IniFile(firmaIni).WriteString(QStringLiteral("PREFERENCES"),
                                                     QStringLiteral("Firmadok_kataloog"), dokKaust);
    }
    // The ini file goes before the base class tears down; firmaIni was stored in SetUp, so dm is
    // not needed here.
    void TearDown() override {
        QFile::remove(firmaIni);
        MainDataTest::TearDown();
    }

    // The company code is trimmed because it opens the file name, where a padding blank would show
    // up before the first dash. The format is not set here; the tests expect a name ending in
    // .xml.
    TMakseFailiPais pais(int pangaKood, const QString& konto = QStringLiteral("EE382200221020145685")) {
        TMakseFailiPais p;
        p.firKood = dm->GetFirKood().trimmed();
        p.firKoguNimi = QStringLiteral("Demo OÜ");
        p.firRegNr = QStringLiteral("12345678");
        p.pangaRiigiKood = QStringLiteral("EE");
        p.omaBic = QStringLiteral("HABAEE2X");
        p.omaKonto = konto;
        p.omaPangaKood = pangaKood;
        return p;
    }

    // The least a payment needs here to pass the schema: payee account, payee name, amount and
    // currency.
    static TMakseKirje makse() {
        TMakseKirje m;
        m.saajaKonto = QStringLiteral("EE052200022123456784");
        m.saajaNimi = QStringLiteral("Tarnija AS");
        m.summa = Decimal::fromString(u"10");
        m.valKood = QStringLiteral("EUR");
        return m;
    }

    QString paev() const { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }
    // The writer is expected to use this subfolder of the documents folder. SetUp does not create
    // it, so a test either answers the question or makes the folder itself.
    QString maksekorr() const { return dokKaust + QStringLiteral("/Maksekorr"); }

    QString dokKaust;
    QString firmaIni;
};

TEST_F(MakseFailiNimi, CounterSkipsWrittenFilesAndNamesTheIdentifier) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    const QString konto = QStringLiteral("EE382200221020145685");
    {
        TMakseKorrExp w(*dm, pais(767));
        // The counter has three digits in the file name but no leading zeros in the identifier:
        // 001 against 1.
        EXPECT_EQ(w.FailiNimi(), maksekorr() + QStringLiteral("/DEMO-swed-%1-%2-001.xml").arg(konto, paev()));
        EXPECT_EQ(w.MakseFailiId(), QStringLiteral("%1-%2-1").arg(konto, paev()));
        w.LisaMakse(makse());
        // Saving matters for the rest of the test: the second writer moves on to 002 because the
        // file 001 is on disk.
        EXPECT_TRUE(w.SalvestaFail());
    }
    // The folder exists now: nothing more is asked.
    TMakseKorrExp teine(*dm, pais(767));
    EXPECT_EQ(teine.FailiNimi(), maksekorr() + QStringLiteral("/DEMO-swed-%1-%2-002.xml").arg(konto, paev()));
    EXPECT_EQ(teine.MakseFailiId(), QStringLiteral("%1-%2-2").arg(konto, paev()));
    teine.LisaMakse(makse());
    EXPECT_TRUE(teine.SalvestaFail());
    QFile file(teine.FailiNimi());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    EXPECT_EQ(PainDoc(xml).text(QStringLiteral("//p:GrpHdr/p:MsgId")), teine.MakseFailiId());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Two writers were made but one dialog was recorded, which proves that the second did not ask.
    EXPECT_EQ(dialogs.Recorded().size(), 1);
}

TEST_F(MakseFailiNimi, BankKeyForeignSuffixAndTheFortyCharacterName) {
    // With the folder in place no question comes up, so this test needs no scripted answers.
    QDir().mkpath(maksekorr());
    // Bank code 123 has no key, and its part of the name is dropped together with its dash.
    TMakseKorrExp muu(*dm, pais(123));
    EXPECT_EQ(QFileInfo(muu.FailiNimi()).fileName(),
              QStringLiteral("DEMO-EE382200221020145685-%1-001.xml").arg(paev()));

    TMakseFailiPais valis = pais(401);
    // Foreign payments put a "v" between the date and the counter.
    valis.valismaksed = true;
    TMakseKorrExp seb(*dm, valis);
    EXPECT_EQ(QFileInfo(seb.FailiNimi()).fileName(),
              QStringLiteral("DEMO-seb-EE382200221020145685-%1-v-001.xml").arg(paev()));

    // The bank of position 4 takes 40 characters: the account gives up its
    // first characters, and the identifier uses the cut account too.
    TMakseKorrExp nordea(*dm, pais(801));
    const QString nimi = QFileInfo(nordea.FailiNimi()).fileName();
    // "DEMO-nordea-" takes 12 characters and "-yyyymmdd-001.xml" 17, which leaves 11 for the
    // account. The full account has 20, so its first 9 are dropped.
    EXPECT_EQ(nimi.size(), 40);
    EXPECT_EQ(nimi, QStringLiteral("DEMO-nordea-21020145685-%1-001.xml").arg(paev()));
    EXPECT_EQ(nordea.MakseFailiId(), QStringLiteral("21020145685-%1-1").arg(paev()));
    // The other banks keep the whole account.
    TMakseKorrExp swed(*dm, pais(767));
    // The same account under the key swed gives 10 + 20 + 17 = 47 characters, uncut.
    EXPECT_GT(QFileInfo(swed.FailiNimi()).fileName().size(), 40);
}

TEST_F(MakseFailiNimi, ALongAccountKeepsTheIdentifierWithinTheSchema) {
    QDir().mkpath(maksekorr());
    const QString pikk = QStringLiteral("LC55HEMM000100010012001200023015");
    TMakseKorrExp w(*dm, pais(767, pikk));
    // The account has 32 characters, and with the date and counter the identifier would reach 32 +
    // 11 = 43. The schema allows 35, so the account part has to shrink to 24.
    EXPECT_LE(w.MakseFailiId().size(), 35);
    EXPECT_TRUE(w.MakseFailiId().endsWith(QStringLiteral("-%1-1").arg(paev())));
    // The part before the first dash must be a tail of the account: characters are taken from its
    // front, not its end.
    EXPECT_TRUE(pikk.endsWith(w.MakseFailiId().section(QLatin1Char('-'), 0, 0)));
    // The file name has no such limit here and keeps the whole account.
    EXPECT_TRUE(w.FailiNimi().contains(pikk));
    w.LisaMakse(makse());
    EXPECT_EQ(painSchemaErrors(w.sisu()), QStringList());
}

TEST_F(MakseFailiNimi, CancelAtTheFolderQuestionMakesNoWriter) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Ei leia sihtkataloogi"));
    // The exception comes out of the constructor, so no writer object exists afterwards that could
    // be used by mistake.
    EXPECT_THROW(TMakseKorrExp(*dm, pais(767)), zq::db::SilentAbort);
    EXPECT_FALSE(QDir(maksekorr()).exists());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(MakseFailiNimi, WithoutDocumentsFolderTheTimeNamesTheFile) {
    // SetUp wrote the setting, so the ini file has to go before the writer is made. No folder
    // question is expected in this case.
    QFile::remove(firmaIni);
    TMakseKorrExp w(*dm, pais(767));
    // The pattern is anchored at the start, so the name must come without a folder. The six digits
    // take the place of the counter and are captured because the test cannot know the time in
    // advance.
    const QRegularExpression nimi(
        QStringLiteral("^DEMO-swed-EE382200221020145685-%1-(\\d{6})\\.xml$").arg(paev()));
    const auto match = nimi.match(w.FailiNimi());
    ASSERT_TRUE(match.hasMatch()) << w.FailiNimi().toStdString();
    // The time makes the identifier one character too long for the schema:
    // the account gives up its first character.
    EXPECT_EQ(w.MakseFailiId(), QStringLiteral("E382200221020145685-%1-%2").arg(paev(), match.captured(1)));
    EXPECT_LE(w.MakseFailiId().size(), 35);
}

} // namespace
} // namespace zq::test
