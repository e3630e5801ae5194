/*
 * Opens and closes the demo company and checks what the main data object reports about it: the
 * company row, the flags, the role, the ini and the documents folder; the last test covers the web
 * searches. A typical test changes the central or the company database as owner, opens the company
 * and reads the result from dm, which the fixture holds. Settings and tables take effect when a
 * company is opened, so a change made by SQL is followed by another OpenFirma. Closing puts the
 * flags back, which several tests check before they go on.
 */
#include "core/db/dberror.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

#include <QDir>
#include <QFileInfo>

using namespace zq::util;

using namespace zq::test;
using namespace zq::maindata;

namespace {

using FirmaTest = MainDataTest;

TEST_F(FirmaTest, OpenReadsTheCompanyRowAndCloseResetsEverything) {
    TdmMainData& m = openDemo();
    ASSERT_TRUE(m.isFirmaOpen());
    EXPECT_TRUE(m.dbFirma.isAttached());
    EXPECT_EQ(m.GetFirKood(), QStringLiteral("DEMO"));
    EXPECT_EQ(m.GetFirKoguNimi(), QStringLiteral("Demo OÜ"));
    EXPECT_EQ(m.GetFirRegNr(), QStringLiteral("12345678"));
    EXPECT_EQ(m.KPLAAN_ID(), QStringLiteral("EE"));
    EXPECT_EQ(m.Firma().KMREGNR, QStringLiteral("EE101234568"));
    EXPECT_EQ(m.Firma().VIITE_NR_PIKKUS, 7);
    // Zero is the value of the open company; after CloseFirma the field is expected to be -1, so a
    // reset can be told from a company that has 0 here.
    EXPECT_EQ(m.Firma().PV_AMORDI_PER, 0);
    EXPECT_EQ(m.RoleName(), QStringLiteral("REZUZO"));
    EXPECT_EQ(m.openedUserCode(), QStringLiteral("DEMO"));
    EXPECT_EQ(m.GetFirRiigiKood(), QStringLiteral("EE"));
    EXPECT_TRUE(m.KasutaResk());
    EXPECT_TRUE(m.Flags().KasutaLadu);
    EXPECT_TRUE(m.Flags().KasutaPalk);
    EXPECT_TRUE(m.PdfEmailLubatud());
    EXPECT_TRUE(m.UsesPVKlass());
    EXPECT_FALSE(m.StateAccounting());
    EXPECT_FALSE(m.ContactsArePartners()); // PART_KONT names persons of ISIK
    // Beside the program's ini, which the fixture put in its own folder.
    EXPECT_EQ(m.GetFirmaIniFileName(),
              QFileInfo(GetMainIniFileName()).absolutePath() + QStringLiteral("/DEMO ini.ini"));
    EXPECT_EQ(m.GetDbCollate(m.dbFirma), QStringLiteral("COLLATE ET_EE_CI"));
    EXPECT_EQ(m.GetDbCollate(m.dbMainData), QStringLiteral("COLLATE ET_EE_CI"));
    // The count is only meaningful on an open dataset, so an inactive one ends the test here.
    ASSERT_TRUE(m.saldoArvutus().tamLDokSaldoArvutus().isActive());
    EXPECT_EQ(m.saldoArvutus().tamLDokSaldoArvutus().recordCount(), 1);
    EXPECT_FALSE(m.saldoArvutus().tamLDokSaldoArvutus().canModify());
    // The optional tables are told by their presence in the company (the
    // demo's plain company has the tills' table, no leasing, web-shop or
    // group-export one).
    {
        // The block gives this transaction its own scope: it must end before CloseFirma detaches
        // dbFirma further down.
        zq::db::Transaction tr(m.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        // Asks the system catalogue for a relation of exactly this name. Firebird stores unquoted
        // names in upper case, so the names passed in must be upper case too, or the count is 0.
        auto has = [&tr](const char* table) {
            return zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                          "RDB$RELATION_NAME = '%1'")
                                               .arg(QLatin1String(table)))
                       .toInt() == 1;
        };
        EXPECT_TRUE(m.Flags().HasKassaaparaadid);
        EXPECT_FALSE(m.Flags().HasLepingIse);
        EXPECT_FALSE(m.Flags().HasVkzSaKontoMap);
        // Compares each flag with the catalogue in both directions: a flag set without its table
        // fails just as a table without its flag does. The three fixed expectations above keep the
        // loop from passing on a wrong idea of the demo company.
        for (const auto& [table, flag] : {std::pair{"KASSAAPARAADID", m.Flags().HasKassaaparaadid},
                                          std::pair{"LEPING_ISE", m.Flags().HasLepingIse},
                                          std::pair{"W_ORDER_HEAD", m.Flags().HasWShopTables},
                                          std::pair{"WEB_SESSIONS", m.Flags().HasWebSessions},
                                          std::pair{"LDR_TEENUS", m.Flags().HasLdrTeenus},
                                          std::pair{"VKZ_SA_KONTO_MAP", m.Flags().HasVkzSaKontoMap}})
            EXPECT_EQ(flag, has(table)) << table;
    }

