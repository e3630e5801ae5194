/*
 * Window in which the user searches for documents to be invoiced together and starts the making of
 * collective invoices. The filter fields go through BuildQueries into m_run, whose two datasets
 * feed the grid of groups and the grid of documents. StartGeneration collects the choices,
 * disables the window and hands over to m_run, which reports back through the Run methods. An
 * invoice to be confirmed by hand opens in its own window, and its closing is passed back to m_run
 * by DocWindowClosed. Whatever way a run ends, finished() has to be reached, since it enables the
 * window again and releases the wait cursor.
 */
#include "warehouse/deals_ui/fmkoondarvetekoostamine.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/ldokepost.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/deals/koondarve.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders/ldokkehtiv.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zq::deals {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// Rows are read only and picked whole, one at a time; the documents grid changes its selection
// mode later in cbSaatelehedValikuliseltClick.
QTableView* newGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

} // namespace

TfmKoondArveteKoostamine::TfmKoondArveteKoostamine(zq::ui::TWindowServices& windows,
                                                   TKoondArveServices services, TKoondArveHost& host,
                                                   QWidget* owner)
    : TfmMDIBaas(windows, owner)
    , m_services(services)
    , m_host(host) {
    // Checked before the run is created, because the lines below dereference all three pointers.
    if (!m_services.dm || !m_services.otsija || !m_host.DokTypes())
        throw zq::util::EZQError(_("Firma pole avatud: koondarvete koostamist ei saa avada"));
    setObjectName(QStringLiteral("fmKoondArveteKoostamine"));
    setWindowTitle(_("Koondarvete koostamine"));
    // The run gets this window as its TDokRunAken, so its questions, messages and finished
    // invoices arrive in the Run methods below. It must exist before build(), which binds the
    // grids to its datasets.
    m_run = std::make_unique<TKoondArveteKoostamine>(*m_services.dm, *m_services.otsija, *m_host.DokTypes(),
                                                     static_cast<zq::orders::TDokRunAken&>(*this));
    m_run->SetLaduMainData(m_services.ladu);
    build();
    AfterConstruction();
}

