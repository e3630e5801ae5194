/*
 * Adds report-specific conditions to the shared filter windows and gives their values to callers.
 * The constructors append rows below those of the base class, and the InitParamList overrides then
 * register the same widgets under fixed keys in the save list, after the base has registered its
 * own. The general-ledger filter is extended by one with currency options, while the day-book
 * filter stands on a different base; both take the project, contract and related rows from a
 * shared mixin. Two company settings, read from the main data module, answer the questions about
 * optional conditions.
 */
#include "finance/statements_ui/fmpeafil.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using zq::util::_;

namespace zq::statements {

namespace {

// Without a main data module the answer is false, so the condition counts as not used. Both filter
// families ask through this helper and therefore agree.
bool companyUsesPVKlass(zq::ui::TWindowServices& services) {
    return services.dmMainData && services.dmMainData->UsesPVKlass();
}

bool companyKeepsStateAccounting(zq::ui::TWindowServices& services) {
    return services.dmMainData && services.dmMainData->StateAccounting();
}

} // namespace

// The base constructor has finished by now, so the dimension rows land below the base's rows. The
// window passes itself because the mixin is not a window of its own.
TfmPeaFil::TfmPeaFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                     const QString& caption, const TReportParamMemory* memory)
    : TfmBaasFilAkVal(services, owner, reportName, caption, memory) {
    addEntryDimensionRows(*this, _("Leping:"));
}

bool TfmPeaFil::HasPVKlass() {
    return companyUsesPVKlass(Services());
}

bool TfmPeaFil::HasRRmtp() {
    return companyKeepsStateAccounting(Services());
}

// The project range is registered here by hand, and saveEntryDimensions adds to the same list
// after it. The keys are the same ones the day-book filter uses.
void TfmPeaFil::InitParamList() {
    TfmBaasFilAkVal::InitParamList();
    zq::ui::TSaveCompList& l = *SaveList();
    l.AddComponent(ed_P_PROJEKT_ALG, QStringLiteral("PROJEKT_ALG"), QString());
    l.AddComponent(ed_P_PROJEKT_LOPP, QStringLiteral("PROJEKT_LOPP"), QString());
    saveEntryDimensions(*this);
}

// --- with currencies ---------------------------------------------------------

TfmPeaFilVal::TfmPeaFilVal(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                           const QString& caption, const TReportParamMemory* memory)
    : TfmPeaFil(services, owner, reportName, caption, memory) {
    // Taken once and used for both boxes, which share one grid row: the first spans columns 1 and
    // 2, the second columns 4 and 5.
    const int row = nextRow();
    cbValEraldi = new QCheckBox(_("Eralda &valuutad"), this);
    cbValEraldi->setObjectName(QStringLiteral("cbValEraldi"));
    cbPeidaNullid = new QCheckBox(_("Peida nullread"), this);
    cbPeidaNullid->setObjectName(QStringLiteral("cbPeidaNullid"));
    rows()->addWidget(cbValEraldi, row, 1, 1, 2);
    rows()->addWidget(cbPeidaNullid, row, 4, 1, 2);
    // A saved value or a parameter set that checks the box goes the same way.
    connect(cbValEraldi, &QCheckBox::toggled, this, [this] { cbValEraldiClick(); });
}

bool TfmPeaFilVal::HasKlassid() {
    return true;
}

bool TfmPeaFilVal::valEraldi() const {
    return cbValEraldi->isChecked();
}

bool TfmPeaFilVal::peidaNullid() const {
    return cbPeidaNullid->isChecked();
}

// With the currencies separated, a single currency code cannot be chosen, so the field and its
// search button are disabled together. The text in the field is kept and becomes editable again
// when the box is cleared. A new window needs no initial call: the box starts unchecked.
void TfmPeaFilVal::cbValEraldiClick() {
    const bool single = !cbValEraldi->isChecked();
    ed_P_VAL_KOOD->setEnabled(single);
    btOtsiValuuta->setEnabled(single);
}

