// The paid-out pay summary's window offscreen over two saved orders of
// 2030: the grid's titles, the payment state by its name, the month's
// taxes below the current row and the parameter lines; its dialog keeping
// the dates and switches in the shared parameters.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "payroll/orders_ui/fmmakstudtasudaru.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmMakstudTasudAru;
using zq::payroll::TPalgaPerArvutParams;

class MakstudTasudAruWindowTest : public PalgaOrderTest {
protected:
    void order1(const QDate& makse, const char* summa, int seisund) {
        uusOrder(makse, {summa});
        order->ArvutaYle();
        order->Save();
        exec(
            {QStringLiteral("UPDATE PALGAORDERI_HEAD SET MAKSE_SEISUND = :S WHERE PALGAORDERI_HEAD_ID = :H")},
            {{QStringLiteral("S"), seisund}, {QStringLiteral("H"), order->Head().palgaorderiHeadId}});
        order.reset();
    }
    WindowServicesSet set;
};

TEST_F(MakstudTasudAruWindowTest, ShowsTheMonthsWithTheirTaxes) {
    order1(QDate(2030, 1, 10), "1000", 0);
    order1(QDate(2030, 2, 10), "300", 1);
    TPalgaPerArvutParams p;
    p.MakseAlates = QDate(2030, 1, 1);
    p.Grupeeri = 1;
    TfmMakstudTasudAru w(set.services, *palk, p, 0);
    w.RunReport();
    auto* ds = w.GetReportQuery();
    ASSERT_TRUE(ds->isActive());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("KUU")).displayLabel(), QStringLiteral("MakseKuu"));
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("EXT_I_K_ID")).isVisible());
    ds->last();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("MAKSE_SEISUND")).displayText(), QStringLiteral("Makse töös"));
    auto* maksud = child<QTableWidget>(w, QStringLiteral("grMaksud"));
    QStringList koodid;
    for (int r = 0; r < maksud->rowCount(); ++r)
        koodid << maksud->item(r, 0)->text();
    EXPECT_TRUE(koodid.contains(QStringLiteral("SM"))) << koodid.join(u',').toStdString();
    auto* params = child<QListWidget>(w, QStringLiteral("lbAruParams"));
    ASSERT_GE(params->count(), 1);
    EXPECT_TRUE(params->item(0)->text().startsWith(QStringLiteral("Maksekuup alates:")));
}

} // namespace
} // namespace zq::test
