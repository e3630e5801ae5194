// The multi-account sub-ledger over a real company database: the head rows
// per sub-account and currency with the balance choices and sorts, the
// contracts and accounts of a head row, the settled movements of an account
// and the head row's totals; typed criteria that are no numbers refused.
#include "finance/subledger/omreskmitukontot.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/finance/subledger/resk_entries.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace zq::subledger;

namespace {

zq::Decimal dec(const char* text) {
    return zq::Decimal::fromString(QString::fromLatin1(text));
}

class OMResk : public ::testing::Test {
protected:
    void SetUp() override {
        firma = zq::test::databaseFromSchema(
            folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("firma.fdb"));
        keskbaas =
            zq::test::databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                         QStringLiteral("central.fdb"));
        exec(firma, {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                    "('1200', 91, 'Alfa OÜ')"),
                     QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                    "('1200', 92, 'Beeta AS')"),
                     QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                    "('1200', 93, 'Gamma OÜ')"),
                     QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, ALLKONTO_NR) VALUES (901, "
                                    "'Hooldusleping', 91)")});
        // Alfa: the worked settlement case in euros (invoices 100 due 01.06
        // and 50 due 10.06, a payment of 120 on 05.06), a contract invoice
        // of 40 due 20.06, 200 dollars due 15.06 and an invoice after the
        // end date. Beeta: a prepayment of 80. Gamma: settled to 0.
        row(91, "EUR", "2026-05-20", "2026-06-01", 100, 0);
        row(91, "EUR", "2026-05-25", "2026-06-10", 50, 0);
        row(91, "EUR", "2026-06-05", "2026-06-05", 0, 120);
        row(91, "EUR", "2026-06-10", "2026-06-20", 40, 0, 901);
        row(91, "USD", "2026-06-01", "2026-06-15", 200, 0);
        row(91, "EUR", "2026-07-05", "2026-07-20", 70, 0);
        row(92, "EUR", "2026-06-10", "2026-06-10", 0, 80);
        row(93, "EUR", "2026-04-01", "2026-04-15", 60, 0);
        row(93, "EUR", "2026-04-10", "2026-04-10", 0, 60);
    }

    static void exec(zq::db::Database& db, const QStringList& statements) {
        zq::test::execAll(db, statements);
    }

    void row(int allkonto, const char* val, const char* kuup, const char* due, int deebet, int kreedit,
             int leping = 0) {
        ++m_id;
        zq::test::addReceivable(firma, 9000 + m_id, allkonto, QLatin1String(val),
                                QDate::fromString(QLatin1String(kuup), Qt::ISODate),
                                QDate::fromString(QLatin1String(due), Qt::ISODate), deebet, kreedit, leping);
    }

    void open(TdmOMReskMitukontot& m, int saldoValik, int sorteeri, const QString& leping = {},
              bool ainultLepinguta = false, const QString& alg = QStringLiteral("01.01.1900")) {
        m.SetParams(QStringLiteral("1200"), QStringLiteral("91..93"), QString(), QString(), alg,
                    QStringLiteral("30.06.2026"), 1, sorteeri, saldoValik, 0.5, QStringLiteral("15,39"),
                    leping, ainultLepinguta);
        m.BuildPaisSql();
    }

    static QStringList heads(const TdmOMReskMitukontot& m) {
        QStringList out;
        for (const ReskPaisRida& r : m.Pais())
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.KOOD)
                       .arg(r.VAL_KOOD, r.SALDO_LOPUKS.rescaled(2).toString());
        return out;
    }

    zq::test::TempFolder folder;
    zq::db::Database firma;
    zq::db::Database keskbaas;
    int m_id = 0;
};

TEST_F(OMResk, HeadRowsByBalanceChoiceAndSort) {
    struct Case {
        int saldoValik;
        int sorteeri;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {0, 1, {"91 EUR 70.00", "91 USD 200.00", "92 EUR -80.00", "93 EUR 0.00"}},
        {1, 1, {"91 EUR 70.00", "91 USD 200.00"}},
        {2, 1, {"92 EUR -80.00"}},
        {3, 1, {"91 EUR 70.00", "91 USD 200.00", "92 EUR -80.00"}},
        // By final balance: the largest prepayment first.
        {0, 2, {"92 EUR -80.00", "93 EUR 0.00", "91 EUR 70.00", "91 USD 200.00"}},
        // By name: Alfa, Beeta, Gamma.
        {3, 0, {"91 EUR 70.00", "91 USD 200.00", "92 EUR -80.00"}},
    };
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    for (const Case& c : cases) {
        open(m, c.saldoValik, c.sorteeri);
        EXPECT_EQ(heads(m), c.expected) << "choice " << c.saldoValik << " sort " << c.sorteeri;
    }
    ASSERT_FALSE(m.Pais().empty());
    EXPECT_EQ(m.Pais()[0].NIMI, QStringLiteral("Alfa OÜ"));
}

