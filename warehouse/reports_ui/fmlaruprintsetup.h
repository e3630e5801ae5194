#pragma once

#include <QDialog>

class QPushButton;

namespace zq::report {
class Report;
}

namespace zq::ui {
class TfmBaasQReport;
}

namespace zq::reports {

// "Printimise seaded": shown before every printout of a report window, with
// the printer set-up of the report it belongs to.
class TfmLAruPrintSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmLAruPrintSetup(QWidget* owner = nullptr);

    // The band container of PrintReport; nullptr without a report.
    zq::report::Report* GetQuickRep() const;
    void btPrinterClick();

    // Not owned.
    zq::ui::TfmBaasQReport* PrintReport = nullptr;

private:
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* btPrinter = nullptr;
};

} // namespace zq::reports
