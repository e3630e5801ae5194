// A list's "Nimekirja väljatrüki eelvaade" in a program that works on one
// company at a time (Kestra, Tasuro): the program's own services print it;
// the setup dialog comes, and after it the preview with the list's rows.

#include "core/db/querydataset.h"
#include "tests/assets/lists_ui/list_print_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using ListPrintPreview = AssetListPrintTest;

// The demo's assets, each on the preview's pages by its name.
TEST_F(ListPrintPreview, ThePreviewShowsTheListsRows) {
    open(0, 0);
    QStringList names;
    QString printed;
    // The list's own rows, as it shows them when the print is asked for.
    const auto readNames = [&](zq::ui::TfmTxtPrintExportSetup&) {
        zq::db::DataSet& ds = pv->quOtsiPohiVara();
        for (ds.first(); !ds.eof(); ds.next())
            names << ds.value(QStringLiteral("PV_NIMI")).toString().trimmed();
        ds.first();
    };
    ASSERT_TRUE(previewList(readNames, [&](zq::report::ReportPreview& preview) {
        for (int i = 0; i < preview.pageCount(); ++i)
            printed += preview.pages().page(i)->texts(preview.pageCount()).join(QString());
    }));
    ASSERT_FALSE(names.isEmpty()) << "the demo has assets";
    // A narrow column wraps a name within it: the page's texts run together.
    printed.remove(u' ');
    for (const QString& name : names)
        EXPECT_TRUE(printed.contains(QString(name).remove(u' '))) << name.toStdString() << "\n"
                                                                  << printed.toStdString();
}

} // namespace
} // namespace zq::test
