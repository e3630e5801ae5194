/*
 * Shows which items need ordering, grouped by supplier, and offers to make purchase orders from
 * them. A search turns the filter panel into a VajaOstuTellFilter, loads the proposal m_ettepanek
 * with it in the base's report transaction and passes the result to two table models. The upper
 * grid lists suppliers; its current row decides which items the lower grid shows. The models hold
 * only pointers to the proposal's rows, so showLists has to follow each Load.
 */
#include "warehouse/orders_ui/fmvajaostutell.h"

#include "core/db/dataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/report_grid.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/orders/openorderqueries.h"
#include "warehouse/orders/vajaostutellrun.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::orders {

using zq::util::_;

namespace {

// Writes a quantity with the decimal separator of the user's format settings, so the grid matches
// other entries.
QString quantity(const zq::Decimal& d) {
    return d.toString(zq::util::getFormatSettings().decimalSeparator);
}

} // namespace

// The supplier list: the rows shown by the proposal's filter.
class TVajaPartnerModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The model does not own the rows. Whoever replaces the data behind the pointers must call
    // this again before the grid reads it. The reset also makes the view drop its current row, so
    // the caller has to set one anew.
    void setRows(std::vector<const VajaPartner*> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<const VajaPartner*>& rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent means a cell, and cells of a flat table have no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole || index.row() >= int(m_rows.size()))
            return {};
        const VajaPartner& p = *m_rows[size_t(index.row())];
        return index.column() == 0 ? QVariant(p.partId) : QVariant(p.partNimi);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return _(section == 0 ? QStringLiteral("PartnID") : QStringLiteral("TarnijaNimi"));
    }

private:
    std::vector<const VajaPartner*> m_rows;
};

// The item list of the current supplier; the stock is red when negative.
class TVajaArtikkelModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Takes pointers on the same terms as the supplier model; an empty vector clears the list.
    void setRows(std::vector<const VajaArtikkel*> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<const VajaArtikkel*>& rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    // Columns 0 to 11 carry values and headings; the thirteenth, column 12, stays blank.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 13; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        const VajaArtikkel& a = *m_rows[size_t(index.row())];
        // Only the stock in column 3 is coloured: -2 is red, while 0 and 5 keep the grid's own
        // colour.
        if (role == Qt::ForegroundRole)
            return index.column() == 3 && a.laojaak.isNegative() ? QVariant(QColor(Qt::red)) : QVariant();
        // The cast to int gives the view the plain number it expects for this role.
        if (role == Qt::TextAlignmentRole && index.column() >= 3 && index.column() <= 11)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        // The case numbers must stay in step with the names array in headerData: a column moved
        // here but not there would stand under the wrong heading.
        switch (index.column()) {
        case 0:
            return a.artId;
        case 1:
            return a.artNimi;
        case 2:
            return a.yhik;
        case 3:
            return quantity(a.laojaak);
        case 4:
            return quantity(a.minKogus);
        case 5:
            return quantity(a.mTellVolg);
        case 6:
            return quantity(a.oTellVolg);
        case 7:
            return quantity(a.vajalikKogus);
        case 8:
            return quantity(a.minTellimus);
        case 9:
            return quantity(a.tellKordsuseKogus);
        case 10:
            return quantity(a.tellKogus);
        case 11:
            return a.partArtId;
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Indexed by column and kept untranslated; the translation is looked up whenever the view
        // asks for a heading. The names hold letters outside ASCII, hence fromUtf8.
        static const char* const names[] = {
            "ArtID",       "ArtikliNimi",       "Ühik",         "LaoJääk",
            "MinLaoJääk",  "MüügiTellVõlg",     "OstuTellVõlg", "VajalikKogus",
            "MinTellimus", "TellKoguseKordsus", "TellKogus",    "TarnijaArtKood"};
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 12)
            return {};
        return _(QString::fromUtf8(names[section]));
    }

private:
    std::vector<const VajaArtikkel*> m_rows;
};

