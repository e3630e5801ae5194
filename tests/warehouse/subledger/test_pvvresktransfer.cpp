// Staged bank statement lines of Demo OÜ filed into the warehouse
// sub-ledger: the payer found by the reference number or by the learnt
// name (confirmed until it was confirmed more than three times, forgotten
// on No then Yes), the line's row written, replaced and refused.

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "posting/payments/dmpvvimport.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/pvvresktransfer.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

constexpr int kPvvId = 41801;

class PvvReskTransferTest : public ZQFinanceTest, public zq::subledger::TPvvReskTransferHost {
protected:
    // The broker finds the learnt names, the scripted dialogs answer and the
    // user's pick in the sub-account list is the number the test sets.
    struct Answers : zq::ledger::TPvvPayerAnswers {
        PvvReskTransferTest& t;
        explicit Answers(PvvReskTransferTest& test)
            : t(test) {}
        int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& nr, QString& nimi,
                           int& kasutatud, int akgId) override {
            return t.otsija->FindPvvPartner(maksja, tr, nr, nimi, kasutatud, akgId);
        }
        std::optional<DialogAnswer> AskPvv(const zq::util::DialogQuestion& q) override {
            return t.dialogs.Ask(q);
        }
        std::optional<QString> PickPvvAllkonto(const QString& text, zq::db::Transaction&, const QString&,
                                               int& nr) override {
            t.picked << text;
            nr = t.pickAllkonto;
            return t.pickAllkonto > 0 ? QStringLiteral("valitud") : QString();
        }
    } answers{*this};

    void SetUp() override {
        ZQFinanceTest::SetUp();
        open();
        exec({QStringLiteral("INSERT INTO PVV_PAIS (PVV_ID, PVV_KUUP) VALUES (41801, '2026-12-20')")});
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        pvv = std::make_unique<zq::posting::TdmPvvImport>(zq().GetFirmaBaas());
        pvv->PayerMatch.answers = &answers;
        resk = std::make_unique<zq::subledger::TdmReskontraKanne>(zq().GetFirmaBaas(), dialogs);
        transfer = std::make_unique<zq::subledger::TPvvReskTransfer>(*pvv, *resk, dialogs, this);
    }
    // The partner list is cancelled; the rows take no transaction type.
    int PickPartner(const QString& text, zq::db::Transaction&) override {
        partnerPicks << text;
        return -1;
    }
    QString TehLiikKood() override { return {}; }
    void TearDown() override {
        transfer.reset();
        resk.reset();
        pvv.reset();
        otsija.reset();
        ZQFinanceTest::TearDown();
    }
    // A staged line of the statement: payer, reference, kind and need.
    void line(int id, const char* partner, const char* viide, int resOpt, int vaja,
              const char* summa = "245") {
        exec(
            {QStringLiteral("INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, PVV_REA_NR, VALUUTA, TEHINGU_KUUP, "
                            "SUMMA, DEB_KRE, PARTNER, KLIENDI_VIIDE, SELGITUS, DOK_NR, RES_OPT, "
                            "VAJA_RESKONTRASSE_KANDA) VALUES (:ID, 41801, :ID, 'EUR', '2026-12-20', :S, 'C', "
                            ":P, :V, 'Arve tasumine', '7', :O, :N)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("S"), QString::fromLatin1(summa)},
             {QStringLiteral("P"), QString::fromUtf8(partner)},
             {QStringLiteral("V"), viide ? QVariant(QString::fromLatin1(viide)) : QVariant()},
             {QStringLiteral("O"), resOpt},
             {QStringLiteral("N"), vaja}});
    }
    // The statement's lines as the list shows them, on the line.
    void list(int current = 0) {
        zq::db::QueryDataSet& q = pvv->quPvvKogu();
        q.close();
        q.setSql(zq::posting::TdmPvvImport::pvvKoguSelect() +
                 QStringLiteral(" WHERE PVV_READ.PVV_ID = 41801 ORDER BY PVV_READ.PVV_REA_ID"));
        pvv->trPvvImport().ensureStarted();
        q.open();
        if (current) {
            ASSERT_TRUE(q.locate(QStringLiteral("PVV_REA_ID"), current));
        }
    }
    int kasutatud(int id) {
        const QVariant v = value(
            QStringLiteral("SELECT KASUTATUD FROM PVV_PART_VAST WHERE PVV_PART_V_ID = :I"), {{"I", id}});
        return v.isNull() ? -1 : v.toInt();
    }
    int laekRows(int lineId) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM RES_LAEK WHERE ALUSDOK_LIIK = 7 AND ALUSDOK_ID = :I"),
            {{"I", lineId}});
    }

    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::posting::TdmPvvImport> pvv;
    std::unique_ptr<zq::subledger::TdmReskontraKanne> resk;
    std::unique_ptr<zq::subledger::TPvvReskTransfer> transfer;
    QStringList picked, partnerPicks;
    int pickAllkonto = 0;
};

