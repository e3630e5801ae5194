#pragma once

#include <memory>

#include "ui/framework/mysqldatasetfilter.h"

#include "ui/framework/fmlistbaas.h"

class QFrame;
class QLabel;
class QSplitter;

namespace zq::ui {

// A pick list over a dataset the caller already has: a read-only grid with
// the key and name fields, optionally a second grid below it with the
// details of the current row. There is no search panel: typing into the grid
// opens the quick search, a title click sorts. After OK the caller reads
// ResultKey and ResultName. With a save section the window's size and the
// splitter persist between runs.
class TfmLihtValikuList : public TfmListBaas {
    Q_OBJECT
public:
    TfmLihtValikuList(TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet,
                      const QString& caption, const QString& keyField, const QString& nameField,
                      const QString& locateValue, bool doLocate, const QString& saveSection,
                      zq::db::DataSet* detailDataSet = nullptr, const QString& detailCaption = {});

    // --- fields --------------------------------------------------------
    QString SaveSection;
    bool SortEnabled = true;
    QString KeyField;
    QString NameField;
    // The designed statement and the title-click sort of the window's
    // datasets: the program's states from the services, else the window's
    // own.
    TMySQLDataSetFilters& dataSetFilters();

private:
    std::unique_ptr<TMySQLDataSetFilters> m_ownFilters;

public:
    // An empty value succeeds at once; the current row succeeds when its key
    // equals the value (upper-cased, trimmed); otherwise the dataset locates
    // the value in the key field ignoring case. The locate's answer.
    bool LocateValue(const QString& value);

    void SetResult() override;
    void AcceptChoice() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    bool SortReRuns() override;
    // Sorts through the grid's statement (no new search): the same column
    // again reverses the order, a union sorts by column number.
    void SortByField(const QString& fieldName) override;

    void DBGrid1DblClick() override { btOkClick(); }
    bool DBGrid1KeyDown(QKeyEvent* key);
    bool DBGrid1KeyPress(QKeyEvent* key);

    // Saves the window's state, then ends the run.
    void done(int result) override;

protected:
    zq::db::DataSource* dsDetailid = nullptr;

    // --- layout --------------------------------------------------------
    QSplitter* splDetailid = nullptr;
    QFrame* panDetailid = nullptr;
    QLabel* panDetailCaption = nullptr;
    QTableView* dgrDetailid = nullptr;

    // The splitter's saved place once the window has its size.
    void showEvent(QShowEvent* event) override;

private:
    void buildDetail();
    bool m_placed = false;
    zq::db::DataSetModel* m_detailModel = nullptr;
};

// The pick list with two answers: "Ü&hele" (OK, the current row) and
// "&Kõigile" (ResultAll, the default button): the caller then acts on every
// row of its dataset and the results stay empty.
class TfmValikuListYksKoik : public TfmLihtValikuList {
    Q_OBJECT
public:
    // The modal result of "&Kõigile".
    static constexpr int ResultAll = 8;

    TfmValikuListYksKoik(TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet,
                         const QString& caption, const QString& keyField, const QString& nameField,
                         const QString& locateValue, bool doLocate, const QString& saveSection);

    void btAllClick();
    // The caption of the button that takes every row.
    void setAllCaption(const QString& caption);

private:
    QPushButton* btAll = nullptr;
};

// The pick list of the open company's settings ("Seadistusparameetrid"
// over the main data module's settings, key PARAM_NAME, positioned at
// start): the chosen name, empty when cancelled or without a main data
// module.
QString pickSetupParam(TWindowServices& services, QWidget* owner, const QString& start);

} // namespace zq::ui
