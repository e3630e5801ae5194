// The payroll documents' settings readers and PDF file names, the payroll
// module's day count and corrections text, and the documents' e-mail through
// the user's settings (to aiosmtpd on 127.0.0.1), on the demo company.

#include "core/db/memdataset.h"
#include "core/net/smtp.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// Fixture for tests that write settings rows to the database first and then call openPalk(), after
// which palk, palgaDokSeaded and palgaEpost are used against those rows. A test that needs other
// settings drops the modules and opens them again.
class SeadedTest : public TooPalkFirmaTest {
protected:
    // Updates the DEMO user's row in the central database, as owner. The names carry stray blanks
    // on purpose, so a sender shown as "Mari Maasikas" proves that both parts were trimmed.
    void kasutaja(const QString& server, const QString& epost, int auth = 0) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = :E, SMTP_AUTH = :A, "
                            "EESNIMI = ' Mari ', PERENIMI = 'Maasikas ' WHERE KASUTAJA = 'DEMO'")},
            {{QStringLiteral("S"), server}, {QStringLiteral("E"), epost}, {QStringLiteral("A"), auth}});
    }
    // Replaces the parameter's row or adds it, so a test need not know whether the demo data
    // already has one. The name is read as Latin-1, so keep it to plain ASCII.
    void setting(const char* name, const QString& value) {
        exec({QStringLiteral(
                 "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V) "
                 "MATCHING (PARAM_NAME)")},
             {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
    }
};

TEST_F(SeadedTest, TransactionTypeSettingsOfTheThreeDocumentKinds) {
    setting("PALGA_AK_TEH_LIIK", QStringLiteral("PALK"));
    setting("PALGAORD_TEH_LIIK", QStringLiteral("   "));
    // The demo names the provisions' type; without the setting it is missing.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PUHK_TASU_ERALD_TEH_LIIK'")});
    openPalk();
    QString v;
    EXPECT_TRUE(palgaDokSeaded->GetPalgaAkTehLiik(v, true));
    EXPECT_EQ(v.trimmed(), QStringLiteral("PALK"));
    EXPECT_FALSE(palgaDokSeaded->GetPalgaOrderTehLiik(v, false)) << "blanks only count as missing";
    // The false passed just above keeps a missing setting silent; the same lookup with true
    // reports it, as the next call shows.
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_FALSE(palgaDokSeaded->GetPuhkTasuEraldTehLiik(v, true));
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Parameeter 'PUHK_TASU_ERALD_TEH_LIIK' väärtustamata!")}));
    EXPECT_FALSE(palgaDokSeaded->GetDokTehLiik(13, v, true));
    EXPECT_FALSE(palgaDokSeaded->GetDokTehLiik(9, v, true));
    EXPECT_EQ(dialogs.Messages().size(), 1) << "other kinds give false without a message";
}

// Monday 1 to Sunday 7 March 2027 with a public holiday on the Wednesday.
TEST_F(SeadedTest, DaysOutsideVacationCountHolidaysAndInFinlandSundays) {
    struct Case {
        const char* country;
        QDate algus, lopp;
        // Both ends count: 3 March alone gives 1. For 1 to 7 March, EE counts the Wednesday
        // holiday (1) and FI adds Sunday the 7th (2); ending on Saturday the 6th gives FI 1 again,
        // so Saturdays add nothing. A range whose end comes before its start gives 0.
        int expected;
    } cases[] = {
        {"EE", QDate(2027, 3, 1), QDate(2027, 3, 7), 1}, {"FI", QDate(2027, 3, 1), QDate(2027, 3, 7), 2},
        {"FI", QDate(2027, 3, 1), QDate(2027, 3, 6), 1}, {"EE", QDate(2027, 3, 4), QDate(2027, 3, 7), 0},
        {"FI", QDate(2027, 3, 7), QDate(2027, 3, 1), 0}, {"EE", QDate(2027, 3, 3), QDate(2027, 3, 3), 1},
    };
    for (const Case& c : cases) {
        // The modules of the previous case go before the country changes, so openPalk() below
        // starts from the new code.
        palk.reset();
        dm.reset();
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = :R WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("R"), QString::fromLatin1(c.country)}});
        // Matching on country and date lets a country come up in several cases without a second
        // row for the same day.
        exec({QStringLiteral(
                 "UPDATE OR INSERT INTO PYHAD (RIIGI_KOOD, KUUPAEV, NIMI) VALUES (:R, '2027-03-03', "
                 "'Katsepüha') MATCHING (RIIGI_KOOD, KUUPAEV)")},
             {{QStringLiteral("R"), QString::fromLatin1(c.country)}});
        openPalk();
        EXPECT_EQ(palk->LoePuhkuseValisedPaevad(c.algus, c.lopp), c.expected)
            << c.country << " " << c.algus.toString().toStdString() << " - "
            << c.lopp.toString().toStdString();
    }
}

