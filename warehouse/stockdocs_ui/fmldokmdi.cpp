// The stock-document window: its controls, the binding to the engine, the
// enabled rules of its commands by state, the caption, the currency columns
// of the totals and the closing.
#include "warehouse/stockdocs_ui/fmldokmdi.h"
#include "warehouse/stockdocs_ui/fmpartiivalik.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/edit_helpers.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/terms/tingimused.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/lbaasdata.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/docengine/documentengine.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/ldokbottomarea.h"
#include "warehouse/stockdocs_ui/ldoklists.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

using zq::ui::TLDokState;

namespace zq::stockdocs {

namespace {

// The head fields whose control is a date edit.
bool isDateField(const QString& name) {
    // The names must match the head's field names exactly. The constructor sizes the edits by this
    // list and bindControls picks the date binding by it, so a new date field needs an entry here
    // to get both.
    static const QStringList dates = {
        QStringLiteral("DOK_KUUP"),         QStringLiteral("DOK_KUUP_2"),
        QStringLiteral("DOK_KUUP_3"),       QStringLiteral("MAKSETAHTAEG"),
        QStringLiteral("MAKSUSTAMIS_KUUP"), QStringLiteral("TARNETAHTAEG"),
        QStringLiteral("KEHTIV_KUNI"),      QStringLiteral("ETTEMAKS_LAEKUNUD_KUUP")};
    return dates.contains(name);
}

} // namespace

// Builds the controls first, then settles the type's layout, and binds the engine last, because
// bindControls walks the head fields, totals and models and needs them to exist. The engine may be
// null: the window then stands unbound until SetDesktop gives it one.
TfmLDokMDI::TfmLDokMDI(TLDokWindowServices& services, QWidget* owner, std::shared_ptr<TdmLDokDesktop> engine,
                       posting::LDokFullDesc& description)
    : TfmMDIBaas(services.window, owner)
    , m_services(services)
    , m_formDesc(description) {
    setObjectName(QStringLiteral("fmLDokMDI"));
    // Closing does not destroy the object. FormClose lets go of the engine, and the close listener
    // hears of it later, from the destructor.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_lists = std::make_unique<TLDokLists>(services.dmZQMainData.trBaasAndmed());
    m_controls = std::make_unique<zq::db::DataControls>(this);
    // The sources live as long as the window. Changing the engine swaps the datasets behind them,
    // so the connections made to m_dsRead below hold for every later engine and are made once.
    for (auto* ds : {&m_dsRead, &m_dsKaibemaksud, &m_dsLisaKulud, &m_dsluSihtLadu, &m_dsluLahteLadu,
                     &m_dsluTarneTingimus, &m_dsluMakseTingimus, &m_dsHinnakiriLU})
        *ds = std::make_unique<zq::db::DataSource>(this);
    buildHead();
    buildRows();
    buildBottom();
    buildMenu();
    BuildTuletaMenu();
    BuildAltPrintMenus();
    // A row being inserted while the grid has the focus starts at the item.
    connect(m_dsRead.get(), &zq::db::DataSource::stateChanged, this, [this] {
        zq::ui::runGuarded([&] {
            zq::db::DataSet* rows = m_dsRead->dataSet();
            if (rows && rows->state() == zq::db::DataSetState::Insert && grRead->hasFocus())
                if (int c = m_readModel->columnOf(rows->findField(QStringLiteral("ART_ID"))); c >= 0)
                    grRead->setCurrentIndex(grRead->model()->index(grRead->currentIndex().row(), c));
        });
    });
    connect(m_dsRead.get(), &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([&] { onRowsRecalculated(); }); });
    TSActionId = QStringLiteral("LDOK");
    // Set before the date edits are measured, since their fixed width is worked out from the font
    // they inherit.
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // A date edit is as wide as its widest date in the window's font.
    for (THeadField& f : m_headFields)
        if (auto* edit = qobject_cast<QLineEdit*>(f.control); edit && isDateField(f.entry))
            edit->setFixedWidth(zq::db::DateEditWidth(*edit));
    layout()->setSpacing(0);
    btTehingTNextDok->setVisible(services.dmZQMainData.MakseTEttemTehing());
    // An engine that opened its version before the type had its built-in
    // layout reads the version again with the grids of that layout; a new
    // document it made then takes the layout's defaults, as every later one.
    if (EnsureLDokScreenForm(*m_lists, description) && engine) {
        // The layout goes to the engine before the document is opened again, because the layout
        // decides which grids are read. The check that leads here calls EnsureLDokScreenForm
        // first, so a window without an engine gets its layout ensured too.
        engine->SetFormDesc(&description.screenForm());
        if (engine->GetOpenHeadId() > 0) {
            engine->OpenDok(engine->GetOpenHeadId());
            engine->ApplyNewDocDefaults();
        }
    }
    // The parameter is empty after the move; from here on the engine is reached through m_desktop.
    SetDesktop(std::move(engine));
    applyLayout();
    // SetDesktop has already run this for a given engine, but before applyLayout. Running it again
    // lets the document's currency have the last word on which totals show.
    UpdateValColumns();
    resize(1000, 700);
}