// Passes the widget pointers made in the constructor, so it has to run after construction; before
// that they are still null.
void TfmPeaFilVal::InitParamList() {
    TfmPeaFil::InitParamList();
    SaveList()->AddComponent(cbValEraldi, QStringLiteral("ERALDA_VALUUTAD"), QString());
    SaveList()->AddComponent(cbPeidaNullid, QStringLiteral("PEIDA_NULLID"), QString());
}

// --- day book ----------------------------------------------------------------

TfmPaeFil::TfmPaeFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                     const TReportParamMemory* memory)
    : TfmBaasFil(services, owner, QStringLiteral("PAEVARAAMAT"), caption, memory) {
    RangeRow nr = addRangeRow(rows(), nextRow(), _("Kande nr:"), QStringLiteral("edP_KANDE_NR_ALG"),
                              QStringLiteral("edP_KANDE_NR_LOPP"), 0);
    edP_KANDE_NR_ALG = nr.from;
    edP_KANDE_NR_LOPP = nr.to;
    // addRangeRow supplies a button for both ends of the range; entry numbers are only typed here,
    // so both are hidden. The document number range below does the same.
    nr.fromButton->hide();
    nr.toButton->hide();
    ed_P_DOK_TYYP = addValueRow(rows(), nextRow(), _("Dokumendi tüüp:"), QStringLiteral("ed_P_DOK_TYYP"), 0);
    // textEdited is sent for the user's typing but not for setText, so the handler does not call
    // itself. For the same reason a value set by code is not converted here.
    connect(ed_P_DOK_TYYP, &QLineEdit::textEdited, ed_P_DOK_TYYP, [e = ed_P_DOK_TYYP](const QString& text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end. With "AC" and a "b" typed between the letters,
            // the text is "AbC" and the cursor at 2; after setText it would be at 3, and the next
            // letter would go in the wrong place.
            const int pos = e->cursorPosition();
            e->setText(text.toUpper());
            e->setCursorPosition(pos);
        }
    });
    RangeRow dok = addRangeRow(rows(), nextRow(), _("Dokumendi nr:"), QStringLiteral("ed_P_DOK_NR_ALG"),
                               QStringLiteral("ed_P_DOK_NR_LOPP"), 0);
    ed_P_DOK_NR_ALG = dok.from;
    ed_P_DOK_NR_LOPP = dok.to;
    dok.fromButton->hide();
    dok.toButton->hide();
    addEntryDimensionRows(*this, _("Leping"));

    rgOrder = new QGroupBox(_("Sorteeri"), this);
    rgOrder->setObjectName(QStringLiteral("rgOrder"));
    auto* order = new QHBoxLayout(rgOrder);
    rbOrderKuup = new QRadioButton(_("Kande kuupäev"), rgOrder);
    rbOrderNr = new QRadioButton(_("Kande number"), rgOrder);
    rbOrderKuup->setObjectName(QStringLiteral("rbOrderKuup"));
    rbOrderNr->setObjectName(QStringLiteral("rbOrderNr"));
    rbOrderKuup->setChecked(true);
    order->addWidget(rbOrderKuup);
    order->addWidget(rbOrderNr);
    // The group takes the full width, columns 0 to 6, in a row of its own.
    rows()->addWidget(rgOrder, nextRow(), 0, 1, 7);

    // One row number for the label and both dates; the dates are made first so that the label can
    // name the start date as its buddy.
    const int koost = nextRow();
    edKoostAlgus = addDateEdit(QStringLiteral("edKoostAlgus"));
    edKoostLopp = addDateEdit(QStringLiteral("edKoostLopp"));
    auto* koostLabel = new QLabel(_("Koostatud:"), this);
    koostLabel->setBuddy(edKoostAlgus);
    rows()->addWidget(koostLabel, koost, 0);
    rows()->addWidget(edKoostAlgus, koost, 1);
    rows()->addWidget(new QLabel(_("kuni"), this), koost, 3);
    rows()->addWidget(edKoostLopp, koost, 4);
    edKoostaja = addValueRow(rows(), nextRow(), _("Koostaja:"), QStringLiteral("edKoostaja"), 0);
}

