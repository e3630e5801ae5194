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
#include <QStringList>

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

// The texts the base scripts of a kind had while they still defined the
// procedures, triggers and views themselves (before those moved into the
// folder of repeatable definitions; tests/support/earlier_schema holds
// them); scripts not listed there kept theirs.
inline QString earlierScriptText(const QString& kind, const zq::db::SchemaScript& script) {
    QFile f(qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/support/earlier_schema/") + kind +
            u'/' + script.name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : script.text;
}

// The scripts an earlier version ran into a database of the kind: those
// numbered at most `cut`, in the base folder and the demo folder alike, with
// the texts they had then, the demo rows after the base scripts.
inline zq::db::SchemaRunner scriptsUpTo(const QString& kind, const QString& cut, bool demo = true) {
    const QString root = zq::db::schemaRoot() + u'/';
    std::vector<zq::db::SchemaScript> out;
    for (const QString& folder : demo ? QStringList{kind, QStringLiteral("demo/") + kind} : QStringList{kind})
        for (zq::db::SchemaScript s : zq::db::loadSchemaScripts(root + folder)) {
            if (s.stage == zq::db::SchemaStage::Repeatable || scriptNumber(s.name) > cut)
                continue;
            if (folder == kind)
                s.text = earlierScriptText(kind, s);
            s.stage = zq::db::SchemaStage::Versioned;
            out.push_back(s);
        }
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
