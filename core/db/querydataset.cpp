#include "core/db/querydataset.h"

#include "core/db/column_captions.h"
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/db/dataset_records.h"
#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/savepoint_scope.h"
#include "core/db/sqlparams.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"

#include <QHash>
#include <QSet>

using namespace zq::util;

namespace zq::db {

struct QueryDataSet::Impl {
    Transaction* tr = nullptr;
    QString sql;
    UpdateSql update;
    GeneratorField generator;
    QVariantMap params; // set with setParam, upper-case names
    std::unique_ptr<Query> cursor;
    bool keepPrepared = false;
    QString paramNamesOf; // the text paramNames were parsed from
    QStringList paramNames;
    std::vector<Field*> columns;  // the field of each select column
    std::vector<int> columnSlots; // and its slot in the rows
    // What the columns were last bound for.
    struct BoundColumns {
        QString sql;
        quint64 prepareCount = 0;
        quint64 layout = 0;
    } bound;
    bool cursorDone = true;
    bool openingEmpty = false;
    // The deferred columns: their fields (in rowSql's order) and slots,
    // the statements reading them, the key's field and column in the
    // select, how many rows read their own since the open, and the values
    // allSql read for rows not fetched yet, by key.
    DeferredColumns deferred;
    std::vector<Field*> deferredFields;
    std::vector<int> deferredSlots;
    std::unique_ptr<Query> deferredRowQ, deferredAllQ;
    const Field* deferredKey = nullptr;
    int deferredKeyColumn = -1;
    int deferredRowReads = 0;
    QHash<QString, QList<QVariant>> deferredAhead;
    int endListener = 0;
    // Tells this dataset when its transaction object is destroyed.
    int goneListener = 0;
    bool transactionGone = false;
    // The transaction every statement of the dataset runs on, started; says
    // whether there never was one or it has been destroyed since.
    Transaction& startedTransaction(const QString& dataset) {
        if (!tr)
            throw EZQError(transactionGone ? _("Andmestiku tehing on suletud")
                                           : _("Andmestikul puudub transaktsioon"),
                           dataset);
        tr->ensureStarted();
        return *tr;
    }
    // Prepared once per text and reused for every row.
    std::unique_ptr<Query> insertQ, modifyQ, deleteQ, refreshQ, generatorQ;
    // Statements for sets of columns (UpdateSql::modifySqlFor, insertSqlFor):
    // the text each set of changed columns gave under the current update
    // object, and the statement prepared for each text. The statements
    // outlive a change of the update object: a module that attaches the same
    // statements again for every document prepares each text once.
    std::map<QString, QString> modifyTextByColumns;
    std::map<QString, std::unique_ptr<Query>> statementByText;
    // What the insert table stores in a column an insert leaves out: null
    // (no value) or a number. Columns not named here are always written.
    // Read once per table for the dataset's life.
    std::map<QString, QHash<QString, std::optional<Decimal>>> insertDefaults;
    // The data fields in order, each with whether it may be left out and
    // what the table then stores, and the statement of each shape of row
    // seen (which fields are sent, '1', or left out, '0').
    struct InsertField {
        const Field* field;
        bool canOmit;
        std::optional<Decimal> stored;
    };
    struct InsertPlan {
        quint64 layout = 0;
        QString table;
        QStringList always;
        std::vector<InsertField> fields;
        std::map<std::string, Query*> statements;
    } insertPlan;
    // What a write statement's parameters and outputs are bound to, found by
    // name once per statement text and field layout, not on every row.
    struct Binding {
        QString sql;
        quint64 layout = 0;
        std::vector<std::pair<const Field*, bool>> params; // field (null: by name), old value
        std::vector<const Field*> outputs;
        bool outputsBound = false;
    };
    std::map<const Query*, Binding> bindings;
    // While a post runs: the values its statements wrote back, as they were
    // before, so that a failed post leaves the row as it found it.
    std::vector<std::pair<const Field*, QVariant>> undo;
    bool recordingUndo = false;
    Binding& bindingOf(const Query& q, quint64 layout) {
        Binding& b = bindings[&q];
        if (b.layout != layout || b.sql != q.sql()) {
            b = Binding{};
            b.sql = q.sql();
            b.layout = layout;
        }
        return b;
    }

