/*
 * Asks for the period and presentation currency of the sales-tax report and remembers the answers.
 * The constructor fills the currency list and proposes the whole previous month; a caller that
 * wants the remembered values sets ParamEntry and then calls LoadParams. The dates pass through
 * the save list as edits, while the currency passes through m_esitusVal, which has to be matched
 * with the combo box around each load and save. OK parses both dates into PerAlgus and PerLopp,
 * saves and closes, so these two count only once the dialog is accepted.
 */
#include "finance/tax_ui/fmmyygimaksuarupar.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using zq::util::_;

namespace zq::tax {

namespace {

// The date separators the finance program reads typed dates with.
const QString kDateSeparators = QStringLiteral(".-/,");

// Blank text never reaches the parser: it gives a null QDate, so OK accepts a period with either
// end left empty. Other text has its separators normalised before it is parsed.
QDate cleanDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return zq::util::ParseDateText(zq::ledger::normalizeDateTextWithSeparators(t, kDateSeparators));
}

} // namespace

TfmMyygiMaksuAruPar::TfmMyygiMaksuAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner)
    : QDialog(owner)
    , m_dm(mainData) {
    setObjectName(QStringLiteral("fmMyygiMaksuAruPar"));
    setWindowTitle(_("Müügimaksud"));
    auto* grid = new QGridLayout(this);
    edP_KUUP_ALG = new zq::db::TEditBtn(this);
    edP_KUUP_ALG->setObjectName(QStringLiteral("edP_KUUP_ALG"));
    edP_KUUP_LOPP = new zq::db::TEditBtn(this);
    edP_KUUP_LOPP->setObjectName(QStringLiteral("edP_KUUP_LOPP"));
    grid->addWidget(new QLabel(_("Periood: "), this), 0, 0);
    grid->addWidget(edP_KUUP_ALG, 0, 1);
    grid->addWidget(new QLabel(_("-"), this), 0, 2);
    grid->addWidget(edP_KUUP_LOPP, 0, 3);
    cbEsitusValuuta = new QComboBox(this);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    grid->addWidget(new QLabel(_("Esitusval:"), this), 1, 0);
    grid->addWidget(cbEsitusValuuta, 1, 1, 1, 3);
    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Loobu"), _("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    grid->addLayout(buttons.layout, 2, 0, 1, 4);

    // The lookup belongs to the main data and may already be open, so it is opened only when
    // needed and stays open afterwards. The loop below does move its cursor.
    zq::db::MemDataSet& val = m_dm.currency().tamEsitusValuutaLU();
    if (!val.isActive())
        val.open();
    for (val.first(); !val.eof(); val.next()) {
        const QString code = val.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
        const zq::db::Field* nimi = val.findField(QStringLiteral("NIMI"));
        // The item's data holds the bare code, which findData and currentData work with; the label
        // adds the name where the lookup has a NIMI field.
        cbEsitusValuuta->addItem(nimi ? code + QStringLiteral(" ") + nimi->asString().trimmed() : code, code);
    }
    SetEsitusValuuta(zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));

    const QDate today = QDate::currentDate();
    // Going back by the day of the month lands on the last day of the previous month, whatever its
    // length: on 15 March 2024, 15 days back is 29 February 2024, and the start becomes 1
    // February.
    const QDate eelmLopp = today.addDays(-today.day());
    const QDate eelmAlgus(eelmLopp.year(), eelmLopp.month(), 1);
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetParamStore(); });
    m_saveList->AddComponent(edP_KUUP_ALG, QStringLiteral("ALGUSKUUPAEV"), zq::util::DateText(eelmAlgus), 1,
                             1, 0);
    m_saveList->AddComponent(edP_KUUP_LOPP, QStringLiteral("LOPUKUUPAEV"), zq::util::DateText(eelmLopp), 1, 2,
                             0);
    // The chosen code is remembered, not its place in the list.
    m_saveList->AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"),
                             zq::maindata::TCurrency::GetBaasValuuta(eelmLopp));
    // The edits are filled directly, so the proposal shows even when LoadParams is not called.
    edP_KUUP_ALG->setText(zq::util::DateText(eelmAlgus));
    edP_KUUP_LOPP->setText(zq::util::DateText(eelmLopp));
    SetEsitusValuuta(zq::maindata::TCurrency::GetBaasValuuta(eelmLopp));

    // Both edits share the same handlers, so the lambdas pass on which edit fired.
    for (zq::db::TEditBtn* e : {edP_KUUP_ALG, edP_KUUP_LOPP}) {
        connect(e, &QLineEdit::editingFinished, this, [this, e] { edP_KUUP_ALGExit(e); });
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e] { edP_KUUP_ALGBtnClick(e); });
    }
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmMyygiMaksuAruPar::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmMyygiMaksuAruPar::~TfmMyygiMaksuAruPar() = default;

