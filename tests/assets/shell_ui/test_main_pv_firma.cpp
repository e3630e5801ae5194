// "Oma firma andmed" in the fixed-assets program: the open company's card
// with its capitalisation thresholds, the contact persons and tax types
// read-only without their editing buttons, the stocktaking key and the
// ID-card switch hidden, and Esc closing it.
#include "core/db/datasetmodel.h"
#include "core/maindata/maindata.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmMainPV;

// Opens the company card from the menu and inspects it from inside a whenModal handler, as the
// card exists only while trigger() is waiting. The handler checks the threshold grid's data, the
// read-only grids and the hidden controls, then sends Esc, which lets trigger() return.
TEST_F(MainPVTest, TheCompanyCardShowsTheOpenCompanysThresholds) {
    TfmMainPV& w = withDemoCompany();
    QAction* item = w.findMenuAction(QStringLiteral("Oma firma andmed"));
    ASSERT_NE(item, nullptr);
    // Set only by the handler. If no card opened, none of the handler's checks would run, and this
    // flag is what makes the test fail.
    bool seen = false;
    whenModal([&](QWidget* modal) {
        seen = true;
        EXPECT_EQ(modal->objectName(), QStringLiteral("fmAktiivneFirma"));
        auto* thresholds = child<QTableView>(modal, QStringLiteral("grPvArveleAlamp"));
        auto* model = qobject_cast<zq::db::DataSetModel*>(thresholds->model());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->dataSet(), &modules->dmZQMainData->firmad().quFirPvArveleAlamp());
        // Checked before the loop, which would pass without testing anything on an empty dataset.
        EXPECT_GT(model->rowCount(), 0) << "the demo's threshold";
        zq::db::DataSet& ds = *model->dataSet();
        // Walks the dataset itself, so a threshold of another company would be caught. The code is
        // trimmed so that padding does not count as a difference.
        for (ds.first(); !ds.eof(); ds.next())
            EXPECT_EQ(ds.value(QStringLiteral("FIR_KOOD")).toString().trimmed(), QStringLiteral("DEMO"));
        for (const char* grid : {"grKontIsik", "grMaksuLiigid"})
            EXPECT_EQ(child<QTableView>(modal, QString::fromLatin1(grid))->editTriggers(),
                      QAbstractItemView::NoEditTriggers)
                << grid;
        // isHidden() tells that the widget itself was hidden. Unlike isVisible(), it is not
        // affected by the widget lying on a tab page that is not in front.
        EXPECT_TRUE(child<QWidget>(modal, QStringLiteral("navKontIsik"))->isHidden());
        EXPECT_TRUE(child<QLineEdit>(modal, QStringLiteral("dbeINV_APIKEY"))->isHidden());
        EXPECT_TRUE(child<QCheckBox>(modal, QStringLiteral("cbFIR_CHECK_ID_CARD"))->isHidden());
        EXPECT_TRUE(child<QCheckBox>(modal, QStringLiteral("cbMAKSE_T_ETTEM_TEHING"))->isHidden());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    item->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr) << "Esc closed the card";
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
