#pragma once

#include <QLineEdit>

namespace zq::db {

// A one-line edit for passwords: the text shows as the style's password dots
// and can be neither copied nor dragged out.
class TPasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPasswordEdit(QWidget* parent = nullptr);
};

} // namespace zq::db
