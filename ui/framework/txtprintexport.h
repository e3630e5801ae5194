#pragma once

#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmtxtexportsetup.h"
#include "ui/framework/txtexport.h"

#include <QPointer>

#include <memory>
#include <vector>

class QPushButton;

namespace zq::ui {

class TfmSimpleDynQReport;

// "Väljatrüki seadistused": the column choice of the text print. The module
// attaches the report of the run, whose printer settings "Printer" opens.
class TfmTxtPrintExportSetup : public TfmBaasTxtExportSetup {
    Q_OBJECT
public:
    explicit TfmTxtPrintExportSetup(QWidget* owner = nullptr);
    ~TfmTxtPrintExportSetup() override;

    // The report the printer settings are for; none hides "Printer".
    void setReport(TfmBaasQReport* report);
    TfmBaasQReport* Report() const { return m_report.data(); }
    void btPrinterClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* btPrinter = nullptr;

    QPointer<TfmBaasQReport> m_report;
};

// The text print: the export module's list of grids and datasets printed as
// a table report. Each run shows the setup dialog; after OK the chosen levels
// become the levels of a TfmSimpleDynQReport that is previewed, printed, or
// handed to the caller.
//
//   TdmTxtPrintExport m(services);  // or the program's: services.getTxtPrint(true)
//   if (m.BindForm(this)) { m.AddGrid(...); ... }
//   m.ReportTitle = title;        // empty: the bound window's caption
//   m.ReportSubTitle = params;    // the parameter line
//   m.Preview();                  // or Print(), or BuildReport()
class TdmTxtPrintExport : public TdmBaasTxtExport, public TTxtPrintModule {
    Q_OBJECT
public:
    // The module keeps the program's services for the reports it builds;
    // they outlive it.
    explicit TdmTxtPrintExport(TWindowServices& services, QObject* parent = nullptr);
    ~TdmTxtPrintExport() override;

    TfmBaasTxtExportSetup* CreateSetupDialog() override;
    // Makes the run's report and attaches it to the dialog.
    void BeforeSetupDialog() override;
    // On cancel the run's report goes.
    void AfterSetupDialog(bool confirmed) override;
    // Builds the report from the choice and previews or prints it, unless
    // the run only builds it.
    void DoExport() override;

    TdmBaasTxtExport& ExportModule() override { return *this; }
    void Print() override;
    void Preview() override;
    // The report built from the user's choice, for the caller to print or
    // preview; null when the run was cancelled or had nothing to print.
    std::unique_ptr<TfmSimpleDynQReport> BuildReport();

private:
    void run(bool preview, bool buildOnly);
    void buildLevels(TfmSimpleDynQReport& report) const;

    TWindowServices& m_services;
    std::unique_ptr<TfmSimpleDynQReport> m_report;
    bool m_preview = false;
    bool m_buildOnly = false;
};

// The program's one export module and one text-print module, owned by the
// program's start-up with its other modules: each is made on first use and
// freed with this owner, in the reverse order of their making. A module
// freed earlier is forgotten, and the next use makes a new one. The owner
// hands both to the window services set it was made for.
class TTxtOutputModules : public TTxtOutputs {
public:
    explicit TTxtOutputModules(TWindowServices& services);
    ~TTxtOutputModules();
    TTxtOutputModules(const TTxtOutputModules&) = delete;
    TTxtOutputModules& operator=(const TTxtOutputModules&) = delete;

    // With create unset only an instance that exists already (or nullptr).
    TdmTxtExport* TxtExport(bool create) override;
    TTxtPrintModule* TxtPrint(bool create) override { return txtPrintExport(create); }
    TdmTxtPrintExport* txtPrintExport(bool create);

    QPointer<TdmTxtExport> dmTxtExport;
    QPointer<TdmTxtPrintExport> dmTxtPrintExport;

private:
    TWindowServices& m_services;
    // What was made, in order; freed backwards.
    std::vector<QPointer<QObject>> m_made;
};

} // namespace zq::ui