// The reference number names invoice 2 of sub-account 2 (partner 3): it
// decides without a question, whatever the name; an empty name finds none.
TEST_F(PvvReskTransferTest, TheReferenceNumberDecidesWithoutAQuestion) {
    const struct {
        const char* maksja;
        const char* viide;
        int partner;
    } cases[] = {
        {"Keegi Päris Uus OÜ", "1000025", 3},
        {"Keegi Päris Uus OÜ", "1000012", 1},
        {"Tom' OR '1'='1", "1000025' OR '1'='1", 0},
        {"", "1000025", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viide);
        EXPECT_EQ(pvv->FindPayerPartner(QString::fromUtf8(c.maksja), QString::fromLatin1(c.viide)),
                  c.partner);
    }
    EXPECT_EQ(dialogs.Questions(), QStringList());
    // Only the injected text went to the picker; nothing was learnt from it.
    EXPECT_EQ(picked, QStringList{QStringLiteral("Tom' OR '1'='1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PVV_PART_VAST")), 1);
}

// The demo's match of "SAARE KALA OU" (count 1) is asked about at the next
// three uses, counted up on each Yes, and used silently at the fourth.
TEST_F(PvvReskTransferTest, ALearntNameIsConfirmedThreeTimesThenTakenSilently) {
    const QString maksja = QStringLiteral("SAARE KALA OU");
    const QString question = QStringLiteral("Nimele 'SAARE KALA OU' vastab allkonto 2: 'Saare Kala AS'?");
    for (int use = 1; use <= 4; ++use) {
        SCOPED_TRACE(use);
        const qsizetype q0 = dialogs.Questions().size();
        if (use <= 3)
            dialogs.Answer(DialogAnswer::Yes, question);
        EXPECT_EQ(pvv->FindPayerAllkonto(maksja, QString()), 2);
        EXPECT_EQ(dialogs.Questions().mid(q0), use <= 3 ? QStringList{question} : QStringList());
        EXPECT_EQ(dialogs.Problems(), QStringList());
        pvv->trPvvImport().commitRetaining();
        EXPECT_EQ(kasutatud(3830), std::min(use, 3) + 1);
    }
    EXPECT_EQ(pvv->FindPayerPartner(maksja, QString()), 3);
    EXPECT_EQ(picked, QStringList());
}

// The workstation's threshold comes with the module: at 1 the demo's match
// (count 1) is asked about once and then taken silently.
TEST_F(PvvReskTransferTest, TheWorkstationsThresholdDecidesHowOftenAMatchIsAsked) {
    struct Preferences : zq::ledger::TZQPreferences {
        QString DateSeparators() const override { return QStringLiteral("."); }
        bool AadrJupitamineKohustuslik() const override { return false; }
        bool AadrAnalyysiJupitaKohe() const override { return false; }
        bool AadrAnalyysiJupitaKoheEE() const override { return false; }
        int PvvPartnNimiKordus() const override { return 1; }
    } preferences;
    transfer.reset();
    pvv = std::make_unique<zq::posting::TdmPvvImport>(zq().GetFirmaBaas(), &preferences);
    pvv->PayerMatch.answers = &answers;
    const QString maksja = QStringLiteral("SAARE KALA OU");
    const QString question = QStringLiteral("Nimele 'SAARE KALA OU' vastab allkonto 2: 'Saare Kala AS'?");
    dialogs.Answer(DialogAnswer::Yes, question);
    EXPECT_EQ(pvv->FindPayerAllkonto(maksja, QString()), 2);
    EXPECT_EQ(dialogs.Questions(), QStringList{question});
    pvv->trPvvImport().commitRetaining();
    EXPECT_EQ(pvv->FindPayerAllkonto(maksja, QString()), 2);
    EXPECT_EQ(dialogs.Questions(), QStringList{question}) << "the second use asks nothing";
    EXPECT_EQ(dialogs.Problems(), QStringList());
    pvv->trPvvImport().commitRetaining();
    EXPECT_EQ(kasutatud(3830), 2);
    pvv.reset();
}

