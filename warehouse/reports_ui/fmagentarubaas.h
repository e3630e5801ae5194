#pragma once

#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/fmlihtarubaas.h"

class QCheckBox;
class QSplitter;

namespace zq::reports {

// The print options every agent report window shares for the program's
// run: the program's start-up owns one and hands it to each window.
struct TAgentAruPrintOptions {
    bool printAll = false;     // all agents
    bool pagePerAgent = false; // each agent on its own page
};

// "Trüki": the agent reports' print options.
class TfmAgentAruPrintSetup : public zq::ui::TfmBaasPrintSetup {
    Q_OBJECT
public:
    // oneAgent: a single agent was chosen, so "Trüki kõik" has nothing to add.
    TfmAgentAruPrintSetup(const TAgentAruPrintOptions& options, bool oneAgent, QWidget* owner = nullptr,
                          zq::ui::TWindowServices* services = nullptr);

    void cbTrykiKoikClick();
    // The options as the dialog leaves them: print-all as ticked, the page
    // per agent only together with it.
    TAgentAruPrintOptions Chosen() const;

private:
    QCheckBox* cbTrykiKoik = nullptr;
    QCheckBox* cbAgentUueltLehelt = nullptr;
};

// The base of the reports by sales agent: the agents on the left, the rows
// of the current agent on the right (quAruandeRead, :AGENT_ID, -1 for the
// rows without an agent), printed as master and detail.
//
// A subclass's BuildReportSQL fills the agents statement (AGENT_ID,
// AGENT_NIMI) and sets quAruandeRead's statement; it writes its own
// parameter lines and may hide Panel1 and Splitter2.
class TfmAgentAruBaas : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmAgentAruBaas(zq::ui::TWindowServices& services, TAgentAruPrintOptions& printOptions,
                    QWidget* owner = nullptr);
    ~TfmAgentAruBaas() override;

    int AgentId = 0;
    QString AgentNimi;

    void SetReportParams() override;
    bool PrintsAsTable() override { return false; }
    zq::ui::TfmBaasQReport* CreateReport() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    bool CanSortBy(QTableView* grid, zq::db::Field* field) override;

    zq::db::QueryDataSet& quAruandeRead() { return *m_read; }
    zq::db::QueryDataSet& agents() { return *quAruanne; }

    void quAruanneAfterScroll();
    void quAruanneAfterClose();
    void quAruandeReadBeforeOpen();
    void Trkivalikuliselt1Click() { PrintAsTable(false); }
    void Eelvaadevalikuliselt1Click() { PrintAsTable(true); }

    // The options dialog as CreateReport shows it (tests answer it).
    std::function<int(TfmAgentAruPrintSetup&)> ExecPrintSetup;

protected:
    QSplitter* Splitter2 = nullptr;
    QFrame* Panel2 = nullptr;
    QTableView* DBGrid2 = nullptr;

private:
    void setAgentParam();

    TAgentAruPrintOptions& m_printOptions;
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::DataSource* dsAruandeRead = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;
    int m_lastAgentParam = 0;
    bool m_hasLastAgent = false;
};

} // namespace zq::reports
