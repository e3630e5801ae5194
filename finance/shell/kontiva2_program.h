#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "shell/common/broker_hosts.h"
#include "shell/common/program_with_modules.h"
#include "shell/common/shared_modules.h"
#include "ui/framework/formdesceditorservices.h"
#include "ui/framework/window_services.h"

#include <memory>
#include <optional>

namespace zq::shell {
class TCMDComandHandler;
}
namespace zq::lookup {
class TdmOtsija;
class TKandeAjaluguAken;
} // namespace zq::lookup
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::registers {
class TAddressServices;
class TAddressParserDialog;
} // namespace zq::registers
namespace zq::echannels {
struct TEArveChannels;
}
namespace zq::shell {
class TfZQPasword;
class TfmEelistused;
} // namespace zq::shell
namespace zq::ui {
class TMySQLDataSetFilters;
class TTxtOutputModules;
class TdmTsData;
class TFirTeenuseRegHolder;
class TLangModuleZt5;
} // namespace zq::ui

namespace zq::ipc {
class TMessageSenderMrlTs;
} // namespace zq::ipc

namespace zq::banking {
class TdmZT5Com;
} // namespace zq::banking

namespace zq::finance {

class TfmMain;
struct TKontiva2Modules;

// The finance program's side of the partner module: the lookup broker's
// field picker and business-register name search, and the program's pick
// list, reached through the modules when the module asks.
class TKontiva2PartnerHost : public zq::shell::TBrokerPartnerHost {
public:
    explicit TKontiva2PartnerHost(TKontiva2Modules& modules);
    bool AriregNameSearch(const QString& name, QString& chosenName, QString& regKood) override;
    zq::partners::TPickListAnswer PickList(const zq::partners::TPickListRequest& request,
                                           QString& key) override;

private:
    TKontiva2Modules& m_modules;
};

// The finance program's modules: the suite's shared modules (the base),
// made after the lookup broker, and the program's own. The start-up is
// their one owner: it makes them in the order of the members below and
// frees them in reverse; each module and window gets the ones it uses
// through its constructor (the main window through its Services, the list,
// document and report windows through the window services set). The members
// carry the names of the program-wide instances. A member stays empty when
// the start ended before its step.
struct TKontiva2Modules : zq::shell::TSharedModules {
    TKontiva2Modules();
    ~TKontiva2Modules();

    static QString programTitle();
    // The command line, the update check, these modules in their order, the
    // login and the message loop; 1 also when the login failed on an error.
    int runSteps(zq::shell::TCMDComandHandler& handler, const QString& programFile,
                 const QStringList& arguments);

    zq::ui::TMainIniWindowProgram windowProgram;
    // What the screen-form description editors use: the main data module,
    // the main window told after a save and the "Vali ekraanivorm" chooser.
    zq::ui::TFormDescEditorServices formDescEditors;
    zq::ui::TWindowScreenFormChooser screenFormChooser{&windows};
    // The filter states (designed statement, title-click sort) of the list
    // windows' datasets, kept for the program's run.
    std::unique_ptr<zq::ui::TMySQLDataSetFilters> DataSetFilters;
    // The export module dmTxtExport and the text-print module
    // dmTxtPrintExport, each made on first use.
    std::unique_ptr<zq::ui::TTxtOutputModules> txtOutput;
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> MessageSender;
    // The service-use registration, made on first use.
    std::unique_ptr<zq::ui::TFirTeenuseRegHolder> FirTeenuseReg;
    std::unique_ptr<zq::banking::TdmZT5Com> dmZT5Com;
    std::unique_ptr<TfmMain> fmMain;
    zq::shell::TBrokerMainDataHost mainDataHost{
        [this]() -> zq::lookup::TdmOtsija* { return dmOtsija.get(); }};
    std::unique_ptr<zq::ledger::TdmZQMainData> dmZQMainData;
    std::unique_ptr<zq::shell::TfZQPasword> fZQPasword;
    // The preferences window "Eelistused", after a successful login: the one
    // source of the settings the main data module reads.
    std::unique_ptr<zq::shell::TfmEelistused> fmEelistused;
    // The lookup broker, the first module after a successful login.
    // The broker's entry history window, kept while the broker lives.
    std::unique_ptr<zq::lookup::TKandeAjaluguAken> kandeAjalugu;
    std::unique_ptr<zq::lookup::TdmOtsija> dmOtsija;
    // The shared modules come after the lookup broker: the partner module
    // (through this side of it) and the warehouse main data module built on
    // it (the VAT-rate cache, payment terms, partner discounts and
    // distance-sale registrations the finance windows show).
    TKontiva2PartnerHost partnerHost{*this};
    // The outside-register clients (address search, the business
    // register's name search), each made on its first use.
    std::unique_ptr<zq::registers::TAddressServices> AddressServices;
    // The windows' address dialog over them.
    std::unique_ptr<zq::registers::TAddressParserDialog> addressDialog;
    // The information-system links, from the login on.
    std::unique_ptr<zq::ui::TdmTsData> dmTsData;
    // The e-invoice operators and the one channel registry the received
    // e-invoices fetch through, from the login on.
    std::unique_ptr<zq::echannels::TEArveChannels> EArveKanalid;
};

// The finance program's start-up over its modules.
using TKontiva2Program = zq::shell::TProgramWithModules<TKontiva2Modules>;

// Interactive start needs a display. nullopt when the program may start;
// otherwise the text to print: why not and how to run headless. Command mode
// ("-BACKGROUND") needs none (the caller then uses the offscreen platform).
std::optional<QString> kontiva2DisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::finance