TEST_F(OMResk, PeriodColumnsCountEntriesUpToTheEndDate) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    open(m, 1, 1, {}, false, QStringLiteral("01.06.2026"));
    const ReskPaisRida& r = m.Pais().at(0);
    EXPECT_EQ(r.KOOD, 91);
    EXPECT_EQ(r.KYSITUD_ENNE, dec("150")) << "the invoices of 20.05 and 25.05";
    EXPECT_EQ(r.ALGSALDO, dec("150"));
    EXPECT_EQ(r.KYSITUD_PERIOODIL, dec("40")) << "the invoice of 05.07 is after the end";
    EXPECT_EQ(r.MAKSTUD_PERIOODIL, dec("120"));
    EXPECT_EQ(r.PER_SALDO, dec("-80"));

    // Without a start everything up to the end is in the period.
    open(m, 1, 1, {}, false, QString());
    EXPECT_EQ(m.Pais().at(0).KYSITUD_ENNE, dec("0"));
    EXPECT_EQ(m.Pais().at(0).KYSITUD_PERIOODIL, dec("190"));
}

TEST_F(OMResk, ContractsAccountsMovementsAndTotals) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    open(m, 0, 0);
    ASSERT_EQ(m.Pais().at(0).KOOD, 91);
    ASSERT_EQ(m.Lepingud().size(), 2u);
    EXPECT_EQ(m.Lepingud()[0].LEPING_NIMI, QStringLiteral("Hooldusleping")) << "by name";
    EXPECT_EQ(m.Lepingud()[0].SALDO_LOPUKS, dec("40"));
    EXPECT_EQ(m.Lepingud()[1].LEPING_NIMI, QStringLiteral("MÄÄRAMATA"));
    EXPECT_EQ(m.Lepingud()[1].LEPING_ID, 0);
    EXPECT_EQ(m.Lepingud()[1].SALDO_LOPUKS, dec("30"));
    ASSERT_EQ(m.Kontod().size(), 1u);
    EXPECT_EQ(m.Kontod()[0].KONTO_NIMI, QStringLiteral("Nõuded ostjate vastu"));

    // The totals of Alfa's euros over both contracts.
    std::map<QString, QString> koond;
    for (const KoondRida& k : m.Koond())
        koond[k.SELGITUS] = k.SALDO ? k.SALDO->rescaled(2).toString() : QStringLiteral("-");
    EXPECT_EQ(koond[QStringLiteral("Võlad kokku")], QStringLiteral("70.00"));
    EXPECT_EQ(koond[QStringLiteral("Viivised kokku")], QStringLiteral("7.00")) << "2.00 + 3.00 + 2.00";
    EXPECT_EQ(koond[QStringLiteral("Ettemaksud kokku")], QStringLiteral("-"));
    EXPECT_EQ(koond[QStringLiteral("Alla 15 päeva")], QStringLiteral("40.00"));
    EXPECT_EQ(koond[QStringLiteral("15 kuni 39 päeva")], QStringLiteral("30.00"));
    EXPECT_EQ(koond[QStringLiteral("39 ja enam päeva")], QStringLiteral("-"));

    // The walk ends on the first account: the contract's invoice.
    ASSERT_FALSE(m.ReskLiikumised().empty());
    EXPECT_EQ(m.ReskLiikumised()[0].DOK_SUMMA.value_or(zq::Decimal()), dec("40"));

    // The account without contract: the worked settlement case.
    m.SetLepinguIndex(1);
    const auto& rows = m.ReskLiikumised();
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0].REA_TYYP, ReaTyyp::Arve);
    EXPECT_EQ(rows[0].SELGITUS, QStringLiteral("Rida 9001 : Kanne 9001"));
    EXPECT_EQ(rows[1].REA_TYYP, ReaTyyp::Katmine);
    EXPECT_EQ(rows[1].KATTEKS.value_or(zq::Decimal()), dec("100"));
    EXPECT_EQ(rows[1].PAEVI.value_or(0), 4);
    EXPECT_EQ(rows[1].VIIVIS.value_or(zq::Decimal()), dec("2"));
    EXPECT_EQ(rows[3].ARVE_SALDO.value_or(zq::Decimal()), dec("30"));
    EXPECT_FALSE(rows[3].PAEVI.has_value()) << "paid before due";
    EXPECT_EQ(rows[4].REA_TYYP, ReaTyyp::Tasumata);
    EXPECT_EQ(rows[4].PAEVI.value_or(0), 20);
    EXPECT_EQ(rows[4].VIIVIS.value_or(zq::Decimal()), dec("3"));
    EXPECT_EQ(rows[5].SELGITUS, QStringLiteral("15 kuni 39 päeva"));
    EXPECT_EQ(rows[6].SELGITUS, QStringLiteral("Võlg kokku"));
    EXPECT_EQ(rows[7].SELGITUS, QStringLiteral("Viivis kokku"));
    EXPECT_EQ(rows[7].DOK_SUMMA.value_or(zq::Decimal()), dec("5"));

    // Beeta: a prepayment only.
    open(m, 3, 1);
    m.SetPaisIndex(2);
    ASSERT_EQ(m.Pais()[2].KOOD, 92);
    std::map<QString, QString> beeta;
    for (const KoondRida& k : m.Koond())
        beeta[k.SELGITUS] = k.SALDO ? k.SALDO->rescaled(2).toString() : QStringLiteral("-");
    EXPECT_EQ(beeta[QStringLiteral("Ettemaksud kokku")], QStringLiteral("80.00"));
    EXPECT_EQ(beeta[QStringLiteral("Võlad kokku")], QStringLiteral("-80.00"));
}

