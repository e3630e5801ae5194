/*
 * Checks how TdmOtsija finds, creates and links the sub-account that belongs to a partner. Links
 * live in PART_AK_VAST by partner and group, while the sub-accounts themselves are ALLKONTOD rows
 * under an account. Scripted pickers and dialogs supply the user's answers. A rule that runs
 * through the tests is who ends the transaction: a call that gets an inactive one commits its own
 * work, and a call that gets an active one leaves the commit or rollback to the caller.
 */
#include "ui/lookup/otsija.h"

#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::lookup;
using zq::ui::LookupRequest;

namespace {

class PartnerSubAccounts : public ZQFinanceTest {
protected:
    void SetUp() override {
        ZQFinanceTest::SetUp();
        broker = std::make_unique<TdmOtsija>(open());
        // The name and the legal form are stored apart, so the full name "Tamm OÜ" expected below
        // has to be put together from both.
        exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD) "
                             "VALUES (50, 1, 0, 'Tamm', 'OÜ', 'TAMM')")});
    }
    void TearDown() override {
        broker.reset();
        ZQFinanceTest::TearDown();
    }
    // Gives an inactive transaction, committing whatever was still open in it. A test that wants
    // to keep work pending must therefore hold on to the reference, because calling tr() again
    // would commit that work.
    zq::db::Transaction& tr() {
        zq::db::Transaction& t = zq().trBaasAndmed();
        if (t.isActive())
            t.commit(); // a fresh view of what the owner wrote
        return t;
    }
    // Gives the linked number as committed, or 0 if there is no link. Rows still pending in a
    // caller's transaction are not seen.
    int linked(int partId, int akg) {
        return value(
                   QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = :P AND AKG_ID = :G"),
                   {{QStringLiteral("P"), partId}, {QStringLiteral("G"), akg}})
            .toInt();
    }
    std::unique_ptr<TdmOtsija> broker;
};

TEST_F(PartnerSubAccounts, APartnerIsMatchedToASubAccountByNameAndLegalForm) {
    struct Case {
        const char* name;
        bool matches;
    };
    // The cases mark out the match: the legal form may be missing, stand before or after the name,
    // follow a comma or be joined without a space, and letter case does not count. Text after the
    // form is accepted, as in "Tamm OÜ Grupp", but a longer word (Tammik) or words between name
    // and form (& Co) are not.
    const Case cases[] = {
        {"Tamm", true},          {"OÜ Tamm", true},       {"Tamm OÜ", true}, {"Tamm, OÜ", true},
        {"TAMMOÜ", true},        {"Tamm OÜ Grupp", true}, {"tamm oü", true}, {"Tammik OÜ", false},
        {"Tamm & Co OÜ", false}, {"Kask OÜ", false},
    };
    for (const Case& c : cases) {
        // Number 700 is deleted and added again on each pass, so the name under test is the sole
        // candidate this test supplies.
        exec({QStringLiteral("DELETE FROM ALLKONTOD WHERE ALLKONTO_NR = 700"),
              QStringLiteral(
                  "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 700, :N)")},
             {{QStringLiteral("N"), QString::fromUtf8(c.name)}});
        // -1 means no sub-account was found. With true as the last argument names are not
        // compared, and no link exists yet, so that call gives -1 even where the name fits.
        EXPECT_EQ(broker->FindPartnerAllkonto(50, tr(), false), c.matches ? 700 : -1) << c.name;
        EXPECT_EQ(broker->FindPartnerAllkonto(50, tr(), true), -1) << "links only: " << c.name;
    }
    // The same name with another number under a second group-1 account: no
    // number is sure.
    exec({QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                         "VALUES ('1210', 'Muud nõuded', 'AKT', 'KV', 1)"),
          QStringLiteral("UPDATE ALLKONTOD SET ALLKONTO_NIMI = 'Tamm OÜ' WHERE ALLKONTO_NR = 700"),
          QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 701, "
                         "'Tamm OÜ')")});
    EXPECT_EQ(broker->FindPartnerAllkonto(50, tr(), false), -1);
    // A link in group 2 wins over any name.
    exec({QStringLiteral("INSERT INTO PART_AK_VAST (AKG_ID, ALLKONTO_NR, PART_ID) VALUES (2, 33, 50)")});
    EXPECT_EQ(broker->FindPartnerAllkonto(50, tr(), false), 33);
    EXPECT_EQ(broker->FindPartnerAllkonto(50, tr(), true), 33);
    EXPECT_EQ(broker->FindPartnerByAllkonto(33, tr()), 0) << "only group-1 links name a partner";
}

