#pragma once

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;
class QLayout;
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

// A parameter dialog laid out: its form above the OK and cancel row of
// makeOkCancelRow; OK runs ok through the slot guard, cancel rejects.
OkCancelRow placeFormWithOkCancel(QDialog* dialog, QLayout* form, const QString& cancelCaption,
                                  std::function<void()> ok);

} // namespace zq::ui