TfmLDokMDI::~TfmLDokMDI() {
    // Cost windows may outlive this one. Clearing their back pointer keeps their destructors from
    // calling RemoveCostWindow on a destroyed window; entries whose window is already gone read as
    // null and are skipped.
    for (const QPointer<TfmLDokMDI>& w : std::as_const(m_costWindows))
        if (w)
            w->m_masterWindow = nullptr;
    m_costWindows.clear();
    if (m_masterWindow)
        m_masterWindow->RemoveCostWindow(this);
    // Reached with an engine when the window is destroyed without FormClose. This unbinds and
    // releases it; the posting of pending edits belongs to FormClose.
    if (m_desktop)
        SetDesktop(nullptr);
    // The call is queued, so the listener runs after this destructor has finished. The lambda
    // therefore copies the listener and the id and does not touch the window. Qt drops the queued
    // call if the guard object is destroyed before it is delivered.
    if (m_closeListener && m_closeGuard) {
        TLDokCloseListener* listener = m_closeListener;
        const int id = m_closedHeadId;
        QMetaObject::invokeMethod(
            m_closeGuard.data(),
            [listener, id] { zq::ui::runGuarded([&] { listener->LDokWindowClosed(id); }); },
            Qt::QueuedConnection);
    }
}

void TfmLDokMDI::SetCloseListener(TLDokCloseListener* listener, QObject* guard) {
    // The window keeps one listener, so a later call replaces the earlier one. The guard's
    // lifetime must not exceed the listener's, as the guard is what tells the destructor that the
    // listener still exists.
    m_closeListener = listener;
    m_closeGuard = guard;
}

TLDokOneCloseListener::TLDokOneCloseListener(QObject& owner, std::function<void(int)> closed)
    : QObject(&owner)
    , m_closed(std::move(closed)) {}

void TLDokOneCloseListener::LDokWindowClosed(int closedHeadId) {
    // Deletion waits for the event loop, so m_closed is still valid on the next line, and the
    // listener is freed even if the callback throws.
    deleteLater();
    m_closed(closedHeadId);
}

void TLDokOneCloseListener::Listen(TfmLDokMDI& window, QObject& owner, std::function<void(int)> closed) {
    // The listener is a child of the owner and serves as its own guard. If the owner dies before
    // the window, the listener dies with it, the guard reads null and the callback is not made;
    // otherwise the listener deletes itself after its one call.
    auto* listener = new TLDokOneCloseListener(owner, std::move(closed));
    window.SetCloseListener(listener, listener);
}

// --- opening ------------------------------------------------------------------------------

TfmLDokMDI* TfmLDokMDI::NewDocument(TLDokWindowServices& services, posting::LDokFullDesc& description,
                                    QWidget* owner) {
    // These lists serve just the layout check, which has to come before SelectTehLiik hands the
    // description to the engine; the window makes lists of its own.
    TLDokLists lists(services.dmZQMainData.trBaasAndmed());
    EnsureLDokScreenForm(lists, description);
    auto engine = std::make_shared<TdmLDokDesktop>(services.dmZQMainData, services.dmOtsija);
    engine->SelectTehLiik(description);
    const int id = engine->CreateDok(0, QString());
    // Zero or a negative id means that no document was created. The engine is then released on
    // return and no window appears.
    if (id <= 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Uut dokumenti ei saanud luua"), _("Viga"));
        return nullptr;
    }
    auto* window = new TfmLDokMDI(services, owner, engine, description);
    window->UpdateControls();
    return window;
}

