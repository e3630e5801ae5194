#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/reports/aruanne.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QListWidget;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::ui {
class TfmLBaasQReport;
}

namespace zq::reports {

// The result of a designable-report run: the run's parameters above one
// grid per used group, stacked with splitters; each grid lists its group's
// rows for the current rows of the grids above it. The window owns the run
// (description, parameters, data module) from SetupResultWindow on and
// frees it when it closes.
// What a result window asks of the run that made it. The window owns it.
class TLAruResultHost {
public:
    virtual ~TLAruResultHost() = default;
    // Opens the stock or cash document of an id in its own window.
    virtual void OpenDocument(int id) = 0;
    // Runs the report again with the window's saved values; true when it
    // opened a new window.
    virtual bool RunAgain(const QStringList& params) = 0;
};

class TfmLAruMDI : public zq::ui::TfmMDIBaas, private TAruTaseKuulaja {
    Q_OBJECT
public:
    // Without a host no document opens from a row and the conditions cannot
    // be changed.
    TfmLAruMDI(zq::ui::TWindowServices& services, std::unique_ptr<TLAruResultHost> host,
               QWidget* owner = nullptr);
    ~TfmLAruMDI() override;

    // Takes the prepared run over: caption, parameter lines, one grid per
    // group up to the first unused one, and the opened query chain. A
    // description whose first group is not used raises "Aruande kirjeldus ei
    // määra ühtegi gruppi".
    void SetupResultWindow(std::unique_ptr<AruanneCore> report);

    zq::ui::TfmBaasQReport* CreateReport() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    void RefreshData() override;
    void OpenRowDocument(QTableView* grid);
    void mnuMuudaAruandeTingimusiClick();
    // The command that runs this report again ("LAOARUANNE" or
    // "KASSAARUANNE") and the run's saved values as "key=value" lines: the
    // information-system link and "Muuda aruandetingimusi" carry them.
    void setRunCommand(const QString& command, const QStringList& savedValues);

    AruanneCore* report() const { return m_report.get(); }
    QTableView* grid(int level) const;
    int gridCount() const { return int(m_grids.size()); }

    QStringList GroupCaptions;

private:
    QListWidget* lbAruParams = nullptr;
    QSplitter* paramsSplitter = nullptr;
    QTableView* DBGrid1 = nullptr;
    QAction* mnuMuudaAruandeTingimusi = nullptr;

    QTableView* makeGrid(const QString& name, QWidget* parent);
    void layOutLevel(int level);
    void levelOpened(int level) override { layOutLevel(level); }

    std::unique_ptr<TLAruResultHost> m_host;
    std::unique_ptr<AruanneCore> m_report;
    // The window hears of its report's levels while it shows the report.
    std::optional<TAruTaseKuulajaScope> m_levelScope;
    std::vector<QTableView*> m_grids;
    std::vector<zq::db::DataSetModel*> m_models;
};

// Fills the table print of a result window: title, the parameter line, and
// one band per level with the KOOD, NIMI and sum columns, the sums lined up
// from the right.
void SetupTablePrint(AruanneCore& report, zq::ui::TfmLBaasQReport& print);
// The parameter line of the table print and of the window's caption rules.
QString aruParamsLine(const AruanneCore& report);

} // namespace zq::reports
