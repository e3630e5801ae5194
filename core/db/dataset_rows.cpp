// Row access without moving, bookmarks, searching, filtering and the master link.

#include "core/db/column_captions.h"
#include "core/db/dataset.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/translation.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace zq::util;

namespace zq::db {
namespace {

// Covers both an invalid QVariant, such as QVariantList::value gives past the end of a list, and a
// valid one that holds null.
bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A key's text for matching rows: exact decimals have no QVariant text.
QString keyText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<zq::Decimal>())
        return v.value<zq::Decimal>().toString();
    return v.toString();
}

} // namespace

// --- rows other than the current one ----------------------------------------

const DataSet::Row* DataSet::viewRowOf(int row, const Field& field) const {
    // The field has to belong to this dataset, because its slot only has meaning in this dataset's
    // rows. The callers turn the null pointer into an empty result, so a bad row index is not an
    // error.
    if (row < 0 || row >= int(m_view.size()) || field.dataSet() != this)
        return nullptr;
    return m_view[size_t(row)];
}

QVariant DataSet::rowValue(int row, const Field& field) const {
    const Row* r = viewRowOf(row, field);
    return r ? readingRow(r, [&] { return field.value(); }) : QVariant();
}

QString DataSet::rowDisplayText(int row, const Field& field) const {
    const Row* r = viewRowOf(row, field);
    return r ? readingRow(r, [&] { return field.displayText(); }) : QString();
}

QString DataSet::rowText(int row, const Field& field) const {
    const Row* r = viewRowOf(row, field);
    return r ? readingRow(r, [&] { return field.text(); }) : QString();
}

// --- bookmarks ---------------------------------------------------------------

Bookmark DataSet::bookmark() const {
    if (!isActive() || m_view.empty())
        return {};
    // The id identifies the row, and the position is only a hint that lets viewIndexOf skip its
    // scan while the view has not shifted.
    return {m_view[size_t(m_current)]->id(), m_current};
}

int DataSet::viewIndexOf(const Bookmark& b) const {
    if (b.isNull())
        return -1;
    // The hint counts only if the row there still has the bookmarked id. With hint 5, if two
    // earlier rows have left the view, position 5 holds another id or is past the end, and the
    // scan below finds the row at 3.
    if (b.hint >= 0 && b.hint < int(m_view.size()) && m_view[size_t(b.hint)]->id() == b.id)
        return b.hint;
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->id() == b.id)
            return int(i);
    return -1;
}

bool DataSet::bookmarkValid(const Bookmark& b) const {
    return isActive() && viewIndexOf(b) >= 0;
}

bool DataSet::gotoBookmark(const Bookmark& b) {
    checkBrowseMode();
    // Looked up after checkBrowseMode, so that the index fits the view as that call leaves it.
    const int idx = viewIndexOf(b);
    if (idx < 0)
        return false;
    moveTo(idx, false, false);
    return true;
}

// --- search ------------------------------------------------------------------

bool DataSet::valuesMatch(const QList<Field*>& fields, const QVariantList& values, LocateOptions options,
                          const Row& row) const {
    // Fields and values run in parallel: values needs an entry for each field, as findViewRow
    // builds it. The first field that differs rejects the row.
    const Qt::CaseSensitivity cs =
        options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const Field* f = fields[k];
        const QVariant rv = storedValue(row, f->slot());
        const QVariant& sv = values[k];
        // A null key matches only a null stored value, for text fields too, whatever the options.
        if (isNullValue(sv)) {
            if (!isNullValue(rv))
                return false;
            continue;
        }
        if (f->isText()) {
            // A null stored value becomes empty text here, so without PartialKey an empty,
            // non-null key also finds rows where the field is null.
            const QString a = rv.toString();
            const QString b = sv.toString();
            const bool ok =
                options.testFlag(LocateOption::PartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            if (!ok)
                return false;
            continue;
        }
        if (isNullValue(rv))
            return false;
        // Decimals are compared through Decimal's own equality. A key that cannot be made a
        // Decimal is simply no match.
        if (rv.metaType() == QMetaType::fromType<Decimal>()) {
            const auto d = Decimal::fromVariant(sv);
            if (!d || !(*d == rv.value<Decimal>()))
                return false;
            continue;
        }
        if (!(rv == sv))
            return false;
    }
    return true;
}

