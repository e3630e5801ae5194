// The fixed-assets main window's acts: a new act (from the chosen
// components of a card, optionally computing their depreciation first),
// finding and opening act windows, and the act list kept up to date after
// an act changed.

#include "assets/act_ui/fmpvaktliigid.h"
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpohivarakaart.h"
#include "assets/data/dmpvaktymberh.h"
#include "assets/data/pv_uus_akt.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/lists_ui/pv_list_hooks.h"
#include "assets/shell_ui/dlgpvuusakt.h"
#include "assets/shell_ui/fmmainpv.h"
#include "assets/shell_ui/fmmainpv_teenused.h"
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

#include <map>

using zq::util::_;

namespace zq::assets {

namespace {

const QString kAktId = QStringLiteral("PV_AKT_HEAD_ID");

// The new act's date and components as the dialog accepted them.
struct TUusAktiValik {
    QDate kuup;
    // Set for revaluation and write-off acts alone, whatever the hidden check box holds for other
    // kinds.
    bool arvutaAmort = false;
    // Component ids, already translated from the dialog's row numbers.
    std::vector<int> komponendid; // by the card's order
};

// Shows the dialog until its date and components agree or it is cancelled.
std::optional<TUusAktiValik> kysiKomponendid(TfmMainPV& main, int liik, TdmPohiVaraKaart& kaart,
                                             const QDate& algKuup, const QDate& mooduliAlgus) {
    const QDate tana = QDate::currentDate();
    TdlgPvUusAkt dlg(&main, *main.services().mainData,
                     [&main](QLineEdit& edit) { return main.PickDate(edit); });
    dlg.setWindowTitle(_("Uus akt: ") + aktiLiikNimi(liik));
    // Runs parallel to the dialog's rows: each pass of the loop adds one row and one entry, so a
    // row number from ValitudRead indexes this vector directly. Skipping a component in one of
    // them would shift the selection to the wrong components.
    std::vector<TPvUusAktKomponent> komponendid;
    for (const TPvKomponent& k : kaart.components()) {
        TPvUusAktKomponent u;
        u.pvKompId = k.id;
        u.nimi = k.pvkNimi;
        u.soetusKuup = k.sums.value(QStringLiteral("SOETUSM_KUUP")).toDate();
        u.arvelKuni = k.sums.value(QStringLiteral("ARVEL_KUNI")).toDate();
        dlg.LisaKomponent(TdlgPvUusAkt::KomponendiRida(u.nimi, u.soetusKuup, u.arvelKuni),
                          TdlgPvUusAkt::AlgseltValitud(u.arvelKuni, tana));
        komponendid.push_back(u);
    }
    const bool computes = liik == int(PvAktiLiik::Umberhindlus) || liik == int(PvAktiLiik::ArveltMaha);
    dlg.SetArvutaAmortVisible(computes);
    dlg.SetArvutaAmort(false);
    dlg.SetKuupaev(algKuup);
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // The same dialog object is shown again after a refusal, so the user's date and check marks
    // are still there to correct. The loop ends by cancelling or by a choice for which
    // UusAktiKeeld returns no text.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        TUusAktiValik valik;
        valik.kuup = dlg.Kuupaev();
        // The box is hidden but not cleared for other kinds, so the kind is tested here as well.
        valik.arvutaAmort = computes && dlg.ArvutaAmort();
        std::vector<TPvUusAktKomponent> valitud;
        for (int i : dlg.ValitudRead()) {
            valitud.push_back(komponendid[size_t(i)]);
            valik.komponendid.push_back(komponendid[size_t(i)].pvKompId);
        }
        const QString keeld = UusAktiKeeld(valitud, valik.kuup, mooduliAlgus);
        if (keeld.isEmpty())
            return valik;
        dialogs.Error(keeld);
    }
}

} // namespace

