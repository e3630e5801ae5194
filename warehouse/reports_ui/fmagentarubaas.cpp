/*
 * Shows a report as two linked grids, the agents on the left and the current agent's rows on the
 * right, and prints or exports the pair. Scrolling or opening the agents query closes and reopens
 * the rows query, and that query's beforeOpen callback takes the agent's id just before the
 * statement runs. The print dialog starts from an options object held by reference and writes to
 * it only when accepted, so a choice carries over to the next print.
 */
#include "warehouse/reports_ui/fmagentarubaas.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTableView>

using zq::util::_;

namespace zq::reports {

TfmAgentAruPrintSetup::TfmAgentAruPrintSetup(const TAgentAruPrintOptions& options, bool oneAgent,
                                             QWidget* owner, zq::ui::TWindowServices* services)
    : TfmBaasPrintSetup(owner, services) {
    setObjectName(QStringLiteral("fmAgentAruPrintSetup"));
    setWindowTitle(_("Trüki"));
    // The archive copy and the long explanations belong to documents.
    cbArhiiviRtykk->setVisible(false);
    cbSelgitusMitmelReal->setVisible(false);
    cbTrykiKoik = new QCheckBox(_("Trüki kõik"), this);
    cbTrykiKoik->setObjectName(QStringLiteral("cbTrykiKoik"));
    cbAgentUueltLehelt = new QCheckBox(_("Iga agent eraldi lehel"), this);
    cbAgentUueltLehelt->setObjectName(QStringLiteral("cbAgentUueltLehelt"));
    topOptions()->addWidget(cbTrykiKoik);
    topOptions()->addWidget(cbAgentUueltLehelt);
    // The box is disabled but not cleared. Chosen() reads its tick either way, so a shared
    // printAll of true survives a print for a single agent.
    cbTrykiKoik->setEnabled(!oneAgent);
    cbTrykiKoik->setChecked(options.printAll);
    cbAgentUueltLehelt->setChecked(options.pagePerAgent);
    zq::ui::connectGuarded(cbTrykiKoik, &QCheckBox::toggled, this, &TfmAgentAruPrintSetup::cbTrykiKoikClick);
    // The tick was set before the signal was connected, so the dependent box gets its first state
    // from this direct call.
    cbTrykiKoikClick();
}

void TfmAgentAruPrintSetup::cbTrykiKoikClick() {
    cbAgentUueltLehelt->setEnabled(cbTrykiKoik->isChecked());
}

TAgentAruPrintOptions TfmAgentAruPrintSetup::Chosen() const {
    TAgentAruPrintOptions o;
    o.printAll = cbTrykiKoik->isChecked();
    // With print-all off the result is false even if the disabled box is still ticked: ticks of
    // off and on give printAll false and pagePerAgent false.
    o.pagePerAgent = o.printAll && cbAgentUueltLehelt->isChecked();
    return o;
}

TfmAgentAruBaas::TfmAgentAruBaas(zq::ui::TWindowServices& services, TAgentAruPrintOptions& printOptions,
                                 QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_printOptions(printOptions) {
    setObjectName(QStringLiteral("fmAgentAruBaas"));
    m_read = new zq::db::QueryDataSet(this);
    m_read->setObjectName(QStringLiteral("quAruandeRead"));
    // The rows are read in the transaction of the agents query, which the base provides.
    m_read->setTransaction(quAruanne->transaction());
    dsAruandeRead = new zq::db::DataSource(m_read, this);
    dsAruandeRead->setObjectName(QStringLiteral("dsAruandeRead"));

    // The agents grid becomes the left side of a second splitter whose
    // right side holds the rows.
    auto* panelLayout = static_cast<QVBoxLayout*>(Panel1->layout());
    panelLayout->removeWidget(DBGrid1);
    Splitter2 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    auto* left = new QFrame(Splitter2);
    left->setObjectName(QStringLiteral("PanelAgendid"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1->setParent(left);
    leftLayout->addWidget(DBGrid1);
    Panel2 = new QFrame(Splitter2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* rightLayout = new QVBoxLayout(Panel2);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = new QTableView(Panel2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rightLayout->addWidget(DBGrid2);
    Splitter2->addWidget(left);
    Splitter2->addWidget(Panel2);
    // Qt spreads the real width in proportion to these numbers, so the agents start with a fifth
    // of it, 125 of 625. The order follows the two addWidget calls above.
    Splitter2->setSizes({125, 500});
    panelLayout->addWidget(Splitter2);
    m_readModel = new zq::db::DataSetModel(m_read, DBGrid2);
    m_readModel->setReadOnly(true);
    DBGrid2->setModel(m_readModel);

    quAruanne->afterScroll = [this](zq::db::DataSet&) { quAruanneAfterScroll(); };
    quAruanne->afterOpen = [this](zq::db::DataSet& d) {
        if (zq::db::Field* id = d.findField(QStringLiteral("AGENT_ID")))
            id->setVisible(false);
        if (zq::db::Field* nimi = d.findField(QStringLiteral("AGENT_NIMI"))) {
            nimi->setDisplayLabel(_("Agent"));
            nimi->setDisplayWidth(20);
            // The id decides, not the name: a row with a null AGENT_ID gets the fixed text, while
            // an agent with an empty name still shows as empty.
            nimi->onGetText = [](zq::db::Field& f, QString& text, bool) {
                const QVariant id = f.dataSet()->value(QStringLiteral("AGENT_ID"));
                text = id.isNull() ? _("(agent määramata)") : f.asString();
            };
        }
        // Loads the rows of the agent the query stands on as soon as it is open, without waiting
        // for the user to scroll.
        quAruanneAfterScroll();
    };
    quAruanne->afterClose = [this](zq::db::DataSet&) { quAruanneAfterClose(); };
    m_read->beforeOpen = [this](zq::db::DataSet&) { quAruandeReadBeforeOpen(); };

    if (Dokument1) {
        Dokument1->addSeparator();
        QAction* trk = Dokument1->addAction(_("Trüki valikuliselt"));
        trk->setObjectName(QStringLiteral("Trkivalikuliselt1"));
        zq::ui::connectGuarded(trk, &QAction::triggered, this, &TfmAgentAruBaas::Trkivalikuliselt1Click);
        QAction* eel = Dokument1->addAction(_("Eelvaade valikuliselt"));
        eel->setObjectName(QStringLiteral("Eelvaadevalikuliselt1"));
        zq::ui::connectGuarded(eel, &QAction::triggered, this, &TfmAgentAruBaas::Eelvaadevalikuliselt1Click);
    }
}

TfmAgentAruBaas::~TfmAgentAruBaas() {
    // The callbacks capture this, and quAruanne lives on into the base's destructor. Left in
    // place, a close during that teardown would call into a window whose own part is already gone.
    quAruanne->afterScroll = nullptr;
    quAruanne->afterOpen = nullptr;
    quAruanne->afterClose = nullptr;
    // The model lets go of the query before it is deleted, as DBGrid2 and its model live on until
    // the widgets are destroyed.
    m_readModel->setDataSet(nullptr);
    // The rows go before the base's transaction does.
    delete m_read;
    m_read = nullptr;
}

void TfmAgentAruBaas::setAgentParam() {
    const QVariant id = quAruanne->isActive() && !quAruanne->isEmpty()
                            ? quAruanne->value(QStringLiteral("AGENT_ID"))
                            : QVariant();
    // A closed or empty agents query and a null AGENT_ID all give -1; an agent with id 17 gives
    // 17.
    m_read->setParam(QStringLiteral("AGENT_ID"), id.isNull() ? -1 : id.toInt());
}

void TfmAgentAruBaas::quAruanneAfterScroll() {
    // A scroll that comes before the rows statement is set, or while the agents are closed, loads
    // nothing.
    if (m_read->sql().isEmpty() || !quAruanne->isActive())
        return;
    // The id reaches the query only through beforeOpen, so a new agent needs a close and an open;
    // setting the parameter here would not be enough to fetch rows.
    m_read->close();
    m_read->open(); // the parameter is set by quAruandeReadBeforeOpen
}

void TfmAgentAruBaas::quAruanneAfterClose() {
    if (m_read)
        m_read->close();
}

void TfmAgentAruBaas::quAruandeReadBeforeOpen() {
    setAgentParam();
}

void TfmAgentAruBaas::SetReportParams() {
    if (AgentId > 0)
        lbAruParams->addItem(_("Agent: ") + AgentNimi);
}

bool TfmAgentAruBaas::CanSortBy(QTableView* grid, zq::db::Field* field) {
    // Only the rows can be sorted: the agents grid and a missing field are refused.
    if (!field || grid == DBGrid1)
        return false;
    return true;
}

bool TfmAgentAruBaas::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddDataSet(m_read, QString(), false, true, false);
    // isHidden() tells whether the widget itself was hidden, so the agents are still exported from
    // a window that is not on the screen yet. The grid's parent is the left frame of the splitter.
    if (!Panel1->isHidden() && !DBGrid1->parentWidget()->isHidden())
        module.AddDataSet(quAruanne, QString(), false, false, false);
    return true;
}

zq::ui::TfmBaasQReport* TfmAgentAruBaas::CreateReport() {
    // The pointer owns the layout until release() at the end, so a cancelled dialog frees it and
    // the caller gets null. After release() the caller holds the only pointer.
    auto report = std::make_unique<zq::ui::TfmSimpleDynQReport>(Services());
    {
        // The dialog gets a plain pointer to the report, so it lives in a block of its own and is
        // gone before the report is filled and handed on.
        TfmAgentAruPrintSetup setup(m_printOptions, AgentId != 0, this, &Services());
        setup.Report = report.get();
        const int answer = ExecPrintSetup ? ExecPrintSetup(setup) : setup.exec();
        if (answer != QDialog::Accepted)
            return nullptr;
        m_printOptions = setup.Chosen();
    }
    report->QuickRep1.setTitle(windowTitle());
    report->qrlAruParams->setCaption(paramsText());
    report->SetMasterData(quAruanne, {}, 0, m_printOptions.printAll, m_printOptions.pagePerAgent, false,
                          true);
    report->AddDetailData(m_read, {}, 0, true);
    return report.release();
}

} // namespace zq::reports