int DataSet::findViewRow(const QList<Field*>& fields, const QVariantList& values, LocateOptions options) {
    // Search values in the fields' own types, so that "5" finds 5 and a date
    // text finds the date. A value no field value can equal finds nothing.
    QVariantList keys;
    // The keys are converted once, before the scan, instead of once per row. A value missing from
    // the list comes out invalid and is searched as null.
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const Field* f = fields[k];
        QVariant v = values.value(k);
        if (isNullValue(v) || f->isText()) {
            // For a text field the number 5 is searched as the text "5". Nulls pass through
            // unconverted, so that valuesMatch still sees them as null.
            keys << (f->isText() && !isNullValue(v) ? QVariant(v.toString()) : v);
            continue;
        }
        if (f->dataType() == FieldType::Numeric && v.metaType() != QMetaType::fromType<Decimal>()) {
            // Text is trimmed and parsed, so " 12.5 " finds 12.5; text that is no number ends the
            // search with -1 before a row is looked at.
            const auto d = v.typeId() == QMetaType::QString ? Decimal::parse(v.toString().trimmed())
                                                            : Decimal::fromVariant(v, 6);
            if (!d)
                return -1;
            keys << d->toVariant();
            continue;
        }
        try {
            keys << f->convert(v);
        } catch (const EZQError&) {
            return -1;
        }
    }
    // ensureRow decides where the scan ends, and m_view is indexed only after it has returned true
    // for i. The view's size is not taken beforehand, since it may grow during the loop.
    for (int i = 0; ensureRow(i); ++i)
        if (valuesMatch(fields, keys, options, *m_view[size_t(i)]))
            return i;
    return -1;
}

namespace {

QVariantList asList(const QVariant& values, qsizetype count) {
    // One field takes a plain value or a list of one. Several fields need a list: the plain number
    // 7 given for two fields becomes an empty list here, which findRow rejects because the counts
    // differ.
    if (count > 1 || values.typeId() == QMetaType::QVariantList)
        return values.toList();
    return {values};
}

} // namespace

int DataSet::findRow(const QString& fieldNames, const QVariant& values, LocateOptions options) {
    if (!isActive())
        return -1;
    QList<Field*> fields;
    for (const QString& n : splitFieldNames(fieldNames))
        fields << &fieldByName(n);
    const QVariantList list = asList(values, fields.size());
    if (fields.isEmpty() || list.size() != fields.size())
        throw EZQError(_("Otsitavate väljade ja väärtuste arv ei klapi"), fieldNames);
    return findViewRow(fields, list, options);
}

bool DataSet::locate(const QString& fieldNames, const QVariant& values, LocateOptions options) {
    checkBrowseMode();
    const int idx = findRow(fieldNames, values, options);
    if (idx < 0)
        return false;
    moveTo(idx, false, false);
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    // Searches with no options, so text must match whole and in case. Unlike locate, this neither
    // calls checkBrowseMode nor moves the current row.
    const int idx = findRow(keyFields, keyValues, {});
    if (idx < 0)
        return {};
    return readingRow(m_view[size_t(idx)], [&] { return values(resultFields); });
}

// --- filter ------------------------------------------------------------------

void DataSet::setFiltered(bool filtered) {
    if (m_filtered == filtered)
        return;
    // Runs before the flag changes: if it throws, m_filtered and the view still agree.
    if (isActive())
        checkBrowseMode();
    m_filtered = filtered;
    if (isActive())
        rebuildView();
}

// For when the filter's outcome may have changed while m_filtered has not; setFiltered returns
// early in that case.
void DataSet::refilter() {
    if (!isActive())
        return;
    checkBrowseMode();
    rebuildView();
}

