// The business register's client against a local HTTPS service: what it
// sends, the rows it makes of the reply, and which queries it answers again
// without asking.

#include "core/db/memdataset.h"
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/xml_loader.h"
#include "ledger/arireg/dmariregapi.h"
#include "tests/ledger/arireg/ariregserver.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::arireg::TdmAriregAPI;

// A missing value and an empty one both come out equal to QString(), so a comparison here does not
// tell them apart.
QString col(zq::db::DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString();
}

// The server must be declared before the client, because the client's initialiser reads the
// server's settings.
class AriregApiTest : public ::testing::Test {
protected:
    AriregServer server;
    TdmAriregAPI api{server.settings()};
};

TEST_F(AriregApiTest, ACodeSearchSendsTheNumberAndFillsTheCompanies) {
    // The second company has neither a VAT number nor an address, to show how absent elements are
    // read.
    server.answer(200, ariregReply(2, ariregItem("Näide OÜ", "12345678", "EE100000001") +
                                          ariregItem("Teine AS", "87654321", {}, false)));
    // The leading zeros are part of the test: the code is sent as a number, so 0012345678 goes out
    // as 12345678.
    zq::db::MemDataSet& ds = api.SearchCompany(QStringLiteral("0012345678"), true, true);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/");
    EXPECT_NE(requests[0].headers.find("soapaction: \"\""), std::string::npos);
    const QByteArray sent = requests[0].body;
    // One unbroken string checks the order of the elements as well as their values. It also shows
    // the escaped password and the limit of 30 that is sent when the caller gives none.
    EXPECT_TRUE(sent.contains("<prod:ettevotjaRekvisiidid_v1><keha>"
                              "<ariregister_kasutajanimi>demo</ariregister_kasutajanimi>"
                              "<ariregister_parool>salajane&lt;&amp;&gt;</ariregister_parool>"
                              "<ariregistri_kood>12345678</ariregistri_kood>"
                              "<ettevotjate_arv_valjundis>30</ettevotjate_arv_valjundis>"
                              "<otsida_kehtetud_nimed>true</otsida_kehtetud_nimed></keha>"))
        << sent.toStdString();
    EXPECT_TRUE(sent.contains("xmlns:prod=\"http://arireg.x-road.eu/producer/\""));
    EXPECT_FALSE(sent.contains("<nimi>"));
    EXPECT_FALSE(sent.contains("xsi:type"));

    ASSERT_EQ(ds.recordCount(), 2);
    // The dataset is handed over standing on its first row, so a caller can read it without moving
    // first.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(col(ds, "nimi"), QStringLiteral("Näide OÜ"));
    EXPECT_EQ(col(ds, "kmkr_nr"), QStringLiteral("EE100000001"));
    EXPECT_EQ(col(ds, "ettevotja_staatus"), QStringLiteral("R"));
    EXPECT_EQ(col(ds, "indeks_ettevotja_aadressis"), QStringLiteral("10115"));
    EXPECT_EQ(col(ds, "ads_adr_id"), QStringLiteral("2183511"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("indeks_ettevotja_aadressis")).displayLabel(),
              QStringLiteral("postiindeks"));
    // The column is hidden from display but still present, as its value is read for the second row
    // below.
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("asukoha_ehak_kood")).isVisible());
    ds.next();
    EXPECT_EQ(col(ds, "nimi"), QStringLiteral("Teine AS"));
    // Without an address element each address column of the row is empty; nothing carries over
    // from the company before it.
    for (const char* address :
         {"asukoht_ettevotja_aadressis", "asukoha_ehak_tekstina", "indeks_ettevotja_aadressis",
          "asukoha_ehak_kood", "ads_adr_id", "ads_normaliseeritud_taisaadress"})
        EXPECT_EQ(col(ds, address), QString()) << address;
}

// The spaces around the name are kept and only the ampersand is escaped. The server's initial
// reply of no companies is enough here, as only the request is looked at.
TEST_F(AriregApiTest, ANameSearchSendsTheTextAsItIs) {
    api.SearchCompany(QStringLiteral(" Näide & Co "), false, false, 5);
    const QByteArray sent = server.requests().at(0).body;
    EXPECT_TRUE(sent.contains("<nimi> Näide &amp; Co </nimi>"
                              "<ettevotjate_arv_valjundis>5</ettevotjate_arv_valjundis>"
                              "<otsida_kehtetud_nimed>false</otsida_kehtetud_nimed>"))
        << sent.toStdString();
    EXPECT_FALSE(sent.contains("<ariregistri_kood>"));
}

// Each case: the queries in order, and the requests they make in all.
struct Query {
    const char* text;
    bool byCode;
    bool formerNames;
    int limit;
};
// The request count is the total after the whole list of queries has run, not the count for each
// query.
struct RememberCase {
    const char* name;
    std::vector<Query> queries;
    size_t requests;
};

