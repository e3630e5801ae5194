// The items list's actions on the current item (card, delete with
// replacement, stock, prices) and its property and picture filter panels.
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmartikkel.h"
#include "registers/fmartiklidlist.h"
#include "registers/register_list.h"
#include "registers/register_pickers_items.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

namespace {

// Trims what it reads from the current row, so a code taken here compares equal to the trimmed
// code deleteWithReplacement gets from the picker.
QString currentText(zq::db::DataSet& ds, const char* field) {
    return ds.value(QString::fromLatin1(field)).toString().trimmed();
}

// The lookup broker may also implement the stock viewer interface. Answers null when there is no
// broker or it lacks that side; both callers then show nothing.
TArtStockViewer* stockViewer(zq::ui::TWindowServices& services) {
    return dynamic_cast<TArtStockViewer*>(services.dmOtsija);
}

} // namespace

// Builds the filter row hidden and brings it to its starting state before any signal is connected,
// so construction does not run the handlers. The property types are not loaded here;
// showPropertyPanel fills them on first opening.
void TfmArtiklidList::buildPropertyPanel() {
    panArtVarValuesFilt = new QWidget(this);
    panArtVarValuesFilt->setObjectName(QStringLiteral("panArtVarValuesFilt"));
    auto* row = new QHBoxLayout(panArtVarValuesFilt);
    row->setContentsMargins(4, 0, 4, 0);
    cbArtVarFiltTyyp = new QComboBox(panArtVarValuesFilt);
    cbArtVarFiltTyyp->setObjectName(QStringLiteral("cbArtVarFiltTyyp"));
    // The order matters: the change handler takes index 0 as the filter on one chosen property,
    // and turns off the type choice for the other three.
    cbArtVarFiltTyyp->addItems({_("Lisaomadus:"), _("Kohustuslik lisaomadus määramata"),
                                _("Mõni lisaomadus määramata"), _("Kasutatud mittelubatud lisaomadust")});
    dbcbArtVarTyyp = new QComboBox(panArtVarValuesFilt);
    dbcbArtVarTyyp->setObjectName(QStringLiteral("dbcbArtVarTyyp"));
    dbcbArtVarTyyp->setMinimumWidth(160);
    bValiArtVarTyyp = new QPushButton(QStringLiteral("..."), panArtVarValuesFilt);
    bValiArtVarTyyp->setObjectName(QStringLiteral("bValiArtVarTyyp"));
    bValiArtVarTyyp->setMaximumWidth(24);
    cbArtVarVordlusTehe = new QComboBox(panArtVarValuesFilt);
    cbArtVarVordlusTehe->setObjectName(QStringLiteral("cbArtVarVordlusTehe"));
    cbArtVarValue = new QComboBox(panArtVarValuesFilt);
    cbArtVarValue->setObjectName(QStringLiteral("cbArtVarValue"));
    cbArtVarValue->setMinimumWidth(120);
    auto* peida = new QLabel(QStringLiteral("<a href=\"#\">") + _("Peida") + QStringLiteral("</a>"),
                             panArtVarValuesFilt);
    peida->setObjectName(QStringLiteral("lblPeida"));
    panArtWShopDocFilt = new QWidget(panArtVarValuesFilt);
    panArtWShopDocFilt->setObjectName(QStringLiteral("panArtWShopDocFilt"));
    auto* pics = new QHBoxLayout(panArtWShopDocFilt);
    pics->setContentsMargins(0, 0, 0, 0);
    cbPiltOlemas = new QCheckBox(_("Pilt / dokument olemas"), panArtWShopDocFilt);
    cbPiltOlemas->setObjectName(QStringLiteral("cbPiltOlemas"));
    cbPiltPuudub = new QCheckBox(_("Pilt / dokument puudub"), panArtWShopDocFilt);
    cbPiltPuudub->setObjectName(QStringLiteral("cbPiltPuudub"));
    pics->addWidget(cbPiltOlemas);
    pics->addWidget(cbPiltPuudub);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbArtVarFiltTyyp, dbcbArtVarTyyp, bValiArtVarTyyp,
                                         cbArtVarVordlusTehe, cbArtVarValue, panArtWShopDocFilt, peida})
        row->addWidget(w);
    row->addStretch();
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(3, panArtVarValuesFilt);
    panArtVarValuesFilt->setVisible(false);
    cbArtVarFiltTyyp->setCurrentIndex(0);
    // No type is chosen yet, so this disables the comparison and the value, and leaves the
    // comparison at index 1, "määratud".
    propertyTypeChosen();

    zq::ui::connectGuarded(peida, &QLabel::linkActivated, this, [this] { showPropertyPanel(false); });
    zq::ui::connectGuarded(cbArtVarFiltTyyp, qOverload<int>(&QComboBox::currentIndexChanged), this,
                           [this](int at) {
                               const bool property = at == 0;
                               dbcbArtVarTyyp->setEnabled(property);
                               bValiArtVarTyyp->setEnabled(property);
                               // The type combo is connected through activated, which Qt sends
                               // only for a user's choice. Clearing it from code is silent, hence
                               // the explicit propertyTypeChosen below.
                               if (!property)
                                   dbcbArtVarTyyp->setCurrentIndex(-1);
                               propertyTypeChosen();
                               MarkSearchChanged(cbArtVarFiltTyyp);
                           });
    // Filling the combo or setting its index from code does not come through here; code that
    // changes the type calls propertyTypeChosen itself.
    zq::ui::connectGuarded(dbcbArtVarTyyp, qOverload<int>(&QComboBox::activated), this,
                           [this] { propertyTypeChosen(); });
    zq::ui::connectGuarded(bValiArtVarTyyp, &QPushButton::clicked, this, [this] {
        zq::ui::KindLookup* broker = Services().dmOtsija;
        if (!broker)
            return;
        zq::ui::LookupRequest request;
        request.kind = 99;
        // The lookup starts from the id of the type now chosen, or from an empty text when none
        // is.
        request.searchText =
            dbcbArtVarTyyp->currentData().isValid() ? dbcbArtVarTyyp->currentData().toString() : QString();
        request.transaction = GetTransaction();
        const QString id = broker->LookupByKind(request).trimmed();
        // An empty answer leaves the present type and its comparison and value as they were.
        if (id.isEmpty())
            return;
        // The combo's entries carry their ids as int, so the answered text is converted before the
        // search. An id not in the combo gives -1, which means no type chosen, and
        // propertyTypeChosen then disables the comparison.
        dbcbArtVarTyyp->setCurrentIndex(dbcbArtVarTyyp->findData(id.toInt()));
        propertyTypeChosen();
    });
    zq::ui::connectGuarded(cbArtVarVordlusTehe, qOverload<int>(&QComboBox::currentIndexChanged), this,
                           [this](int at) {
                               // "määramata" and "määratud" ask only whether the property is set,
                               // so a value left from another comparison is emptied. Both the
                               // index and the edit text are cleared, because an editable combo
                               // can hold typed text with no entry chosen.
                               if (at == 0 || at == 1) {
                                   cbArtVarValue->setCurrentIndex(-1);
                                   cbArtVarValue->setEditText(QString());
                               }
                               // The value combo is enabled only while a property type is chosen;
                               // without one, a change of comparison does not alter the search.
                               if (cbArtVarValue->isEnabled())
                                   MarkSearchChanged(cbArtVarVordlusTehe);
                           });
    zq::ui::connectGuarded(cbArtVarValue, &QComboBox::currentTextChanged, this, [this] {
        if (cbArtVarValue->isEnabled())
            MarkSearchChanged(cbArtVarValue);
    });
    // Ticking one picture box unticks the other.
    zq::ui::connectGuarded(cbPiltOlemas, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box sends its own toggled(false), which unticks nothing further, so
        // the two handlers cannot loop. Both boxes may be off at once.
        if (on)
            cbPiltPuudub->setChecked(false);
        MarkSearchChanged(cbPiltOlemas);
    });
    zq::ui::connectGuarded(cbPiltPuudub, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbPiltOlemas->setChecked(false);
        MarkSearchChanged(cbPiltPuudub);
    });
}