// This and the getters below return the text as it stands in the field, neither trimmed nor
// converted. An empty field gives an empty string.
QString TfmPaeFil::kandeNrAlg() const {
    return edP_KANDE_NR_ALG->text();
}

QString TfmPaeFil::kandeNrLopp() const {
    return edP_KANDE_NR_LOPP->text();
}

QString TfmPaeFil::dokTyyp() const {
    return ed_P_DOK_TYYP->text();
}

QString TfmPaeFil::dokNrAlg() const {
    return ed_P_DOK_NR_ALG->text();
}

QString TfmPaeFil::dokNrLopp() const {
    return ed_P_DOK_NR_LOPP->text();
}

QString TfmPaeFil::koostAlgus() const {
    return edKoostAlgus->text();
}

QString TfmPaeFil::koostLopp() const {
    return edKoostLopp->text();
}

QString TfmPaeFil::koostaja() const {
    return edKoostaja->text();
}

// Tests only rbOrderNr, so the entry date is also the answer should neither button be checked.
int TfmPaeFil::orderIndex() const {
    return rbOrderNr->isChecked() ? 1 : 0;
}

bool TfmPaeFil::IsAlgusKuupRequired() {
    return false;
}

bool TfmPaeFil::HasPVKlass() {
    return companyUsesPVKlass(Services());
}

bool TfmPaeFil::HasRRmtp() {
    return companyKeepsStateAccounting(Services());
}

// The base's return value is not used because the shared list decides: its messages are already in
// it. Both dates are checked even if the first one fails, so the user gets all the messages at
// once. A list that is not empty on entry also gives false.
bool TfmPaeFil::CheckParams(QStringList& messages) {
    TfmBaasFil::CheckParams(messages);
    CheckDateEdit(*edKoostAlgus, false, _("Koostamise vahemiku alguskuupäev"), messages);
    CheckDateEdit(*edKoostLopp, false, _("Koostamise vahemiku lõpukuupäev"), messages);
    return messages.isEmpty();
}

void TfmPaeFil::InitParamList() {
    TfmBaasFil::InitParamList();
    zq::ui::TSaveCompList& l = *SaveList();
    l.AddComponent(edP_KANDE_NR_ALG, QStringLiteral("KANDE_NR_ALG"), QString());
    l.AddComponent(edP_KANDE_NR_LOPP, QStringLiteral("KANDE_NR_LOPP"), QString());
    l.AddComponent(ed_P_DOK_TYYP, QStringLiteral("DOK_TYYP"), QString());
    l.AddComponent(ed_P_DOK_NR_ALG, QStringLiteral("DOK_NR_ALG"), QString());
    l.AddComponent(ed_P_DOK_NR_LOPP, QStringLiteral("DOK_NR_LOPP"), QString());
    l.AddComponent(ed_P_PROJEKT_ALG, QStringLiteral("PROJEKT_ALG"), QString());
    l.AddComponent(ed_P_PROJEKT_LOPP, QStringLiteral("PROJEKT_LOPP"), QString());
    // The order is saved through the group, not through its two buttons, so one key holds the
    // choice.
    l.AddComponent(rgOrder, QStringLiteral("SORT_ORDER"), QString());
    l.AddComponent(edKoostAlgus, QStringLiteral("KOOST_ALG"), QString(), 1, 1, 2);
    l.AddComponent(edKoostLopp, QStringLiteral("KOOST_LOPP"), QString(), 1, 2, 2);
    l.AddComponent(edKoostaja, QStringLiteral("KOOSTAJA"), QString());
    saveEntryDimensions(*this);
}

} // namespace zq::statements