TEST_F(AriregApiTest, OnlyAChangedQueryAsksAgain) {
    // Each pair differs in one argument at most, so a wrong total points to the argument that was
    // compared wrongly. Limits 0 and 30 count as the same query, so the default must be filled in
    // before the comparison. In the last case the third query repeats the first, but the second
    // has replaced it, which makes three requests.
    const RememberCase cases[] = {
        {"the same query twice", {{"12345678", true, true, 0}, {"12345678", true, true, 0}}, 1},
        {"limit 0 is the default 30", {{"12345678", true, true, 0}, {"12345678", true, true, 30}}, 1},
        {"code, then name", {{"12345678", true, true, 0}, {"12345678", false, true, 0}}, 2},
        {"another limit", {{"12345678", true, true, 0}, {"12345678", true, true, 10}}, 2},
        {"former names or not", {{"12345678", true, true, 0}, {"12345678", true, false, 0}}, 2},
        {"the text compared exactly", {{"Näide", false, true, 0}, {"näide", false, true, 0}}, 2},
        {"only the last is remembered",
         {{"Näide", false, true, 0}, {"Teine", false, true, 0}, {"Näide", false, true, 0}},
         3},
    };
    for (const RememberCase& c : cases) {
        // A fresh server and client for each case keep remembered queries and request counts from
        // leaking into the next one.
        AriregServer own;
        own.answer(200, ariregReply(1, ariregItem("Näide OÜ", "12345678", {})));
        TdmAriregAPI client(own.settings());
        for (const Query& q : c.queries) {
            zq::db::MemDataSet& ds =
                client.SearchCompany(QString::fromUtf8(q.text), q.byCode, q.formerNames, q.limit);
            // The rows are checked after each query, so a query answered from memory must still
            // leave its company in the dataset.
            EXPECT_EQ(ds.recordCount(), 1) << c.name;
            EXPECT_EQ(col(ds, "nimi"), QStringLiteral("Näide OÜ")) << c.name;
        }
        EXPECT_EQ(own.requests().size(), c.requests) << c.name;
    }
}

TEST_F(AriregApiTest, AnEmptyAnswerIsRememberedAndACountOfNoneGivesNoRows) {
    // The reply holds one item but states a count of 0, and the count decides: no row is made.
    server.answer(200, ariregReply(0, ariregItem("Näide OÜ", "12345678", {})));
    EXPECT_TRUE(api.SearchCompany(QStringLiteral("12345678"), true, true).isEmpty());
    EXPECT_TRUE(api.SearchCompany(QStringLiteral("12345678"), true, true).isEmpty());
    // The second search sent nothing, so an answer without companies is remembered like one that
    // has them.
    EXPECT_EQ(server.requests().size(), 1u);
}

