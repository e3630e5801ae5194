// The proposal window's purchase orders: the questions before a batch and
// the batch's callbacks; TVajaOstuTellRun makes the orders.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/print/ldokepost.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders/ldokkehtiv.h"
#include "warehouse/orders/vajaostutellrun.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"
#include "warehouse/orders_ui/fmvajaostutell.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QLabel>
#include <QPointer>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace zq::orders {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {} // namespace

// The run object stays in m_run after its batch has ended, so a non-null m_run alone does not mean
// a batch is going on; before the first batch it is null and the answer is false.
bool TfmVajaOstuTell::Running() const {
    return m_run && m_run->Running();
}

// One type alone is kept and taken again at later starts; with several the
// choice is offered every time.
bool TfmVajaOstuTell::chooseTehLiik() {
    // m_mitmeTehLiigiga is set once several types were found and is not reset here, so this
    // shortcut serves only the case where the single type was taken.
    if (!TehLiikKood.isEmpty() && !m_mitmeTehLiigiga)
        return true;
    zq::db::TransactionScope scope(*trAruanne);
    std::unique_ptr<zq::db::QueryDataSet> liigid = makeOstuTellTehLiigidDataSet(*trAruanne);
    liigid->open();
    const int count = liigid->recordCount();
    if (count == 0) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Ostutellimuse tehinguliik määramata"),
                                     windowTitle());
        return false;
    }
    liigid->first();
    if (count == 1) {
        TehLiikKood = liigid->value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
        return true;
    }
    m_mitmeTehLiigiga = true;
    zq::ui::TfmLihtValikuList pick(Services(), this, liigid.get(), _("Ostutellimuse tehinguliigi valik"),
                                   QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_NIMI"),
                                   TehLiikKood, true, QStringLiteral("VajaOstuTellTehLiik"));
    // Cancelling keeps the code chosen earlier, but the flag set above makes the next start ask
    // again.
    if (pick.exec() != QDialog::Accepted)
        return false;
    TehLiikKood = pick.ResultKey.trimmed();
    // A key of blanks alone trims to nothing and counts as no choice, so the batch does not start.
    return !TehLiikKood.isEmpty();
}

bool TfmVajaOstuTell::askParams(bool& kinnitaKohe, TArveValjundSeaded& seaded,
                                std::unique_ptr<TArveValjund>& valjund) {
    // The first batch proposes today at midnight; later ones propose the date accepted last,
    // because it is written back to TellimuseKuup below.
    if (!TellimuseKuup.isValid())
        TellimuseKuup = QDateTime(QDate::currentDate(), QTime());
    TfmKoondArveGenParams params(*m_orderServices.dm, this, false, _("Tellimuste koostamine"),
                                 GetSaveSection());
    // The dialog's date label is reworded for orders. findChild gives null when there is no label
    // of that name, and then the dialog keeps its own text.
    if (auto* label = params.findChild<QLabel*>(QStringLiteral("lblArveKuupaev")))
        label->setText(_("Tellimuse kuup:"));
    params.ArveKuupaev = TellimuseKuup;
    if (params.exec() != QDialog::Accepted)
        return false;
    TellimuseKuup = params.ArveKuupaev;
    kinnitaKohe = params.IsKinnitaKohe();
    // The settings are reset before the early return, so orders that are not confirmed at once run
    // with default settings and a null valjund.
    seaded = {};
    if (!kinnitaKohe)
        return true;
    seaded.tegevus = params.lisaTegevus();
    // The copy count is forced into 1 to 5: 0 becomes 1 and 9 becomes 5. For other actions
    // eksemplare keeps its default.
    if (seaded.tegevus == TLisaTegevus::Tryki)
        seaded.eksemplare = std::clamp(params.trykiEx(), 1, 5);
    return prepareRunOutput(seaded, valjund, [this] { return m_host.MakeValjund(); });
}

void TfmVajaOstuTell::RunOutputError(const QString& message) {
    zq::util::getUserDialogs().ShowMessage(
        zq::util::MessageKind::Error, _("VIGA tellimuse saatmisel e-postiga: ") + message, windowTitle());
}

bool TfmVajaOstuTell::RunAskStop() {
    return askStopRun(_("Kas soovite tellimuste koostamist katkestada ?"));
}

