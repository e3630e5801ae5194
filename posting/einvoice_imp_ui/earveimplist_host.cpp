/*
 * Gives the default answers of the window's host with Qt's file dialogs and desktop services and
 * the program's text viewer. The calls that need an entry window or mapping rules do nothing here,
 * and a program that has them overrides those methods.
 */
#include "posting/einvoice_imp_ui/earveimplist_host.h"

#include "core/db/schema.h"
#include "core/util/translation.h"
#include "ui/framework/fmtekstivaataja.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace zq::einvoice_imp {

using zq::util::_;

bool TEArveImpListHost::ChooseFiles(QWidget& window, const QString& folder, QStringList& names) {
    // Without the company's documents folder the demo's sample files, so
    // that a fresh installation has an invoice to take in.
    QString start = folder;
    // The samples replace the start folder only if they exist; otherwise the dialog gets the
    // folder as it was passed.
    if (start.isEmpty() || !QDir(start).exists())
        if (const QString samples = zq::db::schemaRoot() + QStringLiteral("/demo/samples");
            QDir(samples).exists())
            start = samples;
    names = QFileDialog::getOpenFileNames(&window, _("Vali e-arvete failid"), start,
                                          _("E-arved (*.xml)") + QStringLiteral(";;") + _("Kõik failid (*)"));
    // A cancelled dialog leaves the list empty, which is how the caller learns of it.
    return !names.isEmpty();
}

bool TEArveImpListHost::ChooseSaveFile(QWidget& window, const QString& proposed, QString& chosen) {
    chosen = QFileDialog::getSaveFileName(&window, _("Salvesta e-arve manus"), proposed);
    return !chosen.isEmpty();
}

void TEArveImpListHost::ShowText(const QString& text, const QString& caption) {
    zq::ui::ShowTextInViewer(text, caption, false, true);
}

bool TEArveImpListHost::OpenFile(const QString& path) {
    // A path must be converted as a local file; read as a plain URL, a drive letter would pass for
    // a scheme.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TEArveImpListHost::OpenUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void TEArveImpListHost::ShowKanne(int) {}

void TEArveImpListHost::ShowImportRules() {}

QWidget* TEArveImpListHost::EntryWindowOf(zq::posting::TdmKanneDesktop&) {
    return nullptr;
}

} // namespace zq::einvoice_imp