TfmLDokMDI* TfmLDokMDI::OpenDocument(TLDokWindowServices& services, int headId, QWidget* owner) {
    auto engine = std::make_shared<TdmLDokDesktop>(services.dmZQMainData, services.dmOtsija);
    const int opened = engine->OpenDok(headId);
    // Zero is success here, unlike in CreateDok, where a positive id is; any other value is a code
    // that GetResultText turns into the message.
    if (opened != 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, engine->GetResultText(opened),
                                               _("Viga"));
        return nullptr;
    }
    // The first opening serves to learn the document's type and transaction kind from its head,
    // since the description that holds the layout is found by these two codes.
    zq::db::QueryDataSet& head = engine->quLDokHead();
    const QString dokTyyp = head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
    const QString tehLiik = head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    posting::LDokFullDesc* description = services.dokDescSets.findStock(dokTyyp, tehLiik);
    // Without a description there is no layout to build a window from, so the document is closed
    // again. The message names the transaction kind, or the document type when the kind is empty.
    if (!description) {
        engine->CloseDok();
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error,
            _("Dokumendi tehingu liiki \"%1\" ei leitud").arg(tehLiik.isEmpty() ? dokTyyp : tehLiik),
            _("Viga"));
        return nullptr;
    }
    // The type's form decides which grids the engine reads: open again with it.
    TLDokLists lists(services.dmZQMainData.trBaasAndmed());
    EnsureLDokScreenForm(lists, *description);
    engine->SelectTehLiik(*description);
    if (engine->OpenDok(headId) != 0)
        return nullptr;
    auto* window = new TfmLDokMDI(services, owner, engine, *description);
    window->UpdateControls();
    return window;
}

// --- the engine ---------------------------------------------------------------------------------

void TfmLDokMDI::unbindControls() {
    // Undoes bindControls while the old engine still exists, so that no control or model keeps
    // pointing at its datasets once SetDesktop releases it.
    for (const THeadField& f : m_headFields) {
        if (f.control)
            m_controls->unbind(f.control);
        if (f.companion)
            m_controls->unbind(f.companion);
    }
    for (const TTotalLine& t : m_totals) {
        m_controls->unbind(t.valText);
        m_controls->unbind(t.baseText);
        if (t.edit)
            m_controls->unbind(t.edit);
    }
    for (QLabel* l : {dblbVersioon, dblbSeisund, dblbKoostatud, dblbKoostaja, dblbKustutatud, dblbKustutaja,
                      dblbTehVal, dblbPohiVal})
        m_controls->unbind(l);
    m_readModel->setDataSet(nullptr);
    m_kmModel->setDataSet(nullptr);
    m_lisaKuludModel->setDataSet(nullptr);
    // These three sources read the engine's datasets. The lookup sources read the window's lists
    // and the shared terms, which do not go with the engine, and so stay filled.
    for (auto* ds : {&m_dsRead, &m_dsKaibemaksud, &m_dsLisaKulud})
        (*ds)->setDataSet(nullptr);
}

