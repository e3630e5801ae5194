#pragma once

#include "finance/statements_ui/kanne_opener.h"
#include "ui/framework/fmmdibaas.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QTableView;

namespace zq::db {
class DataSet;
class DataSetModel;
class QueryDataSet;
} // namespace zq::db

namespace zq::statements {

// What the day book and the general ledger windows share: the conditions
// as labels over one grid of the report's rows, the open-entry command on
// the grid, the state-accounting caption, and the end of the reading when
// the window closes.
class TfmLedgerRowsWindow : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    ~TfmLedgerRowsWindow() override;

    // F3 or a double click on a row opens its entry.
    virtual void AvaKanne() = 0;

protected:
    // kanne (not owned, may be null: entries do not open) outlives the window.
    TfmLedgerRowsWindow(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne);

    // The window's names, its heading labels (made here, three a row, named
    // in order by the space-separated names; lblRRmtpFilt among them), the
    // grid and the open-entry command.
    void buildRowsLayout(const QString& objectName, const QString& title,
                         std::initializer_list<QLabel**> labels, const QString& names);
    // Takes the module owned into held: the grid moves to its rows (before
    // the old module, and with it the old counts' connection, goes), and
    // onCounts runs whenever its counts change. Gives the module.
    template <class Module>
    Module* takeRows(std::unique_ptr<Module>& held, std::unique_ptr<Module> owned, zq::db::DataSet& rows,
                     zq::db::DataSet& counts, std::function<void()> onCounts) {
        Module* module = owned.get();
        showRows(rows, counts, std::move(onCounts));
        held = std::move(owned);
        return module;
    }
    // The state-accounting filter's caption of the rows' conditions; the
    // label shows it too.
    QString showStateFilter(zq::db::QueryDataSet& rows);
    // The window closes: the module's reading ends, the grid lets go of its
    // rows and the module is freed.
    template <class Module> void closeRows(std::unique_ptr<Module>& data) {
        TfmMDIBaas::FormClose();
        if (!data)
            return;
        data->EndReading();
        releaseGrid();
        data.reset();
    }

    QLabel* lblRRmtpFilt = nullptr;
    QTableView* DBGrid1 = nullptr;
    QAction* mnuAvaAlusDok = nullptr;
    TKanneOpener* m_kanne;
    zq::db::DataSetModel* m_model = nullptr;

private:
    void showRows(zq::db::DataSet& rows, zq::db::DataSet& counts, std::function<void()> onCounts);
    void releaseGrid();
};

} // namespace zq::statements
