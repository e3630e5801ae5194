// The card's views: which component tabs show, the simplified view, the
// histories and the activity log read when their tab first shows, opening an
// act from a history, the act commands and the refresh after an act.
#include "assets/card_ui/fmpohivarakaart.h"

#include "assets/data/dmpohivarakaart.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace zq::assets {

namespace {

// The history rows; the first cell keeps the act's id, kind and row id.
void fillHistory(QTableWidget* grid, const std::vector<TPvAjaluguRida>& rows) {
    // Rows left from an earlier fill are reused: setItem takes ownership of the new item and
    // deletes the one it replaces.
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TPvAjaluguRida& h = rows[size_t(r)];
        const QStringList texts = {QString::number(h.pvAktHeadId),
                                   h.dokKuup.toString(QStringLiteral("dd.MM.yyyy")), h.aktiLiik, h.selgitus,
                                   h.pvArveleMaha.toString()};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
        // openAkt reads these three roles back in the same order: act id, act kind, row id.
        // moveToAct searches by the first, so a change of roles here has to be made in both.
        grid->item(r, 0)->setData(Qt::UserRole, h.pvAktHeadId);
        grid->item(r, 0)->setData(Qt::UserRole + 1, h.pvAktiLiik);
        grid->item(r, 0)->setData(Qt::UserRole + 2, h.pvAktReadId);
    }
    if (!rows.empty())
        grid->setCurrentCell(0, 0);
}

// Makes the first row of the act current; several rows may share one act id. With id 0 or an act
// that is not listed, the current row stays as fillHistory left it. It relies on column 0 being
// filled in each row.
void moveToAct(QTableWidget* grid, int aktId) {
    if (aktId == 0)
        return;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->data(Qt::UserRole).toInt() == aktId) {
            grid->setCurrentCell(r, 0);
            return;
        }
}

} // namespace

void TfmPohiVaraKaart::UpdateKomponentTabs() {
    // The card module holds every component: nothing is left to fetch.
    const bool several = Kaart().components().size() > 1;
    // Must be read before setTabVisible changes it. Only the step from hidden to shown brings the
    // list to the front, so a later call with several components does not pull the user off
    // another tab.
    const bool wasHidden = !pgPohiVaraKomp->isTabVisible(pgPohiVaraKomp->indexOf(tsKomponendid));
    pgPohiVaraKomp->setTabVisible(pgPohiVaraKomp->indexOf(tsKomponendid), several);
    panKokku->setVisible(several);
    if (several && wasHidden)
        pgPohiVaraKomp->setCurrentWidget(tsKomponendid);
}

// The box works in reverse: checked means the listed controls are hidden. Only visibility changes,
// so values in the hidden fields are kept. A column without a control is passed over.
void TfmPohiVaraKaart::ApplyLihtsustatudVaade() {
    const bool show = !cbLihtPohiVKaart->isChecked();
    const auto setShown = [&](const char* column, bool komponent) {
        if (Vali* v = field(QString::fromLatin1(column), komponent)) {
            if (v->label)
                v->label->setVisible(show);
            if (v->edit)
                v->edit->setVisible(show);
            if (v->box)
                v->box->setVisible(show);
        }
    };
    // The flag picks the asset's own columns (false) or the current component's (true), as the two
    // sets are looked up separately in field().
    setShown("AP_KOOD", false);
    setShown("AMORT_SOETUSEKS_K", false);
    setShown("ARV_AMORT_RAHA_K", false);
    for (const char* c : {"AMORT_SOETUSEKS", "AMORT_SOETUS_RESURSS", "ARV_AMORT_RAHA", "ARV_AMORT_RESURSS",
                          "ARV_AMORT_RESURSS_TEG", "AMORT_ALATES", "KOGURESURSS", "JAAKVAARTUS_RESURSIS",
                          "EELDATAV_JAAK_VAARTUS", "AMORDI_MAAR", "KASULIK_ELUIGA"})
        setShown(c, true);
    btKoostaAmordiakt->setVisible(show);
    pgPvKomplekt->setTabVisible(pgPvKomplekt->indexOf(tsKonteerimiseErisused), show);
}

// Reads the component history only if its tab is in front and its flag is down. Code that makes
// the rows stale clears the flag and calls this again: a visible tab is reread at once, a hidden
// one when it is next shown.
void TfmPohiVaraKaart::pgPohiVaraKompChange() {
    if (pgPohiVaraKomp->currentWidget() == tsKomponendiAjalugu && !m_kompAjaluguOpen)
        openKompAjalugu();
}

// Works like pgPohiVaraKompChange for the two lazily read pages of the upper tabs; on other pages
// it does nothing.
void TfmPohiVaraKaart::pgPvKomplektChange() {
    QWidget* page = pgPvKomplekt->currentWidget();
    if (page == tsAjalugu && !m_ajaluguOpen)
        openAjalugu();
    else if (page == tsTegevused && !m_tegevusedOpen)
        openTegevused();
}

void TfmPohiVaraKaart::openAjalugu() {
    fillHistory(DBGrid1, Kaart().PohiVaraAjalugu());
    m_ajaluguOpen = true;
}

