#pragma once

#include "ui/framework/window_services.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::finance {
class TMessageSenderMrlTs;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::shell {
class TCMDComandHandler;
class TfZQPasword;
class TfmEelistused;
} // namespace zq::shell
namespace zq::ui {
class TdmTsData;
class TLangModuleZt5;
class TMySQLDataSetFilters;
} // namespace zq::ui
namespace zq::warehouse {
class TdmLaduMainData;
}

namespace zq::payroll {

class TdmIsikuKaardid;
class TdmOtsijaPalk;
class TdmTooPalkFirma;
class TfmMainPalk;

// The payroll program's modules. The start-up is their one owner: it makes
// them in the order of the members below and frees them in reverse; each
// module and window gets the ones it uses through its constructor. The
// members carry the names of the program-wide instances. A member stays
// empty when the start ended before its step.
struct TTasuroModules {
    TTasuroModules();
    ~TTasuroModules();
    TTasuroModules(const TTasuroModules&) = delete;
    TTasuroModules& operator=(const TTasuroModules&) = delete;

    std::unique_ptr<zq::ui::TLangModuleZt5> LangModuleZt5;
    // What the program's list windows and pick lists use.
    zq::ui::TWindowServices windows;
    std::unique_ptr<zq::ui::TMySQLDataSetFilters> DataSetFilters;
    std::unique_ptr<zq::finance::TMessageSenderMrlTs> MessageSender;
    std::unique_ptr<TfmMainPalk> fmMainPalk;
    std::unique_ptr<zq::ledger::TdmZQMainData> dmZQMainData;
    std::unique_ptr<zq::shell::TfZQPasword> fZQPasword;
    // After a successful login.
    std::unique_ptr<zq::shell::TfmEelistused> fmEelistused;
    std::unique_ptr<zq::warehouse::TdmLaduMainData> dmLaduMainData;
    std::unique_ptr<zq::ui::TdmTsData> dmTsData;
    // The modules of the open company, made in this order each time a
    // company is opened and freed in reverse before it is closed: their
    // transactions live on the company database. The payroll lookup broker
    // works on the company payroll module, so it follows it.
    std::unique_ptr<TdmIsikuKaardid> dmIsikuKaardid;
    std::unique_ptr<TdmTooPalkFirma> dmTooPalkFirma;
    std::unique_ptr<TdmOtsijaPalk> dmOtsijaPalk;

    void makeFirmaModules();
    void freeFirmaModules();
};

// The payroll program's start-up: the command line, the update check, the
// modules in their order, the login and the message loop. Returns the exit
// code: the handler's result in command mode (-10 when the updater was
// started, -5 when the start failed), else 0, or 1 when the start or the
// login failed (the error box has shown why).
class TTasuroProgram {
public:
    explicit TTasuroProgram(QStringList arguments, QString programFile = {});
    int Run();

    // A program installs the windowed dialogs; a caller that installed its
    // own (tests) turns this off.
    bool InstallDialogs = true;
    // The modules while Run runs; nullptr before and after.
    const TTasuroModules* Modules() const { return m_modules; }

private:
    int runSteps(zq::shell::TCMDComandHandler& handler);
    QStringList m_arguments;
    QString m_programFile;
    TTasuroModules* m_modules = nullptr;
};

std::optional<QString> tasuroDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::payroll
