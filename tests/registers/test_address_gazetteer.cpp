/*
 * Runs the address search of TdmAadrOtsingMaaAmet against a local HTTP server that plays both the
 * address search and the postal code look-up. The fixture tests search with OtsiAadressid, which
 * fills an address list and an apartment list, and then read the current row, several of them
 * through GetValitudAadress. That current row is shared state: moving it changes both the
 * apartments and the address handed back. The fake's replies are plain fields that a test may
 * replace between calls, and its recorded requests show when the service was asked and when the
 * cache answered.
 */
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "registers/dmaadrotsingmaaamet.h"
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

using namespace zq::registers;
using namespace zq::test;
using zq::util::EZQError;

namespace {

// An answer of the gazetteer: a city address with two apartments, a
// cadastral unit without a street, a row without its county.
const QByteArray kTwoAddresses = R"({"addresses": [
  {"pikkaadress": "Harju maakond, Tallinn, Kesklinna linnaosa, Narva mnt 5", "maakond": "Harju maakond",
   "omavalitsus": "Tallinn", "asustusyksus": "Kesklinna linnaosa", "liikluspind": "Narva mnt", "aadress_nr": "5",
   "liikVal": "EHITISHOONE", "adr_id": 2280320, "tunnus": "78401:101:0001", "ihist": "0",
   "appartments": [{"tahis": "1", "adr_id": "1"}, {"tahis": "2a"}]},
  {"pikkaadress": "Harju maakond, Kiili vald, Luige alevik, Tamme", "maakond": "Harju maakond",
   "omavalitsus": "Kiili vald", "asustusyksus": "Luige alevik", "aadresstekst": "Tamme",
   "liikVal": "KATASTRIYKSUS", "tunnus": "30401:001:0123", "adr_id": "77", "kort_nr": ""},
  {"pikkaadress": "Tartu maakond, Tartu linn, Tartu linn, Riia tn 12", "liikluspind": "Riia tn",
   "aadress_nr": "12", "kort_nr": "4", "liikVal": "EHITISHOONE", "adr_id": "88"},
  "not an object"
], "kokku": 3})";

// The handler holds this, so an object of this class must stay where it was built. The replies are
// declared before the server: they exist when it starts and outlive it.
class GazetteerFake {
public:
    CannedReply gazetteer{200, kTwoAddresses};
    CannedReply postalCode{200, "\"10117\""};
    // The reply fields are read when a request arrives, so a changed field takes effect from the
    // next request on. rfind with position 0 can match only at the start, which makes it a prefix
    // test.
    LocalHttpServer server{[this](const SeenRequest& r) {
        if (r.target.rfind("/inaadress/gazetteer?", 0) == 0)
            return gazetteer;
        if (r.target.rfind("/url/pi.php?", 0) == 0)
            return postalCode;
        return CannedReply{404, {}};
    }};
    // Both services get the same base URL and are told apart by path alone; the other hosts keep
    // their defaults.
    TOutsideServiceHosts hosts() const {
        TOutsideServiceHosts h;
        h.maaAmetGazetteer = server.BaseUrl();
        h.maaAmetMap = server.BaseUrl();
        return h;
    }
    // Paths with their query, still percent-encoded, so tests compare exactly what was sent.
    std::vector<std::string> targets() const {
        std::vector<std::string> t;
        for (const SeenRequest& r : server.Requests())
            t.push_back(r.target);
        return t;
    }
};

// Member order matters: dm is built last because it needs the address of the running server. Every
// test gets a new fixture, so no list or cache passes from one test to another.
class Gazetteer : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    GazetteerFake fake;
    TdmAadrOtsingMaaAmet dm{fake.hosts()};
};

QString text(zq::db::DataSet* ds, const char* field) {
    return ds->value(QString::fromLatin1(field)).toString();
}

