// The demo company's stock invoices of a month as its VAT return sees them:
// a sales and a purchase invoice of two rates, confirmed through the
// stock-document engine with the demo's own posting descriptions, post each
// rate's VAT on a row of its own with the rate's code, the revenue with the
// code of its row's rate, and the receivable and the payable on the
// partner's sub-account with the invoice as reference; the return of the
// month computed from the journal then declares them.

#include "core/db/transaction_scope.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/kmdinf.h"
#include "tests/warehouse/stockdocs/kmd_of_month.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/sales/kassaaparaadid.h"
#include "warehouse/stockdocs/demo/demo_ldok_contdesc.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

class LDokDemoVatReturn : public LDokTest {
protected:
    struct Line {
        const char* art;
        const char* kogus;
        const char* hind;
    };
    // A confirmed document of the type dated in January 2027, to the partner
    // when one is given.
    int confirmDocument(const char* type, const char* ladu, int partId, std::initializer_list<Line> lines) {
        selectType(type);
        const int id = newDok(ladu);
        setHead("DOK_KUUP", QDate(2027, 1, 12));
        if (partId > 0)
            setHead("PART_ID", partId);
        engine->quLDokHead().post();
        for (const Line& l : lines)
            addRow(QLatin1String(l.art), QLatin1String(l.kogus), QLatin1String(l.hind));
        confirmOpen();
        return id;
    }
    // The entry's rows of one account: amount (debit minus credit), VAT code,
    // sub-account and whether a reference is set, in the rows' order.
    QString rowsOn(int id, const char* konto) {
        return value(QStringLiteral(
                         "SELECT LIST(TRIM(X), ' ') FROM (SELECT CAST(COALESCE(R.D_SUM, 0) - "
                         "COALESCE(R.K_SUM, 0) "
                         "AS NUMERIC(18,2)) || '/' || COALESCE(TRIM(R.KM_KOOD), '-') || '/' || "
                         "COALESCE(R.ALLKONTO_NR, 0) || '/' || IIF(R.ARVE_ID IS NULL, 'ilma', 'viide') AS X "
                         "FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID "
                         "WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR = :K ORDER BY R.REA_ID)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("K"), QLatin1String(konto)}})
            .toString();
    }
    // The partner's sub-account in the account's sub-account group, read
    // from the links apart from the engine.
    int linkedSubAccount(int partId, const char* konto) {
        return value(
                   QStringLiteral("SELECT V.ALLKONTO_NR FROM PART_AK_VAST V JOIN KONTOPLAAN K ON K.AKG_ID = "
                                  "V.AKG_ID WHERE V.PART_ID = :P AND K.KONTO_NR = :K"),
                   {{QStringLiteral("P"), partId}, {QStringLiteral("K"), QLatin1String(konto)}})
            .toInt();
    }
    // The lines of the return's main part for January 2027 by their symbol.
    std::map<QString, double> januaryReturn() { return kmdOfMonth(zq(), 2027, 1).lines; }
    // How far a line of the return moved, in cents.
    static std::string movedBy(const std::map<QString, double>& before,
                               const std::map<QString, double>& after, const QString& symbol) {
        const double a = after.count(symbol) ? after.at(symbol) : 0;
        const double b = before.count(symbol) ? before.at(symbol) : 0;
        return QString::number(a - b, 'f', 2).toStdString();
    }
    // A column of a document's head as stored.
    QVariant headValue(int id, const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID").arg(QLatin1String(column)),
            {{QStringLiteral("ID"), id}});
    }
    // Confirms and closes the open document; the failure says why.
    void confirmOpen() {
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
    }
    int partnerByCode(const char* kood) {
        return value(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE KOOD = :K"),
                     {{QStringLiteral("K"), QLatin1String(kood)}})
            .toInt();
    }
};

TEST_F(LDokDemoVatReturn, InvoicesOfTwoRatesPostByCodeOnTheSubAccountAndReachTheReturn) {
    const std::map<QString, double> before = januaryReturn();
    const int buyer = 1;
    const int supplier = 2;
    ASSERT_GT(linkedSubAccount(buyer, "1200"), 0);
    ASSERT_GT(linkedSubAccount(supplier, "2000"), 0);

    // 80,00 at 24 % and 150,00 at 9 % into stock: VAT 19,20 + 13,50.
    const int ost =
        confirmDocument("OSA", "SIHT_LADU", supplier, {{"PLIIATS", "160", "0.5"}, {"RAAMAT", "6", "25"}});
    // 60,00 at 24 % (a service) and 100,00 at 9 %: VAT 14,40 + 9,00.
    const int myyk =
        confirmDocument("MYA", "LAHTE_LADU", buyer, {{"TRANSPORT", "75", "0.8"}, {"RAAMAT", "4", "25"}});

    const QString ak1200 = QString::number(linkedSubAccount(buyer, "1200"));
    const QString ak2000 = QString::number(linkedSubAccount(supplier, "2000"));
    EXPECT_EQ(rowsOn(myyk, "1200"), QStringLiteral("183.40/-/") + ak1200 + QStringLiteral("/viide"));
    EXPECT_EQ(rowsOn(myyk, "2260").toStdString(), "-14.40/24/0/ilma -9.00/9/0/ilma");
    EXPECT_EQ(rowsOn(myyk, "4000").toStdString(), "-60.00/24/0/ilma -100.00/9/0/ilma");
    EXPECT_EQ(rowsOn(ost, "2000"), QStringLiteral("-262.70/-/") + ak2000 + QStringLiteral("/viide"));
    EXPECT_EQ(rowsOn(ost, "1260").toStdString(), "19.20/24/0/ilma 13.50/9/0/ilma");
    // Each reference is the invoice's own: the sub-account and the
    // document's number.
    const struct {
        int id;
        const char* konto;
        const QString& ak;
    } references[] = {{myyk, "1200", ak1200}, {ost, "2000", ak2000}};
    for (const auto& r : references)
        EXPECT_EQ(
            value(QStringLiteral("SELECT TRIM(A.NIMI) FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                                 "H.KANDE_HEAD_ID JOIN ARVE A ON A.ARVE_ID = R.ARVE_ID WHERE "
                                 "H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR = :K"),
                  {{QStringLiteral("ID"), r.id}, {QStringLiteral("K"), QLatin1String(r.konto)}})
                .toString(),
            r.ak + u'-' +
                value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                      {{QStringLiteral("ID"), r.id}})
                    .toString())
            << r.konto;

