#include "finance/statements_ui/fmtasumataarved.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmtasumataarved.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QListWidget>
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
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (differs(index))
            option->palette.setColor(QPalette::Text, Qt::red);
    }
};

} // namespace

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
    DBGrid1->setItemDelegate(new PaymentTotalHighlight(DBGrid1));
    connect(dgrArveViited, &QTableView::doubleClicked, this,
            [this] { zq::ui::runGuarded([this] { dgrArveViitedDblClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { zq::ui::runGuarded([this] { PageControl1Change(); }); });
    if (zq::maindata::TdmMainData* dm = services.dmMainData; dm && dm->dbFirma.isAttached())
        SetData(new TdmTasumataArvedAru(dm->dbFirma));
}

TfmTasumataArvedAru::~TfmTasumataArvedAru() {
    for (zq::db::DataSetModel* m : {m_refModel, m_detModel, m_fifoModel})
        m->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
}

void TfmTasumataArvedAru::SetData(TdmTasumataArvedAru* module) {
    if (!module || module == m_data.get())
        return;
    dsAruanne->setDataSet(module->quPartnerid);
    m_refModel->setDataSet(module->quArveViited);
    m_detModel->setDataSet(module->quVolaDetSaldod);
    m_fifoModel->setDataSet(module->quAruRead);
    m_data.reset(module);
}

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

void TfmTasumataArvedAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    for (zq::db::DataSetModel* m : {m_refModel, m_detModel, m_fifoModel})
        m->setDataSet(nullptr);
    dsAruanne->setDataSet(quAruanne);
    m_data.reset();
}

} // namespace zq::statements