    m.CloseFirma();
    EXPECT_FALSE(m.isFirmaOpen());
    EXPECT_FALSE(m.dbFirma.isAttached());
    EXPECT_EQ(m.GetFirKood(), QString());
    EXPECT_EQ(m.GetFirmaIniFileName(), QString());
    EXPECT_FALSE(m.KasutaResk());
    EXPECT_FALSE(m.PdfEmailLubatud());
    EXPECT_FALSE(m.UsesPVKlass());
    EXPECT_FALSE(m.Flags().KasutaLadu);
    EXPECT_EQ(m.Firma().PV_AMORDI_PER, -1);
    // The country code is still EE with no company open, unlike the company code, which becomes
    // empty. It therefore cannot be used to tell whether a company is open.
    EXPECT_EQ(m.GetFirRiigiKood(), QStringLiteral("EE"));
}

TEST_F(FirmaTest, UnknownOrForeignCodesAreRefused) {
    login();
    // MUU gets a row in FIRMAD but nothing here gives the user a right to it. It must be refused
    // with the same message as POLE, which has no row, so the message does not reveal which codes
    // exist.
    execAsOwner(sysCentral,
                {QStringLiteral(
                    "INSERT INTO FIRMAD (FIR_KOOD, NIMI, FILE_NAME) VALUES ('MUU', 'Muu AS', 'muu.fdb')")});
    // Besides the two plain codes, the list tries a quote, which would end an SQL literal if the
    // code were pasted into a statement, a path-like code and a null string.
    for (const QString& code : {QStringLiteral("POLE"), QStringLiteral("MUU"), QStringLiteral("DE'MO"),
                                QStringLiteral("../x"), QString()}) {
        try {
            dm->OpenFirma(code, {}, {}, {});
            // ADD_FAILURE does not leave the loop, so the remaining codes are still tried after
            // one was opened by mistake.
            ADD_FAILURE() << "opened " << code.toStdString();
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tundmatu firma kood"));
        }
        EXPECT_FALSE(dm->isFirmaOpen());
    }
}

TEST_F(FirmaTest, OpeningAgainClosesTheOpenCompanyFirst) {
    TdmMainData& m = openDemo();
    int closed = 0;
    // Connected after the first open, so the count covers only what the second OpenFirma emits:
    // one close of the company that was still open.
    QObject::connect(&m, &TdmMainData::firmaClosed, [&] { ++closed; });
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(m.isFirmaOpen());
}

// One company-row setting or company table per case, and the flag it sets.
struct FlagCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Statements for the central database, run while the company is closed. An empty list is
    // skipped.
    QStringList centralSql;
    // The same for the company's own database, such as a CREATE TABLE whose presence sets a flag.
    QStringList companySql;
    // Evaluated three times per case: it must be false before the statements, true after them and
    // false again once the company is closed.
    std::function<bool(const TdmMainData&)> flag;
};

