/*
 * Moves one posting description between a database row and the editor behind TContDescRowClient.
 * Both directions borrow the caller's dataset: they start a transaction scope, remember the
 * statement, open the row by id and pass the bytes through an in-memory buffer. Failures while the
 * description is transferred are logged and become false, while an error from opening the row
 * reaches the caller.
 */
#include "ledger/autopost/contdesc_store.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"

#include <QBuffer>
#include <QLoggingCategory>

namespace zq::autopost {

namespace {

Q_LOGGING_CATEGORY(lcContDescStore, "zq.contdesc")

const QString kNoRow = QStringLiteral("Ei leia sobivat konteeringut andmebaasis");

// Puts the dataset's statement and parameters back when the call ends,
// however it ends.
class StatementRestorer {
public:
    // Copies the SQL text, so the object must be made before openRow replaces the statement.
    explicit StatementRestorer(zq::db::QueryDataSet& query)
        : m_query(query)
        , m_sql(query.sql()) {}
    // Nothing may leave a destructor that can run while another exception unwinds, so errors are
    // swallowed. Both callers declare this object after the transaction scope, so the dataset is
    // closed and restored before the scope ends.
    ~StatementRestorer() {
        try {
            m_query.close();
            m_query.clearParams();
            m_query.setSql(m_sql);
        } catch (...) {
        }
    }
    StatementRestorer(const StatementRestorer&) = delete;
    StatementRestorer& operator=(const StatementRestorer&) = delete;

private:
    zq::db::QueryDataSet& m_query;
    QString m_sql;
};

// One parameter serves both tables: with historyId 7 the value 7 is bound and id is ignored, with
// historyId 0 id is bound.
void openRow(zq::db::QueryDataSet& query, bool central, int id, int historyId) {
    query.close();
    query.setSql(contDescSelectSql(central, historyId));
    query.setParam(QStringLiteral("ID"), historyId > 0 ? historyId : id);
    query.open();
}

} // namespace

TContDescRowClient::~TContDescRowClient() = default;

// KPLAAN_ID is selected for central rows alone, so callers must read that field under the same
// central flag they passed here.
QString contDescSelectSql(bool central, int historyId) {
    QString sql = QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI");
    if (central)
        sql += QStringLiteral(", KPLAAN_ID");
    if (historyId < 1)
        sql += QStringLiteral(" from KONTEERINGUD WHERE KONT_ID = :ID");
    else
        sql += QStringLiteral(" from KONTEERINGUD_AJALUGU WHERE KONTEERINGUD_AJALUGU_ID = :ID");
    return sql;
}

bool loadContDescRow(zq::db::QueryDataSet& query, int id, int historyId, bool central,
                     TContDescRowClient& client) {
    zq::db::TransactionScope scope(*query.transaction());
    StatementRestorer restore(query);
    openRow(query, central, id, historyId);
    if (query.isEmpty()) {
        query.close();
        zq::util::getUserDialogs().Error(kNoRow, QStringLiteral("Viga"));
        return false;
    }
    try {
        // The content is copied out and the dataset closed before the editor runs. The buffer
        // works directly on bytes, which must therefore outlive the stream.
        QByteArray bytes = query.fieldByName(QStringLiteral("KONT_SISU")).asBytes();
        QString chartKind;
        if (central)
            chartKind = query.fieldByName(QStringLiteral("KPLAAN_ID")).asString().trimmed();
        query.close();
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // A null pointer tells the editor that the row has no chart kind column, which differs
        // from a central row whose kind is blank.
        client.loadDescription(stream, central ? &chartKind : nullptr);
        scope.commit();
        return true;
    } catch (const std::exception& e) {
        // The opener discards the editor; the detail is only for the log.
        qCWarning(lcContDescStore) << "posting description not loaded:" << e.what();
        return false;
    }
}

bool saveContDescRow(zq::db::QueryDataSet& query, int id, bool central, TContDescRowClient& client) {
    zq::db::TransactionScope scope(*query.transaction());
    StatementRestorer restore(query);
    // History id 0 selects KONTEERINGUD, so a save goes to the current row even when the editor
    // shows a history version.
    openRow(query, central, id, 0);
    if (query.isEmpty()) {
        query.close();
        zq::util::getUserDialogs().Error(kNoRow, QStringLiteral("Viga"));
        return false;
    }
    const QString stored = query.fieldByName(QStringLiteral("KONTO_NIMI")).asString().trimmed();
    // Compares the row as it is now with the name the editor last knew. A stored "Ost " against
    // "Ost" asks nothing; "Ost" against "Müük" asks first.
    if (!stored.isEmpty() && stored != client.storedName().trimmed()) {
        const QString text =
            QStringLiteral("Konteeringu nimi") +
            QStringLiteral(" ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?");
        if (!zq::util::getUserDialogs().askYesNo(text, QStringLiteral("Hoiatus"))) {
            query.close();
            return false;
        }
    }
    try {
        query.edit();
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        // A refusal by the editor is raised as an error so that it takes the same cancelling path
        // as a database failure. The fields are set after the whole stream was written.
        if (!client.saveDescription(stream))
            throw zq::util::EZQError(QStringLiteral("Konteeringukirjeldusel peab olema nimi"));
        query.fieldByName(QStringLiteral("KONT_SISU")).setValue(bytes);
        query.fieldByName(QStringLiteral("KONTO_NIMI")).setValue(client.descriptionName());
        if (central) {
            const QString kind = client.chartKind().trimmed();
            // A blank kind is passed as an empty QVariant, not as empty text.
            query.fieldByName(QStringLiteral("KPLAAN_ID")).setValue(kind.isEmpty() ? QVariant() : kind);
        }
        query.post();
        query.close();
        // A transaction that was already active belongs to the caller, so it is committed
        // retaining and stays usable; earlier uncommitted work in it is committed too.
        if (scope.ownsTransaction())
            scope.commit();
        else
            query.transaction()->commitRetaining();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcContDescStore) << "posting description not saved:" << e.what();
        try {
            // The failure may come after post has ended the edit state, so cancel depends on it.
            // An error during this cleanup must not replace the false result.
            if (query.isEditing())
                query.cancel();
            query.close();
        } catch (...) {
        }
        return false;
    }
}

} // namespace zq::autopost
