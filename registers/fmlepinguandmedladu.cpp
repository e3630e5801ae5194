/*
 * Extends the contract form with the fields that are columns of the contract row itself: partner,
 * reference number, dates, purchase reference, invoice limit, terms and comment. The constructor
 * builds the edits, binds them to the main data module's contract dataset, and then decides from
 * the company's flags which panels show. Two sets of controls work on the same record, the base
 * form's and this form's own, so the button handlers and SaveData first push what was typed here
 * into the record. While the window is open it also replaces the text handlers of three dataset
 * fields, which belong to the module and have to be put back afterwards.
 */
#include "registers/fmlepinguandmedladu.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/terms/tingimused.h"
#include "registers/contract_rules.h"
#include "registers/lookup_list_key.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

namespace {

// An edit with a small button to its right, as one form row.
QWidget* withButton(QWidget* parent, QLineEdit*& edit, QPushButton*& button, const char* editName,
                    const char* buttonName, const QString& caption) {
    // The edit and the button come back through the reference parameters and belong to the row
    // widget, so the caller keeps plain pointers and deletes nothing. Zero margins keep the row
    // level with the form's single edits, and the stretch of 1 gives the edit all the spare width.
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(row);
    edit->setObjectName(QString::fromLatin1(editName));
    button = new QPushButton(caption, row);
    button->setObjectName(QString::fromLatin1(buttonName));
    box->addWidget(edit, 1);
    box->addWidget(button);
    return row;
}

} // namespace

// The order matters: bindFields needs the widgets of buildFields, and setUpTerms binds the combo
// boxes into the same control set. Handlers are restored as soon as the dialog finishes, because a
// finished dialog may live on for a while before it is destroyed.
TfmLepinguAndmedLadu::TfmLepinguAndmedLadu(TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                           zq::ledger::TdmLaduMainData* ladu,
                                           zq::ledger::terms::TdmTingimused* tingimused, QWidget* owner)
    : TfmLepinguAndmed(services, dm, owner)
    , m_dmZQ(dm)
    , m_ladu(ladu)
    , m_tingimused(tingimused) {
    setObjectName(QStringLiteral("fmLepinguAndmedLadu"));
    buildFields();
    bindFields();
    setUpTerms();
    connectGuarded(btPartner, &QPushButton::clicked, this, &TfmLepinguAndmedLadu::btPartnerClick);
    connectGuarded(btGenereeri, &QPushButton::clicked, this, &TfmLepinguAndmedLadu::btGenereeriClick);
    connectGuarded(btSolmitud, &QPushButton::clicked, this, [this] { pickDate(TLepinguVeerud::solmitud()); });
    connectGuarded(btLopetatud, &QPushButton::clicked, this,
                   [this] { pickDate(TLepinguVeerud::lopetatud()); });
    connect(this, &QDialog::finished, this, [this] { restoreFieldHandlers(); });
}

void TfmLepinguAndmedLadu::buildFields() {
    frmLeping->addRow(_("Partner:"), withButton(Panel1, edPartNimi, btPartner, "edPartNimi", "btPartner",
                                                QStringLiteral("...")));
    frmLeping->addRow(_("Viitenumber:"),
                      withButton(Panel1, edViiteNr, btGenereeri, "edViiteNr", "btGenereeri", _("Genereeri")));
    // The limit has a panel of its own, as the terms do below, so that setUpTerms can hide its
    // label and edit together.
    panArveYlemPiir = new QWidget(Panel1);
    panArveYlemPiir->setObjectName(QStringLiteral("panArveYlemPiir"));
    auto* limit = new QFormLayout(panArveYlemPiir);
    limit->setContentsMargins(0, 0, 0, 0);
    edArveYlemPiir = new QLineEdit(panArveYlemPiir);
    edArveYlemPiir->setObjectName(QStringLiteral("edArveYlemPiir"));
    limit->addRow(_("Arve ülempiir:"), edArveYlemPiir);
    frmLeping->addRow(panArveYlemPiir);
    frmLeping->addRow(_("Sõlmitud kp:"), withButton(Panel1, edSolmitud, btSolmitud, "edSolmitud",
                                                    "btSolmitud", QStringLiteral("...")));
    frmLeping->addRow(_("Lõpetatud kp:"), withButton(Panel1, edLopetatud, btLopetatud, "edLopetatud",
                                                     "btLopetatud", QStringLiteral("...")));
    edOstuViide = new QLineEdit(Panel1);
    edOstuViide->setObjectName(QStringLiteral("edOstuViide"));
    frmLeping->addRow(_("Ostuviide:"), edOstuViide);

    panLaoAsjad = new QWidget(Panel1);
    panLaoAsjad->setObjectName(QStringLiteral("panLaoAsjad"));
    auto* terms = new QFormLayout(panLaoAsjad);
    terms->setContentsMargins(0, 0, 0, 0);
    dblcMakseT = new QComboBox(panLaoAsjad);
    dblcMakseT->setObjectName(QStringLiteral("dblcMakseT"));
    dblcTarneT = new QComboBox(panLaoAsjad);
    dblcTarneT->setObjectName(QStringLiteral("dblcTarneT"));
    terms->addRow(_("Maksetingimus:"), dblcMakseT);
    terms->addRow(_("Tarnetingimus:"), dblcTarneT);
    frmLeping->addRow(panLaoAsjad);

    mmKommentaar = new QPlainTextEdit(pcLeping);
    mmKommentaar->setObjectName(QStringLiteral("mmKommentaar"));
    // The comment goes in front of the attachments page that the base constructor added. Inserting
    // a tab leaves the old page current, so the comment page is selected explicitly.
    pcLeping->insertTab(0, mmKommentaar, _("Kommentaarid"));
    pcLeping->setCurrentIndex(0);
}