QString TfmMyygiMaksuAruPar::GetParamStore() const {
    const bool perCompany = m_dm.Preferences().ReportPreference(QStringLiteral("cbAruFirmaEraldi"));
    return perCompany ? m_dm.GetFirmaIniFileName() : m_dm.GetMainIniFileName();
}

// A given list wins over the settings file. The save list knows the currency only as the address
// of m_esitusVal, so the combo box's choice is put there first, and what the load leaves there is
// selected afterwards.
void TfmMyygiMaksuAruPar::LoadParams(const QStringList* list) {
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->LoadFromStrings(list);
    else if (!ParamEntry.isEmpty())
        m_saveList->LoadFromIni(ParamEntry, GetParamStore());
    // A blank code is not applied, because SetEsitusValuuta would clear the selection when the
    // list has no such item.
    if (!m_esitusVal.trimmed().isEmpty())
        SetEsitusValuuta(m_esitusVal);
}

void TfmMyygiMaksuAruPar::SaveParams(QStringList* list) {
    // Without this copy the save list would store the code left by an earlier load or save, not
    // the one now chosen.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->SaveToStrings(list, false, false);
    else if (!ParamEntry.isEmpty())
        m_saveList->SaveToIni(ParamEntry, GetParamStore());
}

// With nothing selected the item data is an invalid QVariant, and the result is an empty string.
QString TfmMyygiMaksuAruPar::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

// A code absent from the list is added with itself as the label, so a remembered currency can
// still be selected after it has left the lookup. A blank code is not added; when it is not found
// either, index -1 leaves nothing selected.
void TfmMyygiMaksuAruPar::SetEsitusValuuta(const QString& code) {
    const QString wanted = code.trimmed();
    int i = cbEsitusValuuta->findData(wanted);
    if (i < 0 && !wanted.isEmpty()) {
        cbEsitusValuuta->addItem(wanted, wanted);
        i = cbEsitusValuuta->count() - 1;
    }
    cbEsitusValuuta->setCurrentIndex(i);
}

void TfmMyygiMaksuAruPar::btOkClick() {
    // An OK pressed before the edit was left completes its date as leaving it would.
    for (zq::db::TEditBtn* e : {edP_KUUP_ALG, edP_KUUP_LOPP})
        edP_KUUP_ALGExit(e);
    // Both dates are parsed before anything is saved: if either raises, SaveParams and accept are
    // not reached.
    PerAlgus = cleanDate(edP_KUUP_ALG->text());
    PerLopp = cleanDate(edP_KUUP_LOPP->text());
    SaveParams(nullptr);
    accept();
}

// The save list sees the text first, so a date keyword is handled before the separators are
// normalised. Whether the text really is a date is settled in btOkClick.
void TfmMyygiMaksuAruPar::edP_KUUP_ALGExit(zq::db::TEditBtn* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty() || m_saveList->ShowKeywordDate(edit))
        return;
    edit->setText(zq::ledger::normalizeDateTextWithSeparators(text, kDateSeparators));
}

// Text that cannot be parsed opens the calendar on today. Cancelling the calendar leaves the edit
// untouched.
void TfmMyygiMaksuAruPar::edP_KUUP_ALGBtnClick(zq::db::TEditBtn* edit) {
    const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
        edit->setText(zq::util::DateText(*date));
        // A picked day is a fixed date, so the relative date kept for this edit is set to empty.
        m_saveList->SetRelativeDate(edit, {});
    }
}

} // namespace zq::tax
