#include "payroll/shell_ui/fmmainpalk_maksmised.h"

#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "payroll/shell_ui/fmmainpalk.h"

#include <QPointer>

namespace zq::payroll {

void PalgaorderiteValjamaksmine(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.mainData || !s.tooPalkFirma || !s.windows)
        return;
    // The window exists at most once; closing it frees it.
    auto* fm = main.findChild<TfmTuletaMaksmised*>();
    if (!fm) {
        QPointer<TfmMainPalk> m(&main);
        TMaksmisteAknad aknad;
        aknad.avaPalgaOrder = [m](int id) {
            if (m && m->DokumendiAknad() && m->DokumendiAknad()->avab(QStringLiteral("PALGAORDER")))
                m->DokumendiAknad()->palgaOrder(id, 0);
        };
        aknad.avaIsikuKaart = [m](int iKId, int versioon) {
            if (m && m->DokumendiAknad() && m->DokumendiAknad()->avab(QStringLiteral("ISIKU_KAART")))
                m->DokumendiAknad()->isikuKaart(iKId, versioon);
        };
        aknad.uuendaPalgaOrder = [m](int id) {
            if (m)
                m->UuendaPalgaOrder(id);
        };
        aknad.uuendaPalgaOrderid = [m] {
            if (m)
                m->UuendaPalgaOrderid(0);
        };
        fm = new TfmTuletaMaksmised(*s.windows, *s.mainData, *s.tooPalkFirma, std::move(aknad));
        fm->setAttribute(Qt::WA_DeleteOnClose);
    }
    main.ShowChild(fm);
}

} // namespace zq::payroll
