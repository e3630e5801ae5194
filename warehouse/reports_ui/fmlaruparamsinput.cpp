/*
 * Asks for a report's conditions: two dates, the presentation currency and one row for each
 * parameter that is not hidden. The constructor builds the controls and registers them in
 * SaveList; LoadParams fills them from a string list or an ini section, and SaveParams writes them
 * back the same way. A row is tied to its parameter by list position, through the object name
 * edEdit plus that number, which look-ups, saving and the OK button all use. BitBtn1Click checks
 * the input, moves it into StartDate, EndDate and Params, and accepts the dialog only when no
 * error was found.
 */
#include "warehouse/reports_ui/fmlaruparamsinput.h"

#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

using zq::util::_;
using zq::util::EZQError;

namespace zq::reports {

namespace {

// The look-up kinds that need a context from GetLookupParam: the first gets the partner's number,
// the second the negated AruTyyp. Other kinds get 0.
constexpr int kLookupPartnerKoht = 18;
constexpr int kLookupTehLiik = 56;

// The presentation currencies of the main data module, code and name.
void fillCurrencies(QComboBox& combo, zq::maindata::TdmMainData* dm, const QString& today) {
    combo.clear();
    zq::ui::fillPresentationCurrencies(combo, dm, today);
}

// The text a row's look-up searches with: the selection; else the whole
// text, selected so that the pick replaces it; nothing when the text is a
// condition (a list or a range), so that the pick goes in at the caret.
QString searchText(QLineEdit* edit) {
    if (!edit)
        return {};
    // A selection wins even inside a condition: with 15 marked in "10,15" the search is for 15
    // alone.
    if (edit->hasSelectedText())
        return edit->selectedText();
    const QString text = edit->text();
    if (zq::util::HasFilterOperators(text))
        return {};
    edit->selectAll();
    return text;
}

} // namespace

// Bases are initialized first, so context.dateSeparators is read before the context is moved into
// m_context. The order in the body matters too: RegisterSaveControls needs SaveList and finds the
// edits by the names that buildRows gave them.
TfmLAruParamsInput::TfmLAruParamsInput(QWidget* owner, const QString& captionSuffix, const QString& reportKey,
                                       AruParamList& params, TLAruParamsInputContext context)
    : zq::ui::TfmContInputBase(owner, {context.dateSeparators, 0})
    , Params(params)
    , ReportKey(reportKey)
    , m_context(std::move(context)) {
    setObjectName(QStringLiteral("fmLAruParamsInput"));
    setWindowTitle(captionSuffix.isEmpty() ? _("Aruande tingimused")
                                           : _("Aruande tingimused") + QStringLiteral(": ") + captionSuffix);
    buildTop();
    buildRows();
    buildBottom();
    SetEsitusValuuta(todayCurrency());
    SaveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetSaveFileName(); });
    RegisterSaveControls();
}

TfmLAruParamsInput::~TfmLAruParamsInput() = default;

void TfmLAruParamsInput::buildTop() {
    auto* top = new QHBoxLayout(pnYlemine);
    top->setContentsMargins(4, 2, 4, 2);
    auto* panEsitusValuuta = new QWidget(pnYlemine);
    panEsitusValuuta->setObjectName(QStringLiteral("panEsitusValuuta"));
    auto* cur = new QHBoxLayout(panEsitusValuuta);
    cur->setContentsMargins(0, 0, 0, 0);
    auto* lblEsitusVal = new QLabel(_("Esitusval:"), panEsitusValuuta);
    lblEsitusVal->setObjectName(QStringLiteral("lblEsitusVal"));
    cbEsitusValuuta = new QComboBox(panEsitusValuuta);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    cbEsitusValuuta->view()->setMinimumWidth(180);
    fillCurrencies(*cbEsitusValuuta, m_context.services ? m_context.services->dmMainData : nullptr,
                   todayCurrency());
    cur->addWidget(lblEsitusVal);
    cur->addWidget(cbEsitusValuuta);
    top->addWidget(panEsitusValuuta);
    // Makes one date field with its label, exit check and calendar button, so that both dates
    // behave alike. The handlers use SaveList, which does not exist yet while this runs but does
    // by the time the user can click.
    const auto dateEdit = [this, top](const QString& label, const QString& name) {
        auto* l = new QLabel(label, pnYlemine);
        auto* edit = new zq::db::TEditBtn(pnYlemine);
        edit->setObjectName(name);
        l->setBuddy(edit);
        top->addWidget(l);
        top->addWidget(edit);
        zq::ui::connectGuarded(edit, &QLineEdit::editingFinished, this,
                               [this, edit] { edAlgusKuupExit(edit); });
        zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
            // The calendar opens on the typed date, or on today when the text does not parse as
            // one.
            const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
            if (const std::optional<QDate> d = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
                edit->setText(d->toString(zq::util::getFormatSettings().shortDateFormat));
                // An empty relative date goes with a day picked by hand, so that the field no
                // longer stands for a keyword.
                SaveList->SetRelativeDate(edit, {});
            }
        });
        return edit;
    };
    edAlgusKuup = dateEdit(_("Alguskuupäev:"), QStringLiteral("edAlgusKuup"));
    edLopuKuup = dateEdit(_("Lõpukuupäev:"), QStringLiteral("edLopuKuup"));
}

