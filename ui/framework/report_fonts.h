#pragma once

#include <QFont>
#include <QString>

namespace zq::ui {

// The font the program's own band reports are laid out in: Arial at the
// size in points, bold when asked.
inline QFont arialFont(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace zq::ui
