#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>
#include <vector>

namespace zq::payroll::demo {

// A variable of a demo posting description: its name, label and VarData type.
struct TDemoMuutuja {
    QString nimi;
    QString silt;
    int tyyp = 0;
};

// What the demo posting descriptions of the payroll documents differ in.
// Each posts every row of its row group as one debit and one credit of the
// row's amount, dated at the head's date and numbered by the document. With
// an account for withholdings, only the rows that pay post so; a row that
// withholds (a negative amount: income tax, the employee's contributions)
// moves its amount from the payable to the employee to that account.
struct TPalgaDokDemoKonteering {
    QString nimi;
    QString kommentaar;
    // Head variables; the first is the date, the second the number.
    std::vector<TDemoMuutuja> pais;
    // The row group posted row by row; without one the head posts once.
    QString readGrupp;
    std::vector<TDemoMuutuja> read;
    // The row variable holding the amount posted.
    QString summa;
    QString tekst;
    QString deebetRida, deebetKonto;
    QString kreeditRida, kreeditKonto;
    QString kinnipidamiseRida, kinnipidamiseKonto;
    // The sub-account (a "<#...#>" template) of the debit, the credit and
    // the withholding row; empty for none.
    QString deebetAllkonto, kreeditAllkonto, kinnipidamiseAllkonto;

    // Further amounts of the head, each posted as one debit and one credit
    // when it is not 0 (the employer's taxes of an order, the tax-free
    // income applied ...).
    struct TPaar {
        QString summa;
        QString deebetRida, deebetKonto, deebetAllkonto;
        QString kreeditRida, kreeditKonto, kreeditAllkonto;
        QString tekst;
    };
    std::vector<TPaar> lisad;

    // For the demo script: its leading comment, the description's KONT_ID,
    // the transaction type with its name, and the setup parameter naming it.
    QString skriptiPais;
    int kontId = 0;
    QString tehLiik;
    QString tehLiigiNimi;
    QString seadeNimi;
};

std::unique_ptr<zq::autopost::ContDesc> palgaDokKonteering(const TPalgaDokDemoKonteering& k);
// The description, the transaction type (a memorial order) and the setup
// parameter naming it, as a demo script.
QString palgaDokDemoSql(const TPalgaDokDemoKonteering& k);
// A demo script that gives the description stored by palgaDokDemoSql its
// present stream; scriptHeader is the script's leading comment.
QString palgaDokDemoUpdateSql(const TPalgaDokDemoKonteering& k, const QString& scriptHeader);

} // namespace zq::payroll::demo
