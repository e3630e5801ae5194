#pragma once

#include "ledger/ladumaindata/ladumaindata_stockloc.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::registers {

// "Artikkel-Ladu kogused": asks a minimum and an order quantity. OK checks
// each filled edit as a number and shows it back as the number it is; a text
// that is no number keeps the dialog open with the text as typed.
class TfmArtLaduKysiKogused : public QDialog {
    Q_OBJECT
public:
    explicit TfmArtLaduKysiKogused(QWidget* owner = nullptr);

    void btOkClick();
    // The quantities after OK: an empty edit gives none.
    zq::ledger::TArtLaduKogused Kogused() const;

private:
    QLineEdit* edMinKogus = nullptr;
    QLineEdit* edOstuKogus = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::registers
