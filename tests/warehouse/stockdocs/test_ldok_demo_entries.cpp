// The demo company's own confirmed stock documents as the books see them:
// each of a type that posts has one valid entry whose totals are the
// document's, the entry the stock-document engine makes for the same
// document.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/warehouse/stockdocs/ldok_demo_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq::test {
namespace {

class LDokDemoEntries : public LDokDemoTest {
protected:
    // The entry of a document: its head and its rows, without the keys the
    // entry was given (the invoice reference by its name).
    QString entryOf(int id) {
        const QString head =
            text(QStringLiteral(
                     "SELECT K.KANDE_KUUP || '|' || K.DOK_KUUP || '|' || COALESCE(K.MAKSE_KUUP, '') || "
                     "'|' || TRIM(K.DOK_TYYP) || '|' || TRIM(K.TEH_LIIK) || '|' || K.KANDE_SELGITUS || "
                     "'|' || COALESCE(K.DOK_TEG_NR, '') || '|' || COALESCE(K.PART_NIMI, '') || '|' || "
                     "K.STATE || '|' || COALESCE(K.PARITOLU, '') || '|' || K.VAL_KOOD FROM L_DOK_HEAD H "
                     "JOIN KANDE_HEAD K ON K.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                 id);
        const QString rows =
            text(QStringLiteral(
                     "SELECT LIST(X, '\n') FROM (SELECT TRIM(R.KONTO_NR) || '|' || "
                     "COALESCE(R.ALLKONTO_NR, '') || '|' || COALESCE(R.RES_KUUP, '') || '|' || "
                     "COALESCE(A.NIMI, '') || '|' || "
                     "COALESCE(A.PART_ID, '') || '|' || COALESCE(TRIM(R.KM_KOOD), '') || '|' || "
                     "COALESCE(TRIM(R.RIIGI_KOOD), '') || '|' || "
                     "CAST(COALESCE(R.D_SUM, 0) AS NUMERIC(18,2)) || '|' || "
                     "CAST(COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) || '|' || "
                     "CAST(COALESCE(R.D_SUM_VAL, 0) - COALESCE(R.K_SUM_VAL, 0) AS NUMERIC(18,2)) || '|' || "
                     "COALESCE(R.REA_SELGITUS, '') AS X FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID "
                     "= H.KANDE_HEAD_ID LEFT JOIN ARVE A ON A.ARVE_ID = R.ARVE_ID WHERE H.L_DOK_HEAD_ID = "
                     ":ID ORDER BY R.REA_ID)"),
                 id);
        return head + u'\n' + rows;
    }
    // The document posted again by the engine's mass posting (a new version
    // of it, confirmed with the entry its type's description gives); the id
    // of the new version.
    int postedAgain(int id) {
        zq::db::Transaction tr(zq().GetFirmaBaas());
        tr.start();
        zq::db::QueryDataSet list(tr,
                                  QStringLiteral("SELECT L_DOK_HEAD_ID, STATE, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                                                 "DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = %1")
                                      .arg(id));
        list.open();
        QStringList problems;
        const auto mass = massPoster(problems);
        EXPECT_EQ(mass->MassKonteeri(list, true, false), 1)
            << problems.join(u'\n').toStdString() << dialogs.Messages().join(u'\n').toStdString();
        tr.rollback();
        return value(QStringLiteral(
                         "SELECT MAX(H.L_DOK_HEAD_ID) FROM L_DOK_HEAD H JOIN L_DOK_HEAD O ON O.DOK_NR "
                         "= H.DOK_NR AND O.DOK_TYYP_KOOD = H.DOK_TYYP_KOOD AND O.TEH_LIIK_KOOD = "
                         "H.TEH_LIIK_KOOD WHERE O.L_DOK_HEAD_ID = :ID AND H.STATE = 0"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
};

// The documents of the kinds that post, each with what its rows make of it
// by the rules (24 % of the goods, rounded to the cent; an intra-Community
// supply at 0 %) and the rows of the entry it has.
struct Kind {
    const char* type;
    int nr;
    const char* goods;
    const char* vat;
    const char* total;
    std::vector<const char*> rows; // account|debit-credit|VAT code
};

const Kind kKinds[] = {
    // Purchase of 20 + 30 felt-tip pens at 0,80: 40,00 + 24 % 9,60 (3,84 + 5,76 by row).
    {"OSA", 42301, "40.00", "9.60", "49.60", {"1400|40.00|", "2000|-49.60|", "1260|3.84|24", "1260|5.76|24"}},
    // Purchase of 40 yoghurts at 0,50 (2025): 20,00 + 4,80.
    {"OAR", 42101, "20.00", "4.80", "24.80", {"1400|20.00|", "2000|-24.80|", "1260|4.80|24"}},
    // Sale of 15 + 2 pens at 1,90 from two warehouses: 28,50 + 3,80 = 32,30;
    // VAT 7,752 -> 7,75 (6,84 + 0,91 by row); their cost 12,00 + 1,60.
    {"MYA",
     42302,
     "32.30",
     "7.75",
     "40.05",
     {"1200|40.05|", "4000|-28.50|24", "5000|12.00|", "1400|-12.00|", "2260|-6.84|24", "4000|-3.80|24",
      "5000|1.60|", "1400|-1.60|", "2260|-0.91|24"}},
    // 30 boxes of nails at 4,50 to Latvia, zero-rated: 135,00; cost 90,00.
    {"MYAEL",
     41500,
     "135.00",
     "0.00",
     "135.00",
     {"1200|135.00|", "4010|-135.00|0", "5000|90.00|", "1400|-90.00|"}},
};

TEST_F(LDokDemoEntries, TheDemoEntryOfEachKindIsTheOneTheEngineMakes) {
    // The demo's March 2025 is locked; the engine posts the document again
    // only in an open period.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_LUKK WHERE FIR_KOOD = 'DEMO'")});
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    // The demo's nails left the stock with the sale to Latvia; the sale is
    // posted again against 30 boxes more at their cost of 3,00, which leaves
    // the cost of the boxes sold as it was.
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("DOK_KUUP", QDate(2026, 11, 1));
    engine->quLDokHead().post();
    addRow(QStringLiteral("NAELAD"), QStringLiteral("30"), QStringLiteral("3"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        const int id = documentNumbered(k.type, k.nr);
        ASSERT_GT(id, 0);
        EXPECT_EQ(text(QStringLiteral("SELECT CAST(KOKKU_KM_TA_VAL AS NUMERIC(18,2)) || ' ' || "
                                      "CAST(KAIBEMAKS_VAL AS NUMERIC(18,2)) || ' ' || CAST(KOIK_KOKKU_VAL AS "
                                      "NUMERIC(18,2)) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                       id),
                  QString::fromLatin1(k.goods) + u' ' + QString::fromLatin1(k.vat) + u' ' +
                      QString::fromLatin1(k.total));
        QStringList expected;
        for (const char* r : k.rows)
            expected << QString::fromLatin1(r);
        EXPECT_EQ(text(QStringLiteral(
                           "SELECT LIST(X, ' ') FROM (SELECT TRIM(R.KONTO_NR) || '|' || "
                           "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) || '|' || "
                           "COALESCE(TRIM(R.KM_KOOD), '') AS X FROM L_DOK_HEAD H JOIN KANDE_READ R ON "
                           "R.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID ORDER BY R.REA_ID)"),
                       id),
                  expected.join(u' '));
        const QString demo = entryOf(id);
        const int again = postedAgain(id);
        ASSERT_GT(again, id);
        EXPECT_EQ(entryOf(again).toStdString(), demo.toStdString());
    }
}

// A fresh demo company: every confirmed stock document of a type with a
// posting description has one valid entry of its own, balanced, whose
// receivable or payable is the document's total and whose VAT rows are the
// document's VAT.
TEST_F(LDokDemoEntries, EveryConfirmedDocumentOfAPostingTypeHasItsOneValidEntry) {
    const QString posting = QStringLiteral(
        "FROM L_DOK_HEAD H JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD AND T.DOK_TYYP_KOOD = "
        "H.DOK_TYYP_KOOD WHERE H.STATE = 0 AND T.KONT_ID IS NOT NULL");
    const int documents = value(QStringLiteral("SELECT COUNT(*) ") + posting).toInt();
    EXPECT_GE(documents, 13);
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(TRIM(H.TEH_LIIK_KOOD) || ' ' || H.DOK_NR, ', ') ") + posting +
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM KANDE_HEAD K WHERE K.HEAD_ID = "
                                   "H.KANDE_HEAD_ID AND K.STATE = 0)"))
                  .toString(),
              QString())
        << "documents without a valid entry";
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(TRIM(H.TEH_LIIK_KOOD) || ' ' || H.DOK_NR, ', ') ") + posting +
                    QStringLiteral(" AND EXISTS (SELECT 1 FROM L_DOK_HEAD O WHERE O.KANDE_HEAD_ID = "
                                   "H.KANDE_HEAD_ID AND O.L_DOK_HEAD_ID <> H.L_DOK_HEAD_ID AND O.STATE = 0)"))
                  .toString(),
              QString())
        << "documents sharing an entry";
    // Per document: total, VAT, the entry's debit and credit, its row on
    // the partner's account (1200 debit, 2000 credit) and its VAT rows.
    zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::QueryDataSet ds(
        tr,
        QStringLiteral(
            "SELECT TRIM(H.TEH_LIIK_KOOD) || ' ' || H.DOK_NR AS DOK, H.KOIK_KOKKU_VAL, H.KAIBEMAKS_VAL, "
            "(SELECT SUM(COALESCE(R.D_SUM, 0)) FROM KANDE_READ R WHERE R.HEAD_ID = H.KANDE_HEAD_ID) AS D, "
            "(SELECT SUM(COALESCE(R.K_SUM, 0)) FROM KANDE_READ R WHERE R.HEAD_ID = H.KANDE_HEAD_ID) AS K, "
            "(SELECT SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)) FROM KANDE_READ R WHERE R.HEAD_ID = "
            "H.KANDE_HEAD_ID AND R.KONTO_NR IN ('1200', '2000')) AS PARTNER, "
            "(SELECT SUM(COALESCE(R.D_SUM, 0) + COALESCE(R.K_SUM, 0)) FROM KANDE_READ R WHERE R.HEAD_ID = "
            "H.KANDE_HEAD_ID AND R.KONTO_NR IN ('1260', '2260')) AS KM ") +
            posting);
    ds.open();
    int seen = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++seen) {
        const QString dok = ds.value(QStringLiteral("DOK")).toString();
        SCOPED_TRACE(dok.toStdString());
        const auto amount = [&](const char* name) {
            return ds.fieldByName(QLatin1String(name)).asDecimal().rescaled(2).toString();
        };
        const zq::Decimal partner = ds.fieldByName(QStringLiteral("PARTNER")).asDecimal();
        EXPECT_EQ(amount("D"), amount("K")) << "balanced";
        EXPECT_EQ((partner.isNegative() ? -partner : partner).rescaled(2).toString(),
                  amount("KOIK_KOKKU_VAL"));
        EXPECT_EQ(amount("KM"), amount("KAIBEMAKS_VAL"));
    }
    EXPECT_EQ(seen, documents);
}

} // namespace
} // namespace zq::test