void DataSet::rebuildView() {
    // Remembered by address before the view is cleared, to find the same row in the new view. The
    // rows themselves stay in m_rows, the view only points to them.
    const Row* current = m_view.empty() ? nullptr : m_view[size_t(m_current)];
    m_view.clear();
    for (const auto& r : m_rows)
        if (acceptRow(*r))
            m_view.push_back(r.get());
    // Rows still to come from a cursor may be needed to fill the first page.
    if (int(m_view.size()) < m_batchSize && canFetchMore()) {
        ++m_bulk;
        try {
            // Asks only for the shortfall: with a batch size of 50 and 12 accepted rows, 38.
            // m_bulk is raised for the duration of the fetch and lowered on both ways out, so an
            // exception cannot leave it raised.
            fetchRows(m_batchSize - int(m_view.size()));
        } catch (...) {
            --m_bulk;
            throw;
        }
        --m_bulk;
    }
    // Searched after the fetch. If the old view was empty, current is null, which equals no entry,
    // and the position is reset just as when the filter drops the current row.
    const auto it = std::find(m_view.begin(), m_view.end(), current);
    if (it != m_view.end()) {
        m_current = int(it - m_view.begin());
        m_bof = m_eof = false;
    } else {
        resetPosition();
    }
    notifyDataSetChanged();
}

// --- values a fetched row was built without -------------------------------------

QVariant DataSet::storedValue(const Row& row, int slot) const {
    // The first read of a deferred value fetches it into the row; later reads find it there. If a
    // read is already running, readUnread returns at once and the value below is null.
    if (row.isUnread(slot))
        readUnread(row, false);
    return row.value(slot);
}

void DataSet::readUnread(const Row& row, bool current) const {
    // The subclass reads through this dataset's own fields; a read it makes
    // of a value still unread gets null rather than starting again.
    if (m_readingUnread)
        return;
    // Reading a deferred value is logically const, though it fills in the row and sets the guard
    // flag.
    auto* self = const_cast<DataSet*>(this);
    self->m_readingUnread = true;
    // Clears the flag on every way out, also when internalReadUnread throws; otherwise later
    // deferred values would keep reading as null.
    struct Done {
        DataSet* ds;
        ~Done() { ds->m_readingUnread = false; }
    } done{self};
    self->internalReadUnread(const_cast<Row&>(row), current);
}

// Visits the stored rows, including those the filter hides. The visitor must not add or remove
// rows, as m_rows is being iterated.
void DataSet::forEachStoredRow(const std::function<void(detail::PackedRow&)>& visit) {
    for (RowPtr& r : m_rows)
        visit(*r);
}

// --- values read by another statement ------------------------------------------

int DataSet::applyFetched(const QString& keyField, Query& query, const QStringList& columns) {
    if (!isActive())
        return 0;
    if (isEditing())
        throw EZQError(_("Andmestik on muutmise või lisamise olekus"), keyField);
    auto columnOf = [&query](const QString& name) {
        const int column = query.fieldIndex(name);
        if (column < 0)
            throw EZQError(_("Päringus ei ole veergu '%1'").arg(name), query.sql());
        return column;
    };
    const Field& key = fieldByName(keyField);
    const int keyColumn = columnOf(keyField);
    // All fields and columns are resolved before a row is written, so an unknown column throws
    // with the rows unchanged.
    std::vector<std::pair<const Field*, int>> targets;
    for (const QString& c : columns) {
        const Field& f = fieldByName(c);
        if (!f.isData())
            throw EZQError(_("Välja '%1' ei saa muuta").arg(zq::db::fieldCaption(f)));
        targets.emplace_back(&f, columnOf(c));
    }
    // Rows not yet fetched could not be matched by key.
    fetchAll();
    // The stored rows by their key's text: keys of any type compare alike.
    QHash<QString, Row*> byKey;
    byKey.reserve(qsizetype(m_rows.size()));
    // Rows with a null key are never matched. If several rows share a key, the last one replaces
    // the others in the hash and alone receives the values.
    for (const auto& r : m_rows)
        if (const QVariant k = storedValue(*r, key.slot()); !k.isNull())
            byKey.insert(keyText(k), r.get());
    QSet<const Row*> written;
    while (query.next()) {
        const QVariant k = query.value(keyColumn);
        // The query's key is converted to the key field's type first, so that both sides produce
        // the same text even if the query returns another type.
        Row* row = k.isNull() ? nullptr : byKey.value(keyText(key.convert(k)));
        if (!row)
            continue;
        for (const auto& [f, column] : targets)
            row->setValue(f->slot(), f->convertOrAsRead(query.value(column)));
        // Computed values may depend on the ones just written.
        if (m_hasComputed)
            calculateRow(*row);
        // A set, so a row that the query returns twice is counted and notified once.
        written.insert(row);
    }
    if (written.isEmpty())
        return 0;
    // New values can change which rows the filter accepts, so the view is rebuilt; rebuildView
    // also notifies, which makes the row notifications below unnecessary.
    if (m_filtered) {
        rebuildView();
        return int(written.size());
    }
    for (size_t i = 0; i < m_view.size(); ++i)
        if (written.contains(m_view[i]))
            notifyRowChanged(int(i));
    if (!m_view.empty() && written.contains(m_view[size_t(m_current)]))
        notifyRecordChanged(nullptr);
    return int(written.size());
}

