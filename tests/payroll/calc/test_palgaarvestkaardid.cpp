// The calculation-cards list without its window, on the demo company: the
// filter conditions (typed texts bound, ids checked), confirming and posting
// again the listed cards, their PDF through the demo's card form (read back
// with pdftotext) and the mail run against aiosmtpd on 127.0.0.1.

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "payroll/calc/demo/palgaak_demo_vorm.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/golden.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TKinnitatudFilter;
using zq::payroll::TListiTingimus;
using zq::payroll::TPalgaArvestKaardid;

// Sets up the senders, addresses and lists of cards that the tests share. The tests change the
// demo data through these helpers and read the results back with plain SQL, so the expected values
// do not come from the code under test.
class PalgaArvestKaardidTest : public TooPalkFirmaTest {
protected:
    // Counts the cards a built condition lets through, with its parameters bound. An empty
    // condition means no limit, so the WHERE is left out as well and all cards are counted.
    int kaarte(const TListiTingimus& t) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD") +
                         (t.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + t.condition),
                     t.params);
    }
    // Counts by a condition written out in the test with its values in the text; this gives the
    // expected number for the overload above.
    int kaarte(const char* where) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE ") + QString::fromUtf8(where));
    }
    // The list's dataset with only the condition's cards.
    zq::db::QueryDataSet& list(const QString& where) {
        zq::db::QueryDataSet& ds = palk->quPalgaArvestKaardid();
        ds.close();
        // The condition goes in just before ORDER BY, which works while the list's own statement
        // has no outer WHERE. The changed statement stays in the dataset, so a second call on the
        // same module would add a second WHERE; each test calls this once.
        QString sql = ds.sql();
        sql.replace(QStringLiteral(" ORDER BY "),
                    QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY "));
        ds.setSql(sql);
        ds.open();
        return ds;
    }
    // Points the DEMO user's mail at the test server and sets the sender. The name and address
    // given here come back in the From line of the sent mail.
    void kasutaja(const QString& server) {
        execAsOwner(sysCentral,
                    {QStringLiteral(
                        "UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', "
                        "SMTP_AUTH = 0, EESNIMI = 'Mari', PERENIMI = 'Maasikas' WHERE KASUTAJA = 'DEMO'")},
                    {{QStringLiteral("S"), server}});
    }
    // A null pointer is bound as a null value, so the person has no address at all instead of an
    // empty one. The address belongs to the ISIK row, which is reached from the I_K_ID through
    // ISIKUTE_POHI.
    void epost(int iKId, const char* aadress) {
        exec({QStringLiteral("UPDATE ISIK SET E_POST = :E WHERE ISIK_ID = (SELECT ISIK_ID FROM ISIKUTE_POHI "
                             "WHERE I_K_ID = :I)")},
             {{QStringLiteral("E"), aadress ? QVariant(QString::fromUtf8(aadress)) : QVariant()},
              {QStringLiteral("I"), iKId}});
    }
    // Reads the full name as the database shows it, so the expected names of persons 4 and 5 need
    // not be written into the tests.
    QString nimi(int iKId) {
        return value(QStringLiteral("SELECT V.KOGUNIMI FROM ISIKUTE_POHI K JOIN ISIKUD_VIEW V ON V.ISIK_ID = "
                                    "K.ISIK_ID WHERE K.I_K_ID = :I"),
                     {{QStringLiteral("I"), iKId}})
            .toString();
    }
    // A period in which all three demo persons have a valid main card.
    int kolmeIsikuPeriood() {
        // Takes the highest period id among those where three different persons have a main card.
        // Without such a period the result is 0, which the callers check before they use it.
        return value(QStringLiteral(
                         "SELECT FIRST 1 P_PER_ID FROM PALGA_AK_HEAD WHERE STATE = 0 AND LISAKAART = 0 "
                         "GROUP BY P_PER_ID HAVING COUNT(DISTINCT I_K_ID) = 3 ORDER BY P_PER_ID DESC"))
            .toInt();
    }
};

