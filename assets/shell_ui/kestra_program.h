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
namespace zq::lookup {
class TdmOtsija;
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

namespace zq::assets {

class TdmPohiVarad;
class TfmMainPV;

// The fixed-assets program's modules. The start-up is their one owner: it
// makes them in the order of the members below and frees them in reverse;
// each module and window gets the ones it uses through its constructor. A
// member stays empty when the start ended before its step.
struct TKestraModules {
    TKestraModules();
    ~TKestraModules();
    TKestraModules(const TKestraModules&) = delete;
    TKestraModules& operator=(const TKestraModules&) = delete;

    std::unique_ptr<zq::ui::TLangModuleZt5> LangModuleZt5;
    // What the program's list windows and pick lists use.
    zq::ui::TWindowServices windows;
    std::unique_ptr<zq::ui::TMySQLDataSetFilters> DataSetFilters;
    std::unique_ptr<zq::finance::TMessageSenderMrlTs> MessageSender;
    std::unique_ptr<TfmMainPV> fmMainPV;
    std::unique_ptr<zq::ledger::TdmZQMainData> dmZQMainData;
    std::unique_ptr<zq::shell::TfZQPasword> fZQPasword;
    // After a successful login.
    std::unique_ptr<zq::shell::TfmEelistused> fmEelistused;
    std::unique_ptr<zq::lookup::TdmOtsija> dmOtsija;
    std::unique_ptr<zq::warehouse::TdmLaduMainData> dmLaduMainData;
    std::unique_ptr<zq::ui::TdmTsData> dmTsData;
    // The fixed-assets module works on the open company's database: made
    // each time a company is opened, freed before it is closed.
    std::unique_ptr<TdmPohiVarad> dmPohiVarad;

    void makeFirmaModules();
    void freeFirmaModules();
};

// The fixed-assets program's start-up: the command line, the update check,
// the modules in their order, the login and the message loop. Returns the
// exit code: the handler's result in command mode (-10 when the updater was
// started, -5 when the start failed), else 0, or 1 when the start or the
// login failed (the error box has shown why).
class TKestraProgram {
public:
    explicit TKestraProgram(QStringList arguments, QString programFile = {});
    int Run();

    // A program installs the windowed dialogs; a caller that installed its
    // own (tests) turns this off.
    bool InstallDialogs = true;
    // The modules while Run runs; nullptr before and after.
    const TKestraModules* Modules() const { return m_modules; }

private:
    int runSteps(zq::shell::TCMDComandHandler& handler);
    QStringList m_arguments;
    QString m_programFile;
    TKestraModules* m_modules = nullptr;
};

std::optional<QString> kestraDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::assets
