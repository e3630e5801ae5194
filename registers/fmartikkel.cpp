/*
 * Runs the item card: one record of the item data set on a main panel and tab pages, with saving,
 * copying, bar codes and look-ups. The constructor builds the controls and connects the data
 * source, but change signals are ignored until FormCreate has set m_created; FormDestroy later
 * takes back what FormCreate registered. Text still held in the controls is pushed into the record
 * with updateRecord before the record is saved, left or used for a look-up. The look-up user
 * count, the duplicate callback and the detail rows live in modules outside the card, so whatever
 * is taken at opening has to be given back at closing.
 */
#include "registers/fmartikkel.h"

#include "registers/artikkel_page_dokumendid.h"
#include "registers/artikkel_page_vasted.h"
#include "registers/fmartiklidlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/attd_files.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

using zq::db::DataSet;
using zq::db::DataSetState;
using zq::db::TNavigateBtn;

namespace {

// Called from the constructor's initialiser list, so a missing module stops the card before
// anything uses the reference.
zq::ledger::TdmLaduMainData& laduOf(zq::ui::TWindowServices& services) {
    if (!services.dmLaduMainData)
        throw EZQError(QStringLiteral("Laoandmete moodul puudub"));
    return *services.dmLaduMainData;
}

// The document page keeps one opener for its life; this one asks the card's
// hooks at each opening (the desktop's opener when they give none).
class TCardFileOpener : public zq::maindata::TAttdFileOpener {
public:
    explicit TCardFileOpener(TArtikkelCardHooks* hooks)
        : m_hooks(hooks) {}
    bool OpenFile(const QString& path) override {
        if (zq::maindata::TAttdFileOpener* opener = m_hooks ? m_hooks->FileOpener() : nullptr)
            return opener->OpenFile(path);
        return zq::ui::TAttdDesktopOpener::Instance().OpenFile(path);
    }

private:
    // Borrowed and possibly null. The hooks are asked at each opening, so they must live as long
    // as this opener.
    TArtikkelCardHooks* m_hooks;
};

} // namespace

