/*
 * Moves one description between the blob column of a single database row and an editor that is
 * reached through TFormDescRowClient. Loading and saving both start a transaction scope, put the
 * row's select into the caller's query and open it; an empty result ends in a message and false.
 * Loading hands the blob to the client as a stream. Saving first compares the stored names with
 * the client's, may ask the user, and then writes blob and names in one post. An exception during
 * the transfer itself is logged and becomes false.
 */
#include "ui/framework/formdesc_store.h"

#include "core/db/dberror.h"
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
        // An exception that left a destructor would end the program, so a failing close or setSql
        // is swallowed here.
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

// Meant for catch blocks: a second error during the cleanup must not replace the one being
// handled.
void closeQuietly(zq::db::QueryDataSet& query) {
    try {
        if (query.isEditing())
            query.cancel();
        query.close();
    } catch (...) {
    }
}

QString captionOr(const QString& caption, const TFormDescRow& row) {
    return caption.isEmpty() ? row.caption : caption;
}

// The word of the last name column whose stored value is not blank and
// differs from the description's; empty when they agree.
QString mismatchWord(zq::db::QueryDataSet& query, const TFormDescRow& row, const TFormDescRowClient& client) {
    QString word;
    for (const TFormDescRowField& f : row.nameFields) {
        const QString stored = query.fieldByName(f.field).asString().trimmed();
        // A blank stored name counts as agreeing, so an empty row is filled without a question.
        if (!stored.isEmpty() && stored != client.descriptionField(f.field).trimmed())
            word = f.word;
    }
    return word;
}

constexpr std::intptr_t kIscNoPriv = 335544352; // no permission for an object
constexpr std::intptr_t kIscExcept = 335544517; // a user exception was raised

} // namespace

TFormDescRowClient::~TFormDescRowClient() = default;

// Appends to lines without clearing them, so the caller passes an empty list. With historyId above
// 0 the history id alone picks the row, and docClass and id are not used.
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
    // Declared before the restorer and so destroyed after it: on a return without commit the query
    // is closed and has its old SQL back before the scope ends.
    zq::db::TransactionScope scope(*query.transaction());
    SqlRestorer restore(query);
    openRow(query, row);
    if (query.isEmpty()) {
        query.close();
        zq::util::getUserDialogs().Error(row.texts.notFound, captionOr(row.texts.notFoundCaption, row));
        return false;
    }
    try {
        // The buffer reads from this array without owning it, so the array has to outlive the
        // stream.
        QByteArray bytes = query.fieldByName(row.contentField).asBytes();
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        client.loadDescription(stream);
        query.close();
        scope.commit();
        return true;
    } catch (const std::exception& e) {
        // The caller discards the editor; the detail is only for the log.
        qCWarning(lcFormDescStore) << "description not loaded:" << e.what();
        return false;
    }
}

bool saveFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client) {
    zq::db::TransactionScope scope(*query.transaction());
    openRow(query, row);
    if (query.isEmpty()) {
        query.close();
        zq::util::getUserDialogs().Error(row.texts.saveNotFound,
                                         captionOr(row.texts.saveNotFoundCaption, row));
        return false;
    }
    // The comparison needs the row still open and the head's pending edits taken over first. A
    // failure here closes the query and goes on to the caller, unlike a failure while writing,
    // which returns false.
    QString word;
    try {
        client.readDescriptionHead();
        word = mismatchWord(query, row, client);
    } catch (...) {
        closeQuietly(query);
        throw;
    }
    if (!word.isEmpty()) {
        const QString text =
            row.texts.mismatchPrefix + word +
            QStringLiteral(" ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?");
        if (!zq::util::getUserDialogs().askYesNo(text, captionOr(row.texts.mismatchCaption, row))) {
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
        // The names are fetched after saveDescription, which takes over the pending edits, so the
        // columns match the blob just written.
        for (const TFormDescRowField& f : row.nameFields)
            query.fieldByName(f.field).setValue(client.descriptionField(f.field));
        query.post();
        query.close();
        scope.commit();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcFormDescStore) << "description not saved:" << e.what();
        closeQuietly(query);
        if (!row.texts.refused.isEmpty() && isRightsRefusal(e))
            zq::util::getUserDialogs().Error(row.texts.refused, QStringLiteral("Viga"));
        return false;
    }
}

bool isRightsRefusal(const std::exception& error) {
    const auto* db = dynamic_cast<const zq::db::DbError*>(&error);
    if (!db)
        return false;
    // The second code covers any exception raised by a trigger or procedure, so the text must also
    // contain the rights exception's name; another user exception gives false.
    return db->hasCode(kIscNoPriv) ||
           (db->hasCode(kIscExcept) && db->firebirdText().contains(QLatin1String("E_ZQ_OIGUSED")));
}

} // namespace zq::ui
