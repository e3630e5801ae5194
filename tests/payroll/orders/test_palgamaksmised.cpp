// The pay-out of payroll orders on the demo company: the demo's own posting
// description posts a confirmed order; the unpaid orders staged with their
// accounts and texts; states stored order by order, where a paid order is
// confirmed into its entry and an order confirmed meanwhile elsewhere is left
// alone; and the bank's payment file of the transfers, checked against the
// published schema.

#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/orders/palgamaksmised.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/posting/payments/pain_check.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TMakseRida;
using zq::payroll::TMakseSeisund;
using zq::payroll::TPalgaMaksmised;
using zq::payroll::TVmDokSeaded;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// Gives back the message of an EZQError as it is, and marks any other standard exception with
// "other: ", so an unexpected kind of failure cannot pass for the awaited text. An empty string
// means that f threw nothing.
std::string viga(const std::function<void()>& f) {
    try {
        f();
    } catch (const zq::util::EZQError& e) {
        return e.message().toStdString();
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
    return {};
}

// Tests of the pay-out on the demo's orders. They follow the user's path: LaeMaksed stages the
// unpaid orders as rows, the Sea... methods change those rows in memory, and Kinnita stores them
// order by order. The helpers look behind this into the tables, to see what was really stored and
// posted.
class PalgaMaksmisedTest : public PalgaOrderTest {
protected:
    void SetUp() override {
        PalgaOrderTest::SetUp();
        demoDetsembriOrderidMaksmata();
        maksmised = std::make_unique<TPalgaMaksmised>(zq(), *palk);
    }
    void TearDown() override {
        // The pay-out was built on palk, so it goes before the base class clears up.
        maksmised.reset();
        PalgaOrderTest::TearDown();
    }
    // The demo's current order of the person.
    int demoOrder(int iKId) {
        // The bound on the id keeps the person's older orders out, leaving the one that the tests
        // stage.
        return value(QStringLiteral("SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE I_K_ID = :I AND "
                                    "STATE = 0 AND PALGAORDERI_HEAD_ID > 2700"),
                     {{QStringLiteral("I"), iKId}})
            .toInt();
    }
    // Gives the index and not the row, because the Sea... methods and KoostaMakseFail take
    // indexes. An index holds only until the rows are loaded again. A person without a row fails
    // the test, but the function still returns 0 and the test runs on.
    size_t rida(int iKId) {
        auto& read = maksmised->Read();
        for (size_t i = 0; i < read.size(); ++i)
            if (read[i].iKId == iKId)
                return i;
        ADD_FAILURE() << "no row of person " << iKId;
        return 0;
    }
    // An order without an entry gives 0, so a value above 0 proves that it was posted.
    int kandeId(int orderId) {
        return value(QStringLiteral("SELECT COALESCE(KANDE_HEAD_ID, 0) FROM PALGAORDERI_HEAD WHERE "
                                    "PALGAORDERI_HEAD_ID = :H"),
                     {{QStringLiteral("H"), orderId}})
            .toInt();
    }
    // Nets each account of the entry as debit less credit, so a credit shows as negative, and
    // joins them in account order, as in "1020:-1391.05 2291:1391.05". COALESCE is needed because
    // a line with only one side filled would otherwise add nothing to the sum.
    std::string kanne(int kanne) {
        return value(QStringLiteral(
                         "SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || CAST(CAST(SUM("
                         "COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) AS NUMERIC(18,2)) AS VARCHAR(20)) AS X "
                         "FROM KANDE_READ WHERE HEAD_ID = :H GROUP BY KONTO_NR ORDER BY KONTO_NR)"),
                     {{QStringLiteral("H"), kanne}})
            .toString()
            .toStdString();
    }

    std::unique_ptr<TPalgaMaksmised> maksmised;
};

TEST_F(PalgaMaksmisedTest, ConfirmingADemoOrderPostsItsEntryThroughTheDemoDescription) {
    const int id = demoOrder(1);
    ASSERT_GT(id, 0);
    order = std::make_unique<zq::payroll::TdmPalgaOrder>(*palk);
    // The id has to be set before Open, which loads the order it names.
    order->PalgaorderiHeadId = id;
    ASSERT_TRUE(order->Open());
    // What the order pays out leaves the bank, not the gross: the 1850.00 less
    // 29.60, 37.00 and 392.35 withheld.
    const QString valja =
        value(QStringLiteral("SELECT CAST(CAST(VALJA_MAKSTA AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
                             "PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H"),
              {{QStringLiteral("H"), id}})
            .toString();
    // The income tax is 22 % of what is left after the other two: 1850.00 - 29.60 - 37.00 =
    // 1783.40, of which 392.35. That leaves 1391.05.
    EXPECT_EQ(valja, QStringLiteral("1391.05"));
    order->SetKinnitatud(true);
    ASSERT_TRUE(order->IsKinnitatud());
    const int k = kandeId(id);
    ASSERT_GT(k, 0);
    // From the pay owed on her sub-account; the employer's social tax
    // (33 %) 610.50 and unemployment insurance (0.8 %) 14.80 as labour cost.
    EXPECT_EQ(kanne(k), QString(QStringLiteral("1020:-") + valja + QStringLiteral(" 2291:") + valja +
                                QStringLiteral(" 2292:-610.50 2295:-14.80 5200:625.30"))
                            .toStdString());
}

TEST_F(PalgaMaksmisedTest, UnpaidOrdersAreStagedWithTheirAccountsAndTexts) {
    maksmised->LaeMaksed();
    auto& read = maksmised->Read();
    // The paid demo order of person 1 is not listed.
    for (const TMakseRida& r : read)
        EXPECT_NE(r.iKId, 1);
    const TMakseRida& ylek = read[rida(4)];
    EXPECT_EQ(ylek.palgaorderiHeadId, demoOrder(4));
    EXPECT_EQ(ylek.palkYlekSulas, 0);
    EXPECT_EQ(ylek.makseSeisund, 0);
    EXPECT_EQ(ylek.naidatavKonto(), QStringLiteral("EE850010010000316761"));
    EXPECT_EQ(ylek.pangaRiigiKood.trimmed(), QStringLiteral("EE"));
    EXPECT_FALSE(ylek.selgitus.isEmpty());
    EXPECT_GT(ylek.valjaMaksta.toDouble(), 0);
    // Person 5 is paid in cash, and the order is already in work (state 1) when it is loaded.
    const TMakseRida& sulas = read[rida(5)];
    EXPECT_EQ(sulas.makseSeisund, 1);
    EXPECT_TRUE(sulas.onSularaha());
    // What the loading itself fills in, such as accounts and texts, does not count as a change by
    // the user.
    EXPECT_FALSE(maksmised->OnMuudatusi());
    // The staging order: transfers before cash within the currency.
    EXPECT_LT(rida(4), rida(5));

    // Filtered by a payment date before every order, nothing is left, but
    // the date stays among the choices.
    maksmised->LaeMaksed(QDate(2026, 1, 1), true);
    EXPECT_TRUE(maksmised->Read().empty());
    const auto kuupaevad = maksmised->LaeMakseKuupaevad();
    EXPECT_NE(std::find(kuupaevad.begin(), kuupaevad.end(), QDate(2026, 1, 1)), kuupaevad.end());
    // The choices also keep the pay date of the orders that the filter has just hidden, so the
    // user can get back to them.
    EXPECT_NE(std::find(kuupaevad.begin(), kuupaevad.end(), QDate(2027, 1, 10)), kuupaevad.end());
}

TEST_F(PalgaMaksmisedTest, AStateNeedsThePersonsAndTheOwnAccountOfATransfer) {
    maksmised->LaeMaksed();
    const size_t i = rida(4);
    QString teade;
    // Person 4 is paid by transfer and has no own account chosen yet. The refusal must leave the
    // row's state as it was.
    EXPECT_FALSE(maksmised->SeaSeisund({i}, 1, false, &teade));
    EXPECT_EQ(teade, QStringLiteral("Osadel maksetel on meie pangakonto määramata!"));
    EXPECT_EQ(maksmised->Read()[i].makseSeisund, 0);
    ASSERT_TRUE(maksmised->SeaOmaPKonto({i}, 1));
    // With the own account now set, the person's missing account is the only thing left to refuse.
    // It is cleared in the staged row only, not in the tables.
    maksmised->Read()[i].iPkIban.clear();
    EXPECT_FALSE(maksmised->SeaSeisund({i}, 2, true, &teade));
    EXPECT_EQ(teade, QStringLiteral("Osadel isikutel on pangakontod määramata!"));
    maksmised->Read()[i].iPkIban = QStringLiteral("EE850010010000316761");
    EXPECT_TRUE(maksmised->SeaSeisund({i}, 2, false, &teade));
    // The text still held the last refusal, so success has to empty it.
    EXPECT_TRUE(teade.isEmpty());
    EXPECT_TRUE(maksmised->OnMuudatusi());
}

TEST_F(PalgaMaksmisedTest, StoringAPaidRowConfirmsTheOrderIntoItsEntry) {
    maksmised->LaeMaksed();
    const size_t i = rida(4);
    // The id is kept now because Kinnita reloads the rows, after which index i may be another
    // person's row or none.
    const int id = maksmised->Read()[i].palgaorderiHeadId;
    // The own account comes before the state, since a transfer without one is refused.
    ASSERT_TRUE(maksmised->SeaOmaPKonto({i}, 1));
    TVmDokSeaded pank;
    pank.vmDokNimi = QStringLiteral("Mk");
    // Way 2 takes the date given in vmDokKp, and the stored 2027-01-10 below shows it.
    pank.vmDokKpViis = 2;
    pank.vmDokKp = QDate(2027, 1, 10);
    ASSERT_TRUE(maksmised->SeaVmDokAttr(i, pank));
    ASSERT_TRUE(maksmised->SeaSeisund({i}, 2, false, nullptr));
    QStringList vead;
    // The result is the number of orders stored; failures of single orders would be listed in
    // vead.
    EXPECT_EQ(maksmised->Kinnita(&vead), 1);
    EXPECT_EQ(vead, QStringList());
    EXPECT_GT(kandeId(id), 0);
    // No document number was given above, so the order's own number is expected in its place.
    const int nr =
        value(QStringLiteral("SELECT PALGAORDERI_NR FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H"),
              {{QStringLiteral("H"), id}})
            .toInt();
    // Joining the columns with || checks all five at once, as a single NULL among them would make
    // the whole text NULL.
    EXPECT_EQ(
        value(QStringLiteral("SELECT MAKSE_SEISUND || ' ' || OMA_PKONTO_ID || ' ' || TRIM(VM_DOK_NIMI) || "
                             "' ' || TRIM(VM_DOK_NR) || ' ' || VM_DOK_KUUP FROM PALGAORDERI_HEAD WHERE "
                             "PALGAORDERI_HEAD_ID = :H"),
              {{QStringLiteral("H"), id}})
            .toString(),
        QStringLiteral("2 1 Mk %1 2027-01-10").arg(nr));
    // Paid orders leave the pay-out at the reload.
    for (const TMakseRida& r : maksmised->Read())
        EXPECT_NE(r.palgaorderiHeadId, id);
}

TEST_F(PalgaMaksmisedTest, AnOrderConfirmedMeanwhileElsewhereIsLeftAlone) {
    maksmised->LaeMaksed();
    const size_t i = rida(5);
    const int id = maksmised->Read()[i].palgaorderiHeadId;
    {
        // Another user pays and confirms the order after the pay-out read it.
        zq::payroll::TdmPalgaOrder muu(*palk);
        muu.PalgaorderiHeadId = id;
        ASSERT_TRUE(muu.Open());
        ASSERT_TRUE(muu.SetMakseSeisund(TMakseSeisund::MakseTeostatud, true, true, QDate(2027, 1, 10),
                                        QStringLiteral("Kvo"), QStringLiteral("55"), 0));
        ASSERT_TRUE(muu.IsKinnitatud());
        // The other user's work must be committed before the pay-out can see it. The check is
        // there because no transaction need be open any more at this point.
        if (muu.trTrans().isActive())
            muu.trTrans().commit();
    }
    // The entry's id is kept to show later that the order was not posted a second time.
    const int k = kandeId(id);
    ASSERT_GT(k, 0);
    // The row was loaded with state 1, so 0 makes it differ. Without a change Kinnita would have
    // nothing to store, and its 0 would prove nothing.
    maksmised->Read()[i].makseSeisund = 0;
    QStringList vead;
    EXPECT_EQ(maksmised->Kinnita(&vead), 0);
    // An order settled elsewhere is passed over silently; it is not reported as an error.
    EXPECT_EQ(vead, QStringList());
    EXPECT_EQ(
        value(QStringLiteral("SELECT MAKSE_SEISUND FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H"),
              {{QStringLiteral("H"), id}})
            .toInt(),
        2);
    EXPECT_EQ(kandeId(id), k);
    // The staging table keeps the user's value, nothing was stored.
    EXPECT_EQ(maksmised->Read()[i].makseSeisund, 0);
}

// Adds what writing a payment file needs: a document folder named in the company's ini file, and
// person 4's transfer with an own account. A test that changes the bank in the table has to load
// the rows again, look up the index and set the own account anew, since loading replaces all of
// that.
class PalgaMakseFailTest : public PalgaMaksmisedTest {
protected:
    void SetUp() override {
        PalgaMaksmisedTest::SetUp();
        dokKaust = folder.file(QStringLiteral("dokumendid"));
        firmaIni = zq().GetFirmaIniFileName();
        // Starting without the file leaves the folder setting as its only content.
        QFile::remove(firmaIni);
        zq::util::TUTF8IniFile(firmaIni).WriteString(QStringLiteral("PREFERENCES"),
                                                     QStringLiteral("Firmadok_kataloog"), dokKaust);
        maksmised->LaeMaksed();
        i = rida(4);
        ASSERT_TRUE(maksmised->SeaOmaPKonto({i}, 1));
        pank.vmDokNimi = QStringLiteral("Mk");
        // Way 1 dates the document today.
        pank.vmDokKpViis = 1;
    }
    void TearDown() override {
        QFile::remove(firmaIni);
        PalgaMaksmisedTest::TearDown();
    }
    void swedbank() { exec({QStringLiteral("UPDATE PANGAD SET PANGA_KOOD = '767' WHERE PANK_ID = 1")}); }

    QString dokKaust;
    QString firmaIni;
    size_t i = 0;
    TVmDokSeaded pank;
};

TEST_F(PalgaMakseFailTest, TheTransfersGoIntoAPaymentFileTheSchemaTakesAndAreMarkedInWork) {
    swedbank();
    maksmised->LaeMaksed();
    i = rida(4);
    ASSERT_TRUE(maksmised->SeaOmaPKonto({i}, 1));
    pank.vmDokNrGen = true;
    pank.vmDokNrAlates = 100;
    // The answers are declared before the scope that uses them, so they are destroyed after it.
    // The one question expected is whether to create the missing folder.
    ScriptedUserDialogs answers;
    UserDialogsScope scope(answers);
    answers.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    // The result is the number of payments written. pank is also changed by the call: row i takes
    // number 100, and vmDokNrAlates moves on to 101 for the next file.
    EXPECT_EQ(maksmised->KoostaMakseFail({i}, 8, 1, pank, true), 1);
    const QString nimi = maksmised->MakseFailiNimi();
    ASSERT_TRUE(nimi.startsWith(dokKaust + QStringLiteral("/Maksekorr/"))) << nimi.toStdString();
    QFile f(nimi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    EXPECT_TRUE(xml.contains("EE850010010000316761"));
    EXPECT_TRUE(xml.contains(maksmised->Read()[i].valjaMaksta.toString().toLatin1()));
    EXPECT_TRUE(xml.contains("<EndToEndId>100</EndToEndId>") || xml.contains(">100<")) << xml.toStdString();
    // The row is in work with the document number the file used.
    const TMakseRida& r = maksmised->Read()[i];
    EXPECT_EQ(r.makseSeisund, 1);
    EXPECT_EQ(r.vmDokNr, QStringLiteral("100"));
    EXPECT_EQ(r.vmDokNimi, QStringLiteral("Mk"));
    EXPECT_EQ(r.vmDokKuup, QDate::currentDate());
    EXPECT_EQ(pank.vmDokNrAlates, 101);
    // A second file finds no unpaid row.
    EXPECT_EQ(maksmised->KoostaMakseFail({i}, 8, 1, pank, true), 0);
    EXPECT_EQ(answers.Problems(), QStringList());
}

TEST_F(PalgaMakseFailTest, AFileThatCannotBeRightIsRefusedBeforeAnythingIsWritten) {
    // Each case spoils one thing in an otherwise payable row or its settings. A null teade marks
    // the case whose message holds a date and is compared in the loop.
    const struct {
        const char* name;
        bool swedbank;
        std::function<void(TMakseRida&, TVmDokSeaded&)> muuda;
        int formaat;
        const char* teade;
    } juhud[] = {
        {"a bank without a country", true, [](TMakseRida& r, TVmDokSeaded&) { r.pangaRiigiKood.clear(); }, 8,
         "Välismaksete ekport ei ole veel toetatud!"},
        {"a foreign SEPA payment in a text layout", true,
         [](TMakseRida& r, TVmDokSeaded&) { r.pangaRiigiKood = QStringLiteral("FI"); }, 1,
         "Valitud ekspordiformaadis ei ole välismaksete ekport toetatud!"},
        {"a foreign payment without the bank's BIC", true,
         [](TMakseRida& r, TVmDokSeaded&) {
             r.pangaRiigiKood = QStringLiteral("FI");
             r.pangaBic.clear();
         },
         8, "VIGA: Isiku pangakonto panga BIC väärtustamata!"},
        {"a payment date in the past", true,
         [](TMakseRida& r, TVmDokSeaded& s) {
             // Way 0 takes the payment date from the row itself, so 4 May 2020 reaches the check
             // and comes back in the message as 04.05.2020.
             s.vmDokKpViis = 0;
             r.makseKuup = QDate(2020, 5, 4);
         },
         8, nullptr},
        {"no own account", true, [](TMakseRida& r, TVmDokSeaded&) { r.pkontoId = 0; }, 8,
         "Osadel maksetel on meie pangakonto määramata!"},
    };
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.name);
        exec({QStringLiteral("UPDATE PANGAD SET PANGA_KOOD = '%1' WHERE PANK_ID = 1")
                  .arg(juht.swedbank ? QStringLiteral("767") : QStringLiteral("22"))});
        // The own accounts are read with the orders.
        maksmised->LaeMaksed();
        i = rida(4);
        ASSERT_TRUE(maksmised->SeaOmaPKonto({i}, 1));
        // The settings start afresh too, or the past-date case would hand its way 0 on to the next
        // one.
        pank = {};
        pank.vmDokKpViis = 1;
        // The case's change comes last, so that it can override the defaults and the own account
        // just set.
        juht.muuda(maksmised->Read()[i], pank);
        const std::string s = viga([&] { maksmised->KoostaMakseFail({i}, juht.formaat, 1, pank, true); });
        if (juht.teade)
            EXPECT_EQ(s, juht.teade);
        else
            EXPECT_EQ(s, "VIGA: Väljamakse kuupäev (04.05.2020) ei saa olla minevikus!");
        // A refusal leaves no trace: the row is still unpaid, and not even the folder for the
        // files was created.
        EXPECT_EQ(maksmised->Read()[i].makseSeisund, 0);
        EXPECT_FALSE(QDir(dokKaust + QStringLiteral("/Maksekorr")).exists());
    }
}

} // namespace
} // namespace zq::test
