#pragma once

// The pieces of the run-wide reader: the rows of a whole list of documents
// read by one statement each, and a dataset that shows one document's share
// of them. Internal to the reader.
#include "core/db/dataset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace zq::db {
class Query;
class Transaction;
struct FieldInfo;
} // namespace zq::db

namespace zq::einvoice::detail {

struct RunColumn {
    QString name;
    zq::db::FieldType type = zq::db::FieldType::Unknown;
    int size = 0;
    int scale = 0;
};
// One document's rows: count rows of width values each, one row after
// another from first.
struct RunRowList {
    const QVariant* first = nullptr;
    std::size_t count = 0;
    std::size_t width = 0;
    std::size_t size() const { return count; }
    const QVariant* row(std::size_t i) const { return first + i * width; }
};

// The columns a dataset of the reader selects: the ones the e-invoice
// reads (listed), and the ones it reads where they exist (optional: read
// as empty where the select has no such column). Names in upper case.
struct RunFieldList {
    QSet<QString> listed;
    QSet<QString> optional;
    bool selects(const QString& upperName) const {
        return listed.contains(upperName) || optional.contains(upperName);
    }
};

// Rows of one select, by the document they belong to, in the order the
// select gives them. The rows of all documents lie in one array, each
// document's together, so that a chunk's rows are a few blocks that the
// next chunk reuses rather than a vector per row.
struct RunRows {
    std::vector<RunColumn> columns;
    std::vector<QVariant> values;
    struct Span {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    QHash<int, Span> byDocument;
    // The rows as they are read (their sort keys after their columns) and
    // the document of each, until finishRunRows lays them out.
    std::vector<QVariant> read;
    std::vector<int> readIds;
    std::size_t readWidth = 0;
    // Texts read so far, by column, shared by the rows that repeat them
    // (units, codes, names, currencies), so that a chunk's rows hold one
    // block per distinct text rather than one per value. A column whose
    // texts hardly repeat is left alone.
    struct Texts {
        QSet<QString> seen;
        int looked = 0;
        int found = 0;
        bool shared = true;
    };
    std::vector<Texts> texts;

    std::optional<RunRowList> of(int documentId) const {
        const auto it = byDocument.constFind(documentId);
        if (it == byDocument.constEnd())
            return std::nullopt;
        return RunRowList{values.data() + it->first * columns.size(), it->count, columns.size()};
    }
    // Empty, the arrays kept for the next rows.
    void clear() {
        values.clear();
        byDocument.clear();
        read.clear();
        readIds.clear();
        texts.clear();
    }
};

// The columns of an open query named as a query dataset names its fields
// (alias, else name; a repeated name gets "_1", "_2" ...). The last `skip`
// columns are left out.
std::vector<RunColumn> runColumns(zq::db::Query& q, int skip);

// The rows of an open query (its first columns.size() columns and `keys`
// sort keys after them) added to the rows read; the document id of each row
// is in column idColumn, or documentId for all when idColumn is negative.
// With `only`, the rows of other documents are passed over.
void readRunRows(zq::db::Query& q, RunRows& into, int idColumn, int documentId,
                 const QSet<int>* only = nullptr, int keys = 0);
// The rows read laid out by document: each document's rows in the order
// they were read, or by the sort keys that follow their columns (stable:
// nulls first, numbers by value, dates in time order; a descending key
// turns its order round, nulls last as Firebird puts them), with only the
// columns of the list (the sort keys dropped).
void finishRunRows(RunRows& rows, const std::vector<bool>& descending, const RunFieldList& fields);

// A run-wide select (ending in its order by the document's id) over only
// the columns at `keep` of the `count` it returns, under their names; its
// `keys` sort key columns and the document's id follow as before. Not
// sorted: the rows go to their documents by the id and are sorted there by
// their keys, and a database sort carries the whole rows of every table
// joined, whatever is selected. Empty when the select sorts by more than
// the document's id (the database sorts those rows by expressions of their
// own tables).
std::optional<QString> narrowedRunSql(const QString& wideSql, int count, const std::vector<int>& keep,
                                      const std::vector<QString>& names, int keys);

// The print data's select with only the columns at `keep` of its select
// list (`list`: the columns the list returns, as its prepared run-wide
// form describes them): a column of a table's star (X.*) as X."NAME", any
// other as its item of the list, so that the database computes no column
// nobody reads; comments are dropped. Empty when the list has more than one
// star, its items do not add up to its columns, a kept column's name repeats
// an earlier one's, or a quote, a comment or a parenthesis is left open.
std::optional<QString> selectOfColumns(const QString& sql, const std::vector<zq::db::FieldInfo>& list,
                                       const std::vector<int>& keep);

// The documents' ids in ascending ranges to read by: a range ends where
// the next id is more than maxGap further, so that the documents between
// the listed ones that a range reads in passing stay few.
std::vector<std::pair<int, int>> idRanges(std::vector<int> ids, int maxGap);

// A select over one document's head values (the :NAME parameters taken
// from the head, or from `bound` where the print data set them), made into
// one select over the documents of an id range: the parameters the head
// gives become the head's columns (RUN_H.NAME) of a joined L_DOK_HEAD
// RUN_H, whose ids run from :RUN_FROM to :RUN_TO; the document's id comes
// as the last column and first sort key. `extra` (on RUN_H) narrows the
// documents. Comments are dropped. Empty when the select has not the shape
// this needs (SELECT ... FROM ... WHERE ... [ORDER BY ...]) or leaves a
// quote, a comment or a parenthesis open.
std::optional<QString> runWideSql(const QString& sql, const QStringList& bound, const QString& extra = {});
// The same with the ORDER BY's keys as the columns RUN_K0 ... before
// RUN_DOC_ID, to be sorted in memory (the database would sort the whole
// wide rows), and the direction of each; empty also when a key is not a
// plain expression or there is none.
std::optional<QString> runWideSql(const QString& sql, const QStringList& bound, const QString& extra,
                                  std::vector<bool>* keysDescending);
// The names of the :NAME parameters of a select (upper case, each once).
QStringList selectParams(const QString& sql);

// A read-only dataset showing rows held elsewhere: show() points it at one
// document's rows (none: empty) and opens it, or leaves it closed to be
// opened later with the same rows. Calculated fields added before the
// first open work as in any dataset.
class RunDataSet : public zq::db::DataSet {
public:
    explicit RunDataSet(const QString& name, QObject* parent = nullptr);
    ~RunDataSet() override;
    void show(const std::vector<RunColumn>& columns, const std::optional<RunRowList>& rows, bool open);
    // The columns the dataset selects; a read of another field fails.
    void setFieldList(const RunFieldList* fields) { m_fieldList = fields; }
    // Throws, naming the dataset and the field, when the field is not one
    // the dataset selects.
    void requireSelected(const char* field) const;

protected:
    void internalOpen() override;
    void internalClose() override {}
    bool internalFetchRow(zq::db::detail::RowBuilder& row) override;
    void internalPost(bool inserting) override;
    void internalDelete() override;
    bool internalCanModify() const override { return false; }

private:
    const std::vector<RunColumn>* m_columns = nullptr;
    RunRowList m_rows;
    std::size_t m_next = 0;
    std::vector<zq::db::Field*> m_bound;
    std::vector<int> m_slots;
    const RunFieldList* m_fieldList = nullptr;
};

} // namespace zq::einvoice::detail
