/*
 * Reads and writes typed parameters stored as rows found by name in two tables, SETUP_PARAMS and
 * YLD_PARAMS. A read looks up its table's transaction slot, runs one query inside
 * zq::db::inTransaction and turns the row into a plain value, with a default or an empty result
 * when there is no row. The setters share one helper that compares the stored value first and,
 * after a write, commits the slot's transaction retaining. The data set over SETUP_PARAMS is
 * created on the same slot, so that commit also covers whatever else was written in the
 * transaction.
 */
#include "core/maindata/settings.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"

namespace zq::maindata {

TSettings::TSettings(const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction)
    : m_slotTransaction(slotTransaction) {
    // This call fills m_quSetupParams, so it has to come before setUpdateSql, which dereferences
    // the pointer.
    newDataSet(m_quSetupParams, kTrSetupParams,
               QStringLiteral("SELECT * FROM SETUP_PARAMS ORDER BY PARAM_NAME"));
    // PARAM_NAME is both an ordinary column and, in the last list, the one that identifies the
    // row, as in the by-name methods below.
    m_quSetupParams->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("SETUP_PARAMS"),
        {QStringLiteral("PARAM_NAME"), QStringLiteral("PARAM_STR_VALUE"), QStringLiteral("PARAM_INT_VALUE"),
         QStringLiteral("PARAM_NUM_VALUE"), QStringLiteral("PARAM_DATE_VALUE"),
         QStringLiteral("PARAM_COMMENT"), QStringLiteral("PARAM_MEMO_VALUE")},
        {QStringLiteral("PARAM_NAME")}));
}

// Defaulted here and not in the header: the header only forward-declares QueryDataSet, and
// destroying the unique_ptr needs the complete type.
TSettings::~TSettings() = default;

// The transaction is looked up by slot on every call and not kept, so a reference from here should
// not be stored beyond the operation it was fetched for.
zq::db::Transaction& TSettings::transaction(int slot) const {
    return requireTransaction(m_slotTransaction(slot));
}

// --- company SETUP_PARAMS ---------------------------------------------------

bool TSettings::GetSetupParamStr(const QString& name, QString& value, const QString& def) {
    auto& tr = transaction(kTrSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        // An invalid QVariant means "no row"; a NULL column becomes a valid QVariant holding an
        // empty string. Keeping the two apart is what lets the default apply to a missing row
        // alone.
        return QVariant(q.isNull(0) ? QString() : q.value(0).toString());
    });
    // With def "EUR", a missing row gives "EUR" and false, while a row holding NULL gives "" and
    // true. The stored text is trimmed, the default is passed through as it is.
    value = v.isValid() ? v.toString().trimmed() : def;
    return v.isValid();
}

// Drops the "row exists" answer, so a caller cannot tell a stored value from an equal default.
QString TSettings::GetSetupParamStr(const QString& name, const QString& def) {
    QString value;
    GetSetupParamStr(name, value, def);
    return value;
}

// Same scheme as the string read: a row with NULL gives 0 and true, even when def is 5; def is
// used only when the row is missing.
bool TSettings::GetSetupParamInt(const QString& name, int& value, int def) {
    auto& tr = transaction(kTrSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("SELECT PARAM_INT_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? 0 : q.value(0).toInt());
    });
    value = v.isValid() ? v.toInt() : def;
    return v.isValid();
}

int TSettings::GetSetupParamInt(const QString& name, int def) {
    int value = def;
    GetSetupParamInt(name, value, def);
    return value;
}

bool TSettings::GetSetupParamNum(const QString& name, double& value, double def) {
    auto& tr = transaction(kTrSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("SELECT PARAM_NUM_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        // The number goes through zq::Decimal and becomes a double only at the end; when the
        // conversion yields no Decimal, the result is 0.0 and the row still counts as existing.
        const auto d = zq::Decimal::fromVariant(q.value(0));
        return QVariant(d ? d->toDouble() : 0.0);
    });
    value = v.isValid() ? v.toDouble() : def;
    return v.isValid();
}

// A row whose date is NULL sets value to an invalid QDate and returns true, so callers must test
// value.isValid() besides the result.
bool TSettings::GetSetupParamDate(const QString& name, QDate& value, const QDate& def) {
    auto& tr = transaction(kTrSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT PARAM_DATE_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? QDate() : q.value(0).toDate());
    });
    value = v.isValid() ? v.toDate() : def;
    return v.isValid();
}

