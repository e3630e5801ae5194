/*
 * Shows the partner list with its search fields, edits, adds and deletes partners, and opens
 * further windows for the current row. The rows come from the partner module's shared quPartner:
 * build() notes its statements, BuildSelectSQL() sets up a select from the search fields, and the
 * destructor puts the noted statements back. Edits and additions go through the card form,
 * followed by the partner's sub-account and reference number work in the list's own transaction.
 * Those windows are given the same transaction and Mode, so they work on the same uncommitted data
 * as the list.
 */
#include "registers/fmpartneridlist.h"
#include "registers/fmpartnerierihinnad.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartneridlist_search.h"
#include "registers/fmpartnerikohadlist.h"
#include "registers/fmpartnerikontaktidlist.h"
#include "registers/fmpartneripangakontod.h"
#include "registers/fmpartnervana.h"
#include "registers/fmseotudpartnlist.h"
#include "registers/partner_allkonto.h"
#include "registers/register_list.h"
#include "registers/register_queries.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

// dmPartnerData has to be present, since it is bound as a reference here. dmMainData may be null
// and is tested wherever this class uses it.
TfmPartneridList::TfmPartneridList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartneridList::TfmPartneridList(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_partners(*services.dmPartnerData) {
    build();
}

// The partner dataset is shared: it gets back the statements it came with.
TfmPartneridList::~TfmPartneridList() {
    // Releases the hold that fillAgents() took on the shared agent list.
    m_partners.HoldAgentList(false);
    zq::db::QueryDataSet& ds = m_partners.quPartner();
    // If the statement is still the one noted by build(), there is nothing to put back. Otherwise
    // the dataset is closed and its parameters cleared first, as they belong to the search select
    // and not to the old statement.
    if (ds.sql() == m_datasetSql)
        return;
    ds.close();
    ds.clearParams();
    ds.setSql(m_datasetSql);
    // The whole set is read, one member changed and the set written back, so that its other
    // statements stay as they are.
    zq::db::UpdateSql upd = ds.updateSql();
    upd.refreshSql = m_datasetRefresh;
    ds.setUpdateSql(upd);
}

void TfmPartneridList::build() {
    setWindowTitle(_("Partnerid"));
    resize(642, 313);
    zq::db::QueryDataSet& ds = m_partners.quPartner();
    // Noted before a search can replace them; the destructor compares with the first and restores
    // both.
    m_datasetSql = ds.sql();
    m_datasetRefresh = ds.updateSql().refreshSql;
    DataSource1->setDataSet(&ds);
    buildSearchRows();
    buildSideButtons();
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    // The list follows the current row only where a button depends on it.
    if (dm && dm->ContactsArePartners())
        connect(DataSource1, &zq::db::DataSource::dataChanged, this, [this] { dsPartnerDataChange(); });
}

void TfmPartneridList::buildSearchRows() {
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edKood->setToolTip(_("ID või Kood"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    edIsikuNimi = addSearchEdit(*this, QStringLiteral("edIsikuNimi"), _("Isik:"));
    edIsikuNimi->setToolTip(_("Firmajuhi, raamatupidaja või kontaktisiku nimi"));
    edAadress = addSearchEdit(*this, QStringLiteral("edAadress"), _("Aadress:"));
    edAadress->setToolTip(_("Aadress või e-post"));

    // The second search row: agent, the two flags and the registry codes.
    auto* row2 = new QFrame(this);
    row2->setObjectName(QStringLiteral("pnlOtsing2"));
    auto* layout = new QHBoxLayout(row2);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* agentLabel = new QLabel(_("Agent:"), row2);
    dblcbAgent = new QComboBox(row2);
    dblcbAgent->setObjectName(QStringLiteral("dblcbAgent"));
    dblcbAgent->setMinimumWidth(140);
    agentLabel->setBuddy(dblcbAgent);
    cbKlient = new QCheckBox(_("Klient"), row2);
    cbKlient->setObjectName(QStringLiteral("cbKlient"));
    cbHankija = new QCheckBox(_("Tarnija"), row2);
    cbHankija->setObjectName(QStringLiteral("cbHankija"));
    auto* regLabel = new QLabel(_("Reg.nr:"), row2);
    edRegKmRegNr = new QLineEdit(row2);
    edRegKmRegNr->setObjectName(QStringLiteral("edRegKmRegNr"));
    edRegKmRegNr->setToolTip(_("Reg.nr / KM.reg.nr / Isikukood"));
    regLabel->setBuddy(edRegKmRegNr);
    // Reading the personal code from an ID card needs the warehouse
    // program's card terminal: hidden here, the edit takes its place.
    btLoeIDKaart = new QPushButton(QStringLiteral("iD"), row2);
    btLoeIDKaart->setObjectName(QStringLiteral("btLoeIDKaart"));
    btLoeIDKaart->setToolTip(_("Loe isikukood ID-kaardilt"));
    btLoeIDKaart->setVisible(false);
    layout->addWidget(agentLabel);
    layout->addWidget(dblcbAgent);
    layout->addWidget(cbKlient);
    layout->addWidget(cbHankija);
    layout->addWidget(regLabel);
    layout->addWidget(edRegKmRegNr, 1);
    layout->addWidget(btLoeIDKaart);
    // The row goes directly below Panel1: with Panel1 at index 0 it is inserted at 1. If Panel1
    // were not in this layout, indexOf() would give -1 and the row would land at the top.
    if (auto* outer = qobject_cast<QVBoxLayout*>(this->layout()))
        outer->insertWidget(outer->indexOf(Panel1) + 1, row2);

    // The edits of the first row come from addSearchEdit(), while these four controls are
    // connected by hand. activated and clicked come only from the user, so filling the agent combo
    // or setting a check from code does not mark the search as changed; textChanged also reports
    // text set by code.
    connect(edRegKmRegNr, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edRegKmRegNr); });
    connect(dblcbAgent, &QComboBox::activated, this, [this] { MarkSearchChanged(dblcbAgent); });
    connect(cbKlient, &QCheckBox::clicked, this, [this] { MarkSearchChanged(cbKlient); });
    connect(cbHankija, &QCheckBox::clicked, this, [this] { MarkSearchChanged(cbHankija); });
    fillAgents();
}

void TfmPartneridList::buildSideButtons() {
    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("pnlKyljel"));
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(2, 0, 2, 0);
    // The member pointer is passed by reference, so one call creates the button, names it and
    // stores it. The buttons stand from top to bottom in the order of the calls.
    const auto add = [side, column](QPushButton*& button, const char* name, const QString& caption) {
        button = new QPushButton(caption, side);
        button->setObjectName(QString::fromLatin1(name));
        column->addWidget(button);
    };
    add(btEriHinnad, "btEriHinnad", _("Erihinnad"));
    add(btMarkused, "btMarkused", _("Mä&rkused"));
    add(btPangaKontod, "btPangaKontod", _("&Pangakontod"));
    add(btTegevuskohad, "btTegevuskohad", _("&Tegevuskohad"));
    add(btPartneriKontaktid, "btPartneriKontaktid", _("Kontakt&isikud"));
    add(btLiisinguProjektid, "btLiisinguProjektid", _("Projektid"));
    add(btAllkonto, "btAllkonto", _("Allkonto"));
    add(btOseKorr, "btOseKorr", _("Otsekorrald."));
    btOseKorr->setToolTip(_("Otsekorraldused"));
    column->addStretch(1);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        // The position is taken before the grid is removed, as indexOf() would give -1 afterwards.
        // The new row with the grid and the side buttons then takes exactly the grid's old place
        // and its stretch.
        const int at = outer->indexOf(DBGrid1);
        outer->removeWidget(DBGrid1);
        auto* middle = new QHBoxLayout;
        middle->addWidget(DBGrid1, 1);
        middle->addWidget(side);
        outer->insertLayout(at, middle, 1);
    }
    btSeotudPartnerid = new QPushButton(_("Seotud partnerid"), Panel2);
    btSeotudPartnerid->setObjectName(QStringLiteral("btSeotudPartnerid"));
    if (auto* row = qobject_cast<QHBoxLayout*>(Panel2->layout()))
        row->insertWidget(row->indexOf(btMuuda) + 1, btSeotudPartnerid);

    // The special prices and leasing projects are the warehouse program's.
    btEriHinnad->setVisible(Services().dmLaduMainData != nullptr && Services().dmHinnakirjad != nullptr);
    zq::ui::connectGuarded(btEriHinnad, &QPushButton::clicked, this, &TfmPartneridList::btEriHinnadClick);
    btLiisinguProjektid->setVisible(false);
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    // No direct-debit contracts are kept here yet: the button shows where the
    // company allows them, with nothing to show.
    btOseKorr->setVisible(dm && dm->OtsekorrLubatud());
    btOseKorr->setEnabled(false);
    // Hidden until dsPartnerDataChange() finds a current row with related partners.
    btSeotudPartnerid->setVisible(false);

    zq::ui::connectGuarded(btMarkused, &QPushButton::clicked, this, &TfmPartneridList::btMarkusedClick);
    zq::ui::connectGuarded(btPangaKontod, &QPushButton::clicked, this, &TfmPartneridList::btPangaKontodClick);
    zq::ui::connectGuarded(btTegevuskohad, &QPushButton::clicked, this,
                           &TfmPartneridList::btTegevuskohadClick);
    zq::ui::connectGuarded(btPartneriKontaktid, &QPushButton::clicked, this,
                           &TfmPartneridList::btPartneriKontaktidClick);
    zq::ui::connectGuarded(btAllkonto, &QPushButton::clicked, this, &TfmPartneridList::btAllkontoClick);
    zq::ui::connectGuarded(btSeotudPartnerid, &QPushButton::clicked, this,
                           &TfmPartneridList::btSeotudPartneridClick);
}

