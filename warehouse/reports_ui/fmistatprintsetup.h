#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace zq::ui {
class TReportPrinterDialog;
class TSaveCompList;
} // namespace zq::ui

namespace zq::warehouse {

class TfmIStatPrinterData;

// "Printimise seaded" of the Intrastat report: the print form (remembered
// per company in the report's section) and whether every direction is
// printed or only the chosen one.
class TfmIStatPrintSetup : public QDialog {
    Q_OBJECT
public:
    // iniFileName: the open company's ini file.
    TfmIStatPrintSetup(QWidget* owner, const QString& section, bool& printAll, int option,
                       TfmIStatPrinterData* data, std::function<QString()> iniFileName);
    ~TfmIStatPrintSetup() override;

    int VormId = 0;
    bool VormOma = false;
    QString VormNimi;
    // The printer settings the chosen form prints with; "Printer" sets
    // them up (the caller's, living as long as the print).
    zq::ui::TReportPrinterDialog* PrinterDialog = nullptr;

    void btValiTrykiVormClick();
    void btPrinterClick();
    void BitBtn1Click();

private:
    void showName();

    QString m_section;
    bool& m_printAll;
    TfmIStatPrinterData* m_data = nullptr;
    QRadioButton* m_koik = nullptr;
    QRadioButton* m_valitud = nullptr;
    QLabel* lblTrykiVormNimi = nullptr;
    QPushButton* btPrinter = nullptr;
    QString m_savedId, m_savedOma;
    std::unique_ptr<zq::ui::TSaveCompList> m_save;
};

} // namespace zq::warehouse
