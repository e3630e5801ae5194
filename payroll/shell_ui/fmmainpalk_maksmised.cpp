#include "payroll/shell_ui/fmmainpalk_maksmised.h"

#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "payroll/shell_ui/fmmainpalk.h"

#include <QPointer>

namespace zq::payroll {

namespace {

// The windows the pay-out opens and refreshes, through the main window.
class TMainMaksmisteAknad final : public TMaksmisteAknad {
public:
    explicit TMainMaksmisteAknad(TfmMainPalk& main)
        : m(&main) {}
    void avaPalgaOrder(int id) override {
        if (m && m->DokumendiAknad() && m->DokumendiAknad()->avab(QStringLiteral("PALGAORDER")))
            m->DokumendiAknad()->palgaOrder(id, 0);
    }
    void avaIsikuKaart(int iKId, int versioon) override {
        if (m && m->DokumendiAknad() && m->DokumendiAknad()->avab(QStringLiteral("ISIKU_KAART")))
            m->DokumendiAknad()->isikuKaart(iKId, versioon);
    }
    void uuendaPalgaOrder(int id) override {
        if (m)
            m->UuendaPalgaOrder(id);
    }
    void uuendaPalgaOrderid() override {
        if (m)
            m->UuendaPalgaOrderid(0);
    }

private:
    QPointer<TfmMainPalk> m;
};

} // namespace

void PalgaorderiteValjamaksmine(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.mainData || !s.tooPalkFirma || !s.windows)
        return;
    // The window exists at most once; closing it frees it.
    auto* fm = main.findChild<TfmTuletaMaksmised*>();
    if (!fm) {
        fm = new TfmTuletaMaksmised(*s.windows, *s.mainData, *s.tooPalkFirma,
                                    std::make_unique<TMainMaksmisteAknad>(main));
        fm->setAttribute(Qt::WA_DeleteOnClose);
    }
    main.ShowChild(fm);
}

} // namespace zq::payroll