void TfmPartneridList::fillAgents() {
    dblcbAgent->clear();
    // The blank first item carries 0 and stands for no agent, so three agents make four items.
    // agentId() depends on this item being at index 0.
    dblcbAgent->addItem(QString(), 0);
    zq::db::QueryDataSet& agents = m_partners.quAgentLU();
    // The hold is taken before the list is opened and lasts until the destructor, even when the
    // loading below fails.
    m_partners.HoldAgentList(true);
    try {
        m_partners.OpenAgentList(m_partners.quPartner());
        for (agents.first(); !agents.eof(); agents.next())
            dblcbAgent->addItem(agents.value(QStringLiteral("NIMI")).toString().trimmed(),
                                agents.value(QStringLiteral("PART_ID")).toInt());
        // The agent dataset is shared, for instance with the agent combo of the finance partner
        // form, so its cursor is not left at the end.
        agents.first();
    } catch (...) {
        reportCurrentException(); // the list works without its agent choice
    }
}

int TfmPartneridList::agentId() const {
    // Both -1, nothing chosen, and 0, the blank item, mean that the search is not limited by
    // agent. From index 1 on the item's data is the agent's PART_ID.
    return dblcbAgent->currentIndex() > 0 ? dblcbAgent->currentData().toInt() : 0;
}

