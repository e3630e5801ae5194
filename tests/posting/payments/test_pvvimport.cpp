// Bank statements imported through the signed test plug-in into the staging
// tables of the demo company: duplicates, a file imported again, the code
// check with its default types, own accounts, and failures that leave
// nothing staged.

#include "posting/desktop/kanneimport_run.h"
#include "posting/payments/dmpvvimport.h"
#include "posting/payments/import_sessions.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/posting/payments/camt_writer.h"

#include "core/db/decimal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// Runs statement imports from a camt file on disk to the demo company's tables, and checks the
// rows, session records, log and dialogs they leave. The fixture stores a signed plug-in and an
// import definition; a test then sets the code mapping, writes the file, scripts the answers to
// expected questions and calls runImport(). By default rows go to the staging tables PVV_PAIS and
// PVV_READ, while the direct posting tests switch staging off and look at KANDE_HEAD instead. Two
// tests go without the plug-in: one feeds date texts to the variable bridge, the other asks the
// duplicate rule directly.
const QString kEurAccount = QStringLiteral("EE382200221020145685");
// A second account the demo company owns; statements of an account it does not own are refused.
const QString kAnyAccount = QStringLiteral("EE887700770000123453");
// The bare file name is what gets signed, and it is also the key of the installed version in the
// ini file.
const QString kLibrary = QStringLiteral("zq_camt_import.so");
// The SQL texts below spell this id out as 50, so the two must change together.
constexpr int kDefId = 50;

// Unsigned stores no signature at all; OtherName stores a genuine signature of the same bytes made
// for a different file name.
enum class Signing { Signed, Unsigned, OtherName };

// Holds the key pair, the program folder and the path of the statement file for one test. The
// staging tables start empty, so the tests can compare plain row counts.
class StatementImport : public DesktopTest {
protected:
    // The base set-up comes first, since it provides the folder and the program object used here.
    // The public key is pinned before the library is stored, as an import accepts only a library
    // signed with the matching private key.
    void SetUp() override {
        DesktopTest::SetUp();
        key = makeEd25519Key();
        pinKey(key.publicPem);
        pluginDir = folder.file(QStringLiteral("program"));
        QDir().mkpath(pluginDir);
        zq().PluginDir = pluginDir;
        statementFile = folder.file(QStringLiteral("statement.xml"));
        // The plug-in runs inside this process, so an environment variable can tell it which file
        // to read.
        qputenv("ZQ_TEST_CAMT_FILE", statementFile.toUtf8());
        installLibrary(Signing::Signed, 1);
        // The demo's own staged statement is not one of these imports.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) "
                                    "VALUES (50, 'Pangaväljavõte camt', 7, 1)"),
                     QStringLiteral("DELETE FROM PVV_READ"), QStringLiteral("DELETE FROM PVV_PAIS")});
    }
    // The environment outlives the test object, so the variable is removed before the next test
    // can see it.
    void TearDown() override {
        qunsetenv("ZQ_TEST_CAMT_FILE");
        DesktopTest::TearDown();
    }

    // Replaces the stored plug-in row. The library bytes are the same at each call; only the
    // signature and the version differ.
    void installLibrary(Signing signing, int version) {
        const QByteArray content = ReadAll(QStringLiteral(ZQ_TEST_CAMT_PLUGIN));
        QByteArray sig;
        if (signing != Signing::Unsigned)
            sig = zq::maindata::signContent(
                zq::posting::importPluginSignedMessage(
                    signing == Signing::OtherName ? QStringLiteral("other.so") : kLibrary, content),
                key.privatePem);
        // The stored name carries a folder while the signature covers the bare name, so an import
        // succeeds only if the folder part is dropped. A missing signature is bound as NULL, not
        // as an empty value.
        execAsOwner(
            sysCentral,
            {QStringLiteral("DELETE FROM IMP_DLL WHERE DLL_ID = '7'"),
             QStringLiteral("INSERT INTO IMP_DLL (DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE) "
                            "VALUES ('7', :NAME, :BIN, :VER, :SIG)")},
            QVariantMap{{QStringLiteral("NAME"), QString(QStringLiteral("some/folder/") + kLibrary)},
                        {QStringLiteral("BIN"), content},
                        {QStringLiteral("VER"), version},
                        {QStringLiteral("SIG"), sig.isEmpty() ? QVariant() : QVariant(sig)}});
    }

    // A bank code pattern and the transaction type it selects; an empty type is stored as NULL.
    struct Mapping {
        const char* sysNimi;
        const char* tehLiik;
    };
    // Replaces the whole mapping of definition 50 and numbers the rows from 1 in the given order.
    // The texts are placed between single quotes in the SQL, so they must not contain one.
    void mapping(std::initializer_list<Mapping> rows) {
        QStringList sql{QStringLiteral("DELETE FROM IMP_TEHINGUD WHERE IMP_DEF_ID = 50")};
        int id = 0;
        for (const Mapping& m : rows)
            sql << QStringLiteral(
                       "INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI, TEH_LIIK_KOOD) VALUES "
                       "(50, %1, '%2', %3)")
                       .arg(++id)
                       .arg(QString::fromUtf8(m.sysNimi),
                            *m.tehLiik ? QStringLiteral("'%1'").arg(QString::fromLatin1(m.tehLiik))
                                       : QStringLiteral("NULL"));
        execAsOwner(sysFirma, sql);
    }

    // Scripts the description the import asks for, then runs it on a new data module, so a second
    // run inherits no state from the first one's object.
    bool runImport() {
        dialogs.answerInput(QStringLiteral("väljavõte"),
                            QStringLiteral("Sisestage imporditoimingu selgitus"));
        kanne = std::make_unique<zq::posting::TdmKanneDesktop>(zq(), *otsija);
        return kanne->ImportWithDll(kDefId);
    }

    // A null result reads as 0, so use value() where null and zero must be told apart.
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }
    // Counts the whole table, which works because SetUp() emptied it.
    int rows() { return count(QStringLiteral("SELECT COUNT(*) FROM PVV_READ")); }
    int sessions() { return count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_DEF_ID = 50")); }

    TestKeyPair key;
    QString pluginDir, statementFile;
};

