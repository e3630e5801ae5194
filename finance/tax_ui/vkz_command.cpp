#include "finance/tax_ui/vkz_command.h"

#include "finance/tax/dmvkzarusaksa.h"
#include "finance/tax_ui/fmvkzarusaksaparams.h"
#include "finance/tax_ui/fmvkzarusaksasetup.h"

#include <QFileDialog>

#include <memory>

namespace zq::tax {

void RunGroupExport(zq::ledger::TdmZQMainData& mainData, QWidget* owner) {
    auto module = std::make_unique<TdmVKZAruSaksa>(mainData);
    module->PeriodDialog = [owner](int& aasta, int& kuu) {
        TfmVKZAruSaksaParams dialog(owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        aasta = dialog.GetAasta();
        kuu = dialog.GetKuu();
        return true;
    };
    module->FolderChooser = [owner](const QString& caption, QString& folder) {
        folder = QFileDialog::getExistingDirectory(owner, caption);
        return !folder.isEmpty();
    };
    if (module->AskPeriod())
        module->RunExport();
}

void OpenGroupExportSetup(zq::ledger::TdmZQMainData& mainData, QWidget* owner) {
    auto module = std::make_unique<TdmVKZAruSaksa>(mainData);
    TfmVKZAruSaksaSetup window(*module, owner);
    window.exec();
}

} // namespace zq::tax
