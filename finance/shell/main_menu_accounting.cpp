#include "finance/shell/main_menu_accounting.h"

#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/fmintrvahepkoostampar.h"
#include "finance/shell/fmmain.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::finance {

void RunIntrVahepKandedCommand(TfmMain& main) {
    if (!main.mainData() || !main.windowServices())
        return;
    // One dialog for the program run: it shows what was typed last.
    auto* dialog = main.findChild<TfmIntrVahepKoostamPar*>(QStringLiteral("fmIntrVahepKoostamPar"),
                                                           Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new TfmIntrVahepKoostamPar(*main.windowServices(), &main);
    if (dialog->exec() != QDialog::Accepted)
        return;
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    main.mainData()->MakeInterestEntries(dialog->Leping, true, false, dialog->Kuupaev);
}

} // namespace zq::finance
