// Extra costs shared into the rows' costs: the sharing rule by value, and
// what a confirmed document stores (the goods rows' incoming unit cost and
// the head's base-currency cost extras), read back from the database; the
// running totals after edits against a full recount; the form's formulas of
// the cost extras; and the cost of goods a sale takes out of the warehouse.

#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/extracostshare.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;

std::vector<Decimal> decimals(std::initializer_list<const char16_t*> texts) {
    std::vector<Decimal> out;
    for (const char16_t* t : texts)
        out.push_back(Decimal::fromString(t));
    return out;
}

QString joined(const std::vector<Decimal>& values) {
    QStringList parts;
    for (const Decimal& v : values)
        parts << v.toString();
    return parts.join(u' ');
}

TEST(ExtraCostShare, SharesFollowTheValuesAndAddUpToTheTotal) {
    const struct {
        const char* name;
        std::vector<Decimal> values;
        const char16_t* total;
        const char* shares;
    } cases[] = {
        {"two rows of 1/3 and 2/3", decimals({u"10", u"20"}), u"1.00", "0.33 0.67"},
        {"a cent remainder goes to the last of equal rows", decimals({u"5", u"5", u"5"}), u"1.00",
         "0.33 0.33 0.34"},
        {"the largest remainder takes the cent", decimals({u"10", u"20", u"70"}), u"0.01", "0.00 0.00 0.01"},
        {"a zero-value row takes nothing", decimals({u"0", u"5", u"5"}), u"1.01", "0.00 0.50 0.51"},
        {"a credited total shares negative", decimals({u"10", u"20"}), u"-1.00", "-0.33 -0.67"},
        {"values of 4 places", decimals({u"0.3333", u"0.6667"}), u"3.00", "1.00 2.00"},
        {"values adding up to 0 share nothing", decimals({u"5", u"-5"}), u"1.00", "0.00 0.00"},
        {"no rows", {}, u"1.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Decimal> shares =
            zq::stockdocs::shareByValue(c.values, Decimal::fromString(c.total));
        EXPECT_EQ(joined(shares).toStdString(), c.shares);
    }
}

class LDokExtraCosts : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE ARTIKKEL SET LISAKULU_OPT = 1 WHERE ART_ID = 'TRANSPORT'")});
        // The purchase layout shows the extra-cost links.
        zq::ui::LDokForm::FillDefaults(m_purchase, 0);
        selectType("SL");
        engine->SetFormDesc(&m_purchase);
    }
    // The stored incoming unit cost of the document's rows by row number.
    QString storedCosts(int headId) {
        return value(
                   QStringLiteral(
                       "SELECT LIST(C, ' ') FROM (SELECT CAST(COALESCE(SOETUS_SISSE, 0) AS VARCHAR(30)) AS C "
                       "FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID ORDER BY REA_NR)"),
                   {{QStringLiteral("ID"), headId}})
            .toString();
    }
    QString stored(int headId, const char* column) {
        return value(QStringLiteral(
                         "SELECT CAST(%1 AS NUMERIC(18,2)) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID")
                         .arg(QLatin1String(column)),
                     {{QStringLiteral("ID"), headId}})
            .value<Decimal>()
            .toString();
    }
    QString headTotal(const char* field) {
        return engine->quLDokHead().fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString();
    }
    void link(const char* amount) {
        zq::db::QueryDataSet& lisa = engine->quLDokLisa();
        ASSERT_TRUE(lisa.isActive());
        lisa.append();
        lisa.setValue(QStringLiteral("LISA_DOK_TEG_NIMI"), QStringLiteral("Vedu 1"));
        lisa.fieldByName(QStringLiteral("KULUDOK_LISAKULUD_KOKKU"))
            .setAsDecimal(Decimal::fromString(QString::fromLatin1(amount)));
        lisa.fieldByName(QStringLiteral("LISA_SOETUSE_LISAKULUD"))
            .setAsDecimal(Decimal::fromString(QString::fromLatin1(amount)));
        lisa.post();
    }

private:
    zq::ui::LDokForm m_purchase;
};

