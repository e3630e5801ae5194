#pragma once

#include "core/db/decimal.h"
#include "finance/subledger/vahevoladmass.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zq::subledger {

// A requested (invoice) or paid (payment) movement of one account row, as
// the movement queries give it, ordered by due date.
struct ReskLiikumine {
    int HEAD_ID = 0;
    int REA_ID = 0;
    QString SELGITUS;
    QDate RES_KUUP; // due date (invoice) or payment date
    QDate DOK_KUUP;
    zq::Decimal SUMMA;
    QString DOK_TYYP;
    QString DOK_TEG_NR;
    int KANDE_NR = 0;
};

// Kinds of the movement table's rows.
enum class ReaTyyp {
    Arve = 2,       // an invoice when settlement starts on it
    Katmine = 3,    // a payment applied to the current invoice
    Tasumata = 4,   // an unpaid invoice remainder; also "Võlg kokku"
    Ettemaks = 5,   // a payment not applied; also "Ettemaks kokku"
    Vahemik = 6,    // the unpaid amount of one ageing interval
    ViivisKokku = 7 // "Viivis kokku"
};

// One row of the movement table: the copied movement fields and what
// settlement adds to them. Totals rows carry SELGITUS and DOK_SUMMA only.
struct ReskLiikumiseRida {
    ReaTyyp REA_TYYP = ReaTyyp::Arve;
    int HEAD_ID = 0;
    int REA_ID = 0;
    QString SELGITUS;
    QDate RES_KUUP;
    QDate DOK_KUUP;
    std::optional<zq::Decimal> DOK_SUMMA;
    QString DOK_TYYP;
    QString DOK_TEG_NR;
    int KANDE_NR = 0;
    std::optional<zq::Decimal> KATTEKS;
    std::optional<zq::Decimal> ARVE_SALDO;
    std::optional<zq::Decimal> MAKSE_SALDO;
    std::optional<int> PAEVI;
    std::optional<zq::Decimal> VIIVIS;
};

// What settling one account row needs besides its movements.
struct SettlementInput {
    std::vector<ReskLiikumine> kysimised; // requested rows, by due date
    std::vector<ReskLiikumine> maksmised; // paid rows, by date
    zq::Decimal kysitudEnne;              // requested before the period
    zq::Decimal makstudEnne;              // paid before the period
    QDate loppKuupaev;                    // the end date the overdue days count to
    zq::Decimal viiviseMaar;              // late interest per day, in percent
    bool viivisega = true;                // whether late interest applies
};

// The account's totals, added into the head row's totals when summing.
struct SettlementTotals {
    zq::Decimal volg;     // net debt: unpaid remainders less prepayments
    zq::Decimal ettemaks; // prepayments not applied
    zq::Decimal viivis;   // late interest, the sum of the rounded rows
};

// Settles the requested rows against the paid rows, oldest due date first:
// the movement rows, the intervals' unpaid sums (zeroed first) and the totals.
std::vector<ReskLiikumiseRida> SettleAccount(const SettlementInput& input, VaheVoladMass& intervals,
                                             SettlementTotals& totals);

// An amount rounded to cents, half away from zero.
zq::Decimal RoundCent(const zq::Decimal& value);

} // namespace zq::subledger
