/*
 * Reads and writes print-form rows in two ways. loadPrintFormRow and savePrintFormRow borrow a
 * dataset that others use too, swap in the SQL for one row and put the old text back; they talk to
 * the user and turn standard exceptions into a result. PrintFormStore runs queries of its own for
 * printing, shows no messages and lets exceptions through. For a document it first reads the
 * references in the company database, then each form from the database its reference names.
 */
#include "ui/printforms/printformstore.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/user_dialogs.h"

#include <QBuffer>
#include <QLoggingCategory>

namespace zq::printforms {

namespace {

Q_LOGGING_CATEGORY(lcPrintFormStore, "zq.printforms")

// Puts the query's SQL text back when the call ends, however it ends.
class SqlRestorer {
public:
    // Takes the text at construction, so it has to exist before openRow replaces the SQL.
    explicit SqlRestorer(zq::db::QueryDataSet& query)
        : m_query(query)
        , m_sql(query.sql()) {}
    ~SqlRestorer() {
        // A destructor that lets an exception out ends the program, and this one may run while
        // another exception is already on its way, so errors from the cleanup are dropped.
        try {
            if (m_query.isEditing())
                m_query.cancel();
            m_query.close();
            m_query.setSql(m_sql);
        } catch (...) {
        }
    }
    // A copy would close the query and reset its text a second time.
    SqlRestorer(const SqlRestorer&) = delete;
    SqlRestorer& operator=(const SqlRestorer&) = delete;

private:
    zq::db::QueryDataSet& m_query;
    QString m_sql;
};

// Leaves the query open on the selected row. The caller needs a living SqlRestorer, because the
// dataset's own text is lost here.
void openRow(zq::db::QueryDataSet& query, int dokKlass, int formId, int historyId) {
    QStringList lines;
    buildPrintFormSelectSql(lines, dokKlass, formId, historyId);
    query.close();
    query.setSql(lines.join(u'\n'));
    query.open();
}

void noRow() {
    zq::util::getUserDialogs().Error(QStringLiteral("Ei leia sobivat kirjeldust andmebaasis"),
                                     QStringLiteral("Viga"));
}

} // namespace

// Class 2 and form 15 with historyId 0 give "WHERE DOK_KLASS = 2" and "AND VORM_ID = 15". With
// historyId 7 the history id alone selects the row, and dokKlass and formId are ignored. Both
// tables are read with the same columns, so the caller need not tell them apart.
void buildPrintFormSelectSql(QStringList& lines, int dokKlass, int formId, int historyId) {
    lines << QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU");
    if (historyId <= 0) {
        lines << QStringLiteral("from TRYKIVORMID") << QStringLiteral("WHERE DOK_KLASS = %1").arg(dokKlass)
              << QStringLiteral("AND VORM_ID = %1").arg(formId);
    } else {
        lines << QStringLiteral("from TRYKIVORMID_AJALUGU")
              << QStringLiteral("WHERE TRYKIVORMID_AJALUGU_ID = %1").arg(historyId);
    }
}

std::optional<PrintForm> loadPrintFormRow(zq::db::QueryDataSet& query, int dokKlass, int formId,
                                          int historyId) {
    try {
        zq::db::TransactionScope scope(*query.transaction());
        // Declared after scope and so destroyed before it: the query is closed and has its text
        // back before the transaction ends.
        SqlRestorer restore(query);
        openRow(query, dokKlass, formId, historyId);
        if (query.isEmpty()) {
            query.close();
            // Ended before the message appears, so that a transaction started here does not stay
            // open while the user reads it.
            scope.rollback();
            noRow();
            return std::nullopt;
        }
        // Both values are taken out while the row is open; what follows works without the query or
        // the transaction. The name is used only for a row without content.
        const QByteArray bytes = query.fieldByName(QStringLiteral("VORM_SISU")).asBytes();
        const QString name = query.fieldByName(QStringLiteral("VORM_NIMI")).asString().trimmed();
        query.close();
        scope.commit();
        // A row the chooser has just added holds no form yet: the designer
        // starts an empty one under the row's name.
        if (bytes.isEmpty())
            return newPrintForm(name);
        // Unreadable content is told to the user here. If the exception reached the outer handler
        // it would only be logged.
        try {
            return printFormFromBytes(bytes);
        } catch (const EPrintFormStream& e) {
            zq::util::getUserDialogs().Error(e.message(), QStringLiteral("Viga"));
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        // The caller discards its designer; the detail is only for the log.
        qCWarning(lcPrintFormStore) << "print form" << formId << "not loaded:" << e.what();
        return std::nullopt;
    }
}

namespace {

// The stored name differs from the form's: the user decides.
bool overwriteAgreed(zq::db::QueryDataSet& query, const PrintForm& form) {
    // Needs the query open on the stored row. "Arve " and "Arve" count as equal, while "arve" and
    // "Arve" differ and bring up the question. A blank stored name, as in a fresh row, is
    // overwritten without asking.
    const QString stored = query.fieldByName(QStringLiteral("VORM_NIMI")).asString().trimmed();
    if (stored.isEmpty() || stored == form.name.trimmed())
        return true;
    return zq::util::getUserDialogs().askYesNo(
        QStringLiteral("Nimi") +
            QStringLiteral(" ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?"),
        QStringLiteral("Hoiatus"));
}

// A row written by a newer program keeps what this one cannot read.
bool newerRowKept(zq::db::QueryDataSet& query) {
    const qint32 version = printFormStreamVersion(query.fieldByName(QStringLiteral("VORM_SISU")).asBytes());
    // An equal version may be overwritten; only a higher one is kept.
    if (version <= kPrintFormVersion)
        return false;
    zq::util::getUserDialogs().Error(
        QStringLiteral("Andmebaasis olev trükivorm on salvestatud programmi uuema versiooniga (vormingu "
                       "versioon %1). Seda ei kirjutata üle: uuenda programmi.")
            .arg(version),
        QStringLiteral("Viga"));
    return true;
}

} // namespace

PrintFormSaveResult savePrintFormRow(zq::db::QueryDataSet& query, int dokKlass, int formId,
                                     const PrintForm& form,
                                     const std::function<void(zq::db::Transaction&)>& afterPost) {
    zq::db::Transaction& tr = *query.transaction();
    // Must be read before the scope below, which starts a transaction when none is active.
    // Afterwards the two cases could not be told apart.
    const bool wasActive = tr.isActive();
    try {
        zq::db::TransactionScope scope(tr);
        SqlRestorer restore(query);
        openRow(query, dokKlass, formId, 0);
        if (query.isEmpty()) {
            query.close();
            noRow();
            // This and the two returns below leave without a commit; the destructors close the
            // query and end a transaction that was started here.
            return PrintFormSaveResult::NoRow;
        }
        // Comes before the question about the name, so the user is not asked to overwrite a row
        // that would be refused anyway.
        if (newerRowKept(query))
            return PrintFormSaveResult::Refused;
        if (!overwriteAgreed(query, form))
            return PrintFormSaveResult::Declined;
        // Built before the row goes into edit mode, so a failure to serialize the form changes
        // nothing in the database.
        const QByteArray bytes = printFormBytes(form);
        // The row and the relinking stand or fall together, also inside a
        // transaction that the caller keeps open.
        zq::db::SavepointScope savepoint(tr);
        try {
            query.edit();
            query.fieldByName(QStringLiteral("VORM_SISU")).setValue(bytes);
            query.fieldByName(QStringLiteral("VORM_NIMI")).setValue(form.name);
            query.post();
            query.close();
            // The dataset is posted and closed by now, so the callback sees the new row in the
            // same transaction.
            if (afterPost)
                afterPost(tr);
            // Reached only when the callback has returned too. An exception skips the release, and
            // the row goes back together with the relinking.
            savepoint.release();
        } catch (...) {
            // Only a failure between edit and post leaves the dataset editing; one raised by
            // afterPost finds it closed.
            if (query.isEditing())
                query.cancel();
            throw;
        }
        // The retaining commit keeps the transaction active for the caller who opened it. It also
        // makes permanent whatever that caller had done in it before.
        if (wasActive)
            tr.commitRetaining();
        else
            scope.commit();
        return PrintFormSaveResult::Saved;
    } catch (const std::exception& e) {
        qCWarning(lcPrintFormStore) << "print form" << formId << "not saved:" << e.what();
        return PrintFormSaveResult::Failed;
    }
}

// --- the form of a document -------------------------------------------------

int printFormIndexForLanguage(int language, const std::array<bool, 3>& hasContent) {
    // With content in the first two forms only, language 2 gives 1. With content in the first and
    // third, language 1 gives 0, because the third form is never considered for it.
    if (language == 2) {
        if (hasContent[2])
            return 2;
        if (hasContent[1])
            return 1;
    } else if (language == 1) {
        if (hasContent[1])
            return 1;
    }
    return hasContent[0] ? 0 : -1;
}

// Only references are kept, so both transactions must outlive the store.
PrintFormStore::PrintFormStore(zq::db::Transaction& central, zq::db::Transaction& company)
    : m_central(central)
    , m_company(company) {}

std::optional<StoredPrintForm> PrintFormStore::read(PrintFormSource source, int formId) const {
    // The arguments come from database columns: an unset reference arrives as 0, and the source is
    // an int cast to the enum that may match neither value. Such a reference means no form, and no
    // query is run.
    if (formId <= 0 || (source != PrintFormSource::Central && source != PrintFormSource::Company))
        return std::nullopt;
    zq::db::Transaction& tr = source == PrintFormSource::Central ? m_central : m_company;
    zq::db::TransactionScope scope(tr);
    // VORM_ID alone selects the row; the class is handed back in the result, not checked. A row
    // with empty content is returned as well, so callers test the content themselves.
    zq::db::Query q(tr, QStringLiteral("SELECT DOK_KLASS, VORM_NIMI, VORM_SISU, LAST_MOD FROM TRYKIVORMID "
                                       "WHERE VORM_ID = :VORM_ID"));
    q.setParam(QStringLiteral("VORM_ID"), formId);
    q.open();
    if (!q.next()) {
        scope.commit();
        return std::nullopt;
    }
    StoredPrintForm form;
    form.formId = formId;
    form.source = source;
    form.dokKlass = q.value(QStringLiteral("DOK_KLASS")).toInt();
    form.name = q.value(QStringLiteral("VORM_NIMI")).toString().trimmed();
    form.content = q.value(QStringLiteral("VORM_SISU")).toByteArray();
    form.lastMod = q.value(QStringLiteral("LAST_MOD")).toDateTime();
    q.close();
    scope.commit();
    return form;
}

std::optional<StoredPrintForm> PrintFormStore::formForDocument(const QString& tehLiikKood,
                                                               int language) const {
    std::array<std::optional<StoredPrintForm>, 3> forms;
    {
        zq::db::TransactionScope scope(m_company);
        zq::db::Query q(m_company, QStringLiteral("SELECT TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, "
                                                  "TRYKIVORM_OMA_2, TRYKIVORM_ID_3, TRYKIVORM_OMA_3 "
                                                  "FROM TEH_LIIK WHERE TEH_LIIK_KOOD = :KOOD"));
        q.setParam(QStringLiteral("KOOD"), tehLiikKood.trimmed());
        q.open();
        if (!q.next()) {
            scope.commit();
            return std::nullopt;
        }
        static const char* const columns[3][2] = {{"TRYKIVORM_ID", "TRYKIVORM_OMA"},
                                                  {"TRYKIVORM_ID_2", "TRYKIVORM_OMA_2"},
                                                  {"TRYKIVORM_ID_3", "TRYKIVORM_OMA_3"}};
        // The references are copied out so that this query and its scope are finished before read
        // opens another on what may be the same transaction. An id of 12 with source 1 means row
        // 12 of the central database.
        std::array<std::pair<int, int>, 3> refs;
        for (size_t i = 0; i < 3; ++i)
            refs[i] = {q.value(QLatin1String(columns[i][0])).toInt(),
                       q.value(QLatin1String(columns[i][1])).toInt()};
        q.close();
        scope.commit();
        // All three forms are loaded whatever the language, since the choice depends on which of
        // them have content. A reference that is not set stays empty.
        for (size_t i = 0; i < 3; ++i)
            forms[i] = read(PrintFormSource(refs[i].second), refs[i].first);
    }
    std::array<bool, 3> hasContent;
    for (size_t i = 0; i < 3; ++i)
        hasContent[i] = forms[i] && !forms[i]->content.isEmpty();
    const int chosen = printFormIndexForLanguage(language, hasContent);
    if (chosen < 0)
        return std::nullopt;
    return forms[size_t(chosen)];
}

std::optional<StoredPrintForm> PrintFormStore::extraForm(int tehLiikTrykivormId) const {
    // Both stay 0 when the query finds no row; read then returns nothing, so that case needs no
    // branch of its own.
    int formId = 0;
    int source = 0;
    {
        zq::db::TransactionScope scope(m_company);
        zq::db::Query q(m_company,
                        QStringLiteral("SELECT TRYKIVORM_ID, TRYKIVORM_OMA FROM TEH_LIIK_TRYKIVORMID "
                                       "WHERE TEH_LIIK_TRYKIVORM_ID = :ID"));
        q.setParam(QStringLiteral("ID"), tehLiikTrykivormId);
        q.open();
        if (q.next()) {
            formId = q.value(QStringLiteral("TRYKIVORM_ID")).toInt();
            source = q.value(QStringLiteral("TRYKIVORM_OMA")).toInt();
        }
        q.close();
        scope.commit();
    }
    std::optional<StoredPrintForm> form = read(PrintFormSource(source), formId);
    // Printing treats a row with empty content like a missing one, as formForDocument does.
    if (form && form->content.isEmpty())
        return std::nullopt;
    return form;
}

int PrintFormStore::partnerLanguage(int partnerId) const {
    if (partnerId <= 0)
        return 0;
    zq::db::TransactionScope scope(m_company);
    const QVariant v = zq::db::selectValue(m_company,
                                           QStringLiteral("SELECT KASUTA_TEIST_KEELT FROM PARTNER "
                                                          "WHERE PART_ID = :PART_ID"),
                                           {{QStringLiteral("PART_ID"), partnerId}});
    scope.commit();
    // A NULL in the column turns into 0 here, which selects the first form in
    // printFormIndexForLanguage.
    return v.toInt();
}

} // namespace zq::printforms