class FirmaFlagTest : public MainDataTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FirmaFlagTest, FlagFollowsTheCompanySettings) {
    const FlagCase& c = GetParam();
    // The demo company collects by direct debit, keeps complex payment terms
    // and sells through its web shop: each case starts from a company that
    // uses none of the settings.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET OTSEKORR_LUBATUD = 0, MAKSE_T_ETTEM_TEHING = 0, "
                                "WSHOP_APIKEY = NULL WHERE FIR_KOOD = 'DEMO'")});
    openDemo();
    // Without this check a case whose flag was already on would pass without its SQL having any
    // effect.
    EXPECT_FALSE(c.flag(*dm)) << c.name << " before";
    dm->CloseFirma();
    if (!c.centralSql.isEmpty())
        execAsOwner(sysCentral, c.centralSql);
    if (!c.companySql.isEmpty())
        execAsOwner(sysFirma, c.companySql);
    // The flags are worked out on opening, so the statements above show only from here on.
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(c.flag(*dm)) << c.name << " after";
    dm->CloseFirma();
    EXPECT_FALSE(c.flag(*dm)) << c.name << " closed";
}

// Puts a SET list into an update of the demo's row: upd("KASUTA_JUHT = 1") gives UPDATE FIRMAD SET
// KASUTA_JUHT = 1 WHERE FIR_KOOD = 'DEMO'. The text goes in as it stands, so string values bring
// their own quotes. It is read as UTF-8, which the key 'võti' needs.
QString upd(const char* set) {
    return QStringLiteral("UPDATE FIRMAD SET %1 WHERE FIR_KOOD = 'DEMO'").arg(QString::fromUtf8(set));
}
// One column is enough, because the cases using this depend on the table being there and not on
// its contents. The table must not exist yet, or the CREATE fails.
QString table(const char* name) {
    return QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(QString::fromLatin1(name));
}