    Query& statement(std::unique_ptr<Query>& q, const QString& text) {
        if (!q)
            q = std::make_unique<Query>(*tr, text);
        q->setTransaction(*tr);
        q->setSql(text);
        return *q;
    }

    // The statement prepared for the text, kept for the dataset's life.
    Query& statementFor(const QString& text);

    void dropStatements() {
        for (auto* q : {&insertQ, &modifyQ, &deleteQ, &refreshQ, &generatorQ, &deferredRowQ, &deferredAllQ})
            q->reset();
        modifyTextByColumns.clear();
        statementByText.clear();
        insertDefaults.clear();
        insertPlan = InsertPlan{};
        bindings.clear();
    }
};

namespace {

bool isUpdateOrDelete(Query& q) {
    const StatementType t = q.statementType();
    return t == StatementType::Update || t == StatementType::Delete;
}

} // namespace

QueryDataSet::QueryDataSet(QObject* parent)
    : DataSet(parent)
    , d(std::make_unique<Impl>()) {}

QueryDataSet::QueryDataSet(Transaction& transaction, const QString& sql, QObject* parent)
    : QueryDataSet(parent) {
    attachTransaction(&transaction);
    d->sql = sql;
}

QueryDataSet::~QueryDataSet() {
    closeForDestruction();
    attachTransaction(nullptr);
}

Transaction* QueryDataSet::transaction() const {
    return d->tr;
}

void QueryDataSet::setTransaction(Transaction* transaction) {
    if (transaction == d->tr)
        return;
    close();
    d->cursor.reset();
    d->dropStatements();
    attachTransaction(transaction);
}

void QueryDataSet::attachTransaction(Transaction* transaction) {
    if (d->tr && d->goneListener)
        d->tr->removeGoneListener(d->goneListener);
    d->goneListener = 0;
    d->tr = transaction;
    d->transactionGone = false;
    if (d->tr)
        d->goneListener = d->tr->addGoneListener([this] { transactionGone(); });
}

// The transaction object is destroyed (a closing window's, say) while this
// dataset still points at it: the dataset lets go of it and of the
// statements made on it, so that a later open is refused with a message
// instead of running on freed memory.
void QueryDataSet::transactionGone() {
    d->goneListener = 0;
    if (isActive())
        transactionEnding();
    d->cursor.reset();
    d->dropStatements();
    d->tr = nullptr;
    d->transactionGone = true;
}

const QString& QueryDataSet::sql() const {
    return d->sql;
}

void QueryDataSet::setSql(const QString& sql) {
    if (sql == d->sql)
        return;
    close();
    d->sql = sql;
}

void QueryDataSet::setKeepPrepared(bool keep) {
    d->keepPrepared = keep;
    if (d->cursor)
        d->cursor->setKeepPrepared(keep);
}

const UpdateSql& QueryDataSet::updateSql() const {
    return d->update;
}

void QueryDataSet::setUpdateSql(const UpdateSql& statements) {
    d->update = statements;
    // The prepared statements stay; which text a set of columns gets is
    // asked of the new object.
    d->modifyTextByColumns.clear();
    d->insertPlan.statements.clear();
}

void QueryDataSet::setDeferredColumns(const DeferredColumns& columns) {
    close();
    d->deferred = columns;
    d->deferredRowQ.reset();
    d->deferredAllQ.reset();
    d->deferredFields.clear();
    d->bound = {};
}

const GeneratorField& QueryDataSet::generatorField() const {
    return d->generator;
}

void QueryDataSet::setGeneratorField(const GeneratorField& generator) {
    d->generator = generator;
}

QStringList QueryDataSet::paramNames() const {
    // Every open asks; the statement text changes seldom.
    if (d->paramNamesOf != d->sql || d->paramNamesOf.isNull()) {
        d->paramNames.clear();
        for (const QString& n : parseNamedParams(d->sql).names)
            if (!d->paramNames.contains(n))
                d->paramNames << n;
        d->paramNamesOf = d->sql;
    }
    return d->paramNames;
}

void QueryDataSet::setParam(const QString& name, const QVariant& value) {
    d->params[name.toUpper()] = value;
}

QVariant QueryDataSet::param(const QString& name) const {
    return d->params.value(name.toUpper());
}

bool QueryDataSet::isParamSet(const QString& name) const {
    return d->params.contains(name.toUpper());
}

void QueryDataSet::clearParams() {
    d->params.clear();
}

QStringList QueryDataSet::masterLinkFields() const {
    const DataSet* master = masterDataSet();
    QStringList out;
    if (!master)
        return out;
    for (const QString& n : paramNames())
        if (!d->params.contains(n) && master->findField(n))
            out << n;
    return out;
}

bool QueryDataSet::followsMasterField(const QString& name) const {
    if (!masterDataSet())
        return false;
    const QStringList names = paramNames();
    // Names equal but for case have the same length: most differ there.
    return std::any_of(names.begin(), names.end(), [&](const QString& n) {
        return n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0 && !d->params.contains(n);
    });
}

void QueryDataSet::masterChanged() {
    if (!isActive())
        return;
    checkBrowseMode();
    disableControls();
    try {
        close();
        open();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

// --- reading ---------------------------------------------------------------

// The select's parameters: each as set, else the master's current field of
// that name.
void QueryDataSet::bindSelectParams(Query& q) {
    const DataSet* master = masterDataSet();
    for (const QString& n : paramNames()) {
        QVariant v = d->params.value(n);
        if (!d->params.contains(n) && master && master->isActive())
            if (const Field* f = master->findField(n))
                v = f->value();
        q.setParam(n, v);
    }
}

void QueryDataSet::internalOpen() {
    d->startedTransaction(objectName());
    if (!d->cursor) {
        d->cursor = std::make_unique<Query>(*d->tr, d->sql);
        d->cursor->setKeepPrepared(d->keepPrepared);
    }
    d->cursor->setTransaction(*d->tr);
    d->cursor->setSql(d->sql);
    bindSelectParams(*d->cursor);
    // Registered before the cursor opens, so that this dataset closes the
    // cursor itself when the transaction ends.
    if (!d->endListener)
        d->endListener = d->tr->addEndListener([this] { transactionEnding(); });
    try {
        if (d->openingEmpty)
            d->cursor->prepare(); // the columns without the rows
        else
            d->cursor->open();
    } catch (...) {
        d->tr->removeEndListener(d->endListener);
        d->endListener = 0;
        throw;
    }
    d->cursorDone = d->openingEmpty;
    // The same prepared statement over the same fields as the last open:
    // the fields stay bound as they are (a list reopened for every document
    // binds its columns once).
    if (d->bound.sql == d->sql && d->bound.prepareCount == d->cursor->prepareCount() &&
        d->bound.layout == fieldLayoutGeneration() && !d->columns.empty())
        return;
    d->columns.clear();
    d->columnSlots.clear();
    QSet<QString> seen;
    for (int i = 0; i < d->cursor->fieldCount(); ++i) {
        const FieldInfo& info = d->cursor->fieldInfo(i);
        QString name = !info.alias.isEmpty()  ? info.alias
                       : !info.name.isEmpty() ? info.name
                                              : QStringLiteral("F");
        for (int n = 1; seen.contains(name.toUpper()); ++n)
            name = (!info.alias.isEmpty() ? info.alias : info.name) + u'_' + QString::number(n);
        seen.insert(name.toUpper());
        d->columns.push_back(&bindColumnField(info, name));
    }
    bindDeferredFields();
    dropUnboundDynamicFields();
    d->bound = {d->sql, d->cursor->prepareCount(), fieldLayoutGeneration()};
}

// The data field of a statement's column, made when nobody defined it.
Field& QueryDataSet::bindColumnField(const FieldInfo& info, const QString& name) {
    const bool known = findField(name) != nullptr;
    const bool text = info.type == FieldType::Char || info.type == FieldType::VarChar;
    Field& f = bindDataField(name, info.type, text ? info.charLength() : 0, info.scale);
    if (!known) {
        // NOT NULL columns of a table must be filled before a post;
        // columns of joins, expressions and procedures are not written.
        f.setRequired(!info.nullable && !info.relation.isEmpty());
        f.setUpdatable(!info.relation.isEmpty());
    }
    f.setOrigin(info.relation.isEmpty() || info.name.isEmpty()
                    ? QString()
                    : u'"' + info.relation + QStringLiteral("\".\"") + info.name + u'"');
    return f;
}

// The deferred columns' fields, made from rowSql's columns (prepared once,
// then kept for the reads).
void QueryDataSet::bindDeferredFields() {
    d->deferredFields.clear();
    d->deferredSlots.clear();
    d->deferredKey = nullptr;
    d->deferredKeyColumn = -1;
    if (!d->deferred.isSet())
        return;
    Query& q = d->statement(d->deferredRowQ, d->deferred.rowSql);
    q.prepare();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const FieldInfo& info = q.fieldInfo(i);
        const QString name = !info.alias.isEmpty() ? info.alias : info.name;
        for (const Field* c : d->columns)
            if (c->fieldName().compare(name, Qt::CaseInsensitive) == 0)
                throw EZQError(_("Veerg '%1' on päringus kaks korda").arg(name), d->deferred.rowSql);
        d->deferredFields.push_back(&bindColumnField(info, name));
    }
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i]->fieldName().compare(d->deferred.keyField, Qt::CaseInsensitive) == 0) {
            d->deferredKey = d->columns[i];
            d->deferredKeyColumn = int(i);
        }
    if (!d->deferredKey)
        throw EZQError(_("Päringus ei ole veergu '%1'").arg(d->deferred.keyField), d->sql);
}