// The controls registered here are the same ones that BuildSelectSQL() reads; a new search field
// has to be added in both places.
void TfmPartneridList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edIsikuNimi, QStringLiteral("ISIKU_NIMI"), QString());
    AddSaveControl(edAadress, QStringLiteral("AADRESS"), QString());
    AddSaveControl(dblcbAgent, QStringLiteral("AGENT"), QString());
    AddSaveControl(cbKlient, QStringLiteral("ON_KLIENT"), QString());
    AddSaveControl(cbHankija, QStringLiteral("ON_HANKIJA"), QString());
    AddSaveControl(edRegKmRegNr, QStringLiteral("REG_KM_REG_NR"), QString());
}

QString TfmPartneridList::GetSortPrefix(const QString& prefix, const QString& fieldName) {
    // HK_NIMI, in any letter case, gets no prefix, so it is not ordered as a column of P1, the
    // prefix BuildSelectSQL() asks for. Other columns keep the prefix they came with.
    return fieldName.compare(QStringLiteral("HK_NIMI"), Qt::CaseInsensitive) == 0 ? QString() : prefix;
}

QString TfmPartneridList::GetSortColumn(const QString& prefix, const QString& fieldName) {
    // FULL_NAME is computed, so sorting by it uses the stored NIMI instead.
    if (fieldName.compare(QStringLiteral("FULL_NAME"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NIMI");
    return TfmListTransBaas::GetSortColumn(prefix, fieldName);
}

// Copies the search fields and the company's settings into plain structs and lets
// buildPartneridSelect() make the statement. Only the lines go back through the argument; the
// parameters and the refresh statement are set on the dataset here, so all three always come from
// the same search.
void TfmPartneridList::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& ds = m_partners.quPartner();
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    TPartneridSearch search;
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    search.isikuNimi = edIsikuNimi->text();
    search.aadress = edAadress->text();
    search.regKmRegNr = edRegKmRegNr->text();
    search.agentId = agentId();
    search.klient = cbKlient->isChecked();
    search.hankija = cbHankija->isChecked();
    TPartneridSelectOptions options;
    // Without the main data module the options keep their default values.
    if (dm) {
        options.contactsArePartners = dm->ContactsArePartners();
        options.hasWebSessions = dm->HasWebSessions();
        // HasLepingIse() is not a const method, while dm is held as a pointer to const; hence the
        // cast.
        options.hasLepingIse = const_cast<zq::maindata::TdmMainData*>(dm)->HasLepingIse();
        options.collate = dm->GetDbCollate(ds);
    }
    if (!SortedField.isEmpty())
        options.orderBy = BuildOrderBy(QStringLiteral("P1"));
    const TPartneridSelect select = buildPartneridSelect(search, options);
    lines << select.lines;
    // The parameters depend on the search, so those of the previous one are dropped before the new
    // ones are set.
    ds.clearParams();
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    // A single row is refreshed by its own statement, which has to fit the select that read it. It
    // is written only when it differs from the one already set.
    if (ds.updateSql().refreshSql != select.refreshSql) {
        zq::db::UpdateSql upd = ds.updateSql();
        upd.refreshSql = select.refreshSql;
        ds.setUpdateSql(upd);
    }
}

// An exact id match is current rather than a code match.
void TfmPartneridList::AfterQueryOpen() {
    // Runs on the freshly opened rows; without an open dataset there are no columns to show and no
    // row to look for.
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive())
        return;
    zq::db::showGridColumns(*ds, {{"PART_ID", "ID"},
                                  {"KOOD", "Kood"},
                                  {"FULL_NAME", "Nimi"},
                                  {"REGNR", "Reg.nr"},
                                  {"TEL", "Tel"},
                                  {"E_POST", "E-post"},
                                  {"AADR", "Aadress"},
                                  {"EXT_PART_ID", "Väline ID"},
                                  {"HK_NIMI", "Hinnakiri"}});
    // The field takes an id or a code, so several rows can match. With "15" typed and the cursor
    // on PART_ID 7, the list looks for the row whose PART_ID is 15; if that row is already
    // current, the cursor stays.
    const QString kood = edKood->text().trimmed();
    if (!kood.isEmpty() && ds->fieldByName(QStringLiteral("PART_ID")).asString().trimmed() != kood)
        positionOnExactCode(*ds, QStringLiteral("PART_ID"), kood);
    // Called directly because the row signal is connected only where contacts are partners; in
    // both cases the button has to fit the row just opened.
    dsPartnerDataChange();
}

// Takes the chosen partner from the current row, so the list has to be open and on a row when this
// is called.
void TfmPartneridList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    ResultKey = ds->fieldByName(QStringLiteral("PART_ID")).asString().trimmed();
    ResultName = ds->fieldByName(QStringLiteral("FULL_NAME")).asString();
    ResultIsikuTyyp = ds->fieldByName(QStringLiteral("ISIKU_TYYP")).asString();
}

