#pragma once

#include <QString>

#include <initializer_list>

namespace zq::db {

class DataSet;
class Field;

// The text a user reads for a field, in grid headers and messages: its
// display label, else the caption of its column (columnCaption). Never the
// bare column name.
QString fieldCaption(const Field& field);

// Whether grids show the field as a check box: a Boolean field, or a 0/1
// integer column of a flag (isFlagColumn), whose texts no window gave (its
// own yes/no words, a get-text handler).
bool showsAsCheckBox(const Field& field);
// The same, with isFlagColumn of the field's name already known: a grid asks
// for every cell it draws, and knows it once per column.
bool showsAsCheckBox(const Field& field, bool flagColumn);

// The caption a user reads for a column that no window or data module gave
// a label: the common columns of the company database by their Estonian
// names, any other column written out from its name ("KANDE_NR" "Kande nr",
// "DOK_TYYP" "Dok tüüp"). Never the bare column name; translated through the
// language file like any other caption.
QString columnCaption(const QString& columnName);

// Whether an integer column holds a yes/no flag (1/0) that grids show as a
// check box: AKTIIVNE, AVALIK, LADUSTATUD, the ON_ / IS_ columns, the
// copied-from-general marks (_YLD_COPY) and the databases' flags named
// otherwise (KINNITATUD, VAJA_KONTEERIDA, TEE_DOK_KANNE, ...).
bool isFlagColumn(const QString& columnName);

// Whether a number column holds money (sums, prices, values, balances): one
// that no window gave a format shows two decimals (Field::displayText).
bool isMoneyColumn(const QString& columnName);

// The display format of money: thousands grouped, two decimals ("1 850,00").
inline constexpr const char* kMoneyFormat = "#,##0.00";

// Marks the named fields of the dataset as money: they show kMoneyFormat
// whatever their column's type (some sums are stored as REAL) or name.
// Fields the dataset does not have are passed over.
void showAsMoney(DataSet& ds, std::initializer_list<const char*> fieldNames);

// Shows a classifier code by the name a user reads ("KOONDAMINE" as
// "Koondamine"): the field's display text is the name field of the
// classifier's row whose key field holds the code, the code itself when the
// classifier has no such row; the edit text stays the code. The classifier
// opens on first use; a handler the field had is replaced.
void showCodeByName(Field& code, DataSet& classifier, const QString& keyField, const QString& nameField);

} // namespace zq::db
