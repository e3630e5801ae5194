#pragma once

#include "shell/common/program_modules.h"
#include "shell/common/program_run.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::assets {

class TdmPohiVarad;
class TfmMainPV;

// The fixed-assets program's modules: the shared ones, the main window, the
// lookup broker and the fixed-assets module. The start-up makes them in
// their order and frees them in reverse.
struct TKestraModules : zq::shell::TProgramModules, zq::shell::TCompanyModules {
    TKestraModules();
    ~TKestraModules();

    std::unique_ptr<TfmMainPV> fmMainPV;
    // After a successful login.
    std::unique_ptr<zq::lookup::TdmOtsija> dmOtsija;
    // The fixed-assets module works on the open company's database: made
    // each time a company is opened, freed before it is closed.
    std::unique_ptr<TdmPohiVarad> dmPohiVarad;

    void makeFirmaModules();
    void freeFirmaModules();
    // The broker's pick lists, once the broker is made.
    void installPickers();
    void companyOpened() override { makeFirmaModules(); }
    void companyClosing() override { freeFirmaModules(); }
};

// The fixed-assets program's start-up: the command line, the update check,
// the modules in their order, the login and the message loop. Returns the
// exit code: the handler's result in command mode (-10 when the updater was
// started, -5 when the start failed), else 0, or 1 when the start or the
// login failed (the error box has shown why).
class TKestraProgram : public zq::shell::TProgramStart {
public:
    explicit TKestraProgram(QStringList arguments, QString programFile = {});

    // The modules while Run runs; nullptr before and after.
    const TKestraModules* Modules() const { return m_modules; }

private:
    int runSteps(zq::shell::TCMDComandHandler& handler) override;
    TKestraModules* m_modules = nullptr;
};

std::optional<QString> kestraDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::assets
