// A program that starts an import run's record as the bank-statement import
// does and is then killed by the test (ImportSessionKill), as a user's
// program killed in the middle of an import:
//
//   zq_test_import_session_child DATABASE USER PASSWORD ROLE STAGE
//
// STAGE "empty": the record is committed, as the import commits it before
// its first row, and nothing more; "staged": a statement header of the run
// is committed too; "finished": the run ends as an import that finished.
// It prints "ready ID" (the record's id) and waits for its end.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "posting/payments/import_sessions.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: %s DATABASE USER PASSWORD ROLE empty|staged|finished\n", argv[0]);
        return 2;
    }
    try {
        zq::db::ConnectionParams p;
        p.database = args[1];
        p.user = args[2];
        p.password = args[3];
        p.role = args[4];
        zq::db::Database db = zq::db::Database::attach(p);
        zq::db::Transaction tr(db);
        const int id =
            zq::payments::insertImportSession(tr, {.name = QStringLiteral("Pangaväljavõte"),
                                                   .fileName = QStringLiteral("/tmp/valjavote.xml"),
                                                   .madeBy = args[2],
                                                   .impDefId = 5270,
                                                   .comments = QStringLiteral("jaanuar"),
                                                   .checksum = {}});
        tr.commitRetaining();
        if (args[5] == QLatin1String("staged")) {
            zq::db::Query(tr,
                          QStringLiteral("INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID, OMA_PANGA_BIC) VALUES "
                                         "(GEN_ID(GEN_PVV_PAIS_ID, 1), %1, 'HABAEE2X')")
                              .arg(id))
                .execute();
            tr.commitRetaining();
        } else if (args[5] == QLatin1String("finished")) {
            zq::db::Query(tr, QStringLiteral("UPDATE IMP_SESS SET FINISHED = CURRENT_TIMESTAMP WHERE "
                                             "IMP_SESS_ID = %1")
                                  .arg(id))
                .execute();
            tr.commitRetaining();
        }
        std::printf("ready %d\n", id);
        std::fflush(stdout);
        // The import goes on until the program is killed.
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(e.detail()));
        return 1;
    }
}
