/*
 * Collects the five texts of a currency revaluation and remembers them between uses. The
 * constructor builds the edits, registers them under their ini keys and then loads the last
 * values. Leaving an edit tidies its text: dates are normalised, the currency is put in capitals,
 * and the account switches the sub-account edit on or off. OK checks the dates, saves the texts
 * and closes; the caller then reads them with Params().
 */
#include "finance/desktop_ui/fmvalkorrparam.h"
#include "finance/desktop_ui/param_buttons.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

using zq::util::_;

namespace zq::finance {

TfmValKorrParam::TfmValKorrParam(zq::ledger::TdmZQMainData& dm, QWidget* owner)
    : QDialog(owner)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmValKorrParam"));
    setWindowTitle(_("Valuuta korrektsioonkande parameetrid"));
    auto* form = new QFormLayout(this);
    // The two date edits are also held as TEditBtn, because the btnClick signal connected further
    // down is not part of QLineEdit, the type of the members.
    auto* kursi = new zq::db::TEditBtn(this);
    auto* lopu = new zq::db::TEditBtn(this);
    edKursiKuup = kursi;
    edLopuKuup = lopu;
    edKonto = new QLineEdit(this);
    edAllKonto = new QLineEdit(this);
    edValuuta = new QLineEdit(this);
    const std::pair<QLineEdit*, const char*> names[] = {{edKursiKuup, "edKursiKuup"},
                                                        {edLopuKuup, "edLopuKuup"},
                                                        {edKonto, "edKonto"},
                                                        {edAllKonto, "edAllKonto"},
                                                        {edValuuta, "edValuuta"}};
    for (const auto& [edit, name] : names)
        edit->setObjectName(QLatin1String(name));
    form->addRow(_("Kursikuupäev"), edKursiKuup);
    form->addRow(_("Perioodi lõpukuupäev:"), edLopuKuup);
    form->addRow(_("Korrigeeritav konto:"), edKonto);
    form->addRow(_("Korrigeeritav allkonto:"), edAllKonto);
    form->addRow(_("Korrigeeritav valuuta"), edValuuta);
    const TParamButtonRow buttons = makeParamButtonRow(this);
    btOK = buttons.ok;
    btCancel = buttons.cancel;
    form->addRow(buttons.layout);

    // OK goes through btOKClick, which can refuse to close; Cancel rejects directly, so nothing is
    // saved.
    zq::ui::connectGuarded(btOK, &QPushButton::clicked, this, &TfmValKorrParam::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(edKursiKuup, &QLineEdit::editingFinished, this, &TfmValKorrParam::edKursiKuupExit);
    zq::ui::connectGuarded(edLopuKuup, &QLineEdit::editingFinished, this, &TfmValKorrParam::edLopuKuupExit);
    zq::ui::connectGuarded(edKonto, &QLineEdit::editingFinished, this, &TfmValKorrParam::edKontoExit);
    zq::ui::connectGuarded(edValuuta, &QLineEdit::editingFinished, this, &TfmValKorrParam::edValuutaExit);
    zq::ui::connectGuarded(kursi, &zq::db::TEditBtn::btnClick, this, &TfmValKorrParam::edKursiKuupBtnClick);
    zq::ui::connectGuarded(lopu, &zq::db::TEditBtn::btnClick, this, &TfmValKorrParam::edLopuKuupBtnClick);

    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetIniFileName(); });
    const std::pair<QLineEdit*, const char*> saved[] = {{edKursiKuup, "KURSIKUUPAEV"},
                                                        {edLopuKuup, "LOPUKUUPAEV"},
                                                        {edKonto, "KONTO"},
                                                        {edAllKonto, "ALLKONTO"},
                                                        {edValuuta, "VALUUTA"}};
    for (const auto& [edit, key] : saved)
        m_saveList->AddComponent(edit, QLatin1String(key), QString());
    // Loading comes after the last AddComponent, since only registered edits can be filled. Called
    // from a constructor, GetSaveSection() is this class's version even if a derived class
    // overrides it.
    m_saveList->LoadFromIni(GetSaveSection());
}

// Defined here, where TSaveCompList is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
TfmValKorrParam::~TfmValKorrParam() = default;

QString TfmValKorrParam::GetSaveSection() const {
    return QStringLiteral("VALUUTA_KORR_KANNE");
}

// The second preference counts only when the first is on: first off gives an empty name, first on
// and second off the main file, both on the company's file.
QString TfmValKorrParam::GetIniFileName() const {
    const zq::ledger::TZQPreferences& p = m_dm.Preferences();
    if (!p.CheckedPreference(QStringLiteral("cbSalvestaKorrKanded"), true))
        return QString();
    if (p.CheckedPreference(QStringLiteral("cbSalvestaKorrKandedEraldi"), true))
        return m_dm.GetFirmaIniFileName();
    return zq::maindata::GetMainIniFileName();
}

// The texts are handed over as they stand, untrimmed. The braces fill TValKorrParams by position,
// so this order must match the order of its members.
posting::TValKorrParams TfmValKorrParam::Params() const {
    return {edKursiKuup->text(), edLopuKuup->text(), edKonto->text(), edAllKonto->text(), edValuuta->text()};
}

void TfmValKorrParam::cleanDate(QLineEdit* edit) {
    edit->setText(
        zq::ledger::normalizeDateTextWithSeparators(edit->text(), m_dm.Preferences().DateSeparators()));
}

// The picker works on a copy of the text, and the edit changes only when it reports a choice.
// setText does not emit editingFinished, so cleanDate does not run on the chosen date.
void TfmValKorrParam::chooseDate(QLineEdit* edit) {
    QString text = edit->text();
    if (m_dm.selectDateForText(text))
        edit->setText(text);
}

void TfmValKorrParam::edKursiKuupExit() {
    cleanDate(edKursiKuup);
}

void TfmValKorrParam::edLopuKuupExit() {
    cleanDate(edLopuKuup);
}

// Disabling keeps the sub-account's text, and Params() still returns it.
void TfmValKorrParam::edKontoExit() {
    edAllKonto->setEnabled(!edKonto->text().isEmpty());
}

// A typed "eur" becomes "EUR". setText does not emit editingFinished, so this does not call itself
// again.
void TfmValKorrParam::edValuutaExit() {
    edValuuta->setText(edValuuta->text().toUpper());
}

void TfmValKorrParam::edKursiKuupBtnClick() {
    chooseDate(edKursiKuup);
}

void TfmValKorrParam::edLopuKuupBtnClick() {
    chooseDate(edLopuKuup);
}

void TfmValKorrParam::btOKClick() {
    // Both dates are checked before anything is shown.
    QStringList errors;
    // Both calls add to the same list, so faults in either date come up together in one box,
    // joined by line breaks.
    zq::ledger::ValidateDateEdit(*edKursiKuup, _("Kursikuupäev"), errors, true);
    zq::ledger::ValidateDateEdit(*edLopuKuup, _("Perioodi lõpukuupäev"), errors, true);
    if (!errors.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, errors.join(u'\n'), _("Viga"));
        return;
    }
    // Reached only with an empty error list, so refused texts do not get into the ini file and the
    // dialog stays open for correction.
    m_saveList->SaveToIni(GetSaveSection());
    accept();
}

} // namespace zq::finance
