#pragma once

#include <QString>
#include <QStringList>

// The first start: with no central database in the data folder, the central
// database and the demo company are made there from the schema scripts
// (schema/central + schema/demo/central, schema/company + schema/demo/company).
// The company databases are the files that FIRMAD.FILE_NAME names.

inline constexpr const char* kDefaultCentralDbName = "zqkesk.fdb";

struct TDemoSetupResult {
    bool created = false; // false: the central database existed already
    QString centralPath;
    QStringList companyPaths; // databases made now
};

// Raises EZQError when a database cannot be made; nothing half-made stays.
TDemoSetupResult
EnsureDemoDatabases(const QString& dataDir,
                    const QString& centralFileName = QString::fromLatin1(kDefaultCentralDbName));

// For an installation without a server (MainServer empty): fills in DataDir
// (default: "data" beside the program) and MainDatabase (default
// zqkesk.fdb) in the ini when they are missing, then EnsureDemoDatabases.
// Does nothing for a server installation.
TDemoSetupResult PrepareFirstStart(const QString& iniFileName);
