// Problem debts and late interest over a real demo company and central
// database: the interest of an invoice by days, grace and threshold, the
// half-to-even cent, the entries the journal engine posts, the date up to
// which interest was charged, and a transfer the engine refuses.
#include "finance/subledger/oresref.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/journal/kanne.h"
#include "tests/finance/subledger/ledger_fixture.h"

#include <gtest/gtest.h>

using namespace zq::subledger;

namespace zq::test {
namespace {

const QString kMyyk = QStringLiteral("1200");

TEST(RoundBankCents, HalfCentGoesToTheEvenCent) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"12.345", "12.34"}, {"12.355", "12.36"}, {"0.125", "0.12"},    {"0.135", "0.14"},
                 {"-0.125", "-0.12"}, {"2.50001", "2.50"}, {"12.3451", "12.35"}, {"7", "7.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundBankCents(zq::Decimal::fromString(QString::fromUtf8(c.in))).toString(),
                  QString::fromUtf8(c.out))
            << c.in;
}

class ResViivis : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        for (int ak = 931; ak <= 936; ++ak)
            allkonto(kMyyk, ak, QStringLiteral("Klient %1").arg(ak));
        exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME STARTING WITH 'VIIVIS'"),
              QStringLiteral(
                  "INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_NUM_VALUE) VALUES ('VIIVISE_MAAR', 0.0005)"),
              QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES "
                             "('VIIVIS_ALATES_YLET_PAEVI', 0)"),
              QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES "
                             "('VIIVIS_ARMUAEG_PAEVI', 0)")});
    }
    // The demo's definition of 1200 gets a problem account of its own,
    // which knows none of the test's partners yet.
    void problemAccount() {
        exec({QStringLiteral(
            "UPDATE OR INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
            "VALUES ('1290', 'Ebatõenäoliselt laekuvad nõuded', 'AKT', 'KV', 1) MATCHING (KONTO_NR)")});
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE PROBLEEMI_KONTOD SET PROBLEEMI_KONTO = '1290', LISASTR = "
                                    "'Ebatõenäoline' WHERE KPLAAN_ID = 'EE' AND ALGNE_KONTO = '1200'")});
    }
    int invoice(int ak, int arve, const QString& amount, const QDate& due, QDate kuup = {}) {
        return entry({kMyyk,
                      ak,
                      arve,
                      QStringLiteral("EUR"),
                      kuup.isValid() ? kuup : due.addDays(-14),
                      due,
                      amount,
                      {},
                      {},
                      QStringLiteral("Arve %1").arg(arve)});
    }
    void select(TdmOMResBaas& m, int akAlg, int akLopp, const QString& asOf) {
        selectOwn(m, kMyyk, akAlg, akLopp);
        m.RefEraldi = true;
        m.Valik = 2;
        m.Sorteeri = 1;
        m.KuupLopp = asOf;
        m.SetReadKuupParams({}, asOf);
        m.BuildSql();
    }
    // The entries the operations posted: "origin date explanation | rows".
    QStringList posted(int paritolu) {
        QStringList out;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query h(
            tr, QStringLiteral("SELECT HEAD_ID, KANDE_KUUP, KANDE_SELGITUS, STATE FROM KANDE_HEAD WHERE "
                               "PARITOLU = :P ORDER BY HEAD_ID"));
        h.setParam(QStringLiteral("P"), paritolu);
        h.open();
        while (h.next()) {
            QString line = h.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                           h.value(2).toString() + QStringLiteral(" [") + h.value(3).toString() + u']';
            zq::db::Query r(tr,
                            QStringLiteral("SELECT KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM_VAL, K_SUM_VAL FROM "
                                           "KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID"));
            r.setParam(QStringLiteral("H"), h.value(0));
            r.open();
            while (r.next())
                line +=
                    QStringLiteral(" | %1/%2/%3 D%4 K%5")
                        .arg(r.value(0).toString().trimmed(), r.value(1).toString(), r.value(2).toString(),
                             zq::Decimal::fromVariant(r.value(3))
                                 .value_or(zq::Decimal())
                                 .rescaled(2)
                                 .toString(),
                             zq::Decimal::fromVariant(r.value(4))
                                 .value_or(zq::Decimal())
                                 .rescaled(2)
                                 .toString());
            out << line;
        }
        return out;
    }
};

