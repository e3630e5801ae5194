#include "warehouse/shell/aknad_commands.h"

#include "shell/common/main_client_area.h"
#include "shell/common/main_window_parts.h"
#include "warehouse/shell/main_ladu_window.h"

namespace zq::warehouse::shell {

void TAknadCommands::Krvuti1Click() {
    zq::shell::arrangeMdiChildrenSideBySide(m_main.clientArea());
}

void TAknadCommands::mnuAknadKohakutiClick() {
    zq::shell::arrangeMdiChildrenAbove(m_main.clientArea());
}

void TAknadCommands::Hunnikusse1Click() {
    zq::shell::cascadeMdiChildren(m_main.clientArea());
}

// Every child asked to close, the last first; one that refuses stays.
void TAknadCommands::Sulgekik1Click() {
    zq::shell::closeMdiChildren(m_main.clientArea());
}

} // namespace zq::warehouse::shell
