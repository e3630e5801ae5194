// Delivering open sales orders within stock: one sales invoice per partner,
// confirmed at once; a run stopped at a failing document keeps the ones it
// made and leaves nothing of the failed one.

#include "tests/warehouse/orders/dok_run_aken.h"
#include "tests/warehouse/orders/orders_fixture.h"
#include "warehouse/orders/volastellimusedrun.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::orders::TVolasTellimusedRun;

std::string dec(const zq::Decimal& d) {
    return d.toString().toStdString();
}

class VolasTellimusedRun : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        storeSalesDescription();
        // Stock 5 of the book in the main warehouse, two customers ordering 3 each.
        storeDoc("SL", 0, QDate(2026, 1, 5), {{"RAAMAT", "5", "10"}}, true);
        m_tell1 = storeDoc("MTE", 1, QDate(2026, 1, 10), {{"RAAMAT", "3", "25"}}).front();
        m_tell2 = storeDoc("MTE", 2, QDate(2026, 1, 11), {{"RAAMAT", "3", "24"}}).front();
    }
    TVolasTellimusedRun::Params params() {
        TVolasTellimusedRun::Params p;
        p.filter.laduId = 1;
        p.arveKuupaev = QDate(2026, 1, 20);
        p.tehLiikKood = QStringLiteral("MYA");
        p.kinnitaKohe = true;
        return p;
    }
    // The confirmed sales invoices' rows: partner, quantity and the order row named.
    std::string deliveries() {
        return value(QStringLiteral(
                         "SELECT LIST(P || ':' || K || '>' || T, ' ') FROM (SELECT H.PART_ID AS P, "
                         "CAST(R.KOGUS AS NUMERIC(18,1)) AS K, R.TELL_REA_NUM AS T FROM L_DOK_READ R "
                         "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
                         "WHERE H.TEH_LIIK_KOOD = 'MYA' AND H.STATE = 0 ORDER BY H.DOK_NR)"))
            .toString()
            .toStdString();
    }
    std::string stock() {
        return value(QStringLiteral("SELECT CAST(KOGUS AS NUMERIC(18,1)) FROM L_LAOSEIS "
                                    "WHERE ART_ID = 'RAAMAT' AND LADU_ID = 1"))
            .value<zq::Decimal>()
            .toString()
            .toStdString();
    }
    int m_tell1 = 0, m_tell2 = 0;
};

TEST_F(VolasTellimusedRun, PartialDeliveriesShareTheStock) {
    const struct {
        const char* name;
        bool ositi;
    } cases[] = {{"partial delivery allowed", true},
                 // The second order's 3 does not exceed the stock read at the
                 // search (5), so its document is made with what is left.
                 {"partial delivery not asked", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'"),
                               QStringLiteral("UPDATE L_LAOSEIS SET KOGUS = 5 WHERE ART_ID = 'RAAMAT'")});
        TestDokRunAken aken;
        TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
        TVolasTellimusedRun::Params p = params();
        p.ositiTarneOk = c.ositi;
        tr->start();
        run.Load(p);
        ASSERT_EQ(run.Partners().size(), 2u);
        const QString& summary = aken.summary;
        run.StartGeneration(true);
        tr->commit();
        EXPECT_FALSE(run.Running());
        EXPECT_EQ(run.Made(), 2);
        EXPECT_EQ(deliveries(), QStringLiteral("1:3.0>%1 2:2.0>%2").arg(m_tell1).arg(m_tell2).toStdString());
        EXPECT_EQ(dec(run.Stocks().at(QStringLiteral("RAAMAT")).laojaak), "0.0000");
        EXPECT_EQ(stock(), "0.0");
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud arveid: 2\r\nArved nr: ")))
            << summary.toStdString();
        EXPECT_TRUE(summary.contains(QStringLiteral("..."))) << summary.toStdString();
    }
}

