#pragma once

#include "shell/common/program_modules.h"
#include "shell/common/program_with_modules.h"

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

    static QString programTitle();
    // The command line, the update check, these modules in their order, the
    // login and the message loop; 1 also when the login failed on an error.
    int runSteps(zq::shell::TCMDComandHandler& handler, const QString& programFile,
                 const QStringList& arguments);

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

// The fixed-assets program's start-up over its modules (program_with_modules.h).
using TKestraProgram = zq::shell::TProgramWithModules<TKestraModules>;

std::optional<QString> kestraDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::assets