// No to the match, then the answer to "Kas kustutame vastavuse ...": Yes
// forgets it and the picked sub-account is learnt with count 1; No keeps it
// and the pick is learnt beside it; Cancel asks the first question again.
TEST_F(PvvReskTransferTest, NoThenYesForgetsTheMatchAndOpensThePicker) {
    const struct {
        std::vector<DialogAnswer> answers;
        int pick, result, keptCount;
        bool learnt;
    } cases[] = {
        {{DialogAnswer::No, DialogAnswer::Yes}, 3, 3, -1, true},
        {{DialogAnswer::No, DialogAnswer::No}, 3, 3, 1, true},
        {{DialogAnswer::No, DialogAnswer::Yes}, 0, 0, -1, false},
        {{DialogAnswer::No, DialogAnswer::Cancel, DialogAnswer::Yes}, 3, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answers.size()) * 10 + c.pick);
        picked.clear();
        for (DialogAnswer a : c.answers)
            dialogs.Answer(a);
        pickAllkonto = c.pick;
        EXPECT_EQ(pvv->FindPayerAllkonto(QStringLiteral("SAARE KALA OU"), QString()), c.result);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(picked.size(), c.result == 2 ? 0 : 1);
        pvv->trPvvImport().commitRetaining();
        EXPECT_EQ(kasutatud(3830), c.keptCount);
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM PVV_PART_VAST WHERE ALLKONTO_NR = 3 AND "
                                 "PVV_PARTNER = 'SAARE KALA OU' AND KASUTATUD = 1 AND PART_ID IS NULL")),
            c.learnt ? 1 : 0);
        // Each case starts from the demo's one match.
        exec({QStringLiteral("DELETE FROM PVV_PART_VAST"),
              QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, "
                             "KASUTATUD) VALUES (3830, 'SAARE KALA OU', 1, 2, 1)")});
    }
}

// A receipt line becomes one payment row of partner 3; writing it again
// after OK replaces that row; kinds 0 and 7 and a line not needed write
// nothing.
TEST_F(PvvReskTransferTest, ALineBecomesItsRowAndAgainReplacesIt) {
    exec({QStringLiteral("UPDATE PVV_PART_VAST SET KASUTATUD = 5 WHERE PVV_PART_V_ID = 3830")});
    line(41801, "SAARE KALA OU", nullptr, 4, 1);
    list(41801);
    ASSERT_TRUE(transfer->KannaAktiivne());
    EXPECT_EQ(laekRows(41801), 1);
    const QString row =
        QStringLiteral("SELECT PART_ID || ':' || MAKSJA_PART_ID || ':' || DOK_SUMMA || ':' || "
                       "TRIM(DOK_TEG_NIMI) || ':' || ALUSDOK_REA_ID FROM RES_LAEK WHERE "
                       "ALUSDOK_LIIK = 7 AND ALUSDOK_ID = 41801");
    EXPECT_EQ(value(row).toString(), QStringLiteral("3:3:245.0000:Pangaväljavõte:41801"));
    const int first =
        value(QStringLiteral("SELECT RES_LAEK_ID FROM PVV_READ WHERE PVV_REA_ID = 41801")).toInt();
    EXPECT_GT(first, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT KANTUD_RESKONTRASSE FROM PVV_READ WHERE PVV_REA_ID = 41801")).toInt(),
        1);

    // Written before: Cancel leaves it, OK writes it over (the same row stays).
    list(41801);
    dialogs.Answer(DialogAnswer::Cancel,
                   QStringLiteral("Rida on juba reskontrasse kantud! Kas kirjutame üle?"));
    EXPECT_FALSE(transfer->KannaAktiivne());
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas kirjutame üle?"));
    exec({QStringLiteral("UPDATE PVV_READ SET SUMMA = 250 WHERE PVV_REA_ID = 41801")});
    list(41801);
    EXPECT_TRUE(transfer->KannaAktiivne());
    EXPECT_EQ(laekRows(41801), 1);
    EXPECT_EQ(
        value(
            QStringLiteral(
                "SELECT CAST(DOK_SUMMA AS VARCHAR(20)) FROM RES_LAEK WHERE ALUSDOK_LIIK = 7 AND ALUSDOK_ID = "
                "41801"))
            .toString(),
        QStringLiteral("250.0000"));
    EXPECT_EQ(dialogs.Problems(), QStringList());

    line(41802, "SAARE KALA OU", nullptr, 0, 1);
    line(41803, "SAARE KALA OU", nullptr, 4, 0);
    line(41804, "SAARE KALA OU", nullptr, 7, 1);
    const qsizetype m0 = dialogs.Messages().size();
    list(41802);
    EXPECT_FALSE(transfer->KannaAktiivne());
    list(41803);
    EXPECT_FALSE(transfer->KannaAktiivne());
    EXPECT_EQ(dialogs.Messages().mid(m0),
              (QStringList{QStringLiteral("Reskontrasse kandmise viis määramata! Kontrollige tehinguliike."),
                           QStringLiteral("Rida on märgitud 'Ei ole vaja reskontrasse kanda'.")}));
    list(41804);
    EXPECT_THROW(
        {
            try {
                transfer->KannaAktiivne();
            } catch (const zq::util::EZQError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("RES_OPT_PVV_STIIL_D_C: ei oska käsitleda !"));
                throw;
            }
        },
        zq::util::EZQError);
    for (int id : {41802, 41803, 41804})
        EXPECT_EQ(laekRows(id), 0) << id;
}

