#pragma once

#include "posting/docdesc/docdescset.h"

#include <QString>

#include <memory>

class QWidget;

namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::warehouse {

// How the main window makes and recognises its stock-document windows: the
// window kind lives in a library above the shell, so the start-up hands the
// main window this small maker.
class TLDokWindowOpener {
public:
    virtual ~TLDokWindowOpener() = default;
    // A window over the engine (which it takes over) for the type; shown by
    // the caller as a child of the main window.
    virtual QWidget* CreateLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                      zq::posting::LDokFullDesc& desc) = 0;
    // The engine a window shows; null for any other window.
    virtual zq::stockdocs::TdmLDokDesktop* DesktopOf(QWidget* window) const = 0;
    // The order option (TELL_OPT) of the type a stock-document window shows;
    // 0 for any other window.
    virtual int TellOptOf(QWidget* /*window*/) const { return 0; }
    // Brings the window's controls up to its document's state.
    virtual void UpdateControls(QWidget* /*window*/) {}
    // Puts the window's rows grid on the row its engine's rows stand on.
    virtual void ShowCurrentRow(QWidget* /*window*/) {}
    // The stock documents' registers of the main window's menus: the
    // balance-calculation definitions (mode 0 editable, else read-only), and
    // the finder of faulty documents, which answers the chosen head id with
    // its codes, or -1.
    virtual void ShowLDokSaldoArvutus(int /*mode*/) {}
    virtual int FindProblemDok(int /*problemId*/, int /*mode*/, QString& /*dokTyyp*/, QString& /*tehLiik*/) {
        return -1;
    }
};

} // namespace zq::warehouse
