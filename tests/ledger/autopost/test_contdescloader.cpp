// Transaction types and their posting descriptions read from the demo
// central and company databases made from the schema scripts.

#include "ledger/autopost/contdesc_io.h"
#include "ledger/autopost/contdescloader.h"
#include "ledger/autopost/demo/demo_contdesc.h"
#include "ledger/autopost/demo/demo_pvv_posting.h"
#include "tests/ledger/autopost/contdesc_bytes.h"
#include "tests/support/error_of.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

using namespace zq::autopost;
using zq::Decimal;
using zq::test::execAsOwner;

namespace {

// The reference is not const because saving stamps Modified in the description.
QByteArray streamOf(ContDesc& desc) {
    return zq::test::saveBytes(desc);
}

// The name given here is stored inside the stream. It is separate from the KONTO_NIMI column, so a
// test can give the two different texts and see which of them a call returns.
QByteArray namedStream(const QString& name) {
    ContDesc desc;
    desc.Name = name;
    desc.Groups.Get(desc.NewGroup())->NewRow(-1);
    return streamOf(desc);
}

// SetUp builds both databases and a loader anew for each test, so a test may overwrite the demo
// descriptions or change the types without touching the next one.
class ContDescLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        central =
            zq::test::databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                         QStringLiteral("central.fdb"));
        company = zq::test::databaseFromSchema(
            folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("demo.fdb"));
        loader = std::make_unique<ContDescLoader>(central, company);
    }

    // The statement replaces a row with the same KONT_ID and inserts one otherwise, so a test can
    // overwrite a demo description, such as id 1, as well as add its own.
    static void storeDescription(zq::db::Database& db, int id, const QString& name, const QByteArray& bytes) {
        execAsOwner(db,
                    {QStringLiteral("UPDATE OR INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) "
                                    "VALUES (:I, :N, :S) MATCHING (KONT_ID)")},
                    {{QStringLiteral("I"), id}, {QStringLiteral("N"), name}, {QStringLiteral("S"), bytes}});
    }

    // The id and the store are variants so that a test can also store NULL in them. In these tests
    // store 1 is the central database and 2 the company. The code doubles as the name of the type.
    void addType(const QString& code, const QVariant& kontId, const QVariant& kontOma, int resOpt = 0,
                 const QString& dokTyyp = QStringLiteral("MO")) {
        execAsOwner(
            company,
            {QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                            "KONT_OMA, RES_OPT) VALUES (:D, :C, :C, :I, :O, :R)")},
            {{QStringLiteral("D"), dokTyyp},
             {QStringLiteral("C"), code},
             {QStringLiteral("I"), kontId},
             {QStringLiteral("O"), kontOma},
             {QStringLiteral("R"), resOpt}});
    }

    // Members are destroyed in reverse order: the loader goes first, then the databases, and the
    // folder with their files last. Keep the folder declared before the databases.
    zq::test::TempFolder folder;
    zq::db::Database central;
    zq::db::Database company;
    std::unique_ptr<ContDescLoader> loader;
};

TEST_F(ContDescLoaderTest, DemoTypesLoadTheirDescriptionsFromTheCompany) {
    struct Case {
        const char* code;
        // Builds a fresh description on each call, since the test changes Name2 and Name3 in what
        // it gets.
        std::unique_ptr<ContDesc> (*expected)();
        const char* dokTyyp;
        int kontId;
        const char* name;
        int resOpt;
    };
    const Case cases[] = {
        {"MYYK24", &demo::salesDescription, "MA", 1, "Müügiarve 24%", 2},
        {"OST24", &demo::purchaseDescription, "OA", 2, "Ostuarve 24%", 1},
        // The bank statement's pay-outs and customer receipts.
        {"PVVMAKSE", &demo::pvvValjamakseDescription, "PV", 3831, "Pangaväljavõtte väljamakse", 0},
        {"PVVLAEK", &demo::pvvLaekumineDescription, "PV", 5341, "Pangaväljavõtte laekumine", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(loader->LoadTehLiik(QString::fromUtf8(c.code)));
        ContDesc* desc = loader->Description();
        ASSERT_NE(desc, nullptr);
        std::unique_ptr<ContDesc> expected = c.expected();
        // The engine's texts replace the stored ones.
        expected->Name2 = QString::fromUtf8(c.dokTyyp);
        expected->Name3 = QString::fromUtf8(c.code);
        EXPECT_TRUE(desc->sameContent(*expected));
        EXPECT_EQ(desc->LoadedVersion, 3);
        EXPECT_EQ(desc->KontId, c.kontId);
        EXPECT_EQ(desc->KontOma, 2);
        EXPECT_EQ(loader->DescriptionName(), QString::fromUtf8(c.name));
        // With false the amount is not asked for, so an empty function can be passed.
        EXPECT_EQ(loader->GetResOpt(QString::fromUtf8(c.code), false, {}), c.resOpt);
    }
}

TEST_F(ContDescLoaderTest, TheStoreOfTheTypeDecidesWhichDatabaseIsRead) {
    // Both databases get a description with the id 50, so only the store of the type can tell
    // which of them was read.
    storeDescription(central, 50, QStringLiteral("Keskne kirjeldus"), namedStream(QStringLiteral("Keskne")));
    storeDescription(company, 50, QStringLiteral("Firma kirjeldus"),
                     namedStream(QStringLiteral("Firma oma")));
    addType(QStringLiteral("KESK"), 50, 1);
    addType(QStringLiteral("FIRMA"), 50, 2);

    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("KESK")));
    EXPECT_EQ(loader->Description()->Name, QStringLiteral("Keskne"));
    EXPECT_EQ(loader->DescriptionName(), QStringLiteral("Keskne kirjeldus"));
    EXPECT_EQ(loader->Description()->KontOma, 1);
    // Same id, other store: read again, now from the company.
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("FIRMA")));
    EXPECT_EQ(loader->Description()->Name, QStringLiteral("Firma oma"));
    EXPECT_EQ(loader->Description()->KontOma, 2);
    EXPECT_EQ(loader->Description()->Name3, QStringLiteral("FIRMA"));
}

