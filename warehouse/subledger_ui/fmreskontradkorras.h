#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::subledger {

// "Reskontrad korrastatud kuupaevani": the dates up to which the purchase
// and the sales sub-ledger are in order, and new ones to set.
class TfmReskontradKorras : public QDialog {
    Q_OBJECT
public:
    explicit TfmReskontradKorras(zq::ledger::TdmZQMainData& dm, QWidget* parent = nullptr);

    void BitBtn1Click();

private:
    void showDates();

    zq::ledger::TdmZQMainData& m_dm;
    QLabel* dblbOstuKuupaev = nullptr;
    QLabel* dblbMyygiKuupaev = nullptr;
    QLineEdit* edUusOstuKuupaev = nullptr;
    QLineEdit* eduusMyygiKuupaev = nullptr;
};

// The menu's "Reskontra korrastatuse kuupäevad": the dialog shown modally
// over the dates read for it, which are let go afterwards also on failure.
void ShowReskontradKorras(zq::ledger::TdmZQMainData& dm, QWidget* parent);

} // namespace zq::subledger