void TfmLAruParamsInput::buildRows() {
    int rows = 0;
    bool templateUsed = false;
    // Rows are numbered by position in Params, not by place on screen. If parameter 0 is hidden
    // and 1 and 2 are shown, the template row becomes edEdit1 and the added row edEdit2.
    for (int i = 0; i < Params.Count(); ++i) {
        const zq::autopost::AruParam* p = Params.Get(i);
        if (p->Hidden)
            continue;
        Row r;
        if (!templateUsed) {
            // The first row keeps the template's names; the others are
            // found again by their list position.
            r = Row{pnData0, _lbRequired0, _lbLabel0, edEdit0, btLookup0};
            for (QWidget* w : {static_cast<QWidget*>(edEdit0), static_cast<QWidget*>(btLookup0)})
                w->setProperty("zqRow", i);
            edEdit0->setObjectName(QStringLiteral("edEdit%1").arg(i));
            btLookup0->setObjectName(QStringLiteral("btLookup%1").arg(i));
            templateUsed = true;
        } else {
            r = AddRow(i, QString(), false);
        }
        r.required->setVisible(p->Required);
        r.label->setText(p->VarLabel);
        r.edit->setText(p->IsDefined() ? p->AsString() : QString());
        // The tooltip holds the looked-up text and is more than a hint: BitBtn1Click reads it back
        // into LookupValue.
        r.edit->setToolTip(p->IsDefined() && p->LookupValue.IsDefined() ? p->LookupValue.GetAsString()
                                                                        : QString());
        r.lookup->setVisible(p->LookupSource != 0);
        ++rows;
    }
    // With no visible parameter the unused template row would otherwise stay as an empty line.
    if (!templateUsed)
        pnData0->hide();
    // The dialog grows with its rows.
    const QMargins m = layout()->contentsMargins();
    // Each row counts with one spacing: three rows of height 30 with a spacing of 6 take 3 * 36 =
    // 108. The top and bottom panels, the margins and two more spacings are added to that.
    resize(width(), rows * (pnData0->height() + layout()->spacing()) + pnYlemine->height() +
                        pnAlumine->height() + m.top() + m.bottom() + 2 * layout()->spacing());
}

void TfmLAruParamsInput::buildBottom() {
    auto* bottom = new QHBoxLayout(pnAlumine);
    bottom->setContentsMargins(4, 2, 4, 2);
    okButton = new QPushButton(_("OK"), pnAlumine);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(_("Loobu"), pnAlumine);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    // A Qt button with autoDefault becomes the default while it has the focus; without it, OK
    // keeps the Enter key.
    cancelButton->setAutoDefault(false);
    bottom->addWidget(okButton);
    bottom->addWidget(cancelButton);
    bottom->addStretch(1);
    // Without m_context.central the frame is not made and its pointer stays null, which LoadParams
    // tests for.
    if (m_context.central) {
        frAruParamsMem1 = new zq::ui::TfrAruParamsMem(*m_context.central, m_context.paramSetUser, pnAlumine);
        frAruParamsMem1->setObjectName(QStringLiteral("frAruParamsMem1"));
        if (m_context.services)
            frAruParamsMem1->useCompanySettings(*m_context.services);
        bottom->addWidget(frAruParamsMem1);
    }
    zq::ui::connectGuarded(okButton, &QPushButton::clicked, this, &TfmLAruParamsInput::BitBtn1Click);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives nullptr for a hidden parameter, which has no row, so callers have to allow for that.
QLineEdit* TfmLAruParamsInput::paramEdit(int position) const {
    return findChild<QLineEdit*>(QStringLiteral("edEdit%1").arg(position));
}

// Without a memory object the preference's general default decides.
bool TfmLAruParamsInput::preference(const QString& box) const {
    return m_context.memory ? m_context.memory->ReportPreference(box)
                            : zq::ledger::TZQPreferences::ReportPreferenceDefault(box);
}

QString TfmLAruParamsInput::todayCurrency() const {
    return zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
}

QString TfmLAruParamsInput::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

// A code that the list lacks is added under its own name, so a remembered currency is not lost. An
// empty code that is not in the list gives index -1, which leaves the combo without a selection.
void TfmLAruParamsInput::SetEsitusValuuta(const QString& code) {
    const QString c = code.trimmed();
    int index = cbEsitusValuuta->findData(c);
    if (index < 0 && !c.isEmpty()) {
        cbEsitusValuuta->addItem(c, c);
        index = cbEsitusValuuta->count() - 1;
    }
    cbEsitusValuuta->setCurrentIndex(index);
}

// SaveList works on m_esitusVal and not on the combo, so LoadParams and SaveParams have to carry
// the code between the two. Parameters are registered under their own names, hidden ones not at
// all.
void TfmLAruParamsInput::RegisterSaveControls() {
    using zq::ui::TParamEditKind;
    using zq::ui::TParamEditRole;
    SaveList->AddComponent(edAlgusKuup, QStringLiteral("ALGUSKUUPAEV"), QString(), int(TParamEditKind::Date),
                           int(TParamEditRole::Start), 0);
    SaveList->AddComponent(edLopuKuup, QStringLiteral("LOPUKUUPAEV"), QString(), int(TParamEditKind::Date),
                           int(TParamEditRole::End), 0);
    // The code is remembered, not the place in the list.
    SaveList->AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), todayCurrency());
    for (int i = 0; i < Params.Count(); ++i)
        if (QLineEdit* edit = Params.Get(i)->Hidden ? nullptr : paramEdit(i))
            SaveList->AddComponent(edit, Params.Get(i)->name(), QString());
}

