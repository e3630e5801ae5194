#pragma once

#include "registers/autopost_ui/fmcontdesc.h"

class QMenu;
class QMenuBar;

namespace zq::db {
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {
class TdmMainData;
}

namespace zq::ui {
class TScreenFormsListener;
struct TWindowServices;
} // namespace zq::ui

namespace zq::registers {

// The description editor as a child window of the program's main window;
// it frees itself when closed. Its rows may also make a new reference
// ("Tee uus").
class TfmContDescMDI : public TfmContDesc {
    Q_OBJECT
public:
    explicit TfmContDescMDI(QWidget* owner = nullptr, ChartKindPicker chartKindPicker = {});
};

// What the editor with the menu uses of the program; all of it outlives it.
struct TContDescServices {
    // The description datasets of both databases, the open company, its
    // chart-of-accounts kind and the user's administrator flag.
    zq::maindata::TdmMainData* dmMainData = nullptr;
    // For the chooser "Vali konteering" of "Salvesta nimega".
    zq::ui::TWindowServices* windows = nullptr;
    // Told after a description was written to a database (may be null): the
    // main window rebuilds what it made of the transaction types.
    zq::ui::TScreenFormsListener* mainWindow = nullptr;
    // Unset: the chart-of-accounts kind picker of the program's look-up
    // broker (windows->dmOtsija), when the program has one.
    TfmContDesc::ChartKindPicker chartKindPicker;
};

// Where "Salvesta nimega" writes.
enum class TContDescTarget : int { File = 1, Company = 2, Central = 3 };

// The editor with the menu "&Dokument": "Salvesta" writes the description
// back where it came from, "Salvesta nimega" into a row of the company or
// the central database (chosen or added in "Vali konteering") or a file.
// Only an administrator writes to the central database; the database
// refuses anyone else too.
class TfmContDescMDI_TP : public TfmContDescMDI {
    Q_OBJECT
public:
    explicit TfmContDescMDI_TP(const TContDescServices& services, QWidget* owner = nullptr);

    void Save(bool isAdmin);
    // kind as TContDescTarget's codes; any other raises.
    void SaveAs(bool isAdmin, int kind);

    virtual zq::db::QueryDataSet& GetCompanyQuery();
    virtual zq::db::QueryDataSet& GetCentralQuery();
    virtual zq::db::DataSource& GetCompanyDataSource();
    virtual zq::db::DataSource& GetCentralDataSource();
    virtual zq::db::Transaction& GetCompanyTransaction();
    virtual zq::db::Transaction& GetCentralTransaction();
    virtual int GetChooserKind() { return -1; }

protected:
    QMenuBar* menuBar = nullptr;
    QMenu* mnuDokument = nullptr;
    QMenu* mnuSalvestaNimega = nullptr;

private:
    void buildMenu();
    bool isAdmin() const;
    void documentTypesChanged();
    zq::maindata::TdmMainData& mainData() const;

    TContDescServices m_services;
};

} // namespace zq::registers
