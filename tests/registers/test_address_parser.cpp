/*
 * Tests how typed address text is split into parts with the help of two geocoding services, both
 * played by one local server. The parser asks Nominatim first and turns to Google when the first
 * reply has no house number; typed words that the services do not account for are kept in the
 * street line. The number of requests per path shows whether the second service was asked. Further
 * tests cover the steps around this on their own: the leftover words, the joined full address, and
 * the service hosts read from an ini file and made into URLs.
 */
#include "core/util/http.h"
#include "core/util/inifile.h"
#include "core/util/xml_loader.h"
#include "registers/dmaddressparser.h"
#include "registers/service_hosts.h"
#include "tests/support/local_http_server.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::registers;
using namespace zq::test;
using zq::util::EZQError;

namespace {

// The two geocoding services on one local server, told apart by their paths.
class GeocodingFake {
public:
    // Both services answer "nothing found" by default, so a test sets only the replies it is
    // about.
    QByteArray nominatim = "<searchresults/>";
    CannedReply google{200, "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>"};
    int nominatimStatus = 200;

    // The replies are read at request time through this, so a test can set the fields after the
    // server has started.
    LocalHttpServer server{[this](const SeenRequest& r) {
        if (r.target.rfind("/search?", 0) == 0)
            return CannedReply{nominatimStatus, nominatim};
        if (r.target.rfind("/maps/api/geocode/xml?", 0) == 0)
            return google;
        return CannedReply{404, "tundmatu"};
    }};

    // One base URL ends with a slash and the other does not. The expected paths start with a
    // single slash either way, so the joining must not double it.
    TOutsideServiceHosts hosts() const {
        TOutsideServiceHosts h;
        h.nominatim = server.BaseUrl();
        h.googleGeocoding = server.BaseUrl() + u'/';
        return h;
    }
    // Each comparison adds 0 or 1. The prefix "/maps/" counts every request to Google, a longer
    // one a single exact query.
    int count(const char* prefix) const {
        int n = 0;
        for (const SeenRequest& r : server.Requests())
            n += r.target.rfind(prefix, 0) == 0;
        return n;
    }
};

// Wraps finished component elements into the first result. The second result has house number 99,
// so a parser that read past the first would show it.
QByteArray googleReply(const QByteArray& components) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GeocodeResponse><status>OK</status><result>" +
           components +
           "</result><result><address_component><long_name>99</long_name><short_name>99</short_name>"
           "<type>street_number</type></address_component></result></GeocodeResponse>";
}

// The long name is left out when null. Each component has two types, the telling one first and
// "political" second, so the parser must cope with more than one.
QByteArray component(const char* type, const char* shortName, const char* longName = nullptr) {
    QByteArray c = "<address_component>";
    if (longName)
        c += QByteArray("<long_name>") + longName + "</long_name>";
    c += QByteArray("<short_name>") + shortName + "</short_name><type>" + type +
         "</type><type>political</type>";
    return c + "</address_component>";
}

// The fake is a member but the parser is not: each test builds its own from fake.hosts().
class AddressParser : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    GeocodingFake fake;
};