// The section is empty when cbLaoAruanded is off. With cbLaoAruandedEraldi on, each report key has
// its own section, so a ParamSetType "A" and a ReportKey "7" give "A_7"; otherwise all keys share
// the section "A".
QString TfmLAruParamsInput::GetSaveSection() const {
    if (!preference(QStringLiteral("cbLaoAruanded")))
        return {};
    if (preference(QStringLiteral("cbLaoAruandedEraldi")))
        return ParamSetType + u'_' + ReportKey;
    return ParamSetType;
}

// Company and main ini file are told apart by the per-company setting; without services the main
// file is used, and without a memory object the name is empty.
QString TfmLAruParamsInput::GetSaveFileName() const {
    const bool perCompany = m_context.services && m_context.services->isPerCompanySearchValues();
    if (!m_context.memory)
        return {};
    return perCompany ? m_context.memory->FirmaIniFileName() : m_context.memory->MainIniFileName();
}

void TfmLAruParamsInput::LoadParams(const QStringList* list) {
    if (frAruParamsMem1)
        frAruParamsMem1->Setup(ParamSetType, SaveList.get(),
                               [this](zq::ui::TfrAruParamsMem& f) { OnParamsMemStateChange(f); });
    // The combo's code goes into the string before the load and comes back after it. A blank
    // string after loading leaves the combo's choice as it is.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        SaveList->LoadFromStrings(list);
    else
        SaveList->LoadFromIni(GetSaveSection(), GetSaveFileName());
    if (!m_esitusVal.trimmed().isEmpty())
        SetEsitusValuuta(m_esitusVal);
}

void TfmLAruParamsInput::SaveParams(QStringList* list) {
    // This has to come before the save, or the code written would be the one from the last load
    // instead of the user's choice.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        SaveList->SaveToStrings(list, false, true);
    else
        SaveList->SaveToIni(GetSaveSection(), GetSaveFileName());
}

// 0 means no look-up, both for such a parameter, whose button buildRows hides, and for a row
// outside the list.
int TfmLAruParamsInput::GetLookupKind(int row) {
    return row >= 0 && row < Params.Count() ? Params.Get(row)->LookupSource : 0;
}

int TfmLAruParamsInput::GetLookupParam(int row) {
    // DoLookup gets no row number and takes its search text from this row, so this method has to
    // run before it.
    m_lookupRow = row;
    const int kind = GetLookupKind(row);
    if (kind == kLookupTehLiik)
        return -AruTyyp;
    if (kind != kLookupPartnerKoht)
        return 0;
    int partner = -1;
    for (int i = 0; i < Params.Count() && partner < 0; ++i)
        if (Params.Get(i)->name() == QLatin1String("PARTNER"))
            partner = i;
    QLineEdit* edit = partner >= 0 ? paramEdit(partner) : nullptr;
    const QString text = edit ? edit->text().trimmed() : QString();
    // This kind depends on the partner, so an empty field, or a list without a PARTNER parameter,
    // raises an error instead of searching without one.
    if (text.isEmpty())
        throw EZQError(QStringLiteral("Parameeter '") +
                       (partner >= 0 ? Params.Get(partner)->VarLabel : QString()) +
                       QStringLiteral("' väärtustamata"));
    bool ok = false;
    // A single whole number becomes the context: "12" gives 12, while a list such as "12,15" does
    // not convert and gives 0.
    const int id = text.toInt(&ok);
    return ok ? id : 0;
}

