#pragma once

#include "shell/common/program_run.h"

#include <QScopeGuard>
#include <QString>
#include <QStringList>

namespace zq::shell {

class TCMDComandHandler;

// A program's start-up over its modules struct: Run makes the modules, runs
// their start-up steps (TModules::runSteps with the program file and the
// command line) and frees them in reverse when the steps end, however they
// end. The steps' result is the exit code: the handler's result in command
// mode (-10 when the updater was started, -5 when the start failed), else 0,
// or 1 when the start failed (the error box has shown why). The title is
// TModules::programTitle. While the steps run, Modules shows the modules (a
// test or a watchdog reads the main window through it); before and after it
// is nullptr, so nobody reaches a module that is gone.
template <class TModules> class TProgramWithModules final : public TProgramStart {
public:
    explicit TProgramWithModules(QStringList arguments, QString programFile = {})
        : TProgramStart(std::move(arguments), std::move(programFile), TModules::programTitle()) {}

    const TModules* Modules() const { return m_modules; }

private:
    int runSteps(TCMDComandHandler& handler) override {
        TModules modules;
        m_modules = &modules;
        const auto forget = qScopeGuard([this] { m_modules = nullptr; });
        return modules.runSteps(handler, m_programFile, m_arguments);
    }

    TModules* m_modules = nullptr;
};

} // namespace zq::shell
