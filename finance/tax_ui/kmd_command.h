#pragma once

#include <functional>

class QMdiArea;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::tax {

class TfmKMD_INF;

// The menu command "KMD": asks the month, the year and whether the annex
// lists only partners from the threshold, finds the return type in use on
// the month's last day and opens the VAT return window on it (in the area
// when one is given). Returns the window, or null when cancelled.
TfmKMD_INF* RunKmdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                          QMdiArea* area, std::function<void(int headId)> showKanne);

} // namespace zq::tax
