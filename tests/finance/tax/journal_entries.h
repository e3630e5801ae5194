#pragma once

// Journal entries written straight into a company database for the tax
// return tests, past the posting engine, so that a case holds exactly the
// rows it states.
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace zq::test {

// One row of a written entry: account, debit, credit (empty: 0), VAT code
// and country (empty: none) and sub-account (0: none).
struct WrittenKandeRida {
    QString konto;
    QString deebet;
    QString kreedit;
    QString kmKood;
    QString riik;
    int allkonto = 0;
};

// The head of a written entry, numbered nr (also its head id), in euros
// and posted from the journal (origin 1). The document type and number are
// written only when given.
struct WrittenKandeHead {
    int nr = 0;
    QDate kuup;
    QString selgitus;
    QString partNimi; // empty: none
    int state = 0;
    QString dokTyyp;
    QString dokNr;
};

inline QVariant writtenAmount(const QString& text) {
    return zq::Decimal::fromString(text.isEmpty() ? QStringLiteral("0") : text).toVariant();
}

// Writes the entry in one transaction; its rows are numbered from nr * 10.
inline void writeKanne(zq::db::Database& db, const WrittenKandeHead& head,
                       const QList<WrittenKandeRida>& read) {
    const bool dok = !head.dokTyyp.isEmpty();
    QStringList sql{
        QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                       "DOK_KUUP, %1KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU) "
                       "VALUES (:NR, :NR, 1, :S, :KUUP, :KUUP, %2:SELGITUS, 'EUR', 'EUR', :PN, 1)")
            .arg(dok ? QStringLiteral("DOK_TYYP, DOK_TEG_NR, ") : QString(),
                 dok ? QStringLiteral(":DOK_TYYP, :DOK_NR, ") : QString())};
    QVariantMap params{
        {QStringLiteral("NR"), head.nr},
        {QStringLiteral("S"), head.state},
        {QStringLiteral("KUUP"), head.kuup},
        {QStringLiteral("SELGITUS"), head.selgitus},
        {QStringLiteral("DOK_TYYP"), head.dokTyyp},
        {QStringLiteral("DOK_NR"), head.dokNr},
        {QStringLiteral("PN"), head.partNimi.isEmpty() ? QVariant() : QVariant(head.partNimi)}};
    int i = 0;
    for (const WrittenKandeRida& r : read) {
        const QString p = QString::number(i++);
        sql << QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                              "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, KM_KOOD, RIIGI_KOOD) VALUES "
                              "(:NR * 10 + %1, :NR, :KONTO%1, :AK%1, :D%1, :K%1, :D%1, :K%1, 'EUR', 'EUR', "
                              ":KM%1, :R%1)")
                   .arg(p);
        params[QStringLiteral("KONTO") + p] = r.konto;
        params[QStringLiteral("AK") + p] = r.allkonto ? QVariant(r.allkonto) : QVariant();
        params[QStringLiteral("D") + p] = writtenAmount(r.deebet);
        params[QStringLiteral("K") + p] = writtenAmount(r.kreedit);
        params[QStringLiteral("KM") + p] = r.kmKood.isEmpty() ? QVariant() : QVariant(r.kmKood);
        params[QStringLiteral("R") + p] = r.riik.isEmpty() ? QVariant() : QVariant(r.riik);
    }
    // Each statement binds only the parameters it names.
    zq::db::Transaction tr(db);
    zq::db::inTransaction(tr, [&] {
        for (const QString& s : sql) {
            zq::db::Query q(tr, s);
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                if (q.hasParam(it.key()))
                    q.setParam(it.key(), it.value());
            q.execute();
        }
    });
}

} // namespace zq::test