void TfmLDokMDI::bindControls() {
    // Needs m_desktop to be set. Layouts and queries differ in their fields, so a control whose
    // field the head does not have is left unbound instead of failing.
    zq::db::DataSource* head = &m_desktop->dsLDokHead();
    zq::db::QueryDataSet& headSet = m_desktop->quLDokHead();
    const auto has = [&](const QString& name) { return headSet.findField(name) != nullptr; };
    m_dsluSihtLadu->setDataSet(&m_lists->quluOmaLadu());
    m_dsluLahteLadu->setDataSet(&m_lists->quluOmaLadu());
    m_dsHinnakiriLU->setDataSet(&m_lists->quHinnakiriLULdok());
    // Without the terms module these two sources have no dataset, and the list check in the loop
    // below then leaves their combo boxes unbound.
    if (m_services.window.dmTingimused) {
        m_dsluTarneTingimus->setDataSet(&m_services.window.dmTingimused->quluTarneTingimus());
        m_dsluMakseTingimus->setDataSet(&m_services.window.dmTingimused->quluMakseTingimus());
    }
    struct Combo {
        const char* field;
        zq::db::DataSource* list;
        const char* key;
        const char* name;
    };
    // Pairs a head field with its list, the list's key and the shown name. A combo box whose field
    // is not in this table stays unbound, so a new lookup field needs a row here. The target and
    // storage warehouses share one list.
    const Combo combos[] = {
        {"SIHT_LADU", m_dsluSihtLadu.get(), "LADU_ID", "LADU_NIMI"},
        {"LAHTE_LADU", m_dsluLahteLadu.get(), "LADU_ID", "LADU_NIMI"},
        {"STORAGE_WAREHOUSE_ID", m_dsluSihtLadu.get(), "LADU_ID", "LADU_NIMI"},
        {"TARNE_T_ID", m_dsluTarneTingimus.get(), "TARNE_T_ID", "NIMI"},
        {"MAKSE_T_ID", m_dsluMakseTingimus.get(), "MAKSE_T_ID", "NIMI"},
        {"HK_ID", m_dsHinnakiriLU.get(), "HK_ID", "NIMI"},
    };
    for (THeadField& f : m_headFields) {
        if (!f.control || !has(f.entry))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(f.control)) {
            for (const Combo& c : combos)
                if (f.entry == QLatin1String(c.field) && c.list->dataSet())
                    m_controls->bindLookup(combo, head, f.entry, c.list, QLatin1String(c.key),
                                           QLatin1String(c.name));
        } else if (auto* edit = qobject_cast<QLineEdit*>(f.control)) {
            if (isDateField(f.entry))
                m_controls->bindDate(edit, head, f.entry);
            else
                m_controls->bind(edit, head, f.entry);
        } else if (auto* label = qobject_cast<QLabel*>(f.control)) {
            m_controls->bind(label, head, f.entry);
        }
    }
    for (const TTotalLine& t : m_totals) {
        for (const QString& name : {t.valField, t.baseField})
            if (zq::db::Field* f = headSet.findField(name))
                f->setDisplayFormat(QStringLiteral("#,##0.00"));
        // The text and the edit show the same document-currency field; UpdateValColumns decides
        // which of the two is seen.
        if (has(t.valField)) {
            m_controls->bind(t.valText, head, t.valField);
            if (t.edit)
                m_controls->bind(t.edit, head, t.valField);
        }
        if (has(t.baseField))
            m_controls->bind(t.baseText, head, t.baseField);
    }
    const std::pair<QLabel*, const char*> labels[] = {
        {dblbVersioon, "VERSIOON"},  {dblbKoostatud, "MADE"},       {dblbKoostaja, "MADE_BY"},
        {dblbKustutatud, "DELETED"}, {dblbKustutaja, "DELETED_BY"}, {dblbTehVal, "VAL_KOOD"},
        {dblbPohiVal, "PVAL_KOOD"}};
    // The state label dblbSeisund is not in the table because its text is no head field:
    // UpdateControls sets it from the engine's journal.
    for (const auto& [label, field] : labels)
        if (has(QLatin1String(field)))
            m_controls->bind(label, head, QLatin1String(field));
    // The source and the model must get the same dataset: the source's signals drive the
    // recalculation while the model feeds the grid.
    m_dsRead->setDataSet(&m_desktop->quLDokRead());
    m_readModel->setDataSet(&m_desktop->quLDokRead());
    // The engine says which dataset holds the VAT lines. It is asked once, so the source and the
    // grid's model cannot end up on different ones.
    zq::db::QueryDataSet* km = m_desktop->KMSource();
    m_dsKaibemaksud->setDataSet(km);
    m_kmModel->setDataSet(km);
    m_dsLisaKulud->setDataSet(&m_desktop->quLDokLisa());
    m_lisaKuludModel->setDataSet(&m_desktop->quLDokLisa());
}

bool TfmLDokMDI::ChooseBatch(zq::db::QueryDataSet& finder, const zq::journal::TKanneBatchChoice& choice) {
    // Reached through the batch picker that SetDesktop registers with the engine's journal, so the
    // engine can have a batch chosen without knowing the window.
    return TfmPartiiValik::Choose(m_services.window, this, finder, choice);
}