namespace {

// The query's current row from column first on.
QList<QVariant> valuesFrom(Query& q, int first) {
    QList<QVariant> values;
    values.reserve(q.fieldCount() - first);
    for (int i = first; i < q.fieldCount(); ++i)
        values.append(q.value(i));
    return values;
}

// Into the row's unread slots only: a value written since the fetch stays.
void fillUnread(detail::PackedRow& row, const std::vector<Field*>& fields, const QList<QVariant>& values) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (const int slot = fields[i]->slot(); row.isUnread(slot))
            row.setValue(slot, fields[i]->convertOrAsRead(values.value(qsizetype(i))));
}

} // namespace

bool QueryDataSet::internalFetchRow(detail::RowBuilder& row) {
    if (d->cursorDone || !d->cursor || !d->cursor->isOpen())
        return false;
    if (!d->cursor->next()) {
        d->cursorDone = true;
        d->cursor->close();
        return false;
    }
    if (d->columnSlots.size() != d->columns.size()) {
        // The slots are laid out after internalOpen, before the first fetch.
        d->columnSlots.clear();
        for (const Field* f : d->columns)
            d->columnSlots.push_back(f->slot());
    }
    d->cursor->packRow(d->columnSlots, row);
    if (!d->deferredFields.empty()) {
        if (d->deferredSlots.size() != d->deferredFields.size()) {
            d->deferredSlots.clear();
            for (const Field* f : d->deferredFields)
                d->deferredSlots.push_back(f->slot());
        }
        // A row the read of every row got ahead of takes its values from
        // there; any other is read in when asked for.
        const auto ahead = d->deferredAhead.isEmpty()
                               ? d->deferredAhead.end()
                               : d->deferredAhead.find(d->cursor->value(d->deferredKeyColumn).toString());
        if (ahead != d->deferredAhead.end()) {
            for (size_t i = 0; i < d->deferredSlots.size(); ++i)
                row.setValue(d->deferredSlots[i],
                             d->deferredFields[i]->convertOrAsRead(ahead->value(qsizetype(i))));
            d->deferredAhead.erase(ahead);
        } else {
            for (int slot : d->deferredSlots)
                row.setUnread(slot);
        }
    }
    return true;
}