TEST_F(PalgaArvestKaardidTest, FilterConditionsBindTheTypedTextsAndCheckTheIds) {
    openPalk();
    // A name with an apostrophe is found as it is and changes no statement.
    exec({QStringLiteral("UPDATE ISIK SET PERENIMI = 'O''Brien' WHERE ISIK_ID = (SELECT ISIK_ID FROM "
                         "ISIKUTE_POHI WHERE I_K_ID = 4)")});
    // Read from the company's database, because the name condition is built with its collation;
    // the small-letter "maasik" has to find Maasikas.
    const QString collate = zq().GetDbCollate(zq().GetFirmaBaas());
    struct Case {
        const char* what;
        TListiTingimus condition;
        // For the left-out pay types a card counts as soon as it has one row of another type. A
        // card with the rows PALK, TM and a third type is therefore listed, and one with PALK and
        // TM alone is not. The two texts with quotes must match no card, hence 1 = 0.
        const char* expected; // the same cards by a plain condition
    } cases[] = {
        {"name", zq::payroll::palgaAkIsikuTingimus(QStringLiteral("maasik"), false, collate), "I_K_ID = 1"},
        {"apostrophe", zq::payroll::palgaAkIsikuTingimus(QStringLiteral("O'Brien"), false, collate),
         "I_K_ID = 4"},
        {"apostrophe twice",
         zq::payroll::palgaAkIsikuTingimus(QStringLiteral("x' OR '1'='1"), false, collate), "1 = 0"},
        {"id range", zq::payroll::palgaAkIsikuTingimus(QStringLiteral("4..5"), false, collate),
         "I_K_ID BETWEEN 4 AND 5"},
        {"periods", zq::payroll::palgaAkPerioodiTingimus(QStringLiteral("101..102")),
         "P_PER_ID IN (101, 102)"},
        {"period list", zq::payroll::palgaAkPerioodiTingimus(QStringLiteral("101;103")),
         "P_PER_ID IN (101, 103)"},
        {"confirmed", zq::payroll::palgaAkKinnitatudTingimus(TKinnitatudFilter::Jah),
         "KINNITATUD IS NOT NULL"},
        {"unconfirmed", zq::payroll::palgaAkKinnitatudTingimus(TKinnitatudFilter::Ei), "KINNITATUD IS NULL"},
        {"valid", zq::payroll::palgaAkOlekuTingimus(true), "STATE IN (0, 4)"},
        {"with totals", zq::payroll::palgaAkTyhjadTingimus(true),
         "PALGA_AK_HEAD_ID IN (SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_KOKKU)"},
        {"pay type", zq::payroll::palgaAkTasuLiigiTingimus(QStringLiteral("PALK")),
         "PALGA_AK_HEAD_ID IN (SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_READ WHERE TOOTASU_LIIGID_KOOD = "
         "'PALK')"},
        {"pay type range", zq::payroll::palgaAkTasuLiigiTingimus(QStringLiteral("PA..PZ")),
         "PALGA_AK_HEAD_ID IN (SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_READ WHERE TOOTASU_LIIGID_KOOD "
         "BETWEEN 'PA' AND 'PZ')"},
        {"pay type left out", zq::payroll::palgaAkTasuLiigiTingimus(QStringLiteral("<>PALK;<>TM")),
         "PALGA_AK_HEAD_ID IN (SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_READ WHERE TOOTASU_LIIGID_KOOD NOT IN "
         "('PALK', 'TM'))"},
        {"pay type quote", zq::payroll::palgaAkTasuLiigiTingimus(QStringLiteral("PALK') OR ('1'='1")),
         "1 = 0"},
    };
    // With no cards for person 4, the apostrophe case would compare 0 with 0 and show nothing.
    ASSERT_GT(kaarte("I_K_ID = 4"), 0) << "the demo's cards of Kalle Kivi";
    for (const Case& c : cases) {
        EXPECT_EQ(kaarte(c.condition), kaarte(c.expected))
            << c.what << ": " << c.condition.condition.toStdString();
        // No typed text in the statement: no literal at all.
        EXPECT_FALSE(c.condition.condition.contains(u'\'')) << c.what;
    }
    // These two choices set no limit and must give an empty condition, so that no WHERE is added
    // for them.
    EXPECT_TRUE(zq::payroll::palgaAkKinnitatudTingimus(TKinnitatudFilter::Koik).condition.isEmpty());
    EXPECT_TRUE(zq::payroll::palgaAkTyhjadTingimus(false).condition.isEmpty());
    // Without the limit to valid cards the states 2 and 5 come in beside 0 and 4; the condition is
    // still not empty.
    EXPECT_EQ(kaarte(zq::payroll::palgaAkOlekuTingimus(false)), kaarte("STATE IN (0, 2, 4, 5)"));
    // A period text that is no id expression is refused before any statement.
    EXPECT_THROW(zq::payroll::palgaAkPerioodiTingimus(QStringLiteral("1' OR '1'='1")), zq::util::EZQError);
}

