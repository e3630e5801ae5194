#pragma once

// The schema states users' databases may be in: the scripts of a commit that
// users installed, kept as tests/support/schema_states/<date>-<commit>.tar.gz
// (scripts/keep-schema-state.sh writes them). A database made from a kept
// state is what that commit's program made: its central database, its demo
// company and its leasing demo company.

#include "core/db/database.h"
#include "core/db/schema.h"
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace zq::test {

inline QString keptStatesFolder() {
    return QStringLiteral(ZQ_TEST_SOURCE_DIR "/tests/support/schema_states");
}

// Every kept state by name, oldest first (the names start with the date).
inline std::vector<std::string> keptSchemaStates() {
    std::vector<std::string> out;
    const QStringList files =
        QDir(keptStatesFolder()).entryList({QStringLiteral("*.tar.gz")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        out.push_back(f.chopped(7).toStdString());
    return out;
}

// The databases of an installation: the folders their scripts came from
// (those a state has are used) and the kind the program opens them as.
enum class KeptDatabase { Central, DemoCompany, LeasingCompany };

inline QStringList keptDatabaseFolders(KeptDatabase which) {
    switch (which) {
    case KeptDatabase::Central:
        return {QStringLiteral("central"), QStringLiteral("demo/central")};
    case KeptDatabase::DemoCompany:
        return {QStringLiteral("company"), QStringLiteral("company_groupexport"),
                QStringLiteral("demo/company"), QStringLiteral("demo/company_groupexport")};
    case KeptDatabase::LeasingCompany:
        break;
    }
    return {QStringLiteral("company"), QStringLiteral("company_leasing"), QStringLiteral("demo/company"),
            QStringLiteral("demo/company_leasing")};
}

// A kept state's scripts unpacked into a folder of their own.
class KeptSchemaStateFolder {
public:
    // Unpacks the state; ok() tells whether it could.
    explicit KeptSchemaStateFolder(const std::string& state)
        : m_root(m_folder.file(QStringLiteral("state"))) {
        const QString archive =
            keptStatesFolder() + u'/' + QString::fromStdString(state) + QStringLiteral(".tar.gz");
        m_ok = QDir().mkpath(m_root) &&
               QProcess::execute(QStringLiteral("tar"),
                                 {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), m_root}) == 0;
    }
    bool ok() const { return m_ok; }
    // The state's scripts of one database, as its program ran them.
    zq::db::SchemaRunner runner(KeptDatabase which) const {
        QStringList dirs;
        for (const QString& f : keptDatabaseFolders(which))
            if (QDir(m_root + QStringLiteral("/schema/") + f).exists())
                dirs << m_root + QStringLiteral("/schema/") + f;
        return zq::db::SchemaRunner::fromFolders(dirs);
    }
    // Makes the database at `params` as that state's program made it.
    zq::db::Database make(KeptDatabase which, const zq::db::ConnectionParams& params) const {
        return runner(which).createDatabase(params);
    }
    // The same into a local file, left detached and written without
    // waiting for the disk (writeWithoutWaiting); true when that worked.
    bool makeFile(KeptDatabase which, const QString& file) const {
        make(which, zq::db::embeddedOwnerParams(file)).detach();
        return writeWithoutWaiting(file);
    }

private:
    TempFolder m_folder;
    QString m_root;
    bool m_ok = false;
};

} // namespace zq::test
