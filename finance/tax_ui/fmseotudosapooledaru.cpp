/*
 * Shows a report module's three tables in three grids of one splitter, where the current row of
 * each lower grid is passed on to its dataset. SetAruanne takes the module over and binds the top
 * grid through the inherited source and the two lower grids through models of their own, then
 * writes the parameter lines. RunReport and RefreshData compute the module in place, and
 * AddExportData picks the tables by where the keyboard focus is. The bound views refer to datasets
 * inside the module, so they are detached before it is freed.
 */
#include "finance/tax_ui/fmseotudosapooledaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/dmseotudosapooledaru.h"
#include "ui/framework/txtexport.h"

#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLayout>
#include <QListWidget>
#include <QSplitter>
#include <QTableView>

using zq::util::_;

namespace zq::tax {

TfmSeotudOsaPooledAru::TfmSeotudOsaPooledAru(zq::ui::TWindowServices& services, const QString& aruKind,
                                             const QString& caption, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmSeotudOsaPooledAru"));
    setWindowTitle(caption);
    TSActionId = aruKind;

    splTabelid = new QSplitter(Qt::Vertical, Panel1);
    splTabelid->setObjectName(QStringLiteral("splTabelid"));
    Panel1->layout()->removeWidget(DBGrid1);
    // DBGrid1 goes in first and so becomes the top pane; addGrid appends, so the order of its
    // calls sets the order on screen.
    splTabelid->addWidget(DBGrid1);
    Panel1->layout()->addWidget(splTabelid);
    dsSaldod = new zq::db::DataSource(this);
    dsSaldod->setObjectName(QStringLiteral("dsSaldod"));
    dsPartnerid = new zq::db::DataSource(this);
    dsPartnerid->setObjectName(QStringLiteral("dsPartnerid"));
    DBGrid2 = addGrid("DBGrid2", m_saldodModel);
    DBGrid3 = addGrid("DBGrid3", m_partneridModel);
    // QSplitter shares out its real height in these proportions: 80, 120 and 200 of 400 are 20, 30
    // and 50 percent, so a height of 600 gives about 120, 180 and 300.
    splTabelid->setSizes({80, 120, 200});
}

TfmSeotudOsaPooledAru::~TfmSeotudOsaPooledAru() {
    // The models and the inherited source are Qt children that outlive m_aruanne, so they are
    // detached while its datasets still exist.
    m_saldodModel->setDataSet(nullptr);
    m_partneridModel->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
}

// The new model is handed back through the reference, and the grid owns it. The selection model
// exists only once setModel has run, so the connection below has to stay after it.
QTableView* TfmSeotudOsaPooledAru::addGrid(const char* name, zq::db::DataSetModel*& model) {
    auto* grid = new QTableView(splTabelid);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    splTabelid->addWidget(grid);
    model = new zq::db::DataSetModel(grid);
    model->setReadOnly(true);
    grid->setModel(model);
    // The grid's current row and the dataset's current row are one: moving
    // in the totals shows that kind's partners below.
    zq::db::DataSetModel* m = model;
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [m](const QModelIndex& current) {
                if (current.isValid())
                    m->setCurrentRow(current.row());
            });
    return grid;
}

zq::db::DataSet* TfmSeotudOsaPooledAru::GetReportQuery() {
    if (m_aruanne)
        return &m_aruanne->quEmaKontsern();
    return TfmLihtAruBaas::GetReportQuery();
}

void TfmSeotudOsaPooledAru::SetAruanne(std::unique_ptr<TdmSeotudOsaPooledAru> aruanne) {
    // Detaching comes before the assignment, because the assignment deletes the module held until
    // now. A null module leaves the window on quAruanne with the lower grids empty.
    dsAruanne->setDataSet(quAruanne);
    m_saldodModel->setDataSet(nullptr);
    m_partneridModel->setDataSet(nullptr);
    m_aruanne = std::move(aruanne);
    if (!m_aruanne)
        return;
    dsAruanne->setDataSet(&m_aruanne->quEmaKontsern());
    dsSaldod->setDataSet(&m_aruanne->Saldod());
    dsPartnerid->setDataSet(&m_aruanne->Partnerid());
    m_saldodModel->setDataSet(&m_aruanne->Saldod());
    m_partneridModel->setDataSet(&m_aruanne->Partnerid());
    SetReportParams();
}

void TfmSeotudOsaPooledAru::SetReportParams() {
    lbAruParams->clear();
    if (!m_aruanne)
        return;
    const TdmSeotudOsaPooledAru& m = *m_aruanne;
    lbAruParams->addItem(_("Esitusvaluuta: ") + m.EsitusValuuta);
    if (const QString tapsus = m.GetYmardTapsusText(); !tapsus.isEmpty())
        lbAruParams->addItem(_("Ümardustäpsus: ") + tapsus);
    lbAruParams->addItem(_("Aruandeperiood: ") + zq::util::DateText(m.PerAlgus) + QStringLiteral(" ... ") +
                         zq::util::DateText(m.PerLopp));
    lbAruParams->addItem(_("Võrdlusperiood: ") + zq::util::DateText(m.VPAlgus) + QStringLiteral(" ... ") +
                         zq::util::DateText(m.VPLopp));
}

void TfmSeotudOsaPooledAru::RunReport() {
    if (!m_aruanne)
        return;
    zq::util::TMyHourGlassSQL wait;
    m_aruanne->Compute();
    SetReportParams();
}

void TfmSeotudOsaPooledAru::RefreshData() {
    if (!m_aruanne)
        return;
    zq::util::TMyHourGlassSQL wait;
    // Only the tables are computed again; unlike RunReport, this leaves the parameter lines as
    // they are.
    m_aruanne->Compute();
}

bool TfmSeotudOsaPooledAru::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.SetResetAfterExport(true);
    QWidget* focused = QApplication::focusWidget();
    // Focus may sit on a grid or on a child of it, such as its viewport. isAncestorOf is false for
    // the widget itself, hence both tests, and focusWidget is null when no widget of the program
    // has the focus.
    const bool lower = m_aruanne && focused &&
                       (focused == DBGrid2 || focused == DBGrid3 || DBGrid2->isAncestorOf(focused) ||
                        DBGrid3->isAncestorOf(focused));
    if (!lower)
        return TfmLihtAruBaas::AddExportData(module);
    // Both tables go out whichever of the two lower grids has the focus. The module can be used
    // without a test here, since lower is true only when there is one.
    module.AddDataSet(&m_aruanne->Partnerid(), QString(), false, true, false);
    module.AddDataSet(&m_aruanne->Saldod(), QString(), true, true, false);
    return true;
}

void TfmSeotudOsaPooledAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    m_saldodModel->setDataSet(nullptr);
    m_partneridModel->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
    m_aruanne.reset();
}

} // namespace zq::tax
