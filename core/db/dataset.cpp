/*
 * Holds the rows of a data set in memory with a cursor over them, and lets fields read and change
 * the current row. Fetched or new rows are owned by m_rows; m_view points at those the filter
 * accepts, and m_current is an index into m_view, not into storage. Opening leads from Inactive to
 * Browse, edit and insert lead to Edit or Insert, and post or cancel lead back; moving the cursor
 * first ends a pending edit through checkBrowseMode. Field reads go through activeRow, so
 * calculation and painting can put another row in place of the current one for a while. Signals
 * pass through the notify methods, which hold them back during bulk loading and while controls are
 * disabled.
 */
#include "core/db/dataset.h"

#include "core/db/column_captions.h"
#include "core/db/datasource.h"
#include "core/util/translation.h"

#include <algorithm>

using namespace zq::util;

namespace zq::db {

// Ends an action without a message: runPost and runDelete pass SilentAbort on without asking the
// error handlers.
void abortAction() {
    throw SilentAbort();
}

namespace {

// Runs a handler when it is set.
void fire(const DataSet::Handler& h, DataSet& ds) {
    if (h)
        h(ds);
}

} // namespace

DataSet::DataSet(QObject* parent)
    : QObject(parent) {}

DataSet::~DataSet() {
    for (const auto& c : m_masterConnections)
        disconnect(c);
}

// A close that tells nobody. The handlers are emptied first, so none of them can run into an owner
// that is already half destroyed, and the disable count is set rather than raised, so the notify
// methods stay silent whatever it was before.
void DataSet::closeForDestruction() {
    beforeOpen = afterOpen = beforeClose = afterClose = nullptr;
    beforeInsert = afterInsert = beforeEdit = afterEdit = nullptr;
    beforePost = afterPost = beforeCancel = afterCancel = nullptr;
    beforeDelete = afterDelete = beforeScroll = afterScroll = nullptr;
    onNewRecord = onCalcFields = nullptr;
    onFilterRecord = nullptr;
    onPostError = nullptr;
    onDeleteError = nullptr;
    setMasterSource(nullptr);
    m_disableCount = 1; // nobody is told any more
    m_changedWhileDisabled = false;
    if (isActive()) {
        m_state = DataSetState::Browse; // a pending edit is dropped
        internalClose();
        removeAllRows();
        m_state = DataSetState::Inactive;
    }
}

// --- fields ----------------------------------------------------------------

Field* DataSet::findField(const QString& name) const {
    // The index is built at the first lookup after it was dropped. The walk goes from the back
    // because a later insert overwrites an earlier one, which leaves the first field in the
    // upper-case table.
    if (m_fieldsByName.isEmpty() && !m_fields.empty())
        // The first of two names that differ only in case wins, as in a walk.
        for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it) {
            m_fieldsByName.insert((*it)->fieldName(), it->get());
            m_fieldsByUpperName.insert((*it)->fieldName().toUpper(), it->get());
        }
    // The exact spelling goes before the case-blind match.
    if (Field* f = m_fieldsByName.value(name))
        return f;
    return m_fieldsByUpperName.value(name.toUpper());
}

Field& DataSet::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return *f;
    throw EZQError(_("Välja '%1' ei leitud").arg(name), objectName());
}

QList<Field*> DataSet::fieldList() const {
    QList<Field*> out;
    out.reserve(qsizetype(m_fields.size()));
    for (const auto& f : m_fields)
        out << f.get();
    return out;
}

Field& DataSet::addField(const QString& name, FieldType type, int size, FieldKind kind) {
    // Rows are built with one value per field and slots are given out once, at opening, so a field
    // added later would have no place in the rows already stored.
    if (isActive())
        throw EZQError(_("Välju saab lisada ainult suletud andmestikule"), name);
    // findField ignores case, so "Nimi" is refused where "NIMI" exists.
    if (findField(name))
        throw EZQError(_("Väli '%1' on juba olemas").arg(name));
    m_fields.push_back(std::make_unique<Field>(this, name, type, size, kind));
    dropFieldIndex();
    return *m_fields.back();
}

void DataSet::removeField(Field* field) {
    if (isActive())
        throw EZQError(_("Välju saab eemaldada ainult suletud andmestikust"), field->fieldName());
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto& p) { return p.get() == field; });
    if (it != m_fields.end())
        m_fields.erase(it);
    dropFieldIndex();
}

// Allowed on an open dataset, unlike adding and removing: the field keeps its slot, so stored rows
// still match, and only the order changes until the next open numbers the slots again. The index
// counts after the field is taken out: moving A to 2 in A, B, C gives B, C, A.
void DataSet::moveField(Field* field, int newIndex) {
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto& p) { return p.get() == field; });
    if (it == m_fields.end())
        return;
    std::unique_ptr<Field> owned = std::move(*it);
    m_fields.erase(it);
    newIndex = std::clamp(newIndex, 0, int(m_fields.size()));
    m_fields.insert(m_fields.begin() + newIndex, std::move(owned));
    dropFieldIndex();
    fieldLayoutChanged();
}