TEST_F(PalgaArvestKaardidTest, ConfirmsTheListedValidCardsAndPostsConfirmedOnesAgain) {
    openPalk();
    // The answer is laid ready before the run that may ask. No to breaking off lets the
    // calculation finish.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    p.IsikuValik = 1;
    p.IsikId = 1;
    ASSERT_TRUE(palk->ArvutaPerioodiKaardid(p));
    // Finds the main card the run has just made. If there is none the id becomes 0, and the check
    // below ends the test before that id is used.
    const int id = value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND "
                                        "P_PER_ID = 2 AND STATE = 0 AND LISAKAART = 0"))
                       .toInt();
    ASSERT_GT(id, 0);
    // The cards told as confirmed, in their order.
    struct Uuendatud : zq::payroll::TPalgaKaardiUuendus {
        // Filled through the callback while the cards are confirmed, so it shows both which cards
        // were told and in what order.
        QList<int> kaardid;
        void uuendaKaart(int h) override { kaardid << h; }
    } uuendus;
    const QList<int>& uuendatud = uuendus.kaardid;
    // The list object is given the address of uuendus, which must outlive it. Being declared
    // later, it is destroyed first.
    TPalgaArvestKaardid kaardid(*palk, *palgaDokSeaded, *palgaEpost, &uuendus);
    zq::db::QueryDataSet& ds = list(QStringLiteral("PALGA_AK_HEAD.P_PER_ID IN (1, 2)"));
    ASSERT_GE(ds.recordCount(), 2) << "the confirmed November card and the new December one";

    // The run goes over the whole list but counts the cards it really confirmed: November is
    // confirmed already, so the result is 1 and the callback hears of the December card alone.
    EXPECT_EQ(kaardid.KinnitaKaardid(ds, false, false, true), 1);
    EXPECT_EQ(uuendatud, QList<int>{id});
    // The entry's id is kept to compare with the one found after posting again. The query also
    // asks for KINNITATUD, so a card left unconfirmed would give 0.
    const int kanne =
        value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H "
                             "AND KINNITATUD IS NOT NULL"),
              {{QStringLiteral("H"), id}})
            .toInt();
    EXPECT_GT(kanne, 0);
    // The list is read again so that the second run starts from the confirmed state in the
    // database.
    ds.requery();
    EXPECT_EQ(kaardid.KinnitaKaardid(ds, false, false, true), 0) << "nothing left unconfirmed";

    // Posting again: only the December card has an entry to make again.
    ASSERT_TRUE(ds.locate(QStringLiteral("PALGA_AK_HEAD_ID"), id));
    // Posting again replaces the entry instead of keeping it, so the card must point to a
    // different entry id afterwards. November is listed too but does not add to the count.
    EXPECT_EQ(kaardid.KinnitaKaardid(ds, true, true, false), 1);
    EXPECT_NE(value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              kanne);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaArvestKaardidTest, TheCentralDemoScriptHoldsTheCardFormTheCodeBuilds) {
    openPalk();
    // The stored form is compared byte for byte with the one the code builds. After a change to
    // the form in code the demo script has to be made again, or this test fails; the message gives
    // the command.
    const QByteArray stored =
        selectAsOwner(sysCentral, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                      {{QStringLiteral("ID"), zq::payroll::demo::kDemoPalgaAkVormId}})
            .toByteArray();
    EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::payroll::demo::demoPalgaAkVorm()))
        << "run palgaak_vorm_demo_gen --sql schema/demo/central/data/demo_5103_payroll_card_form_layout.sql";
}

