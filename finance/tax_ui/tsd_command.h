#pragma once

class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::tax {

// The menu command "TSD (elektrooniline)": asks the parameters (the owner
// keeps the dialog for the program run), computes the declaration with the
// wait cursor and, when that succeeds, offers the parts and the file.
void RunTsdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner);

} // namespace zq::tax
