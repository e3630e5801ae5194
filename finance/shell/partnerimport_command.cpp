#include "finance/shell/partnerimport_command.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/partnerimport_source.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/ehtextimpsetupdlg.h"
#include "ui/framework/window_services.h"

#include <QFileDialog>

namespace zq::finance {

using zq::util::_;

void ImportPartnerid(zq::ledger::TdmLaduMainData& ladu, QWidget* owner) {
    zq::ui::TEHTextFileImp reader;
    reader.setObjectName(QStringLiteral("tiPartImportija"));
    reader.LTrue = QStringLiteral("+");
    reader.SetIsActive(false);
    // The file and its folder must exist; the current folder stays.
    const QString file = QFileDialog::getOpenFileName(owner, _("Partnerite import"), QString(),
                                                      _("Tekstifailid (*.txt *.csv)") + QStringLiteral(";;") +
                                                          _("Kõik failid (*.*)"));
    if (file.isEmpty())
        return;
    reader.SetFileName(file);
    // The setup dialog opens on the layout the reader guesses from the
    // file; the user corrects what it got wrong.
    reader.SetAutoAnalyse(true);
    if (!zq::ui::ExecuteSetupDialog(reader, _("Partnerite import"), false, owner))
        return;
    reader.SetAutoAnalyse(false);
    reader.SetIsActive(true);
    TTextFilePartnerSource source(reader);
    const zq::ledger::TPartnerImportResult result = zq::ledger::ImportPartnerRows(ladu, source);
    reader.SetIsActive(false);
    zq::util::getUserDialogs().Info(result.message());
}

void RunPartneriteImport(TfmMain& main) {
    zq::ui::TWindowServices* services = main.windowServices();
    if (!services || !services->dmLaduMainData)
        return;
    ImportPartnerid(*services->dmLaduMainData, &main);
}

} // namespace zq::finance
