/*
 * Runs the direct-debit module's windows over the owner window, each built on the stack and run
 * modally for one call. A dialog's choices are read after it is accepted and before it is
 * destroyed; a cancelled one gives nullopt, which the module can tell from any set of choices.
 */
#include "warehouse/directdebit_ui/otsekorraknad.h"

#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/directdebit_ui/fmokexpparams.h"
#include "warehouse/directdebit_ui/fmoklepimpparams.h"

#include <QFileDialog>
#include <QPushButton>

namespace zq::directdebit {

TOtseKorrAknadQt::TOtseKorrAknadQt(Setup setup)
    : m_services(setup.services)
    , m_owner(setup.owner)
    , m_programm(setup.programm) {}

std::optional<TOkLepImpValik> TOtseKorrAknadQt::LepinguteImport(TdmOtseKorraldused& module,
                                                                const QString& kataloog) {
    TfmOkLepImpParams dialog(module, kataloog, m_owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Valik();
}

std::optional<TOkExpValik> TOtseKorrAknadQt::EkspordiParameetrid(const QString& saatmiseNimi, int saatmisViis,
                                                                 const QString& kataloog) {
    // m_programm may be null: the dialog then gets an empty ini name and no date completion.
    TfmOkExpParams dialog({saatmiseNimi, saatmisViis, kataloog,
                           m_programm ? m_programm->ExportIniFileName() : QString(), m_programm},
                          m_owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Valik();
}

bool TOtseKorrAknadQt::NaitaNimekirja(zq::db::DataSet& ds, const QString& caption, const QString& saveSection,
                                      bool okLubatud) {
    zq::ui::TfmLihtValikuList list(m_services, m_owner, &ds, caption, QString(), QString(), QString(), false,
                                   saveSection);
    // The list keeps its button private, so it is found by object name.
    if (auto* ok = list.findChild<QPushButton*>(QStringLiteral("btOk")))
        ok->setEnabled(okLubatud);
    // Acceptance counts only when OK was allowed, however the list was closed.
    return list.exec() == QDialog::Accepted && okLubatud;
}

QString TOtseKorrAknadQt::ValiKataloog(const QString& caption) {
    // A cancelled folder dialog gives an empty string.
    return QFileDialog::getExistingDirectory(m_owner, caption);
}

} // namespace zq::directdebit
