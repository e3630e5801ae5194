/*
 * Lists the references of the shared quArve dataset, adds new ones and edits existing ones. Adding
 * goes through a small dialog whose plain edits are read back and written to a fresh row by
 * AddRecord; editing goes through a card bound directly to the dataset, so it works on the row the
 * list stands on. Both dialogs run checkViiteAndmed before they close with OK. The list hands its
 * Proposed values to them, and after a successful add it searches for the new name.
 */
#include "registers/fmarvedlist.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/register_context.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/slot_guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using namespace zq::util;

namespace zq::registers {

namespace {

// The sub-account number typed into an edit; 0 when it is not a whole number.
int typedAllkonto(const QString& text) {
    // Spaces around the number are accepted: " 12 " gives 12. Text such as "12a", an empty edit or
    // a number too large for int gives 0, which the callers' "> 0" tests treat as no sub-account.
    // A negative number is returned as it is and fails the same tests.
    bool ok = false;
    const int nr = text.trimmed().toInt(&ok);
    return ok ? nr : 0;
}

// Shared by both dialogs below. The object name is set as well as the caption, because the caption
// is translated and so cannot serve as a fixed key for finding the edit.
QLineEdit* addEdit(QFormLayout* form, QWidget* owner, const char* name, const QString& caption) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, edit);
    return edit;
}

} // namespace

// The checks run in a fixed order and the first failure ends them, so the user sees one message at
// a time. The three errors cannot be overridden; the last check is a question the user may answer
// either way. Texts are trimmed for the tests, so an edit holding just spaces counts as empty, but
// the caller's texts are not changed.
bool checkViiteAndmed(const QString& nimi, const QString& allkontoNr, const QString& kliendiViide,
                      const QString& ostuViide) {
    const bool noAllkonto = allkontoNr.trimmed().isEmpty();
    const bool noKliendi = kliendiViide.trimmed().isEmpty();
    const bool noOstu = ostuViide.trimmed().isEmpty();
    if (nimi.trimmed().isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Viitel peab olema nimi!"), _("Viga"));
        return false;
    }
    if (!noKliendi && noAllkonto) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Kliendi viide nõuab ka allkonto välja täitmist!"),
                                     _("Viga"));
        return false;
    }
    if (!noOstu && noAllkonto) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Ostuviide nõuab ka allkonto välja täitmist!"),
                                     _("Viga"));
        return false;
    }
    // The question is phrased as giving up the save, so Yes means false here and another answer
    // lets the save go on. Example: name "Rent", sub-account "12" and both references empty asks;
    // Yes leaves the dialog open, No falls through to true.
    if (noKliendi && noOstu && !noAllkonto) {
        DialogQuestion q;
        q.text = _("Allkonto väli on mõeldud kasutamiseks koos kliendi viitega / ostuviitega !") +
                 QStringLiteral("\r\n") + _("Loobume salvestamisest ?");
        q.caption = _("Hoiatus");
        q.icon = MessageKind::Warning;
        if (getUserDialogs().Ask(q) == DialogAnswer::Yes)
            return false;
    }
    return true;
}

// --- the new-reference dialog --------------------------------------------------

TfmUusArve::TfmUusArve(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmUusArve"));
    setWindowTitle(_("Uus viide"));
    auto* form = new QFormLayout(this);
    edNimi = addEdit(form, this, "edNimi", _("Viite nimi:"));
    edAllkontoNr = addEdit(form, this, "edAllkontoNr", _("Allkonto nr:"));
    edKliendiViide = addEdit(form, this, "edKliendiViide", _("Kliendi viide:"));
    edOstuViide = addEdit(form, this, "edOstuViide", _("Ostuviide:"));
    auto* buttons = new QDialogButtonBox(this);
    BitBtn1 = buttons->addButton(_("OK"), QDialogButtonBox::AcceptRole);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = buttons->addButton(_("Loobu"), QDialogButtonBox::RejectRole);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both reference edits share one slot, which looks at the text it is passed and not at a
    // particular edit. textEdited fires for the user's typing but not for setText, so values
    // filled in by code do not trigger the default sub-account.
    connect(edKliendiViide, &QLineEdit::textEdited, this, &TfmUusArve::edKliendiViideChange);
    connect(edOstuViide, &QLineEdit::textEdited, this, &TfmUusArve::edKliendiViideChange);
}

