#pragma once

#include "core/db/decimal.h"

#include <QString>

#include <functional>
#include <optional>

namespace zq::db {
class DataSet;
class MemDataSet;
} // namespace zq::db

namespace zq::stocktaking {

class TdmInvAktData;

// The states of one act row as the second-kind act reads them.
struct InvReaOlek {
    bool elav = false;       // DELETED empty
    bool loetud = false;     // LOET_KOGUS set
    bool kinnitatud = false; // KOGUS_KINNITATUD set and KOGUS_TYHISTATUD empty
    bool akteeritud = false; // linked to a write-on or a write-off document
    bool korduses = false;   // DO_REPEAT > 0
};
InvReaOlek invReaOlek(const zq::db::DataSet& rows);

// Row operations on the current row of the act's rows. Each returns
// whether it changed the row; with kysi a refusal is explained to the user,
// without it the refusal is silent.
//
// Confirming: a live row with a counted quantity, and a unit cost unless
// the count is 0, gets KOGUS_KINNITATUD now and loses KOGUS_TYHISTATUD.
bool invKinnitaRida(TdmInvAktData& akt, bool kysi);
// Cancelling a confirmation: KOGUS_TYHISTATUD now, the confirmation time
// kept; refused for an acted row.
bool invTyhistaRida(TdmInvAktData& akt, bool kysi);
// Recomputing: the computed quantity cleared, so that the database fills
// it and its costs again from the stock; refused for a confirmed row.
bool invArvutaRidaYle(TdmInvAktData& akt, bool kysi);

// What a silent run over the shown rows did.
struct InvReadTulemus {
    int muudetud = 0;
    int keeldutud = 0;
};
// The operation run silently on every shown row, first to last.
InvReadTulemus invKoigilRidadel(TdmInvAktData& akt, bool (*toiming)(TdmInvAktData&, bool));
// Every shown live unconfirmed row without a counted quantity whose
// computed quantity is zero (or empty) gets a counted quantity of 0.
int invNullArvutKogusToNullLoetKogus(TdmInvAktData& akt);

// Where a bulk unit cost comes from.
enum class InvSoetusAlus {
    Arvutatud = 0,      // ARVUTATUD_YHIKU_SOETUS
    ViimaneOst = 1,     // VIIMANE_OSTU_SOETUS
    ViimaneOstKoef = 2, // VIIMANE_OSTU_SOETUS times the shelf-life coefficient
};
// The coefficient of the first range (ascending by lower bound) that holds
// the relative shelf life: upper bound empty or above it, lower bound "min"
// or not above it. None when no range holds it.
std::optional<zq::Decimal> invSailivusKoef(zq::db::MemDataSet& koef, const zq::Decimal& suhtelineSailivus);
// Sets MAARATUD_YHIKU_SOETUS on every shown live row from the chosen base
// (rows whose base is not above 0, and with the coefficient rows without a
// relative shelf life or without a range, are skipped); the number of rows
// written.
int invMaaraRidadeleSoetus(TdmInvAktData& akt, InvSoetusAlus alus);

// What adding an item to the act did.
enum class InvLisaTulemus {
    Lisatud,      // a new row (or a further batch row) posted
    Taastatud,    // the item's removed row made live again
    Olemas,       // the item has a live row; nothing added
    Loobutud,     // the user said no, or left the batch dialog
    EiLadustata,  // the item is not stocked; refused with a message
    PoleArtiklit, // no such item
};
// Adds the item (code and name from the item picker) to the act, the way
// "Lisa" does: a stocked item without a row gets a row marked as added by
// hand; a removed row (shown, or found in the whole act) is offered for
// restoring; a live row is reported, and for an item whose batch is
// mandatory a further batch row is offered. lisaPartii shows the batch
// dialog on the row being inserted and answers whether it was left with
// OK; a row that is not posted is cancelled, failures included. caption is
// the window's caption for the questions.
InvLisaTulemus invLisaArtikkel(TdmInvAktData& akt, const QString& kood, const QString& nimi,
                               const std::function<bool()>& lisaPartii, const QString& caption);

} // namespace zq::stocktaking
