// The claims export: the bank files byte for byte, the checks before
// anything is written, the e-invoice file of the claims and the folder.
#include "tests/support/error_of.h"
#include "tests/warehouse/directdebit/otsekorr_fixture.h"

#include "core/util/cp1257.h"
#include "tests/support/local_http_server.h"
#include "tests/support/server_tls.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zq::test {
namespace {

using namespace zq::directdebit;

// The period of every export here; both dates also become part of the file names.
const QDate kFrom(2021, 3, 1), kTo(2021, 3, 31);

// Gives each of the banks 1 to 4 one reference number. The number put on an invoice therefore
// decides which bank its claim goes to: 1234561 to Swedbank, 7000015 to SEB, 7000028 to Danske and
// 7000031 to Nordea.
class ClaimsTest : public OtseKorrTest {
protected:
    void SetUp() override {
        OtseKorrTest::SetUp();
        setContracts({QStringLiteral("1:1234561"), QStringLiteral("2:7000015"), QStringLiteral("3:7000028"),
                      QStringLiteral("4:7000031")});
        // Separators and quotes in the name and the address reach no file.
        execAsOwner(sysFirma, {QStringLiteral(
                                  "UPDATE PARTNER SET NIMI = 'Põhjala, \"Puit\"; Grupp' WHERE PART_ID = 1")});
    }
    // Returns the new document's id, which the expected texts use as the invoice number. Fields
    // not set here keep the defaults of EArveDoc.
    int invoice(const char* reference, int partId) {
        EArveDoc d;
        d.reference = QLatin1String(reference);
        d.partId = partId;
        return makeDoc(d);
    }
    // The prefix is appended directly to the target, so the target must end in a slash. For
    // "hansa" the name ends in hansa-2021-03-01-2021-03-31.txt.
    QString file(const char* prefix, const char* ext = "txt") const {
        return target + QLatin1String(prefix) + QStringLiteral("-2021-03-01-2021-03-31.") +
               QLatin1String(ext);
    }
    // Action 0 writes the banks' own files and action 1 the e-invoice file. Note that the module
    // takes the preview flag and the filter before the action.
    void run(int action, bool preview = false, const QString& filter = {}) {
        module->ExportClaims(target, preview, filter, action, kFrom, kTo);
    }
};

TEST_F(ClaimsTest, EachBankWithALayoutGetsItsFileByteForByte) {
    // The folder is made first, so the run has no reason to ask about creating it.
    QDir().mkpath(target);
    const int a = invoice("1234561", 1);
    const int b = invoice("7000015", 3);
    const int c = invoice("7000028", 3);
    // A claim for Nordea, which has no layout: it must lead to a message and no file, without
    // holding up the other banks.
    invoice("7000031", 3);
    // No explanation; kroons shown in euros today.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET SELGITUS = NULL WHERE L_DOK_HEAD_ID = %1").arg(b),
                 QStringLiteral("UPDATE L_DOK_HEAD SET VAL_KOOD = 'EEK', KOIK_KOKKU_VAL = 1564.66 "
                                "WHERE L_DOK_HEAD_ID = %1")
                     .arg(c)});
    run(0);
    // Each separator or quote turns into one blank and the blanks already there stay. In the name,
    // comma, blank and quote give three blanks before Puit, and quote, semicolon and blank give
    // three after it. The comparison is made in Windows-1257 because the file holds bytes, not
    // Unicode text.
    EXPECT_EQ(read(file("hansa")),
              zq::util::encodeCp1257(QStringLiteral("\"Tööstuse 48  10416 Tallinn\",\"1234561\",\"1234561\","
                                                    "\"Põhjala   Puit   Grupp OÜ\",\"120.00\",\"\","
                                                    "\"Arve %1  Kontoritarbed\",\r\n")
                                         .arg(a)));
    // With the explanation set to NULL, the last text is just the word and the number, with no
    // trailing blanks.
    EXPECT_EQ(
        read(file("seb_eyp")),
        zq::util::encodeCp1257(QStringLiteral("\"7000015\",\"120.00\",\"\",\"20210305\",\"Saare Kala OÜ\","
                                              "\"12158396\",\"\",\"Arve %1\",\r\n")
                                   .arg(b)));
    // The amount is converted at the fixed rate of 15.6466 kroons to the euro: 1564.66 / 15.6466 =
    // 100.00. This layout separates its values with semicolons, the other two with commas.
    EXPECT_EQ(read(file("sampo")),
              zq::util::encodeCp1257(QStringLiteral("\"7000028\";\"100.00\";\"EUR\";\"20210305\";"
                                                    "\"Saare Kala OÜ\";\"12158396\";\"7000028\";"
                                                    "\"Arve %1  Kontoritarbed\";\"720\";\r\n")
                                         .arg(c)));
    EXPECT_FALSE(QFile::exists(file("nordea")));
    // The refusal comes before the summary, and the summary lists only the files that were
    // written, in the order of the banks.
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Nordea pank: Maksenõuete ekspordiformaat pole teada"),
                           QStringLiteral("Otsekorralduste maksenõuded salvestatud faili:\n* %1\n* %2\n* %3")
                               .arg(file("hansa"), file("seb_eyp"), file("sampo"))}));
    EXPECT_TRUE(aknad.lists.isEmpty());
}

