/*
 * Lists minimum and order quantities per item and warehouse over one dataset of the stock data
 * module, and edits them row by row or in bulk. BuildSelectSQL reads the search edits back into
 * the select, and the bulk actions then work on the rows that dataset holds. SetArtikkel turns the
 * same window into the list of a single item; from then on IsFixed() steers the select, the
 * result, the buttons and the defaults of a new row. AddRecord decides the warehouse of such a row
 * and InitEditForm writes it in. The row's edit form binds its edits to the same dataset.
 */
#include "registers/fmartladukogused.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmartiklidlisaladukog.h"
#include "registers/fmartladukysikogused.h"
#include "registers/fmlaokohad_pickedit.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

TfmArtLaduKogused::TfmArtLaduKogused(zq::ui::TWindowServices& services, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("artikkel-ladu koguseid ei saa avada"))) {
    setObjectName(QStringLiteral("fmArtLaduKogused"));
    setWindowTitle(_("Artikkel-Ladu kogused"));
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_ladu.quArtLaduKogused());
    edArtKood = addSearchEdit(*this, QStringLiteral("edArtKood"), _("Art.kood:"));
    edArtNimi = addSearchEdit(*this, QStringLiteral("edArtNimi"), _("Art.nimi:"));
    // The look-up of the subgroup edit reads this edit when it runs, not when it is created, so it
    // follows whatever group stands here at that moment. An empty or non-numeric group gives a
    // contextId of 0.
    edArtGrupp =
        addSearchPickEdit(*this, services.dmOtsija, QStringLiteral("edArtGrupp"), _("Art.grupp:"), 10);
    // The subgroups of the group whose id stands in "Art.grupp:".
    edArtAllGrupp = addSearchPickEdit(
        *this, services.dmOtsija, QStringLiteral("edArtAllGrupp"), _("Art.allgrupp:"), 11,
        [this](zq::ui::LookupRequest& r) { r.contextId = edArtGrupp->text().trimmed().toInt(); });
    edOmaLadu = addSearchPickEdit(*this, services.dmOtsija, QStringLiteral("edOmaLadu"), _("Ladu:"), 8);
    edMinKogus = addSearchEdit(*this, QStringLiteral("edMinKogus"), _("Min.kogus:"));
    edOstuKogus = addSearchEdit(*this, QStringLiteral("edOstuKogus"), _("Ostukogus:"));
    edHankija = addSearchPickEdit(*this, services.dmOtsija, QStringLiteral("edHankija"), _("Tarnija:"), 14);
    // Each button is inserted at index 0, in front of those already there, so the row reads in
    // reverse order of creation: "Kustuta kõik", "Muuda kõik", "Lisa mitu", then whatever the base
    // class put on the panel.
    const auto button = [this](const char* name, const QString& caption, void (TfmArtLaduKogused::*slot)()) {
        auto* b = new QPushButton(caption, Panel2);
        b->setObjectName(QString::fromLatin1(name));
        if (auto* layout = qobject_cast<QBoxLayout*>(Panel2->layout()))
            layout->insertWidget(0, b);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btLisaMitu = button("btLisaMitu", _("Lisa mitu"), &TfmArtLaduKogused::btLisaMituClick);
    btMuudaKoik =
        button("btMuudaKoik", _(QString::fromUtf8("Muuda kõik")), &TfmArtLaduKogused::btMuudaKoikClick);
    btKustutaKoik =
        button("btKustutaKoik", _(QString::fromUtf8("Kustuta kõik")), &TfmArtLaduKogused::btKustutaKoikClick);
    DataSource1->setDataSet(&m_ladu.quArtLaduKogused());
    resize(900, 460);
}

// The dataset belongs to the data module, not to this window, so the grid's source has to let go
// of it here. The body runs before the members are destroyed, hence m_keeper still exists while
// the source is detached.
TfmArtLaduKogused::~TfmArtLaduKogused() {
    DataSource1->setDataSet(nullptr);
}

// The tooltips go together with the texts because btLisaMituClick takes the warehouse's name from
// one: a tooltip left behind would name a warehouse that no longer stands in the edit.
void TfmArtLaduKogused::clearSearch() {
    for (QLineEdit* e :
         {edArtKood, edArtNimi, edArtGrupp, edArtAllGrupp, edOmaLadu, edMinKogus, edOstuKogus, edHankija}) {
        e->clear();
        e->setToolTip(QString());
    }
}

