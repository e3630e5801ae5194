/*
 * Adapts the general document form editor to cash documents by supplying an RDokForm as the
 * description and adding a check box for its cash flag. ReadHead and ShowHead carry the flag
 * between box and description, then leave the rest to the base class.
 */
#include "ui/framework/fmrdokformdesc.h"

#include "ui/framework/dokformdesctpcommands.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zq::ui {

TfmRDokFormDesc::TfmRDokFormDesc(TFormDescEditorServices& services, QWidget* owner)
    : TScreenFormStores<TfmDokFormDesc>(services, owner) {
    // Called from this constructor, so virtual calls made inside it reach this class's overrides,
    // though not those of a further descendant.
    Init();
    setWindowTitle(QStringLiteral("Kassadokumendi ekraanivormi kirjeldus"));
    cbSularaha = new QCheckBox(QStringLiteral("Sularaha"), edCaption->parentWidget());
    cbSularaha->setObjectName(QStringLiteral("cbSularaha"));
    cbSularaha->setLayoutDirection(Qt::RightToLeft);
    // No handler: the flag alone does not make the description modified, its
    // value is taken over when the description is saved.
    rightPane()->insertWidget(1, cbSularaha);
    // Shows the flag now that the box exists; an earlier ShowHead would have skipped it.
    ShowHead();
}

std::unique_ptr<TDocFormDesc> TfmRDokFormDesc::CreateDescription() {
    return std::make_unique<RDokForm>();
}

RDokForm& TfmRDokFormDesc::Form() {
    // Throws std::bad_cast if the description is of another type; CreateDescription keeps this
    // valid by making an RDokForm.
    return dynamic_cast<RDokForm&>(Description());
}

void TfmRDokFormDesc::ReadHead() {
    Form().cash = cbSularaha->isChecked();
    TfmDokFormDesc::ReadHead();
}

void TfmRDokFormDesc::ShowHead() {
    // The box is null until the constructor has made it, and this test lets ShowHead run before
    // that.
    if (cbSularaha)
        cbSularaha->setChecked(Form().cash);
    TfmDokFormDesc::ShowHead();
}

void TfmRDokFormDesc::ResetToDefaults() {
    // Cleared first so that nothing of the old description remains under the defaults; the display
    // is refreshed last.
    Description().Clear();
    RDokForm::FillDefaults(Form());
    ShowDescription();
}

void TfmRDokFormDesc::BuildSelectSql(QStringList& lines, int id, int historyId) {
    buildFormDescSelectSql(lines, GetDocClass(), id, historyId);
}

TfmRDokFormDescTP::TfmRDokFormDescTP(TFormDescEditorServices& services, QWidget* owner)
    : TfmRDokFormDesc(services, owner) {
    // Replaces the title set by the parent constructor.
    setWindowTitle(QStringLiteral("Kassadokument"));
    m_commands = new TDokFormDescTPCommands(*this, services);
}

} // namespace zq::ui
