// January 2027 of the demo company lived through the programs' own engines,
// in the order a bookkeeper works it: the month's stock invoices confirmed,
// the till's day, the payroll computed, confirmed and paid, the month's
// depreciation run; then the books are read back against amounts worked
// out here from the rows the month made (the rates, the tax rules, the
// acts), and the month is locked, payroll first, then the finance period.

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "core/util/error.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/kmdinf.h"
#include "finance/tax/tsdaru.h"
#include "ledger/autopost/firperlukust_data.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palgaepost.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder.h"
#include "tests/finance/statements/open_trial_balance.h"
#include "tests/payroll/calc/payroll_january_fixture.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/payroll/orders/tsd_rules.h"
#include "tests/warehouse/stockdocs/kmd_of_month.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/sales/kassaaparaadid.h"

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using zq::maindata::ModuleId;

// Cents as the journal's text of a NUMERIC(18,2).
QString cents(std::int64_t c) {
    return (c < 0 ? QStringLiteral("-") : QString()) + tsd::sentidena(c < 0 ? -c : c);
}

class MonthJanuary2027 : public LDokTest {
protected:
    struct Line {
        const char* art;
        const char* kogus;
        const char* hind;
    };
    void TearDown() override {
        palk.reset();
        LDokTest::TearDown();
    }
    // A confirmed stock document of the type and operation dated in
    // January 2027.
    int confirmDocument(const char* type, const char* oper, const char* ladu, int partId, const QDate& date,
                        std::initializer_list<Line> lines, int tarneTingimus = 0) {
        sets->LoadDokTypes(false);
        zq::stockdocs::LDokFullDesc* desc = sets->findStock(QLatin1String(type), QLatin1String(oper));
        EXPECT_NE(desc, nullptr) << oper;
        if (!desc)
            return 0;
        engine->SelectTehLiik(*desc);
        const int id = newDok(ladu);
        setHead("DOK_KUUP", date);
        if (partId > 0)
            setHead("PART_ID", partId);
        if (tarneTingimus > 0)
            setHead("TARNE_T_ID", tarneTingimus);
        engine->quLDokHead().post();
        for (const Line& l : lines)
            addRow(QLatin1String(l.art), QLatin1String(l.kogus), QLatin1String(l.hind));
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
        EXPECT_EQ(headState(id), 0) << oper << " confirmed";
        return id;
    }
    int partnerByCode(const char* kood) {
        return value(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE KOOD = :K"),
                     {{QStringLiteral("K"), QLatin1String(kood)}})
            .toInt();
    }
    // A sum of the journal's valid rows as cents.
    std::int64_t centsOf(const QString& sql, const QVariantMap& params = {}) {
        const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(value(sql, params));
        return d ? std::llround(d->rescaled(2).toString().toDouble() * 100) : 0;
    }
    // The account's January turnover (debit minus credit) in the journal.
    std::int64_t januaryTurnover(const char* konto) {
        return centsOf(QStringLiteral("SELECT SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) FROM KANDE_READ "
                                      "WHERE STATE = 0 AND KONTO_NR = :K AND KANDE_KUUP BETWEEN "
                                      "'2027-01-01' AND '2027-01-31'"),
                       {{QStringLiteral("K"), QLatin1String(konto)}});
    }
    // The entry of a stock document: its debit minus credit on the account.
    std::int64_t documentOn(int id, const char* konto) {
        return centsOf(QStringLiteral("SELECT SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)) FROM "
                                      "L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID AND "
                                      "R.STATE = 0 WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR = :K"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("K"), QLatin1String(konto)}});
    }
    int entryNumber(int id) {
        return value(QStringLiteral("SELECT K.KANDE_NR FROM L_DOK_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = "
                                    "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
    using Return = KmdOfMonth;
    Return januaryReturn() { return kmdOfMonth(zq(), 2027, 1); }

    // --- payroll ---------------------------------------------------------
    // January's period, schedules, working time and cards computed,
    // confirmed, paid on 31 January by orders derived with every amount and
    // confirmed into their entries; the number of orders.
    int payrollMonth() {
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        zq::payroll::dokseaded::TPalgaDokSeaded seaded(zq());
        zq::payroll::epost::TPalgaEpost epost(zq());
        perId = palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31));
        EXPECT_GT(perId, 2);
        january::kaardid(*palk, dialogs, perId);
        EXPECT_GT(january::kinnitaKoik(*palk, seaded, epost, perId), 0);
        const int n =
            koikKaardidOrderiteks(*palk, perId, {QDate(2027, 1, 30), QDate(2027, 1, 31), QDate(2027, 1, 31)});
        const QStringList orderid = selectRows(
            sysFirma, QStringLiteral("SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 AND "
                                     "MAKSE_KUUP = '2027-01-31' ORDER BY 1"));
        maksaJaKinnita(*palk, orderid, QDate(2027, 1, 31));
        return n;
    }
    std::map<QString, zq::tax::TsdLisa1Rida> declaration() {
        zq::tax::TdmTsdAru tsdAru(zq());
        tsdAru.AruTyyp = 1;
        tsdAru.AruAasta = 2027;
        tsdAru.AruKuu = 1;
        tsdAru.EsitusValuuta = QStringLiteral("EUR");
        EXPECT_TRUE(tsdAru.Arvuta()) << dialogs.Messages().join(u'\n').toStdString();
        std::map<QString, zq::tax::TsdLisa1Rida> out;
        for (const zq::tax::TsdLisa1Rida& r : tsdAru.tamLisa1)
            out[r.Kood] = r;
        return out;
    }

    // --- period lock -------------------------------------------------------
    // Sets the module's row of the lock dialog to the date and saves it;
    // the refusal's text, empty when saved.
    static QString lockModule(zq::ledger::TFirPerLukustData& data, int module, const QDate& date) {
        zq::db::QueryDataSet& q = data.quFirLukk();
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("MOODULI_ID")).asInteger() == module)
                try {
                    data.SetLockDate(date);
                    q.fieldByName(QStringLiteral("SELGITUS")).setValue(QStringLiteral("Jaanuar suletud"));
                    q.post();
                    return {};
                } catch (const zq::util::EZQError& e) {
                    return e.message().isEmpty() ? QStringLiteral("(silently refused)") : e.message();
                }
        return QStringLiteral("no row");
    }

    std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
    int perId = 0;
};