// Fixes the list to one item; a blank id changes nothing. It is meant to be called once per
// window, as the item is appended to the current title: "Artikkel-Ladu kogused" becomes
// "Artikkel-Ladu kogused - A12 - Kruvi".
void TfmArtLaduKogused::SetArtikkel(const QString& artId, const QString& nimi, const QString& yhik) {
    if (artId.trimmed().isEmpty())
        return;
    m_artId = artId.trimmed();
    m_artNimi = nimi;
    m_artYhik = yhik;
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_artId + QStringLiteral(" - ") + nimi);
    btLisaMitu->setEnabled(false);
    // Clearing has to come before the id is written, since it empties edArtKood too. m_artId is
    // already set at this point, so the select built for RunQuery sees a fixed item.
    clearSearch();
    edArtKood->setText(m_artId);
    Panel1->hide();
    RunQuery(false);
}

void TfmArtLaduKogused::BuildSelectSQL(QStringList& lines) {
    zq::ledger::TArtLaduKogusedSearch s;
    s.artKood = edArtKood->text();
    s.artNimi = edArtNimi->text();
    s.artGrupp = edArtGrupp->text();
    s.artAllGrupp = edArtAllGrupp->text();
    s.omaLadu = edOmaLadu->text();
    s.minKogus = edMinKogus->text();
    s.ostuKogus = edOstuKogus->text();
    s.hankija = edHankija->text();
    s.fixedItem = IsFixed();
    zq::db::QueryDataSet& ds = m_ladu.quArtLaduKogused();
    // The collation can be asked only with both the main data and a transaction at hand; otherwise
    // s.collate keeps its initial value.
    if (Services().dmMainData && ds.transaction())
        s.collate = Services().dmMainData->GetDbCollate(ds);
    lines << boundSearchLines(*this, zq::ledger::artLaduKogusedSelect(s));
}

// The ids are only hidden, not left out of the select: AddRecord still searches the rows by
// OMA_LADU_ID. A column that is not in the result is skipped.
void TfmArtLaduKogused::AfterQueryOpen() {
    for (const char* hidden : {"ART_LADU_KOGUS_ID", "OMA_LADU_ID"})
        if (zq::db::Field* f = m_ladu.quArtLaduKogused().findField(QString::fromLatin1(hidden)))
            f->setVisible(false);
}

// In a fixed list ResultKey carries the total as text, not the id of a row. Minimums of 5, empty
// and 2.5 give a ResultMinKogusTotal of 7.5. In an unfixed list the method sets nothing.
void TfmArtLaduKogused::SetResult() {
    if (!IsFixed())
        return;
    ResultMinKogusTotal = zq::ledger::MinKogusTotal(m_ladu.quArtLaduKogused());
    ResultKey = ResultMinKogusTotal->toString();
}

void TfmArtLaduKogused::RegisterSaveControls() {
    for (const auto& [edit, key] :
         {std::pair{edArtNimi, "ART_NIMI"}, std::pair{edArtKood, "ART_ID"},
          std::pair{edArtGrupp, "ART_GRUPP"}, std::pair{edArtAllGrupp, "ART_ALLGRUPP"},
          std::pair{edOmaLadu, "OMA_LADU"}, std::pair{edOstuKogus, "OSTU_KOGUS"},
          std::pair{edMinKogus, "MIN_KOGUS"}, std::pair{edHankija, "HANKIJA"}})
        AddSaveControl(edit, QString::fromLatin1(key), QString());
    TfmListTransBaas::RegisterSaveControls();
}

// The base sets its own buttons first, then the bulk buttons follow the mode. "Lisa mitu" also
// needs an unfixed list, because it takes its warehouse from the search and replaces that search.
// SetArtikkel disables it as well, so it is off for a fixed item whichever of the two runs last.
void TfmArtLaduKogused::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    const bool editable = Mode == kModeEditable;
    btKustutaKoik->setEnabled(editable);
    btMuudaKoik->setEnabled(editable);
    btLisaMitu->setEnabled(editable && !IsFixed());
}

// Does not call the base's handler: in editable mode the double click opens the row, in the other
// modes it only sets SkipTitleClick.
void TfmArtLaduKogused::DBGrid1DblClick() {
    SkipTitleClick = true;
    if (Mode == kModeEditable)
        EditRecord();
}

// The returned function keeps a pointer to this list and asks for the dataset when it is called,
// so it must not be used after the list is gone.
zq::ui::TFormClass TfmArtLaduKogused::GetEditFormClass() {
    return
        [this](QWidget* owner) -> QDialog* { return new TfmArtLaduKogusEdit(m_ladu, owner, GetDataSet()); };
}

