/*
 * Shows a dialog with two grids over one TdmAttdDok store, the rounds on the left and the members
 * on the right. The button handlers change the store's datasets quMenetlusRingid and quMenetlejad
 * and then call saveChanges, so an edit is saved at once and does not wait for OK. Which round is
 * acted on depends on the dataset's current record, not on the grid, so the handlers that need a
 * round first call syncCurrentRound. OK copies that record's id and name into ResultKey and
 * ResultName and accepts the dialog.
 */
#include "ui/attachments/fmmenetlusringid.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/attd_dok.h"
#include "core/util/error.h"
#include "ui/attachments/attd_widgets.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

TfmMenetlusRingid::TfmMenetlusRingid(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode,
                                     bool autoOpen, zq::db::Transaction* transaction)
    : QDialog(owner)
    , Mode(mode) {
    setObjectName(QStringLiteral("fmMenetlusRingid"));
    setWindowTitle(QStringLiteral("Menetlusringid"));
    resize(620, 420);
    // The store has to exist before buildLayout, which binds both grids to its datasets. With
    // autoOpen false the rounds stay unopened until the caller runs Open or a round is added.
    m_store = std::make_unique<zq::maindata::TdmAttdDok>(mainData, nullptr, false, false, 0, transaction);
    buildLayout();
    if (autoOpen)
        Open();
}

// The grids are child widgets, destroyed by the QWidget base only after m_store is gone. Taking
// the datasets out of the models here keeps those models from pointing at destroyed datasets in
// between. A grid whose model is of another class is skipped by the cast.
TfmMenetlusRingid::~TfmMenetlusRingid() {
    for (QTableView* g : {gridRingid, gridMenetlejad})
        if (auto* m = qobject_cast<zq::db::DataSetModel*>(g->model()))
            m->setDataSet(nullptr);
}

void TfmMenetlusRingid::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    gridRingid = attdGrid(this, "gridRingid", m_store->quMenetlusRingid);
    edRingiNimi = new QLineEdit(this);
    edRingiNimi->setObjectName(QStringLiteral("edRingiNimi"));
    edRingiNimi->setMaxLength(40);
    btLisaRing = attdButton(this, "btLisaRing", QStringLiteral("Lisa ring"));
    btKustutaRing = attdButton(this, "btKustutaRing", QStringLiteral("Kustuta ring"));
    left->addWidget(new QLabel(QStringLiteral("Menetlusringid"), this));
    left->addWidget(gridRingid, 1);
    auto* ringRow = new QHBoxLayout;
    ringRow->addWidget(edRingiNimi, 1);
    ringRow->addWidget(btLisaRing);
    ringRow->addWidget(btKustutaRing);
    left->addLayout(ringRow);

    auto* right = new QVBoxLayout;
    gridMenetlejad = attdGrid(this, "gridMenetlejad", m_store->quMenetlejad);
    edKasutaja = new QLineEdit(this);
    edKasutaja->setObjectName(QStringLiteral("edKasutaja"));
    edKasutaja->setMaxLength(30);
    cbRoll = new QComboBox(this);
    cbRoll->setObjectName(QStringLiteral("cbRoll"));
    // The number is the item's data, and it is what btLisaMenetlejaClick writes to KINNITUSE_LIIK:
    // 1 for "Kooskõlastaja", 2 for "Kinnitaja". The first item added becomes the current one, so
    // there is a role even when the user picks none.
    cbRoll->addItem(QStringLiteral("Kooskõlastaja"), 1);
    cbRoll->addItem(QStringLiteral("Kinnitaja"), 2);
    btLisaMenetleja = attdButton(this, "btLisaMenetleja", QStringLiteral("Lisa menetleja"));
    btKustutaMenetleja = attdButton(this, "btKustutaMenetleja", QStringLiteral("Kustuta menetleja"));
    right->addWidget(new QLabel(QStringLiteral("Menetlejad"), this));
    right->addWidget(gridMenetlejad, 1);
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(edKasutaja, 1);
    memberRow->addWidget(cbRoll);
    memberRow->addWidget(btLisaMenetleja);
    memberRow->addWidget(btKustutaMenetleja);
    right->addLayout(memberRow);
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);
    outer->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    btOk = attdButton(this, "btOk", QStringLiteral("&OK"));
    btSulge = attdButton(this, "btSulge", QStringLiteral("&Sulge"));
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btSulge);
    outer->addLayout(buttons);

    // Any mode other than 0 turns off the inputs and the add and delete buttons. The grids, OK and
    // "Sulge" are left on, so a reader can still look through the rounds and choose one.
    for (QWidget* w : {static_cast<QWidget*>(edRingiNimi), static_cast<QWidget*>(btLisaRing),
                       static_cast<QWidget*>(btKustutaRing), static_cast<QWidget*>(edKasutaja),
                       static_cast<QWidget*>(cbRoll), static_cast<QWidget*>(btLisaMenetleja),
                       static_cast<QWidget*>(btKustutaMenetleja)})
        w->setEnabled(Mode == 0);

    using zq::ui::connectGuarded;
    connectGuarded(btLisaRing, &QPushButton::clicked, this, &TfmMenetlusRingid::btLisaRingClick);
    connectGuarded(btKustutaRing, &QPushButton::clicked, this, &TfmMenetlusRingid::btKustutaRingClick);
    connectGuarded(btLisaMenetleja, &QPushButton::clicked, this, &TfmMenetlusRingid::btLisaMenetlejaClick);
    connectGuarded(btKustutaMenetleja, &QPushButton::clicked, this,
                   &TfmMenetlusRingid::btKustutaMenetlejaClick);
    connectGuarded(btOk, &QPushButton::clicked, this, &TfmMenetlusRingid::btOkClick);
    // Closing this way leaves ResultKey and ResultName as they were, perhaps from an earlier OK,
    // so the caller must look at the dialog's result before using them.
    connect(btSulge, &QPushButton::clicked, this, &QDialog::reject);
    // A mouse click makes the round current in the dataset. Moving by keyboard does not emit
    // clicked, which is why the handlers synchronise again themselves.
    connectGuarded(gridRingid, &QTableView::clicked, this, [this] { syncCurrentRound(); });
}

