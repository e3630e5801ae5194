/*
 * Copies cash flow classes, the classes allowed on an account, VAT subregions and VAT classes from
 * the central database to the company's. Rows are read in a central transaction and written in the
 * caller's with UPDATE OR INSERT, so a repeated copy overwrites the listed columns and adds no
 * second row. The cash flow methods choose rows by chart, class and account. The VAT methods
 * follow a dataset through forRows, taking just the key from it and the values from the central
 * table.
 */
#include "core/maindata/firma_copies.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::maindata {

// Every value is a bound parameter; the work runs in the caller's company
// transaction and is not committed here.

namespace {

// Runs over the current row, or every row (the current row is kept).
void forRows(zq::db::DataSet& ds, bool allRows, const std::function<void()>& fn) {
    // An inactive or empty dataset is no error: the callback never runs and nothing is copied.
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (!allRows) {
        fn();
        return;
    }
    // The walk moves the cursor, so the place is kept and the controls are held off meanwhile.
    // Both are put back even when a callback throws, else the dataset would stay on another row
    // with its controls disabled.
    const zq::db::Bookmark here = ds.bookmark();
    ds.disableControls();
    try {
        for (ds.first(); !ds.eof(); ds.next())
            fn();
    } catch (...) {
        ds.gotoBookmark(here);
        ds.enableControls();
        throw;
    }
    ds.gotoBookmark(here);
    ds.enableControls();
}

} // namespace

