#include "payroll/shell_ui/fmmainpalk_palgaorderid.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders_ui/dlgnetostbrutokalku.h"
#include "payroll/orders_ui/fmarvestatudtasudaru.h"
#include "payroll/orders_ui/fmmakstudtasudaru.h"
#include "payroll/orders_ui/fmpalgaorder.h"
#include "payroll/orders_ui/fmpalgaorderid.h"
#include "payroll/orders_ui/fmtuletapalgaorderid.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/window_services.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace zq::payroll {

using zq::util::_;

void NetostBrutoKalkulaator(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.tooPalkFirma || !s.windows)
        return;
    // The calculator exists at most once; closing it frees it.
    auto* fm = main.findChild<TdlgNetostBrutoKalku*>();
    if (!fm) {
        fm = new TdlgNetostBrutoKalku(*s.tooPalkFirma, s.windows->dmOtsija);
        fm->setAttribute(Qt::WA_DeleteOnClose);
    }
    main.ShowChild(fm);
}

namespace {

// The other windows the derivation opens, through the main window; the
// orders list has nothing to re-run (the derivation refreshes no list).
class TMainTuletusAknad final : public TTuletusAknad {
public:
    explicit TMainTuletusAknad(TfmMainPalk& main)
        : m(&main) {}
    void avaPalgaOrder(int id) override {
        if (m && m->DokumendiAknad() && m->DokumendiAknad()->avab(QStringLiteral("PALGAORDER")))
            m->DokumendiAknad()->palgaOrder(id, 0);
    }
    void uuendaPalgaOrderid() override {}
    void avaIsikuKaart(int iKId, int versioon) override {
        if (m && m->DokumendiAknad() && m->DokumendiAknad()->avab(QStringLiteral("ISIKU_KAART")))
            m->DokumendiAknad()->isikuKaart(iKId, versioon);
    }
    void avaPalgaArvestKaart(int id) override {
        if (m)
            m->AvaPalgaArvestKaart(id);
    }
    void uuendaPalgaArvestKaart(int id) override {
        if (m)
            m->UuendaPalgaArvestKaart(id);
    }
    std::pair<int, QString> valiPalgaPeriood(int) override {
        if (!m)
            return {0, {}};
        const TfmMainPalk::TValitudPeriood p = m->ValiPalgaPeriood(QString(), true, false);
        return {p.id.toInt(), p.nimi};
    }
    bool valiKuupaev(QLineEdit& edit) override {
        return m && static_cast<TKuupaevaValija&>(*m).valiKuupaev(edit);
    }

private:
    QPointer<TfmMainPalk> m;
};

// The orders list opens an order's window and reloads an open one through
// the main window.
class TMainPalgaOrderideAknad final : public TPalgaOrderideAknad {
public:
    explicit TMainPalgaOrderideAknad(TfmMainPalk& main)
        : m(&main) {}
    void avaPalgaOrder(int id, int versioon) override {
        if (m)
            m->AvaPalgaOrder(id, versioon);
    }
    void uuendaPalgaOrder(int id) override {
        if (m)
            m->UuendaPalgaOrder(id);
    }

private:
    QPointer<TfmMainPalk> m;
};

} // namespace

void AvaTuletaPalgaOrderid(TfmMainPalk& main, int iKId, const QString& isikuNimi, const QString& valKood,
                           int sihtOrderId, int sihtOrderNr) {
    TfmMainPalk::Services& s = main.services();
    if (!s.tooPalkFirma || !s.windows)
        return;
    if (auto* olemas = main.findChild<TfmTuletaPalgaOrderid*>()) {
        if (olemas->IsikId() != (iKId < 1 ? 0 : iKId) || olemas->ValKood() != valKood.trimmed() ||
            olemas->SihtOrderNr() != (iKId < 1 ? 0 : sihtOrderNr))
            zq::util::getUserDialogs().Warning(_("Palgaorderite koostamine on juba käimas!"));
        main.ShowChild(olemas);
        return;
    }
    auto* fm =
        new TfmTuletaPalgaOrderid(*s.windows, *s.tooPalkFirma, std::make_unique<TMainTuletusAknad>(main),
                                  iKId, isikuNimi, valKood, sihtOrderId, sihtOrderNr);
    fm->setAttribute(Qt::WA_DeleteOnClose);
    main.ShowChild(fm);
}

namespace {

// The payroll reports start from their last parameters, kept by the main
// window, with the launcher's values; the period pick of the main window.
TPalgaPerioodiValik aruandeParams(TfmMainPalk& main, const QString& pealkiri) {
    TPalgaPerArvutParams& p = main.AruandeParams;
    p.Pealkiri = pealkiri;
    p.PerioodKohustuslik = false;
    p.PerFiltrina = true;
    p.NaitaKinnitamata = true;
    p.NaitaKinnitatud = true;
    p.FikseeritudValik = -1;
    QPointer<TfmMainPalk> m(&main);
    return [m](const QString& otsing, bool avatud, bool kinnitatud) -> std::optional<TValitudPalgaPeriood> {
        if (!m)
            return std::nullopt;
        const TfmMainPalk::TValitudPeriood v = m->ValiPalgaPeriood(otsing, avatud, kinnitatud);
        if (v.id.isEmpty())
            return std::nullopt;
        return TValitudPalgaPeriood{v.id.toInt(), v.nimi, v.algus, v.lopp, v.kinnitatud};
    };
}

} // namespace

