/*
 * Collects a statement's run parameters in a dialog, checks them and hands them over as one
 * CalcRunParams. The constructor builds the widgets first and then registers them in the saved
 * list, which LoadParams and SaveParams fill from or write to a string list or the ini file.
 * Accept goes through CheckParams, which reads the typed dates into date members; RunParams takes
 * the dates from those members, so it belongs after a successful check. The presentation currency
 * travels separately, as a string copied between its combo box and the list.
 */
#include "finance/statements_ui/fmkujuaruparams.h"
#include "finance/statements_ui/report_param_parts.h"
#include "finance/statements_ui/report_values.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements_ui/filter_buttons.h"
#include "finance/statements_ui/filter_fields.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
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

// The order matters: buildLayout creates the widgets, InitParamList registers them in m_saveList,
// and RefreshDependent reads the finished check boxes. InitParamList and RefreshDependent are
// virtual, but called from here they run this class's versions, even when a derived class
// overrides them.
TfmKujuAruParams::TfmKujuAruParams(zq::ui::TWindowServices& services,
                                   const zq::ledger::TZQPreferences* preferences, QWidget* owner,
                                   const QString& aruNimi)
    : QDialog(owner)
    , m_services(services)
    , m_preferences(preferences) {
    setObjectName(QStringLiteral("fmKujuAruParams"));
    setWindowTitle(aruNimi.isEmpty() ? _("Aruande parameetrid") : aruNimi);
    buildLayout();
    SetComboValuuta(*cbEsitusValuuta, todayCurrency());
    // The file name is given as a function, so it is worked out when the list asks for it and not
    // fixed at construction. The function captures this, which holds because the dialog owns the
    // list.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return iniFileName(); });
    InitParamList();
    RefreshDependent();
}

// Defined here because the header only forward-declares TSaveCompList, and unique_ptr needs the
// complete type to delete it.
TfmKujuAruParams::~TfmKujuAruParams() = default;

// Makes one of the four date edits. They share the same two handlers, so each connection captures
// its own edit and passes it on.
zq::db::TEditBtn* TfmKujuAruParams::dateEdit(const QString& name) {
    auto* edit = new zq::db::TEditBtn(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit] { zq::ui::runGuarded([this, edit] { edPerAlgExit(edit); }); });
    connect(edit, &zq::db::TEditBtn::btnClick, this,
            [this, edit] { zq::ui::runGuarded([this, edit] { edPerAlgBtnClick(edit); }); });
    return edit;
}

QToolButton* TfmKujuAruParams::pickButton(const QString& name, QLineEdit* edit, int kind) {
    return makeKindPickButton(this, name, edit, kind, m_services);
}

// Builds a row of radio buttons with the first one chosen. Buttons under one parent exclude each
// other by Qt's default, and each is named after the group plus its index, such as rgYmardTapsus0
// to rgYmardTapsus2.
QGroupBox* TfmKujuAruParams::radioGroup(const QString& name, const QString& caption,
                                        const QStringList& items) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    auto* row = new QHBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], group);
        b->setObjectName(name + QString::number(i));
        b->setChecked(i == 0);
        row->addWidget(b);
    }
    return group;
}

// Gives the position of the chosen button, counted in the order radioGroup created them: with "1
// 000" chosen in the rounding group the result is 2. With no button chosen the result is 0, the
// same as for the first. The search stays with direct children, so nested widgets cannot shift the
// count.
int TfmKujuAruParams::radioIndex(const QGroupBox* group) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