TEST_F(OMResk, ContractFilterAndRowsWithoutContract) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    open(m, 1, 1, QStringLiteral("901"));
    EXPECT_EQ(heads(m), QStringList({"91 EUR 40.00"}));
    ASSERT_EQ(m.Lepingud().size(), 1u) << "no MÄÄRAMATA row under a contract filter";
    EXPECT_EQ(m.Lepingud()[0].LEPING_ID, 901);

    open(m, 1, 1, {}, true);
    EXPECT_EQ(heads(m), QStringList({"91 EUR 30.00", "91 USD 200.00"}));
    ASSERT_EQ(m.Lepingud().size(), 1u);
    EXPECT_EQ(m.Lepingud()[0].LEPING_NIMI, QStringLiteral("MÄÄRAMATA"));
}

TEST_F(OMResk, TypedCriteriaThatAreNoNumbersAreRefused) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    struct Case {
        const char* allkonto;
        const char* arve;
        const char* leping;
    };
    for (const Case& c : {Case{"1)OR(1=1", "", ""}, Case{"", "1)OR(1=1", ""}, Case{"91", "", "1 OR 1=1"}}) {
        EXPECT_THROW(
            {
                m.SetParams(QStringLiteral("1200"), QLatin1String(c.allkonto), QString(),
                            QLatin1String(c.arve), QStringLiteral("01.01.1900"), QStringLiteral("30.06.2026"),
                            1, 1, 0, 0.5, QString(), QLatin1String(c.leping), false);
                m.BuildPaisSql();
            },
            zq::util::EZQError)
            << c.allkonto << c.arve << c.leping;
        EXPECT_TRUE(m.Pais().empty());
    }
    // An account criterion with a quote stays a literal.
    m.SetParams(QStringLiteral("1200' OR '1'='1"), QString(), QString(), QString(),
                QStringLiteral("01.01.1900"), QStringLiteral("30.06.2026"), 1, 1, 0, 0.5, QString(),
                QString(), false);
    m.BuildPaisSql();
    EXPECT_TRUE(m.Pais().empty());
}

TEST(OMReskDirection, AmountColumnsByDirection) {
    zq::test::TempFolder folder;
    zq::db::Database db = zq::test::databaseFromSchema(folder, {QStringLiteral("company")});
    TdmOMReskMitukontot m(db);
    m.SetSuund(1);
    EXPECT_EQ(m.GetKysitudSumma(), QStringLiteral("D_SUM_VAL"));
    EXPECT_EQ(m.GetMakstudSumma(), QStringLiteral("K_SUM_VAL"));
    m.SetSuund(0);
    EXPECT_EQ(m.GetKysitudSumma(), QStringLiteral("K_SUM_VAL"));
    m.SetSuund(2);
    try {
        m.GetKysitudSumma();
        FAIL() << "direction 2 accepted";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Ootamatu suund funktsioonis GetKysitudSumma"));
    }
    EXPECT_THROW(m.GetMakstudSumma(), zq::util::EZQError);
}

} // namespace