// Adding a flag means adding a row here. The values are not all 0 or 1: OTSEKORR_LUBATUD is set to
// 2, so its flag must hold for a value other than 1, and KPLAAN_ID = 'EE_R' has to switch two
// answers at once.
const FlagCase kFlagCases[] = {
    {"MakseTEttemTehing",
     {upd("MAKSE_T_ETTEM_TEHING = 1")},
     {},
     [](const TdmMainData& m) { return m.MakseTEttemTehing(); }},
    {"OtsekorrLubatud",
     {upd("OTSEKORR_LUBATUD = 2")},
     {},
     [](const TdmMainData& m) { return m.OtsekorrLubatud(); }},
    {"KasutaJuht", {upd("KASUTA_JUHT = 1")}, {}, [](const TdmMainData& m) { return m.Flags().KasutaJuht; }},
    {"KasutaLiisingut",
     {upd("KASUTA_LIISINGUT = 1")},
     {},
     [](const TdmMainData& m) { return m.Flags().KasutaLiisingut; }},
    {"KasutaZivozev",
     {upd("KASUTA_ZIVOZEV = 1")},
     {},
     [](const TdmMainData& m) { return m.Flags().KasutaZivozev; }},
    {"KasutaTeistKeelt",
     {upd("KASUTA_TEIST_KEELT = 1")},
     {},
     [](const TdmMainData& m) { return m.Flags().KasutaTeistKeelt; }},
    {"PuhastaDokLubatud",
     {upd("PUHASTA_DOK_LUBATUD = 1")},
     {},
     [](const TdmMainData& m) { return m.Flags().PuhastaDokLubatud; }},
    {"KasutabArvelSaldosid",
     {upd("KASUTAB_ARVEL_SALDOSID = 1")},
     {},
     [](const TdmMainData& m) { return m.KasutabArvelSaldosid(); }},
    {"J2OnTeenindav",
     {upd("J2_ON_TEENINDAV = 1")},
     {},
     [](const TdmMainData& m) { return m.Flags().J2OnTeenindav; }},
    {"UseIsik", {upd("USE_ISIK = 1")}, {}, [](const TdmMainData& m) { return m.Flags().UseIsik; }},
    {"StateAccounting",
     {upd("KPLAAN_ID = 'EE_R'")},
     {},
     [](const TdmMainData& m) { return m.StateAccounting() && m.RiigiRmtp(); }},
    {"UsesWebShop",
     {upd("WSHOP_APIKEY = '  võti  '")},
     // Every company database has the web-shop tables now: the key decides.
     {},
     [](const TdmMainData& m) {
         // The key is stored with two blanks on either side and must come back as "võti", so it is
         // trimmed on reading while both questions about the shop say yes.
         return m.UsesWebShop() && m.IsWShopInUse() && m.Flags().WshopApiKey == QStringLiteral("võti");
     }},
    {"HasWebAccounts",
     {upd("WSHOP_APIKEY = 'k'")},
     {table("WEB_SESSIONS")},
     [](const TdmMainData& m) { return m.Flags().HasWebAccounts && m.HasWebSessions(); }},
    // Every company database has the scanner exchange table INV_RESULT now:
    // the company's stocktaking key decides.
    {"InvApiKasutusel",
     {upd("INV_APIKEY = 'abc'")},
     {},
     [](const TdmMainData& m) { return m.InvApiKasutusel(); }},
    {"HasLepingIse", {}, {table("LEPING_ISE")}, [](const TdmMainData& m) { return m.Flags().HasLepingIse; }},
    {"HasLdrTeenus", {}, {table("LDR_TEENUS")}, [](const TdmMainData& m) { return m.Flags().HasLdrTeenus; }},
    {"HasVkzSaKontoMap",
     {},
     {table("VKZ_SA_KONTO_MAP")},
     [](const TdmMainData& m) { return m.Flags().HasVkzSaKontoMap; }},
    {"FinnishJurisdiction",
     {upd("REGUL_RIIGI_KOOD = 'FI'")},
     {},
     [](const TdmMainData& m) {
         // The row's text code FI must come back unchanged and also be turned into the number 1.
         return m.Flags().RiigiJurKood == 1 && m.GetFirmaRegulRiigiKood() == QStringLiteral("FI");
     }},
};

