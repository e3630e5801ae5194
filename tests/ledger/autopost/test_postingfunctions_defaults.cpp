// The document-default functions of the posting language evaluated by the
// journal-entry module's host on the demo company: activity codes, the
// user's cash desk and agent, consignment warehouses, agents and delivery
// routes of partners and locations, and the payment terms.

#include "core/util/inifile.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

using zq::autopost::EvalFunction;
using zq::util::VarData;

namespace zq::test {
namespace {

class DefaultFunctions : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        host = std::make_unique<zq::journal::TKanneFunctionHost>(*kanne);
    }
    void TearDown() override {
        kanne->Lookups().SetLaduMainData(nullptr);
        ladu.reset();
        partners.reset();
        host.reset();
        KanneTest::TearDown();
    }
    // The engine of a stock document: with the warehouse main data.
    void withWarehouseMainData() {
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        kanne->Lookups().SetLaduMainData(ladu.get());
    }
    // The result with the kind the function stored: "i:", "r:", "t:" or
    // "<null>".
    std::string typed(const QString& call) {
        const VarData v = EvalFunction(*host, call, VarData::Undefined);
        if (v.IsNull())
            return "<null>";
        const char* kind = v.GetType() == VarData::Int      ? "i:"
                           : v.GetType() == VarData::Double ? "r:"
                           : v.GetType() == VarData::String ? "t:"
                                                            : "?:";
        return kind + v.GetAsString().toStdString();
    }
    void preference(const QString& key, const QString& text) {
        zq::util::TUTF8IniFile ini(dm->GetFirmaIniFileName());
        ini.WriteString(QStringLiteral("PREFERENCES"), key, text);
    }

    struct Case {
        const char* call;
        const char* expected;
    };
    template <size_t N> void check(const Case (&cases)[N], const char* where = "") {
        for (const Case& c : cases)
            EXPECT_EQ(typed(QString::fromUtf8(c.call)), c.expected) << c.call << where;
    }

    std::unique_ptr<zq::journal::TKanneFunctionHost> host;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

TEST_F(DefaultFunctions, CompanyActivityCodes) {
    check({{"$DEF_TEGEVUSALA()", "t:HULGI"}, {"$DEF_EMTAK()", "t:46731"}});
    exec({QStringLiteral("UPDATE TEGEVUSALAD SET KASUTA_VAIKIMISI = 0"),
          QStringLiteral("UPDATE EMTAKID SET KASUTA_VAIKIMISI = 0")});
    check({{"$DEF_TEGEVUSALA()", "t:"}, {"$DEF_EMTAK()", "t:"}});
}

// The cash desk assigned to the user comes first; without one the
// workstation's default cash desk, refused when it is no number.
TEST_F(DefaultFunctions, CashDeskOfTheUserElseTheWorkstationPreference) {
    exec({QStringLiteral("UPDATE OMA_KASSAD SET KAS_KOOD = 'MUU' WHERE KASSA_ID = 1")});
    preference(QStringLiteral("edDefKassa"), QStringLiteral("7"));
    check({{"$DEF_KASSA()", "i:2"}});

    exec({QStringLiteral("UPDATE OMA_KASSAD SET KAS_KOOD = 'MUU'")});
    check({{"$DEF_KASSA()", "i:7"}});
    preference(QStringLiteral("edDefKassa"), QStringLiteral(" 1 2 "));
    check({{"$DEF_KASSA()", "i:12"}});
    preference(QStringLiteral("edDefKassa"), QString());
    check({{"$DEF_KASSA()", "i:0"}});
    preference(QStringLiteral("edDefKassa"), QStringLiteral("K1"));
    EXPECT_EQ(ErrorOf([&] { typed(QStringLiteral("$DEF_KASSA()")); }), "Sobimatu väärtus täisarvule: K1");
}

// A consignment warehouse of the partner's location comes before one of the
// whole partner; a warehouse tells whose it is.
TEST_F(DefaultFunctions, ConsignmentWarehousesOfPartnersAndLocations) {
    exec({QStringLiteral(
              "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, REALIS_PART_ID) VALUES (5, 'Põhjala üldine', 1)"),
          QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, REALIS_PART_ID, REALIS_PART_KOHT_ID) "
                         "VALUES (6, 'Põhjala Tallinn', 1, 101)"),
          QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, REALIS_PART_ID, REALIS_PART_KOHT_ID) "
                         "VALUES (7, 'Saare külmhoone', 3, 103)")});
    check({
        {"$REALIS_LADU((1))", "i:5"},
        {"$REALIS_LADU((1); (101))", "i:6"},
        {"$REALIS_LADU((1); (102))", "i:5"},
        {"$REALIS_LADU((1); (0))", "i:5"},
        // A partner whose only warehouse is of a location has none of its own.
        {"$REALIS_LADU((3))", "<null>"},
        {"$REALIS_LADU((3); (103))", "i:7"},
        {"$REALIS_LADU((21))", "<null>"},
        {"$REALIS_LADU((0))", "<null>"},
        {"$REALIS_LADU()", "<null>"},
        {"$REALIS_PART_ID((6))", "i:1"},
        {"$REALIS_PART_KOHT_ID((6))", "i:101"},
        {"$REALIS_PART_ID((5))", "i:1"},
        {"$REALIS_PART_KOHT_ID((5))", "<null>"},
        {"$REALIS_PART_ID((1))", "<null>"},
        {"$REALIS_PART_ID((99))", "<null>"},
        {"$REALIS_PART_KOHT_ID((0))", "<null>"},
    });
}