QVariant DataSet::value(const QString& fieldName) const {
    return fieldByName(fieldName).value();
}

void DataSet::setValue(const QString& fieldName, const QVariant& value) {
    fieldByName(fieldName).setValue(value);
}

// One name gives the bare value, several give a list in the order of the names; a caller that
// takes both must tell them apart, as calculateRow does.
QVariant DataSet::values(const QString& fieldNames) const {
    const QStringList names = splitFieldNames(fieldNames);
    if (names.size() == 1)
        return value(names.front());
    QVariantList out;
    for (const QString& n : names)
        out << value(n);
    return out;
}

// Ties a column of the opened source to its field. A field that exists already is reused, and one
// made here is marked dynamic, so that dropUnboundDynamicFields may remove it when a later opening
// no longer has the column.
Field& DataSet::bindDataField(const QString& name, FieldType type, int size, int scale) {
    Field* f = findField(name);
    if (!f) {
        m_fields.push_back(std::make_unique<Field>(this, name, type, size, FieldKind::Data));
        f = m_fields.back().get();
        f->setDynamic(true);
        dropFieldIndex();
    }
    if (f->isData()) {
        f->setDataType(type);
        // A size given to a field beforehand wins over the column's: a field set to 20 stays 20
        // for a column of 50, while one of size 0, or a dynamic one, becomes 50.
        if (f->size() == 0 || f->isDynamic())
            f->setSize(size);
        f->setScale(scale);
    }
    m_bound.push_back(f);
    return *f;
}

// Relies on m_bound holding every column of this opening, so it belongs after the last
// bindDataField; called earlier, it would drop fields still to be bound. Fields added through
// addField are not dynamic and stay.
void DataSet::dropUnboundDynamicFields() {
    // Reopening with the same columns keeps the fields, their index and what
    // statements bound to them.
    if (std::erase_if(m_fields, [&](const std::unique_ptr<Field>& f) {
            return f->isDynamic() && std::find(m_bound.begin(), m_bound.end(), f.get()) == m_bound.end();
        }) > 0)
        dropFieldIndex();
    m_bound.clear();
}

void DataSet::layoutSlots() {
    m_hasComputed = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->setSlot(int(i));
        m_hasComputed = m_hasComputed || !m_fields[i]->isData();
    }
}

// The row that field reads see: the one being calculated, else the one being painted, else the
// current one. Because of this order a calculation started while painting still reads its own row.
const DataSet::Row* DataSet::activeRow() const {
    if (m_calcRow)
        return m_calcRow;
    if (m_paintRow)
        return m_paintRow;
    if (m_state == DataSetState::Inactive || m_view.empty())
        return nullptr;
    return m_view[size_t(m_current)];
}

// Leaves out the paint row, which is there only to be read.
DataSet::Row* DataSet::activeRowForWrite() {
    if (m_calcRow)
        return m_calcRow;
    if (m_state == DataSetState::Inactive || m_view.empty())
        return nullptr;
    return m_view[size_t(m_current)];
}

// Compares with the copy taken when the edit or insert began, so outside an edit the answer is
// false.
bool DataSet::storedAsBeforeEdit(const Field& field) const {
    if (!m_oldRow || !isEditing() || m_view.empty())
        return false;
    return m_view[size_t(m_current)]->sameStored(field.slot(), *m_oldRow);
}

QVariant DataSet::fieldValue(const Field& f) const {
    const Row* r = activeRow();
    // A field without a slot in this row reads as an invalid value, not as an error.
    if (!r || f.slot() < 0 || f.slot() >= r->count())
        return {};
    // Values may be left unread when a row is fetched and are read at first use. The flag is true
    // only for the dataset's own current row, not for a calculated or painted one.
    if (r->isUnread(f.slot()))
        readUnread(*r, !m_calcRow && !m_paintRow);
    return r->value(f.slot());
}

// Sets a value past the editing rules: no state check, no validation, no modified mark, no
// recalculation and no signal. Whoever uses it has to tell the listeners, for which
// currentRowUpdated serves.
void DataSet::setFieldValueDirect(const Field& field, const QVariant& value) {
    Row* r = activeRowForWrite();
    if (!r || field.slot() < 0 || field.slot() >= r->count())
        return;
    r->setValue(field.slot(), field.convertOrAsRead(value));
}