// A new row of a fixed list is the item's, in the workstation's warehouse
// when the item has no row there yet.
void TfmArtLaduKogused::AddRecord() {
    // Reset first, so that the warehouse chosen for an earlier new row cannot carry over to this
    // one.
    m_newRowLadu = 0;
    zq::db::QueryDataSet& ds = m_ladu.quArtLaduKogused();
    // With a default warehouse of 3 and rows for 1 and 2, the new row gets 3; with rows for 1 and
    // 3, locate finds it and m_newRowLadu stays 0, which leaves the choice to the user. A closed
    // dataset counts as having no such row. This is settled before the base adds the row, because
    // InitEditForm reads it.
    if (IsFixed() && DefaultOmaLaduId > 0 &&
        !(ds.isActive() && ds.locate(QStringLiteral("OMA_LADU_ID"), DefaultOmaLaduId)))
        m_newRowLadu = DefaultOmaLaduId;
    TfmListTransBaas::AddRecord();
}

void TfmArtLaduKogused::InitEditForm(QDialog* form) {
    auto* edit = qobject_cast<TfmArtLaduKogusEdit*>(form);
    if (!edit || !IsFixed())
        return;
    edit->SetItemFixed();
    zq::db::QueryDataSet& ds = m_ladu.quArtLaduKogused();
    // The item is locked for existing and new rows alike, but values are written only into a row
    // being inserted; otherwise opening an existing row would overwrite it.
    if (ds.state() != zq::db::DataSetState::Insert)
        return;
    ds.setValue(QStringLiteral("ART_ID"), m_artId);
    ds.setValue(QStringLiteral("ART_NIMI"), m_artNimi);
    ds.setValue(QStringLiteral("YHIK"), m_artYhik);
    // The id and the name are set together, since the form shows only the name. Without a
    // transaction the name cannot be looked up, so both stay unset.
    if (m_newRowLadu > 0 && ds.transaction()) {
        ds.setValue(QStringLiteral("OMA_LADU_ID"), m_newRowLadu);
        ds.setValue(QStringLiteral("OMA_LADU_NIMI"),
                    zq::ledger::OmaLaduNimi(*ds.transaction(), m_newRowLadu));
        // Item and warehouse are filled in by now, so the minimum is the next thing to type. The
        // form's showEvent leaves the focus alone during an insert and does not undo this.
        edit->FocusMinKogus();
    }
}

// The current search decides which rows go, because the delete is given the list's own dataset.
// The hourglass is created after the question, so it covers the deletion and not the wait for an
// answer.
void TfmArtLaduKogused::DeleteAllShown() {
    if (!getUserDialogs().askYesNo(_("Kas soovite tõesti kõiki nimekirjas nähtavaid kirjeid kustutada ?"),
                                   windowTitle(), DialogAnswer::No))
        return;
    TMyHourGlass wait;
    zq::ledger::DeleteAllArtLaduKogused(m_ladu.quArtLaduKogused());
}

// No value means Cancel. OK with both edits empty is still a value, one in which neither quantity
// is set, so callers test the outer optional and not the quantities.
std::optional<zq::ledger::TArtLaduKogused> TfmArtLaduKogused::AskKogused() {
    TfmArtLaduKysiKogused dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Kogused();
}

void TfmArtLaduKogused::btMuudaKoikClick() {
    const auto kogused = AskKogused();
    if (!kogused)
        return;
    TMyHourGlass wait;
    zq::ledger::ChangeAllArtLaduKogused(m_ladu.quArtLaduKogused(), *kogused);
}

