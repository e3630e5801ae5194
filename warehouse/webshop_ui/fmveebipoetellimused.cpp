/*
 * Builds and drives the web shop orders window: a filter panel, a grid of orders over tabs with
 * order rows and payments, and a row of action buttons. The filter fields become a
 * TVeebiTellimusFilter that m_orders searches with, and the grids show its datasets through
 * models. The grid selection and the current row of the orders dataset are kept in step, because
 * the buttons act on that current row. Document-making goes through m_run, which calls back here
 * to show a document, to disable the window while it works and to enable it afterwards. The button
 * handlers end in UpdateButtons, so captions and enabled states follow the data.
 */
#include "warehouse/webshop_ui/fmveebipoetellimused.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::webshop {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// The model has to be set before the connection below, because setModel gives the view a new
// selection model and a connection to the earlier one would not see row changes. The grid is also
// the connection's context, so the handler goes away with it.
QTableView* makeGrid(QWidget* parent, const char* name, zq::db::DataSetModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(20);
    // The grid's current row is the dataset's.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         zq::ui::runGuarded([&] {
                             // The current index turns invalid when the grid loses its current
                             // row, for example when the model is reset. The dataset then keeps
                             // its position instead of being sent to row -1.
                             if (current.isValid())
                                 model->setCurrentRow(current.row());
                         });
                     });
    return grid;
}

} // namespace

// The order of the steps matters. The dm check precedes its first use, the title is set before the
// run copies it as Caption, m_orders exists before m_run takes a reference to it, and build()
// creates the buttons that UpdateButtons touches.
TfmVeebiPoeTellimused::TfmVeebiPoeTellimused(zq::ui::TWindowServices& windows, TVeebiPoeRunServices services,
                                             TVeebiPoeTellimusedHost& host, QWidget* owner)
    : TfmMDIBaas(windows, owner)
    , m_services(services)
    , m_host(host) {
    if (!m_services.dm)
        throw zq::util::EZQError(_("Firma pole avatud: veebipoe tellimusi ei saa avada"));
    setObjectName(QStringLiteral("fmVeebiPoeTellimused"));
    setWindowTitle(_("Veebipoe tellimused"));
    m_orders = std::make_unique<TdmVeebiPoeTellimused>(m_services.dm->GetFirmaBaas(), m_services.ladu);
    m_run = std::make_unique<TVeebiPoeRun>(m_services, *m_orders, this);
    m_run->Caption = windowTitle();
    build();
    for (QAction* hidden : {Trki1, Vaata1})
        if (hidden)
            hidden->setVisible(false);
    // A menu's entry in its parent menu is hidden through menuAction(); setVisible on the QMenu
    // itself would act on the popup.
    if (mnuPDF)
        mnuPDF->menuAction()->setVisible(false);
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->menuAction()->setVisible(false);
    if (mnuSepTsLingidBefore)
        mnuSepTsLingidBefore->setVisible(false);
    UpdateButtons();
}

// The models are children of this window and are deleted by the QObject base destructor, after the
// members, and so after m_orders with its datasets. Detaching them here keeps them from pointing
// at destroyed datasets in between.
TfmVeebiPoeTellimused::~TfmVeebiPoeTellimused() {
    for (zq::db::DataSetModel* m : {m_ordersModel, m_itemsModel, m_paymentsModel})
        m->setDataSet(nullptr);
}

