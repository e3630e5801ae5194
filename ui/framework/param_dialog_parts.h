#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace zq::maindata {
class TdmMainData;
}
namespace zq::db {
class DataSet;
class TEditBtn;
} // namespace zq::db

namespace zq::ui {

// What the report parameter dialogs of the stock, sub-ledger and item
// reports build alike.

// The dialog's OK and Cancel buttons in a button box: OK ("btOk", the
// default button) runs onOk through the slot guard, Cancel ("btCancel")
// rejects the dialog. The caller places the box.
QDialogButtonBox* makeOkCancelButtons(QDialog& dialog, std::function<void()> onOk);

// The presentation currencies of the main data module's list (a null module
// gives none) as "code  name" items with the code as their data; base is
// added when the list lacks it.
void fillPresentationCurrencies(QComboBox& combo, zq::maindata::TdmMainData* dm, const QString& base);

// A line edit and a button edit named name.
QLineEdit* makeNamedEdit(QWidget* parent, const QString& name);
zq::db::TEditBtn* makeNamedButtonEdit(QWidget* parent, const QString& name);

// A read-only grid of whole-row selection over data, the dataset's current
// row following the grid's.
QTableView* makeFollowingGrid(QWidget* parent, const QString& name, zq::db::DataSet* data);

// A date edit whose button picks its date from the calendar, opened at the
// edit's date (today when it holds none).
zq::db::TEditBtn* makeCalendarDateEdit(QWidget& parent, const QString& name);

// Whether a date read from an edit is written back in the short date format.
enum class TDateEcho { Keep, Rewrite };
// The edit's text as a date, read after normalize (when set); an empty text
// is a null date. A text that is no date raises EZQError "'text' ei ole
// korrektne kuupäev".
QDate readParamDate(QLineEdit& edit, const std::function<QString(const QString&)>& normalize, TDateEcho echo);

} // namespace zq::ui