// Every field is bound whatever the company's flags are, even when setUpTerms later hides its
// panel; only the two term look-ups are bound there instead.
void TfmLepinguAndmedLadu::bindFields() {
    zq::db::QueryDataSet& contract = m_dmZQ.quLeping();
    m_laduControls.bind(edPartNimi, MainDataSource, QStringLiteral("PART_NIMI"));
    m_laduControls.bind(edViiteNr, MainDataSource, TLepinguVeerud::viiteNr());
    m_laduControls.bind(edArveYlemPiir, MainDataSource, QStringLiteral("ARVE_YLEMPIIR"));
    m_laduControls.bindDate(edSolmitud, MainDataSource, TLepinguVeerud::solmitud());
    m_laduControls.bindDate(edLopetatud, MainDataSource, TLepinguVeerud::lopetatud());
    m_laduControls.bind(edOstuViide, MainDataSource, QStringLiteral("OSTU_VIIDE"));
    m_laduControls.bind(mmKommentaar, MainDataSource, TLepinguVeerud::kommentaar());
    // The comment takes at most what its column holds.
    if (const zq::db::Field* f = contract.findField(TLepinguVeerud::kommentaar()); f && f->size() > 0) {
        // Setting the cut text fires textChanged again, but that second pass finds the text within
        // the limit and stops. With a limit of 200, a pasted text of 230 characters is cut to its
        // first 200. A missing field, or one with size 0, gets no limit.
        const int limitChars = f->size();
        connect(mmKommentaar, &QPlainTextEdit::textChanged, this, [this, limitChars] {
            const QString text = mmKommentaar->toPlainText();
            if (text.size() > limitChars)
                mmKommentaar->setPlainText(text.left(limitChars));
        });
    }

    // Typing a partner's code or name resolves it and a typed date is
    // completed; the fields get their own handlers back when the window
    // closes.
    if (m_ladu) {
        // The handlers capture the module, not the form, so a call through the field never touches
        // this window.
        zq::ledger::TdmLaduMainData* laduModule = m_ladu;
        setFieldHandler(QStringLiteral("PART_NIMI"), [laduModule](zq::db::Field& f, const QString& t) {
            laduModule->OnSetInputTextCheck(f, t);
        });
    }
    zq::ledger::TdmZQMainData* dm = &m_dmZQ;
    for (const QString& date : {TLepinguVeerud::solmitud(), TLepinguVeerud::lopetatud()})
        setFieldHandler(date, [dm](zq::db::Field& f, const QString& t) { dm->OnDateFieldSetText(f, t); });
}

// The field's present handler is saved before it is overwritten. Set each field once per window:
// restoring runs from front to back, so a second entry for the same field would end by putting
// back this window's own first handler.
void TfmLepinguAndmedLadu::setFieldHandler(const QString& field, zq::db::Field::SetTextHandler handler) {
    zq::db::Field& f = m_dmZQ.quLeping().fieldByName(field);
    m_savedHandlers.push_back({field, f.onSetText});
    f.onSetText = std::move(handler);
}

