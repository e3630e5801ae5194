#pragma once

#include <QString>

namespace zq::shell {

// The application's title (the program name the user sees). Main windows
// build their captions from it and the login dialog shows it; it is kept
// apart from Qt's display name, which some platforms append to every caption.
QString getApplicationTitle();
void setApplicationTitle(const QString& title);

} // namespace zq::shell