// Switches between the panel and the lblVeel label, which shows only while the panel is hidden.
// Both widgets must exist before this is called.
void TfmArtiklidList::showPropertyPanel(bool open) {
    const bool shown = open && HasPropertyFilter();
    // What is remembered is the resulting state, not the request.
    memory().propertyPanelOpen = shown;
    panArtVarValuesFilt->setVisible(shown);
    lblVeel->setVisible(!shown && HasPropertyFilter());
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    panArtWShopDocFilt->setVisible(BrowseMode && dm &&
                                   (!dm->Flags().WshopApiKey.isEmpty() || isPictureRole()));
    // The types are loaded once, on the first opening that finds the combo empty; later openings
    // keep the entries and the choice.
    if (!shown || dbcbArtVarTyyp->count() > 0)
        return;
    zq::ledger::artvar::TdmArtVar* artVar = Services().dmArtVar;
    if (!artVar)
        return;
    // The dataset belongs to the property module: it is opened here if needed and stays open, with
    // its cursor moved to the end by the loop.
    zq::db::QueryDataSet& types = artVar->quArtVarTyybid();
    if (!types.isActive())
        types.open();
    for (types.first(); !types.eof(); types.next())
        dbcbArtVarTyyp->addItem(types.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString().trimmed(),
                                types.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt());
    // Qt makes the first entry added to an empty combo current. Without this reset the first
    // property type would look chosen while the comparison and value stay disabled.
    dbcbArtVarTyyp->setCurrentIndex(-1);
}

