/*
 * Lists the locations of partners, lets the user pick, edit or delete one, and holds the form that
 * edits it. The windows work on data sets of a shared partner data module, so a changed master
 * source or an open contact data set in one window is felt by the others. The lists build their
 * controls in the constructor, turn the search text, and a partner condition where they have one,
 * into a SELECT in BuildSelectSQL(), and leave the chosen row in their Result fields through
 * SetResult(). The edit form comes from the function returned by GetEditFormClass(), which gives
 * it its address dialog right after construction.
 */
#include "registers/fmpartnerikohadlist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartnerikontaktidlist.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TfmPartneriKohadList::TfmPartneriKohadList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    build();
}

TfmPartneriKohadList::TfmPartneriKohadList(zq::ui::TWindowServices& services, QWidget* owner,
                                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build();
}

TfmPartneriKohadList::~TfmPartneriKohadList() = default;

// Runs from both constructors, so Panel1 and DataSource1 must already exist in the base class. The
// data set is only attached here; which partner's rows it loads is settled later, in
// AppendPartnerCondition().
void TfmPartneriKohadList::build() {
    setWindowTitle(_("Partneri tegevuskohad"));
    DataSource1->setDataSet(&m_partners.quPartneriKoht());
    // The cast is unchecked: the panel's layout has to be a QHBoxLayout. The label goes in at
    // position 0, so the search field at position 1 follows it.
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    lblPartnerNimi = new QLabel(Panel1);
    row->insertWidget(0, lblPartnerNimi);
    edNimi = InsertSearchEdit(1, _("Nimi või aadress:"), QStringLiteral("edNimi"), 1);
    btPartneriKontaktid = new QPushButton(_("Kontaktisikud"), Panel1);
    btPartneriKontaktid->setObjectName(QStringLiteral("btPartneriKontaktid"));
    row->addWidget(btPartneriKontaktid);
    zq::ui::connectGuarded(btPartneriKontaktid, &QPushButton::clicked, this,
                           &TfmPartneriKohadList::btPartneriKontaktidClick);
}

// The label is filled from the master row only while it is empty, so a caption given earlier, by
// setPartnerCaption() or by a derived list's constructor, wins. Once filled it stays for later
// shows, even if the master has moved to another partner. With no master, or a closed one, it is
// left as it is.
void TfmPartneriKohadList::showEvent(QShowEvent* event) {
    TfmPartnerSubList::showEvent(event);
    if (lblPartnerNimi->text().isEmpty())
        if (zq::db::DataSet* master = m_partners.quPartneriKoht().masterDataSet();
            master && master->isActive())
            lblPartnerNimi->setText(_("Partner: ") + master->value(QStringLiteral("NIMI")).toString());
    // The contact button depends on a data set that other windows open and close, so its state is
    // worked out again at each show.
    SetupEditButtons();
}

void TfmPartneriKohadList::RegisterSaveControls() {
    TfmPartnerSubList::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// Ties the list to one partner. A master source already present is kept; only a data set without
// one is tied to the current partner, since :PART_ID needs a master to supply it.
void TfmPartneriKohadList::AppendPartnerCondition(QStringList& lines) {
    zq::db::QueryDataSet& ds = m_partners.quPartneriKoht();
    if (!ds.masterSource())
        ds.setMasterSource(&m_partners.dsPartner());
    lines << QStringLiteral("where PART_ID = :PART_ID");
}

// The partner condition goes in before the search condition, and HasPartnerCondition() tells
// partneriKohadSelect() whether there is one. The two virtual methods have to agree: a derived
// list that changes one must change the other, or the search condition would begin with the wrong
// word.
void TfmPartneriKohadList::BuildSelectSQL(QStringList& lines) {
    QStringList head{zq::partners::TdmPartnerData::PartneriKohtSelect()};
    AppendPartnerCondition(head);
    lines << boundSearchLines(*this, partneriKohadSelect(head, HasPartnerCondition(), edNimi->text()));
}

// Reads the current row of the shared data set. Both results are trimmed text, and a null column
// gives an empty string.
void TfmPartneriKohadList::SetResult() {
    ResultKey = m_partners.quPartneriKoht().value(QStringLiteral("PART_KOHT_ID")).toString().trimmed();
    ResultName = m_partners.quPartneriKoht().value(QStringLiteral("NIMI")).toString().trimmed();
}

// The address dialog is chosen when the returned function runs, not when it is asked for, so an
// AddressDialog set on the list in between still counts. The function captures this list and must
// not be called after the list is gone.
zq::ui::TFormClass TfmPartneriKohadList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        auto* form = new TfmPartneriKoht(owner, Services(), &m_partners.quPartneriKoht(), Mode);
        form->SetAddressDialog(AddressDialog ? AddressDialog : Services().addressDialog);
        return form;
    };
}

