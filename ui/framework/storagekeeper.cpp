/*
 * Lets the user pick the file an editor reads its description from or writes it to, and keeps the
 * choice as the new target. Opening and saving share one dialog routine steered by a flag, and an
 * accepted file takes the place of a database row.
 */
#include "ui/framework/storagekeeper.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zq::ui {

TStorageKeeper::TStorageKeeper(const QString& defaultExt, const QString& filter)
    : DefaultExt(defaultExt)
    , Filter(filter) {}

bool TStorageKeeper::HasTarget() const {
    return DbId != -1 || !FileName.trimmed().isEmpty();
}

bool TStorageKeeper::AskOpenFileName(QWidget* parent) {
    return ask(parent, false);
}

bool TStorageKeeper::AskSaveFileName(QWidget* parent) {
    return ask(parent, true);
}

bool TStorageKeeper::ask(QWidget* parent, bool saving) {
    QFileDialog dlg(parent);
    dlg.setObjectName(saving ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    // The program's own dialog, the same on every desktop and in tests.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Filters are separated by ";;": "Text (*.txt);;All (*)" gives two entries in the dialog.
    if (!Filter.isEmpty())
        dlg.setNameFilters(Filter.split(QStringLiteral(";;")));
    // One leading dot is dropped, so ".txt" and "txt" both give the suffix "txt".
    if (saving && !DefaultExt.isEmpty())
        dlg.setDefaultSuffix(DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt);
    if (!FileName.isEmpty()) {
        const QFileInfo info(FileName);
        dlg.setDirectory(info.absolutePath());
        dlg.selectFile(info.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().constFirst();
    DbId = -1;
    return true;
}

} // namespace zq::ui
