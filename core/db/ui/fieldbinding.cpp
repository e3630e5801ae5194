#include "core/db/ui/fieldbinding.h"

#include "core/db/column_captions.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

using namespace zq::util;

namespace zq::db {
namespace {

const char* const kBindingProperty = "zqFieldBinding";

} // namespace

FieldBinding::FieldBinding(QWidget* widget, DataSource* source, const QString& fieldName, QObject* parent)
    : QObject(parent)
    , m_widget(widget)
    , m_fieldName(fieldName) {
    if (m_widget) {
        if (FieldBinding* previous = of(m_widget)) {
            // One binding per widget: the newest wins, the older one goes idle.
            m_widget->removeEventFilter(previous);
            m_disabledByUs = previous->m_disabledByUs;
            previous->m_disabledByUs = false;
            previous->m_widget = nullptr;
        }
        m_widget->setProperty(kBindingProperty, QVariant::fromValue<QObject*>(this));
        m_widget->installEventFilter(this);
    }
    m_source = source;
    attach();
    // Subclasses finish their widget set-up and call refresh() themselves.
}

FieldBinding::~FieldBinding() {
    detach();
    if (m_widget) {
        m_widget->removeEventFilter(this);
        if (of(m_widget) == this)
            m_widget->setProperty(kBindingProperty, QVariant());
        if (m_disabledByUs)
            m_widget->setEnabled(true);
    }
}

FieldBinding* FieldBinding::of(const QWidget* widget) {
    if (!widget)
        return nullptr;
    return qobject_cast<FieldBinding*>(widget->property(kBindingProperty).value<QObject*>());
}

void FieldBinding::attach() {
    DataSource* s = m_source;
    if (!s)
        return;
    // While the binding's own edit() runs, the widget holds the user's change
    // and is not loaded again (an edit of an empty dataset inserts and scrolls).
    const auto reload = [this] {
        if (!m_enteringEdit)
            refresh();
    };
    m_writerId = s->addRecordWriter([this] { onUpdateData(); });
    m_connections << connect(s, &DataSource::dataChanged, this, reload)
                  << connect(s, &DataSource::scrolled, this, reload)
                  << connect(s, &DataSource::dataSetReplaced, this, &FieldBinding::refresh)
                  << connect(s, &DataSource::recordChanged, this, &FieldBinding::onRecordChanged)
                  << connect(s, &DataSource::stateChanged, this, &FieldBinding::onStateChanged)
                  << connect(s, &DataSource::layoutChanged, this,
                             [this] {
                                 if (m_modified)
                                     refreshState();
                                 else
                                     refresh();
                             })
                  << connect(s, &QObject::destroyed, this, [this] {
                         m_connections.clear();
                         m_writerId = 0;
                         refresh();
                     });
}

void FieldBinding::detach() {
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_source && m_writerId)
        m_source->removeRecordWriter(m_writerId);
    m_writerId = 0;
}

void FieldBinding::setDataSource(DataSource* source) {
    if (m_source == source)
        return;
    detach();
    m_source = source;
    attach();
    refresh();
}

void FieldBinding::setFieldName(const QString& fieldName) {
    if (m_fieldName == fieldName)
        return;
    m_fieldName = fieldName;
    refresh();
}

DataSet* FieldBinding::dataSet() const {
    return m_source ? m_source->dataSet() : nullptr;
}

Field* FieldBinding::field() const {
    DataSet* ds = dataSet();
    if (!ds || !ds->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return ds->findField(m_fieldName);
}

void FieldBinding::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    refreshState();
}

QList<Field*> FieldBinding::targetFields() const {
    if (Field* f = field())
        return {f};
    return {};
}

bool FieldBinding::dependsOn(const Field* changed) const {
    const Field* f = field();
    // Calculated and lookup values may follow any other field of the row.
    return f && changed && !f->isData();
}

bool FieldBinding::hasData() const {
    return isBound() && field() != nullptr;
}

bool FieldBinding::canModify() const {
    if (m_readOnly || !m_source)
        return false;
    DataSet* ds = dataSet();
    if (!ds || !ds->isActive() || !ds->canModify())
        return false;
    const QList<Field*> targets = targetFields();
    if (targets.isEmpty())
        return false;
    for (const Field* f : targets)
        if (f->isReadOnly() || !f->isData())
            return false;
    return ds->isEditing() || m_source->autoEdit();
}

