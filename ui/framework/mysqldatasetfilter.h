#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db

namespace zq::ui {

// One search control's part of a window's filter.
struct MYSQLFILTERATOM {
    QString FieldKey;    // a field or control name chosen by the window
    QString Text;        // what the user typed, shown again when the window opens
    QString Description; // the edit's hint
    QString Condition;   // SQL condition; values go in as :NAME parameters (Params)
    int Excluded = 0;    // non-zero: kept in the state, left out of the WHERE
    quint8 Flag = 0;     // the window's own; not read here
    // Values of the :NAME parameters the condition uses, bound to the
    // dataset's statement rather than written into its text.
    QVariantMap Params;
};

// The filter and sort state of one dataset: the designed statement, saved at
// the first rewrite, and the condition and sort applied to it. A rewrite
// gives "WHERE (new) AND (designed)", so a designed "A OR B" stays one
// condition and never lets rows past the new one. The state outlives the
// window: a window opened again gets the same state for its new dataset.
class TMySQLDataSetFilter {
public:
    TMySQLDataSetFilter(QString key, zq::db::DataSet* dataSet);

    QString Key;
    QPointer<zq::db::DataSet> DataSet;
    QString InitialSQL;
    bool InitialSaved = false;
    QString SortField;
    bool SortDesc = false;
    bool SortByNumber = false;
    QString WhereCondition;
    QVariantMap WhereParams;
    std::vector<MYSQLFILTERATOM> AppliedAtoms;
    std::vector<MYSQLFILTERATOM> PendingAtoms;
    bool FilterPending = false;

    void BeginFilter();
    void AddFilterAtom(const QString& fieldKey, const QString& text, const QString& description,
                       const QString& condition, int excluded, quint8 flag, const QVariantMap& params = {});
    bool ApplyFilter();
    void CancelFilter();
    bool GetFilterAtom(const QString& fieldKey, QString& text, QString& description) const;

    // Rebuilds the statement from InitialSQL with the condition and sort and
    // reopens the dataset when it was open. A statement the database refuses
    // shows "SQL Error" with its message, puts the previous statement back
    // and gives false. A sort that is not a plain column list gives false
    // and changes nothing.
    bool RebuildDataSetSQL(const QString& condition, const QVariantMap& params, const QString& sortField,
                           bool byNumber, bool descending);
};

// The program's filter states, one per dataset key (owner name "." dataset
// name). The program's start-up owns it; windows reach it through their
// services.
class TMySQLDataSetFilters {
public:
    TMySQLDataSetFilters();
    ~TMySQLDataSetFilters();
    TMySQLDataSetFilters(const TMySQLDataSetFilters&) = delete;
    TMySQLDataSetFilters& operator=(const TMySQLDataSetFilters&) = delete;

    // The state of the dataset's key, bound to this dataset (a window opened
    // again has a new dataset under the same key); made when none exists.
    TMySQLDataSetFilter& GetDataSetFilter(zq::db::DataSet& dataSet);
    // false for a dataset that is not a query dataset.
    bool SetDataSetWhere(zq::db::DataSet& dataSet, const QString& condition, const QVariantMap& params = {});
    bool SetDataSetSort(zq::db::DataSet& dataSet, const QString& fieldName, bool descending, bool toggle,
                        bool byNumber);

private:
    std::vector<std::unique_ptr<TMySQLDataSetFilter>> m_filters;
};

// The dataset's key: "owner.name", or only the name without an owner.
QString dataSetFilterKey(const zq::db::DataSet& dataSet);

// Whether the dataset's statement is a UNION (whose columns sort only by
// number); false for datasets without a statement.
bool IsUnionSelect(const zq::db::DataSet& dataSet);

} // namespace zq::ui
