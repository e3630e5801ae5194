#pragma once

#include "registers/persons/isikukaart.h"

#include <QDialog>

class QButtonGroup;

namespace zq::persons {

// "Isikukaart": why a saved card is changed, asked before the new version is
// made. OK without a choice keeps the dialog open.
class TfmIsikuKaardiMuutmPohjus : public QDialog {
    Q_OBJECT
public:
    // After OK the chosen reason is in pohjus (1 or 2).
    TfmIsikuKaardiMuutmPohjus(QWidget* owner, int& pohjus);

    void btOkClick();

    // The question of the card module: shows the dialog; false when cancelled.
    static bool Kysi(QWidget* owner, TMuudatusePohjus& reason);

private:
    int& m_pohjus;
    QButtonGroup* rgPohjus = nullptr;
};

} // namespace zq::persons
