// The partner card's register check through the business register's client:
// a registry code typed on a new partner fills the name, the VAT number and
// the address from the register; a code the register does not know says so.

#include "core/util/scripted_user_dialogs.h"
#include "ledger/arireg/arireglookup.h"
#include "tests/ledger/arireg/ariregserver.h"
#include "tests/ledger/partners/partnerdata_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// Joins the partner module to a real register client that talks to the local server, so the whole
// path from the typed code to the filled fields is run.
class AriregLookupTest : public PartnerDataTest {
protected:
    AriregServer server;
    // The look-up gets a function that makes the client, not a client. The server is declared
    // first because that function reads its settings.
    zq::arireg::TAriregLookup lookup{
        [this] { return std::make_unique<zq::arireg::TdmAriregAPI>(server.settings()); }};
    // The partner module asks the register through the look-up.
    zq::partners::TdmPartnerData& openPartners(zq::arireg::TAriregLookup* arireg) {
        // The company has to be open before the module is made, since the module is built on zq().
        open();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq(), nullptr, arireg);
        return *partners;
    }
};

TEST_F(AriregLookupTest, TheRegisterCheckFillsTheNewPartner) {
    server.answer(200, ariregReply(1, ariregItem("Näide OÜ", "12345678", "EE100000001")));
    zq::partners::TdmPartnerData& m = openPartners(&lookup);
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(ds, "REGNR").setAsString(QStringLiteral("12345678"));
    ASSERT_TRUE(m.CheckAriregKMKohustus(field(ds, "REGNR"), true));
    // The register's single name "Näide OÜ" is split: the legal form goes to its own field and the
    // rest becomes the name.
    EXPECT_EQ(field(ds, "NIMI").asString(), QStringLiteral("Näide"));
    EXPECT_EQ(field(ds, "OMVORM").asString(), QStringLiteral("OÜ"));
    EXPECT_EQ(field(ds, "KMREGNR").asString(), QStringLiteral("EE100000001"));
    // The full address is the register's normalised one, while the fields below hold its parts:
    // street, city without the district, county and postal code.
    EXPECT_EQ(field(ds, "AADR").asString(),
              QStringLiteral("Harju maakond, Tallinn, Kesklinna linnaosa, Tartu mnt 1"));
    EXPECT_EQ(field(ds, "AADR_1").asString(), QStringLiteral("Tartu mnt 1"));
    EXPECT_EQ(field(ds, "AADR_CITY").asString(), QStringLiteral("Tallinn"));
    EXPECT_EQ(field(ds, "AADR_COUNTY").asString(), QStringLiteral("Harju maakond"));
    EXPECT_EQ(field(ds, "AADR_POSTALCODE").asString(), QStringLiteral("10115"));
    ds.cancel();
    // The same code again is answered from the remembered query.
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(ds, "REGNR").setAsString(QStringLiteral("12345678"));
    EXPECT_TRUE(m.CheckAriregKMKohustus(field(ds, "REGNR"), false));
    // Still one request after two checks, so the client and its remembered query outlive a single
    // check and the cancelled row.
    EXPECT_EQ(server.requests().size(), 1u);
    ds.cancel();
}

TEST_F(AriregLookupTest, ACodeTheRegisterDoesNotKnowOrCannotAnswerFillsNothing) {
    zq::partners::TdmPartnerData& m = openPartners(&lookup);
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    // One reply of the server and the code typed against it.
    struct Answer {
        int status;
        QByteArray body;
        QString code;
    };
    // The codes differ so that the second check cannot be answered from the first one's remembered
    // empty answer. The first is a proper reply with no companies, the second an HTTP error whose
    // body is not XML.
    const Answer answers[] = {{200, ariregReply(0, {}), QStringLiteral("99999999")},
                              {503, "Service Unavailable", QStringLiteral("88888888")}};
    for (const auto& [status, body, code] : answers) {
        server.answer(status, body);
        ds.append();
        field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
        field(ds, "REGNR").setAsString(code);
        EXPECT_FALSE(m.CheckAriregKMKohustus(field(ds, "REGNR"), true)) << status;
        EXPECT_EQ(field(ds, "NIMI").asString(), QString()) << status;
        // The user sees the same message in both cases: a failing service is reported as a code
        // that was not found, and no exception leaves the check.
        EXPECT_EQ(dialogs.Messages().back(),
                  QStringLiteral("Äriregistri otsing: '%1': ei leidnud reg.nr vastet").arg(code))
            << status;
        // Drops the unsaved row so that the next code starts on a new one.
        ds.cancel();
    }
    // One request for each code: the failed answer is not retried within the check.
    EXPECT_EQ(server.requests().size(), 2u);
}

} // namespace
} // namespace zq::test
