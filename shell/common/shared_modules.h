#pragma once

#include "ui/framework/card_window_states.h"
#include "ui/framework/window_services.h"

#include <functional>
#include <memory>

namespace zq::db {
class Transaction;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::arireg {
class TAriregLookup;
}
namespace zq::partners {
class TPartnerDataHost;
}
namespace zq::ui {
class TLangModuleZt5;
}

namespace zq::shell {

// The modules every program of the suite makes after the login on the main
// data module, in this order: the business register's client, the partner
// module, the warehouse main data module built on it, the price lists and
// the item properties beside it, and the registers' modules (the item
// card's packaging materials, then the item details whose sales packaging
// names them, the terms: payment and delivery terms, extra-cost kinds, a
// partner's discounts, and the distance-sale VAT registrations). Each
// program's modules struct starts from this one and adds its own around it;
// the program's start-up makes the set once (makeSharedModules) and frees it
// in reverse (releaseSharedModules) after the modules it built on it. The
// windows get each module through the program's one window services set
// while the module exists. A member stays empty when the start ended before
// the step.
struct TSharedModules {
    // A deleted choice value of an item property replaced by another of its
    // type: the chosen id, 0 when nothing was chosen.
    using TArtVarVarChooser = std::function<int(int tyypId, zq::db::Transaction& tr)>;

    TSharedModules();
    ~TSharedModules();
    TSharedModules(const TSharedModules&) = delete;
    TSharedModules& operator=(const TSharedModules&) = delete;

    // The language file, chosen first and gone last: every text after it
    // is translated, and with "-savelang" it writes what every window of
    // the run showed.
    std::unique_ptr<zq::ui::TLangModuleZt5> LangModuleZt5;
    // What the windows use; the program's modules fill it as they are made
    // and empty it before they go.
    zq::ui::TWindowServices windows;
    // The business register's client, made on its first use; the partner
    // module's register check asks it.
    std::unique_ptr<zq::arireg::TAriregLookup> AriregLookup;
    std::unique_ptr<zq::partners::TdmPartnerData> dmPartnerData;
    std::unique_ptr<zq::ledger::TdmLaduMainData> dmLaduMainData;
    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> dmHinnakirjad;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> dmArtVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> dmPakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> dmArtDetails;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> dmTingimused;
    std::unique_ptr<zq::ledger::kaugmyyk::TdmKaugMyykKmReg> dmKaugMyykKmReg;
    // The item and partner cards' last page and size, kept while the
    // program runs (lent to the windows with the modules).
    zq::ui::TCardWindowStates CardStates;

    // The program's side of the partner module (none: the business register
    // only) and its choice-value picker of the item properties (none: a
    // deleted choice value is a plain delete). The warehouse main data
    // module reads the open company's settings each time a company is
    // opened, the first one (opened by the login) at once. Each module is
    // lent to the windows (windows) as it is made.
    void makeSharedModules(zq::ledger::TdmZQMainData& dmZQMainData,
                           zq::partners::TPartnerDataHost* partnerHost,
                           TArtVarVarChooser chooseArtVarVar = {});
    // Frees them in reverse; nobody keeps pointing at a module that goes.
    void releaseSharedModules();
};

} // namespace zq::shell
