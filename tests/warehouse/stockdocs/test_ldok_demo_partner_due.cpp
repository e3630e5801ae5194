// The demo company's stock invoices confirmed through the stock-document
// engine carry what the VAT return's annex and the sub-ledger read beside
// the amounts: the document's partner on the entry's head (the annex names
// a buyer or seller without a sub-account by it) and the document's due
// date as the sub-ledger date of the receivable and the payable, so an
// invoice past its due date shows as overdue.

#include "ledger/autopost/contdesc.h"
#include "tests/warehouse/stockdocs/kmd_of_month.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/stockdocs/demo/demo_ldok_contdesc.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace zq::test {
namespace {

std::string cents2(const zq::Decimal& d) {
    return d.rescaled(2).toString().toStdString();
}

// A partner's sales and purchases without VAT and with it in the summary.
struct PartnerSums {
    zq::Decimal sales, purchasesWithVat;
};

std::map<int, PartnerSums> sumsByPartner(const KmdOfMonth& a) {
    std::map<int, PartnerSums> out;
    for (const zq::tax::KmdPartnerRida& r : a.partnerid) {
        if (!r.PART_ID)
            continue;
        out[*r.PART_ID].sales = out[*r.PART_ID].sales + r.MARVED_SUM;
        out[*r.PART_ID].purchasesWithVat = out[*r.PART_ID].purchasesWithVat + r.OARVED_KOKKU_KMGA;
    }
    return out;
}

class LDokDemoPartnerAndDueDate : public LDokTest {
protected:
    // A confirmed document of the type dated 12 January 2027 to the partner,
    // due on the date given (else by the payment term given).
    int confirmInvoice(const char* type, const char* ladu, int partId, const QDate& due, int term,
                       std::initializer_list<Line> lines) {
        selectType(type);
        const int id = newDok(ladu);
        setHead("DOK_KUUP", QDate(2027, 1, 12));
        setHead("PART_ID", partId);
        engine->quLDokHead().post();
        setHead("MAKSE_T_ID", term > 0 ? QVariant(term) : QVariant());
        setHead("MAKSETAHTAEG", due.isValid() ? QVariant(due) : QVariant());
        engine->quLDokHead().post();
        addRows(lines);
        confirmAndClose();
        return id;
    }
    QVariant ofDocument(const QString& sql, int id) { return value(sql, {{QStringLiteral("ID"), id}}); }
    int entryNumber(int id) {
        return ofDocument(
                   QStringLiteral("SELECT K.KANDE_NR FROM L_DOK_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = "
                                  "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                   id)
            .toInt();
    }
    // The partner's full name as the register holds it.
    QString fullName(int partId) {
        return value(QStringLiteral("SELECT FULL_NAME FROM PARTNER WHERE PART_ID = :P"),
                     {{QStringLiteral("P"), partId}})
            .toString()
            .trimmed();
    }
    // The sub-ledger date of the document's rows on the account, each row's
    // own, in the rows' order.
    QString rowDueDates(int id, const char* konto) {
        return value(
                   QStringLiteral("SELECT LIST(CAST(R.RES_KUUP AS VARCHAR(10)), ' ') FROM L_DOK_HEAD H JOIN "
                                  "KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID "
                                  "AND R.KONTO_NR = :K"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("K"), QLatin1String(konto)}})
            .toString();
    }
    // The overdue open items of the document's invoice reference on the
    // account as of the day: their open amounts, as the sub-ledger's
    // procedure lists them.
    QString overdueOn(int id, const char* konto, const char* procedure, const QDate& day) {
        const QStringList keys =
            value(
                QStringLiteral("SELECT FIRST 1 R.ALLKONTO_NR || ' ' || R.ARVE_ID FROM L_DOK_HEAD H JOIN "
                               "KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND "
                               "R.KONTO_NR = :K"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("K"), QLatin1String(konto)}})
                .toString()
                .split(u' ');
        if (keys.size() != 2)
            return QStringLiteral("no sub-account or reference");
        return value(
                   QStringLiteral("SELECT LIST(CAST(ARVE_SALDO AS NUMERIC(18,2)) || '/' || CAST(RES_KUUP AS "
                                  "VARCHAR(10)), ' ') FROM %1(NULL, :DAY, :K, :AK, :ARVE, NULL, 2, NULL, "
                                  "NULL, NULL, NULL, 1, 0, NULL, 0)")
                       .arg(QLatin1String(procedure)),
                   {{QStringLiteral("DAY"), day},
                    {QStringLiteral("K"), QLatin1String(konto)},
                    {QStringLiteral("AK"), keys[0].toInt()},
                    {QStringLiteral("ARVE"), keys[1].toInt()}})
            .toString();
    }
};

// A sale to a buyer with a sub-account, a sale to a new buyer without one
// and a purchase from a supplier: each entry's head names the document's
// partner, and the annex of January lists each of them with the amounts of
// the rows (net of VAT for sales, with VAT for purchases), the buyer without
// a sub-account found by the name on the head.
TEST_F(LDokDemoPartnerAndDueDate, TheEntryHeadNamesThePartnerAndTheAnnexListsEachInvoice) {
    const int buyer = 1;
    const int supplier = 2;
    const int newBuyer = 990501;
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, REGNR, ISIKU_TYYP, "
                                          "KLIENT) VALUES (990501, 1, 'Uus Ostja', '16000001', 0, 1)")});
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE PART_ID = 990501")).toInt(), 0);
    const std::map<int, PartnerSums> before = sumsByPartner(kmdOfMonth(zq(), 2027, 1));

    // 80,00 at 24 % and 150,00 at 9 %: VAT 19,20 + 13,50, with VAT 262,70
    // (into stock first: the sale takes four of the books).
    const int purchase = confirmInvoice("OSA", "SIHT_LADU", supplier, QDate(2027, 2, 11), 0,
                                        {{"PLIIATS", "160", "0.5"}, {"RAAMAT", "6", "25"}});
    // 60,00 at 24 % (a service) and 100,00 at 9 %: VAT 14,40 + 9,00.
    const int sale = confirmInvoice("MYA", "LAHTE_LADU", buyer, QDate(2027, 1, 26), 0,
                                    {{"TRANSPORT", "75", "0.8"}, {"RAAMAT", "4", "25"}});
    // 50 x 2,00 at 24 %: 100,00 + VAT 24,00.
    const int saleNew =
        confirmInvoice("MYA", "LAHTE_LADU", newBuyer, QDate(2027, 1, 26), 0, {{"TRANSPORT", "50", "2"}});

    const struct {
        int id;
        int partId;
    } heads[] = {{sale, buyer}, {saleNew, newBuyer}, {purchase, supplier}};
    for (const auto& h : heads) {
        SCOPED_TRACE(h.id);
        ASSERT_FALSE(fullName(h.partId).isEmpty());
        EXPECT_EQ(ofDocument(QStringLiteral("SELECT TRIM(K.PART_NIMI) FROM L_DOK_HEAD H JOIN KANDE_HEAD K ON "
                                            "K.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                             h.id)
                      .toString(),
                  fullName(h.partId));
    }

    const KmdOfMonth after = kmdOfMonth(zq(), 2027, 1);
    const struct {
        int id;
        int partId;
        const char* net;
    } sales[] = {{sale, buyer, "160.00"}, {saleNew, newBuyer, "100.00"}};
    for (const auto& s : sales) {
        SCOPED_TRACE(s.id);
        const int nr = entryNumber(s.id);
        const auto it = std::find_if(after.myygid.begin(), after.myygid.end(),
                                     [nr](const zq::tax::KmdMyygiRida& r) { return r.KANDE_NR == nr; });
        ASSERT_NE(it, after.myygid.end()) << "the annex lists no sale of the entry " << nr;
        EXPECT_EQ(it->KANDE_PART_NIMI.toStdString(), fullName(s.partId).toStdString());
        EXPECT_EQ(it->PART_ID.value_or(0), s.partId);
        EXPECT_EQ(cents2(it->ARVED_SUM), s.net);
    }
    const int nr = entryNumber(purchase);
    const auto ost = std::find_if(after.ostud.begin(), after.ostud.end(),
                                  [nr](const zq::tax::KmdOstuRida& r) { return r.KANDE_NR == nr; });
    ASSERT_NE(ost, after.ostud.end()) << "the annex lists no purchase of the entry " << nr;
    EXPECT_EQ(ost->KANDE_PART_NIMI.toStdString(), fullName(supplier).toStdString());
    EXPECT_EQ(ost->PART_ID.value_or(0), supplier);
    EXPECT_EQ(cents2(ost->ARVED_KOKKU_KMGA), "262.70");
    EXPECT_EQ(cents2(ost->arvedKm()), "32.70");

    // The summary per partner moves by exactly these invoices.
    std::map<int, PartnerSums> moved = sumsByPartner(after);
    const auto change = [&](int partId, bool salesSide) {
        const PartnerSums b = before.count(partId) ? before.at(partId) : PartnerSums{};
        const PartnerSums& a = moved[partId];
        return cents2(salesSide ? a.sales - b.sales : a.purchasesWithVat - b.purchasesWithVat);
    };
    EXPECT_EQ(change(buyer, true), "160.00");
    EXPECT_EQ(change(newBuyer, true), "100.00");
    EXPECT_EQ(change(supplier, false), "262.70");
}

// The receivable and the payable carry the document's due date as their
// sub-ledger date: the one typed on the sale, the one the payment term
// gives the purchase (30 days from 12 January: 11 February). Each invoice
// is overdue in the sub-ledger from the day after it falls due, not before.
TEST_F(LDokDemoPartnerAndDueDate, TheReceivableAndPayableFallDueOnTheDocumentsDueDate) {
    ASSERT_EQ(value(QStringLiteral("SELECT AEG FROM MAKSE_T WHERE MAKSE_T_ID = 3")).toInt(), 30);
    const int purchase =
        confirmInvoice("OSA", "SIHT_LADU", 2, QDate(), 3, {{"PLIIATS", "160", "0.5"}, {"RAAMAT", "6", "25"}});
    const int sale = confirmInvoice("MYA", "LAHTE_LADU", 1, QDate(2027, 1, 26), 0,
                                    {{"TRANSPORT", "75", "0.8"}, {"RAAMAT", "4", "25"}});

    EXPECT_EQ(rowDueDates(sale, "1200").toStdString(), "2027-01-26");
    EXPECT_EQ(rowDueDates(purchase, "2000").toStdString(), "2027-02-11");
    EXPECT_EQ(
        ofDocument(QStringLiteral("SELECT CAST(K.RES_KUUP AS VARCHAR(10)) FROM L_DOK_HEAD H JOIN "
                                  "KANDE_HEAD K ON K.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                   purchase)
            .toString()
            .toStdString(),
        "2027-02-11");

    // 183,40 open on the sale, 262,70 on the purchase.
    const struct {
        int id;
        const char* konto;
        const char* procedure;
        QDate due;
        const char* open;
    } items[] = {{sale, "1200", "MYYGIRES_READ_2", QDate(2027, 1, 26), "183.40/2027-01-26"},
                 {purchase, "2000", "OSTURES_READ_2", QDate(2027, 2, 11), "262.70/2027-02-11"}};
    for (const auto& i : items) {
        SCOPED_TRACE(i.konto);
        EXPECT_EQ(overdueOn(i.id, i.konto, i.procedure, i.due.addDays(-1)).toStdString(), "");
        EXPECT_EQ(overdueOn(i.id, i.konto, i.procedure, i.due).toStdString(), i.open);
        EXPECT_EQ(overdueOn(i.id, i.konto, i.procedure, i.due.addDays(20)).toStdString(), i.open);
    }
}

// The demo's stored descriptions are the generator's of today: each names
// the document's partner for the entry's head.
TEST_F(LDokDemoPartnerAndDueDate, TheStoredDescriptionsNameThePartnerForTheHead) {
    const std::pair<int, std::unique_ptr<zq::autopost::ContDesc>> generated[] = {
        {zq::stockdocs::demo::kSalesKontId, zq::stockdocs::demo::stockSalesDescription()},
        {zq::stockdocs::demo::kPurchaseKontId, zq::stockdocs::demo::stockPurchaseDescription()},
        {zq::stockdocs::demo::kEuSalesKontId, zq::stockdocs::demo::stockEuSalesDescription()}};
    for (const auto& [kontId, desc] : generated) {
        SCOPED_TRACE(kontId);
        QByteArray stored = value(QStringLiteral("SELECT KONT_SISU FROM KONTEERINGUD WHERE KONT_ID = :K"),
                                  {{QStringLiteral("K"), kontId}})
                                .toByteArray();
        QBuffer buffer(&stored);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        zq::autopost::ContDesc read;
        read.LoadFromStream(buffer);
        EXPECT_EQ(read.Name, desc->Name);
        EXPECT_EQ(read.Header.PartNimiVar.toStdString(), "PART_ID.PART_NIMI");
        EXPECT_EQ(read.Header.PartNimiVar, desc->Header.PartNimiVar);
        EXPECT_EQ(read.Header.MakseKuupVar, desc->Header.MakseKuupVar);
    }
}

} // namespace
} // namespace zq::test
