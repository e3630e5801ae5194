#pragma once

#include "ui/framework/savecomplist.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zq::db {
class DataSet;
class DataSource;
} // namespace zq::db

namespace zq::ui {

class TGridQuickSearch;

// The preference that the report chooser remembers its choice
// ("Salvesta kujundatud aruannete tingimused", or the program's own for its
// chooser), read at each ask.
class TSavedChoicePreference {
public:
    virtual ~TSavedChoicePreference() = default;
    virtual bool savedChoicePreference() const = 0;
};

// What the report chooser is given: the general list (statement
// descriptions of the central database for the company's chart or none)
// and the company's list, the program-wide ini file and the preference
// (null: nothing is remembered).
struct TMaaraAruLists {
    zq::db::DataSource* yldAru = nullptr;
    zq::db::DataSource* firmaAru = nullptr;
    QString iniFileName;
    const TSavedChoicePreference* savedChoice = nullptr;
    // Where a key typed into a grid starts the quick search; null opens the
    // grid quick search window.
    TGridQuickSearch* quickSearch = nullptr;
};

// "Määra aruanne": the user picks a report from the general or the company
// list; the choice can be remembered between runs (section "KUJUARU") and
// handed to the report window's parameters as key=value lines.
class TfmMaaraAru : public QDialog {
    Q_OBJECT
public:
    TfmMaaraAru(QWidget* owner, const TMaaraAruLists& lists);
    ~TfmMaaraAru() override;

    void LoadChoice(const QStringList* list);
    void SaveChoice(QStringList* list, bool withLayout);

    virtual void RegisterSaveControls();
    virtual bool UsesSavedChoice() const;
    virtual void AcceptChoice();

    std::unique_ptr<TSaveCompList> SaveList;
    zq::db::DataSet* CurrentDataSet = nullptr;
    int ReportId = 0;
    int ListIndex = 0; // 0 general, 1 company
    QString ReportName;
    QDate ValidFrom;
    QDate ValidTo;
    QString SaveSection = QStringLiteral("KUJUARU");
    QString KeyField = QStringLiteral("ARU_ID");
    QString NameField = QStringLiteral("ARU_NIMI");

protected:
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTableView* DBGridYld = nullptr;
    QTableView* DBGridFirma = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLineEdit* edARU_ID_Hidden = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTableView* makeGrid(zq::db::DataSource* source, const QString& name);
    zq::db::DataSet* listOfPage(int index) const;

    TMaaraAruLists m_lists;
};

} // namespace zq::ui