// One contact list at a time: the buttons wait while one is open.
void TfmPartneriKohadList::SetupEditButtons() {
    // The base class sets its own buttons first. The contact button is null until build() has made
    // it, hence the test.
    TfmPartnerSubList::SetupEditButtons();
    if (btPartneriKontaktid)
        btPartneriKontaktid->setEnabled(!m_partners.quPartKont().isActive());
}

// Passes on the list's own data source, so that the contacts are those of the current row,
// together with the transaction of the location data set.
void TfmPartneriKohadList::btPartneriKontaktidClick() {
    ShowKontaktidOf(DataSource1, m_partners.quPartneriKoht().transaction());
}

// The key is read after the base class has finished, so it is that of the row current after
// editing. A closed or empty data set has no key, and then no cache is touched. The caller gets
// the base class's result unchanged.
int TfmPartneriKohadList::EditRecord() {
    const int changed = TfmPartnerSubList::EditRecord();
    zq::db::DataSet& ds = m_partners.quPartneriKoht();
    if (changed == 1 && ds.isActive() && !ds.isEmpty())
        m_partners.ForgetCachedMasterData(18, ds.value(QStringLiteral("PART_KOHT_ID")).toString());
    return changed;
}

// Deletes the current location in one of two ways: "No" to the first question leads to a plain
// delete through ConfirmDelete(), "Yes" to picking another location that takes its place. Returns
// 1 after a replacement and 0 when it was cancelled, refused or did not succeed; the plain delete
// returns what ConfirmDelete() gives. On the replacement path nothing is deleted before the last
// confirmation.
int TfmPartneriKohadList::DeleteRecord() {
    zq::db::QueryDataSet& ds = m_partners.quPartneriKoht();
    if (!HasRows())
        return 0;
    // Both ids are taken now, because the picking dialog below is given the same data set and may
    // leave it on another row.
    const int oldId = ds.value(QStringLiteral("PART_KOHT_ID")).toInt();
    const int partId = ds.value(QStringLiteral("PART_ID")).toInt();
    // A null or non-numeric key also reads as 0, so this stops rows that have no usable id.
    if (oldId == 0)
        return 0;
    UserDialogs& dialogs = getUserDialogs();
    const DialogAnswer answer =
        dialogs.Ask({DialogButtons::YesNoCancel, _("Kas soovite valida asendava tegevuskoha?"),
                     _("Partneri tegevuskoha kustutamine"), MessageKind::Question, DialogAnswer::Yes});
    if (answer == DialogAnswer::Cancel)
        return 0;
    if (answer == DialogAnswer::No)
        return ConfirmDelete();
    // Also read before the picker opens. NIMI "Ladu" with AADR "Pikk 5" gives "Ladu Pikk 5", the
    // text shown in the picker's title and in the confirmation.
    const QString oldText =
        ds.value(QStringLiteral("NIMI")).toString() + u' ' + ds.value(QStringLiteral("AADR")).toString();
    QString chosenKey;
    QString chosenName;
    {
        // The block ends the dialog's life before the confirmation is asked. Key and name are
        // copied out first, because they are members of the dialog.
        zq::ui::TfmLihtValikuList pick(
            Services(), this, &ds,
            _("Valige asendus tegevuskohale '%s'").replace(QStringLiteral("%s"), oldText),
            QStringLiteral("PART_KOHT_ID"), QStringLiteral("NIMI"), QString(), false, QString());
        pick.AfterConstruction();
        if (pick.exec() != QDialog::Accepted)
            return 0;
        chosenKey = pick.ResultKey;
        chosenName = pick.ResultName;
    }
    bool ok = false;
    // The dialog hands back text. An empty or non-numeric key fails the conversion and ends the
    // delete, while " 42 " is trimmed and gives 42.
    const int newId = chosenKey.trimmed().toInt(&ok);
    if (!ok || newId == 0)
        return 0;
    const QString newText = chosenName + u' ' + ds.value(QStringLiteral("AADR")).toString();
    // The picker works on the same data set as the list, so the location to be deleted can be
    // chosen there too. Replacing 7 by 7 would leave the references on the very row that is
    // removed.
    if (newId == oldId) {
        dialogs.Warning(_("Tegevuskohta ei saa iseendaga asendada!"), windowTitle());
        return 0;
    }
    // The two marks are filled one at a time by position. Replacing every "%s" at once, as the
    // picker's title does with its single mark, would put the old location in both places. A
    // translation has to keep both marks, the old location first.
    QString question = _("Kustutame tegevuskoha '%s' ja asendame kohaga '%s'?");
    question.replace(question.indexOf(QStringLiteral("%s")), 2, oldText);
    question.replace(question.indexOf(QStringLiteral("%s")), 2, newText);
    if (!dialogs.askYesNo(question, _("Kinnita")))
        return 0;
    // The list's own transaction is used if it has one, otherwise the data set's. The pointer is
    // dereferenced below, so one of the two must exist.
    zq::db::Transaction* tr = GetTransaction() ? GetTransaction() : ds.transaction();
    TMyHourGlass cursor;
    if (m_partners.replacePartneriKohtKept(partId, oldId, *tr, newId)) {
        // The removed row is still among the loaded ones, so the list is read again. After an
        // unsuccessful replacement the rows stay as they are.
        RunQuery(false);
        return 1;
    }
    return 0;
}