// The picture filter is for the register (browse mode) of a company with a
// web shop, or for the picture-maintenance role.
void TfmArtiklidList::applyPicturePanel() {
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    // The null test lets SetupEditButtons call this when the panel has not been built.
    if (panArtWShopDocFilt)
        panArtWShopDocFilt->setVisible(BrowseMode && dm &&
                                       (!dm->Flags().WshopApiKey.isEmpty() || isPictureRole()));
}

// Rebuilds the comparison and value choices for the type now current. The kind, list flag and
// column are reset first, so with no type chosen they stay 0, false and empty.
void TfmArtiklidList::propertyTypeChosen() {
    cbArtVarValue->clear();
    m_artVarKind = 0;
    m_artVarHasList = false;
    m_artVarColumn.clear();
    // An id of 0 stands for no type; only positive ids enable the filter.
    const int tyypId = dbcbArtVarTyyp->currentIndex() >= 0 ? dbcbArtVarTyyp->currentData().toInt() : 0;
    const int previous = cbArtVarVordlusTehe->currentIndex();
    QStringList ops{_("määramata"), _("määratud"), QStringLiteral("="), QStringLiteral("<>")};
    zq::ledger::artvar::TdmArtVar* artVar = Services().dmArtVar;
    const bool enabled = tyypId > 0 && artVar;
    if (enabled) {
        std::vector<zq::ledger::artvar::TdmArtVar::TArtVarListItem> list;
        // Fills the three members through the pointers, and the permitted values for a type that
        // has a list.
        artVar->GetArtVarTyypInfo(tyypId, &m_artVarHasList, &m_artVarKind, &m_artVarColumn, &list);
        for (const auto& entry : list)
            cbArtVarValue->addItem(entry.text, entry.id);
        // Values from a list can be compared only for equality; the ordering comparisons are added
        // for freely typed values.
        if (!m_artVarHasList)
            ops << QStringLiteral(">=") << QStringLiteral(">") << QStringLiteral("<=") << QStringLiteral("<");
    }
    cbArtVarValue->setEditable(!m_artVarHasList);
    // Drops the entry Qt made current while the list was filled, so the user starts without a
    // value.
    cbArtVarValue->setCurrentIndex(-1);
    // Clearing and refilling would otherwise run the comparison's handler for the passing indexes
    // and mark the search changed while the enabled states are still those of the previous type.
    cbArtVarVordlusTehe->blockSignals(true);
    cbArtVarVordlusTehe->clear();
    cbArtVarVordlusTehe->addItems(ops);
    // Keeps the user's comparison where the new list still has it. For example ">=" is index 4: it
    // survives a change to another freely typed property, but a list property has only indexes 0
    // to 3, so the choice falls back to 1, "määratud". The first call, with an empty combo, gives
    // -1 and also ends at 1.
    cbArtVarVordlusTehe->setCurrentIndex(previous >= 0 && previous < ops.size() ? previous : 1);
    cbArtVarVordlusTehe->blockSignals(false);
    cbArtVarValue->setEnabled(enabled);
    cbArtVarVordlusTehe->setEnabled(enabled);
    if (enabled)
        MarkSearchChanged(dbcbArtVarTyyp);
}

