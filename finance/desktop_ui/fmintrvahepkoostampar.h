#pragma once

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::ui {
struct TWindowServices;
}

namespace zq::finance {

// "Intressi vahepunkti kannete koostamine": the date up to which the loan
// contracts' interest is taken to their entries, and optionally the one
// contract. The main window keeps one for the program run, so the next use
// shows what was typed last.
class TfmIntrVahepKoostamPar : public QDialog {
    Q_OBJECT
public:
    TfmIntrVahepKoostamPar(zq::ui::TWindowServices& services, QWidget* owner);

    // Confirmed by OK: the date (null until then) and the contract (0: every
    // valid contract).
    QDate Kuupaev;
    int Leping = 0;

    void btOKClick();
    void edKuupBtnClick();
    void edLepingBtnClick();

private:
    QLineEdit* edKuup = nullptr;   // with the calendar button
    QLineEdit* edLeping = nullptr; // with the contract picker's button
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    zq::ui::TWindowServices& m_services;
};

} // namespace zq::finance
