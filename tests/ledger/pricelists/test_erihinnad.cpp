/*
 * Drives the special prices of one partner through the price-list module's datasets, as a user
 * typing in a grid would, and checks which fields fill or clear each other, what a post refuses
 * and what the history keeps. Each test starts with onPartner(), which writes the items and rates,
 * makes the modules over them and leaves the price dataset open on partner 1. The small helpers
 * then read and type into whichever price row is current.
 */
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/ledger/pricelists/pricelists_fixture.h"

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::ledger::pricelists::TdmHinnakirjad;
using zq::util::EZQError;

namespace {

// Partner 1 of the demo company with its special prices open; items with a
// 20 % rate (ERI20) and with none (ERI0) beside the demo's 24 % PLIIATS.
class EriHinnadTest : public HinnakirjadTest {
protected:
    // The rows are written before the modules are made and the base data is refreshed, so that
    // what these load can include the new rate and items. ERI0 gets no row in ART_KM_MAARAD and so
    // stays without a rate.
    TdmHinnakirjad& onPartner() {
        open();
        exec({QStringLiteral(
                  "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                  "KASUTUSEL_ALATES) VALUES (900, '20X', 'Käibemaks 20%', 'EE', 0, 20, '2000-01-01')"),
              QStringLiteral(
                  "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('ERI20', 'Kahekümne "
                  "protsendiga', 'tk', 1)"),
              QStringLiteral(
                  "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('ERI0', 'Määrata', "
                  "'tk', 1)"),
              QStringLiteral("DELETE FROM ART_KM_MAARAD WHERE ART_ID IN ('ERI20', 'ERI0')"),
              // The partner's prices and their history are only this test's.
              QStringLiteral("DELETE FROM PART_ART_ERIHIND WHERE PART_ID = 1"),
              QStringLiteral("DELETE FROM PART_ART_ERIHIND_HIST WHERE PART_ID = 1"),
              QStringLiteral("DELETE FROM PART_ART_ERIH_TARNE_T_HIST"),
              QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                             "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'ERI20', '20X')")});
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        // Built over the partner module just made, as the price-list module is over both, so the
        // three have to be made again in this order.
        ladu = std::make_unique<TdmLaduMainData>(zq(), *partners);
        ladu->RefreshBaseData(true);
        makeHinnakirjad();
        zq::db::QueryDataSet& p = partners->quPartner();
        p.open();
        // The partner has to be current before its prices are used: no test sets PART_ID, yet the
        // posted rows carry this partner's name.
        EXPECT_TRUE(p.locate(QStringLiteral("PART_ID"), 1));
        hk->quPartnEriHinnad().open();
        return *hk;
    }
    zq::db::QueryDataSet& rows() { return hk->quPartnEriHinnad(); }
    QVariant v(const char* name) { return rows().value(QString::fromLatin1(name)); }
    // Four fixed places make the comparison independent of the scale a value is stored with, and
    // the marker keeps an empty price apart from a zero one.
    QString dec(const char* name) {
        const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v(name));
        return d ? d->rescaled(4).toString() : QStringLiteral("<null>");
    }
    // Goes in as typed text, with a decimal comma allowed: "12,4" becomes 12.4000.
    void setText(const char* name, const QString& text) {
        rows().fieldByName(QString::fromLatin1(name)).setText(text);
    }
    // Reads in the module's own transaction, so it also sees what the module has written but not
    // yet committed.
    QVariant mine(const QString& sql) { return zq::db::selectValue(ladu->trBaasAndmed(), sql); }
    // Gives the error's text, or an empty string when the action goes through; an exception of
    // another type passes on and fails the test.
    QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const EZQError& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(EriHinnadTest, APriceWorksOutItsVatPriceAndCurrencyAndATypedVatPriceTheNetOne) {
    onPartner();
    struct Case {
        const char* item;
        const char* alates; // validity start, empty for none
        const char* field;  // what is typed
        const char* text;
        const char* hind;    // HIND afterwards
        const char* hindKm;  // HIND_KM afterwards
        const char* valKood; // the currency filled in
    };
    const Case cases[] = {
        {"ERI20", "", "HIND_KM", "120", "100.0000", "120.0000", "EUR"},
        {"ERI20", "", "HIND", "10", "10.0000", "12.0000", "EUR"},
        {"PLIIATS", "", "HIND_KM", "12,4", "10.0000", "12.4000", "EUR"},
        // No VAT rate: the price with VAT is the price.
        {"ERI0", "", "HIND", "7,5", "7.5000", "7.5000", "EUR"},
        // The currency is the national one at the validity start.
        {"ERI20", "2010-06-01", "HIND", "100", "100.0000", "120.0000", "EEK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.field + " " + c.text);
        rows().append();
        // Set before the price, so the start date is known when the currency is filled in; in June
        // 2010 that was still the kroon.
        if (*c.alates)
            rows().setValue(QStringLiteral("KEHTIV_ALATES"),
                            QDate::fromString(QString::fromLatin1(c.alates), Qt::ISODate));
        rows().setValue(QStringLiteral("ART_ID"), QString::fromLatin1(c.item));
        // A discount typed first gives way to the price.
        setText("SOODUSTUS", QStringLiteral("5"));
        setText(c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(dec("HIND"), QString::fromLatin1(c.hind));
        EXPECT_EQ(dec("HIND_KM"), QString::fromLatin1(c.hindKm));
        EXPECT_EQ(v("VAL_KOOD").toString().trimmed(), QString::fromLatin1(c.valKood));
        EXPECT_TRUE(v("SOODUSTUS").isNull());
        EXPECT_EQ(v("FIX_HIND").toInt(), 0); // the demo database has no service prices
        rows().post();
        // Neither the partner's name nor the MADE stamp was set here, so both must have been
        // filled in for the row.
        EXPECT_EQ(v("PART_NIMI").toString(), QStringLiteral("Põhjala Puit"));
        EXPECT_FALSE(v("MADE").isNull());
    }
    // Clearing the price with VAT clears the price; a discount clears the
    // price, the price with VAT and the fixed-price mark.
    rows().edit();
    // The current row is still the last case's, ERI20 from 2010.
    setText("HIND_KM", QString());
    EXPECT_TRUE(v("HIND").isNull());
    EXPECT_TRUE(v("HIND_KM").isNull());
    setText("HIND", QStringLiteral("3"));
    // A price and the mark are put in first so that the discount has something to clear; the mark
    // must end as null, not as 0.
    rows().setValue(QStringLiteral("FIX_HIND"), 1);
    setText("SOODUSTUS", QStringLiteral("12,5"));
    EXPECT_TRUE(v("HIND").isNull());
    EXPECT_TRUE(v("HIND_KM").isNull());
    EXPECT_TRUE(v("FIX_HIND").isNull());
    EXPECT_EQ(dec("SOODUSTUS"), QStringLiteral("12.5000"));
    rows().post();
}

TEST_F(EriHinnadTest, ChangingTheItemPricesTheRowWithItsRateAndAPriceNeedsACurrency) {
    onPartner();
    rows().append();
    rows().setValue(QStringLiteral("ART_ID"), QStringLiteral("ERI20"));
    setText("HIND", QStringLiteral("50"));
    EXPECT_EQ(dec("HIND_KM"), QStringLiteral("60.0000"));
    // The net price of 50 stays and only the price with VAT follows the new item's rate: 50 * 1.24
    // = 62, then 50 without a rate.
    rows().setValue(QStringLiteral("ART_ID"), QStringLiteral("PLIIATS"));
    EXPECT_EQ(dec("HIND_KM"), QStringLiteral("62.0000"));
    rows().setValue(QStringLiteral("ART_ID"), QStringLiteral("ERI0"));
    // A null KM_ID would also read as 0 here.
    EXPECT_EQ(v("KM_ID").toInt(), 0);
    EXPECT_EQ(dec("HIND_KM"), QStringLiteral("50.0000"));
    // The row stays in edit when refused.
    rows().setValue(QStringLiteral("VAL_KOOD"), QVariant());
    EXPECT_EQ(message([&] { rows().post(); }),
              QStringLiteral("Konkreetse erihinna korral tuleb määrata ka valuuta!"));
    EXPECT_TRUE(rows().isEditing());
    rows().cancel();
    // Counts the whole table, not just partner 1, so it also relies on no other partner having
    // special prices.
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM PART_ART_ERIHIND")).toInt(), 0);
}

TEST_F(EriHinnadTest, TheHistoryKeepsWhatAChangedOrDeletedPriceAndItsDeliveryTermsWere) {
    TdmHinnakirjad& m = onPartner();
    rows().append();
    rows().setValue(QStringLiteral("ART_ID"), QStringLiteral("ERI20"));
    setText("HIND", QStringLiteral("10"));
    rows().post();
    // Never opened by the test: it has to be active along with the price rows.
    zq::db::QueryDataSet& tarne = m.quPartnEriHTarneTing();
    ASSERT_TRUE(tarne.isActive());
    // Any existing delivery term will do; the lowest id is simply one that is there.
    const int tarneT = mine(QStringLiteral("SELECT MIN(TARNE_T_ID) FROM TARNE_T")).toInt();
    tarne.append();
    tarne.setValue(QStringLiteral("TARNE_T_ID"), tarneT);
    tarne.post();
    // The link to the price row was not set above, so it must come from the current price.
    EXPECT_EQ(tarne.value(QStringLiteral("PA_AR_ER_ID")), v("PA_AR_ER_ID"));

    // One change and one delete of the same price should leave two history rows; the delivery term
    // is deleted before the price it hangs on.
    rows().edit();
    setText("HIND", QStringLiteral("11"));
    rows().post();
    tarne.deleteRecord();
    rows().deleteRecord();

    zq::db::QueryDataSet& ajalugu = m.quPartnEriHinnadAjalugu();
    ajalugu.open();
    struct Row {
        int kehtiv;
        const char* hind;
    };
    // The price of 10 until its change, 11 until the delete; nothing holds now.
    const Row expected[] = {{0, "10.0000"}, {0, "11.0000"}};
    int i = 0;
    for (ajalugu.first(); !ajalugu.eof(); ajalugu.next(), ++i) {
        // Stops the test before expected is read past its end, while the count after the loop
        // catches too few rows.
        ASSERT_LT(i, 2);
        SCOPED_TRACE(i);
        EXPECT_EQ(ajalugu.value(QStringLiteral("KEHTIV")).toInt(), expected[i].kehtiv);
        EXPECT_EQ(zq::Decimal::fromVariant(ajalugu.value(QStringLiteral("HIND")))->rescaled(4).toString(),
                  QString::fromLatin1(expected[i].hind));
        // Holds for both rows: the price replaced by an edit gets the stamp as well as the deleted
        // one.
        EXPECT_FALSE(ajalugu.value(QStringLiteral("DELETED")).isNull());
        EXPECT_EQ(ajalugu.value(QStringLiteral("ART_NIMI")).toString(),
                  QStringLiteral("Kahekümne protsendiga"));
    }
    EXPECT_EQ(i, 2);
    // The delivery term the price was tied to, from its history.
    zq::db::QueryDataSet& tarneAjal = m.quPartnEriHTarneTingAjal();
    ASSERT_TRUE(tarneAjal.isActive());
    // The loop ran to the end, so the history goes back to the price of 10, under which the
    // delivery term was added.
    ajalugu.first();
    EXPECT_EQ(tarneAjal.recordCount(), 1);
    EXPECT_EQ(tarneAjal.value(QStringLiteral("TARNE_T_ID")).toInt(), tarneT);
    EXPECT_EQ(tarneAjal.value(QStringLiteral("KEHTIV")).toInt(), 0);
    ajalugu.close();
    // The delivery history follows the price history and closes with it.
    EXPECT_FALSE(tarneAjal.isActive());
}

} // namespace
