/*
 * Carries out two accounting commands of the main window: each asks the user first and then has
 * the main data object do the work under an hourglass cursor. Nothing happens without main data or
 * when the user declines.
 */
#include "finance/shell/main_menu_accounting.h"

#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/fmintrvahepkoostampar.h"
#include "finance/shell/fmmain.h"
#include "ledger/maindata/zqmaindata.h"

using zq::ledger::TdmZQMainData;

namespace zq::finance {

void RunIntrVahepKandedCommand(TfmMain& main) {
    if (!main.mainData() || !main.windowServices())
        return;
    // One dialog for the program run: it shows what was typed last.
    auto* dialog = main.findChild<TfmIntrVahepKoostamPar*>(QStringLiteral("fmIntrVahepKoostamPar"),
                                                           Qt::FindDirectChildrenOnly);
    // The search goes by object name, so the dialog must carry that name to be found on the next
    // run. The main window is its parent and frees it.
    if (!dialog)
        dialog = new TfmIntrVahepKoostamPar(*main.windowServices(), &main);
    if (dialog->exec() != QDialog::Accepted)
        return;
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    main.mainData()->MakeInterestEntries(dialog->Leping, true, false, dialog->Kuupaev);
}

void RunEekEurTaielikKonversioon(TfmMain& main) {
    TdmZQMainData* dm = main.mainData();
    if (!dm)
        return;
    const QString from = QStringLiteral("EEK"), to = QStringLiteral("EUR");
    // The same date goes into the question, both conversions and the mark.
    const QDate date(2011, 1, 1);
    const QString question = zq::util::_("Käivitame ") + from + QStringLiteral("->") + to + u' ' +
                             date.toString(zq::util::getFormatSettings().shortDateFormat) +
                             zq::util::_(" üleminekukonversioonid?");
    if (!zq::util::getUserDialogs().askOkCancel(question, main.windowTitle()))
        return;
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    // An exception from either conversion leaves the function before the mark is written.
    dm->MakeChangeoverBalanceEntries(from, to, true, false, {}, date);
    dm->ConvertFutureEntries(from, to, {}, date);
    // The conversions made stay whether or not the mark can be written.
    try {
        // A failure to write the mark only gives a warning in the log.
        dm->MarkEurChangeoverDone(from, to, date);
    } catch (const std::exception& e) {
        qWarning("EEK->EUR: the company's mark was not written: %s", e.what());
    }
}

} // namespace zq::finance
