#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace zq::tax {

// "KMD": the month and year of the VAT return and whether its annex lists
// only the partners whose sums reach the threshold ("INF: alates 1000 EUR").
// Opens on the previous month.
class TfmKmdInfPar : public QDialog {
    Q_OBJECT
public:
    TfmKmdInfPar(const QString& esitusValuuta, QWidget* owner);

    QComboBox* cbKuu = nullptr;
    QSpinBox* edAasta = nullptr;
    QCheckBox* cbNaita = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    int GetKuu() const;
    int GetAasta() const;
    bool InfPiirSees() const;
};

} // namespace zq::tax