void TfmKujuAruParams::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // Lays one from-to range on a grid row: caption, from edit, its button, "kuni", to edit, its
    // button, in columns 0 to 5. Null buttons leave columns 2 and 5 empty, as for the dates, whose
    // edits bring their own button. The buddy lets the caption's mnemonic move the focus to the
    // from edit.
    const auto pair = [&](int row, const QString& label, QLineEdit* from, QWidget* fromButton, QLineEdit* to,
                          QWidget* toButton) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(from);
        grid->addWidget(caption, row, 0);
        grid->addWidget(from, row, 1);
        if (fromButton)
            grid->addWidget(fromButton, row, 2);
        grid->addWidget(new QLabel(_("kuni"), this), row, 3);
        grid->addWidget(to, row, 4);
        if (toButton)
            grid->addWidget(toButton, row, 5);
    };
    const auto plain = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    const auto box = [this](const QString& name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(name);
        return b;
    };

    edPerAlg = dateEdit(QStringLiteral("edPerAlg"));
    edPerLopp = dateEdit(QStringLiteral("edPerLopp"));
    pair(0, _("Ar&uande periood:"), edPerAlg, nullptr, edPerLopp, nullptr);
    edVPAlg = dateEdit(QStringLiteral("edVPAlg"));
    edVPLopp = dateEdit(QStringLiteral("edVPLopp"));
    pair(1, _("Võr&dlusperiood:"), edVPAlg, nullptr, edVPLopp, nullptr);

    edLepAlg = plain(QStringLiteral("edLepAlg"));
    edLepLopp = plain(QStringLiteral("edLepLopp"));
    btOtsiLepAlg = pickButton(QStringLiteral("btOtsiLepAlg"), edLepAlg, zq::ui::lookup_kind::Leping);
    btOtsiLepLopp = pickButton(QStringLiteral("btOtsiLepLopp"), edLepLopp, zq::ui::lookup_kind::Leping);
    pair(2, _("&Leping(ud):"), edLepAlg, btOtsiLepAlg, edLepLopp, btOtsiLepLopp);
    cb_P_LEP_NULL = box(QStringLiteral("cb_P_LEP_NULL"), _("Ainult määramata lepinguga"));
    // Spans columns 1 to 5, so the box sits under both edits and both buttons of the range it
    // switches off.
    grid->addWidget(cb_P_LEP_NULL, 3, 1, 1, 5);

    edProjAlg = plain(QStringLiteral("edProjAlg"));
    edProjLopp = plain(QStringLiteral("edProjLopp"));
    btOtsiProjAlg = pickButton(QStringLiteral("btOtsiProjAlg"), edProjAlg, zq::ui::lookup_kind::Projekt);
    btOtsiProjLopp = pickButton(QStringLiteral("btOtsiProjLopp"), edProjLopp, zq::ui::lookup_kind::Projekt);
    pair(4, _("P&rojekt(id):"), edProjAlg, btOtsiProjAlg, edProjLopp, btOtsiProjLopp);
    cb_P_PROJ_NULL = box(QStringLiteral("cb_P_PROJ_NULL"), _("Ainult määramata projektiga"));
    grid->addWidget(cb_P_PROJ_NULL, 5, 1, 1, 5);

    edP_OBJKL_KOOD_ALG = plain(QStringLiteral("edP_OBJKL_KOOD_ALG"));
    edP_OBJKL_KOOD_LOPP = plain(QStringLiteral("edP_OBJKL_KOOD_LOPP"));
    btOtsiObklAlg =
        pickButton(QStringLiteral("btOtsiObklAlg"), edP_OBJKL_KOOD_ALG, zq::ui::lookup_kind::ObjKl);
    btOtsiObklLopp =
        pickButton(QStringLiteral("btOtsiObklLopp"), edP_OBJKL_KOOD_LOPP, zq::ui::lookup_kind::ObjKl);
    pair(6, _("Objekt(id):"), edP_OBJKL_KOOD_ALG, btOtsiObklAlg, edP_OBJKL_KOOD_LOPP, btOtsiObklLopp);
    cbP_OBJKL_KOOD_NULL = box(QStringLiteral("cbP_OBJKL_KOOD_NULL"), _("Ainult määramata objektiga"));
    grid->addWidget(cbP_OBJKL_KOOD_NULL, 7, 1, 1, 5);

    // The order of these items is part of the result: RunParams passes the index on as tapsus, 0
    // for "0,01", 1 for "1,00" and 2 for "1 000". Reordering them would change what a stored or
    // passed choice means.
    rgYmardTapsus = radioGroup(QStringLiteral("rgYmardTapsus"), _("Ümardamis&täpsus"),
                               {QStringLiteral("0,01"), QStringLiteral("1,00"), QStringLiteral("1 000")});
    outer->addWidget(rgYmardTapsus);
    cbVordlusPeriood = box(QStringLiteral("cbVordlusPeriood"), _("&Arvuta võrdlusperiood"));
    cbVPDet = box(QStringLiteral("cbVPDet"), _("&Näita võrdlusperiood detailidel"));
    cbValuuta = box(QStringLiteral("cbValuuta"), _("Näita &valuutad detailidel"));
    outer->addWidget(cbVordlusPeriood);
    outer->addWidget(cbVPDet);
    outer->addWidget(cbValuuta);
    rgrKursiPaev = radioGroup(QStringLiteral("rgrKursiPaev"), _("Esituskursi päev"),
                              {_("Aruandelt"), _("Tehingukuup"), _("Bilansikuup")});
    // Hidden, but still in use: the group is registered in the saved list and read by RunParams,
    // so a loaded value takes effect without being seen. Until something changes it, the first
    // item applies.
    rgrKursiPaev->hide();
    outer->addWidget(rgrKursiPaev);

    const FilterButtonRow buttons = makeFilterButtonRow(
        this, [this] { btOkClick(); }, [this] { btPuhastaClick(); });
    cbEsitusValuuta = buttons.currency;
    cbEsitusValuuta->view()->setMinimumWidth(180);
    // The currencies go in here, before the constructor selects today's one in the filled box.
    FillEsitusValuutad(*cbEsitusValuuta, m_services.dmMainData);
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    btPuhasta = buttons.clear;
    outer->addLayout(buttons.layout);

    // The toggled signal also fires when code changes a box, so loading or clearing the parameters
    // updates the dependent widgets as a user's click does.
    connect(cbVordlusPeriood, &QCheckBox::toggled, this,
            [this] { zq::ui::runGuarded([this] { cbVordlusPerioodClick(); }); });
    connect(cb_P_LEP_NULL, &QCheckBox::toggled, this,
            [this] { zq::ui::runGuarded([this] { cb_P_LEP_NULLClick(); }); });
    connect(cb_P_PROJ_NULL, &QCheckBox::toggled, this,
            [this] { zq::ui::runGuarded([this] { cb_P_PROJ_NULLClick(); }); });
    connect(cbP_OBJKL_KOOD_NULL, &QCheckBox::toggled, this,
            [this] { zq::ui::runGuarded([this] { cbP_OBJKL_KOOD_NULLClick(); }); });
}

