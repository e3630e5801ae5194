/*
 * Puts a window around the sub-ledger frame, and a second one that adds a partner search and list
 * above it. The frame holds the module pointer, and the window attaches itself to the module,
 * which can then call it back. Searching passes the filters to the frame, whose lists fill the
 * partner grid through the module's dataset; choosing a grid row moves that dataset's current row.
 * A change of the frame's state comes back as a signal and refreshes buttons and search panel.
 * OpenReskontraKanneMitmele makes module and window and joins them.
 */
#include "warehouse/subledger_ui/fmreskontrakanne.h"

#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::subledger {

TfmReskontraKanne::TfmReskontraKanne(zq::ui::TWindowServices& services, QWidget* owner,
                                     TReskontraDokOpener* opener)
    : TfmMDIBaas(services, owner) {
    setWindowTitle(QStringLiteral("Reskontra jagunemine"));
    // The base laid the window out with its menu bar; the content goes below.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    formSplitter = new QSplitter(Qt::Vertical, this);
    formSplitter->setObjectName(QStringLiteral("Splitter1"));
    m_top = new QWidget(formSplitter);
    m_top->setObjectName(QStringLiteral("pnTop"));
    m_frame = new TfrReskontraVormiSisu(formSplitter, opener);
    layout->addWidget(formSplitter);
    // RefreshFrame is virtual, so in the many-partner window this signal also enables or disables
    // the search panel.
    connect(m_frame, &TfrReskontraVormiSisu::jagamiseOlekChanged, this, [this] { RefreshFrame(); });
}

// The frame lets go first and the module forgets this window before the use is given back, since
// Release may end the module's life. Without a bound module there is nothing to undo.
TfmReskontraKanne::~TfmReskontraKanne() {
    if (TdmReskontraKanne* dm = GetReskontraKanne()) {
        m_frame->SetReskontraKanne(nullptr);
        dm->SetWindow(nullptr);
        dm->Release();
    }
}

// Swaps the module, or unbinds it when dm is null. Binding the same module again returns early;
// otherwise its use would be released while it is still shown.
void TfmReskontraKanne::SetReskontraKanne(TdmReskontraKanne* dm) {
    TdmReskontraKanne* old = GetReskontraKanne();
    if (dm == old)
        return;
    if (old) {
        old->SetWindow(nullptr);
        old->Release();
    }
    m_frame->SetReskontraKanne(dm);
    if (dm)
        dm->SetWindow(this);
    RefreshFrame();
}

// The frame holds the only copy of the pointer, so window and frame cannot disagree about the
// module.
TdmReskontraKanne* TfmReskontraKanne::GetReskontraKanne() const {
    return m_frame->GetReskontraKanne();
}

QString TfmReskontraKanne::GetPealkiri() const {
    return m_frame->GetPealkiri();
}

// Passes no partner filter: id 0, empty texts and all switches off. The many-partner window
// overrides this with its search fields.
void TfmReskontraKanne::OpenLists(int flags) {
    m_frame->OpenLists(flags, 0, QString(), QString(), false, false, QString(), false);
}

void TfmReskontraKanne::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->AddComponent(formSplitter, QStringLiteral("Splitter1"), QString());
    // The inner splitter is found by its object name, so renaming it in the frame would silently
    // stop its position from being kept.
    if (auto* inner = m_frame->findChild<QSplitter*>(QStringLiteral("Splitter2")))
        SaveList->AddComponent(inner, QStringLiteral("Splitter2"), QString());
}

void TfmReskontraKanne::RefreshFrame() {
    m_frame->UpdateButtons();
}

