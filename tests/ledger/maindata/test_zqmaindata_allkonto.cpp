/*
 * Runs the ledger module's sub-account operations against the test company's database: adding,
 * renaming, replacing and deleting, partner lookup and the stored plug-in codes. Starting rows go
 * in through the fixture, the module is opened with open() or a reader's login, and the outcome is
 * read back from the tables, the record buffer and the recorded dialogs. Calls that take a
 * transaction leave its end to the test, so results are committed before the fixture's helpers
 * look at them. The tests share the fixture's partners and groups, in which account 1200 belongs
 * to group 1 and account 2000 to group 2.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/dberror.h"

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;

namespace {

class AllkontoTest : public ZQFinanceTest {};

// The record is one flat array of equal slots, so slot 2 starts at 2 * kSlotLength. Reading stops
// at the terminator or at the slot's end, so a slot filled to its last character cannot run into
// the next one.
QString Slot(const char16_t* record, int slot) {
    const char16_t* at = record + slot * FirLink::kSlotLength;
    int n = 0;
    while (n < FirLink::kSlotLength && at[n] != u'\0')
        ++n;
    return QString::fromUtf16(at, n);
}

// tr is not started here and is used again after its commit, so LisaAllkonto has to work with a
// transaction that is not yet active. The number comes back through the first argument, while the
// return value 0 means the row was added.
TEST_F(AllkontoTest, AddedSubAccountGetsTheGroupsNextNumberAndACleanName) {
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    int nr = 0;
    EXPECT_EQ(m.LisaAllkonto(nr, QStringLiteral("1200"), tr, QStringLiteral("  Uus \t Klient   OÜ ")), 0);
    tr.commit();
    // The customers' group had 1 to 7 (5 and 6: the suppliers' own on 2015;
    // 7: Baltic Trade SIA's).
    EXPECT_EQ(nr, 8);
    // Outer blanks are dropped and the inner run of space, tab and space becomes one space.
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 8), QStringLiteral("Uus Klient OÜ"));

    // The number is taken when it is given: a caller that rolls back its
    // addition does not get the same number again.
    zq::db::Transaction other(m.dbFirma);
    int second = 0;
    EXPECT_EQ(m.LisaAllkonto(second, QStringLiteral("1200"), other, QStringLiteral("Tagasi")), 0);
    // The rollback removes the row for 9 but not the use of the number, so the next addition gets
    // 10 and a gap stays in the numbering.
    other.rollback();
    int third = 0;
    EXPECT_EQ(m.LisaAllkonto(third, QStringLiteral("1200"), tr, QStringLiteral("Kolmas")), 0);
    tr.commit();
    EXPECT_EQ(second, 9);
    EXPECT_EQ(third, 10);
    EXPECT_TRUE(allkontoNimi(QStringLiteral("1200"), 9).isEmpty());
}

// LisaAllkontoNr takes the number from the caller and reports by result: 0 when added, 2 when the
// account already has that number, -1 when the account is unknown. The refusals are not
// exceptions, and the same transaction goes on to add number 40.
TEST_F(AllkontoTest, AdditionAnswersTheProceduresResultAndCutsLongNames) {
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    const QString longName = QString(120, QLatin1Char('x'));
    EXPECT_EQ(m.LisaAllkontoNr(1, QStringLiteral("1200"), tr, QStringLiteral("Topelt")), 2);
    EXPECT_EQ(m.LisaAllkontoNr(1, QStringLiteral("9999"), tr, QStringLiteral("Kontota")), -1);
    EXPECT_EQ(m.LisaAllkontoNr(40, QStringLiteral("1200"), tr, longName), 0);
    tr.commit();
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 40), longName.left(100));
    // A number given by hand also raises the group's counter. Without that, automatic numbering
    // would later climb to 40 and meet a number already in use.
    EXPECT_EQ(count(QStringLiteral("SELECT LAST_ID FROM ALLKONTO_GR_NUMBRID WHERE AKG_ID = 1")), 40);

    m.MuudaAllkonto(QStringLiteral("1200"), 2, tr, QString(120, QLatin1Char('y')));
    tr.commit();
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 2), QString(100, QLatin1Char('y')));
    // Unlike the addition, renaming has no result to check: an unknown account is reported by an
    // exception.
    EXPECT_THROW(m.MuudaAllkonto(QStringLiteral("9999"), 2, tr, QStringLiteral("x")), EZQError);
    tr.rollback();
}

TEST_F(AllkontoTest, GroupOfAnAccount) {
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    // A positive answer is the group's id. Zero means the account exists but has no group, and -1
    // that there is no such account, so callers must keep the last two apart.
    EXPECT_EQ(m.GetKontoAkg(QStringLiteral("1200"), tr), 1);
    EXPECT_EQ(m.GetKontoAkg(QStringLiteral("2000"), tr), 2);
    EXPECT_EQ(m.GetKontoAkg(QStringLiteral("1000"), tr), 0);
    EXPECT_EQ(m.GetKontoAkg(QStringLiteral("9999"), tr), -1);
}

// ReplaceAllkonto takes the account, the old sub-account, an optional transaction, the contract,
// the replacement and its name. Here 2 becomes 1 with contract 2. The three rows cover an empty
// contract, which is filled, a contract already set to 1, which is kept, and another sub-account,
// which is left alone.
TEST_F(AllkontoTest, ReplacementMovesJournalRowsLinksAndReferencesAndSetsTheContract) {
    const int free = addEntryRow(QStringLiteral("1200"), 2);
    const int withContract = addEntryRow(QStringLiteral("1200"), 2, 1);
    const int otherSubAccount = addEntryRow(QStringLiteral("1200"), 3);
    TdmZQMainData& m = open();
    EXPECT_TRUE(
        m.ReplaceAllkonto(QStringLiteral("1200"), 2, nullptr, 2, 1, QStringLiteral("Põhjala Puit OÜ")));
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(rowValue(free, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(rowValue(free, QStringLiteral("LEPING_ID")).toInt(), 2);
    EXPECT_EQ(rowValue(withContract, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(rowValue(withContract, QStringLiteral("LEPING_ID")).toInt(), 1);
    EXPECT_EQ(rowValue(otherSubAccount, QStringLiteral("ALLKONTO_NR")).toInt(), 3);
    EXPECT_TRUE(rowValue(otherSubAccount, QStringLiteral("LEPING_ID")).isNull());
    // Sub-account 2 itself is gone once its rows and links have moved to 1.
    EXPECT_EQ(allkontod(QStringLiteral("1200")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ"), QStringLiteral("3:Pärnu Ehitus AS"),
                           QStringLiteral("5:Lõuna Logistika AS"), QStringLiteral("7:Baltic Trade SIA")}));
    // Saare Kala's customer link and references follow the sub-account.
    EXPECT_EQ(count(QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = 3 AND AKG_ID = 1")),
              1);
    // Sub-account numbers repeat between groups, so the move must be limited by AKG_ID as well as
    // by number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE ALLKONTO_NR = 2 AND AKG_ID = 1")), 0);
    // The suppliers' group keeps its own number 2.
    EXPECT_EQ(allkontoNimi(QStringLiteral("2000"), 2), QStringLiteral("Saare Kala OÜ"));
}

TEST_F(AllkontoTest, DeletingAUsedSubAccountWithoutReplacementFailsWithTheMessageAndChangesNothing) {
    const int row = addEntryRow(QStringLiteral("1200"), 3);
    TdmZQMainData& m = open();
    // Replacement -1 asks for a plain deletion, which is refused because a journal row still uses
    // sub-account 3. With no transaction passed in, the failure comes back as false and a dialog,
    // not as an exception.
    EXPECT_FALSE(m.ReplaceAllkonto(QStringLiteral("1200"), 3, nullptr, 5, -1, QString()));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    const QString text = dialogs.Messages().front();
    // The start and the end of the text are checked separately, which leaves room for database
    // wording between them.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Tekkis viga, kas keegi teine ei tee antud konto või allkontoga kandeid?\nVeateade: ")))
        << text.toStdString();
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("Veateade: Allkontot on kasutatud kannetel, viidetel või lepingutel: "
                                     "kustutamiseks anna asendav allkonto")))
        << text.toStdString();
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Viga"));
    // The call also carried contract 5. The row had none before, so a value here would show that
    // part of the failed work was kept.
    EXPECT_TRUE(rowValue(row, QStringLiteral("LEPING_ID")).isNull());
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 3), QStringLiteral("Pärnu Ehitus AS"));
}

TEST_F(AllkontoTest, ReplacementInTheCallersTransactionIsTheCallersToEnd) {
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    tr.start();
    EXPECT_TRUE(m.ReplaceAllkonto(QStringLiteral("1200"), 3, &tr, 0, 1, QString()));
    // Success must not commit a transaction that was passed in. It is still active, and the
    // rollback below brings sub-account 3 back.
    EXPECT_TRUE(tr.isActive());
    tr.rollback();
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 3), QStringLiteral("Pärnu Ehitus AS"));
}

TEST_F(AllkontoTest, ContractOfAnAccountWithoutGroupGoesOnlyToThatAccountsRows) {
    exec({QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1000', 1, 'Kassa 1')"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1000', 2, 'Kassa 2')")});
    // Both rows have sub-account number 1, on different accounts. Without a group the account
    // number alone limits the change, so a match on the sub-account number only would put contract
    // 2 on the customer's row too.
    const int cash = addEntryRow(QStringLiteral("1000"), 1);
    const int customer = addEntryRow(QStringLiteral("1200"), 1);
    TdmZQMainData& m = open();
    EXPECT_TRUE(m.ReplaceAllkonto(QStringLiteral("1000"), 1, nullptr, 2, 2, QString()));
    EXPECT_EQ(rowValue(cash, QStringLiteral("LEPING_ID")).toInt(), 2);
    EXPECT_EQ(rowValue(cash, QStringLiteral("ALLKONTO_NR")).toInt(), 2);
    EXPECT_TRUE(rowValue(customer, QStringLiteral("LEPING_ID")).isNull());
}

TEST_F(AllkontoTest, ARowLockedByAnotherUserFailsAtOnceWithTheContractMessage) {
    const int row = addEntryRow(QStringLiteral("1200"), 2);
    TdmZQMainData& m = open();
    zq::db::Transaction other(sysFirma);
    zq::db::Query lock(other,
                       QStringLiteral("UPDATE KANDE_READ SET REA_SELGITUS = 'lukus' WHERE REA_ID = :R"));
    lock.setParam(QStringLiteral("R"), row);
    // The update is left uncommitted on a separate connection, which keeps the row locked until
    // the rollback below.
    lock.execute();
    // The call must fail instead of waiting: the rollback that frees the row comes later in this
    // same thread, so a waiting call would never return.
    EXPECT_FALSE(m.ReplaceAllkonto(QStringLiteral("1200"), 2, nullptr, 1, 1, QString()));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(
        QStringLiteral("Tekkis viga, kas keegi teine ei tee antud konto või allkontoga või lepinguga "
                       "kandeid?\nVeateade: ")));
    other.rollback();
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 2);
}

TEST_F(AllkontoTest, BuiltInPartnerDataFillsTheRecordSlots) {
    TdmZQMainData& m = open();
    std::array<char16_t, FirLink::kRecordLength> record{};
    // Number 0 finds nothing, even with the interactive flag set.
    EXPECT_FALSE(m.FindFirDataDb(0, true, FirLink::kSlotLength, record.data(), QString()));
    ASSERT_TRUE(m.FindFirDataDb(1, false, FirLink::kSlotLength, record.data(), QString()));
    EXPECT_EQ(Slot(record.data(), 0), QStringLiteral("PPUIT"));
    EXPECT_EQ(Slot(record.data(), 1), QStringLiteral("Põhjala Puit OÜ"));
    EXPECT_EQ(Slot(record.data(), 2), QStringLiteral("Tööstuse 48, 10416 Tallinn"));
    EXPECT_EQ(Slot(record.data(), 6), QStringLiteral("+372 600 1234"));
    EXPECT_EQ(Slot(record.data(), 8), QStringLiteral("arved@pohjalapuit.example"));
    // The contact persons are cut to what fits the slot.
    EXPECT_EQ(
        Slot(record.data(), 10),
        QStringLiteral("Kati Karu +372 600 1235, Peeter Paju +372 5555 1212").left(FirLink::kSlotLength - 1));

    // Through the binding: the company has no plug-in, so the module answers.
    ASSERT_TRUE(m.getFirLink()->FindFirData(QString(), 2, QString(), false));
    // The getters take no number and answer from the last lookup, so FindFirData has to succeed
    // first.
    EXPECT_EQ(m.getFirLink()->GetKood(), QStringLiteral("SKALA"));
    EXPECT_EQ(m.getFirLink()->GetKontaktid(), QStringLiteral("Tiina Tamm +372 453 2212"));
}

TEST_F(AllkontoTest, LongNameIsCutInsideItsSlotAndTheNextSlotStays) {
    exec({QStringLiteral("UPDATE PARTNER SET NIMI = :N, OMVORM = NULL, POSTAADR = NULL WHERE PART_ID = 5")},
         {{QStringLiteral("N"), QString(60, QLatin1Char('N'))}});
    TdmZQMainData& m = open();
    std::array<char16_t, FirLink::kRecordLength> record{};
    ASSERT_TRUE(m.FindFirDataDb(3, false, FirLink::kSlotLength, record.data(), QString()));
    // Of the 60 characters 49 remain, the last place in the slot being kept for the terminator.
    // Slot 2 is read next because an overlong name would spill into it.
    EXPECT_EQ(Slot(record.data(), 1), QString(49, QLatin1Char('N')));
    EXPECT_EQ(Slot(record.data(), 2), QStringLiteral("Riia mnt 101, 80010 Pärnu")); // AADR without POSTAADR
}

TEST_F(AllkontoTest, UnlinkedSubAccountAsksThePickerOnlyWhenInteractive) {
    // Kontoriabi OÜ gives up its own sub-account of the group, so that the
    // picker may link it here.
    exec({QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 9, 'Uus')"),
          QStringLiteral("DELETE FROM PART_AK_VAST WHERE PART_ID = 4 AND AKG_ID = 1")});
    TdmZQMainData& m = open();
    int asked = 0;
    int answer = 0;
    // The lambda holds asked and answer by reference, so setting answer later changes what the
    // next lookup gets. An answer of 0 means no partner was chosen.
    allkontoPicker.pick = [&](int nr, const QString& nimi, zq::db::Transaction& tr) {
        ++asked;
        EXPECT_EQ(nr, 9);
        EXPECT_EQ(nimi, QStringLiteral("Uus"));
        if (answer > 0) {
            // The link is written in the lookup's own transaction, so the lookup can see it before
            // anything is committed.
            zq::db::Query link(tr, QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) "
                                                  "VALUES (:P, 1, 9)"));
            link.setParam(QStringLiteral("P"), answer);
            link.execute();
        }
        return answer;
    };
    std::array<char16_t, FirLink::kRecordLength> record{};
    EXPECT_FALSE(m.FindFirDataDb(9, false, FirLink::kSlotLength, record.data(), QStringLiteral("Uus")));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(m.FindFirDataDb(9, true, FirLink::kSlotLength, record.data(), QStringLiteral("Uus")));
    EXPECT_EQ(asked, 1);
    answer = 4;
    // The earlier empty answer was not remembered: the picker is asked again, and the lookup goes
    // on to fill the record with the chosen partner's data.
    EXPECT_TRUE(m.FindFirDataDb(9, true, FirLink::kSlotLength, record.data(), QStringLiteral("Uus")));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Slot(record.data(), 0), QStringLiteral("KABI"));
}

} // namespace

namespace {

class ImpAkVasteTest : public ZQFinanceTest {
protected:
    // Gives the stored codes as code/sub-account/account, for example P2/2/1200. With no rows LIST
    // gives null, which turns into an empty string. A second row would show up after a comma, so
    // comparing the whole text also catches duplicates.
    QString mapping() {
        return value(QStringLiteral(
                         "SELECT LIST(IMP_AK || '/' || ALLKONTO_NR || '/' || KONTO_NR) FROM IMP_AK_VAST"))
            .toString();
    }
};

// The test plug-in maps codes for its report kind 2 and answers code
// "P" + the sub-account number.
TEST_F(ImpAkVasteTest, ThePluginsCodeIsStoredForTheSubAccountAndKeptCurrent) {
    // The plug-in is installed before open(), since the opened company is expected to have it
    // loaded already.
    installPlugin(pluginDir, QStringLiteral("DEMO"), QStringLiteral(ZQ_TEST_FIRLINK_LIB), key,
                  PluginSigning::Signed);
    TdmZQMainData& m = open();
    ASSERT_TRUE(m.getFirLink()->HasDll());
    EXPECT_TRUE(m.SaveImpAkVaste(2, false, QStringLiteral("Saare"), 1));
    // The call passed 1 but the plug-in saw kind 2, so the argument is translated on the way.
    EXPECT_EQ(m.getFirLink()->LastKind, 2);
    EXPECT_EQ(mapping(), QStringLiteral("P2/2/1200"));
    // Saving the same code again must not add a second row.
    EXPECT_TRUE(m.SaveImpAkVaste(2, false, QString(), 1));
    EXPECT_EQ(mapping(), QStringLiteral("P2/2/1200"));
    // An outdated code is planted to show that the next save overwrites the row in place.
    exec({QStringLiteral("UPDATE IMP_AK_VAST SET IMP_AK = 'VANA'")});
    EXPECT_TRUE(m.SaveImpAkVaste(2, false, QString(), 1));
    EXPECT_EQ(mapping(), QStringLiteral("P2/2/1200"));
    // Another report kind keeps no codes.
    EXPECT_TRUE(m.SaveImpAkVaste(3, false, QString(), 4));
    EXPECT_EQ(mapping(), QStringLiteral("P2/2/1200"));
}

TEST_F(ImpAkVasteTest, WithoutAPluginTheDatabaseAnswersAndNothingIsMapped) {
    TdmZQMainData& m = open();
    EXPECT_TRUE(m.SaveImpAkVaste(1, false, QString(), 1));
    EXPECT_EQ(m.getFirLink()->GetKood(), QStringLiteral("PPUIT"));
    // No partner stands behind number 77, so the lookup fails and the result is false.
    EXPECT_FALSE(m.SaveImpAkVaste(77, false, QString(), 1));
    EXPECT_TRUE(mapping().isEmpty());
}

} // namespace

namespace {

// A reader's company connection reads sub-accounts but cannot change them:
// the database refuses the procedures, not only the program.
TEST_F(AllkontoTest, AReaderMayNotAddOrDeleteSubAccounts) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    TdmZQMainData& m = zqLogin(QStringLiteral("lugeja1"));
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    // The refusals below prove something only under the reader's role, so the test stops here if
    // the connection got another one.
    ASSERT_EQ(m.RoleName(), QStringLiteral("LUGEJA"));
    zq::db::Transaction tr(m.dbFirma);
    EXPECT_EQ(m.GetKontoAkg(QStringLiteral("1200"), tr), 1);
    // Missing rights surface as a database exception, not as one of the result codes.
    EXPECT_THROW(m.LisaAllkontoNr(9, QStringLiteral("1200"), tr, QStringLiteral("x")), zq::db::DbError);
    tr.rollback();
    // ReplaceAllkonto runs in its own transaction here and turns the same kind of refusal into
    // false.
    EXPECT_FALSE(m.ReplaceAllkonto(QStringLiteral("1200"), 3, nullptr, 0, 1, QString()));
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 3), QStringLiteral("Pärnu Ehitus AS"));
}

} // namespace
