/*
 * Gathers the conditions for balance confirmations, checks them and copies them into the request
 * object. The constructor builds the widgets and then registers them in a save list, which loads
 * and stores them by key, either in a settings file or as name=value lines. OK shows keyword
 * dates, checks, saves and accepts, in that order, and Fill hands the values on. The parameter-set
 * frame exists only with a main data module; once LoadParams has bound it, the dialog's own date
 * handlers step aside.
 */
#include "finance/statements_ui/fmsaldofilter.h"

#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmsaldoteatis.h"
#include "finance/statements_ui/report_param_parts.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// The sub-account look-up across all accounts.
constexpr int kAcrossAccounts = -1;

// A typed date completed by the main data module and read; empty stays null.
QDate readDate(zq::maindata::TdmMainData* dm, const QString& text) {
    // Without a data module the text is only trimmed and not completed. The blank test comes
    // afterwards, so it covers both cases.
    const QString clean = dm ? dm->NormalizeDateText(text) : text.trimmed();
    if (clean.trimmed().isEmpty())
        return {};
    return zq::util::ParseDateText(clean);
}

} // namespace

// Direct children come back in the order they were created, so the index follows the order of the
// captions given to radioGroup. With the second button of rgSorteeri checked, the loop stops at i
// = 1 and returns 1. Reordering captions therefore changes what the numbers passed on by Fill
// mean.
int RadioGroupIndex(const QGroupBox* group) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

TfmSaldoFilter::TfmSaldoFilter(zq::ui::TWindowServices& services,
                               const zq::ledger::TZQPreferences* preferences, QWidget* owner)
    : QDialog(owner)
    , m_services(services)
    , m_preferences(preferences) {
    setObjectName(QStringLiteral("fmSaldoFilter"));
    setWindowTitle(_("Saldoteatise tingimused"));
    // The widgets must exist before InitParamList registers their pointers. That call is virtual,
    // but from a constructor it runs this class's version, not an override in a derived class.
    buildLayout();
    InitParamList();
}

TfmSaldoFilter::~TfmSaldoFilter() = default;

// Both date edits share the same two handlers, so each lambda captures its own edit and passes it
// on.
zq::db::TEditBtn* TfmSaldoFilter::dateEdit(const QString& name) {
    auto* edit = new zq::db::TEditBtn(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit] { zq::ui::runGuarded([this, edit] { edArvestusKuupExit(edit); }); });
    connect(edit, &zq::db::TEditBtn::btnClick, this,
            [this, edit] { zq::ui::runGuarded([this, edit] { edArvestusKuupBtnClick(edit); }); });
    return edit;
}

QToolButton* TfmSaldoFilter::pickButton(const QString& name, void (TfmSaldoFilter::*handler)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    // A click leaves the focus where it was, so it does not end the editing of a field, and Tab
    // passes the button by.
    b->setFocusPolicy(Qt::NoFocus);
    zq::ui::connectGuarded(b, &QToolButton::clicked, this, handler);
    return b;
}

// Radio buttons exclude each other within one parent, so each group gets a box of its own. The
// first button starts checked, and the object names count from 0, as in rgSorteeri0 and
// rgSorteeri1.
QGroupBox* TfmSaldoFilter::radioGroup(const QString& name, const QString& caption, const QStringList& items) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    auto* column = new QVBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], group);
        b->setObjectName(name + QString::number(i));
        b->setChecked(i == 0);
        column->addWidget(b);
    }
    return group;
}