TEST_F(SeadedTest, CorrectionsTextListsTheDatedDaysOfTheRange) {
    openPalk();
    const int iKId = value(QStringLiteral("SELECT I_K_ID FROM ISIKUTE_POHI WHERE ISIK_ID = :I"),
                           {{QStringLiteral("I"), isikId("48501010003")}})
                         .toInt();
    // A query that finds nobody would turn into 0 here; stopping now keeps the rows below from
    // being written for no employee.
    ASSERT_GT(iKId, 0);
    // Each row tries one rule: a fraction without a card number, a negative count with card 7, a
    // zero count that is left out, and a date before the range. The last three inserts name no
    // columns, so they depend on the column order of VTP_KORR.
    exec({QStringLiteral(
              "INSERT INTO VTP_KORR (VTP_KORR_ID, VTP_KORR_KUUP, I_K_ID, VTP_KORR_PAEVI, VTP_KORR_ALUS, "
              "VTP_KORR_KOMMENT, PALGA_AK_NR) VALUES (1, '2026-12-10', :I, 2.5, 'Kokkulepe', 'lisapäevad', "
              "NULL)"),
          QStringLiteral("INSERT INTO VTP_KORR VALUES (2, '2026-12-12', :I, -3, 'Kasutatud', 'ette', 7)"),
          QStringLiteral("INSERT INTO VTP_KORR VALUES (3, '2026-12-13', :I, 0, 'Null', 'ei loe', NULL)"),
          QStringLiteral("INSERT INTO VTP_KORR VALUES (4, '2026-11-01', :I, 4, 'Vana', 'enne', NULL)")},
         {{QStringLiteral("I"), iKId}});
    QString tekst;
    // The null end date leaves the range open, so both December rows with days qualify and the
    // November one does not.
    palk->GetVtpKorrTekst(iKId, tekst, QDate(2026, 12, 1), QDate());
    // Skipping empty parts keeps a trailing line break from counting as a third entry.
    const QStringList read = tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(read.size(), 2) << tekst.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("* 10.12.2026, 2,5 päeva, Kokkulepe, lisapäevad")))
        << tekst.toStdString();
    EXPECT_TRUE(
        read.contains(QStringLiteral("* 12.12.2026, -3 päeva, Kasutatud, ette, palgaarvestuskaart nr 7")))
        << tekst.toStdString();
    // tekst still holds the December lines, so an empty result shows that the call clears old text
    // when nothing matches.
    palk->GetVtpKorrTekst(iKId, tekst, QDate(2027, 1, 1), QDate(2027, 1, 31));
    EXPECT_TRUE(tekst.isEmpty());
}

TEST_F(SeadedTest, PdfFileNamesOfCardsAndOrders) {
    openPalk();
    // One row serves both documents: the card's name takes P_PER_LOPP and PALGA_AK_NR, the order's
    // takes DOK_KUUP and PALGAORDERI_NR.
    MemDataSet ds;
    ds.addField(QStringLiteral("ISIK_KOGUNIMI"), FieldType::VarChar, 101);
    ds.addField(QStringLiteral("P_PER_LOPP"), FieldType::Date);
    ds.addField(QStringLiteral("PALGA_AK_NR"), FieldType::Integer);
    ds.addField(QStringLiteral("DOK_KUUP"), FieldType::Date);
    ds.addField(QStringLiteral("PALGAORDERI_NR"), FieldType::Integer);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral(" Jüri Jõgi "));
    ds.setValue(QStringLiteral("P_PER_LOPP"), QDate(2024, 3, 31));
    ds.setValue(QStringLiteral("PALGA_AK_NR"), 15);
    ds.setValue(QStringLiteral("DOK_KUUP"), QDate(2024, 4, 5));
    ds.setValue(QStringLiteral("PALGAORDERI_NR"), 7);
    QString nimi;
    palgaDokSeaded->GetPalgaAkFailiNimi(ds, QStringLiteral(".pdf"), nimi);
    // The outer blanks of the name are dropped and the inner one becomes an underscore. The card
    // shows year and month (202403), the order below the full date (20240405). The extension
    // passed in is not part of the result.
    EXPECT_EQ(nimi, QStringLiteral("Tasuarvestuskaart-Demo-Jüri_Jõgi-202403-nr-15"));
    palgaDokSeaded->GetPalgaOrderFailiNimi(ds, QStringLiteral(".pdf"), nimi);
    EXPECT_EQ(nimi, QStringLiteral("Tasumakseorder-Demo-Jüri_Jõgi-20240405-nr-7"));
    QString moodul;
    palgaDokSeaded->GetMooduliNimi(moodul);
    EXPECT_EQ(moodul, QStringLiteral("Palk"));
}

