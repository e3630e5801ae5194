/*
 * Shows the four tables of one report module in four grids stacked in a splitter, each under a
 * heading with two totals. SetAruanne takes the module over, points one data source at each table
 * and writes the parameter lines and totals; RunReport computes the same module again and rewrites
 * those texts. The sources hold plain pointers into the module, so unbind has to run before the
 * module is replaced or freed, as it does in SetAruanne, FormClose and the destructor.
 */
#include "finance/tax_ui/fmmyygituluaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/myygituluaru.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::tax {

TfmMyygiTuluAru::TfmMyygiTuluAru(zq::ui::TWindowServices& services, const QString& aruTyyp,
                                 const QString& caption, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_aruTyyp(aruTyyp) {
    setObjectName(QStringLiteral("fmMyygiTuluAru"));
    setWindowTitle(caption);
    ReportTitle = caption;
    TSActionId = aruTyyp;

    dsAruanne2 = new zq::db::DataSource(this);
    dsAruanne3 = new zq::db::DataSource(this);
    dsAruanne4 = new zq::db::DataSource(this);
    auto* panel = static_cast<QVBoxLayout*>(Panel1->layout());
    // removeWidget only takes the grid out of the layout and leaves it alive under its parent, so
    // addPart can still move it into the splitter.
    panel->removeWidget(DBGrid1);
    splParts = new QSplitter(Qt::Vertical, Panel1);
    splParts->setObjectName(QStringLiteral("splParts"));
    panel->addWidget(splParts, 1);
    const auto grid = [this](const QString& name) {
        auto* g = new QTableView(this);
        g->setObjectName(name);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return g;
    };
    // The first part reuses the inherited grid and passes no source, so addPart leaves that grid's
    // model alone. A part's index here must match its row of totals in SetReportParams.
    m_parts[0] =
        addPart(splParts, _("  Müük Euroopa Liidu riikidele:"), QStringLiteral("ElSise"), DBGrid1, nullptr);
    m_parts[1] = addPart(splParts, _("  Müük väljapoole Euroopa Liidu riike:"), QStringLiteral("ElValja"),
                         grid(QStringLiteral("DBGrid2")), dsAruanne2);
    m_parts[2] = addPart(splParts, _("  Müügitulu tegevusalade lõikes:"), QStringLiteral("Takl"),
                         grid(QStringLiteral("DBGrid3")), dsAruanne3);
    m_parts[3] = addPart(splParts, _("  Müügitulu EMTAK lõikes:"), QStringLiteral("EMTAK"),
                         grid(QStringLiteral("DBGrid4")), dsAruanne4);
}

TfmMyygiTuluAru::~TfmMyygiTuluAru() {
    // The data sources are children of the window and are deleted only after m_aruanne is gone, so
    // they must let go of its tables here.
    unbind();
}

TfmMyygiTuluAru::Part TfmMyygiTuluAru::addPart(QSplitter* parts, const QString& heading,
                                               const QString& totalsName, QTableView* grid,
                                               zq::db::DataSource* source) {
    Part p;
    p.grid = grid;
    p.source = source;
    auto* box = new QWidget(parts);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QWidget(box);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(heading, head));
    row->addStretch(1);
    p.kokkuAP = new QLabel(head);
    p.kokkuAP->setObjectName(QStringLiteral("lb") + totalsName + QStringLiteral("KokkuAP"));
    p.kokkuVP = new QLabel(head);
    p.kokkuVP->setObjectName(QStringLiteral("lb") + totalsName + QStringLiteral("KokkuVP"));
    for (QLabel* l : {p.kokkuAP, p.kokkuVP}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(l);
    }
    column->addWidget(head);
    grid->setParent(box);
    column->addWidget(grid, 1);
    parts->addWidget(box);
    if (source) {
        p.model = new zq::db::DataSetModel(grid);
        p.model->setReadOnly(true);
        grid->setModel(p.model);
        zq::db::DataSetModel* model = p.model;
        // The model follows its source: it takes whatever dataset the source holds when the signal
        // comes, null after unbind included.
        connect(source, &zq::db::DataSource::dataSetReplaced, this,
                [model, source] { model->setDataSet(source->dataSet()); });
        // setModel creates the selection model, so this connection has to come after it. The
        // current index is invalid when no row is current, as in an empty table, and the dataset's
        // position is then left alone.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [model](const QModelIndex& current) {
                    if (current.isValid())
                        model->setCurrentRow(current.row());
                });
    }
    return p;
}

