/*
 * Shows what is owed to suppliers: partner rows on top, the references of a partner below them,
 * and under those the sub-balances and Fifo rows on two tabs. The queries belong to a data module
 * the window owns; the grids only point at its datasets through models, so they must be detached
 * before the module goes. RunReport copies the window's criteria into the module and opens it, and
 * the refresh methods pass straight to it. Rows can also be dragged out of the two upper grids, in
 * which case the datasets are read into a self-contained drag package.
 */
#include "finance/statements_ui/fmtasumataarved.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/report_grid.h"
#include "posting/statements/dmtasumataarved.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// The partner's whole sum in payment orders in red where it is not this
// currency row's: the partner has orders beyond these references.
class PaymentTotalHighlight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Compares the two sums of the row being painted, read by row number so the dataset's current
    // record is not involved. Partner sum 300 against 100 on this row differs; 100 against 100
    // does not. If one sum is null and the other is not, they differ, even when the other is zero;
    // two nulls are equal. A missing MAKSED_EXP_SUM field means no highlight.
    static bool differs(const QModelIndex& index) {
        const auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
        zq::db::DataSet* ds = model ? model->dataSet() : nullptr;
        const zq::db::Field* field = model ? model->fieldAt(index.column()) : nullptr;
        if (!ds || !field || field->fieldName() != QLatin1String("MAKSED_EXP_SUM_P"))
            return false;
        const zq::db::Field* own = ds->findField(QStringLiteral("MAKSED_EXP_SUM"));
        if (!own)
            return false;
        const auto total = zq::Decimal::fromVariant(ds->rowValue(index.row(), *field));
        const auto here = zq::Decimal::fromVariant(ds->rowValue(index.row(), *own));
        if (!total || !here)
            return total.has_value() != here.has_value();
        return !(*total == *here);
    }

protected:
    // The base call comes first because it fills the palette from the model and would overwrite
    // the red. Only the normal text colour changes, so a selected cell keeps the selection's text
    // colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (differs(index))
            option->palette.setColor(QPalette::Text, Qt::red);
    }
};

} // namespace

// Builds the lower grids under the inherited partner grid and connects them. SetData comes last
// because it needs the three models made along with the grids. If no company database is attached,
// the window opens without a module and the report methods do nothing until SetData supplies one.
TfmTasumataArvedAru::TfmTasumataArvedAru(zq::ui::TWindowServices& services, QWidget* owner,
                                         TKanneOpener* kanne)
    : TfmLihtAruBaas(services, owner)
    , m_kanne(kanne) {
    setObjectName(QStringLiteral("fmTasumataArvedAru"));
    ReportTitle = _("Tarnijatega arveldamine");
    setWindowTitle(ReportTitle);
    auto* below = new QSplitter(Qt::Vertical, this);
    below->setObjectName(QStringLiteral("splArveViited"));
    dgrArveViited = makeReportGrid(below, QStringLiteral("dgrArveViited"), m_refModel);
    PageControl1 = new QTabWidget(below);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    dgrVolaDetSaldod = makeReportGrid(PageControl1, QStringLiteral("dgrVolaDetSaldod"), m_detModel);
    dgrVolaDetRead = makeReportGrid(PageControl1, QStringLiteral("dgrVolaDetRead"), m_fifoModel);
    PageControl1->addTab(dgrVolaDetSaldod, _("Alamsaldod"));
    PageControl1->addTab(dgrVolaDetRead, _("Fifo"));
    below->addWidget(dgrArveViited);
    below->addWidget(PageControl1);
    Splitter1->addWidget(below);
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    DBGrid1->setItemDelegate(new PaymentTotalHighlight(DBGrid1));
    connect(dgrArveViited, &QTableView::doubleClicked, this,
            [this] { zq::ui::runGuarded([this] { dgrArveViitedDblClick(); }); });
    // Payables go to the payment composition by dragging.
    for (QTableView* grid : {DBGrid1, dgrArveViited})
        grid->viewport()->installEventFilter(this);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { zq::ui::runGuarded([this] { PageControl1Change(); }); });
    if (zq::maindata::TdmMainData* dm = services.dmMainData; dm && dm->dbFirma.isAttached())
        SetData(new TdmTasumataArvedAru(dm->dbFirma));
}

// The module is destroyed after this body, before the base class and its widgets. The models must
// have let go of its datasets by then, and dsAruanne goes back to the inherited one.
TfmTasumataArvedAru::~TfmTasumataArvedAru() {
    for (zq::db::DataSetModel* m : {m_refModel, m_detModel, m_fifoModel})
        m->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
}