void TfmLDokMDI::SetDesktop(std::shared_ptr<TdmLDokDesktop> engine) {
    // Lets go of the old engine before taking the new one; a null engine just releases. The
    // disconnect matters when other windows hold the same engine: its head source lives on and
    // would keep calling this window, or call it twice if the engine were set again.
    if (m_desktop) {
        disconnect(&m_desktop->dsLDokHead(), nullptr, this, nullptr);
        unbindControls();
        // The scopes were made on the old engine, so they end while it is still alive; the
        // assignment below may destroy it if this window was its last holder.
        m_batchScope.reset();
        m_artikkelPickerScope.reset();
        m_desktop->UnbindWindow();
    }
    m_desktop = std::move(engine);
    if (!m_desktop)
        return;
    m_desktop->BindWindow();
    // An engine made without the warehouse main data (the window's own)
    // takes the program's: the posting functions read item classes, terms
    // and VAT rates from it.
    if (!m_desktop->Lookups().LaduMainData() && m_services.dmLaduMainData)
        m_desktop->SetLaduMainData(m_services.dmLaduMainData);
    // Registers this window as the one that answers the engine's questions about batches and
    // items, for as long as the scopes stand.
    m_batchScope.emplace(m_desktop->journal(), static_cast<zq::journal::TKanneBatchPicker&>(*this));
    m_artikkelPickerScope.emplace(*m_desktop, static_cast<TLDokArtikkelPicker&>(*this));
    bindControls();
    // The currency of the document decides which totals show.
    connect(&m_desktop->dsLDokHead(), &zq::db::DataSource::recordChanged, this, [this](zq::db::Field* field) {
        zq::ui::runGuarded([&] {
            // A null field stands for a change of the whole record, so both the totals and the
            // caption are refreshed. Otherwise the currency code concerns the totals, and the
            // listed fields the caption; PART_ID is among them because the caption carries the
            // partner's name.
            if (!field || field->fieldName() == QStringLiteral("VAL_KOOD"))
                UpdateValColumns();
            static const QStringList inCaption = {QStringLiteral("DOK_KUUP"), QStringLiteral("PART_ID"),
                                                  QStringLiteral("DOK_NR"), QStringLiteral("DOK_TEG_NR")};
            if (!field || inCaption.contains(field->fieldName()))
                setWindowTitle(BuildCaption());
        });
    });
    connect(&m_desktop->dsLDokHead(), &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([&] { UpdateValColumns(); }); });
    // Fills the weights at once, without waiting for the first change of a row.
    onRowsRecalculated();
}

// After the rows changed. The engine has one recalculation callback, which
// several windows on one engine cannot share safely: the windows follow the
// rows' data source instead. The totals follow the head through their
// bindings; the weights are the engine's sums of the rows in kilograms.
void TfmLDokMDI::onRowsRecalculated() {
    if (!m_desktop) {
        lbNetto->clear();
        lbBrutto->clear();
        return;
    }
    UpdateValColumns();
    // The return type is spelled out: with the string builder a deduced one
    // would be a builder holding references to the lambda's own temporaries.
    const auto kg = [](double v) -> QString {
        // Shows one to five decimals: 3 keeps one decimal, while 0.123456 is cut to five.
        return zq::db::formatNumber(QStringLiteral("#,##0.0####"), v) + QStringLiteral(" kg");
    };
    lbNetto->setText(_("Neto: ") + kg(m_desktop->NetoKaal()));
    lbBrutto->setText(_("Bruto: ") + kg(m_desktop->BrutoKaal()));
}

bool TfmLDokMDI::IsEditable() const {
    return zq::docengine::editableState(GetState());
}

int TfmLDokMDI::GetState() const {
    // Gives -1 without an engine, where GetHeadId and GetVersion give 0, so all three can be asked
    // after FormClose as well.
    return m_desktop ? m_desktop->GetState() : -1;
}

int TfmLDokMDI::GetHeadId() const {
    return m_desktop ? m_desktop->GetOpenHeadId() : 0;
}

int TfmLDokMDI::GetVersion() const {
    return m_desktop ? m_desktop->GetOpenVersioon() : 0;
}

bool TfmLDokMDI::headOpen() const {
    // An active query may still have found nothing, so at least one fetched row is required before
    // values are read.
    return m_desktop && m_desktop->quLDokHead().isActive() && m_desktop->quLDokHead().fetchedCount() > 0;
}

