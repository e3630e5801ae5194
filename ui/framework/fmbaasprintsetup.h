#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace zq::report {
class Report;
}

namespace zq::ui {

class TfmBaasQReport;
struct TWindowServices;

// "Printimise seaded": the print options every print setup shares (the
// archive print, multi-line explanations, the printer) with OK and Cancel.
// Derived setups add their own options above or below the shared ones.
class TfmBaasPrintSetup : public QDialog {
    Q_OBJECT
public:
    // services make the setup's own report form when the caller gives none
    // (none: without a caller's form the printer cannot be set up).
    explicit TfmBaasPrintSetup(QWidget* owner = nullptr, TWindowServices* services = nullptr);
    ~TfmBaasPrintSetup() override;

    // The caller's report form whose printer the "Printer" button sets up;
    // not owned.
    TfmBaasQReport* Report = nullptr;

    // "Selgitus mitmerealisena" as the user left it.
    bool selgitusMitmelReal() const;
    // "Arhiivitrükk" as the user left it.
    bool arhiiviTrykk() const;

    // The caller's report, else the report of the setup's own form, made on
    // first need and freed with the setup; none without either.
    zq::report::Report* GetQuickRep();
    // Multi-line explanations are a choice only while the archive print is
    // off (the archive print always writes them in full).
    void cbArhiiviRtykkClick();
    // The printer, copies and paper of the report.
    void btPrinterClick();
    void FormShow();

    // The setup's own form, when it made one.
    TfmBaasQReport* OwnReport() const { return m_ownReport.get(); }

protected:
    QCheckBox* cbArhiiviRtykk = nullptr;
    QCheckBox* cbSelgitusMitmelReal = nullptr;
    QPushButton* btPrinter = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    void showEvent(QShowEvent* event) override;
    // Where the derived setups put their options: above the shared check
    // boxes and below them.
    QVBoxLayout* topOptions() const { return m_top; }
    QVBoxLayout* bottomOptions() const { return m_bottom; }

private:
    TWindowServices* m_services;
    std::unique_ptr<TfmBaasQReport> m_ownReport;
    QVBoxLayout* m_top = nullptr;
    QVBoxLayout* m_bottom = nullptr;
};

} // namespace zq::ui
