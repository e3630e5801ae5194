/*
 * Turns the print data's selects for one document into selects over a range of document ids, reads
 * their rows into memory and shows one document's share as a read-only dataset. runWideSql joins a
 * select to the document heads; selectOfColumns or narrowedRunSql then cuts its column list. The
 * reading functions count on the column order these texts give: own columns, then sort keys, then
 * the document id. Rows gather in a RunRows over one or more readRunRows calls, and finishRunRows
 * has to follow them before RunDataSet shows anything.
 */
#include "posting/einvoice/earvelugeja_sets.h"

#include "core/db/dataset_row.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/util/error.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdint>

namespace zq::einvoice::detail {

using zq::db::FieldType;

// The last skip fields are left out: in a run-wide select these are the sort keys and the document
// id, so 12 fields with two keys leave 9 columns. The names become dataset field names and
// therefore have to differ.
std::vector<RunColumn> runColumns(zq::db::Query& q, int skip) {
    std::vector<RunColumn> columns;
    QSet<QString> seen;
    for (int i = 0; i < q.fieldCount() - skip; ++i) {
        const zq::db::FieldInfo& info = q.fieldInfo(i);
        QString name = !info.alias.isEmpty()  ? info.alias
                       : !info.name.isEmpty() ? info.name
                                              : QStringLiteral("F");
        // Names are compared in capitals: a second ID becomes ID_1, a third ID_2. The first one
        // keeps the plain name, and that is the one a field list finds.
        for (int n = 1; seen.contains(name.toUpper()); ++n)
            name = (!info.alias.isEmpty() ? info.alias : info.name) + u'_' + QString::number(n);
        seen.insert(name.toUpper());
        const bool text = info.type == FieldType::Char || info.type == FieldType::VarChar;
        columns.push_back({name, info.type, text ? info.charLength() : 0, info.scale});
    }
    return columns;
}

namespace {

// After this many texts of a column, one that repeated less than a quarter
// of them is no longer looked up.
constexpr int kTextsTried = 256;

// A text already seen in the column is replaced by the earlier copy. QString copies share their
// data, so a unit name repeated on a thousand rows is held once.
void shareText(RunRows::Texts& texts, QVariant& value) {
    const QString* text = static_cast<const QString*>(value.constData());
    ++texts.looked;
    if (const auto it = texts.seen.constFind(*text); it != texts.seen.constEnd()) {
        ++texts.found;
        value = QVariant(*it);
    } else
        texts.seen.insert(*text);
    // Tested once, at the 256th text: 63 repeats give 252 < 256 and the column is given up, 64
    // give 256 and it stays. Values shared before that keep their common text.
    if (texts.looked == kTextsTried && texts.found * 4 < texts.looked) {
        texts.shared = false;
        texts.seen.clear();
    }
}

} // namespace

// Appends to what earlier calls read, so one RunRows can take several id ranges or several
// documents. The columns must be set beforehand and do not count the sort keys, which are read
// right behind them. With a negative idColumn the select has no id of its own and its rows all go
// to documentId.
void readRunRows(zq::db::Query& q, RunRows& into, int idColumn, int documentId, const QSet<int>* only,
                 int keys) {
    const int n = int(into.columns.size()) + keys;
    // The values lie in one flat array where row r begins at r * readWidth, so a later call with
    // another width would shift all the rows after it. Until a row has been kept the width may
    // still change.
    if (into.readIds.empty())
        into.readWidth = std::size_t(n);
    else if (into.readWidth != std::size_t(n))
        throw zq::util::EZQError(QStringLiteral("E-arve andmestiku veerud muutusid lugemise ajal"));
    into.texts.resize(std::size_t(n));
    while (q.next()) {
        const int id = idColumn >= 0 ? q.value(idColumn).toInt() : documentId;
        // A range from 5 to 12 also brings the documents between the wanted ones. Their rows are
        // dropped before any value is copied.
        if (only && !only->contains(id))
            continue;
        for (int i = 0; i < n; ++i) {
            into.read.push_back(q.value(i));
            QVariant& v = into.read.back();
            RunRows::Texts& texts = into.texts[std::size_t(i)];
            if (texts.shared && v.metaType().id() == QMetaType::QString)
                shareText(texts, v);
        }
        into.readIds.push_back(id);
    }
}

// Groups the rows by document, sorts them and keeps only the listed columns. Rows read with ids 7,
// 5, 7 get the order 1, 0, 2: document 5 then has one row from row 0, document 7 two rows from row
// 1. The raw values are gone afterwards, the sort keys with them.
void finishRunRows(RunRows& rows, const std::vector<bool>& descending, const RunFieldList& fields) {
    const std::size_t width = rows.readWidth;
    const std::size_t count = rows.readIds.size();
    std::vector<std::size_t> keep;
    for (std::size_t c = 0; c < rows.columns.size(); ++c)
        if (fields.selects(rows.columns[c].name.toUpper()))
            keep.push_back(c);
    // Each document's rows together, in the order read or by their keys.
    const std::size_t first = rows.columns.size();
    // Only row numbers are sorted; the values stay where they were read, with the sort keys from
    // position first on.
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = std::uint32_t(i);
    // The sort has to be stable: rows with equal keys stay in the order the database gave them,
    // and with no keys at all that order alone decides within a document.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (rows.readIds[a] != rows.readIds[b])
            return rows.readIds[a] < rows.readIds[b];
        for (std::size_t k = 0; k < descending.size(); ++k) {
            const int c = zq::db::compareFieldValues(rows.read[a * width + first + k],
                                                     rows.read[b * width + first + k]);
            if (c != 0)
                return descending[k] ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<RunColumn> columns;
    columns.reserve(keep.size());
    for (std::size_t c : keep)
        columns.push_back(rows.columns[c]);
    rows.columns = std::move(columns);
    rows.values.clear();
    rows.values.reserve(count * keep.size());
    rows.byDocument.clear();
    rows.byDocument.reserve(qsizetype(count / 4 + 1));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t r = order[i];
        const int id = rows.readIds[r];
        // After the sort a document's rows are adjacent, so one span of start and count describes
        // them. A document without rows gets no entry.
        if (i == 0 || rows.readIds[order[i - 1]] != id)
            rows.byDocument.insert(id, RunRows::Span{i, 0});
        ++rows.byDocument[id].count;
        // Values are moved out, which is sound because each row and each kept column comes up once
        // and the sort that compared them is over.
        QVariant* from = rows.read.data() + r * width;
        for (std::size_t c : keep)
            rows.values.push_back(std::move(from[c]));
    }
    rows.read.clear();
    rows.readIds.clear();
    rows.texts.clear();
}

// Wraps the run-wide select as a derived table and takes only the kept columns from it. The inner
// columns are renamed C0, C1 and so on by position, so equal names in the inner select do not
// clash.
std::optional<QString> narrowedRunSql(const QString& wideSql, int count, const std::vector<int>& keep,
                                      const std::vector<QString>& names, int keys) {
    static const QString kOrder = QStringLiteral(" ORDER BY RUN_H.L_DOK_HEAD_ID");
    // A select that the database sorts by further keys ends differently and is refused here, since
    // its order would be lost inside the derived table. The caller then keeps the whole select.
    if (!wideSql.endsWith(kOrder) || count < keys + 1)
        return std::nullopt;
    QStringList out;
    for (std::size_t i = 0; i < keep.size(); ++i)
        out << QStringLiteral("T.C%1 AS \"%2\"")
                   .arg(keep[i])
                   .arg(QString(names[i]).replace(u'"', QStringLiteral("\"\"")));
    // The keys and the id are found from the end: with 10 columns and two keys, C7 and C8 are the
    // keys and C9 the id. They stay last, where readRunRows expects them.
    for (int k = 0; k < keys; ++k)
        out << QStringLiteral("T.C%1 AS RUN_K%2").arg(count - 1 - keys + k).arg(k);
    out << QStringLiteral("T.C%1 AS RUN_DOC_ID").arg(count - 1);
    QStringList derived;
    for (int c = 0; c < count; ++c)
        derived << QStringLiteral("C%1").arg(c);
    // The ORDER BY is cut off and not put back, because finishRunRows groups the rows by document
    // itself.
    return QStringLiteral("SELECT ") + out.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
           wideSql.chopped(kOrder.size()) + QStringLiteral(") T (") + derived.join(QStringLiteral(", ")) +
           u')';
}

// Ids 30, 5, 12 with a gap of 16 give 5 to 12 and 30 to 30, as 12 - 5 is 7 but 30 - 12 is 18.
// Duplicates fall into the same range, and no ids give no ranges.
std::vector<std::pair<int, int>> idRanges(std::vector<int> ids, int maxGap) {
    std::sort(ids.begin(), ids.end());
    std::vector<std::pair<int, int>> ranges;
    for (int id : ids) {
        // The gap is measured from the last id taken, not from the start of the range, so a range
        // has no length limit of its own. The 64-bit difference cannot overflow for ids far apart.
        if (!ranges.empty() && qint64(id) - ranges.back().second <= maxGap)
            ranges.back().second = id;
        else
            ranges.emplace_back(id, id);
    }
    return ranges;
}

namespace {

// The text with its comments made spaces, or none when a quote, a comment
// or a parenthesis is left open. The database would refuse such a text
// anyway; made into a select over a range, what is added after a key or a
// condition would end up inside the quote or the comment (or a parenthesis
// would close the added one), and a line comment at the end of a condition
// would hide the rest of the line the select adds.
std::optional<QString> withoutComments(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote, as in 'a''b', is read as two literals side by side, which copies the
        // same text. Comment marks inside quotes are passed over here and stay.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                return std::nullopt;
            out += QStringView(sql).mid(i, end + 1 - i);
            i = end;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i + 2);
            out += u' ';
            if (end < 0)
                break;
            i = end - 1; // the line's end stays
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return std::nullopt;
            out += u' ';
            i = end + 1;
            continue;
        }
        // A ")" that comes before its "(" is refused at once, even if the counts balance in the
        // end: "A) OR (B" would close the parenthesis put around a condition.
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return std::nullopt;
        out += c;
    }
    if (depth != 0)
        return std::nullopt;
    return out;
}