TfmPvAktBaas* TfmMainPV::UusAkt(int liik, TdmPohiVaraKaart* kaart) {
    if (!m_services.pohiVarad || !m_services.mainData || !m_services.windows)
        return nullptr;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    if (Lugeja != 0) {
        dialogs.Warning(_("Lugejal ei ole õigust akte koostada"));
        return nullptr;
    }
    // Later casts to PvAktiLiik rely on this range check.
    if (liik < int(PvAktiLiik::Arvele) || liik > int(PvAktiLiik::Amort))
        return nullptr;
    TdmPohiVarad& pv = *m_services.pohiVarad;
    // Loaded before use, since both the proposed date and the check of the chosen components
    // depend on the module's start.
    pv.LoeMooduliAlgus();
    const QDate kuup0 = UusAktiAlgKuupaev(QDate::currentDate(), pv.MooduliAlgus());

    // The components first, for a card's act that changes existing ones.
    std::optional<TUusAktiValik> valik;
    // A choice exists only when there is a card, so the code below may use kaart without a null
    // test wherever valik is set. An acquisition act, or a call without a card, skips the dialog
    // and takes the proposed date.
    if (kaart && liik != int(PvAktiLiik::Arvele)) {
        valik = kysiKomponendid(*this, liik, *kaart, kuup0, pv.MooduliAlgus());
        if (!valik)
            return nullptr;
    }
    const QDate kuup = valik ? valik->kuup : kuup0;

    // The act's transaction type: the card's default for the kind, else the
    // company's, else the user's pick.
    QString tehLiik = kaart ? kaart->GetAktiTehLiik(liik, false) : pv.GetAktiTehLiik(liik, false);
    QString tehLiikNimi;
    // An empty answer from the lookup gives up the new act. The type's name is known only when the
    // user picked it; for a default type tehLiikNimi stays empty.
    if (tehLiik.isEmpty()) {
        if (!m_services.otsija)
            return nullptr;
        zq::ui::LookupRequest request;
        request.kind = 56; // transaction types
        request.contextId = liik;
        request.forceList = true;
        request.transaction = &pv.trPohiVarad();
        tehLiik = m_services.otsija->LookupByKind(request);
        if (tehLiik.isEmpty())
            return nullptr;
        tehLiikNimi = request.name;
    }
    // The picker hands the type's asset code over with the type.
    const QString pvkKood = pv.GetTehLiikPvkKood(tehLiik);

    zq::util::TMyHourGlassSQL cursor;
    if (valik && valik->arvutaAmort) {
        // The act list would show acts the computation changes.
        if (TfmPvAktidList* list = findChild<TfmPvAktidList*>())
            list->close();
        pv.LoeMooduliAlgus();
        TPvAktKanne kanne(*m_services.mainData);
        TPvAmordiArvutus run(pv, &kanne);
        const QDate kuni = UusAktiAmordiKuni(PvAktiLiik(liik), kuup);
        QString messages;
        bool computed = false;
        // Components are computed one at a time in the card's order, and their warnings gather in
        // one text. A component that yields nothing does not stop the others.
        for (int kompId : valik->komponendid) {
            if (run.ArvutaAmortisatsioon(false, TAmordiValik::Komponent, true, messages,
                                         QString::number(kompId), kuni)) {
                computed = true;
                // A saved card is read again after each computed component, so that it shows the
                // new figures; a card in another state is not reloaded.
                if (kaart->GetState() == TPvAktState::Saved)
                    kaart->Open(kaart->PvId());
            }
        }
        // Skipped when no component was computed.
        if (computed)
            run.KustutaTyhjadAmordiAktid(true, &messages);
        // Asked once, after all components have been through the run. Any answer but yes returns
        // before the act window is created.
        if (!messages.isEmpty()) {
            zq::util::DialogQuestion ask;
            ask.text = _("Hoiatused ja vead:") + messages + _("\r\n\r\nKas ikka soovite jätkata?");
            ask.caption = _("Amortisatsiooni arvutus");
            ask.icon = zq::util::MessageKind::Warning;
            if (dialogs.Ask(ask) != zq::util::DialogAnswer::Yes)
                return nullptr;
        }
    }

    TPvAktiAvamine avamine;
    avamine.pvkKood = pvkKood;
    avamine.kuup = kuup;
    avamine.kaart = kaart;
    avamine.tehLiikNimi = tehLiikNimi;
    avamine.tehLiikKood = tehLiik;
    avamine.liik = PvAktiLiik(liik);
    // No act id is given for a new act; OpenAkt is the counterpart that sets isNew to false and
    // passes one.
    avamine.isNew = true;
    TfmPvAktBaas* window =
        LooAktiAken({*m_services.windows, pv, *m_services.mainData, AktiAknaTeenused()}, avamine, this);
    if (!window)
        return nullptr;
    if (valik) {
        // The figures of the chosen components at the act's date.
        std::map<int, TPvValikuKomponent> onBooks;
        // Indexed by component id so that the rows can be added in the order of the choice rather
        // than of the query.
        for (TPvValikuKomponent& k : quValiLisaPvKomp(pv, kaart->PvId(), kuup))
            onBooks.emplace(k.pvKompId, std::move(k));
        for (int kompId : valik->komponendid) {
            // A chosen component that the query does not return for this date gets no row.
            auto it = onBooks.find(kompId);
            if (it != onBooks.end())
                window->AddComponentRow(it->second, true);
        }
    }
    // Shown last, when the component rows are already in place.
    ShowChild(window);
    return window;
}

