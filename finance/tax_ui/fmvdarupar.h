#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// "VD": the month, year and presentation currency of the EU sales list and
// whether it is previewed before saving. The main window keeps one for the
// program run, so the next list starts from the last choice; the VAT return
// borrows the dialog with its own caption and check box.
class TfmVDAruPar : public QDialog {
    Q_OBJECT
public:
    TfmVDAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner);

    int GetKuu() const;
    void SetKuu(int kuu);
    int GetAasta() const;
    void SetAasta(int aasta);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);
    // The check box as it was when the dialog was last confirmed.
    bool NaitaEelvaadet() const { return m_naita; }
    // The borrowing VAT return gives the check box its own meaning and
    // keeps the presentation currency out of sight.
    void SetNaitaCaption(const QString& caption);
    void HideEsitusValuuta();

    void btOkClick();

private:
    QComboBox* cbKuu = nullptr;
    QSpinBox* edAasta = nullptr;
    QWidget* panEsitusValuuta = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QCheckBox* cbNaita = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    bool m_naita = true;
};

} // namespace zq::tax
