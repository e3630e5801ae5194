/*
 * Shows one memo in a window built in two steps: buildLayout makes the head labels and an empty
 * tab widget, and SetMemoData, which needs the memo module, adds the grids, editors and buttons
 * over its datasets. Edits go through the bindings to the head dataset, whose state changes
 * refresh the caption and buttons. Saving, cancelling and deleting are done by the module, and the
 * credit-control windows in the same area are told of a save or a delete. TProblMemoAknad finds
 * these windows by memo id or creates them.
 */
#include "finance/creditcontrol_ui/fmproblmemol.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/textbindings.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/creditcontrol_ui/fmproblmemoqrep.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_close.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::creditcontrol {

namespace {

QLabel* panelHeader(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Gives 0 for a closed or empty dataset, an absent field and a null value alike, so callers need
// only one test for "no id".
int rowInt(zq::db::DataSet& ds, const QString& field) {
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    zq::db::Field* f = ds.findField(field);
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// A key absent from the map yields an invalid QVariant, which converts to 0, an empty string or a
// null date. A map with only PART_ID = 15 thus gives PART_ID 15 and defaults elsewhere, with no
// error.
TProblMemoGenData problMemoGenData(const QVariantMap& v) {
    TProblMemoGenData g;
    g.LAEK_PROB_ID = v.value(QStringLiteral("LAEK_PROB_ID")).toInt();
    g.PART_ID = v.value(QStringLiteral("PART_ID")).toInt();
    g.ALLKONTO_NR = v.value(QStringLiteral("ALLKONTO_NR")).toInt();
    g.PART_NIMI = v.value(QStringLiteral("PART_NIMI")).toString();
    g.KONTO_NR = v.value(QStringLiteral("KONTO_NR")).toString();
    g.KUUPAEV = v.value(QStringLiteral("KUUPAEV")).toDate();
    g.AGENT_ID = v.value(QStringLiteral("AGENT_ID")).toInt();
    g.AGENT_NIMI = v.value(QStringLiteral("AGENT_NIMI")).toString();
    g.KOMMENTAARID = v.value(QStringLiteral("KOMMENTAARID")).toString();
    g.TEGEVUSKAVA = v.value(QStringLiteral("TEGEVUSKAVA")).toString();
    return g;
}

// The module must not be null: SetMemoData dereferences it at once.
TfmProblMemoL::TfmProblMemoL(zq::ui::TWindowServices& services, std::unique_ptr<TdmProblMemoL> module,
                             TProblMemoLingid* lingid, QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_memo(std::move(module))
    , m_lingid(lingid) {
    buildLayout();
    SetMemoData();
}

TfmProblMemoL::TfmProblMemoL(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                             const TProblMemoGenData* genData, bool isNew, int memoId,
                             TProblMemoLingid* lingid, QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_lingid(lingid) {
    zq::util::TMyHourGlass hourGlass;
    buildLayout();
    if (isNew && genData) {
        m_memo = std::make_unique<TdmProblMemoL>(mainData);
        // A failed generation leaves nothing behind: the module cancels it.
        m_memo->NewMemo(genData, false);
        // Comes after NewMemo for a reason: if the generation throws, the destructor body does not
        // run for the half-built window, and at that point no grid has been attached to a dataset
        // yet.
        SetMemoData();
    } else {
        m_memo = std::make_unique<TdmProblMemoL>(mainData, nullptr, isNew, memoId);
        SetMemoData();
    }
    UpdateCaptionAndButtons();
}

// Members are destroyed before child widgets, so m_memo goes while the grids still exist; their
// models would be left pointing at destroyed datasets.
TfmProblMemoL::~TfmProblMemoL() {
    // The grids let go of the datasets before the module goes.
    for (zq::db::DataSetModel* m : m_models)
        m->setDataSet(nullptr);
}

// Stacks a bold header over a grid in a box of its own and adds the box to the given layout. Grids
// over the module's datasets should be made here, because this is where their models are
// registered for the destructor.
QTableView* TfmProblMemoL::grid(QWidget* parent, const char* name, zq::db::DataSet& dataSet,
                                const QString& header, QLayout* into) {
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(panelHeader(header, box));
    // makeReportGrid hands the model back through this reference.
    zq::db::DataSetModel* model = nullptr;
    QTableView* g = zq::statements::makeReportGrid(box, QString::fromLatin1(name), model);
    model->setDataSet(&dataSet);
    m_models.push_back(model);
    v->addWidget(g, 1);
    into->addWidget(box);
    return g;
}

// Runs before the module exists, so it may create only what needs no dataset. btOk is still null
// afterwards.
void TfmProblMemoL::buildLayout() {
    setObjectName(QStringLiteral("fmProblMemoL"));
    setWindowTitle(_("Probleemi memo"));
    // The cast is unchecked: the base window must supply a QVBoxLayout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* top = new QGridLayout;
    // The three arrays run in parallel, and values holds the addresses of the members so that the
    // loop can fill them. For i = 2 the caption "Haldur:" goes to column 4 and lbHaldur to column
    // 5. A further label needs an entry in each array and a higher loop bound.
    const char* captions[] = {"Kuupäev:", "Partner:", "Haldur:", "Valuuta:"};
    QLabel** values[] = {&lbKuupaev, &lbPartner, &lbHaldur, &lbValuuta};
    const char* names[] = {"lbKuupaev", "lbPartner", "lbHaldur", "lbValuuta"};
    for (int i = 0; i < 4; ++i) {
        top->addWidget(new QLabel(_(captions[i]), this), 0, i * 2);
        *values[i] = new QLabel(this);
        (*values[i])->setObjectName(QString::fromLatin1(names[i]));
        top->addWidget(*values[i], 0, i * 2 + 1);
    }
    outer->addLayout(top);
    pcMemo = new QTabWidget(this);
    pcMemo->setObjectName(QStringLiteral("pcMemo"));
    outer->addWidget(pcMemo, 1);
}

// Must run once per window, since it adds tabs and buttons without removing earlier ones. The
// widgets come first, then the bindings that need them, then the late opening of two datasets and
// the refresh of the buttons.
void TfmProblMemoL::SetMemoData() {
    TdmProblMemoL& m = *m_memo;
    auto* tsKohustused = new QWidget(pcMemo);
    tsKohustused->setObjectName(QStringLiteral("tsKohustused"));
    auto* kv = new QVBoxLayout(tsKohustused);
    gridKohustused = grid(tsKohustused, "gridKohustused", m.quProblMemoKohust(), _("  Lepingud"), kv);
    gridKaendused =
        grid(tsKohustused, "gridKaendused", m.quProblMemoKaendused(), _("  Lepingu käendused"), kv);
    gridTagatised =
        grid(tsKohustused, "gridTagatised", m.quProblMemoTagatised(), _("  Lepingu tagatised"), kv);
    pcMemo->addTab(tsKohustused, _("Kohustused / Tagatised"));

    auto* tsArved = new QWidget(pcMemo);
    tsArved->setObjectName(QStringLiteral("tsArved"));
    auto* av = new QVBoxLayout(tsArved);
    gridLaekumised =
        grid(tsArved, "gridLaekumised", m.quViimasedLaekumised(), _("  Viimased laekumised"), av);
    gridArved = grid(tsArved, "gridArved", m.quProblMemoArved(), _("  Tasumata arved"), av);
    pcMemo->addTab(tsArved, _("Arved / Laekumised"));

    auto* tsKaendatavad = new QWidget(pcMemo);
    tsKaendatavad->setObjectName(QStringLiteral("tsKaendatavad"));
    auto* gv = new QVBoxLayout(tsKaendatavad);
    gridKaendatavad =
        grid(tsKaendatavad, "gridKaendatavad", m.quPartnKaendab(), _("  Partneri käendatavad lepingud"), gv);
    pcMemo->addTab(tsKaendatavad, _("Käendatavad lepingud"));

    dbmKommentaarid = new QPlainTextEdit(pcMemo);
    dbmKommentaarid->setObjectName(QStringLiteral("dbmKommentaarid"));
    pcMemo->addTab(dbmKommentaarid, _("Kommentaarid"));
    dbmTegevuskava = new QPlainTextEdit(pcMemo);
    dbmTegevuskava->setObjectName(QStringLiteral("dbmTegevuskava"));
    pcMemo->addTab(dbmTegevuskava, _("Tegevuskava"));

    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* kokku = new QVBoxLayout;
    gridKokku = grid(this, "gridKokku", m.quKokku(), _("  Kokku"), kokku);
    // The cap keeps the totals to a low strip and leaves the remaining height to the tabs.
    gridKokku->setMaximumHeight(60);
    outer->addLayout(kokku);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(_("Koostatud:"), this));
    lbKoostaja = new QLabel(this);
    lbKoostaja->setObjectName(QStringLiteral("lbKoostaja"));
    lbKoostatud = new QLabel(this);
    lbKoostatud->setObjectName(QStringLiteral("lbKoostatud"));
    bottom->addWidget(lbKoostaja);
    bottom->addWidget(lbKoostatud);
    bottom->addStretch(1);
    btOk = new QPushButton(_("&Salvesta"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(_("Jä&ta"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    bottom->addWidget(btOk);
    bottom->addWidget(btCancel);
    outer->addLayout(bottom);
    connect(btOk, &QPushButton::clicked, this, [this] { zq::ui::runGuarded([&] { btOkClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, [this] { zq::ui::runGuarded([&] { btCancelClick(); }); });
    Dokument1->addSeparator();
    mnuKustuta = Dokument1->addAction(_("Kustuta"));
    mnuKustuta->setObjectName(QStringLiteral("mnuKustuta"));
    connect(mnuKustuta, &QAction::triggered, this,
            [this] { zq::ui::runGuarded([&] { mnuKustutaClick(); }); });

    // The labels and both editors share this one source, so they follow the same head record.
    zq::db::DataSource* head = &m.dsProblMemoHead();
    new zq::db::LabelBinding(lbKuupaev, head, QStringLiteral("KUUPAEV"), this);
    new zq::db::LabelBinding(lbPartner, head, QStringLiteral("PART_NIMI"), this);
    new zq::db::LabelBinding(lbHaldur, head, QStringLiteral("AGENT_NIMI"), this);
    new zq::db::LabelBinding(lbValuuta, head, QStringLiteral("VAL_KOOD"), this);
    new zq::db::LabelBinding(lbKoostaja, head, QStringLiteral("MADE_BY"), this);
    new zq::db::LabelBinding(lbKoostatud, head, QStringLiteral("MADE"), this);
    new zq::db::MemoBinding(dbmKommentaarid, head, QStringLiteral("KOMMENTAARID"), this);
    new zq::db::MemoBinding(dbmTegevuskava, head, QStringLiteral("TEGEVUSKAVA"), this);
    // Starting an edit in the comments or the action plan changes the state of the head, and this
    // connection is what then enables save and cancel.
    connect(head, &zq::db::DataSource::stateChanged, this,
            [this] { zq::ui::runGuarded([&] { MasterDataSourceStateChange(); }); });

    // The handler tells the grids apart by pointer, so each connection captures its own g by
    // value. The securities and totals grids open nothing.
    for (QTableView* g : {gridKohustused, gridKaendused, gridKaendatavad})
        connect(g, &QTableView::doubleClicked, this,
                [this, g] { zq::ui::runGuarded([&] { AvaLepingOnGridDblClick(g); }); });
    for (QTableView* g : {gridLaekumised, gridArved})
        connect(g, &QTableView::doubleClicked, this,
                [this, g] { zq::ui::runGuarded([&] { AvaKanneOnGridDblClick(g); }); });
    // A module handed over ready may have these two open already; they are opened here only if
    // closed, and only when a head is open.
    if (!m.quPartnKaendab().isActive() && m.quProblMemoHead().isActive())
        m.quPartnKaendab().open();
    if (!m.quKokku().isActive() && m.quProblMemoHead().isActive())
        m.quKokku().open();
    UpdateCaptionAndButtons();
}

// The buttons and the close question both rely on this answer, so the window asks about saving
// exactly when the save button ought to be enabled.
bool TfmProblMemoL::HasUnsavedChanges() const {
    return m_memo && (m_memo->IsNewMemo() || m_memo->IsChanged() || m_memo->quProblMemoHead().isEditing());
}

void TfmProblMemoL::UpdateCaptionAndButtons() {
    // btOk is created late in SetMemoData, so a call before that point has nothing to update and
    // returns.
    if (!m_memo || !btOk)
        return;
    zq::db::DataSet& h = m_memo->quProblMemoHead();
    QString caption = _("Probleemi memo: ");
    if (h.isActive()) {
        // For a partner ABC the caption reads "Probleemi memo: ABC, " followed by the date. A null
        // date formats as an empty string and leaves the caption ending after the comma.
        caption +=
            h.fieldByName(QStringLiteral("PART_NIMI")).asString().trimmed() + QStringLiteral(", ") +
            h.fieldByName(QStringLiteral("KUUPAEV")).value().toDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    if (m_memo->IsNewMemo())
        caption += _(" - UUS");
    setWindowTitle(caption);
    const bool dirty = HasUnsavedChanges();
    btOk->setEnabled(dirty);
    btCancel->setEnabled(dirty);
}

// The save comes first: if it throws, the caption stays as it was and no other window is told of a
// change that did not happen.
void TfmProblMemoL::btOkClick() {
    m_memo->SaveMemo();
    UpdateCaptionAndButtons();
    NotifyKredProbWindows(false);
}

void TfmProblMemoL::btCancelClick() {
    // Asked before the cancel, because the decision below concerns the memo as it was when the
    // button was pressed.
    const bool wasNew = m_memo->IsNewMemo();
    m_memo->CancelMemo();
    // A new memo has no stored version to go back to, so its window closes; a stored one stays
    // open.
    if (wasNew) {
        closeWindow();
        return;
    }
    UpdateCaptionAndButtons();
}

void TfmProblMemoL::mnuKustutaClick() {
    if (!zq::util::getUserDialogs().askYesNo(_("Kustutame dokumendi?"), windowTitle()))
        return;
    const bool wasNew = m_memo->IsNewMemo();
    m_memo->DeleteMemo();
    // A memo that was never saved is unknown to the credit-control windows, so dropping it is not
    // announced.
    if (!wasNew)
        NotifyKredProbWindows(true);
    closeWindow();
}

void TfmProblMemoL::closeWindow() {
    // Nothing is left to ask about: the frame goes with the window.
    m_closing = true;
    zq::ui::closeWindowOrFrame(*this);
}

bool TfmProblMemoL::FormCloseQuery() {
    // closeWindow raises m_closing after a cancel or delete, which skips the question even if the
    // module still reports the memo as new or changed.
    if (m_closing || !HasUnsavedChanges())
        return true;
    // Saving takes the same path as the button, so the other windows are told as well. Discarding
    // calls the module directly: btCancelClick would start closing a new memo's window again while
    // it is already closing.
    return zq::ui::askSaveBeforeClose(
        _("Andmeid on muudetud, kas salvestada ?"), windowTitle(), [this] { btOkClick(); },
        [this] { m_memo->CancelMemo(); });
}

void TfmProblMemoL::FormClose() {
    TfmMDIBaas::FormClose();
}

// A grid that is neither of the two named here is taken for gridKaendatavad, so connecting a
// further grid to this handler needs a case of its own.
void TfmProblMemoL::AvaLepingOnGridDblClick(QTableView* g) {
    // A surety row names the surety contract, not the guaranteed one.
    zq::db::DataSet& ds = g == gridKohustused  ? static_cast<zq::db::DataSet&>(m_memo->quProblMemoKohust())
                          : g == gridKaendused ? static_cast<zq::db::DataSet&>(m_memo->quProblMemoKaendused())
                                               : static_cast<zq::db::DataSet&>(m_memo->quPartnKaendab());
    const int id =
        rowInt(ds, g == gridKaendused ? QStringLiteral("KAENDUS_LEPING_ID") : QStringLiteral("LEPING_ID"));
    // rowInt gives 0 for an empty grid or a null id, so a double click there does nothing.
    if (id <= 0 || !m_lingid)
        return;
    zq::util::TMyHourGlass hourGlass;
    m_lingid->AvaLeping(id);
}

// Any grid other than gridLaekumised is read as the invoices. A row with KANDE_HEAD_ID 812 opens
// entry 812, and a row without one opens nothing.
void TfmProblMemoL::AvaKanneOnGridDblClick(QTableView* g) {
    zq::db::DataSet& ds = g == gridLaekumised ? static_cast<zq::db::DataSet&>(m_memo->quViimasedLaekumised())
                                              : static_cast<zq::db::DataSet&>(m_memo->quProblMemoArved());
    const int id = rowInt(ds, QStringLiteral("KANDE_HEAD_ID"));
    if (id > 0 && m_lingid)
        m_lingid->AvaKanne(id);
}

// The report gets the window's own module by reference, so it must not be used after this window
// is gone.
zq::ui::TfmBaasQReport* TfmProblMemoL::CreateReport() {
    return new TfmProblMemoQRep(Services(), *m_memo);
}

// Climbs the parents because a frame and the area's viewport lie between the window and its area.
// A window shown on its own yields null.
QMdiArea* TfmProblMemoL::mdiArea() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w))
            return area;
    return nullptr;
}

// An id of 0 or less matches nothing, so a memo without a stored id is never taken for an open
// one. Windows of other types fail the cast and are passed over.
TfmProblMemoL* TfmProblMemoL::FindProblMemoWindow(QMdiArea* area, int memoId) {
    if (!area || memoId <= 0)
        return nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmProblMemoL*>(sub->widget()))
            if (w->m_memo && w->m_memo->GetMemoId() == memoId)
                return w;
    return nullptr;
}

// Both ids are read once and sent to each TfmKredProbLiis in the area. Outside an area there is
// nobody to tell, and the call returns.
void TfmProblMemoL::NotifyKredProbWindows(bool deleted) {
    QMdiArea* area = mdiArea();
    if (!area)
        return;
    zq::db::DataSet& h = m_memo->quProblMemoHead();
    const int laekProbId = rowInt(h, QStringLiteral("LAEK_PROB_ID"));
    const int memoId = m_memo->GetMemoId();
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmKredProbLiis*>(sub->widget()))
            w->MemoChanged(laekProbId, memoId, deleted);
}

namespace {

// Deletion on close is set on whichever widget is the outer one: the frame, which takes its
// content with it, or the window itself when there is no area. Otherwise a closed memo window
// would stay alive and FindProblMemoWindow could still return it.
void showInArea(QMdiArea* area, QWidget* w) {
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->show();
}

// Inside an area the frame must be restored and raised, not the widget within it. showNormal also
// brings back a minimized window.
void bringForward(QWidget* w) {
    QWidget* shown = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        shown = sub;
    }
    shown->showNormal();
    shown->raise();
}

} // namespace

QWidget* TProblMemoAknad::LeiaMemoAken(int memoId) {
    return TfmProblMemoL::FindProblMemoWindow(m_area, memoId);
}

// Null is accepted, so the result of LeiaMemoAken can be passed on untested.
void TProblMemoAknad::NaitaAken(QWidget* window) {
    if (window)
        bringForward(window);
}

// Keeps one window per stored memo in the area. A second one would have a module of its own, and
// the two could hold different edits of the same memo.
void TProblMemoAknad::AvaMemo(int memoId) {
    if (TfmProblMemoL* open = TfmProblMemoL::FindProblMemoWindow(m_area, memoId)) {
        bringForward(open);
        return;
    }
    // The window is complete before showInArea is entered, so a failure while loading leaves no
    // empty frame behind.
    showInArea(m_area, new TfmProblMemoL(m_services, m_mainData, nullptr, false, memoId, m_lingid));
}

// Opens a new window on each call, without looking for an open one, as an unsaved memo has no id
// to find it by.
void TProblMemoAknad::KoostaMemo(const QVariantMap& genData) {
    const TProblMemoGenData g = problMemoGenData(genData);
    // g is a local passed by address, so the window may read it only while its constructor runs.
    showInArea(m_area, new TfmProblMemoL(m_services, m_mainData, &g, true, 0, m_lingid));
}

} // namespace zq::creditcontrol
