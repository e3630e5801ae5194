#pragma once

#include <QList>
#include <QString>

namespace zq::db {
class DataSet;
class Transaction;
} // namespace zq::db

namespace zq::payroll {

// The prefixes by which a formula reads a payroll constant and a tax rate.
inline const QString kPalgaMaarPrefiks = QStringLiteral("PALGA_MAAR_");
inline const QString kMaksuMaarPrefiks = QStringLiteral("MAKSU_MAAR_");

// The formula texts a formula-part menu can serve.
enum class TValemiSiht { Valem, KoguseValem, RakendTing };

// The field of a target ("VALEM", "KOGUSE_VALEM", "VALEMI_RAKEND_TING").
QString valemiSihiVali(TValemiSiht siht);

// One item of the formula-part menu: a variable name, a separator (empty
// caption), or a submenu with its items. A submenu with a tag above 0 puts
// its caption in front of each item's.
struct TValemiOsa {
    QString caption;
    int tag = 0;
    QList<TValemiOsa> items;
};

// The variable names the payroll calculation knows, as the menu offers them
// after the constant and tax-rate picks: the quantities, then the
// working-time totals, the person's attributes and the sums.
const QList<TValemiOsa>& valemiMuutujad();

// The variable "KOGUS" is the quantity formula's value, so it is offered to
// every target but that formula.
bool kogusLubatud(TValemiSiht siht);

// The text a variable item inserts: its caption, after its parent's when
// the parent has a caption and a tag above 0, without accelerator marks.
QString valemiOsaTekst(const QString& caption, const QString& parentCaption, int parentTag);

// The search text for a constant or tax-rate pick from what is selected in
// the formula: trimmed, the prefix dropped when it begins with it.
QString valemiKonstOtsing(const QString& selected, const QString& prefiks);

// The checks of a formula row before it is saved, in this order: the
// required texts, the validity (its end not before its start), the three
// formula texts compiled by the evaluator (the amount and quantity as
// expressions, the condition as a condition), the currency, the pay type
// and the suitable work units (a well-formed search expression whose
// plain codes all exist), read in the transaction. Raises an EZQError that
// names the cause at the first that fails.
void kontrolliPalgaValem(const zq::db::DataSet& ds, zq::db::Transaction& tr);

} // namespace zq::payroll
