/*
 * Checks how FirLink binds a company's plug-in: it accepts a library only with a signature that
 * fits the pinned key and the company, runs it from a copy in memory, and sends each request to
 * the library or to a fallback. Each test installs a built test library in a temporary folder,
 * signed in a chosen way with a key pair of its own, and hands FirLink the public half.
 * PluginCounters and RecordingFallback show which side was asked. The link's destructor does the
 * clean-up, so clean-up counts are read after its scope has closed.
 */
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

#include <QFileInfo>
#include <QSet>

using namespace zq::test;
using namespace zq::ledger;

namespace {

// A fallback that records what it was asked.
struct RecordingFallback : TFirLinkFallback {
    bool FindFirDataDb(const QString& importCode, int allkontoNr, int lastKind, bool create, int slotLength,
                       char16_t* record, const QString& allkontoNimi) override {
        // The flag is written as 1 or 0, so "IMP|5|0|1|50|Nimi" means import code IMP, sub-account
        // 5, kind 0, create wanted, slots of 50 characters and the name Nimi.
        asked = QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(importCode)
                    .arg(allkontoNr)
                    .arg(lastKind)
                    .arg(create)
                    .arg(slotLength)
                    .arg(allkontoNimi);
        const std::u16string code = u"DB1";
        std::copy(code.begin(), code.end(), record);
        // The terminator ends the code inside its slot, so GetKood returns DB1 and not the rest of
        // the slot.
        record[code.size()] = u'\0';
        return true;
    }
    bool canLinkPartnersDb() override { return linkPartners; }
    QString asked;
    // Off at first, so a test can switch it on and see the link's answer follow.
    bool linkPartners = false;
};

const QString kCode = QStringLiteral("AB");

// The inodes of the in-memory library copies mapped for a file name.
QSet<QByteArray> mappedCopies(const char* fileName) {
    // A library is mapped in several segments that share one inode, so the set counts it once,
    // while a second copy under the same name adds another inode.
    QSet<QByteArray> inodes;
    for (const QByteArray& line : ReadAll(QStringLiteral("/proc/self/maps")).split('\n')) {
        if (!line.contains(QByteArray("memfd:zq-library:").append(fileName)))
            continue;
        // On Linux a maps line holds the address range, rights, offset, device, inode and path, so
        // the inode is field 4 counted from 0. The blanks that pad the columns must be folded
        // first, or the split would yield empty fields.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4)
            inodes.insert(fields[4]);
    }
    return inodes;
}

class FirLinkTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Made anew for every test, so a signature from one test means nothing in another.
    TestKeyPair key = makeEd25519Key();
    QString install(const QString& built, PluginSigning signing, const QString& code = QStringLiteral("AB")) {
        return installPlugin(folder.path(), code, built, key, signing);
    }
};

// Blanks around the code are trimmed, but one inside it is refused. Slashes and dots could lead to
// another file and are refused too, as are letters outside ASCII. " ABC_1" passes with five
// characters after trimming, while the six of "ABCDEF" are too many.
TEST_F(FirLinkTest, LibraryPathIsTheProgramFolderAndOnlyAPlainCompanyCode) {
    struct Case {
        const char* code;
        bool valid;
    };
    const Case cases[] = {{"AB ", true},  {" ABC_1", true}, {"a-b", true}, {"../x", false},
                          {"A/B", false}, {"A.B", false},   {"", false},   {"ABCDEF", false},
                          {"A B", false}, {"Ä", false}};
    for (const Case& c : cases) {
        const QString path = FirLink::LibraryPath(folder.path(), QString::fromUtf8(c.code));
        EXPECT_EQ(!path.isEmpty(), c.valid) << c.code;
        if (c.valid) {
            EXPECT_EQ(path, folder.file(QString::fromUtf8(c.code).trimmed() + QStringLiteral("_firlink.so")));
        }
    }
    // Without a program folder there is no path at all, not a relative one.
    EXPECT_TRUE(FirLink::LibraryPath(QString(), QStringLiteral("AB")).isEmpty());
}