// Needs m_orders, since the models are built on its datasets.
void TfmVeebiPoeTellimused::build() {
    m_ordersModel = new zq::db::DataSetModel(&m_orders->qOrders(), this);
    m_itemsModel = new zq::db::DataSetModel(&m_orders->qItems(), this);
    m_paymentsModel = new zq::db::DataSetModel(&m_orders->qPayments(), this);
    dbgOrders = makeGrid(this, "dbgOrders", m_ordersModel);
    dbgItems = makeGrid(this, "dbgItems", m_itemsModel);
    dbgPayments = makeGrid(this, "dbgPayments", m_paymentsModel);
    pcDetails = new QTabWidget(this);
    pcDetails->setObjectName(QStringLiteral("pcDetails"));
    pcDetails->addTab(dbgItems, _("Tellimuse read"));
    pcDetails->addTab(dbgPayments, _("Maksmised"));
    splTellimused = new QSplitter(Qt::Vertical, this);
    splTellimused->setObjectName(QStringLiteral("splTellimused"));
    splTellimused->addWidget(dbgOrders);
    splTellimused->addWidget(pcDetails);
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Creates the button into the member passed by reference. The layout order is the order of the
    // calls below.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, buttons);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
    };
    button(btEttemLaekunud, "btEttemLaekunud", _("Ettem. laekunud"));
    button(btEttemaksuTeade, "btEttemaksuTeade", _("Ettemaksuteade"));
    button(btKaubaValjastus, "btKaubaValjastus", _("Kauba väljastus"));
    button(btValjastaKoik, "btValjastaKoik", _("Väljasta kõik"));
    button(btAraJaanud, "btAraJaanud", _("Ära jäänud"));
    row->addStretch(1);
    // Relies on the base class having installed a QVBoxLayout; the cast gives null for another
    // layout type.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(buildFilterPanel());
    // Stretch 1 gives the splitter the spare height, while the filter panel and button row keep
    // their own.
    layout->addWidget(splTellimused, 1);
    layout->addWidget(buttons);
    resize(900, 600);

    zq::ui::connectGuarded(btEttemLaekunud, &QPushButton::clicked, this,
                           &TfmVeebiPoeTellimused::btEttemLaekunudClick);
    zq::ui::connectGuarded(btEttemaksuTeade, &QPushButton::clicked, this,
                           &TfmVeebiPoeTellimused::btEttemaksuTeadeClick);
    // The lambdas supply allOrders themselves. Connected directly, the method would receive the
    // checked flag of clicked() as its argument.
    zq::ui::connectGuarded(btKaubaValjastus, &QPushButton::clicked, this,
                           [this] { btKaubaValjastusClick(false); });
    zq::ui::connectGuarded(btValjastaKoik, &QPushButton::clicked, this,
                           [this] { btKaubaValjastusClick(true); });
    zq::ui::connectGuarded(btAraJaanud, &QPushButton::clicked, this,
                           &TfmVeebiPoeTellimused::btAraJaanudClick);
    zq::ui::connectGuarded(dbgOrders, &QTableView::doubleClicked, this,
                           &TfmVeebiPoeTellimused::ordersGridDblClick);
    // The opposite direction of the handler in makeGrid: a move made in the dataset is carried to
    // the grid. The row comparison stops the two from calling each other endlessly. If row 3 is
    // clicked, the grid is already on 3 when r = 3 arrives, so only the buttons are refreshed. A
    // negative r selects nothing but still refreshes them.
    connect(m_ordersModel, &zq::db::DataSetModel::currentRowChanged, this, [this](int r) {
        if (r >= 0 && dbgOrders->currentIndex().row() != r)
            dbgOrders->selectRow(r);
        zq::ui::runGuarded([this] { UpdateButtons(); });
    });
}