TEST_F(LDokExtraCosts, AConfirmedReceiptCarriesItsExtraCostsInTheGoodsRowsCosts) {
    const struct {
        const char* name;
        std::vector<std::array<const char*, 3>> rows; // item, quantity, price
        const char* linked;                           // empty: no link
        const char* extras;
        const char* costs;
    } cases[] = {
        {"two rows of 1/3 and 2/3 and the transport row",
         {{"RAAMAT", "1", "10"}, {"PLIIATS", "4", "5"}, {"TRANSPORT", "1", "1"}},
         "",
         "1.00",
         "10.3300 5.1675 0.0000"},
        {"a linked cost with a cent remainder",
         {{"RAAMAT", "1", "5"}, {"PLIIATS", "1", "5"}, {"VIHIK", "1", "5"}},
         "0.10",
         "0.10",
         "5.0300 5.0300 5.0400"},
        {"a zero-value row carries nothing",
         {{"RAAMAT", "1", "0"}, {"PLIIATS", "2", "10"}, {"TRANSPORT", "1", "3"}},
         "",
         "3.00",
         "0.0000 11.5000 0.0000"},
        {"no extra costs: the goods at their own value", {{"RAAMAT", "2", "7.5"}}, "", "0.00", "7.5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = newDok("SIHT_LADU");
        for (const auto& [art, kogus, hind] : c.rows)
            addRow(QLatin1String(art), QLatin1String(kogus), QLatin1String(hind));
        if (*c.linked)
            link(c.linked);
        EXPECT_EQ(headTotal("SOETUSE_LISAKULUD"), QLatin1String(c.extras));
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        EXPECT_EQ(engine->CloseDok(), 0);
        EXPECT_EQ(storedCosts(id).toStdString(), c.costs);
        EXPECT_EQ(stored(id, "SOETUSE_LISAKULUD"), QLatin1String(c.extras));
        // Read back through the engine: the same values.
        ASSERT_EQ(engine->OpenDok(id), 0);
        EXPECT_EQ(headTotal("SOETUSE_LISAKULUD"), QLatin1String(c.extras));
        EXPECT_EQ(engine->GetState(), 0);
        EXPECT_EQ(engine->CloseDok(), 0);
    }
}

// A document in another currency shares its cost extras in the base
// currency: the rows' base amounts at the document's rate.
TEST_F(LDokExtraCosts, AForeignCurrencyExtraCostIsSharedInTheBaseCurrency) {
    // Two dollars to the euro on the document's date, for the form's rate too.
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J) "
                                            "VALUES ('USD', '2026-01-15', 1, 2)")});
    const int id = newDok("SIHT_LADU");
    setHead("VAL_KOOD", QStringLiteral("USD"));
    engine->quLDokHead().post();
    engine->setKurss(Decimal::fromString(u"0.5"));
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("1"), QStringLiteral("100"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("4"), QStringLiteral("50"));
    addRow(QStringLiteral("TRANSPORT"), QStringLiteral("1"), QStringLiteral("30"));
    link("5.00");
    EXPECT_EQ(headTotal("SOETUSE_LISAKULUD"), QStringLiteral("20.00"))
        << "15.00 of the row and the linked 5.00";
    // The document's own row in dollars; the linked cost is another's bill.
    EXPECT_EQ(headTotal("SOETUSE_LISAKULUD_VAL"), QStringLiteral("30.00"));
    EXPECT_EQ(headTotal("KAUBAD_KOKKU"), QStringLiteral("165.00"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(engine->CloseDok(), 0);
    // Goods 50 and 100 in euros take 20.00 as 6.67 and 13.33.
    EXPECT_EQ(storedCosts(id).toStdString(), "56.6700 28.3325 0.0000");
    EXPECT_EQ(stored(id, "SOETUSE_LISAKULUD"), QStringLiteral("20.00"));
    EXPECT_EQ(stored(id, "SOETUSE_LISAKULUD_VAL"), QStringLiteral("30.00"));
}

// A new version without the extra-cost row confirms its goods back at
// their own value, and the running totals after row edits equal the full
// recount of reopening the version.
TEST_F(LDokExtraCosts, EditsKeepTheTotalsEqualToAFullRecount) {
    const int first = newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("1"), QStringLiteral("10"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("4"), QStringLiteral("5"));
    addRow(QStringLiteral("TRANSPORT"), QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(storedCosts(first).toStdString(), "11.0000 5.5000 0.0000");

    const int copy = engine->EditDok(false, false);
    ASSERT_GT(copy, first);
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.last();
    ASSERT_EQ(rows.value(QStringLiteral("ART_ID")).toString(), QStringLiteral("TRANSPORT"));
    rows.deleteRecord();
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("2"));
    rows.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QStringLiteral("20"));
    rows.post();
    addRow(QStringLiteral("VIHIK"), QStringLiteral("3"), QStringLiteral("1.2"));

    const char* const fields[] = {"KAUBAD_KOKKU",          "KAUBAD_KOKKU_VAL", "SOETUSE_LISAKULUD",
                                  "SOETUSE_LISAKULUD_VAL", "KAIBEMAKS_VAL",    "KOIK_KOKKU_VAL"};
    QStringList running;
    for (const char* f : fields)
        running << headTotal(f);
    const QString runningKogus = engine->Sum(QStringLiteral("KOGUS")).toString();
    EXPECT_EQ(running.join(u' ').toStdString(), "43.60 43.60 0.00 0.00 7.46 51.06");
    ASSERT_EQ(engine->CloseDok(), 0);
    ASSERT_EQ(engine->OpenDok(copy), 0);
    QStringList recount;
    for (const char* f : fields)
        recount << headTotal(f);
    EXPECT_EQ(recount, running);
    EXPECT_EQ(engine->Sum(QStringLiteral("KOGUS")).toString(), runningKogus);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(SUM(KOKKU_SOOD) AS NUMERIC(18,2)) FROM L_DOK_READ "
                                   "WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), copy}})
                  .value<Decimal>()
                  .toString(),
              QStringLiteral("43.60"));

    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(storedCosts(copy).toStdString(), "10.0000 5.0000 1.2000");
    EXPECT_EQ(headState(first), 1);
}