void ArvestatudTasudeKoond(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.tooPalkFirma || !s.windows || !s.windows->dmOtsija)
        return;
    TPalgaPerioodiValik valik = aruandeParams(main, _("Arvestatud tasude koond"));
    TPalgaPerArvutParams& p = main.AruandeParams;
    TdlgArvestatudTasudAruParams dlg(&main, p, *s.windows->dmOtsija, s.tooPalkFirma->GetTransaction(),
                                     std::move(valik));
    if (dlg.exec() != QDialog::Accepted)
        return;
    auto* fm = new TfmArvestatudTasudAru(*s.windows, *s.tooPalkFirma, p, main.ImpordiSkeem,
                                         static_cast<TPalgaArvestKaardiAknad*>(&main));
    fm->setAttribute(Qt::WA_DeleteOnClose);
    fm->RunReport();
    main.ShowChild(fm);
}

void MakstudTasudeKoond(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.tooPalkFirma || !s.windows || !s.windows->dmOtsija)
        return;
    TPalgaPerioodiValik valik = aruandeParams(main, _("Väljamakstud tasude koond"));
    TPalgaPerArvutParams& p = main.AruandeParams;
    TdlgMakstudTasudAruParams dlg(&main, p, *s.windows->dmOtsija, *s.tooPalkFirma, std::move(valik));
    if (dlg.exec() != QDialog::Accepted)
        return;
    auto* fm = new TfmMakstudTasudAru(*s.windows, *s.tooPalkFirma, p, main.ImpordiSkeem,
                                      static_cast<TPalgaOrderiAvaja*>(&main));
    fm->setAttribute(Qt::WA_DeleteOnClose);
    fm->RunReport();
    main.ShowChild(fm);
}

namespace {

template <typename W> QList<W*> aknad(TfmMainPalk& main) {
    QList<W*> out;
    if (main.ClientArea())
        for (QMdiSubWindow* sub : main.ClientArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget()))
                out << w;
    return out;
}

} // namespace

TfmPalgaOrderid* AvaPalgaOrderid(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.tooPalkFirma || !s.palgaDokSeaded || !s.palgaEpost || !s.windows)
        return nullptr;
    // The list exists at most once.
    if (const QList<TfmPalgaOrderid*> olemas = aknad<TfmPalgaOrderid>(main); !olemas.isEmpty()) {
        main.ShowChild(olemas.first());
        return olemas.first();
    }
    auto* list = new TfmPalgaOrderid(*s.windows, *s.tooPalkFirma, *s.palgaDokSeaded, *s.palgaEpost,
                                     std::make_unique<TMainPalgaOrderideAknad>(main));
    main.ShowChild(list);
    return list;
}

QWidget* TfmMainPalk::AvaPalgaOrder(int palgaorderiHeadId, int versioon, bool uus) {
    if (!m_services.tooPalkFirma || !m_services.palgaDokSeaded || !m_services.windows ||
        (!uus && palgaorderiHeadId <= 0))
        return nullptr;
    if (!uus)
        for (TfmPalgaOrder* fm : aknad<TfmPalgaOrder>(*this))
            if (fm->IsOrder(palgaorderiHeadId)) {
                ShowChild(fm);
                return fm;
            }
    auto* fm = new TfmPalgaOrder(*m_services.windows, *m_services.tooPalkFirma, *m_services.palgaDokSeaded,
                                 this, uus ? -1 : palgaorderiHeadId, uus ? -1 : versioon, uus);
    ShowChild(fm);
    return fm;
}

TOrderiPeriood TfmMainPalk::valiOrderiPeriood(int /*pPerId*/) {
    const TValitudPeriood per = ValiPalgaPeriood(QString(), true, false);
    return TOrderiPeriood{per.id.toInt(), per.nimi, per.algus, per.lopp};
}

void TfmMainPalk::tuletaOrderile(int iKId, const QString& nimi, const QString& valKood, int orderId,
                                 int orderNr) {
    payroll::AvaTuletaPalgaOrderid(*this, iKId, nimi, valKood, orderId, orderNr);
}

void TfmMainPalk::UuendaPalgaOrder(int palgaorderiHeadId) {
    for (TfmPalgaOrder* fm : aknad<TfmPalgaOrder>(*this))
        if (fm->IsOrder(palgaorderiHeadId))
            fm->Uuenda();
}

void TfmMainPalk::UuendaPalgaOrderid(int palgaorderiHeadId, QWidget* /*saatja*/) {
    for (TfmPalgaOrderid* list : aknad<TfmPalgaOrderid>(*this))
        list->Uuenda(palgaorderiHeadId);
}

} // namespace zq::payroll
