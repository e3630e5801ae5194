/*
 * Checks against a test database how a partner is removed and what becomes of the rows that refer
 * to it. ReplacePartner() does the database work and DeletePartner() puts the user's questions and
 * the choice of a replacement in front of it. Each test starts from openWithPair(), which inserts
 * partners 71 and 72 and builds the module with a host that the test controls. Answers to dialogs
 * have to be queued before the call that asks, because the questions come up inside it.
 */
#include "tests/ledger/partners/partnerdata_fixture.h"

#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/master_record_log.h"
#include "tests/support/partner_data_host.h"

using namespace zq::test;
using zq::partners::TdmPartnerData;
using zq::util::DialogAnswer;

// Deleting a partner, with or without a replacing one, and the module's
// answers that the windows and the journal engines build on.
class PartnerReplace : public PartnerDataTest {
protected:
    // Two partners of our own: 71 with a note and a bank account, 72 bare.
    TdmPartnerData& openWithPair() {
        // The rows go in before the module is built. The module is created here and not by
        // openPartners(), because partnerHost has to be handed to its constructor.
        open();
        exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD) "
                             "VALUES (71, 1, 1, 'Vana Partner', 'EE')"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD) "
                             "VALUES (72, 1, 1, 'Uus Partner', 'EE')"),
              QStringLiteral("INSERT INTO PART_NOTES (PART_NOTE_ID, PART_ID, KUUPAEV, NOTE_TEXT) "
                             "VALUES (710, 71, CURRENT_DATE, 'helistada')"),
              QStringLiteral(
                  "INSERT INTO PART_PANGAKONTOD (PKONTO_ID, PART_ID, PANK_ID, PKONTO_NR, IBAN, PK_LIIK_KOOD, "
                  "POHIKONTO) VALUES (711, 71, 1, '22002210203', 'EE362200022002210203', 'ARV', 1)")});
        partners = std::make_unique<TdmPartnerData>(zq(), &partnerHost);
        return *partners;
    }
    int partnerCount(int partId) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE PART_ID = :P"),
                     {{QStringLiteral("P"), partId}});
    }
    // SQL parameters cannot stand for table or column names, so those two are put into the text
    // and only the key is bound. A null owner comes back as 0.
    int ownerOf(const char* table, const char* keyColumn, int id) {
        return value(QStringLiteral("SELECT PART_ID FROM %1 WHERE %2 = :K")
                         .arg(QLatin1String(table), QLatin1String(keyColumn)),
                     {{QStringLiteral("K"), id}})
            .toInt();
    }
    // The partner list current on the partner.
    zq::db::QueryDataSet& partnerList(int partId) {
        zq::db::QueryDataSet& ds = partners->quPartner();
        if (!ds.isActive())
            ds.open();
        // ASSERT_TRUE() returns without a value and so cannot be used in a function that returns a
        // reference; a partner that is not found is reported and the test goes on.
        EXPECT_TRUE(ds.locate(QStringLiteral("PART_ID"), partId));
        return ds;
    }
    // The program's side the module asks, with the answers a test gives.
    TestPartnerDataHost partnerHost;
};

