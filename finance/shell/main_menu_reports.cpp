/*
 * Supplies the shared path by which report commands reach the open company, and the statement
 * session that lasts between runs. RunReportLauncher checks the main window, fills a context and
 * calls the given function at once. KujuAruSessionOf keeps its session in a named child object of
 * the main window and replaces it when it no longer fits. RunKujuAruCommand combines that session
 * with a context of its own type.
 */
#include "finance/shell/main_menu_reports.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_annexes.h"
#include "finance/statements/kujuarusession.h"
#include "finance/statements_ui/kujuarurun.h"
#include "finance/statements_ui/reportruns.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::finance {

namespace {

// The statement session of the open company, kept by the main window until
// the company closes; a result window keeps the session it was calculated
// in.
class TKujuAruSessionHolder : public QObject {
public:
    explicit TKujuAruSessionHolder(QObject* owner)
        : QObject(owner) {
        // KujuAruSessionOf finds the holder by this name, so the two strings must stay equal;
        // otherwise each call would make another holder with a new session.
        setObjectName(QStringLiteral("KujuAruSessions"));
    }
    std::shared_ptr<zq::statements::TKujuAruSession> session(TfmMain& main, zq::ledger::TdmZQMainData& dm) {
        const QString firma = dm.Firma().FIR_KOOD;
        // The session is reused only if the company code is unchanged and the session still calls
        // itself current. Going from company A to B fails the code test; with the same code opened
        // again, isCurrent decides.
        if (!m_session || firma != m_firma || !m_session->isCurrent()) {
            // The old host must be told before m_session is replaced, since the assignment may
            // drop the last reference and destroy the old session.
            if (m_session)
                m_session->host().LopetaKujuAruCache();
            m_session = std::make_shared<zq::statements::TKujuAruSession>(dm);
            InstallAnnexCacheLaunchers(main, m_session->host());
            m_firma = firma;
        }
        // The caller gets a share in the ownership, so a session it still holds outlives its
        // replacement here.
        return m_session;
    }

private:
    std::shared_ptr<zq::statements::TKujuAruSession> m_session;
    QString m_firma;
};

} // namespace

void RunReportLauncher(TfmMain& main, const std::function<void(zq::statements::TReportRunContext&)>& run) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    // A local object that ends with this call, so run must not keep its address for later use.
    zq::statements::TReportRunContext context{*services, dm->GetFirmaBaas()};
    context.area = main.ClientArea();
    context.owner = &main;
    context.preferences = &dm->Preferences();
    context.kanne = main.KanneOpener();
    // Called before the launcher returns, which is why commands can capture their params pointer
    // in the lambda. Exceptions are not caught here and reach the caller.
    run(context);
}

std::shared_ptr<zq::statements::TKujuAruSession> KujuAruSessionOf(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return {};
    // Searches direct children only, so a holder deeper in the window tree would not be found.
    auto* holder =
        main.findChild<TKujuAruSessionHolder*>(QStringLiteral("KujuAruSessions"), Qt::FindDirectChildrenOnly);
    // The main window becomes the parent and owner, so the holder is made once and lives as long
    // as the window.
    if (!holder)
        holder = new TKujuAruSessionHolder(&main);
    return holder->session(main, *dm);
}

void RunKujuAruCommand(TfmMain& main, QStringList* params) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    // The checks above include those of KujuAruSessionOf, so a session is expected here and not
    // its empty result.
    zq::statements::TKujuAruRunContext context{*services, *dm, KujuAruSessionOf(main)};
    context.area = main.ClientArea();
    context.owner = &main;
    context.hub = main.hub();
    zq::statements::ShowKujuAru(context, params);
}

void RunPaevaraamatCommand(TfmMain& main, const QStringList* params) {
    RunReportLauncher(
        main, [params](zq::statements::TReportRunContext& c) { zq::statements::RunPaevaraamat(c, params); });
}

void RunKaibeandmikCommand(TfmMain& main, const QStringList* params) {
    RunReportLauncher(
        main, [params](zq::statements::TReportRunContext& c) { zq::statements::RunKaibmik(c, params); });
}

namespace {
[[maybe_unused]] const bool paevaraamatLink =
    RegisterReportLinkCommand(QStringLiteral("PAEVARAAMAT"), &RunPaevaraamatCommand);
[[maybe_unused]] const bool kaibeandmikLink =
    RegisterReportLinkCommand(QStringLiteral("KAIBEANDMIK"), &RunKaibeandmikCommand);
} // namespace

} // namespace zq::finance
