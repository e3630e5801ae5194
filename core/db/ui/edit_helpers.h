#pragma once

#include <QString>
#include <Qt>

class QGroupBox;
class QLineEdit;
class QObject;

// The shared behaviour of look-up combo boxes, search edits and group boxes
// that every program's windows hook up.
namespace zq::db {

// The eight operators of the search-criteria syntax.
bool endsWithFilterOperator(const QString& text);
bool hasAnyFilterOperator(const QString& text);

// Drop-down handler of look-up combo boxes: fetches enough list rows for the
// combo's drop-down rows when fewer are read. Any other sender is left alone.
void FetchLookupDropDownRows(QObject* sender);

// Key handler of look-up combo boxes: Backspace or Delete without a modifier
// on a combo that may change clears its field (for a look-up field, the
// dataset's key field) or, unbound, its key value. Gives whether it did.
bool ClearLookupComboOnDelete(QObject* sender, int key, Qt::KeyboardModifiers modifiers);

// Puts a value picked from a look-up into a search edit: it replaces the
// selection; in list mode ";" joins it to the texts before and after unless
// an operator already does. A bound edit writes the text into its field. The
// caret ends right after the value, with the focus in the edit.
void InsertPickedValue(QLineEdit* edit, const QString& picked, bool listMode);

// The text to search a look-up with: the selection, or the whole text (then
// selected); "" when it holds a search operator.
QString GetLookupSearchText(QLineEdit* edit);

// The group box and each control directly inside it.
void SetGroupBoxEnabled(QGroupBox* box, bool enabled);
// Whether an edit directly inside holds text.
bool GroupBoxHasInput(QGroupBox* box);

// The trimmed text as " 'text' " with its quotes doubled, " NULL " when
// empty. Only for statements stored as text; a statement that runs now binds
// the value as a parameter instead.
QString EditTextToSqlLiteral(const QLineEdit* edit);

// The width of a date edit that shows "88.88.8888", the widest date, whole:
// the text in the edit's font, its frame, its text margins (a button inside
// it among them) and room for the cursor.
int DateEditWidth(const QLineEdit& edit);

} // namespace zq::db
