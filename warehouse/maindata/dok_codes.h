#pragma once

#include <QString>

namespace zq::db {
class Database;
}

namespace zq::warehouse {

// The codes of a document version: its document type and transaction type
// (both trimmed) and, when asked for, its version. headSql reads the three
// columns DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON of the head whose key is
// :ID; it runs in a read-only transaction of its own. False when the version
// is unknown or a code is empty; the codes are cleared first either way.
bool ReadDokCodes(zq::db::Database& db, const QString& headSql, int headId, QString& dokTyypKood,
                  QString& tehLiikKood, int* versioon);

} // namespace zq::warehouse