    // The return of the month moves by exactly these invoices.
    const std::map<QString, double> after = januaryReturn();
    const auto moved = [&](const QString& symbol) { return movedBy(before, after, symbol); };
    EXPECT_EQ(moved(QStringLiteral("transactions24")), "60.00");
    EXPECT_EQ(moved(QStringLiteral("transactions9")), "100.00");
    EXPECT_EQ(moved(QStringLiteral("inputVatTotal")), "32.70");
    // Nothing else moves: no turnover at another rate, within the EU or
    // abroad. The output VAT the form derives from these lines is then
    // 60,00 * 24 % + 100,00 * 9 % = 23,40 against 32,70 deductible: a
    // refund of 9,30 for the two invoices.
    for (const auto& [symbol, amount] : after)
        if (symbol != QLatin1String("transactions24") && symbol != QLatin1String("transactions9") &&
            symbol != QLatin1String("inputVatTotal"))
            EXPECT_EQ(moved(symbol), "0.00") << symbol.toStdString();
}

// "Müük EL-i" to a VAT-registered buyer of another member state with the
// goods moved there: posted at once, zero-rated on the EU revenue account
// with the zero rate's code, the receivable on the buyer's sub-account;
// the type prints with the sales invoice's form.
TEST_F(LDokDemoVatReturn, EuSaleIsZeroRatedPostedWithItsReceivableAndPrints) {
    const std::map<QString, double> before = januaryReturn();
    // The boxes come in by a goods receipt, which posts nothing.
    confirmDocument("SL", "SIHT_LADU", 0, {{"NAELAD", "10", "3"}});

    sets->LoadDokTypes(false);
    zq::posting::LDokFullDesc* type = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYAEL"));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->konteeriKohe);
    EXPECT_NE(type->GetPrintForm(0, 0), nullptr);

    const int buyer = partnerByCode("BTRADE");
    ASSERT_GT(buyer, 0);
    engine->SelectTehLiik(*type);
    const int id = newDok("LAHTE_LADU");
    setHead("DOK_KUUP", QDate(2027, 1, 14));
    setHead("PART_ID", buyer);
    setHead("TARNE_T_ID", 3); // "Ühendusesisene tarne": the goods leave for Latvia
    engine->quLDokHead().post();
    addRow(QStringLiteral("NAELAD"), QStringLiteral("10"), QStringLiteral("4.5"));
    EXPECT_EQ(engine->quLDokRead().value(QStringLiteral("KM_ID")).toInt(), 5);
    confirmOpen();

    EXPECT_EQ(headValue(id, "KAIBEMAKS_VAL").toDouble(), 0.0);
    EXPECT_EQ(rowsOn(id, "1200"), QStringLiteral("45.00/-/") +
                                      QString::number(linkedSubAccount(buyer, "1200")) +
                                      QStringLiteral("/viide"));
    // The revenue on the demo's EU revenue account of goods, which the
    // return's EU lines read, at the zero rate's code.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(TRIM(R.KONTO_NR) || ':' || CAST(COALESCE(R.D_SUM, 0) - "
                             "COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) || '/' || COALESCE(TRIM(R.KM_KOOD), "
                             "'-'), ' ') FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR STARTING WITH '4'"),
              {{QStringLiteral("ID"), id}})
            .toString()
            .toStdString(),
        "4010:-45.00/0");
    EXPECT_EQ(rowsOn(id, "2260").toStdString(), "");

    const std::map<QString, double> after = januaryReturn();
    for (const char* symbol : {"euSupplyInclGoodsAndServicesZeroVat", "euSupplyGoodsZeroVat"})
        EXPECT_EQ(movedBy(before, after, QLatin1String(symbol)), "45.00") << symbol;
}

