/*
 * Gives a typical-entry run its windows, each made only when the run first needs it. The variable
 * dialog is handed to the caller as its own, while the message window and the modal entry window
 * stay in members, so that repeated calls within a run reuse them. EndInteractiveRun drops both,
 * and the next run starts with new ones.
 */
#include "finance/desktop_ui/kanne_interactive_windows.h"

#include "core/util/translation.h"
#include "finance/desktop_ui/fmcontinput.h"
#include "finance/desktop_ui/fmkannemodal.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmerrwarn.h"
#include "ui/framework/window_services.h"

#include <QListWidget>

namespace zq::finance {

TKanneInteractiveWindows::TKanneInteractiveWindows(zq::ui::TWindowServices& services, TKanneWindowHost& host,
                                                   QWidget* owner,
                                                   std::function<void(zq::journal::TdmKanne&)> showInWindow)
    : m_services(services)
    , m_host(host)
    , m_owner(owner)
    , m_showInWindow(std::move(showInWindow)) {}

TKanneInteractiveWindows::~TKanneInteractiveWindows() = default;

std::unique_ptr<zq::journal::TContInputDialog>
TKanneInteractiveWindows::CreateInputDialog(zq::journal::ContInpVarList& vars,
                                            zq::db::Transaction& transaction) {
    zq::ui::TContInputPreferences prefs;
    // The date settings come from the ledger's main data; when the cast gives null, the dialog
    // works with the defaults of TContInputPreferences.
    if (auto* dm = dynamic_cast<zq::ledger::TdmZQMainData*>(m_services.dmMainData)) {
        prefs.dateSeparators = dm->Preferences().DateSeparators();
        // A negative setting counts as zero days: -5 gives 0, 10 stays 10.
        prefs.warningDays = qMax(0, dm->Preferences().HoiatusePaevi());
    }
    return std::make_unique<TfmContInput>(m_owner, transaction, vars, prefs, m_services.dmOtsija);
}

void TKanneInteractiveWindows::ShowCheckMessages(const QStringList& lines) {
    if (!m_errWarn)
        m_errWarn = std::make_unique<zq::ui::TfmErrWarn>(m_owner);
    if (auto* list = m_errWarn->findChild<QListWidget*>(QStringLiteral("lbTeated"))) {
        // The window is reused, so without the clearing the lines of an earlier check would stay
        // above the new ones.
        list->clear();
        list->addItems(lines);
    }
    m_errWarn->show();
}

void TKanneInteractiveWindows::HideCheckMessages() {
    if (m_errWarn)
        m_errWarn->hide();
}

void TKanneInteractiveWindows::ShowInKanneWindow(zq::journal::TdmKanne& engine) {
    if (m_showInWindow)
        m_showInWindow(engine);
}

void TKanneInteractiveWindows::ShowModalKanne(zq::journal::TdmKanne& engine, const QString& reason) {
    // A second refusal of the same engine changes only the reason; SetKanne is called just when
    // another engine comes.
    if (!m_modal)
        m_modal = std::make_unique<TfmKanneModal>(m_services, m_host, m_owner, &engine);
    else if (m_modal->Kanne() != &engine)
        m_modal->SetKanne(&engine);
    m_modal->SetInfo(reason);
    m_modal->ShowModal();
}

void TKanneInteractiveWindows::EndInteractiveRun() {
    m_modal.reset();
    m_errWarn.reset();
}

} // namespace zq::finance