// The reply has four entries, but the last is a plain string and is skipped, which leaves three
// rows. The typed "10117" is cut from the search text and kept in typedPostalCode.
TEST_F(Gazetteer, ListsTheAddressesWithTheirApartments) {
    zq::db::MemDataSet* list =
        dm.OtsiAadressid(QStringLiteral("Narva mnt 5, Tallinn, 10117"), false, nullptr, -1, {});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->recordCount(), 3);
    EXPECT_EQ(dm.typedPostalCode(), QStringLiteral("10117"));
    ASSERT_EQ(fake.targets().size(), 1u);
    // The query holds only "Narva mnt 5, Tallinn", without the code and the comma before it. The
    // -1 and the empty feature list leave out the ihist and features parameters altogether.
    EXPECT_EQ(fake.targets()[0],
              "/inaadress/gazetteer?address=Narva%20mnt%205%2C%20Tallinn&appartment=1&unik=0&results=30");

    // The list already stands on its first row after a search, so a caller can read it without
    // calling first().
    EXPECT_EQ(list->recNo(), 1);
    EXPECT_EQ(text(list, "AadrNaita"),
              QStringLiteral("Narva mnt 5, Kesklinna linnaosa, Tallinn, Harju maakond"));
    // Every label is followed by a semicolon, the last one too. The second apartment has no adr_id
    // in the reply and is listed all the same.
    EXPECT_EQ(text(list, "appartments"), QStringLiteral("1;2a;"));
    // This id is a JSON number, while the other rows have it as a string; both must come out as
    // the same plain digits.
    EXPECT_EQ(text(list, "adr_id"), QStringLiteral("2280320"));
    EXPECT_TRUE(text(list, "katastritunnus").isEmpty()); // a building keeps no cadastral code
    zq::db::MemDataSet* apartments = dm.cdsResultKorterid();
    ASSERT_EQ(apartments->recordCount(), 2);
    apartments->first();
    EXPECT_EQ(text(apartments, "KorteriNr"), QStringLiteral("1"));
    apartments->next();
    EXPECT_EQ(text(apartments, "KorteriNr"), QStringLiteral("2a"));

    // Moving the list refills the apartment dataset behind the pointer fetched earlier. The second
    // row has no apartments, so the count drops from 2 to 0 without another call.
    list->next();
    EXPECT_EQ(text(list, "katastritunnus"), QStringLiteral("30401:001:0123"));
    EXPECT_EQ(apartments->recordCount(), 0);
    list->next();
    // The row's own kort_nr "4" is added after a hyphen, behind the county, because the address
    // parts are reversed first.
    EXPECT_EQ(text(list, "AadrNaita"), QStringLiteral("Riia tn 12, Tartu linn, Tartu linn, Tartu maakond-4"));
    // Only the kind, the display text and the cadastral code are shown.
    QStringList shown;
    for (zq::db::Field* f : list->fieldList())
        if (f->isVisible())
            shown << f->displayLabel();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Liik"), QStringLiteral("Aadress"),
                                  QStringLiteral("KatastriTunnus")}));
}

// Two equal searches make one request. The third call differs in passing a buffer for the raw
// reply and in -1 instead of 0, and it goes to the service again.
TEST_F(Gazetteer, SendsTheFiltersAndAnswersARepeatFromTheCache) {
    ASSERT_NE(
        dm.OtsiAadressid(QStringLiteral("Pärnu mnt & 7"), true, nullptr, 0, QStringLiteral("EHAK,TANAV")),
        nullptr);
    ASSERT_NE(
        dm.OtsiAadressid(QStringLiteral("Pärnu mnt & 7"), true, nullptr, 0, QStringLiteral("EHAK,TANAV")),
        nullptr);
    ASSERT_EQ(fake.targets().size(), 1u);
    // The ampersand must be sent as %26, or it would end the address parameter early; "ä" becomes
    // its two UTF-8 bytes. Here 0 does send ihist=0, unlike -1.
    EXPECT_EQ(fake.targets()[0], "/inaadress/gazetteer?address=P%C3%A4rnu%20mnt%20%26%207&appartment=1&unik=1"
                                 "&features=EHAK%2CTANAV&ihist=0&results=30");
    QString raw;
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Pärnu mnt & 7"), true, &raw, -1, QStringLiteral("EHAK,TANAV")),
              nullptr);
    EXPECT_EQ(fake.targets().size(), 2u);
    EXPECT_EQ(raw.toUtf8(), kTwoAddresses);
}

