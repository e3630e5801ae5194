/*
 * Builds the parameter dialog of the debts reports in code and turns its controls into checked
 * report parameters. A TSaveCompList ties each input to a key and a default, and the same list
 * serves loading, saving, the log row and the frame of named parameter sets. The grouping choice
 * drives other controls through rgrGrupeeriClick, which therefore runs after construction, after
 * every load and after the settlement's fixed choice. On OK the raw values are converted first;
 * the dialog saves and closes when that succeeds, and params() then holds the result.
 */
#include "finance/statements_ui/fmdebkredvolgarupar.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::statements {

namespace {

// The buttons get the box as parent, which makes them exclude one another within the group and
// lets checkedIndex find them. Their order is their meaning: the grouping code tests for 0, 1 and
// 2, so new items belong at the end. Object names get the index appended, such as "rgrGrupeeri0".
QGroupBox* radioGroup(QWidget* parent, const QString& name, const QString& title, const QStringList& items) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(name + QString::number(i));
        layout->addWidget(b);
    }
    return box;
}

// Relies on findChildren returning direct children in the order they were added, which is the
// order of the items. With no button checked the result is -1, which the callers turn into 0.
int checkedIndex(const QGroupBox* box) {
    const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

using zq::ui::makeNamedButtonEdit;
using zq::ui::makeNamedEdit;

// The broker's choice of a kind from the edit's text; empty when nothing
// was chosen or there is no broker.
QString pick(zq::ui::TWindowServices* services, int kind, const QString& text) {
    zq::ui::KindLookup* lookup = services ? services->dmOtsija : nullptr;
    if (!lookup)
        return {};
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = text.trimmed();
    request.forceList = true;
    return lookup->LookupByKind(request).trimmed();
}

QCheckBox* box(QWidget* parent, const QString& name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

TfmDebKredVolgAruPar::TfmDebKredVolgAruPar(QWidget* owner, const QString& paramSetName,
                                           const QString& caption, std::function<QString()> GetIniFileName,
                                           zq::db::Database* companyDb, zq::ui::TWindowServices* services,
                                           QString dateSeparators)
    : QDialog(owner)
    , m_paramSetName(paramSetName)
    , m_dateSeparators(std::move(dateSeparators))
    , m_db(companyDb)
    , m_services(services) {
    // The object names of the dialog and its controls are set explicitly throughout, so that they
    // can be found by name, independent of the captions.
    setObjectName(QStringLiteral("fmDebKredVolgAruPar"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edALLKONTO_NR = makeNamedButtonEdit(this, QStringLiteral("edALLKONTO_NR"));
    form->addRow(QStringLiteral("Allkonto:"), edALLKONTO_NR);
    edLEPING_ID = makeNamedButtonEdit(this, QStringLiteral("edLEPING_ID"));
    lblLepingFilt = new QLabel(QStringLiteral("Leping:"), this);
    lblLepingFilt->setObjectName(QStringLiteral("lblLepingFilt"));
    form->addRow(lblLepingFilt, edLEPING_ID);
    layout->addLayout(form);

    grArvutusTapsus = new QGroupBox(QStringLiteral("Arvuta"), this);
    grArvutusTapsus->setObjectName(QStringLiteral("grArvutusTapsus"));
    auto* calc = new QVBoxLayout(grArvutusTapsus);
    cbSEO_ARVE_ID =
        box(grArvutusTapsus, QStringLiteral("cbSEO_ARVE_ID"), QStringLiteral("Arveviited eraldi"));
    cbKANDEREAD_ERALDI =
        box(grArvutusTapsus, QStringLiteral("cbKANDEREAD_ERALDI"), QStringLiteral("Kanderead eraldi"));
    cbSEO_LEPING_ID =
        box(grArvutusTapsus, QStringLiteral("cbSEO_LEPING_ID"), QStringLiteral("Lepingud eraldi"));
    cbKONTOD_ERALDI =
        box(grArvutusTapsus, QStringLiteral("cbKONTOD_ERALDI"), QStringLiteral("Kontod eraldi"));
    for (QCheckBox* c : {cbSEO_ARVE_ID, cbKANDEREAD_ERALDI, cbSEO_LEPING_ID, cbKONTOD_ERALDI})
        calc->addWidget(c);
    layout->addWidget(grArvutusTapsus);

    rgrGrupeeri =
        radioGroup(this, QStringLiteral("rgrGrupeeri"), QStringLiteral("Grupeeri"),
                   {QStringLiteral("(ei)"), QStringLiteral("Allkonto"), QStringLiteral("Allkonto + Leping")});
    layout->addWidget(rgrGrupeeri);

    auto* form2 = new QFormLayout;
    edKontod = makeNamedEdit(this, QStringLiteral("edKontod"));
    form2->addRow(QStringLiteral("Konto(d): kui tühi, siis kõik võlapoole kontod"), edKontod);
    ed_P_KUUP_LOPP = makeNamedEdit(this, QStringLiteral("ed_P_KUUP_LOPP"));
    lblKuupKuni = new QLabel(QStringLiteral("Kuupäev:"), this);
    lblKuupKuni->setObjectName(QStringLiteral("lblKuupKuni"));
    form2->addRow(lblKuupKuni, ed_P_KUUP_LOPP);
    layout->addLayout(form2);

    rgrNaitaSaldod = radioGroup(this, QStringLiteral("rgrNaitaSaldod"), QStringLiteral("Näita saldod"),
                                {QStringLiteral("(kõik)"), QStringLiteral("Positiivsed"),
                                 QStringLiteral("Mittenullised"), QStringLiteral("Negatiivsed")});
    layout->addWidget(rgrNaitaSaldod);

    auto* form3 = new QFormLayout;
    edMurdePaevad = makeNamedEdit(this, QStringLiteral("edMurdePaevad"));
    lblMurdePaevad =
        new QLabel(QStringLiteral("Võla vanuseline jaotus: päevi üle tähtaja (-3,0,7,21):"), this);
    lblMurdePaevad->setObjectName(QStringLiteral("lblMurdePaevad"));
    form3->addRow(lblMurdePaevad, edMurdePaevad);
    layout->addLayout(form3);

    const zq::ui::OkCancelRow buttons =
        zq::ui::makeOkCancelRow(this, QStringLiteral("&Loobu"), QStringLiteral("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    layout->addLayout(buttons.layout);

    // The frame of named sets needs an attached central database. Without services, main data or
    // that connection the pointer stays null, and LoadParams skips the frame.
    if (zq::maindata::TdmMainData* dm = m_services ? m_services->dmMainData : nullptr;
        dm && dm->GetKeskbaas().isAttached()) {
        frAruParamsMem1 = new zq::ui::TfrAruParamsMem(dm->GetKeskbaas(),
                                                      {dm->GetFirKood(), QString(), dm->IsAdmin()}, this);
        frAruParamsMem1->setObjectName(QStringLiteral("frAruParamsMem1"));
        frAruParamsMem1->useCompanySettings(*m_services);
        layout->addWidget(frAruParamsMem1);
    }

    // The keys are what stored sets are read by, so renaming one loses the values users have saved
    // under it. The defaults start the dialog grouped by sub-account ("1"), with invoices kept
    // apart and all balances shown ("0").
    m_saveList = std::make_unique<zq::ui::TSaveCompList>(std::move(GetIniFileName));
    m_saveList->AddComponent(edALLKONTO_NR, QStringLiteral("ALLKONTO"), QString());
    m_saveList->AddComponent(edLEPING_ID, QStringLiteral("LEPING"), QString());
    m_saveList->AddComponent(cbSEO_ARVE_ID, QStringLiteral("ARVED_ERALDI"), QStringLiteral("true"));
    m_saveList->AddComponent(cbKANDEREAD_ERALDI, QStringLiteral("KANDEREAD_ERALDI"), QString());
    m_saveList->AddComponent(cbSEO_LEPING_ID, QStringLiteral("LEPINGUD_ERALDI"), QString());
    m_saveList->AddComponent(cbKONTOD_ERALDI, QStringLiteral("KONTOD_ERALDI"), QStringLiteral("false"));
    m_saveList->AddComponent(rgrGrupeeri, QStringLiteral("GRUPEERI"), QStringLiteral("1"));
    m_saveList->AddComponent(edKontod, QStringLiteral("KONTOD"), QString());
    m_saveList->AddComponent(ed_P_KUUP_LOPP, QStringLiteral("LOPUKUUPAEV"), QString());
    m_saveList->AddComponent(rgrNaitaSaldod, QStringLiteral("NAITA_SALDOD"), QStringLiteral("0"));
    m_saveList->AddComponent(edMurdePaevad, QStringLiteral("MURDEPAEVAD"), QString());
    m_saveList->SetDefaults();

    // The signals are connected after SetDefaults, so the defaults trigger no handler; the call at
    // the end of the constructor applies the rules instead. A change of choice toggles two
    // buttons, the old one off and the new one on, so the handler may run twice and has to depend
    // on the current state alone.
    for (QRadioButton* b : rgrGrupeeri->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, this,
                [this] { zq::ui::runGuarded([this] { rgrGrupeeriClick(); }); });
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmDebKredVolgAruPar::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(edALLKONTO_NR, &zq::db::TEditBtn::btnClick, this,
                           &TfmDebKredVolgAruPar::edALLKONTO_NRBtnClick);
    zq::ui::connectGuarded(edLEPING_ID, &zq::db::TEditBtn::btnClick, this,
                           &TfmDebKredVolgAruPar::edLEPING_IDBtnClick);
    rgrGrupeeriClick();
}

// Members such as m_saveList are destroyed before the QDialog base deletes its child widgets, so
// the frame cannot be left to Qt's parent ownership.
TfmDebKredVolgAruPar::~TfmDebKredVolgAruPar() {
    // The frame's handlers refer to the saved-controls list: the frame goes first.
    delete frAruParamsMem1;
    frAruParamsMem1 = nullptr;
}

void TfmDebKredVolgAruPar::edALLKONTO_NRBtnClick() {
    const QString chosen = pick(m_services, zq::ui::lookup_kind::Allkonto, edALLKONTO_NR->text());
    // toInt gives 0 for an empty or non-numeric answer, so a cancelled lookup leaves the typed
    // text as it was.
    if (chosen.toInt() > 0)
        edALLKONTO_NR->setText(chosen);
}

void TfmDebKredVolgAruPar::edLEPING_IDBtnClick() {
    const QString chosen = pick(m_services, zq::ui::lookup_kind::Leping, edLEPING_ID->text());
    // Unlike the sub-account, the contract is taken as text, and any non-empty answer replaces
    // what was typed.
    if (!chosen.isEmpty())
        edLEPING_ID->setText(chosen);
}

int TfmDebKredVolgAruPar::grupeeriIndex() const {
    // A group with nothing checked counts as its first item: -1 becomes 0, meaning no grouping
    // here and all balances in naitaSaldodIndex.
    return std::max(0, checkedIndex(rgrGrupeeri));
}

int TfmDebKredVolgAruPar::naitaSaldodIndex() const {
    return std::max(0, checkedIndex(rgrNaitaSaldod));
}

// Prepares the frame first, then fills the controls from the list or, with a null list, from the
// settings file under the parameter-set name. The frame gets the address of m_saveList, so that
// list must not be replaced while the frame lives.
void TfmDebKredVolgAruPar::LoadParams(const QStringList* list) {
    // OK waits while a parameter set is being edited in the frame.
    if (frAruParamsMem1)
        frAruParamsMem1->Setup(m_paramSetName, m_saveList.get(), [this](zq::ui::TfrAruParamsMem& frame) {
            btOk->setEnabled(!frame.EditMode());
        });
    if (list)
        m_saveList->LoadFromStrings(list);
    else
        m_saveList->LoadFromIni(m_paramSetName);
    // Needed even though the buttons call it themselves: a load that leaves the grouping as it was
    // toggles nothing, yet may have changed the contract box. With GRUPEERI 1 and LEPINGUD_ERALDI
    // true, for example, this call unchecks the box again.
    rgrGrupeeriClick();
}

void TfmDebKredVolgAruPar::rgrGrupeeriClick() {
    const int g = grupeeriIndex();
    // The user may choose separate contracts only without grouping. Grouping 1 clears the box and
    // grouping 2 checks it, because the contract is then part of the group.
    cbSEO_LEPING_ID->setEnabled(g == 0);
    if (g != 0)
        cbSEO_LEPING_ID->setChecked(g == 2);
    // The balance filter works on group heads, so it is offered only when there are groups.
    // Disabling leaves its choice in place, and values() still returns it; the report window
    // resets it for an ungrouped run.
    rgrNaitaSaldod->setEnabled(g != 0);
}

void TfmDebKredVolgAruPar::FixForSettlement() {
    // Index 1 is "Allkonto". value(1) returns null instead of failing if the group has fewer
    // buttons.
    if (auto* b = rgrGrupeeri->findChildren<QRadioButton*>().value(1))
        b->setChecked(true);
    rgrGrupeeri->setEnabled(false);
    // Hiding does not clear these controls: values() and the saved set still carry what they
    // contain. The labels are hidden along with their fields, so that no caption is left standing
    // alone.
    for (QWidget* w :
         std::initializer_list<QWidget*>{grArvutusTapsus, lblLepingFilt, edLEPING_ID, lblKuupKuni,
                                         ed_P_KUUP_LOPP, lblMurdePaevad, edMurdePaevad})
        w->setVisible(false);
    // Applies the rules for the fixed grouping even when button 1 was checked already and so sent
    // no signal.
    rgrGrupeeriClick();
}

// Gathers the controls as they stand, with texts as typed and groups as indexes. The
// interpretation, including the date, is left to DebKredVolgParamsFromDialog.
zq::finance::DebKredVolgDialogValues TfmDebKredVolgAruPar::values() const {
    zq::finance::DebKredVolgDialogValues v;
    v.allkonto = edALLKONTO_NR->text();
    v.leping = edLEPING_ID->text();
    v.seoArveId = cbSEO_ARVE_ID->isChecked();
    v.kandereadEraldi = cbKANDEREAD_ERALDI->isChecked();
    v.seoLepingId = cbSEO_LEPING_ID->isChecked();
    v.kontodEraldi = cbKONTOD_ERALDI->isChecked();
    v.grupeeri = grupeeriIndex();
    v.naitaSaldod = naitaSaldodIndex();
    v.kontod = edKontod->text();
    v.kuupaev = ed_P_KUUP_LOPP->text();
    v.murdepaevad = edMurdePaevad->text();
    return v;
}

void TfmDebKredVolgAruPar::SaveParams(QStringList* list) {
    if (list)
        m_saveList->SaveToStrings(list, false);
    else
        m_saveList->SaveToIni(m_paramSetName);
    // The log row is made from the controls again, so it is the same whether the values went to a
    // list or to the settings file. Without a company database there is no log row.
    if (m_db) {
        QStringList lines;
        m_saveList->SaveToStrings(&lines, false);
        zq::finance::WriteAruReg(*m_db, m_paramSetName, lines);
    }
}

// Nothing is saved and the dialog stays open while the values cannot be converted; the cursor then
// goes to the date field.
void TfmDebKredVolgAruPar::btOkClick() {
    const auto p = zq::finance::DebKredVolgParamsFromDialog(m_paramSetName, values(), m_dateSeparators);
    if (!p) {
        ed_P_KUUP_LOPP->setFocus();
        return;
    }
    // m_params is set before accept(), because the caller reads params() once the dialog has
    // closed with OK.
    m_params = *p;
    SaveParams(nullptr);
    accept();
}

} // namespace zq::statements