// The request total is followed through the whole test: one good search, two faults, one repeat of
// the good search and two replies without keha make six.
TEST_F(AriregApiTest, FailuresAreNotRememberedAndLeaveTheDatasetEmpty) {
    server.answer(200, ariregReply(1, ariregItem("Näide OÜ", "12345678", {})));
    EXPECT_EQ(api.SearchCompany(QStringLiteral("12345678"), true, true).recordCount(), 1);

    // A fault with its status: its text reaches the caller.
    server.answer(500, "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                       "<faultstring>Vale kasutajanimi või parool</faultstring></SOAP-ENV:Fault>"
                       "</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    // Caught by hand because the message has to be read; ADD_FAILURE covers the case where nothing
    // is thrown.
    try {
        api.SearchCompany(QStringLiteral("Näide"), false, true);
        ADD_FAILURE() << "the fault was not raised";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Vale kasutajanimi või parool"));
    }
    // The row from the first search is gone, so a caller that handles the error cannot mistake old
    // rows for the answer to the failed query.
    EXPECT_TRUE(api.cdsEttevotjaRekvisiidid().isEmpty());
    EXPECT_THROW(api.SearchCompany(QStringLiteral("Näide"), false, true), zq::util::EZQError);
    // The same failing query went out twice: one good search and two faults make three.
    EXPECT_EQ(server.requests().size(), 3u);

    // The query before the failure asks again and gets its rows again.
    server.answer(200, ariregReply(1, ariregItem("Näide OÜ", "12345678", {})));
    // This query succeeded at the start, yet it is sent again: the failure in between also dropped
    // the query remembered before it.
    EXPECT_EQ(api.SearchCompany(QStringLiteral("12345678"), true, true).recordCount(), 1);
    EXPECT_EQ(server.requests().size(), 4u);

    // A reply without keha: no rows, nothing remembered.
    server.answer(200, ariregReply(0, {}, false));
    // A reply without keha raises no error, unlike a fault, but it is not taken as an answer
    // either, so the second search asks again.
    EXPECT_TRUE(api.SearchCompany(QStringLiteral("Kolmas"), false, true).isEmpty());
    EXPECT_TRUE(api.SearchCompany(QStringLiteral("Kolmas"), false, true).isEmpty());
    EXPECT_EQ(server.requests().size(), 6u);

    // A reply with a document type declaration is refused unread.
    server.answer(200, ariregReply(0, {}).replace("?>", "?><!DOCTYPE x [<!ENTITY e \"x\">]>"));
    EXPECT_THROW(api.SearchCompany(QStringLiteral("Neljas"), false, true), zq::util::EXmlLoadError);
    EXPECT_TRUE(api.cdsEttevotjaRekvisiidid().isEmpty());
}

TEST_F(AriregApiTest, ACodeThatIsNoNumberFailsBeforeAnyRequest) {
    // A letter at the end, no text at all, and a space between digits: none may be cut down to the
    // digits that can be read and then sent.
    for (const char* code : {"1234567A", "", "12 345"}) {
        EXPECT_THROW(api.SearchCompany(QString::fromLatin1(code), true, true), zq::util::EZQError) << code;
        EXPECT_TRUE(api.cdsEttevotjaRekvisiidid().isEmpty());
    }
    EXPECT_TRUE(server.requests().empty());
}

// Both clients must fail before a request with the account in it is received, which the empty
// request list at the end confirms.
TEST_F(AriregApiTest, AServerThatDoesNotVerifyOrNoTlsIsRefused) {
    zq::arireg::TAriregSettings untrusted = server.settings();
    untrusted.caFile.clear(); // the system's store does not know the test's certificate
    TdmAriregAPI stranger(untrusted);
    EXPECT_THROW(stranger.SearchCompany(QStringLiteral("12345678"), true, true), zq::util::EZQError);

    zq::arireg::TAriregSettings plain = server.settings();
    // Only the scheme changes; the host and port still point to the running server.
    plain.host.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    TdmAriregAPI clear(plain);
    EXPECT_THROW(clear.SearchCompany(QStringLiteral("12345678"), true, true), zq::util::EZQError);
    EXPECT_TRUE(server.requests().empty());
}

TEST(AriregSettingsTest, TheAccountIsKeptOnlyProtected) {
    QTemporaryDir dir;
    const QString iniFile = dir.filePath(QStringLiteral("zqini.ini"));
    // The protector is made for this file's path, and the same one serves each read and store
    // below.
    const zq::util::TEdiSecretProtector protector = zq::util::TEdiSecretProtector::forIniFile(iniFile);
    {
        // The inner block ends this object's life before the file is opened again, so the later
        // checks read what was really written.
        zq::util::TUTF8IniFile ini(iniFile);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("AriregXmlHost"),
                        QStringLiteral("https://x.test"));
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("AriregKasutajanimi"),
                        QStringLiteral("kasutaja"));
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("AriregParool"), QStringLiteral("parool"));
        const zq::arireg::TAriregSettings s = zq::arireg::readAriregSettings(ini, protector);
        EXPECT_EQ(s.host, QStringLiteral("https://x.test"));
        EXPECT_EQ(s.kasutajanimi, QStringLiteral("kasutaja"));
        EXPECT_EQ(s.parool, QStringLiteral("parool"));
        // No namespace was written to the file, so this value comes from the defaults.
        EXPECT_EQ(s.namespaces.producer, QStringLiteral("http://arireg.x-road.eu/producer/"));
    }
    // The clear values were protected in the file at the first read.
    zq::util::TUTF8IniFile again(iniFile);
    // The raw strings are read here, past readAriregSettings, which would give them back in the
    // clear.
    for (const char* key : {"AriregKasutajanimi", "AriregParool"})
        EXPECT_TRUE(zq::util::TEdiSecretProtector::IsProtected(
            again.ReadString(QStringLiteral("Main"), QString::fromLatin1(key), {})))
            << key;
    zq::arireg::storeAriregAccount(again, protector, QStringLiteral("uus"), QStringLiteral("teine"));
    const zq::arireg::TAriregSettings s = zq::arireg::readAriregSettings(again, protector);
    EXPECT_EQ(s.kasutajanimi, QStringLiteral("uus"));
    EXPECT_EQ(s.parool, QStringLiteral("teine"));
    // The new password reads back correctly above, while the stored text does not contain it.
    EXPECT_FALSE(
        again.ReadString(QStringLiteral("Main"), QStringLiteral("AriregParool"), {}).contains(u"teine"));
}

} // namespace
} // namespace zq::test
