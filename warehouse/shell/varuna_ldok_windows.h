#pragma once

#include "ui/framework/print_or_preview.h"
#include "warehouse/scale/autoscalesettings.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs_ui/ldok_kaaluseaded.h"

#include <functional>

#include <memory>

namespace zq::stockdocs {
struct TLDokWindowServices;
}
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting
namespace zq::ui {
struct TWindowServices;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::cardterminal {
class TLaduKaardiTerminal;
}
namespace zq::einvoice {
class EInvoiceChannels;
}

namespace zq::shell {
class TEelistusedSeaded;
}

namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::warehouse {

class TfmMainLadu;
namespace shell {
class TMainLaduWindow;
class TLaodokumentCommands;
class TKassadokumentCommands;
class TRetseptCommands;
class TLabelCommands;
} // namespace shell

// What the stock-document windows ask of the main window: its view as the
// command objects see it (the document types, the EDI binding, the owner of
// dialogs) and the command objects that open, make and derive documents,
// insert recipes and start label jobs. All outlive the windows' maker.
struct TLDokWindowsHosts {
    shell::TMainLaduWindow& main;
    shell::TLaodokumentCommands& laodokumendid;
    shell::TKassadokumentCommands& kassadokumendid;
    shell::TRetseptCommands& retsept;
    shell::TLabelCommands& labels;
};
// The same parts of the program's main window.
TLDokWindowsHosts ldokWindowsHosts(TfmMainLadu& main);

// The workstation's scale as the preferences hold it: offered when "Kaal
// olemas" is ticked and a scale type is set.
zq::scale::TAutoScaleSettings kaaluSeaded(const zq::shell::TEelistusedSeaded& seaded);

// The warehouse program's stock-document windows (TfmLDokMDI) for the main
// window: they get the program's services and the open company's document
// types, and open other documents through the main window's command objects.
class TVarunaLDokWindows : public TLDokWindowOpener, private zq::stockdocs::TLDokKaaluSeaded {
public:
    TVarunaLDokWindows(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dmZQMainData,
                       zq::lookup::TdmOtsija& dmOtsija, ledger::doklog::TdmDokKirjad& dokKirjad,
                       const TLDokWindowsHosts& hosts);
    ~TVarunaLDokWindows() override;

    QWidget* CreateLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                              zq::posting::LDokFullDesc& desc) override;
    zq::stockdocs::TdmLDokDesktop* DesktopOf(QWidget* window) const override;
    int TellOptOf(QWidget* window) const override;
    void UpdateControls(QWidget* window) override;
    void ShowCurrentRow(QWidget* window) override;
    // The stock-document picker of the windows' "Lisa" of extra costs: the
    // search list in its choice mode; the chosen head id, 0 when nothing was
    // chosen.
    int PickLDok();
    // The program's card terminal: windows made while it is switched on in
    // the preferences get the card-payment buttons.
    void setKaardiTerminal(zq::cardterminal::TLaduKaardiTerminal* terminal) { m_kaardiTerminal = terminal; }
    // The operators' registry the e-invoice sending of the windows uses.
    void setEInvoiceChannels(zq::einvoice::EInvoiceChannels* channels) { m_eInvoiceChannels = channels; }
    void ShowLDokSaldoArvutus(int mode) override;
    int FindProblemDok(int problemId, int mode, QString& dokTyyp, QString& tehLiik) override;

private:
    // The windows' host: their openings of other documents and the picker.
    class Host;
    zq::stockdocs::TLDokWindowServices& servicesForCompany();
    // The workstation's scale from the main window's preferences as they are
    // when F8 is pressed; none without preferences.
    zq::scale::TAutoScaleSettings KaaluSeaded() const override;

    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_dmZQMainData;
    zq::lookup::TdmOtsija& m_dmOtsija;
    ledger::doklog::TdmDokKirjad& m_dokKirjad;
    TLDokWindowsHosts m_hosts;
    // Made for the document types of the open company; made again when the
    // company (and with it the types) changed.
    std::unique_ptr<zq::stockdocs::TLDokWindowServices> m_windowServices;
    const zq::posting::TDokDescSets* m_madeFor = nullptr;
    zq::cardterminal::TLaduKaardiTerminal* m_kaardiTerminal = nullptr;
    zq::einvoice::EInvoiceChannels* m_eInvoiceChannels = nullptr;
    std::unique_ptr<Host> m_host;
    // Without a printer a print offers the preview, as every print of the
    // program does.
    zq::ui::TPrintOrPreviewGate m_printGate;
};

} // namespace zq::warehouse