// A credit keeps the default family of CamtEntry; a debit gets ICDT, so its bank code differs from
// a credit's. Only the party name is read as UTF-8, so the other texts must be plain Latin-1.
CamtEntry entry(const char* ref, const char* amount, bool credit, const char* party = "") {
    CamtEntry e;
    e.ref = QString::fromLatin1(ref);
    e.amount = QString::fromLatin1(amount);
    e.credit = credit;
    e.party = QString::fromUtf8(party);
    if (!credit) {
        e.family = QStringLiteral("ICDT");
    }
    return e;
}

TEST_F(StatementImport, TwoImportsOfOneFileStoreRowsWithoutReferenceTwice) {
    // One row with an empty code and no transaction type; with it the import raises no question
    // about unknown codes.
    mapping({{"", ""}});
    CamtEntry a = entry("R-1", "120.50", true, "Ostja AS");
    a.partyIban = QStringLiteral("EE471000001020145685");
    a.ustrd = QStringLiteral("Arve 17");
    a.reference = QStringLiteral("17");
    a.valDate = QStringLiteral("2026-03-01");
    CamtEntry sameDay = entry("R-2", "30.00", false, "Müüja OÜ");
    // A value date equal to the booking date is expected to be stored as null, see R-2 below.
    sameDay.valDate = sameDay.bookDate;
    // Without a bank reference the duplicate rule has nothing to go by.
    CamtEntry noRef = entry("", "5.00", true, "Sularaha");
    CamtEntry usd = entry("R-3", "99.99", true, "Foreign Ltd");
    usd.ccy = QStringLiteral("USD");
    // Two statements in one file: four entries, with R-1 among them twice, and one entry in USD on
    // the other account.
    writeCamt(statementFile,
              {{kEurAccount,
                QStringLiteral("HABAEE2X"),
                QStringLiteral("2026-03-03T08:15:00"),
                {a, sameDay, noRef, a}},
               {kAnyAccount, QStringLiteral("LHVBEE22"), QStringLiteral("2026-03-04T09:00:00"), {usd}}});

    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The same transaction twice within one file is stored twice.
    EXPECT_EQ(rows(), 5);
    // Both statements share one header row, whose bank, date and time come from the first
    // statement.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PVV_PAIS")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT OMA_PANGA_BIC FROM PVV_PAIS")).toString(),
              QStringLiteral("HABAEE2X"));
    EXPECT_EQ(value(QStringLiteral("SELECT PVV_KUUP FROM PVV_PAIS")).toDate(), QDate(2026, 3, 3));
    EXPECT_EQ(value(QStringLiteral("SELECT PVV_KELL FROM PVV_PAIS")).toTime(), QTime(8, 15));
    // R-1 is stored twice, hence FIRST 1 in the queries that use it.
    const QVariantMap r1{{QStringLiteral("V"), QStringLiteral("R-1")}};
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 SUMMA FROM PVV_READ WHERE PANGA_VIIDE = :V"), r1)
                  .value<zq::Decimal>(),
              zq::Decimal::fromString(u"120.50"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT FIRST 1 MAKSE_KUUP FROM PVV_READ WHERE PANGA_VIIDE = :V"), r1).toDate(),
        QDate(2026, 3, 1));
    // In SQL a null operand makes the whole joined text null, so this also proves that none of the
    // four columns is null. The blank after C is the padding of a two-character column.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT FIRST 1 KLIENDI_VIIDE || '|' || PARTNER_PANK || '|' || DEB_KRE || '|' || "
                        "BTC_DOMAIN FROM PVV_READ WHERE PANGA_VIIDE = :V"),
                    r1)
                  .toString(),
              QStringLiteral("17|EE471000001020145685|C |PMNT"));
    EXPECT_TRUE(value(QStringLiteral("SELECT MAKSE_KUUP FROM PVV_READ WHERE PANGA_VIIDE = 'R-2'")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT VALUUTA FROM PVV_READ WHERE PANGA_VIIDE = 'R-3'")).toString(),
              QStringLiteral("USD"));
    EXPECT_FALSE(value(QStringLiteral("SELECT FINISHED FROM IMP_SESS WHERE IMP_DEF_ID = 50")).isNull());

    // The second import is asked about; what had a bank reference is skipped.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("on juba imporditud"));
    // Of the five entries only the one without a reference is stored again: 5 + 1 = 6.
    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PVV_READ WHERE PANGA_VIIDE IS NULL")), 2);
    EXPECT_EQ(sessions(), 2);
    // The same bytes give the same checksum, which both sessions carry.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(DISTINCT IMP_CHECKSUM) FROM IMP_SESS WHERE IMP_DEF_ID = 50")), 1);
}

