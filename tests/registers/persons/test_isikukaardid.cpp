/*
 * Checks the person cards module over the demo company: its lists, the comparison of funded
 * pension data with a register's answer, and the entry files for the employment register. The
 * pension tests start a local HTTPS server that returns a prepared XML answer and records the
 * requests. Questions to the user are answered from a queue, so an answer is set before the call
 * that asks. A card changed by SQL after the list was opened has to be refreshed, or the module
 * would work with the old values.
 */
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "tests/registers/persons/isikukaardid_fixture.h"
#include "tests/support/server_tls.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::QueryDataSet;
using zq::persons::TIKPInfo;
using zq::util::DialogAnswer;

namespace {

// Adds the XML declaration and the root around a single element. The element is inserted
// unescaped, so the caller must give well-formed XML.
QByteArray answer(const char* element) {
    return QByteArray("<?xml version=\"1.0\"?><PAYMENT_DUTIES>") + element + "</PAYMENT_DUTIES>";
}

// The server is a member and TearDown releases the module before members are destroyed, so the
// server outlives the module that calls it.
class IsikuKaardidPensionTest : public IsikuKaardidTest {
protected:
    // Needs openKaardid() first, because it sets the service address on the module.
    void serve(QByteArray reply) {
        m_reply = std::move(reply);
        if (!m_server) {
            // The handler reads m_reply on every request, so a second serve() changes the answer
            // without a new server. The address and the list of recorded requests then carry on.
            m_server = std::make_unique<LocalHttpsServer>([this](const std::string&) { return m_reply; });
            // This is also the folder for register entries, so torFiles() would list the
            // certificate too once serve() has run.
            m_server->writeCertificate(torDir.filePath(QStringLiteral("ca.pem")).toStdString());
        }
        kaardid->KogumPensTeenus = {m_server->host(), torDir.filePath(QStringLiteral("ca.pem"))};
    }
    QByteArray m_reply;
    std::unique_ptr<LocalHttpsServer> m_server;
};

TEST_F(IsikuKaardidTest, TheListsShowEveryDemoPersonWithTheClassifiersByName) {
    openKaardid();
    QueryDataSet& all = kaardid->quIsikuKaardid();
    all.open();
    EXPECT_EQ(all.recordCount(), 20);
    EXPECT_EQ(all.fieldByName(QStringLiteral("TOR_TOOT_LIIK_ID")).displayLabel(),
              QStringLiteral("TÖR_Töötamise_Liik"));
    EXPECT_GE(kaardid->quHaridusTasemedL().recordCount(), 4);
    EXPECT_EQ(kaardid->quTLLopetamLiigidL().recordCount(),
              8); // four demo kinds and four of the central script
    EXPECT_EQ(kaardid->quTLPeatumLiigidL().recordCount(),
              5); // three demo kinds and two of the central script
    QueryDataSet& amet = kaardid->quAmetidL();
    // The lookup takes its key as a parameter, which must be set before the open. Id 3 gives the
    // code 7522.
    amet.setParam(QStringLiteral("AMET_ID"), 3);
    amet.open();
    EXPECT_EQ(amet.fieldByName(QStringLiteral("AMET_KOOD")).asString().trimmed(), QStringLiteral("7522"));
    EXPECT_EQ(amet.fieldByName(QStringLiteral("AMET_NIMI")).asString(), QStringLiteral("Tisler"));
    // Every demo person has a valid personal code and a base row for the
    // calculation cards.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKUTE_POHI P JOIN ISIK I ON I.ISIK_ID = P.ISIK_ID "
                                   "JOIN ISIKU_KAARDID K ON K.I_K_ID = P.I_K_ID AND K.STATE = 0 "
                                   "AND K.ISIKUKOOD = I.ISIKUKOOD")),
              20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_PALGAPAKETT")), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_LEPINGUD")), 20);
}