void TfmUusArve::edKliendiViideChange(const QString& text) {
    // Fills in a missing sub-account but does not replace one already there. With a default of 12,
    // typing "7" as a reference puts "12" into an empty sub-account edit, while "15" entered
    // earlier stays. If the user empties the sub-account, the next edit that leaves text in a
    // reference fills it again.
    if (DefaultAllkontoNr > 0 && !text.trimmed().isEmpty() && edAllkontoNr->text().trimmed().isEmpty())
        edAllkontoNr->setText(QString::number(DefaultAllkontoNr));
}

void TfmUusArve::BitBtn1Click() {
    // The base accept is called by its qualified name, since a plain accept() would come back here
    // through the override and never end.
    if (checkViiteAndmed(edNimi->text(), edAllkontoNr->text(), edKliendiViide->text(), edOstuViide->text()))
        QDialog::accept();
}

void TfmUusArve::accept() {
    // The button box is connected to QDialog::accept, which is virtual, so OK arrives here and
    // cannot close the dialog without the checks.
    zq::ui::runGuarded([this] { BitBtn1Click(); });
}

void TfmUusArve::setNimi(const QString& nimi) {
    edNimi->setText(nimi);
    edNimi->setCursorPosition(int(nimi.size()));
}

void TfmUusArve::setKliendiViide(const QString& viide, int allkontoNr) {
    // The sub-account must be set here too: setText does not emit textEdited, so
    // edKliendiViideChange would not fill it in. It replaces whatever the edit held, and callers
    // pass a positive number.
    edKliendiViide->setText(viide);
    edAllkontoNr->setText(QString::number(allkontoNr));
}

QString TfmUusArve::nimi() const {
    return edNimi->text();
}

QString TfmUusArve::allkontoNr() const {
    return edAllkontoNr->text();
}

QString TfmUusArve::kliendiViide() const {
    return edKliendiViide->text();
}

QString TfmUusArve::ostuViide() const {
    return edOstuViide->text();
}

// --- the reference card ------------------------------------------------------------

TfmArveAndmed::TfmArveAndmed(QWidget* owner, zq::db::DataSet* dataSet)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmArveAndmed"));
    setWindowTitle(_("Arve andmed"));
    m_source = new zq::db::DataSource(dataSet, this);
    auto* form = new QFormLayout(this);
    edArveId = addEdit(form, this, "edArveId", _("ID:"));
    // The id is shown for information and cannot be typed over; the external id below is locked in
    // the same way.
    edArveId->setEnabled(false);
    edNimi = addEdit(form, this, "edNimi", _("Nimi:"));
    edAllkontoNr = addEdit(form, this, "edAllkontoNr", _("Allkonto nr:"));
    edKliendiViide = addEdit(form, this, "edKliendiViide", _("Kliendi viide:"));
    edExtArveId = addEdit(form, this, "edExtArveId", _("Väline ID:"));
    edExtArveId->setReadOnly(true);
    edExtArveId->setEnabled(false);
    edOstuViide = addEdit(form, this, "edOstuViide", _("Ostuviide:"));
    // Ties each edit to a column of the dataset given by the caller. accept() relies on these
    // bindings: it names no columns itself and leaves the transfer to m_controls.
    m_controls.bind(edArveId, m_source, QStringLiteral("ARVE_ID"));
    m_controls.bind(edNimi, m_source, QStringLiteral("NIMI"));
    m_controls.bind(edAllkontoNr, m_source, QStringLiteral("ALLKONTO_NR"));
    m_controls.bind(edKliendiViide, m_source, QStringLiteral("KLIENDI_VIIDE"));
    m_controls.bind(edExtArveId, m_source, QStringLiteral("EXT_ARVE_ID"));
    m_controls.bind(edOstuViide, m_source, QStringLiteral("OSTU_VIIDE"));
    auto* buttons = new QDialogButtonBox(this);
    btOk = buttons->addButton(_("&OK"), QDialogButtonBox::AcceptRole);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    buttons->addButton(_("Loobu"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edKliendiViide, &QLineEdit::textEdited, this, &TfmArveAndmed::referenceChanged);
    connect(edOstuViide, &QLineEdit::textEdited, this, &TfmArveAndmed::referenceChanged);
}

void TfmArveAndmed::referenceChanged(const QString& text) {
    // Same rule as in the new-reference dialog, but the proposal comes from InitEditForm and is 0
    // for references not named after the sub-account, which turns the filling off. The signal sent
    // below belongs to the sub-account edit, which is not connected to this slot, so it does not
    // call itself again.
    if (ProposedAllkontoNr > 0 && !text.trimmed().isEmpty() && edAllkontoNr->text().trimmed().isEmpty()) {
        const QString nr = QString::number(ProposedAllkontoNr);
        edAllkontoNr->setText(nr);
        // Filled for the user: the binding takes it as an edit of theirs.
        Q_EMIT edAllkontoNr->textEdited(nr);
    }
}