void DataSet::writeFieldValue(Field& f, const QVariant& value) {
    // During a calculation only computed fields may be written, straight into the row and without
    // signals: the code that started the calculation tells the listeners once the row is complete.
    if (m_calcRow) {
        if (f.isData())
            throw EZQError(_("Arvutamise ajal saab muuta ainult arvutatud välju"), f.fieldName());
        if (f.slot() >= 0)
            m_calcRow->setValue(f.slot(), value);
        return;
    }
    if (!isEditing())
        throw EZQError(_("Andmestik ei ole muutmise ega lisamise olekus"), f.fieldName());
    if (f.isReadOnly() || !f.isData())
        throw EZQError(_("Välja '%1' ei saa muuta").arg(zq::db::fieldCaption(f)));
    // Conversion, length check and validation all come before the row is touched, so a refused
    // value leaves the old one in place and the record unmodified.
    const QVariant converted = f.convert(value);
    f.checkTextLength(converted);
    if (f.onValidate) {
        // Points at a local variable, so it has to be cleared on every way out, the throwing one
        // included.
        f.m_validating = &converted;
        try {
            f.onValidate(f);
        } catch (...) {
            f.m_validating = nullptr;
            throw;
        }
        f.m_validating = nullptr;
    }
    Row* row = m_view[size_t(m_current)];
    row->setValue(f.slot(), converted);
    m_modified = true;
    // Recalculated before the signals and onChange, so that listeners already see computed fields
    // that match the new value.
    if (m_autoCalcFields && m_hasComputed && isCalcInput(f))
        calculateRow(*row);
    notifyRecordChanged(&f);
    notifyRowChanged(m_current);
    if (f.onChange)
        f.onChange(f);
}

bool DataSet::isCalcInput(const Field& f) {
    // With no inputs named, every field counts as one and each change recalculates the row.
    if (m_calcInputs.isEmpty())
        return true;
    if (m_calcInputsOf != m_fieldLayoutGeneration) {
        m_calcInputSlots.assign(m_fields.size(), 0);
        auto mark = [this](const QString& name) {
            if (const Field* in = findField(name);
                in && in->slot() >= 0 && size_t(in->slot()) < m_fields.size())
                m_calcInputSlots[size_t(in->slot())] = 1;
        };
        for (const QString& name : m_calcInputs)
            mark(name);
        // Key fields of lookups count without being named, since calculateRow fills the lookups
        // too. With KOGUS and HIND named and a lookup keyed on KAUP, a change of any of the three
        // recalculates the row, while a change of another field does not.
        for (const auto& c : m_fields)
            if (c->isLookup())
                for (const QString& key : splitFieldNames(c->keyFields()))
                    mark(key);
        m_calcInputsOf = m_fieldLayoutGeneration;
    }
    // A slot outside the table counts as an input: one calculation too many is harmless, a stale
    // computed value is not.
    return f.slot() < 0 || size_t(f.slot()) >= m_calcInputSlots.size() || m_calcInputSlots[size_t(f.slot())];
}

void DataSet::calculateRow(Row& row) {
    // Calculations can nest, as when a handler brings on another one, so the row in progress is
    // remembered and put back, also when a handler throws.
    Row* saved = m_calcRow;
    m_calcRow = &row;
    struct Restore {
        DataSet* ds;
        Row* saved;
        ~Restore() { ds->m_calcRow = saved; }
    } restore{this, saved};
    // The list of computed fields is kept between calls because this runs for every row fetched;
    // it is remade only when the field layout has changed.
    if (m_computedFieldsOf != m_fieldLayoutGeneration) {
        m_computedFields.clear();
        for (const auto& f : m_fields)
            if (!f->isData())
                m_computedFields.push_back(f.get());
        m_computedFieldsOf = m_fieldLayoutGeneration;
    }
    // All computed fields are emptied first, so one the handler does not set this time shows
    // nothing rather than its earlier value.
    for (Field* f : m_computedFields)
        if (f->slot() >= 0)
            row.setValue(f->slot(), QVariant());
    // Lookups come before onCalcFields, so the handler can use their results. They are filled in
    // field order: a lookup whose key is itself a lookup must stand after it, or it finds the key
    // still null.
    for (Field* f : m_computedFields) {
        if (!f->isLookup() || !f->lookupDataSet() || !f->lookupDataSet()->isActive())
            continue;
        const QVariant keys = values(f->keyFields());
        const QVariantList list =
            keys.typeId() == QMetaType::QVariantList ? keys.toList() : QVariantList{keys};
        // A key with any null part matches nothing, so the field stays null and no search is made.
        if (std::any_of(list.begin(), list.end(), [](const QVariant& k) { return k.isNull(); }))
            continue;
        row.setValue(f->slot(),
                     f->lookupDataSet()->lookup(f->lookupKeyFields(), keys, f->lookupResultField()));
    }
    fire(onCalcFields, *this);
}

// --- open and close --------------------------------------------------------