// A Nominatim place with its house number: Google is not asked, the apartment
// that no service knows stays after the house number with its hyphen and the
// blank that stood before it.
TEST_F(AddressParser, NominatimWithHouseNumberKeepsTheApartment) {
    // The street comes as pedestrian instead of road, and the second place must be ignored. The
    // amenity is there so that "jõe kohvik", typed in lower case, counts as known and is dropped
    // from the leftover.
    fake.nominatim =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<searchresults timestamp=\"x\"><place place_id=\"1\">"
                       "<house_number>5</house_number><pedestrian>Narva mnt</pedestrian>"
                       "<city_district>Kesklinna linnaosa</city_district><suburb>Kadriorg</suburb>"
                       "<city>Tallinn</city><county>Harju maakond</county><postcode>10117</postcode>"
                       "<country>Eesti</country><country_code>ee</country_code>"
                       "<amenity>Jõe kohvik</amenity></place>"
                       "<place place_id=\"2\"><city>Tartu</city></place></searchresults>")
            .toUtf8();
    TdmAddressParser parser(fake.hosts());
    const TParsedAddress a = parser.ParseAddress(QStringLiteral("Narva mnt 5 -12, Tallinn, jõe kohvik"));

    // The services account for all words but "-12", whose leftover is " -12" with its blank. It is
    // joined to "Narva mnt 5" with one more blank, hence the two in a row.
    EXPECT_EQ(a.street, QStringLiteral("Narva mnt 5  -12"));
    // The city district and the suburb share one field, in that order.
    EXPECT_EQ(a.district, QStringLiteral("Kesklinna linnaosa, Kadriorg"));
    EXPECT_EQ(a.city, QStringLiteral("Tallinn"));
    EXPECT_EQ(a.county, QStringLiteral("Harju maakond"));
    EXPECT_EQ(a.postalCode, QStringLiteral("10117"));
    // Nominatim's "ee" is raised to capitals. The code has its own field and stays out of the full
    // address below.
    EXPECT_EQ(a.countryCode, QStringLiteral("EE"));
    EXPECT_EQ(a.country, QStringLiteral("Eesti"));
    EXPECT_EQ(a.fullAddress,
              QStringLiteral(
                  "Narva mnt 5  -12, Kesklinna linnaosa, Kadriorg, Tallinn, Harju maakond, 10117, Eesti"));
    EXPECT_EQ(fake.count("/maps/"), 0);
    const auto requests = fake.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The query is the text as typed, with the apartment and the café name still in it; the words
    // are sorted out only after the reply.
    EXPECT_EQ(
        requests[0].target,
        "/search?format=xml&addressdetails=1&q=Narva%20mnt%205%20-12%2C%20Tallinn%2C%20j%C3%B5e%20kohvik");
}

// Without a house number from Nominatim, Google gives the house number and
// nothing else; only its first result counts.
TEST_F(AddressParser, HouseNumberFromTheSecondService) {
    fake.nominatim =
        "<searchresults><place><road>Pikk</road><city>Tallinn</city><country_code>ee</country_code>"
        "</place></searchresults>";
    // Google's street, city and country differ from Nominatim's on purpose: "Pikk tn", "Tallinna
    // linn" or "Estonia" in the result would show that more than the house number was taken.
    fake.google.body =
        googleReply(component("street_number", "7") + component("route", "Pikk tn") +
                    component("locality", "Tallinna linn") + component("country", "EE", "Estonia"));
    TdmAddressParser parser(fake.hosts());
    const TParsedAddress a = parser.ParseAddress(QStringLiteral("Pikk 7-3 Tallinn"));
    // Put together from three sources: "Pikk" from Nominatim, "7" from Google and "-3" left over
    // from the typed text.
    EXPECT_EQ(a.street, QStringLiteral("Pikk 7  -3"));
    EXPECT_EQ(a.city, QStringLiteral("Tallinn"));
    EXPECT_EQ(a.countryCode, QStringLiteral("EE"));
    // Nominatim sent only a country code, and the name is not filled in from Google.
    EXPECT_TRUE(a.country.isEmpty());
    EXPECT_EQ(fake.count("/maps/api/geocode/xml?sensor=false&language=et&address=Pikk%207-3%20Tallinn"), 1);

    QStringList lines;
    // Geocode gives name=value lines, the house number from Google added after Nominatim's own.
    // The country code is already in capitals at this stage.
    EXPECT_TRUE(parser.Geocode(QStringLiteral("Pikk 7-3 Tallinn"), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("road=Pikk"), QStringLiteral("city=Tallinn"),
                                  QStringLiteral("country_code=EE"), QStringLiteral("house_number=7")}));
}

