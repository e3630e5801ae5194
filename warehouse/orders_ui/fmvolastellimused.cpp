/*
 * Shows undelivered sales or purchase orders in three linked grids, the direction being fixed when
 * the window is created. Otsi turns the filter controls into an OpenOrderFilter, reads the summary
 * lines and arranges them in m_listid as an upper and a lower list. From there control runs down
 * one way: showLists fills the upper grid, upperChanged picks the lower lines that belong to its
 * current row, and lowerChanged reads the order rows of the current lower line. m_filter keeps the
 * filter of the last search, and refreshes, columns and order rows go by it, not by what the
 * controls hold now.
 */
#include "warehouse/orders_ui/fmvolastellimused.h"

#include "core/db/dataset.h"
#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/report_grid.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders/volastellimusedrun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zq::orders {

using zq::util::_;

namespace {

// Gives -1 when the grid has no current row, so callers must check the result before using it as
// an index.
int currentRow(const QTableView* grid) {
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace

TfmVolasTellimused::TfmVolasTellimused(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                                       TVolasTellimusedHost& host, QWidget* owner, TellSuund suund)
    : TfmOrderRunWindow(windows, std::move(services), host, owner)
    , m_suund(suund) {
    setObjectName(suund == TellSuund::Myyk ? QStringLiteral("fmVolasMyygiTellimused")
                                           : QStringLiteral("fmVolasOstuTellimused"));
    setWindowTitle(suund == TellSuund::Myyk ? _("Võlas müügitellimused") : _("Võlas ostutellimused"));
    // The panels built here depend on m_suund, which the initializer list has already set.
    build();
    hideOutputMenus();
}

TfmVolasTellimused::~TfmVolasTellimused() = default;

void TfmVolasTellimused::build() {
    // The models come first because each grid is created on its model. They are children of the
    // window, which deletes them.
    m_upper = new TVolasTellimusedModel(this);
    m_lower = new TVolasTellimusedModel(this);
    m_orderRows = new TTellimusteReadModel(this);
    QWidget* filter = buildFilterPanel();
    DBGrid1 = zq::ui::makeReadOnlyGrid(this, QStringLiteral("DBGrid1"), m_upper);
    DBGrid2 = zq::ui::makeReadOnlyGrid(this, QStringLiteral("DBGrid2"), m_lower);
    dgrAruRead = zq::ui::makeReadOnlyGrid(this, QStringLiteral("dgrAruRead"), m_orderRows);
    auto* upperBox = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upperBox);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(DBGrid1, 1);
    upperLayout->addWidget(buildArvedPanel());
    auto* rowsBox = new QWidget(this);
    auto* rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->addWidget(dgrAruRead, 1);
    btAvaTellimus = new QPushButton(_("Ava tellimus"), rowsBox);
    btAvaTellimus->setObjectName(QStringLiteral("btAvaTellimus"));
    // It stays disabled until showLists has rows to offer.
    btAvaTellimus->setEnabled(false);
    rowsLayout->addWidget(btAvaTellimus, 0, Qt::AlignLeft);
    Splitter2 = new QSplitter(Qt::Vertical, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->addWidget(DBGrid2);
    Splitter2->addWidget(rowsBox);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(upperBox);
    Splitter1->addWidget(Splitter2);
    // The base's layout holds the menu bar.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(filter);
    // The stretch of 1 gives the grids all spare height, while the filter panel keeps its own.
    layout->addWidget(Splitter1, 1);
    resize(900, 640);

    // A view has its selection model only once a model is set, and setting another model would
    // replace it. These connections therefore follow the creation of the grids and would be lost
    // if a grid got a new model later.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { zq::ui::runGuarded([this] { upperChanged(); }); });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { zq::ui::runGuarded([this] { lowerChanged(); }); });
    // The three grids and the button share one double-click handler, which tells them apart by
    // sender(). The event filter gives the grids Ctrl+J as well.
    for (QTableView* grid : {DBGrid1, DBGrid2, dgrAruRead}) {
        zq::ui::connectGuarded(grid, &QTableView::doubleClicked, this,
                               &TfmVolasTellimused::dgrAruReadDblClick);
        grid->installEventFilter(this);
    }
    zq::ui::connectGuarded(btAvaTellimus, &QPushButton::clicked, this,
                           &TfmVolasTellimused::dgrAruReadDblClick);
}

QWidget* TfmVolasTellimused::buildFilterPanel() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    const auto edit = [panel](const char* name, const QString& hint = {}) {
        return newFilterEdit(panel, name, hint);
    };
    const bool sales = m_suund == TellSuund::Myyk;
    lblPartner = new QLabel(sales ? _("Klient:") : _("Tarnija:"), panel);
    edPartner = edit("edPartner");
    edArtHankija = edit("edArtHankija", _("Artiklikaardil näidatud põhitarnija"));
    edArtikkel = edit("edArtikkel");
    edArtGrupp = edit("edArtGrupp", _("Artikligrupp"));
    edLadu = edit("edLadu", _("Laojääk selles laos või üle kõigi ladude"));
    cbTarneKohadEraldi = new QCheckBox(_("Tarnekohad eraldi"), panel);
    cbTarneKohadEraldi->setObjectName(QStringLiteral("cbTarneKohadEraldi"));
    rgrGrupeeriPartArt = new QComboBox(panel);
    rgrGrupeeriPartArt->setObjectName(QStringLiteral("rgrGrupeeriPartArt"));
    // The order of the entries matters, as the code goes by index: 0 groups by partner and 1 by
    // item, in readFilter and in rgrGrupeeriPartArtChange.
    rgrGrupeeriPartArt->addItems({_("Partner / Artikkel"), _("Artikkel / Partner")});
    cbAinultPositVolg = new QCheckBox(_("Ainult posit.võlaga"), panel);
    cbAinultPositVolg->setObjectName(QStringLiteral("cbAinultPositVolg"));
    cbTellimusedEraldi = new QCheckBox(_("Tellimused eraldi"), panel);
    cbTellimusedEraldi->setObjectName(QStringLiteral("cbTellimusedEraldi"));
    lblTarneTahtaeg = new QLabel(_("Tarnetähtaeg:"), panel);
    edTarneTahtaegAlates = edit("edTarneTahtaegAlates");
    edTarneTahtaegKuni = edit("edTarneTahtaegKuni");
    // One handler serves both date buttons, so each connection captures its own edit by value; the
    // loop variable is gone when the button is clicked.
    for (zq::db::TEditBtn* date : {edTarneTahtaegAlates, edTarneTahtaegKuni})
        zq::ui::connectGuarded(date, &zq::db::TEditBtn::btnClick, this,
                               [this, date] { edTarneTahtaegKuniBtnClick(date); });
    btOtsi = new QPushButton(_("O&tsi"), panel);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    btPuhasta = new QPushButton(_("&Puhasta"), panel);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));

    grid->addWidget(lblPartner, 0, 0);
    grid->addWidget(edPartner, 0, 1);
    grid->addWidget(new QLabel(_("Artikkel:"), panel), 0, 2);
    grid->addWidget(edArtikkel, 0, 3);
    grid->addWidget(new QLabel(_("Art.grupp:"), panel), 0, 4);
    grid->addWidget(edArtGrupp, 0, 5);
    grid->addWidget(new QLabel(_("Ladu:"), panel), 1, 0);
    grid->addWidget(edLadu, 1, 1);
    grid->addWidget(new QLabel(_("Grupeeri"), panel), 1, 2);
    grid->addWidget(rgrGrupeeriPartArt, 1, 3);
    grid->addWidget(cbTarneKohadEraldi, 1, 4);
    grid->addWidget(cbAinultPositVolg, 1, 5);
    grid->addWidget(lblTarneTahtaeg, 2, 0);
    grid->addWidget(edTarneTahtaegAlates, 2, 1);
    grid->addWidget(new QLabel(_("-kuni:"), panel), 2, 2);
    grid->addWidget(edTarneTahtaegKuni, 2, 3);
    grid->addWidget(cbTellimusedEraldi, 2, 4);
    grid->addWidget(new QLabel(_("Art.tarnija:"), panel), 0, 6);
    grid->addWidget(edArtHankija, 0, 7);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btOtsi);
    buttons->addWidget(btPuhasta);
    grid->addLayout(buttons, 2, 5);
    // Dates and orders apart exist only where deliveries name the order rows.
    for (QWidget* w : std::initializer_list<QWidget*>{cbTellimusedEraldi, lblTarneTahtaeg,
                                                      edTarneTahtaegAlates, edTarneTahtaegKuni})
        w->setVisible(sales);
    // This label has no member of its own and is found by its place in the grid, so the position
    // must match the one where it was added above.
    grid->itemAtPosition(2, 2)->widget()->setVisible(sales);
    // Watching these controls lets eventFilter start the search on Enter and show the stock on
    // Ctrl+J from each of them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edPartner, edArtHankija, edArtikkel, edArtGrupp, edLadu,
                                         edTarneTahtaegAlates, edTarneTahtaegKuni, cbTarneKohadEraldi,
                                         cbAinultPositVolg, cbTellimusedEraldi, rgrGrupeeriPartArt})
        w->installEventFilter(this);
    // The lookup kinds of the broker: partners, items, item groups, own
    // warehouses.
    connectLookups({{edPartner, 14}, {edArtHankija, 14}, {edArtikkel, 9}, {edArtGrupp, 10}, {edLadu, 8}});
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmVolasTellimused::Otsi);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmVolasTellimused::btPuhastaClick);
    // currentIndexChanged also fires when code sets the index, so a grouping changed by the save
    // list updates the "Tellimused eraldi" box just as a user's choice does.
    connect(rgrGrupeeriPartArt, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TfmVolasTellimused::rgrGrupeeriPartArtChange);
    return panel;
}

