#pragma once

#include "ui/designer/designerfieldlist.h"

#include <memory>
#include <vector>

namespace zq::printdata {
class TfmBaasPrinterData;
}
namespace zq::printforms {
struct PrintFormEditorServices;
}

namespace zq::designer {

class TReportDesignerForm_e_cpp;

// The datasets a print-data module gives a report, each opened without a
// document so that its fields are known, in the module's order.
std::vector<DesignerDataSet> designerDataSets(zq::printdata::TfmBaasPrinterData& module);

// A designer of the document class over a prepared print-data module, not
// yet shown; it owns the module from here on.
TReportDesignerForm_e_cpp* createPrintDataDesigner(zq::printforms::PrintFormEditorServices& services,
                                                   int dokKlass,
                                                   std::unique_ptr<zq::printdata::TfmBaasPrinterData> module);

} // namespace zq::designer
