/*
 * Fills a combo box with the rows of a list dataset and translates between the selected row and
 * that row's key. rebuildItems gives item r the texts of list row r, so a combo index serves as a
 * row number in keyOfRow, and a row found by key serves as the index to select in showValue.
 * Signals of the list raise m_itemsStale, and showValue rebuilds the items when it finds the flag
 * set. A user's choice enters at onActivated, which leaves the key in m_pendingKey for writeValue,
 * or in m_heldKey when the combo is unbound.
 */
#include "core/db/ui/lookupcombobinding.h"

#include "core/util/error.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

using namespace zq::util;

namespace zq::db {
namespace {

// A compound key counts as null as soon as one part is: (5, null) is null, and so is an empty
// list. showValue then skips the search and selects nothing. A plain 0 is a real key.
bool isNullKey(const QVariant& key) {
    const auto isNull = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
    if (key.typeId() == QMetaType::QVariantList) {
        const QVariantList parts = key.toList();
        return parts.isEmpty() || std::any_of(parts.begin(), parts.end(), isNull);
    }
    return isNull(key);
}

} // namespace

LookupComboBinding::LookupComboBinding(QComboBox* combo, DataSource* source, const QString& fieldName,
                                       DataSource* listSource, const QString& keyField,
                                       const QString& listFields, QObject* parent)
    : FieldBinding(combo, source, fieldName, parent)
    , m_keyField(keyField)
    , m_listFields(listFields) {
    // setUp comes first because setListSource ends in a refresh, which needs the item model that
    // setUp creates.
    setUp();
    setListSource(listSource);
}

// Leaves m_keyField and m_listFields empty, which is what makes listDataSet, listKeyFields and
// listFields fall back to the field's lookup definition.
LookupComboBinding::LookupComboBinding(QComboBox* combo, DataSource* source, const QString& lookupFieldName,
                                       QObject* parent)
    : FieldBinding(combo, source, lookupFieldName, parent) {
    setUp();
    refresh();
}

LookupComboBinding::~LookupComboBinding() {
    // The connections are cut while the members still exist. QObject's own destructor would cut
    // them only after m_items and the other members are gone.
    detachList();
    for (const auto& c : m_listSourceConnections)
        disconnect(c);
}

void LookupComboBinding::setUp() {
    QComboBox* combo = comboBox();
    combo->setEditable(false);
    // The combo owns the model and may be destroyed before this binding; m_items then turns null,
    // and rebuildItems checks for that.
    m_items = new QStandardItemModel(combo);
    combo->setModel(m_items);
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex call in
    // showValue does not come back as a new choice.
    connect(combo, &QComboBox::activated, this, &LookupComboBinding::onActivated);
}

QComboBox* LookupComboBinding::comboBox() const {
    return qobject_cast<QComboBox*>(widget());
}

void LookupComboBinding::setListSource(DataSource* listSource) {
    for (const auto& c : m_listSourceConnections)
        disconnect(c);
    m_listSourceConnections.clear();
    m_listSource = listSource;
    if (listSource) {
        // QPointers are already cleared when destroyed is emitted, so onListChanged no longer sees
        // the dying source.
        m_listSourceConnections << connect(listSource, &DataSource::dataSetReplaced, this,
                                           &LookupComboBinding::onListChanged)
                                << connect(listSource, &QObject::destroyed, this,
                                           &LookupComboBinding::onListChanged);
    }
    onListChanged();
}

DataSet* LookupComboBinding::listDataSet() const {
    if (m_listSource)
        return m_listSource->dataSet();
    // The lookup field's dataset is used only when no key field was given; a combo set up with its
    // own key field has no list once its list source is gone.
    if (m_keyField.isEmpty()) {
        if (Field* f = field(); f && f->isLookup())
            return f->lookupDataSet();
    }
    return nullptr;
}

QString LookupComboBinding::listKeyFields() const {
    if (!m_keyField.isEmpty())
        return m_keyField;
    Field* f = field();
    return f && f->isLookup() ? f->lookupKeyFields() : QString();
}

QString LookupComboBinding::listFields() const {
    if (!m_listFields.isEmpty())
        return m_listFields;
    Field* f = field();
    return f && f->isLookup() ? f->lookupResultField() : QString();
}

void LookupComboBinding::setListFieldIndex(int index) {
    // Stored as given; rebuildItems clamps it to the columns that exist. With two columns, 5
    // selects column 1 and -1 selects column 0.
    m_listFieldIndex = index;
    onListChanged();
}

int LookupComboBinding::dropDownRows() const {
    return comboBox() ? comboBox()->maxVisibleItems() : 0;
}

void LookupComboBinding::setDropDownRows(int rows) {
    if (QComboBox* c = comboBox())
        c->setMaxVisibleItems(rows);
}

QList<Field*> LookupComboBinding::targetFields() const {
    Field* f = field();
    if (!f)
        return {};
    if (!f->isLookup())
        return {f};
    QList<Field*> out;
    // All or nothing: if one key field is missing, no target is returned, so a compound key is not
    // stored in part. The order is that of keyFields, and writeValue pairs key parts with it by
    // position.
    for (const QString& name : splitFieldNames(f->keyFields())) {
        Field* key = f->dataSet()->findField(name);
        if (!key)
            return {};
        out << key;
    }
    return out;
}

bool LookupComboBinding::hasData() const {
    DataSet* list = listDataSet();
    if (!list || !list->isActive())
        return false;
    // A bound combo also needs its field to be found; an unbound one needs only the open list.
    return !isBound() || field() != nullptr;
}

// --- the list ----------------------------------------------------------------

void LookupComboBinding::attachList() {
    DataSet* list = listDataSet();
    // When the attached dataset is destroyed, both pointers are null and look equal. The leftover
    // connections reveal that case, so the code goes on to detach and mark the items stale.
    if (list == m_attachedList && (list || m_listConnections.isEmpty()))
        return;
    detachList();
    m_attachedList = list;
    m_itemsStale = true;
    if (!list)
        return;
    const auto changed = [this] { onListChanged(); };
    m_listConnections << connect(list, &DataSet::dataSetChanged, this, changed)
                      << connect(list, &DataSet::rowsInserted, this, changed)
                      << connect(list, &DataSet::rowsRemoved, this, changed)
                      << connect(list, &DataSet::rowChanged, this, changed)
                      << connect(list, &DataSet::fieldsChanged, this, changed)
                      << connect(list, &QObject::destroyed, this, changed);
}

void LookupComboBinding::detachList() {
    for (const auto& c : m_listConnections)
        disconnect(c);
    m_listConnections.clear();
    m_attachedList = nullptr;
}

void LookupComboBinding::onListChanged() {
    // Raised even when the refresh is skipped, because showValue tests the flag after its search.
    m_itemsStale = true;
    // While the binding itself searches the list, the items are rebuilt
    // once the search is over.
    if (!isLoading())
        refresh();
}

void LookupComboBinding::rebuildItems() {
    QComboBox* c = comboBox();
    if (!c || !m_items)
        return;
    LoadGuard guard(*this);
    // Cleared before the early returns below, so a closed list counts as up to date with no items
    // until the next list signal.
    m_itemsStale = false;
    m_items->clear();
    DataSet* list = listDataSet();
    if (!list || !list->isActive())
        return;
    QList<Field*> shown;
    // Unknown names are skipped, and column numbers count only the fields found: for "A;X;B"
    // without a field X, column 1 is B.
    for (const QString& name : splitFieldNames(listFields()))
        if (Field* lf = list->findField(name))
            shown << lf;
    if (shown.isEmpty())
        return;
    m_items->setColumnCount(int(shown.size()));
    // No row is filtered out or reordered here; keyOfRow and showValue depend on item r being list
    // row r.
    for (int r = 0; r < list->fetchedCount(); ++r) {
        QList<QStandardItem*> cells;
        for (const Field* lf : shown) {
            auto* item = new QStandardItem(list->rowDisplayText(r, *lf));
            item->setEditable(false);
            cells << item;
        }
        m_items->appendRow(cells);
    }
    // Setting the column makes the combo's popup (a widget tree of its
    // own) when it has none yet: a list it is not opened on needs none.
    if (const int column = std::clamp(m_listFieldIndex, 0, int(shown.size()) - 1); c->modelColumn() != column)
        c->setModelColumn(column);
    if (shown.size() > 1) {
        // Several list fields: the open list shows them side by side.
        auto* table = qobject_cast<QTableView*>(c->view());
        // The table is created once and then belongs to the combo; later rebuilds find it through
        // the cast and only measure it again.
        if (!table) {
            table = new QTableView;
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setShowGrid(false);
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            c->setView(table);
        }
        table->resizeColumnsToContents();
        // Lets the open list be wider than the closed combo: columns of 80 and 120 with a frame of
        // 1 give a minimum width of 202.
        int width = 0;
        for (int col = 0; col < m_items->columnCount(); ++col)
            width += table->columnWidth(col);
        table->setMinimumWidth(width + table->frameWidth() * 2);
    }
}

QVariant LookupComboBinding::keyOfRow(int row) const {
    DataSet* list = listDataSet();
    if (!list || row < 0 || row >= list->fetchedCount())
        return {};
    const QStringList names = splitFieldNames(listKeyFields());
    // One key field gives the bare value, several give a list in field order, the two shapes that
    // writeValue takes apart. With no key field the result is an empty list, which isNullKey
    // treats as null.
    if (names.size() == 1)
        return list->rowValue(row, list->fieldByName(names.front()));
    QVariantList key;
    for (const QString& name : names)
        key << list->rowValue(row, list->fieldByName(name));
    return key;
}

// --- the key -----------------------------------------------------------------

QVariant LookupComboBinding::keyValue() const {
    if (!isBound())
        return m_heldKey;
    Field* f = field();
    if (!f)
        return {};
    // A lookup field is read through its key fields, the same ones that targetFields names for
    // writing.
    if (f->isLookup())
        return f->dataSet()->values(f->keyFields());
    return f->value();
}

void LookupComboBinding::setKeyValue(const QVariant& key) {
    // The held key changes without keyValueChanged, which is emitted only for a user's choice.
    if (!isBound()) {
        m_heldKey = key;
        refresh();
        return;
    }
    ensureEditing();
    // Has to be set before updateRecord, since writeValue receives only the field and takes the
    // key from here.
    m_pendingKey = key;
    setModified(true);
    try {
        updateRecord();
    } catch (const EZQError&) {
        // Shows the stored key again before the caller gets the error.
        refresh();
        throw;
    }
}

// The combo already displays the new row when this runs, so the paths here that drop the choice
// call refresh to bring the stored key back. Errors are reported instead of rethrown, because the
// caller is a Qt signal.
void LookupComboBinding::onActivated(int index) {
    if (!comboBox() || isLoading())
        return;
    try {
        // The row is turned into its key at once, because the index means something only while the
        // items match the list's rows.
        const QVariant key = keyOfRow(index);
        if (!isBound()) {
            if (isReadOnly()) {
                refresh();
                return;
            }
            m_heldKey = key;
            Q_EMIT keyValueChanged();
            return;
        }
        m_pendingKey = key;
    } catch (...) {
        refresh();
        reportCurrentError();
        return;
    }
    // The commit is tried only if the change could begin, and the signal needs both to succeed.
    if (beginUserChange() && commitUserChange())
        Q_EMIT keyValueChanged();
}

void LookupComboBinding::showValue(Field* f) {
    QComboBox* c = comboBox();
    if (!c)
        return;
    // The order matters: attach, search, rebuild, select. Attaching first lets rows read during
    // the search mark the items stale. If 50 items exist and the key is found at row 120, the
    // rebuild must add the missing items before index 120 can be selected.
    attachList();
    int row = -1;
    if ((f || !isBound()) && hasData()) {
        const QVariant key = keyValue();
        // The search may read further list rows; the items follow below.
        if (!isNullKey(key))
            row = listDataSet()->findRow(listKeyFields(), key);
    }
    if (m_itemsStale)
        rebuildItems();
    // Set last because a rebuild clears the selection. The bound covers a found row without an
    // item, for instance when none of the list fields exists: row 3 with 0 items selects nothing.
    c->setCurrentIndex(row < c->count() ? row : -1);
}

void LookupComboBinding::writeValue(Field&) {
    const QList<Field*> targets = targetFields();
    if (targets.size() == 1) {
        targets.front()->setValue(m_pendingKey);
        return;
    }
    // Part i goes to target i, so (7, "X") puts 7 into the first key field and "X" into the
    // second. A null key converts to an empty list, and value(i) then yields an invalid QVariant
    // for each target, which clears them all.
    const QVariantList keys = m_pendingKey.toList();
    for (qsizetype i = 0; i < targets.size(); ++i)
        targets[i]->setValue(keys.value(i));
}

// An event filter runs before the combo handles the event, so rows read by a dropDown handler are
// in the items before the list opens. The event is only observed here and is passed on to the base
// class either way.
bool LookupComboBinding::eventFilter(QObject* watched, QEvent* event) {
    QComboBox* c = comboBox();
    bool opening = false;
    if (c && watched == c && event->type() == QEvent::MouseButtonPress) {
        opening = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (c && watched == c && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool alt = k->modifiers() & Qt::AltModifier;
        // The Alt test accepts further modifiers along with Alt, whereas Space counts only when
        // pressed alone.
        opening = k->key() == Qt::Key_F4 || (alt && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) ||
                  (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier);
    }
    // A press while the list is open closes it.
    if (opening && c->isEnabled() && !c->view()->isVisible())
        Q_EMIT dropDown();
    return FieldBinding::eventFilter(watched, event);
}

} // namespace zq::db