QVariant TfmLDokMDI::headValue(const QString& field) const {
    // A closed head or a field the query lacks gives an invalid QVariant. That converts to 0, an
    // empty text or an invalid date, so callers can convert the result without checking first.
    if (!headOpen() || !m_desktop->quLDokHead().findField(field))
        return {};
    return m_desktop->quLDokHead().value(field);
}

QString TfmLDokMDI::headText(const QString& field) const {
    return headValue(field).toString().trimmed();
}

// --- state-dependent controls ----------------------------------------------------------------------

void TfmLDokMDI::UpdateControls() {
    // Called after each change of state, as by FormCreate and the two opening functions. The
    // buttons are set before the menu items, because the menu items copy the buttons' enabled
    // state.
    const TLDokState s = TLDokState(GetState());
    const bool editing = IsEditable();
    btSobib->setEnabled(editing);
    btCancel->setEnabled(editing);
    btSobib->setDefault(editing && m_services.SobibDefault);
    updateGridCommands(editing);
    btMuuda->setVisible(m_formDesc.kasitsiMuudetav);
    // Changing by hand needs both a type that allows it and a saved document. Deleting follows the
    // same rule through btMuuda further down.
    btMuuda->setEnabled(m_formDesc.kasitsiMuudetav && s == TLDokState::Saved);
    Sobib1->setEnabled(btSobib->isEnabled());
    Muuda1->setEnabled(btMuuda->isEnabled());
    Muuda1->setVisible(m_formDesc.kasitsiMuudetav);
    Thista1->setEnabled(btCancel->isEnabled());
    Kustuta1->setEnabled(btMuuda->isEnabled());
    Kustuta1->setVisible(m_formDesc.kasitsiMuudetav);
    const bool resk = s == TLDokState::Saved && m_services.dmZQMainData.KasutaResk();
    KANNARESKONTRASSE1->setEnabled(resk);
    KANNARESKONTRASSE1->setVisible(resk);
    // The type's first print form decides for printing, preview and PDF. The alternative print
    // menus have forms of their own and need just the saved state.
    const bool hasPrint = m_formDesc.printForms[0].hasForm();
    Trki1->setEnabled(s == TLDokState::Saved && hasPrint);
    Vaata1->setEnabled(Trki1->isEnabled());
    mnuPDF->setEnabled(Trki1->isEnabled());
    mnuAltPrint->setEnabled(s == TLDokState::Saved);
    mnuAltPrintPreview->setEnabled(s == TLDokState::Saved);
    updateEArveMenu();
    updateRowsIoMenu();
    // A new document in its first version has no past to show. New with version 2 has one, the
    // earlier version, and so does any document in another state.
    const bool history = !(s == TLDokState::New && GetVersion() <= 1);
    Ajalugu1->setEnabled(history);
    Toimingutelogi1->setEnabled(history);
    updateTuletaControls(int(s));
    pgVaheLehedChange();
    // The head's controls take no typing or choice outside an editable
    // state: the bindings keep that through every later refresh of the head.
    m_controls->setReadOnly(!editing);
    if (m_desktop && headOpen())
        dblbSeisund->setText(m_desktop->journal().GetStateText(int(s)));
    UpdateValColumns();
    UpdateKaardiMakseInfo();
    setWindowTitle(BuildCaption());
}

// The row commands and the VAT-line and extra-cost buttons: editable states
// and grids the type lets the user fill.
void TfmLDokMDI::updateGridCommands(bool editing) {
    const zq::ui::TGridDesc* rowsGrid = m_formDesc.screenForm().findGrid(QStringLiteral("L_DOK_READ"));
    // A layout that does not describe the rows grid leaves the rows editable; one that describes
    // it with manual off locks them even in an editable state.
    const bool rowsEditable = editing && (!rowsGrid || rowsGrid->manual);
    for (QAction* a : {Kustutarida1, Salvestarida1, Lisarida1})
        a->setEnabled(rowsEditable);
    mnuSorteeriRead->setEnabled(rowsEditable);
    if (mnuSeostaRidaTellimuseReaga)
        mnuSeostaRidaTellimuseReaga->setEnabled(rowsEditable);
    // The button panel's maximum height doubles as the sign of whether the user may fill the grid:
    // a panel folded to 0 disables its buttons and, below, makes the grid's model read-only. The
    // extra-cost panel works alike.
    const bool kmButtons = editing && pnKaibemaksuNupud->maximumHeight() > 0;
    btLisaKaibemaks->setEnabled(kmButtons);
    btKustutaKaibemaks->setEnabled(kmButtons);
    const bool lkButtons = editing && pnLisakuluNupud->maximumHeight() > 0;
    for (QPushButton* b : {btLisaLisakulu, btKustutaLisakulu, btMuudaLIsakulu})
        b->setEnabled(lkButtons);
    // Disabled commands alone would still let cells be typed over, so the models take the same
    // rule.
    if (m_readModel)
        m_readModel->setReadOnly(!rowsEditable);
    if (m_kmModel)
        m_kmModel->setReadOnly(!kmButtons);
    if (m_lisaKuludModel)
        m_lisaKuludModel->setReadOnly(!lkButtons);
}

