/*
 * Tests the partner module: its datasets' ties to the open company, the cleaning and coding of
 * typed field texts, the user's own sales agent, and the agent list shared by two partner
 * datasets. The module comes from openPartners(), and closing the company through zq() has to
 * close its datasets and reset its per-company settings. Text handlers are tried on memory
 * datasets, without touching partner rows.
 */
#include "tests/ledger/partners/partnerdata_fixture.h"

#include "core/db/memdataset.h"

using namespace zq::test;
using zq::partners::TdmPartnerData;

TEST_F(PartnerDataTest, PartnerDatasetsOpenOnTheOpenCompanyAndCloseWithIt) {
    TdmPartnerData& m = openPartners();
    m.quPartner().open();
    EXPECT_GE(m.quPartner().recordCount(), 1);
    EXPECT_TRUE(m.quPartner().locate(QStringLiteral("NIMI"), QStringLiteral("Kontoriabi")));
    m.quPartnFin().open();
    EXPECT_TRUE(m.quPartnFin().isActive());
    zq().CloseFirma();
    EXPECT_FALSE(m.quPartner().isActive());
    EXPECT_FALSE(m.quPartnFin().isActive());
    // A company opened again puts the datasets on its transaction.
    zq().OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    m.quPartner().open();
    EXPECT_TRUE(m.quPartner().isActive());
}

TEST_F(PartnerDataTest, NamesAndCodesAreCleanedOfWhitespace) {
    TdmPartnerData& m = openPartners();
    zq::db::MemDataSet mem;
    zq::db::Field& f = mem.addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 100);
    mem.open();
    mem.append();
    m.bindAsjaNimi(f);
    // Blanks at both ends go, the no-break space included, and the run of blanks and tab between
    // the words becomes one blank.
    f.setText(QStringLiteral("  Kaks \t  sõna\u00a0 "));
    EXPECT_EQ(f.asString(), QStringLiteral("Kaks sõna"));
    f.setText(QStringLiteral(" \t "));
    // Text of nothing but whitespace is stored as null, not as an empty string.
    EXPECT_TRUE(f.isNull());
}

TEST_F(PartnerDataTest, ChargeBearerNamesAndCodes) {
    TdmPartnerData& m = openPartners();
    zq::db::MemDataSet mem;
    zq::db::Field& f = mem.addField(QStringLiteral("MAKSE_PANGAKULUD"), zq::db::FieldType::Integer);
    mem.open();
    mem.append();
    // Both directions are hooked up, so each case goes from typed text to stored code and back to
    // the shown name.
    f.onGetText = [&m](zq::db::Field& x, QString& t, bool d) { m.OnMAKSE_PANGAKULUDFieldGetText(x, t, d); };
    f.onSetText = [&m](zq::db::Field& x, const QString& t) { m.OnMAKSE_PANGAKULUDFieldSetText(x, t); };
    // Case and outer blanks do not matter. An unknown word such as "keegi" falls back to 1 and
    // shows as "Maksja", while blank input clears the field to null.
    const struct {
        const char* typed;
        QVariant stored;
        const char* shown;
    } cases[] = {{"saaja", 2, "Saaja"},
                 {"Kahasse", 3, "Kahasse"},
                 {" MAKSJA ", 1, "Maksja"},
                 {"keegi", 1, "Maksja"},
                 {"  ", QVariant(), ""}};
    for (const auto& c : cases) {
        f.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.value(), c.stored) << c.typed;
        EXPECT_EQ(f.displayText(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(PartnerDataTest, UsersOwnSalesAgentAndTheActivityCodeSetting) {
    exec({QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) "
                         "VALUES ('PART_EMTAK_KOHUSTUSLIK', 1) MATCHING (PARAM_NAME)")});
    TdmPartnerData& m = openPartners();
    // Opening the partners alone loads no agent; AfterFinanceFirmaOpened reads both the agent and
    // the setting written above.
    EXPECT_EQ(m.KasutajaAgentId, 0);
    m.AfterFinanceFirmaOpened();
    EXPECT_EQ(m.KasutajaAgentId, 20);
    EXPECT_EQ(m.KasutajaAgentNimi, QStringLiteral("Demo Müügiagent"));
    EXPECT_TRUE(m.PartEmtakKohustuslik);
    // A new partner gets the user's agent.
    m.quPartner().open();
    m.quPartner().append();
    EXPECT_EQ(m.quPartner().fieldByName(QStringLiteral("AGENT_ID")).asInteger(), 20);
    m.quPartner().cancel();
    // Another user has no agent of their own.
    exec({QStringLiteral("UPDATE PARTNER SET SYSNIMI = 'KEEGI' WHERE PART_ID = 20")});
    // Partner 20 now carries another user's name, so the reload must clear the number and the name
    // and not keep the earlier agent.
    m.LoadKasutajaAgent(true);
    EXPECT_EQ(m.KasutajaAgentId, 0);
    EXPECT_TRUE(m.KasutajaAgentNimi.isEmpty());
    zq().CloseFirma();
    EXPECT_EQ(m.KasutajaAgentId, 0);
    // The setting belongs to the company and must not carry over to the next one opened.
    EXPECT_FALSE(m.PartEmtakKohustuslik);
}

TEST_F(PartnerDataTest, AgentListOpensWithEitherPartnerDataset) {
    TdmPartnerData& m = openPartners();
    m.quPartner().open();
    EXPECT_TRUE(m.quAgentLU().isActive());
    EXPECT_TRUE(m.quAgentLU().locate(QStringLiteral("PART_ID"), 20));
    m.quPartnFin().open();
    m.quPartner().close();
    // The list is shared: closing one of its two users leaves it open, and it closes once the
    // second has closed too.
    EXPECT_TRUE(m.quAgentLU().isActive()) << "the finance list still uses it";
    m.quPartnFin().close();
    EXPECT_FALSE(m.quAgentLU().isActive());
}