TEST_F(PartnerReplace, ReplacingMovesEveryReferenceAndDeletesTheOld) {
    TdmPartnerData& m = openWithPair();
    // The transaction is handed over without being started, so ReplacePartner() starts it and has
    // to commit it as well.
    zq::db::Transaction tr(zq().GetFirmaBaas());
    EXPECT_TRUE(m.ReplacePartner(71, 72, tr));
    // Another attachment sees the change: what it started, it committed.
    EXPECT_EQ(partnerCount(71), 0);
    EXPECT_EQ(ownerOf("PART_NOTES", "PART_NOTE_ID", 710), 72);
    EXPECT_EQ(ownerOf("PART_PANGAKONTOD", "PKONTO_ID", 711), 72);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// An id of 0 has a meaning of its own in each position: as the old partner it means nothing to do,
// as the new one it means deletion without a replacement. Equal ids are also nothing to do. All of
// these return true.
TEST_F(PartnerReplace, NoReplacementOnlyDeletesAndTheSameIdDoesNothing) {
    TdmPartnerData& m = openWithPair();
    zq::db::Transaction tr(zq().GetFirmaBaas());
    EXPECT_TRUE(m.ReplacePartner(72, 72, tr));
    EXPECT_TRUE(m.ReplacePartner(0, 72, tr));
    // Checked before the real deletion, since the two calls above also returned true and only the
    // row can show that they left partner 72 alone.
    EXPECT_EQ(partnerCount(72), 1);
    EXPECT_TRUE(m.ReplacePartner(72, 0, tr));
    EXPECT_EQ(partnerCount(72), 0);
}

TEST_F(PartnerReplace, AFailureIsShownAndLeavesTheCallersTransactionOpen) {
    TdmPartnerData& m = openWithPair();
    // A contract of the partner keeps it when nothing replaces it.
    exec({QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (7100, 'Leping', 71)")});
    zq::db::Transaction tr(zq().GetFirmaBaas());
    // Started by the test this time, which makes the test its owner: ReplacePartner() may report
    // the failure but must neither commit nor roll back, as the caller may have other work in the
    // same transaction.
    tr.start();
    EXPECT_FALSE(m.ReplacePartner(71, 0, tr));
    EXPECT_TRUE(tr.isActive()) << "the caller's transaction is the caller's to end";
    tr.rollback();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // The failure reaches the user as a dialog and the caller as false. Only the fixed beginning
    // is compared, because the database's own error text follows it.
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("Tekkis viga:\n")));
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Partneri kustutamine"));
    EXPECT_EQ(partnerCount(71), 1);
}

// The counterpart of the test above: whoever starts the transaction ends it. One transaction
// object serves both calls, so the refused call must leave it in a state from which it can be
// started again.
TEST_F(PartnerReplace, ATransactionTheReplacementStartedItselfIsEndedEitherWay) {
    TdmPartnerData& m = openWithPair();
    exec({QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (7100, 'Leping', 71)")});
    zq::db::Transaction tr(zq().GetFirmaBaas());
    // Refused (the contract keeps 71): undone and ended, nothing held open.
    EXPECT_FALSE(m.ReplacePartner(71, 0, tr));
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(partnerCount(71), 1);
    // Gone through: committed and ended.
    EXPECT_TRUE(m.ReplacePartner(71, 72, tr));
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(partnerCount(71), 0);
    // The contract that blocked the plain deletion no longer stands in the way, because it was
    // moved to partner 72 before 71 was deleted.
    EXPECT_EQ(ownerOf("LEPING", "LEPING_ID", 7100), 72);
}

TEST_F(PartnerReplace, DeletingWithoutAReplacementAsksTwiceAndDeletesTheRow) {
    openWithPair();
    zq::db::QueryDataSet& ds = partnerList(71);
    // The answers are used in the order in which they are queued, each paired with a piece of its
    // question's text: yes to deleting, no to choosing a replacement.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kustutada"))
        .Answer(DialogAnswer::No, QStringLiteral("asendava partneri"));
    // Starts at -1 so that the 0 expected below can only have been written by DeletePartner().
    int replacement = -1;
    bool pickerAsked = false;
    const int deleted =
        partners->DeletePartner(ds, *ds.transaction(), false, replacement, [&](bool, int&, QString&) {
            pickerAsked = true;
            return 0;
        });
    EXPECT_EQ(deleted, 71);
    EXPECT_EQ(replacement, 0);
    // After a no to the second question the picker must not be opened at all; the callback's
    // return value alone would not show that, since 0 also means that nothing was chosen.
    EXPECT_FALSE(pickerAsked);
    EXPECT_EQ(partnerCount(71), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PartnerReplace, DeletingWithAReplacementMovesTheReferencesToIt) {
    openWithPair();
    zq::db::QueryDataSet& ds = partnerList(71);
    // There is a third dialog when a replacement is chosen: a confirmation that carries the name
    // handed back by the picker.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("'Vana Partner'"))
        .Answer(DialogAnswer::Yes, QStringLiteral("asendava partneri"))
        .Answer(DialogAnswer::Ok, QStringLiteral("partneriga 'Uus Partner'"));
    int replacement = 0;
    // The callback returns the chosen partner's id and hands back the name through its reference
    // parameter. The name has to be filled in, since the confirmation shows it to the user.
    const int deleted = partners->DeletePartner(ds, *ds.transaction(), false, replacement,
                                                [](bool contactMode, int& allkontoNr, QString& nimi) {
                                                    EXPECT_FALSE(contactMode);
                                                    allkontoNr = 0;
                                                    nimi = QStringLiteral("Uus Partner");
                                                    return 72;
                                                });
    EXPECT_EQ(deleted, 71);
    EXPECT_EQ(replacement, 72);
    EXPECT_EQ(partnerCount(71), 0);
    EXPECT_EQ(ownerOf("PART_NOTES", "PART_NOTE_ID", 710), 72);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Every way of stopping has the same result: 0 is returned, the replacement is set to 0 and
// partner 71 stays. Only picking the partner itself also brings a message. As nothing is deleted,
// all the cases can work on the same row.
TEST_F(PartnerReplace, NothingIsDeletedWhenTheUserStopsOrPicksThePartnerItself) {
    openWithPair();
    const auto pickSelf = [](bool, int&, QString& nimi) {
        nimi = QStringLiteral("Vana Partner");
        return 71;
    };
    const auto pickNone = [](bool, int&, QString&) { return 0; };
    const struct {
        const char* what;
        QList<DialogAnswer> answers;
        bool self;
        const char* message;
    } cases[] = {
        {"no to deleting", {DialogAnswer::No}, false, nullptr},
        {"cancel at the replacement question", {DialogAnswer::Yes, DialogAnswer::Cancel}, false, nullptr},
        {"no replacement chosen", {DialogAnswer::Yes, DialogAnswer::Yes}, false, nullptr},
        {"the partner itself",
         {DialogAnswer::Yes, DialogAnswer::Yes},
         true,
         "Partnerit ei saa iseendaga asendada!"}};
    for (const auto& c : cases) {
        zq::db::QueryDataSet& ds = partnerList(71);
        for (DialogAnswer a : c.answers)
            dialogs.Answer(a);
        // Messages pile up over the cases, so each case is measured against the count before it
        // and not against zero.
        const qsizetype messagesBefore = dialogs.Messages().size();
        int replacement = -1;
        const int deleted =
            c.self ? partners->DeletePartner(ds, *ds.transaction(), false, replacement, pickSelf)
                   : partners->DeletePartner(ds, *ds.transaction(), false, replacement, pickNone);
        EXPECT_EQ(deleted, 0) << c.what;
        EXPECT_EQ(replacement, 0) << c.what;
        EXPECT_EQ(partnerCount(71), 1) << c.what;
        if (c.message) {
            ASSERT_EQ(dialogs.Messages().size(), messagesBefore + 1) << c.what;
            EXPECT_EQ(dialogs.Messages().back(), QString::fromUtf8(c.message)) << c.what;
        } else {
            EXPECT_EQ(dialogs.Messages().size(), messagesBefore) << c.what;
        }
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PartnerReplace, PartnerNamesByIdAndTheHooksTheProgramInstalls) {
    TdmPartnerData& m = openWithPair();
    EXPECT_EQ(m.GetPartnerNimi(71, zq().trBaasAndmed()), QStringLiteral("Vana Partner"));
    // An unknown id gives an empty name and no exception, so callers can show the result as it is.
    EXPECT_TRUE(m.GetPartnerNimi(9999, zq().trBaasAndmed()).isEmpty());

    // Without the broker's picker nothing is chosen; with it, its answer.
    zq::db::QueryDataSet& ds = partnerList(71);
    zq::db::Field& f = ds.fieldByName(QStringLiteral("NIMI"));
    // With no lookup installed in the host the answer is 0, the same as when nothing is chosen.
    // Once the function is set, its true becomes 1, and it receives the field and the text as they
    // were passed in.
    EXPECT_EQ(m.LookupField(f, QStringLiteral("x")), 0);
    QString asked;
    partnerHost.lookupForField = [&](zq::db::Field& field, const QString& text) {
        asked = field.fieldName() + QLatin1Char('/') + text;
        return true;
    };
    EXPECT_EQ(m.LookupField(f, QStringLiteral("Uus")), 1);
    EXPECT_EQ(asked, QStringLiteral("NIMI/Uus"));

    // The caches hear of a changed partner while they are registered.
    m.ForgetCachedMasterData(14, QStringLiteral("71"));
    {
        // The log hears of changes only while it exists, hence the inner block. The call before it
        // leaves no entry, and the key ' 71 ' arrives trimmed, so exactly one '14|71' is expected.
        MasterRecordLog log(zq().masterRecordCaches());
        m.ForgetCachedMasterData(14, QStringLiteral(" 71 "));
        EXPECT_EQ(log.forgotten, QStringList{QStringLiteral("14|71")});
    }
}