// True means skip the failed item and go on, as the question puts it.
bool TfmKoondArveteKoostamine::RunError(const QString& message) {
    zq::util::DialogQuestion q;
    q.text = _("Tekkis viga: ") + message + QStringLiteral("\r\n\r\n") + _("Jätame vahele ja jätkame?");
    q.caption = windowTitle();
    q.icon = zq::util::MessageKind::Warning;
    q.buttons = zq::util::DialogButtons::YesNo;
    return getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

// Here Yes means stop, the opposite sense to RunError, where Yes means carry on.
bool TfmKoondArveteKoostamine::RunAskStop() {
    zq::util::DialogQuestion q;
    q.text = _("Kas soovite koondarvete koostamist katkestada ?");
    q.caption = _("Kinnita");
    q.icon = zq::util::MessageKind::Question;
    q.buttons = zq::util::DialogButtons::YesNo;
    return getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

void TfmKoondArveteKoostamine::RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                                 const QStringList& missing) {
    ShowArveForConfirm(engine, missing);
}

void TfmKoondArveteKoostamine::RunFinished(const QString& summary) {
    finished(summary);
}

int TfmKoondArveteKoostamine::RunSaadaEArve(int headId, int mode) {
    return m_host.SaadaEArve(headId, mode);
}

void TfmKoondArveteKoostamine::RunOutputError(const QString& message) {
    getUserDialogs().ShowMessage(zq::util::MessageKind::Error, message, windowTitle());
}

// The override cursor belongs to the whole application, so a window destroyed during a run would
// otherwise leave the wait cursor behind.
TfmKoondArveteKoostamine::~TfmKoondArveteKoostamine() {
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

void TfmKoondArveteKoostamine::build() {
    // The base window's layout holds its menu; the content goes below.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    if (!layout)
        layout = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    auto* lblKuup = new QLabel(_("Kuupäev:"), this);
    edKuupFilt = new QLineEdit(this);
    edKuupFilt->setObjectName(QStringLiteral("edKuupFilt"));
    auto* lblPartner = new QLabel(_("Partner:"), this);
    edPartner = new zq::db::TEditBtn(this);
    edPartner->setObjectName(QStringLiteral("edPartner"));
    cbTarneKohadEraldi = new QCheckBox(_("Tarnekohad eraldi"), this);
    cbTarneKohadEraldi->setObjectName(QStringLiteral("cbTarneKohadEraldi"));
    btOtsi = new QPushButton(_("O&tsi"), this);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    btPuhasta = new QPushButton(_("&Puhasta"), this);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));
    filters->addWidget(lblKuup, 0, 0);
    filters->addWidget(edKuupFilt, 0, 1);
    filters->addWidget(lblPartner, 0, 2);
    filters->addWidget(edPartner, 0, 3);
    filters->addWidget(cbTarneKohadEraldi, 0, 4);
    filters->addWidget(btOtsi, 0, 5);
    filters->addWidget(btPuhasta, 0, 6);
    layout->addLayout(filters);

    splDokumendid = new QSplitter(Qt::Vertical, this);
    splDokumendid->setObjectName(QStringLiteral("splDokumendid"));
    // A QSplitter takes a new child widget as its next pane, so the order of these two calls puts
    // the groups above the documents.
    DBGrid1 = newGrid(splDokumendid, "DBGrid1");
    DBGrid2 = newGrid(splDokumendid, "DBGrid2");
    zq::db::showGridColumnsOnOpen(m_run->quPartnerid(), {{"PART_ID", "Partneri ID"},
                                                         {"PART_NIMI", "Partner"},
                                                         {"PART_KOHT_NIMI", "Tarnekoht"},
                                                         {"VAL_KOOD", "Valuuta"},
                                                         {"KOONDAB_TEH_LIIK", "Koondav tehinguliik"},
                                                         {"KOONDAB_TEH_NIMI", "Koondava tehinguliigi nimi"},
                                                         {"DOK_ARV", "Dokumente"}});
    zq::db::showGridColumnsOnOpen(m_run->quDokumendid(), {{"DOK_KUUP", "Kuupäev"},
                                                          {"DOK_TYYP_KOOD", "Dok.tüüp"},
                                                          {"TEH_LIIK_NIMI", "Tehinguliik"},
                                                          {"DOK_NR", "Dok.Nr"},
                                                          {"KOIK_KOKKU_VAL", "Summa"},
                                                          {"VAL_KOOD", "Valuuta"},
                                                          {"SELGITUS", "Selgitus"},
                                                          {"DOK_TEG_NR", "Teg.Nr"},
                                                          {"DOK_TEG_NIMI", "Nimi"}});
    // The models show the run's own datasets and not copies, so the current row of a grid and that
    // of its dataset have to be kept in step; the selection handlers at the end of this method do
    // that.
    m_groups = new zq::db::DataSetModel(&m_run->quPartnerid(), this);
    m_docs = new zq::db::DataSetModel(&m_run->quDokumendid(), this);
    DBGrid1->setModel(m_groups);
    DBGrid2->setModel(m_docs);
    layout->addWidget(splDokumendid, 1);

    auto* buttons = new QHBoxLayout;
    btArvedKoigile = new QPushButton(_("Arved kõigile"), this);
    btArvedKoigile->setObjectName(QStringLiteral("btArvedKoigile"));
    btArvePartnerile = new QPushButton(_("Arve ühele"), this);
    btArvePartnerile->setObjectName(QStringLiteral("btArvePartnerile"));
    btYksArve = new QPushButton(_("Tee arve"), this);
    btYksArve->setObjectName(QStringLiteral("btYksArve"));
    btYksArve->setToolTip(_("Tee arve valitud saateleh(ted)ele"));
    btAvaLDok = new QPushButton(_("Ava dokument"), this);
    btAvaLDok->setObjectName(QStringLiteral("btAvaLDok"));
    cbSaatelehedValikuliselt = new QCheckBox(_("Valikuliselt"), this);
    cbSaatelehedValikuliselt->setObjectName(QStringLiteral("cbSaatelehedValikuliselt"));
    cbSaatelehedValikuliselt->setToolTip(_("Luba valida saatelehed, millele koondarve teha"));
    // The casts give the braced list a single element type; without them the differing pointer
    // types would not compile.
    for (QWidget* w : {static_cast<QWidget*>(btArvedKoigile), static_cast<QWidget*>(btArvePartnerile),
                       static_cast<QWidget*>(btYksArve), static_cast<QWidget*>(cbSaatelehedValikuliselt),
                       static_cast<QWidget*>(btAvaLDok)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The three filters search on Enter.
    for (QWidget* w : {static_cast<QWidget*>(edKuupFilt), static_cast<QWidget*>(edPartner),
                       static_cast<QWidget*>(cbTarneKohadEraldi)})
        w->installEventFilter(this);
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmKoondArveteKoostamine::BuildQueries);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmKoondArveteKoostamine::btPuhastaClick);
    zq::ui::connectGuarded(edPartner, &zq::db::TEditBtn::btnClick, this,
                           &TfmKoondArveteKoostamine::edPartnerBtnClick);
    // Before the first search there is nothing to regroup, so the box then only sets the filter.
    // The clicked signal comes from the user and not from setChecked, so a value set by code
    // starts no search.
    zq::ui::connectGuarded(cbTarneKohadEraldi, &QCheckBox::clicked, this, [this] {
        if (m_run->quPartnerid().isActive())
            BuildQueries();
    });
    // The flags are allGroups and allDocuments: every group, then the current group with all its
    // documents, then single documents or the ticked selection.
    zq::ui::connectGuarded(btArvedKoigile, &QPushButton::clicked, this,
                           [this] { StartGeneration(true, true); });
    zq::ui::connectGuarded(btArvePartnerile, &QPushButton::clicked, this,
                           [this] { StartGeneration(false, true); });
    zq::ui::connectGuarded(btYksArve, &QPushButton::clicked, this, [this] { StartGeneration(false, false); });
    zq::ui::connectGuarded(btAvaLDok, &QPushButton::clicked, this,
                           &TfmKoondArveteKoostamine::DBGrid2DblClick);
    zq::ui::connectGuarded(DBGrid2, &QTableView::doubleClicked, this,
                           &TfmKoondArveteKoostamine::DBGrid2DblClick);
    zq::ui::connectGuarded(cbSaatelehedValikuliselt, &QCheckBox::clicked, this,
                           &TfmKoondArveteKoostamine::cbSaatelehedValikuliseltClick);
    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would hang on the old one. An invalid index, as after a reset, moves no dataset row
    // but still updates the buttons.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_groups->setCurrentRow(current.row());
                groupsChanged();
            });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_docs->setCurrentRow(current.row());
            });
    updateButtons();
}

