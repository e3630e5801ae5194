#pragma once

#include "core/db/search_select.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// The rows and rules of the warehouse's terms and classifier registers:
// delivery terms, transaction terms with their steps, extra-cost kinds,
// geographic regions and logistics rounds. Each maker gives the list's
// dataset over the list's transaction with its write statements, key
// generator, labels, display texts and save rules; the windows only bind
// them. Typed search text enters the statements only as bound parameters.

// --- delivery terms (TARNE_T) ------------------------------------------------
// The dataset is the terms module's quTarneT.
// A saved or deleted row of the dataset reopens the module's pick list
// when it is open, so that the pickers see the change (the payment and
// delivery terms' lists).
void followPickList(zq::db::QueryDataSet& ds, zq::ledger::TdmLaduMainData& ladu,
                    zq::db::QueryDataSet& pickList);
// "(ei ole kaugmüük)", "EL-sisene kaugmüük", "EL-välisest riigist imporditud
// kauba kaugmüük" by KAUGMYYK 0, 1, 2.
QStringList kaugMyykTexts();

// --- transaction terms (TEHING_T, TEHING_T_READ) ------------------------------
// The terms, the name containing the typed text (with the collation); a new
// term is usable in neither sales nor purchases.
zq::db::SearchSelect tehingTSelect(const QString& nimi, const QString& collate);
std::unique_ptr<zq::db::QueryDataSet> makeTehingTDataSet(zq::db::Transaction* tr);
// The steps of the master's current term by their number. A new step gets
// the next number; the term is posted before a step is added, changed or
// deleted, so a step never refers to an unsaved term. A step needs its
// number; an instalment lies within 0 ... 100 %.
std::unique_ptr<zq::db::QueryDataSet>
makeTehingTReadDataSet(zq::ledger::TdmLaduMainData& ladu, zq::db::DataSource& term, zq::db::Transaction* tr);

// --- extra-cost kinds (LISAKULULIIK) -------------------------------------------
// The dataset is the terms module's quLisaKuluLiigid.
// "Keelatud", "Lubatud", "Kohustuslik" by KM_KOHUSTUSLIK 0, 1, 2.
QStringList kmKohustuslikTexts();
// The company's VAT rates as the extra-cost kind offers them: id and the
// lookup text, by code.
QList<QPair<int, QString>> lisaKuluKmValikud(zq::ledger::TdmLaduMainData& ladu);
QString kmLookupText(zq::ledger::TdmLaduMainData& ladu, int kmId);

// --- geographic regions (GEO_PIIRKOND) and logistics rounds (LOGISTIKA_RING) ---
// Regions with their default round's name: the code equal to the typed
// text as typed, the name containing it; by code. A changed code updates
// the row found by its code before the change.
zq::db::SearchSelect geoPiirkonnadSelect(const QString& kood, const QString& nimi);
std::unique_ptr<zq::db::QueryDataSet> makeGeoPiirkondDataSet(zq::db::Transaction* tr);
// Rounds: the code equal, the name containing; by code.
zq::db::SearchSelect logistikaRingidSelect(const QString& kood, const QString& nimi);
std::unique_ptr<zq::db::QueryDataSet> makeLogistikaRingDataSet(zq::db::Transaction* tr);
// The round's name of a code in the transaction; empty when there is none.
QString logistikaRingNimi(zq::db::Transaction& tr, const QString& kood);

} // namespace zq::registers
