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

class TdmVDAru;
class TfmVDAru;

// The menu command "VD": asks the month (the owner keeps the dialog for the
// program run), computes the list with the wait cursor and either shows it
// in a window (a preview asked for, or rows with a problem) or saves it at
// once. The window when one was opened, else null.
TfmVDAru* RunVdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                       QMdiArea* area);

} // namespace zq::tax