// --- the item card ------------------------------------------------------------

int TfmArtiklidList::openCardFor(bool insert) {
    // The card memory must be filled before the base is called, because GetEditFormClass reads the
    // insert flag from it when the card is to be made.
    m_cardMemory.insert = insert;
    m_cardMemory.transaction = GetTransaction();
    m_cardMemory.listOwnsTransaction = OwnsTransaction;
    if (insert) {
        TfmListTransBaas::AddRecord();
        // The base's AddRecord answers nothing, so an insert yields 0 whether or not the new item
        // was saved.
        return 0;
    }
    return TfmListTransBaas::EditRecord();
}

zq::ui::TFormClass TfmArtiklidList::GetEditFormClass() {
    zq::db::DataSet* ds = &items();
    // Copied now, so the returned maker keeps the mode it was asked for even if the card memory
    // changes later. It also holds this list and its dataset by pointer, so it must not outlive
    // them.
    const bool insert = m_cardMemory.insert;
    return [this, ds, insert](QWidget* owner) -> QDialog* {
        return new TfmArtikkel(Services(), owner, ds, insert, CardHooks);
    };
}

void TfmArtiklidList::InitEditForm(QDialog* form) {
    // The card gets a pointer to the list's own memory object, not a copy; the list must therefore
    // outlive the card. Other kinds of form pass through untouched.
    if (auto* card = qobject_cast<TfmArtikkel*>(form))
        card->SetArtiklidList(this, &m_cardMemory);
}

int TfmArtiklidList::EditRecord() {
    const int saved = openCardFor(false);
    zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData;
    // After a save the cached master data for this item is dropped, so later readers do not get
    // the old values. The code is read after the card has closed, and only if the list still has a
    // row.
    if (saved && ladu && items().isActive() && !items().isEmpty())
        ladu->ForgetCachedMasterData(9, items().value(QStringLiteral("ART_ID")).toString().trimmed());
    // Done after a cancelled card too, unlike the cache step above.
    if (ladu)
        ladu->ClearShownInactiveArt();
    return saved;
}

void TfmArtiklidList::AddRecord() {
    openCardFor(true);
    if (zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData)
        ladu->ClearShownInactiveArt();
}

void TfmArtiklidList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    applyPicturePanel();
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    // The prices button is for the register only, and for the role named as administrator in the
    // main data, with case ignored.
    if (btArtHinnad)
        btArtHinnad->setVisible(BrowseMode && dm &&
                                roleName().compare(dm->AdminRoleName.trimmed(), Qt::CaseInsensitive) == 0);
}

bool TfmArtiklidList::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count, so a keypad flag does not spoil the match, while
    // Ctrl+Shift+J is not taken as Ctrl+J.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_J && held == Qt::ControlModifier) {
        btArtLaoJaagidClick();
        return true;
    }
    return TfmListTransBaas::FormShortCut(key, modifiers);
}

