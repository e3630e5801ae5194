#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

class TfmBaasQReport;
class TReportPrinterDialog;
class TSaveCompList;
struct TWindowServices;

// "How many copies of each document": asked before a document or report is
// printed. The count is remembered per document type, in section "PRINT_"
// followed by the type (and the transaction kind, when the preferences keep
// counts per transaction type), in the program-wide ini file or, when the
// preferences keep counts per company, in the open company's ini file.
class TfmPrintConfirm : public QDialog {
    Q_OBJECT
public:
    static constexpr int MinCopies = 1;
    static constexpr int MaxCopies = 5;

    // The dialog keeps the program's services (the open company's ini
    // file); they outlive it.
    TfmPrintConfirm(TWindowServices& services, QWidget* owner, const QString& dokTyyp, const QString& tehLiik,
                    const QString& caption, const QString& message);
    ~TfmPrintConfirm() override;

    // Shows the dialog modally: the chosen count after OK, else 0.
    int ShowWithText(const QString& caption, const QString& message);
    // The edit's number: 0 when it is empty; raises EZQError when it is no
    // integer.
    int GetCopies() const;
    // The up-down control's position.
    int Position() const;

    void BitBtn1Click();

    // The saved values: the constructor calls these of this class (as C++
    // does in constructors).
    virtual void RegisterSaveControls();
    virtual QString GetSaveSection() const;
    virtual QString GetSaveFileName() const;

    // The two preferences of the preferences window (program-wide ini file,
    // section "PREFERENCES"): counts kept per transaction type and per company.
    static bool tehLiikTrykkEraldi();
    static bool firmaTrykkEraldi();

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    QString DokTyyp;
    QString TehLiik;
    std::unique_ptr<TSaveCompList> SaveList;

protected:
    QLabel* _lblMessage = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void SetTexts(const QString& caption, const QString& message);
    void showEvent(QShowEvent* event) override;
    // The row of the OK and Cancel buttons, for descendants' own buttons.
    QHBoxLayout* m_buttonRow = nullptr;

private:
    TWindowServices& m_services;
    void editChanged(const QString& text);
    void upDownChanged(int value);
};

// Asks the count for the print-all buttons of the document search lists
// (document type "DOK", transaction kind "T_LIIK"); 0 when cancelled.
int AskPrintCount(TWindowServices& services, const QString& caption, const QString& message);

// The copy-count dialog of the document windows with a "Printer" button
// that opens the printer set-up of the report about to be printed: of a
// print-layout report, or of a designed print form's printer dialog.
class TfmPrintConfirmQR : public TfmPrintConfirm {
    Q_OBJECT
public:
    TfmPrintConfirmQR(TWindowServices& services, QWidget* owner);
    TfmPrintConfirmQR(TWindowServices& services, QWidget* owner, const QString& dokTyyp,
                      const QString& tehLiik, TfmBaasQReport* report, const QString& caption,
                      const QString& message);
    TfmPrintConfirmQR(TWindowServices& services, QWidget* owner, const QString& dokTyyp,
                      const QString& tehLiik, TReportPrinterDialog* printerDialog, const QString& caption,
                      const QString& message);
    ~TfmPrintConfirmQR() override;

    void btPrinterClick();

    // One of the two is set (neither for the plain constructor).
    TfmBaasQReport* Report = nullptr;
    TReportPrinterDialog* PrinterDialog = nullptr;

private:
    QPushButton* btPrinter = nullptr;

    void addPrinterButton();
};

} // namespace zq::ui