// A search without a hit returns nullptr and is not remembered, so the same text asked twice makes
// two requests.
TEST_F(Gazetteer, NothingFoundClearsTheCache) {
    fake.gazetteer.body = R"({"addresses": []})";
    EXPECT_EQ(dm.OtsiAadressid(QStringLiteral("Olematu 1"), false, nullptr, -1, {}), nullptr);
    EXPECT_EQ(dm.OtsiAadressid(QStringLiteral("Olematu 1"), false, nullptr, -1, {}), nullptr);
    EXPECT_EQ(fake.targets().size(), 2u);
    // A wholly empty object also counts as nothing found, whereas an object with other keys but no
    // addresses is an error, as in the noAddressArray case.
    fake.gazetteer.body = "{}";
    EXPECT_EQ(dm.OtsiAadressid(QStringLiteral("Olematu 1"), false, nullptr, -1, {}), nullptr);
    // Empty text returns nullptr without a request: four calls in this test, three requests.
    EXPECT_EQ(dm.OtsiAadressid(QString(), false, nullptr, -1, {}), nullptr);
    EXPECT_EQ(fake.targets().size(), 3u);
}

// The name becomes part of the test's name, so it must be unique and made of characters that
// GoogleTest accepts there.
struct ReplyCase {
    const char* name;
    int status;
    QByteArray body;
    const char* message; // nullptr: any text
};

class GazetteerFailure : public Gazetteer, public ::testing::WithParamInterface<ReplyCase> {};

// The first search succeeds so that there are rows to lose. The second uses another house number,
// since a repeated text could be answered from the cache and never meet the bad reply.
TEST_P(GazetteerFailure, RaisesAndLeavesNoList) {
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Narva mnt 5"), false, nullptr, -1, {}), nullptr);
    fake.gazetteer = CannedReply{GetParam().status, GetParam().body};
    try {
        (void)dm.OtsiAadressid(QStringLiteral("Narva mnt 6"), false, nullptr, -1, {});
        // FAIL records the failure and returns from the test; it throws no EZQError, so the
        // handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const EZQError& e) {
        if (GetParam().message) {
            EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().message));
        }
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(dm.cdsResult()->recordCount(), 0);
    // The failed search is no cache: the earlier text asks again.
    fake.gazetteer = CannedReply{200, kTwoAddresses};
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Narva mnt 5"), false, nullptr, -1, {}), nullptr);
}

