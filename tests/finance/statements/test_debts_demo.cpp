// The payables of "Demo OÜ" as the debts reports show them at the end of
// December 2026: every ageing column of the breaks -3,0,7,21 holds an
// amount, Kontoriabi OÜ's prepayment and LL-9002's credit note are netted,
// and the supplier settlement's FIFO rows leave what the part payment did
// not cover.

#include "finance/statements/dmdebkredvolg.h"
#include "finance/statements/dmtasumataarved.h"

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using zq::finance::DebKredMode;
using zq::finance::DebKredVolgParams;
using zq::finance::DebtHead;
using zq::finance::TdmDebKredVolg;
using zq::statements::TdmTasumataArvedAru;

const QDate kReportDate(2026, 12, 30);

class DemoPayables : public ::testing::Test {
protected:
    TempFolder folder;
    zq::db::Database db{databaseFromSchema(
        folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("demo.fdb"))};
};

TEST_F(DemoPayables, EveryAgeingColumnHoldsAnAmount) {
    DebKredVolgParams p;
    p.lopuKuupaev = kReportDate;
    p.murdepaevad = QStringLiteral("-3,0,7,21");
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedNoWait());
    TdmDebKredVolg dm(tr, DebKredMode::Payables, p);
    const auto layout = zq::finance::SeaMurdepaevad(p.murdepaevad);
    const auto report = zq::finance::TaidaAruanne(dm.ReadRows(), layout, 1, true, kReportDate);

    // "sub-account: balance / prepayment / ageing columns in order".
    std::map<int, std::string> heads;
    for (const DebtHead& h : report.heads) {
        if (h.allkontoNr < 3841 || h.allkontoNr > 3842)
            continue;
        QStringList cells{h.sums.saldo.rescaled(2).toString(), h.sums.ettemaks.rescaled(2).toString()};
        for (int f = 0; f < zq::finance::kAgeingFieldCount; ++f)
            if (layout.columns[size_t(f)].visible)
                cells << h.sums.ageing[size_t(f)].rescaled(2).toString();
        heads[h.allkontoNr] = cells.join(u' ').toStdString();
    }
    // Lõuna Logistika: 300 due in 4 days, 330 (after the credit note) six
    // days late, 125 15 days late, 300 of 800 26 days late. Kontoriabi: 240
    // due in 28 days, 45 in 2, 35 today, 60 one day late, 150 paid ahead.
    const std::map<int, std::string> expected = {
        {3841, "1055.00 0.00 300.00 0.00 0.00 330.00 125.00 300.00"},
        {3842, "230.00 -150.00 240.00 45.00 35.00 60.00 0.00 0.00"},
    };
    EXPECT_EQ(heads, expected);
}

TEST_F(DemoPayables, TheSupplierSettlementsFifoRows) {
    TdmTasumataArvedAru dm(db);
    dm.Ava();
    ASSERT_TRUE(dm.quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), 3841));
    ASSERT_TRUE(dm.quArveViited->locate(QStringLiteral("ARVE_ID"), 3841));
    dm.SeaFifoAktiivne(true);
    ASSERT_TRUE(dm.quAruRead->isActive());
    QStringList lines;
    auto& q = *dm.quAruRead;
    for (q.first(); !q.eof(); q.next())
        lines << q.value(QStringLiteral("DOK_TEG_NR")).toString() + u' ' +
                     q.fieldByName(QStringLiteral("DOK_VOLG")).asDecimal().rescaled(2).toString();
    EXPECT_EQ(lines, QStringList{QStringLiteral("LL-9001 300.00")});
}

} // namespace
} // namespace zq::test