void TfmPartneridList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // Relinking a sub-account changes data, so the button works only in the editable mode;
    // btAllkontoClick() tests the mode again. The pointer test covers a call made before the
    // button exists.
    if (btAllkonto)
        btAllkonto->setEnabled(Mode == kModeEditable);
}

zq::ui::TFormClass TfmPartneridList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // A new row is already inserted by the list: the card must not
        // insert another one (that would post this one half-filled).
        return new TfmPartnerVana(Services(), owner, GetDataSet(), false);
    };
}

void TfmPartneridList::InitEditForm(QDialog*) {
    zq::db::DataSet* ds = GetDataSet();
    // Only a newly inserted row is filled in; editing an existing partner must not overwrite its
    // data with search text.
    if (!ds || ds->state() != zq::db::DataSetState::Insert)
        return;
    const QString nimi = edNimi->text().trimmed();
    const QString reg = edRegKmRegNr->text().trimmed();
    // What was searched for becomes the start of the new partner, and the name goes before the
    // number. The number field also takes VAT numbers, so only digits are passed on: "12345678"
    // goes into REGNR, "EE12345678" does not.
    if (!nimi.isEmpty())
        ds->fieldByName(QStringLiteral("NIMI")).setAsString(nimi);
    else if (isAllDigits(reg))
        ds->fieldByName(QStringLiteral("REGNR")).setAsString(reg);
}