// Without a current component the grid is emptied, yet the flag is still raised, so it is not read
// again until something clears the flag.
void TfmPohiVaraKaart::openKompAjalugu() {
    const int r = currentKomponent();
    fillHistory(dgPvKompAjalugu, r >= 0 ? Kaart().KomponendiAjalugu(Kaart().components()[size_t(r)].id)
                                        : std::vector<TPvAjaluguRida>{});
    m_kompAjaluguOpen = true;
}

void TfmPohiVaraKaart::openTegevused() {
    const std::vector<TPvTegevus> rows = Kaart().Tegevused();
    dgTegevused->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TPvTegevus& t = rows[size_t(r)];
        const QStringList texts = {t.aeg.toString(QStringLiteral("dd.MM.yyyy hh:mm")), t.liik, t.komment,
                                   t.tegija};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            dgTegevused->setItem(r, c, item);
        }
    }
    m_tegevusedOpen = true;
}

void TfmPohiVaraKaart::cbPvAjaluguAmortClick() {
    // The setting goes to the card module before the flag is cleared, because the reread below may
    // happen at once and has to see the new value.
    Kaart().SetAjaluguAmort(cbPvAjaluguAmort->isChecked());
    m_ajaluguOpen = false;
    pgPvKomplektChange();
}

void TfmPohiVaraKaart::dgPohiVaraKompDblClick() {
    pgPohiVaraKomp->setCurrentWidget(tsKomponendiAndmed);
}

// Shared by both history grids. Nothing happens without a current row or without the main window's
// services.
void TfmPohiVaraKaart::openAkt(QTableWidget* grid) {
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0) || !m_teenused)
        return;
    const QTableWidgetItem* item = grid->item(r, 0);
    m_teenused->avaAkt(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt(),
                       item->data(Qt::UserRole + 2).toInt());
}

void TfmPohiVaraKaart::btAvaPvAktClick() {
    openAkt(DBGrid1);
}

void TfmPohiVaraKaart::btAvaPvKompAktClick() {
    openAkt(dgPvKompAjalugu);
}

// F3 on either history grid opens the act of its current row. Shift, Ctrl or Alt with F3 falls
// through to the base class; other modifiers, such as the keypad one, are masked out and do not
// matter. Returning true stops the key from reaching the grid.
bool TfmPohiVaraKaart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == DBGrid1 || watched == dgPvKompAjalugu)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_F3 && mods == Qt::NoModifier) {
            // The cast holds because watched was compared above with the two grids, both
            // QTableWidget.
            zq::ui::runGuarded([&] { openAkt(static_cast<QTableWidget*>(watched)); });
            return true;
        }
    }
    return TfmMDIBaasL::eventFilter(watched, event);
}

void TfmPohiVaraKaart::mnuKoostaAktClick(int liik) {
    // Acts are composed on the saved card only.
    if (FState != zq::ui::TLDokState::Saved || !m_teenused)
        return;
    m_teenused->uusAkt(liik, Kaart());
}

// Order matters here: remember the component, reread the data, redraw, restore the component, and
// only then reread its history. The flags decide what is read now and what waits until its tab is
// shown.
void TfmPohiVaraKaart::RefreshAfterAct(int aktId, int liik) {
    const int r = currentKomponent();
    // The id is kept rather than the row, since a refresh may put the component at another row. 0
    // stands for no component.
    const int kompId = r >= 0 ? Kaart().components()[size_t(r)].id : 0;
    m_komponendidOpen = false;
    m_kompAjaluguOpen = false;
    // Edits in progress are kept: the asset and its components are read
    // again only on a saved card.
    const bool saved = FState == zq::ui::TLDokState::Saved;
    if (saved)
        Kaart().Refresh();
    if (liik >= 1 && liik <= 3)
        showAsset();
    // The asset history stays as read only for kind 4 with the box unchecked. Kind 2, or kind 4
    // with the box checked, clears the flag.
    if (!(liik == 4 && !cbPvAjaluguAmort->isChecked()))
        m_ajaluguOpen = false;
    // The act wrote its own lines into the log.
    m_tegevusedOpen = false;
    pgPvKomplektChange();
    // The flag is up here if the history was just reread or was left valid; if its tab is hidden
    // and stale there are no fresh rows to search.
    if (m_ajaluguOpen)
        moveToAct(DBGrid1, aktId);
    m_kompRow = -1;
    showKomponendid();
    const std::vector<TPvKomponent>& list = Kaart().components();
    for (int i = 0; i < int(list.size()); ++i)
        if (list[size_t(i)].id == kompId) {
            m_kompRow = i;
            // Signals are blocked so that setting the cell does not set off the grid's own
            // row-change handling; m_kompRow is already set and showKomponent is called directly.
            const QSignalBlocker block(dgPohiVaraKomp);
            dgPohiVaraKomp->setCurrentCell(i, 0);
            showKomponent();
        }
    // Comes after the component is restored, because openKompAjalugu reads the history of
    // whichever component is current at that moment.
    pgPohiVaraKompChange();
    if (m_kompAjaluguOpen)
        moveToAct(dgPvKompAjalugu, aktId);
    UpdateKomponentTabs();
}

} // namespace zq::assets
