#pragma once

#include "core/db/search_select.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;
class QTableView;

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

class TGridQuickSearch;

// Where a chosen description lives.
enum class TChosenKind { None = 0, Central = 1, Company = 2 };

// The two-page chooser of a stored description: the rows of one description
// table of the company database ("Oma andmebaas") and of the central one
// ("Üldine andmebaas", the page shown first). The user takes a row from
// either page, or a central row with the request to copy it into the
// company database first; the window only reports the choice.
class TfmBaasOmaYld : public QDialog {
    Q_OBJECT
public:
    // quickSearch: where a key typed into a grid starts the quick search;
    // null opens the grid quick search window.
    TfmBaasOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                  zq::db::Transaction& centralTransaction, TGridQuickSearch* quickSearch = nullptr);
    ~TfmBaasOmaYld() override;

    // Shows the description the caller uses now: its page and row when the
    // id is in that list; anything else leaves the window as it is.
    void LocateCurrent(int id, TChosenKind kind);

    bool FilterByChart = false;
    bool BuildingCentral = false;
    QString KeyField;
    QString NameField;
    TChosenKind ChosenKind = TChosenKind::None;
    bool CopyToOwn = false;
    int ChosenId = 0;
    QString ChosenName;

protected:
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QPushButton* btLoobuOma = nullptr;
    QPushButton* btKasutaOma = nullptr;
    QPushButton* btLoobuYld = nullptr;
    QPushButton* btKasutaYld = nullptr;
    QPushButton* btKopeeriJaKasuta = nullptr;
    zq::db::QueryDataSet* quOmaAndmed = nullptr;
    zq::db::QueryDataSet* quYldAndmed = nullptr;

    // The statement of the query being prepared (the central one while
    // BuildingCentral is set), with its parameters.
    virtual zq::db::SearchSelect BuildSQL() = 0;
    virtual void TakeChoice(zq::db::DataSet& dataSet);
    // Asks BuildSQL for both queries and opens the central one, then the
    // company one; the members call it once their fields are set.
    void OpenLists();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildPage(QTableView*& grid, zq::db::QueryDataSet* dataSet, bool central);
    void choose(zq::db::DataSet& dataSet, TChosenKind kind, bool copy);
    void startQuickSearch(QTableView* grid, zq::db::DataSet* dataSet, const QString& start);

    zq::db::Transaction& m_companyTr;
    zq::db::Transaction& m_centralTr;
    TGridQuickSearch* m_quickSearch = nullptr;
};

// Posting descriptions (KONTEERINGUD); the central list optionally only of
// the open company's chart-of-accounts kind (chartKind; empty lists all).
class TfmKonteeringOmaYld : public TfmBaasOmaYld {
    Q_OBJECT
public:
    TfmKonteeringOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                        zq::db::Transaction& centralTransaction, bool filterByChart, const QString& chartKind,
                        TGridQuickSearch* quickSearch = nullptr);

protected:
    zq::db::SearchSelect BuildSQL() override;

private:
    QString m_chartKind;
};

// Print forms (TRYKIVORMID) of a document class.
class TfmTrykkOmaYld : public TfmBaasOmaYld {
    Q_OBJECT
public:
    TfmTrykkOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                   zq::db::Transaction& centralTransaction, int dokKlass,
                   TGridQuickSearch* quickSearch = nullptr);
    int DokKlass = 0;

protected:
    zq::db::SearchSelect BuildSQL() override;
};

// Screen forms (EKRAANIVORMID) of a document class.
class TfmEkraanOmaYld : public TfmBaasOmaYld {
    Q_OBJECT
public:
    TfmEkraanOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                    zq::db::Transaction& centralTransaction, int dokKlass,
                    TGridQuickSearch* quickSearch = nullptr);
    int DokKlass = 0;

protected:
    zq::db::SearchSelect BuildSQL() override;
};

} // namespace zq::ui