TfmVajaOstuTell::TfmVajaOstuTell(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                                 TVolasTellimusedHost& host, QWidget* owner)
    : TfmOrderRunWindow(windows, std::move(services), host, owner) {
    setObjectName(QStringLiteral("fmVajaOstuTell"));
    setWindowTitle(_("Vajalikud ostutellimused"));
    // The models must exist before the grids that show them; as children of the window they are
    // deleted with it.
    m_partnerid = new TVajaPartnerModel(this);
    m_artiklid = new TVajaArtikkelModel(this);
    QWidget* filter = buildFilterPanel();
    DBGrid1 = zq::ui::makeReadOnlyGrid(this, QStringLiteral("DBGrid1"), m_partnerid);
    DBGrid2 = zq::ui::makeReadOnlyGrid(this, QStringLiteral("DBGrid2"), m_artiklid);
    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    btArvedKoigile = new QPushButton(_("Tellimus kõigile"), upper);
    btArvedKoigile->setObjectName(QStringLiteral("btArvedKoigile"));
    btArvePartnerile = new QPushButton(_("Tellimus ühele"), upper);
    btArvePartnerile->setObjectName(QStringLiteral("btArvePartnerile"));
    // Nothing can be ordered until a search has found a supplier; showLists then enables both
    // buttons.
    btArvedKoigile->setEnabled(false);
    btArvePartnerile->setEnabled(false);
    buttons->addWidget(btArvedKoigile);
    buttons->addWidget(btArvePartnerile);
    buttons->addStretch();
    upperLayout->addLayout(buttons);
    gridSplitter = new QSplitter(Qt::Vertical, this);
    gridSplitter->setObjectName(QStringLiteral("Splitter1"));
    gridSplitter->addWidget(upper);
    gridSplitter->addWidget(DBGrid2);
    // The base class has already given the window its layout, and the cast relies on that being a
    // QVBoxLayout.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(filter);
    layout->addWidget(gridSplitter, 1);
    resize(900, 600);
    // Connected only after the grid has its model, since a view gets a new selection model with
    // each setModel. Both moving through the suppliers and setting the row from code arrive here.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { zq::ui::runGuarded([this] { partnerChanged(); }); });
    // The flag tells AlustaTellimusi which button was pressed: true for orders to all suppliers,
    // false for an order to one.
    zq::ui::connectGuarded(btArvedKoigile, &QPushButton::clicked, this, [this] { AlustaTellimusi(true); });
    zq::ui::connectGuarded(btArvePartnerile, &QPushButton::clicked, this, [this] { AlustaTellimusi(false); });
    hideOutputMenus();
}

TfmVajaOstuTell::~TfmVajaOstuTell() = default;

// Builds the edits, boxes and buttons as children of the panel, then wires them. The caller puts
// the returned panel into the window's layout.
QWidget* TfmVajaOstuTell::buildFilterPanel() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    const auto edit = [panel](const char* name, const QString& hint = {}) {
        return newFilterEdit(panel, name, hint);
    };
    edArtHankija = edit("edArtHankija");
    edArtGrupp = edit("edArtGrupp");
    edTarneTahtaegKuni = edit("edTarneTahtaegKuni", _("Müügitellimuse tarnetähtaeg kuni"));
    edOmaLadu = edit("edOmaLadu");
    cbAinultTellimistVajavad = new QCheckBox(_("Ainult tellimist vajavad"), panel);
    cbAinultTellimistVajavad->setObjectName(QStringLiteral("cbAinultTellimistVajavad"));
    cbKoikLaod = new QCheckBox(_("Kõk laod kokku"), panel);
    cbKoikLaod->setObjectName(QStringLiteral("cbKoikLaod"));
    btOtsi = new QPushButton(_("O&tsi"), panel);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    btPuhasta = new QPushButton(_("&Puhasta"), panel);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));
    grid->addWidget(new QLabel(_("Art.tarnija:"), panel), 0, 0);
    grid->addWidget(edArtHankija, 0, 1);
    grid->addWidget(cbAinultTellimistVajavad, 0, 2);
    grid->addWidget(new QLabel(_("Art.grupp:"), panel), 1, 0);
    grid->addWidget(edArtGrupp, 1, 1);
    grid->addWidget(new QLabel(_("Tarnetähtaeg:"), panel), 1, 2);
    grid->addWidget(edTarneTahtaegKuni, 1, 3);
    grid->addWidget(new QLabel(_("Ladu:"), panel), 2, 0);
    grid->addWidget(edOmaLadu, 2, 1);
    grid->addWidget(cbKoikLaod, 2, 2);
    grid->addWidget(btOtsi, 0, 4);
    grid->addWidget(btPuhasta, 1, 4);
    // The lookup kinds of the broker: partners, item groups, own warehouses.
    connectLookups({{edArtHankija, 14}, {edArtGrupp, 10}, {edOmaLadu, 8}});
    zq::ui::connectGuarded(edTarneTahtaegKuni, &zq::db::TEditBtn::btnClick, this,
                           [this] { edTarneTahtaegKuniBtnClick(edTarneTahtaegKuni); });
    // Lets eventFilter see the keys typed in these four edits, so that Enter starts a search from
    // any of them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edArtHankija, edArtGrupp, edTarneTahtaegKuni, edOmaLadu})
        w->installEventFilter(this);
    // The warehouse edit keeps its text while disabled, and readFilter ignores it as long as the
    // box is checked. The toggled signal also comes when the box is changed from code, so the edit
    // follows then too.
    connect(cbKoikLaod, &QCheckBox::toggled, this, [this](bool on) { edOmaLadu->setEnabled(!on); });
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmVajaOstuTell::KoostaParing);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmVajaOstuTell::btPuhastaClick);
    return panel;
}

QString TfmVajaOstuTell::GetSaveSection() {
    return QStringLiteral("VAJA_OSTU_TELL");
}

