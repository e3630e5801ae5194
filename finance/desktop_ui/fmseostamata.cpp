/*
 * Runs the list of unlinked sub-accounts on a query that belongs to the data module, not to the
 * window. The window borrows that query: the constructor sets its SQL and moves it onto the
 * name-link transaction, and the destructor closes it and gives the former transaction back. Each
 * stored link is committed and the list read afresh, so the grid follows the database instead of
 * being edited in place. RunPartneriteSeostamine puts a transaction scope around the window's
 * whole life and decides how the work is committed.
 */
#include "finance/desktop_ui/fmseostamata.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::finance {

TfmSeostamataPartnerid::TfmSeostamataPartnerid(zq::ledger::TdmZQMainData& dm, QWidget* owner, bool plugin)
    : QDialog(owner)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmSeostamataPartnerid"));
    setWindowTitle(_("Seostamata partnerid/allkontod"));
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    BitBtn1 = new QPushButton(_("Lõpeta"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(_("Seosta"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    layout->addLayout(bottom);
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmSeostamataPartnerid::BitBtn1Click);
    zq::ui::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfmSeostamataPartnerid::BitBtn2Click);
    resize(540, 420);

    // The former transaction must be noted before setTransaction replaces it, and both SQL and
    // transaction must be in place before reopen() opens the query.
    zq::db::QueryDataSet& ds = m_dm.quSeostamataNimed();
    m_dm.SetSeostamataNimedSql(plugin);
    m_previous = ds.transaction();
    ds.setTransaction(&m_dm.trNameLookup());
    m_model = new zq::db::DataSetModel(this);
    m_model->setReadOnly(true);
    // A failing query leaves the constructor with the database's error.
    reopen();
}

TfmSeostamataPartnerid::~TfmSeostamataPartnerid() {
    zq::ui::runGuarded([this] {
        m_model->setDataSet(nullptr);
        zq::db::QueryDataSet& ds = m_dm.quSeostamataNimed();
        ds.close();
        ds.setTransaction(m_previous);
    });
}

// The model lets go of the query before it is closed and takes it back once it is open, so the
// grid never reads a closed dataset. Widths and the selected row come after setModel, as the view
// has no columns or rows before that.
void TfmSeostamataPartnerid::reopen() {
    zq::util::TMyHourGlassSQL wait;
    zq::db::QueryDataSet& ds = m_dm.quSeostamataNimed();
    m_model->setDataSet(nullptr);
    ds.close();
    m_dm.trNameLookup().ensureStarted();
    ds.open();
    zq::db::showGridColumns(ds, {{"ALLKONTO_NR", "Allkonto nr."}, {"ALLKONTO_NIMI", "Allkonto nimi"}});
    m_model->setDataSet(&ds);
    DBGrid1->setModel(m_model);
    DBGrid1->setColumnWidth(0, 76);
    DBGrid1->setColumnWidth(1, 412);
    if (!ds.isEmpty())
        DBGrid1->selectRow(0);
}

void TfmSeostamataPartnerid::BitBtn1Click() {
    accept();
}

void TfmSeostamataPartnerid::BitBtn2Click() {
    zq::db::QueryDataSet& ds = m_dm.quSeostamataNimed();
    if (!ds.isActive() || ds.isEmpty())
        return;
    // The grid's choice is only a view index; the values below come from the query's current
    // record, so the row is carried over first.
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid())
        m_model->setCurrentRow(current.row());
    const QString nimi = ds.value(QStringLiteral("ALLKONTO_NIMI")).toString();
    const int allkontoNr = ds.value(QStringLiteral("ALLKONTO_NR")).toInt();
    if (!m_dm.SaveImpAkVaste(allkontoNr, true, nimi, 0))
        return;
    {
        // The query is closed before the commit; commitRetaining then keeps the transaction usable
        // for the reopen() that follows.
        zq::util::TMyHourGlassSQL wait;
        m_model->setDataSet(nullptr);
        ds.close();
        zq::db::Transaction& tr = m_dm.trNameLookup();
        if (tr.isActive())
            tr.commitRetaining();
    }
    reopen();
}

void RunPartneriteSeostamine(zq::ledger::TdmZQMainData& dm, QWidget* owner) {
    zq::db::Transaction& tr = dm.trNameLookup();
    // The links made in the window are kept at its end; a look-up
    // transaction a caller had open stays open for the caller.
    zq::db::TransactionScope scope(tr);
    try {
        zq::ledger::FirLink* link = dm.getFirLink();
        TfmSeostamataPartnerid window(dm, owner, link && link->HasDll());
        window.exec();
        // The window still exists here and its destructor runs only at the end of the try block,
        // so the query is closed by hand ahead of the commit.
        dm.quSeostamataNimed().close();
        if (!scope.ownsTransaction())
            tr.commitRetaining();
        scope.commit();
    } catch (...) {
        // When the constructor itself throws, the window's destructor does not run, and this is
        // the call that closes the query.
        dm.quSeostamataNimed().close();
        throw;
    }
}

} // namespace zq::finance
