#pragma once

#include <functional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zq::statements {

// The bottom row of a statement filter dialog: the presentation currency
// ("Esitusval:", in the panel panEsitusValuuta) at the left, then "&OK" (the
// default button), "&Cancel" and "&Puhasta" at the right. OK and Puhasta run
// their handlers through the slot guard; Cancel rejects the dialog. The
// caller fills the currency list and places the row.
struct FilterButtonRow {
    QHBoxLayout* layout = nullptr;
    QWidget* currencyPanel = nullptr;
    QComboBox* currency = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* clear = nullptr;
};
FilterButtonRow makeFilterButtonRow(QDialog* dialog, std::function<void()> onOk,
                                    std::function<void()> onClear);

} // namespace zq::statements