TEST_F(StatementImport, ARepeatedFileIsNotImportedWhenTheUserSaysNo) {
    mapping({{"", ""}});
    writeCamt(statementFile,
              {{kEurAccount, {}, QStringLiteral("2026-03-03T08:15:00"), {entry("", "1.00", true)}}});
    ASSERT_TRUE(runImport());
    ASSERT_EQ(rows(), 1);

    dialogs.Answer(DialogAnswer::No, QStringLiteral("on juba imporditud"));
    // Called on the first run's object and without scripting a description, as the refusal ends
    // the import early.
    EXPECT_FALSE(kanne->ImportWithDll(kDefId));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 1);
    // A refused repeat must not leave a session record either.
    EXPECT_EQ(sessions(), 1);

    // A changed file is another file.
    writeCamt(statementFile,
              {{kEurAccount, {}, QStringLiteral("2026-03-03T08:15:00"), {entry("", "2.00", true)}}});
    // The changed amount changes the checksum, so no answer is scripted for a repeat question.
    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 2);
}

// A run cut off after its session record was committed, before any row was
// staged, leaves that record alone; the file is not one imported before.
TEST_F(StatementImport, ASessionThatKeptNoRowsDoesNotMakeTheFileImported) {
    mapping({{"", ""}});
    writeCamt(statementFile,
              {{kEurAccount, {}, QStringLiteral("2026-03-03T08:15:00"), {entry("K-1", "3.00", true)}}});
    QFile f(statementFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Must match the form the import stores: SHA-256 over the raw file bytes, in lower-case hex.
    // Otherwise the record below would not refer to this file and the test would prove nothing.
    const QString checksum =
        QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    f.close();
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, MADE_BY, STARTED, "
                                          "IMP_DEF_ID, IMP_CHECKSUM) VALUES (GEN_ID(GEN_IMP_SESS_ID, 1), "
                                          "'katkenud', 'DEMO', CURRENT_TIMESTAMP, 50, '%1')")
                               .arg(checksum)});

    // The checksum is already on record but no answer is scripted, so a repeat question would show
    // up as a problem.
    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 1);
    // The broken record is still there beside the new one.
    EXPECT_EQ(sessions(), 2);

    // Once rows were kept, the same file is asked about.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("on juba imporditud"));
    EXPECT_FALSE(kanne->ImportWithDll(kDefId));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 1);
}