// The host goes to the base as the document opener too, since its interface extends that one. A
// null host is allowed.
TfmReskontraKanneMitmele::TfmReskontraKanneMitmele(zq::ui::TWindowServices& services, QWidget* owner,
                                                   TReskontraMitmeleHost* host)
    : TfmReskontraKanne(services, owner, host)
    , m_host(host) {
    auto* layout = new QVBoxLayout(topPanel());
    auto* search = new QHBoxLayout;
    const auto edit = [this](const char* name, const QString& label, QHBoxLayout* row) {
        row->addWidget(new QLabel(label, topPanel()));
        auto* e = new QLineEdit(topPanel());
        e->setObjectName(QString::fromLatin1(name));
        row->addWidget(e);
        // Enter in any of the three fields starts the same search as the button.
        connect(e, &QLineEdit::returnPressed, this,
                [this] { zq::ui::runGuarded([this] { btOtsiFirmadClick(); }); });
        return e;
    };
    edID = edit("edID", QStringLiteral("ID:"), search);
    edKood = edit("edKood", QStringLiteral("&Kood:"), search);
    edNimi = edit("edNimi", QStringLiteral("&Nimi:"), search);
    cbFirmadAinultVolaga = new QCheckBox(QStringLiteral("Ainult &võlaga"), topPanel());
    cbFirmadAinultVolaga->setObjectName(QStringLiteral("cbFirmadAinultVolaga"));
    cbFirmadAinultEttemaksuga = new QCheckBox(QStringLiteral("Ainult &maksejäägiga"), topPanel());
    cbFirmadAinultEttemaksuga->setObjectName(QStringLiteral("cbFirmadAinultEttemaksuga"));
    cbKoikPartnerid =
        new QCheckBox(QStringLiteral("Näita kõik partnerid (algsaldode sisestamine)"), topPanel());
    cbKoikPartnerid->setObjectName(QStringLiteral("mnuNaitaKoikPartnerid"));
    auto* otsi = new QPushButton(QStringLiteral("&Otsi"), topPanel());
    otsi->setObjectName(QStringLiteral("btOtsiFirmad"));
    for (QWidget* w :
         {static_cast<QWidget*>(cbFirmadAinultVolaga), static_cast<QWidget*>(cbFirmadAinultEttemaksuga),
          static_cast<QWidget*>(cbKoikPartnerid), static_cast<QWidget*>(otsi)})
        search->addWidget(w);
    layout->addLayout(search);
    grFirmad = new QTableView(topPanel());
    grFirmad->setObjectName(QStringLiteral("grFirmad"));
    grFirmad->setSelectionBehavior(QAbstractItemView::SelectRows);
    grFirmad->setSelectionMode(QAbstractItemView::SingleSelection);
    grFirmad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_firmadModel = new zq::db::DataSetModel(grFirmad);
    grFirmad->setModel(m_firmadModel);
    layout->addWidget(grFirmad);
    // Must come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would never fire for these rows.
    connect(grFirmad->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The dataset follows the grid's current row, and the reminder reads its partner
                // from there. The index is invalid when no row is current, and the dataset is then
                // left alone.
                if (current.isValid())
                    zq::ui::runGuarded([&] { m_firmadModel->setCurrentRow(current.row()); });
            });
    connect(otsi, &QPushButton::clicked, this,
            [this] { zq::ui::runGuarded([this] { btOtsiFirmadClick(); }); });
    // This box searches at once when toggled, while the other two take effect at the next search.
    connect(cbKoikPartnerid, &QCheckBox::toggled, this,
            [this] { zq::ui::runGuarded([this] { btOtsiFirmadClick(); }); });
    // Without the document menu the action stays null, which SetReskontraKanne allows for.
    if (Dokument1) {
        Dokument1->addSeparator();
        mnuKoostaPartnerileMk = Dokument1->addAction(QStringLiteral("Koosta partnerile meenutuskiri"));
        mnuKoostaPartnerileMk->setObjectName(QStringLiteral("mnuKoostaPartnerileMk"));
        Dokument1->addSeparator();
        zq::ui::connectGuarded(mnuKoostaPartnerileMk, &QAction::triggered, this,
                               &TfmReskontraKanneMitmele::mnuKoostaPartnerileMkClick);
    }
}

void TfmReskontraKanneMitmele::SetReskontraKanne(TdmReskontraKanne* dm) {
    TfmReskontraKanne::SetReskontraKanne(dm);
    // The grid shows the module's own dataset, so it has to be switched with each module and
    // cleared when none is bound.
    m_firmadModel->setDataSet(dm ? &dm->quFirmad() : nullptr);
    // Reminders are for what customers owe: the purchase side has none.
    if (mnuKoostaPartnerileMk)
        mnuKoostaPartnerileMk->setVisible(dm && dm->VolaPool() == 2);
}