// The panel is built for purchases too and merely hidden there, so the code that enables its
// buttons, reads its boxes or registers them needs no null checks.
QWidget* TfmVolasTellimused::buildArvedPanel() {
    panArved = new QWidget(this);
    panArved->setObjectName(QStringLiteral("panArved"));
    auto* row = new QHBoxLayout(panArved);
    row->setContentsMargins(0, 0, 0, 0);
    btArvedKoigile = new QPushButton(_("Arved kõigile"), panArved);
    btArvedKoigile->setObjectName(QStringLiteral("btArvedKoigile"));
    btArvePartnerile = new QPushButton(_("Arve ühele"), panArved);
    btArvePartnerile->setObjectName(QStringLiteral("btArvePartnerile"));
    cbLubaOsitiTarne = new QCheckBox(_("Ositi tarne ok"), panArved);
    cbLubaOsitiTarne->setObjectName(QStringLiteral("cbLubaOsitiTarne"));
    cbTellimusedValikuliselt = new QCheckBox(_("Valikuliselt"), panArved);
    cbTellimusedValikuliselt->setObjectName(QStringLiteral("cbTellimusedValikuliselt"));
    cbTellimusedValikuliselt->setToolTip(_("Luba valida tellimused, millele koondtarne teha"));
    cbLubaLaduMiinusesseTarne = new QCheckBox(_("Miinusesse ok"), panArved);
    cbLubaLaduMiinusesseTarne->setObjectName(QStringLiteral("cbLubaLaduMiinusesseTarne"));
    cbLubaLaduMiinusesseTarne->setToolTip(_("Luba tarnida üle laojäägi (laojääki ei vaata)"));
    for (QWidget* w : std::initializer_list<QWidget*>{btArvedKoigile, btArvePartnerile, cbLubaOsitiTarne,
                                                      cbTellimusedValikuliselt, cbLubaLaduMiinusesseTarne})
        row->addWidget(w);
    row->addStretch();
    // Nothing can be delivered before a search; showLists enables both buttons when there are rows
    // grouped by partner.
    btArvedKoigile->setEnabled(false);
    btArvePartnerile->setEnabled(false);
    panArved->setVisible(m_suund == TellSuund::Myyk);
    zq::ui::connectGuarded(btArvedKoigile, &QPushButton::clicked, this, [this] { StartGeneration(true); });
    zq::ui::connectGuarded(btArvePartnerile, &QPushButton::clicked, this, [this] { StartGeneration(false); });
    // clicked is emitted for the user's clicks and not for setChecked, so the selection mode
    // changes only when the user works the box.
    connect(cbTellimusedValikuliselt, &QCheckBox::clicked, this,
            &TfmVolasTellimused::cbTellimusedValikuliseltClick);
    return panArved;
}

