#pragma once

#include <QStringList>

#include <functional>

#include <memory>

namespace zq::statements {
struct TReportRunContext;
class TKujuAruSession;
} // namespace zq::statements

namespace zq::finance {

class TfmMain;

// A report launcher of the open company: the context of the main window
// (its services, company, client area, report preferences and entry
// opening) handed to run; nothing without an open company.
void RunReportLauncher(TfmMain& main, const std::function<void(zq::statements::TReportRunContext&)>& run);

// The menu commands "Päevaraamat" and "Käibeandmik" of the open company; a
// link's list takes the place of the stored conditions. Their link commands
// "PAEVARAAMAT" and "KAIBEANDMIK" are registered with them.
void RunPaevaraamatCommand(TfmMain& main, const QStringList* params = nullptr);
void RunKaibeandmikCommand(TfmMain& main, const QStringList* params = nullptr);
// "Bilansid, kasumiaruanded, XBRL": a statement of the open company chosen,
// run and shown; a link's list may ask for a run without dialogs.
void RunKujuAruCommand(TfmMain& main, QStringList* params = nullptr);
// The statement session of the open company (made on first use, a new one
// when the company changed); null without an open company.
std::shared_ptr<zq::statements::TKujuAruSession> KujuAruSessionOf(TfmMain& main);

} // namespace zq::finance