// Collects the warehouse, then the items, then the quantities. The search and the rows are touched
// only after the last dialog is accepted, so leaving at any earlier step keeps the list as it was.
// A warehouse text of " 12 " gives 12, while "Pealadu" stops with the message and puts the focus
// back on the edit.
void TfmArtLaduKogused::btLisaMituClick() {
    const QString ladu = edOmaLadu->text().trimmed();
    bool ok = false;
    const int laduId = ladu.toInt(&ok);
    if (ladu.isEmpty() || !ok) {
        getUserDialogs().Info(_("Ladu määramata"));
        edOmaLadu->setFocus();
        return;
    }
    // Kept aside because clearSearch wipes the tooltip before the warehouse is put back into the
    // edit.
    const QString laduNimi = edOmaLadu->toolTip();
    QList<QPair<QString, QString>> items;
    {
        // The inner block destroys the item window before the quantities are asked; only the list
        // of id and name pairs outlives it.
        TfmArtiklidLisaLaduKog choice(Services(), this, GetTransaction());
        choice.AfterConstruction();
        choice.SetOmaLadu(laduId);
        const int result = choice.exec();
        // OK with a key gives one pair and mrAll gives every listed item. Anything else, including
        // OK without a key, ends the action.
        if (result == QDialog::Accepted && !choice.ResultKey.isEmpty())
            items.append({choice.ResultKey, choice.ResultName});
        else if (result == TfmArtiklidLisaLaduKog::mrAll)
            items = choice.AllListedItems();
        else
            return;
    }
    const auto kogused = AskKogused();
    if (!kogused)
        return;
    // The list shows the warehouse's rows, to which the items go.
    clearSearch();
    edOmaLadu->setText(ladu);
    edOmaLadu->setToolTip(laduNimi);
    RunQuery(true);
    TMyHourGlass wait;
    zq::ledger::AddArtLaduKogused(m_ladu.quArtLaduKogused(), laduId, items, *kogused);
}

// --- the row -----------------------------------------------------------------------------

TfmArtLaduKogusEdit::TfmArtLaduKogusEdit(zq::ledger::TdmLaduMainData& ladu, QWidget* owner,
                                         zq::db::DataSet* dataSet)
    : TfmSimpleEditBaas(owner, dataSet)
    , m_ladu(ladu) {
    setObjectName(QStringLiteral("fmArtLaduKogusEdit"));
    setWindowTitle(_("Artikkel-Ladu kogus"));
    auto* form = new QFormLayout(Panel1);
    // The object names are more than labels: SetItemFixed finds the widgets by them.
    const auto edit = [this](const char* name, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        Controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    // The button is named after its edit with "Btn" added, so "dbedART_NIMI" gets
    // "dbedART_NIMIBtn". The click handler copies the field name into a QString of its own,
    // because it runs long after this constructor has returned.
    const auto picked = [&](const char* name, const char* field) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit(name, field), 1);
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
        button->setText(QStringLiteral("..."));
        const QString f = QString::fromLatin1(field);
        zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this, f] { dbedART_NIMIBtnClick(f); });
        row->addWidget(button);
        return row;
    };
    form->addRow(_("ArtKood"), edit("dbedART_ID", "ART_ID"));
    form->addRow(_("Artikli nimi"), picked("dbedART_NIMI", "ART_NIMI"));
    form->addRow(_("Ladu"), picked("dbedOMA_LADU_NIMI", "OMA_LADU_NIMI"));
    m_minKogus = edit("dbedMIN_KOGUS", "MIN_KOGUS");
    form->addRow(_("Min.kogus"), m_minKogus);
    form->addRow(_("Ostukogus"), edit("dbedOSTU_KOGUS", "OSTU_KOGUS"));
}

// The names must match those given in the constructor. A name that is not found is skipped without
// notice, so a renamed widget would stay enabled.
void TfmArtLaduKogusEdit::SetItemFixed() {
    for (const char* name : {"dbedART_ID", "dbedART_NIMI", "dbedART_NIMIBtn"})
        if (auto* w = Panel1->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(false);
}

void TfmArtLaduKogusEdit::FocusMinKogus() {
    m_minKogus->setFocus();
}

// An existing row starts at the minimum quantity. For a new row the focus is left where it is,
// either at the form's own start or where FocusMinKogus put it.
void TfmArtLaduKogusEdit::showEvent(QShowEvent* event) {
    TfmSimpleEditBaas::showEvent(event);
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (ds && ds->state() != zq::db::DataSetState::Insert)
        m_minKogus->setFocus();
}

// Serves the pick buttons of both the item and the warehouse; the field name tells them apart. The
// bound edits are brought into the row before the look-up works on it. Only a row in Browse has to
// be switched to editing, as an inserted or edited one already accepts values.
void TfmArtLaduKogusEdit::dbedART_NIMIBtnClick(const QString& field) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    Controls.updateRecord();
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    m_ladu.LookupField(ds->fieldByName(field), QString());
}

void showArtLaduKogused(zq::ui::TWindowServices& services, int mode) {
    TfmArtLaduKogused list(services, nullptr,
                           services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr, true, mode);
    // A separate step after construction: virtual calls made inside a base constructor would not
    // reach the overrides of this class.
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
