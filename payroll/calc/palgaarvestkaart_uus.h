#pragma once

#include "core/db/decimal.h"

#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

class TdmPalgaArvestKaart;
class TPalgaKaardiAknad;

// The pieces shared by the computations that make a new pay card from the
// base pay kinds (sick pay, vacation pay).

// A computed row from the current row of alus: its contract, project,
// object classes and base pay kind; the row's pay kind is alus's field
// tasuLiigiVali.
void lisaAlusRida(TdmPalgaArvestKaart& kaart, const zq::db::DataSet& alus, const char* tasuLiigiVali,
                  const QString& valuuta, const QString& selgitus, const zq::Decimal& summa);

// Saves the filled card: a card still being made (state 0) with rows added
// gets its totals first.
void salvestaUusKaart(TdmPalgaArvestKaart& kaart, bool lisatud);

// Frees the saved card and opens its window when card windows are lent;
// the card's number.
int suleUusKaart(std::unique_ptr<TdmPalgaArvestKaart> kaart, TPalgaKaardiAknad* aknad);

} // namespace zq::payroll