TEST_F(FirLinkTest, SignedPluginIsBoundAndAnswers) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    PluginCounters plugin(path);
    {
        // No fallback is given, so each answer below has to come from the library.
        FirLink link(nullptr, kCode, path, key.publicPem);
        ASSERT_TRUE(link.HasDll()) << link.loadError().toStdString();
        EXPECT_TRUE(link.CanFind());
        EXPECT_TRUE(link.CanLinkPartners());
        EXPECT_TRUE(link.loadError().isEmpty());
        // Binding alone does not start the plug-in; that waits for Startup.
        EXPECT_FALSE(link.startAttempted());
        EXPECT_TRUE(link.Startup(false));
        EXPECT_TRUE(link.Started());
        EXPECT_EQ(plugin.startups(), 1);

        // Starts as true, so the false found below must have been written by the call. The return
        // value tells whether the plug-in took a decision, and accepted tells which one.
        bool accepted = true;
        EXPECT_TRUE(link.KontrolliAruTyyp(1, accepted));
        EXPECT_FALSE(accepted);
        std::int32_t given = 0;
        EXPECT_TRUE(link.KontrolliAruTyyp(2, accepted, &given));
        EXPECT_TRUE(accepted);
        EXPECT_EQ(given, 4711);                           // the plug-in's own context came back by value
        EXPECT_FALSE(link.KontrolliAruTyyp(3, accepted)); // 0x100: the lowest byte is 0

        // LastKind is a field of the link rather than an argument, so it has to be set before the
        // search that should pass it on.
        link.LastKind = 2;
        ASSERT_TRUE(link.FindFirData(QString(), 12, QStringLiteral("Õun"), false));
        EXPECT_EQ(plugin.lastKind(), 2);
        // The test library builds its answer from the request: 12 gives P12 and Õun gives Õun AS,
        // which also shows that letters outside ASCII survive the way there and back.
        EXPECT_EQ(link.GetKood(), QStringLiteral("P12"));
        EXPECT_EQ(link.GetNimi(), QStringLiteral("Õun AS"));
        EXPECT_EQ(link.GetAadress(), QStringLiteral("Pikk 1, Tallinn"));
        EXPECT_EQ(link.GetKontaktid(), QStringLiteral("Mari 5550101, Jüri 5550102"));
        EXPECT_TRUE(link.GetNimeLisa().isEmpty());
        // A code that fills its slot is returned whole, without the name after it.
        ASSERT_TRUE(link.FindFirData(QStringLiteral("PIKK"), 12, QStringLiteral("X"), true));
        EXPECT_EQ(link.GetKood(), QString(50, u'K'));
        // Not found: the record keeps what it had.
        EXPECT_FALSE(link.FindFirData(QString(), 0, QString(), false));
        // Callers must go by the returned bool, because after a miss the getters still give the
        // previous find.
        EXPECT_EQ(link.GetNimi(), QStringLiteral("X AS"));
        // Neither the searches nor the miss end the start; the clean-up comes with the destructor
        // at the end of this block.
        EXPECT_EQ(plugin.cleanups(), 0);
    }
    EXPECT_EQ(plugin.cleanups(), 1);
    // The clean-up receives the same context value that the plug-in reported through given.
    EXPECT_EQ(plugin.cleanupContext(), 4711);
}

TEST_F(FirLinkTest, CleanupOnlyAfterAStart) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    PluginCounters plugin(path);
    { FirLink link(nullptr, kCode, path, key.publicPem); }
    // This link was bound but never started, so its destructor had nothing to clean up.
    EXPECT_EQ(plugin.cleanups(), 0);
    {
        FirLink link(nullptr, kCode, path, key.publicPem);
        link.Startup(true);
        link.Cleanup(); // an explicit clean-up ends the start
        EXPECT_FALSE(link.Started());
        EXPECT_FALSE(link.startAttempted());
    }
    // Still one: the destructor does not repeat a clean-up already done by hand.
    EXPECT_EQ(plugin.cleanups(), 1);
}

class FirLinkRefusedTest : public FirLinkTest, public ::testing::WithParamInterface<PluginSigning> {};

