#pragma once

#include <QStringList>

#include <memory>

class QMdiArea;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}
namespace zq::banking {
class TdmZT5Com;
}

namespace zq::statements {

class TfmKujuAruVorm;
class TKujuAruSession;

// What the finance program hands a statement run: the services, the main
// data module (the open company, its chart and preferences), the statement
// session of the open company and where the windows go.
struct TKujuAruRunContext {
    zq::ui::TWindowServices& services;
    zq::ledger::TdmZQMainData& mainData;
    std::shared_ptr<TKujuAruSession> session;
    QMdiArea* area = nullptr;
    QWidget* owner = nullptr;
    zq::banking::TdmZT5Com* hub = nullptr;
};

// "Bilansid, kasumiaruanded, XBRL": the statement chooser over the general
// statements of the company's chart and the company's own, the run
// parameters, the calculation, and the result window. A list with a
// non-zero "_SKIP_PARAMS_DIALOG" runs the statement named by "OMA_YLD" and
// "ARU_ID" without dialogs (the parameter dialog only when it refuses the
// list's values) and leaves it in the value cache, published to the hub; a
// statement that is not there raises "Viga: ei leia aruannet '" +
// "Oma"/"Üld" + id + "'". The result window of an interactive run, else null.
TfmKujuAruVorm* ShowKujuAru(TKujuAruRunContext& context, QStringList* params = nullptr);

} // namespace zq::statements