void TfmReskontraKanneMitmele::mnuKoostaPartnerileMkClick() {
    TdmReskontraKanne* dm = GetReskontraKanne();
    // The side is checked here too, because the action is hidden only once SetReskontraKanne has
    // run.
    if (!dm || dm->VolaPool() != 2)
        return;
    zq::db::QueryDataSet& firmad = dm->quFirmad();
    // A null or unreadable amount counts as zero.
    const auto amount = [&](const char* name) {
        return zq::Decimal::fromVariant(firmad.value(QLatin1String(name))).value_or(zq::Decimal());
    };
    // The debt must be strictly greater than the prepayment: 100 against 40 leaves 60 and goes on,
    // 50 against 50 leaves 0 and gives the message. A closed or empty partner list gets the same
    // message.
    if (!firmad.isActive() || firmad.isEmpty() || !((amount("VOLG") - amount("ETTEMAKS")) > zq::Decimal())) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                               QStringLiteral("Partneril pole võlga."), QString());
        return;
    }
    if (m_host)
        m_host->KoostaMeenutuskiri(firmad.value(QStringLiteral("PART_ID")).toInt(),
                                   firmad.value(QStringLiteral("NIMI")).toString().trimmed());
}

void TfmReskontraKanneMitmele::OpenLists(int flags) {
    // An empty id field means 0, the same value the base window passes for no id filter. Text that
    // is not a number also becomes 0.
    const QString id = edID->text().trimmed();
    frame()->OpenLists(flags, id.isEmpty() ? 0 : id.toInt(), edKood->text().trimmed(),
                       edNimi->text().trimmed(), cbFirmadAinultVolaga->isChecked(),
                       cbFirmadAinultEttemaksuga->isChecked(), QString(), cbKoikPartnerid->isChecked());
}

void TfmReskontraKanneMitmele::RefreshFrame() {
    // Search fields and partner list can be used only in state 1, so the user cannot switch
    // partner from here in any other state.
    topPanel()->setEnabled(frame()->GetJagamiseOlek() == 1);
    TfmReskontraKanne::RefreshFrame();
}

void TfmReskontraKanneMitmele::SetPartner(int partId, const QString& kood, const QString& nimi) {
    frame()->SetPartner(partId, kood, nimi);
}

bool TfmReskontraKanneMitmele::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    QTableView* volad = frame()->debtGrid();
    QTableView* maksed = frame()->paymentGrid();
    // The focused grid decides what is exported. With the focus elsewhere no grid is added, though
    // the result is still true.
    QWidget* focused = QApplication::focusWidget();
    if (focused == volad || focused == maksed || focused == grFirmad) {
        if (focused == volad)
            module.AddGrid(volad, QStringLiteral("Võlad"), true, false, true, true);
        else if (focused == maksed)
            module.AddGrid(maksed, QStringLiteral("Maksed"), true, false, true, true);
        // Reached for all three grids, so the partners follow the debts or payments, or stand
        // alone when their own grid has the focus.
        module.AddGrid(grFirmad, QStringLiteral("Firmad"), true, false, true, true);
    }
    // The grids shown change with the focus: the next run chooses afresh.
    module.SetResetAfterExport(true);
    return true;
}

void TfmReskontraKanneMitmele::btOtsiFirmadClick() {
    OpenLists(ResAllLists);
}

// The caller receives a bound window with its lists loaded and has to show it. A side other than 1
// or 2 throws before anything is created.
TfmReskontraKanneMitmele* OpenReskontraKanneMitmele(zq::ui::TWindowServices& services, zq::db::Database& db,
                                                    int side, ResRateSource rates,
                                                    TReskontraMitmeleHost* host, QWidget* owner) {
    if (side != 1 && side != 2)
        throw zq::util::EZQError(QStringLiteral("Ootamatu vola poole väärtus"));
    auto* dm = new TdmReskontraKanne(db, zq::util::getUserDialogs());
    // Side and rates are set before binding, because SetReskontraKanne reads the side to decide on
    // the reminder action, and the first OpenLists follows straight after.
    dm->SetVolaPool(side);
    dm->SetRateSource(std::move(rates));
    // Declared outside the try block so that the handler can ask whether the window already holds
    // the module.
    std::unique_ptr<TfmReskontraKanneMitmele> window;
    try {
        window = std::make_unique<TfmReskontraKanneMitmele>(services, owner, host);
        window->setWindowTitle(side == 2 ? QStringLiteral("Müügireskontra")
                                         : QStringLiteral("Ostureskontra"));
        window->SetReskontraKanne(dm);
    } catch (...) {
        // Until the window holds the module nobody else would free it, so it is deleted here. Once
        // bound, the window's destructor gives it back during unwinding, and deleting it here as
        // well would free it twice.
        if (!window || !window->GetReskontraKanne())
            delete dm;
        throw;
    }
    // A failure while loading destroys the window through the unique_ptr, and the window releases
    // the module.
    window->OpenLists(ResAllLists);
    return window.release();
}

} // namespace zq::subledger