void QueryDataSet::internalReadUnread(detail::PackedRow& row, bool current) {
    if (d->deferredFields.empty() || !d->deferredKey)
        return;
    // A few rows read one by one cost less than every row read at once; a
    // walk over the rows reads them all.
    constexpr int kRowReads = 8;
    if (current && d->deferredRowReads < kRowReads) {
        ++d->deferredRowReads;
        readDeferredOfRow(row);
    } else {
        readDeferredOfAll();
    }
    // A row the database no longer has reads as null, not again each time.
    if (row.hasUnread())
        fillUnread(row, d->deferredFields, {});
}

void QueryDataSet::readDeferredOfRow(detail::PackedRow& row) {
    d->startedTransaction(objectName());
    Query& q = d->statement(d->deferredRowQ, d->deferred.rowSql);
    q.setParam(d->deferred.keyField, row.value(d->deferredKey->slot()));
    q.open();
    if (q.next())
        fillUnread(row, d->deferredFields, valuesFrom(q, 0));
    q.close();
}

void QueryDataSet::readDeferredOfAll() {
    d->startedTransaction(objectName());
    // The stored rows waiting for their values by key, and the keys of the
    // others: what is left is kept for the rows not fetched yet.
    QHash<QString, detail::PackedRow*> waiting;
    QSet<QString> stored;
    const int keySlot = d->deferredKey->slot();
    forEachStoredRow([&](detail::PackedRow& r) {
        if (r.isNull(keySlot))
            return;
        const QString key = r.value(keySlot).toString();
        if (r.hasUnread())
            waiting.insert(key, &r);
        else
            stored.insert(key);
    });
    Query& q = d->statement(d->deferredAllQ, d->deferred.allSql);
    bindSelectParams(q);
    q.open();
    d->deferredAhead.clear();
    while (q.next()) {
        const QString key = q.value(0).toString();
        QList<QVariant> values = valuesFrom(q, 1);
        if (detail::PackedRow* r = waiting.value(key))
            fillUnread(*r, d->deferredFields, values);
        else if (canFetchMore() && !stored.contains(key))
            d->deferredAhead.insert(key, std::move(values));
    }
    q.close();
    for (detail::PackedRow* r : std::as_const(waiting))
        if (r->hasUnread())
            fillUnread(*r, d->deferredFields, {});
}

