#pragma once

// Databases as an earlier version of the programs left them: made by only
// the schema scripts up to a number, so that the current program finds the
// rest missing when it opens them.

#include "tests/support/db_fixture.h"
#include "tests/support/earlier_scripts.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace zq::test {

// Replaces the file in the folder by a database of the kind made by the
// scripts up to `cut`; no attachment to it stays open.
inline void makeEarlierDatabase(const TempFolder& folder, const QString& file, const QString& kind,
                                const QString& cut, bool demo = true) {
    QFile::remove(folder.file(file));
    databaseFromScripts(folder, scriptsUpTo(kind, cut, demo), file).detach();
    ASSERT_TRUE(writeWithoutWaiting(folder.file(file)));
}

} // namespace zq::test