// Enter in a filter field is consumed here, so it does not reach the field or a default button.
// The watched object is not tested, so a filter installed on another widget would make Enter
// search there too.
bool TfmKoondArveteKoostamine::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt are excluded; the keypad flag that comes with the numeric Enter
        // key is let through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            // An exception must not leave a Qt event handler, hence the guarded call.
            zq::ui::runGuarded([this] { BuildQueries(); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

// The company's own file is used only if the preference is on and that file has a name. With the
// preference on and an empty name, the main file is used, just as with the preference off.
QString TfmKoondArveteKoostamine::GetIniFileName() {
    const bool perCompany = m_services.dm->Preferences().ReportPreference(QStringLiteral("cbAruFirmaEraldi"));
    const QString user = m_services.dm->GetFirmaIniFileName();
    return perCompany && !user.isEmpty() ? user : m_services.dm->GetMainIniFileName();
}

QString TfmKoondArveteKoostamine::GetSaveSection() {
    return QStringLiteral("KOONDARVE_GEN");
}

void TfmKoondArveteKoostamine::RegisterSaveControls() {
    // The base class registers first, and SaveList is then extended with this window's controls.
    TfmMDIBaas::RegisterSaveControls();
    SaveList->OnGetIniFileName = [this] { return GetIniFileName(); };
    // Under the key its position has always been saved with.
    SaveList->AddComponent(splDokumendid, QStringLiteral("Splitter1"), QString());
    // The second argument is the key a value is stored under, so renaming one would lose what
    // users have already saved.
    SaveList->AddComponent(edPartner, QStringLiteral("PARTNER"), QString());
    SaveList->AddComponent(edKuupFilt, QStringLiteral("KUUPAEV"), QString());
    SaveList->AddComponent(cbTarneKohadEraldi, QStringLiteral("TARNEKOHAD_ERALDI"), QString());
}

// Does nothing before the first search. Override cursors stack, so the failing path must restore
// its own before rethrowing, or the wait cursor would stay.
void TfmKoondArveteKoostamine::RefreshData() {
    if (!m_run->quPartnerid().isActive())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_run->RefreshData();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    groupsChanged();
}

// Runs the search from the current filter texts and puts the window back into its starting state:
// selective mode off, first group current.
void TfmKoondArveteKoostamine::BuildQueries() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_run->BuildQueries({edPartner->text(), edKuupFilt->text(), cbTarneKohadEraldi->isChecked()});
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // A failed search can change whether the groups are open, so the buttons are set again
        // before the error goes on to the caller.
        updateButtons();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // The location columns only while locations are kept apart; the
    // location id never.
    for (int c = 0; c < m_groups->columnCount(); ++c) {
        // The column is found by field name, so the order of columns in the select does not
        // matter.
        const QString name =
            m_groups->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString();
        const bool hidden = name == QLatin1String("PART_KOHT_NIMI") && !m_run->TarnekohadEraldi();
        DBGrid1->setColumnHidden(c, hidden);
    }
    // setChecked does not emit clicked, so the handler is called by hand to put the grid back to
    // single selection.
    cbSaatelehedValikuliselt->setChecked(false);
    cbSaatelehedValikuliseltClick();
    // Selecting the row moves the dataset through the selection handler. The call after it also
    // covers an empty result, where no row is selected and the buttons must go off.
    if (m_groups->rowCount() > 0)
        DBGrid1->selectRow(0);
    groupsChanged();
}

// Selected rows are mere row numbers in the documents grid. Kept after a change of group, they
// would point at other documents, and StartGeneration would read the wrong ids from them.
void TfmKoondArveteKoostamine::groupsChanged() {
    // A selection never spans two groups.
    if (cbSaatelehedValikuliselt->isChecked())
        DBGrid2->clearSelection();
    updateButtons();
}

// With rows and selective mode on, only btYksArve and btAvaLDok stay enabled, because the two bulk
// buttons would ignore the ticked rows. Without rows all four are off.
void TfmKoondArveteKoostamine::updateButtons() {
    const bool rows = m_run->quPartnerid().isActive() && !m_run->quPartnerid().isEmpty();
    const bool selective = cbSaatelehedValikuliselt->isChecked();
    btArvedKoigile->setEnabled(rows && !selective);
    btArvePartnerile->setEnabled(rows && !selective);
    btYksArve->setEnabled(rows);
    btAvaLDok->setEnabled(rows);
}

// Multi selection lets each click add or remove a row without a modifier key. Leaving the mode
// clears the rows, so that no old choice survives unseen.
void TfmKoondArveteKoostamine::cbSaatelehedValikuliseltClick() {
    const bool on = cbSaatelehedValikuliselt->isChecked();
    DBGrid2->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    if (!on)
        DBGrid2->clearSelection();
    updateButtons();
}

// Resets the registered controls but starts no search, so the grids keep the last result until the
// user searches again.
void TfmKoondArveteKoostamine::btPuhastaClick() {
    if (SaveList)
        SaveList->SetDefaults();
}

// The lookup runs on the run's transaction. An empty key leaves the field as it was; a found one
// replaces the text and takes effect at the next search.
void TfmKoondArveteKoostamine::edPartnerBtnClick() {
    zq::ui::LookupRequest request;
    request.kind = 14;
    request.searchText = edPartner->text();
    request.transaction = &m_run->transaction();
    const QString key = m_services.otsija->LookupByKind(request).trimmed();
    if (key.isEmpty())
        return;
    edPartner->setText(key);
    edPartner->setToolTip(request.name);
}

// Serves both the double click and btAvaLDok. The open and empty tests come first, since the field
// can be read only from a row of an open dataset.
void TfmKoondArveteKoostamine::DBGrid2DblClick() {
    zq::db::QueryDataSet& docs = m_run->quDokumendid();
    if (!docs.isActive() || docs.isEmpty() || docs.fieldByName(QStringLiteral("L_DOK_HEAD_ID")).isNull())
        return;
    m_host.OpenLDok(docs.value(QStringLiteral("L_DOK_HEAD_ID")).toInt());
}

// Every early return lies before setEnabled(false), so a start that is given up leaves the window
// usable.
void TfmKoondArveteKoostamine::StartGeneration(bool allGroups, bool allDocuments) {
    if (m_run->Running()) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                     _("Arvete koostamine on juba käimas!"), windowTitle());
        return;
    }
    zq::db::QueryDataSet& docs = m_run->quDokumendid();
    if (!docs.isActive() || docs.isEmpty() || docs.fieldByName(QStringLiteral("L_DOK_HEAD_ID")).isNull())
        return;
    // Only btYksArve can be selective; for the other two the selection stays empty and the flags
    // alone decide.
    const bool selective = !allGroups && !allDocuments && cbSaatelehedValikuliselt->isChecked();
    TKoondArveteKoostamine::Selection selection;
    if (selective) {
        const zq::db::Field& id = docs.fieldByName(QStringLiteral("L_DOK_HEAD_ID"));
        QModelIndexList rows = DBGrid2->selectionModel()->selectedRows();
        // selectedRows does not promise row order. Rows reported as 4, 0, 2 become 0, 2, 4, so the
        // ids follow the order of the grid.
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex& r : rows)
            selection.push_back(docs.rowValue(r.row(), id).toInt());
        if (selection.empty())
            return;
    }
    zq::orders::TfmKoondArveGenParams dialog(*m_services.dm, this, true, windowTitle(), GetSaveSection(),
                                             &m_host);
    // The kept date, else today.
    dialog.ArveKuupaev = ArveKuupaev.isValid() ? ArveKuupaev : QDateTime(QDate::currentDate(), QTime());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept before the checks below, so a run given up at the mail or folder check still offers
    // this date the next time.
    ArveKuupaev = dialog.ArveKuupaev;
    TKoondArveParams p;
    p.arveKuupaev = ArveKuupaev.isValid() ? ArveKuupaev : QDateTime(QDate::currentDate(), QTime());
    p.kinnitaKohe = dialog.IsKinnitaKohe();
    // Without immediate confirmation the output choices are not read, and p keeps its own defaults
    // for them.
    if (p.kinnitaKohe) {
        p.lisaTegevus = int(dialog.lisaTegevus());
        // The copy count matters only for value 1: with 3 copies chosen, 1 gives 3, while 4 gives
        // 1.
        p.eksemplare = p.lisaTegevus == 1 ? dialog.trykiEx() : 1;
        p.eArveMode = dialog.eArveMode();
        std::unique_ptr<zq::orders::TArveValjund> valjund;
        // The output object is asked for only when an extra action is chosen. If the host returns
        // none, the action falls back to 0 and the invoices are still confirmed.
        if (p.lisaTegevus > 0 && (valjund = m_host.MakeValjund())) {
            // Value 1 passes both checks untested, 2 needs just the folder, 3 needs mail settings
            // and a folder, and 4 needs the same with the folder check's last argument true.
            const bool mail = p.lisaTegevus == 3 || p.lisaTegevus == 4;
            if (mail && !valjund->Epost().KontrolliKasutajaSmtp(nullptr, true))
                return;
            if (p.lisaTegevus != 1 && !valjund->Print().ValiArveteKataloog(p.kataloog, p.lisaTegevus == 4))
                return;
        } else {
            p.lisaTegevus = 0;
        }
        m_run->setValjund(std::move(valjund));
    }
    // m_waitCursor records that one override is open, so that exactly one of ShowArveForConfirm,
    // finished() and the destructor restores it.
    if (p.kinnitaKohe) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    // The window takes no input until the run ends.
    setEnabled(false);
    // A refused start is closed with finished() and an empty summary, which enables the window
    // again without a message. The window is disabled before this call; done after it, a run
    // already over would leave it disabled for good.
    if (!m_run->StartGeneration(allGroups, allDocuments, p, selective, selection))
        finished(QString());
}