// Nominatim finds nothing: every part comes from Google, its short country
// code as it comes and the long name as the country.
TEST_F(AddressParser, GoogleAloneFillsEveryPart) {
    // Only the country has a long name here; the other parts have to be read from the short one.
    fake.google.body = googleReply(component("street_number", "12") + component("route", "Riia") +
                                   component("sublocality", "Karlova") + component("locality", "Tartu") +
                                   component("administrative_area_level_1", "Tartu maakond") +
                                   component("postal_code", "51010") + component("country", "ee", "Estonia") +
                                   component("premise", "B"));
    TdmAddressParser parser(fake.hosts());
    const TParsedAddress a = parser.ParseAddress(QStringLiteral("Riia 12 B, Tartu"));
    // A component of another type adds no line: its word stays.
    EXPECT_EQ(a.street, QStringLiteral("Riia 12  B"));
    EXPECT_EQ(a.district, QStringLiteral("Karlova"));
    EXPECT_EQ(a.city, QStringLiteral("Tartu"));
    EXPECT_EQ(a.county, QStringLiteral("Tartu maakond"));
    EXPECT_EQ(a.postalCode, QStringLiteral("51010"));
    // Stays in small letters, unlike the code from Nominatim, so code that compares country codes
    // must allow for both.
    EXPECT_EQ(a.countryCode, QStringLiteral("ee"));
    EXPECT_EQ(a.country, QStringLiteral("Estonia"));
    EXPECT_EQ(a.fullAddress, QStringLiteral("Riia 12  B, Karlova, Tartu, Tartu maakond, 51010, Estonia"));
}

// Neither service knows the address (Google refuses): the typed text with
// its separators reduced becomes the street line.
TEST_F(AddressParser, NothingFoundKeepsTheTypedTextReduced) {
    // The refusal still carries a house number, which must not be used: the status decides before
    // any result is read.
    fake.google.body = "<GeocodeResponse><status>REQUEST_DENIED</status><result><address_component>"
                       "<short_name>1</short_name><type>street_number</type></address_component></result>"
                       "</GeocodeResponse>";
    TdmAddressParser parser(fake.hosts());
    // An old line shows that Geocode empties the list even when it returns false.
    QStringList lines{QStringLiteral("vana=rida")};
    EXPECT_FALSE(parser.Geocode(QStringLiteral("x"), lines));
    EXPECT_TRUE(lines.isEmpty());
    const TParsedAddress a = parser.ParseAddress(QStringLiteral(" Tundmatu  tn,, 7--8 ;# "));
    // Runs shrink to one sign each: two blanks to one, ",," to "," and "--" to "-". The separators
    // at the end disappear, while the blank at the start stays.
    EXPECT_EQ(a.street, QStringLiteral(" Tundmatu tn, 7-8"));
    EXPECT_EQ(a.fullAddress, a.street);
    EXPECT_TRUE(a.city.isEmpty() && a.countryCode.isEmpty());
}

