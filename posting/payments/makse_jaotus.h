#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

// How a payment follows from the documents it pays, and how a document's
// amount is shared over the account breakdown of its debt. Exact decimals
// throughout: the parts of a breakdown always add up to the document's
// amount to the cent.
namespace zq::payments {

// One paid document as the summary reads it.
struct TMakseDokument {
    zq::Decimal tasuda{0, 2}; // DOK_TASUDA: negative for a credit or prepayment
    QString number;           // DOK_TEG_NR
    QDate tahtaeg;            // RES_KUUP
    QString viitenumber;
    bool vahele = false; // an entry marked to skip
};

struct TSummeeriSisend {
    QString viitenumber;  // the payment's reference
    int viiteAllikas = 0; // the payment's VIITENUMBER_KASITSI
    bool tuletaVaartusPaev = false;
    QDate makseKuupaev; // the planned payment date
};

struct TSummeeriTulemus {
    zq::Decimal summa{0, 2};
    QDate tahtaeg;     // earliest due date of the positive documents
    QDate vaartusPaev; // with tuletaVaartusPaev
    QString viitenumber;
    QString selgitus; // "Arve 1024", "Arved 1024, 1031 ja veel 2 arvet", "1 arve"
    int arv = 0;      // documents read, skipped ones included
};

// The sum, due date, value date, reference and explanation of a payment
// from its documents.
TSummeeriTulemus summeeriDokumendid(const QList<TMakseDokument>& dokumendid, const TSummeeriSisend& sisend);

// Shares the amount over the parts in proportion to their debts, in cents;
// the cents that the proportion leaves over go to the parts with the largest
// remainders (the first of equal ones first). Debts that sum to zero share
// the amount equally. One part takes the whole amount.
QList<zq::Decimal> jaotaOsad(const zq::Decimal& summa, const QList<zq::Decimal>& volad);

} // namespace zq::payments
