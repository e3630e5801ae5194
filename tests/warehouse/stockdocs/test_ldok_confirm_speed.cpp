// What the confirm's shorter way must keep: the stock of an item on several
// rows is added once, every row shows the stock after the document, a
// corrected version takes its predecessor's stock back, and the head's
// write gives the dataset what the database stored.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class LDokConfirmSpeed : public LDokTest {
protected:
    zq::Decimal stock(const char* art) {
        return value(QStringLiteral("SELECT COALESCE(SUM(KOGUS), 0) FROM L_LAOSEIS "
                                    "WHERE ART_ID = :ART AND LADU_ID = 1"),
                     {{QStringLiteral("ART"), QLatin1String(art)}})
            .value<zq::Decimal>()
            .rescaled(2);
    }
    // Item, stock shown and state of the version's rows, in row order.
    std::string rows(int id) {
        return value(QStringLiteral(
                         "SELECT LIST(ART_ID || ':' || CAST(LAOJAAK AS NUMERIC(18,2)) || ':' || STATE, "
                         "' ') FROM (SELECT * FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID ORDER BY REA_NR)"),
                     {{QStringLiteral("ID"), id}})
            .toString()
            .toStdString();
    }
    static std::string after(const zq::Decimal& before, int added) {
        return (before + zq::Decimal::fromInt(added)).rescaled(2).toString().toStdString();
    }
};

TEST_F(LDokConfirmSpeed, AnItemOnSeveralRowsIsAddedOnceAndEveryRowShowsTheStockAfter) {
    const zq::Decimal raamat = stock("RAAMAT"), vihik = stock("VIHIK");
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("5"), QStringLiteral("10"));
    addRow(QStringLiteral("VIHIK"), QStringLiteral("3"), QStringLiteral("1"));
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(stock("RAAMAT").toString().toStdString(), after(raamat, 7));
    EXPECT_EQ(stock("VIHIK").toString().toStdString(), after(vihik, 3));
    EXPECT_EQ(rows(id), "RAAMAT:" + after(raamat, 7) + ":0 VIHIK:" + after(vihik, 3) +
                            ":0 RAAMAT:" + after(raamat, 7) + ":0");

    // The corrected version: its predecessor's stock comes off, its own goes on.
    ASSERT_EQ(engine->OpenDok(id), 0);
    const int copy = engine->EditDok(false, false);
    ASSERT_GT(copy, 0);
    zq::db::QueryDataSet& r = engine->quLDokRead();
    r.first();
    r.edit();
    r.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("1"));
    r.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QStringLiteral("10"));
    r.post();
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(stock("RAAMAT").toString().toStdString(), after(raamat, 3));
    EXPECT_EQ(stock("VIHIK").toString().toStdString(), after(vihik, 3));
    EXPECT_EQ(rows(copy), "RAAMAT:" + after(raamat, 3) + ":0 VIHIK:" + after(vihik, 3) +
                              ":0 RAAMAT:" + after(raamat, 3) + ":0");
    EXPECT_EQ(headState(id), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(DISTINCT STATE) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString()
                  .toStdString(),
              "1");

    // A refused confirm changes no stock, and the next one still adds its own.
    const zq::Decimal enne = stock("RAAMAT");
    newDok("SIHT_LADU");
    r.append();
    r.setValue(QStringLiteral("ART_ID"), QStringLiteral("RAAMAT"));
    r.fieldByName(QStringLiteral("KOGUS")).setText((enne + zq::Decimal::fromInt(1)).toString());
    r.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("1"));
    r.setValue(QStringLiteral("LAHTE_LADU_ERINEV"), 1);
    r.setValue(QStringLiteral("LAHTE_LADU"), 1);
    r.setValue(QStringLiteral("SIHT_LADU_ERINEV"), 1);
    r.setValue(QStringLiteral("SIHT_LADU"), QVariant());
    r.post();
    EXPECT_EQ(engine->PostDok(), -20);
    engine->CloseDok();
    EXPECT_EQ(stock("RAAMAT").toString().toStdString(), enne.toString().toStdString());
    newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("4"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(stock("RAAMAT").toString().toStdString(), after(enne, 4));
}

TEST_F(LDokConfirmSpeed, TheHeadsWriteGivesBackWhatTheDatabaseStored) {
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    // A confirmed document that this one consolidates counts in the head.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                        "TEH_LIIK_KOOD, DOK_KUUP, KOONDAV_DOK) VALUES (GEN_ID(L_DOK_HEAD_ID_GEN, 1), "
                        "990001, 'SL', 1, 0, 'SL', '2026-01-15', :ID)")},
        {{QStringLiteral("ID"), id}});
    zq::db::QueryDataSet& head = engine->quLDokHead();
    EXPECT_EQ(head.value(QStringLiteral("KOONDATUD_DOK_ARV")).toInt(), 0);
    setHead("SELGITUS", QStringLiteral("Vastuvõtt"));
    head.post();
    EXPECT_EQ(head.value(QStringLiteral("KOONDATUD_DOK_ARV")).toInt(), 1);
    EXPECT_EQ(head.value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Vastuvõtt"));
    // The type code as the database keeps it in its fixed-width column.
    EXPECT_EQ(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
              value(QStringLiteral("SELECT DOK_TYYP_KOOD FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString());
    engine->CloseDok();
}

} // namespace
} // namespace zq::test
