#pragma once

#include <QByteArray>
#include <QString>

namespace zq::db {
class Transaction;
}

namespace zq::ledger::doklog {

// One row of a stock document's action log (L_DOK_LOG). TOIMING is the
// caller's action code (1 e-mail, 2 e-mail preview, 3 printed, 4 print
// preview, 5 saved to a file, 6, 7, 10-12 e-invoice, 8 EDI operator, 9
// e-document file).
struct TLDokLogRow {
    int dokId = 0;
    int toiming = 0;
    QString selgitus;
    // Stored only with a status.
    QString errText;
    int staatus = 0;
    bool staatusGiven = false;
    const QByteArray* pdf = nullptr;
    const QByteArray* xml = nullptr;
    int altSaajaPartId = 0;
    int altSaajaRollId = 0;
};

// Writes the row on the transaction (started when it is not): the
// explanation cut to its first 500 characters and the error text to its
// first 100, empty ones, a missing status and recipients of 0 or less
// stored as NULL. Nothing is committed here.
void insertLDokLog(zq::db::Transaction& tr, const TLDokLogRow& row);

// The text of a log row's alternative recipient role: 0 "Klient" (the
// customer itself, stored as NULL), 1 "Maksja", 2 "Transportija",
// 3 "Käendaja", 4 "Tagatise omanik"; any other role shows its number.
QString LDokSaajaRollText(int roll);

} // namespace zq::ledger::doklog
