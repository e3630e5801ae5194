/*
 * Lists the rows of a query owned by the data module and lets the user correct one through the
 * sub-account picker, after which the query runs again. The window keeps no rows of its own: the
 * grid, EditRecord and AcceptChoice work on the module's dataset, which is attached in the
 * constructor and detached in the destructor. The buttons for adding and deleting are switched
 * off.
 */
#include "finance/desktop_ui/fmhaigedallkontod.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::finance {

TfmHaigedAllkontod::TfmHaigedAllkontod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                       zq::lookup::TdmOtsija& otsija, QWidget* owner, int mode, bool browse,
                                       zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm)
    , m_otsija(otsija)
    , m_select(dm.quHaigedAllkontod().sql()) {
    setObjectName(QStringLiteral("fmHaigedAllkontod"));
    setWindowTitle(_("Probleemsed allkontod"));
    if (Panel1)
        Panel1->hide();
    DataSource1->setDataSet(&m_dm.quHaigedAllkontod());
    SetupEditButtons();
}

TfmHaigedAllkontod::~TfmHaigedAllkontod() {
    DataSource1->setDataSet(nullptr);
}

void TfmHaigedAllkontod::SetupEditButtons() {
    for (QPushButton* b : {btLias, btKustuta})
        if (b) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    if (btMuuda) {
        btMuuda->setText(_("&Paranda"));
        SetButtonByMode(btMuuda);
    }
}

// The module's statement: the window adds no search of its own.
void TfmHaigedAllkontod::BuildSelectSQL(QStringList& statementLines) {
    statementLines << m_select;
}

void TfmHaigedAllkontod::AfterQueryOpen() {
    zq::db::showGridColumns(m_dm.quHaigedAllkontod(), {{"AKG_ID", "Grupp"},
                                                       {"KONTO_NR", "Konto nr"},
                                                       {"ALLKONTO_NR", "Allkonto nr"},
                                                       {"ALLKONTO_NIMI", "Allkonto nimi"}});
    DBGrid1->setColumnWidth(3, 370);
}

int TfmHaigedAllkontod::EditRecord() {
    zq::db::QueryDataSet& ds = m_dm.quHaigedAllkontod();
    // The button's state is checked here because a double click calls this method directly and
    // would otherwise get past a disabled button.
    if (!ds.isActive() || ds.isEmpty() || !btMuuda || !btMuuda->isEnabled())
        return 0;
    zq::db::Transaction* tr = GetTransaction();
    // When the window has no transaction, the picker runs on the module's own.
    const QString chosen = m_otsija.PickAllkonto(
        ds.value(QStringLiteral("ALLKONTO_NR")).toString().trimmed(), tr ? *tr : m_dm.trBaasAndmed(),
        ds.value(QStringLiteral("KONTO_NR")).toString().trimmed(), false);
    if (chosen.trimmed().isEmpty())
        return 0;
    // Corrected rows leave the list.
    RunQuery(true);
    return 1;
}

// The order matters: a pending edit is posted before the dataset can be closed and before the
// commit, so that it is not lost and goes in with the rest. Only a transaction the window owns is
// committed here; one handed in is left for the caller to end.
void TfmHaigedAllkontod::AcceptChoice() {
    zq::db::QueryDataSet& ds = m_dm.quHaigedAllkontod();
    if (ds.isEditing())
        ds.post();
    if (BrowseMode)
        ds.close();
    zq::db::Transaction* tr = GetTransaction();
    if (OwnsTransaction && tr && tr->isActive())
        tr->commit();
    accept();
}

} // namespace zq::finance
