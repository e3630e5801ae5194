// A cash receipt made from a sales invoice settles that invoice: the demo's
// receipt credits the receivable on the invoice's own sub-account and
// reference, so that the sub-ledger shows the invoice paid; a receipt with
// no basis goes to the partner's sub-account and leaves the invoice open.

#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/warehouse/sales/rdok_fixture.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class RDokBasisInvoice : public RDokEngine {
protected:
    // A sales invoice from stock to partner 1 confirmed through the
    // stock-document engine with the demo's own posting description:
    // 10 pencils at 2,00 = 20,00 + 24 % VAT 4,80 = 24,80.
    int confirmedSale() {
        zq::partners::TdmPartnerData partners(zq());
        zq::ledger::TdmLaduMainData ladu(zq(), partners);
        zq::stockdocs::TdmLDokDesktop stock(zq(), *otsija);
        stock.SetLaduMainData(&ladu);
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        EXPECT_NE(desc, nullptr);
        if (!desc)
            return 0;
        stock.SelectTehLiik(*desc);
        const int id = stock.CreateDok(0, QString());
        zq::db::QueryDataSet& head = stock.quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 3, 10));
        head.setValue(QStringLiteral("LAHTE_LADU"), 1);
        head.setValue(QStringLiteral("PART_ID"), 1);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.post();
        zq::db::QueryDataSet& rows = stock.quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("PLIIATS"));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("10"));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("2"));
        rows.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QStringLiteral("20"));
        rows.post();
        EXPECT_EQ(stock.PostDok(), 0) << stock.LastPostError().toStdString();
        stock.CloseDok();
        return id;
    }
    // The receivable's row of a stock document's or a cash document's entry:
    // amount (debit minus credit), sub-account and invoice reference.
    struct Receivable {
        QString amount;
        int allkonto = 0;
        int arve = 0;
    };
    Receivable receivable(const char* table, const char* key, int id) {
        const QString sql =
            QStringLiteral(
                "SELECT FIRST 1 CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) || "
                "'|' || COALESCE(R.ALLKONTO_NR, 0) || '|' || COALESCE(R.ARVE_ID, 0) FROM %1 D JOIN "
                "KANDE_READ R ON R.HEAD_ID = D.KANDE_HEAD_ID WHERE D.%2 = :ID AND R.KONTO_NR = '1200'")
                .arg(QLatin1String(table), QLatin1String(key));
        const QStringList f = value(sql, {{QStringLiteral("ID"), id}}).toString().split(u'|');
        if (f.size() != 3)
            return {};
        return {f[0], f[1].toInt(), f[2].toInt()};
    }
    // What the sub-ledger has open of an invoice reference on 1200: the
    // valid entries' debits less their credits.
    QString openOn(int arve) {
        return value(QStringLiteral(
                         "SELECT CAST(CAST(COALESCE(SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)), 0) AS "
                         "NUMERIC(18,2)) AS VARCHAR(20)) FROM KANDE_READ R JOIN KANDE_HEAD K ON K.HEAD_ID = "
                         "R.HEAD_ID "
                         "AND K.STATE = 0 WHERE R.ARVE_ID = :A AND R.KONTO_NR = '1200'"),
                     {{QStringLiteral("A"), arve}})
            .toString();
    }
    // A confirmed cash receipt of the amount from partner 1, from the basis
    // stock document when one is given.
    int confirmedReceipt(const char* summa, int basis) {
        selectType("KSO");
        const int id = newDok(summa);
        zq::db::QueryDataSet& ds = engine->quRDok();
        if (basis > 0) {
            ds.edit();
            ds.setValue(QStringLiteral("ALUSDOK_ID"), basis);
            ds.setValue(QStringLiteral("ALUSDOK_KLASS"), 2);
            ds.post();
        }
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
        return id;
    }
};

TEST_F(RDokBasisInvoice, AReceiptFromTheInvoiceSettlesItInTheSubLedger) {
    const int sale = confirmedSale();
    ASSERT_GT(sale, 0);
    const Receivable invoice = receivable("L_DOK_HEAD", "L_DOK_HEAD_ID", sale);
    EXPECT_EQ(invoice.amount, QStringLiteral("24.80"));
    // Partner 1's sub-account in the receivables' group, read apart.
    const int own =
        value(QStringLiteral("SELECT V.ALLKONTO_NR FROM PART_AK_VAST V JOIN KONTOPLAAN K ON K.AKG_ID = "
                             "V.AKG_ID WHERE V.PART_ID = 1 AND K.KONTO_NR = '1200'"))
            .toInt();
    ASSERT_GT(own, 0);
    EXPECT_EQ(invoice.allkonto, own);
    ASSERT_GT(invoice.arve, 0);
    EXPECT_EQ(openOn(invoice.arve), QStringLiteral("24.80"));

    const int receipt = confirmedReceipt("24.80", sale);
    const Receivable paid = receivable("R_DOK", "R_DOK_HEAD_ID", receipt);
    EXPECT_EQ(paid.amount, QStringLiteral("-24.80"));
    EXPECT_EQ(paid.allkonto, own);
    EXPECT_EQ(paid.arve, invoice.arve);
    EXPECT_EQ(openOn(invoice.arve), QStringLiteral("0.00")) << "the invoice is paid";
}

TEST_F(RDokBasisInvoice, AReceiptWithoutABasisGoesToThePartnersSubAccount) {
    const int sale = confirmedSale();
    const Receivable invoice = receivable("L_DOK_HEAD", "L_DOK_HEAD_ID", sale);
    const int receipt = confirmedReceipt("10.00", 0);
    const Receivable paid = receivable("R_DOK", "R_DOK_HEAD_ID", receipt);
    EXPECT_EQ(paid.amount, QStringLiteral("-10.00"));
    EXPECT_EQ(paid.allkonto, invoice.allkonto);
    EXPECT_EQ(paid.arve, 0) << "no invoice is named";
    EXPECT_EQ(openOn(invoice.arve), QStringLiteral("24.80")) << "the invoice stays open";
}

} // namespace
} // namespace zq::test
