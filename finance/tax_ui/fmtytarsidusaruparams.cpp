/*
 * Collects the periods, rounding and currency for a report, and remembers them between uses when
 * the preferences say so. The constructor builds the widgets and then registers them with
 * m_paramList, which loads and saves their values; LoadParams ties that list to the frame of saved
 * parameter sets, if there is one. OK goes through Accept, which reads the edits into the public
 * fields, saves the values and closes. The currency is remembered through m_esitusVal, so loading
 * and saving copy it between that string and the combo box.
 */
#include "finance/tax_ui/fmtytarsidusaruparams.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "finance/statements_ui/filter_buttons.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "finance/statements_ui/report_param_parts.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::tax {

TfmTytarSidusAruParams::TfmTytarSidusAruParams(zq::ui::TWindowServices& services,
                                               const zq::ledger::TZQPreferences* preferences, QWidget* owner,
                                               const QString& caption, const QString& aruTyyp,
                                               bool vordlusPeriood)
    : QDialog(owner)
    , VordlusPeriood(vordlusPeriood)
    , AruTyyp(aruTyyp)
    , m_services(services)
    , m_preferences(preferences) {
    setObjectName(QStringLiteral("fmTytarSidusAruParams"));
    setWindowTitle(caption.isEmpty() ? _("Aruande parameetrid") : caption);
    // The widgets must exist before the currency is set and before InitParamList registers them.
    buildLayout();
    SetEsitusValuuta(todayCurrency());
    // The comparison widgets are created in either case and only hidden, so the layout and tab
    // order need no second variant.
    for (QWidget* w : {static_cast<QWidget*>(edVPAlg), static_cast<QWidget*>(edVPLopp),
                       static_cast<QWidget*>(lblVPAlg), static_cast<QWidget*>(lblVPLopp)})
        w->setVisible(VordlusPeriood);
    // The program-wide file, as the preferences window names it.
    m_paramList = std::make_unique<zq::ui::TSaveCompList>([] { return zq::maindata::GetMainIniFileName(); });
    InitParamList();
}

TfmTytarSidusAruParams::~TfmTytarSidusAruParams() {
    // The frame's handlers refer to the list: the frame goes first.
    delete frAruParamsMem1;
    frAruParamsMem1 = nullptr;
}

zq::db::TEditBtn* TfmTytarSidusAruParams::dateEdit(const QString& name) {
    auto* edit = new zq::db::TEditBtn(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        // These handlers work until LoadParams has set the frame up with the list, and stand aside
        // from then on. In a dialog without a frame they stay in force.
        if (!m_frameBound)
            zq::ui::runGuarded([this, edit] { edPerAlgExit(edit); });
    });
    connect(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
        if (!m_frameBound)
            zq::ui::runGuarded([this, edit] { edPerAlgBtnClick(edit); });
    });
    return edit;
}