// The generator replaces the running index with the case's name, giving for example
// Flags/FirmaFlagTest.FlagFollowsTheCompanySettings/KasutaJuht, so a failure can be filtered by
// name.
INSTANTIATE_TEST_SUITE_P(Flags, FirmaFlagTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The demo company keeps its barcodes unique; a company without the
// index is seen as one.
TEST_F(FirmaTest, TheUniqueBarcodeIndexIsSeenWhereItIs) {
    openDemo();
    EXPECT_TRUE(dm->HasUniqueJoonKoodIndex());
    dm->CloseFirma();
    // The index is still in the database at this point; the answer is false because no company is
    // open. That is why the last check opens the company again after the DROP.
    EXPECT_FALSE(dm->HasUniqueJoonKoodIndex());
    execAsOwner(sysFirma, {QStringLiteral("DROP INDEX UNQ_ARTIKKEL_JOON_KOOD")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->HasUniqueJoonKoodIndex());
}

// Every company schema keeps tills now; a database without the table (one
// not yet upgraded) has no tills' menu.
TEST_F(FirmaTest, TheTillsFlagFollowsTheTillTable) {
    openDemo();
    EXPECT_TRUE(dm->Flags().HasKassaaparaadid);
    dm->CloseFirma();
    EXPECT_FALSE(dm->Flags().HasKassaaparaadid);
    // The tills' table goes with what is built on it; the stock confirm,
    // which lets a till's sales through, keeps its parameters and loses its
    // body, as a versioned script empties a routine before a drop.
    execAsOwner(
        sysFirma,
        {QStringLiteral("CREATE OR ALTER PROCEDURE POST_L_DOK (HEAD_ID INTEGER) RETURNS (RESULT INTEGER, "
                        "PUUDU_ART_ID VARCHAR(200), PUUDU_ART_NIMI VARCHAR(200), PUUDU_LADU_ID INTEGER, "
                        "PUUDU_LADU_NIMI VARCHAR(100), PUUDU_LAOSEIS NUMERIC(18,4), PUUDU_KOGUS "
                        "NUMERIC(18,4)) AS BEGIN END"),
         QStringLiteral("DROP PROCEDURE ARTIKKEL_KASSAST_PUUDU"),
         QStringLiteral("DROP PROCEDURE TEE_KASSATEHINGUTE_DOKUMENDID"),
         QStringLiteral("DROP TRIGGER KASSAAPARAADID_BD_MYYGID"), QStringLiteral("DROP TABLE KASSA_MYYGID"),
         QStringLiteral("DROP TABLE KASSAAPARAADID")});
    // Opening must succeed without the table: its absence switches the flag off and is not an
    // error.
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->Flags().HasKassaaparaadid);
}

// The demo sells through its web shop; without the key the tables alone
// do not make a company use it.
TEST_F(FirmaTest, WebShopNeedsBothTheKeyAndTheTable) {
    openDemo();
    EXPECT_TRUE(dm->UsesWebShop());
    EXPECT_EQ(dm->Flags().WshopApiKey, QStringLiteral("DEMO-VEEBIPOOD"));
    dm->CloseFirma();
    // Three blanks are not a key. With the shop's tables still in place, the last two checks show
    // that the key alone made the difference.
    execAsOwner(sysCentral, {upd("WSHOP_APIKEY = '   '")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->UsesWebShop());
    EXPECT_TRUE(dm->Flags().HasWShopTables);
}

TEST_F(FirmaTest, PdfAndEmailAreAlwaysAllowedForOwnStaff) {
    execAsOwner(sysCentral, {upd("PDF_EMAIL_LUBATUD = 0")});
    openDemo();
    EXPECT_FALSE(dm->PdfEmailLubatud());
    dm->CloseFirma();
    // The staff mark is on the user's row, so the test logs in again before opening.
    // PDF_EMAIL_LUBATUD stays 0 on the company, so the final true can only come from the user.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 1 WHERE KASUTAJA = 'DEMO'")});
    ASSERT_EQ(dm->Login(QStringLiteral("demo"), {}, {}), LoginResult::Ok);
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(dm->PdfEmailLubatud());
}

// The answer follows the foreign key on PART_KONT.ISIK_ID, tried in three shapes: no key gives
// true, a key to KONTAKTID gives false and a key to PARTNER gives true.
TEST_F(FirmaTest, ContactPersonsArePartnersUnlessTheyPointElsewhere) {
    // The company's own PART_KONT gives way to the shapes tried here.
    execAsOwner(sysFirma, {QStringLiteral("DROP TABLE PART_KONT")});
    execAsOwner(sysFirma, {QStringLiteral("CREATE TABLE KONTAKTID (ISIK_ID INTEGER NOT NULL PRIMARY KEY)"),
                           QStringLiteral("CREATE TABLE PART_KONT (ISIK_ID INTEGER, PART_ID INTEGER)")});
    openDemo();
    EXPECT_TRUE(dm->ContactsArePartners()); // no foreign key
    dm->CloseFirma();
    execAsOwner(sysFirma,
                {QStringLiteral("ALTER TABLE PART_KONT ADD CONSTRAINT FK_PK_ISIK FOREIGN KEY (ISIK_ID) "
                                "REFERENCES KONTAKTID (ISIK_ID)")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->ContactsArePartners());
    dm->CloseFirma();
    // The old constraint goes first. With both in place the column would refer to two tables and
    // the expected answer would be unclear.
    execAsOwner(sysFirma,
                {QStringLiteral("ALTER TABLE PART_KONT DROP CONSTRAINT FK_PK_ISIK"),
                 QStringLiteral("ALTER TABLE PART_KONT ADD CONSTRAINT FK_PK_PARTNER FOREIGN KEY (ISIK_ID) "
                                "REFERENCES PARTNER (PART_ID)")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(dm->ContactsArePartners());
}

// A reader opens the company under the read-only role: the database itself
// refuses the writes.
TEST_F(FirmaTest, ReaderWorksUnderTheReadOnlyRole) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    login(QStringLiteral("lugeja1"));
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    // The role asked for was ACCOUNTANT, yet the connection runs as LUGEJA: being a reader
    // outranks the role passed in.
    EXPECT_EQ(dm->RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_TRUE(dm->Flags().Lugeja);
    QString value;
    // Reading the same parameter first shows that it can be reached, so the exception that follows
    // is about writing.
    EXPECT_TRUE(dm->settings().GetSetupParamStr(QStringLiteral("ARVE_JALUS"), value));
    EXPECT_THROW(dm->settings().SetSetupParamStr(QStringLiteral("ARVE_JALUS"), QStringLiteral("muu")),
                 zq::db::DbError);
}

TEST_F(FirmaTest, CompanyDocumentsFolderFromTheIniFiles) {
    openDemo();
    // The flag decides how an unset folder is reported: false gives an empty string, true throws
    // with a message for the user.
    EXPECT_EQ(dm->GetFirmaDokKataloog(false), QString());
    try {
        dm->GetFirmaDokKataloog(true);
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Firmadokumentide kataloog määramata!"));
    }
    QString path;
    EXPECT_FALSE(dm->GetFirmaDokPath(QStringLiteral("VD"), 0, path));
    EXPECT_TRUE(path.isEmpty());

    const QString root = folder.file(QStringLiteral("Firmade dokumendid"));
    const QString firmaIni = dm->GetFirmaIniFileName();
    // This ini lies beside the program's ini, so one left there is removed before the test writes
    // its own, and the test's own is removed at the end. A file that does not exist is no problem,
    // as the result is ignored.
    QFile::remove(firmaIni);
    TUTF8IniFile(firmaIni).WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"),
                                       root + u'/');
    // The folder comes back as written, with its final slash. The paths built from it further down
    // still have a single slash before the subfolder.
    EXPECT_EQ(dm->GetFirmaDokKataloog(false), root + u'/');

    // The dialogs must outlive the scope that installs them; declared in this order, the scope is
    // destroyed first.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // The folder is missing, so each of the next three calls asks, and its answer is set just
    // before it. No gives false and an empty path, Cancel throws SilentAbort so that the caller's
    // whole action stops, and Ok creates the folder.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Ei leia sihtkataloogi"));
    EXPECT_FALSE(dm->GetFirmaDokPath(QStringLiteral("VD"), 0, path));
    EXPECT_TRUE(path.isEmpty());
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas soovite selle luua?"));
    EXPECT_THROW(dm->GetFirmaDokPath(QStringLiteral("VD"), 0, path), zq::db::SilentAbort);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("/Maksekorr/2025'"));
    EXPECT_TRUE(dm->GetFirmaDokPath(QStringLiteral("Maksekorr/2025"), 1, path, QStringLiteral("Maksed")));
    EXPECT_EQ(path, root + QStringLiteral("/Maksekorr/2025"));
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Maksed"));
    // The second argument picks the buttons: the last call passed 1 and got Ok and Cancel, the
    // first passed 0 and got Yes, No and Cancel. The caption is "Kinnita" unless the caller gives
    // one.
    EXPECT_EQ(dialogs.Recorded().back().buttons, DialogButtons::OkCancel);
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Kinnita"));
    EXPECT_EQ(dialogs.Recorded().front().buttons, DialogButtons::YesNoCancel);
    // Without create the path comes back unchecked.
    EXPECT_TRUE(dm->GetFirmaDokPath(QStringLiteral("OSS"), 0, path, {}, true, false));
    EXPECT_EQ(path, root + QStringLiteral("/OSS"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    QFile::remove(firmaIni);
}

} // namespace

namespace {

TEST_F(FirmaTest, ConfiguredCompanyListsSwitchTheirFeatures) {
    login();
    // This list names the company by its registration number, the two below by its code. All three
    // are filled before OpenFirma, which turns them into flags.
    dm->SaadaMcdsKauduKoodid = {QStringLiteral("12345678")};
    dm->EsindajaVaadeKoodid = {QStringLiteral("DEMO")};
    dm->LaiendatudKliendiandmedKoodid = {QStringLiteral("DEMO")};
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(dm->Flags().SaadaMcdsKaudu);
    EXPECT_TRUE(dm->Flags().EsindajaVaade);
    EXPECT_FALSE(dm->Flags().LaiendatudKliendiandmed); // needs the contract-properties table
    dm->CloseFirma();
    // LaiendatudKliendiandmedKoodid still names DEMO from above, so the new table is the only
    // thing missing for that flag.
    execAsOwner(sysFirma, {table("LEPING_ISE")});
    // The demo company is on the central MCDS list as well: off only when
    // neither list names it.
    dm->SaadaMcdsKauduKoodid = {QStringLiteral("MUU")};
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(dm->Flags().LaiendatudKliendiandmed);
    EXPECT_TRUE(dm->Flags().SaadaMcdsKaudu);
    dm->CloseFirma();
    // The configured list names only MUU by now, so emptying the central one removes the last
    // mention of the demo company.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM MCDS_FIRMAD")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->Flags().SaadaMcdsKaudu);
}

TEST_F(FirmaTest, WebSearchesEncodeTheText) {
    login();
    QStringList opened;
    // Takes the place of opening a browser and keeps the addresses, which are counted at the end.
    mainDataHost.openUrl = [&](const QString& url) { opened << url; };
    EXPECT_EQ(dm->OpenFirmaInfoOtsing(nullptr, QStringLiteral("Tamm &amp; Kask OÜ"), false),
              QString()); // no address
    dm->FirmaInfoOtsingUrl = QStringLiteral("https://otsing.example/?q=%s&lang=et");
    dm->KrediidiInfoUrl = QStringLiteral("https://krediit.example/");
    // The outer blanks are cut, &amp; is turned back into & and the result is percent-encoded as
    // UTF-8: a space becomes %20, & becomes %26 and Ü becomes %C3%9C. It then replaces %s. Without
    // the decoding step the query would contain "amp;".
    EXPECT_EQ(dm->OpenFirmaInfoOtsing(nullptr, QStringLiteral(" Tamm &amp; Kask OÜ "), false),
              QStringLiteral("https://otsing.example/?q=Tamm%20%26%20Kask%20O%C3%9C&lang=et"));
    EXPECT_EQ(dm->OpenFirmaInfoOtsing(nullptr, QStringLiteral("   "), false), QString());
    dm->OpenKeskbaasAndmed();
    // The credit query reads the dataset's current row, so the cursor must be on DEMO before the
    // next two calls.
    ASSERT_TRUE(dm->firmad().quFirmad().locate(QStringLiteral("FIR_KOOD"), QStringLiteral("DEMO")));
    // With a dataset given, the text argument is not used: true takes the registration number from
    // the row, false the company's name. This address has no %s, so the encoded value is added at
    // its end.
    EXPECT_EQ(dm->OpenKrediidiInfo(&dm->firmad().quFirmad(), QStringLiteral("ignored"), true),
              QStringLiteral("https://krediit.example/12345678"));
    EXPECT_EQ(dm->OpenKrediidiInfo(&dm->firmad().quFirmad(), QStringLiteral("ignored"), false),
              QStringLiteral("https://krediit.example/Demo%20O%C3%9C"));
    // One search and two credit queries. The calls with no address or only blanks returned an
    // empty string and opened nothing.
    EXPECT_EQ(opened.size(), 3);
}

} // namespace