// A new "Müük EL-i" document starts with the intra-Community supply as its
// delivery term from the type's screen form: a sale to the Latvian buyer is
// zero-rated although nobody picked the term. The demo script holds the
// form as the generator writes it today.
TEST_F(LDokDemoVatReturn, ANewEuSaleStartsAsAnIntraCommunitySupplyAndIsZeroRated) {
    QFile script(qEnvironmentVariable("ZQ_SOURCE_DIR") +
                 QStringLiteral("/schema/demo/company/data/demo_5320_eu_sale_delivery_term.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << script.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(script.readAll()), zq::stockdocs::demo::euSaleFormSql())
        << "run ldok_contdesc_demo_gen --eu-form-sql to write the script anew";
    EXPECT_EQ(value(QStringLiteral("SELECT NIMI FROM TARNE_T WHERE TARNE_T_ID = :T"),
                    {{QStringLiteral("T"), zq::stockdocs::demo::kIntraCommunitySupplyTerm}})
                  .toString()
                  .trimmed(),
              QStringLiteral("Ühendusesisene tarne"));

    confirmDocument("SL", "SIHT_LADU", 0, {{"NAELAD", "10", "3"}});
    const std::map<QString, double> before = januaryReturn();
    sets->LoadDokTypes(false);
    zq::posting::LDokFullDesc* type = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYAEL"));
    ASSERT_NE(type, nullptr);
    const int buyer = partnerByCode("BTRADE");
    ASSERT_GT(buyer, 0);
    engine->SelectTehLiik(*type);
    const int id = newDok("LAHTE_LADU");
    EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("TARNE_T_ID")).toInt(),
              zq::stockdocs::demo::kIntraCommunitySupplyTerm)
        << "the type's form gives the term to a new document";
    setHead("DOK_KUUP", QDate(2027, 1, 15));
    setHead("PART_ID", buyer);
    engine->quLDokHead().post();
    EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("TARNE_T_ID")).toInt(),
              zq::stockdocs::demo::kIntraCommunitySupplyTerm)
        << "the buyer does not take the term away";
    addRow(QStringLiteral("NAELAD"), QStringLiteral("4"), QStringLiteral("5"));
    confirmOpen();
    EXPECT_EQ(headValue(id, "TARNE_T_ID").toInt(), zq::stockdocs::demo::kIntraCommunitySupplyTerm);
    EXPECT_EQ(headValue(id, "STATE").toInt(), 0) << "confirmed";
    EXPECT_EQ(headValue(id, "KAIBEMAKS_VAL").toDouble(), 0.0);
    EXPECT_EQ(rowsOn(id, "2260").toStdString(), "") << "no output VAT";
    const std::map<QString, double> after = januaryReturn();
    for (const char* symbol : {"euSupplyInclGoodsAndServicesZeroVat", "euSupplyGoodsZeroVat"})
        EXPECT_EQ(movedBy(before, after, QLatin1String(symbol)), "20.00") << symbol;
}

// A shop day: "Tee kassamüükidest laodokumendid" makes the day's sales
// document of the till's receipts without an entry; its confirm makes the
// entry, so the day's sales and their VAT reach the books and the return.
TEST_F(LDokDemoVatReturn, TheTillDaysDocumentConfirmsIntoItsEntry) {
    const zq::sales::KassaMyykideDokumendid made =
        zq::sales::TeeKassatehinguteDokumendid(zq().GetFirmaBaas());
    ASSERT_GT(made.dokumente, 0);
    // The main till's 29 December: pencils 5 * 0,50 and exercise books
    // 2 * 1,20, all at 24 %: 4,90 and VAT 0,60 + 0,58 by row.
    const int id =
        value(QStringLiteral("SELECT MIN(L_DOK_HEAD_ID) FROM KASSA_MYYGID WHERE TSEKI_NR = '1-0101'"))
            .toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COALESCE(KANDE_HEAD_ID, 0) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
              {{QStringLiteral("ID"), id}})
            .toInt(),
        0);
    selectType("MYA");
    ASSERT_EQ(engine->OpenDok(id), 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                    << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
    engine->CloseDok();
    EXPECT_EQ(headState(id), 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT TRIM(R.KONTO_NR) || '/' || "
                             "COALESCE(TRIM(R.KM_KOOD), '-') || ':' || CAST(SUM(COALESCE(R.D_SUM, 0) - "
                             "COALESCE(R.K_SUM, 0)) AS NUMERIC(18,2)) AS X FROM L_DOK_HEAD H JOIN KANDE_HEAD "
                             "K ON K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 JOIN KANDE_READ R ON "
                             "R.HEAD_ID = K.HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR IN ('1200', "
                             "'2260', '4000') GROUP BY R.KONTO_NR, R.KM_KOOD ORDER BY R.KONTO_NR)"),
              {{QStringLiteral("ID"), id}})
            .toString()
            .toStdString(),
        "1200/-:6.08 2260/24:-1.18 4000/24:-4.90");
}

} // namespace
} // namespace zq::test
