#include "ui/framework/formdesc_store.h"

#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/user_dialogs.h"

#include <QBuffer>
#include <QLoggingCategory>

namespace zq::ui {

namespace {

Q_LOGGING_CATEGORY(lcFormDescStore, "zq.formdesc")

// Puts the query's SQL text back when the call ends, however it ends.
class SqlRestorer {
public:
    explicit SqlRestorer(zq::db::QueryDataSet& query)
        : m_query(query)
        , m_sql(query.sql()) {}
    ~SqlRestorer() {
        try {
            m_query.close();
            m_query.setSql(m_sql);
        } catch (...) {
        }
    }
    SqlRestorer(const SqlRestorer&) = delete;
    SqlRestorer& operator=(const SqlRestorer&) = delete;

private:
    zq::db::QueryDataSet& m_query;
    QString m_sql;
};

void openRow(zq::db::QueryDataSet& query, const TFormDescRow& row) {
    query.close();
    query.setSql(row.selectSql.join(u'\n'));
    query.open();
}

} // namespace

TFormDescRowClient::~TFormDescRowClient() = default;

void buildFormDescSelectSql(QStringList& lines, int docClass, int id, int historyId) {
    lines << QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU");
    if (historyId <= 0) {
        lines << QStringLiteral("from EKRAANIVORMID") << QStringLiteral("WHERE DOK_KLASS = %1").arg(docClass)
              << QStringLiteral("AND VORM_ID = %1").arg(id);
    } else {
        lines << QStringLiteral("from EKRAANIVORMID_AJALUGU")
              << QStringLiteral("WHERE EKRAANIVORMID_AJALUGU_ID = %1").arg(historyId);
    }
}

bool loadFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client) {
    zq::db::TransactionScope scope(*query.transaction());
    SqlRestorer restore(query);
    openRow(query, row);
    if (query.isEmpty()) {
        query.close();
        zq::util::getUserDialogs().Error(QStringLiteral("Ei leia sobivat kirjeldust andmebaasis"),
                                         QStringLiteral("Viga"));
        return false;
    }
    try {
        QByteArray bytes = query.fieldByName(row.contentField).asBytes();
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        client.loadDescription(stream);
        query.close();
        scope.commit();
        return true;
    } catch (const std::exception& e) {
        // The caller discards the editor; the detail is only for the log.
        qCWarning(lcFormDescStore) << "screen form not loaded:" << e.what();
        return false;
    }
}

bool saveFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client) {
    zq::db::TransactionScope scope(*query.transaction());
    openRow(query, row);
    if (query.isEmpty()) {
        query.close();
        zq::util::getUserDialogs().Error(QStringLiteral("Viga: Ei leia sobivat kirjeldust andmebaasis"),
                                         row.caption);
        return false;
    }
    client.readDescriptionHead();
    const QString stored = query.fieldByName(row.nameField).asString().trimmed();
    if (!stored.isEmpty() && stored != client.descriptionName().trimmed()) {
        const QString text =
            QStringLiteral("Hoiatus: ") + QStringLiteral("Nimi") +
            QStringLiteral(" ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?");
        if (!zq::util::getUserDialogs().askYesNo(text, row.caption)) {
            query.close();
            return false;
        }
    }
    try {
        query.edit();
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        client.saveDescription(stream);
        query.fieldByName(row.contentField).setValue(bytes);
        query.fieldByName(row.nameField).setValue(client.descriptionName());
        query.post();
        query.close();
        scope.commit();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcFormDescStore) << "screen form not saved:" << e.what();
        try {
            if (query.isEditing())
                query.cancel();
            query.close();
        } catch (...) {
        }
        return false;
    }
}

} // namespace zq::ui