TEST_F(StatementImport, CodesSelectTypesAndDefaultsTakeTheRest) {
    // The first pattern names credits of one family with any subfamily, and its inner blank does
    // not hinder the match. The second is the fallback for debits.
    mapping({{"PMNT/ RCDT/*/C", "MYYK24"}, {"!/!/!/D", "OST24"}});
    CamtEntry debit = entry("D-1", "40.00", false, "Müüja OÜ");
    CamtEntry other = entry("X-1", "7.00", true);
    other.domain = QStringLiteral("XTND");
    other.family = QStringLiteral("NTAV");
    other.subFamily = QStringLiteral("NTAV");
    // Codes are matched by case: the lower-case twin of a mapped code counts as unknown.
    CamtEntry lower = entry("L-1", "8.00", true);
    lower.domain = QStringLiteral("pmnt");
    lower.family = QStringLiteral("rcdt");
    writeCamt(statementFile, {{kEurAccount,
                               {},
                               QStringLiteral("2026-03-03T08:15:00"),
                               {entry("C-1", "100.00", true, "Ostja AS"), debit, other, lower}}});
    // "No" to stopping means that the import goes on.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame impordi?"));
    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const QString warning = dialogs.Questions().first();
    // The unknown codes come in file order. The debit is listed although the fallback gives it a
    // type; C-1 matched a pattern and is missing from the list.
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Tundmatu pangaoperatsiooni tähis (tehinguliik):\n"
                                                  "PMNT/ICDT/ESCT\nXTND/NTAV/NTAV\npmnt/rcdt/ESCT\n")))
        << warning.toStdString();
    EXPECT_TRUE(
        warning.contains(QStringLiteral("Osade sellise tähisega ridade (1 tk) kohta tehakse mittetäielik "
                                        "kanne, ülejäänuid (2 tk)")));
    // C-1 by its code and D-1 by the fallback are stored. X-1 and L-1 are credits, for which there
    // is no fallback, so they are the two rows left out.
    EXPECT_EQ(rows(), 2);
    // The type is trimmed because its column is padded; the two values after it follow from the
    // type and differ between MYYK24 and OST24.
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRIM(TEH_LIIK_KOOD) || '/' || RES_OPT || '/' || VAJA_RESKONTRASSE_KANDA "
                             "FROM PVV_READ WHERE PANGA_VIIDE = 'C-1'"))
            .toString(),
        QStringLiteral("MYYK24/2/1"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRIM(TEH_LIIK_KOOD) || '/' || RES_OPT || '/' || VAJA_RESKONTRASSE_KANDA "
                             "FROM PVV_READ WHERE PANGA_VIIDE = 'D-1'"))
            .toString(),
        QStringLiteral("OST24/1/1"));
    // The warning is the session's first log row.
    EXPECT_TRUE(
        value(QStringLiteral("SELECT FIRST 1 ERR_TEXT FROM IMP_SESS_ERRORS WHERE IMP_SESS_ID IN (SELECT "
                             "IMP_SESS_ID FROM IMP_SESS WHERE IMP_DEF_ID = 50) ORDER BY IMP_SESS_ERROR_ID"))
            .toString()
            .startsWith(QStringLiteral("Tundmatu pangaoperatsiooni tähis")));
}

