/*
 * Shows the default values for an item import, runs the import and reports its outcome. The values
 * travel from the widgets through ReadDefaults into the import module, which then does the work
 * and returns counts and a list of errors. Listed errors are shown after the run, while an
 * exception breaks the run off. The module gets its file and setup dialogs as callbacks, installed
 * separately by a static method.
 */
#include "warehouse/items_ui/fartimportija.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/ehtextimpsetupdlg.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/items/dmartimp.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::warehouse {

namespace {

// "*.txt;*.csv|*.txt;*.csv|*.*|*.*": pairs of a caption and its patterns.
QStringList nameFilters(const QString& filter) {
    // Turns the pairs into Qt's form, where the patterns stand in brackets with spaces between
    // them: "Text|*.txt;*.csv" gives "Text (*.txt *.csv)". A last caption without patterns is
    // dropped, because the loop needs both parts.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QStringLiteral(")");
    return out;
}

} // namespace

TfArtImportija::TfArtImportija(TdmArtImp& dmArtImp, QWidget* owner)
    : QDialog(owner)
    , m_dm(dmArtImp) {
    setObjectName(QStringLiteral("fArtImportija"));
    setWindowTitle(_("Artiklite import: vaikeväärtused"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    // Creates the widget and its form row together, so the order of the calls below is the order
    // on screen.
    const auto edit = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    const auto box = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        // The caption belongs to the check box itself, so the label column stays empty.
        form->addRow(QString(), c);
        return c;
    };
    edPiltideKataloog = edit("edPiltideKataloog", _("Piltide kataloog:"));
    edParitolu = edit("edParitolu", _("Vaikimisi päritolu:"));
    edValuuta = edit("edValuuta", _("Vaikimisi valuuta:"));
    edTegevusala = edit("edTegevusala", _("Vaikimisi tegevusala:"));
    cbLadustatud = box("cbLadustatud", _("Vaikimisi ladustatud"));
    edEMTAK = edit("edEMTAK", _("Vaikimisi EMTAK:"));
    cbKirjutaArtNimiYle = box("cbKirjutaArtNimiYle", _("Kirjuta olemasoleva artikli nimi üle"));
    edArtKmsEri = edit("edArtKmsEri", _("Vaikimisi KMS eri:"));
    cbSetArtAvalik = box("cbSetArtAvalik", _("Märgi artiklid avalikeks"));
    cbSetArtAktiivne = box("cbSetArtAktiivne", _("Märgi artiklid aktiivseks"));
    edVaikimisiKmKood = edit("edVaikimisiKmKood", _("Vaikimisi KM kood:"));
    btnAlustaImp = new QPushButton(_("Alusta importi"), this);
    btnAlustaImp->setObjectName(QStringLiteral("btnAlustaImp"));
    // Push buttons in a QDialog are auto-default otherwise, and Enter in one of the edits would
    // then start the import.
    btnAlustaImp->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAlustaImp);
    outer->addLayout(buttons);
    // Fills the widgets from a fresh structure, so the starting values are defined in one place; a
    // later ShowDefaults call replaces them.
    ShowDefaults(TArtImportDefaults{});
    zq::ui::connectGuarded(btnAlustaImp, &QPushButton::clicked, this, &TfArtImportija::btnAlustaImpClick);
}

TfArtImportija::~TfArtImportija() = default;

void TfArtImportija::ShowDefaults(const TArtImportDefaults& d) {
    edPiltideKataloog->setText(d.PiltideKataloog);
    edParitolu->setText(d.Paritolu);
    edValuuta->setText(d.Valuuta);
    edTegevusala->setText(d.Tegevusala);
    cbLadustatud->setChecked(d.Ladustatud);
    edEMTAK->setText(d.EMTAK);
    cbKirjutaArtNimiYle->setChecked(d.KirjutaArtNimiYle);
    // 0 is shown as an empty edit, not as the digit.
    edArtKmsEri->setText(d.ArtKmsEri == 0 ? QString() : QString::number(d.ArtKmsEri));
    cbSetArtAvalik->setChecked(d.SetArtAvalik);
    cbSetArtAktiivne->setChecked(d.SetArtAktiivne);
    edVaikimisiKmKood->setText(d.VaikimisiKmKood);
}

TArtImportDefaults TfArtImportija::ReadDefaults() const {
    TArtImportDefaults d;
    d.PiltideKataloog = edPiltideKataloog->text().trimmed();
    d.Paritolu = edParitolu->text().trimmed();
    d.Valuuta = edValuuta->text().trimmed();
    d.Tegevusala = edTegevusala->text().trimmed();
    d.Ladustatud = cbLadustatud->isChecked();
    d.EMTAK = edEMTAK->text().trimmed();
    d.KirjutaArtNimiYle = cbKirjutaArtNimiYle->isChecked();
    // The raw text goes to the converter, which refuses anything but an integer. In runImport this
    // happens before ImportItems is called, so a bad entry stops the run before it starts.
    d.ArtKmsEri = TArtImportDefaults::ArtKmsEriFromText(edArtKmsEri->text());
    d.SetArtAvalik = cbSetArtAvalik->isChecked();
    d.SetArtAktiivne = cbSetArtAktiivne->isChecked();
    d.VaikimisiKmKood = edVaikimisiKmKood->text().trimmed();
    return d;
}

// One press runs one import. A failure that ends the run is raised on to
// the slot guard, which shows it; the flag is cleared either way and the
// dialog stays open for another try.
void TfArtImportija::btnAlustaImpClick() {
    // The file and setup dialogs opened during an import run event loops of their own, so a click
    // can arrive while the first call is still on the stack.
    if (m_running)
        return;
    m_running = true;
    const auto clear = qScopeGuard([this] { m_running = false; });
    runImport();
    // Reached when runImport returns normally, also when it has listed errors; an exception skips
    // it.
    accept();
}

// The defaults have to be set before ImportItems. Errors about the import are collected in the
// list and don't stop this method, so items may have been added even though errors are shown.
void TfArtImportija::runImport() {
    QStringList errors;
    m_dm.SetImportDefaults(ReadDefaults());
    int added = 0;
    int updated = 0;
    m_dm.ImportItems(errors, added, updated);
    QString result;
    // With both counts at 0 the result stays empty. If there are no errors either, for instance
    // after a cancelled file choice, nothing is shown at all.
    if (added > 0 || updated > 0)
        result = _("Artikleid lisatud: ") + QString::number(added) + QStringLiteral("\r\n") +
                 _("Artikleid uuendatud: ") + QString::number(updated);
    if (!errors.isEmpty()) {
        // The viewer shows the result's two lines as lines of their own.
        if (result.isEmpty())
            errors << QString();
        else
            errors << result.split(QStringLiteral("\r\n"));
        zq::ui::ShowListInViewer(errors, TdmArtImp::Title(), false, true);
    } else if (!result.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, result,
                                               TdmArtImp::Title());
    }
}

// Both callbacks keep the bare owner pointer, so the owner must live for as long as the module may
// call them.
void TfArtImportija::InstallProgramDialogs(TdmArtImp& dm, QWidget* owner) {
    dm.setFileChooser([owner](const QString& filter) {
        QFileDialog dialog(owner);
        dialog.setObjectName(QStringLiteral("odImportTxt"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // The same dialog on every platform (and under the offscreen one).
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(nameFilters(filter));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    });
    dm.setSetupDialog([owner](zq::ui::TEHTextFileImp& reader) {
        return zq::ui::ExecuteSetupDialog(reader, QString(), false, owner);
    });
}

} // namespace zq::warehouse
