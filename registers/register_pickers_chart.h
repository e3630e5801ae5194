#pragma once

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the simple lists the account dialog chooses from: the company's
// sub-account groups (PickAKGrupp), account types (PickKontoLiik) and
// account classes (PickKontoKlass). Each list opens on the request's search
// text and answers the chosen code with its name; a cancel answers nothing.
void installChartPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

// Installs the central database's chart-of-accounts kinds (PickKontoplaaniLiik,
// the typed text the kind to stand on; installChartPickers includes it), for
// the programs that design descriptions of any chart.
void installChartKindPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
