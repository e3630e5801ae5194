#pragma once

#include "warehouse/subledger_ui/fmreskontrakanne.h"

#include <functional>

class QLabel;

namespace zq::subledger {

// The sub-ledger of one partner: the partner line above the frame. A
// document's write asked to show its result opens it over the engine's own
// module; a later write through the same module reuses it.
class TfmReskontraKanneYhele : public TfmReskontraKanne {
    Q_OBJECT
public:
    TfmReskontraKanneYhele(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                           TReskontraDokOpener* opener = nullptr);

    // The partner line and the caption from the module's partner.
    void ShowPartnerInfo() override;

private:
    QLabel* lbFirmaAndmed = nullptr;
};

// Shows the module's one-partner window, creating and binding it when the
// module has none: the partner line, the caption and the partner's lists;
// show puts a new window on the screen (the program's MDI area); a new
// window's rows open their documents through opener (null: none opens).
void ShowReskontraKanneYhele(zq::ui::TWindowServices& services, TdmReskontraKanne& dm,
                             const std::function<void(QWidget*)>& show,
                             TReskontraDokOpener* opener = nullptr);

} // namespace zq::subledger