QString TfmLDokMDI::BuildCaption() const {
    QString caption = m_formDesc.screenForm().caption;
    if (caption.isEmpty())
        caption = m_formDesc.tehLiikNimi;
    // Finds the field tags of a caption: with DOK_NR 125, "Arve <#DOK_NR#>" becomes "Arve 125".
    // The text between tags is copied unchanged.
    static const QRegularExpression tag(QStringLiteral("<#([^#]*)#>"));
    QString partNimi;
    const int partId = headValue(QStringLiteral("PART_ID")).toInt();
    if (partId > 0 && m_desktop) {
        QString kood;
        // The partner is read in the engine's own transaction.
        m_services.dmOtsija.GetPartnerAndmed(partId, partNimi, kood, m_desktop->trKanne());
        partNimi = partNimi.trimmed();
    }
    QString expanded;
    int last = 0;
    for (auto it = tag.globalMatch(caption); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        expanded += caption.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1).trimmed().toUpper();
        // The partner's name is not taken from the head, which is asked for PART_ID, so this tag
        // is answered by the lookup above. Other tags are head fields, and one that the head lacks
        // becomes empty text.
        if (name == QStringLiteral("PART_NIMI"))
            expanded += partNimi;
        else if (headValue(name).metaType().id() == QMetaType::QDate)
            expanded += headValue(name).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else
            expanded += headText(name);
        last = m.capturedEnd();
    }
    expanded += caption.mid(last);
    // Without a head there is nothing to append; the tags have already become empty text.
    if (!headOpen())
        return expanded;
    // What the caption does not place by a tag is appended in fixed order: number, partner, date.
    // A plain "Arve" thus becomes "Arve 125 - " followed by the partner and the date. DOK_TEG_NR
    // goes before DOK_NR when it is filled.
    if (!caption.contains(QStringLiteral("<#DOK_NR#>")) &&
        !caption.contains(QStringLiteral("<#DOK_TEG_NR#>"))) {
        const QString tegNr = headText(QStringLiteral("DOK_TEG_NR"));
        expanded += u' ' + (tegNr.isEmpty() ? headText(QStringLiteral("DOK_NR")) : tegNr);
    }
    if (partId > 0 && !caption.contains(QStringLiteral("<#PART_NIMI#>")))
        expanded += QStringLiteral(" - ") + partNimi;
    const QDate kuup = headValue(QStringLiteral("DOK_KUUP")).toDate();
    if (!caption.contains(QStringLiteral("<#DOK_KUUP#>")) && kuup.isValid())
        expanded += QStringLiteral(" - ") + kuup.toString(QStringLiteral("dd.MM.yyyy"));
    return expanded;
}

void TfmLDokMDI::UpdateValColumns() {
    if (!m_desktop || !headOpen())
        return;
    const QString val = headText(QStringLiteral("VAL_KOOD"));
    // A head without its own base currency takes the one in force on the document's date.
    QString pval = headText(QStringLiteral("PVAL_KOOD"));
    if (pval.isEmpty())
        pval =
            zq::maindata::TCurrency::GetBaasValuuta(headValue(QStringLiteral("DOK_KUUP")).toDate()).trimmed();
    // One currency is enough when the document names none or names the base: EUR with EUR gives
    // true, USD with EUR gives false.
    const bool baseOnly = val.isEmpty() || val == pval;
    for (TTotalLine& t : m_totals) {
        if (t.valField == t.baseField)
            continue; // the acquisition cost has no document-currency text
        const bool isEditLine = t.edit != nullptr;
        // The edit is bound to the document-currency field. With one currency it therefore
        // replaces the base text, as both would show the same amount; with two it replaces the
        // document-currency text and the base text stays beside it.
        if (baseOnly) {
            t.valText->setVisible(false);
            if (isEditLine) {
                // The base-currency text gives way to the editable edit.
                t.baseText->setVisible(t.baseVisible && !t.editUsed);
                t.edit->setVisible(t.editUsed);
            }
        } else {
            t.valText->setVisible(t.valVisible && !(isEditLine && t.editUsed));
            if (isEditLine) {
                t.edit->setVisible(t.editUsed);
                t.baseText->setVisible(t.baseVisible);
            }
        }
    }
    // The currency code stands over the document-currency totals, so it goes when the layout shows
    // none of them.
    dblbTehVal->setVisible(!baseOnly && m_anyValTotalVisible);
}