bool QueryDataSet::canFetchMore() const {
    return isActive() && !d->cursorDone && d->cursor && d->cursor->isOpen();
}

void QueryDataSet::internalClose() {
    if (d->cursor)
        d->cursor->close();
    d->deferredAhead.clear();
    d->deferredRowReads = 0;
    d->cursorDone = true;
    if (d->endListener && d->tr)
        d->tr->removeEndListener(d->endListener);
    d->endListener = 0;
}

void QueryDataSet::transactionEnding() {
    // As the transaction ends its cursors end; the rows read cannot be
    // continued or written back, so the dataset closes (a retaining commit
    // does not come here).
    try {
        close();
    } catch (...) {
        // A handler refusing to close cannot stop the transaction ending.
        DataSet::Handler before = beforeClose;
        beforeClose = nullptr;
        try {
            close();
        } catch (...) {
        }
        beforeClose = before;
    }
}

// --- writing ---------------------------------------------------------------

bool QueryDataSet::internalCanModify() const {
    return !d->update.isEmpty();
}

void QueryDataSet::bindRowParams(Query& q) {
    Impl::Binding& b = d->bindingOf(q, fieldLayoutGeneration());
    const QStringList names = q.paramNames();
    if (b.params.size() != size_t(names.size())) {
        b.params.clear();
        for (const QString& name : names) {
            const Field* f = nullptr;
            if (name.startsWith(u"OLD_") && (f = findField(name.mid(4))))
                b.params.emplace_back(f, true);
            else
                b.params.emplace_back(findField(name), false);
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const auto& [f, old] = b.params[size_t(i)];
        QVariant v;
        if (f)
            v = old ? f->oldValue() : f->value();
        else if (d->params.contains(name))
            v = d->params.value(name);
        else if (const DataSet* master = masterDataSet(); master)
            if (const Field* m = master->findField(name))
                v = m->value(); // a detail row's link to its master
        q.setParam(name, v);
    }
}

void QueryDataSet::writeBackOutputs(Query& q) {
    Impl::Binding& b = d->bindingOf(q, fieldLayoutGeneration());
    if (!b.outputsBound) {
        b.outputs.clear();
        for (int i = 0; i < q.fieldCount(); ++i) {
            const FieldInfo& info = q.fieldInfo(i);
            const Field* f = findField(info.alias.isEmpty() ? info.name : info.alias);
            b.outputs.push_back(f && f->isData() ? f : nullptr);
        }
        b.outputsBound = true;
    }
    for (size_t i = 0; i < b.outputs.size(); ++i)
        if (const Field* f = b.outputs[i]) {
            if (d->recordingUndo)
                d->undo.emplace_back(f, f->value());
            setFieldValueDirect(*f, q.value(int(i)));
        }
}

bool QueryDataSet::runRefresh() {
    if (d->update.refreshSql.isEmpty())
        return false;
    Query& q = d->statement(d->refreshQ, d->update.refreshSql);
    bindRowParams(q);
    try {
        q.open();
        const bool found = q.next();
        if (found)
            writeBackOutputs(q);
        q.close();
        return found;
    } catch (...) {
        q.close(); // no cursor outlives the refresh
        throw;
    }
}

namespace {

// A value a column refused is told with the field's label, as the field's
// own checks tell it; other failures pass as they are.
[[noreturn]] void rethrowNamingField(const DataSet& ds, const DbError& e) {
    if (const auto refusal = e.columnRefusal()) {
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field* f = ds.field(i);
            if (f->origin() != refusal->column)
                continue;
            throw DbError(refusal->isNull ? _("Väli '%1' peab olema täidetud").arg(zq::db::fieldCaption(*f))
                                          : _("'%1' ei ole sobiv väärtus väljale '%2'")
                                                .arg(refusal->value, zq::db::fieldCaption(*f)),
                          e.detail(), e.gdsCodes(), e.sqlCode(), e.sqlState());
        }
    }
    throw;
}

} // namespace

