#include "payroll/calc_ui/fmtooajadkokku.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::payroll {

namespace {
struct TVeerg {
    const char* name;
    const char* label;
};
constexpr TVeerg kVeerud[] = {
    {"I_K_ID", "ID"},
    {"ISIK_KOGUNIMI", "Isik"},
    {"TG_NORM_TUNDE", "Normtunde"},
    {"TG_KOKKU_TUNDE", "Planeeritud"},
    {"TA_KOKKU_TUNDE", "Tegelik"},
    {"TA_OHTU_TUNDE", "Õhtune"},
    {"TA_OO_TUNDE", "Öine"},
    {"TA_PYHAD_TUNDE", "Riigipühad"},
    {"TA_PUHKEP_TUNDE", "Puhkepäevad"},
    {"TA_YLE_TUNDE", "Ületunnid"},
    {"TA_KASITSI_OK", "Kontrollitud"},
};
} // namespace

const QStringList& TfmTooAjadKokku::Veerud() {
    static const QStringList names = [] {
        QStringList out;
        for (const TVeerg& v : kVeerud)
            out << QString::fromLatin1(v.name);
        return out;
    }();
    return names;
}

TfmTooAjadKokku::TfmTooAjadKokku(TdmTooPalkFirma& palk, QWidget* owner)
    : QWidget(owner)
    , m_palk(&palk) {
    setObjectName(QStringLiteral("fmTooAjadKokku"));
    setWindowTitle(_("Tööajad kokku"));
    setAttribute(Qt::WA_DeleteOnClose);
    lblPeriood = new QLabel(this);
    lblPeriood->setObjectName(QStringLiteral("lblPeriood"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new zq::db::DataSetModel(&palk.quTooAegKokku(), this);
    Model->setReadOnly(true);
    DBGrid1->setModel(Model);
    // A totals run reopens the dataset: its columns come anew.
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { naitaVeerud(); });
    connect(Model, &QAbstractItemModel::layoutChanged, this, [this] { naitaVeerud(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPeriood);
    layout->addWidget(DBGrid1);
    resize(900, 400);
}

TfmTooAjadKokku::~TfmTooAjadKokku() {
    Model->setDataSet(nullptr);
}

void TfmTooAjadKokku::NaitaPerioodi(int pPerId, const QString& perNimi) {
    if (!m_palk)
        return;
    m_palk->NaitaTooAegKokkuPerioodi(pPerId);
    lblPeriood->setText(pPerId > 0 ? _("Periood:") + u' ' + perNimi : QString());
    naitaVeerud();
}

void TfmTooAjadKokku::naitaVeerud() {
    // The model's own hold on the dataset: the payroll module may already be
    // going away (its datasets closing) while this window waits for its
    // deferred delete, and asking the module then would fail.
    zq::db::DataSet* shown = Model->dataSet();
    if (!shown || !shown->isActive())
        return;
    zq::db::DataSet& ds = *shown;
    // New labels reset the model, which comes back here: all of them are
    // one change, and the labels already set make none.
    {
        const zq::db::FieldLayoutScope layout(ds);
        for (const TVeerg& v : kVeerud)
            if (zq::db::Field* f = ds.findField(QString::fromLatin1(v.name)))
                f->setDisplayLabel(_(QString::fromUtf8(v.label)));
    }
    for (int column = 0; column < Model->columnCount(); ++column) {
        const zq::db::Field* f = Model->fieldAt(column);
        DBGrid1->setColumnHidden(column, !f || !Veerud().contains(f->fieldName()));
    }
    // The shown columns in their order, whatever the select's order.
    QHeaderView* header = DBGrid1->horizontalHeader();
    int place = 0;
    for (const QString& name : Veerud())
        if (zq::db::Field* f = ds.findField(name)) {
            const int column = Model->columnOf(f);
            if (column >= 0)
                header->moveSection(header->visualIndex(column), place++);
        }
}

} // namespace zq::payroll