// Known words are given in capitals and match whatever the case of the text. With "NARVA", "MNT"
// and "5" known, "Narva mnt 5-12" leaves " -12"; with none known it is unchanged. Only repeats of
// the same sign shrink, so ",,;;" gives ",;". An underscore parts words like other separators, and
// if no word is left the result is empty.
TEST(AddressRemainder, DropsKnownWordsAndReducesSeparators) {
    struct Case {
        const char* text;
        QStringList known;
        const char* remainder;
    } cases[] = {
        {"Narva mnt 5-12", {"NARVA", "MNT", "5"}, " -12"},
        {"Narva mnt 5-12", {}, "Narva mnt 5-12"},
        {"a,,;; b", {}, "a,; b"},
        {"a - - b", {"A"}, " -b"},
        {"a - - b", {"B"}, "a"},
        {"##a", {}, "#a"},
        {"a_b", {"A", "B"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressRemainder(QString::fromUtf8(c.text), c.known), QString::fromUtf8(c.remainder))
            << c.text;
}

// The country code is the first argument, and it shows in neither result, even when it is the only
// part given. Empty parts leave no stray comma.
TEST(AddressCompose, LeavesEmptyPartsAndTheCountryCodeOut) {
    EXPECT_EQ(ComposeFullAddress(QStringLiteral("EE"), {}, QStringLiteral("Pikk 1"), {},
                                 QStringLiteral("Tallinn"), {}, QStringLiteral("10133")),
              QStringLiteral("Pikk 1, Tallinn, 10133"));
    EXPECT_TRUE(ComposeFullAddress(QStringLiteral("EE"), {}, {}, {}, {}, {}, {}).isEmpty());
}

// googleRequests tells how far the parse gets: 0 when Nominatim already fails, 1 when the failure
// is Google's.
struct FailureCase {
    const char* name;
    int nominatimStatus;
    QByteArray nominatim;
    CannedReply google;
    int googleRequests;
};

class AddressParserFailure : public AddressParser, public ::testing::WithParamInterface<FailureCase> {};

// A failing service ends the parse with its text; after a failing Nominatim
// Google is not asked.
TEST_P(AddressParserFailure, RaisesTheServicesText) {
    const FailureCase& c = GetParam();
    fake.nominatimStatus = c.nominatimStatus;
    fake.nominatim = c.nominatim;
    fake.google = c.google;
    TdmAddressParser parser(fake.hosts());
    try {
        (void)parser.ParseAddress(QStringLiteral("Pikk 1"));
        FAIL() << "no error";
    } catch (const EZQError& e) {
        // Only the presence of a text is checked, as its wording depends on the kind of failure.
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(fake.count("/maps/"), c.googleRequests);
}

// An empty body with status 200 is a failure, whereas an empty searchresults element means nothing
// found and leads on to Google. The nominatimDtd reply declares an entity that points to a local
// file and must be refused as a whole, not expanded. In googleStatus Nominatim has already found a
// street, yet the parse still raises and gives no partial address.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressParserFailure,
    ::testing::Values(
        FailureCase{"nominatimBroken", 200, "<searchresults><place>", {}, 0},
        FailureCase{"nominatimEmptyBody", 200, "", {}, 0},
        FailureCase{"nominatimStatus", 503, "<html>hooldus</html>", {}, 0},
        FailureCase{
            "nominatimDtd",
            200,
            "<!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><searchresults><place><road>&x;</road>"
            "</place></searchresults>",
            {},
            0},
        FailureCase{"googleBroken", 200, "<searchresults/>", CannedReply{200, "{\"status\": \"OK\"}"}, 1},
        FailureCase{"googleStatus", 200, "<searchresults><place><road>Pikk</road></place></searchresults>",
                    CannedReply{403, "keelatud"}, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Reading and checking are separate steps: readOutsideServiceHosts hands over the ini text as
// written, and serviceUrl decides whether it may be used.
TEST(ServiceHosts, TakeTheIniAndKeepHttpsOutsideThisMachine) {
    QTemporaryDir dir;
    const QString iniName = dir.filePath(QStringLiteral("zqini.ini"));
    {
        // The inner block ends the writer's life before the file is read back by name.
        zq::util::TUTF8IniFile ini(iniName);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("NominatimHost"),
                        QStringLiteral("geo.example.ee"));
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("AriregisterHost"),
                        QStringLiteral("http://127.0.0.1:8080"));
    }
    const TOutsideServiceHosts h = readOutsideServiceHosts(iniName);
    EXPECT_EQ(h.nominatim, QStringLiteral("geo.example.ee"));
    EXPECT_EQ(h.ariregister, QStringLiteral("http://127.0.0.1:8080"));
    // A key missing from the ini keeps the default of a newly built TOutsideServiceHosts.
    EXPECT_EQ(h.googleGeocoding, TOutsideServiceHosts{}.googleGeocoding);

    // A bare host name gets https in front. Plain http is accepted in the next check because its
    // host is this machine's loopback address.
    EXPECT_EQ(serviceUrl(h.nominatim, QStringLiteral("/search?q=1")),
              QStringLiteral("https://geo.example.ee/search?q=1"));
    EXPECT_EQ(serviceUrl(h.ariregister, QStringLiteral("/a")), QStringLiteral("http://127.0.0.1:8080/a"));
    // Refused in turn: plain http to an outside host, another scheme, a host with a path, one with
    // a user name, and no host at all. The value is added to the message so that a failure names
    // its case.
    for (const char* bad : {"http://geo.example.ee", "ftp://geo.example.ee", "https://geo.example.ee/tee",
                            "https://kasutaja@geo.example.ee", "https://"})
        EXPECT_THROW((void)serviceUrl(QString::fromLatin1(bad), QStringLiteral("/x")), EZQError) << bad;
}

} // namespace
