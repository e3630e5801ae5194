#pragma once

#include <QString>

namespace zq::shell {

// The two role names of the installation that the warehouse program
// compares, exactly, with the user's role in the open company: the
// administrator role (administrator-only menus and the company-wide
// preferences) and the role that gets the reduced menu. Kept in section
// "Main" of the program-wide ini file as "AdminRoleName" and
// "ReducedMenuRoleName"; the database grants decide the same rights, so
// an edited ini changes only what the windows offer.
struct TRoleSettings {
    QString adminRole = QStringLiteral("REZUZO");
    QString reducedMenuRole = QStringLiteral("MURAKASUTAJAKE");
};
TRoleSettings readRoleSettings(const QString& iniFileName);

} // namespace zq::shell