TEST_F(StatementImport, StoppingAtTheCodeWarningWritesNoSession) {
    // Neither row fits the entry's own code MK_2, so the warning must appear.
    mapping({{"MK_1", ""}, {"_X", ""}});
    CamtEntry e = entry("P-1", "3.00", true);
    e.proprietary = QStringLiteral("MK_2");
    writeCamt(statementFile, {{kEurAccount, {}, QStringLiteral("2026-03-03T08:15:00"), {e}}});
    // "Yes" here means stop.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Katkestame impordi?"));
    EXPECT_FALSE(kanne->ImportWithDll(kDefId));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // "_X" is a pattern, so both forms exist and the code line carries the
    // bank's own code.
    EXPECT_TRUE(dialogs.Questions().first().contains(QStringLiteral("\nPMNT/RCDT/ESCT (MK_2)\n")));
    // The question comes before the session is recorded, so stopping leaves no trace in the
    // tables.
    EXPECT_EQ(sessions(), 0);
    EXPECT_EQ(rows(), 0);
}

TEST_F(StatementImport, AnUnknownOwnAccountStopsBeforeTheSession) {
    mapping({{"", ""}});
    writeCamt(statementFile, {{QStringLiteral("EE001234567890123456"),
                               {},
                               QStringLiteral("2026-03-03T08:15:00"),
                               {entry("A", "1", true)}}});
    EXPECT_FALSE(runImport());
    // Comparing the whole list also proves that no second message followed.
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Tundmatu oma pangakonto number:\nEE001234567890123456")});
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Viga"));
    EXPECT_EQ(sessions(), 0);
}

TEST_F(StatementImport, OnlySignedLibrariesAreLoaded) {
    mapping({{"", ""}});
    writeCamt(statementFile,
              {{kEurAccount, {}, QStringLiteral("2026-03-03T08:15:00"), {entry("A", "1", true)}}});
    // A missing signature and one made for another name must fail alike. The second case shows
    // that the file name is part of what is signed, since the bytes and the key are right.
    for (const Signing signing : {Signing::Unsigned, Signing::OtherName}) {
        SCOPED_TRACE(signing == Signing::Unsigned ? "unsigned" : "signed for another file");
        // The version grows with each install: 1 in SetUp(), then 2, 3 and finally 4.
        installLibrary(signing, signing == Signing::Unsigned ? 2 : 3);
        EXPECT_FALSE(runImport());
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        // The path holds the program folder and the bare library name, without the folder part
        // stored in DLL_NAME.
        EXPECT_TRUE(dialogs.Messages().last().startsWith(
            QStringLiteral("Ei saa imporditeeki '%1' avada!").arg(QDir(pluginDir).filePath(kLibrary))));
        EXPECT_EQ(sessions(), 0);
    }
    // The stored version is written into the program folder once.
    installLibrary(Signing::Signed, 4);
    ASSERT_TRUE(runImport());
    EXPECT_EQ(rows(), 1);
    // The default of 0 makes a missing entry fail too.
    EXPECT_EQ(zq::util::TUTF8IniFile(iniPath).ReadInteger(QStringLiteral("IMPORT_DLL"), kLibrary, 0), 4);
}

TEST_F(StatementImport, AFailedImportLeavesNothingStaged) {
    mapping({{"", ""}});
    // The good entry comes first, so the test would notice if rows read before the failure stayed
    // behind.
    writeCamt(statementFile, {{kEurAccount,
                               {},
                               QStringLiteral("2026-03-03T08:15:00"),
                               {entry("G-1", "10.00", true), entry("G-2", "12,3x", true)}}});
    EXPECT_FALSE(runImport());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PVV_PAIS")), 0);
    // The session record outlives the failure, unlike the staged rows, and its FINISHED stays null
    // to mark it as incomplete.
    EXPECT_EQ(sessions(), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT FINISHED FROM IMP_SESS WHERE IMP_DEF_ID = 50")).isNull());
    // The log survives as well and quotes the amount that could not be read.
    EXPECT_TRUE(
        value(QStringLiteral("SELECT FIRST 1 ERR_TEXT FROM IMP_SESS_ERRORS WHERE IMP_SESS_ID IN (SELECT "
                             "IMP_SESS_ID FROM IMP_SESS WHERE IMP_DEF_ID = 50)"))
            .toString()
            .contains(QStringLiteral("12,3x")));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().endsWith(QStringLiteral("Import katkestatud")));
}

