#pragma once

#include "core/db/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zq::util {
class EZQError;
}

namespace zq::db {

// Binds one widget to one field of a data source's dataset, as the data-aware
// controls of a form need it. The binding
//   - shows the field of the current row and follows scrolls, state changes,
//     changed values, changed field presentation, close and a replaced dataset;
//   - while the dataset is closed (or the field is missing) empties the widget
//     and disables it, and enables it again when the data is back;
//   - makes the widget read-only while the binding itself, the field or the
//     dataset is read-only, the dataset cannot be changed, or the source does
//     not put the dataset into edit by itself (autoEdit off) while browsing;
//   - when the user changes the widget, puts the dataset into edit (the
//     source's autoEdit) and writes the change through the field: texts
//     through the field's set-text handler when the user commits them, choices
//     at once. A failing write (whatever it throws) shows the field's value
//     again and is reported as every failed action is
//     (zq::util::reportCurrentException);
//   - writes a pending change when the dataset asks before a post; a failure
//     there keeps the typed text and passes on, so that the post stops.
//
// The field is looked up by name whenever it is needed, so a dataset that
// makes its fields anew when it opens keeps its controls. Subclasses load the
// widget (showValue), write it (writeValue) and call beginUserChange when the
// user starts a change.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    FieldBinding(QWidget* widget, DataSource* source, const QString& fieldName, QObject* parent = nullptr);
    ~FieldBinding() override;

    // The binding attached to a widget, or nullptr.
    static FieldBinding* of(const QWidget* widget);

    QWidget* widget() const { return m_widget; }
    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName);
    DataSet* dataSet() const;
    // The bound field; nullptr without a dataset, while it is closed, or when
    // it has no field of that name.
    Field* field() const;
    // A source and a field name are set (the dataset may still be closed).
    bool isBound() const { return m_source && !m_fieldName.isEmpty(); }

    // The control's own read-only switch (the field's and the dataset's add to it).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // The user may change the value now (see the class comment).
    bool canModify() const;

    // The widget holds a change the field does not have yet.
    bool isModified() const { return m_modified; }
    // Writes a pending change into the field; throws EZQError when the field
    // refuses it (the change stays pending).
    void updateRecord();
    // Drops a pending change and shows the field's value again.
    void reset();
    // Puts the dataset into edit as typing does and writes the text through
    // the field's set-text handler, as if the user had typed and committed
    // it; throws EZQError when the dataset cannot edit or the field refuses.
    void writeText(const QString& text);

Q_SIGNALS:
    // A user's change was written into the field.
    void valueWritten();

protected:
    // Loads the widget from the field; f is nullptr when there is nothing to
    // show (the widget is then emptied).
    virtual void showValue(Field* f) = 0;
    // Writes the widget's pending value into the field (throws to refuse).
    virtual void writeValue(Field& f) = 0;
    // The widget's read-only look; the default does nothing (choice widgets
    // undo refused clicks instead).
    virtual void applyReadOnly(bool readOnly);
    // The fields the widget writes (default: the bound field); a lookup
    // combo writes the key fields of its lookup field.
    virtual QList<Field*> targetFields() const;
    // Whether showValue is needed after a change of otherField in the row.
    virtual bool dependsOn(const Field* changed) const;
    // Whether the widget can show anything (the base: a bound field exists;
    // an unbound lookup combo shows its list).
    virtual bool hasData() const;

    // The user started changing the widget: puts the dataset into edit. On
    // false the change is refused and the field shown again.
    bool beginUserChange();
    // Writes a user's pending change; on failure shows the field's value
    // again and reports the message. False when it failed.
    bool commitUserChange();
    // Writes a choice the user just made (beginUserChange + write + report).
    void writeUserChoice();
    // For changes made by code: puts the dataset into edit as typing does;
    // throws EZQError when the dataset is closed or cannot be changed.
    void ensureEditing();
    // Inside a catch block: reports the failed user action as every failed
    // action is reported (silent aborts show nothing).
    static void reportCurrentError();
    // Loads the widget again from the field (drops a pending change).
    void refresh();
    // Enabled state and read-only look as the data allows.
    void refreshState();
    // True while the binding itself writes or loads the widget.
    bool isLoading() const { return m_loading > 0; }
    // The widget or one of its children has the keyboard focus.
    bool widgetFocused() const;
    void setModified(bool modified) { m_modified = modified; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void detach();
    void onRecordChanged(Field* changed);
    void onStateChanged();
    void onUpdateData();

    QPointer<QWidget> m_widget;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    int m_writerId = 0; // our record writer in m_source
    bool m_readOnly = false;
    bool m_modified = false;
    int m_loading = 0;
    bool m_writing = false;      // the binding's own write into the field runs
    bool m_enteringEdit = false; // the binding's own edit() runs
    bool m_disabledByUs = false; // the binding disabled the widget (closed data)

protected:
    // Counts a load of the widget, so that its change signals are not taken
    // as the user's.
    struct LoadGuard {
        explicit LoadGuard(FieldBinding& b)
            : binding(b) {
            ++binding.m_loading;
        }
        ~LoadGuard() { --binding.m_loading; }
        LoadGuard(const LoadGuard&) = delete;
        LoadGuard& operator=(const LoadGuard&) = delete;
        FieldBinding& binding;
    };
};

} // namespace zq::db
