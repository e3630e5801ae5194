/*
 * Builds the form that edits one formula row and carries picked values into its edits. The
 * constructor binds the controls to dataset columns and builds a single popup menu shared by three
 * "..." buttons. A button click stores its target in Siht and opens the menu; the item chosen
 * later reads Siht to find the edit. Picked formula parts and unit codes end in insertInto, which
 * moves a browsing dataset to edit state before the text changes. Saving updates the record from
 * the bound controls before the base form does its own save.
 */
#include "payroll/registers_ui/fmpalgapvalem.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fieldbinding.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/otsijapalk.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using zq::util::_;

namespace zq::payroll {

// The broker and the transaction are kept as references, so both have to outlive the form. Rows
// appear on screen in the order of the add calls below, since the three helpers append to the form
// layout.
TfmPalgaPValem::TfmPalgaPValem(TdmOtsijaPalk& otsija, zq::db::DataSet& ds, zq::db::Transaction& tr,
                               QWidget* owner)
    : TfmDataEditForm(owner, &ds, false)
    , m_otsija(otsija)
    , m_tr(tr) {
    setObjectName(QStringLiteral("fmPalgaPValem"));
    setWindowTitle(_("Palga valem"));
    auto* form = new QFormLayout(Panel1);
    dbedNimi = addEdit(form, _("Nimi"), "dbedNimi", "PALGA_VALEMID_NIMI");
    // Created by hand and not through addEdit, because it shares its row with a button and addEdit
    // would already have given it a row of its own.
    dbedVALEM = new QLineEdit(Panel1);
    dbedVALEM->setObjectName(QStringLiteral("dbedVALEM"));
    m_controls.bind(dbedVALEM, MainDataSource, QStringLiteral("VALEM"));
    btValemiOsaValik = addWithButton(form, _("Valem"), dbedVALEM, "btValemiOsaValik");
    dbedTooTasuLiik = addButtonEdit(form, _("Töötasu liik"), "dbedTooTasuLiik");
    m_controls.bind(dbedTooTasuLiik, MainDataSource, QStringLiteral("TOOTASU_LIIGID_KOOD"));
    dbedValuuta = addButtonEdit(form, _("Valuuta"), "dbedValuuta");
    m_controls.bind(dbedValuuta, MainDataSource, QStringLiteral("VAL_KOOD"));
    dbedAruGrupp = addEdit(form, _("Aruandegrupp:"), "dbedAruGrupp", "PALGA_ARU_GR_ID");
    dbedAruGrupp->setToolTip(_("Aruandegrupp, kui erineb töötasu liigi juures määratust"));
    dbedKehtivAlates = addButtonEdit(form, _("Kehtiv alates"), "dbedKehtivAlates");
    m_controls.bindDate(dbedKehtivAlates, MainDataSource, QStringLiteral("KEHTIV_ALATES"));
    dbedKehtivKuni = addButtonEdit(form, _("Kehtiv kuni"), "dbedKehtivKuni");
    m_controls.bindDate(dbedKehtivKuni, MainDataSource, QStringLiteral("KEHTIV_KUNI"));
    cbTooYhikudAkReale = new QCheckBox(_("Tööühikud palga ak reale"), Panel1);
    cbTooYhikudAkReale->setObjectName(QStringLiteral("cbTooYhikudAkReale"));
    m_controls.bind(cbTooYhikudAkReale, MainDataSource, QStringLiteral("TOOYHIKUD_AK_REALE"),
                    QStringLiteral("1"), QStringLiteral("0"));
    form->addRow(QString(), cbTooYhikudAkReale);
    dbedSOBIVAD_TOOYHIKUD = new QLineEdit(Panel1);
    dbedSOBIVAD_TOOYHIKUD->setObjectName(QStringLiteral("dbedSOBIVAD_TOOYHIKUD"));
    dbedSOBIVAD_TOOYHIKUD->setToolTip(
        _("Sobivate tööühikute koodide tingimus (loetelu eraldajaks on semikoolon)"));
    m_controls.bind(dbedSOBIVAD_TOOYHIKUD, MainDataSource, QStringLiteral("SOBIVAD_TOOYHIKUD"));
    btTooYhikuValik = addWithButton(form, _("Sobivad tööühikud (muutuja TOOYHIKUTE_KOGUS)"),
                                    dbedSOBIVAD_TOOYHIKUD, "btTooYhikuValik");
    dbedKOGUSE_VALEM = new QLineEdit(Panel1);
    dbedKOGUSE_VALEM->setObjectName(QStringLiteral("dbedKOGUSE_VALEM"));
    m_controls.bind(dbedKOGUSE_VALEM, MainDataSource, QStringLiteral("KOGUSE_VALEM"));
    btKoguseValemiOsaValik =
        addWithButton(form, _("Koguse valem (muutuja KOGUS)"), dbedKOGUSE_VALEM, "btKoguseValemiOsaValik");
    dbedVALEMI_RAKEND_TING = new QLineEdit(Panel1);
    dbedVALEMI_RAKEND_TING->setObjectName(QStringLiteral("dbedVALEMI_RAKEND_TING"));
    m_controls.bind(dbedVALEMI_RAKEND_TING, MainDataSource, QStringLiteral("VALEMI_RAKEND_TING"));
    btValemiRakendTingOsaValik = addWithButton(form, _("Valemi rakendamise tingimus / piirang"),
                                               dbedVALEMI_RAKEND_TING, "btValemiRakendTingOsaValik");
    dbedSelgitus = addEdit(form, _("Selgitus palgaarvestuskaardi real"), "dbedSelgitus", "SELGITUS_AK_REAL");
    buildMenu();

    // Each target is passed together with its own button, so the menu opens under the button that
    // was clicked and the choice lands in the edit beside it.
    zq::ui::connectGuarded(btValemiOsaValik, &QToolButton::clicked, this,
                           [this] { AvaValemiOsaMenyy(TValemiSiht::Valem, btValemiOsaValik); });
    zq::ui::connectGuarded(btKoguseValemiOsaValik, &QToolButton::clicked, this,
                           [this] { AvaValemiOsaMenyy(TValemiSiht::KoguseValem, btKoguseValemiOsaValik); });
    zq::ui::connectGuarded(btValemiRakendTingOsaValik, &QToolButton::clicked, this, [this] {
        AvaValemiOsaMenyy(TValemiSiht::RakendTing, btValemiRakendTingOsaValik);
    });
    zq::ui::connectGuarded(btTooYhikuValik, &QToolButton::clicked, this,
                           &TfmPalgaPValem::btTooYhikuValikClick);
    // The column names here repeat those given to bind above; a name the dataset does not have
    // makes lookupField return without a look-up.
    zq::ui::connectGuarded(dbedTooTasuLiik, &zq::db::TEditBtn::btnClick, this,
                           [this] { lookupField(dbedTooTasuLiik, "TOOTASU_LIIGID_KOOD"); });
    zq::ui::connectGuarded(dbedValuuta, &zq::db::TEditBtn::btnClick, this,
                           [this] { lookupField(dbedValuuta, "VAL_KOOD"); });
    zq::ui::connectGuarded(dbedKehtivAlates, &zq::db::TEditBtn::btnClick, this,
                           [this] { pickDate(dbedKehtivAlates); });
    zq::ui::connectGuarded(dbedKehtivKuni, &zq::db::TEditBtn::btnClick, this,
                           [this] { pickDate(dbedKehtivKuni); });
    resize(560, 420);
}

QLineEdit* TfmPalgaPValem::addEdit(QFormLayout* form, const QString& label, const char* name,
                                   const char* field) {
    auto* edit = new QLineEdit(Panel1);
    edit->setObjectName(QString::fromLatin1(name));
    m_controls.bind(edit, MainDataSource, QString::fromLatin1(field));
    form->addRow(label, edit);
    return edit;
}

// Leaves the edit unbound: the caller follows with bind for a code column or bindDate for a date
// column.
zq::db::TEditBtn* TfmPalgaPValem::addButtonEdit(QFormLayout* form, const QString& label, const char* name) {
    auto* edit = new zq::db::TEditBtn(Panel1);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(label, edit);
    return edit;
}

// The edit must already exist. It takes the spare width of the row through its stretch of 1, while
// the button keeps its natural size.
QToolButton* TfmPalgaPValem::addWithButton(QFormLayout* form, const QString& label, QLineEdit* edit,
                                           const char* buttonName) {
    auto* row = new QHBoxLayout;
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setText(QStringLiteral("..."));
    // A click that moved the focus would make QLineEdit drop its selection, and ValiKonst and
    // btTooYhikuValikClick use the selected text as their search text.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit, 1);
    row->addWidget(button);
    form->addRow(label, row);
    return button;
}

// Two fixed items open a pick for a constant; the rest of the menu is generated from
// valemiMuutujad(), one level deep at most. The menu is built once and reused for the three
// targets, so its handlers look the target up when they run.
void TfmPalgaPValem::buildMenu() {
    popValemiKonst = new QMenu(this);
    popValemiKonst->setObjectName(QStringLiteral("popValemiKonst"));
    QAction* palgamaar = popValemiKonst->addAction(_("Palgamäär..."));
    palgamaar->setObjectName(QStringLiteral("mnuPalgamaar"));
    zq::ui::connectGuarded(palgamaar, &QAction::triggered, this, [this] { ValiKonst(kPalgaMaarPrefiks); });
    QAction* maksumaar = popValemiKonst->addAction(_("Maksumäär..."));
    maksumaar->setObjectName(QStringLiteral("mnuMaksumaar"));
    zq::ui::connectGuarded(maksumaar, &QAction::triggered, this, [this] { ValiKonst(kMaksuMaarPrefiks); });
    popValemiKonst->addSeparator();
    // An entry with an empty caption becomes a separator and gets no handler.
    const auto addItem = [this](QMenu* menu, const TValemiOsa& osa) {
        if (osa.caption.isEmpty()) {
            menu->addSeparator();
            return;
        }
        QAction* item = menu->addAction(osa.caption);
        item->setObjectName(QStringLiteral("mnu") + osa.caption);
        zq::ui::connectGuarded(item, &QAction::triggered, this,
                               [this, item] { mnuOnValiMnuKonstClick(item); });
        // Remembered because AvaValemiOsaMenyy switches this item on or off for the target at each
        // opening.
        if (osa.caption == QLatin1String("KOGUS"))
            mnuKogus = item;
    };
    for (const TValemiOsa& osa : valemiMuutujad()) {
        // An entry without children goes straight into the main menu; this is also the way a
        // top-level separator is made.
        if (osa.items.isEmpty()) {
            addItem(popValemiKonst, osa);
            continue;
        }
        QMenu* sub = popValemiKonst->addMenu(osa.caption);
        // The tag travels on the submenu's own action, where mnuOnValiMnuKonstClick reads it back
        // through the parent menu.
        sub->menuAction()->setData(osa.tag);
        for (const TValemiOsa& item : osa.items)
            addItem(sub, item);
    }
}

QLineEdit* TfmPalgaPValem::SihiEdit(TValemiSiht siht) const {
    switch (siht) {
    case TValemiSiht::Valem:
        return dbedVALEM;
    case TValemiSiht::KoguseValem:
        return dbedKOGUSE_VALEM;
    case TValemiSiht::RakendTing:
        return dbedVALEMI_RAKEND_TING;
    }
    // Reached only by a value outside the enumerators; it falls back to the amount formula, so
    // callers get an edit in that case too.
    return dbedVALEM;
}

void TfmPalgaPValem::AvaValemiOsaMenyy(TValemiSiht siht, QToolButton* button) {
    // popup() returns at once and the choice comes in a later event, so the target has to be kept
    // in a member and not in a local.
    Siht = siht;
    mnuKogus->setEnabled(kogusLubatud(siht));
    popValemiKonst->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

// The common way of putting picked text into an edit; listMode is true for the work unit list and
// false for the formula parts.
void TfmPalgaPValem::insertInto(QLineEdit* edit, const QString& text, bool listMode) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // A dataset already in another state, such as editing or inserting, is left as it is. Without
    // a dataset the text still goes into the edit.
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    zq::db::InsertPickedValue(edit, text, listMode);
}

// QMenu::addAction makes the menu the parent of the action, so the parent tells which submenu the
// item came from. An item placed directly in popValemiKonst is passed on with an empty parent
// caption and tag 0.
void TfmPalgaPValem::mnuOnValiMnuKonstClick(QAction* item) {
    QString parentCaption;
    int parentTag = 0;
    if (auto* parent = qobject_cast<QMenu*>(item->parent()); parent && parent != popValemiKonst) {
        parentCaption = parent->title();
        parentTag = parent->menuAction()->data().toInt();
    }
    insertInto(SihiEdit(Siht), valemiOsaTekst(item->text(), parentCaption, parentTag), false);
}

// Any prefix other than kPalgaMaarPrefiks takes the tax rate branch. The picked code comes back
// without its prefix, which is added on insertion: with prefix "P_" and code "12", the text
// inserted would be "P_12".
void TfmPalgaPValem::ValiKonst(const QString& prefiks) {
    QLineEdit* edit = SihiEdit(Siht);
    zq::ui::LookupRequest request;
    request.searchText = valemiKonstOtsing(edit->selectedText(), prefiks);
    request.transaction = &m_tr;
    QString kood;
    if (prefiks == kPalgaMaarPrefiks) {
        request.kind = int(TPalgaOtsinguLiik::PalgaKonstant);
        kood = m_otsija.LookupByKind(request);
    } else {
        kood = m_otsija.Pick(QStringLiteral("PickMaksuKonst"), request).trimmed();
    }
    // An empty code means nothing was picked; the dataset then stays in the state it had.
    if (!kood.isEmpty())
        insertInto(edit, prefiks + kood, false);
}

// Searches by the selected part of the list, so with nothing selected the search text is empty.
// The code is inserted in list mode and without a prefix.
void TfmPalgaPValem::btTooYhikuValikClick() {
    zq::ui::LookupRequest request;
    request.kind = int(TPalgaOtsinguLiik::TooYhik);
    request.searchText = dbedSOBIVAD_TOOYHIKUD->selectedText();
    request.transaction = &m_tr;
    const QString kood = m_otsija.LookupByKind(request);
    if (!kood.isEmpty())
        insertInto(dbedSOBIVAD_TOOYHIKUD, kood, true);
}

void TfmPalgaPValem::lookupField(zq::db::TEditBtn* edit, const char* field) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    zq::db::Field* f = ds ? ds->findField(QString::fromLatin1(field)) : nullptr;
    if (!f)
        return;
    // Runs before the look-up so that the record is up to date with the controls when the broker
    // works on the field.
    m_controls.updateRecord();
    m_otsija.LookupForField(f, edit->text(), false, &m_tr);
}

void TfmPalgaPValem::pickDate(zq::db::TEditBtn* edit) {
    const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
    // Text that does not match the short date format gives a null date, which is what the calendar
    // then starts from.
    const QDate current = QDate::fromString(edit->text().trimmed(), fs.shortDateFormat);
    const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime()));
    if (!chosen)
        return;
    // Done after the calendar has closed, so a cancelled pick does not put the row into edit
    // state.
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    // Written through the edit's binding and in the format the text was parsed with, so the next
    // pick can read it back.
    if (zq::db::FieldBinding* b = zq::db::FieldBinding::of(edit))
        b->writeText(chosen->toString(fs.shortDateFormat));
}

// The order matters: the base class saves the record, so input still held in the controls has to
// reach it first.
void TfmPalgaPValem::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