// Each direction has its own section, so the sales and purchase windows do not overwrite each
// other's saved filters.
QString TfmVolasTellimused::GetSaveSection() {
    return m_suund == TellSuund::Myyk ? QStringLiteral("VOLAS_MYYGI_TELL")
                                      : QStringLiteral("VOLAS_OSTU_TELL");
}

void TfmVolasTellimused::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->OnGetIniFileName = [this] { return GetIniFileName(); };
    SaveList->AddComponent(Splitter1, QString(), QString());
    SaveList->AddComponent(Splitter2, QString(), QString());
    SaveList->AddComponent(edPartner, QStringLiteral("PARTNER"), QString());
    SaveList->AddComponent(edArtHankija, QStringLiteral("HANKIJA"), QString());
    SaveList->AddComponent(edArtikkel, QStringLiteral("ARTIKKEL"), QString());
    SaveList->AddComponent(edArtGrupp, QStringLiteral("ART_GRUPP"), QString());
    // The default warehouse comes from the host, so clearing the filter brings that warehouse back
    // instead of an empty edit.
    SaveList->AddComponent(edLadu, QStringLiteral("LADU"), m_host.DefaultLadu());
    SaveList->AddComponent(cbTarneKohadEraldi, QStringLiteral("TARNEKOHAD_ERALDI"), QStringLiteral("true"));
    SaveList->AddComponent(rgrGrupeeriPartArt, QStringLiteral("GRUPEERI"), QString());
    SaveList->AddComponent(cbAinultPositVolg, QStringLiteral("AINULT_POSIT_VOLG"), QString());
    // The box is hidden for purchases, so it is saved for sales only.
    if (m_suund == TellSuund::Myyk)
        SaveList->AddComponent(cbTellimusedEraldi, QStringLiteral("TELLIMUSED_ERALDI"),
                               QStringLiteral("true"));
    // Of the delivery boxes only this one is registered; "Valikuliselt" and "Miinusesse ok" are
    // not stored here.
    SaveList->AddComponent(cbLubaOsitiTarne, QStringLiteral("OSITI_TARNE_LUBATUD"), QString());
    // The defaults can be applied only after the controls above are in the list.
    SaveList->SetDefaults();
}

