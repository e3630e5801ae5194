#pragma once

#include "shell/common/fmeelistused.h"
#include "warehouse/cardterminal/kaarditerminal.h"

#include <memory>

class QWidget;

namespace zq::cardterminal {

class TdmTshekiPrinterLadu;

// The warehouse program's one card terminal: the client, which reads its
// settings from the preferences, the till's receipt printer, and the waiting
// dialogs parented to the main window. The program's start-up owns it and
// hands it to the stock-document windows; while it lives the preferences'
// "Test", loading and saving talk to the terminal through it.
class TLaduKaardiTerminal : private shell::TKaardiTerminaliKlient {
public:
    TLaduKaardiTerminal(shell::TfmEelistused& preferences, QWidget* dialogParent);
    ~TLaduKaardiTerminal();
    TLaduKaardiTerminal(const TLaduKaardiTerminal&) = delete;
    TLaduKaardiTerminal& operator=(const TLaduKaardiTerminal&) = delete;

    TKaardiTerminal& Terminal() { return *m_terminal; }
    TdmTshekiPrinterLadu& Printer() { return *m_printer; }
    // "Kaardimakse terminal olemas" of the preferences.
    bool IsKaardiTerminalOlemas() const;

private:
    class Seaded;
    // What the preferences ask of the terminal.
    void testConnection(const QString& address) override;
    void requestParameters() override;
    void reloadPrinter() override;

    shell::TfmEelistused& m_preferences;
    std::unique_ptr<Seaded> m_seaded;
    std::unique_ptr<TdmTshekiPrinterLadu> m_printer;
    std::unique_ptr<TKaardiTerminal> m_terminal;
};

} // namespace zq::cardterminal
