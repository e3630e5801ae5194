#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace zq::tax {

// "Ekspordi parameetrid": the month and year of the group export. Both start
// at the month before the one in which the program first opened the dialog,
// for every opening of the program run.
class TfmVKZAruSaksaParams : public QDialog {
    Q_OBJECT
public:
    explicit TfmVKZAruSaksaParams(QWidget* owner = nullptr);

    int GetAasta() const;
    void SetAasta(int aasta);
    // The month list's index: 1 to 12, 0 for none.
    int GetKuu() const;
    void SetKuu(int kuu);

    // OK needs a year other than 0 and a month; else "Periood väärtustamata"
    // and the dialog stays open.
    void btOkClick();

private:
    QComboBox* cbKuu = nullptr;
    QSpinBox* edAasta = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::tax
