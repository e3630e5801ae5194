#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TDokDescSets;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::stocktaking {

struct InvValikuTingimused;

// What the stocktaking windows need of the program: the window services,
// the main data module, and the main window's making and opening of acts.
struct TInvAknadServices {
    zq::ui::TWindowServices& window;
    zq::ledger::TdmZQMainData& dmZQMainData;
    // The lookup broker and the company's document types the act's stock
    // documents are made with.
    zq::lookup::TdmOtsija* dmOtsija = nullptr;
    zq::stockdocs::TDokDescSets* dokDescSets = nullptr;
    // Makes a new act of the conditions and opens it in its window; the
    // new act's id.
    std::function<int(const InvValikuTingimused& tingimused)> TeeUusAkt;
    // Opens the act in its window (an open one brought to the front).
    std::function<QWidget*(int invPaisId, int invTyyp)> OpenInvAkt;
    // Opens the stock document in its window, moved to the document row
    // with that id when readId is above 0.
    std::function<void(int headId, int readId)> OpenLDok;
    // Whether the act search keeps its values: the preference "Salvesta
    // inv.akti otsing"; unset: off.
    std::function<bool()> KeepSearches;
    // Shows a modal dialog; unset: exec().
    std::function<int(QDialog&)> RunModal;
    int runModal(QDialog& dialog) const;
};

} // namespace zq::stocktaking