void QueryDataSet::internalPost(bool inserting) {
    const QString& text = inserting ? d->update.insertSql : d->update.modifySql;
    if (text.isEmpty())
        throw EZQError(inserting ? _("Andmestikku ei saa ridu lisada") : _("Andmestiku ridu ei saa muuta"),
                       objectName());
    Transaction& tr = d->startedTransaction(objectName());
    // Only the statements' outputs change the row here: they are recorded as
    // they are written, not the whole row read before.
    d->undo.clear();
    d->recordingUndo = true;
    struct StopRecording {
        Impl& d;
        ~StopRecording() {
            d.recordingUndo = false;
            d.undo.clear();
        }
    } stopRecording{*d};
    // A write that returns the row is one statement: Firebird undoes a failed
    // statement whole, triggers included, so only a write followed by a
    // refresh needs a savepoint around both.
    const bool single = d->update.writesReturnRow;
    std::optional<SavepointScope> savepoint;
    if (!single)
        savepoint.emplace(tr);
    try {
        Query& q = inserting ? insertStatement() : modifyStatement();
        bindRowParams(q);
        q.execute();
        // A searched update with RETURNING reports itself as a procedure
        // call; it changed nothing when no row matched.
        if (!inserting && (single || isUpdateOrDelete(q)) && q.rowsAffected() == 0)
            throw EZQError(_("Kirjet ei leitud: teine kasutaja võis selle vahepeal muuta või kustutada"),
                           q.describe());
        writeBackOutputs(q);
        if (savepoint) {
            runRefresh();
            savepoint->release();
        }
    } catch (...) {
        // The write and the refresh are undone before the row's values.
        savepoint.reset();
        // Values the statement returned before the failure are undone too.
        d->recordingUndo = false;
        for (auto it = d->undo.rbegin(); it != d->undo.rend(); ++it)
            setFieldValueDirect(*it->first, it->second);
        try {
            throw;
        } catch (const DbError& e) {
            rethrowNamingField(*this, e);
        }
    }
}