// Registers what is remembered, so a new parameter needs an entry here to be loaded, saved and
// cleared with the others. The widgets and m_saveList must exist already. The list is given the
// address of m_esitusVal, not a widget, so the currency needs copying to and from the combo box
// around its use.
void TfmKujuAruParams::InitParamList() {
    zq::ui::TSaveCompList& l = *m_saveList;
    // The date pairs carry their roles, so a parameter set can fill them.
    l.AddComponent(edPerAlg, QStringLiteral("edPerAlg"), QString(), 1, 1, 0);
    // In the number triples of the date edits the second is 1 for a start and 2 for an end, and
    // the third is 0 for the reporting period and 1 for the comparison period.
    l.AddComponent(edPerLopp, QStringLiteral("edPerLopp"), QString(), 1, 2, 0);
    l.AddComponent(edVPAlg, QStringLiteral("edVPAlg"), QString(), 1, 1, 1);
    l.AddComponent(edVPLopp, QStringLiteral("edVPLopp"), QString(), 1, 2, 1);
    l.AddComponent(cbValuuta, QStringLiteral("cbValuuta"), QString());
    l.AddComponent(cbVPDet, QStringLiteral("cbVPDet"), QString());
    l.AddComponent(rgYmardTapsus, QStringLiteral("rgYmardTapsus"), QString());
    l.AddComponent(cbVordlusPeriood, QStringLiteral("cbVordlusPeriood"), QString());
    // The order is the same for contract, project and object: from edit, to edit, then the box for
    // unassigned ones.
    addDimRangeComponents(l, {edLepAlg, edLepLopp, cb_P_LEP_NULL, edProjAlg, edProjLopp, cb_P_PROJ_NULL,
                              edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP, cbP_OBJKL_KOOD_NULL});
    // The code is remembered, not the place in the list.
    l.AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), todayCurrency());
    l.AddComponent(rgrKursiPaev, QStringLiteral("KURSIPAEV"), QString());
}

bool TfmKujuAruParams::HasParamsMem() {
    return kujuParamsRemembered(m_preferences);
}

QString TfmKujuAruParams::iniFileName() const {
    return m_services.dmMainData ? m_services.dmMainData->GetFirmaIniFileName() : QString();
}

QString TfmKujuAruParams::dateSeparators() const {
    return preferenceDateSeparators(m_preferences);
}

// Asked anew on each call, so clearing a dialog that has stayed open uses the base currency of
// that day.
QString TfmKujuAruParams::todayCurrency() const {
    return zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
}