void TfmArveAndmed::accept() {
    // The checks read the edits, not the record, so they come before updateRecord and a refused
    // card has not yet been told to write its values.
    if (!checkViiteAndmed(edNimi->text(), edAllkontoNr->text(), edKliendiViide->text(), edOstuViide->text()))
        return;
    // The card closes only when the guarded update reports success; otherwise it stays open with
    // what the user typed.
    if (zq::ui::runGuarded([this] { m_controls.updateRecord(); }))
        QDialog::accept();
}

// --- the references list ---------------------------------------------------------------

TfmArvedList::TfmArvedList(TWindowServices& services, QWidget* owner)
    : TfmArvedList(services, owner, nullptr, false, kModeEditable) {}

// The dataset shown belongs to the main data module that m_dm refers to, not to this list. Search,
// card and AddRecord all use that one dataset, so moving its current row in one place is seen by
// the others.
TfmArvedList::TfmArvedList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
                           int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmArvedList"));
    setWindowTitle(_("Viited"));
    edID = addSearchEdit(*this, "edID", _("ID:"), 60);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 160);
    edKLIENDI_VIIDE = addSearchEdit(*this, "edKLIENDI_VIIDE", _("Kliendiviide:"), 120);
    btOtsiKrVolg = new QPushButton(_("Otsi K&r. võlg"), this);
    btOtsiKrVolg->setObjectName(QStringLiteral("btOtsiKrVolg"));
    btOtsiDVolg = new QPushButton(_("Otsi &D.võlg"), this);
    btOtsiDVolg->setObjectName(QStringLiteral("btOtsiDVolg"));
    // The debt buttons sit beside OK when the base form has that button in a layout. The tests
    // keep the constructor working for a form without one.
    if (btOk && btOk->parentWidget() && btOk->parentWidget()->layout()) {
        btOk->parentWidget()->layout()->addWidget(btOtsiKrVolg);
        btOk->parentWidget()->layout()->addWidget(btOtsiDVolg);
    }
    // The results 3 and 5 differ from QDialog's own 0 for rejected and 1 for accepted, so the
    // caller of exec() can tell from the result which search was asked for.
    connect(btOtsiKrVolg, &QPushButton::clicked, this, [this] { done(kOtsiKrVolg); });
    connect(btOtsiDVolg, &QPushButton::clicked, this, [this] { done(kOtsiDVolg); });
    DataSource1->setDataSet(&m_dm.quArve());
}

void TfmArvedList::ShowDebtButtons(bool show) {
    for (QPushButton* b : {btOtsiKrVolg, btOtsiDVolg}) {
        b->setEnabled(show);
        b->setVisible(show);
    }
}

// The id is compared as an integer and bound; the texts enter as quoted
// literals of the shared condition builders.
void TfmArvedList::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& q = m_dm.quArve();
    // The id edit goes through typedWholeNumber, which also gets the caption, while the two texts
    // are passed as typed. The collation is asked for this very dataset.
    lines << boundSearchLines(*this, arvedSelect(typedWholeNumber(edID->text(), _("ID:")), edNimi->text(),
                                                 edKLIENDI_VIIDE->text(), m_dm.GetDbCollate(q)));
}

void TfmArvedList::AfterQueryOpen() {
    zq::db::showGridColumns(m_dm.quArve(), {{"ARVE_ID", "ID"},
                                            {"NIMI", "Nimi"},
                                            {"KLIENDI_VIIDE", "Kliendi viide"},
                                            {"OSTU_VIIDE", "Ostuviide"}});
}

void TfmArvedList::SetResult() {
    zq::db::QueryDataSet& q = m_dm.quArve();
    // Takes the id and name from the dataset's current row, so it has to run while that row is
    // still the chosen one.
    ResultKey = q.value(QStringLiteral("ARVE_ID")).toString().trimmed();
    ResultName = q.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmArvedList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("NUMBER"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edKLIENDI_VIIDE, QStringLiteral("KLIENDI_VIIDE"), QString());
}

QString TfmArvedList::GetSaveSection() {
    // The section has a name only while the preference cbViide is ticked; otherwise the result is
    // an empty string.
    return preferenceChecked(QStringLiteral("cbViide")) ? QStringLiteral("VIITED_OTSING") : QString();
}