TfmArtikkel::TfmArtikkel(zq::ui::TWindowServices& services, QWidget* owner, DataSet* dataSet, bool insert,
                         TArtikkelCardHooks* hooks)
    : TfmDataEditForm(owner, dataSet, insert)
    , m_services(services)
    , m_ladu(laduOf(services))
    , m_artDetails(artDetailsOf(services, _("artiklikaarti ei saa avada")))
    , m_hooks(hooks)
    , m_fileOpener(std::make_unique<TCardFileOpener>(m_hooks)) {
    // The card's pages show the item's detail rows: they follow the item
    // from now until the card goes.
    m_artDetails.OpenArtDetails();
    m_ladu.RetainArtDetails();
    setObjectName(QStringLiteral("fmArtikkel"));
    setWindowTitle(_("Artikkel"));
    auto* grid = new QGridLayout(Panel1);
    buildMainPanel(grid);
    buildMainPanelMore(grid);
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    grid->addWidget(PageControl1, 40, 0, 1, 8);
    buildPages();
    buildBottomBar();
    // The remembered state is looked up by object name, so setObjectName has to come first. The
    // pointer is kept and FormDestroy writes through it, so the entry must stay in place while the
    // card lives.
    if (services.cardStates)
        m_lastState = &services.cardStates->of(objectName());
    if (m_lastState && !m_lastState->size.isEmpty())
        resize(m_lastState->size);
    connect(MainDataSource, &zq::db::DataSource::recordChanged, this,
            [this](zq::db::Field* f) { zq::ui::runGuarded([this, f] { MainDataSourceDataChange(f); }); });
    // None of these signals names a field, so each is handled as a change of the whole row.
    for (auto signal :
         {&zq::db::DataSource::dataChanged, &zq::db::DataSource::scrolled, &zq::db::DataSource::stateChanged})
        connect(MainDataSource, signal, this,
                [this] { zq::ui::runGuarded([this] { MainDataSourceDataChange(nullptr); }); });
    // Connected after the pages are built, so adding tabs does not run the handler; FormCreate
    // calls it once itself.
    zq::ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

TfmArtikkel::~TfmArtikkel() {
    zq::ui::runGuarded([this] { FormDestroy(); });
    // Balances RetainArtDetails in the constructor. It stands outside FormDestroy because that
    // returns early when FormCreate never ran, while the details are retained by then.
    m_ladu.ReleaseArtDetails();
}

// Both pointers are borrowed. Without a list a duplicate is only reported, with no offer to open
// the existing item; without a memory the keep-open choice is not carried over and closing rolls
// nothing back.
void TfmArtikkel::SetArtiklidList(TfmArtiklidList* list, TArtikkelCardMemory* memory) {
    m_list = list;
    m_memory = memory;
}

DataSet* TfmArtikkel::item() const {
    return MainDataSource->dataSet();
}

// Null when the item set is not a QueryDataSet, so callers test the result before using it.
zq::db::Transaction* TfmArtikkel::itemTransaction() const {
    auto* q = qobject_cast<zq::db::QueryDataSet*>(item());
    return q ? q->transaction() : nullptr;
}

bool TfmArtikkel::isPictureRole() const {
    // The installation's one setting, which the items list reads too.
    const zq::maindata::TdmMainData& dm = m_ladu.MainData();
    const QString role = dm.PictureRoleName.trimmed();
    // An empty setting matches nobody; otherwise a user with a blank role name would count as
    // having the picture role.
    return !role.isEmpty() && dm.RoleName().trimmed().compare(role, Qt::CaseInsensitive) == 0;
}

// --- opening and closing -------------------------------------------------------

void TfmArtikkel::FormCreate() {
    DataSet* ds = item();
    // Remembered here because the data set leaves the Insert state once the row is posted, and
    // later steps still need to know that the item was new.
    if (ds && ds->state() == DataSetState::Insert)
        m_newItem = true;
    // The flag records that this card has added one to the count, so that FormDestroy takes off
    // one and no more.
    m_ladu.SetKMLookupUsers(m_ladu.KMLookupUsers + 1);
    m_kmUserCounted = true;
    // The callback captures this card, so FormDestroy has to clear it before the card is gone.
    m_ladu.OnArtKoodExists = [this](DataSet& d, const QString& artId, bool isError, const QString& joonKood) {
        return ArtExists(d, artId, isError, joonKood);
    };
    const zq::maindata::TdmMainData& dm = m_ladu.MainData();
    const int lastPage = m_lastState ? m_lastState->page : -1;
    setPageVisible(tsDokumendid, true);
    setPageVisible(tsVasted, m_vasted->pageAvailable());
    if (isPictureRole()) {
        for (QWidget* page : {tsRetsept, tsMyygiPakendid, tsMyygimaks, tsLaokohad, tsKMMaarad})
            setPageVisible(page, false);
        const zq::db::Field* klass = ds ? ds->findField(QStringLiteral("ART_KONT_KLASS_ID")) : nullptr;
        if (klass && !klass->isVisible()) {
            dbedART_KONT_KLASS_ID->hide();
            lblART_KONT_KLASS_ID->hide();
        }
        if (lastPage < 0)
            PageControl1->setCurrentWidget(isPageVisible(tsDokumendid) ? tsDokumendid : tsKirjeldus);
    }
    // Has to follow the hiding of pages above: a remembered index may lie past the last tab or on
    // a page this user does not see. With no remembered state the value is -1 and the first test
    // fails.
    if (lastPage >= 0 && lastPage < PageControl1->count() && PageControl1->isTabVisible(lastPage))
        PageControl1->setCurrentIndex(lastPage);
    // Called directly because the tab widget sends no signal when the chosen page is already the
    // current one.
    PageControl1Change();
    // The history feeds "Käibemaks:" and the price with VAT whatever page shows.
    if (!m_ladu.quArtKMMaarad().isActive() && ds && ds->isActive())
        m_ladu.quArtKMMaarad().open();
    const QString keel3 = dm.Firma().FIR_KEEL_3_ID.trimmed();
    if (!keel3.isEmpty())
        gbKolmasKeel->setTitle(_("Kolmandas keeles") + QStringLiteral(": ") + keel3);
    const bool scan = dm.InvApiKasutusel();
    dbedSCAN_QTY->setVisible(scan);
    lblSCAN_QTY->setVisible(scan);
    const bool ean = m_ladu.EANGenerationAvailable();
    btGenArtJoonKood->setVisible(ean);
    // The edit takes over the hidden button's room: a minimum of 120 and a button hint of 80 give
    // 200.
    if (!ean)
        dbedJOON_KOOD->setMinimumWidth(dbedJOON_KOOD->minimumWidth() + btGenArtJoonKood->sizeHint().width());
    for (auto [edit, label, name] :
         {std::tuple{dbedVIIMANE_KOLBLIK_KUNI, lblVIIMANE_KOLBLIK_KUNI, "VIIMANE_KOLBLIK_KUNI"},
          std::tuple{dbedVIIMANE_OST_KOLBLIK_KUNI, lblVIIMANE_OST_KOLBLIK_KUNI,
                     "VIIMANE_OST_KOLBLIK_KUNI"}}) {
        // A field that is missing from the data set is treated like an invisible one: its edit and
        // label are hidden.
        const zq::db::Field* f = ds ? ds->findField(QString::fromLatin1(name)) : nullptr;
        const bool shown = f && f->isVisible();
        edit->setVisible(shown);
        label->setVisible(shown);
        // Bound only once the field is known to exist and to be visible.
        if (shown && edit == dbedVIIMANE_OST_KOLBLIK_KUNI)
            m_controls.bindDate(edit, MainDataSource, QString::fromLatin1(name));
    }
    // From here on data changes are acted on. Those that came earlier were dropped, so one full
    // pass follows.
    m_created = true;
    MainDataSourceDataChange(nullptr);
}

void TfmArtikkel::showEvent(QShowEvent* event) {
    TfmDataEditForm::showEvent(event);
    zq::ui::runGuarded([this] { FormShow(); });
}

void TfmArtikkel::FormShow() {
    if (m_memory) {
        // The box means "stay open" and the form's flag means "close", hence the negation. Signals
        // are blocked while the remembered choice is put back, and the flag is set directly.
        const QSignalBlocker block(cbSalvestamiselEiSulge);
        cbSalvestamiselEiSulge->setChecked(m_memory->keepOpen);
        SetCloseOnSave(!m_memory->keepOpen);
    }
}

void TfmArtikkel::FormDestroy() {
    // Makes the clean-up run at most once, and not at all for a card whose FormCreate did not
    // finish.
    if (m_destroyed || !m_created)
        return;
    m_destroyed = true;
    if (m_lastState) {
        m_lastState->page = PageControl1->currentIndex();
        // A minimised or maximised window keeps the previously remembered size, so the next card
        // does not open with an extreme one.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            m_lastState->size = size();
    }
    if (m_kmUserCounted) {
        m_kmUserCounted = false;
        m_ladu.SetKMLookupUsers(std::max(0, m_ladu.KMLookupUsers - 1));
    }
    m_ladu.OnArtKoodExists = nullptr;
    // A card closed without acceptance undoes its uncommitted work, but only where the memory says
    // the list owns the transaction. The retaining form leaves the transaction usable for the
    // list.
    if (result() != QDialog::Accepted && m_memory && m_memory->listOwnsTransaction)
        if (zq::db::Transaction* tr = itemTransaction(); tr && tr->isActive())
            tr->rollbackRetaining();
}

void TfmArtikkel::cbSalvestamiselEiSulgeClick() {
    const bool keep = cbSalvestamiselEiSulge->isChecked();
    SetCloseOnSave(!keep);
    // FormShow reads this value back, so the choice also holds for the next card given the same
    // memory.
    if (m_memory)
        m_memory->keepOpen = keep;
}

// --- saving, moving, copying ----------------------------------------------------

void TfmArtikkel::SaveData() {
    m_controls.updateRecord();
    const bool wasNew = m_newItem;
    TfmDataEditForm::SaveData();
    // With CloseOnSave set nothing is committed here; a card that stays open commits now and keeps
    // the transaction for further work.
    if (CloseOnSave)
        return;
    if (zq::db::Transaction* tr = itemTransaction(); tr && tr->isActive())
        tr->commitRetaining();
    if (!wasNew)
        forgetSavedItem(true);
}

void TfmArtikkel::forgetSavedItem(bool saved) {
    if (saved && item() && item()->isActive())
        m_ladu.ForgetCachedMasterData(9, item()->value(QStringLiteral("ART_ID")).toString().trimmed());
}

// Returns false only on Cancel, and callers must then stay on the row. Both Yes and No go on to
// the commit, but only Yes drops cached master data, and only for an item that is not new.
bool TfmArtikkel::saveBeforeLeavingRow() {
    m_controls.updateRecord();
    const zq::ui::TSaveChangesAnswer answer = AskSaveChanges();
    if (answer == zq::ui::TSaveChangesAnswer::Cancel)
        return false;
    if (zq::db::Transaction* tr = itemTransaction(); tr && tr->isActive())
        tr->commitRetaining();
    if (answer == zq::ui::TSaveChangesAnswer::Yes && !m_newItem)
        forgetSavedItem(true);
    m_ladu.ClearShownInactiveArt();
    return true;
}

void TfmArtikkel::MainDBNavigatorBeforeAction(TNavigateBtn button, bool& doAction) {
    // Only these four buttons leave the row; for the others doAction stays as it was passed in.
    if (button != TNavigateBtn::nbFirst && button != TNavigateBtn::nbPrior &&
        button != TNavigateBtn::nbNext && button != TNavigateBtn::nbLast)
        return;
    doAction = saveBeforeLeavingRow();
}

void TfmArtikkel::btUusKoopiaClick() {
    DataSet* ds = item();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // Copying moves away from the current item, so its pending changes are settled first, and
    // Cancel ends the copy.
    if (!saveBeforeLeavingRow())
        return;
    // The item's own property values come along, as its other detail rows.
    zq::db::QueryDataSet& values =
        artVarOf(m_services, QStringLiteral("artiklit ei saa kopeerida")).quArtVarValues();
    const zq::ledger::TdmLaduMainData::TArtCopyDetails details{
        values, m_artDetails.quArtLaoKohad(), m_artDetails.quArtHankijad(), m_artDetails.quArtRetsept()};
    // The copy is read in full before anything is stored: the detail sets follow the current item
    // and would no longer show the source rows once the new item is current.
    const zq::ledger::TdmLaduMainData::TArtCopy copy = m_ladu.ReadArtCopy(details);
    m_ladu.StoreArtCopy(copy, details);
    SaveData();
    dbedNIMI->setFocus();
    m_newItem = true;
}

void TfmArtikkel::btGenArtJoonKoodClick() {
    DataSet* ds = item();
    if (!ds || !ds->isActive())
        return;
    // Brings a code that was just typed into the record, so the test below sees it and asks before
    // overwriting it.
    m_controls.updateRecord();
    if (!ds->value(QStringLiteral("JOON_KOOD")).toString().trimmed().isEmpty() &&
        !getUserDialogs().askOkCancel(
            _("Artiklile on joonkood juba määratud. Kas soovite seda üle kirjutada?"), _("Kinnita")))
        return;
    // A row already in Insert or Edit takes the value as it is; only Browse has to be switched.
    if (ds->state() == DataSetState::Browse)
        ds->edit();
    // Set as a value: the unique index, not the typing check, guards it.
    ds->setValue(QStringLiteral("JOON_KOOD"), m_ladu.MakeEANKood(false));
}

// --- the duplicate dialog -----------------------------------------------------

bool TfmArtikkel::ArtExists(DataSet& ds, const QString& artId, bool isError, const QString& joonKood) {
    Q_UNUSED(ds);
    QString text = joonKood.isEmpty()
                       ? QString(_("Artikkel koodiga '") + artId + _("' on juba olemas!"))
                       : QString(_("Artikkel joonkoodiga '") + joonKood +
                                 _("' on juba olemas (artiklikood '") + artId + QStringLiteral("')!"));
    const QString caption = isError ? _("Viga") : _("Hoiatus");
    const MessageKind icon = isError ? MessageKind::Error : MessageKind::Warning;
    // With no list to show the existing item in, there is nothing to ask. The result tells the
    // caller whether to go on: a warning gives true, an error false.
    if (!m_list) {
        getUserDialogs().ShowMessage(icon, text, caption);
        return !isError;
    }
    text += _("\r\n\n\rTühistame muudatused ja avame olemasoleva artikli?");
    DialogQuestion q;
    q.buttons = DialogButtons::YesNoCancel;
    q.text = text;
    q.caption = caption;
    q.icon = icon;
    const DialogAnswer answer = getUserDialogs().Ask(q);
    // The card's changes are cancelled by now, so the exception ends the operation that ran into
    // the duplicate instead of letting it go on with a discarded row.
    if (answer == DialogAnswer::Yes) {
        showExistingInList(artId, joonKood);
        throw zq::db::SilentAbort();
    }
    // No keeps the changes. For a warning the save may go on; for an error it is broken off
    // without a further message.
    if (answer == DialogAnswer::No) {
        if (isError)
            throw zq::db::SilentAbort();
        return true;
    }
    return false;
}

void TfmArtikkel::showExistingInList(const QString& artId, const QString& joonKood) {
    TCursorScope wait(CursorShape::HourGlass);
    // The card's edits are dropped and the transaction rolled back before the search, so the list
    // moves to the existing item with nothing pending. Needs m_list, which ArtExists has checked.
    CancelData();
    if (m_memory && m_memory->listOwnsTransaction)
        if (zq::db::Transaction* tr = itemTransaction(); tr && tr->isActive())
            tr->rollbackRetaining();
    m_newItem = false;
    // Old search terms are cleared first, since they could filter out the very item being looked
    // for.
    m_list->ClearSearch();
    if (joonKood.isEmpty())
        m_list->searchCodeEdit()->setText(artId);
    else
        m_list->searchJoonKoodEdit()->setText(joonKood);
    m_list->DoSearch();
    for (zq::db::QueryDataSet* detail : {&m_artDetails.quArtMyygiPakend(), &m_ladu.quArtKMMaarad()})
        if (!detail->isActive())
            detail->open();
}

// --- state of the controls ----------------------------------------------------

void TfmArtikkel::MainDataSourceDataChange(zq::db::Field* field) {
    if (!m_created)
        return;
    DataSet* ds = item();
    if (!ds || !ds->isActive())
        return;
    if (field) {
        // Only these fields affect what is enabled or visible below. A change in another field
        // just refreshes the names beside the codes; a null field means a full pass.
        static const QStringList watched = {QStringLiteral("BAASARTIKKEL"), QStringLiteral("BAAS_ART_ID"),
                                            QStringLiteral("PARTII_KOHUSTUSLIK")};
        if (!watched.contains(field->fieldName(), Qt::CaseInsensitive)) {
            refreshCodeNames();
            return;
        }
    }
    btUusKoopia->setEnabled(ds->state() != DataSetState::Insert && !ds->isEmpty());
    const bool baas = ds->value(QStringLiteral("BAASARTIKKEL")).toInt() > 0;
    const bool hasBaas = !ds->value(QStringLiteral("BAAS_ART_ID")).toString().trimmed().isEmpty();
    // An item is either a base item or linked to one. BAASARTIKKEL 1 locks the link edit; 0 with a
    // link filled in locks the check box, the group and the subgroup; 0 with a blank link leaves
    // them all open.
    if (baas) {
        cbBAASARTIKKEL->setEnabled(true);
        edBAAS_ART_ID->setEnabled(false);
    } else {
        edBAAS_ART_ID->setEnabled(true);
        cbBAASARTIKKEL->setEnabled(!hasBaas);
    }
    lblBAAS_ART_ID->setEnabled(edBAAS_ART_ID->isEnabled());
    edART_G_ID->setEnabled(!hasBaas);
    edART_SUB_ID->setEnabled(!hasBaas);
    btOtsiAlamgrupp->setEnabled(!hasBaas);
    // Read before the page is hidden, because the tab widget picks another current page by itself
    // when the shown one goes.
    const bool wasShown = PageControl1->currentWidget() == tsArtLisaomadused;
    setPageVisible(tsArtLisaomadused, baas);
    if (!baas && wasShown)
        PageControl1->setCurrentWidget(tsLisaomadused);
    // This field is on the watched list above, so switching it locks or frees the date at once.
    dbedVIIMANE_KOLBLIK_KUNI->setReadOnly(ds->value(QStringLiteral("PARTII_KOHUSTUSLIK")).toInt() != 0);
    refreshCodeNames();
}

void TfmArtikkel::refreshCodeNames() {
    DataSet* ds = item();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // Each label shows the name belonging to the code in the field paired with it; a new code with
    // a name needs only another pair here.
    for (auto [label, name] :
         {std::pair{lblRIIGI_NIMI_P, "RIIGI_KOOD_P"}, std::pair{lblKN_MOOTYHIK, "KN_YHIK_KOOD"},
          std::pair{lblCN8_NIMI, "CN8"}, std::pair{lblART_G_NIMI_2, "ART_G_ID_2"},
          std::pair{lblART_G_NIMI_3, "ART_G_ID_3"}}) {
        const QString field = QString::fromLatin1(name);
        label->setText(m_ladu.GetArtCardName(field, ds->value(field)));
    }
}

// --- look-ups, subgroup and minimum -------------------------------------------

void TfmArtikkel::DBEditBtn1BtnClick(const QString& fieldName) {
    DataSet* ds = item();
    if (!ds || !ds->isActive())
        return;
    // Typed text goes into the record first; then the row is put into edit state so that the
    // look-up can write its choice to the field.
    m_controls.updateRecord();
    if (ds->state() == DataSetState::Browse)
        ds->edit();
    m_ladu.LookupField(ds->fieldByName(fieldName), QString());
}

void TfmArtikkel::btOtsiAlamgruppClick() {
    DataSet* ds = item();
    // A subgroup is looked up only within a chosen group; toInt gives 0 for a null group as well.
    if (!ds || !ds->isActive() || ds->value(QStringLiteral("ART_G_ID")).toInt() == 0)
        return;
    DBEditBtn1BtnClick(QStringLiteral("ART_SUB_ID"));
}

void TfmArtikkel::dbedMIN_KOGUSBtnClick() {
    DataSet* ds = item();
    if (!ds || !ds->isActive() || !m_hooks)
        return;
    if (m_hooks->ArtLaduKogusedOpen())
        return;
    m_controls.updateRecord();
    // Posted before the quantities are edited, so refreshRecord below has no pending changes of
    // the card to overwrite.
    if (ds->isEditing())
        ds->post();
    zq::Decimal total;
    const auto text = [ds](const char* name) {
        return ds->value(QString::fromLatin1(name)).toString().trimmed();
    };
    if (!m_hooks->EditArtLaduKogused(text("ART_ID"), text("NIMI"), text("YHIK"), total))
        return;
    // A null or unreadable minimum counts as zero.
    const zq::Decimal alk =
        zq::Decimal::fromVariant(ds->value(QStringLiteral("MIN_KOGUS_ALK"))).value_or(zq::Decimal());
    // Compared at four decimals, so 2.5 and 2.5000 are equal and the row is not read again; 2.5
    // against 3 refreshes it.
    if (!(total.rescaled(4) == alk.rescaled(4)))
        if (auto* q = qobject_cast<zq::db::QueryDataSet*>(ds))
            q->refreshRecord();
}

// --- Ctrl+J ---------------------------------------------------------------------

bool TfmArtikkel::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl+J alone counts; Ctrl+Shift+J and Ctrl+Alt+J are left to others. True means the key is
    // used up, false that it should travel on.
    if (key != Qt::Key_J || !(modifiers & Qt::ControlModifier) ||
        (modifiers & (Qt::ShiftModifier | Qt::AltModifier)))
        return false;
    DataSet* ds = item();
    if (!ds || !ds->isActive() || ds->state() == DataSetState::Insert)
        return false;
    const QString artId = ds->value(QStringLiteral("ART_ID")).toString().trimmed();
    if (artId.isEmpty())
        return false;
    if (ds->value(QStringLiteral("LADUSTATUD")).toInt() <= 0) {
        // The key counts as used here too, since the user has been given an answer.
        getUserDialogs().Info(_("Artikkel '") + artId + _("' ei ole ladustatav"));
        return true;
    }
    if (m_hooks)
        m_hooks->ShowArtLaojaagid(artId, itemTransaction(), m_hooks->DefaultLaduId());
    return true;
}

void TfmArtikkel::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    zq::ui::runGuarded([&] { used = FormShortCut(event->key(), event->modifiers()); });
    if (used) {
        event->accept();
        return;
    }
    // Keys that the shortcut does not use must reach the base form, or the dialog's own keys, such
    // as Escape, would stop working.
    TfmDataEditForm::keyPressEvent(event);
}

} // namespace zq::registers
