// "Süsteem" › "Oma firma andmed" (the open company's card, its
// "Pangakontod" the own bank accounts), "Loenda dokumendiread" and
// "Hooldustoimingud" › "Puhasta" (the invalid versions of documents and
// entries deleted, only for the administrator of a company that allows it).

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmfirma.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/systeem_commands.h"

#include <QWidget>

namespace zq::warehouse::shell {

using zq::util::_;

void TSysteemCommands::Firmaandmed1Click() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return;
    zq::util::TMyHourGlassSQL hourGlass;
    zq::shell::ShowOmaFirmaAndmed(*dm, m_main.dialogOwner(), [this] { Pangakontod1Click(); });
}

void TSysteemCommands::Loendadokmendiread1Click() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return;
    int seeKuu = 0, eelmKuu = 0, varem = 0;
    {
        zq::util::TMyHourGlassSQL hourGlass;
        dm->CountDokRead(seeKuu, eelmKuu, varem);
    }
    zq::util::getUserDialogs().ShowMessage(
        zq::util::MessageKind::Information,
        _("Lisandunud dokumendiridu:") + _("\nSee kuu: ") + QString::number(seeKuu) + _("\nEelmine kuu: ") +
            QString::number(eelmKuu) + _("\nVarem kokku: ") + QString::number(varem),
        m_main.dialogOwner()->windowTitle());
}

void TSysteemCommands::mnuPuhastaDokClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    // Only the administrator of a company that allows it sees the command.
    if (!dm || !m_main.isAdminRole() || !dm->Flags().PuhastaDokLubatud)
        return;
    zq::util::DialogQuestion q;
    q.text = _("Kustutame ladokumentide ja kannete mittekehtivad (sh kinnitamata) versioonid?\n\n"
               "NB! Kustutamine on lõplik, tegevus ei ole tagasi pööratav!");
    q.caption = m_main.dialogOwner()->windowTitle();
    q.buttons = zq::util::DialogButtons::OkCancel;
    q.icon = zq::util::MessageKind::Warning;
    q.defaultAnswer = zq::util::DialogAnswer::Cancel;
    if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
        return;
    zq::util::TMyHourGlassSQL hourGlass;
    dm->RunPuhastaDok();
}

} // namespace zq::warehouse::shell