// Without staging every transaction is posted at once through its mapping
// row's transaction type; the bank reference as the external document id
// makes a second import of the file replace nothing.
TEST_F(StatementImport, DirectPostingMakesOneEntryPerDocument) {
    // Turns off the staging that SetUp() switched on for this definition.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE IMP_DEFS SET PVV_VAHETABEL = 0 WHERE IMP_DEF_ID = 50")});
    // Direct posting needs a transaction type, so the mapping row names one here.
    mapping({{"", "MYYK24"}});
    qputenv("ZQ_TEST_CAMT_INVOICES", "1");
    writeCamt(statementFile,
              {{kEurAccount,
                {},
                QStringLiteral("2026-03-03T08:15:00"),
                {entry("INV-1", "100.00", true, "Ostja AS"), entry("INV-2", "50.00", true, "Ostja AS")}}});
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD"));
    const bool first = runImport();
    const QStringList messages = dialogs.Messages();
    // Removed before the assertion: a failed ASSERT leaves the test at once, and TearDown() does
    // not clear this variable.
    qunsetenv("ZQ_TEST_CAMT_INVOICES");
    ASSERT_TRUE(first) << messages.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND PARITOLU = 15 AND "
                                   "EXT_DOK_ID IN ('INV-1', 'INV-2')")),
              2)
        << messages.join(u'\n').toStdString();
    // Nothing may pass through the staging table in this mode.
    EXPECT_EQ(rows(), 0);
    const int after = count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD"));
    // Counting all entries shows that the two documents produced nothing besides their own heads.
    EXPECT_EQ(after - before, 2);

    qputenv("ZQ_TEST_CAMT_INVOICES", "1");
    // The repeat question also comes after direct posting, although that left no staged rows.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("on juba imporditud"));
    EXPECT_TRUE(runImport());
    qunsetenv("ZQ_TEST_CAMT_INVOICES");
    // The same documents again add neither an entry nor a version.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")), after);
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // A changed document gets a new version under its entry number.
    const int nr =
        count(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE STATE = 0 AND EXT_DOK_ID = 'INV-1'"));
    qputenv("ZQ_TEST_CAMT_INVOICES", "1");
    qputenv("ZQ_TEST_CAMT_CHANGED", "1");
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("on juba imporditud"));
    EXPECT_TRUE(runImport());
    qunsetenv("ZQ_TEST_CAMT_INVOICES");
    qunsetenv("ZQ_TEST_CAMT_CHANGED");
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The old version stays beside the new one under the same entry number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_NR = :NR"),
                    {{QStringLiteral("NR"), nr}}),
              2);
    // Only one of the two versions remains in force, the one with STATE 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND KANDE_NR = :NR"),
                    {{QStringLiteral("NR"), nr}}),
              1);
}

// The description's mandatory check runs on the values the plug-in gave: a
// zero invoice is logged with its row number and is neither posted nor
// confirmed to the plug-in, so the next import offers it again.
TEST_F(StatementImport, DirectPostingLogsTheChecksThatFail) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE IMP_DEFS SET PVV_VAHETABEL = 0 WHERE IMP_DEF_ID = 50")});
    mapping({{"", "MYYK24"}});
    qputenv("ZQ_TEST_CAMT_INVOICES", "1");
    // One document fails the check and one passes, so the test shows that a failure does not hold
    // up the next document.
    writeCamt(statementFile,
              {{kEurAccount,
                {},
                QStringLiteral("2026-03-03T08:15:00"),
                {entry("INV-7", "0.00", true, "Ostja AS"), entry("INV-8", "10.00", true, "Ostja AS")}}});
    // The import as a whole still reports success; the failed document is known only from the log.
    const bool ok = runImport();
    qunsetenv("ZQ_TEST_CAMT_INVOICES");
    ASSERT_TRUE(ok) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND EXT_DOK_ID = 'INV-7'")), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND EXT_DOK_ID = 'INV-8'")), 1);
    // Takes the newest log row; "#1" is the number of the failed entry, counted from 1.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT FIRST 1 E.ERR_TEXT FROM IMP_SESS_ERRORS E JOIN IMP_SESS S ON "
                        "S.IMP_SESS_ID = E.IMP_SESS_ID WHERE S.IMP_DEF_ID = 50 ORDER BY E.IMP_ERR_ID DESC"))
                  .toString(),
              QStringLiteral("Arve summa puudub (#1)"));
}