TEST_F(SeadedTest, TheUsersMailSettingsAreCheckedBeforeSending) {
    struct Case {
        const char* server;
        const char* epost;
        bool ok;
        const char* message;
    } cases[] = {
        {"", "mari@demo.ee", false, "Kasutaja: SMTP-serveri nimi puudu !"},
        {"mail.demo.ee", " ", false, "Kasutaja e-posti aadress puudu !"},
        {" mail.demo.ee:587 ", "mari@demo.ee", true, ""},
    };
    for (const Case& c : cases) {
        palk.reset();
        dm.reset();
        kasutaja(QString::fromLatin1(c.server), QString::fromLatin1(c.epost));
        openPalk();
        // A value set beforehand shows that a successful check leaves the caller's text alone.
        QString teade = QStringLiteral("eelmine");
        // Messages pile up over the cases, so each case compares with the count taken just before
        // its own check.
        const qsizetype shown = dialogs.Messages().size();
        EXPECT_EQ(palgaEpost->KontrolliKasutajaSmtp(&teade, true), c.ok) << c.server;
        EXPECT_EQ(teade, c.ok ? QStringLiteral("eelmine") : QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.Messages().size(), shown + (c.ok ? 0 : 1));
        // The message pointer may be null; the double negation simply requires the same result as
        // c.ok.
        EXPECT_FALSE(palgaEpost->KontrolliKasutajaSmtp(nullptr, false) != c.ok);
        if (c.ok) {
            EXPECT_EQ(palgaEpost->GetKasutajaSmtpServer(), QStringLiteral("mail.demo.ee:587"));
        }
    }
    // These checks use the modules left open by the last case, so the valid settings must stay
    // last in the table.
    QString saatja;
    EXPECT_EQ(palgaEpost->GetKasutajaEpost(&saatja), QStringLiteral("mari@demo.ee"));
    EXPECT_EQ(saatja, QStringLiteral("Mari Maasikas"));
    EXPECT_FALSE(palgaEpost->GetSaatjaleKoopia());
}

TEST_F(SeadedTest, ACardPdfGoesByMailFromTheUserAndARefusalIsRaised) {
    // The server refuses this one recipient, which lets a single test cover both a delivery and a
    // refusal.
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("keegi@demo.ee")});
    // The server's address has to be in the user's row before openPalk().
    kasutaja(server.server(), QStringLiteral("mari@demo.ee"));
    openPalk();
    palgaEpost->SmtpLisaSeaded().readTimeoutMs = 5000;
    const QByteArray pdf("%PDF-1.4 tasuarvestuskaart\n");
    palgaEpost->SaadaEpostiga(QStringLiteral("jyri@demo.ee"), QStringLiteral("Jüri Jõgi"), false,
                              QStringLiteral("Tere!"),
                              QStringLiteral("Tasuarvestuskaart-Demo-J_J-202612-nr-1.pdf"), &pdf, {},
                              QStringLiteral("Tasuarvestuskaart-Demo-J_J-202612-nr-1.pdf"));
    // Stop here if nothing arrived, since the message is read next; messages are numbered from 1.
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("From: \"Mari Maasikas\" <mari@demo.ee>")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("filename=\"Tasuarvestuskaart-Demo-J_J-202612-nr-1.pdf\""));
    // The 27 bytes encode to 36 characters, which fit on one MIME line. A longer sample could be
    // wrapped, and this search for one unbroken string would then fail.
    EXPECT_TRUE(mail.contains(pdf.toBase64()));

    try {
        palgaEpost->SaadaEpostiga(QStringLiteral("keegi@demo.ee"), {}, false, QStringLiteral("Tere!"),
                                  QStringLiteral("x"), nullptr, {}, {});
        // Reached only when the refused recipient raises no exception.
        ADD_FAILURE() << "sent";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Mailbox unavailable: keegi@demo.ee (veakood 550 5.1.1)"));
    }
    // The count is still that of the first mail, so the refused one was not delivered.
    EXPECT_EQ(server.mailCount(), 1);
}

} // namespace