// Takes ownership of the module. Passing the one already held must be a no-op, since reset would
// delete it while keeping its address. The models are switched to the new datasets before reset
// destroys the old module, so they do not point at freed data in between.
void TfmTasumataArvedAru::SetData(TdmTasumataArvedAru* module) {
    if (!module || module == m_data.get())
        return;
    dsAruanne->setDataSet(module->quPartnerid);
    m_refModel->setDataSet(module->quArveViited);
    m_detModel->setDataSet(module->quVolaDetSaldod);
    m_fifoModel->setDataSet(module->quAruRead);
    m_data.reset(module);
}

void TfmTasumataArvedAru::UuendaArveteMaksmisel(bool allRows, int partId, const QString& valKood) {
    UuendaPartneriRead(allRows, partId, valKood);
}

void TfmTasumataArvedAru::UuendaPartneriMaksmisel(bool allRows, int partId, const QString& valKood) {
    UuendaPartneriPais(allRows, partId, valKood);
}

// Copies the current reference, or all references in the dataset when the drag comes from the
// partner grid. Three references with two breakdown rows each give three rows holding two accounts
// each. With nothing to drag, rows stays empty but wholePartners is still set.
zq::finance::DebtsDragData TfmTasumataArvedAru::DragData(bool fromPartnerGrid) {
    zq::finance::DebtsDragData out;
    out.wholePartners = fromPartnerGrid;
    if (!m_data || !m_data->quArveViited->isActive() || m_data->quArveViited->isEmpty())
        return out;
    zq::db::QueryDataSet& viited = *m_data->quArveViited;
    zq::db::QueryDataSet& jaotus = *m_data->quVolaDetSaldod;
    const auto text = [](zq::db::DataSet& ds, const char* name) {
        return ds.value(QString::fromLatin1(name)).toString().trimmed();
    };
    // Copies the reference that viited stands on together with all breakdown rows open at that
    // moment, so the caller must position viited first. Null amounts become zero, and a null
    // ARVE_ID leaves arveId at its default.
    const auto take = [&] {
        zq::finance::DebtsDragRow r;
        r.allkontoNr = viited.value(QStringLiteral("ALLKONTO_NR")).toInt();
        r.partId = viited.value(QStringLiteral("PART_ID")).toInt();
        r.valKood = text(viited, "VAL_KOOD");
        if (const QVariant arve = viited.value(QStringLiteral("ARVE_ID")); !arve.isNull())
            r.arveId = arve.toInt();
        r.dokTegNr = text(viited, "DOK_TEG_NR");
        r.dokKuup = viited.value(QStringLiteral("DOK_KUUP")).toDate();
        r.resKuup = viited.value(QStringLiteral("RES_KUUP")).toDate();
        r.dokVolg = Decimal::fromVariant(viited.value(QStringLiteral("DOK_VOLG"))).value_or(Decimal());
        r.maksmisel =
            Decimal::fromVariant(viited.value(QStringLiteral("MAKSED_EXP_SUM"))).value_or(Decimal());
        r.viitenumber = text(viited, "VIITENUMBER");
        r.selgitus = viited.value(QStringLiteral("SELGITUS")).toString();
        if (jaotus.isActive())
            for (jaotus.first(); !jaotus.eof(); jaotus.next()) {
                zq::finance::DebtsDragKonto k;
                k.kontoNr = text(jaotus, "KONTO_NR");
                k.kmKood = text(jaotus, "KM_KOOD");
                k.riigiKood = text(jaotus, "RIIGI_KOOD");
                k.lepingId = jaotus.value(QStringLiteral("LEPING_ID")).toInt();
                k.projektId = jaotus.value(QStringLiteral("PROJEKT_ID")).toInt();
                k.objkl = text(jaotus, "OBJKL_KOOD");
                k.objkl2 = text(jaotus, "OBJKL_KOOD_2");
                k.objkl3 = text(jaotus, "OBJKL_KOOD_3");
                k.dimFunction = text(jaotus, "DIM_FUNCTION_CODE");
                k.dokVolg =
                    Decimal::fromVariant(jaotus.value(QStringLiteral("DOK_VOLG"))).value_or(Decimal());
                r.kontod << k;
            }
        out.rows << r;
    };
    if (fromPartnerGrid) {
        // Each reference brings its own breakdown along as the grid moves.
        const int pos = viited.recNo();
        // Walking the references moves the dataset the grid shows, so the record number is kept
        // beforehand and restored afterwards. A position of zero or less is not restored.
        for (viited.first(); !viited.eof(); viited.next())
            take();
        if (pos > 0)
            viited.setRecNo(pos);
    } else {
        take();
    }
    return out;
}