void DataSet::open() {
    if (isActive())
        return;
    // Runs while the dataset is still closed, so this handler can still add or remove fields.
    fire(beforeOpen, *this);
    m_bound.clear();
    internalOpen();
    // The slots can be numbered only now, since internalOpen may add or drop fields, and they must
    // be known before the first row is built.
    layoutSlots();
    m_state = DataSetState::Browse;
    m_modified = false;
    m_current = 0;
    // The first batch is loaded without row signals; the one dataSetChanged below stands for all
    // of them.
    ++m_bulk;
    try {
        if (m_masterSource)
            m_lastMasterValues = masterValues();
        fetchRows(m_batchSize);
    } catch (...) {
        --m_bulk;
        // A failed first fetch leaves the dataset closed again, and neither beforeClose nor
        // afterClose runs for it.
        internalClose();
        removeAllRows();
        m_state = DataSetState::Inactive;
        throw;
    }
    --m_bulk;
    m_bof = true;
    m_eof = m_view.empty();
    notifyDataSetChanged();
    if (m_disableCount == 0)
        Q_EMIT stateChanged();
    else
        m_changedWhileDisabled = true;
    fire(afterOpen, *this);
    if (!m_view.empty())
        fire(afterScroll, *this);
}

// A pending edit is dropped here, not posted; a caller who wants it kept posts it first. The
// listeners are told after the state is Inactive and the rows are gone, so they find nothing left
// to read.
void DataSet::close() {
    if (!isActive())
        return;
    fire(beforeClose, *this);
    m_state = DataSetState::Browse; // a pending edit is dropped
    internalClose();
    removeAllRows();
    m_oldRow.reset();
    m_modified = false;
    setState(DataSetState::Inactive);
    notifyDataSetChanged();
    fire(afterClose, *this);
}

void DataSet::setActive(bool active) {
    if (active)
        open();
    else
        close();
}

bool DataSet::isEmpty() {
    if (!isActive())
        return true;
    // May fetch rows: it reads on until one passes the filter or the source ends, so a dataset
    // whose rows are all filtered out counts as empty.
    return !ensureRow(0);
}

void DataSet::refresh() {
    if (!isActive())
        return;
    checkBrowseMode();
    rebuildView();
}

// --- rows ------------------------------------------------------------------

bool DataSet::internalFetchRow(detail::RowBuilder&) {
    // Without a source of its own a dataset has no further rows, which ends fetchRows at once.
    return false;
}

bool DataSet::acceptRow(Row& row) {
    // The dataset's own condition goes first, so the filter handler is not asked about a row
    // already refused. A handler that leaves the flag alone accepts the row.
    return readingRow(&row, [&] {
        if (!internalAcceptRow())
            return false;
        bool accept = true;
        if (m_filtered && onFilterRecord)
            onFilterRecord(*this, accept);
        return accept;
    });
}

// Fetches until that many rows are accepted, not read: with a filter that passes one row in ten,
// asking for 50 reads about 500. The refused ones stay in storage too. The accepted ones join the
// view together at the end, so listeners get one insertion per batch. Returns fewer than asked
// when the source runs out.
int DataSet::fetchRows(int wanted) {
    // A listener of a row signal must not change the rows under it.
    if (m_rowSignalDepth > 0)
        return 0;
    std::vector<Row*> accepted;
    while (int(accepted.size()) < wanted) {
        m_builder.begin(int(m_fields.size()));
        if (!internalFetchRow(m_builder))
            break;
        storeRow(RowPtr(m_builder.finish(m_nextRowId++, &m_arena)), accepted);
    }
    const int added = int(accepted.size());
    insertViewRows(int(m_view.size()), accepted);
    return added;
}

DataSet::RowPtr DataSet::newRow(const RowValues& values) {
    const int n = int(m_fields.size());
    m_builder.begin(n);
    for (int i = 0; i < n && i < values.size(); ++i)
        m_builder.setValue(i, values[i]);
    return RowPtr(m_builder.finish(m_nextRowId++));
}

// Keeps a new row at the end of storage; it joins the view when accepted.
void DataSet::storeRow(RowPtr row, std::vector<Row*>& accepted) {
    // The plain pointer is taken before the row moves into storage; it stays valid as m_rows
    // grows, because the vector moves only the owning pointers. Computed fields are filled before
    // acceptRow, since a filter may read them.
    Row* r = row.get();
    m_rows.push_back(std::move(row));
    if (m_hasComputed)
        calculateRow(*r);
    if (acceptRow(*r))
        accepted.push_back(r);
}

void DataSet::insertViewRows(int pos, const std::vector<Row*>& rows) {
    if (rows.empty())
        return;
    // Asked once, so both signals are sent or neither is, whatever a listener does in between. The
    // depth keeps a listener of the first one from fetching rows while pos is already promised.
    // m_current is not adjusted here; that is left to the caller.
    const bool on = rowSignalsOn();
    if (on) {
        ++m_rowSignalDepth;
        Q_EMIT rowsAboutToBeInserted(pos, int(rows.size()));
        --m_rowSignalDepth;
    }
    m_view.insert(m_view.begin() + pos, rows.begin(), rows.end());
    if (on)
        Q_EMIT rowsInserted(pos, int(rows.size()));
}