// --- master/detail -----------------------------------------------------------

DataSet* DataSet::masterDataSet() const {
    return m_masterSource ? m_masterSource->dataSet() : nullptr;
}

void DataSet::setMasterSource(DataSource* source) {
    if (source == m_masterSource)
        return;
    // The old source's connections go first, or its signals would still reach checkMaster.
    for (const auto& c : m_masterConnections)
        disconnect(c);
    m_masterConnections.clear();
    m_masterSource = source;
    m_lastMasterValues.clear();
    if (!source)
        return;
    if (source->dataSet() == this)
        throw EZQError(_("Andmestik ei saa olla iseenda ülem"), objectName());
    connectMaster();
    if (isActive())
        checkMaster(true);
}

void DataSet::connectMaster() {
    DataSource* s = m_masterSource;
    // These two force a refresh even when the link values are equal, because the data behind them
    // may be different. The unforced ones act only if a value has changed.
    m_masterConnections << connect(s, &DataSource::dataChanged, this, [this] { checkMaster(true); })
                        << connect(s, &DataSource::dataSetReplaced, this, [this] { checkMaster(true); })
                        << connect(s, &DataSource::scrolled, this, [this] { checkMaster(false); })
                        // A master field the detail is not linked by changes none of its keys.
                        << connect(s, &DataSource::recordChanged, this,
                                   [this](Field* f) {
                                       if (!f || followsMasterField(f->fieldName()))
                                           checkMaster(false);
                                   })
                        << connect(s, &DataSource::stateChanged, this, [this] { checkMaster(false); })
                        << connect(s, &QObject::destroyed, this, [this] {
                               // The source is going away, so the pointer is only dropped here;
                               // masterDataSet then returns null.
                               m_masterSource = nullptr;
                               m_masterConnections.clear();
                           });
}

QVariantList DataSet::masterValues() const {
    QVariantList out;
    const DataSet* master = masterDataSet();
    for (const QString& name : masterLinkFields()) {
        // With no master, a closed one or a missing field, the entry is an invalid QVariant, so
        // the list always has one entry per link field and can be compared with the previous one.
        const Field* f = master && master->isActive() ? master->findField(name) : nullptr;
        out << (f ? f->value() : QVariant());
    }
    return out;
}

void DataSet::checkMaster(bool force) {
    // Signals that arrive while masterChanged is running are ignored, so it cannot re-enter
    // itself.
    if (m_inMasterChange)
        return;
    const QVariantList now = masterValues();
    // Scrolling between two master rows that both have link value 7 leaves the detail as it is.
    if (!force && now == m_lastMasterValues)
        return;
    m_lastMasterValues = now;
    m_inMasterChange = true;
    // Resets the flag also if masterChanged throws; left set, it would block every later master
    // change.
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{m_inMasterChange};
    masterChanged();
}

} // namespace zq::db