// Where the text is outside quotes, comments and parentheses.
std::vector<bool> topLevel(const QString& sql) {
    // One flag per character. In "A, F(B, C)" the first comma is marked and the second is not;
    // quotes and parentheses themselves are never marked. An unclosed quote or comment leaves the
    // rest of the text unmarked.
    std::vector<bool> top(std::size_t(sql.size()), false);
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? sql.size() : end;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end;
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0)
            top[std::size_t(i)] = true;
    }
    return top;
}

// The dot and "$" count as parts of a word, so a column written R.ORDER is not taken for the
// keyword ORDER.
bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

// The top-level positions of a keyword, as a word.
std::vector<qsizetype> keywordAt(const QString& sql, const std::vector<bool>& top, const QString& word) {
    std::vector<qsizetype> found;
    for (qsizetype i = sql.indexOf(word, 0, Qt::CaseInsensitive); i >= 0;
         i = sql.indexOf(word, i + 1, Qt::CaseInsensitive)) {
        const qsizetype end = i + word.size();
        // Looking at the first letter's flag is enough: a keyword holds no quote or parenthesis,
        // so its letters are all on one level.
        if (top[std::size_t(i)] && (i == 0 || !wordChar(sql.at(i - 1))) &&
            (end >= sql.size() || !wordChar(sql.at(end))))
            found.push_back(i);
    }
    return found;
}

