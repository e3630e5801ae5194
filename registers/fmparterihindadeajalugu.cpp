/*
 * Shows the history of a partner's special prices in an upper grid and the delivery terms of the
 * selected version in a lower one. Both datasets belong to the shared price-list module, not to
 * the window, so the window borrows them: it hooks its captions in on construction, and on
 * destruction closes the history and puts the old hook back. The entry function at the end runs
 * the query, moves the cursor to the version in force and then shows the window modally.
 */
#include "registers/fmparterihindadeajalugu.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/fmpartnerierihinnad.h"
#include "registers/register_list.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

namespace {

const zq::db::FieldCaptions kTarneCaptions = {{"TARNE_T_NIMI", "TarneTingimus"}, {"MADE", "Lisatud"},
                                              {"MADE_BY", "Kasutaja"},           {"DELETED", "Kustutatud"},
                                              {"DELETED_BY", "Kustutaja"},       {"KEHTIV", "Kehtiv"}};

} // namespace

// The price-list module is dereferenced in the initialiser list, so services.dmHinnakirjad must
// exist before this window is created.
TfmPartEriHindadeAjalugu::TfmPartEriHindadeAjalugu(TWindowServices& services, QWidget* owner,
                                                   zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, true, kModeReadOnly)
    , m_hinnakirjad(*services.dmHinnakirjad) {
    setObjectName(QStringLiteral("fmPartEriHindadeAjalugu"));
    setWindowTitle(_("Partneri erihindade ajalugu"));
    Panel1->hide();
    btEkspordi->show();
    btPrint->show();
    DataSource1->setDataSet(&m_hinnakirjad.quPartnEriHinnadAjalugu());

    // The versions above, the delivery terms of the selected one below, the
    // bar between them movable.
    zq::db::DataSet& tarne = m_hinnakirjad.quPartnEriHTarneTingAjal();
    // The copy must be taken before showGridColumnsOnOpen changes the hook; taken later, it would
    // hold this window's captions and the destructor would restore the wrong handler.
    m_tarneAfterOpen = tarne.afterOpen;
    zq::db::showGridColumnsOnOpen(tarne, kTarneCaptions);
    auto* lower = new QWidget(this);
    auto* lowerBox = new QVBoxLayout(lower);
    lowerBox->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(_("   Erihinna tarnetingimuste ajalugu:"), lower);
    title->setObjectName(QStringLiteral("lblTarneTAjalugu"));
    dbgrTarneT = new QTableView(lower);
    dbgrTarneT->setObjectName(QStringLiteral("dbgrTarneTAjalugu"));
    dbgrTarneT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tarneModel = new zq::db::DataSetModel(&tarne, dbgrTarneT);
    m_tarneModel->setReadOnly(true);
    dbgrTarneT->setModel(m_tarneModel);
    lowerBox->addWidget(title);
    lowerBox->addWidget(dbgrTarneT, 1);

    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    // The grid's place is noted before it is taken out, because afterwards indexOf would give -1.
    // The splitter then goes into that same place, or to index 1 when the grid was not found in
    // the layout.
    const int at = outer ? outer->indexOf(DBGrid1) : -1;
    if (outer)
        outer->removeWidget(DBGrid1);
    splitter->addWidget(DBGrid1);
    splitter->addWidget(lower);
    // Spare height is shared 3 to 1 between the versions and the delivery terms: of 400 extra
    // pixels about 300 go to the upper grid.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    if (outer)
        outer->insertWidget(at < 0 ? 1 : at, splitter, 1);
    resize(960, 520);
}

// The datasets outlive the window, so what it opened and hooked has to be undone here. A hook left
// behind would go on setting this window's captions each time the delivery terms are opened
// elsewhere.
TfmPartEriHindadeAjalugu::~TfmPartEriHindadeAjalugu() {
    zq::db::DataSet& hist = m_hinnakirjad.quPartnEriHinnadAjalugu();
    if (hist.isActive())
        hist.close();
    m_hinnakirjad.quPartnEriHTarneTingAjal().afterOpen = m_tarneAfterOpen;
}

// The statement goes out as InitialSQL holds it, with no search conditions added.
void TfmPartEriHindadeAjalugu::BuildSelectSQL(QStringList& lines) {
    lines << InitialSQL;
}

void TfmPartEriHindadeAjalugu::AfterQueryOpen() {
    zq::db::showGridColumns(m_hinnakirjad.quPartnEriHinnadAjalugu(),
                            eriHinnaColumns({{"MADE", "Lisatud"},
                                             {"MADE_BY", "Kasutaja"},
                                             {"DELETED", "Kustutatud"},
                                             {"DELETED_BY", "Kustutaja"},
                                             {"KEHTIV", "Kehtiv"}}));
    zq::db::DataSet& tarne = m_hinnakirjad.quPartnEriHTarneTingAjal();
    // Captions can be set just on an open dataset here; when the delivery terms open later, the
    // after-open hook set in the constructor does the same work.
    if (tarne.isActive())
        zq::db::showGridColumns(tarne, kTarneCaptions);
}

bool TfmPartEriHindadeAjalugu::AddExportData(TdmBaasTxtExport& module) {
    module.AddGrid(dbgrTarneT, _("Tarnetingimused"), true, true, false, true);
    module.AddGrid(DBGrid1, windowTitle(), true, true, false, true);
    return true;
}

bool TfmPartEriHindadeAjalugu::LocateCurrent(int paArErId, const QString& artId) {
    zq::db::DataSet& hist = m_hinnakirjad.quPartnEriHinnadAjalugu();
    if (!hist.isActive())
        return false;
    // Both fields must match, since one price can have several versions: for key 57 the search
    // wants PA_AR_ER_ID 57 together with KEHTIV 1, and so passes over the ended versions of 57. A
    // key of 0 or below skips straight to the item.
    if (paArErId > 0 && hist.locate(QStringLiteral("PA_AR_ER_ID;KEHTIV"), QVariantList{paArErId, 1}))
        return true;
    return !artId.isEmpty() && hist.locate(QStringLiteral("ART_ID;KEHTIV"), QVariantList{artId, 1});
}

void showPartEriHindadeAjalugu(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                               int paArErId, const QString& artId) {
    TfmPartEriHindadeAjalugu window(services, owner, trans);
    window.AfterConstruction();
    // The query has to run before LocateCurrent, which gives up at once on a closed dataset. A
    // false result is ignored here: the window still opens, with the cursor where the query left
    // it.
    window.RunQuery(false);
    window.LocateCurrent(paArErId, artId);
    window.exec();
}

} // namespace zq::registers