int DataSet::fetchMore(int rows) {
    if (!isActive() || rows <= 0)
        return 0;
    return fetchRows(rows);
}

void DataSet::fetchAll() {
    if (!isActive())
        return;
    while (canFetchMore())
        fetchRows(std::max(m_batchSize, 1000));
}

bool DataSet::ensureRow(int viewIndex) {
    while (viewIndex >= int(m_view.size()) && canFetchMore())
        fetchRows(std::max(m_batchSize, viewIndex + 1 - int(m_view.size())));
    return viewIndex >= 0 && viewIndex < int(m_view.size());
}

void DataSet::appendStoredRow(RowValues values) {
    std::vector<Row*> accepted;
    storeRow(newRow(values), accepted);
    insertViewRows(int(m_view.size()), accepted);
}

void DataSet::removeAllRows() {
    // The view goes first, as it only points at the rows, and the arena last, as the fetched rows
    // were built in it.
    m_view.clear();
    m_rows.clear();
    m_arena.clear();
    m_current = 0;
    m_bof = m_eof = true;
}

void DataSet::sortStoredRows(const std::vector<int>& keySlots,
                             const std::function<bool(const RowValues&, const RowValues&)>& less) {
    // Rows keep their values packed: the keys are read out once per row.
    struct Keyed {
        RowValues keys;
        RowPtr row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_rows.size());
    for (RowPtr& r : m_rows) {
        RowValues keys;
        keys.reserve(qsizetype(keySlots.size()));
        for (int slot : keySlots)
            keys.append(storedValue(*r, slot));
        keyed.push_back({std::move(keys), std::move(r)});
    }
    // Stable, so rows with equal keys keep the order they had. The rows are only moved, never
    // copied, so pointers to them stay valid; the view still has the old order until it is
    // rebuilt.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const Keyed& a, const Keyed& b) { return less(a.keys, b.keys); });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_rows[i] = std::move(keyed[i].row);
    rebuildView();
}

int DataSet::storageIndexOf(const Row* row) const {
    // From the back: appending asks for the last row, so filling a dataset
    // stays linear in its size.
    for (size_t i = m_rows.size(); i-- > 0;)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}

void DataSet::removeViewRow(int pos, bool fromStorage) {
    // Remembered before the view lets go of it, as storage is searched by the pointer. With
    // fromStorage false the row only leaves the view and can come back when the view is rebuilt;
    // with true it is destroyed.
    Row* r = m_view[size_t(pos)];
    const bool on = rowSignalsOn();
    if (on) {
        ++m_rowSignalDepth;
        Q_EMIT rowsAboutToBeRemoved(pos, 1);
        --m_rowSignalDepth;
    }
    m_view.erase(m_view.begin() + pos);
    if (fromStorage) {
        const int si = storageIndexOf(r);
        if (si >= 0)
            m_rows.erase(m_rows.begin() + si);
    }
    // Corrected before rowsRemoved, so that listeners find a valid position: removing the last of
    // three rows while on it moves the index from 2 to 1. A row removed above the current one does
    // not shift it; the caller sets the position.
    if (m_current >= int(m_view.size()))
        m_current = std::max(0, int(m_view.size()) - 1);
    if (on)
        Q_EMIT rowsRemoved(pos, 1);
}

void DataSet::resetPosition() {
    m_current = 0;
    m_bof = true;
    m_eof = m_view.empty();
}

// --- editing ---------------------------------------------------------------

bool DataSet::canModify() const {
    return !m_readOnly && internalCanModify();
}

void DataSet::checkCanModify() const {
    if (!canModify())
        throw EZQError(_("Andmestikku ei saa muuta"), objectName());
}

void DataSet::setState(DataSetState state) {
    if (m_state == state)
        return;
    m_state = state;
    if (m_disableCount == 0)
        Q_EMIT stateChanged();
    else
        m_changedWhileDisabled = true;
}