// The payment and delivery terms of a company with the warehouse, and the
// invoice limit of one with services.
void TfmLepinguAndmedLadu::setUpTerms() {
    // The terms need both modules as well as a flag. With KasutaLadu alone the terms show and the
    // limit stays hidden; with HasLdrTeenus alone both show; with neither flag both are hidden.
    zq::db::QueryDataSet& contract = m_dmZQ.quLeping();
    const auto& flags = m_dmZQ.Flags();
    const bool warehouse = flags.KasutaLadu || flags.HasLdrTeenus;
    panLaoAsjad->setVisible(warehouse && m_ladu && m_tingimused);
    panArveYlemPiir->setVisible(flags.HasLdrTeenus);
    if (warehouse && m_ladu && m_tingimused) {
        for (zq::db::QueryDataSet* list :
             {&m_tingimused->quluMakseTingimus(), &m_tingimused->quluTarneTingimus()}) {
            // The list is lent the contract's transaction before it is reopened, so its rows are
            // read inside that transaction. The loan has to be kept in m_lentLists, since a local
            // one would end with this loop.
            m_lentLists.emplace_back(*list, contract.transaction(),
                                     zq::db::TransactionLoan::ReturnAs::AsItWas);
            m_ladu->ReopenDataSet(*list);
        }
        // Both data sources are children of the form, which deletes them; the datasets behind them
        // stay with the terms module.
        auto* makse = new zq::db::DataSource(&m_tingimused->quluMakseTingimus(), this);
        auto* tarne = new zq::db::DataSource(&m_tingimused->quluTarneTingimus(), this);
        m_laduControls.bindLookup(dblcMakseT, MainDataSource, QStringLiteral("MAKSE_T_ID"), makse,
                                  QStringLiteral("MAKSE_T_ID"), QStringLiteral("NIMI"));
        m_laduControls.bindLookup(dblcTarneT, MainDataSource, QStringLiteral("TARNE_T_ID"), tarne,
                                  QStringLiteral("TARNE_T_ID"), QStringLiteral("NIMI"));
        // Enough list rows for the drop-downs are read before they open.
        zq::db::FetchLookupDropDownRows(dblcMakseT);
        zq::db::FetchLookupDropDownRows(dblcTarneT);
        // The key handlers are installed only in this branch, where m_ladu is known to be set;
        // lookupKeyPress relies on that and does not check it.
        onKeyPress(dblcMakseT,
                   [this](QKeyEvent* k) { return lookupKeyPress(QStringLiteral("MAKSE_T_ID"), k); });
        onKeyPress(dblcTarneT,
                   [this](QKeyEvent* k) { return lookupKeyPress(QStringLiteral("TARNE_T_ID"), k); });
    }
}

// Covers a form destroyed without having finished. After a normal close the saved list is already
// empty and this call does nothing.
TfmLepinguAndmedLadu::~TfmLepinguAndmedLadu() {
    restoreFieldHandlers();
}

// Safe to call repeatedly, because the list is emptied at the end. Fields are looked up again by
// name instead of being held by pointer, and one that the dataset no longer has is skipped.
void TfmLepinguAndmedLadu::restoreFieldHandlers() {
    for (auto& [field, handler] : m_savedHandlers)
        if (zq::db::Field* f = m_dmZQ.quLeping().findField(field))
            f->onSetText = std::move(handler);
    m_savedHandlers.clear();
}

// This form's edits must reach the record first: the base SaveData adds the id and name and then
// goes straight on to the saving itself.
void TfmLepinguAndmedLadu::SaveData() {
    m_laduControls.updateRecord();
    TfmLepinguAndmed::SaveData();
}

// A replacement in progress refuses the choice with a message, while a missing warehouse module
// makes the button do nothing.
void TfmLepinguAndmedLadu::btPartnerClick() {
    if (Replacement) {
        zq::util::getUserDialogs().Info(partnerPickRefusedWhileReplacing(), windowTitle());
        return;
    }
    if (!m_ladu)
        return;
    // Pending edits are written first, so the look-up starts from a record that matches the
    // screen.
    m_laduControls.updateRecord();
    m_ladu->LookupField(m_dmZQ.quLeping().fieldByName(QStringLiteral("PART_NIMI")), edPartNimi->text());
}

// The number is generated from the contract record, not from the edits, so unsaved typing has to
// be in the record beforehand.
void TfmLepinguAndmedLadu::btGenereeriClick() {
    m_laduControls.updateRecord();
    GenerateLepinguViitenumber(m_dmZQ, m_dmZQ.quLeping(), windowTitle());
}

void TfmLepinguAndmedLadu::pickDate(const QString& field) {
    m_laduControls.updateRecord();
    m_dmZQ.SelectDateForField(m_dmZQ.quLeping().fieldByName(field));
}

// Returns true only when the key opened the picker. The slash counts only with both Alt and the
// keypad modifier, so Alt with the main keyboard's slash returns false.
bool TfmLepinguAndmedLadu::lookupKeyPress(const QString& field, QKeyEvent* key) {
    const bool divide = (key->modifiers() & Qt::AltModifier) && key->key() == Qt::Key_Slash &&
                        (key->modifiers() & Qt::KeypadModifier);
    if (!isLookupListKey(key) && !divide)
        return false;
    // The field name is captured by reference, which holds only because the call finishes before
    // this method returns. The search text is empty, unlike the partner button's, which passes on
    // what was typed.
    runGuarded([this, &field] { m_ladu->LookupField(m_dmZQ.quLeping().fieldByName(field), QString()); });
    return true;
}

} // namespace zq::registers