void TfmVolasTellimused::btPuhastaClick() {
    SaveList->SetDefaults();
    // The date edits are not in the save list, so SetDefaults does not reach them and they are
    // emptied by hand.
    edTarneTahtaegAlates->clear();
    edTarneTahtaegKuni->clear();
}

void TfmVolasTellimused::rgrGrupeeriPartArtChange() {
    // Orders can be listed apart only when grouped by partner. The box is hidden, not unticked, so
    // its state returns with the grouping, and readFilter must ignore it meanwhile.
    cbTellimusedEraldi->setVisible(m_suund == TellSuund::Myyk && rgrGrupeeriPartArt->currentIndex() == 0);
}

void TfmVolasTellimused::cbTellimusedValikuliseltClick() {
    // In MultiSelection each click adds or removes one row, which lets the user pick several
    // orders. Back in single mode the rows picked so far are dropped, so that no multiple
    // selection lingers.
    DBGrid1->setSelectionMode(cbTellimusedValikuliselt->isChecked() ? QAbstractItemView::MultiSelection
                                                                    : QAbstractItemView::SingleSelection);
    if (!cbTellimusedValikuliselt->isChecked())
        DBGrid1->clearSelection();
}

bool TfmVolasTellimused::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only Shift, Ctrl and Alt are looked at. The Enter of the number pad carries a keypad
        // modifier, which would otherwise make it fail the test for no modifiers below.
        const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_J && mods == Qt::ControlModifier) {
            zq::ui::runGuarded([this] { ShowArtLaojaagid(); });
            // Returning true ends the key press here, so the watched control does not see Ctrl+J.
            return true;
        }
        const bool isGrid = watched == DBGrid1 || watched == DBGrid2 || watched == dgrAruRead;
        // Enter in a grid does not start a search; it goes on to the base like the other keys.
        if (enter && mods == Qt::NoModifier && !isGrid) {
            zq::ui::runGuarded([this] { Otsi(); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

OpenOrderFilter TfmVolasTellimused::readFilter() {
    OpenOrderFilter f;
    f.suund = m_suund;
    const QString ladu = edLadu->text().trimmed();
    bool ok = true;
    // An empty edit gives -1, meaning no warehouse was named. "12" gives 12, while "12a" clears ok
    // and ends the search with the message below.
    f.laduId = ladu.isEmpty() ? -1 : ladu.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(_("'%1' ei ole sobiv täisarv").arg(ladu));
    f.groupByItem = rgrGrupeeriPartArt->currentIndex() == 1;
    f.locationsApart = cbTarneKohadEraldi->isChecked();
    // Delivery dates are read for sales only, as purchases hide the edits. An empty edit leaves
    // its date unset, and text that cannot be read as a date aborts the search.
    if (m_suund == TellSuund::Myyk) {
        const QString separators = m_orderServices.dm->Preferences().DateSeparators();
        for (auto [edit, date] :
             {std::pair{edTarneTahtaegAlates, &f.tarneAlates}, std::pair{edTarneTahtaegKuni, &f.tarneKuni}})
            if (!edit->text().trimmed().isEmpty() && !zq::ledger::ReadDateEdit(*date, *edit, separators))
                zq::db::abortAction();
    }
    // Partner, supplier and group are ids: anything else ends the search.
    f.partId = filterId(edPartner->text());
    f.hankijaId = filterId(edArtHankija->text());
    f.artGrupId = filterId(edArtGrupp->text());
    // The item stays text, unlike the partner, supplier and group, which go through filterId.
    f.artId = edArtikkel->text().trimmed();
    f.positiveOnly = cbAinultPositVolg->isChecked();
    // All three conditions are needed because the box may still be ticked while hidden: grouped by
    // item, a ticked box still gives false.
    f.ordersApart = m_suund == TellSuund::Myyk && !f.groupByItem && cbTellimusedEraldi->isChecked();
    if (f.ordersApartOn())
        cbTarneKohadEraldi->setChecked(true);
    return f;
}

void TfmVolasTellimused::Otsi() {
    // The filter is read before anything else, so a bad entry throws while the old lists and
    // m_filter are still untouched.
    const OpenOrderFilter f = readFilter();
    zq::util::TMyHourGlass wait;
    // The same upper row again when the grouping stays.
    std::optional<OpenOrderLine> keep;
    // The current row is carried over only under the same grouping, since a partner row has no
    // counterpart among item rows. It is copied, because showLists replaces the model's rows
    // before it looks for the match.
    if (m_searched && f.groupByItem == m_filter.groupByItem && currentRow(DBGrid1) >= 0)
        keep = m_upper->rows()[size_t(currentRow(DBGrid1))];
    // The result goes into a local first. If the query throws, m_filter and m_listid still belong
    // together and the window keeps showing the earlier search.
    const std::vector<OpenOrderLine> lines = TOpenOrderQueries::readSummary(*trAruanne, f);
    m_filter = f;
    m_searched = true;
    m_listid = buildVolasTellimusedListid(lines, f);
    showLists(keep ? &*keep : nullptr);
}

void TfmVolasTellimused::RefreshData() {
    // Without an earlier search there is no filter to repeat, so the lists stay empty.
    if (!m_searched)
        return;
    zq::util::TMyHourGlass wait;
    std::optional<OpenOrderLine> keep;
    if (currentRow(DBGrid1) >= 0)
        keep = m_upper->rows()[size_t(currentRow(DBGrid1))];
    // The filter of the last search is used, so entries typed since then have no effect until
    // Otsi. The grouping cannot have changed either, so the kept row needs no such check here.
    const std::vector<OpenOrderLine> lines = TOpenOrderQueries::readSummary(*trAruanne, m_filter);
    m_listid = buildVolasTellimusedListid(lines, m_filter);
    showLists(keep ? &*keep : nullptr);
}

// Builds one set of columns for partner lines and one for item lines, then gives them to the upper
// and lower models according to the grouping. It looks at the lines in m_listid, so that must be
// filled first.
void TfmVolasTellimused::setColumns() {
    const bool sales = m_suund == TellSuund::Myyk;
    const OpenOrderFilter& f = m_filter;
    // Both headings belong to the same field: with orders apart a line stands for one order and
    // shows that order's date, otherwise the oldest order's.
    const QString vanim = f.ordersApartOn() ? QStringLiteral("TellKuup") : QStringLiteral("VanimTellimus");
    const std::vector<TVolasVeerg> quantities = {
        {QStringLiteral("M_TELL_KOGUS"),
         sales ? QStringLiteral("MüügiTellimusi") : QStringLiteral("OstuTellimusi")},
        {QStringLiteral("M_TARNE_KOGUS"),
         sales ? QStringLiteral("MüügiTarneid") : QStringLiteral("OstuTarneid")},
        {QStringLiteral("M_TELL_VOLG"), sales ? QStringLiteral("MüügiVõlg") : QStringLiteral("OstuVõlg")}};
    std::vector<TVolasVeerg> partner = {
        {QStringLiteral("PART_ID"), QStringLiteral("PartnID")},
        {QStringLiteral("PART_NIMI"), sales ? QStringLiteral("KliendiNimi") : QStringLiteral("TarnijaNimi")}};
    if (f.locationsApartOn())
        partner.push_back({QStringLiteral("PART_KOHT_NIMI"), sales ? QStringLiteral("Kliendi_tarnekoht")
                                                                   : QStringLiteral("Tarnija_tegevuskoht")});
    if (f.ordersApartOn()) {
        partner.push_back({QStringLiteral("DOK_TEG_NIMI"), QStringLiteral("Dokument")});
        partner.push_back({QStringLiteral("DOK_TEG_NR"), QStringLiteral("DokNr")});
        // The reference number and delivery date columns appear only if at least one partner line
        // has a value, so the grid is not widened by empty columns.
        const auto any = [this](auto has) {
            return std::any_of(m_listid.partnerid.begin(), m_listid.partnerid.end(), has);
        };
        if (any([](const OpenOrderLine& l) { return !l.viitenumber.trimmed().isEmpty(); }))
            partner.push_back({QStringLiteral("VIITENUMBER"), QStringLiteral("ViiteNumber")});
        if (any([](const OpenOrderLine& l) { return l.tarnetahtaeg.isValid(); }))
            partner.push_back({QStringLiteral("TARNETAHTAEG"), QStringLiteral("Tarnetähtaeg")});
        partner.push_back({QStringLiteral("SELGITUS"), QStringLiteral("TellSelgitus")});
        partner.push_back({QStringLiteral("L_DOK_KIRJELDUS1"), QStringLiteral("TellKirjeldus1")});
    }
    // Partner lines carry quantities only when they are the lower list, under an item. As the
    // upper list they just name the partner or the order, and the amounts stand in the item lines
    // below.
    if (f.groupByItem)
        partner.insert(partner.end(), quantities.begin(), quantities.end());
    partner.push_back({QStringLiteral("VANIM_TELLIMUS"), vanim});
    std::vector<TVolasVeerg> items = {{QStringLiteral("ART_ID"), QStringLiteral("ArtID")},
                                      {QStringLiteral("ART_NIMI"), QStringLiteral("ArtikliNimi")},
                                      {QStringLiteral("YHIK"), QStringLiteral("Ühik")}};
    items.insert(items.end(), quantities.begin(), quantities.end());
    items.push_back({QStringLiteral("LAOJAAK"), QStringLiteral("LaoJääk")});
    items.push_back({QStringLiteral("VANIM_TELLIMUS"), vanim});
    // Grouping by item swaps the two sets: items above and partners below.
    m_upper->setColumns(f.groupByItem ? items : partner);
    m_lower->setColumns(f.groupByItem ? partner : items);
}

void TfmVolasTellimused::showLists(const OpenOrderLine* keep) {
    // Columns depend on the new filter and lines, so they are set before the rows are shown.
    setColumns();
    const bool sales = m_suund == TellSuund::Myyk;
    m_upper->setRows(m_listid.upper(), sales);
    // The first row becomes current unless the kept one is found below; -1 means there is no row
    // to select.
    int at = m_listid.upper().empty() ? -1 : 0;
    if (keep) {
        for (size_t i = 0; i < m_listid.upper().size(); ++i) {
            const OpenOrderLine& l = m_listid.upper()[i];
            // The key follows the grouping: the item, the order's document or the partner. With
            // orders apart the partner would not do, since partner 5 may have rows for documents
            // 101 and 102 and only the document id tells them apart.
            if (m_filter.groupByItem ? l.artId == keep->artId
                                     : (m_filter.ordersApartOn() ? l.lDokHeadId == keep->lDokHeadId
                                                                 : l.partId == keep->partId)) {
                at = int(i);
                break;
            }
        }
    }
    if (at >= 0)
        DBGrid1->setCurrentIndex(m_upper->index(at, 0));
    // Called directly because the selection signal cannot be relied on: with an empty list no row
    // is set, and the lower grids must still be emptied.
    upperChanged();
    const bool rows = !m_listid.upper().empty();
    // Deliveries are made per partner, so both buttons stay off when the upper list shows items.
    btArvedKoigile->setEnabled(rows && !m_filter.groupByItem);
    btArvePartnerile->setEnabled(rows && !m_filter.groupByItem);
    btAvaTellimus->setEnabled(rows);
    // Making a row current also selects it. When orders are picked by hand the selection must
    // start empty, or the first row would count as picked. The current row itself stays, so the
    // lower lists do too.
    if (cbTellimusedValikuliselt->isChecked())
        DBGrid1->clearSelection();
}

void TfmVolasTellimused::upperChanged() {
    m_lowerRows = m_listid.lowerOf(currentRow(DBGrid1), m_filter);
    std::vector<OpenOrderLine> rows;
    for (const int i : m_lowerRows)
        rows.push_back(m_listid.lower()[size_t(i)]);
    m_lower->setRows(std::move(rows), m_suund == TellSuund::Myyk);
    if (m_lower->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_lower->index(0, 0));
    // Called even if the current index did not change, since the same row number may now show
    // another line, and an empty lower list must clear the order rows.
    lowerChanged();
}

void TfmVolasTellimused::lowerChanged() {
    const int row = currentRow(DBGrid2);
    std::vector<OpenOrderRow> orderRows;
    // The order rows are read from the database each time the current lower row changes. Without a
    // valid row nothing is read and the third grid is emptied.
    if (row >= 0 && row < m_lower->rowCount())
        orderRows = TOpenOrderQueries::readOrderRows(*trAruanne, m_filter, m_lower->rows()[size_t(row)]);
    m_orderRows->setRows(std::move(orderRows), m_suund == TellSuund::Myyk);
}

void TfmVolasTellimused::dgrAruReadDblClick() {
    // For the button the cast gives null, so both grid tests below fail and the current order row
    // is opened.
    auto* grid = qobject_cast<QTableView*>(sender());
    // On the stock column: the stock per warehouse instead of the order.
    if (grid == DBGrid1 || grid == DBGrid2) {
        const auto* model = static_cast<const TVolasTellimusedModel*>(grid->model());
        const QModelIndex at = grid->currentIndex();
        // This check comes before the one on the upper grid, so a double click on the stock column
        // also works when the upper list shows items.
        if (at.isValid() && at.column() == model->fieldColumn(QStringLiteral("LAOJAAK"))) {
            ShowArtLaojaagid();
            return;
        }
    }
    // An upper row stands for a single order only when orders are listed apart; otherwise it has
    // no document to open.
    if (grid == DBGrid1 && !m_filter.ordersApartOn())
        return;
    // The document comes from the current row of the order rows grid, whichever grid was clicked.
    const int row = currentRow(dgrAruRead);
    if (row < 0 || row >= int(m_orderRows->rows().size()))
        return;
    const OpenOrderRow& order = m_orderRows->rows()[size_t(row)];
    // A row without a document id opens nothing. The row number goes along with the id, so the
    // host knows which order row is meant.
    if (order.lDokHeadId > 0)
        m_host.OpenLDok(order.lDokHeadId, order.lDokReaNum);
}

} // namespace zq::orders