// setText() replaces whatever was typed or restored before, so the opener's text becomes the whole
// search.
void TfmPartneriKohadList::searchName(const QString& text) {
    edNimi->setText(text);
    edNimi->setFocus();
}

// A non-empty text also keeps showEvent() from putting the master's name here; an empty one lets
// it do so at the next show.
void TfmPartneriKohadList::setPartnerCaption(const QString& text) {
    lblPartnerNimi->setText(text);
}

// --- the list for one partner or all -----------------------------------------

TfmPartneriKohadListID::TfmPartneriKohadListID(zq::ui::TWindowServices& services, QWidget* owner,
                                               const QString& partnerNimi, int partnerId, int mode,
                                               bool browse, zq::db::Transaction* trans)
    : TfmPartneriKohadList(services, owner, trans, browse, mode)
    , PartnerId(partnerId) {
    // Each branch writes some text, so showEvent() does not fall back to the master's name, which
    // need not be this list's partner. Without a name, id 42 gives "Partner: 42", and 0 or less
    // gives the caption for all partners.
    if (!partnerNimi.isEmpty())
        lblPartnerNimi->setText(_("Partner: ") + partnerNimi);
    else if (partnerId <= 0)
        lblPartnerNimi->setText(_("(kõik partnerid)"));
    else
        lblPartnerNimi->setText(_("Partner: ") + QString::number(partnerId));
}

// The data set belongs to the data module and outlives this list. AppendPartnerCondition() took
// its master source away, so it is passed to BindToCurrentPartner() for the lists that use it
// afterwards and expect the current partner's rows.
TfmPartneriKohadListID::~TfmPartneriKohadListID() {
    BindToCurrentPartner(Partners().quPartneriKoht());
}

// The id stands in the statement itself, so the master source is removed and the rows no longer
// depend on the current partner. PartnerId 42 gives "where PART_ID = 42". With 0 or less no line
// is added, HasPartnerCondition() is false as well, and the locations of all partners are listed.
void TfmPartneriKohadListID::AppendPartnerCondition(QStringList& lines) {
    zq::db::QueryDataSet& ds = Partners().quPartneriKoht();
    ds.setMasterSource(nullptr);
    if (PartnerId > 0)
        lines << QStringLiteral("where PART_ID = ") + QString::number(PartnerId);
}

// The base class fills key and name. The partner is added because, in a list over all partners,
// the caller can't know beforehand whose location was chosen.
void TfmPartneriKohadListID::SetResult() {
    TfmPartneriKohadList::SetResult();
    ResultPartId = Partners().quPartneriKoht().value(QStringLiteral("PART_ID")).toString().trimmed();
}

