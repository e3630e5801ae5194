/*
 * Runs two fixed-asset reports in one window layout and shows computed tables instead of the raw
 * query. The report object supplies the SQL and parameters for quAruanne, then Taida turns the
 * query's rows into in-memory tables, which the grids display. RunReport and RefreshData both
 * finish in afterOpen, which detaches the grids, refills the tables and attaches them again
 * according to grupeeri. The two classes at the end differ only in report kind, object name and
 * title.
 */
#include "assets/lists_ui/fmpvkomplistaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::assets {

using zq::db::DataSetModel;
using zq::util::_;

namespace {

// Draws the computed range of a row red when the report says so.
class TPunaneVahemik : public QStyledItemDelegate {
public:
    TPunaneVahemik(TPvKompAruanne& aru, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_aru(aru) {}

protected:
    // The row number is only meaningful to OnPunane for tamAruanne. DBGrid1 shows the group totals
    // when the report is grouped, so the data set is compared too; otherwise row 3 of the totals
    // could be coloured by component 3.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        auto* model = qobject_cast<const DataSetModel*>(index.model());
        const zq::db::Field* f = model ? model->fieldAt(index.column()) : nullptr;
        if (f && f->fieldName() == QLatin1String("VAJA_ARVUTADA") &&
            model->dataSet() == &m_aru.tamAruanne() && m_aru.OnPunane(index.row()))
            option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    TPvKompAruanne& m_aru;
};

// Moves the data set's current record along with the grid's selection, which DetailDblClick relies
// on. The selection model is created by setModel, so the connection has to follow it. Replacing
// the data set inside the model keeps the connection; giving the grid another model would lose it.
QTableView* makeGrid(QWidget* parent, const char* name, DataSetModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setModel(model);
    zq::ui::keepHeaderCaptionsWhole(*grid);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         // An invalid index has row -1, which is no record.
                         if (current.isValid())
                             model->setCurrentRow(current.row());
                     });
    return grid;
}

} // namespace

TfmPvKompAruBaas::TfmPvKompAruBaas(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                   TPvAruandeLiik liik, KaardiAvaja avaKaart, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_aru(std::make_unique<TPvKompAruanne>(pohiVarad, liik))
    , m_avaKaart(std::move(avaKaart)) {
    quAruanne->setSql(TPvKompAruanne::ReportSql(liik));
    dsAruanne->setDataSet(&m_aru->tamAruanne());
    buildFrame();
}

// m_aru is destroyed right after this body, while the child widgets and their models live on until
// the QWidget destructor. Each link to a report table therefore has to be cut here.
TfmPvKompAruBaas::~TfmPvKompAruBaas() {
    // The grids let go of the tables before the report frees them.
    m_detailModel->setDataSet(nullptr);
    m_koikModel->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
}

// Needs m_aru and the base's Splitter1, Panel1 and DBGrid1 to exist already, so the constructor
// calls it last.
void TfmPvKompAruBaas::buildFrame() {
    // Panel1 (the upper grid) goes into a second splitter above Panel2.
    Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->addWidget(Panel1);
    Panel2 = new QFrame(Splitter2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    m_detailModel = new DataSetModel(Panel2);
    m_detailModel->setReadOnly(true);
    DBGrid2 = makeGrid(Panel2, "DBGrid2", m_detailModel);
    panel2Layout->addWidget(DBGrid2);
    Splitter2->addWidget(Panel2);
    // Splitter2 has been a child of Splitter1 since its creation; adding it again moves it to the
    // last place.
    Splitter1->addWidget(Splitter2);

    panKoikKokku = new QFrame(this);
    panKoikKokku->setObjectName(QStringLiteral("panKoikKokku"));
    panKoikKokku->setFixedHeight(48);
    auto* koikLayout = new QVBoxLayout(panKoikKokku);
    koikLayout->setContentsMargins(0, 0, 0, 0);
    m_koikModel = new DataSetModel(panKoikKokku);
    m_koikModel->setReadOnly(true);
    dbgrKoikKokku = makeGrid(panKoikKokku, "dbgrKoikKokku", m_koikModel);
    dbgrKoikKokku->verticalHeader()->hide();
    koikLayout->addWidget(dbgrKoikKokku);
    layout()->addWidget(panKoikKokku);

    // A view does not own its delegate, so the window is made its parent.
    auto* red = new TPunaneVahemik(*m_aru, this);
    DBGrid1->setItemDelegate(red);
    DBGrid2->setItemDelegate(red);
    // With groups this grid shows totals, and a total has no single asset whose card could be
    // opened.
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        if (!m_aru->grupeeri)
            DetailDblClick();
    });
    zq::ui::connectGuarded(DBGrid2, &QTableView::doubleClicked, this,
                           [this](const QModelIndex&) { DetailDblClick(); });
}

