#pragma once

#include <QString>
#include <QVariant>

namespace zq::db {
class Database;
class Transaction;
} // namespace zq::db

namespace zq::payments {

// The record of one run of an import definition (IMP_SESS), as the run
// starts it.
struct ImportSessionStart {
    QString name;     // the definition's name
    QString fileName; // the file read, empty when the plug-in read none
    QString madeBy;   // the program's user
    int impDefId = 0;
    QString comments; // the user's explanation of the run
    QString checksum; // of the file, empty without one
};

// Writes the record in the transaction and answers its id. The record
// names the attachment that runs the import and its database user, so
// that the record of a run cut off (the program killed, the connection
// lost) before it kept anything can be told from one still running.
int insertImportSession(zq::db::Transaction& tr, const ImportSessionStart& start);

// Removes the records of the database user's import runs that were cut
// off with nothing kept: not finished, not deleted, their attachment gone,
// and no staged statement, journal entry or logged error of theirs. A run
// still going (its attachment is there) and every other user's runs are
// left alone, as is any record that kept something. Runs and commits in a
// short transaction of its own; answers how many records went.
int removeDeadImportSessions(zq::db::Database& db);

} // namespace zq::payments