TEST_F(PalgaArvestKaardidTest, TheCardPrintsThroughTheDemoFormIntoAPdfNamedByTheFileRule) {
    openPalk();
    TPalgaArvestKaardid kaardid(*palk, *palgaDokSeaded, *palgaEpost);
    zq::db::QueryDataSet& ds = list(QStringLiteral("PALGA_AK_HEAD.PALGA_AK_HEAD_ID = 1"));
    ASSERT_EQ(ds.recordCount(), 1);
    zq::payroll::TfmPalgaAkPrinterData data(zq());
    ASSERT_TRUE(data.LoeTrykiVorm(QStringLiteral("PALGAAK")));
    EXPECT_FALSE(data.LoeTrykiVorm(QStringLiteral("POLE")));
    // Loaded once more after the unknown form code, because the printing below needs the PALGAAK
    // form in data.
    ASSERT_TRUE(data.LoeTrykiVorm(QStringLiteral("PALGAAK")));
    QTemporaryDir dir;
    EXPECT_EQ(kaardid.SalvestaPdf(ds, false, dir.path(), data), 1);
    // The name is put together from the company, the person, the period and the card number. The
    // blank in Mari Maasikas becomes an underscore, and November 2026 becomes 202611.
    const QString path = dir.filePath(QStringLiteral("Tasuarvestuskaart-Demo-Mari_Maasikas-202611-nr-1.pdf"));
    ASSERT_TRUE(QFileInfo::exists(path));
    const QString text = pdfText(path);
    // The amounts belong together. From 1850.00 the contributions are 1.6 %, 29.60, and 2 %,
    // 37.00. Income tax is (1850.00 - 700 - 66.60) * 0.22 = 238.35, and 1850.00 - 238.35 - 29.60 -
    // 37.00 leaves 1545.05 to be paid. The form prints deductions with a minus and uses a decimal
    // comma.
    for (const char* osa : {"PALGA ARVESTUSKAART", "Nr 1", "Töötaja: Mari Maasikas", "PALK", "Põhipalk",
                            "1 850,00", "-238,35", "-29,60", "Väljamaksmisele", "1 545,05"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(osa))) << osa << "\n" << text.toStdString();
}

TEST_F(PalgaArvestKaardidTest, MailRunSendsEachCardAndReportsThoseWithoutAddressAndTheRefused) {
    // The server turns down this one recipient, which is the address person 5 gets below.
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("viies@demo.ee")});
    kasutaja(server.server());
    // The demo's three persons with a year of cards: 1, 4 and 5.
    epost(1, "mari.kodu@demo.ee");
    epost(4, nullptr);
    epost(5, "viies@demo.ee");
    openPalk();
    // A short wait for the server's answers keeps a stalled connection from holding up the test
    // run.
    palgaEpost->SmtpLisaSeaded().readTimeoutMs = 5000;
    const int periood = kolmeIsikuPeriood();
    ASSERT_GT(periood, 0);
    zq::db::QueryDataSet& ds =
        list(QStringLiteral(
                 "PALGA_AK_HEAD.STATE = 0 AND PALGA_AK_HEAD.LISAKAART = 0 AND PALGA_AK_HEAD.P_PER_ID = %1")
                 .arg(periood));
    ASSERT_EQ(ds.recordCount(), 3);
    TPalgaArvestKaardid kaardid(*palk, *palgaDokSeaded, *palgaEpost);
    zq::payroll::TfmPalgaAkPrinterData data(zq());
    ASSERT_TRUE(data.LoeTrykiVorm(QStringLiteral("PALGAAK")));

    // With true the whole list is sent, with false, as further down, the current card. The three
    // cards end up in three different lists: one sent, one without an address, one refused.
    const zq::payroll::TKaartideSaatmine t = kaardid.SaadaEpostiga(ds, true, data);
    EXPECT_EQ(t.saadetud, QStringList{QStringLiteral("Mari Maasikas")});
    EXPECT_EQ(t.aadressita, QStringList{nimi(4)});
    ASSERT_EQ(t.tagasiLykatud.size(), 1);
    // A refused card is reported as the person's name, a colon and the reason.
    EXPECT_TRUE(t.tagasiLykatud[0].startsWith(nimi(5) + QStringLiteral(": Mailbox unavailable")))
        << t.tagasiLykatud[0].toStdString();
    EXPECT_FALSE(t.katkestatud);
    // The refusal was shown and the run went on; the person without an
    // address only appears in the summary.
    ASSERT_EQ(dialogs.Messages().size(), 1) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("viies@demo.ee")));
    // The summary is made from the result alone and names both persons who got nothing, whatever
    // the reason was.
    const QString kokku = t.kokkuvote();
    EXPECT_TRUE(kokku.contains(QStringLiteral("Saadetud 1 palgaarvestuskaarti."))) << kokku.toStdString();
    EXPECT_TRUE(kokku.contains(nimi(4)));
    EXPECT_TRUE(kokku.contains(nimi(5)));

    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("X-Envelope-To: mari.kodu@demo.ee")) << mail.left(600).toStdString();
    EXPECT_TRUE(mail.contains("From: \"Mari Maasikas\" <mari@demo.ee>"));
    EXPECT_TRUE(mail.contains("application/pdf"));
    EXPECT_TRUE(mail.contains("filename=\"Tasuarvestuskaart-Demo-Mari_Maasikas-"));
    // The plain-text body: the company's name, address and telephone.
    const QString sisu = kaardid.KirjaSisu();
    EXPECT_TRUE(sisu.startsWith(QStringLiteral("\r\nDemo OÜ\r\nNarva mnt 5, 10117 Tallinn\r\nTel: ")))
        << sisu.toStdString();
    // The body travels as base64 of its UTF-8 bytes. The first 60 characters stand for 45 bytes
    // and fit on one encoded line, which holds at most 76; a longer piece could run into a line
    // break and not be found.
    EXPECT_TRUE(mail.contains(sisu.toUtf8().toBase64().left(60))) << "the body as sent";
    // The attachment is the card's PDF.
    const qsizetype start = mail.indexOf("JVBERi0");
    ASSERT_GT(start, 0);
    // The attachment ends where the next boundary line begins. Base64 has no hyphen, so this mark
    // cannot turn up inside the data.
    const qsizetype end = mail.indexOf("\r\n--", start);
    QByteArray base64 = mail.mid(start, end - start);
    base64.replace("\r\n", "");
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("kaart.pdf"));
    {
        // The inner block closes the file, so everything is written out before pdfText() reads it.
        QFile f(pdfPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromBase64(base64));
    }
    EXPECT_TRUE(pdfText(pdfPath).contains(QStringLiteral("Töötaja: Mari Maasikas")));

    // One card without an address says so and sends nothing.
    ASSERT_TRUE(ds.locate(QStringLiteral("I_K_ID"), 4));
    // Sending a single card shows the missing address as a message at once, where the run over the
    // list kept it for the summary. The server's count stays at 1.
    const zq::payroll::TKaartideSaatmine yks = kaardid.SaadaEpostiga(ds, false, data);
    EXPECT_TRUE(yks.saadetud.isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Töötaja e-posti aadress määramata"));
    EXPECT_EQ(server.mailCount(), 1);
}

