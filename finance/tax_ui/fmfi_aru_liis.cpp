/*
 * Shows one period's figures in six grids, each fed by one dataset of the data module. Calculate
 * detaches the models, lets the module compute, lists the run's parameters and attaches the
 * datasets again; RefreshData takes the same path. Grids and models are kept in tab order, and
 * bind relies on that order to pair them with the datasets. Saving as XML is handed to the module,
 * which works from the values it holds.
 */
#include "finance/tax_ui/fmfi_aru_liis.h"

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "finance/statements/kujuarusession.h"
#include "finance/statements_ui/report_grid.h"
#include "finance/tax/dmfi_aru_yld.h"
#include "finance/tax/fi_aru_liis.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::tax {

using zq::util::_;

TfmFI_Aru_Liis::TfmFI_Aru_Liis(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                               QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_session(std::make_shared<zq::statements::TKujuAruSession>(mainData))
    , m_definitions(std::make_unique<TdmFI_Aru_Yld>(mainData)) {
    // Needs the session's host and the definitions, so both are created in the initializer list
    // before this line runs.
    m_data = std::make_unique<TFI_Aru_LiisData>(mainData, m_session->host(), *m_definitions);
    setObjectName(QStringLiteral("fmFI_Aru_Liis"));
    setWindowTitle(_("FI aruanded"));
    reportSplitter = new QSplitter(Qt::Vertical, this);
    reportSplitter->setObjectName(QStringLiteral("Splitter1"));
    lbAruParams = new QListWidget(reportSplitter);
    lbAruParams->setObjectName(QStringLiteral("lbAruParams"));
    lbAruParams->setFlow(QListView::LeftToRight);
    lbAruParams->setWrapping(true);
    lbAruParams->setGridSize(QSize(260, 20));
    pcAruanded = new QTabWidget(reportSplitter);
    pcAruanded->setObjectName(QStringLiteral("pcAruanded"));
    // The order here becomes the order of m_models. bind lists its datasets in the same sequence,
    // so a tab added or moved here must be changed there too.
    const std::pair<const char*, const char*> tabs[] = {
        {"Bilanss", "grBilanss"},
        {"Kasumiaruanne", "grKasumiAruanne"},
        {"Tarbijakrediidi käibed", "grLepKaibed"},
        {"Tarbijakrediidi jäägid", "grLepJaagid"},
        {"Krediidandja tarbijad", "grLepTarbijad"},
        {"Bilansist maha kantud tarbijakrediidi nõuded", "grLepMahakNouded"}};
    for (const auto& [caption, name] : tabs) {
        zq::db::DataSetModel* model = nullptr;
        QTableView* grid = zq::statements::makeReportGrid(pcAruanded, QString::fromLatin1(name), model);
        pcAruanded->addTab(grid, _(caption));
        m_grids.push_back(grid);
        m_models.push_back(model);
    }
    reportSplitter->setStretchFactor(1, 1);
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        layout->addWidget(reportSplitter);
    SalvestaXML1 = new QAction(_("Salvesta XML"), this);
    SalvestaXML1->setObjectName(QStringLiteral("SalvestaXML1"));
    Dokument1->addAction(SalvestaXML1);
    zq::ui::connectGuarded(SalvestaXML1, &QAction::triggered, this, &TfmFI_Aru_Liis::SalvestaXML1Click);
    resize(820, 560);
}

TfmFI_Aru_Liis::~TfmFI_Aru_Liis() {
    // The grids are child widgets and outlive this body, so their models let go of the datasets
    // before the module behind them is destroyed.
    zq::ui::runGuarded([this] {
        for (zq::db::DataSetModel* m : m_models)
            m->setDataSet(nullptr);
        m_data.reset();
    });
}

void TfmFI_Aru_Liis::bind() {
    TFI_Aru_LiisData& d = *m_data;
    zq::db::DataSet* sets[] = {&d.tamBilanss(),  &d.tamKasumiAruanne(), &d.quLepKaibed(),
                               &d.quLepJaagid(), &d.quLepTarbijad(),    &d.quLepMahakNouded()};
    // A dataset the run left closed is replaced by null, so its tab stays without data while the
    // others fill.
    for (size_t i = 0; i < m_models.size(); ++i)
        m_models[i]->setDataSet(sets[i]->isActive() ? sets[i] : nullptr);
}

void TfmFI_Aru_Liis::Calculate() {
    // Detached first so that no grid reads a dataset while it is being recomputed. If the
    // computation throws, the grids stay detached until a later run succeeds.
    for (zq::db::DataSetModel* m : m_models)
        m->setDataSet(nullptr);
    m_data->Calculate();
    ShowParams();
    bind();
}

void TfmFI_Aru_Liis::ShowParams() {
    const TFI_Aru_LiisData& d = *m_data;
    lbAruParams->clear();
    // The contract is listed only when the run was narrowed to one; 0 adds no line.
    if (d.LepingId > 0)
        lbAruParams->addItem(_("Leping: ") + QString::number(d.LepingId));
    const QString period =
        zq::util::DateText(d.AlgusKuup) + QStringLiteral(" - ") + zq::util::DateText(d.LoppKuup);
    lbAruParams->addItem(_("Periood: ") + period);
    lbAruParams->addItem(_("Esitusvaluuta: ") + d.EsitusValuuta);
    setWindowTitle(_("FI aruanded ") + period);
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->setWindowTitle(windowTitle());
}

void TfmFI_Aru_Liis::RefreshData() {
    Calculate();
}

void TfmFI_Aru_Liis::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->AddComponent(reportSplitter, QStringLiteral("Splitter1"), QString());
}

void TfmFI_Aru_Liis::SalvestaXML1Click() {
    m_data->SalvestaXML();
}

} // namespace zq::tax
