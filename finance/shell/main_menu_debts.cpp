#include "finance/shell/main_menu_debts.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_paycomp.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/fmdebkredrun.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "finance/statements_ui/reportruns.h"

#include <memory>

namespace zq::finance {

namespace {

// The payables report's "Maksefaili koostamine" opens the one composition
// window that its rows are dragged onto. A child of the report window, it
// lives as long as the window.
class MakseAknad final : public QObject, public zq::statements::TDebKredMakseAknad {
public:
    explicit MakseAknad(TfmMain& main)
        : m_main(main) {}
    void OpenMakseFail(zq::statements::TfmDebKredVolgEtteAru&) override { ShowMakseFailiKoostamine(m_main); }
    void OpenMakseFailVana(zq::statements::TfmDebKredVolgEtteAru& aruanne) override {
        ShowMakseFailiKoostamineVana(m_main, aruanne.params().lepingudEraldi);
    }

private:
    TfmMain& m_main;
};

} // namespace

void ShowDebKredVolgEtteAru(TfmMain& main, DebKredMode kind, const QString& caption) {
    // The item's caption without its hot-key mark.
    QString title = caption;
    title.remove(u'&');
    RunReportLauncher(main, [&](zq::statements::TReportRunContext& context) {
        auto aknad = std::make_unique<MakseAknad>(main);
        if (zq::statements::TfmDebKredVolgEtteAru* window =
                zq::statements::RunDebKredVolgEtteAru(context, kind, title, nullptr, aknad.get()))
            aknad.release()->setParent(window);
    });
}

} // namespace zq::finance
