#pragma once

#include "core/util/edisecret.h"
#include "ledger/maindata/allkonto_partner_picker.h"
#include "ledger/partners/partnerdata_host.h"
#include "shell/common/fmsetupparams.h"
#include "shell/common/program_maindata_host.h"
#include "shell/common/program_run.h"
#include "shell/common/register_modules.h"
#include "ui/framework/window_services.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::ipc {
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
namespace zq::cardterminal {
class TLaduKaardiTerminal;
}
namespace zq::arireg {
class TAriregLookup;
}
namespace zq::partners {
class TdmPartnerData;
}
namespace zq::warehouse {
class TdmLaduMainData;
namespace pricelists {
class TdmHinnakirjad;
}
namespace artvar {
class TdmArtVar;
}
class TdmOtsijaLadu;
class TLDokWindowOpener;
} // namespace zq::warehouse
namespace zq::warehouse::doklog {
class TdmDokKirjad;
}

namespace zq::echannels {
struct TEArveChannels;
}
namespace zq::ui {
class TLangModuleZt5;
}

namespace zq::warehouse {

class TfmMainLadu;
struct TVarunaModules;

// What the warehouse program answers its windows: the open company's EDI
// client, and the partners' special-price printout through the warehouse
// print forms; the main window may not exist yet (null: no EDI client).
class TVarunaWindowProgram final : public zq::ui::TWindowProgram, public zq::ui::TPartEriHinnadPrint {
public:
    explicit TVarunaWindowProgram(TfmMainLadu* main)
        : m_main(main) {}
    bool EdiClientInUse() override;
    void PrintPartEriHinnad(QWidget* owner, int partId) override;

private:
    TfmMainLadu* m_main;
};

// The operators' keys among the company's parameters: masked, typed ones
// stored protected with the installation's key.
class TVarunaSetupParamSecrets final : public zq::shell::TSetupParamSecrets {
public:
    explicit TVarunaSetupParamSecrets(const QString& iniFileName);
    bool isSecret(const QString& paramName) const override;
    QString protect(const QString& plain) const override;

private:
    zq::util::TEdiSecretProtector m_protector;
};

// The warehouse program's side of the main data module: web addresses in
// the browser, and an unlinked sub-account's partner is chosen in the
// lookup broker's picker.
class TVarunaMainDataHost : public zq::shell::TProgramMainDataHost,
                            public zq::ledger::TAllkontoPartnerPicker {
public:
    explicit TVarunaMainDataHost(TVarunaModules& modules)
        : m_modules(modules) {}
    int PickPartnerForAllkonto(int allkontoNr, const QString& nimi, zq::db::Transaction& tr) override;

private:
    TVarunaModules& m_modules;
};

// The warehouse program's side of the partner module: the lookup broker's
// field picker, reached through the modules when the module asks (the
// broker is made after the partner module, which it builds on).
class TVarunaPartnerHost : public zq::partners::TPartnerDataHost {
public:
    explicit TVarunaPartnerHost(TVarunaModules& modules)
        : m_modules(modules) {}
    bool LookupForField(zq::db::Field& field, const QString& text) override;

private:
    TVarunaModules& m_modules;
};

// The warehouse program's modules. The start-up is their one owner: it makes
// them in the order of the members below and frees them in reverse; each
// module and window gets the ones it uses through its constructor. The
// members carry the names of the program-wide instances. A member stays
// empty when the start ended before its step.
struct TVarunaModules {
    TVarunaModules();
    ~TVarunaModules();
    TVarunaModules(const TVarunaModules&) = delete;
    TVarunaModules& operator=(const TVarunaModules&) = delete;

    // The language file, chosen first: every text after it is translated.
    std::unique_ptr<zq::ui::TLangModuleZt5> LangModuleZt5;
    // What the windows use; the modules below fill it as they are made.
    zq::ui::TWindowServices windows;
    std::unique_ptr<TVarunaWindowProgram> windowProgram;
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> MessageSender;
    std::unique_ptr<TVarunaSetupParamSecrets> setupParamSecrets;
    std::unique_ptr<TfmMainLadu> fmMainLadu;
    TVarunaMainDataHost mainDataHost{*this};
    std::unique_ptr<zq::ledger::TdmZQMainData> dmZQMainData;
    std::unique_ptr<zq::shell::TfZQPasword> fZQPasword;
    // After a successful login: the preferences window, which is also the
    // program's settings object, then the partner module and the warehouse
    // main data module built on it.
    std::unique_ptr<zq::shell::TfmEelistused> fmEelistused;
    // The one card terminal, reading its settings from the preferences.
    std::unique_ptr<zq::cardterminal::TLaduKaardiTerminal> KaardiTerminal;
    // The business register's client, made on its first use; the partner
    // module's register check asks it.
    std::unique_ptr<zq::arireg::TAriregLookup> AriregLookup;
    TVarunaPartnerHost partnerHost{*this};
    std::unique_ptr<zq::partners::TdmPartnerData> dmPartnerData;
    std::unique_ptr<TdmLaduMainData> dmLaduMainData;
    // The documents' e-mail forms and action log, beside the warehouse main
    // data module (whose search transaction the log writes on).
    std::unique_ptr<doklog::TdmDokKirjad> dmDokKirjad;
    std::unique_ptr<pricelists::TdmHinnakirjad> dmHinnakirjad;
    std::unique_ptr<artvar::TdmArtVar> dmArtVar;
    zq::shell::TRegisterModules registerModules;
    // The program's lookup broker with the warehouse kinds, and the maker of
    // the stock-document windows.
    std::unique_ptr<TdmOtsijaLadu> dmOtsija;
    // The e-invoice operators' channels and their registry.
    std::unique_ptr<zq::echannels::TEArveChannels> EArveKanalid;
    std::unique_ptr<TLDokWindowOpener> LDokWindows;
};

// The links the warehouse program takes from the suite's other programs:
// LDOK with an integer DOK_NR and a text DOK_TYYP, nothing else.
bool isKnownVarunaLink(const QString& link);

// The warehouse program's start-up: the command line, the update check, the
// modules in their order, the login and the message loop. Returns the exit
// code: the handler's result in command mode (-10 when the updater was
// started, -5 when the start failed), else 0, or 1 when the start failed
// (the error box has shown why).
class TVarunaProgram : public zq::shell::TProgramStart {
public:
    explicit TVarunaProgram(QStringList arguments, QString programFile = {});

    // The modules while Run runs; nullptr before and after.
    const TVarunaModules* Modules() const { return m_modules; }

private:
    int runSteps(zq::shell::TCMDComandHandler& handler) override;
    TVarunaModules* m_modules = nullptr;
};

std::optional<QString> varunaDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::warehouse
