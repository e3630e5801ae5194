#include "warehouse/sales_ui/fmkassaaparaadid.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/sales/kassaaparaadid.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::sales {

namespace {

QPushButton* button(QWidget* parent, QBoxLayout* row, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

TfmKassaAparaadid::TfmKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner)
    : QDialog(owner)
    , m_tills(tills) {
    setObjectName(QStringLiteral("fmKassaAparaadid"));
    setWindowTitle(_("Kassaparaadid"));
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new zq::db::DataSetModel(&tills.quKassaAparaadid(), this);
    m_model->setReadOnly(false);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new zq::db::FieldItemDelegate(DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    layout->addWidget(DBGrid1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    btLisa = button(this, row, "btLisa", _("Lisa"));
    btKustuta = button(this, row, "btKustuta", _("Kustuta"));
    btSalvestaRida = button(this, row, "btSalvestaRida", _(" Salvesta rida"));
    btLoobuReast = button(this, row, "btLoobuReast", _("Loobu reast"));
    row->addStretch();
    btLoobuJaSulge = button(this, row, "btLoobuJaSulge", _("Loobu muudatustest ja sulge"));
    btSalvestaJaSulge = button(this, row, "btSalvestaJaSulge", _("Salvesta muudatused ja sulge"));
    zq::ui::connectGuarded(btLisa, &QPushButton::clicked, this, &TfmKassaAparaadid::btLisaClick);
    zq::ui::connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmKassaAparaadid::btKustutaClick);
    zq::ui::connectGuarded(btSalvestaRida, &QPushButton::clicked, this,
                           &TfmKassaAparaadid::btSalvestaRidaClick);
    zq::ui::connectGuarded(btLoobuReast, &QPushButton::clicked, this, &TfmKassaAparaadid::btLoobuReastClick);
    connect(btLoobuJaSulge, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSalvestaJaSulge, &QPushButton::clicked, this, &QDialog::accept);
    m_source = new zq::db::DataSource(&tills.quKassaAparaadid(), this);
    zq::ui::connectGuarded(m_source, &zq::db::DataSource::stateChanged, this,
                           &TfmKassaAparaadid::UpdateButtons);
    resize(1000, 420);
    UpdateButtons();
}

TfmKassaAparaadid::~TfmKassaAparaadid() {
    // The session outlives the window: nothing of the window may hear it.
    m_source->disconnect(this);
    m_source->setDataSet(nullptr);
    m_model->setDataSet(nullptr);
}

void TfmKassaAparaadid::UpdateButtons() {
    const bool editing = m_tills.quKassaAparaadid().isEditing();
    btLisa->setEnabled(!editing);
    btLoobuJaSulge->setEnabled(!editing);
    btSalvestaJaSulge->setEnabled(!editing);
    btKustuta->setEnabled(editing);
    btSalvestaRida->setEnabled(editing);
    btLoobuReast->setEnabled(editing);
}

void TfmKassaAparaadid::btLisaClick() {
    m_tills.quKassaAparaadid().append();
    DBGrid1->setFocus();
}

void TfmKassaAparaadid::btSalvestaRidaClick() {
    m_model->commitCurrentRow();
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    if (t.isEditing())
        t.post();
}

void TfmKassaAparaadid::btLoobuReastClick() {
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    if (t.isEditing())
        t.cancel();
}

void TfmKassaAparaadid::btKustutaClick() {
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    if (t.state() == zq::db::DataSetState::Insert) {
        t.cancel();
        return;
    }
    if (t.state() != zq::db::DataSetState::Edit)
        return;
    zq::util::DialogQuestion q;
    q.text = _("Kas soovid kassaaparaadi süsteemist eemaldada?");
    q.caption = _("Kinnita");
    q.defaultAnswer = zq::util::DialogAnswer::No;
    if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
        return;
    // The row as it is stored goes, not the half-typed change.
    t.cancel();
    t.deleteRecord();
}

bool RunKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner) {
    tills.Open();
    bool save = false;
    try {
        TfmKassaAparaadid window(tills, owner);
        save = window.exec() == QDialog::Accepted;
    } catch (...) {
        tills.Finish(false);
        throw;
    }
    tills.Finish(save);
    return save;
}

} // namespace zq::sales
