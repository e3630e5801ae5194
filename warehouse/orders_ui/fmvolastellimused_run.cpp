// The open-orders window's invoice run: the questions before it starts and
// the run's callbacks; TVolasTellimusedRun makes the documents.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/ldokepost.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders/ldokkehtiv.h"
#include "warehouse/orders/tarnetehinguliigid.h"
#include "warehouse/orders/volastellimusedrun.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"
#include "warehouse/orders_ui/fmvolastellimused.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

#include <optional>

namespace zq::orders {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {} // namespace

// m_run is null until the first run is made, so the pointer is tested before the run itself is
// asked.
bool TfmVolasTellimused::Running() const {
    return m_run && m_run->Running();
}

// A kept type that was the only one is taken again; otherwise the user picks
// among the active delivery types (one alone is taken as it is).
bool TfmVolasTellimused::chooseTehLiik(bool allPartners) {
    // A code picked from a longer list does not pass here, since m_tehLiikOnlyOne is then false:
    // the list is read again and the kept code only marks the starting row.
    if (m_tehLiikOnlyOne && !TehLiikKood.isEmpty())
        return true;
    TMyygiTarneTehLiigiValik valik(*trAruanne);
    const std::vector<TTarneTehLiik>& liigid = valik.Liigid();
    if (liigid.empty()) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Müügitarne tehinguliik määramata"),
                                     windowTitle());
        return false;
    }
    m_tehLiikOnlyOne = liigid.size() == 1;
    if (m_tehLiikOnlyOne) {
        TehLiikKood = liigid.front().kood;
        return true;
    }
    QString locate = TehLiikKood;
    // A run for one partner starts on the first invoice type.
    if (!allPartners) {
        // A negative index means findTellOpt found no match, and the code kept from the last pick
        // then stays the starting row.
        const int i = findTellOpt(liigid, 2);
        if (i >= 0)
            locate = liigid[size_t(i)].kood;
    }
    zq::ui::TfmLihtValikuList pick(Services(), this, &valik.PickList(), _("Müügitarne tehinguliigi valik"),
                                   QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_NIMI"), locate,
                                   true, QStringLiteral("VolasTellTehLiik"));
    if (pick.exec() != QDialog::Accepted)
        return false;
    // The dialog can be accepted with a blank key. That counts as no choice and the caller stops,
    // though the previously kept code has already been overwritten.
    TehLiikKood = pick.ResultKey.trimmed();
    return !TehLiikKood.isEmpty();
}

// Fills kinnitaKohe and valjund only when the dialog is accepted; on cancel they and ArveKuupaev
// stay as they were. The offered date is the customer's binding one, else the date kept from the
// last run, else today. With today 10 May, a binding date of 12 May is offered for a single
// customer, while one of 8 May is passed over.
bool TfmVolasTellimused::askParams(bool allPartners, const OpenOrderLine* current, bool& kinnitaKohe,
                                   TArveValjundSeaded& valjund) {
    // A customer's binding delivery date, not yet past, is the date of a
    // run for that customer alone.
    QDateTime date = ArveKuupaev;
    if (!allPartners && current && current->tarnetahtaegTapne > 0 && current->tarnetahtaeg.isValid() &&
        current->tarnetahtaeg >= QDate::currentDate())
        date = QDateTime(current->tarnetahtaeg, QTime());
    if (!date.isValid())
        date = QDateTime(QDate::currentDate(), QTime());
    TfmKoondArveGenParams params(*m_orderServices.dm, this, false, _("Arvete koostamine"), GetSaveSection());
    params.ArveKuupaev = date;
    if (params.exec() != QDialog::Accepted)
        return false;
    // The accepted date is kept in the window and is offered again by the next run, even when it
    // started as one customer's delivery date.
    ArveKuupaev = params.ArveKuupaev;
    kinnitaKohe = params.IsKinnitaKohe();
    // Cleared first, so a run that does not confirm its documents at once carries no extra action.
    // The number of copies is taken only when the action is printing.
    valjund = {};
    if (kinnitaKohe) {
        valjund.tegevus = params.lisaTegevus();
        if (valjund.tegevus == TLisaTegevus::Tryki)
            valjund.eksemplare = params.trykiEx();
    }
    return true;
}

// The output object is made through the host by the callback. A false result makes StartGeneration
// return before it replaces m_run.
bool TfmVolasTellimused::prepareValjund(TArveValjundSeaded& seaded, std::unique_ptr<TArveValjund>& valjund) {
    return prepareRunOutput(seaded, valjund, [this] { return m_host.MakeValjund(); });
}

void TfmVolasTellimused::RunOutputError(const QString& message) {
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                           _("VIGA arve saatmisel e-postiga: ") + message, windowTitle());
}

// Translates a row of the window's list into a position among the run's partners, comparing keys
// because the two lists need not share an order. The comparison uses m_filter, the same filter
// StartGeneration hands to the run. The first match wins and -1 means none.
int TfmVolasTellimused::runIndexOf(const TVolasTellimusedRun& run, const OpenOrderLine& line) const {
    const std::vector<OpenOrderPartner>& partners = run.Partners();
    for (size_t i = 0; i < partners.size(); ++i)
        if (samePartnerKey(partners[i].head(), line, m_filter))
            return int(i);
    return -1;
}

bool TfmVolasTellimused::RunAskStop() {
    return askStopRun(_("Kas soovite arvete koostamist katkestada ?"));
}