void TfmVajaOstuTell::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    // Given as a callback, so the file name is worked out when the list asks for it and follows
    // the company and preference of that moment.
    SaveList->OnGetIniFileName = [this] { return GetIniFileName(); };
    SaveList->AddComponent(gridSplitter, QString(), QString());
    // The delivery date is deliberately absent from these registrations, so btPuhastaClick has to
    // clear it itself.
    SaveList->AddComponent(edArtHankija, QStringLiteral("HANKIJA"), QString());
    SaveList->AddComponent(edArtGrupp, QStringLiteral("ART_GRUPP"), QString());
    SaveList->AddComponent(cbAinultTellimistVajavad, QStringLiteral("AINULT_TELLIMIST_VAJAVAD"), QString());
    SaveList->AddComponent(edOmaLadu, QStringLiteral("OMA_LADU"), QString());
    SaveList->AddComponent(cbKoikLaod, QStringLiteral("KOIK_LAOD_KOKKU"), QString());
    // Comes after the AddComponent calls because it works on the controls registered so far.
    SaveList->SetDefaults();
}

// Resets the filter only. The lists keep showing the last search until a new one is started.
void TfmVajaOstuTell::btPuhastaClick() {
    SaveList->SetDefaults();
    edTarneTahtaegKuni->clear();
}

bool TfmVajaOstuTell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only Shift, Ctrl and Alt are looked at: Enter on the numeric keypad carries a keypad
        // modifier of its own and must still count as plain Enter. Ctrl+Enter goes on to the base
        // class.
        const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (enter && mods == Qt::NoModifier) {
            // Guarded because an exception must not escape into Qt's event delivery. Returning
            // true afterwards keeps the key from the edit and from whatever else would react to
            // Enter.
            zq::ui::runGuarded([this] { KoostaParing(); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

// Supplier, group and warehouse are ids: anything but a whole number stops
// the search before the statement is composed.
VajaOstuTellFilter TfmVajaOstuTell::readFilter() {
    VajaOstuTellFilter f;
    f.hankijaId = filterId(edArtHankija->text());
    f.artGrupId = filterId(edArtGrupp->text());
    f.ainultTellimistVajavad = cbAinultTellimistVajavad->isChecked();
    // The box wins over the edit: with it checked and "5" in the edit, laduId becomes -1 and the
    // text is not even parsed. A null id from the edit gives -1 too; "5" with the box unchecked
    // gives 5.
    const QVariant ladu = cbKoikLaod->isChecked() ? QVariant() : filterId(edOmaLadu->text());
    f.laduId = ladu.isNull() ? -1 : ladu.toInt();
    // An empty date sets no limit in the filter. A date that cannot be read aborts the action
    // here, before anything is loaded.
    if (!edTarneTahtaegKuni->text().trimmed().isEmpty() &&
        !zq::ledger::ReadDateEdit(f.tarneKuni, *edTarneTahtaegKuni,
                                  m_orderServices.dm->Preferences().DateSeparators()))
        zq::db::abortAction();
    return f;
}

void TfmVajaOstuTell::KoostaParing() {
    // Read before the hourglass and the load, so a refused entry leaves the earlier proposal and
    // its lists untouched.
    const VajaOstuTellFilter f = readFilter();
    zq::util::TMyHourGlass wait;
    m_ettepanek.Load(*trAruanne, f);
    showLists();
}

void TfmVajaOstuTell::RefreshData() {
    if (!m_ettepanek.Loaded())
        return;
    zq::util::TMyHourGlass wait;
    // Reloads with the filter of the last search, not with what the edits hold now: entries
    // changed since then wait for the next search. Before the first search there is nothing to
    // refresh.
    m_ettepanek.Load(*trAruanne, m_ettepanek.Filter());
    showLists();
}

void TfmVajaOstuTell::showLists() {
    m_partnerid->setRows(m_ettepanek.Partnerid());
    const bool any = !m_partnerid->rows().empty();
    if (any)
        DBGrid1->setCurrentIndex(m_partnerid->index(0, 0));
    // Needed for an empty supplier list: no row becomes current then, no signal comes, and the
    // items of the previous search would stay, pointing at replaced rows.
    partnerChanged();
    btArvedKoigile->setEnabled(any);
    btArvePartnerile->setEnabled(any);
}

void TfmVajaOstuTell::partnerChanged() {
    const QModelIndex at = DBGrid1->currentIndex();
    // Without a current supplier the item list is emptied rather than left on the previous
    // supplier's items.
    if (!at.isValid() || at.row() >= int(m_partnerid->rows().size())) {
        m_artiklid->setRows({});
        return;
    }
    // The grid's row number serves directly as the index into rows(), so the grid must show the
    // suppliers in the model's own order.
    m_artiklid->setRows(m_ettepanek.Artiklid(m_partnerid->rows()[size_t(at.row())]->partId));
    if (!m_artiklid->rows().empty())
        DBGrid2->setCurrentIndex(m_artiklid->index(0, 0));
}

} // namespace zq::orders