// The recipes' rows first when only recipes are listed, then the list.
bool TfmArtiklidList::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData;
    zq::ledger::artdetails::TdmArtDetails* details = Services().dmArtDetails;
    // The recipe rows are added only when this list shows the warehouse main data's own dataset; a
    // separate list over its own dataset exports just the grid.
    if (cbAinultRetseptid->isChecked() && ladu && details && &items() == &ladu->quArtiklid()) {
        zq::db::QueryDataSet& rows = details->quArtRetsept();
        if (!rows.isActive())
            rows.open();
        module.AddDataSet(&rows, _("Retsept"), true, true, true);
    }
    module.AddGrid(DBGrid1, windowTitle(), true, true, false, true);
    return true;
}

// --- stock and prices -----------------------------------------------------------

void TfmArtiklidList::btArtLaoJaagidClick() {
    if (!HasRows())
        return;
    const QString code = currentText(items(), "ART_ID");
    // An empty field reads as 0, so such an item also counts as not kept in stock and gets the
    // message instead of the stock window.
    if (items().value(QStringLiteral("LADUSTATUD")).toInt() <= 0) {
        getUserDialogs().Info(QStringLiteral("Artikkel '") + code + QStringLiteral("' ei ole ladustatav"),
                              windowTitle());
        return;
    }
    // The default warehouse comes from the card hooks when the caller gave them, otherwise from
    // the viewer itself.
    if (TArtStockViewer* viewer = stockViewer(Services()))
        viewer->ShowArtLaojaagid(code, GetTransaction(),
                                 CardHooks ? CardHooks->DefaultLaduId() : viewer->DefaultLaduId());
}

void TfmArtiklidList::btArtHinnadClick() {
    if (!HasRows())
        return;
    // Prices are shown for items not kept in stock as well, so there is no LADUSTATUD test here.
    if (TArtStockViewer* viewer = stockViewer(Services()))
        viewer->ShowArtHinnad(currentText(items(), "ART_ID"), GetTransaction());
}

// --- delete with replacement -------------------------------------------------------

int TfmArtiklidList::DeleteRecord() {
    zq::db::DataSet& ds = items();
    // While the row is being edited, delete means giving up the edit: the changes are cancelled
    // and no item is deleted.
    if (ds.isEditing()) {
        ds.cancel();
        return 0;
    }
    if (!HasRows())
        return 0;
    const QString code = currentText(ds, "ART_ID");
    const QString name = currentText(ds, "NIMI");
    if (code.isEmpty())
        return 0;
    DialogQuestion confirm;
    confirm.buttons = DialogButtons::YesNo;
    confirm.text = QStringLiteral("Kas soovite artiklit '") + code + QStringLiteral("' '") + name +
                   QStringLiteral("' kustutada?");
    confirm.caption = _("Kinnita");
    confirm.defaultAnswer = DialogAnswer::No;
    if (getUserDialogs().Ask(confirm) != DialogAnswer::Yes)
        return 0;
    zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData;
    // The warehouse main data does its own system item check when the list shows its dataset; for
    // a separate dataset the row's SYS_ART is tested here. The error is thrown outside the try
    // below, so it leaves this method before anything is deleted.
    if (ladu && &ds == &ladu->quArtiklid())
        ladu->CheckSysArt();
    else if (ds.value(QStringLiteral("SYS_ART")).toInt() == 1)
        throw EZQError(_("Süsteemi artikkel, ei ole lubatud muuta"));
    DialogQuestion how;
    how.buttons = DialogButtons::YesNoCancel;
    how.text = _("Kas soovite valida asendava artikli (asendab kustutatava artikli igal pool)?");
    how.caption = _("Artikli kustutamine");
    how.defaultAnswer = DialogAnswer::Cancel;
    // Yes goes on to pick a replacement, No deletes the item plainly, and Cancel, the default,
    // leaves it alone.
    const DialogAnswer answer = getUserDialogs().Ask(how);
    if (answer == DialogAnswer::Cancel)
        return 0;
    if (answer == DialogAnswer::Yes)
        return deleteWithReplacement(code, name) ? 1 : 0;
    // The plain delete: what it did is kept also when it failed.
    zq::db::Transaction* tr = GetTransaction();
    int deleted = 0;
    try {
        // A database refusal is shown to the user and the answer stays 0; other kinds of exception
        // pass on to the caller.
        ds.deleteRecord();
        deleted = 1;
    } catch (const EZQError& e) {
        getUserDialogs().Error(e.message(), windowTitle());
    }
    if (tr && tr->isActive())
        tr->commitRetaining();
    return deleted;
}

