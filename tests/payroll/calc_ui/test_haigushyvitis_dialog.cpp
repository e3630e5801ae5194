// The sick-benefit payment dialog over the demo's certificate chain, typed
// into offscreen: a raised coefficient moves the total at once, a cancelled
// edit puts it back, and the confirmed dialog makes the card.

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "payroll/calc_ui/dlghaigushyvitisemaksmine.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"
#include "tests/support/child_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdlgHaigusHyvitiseMaksmine;

namespace {

class HaigusHyvitisDialogTest : public TooPalkFirmaTest {
protected:
    // Mari Maasikas's continuation certificate, current in the list.
    void valiJatk() {
        zq::db::QueryDataSet& ds = opened("quHaigusLehed");
        ASSERT_TRUE(ds.locate(QStringLiteral("HL_NR"), QStringLiteral("HL-2026-1010")));
    }
    // Types into the coefficient cell of the first row and ends with the key.
    static void kirjuta(QTableView* grid, const QString& tekst, Qt::Key lopp) {
        const auto* model = grid->model();
        int veerg = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Päevatasu koef"))
                veerg = c;
        ASSERT_GE(veerg, 0);
        grid->setFocus();
        grid->setCurrentIndex(model->index(0, veerg));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        QTest::keyClicks(editor, tekst);
        QTest::keyClick(editor, lopp);
        // The view takes a typed value in after the key has been handled.
        QCoreApplication::processEvents();
    }
};

TEST_F(HaigusHyvitisDialogTest, RaisingACoefficientMovesTheTotalAndCancelPutsItBack) {
    openPalk();
    valiJatk();
    QStringList naidatud;
    QString jutt;
    bool kastNahtav = true;
    const TTestHaigusHyvitiseMaksmine maksmine(*palk, [&](const QString& tekst) {
        TdlgHaigusHyvitiseMaksmine dlg(nullptr, *palk);
        dlg.setJutt(tekst);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        jutt = child<QPlainTextEdit>(dlg, QStringLiteral("memJutt"))->toPlainText();
        kastNahtav = child<QCheckBox>(dlg, QStringLiteral("cbSalvestaHHyvitKoefd"))->isVisible();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Isiku haigushüvitis"));
        naidatud << child<QLineEdit>(dlg, QStringLiteral("edSummaKokku"))->text();
        kirjuta(child<QTableView>(dlg, QStringLiteral("dbcgrHHyvitRead")), QStringLiteral("1"), Qt::Key_Tab);
        naidatud << child<QLineEdit>(dlg, QStringLiteral("edSummaKokku"))->text();
        EXPECT_TRUE(palk->tamHHyvitRead().isEditing()) << "the total follows before the row is posted";
        // Escape in the cell gives the row's edit up.
        kirjuta(child<QTableView>(dlg, QStringLiteral("dbcgrHHyvitRead")), QStringLiteral("1,2"),
                Qt::Key_Escape);
        naidatud << child<QLineEdit>(dlg, QStringLiteral("edSummaKokku"))->text();
        // Typed and not yet entered when the card is asked for: taken in first.
        {
            QTableView* grid = child<QTableView>(dlg, QStringLiteral("dbcgrHHyvitRead"));
            const auto* model = grid->model();
            int veerg = -1;
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Päevatasu koef"))
                    veerg = c;
            grid->setFocus();
            grid->setCurrentIndex(model->index(0, veerg));
            QTest::keyClick(grid, Qt::Key_F2);
            auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            EXPECT_NE(line, nullptr);
            if (line) {
                line->selectAll();
                QTest::keyClicks(line, QStringLiteral("1"));
            }
        }
        child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
        naidatud << child<QLineEdit>(dlg, QStringLiteral("edSummaKokku"))->text();
        return dlg.result() == QDialog::Accepted;
    });
    dialogs.answerInput(QStringLiteral("01.12.2026"));
    const int nr = palk->ArvutaHaiguslehelHyvitis();
    EXPECT_FALSE(kastNahtav);
    EXPECT_TRUE(jutt.contains(QStringLiteral("* eelmine haigusleht 05.10.2026 - 09.10.2026, 5 päeva")))
        << jutt.toStdString();
    // Her day pay of June to November is 55.06: three days at 0.7 are 115.63,
    // at 1.0 165.18.
    EXPECT_EQ(naidatud, (QStringList{QStringLiteral("115,63"), QStringLiteral("165,18"),
                                     QStringLiteral("115,63"), QStringLiteral("165,18")}));
    ASSERT_GT(nr, 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(R.SUMMA) FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                   "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.PALGA_AK_NR = :N"),
                    {{QStringLiteral("N"), nr}})
                  .value<zq::Decimal>()
                  .toString(),
              QStringLiteral("165.17"))
        << "each card row rounded on its own";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A place for the save-coefficients flag shows the box and gets its state.
TEST_F(HaigusHyvitisDialogTest, TheSaveCoefficientsBoxWritesItsPlace) {
    openPalk();
    bool salvesta = false;
    TdlgHaigusHyvitiseMaksmine dlg(nullptr, *palk, &salvesta);
    dlg.show();
    EXPECT_TRUE(child<QCheckBox>(dlg, QStringLiteral("cbSalvestaHHyvitKoefd"))->isVisible());
    EXPECT_EQ(child<QLineEdit>(dlg, QStringLiteral("edSummaKokku"))->text(), QStringLiteral("0,00"));
    QTest::mouseClick(child<QCheckBox>(dlg, QStringLiteral("cbSalvestaHHyvitKoefd")), Qt::LeftButton, {},
                      QPoint(5, 5));
    child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
    EXPECT_TRUE(salvesta);
}

} // namespace