// The interest of one open invoice of 1000.00 due 01.03 at 0.0005 a day.
TEST_F(ResViivis, InterestByDaysGraceAndThreshold) {
    invoice(931, 301, QStringLiteral("1000"), QDate(2026, 3, 1));
    TdmMyResRef m(zq());
    select(m, 931, 931, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(m.OpenData(false));
    ASSERT_EQ(m.Read().size(), 1u);
    const struct {
        QDate kuni;
        int threshold, grace;
        QDate alates;
        int days;
        const char* interest;
    } cases[] = {
        {QDate(2026, 3, 31), 0, 0, {}, 30, "15.00"},
        {QDate(2026, 3, 31), 0, 5, {}, 25, "12.50"},
        {QDate(2026, 3, 31), 0, 0, QDate(2026, 3, 21), 11, "5.50"},
        {QDate(2026, 3, 10), 10, 0, {}, -1, "0.00"},
        {QDate(2026, 3, 11), 10, 5, {}, 5, "2.50"},
        {QDate(2026, 3, 5), 3, 5, {}, 0, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kuni.toString(Qt::ISODate).toStdString() + " grace " + std::to_string(c.grace));
        m.ViivisKuup = c.kuni;
        m.ViivisMaar = 0.0005;
        m.ViivisAlatesYletPaevi = c.threshold;
        m.ViivisArmuaegPaevi = c.grace;
        m.ViivisAlates = c.alates;
        int days = -1;
        EXPECT_EQ(RoundBankCents(m.ArvutaViivis(days)).toString(), QString::fromUtf8(c.interest));
        EXPECT_EQ(days, c.days);
    }
}

// Booking per reference: 2469.00 and 2471.00 ten days late give 12.345 and
// 12.355, booked as 12.34 and 12.36 against the interest income; the date
// is remembered per reference, and a second run to the same date books
// nothing and says so.
TEST_F(ResViivis, InterestEntriesAndASecondRunToTheSameDate) {
    const int a = invoice(932, 311, QStringLiteral("2469"), QDate(2026, 3, 21));
    invoice(932, 312, QStringLiteral("2471"), QDate(2026, 3, 21));
    {
        TdmMyResRef m(zq());
        select(m, 932, 932, QStringLiteral("31.03.2026"));
        ASSERT_TRUE(m.OpenData(false));
        ASSERT_TRUE(m.CanArvutaViivised());
        dialogs.answerInput(QStringLiteral("31.03.2026"), QStringLiteral("milleni viivised"));
        for (bool g = m.FirstGroup(); g; g = m.NextGroup())
            m.ArvutaViivisedGrupile(true, false);
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        EXPECT_TRUE(m.Vead().isEmpty()) << m.Vead().join(u'\n').toStdString();
    }
    EXPECT_EQ(
        posted(5),
        (QStringList{QStringLiteral("31.03.2026 Arve 311 >>> Viivisenõue. 10 päeva. [0] | 4100//311 D0.00 "
                                    "K12.34 | 1200/932/311 D12.34 K0.00"),
                     QStringLiteral("31.03.2026 Arve 312 >>> Viivisenõue. 10 päeva. [0] | 4100//312 D0.00 "
                                    "K12.36 | 1200/932/312 D12.36 K0.00")}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VIIVIS_ARVUTATUD WHERE KONTO_NR = '1200' AND "
                                   "ALLKONTO_NR = 932 AND VIIVIS_ARVUTATUD_KUNI = '2026-03-31'"))
                  .toInt(),
              2);
    EXPECT_EQ(
        value(QStringLiteral("SELECT DOK_KUUP FROM KANDE_HEAD WHERE PARITOLU = 5 ORDER BY HEAD_ID ROWS 1"))
            .toDate(),
        QDate(2026, 3, 7))
        << "the source entry's date, entry " << a;
    // Again to the same date: nothing more, and the message names the date.
    TdmMyResRef again(zq());
    select(again, 932, 932, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(again.OpenData(false));
    dialogs.answerInput(QStringLiteral("31.03.2026"));
    ASSERT_TRUE(again.FirstGroup());
    again.ArvutaViivisedGrupile(true, false);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Viivis on juba arvutatud kuni '31.03.2026'")))
        << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(posted(5).size(), 2);
}

// A date after the latest allowed day is refused and asked again; a locked
// day is refused by the period check; missing settings stop before asking.
TEST_F(ResViivis, TheInterestDateQuestion) {
    invoice(933, 321, QStringLiteral("100"), QDate(2026, 3, 1));
    {
        TdmMyResRef m(zq());
        select(m, 933, 933, QStringLiteral("31.03.2026"));
        dialogs.answerInput(QStringLiteral("01.04.2026")).answerInput(QStringLiteral("31.03.2026"));
        EXPECT_TRUE(m.ValmistaViivis(false));
        EXPECT_EQ(m.ViivisKuup, QDate(2026, 3, 31));
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Viiviseid ei saa tulevikku arvutada!")));
        // Asked once per module.
        EXPECT_TRUE(m.ValmistaViivis(false));
    }
    {
        // Without an as-of date today is the future: yesterday is the limit.
        TdmMyResRef m(zq());
        select(m, 933, 933, QString());
        dialogs.answerInput(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))).cancelInput();
        EXPECT_FALSE(m.ValmistaViivis(false));
        EXPECT_FALSE(m.ViivisValmis);
        EXPECT_EQ(m.ViivisKuup, QDate::currentDate().addDays(-1));
    }
    {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2026-03-31' WHERE FIR_KOOD = "
                                    "'DEMO' AND MOODULI_ID = 0")});
        ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
        TdmMyResRef m(zq());
        select(m, 933, 933, QStringLiteral("31.03.2026"));
        dialogs.answerInput(QStringLiteral("31.03.2026")).cancelInput();
        EXPECT_FALSE(m.ValmistaViivis(false));
        EXPECT_TRUE(dialogs.Messages().join(u'\n').contains(QStringLiteral("lukustatud")));
    }
    {
        exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'VIIVISE_MAAR'"),
              QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_INT_VALUE = -1 WHERE PARAM_NAME = "
                             "'VIIVIS_ALATES_YLET_PAEVI'")});
        TdmMyResRef m(zq());
        EXPECT_FALSE(m.ValmistaViivis(false));
        EXPECT_TRUE(dialogs.Messages().contains(
            QStringLiteral("Tekkisid vead:\r\n* Parameeter 'VIIVISE_MAAR' määramata\r\n* Parameeter "
                           "'VIIVIS_ALATES_YLET_PAEVI' ei saa olla negatiivne")))
            << dialogs.Messages().join(u'\n').toStdString();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The open balance moves to the problem account on the as-of date, or today
