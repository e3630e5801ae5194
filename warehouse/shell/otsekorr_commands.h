#pragma once

#include "warehouse/directdebit/dmotsekorraldused.h"
#include "warehouse/directdebit_ui/otsekorraknad.h"

#include <QString>

#include <functional>
#include <memory>

namespace zq::directdebit {
class TOtseKorrAknad;
} // namespace zq::directdebit
namespace zq::einvoice {
struct EInvoiceSendServices;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The commands of the menu "Otsekorraldused": who holds a direct-debit
// contract, the contract import and check, and the claims export. The
// direct-debit module is made at the first command and kept as long as the
// command object (the main window's run).
class TOtsekorrCommands : public zq::directdebit::TdmOtseKorraldused::Teenused,
                          private zq::directdebit::TOtseKorrAknadProgramm {
public:
    explicit TOtsekorrCommands(TMainLaduWindow& main);
    ~TOtsekorrCommands();

    void mnuNaitaKellelOnOkClick();
    void Impordilepingud1Click();
    void Ekspordimaksenuded1Click();
    // The company's "Otsekorr" folder with a trailing separator, not made;
    // empty without a documents folder.
    QString GetOtsekorrFolder();
    // The one direct-debit module, made at its first use.
    zq::directdebit::TdmOtseKorraldused& OtseKorraldused();
    // The module's windows; unset: the program's dialogs (tests set their own).
    void setAknadMaker(std::function<std::unique_ptr<zq::directdebit::TOtseKorrAknad>()> maker) {
        m_aknadMaker = std::move(maker);
    }

private:
    struct Kept;
    // The module's e-invoice sending of the claims, for the open company.
    zq::einvoice::EInvoiceSendServices* eInvoice() override;
    // The dialogs' side: the export's form-state file by the report
    // preference, the dates completed by the warehouse main data.
    QString ExportIniFileName() const override;
    QString NormalizeDate(const QString& text) const override;

    TMainLaduWindow& m_main;
    std::function<std::unique_ptr<zq::directdebit::TOtseKorrAknad>()> m_aknadMaker;
    std::unique_ptr<Kept> m_otseKorr;
};

} // namespace zq::warehouse::shell