// A library that is not signed with the pinned key is never loaded: its
// code does not run, and the binding answers through the fallback.
TEST_P(FirLinkRefusedTest, IsNotLoaded) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), GetParam());
    RecordingFallback fallback;
    FirLink link(&fallback, kCode, path, key.publicPem);
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(link.HasDll());
    EXPECT_FALSE(link.loadError().isEmpty());
    // Searching remains possible because the fallback takes the library's place.
    EXPECT_TRUE(link.CanFind());
    // Startup reports success even with nothing to start, so a refused library does not stop the
    // caller; Started tells the difference.
    EXPECT_TRUE(link.Startup());
    EXPECT_FALSE(link.Started());
    EXPECT_TRUE(link.FindFirData(QStringLiteral("IMP"), 5, QStringLiteral("Nimi"), true));
    EXPECT_EQ(fallback.asked, QStringLiteral("IMP|5|0|1|50|Nimi"));
    EXPECT_EQ(link.GetKood(), QStringLiteral("DB1"));
}

// Four ways for a signature not to fit: none at all, changed content, a key other than the pinned
// one, and a signature made for another company.
INSTANTIATE_TEST_SUITE_P(Signing, FirLinkRefusedTest,
                         ::testing::Values(PluginSigning::Unsigned, PluginSigning::Tampered,
                                           PluginSigning::OtherKey, PluginSigning::OtherCompany));

// A plug-in signed for one company is not taken for another's: neither copied
// under the other company's name with its signature file, nor opened as
// the other company's.
TEST_F(FirLinkTest, PluginOfAnotherCompanyIsRefused) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    const QString copied = folder.file(QStringLiteral("CD_firlink.so"));
    // The library and its signature are copied unchanged and the new file name suits company CD,
    // so only the company bound into the signature can cause the refusal.
    ASSERT_TRUE(QFile::copy(path, copied));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral(".sig"), copied + QStringLiteral(".sig")));
    {
        FirLink link(nullptr, QStringLiteral("CD"), copied, key.publicPem);
        EXPECT_FALSE(link.IsLoaded());
        EXPECT_TRUE(link.loadError().contains(QStringLiteral("allkiri ei ole kehtiv")))
            << link.loadError().toStdString();
    }
    {
        // Here the files stay where they were signed, and only the company code handed to the link
        // differs.
        FirLink link(nullptr, QStringLiteral("CD"), path, key.publicPem);
        EXPECT_FALSE(link.IsLoaded());
    }
    {
        // The counterpart: blanks around the code are ignored, so the rightful company is still
        // recognised.
        FirLink link(nullptr, QStringLiteral(" AB "), path, key.publicPem);
        EXPECT_TRUE(link.IsLoaded()) << link.loadError().toStdString();
    }
}

// The library runs from the bytes whose signature was checked, held in
// memory: the file itself is not mapped, so swapping it after the check
// changes nothing.
TEST_F(FirLinkTest, TheCheckedBytesAreTheOnesLoaded) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    PluginCounters plugin(path);
    FirLink link(nullptr, kCode, path, key.publicPem);
    ASSERT_TRUE(link.HasDll()) << link.loadError().toStdString();
    // Both sides are checked: the path on disk must be missing from the process's mappings, and
    // the memory copy must be among them.
    const QByteArray maps = ReadAll(QStringLiteral("/proc/self/maps"));
    EXPECT_FALSE(maps.contains(path.toUtf8())) << maps.toStdString();
    EXPECT_TRUE(maps.contains("memfd:zq-library:AB_firlink.so")) << maps.toStdString();
    // The file is overwritten with the library that lacks FindFirData. That the search below still
    // answers Pirn AS shows that the bound code did not change with it.
    writeAll(path, ReadAll(QStringLiteral(ZQ_TEST_FIRLINK_PARTIAL_LIB)));
    EXPECT_TRUE(link.Startup(false));
    EXPECT_TRUE(link.FindFirData(QString(), 3, QStringLiteral("Pirn"), false));
    EXPECT_EQ(link.GetNimi(), QStringLiteral("Pirn AS"));
}