// when that is in the future; the partner's debt is then gone.
TEST_F(ResViivis, ProblemMoveOfAPartner) {
    problemAccount();
    invoice(934, 331, QStringLiteral("250"), QDate(2026, 3, 1));
    entry({kMyyk,
           934,
           331,
           QStringLiteral("EUR"),
           QDate(2026, 3, 10),
           QDate(2026, 3, 10),
           {},
           QStringLiteral("50")});
    invoice(935, 341, QStringLiteral("80"), QDate(2026, 3, 1));
    const struct {
        int ak;
        const char* asOf;
        QDate kuup;
        const char* rows;
    } cases[] = {
        {934, "31.03.2026", QDate(2026, 3, 31), "1200/934/331 D0.00 K200.00 | 1290/934/331 D200.00 K0.00"},
        {935, "31.12.2099", QDate::currentDate(), "1200/935/341 D0.00 K80.00 | 1290/935/341 D80.00 K0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ak);
        TdmMyResRef m(zq());
        select(m, c.ak, c.ak, QString::fromUtf8(c.asOf));
        ASSERT_TRUE(m.OpenData(false));
        m.KannaPartnerProbleemseks();
        EXPECT_TRUE(m.Vead().isEmpty()) << m.Vead().join(u'\n').toStdString();
        ASSERT_EQ(m.TehtudKanded().size(), 1u);
        const QStringList p = posted(4);
        ASSERT_FALSE(p.isEmpty());
        EXPECT_EQ(p.last(),
                  c.kuup.toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" Arve %1 >>> Ebatõenäoline [0] | ").arg(c.ak == 934 ? 331 : 341) +
                      QString::fromUtf8(c.rows));
        m.BuildSql();
        EXPECT_FALSE(m.OpenData(false)) << "nothing is open on the receivables any more";
    }
}

