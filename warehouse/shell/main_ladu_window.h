#pragma once

#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}
namespace zq::shell {
class TMainClientArea;
}
namespace zq::stockdocs {
class TDokDescSets;
}
namespace zq::einvoice {
class EInvoiceChannels;
}
namespace zq::warehouse {
class TdmLaduMainData;
class TdmOtsijaLadu;
} // namespace zq::warehouse

namespace zq::warehouse::shell {

// What a menu's commands ask of the main window: the open company's modules
// (null while none is open), the modes of the user's run, and the MDI area
// their windows go to. The main window hands it to the command objects it
// owns; it outlives them.
class TMainLaduWindow {
public:
    virtual zq::ledger::TdmZQMainData* mainData() const = 0;
    virtual TdmLaduMainData* ladu() const = 0;
    virtual zq::ui::TWindowServices* windowServices() const = 0;
    virtual TdmOtsijaLadu* otsija() const = 0;
    // The open company's document types; null while none is open.
    virtual zq::stockdocs::TDokDescSets* dokTypes() const = 0;
    // The e-invoice operators' channels the program set up; null: none.
    virtual zq::einvoice::EInvoiceChannels* eInvoiceChannels() const = 0;
    // The reader mode of the user (0: may change) and that of the item list.
    virtual int readerMode() const = 0;
    virtual int itemListReaderMode() const = 0;
    virtual bool isAdminRole() const = 0;
    // The owner of the commands' dialogs: the main window.
    virtual QWidget* dialogOwner() = 0;
    virtual zq::shell::TMainClientArea& clientArea() = 0;
    // A new child of the MDI area, or a shown one brought forward.
    virtual void showMDIChild(QWidget* form) = 0;
    // A kept child brought forward (restored when minimised); false when
    // none is kept, so that the caller makes it.
    virtual bool bringMDIChildForward(QWidget* kept) = 0;
    // The stock document's window, as the main window opens it.
    virtual void openLDok(int headId) = 0;

protected:
    ~TMainLaduWindow() = default;
};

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