// The location's agent, else the partner's, else the user's own (the agent
// partner with the login name).
TEST_F(DefaultFunctions, AgentsOfLocationsPartnersAndTheUser) {
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI) VALUES (30, 2, 'Teine agent')"),
          QStringLiteral("UPDATE PARTNER_KOHT SET AGENT_ID = 30 WHERE PART_KOHT_ID = 101")});
    check({
        {"$AGENT_DEF()", "i:20"},
        {"$AGENT_PART((21))", "i:20"},
        {"$AGENT_PART((1))", "<null>"},
        {"$AGENT_PART((0))", "<null>"},
        {"$AGENT_PART((999))", "<null>"},
        {"$AGENT_TEGEVUSKOHT((101))", "i:30"},
        {"$AGENT_TEGEVUSKOHT((102))", "<null>"},
        {"$AGENT_TEGEVUSKOHT((0))", "<null>"},
        {"$AGENT_TK_PART_DEF((21); (101))", "i:30"},
        {"$AGENT_TK_PART_DEF((21); (102))", "i:20"},
        {"$AGENT_TK_PART_DEF((21))", "i:20"},
        {"$AGENT_TK_PART_DEF((1); (102))", "i:20"},
        {"$AGENT_TK_PART_DEF((0); (0))", "i:20"},
    });
    // A user without an agent of their own.
    exec({QStringLiteral("UPDATE PARTNER SET SYSNIMI = NULL WHERE PART_ID = 20")});
    check({{"$AGENT_DEF()", "<null>"}, {"$AGENT_TK_PART_DEF((1); (102))", "<null>"}});
}

// The route of the location's area; a location without a route and without
// an area leaves it to the partner's area.
TEST_F(DefaultFunctions, DeliveryRouteOfTheLocationElseThePartner) {
    exec({QStringLiteral(
              "INSERT INTO GEO_PIIRKOND (GEO_PIIRKOND_KOOD, GEO_PIIRKOND_NIMI) VALUES ('SAARE', 'Saaremaa')"),
          QStringLiteral("UPDATE PARTNER SET GEO_PIIRKOND_KOOD = 'TARTU' WHERE PART_ID = 1"),
          QStringLiteral("UPDATE PARTNER SET GEO_PIIRKOND_KOOD = 'HARJU' WHERE PART_ID = 3"),
          QStringLiteral("UPDATE PARTNER_KOHT SET GEO_PIIRKOND_KOOD = 'HARJU' WHERE PART_KOHT_ID = 101"),
          QStringLiteral("UPDATE PARTNER_KOHT SET GEO_PIIRKOND_KOOD = 'SAARE' WHERE PART_KOHT_ID = 103")});
    check({
        {"$DEF_LOGISTIKA_RING((1); (101))", "t:R1"},
        {"$DEF_LOGISTIKA_RING((1); (102))", "t:R2"},
        {"$DEF_LOGISTIKA_RING((1))", "t:R2"},
        {"$DEF_LOGISTIKA_RING((1); (999))", "t:R2"},
        // An area without a route: the location has none, the partner's
        // route does not replace it.
        {"$DEF_LOGISTIKA_RING((3); (103))", "t:"},
        {"$DEF_LOGISTIKA_RING((3))", "t:R1"},
        {"$DEF_LOGISTIKA_RING((21))", "t:"},
        {"$DEF_LOGISTIKA_RING((0); (0))", "t:"},
    });
}

// The same answers from the warehouse main data's list of terms as from the
// company database.
TEST_F(DefaultFunctions, PaymentTermProperties) {
    const Case cases[] = {
        {"$MAKSE_T_ETTEM_PROTS((2))", "r:100"},
        {"$MAKSE_T_ETTEM_PROTS((1))", "r:0"},
        {"$MAKSE_T_ETTEM_PROTS((0))", "i:0"},
        {"$MAKSE_T_ETTEM_PROTS((99))", "r:0"},
        {"$MAKSE_VIIS((2))", "i:3"},
        {"$MAKSE_VIIS((4))", "i:1"},
        {"$MAKSE_VIIS((1))", "i:0"},
        {"$MAKSE_VIIS((0))", "i:-1"},
        {"$MAKSE_VIIS((99))", "i:-1"},
        {"$MAKSE_T_PANK_ID((2))", "i:1"},
        {"$MAKSE_T_PANK_ID((1))", "<null>"},
        {"$MAKSE_T_PANK_ID((0))", "<null>"},
        {"$MAKSE_T_PAEVI((3))", "i:30"},
        {"$MAKSE_T_PAEVI((1))", "i:14"},
        {"$MAKSE_T_PAEVI((99))", "i:0"},
        {"$MAKSE_T_PAEVI((0))", "i:0"},
    };
    check(cases, " (company database)");
    withWarehouseMainData();
    check(cases, " (warehouse main data)");
}

} // namespace
} // namespace zq::test