// In serviceError the service's own text wins over the empty address array, which alone would mean
// nothing found. The array case is valid JSON, but its top level is not an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, GazetteerFailure,
    ::testing::Values(ReplyCase{"serviceError", 200, R"({"error": "Liiga lühike otsing", "addresses": []})",
                                "Liiga lühike otsing"},
                      ReplyCase{"noAddressArray", 200, R"({"kokku": 1, "vastus": []})", "Bad JSON"},
                      ReplyCase{"addressesNotArray", 200, R"({"addresses": {"a": 1}})", "Bad JSON"},
                      ReplyCase{"notJson", 200, "<html>viga</html>", "Bad JSON"},
                      ReplyCase{"array", 200, "[1, 2]", "Bad JSON"}, ReplyCase{"empty", 200, "", "Bad JSON"},
                      ReplyCase{"httpError", 502, "Bad Gateway", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Gazetteer, ChosenAddressPartsAndPostalCode) {
    zq::db::MemDataSet* list = dm.OtsiAadressid(QStringLiteral("Narva mnt 5"), false, nullptr, -1, {});
    ASSERT_NE(list, nullptr);
    // The address row has no apartment number of its own, so the "2a" passed in is used and also
    // ends the display text.
    TMaaAmetAadress a = dm.GetValitudAadress(true, QStringLiteral("2a"));
    EXPECT_EQ(a.County, QStringLiteral("Harju maakond"));
    EXPECT_EQ(a.Municipality, QStringLiteral("Tallinn"));
    EXPECT_EQ(a.Settlement, QStringLiteral("Kesklinna linnaosa"));
    EXPECT_EQ(a.Street, QStringLiteral("Narva mnt"));
    EXPECT_EQ(a.HouseNumber, QStringLiteral("5"));
    EXPECT_EQ(a.Apartment, QStringLiteral("2a"));
    EXPECT_EQ(a.DisplayText, QStringLiteral("Narva mnt 5, Kesklinna linnaosa, Tallinn, Harju maakond-2a"));
    // The service answers with a JSON string, quotes included; they must be gone from the result.
    EXPECT_EQ(a.PostalCode, QStringLiteral("10117"));
    EXPECT_EQ(fake.targets().back(), "/url/pi.php?adr_id=2280320");

    // A cadastral unit without a street: its address text, no house number;
    // without the look-up (and no code typed) no postal code is asked.
    const size_t asked = fake.targets().size();
    list->next();
    a = dm.GetValitudAadress(false, {});
    EXPECT_EQ(a.Street, QStringLiteral("Tamme"));
    EXPECT_TRUE(a.HouseNumber.isEmpty());
    EXPECT_EQ(a.CadastralUnit, QStringLiteral("30401:001:0123"));
    EXPECT_TRUE(a.PostalCode.isEmpty());
    EXPECT_EQ(fake.targets().size(), asked);

    // A row that is an apartment keeps its own; without a county the long
    // address gives the parts.
    list->next();
    // A look-up answer that is no code leaves the postal code empty and raises nothing.
    fake.postalCode.body = "\"puudub\"";
    a = dm.GetValitudAadress(true, QStringLiteral("9"));
    EXPECT_EQ(a.Apartment, QStringLiteral("4"));
    EXPECT_EQ(a.DisplayText, QStringLiteral("Riia tn 12, Tartu linn, Tartu linn, Tartu maakond-4"));
    EXPECT_EQ(a.County, QStringLiteral("Tartu maakond"));
    EXPECT_EQ(a.Municipality, QStringLiteral("Tartu linn"));
    EXPECT_EQ(a.Settlement, QStringLiteral("Tartu linn"));
    // Taken from the fourth part of the long address, so the house number stays in the street,
    // although the row has "Riia tn" and "12" apart.
    EXPECT_EQ(a.Street, QStringLiteral("Riia tn 12"));
    EXPECT_TRUE(a.PostalCode.isEmpty());
}

// The look-up flag is false, yet the typed code makes the module ask. The first check alone could
// be met by the typed text; the error after the 500 reply proves that a request is made.
TEST_F(Gazetteer, ATypedPostalCodeAsksForTheCodeAnyway) {
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Narva mnt 5 10117"), false, nullptr, -1, {}), nullptr);
    EXPECT_EQ(dm.GetValitudAadress(false, {}).PostalCode, QStringLiteral("10117"));
    fake.postalCode = CannedReply{500, "viga"};
    EXPECT_THROW((void)dm.GetValitudAadress(false, {}), EZQError);
}

// A code is five digits standing alone: "101170" is too long, "x12345" touches a letter and
// "01234" starts with zero, so these texts stay whole. A code cut from the middle leaves both of
// its blanks behind.
TEST(GazetteerText, SplitsThePostalCode) {
    struct Case {
        const char* text;
        const char* code;
        const char* rest;
    } cases[] = {
        {"Narva mnt 5, Tallinn, 10117", "10117", "Narva mnt 5, Tallinn"},
        {"10117 , Narva mnt 5,, Tallinn", "10117", "Narva mnt 5, Tallinn"},
        {"Narva mnt 5 01234", "", "Narva mnt 5 01234"},
        {"Tallinn 101170", "", "Tallinn 101170"},
        {"Narva mnt 5 10117 Tallinn", "10117", "Narva mnt 5  Tallinn"},
        {"12345", "12345", ""},
        {"x12345", "", "x12345"},
    };
    for (const Case& c : cases) {
        // The old value shows that the code is cleared when the text has none.
        QString code = QStringLiteral("vana"), rest;
        SplitPostiindeks(QString::fromUtf8(c.text), code, rest);
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.text;
    }
    // Only commas divide the parts, so "5-12" stays together; parts are trimmed and empty ones
    // dropped.
    EXPECT_EQ(
        ReverseAddressParts(QStringLiteral("Harju maakond, Tallinn, Kesklinna linnaosa, Narva mnt 5-12")),
        QStringLiteral("Narva mnt 5-12, Kesklinna linnaosa, Tallinn, Harju maakond"));
    EXPECT_EQ(ReverseAddressParts(QStringLiteral(" a ,, b,")), QStringLiteral("b, a"));
}

} // namespace