// What a plug-in's date texts become: the plain forms and Qt's other ISO
// forms give the same values; a date that does not exist is refused.
TEST(StatementVariables, DateTextsBecomeDateTimes) {
    using zq::util::VarData;
    // A time alone falls on 30 December 1899, the zero day of the TDateTime convention. Hour 24
    // becomes midnight of the next day, absent seconds count as zero, and a fraction is kept as
    // milliseconds.
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-03-03", QDateTime(QDate(2026, 3, 3), QTime(0, 0))},
        {"2026-03-03T08:15:09", QDateTime(QDate(2026, 3, 3), QTime(8, 15, 9))},
        {"08:15:09", QDateTime(QDate(1899, 12, 30), QTime(8, 15, 9))},
        {"2026-03-03T08:15:09.250", QDateTime(QDate(2026, 3, 3), QTime(8, 15, 9, 250))},
        {"2026-03-03T24:00:00", QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {"2026-03-03T08:15", QDateTime(QDate(2026, 3, 3), QTime(8, 15))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The variable's declared type decides how the text is read, so it is set before the text
        // is given.
        zq::autopost::ContInpVar var(QStringLiteral("TEHINGU_KUUP"), int(VarData::DateTime));
        zq::posting::TImpVarListBridge::setFromText(var, QString::fromLatin1(c.text));
        EXPECT_EQ(var.AsDateTime(), c.expected);
    }
    // A day and a month that do not exist, a date without leading zeros and one in local notation.
    // Each must throw instead of being shifted to a nearby date or left empty.
    for (const char* bad : {"2026-02-30", "2026-13-01T08:00:00", "2026-3-3", "03.03.2026"}) {
        SCOPED_TRACE(bad);
        zq::autopost::ContInpVar var(QStringLiteral("TEHINGU_KUUP"), int(VarData::DateTime));
        EXPECT_THROW(zq::posting::TImpVarListBridge::setFromText(var, QString::fromLatin1(bad)),
                     zq::util::EZQError);
    }
}

// The duplicate rule on rows staged by earlier sessions.
TEST_F(StatementImport, DuplicateRuleComparesEmptyValuesWithNull) {
    // The rule is asked directly, without a plug-in, a file or an import session.
    zq::posting::TdmPvvImport pvv(dm->GetFirmaBaas());
    // Two stored rows under header 900: N-1 has a null partner and a description that ends with an
    // end-to-end id; N-2 has an empty text as partner.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (900, 'vana')"),
                 QStringLiteral("INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID) VALUES (900, 900)"),
                 QStringLiteral("INSERT INTO PVV_READ (PVV_ID, PANGA_VIIDE, OMA_PANGAKONTO, TEHINGU_KUUP, "
                                "SUMMA, DEB_KRE, PARTNER, SELGITUS) VALUES (900, 'N-1', 'EE1', "
                                "'2026-03-02', 5, 'C', NULL, 'Arve 1 E2E-9')"),
                 QStringLiteral("INSERT INTO PVV_READ (PVV_ID, PANGA_VIIDE, OMA_PANGAKONTO, TEHINGU_KUUP, "
                                "SUMMA, DEB_KRE, PARTNER) VALUES (900, 'N-2', 'EE1', '2026-03-02', 5, "
                                "'C', '')")});
    // Builds a candidate that agrees with the stored rows in account, date, amount and direction,
    // so a case differs only in what it passes.
    auto row = [](const char* ref, const char* selgitus, const char* e2e, QVariant partner) {
        zq::posting::TPvvRida r;
        using zq::posting::PvvCol;
        r[PvvCol::PANGA_VIIDE] = QString::fromLatin1(ref);
        r[PvvCol::OMA_PANGAKONTO] = QStringLiteral("EE1");
        r[PvvCol::TEHINGU_KUUP] = QDate(2026, 3, 2);
        // 5.00 must equal the stored 5: amounts compare by value, not by their written form.
        r[PvvCol::SUMMA] = QVariant::fromValue(zq::Decimal::fromString(u"5.00"));
        r[PvvCol::DEB_KRE] = QStringLiteral("C");
        r[PvvCol::PARTNER] = partner;
        // An empty argument leaves the column unset, which is not the same as storing an empty
        // text in it.
        if (*selgitus)
            r[PvvCol::SELGITUS] = QString::fromLatin1(selgitus);
        if (*e2e)
            r[PvvCol::END_TO_END_ID] = QString::fromLatin1(e2e);
        return r;
    };
    // pvvId is the header the candidate belongs to: 1 stands for a new import, 900 for the header
    // of the stored rows. In the first case "Arve 1" and "E2E-9" joined by a blank give the stored
    // description. In the fifth the empty partner is looked up as null, so the stored empty text
    // does not match.
    const struct {
        const char* name;
        zq::posting::TPvvRida rida;
        int pvvId;
        bool duplicate;
    } cases[] = {
        {"bare description and the end-to-end id", row("N-1", "Arve 1", "E2E-9", QString()), 1, true},
        {"the stored description", row("N-1", "Arve 1 E2E-9", "", QVariant()), 1, true},
        {"another description", row("N-1", "Arve 2", "E2E-9", QVariant()), 1, false},
        {"the same header is never compared", row("N-1", "Arve 1", "E2E-9", QVariant()), 900, false},
        {"an empty partner matches only null", row("N-2", "", "", QString()), 1, false},
        {"another partner", row("N-1", "Arve 1", "E2E-9", QStringLiteral("Ostja")), 1, false},
        {"no bank reference, no check", row("", "Arve 1 E2E-9", "", QVariant()), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pvv.isDuplicate(c.pvvId, c.rida), c.duplicate);
    }
    // Ends the transaction the checks ran in, with nothing to keep.
    pvv.trPvvImport().rollback();
}