// Reads the code stored with the item, not its visible caption. With nothing selected the result
// is empty.
QString TfmKujuAruParams::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

void TfmKujuAruParams::SetEsitusValuuta(const QString& code) {
    SetComboValuuta(*cbEsitusValuuta, code);
}

// A given list wins over the ini file, and the ini file is read only when the preference allows
// it. With neither source the widgets stay as they are.
void TfmKujuAruParams::LoadParams(const QStringList* list) {
    // Seeded from the combo box, so that when nothing is loaded the same code is put back below
    // and the choice does not change.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->LoadFromStrings(list);
    else if (HasParamsMem())
        m_saveList->LoadFromIni(AruTyyp, iniFileName());
    // A blank code is not passed on, so the combo box keeps its present selection.
    if (!m_esitusVal.trimmed().isEmpty())
        SetEsitusValuuta(m_esitusVal);
    // Needed besides the toggled signals, because those stay silent when a loaded box already had
    // the same state.
    RefreshDependent();
}

// Writes to the given list, or otherwise to the ini file if the preference allows it; with
// neither, nothing is stored.
void TfmKujuAruParams::SaveParams(QStringList* list, bool merge) {
    // The list stores this string and not the combo box, so without the copy an earlier currency
    // would be written.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->SaveToStrings(list, false, merge);
    else if (HasParamsMem())
        m_saveList->SaveToIni(AruTyyp, iniFileName());
}

// Reads the dates into the members and holds them against the statement's validity. Reading stops
// at the first edit that fails, so after a false result the members may mix new and old dates and
// should not be used for a run.
bool TfmKujuAruParams::CheckParams() {
    const QString separators = dateSeparators();
    if (!zq::ledger::ReadDateEdit(PerAlg, *edPerAlg, separators) ||
        !zq::ledger::ReadDateEdit(PerLopp, *edPerLopp, separators))
        return false;
    // Without a comparison period its edits are not read, and VPAlg and VPLopp keep what they
    // held. Code that uses them has to look at the vordlus flag first.
    const bool vordlus = cbVordlusPeriood->isChecked();
    if (vordlus && (!zq::ledger::ReadDateEdit(VPAlg, *edVPAlg, separators) ||
                    !zq::ledger::ReadDateEdit(VPLopp, *edVPLopp, separators)))
        return false;
    // An invalid QDate means no limit on that side. Both limits are inclusive: with validity from
    // day 100 to day 200, a period of 150 to 200 passes, one of 150 to 201 fails, and so does a
    // comparison period that starts on day 99.
    const bool from = KehtivAlates.isValid();
    const bool until = KehtivKuni.isValid();
    if (!from && !until)
        return true;
    // The comparison end takes no part: a comparison period reaching past the
    // validity's end still compares with a statement valid at its start.
    const bool fits = (!from || (PerAlg >= KehtivAlates && (!vordlus || VPAlg >= KehtivAlates))) &&
                      (!until || KehtivKuni >= PerLopp);
    if (fits)
        return true;
    // Names only the limits that are set, so a statement without an end date gets just the
    // "alates" part.
    QString text = _("Valitud aruanne on kehtiv");
    if (from)
        text += _(" alates ") + shortDate(KehtivAlates);
    if (until)
        text += _(" kuni ") + shortDate(KehtivKuni);
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, text, _("Viga"));
    return false;
}

// Runs the whole OK sequence and also serves a run without the dialog being shown. A failed check
// returns before accept, so the dialog stays open; as there is no return value, the outcome shows
// only in the dialog's result.
void TfmKujuAruParams::Accept() {
    // Comes before the check, so that CheckParams finds dates in the edits and not keywords.
    m_saveList->ShowKeywordDates();
    if (!CheckParams())
        return;
    // A run without the dialog keeps the user's remembered values as they were.
    if (isVisible())
        SaveParams(nullptr, false);
    // Has to stay last: QDialog::accept hides the dialog, and the isVisible test above would then
    // be false.
    accept();
}

