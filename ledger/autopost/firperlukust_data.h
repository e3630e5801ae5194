#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QDate>
#include <QString>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::ledger {

// The window over the period locks: told when a save is refused for a
// missing explanation, before the error is raised, so that it moves the
// grid to SELGITUS.
class TFirPerLukustView {
public:
    virtual ~TFirPerLukustView() = default;
    virtual void FocusSelgitus() = 0;
};

// The rows and rules of the period-lock dialog: one row per module the open
// company uses (only the program's own module unless OwnModule is 0), read
// from the central database on the dialog's own transaction trFirLukk. A
// saved row is committed at once (commit retaining); the lock cache of the
// main data module is reloaded only by Ok().
class TFirPerLukustData {
public:
    // view: the window shown over the rows (null: nobody is told).
    TFirPerLukustData(zq::maindata::TdmMainData& mainData, int ownModule, TFirPerLukustView* view = nullptr);
    ~TFirPerLukustData();
    TFirPerLukustData(const TFirPerLukustData&) = delete;
    TFirPerLukustData& operator=(const TFirPerLukustData&) = delete;

    // The row select for a program's own module (0: every used module).
    static QString BuildRowSql(int ownModule);

    zq::db::QueryDataSet& quFirLukk() { return m_quFirLukk; }
    zq::db::DataSource& dsFirLukk() { return m_dsFirLukk; }
    zq::db::Transaction& trFirLukk() { return m_trFirLukk; }

    // The one path by which a new lock date enters the current row; typed
    // says the user typed it (a later date then clears the explanation).
    void SetLockDate(const QDate& date, bool typed = false);
    // The date the calendar starts at for the current row.
    QDate CalendarStartDate() const;
    // The calendar of the main data module from the row's date; a confirmed
    // date goes through SetLockDate. False when the user cancelled.
    bool PickLockDate();

    // OK: a pending edit is posted, the work committed and the lock cache
    // reloaded. A cache that cannot be read again raises (every period
    // check then refuses until it can).
    void Ok();
    // Cancel: a pending edit is dropped and the uncommitted work rolled back.
    void Cancel();
    // Closing in any way: a transaction still active is rolled back.
    void Close();

    // The grid text of a module number.
    QString ModuleName(const QVariant& moduleId) const;

    int OwnModule = 0;
    QDate OldLockDate;
    // The earliest lock among the shown rows of modules 1 to 3; a row
    // without a lock counts as the null date (before every date). Only
    // meaningful while HasMinSubLockDate.
    QDate MinSubLockDate;
    bool HasMinSubLockDate = false;
    int SubModuleCount = 0;
    QDate MainLockDate;

private:
    void quFirLukkAfterOpen();
    void quFirLukkBeforeEdit();
    void quFirLukkBeforePost();
    void quFirLukkAfterPost();
    void quFirLukkLUKUS_KUNISetText(zq::db::Field& field, const QString& text);
    void bindFields();
    int currentModule() const;

    zq::maindata::TdmMainData& m_mainData;
    TFirPerLukustView* m_view;
    zq::db::Transaction m_trFirLukk;
    zq::db::QueryDataSet m_quFirLukk;
    zq::db::DataSource m_dsFirLukk;
};

} // namespace zq::ledger
