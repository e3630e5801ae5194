#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class Database;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// The entry statistics: per user, the valid, corrected and deleted entries
// of a period of entry dates, an optional creation range and an optional
// user, from the company database's statistics procedure. The corrected and
// deleted columns are shown only to a user of role "2".
class TdmKandeStat : public QObject {
    Q_OBJECT
public:
    TdmKandeStat(zq::db::Database& company, bool roll2, QObject* owner = nullptr);
    ~TdmKandeStat() override;

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quKandeStat = nullptr;

    bool showsCorrections() const { return m_roll2; }

private:
    bool m_roll2;
};

// The count of entries and entry rows made in a period, per user, with the
// imported ones apart: the statement and its bound creation range. The
// range takes whole days: an entry made at any time of the last day counts,
// one made at the midnight after it belongs to the next period.
struct TTehtudKandeidRiduSql {
    QString sql;
    QVariantMap params;
};
TTehtudKandeidRiduSql TehtudKandeidRiduSql(const QDate& from, const QDate& to);

} // namespace zq::statements
