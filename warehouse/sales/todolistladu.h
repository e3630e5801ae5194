#pragma once

#include "core/db/transaction.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class Field;
class QueryDataSet;
} // namespace zq::db
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::sales {

// What the tasks list filters by; empty texts do not filter.
struct TTodoFilter {
    QString partner; // a partner's PART_ID
    QString agent;   // the responsible agent's PART_ID
    QString kuupaev; // search criteria on the date ("01.12.2026..31.12.2026", ">=01.01.2027")
    bool tehtud = false;
    bool tegemata = false;
    QString orderBy; // a column of PART_TODO; anything else sorts by KUUPAEV
};

// The statement of the tasks list and the values it binds. The partner and
// agent are bound as parameters and every date value is a quoted literal,
// so no typed text can change the statement. Both or neither of the done
// flags mean all tasks.
struct TTodoQuery {
    QString sql;
    QVariantMap params;
    bool operator==(const TTodoQuery& other) const = default;
};
TTodoQuery BuildTodoQuery(const TTodoFilter& filter);

// The tasks of the sales staff (PART_TODO) for the one tasks window of the
// program. Its dataset runs on a read-committed transaction of its own;
// every post and delete is committed at once (retaining), so another user
// sees a task as soon as it is saved.
class TfdmTodoListLadu {
public:
    explicit TfdmTodoListLadu(zq::ledger::TdmLaduMainData& ladu);
    virtual ~TfdmTodoListLadu();
    TfdmTodoListLadu(const TfdmTodoListLadu&) = delete;
    TfdmTodoListLadu& operator=(const TfdmTodoListLadu&) = delete;

    zq::db::QueryDataSet& quTodoList() { return *m_quTodoList; }
    zq::ledger::TdmLaduMainData& LaduMainData() const { return m_ladu; }

    // Runs the filter's statement; false (nothing done) when it is the one
    // already shown.
    bool ApplyFilter(const TTodoFilter& filter);

    // A typed name of a referenced record: empty clears the id and names,
    // other text is resolved through the lookup broker.
    virtual void CheckSetText(zq::db::Field& field, const QString& text);

    // The signed-in user's own agent (0 when the user has none).
    int KasutajaAgentId() const;
    QString KasutajaAgentNimi() const;

private:
    void quTodoListNewRecord();
    void SaveChangesAfterPost();
    void setupFields();

    zq::ledger::TdmLaduMainData& m_ladu;
    zq::db::Transaction m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_quTodoList;
    TTodoQuery m_current;
    bool m_hasCurrent = false;
};

} // namespace zq::sales