TFormClass TfmArvedList::GetEditFormClass() {
    // The card gets the list's own dataset and therefore opens on the current row. The returned
    // function captures this and must not be called after the list is gone.
    return [this](QWidget* owner) -> QDialog* { return new TfmArveAndmed(owner, &m_dm.quArve()); };
}

// The card proposes the list's sub-account only for a reference named after
// it ("N-..." or "pN-...").
void TfmArvedList::InitEditForm(QDialog* form) {
    TfmListTransBaas::InitEditForm(form);
    auto* card = qobject_cast<TfmArveAndmed*>(form);
    if (!card)
        return;
    // Cleared first, so that both the early return and a name that does not match leave the card
    // without a proposal.
    card->ProposedAllkontoNr = 0;
    if (ProposedAllkontoNr <= 0)
        return;
    const QString nimi = m_dm.quArve().value(QStringLiteral("NIMI")).toString();
    // The dash is part of the prefix so that a longer number does not match. With sub-account 12,
    // "12-A" and "p12-A" qualify, while "123-A" and "P12-A" do not, the comparison being
    // case-sensitive.
    const QString n = QString::number(ProposedAllkontoNr) + QLatin1Char('-');
    if (nimi.startsWith(n) || nimi.startsWith(QLatin1Char('p') + n))
        card->ProposedAllkontoNr = ProposedAllkontoNr;
}

// Nothing touches the dataset until the dialog has been accepted, so cancelling leaves both the
// rows and the proposals as they were.
void TfmArvedList::AddRecord() {
    TfmUusArve dialog(this);
    dialog.setNimi(ProposedName);
    dialog.DefaultAllkontoNr = ProposedAllkontoNr;
    // A reference is proposed only together with its sub-account, because the dialog's checks
    // refuse one without the other.
    if (!ProposedKliendiViide.isEmpty() && ProposedAllkontoNr > 0)
        dialog.setKliendiViide(ProposedKliendiViide, ProposedAllkontoNr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The entered reference and sub-account become the proposal for the next record. This happens
    // before the post, so they are still offered again if the database refuses the row.
    // ProposedName is not changed.
    ProposedKliendiViide = dialog.kliendiViide();
    ProposedAllkontoNr = typedAllkonto(dialog.allkontoNr());
    const QString kliendi = dialog.kliendiViide().trimmed();
    const QString ostu = dialog.ostuViide().trimmed();
    const QString nimi = dialog.nimi().trimmed();

    zq::db::QueryDataSet& q = m_dm.quArve();
    // A row can be appended only to an open dataset, and the user may add a reference before
    // having searched.
    if (!q.isActive())
        RunQuery(true);
    q.append();
    q.setValue(QStringLiteral("NIMI"), nimi);
    // The sub-account and AKG_ID are written only along with at least one reference. An empty
    // reference is not set, so its column keeps whatever append() gave it instead of receiving an
    // empty string.
    if ((!kliendi.isEmpty() || !ostu.isEmpty()) && ProposedAllkontoNr > 0) {
        if (!kliendi.isEmpty())
            q.setValue(QStringLiteral("KLIENDI_VIIDE"), kliendi);
        if (!ostu.isEmpty())
            q.setValue(QStringLiteral("OSTU_VIIDE"), ostu);
        q.setValue(QStringLiteral("ALLKONTO_NR"), ProposedAllkontoNr);
        q.setValue(QStringLiteral("AKG_ID"), AkgId);
    }
    try {
        // The new row must be posted before the search below, which replaces the dataset's rows.
        // On failure the exception leaves the method, so the search edits keep their earlier
        // texts.
        PostCurrent();
    } catch (...) {
        CancelCurrent(); // the refusal is shown; no half row stays behind
        throw;
    }
    // An id left from an earlier search would narrow the result to another reference, so it is
    // cleared before searching by the new name.
    edID->clear();
    edNimi->setText(nimi);
    RunQuery(false);
}

void showArved(TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    // The list lives on the stack and exec() blocks until it closes, so services and dm need to
    // last only for this call. The mode comes from the user's rights through readOnlyRightMode.
    TfmArvedList list(services, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    list.AfterConstruction();
    // The result of exec() is not looked at here, so the debt buttons would have no effect beyond
    // closing the list.
    list.ShowDebtButtons(false);
    list.exec();
}

} // namespace zq::registers
