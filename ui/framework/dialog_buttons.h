#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zq::ui {

// The right-aligned button row of a parameter dialog: the OK button (the
// default button, named btOk; "&OK" unless the dialog names its own caption)
// and the cancel button with the dialog's own caption (named btCancel). The caller connects them and places
// the row.
struct OkCancelRow {
    QHBoxLayout* layout = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
OkCancelRow makeOkCancelRow(QWidget* dialog, const QString& cancelCaption, const QString& okCaption = {});

} // namespace zq::ui
