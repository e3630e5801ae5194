#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace zq::ui {

// A titled row of radio buttons, one per item with the given one checked;
// the buttons are appended to buttons in order.
QGroupBox* radioRow(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                    int checked, QList<QRadioButton*>& buttons);
// The index of the checked button among buttons; 0 when none is.
int checkedIndex(const QList<QRadioButton*>& buttons);

} // namespace zq::ui