// The list is cleared first because every refresh comes through here and would otherwise append
// the same lines again.
void TfmPvKompAruBaas::SetReportParams() {
    m_aru->SetParams(*quAruanne);
    lbAruParams->clear();
    lbAruParams->addItems(m_aru->ParamLines());
}

void TfmPvKompAruBaas::RunReport() {
    TfmLihtAruBaas::RunReport();
    afterOpen();
}

// Changed choices must be in the query before the base refreshes it, and the tables can only be
// rebuilt from the query afterwards.
void TfmPvKompAruBaas::RefreshData() {
    SetReportParams();
    TfmLihtAruBaas::RefreshData();
    afterOpen();
}

void TfmPvKompAruBaas::afterOpen() {
    const bool grupeeri = m_aru->grupeeri;
    // The grids let go while the tables are rebuilt.
    dsAruanne->setDataSet(nullptr);
    m_detailModel->setDataSet(nullptr);
    m_koikModel->setDataSet(nullptr);
    try {
        m_aru->Taida(*quAruanne);
    } catch (...) {
        // EndReading has to run on the failure path as well. The grids then stay detached and the
        // error goes on to the caller.
        EndReading();
        throw;
    }
    EndReading();
    // With groups, DBGrid1 gets the totals and DBGrid2 the components. Without them, DBGrid1 gets
    // the components itself, and DBGrid2 stays without data in the hidden Panel2.
    dsAruanne->setDataSet(grupeeri ? static_cast<zq::db::DataSet*>(&m_aru->tamPvGrupidKokku())
                                   : &m_aru->tamAruanne());
    if (grupeeri)
        m_detailModel->setDataSet(&m_aru->tamAruanne());
    m_koikModel->setDataSet(&m_aru->tamKoikKokku());
    Panel2->setVisible(grupeeri);
}

bool TfmPvKompAruBaas::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddDataSet(&m_aru->tamAruanne(), QString(), true, true, false);
    // The group totals are exported under the same condition as they are shown.
    if (m_aru->grupeeri)
        module.AddDataSet(&m_aru->tamPvGrupidKokku(), QString(), true, true, false);
    module.AddDataSet(&m_aru->tamKoikKokku(), QString(), false, false, false);
    return true;
}

// Reads the current record of tamAruanne, not the clicked index. Without a card callback or any
// rows the double click does nothing.
void TfmPvKompAruBaas::DetailDblClick() {
    zq::db::MemDataSet& t = m_aru->tamAruanne();
    if (!m_avaKaart || !t.isActive() || t.isEmpty())
        return;
    m_avaKaart(t.value(QStringLiteral("PV_ID")).toInt(), t.value(QStringLiteral("PV_KOMP_ID")).toInt());
}

TfmPvKompListAru::TfmPvKompListAru(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                   KaardiAvaja avaKaart, QWidget* owner)
    : TfmPvKompAruBaas(services, pohiVarad, TPvAruandeLiik::Nimekiri, std::move(avaKaart), owner) {
    setObjectName(QStringLiteral("fmPvKompListAru"));
    setWindowTitle(_("Põhivarade nimekiri"));
}

TfmPvAmortPerAru::TfmPvAmortPerAru(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                   KaardiAvaja avaKaart, QWidget* owner)
    : TfmPvKompAruBaas(services, pohiVarad, TPvAruandeLiik::AmortPerioodil, std::move(avaKaart), owner) {
    setObjectName(QStringLiteral("fmPvAmortPerAru"));
    setWindowTitle(_("Põhivarade amortisatsioon perioodil"));
}

} // namespace zq::assets
