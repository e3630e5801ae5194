/*
 * Gathers the selection for the currency changeover and returns it as one plain structure. addEdit
 * makes each edit and tags those with a button with their look-up kind; a click passes the edit to
 * OtsiAsiC_LU_Tag, which reads the tag, asks the broker and writes the answer back. The
 * constructor loads the saved selection first and sets the fixed currency pair and date after it.
 * OK saves the selection without checking it, and Params() then reads the edits.
 */
#include "finance/desktop_ui/fmvalvsaldogenparams.h"
#include "finance/desktop_ui/param_buttons.h"

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::finance {

namespace {

// The look-up kinds of the selection edits.
constexpr int kKindKonto = 1, kKindAllkonto = 2, kKindViide = 5, kKindLeping = 6, kKindProjekt = 7,
              kKindKmMaar = 12, kKindRiik = 58, kKindAllikas = 59, kKindTehPart = 60, kKindTegevusala = 61,
              kKindRahavoog = 62;
// Name of the dynamic property that carries the kind from addEdit to OtsiAsiC_LU_Tag. Both must
// use this same name, as an unset property would read as kind 0.
const char* const kKindProperty = "lookupKind";

} // namespace

// A kind above 0 gives an edit with a look-up button; kind 0 gives a plain read-only edit, used
// for the fixed pair and date. The row is added to the form passed in, so the same method serves
// the main form and the state-accounting panel.
QLineEdit* TfmValVSaldoGenParams::addEdit(const char* name, const QString& label, int kind, QWidget* parent,
                                          QFormLayout* form) {
    QLineEdit* edit = nullptr;
    if (kind > 0) {
        auto* withButton = new zq::db::TEditBtn(parent);
        // The lambda hands over the edit that was clicked, which lets one handler serve all the
        // buttons.
        zq::ui::connectGuarded(withButton, &zq::db::TEditBtn::btnClick, this,
                               [this, withButton] { OtsiAsiC_LU_Tag(withButton); });
        edit = withButton;
        edit->setProperty(kKindProperty, kind);
    } else {
        edit = new QLineEdit(parent);
        edit->setReadOnly(true);
    }
    edit->setObjectName(QLatin1String(name));
    form->addRow(label, edit);
    return edit;
}

TfmValVSaldoGenParams::TfmValVSaldoGenParams(zq::ledger::TdmZQMainData& dm, zq::ui::KindLookup* lookup,
                                             const QString& section, QWidget* owner)
    : QDialog(owner)
    , m_dm(dm)
    , m_lookup(lookup)
    , m_section(section) {
    setObjectName(QStringLiteral("fmValVSaldoGenParams"));
    setWindowTitle(_("Valuuta üleminekusaldode arvutus"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    edAsendatavValuuta = addEdit("edAsendatavValuuta", _("Asendatav valuuta:"), 0, this, form);
    edAsendavValuuta = addEdit("edAsendavValuuta", _("Asendav valuuta:"), 0, this, form);
    edValAsendusAlates = addEdit("edValAsendusAlates", _("Asendus alates kuupäevast:"), 0, this, form);
    edKonto = addEdit("edKonto", _("Konto:"), kKindKonto, this, form);
    edAllKonto = addEdit("edAllKonto", _("Allkonto:"), kKindAllkonto, this, form);
    edArveViide = addEdit("edArveViide", _("Arve:"), kKindViide, this, form);
    edLeping = addEdit("edLeping", _("Leping:"), kKindLeping, this, form);
    edProjekt = addEdit("edProjekt", _("Projekt:"), kKindProjekt, this, form);
    edKMKood = addEdit("edKMKood", _("Km.kood:"), kKindKmMaar, this, form);
    edRiik = addEdit("edRiik", _("Riik:"), kKindRiik, this, form);

    // The four code rows sit in a widget of their own, so a single hide() removes the edits
    // together with their labels.
    pnRiik = new QWidget(this);
    pnRiik->setObjectName(QStringLiteral("pnRiik"));
    auto* riigiForm = new QFormLayout(pnRiik);
    riigiForm->setContentsMargins(0, 0, 0, 0);
    edP_R_TEH_PART_KOOD = addEdit("edP_R_TEH_PART_KOOD", _("TP:"), kKindTehPart, pnRiik, riigiForm);
    edP_R_TEGEVUSALA_KOOD = addEdit("edP_R_TEGEVUSALA_KOOD", _("TT:"), kKindTegevusala, pnRiik, riigiForm);
    edP_R_ALLIKAS_KOOD = addEdit("edP_R_ALLIKAS_KOOD", _("A:"), kKindAllikas, pnRiik, riigiForm);
    edP_R_RAHAVOO_KOOD = addEdit("edP_R_RAHAVOO_KOOD", _("R:"), kKindRahavoog, pnRiik, riigiForm);
    top->addWidget(pnRiik);

    cbTeeUued = new QCheckBox(_("Arvuta uued"), this);
    cbTeeUued->setObjectName(QStringLiteral("cbTeeUued"));
    cbTeeUued->setChecked(true);
    cbKustutaVanad = new QCheckBox(_("Kustuta varemarvutatu"), this);
    cbKustutaVanad->setObjectName(QStringLiteral("cbKustutaVanad"));
    top->addWidget(cbTeeUued);
    top->addWidget(cbKustutaVanad);

    const TParamButtonRow buttons = makeParamButtonRow(this);
    btOK = buttons.ok;
    btCancel = buttons.cancel;
    top->addLayout(buttons.layout);
    zq::ui::connectGuarded(btOK, &QPushButton::clicked, this, &TfmValVSaldoGenParams::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(edKonto, &QLineEdit::editingFinished, this, &TfmValVSaldoGenParams::edKontoExit);
    zq::ui::connectGuarded(edValAsendusAlates, &QLineEdit::editingFinished, this,
                           &TfmValVSaldoGenParams::edKontoExit);

    // The state-accounting codes belong only to a state-accounting chart:
    // otherwise they are neither shown nor kept.
    const bool riik = m_dm.StateAccounting();
    // The currency pair and the date are left out of the list on purpose of being fixed: a saved
    // file cannot change them.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetIniFileName(); });
    const std::pair<QObject*, const char*> saved[] = {
        {edKonto, "KONTO"},     {edAllKonto, "ALLKONTO"}, {edArveViide, "ARVE"}, {edLeping, "LEPING"},
        {edProjekt, "PROJEKT"}, {edKMKood, "KM_KOOD"},    {edRiik, "RIIK"}};
    for (const auto& [control, key] : saved)
        m_saveList->AddComponent(control, QLatin1String(key), QString());
    // Without state accounting the four code edits are not registered, so nothing saved earlier is
    // loaded into a hidden edit; they stay empty and Params() passes no selection for them.
    if (riik) {
        const std::pair<QObject*, const char*> codes[] = {{edP_R_TEH_PART_KOOD, "R_TEH_PART_KOOD"},
                                                          {edP_R_TEGEVUSALA_KOOD, "R_TEGEVUSALA_KOOD"},
                                                          {edP_R_ALLIKAS_KOOD, "R_ALLIKAS_KOOD"},
                                                          {edP_R_RAHAVOO_KOOD, "R_RAHAVOO_KOOD"}};
        for (const auto& [control, key] : codes)
            m_saveList->AddComponent(control, QLatin1String(key), QString());
    } else {
        pnRiik->hide();
    }
    m_saveList->AddComponent(cbTeeUued, QStringLiteral("TEE_UUED"), QStringLiteral("true"));
    m_saveList->AddComponent(cbKustutaVanad, QStringLiteral("KUSTUTA_VANAD"), QString());
    // All components must be registered by now, as the list can fill only those it knows.
    m_saveList->LoadFromIni(GetSaveSection());

    edAsendatavValuuta->setText(QStringLiteral("EEK"));
    edAsendavValuuta->setText(QStringLiteral("EUR"));
    // The date is written in the program's own short format; with dd.MM.yyyy, for example, it
    // shows as 01.01.2011.
    edValAsendusAlates->setText(QDate(2011, 1, 1).toString(zq::util::getFormatSettings().shortDateFormat));
    // Text set by code does not emit editingFinished, so the sub-account edit's state has to be
    // worked out once by hand after loading.
    edKontoExit();
    // Comes after the panel may have been hidden, so that the dialog takes no room for it.
    adjustSize();
}

TfmValVSaldoGenParams::~TfmValVSaldoGenParams() = default;

QString TfmValVSaldoGenParams::GetSaveSection() const {
    return m_section;
}

QString TfmValVSaldoGenParams::GetIniFileName() const {
    return m_dm.GetFirmaIniFileName();
}

// Only the display changes: hidden boxes keep their state, and Params() still reports it.
void TfmValVSaldoGenParams::SetOptionsVisible(bool visible) {
    cbTeeUued->setVisible(visible);
    cbKustutaVanad->setVisible(visible);
}

// Every text is trimmed, so " 1210 " is handed over as "1210" and an edit holding only blanks
// counts as empty. Disabled and hidden edits are read like the others.
TValVSaldoGenParams TfmValVSaldoGenParams::Params() const {
    TValVSaldoGenParams p;
    p.AsendatavValuuta = edAsendatavValuuta->text().trimmed();
    p.AsendavValuuta = edAsendavValuuta->text().trimmed();
    p.ValAsendusAlates = edValAsendusAlates->text().trimmed();
    zq::ledger::TChangeoverFilters& f = p.Filters;
    f.Konto = edKonto->text().trimmed();
    f.Allkonto = edAllKonto->text().trimmed();
    f.Arve = edArveViide->text().trimmed();
    f.KmKood = edKMKood->text().trimmed();
    f.Riik = edRiik->text().trimmed();
    f.Leping = edLeping->text().trimmed();
    f.Projekt = edProjekt->text().trimmed();
    f.TehPartner = edP_R_TEH_PART_KOOD->text().trimmed();
    f.Tegevusala = edP_R_TEGEVUSALA_KOOD->text().trimmed();
    f.Allikas = edP_R_ALLIKAS_KOOD->text().trimmed();
    f.Rahavoog = edP_R_RAHAVOO_KOOD->text().trimmed();
    p.TeeUued = cbTeeUued->isChecked();
    p.KustutaVanad = cbKustutaVanad->isChecked();
    return p;
}

// Looks up a value for one edit, with the text already typed as the search text. Without a broker
// it returns at once and the edit keeps its text.
void TfmValVSaldoGenParams::OtsiAsiC_LU_Tag(QLineEdit* edit) {
    if (!m_lookup)
        return;
    zq::ui::LookupRequest request;
    request.kind = edit->property(kKindProperty).toInt();
    request.searchText = edit->text();
    request.transaction = &m_dm.trBaasAndmed();
    // The sub-account search gets the account as its context: "1210" becomes 1210, while an empty
    // or non-numeric text becomes 0.
    if (edit == edAllKonto)
        request.contextId = edKonto->text().trimmed().toInt();
    if (request.kind == kKindKmMaar)
        request.contextId = 1; // the rate by its code
    // For the rate kind the request is read again after the call: if the look-up returns "7" and
    // extra1 holds "20", the edit gets "20"; with a blank extra1 it gets "7".
    QString value = m_lookup->LookupByKind(request).trimmed();
    // The rate's code goes into the edit, not its key.
    if (request.kind == kKindKmMaar && !value.isEmpty() && !request.extra1.trimmed().isEmpty())
        value = request.extra1.trimmed();
    // An empty answer leaves the edit as it was, so a look-up without a result does not wipe what
    // the user typed.
    if (!value.isEmpty())
        edit->setText(value);
}

// Runs when the account edit is left and once at the end of the constructor, so the sub-account
// can be entered only while an account is given.
void TfmValVSaldoGenParams::edKontoExit() {
    edAllKonto->setEnabled(!edKonto->text().isEmpty());
}

// The selection is saved before the dialog closes; Cancel goes straight to reject and leaves the
// saved one untouched.
void TfmValVSaldoGenParams::btOKClick() {
    m_saveList->SaveToIni(GetSaveSection());
    accept();
}

} // namespace zq::finance
