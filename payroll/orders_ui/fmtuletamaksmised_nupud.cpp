// The pay-out window's actions: the payment states by row, by bank/cash
// group and by summary row, the own account, the payment file, storing the
// changes and the payment-date filter.

#include "payroll/orders_ui/fmtuletamaksmised.h"

#include "core/db/memdataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/orders_ui/dlgmaksekorrexpsetup.h"
#include "payroll/orders_ui/dlgvmdokattr.h"
#include "posting/payments/makseformaadid.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <array>

using zq::util::_;

namespace zq::payroll {

void TfmTuletaMaksmised::naitaTeade(const QString& teade) {
    if (!teade.isEmpty())
        zq::util::getUserDialogs().Error(teade);
}

// The dialog works on s by reference, and s is the window's own KassaSeaded or PankSeaded picked
// by seaded(), so callers read setVmDokAttr from that same object afterwards. False means the
// caller must stop before it touches a payment.
bool TfmTuletaMaksmised::kysiVmDok(const QPushButton* nupp, TVmDokSeaded& s) {
    TdlgVmDokAttr dlg(this, nupp ? nupp->toolTip() : QString(), s, m_dm);
    return dlg.exec() == QDialog::Accepted;
}

// The state doubles as an index into the buttons: 0 is btMaksmata, 1 btMakseToos, 2 btMakstud, so
// a value above 2 would read past the array. Leaving at any check or at a cancelled dialog changes
// neither the row nor the grids.
void TfmTuletaMaksmised::btSetMakstudClick(int seisund) {
    const int i = praeguneRida();
    if (i < 0)
        return;
    TMakseRida& r = m_maksmised->Read()[size_t(i)];
    // Both bank accounts are needed only when a transfer moves to a new state above 0. Cash rows,
    // a return to unpaid and a repeated click on the present state pass without the check.
    if (seisund != r.makseSeisund && !r.onSularaha() && seisund > 0) {
        if (r.naidatavKonto().trimmed().isEmpty())
            return naitaTeade(_("Isikul pangakonto määramata!"));
        if (!m_maksmised->OmaKonto(r.pkontoId))
            return naitaTeade(_("Meie pangakonto määramata!"));
    }
    const QPushButton* nupud[] = {btMaksmata, btMakseToos, btMakstud};
    if (seisund > 0) {
        TVmDokSeaded& s = seaded(r.onSularaha());
        if (!kysiVmDok(nupud[seisund], s))
            return;
        if (s.setVmDokAttr)
            m_maksmised->SeaVmDokAttr(size_t(i), s);
    }
    // A click on the state the row already has still asks for the settings and may give them to
    // the row, but the state itself is not set again.
    if (seisund != r.makseSeisund)
        m_maksmised->SeaSeisund({size_t(i)}, seisund, false, nullptr);
    naitaRead();
    ArvutaKokkuvote();
}

void TfmTuletaMaksmised::btPankKasSetMaksmataClick(int seisund) {
    const TPankKassaRida* grupp = praeguneGrupp();
    if (!grupp)
        return;
    seaRuhmaSeisund(m_maksmised->GrupiRead(*grupp), grupp->onSularaha(),
                    {btPankKasMaksmata, btPankKasMakseToos, btPankKasMakstud}, seisund);
}

// The summary row is turned into payment indices and a cash flag before the call, so nothing needs
// kokku once ArvutaKokkuvote has run inside seaRuhmaSeisund.
void TfmTuletaMaksmised::btKokkuSetMaksmataClick(int seisund) {
    const TOmaPKontoSumRida* kokku = praeguneKokku();
    if (!kokku)
        return;
    seaRuhmaSeisund(m_maksmised->KokkuReaRead(*kokku), kokku->onSularaha(),
                    {btKokkuMaksmata, btKokkuMakseToos, btKokkuMakstud}, seisund);
}

// The state of a bank/cash group's or a summary row's payments: for "Makse
// töös" and "Makstud" the document settings are asked first (from the button
// of that state) and given to every payment when the user chose so.
void TfmTuletaMaksmised::seaRuhmaSeisund(const std::vector<size_t>& read, bool sularaha,
                                         const std::array<const QPushButton*, 3>& nupud, int seisund) {
    TVmDokSeaded& s = seaded(sularaha);
    if (seisund > 0) {
        if (!kysiVmDok(nupud[size_t(seisund)], s))
            return;
        if (s.setVmDokAttr)
            for (const size_t i : read)
                m_maksmised->SeaVmDokAttr(i, s);
    }
    // Unlike btSetMakstudClick, no account is checked here beforehand, so what SeaSeisund writes
    // into teade is the user's only word on it. It is shown last, when both grids already have the
    // new states behind the message; an empty text shows nothing.
    QString teade;
    m_maksmised->SeaSeisund(read, seisund, false, &teade);
    naitaRead();
    ArvutaKokkuvote();
    naitaTeade(teade);
}

// rida is an index into Read(), not a grid row, which differs when the group filter hides
// payments. Choices arriving while m_laadimine is set are ignored, and the grids are redrawn only
// when SeaOmaPKonto reports a change.
void TfmTuletaMaksmised::tootleKontoValik(size_t rida, int pkontoId) {
    if (m_laadimine || rida >= m_maksmised->Read().size())
        return;
    if (m_maksmised->SeaOmaPKonto({rida}, pkontoId)) {
        naitaRead();
        ArvutaKokkuvote();
    }
}

// One own account for every payment of a transfer summary row, picked from
// the company's own accounts.
void TfmTuletaMaksmised::OmaPKontoSumGridEditButtonClick() {
    const int kokkuRida = OmaPKontoSumGrid->currentRow();
    const TOmaPKontoSumRida* kokku = praeguneKokku();
    if (!kokku || kokku->onSularaha())
        return;
    // The list dialog gets a pointer to this dataset, so it has to be declared before the dialog
    // and outlive it.
    zq::db::MemDataSet kontod;
    kontod.addField(QStringLiteral("PKONTO_ID"), zq::db::FieldType::Integer);
    kontod.addField(QStringLiteral("PKONTO_NIMI"), zq::db::FieldType::VarChar, 182);
    kontod.open();
    for (const TOmaPangaKonto& k : m_maksmised->OmadKontod()) {
        kontod.append();
        kontod.setValue(QStringLiteral("PKONTO_ID"), k.pkontoId);
        kontod.setValue(QStringLiteral("PKONTO_NIMI"), k.pkontoNimi);
        kontod.post();
    }
    kontod.first();
    zq::ui::TfmLihtValikuList valik(Services(), this, &kontod, _("Oma firma arvelduskontod"),
                                    QStringLiteral("PKONTO_ID"), QStringLiteral("PKONTO_NIMI"),
                                    QString::number(kokku->pkontoId), true, {});
    if (valik.exec() != QDialog::Accepted)
        return;
    // An empty or non-numeric key becomes 0 through toInt and counts as nothing picked; picking
    // the present account again also ends here.
    const int id = valik.ResultKey.trimmed().toInt();
    if (id == 0 || id == kokku->pkontoId)
        return;
    if (m_maksmised->SeaOmaPKonto(m_maksmised->KokkuReaRead(*kokku), id)) {
        naitaRead();
        ArvutaKokkuvote();
        // The new account can change the number of summary rows, so the cursor returns to its
        // position, not to the same row. With row 3 current and three rows left, min(3, 2) selects
        // row 2; with no rows left the result is -1, no current cell.
        OmaPKontoSumGrid->setCurrentCell(std::min(kokkuRida, OmaPKontoSumGrid->rowCount() - 1), 0);
    }
}

// The file is written for the unpaid transfers of the current summary row;
// the states change only after the file exists and only when asked.
void TfmTuletaMaksmised::btExpMakseKorrClick() {
    const TOmaPKontoSumRida* kokku = praeguneKokku();
    if (!kokku || kokku->onSularaha() || !m_maksmised->OmaKonto(kokku->pkontoId))
        return;
    // The account and the payment indices are copied out before the modal dialog opens, and the
    // steps after it no longer use kokku.
    const int pkontoId = kokku->pkontoId;
    const std::vector<size_t> read = m_maksmised->KokkuReaRead(*kokku);
    const int omaPangaKood = m_maksmised->MakseFailiPank(read, pkontoId);
    int formaat = 0;
    bool setMakseToos = SetMakseToos;
    TVmDokSeaded s = PankSeaded;
    TdlgMakseKorrExpSetup dlg(this, s, setMakseToos, formaat, omaPangaKood, m_dm);
    const bool ok = dlg.exec() == QDialog::Accepted;
    // What the dialog wrote stays, also after a cancel.
    PankSeaded = s;
    SetMakseToos = setMakseToos;
    if (!ok)
        return;
    const int arv = m_maksmised->KoostaMakseFail(read, formaat, pkontoId, PankSeaded, SetMakseToos);
    naitaRead();
    ArvutaKokkuvote();
    // The count is put in before the file name, so a "%d" inside the name stays as it is. For 12
    // payments "(%d tk)" reads "(12 tk)"; a count of 0 gives no message, though the grids were
    // redrawn.
    if (arv > 0)
        zq::util::getUserDialogs().Info(_("Maksekorraldused (%d tk) eksporditud faili:\r\n%s")
                                            .replace(QStringLiteral("%d"), QString::number(arv))
                                            .replace(QStringLiteral("%s"), m_maksmised->MakseFailiNimi()));
}

// Stored orders and errors can come from the same run, so the errors are shown after either
// branch. Only a count above 0 reloads the dates and payments and tells the main window; otherwise
// the rows are just redrawn from what m_maksmised holds.
void TfmTuletaMaksmised::btKinnitaClick() {
    QStringList vead;
    const int salvestatud = m_maksmised->Kinnita(&vead);
    if (salvestatud > 0) {
        laeMakseKuupaevad();
        LaeMaksed();
        if (m_aknad)
            m_aknad->uuendaPalgaOrderid();
    } else {
        naitaRead();
        ArvutaKokkuvote();
    }
    if (!vead.isEmpty())
        naitaTeade(vead.join(QStringLiteral("\n")));
}

// Only the payment grid is refilled: the filter picks which rows are shown and leaves the summary
// as it was.
void TfmTuletaMaksmised::cbReadFiltPankKassaClick() {
    PankKassaKaupa = cbReadFiltPankKassa->isChecked();
    naitaRead();
}

void TfmTuletaMaksmised::btOtsiClick() {
    // Entry 0 of the list is "(kõik)", so entry n stands for m_kuupaevad[n - 1]: entry 3 takes
    // element 2. Entry 0 and no selection (-1) give a null date.
    const int valitud = dblcMakseKuupFilt->currentIndex();
    const QDate kuup =
        valitud > 0 && valitud <= int(m_kuupaevad.size()) ? m_kuupaevad[size_t(valitud - 1)] : QDate();
    const int ting = cbMakseKuupTingFilt->currentIndex();
    if (kuup == m_filtKuup && ting == m_filtTing) {
        btOtsi->setEnabled(false);
        return;
    }
    // The new filter is stored only after the user agrees to go on. After a No, m_filtKuup and
    // m_filtTing still hold the old filter when the date list is refilled, and the payments are
    // not reloaded.
    if (KontrolliMuudatusi(false)) {
        m_filtKuup = kuup;
        m_filtTing = ting;
        laeMakseKuupaevad();
        LaeMaksed();
    } else {
        laeMakseKuupaevad();
    }
    btOtsi->setEnabled(false);
}

// True means the caller may go on: either there was nothing to ask or the user answered Yes. No is
// the default answer, so a hasty Enter keeps the unconfirmed changes.
bool TfmTuletaMaksmised::KontrolliMuudatusi(bool sulgemine) {
    const QString kysimus = m_maksmised->KinnitamataKysimus(sulgemine);
    if (kysimus.isEmpty())
        return true;
    zq::util::DialogQuestion q;
    q.text = kysimus;
    q.caption = windowTitle();
    q.icon = zq::util::MessageKind::Warning;
    q.defaultAnswer = zq::util::DialogAnswer::No;
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

// The base class is asked only after this window's own question has passed.
bool TfmTuletaMaksmised::FormCloseQuery() {
    return KontrolliMuudatusi(true) && TfmMDIBaas::FormCloseQuery();
}

void TfmTuletaMaksmised::RefreshData() {
    if (KontrolliMuudatusi(false)) {
        laeMakseKuupaevad();
        LaeMaksed();
    }
}

} // namespace zq::payroll
