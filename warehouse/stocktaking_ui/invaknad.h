#pragma once

class QDialog;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::posting {
class TDokDescSets;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::stocktaking {

struct InvValikuTingimused;

// What the stocktaking windows ask of the main window: its making and
// opening of acts and stock documents, and its dialogs. It outlives the
// windows.
class TInvAknadHost {
public:
    virtual ~TInvAknadHost() = default;
    // Makes a new act of the conditions and opens it in its window; the
    // new act's id.
    virtual int TeeUusAkt(const InvValikuTingimused& tingimused) = 0;
    // Opens the act in its window (an open one brought to the front).
    virtual QWidget* OpenInvAkt(int invPaisId, int invTyyp) = 0;
    // Opens the stock document in its window, moved to the document row
    // with that id when readId is above 0.
    virtual void OpenLDok(int headId, int readId) = 0;
    // Whether the act search keeps its values: the preference "Salvesta
    // inv.akti otsing".
    virtual bool KeepSearches() = 0;
    // Shows a modal dialog.
    virtual int RunModal(QDialog& dialog) = 0;
};

// What the stocktaking windows need of the program: the window services,
// the main data module, and the main window.
struct TInvAknadServices {
    zq::ui::TWindowServices& window;
    zq::ledger::TdmZQMainData& dmZQMainData;
    // The lookup broker and the company's document types the act's stock
    // documents are made with.
    zq::lookup::TdmOtsija* dmOtsija = nullptr;
    zq::posting::TDokDescSets* dokDescSets = nullptr;
    // Null: no act is made ("Inventuuriakti akent selles programmis ei
    // ole") or opened, no stock document is opened, the act search keeps
    // no values and a dialog is shown with exec().
    TInvAknadHost* host = nullptr;
    // Shows the dialog through the host; without one, exec().
    int runModal(QDialog& dialog) const;
};

} // namespace zq::stocktaking
