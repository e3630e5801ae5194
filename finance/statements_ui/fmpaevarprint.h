#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zq::ui {
class TfmBaasQReport;
}

namespace zq::statements {

// The day book's print options: the archive print, the printer, the
// multi-line explanations, all entries or only the selected one.
class TfmPaevarPrint : public QDialog {
    Q_OBJECT
public:
    explicit TfmPaevarPrint(QWidget* owner = nullptr);

    // The print whose printer the "Printer" button sets up; not owned.
    zq::ui::TfmBaasQReport* Report = nullptr;

    QCheckBox* cbArhiiv = nullptr;
    QCheckBox* cbSelgitusMitmelReal = nullptr;
    QPushButton* btPrinter = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QGroupBox* rgTryki = nullptr;
    QRadioButton* rbKoik = nullptr;
    QRadioButton* rbValitud = nullptr;
    QCheckBox* cbInteractive = nullptr;

    // 0 every entry, 1 the selected one.
    int trykiIndex() const;

protected:
    QGroupBox* m_extra = nullptr;
};

// The detail print options of the day book's relatives and the trial
// balance: details with or without forced page breaks, the amounts' currency
// and whether empty rows print.
class TfmDetPrint : public TfmPaevarPrint {
    Q_OBJECT
public:
    explicit TfmDetPrint(QWidget* owner = nullptr);

    QCheckBox* cbDetailid = nullptr;
    QCheckBox* cbLeheVahetus = nullptr;
    QGroupBox* rgSummadeValik = nullptr;
    QRadioButton* rbPohivaluutas = nullptr;
    QRadioButton* rbValuutas = nullptr;
    QCheckBox* cbNaitaNullised = nullptr;

    void cbDetailidClick();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace zq::statements