// A customer whose requested delivery date binds, with a date not yet
// past that differs from the invoice date, is asked about: Yes dates the
// invoice on the requested day, No keeps the invoice date, Cancel skips it.
TEST_F(VolasTellimusedRun, ABindingRequestedDateIsOfferedForTheInvoice) {
    const QDate soovitud = QDate::currentDate().addDays(10);
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET TELL_TARNETAHTAEG_TAPNE = 1 WHERE PART_ID = 2"),
                 QStringLiteral("UPDATE L_DOK_HEAD SET TARNETAHTAEG = :D WHERE L_DOK_HEAD_ID = "
                                "(SELECT L_DOK_HEAD_ID FROM L_DOK_READ WHERE L_DOK_READ_ID = :R)")},
                {{QStringLiteral("D"), soovitud}, {QStringLiteral("R"), m_tell2}});
    using Answer = TVolasTellimusedRun::TarneKuupaevAnswer;
    const struct {
        const char* name;
        Answer answer;
        const char* dates;
    } cases[] = {{"requested day", Answer::Yes, "1:2026-01-20 2:%1"},
                 {"invoice date", Answer::No, "1:2026-01-20 2:2026-01-20"},
                 {"skipped", Answer::Cancel, "1:2026-01-20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'"),
                               QStringLiteral("UPDATE L_LAOSEIS SET KOGUS = 6 WHERE ART_ID = 'RAAMAT'")});
        TestDokRunAken aken;
        TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
        TVolasTellimusedRun::Params p = params();
        p.filter.ordersApart = true;
        const QStringList& asked = aken.tarneAsked;
        aken.tarneAnswer = c.answer;
        tr->start();
        run.Load(p);
        run.StartGeneration(true);
        tr->commit();
        EXPECT_EQ(asked, QStringList{soovitud.toString(Qt::ISODate) + QStringLiteral("/2026-01-20")});
        const QString dates =
            value(
                QStringLiteral("SELECT LIST(PART_ID || ':' || DOK_KUUP, ' ') FROM (SELECT PART_ID, DOK_KUUP "
                               "FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA' AND STATE = 0 ORDER BY DOK_NR)"))
                .toString();
        EXPECT_EQ(dates, QString::fromLatin1(c.dates).arg(soovitud.toString(Qt::ISODate)));
    }
}

TEST_F(VolasTellimusedRun, OnePartnerOnlyAndTheOrderLeavesTheList) {
    TestDokRunAken aken;
    TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
    tr->start();
    run.Load(params());
    run.StartGeneration(false, 0);
    tr->commit();
    EXPECT_EQ(run.Made(), 1);
    EXPECT_EQ(run.Summary().count(QStringLiteral("...")), 0);
    tr->start();
    run.Load(params());
    ASSERT_EQ(run.Partners().size(), 1u);
    EXPECT_EQ(run.Partners()[0].head().partId, 2);
    // 2 left in stock against 3 open, without partial delivery: nothing to deliver.
    EXPECT_EQ(dec(run.Partners()[0].head().laojaak), "2.0000");
    EXPECT_FALSE(run.CheckLaojaagid(run.Partners()[0]));
    tr->commit();
}

TEST_F(VolasTellimusedRun, StoppedRunKeepsTheConfirmedDocumentsOnly) {
    // The demo's own invoices are there before the run.
    const int before =
        value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'")).toInt();
    TestDokRunAken aken;
    TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
    TVolasTellimusedRun::Params p = params();
    // Delivering every open row in full: the second document takes more than
    // the warehouse holds and its confirmation is refused.
    p.miinusesseOk = true;
    tr->start();
    run.Load(p);
    const QStringList& errors = aken.errors;
    const QString& summary = aken.summary;
    run.StartGeneration(true);
    tr->commit();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(run.Stopped());
    EXPECT_EQ(run.Made(), 1);
    EXPECT_EQ(deliveries(), QStringLiteral("1:3.0>%1").arg(m_tell1).toStdString());
    // Nothing of the refused document is left behind.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'")).toInt(),
              before + 1);
    EXPECT_EQ(stock(), "2.0");
    EXPECT_TRUE(summary.endsWith(QStringLiteral("\r\n\r\nProtsess katkestatud!"))) << summary.toStdString();
}

TEST_F(VolasTellimusedRun, UnknownDeliveryTypeStopsBeforeAnything) {
    TestDokRunAken aken;
    TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
    TVolasTellimusedRun::Params p = params();
    p.tehLiikKood = QStringLiteral("SL");
    tr->start();
    try {
        run.Load(p);
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message().toStdString(), "Müügitarne tehinguliik määramata");
    }
    tr->commit();
}

} // namespace
} // namespace zq::test
