#include "finance/shell/main_menu_vkz.h"

#include "finance/shell/fmmain.h"
#include "finance/tax_ui/vkz_command.h"

namespace zq::finance {

void RunVUDAruSaksa(TfmMain& main) {
    if (main.mainData())
        zq::tax::RunGroupExport(*main.mainData(), &main);
}

void ShowVUDAruSaksaSetup(TfmMain& main) {
    if (main.mainData())
        zq::tax::OpenGroupExportSetup(*main.mainData(), &main);
}

} // namespace zq::finance