// Zero and negative ids match no window, so an act without an id cannot be found this way.
TfmPvAktBaas* TfmMainPV::FindAktWindow(int aktId) const {
    if (aktId <= 0)
        return nullptr;
    for (TfmPvAktBaas* w : findChildren<TfmPvAktBaas*>())
        if (w->ShowsAct(aktId))
            return w;
    return nullptr;
}

void TfmMainPV::OpenAkt(int aktId, int liik, int aktReadId) {
    if (aktId <= 0 || !m_services.pohiVarad || !m_services.mainData || !m_services.windows)
        return;
    // An open window is found by the act id alone; liik matters only when a new window has to be
    // made.
    TfmPvAktBaas* window = FindAktWindow(aktId);
    if (!window) {
        TPvAktiAvamine avamine;
        avamine.liik = PvAktiLiik(liik);
        avamine.isNew = false;
        avamine.aktId = aktId;
        window = LooAktiAken(
            {*m_services.windows, *m_services.pohiVarad, *m_services.mainData, AktiAknaTeenused()}, avamine,
            this);
        if (!window)
            return;
    }
    ShowChild(window);
    if (aktReadId > 0)
        window->GotoRow(aktReadId);
}

void TfmMainPV::OpenAktFromDataSet(zq::db::DataSet& ds) {
    if (!ds.isActive() || ds.isEmpty())
        return;
    // Not every dataset carries the row id, so the field is looked up first; without it the act
    // opens with no row selected. A null act id reads as 0, which OpenAkt ignores.
    const zq::db::Field* row = ds.findField(QStringLiteral("PV_AKT_READ_ID"));
    OpenAkt(ds.value(kAktId).toInt(), ds.value(QStringLiteral("PV_AKTI_LIIK")).toInt(),
            row ? ds.value(QStringLiteral("PV_AKT_READ_ID")).toInt() : 0);
}

void TfmMainPV::RefreshAktidList() {
    if (!m_services.pohiVarad)
        return;
    zq::db::QueryDataSet& ds = m_services.pohiVarad->quOtsiPvAkt();
    if (!ds.isActive())
        return;
    TfmPvAktidList* list = findChild<TfmPvAktidList*>();
    // With no list window to show them, the rows are dropped instead of being searched again.
    if (!list) {
        ds.close();
        return;
    }
    // Remembered before the filter is applied again, because the new search can leave the cursor
    // on another act. An empty list has no act to return to.
    const QVariant current = ds.isEmpty() ? QVariant() : ds.value(kAktId);
    ds.disableControls();
    try {
        list->ApplyFilter();
        if (current.isValid() && !current.isNull())
            ds.locate(kAktId, current);
    } catch (...) {
        // Controls are enabled on the failing path too, otherwise the list would stay cut off from
        // its dataset.
        ds.enableControls();
        throw;
    }
    ds.enableControls();
}

// Updates the open act list first, then the asset's card and the asset list. Notices are dropped
// while ImportKaib is set, and a pvId of 0 leaves out the asset part.
void TfmMainPV::AktChanged(int aktId, int liik, bool removed, int pvId) {
    if (ImportKaib || aktId <= 0 || !m_services.pohiVarad)
        return;
    zq::db::QueryDataSet& ds = m_services.pohiVarad->quOtsiPvAkt();
    if (ds.isActive()) {
        if (removed) {
            // A removed act has no record left to re-read, so the whole list is searched again.
            RefreshAktidList();
        } else if ((!ds.isEmpty() && ds.value(kAktId).toInt() == aktId) || ds.locate(kAktId, aktId)) {
            // Either the cursor was on the act already or locate() has just moved it there, so
            // re-reading the one current record is enough.
            ds.refreshRecord();
        } else {
            // The act is not among the rows, as with a newly saved one, so a new search decides
            // whether the filter lets it in.
            RefreshAktidList();
        }
    }
    if (pvId > 0) {
        if (TfmPohiVaraKaart* card = FindPohiVaraKaart(pvId))
            card->RefreshAfterAct(aktId, liik);
        // False even when the act was removed: the asset itself still exists and its row needs
        // refreshing.
        PohiVaraChanged(pvId, false);
    }
}

TPvAktiAknaTeenused* TfmMainPV::AktiAknaTeenused() {
    return m_teenused.get();
}

TPvListiTeenused* TfmMainPV::ListiTeenused() {
    return m_teenused.get();
}

// Revaluation has its own data module class; the other kinds share the base one. The caller owns
// the result.
std::unique_ptr<TdmPvAkt> TfmMainPV::Teenused::looAkt(TdmPohiVarad& pv, int liik) {
    if (liik == int(PvAktiLiik::Umberhindlus))
        return std::make_unique<TdmPvAktYmberH>(pv);
    return std::make_unique<TdmPvAkt>(pv);
}

} // namespace zq::assets