// Starts a drag in two steps: a press remembers the grid and the point, and a later move beyond
// the start distance begins the drag. With DragEnabled off, or for another watched object, grid is
// null and the event goes straight to the base class.
bool TfmTasumataArvedAru::eventFilter(QObject* watched, QEvent* event) {
    QTableView* grid = !DragEnabled                           ? nullptr
                       : watched == DBGrid1->viewport()       ? DBGrid1
                       : watched == dgrArveViited->viewport() ? dgrArveViited
                                                              : nullptr;
    if (grid && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // A press with another button or outside the cells clears the remembered grid, so a move
        // after it cannot start a drag.
        m_pressGrid = me->button() == Qt::LeftButton && grid->indexAt(me->position().toPoint()).isValid()
                          ? grid
                          : nullptr;
        m_pressAt = me->position().toPoint();
    } else if (grid && grid == m_pressGrid && event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both directions: with a start distance of 10, moving 6 across
        // and 5 down makes 11 and starts the drag.
        if ((me->buttons() & Qt::LeftButton) &&
            (me->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec, which runs its own event loop until the drop, so further moves
            // from the same press cannot start a second drag. Qt takes over the drag object, and
            // the drag owns its mime data.
            m_pressGrid = nullptr;
            zq::ui::runGuarded([&] {
                auto* mime = new QMimeData;
                zq::finance::putDebtsDrag(*mime, DragData(grid == DBGrid1));
                auto* drag = new QDrag(grid);
                drag->setMimeData(mime);
                drag->exec(Qt::CopyAction);
            });
            // The move is consumed here, so the grid does not also treat it as extending the
            // selection.
            return true;
        }
    }
    return TfmLihtAruBaas::eventFilter(watched, event);
}

// Rebuilds the list of conditions shown with the report. Conditions that are not set are left out,
// and a SaldoFilter other than 1, 2 or 3 adds no line.
void TfmTasumataArvedAru::SetReportParams() {
    setWindowTitle(ReportTitle);
    lbAruParams->clear();
    if (!Kontod.isEmpty())
        lbAruParams->addItem(_("Kontod: ") + Kontod);
    if (AllkontoNr > 0)
        lbAruParams->addItem(_("Allkonto: ") + QString::number(AllkontoNr));
    if (SaldoFilter == 1)
        lbAruParams->addItem(_("Positiivse saldoga"));
    else if (SaldoFilter == 2)
        lbAruParams->addItem(_("Mittenullise saldoga"));
    else if (SaldoFilter == 3)
        lbAruParams->addItem(_("Negatiivse saldoga"));
}

zq::db::DataSet* TfmTasumataArvedAru::GetReportQuery() {
    // The module owns the statements; print and export take the partners.
    return m_data ? m_data->quPartnerid : nullptr;
}

// Hands the criteria to the module before opening it, as Ava receives none itself. The Fifo rows
// are requested only if their tab is showing; PageControl1Change asks for them when the user turns
// to it later.
void TfmTasumataArvedAru::RunReport() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_data->ALLKONTO = AllkontoNr;
    m_data->KONTOD = Kontod;
    m_data->NAITA_SALDOD = SaldoFilter;
    m_data->avaDetailid = true;
    m_data->avaFifoRead = PageControl1->currentWidget() == dgrVolaDetRead;
    SetReportParams();
    m_data->Ava();
}

// Passes no criteria along, so changes made to Kontod, AllkontoNr or SaldoFilter since the last
// RunReport do not reach the module here.
void TfmTasumataArvedAru::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_data->Varskenda();
}

void TfmTasumataArvedAru::UuendaPartneriPais(bool refresh, int partnerId, const QString& currency) {
    if (m_data)
        m_data->UuendaPartneriPais(refresh, partnerId, currency);
}

void TfmTasumataArvedAru::UuendaPartneriRead(bool refresh, int partnerId, const QString& currency) {
    if (m_data)
        m_data->UuendaPartneriRead(refresh, partnerId, currency);
}

void TfmTasumataArvedAru::dgrArveViitedDblClick() {
    zq::db::QueryDataSet* refs = m_data ? m_data->quArveViited : nullptr;
    if (!refs || !refs->isActive() || refs->isEmpty())
        return;
    // Only a reference with one debt entry names it.
    const int head = refs->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    if (head > 0 && m_kanne)
        m_kanne->ShowKanne(head, 0);
}

void TfmTasumataArvedAru::PageControl1Change() {
    if (m_data)
        m_data->SeaFifoAktiivne(PageControl1->currentWidget() == dgrVolaDetRead);
}

// Frees the module on closing, after the models and dsAruanne have been moved off its datasets.
// From then on m_data is null, which is why the other methods test it before use.
void TfmTasumataArvedAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    for (zq::db::DataSetModel* m : {m_refModel, m_detModel, m_fifoModel})
        m->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
    m_data.reset();
}

} // namespace zq::statements