// --- the base window's operations ---------------------------------------------------------------------

QString TfmLDokMDI::GetSaveSection() {
    // The transaction kind is part of the section name, so window settings are kept apart by kind.
    // The kind comes from the head, hence the empty name once the engine is gone.
    if (!m_desktop)
        return {};
    return TfmMDIBaas::GetSaveSection() + u'_' + headText(QStringLiteral("TEH_LIIK_KOOD"));
}

void TfmLDokMDI::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    // The splitters must be registered before BeforeRestore, as the saved values are read right
    // after this method.
    SaveList->AddComponent(Splitter1, QStringLiteral("Splitter1"), QString());
    SaveList->AddComponent(Splitter2, QStringLiteral("Splitter2"), QString());
    // The saved values are read next: a position they give is the user's.
    m_bottomArea->BeforeRestore();
}

QString TfmLDokMDI::GetDokKoostaja() {
    return headText(QStringLiteral("MADE_BY"));
}

QString TfmLDokMDI::GetDokTyyp() {
    // Taken from the description and not from the head, so the type and kind stay known after the
    // engine is released.
    return m_formDesc.dokTyypKood;
}

QString TfmLDokMDI::GetTehLiik() {
    return m_formDesc.tehLiikKood;
}

// The document by its number and type, as the main window's "LDOK" link
// opens it (the newest version).
void TfmLDokMDI::FillTSParams(QStringList& list) {
    list.clear();
    if (!m_desktop || !headOpen())
        return;
    list << QStringLiteral("DOK_NR=") + headText(QStringLiteral("DOK_NR"))
         << QStringLiteral("DOK_TYYP=") + headText(QStringLiteral("DOK_TYYP_KOOD"));
}

void TfmLDokMDI::FormCreate() {
    // Closes the pair begun by BeforeRestore in RegisterSaveControls, once the saved splitter
    // positions are in place.
    m_bottomArea->AfterRestore();
    UpdateControls();
}

// Pending changes are written and the engine's transaction committed; the
// window then lets go of the engine whatever happened.
void TfmLDokMDI::FormClose() {
    TfmMDIBaas::FormClose();
    // A second call ends here and leaves m_closedHeadId as the first one set it.
    if (!m_desktop)
        return;
    // Kept now because GetHeadId gives 0 once the engine is released; the destructor passes this
    // id to the close listener.
    m_closedHeadId = m_desktop->GetOpenHeadId();
    // The guard catches a failed post or commit, so SetDesktop(nullptr) below still runs. A
    // failure in one step skips the steps after it.
    zq::ui::runGuarded([this] {
        zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
        if (rows.isActive() && rows.isEditing())
            rows.post();
        for (zq::db::QueryDataSet* ds : {&m_desktop->quLDokHead(), &m_desktop->quLDokKM()})
            if (ds->isActive() && ds->isEditing())
                ds->post();
        // A count of 1 means that no one else holds the engine, so the document can be closed.
        // Otherwise another holder still works on it: the commit keeps the transaction's context,
        // so that the other's open datasets stay usable.
        if (m_desktop.use_count() == 1)
            m_desktop->CloseDok();
        else if (m_desktop->trKanne().isActive())
            m_desktop->trKanne().commitRetaining();
    });
    SetDesktop(nullptr);
}

void TfmLDokMDI::closeWindow() {
    // Inside the MDI area the window sits in a frame. Closing the frame asks the window in it to
    // close as well, so both go together; a window without a frame closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace zq::stockdocs
