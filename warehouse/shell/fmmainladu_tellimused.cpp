// The output of the documents a run of the open-order lists, the deals or
// the stock-document search confirms: print, PDF files and mail.

#include "core/net/smtp.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/printing.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/shell/fmmainladu.h"

#include <QFileDialog>

namespace zq::warehouse {

std::unique_ptr<zq::orders::TArveValjund> TfmMainLadu::makeArveValjund(zq::net::SmtpLogin& login) {
    if (!m_dokTypes || !m_dokKirjad)
        return nullptr;
    return std::make_unique<zq::orders::TArveValjund>(
        *m_dokKirjad, *m_dokTypes, login, zq::net::SmtpOptions{},
        [this](zq::printdata::LDokPrintServices& p) {
            p.printCopy = &zq::report::PrintReport;
            p.readyToPrint = &zq::ui::ReadyToPrint;
            p.chooseFolder = [this](const QString& caption, const QString& start, QString& chosen) {
                chosen = QFileDialog::getExistingDirectory(this, caption, start);
                return !chosen.isEmpty();
            };
        });
}

} // namespace zq::warehouse