namespace {

// A value counts as changed unless it is the same value of the same type:
// a null and an empty text differ, and so may the stored and typed forms of
// one number (then the column is written, as it always was).
bool sameValue(const QVariant& a, const QVariant& b) {
    return a.isValid() == b.isValid() && a.metaType() == b.metaType() && a == b;
}

// Plenty for the few shapes of row a window writes; past it the cache
// starts again.
constexpr size_t kMaxColumnStatements = 64;

} // namespace

Query& QueryDataSet::modifyStatement() {
    if (!d->update.modifySqlFor)
        return d->statement(d->modifyQ, d->update.modifySql);
    QStringList changed;
    for (int i = 0; i < fieldCount(); ++i) {
        const Field& f = *field(i);
        if (f.isData() && !storedAsBeforeEdit(f) && !sameValue(f.value(), f.oldValue()))
            changed << f.fieldName();
    }
    if (changed.isEmpty())
        return d->statement(d->modifyQ, d->update.modifySql);
    const QString key = changed.join(QLatin1Char(';'));
    auto text = d->modifyTextByColumns.find(key);
    if (text == d->modifyTextByColumns.end()) {
        if (d->modifyTextByColumns.size() >= kMaxColumnStatements)
            d->modifyTextByColumns.clear();
        text = d->modifyTextByColumns.emplace(key, d->update.modifySqlFor(changed)).first;
    }
    return d->statementFor(text->second);
}

Query& QueryDataSet::Impl::statementFor(const QString& text) {
    auto it = statementByText.find(text);
    if (it == statementByText.end()) {
        if (statementByText.size() >= kMaxColumnStatements) {
            statementByText.clear();
            insertPlan.statements.clear();
            bindings.clear();
        }
        it = statementByText.emplace(text, std::make_unique<Query>(*tr, text)).first;
    }
    it->second->setTransaction(*tr);
    return *it->second;
}

namespace {

// What a column's default source ("DEFAULT 0", "DEFAULT NULL") makes the
// table store when an insert leaves the column out: nothing when the
// default is anything but a plain number or null (a text, a date, an
// expression), so that such a column is always written.
std::optional<std::optional<Decimal>> storedWhenLeftOut(const QString& defaultSource) {
    QString text = defaultSource.trimmed();
    if (text.isEmpty())
        return std::optional<Decimal>{};
    if (text.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
        text = text.mid(7).trimmed();
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return std::optional<Decimal>{};
    if (const std::optional<Decimal> number = Decimal::parse(text))
        return std::optional<Decimal>{*number};
    return std::nullopt;
}

// Whether the field holds what the table stores when the column is left out.
bool holdsStored(const Field& f, const std::optional<Decimal>& stored) {
    if (!stored)
        return f.isNull();
    if (f.isNull())
        return false;
    const QVariant v = f.value();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble() == stored->toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return Decimal(v.toLongLong(), 0) == *stored;
    default:
        return v.metaType() == QMetaType::fromType<Decimal>() && v.value<Decimal>() == *stored;
    }
}

} // namespace