// A run of the same user that was cut off after its record was committed
// (its attachment ended, as a killed program's does) left the record with
// nothing kept: the next import removes it. A run still going keeps its
// record.
TEST_F(StatementImport, TheNextImportRemovesTheEmptyRecordOfARunThatWasCutOff) {
    mapping({{"", ""}});
    writeCamt(statementFile,
              {{kEurAccount, {}, QStringLiteral("2026-03-04T08:15:00"), {entry("K-9", "4.00", true)}}});
    // Both records get the same user and definition and no checksum, so the state of their
    // attachments is what sets them apart.
    const zq::payments::ImportSessionStart start{.name = QStringLiteral("Pangaväljavõte camt"),
                                                 .fileName = statementFile,
                                                 .madeBy = QStringLiteral("DEMO"),
                                                 .impDefId = 50,
                                                 .comments = QStringLiteral("katkes"),
                                                 .checksum = {}};
    int cutOff = 0;
    {
        // This attachment closes at the end of the block, which imitates a killed program. The
        // commit before that is needed, or the record would vanish with its transaction.
        zq::db::Database killed = zq::db::Database::attach(zq().GetFirmaBaas().params());
        zq::db::Transaction tr(killed);
        cutOff = zq::payments::insertImportSession(tr, start);
        tr.commit();
    }
    // Lives in the scope of the test, so the attachment stays open throughout the import below;
    // that makes its record count as a run still going.
    zq::db::Database running = zq::db::Database::attach(zq().GetFirmaBaas().params());
    zq::db::Transaction runningTr(running);
    const int going = zq::payments::insertImportSession(runningTr, start);
    // Committed so that the import can see the record: only the attachment, not an open
    // transaction, shows that the run is alive.
    runningTr.commit();
    // Both records must exist beforehand, or the missing one below would prove nothing.
    ASSERT_EQ(sessions(), 2);

    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_SESS_ID = :ID"),
                    {{QStringLiteral("ID"), cutOff}}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_SESS_ID = :ID"),
                    {{QStringLiteral("ID"), going}}),
              1);
    // The running one and the import's own.
    EXPECT_EQ(sessions(), 2);
}

} // namespace
} // namespace zq::test