// Every :NAME outside quotes and comments through the replacer.
template <class Replace> QString mapParams(const QString& sql, Replace&& replace) {
    QString out;
    out.reserve(sql.size() + 64);
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // Comments are copied as they are: a ":NAME" there is no parameter
        // to the database (parseNamedParams of core/db skips them too).
        const bool lineComment = sql.mid(i, 2) == QLatin1String("--");
        if (lineComment || sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end =
                lineComment ? sql.indexOf(u'\n', i + 2) : sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + (lineComment ? 1 : 2);
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // A ":" before anything but a letter or an underscore is copied as it is. The replacer
        // gets the name in capitals without the colon, and what it returns stands in place of
        // both.
        if (c == u':' && i + 1 < sql.size() && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype end = i + 1;
            while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
                ++end;
            const QString replaced = replace(sql.mid(i + 1, end - i - 1).toUpper());
            // After a ":" ("::NAME") a replacement that is no parameter would
            // make one of its own first word: it stands apart.
            if (out.endsWith(u':') && !replaced.isEmpty() && !replaced.startsWith(u':'))
                out += u' ';
            out += replaced;
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QStringList selectParams(const QString& sql) {
    QStringList names;
    // mapParams serves only to visit the names here and its text is thrown away. Each name is
    // listed once, in capitals, in the order of first appearance.
    mapParams(sql, [&](const QString& name) -> QString {
        if (!names.contains(name))
            names << name;
        return QString();
    });
    return names;
}

namespace {

// The sort keys of an ORDER BY as select columns: each a plain expression
// with ASC or DESC at most (no positions, NULLS or COLLATE).
std::optional<QStringList> keyColumns(const QString& sortKeys, std::vector<bool>& descending) {
    QStringList keys;
    const std::vector<bool> top = topLevel(sortKeys);
    qsizetype start = 0;
    // The loop goes one step past the end so that the last key is closed like the others. An empty
    // text yields one empty key and is refused below. "R.A DESC, R.B" gives the keys R.A and R.B
    // with the flags true and false.
    for (qsizetype i = 0; i <= sortKeys.size(); ++i) {
        if (i < sortKeys.size() && !(top[std::size_t(i)] && sortKeys.at(i) == u','))
            continue;
        QString item = sortKeys.mid(start, i - start).trimmed();
        start = i + 1;
        bool desc = false;
        if (item.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            item.chop(5);
        } else if (item.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            item.chop(4);
        }
        item = item.trimmed();
        bool number = false;
        item.toInt(&number);
        const std::vector<bool> itemTop = topLevel(item);
        // A position such as 2 would become a constant column and sort nothing. NULLS and COLLATE
        // ask for an order that the comparison in memory is not told of. When a key is refused,
        // descending may already hold flags of earlier keys, so it is usable only with a result.
        if (item.isEmpty() || number || !keywordAt(item, itemTop, QStringLiteral("NULLS")).empty() ||
            !keywordAt(item, itemTop, QStringLiteral("COLLATE")).empty())
            return std::nullopt;
        keys << item;
        descending.push_back(desc);
    }
    return keys;
}

} // namespace

std::optional<QString> selectOfColumns(const QString& sql, const std::vector<zq::db::FieldInfo>& list,
                                       const std::vector<int>& keep) {
    // Builds the same select with only the columns numbered in keep. The list describes the
    // columns as the database returned them, which shows how many of them a star stands for. FROM
    // and all that follows stay, so that runWideSql can take the result.
    const std::optional<QString> plain = withoutComments(sql);
    if (!plain)
        return std::nullopt;
    const QString text = plain->trimmed();
    const std::vector<bool> top = topLevel(text);
    const auto select = keywordAt(text, top, QStringLiteral("SELECT"));
    const auto from = keywordAt(text, top, QStringLiteral("FROM"));
    // Keywords in parentheses do not count, so a subselect in the column list is no obstacle,
    // while a second select at the top level is.
    if (select.size() != 1 || select[0] != 0 || from.size() != 1)
        return std::nullopt;
    const QString listText = text.mid(6, from[0] - 6);
    const std::vector<bool> listTop = topLevel(listText);
    QStringList items;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= listText.size(); ++i)
        if (i == listText.size() || (listTop[std::size_t(i)] && listText.at(i) == u',')) {
            items << listText.mid(start, i - start).trimmed();
            start = i + 1;
        }
    static const QRegularExpression kStar(
        QRegularExpression::anchoredPattern(QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)\\s*\\.\\s*\\*")));
    int stars = 0;
    for (const QString& item : items)
        stars += kStar.match(item).hasMatch() ? 1 : 0;
    const int columns = int(list.size());
    // The star takes what the plain items leave: H.*, P.A, P.B with 12 columns makes 12 - (3 - 1)
    // = 10 columns for H. With two stars the split between them could not be told.
    const int starColumns = columns - (int(items.size()) - stars);
    if (stars > 1 || (stars == 1 && starColumns < 1) || (stars == 0 && starColumns != 0))
        return std::nullopt;
    // Each column of the list: its star's table alias, or its item.
    std::vector<QString> starOf(std::size_t(std::max(columns, 0)));
    std::vector<QString> itemOf(std::size_t(std::max(columns, 0)));
    int at = 0;
    for (const QString& item : items) {
        const QRegularExpressionMatch star = kStar.match(item);
        const int n = star.hasMatch() ? starColumns : 1;
        for (int k = 0; k < n && at < columns; ++k, ++at)
            (star.hasMatch() ? starOf : itemOf)[std::size_t(at)] = star.hasMatch() ? star.captured(1) : item;
    }
    if (at != columns)
        return std::nullopt;
    auto ownName = [&](int c) {
        const zq::db::FieldInfo& info = list[std::size_t(c)];
        return (!info.alias.isEmpty() ? info.alias : info.name).toUpper();
    };
    QStringList out;
    for (int c : keep) {
        if (c < 0 || c >= columns || ownName(c).isEmpty())
            return std::nullopt;
        // runColumns names the later of two equal columns ID_1. Selected without the earlier one
        // it would come back as ID, so such a select is refused.
        for (int earlier = 0; earlier < c; ++earlier)
            if (ownName(earlier) == ownName(c))
                return std::nullopt;
        const zq::db::FieldInfo& info = list[std::size_t(c)];
        // A star's column is written out with its table alias, which keeps it unambiguous among
        // joined tables. A plain item is copied with its own expression and alias.
        if (!starOf[std::size_t(c)].isEmpty())
            out << starOf[std::size_t(c)] + QStringLiteral(".\"") +
                       QString(info.name).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            out << itemOf[std::size_t(c)];
    }
    if (out.isEmpty())
        return std::nullopt;
    return QStringLiteral("SELECT ") + out.join(QStringLiteral(", ")) + u' ' + text.mid(from[0]);
}

std::optional<QString> runWideSql(const QString& sql, const QStringList& bound, const QString& extra) {
    return runWideSql(sql, bound, extra, nullptr);
}

std::optional<QString> runWideSql(const QString& sql, const QStringList& bound, const QString& extra,
                                  std::vector<bool>* keysDescending) {
    // "SELECT R.A FROM T R WHERE R.D = :L_DOK_HEAD_ID ORDER BY R.B" becomes a select of R.A and
    // RUN_DOC_ID from L_DOK_HEAD RUN_H JOIN T R ON (R.D = RUN_H.L_DOK_HEAD_ID), limited to the id
    // range and ordered by the id, then R.B. With keysDescending, R.B is selected as RUN_K0
    // instead and the caller sorts by it.
    const std::optional<QString> plain = withoutComments(sql);
    if (!plain)
        return std::nullopt;
    // The document id is taken from the joined head even when the print data has set that
    // parameter, or every document would show the same rows. Other bound names stay parameters;
    // the rest become columns of the head.
    const QString text = mapParams(plain->trimmed(), [&](const QString& name) -> QString {
        if (name != QLatin1String("L_DOK_HEAD_ID") && bound.contains(name))
            return u':' + name;
        return QStringLiteral("RUN_H.") + name;
    });
    const std::vector<bool> top = topLevel(text);
    const auto select = keywordAt(text, top, QStringLiteral("SELECT"));
    const auto from = keywordAt(text, top, QStringLiteral("FROM"));
    const auto where = keywordAt(text, top, QStringLiteral("WHERE"));
    const auto order = keywordAt(text, top, QStringLiteral("ORDER"));
    // These words work on the whole result: FIRST 1 would give one row for the range instead of
    // one per document. Inside a subselect they are allowed, as only the top level is searched.
    for (const char* refused : {"GROUP", "HAVING", "UNION", "ROWS", "FIRST", "DISTINCT", "PLAN"})
        if (!keywordAt(text, top, QLatin1String(refused)).empty())
            return std::nullopt;
    // The WHERE is required because its condition becomes the ON of the join to the heads.
    if (select.size() != 1 || select[0] != 0 || from.size() != 1 || where.size() != 1 || order.size() > 1 ||
        where[0] < from[0] || (!order.empty() && order[0] < where[0]))
        return std::nullopt;
    const qsizetype whereEnd = order.empty() ? text.size() : order[0];
    const QString columns = text.mid(6, from[0] - 6).trimmed();
    const QString tables = text.mid(from[0] + 4, where[0] - from[0] - 4).trimmed();
    const QString condition = text.mid(where[0] + 5, whereEnd - where[0] - 5).trimmed();
    QString sortKeys;
    if (!order.empty()) {
        sortKeys = text.mid(order[0] + 5).trimmed();
        if (!sortKeys.startsWith(QLatin1String("BY"), Qt::CaseInsensitive))
            return std::nullopt;
        sortKeys = sortKeys.mid(2).trimmed();
    }
    // The first table joins the list's heads; the joins after it stay.
    const std::vector<bool> tablesTop = topLevel(tables);
    qsizetype firstEnd = tables.size();
    for (const char* join : {"JOIN", "LEFT", "RIGHT", "INNER", "FULL", "CROSS"})
        for (qsizetype at : keywordAt(tables, tablesTop, QLatin1String(join)))
            firstEnd = std::min(firstEnd, at);
    // The new JOIN takes a single table, so a comma list cannot be carried over.
    if (tables.left(firstEnd).contains(u','))
        return std::nullopt;
    QString out = QStringLiteral("SELECT ") + columns;
    if (keysDescending) {
        // The sort keys come as columns before the document's id.
        const std::optional<QStringList> keys = keyColumns(sortKeys, *keysDescending);
        // A select without ORDER BY ends here too when keys are asked for; the caller then takes
        // the form without keys.
        if (!keys || keys->isEmpty())
            return std::nullopt;
        for (int k = 0; k < keys->size(); ++k)
            out += QStringLiteral(", ") + keys->at(k) + QStringLiteral(" AS RUN_K") + QString::number(k);
        // With no keys left, the text ends in the plain ORDER BY by id that narrowedRunSql looks
        // for.
        sortKeys.clear();
    }
    out += QStringLiteral(", RUN_H.L_DOK_HEAD_ID AS RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN ") +
           tables.left(firstEnd).trimmed() + QStringLiteral(" ON (") + condition + u')';
    // The extra condition goes into the join, so heads that fail it bring no rows.
    if (!extra.isEmpty())
        out += QStringLiteral(" AND (") + extra + u')';
    if (const QString joins = tables.mid(firstEnd).trimmed(); !joins.isEmpty())
        out += u' ' + joins;
    out += QStringLiteral(
        " WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO ORDER BY RUN_H.L_DOK_HEAD_ID");
    if (!sortKeys.isEmpty())
        out += QStringLiteral(", ") + sortKeys;
    return out;
}

RunDataSet::RunDataSet(const QString& name, QObject* parent)
    : zq::db::DataSet(parent) {
    setObjectName(name);
    setReadOnly(true);
}

RunDataSet::~RunDataSet() {
    // Closed here, while this class's overrides still exist; in the base destructor a virtual call
    // would no longer reach them.
    closeForDestruction();
}

void RunDataSet::show(const std::vector<RunColumn>& columns, const std::optional<RunRowList>& rows,
                      bool open) {
    // The columns are kept by pointer and must outlive the showing, so a dataset has to be closed
    // before its RunRows is filled again. The rows are set even when open is false, so that its
    // reader can open it later. No rows with open true gives an open, empty dataset.
    close();
    m_columns = &columns;
    m_rows = rows.value_or(RunRowList{});
    if (open)
        DataSet::open();
}

void RunDataSet::internalOpen() {
    m_next = 0;
    m_bound.clear();
    m_slots.clear();
    if (m_columns)
        for (const RunColumn& c : *m_columns)
            m_bound.push_back(&bindDataField(c.name, c.type, c.size, c.scale));
    dropUnboundDynamicFields();
}

bool RunDataSet::internalFetchRow(zq::db::detail::RowBuilder& row) {
    if (m_next >= m_rows.count)
        return false;
    // Slot i belongs to value i of a row, in the order the columns were bound. internalOpen
    // empties the slots, so a reopened dataset lays them out anew for its columns.
    if (m_slots.size() != m_bound.size()) {
        // The slots are laid out after internalOpen, before the first fetch.
        m_slots.clear();
        for (const zq::db::Field* f : m_bound)
            m_slots.push_back(f->slot());
    }
    const QVariant* values = m_rows.row(m_next++);
    for (std::size_t i = 0; i < m_slots.size() && i < m_rows.width; ++i)
        row.setValue(m_slots[i], values[i]);
    return true;
}

void RunDataSet::requireSelected(const char* field) const {
    if (!m_fieldList)
        return;
    const QString name = QString::fromLatin1(field).toUpper();
    // A field that exists though no list names it passes as well, such as a calculated one added
    // by the reader. A dataset without a list is not checked.
    if (m_fieldList->selects(name) || findField(name))
        return;
    throw zq::util::EZQError(QStringLiteral("E-arve andmestik %1 ei vali välja %2: lisa see andmestiku "
                                            "väljade nimekirja")
                                 .arg(objectName(), name));
}

void RunDataSet::internalPost(bool /*inserting*/) {
    // The rows belong to the run's memory and have no table to be written back to.
    throw zq::util::EZQError(QStringLiteral("Andmestikku ei saa muuta"), objectName());
}

void RunDataSet::internalDelete() {
    throw zq::util::EZQError(QStringLiteral("Andmestikku ei saa muuta"), objectName());
}

} // namespace zq::einvoice::detail