// An entry the engine refuses (here: its document date, the invoice's, lies
// in the locked year) is a failure: nothing of it stays, the pass reports
// it, asks, and goes on with the next invoice.
TEST_F(ResViivis, ARefusedTransferLeavesNothingAndThePassGoesOn) {
    problemAccount();
    invoice(936, 351, QStringLiteral("40"), QDate(2024, 12, 31), QDate(2024, 12, 1));
    invoice(936, 352, QStringLiteral("60"), QDate(2026, 3, 1));
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    TdmMyyRes m(zq());
    selectOwn(m, kMyyk, 936, 936);
    m.Valik = 2;
    m.KuupLopp = QStringLiteral("31.03.2026");
    m.SetReadKuupParams({}, m.KuupLopp);
    m.BuildSql();
    ASSERT_TRUE(m.OpenData(false));
    ASSERT_EQ(m.Read().size(), 2u);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("kas jätkame?"));
    m.KannaPartnerProbleemseks();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    ASSERT_EQ(m.Vead().size(), 1);
    EXPECT_TRUE(m.Vead().first().contains(QStringLiteral("lukustatud"))) << m.Vead().first().toStdString();
    EXPECT_EQ(posted(4),
              QStringList{QStringLiteral("31.03.2026 Arve 352 >>> Ebatõenäoline [0] | 1200/936/352 D0.00 "
                                         "K60.00 | 1290/936/352 D60.00 K0.00")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), before + 1)
        << "no half entry of the refused move";
}

// A move dated into a locked period is refused before any entry is made.
TEST_F(ResViivis, ProblemMoveIntoALockedPeriodIsRefused) {
    problemAccount();
    invoice(935, 381, QStringLiteral("90"), QDate(2026, 3, 1));
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2026-03-31' WHERE FIR_KOOD = "
                                            "'DEMO' AND MOODULI_ID = 0")});
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    TdmMyResRef m(zq());
    select(m, 935, 935, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(m.OpenData(false));
    try {
        m.KannaReaProbleemseks(false);
        FAIL() << "moved into a locked period";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("lukustatud"))) << e.message().toStdString();
    }
    EXPECT_TRUE(posted(4).isEmpty());
    EXPECT_EQ(m.AlusKanne(), nullptr) << "refused before the engine was asked";
}

// A ledger whose transfer entries lose their second row: the engine then
// refuses to post the unbalanced entry.
class OneSidedLedger : public TdmMyyRes {
public:
    using TdmMyyRes::TdmMyyRes;
    bool AddUlekandeRead(zq::journal::TdmKanne& uus, const QString&, const QString& esimeneKonto, int, int,
                         const QDate&, bool, const QString&, zq::journal::TdmKanne&, int, const QString&,
                         const zq::Decimal& summa) override {
        zq::db::QueryDataSet& rows = uus.quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), uus.HeadId());
        rows.setValue(QStringLiteral("KONTO_NR"), esimeneKonto);
        rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        rows.setValue(QStringLiteral("K_SUM_VAL"), summa.toVariant());
        rows.post();
        return true;
    }
};