// Gives a new location its partner, since this list has no master source to take it from. An
// existing row, or a new one whose PART_ID is already filled, keeps its own.
void TfmPartneriKohadListID::InitEditForm(QDialog* form) {
    TfmPartneriKohadList::InitEditForm(form);
    zq::db::QueryDataSet& ds = Partners().quPartneriKoht();
    if (ds.state() == zq::db::DataSetState::Insert && ds.fieldByName(QStringLiteral("PART_ID")).isNull())
        ds.setValue(QStringLiteral("PART_ID"), PartnerId);
}

// --- every partner with its locations -------------------------------------------

TfmPartneriKohadListAll::TfmPartneriKohadListAll(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    build();
}

// The partner given is not a search condition: the list always shows all.
TfmPartneriKohadListAll::TfmPartneriKohadListAll(zq::ui::TWindowServices& services, QWidget* owner,
                                                 const QString& /*partnerNimi*/, int /*partnerId*/, int mode,
                                                 bool browse, zq::db::Transaction* trans)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build();
}

TfmPartneriKohadListAll::~TfmPartneriKohadListAll() = default;

// The search field goes in at position 0, as this list has no partner label in front of it. Its
// rows come from a data set apart from the one the other two lists share, so their master source
// is not touched.
void TfmPartneriKohadListAll::build() {
    setWindowTitle(_("Partnerite tegevuskohad"));
    DataSource1->setDataSet(&m_partners.quPartnerKohtKoond());
    edNimi = InsertSearchEdit(0, _("Nimi või aadress:"), QStringLiteral("edNimi"), 1);
    btPartneriKontaktid = new QPushButton(_("Kontaktisikud"), Panel1);
    btPartneriKontaktid->setObjectName(QStringLiteral("btPartneriKontaktid"));
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(btPartneriKontaktid);
    zq::ui::connectGuarded(btPartneriKontaktid, &QPushButton::clicked, this,
                           &TfmPartneriKohadListAll::btPartneriKontaktidClick);
}

void TfmPartneriKohadListAll::RegisterSaveControls() {
    TfmPartnerSubList::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// Only the search text limits the rows: no partner condition is added and no master source is set.
void TfmPartneriKohadListAll::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(
        *this,
        partnerKohtKoondSelect({zq::partners::TdmPartnerData::PartnerKohtKoondSelect()}, edNimi->text()));
}