// A library the loader keeps after unloading (the full test plug-in is one)
// must not be handed back when another company's library is loaded next.
TEST_F(FirLinkTest, AnUnloadedPluginIsNeverTakenForTheNextOne) {
    const QString full = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    const QString partial =
        install(QStringLiteral(ZQ_TEST_FIRLINK_PARTIAL_LIB), PluginSigning::Signed, QStringLiteral("CD"));
    QSet<QByteArray> copies;
    // The first round loads both libraries afresh; the later ones repeat this while the kept
    // library is still in memory.
    for (int round = 0; round < 3; ++round) {
        {
            FirLink link(nullptr, kCode, full, key.publicPem);
            EXPECT_TRUE(link.HasDll()) << link.loadError().toStdString();
        }
        FirLink link(nullptr, QStringLiteral("CD"), partial, key.publicPem);
        EXPECT_TRUE(link.IsLoaded()) << link.loadError().toStdString();
        // The partial library has no FindFirData. A true here would mean that the full library had
        // been handed back in its place.
        EXPECT_FALSE(link.HasDll()) << round;
        if (round == 0)
            copies = mappedCopies("AB_firlink.so");
    }
    // the kept library is taken again rather than mapped once more
    EXPECT_EQ(mappedCopies("AB_firlink.so"), copies);
    // Two empty sets would also be equal, so this makes sure that the comparison saw a mapping.
    EXPECT_FALSE(copies.isEmpty());
}

TEST_F(FirLinkTest, NoPinnedKeyRefusesEvenASignedLibrary) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    // The signature is good, but an empty key leaves nothing to check it against, so the library
    // is refused rather than accepted unchecked.
    FirLink link(nullptr, kCode, path, QByteArray());
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(link.CanFind());
}

TEST_F(FirLinkTest, MissingLibraryWithoutFallbackFindsNothing) {
    FirLink link(nullptr, kCode, folder.file(QStringLiteral("XY_firlink.so")), key.publicPem);
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(link.CanFind());
    EXPECT_FALSE(link.CanLinkPartners());
    bool accepted = true;
    // False here means that nobody decided about the type, not that it was turned down.
    EXPECT_FALSE(link.KontrolliAruTyyp(1, accepted));
    EXPECT_FALSE(link.FindFirData(QString(), 1, QString(), false));
    EXPECT_TRUE(link.GetKood().isEmpty());
    EXPECT_TRUE(link.Startup());
    // The attempt is remembered although there was no library to start.
    EXPECT_TRUE(link.startAttempted());
}

TEST_F(FirLinkTest, RelativePathIsRefused) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_LIB), PluginSigning::Signed);
    // The bare file name is all that differs from a path that would load.
    FirLink link(nullptr, kCode, QFileInfo(path).fileName(), key.publicPem);
    EXPECT_FALSE(link.IsLoaded());
}

// Without FindFirData the library counts as missing for HasDll, while its
// other exports are still called.
TEST_F(FirLinkTest, LibraryWithoutFindUsesTheFallbackAndItsOtherExports) {
    const QString path = install(QStringLiteral(ZQ_TEST_FIRLINK_PARTIAL_LIB), PluginSigning::Signed);
    PluginCounters plugin(path);
    RecordingFallback fallback;
    {
        FirLink link(&fallback, kCode, path, key.publicPem);
        EXPECT_TRUE(link.IsLoaded());
        EXPECT_FALSE(link.HasDll());
        EXPECT_FALSE(link.CanLinkPartners());
        // Switched after the link was made: the link asks the fallback on each call and keeps no
        // earlier answer.
        fallback.linkPartners = true;
        EXPECT_TRUE(link.CanLinkPartners());
        EXPECT_TRUE(link.Startup());
        EXPECT_EQ(plugin.startups(), 1);
        bool accepted = false;
        EXPECT_TRUE(link.KontrolliAruTyyp(2, accepted));
        EXPECT_TRUE(accepted);
        link.LastKind = 2;
        EXPECT_TRUE(link.FindFirData(QString(), 7, QString(), false));
        // The empty import code and name leave nothing between their bars; the 2 is LastKind,
        // which reaches the fallback just as it reaches a plug-in.
        EXPECT_EQ(fallback.asked, QStringLiteral("|7|2|0|50|"));
        EXPECT_EQ(plugin.finds(), 0);
    }
    // The clean-up goes by the start, not by HasDll, so this library gets its one call as well.
    EXPECT_EQ(plugin.cleanups(), 1);
}

} // namespace
