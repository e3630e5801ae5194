#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdmPalgaArvestKaart;
using zq::payroll::TfmPalgaArvestKaart;

namespace {

class CardWindowTest : public TooPalkFirmaTest {};

TEST_F(CardWindowTest, ShowsTheCardThatTheRunComputed) {
    openPalk();
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    p.IsikuValik = 1;
    p.IsikId = 1;
    int avatud = 0;
    palk->AvaPalgaArvestKaartHook = [&avatud](int id) { avatud = id; };
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
    ASSERT_TRUE(palk->ArvutaPerioodiKaardid(p));
    ASSERT_GT(avatud, 0);

    auto kaart = std::make_unique<TdmPalgaArvestKaart>(zq());
    kaart->PalgaAkHeadId = avatud;
    kaart->Open();
    TfmPalgaArvestKaart fm(std::move(kaart));
    fm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fm));
    EXPECT_EQ(child<QLabel>(fm, QStringLiteral("lblIsik"))->text(), QStringLiteral("1: Mari Maasikas"));
    EXPECT_EQ(child<QLabel>(fm, QStringLiteral("lblPeriood"))->text(),
              QStringLiteral("01.12.2026 - 31.12.2026"));
    EXPECT_EQ(child<QLabel>(fm, QStringLiteral("lblMakstaKuup"))->text(), QStringLiteral("10.01.2027"));
    EXPECT_EQ(child<QLabel>(fm, QStringLiteral("lblOlek"))->text(), QStringLiteral("Salvestatud"));
    ASSERT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->rowCount(), 4);
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->item(0, 0)->text(), QStringLiteral("PALK"));
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->item(0, 1)->text(),
              QStringLiteral("Kuupalk"));
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->item(0, 3)->text(),
              QStringLiteral("1850,00"));
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->item(1, 3)->text(),
              QStringLiteral("-238,35"));
    EXPECT_EQ(child<QLabel>(fm, QStringLiteral("lblKokku"))->text(),
              QStringLiteral("Arvestatud 1850,00, kinni peetud 304,95, välja maksta 1545,05 EUR"));

    // The rows are read-only and the keys move through them.
    child<QTableWidget>(fm, QStringLiteral("grRead"))->setFocus();
    child<QTableWidget>(fm, QStringLiteral("grRead"))->setCurrentCell(0, 3);
    QTest::keyClick(child<QTableWidget>(fm, QStringLiteral("grRead")), Qt::Key_Down);
    QTest::keyClick(child<QTableWidget>(fm, QStringLiteral("grRead")), Qt::Key_Down);
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->currentRow(), 2);
    QTest::keyClicks(child<QTableWidget>(fm, QStringLiteral("grRead")), QStringLiteral("9"));
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->item(2, 3)->text(),
              QStringLiteral("-29,60"));

    // Confirmed elsewhere: the window shows it after a refresh.
    exec({QStringLiteral(
             "UPDATE PALGA_AK_HEAD SET KINNITATUD = CURRENT_TIMESTAMP WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), avatud}});
    fm.Uuenda();
    EXPECT_EQ(child<QLabel>(fm, QStringLiteral("lblOlek"))->text(), QStringLiteral("KINNITATUD"));
    EXPECT_EQ(child<QTableWidget>(fm, QStringLiteral("grRead"))->rowCount(), 4);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