// "Kõik reskontrasse": a line not needed is asked about (Yes goes on), a
// payer nobody is found for is asked about after the partner list was
// cancelled (No stops), so the last line is not written.
TEST_F(PvvReskTransferTest, AllLinesStopWhereTheUserSaysNo) {
    exec({QStringLiteral("UPDATE PVV_PART_VAST SET KASUTATUD = 5 WHERE PVV_PART_V_ID = 3830")});
    line(41811, "SAARE KALA OU", nullptr, 4, 0);
    line(41812, "SAARE KALA OU", "1000012", 4, 1, "10");
    line(41813, "Tundmatu Maksja", nullptr, 4, 1);
    line(41814, "SAARE KALA OU", nullptr, 4, 1);
    list();
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Ei ole vaja reskontrasse kanda'. Proovime järgmist?"))
        .Answer(DialogAnswer::No, QStringLiteral("Rida ei saanud reskontrasse kantud! Proovime järgmist?"));
    EXPECT_TRUE(transfer->KannaKoik());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(partnerPicks, QStringList{QStringLiteral("Tundmatu Maksja")});
    EXPECT_EQ(laekRows(41811), 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT PART_ID FROM RES_LAEK WHERE ALUSDOK_LIIK = 7 AND ALUSDOK_ID = 41812"))
            .toInt(),
        1);
    EXPECT_EQ(laekRows(41813), 0);
    EXPECT_EQ(laekRows(41814), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// A row of the line committed earlier while the line never learnt its id
// (a failure between the two commits) is replaced, not doubled.
TEST_F(PvvReskTransferTest, AnOrphanRowOfTheLineIsReplacedNotDoubled) {
    exec({QStringLiteral("UPDATE PVV_PART_VAST SET KASUTATUD = 5 WHERE PVV_PART_V_ID = 3830"),
          QStringLiteral("INSERT INTO RES_LAEK (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA, "
                         "ALUSDOK_LIIK, ALUSDOK_ID) VALUES (3, 4, '2026-12-20', '2026-12-20', 'EUR', 999, 7, "
                         "41821)")});
    line(41821, "SAARE KALA OU", nullptr, 4, 1);
    list(41821);
    ASSERT_TRUE(transfer->KannaAktiivne());
    EXPECT_EQ(laekRows(41821), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(DOK_SUMMA AS VARCHAR(20)) FROM RES_LAEK WHERE ALUSDOK_LIIK = 7 "
                             "AND ALUSDOK_ID = 41821"))
            .toString(),
        QStringLiteral("245.0000"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The line's ids and its row go in one commit: a failure writing the line
// keeps the row out too, and the line stays unwritten for the next try.
TEST_F(PvvReskTransferTest, AFailureMarkingTheLineKeepsItsRowOut) {
    exec({QStringLiteral("UPDATE PVV_PART_VAST SET KASUTATUD = 5 WHERE PVV_PART_V_ID = 3830"),
          QStringLiteral("CREATE EXCEPTION E_TEST_PVV_MARK 'line refused'"),
          QStringLiteral("CREATE TRIGGER T_TEST_PVV_MARK FOR PVV_READ BEFORE UPDATE AS BEGIN "
                         "IF (NEW.PVV_REA_ID = 41831 AND NEW.KANTUD_RESKONTRASSE = 1) THEN "
                         "EXCEPTION E_TEST_PVV_MARK; END")});
    line(41831, "SAARE KALA OU", nullptr, 4, 1);
    list(41831);
    EXPECT_ANY_THROW(transfer->KannaAktiivne());
    EXPECT_EQ(laekRows(41831), 0) << "no row its line does not know";
    EXPECT_TRUE(value(QStringLiteral("SELECT RES_LAEK_ID FROM PVV_READ WHERE PVV_REA_ID = 41831")).isNull());

    // Once the line may be marked, the same line is written once.
    exec({QStringLiteral("DROP TRIGGER T_TEST_PVV_MARK"), QStringLiteral("DROP EXCEPTION E_TEST_PVV_MARK")});
    list(41831);
    ASSERT_TRUE(transfer->KannaAktiivne());
    EXPECT_EQ(laekRows(41831), 1);
    const int id = value(QStringLiteral("SELECT RES_LAEK_ID FROM PVV_READ WHERE PVV_REA_ID = 41831")).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(pvv->quPvvKogu().value(QStringLiteral("RES_LAEK_ID")).toInt(), id) << "the list shows it";
    EXPECT_EQ(pvv->quPvvKogu().value(QStringLiteral("KANTUD_RESKONTRASSE")).toInt(), 1);
}

} // namespace
} // namespace zq::test
