#pragma once

#include "ui/framework/dlgexportsetup.h"
#include "ui/framework/export_module.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/qrbaas.h"

#include <QPointer>

#include <memory>

class QPushButton;
class TfmSimpleDynQReport;

// "Väljatrüki seadistused": the column choice of the text print. The module
// attaches the report of the run, whose printer settings "Printer" opens.
class TfmTxtPrintExportSetup : public TfmBaasTxtExportSetup {
    Q_OBJECT
public:
    explicit TfmTxtPrintExportSetup(QWidget* owner = nullptr);
    ~TfmTxtPrintExportSetup() override;

    // The report the printer settings are for; none hides "Printer".
    void SetReport(TfmBaasQReport* report);
    TfmBaasQReport* Report() const { return m_report.data(); }
    void btPrinterClick();

    QPushButton* btPrinter = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<TfmBaasQReport> m_report;
};

// The text print: the export module's list of grids and datasets printed as
// a table report. Each run shows the setup dialog; after OK the chosen levels
// become the levels of a TfmSimpleDynQReport that is previewed, printed, or
// handed to the caller.
//
//   TdmTxtPrintExport& m = EnsureTxtPrintExport();
//   if (m.BindForm(this)) { m.AddGrid(...); ... }
//   m.ReportTitle = title;        // empty: the bound window's caption
//   m.ReportSubTitle = params;    // the parameter line
//   m.Preview();                  // or Print(), or BuildReport()
class TdmTxtPrintExport : public TdmBaasTxtExport, public TTxtPrintModule {
    Q_OBJECT
public:
    explicit TdmTxtPrintExport(QObject* parent = nullptr);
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

    std::unique_ptr<TfmSimpleDynQReport> m_report;
    bool m_preview = false;
    bool m_buildOnly = false;
};

// The program's text-print module (owned by the application); nullptr until
// the first use and again after it is destroyed.
extern TdmTxtPrintExport* dmTxtPrintExport;
TdmTxtPrintExport& EnsureTxtPrintExport();
// Lets the list windows' print buttons reach the module; the programs call
// it at start.
void InstallTxtPrintModule();