void TfmSaldoFilter::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // Lays out one caption, edit and optional button. The date rows pass a null button because
    // their edits have one built in.
    const auto row = [&](int r, const QString& caption, QLineEdit* edit, QWidget* button) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        if (button)
            grid->addWidget(button, r, 2);
    };
    const auto plain = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    edArvestusKuup = dateEdit(QStringLiteral("edArvestusKuup"));
    edTagastusKuup = dateEdit(QStringLiteral("edTagastusKuup"));
    row(0, _("Arvestuskuupäev:"), edArvestusKuup, nullptr);
    row(1, _("Tagastuskuupäev:"), edTagastusKuup, nullptr);
    edMeieVolaKontod = plain(QStringLiteral("edMeieVolaKontod"));
    btOtsiMeieKonto = pickButton(QStringLiteral("btOtsiMeieKonto"), &TfmSaldoFilter::btOtsiMeieKontoClick);
    row(2, _("Kontod \"Meie võlg\":"), edMeieVolaKontod, btOtsiMeieKonto);
    edNendeVolaKontod = plain(QStringLiteral("edNendeVolaKontod"));
    btOtsiNendeKonto = pickButton(QStringLiteral("btOtsiNendeKonto"), &TfmSaldoFilter::btOtsiNendeKontoClick);
    row(3, _("Kontod \"Nende võlg\":"), edNendeVolaKontod, btOtsiNendeKonto);
    edAllkontod = plain(QStringLiteral("edAllkontod"));
    btOtsiAllkonto = pickButton(QStringLiteral("btOtsiAllkonto"), &TfmSaldoFilter::btOtsiAllkontoClick);
    row(4, _("Allkontod / isikud:"), edAllkontod, btOtsiAllkonto);

    auto* choices = new QHBoxLayout;
    outer->addLayout(choices);
    rgPartneiValik = radioGroup(QStringLiteral("rgPartneiValik"), _("Partnerite valik"),
                                {_("Kõik (k.a. nullid)"), _("Ainult võlad"), _("Ainult ettemaksud"),
                                 _("Ainult ettemaksud või võlad")});
    choices->addWidget(rgPartneiValik);
    gbSaldod = new QGroupBox(_("Käsitletavad saldod"), this);
    gbSaldod->setObjectName(QStringLiteral("gbSaldod"));
    auto* sides = new QVBoxLayout(gbSaldod);
    cbMeieVolg = new QCheckBox(_("Meie võlad"), gbSaldod);
    cbMeieVolg->setObjectName(QStringLiteral("cbMeieVolg"));
    cbVolgMeile = new QCheckBox(_("Võlad meile"), gbSaldod);
    cbVolgMeile->setObjectName(QStringLiteral("cbVolgMeile"));
    sides->addWidget(cbMeieVolg);
    sides->addWidget(cbVolgMeile);
    choices->addWidget(gbSaldod);
    rgSorteeri = radioGroup(QStringLiteral("rgSorteeri"), _("Sorteeri"), {_("Number"), _("Nimi")});
    choices->addWidget(rgSorteeri);

    // The frame needs the central database from the main data module. Without the module the
    // pointer stays null, so code that uses the frame has to test it first.
    if (zq::maindata::TdmMainData* dm = m_services.dmMainData) {
        frAruParamsMem1 = new zq::ui::TfrAruParamsMem(dm->GetKeskbaas(),
                                                      {dm->GetFirKood(), QString(), dm->IsAdmin()}, this);
        frAruParamsMem1->setObjectName(QStringLiteral("frAruParamsMem1"));
        frAruParamsMem1->useCompanySettings(m_services);
        outer->addWidget(frAruParamsMem1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    btOk = new QPushButton(_("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // With auto-default off, Enter pressed while this button has the focus still triggers OK.
    btCancel->setAutoDefault(false);
    btPuhasta = new QPushButton(_("Puhasta"), this);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));
    btPuhasta->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    buttons->addWidget(btPuhasta);
    // OK and the clearing button run handlers that may throw, so they are connected through the
    // guard; cancel only rejects the dialog.
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmSaldoFilter::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmSaldoFilter::btPuhastaClick);
}

// Ties each widget to the key it is stored under. Saved values are found again by these keys, so
// renaming one leaves the values stored earlier unread.
void TfmSaldoFilter::InitParamList() {
    // The store is passed as a function, so the file is chosen when the list asks for it and not
    // fixed at construction.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetParamStore(); });
    zq::ui::TSaveCompList& l = *m_saveList;
    const int date = int(zq::ui::TParamEditKind::Date);
    l.AddComponent(edArvestusKuup, QStringLiteral("ARVESTUS_KUUP"), QString(), date);
    l.AddComponent(edTagastusKuup, QStringLiteral("TAGASTUS_KUUP"), QString(), date);
    l.AddComponent(edMeieVolaKontod, QStringLiteral("MEIE_KONTOD"), QString());
    l.AddComponent(edNendeVolaKontod, QStringLiteral("NENDE_KONTOD"), QString());
    l.AddComponent(edAllkontod, QStringLiteral("ALLKONTOD"), QString());
    l.AddComponent(rgPartneiValik, QStringLiteral("PARTNERI_VALIK"), QString());
    l.AddComponent(cbMeieVolg, QStringLiteral("MEIE_VOLG"), QString());
    // The key does not follow the widget's name here: the box for debts owed to us is kept as
    // NENDE_VOLG, in line with NENDE_KONTOD.
    l.AddComponent(cbVolgMeile, QStringLiteral("NENDE_VOLG"), QString());
    l.AddComponent(rgSorteeri, QStringLiteral("SORTEERI"), QString());
    // A new dialog sorts by name; the defaults above are empty, so the
    // saved value or this choice stands.
    rgSorteeri->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(1)->setChecked(true);
}