zq::db::DataSet* TfmMyygiTuluAru::GetReportQuery() {
    if (m_aruanne)
        return &m_aruanne->Myyk_EL_Sise();
    return TfmLihtAruBaas::GetReportQuery();
}

void TfmMyygiTuluAru::unbind() {
    // The inherited source goes back to quAruanne, as it stood without a module; the other three
    // have nothing to return to and get null.
    dsAruanne->setDataSet(quAruanne);
    for (zq::db::DataSource* s : {dsAruanne2, dsAruanne3, dsAruanne4})
        s->setDataSet(nullptr);
}

void TfmMyygiTuluAru::SetAruanne(TdmMyygiTuluAru* aruanne) {
    // Handing in the module already held must skip the reset, since unique_ptr would delete the
    // very object it goes on holding. For a different module the sources let go first, because
    // reset deletes the old one.
    if (m_aruanne.get() != aruanne) {
        unbind();
        m_aruanne.reset(aruanne);
    }
    if (!aruanne) {
        dsAruanne->setDataSet(quAruanne);
        return;
    }
    dsAruanne->setDataSet(&aruanne->Myyk_EL_Sise());
    dsAruanne2->setDataSet(&aruanne->Myyk_EL_Valja());
    dsAruanne3->setDataSet(&aruanne->Myyk_Takl());
    dsAruanne4->setDataSet(&aruanne->Myyk_EMTAK());
    SetReportParams();
}

void TfmMyygiTuluAru::SetReportParams() {
    if (!m_aruanne)
        return;
    const TdmMyygiTuluAru& m = *m_aruanne;
    const QString& dateFormat = zq::util::getFormatSettings().shortDateFormat;
    const auto date = [&dateFormat](const QDate& d) {
        // An unset comparison period shows as the zero date at both ends.
        return (d.isValid() ? d : QDate(1899, 12, 30)).toString(dateFormat);
    };
    lbAruParams->clear();
    lbAruParams->addItem(_("Esitusvaluuta: ") + m.EsitusValuuta);
    if (const QString tapsus = m.GetYmardTapsusText(); !tapsus.isEmpty())
        lbAruParams->addItem(_("Ümardustäpsus: ") + tapsus);
    lbAruParams->addItem(_("Aruandeperiood: ") + date(m.PerAlgus) + QStringLiteral(" ... ") +
                         date(m.PerLopp));
    // With the format dd.MM.yyyy, a module without a comparison period gives "30.12.1899 ...
    // 30.12.1899" here.
    lbAruParams->addItem(_("Võrdlusperiood: ") + date(m.VPAlgus) + QStringLiteral(" ... ") + date(m.VPLopp));
    const QString format = m.GetDisplayFormat();
    // The rows stand in the order of m_parts, with the AP total first and the VP total second:
    // totals[2][1] is Myyk_Takl_VP_Kokku and lands in the second label of the third part.
    const double totals[4][2] = {{m.Myyk_EL_Sise_AP_Kokku, m.Myyk_EL_Sise_VP_Kokku},
                                 {m.Myyk_EL_Valja_AP_Kokku, m.Myyk_EL_Valja_VP_Kokku},
                                 {m.Myyk_Takl_AP_Kokku, m.Myyk_Takl_VP_Kokku},
                                 {m.Myyk_EMTAK_AP_Kokku, m.Myyk_EMTAK_VP_Kokku}};
    for (int i = 0; i < 4; ++i) {
        m_parts[i].kokkuAP->setText(_("kokku AP: ") + zq::db::formatNumber(format, totals[i][0]));
        m_parts[i].kokkuVP->setText(_("kokku VP: ") + zq::db::formatNumber(format, totals[i][1]));
    }
}

void TfmMyygiTuluAru::RunReport() {
    if (!m_aruanne)
        return;
    zq::util::TMyHourGlassSQL wait;
    m_aruanne->Compute();
    // A window's module is its own, never the value cache's.
    m_aruanne->Detach();
    // The totals are fields of the module, so they are read only after Compute. The sources are
    // not bound again here, so the grids rely on the module keeping the same dataset objects.
    SetReportParams();
}

void TfmMyygiTuluAru::RefreshData() {
    zq::util::TMyHourGlassSQL wait;
    RunReport();
}

bool TfmMyygiTuluAru::AddExportData(zq::ui::TdmBaasTxtExport&) {
    // The shared export and print take the focused grid, or the first
    // visible one.
    return true;
}

void TfmMyygiTuluAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    // The order matters: the sources leave the tables before reset deletes them. Afterwards
    // aruanne() is null and RunReport returns at once.
    unbind();
    m_aruanne.reset();
}

} // namespace zq::tax
