#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zq::db {
class Transaction;
}

namespace zq::ledger {

// The dimensions an open item hands to the row that takes it.
struct TViideDimensions {
    QString kmKood, lepingId, projektId, riigiKood;
    QString objklKood, objklKood2, objklKood3, dimFunctionCode;
};

// One open item of several the user took at once in the open-items list.
struct TViideValikuRida {
    QString valKood;
    int allkontoNr = 0;
    int pool = 0; // 1 debit, otherwise credit
    QString kontoNr;
    QString arveId;
    zq::Decimal summa;
    TViideDimensions dims;
};

// The reference search of an entry row as the journal-entry engine hands it
// to the look-up broker's reference dialogs, and what the dialogs answer.
// Here, below both, so that the broker answers it without knowing the
// engine; the program binds the engine's pick to the broker.
struct TViideOtsing {
    // --- in ----------------------------------------------------------------
    QString startText;  // the text the dialogs start with
    QString searchText; // proposed as the name of a reference the user adds
    zq::db::Transaction* transaction = nullptr;
    zq::Decimal summa; // the open difference of the entry without this row
    QString kandeVal;  // the entry currency the difference is in
    QDate kuupaev;     // the rate date of debts in other currencies
    QString selgitusFilter;
    // Whether the dialogs may offer "Aseta &kogu võlasaldo" and take several
    // open items (only for an entry that is new or being edited); the state
    // of the box itself is the broker's, one for the whole program.
    bool valikLubatud = false;
    std::vector<TViideValikuRida>* valitud = nullptr; // filled with the items taken together
    int reaId = 0, headId = 0;
    QString reaVal;
    int allkontoNr = 0;
    // --- in and out --------------------------------------------------------
    int pool = 0;    // 0 references list, 1 debit, 2 credit; -1 after a cancel
    QString kontoNr; // the row's account; the debt's account after a choice
    // --- out ---------------------------------------------------------------
    QString arveId;
    bool valitudMidagi = false;
    zq::Decimal volg; // the open item's amount
    QString volgVal;  // and its currency
    TViideDimensions dims;
    QString tegevusalaKood, emtakKood;
    bool koguVolaSaldo = false; // the box's state after the dialogs
};

} // namespace zq::ledger