TEST_F(IsikuKaardidTest, TheHistoryShowsVersionsAndTheListTextsAreReadable) {
    openKaardid();
    // The escapes put a real line end and a real tab into the stored text, which the list has to
    // show on one line.
    exec({QStringLiteral(
        "UPDATE ISIKU_KAARDID SET MUUDAT_KIRJELDUS = 'Leping\r\nnr 2\tlisa', MUUDAT_POHJUS = 2, "
        "ISIKU_SEOS_LIIK = 1 WHERE I_K_ID = 2")});
    QueryDataSet& history = kaardid->quIsikuKaardiAjalugu();
    history.setParam(QStringLiteral("I_K_ID"), 2);
    history.open();
    // The plain UPDATE changed the card in place, so the history still holds a single version.
    ASSERT_EQ(history.recordCount(), 1);
    // Each control character becomes one blank: the carriage return and line feed give two, the
    // tab gives one.
    EXPECT_EQ(history.fieldByName(QStringLiteral("MUUDAT_KIRJELDUS")).displayText(),
              QStringLiteral("Leping  nr 2 lisa"));
    EXPECT_EQ(history.fieldByName(QStringLiteral("MUUDAT_POHJUS")).displayText(), QStringLiteral("Vigane"));
    EXPECT_EQ(history.fieldByName(QStringLiteral("STATE")).displayText(), QStringLiteral("KEHTIV"));
    EXPECT_EQ(history.fieldByName(QStringLiteral("VERSIOON")).displayLabel(), QStringLiteral("Ver"));
    QueryDataSet& row = cardRow(2);
    EXPECT_EQ(row.fieldByName(QStringLiteral("ISIKU_SEOS_LIIK")).displayText(), QStringLiteral("Muu"));
    EXPECT_EQ(row.fieldByName(QStringLiteral("KOG_PENS_ERI_3")).displayText(), zq().JahText);
}

TEST_F(IsikuKaardidTest, EndedAndDeletedPersonsAreStruckOutInTheLists) {
    openKaardid();
    // The row style is worked out from the dataset it is given, so an in-memory one with these two
    // fields is enough.
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("STATE"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("TOOSUHTE_LOPP"), zq::db::FieldType::Date);
    ds.open();
    // A fixed day keeps the result independent of the clock.
    const QDate today(2026, 12, 27);
    struct Case {
        int state;
        QDate end;
        bool selected, struck, grey;
    };
    // State 2 is struck out, and grey unless the row is selected. An end date strikes the row out
    // once its month is over: with today at 27.12.2026, an end on 30.11.2026 does so, while
    // 01.12.2026 does not, although that day has passed.
    const Case cases[] = {
        {0, {}, false, false, false},
        {2, {}, false, true, true},
        {2, {}, true, true, false},
        {0, QDate(2026, 11, 1), false, true, false},
        {0, QDate(2026, 11, 30), false, true, false},
        {0, QDate(2026, 12, 1), false, false, false},
        {0, QDate(2026, 12, 31), false, false, false},
    };
    for (const Case& c : cases) {
        // The style is read from the current row, which is the one just posted.
        ds.append();
        ds.setValue(QStringLiteral("STATE"), c.state);
        ds.setValue(QStringLiteral("TOOSUHTE_LOPP"), c.end.isValid() ? QVariant(c.end) : QVariant());
        ds.post();
        const auto style = zq::persons::TdmIsikuKaardid::IsikudListReaStiil(ds, c.selected, today);
        EXPECT_EQ(style.labiKriipsutatud, c.struck) << c.state << ' ' << c.end.toString().toStdString();
        EXPECT_EQ(style.hall, c.grey) << c.state;
    }
}

// --- funded pension ------------------------------------------------------------