QWidget* TfmVeebiPoeTellimused::buildFilterPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnFilter"));
    auto* grid = new QGridLayout(panel);
    const auto label = [&](const QString& text, int r, int c) {
        grid->addWidget(new QLabel(text, panel), r, c);
    };
    // The event filter on each field is what lets Enter start a search, see eventFilter.
    const auto edit = [&](QLineEdit*& e, const char* name, int r, int c) {
        e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        grid->addWidget(e, r, c);
    };
    label(_("Seisund:"), 0, 0);
    cbSeisund = new QComboBox(panel);
    cbSeisund->setObjectName(QStringLiteral("cbSeisund"));
    // filter() passes on the index, not the text, so the order of the items is part of the search
    // contract: "(kõik)" is 0 and "Täidetud" is 4. Inserting an item in the middle would shift the
    // meaning of those after it.
    cbSeisund->addItems({_("(kõik)"), _("Uus või ettemaksu ootel"), _("Uus"), _("Ettemaksu ootel"),
                         _("Täidetud"), _("Ära jäänud")});
    cbSeisund->installEventFilter(this);
    grid->addWidget(cbSeisund, 0, 1);
    label(_("Kuupäev:"), 0, 2);
    edit(edKuupaev, "edKuupaev", 0, 3);
    label(_("Partner:"), 0, 4);
    // The partner field shares its grid cell with the picker button, so it is made by hand; edit()
    // would put it in the cell alone.
    auto* partner = new QHBoxLayout;
    edPartner = new QLineEdit(panel);
    edPartner->setObjectName(QStringLiteral("edPartner"));
    edPartner->installEventFilter(this);
    auto* btPartner = new QPushButton(QStringLiteral("..."), panel);
    btPartner->setObjectName(QStringLiteral("btPartner"));
    btPartner->setMaximumWidth(28);
    partner->addWidget(edPartner);
    partner->addWidget(btPartner);
    grid->addLayout(partner, 0, 5);
    label(_("Ettemaksunõue täidetud:"), 1, 0);
    cbMakstud = new QComboBox(panel);
    cbMakstud->setObjectName(QStringLiteral("cbMakstud"));
    // The index is used here too: 0 for no restriction, 1 for "Ei", 2 for "Jah".
    cbMakstud->addItems({_("(kõik)"), _("Ei"), _("Jah")});
    cbMakstud->installEventFilter(this);
    grid->addWidget(cbMakstud, 1, 1);
    label(_("Viitenr:"), 1, 2);
    edit(edViitenr, "edViitenr", 1, 3);
    label(_("Dok.nr:"), 1, 4);
    edit(edDokNr, "edDokNr", 1, 5);
    edDokNr->setToolTip(_("Tellimuse number"));
    btOtsi = new QPushButton(_("O&tsi"), panel);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    btPuhasta = new QPushButton(_("&Puhasta"), panel);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));
    grid->addWidget(btOtsi, 0, 6);
    grid->addWidget(btPuhasta, 1, 6);
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmVeebiPoeTellimused::Search);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmVeebiPoeTellimused::btPuhastaClick);
    zq::ui::connectGuarded(btPartner, &QPushButton::clicked, this, &TfmVeebiPoeTellimused::pickPartner);
    return panel;
}

