/*
 * Opens a designer window on a print-data module. The module binds its sources to a temporary
 * report, their visible fields are listed, and the window then receives both the lists and the
 * module.
 */
#include "ui/designer/printdata_designer.h"

#include "core/db/dataset.h"
#include "core/util/error.h"
#include "ui/designer/reportdesignerform_e_cpp.h"
#include "ui/printdata/fmbaasprinterdata.h"
#include "ui/report/datasetsource.h"
#include "ui/report/report.h"

namespace zq::designer {

std::vector<DesignerDataSet> designerDataSets(zq::printdata::TfmBaasPrinterData& module) {
    zq::report::Report binder;
    module.bindReport(binder);
    std::vector<DesignerDataSet> sets;
    // Sources that are not a DataSetSource, or have no dataset, are left out. A dataset without
    // visible fields is still listed.
    for (zq::report::ReportDataSource* source : binder.dataSources()) {
        auto* dataSetSource = dynamic_cast<zq::report::DataSetSource*>(source);
        zq::db::DataSet* ds = dataSetSource ? dataSetSource->dataSet() : nullptr;
        if (!ds)
            continue;
        DesignerDataSet set{source->name(), {}, source};
        // A dataset that cannot open without its document (or that the
        // user may not read) lists the fields it defines itself; running
        // the form says why it cannot read it.
        try {
            if (!ds->isActive())
                ds->open();
        } catch (const zq::util::EZQError&) {
        }
        for (const zq::db::Field* f : ds->fieldList())
            if (f->isVisible())
                set.fields << f->fieldName();
        sets.push_back(std::move(set));
    }
    // Runs after the field lists are copied: it closes the data opened for them and ends the
    // module's transactions without keeping changes.
    module.CloseData();
    module.RollbackTransactions();
    return sets;
}

TReportDesignerForm_e_cpp*
createPrintDataDesigner(zq::printforms::PrintFormEditorServices& services, int dokKlass,
                        std::unique_ptr<zq::printdata::TfmBaasPrinterData> module) {
    // The datasets and the master name are read first, because module is null once it has been
    // moved into the window.
    std::vector<DesignerDataSet> sets = designerDataSets(*module);
    const QString master = module->masterSourceName();
    auto* designer = new TReportDesignerForm_e_cpp(services, dokKlass, std::move(module), std::move(sets));
    designer->setMasterDataSet(master);
    return designer;
}

} // namespace zq::designer
