#pragma once

// The scripts an earlier version of the programs ran into its databases:
// those up to a number, with the texts they had then. Without a test
// framework, so that a benchmark makes its earlier databases the same way.

#include "core/db/schema.h"
#include "core/maindata/demo_setup.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace zq::test {

// The number a script is ordered by: "0300" of "0300_chart_partners.sql"
// and of the demo rows' "demo_0300_company.sql".
inline QString scriptNumber(const QString& script) {
    return script.startsWith(QLatin1String("demo_")) ? script.mid(5, 4) : script.left(4);
}

// The scripts of a database of the kind, with the demo rows or without.
inline zq::db::SchemaRunner currentScripts(const QString& kind, bool demo) {
    if (!demo)
        return zq::db::SchemaRunner::fromFolders({zq::db::schemaRoot() + u'/' + kind});
    // The demo company as a first start makes it: with the group export.
    return kind == QLatin1String("company") ? zq::maindata::demoCompanyRunner(false)
                                            : zq::maindata::demoSchemaRunner(kind);
}

// Where the earlier texts are: tests/support/earlier_schema of the source
// tree named by ZQ_SOURCE_DIR.
inline QString earlierTextsFolder() {
    return qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/support/earlier_schema");
}

// The texts the base scripts of a kind had while they still defined the
// procedures, triggers and views themselves (before those moved into the
// folder of repeatable definitions; earlierTextsFolder() holds them);
// scripts not listed there kept theirs.
inline QString earlierScriptText(const QString& kind, const zq::db::SchemaScript& script) {
    QFile f(earlierTextsFolder() + u'/' + kind + u'/' + script.name);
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

} // namespace zq::test
