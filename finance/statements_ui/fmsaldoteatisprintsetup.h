#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zq::ui {
class TSaveCompList;
}

namespace zq::statements {

class TfmSaldoTeatisPrinterData;

// "Printimise seaded" of balance confirmations: the designed form (the
// company's own or a central one of class 15) and whether all partners or
// only the selected one print. The choices are remembered in the open
// company's settings file under the window's parameter-set name.
class TfmSaldoTeatisPrintSetup : public QDialog {
    Q_OBJECT
public:
    // printData (not owned) holds the form lists; kind 3 (PDF) shows no
    // "Printer" button. printAll is the initial choice and, after OK, the
    // chosen one.
    TfmSaldoTeatisPrintSetup(QWidget* owner, const QString& sectionName, const QString& iniFileName,
                             bool& printAll, int kind, TfmSaldoTeatisPrinterData* printData);
    ~TfmSaldoTeatisPrintSetup() override;

    void btValiTrykiVormClick();
    void btPrinterClick();
    void BitBtn1Click();

    int FormId() const { return m_formId; }
    bool FormOma() const { return m_own; }

private:
    void showForm(const QString& name);

    QLabel* lbVorm = nullptr;
    QToolButton* btValiTrykiVorm = nullptr;
    QGroupBox* rgTryki = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btPrinter = nullptr;

    TfmSaldoTeatisPrinterData* m_printData;
    bool& m_printAll;
    QString m_section;
    QString m_iniFile;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    QString m_savedId;
    QString m_savedOma;
    int m_formId = 0;
    bool m_own = false;
};

} // namespace zq::statements
