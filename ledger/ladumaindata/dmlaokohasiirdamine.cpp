/*
 * Shows the item rows of two location codes side by side and moves rows between them by rewriting
 * their warehouse and code. A caller opens both sides first, then moves the current row or all
 * rows. Each move goes through MoveRow, which looks for a duplicate and commits by itself;
 * afterwards both lists are read again. Lists, check and update share one transaction, so a
 * reopened list sees the moves just made.
 */
#include "ledger/ladumaindata/dmlaokohasiirdamine.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"

#include <QList>
#include <QPair>

namespace zq::ledger {

namespace {

// Both lists use this query. The left joins keep a row whose item or warehouse record is missing,
// with an empty name. Sorting by row id within an item fixes which of its rows MoveAll tries
// first.
const char* const kRowsSql =
    "SELECT K.ART_LAOKOHAD_ID, K.LAOKOHT_KOOD, K.ART_ID, A.NIMI AS ART_NIMI, K.OMA_LADU_ID, "
    "L.LADU_NIMI AS LAO_NIMI, K.LAST_MODIFIED, K.POHIKOHT "
    "FROM ART_LAOKOHAD K LEFT JOIN ARTIKKEL A ON A.ART_ID = K.ART_ID "
    "LEFT JOIN OMA_LADU L ON L.LADU_ID = K.OMA_LADU_ID "
    "WHERE K.LAOKOHT_KOOD = :LAOKOHT_KOOD AND K.OMA_LADU_ID = :OMA_LADU_ID ORDER BY K.ART_ID, "
    "K.ART_LAOKOHAD_ID";

// Runs after every open, as the constructor declares no fields in advance; a name the result lacks
// is skipped.
void describeRows(zq::db::DataSet& ds) {
    for (const auto& [name, label] :
         {std::pair{"LAOKOHT_KOOD", "Laokoha kood"}, std::pair{"ART_ID", "Art kood"},
          std::pair{"ART_NIMI", "Art nimi"}, std::pair{"OMA_LADU_ID", "Ladu ID"},
          std::pair{"LAO_NIMI", "Ladu nimi"}, std::pair{"LAST_MODIFIED", "Viimati muudetud"}})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(zq::util::_(QString::fromUtf8(label)));
    for (const char* hidden : {"ART_LAOKOHAD_ID", "POHIKOHT"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(hidden)))
            f->setVisible(false);
}

} // namespace

// The transaction is made in the initializer list because the datasets and queries below are built
// on it. No-wait means that an update of a row locked by another transaction fails at once instead
// of blocking.
TdmLaokohaSiirdamine::TdmLaokohaSiirdamine(zq::db::Database& firma, QObject* owner)
    : QObject(owner)
    , m_tr(std::make_unique<zq::db::Transaction>(firma, zq::db::TransactionOptions::readCommittedNoWait())) {
    setObjectName(QStringLiteral("dmLaokohaSiirdamine"));
    m_lahte = std::make_unique<zq::db::QueryDataSet>(*m_tr, QString::fromLatin1(kRowsSql));
    m_lahte->setObjectName(QStringLiteral("dsLahteLKoht"));
    m_siht = std::make_unique<zq::db::QueryDataSet>(*m_tr, QString::fromLatin1(kRowsSql));
    m_siht->setObjectName(QStringLiteral("dsSihtLKoht"));
    for (zq::db::QueryDataSet* ds : {m_lahte.get(), m_siht.get()})
        ds->afterOpen = [](zq::db::DataSet& d) { describeRows(d); };
    m_koodid = std::make_unique<zq::db::QueryDataSet>(*m_tr, QString());
    m_koodid->setObjectName(QStringLiteral("dsLaokohtByLadu"));
    m_exists = std::make_unique<zq::db::Query>(
        *m_tr, QStringLiteral("SELECT COUNT(*) FROM ART_LAOKOHAD WHERE ART_ID = :ART_ID AND OMA_LADU_ID = "
                              ":OMA_LADU_ID AND LAOKOHT_KOOD = :LAOKOHT_KOOD"));
    m_update = std::make_unique<zq::db::Query>(
        *m_tr,
        QStringLiteral("UPDATE ART_LAOKOHAD SET OMA_LADU_ID = :OMA_LADU_ID, LAOKOHT_KOOD = :LAOKOHT_KOOD, "
                       "LAST_MODIFIED = CURRENT_TIMESTAMP WHERE ART_LAOKOHAD_ID = :ART_LAOKOHAD_ID"));
}

TdmLaokohaSiirdamine::~TdmLaokohaSiirdamine() {
    for (zq::db::QueryDataSet* ds : {m_lahte.get(), m_siht.get(), m_koodid.get()})
        if (ds->isActive())
            ds->close();
    if (m_tr->isActive())
        m_tr->commit();
}

namespace {

// The code is trimmed as in MoveRow, so a code typed with spaces around it still finds the rows
// moved to it.
void openSide(zq::db::QueryDataSet& ds, zq::db::Transaction& tr, const QString& kood, int omaLaduId) {
    ds.close();
    ds.setParam(QStringLiteral("LAOKOHT_KOOD"), kood.trimmed());
    ds.setParam(QStringLiteral("OMA_LADU_ID"), omaLaduId);
    ds.open();
}

} // namespace

void TdmLaokohaSiirdamine::OpenSourceLocation(const QString& kood, int omaLaduId) {
    openSide(*m_lahte, *m_tr, kood, omaLaduId);
}

void TdmLaokohaSiirdamine::OpenTargetLocation(const QString& kood, int omaLaduId) {
    openSide(*m_siht, *m_tr, kood, omaLaduId);
}

// artId serves the duplicate check and artLaoKohadId picks the row to change, so both must come
// from the same row.
bool TdmLaokohaSiirdamine::MoveRow(const QString& artId, int artLaoKohadId, const QString& targetKood,
                                   int omaLaduId) {
    // A row is moved or not at all; the rows moved before it stay moved.
    zq::db::RetainingScope move(*m_tr);
    const QString kood = targetKood.trimmed();
    m_exists->setParam(QStringLiteral("ART_ID"), artId);
    m_exists->setParam(QStringLiteral("OMA_LADU_ID"), omaLaduId);
    m_exists->setParam(QStringLiteral("LAOKOHT_KOOD"), kood);
    m_exists->open();
    const int there = m_exists->next() ? m_exists->value(0).toInt() : 0;
    m_exists->close();
    bool moved = false;
    // With item A1 already at code B2 in the warehouse, the count is 1, nothing is written and the
    // result is false. An empty code ends the same way.
    if (there == 0 && !kood.isEmpty()) {
        m_update->setParam(QStringLiteral("OMA_LADU_ID"), omaLaduId);
        m_update->setParam(QStringLiteral("LAOKOHT_KOOD"), kood);
        m_update->setParam(QStringLiteral("ART_LAOKOHAD_ID"), artLaoKohadId);
        m_update->execute();
        moved = true;
    }
    move.commit();
    return moved;
}

// The warehouse is tested first, so an id of 0 raises an error even when the code is empty; the
// other unmet conditions only make the move do nothing.
bool TdmLaokohaSiirdamine::canMove(const QString& targetKood, int omaLaduId, bool fromTarget) {
    if (omaLaduId <= 0)
        throw zq::util::EZQError(zq::util::_("Ladu määramata"));
    if (targetKood.trimmed().isEmpty() || !m_lahte->isActive() || !m_siht->isActive())
        return false;
    return !(fromTarget ? *m_siht : *m_lahte).isEmpty();
}

void TdmLaokohaSiirdamine::reopen(zq::db::QueryDataSet& ds) {
    ds.close();
    ds.open();
}

void TdmLaokohaSiirdamine::MoveCurrent(const QString& targetKood, int omaLaduId, bool fromTarget) {
    if (!canMove(targetKood, omaLaduId, fromTarget))
        return;
    zq::db::QueryDataSet& from = fromTarget ? *m_siht : *m_lahte;
    MoveRow(from.value(QStringLiteral("ART_ID")).toString(),
            from.value(QStringLiteral("ART_LAOKOHAD_ID")).toInt(), targetKood, omaLaduId);
    reopen(*m_siht);
    reopen(*m_lahte);
}

void TdmLaokohaSiirdamine::MoveAll(const QString& targetKood, int omaLaduId, bool fromTarget) {
    if (!canMove(targetKood, omaLaduId, fromTarget))
        return;
    const QVariant lahteKood = m_lahte->value(QStringLiteral("LAOKOHT_KOOD"));
    const QVariant sihtKood = m_siht->value(QStringLiteral("LAOKOHT_KOOD"));
    if (lahteKood.toString().trimmed() == sihtKood.toString().trimmed() && !lahteKood.isNull())
        return;
    zq::db::QueryDataSet& from = fromTarget ? *m_siht : *m_lahte;
    // The rows as the list shows them, read before any moves.
    QList<QPair<QString, int>> rows;
    // Walking the list moves its cursor, so attached controls are switched off meanwhile; they
    // must come on again on the error path too.
    from.disableControls();
    try {
        for (from.first(); !from.eof(); from.next())
            rows.append({from.value(QStringLiteral("ART_ID")).toString(),
                         from.value(QStringLiteral("ART_LAOKOHAD_ID")).toInt()});
    } catch (...) {
        from.enableControls();
        throw;
    }
    from.enableControls();
    // If rows 10 and 11 are both of item A1 and the target has none, 10 moves, then 11 finds a
    // count of 1 and stays. After a failure the lists are reopened before the error goes on, so
    // they show the rows already moved.
    try {
        for (const auto& [artId, id] : rows)
            MoveRow(artId, id, targetKood, omaLaduId);
    } catch (...) {
        reopen(*m_siht);
        reopen(*m_lahte);
        throw;
    }
    reopen(*m_siht);
    reopen(*m_lahte);
}

// Only sets the query and leaves the list closed for the caller to open. The list has no SQL until
// this has run once.
void TdmLaokohaSiirdamine::SetLocationWarehouse(int omaLaduId) {
    m_koodid->close();
    // The id is a number the program holds, written as one.
    m_koodid->setSql(QStringLiteral("SELECT LAOKOHT_KOOD FROM ART_LAOKOHAD WHERE OMA_LADU_ID = %1 "
                                    "GROUP BY LAOKOHT_KOOD ORDER BY LAOKOHT_KOOD DESC")
                         .arg(omaLaduId));
}

} // namespace zq::ledger