zq::lookup::TdmOtsija& TfmPartneridList::broker() {
    // dynamic_cast gives null both for a missing module and for one of another type, so either
    // case ends in the exception and callers can use the reference without a test.
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!otsija)
        throw EZQError(_("Otsija puudub"));
    return *otsija;
}

// Made anew for each use, with the caller's account settings and the user's preference for being
// asked. It works in the list's transaction, so sub-account changes are committed or rolled back
// together with the partner.
std::unique_ptr<TPartnerAllkontoSync> TfmPartneridList::allkontoSync() {
    zq::lookup::TdmOtsija& otsija = broker();
    auto sync = std::make_unique<TPartnerAllkontoSync>(otsija, *GetTransaction());
    sync->kontoNr = KontoNr;
    sync->alwaysAsk = AlwaysAskAllkonto;
    sync->interactive = otsija.MainData().Preferences().InteraktPartAK();
    return sync;
}

// The computed FULL_NAME of the row is the database's, read after the save.
QString TfmPartneridList::savedFullName(int partId) {
    // The query runs in the list's transaction and so sees a row that is posted but not yet
    // committed. If it finds nothing, the name held in the dataset is used.
    if (const std::optional<QString> saved = savedPartnerFullName(*GetTransaction(), partId))
        return *saved;
    return GetDataSet()->fieldByName(QStringLiteral("FULL_NAME")).asString().trimmed();
}

int TfmPartneridList::EditRecord() {
    if (!HasRows())
        return 0;
    zq::db::DataSet* ds = GetDataSet();
    // Copied before the card opens, because the field will hold the new reference number
    // afterwards and registerViide() needs both.
    const QString oldViide = ds->fieldByName(QStringLiteral("VIITENUMBER")).asString();
    const bool saved = saveRowThroughEditForm(*this, [&] {
        const int partId = ds->fieldByName(QStringLiteral("PART_ID")).asInteger();
        std::unique_ptr<TPartnerAllkontoSync> sync = allkontoSync();
        // The sub-account comes first, because the number it returns is passed on to
        // registerViide(). The last argument tells an existing partner, true, from a new one,
        // false in AddRecord().
        const int nr = sync->afterSave(partId, savedFullName(partId), true);
        sync->registerViide(ds->fieldByName(QStringLiteral("VIITENUMBER")).asString(), &oldViide, nr, partId);
        // Drops what the module has cached for this partner, so that later look-ups do not return
        // the data from before the edit.
        m_partners.ForgetCachedMasterData(14, QString::number(partId));
    });
    return saved ? 1 : 0;
}

void TfmPartneridList::AddRecord() {
    if (!InsertRow())
        return;
    // The same follow-up as in EditRecord(), except that a new partner has no earlier reference
    // number, hence the null pointer. PART_ID is read inside the lambda, when the follow-up runs,
    // and not at the time the row is inserted.
    saveRowThroughEditForm(*this, [this] {
        zq::db::DataSet* ds = GetDataSet();
        const int partId = ds->fieldByName(QStringLiteral("PART_ID")).asInteger();
        std::unique_ptr<TPartnerAllkontoSync> sync = allkontoSync();
        const int nr = sync->afterSave(partId, savedFullName(partId), false);
        sync->registerViide(ds->fieldByName(QStringLiteral("VIITENUMBER")).asString(), nullptr, nr, partId);
    });
}