void TfmVajaOstuTell::RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                        const QStringList& missing) {
    // The callback runs when the document window closes, and this window may be gone by then. The
    // QPointer turns null in that case, where a plain this would dangle.
    QPointer<TfmVajaOstuTell> self(this);
    showForConfirm(std::move(engine), missing, [self](int closedHeadId) {
        if (!self || !self->m_run)
            return;
        // The id counts only when it is positive and isLDokKehtiv accepts the document. Closing 57
        // passes 57 on when it is valid and 0 when it is not, and 0 tells the run that the order
        // was not kept.
        const bool kept = closedHeadId > 0 && isLDokKehtiv(*self->trAruanne, closedHeadId);
        zq::ui::runGuarded([&] { self->DokumentSuletud(kept ? closedHeadId : 0); });
    });
}

void TfmVajaOstuTell::RunFinished(const QString& summary) {
    LopetaTellimused(summary);
}

void TfmVajaOstuTell::AlustaTellimusi(bool koigile) {
    // Starting again would replace m_run below and destroy the run that is still at work, hence
    // the refusal here.
    if (Running()) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                     _("Tellimuste koostamine on juba käimas!"), windowTitle());
        return;
    }
    const std::vector<const VajaPartner*> partnerid = m_ettepanek.Partnerid();
    if (!m_ettepanek.Loaded() || partnerid.empty())
        return;
    const QModelIndex at = DBGrid1->currentIndex();
    // With no current row the first partner is taken. The grid row serves directly as an index
    // into Partnerid(), so the grid must show the partners in that same order.
    const int current = at.isValid() ? at.row() : 0;
    // Only the single order is checked for items to order; the batch for all partners goes on
    // without this test.
    if (!koigile && (current >= int(partnerid.size()) ||
                     !m_ettepanek.OnTellitavaidArtikleid(partnerid[size_t(current)]->partId))) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                     _("Ei leidnud tellimust vajavaid artikleid"), windowTitle());
        return;
    }
    // Both questions come before m_run is replaced, so cancelling either one leaves the earlier
    // run object as it was.
    if (!chooseTehLiik())
        return;
    bool kinnitaKohe = true;
    TArveValjundSeaded seaded;
    std::unique_ptr<TArveValjund> valjund;
    if (!askParams(kinnitaKohe, seaded, valjund))
        return;
    zq::posting::TDokDescSets* sets = m_host.DokTypes();
    if (!sets)
        throw zq::util::EZQError(_("Firma pole avatud"));
    // The window passes itself as the TDokRunAken, through which the run puts its questions and
    // reports back. The earlier run object is destroyed by this assignment.
    m_run = std::make_unique<TVajaOstuTellRun>(*m_orderServices.dm, *m_orderServices.otsija, *sets,
                                               m_ettepanek, static_cast<TDokRunAken&>(*this));
    m_run->SetLaduMainData(m_orderServices.ladu);
    m_run->setValjund(std::move(valjund));
    TVajaOstuTellRun::Params p;
    p.tellimuseKuup = TellimuseKuup.date();
    p.tehLiikKood = TehLiikKood;
    p.kinnitaKohe = kinnitaKohe;
    p.valjund = seaded;
    // The lambda holds current, p and koigile by reference, so it may only be called before this
    // method returns.
    startRun(kinnitaKohe, [&] { m_run->AlustaTellimusi(koigile, current, p); });
}

// A close reported while no batch is running is ignored. A tulemus of 0 stands for an order that
// was not kept.
void TfmVajaOstuTell::DokumentSuletud(int tulemus) {
    if (!Running())
        return;
    m_run->DokumentSuletud(tulemus);
}

void TfmVajaOstuTell::LopetaTellimused(const QString& summary) {
    setEnabled(true);
    raise();
    // New purchase orders lower what still has to be ordered, so the proposal is read again, but
    // only if at least one order was made. This comes before the summary, so the lists behind the
    // message are already up to date.
    if (m_run && m_run->Made() > 0)
        RefreshData();
    getUserDialogs().ShowMessage(zq::util::MessageKind::Information, summary, windowTitle());
}

} // namespace zq::orders
