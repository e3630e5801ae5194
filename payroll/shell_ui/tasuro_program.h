#pragma once

#include "shell/common/program_modules.h"
#include "shell/common/program_with_modules.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::persons {
class TdmIsikuKaardid;
}

namespace zq::payroll {

class TdmOtsijaPalk;
class TdmTooPalkFirma;
class TfmMainPalk;
class TLihtValik;
class TPalkDokumendiAknad;
template <class I> class TTooPalkFirmaLaen;
namespace dokseaded {
class TPalgaDokSeaded;
}
namespace epost {
class TPalgaEpost;
}

// The payroll program's modules: the shared ones, the main window and the
// company's payroll modules. The start-up makes them in their order and
// frees them in reverse. The members carry the names of the program-wide
// instances.
struct TTasuroModules : zq::shell::TProgramModules, zq::shell::TCompanyModules {
    TTasuroModules();
    ~TTasuroModules();

    static QString programTitle();
    // The command line, the update check, these modules in their order, the
    // login and the message loop; 1 also when the login failed on an error.
    int runSteps(zq::shell::TCMDComandHandler& handler, const QString& programFile,
                 const QStringList& arguments);

    // The document windows the link requests open; made before the main
    // window, which uses it.
    std::unique_ptr<TPalkDokumendiAknad> dokumendiAknad;
    std::unique_ptr<TfmMainPalk> fmMainPalk;
    // The modules of the open company, made in this order each time a
    // company is opened and freed in reverse before it is closed: their
    // transactions live on the company database. The payroll lookup broker
    // works on the company payroll module, so it follows it.
    std::unique_ptr<persons::TdmIsikuKaardid> dmIsikuKaardid;
    std::unique_ptr<TdmTooPalkFirma> dmTooPalkFirma;
    // The program's simple pick list, lent to the payroll module while the
    // module lives: the versions of a card or an order number and the
    // average-pay lists show in it.
    std::unique_ptr<TLihtValik> lihtValik;
    std::unique_ptr<TTooPalkFirmaLaen<TLihtValik>> lihtValikuLaen;
    // The payroll documents' settings and their mail, beside the payroll
    // module; the document windows get them.
    std::unique_ptr<dokseaded::TPalgaDokSeaded> palgaDokSeaded;
    std::unique_ptr<epost::TPalgaEpost> palgaEpost;
    std::unique_ptr<TdmOtsijaPalk> dmOtsijaPalk;

    void makeFirmaModules();
    void freeFirmaModules();
    void companyOpened() override { makeFirmaModules(); }
    void companyClosing() override { freeFirmaModules(); }
};

// The payroll program's start-up over its modules (program_with_modules.h).
using TTasuroProgram = zq::shell::TProgramWithModules<TTasuroModules>;

std::optional<QString> tasuroDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::payroll
