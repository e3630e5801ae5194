/*
 * Runs the group export and opens its settings window; for an export, the module gets its month
 * and folder through a small object that shows the dialogs over the owner.
 */
#include "finance/tax_ui/vkz_command.h"

#include "finance/tax/dmvkzarusaksa.h"
#include "finance/tax_ui/fmvkzarusaksaparams.h"
#include "finance/tax_ui/fmvkzarusaksasetup.h"

#include <QFileDialog>

#include <memory>

namespace zq::tax {

namespace {

// The run's period dialog and folder browser over the owner.
class GroupExportAknad final : public TVKZAknad {
public:
    explicit GroupExportAknad(QWidget* owner)
        : m_owner(owner) {}
    bool PeriodDialog(int& aasta, int& kuu) override {
        TfmVKZAruSaksaParams dialog(m_owner);
        // On cancel, aasta and kuu keep the caller's values.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        aasta = dialog.GetAasta();
        kuu = dialog.GetKuu();
        return true;
    }
    bool FolderChooser(const QString& caption, QString& folder) override {
        // Cancelling returns an empty string, so folder is overwritten even when the answer is
        // false.
        folder = QFileDialog::getExistingDirectory(m_owner, caption);
        return !folder.isEmpty();
    }

private:
    QWidget* m_owner;
};

} // namespace

void RunGroupExport(zq::ledger::TdmZQMainData& mainData, QWidget* owner) {
    auto module = std::make_unique<TdmVKZAruSaksa>(mainData);
    GroupExportAknad aknad(owner);
    // Declared last, so it is destroyed first, while both module and aknad still exist; keep this
    // order.
    TVKZAknadScope lend(*module, aknad);
    if (module->AskPeriod())
        module->RunExport();
}

void OpenGroupExportSetup(zq::ledger::TdmZQMainData& mainData, QWidget* owner) {
    auto module = std::make_unique<TdmVKZAruSaksa>(mainData);
    TfmVKZAruSaksaSetup window(*module, owner);
    window.exec();
}

} // namespace zq::tax
