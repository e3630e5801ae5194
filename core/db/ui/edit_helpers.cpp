/*
 * Handles lookup combos, search edits and group boxes through free functions that keep no state
 * between calls. The combo handlers take a plain QObject and reach the binding through the widget,
 * so one handler can serve many controls and ignore the rest. Bound controls are changed through
 * the field or its binding, with the dataset in edit; unbound ones are changed directly. The
 * search functions share one operator list, which decides both where a separator is needed and
 * whether a text can be searched for.
 */
#include "core/db/ui/edit_helpers.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/ui/fieldbinding.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/filter_sql.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

using namespace zq::util;

namespace zq::db {

namespace {

const QStringList& filterOperators() {
    static const QStringList ops = {QStringLiteral(";"),  QStringLiteral("<"),  QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                    QStringLiteral("^"),  QStringLiteral("..")};
    return ops;
}

LookupComboBinding* lookupBindingOf(QObject* sender) {
    auto* combo = qobject_cast<QComboBox*>(sender);
    return combo ? qobject_cast<LookupComboBinding*>(FieldBinding::of(combo)) : nullptr;
}

// The direct child widgets of the box (not those of inner containers).
QList<QWidget*> directControls(QGroupBox* box) {
    return box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

bool endsWithFilterOperator(const QString& text) {
    // A lone "=" is no operator: "5<=" passes the test, "5=" does not.
    for (const QString& op : filterOperators())
        if (text.endsWith(op))
            return true;
    return false;
}

bool hasAnyFilterOperator(const QString& text) {
    // A match anywhere counts, so "A..B" holds an operator while "A.B" does not.
    for (const QString& op : filterOperators())
        if (text.contains(op))
            return true;
    return false;
}

void FetchLookupDropDownRows(QObject* sender) {
    LookupComboBinding* binding = lookupBindingOf(sender);
    DataSet* list = binding ? binding->listDataSet() : nullptr;
    if (!list || !list->isActive())
        return;
    // With 8 rows fetched and 20 wanted more are read; once 20 are there, opening the list again
    // fetches nothing.
    const int rows = binding->dropDownRows();
    if (list->fetchedCount() < rows && list->canFetchMore())
        list->fetchMore(rows);
}

bool ClearLookupComboOnDelete(QObject* sender, int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers != Qt::NoModifier || (key != Qt::Key_Backspace && key != Qt::Key_Delete))
        return false;
    LookupComboBinding* binding = lookupBindingOf(sender);
    if (!binding || binding->isReadOnly())
        return false;
    // Without a source or field name the combo holds only a key, so a null key empties it and no
    // dataset is touched.
    if (!binding->isBound()) {
        binding->setKeyValue(QVariant());
        return true;
    }
    if (!binding->canModify())
        return false;
    Field* field = binding->field();
    DataSet* ds = binding->dataSet();
    if (!field || !ds)
        return false;
    // A lookup field's value is derived from its key field, so the key field is the one to clear.
    if (field->isLookup())
        field = ds->findField(field->keyFields());
    if (!field)
        return false;
    // canModify also passes in Browse when the source has autoEdit, so the row may still have to
    // enter edit here.
    if (ds->state() == DataSetState::Browse)
        ds->edit();
    field->clear();
    return true;
}

void InsertPickedValue(QLineEdit* edit, const QString& picked, bool listMode) {
    const QString text = edit->text();
    QString result;
    qsizetype caret;
    // Picking what is already the whole text must not double it: in list mode "A1" would otherwise
    // become "A1;A1".
    if (text == picked) {
        result = picked;
        caret = picked.size();
    } else {
        const qsizetype selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const qsizetype selLength = edit->hasSelectedText() ? edit->selectedText().size() : 0;
        QString before = text.left(selStart);
        QString after = text.mid(selStart + selLength);
        // In list mode, picking B into "A;C" with the cursor after A turns the left part into "A;"
        // and leaves ";C" alone, giving "A;B;C" with the caret at 3.
        if (listMode && !before.isEmpty() && !endsWithFilterOperator(before.trimmed()))
            before += u';';
        if (listMode && !after.isEmpty()) {
            const QString t = after.trimmed();
            // Only operators that may follow a value count here; a rest of "<5" still gets its
            // ";".
            if (!t.startsWith(u';') && !t.startsWith(u'^') && !t.startsWith(QLatin1String("..")))
                after.prepend(u';');
        }
        result = before + picked + after;
        caret = before.size() + picked.size();
    }
    FieldBinding* binding = FieldBinding::of(edit);
    // writeText throws when the dataset or the field refuses the text, and the focus and caret
    // steps below are then skipped.
    if (binding && binding->isBound())
        binding->writeText(result);
    else
        edit->setText(result);
    // Focus comes before the caret: gaining it can make the binding load the text again, which
    // would disturb a caret set earlier.
    edit->setFocus();
    edit->deselect();
    edit->setCursorPosition(int(caret));
}

QString GetLookupSearchText(QLineEdit* edit) {
    QString text = edit->selectedText();
    // Selecting the whole text lets a later InsertPickedValue replace all of it.
    if (text.isEmpty()) {
        text = edit->text();
        edit->selectAll();
    }
    return hasAnyFilterOperator(text) ? QString() : text;
}

void SetGroupBoxEnabled(QGroupBox* box, bool enabled) {
    box->setEnabled(enabled);
    // Each child's own flag is set too, so a control that was disabled separately is enabled along
    // with the box.
    for (QWidget* w : directControls(box))
        w->setEnabled(enabled);
}

bool GroupBoxHasInput(QGroupBox* box) {
    for (QWidget* w : directControls(box)) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty())
            return true;
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && !m->toPlainText().isEmpty())
            return true;
        if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->toPlainText().isEmpty())
            return true;
        // A combo counts only by text in its editable part; a plain drop-down list does not count,
        // whatever item it shows.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable() && !c->currentText().isEmpty())
            return true;
    }
    return false;
}

QString EditTextToSqlLiteral(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return QStringLiteral(" NULL ");
    return u' ' + sqlQuoteText(text) + u' ';
}

int DateEditWidth(const QLineEdit& edit) {
    // The frame takes room on both sides, hence the doubling.
    const int frame =
        edit.hasFrame() ? 2 * edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    const QMargins margins = edit.textMargins();
    return edit.fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888")) + frame + margins.left() +
           margins.right() + 8;
}

} // namespace zq::db
