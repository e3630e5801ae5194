#pragma once

// Databases as an earlier version of the programs left them: made by only
// the schema scripts up to a number, so that the current program finds the
// rest missing when it opens them.

#include "core/db/schema.h"
#include "core/maindata/demo_setup.h"
#include "tests/support/db_fixture.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace zq::test {

// The number a script is ordered by: "0300" of "0300_chart_partners.sql"
// and of the demo rows' "demo_0300_company.sql".
inline QString scriptNumber(const QString& script) {
    return script.startsWith(QLatin1String("demo_")) ? script.mid(5, 4) : script.left(4);
}

// The scripts of a database of the kind, with the demo rows or without.
inline zq::db::SchemaRunner currentScripts(const QString& kind, bool demo) {
    return demo ? zq::maindata::demoSchemaRunner(kind)
                : zq::db::SchemaRunner::fromFolders({zq::db::schemaRoot() + u'/' + kind});
}

// Those numbered at most `cut`, in the base folder and the demo folder
// alike: a database an earlier version made.
inline zq::db::SchemaRunner scriptsUpTo(const QString& kind, const QString& cut, bool demo = true) {
    std::vector<zq::db::SchemaScript> out;
    const zq::db::SchemaRunner all = currentScripts(kind, demo);
    for (const zq::db::SchemaScript& s : all.scripts())
        if (scriptNumber(s.name) <= cut)
            out.push_back(s);
    return zq::db::SchemaRunner(std::move(out));
}

// Replaces the file in the folder by a database of the kind made by the
// scripts up to `cut`; no attachment to it stays open.
inline void makeEarlierDatabase(const TempFolder& folder, const QString& file, const QString& kind,
                                const QString& cut, bool demo = true) {
    QFile::remove(folder.file(file));
    databaseFromScripts(folder, scriptsUpTo(kind, cut, demo), file).detach();
    // The upgrade's many commits need not wait for the disk here.
    ASSERT_EQ(QProcess::execute(QStringLiteral("gfix"),
                                {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-write"),
                                 QStringLiteral("async"), folder.file(file)}),
              0);
}

} // namespace zq::test