// With no preferences object the default for the same name answers, so the constructor accepts a
// null pointer.
bool TfmSaldoFilter::preference(const QString& name) const {
    return m_preferences ? m_preferences->ReportPreference(name)
                         : zq::ledger::TZQPreferences::ReportPreferenceDefault(name);
}

// Asked again at each load from and save to the settings file, so the preference counts at that
// moment and not when the dialog was opened.
QString TfmSaldoFilter::GetParamEntry() {
    return preference(QStringLiteral("cbSaldoTeatisteOtsing")) ? EntryName : QString();
}

// A preference chooses between the company's own settings file and the main one. Without a main
// data module there is no file name to give.
QString TfmSaldoFilter::GetParamStore() {
    zq::maindata::TdmMainData* dm = m_services.dmMainData;
    if (!dm)
        return {};
    return preference(QStringLiteral("cbAruFirmaEraldi")) ? dm->GetFirmaIniFileName()
                                                          : dm->GetMainIniFileName();
}

QString TfmSaldoFilter::dateSeparators() const {
    return preferenceDateSeparators(m_preferences);
}

// The frame is bound once, and before any values are loaded; a second call only loads again. Only
// the pointer is tested, so a list that is given but empty is still used in place of the settings
// file.
void TfmSaldoFilter::LoadParams(const QStringList* list) {
    if (HasParamsMem() && frAruParamsMem1 && !m_frameBound) {
        frAruParamsMem1->Setup(EntryName, m_saveList.get(),
                               [this](zq::ui::TfrAruParamsMem&) { OnParamsMemStateChange(); });
        m_frameBound = true;
    }
    if (list)
        m_saveList->LoadFromStrings(list);
    else
        m_saveList->LoadFromIni(GetParamEntry(), GetParamStore());
}

// The pointer decides the target just as in LoadParams: lines when a list is given, otherwise the
// settings file.
void TfmSaldoFilter::SaveParams(QStringList* list) {
    if (list)
        m_saveList->SaveToStrings(list, false, false);
    else
        m_saveList->SaveToIni(GetParamEntry(), GetParamStore());
}

// Gathers all the complaints first, so the user gets them in one box. With both dates blank and
// neither side ticked, the two account checks are skipped and three lines appear. Accounts are
// required only for a ticked side. Dates are tested only for being blank; whether they can be read
// shows in Fill.
bool TfmSaldoFilter::CheckParams() {
    QStringList messages;
    if (cbMeieVolg->isChecked() && edMeieVolaKontod->text().trimmed().isEmpty())
        messages << _("Kontod 'Meie võlg' kohustuslikud kui soovid näha meie võlga");
    if (cbVolgMeile->isChecked() && edNendeVolaKontod->text().trimmed().isEmpty())
        messages << _("Kontod 'Nende võlg' kohustuslikud kui soovid näha võlgu meile");
    if (edArvestusKuup->text().trimmed().isEmpty())
        messages << _("Arvestuskuupäev kohustuslik");
    if (edTagastusKuup->text().trimmed().isEmpty())
        messages << _("Tagastuskuupäev kohustuslik");
    if (!cbMeieVolg->isChecked() && !cbVolgMeile->isChecked())
        messages << _("Vähemalt üks käsitletavatest saldodest peab olema valitud");
    if (messages.isEmpty())
        return true;
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, messages.join(u'\n'), _("Vead"));
    return false;
}

