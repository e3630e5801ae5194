#pragma once

#include <QStringList>

// The installation's administrator tool: makes the central and company
// databases on a Firebird server with the zqini.ini that points the
// programs there, and adds users with their roles. Passwords come from the
// environment or the terminal, never from the arguments, which every local
// process can read.

namespace zq::admin {

// The exit code: 0 done, 1 refused or failed (the reason on stderr), 2 a
// usage error.
int runAdminProgram(const QStringList& arguments);

} // namespace zq::admin
