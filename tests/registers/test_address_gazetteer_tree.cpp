// The gazetteer's found addresses as a tree of addresses and apartments,
// from the replies of a local fake of the land board's services.

#include "core/db/memdataset.h"
#include "core/util/http.h"
#include "registers/dmaadrotsingmaaamet.h"
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

using namespace zq::registers;
using namespace zq::test;

namespace {

// Three addresses make five tree rows: the first with its two apartments takes ids 1 to 3, the
// others 4 and 5.
const QByteArray kAddresses = R"({"addresses": [
  {"pikkaadress": "Harju maakond, Tallinn, Kesklinna linnaosa, Narva mnt 5", "maakond": "Harju maakond",
   "omavalitsus": "Tallinn", "asustusyksus": "Kesklinna linnaosa", "liikluspind": "Narva mnt", "aadress_nr": "5",
   "liikVal": "EHITISHOONE", "adr_id": "2280320", "appartments": [{"tahis": "1"}, {"tahis": "2a"}]},
  {"pikkaadress": "Harju maakond, Kiili vald, Luige alevik, Tamme", "maakond": "Harju maakond",
   "omavalitsus": "Kiili vald", "asustusyksus": "Luige alevik", "aadresstekst": "Tamme",
   "liikVal": "KATASTRIYKSUS", "tunnus": "30401:001:0123", "adr_id": "77"},
  {"pikkaadress": "Tartu maakond, Tartu linn, Tartu linn, Riia tn 12", "liikluspind": "Riia tn",
   "aadress_nr": "12", "kort_nr": "4", "liikVal": "EHITISHOONE", "adr_id": "88"}
]})";

// Declaration order carries the set-up: the replies come before the server that reads them, and
// the server before dm, which needs its address.
class GazetteerTree : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    CannedReply gazetteer{200, kAddresses};
    // Only adr_id 2280320 has a postal code; other look-ups get an empty JSON string. A code in a
    // result therefore proves that the look-up used the id of the Narva mnt address.
    LocalHttpServer server{[this](const SeenRequest& r) {
        if (r.target.rfind("/inaadress/gazetteer?", 0) == 0)
            return gazetteer;
        if (r.target.rfind("/url/pi.php?adr_id=2280320", 0) == 0)
            return CannedReply{200, "\"10117\""};
        return CannedReply{200, "\"\""};
    }};
    // The lambda is called at once, during construction, when the server above already has its
    // base URL.
    TdmAadrOtsingMaaAmet dm{[this] {
        TOutsideServiceHosts h;
        h.maaAmetGazetteer = server.BaseUrl();
        h.maaAmetMap = server.BaseUrl();
        return h;
    }()};

    // The defaulted comparison covers all members, so whole vectors of rows can be compared in one
    // check.
    struct Row {
        int id, level, parent;
        QString shown, apartment;
        bool operator==(const Row&) const = default;
    };
    // Walks the dataset's own cursor to the end, so a test that reads single fields afterwards
    // must first choose a row with standOn.
    std::vector<Row> treeRows() {
        std::vector<Row> rows;
        zq::db::MemDataSet* t = dm.cdsResultTree();
        for (t->first(); !t->eof(); t->next())
            rows.push_back({t->value(QStringLiteral("id")).toInt(), t->value(QStringLiteral("level")).toInt(),
                            t->value(QStringLiteral("parent_id")).toInt(),
                            t->value(QStringLiteral("AadrNaita")).toString(),
                            t->value(QStringLiteral("kort_nr")).toString()});
        return rows;
    }
    // The assertion leaves only this helper. If the id is missing, the test is marked as failed
    // but carries on with whatever row is current.
    void standOn(int id) { ASSERT_TRUE(dm.cdsResultTree()->locate(QStringLiteral("id"), id)); }
};

// Ids run on through both levels in display order. An address has level 0 and parent 0, an
// apartment level 1 and its address's id as parent. The last address is an apartment by its own
// kort_nr, yet it stays at level 0 and gets no child row.
TEST_F(GazetteerTree, AddressesAreFollowedByTheirApartments) {
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Narva mnt 5"), false, nullptr, 0, {}), nullptr);
    const QString narva = QStringLiteral("Narva mnt 5, Kesklinna linnaosa, Tallinn, Harju maakond");
    const std::vector<Row> expected{
        {1, 0, 0, narva, {}},
        {2, 1, 1, QStringLiteral("korter 1"), QStringLiteral("1")},
        {3, 1, 1, QStringLiteral("korter 2a"), QStringLiteral("2a")},
        {4, 0, 0, QStringLiteral("Tamme, Luige alevik, Kiili vald, Harju maakond"), {}},
        {5, 0, 0, QStringLiteral("Riia tn 12, Tartu linn, Tartu linn, Tartu maakond-4"),
         QStringLiteral("4")}};
    EXPECT_EQ(treeRows(), expected);
    // The tree carries the address fields, the flat list's bookkeeping not.
    EXPECT_EQ(dm.cdsResultTree()->findField(QStringLiteral("rea_nr")), nullptr);
    ASSERT_NE(dm.cdsResultTree()->findField(QStringLiteral("katastritunnus")), nullptr);
    standOn(4);
    EXPECT_EQ(dm.cdsResultTree()->value(QStringLiteral("katastritunnus")).toString(),
              QStringLiteral("30401:001:0123"));
}