void TfmMenetlusRingid::Open() {
    m_store->openMenetlusRingid();
}

// Grid rows count from 0 and record numbers from 1, so a current index on row 2 selects record 3.
// Without a valid index the dataset stays on the record it had.
void TfmMenetlusRingid::syncCurrentRound() {
    const QModelIndex index = gridRingid->currentIndex();
    if (index.isValid())
        m_store->quMenetlusRingid->setRecNo(index.row() + 1);
}

// Refuses a name that is empty after trimming before anything is opened or appended. The input is
// cleared last, so a failure on the way leaves the typed name in place.
void TfmMenetlusRingid::btLisaRingClick() {
    const QString name = edRingiNimi->text().trimmed();
    if (name.isEmpty())
        throw EZQError(QStringLiteral("Menetlusringi nimi on sisestamata"));
    // The rounds must be open before append, and a dialog made with autoOpen false may not have
    // opened them yet.
    Open();
    m_store->quMenetlusRingid->append();
    m_store->quMenetlusRingid->setValue(QStringLiteral("MENETLUS_RING_NIMI"), name);
    m_store->quMenetlusRingid->post();
    m_store->saveChanges();
    edRingiNimi->clear();
}

void TfmMenetlusRingid::btKustutaRingClick() {
    syncCurrentRound();
    // With the rounds closed or empty there is nothing to delete, and the click ends silently.
    if (!m_store->quMenetlusRingid->isActive() || m_store->quMenetlusRingid->isEmpty())
        return;
    m_store->quMenetlusRingid->deleteRecord();
    m_store->saveChanges();
}

// Adds the typed user to the current round. Both checks come before append, so a missing user or
// round raises its message without leaving a started record behind.
void TfmMenetlusRingid::btLisaMenetlejaClick() {
    syncCurrentRound();
    const QString user = edKasutaja->text().trimmed();
    if (user.isEmpty())
        throw EZQError(QStringLiteral("Kasutaja on valimata"));
    if (!m_store->quMenetlusRingid->isActive() || m_store->quMenetlusRingid->isEmpty())
        throw EZQError(QStringLiteral("Menetlusring on valimata"));
    zq::db::QueryDataSet* members = m_store->quMenetlejad;
    members->append();
    // If a value is refused or post fails, the appended record is cancelled so that the dataset
    // does not stay in insert state with a half-filled member. The error is then passed on.
    try {
        members->setValue(QStringLiteral("KASUTAJA"), user);
        members->setValue(QStringLiteral("KINNITUSE_LIIK"), cbRoll->currentData());
        members->post();
    } catch (...) {
        members->cancel();
        throw;
    }
    m_store->saveChanges();
    edKasutaja->clear();
}

void TfmMenetlusRingid::btKustutaMenetlejaClick() {
    zq::db::QueryDataSet* members = m_store->quMenetlejad;
    const QModelIndex index = gridMenetlejad->currentIndex();
    if (!members->isActive() || members->isEmpty())
        return;
    // The member to delete is taken from the right-hand grid, with the same step from row to
    // record number: row 0 is record 1.
    if (index.isValid())
        members->setRecNo(index.row() + 1);
    members->deleteRecord();
    m_store->saveChanges();
}

void TfmMenetlusRingid::btOkClick() {
    syncCurrentRound();
    // The dialog can be shown repeatedly, so the earlier choice is dropped first. OK with no
    // rounds then gives empty strings instead of the previous round.
    ResultKey.clear();
    ResultName.clear();
    if (m_store->quMenetlusRingid->isActive() && !m_store->quMenetlusRingid->isEmpty()) {
        ResultKey = m_store->quMenetlusRingid->value(QStringLiteral("MENETLUS_RING_ID")).toString();
        ResultName = m_store->quMenetlusRingid->value(QStringLiteral("MENETLUS_RING_NIMI")).toString();
    }
    accept();
}

} // namespace zq::ui