bool FieldBinding::widgetFocused() const {
    if (!m_widget)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_widget || m_widget->isAncestorOf(focus));
}

void FieldBinding::refreshState() {
    if (!m_widget)
        return;
    if (!hasData()) {
        // Only a widget the form left enabled is disabled (and later enabled) here.
        if (!m_widget->testAttribute(Qt::WA_ForceDisabled)) {
            m_widget->setEnabled(false);
            m_disabledByUs = true;
        }
    } else if (m_disabledByUs) {
        m_widget->setEnabled(true);
        m_disabledByUs = false;
    }
    applyReadOnly(!canModify());
}

void FieldBinding::applyReadOnly(bool) {}

void FieldBinding::refresh() {
    if (!m_widget)
        return;
    m_modified = false;
    refreshState();
    LoadGuard guard(*this);
    Field* f = hasData() ? field() : nullptr;
    try {
        showValue(f);
    } catch (const EZQError&) {
        // A get-text handler that fails on this row leaves the widget empty;
        // a message per repaint would only get in the way.
        try {
            showValue(nullptr);
        } catch (const EZQError&) {
        }
    }
}

void FieldBinding::reset() {
    refresh();
}

void FieldBinding::onRecordChanged(Field* changed) {
    if (m_writing || m_enteringEdit)
        return;
    if (!changed || changed == field() || dependsOn(changed))
        refresh();
}

void FieldBinding::onStateChanged() {
    DataSet* ds = dataSet();
    if (m_enteringEdit || (m_modified && ds && ds->isEditing()))
        refreshState();
    else
        refresh();
}

void FieldBinding::onUpdateData() {
    // A refusal passes on to the post that asked, which then stops.
    if (m_modified && !m_writing)
        updateRecord();
}

void FieldBinding::reportCurrentError() {
    zq::util::reportCurrentException();
}

bool FieldBinding::beginUserChange() {
    if (isLoading() || !m_widget)
        return false;
    if (!canModify()) {
        refresh();
        return false;
    }
    DataSet* ds = dataSet();
    if (!ds->isEditing()) {
        // The widget already holds the user's change: entering edit (which
        // may insert a row into an empty dataset) must not load it again.
        m_modified = true;
        try {
            const QScopedValueRollback<bool> entering(m_enteringEdit, true);
            m_source->edit();
        } catch (...) {
            refresh();
            reportCurrentError();
            return false;
        }
        if (!ds->isEditing()) {
            refresh();
            return false;
        }
    }
    m_modified = true;
    return true;
}

void FieldBinding::updateRecord() {
    if (!m_modified)
        return;
    DataSet* ds = dataSet();
    Field* f = field();
    if (!f || !ds || !ds->isEditing()) {
        refresh();
        return;
    }
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        writeValue(*f);
    }
    refresh();
    Q_EMIT valueWritten();
}

bool FieldBinding::commitUserChange() {
    if (!m_modified)
        return true;
    try {
        updateRecord();
        return true;
    } catch (...) {
        refresh();
        reportCurrentError();
        return false;
    }
}

void FieldBinding::writeUserChoice() {
    if (beginUserChange())
        commitUserChange();
}

void FieldBinding::ensureEditing() {
    DataSet* ds = dataSet();
    if (!ds || !ds->isActive())
        throw EZQError(_("Andmestik ei ole avatud"), m_fieldName);
    Field& f = ds->fieldByName(m_fieldName);
    if (!canModify())
        throw EZQError(_("Välja '%1' ei saa muuta").arg(zq::db::fieldCaption(f)));
    if (!ds->isEditing())
        m_source->edit();
    if (!ds->isEditing())
        throw EZQError(_("Välja '%1' ei saa muuta").arg(zq::db::fieldCaption(f)));
}

void FieldBinding::writeText(const QString& text) {
    ensureEditing();
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        dataSet()->fieldByName(m_fieldName).setText(text);
    }
    refresh();
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event) {
    if (!m_widget || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Switches to the edit text, unless a change is pending.
        if (!m_modified)
            refresh();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup or another window takes the focus only for a while, and a
        // move inside the widget (a combo box's own edit) is no leaving.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || widgetFocused())
            break;
        if (m_modified)
            commitUserChange();
        else
            refresh();
        break;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_modified) {
            refresh();
            return true; // the form's own Escape handling waits for the next press
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zq::db