// A null PART_KOHT_ID, on the row of a partner without locations, gives an empty ResultKey while
// ResultPartId still names the partner. Callers have to be ready for that pair.
void TfmPartneriKohadListAll::SetResult() {
    zq::db::DataSet& ds = m_partners.quPartnerKohtKoond();
    ResultKey = ds.value(QStringLiteral("PART_KOHT_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
    ResultPartId = ds.value(QStringLiteral("PART_ID")).toString().trimmed();
}

// The three editing buttons are disabled and hidden after the base class has run, and again at
// each call, because the base class may have enabled them just before.
void TfmPartneriKohadListAll::SetupEditButtons() {
    TfmPartnerSubList::SetupEditButtons();
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->setEnabled(false);
            b->setVisible(false);
        }
    if (btPartneriKontaktid)
        btPartneriKontaktid->setEnabled(!m_partners.quPartKont().isActive());
}

// On a row without a location the contacts are all the partner's.
void TfmPartneriKohadListAll::btPartneriKontaktidClick() {
    ShowKontaktidOf(DataSource1, m_partners.quPartnerKohtKoond().transaction());
}

// --- the edit form ------------------------------------------------------------

TfmPartneriKoht::TfmPartneriKoht(QWidget* owner, zq::ui::TWindowServices& services, zq::db::DataSet* dataSet,
                                 int mode)
    : TfmDataEditForm(owner, dataSet, false)
    , m_services(services)
    , m_partners(*services.dmPartnerData)
    , m_mode(mode) {
    setWindowTitle(_("Partneri tegevuskoht"));
    // Made before any field, as the bindings below all go through it.
    m_controls = std::make_unique<zq::db::DataControls>();
    auto* outer = new QHBoxLayout(Panel1);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    outer->addLayout(left, 1);
    outer->addLayout(right, 1);
    // Takes the member pointer by reference, so that one expression makes the bound field, stores
    // it in its member and hands it to the layout row.
    auto edit = [this](QLineEdit*& e, const char* fieldName) {
        return BoundEdit(Panel1, *m_controls, MainDataSource, e, fieldName);
    };
    left->addRow(_("Nimi:"), edit(edNIMI, "NIMI"));
    left->addRow(_("Aadress:"), WithChooseButton(Panel1, edit(edAADR, "AADR"), btAadr));
    left->addRow(_("Postiaadr:"), WithChooseButton(Panel1, edit(edPOSTAADR, "POSTAADR"), btPostAadr));
    btAadr->setObjectName(QStringLiteral("btAadr"));
    // Both buttons stay disabled until SetAddressDialog() brings a dialog. If the address fields
    // are also made read-only below, the addresses can't be changed in this form without one.
    btAadr->setEnabled(false);
    btPostAadr->setEnabled(false);
    // With the parts required, an address is entered only through the dialog.
    if (m_partners.MainData().Preferences().AadrJupitamineKohustuslik()) {
        edAADR->setReadOnly(true);
        edPOSTAADR->setReadOnly(true);
    }
    zq::ui::connectGuarded(btAadr, &QPushButton::clicked, this, [this] { editAddress("AADR"); });
    zq::ui::connectGuarded(btPostAadr, &QPushButton::clicked, this, [this] { editAddress("POSTAADR"); });
    // AGENT_ID of the location holds the PART_ID of a row in quAgentLU(), and that row's NIMI is
    // what the user sees. The data source has the form as its parent and is deleted with it.
    dblcAgent = new QComboBox(Panel1);
    m_controls->bindLookup(dblcAgent, MainDataSource, QStringLiteral("AGENT_ID"),
                           new zq::db::DataSource(&m_partners.quAgentLU(), this), QStringLiteral("PART_ID"),
                           QStringLiteral("NIMI"));
    attachClearDBLookup(dblcAgent);
    left->addRow(_("Agent:"), dblcAgent);
    left->addRow(_("KM.reg.nr:"), edit(edKMREGNR, "KMREGNR"));
    edKMREGNR->setToolTip(_("KMKR, kui erineb partneri omast"));
    edKMREG_KUUP = new QLineEdit(Panel1);
    m_controls->bindDate(edKMREG_KUUP, MainDataSource, QStringLiteral("KMREG_KUUP"));
    left->addRow(_("KM.reg.kp:"), edKMREG_KUUP);
    edKMREG_KUSTUT_KUUP = new QLineEdit(Panel1);
    m_controls->bindDate(edKMREG_KUSTUT_KUUP, MainDataSource, QStringLiteral("KMREG_KUSTUT_KUUP"));
    left->addRow(_("KM.reg.kustut:"), edKMREG_KUSTUT_KUUP);
    left->addRow(_("Riik:"), WithChooseButton(Panel1, edit(edRIIGI_KOOD, "RIIGI_KOOD"), btRiik));
    left->addRow(_("Geo piirkond:"),
                 WithChooseButton(Panel1, edit(edGEO_PIIRKOND_KOOD, "GEO_PIIRKOND_KOOD"), btGeoPiirkond));
    // The e-document operator's fields belong to the warehouse program.
    edit(edEXT_PART_KOHT_ID, "EXT_PART_KOHT_ID")->hide();
    // The hidden fields are in no layout; without hide() they would lie over the top left corner
    // of the panel.
    edit(edPART_KOHT_GLN, "PART_KOHT_GLN")->hide();
    lblID = new QLabel(Panel1);
    m_controls->bind(lblID, MainDataSource, QStringLiteral("PART_KOHT_ID"));
    left->addRow(_("ID:"), lblID);
    left->addRow(_("Aktsiisinumber:"), edit(edAKTSIISINUMBER, "AKTSIISINUMBER"));
    cbON_AKTSIISILADU = new QCheckBox(_("Aktsiisiladu"), Panel1);
    m_controls->bind(cbON_AKTSIISILADU, MainDataSource, QStringLiteral("ON_AKTSIISILADU"));
    left->addRow(QString(), cbON_AKTSIISILADU);
    auto* toll = new QGroupBox(_("Asub tollitsoonis"), Panel1);
    rgTOLLITSOONIS = toll;
    auto* tollRow = new QHBoxLayout(toll);
    for (const char* caption : {"ei", "tollilaos", "laeval", "lennukis"})
        tollRow->addWidget(new QRadioButton(_(caption), toll));
    // Buttons and values are matched by position: the third button, "laeval", stores "2". A new
    // caption needs its value at the same place in this list.
    m_controls->bindRadioGroup(
        toll, MainDataSource, QStringLiteral("TOLLITSOONIS"),
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    left->addRow(toll);

    auto group = [this, right](const QString& caption) {
        auto* g = new QGroupBox(caption, Panel1);
        auto* f = new QFormLayout(g);
        right->addRow(g);
        return f;
    };
    QFormLayout* side = group(_("Sidevahendid"));
    side->addRow(_("Tel 1:"), edit(edTEL, "TEL"));
    side->addRow(_("Tel 2:"), edit(edTEL2, "TEL2"));
    side->addRow(_("E-post:"), edit(edE_POST, "E_POST"));
    side->addRow(_("Faks:"), edit(edFAX, "FAX"));
    QFormLayout* juht = group(_("Juht"));
    juht->addRow(_("Eesnimi"), edit(edJUHT_NIMI, "JUHT_NIMI"));
    juht->addRow(_("Perenimi"), edit(edJUHT_PERE, "JUHT_PERE"));
    QFormLayout* kontakt = group(_("Kontakt"));
    kontakt->addRow(_("Eesnimi"), edit(edRAAMV_NIMI, "RAAMV_NIMI"));
    kontakt->addRow(_("Perenimi"), edit(edRAAMV_PERE, "RAAMV_PERE"));
    pgDetailid = new QTabWidget(Panel1);
    pgDetailid->setObjectName(QStringLiteral("pgDetailid"));
    mmKOMMENT = new QPlainTextEdit(pgDetailid);
    m_controls->bind(mmKOMMENT, MainDataSource, QStringLiteral("KOMMENT"));
    // QPlainTextEdit has no maximum length of its own, so the column's size is kept on it as a
    // dynamic property. A column without a size gets none.
    if (zq::db::DataSet* ds = MainDataSource->dataSet())
        if (const zq::db::Field* f = ds->findField(QStringLiteral("KOMMENT")); f && f->size() > 0)
            mmKOMMENT->setProperty("maxLength", f->size());
    pgDetailid->addTab(mmKOMMENT, _("Komment"));
    auto* lisaPage = new QWidget(pgDetailid);
    auto* lisaLayout = new QVBoxLayout(lisaPage);
    auto* lisaButtons = new QHBoxLayout;
    btLisakontaktLisa = new QPushButton(QStringLiteral("+"), lisaPage);
    btLisakontaktLisa->setObjectName(QStringLiteral("btLisakontaktLisa"));
    btLisakontaktKustuta = new QPushButton(QStringLiteral("-"), lisaPage);
    btLisakontaktSalvesta = new QPushButton(_("Salvesta"), lisaPage);
    btLisakontaktSalvesta->setObjectName(QStringLiteral("btLisakontaktSalvesta"));
    btLisakontaktTyhista = new QPushButton(_("Tühista"), lisaPage);
    for (QPushButton* b :
         {btLisakontaktLisa, btLisakontaktKustuta, btLisakontaktSalvesta, btLisakontaktTyhista})
        lisaButtons->addWidget(b);
    lisaButtons->addStretch(1);
    lisaLayout->addLayout(lisaButtons);
    dgrLisakontaktid = new QTableView(lisaPage);
    dgrLisakontaktid->setObjectName(QStringLiteral("dgrLisakontaktid"));
    // A data source of the form: saving or cancelling the form does the same to it.
    auto* lisaSource = new zq::db::DataSource(&m_partners.quPartLisakontaktid(), this);
    dgrLisakontaktid->setModel(new zq::db::DataSetModel(lisaSource->dataSet(), dgrLisakontaktid));
    lisaLayout->addWidget(dgrLisakontaktid, 1);
    pgDetailid->addTab(lisaPage, _("Täiendavad kontaktid"));
    right->addRow(pgDetailid);
    // Page 1 is the second tab; the order of the addTab() calls above fixes that number. The
    // contacts are therefore read when their page is opened, and a new page put before it would
    // need this test changed.
    connect(pgDetailid, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            zq::ui::runGuarded([this] { showLisakontaktid(); });
    });
    // The reference names a data set of the data module, not a local object, so the slots below
    // may capture it and still use it after the constructor has returned.
    zq::db::QueryDataSet& lisa = m_partners.quPartLisakontaktid();
    zq::ui::connectGuarded(btLisakontaktLisa, &QPushButton::clicked, this, [&lisa] { lisa.append(); });
    zq::ui::connectGuarded(btLisakontaktKustuta, &QPushButton::clicked, this, [&lisa] {
        if (lisa.isActive() && !lisa.isEmpty())
            lisa.deleteRecord();
    });
    // Outside an edit or insert there is nothing to save, and the button does nothing; the cancel
    // button follows the same rule.
    zq::ui::connectGuarded(btLisakontaktSalvesta, &QPushButton::clicked, this, [&lisa] {
        if (lisa.isEditing())
            lisa.post();
    });
    zq::ui::connectGuarded(btLisakontaktTyhista, &QPushButton::clicked, this, [&lisa] {
        if (lisa.isEditing())
            lisa.cancel();
    });
    btPartneriKontaktid = new QPushButton(_("Kontaktisikud"), Panel1);
    btPartneriKontaktid->setObjectName(QStringLiteral("btPartneriKontaktid"));
    right->addRow(btPartneriKontaktid);
    // The same rule as in the lists, but looked at once, while the form is built.
    btPartneriKontaktid->setEnabled(!m_partners.quPartKont().isActive());

    // The data set is asked for at the click, and without one nothing happens. The lambda itself
    // is local to the constructor, so the slots below hold copies of it.
    auto lookup = [this](const char* fieldName) {
        if (zq::db::DataSet* ds = MainDataSource->dataSet())
            m_partners.LookupField(ds->fieldByName(QString::fromLatin1(fieldName)), QString());
    };
    zq::ui::connectGuarded(btRiik, &QPushButton::clicked, this, [lookup] { lookup("RIIGI_KOOD"); });
    zq::ui::connectGuarded(btGeoPiirkond, &QPushButton::clicked, this,
                           [lookup] { lookup("GEO_PIIRKOND_KOOD"); });
    zq::ui::connectGuarded(btPartneriKontaktid, &QPushButton::clicked, this, [this] {
        ShowPartneriKontaktid(m_services, MainDataSource, m_partners.quPartneriKoht().transaction(), nullptr,
                              0);
    });
}

TfmPartneriKoht::~TfmPartneriKoht() = default;

// The additional contacts of the open location: the filter is switched off
// and on again so that it follows the location now shown.
void TfmPartneriKoht::showLisakontaktid() {
    // The filter is already on when the data set is opened for the first time; on later calls it
    // stays open and only the filter is renewed.
    zq::db::QueryDataSet& lisa = m_partners.quPartLisakontaktid();
    lisa.setFiltered(false);
    lisa.setFiltered(true);
    if (!lisa.isActive())
        lisa.open();
    // These columns serve the link to the location, not the reader. One that the data set lacks is
    // skipped, as findField() then gives null.
    for (const char* name : {"PLK_ID", "PART_ID", "PART_KOHT_ID", "PART_KOHT_NIMI"})
        if (zq::db::Field* f = lisa.findField(QString::fromLatin1(name)))
            f->setVisible(false);
}

// Keeps a plain pointer and never deletes it, so the dialog has to live as long as the form uses
// it. Null is allowed and disables both buttons again.
void TfmPartneriKoht::SetAddressDialog(zq::ui::TAddressDialog* dialog) {
    m_addressDialog = dialog;
    btAadr->setEnabled(dialog != nullptr);
    btPostAadr->setEnabled(dialog != nullptr);
}

// The address dialog splits the address into the location's part columns;
// the row stays in edit for the form's own save.
void TfmPartneriKoht::editAddress(const char* fieldName) {
    // Does nothing without a dialog or a data set.
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!m_addressDialog || !ds)
        return;
    // The row goes into edit before the dialog gets the field to change. A row already being
    // edited or inserted is left in its state.
    if (!ds->isEditing())
        ds->edit();
    zq::db::Field& field = ds->fieldByName(QString::fromLatin1(fieldName));
    const zq::ledger::TZQPreferences& prefs = m_partners.MainData().Preferences();
    m_addressDialog->EditAddress(this, field, prefs.AadrAnalyysiJupitaKoheEE(),
                                 prefs.AadrAnalyysiJupitaKohe());
}

} // namespace zq::registers