// Derives every enabled state afresh from the check boxes, so it can be called at any time and
// repeatedly. Disabling leaves the contents alone, and a range typed earlier is back when its box
// is cleared.
void TfmKujuAruParams::RefreshDependent() {
    const bool vordlus = cbVordlusPeriood->isChecked();
    edVPAlg->setEnabled(vordlus);
    edVPLopp->setEnabled(vordlus);
    cbVPDet->setEnabled(vordlus);
    // One row per dimension, each box governing four widgets. The loop below uses all four
    // pointers unchecked, so a row with fewer entries would make it call through null.
    const struct {
        QCheckBox* box;
        QWidget* widgets[4];
    } ranges[] = {
        {cb_P_LEP_NULL, {edLepAlg, edLepLopp, btOtsiLepAlg, btOtsiLepLopp}},
        {cb_P_PROJ_NULL, {edProjAlg, edProjLopp, btOtsiProjAlg, btOtsiProjLopp}},
        {cbP_OBJKL_KOOD_NULL, {edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP, btOtsiObklAlg, btOtsiObklLopp}},
    };
    for (const auto& r : ranges)
        for (QWidget* w : r.widgets)
            w->setEnabled(!r.box->isChecked());
}

// The dates come from the members CheckParams filled, everything else from the widgets as they
// stand now. Range texts are passed even when their box for unassigned ones is checked, with the
// flag beside them.
CalcRunParams TfmKujuAruParams::RunParams() const {
    CalcRunParams p;
    p.algus = PerAlg;
    p.lopp = PerLopp;
    p.vAlgus = VPAlg;
    p.vLopp = VPLopp;
    p.detValuutaVeerud = cbValuuta->isChecked();
    // A disabled box keeps its tick, so this can be true while vordlus is false.
    p.detVordlusVeerud = cbVPDet->isChecked();
    p.tapsus = radioIndex(rgYmardTapsus);
    p.vordlus = cbVordlusPeriood->isChecked();
    p.lepingAlates = edLepAlg->text().trimmed();
    p.lepingKuni = edLepLopp->text().trimmed();
    p.ainultMaaramataLeping = cb_P_LEP_NULL->isChecked();
    p.projektAlates = edProjAlg->text().trimmed();
    p.projektKuni = edProjLopp->text().trimmed();
    p.ainultMaaramataProjekt = cb_P_PROJ_NULL->isChecked();
    p.objektAlates = edP_OBJKL_KOOD_ALG->text().trimmed();
    p.objektKuni = edP_OBJKL_KOOD_LOPP->text().trimmed();
    p.ainultMaaramataObjekt = cbP_OBJKL_KOOD_NULL->isChecked();
    p.esitusValuuta = GetEsitusValuuta().trimmed();
    p.kursiPaev = RateDayOfItem(radioIndex(rgrKursiPaev));
    return p;
}

void TfmKujuAruParams::btOkClick() {
    Accept();
}

void TfmKujuAruParams::btPuhastaClick() {
    m_saveList->SetDefaults();
    // SetDefaults can reset only the string m_esitusVal for the currency, so the combo box is set
    // separately.
    SetEsitusValuuta(todayCurrency());
    RefreshDependent();
}

// Runs when any of the four date edits finishes editing. An empty edit stays empty, and the text
// is tidied only when ShowKeywordDate has not dealt with it as a keyword.
void TfmKujuAruParams::edPerAlgExit(QLineEdit* edit) {
    const QString text = edit->text();
    // A keyword shows as its date; the saved values keep the keyword.
    if (!text.trimmed().isEmpty() && !m_saveList->ShowKeywordDate(edit))
        edit->setText(zq::ledger::CleanDateFilterText(text, dateSeparators()));
}

void TfmKujuAruParams::edPerAlgBtnClick(QLineEdit* edit) {
    // The calendar opens on the date in the edit, or on today when the text is empty or cannot be
    // read as a date.
    const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
        edit->setText(zq::util::DateText(*date));
        // Drops a keyword the edit may still carry, so that the picked date is what counts.
        // Setting the text from code does not raise editingFinished, so edPerAlgExit does not run
        // for it. A cancelled calendar changes neither text nor keyword.
        m_saveList->SetRelativeDate(edit, {});
    }
}

void TfmKujuAruParams::cbVordlusPerioodClick() {
    RefreshDependent();
}
void TfmKujuAruParams::cb_P_LEP_NULLClick() {
    RefreshDependent();
}
void TfmKujuAruParams::cb_P_PROJ_NULLClick() {
    RefreshDependent();
}
void TfmKujuAruParams::cbP_OBJKL_KOOD_NULLClick() {
    RefreshDependent();
}

} // namespace zq::statements