// A person's address with a line break would add a recipient: that card is
// refused before anything is sent, named by its field, and the run goes on.
TEST_F(PalgaArvestKaardidTest, MailRunRefusesAnAddressThatWouldAddARecipientAndGoesOn) {
    // This server refuses no recipient, so the refusal below has to come from the program itself.
    SmtpTestServer server;
    kasutaja(server.server());
    // The line break is stored in the person's address as it is, so it reaches the sending code
    // through the database.
    epost(1, "mari.kodu@demo.ee\r\nRCPT TO:<kuri@kuri.ee>");
    epost(4, "neljas@demo.ee");
    epost(5, "viies@demo.ee");
    openPalk();
    palgaEpost->SmtpLisaSeaded().readTimeoutMs = 5000;
    const int periood = kolmeIsikuPeriood();
    ASSERT_GT(periood, 0);
    zq::db::QueryDataSet& ds =
        list(QStringLiteral(
                 "PALGA_AK_HEAD.STATE = 0 AND PALGA_AK_HEAD.LISAKAART = 0 AND PALGA_AK_HEAD.P_PER_ID = %1")
                 .arg(periood));
    ASSERT_EQ(ds.recordCount(), 3);
    TPalgaArvestKaardid kaardid(*palk, *palgaDokSeaded, *palgaEpost);
    zq::payroll::TfmPalgaAkPrinterData data(zq());
    ASSERT_TRUE(data.LoeTrykiVorm(QStringLiteral("PALGAAK")));

    const zq::payroll::TKaartideSaatmine t = kaardid.SaadaEpostiga(ds, true, data);
    // The bad address costs its own card and no other: persons 4 and 5 still get theirs.
    EXPECT_EQ(t.saadetud.size(), 2) << t.saadetud.join(u'|').toStdString();
    ASSERT_EQ(t.tagasiLykatud.size(), 1);
    // The message shows the address on one line, with a blank in place of each of the two line
    // break characters, hence the two blanks before RCPT.
    EXPECT_TRUE(t.tagasiLykatud[0].startsWith(
        nimi(1) + QStringLiteral(": Töötaja e-post 'mari.kodu@demo.ee  RCPT TO:<kuri@kuri.ee>' ei sobi")))
        << t.tagasiLykatud[0].toStdString();
    EXPECT_FALSE(t.katkestatud);
    // Two mails for three cards. Both are then searched in full, so the added recipient may not
    // turn up in their headers either.
    ASSERT_EQ(server.mailCount(), 2);
    for (int n = 1; n <= 2; ++n)
        EXPECT_FALSE(server.mail(n).contains("kuri@kuri.ee")) << n;
}

} // namespace
} // namespace zq::test
