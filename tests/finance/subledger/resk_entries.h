#pragma once

// Posted receivables entries written straight into a test company: one
// head, its row on the receivables account 1200 and the other side.
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QDate>
#include <QStringList>

namespace zq::test {

inline void execAll(zq::db::Database& db, const QStringList& statements) {
    zq::db::Transaction tr(db);
    tr.start();
    for (const QString& sql : statements) {
        zq::db::Query q(tr, sql);
        q.execute();
    }
    tr.commit();
}

// id numbers the head, its rows and its entry; an invoice has a debit, a
// payment a credit; RES_KUUP is the due date (of a payment: its date).
inline void addReceivable(zq::db::Database& db, int id, int allkonto, const QString& val, const QDate& kuup,
                          const QDate& due, int deebet, int kreedit, int leping = 0) {
    const QString nr = QString::number(id);
    const QString lep = leping ? QString::number(leping) : QStringLiteral("NULL");
    const QString iso = QStringLiteral("yyyy-MM-dd");
    execAll(
        db,
        {QStringLiteral(
             "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
             "RES_KUUP, DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PARITOLU) "
             "VALUES (%1, %1, 1, 0, '%2', '%2', '%3', '%4', %1, 'Kanne %1', '%5', 'EUR', 'D-%1', 1)")
             .arg(nr, kuup.toString(iso), due.toString(iso),
                  deebet ? QStringLiteral("MA") : QStringLiteral("PV"), val),
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, LEPING_ID, D_SUM, "
                        "K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) VALUES (%1, %1, "
                        "'1200', %2, %3, %4, %5, %4, %5, '%6', 'EUR', 'Rida %1')")
             .arg(nr, QString::number(allkonto), lep, QString::number(deebet), QString::number(kreedit), val),
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                        "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (%1 + 5000, %1, '4000', %3, %2, %3, %2, "
                        "'%4', 'EUR')")
             .arg(nr, QString::number(deebet), QString::number(kreedit), val)});
}

} // namespace zq::test
