#include "warehouse/cardterminal_ui/ladukaarditerminal.h"

#include "shell/common/fmeelistused.h"
#include "warehouse/cardterminal/tshekiprinterladu.h"
#include "warehouse/cardterminal_ui/fdlgkaardimakse.h"

namespace zq::cardterminal {

// The settings the client reads, as the preferences hold them after their
// last OK (the address as typed; the client adds the default port).
class TLaduKaardiTerminal::Seaded : public IKaardiTerminaliSeaded {
public:
    explicit Seaded(shell::TfmEelistused& preferences)
        : m_preferences(preferences) {}
    bool IsKaardiTerminalOlemas() const override { return m_preferences.IsKaardiTerminalOlemas(); }
    QString GetPosXMLURL() const override { return m_preferences.GetPosXMLURL(); }
    bool IsPosXMLTrace() const override { return m_preferences.IsPosXMLTrace(); }
    bool IsKviitungRullPrinteriga() const override { return m_preferences.IsKviitungRullPrinteriga(); }

private:
    shell::TfmEelistused& m_preferences;
};

TLaduKaardiTerminal::TLaduKaardiTerminal(shell::TfmEelistused& preferences, QWidget* dialogParent)
    : m_preferences(preferences)
    , m_seaded(std::make_unique<Seaded>(preferences))
    , m_printer(std::make_unique<TdmTshekiPrinterLadu>(preferences.GetMainIniFileName()))
    , m_terminal(std::make_unique<TKaardiTerminal>()) {
    m_terminal->Settings = m_seaded.get();
    m_terminal->User = nullptr;
    m_terminal->setDialogFactory(kaardiMakseDialogFactory(dialogParent));
    preferences.setKaardiTerminaliKlient(this);
}

TLaduKaardiTerminal::~TLaduKaardiTerminal() {
    m_preferences.setKaardiTerminaliKlient(nullptr);
}

void TLaduKaardiTerminal::testConnection(const QString& address) {
    m_terminal->TestTerminal(address);
}

void TLaduKaardiTerminal::requestParameters() {
    m_terminal->RequestParameters(QString());
}

void TLaduKaardiTerminal::reloadPrinter() {
    m_printer->LoadSettings();
}

bool TLaduKaardiTerminal::IsKaardiTerminalOlemas() const {
    return m_seaded->IsKaardiTerminalOlemas();
}

} // namespace zq::cardterminal
