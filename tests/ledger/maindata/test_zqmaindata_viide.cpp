/*
 * Tests how reference numbers are made, found and attached to ARVE rows, and how the register
 * refuses a reference without a sub-account. SetUp brings the rows and both generators to a known
 * start, from which the expected numbers and keys follow. NewViitenumber builds on the counter and
 * the company's length and asks the lookup broker about its result; the Find methods search with a
 * transaction given by the caller. User messages are caught by scripted dialogs and compared as
 * text.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/ee_codes.h"

#include <QSet>

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;

namespace {

// A broker whose reference-number check answers from a set, like the
// warehouse program's broker that knows the partners' numbers.
struct ReferenceBroker : TZQLookupBroker {
    // Field checks play no part in these tests, so the override does nothing.
    void CheckFieldText(zq::db::Field&, const QString&, zq::db::Transaction*) override {}
    // The question is noted before it is answered, so asked keeps rejected numbers too and shows
    // the order in which they were tried.
    bool FindByViitenumber(const QString& viitenumber) override {
        asked << viitenumber;
        return used.contains(viitenumber);
    }
    QSet<QString> used;
    QStringList asked;
};

class ViideTest : public ZQFinanceTest {
protected:
    // The base class prepares the database first; the clean-up needs it. With both generators at
    // 3, the next ARVE_ID and the next reference counter are both 4.
    void SetUp() override {
        ZQFinanceTest::SetUp();
        // The cases count on the demo's first three references and the
        // counters after them, not on the further demo references.
        exec({QStringLiteral("DELETE FROM ARVE WHERE ARVE_ID > 3"),
              QStringLiteral("SET GENERATOR ARVE_ID_GEN TO 3"),
              QStringLiteral("SET GENERATOR GEN_VIITENUMBER TO 3")});
    }
    // The length is kept with the company's row in the central database. The tests that change it
    // do so before open(), so the module works with the new value.
    void setLength(int length) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET VIITE_NR_PIKKUS = :L WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("L"), length}});
    }
    int arveCount() { return count(QStringLiteral("SELECT COUNT(*) FROM ARVE")); }
};

TEST_F(ViideTest, NewNumbersHaveTheCompanysLengthAndACheckDigit) {
    TdmZQMainData& m = open(); // length 7, the generator stands at 3
    const QString first = m.NewViitenumber();
    // The counter moves from 3 to 4 and fills six digits as 100004. Weighted 7, 3, 1 from the
    // right the digits give 4*7 + 1*1 = 29, and 1 more reaches the next ten, hence 1000041.
    EXPECT_EQ(first, QStringLiteral("1000041"));
    const QString second = m.NewViitenumber();
    EXPECT_EQ(second.size(), 7);
    EXPECT_TRUE(IsValidViitenumber(second));
    EXPECT_NE(first, second);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(ViideTest, LengthFourGivesThreeDigitsAndTheCheckDigit) {
    setLength(4);
    // The first counter value is then 1. Three digits leave room for 101, whose weighted sum 7 + 1
    // = 8 asks for check digit 2, so the whole number is 1012.
    exec({QStringLiteral("SET GENERATOR GEN_VIITENUMBER TO 0")});
    TdmZQMainData& m = open();
    const QString number = m.NewViitenumber();
    EXPECT_EQ(number.size(), 4);
    EXPECT_TRUE(number.startsWith(QStringLiteral("101")));
    EXPECT_TRUE(IsValidViitenumber(number));
}

TEST_F(ViideTest, AWrongLengthIsReportedAndGivesNoNumber) {
    // 3 and 21 lie just outside the accepted 4...20; 0 counts as not set and has its own message.
    const struct {
        int length;
        const char* message;
    } cases[] = {{0, "Viga: Viitenumbri pikkus määramata !"},
                 {3, "Viga: Viitenumbri pikkus peab olema 4...20 !"},
                 {21, "Viga: Viitenumbri pikkus peab olema 4...20 !"}};
    for (const auto& c : cases) {
        setLength(c.length);
        // Fresh dialogs per case keep the messages apart, so exactly one is expected each time.
        // The scope ends with the loop pass and gives the place back to the fixture's dialogs.
        ScriptedUserDialogs local;
        UserDialogsScope scope(local);
        TdmZQMainData& m = open();
        EXPECT_TRUE(m.NewViitenumber().isEmpty()) << c.length;
        EXPECT_EQ(local.Messages(), QStringList{QString::fromUtf8(c.message)}) << c.length;
    }
}

TEST_F(ViideTest, ANumberTheBrokerKnowsIsSkipped) {
    TdmZQMainData& m = open();
    ReferenceBroker broker;
    broker.used.insert(QStringLiteral("1000041"));
    m.setLookupBroker(&broker);
    // Counter 4 gives the taken 1000041, so the next value is drawn: 100005 sums to 5*7 + 1 = 36,
    // check digit 4. The skipped counter value is not used again.
    EXPECT_EQ(m.NewViitenumber(), QStringLiteral("1000054"));
    EXPECT_EQ(broker.asked, (QStringList{QStringLiteral("1000041"), QStringLiteral("1000054")}));
    // The broker is a local object and the module holds a pointer to it, so the pointer is cleared
    // before the broker goes away.
    m.setLookupBroker(nullptr);
}

TEST_F(ViideTest, AStoredCustomerReferenceIsFoundWithoutChange) {
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    // Adding is allowed and another name, document and partner are passed, yet a stored reference
    // wins: row 1 is returned, its partner stays 1 and no row is added.
    EXPECT_EQ(m.FindAddViide(QStringLiteral("1000012"), 0, true, QStringLiteral("muu nimi"), tr,
                             QStringLiteral("X"), 5),
              1);
    EXPECT_FALSE(tr.isActive()); // started and committed by the search
    EXPECT_EQ(arveCount(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT PART_ID FROM ARVE WHERE ARVE_ID = 1")), 1);
    // An empty reference gives 0 even with adding allowed, so blank input cannot create a row.
    EXPECT_EQ(m.FindAddViide(QString(), 0, true, QString(), tr, QString(), 0), 0);
}

TEST_F(ViideTest, ANewCustomerReferenceAttachesToTheRowNamedBySubAccountAndDocument) {
    // The name is built as sub-account, hyphen, document number: 3 and MA-9 give "3-MA-9". The
    // call passes no sub-account; it is derived from partner 5.
    exec({QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (20, '3-MA-9')")});
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    // Partner 5 is linked to customer sub-account 3.
    EXPECT_EQ(m.FindAddViide(QStringLiteral("1000067"), 0, false, QString(), tr, QStringLiteral("MA-9"), 5),
              20);
    // The match also fills the row: sub-account, group, partner and reference are written although
    // adding was not allowed. That flag governs new rows, not completing an existing one.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ALLKONTO_NR || '/' || AKG_ID || '/' || PART_ID || '/' || KLIENDI_VIIDE "
                             "FROM ARVE WHERE ARVE_ID = 20"))
            .toString(),
        QStringLiteral("3/1/5/1000067"));

    // Without such a row nothing is found, unless adding is asked.
    EXPECT_EQ(m.FindAddViide(QStringLiteral("1000070"), 0, false, QString(), tr, QStringLiteral("MA-10"), 5),
              0);
    EXPECT_EQ(arveCount(), 4);
    const int added =
        m.FindAddViide(QStringLiteral("1000070"), 0, true, QString(), tr, QStringLiteral("MA-10"), 5);
    // Row 20 got its key by hand and did not move the generator, which still stands at 3.
    EXPECT_EQ(added, 4); // from ARVE_ID_GEN
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT NIMI || '/' || ALLKONTO_NR || '/' || PART_ID FROM ARVE WHERE ARVE_ID = :I"),
                    {{QStringLiteral("I"), added}})
                  .toString(),
              QStringLiteral("3-MA-10/3/5"));
}

TEST_F(ViideTest, APurchaseReferenceNeedsTheSubAccount) {
    // Partner 6 has no sub-account linked to it, and partner 0 names nobody. In both cases no
    // sub-account can be derived, so 0 comes back and nothing is added in spite of the flag.
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (6, 'Sidumata')")});
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    EXPECT_EQ(m.FindAddOstuViide(QStringLiteral("OV-1"), 0, true, QString(), tr, QStringLiteral("A-1"), 6),
              0);
    EXPECT_EQ(m.FindAddOstuViide(QStringLiteral("OV-1"), 0, true, QString(), tr, QStringLiteral("A-1"), 0),
              0);
    EXPECT_EQ(arveCount(), 3);
    // The supplier's number is looked up only within the sub-account.
    EXPECT_EQ(m.FindAddOstuViide(QStringLiteral("88120047"), 2, false, QString(), tr, QString(), 0), 3);
    EXPECT_EQ(m.FindAddOstuViide(QStringLiteral("88120047"), 1, false, QString(), tr, QString(), 0), 0);
}

TEST_F(ViideTest, TwoReferencesOfDifferentRowsWarnAndThePurchaseReferenceWins) {
    // Both rows sit on sub-account 2 of group 1, so the two references are each valid alone and
    // disagree only when searched together.
    exec(
        {QStringLiteral(
             "INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, OSTU_VIIDE) VALUES (7, 'o', 2, 1, 'P7')"),
         QStringLiteral(
             "INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, KLIENDI_VIIDE) VALUES (9, 'k', 2, 1, "
             "'1000083')")});
    TdmZQMainData& m = open();
    zq::db::Transaction tr(m.dbFirma);
    // The purchase reference comes first in the arguments, the customer's second. They point to
    // rows 7 and 9; the result is 7, with one warning naming both references, the partner and the
    // document.
    EXPECT_EQ(m.FindArveViide(QStringLiteral("P7"), QStringLiteral("1000083"), false, QString(), tr,
                              QStringLiteral("D1"), 3, 2),
              7);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{
                  QStringLiteral("Hoiatus: arveviite otsing ei lahendu üheselt (ostuviide 'P7', kliendiviide "
                                 "'1000083', partner '3', dok.nr 'D1')")});
    EXPECT_EQ(m.FindArveViide(QStringLiteral("P7"), QString(), false, QString(), tr, QString(), 3, 2), 7);
    EXPECT_EQ(m.FindArveViide(QString(), QStringLiteral("1000083"), false, QString(), tr, QString(), 3, 2),
              9);
    // Still the one warning from the first search: a lookup by a single reference has nothing to
    // disagree with.
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(ViideTest, AReferenceWithoutSubAccountIsRefusedOnPost) {
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& arve = m.quArve();
    arve.open();
    const struct {
        const char* column;
        const char* message;
    } cases[] = {{"KLIENDI_VIIDE", "Kliendi viide nõuab ka allkonto veeru täidetust!"},
                 {"OSTU_VIIDE", "Ostuviide nõuab ka allkonto veeru täidetust!"}};
    for (const auto& c : cases) {
        arve.append();
        arve.setValue(QStringLiteral("NIMI"), QStringLiteral("Viide"));
        arve.setValue(QStringLiteral("ALLKONTO_NR"), 0);
        arve.setValue(QString::fromLatin1(c.column), QStringLiteral("123"));
        // A post that goes through would skip the catch, so ADD_FAILURE marks that case; otherwise
        // a missing refusal would pass unnoticed.
        try {
            arve.post();
            ADD_FAILURE() << c.column;
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // The refused row stays in insert state with its values, so the user can fill in the
        // sub-account and post the same row again, as the next two lines do.
        EXPECT_EQ(arve.state(), zq::db::DataSetState::Insert);
        arve.setValue(QStringLiteral("ALLKONTO_NR"), 2);
        arve.post();
    }
    m.commitBaasAndmed();
    // The three demo rows plus one completed row per case.
    EXPECT_EQ(arveCount(), 5);
}

} // namespace