TEST_F(IsikuKaardidPensionTest, ACardThatAgreesWithTheRegisterIsLeftAlone) {
    openKaardid();
    // Jüri's withholding ended on 01.09.2020 and he suspended his payments.
    serve(
        answer("<P CONTRIBUTION_BEGIN_DATE=\"20020701\" CONTRIBUTION_END_DATE=\"20200901\" Y_2020=\"Y\"/>"));
    QueryDataSet& row = cardRow(2);
    // False means that nothing was corrected. The card already agrees with the answer, so the user
    // gets one message and no question, and the row is not put into edit.
    EXPECT_FALSE(kaardid->KontrolliKogumPensInfo(row, true, nullptr, QStringLiteral("Jüri Õunapuu"), true));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().last().endsWith(QStringLiteral("\r\n\r\nIsikukaardil on korrektsed andmed")));
    EXPECT_TRUE(
        dialogs.Messages().last().contains(QStringLiteral("* maksete kinnipidamise lõpp: 01.09.2020")));
    EXPECT_FALSE(row.isEditing());
    EXPECT_EQ(m_server->targets().at(0), "/ws/paymentduties-query?PERSON_CODE=38002290005");
}

TEST_F(IsikuKaardidPensionTest, ABatchCheckCorrectsAndCommitsACardThatDiffers) {
    openKaardid();
    serve(answer("<P ERROR_CODE=\"41132\"/>"));
    QStringList lines;
    QueryDataSet& row = cardRow(1);
    // The last argument turns off the dialogue: a difference is corrected without asking, and the
    // true result reports that the card was changed. Error code 41132 is handled as such a
    // difference and clears the start date and the first flag.
    EXPECT_TRUE(kaardid->KontrolliKogumPensInfo(row, true, &lines, QStringLiteral("Mari Maasikas"), false));
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_FALSE(row.isEditing());
    // Committed: another connection sees it.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM ISIKU_KAARDID WHERE I_K_ID = 1 AND KOG_PENS_ALATES IS NULL "
                  "AND KOG_PENS_ERI_1 IS NULL")),
              1);
    // A register error goes to the list, and a card without a code too.
    serve(answer("<P ERROR_CODE=\"40521\"/>"));
    EXPECT_FALSE(
        kaardid->KontrolliKogumPensInfo(cardRow(3), true, &lines, QStringLiteral("Šarlotte Kask"), false));
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET ISIKUKOOD = NULL WHERE I_K_ID = 4")});
    QueryDataSet& noCode = cardRow(4);
    // The list was opened before the UPDATE and would still hold the old personal code.
    noCode.refreshRecord();
    // The number of requests must not grow: without a personal code the register is not asked at
    // all.
    const int requests = int(m_server->targets().size());
    EXPECT_FALSE(kaardid->KontrolliKogumPensInfo(noCode, true, &lines, QStringLiteral("Kalle Kivi"), false));
    EXPECT_EQ(int(m_server->targets().size()), requests);
    // The corrected card 1 added no line, although it was given the same list. The card without a
    // code is named with nothing after the colon.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("* Šarlotte Kask: Isikukood ei ole korrektne"),
                                  QStringLiteral("* Kalle Kivi: ")}));
}