// The demo company's receivables: Saare Kala OÜ has paid 2000.00 of its
// December invoice of 4712.00 due 24.12.2026; the rest is a week overdue at
// the year end, and the chart watches 1200 as a problem account. Its dollar
// invoice of February is open too, in a row of its own currency.
TEST(OMReskDemo, TheDemoCompanysOpenAndOverdueReceivables) {
    zq::test::TempFolder folder;
    zq::db::Database firma = zq::test::databaseFromSchema(
        folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("firma.fdb"));
    zq::db::Database keskbaas = zq::test::databaseFromSchema(
        folder, {QStringLiteral("central"), QStringLiteral("demo/central")}, QStringLiteral("central.fdb"));
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetParams(QStringLiteral("1200"), QString(), QString(), QString(), QStringLiteral("01.01.1900"),
                QStringLiteral("31.12.2026"), 1, 1, 3, 0.5, QStringLiteral("15,39"), QString(), false);
    m.BuildPaisSql();
    // The warehouse's confirmed sale invoices are open too: Põhjala Puit's
    // 27.28 of February, Saare Kala's four of March 2025 (30.69 + 24.68 +
    // 74.03 + 55.24 = 184.64), Lõuna Logistika's 40.05 + 2.36 of December
    // and Baltic Trade's 135.00 of November.
    const auto balances = [&m] {
        QStringList out;
        for (const auto& p : m.Pais())
            out << QStringLiteral("%1 %2 %3")
                       .arg(p.KOOD)
                       .arg(p.VAL_KOOD, p.SALDO_LOPUKS.rescaled(2).toString());
        out.sort();
        return out;
    };
    // The receipts settle the oldest invoices first, so the December
    // invoice's open rest takes the warehouse's 184.64 on top of its 2712.
    const zq::Decimal decemberRest = dec("2712") + dec("30.69") + dec("24.68") + dec("74.03") + dec("55.24");
    const QString saareKala = decemberRest.rescaled(2).toString();
    const QStringList expected{QStringLiteral("1 EUR 27.28"), QStringLiteral("2 EUR ") + saareKala,
                               QStringLiteral("2 USD 500.00"),
                               QStringLiteral("5 EUR ") + (dec("40.05") + dec("2.36")).rescaled(2).toString(),
                               QStringLiteral("7 EUR 135.00")};
    EXPECT_EQ(balances(), expected);
    // Saare Kala's rows are the ones shown when it is chosen.
    const auto chooseSaareKala = [&m] {
        const auto saare = std::find_if(m.Pais().begin(), m.Pais().end(), [](const auto& p) {
            return p.KOOD == 2 && p.VAL_KOOD == QStringLiteral("EUR");
        });
        ASSERT_NE(saare, m.Pais().end());
        EXPECT_EQ(saare->NIMI, QStringLiteral("Saare Kala OÜ"));
        m.SetPaisIndex(int(saare - m.Pais().begin()));
    };
    chooseSaareKala();
    const auto& rows = m.ReskLiikumised();
    const auto open = std::find_if(rows.begin(), rows.end(), [](const ReskLiikumiseRida& r) {
        return r.REA_TYYP == ReaTyyp::Tasumata && r.ARVE_SALDO.has_value() &&
               r.RES_KUUP == QDate(2026, 12, 24);
    });
    ASSERT_NE(open, rows.end());
    EXPECT_EQ(*open->ARVE_SALDO, decemberRest);
    EXPECT_EQ(open->PAEVI.value_or(0), 7);
    EXPECT_EQ(m.ProbleemiKontodList(), QStringLiteral("1200"));

    // Before its due date the rest is open but not late.
    m.SetLoppKuupaev(QStringLiteral("20.12.2026"));
    m.BuildPaisSql();
    EXPECT_EQ(balances(), expected);
    chooseSaareKala();
    // The December invoice's open rest is not late yet. (The receipts of
    // 2026 that went to the warehouse's invoices of March 2025 paid those
    // late, so other rows of the partner do carry late interest.)
    const auto& rowsBefore = m.ReskLiikumised();
    const auto rest = std::find_if(rowsBefore.begin(), rowsBefore.end(), [](const ReskLiikumiseRida& r) {
        return r.REA_TYYP == ReaTyyp::Tasumata && r.ARVE_SALDO.has_value() &&
               r.RES_KUUP == QDate(2026, 12, 24);
    });
    ASSERT_NE(rest, rowsBefore.end());
    EXPECT_EQ(*rest->ARVE_SALDO, decemberRest);
    EXPECT_FALSE(rest->VIIVIS.has_value());
}