// True means rows were written. False covers both no matching central class and a declined
// question, and the company transaction is untouched in either case. An empty question copies
// without asking.
bool TFirmaCopies::CopyRahavooKlassidToFirma(const QString& rvkId, zq::db::Transaction& tr,
                                             const QString& kontoNr, const QString& question) {
    const QString id = rvkId.trimmed();
    const QString konto = kontoNr.trimmed();
    QString sql = QStringLiteral("SELECT RVK_ID, NIMI FROM RV_KLASS WHERE KPLAAN_ID = :K");
    QVariantMap params{{QStringLiteral("K"), m_dm.KPLAAN_ID()}};
    // A given class wins over the account: with rvkId " 5 " and kontoNr "1010", :R is bound to "5"
    // and the account is ignored. With both blank, the classes with DEFAULT_IN = 1 are taken.
    if (!id.isEmpty()) {
        sql += QStringLiteral(" AND RVK_ID = :R");
        params.insert(QStringLiteral("R"), id);
    } else if (!konto.isEmpty()) {
        // The outer brackets keep the OR branches under the chart condition; without them AND
        // would bind first and classes of other charts would come through.
        sql += QStringLiteral(
            " AND (DEFAULT_IN = 1 OR RVK_ID IN (SELECT RVK_ID FROM LUBATUD_RVK_D WHERE KPLAAN_ID = :K "
            "AND KONTO_NR = :A) OR RVK_ID IN (SELECT RVK_ID FROM LUBATUD_RVK_K WHERE KPLAAN_ID = :K "
            "AND KONTO_NR = :A))");
        params.insert(QStringLiteral("A"), konto);
    } else {
        sql += QStringLiteral(" AND DEFAULT_IN = 1");
    }
    // The rows are gathered in memory so that the central transaction goes out of scope before the
    // question can keep the user waiting.
    QList<std::pair<QVariant, QVariant>> rows;
    {
        zq::db::Transaction central(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(central, sql + QStringLiteral(" ORDER BY RVK_ID"));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        while (q.next())
            rows.append({q.value(0), q.value(1)});
    }
    if (rows.isEmpty())
        return false;
    if (!question.isEmpty() && !getUserDialogs().askYesNo(question, _("Kinnita")))
        return false;
    tr.ensureStarted();
    zq::db::Query ins(
        tr,
        QStringLiteral("UPDATE OR INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES (:R, :N) MATCHING (RVK_ID)"));
    for (const auto& [rvk, nimi] : rows) {
        ins.setParam(QStringLiteral("R"), rvk);
        ins.setParam(QStringLiteral("N"), nimi);
        ins.execute();
    }
    return true;
}

// The classes the copied rows name are copied too (the company rows refer to them).
void TFirmaCopies::CopyLubatudRvkToFirma(const QString& kontoNr, zq::db::Transaction& tr, bool /*flag*/,
                                         const QString& kplaanId, zq::db::Transaction* centralTr,
                                         bool deleteFirst) {
    const QString konto = kontoNr.trimmed();
    const QString chart = kplaanId.trimmed().isEmpty() ? m_dm.KPLAAN_ID() : kplaanId.trimmed();
    std::unique_ptr<zq::db::Transaction> own;
    zq::db::Transaction* central = centralTr;
    // A central transaction passed in is used and left for its owner to end; one made here is
    // committed after both tables are done.
    if (!central) {
        own = std::make_unique<zq::db::Transaction>(m_dm.dbMainData,
                                                    zq::db::TransactionOptions::readCommittedReadOnly());
        central = own.get();
    }
    central->ensureStarted();
    tr.ensureStarted();
    // The same columns are used in both tables, so one pass serves each. A table name cannot be a
    // bound parameter, hence arg, fed from these two literals.
    for (const QString& side : {QStringLiteral("LUBATUD_RVK_D"), QStringLiteral("LUBATUD_RVK_K")}) {
        // With the delete the company's list ends up equal to the central one: central 1 and 2
        // over company 2 and 3 gives 1 and 2, without it 1, 2 and 3. If the central list is empty,
        // the account is left with no classes.
        if (deleteFirst) {
            zq::db::Query del(tr, QStringLiteral("DELETE FROM %1 WHERE KONTO_NR = :A").arg(side));
            del.setParam(QStringLiteral("A"), konto);
            del.execute();
        }
        zq::db::Query q(
            *central,
            QStringLiteral("SELECT L.RVK_ID, R.NIMI FROM %1 L JOIN RV_KLASS R ON R.KPLAAN_ID = L.KPLAAN_ID "
                           "AND R.RVK_ID = L.RVK_ID WHERE L.KPLAAN_ID = :K AND L.KONTO_NR = :A")
                .arg(side));
        q.setParam(QStringLiteral("K"), chart);
        q.setParam(QStringLiteral("A"), konto);
        q.open();
        zq::db::Query cls(
            tr, QStringLiteral(
                    "UPDATE OR INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES (:R, :N) MATCHING (RVK_ID)"));
        zq::db::Query ins(tr, QStringLiteral("UPDATE OR INSERT INTO %1 (KONTO_NR, RVK_ID) VALUES (:A, :R) "
                                             "MATCHING (KONTO_NR, RVK_ID)")
                                  .arg(side));
        // The class is written first because the allowed row names its RVK_ID.
        while (q.next()) {
            cls.setParam(QStringLiteral("R"), q.value(0));
            cls.setParam(QStringLiteral("N"), q.value(1));
            cls.execute();
            ins.setParam(QStringLiteral("A"), konto);
            ins.setParam(QStringLiteral("R"), q.value(0));
            ins.execute();
        }
    }
    if (own)
        own->commit();
}

void TFirmaCopies::CopyVatSubregionsToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows) {
    zq::db::Transaction central(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.ensureStarted();
    forRows(ds, allRows, [&] {
        // A return inside the lambda skips this row only, so a row without an id, or with one the
        // central table lacks, is passed over silently.
        const QVariant id = zq::db::optionalValue(ds, "VAT_SUBREGION_ID");
        if (id.isNull())
            return;
        zq::db::Query q(central,
                        QStringLiteral("SELECT VAT_SUBREGION_ID, RIIGI_KOOD, VAT_SUBREGION_NAME, "
                                       "VAT_SUBREGION_POSTALCODE, VAT_SUBREGION_COUNTY FROM VAT_SUBREGIONS "
                                       "WHERE VAT_SUBREGION_ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        if (!q.next())
            return;
        zq::db::Query up(tr,
                         QStringLiteral("UPDATE OR INSERT INTO VAT_SUBREGIONS (VAT_SUBREGION_ID, RIIGI_KOOD, "
                                        "VAT_SUBREGION_NAME, VAT_SUBREGION_POSTALCODE, VAT_SUBREGION_COUNTY) "
                                        "VALUES (:ID, :R, :N, :P, :C) MATCHING (VAT_SUBREGION_ID)"));
        up.setParam(QStringLiteral("ID"), q.value(0));
        up.setParam(QStringLiteral("R"), q.value(1));
        up.setParam(QStringLiteral("N"), q.value(2));
        up.setParam(QStringLiteral("P"), q.value(3));
        up.setParam(QStringLiteral("C"), q.value(4));
        up.execute();
    });
}

void TFirmaCopies::CopyVatClassesToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows) {
    zq::db::Transaction central(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.ensureStarted();
    // Decided once for the whole run by whether the field exists, not by its value: where it
    // exists, a row with a null id is skipped and its VAT_CLASS is not tried instead.
    const bool byId = ds.findField(QStringLiteral("VAT_CLASS_YLD_ID")) != nullptr;
    forRows(ds, allRows, [&] {
        const QVariant key =
            byId ? zq::db::optionalValue(ds, "VAT_CLASS_YLD_ID") : zq::db::optionalValue(ds, "VAT_CLASS");
        if (key.isNull() || key.toString().trimmed().isEmpty())
            return;
        zq::db::Query q(
            central, byId ? QStringLiteral("SELECT VAT_CLASS_ID, VAT_CLASS, VAT_CLASS_NAME FROM VAT_CLASSES "
                                           "WHERE VAT_CLASS_ID = :K")
                          : QStringLiteral("SELECT VAT_CLASS_ID, VAT_CLASS, VAT_CLASS_NAME FROM VAT_CLASSES "
                                           "WHERE VAT_CLASS = :K"));
        // A code is looked up trimmed, " 20 " as "20", while an id is bound unchanged.
        q.setParam(QStringLiteral("K"), byId ? key : QVariant(key.toString().trimmed()));
        q.open();
        if (!q.next())
            return;
        zq::db::Query up(
            tr, QStringLiteral("UPDATE OR INSERT INTO VAT_CLASSES (VAT_CLASS_ID, VAT_CLASS, VAT_CLASS_NAME) "
                               "VALUES (:ID, :C, :N) MATCHING (VAT_CLASS_ID)"));
        up.setParam(QStringLiteral("ID"), q.value(0));
        up.setParam(QStringLiteral("C"), q.value(1));
        up.setParam(QStringLiteral("N"), q.value(2));
        up.execute();
    });
}

} // namespace zq::maindata
