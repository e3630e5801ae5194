/*
 * Asks the user where to save a return and hands back the chosen path, or an empty string on
 * cancel; the filters given at construction serve each call.
 */
#include "finance/tax_ui/aruande_failidialoog.h"

#include "core/util/translation.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

using zq::util::_;

namespace zq::tax {

TAruandeFailiDialoog::TAruandeFailiDialoog(QWidget* parent, QStringList nameFilters)
    : m_parent(parent)
    , m_nameFilters(std::move(nameFilters)) {}

QStringList TAruandeFailiDialoog::XmlFailid() {
    return {_("XML failid (*.xml)"), _("Kõik failid (*)")};
}

QString TAruandeFailiDialoog::FileChooser(const QString& folder, const QString& proposedName) {
    // m_parent is a QPointer, so a parent deleted since construction reads as null and the dialog
    // then opens without an owner window.
    QFileDialog dialog(m_parent ? m_parent->window() : nullptr, _("Aruande salvestamine"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setNameFilters(m_nameFilters);
    dialog.selectFile(folder.isEmpty() ? proposedName : QDir(folder).filePath(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

} // namespace zq::tax