TEST_F(PartnerSubAccounts, APartnerWithoutASubAccountGetsOneLinkedAndKeepsItsNumberElsewhere) {
    // The call picks the number itself, so the test keeps it to compare with later. tr() is
    // inactive here, hence the result is already committed when linked() reads it.
    const int nr = broker->LisaAllkonto(50, QStringLiteral("1200"), tr());
    ASSERT_GT(nr, 0);
    EXPECT_EQ(linked(50, 1), nr);
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), nr), QStringLiteral("Tamm OÜ"));
    EXPECT_EQ(broker->FindPartnerByAllkonto(nr, tr()), 50);
    // The same partner under the payables account keeps its number there.
    EXPECT_EQ(broker->LisaAllkonto(50, QStringLiteral("2000"), tr()), nr);
    EXPECT_EQ(allkontoNimi(QStringLiteral("2000"), nr), QStringLiteral("Tamm OÜ"));
    // The second account got its own ALLKONTOD row, but the link is kept by group and not by
    // account, so there is still one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE PART_ID = 50")), 1);
    // An account that is no partner account creates nothing.
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI) VALUES (51, 1, 'Kask')")});
    EXPECT_EQ(broker->LisaAllkonto(51, QStringLiteral("5000"), tr()), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE PART_ID = 51")), 0);
    // Without an account: the group-1 account with the most sub-accounts.
    const int kask = broker->LisaAllkonto(51, QString(), tr());
    // Partner 51 has no legal form, so its sub-account is named by the bare name.
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), kask), QStringLiteral("Kask"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// A posting creates sub-accounts inside its own transaction, under its
// savepoints: the new rows stay the caller's to commit or roll back.
TEST_F(PartnerSubAccounts, ASubAccountMadeInACallersTransactionIsLeftForTheCallerToEnd) {
    const QString partnerRows = QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE PART_ID = 50");
    const QString payableRows = QStringLiteral(
        "SELECT COUNT(*) FROM ALLKONTOD WHERE KONTO_NR = '2000' AND ALLKONTO_NIMI = 'Tamm OÜ'");
    zq::db::Transaction& t = tr();
    // Starting the transaction before the call is what makes it the caller's: LisaAllkonto finds
    // it active and must not end it.
    t.start();
    const int nr = broker->LisaAllkonto(50, QStringLiteral("1200"), t);
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(t.isActive()) << "the caller's transaction stays open";
    EXPECT_EQ(count(partnerRows), 0) << "nothing committed behind the caller";
    // The link made a moment ago is still pending, but this call reads through the same
    // transaction, finds it and reuses its number instead of creating another.
    EXPECT_EQ(broker->LisaAllkonto(50, QStringLiteral("2000"), t), nr) << "the caller sees its own rows";
    EXPECT_TRUE(t.isActive());
    t.rollback();
    EXPECT_EQ(count(partnerRows), 0) << "the caller's rollback takes the new link";
    EXPECT_EQ(count(payableRows), 0) << "and the sub-account under the second account";

    // Called without a transaction, the call commits what it started.
    const int own = broker->LisaAllkonto(50, QStringLiteral("1200"), tr());
    ASSERT_GT(own, 0);
    EXPECT_EQ(count(partnerRows), 1);
    zq::db::Transaction& again = tr();
    again.start();
    // The link and the sub-account under 1200 are committed by now, so the row under 2000 is the
    // new one here and the rollback must remove it.
    EXPECT_EQ(broker->LisaAllkonto(50, QStringLiteral("2000"), again), own);
    again.rollback();
    EXPECT_EQ(count(payableRows), 0) << "the number reused under a second account is the caller's too";
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(PartnerSubAccounts, TheSubAccountPickerHandsOnAndACancelWritesNothing) {
    QString asked, account;
    QString answer;
    // Plays the picker window: an empty answer is a cancel, otherwise the number is returned as
    // text and the name goes into the request. The answer "2" thus arrives as nr 2.
    broker->setPicker(QStringLiteral("PickPartnerFinAllkonto"), [&](LookupRequest& r, const QString& konto) {
        asked = r.searchText;
        account = konto;
        if (answer.isEmpty())
            return QString();
        r.contextId = 3;
        r.name = QStringLiteral("Saare Kala OÜ");
        return answer;
    });
    // A value no pick returns, to show that a cancel leaves the output untouched.
    int nr = -5;
    EXPECT_TRUE(broker->PickPartnerAllkonto(QStringLiteral("Saare"), nullptr, QString(), nr).isEmpty());
    EXPECT_EQ(nr, -5);
    EXPECT_EQ(asked, QStringLiteral("Saare"));
    EXPECT_EQ(account, QStringLiteral("1200")) << "the default partner account";
    answer = QStringLiteral("2");
    EXPECT_EQ(broker->PickPartnerAllkonto(QStringLiteral("Saare"), nullptr, QStringLiteral("1200"), nr),
              QStringLiteral("Saare Kala OÜ"));
    EXPECT_EQ(nr, 2);
}

TEST_F(PartnerSubAccounts, TheFinanceModuleAsksThePartnerPickerForAnUnlinkedSubAccount) {
    int picks = 0;
    QString answer = QStringLiteral("50");
    // The answer is captured by reference, so the steps below can switch between partner 50, a
    // cancel and partner 51.
    broker->setPicker(QStringLiteral("PickPartner"), [&](LookupRequest& r, const QString&) {
        ++picks;
        EXPECT_EQ(r.searchText, QStringLiteral("Tamm OÜ"));
        r.name = QStringLiteral("Tamm OÜ");
        return answer;
    });
    exec({QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 700, 'Tamm')"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 701, 'Muu')")});
    zq::db::Transaction& t = tr();
    EXPECT_EQ(broker->PickPartnerForAllkonto(700, QStringLiteral("Tamm OÜ"), t), 50);
    // t was not active when passed in, so the call has committed the link and linked() can see it.
    EXPECT_EQ(linked(50, 1), 700);
    // Linked elsewhere: the warning answered No keeps the link.
    dialogs.Answer(zq::util::DialogAnswer::No,
                   QStringLiteral("Kas seostame hoopis allkontoga 701 : Tamm OÜ ?"));
    // 0 is the result both for a refused relink and for a cancelled pick, so the caller sees no
    // partner in either case.
    EXPECT_EQ(broker->PickPartnerForAllkonto(701, QStringLiteral("Tamm OÜ"), t), 0);
    EXPECT_EQ(linked(50, 1), 700);
    ASSERT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(dialogs.Questions().front().contains(QStringLiteral("seotud allkontoga 700 : Tamm")))
        << dialogs.Questions().front().toStdString();
    answer.clear(); // a cancelled pick links nothing
    EXPECT_EQ(broker->PickPartnerForAllkonto(701, QStringLiteral("Tamm OÜ"), t), 0);
    // The picker was opened by all three calls so far, including the one that ended with No.
    EXPECT_EQ(picks, 3);

    // Inside a caller's transaction the link is the caller's to commit.
    answer = QStringLiteral("51");
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI) VALUES (51, 1, 'Muu')")});
    zq::db::Transaction& own = tr();
    own.start();
    // Neither partner 51 nor sub-account 701 has a link yet, as the earlier attempts on 701 wrote
    // nothing, so no question is expected.
    EXPECT_EQ(broker->PickPartnerForAllkonto(701, QStringLiteral("Tamm OÜ"), own), 51);
    EXPECT_TRUE(own.isActive()) << "the caller's transaction stays open";
    EXPECT_EQ(linked(51, 1), 0) << "nothing committed behind the caller";
    own.commit();
    EXPECT_EQ(linked(51, 1), 701);
}

} // namespace