void DataSet::checkBrowseMode() {
    if (!isActive())
        throw EZQError(_("Andmestik ei ole avatud"), objectName());
    if (!isEditing())
        return;
    // The writers run before m_modified is looked at, since what they write may be the only
    // change. An edit with no change is cancelled, so a new row nobody filled in disappears. If
    // the post throws, the caller's move does not happen and the edit stays open.
    updateRecord();
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::updateRecord() {
    if (!isEditing())
        return;
    // Looked up again before each call: a writer may remove itself or others.
    std::vector<int> ids;
    ids.reserve(m_recordWriters.size());
    for (const auto& entry : m_recordWriters)
        ids.push_back(entry.first);
    for (int id : ids) {
        auto it = m_recordWriters.find(id);
        if (it == m_recordWriters.end())
            continue;
        // Called through a copy, so a writer that removes itself is not destroyed while it runs.
        auto writer = it->second;
        writer();
    }
    Q_EMIT updateRecordRequested();
}

int DataSet::addRecordWriter(std::function<void()> writer) {
    const int id = m_nextRecordWriter++;
    m_recordWriters.emplace(id, std::move(writer));
    return id;
}

void DataSet::removeRecordWriter(int id) {
    m_recordWriters.erase(id);
}

void DataSet::edit() {
    if (!isActive())
        throw EZQError(_("Andmestik ei ole avatud"), objectName());
    if (isEditing())
        return;
    // Editing an empty dataset starts a new row instead.
    if (!ensureRow(0)) {
        insert();
        return;
    }
    checkCanModify();
    fire(beforeEdit, *this);
    // The edit begins from the whole row: what it writes back and what the
    // post compares with are the stored values, not unread slots.
    if (const Row& r = *m_view[size_t(m_current)]; r.hasUnread())
        readUnread(r, true);
    // The copy serves cancel, which restores the row from it, and storedAsBeforeEdit.
    m_oldRow.reset(Row::clone(*m_view[size_t(m_current)]));
    m_modified = false;
    setState(DataSetState::Edit);
    fire(afterEdit, *this);
}

void DataSet::append() {
    beginInsertOrAppend(true);
}

void DataSet::insert() {
    beginInsertOrAppend(false);
}

void DataSet::beginInsertOrAppend(bool appending) {
    checkBrowseMode();
    checkCanModify();
    fire(beforeInsert, *this);
    fire(beforeScroll, *this);
    // A new last row can only be placed once every row before it has been fetched.
    if (appending)
        fetchAll();
    // Taken before the cursor moves, so undoInsertRow can find the way back.
    m_beforeInsert = bookmark();
    const int pos = appending || m_view.empty() ? int(m_view.size()) : m_current;
    RowPtr row = newRow({});
    Row* r = row.get();
    // Places in storage and in the view differ, as storage also holds the refused rows. With A, b,
    // C stored and b filtered out, inserting before C is view position 1 but storage position 2,
    // and appending puts the row at 3. The new row is not tested against the filter until it is
    // posted.
    int storagePos = int(m_rows.size());
    if (pos < int(m_view.size()))
        storagePos = storageIndexOf(m_view[size_t(pos)]);
    else if (!m_view.empty())
        storagePos = storageIndexOf(m_view.back()) + 1;
    m_rows.insert(m_rows.begin() + storagePos, std::move(row));
    insertViewRows(pos, {r});
    m_current = pos;
    m_bof = m_eof = false;
    m_oldRow.reset(Row::clone(*r));
    m_state = DataSetState::Insert;
    if (m_disableCount == 0)
        Q_EMIT stateChanged();
    else
        m_changedWhileDisabled = true;
    notifyScrolled();
    try {
        internalInitRecord();
        fire(onNewRecord, *this);
        if (m_hasComputed)
            calculateRow(*r);
    } catch (...) {
        // When the defaults cannot be set, the row goes again and the failure reaches the caller.
        undoInsertRow(m_current);
        throw;
    }
    // Values set by default or by onNewRecord do not count as a change, so leaving the row
    // untouched cancels it. What afterInsert writes does count.
    m_modified = false;
    fire(afterInsert, *this);
    fire(afterScroll, *this);
}

// Takes a new row out again and goes back to the row that was current. The
// insert ends before the row goes: a view told of the removal moves its
// current row, and a dataset still inserting would cancel (and remove) the
// same row again from inside the removal.
void DataSet::undoInsertRow(int pos) {
    m_oldRow.reset();
    m_modified = false;
    setState(DataSetState::Browse);
    removeViewRow(pos, true);
    // When the former row is not in the view any more, the cursor stays near the place of the
    // removed one.
    const int back = viewIndexOf(m_beforeInsert);
    m_current = back >= 0 ? back : std::clamp(pos, 0, std::max(0, int(m_view.size()) - 1));
    m_bof = m_view.empty();
    m_eof = m_view.empty();
    notifyScrolled();
}

void DataSet::post() {
    if (!isActive())
        throw EZQError(_("Andmestik ei ole avatud"), objectName());
    if (!isEditing())
        return;
    updateRecord();
    const bool inserting = m_state == DataSetState::Insert;
    // The required fields are checked last, so beforePost and internalBeforePost can still fill
    // them. The dataset is still editing in all these steps, and a failure in any of them leaves
    // the edit open with its values.
    fire(beforePost, *this);
    internalBeforePost(inserting);
    checkRequiredFields();
    runPost(inserting);
    finishPost(inserting);
}

void DataSet::checkRequiredFields() {
    for (const auto& f : m_fields)
        if (f->isData() && f->isRequired() && f->isNull())
            throw EZQError(_("Väli '%1' peab olema täidetud").arg(zq::db::fieldCaption(*f)), f->fieldName());
}

void DataSet::runPost(bool inserting) {
    for (;;) {
        try {
            internalPost(inserting);
            return;
        } catch (const SilentAbort&) {
            throw;
        } catch (const EZQError& e) {
            // Without a handler the failure goes to the caller. A handler that chooses neither
            // Fail nor Abort has the post tried again, with no limit on the number of tries, so it
            // must first remove the cause.
            DataAction action = DataAction::Fail;
            if (onPostError)
                onPostError(*this, e, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw SilentAbort();
        }
    }
}

// Failures are treated as in runPost, with onDeleteError asked instead.
void DataSet::runDelete() {
    for (;;) {
        try {
            internalDelete();
            return;
        } catch (const SilentAbort&) {
            throw;
        } catch (const EZQError& e) {
            DataAction action = DataAction::Fail;
            if (onDeleteError)
                onDeleteError(*this, e, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw SilentAbort();
        }
    }
}

void DataSet::finishPost(bool /*inserting*/) {
    m_oldRow.reset();
    m_modified = false;
    Row* r = m_view[size_t(m_current)];
    // Computed again, as the post itself may have changed values in the row.
    if (m_hasComputed)
        calculateRow(*r);
    setState(DataSetState::Browse);
    notifyRowChanged(m_current);
    notifyRecordChanged(nullptr);
    // Removed from the view only: the row is stored and shows again once the filter lets it
    // through. The row after it takes its place as the current one, or the one before it when it
    // was last.
    if (!acceptRow(*r)) {
        // The row no longer meets the filter or the detail range.
        removeViewRow(m_current, false);
        notifyScrolled();
    }
    fire(afterPost, *this);
}

void DataSet::cancel() {
    if (!isEditing())
        return;
    fire(beforeCancel, *this);
    if (m_state == DataSetState::Insert) {
        undoInsertRow(m_current);
    } else {
        // The copy holds the whole row, computed fields included, so nothing needs calculating
        // again.
        if (m_oldRow)
            m_view[size_t(m_current)]->restoreFrom(*m_oldRow);
        m_oldRow.reset();
        m_modified = false;
        setState(DataSetState::Browse);
        notifyRowChanged(m_current);
    }
    notifyRecordChanged(nullptr);
    fire(afterCancel, *this);
}

void DataSet::deleteRecord() {
    if (!isActive())
        throw EZQError(_("Andmestik ei ole avatud"), objectName());
    // A row still being inserted was never posted, so dropping it is enough and internalDelete is
    // not called.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!ensureRow(0))
        throw EZQError(_("Andmestik on tühi"), objectName());
    checkCanModify();
    fire(beforeDelete, *this);
    fire(beforeScroll, *this);
    if (m_state == DataSetState::Edit) {
        // The row is deleted as it is stored, not as it was being changed.
        if (m_oldRow)
            m_view[size_t(m_current)]->restoreFrom(*m_oldRow);
        m_oldRow.reset();
        m_modified = false;
        setState(DataSetState::Browse);
        notifyRowChanged(m_current);
    }
    // The row leaves the view only when this succeeds; after a failure it is still there, though
    // an edit in progress has already been given up.
    runDelete();
    const int pos = m_current;
    removeViewRow(pos, true);
    // The next row now has this index and is fetched if need be, so the cursor goes forward, not
    // back. With 50 rows fetched and the one at 49 deleted, removeViewRow set the cursor to 48;
    // once another row arrives it stands at 49 again.
    ensureRow(pos);
    m_current = std::clamp(pos, 0, std::max(0, int(m_view.size()) - 1));
    m_bof = m_view.empty();
    m_eof = m_view.empty();
    notifyScrolled();
    fire(afterDelete, *this);
    fire(afterScroll, *this);
}

// --- navigation ------------------------------------------------------------

int DataSet::moveBy(int distance) {
    checkBrowseMode();
    fire(beforeScroll, *this);
    const int old = m_current;
    // Reaching the last row does not set m_eof; only trying to go past it does. With three rows
    // and the cursor at 2, a step forward stays at 2, sets m_eof and returns 0, so a loop of
    // next() until the end sees the last row too. Going back works the same way with m_bof: from 1
    // a move of -5 ends at 0 and returns -1.
    if (distance > 0 && !m_eof) {
        const int target = m_current + distance;
        if (ensureRow(target)) {
            m_current = target;
        } else {
            m_current = std::max(0, int(m_view.size()) - 1);
            m_eof = true;
        }
        m_bof = m_view.empty();
    } else if (distance < 0 && !m_bof) {
        const int target = m_current + distance;
        if (target >= 0 && !m_view.empty()) {
            m_current = target;
        } else {
            m_current = 0;
            m_bof = true;
        }
        m_eof = m_view.empty();
    }
    if (distance > 0 && m_current - old < distance)
        m_eof = true;
    if (distance < 0 && old - m_current < -distance)
        m_bof = true;
    if (m_current != old)
        notifyScrolled();
    fire(afterScroll, *this);
    return m_current - old;
}

void DataSet::next() {
    moveBy(1);
}

void DataSet::prior() {
    moveBy(-1);
}

void DataSet::first() {
    checkBrowseMode();
    fire(beforeScroll, *this);
    const int old = m_current;
    ensureRow(0);
    m_current = 0;
    m_bof = true;
    m_eof = m_view.empty();
    if (old != m_current)
        notifyScrolled();
    fire(afterScroll, *this);
}

void DataSet::last() {
    checkBrowseMode();
    fire(beforeScroll, *this);
    const int old = m_current;
    // The last row is known only when everything has been fetched, which can take long on a large
    // table.
    fetchAll();
    m_current = std::max(0, int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
    if (old != m_current)
        notifyScrolled();
    fire(afterScroll, *this);
}

int DataSet::recNo() const {
    if (!isActive() || m_view.empty())
        return 0;
    return m_current + 1;
}

void DataSet::setRecNo(int recNo) {
    if (recNo < 1 || !isActive())
        return;
    // Record numbers start at 1: from number 5, setting 8 moves by 3. A number past the end stops
    // at the last row, as in moveBy. Setting the present number still ends a pending edit and runs
    // the scroll handlers.
    moveBy(recNo - this->recNo());
}

int DataSet::recordCount() {
    if (!isActive())
        return 0;
    // Counts the rows of the view, so it has to fetch them all first; filtered rows are left out
    // and a row being inserted is counted.
    fetchAll();
    return int(m_view.size());
}

// Takes the index as it is, with no range check and without ending a pending edit; both are up to
// the caller.
void DataSet::moveTo(int viewIndex, bool isFirst, bool isLast) {
    fire(beforeScroll, *this);
    const int old = m_current;
    m_current = viewIndex;
    m_bof = isFirst;
    m_eof = isLast;
    if (old != m_current)
        notifyScrolled();
    fire(afterScroll, *this);
}

// --- notifications ---------------------------------------------------------

void DataSet::currentRowUpdated() {
    if (!isActive() || m_view.empty())
        return;
    if (m_hasComputed)
        calculateRow(*m_view[size_t(m_current)]);
    notifyRowChanged(m_current);
    notifyRecordChanged(nullptr);
}

void DataSet::disableControls() {
    ++m_disableCount;
}

void DataSet::enableControls() {
    // A call too many is ignored. Calls nest: after two disableControls only the second
    // enableControls speaks, and then one dataSetChanged and one stateChanged stand for every
    // signal held back, or none if nothing changed.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0 || !m_changedWhileDisabled)
        return;
    m_changedWhileDisabled = false;
    Q_EMIT dataSetChanged();
    Q_EMIT stateChanged();
}

void DataSet::notifyDataSetChanged() {
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    Q_EMIT dataSetChanged();
}

void DataSet::notifyScrolled() {
    // Nothing is noted for later here, unlike below: whoever loads in bulk reports the whole
    // change at the end, as open does.
    if (m_bulk > 0)
        return;
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    Q_EMIT scrolled();
}

// A null field means that the whole record may have changed.
void DataSet::notifyRecordChanged(Field* field) {
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    Q_EMIT recordChanged(field);
}

// Not a mere question: while controls are disabled it also notes that a change was missed, so it
// is asked only when a change follows.
bool DataSet::rowSignalsOn() {
    if (m_bulk > 0)
        return false;
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return false;
    }
    return true;
}

void DataSet::notifyRowChanged(int row) {
    if (m_bulk > 0)
        return;
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    Q_EMIT rowChanged(row);
}

void DataSet::beginFieldLayout() {
    ++m_fieldLayoutDepth;
}

void DataSet::endFieldLayout() {
    // Only the outermost end speaks, and only if the layout changed in between.
    if (m_fieldLayoutDepth == 0 || --m_fieldLayoutDepth > 0 || !m_fieldLayoutChanged)
        return;
    m_fieldLayoutChanged = false;
    fieldLayoutChanged();
}

void DataSet::fieldLayoutChanged() {
    if (m_fieldLayoutDepth > 0) {
        m_fieldLayoutChanged = true;
        return;
    }
    // While controls are disabled the change is only noted, and enableControls then sends
    // dataSetChanged, not fieldsChanged.
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    Q_EMIT fieldsChanged();
}

} // namespace zq::db
