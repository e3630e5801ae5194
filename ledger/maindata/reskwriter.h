#pragma once

// What a posted document brings into the warehouse sub-ledger, and the
// writer that files it. The journal engines fill the record; the writer
// lives in the warehouse program, whose start-up hands the main data a
// factory for it. Without one (the finance program) nothing is filed.
#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class Transaction;
}

namespace zq::ledger {

// The counterpart of a sub-ledger kind: our debt (1) and our payment (3)
// belong together, as do the debt to us (2) and the receipt (4); any other
// kind (the prepayment expectations 5 and 6) is its own.
constexpr int VastasResOpt(int resOpt) {
    switch (resOpt) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return resOpt;
    }
}

struct TReskDataStruct {
    QDate dokKuup;             // DOK_KUUP
    QDate resKuup;             // RES_KUUP: the payment date
    zq::Decimal summa;         // DOK_SUMMA, never negative
    zq::Decimal dokKokkuSumma; // DOK_KOKKU_SUMMA
    zq::Decimal ettemOotus;    // ETTEM_OOTUS_SUMMA
    int alusdokLiik = 0;       // 1 cash document, 2 stock document, 7 statement line
    int alusdokId = 0;         // the document's current version
    int filedUnderId = 0;      // where an earlier row of the document is looked for; 0 none
    QString valKood;
    int resOpt = 0;
    int alusdokReaId = 0; // ALUSDOK_REA_ID of a payment
    QString dokTegNr;
    QString dokTegNimi;
    QString selgitus;
    QString kliendiViide;
    zq::Decimal viiviseMaar;
    bool arvutameViiviseid = false;
    int partId = 0;
    int maksjaPartId = 0; // 0: the partner pays
    int lepingId = 0;
    int makseTingimusId = 0; // the payment term decides whether a row is kept
    bool markPooratud = false;
    bool ladudokMakse = false; // a payment made out of a stock document
    int resVId = 0;            // in and out
    int resLaekId = 0;         // in and out
    int kandeHeadId = 0;
    QString tehLiikKood;
    QString omaPangakonto;
};

class ReskWriter {
public:
    virtual ~ReskWriter() = default;
    // Makes, keeps or removes the document's row; true when one was written.
    virtual bool KannaReskontrasse(TReskDataStruct& data, bool show) = 0;
    // The same in the document's own transaction, left for the document to
    // commit or roll back together with itself.
    virtual bool KannaReskontrasseIn(zq::db::Transaction& tr, TReskDataStruct& data) = 0;
    virtual void DeleteAlusdokRows(int resOpt, int alusdokLiik, int alusdokId) = 0;
};

using ReskWriterFactory = std::function<std::unique_ptr<ReskWriter>()>;

} // namespace zq::ledger