// The purchase layout's cost-extra formulas add the linked costs: nothing
// the evaluator cannot name, and the same totals as the engine's own.
TEST_F(LDokExtraCosts, TheFormsCostExtrasCountTheLinkedCosts) {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("10"));
    addRow(QStringLiteral("TRANSPORT"), QStringLiteral("1"), QStringLiteral("3"));
    link("1.50");
    addRow(QStringLiteral("VIHIK"), QStringLiteral("1"), QStringLiteral("1"));
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.filter(QStringLiteral("ei saanud arvutada")), QStringList());
    EXPECT_EQ(headTotal("SOETUSE_LISAKULUD"), QStringLiteral("4.50")) << "3.00 of the row, 1.50 linked";
    EXPECT_EQ(headTotal("SOETUSE_LISAKULUD_VAL"), QStringLiteral("3.00"));
    EXPECT_EQ(headTotal("MUUD_LISAKULUD"), QStringLiteral("0.00"));
    EXPECT_EQ(headTotal("KOKKU_KM_TA_VAL"), QStringLiteral("24.00")) << "the document's own bill";
    engine->CancelEdit();
}

// Goods leaving the warehouse carry their cost: the average unit cost of
// what came into it up to the sale's date, times the quantity; the sale's
// cost of goods is the rows' sum. A service carries none.
class LDokIssueCosts : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                              "LADUSTATUD) VALUES ('KAUST', 'Kaust', 'tk', 1, 40, 1)")});
    }
    void receive(const char* kogus, const char* hind) {
        selectType("SL");
        newDok("SIHT_LADU");
        addRow(QStringLiteral("KAUST"), QLatin1String(kogus), QLatin1String(hind));
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
    }
    // The sale's row costs and its cost of goods as stored.
    std::string sell(const char* kogus) {
        selectType("MYA");
        const int id = newDok("LAHTE_LADU");
        addRow(QStringLiteral("KAUST"), QLatin1String(kogus), QStringLiteral("40"));
        addRow(QStringLiteral("TRANSPORT"), QStringLiteral("10"), QStringLiteral("0.8"));
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
        return value(QStringLiteral(
                         "SELECT (SELECT LIST(C, ' ') FROM (SELECT CAST(COALESCE(SOETUS_VALJA, 0) AS "
                         "NUMERIC(18,2)) "
                         "AS C FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID ORDER BY REA_NR)) || ' / ' || "
                         "CAST(KAUBA_SOETUS AS NUMERIC(18,2)) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toString()
            .toStdString();
    }
};

TEST_F(LDokIssueCosts, ASaleCarriesTheCostOfTheGoodsItTakesOut) {
    receive("5", "15");
    EXPECT_EQ(sell("2"), "30.00 0.00 / 30.00") << "after a receipt at 15,00";
    receive("5", "25");
    EXPECT_EQ(sell("1"), "20.00 0.00 / 20.00") << "ten at 15,00 and 25,00 average 20,00";
}

} // namespace
} // namespace zq::test