void TfmVolasTellimused::RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                           const QStringList& missing) {
    // The callback may come after this window is gone, so it holds a QPointer, which turns null
    // when the window is destroyed, instead of a bare this.
    QPointer<TfmVolasTellimused> self(this);
    showForConfirm(std::move(engine), missing, [self](int closedHeadId) {
        if (!self || !self->m_run)
            return;
        // The outcome is looked up by the id of the closed document and reaches the run as 1 for a
        // valid document and 0 otherwise.
        const bool saved = isLDokKehtiv(*self->trAruanne, closedHeadId);
        self->m_run->DocWindowClosed(saved ? 1 : 0);
    });
}

TarneKuupaevAnswer TfmVolasTellimused::RunAskTarneKuupaev(const QDate& soovitud, const QDate& dokKuup) {
    const QString format = zq::util::getFormatSettings().shortDateFormat;
    zq::util::DialogQuestion q;
    q.text = _("Kliendi soovitud tarnetähtaeg ") + soovitud.toString(format) +
             _(" erineb etteantud kuupäevast ") + dokKuup.toString(format) +
             _(".\r\nPaneme tarnekuupäevaks kliendi soovitu ?");
    q.caption = windowTitle();
    q.icon = zq::util::MessageKind::Question;
    q.buttons = zq::util::DialogButtons::YesNoCancel;
    q.defaultAnswer = zq::util::DialogAnswer::Cancel;
    switch (getUserDialogs().Ask(q)) {
    case zq::util::DialogAnswer::Yes:
        return TarneKuupaevAnswer::Yes;
    case zq::util::DialogAnswer::No:
        return TarneKuupaevAnswer::No;
    // Anything other than a plain Yes or No counts as Cancel, which is also the default answer.
    default:
        return TarneKuupaevAnswer::Cancel;
    }
}

void TfmVolasTellimused::RunFinished(const QString& summary) {
    finishRun(summary);
}

// All the questions come before m_run is replaced, so backing out of one of them leaves the
// previous run object in place. After that the order matters: the run is loaded, the list rows are
// translated into its partner positions, and only then is it started.
void TfmVolasTellimused::StartGeneration(bool allPartners) {
    if (Running()) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                     _("Arvete koostamine on juba käimas!"), windowTitle());
        return;
    }
    const int upper = DBGrid1->currentIndex().row();
    // Grouped by item, the upper rows are items and not partners, so there is no partner to start
    // from. A row of -1 means the grid has no current row.
    if (!m_searched || m_filter.groupByItem || upper < 0 || m_orderRows->rows().empty())
        return;
    if (m_filter.laduId < 0) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                     _("Ladu määramata\r\n\r\nMäärake ladu ja seejärel vajutage 'Otsi'"),
                                     windowTitle());
        edLadu->setFocus();
        return;
    }
    // This is a copy, so it stays valid even if the model's rows are replaced while the dialogs
    // below are open.
    const OpenOrderLine current = m_upper->rows()[size_t(upper)];
    if (!chooseTehLiik(allPartners))
        return;
    bool kinnitaKohe = true;
    TArveValjundSeaded valjundSeaded;
    if (!askParams(allPartners, &current, kinnitaKohe, valjundSeaded))
        return;
    std::unique_ptr<TArveValjund> valjund;
    if (!prepareValjund(valjundSeaded, valjund))
        return;
    zq::posting::TDokDescSets* sets = m_host.DokTypes();
    if (!sets)
        throw zq::util::EZQError(_("Firma pole avatud"));
    m_run = std::make_unique<TVolasTellimusedRun>(*m_orderServices.dm, *m_orderServices.otsija, *sets,
                                                  *trAruanne, static_cast<TDokRunAken&>(*this));
    m_run->SetLaduMainData(m_orderServices.ladu);
    TVolasTellimusedRun::Params p;
    p.filter = m_filter;
    p.arveKuupaev = ArveKuupaev.date();
    p.tehLiikKood = TehLiikKood;
    p.kinnitaKohe = kinnitaKohe;
    p.miinusesseOk = cbLubaLaduMiinusesseTarne->isChecked();
    p.ositiTarneOk = cbLubaOsitiTarne->isChecked();
    p.valjund = valjundSeaded;
    // Must precede both runIndexOf calls, which search the run's own partner list.
    m_run->Load(p);
    m_run->setValjund(std::move(valjund));
    // Stays empty unless picking by selection is switched on. Selected rows without a partner in
    // the run are dropped: if rows 0, 2 and 5 give 1, -1 and 3, the selection is 1 and 3.
    std::vector<int> selection;
    if (cbTellimusedValikuliselt->isChecked())
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            if (const int at = runIndexOf(*m_run, m_upper->rows()[size_t(i.row())]); at >= 0)
                selection.push_back(at);
    const int index = runIndexOf(*m_run, current);
    startRun(kinnitaKohe, [&] { m_run->StartGeneration(allPartners, std::max(0, index), selection); });
}

void TfmVolasTellimused::finishRun(const QString& summary) {
    setEnabled(true);
    const bool made = m_run && m_run->Made() > 0;
    // The permission to deliver below zero stock lasts for one run and has to be ticked again for
    // the next.
    cbLubaLaduMiinusesseTarne->setChecked(false);
    // The lists are reloaded only when documents were made, and before the summary is shown, so
    // the window behind the message is already up to date.
    if (made)
        RefreshData();
    getUserDialogs().ShowMessage(zq::util::MessageKind::Information, summary, windowTitle());
}

} // namespace zq::orders