// Return or Enter without modifiers in a filter field runs the search at once, and the key is then
// consumed. All other events go on to the base class.
bool TfmVeebiPoeTellimused::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier && watched != dbgOrders) {
            zq::ui::runGuarded([this] { Search(); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

TVeebiTellimusFilter TfmVeebiPoeTellimused::filter() const {
    TVeebiTellimusFilter f;
    f.seisund = cbSeisund->currentIndex();
    f.kuupaev = edKuupaev->text();
    bool ok = false;
    // The partner field counts only if its whole trimmed text is an integer: " 17 " gives 17,
    // while an empty field, a name or "17a" gives 0. The date and the two numbers are passed on as
    // typed.
    const int part = edPartner->text().trimmed().toInt(&ok);
    f.partId = ok ? part : 0;
    f.ettemaksTaidetud = cbMakstud->currentIndex();
    f.viitenr = edViitenr->text();
    f.dokNr = edDokNr->text();
    return f;
}

void TfmVeebiPoeTellimused::Search() {
    zq::util::TCursorScope wait(zq::util::CursorShape::SqlWait);
    try {
        m_orders->Search(filter());
    } catch (...) {
        // A failed search may leave the datasets in another state than the buttons show, so they
        // are refreshed before the error goes on to the caller.
        UpdateButtons();
        throw;
    }
    // Puts the selection on the first order found; with no orders there is no row to select.
    if (m_orders->HasOrder())
        dbgOrders->selectRow(0);
    UpdateButtons();
}

void TfmVeebiPoeTellimused::RefreshData() {
    zq::util::TCursorScope wait(zq::util::CursorShape::SqlWait);
    // Before the first search the query is not active, and a refresh must not start one by itself.
    if (m_orders->qOrders().isActive())
        m_orders->Reopen();
    UpdateButtons();
}

// The rules for what is allowed live in Buttons(); this only copies the result to the widgets.
// Both issue buttons share the kaubaValjastus flag and differ only in their hints. The caption of
// btEttemLaekunud changes too, because its click is a toggle.
void TfmVeebiPoeTellimused::UpdateButtons() {
    const TOrderButtons b = m_orders->Buttons();
    btEttemLaekunud->setEnabled(b.ettemLaekunud);
    btEttemLaekunud->setText(b.ettemLaekunudCaption);
    btEttemLaekunud->setToolTip(b.ettemLaekunudHint);
    btEttemaksuTeade->setEnabled(b.ettemaksuteade);
    btEttemaksuTeade->setToolTip(b.ettemaksuteadeHint);
    btKaubaValjastus->setEnabled(b.kaubaValjastus);
    btKaubaValjastus->setToolTip(b.kaubaValjastusHint);
    btValjastaKoik->setEnabled(b.kaubaValjastus);
    btValjastaKoik->setToolTip(b.valjastaKoikHint);
    btAraJaanud->setEnabled(b.araJaanud);
}

void TfmVeebiPoeTellimused::btEttemaksuTeadeClick() {
    m_run->btEttemaksuTeadeClick();
    UpdateButtons();
}

void TfmVeebiPoeTellimused::btKaubaValjastusClick(bool allOrders) {
    zq::util::TCursorScope wait(zq::util::CursorShape::HourGlass);
    m_run->StartIssueRun(allOrders);
    UpdateButtons();
}

void TfmVeebiPoeTellimused::btEttemLaekunudClick() {
    m_orders->ToggleEttemaks();
    UpdateButtons();
}

// Works in both directions. In state 3 the question offers to bring the order back, to 'Ettemaksu
// ootel' if its prepayment document exists and otherwise to 'Uus'; in other states it offers to
// mark it as 'ära jäänud'. The state written comes from AraJaanudNewState(), so a change to its
// rule must be matched in these texts.
void TfmVeebiPoeTellimused::btAraJaanudClick() {
    if (!m_orders->HasOrder())
        return;
    const int state = m_orders->State();
    zq::util::DialogQuestion q;
    q.text = state == 3 ? (m_orders->EttemLDokExists() ? _("Märgime tellimuse seisundiks 'Ettemaksu ootel'?")
                                                       : _("Märgime tellimuse seisundiks 'Uus'?"))
                        : _("Märgime tellimuse ära jäänuks?");
    q.caption = windowTitle();
    q.icon = zq::util::MessageKind::Question;
    q.buttons = zq::util::DialogButtons::OkCancel;
    if (getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
        return;
    m_orders->SetOrderDocument(m_orders->AraJaanudNewState(), 0, QString());
    UpdateButtons();
}

void TfmVeebiPoeTellimused::btPuhastaClick() {
    // The fields are reset through SaveList instead of one by one. No search is started here, so
    // the orders already listed stay until the next one.
    if (SaveList)
        SaveList->SetDefaults();
}

void TfmVeebiPoeTellimused::pickPartner() {
    QString id, name;
    // The id goes into the field because filter() reads it as a number; the name is shown only as
    // a tooltip. When nothing is chosen, both stay as they were.
    if (m_host.PickPartner(edPartner->text(), id, name)) {
        edPartner->setText(id);
        edPartner->setToolTip(name);
    }
}

// The values are read from the dataset's current row, not from index.row(). The two agree because
// the press that begins a double-click has already moved the dataset through makeGrid's handler.
void TfmVeebiPoeTellimused::ordersGridDblClick(const QModelIndex& index) {
    if (!index.isValid() || !m_orders->HasOrder())
        return;
    zq::db::QueryDataSet& o = m_orders->qOrders();
    // The column is identified by field name, so the test does not depend on column positions.
    const QString column =
        m_ordersModel->headerData(index.column(), Qt::Horizontal, zq::db::DataSetModel::FieldNameRole)
            .toString();
    // A null or missing id converts to 0 and opens nothing. With ETTEM_L_DOK_HEAD_ID 512, a
    // double-click on either prepayment column opens document 512.
    const auto open = [&](const char* idField) {
        const int id = o.value(QString::fromLatin1(idField)).toInt();
        if (id > 0)
            m_host.OpenLDok(id);
    };
    if (column == QStringLiteral("L_DOK_HEAD_ID") || column == QStringLiteral("L_DOK_NR"))
        open("L_DOK_HEAD_ID");
    else if (column == QStringLiteral("ETTEM_L_DOK_HEAD_ID") || column == QStringLiteral("ETTEM_L_DOK_NR"))
        open("ETTEM_L_DOK_HEAD_ID");
}

// When the run ends, the window is enabled and shown again before the buttons are set from the
// data the run has left behind.
void TfmVeebiPoeTellimused::OnRunning(bool running) {
    setEnabled(!running);
    if (!running) {
        show();
        UpdateButtons();
    }
}

// ShowLDok takes the engine out of the reference. The link and the close listener are set up
// before the message at the end, so that closing or saving the document is noticed from the start.
void TfmVeebiPoeTellimused::OnShowDocument(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                           const QStringList& missing) {
    zq::stockdocs::TfmLDokMDI* window = m_host.ShowLDok(engine);
    if (!window)
        throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
    window->LinkForm(this);
    // A child of this window: a document closed after it tells nobody.
    QPointer<TfmVeebiPoeTellimused> self(this);
    zq::stockdocs::TLDokOneCloseListener::Listen(*window, *this, [self](int closedHeadId) {
        // The document window can outlive both this window and the run, so both are checked. A
        // closed head id above 0 counts as saved: 845 passes true, 0 passes false.
        if (self && self->Run().Running())
            zq::ui::runGuarded([&] { self->OnDocumentWindowClosed(closedHeadId > 0); });
    });
    // Keeps the user from changing the order or starting another action while its document is
    // open; OnRunning(false) enables the window again.
    setEnabled(false);
    // The missing items are listed one to a line under the heading, with the document window's
    // title as the caption.
    if (!missing.isEmpty())
        getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                     _("KOHUSTUSLIK TÄITA:") + QStringLiteral("\r\n") +
                                         missing.join(QStringLiteral("\r\n")),
                                     window->windowTitle());
}

// Notices from other kinds of sender, or arriving while the run has nothing pending, are ignored.
// A window without an engine is still reported, with id 0 and an empty reference number.
void TfmVeebiPoeTellimused::LinkedFormChanged(QObject* sender, int event) {
    auto* window = qobject_cast<zq::stockdocs::TfmLDokMDI*>(sender);
    if (!window || m_run->PendingKind() == 0)
        return;
    zq::stockdocs::TdmLDokDesktop* engine = window->Desktop();
    const int id = engine ? engine->quLDokHead().value(QStringLiteral("L_DOK_HEAD_ID")).toInt() : 0;
    const QString viitenr =
        engine ? engine->quLDokHead().value(QStringLiteral("VIITENUMBER")).toString().trimmed() : QString();
    // Read before the call below, because handling the notice may change the state of the run.
    const bool oneOrder = !m_run->AllOrders();
    m_run->LinkedFormChanged(id, viitenr, event);
    // In a run for one order the document window is brought back to the front after event 2; in a
    // run over all orders it is left where it is.
    if (event == 2 && oneOrder)
        window->raise();
    UpdateButtons();
}

// Reached from the close listener set in OnShowDocument, and only while the run is going.
void TfmVeebiPoeTellimused::OnDocumentWindowClosed(bool saved) {
    m_run->OnDocumentWindowClosed(saved);
    UpdateButtons();
}

// The company's own file is used only if the preference is on and the file has a name. With the
// preference on but an empty name, the settings go to the main file.
QString TfmVeebiPoeTellimused::GetIniFileName() {
    zq::ledger::TdmZQMainData& dm = *m_services.dm;
    const bool perCompany = dm.Preferences().ReportPreference(QStringLiteral("cbAruFirmaEraldi"));
    const QString own = dm.GetFirmaIniFileName();
    return perCompany && !own.isEmpty() ? own : dm.GetMainIniFileName();
}

// The base call comes first, since SaveList is used right after it without a null check.
void TfmVeebiPoeTellimused::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->OnGetIniFileName = [this] { return GetIniFileName(); };
    // Under the key its position has always been saved with.
    SaveList->AddComponent(splTellimused, QStringLiteral("Splitter1"), QString());
    // The strings are the keys the values are stored under and differ from the control names, as
    // with cbSeisund under ORDER_STATE. Renaming a key would lose the users' saved values. edDokNr
    // is not registered here.
    SaveList->AddComponent(edPartner, QStringLiteral("PARTNER"), QString());
    SaveList->AddComponent(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    SaveList->AddComponent(cbSeisund, QStringLiteral("ORDER_STATE"), QString());
    SaveList->AddComponent(cbMakstud, QStringLiteral("MAKSTUD"), QString());
    SaveList->AddComponent(edViitenr, QStringLiteral("ADDITIONAL_ID"), QString());
}

} // namespace zq::webshop