// Written is not booked: a post the engine refuses with a check code is a
// failure too, and the half-made entry is cancelled.
TEST_F(ResViivis, ARefusedPostIsAFailure) {
    problemAccount();
    invoice(936, 371, QStringLiteral("30"), QDate(2026, 3, 1));
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    OneSidedLedger m(zq());
    selectOwn(m, kMyyk, 936, 936);
    m.KuupLopp = QStringLiteral("31.03.2026");
    m.BuildSql();
    ASSERT_TRUE(m.OpenData(false));
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kannet ei kinnitatud"));
    m.KannaPartnerProbleemseks();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    ASSERT_EQ(m.Vead().size(), 1);
    EXPECT_TRUE(m.TehtudKanded().empty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), before);
    EXPECT_EQ(m.UusKanne(), nullptr) << "the module of a failed entry is made again next time";
}

// The mass passes walk every definition of the chart: the problem pass
// skips a definition whose problem account is its own account; the interest
// pass books every overdue reference of the definition's account.
TEST_F(ResViivis, MassPassesOverTheDefinitions) {
    invoice(931, 361, QStringLiteral("1000"), QDate(2026, 3, 1));
    QStringList kontoLabel, partnerLabel;
    auto konto = [&kontoLabel](const QString& t) { kontoLabel << t; };
    auto partner = [&partnerLabel](const QString& t) { partnerLabel << t; };
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE PROBLEEMI_KONTOD SET PROBLEEMI_KONTO = '1200' WHERE KPLAAN_ID = "
                                "'EE' AND ALGNE_KONTO = '1200'")});
    {
        TdmMyResRef m(zq());
        m.ProbleemseksKandmine(konto, partner, QStringLiteral("931"), QDate(2026, 3, 31));
        EXPECT_TRUE(kontoLabel.isEmpty()) << "1200 >> 1200 is skipped";
        EXPECT_TRUE(m.TehtudKanded().empty());
    }
    problemAccount();
    {
        TdmMyResRef m(zq());
        m.ProbleemseksKandmine(konto, partner, QStringLiteral("931"), QDate(2026, 3, 31));
        EXPECT_EQ(kontoLabel, QStringList{QStringLiteral("1200 >> 1290 - Ebatõenäoline")});
        EXPECT_TRUE(partnerLabel.contains(QStringLiteral("Klient 931")));
        EXPECT_EQ(m.TehtudKanded().size(), 1u);
    }
    // The interest pass over the moved debt's account finds nothing open on
    // 1200 for this partner any more, but a new invoice is charged.
    invoice(932, 362, QStringLiteral("500"), QDate(2026, 3, 11));
    kontoLabel.clear();
    {
        TdmMyResRef m(zq());
        dialogs.answerInput(QStringLiteral("31.03.2026"));
        // The demo's own stock invoices fall due on their due dates: the
        // four of March 2025 to the sub-account 2 are charged in the locked
        // year, which the pass reports for each and, as answered, goes on.
        for (int i = 0; i < 4; ++i)
            dialogs.Answer(zq::util::DialogAnswer::Yes,
                           QStringLiteral("Periood kuni 31.12.2025 on lukustatud"));
        m.ArvutaViivisedProbleemikontodele(konto, partner);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_EQ(kontoLabel, QStringList{QStringLiteral("1200 >> 1200 - Viivisenõue")});
        const QStringList p = posted(5);
        EXPECT_TRUE(p.filter(QStringLiteral("Arve 362 >>> Viivisenõue. 20 päeva.")).size() == 1)
            << p.join(u'\n').toStdString();
        EXPECT_TRUE(p.filter(QStringLiteral("Arve 361")).isEmpty());
        // The demo's invoice 1001 of 27,28, due 24.02.2026, is 35 days late
        // on 31.03.2026: 27,28 * 0,05 % * 35 = 0,48 at the rate that charges
        // 500,00 for 20 days 5,00.
        EXPECT_EQ(p.filter(QStringLiteral("Müügiarve 1001 >>> Viivisenõue. 35 päeva.")).size(), 1)
            << p.join(u'\n').toStdString();
        EXPECT_TRUE(p.filter(QStringLiteral("Müügiarve 1001")).join(u'\n').contains(QStringLiteral("D0.48")))
            << p.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace zq::test
