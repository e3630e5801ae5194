/*
 * Adds five check boxes for stock documents to the inherited form editor and keeps them in step
 * with an LDokForm. ShowHead copies the description into the boxes and ReadHead copies the boxes
 * back; both then hand the rest of the head to the base class. The boxes are made in the
 * constructor after Init(), so ShowHead tests for them before use. The derived window adds its own
 * title and a commands object.
 */
#include "ui/framework/fmldokformdesc.h"

#include "ui/framework/dokformdesctpcommands.h"
#include "ui/framework/frvormivali.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zq::ui {

TfmLDokFormDesc::TfmLDokFormDesc(TFormDescEditorServices& services, QWidget* owner)
    : TScreenFormStores<TfmDokFormDesc1>(services, owner) {
    Init();
    setWindowTitle(QStringLiteral("Laodokumendi vormikirjeldus"));
    QWidget* right = edCaption->parentWidget();
    cbMuudabLadu = new QCheckBox(QStringLiteral("Muudab ladu"), right);
    cbMuudabLadu->setObjectName(QStringLiteral("cbMuudabLadu"));
    cbMuudabBronni = new QCheckBox(QStringLiteral("Muudab bronni"), right);
    cbMuudabBronni->setObjectName(QStringLiteral("cbMuudabBronni"));
    cbTahabLaekumist = new QCheckBox(QStringLiteral("Tahab laekumist"), right);
    cbTahabLaekumist->setObjectName(QStringLiteral("cbTahabLaekumist"));
    cbTahabLaekumist->setToolTip(QStringLiteral("Müügiarve tahab laekumist"));
    cbTahabTasumist = new QCheckBox(QStringLiteral("Tahab tasumist"), right);
    cbTahabTasumist->setObjectName(QStringLiteral("cbTahabTasumist"));
    cbTahabTasumist->setToolTip(QStringLiteral("Ostuarve tahab tasumist"));
    cbYmarda = new QCheckBox(QStringLiteral("Ümarda"), right);
    cbYmarda->setObjectName(QStringLiteral("cbYmarda"));
    auto* boxes = new QGridLayout;
    boxes->addWidget(cbMuudabLadu, 0, 0);
    boxes->addWidget(cbMuudabBronni, 0, 1);
    boxes->addWidget(cbYmarda, 0, 2);
    boxes->addWidget(cbTahabLaekumist, 1, 0);
    boxes->addWidget(cbTahabTasumist, 1, 1);
    rightPane()->insertLayout(1, boxes);
    // "Muudab ladu" and "Muudab bronni" have no handler: changing them alone
    // does not make the description modified.
    connectGuarded(cbYmarda, &QCheckBox::clicked, this, [this] {
        // clicked comes from the user's click and not from setChecked, so ShowHead can fill the
        // box without marking the description modified.
        setDescriptionModified();
        UpdateButtons();
    });
    // A sales invoice expects a receipt or a purchase invoice a payment,
    // never both; neither is allowed.
    connectGuarded(cbTahabTasumist, &QCheckBox::clicked, this, [this](bool on) {
        setDescriptionModified();
        // Ticking payment clears receipt, while unticking it leaves receipt alone, so both can be
        // off. The setChecked call emits no clicked signal, so the partner's handler does not run
        // in return.
        if (on)
            cbTahabLaekumist->setChecked(false);
    });
    connectGuarded(cbTahabLaekumist, &QCheckBox::clicked, this, [this](bool on) {
        setDescriptionModified();
        if (on)
            cbTahabTasumist->setChecked(false);
    });
    frVormiVali1->setRequiredMarks(true);
    // Fills the boxes from the description now that they exist; a call made before this point
    // skips them.
    ShowHead();
}

std::unique_ptr<TDocFormDesc> TfmLDokFormDesc::CreateDescription() {
    return std::make_unique<LDokForm>();
}

// The cast relies on CreateDescription making an LDokForm. With a description of another class the
// reference cast throws std::bad_cast, so there is no null to test for.
LDokForm& TfmLDokFormDesc::Form() {
    return dynamic_cast<LDokForm&>(Description());
}

void TfmLDokFormDesc::ReadHead() {
    LDokForm& form = Form();
    form.changesStock = cbMuudabLadu->isChecked();
    form.changesReservation = cbMuudabBronni->isChecked();
    form.expectsReceipt = cbTahabLaekumist->isChecked();
    form.expectsPayment = cbTahabTasumist->isChecked();
    form.rounding = cbYmarda->isChecked();
    TfmDokFormDesc1::ReadHead();
}

void TfmLDokFormDesc::ShowHead() {
    // cbYmarda is the last of the five to be created, so when it is set the other four are too.
    if (cbYmarda) {
        const LDokForm& form = Form();
        cbMuudabLadu->setChecked(form.changesStock);
        cbMuudabBronni->setChecked(form.changesReservation);
        cbTahabLaekumist->setChecked(form.expectsReceipt);
        cbTahabTasumist->setChecked(form.expectsPayment);
        cbYmarda->setChecked(form.rounding);
    }
    TfmDokFormDesc1::ShowHead();
}

// Clears the whole description before the defaults for the kind are filled in, so nothing of the
// former content is mixed with them, then shows the result.
void TfmLDokFormDesc::ResetToDefaultsFor(int kind) {
    Description().Clear();
    LDokForm::FillDefaults(Form(), kind);
    ShowDescription();
}

void TfmLDokFormDesc::BuildSelectSql(QStringList& lines, int id, int historyId) {
    buildFormDescSelectSql(lines, GetDocClass(), id, historyId);
}

TfmLDokFormDescTP::TfmLDokFormDescTP(TFormDescEditorServices& services, QWidget* owner)
    : TfmLDokFormDesc(services, owner) {
    setWindowTitle(QStringLiteral("Laodokument"));
    m_commands = new TDokFormDescTPCommands(*this, services);
}

} // namespace zq::ui
