#pragma once

#include <QString>

namespace zq::shell {

// The application's title (the program name the user sees). Main windows
// build their captions from it and the login dialog shows it. The program's
// start sets Qt's display name to the first title too (message boxes are
// titled with it); the title itself follows the main window's caption, which
// the display name does not, since some platforms append that name to every
// caption that does not already end with it.
QString getApplicationTitle();
void setApplicationTitle(const QString& title);

} // namespace zq::shell