void TfmTytarSidusAruParams::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    edPerAlg = dateEdit(QStringLiteral("edPerAlg"));
    edPerLopp = dateEdit(QStringLiteral("edPerLopp"));
    edVPAlg = dateEdit(QStringLiteral("edVPAlg"));
    edVPLopp = dateEdit(QStringLiteral("edVPLopp"));
    Label1 = new QLabel(_("Ar&uande periood:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(edPerAlg);
    auto* label3 = new QLabel(_("kuni"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    lblVPAlg = new QLabel(_("Võr&dlusperiood:"), this);
    lblVPAlg->setObjectName(QStringLiteral("lblVPAlg"));
    lblVPAlg->setBuddy(edVPAlg);
    lblVPLopp = new QLabel(_("kuni"), this);
    lblVPLopp->setObjectName(QStringLiteral("lblVPLopp"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edPerAlg, 0, 1);
    grid->addWidget(label3, 0, 2);
    grid->addWidget(edPerLopp, 0, 3);
    grid->addWidget(lblVPAlg, 1, 0);
    grid->addWidget(edVPAlg, 1, 1);
    grid->addWidget(lblVPLopp, 1, 2);
    grid->addWidget(edVPLopp, 1, 3);

    rgYmardTapsus = zq::statements::makeRoundingGroup(this);
    outer->addWidget(rgYmardTapsus);

    frAruParamsMem1 = zq::statements::makeParamSetFrame(this, m_services);
    // The frame can be null, so each later use of it tests for that.
    if (frAruParamsMem1) {
        frAruParamsMem1->setVisible(false);
        outer->addWidget(frAruParamsMem1);
    }

    const zq::statements::FilterButtonRow buttons = zq::statements::makeFilterButtonRow(
        this, [this] { btOkClick(); }, [this] { btPuhastaClick(); });
    panEsitusValuuta = buttons.currencyPanel;
    cbEsitusValuuta = buttons.currency;
    cbEsitusValuuta->view()->setMinimumWidth(180);
    // The list has to be filled here, before the constructor selects today's currency in it.
    zq::statements::FillEsitusValuutad(*cbEsitusValuuta, m_services.dmMainData);
    btOk = buttons.ok;
    BitBtn2 = buttons.cancel;
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btPuhasta = buttons.clear;
    outer->addLayout(buttons.layout);

    // Each call places the second widget right after the first, so the calls must stay in this
    // order to form one chain from the first date to the currency.
    setTabOrder(edPerAlg, edPerLopp);
    setTabOrder(edPerLopp, edVPAlg);
    setTabOrder(edVPAlg, edVPLopp);
    setTabOrder(edVPLopp, rgYmardTapsus);
    setTabOrder(rgYmardTapsus, cbEsitusValuuta);
}

void TfmTytarSidusAruParams::InitParamList() {
    zq::ui::TSaveCompList& l = *m_paramList;
    const int date = int(zq::ui::TParamEditKind::Date);
    l.AddComponent(edPerAlg, QStringLiteral("edPerAlg"), QString(), date, 1, 0);
    // Comparison dates are registered only when they are in use, so hidden edits are neither
    // loaded nor saved.
    if (VordlusPeriood)
        l.AddComponent(edVPAlg, QStringLiteral("edVPAlg"), QString(), date, 1, 1);
    l.AddComponent(edPerLopp, QStringLiteral("edPerLopp"), QString(), date, 2, 0);
    if (VordlusPeriood)
        l.AddComponent(edVPLopp, QStringLiteral("edVPLopp"), QString(), date, 2, 1);
    l.AddComponent(rgYmardTapsus, QStringLiteral("rgYmardTapsus"), QString());
    // The code is remembered, not its place in the list.
    l.AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), todayCurrency());
}

bool TfmTytarSidusAruParams::HasParamsMem() {
    return zq::statements::kujuParamsRemembered(m_preferences);
}

QString TfmTytarSidusAruParams::dateSeparators() const {
    return zq::statements::preferenceDateSeparators(m_preferences);
}

QString TfmTytarSidusAruParams::todayCurrency() {
    return zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
}

QString TfmTytarSidusAruParams::GetEsitusValuuta() const {
    // The code is kept in the item's data, so it does not depend on the text shown.
    return cbEsitusValuuta->currentData().toString();
}

void TfmTytarSidusAruParams::SetEsitusValuuta(const QString& code) {
    zq::statements::SetComboValuuta(*cbEsitusValuuta, code);
}

void TfmTytarSidusAruParams::LoadParams(const QStringList* list) {
    if (frAruParamsMem1) {
        frAruParamsMem1->Setup(AruTyyp, m_paramList.get(),
                               [this](zq::ui::TfrAruParamsMem&) { UpdateOkButton(); });
        m_frameBound = true;
    }
    // Starting from the combo's own code means that a load which leaves the string alone changes
    // nothing.
    m_esitusVal = GetEsitusValuuta();
    // A list given by the caller wins over the remembered values, which are read only if the
    // preferences allow it. With neither, the edits stay as they are.
    if (list)
        m_paramList->LoadFromStrings(list);
    else if (HasParamsMem())
        m_paramList->LoadFromIni(AruTyyp);
    // A blank code would select no currency, so the present one is kept instead.
    if (!m_esitusVal.trimmed().isEmpty())
        SetEsitusValuuta(m_esitusVal);
    UpdateOkButton();
}

void TfmTytarSidusAruParams::SaveParams(QStringList* list, bool merge) {
    // The list saves the string and not the combo box, so it has to be brought up to date first.
    // The merge flag matters only when saving to a caller's list.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_paramList->SaveToStrings(list, false, merge);
    else if (HasParamsMem())
        m_paramList->SaveToIni(AruTyyp);
}

void TfmTytarSidusAruParams::UpdateOkButton() {
    // OK is off while the frame is in its edit mode; without a frame it is on.
    btOk->setEnabled(!(frAruParamsMem1 && frAruParamsMem1->EditMode()));
}

int TfmTytarSidusAruParams::ymardIndex() const {
    // The result is the button's place among the group's direct children, so the third button
    // gives 2, and 0 also stands for none checked. The order in which the group's buttons are
    // created therefore decides what YmardTapsus holds.
    const QList<QRadioButton*> buttons =
        rgYmardTapsus->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

bool TfmTytarSidusAruParams::CheckParams() {
    const QString separators = dateSeparators();
    // Reading stops at the first edit that fails, so after false some fields may already hold new
    // values and YmardTapsus still has its old one. Without a comparison period, VPAlgus and
    // VPLopp are not touched.
    if (!zq::ledger::ReadDateEdit(PerAlgus, *edPerAlg, separators) ||
        !zq::ledger::ReadDateEdit(PerLopp, *edPerLopp, separators))
        return false;
    if (VordlusPeriood && (!zq::ledger::ReadDateEdit(VPAlgus, *edVPAlg, separators) ||
                           !zq::ledger::ReadDateEdit(VPLopp, *edVPLopp, separators)))
        return false;
    YmardTapsus = ymardIndex();
    return true;
}

void TfmTytarSidusAruParams::Accept() {
    // A keyword typed but not yet left shows its date before it is read.
    m_paramList->ShowKeywordDates();
    if (!CheckParams())
        return;
    // A dialog accepted in code keeps the remembered values as they were.
    if (isVisible())
        SaveParams(nullptr, false);
    setResult(QDialog::Accepted);
    accept();
}

void TfmTytarSidusAruParams::btOkClick() {
    Accept();
}

void TfmTytarSidusAruParams::btPuhastaClick() {
    m_paramList->SetDefaults();
    // The list knows only m_esitusVal and not the combo box, so the currency shown has to be reset
    // separately.
    SetEsitusValuuta(todayCurrency());
}

void TfmTytarSidusAruParams::edPerAlgExit(QLineEdit* edit) {
    const QString text = edit->text();
    // Blank text is left alone. A keyword is turned into its date by the list; only when that
    // reports false is the text tidied with the preferred separators.
    if (!text.trimmed().isEmpty() && !m_paramList->ShowKeywordDate(edit))
        edit->setText(zq::ledger::CleanDateFilterText(text, dateSeparators()));
}

void TfmTytarSidusAruParams::edPerAlgBtnClick(QLineEdit* edit) {
    // The calendar opens on the typed date, or on today when the text cannot be read as one. If
    // the user cancels, pickDate returns nothing and the edit keeps its text.
    const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
        edit->setText(zq::util::DateText(*date));
        // A day picked in the calendar is a fixed date, so the edit is given an empty relative
        // date along with its new text.
        m_paramList->SetRelativeDate(edit, {});
    }
}

} // namespace zq::tax
