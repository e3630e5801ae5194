#pragma once

// The asset list printed through its "Nimekirja väljatrüki eelvaade" with
// the program's own services: the setup dialog comes first, then the
// preview over the list.

#include "assets/lists_ui/fmpohivaradlist.h"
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

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace zq::test {

class AssetListPrintTest : public AmortTest {
protected:
    void TearDown() override {
        list.reset();
        modules.reset();
        AmortTest::TearDown();
    }

    // Opens the asset list and asks for its print preview: `setup` sees the
    // setup dialog before its OK is pressed, `preview` the preview, which
    // closes after it. False when either did not come.
    bool previewList(const std::function<void(zq::ui::TfmTxtPrintExportSetup&)>& setup,
                     const std::function<void(zq::report::ReportPreview&)>& preview) {
        zq::ui::TWindowServices& services = modules->windows;
        services.dmMainData = dm.get();
        services.DataSetFilters = &filters;
        list = std::make_unique<zq::assets::TfmPohiVaradList>(services, *pv, nullptr);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        bool setupShown = false, previewShown = false;
        whenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<zq::ui::TfmTxtPrintExportSetup*>(w);
            ASSERT_NE(dlg, nullptr) << "the print's setup dialog";
            setupShown = true;
            setup(*dlg);
            whenModal(
                [&](QWidget* p) {
                    auto* shown = qobject_cast<zq::report::ReportPreview*>(p);
                    ASSERT_NE(shown, nullptr);
                    previewShown = true;
                    shown->renderAll();
                    preview(*shown);
                    shown->close();
                },
                dlg);
            QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
        });
        zq::test::child<QAction>(*list, QStringLiteral("Vaata1"))->trigger();
        return setupShown && previewShown;
    }

    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<zq::shell::TProgramModules> modules = std::make_unique<zq::shell::TProgramModules>();
    std::unique_ptr<zq::assets::TfmPohiVaradList> list;
};

} // namespace zq::test
