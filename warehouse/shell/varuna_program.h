#pragma once

#include "core/util/edisecret.h"
#include "shell/common/broker_hosts.h"
#include "shell/common/fmsetupparams.h"
#include "shell/common/program_with_modules.h"
#include "shell/common/shared_modules.h"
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
namespace zq::warehouse {
class TdmOtsijaLadu;
class TLDokWindowOpener;
} // namespace zq::warehouse
namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::echannels {
struct TEArveChannels;
}
namespace zq::ui {
class TLangModuleZt5;
class TTxtOutputModules;
} // namespace zq::ui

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

// The warehouse program's modules: the suite's shared modules (the base),
// made after the card terminal, and the program's own. The start-up is their
// one owner: it makes them in the order of the members below and frees them
// in reverse; each module and window gets the ones it uses through its
// constructor. The members carry the names of the program-wide instances. A
// member stays empty when the start ended before its step.
struct TVarunaModules : zq::shell::TSharedModules {
    TVarunaModules();
    ~TVarunaModules();

    std::unique_ptr<TVarunaWindowProgram> windowProgram;
    // The export and print commands of the list and document windows.
    std::unique_ptr<zq::ui::TTxtOutputModules> txtOutput;
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> MessageSender;
    std::unique_ptr<TVarunaSetupParamSecrets> setupParamSecrets;
    std::unique_ptr<TfmMainLadu> fmMainLadu;
    // The main data module's and the partner module's side: the lookup
    // broker's pickers (the broker is made after the partner module, which
    // it builds on).
    zq::shell::TBrokerMainDataHost mainDataHost{[this]() -> zq::lookup::TdmOtsija* { return broker(); }};
    std::unique_ptr<zq::ledger::TdmZQMainData> dmZQMainData;
    std::unique_ptr<zq::shell::TfZQPasword> fZQPasword;
    // After a successful login: the preferences window, which is also the
    // program's settings object, then the shared modules (the partner module
    // and the warehouse main data module built on it).
    std::unique_ptr<zq::shell::TfmEelistused> fmEelistused;
    // The one card terminal, reading its settings from the preferences.
    std::unique_ptr<zq::cardterminal::TLaduKaardiTerminal> KaardiTerminal;
    zq::shell::TBrokerPartnerHost partnerHost{[this]() -> zq::lookup::TdmOtsija* { return broker(); }};
    // The documents' e-mail forms and action log, beside the warehouse main
    // data module (whose search transaction the log writes on).
    std::unique_ptr<ledger::doklog::TdmDokKirjad> dmDokKirjad;
    // The program's lookup broker with the warehouse kinds, and the maker of
    // the stock-document windows.
    std::unique_ptr<TdmOtsijaLadu> dmOtsija;
    // The e-invoice operators' channels and their registry.
    std::unique_ptr<zq::echannels::TEArveChannels> EArveKanalid;
    std::unique_ptr<TLDokWindowOpener> LDokWindows;

    // The lookup broker as the hosts reach it; nullptr while there is none.
    zq::lookup::TdmOtsija* broker() const;

    static QString programTitle();
    // The command line, the update check, these modules in their order
    // (the card terminal before the shared ones), the login and the message
    // loop.
    int runSteps(zq::shell::TCMDComandHandler& handler, const QString& programFile,
                 const QStringList& arguments);
};

// The links the warehouse program takes from the suite's other programs:
// LDOK with an integer DOK_NR and a text DOK_TYYP, nothing else.
bool isKnownVarunaLink(const QString& link);

// The warehouse program's start-up over its modules.
using TVarunaProgram = zq::shell::TProgramWithModules<TVarunaModules>;

std::optional<QString> varunaDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);

} // namespace zq::warehouse