// Picks the new item, asks a last time with both items' facts, then replaces and rereads the list.
// Answers true only when the replacement was committed; every earlier way out leaves the item in
// place.
bool TfmArtiklidList::deleteWithReplacement(const QString& code, const QString& name) {
    zq::db::DataSet& ds = items();
    zq::db::Transaction* tr = GetTransaction();
    if (!tr)
        return false;
    const bool isBase = ds.value(QStringLiteral("BAASARTIKKEL")).toInt() > 0;
    TArtikkelPickArgs args;
    args.caption = _("Asendava artikli valik");
    args.transaction = tr;
    args.lookupList = true;
    // The picker's mode follows the item being deleted: BAASARTIKKEL above 0 gives 2, while 0 or
    // an empty field gives 1.
    args.baseItemMode = isBase ? 2 : 1;
    TArtikkelPickResult picked;
    const QString newCode = PickArtikkel(Services(), args, picked, kModeReadOnly).trimmed();
    if (newCode.isEmpty())
        return false;
    if (newCode == code) {
        getUserDialogs().Warning(_("Artiklit ei saa iseendaga asendada!"), _("Artikli kustutamine"));
        return false;
    }
    const TArtReplaceFacts oldFacts{ds.value(QStringLiteral("LADUSTATUD")).toInt(),
                                    ds.value(QStringLiteral("LISAKULU_OPT")).toInt()};
    // When no facts are found for the new code, default ones go into the question instead of
    // stopping the replacement.
    const TArtReplaceFacts newFacts = readArtReplaceFacts(*tr, newCode).value_or(TArtReplaceFacts{});
    TCursorScope wait(CursorShape::HourGlass);
    // Work already pending in the transaction is committed first, so undoing a failed replacement
    // takes back nothing done before this point.
    if (tr->isActive())
        tr->commitRetaining();
    DialogQuestion last;
    last.buttons = DialogButtons::OkCancel;
    last.text = replaceQuestionText(code, name, oldFacts, newCode, picked.nimi.trimmed(), newFacts);
    last.caption = _("Artikli kustutamine");
    last.icon = MessageKind::Warning;
    last.defaultAnswer = DialogAnswer::Cancel;
    if (getUserDialogs().Ask(last) != DialogAnswer::Ok)
        return false;
    zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData;
    if (!ladu)
        return false;
    // The replacement is kept, or undone when it fails.
    zq::db::RetainingScope replace(*tr);
    // On false the scope ends without its commit, which undoes whatever part of the replacement
    // had been done.
    if (ladu->ReplaceArtikkel(code, newCode, *tr)) {
        replace.commit();
        // Runs after the commit, so the list is reread with the replacement already in place.
        RunQuery(false);
        return true;
    }
    return false;
}

void showArtiklid(zq::ui::TWindowServices& services, int mode, TArtikkelCardHooks* hooks,
                  TArtiklidListMemory* memory) {
    // Without main data the list is given no transaction. The true argument opens it in browse
    // mode, which the prices button and picture filter depend on.
    TfmArtiklidList list(services, nullptr,
                         services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr, true, mode);
    // Both pointers are only borrowed and must stay valid until the modal exec returns. They are
    // set before AfterConstruction, so the list never starts with its own memory in place of the
    // caller's.
    list.Memory = memory;
    list.CardHooks = hooks;
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
