#pragma once

#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <memory>

class QMdiSubWindow;

namespace zq::posting {
class TDokDescSets;
template <class TForm> class FullDocDesc;
} // namespace zq::posting

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class TfmMDIBaas;
struct TWindowServices;
} // namespace zq::ui
namespace zq::shell {
class TMainClientArea;
class TfmEelistused;
} // namespace zq::shell
namespace zq::reports {
class TfmSynnipaevadAru;
}
namespace zq::ui {
class LDokForm;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
class TfmLDokMDI;
} // namespace zq::stockdocs
namespace zq::einvoice {
class EInvoiceChannels;
}
namespace zq::edoc {
class TTelemaClientBinding;
}
namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::warehouse {
class TdmOtsijaLadu;
class TfmResMaksmataArvedAru;
class TLDokWindowOpener;
} // namespace zq::warehouse
namespace zq::ledger {
class TdmLaduMainData;
} // namespace zq::ledger

namespace zq::warehouse::shell {

// What a menu's commands ask of the main window: the open company's modules
// (null while none is open), the modes of the user's run, and the MDI area
// their windows go to. The main window hands it to the command objects it
// owns; it outlives them.
class TMainLaduWindow {
public:
    virtual zq::ledger::TdmZQMainData* mainData() const = 0;
    virtual ledger::TdmLaduMainData* ladu() const = 0;
    virtual zq::ui::TWindowServices* windowServices() const = 0;
    virtual TdmOtsijaLadu* otsija() const = 0;
    // The open company's document types; null while none is open.
    virtual zq::posting::TDokDescSets* dokTypes() const = 0;
    // The e-invoice operators' channels the program set up; null: none.
    virtual zq::einvoice::EInvoiceChannels* eInvoiceChannels() const = 0;
    // The user's preferences; null before the login.
    virtual zq::shell::TfmEelistused* preferences() const = 0;
    // A stored description was saved: the cached print forms and document
    // types are read again.
    virtual void refreshDokTypes() = 0;
    // The documents' e-mail forms and action log; null while none is open.
    virtual ledger::doklog::TdmDokKirjad* dokKirjad() const = 0;
    // The reader mode of the user (0: may change) and that of the item list.
    virtual int readerMode() const = 0;
    virtual int itemListReaderMode() const = 0;
    virtual bool isAdminRole() const = 0;
    // A run of the program's command mode: nothing waits for the user.
    virtual bool isCommandMode() const = 0;
    // The owner of the commands' dialogs: the main window.
    virtual QWidget* dialogOwner() = 0;
    virtual zq::shell::TMainClientArea& clientArea() = 0;
    // A new child of the MDI area, or a shown one brought forward.
    virtual void showMDIChild(QWidget* form) = 0;
    // A kept child brought forward (restored when minimised); false when
    // none is kept, so that the caller makes it.
    virtual bool bringMDIChildForward(QWidget* kept) = 0;
    // The maker of the stock-document windows and their lists; null in a
    // program without them.
    virtual TLDokWindowOpener* ldokOpener() const = 0;
    // The stock document's window (versioon 0: the valid one), as the main
    // window opens it.
    virtual void openLDok(int headId, int versioon) = 0;
    // The cash document's valid version in its window.
    virtual void openRDok(int headId) = 0;
    // The stock document's window with its rows moved to the row id, or to
    // the row number a row keeps from version to version.
    virtual void openLDokAtRow(int headId, int readId) = 0;
    virtual void openLDokAtRowNumber(int headId, int reaNum) = 0;
    // The engine's document in a new window, which takes the engine; null
    // (the engine left with the caller) when the company has no such type.
    virtual zq::stockdocs::TfmLDokMDI* showLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine) = 0;
    // The engine's document in a new window of the description, which takes
    // the engine; null when the program makes no window of it.
    virtual QWidget* showLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                    zq::posting::FullDocDesc<zq::ui::LDokForm>& desc) = 0;
    // The head id of the document a stock-document window shows; 0 for any
    // other window.
    virtual int ldokHeadIdOf(QWidget* window) const = 0;
    // The entry in the finance program for the same company.
    virtual void openKanneInFinance(int kandeNr) = 0;
    // The document of the class (stock, cash ...) in its window.
    virtual void openDokByClass(int id, int dokKlass) = 0;
    // The designer on a stored print form (source 1 the central store).
    virtual void editTrykivorm(int source, int vormId, int dokKlass) = 0;
    // A new unpaid-invoices report window over the open company.
    virtual TfmResMaksmataArvedAru* createResMaksmataArvedAru() = 0;
    // The birthdays report window, and the to-do list over the program's
    // one to-do module (made when first asked for).
    virtual zq::reports::TfmSynnipaevadAru* createSynnipaevadAru() = 0;
    virtual void createTodoListData() = 0;
    virtual QWidget* createTodoList() = 0;
    // The open company's EDI client binding (made on first use); null
    // without an open company.
    virtual zq::edoc::TTelemaClientBinding* telemaBinding() = 0;

protected:
    ~TMainLaduWindow() = default;
};

// A kept child of the MDI area comes forward: restored when minimised,
// shown and made the active one.
void raiseSubWindow(QMdiSubWindow& sub);

// A stock-document engine of the open company, over its ladu main data and
// document types, for a document made elsewhere (an import); raises while no
// company is open.
std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newLDokEngine(TMainLaduWindow& main);
// The window of such a document by its type's description, shown; null when
// the type has none.
zq::ui::TfmMDIBaas* showNewLDokWindow(TMainLaduWindow& main,
                                      std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine);

// A menu item that runs a command of a menu's command object through the
// one guard of the slots: a failure is shown and the program goes on.
template <class Commands>
QAction* addMenuCommand(QMenu* menu, const QString& caption, const char* name, QObject* context,
                        Commands& commands, void (Commands::*command)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    zq::ui::connectGuarded(a, &QAction::triggered, context, [&commands, command] { (commands.*command)(); });
    return a;
}

} // namespace zq::warehouse::shell
