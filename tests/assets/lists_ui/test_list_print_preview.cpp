// A list's "Nimekirja väljatrüki eelvaade" in a program that works on one
// company at a time (Kestra, Tasuro): the program's own services print it;
// the setup dialog comes, and after it the preview with the list's rows.

#include "assets/lists_ui/fmpohivaradlist.h"
#include "core/db/querydataset.h"
#include "shell/common/program_modules.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/framework/txtprintexport.h"
#include "ui/report/preview.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmPohiVaradList;

class ListPrintPreview : public AmortTest {
protected:
    void TearDown() override {
        list.reset();
        modules.reset();
        AmortTest::TearDown();
    }
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<zq::shell::TProgramModules> modules = std::make_unique<zq::shell::TProgramModules>();
    std::unique_ptr<TfmPohiVaradList> list;
};

// The demo's assets, each on the preview's pages by its name.
TEST_F(ListPrintPreview, ThePreviewShowsTheListsRows) {
    open(0, 0);
    zq::ui::TWindowServices& services = modules->windows;
    services.dmMainData = dm.get();
    services.DataSetFilters = &filters;
    list = std::make_unique<TfmPohiVaradList>(services, *pv, nullptr);
    list->AfterConstruction();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QStringList names;
    zq::db::DataSet& ds = pv->quOtsiPohiVara();
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.value(QStringLiteral("PV_NIMI")).toString().trimmed();
    ds.first();
    ASSERT_FALSE(names.isEmpty()) << "the demo has assets";

    bool setupShown = false, previewShown = false;
    QString printed;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<zq::ui::TfmTxtPrintExportSetup*>(w);
        ASSERT_NE(dlg, nullptr);
        setupShown = true;
        whenModal(
            [&](QWidget* p) {
                auto* preview = qobject_cast<zq::report::ReportPreview*>(p);
                ASSERT_NE(preview, nullptr);
                previewShown = true;
                preview->renderAll();
                for (int i = 0; i < preview->pageCount(); ++i)
                    printed += preview->pages().page(i)->texts(preview->pageCount()).join(QString());
                preview->close();
            },
            dlg);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::test::child<QAction>(*list, QStringLiteral("Vaata1"))->trigger();
    ASSERT_TRUE(setupShown) << "the print's setup dialog";
    ASSERT_TRUE(previewShown);
    // A narrow column wraps a name within it: the page's texts run together.
    printed.remove(u' ');
    for (const QString& name : names)
        EXPECT_TRUE(printed.contains(QString(name).remove(u' '))) << name.toStdString() << "\n"
                                                                  << printed.toStdString();
}

} // namespace
} // namespace zq::test