TEST_F(ContDescLoaderTest, AKeptDescriptionIsReusedUntilTheTypePointsElsewhere) {
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
    ContDesc* first = loader->Description();
    // Saved in another window meanwhile: the kept copy serves the same type.
    storeDescription(company, 1, QStringLiteral("Muudetud"), namedStream(QStringLiteral("Muudetud")));
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
    // The same pointer shows that the stored change was not picked up. The name below is likewise
    // the one from the first load, not the one now in the table.
    EXPECT_EQ(loader->Description(), first);
    EXPECT_EQ(first->Name, QStringLiteral("Müügiarve 24%"));
    EXPECT_EQ(loader->DescriptionName(), QStringLiteral("Müügiarve 24%"));

    // The type itself is read every time: pointed at another description it
    // loads that one.
    execAsOwner(company, {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 2 WHERE TEH_LIIK_KOOD = 'MYYK24'")});
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
    EXPECT_EQ(loader->Description()->Name, QStringLiteral("Ostuarve 24%"));
    // Name2 comes from the type, not from the description: a sales type that points at the
    // purchase description still gives "MA".
    EXPECT_EQ(loader->Description()->Name2, QStringLiteral("MA"));

    // Dropped (as the typical-entry posting does), it is read afresh.
    execAsOwner(company, {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 1 WHERE TEH_LIIK_KOOD = 'MYYK24'")});
    loader->ForgetDescription();
    // Between this call and the next load there is no description, and the getter returns null.
    EXPECT_EQ(loader->Description(), nullptr);
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
    EXPECT_EQ(loader->Description()->Name, QStringLiteral("Muudetud"));
    EXPECT_EQ(loader->DescriptionName(), QStringLiteral("Muudetud"));
}

TEST_F(ContDescLoaderTest, TwoTypesOfOneDescriptionKeepTheCodesOfTheFirst) {
    // Points at the same id and store as MYYK24, which together are the key a kept description is
    // found by.
    addType(QStringLiteral("MYYK_KAUP"), 1, 2, 2, QStringLiteral("MA"));
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
    ContDesc* first = loader->Description();
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK_KAUP")));
    EXPECT_EQ(loader->Description(), first);
    // Name2 and Name3 are filled in when a description is read, and reuse does not touch them.
    // After such a load Name3 is therefore not the code of the type last asked for.
    EXPECT_EQ(first->Name3, QStringLiteral("MYYK24"));
}

TEST_F(ContDescLoaderTest, TheCodeIsLookedUpAsGivenAndKeptTrimmed) {
    // Trailing blanks do not matter in the database's comparison, but leading ones do. The error
    // below repeats the code as it was given, hence the two blanks before OST24.
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("OST24  ")));
    EXPECT_EQ(loader->Description()->Name3, QStringLiteral("OST24"));
    EXPECT_EQ(zq::test::ErrorOf([&] { loader->LoadTehLiik(QStringLiteral(" OST24")); }),
              "Ei leia tehinguliiki:  OST24");
}

TEST_F(ContDescLoaderTest, FailuresNameTheirCauseAndKeepOrReplaceTheDescriptionAsDocumented) {
    storeDescription(company, 60, QStringLiteral("Võõras"),
                     zq::test::DescBytes().text(QStringLiteral("VER$INF_FORMDESC")).i32(2).bytes());
    // The first 40 bytes of a valid stream: the tag and the version are whole, so reading starts
    // normally and then runs out of data.
    storeDescription(company, 61, QStringLiteral("Pooleli"), namedStream(QStringLiteral("Pooleli")).left(40));
    storeDescription(company, 62, QStringLiteral("Tühi sisu"), QByteArray());
    // An empty content and, two statements further on, a NULL one. Both count as a stream that
    // ends too early, not as a description without groups.
    storeDescription(company, 63, QStringLiteral("Uuem"),
                     zq::test::DescBytes().text(QStringLiteral("VER$INF")).i32(4).bytes());
    execAsOwner(company,
                {QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (64, 'Sisuta')")});
    // The id is 0 here and in the next type, but the store decides the error: with store 2 the id
    // is looked up and not found, with store 0 the posting counts as not set. NULL in both columns
    // gives the same error as zeros.
    addType(QStringLiteral("ID_NULL"), 0, 2);
    addType(QStringLiteral("MAARAMATA"), 0, 0);
    addType(QStringLiteral("NULLID"), QVariant(), QVariant());
    addType(QStringLiteral("OMA3"), 5, 3);
    addType(QStringLiteral("PUUDUB"), 999, 1);
    addType(QStringLiteral("VOORAS"), 60, 2);
    addType(QStringLiteral("POOLELI"), 61, 2);
    addType(QStringLiteral("TYHI"), 62, 2);
    addType(QStringLiteral("UUEM"), 63, 2);
    addType(QStringLiteral("SISUTA"), 64, 2);

    struct Case {
        const char* code;
        const char* message;
        bool keepsEarlier; // the failure comes before the stream is read
    };
    // Broken or missing content is reported with the stored name of the description around the
    // cause. A foreign tag and a newer format give their own message without that name.
    const Case cases[] = {
        {"EIOLE", "Ei leia tehinguliiki: EIOLE", true},
        {"ID_NULL", "Ei leia konteeringukirjeldust: 0", true},
        {"MAARAMATA", "Konteering määramata", true},
        {"NULLID", "Konteering määramata", true},
        {"OMA3", "Ootamatu iKONT_OMA väärtus", true},
        {"PUUDUB", "Ei leia konteeringukirjeldust: 999", true},
        {"VOORAS", "Wrong file format", false},
        {"UUEM", "Konteeringukirjelduse formaat on uuem kui kasutatav programm", false},
        {"POOLELI", "Konteeringukirjeldus \"Pooleli\" on vigane: Andmevoo lugemise viga", false},
        {"TYHI", "Konteeringukirjeldus \"Tühi sisu\" on vigane: Andmevoo lugemise viga", false},
        {"SISUTA", "Konteeringukirjeldus \"Sisuta\" on vigane: Andmevoo lugemise viga", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case starts with a good description in the loader. After a case that replaced it
        // this call reads the stream again; after the others it reuses the kept one.
        ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
        ContDesc* earlier = loader->Description();
        EXPECT_EQ(zq::test::ErrorOf([&] { loader->LoadTehLiik(QString::fromUtf8(c.code)); }), c.message);
        if (c.keepsEarlier) {
            // These errors arise while the type or the description's row is being looked up, so
            // the earlier description is still there, as the same object.
            EXPECT_EQ(loader->Description(), earlier);
        } else {
            ASSERT_NE(loader->Description(), nullptr);
            // The partly read description is the loaded one, under no key:
            // the next load of any type reads again.
            EXPECT_EQ(loader->Description()->KontId, 0);
            EXPECT_EQ(loader->Description()->KontOma, 0);
        }
    }
}

TEST_F(ContDescLoaderTest, AStoredStreamBeyondTheLimitIsNotFetched) {
    // The stream begins validly and exceeds the limit by just its own length, so the size is the
    // one reason to refuse it. The message gives the full length.
    QByteArray huge = namedStream(QStringLiteral("Suur"));
    huge.append(QByteArray(kMaxContDescBytes, 'x'));
    storeDescription(company, 70, QStringLiteral("Suur"), huge);
    addType(QStringLiteral("SUUR"), 70, 2);
    EXPECT_EQ(zq::test::ErrorOf([&] { loader->LoadTehLiik(QStringLiteral("SUUR")); }),
              QStringLiteral("Konteeringukirjeldus \"Suur\" on vigane: kirjeldus on liiga suur (%1 baiti)")
                  .arg(huge.size())
                  .toStdString());
    // Nothing was loaded before, and the refusal comes before a new description is put in place,
    // so the loader still holds none.
    EXPECT_EQ(loader->Description(), nullptr);
}

TEST_F(ContDescLoaderTest, SubLedgerOptionFollowsTheSignOfTheDocumentWhenAsked) {
    struct Case {
        int stored;
        bool adjust;
        const char* amount;
        int expected;
    };
    // For a negative amount the options swap in pairs, 1 with 3 and 2 with 4: a stored 2 with
    // -10.00 gives 4, and a stored 4 with -5 gives 2. The options 0, 5 and 6 stay as they are, and
    // so does any option when the amount is zero or positive or no adjusting is asked for.
    const Case cases[] = {
        {2, true, "-10.00", 4}, {2, false, "-10.00", 2}, {6, true, "-10.00", 6}, {6, false, "-1", 6},
        {1, true, "-0.01", 3},  {3, true, "-5", 1},      {4, true, "-5", 2},     {5, true, "-5", 5},
        {2, true, "10.00", 2},  {2, true, "0", 2},       {0, true, "-5", 0},
    };
    // The types RES0 to RES6 have no posting set, which LoadTehLiik would refuse. The option is
    // read without a description, so that does not matter here.
    for (int i = 0; i < 7; ++i)
        addType(QStringLiteral("RES%1").arg(i), 0, 0, i);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.adjust << " " << c.amount);
        int asked = 0;
        const qint32 result = loader->GetResOpt(QStringLiteral("RES%1").arg(c.stored), c.adjust, [&] {
            ++asked;
            return Decimal::fromString(QString::fromUtf8(c.amount));
        });
        EXPECT_EQ(result, c.expected);
        // The amount is asked for at most once, and not at all when adjusting is off or the stored
        // option is 0. It is asked for with 5 and 6 too, although their result does not depend on
        // it.
        EXPECT_EQ(asked, c.adjust && c.stored != 0 ? 1 : 0);
    }
    EXPECT_EQ(zq::test::ErrorOf([&] { loader->GetResOpt(QStringLiteral("EIOLE"), false, {}); }),
              "Ei leia tehinguliiki: EIOLE");
}

TEST_F(ContDescLoaderTest, ADescriptionOfTheCallerIsNotFreedByTheLoader) {
    ContDesc own;
    own.Name = QStringLiteral("Oma");
    // False leaves the ownership with the caller. The description here is a local variable, so a
    // loader that deleted it would corrupt memory.
    loader->SetDescription(&own, false);
    EXPECT_EQ(loader->Description(), &own);
    // The load puts another description in place of the caller's and must let go of the old one
    // without freeing it. Reading its name afterwards touches the object once more.
    ASSERT_TRUE(loader->LoadTehLiik(QStringLiteral("MYYK24")));
    EXPECT_NE(loader->Description(), &own);
    EXPECT_EQ(own.Name, QStringLiteral("Oma"));
}

} // namespace

// A document's confirm reads its type's sub-ledger option inside its own
// open transaction and starts none for it: what that transaction changed is
// seen and it stays open, also when the type is missing. A transaction that
// is not running, or one of the central database, is not used.
TEST_F(ContDescLoaderTest, SubLedgerOptionIsReadInTheCallersOpenTransaction) {
    // Committed with option 2 before the transaction starts, so 2 marks a read from outside it and
    // 1 a read from inside.
    addType(QStringLiteral("RESX"), 0, 0, 2);
    zq::db::Transaction tr(company);
    tr.start();
    zq::db::Query(tr, QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = 1 WHERE TEH_LIIK_KOOD = 'RESX'"))
        .execute();
    // The uncommitted 1 is visible only through the transaction passed in. With adjusting and the
    // amount -3 further down, that 1 turns into 3, whereas the committed 2 would have given 4.
    EXPECT_EQ(loader->GetResOpt(QStringLiteral("RESX"), false, {}, &tr), 1);
    EXPECT_TRUE(tr.isActive());
    // On its own the loader sees only what is committed.
    EXPECT_EQ(loader->GetResOpt(QStringLiteral("RESX"), false, {}), 2);
    // The payment's counterpart follows the option read in the transaction.
    EXPECT_EQ(
        loader->GetResOpt(
            QStringLiteral("RESX"), true, [] { return Decimal::fromString(QStringLiteral("-3")); }, &tr),
        3);
    EXPECT_EQ(zq::test::ErrorOf([&] { loader->GetResOpt(QStringLiteral("EIOLE"), false, {}, &tr); }),
              "Ei leia tehinguliiki: EIOLE");
    EXPECT_TRUE(tr.isActive());
    // This transaction is running, but on the wrong database. The loader passes it over and reads
    // the company on its own, which gives the committed 2.
    zq::db::Transaction other(central);
    other.start();
    EXPECT_EQ(loader->GetResOpt(QStringLiteral("RESX"), false, {}, &other), 2);
    other.commit();
    tr.rollback();
    // After the rollback the stored option is 2 again. The ended transaction is still passed in,
    // and the loader reads without it and does not start it again.
    EXPECT_EQ(loader->GetResOpt(QStringLiteral("RESX"), false, {}, &tr), 2);
    EXPECT_FALSE(tr.isActive());
}
