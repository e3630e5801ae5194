#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace zq::finance {

// The right-aligned "OK" / "Loobu" row of the journal's parameter dialogs:
// btOK (the default button) and btCancel. The caller connects them and
// places the row.
struct TParamButtonRow {
    QHBoxLayout* layout = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
TParamButtonRow makeParamButtonRow(QDialog* dialog);

} // namespace zq::finance