TEST_F(GazetteerTree, TheChosenRowGivesItsAddressParts) {
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Narva mnt 5"), false, nullptr, 0, {}), nullptr);
    const QString narva = QStringLiteral("Narva mnt 5, Kesklinna linnaosa, Tallinn, Harju maakond");
    // An apartment row: its apartment, the rest from its address row,
    // which becomes the current row.
    standOn(3);
    // The row's own "2a" wins over the "1" passed in. The second flag asks for the postal code
    // look-up.
    TMaaAmetAadress a = dm.GetValitudAadress(true, true, QStringLiteral("1"));
    EXPECT_EQ(a.Apartment, QStringLiteral("2a"));
    EXPECT_EQ(a.DisplayText, narva + QStringLiteral("-2a"));
    EXPECT_EQ(a.Street, QStringLiteral("Narva mnt"));
    EXPECT_EQ(a.HouseNumber, QStringLiteral("5"));
    EXPECT_EQ(a.Settlement, QStringLiteral("Kesklinna linnaosa"));
    EXPECT_EQ(a.County, QStringLiteral("Harju maakond"));
    // The apartments in this reply have no adr_id, so the code can only have come through the id
    // of the parent address.
    EXPECT_EQ(a.PostalCode, QStringLiteral("10117"));
    // The call moves the tree's cursor from row 3 to row 1. A caller that wants the apartment row
    // again has to locate it anew.
    EXPECT_EQ(dm.cdsResultTree()->value(QStringLiteral("id")).toInt(), 1);
    // The address row with the apartment chosen beside the list.
    a = dm.GetValitudAadress(true, false, QStringLiteral("1"));
    // No standOn is needed because the call before left the cursor on the address row. That row
    // has no apartment number, so the argument counts this time.
    EXPECT_EQ(a.Apartment, QStringLiteral("1"));
    EXPECT_EQ(a.DisplayText, narva + QStringLiteral("-1"));
    EXPECT_TRUE(a.PostalCode.isEmpty());
    // A place without a street, and a row that is an apartment itself.
    standOn(4);
    a = dm.GetValitudAadress(true, false, {});
    // The place has no liikluspind, so its aadresstekst serves as the street.
    EXPECT_EQ(a.Street, QStringLiteral("Tamme"));
    EXPECT_TRUE(a.HouseNumber.isEmpty());
    EXPECT_EQ(a.CadastralUnit, QStringLiteral("30401:001:0123"));
    standOn(5);
    a = dm.GetValitudAadress(true, false, QStringLiteral("9"));
    // The "9" passed in is ignored, as the row has its own number.
    EXPECT_EQ(a.Apartment, QStringLiteral("4"));
    EXPECT_EQ(a.DisplayText, QStringLiteral("Riia tn 12, Tartu linn, Tartu linn, Tartu maakond-4"));
    EXPECT_EQ(a.County, QStringLiteral("Tartu maakond")); // from the long address
    EXPECT_EQ(a.Street, QStringLiteral("Riia tn 12"));
}

// The first search fills the tree so that the second has something to clear; its text differs so
// that the cache cannot answer in place of the new reply.
TEST_F(GazetteerTree, ASearchThatFindsNothingLeavesAnEmptyTree) {
    ASSERT_NE(dm.OtsiAadressid(QStringLiteral("Narva mnt 5"), false, nullptr, 0, {}), nullptr);
    gazetteer = CannedReply{200, R"({"addresses": []})"};
    EXPECT_EQ(dm.OtsiAadressid(QStringLiteral("Narva mnt 6"), false, nullptr, 0, {}), nullptr);
    EXPECT_TRUE(dm.cdsResultTree()->isEmpty());
    // With no row to stand on, the call gives back an empty address and raises nothing, even
    // though the look-up is asked for.
    const TMaaAmetAadress a = dm.GetValitudAadress(true, true, {});
    EXPECT_TRUE(a.DisplayText.isEmpty());
    EXPECT_TRUE(a.PostalCode.isEmpty());
}

} // namespace