TEST_F(ClaimsTest, ABankFileThatFailsIsNotListedAndTheOthersAreWritten) {
    // A directory with the very name of SEB's file makes opening that file fail. mkpath makes the
    // target folder on the way.
    QDir().mkpath(file("seb_eyp"));
    invoice("1234561", 1);
    invoice("7000015", 3);
    run(0);
    EXPECT_TRUE(QFileInfo(file("hansa")).isFile());
    ASSERT_EQ(dialogs.Messages().size(), 2);
    // Only the path is looked for, since the rest of the text depends on how the failure is
    // reported.
    EXPECT_TRUE(dialogs.Messages()[0].contains(file("seb_eyp"))) << dialogs.Messages()[0].toStdString();
    EXPECT_EQ(dialogs.Messages()[1],
              QStringLiteral("Otsekorralduste maksenõuded salvestatud faili:\n* %1").arg(file("hansa")));
}

// Runs that stop before anything is written.
struct StopCase {
    const char* name;
    const char* address; // partner 1's address
    int action;
    bool preview;
    const char* message;
    const char* list; // the list shown, empty: none
};

// Builds on the claims fixture, so every case starts with the same contracts and differs only in
// the table's values.
class ClaimsStopTest : public ClaimsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ClaimsStopTest, NothingIsWritten) {
    const StopCase& c = GetParam();
    QDir().mkpath(target);
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE PARTNER SET AADR = '%1' WHERE PART_ID = 1").arg(QLatin1String(c.address))});
    // The empty period is the one case without an invoice; it must stop before the list is even
    // shown.
    if (QLatin1String(c.name) != QLatin1String("EmptyPeriod"))
        invoice("1234561", 1);
    // The list is closed without agreement. In the preview case this answer alone stops the run.
    aknad.listAnswer = false;
    run(c.action, c.preview);
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList());
    // An empty string in the table means that no message, or below no list, is expected; the first
    // character tells the two apart.
    EXPECT_EQ(dialogs.Messages(), c.message[0] ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    EXPECT_EQ(aknad.lists, c.list[0] ? QStringList{QString::fromUtf8(c.list)} : QStringList());
}

// An address of one blank counts as missing, and the faulty claim is listed with ok=0 even though
// no preview was asked for. With a good address the preview is offered with ok=1, and closing it
// ends the run without a message.
const StopCase kStops[] = {
    {"EmptyPeriod", "Tööstuse 48", 0, true, "Ei leidnud ühtegi sobivat arvet", ""},
    {"SwedbankNeedsTheAddress", " ", 0, false, "Viga: Swedbank: partneri aadress vajalik!",
     "Otsekorralduste maksenõuded: salvesta faili [OK_NOUDED_PREVIEW] ok=0 rows=1"},
    {"PreviewClosedWithCancel", "Tööstuse 48", 0, true, "",
     "Otsekorralduste maksenõuded: salvesta faili [OK_NOUDED_PREVIEW] ok=1 rows=1"},
};

INSTANTIATE_TEST_SUITE_P(Stops, ClaimsStopTest, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& i) {
                             return std::string(i.param.name);
                         });

// Two invoices carry the same reference, so only the filter can bring the file down to one. Text
// that is not a number must raise an error before any file exists.
TEST_F(ClaimsTest, TheInvoiceNumberFilterTakesNumbersOnly) {
    const int a = invoice("1234561", 1);
    invoice("1234561", 1);
    QDir().mkpath(target);
    EXPECT_NE(ErrorOf([&] { run(0, false, QStringLiteral("1 OR 1=1")); }), "<no error>");
    EXPECT_FALSE(QFile::exists(file("hansa")));
    run(0, false, QString::number(a));
    // Each claim ends in one CR LF, so a single line end means a single claim.
    EXPECT_EQ(read(file("hansa")).count("\r\n"), 1);
}