TEST_F(IsikuKaardidPensionTest, InteractivelyTheUserDecidesAndTheCardStaysInEdit) {
    openKaardid();
    serve(answer("<P CONTRIBUTION_BEGIN_DATE=\"20090115\" Y_2010=\"Y\" Y_2014_2017=\"Y\"/>"));
    QueryDataSet& row = cardRow(1);
    // On Cancel the result is false and the row stays out of edit, so the same difference is found
    // again by the next call.
    dialogs.Answer(DialogAnswer::Cancel);
    EXPECT_FALSE(kaardid->KontrolliKogumPensInfo(row, true, nullptr, QStringLiteral("Mari Maasikas"), true));
    EXPECT_TRUE(
        dialogs.Questions().last().endsWith(QStringLiteral("Isikukaardil andmed erinevad, korrigeerime?")));
    EXPECT_FALSE(row.isEditing());
    dialogs.Answer(DialogAnswer::Ok);
    EXPECT_TRUE(kaardid->KontrolliKogumPensInfo(row, true, nullptr, QStringLiteral("Mari Maasikas"), true));
    // Unlike the batch check, the interactive one leaves the new values unposted in the row, for
    // the user to save or drop.
    ASSERT_TRUE(row.isEditing());
    EXPECT_EQ(row.fieldByName(QStringLiteral("KOG_PENS_ERI_2")).asInteger(), 1);
    EXPECT_EQ(row.fieldByName(QStringLiteral("KOG_PENS_ALATES")).asDate(), QDate(2009, 1, 15));
    // Drops the unposted values. The next call must meet the old ones again, or there would be no
    // difference to warn about.
    row.cancel();
    // Without the right to correct, a warning only.
    EXPECT_FALSE(kaardid->KontrolliKogumPensInfo(row, false, nullptr, QStringLiteral("Mari Maasikas"), true));
    EXPECT_TRUE(dialogs.Messages().last().endsWith(QStringLiteral("Isikukaardil andmed erinevad!")));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(IsikuKaardidTest, AnAnswerIsWrittenOnlyOntoTheCardOfItsPersonalCode) {
    openKaardid();
    QueryDataSet& row = cardRow(2);
    TIKPInfo other;
    // A code that does not belong to card 2. The call must then leave the row alone, whatever else
    // the answer says.
    other.IsikuKood = QStringLiteral("48501010003");
    other.Kehtiv = true;
    kaardid->RakendaKogumPensInfo(row, true, other);
    EXPECT_FALSE(row.isEditing());
    EXPECT_EQ(row.fieldByName(QStringLiteral("KOG_PENS_KUNI")).asDate(), QDate(2020, 9, 1));
    // Joined again from 01.09.2020 with no end: the end and the flags go.
    TIKPInfo own = other;
    // The copy keeps Kehtiv from the first answer and sets no end date, which is why the stored
    // end becomes null below.
    own.IsikuKood = QStringLiteral("38002290005");
    own.Liitunud = true;
    own.AlgusKuup = QDate(2020, 9, 1);
    kaardid->RakendaKogumPensInfo(row, true, own);
    // Read back by SQL and not from the row, so the values have really been written.
    EXPECT_EQ(value(QStringLiteral("SELECT KOG_PENS_ALATES FROM ISIKU_KAARDID WHERE I_K_ID = 2")).toDate(),
              QDate(2020, 9, 1));
    EXPECT_TRUE(value(QStringLiteral("SELECT KOG_PENS_KUNI FROM ISIKU_KAARDID WHERE I_K_ID = 2")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT KOG_PENS_ERI_3 FROM ISIKU_KAARDID WHERE I_K_ID = 2")).toInt(), 0);
}

// --- employment register ------------------------------------------------------------

TEST_F(IsikuKaardidTest, ACardGivesARegistrationAChangeOrAnEndEntry) {
    openKaardid();
    // Šarlotte has no employment id yet: a registration.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Koostame töötamise registreerimise kande?"));
    const QString reg =
        kaardid->KoostaTorKanne(cardRow(3), QStringLiteral("Isikukaart"), QStringLiteral("7522"));
    // Fields are separated by semicolons. The first is the employment id, empty for a
    // registration, and the second is the kind of entry, R here and M for a change. The occupation
    // code 7522 comes from the last argument of the call.
    EXPECT_EQ(torRecord(reg), QStringLiteral(";R;49003150012;;Kask;Šarlotte;01.03.2026;TL;;7522;;;;;;;;;"));
    EXPECT_TRUE(dialogs.Messages().last().startsWith(
        QStringLiteral("Töötamise registri kanne salvestatud faili:\r\n")));
    // Jüri: an employment id and no end.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Koostame töötamise registri muutmiskande?"));
    const QString change =
        kaardid->KoostaTorKanne(cardRow(2), QStringLiteral("Isikukaart"), QStringLiteral("4321"));
    EXPECT_EQ(torRecord(change),
              QStringLiteral("7000026;M;38002290005;;Õunapuu;Jüri;02.05.2025;TL;;4321;;;;;;;;;"));
    // Card 13 ended on 30.11.2026 by agreement.
    dialogs.Answer(DialogAnswer::Ok,
                   QStringLiteral("Koostame töötamise registri kande töötamise lõpetamise kohta?"));
    const QString end = kaardid->KoostaTorKanne(cardRow(13), QStringLiteral("Isikukaart"), {});
    // The tail is compared, which holds the end date and the code of the termination kind.
    EXPECT_TRUE(torRecord(end).endsWith(QStringLiteral(";30.11.2026;TLS79;;;;;;")))
        << torRecord(end).toStdString();
    // A termination kind without a register code leaves the code empty.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET TL_LOPET_LIIK_KOOD = 'MUU' WHERE I_K_ID = 13")});
    QueryDataSet& ended = cardRow(13);
    ended.refreshRecord();
    dialogs.Answer(DialogAnswer::Ok);
    // The code is empty but its separator stays, so the fields after it keep their positions.
    EXPECT_TRUE(
        torRecord(kaardid->KoostaTorKanne(ended, {}, {})).endsWith(QStringLiteral(";30.11.2026;;;;;;;")));
    const QString code = zq().GetFirKood().trimmed();
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The name is made of the company code, the day and a number that goes up with each entry of
    // the day, from 001 to 004 here.
    EXPECT_EQ(torFiles(), (QStringList{code + QStringLiteral("-tor-") + day + QStringLiteral("-001.txt"),
                                       code + QStringLiteral("-tor-") + day + QStringLiteral("-002.txt"),
                                       code + QStringLiteral("-tor-") + day + QStringLiteral("-003.txt"),
                                       code + QStringLiteral("-tor-") + day + QStringLiteral("-004.txt")}));
    // Cancelled: nothing is written.
    dialogs.Answer(DialogAnswer::Cancel);
    // An empty file name tells the caller that no entry was made, and the folder still holds the
    // four earlier files.
    EXPECT_TRUE(kaardid->KoostaTorKanne(cardRow(2), {}, {}).isEmpty());
    EXPECT_EQ(torFiles().size(), 4);
}

TEST_F(IsikuKaardidTest, AnEntryThatCannotBeMadeLeavesNoFile) {
    openKaardid();
    struct Case {
        const char* update;
        int card;
        const char* error;
    };
    // The first two cards lack data that the entry needs. The other two have a semicolon or a line
    // feed in a name, which would split the field or the record, so the entry is refused with the
    // name of the field.
    const Case cases[] = {
        {"UPDATE ISIKU_KAARDID SET TOR_TOOT_LIIK_ID = NULL WHERE I_K_ID = 3", 3,
         "TÖR_Töötamise_Liik määratama"},
        {"UPDATE ISIKU_KAARDID SET ISIKUKOOD = NULL, EESNIMI = NULL WHERE I_K_ID = 5", 5,
         "Isikukoodi puudumisel on vajalik määrata sünniaeg, eesnimi ja perekonnanimi"},
        {"UPDATE ISIKU_KAARDID SET PERENIMI = 'Tamm;Kask' WHERE I_K_ID = 6", 6, "'tootaja_perenimi'"},
        {"UPDATE ISIKU_KAARDID SET EESNIMI = 'Anu' || ASCII_CHAR(10) || 'M' WHERE I_K_ID = 7", 7,
         "'tootaja_eesnimi'"},
    };
    for (const Case& c : cases) {
        exec({QString::fromUtf8(c.update)});
        QueryDataSet& row = cardRow(c.card);
        row.refreshRecord();
        dialogs.Answer(DialogAnswer::Ok);
        try {
            kaardid->KoostaTorKanne(row, {}, {});
            // Reached only when no error was raised.
            ADD_FAILURE() << c.error;
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << e.message().toStdString();
        }
    }
    // Checked after the whole loop, so none of the refused entries left even a partial file.
    EXPECT_TRUE(torFiles().isEmpty()) << torFiles().join(u' ').toStdString();
}

// Oskar was born on 29 February; without his personal code he is reported
// by that date.
TEST_F(IsikuKaardidTest, ARegistrationWithoutAPersonalCodeCarriesTheBirthDate) {
    openKaardid();
    // Clearing the employment id as well makes this a registration. With the id in place the entry
    // would be a change.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET ISIKUKOOD = NULL, TOR_TOOT_ID = NULL WHERE I_K_ID = 20")});
    QueryDataSet& row = cardRow(20);
    row.refreshRecord();
    dialogs.Answer(DialogAnswer::Ok);
    const QString file = kaardid->KoostaTorKanne(row, {}, QStringLiteral("5223"));
    // The third field, for the personal code, is empty and the fourth carries the birth date. For
    // a card with a code it is the other way round.
    EXPECT_EQ(torRecord(file), QStringLiteral(";R;;29.02.2000;Org;Oskar;05.01.2026;TL;;5223;;;;;;;;;"));
}

TEST_F(IsikuKaardidTest, ASuspensionIsReportedForTheVersionInForceAtItsStart) {
    openKaardid();
    // The suspension is passed as a row of its own. It names the card by I_K_ID, and the person's
    // data are looked up from there.
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("I_K_ID"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("TOR_TL_PEAT_KOOD"), zq::db::FieldType::VarChar, 10);
    ds.addField(QStringLiteral("PEAT_ALATES"), zq::db::FieldType::Date);
    ds.addField(QStringLiteral("PEAT_KUNI"), zq::db::FieldType::Date);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("I_K_ID"), 2);
    ds.setValue(QStringLiteral("TOR_TL_PEAT_KOOD"), QStringLiteral("LHP"));
    ds.setValue(QStringLiteral("PEAT_ALATES"), QDate(2026, 1, 5));
    ds.post();
    dialogs.Answer(DialogAnswer::Ok,
                   QStringLiteral("Koostame töötamise registri kande töölepingu peatumise kohta?"));
    const QString file = kaardid->KoostaTorPeatumiseKanne(ds, QStringLiteral("ei kasutata"));
    // The person is identified by the employment id alone, so the code and name fields stay empty.
    // The start date is written twice, although PEAT_KUNI was never set.
    EXPECT_EQ(torRecord(file), QStringLiteral("7000026;M;;;;;;;;;;;;05.01.2026;05.01.2026;LHP;;;"));
    EXPECT_EQ(dialogs.Recorded().at(0).caption, QStringLiteral("Jüri Õunapuu"));
    // Before the first version's change date no version is in force.
    ds.edit();
    ds.setValue(QStringLiteral("PEAT_ALATES"), QDate(2025, 5, 1));
    ds.post();
    try {
        kaardid->KoostaTorPeatumiseKanne(ds, {});
        ADD_FAILURE();
    } catch (const zq::util::EZQError& e) {
        // With no version in force on that day there is no employment id to report, so the entry
        // ends in an error.
        EXPECT_EQ(e.message(), QStringLiteral("Isiku TÖR_ID määratama"));
    }
    ds.edit();
    // A missing start date has its own message, because without it no version can be chosen.
    ds.setValue(QStringLiteral("PEAT_ALATES"), QVariant());
    ds.post();
    try {
        kaardid->KoostaTorPeatumiseKanne(ds, {});
        ADD_FAILURE();
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Töölepingu peatamise alguskuupäev väärtustamata"));
    }
    // The one file is from the first call. The two refused entries added none.
    EXPECT_EQ(torFiles().size(), 1);
}

} // namespace
