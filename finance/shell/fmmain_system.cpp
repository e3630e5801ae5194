// The commands of the main window's "Süsteem", "Baasandmed" and "Aknad"
// menus that open a dialog of their own or act on the windows.

#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "finance/shell/fmmain.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/autopost_ui/fmfirperlukust.h"
#include "shell/common/program_maindata_host.h"
#include "ui/attachments/fmmenetlusringid.h"

#include <QDesktopServices>
#include <QUrl>

using namespace zq::util;

namespace zq::finance {

void TfmMain::mnuPerioodideLukustamineClick() {
    if (m_services.mainData && m_services.mainData->isFirmaOpen())
        zq::autopost::ShowFirPerLukust(*m_services.mainData, 0, this);
}

void TfmMain::mnuTyypMenetlusringidClick() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return;
    // Built on first use and then kept, so the reader flag is fixed at that moment.
    // Valifirma1Click drops the window, and the next company gets a new one with the current
    // Lugeja.
    if (!m_fmMenetlusRingid)
        m_fmMenetlusRingid = std::make_shared<zq::ui::TfmMenetlusRingid>(*m_services.mainData, this,
                                                                         Lugeja != 0 ? 1 : 0, true);
    // The member has a more general type; this cast relies on the assignment above storing a
    // TfmMenetlusRingid.
    static_cast<zq::ui::TfmMenetlusRingid&>(*m_fmMenetlusRingid).exec();
}

// Null until the window is first used, and again after a company switch.
QWidget* TfmMain::MenetlusRingidWindow() const {
    return m_fmMenetlusRingid.get();
}

void TfmMain::Sulgekik1Click() {
    // A window that refuses to close just stays open; unlike in Valifirma1Click, nothing further
    // depends on the result.
    CloseAllChildren();
}

QString TfmMain::UserGuidesAddress() {
    const QString text = TUTF8IniFile(zq::maindata::GetMainIniFileName())
                             .ReadString(QString::fromLatin1(zq::maindata::kMainSection),
                                         QStringLiteral("KasutajajuhendidAadress"), QString())
                             .trimmed();
    if (!zq::shell::isWebAddress(text))
        return {};
    // Strict parsing does not repair malformed text, and an invalid QUrl becomes an empty string,
    // the same answer as for no usable address.
    return QUrl(text, QUrl::StrictMode).toString();
}

void TfmMain::mnuKasutajaJuhendidClick() {
    const QString address = UserGuidesAddress();
    // No usable address ends the command silently; only a failed opening raises an error.
    if (address.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl(address)))
        throw EZQError(_("Kasutajajuhendeid ei õnnestunud avada: ") + address);
}

} // namespace zq::finance