int TfmPartneridList::DeleteRecord() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    // With a row still being edited or inserted, the command only cancels that change and reports
    // nothing deleted; deleting the row takes a second call.
    if (ds->isEditing()) {
        ds->cancel();
        return 0;
    }
    zq::lookup::TdmOtsija& otsija = broker();
    zq::db::Transaction* tr = GetTransaction();
    int replacement = 0;
    // DeletePartner() gets a way to ask for a partner to take the deleted one's place. The picker
    // works in the same transaction, hands back the sub-account number and name through the
    // references and returns the id; an empty pick converts to 0.
    const int deleted = m_partners.DeletePartner(
        *ds, *tr, false, replacement, [&otsija, tr](bool contacts, int& allkontoNr, QString& nimi) {
            zq::lookup::TdmOtsija::TPartnerPickArgs args;
            args.transaction = tr;
            args.replacement = true;
            args.contacts = contacts;
            const auto picked = otsija.PickPartnerFin(args);
            allkontoNr = picked.allkontoNr;
            nimi = picked.nimi;
            return picked.partId.toInt();
        });
    if (deleted == 0)
        return 0;
    // If the list was searched by the deleted id, the search moves to the replacement: after 15 is
    // replaced by 27, "15" in the field becomes "27". Otherwise the query below would look for a
    // partner that is gone.
    if (replacement != 0 && edKood->text() == QString::number(deleted))
        edKood->setText(QString::number(replacement));
    RunQuery(false);
    return 1;
}

// The common way to the windows that depend on the current partner. Without a row there is no
// partner to follow, so nothing opens; otherwise the window gets this list's transaction and Mode.
void TfmPartneridList::openSatellite(const zq::ui::TListTransFormClass& windowClass) {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    zq::ui::ShowListTransForm(windowClass, GetTransaction(), true, this, true, true, Mode);
}

void TfmPartneridList::btTegevuskohadClick() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartneriKohadList>(Services()));
}

void TfmPartneridList::btPartneriKontaktidClick() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartneriKontaktidList>(Services()));
}

void TfmPartneridList::btPangaKontodClick() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartneriPangaKontod>(Services()));
}

void TfmPartneridList::btMarkusedClick() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartnerNotesList>(Services()));
}

void TfmPartneridList::btOseKorrClick() {}

void TfmPartneridList::btAllkontoClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (Mode != kModeEditable || !ds || !ds->isActive() || ds->isEmpty())
        return;
    const int partId = ds->fieldByName(QStringLiteral("PART_ID")).asInteger();
    // The temporary sync object lives to the end of this statement, so it is still there while
    // relink() runs.
    allkontoSync()->relink(partId, ds->fieldByName(QStringLiteral("FULL_NAME")).asString());
}

// The partners the current person is a contact of: the person's id as the
// person search lists the person and each of them.
void TfmPartneridList::btSeotudPartneridClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    int id = 0;
    bool all = false;
    // A false result ends the command with the search fields untouched.
    if (!m_partners.ChooseIsikuPartner(*ds, &id, &all))
        return;
    // Cleared first, since conditions left from the old search would narrow the result. The id
    // then goes into the person field when all related partners are wanted, or into the code field
    // for a single one.
    ClearSearch();
    // The person's id lists the person and every partner it is a contact of.
    (all ? edIsikuNimi : edKood)->setText(QString::number(id));
    RunQuery(false);
}

void TfmPartneridList::dsPartnerDataChange() {
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    zq::db::DataSet* ds = GetDataSet();
    // Starts as false, so a missing module, a closed or empty list or an absent column each leave
    // the button hidden.
    bool related = false;
    if (dm && dm->ContactsArePartners() && ds && ds->isActive() && !ds->isEmpty())
        if (const zq::db::Field* f = ds->findField(QStringLiteral("SEOTUD_PART_ARV")))
            related = f->asInteger() > 0;
    btSeotudPartnerid->setVisible(related);
}

// The special prices of the current partner, in this list's mode.
void TfmPartneridList::btEriHinnadClick() {
    // This is the dataset that build() gave to DataSource1, so its current row is the one selected
    // in the grid.
    zq::db::QueryDataSet& ds = m_partners.quPartner();
    if (!ds.isActive() || ds.isEmpty())
        return;
    showPartneriEriHinnad(Services(), this, GetTransaction(), Mode);
}

} // namespace zq::registers