void TfmLAruParamsInput::DoLookup(int kind, const QString&, int param, QString& hint, bool, QString& value) {
    // Both results are emptied first, so that a missing broker leaves no earlier value or hint
    // behind.
    hint.clear();
    value.clear();
    zq::ui::KindLookup* broker = m_context.services ? m_context.services->dmOtsija : nullptr;
    if (!broker)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = searchText(paramEdit(m_lookupRow));
    request.contextId = param;
    request.forceList = true;
    if (m_context.services->dmMainData)
        request.transaction = &m_context.services->dmMainData->trBaasAndmed();
    value = broker->LookupByKind(request).trimmed();
    hint = request.name;
}

void TfmLAruParamsInput::SetLookupResult(QLineEdit* edit, const QString& value, const QString& hint) {
    zq::db::InsertPickedValue(edit, value, false);
    // The hint describes one picked value, so it becomes the tooltip only when that value is the
    // whole text; a pick placed into a longer condition leaves the tooltip alone.
    if (edit->text() == value)
        edit->setToolTip(hint);
}

void TfmLAruParamsInput::edAlgusKuupExit(QLineEdit* edit) {
    // A keyword (TANA ...) shows as its date; the saved values keep it.
    if (SaveList->ShowKeywordDate(edit))
        return;
    // Serves both date fields. When CheckDate throws, the focus returns to the field for
    // correction and the exception goes on to the guarded connection.
    try {
        edit->setText(CheckDate(edit->text().trimmed()));
    } catch (...) {
        edit->setFocus();
        throw;
    }
}

// An empty field gives an invalid QDate, which means no date. For a keyword, ShowKeywordDate has
// to run first, because the date is then parsed from the text it shows.
QDate TfmLAruParamsInput::takeDate(zq::db::TEditBtn* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return {};
    if (SaveList->ShowKeywordDate(edit))
        return zq::util::ParseDateText(edit->text());
    try {
        const QString checked = CheckDate(text);
        edit->setText(checked);
        return zq::util::ParseDateText(checked);
    } catch (...) {
        edit->setFocus();
        throw;
    }
}

void TfmLAruParamsInput::BitBtn1Click() {
    // The dates come first, and a bad one throws out of the method before any parameter has been
    // changed.
    StartDate = takeDate(edAlgusKuup);
    EndDate = takeDate(edLopuKuup);
    // An empty end date means up to today; an empty start date stays invalid.
    if (!EndDate.isValid())
        EndDate = QDate::currentDate();
    // Errors are gathered over all parameters, so that the user sees them in one message instead
    // of one at each click.
    QStringList errors;
    for (int i = 0; i < Params.Count(); ++i) {
        zq::autopost::AruParam* p = Params.Get(i);
        try {
            // A hidden parameter has no row to read, so it is set to its default at each OK.
            if (p->Hidden) {
                p->SetAsString(p->DefaultValue);
                continue;
            }
            QLineEdit* edit = paramEdit(i);
            const QString text = edit ? edit->text().trimmed() : QString();
            if (!text.isEmpty()) {
                p->SetAsString(text);
                p->LookupValue.SetAsString(edit->toolTip());
            } else if (p->Required) {
                // Caught just below, so a missing value is listed with its label in the same way
                // as one that does not convert.
                throw EZQError(_("Muutuja väärtustamine on kohustuslik"));
            } else {
                // An optional field left empty clears the parameter; otherwise a value from before
                // would stay in the run.
                p->Clear();
            }
        } catch (const EZQError& e) {
            errors << p->VarLabel + QStringLiteral(" : ") +
                          (e.message().isEmpty() ? _("Tundmatu viga") : e.message());
        } catch (const std::exception&) {
            errors << p->VarLabel + QStringLiteral(" : ") + _("Tundmatu viga");
        }
    }
    // The dialog stays open and nothing is saved. Parameters that passed already hold their new
    // values, and the next OK goes through all of them again.
    if (!errors.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, errors.join(u'\n'),
                                               _("Leiti vead"));
        return;
    }
    // Saving comes after the checks, so that values which were turned down are not remembered.
    SaveParams();
    accept();
}

// LoadParams registers this with the frame. OK stays off while the frame is in its edit mode, so
// the report cannot be started in the middle of that.
void TfmLAruParamsInput::OnParamsMemStateChange(zq::ui::TfrAruParamsMem& frame) {
    okButton->setEnabled(!frame.EditMode());
}

} // namespace zq::reports
