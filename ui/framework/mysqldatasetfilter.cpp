/*
 * Rewrites the statement of a query dataset with a condition and a sort, and keeps that state
 * under the dataset's key. A window collects atoms with BeginFilter and AddFilterAtom, and
 * ApplyFilter joins them; SetDataSetWhere and SetDataSetSort skip the atoms. All three go through
 * RebuildDataSetSQL and store the new condition or sort only after it succeeds, so a refused one
 * leaves the last accepted state in place. Every rewrite starts from the saved first statement, so
 * conditions do not pile up.
 */
#include "ui/framework/mysqldatasetfilter.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/sql_clauses.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

#include <exception>

using namespace zq::util;

namespace zq::ui {

namespace {

Q_LOGGING_CATEGORY(lcFilterErrors, "zq.errors")

// The sort items for the field: by number, by the key fields of a lookup
// field, or the text itself (which may be a list of fields).
QString sortExpression(zq::db::DataSet& ds, const QString& sortField, bool byNumber) {
    if (sortField.isEmpty())
        return {};
    zq::db::Field* field = ds.findField(sortField);
    if (field && field->isLookup())
        field = ds.findField(field->keyFields());
    // A text that names no field goes on as it stands, so "A;B" later becomes two items.
    if (!field)
        return sortField;
    if (byNumber) {
        // The select column's number: calculated and lookup fields defined
        // before the data fields are not columns of the statement.
        int column = 0;
        // The field itself is included, which makes the number count from 1: for a data field, a
        // calculated field and then the wanted data field, the result is 2.
        for (int i = 0; i <= field->index(); ++i)
            if (ds.field(i)->isData())
                ++column;
        return QString::number(column);
    }
    return field->fieldName();
}

// Items split at ";" and ",", trimmed, " DESC" added when descending.
QStringList sortItems(const QString& expression, bool descending) {
    QStringList items;
    for (QString item : expression.split(QRegularExpression(QStringLiteral("[;,]")))) {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        // An item with its own direction keeps it: "A; B desc" sorted descending gives "A DESC"
        // and "B desc".
        if (descending && !item.toUpper().contains(QLatin1String(" DESC")))
            item += QStringLiteral(" DESC");
        items << item;
    }
    return items;
}

// Rethrows the stored exception to get its type back. An exception of an unknown type gives an
// empty text.
QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EZQError& e) {
        // The user sees the clean text; Firebird's whole status goes to the log.
        if (!e.detail().isEmpty())
            qCWarning(lcFilterErrors).noquote() << "rewritten statement refused:" << e.detail();
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

} // namespace

TMySQLDataSetFilter::TMySQLDataSetFilter(QString key, zq::db::DataSet* dataSet)
    : Key(std::move(key))
    , DataSet(dataSet) {}

// Drops atoms left from an unfinished round; the applied ones stay until ApplyFilter succeeds.
// Because the filter is now pending even without atoms, ApplyFilter after this call alone runs
// with an empty condition.
void TMySQLDataSetFilter::BeginFilter() {
    CancelFilter();
    FilterPending = true;
}

// Keeps one pending atom per field key: a second call with the same key replaces all its values.
// It also works without BeginFilter, then adding to what is already pending.
void TMySQLDataSetFilter::AddFilterAtom(const QString& fieldKey, const QString& text,
                                        const QString& description, const QString& condition, int excluded,
                                        quint8 flag, const QVariantMap& params) {
    auto it = std::find_if(PendingAtoms.begin(), PendingAtoms.end(),
                           [&](const MYSQLFILTERATOM& a) { return a.FieldKey == fieldKey; });
    if (it == PendingAtoms.end()) {
        PendingAtoms.push_back({});
        // push_back can move the vector's storage, so the iterator is taken again.
        it = PendingAtoms.end() - 1;
    }
    it->FieldKey = fieldKey;
    it->Text = text;
    it->Description = description;
    it->Condition = condition;
    it->Excluded = excluded;
    it->Flag = flag;
    it->Params = params;
    FilterPending = true;
}

bool TMySQLDataSetFilter::ApplyFilter() {
    if (!FilterPending)
        return true;
    QStringList conditions;
    QVariantMap params;
    for (const MYSQLFILTERATOM& atom : PendingAtoms) {
        // Such an atom adds nothing to the statement but still moves to AppliedAtoms, where
        // GetFilterAtom finds its text.
        if (atom.Excluded != 0 || atom.Condition.isEmpty())
            continue;
        conditions << atom.Condition;
        // All atoms share one map, so when two of them use the same parameter name the later value
        // wins.
        params.insert(atom.Params);
    }
    const QString condition = conditions.join(QStringLiteral(" AND "));
    // On failure the atoms stay pending, so the caller can apply again or cancel.
    if (!DataSet || !RebuildDataSetSQL(condition, params, SortField, SortByNumber, SortDesc))
        return false;
    WhereCondition = condition;
    WhereParams = params;
    AppliedAtoms = std::move(PendingAtoms);
    // A moved-from vector has no specified contents; clear makes it surely empty for the next
    // round.
    PendingAtoms.clear();
    FilterPending = false;
    return true;
}

void TMySQLDataSetFilter::CancelFilter() {
    if (!FilterPending)
        return;
    PendingAtoms.clear();
    FilterPending = false;
}

// Reads applied atoms, not pending ones. When the key is not found, text and description keep what
// the caller had in them.
bool TMySQLDataSetFilter::GetFilterAtom(const QString& fieldKey, QString& text, QString& description) const {
    for (const MYSQLFILTERATOM& atom : AppliedAtoms) {
        if (atom.FieldKey == fieldKey) {
            text = atom.Text;
            description = atom.Description;
            return true;
        }
    }
    return false;
}

bool TMySQLDataSetFilter::RebuildDataSetSQL(const QString& condition, const QVariantMap& params,
                                            const QString& sortField, bool byNumber, bool descending) {
    // DataSet is a QPointer and turns null when the dataset is destroyed, so a state that has
    // outlived its window ends here with false.
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(DataSet.data());
    if (!ds)
        return false;
    const QStringList items = sortItems(sortExpression(*ds, sortField, byNumber), descending);
    // Checked before anything is saved or changed, so a refused sort leaves the dataset and this
    // state as they were.
    for (const QString& item : items)
        if (!sql::isSortItem(item))
            return false;
    const QString current = ds->sql();
    // Saved once per state. A window opened again binds a new dataset to the same state, which is
    // then rewritten from this first statement and not from its own.
    if (!InitialSaved) {
        InitialSQL = current;
        InitialSaved = true;
    }
    QString statement = sql::addCondition(InitialSQL, condition);
    statement = sql::replaceOrderBy(statement, items);
    bool sameParams = true;
    for (auto it = params.begin(); it != params.end() && sameParams; ++it)
        sameParams = ds->isParamSet(it.key()) && ds->param(it.key()) == it.value();
    // Skips the close and reopen when neither the text nor a parameter value would change.
    if (statement == current && sameParams)
        return true;

    // Read before the statement changes, because the steps below can close the dataset; the
    // reopening, the way back and enableControls all depend on this earlier answer.
    const bool wasOpen = ds->isActive();
    // The old values have to be copied now, since setParam below overwrites them and the way back
    // needs them.
    QVariantMap previousParams;
    for (auto it = params.begin(); it != params.end(); ++it)
        previousParams.insert(it.key(), ds->param(it.key()));
    if (wasOpen)
        ds->disableControls();
    bool ok = true;
    try {
        // The wait cursor ends with the try block, so it is gone before the error dialog opens.
        TCursorScope cursor(CursorShape::SqlWait);
        ds->setSql(statement);
        for (auto it = params.begin(); it != params.end(); ++it)
            ds->setParam(it.key(), it.value());
        // The same statement with new values is still open: read it again.
        if (wasOpen) {
            ds->close();
            ds->open();
        }
    } catch (...) {
        ok = false;
        getUserDialogs().Error(messageOf(std::current_exception()), QStringLiteral("SQL Error"));
        try {
            // The statement from just before this call goes back, not the designed one, so an
            // earlier filter or sort survives.
            ds->setSql(current);
            for (auto it = previousParams.begin(); it != previousParams.end(); ++it)
                ds->setParam(it.key(), it.value());
            if (wasOpen)
                ds->open();
        } catch (...) {
            // The previous statement opened before; when it no longer does,
            // the dataset stays closed and the caller sees false.
        }
    }
    if (wasOpen)
        ds->enableControls();
    return ok;
}

TMySQLDataSetFilters::TMySQLDataSetFilters() = default;
TMySQLDataSetFilters::~TMySQLDataSetFilters() = default;

QString dataSetFilterKey(const zq::db::DataSet& dataSet) {
    const QObject* owner = dataSet.parent();
    if (!owner)
        return dataSet.objectName();
    return owner->objectName() + u'.' + dataSet.objectName();
}

// States are matched by name, not by object. Two live datasets with the same key share one state,
// which points at the one asked for last.
TMySQLDataSetFilter& TMySQLDataSetFilters::GetDataSetFilter(zq::db::DataSet& dataSet) {
    const QString key = dataSetFilterKey(dataSet);
    for (const auto& f : m_filters) {
        if (f->Key == key) {
            f->DataSet = &dataSet;
            return *f;
        }
    }
    // Each state is allocated on its own, so references handed out earlier stay valid when the
    // vector grows.
    m_filters.push_back(std::make_unique<TMySQLDataSetFilter>(key, &dataSet));
    return *m_filters.back();
}

bool TMySQLDataSetFilters::SetDataSetWhere(zq::db::DataSet& dataSet, const QString& condition,
                                           const QVariantMap& params) {
    // Tested before GetDataSetFilter, so that no state is made for a dataset that cannot be
    // rewritten.
    if (!qobject_cast<zq::db::QueryDataSet*>(&dataSet))
        return false;
    TMySQLDataSetFilter& f = GetDataSetFilter(dataSet);
    if (!f.RebuildDataSetSQL(condition, params, f.SortField, f.SortByNumber, f.SortDesc))
        return false;
    f.WhereCondition = condition;
    f.WhereParams = params;
    return true;
}

bool TMySQLDataSetFilters::SetDataSetSort(zq::db::DataSet& dataSet, const QString& fieldName, bool descending,
                                          bool toggle, bool byNumber) {
    if (!qobject_cast<zq::db::QueryDataSet*>(&dataSet))
        return false;
    TMySQLDataSetFilter& f = GetDataSetFilter(dataSet);
    // Toggling the field already sorted by ignores the descending argument: NAME ascending becomes
    // descending, and the next call turns it back. Another field takes the argument as given.
    if (toggle && fieldName == f.SortField)
        descending = !f.SortDesc;
    if (!f.RebuildDataSetSQL(f.WhereCondition, f.WhereParams, fieldName, byNumber, descending))
        return false;
    f.SortField = fieldName;
    f.SortDesc = descending;
    f.SortByNumber = byNumber;
    return true;
}

bool IsUnionSelect(const zq::db::DataSet& dataSet) {
    const auto* ds = qobject_cast<const zq::db::QueryDataSet*>(&dataSet);
    if (!ds)
        return false;
    QString text = ds->sql().toUpper();
    // The search needs a space on both sides of the word, so line breaks and tabs count as spaces;
    // a UNION on a line of its own is found, and so is UNION ALL.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return text.contains(QLatin1String(" UNION "));
}

} // namespace zq::ui