// The missing address that stops Swedbank's own file does not matter for the e-invoice file, and
// the XML must still pass the schema.
TEST_F(ClaimsTest, TheEInvoiceFileTakesTheClaimWithoutAddressAndIsValid) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET AADR = NULL WHERE PART_ID = 1")});
    invoice("1234561", 1);
    // The folder is missing: with the preview it is asked for and made.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Kas soovite seda kataloogi luua?"));
    run(1, true);
    // The scripted list agrees by default, so the run goes on from the preview to the writing.
    EXPECT_EQ(aknad.lists, QStringList{QStringLiteral(
                               "Otsekorralduste e-arved: salvesta faili [OK_NOUDED_PREVIEW] ok=1 rows=1")});
    const QByteArray xml = read(file("hansa", "xml"));
    ASSERT_FALSE(xml.isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    EXPECT_EQ(
        dialogs.Messages().last(),
        QStringLiteral("Koostatud 1 e-arvet.\nTulemus salvestatud faili\n* %1").arg(file("hansa", "xml")));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The three calls go through no folder chosen, a chosen folder whose creation is refused, and the
// same folder with creation agreed.
TEST_F(ClaimsTest, TheFolderIsChosenWhenNoneIsGivenAndMadeOnlyWhenTheUserAgrees) {
    QString none;
    EXPECT_FALSE(module->CheckExportFolder(none));
    aknad.chosenFolder = folder.file(QStringLiteral("valitud"));
    QString chosen;
    dialogs.Answer(zq::util::DialogAnswer::Cancel, QStringLiteral("Kas soovite seda kataloogi luua?"));
    EXPECT_FALSE(module->CheckExportFolder(chosen));
    // The path is handed back through the argument, with a slash added, even when the call returns
    // false. The last call therefore starts with a path already set.
    EXPECT_EQ(chosen, aknad.chosenFolder + u'/');
    EXPECT_FALSE(QDir(chosen).exists());
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Kas soovite seda kataloogi luua?"));
    EXPECT_TRUE(module->CheckExportFolder(chosen));
    EXPECT_TRUE(QDir(chosen).exists());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Every character is replaced one for one, so the length stays the same: comma, blank and quote
// become three blanks.
TEST(AnnaPuhasTekst, SeparatorsAndQuotesBecomeBlanks) {
    EXPECT_EQ(TdmOtseKorraldused::AnnaPuhasTekst(QStringLiteral("Arve 5, \"A\"; B")),
              QStringLiteral("Arve 5   A   B"));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// "Saada": the claims go as e-invoices through the company's sending mode,
// here the relay of a Billberry account on a local server.
class ClaimsSendTest : public ClaimsTest {
protected:
    // The server must run before its address can be stored. The company is opened again after the
    // parameters are written, and the module is then given the database anew.
    void SetUp() override {
        ClaimsTest::SetUp();
        tls = std::make_shared<ServerTls>();
        const QString ca = folder.file(QStringLiteral("relay-ca.pem"));
        tls->writeCertificate(ca.toStdString());
        server = std::make_unique<LocalHttpServer>(
            [](const SeenRequest&) {
                // The relay's answer for an accepted invoice; it is the same for every request.
                return CannedReply{200, R"({"E_ARVE_STAATUS": 1, "E_ARVE_STAATUS_TEXT": "OK"})"};
            },
            tls);
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), 'E_ARVELDAJA_ORV_API_URL', :V) "
                            "MATCHING (PARAM_NAME)"),
             QStringLiteral("UPDATE FIRMAD SET INV_APIKEY = 'firma-võti' WHERE FIR_KOOD = 'DEMO'")},
            {{QStringLiteral("V"), server->Url("/saada")}});
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                              "VALUES ('BILLBERRY_PROVIDER_CODE', 'BB')")});
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        module->SetDatabase(firma());
        sendServices->useRelay = true;
        sendServices->relayCaFile = ca;
        storeForm(1, QStringLiteral("Arve"));
    }
    void TearDown() override {
        // The server is stopped before the base fixture is taken down.
        server.reset();
        ClaimsTest::TearDown();
    }
    // Shared with the server, which is given the same pointer, so the certificate lives as long as
    // either needs it.
    std::shared_ptr<ServerTls> tls;
    std::unique_ptr<LocalHttpServer> server;
};

// Goes through the dialog rather than straight to the export: the scripted choice of action 2
// leads to the relay, and mode 5 with its caption shows that the dialog was opened for sending.
TEST_F(ClaimsSendTest, TheClaimsGoToTheCompanysEInvoiceChannel) {
    invoice("1234561", 1);
    TOkExpValik v;
    v.alates = kFrom;
    v.kuni = kTo;
    v.tegevus = 2;
    aknad.exportChoice = v;
    module->ExportClaimsDialog(target, firma());
    EXPECT_EQ(aknad.exportMode, 5);
    EXPECT_EQ(aknad.exportCaption, QStringLiteral("Saada e-arve"));
    const std::vector<SeenRequest> seen = server->Requests();
    // Stops the test if nothing arrived, because the next line reads the first request.
    ASSERT_EQ(seen.size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    const QJsonObject o = QJsonDocument::fromJson(seen[0].body).object();
    // The XML travels as Base64 inside the JSON body and must be decoded before the schema check.
    const QByteArray xml =
        QByteArray::fromBase64(o.value(QStringLiteral("E_ARVE_XML_SAADA")).toString().toLatin1());
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Saadetud 1 e-arvet."));
    // Sending leaves nothing on disk: not even the target folder is made.
    EXPECT_FALSE(QDir(target).exists());
}

} // namespace
} // namespace zq::test