TEST_F(MonthJanuary2027, AMonthMadeThroughTheProgramsAddsUpAndCloses) {
    const char* accounts[] = {"4000", "4010", "2260", "1260", "1200", "2000", "5300", "1790"};
    std::map<std::string, std::int64_t> before;
    for (const char* k : accounts)
        before[k] = januaryTurnover(k);
    const Return returnBefore = januaryReturn();

    // --- the month's stock invoices -----------------------------------
    const int supplier = 2;
    const int buyer = 1;
    const int euBuyer = partnerByCode("BTRADE");
    ASSERT_GT(euBuyer, 0);
    // The books and the boxes the sales take come in by a goods receipt,
    // which posts nothing.
    confirmDocument("SL", "SL", "SIHT_LADU", 0, QDate(2027, 1, 4),
                    {{"RAAMAT", "10", "20"}, {"NAELAD", "10", "3"}});
    // 460 pencils at 0,50 = 230,00 at 24 %: VAT 55,20, payable 285,20.
    const int ost =
        confirmDocument("OSA", "OSA", "SIHT_LADU", supplier, QDate(2027, 1, 5), {{"PLIIATS", "460", "0.5"}});
    // Two invoices of 160,00 each at mixed rates: a service or pencils of
    // 60,00 at 24 % (VAT 14,40) and four books of 100,00 at 9 % (VAT 9,00),
    // receivable 183,40 each.
    const int myyk1 = confirmDocument("MYA", "MYA", "LAHTE_LADU", buyer, QDate(2027, 1, 12),
                                      {{"TRANSPORT", "75", "0.8"}, {"RAAMAT", "4", "25"}});
    const int myyk2 = confirmDocument("MYA", "MYA", "LAHTE_LADU", buyer, QDate(2027, 1, 13),
                                      {{"PLIIATS", "120", "0.5"}, {"RAAMAT", "4", "25"}});
    // Ten boxes of nails at 4,50 to the Latvian buyer, delivered there:
    // 45,00 zero-rated.
    const int eu = confirmDocument("MYA", "MYAEL", "LAHTE_LADU", euBuyer, QDate(2027, 1, 14),
                                   {{"NAELAD", "10", "4.5"}}, 3);
    ASSERT_GT(ost, 0);
    ASSERT_GT(myyk1, 0);
    ASSERT_GT(myyk2, 0);
    ASSERT_GT(eu, 0);

    const std::int64_t purchaseNet = 460 * 50, purchaseVat = purchaseNet * 24 / 100;
    const std::int64_t net24 = 6000, net9 = 10000;
    const std::int64_t saleVat = net24 * 24 / 100 + net9 * 9 / 100;
    const std::int64_t saleTotal = net24 + net9 + saleVat;
    const std::int64_t euNet = 10 * 450;
    for (int id : {myyk1, myyk2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(documentOn(id, "1200"), saleTotal);
        EXPECT_EQ(documentOn(id, "2260"), -saleVat);
        EXPECT_EQ(documentOn(id, "4000"), -(net24 + net9));
    }
    EXPECT_EQ(documentOn(ost, "1260"), purchaseVat);
    EXPECT_EQ(documentOn(ost, "2000"), -(purchaseNet + purchaseVat));
    EXPECT_EQ(documentOn(eu, "1200"), euNet);
    EXPECT_EQ(documentOn(eu, "4010"), -euNet);
    EXPECT_EQ(documentOn(eu, "2260"), 0);

    // --- the till's day ---------------------------------------------------
    // "Tee kassamüükidest laodokumendid", then the confirm of the main
    // till's day: pencils 5 * 0,50 and exercise books 2 * 1,20 at 24 %,
    // 4,90 with VAT 0,60 + 0,58 by row.
    const zq::sales::KassaMyykideDokumendid made =
        zq::sales::TeeKassatehinguteDokumendid(zq().GetFirmaBaas());
    ASSERT_GT(made.dokumente, 0);
    const int till =
        value(QStringLiteral("SELECT MIN(L_DOK_HEAD_ID) FROM KASSA_MYYGID WHERE TSEKI_NR = '1-0101'"))
            .toInt();
    ASSERT_GT(till, 0);
    sets->LoadDokTypes(false);
    engine->SelectTehLiik(*sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA")));
    ASSERT_EQ(engine->OpenDok(till), 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const std::int64_t tillNet = 5 * 50 + 2 * 120, tillVat = 60 + 58;
    EXPECT_EQ(documentOn(till, "4000"), -tillNet);
    EXPECT_EQ(documentOn(till, "2260"), -tillVat);
    EXPECT_EQ(documentOn(till, "1200"), tillNet + tillVat);
    // The till's day lies in the demo's December, so January's books
    // below do not count it.
    const QDate tillDay = value(QStringLiteral("SELECT DOK_KUUP FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                                {{QStringLiteral("ID"), till}})
                              .toDate();
    const bool tillInJanuary = tillDay >= QDate(2027, 1, 1);

    // --- payroll ------------------------------------------------------------
    // Three employees at 600,00: Jüri Õunapuu (no funded pension, no
    // tax-free income), a person who applied for the 700 of tax-free
    // income, and an old-age pensioner who pays the funded pension.
    const int taotleja = 6, pensionar = 7;
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = 600 WHERE KONST_SYSNIMI = 'KUUPALK'"),
                 QStringLiteral("INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, MAX_MV_TULU, I_MV_ALUS, "
                                "I_MV_ALUS_KUUP) VALUES (%1, '2027-01-01', NULL, 'Avaldus', '2026-12-20')")
                     .arg(taotleja),
                 QStringLiteral("UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = '2020-01-01' WHERE I_K_ID = %1")
                     .arg(pensionar)});
    ASSERT_GT(payrollMonth(), 0);

    // --- depreciation ---------------------------------------------------------
    {
        zq::assets::TdmPohiVarad pv(*dm);
        zq::assets::TPvAktKanne kanne(zq());
        zq::assets::TPvAmordiArvutus run(pv, &kanne);
        zq::assets::TAmordiArvutParams p;
        p.kuniKuup = QDate(2027, 1, 31);
        QString messages;
        EXPECT_TRUE(run.ArvutaMenust(p, messages)) << messages.toStdString();
    }

    // === the books ==============================================================
    // Every entry of January balances.
    EXPECT_EQ(selectRows(sysFirma, QStringLiteral(
                                       "SELECT H.KANDE_NR FROM KANDE_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                                       "H.HEAD_ID AND R.STATE = 0 WHERE H.STATE = 0 AND H.KANDE_KUUP BETWEEN "
                                       "'2027-01-01' AND '2027-01-31' GROUP BY H.KANDE_NR HAVING "
                                       "SUM(COALESCE(R.D_SUM, 0)) <> SUM(COALESCE(R.K_SUM, 0))"))
                  .join(u' ')
                  .toStdString(),
              "");

    // The depreciation posting is January's acts to the cent, each side
    // the acts' amount rounded half up.
    const std::optional<zq::Decimal> actsAmount = zq::Decimal::fromVariant(value(
        QStringLiteral("SELECT SUM(R.AMORT) FROM PV_AKT_HEAD H JOIN PV_AKT_READ R ON R.PV_AKT_HEAD_ID = "
                       "H.PV_AKT_HEAD_ID AND R.DELETED IS NULL WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                       "NULL AND H.DOK_KUUP BETWEEN '2027-01-01' AND '2027-01-31'")));
    ASSERT_TRUE(actsAmount.has_value());
    // In ten-thousandths, rounded half up to the cent.
    const std::int64_t actsJanuary =
        (actsAmount->rescaled(4).toString().remove(u'.').toLongLong() + 50) / 100;
    ASSERT_GT(actsJanuary, 0);
    EXPECT_EQ(
        centsOf(QStringLiteral("SELECT SUM(R.D_SUM) FROM PV_AKT_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                               "H.KANDE_HEAD_ID AND R.STATE = 0 WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                               "NULL AND H.DOK_KUUP BETWEEN '2027-01-01' AND '2027-01-31' AND R.KONTO_NR = "
                               "'5300'")),
        actsJanuary);
    EXPECT_EQ(
        centsOf(QStringLiteral("SELECT SUM(R.K_SUM) FROM PV_AKT_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                               "H.KANDE_HEAD_ID AND R.STATE = 0 WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                               "NULL AND H.DOK_KUUP BETWEEN '2027-01-01' AND '2027-01-31' AND R.KONTO_NR = "
                               "'1790'")),
        actsJanuary);

    // The trial balance of January: each account's turnover is the demo's
    // own January plus what this month made on it.
    std::map<std::string, std::int64_t> made2{
        {"4000", -2 * (net24 + net9) - (tillInJanuary ? tillNet : 0)},
        {"4010", -euNet},
        {"2260", -2 * saleVat - (tillInJanuary ? tillVat : 0)},
        {"1260", purchaseVat},
        {"1200", 2 * saleTotal + euNet + (tillInJanuary ? tillNet + tillVat : 0)},
        {"2000", -(purchaseNet + purchaseVat)},
        {"5300", actsJanuary},
        {"1790", -actsJanuary},
    };
    {
        zq::statements::TdmKaibmik tb(dm->dbFirma);
        openTrialBalance(tb, QDate(2027, 1, 1), QDate(2027, 1, 31));
        std::map<std::string, std::int64_t> shown;
        zq::db::QueryDataSet& g = *tb.quKaibmikPais;
        for (g.first(); !g.eof(); g.next()) {
            const std::string konto = g.value(QStringLiteral("KONTO_NR")).toString().trimmed().toStdString();
            if (made2.count(konto))
                shown[konto] = std::llround(
                    g.fieldByName(QStringLiteral("PER_SALDO")).asDecimal().rescaled(2).toString().toDouble() *
                    100);
        }
        tb.EndReading();
        for (const auto& [konto, delta] : made2)
            EXPECT_EQ(cents(shown[konto]).toStdString(), cents(before[konto] + delta).toStdString()) << konto;
    }

    // The VAT return moves by exactly the month's invoices.
    const Return after = januaryReturn();
    const auto moved = [&](const char* symbol) {
        const QString s = QLatin1String(symbol);
        const double a = after.lines.count(s) ? after.lines.at(s) : 0;
        const double b = returnBefore.lines.count(s) ? returnBefore.lines.at(s) : 0;
        return QString::number(a - b, 'f', 2).toStdString();
    };
    EXPECT_EQ(moved("transactions24"), cents(2 * net24 + (tillInJanuary ? tillNet : 0)).toStdString());
    EXPECT_EQ(moved("transactions9"), cents(2 * net9).toStdString());
    EXPECT_EQ(moved("inputVatTotal"), cents(purchaseVat).toStdString());
    EXPECT_EQ(moved("euSupplyInclGoodsAndServicesZeroVat"), cents(euNet).toStdString());
    EXPECT_EQ(moved("euSupplyGoodsZeroVat"), cents(euNet).toStdString());
    // The annex: the purchase's entry with VAT and its input VAT.
    // Not checked: the annex's sales lines of the two invoices, which the annex leaves out.
    {
        const int nr = entryNumber(ost);
        const auto it = std::find_if(after.ostud.begin(), after.ostud.end(),
                                     [nr](const zq::tax::KmdOstuRida& r) { return r.KANDE_NR == nr; });
        ASSERT_NE(it, after.ostud.end()) << nr;
        EXPECT_EQ(it->ARVED_KOKKU_KMGA.rescaled(2).toString().toStdString(),
                  cents(purchaseNet + purchaseVat).toStdString());
        EXPECT_EQ(it->arvedKm().rescaled(2).toString().toStdString(), cents(purchaseVat).toStdString());
    }

    // The sub-ledger's open items: each invoice is open for its whole total
    // on its own reference.
    const struct {
        int id;
        const char* konto;
        std::int64_t open;
    } items[] = {{myyk1, "1200", saleTotal},
                 {myyk2, "1200", saleTotal},
                 {eu, "1200", euNet},
                 {ost, "2000", -(purchaseNet + purchaseVat)}};
    for (const auto& i : items)
        EXPECT_EQ(
            centsOf(QStringLiteral("SELECT SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)) FROM KANDE_READ "
                                   "R WHERE R.STATE = 0 AND R.KONTO_NR = :K AND R.ARVE_ID = (SELECT "
                                   "MIN(R2.ARVE_ID) FROM L_DOK_HEAD H JOIN KANDE_READ R2 ON R2.HEAD_ID = "
                                   "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND R2.KONTO_NR = :K)"),
                    {{QStringLiteral("ID"), i.id}, {QStringLiteral("K"), QLatin1String(i.konto)}}),
            i.open)
            << i.konto;

    // The payroll: each of the three persons' card posts the pay on the
    // wage account and moves the withholdings (unemployment insurance, the
    // funded pension, income tax) off the net pay; the order pays the net
    // pay; the declaration's line is the rules' line.
    const std::map<QString, zq::tax::TsdLisa1Rida> tsdRead = declaration();
    const struct {
        int iKId;
        bool kogumispension;
        std::int64_t maksuvaba;
        bool pensionar;
    } persons[] = {{2, false, 0, false}, {taotleja, false, 70000, false}, {pensionar, true, 0, true}};
    for (const auto& p : persons) {
        SCOPED_TRACE(p.iKId);
        const tsd::ReegliRida rules = tsd::reeglitega(60000, p.kogumispension, p.maksuvaba, p.pensionar);
        const QVariantMap who{{QStringLiteral("I"), p.iKId}, {QStringLiteral("P"), perId}};
        const QString card = QStringLiteral(
            "SELECT SUM(R.%1) FROM PALGA_AK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID AND "
            "R.STATE = 0 WHERE H.STATE = 0 AND H.P_PER_ID = :P AND H.I_K_ID = :I%2");
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("D_SUM"), QString()), who),
                  rules.summa + rules.tk + rules.kp + rules.tm);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("K_SUM"), QString()), who),
                  rules.summa + rules.tk + rules.kp + rules.tm);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("D_SUM"), QStringLiteral(" AND R.KONTO_NR = '5200'")), who),
                  rules.summa);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("K_SUM"), QStringLiteral(" AND R.KONTO_NR = '2293'")), who),
                  rules.tm);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("K_SUM"), QStringLiteral(" AND R.KONTO_NR = '2294'")), who),
                  rules.tk);
        // What the card leaves on the net pay's account is the net pay.
        EXPECT_EQ(
            centsOf(card.arg(QStringLiteral("K_SUM"), QStringLiteral(" AND R.KONTO_NR = '2291'")), who) -
                centsOf(card.arg(QStringLiteral("D_SUM"), QStringLiteral(" AND R.KONTO_NR = '2291'")), who),
            rules.summa - rules.tk - rules.kp - rules.tm);
        EXPECT_EQ(
            centsOf(QStringLiteral("SELECT SUM(R.D_SUM) FROM PALGAORDERI_HEAD H JOIN KANDE_READ R ON "
                                   "R.HEAD_ID = H.KANDE_HEAD_ID AND R.STATE = 0 WHERE H.STATE = 0 AND "
                                   "H.MAKSE_KUUP = '2027-01-31' AND H.I_K_ID = :I AND R.KONTO_NR = '2291' "
                                   "AND :P > 0"),
                    who),
            rules.summa - rules.tk - rules.kp - rules.tm);
        const QString kood = value(QStringLiteral("SELECT ISIKUKOOD FROM ISIKU_KAARDID WHERE I_K_ID = :I AND "
                                                  "STATE = 0"),
                                   {{QStringLiteral("I"), p.iKId}})
                                 .toString()
                                 .trimmed();
        ASSERT_TRUE(tsdRead.count(kood)) << kood.toStdString();
        EXPECT_EQ(tsd::tekst(tsdRead.at(kood)), tsd::tekst(rules));
    }

    // === the month locked =========================================================
    // Payroll closes December and January first.
    ASSERT_TRUE(palk->KinnitaPalgaPeriood(2, true));
    ASSERT_TRUE(palk->KinnitaPalgaPeriood(perId, true));
    {
        zq::ledger::TFirPerLukustData locks(*dm, 0);
        locks.quFirLukk().open();
        for (int module : {1, 2, 3})
            EXPECT_EQ(lockModule(locks, module, QDate(2027, 1, 31)).toStdString(), "")
                << module << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(lockModule(locks, 0, QDate(2027, 1, 31)).toStdString(), "");
        locks.Ok();
    }
    EXPECT_EQ(dm->GetModuleLockDate(ModuleId::Finance), QDate(2027, 1, 31));
    EXPECT_EQ(dm->GetModuleLockDate(ModuleId::Payroll), QDate(2027, 1, 31));
    try {
        dm->CheckFinPeriodOpen(QDate(2027, 1, 20));
        ADD_FAILURE() << "a posting into January is let through";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.01.2027 on lukustatud!"));
    }
    // A purchase invoice dated in January is not confirmed any more.
    sets->LoadDokTypes(false);
    engine->SelectTehLiik(*sets->findStock(QStringLiteral("OSA"), QStringLiteral("OSA")));
    const int late = engine->CreateDok(0, QString());
    if (late > 0) {
        setHead("DOK_KUUP", QDate(2027, 1, 20));
        setHead("SIHT_LADU", 1);
        setHead("VAL_KOOD", QStringLiteral("EUR"));
        setHead("PART_ID", supplier);
        try {
            engine->quLDokHead().post();
            addRow(QStringLiteral("PLIIATS"), QStringLiteral("2"), QStringLiteral("0.5"));
            EXPECT_NE(engine->PostDok(), 0);
        } catch (const zq::util::EZQError&) {
        }
        engine->CloseDok();
        EXPECT_NE(headState(late), 0) << "not confirmed";
    }
    EXPECT_EQ(januaryTurnover("2000"), before["2000"] - (purchaseNet + purchaseVat));
}

} // namespace
} // namespace zq::test
