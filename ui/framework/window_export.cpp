/*
 * Runs the program's shared export or text print module for a window. Both paths get the module,
 * made on first use, bind it to the form, let addData fill a new binding and then start the run.
 */
#include "ui/framework/window_export.h"

#include "core/maindata/maindata.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QWidget>

namespace zq::ui {

void exportWindowText(const TWindowServices& services, QWidget* form, const QString& docSubfolder,
                      const std::function<bool(TdmBaasTxtExport&)>& addData, const QString& fileName) {
    TdmTxtExport* exporter = services.getTxtExport(true);
    if (!exporter)
        return;
    TdmTxtExport& module = *exporter;
    QString folder;
    if (services.dmMainData)
        services.dmMainData->GetFirmaDokPath(docSubfolder, 0, folder, QString(), false, false);
    module.SetDefaultFolder(folder);
    module.SetDefaultFileName(fileName);
    // addData is called only when BindForm returns true; otherwise the run goes on with the data
    // already listed.
    if (module.BindForm(form) && !addData(module))
        return;
    module.Execute();
}

void printWindowText(const TWindowServices& services, QWidget* form,
                     const std::function<bool(TdmBaasTxtExport&)>& addData, bool preview) {
    TTxtPrintModule* print = services.getTxtPrint(true);
    if (!print)
        return;
    TdmBaasTxtExport& module = print->ExportModule();
    // A new binding clears the titles, so they are set after it.
    if (module.BindForm(form) && !addData(module))
        return;
    module.ReportTitle = form->windowTitle();
    // A form that was already bound may still carry a parameter line from an earlier run.
    module.ReportSubTitle.clear();
    if (preview)
        print->Preview();
    else
        print->Print();
}

} // namespace zq::ui
