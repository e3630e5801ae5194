#pragma once

#include <QString>

class QLineEdit;

namespace zq::ui {
class TfmListBaas;
}

namespace zq::registers {

// Adds a captioned search edit to the list's search panel, before its
// buttons; a typed change marks the results stale.
QLineEdit* addSearchEdit(zq::ui::TfmListBaas& list, const char* objectName, const QString& caption,
                         int width = 100);

} // namespace zq::registers
