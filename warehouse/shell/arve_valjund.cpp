// The output of the documents a run of the open-order lists, the deals or
// the stock-document search confirms: print, PDF files and mail.
#include "warehouse/shell/arve_valjund.h"

#include "core/net/smtp.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/printing.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QFileDialog>

namespace zq::warehouse::shell {

std::unique_ptr<zq::orders::TArveValjund> makeArveValjund(TMainLaduWindow& main, zq::net::SmtpLogin& login) {
    zq::posting::TDokDescSets* dokTypes = main.dokTypes();
    ledger::doklog::TdmDokKirjad* dokKirjad = main.dokKirjad();
    if (!dokTypes || !dokKirjad)
        return nullptr;
    QWidget* owner = main.dialogOwner();
    return std::make_unique<zq::orders::TArveValjund>(
        *dokKirjad, *dokTypes, login, zq::net::SmtpOptions{},
        [owner](zq::posting::print::LDokPrintServices& p) {
            p.printCopy = &zq::report::PrintReport;
            p.readyToPrint = &zq::ui::ReadyToPrint;
            p.chooseFolder = [owner](const QString& caption, const QString& start, QString& chosen) {
                chosen = QFileDialog::getExistingDirectory(owner, caption, start);
                return !chosen.isEmpty();
            };
        });
}

} // namespace zq::warehouse::shell