void TfmKoondArveteKoostamine::ShowArveForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                                  const QStringList& missing) {
    // The user has to work in the invoice window now, so the wait cursor ends here and is not set
    // again for the rest of the run.
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    // The type and kind are checked while the engine still belongs to the caller, so this error
    // leaves it there. Once it is moved into ShowLDok, neither engine nor head may be used here.
    const zq::db::DataSet& head = engine->quLDokHead();
    zq::posting::TDokDescSets* sets = m_host.DokTypes();
    if (!sets || !sets->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
                                  head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed()))
        throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
    zq::stockdocs::TfmLDokMDI* window = m_host.ShowLDok(std::move(engine));
    if (!window)
        throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
    // The close notice can come at any later time, so the callback holds a guarded pointer that
    // turns null if this window is destroyed first.
    QPointer<TfmKoondArveteKoostamine> self(this);
    // A child of this window: an invoice closed after it tells nobody.
    zq::stockdocs::TLDokOneCloseListener::Listen(*window, *this, [self](int closedHeadId) {
        if (self)
            zq::ui::runGuarded([&] { self->DocWindowClosed(closedHeadId); });
    });
    // Shown after the invoice window is open, so the list of required fields appears over the
    // document it concerns and carries its title.
    if (!missing.isEmpty())
        getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                     _("KOHUSTUSLIK TÄITA:") + QStringLiteral("\r\n") +
                                         missing.join(QStringLiteral("\r\n")),
                                     window->windowTitle());
}

// An id of 0 or less skips the database check. An existing invoice, say 812, that is not in force
// is also passed on as 0, so the run still hears of the closing but counts no invoice.
void TfmKoondArveteKoostamine::DocWindowClosed(int headId) {
    // Only a confirmed invoice counts as made.
    const bool saved = headId > 0 && zq::orders::isLDokKehtiv(m_run->transaction(), headId);
    m_run->DocWindowClosed(saved ? headId : 0);
}

// Reached at the end of a run and after a refused start. The message comes last, because it waits
// for the user and the cursor, window and buttons should be back to normal by then.
void TfmKoondArveteKoostamine::finished(const QString& summary) {
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    setEnabled(true);
    show();
    groupsChanged();
    if (!summary.isEmpty())
        getUserDialogs().ShowMessage(zq::util::MessageKind::Information, summary, windowTitle());
}

} // namespace zq::deals