// Makes no checks of its own, so CheckParams should have passed; blank edits would arrive as null
// dates. The dates are read first, and an error there leaves the accounts and choices in teatis
// untouched.
void TfmSaldoFilter::Fill(TdmSaldoTeatis& teatis) const {
    zq::maindata::TdmMainData* dm = m_services.dmMainData;
    teatis.ArvestusKuup = readDate(dm, edArvestusKuup->text());
    teatis.TagastusKuup = readDate(dm, edTagastusKuup->text());
    teatis.MeieVolaKontod = edMeieVolaKontod->text();
    teatis.NendeVolaKontod = edNendeVolaKontod->text();
    teatis.Allkontod = edAllkontod->text();
    // The number follows the captions in buildLayout: 0 is all partners including zero balances, 1
    // only debts, 2 only prepayments, 3 either of the two.
    teatis.PartneriValik = RadioGroupIndex(rgPartneiValik);
    teatis.Sorteeri = RadioGroupIndex(rgSorteeri);
    teatis.MeieVolg = cbMeieVolg->isChecked();
    teatis.VolgMeile = cbVolgMeile->isChecked();
}

void TfmSaldoFilter::btOkClick() {
    // A keyword typed just before OK shows as its date, as after an exit.
    m_saveList->ShowKeywordDates();
    // A failed check keeps the dialog open and stores nothing. Saving comes before accept, so
    // accept is not reached if saving throws.
    if (!CheckParams())
        return;
    SaveParams(nullptr);
    accept();
}

void TfmSaldoFilter::btPuhastaClick() {
    m_saveList->SetDefaults();
}

// Serves both date edits, despite the name, whenever one loses the focus or gets Enter.
void TfmSaldoFilter::edArvestusKuupExit(QLineEdit* edit) {
    // The parameter-set frame, once bound, handles the date edits itself.
    if (m_frameBound)
        return;
    const QString text = edit->text();
    // A keyword is tried first, and only other text is cleaned with the preferred separators.
    // Blank text is left alone.
    if (!text.trimmed().isEmpty() && !m_saveList->ShowKeywordDate(edit))
        edit->setText(zq::ledger::CleanDateFilterText(text, dateSeparators()));
}

void TfmSaldoFilter::edArvestusKuupBtnClick(QLineEdit* edit) {
    if (m_frameBound)
        return;
    // Text that does not parse opens the calendar on today's date instead of raising an error.
    const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
        edit->setText(zq::util::DateText(*date));
        // The picked day is a fixed date, so the relative date kept for the edit is replaced by an
        // empty one. Leaving the calendar without a choice changes neither.
        m_saveList->SetRelativeDate(edit, {});
    }
}

// Shared by the three look-up buttons. Without a look-up service nothing happens, and a blank
// result leaves the edit as it was. A chosen value is handed to InsertPickedValue together with
// the edit, because these fields can hold several accounts.
void TfmSaldoFilter::pick(QLineEdit* edit, int kind, int contextId) {
    zq::ui::KindLookup* lookup = m_services.dmOtsija;
    if (!lookup)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.contextId = contextId;
    request.forceList = true;
    const QString chosen = lookup->LookupByKind(request).trimmed();
    if (!chosen.isEmpty())
        zq::db::InsertPickedValue(edit, chosen, false);
}

void TfmSaldoFilter::btOtsiMeieKontoClick() {
    pick(edMeieVolaKontod, zq::ui::lookup_kind::Konto, 0);
}

void TfmSaldoFilter::btOtsiNendeKontoClick() {
    pick(edNendeVolaKontod, zq::ui::lookup_kind::Konto, 0);
}

void TfmSaldoFilter::btOtsiAllkontoClick() {
    pick(edAllkontod, zq::ui::lookup_kind::Allkonto, kAcrossAccounts);
}

// OK is disabled while the frame is in edit mode, so the dialog is not accepted by that button
// halfway through editing a parameter set. Without a frame it stays enabled.
void TfmSaldoFilter::OnParamsMemStateChange() {
    btOk->setEnabled(!frAruParamsMem1 || !frAruParamsMem1->EditMode());
}

void TfmSaldoFilter::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame is fitted to its contents once the base class has handled the event, and again
    // each time the dialog is shown.
    if (frAruParamsMem1)
        frAruParamsMem1->adjustSize();
}

} // namespace zq::statements