namespace {

// Adds the row when missing and writes the column only when its value
// differs; the parameter transaction is committed retaining.
void upsertSetupParam(zq::db::Transaction& tr, const QString& name, const QString& column,
                      const QVariant& value, const QString& comment, bool setComment) {
    // Started outside the try block: if starting fails, there is no work of this method to roll
    // back.
    tr.ensureStarted();
    try {
        // The column name is spliced into the SQL text because an identifier cannot be a bound
        // parameter. It must therefore be a constant column name, as the setters below pass; the
        // name and the value are bound.
        zq::db::Query q(tr, QStringLiteral("SELECT %1 FROM SETUP_PARAMS WHERE PARAM_NAME = :N").arg(column));
        q.setParam(QStringLiteral("N"), name);
        q.open();
        if (!q.next()) {
            q.close();
            zq::db::Query ins(tr, QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, %1, PARAM_COMMENT) "
                                                 "VALUES (:N, :V, :C)")
                                      .arg(column));
            ins.setParam(QStringLiteral("N"), name);
            ins.setParam(QStringLiteral("V"), value);
            // An empty comment is stored as NULL in the new row.
            ins.setParam(QStringLiteral("C"), comment.isEmpty() ? QVariant() : QVariant(comment));
            ins.execute();
        } else {
            const QVariant old = q.value(0);
            q.close();
            // Equal means both null, or both non-null and equal. A stored NULL against a new 0
            // differs and is written; a stored 7 against 7 does not.
            const bool same = old.isNull() == value.isNull() && (old.isNull() || old == value);
            if (same && !setComment)
                return;
            zq::db::Query upd(
                tr,
                setComment
                    ? QStringLiteral("UPDATE SETUP_PARAMS SET %1 = :V, PARAM_COMMENT = :C "
                                     "WHERE PARAM_NAME = :N")
                          .arg(column)
                    : QStringLiteral("UPDATE SETUP_PARAMS SET %1 = :V WHERE PARAM_NAME = :N").arg(column));
            upd.setParam(QStringLiteral("N"), name);
            upd.setParam(QStringLiteral("V"), value);
            if (setComment)
                upd.setParam(QStringLiteral("C"), comment);
            if (same)
                return;
            upd.execute();
        }
        tr.commitRetaining();
    } catch (...) {
        // Undoes everything uncommitted in this transaction, including earlier changes made
        // through the same slot, and then lets the caller see the original exception.
        tr.rollbackRetaining();
        throw;
    }
}

} // namespace

// The comment is used only when the row is inserted; an existing row keeps the comment it has. The
// name is trimmed here, matching the trimming in the reads.
void TSettings::SetSetupParamStr(const QString& name, const QString& value, const QString& comment) {
    upsertSetupParam(transaction(kTrSetupParams), name.trimmed(), QStringLiteral("PARAM_STR_VALUE"), value,
                     comment, false);
}

void TSettings::SetSetupParamInt(const QString& name, int value, const QString& comment) {
    upsertSetupParam(transaction(kTrSetupParams), name.trimmed(), QStringLiteral("PARAM_INT_VALUE"), value,
                     comment, false);
}

// An invalid date is handed on as an empty QVariant, so it clears the column to NULL, and a column
// that is already NULL compares as unchanged.
void TSettings::SetSetupParamDate(const QString& name, const QDate& value) {
    upsertSetupParam(transaction(kTrSetupParams), name.trimmed(), QStringLiteral("PARAM_DATE_VALUE"),
                     value.isValid() ? QVariant(value) : QVariant(), {}, false);
}

// --- central YLD_PARAMS -----------------------------------------------------

QString TSettings::GetYldParamStr(const QString& name, const QString& kplaanId, const QString& def) {
    auto& tr = transaction(kTrDefault);
    const QString chart = kplaanId.trimmed();
    const QVariant v = zq::db::inTransaction(tr, [&] {
        // An empty chart needs its own SQL, since "KPLAAN_ID = NULL" matches no row. The lookup is
        // exact: a chart without its own row gives the default, not the general row's value.
        zq::db::Query q(tr,
                        chart.isEmpty()
                            ? QStringLiteral("SELECT PARAM_STR_VALUE FROM YLD_PARAMS WHERE PARAM_NAME = :N "
                                             "AND KPLAAN_ID IS NULL")
                            : QStringLiteral("SELECT PARAM_STR_VALUE FROM YLD_PARAMS WHERE PARAM_NAME = :N "
                                             "AND KPLAAN_ID = :K"));
        q.setParam(QStringLiteral("N"), name);
        // K may be bound only for the statement that contains it.
        if (!chart.isEmpty())
            q.setParam(QStringLiteral("K"), chart);
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? QString() : q.value(0).toString());
    });
    // A NULL value in an existing row gives an empty string, not def. Unlike the SETUP_PARAMS
    // reads, neither the name nor the result is trimmed.
    return v.isValid() ? v.toString() : def;
}

QString TSettings::GetYldParamStr(const QString& name, const QString& kplaanId) {
    return GetYldParamStr(name, kplaanId, QString());
}

// Ignores the chart altogether: among rows of this name the one with the lowest YLD_PARAM_ID wins,
// whether or not it belongs to a chart. Passing an empty chart to the other overloads is
// different, as that considers only rows with KPLAAN_ID NULL.
QString TSettings::GetYldParamStr(const QString& name) {
    auto& tr = transaction(kTrDefault);
    return zq::db::inTransaction(tr, [&] {
        const QVariant v = zq::db::selectValue(
            tr,
            QStringLiteral(
                "SELECT FIRST 1 PARAM_STR_VALUE FROM YLD_PARAMS WHERE PARAM_NAME = :N ORDER BY YLD_PARAM_ID"),
            {{QStringLiteral("N"), name}});
        return v.isNull() ? QString() : v.toString();
    });
}

// A missing row and a NULL blob both give nullopt. The lambda spells out its return type because
// its two returns, nullopt and a QByteArray, would not deduce to one type.
std::optional<QByteArray> TSettings::GetYldParamBlob(const QString& name) {
    auto& tr = transaction(kTrDefault);
    return zq::db::inTransaction(tr, [&]() -> std::optional<QByteArray> {
        const QVariant v =
            zq::db::selectValue(tr,
                                QStringLiteral("SELECT FIRST 1 PARAM_BLOB_VALUE FROM YLD_PARAMS WHERE "
                                               "PARAM_NAME = :N ORDER BY YLD_PARAM_ID"),
                                {{QStringLiteral("N"), name}});
        if (v.isNull())
            return std::nullopt;
        return v.toByteArray();
    });
}

} // namespace zq::maindata