Query& QueryDataSet::insertStatement() {
    if (!d->update.insertSqlFor)
        return d->statement(d->insertQ, d->update.insertSql);
    // Which fields may be left out, found once per field layout; a row then
    // only tells which of them hold what the table stores.
    Impl::InsertPlan& plan = d->insertPlan;
    if (plan.layout != fieldLayoutGeneration() || plan.table != d->update.insertTable ||
        plan.always != d->update.insertAlways) {
        auto defaults = d->insertDefaults.find(d->update.insertTable);
        if (defaults == d->insertDefaults.end()) {
            Query q(
                *d->tr,
                QStringLiteral(
                    "SELECT TRIM(RF.RDB$FIELD_NAME), "
                    "CAST(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) AS VARCHAR(2000)) "
                    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$IDENTITY_TYPE IS NULL "
                    "AND F.RDB$COMPUTED_BLR IS NULL"));
            q.setParam(QStringLiteral("T"), d->update.insertTable);
            q.open();
            QHash<QString, std::optional<Decimal>> read;
            bool found = false;
            while (q.next()) {
                found = true;
                if (const auto stored = storedWhenLeftOut(q.value(1).toString()))
                    read.insert(q.value(0).toString(), *stored);
            }
            if (!found)
                throw EZQError(_("Tabelit '%1' ei leitud").arg(d->update.insertTable), objectName());
            defaults = d->insertDefaults.emplace(d->update.insertTable, std::move(read)).first;
        }
        plan = Impl::InsertPlan{};
        plan.layout = fieldLayoutGeneration();
        plan.table = d->update.insertTable;
        plan.always = d->update.insertAlways;
        for (int i = 0; i < fieldCount(); ++i) {
            const Field* f = field(i);
            if (!f->isData())
                continue;
            const auto it = defaults->second.constFind(f->fieldName());
            const bool canOmit = it != defaults->second.constEnd() && !plan.always.contains(f->fieldName());
            plan.fields.push_back({f, canOmit, canOmit ? *it : std::nullopt});
        }
    }
    std::string shape(plan.fields.size(), '1');
    for (size_t i = 0; i < plan.fields.size(); ++i)
        if (plan.fields[i].canOmit && holdsStored(*plan.fields[i].field, plan.fields[i].stored))
            shape[i] = '0';
    auto known = plan.statements.find(shape);
    if (known == plan.statements.end()) {
        QStringList columns;
        for (size_t i = 0; i < plan.fields.size(); ++i)
            if (shape[i] == '1')
                columns << plan.fields[i].field->fieldName();
        known = plan.statements.emplace(shape, &d->statementFor(d->update.insertSqlFor(columns))).first;
    }
    known->second->setTransaction(*d->tr);
    return *known->second;
}

void QueryDataSet::internalDelete() {
    if (d->update.deleteSql.isEmpty())
        throw EZQError(_("Andmestiku ridu ei saa kustutada"), objectName());
    d->startedTransaction(objectName());
    Query& q = d->statement(d->deleteQ, d->update.deleteSql);
    bindRowParams(q);
    q.execute();
    if (isUpdateOrDelete(q) && q.rowsAffected() == 0)
        throw EZQError(_("Kirjet ei leitud: teine kasutaja võis selle vahepeal muuta või kustutada"),
                       q.describe());
}

void QueryDataSet::applyGenerator() {
    const Field* f = findField(d->generator.field);
    if (!f)
        throw EZQError(_("Välja '%1' ei leitud").arg(d->generator.field), objectName());
    d->startedTransaction(objectName());
    // One prepared statement for every new row, not one per row.
    if (!d->generatorQ)
        d->generatorQ = std::make_unique<Query>(*d->tr);
    d->generatorQ->setTransaction(*d->tr);
    setFieldValueDirect(*f,
                        qlonglong(GetGenId(*d->generatorQ, d->generator.generator, d->generator.increment)));
}

void QueryDataSet::internalInitRecord() {
    if (d->generator.isSet() && d->generator.apply == GeneratorApply::OnNewRecord)
        applyGenerator();
}

void QueryDataSet::internalBeforePost(bool inserting) {
    if (!inserting || !d->generator.isSet() || d->generator.apply != GeneratorApply::OnPost)
        return;
    const Field* f = findField(d->generator.field);
    if (f && f->isNull())
        applyGenerator();
}

// --- refreshing ------------------------------------------------------------

void QueryDataSet::refreshRecord() {
    if (!isActive() || isEmpty())
        return;
    checkBrowseMode();
    if (!d->tr)
        return;
    d->tr->ensureStarted();
    if (runRefresh())
        currentRowUpdated();
}

void QueryDataSet::openEmpty() {
    if (isActive())
        return;
    d->openingEmpty = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{d->openingEmpty};
    open();
}

void QueryDataSet::requery() {
    if (!isActive()) {
        open();
        return;
    }
    checkBrowseMode();
    const int row = recNo();
    disableControls();
    try {
        close();
        open();
        if (row > 1)
            moveBy(row - 1);
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void QueryDataSet::refresh() {
    if (!isActive())
        return;
    checkBrowseMode();
    if (!d->update.refreshSql.isEmpty() && !isEmpty())
        refreshRecord();
    else
        requery();
}

} // namespace zq::db
