/*
 * Sorts a query-backed grid by rewriting the ORDER BY of its SQL and opening the query again. The
 * grid function finds the data set and field, and the query function builds the statement from the
 * designed SQL, so successive sorts replace each other and do not pile up. The state between sorts
 * lives in dynamic properties of the data set, so it is shared by whatever views show that data
 * set.
 */
#include "ui/framework/grid_sort.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fquicksearch.h"

#include <QTableView>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

namespace {

const char* const kDesignedSql = "zqDesignedSql";
const char* const kSortField = "zqSortField";
const char* const kSortDesc = "zqSortDesc";
const char* const kSortedSql = "zqSortedSql";

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Where the last ORDER BY outside parentheses, quotes and comments begins; -1 without one.
qsizetype topLevelOrderBy(const QString& sql) {
    // Quoted text and comments are jumped over by moving i to their last character, and an
    // unclosed one ends the scan. A doubled quote, as in 'it''s', simply reads as two literals in
    // a row. Depth keeps the ORDER BY of a subquery or a window clause from counting.
    qsizetype found = -1;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? n : end;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (c == u'O' || c == u'o') && (i == 0 || !isWordChar(sql.at(i - 1))) &&
                   sql.mid(i, 5).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0) {
            qsizetype j = i + 5;
            // Rejects longer names such as ORDERS or ORDER_NO; the check before the keyword does
            // the same for names that end in it.
            if (j < n && isWordChar(sql.at(j)))
                continue;
            while (j < n && sql.at(j).isSpace())
                ++j;
            if (sql.mid(j, 2).compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0 &&
                (j + 2 >= n || !isWordChar(sql.at(j + 2))))
                found = i;
        }
    }
    return found;
}

} // namespace

namespace zq::ui {

bool statementHasUnion(const QString& sql) {
    QString text = sql.toUpper();
    // Line breaks and tabs become blanks so that a UNION on a line of its own still matches the
    // padded word, while a name like UNION_ID does not.
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    return text.contains(QLatin1String(" UNION "));
}

bool isUnionSelect(const DataSet* dataSet) {
    const auto* q = qobject_cast<const QueryDataSet*>(dataSet);
    return q && statementHasUnion(q->sql());
}

// An empty orderBy just removes the clause. For "SELECT a FROM t ORDER BY b" the clause starts at
// 16, the trailing blank is trimmed, and the new clause follows "SELECT a FROM t" on its own line.
QString replaceOrderBy(const QString& sql, const QString& orderBy) {
    const qsizetype at = topLevelOrderBy(sql);
    QString kept = at < 0 ? sql : sql.left(at);
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    if (orderBy.isEmpty())
        return kept;
    return kept + QStringLiteral("\nORDER BY ") + orderBy;
}

bool sortQueryByField(DataSet& dataSet, const Field& field, bool descending, bool toggle, bool byNumber) {
    auto* q = qobject_cast<QueryDataSet*>(&dataSet);
    if (!q || !field.isData())
        return false;
    // A statement someone else set since the last sort is the designed one now.
    if (q->sql() != q->property(kSortedSql).toString()) {
        q->setProperty(kDesignedSql, q->sql());
        q->setProperty(kSortField, QVariant());
    }
    const QString designed = q->property(kDesignedSql).toString();
    // A repeated sort on the same field reverses the stored direction and ignores the one passed
    // in: ascending, then DESC, then ascending again.
    if (toggle && q->property(kSortField).toString() == field.fieldName())
        descending = !q->property(kSortDesc).toBool();
    // The select's columns are the data fields, in field order.
    int number = 1;
    // Fields that are not data are not counted: with a data field, a calculated one and another
    // data field, the last gets number 2.
    for (const Field* f : q->fieldList()) {
        if (f == &field)
            break;
        if (f->isData())
            ++number;
    }
    const QString column = byNumber ? QString::number(number) : field.fieldName();
    const QString statement =
        replaceOrderBy(designed, column + (descending ? QStringLiteral(" DESC") : QString()));
    const QString previous = q->sql();
    const bool wasActive = q->isActive();
    try {
        q->setSql(statement);
        q->open();
    } catch (...) {
        // Puts the old statement back and reopens it if it was open. A failure of that reopening
        // is swallowed so that the caller gets the original error.
        q->setSql(previous);
        if (wasActive) {
            try {
                q->open();
            } catch (...) {
            }
        }
        throw;
    }
    // Recorded only after a successful open, so a failed sort does not flip the direction of the
    // next toggle.
    q->setProperty(kSortedSql, statement);
    q->setProperty(kSortField, field.fieldName());
    q->setProperty(kSortDesc, descending);
    return true;
}

bool sortGridByColumn(QTableView* grid, int column, bool descending, bool byNumber, bool toggle) {
    auto* model = grid ? qobject_cast<zq::db::DataSetModel*>(grid->model()) : nullptr;
    DataSet* ds = model ? model->dataSet() : nullptr;
    if (!ds || !qobject_cast<QueryDataSet*>(ds))
        return false;
    // A negative column means the field selected in the grid.
    const Field* field = column >= 0 ? model->fieldAt(column) : gridSelectedField(grid);
    if (!field) {
        GetUserDialogs().ShowMessage(MessageKind::Warning, _("Ühtegi välja pole valitud !"),
                                     _("Sorteerimine"));
        return false;
    }
    // The last two flags swap places between the two functions: toggle comes before byNumber here.
    return sortQueryByField(*ds, *field, descending, toggle, byNumber);
}

} // namespace zq::ui
