/*
 * Shows one pay order in a window for viewing, editing, recalculating and printing. The order's
 * data lives in a TdmPalgaOrder inside the document module; naitaPais copies its head to the
 * widgets and loePais copies the edits back. Handlers that change the head therefore call loePais
 * first, then change and post the head, then call naitaPais, or typed text would be lost. What can
 * be edited follows the document state, which UpdateButtons applies to the widgets. Other windows
 * are reached through m_seosed, which may be null, and then those actions do nothing.
 */
#include "payroll/orders_ui/fmpalgaorder.h"

#include "core/db/memdataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/makseseisund.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/palgadok_valjund.h"
#include "payroll/orders/palgamaksmised.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorder_ldok.h"
#include "payroll/orders/palgaordprinterdata.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::ui::TLDokState;
using zq::util::_;

// For a new order the given id is ignored and -1 is kept. The version argument isn't used. The
// opening call stands last, when the members it may lead to already hold their values.
TfmPalgaOrder::TfmPalgaOrder(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                             dokseaded::TPalgaDokSeaded& dokSeaded, TPalgaOrderiSeosed* seosed,
                             int palgaorderiHeadId, int /*versioon*/, bool uus, QWidget* owner)
    : TfmPalgaDokAken(services, palk, dokSeaded, uus, owner)
    , m_seosed(seosed)
    , m_palgaorderiHeadId(uus ? -1 : palgaorderiHeadId)
    , m_uus(uus) {
    setObjectName(QStringLiteral("fmPalgaOrder"));
    valmistaJaAva();
}

TfmPalgaOrder::~TfmPalgaOrder() = default;

// The cast is unchecked. It relies on CreateDataModule having run and having made exactly a
// TdmPalgaOrderDok, so a change of type there has to be made here too.
TdmPalgaOrderDok& TfmPalgaOrder::dok() const {
    return static_cast<TdmPalgaOrderDok&>(*FDataModule);
}

TdmPalgaOrder& TfmPalgaOrder::Order() const {
    return dok().Order();
}

int TfmPalgaOrder::PalgaorderiHeadId() const {
    return Order().Head().palgaorderiHeadId;
}

// The order counts as this one under the id in its head or under the one ViimaneId() gives. Ids of
// 0 or below match nothing, so an unsaved order with -1 isn't taken for another unsaved one.
bool TfmPalgaOrder::IsOrder(int palgaorderiHeadId) const {
    return palgaorderiHeadId > 0 &&
           (palgaorderiHeadId == PalgaorderiHeadId() || palgaorderiHeadId == dok().ViimaneId());
}

// --- layout ----------------------------------------------------------------------

void TfmPalgaOrder::buildHead() {
    lblVersioon = new QLabel(panButtons);
    lblVersioon->setObjectName(QStringLiteral("lblVersioon"));
    // The gap goes in at index 1 first, so that the label at index 2 lands right after it.
    m_seisuRida->insertSpacing(1, 12);
    m_seisuRida->insertWidget(2, lblVersioon);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("panHead"));
    auto* g = new QGridLayout(head);
    auto edit = [head](const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(head);
        e->setObjectName(QString::fromLatin1(name));
        if (readOnly) {
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background: #e0e0e0"));
        }
        return e;
    };
    auto nupp = [head](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, head);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };
    // The number, the person and the period can't be typed. The latter two change only through
    // their pick buttons, which set the ids together with the text.
    edPalgaOrderiNr = edit("edPalgaOrderiNr", true);
    edIsik = edit("edIsik", true);
    DBEdit2 = nupp("DBEdit2", QStringLiteral("..."), _("Isiku valik"));
    btAvaIsikuKaart = nupp("btAvaIsikuKaart", _("Isik"), _("Ava isikukaart"));
    edPalgaPeriood = edit("edPalgaPeriood", true);
    DBEditBtn1 = nupp("DBEditBtn1", QStringLiteral("..."), _("Palgaperioodi valik"));
    edDokKuup = edit("edDokKuup");
    edMakseKuup = edit("edMakseKuup");
    edMakstaKuup = edit("edMakstaKuup");
    dblcMakseSeisund = new QComboBox(head);
    dblcMakseSeisund->setObjectName(QStringLiteral("dblcMakseSeisund"));
    // Each state is stored as the item's data, and naitaPais and loePais go by that data, not by
    // the item's position.
    for (int s = 0; s <= 2; ++s)
        dblcMakseSeisund->addItem(GetMakseSeisundNimi(s), s);
    cbMakseviis = new QComboBox(head);
    cbMakseviis->setObjectName(QStringLiteral("cbMakseviis"));
    // The blank entry carries -1 for a payment way that isn't set, since 0 is a real choice. In
    // the head it is an empty optional.
    cbMakseviis->addItem(QString(), -1);
    cbMakseviis->addItem(_("Ülekanne"), 0);
    cbMakseviis->addItem(_("Sulas"), 1);
    dblcOmaPangaKonto = new QComboBox(head);
    dblcOmaPangaKonto->setObjectName(QStringLiteral("dblcOmaPangaKonto"));
    edVmDokNimi = edit("edVmDokNimi");
    edVmDokNr = edit("edVmDokNr");
    edVmDokKuup = edit("edVmDokKuup");

    auto silt = [head](const QString& t) { return new QLabel(t, head); };
    g->addWidget(silt(_("Palgaorderi nr")), 0, 0);
    g->addWidget(edPalgaOrderiNr, 0, 1);
    g->addWidget(silt(_("Isik")), 0, 2);
    g->addWidget(edIsik, 0, 3);
    g->addWidget(DBEdit2, 0, 4);
    g->addWidget(btAvaIsikuKaart, 0, 5);
    g->addWidget(silt(_("PalgaPeriood")), 1, 0);
    // The period with its pick button beside it takes the room of two
    // columns: a whole period is wider than a date.
    auto* periood = new QHBoxLayout;
    periood->setContentsMargins(0, 0, 0, 0);
    periood->setSpacing(2);
    DBEditBtn1->setFixedWidth(DBEditBtn1->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 8);
    periood->addWidget(edPalgaPeriood, 1);
    periood->addWidget(DBEditBtn1);
    g->addLayout(periood, 1, 1, 1, 2);
    g->addWidget(silt(_("DokKuup")), 1, 3);
    g->addWidget(edDokKuup, 1, 4);
    g->addWidget(silt(_("TegMakseKuup")), 2, 0);
    g->addWidget(edMakseKuup, 2, 1);
    g->addWidget(silt(_("MakstaKuup")), 2, 2);
    g->addWidget(edMakstaKuup, 2, 3);
    g->addWidget(silt(_("MakseSeisund")), 2, 4);
    g->addWidget(dblcMakseSeisund, 2, 5);
    const std::pair<QString, QWidget*> valjamakse[] = {{_("Makseviis"), cbMakseviis},
                                                       {_("Meie pangakonto"), dblcOmaPangaKonto},
                                                       {_("Väljamakse dok."), edVmDokNimi},
                                                       {_("-nr"), edVmDokNr},
                                                       {_("-kuupäev"), edVmDokKuup}};
    // The pay-out fields in two rows, the way and account, then the pay-out
    // document's name, number and date, so that the head keeps the width of
    // the rows above it and fits the window's first size.
    int row = 3;
    int col = 0;
    for (const auto& [caption, w] : valjamakse) {
        QLabel* l = silt(caption);
        g->addWidget(l, row, col++);
        g->addWidget(w, row, col++);
        // The labels are collected along with the fields so that MasterDataSourceDataChange can
        // enable or grey the whole group.
        m_valjamakseValjad << l << w;
        // The row breaks after the account: row 3 takes two pairs in columns 0 to 3, and row 4
        // takes three pairs in columns 0 to 5. The totals label below is fixed at row 5, so a
        // further break would run into it.
        if (w == dblcOmaPangaKonto) {
            ++row;
            col = 0;
        }
    }
    // A date edit is never narrower than a whole date, the period's never
    // narrower than its first and last day.
    for (QLineEdit* date : {edDokKuup, edMakseKuup, edMakstaKuup, edVmDokKuup})
        date->setMinimumWidth(zq::db::DateEditWidth(*date));
    edPalgaPeriood->setMinimumWidth(
        zq::db::DateEditWidth(*edPalgaPeriood) +
        edPalgaPeriood->fontMetrics().horizontalAdvance(QStringLiteral("-88.88.8888")));
    lblKokku = new QLabel(head);
    lblKokku->setObjectName(QStringLiteral("lblKokku"));
    g->addWidget(lblKokku, 5, 0, 1, 6);
    static_cast<QVBoxLayout*>(layout())->insertWidget(sisuKoht(), head);

    zq::ui::connectGuarded(DBEdit2, &QPushButton::clicked, this, &TfmPalgaOrder::DBEdit2BtnClick);
    zq::ui::connectGuarded(btAvaIsikuKaart, &QPushButton::clicked, this,
                           &TfmPalgaOrder::btAvaIsikuKaartClick);
    zq::ui::connectGuarded(DBEditBtn1, &QPushButton::clicked, this, &TfmPalgaOrder::DBEditBtn1BtnClick);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Filling
    // the head in naitaPais therefore doesn't trigger it, and UpdateButtons makes the call itself.
    zq::ui::connectGuarded(dblcMakseSeisund, &QComboBox::activated, this,
                           [this](int) { MasterDataSourceDataChange(); });
}

void TfmPalgaOrder::buildMenu() {
    auto entry = [this](QMenu* menu, const char* name, const QString& caption,
                        void (TfmPalgaOrder::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* eelistused = Dokument1->addMenu(_("Eelistused"));
    eelistused->setObjectName(QStringLiteral("mnuEelistused"));
    mnuNaitaRidadeMaksudDet = entry(eelistused, "mnuNaitaRidadeMaksudDet", _("Näita ridade maksusummad"),
                                    &TfmPalgaOrder::mnuNaitaRidadeMaksudDetClick);
    mnuNaitaRidadeMaksudDet->setCheckable(true);
    mnuAvaPalgaAK =
        entry(Dokument1, "mnuAvaPalgaAK", _("Ava palga arvestuskaart"), &TfmPalgaOrder::mnuAvaPalgaAKClick);
    mnuLisaPalgaAkSummad =
        entry(Dokument1, "mnuLisaPalgaAkSummad", _("Summade lisamine palgaarvestuskaartidelt..."),
              &TfmPalgaOrder::mnuLisaPalgaAkSummadClick);
    mnuArvutaYle = entry(Dokument1, "mnuArvutaYle", _("Arvuta üle"), &TfmPalgaOrder::mnuArvutaYleClick);
    mnuKinnita = entry(Dokument1, "mnuKinnita", _("K&innita"), &TfmPalgaOrder::btKinnitaClick);
}

// --- the versioned-document base ---------------------------------------------------

void TfmPalgaOrder::CreateDataModule() {
    // A second call keeps the module that exists, and with it the loaded order.
    if (FDataModule)
        return;
    FDataModule = std::make_unique<TdmPalgaOrderDok>(std::make_unique<TdmPalgaOrder>(m_palk));
}

bool TfmPalgaOrder::LoadDocument(bool isNew) {
    // The key has to be set before Open, which loads by it; -1 stands for an order not yet stored.
    Order().PalgaorderiHeadId = isNew ? -1 : m_palgaorderiHeadId;
    const bool ok = FDataModule->Open(isNew);
    // The account list is filled before naitaPais, because that selects the order's account by
    // searching these items. The blank first item carries 0 for no account.
    dblcOmaPangaKonto->clear();
    dblcOmaPangaKonto->addItem(QString(), 0);
    for (const TOmaPangaKonto& k : LoeOmadPangaKontod(m_palk.MainData()))
        dblcOmaPangaKonto->addItem(k.pkontoNimi, k.pkontoId);
    naitaPais();
    naitaRead();
    return ok;
}

void TfmPalgaOrder::postitaPaisEnneSalvestust() {
    Order().PostHead();
}

void TfmPalgaOrder::teataMuutusest() {
    if (m_seosed)
        m_seosed->uuendaOrderid(PalgaorderiHeadId(), this);
}

void TfmPalgaOrder::UpdateButtons() {
    TfmPalgaDokAken::UpdateButtons();
    const TLDokState s = FState;
    // The two commands need opposite states: recalculating works on an order being edited, while
    // adding sums from the cards needs a saved one whose payment state is 0.
    mnuArvutaYle->setEnabled(s == TLDokState::New || s == TLDokState::Editing);
    mnuLisaPalgaAkSummad->setEnabled(s == TLDokState::Saved && Order().Head().makseSeisund == 0);
    const bool m = muudetav();
    // The pay-out fields aren't in this list, as they also depend on the payment state.
    // MasterDataSourceDataChange sets them further down.
    for (QWidget* w : std::initializer_list<QWidget*>{edDokKuup, edMakseKuup, edMakstaKuup, dblcMakseSeisund})
        w->setEnabled(m);
    DBEdit2->setEnabled(m);
    DBEditBtn1->setEnabled(m);
    // A double click on a look-up column opens its list; typing edits the
    // pay types and the amount.
    ReadDBGrid->setEditTriggers(m ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    lblSeisund->setText(_("Seisund:") + u' ' + seisuNimi());
    // The blank row for a new one is there only in edit.
    if (ReadDBGrid->rowCount() != int(Order().Read().size()) + (m ? 1 : 0))
        naitaRead();
    lblVersioon->setText(_("Versioon:") + u' ' + QString::number(Order().Head().versioon));
    MasterDataSourceDataChange();
    uuendaVeerud();
    // The page shown follows the state: the deductions are typed in edit only.
    if (PageControl1->currentIndex() > 0)
        PageControl1Change();
}

// Reloads the order under the id its head holds now, which can differ from the one the window was
// opened with. A new order has nothing stored to read and is left alone.
void TfmPalgaOrder::RefreshData() {
    if (FState == TLDokState::New || Order().Head().palgaorderiHeadId <= 0)
        return;
    zq::util::TMyHourGlassSQL cursor;
    Order().PalgaorderiHeadId = Order().Head().palgaorderiHeadId;
    Order().Open();
    // The window's copy of the state is renewed before the redraw, because the title and
    // UpdateButtons go by it.
    FState = FDataModule->GetState();
    naitaPais();
    naitaRead();
    PageControl1Change();
    UpdateButtons();
}

// --- showing the order -----------------------------------------------------------

void TfmPalgaOrder::uuendaPealkiri() {
    const TPalgaOrderHead& h = Order().Head();
    QString t = _("Palgaorder");
    if (h.palgaorderiNr > 0)
        t += u' ' + _("nr. %s").replace(QStringLiteral("%s"), QString::number(h.palgaorderiNr));
    if (!h.isikuNimi.isEmpty())
        t += QStringLiteral(" - ") + h.isikuNimi;
    if (h.perAlgus.isValid())
        t += QStringLiteral(" - ") + kuupaev(h.perAlgus) + u'-' + kuupaev(h.perLopp);
    if (FState == TLDokState::New)
        t += QStringLiteral(" - ") + _("UUS");
    setWindowTitle(t);
}

void TfmPalgaOrder::naitaPais() {
    const TPalgaOrderHead& h = Order().Head();
    edPalgaOrderiNr->setText(h.palgaorderiNr > 0 ? QString::number(h.palgaorderiNr) : QString());
    edIsik->setText(h.isikuNimi);
    edPalgaPeriood->setText(h.perAlgus.isValid() ? kuupaev(h.perAlgus) + u'-' + kuupaev(h.perLopp)
                                                 : QString());
    edDokKuup->setText(kuupaev(h.dokKuup));
    edMakseKuup->setText(kuupaev(h.makseKuup));
    edMakstaKuup->setText(kuupaev(h.makstaKuup));
    // A state without an entry gives index -1, which leaves the box with nothing selected.
    dblcMakseSeisund->setCurrentIndex(dblcMakseSeisund->findData(h.makseSeisund));
    cbMakseviis->setCurrentIndex(cbMakseviis->findData(h.makseYlekSulas ? *h.makseYlekSulas : -1));
    // An account that isn't in the list falls back to the blank first item.
    dblcOmaPangaKonto->setCurrentIndex(std::max(0, dblcOmaPangaKonto->findData(h.omaPkontoId)));
    edVmDokNimi->setText(h.vmDokNimi);
    edVmDokNr->setText(h.vmDokNr);
    edVmDokKuup->setText(kuupaev(h.vmDokKuup));
    auto arv = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
    const std::pair<QString, QString> kokku[] = {
        {_("TööpPer"), arv(h.toopaeviPerioodis)},
        {_("TööpArvest"), arv(h.toopaeviArvestatud)},
        {_("PõhiTasuMäär"), summa(h.pohitasuMaar)},
        {_("TasudKokku"), summa(h.tasudKokku)},
        {_("Kinnipidamised"), summa(h.kinnipidamisedKokku)},
        {_("KinnipMaksud"), summa(h.kinnipeetudMaksud)},
        {_("VäljaMaksta"), summa(h.valjaMaksta)},
        {_("Valuuta"), h.valKood},
        {_("MaksuVaba"), summa(h.maksuvabaTulu)},
    };
    // The days and the base rate with the sum of the pays on one line, what
    // is kept and paid out on the next: on one line the totals made the
    // head wider than the window's first size.
    QStringList osad[2];
    // The counter sends the first four entries to the upper line and the other five to the lower:
    // TasudKokku has i = 3 and goes up, Kinnipidamised has i = 4 and goes down. An entry added
    // near the top shifts this split.
    int i = 0;
    for (const auto& [silt, vaartus] : kokku)
        osad[i++ < 4 ? 0 : 1] << silt + QStringLiteral(": ") + vaartus;
    lblKokku->setText(osad[0].join(QStringLiteral("   ")) + u'\n' + osad[1].join(QStringLiteral("   ")));
    naitaKoostatud(h.madeBy, h.made);
    uuendaPealkiri();
}

// The reverse of naitaPais for the fields the user can edit. The person and the period are left
// out, since their pick handlers write them straight to the head. Outside edit nothing is read, so
// the head stays as loaded.
void TfmPalgaOrder::loePais() {
    if (!muudetav())
        return;
    TPalgaOrderHead& h = Order().Head();
    h.dokKuup = loeKuupaev(*edDokKuup);
    h.makseKuup = loeKuupaev(*edMakseKuup);
    h.makstaKuup = loeKuupaev(*edMakstaKuup);
    h.makseSeisund = dblcMakseSeisund->currentData().toInt();
    const int viis = cbMakseviis->currentData().toInt();
    // The blank entry's -1 becomes an empty optional, while 0 and 1 are kept as they are.
    h.makseYlekSulas = viis < 0 ? std::nullopt : std::optional<int>(viis);
    h.omaPkontoId = dblcOmaPangaKonto->currentData().toInt();
    h.vmDokNimi = edVmDokNimi->text().trimmed();
    h.vmDokNr = edVmDokNr->text().trimmed();
    h.vmDokKuup = loeKuupaev(*edVmDokKuup);
}

// --- handlers ------------------------------------------------------------------------

void TfmPalgaOrder::kinnita(bool on) {
    Order().SetKinnitatud(on);
    // The head is shown again because it may have changed with the confirmation.
    naitaPais();
}

void TfmPalgaOrder::mnuArvutaYleClick() {
    if (Order().Head().makseSeisund != 0) {
        zq::util::getUserDialogs().Error(_("Ülearvutamiseks peab palgaorderi seisund olema '%s'!")
                                             .replace(QStringLiteral("%s"), GetMakseSeisundNimi(0)));
        return;
    }
    zq::util::TMyHourGlassSQL cursor;
    // The order of these steps matters: the typed values go to the head, the head is posted, and
    // only then is the order recalculated. The redraw comes last and would otherwise overwrite the
    // edits with old values.
    loePais();
    Order().PostHead();
    Order().ArvutaYle();
    naitaPais();
    naitaRead();
    // The lower page is refreshed too, as its content may depend on the recalculated lines.
    PageControl1Change();
}

void TfmPalgaOrder::mnuLisaPalgaAkSummadClick() {
    const TPalgaOrderHead& h = Order().Head();
    if (!m_seosed)
        return;
    // h refers into the order this window holds, so the hand-over is finished before the window is
    // closed.
    m_seosed->tuletaOrderile(h.iKId, h.isikuNimi, h.valKood, h.palgaorderiHeadId, h.palgaorderiNr);
    close();
}

void TfmPalgaOrder::btAjaluguClick() {
    const int id = m_palk.Ajalugu().ValiPalgaOrderiVersioon(Order().Head().palgaorderiNr);
    // An id of 0 or below means there is no version to open.
    if (id > 0 && m_seosed)
        m_seosed->avaOrderiVersioon(id);
}

void TfmPalgaOrder::btAvaIsikuKaartClick() {
    const TPalgaOrderHead& h = Order().Head();
    if (h.iKId > 0 && m_seosed)
        m_seosed->avaIsikuKaardiVersioon(h.iKId, 0);
}

void TfmPalgaOrder::mnuAvaPalgaAKClick() {
    const int row = ReadDBGrid->currentRow();
    // In edit the grid has a blank row below the last line. With three lines that is row 3, equal
    // to the size, and there is no line behind it to take a card number from.
    if (row < 0 || size_t(row) >= Order().Read().size())
        return;
    // The line holds only the card's number, so the id is looked up before the card can be opened.
    const int id = dok().PalgaAkHeadId(Order().Read()[size_t(row)].palgaAkNr);
    if (id > 0 && m_seosed)
        m_seosed->avaKaart(id);
}

// A new order reaches the database once it has its person and period (both
// are required there); until then the picks stay in the head.
void TfmPalgaOrder::postitaPais() {
    const TPalgaOrderHead& h = Order().Head();
    // Only a new order is held back. With a person chosen and pPerId still 0 it returns, and the
    // later pick of a period posts both. An order in any other state is posted at once.
    if (FState == TLDokState::New && (h.iKId <= 0 || h.pPerId <= 0))
        return;
    Order().PostHead();
}

void TfmPalgaOrder::DBEdit2BtnClick() {
    zq::ui::KindLookup* otsija = Services().dmOtsija;
    if (!muudetav() || !otsija)
        return;
    // The person cards' look-up of the payroll broker.
    zq::ui::LookupRequest request;
    request.kind = 48;
    request.searchText = edIsik->text().trimmed();
    // The list is asked for even though the search text is the current person's name, which could
    // otherwise settle the look-up at once.
    request.forceList = true;
    const int iKId = otsija->LookupByKind(request).toInt();
    if (iKId <= 0)
        return;
    // The edits are read before the copy in enne is made, so a failed post takes back only the new
    // person and not what was typed.
    loePais();
    TPalgaOrderHead& h = Order().Head();
    const TPalgaOrderHead enne = h;
    h.iKId = iKId;
    h.isikuNimi = request.name;
    try {
        postitaPais();
    } catch (...) {
        h = enne;
        // The head is restored before the error goes on, so it again matches the name still on
        // screen; naitaPais isn't reached.
        throw;
    }
    naitaPais();
}

void TfmPalgaOrder::DBEditBtn1BtnClick() {
    if (!muudetav() || !m_seosed)
        return;
    const TOrderiPeriood per = m_seosed->valiOrderiPeriood(Order().Head().pPerId);
    // Picking the period already set counts as no choice, which saves a needless post.
    if (per.id <= 0 || per.id == Order().Head().pPerId)
        return;
    loePais();
    TPalgaOrderHead& h = Order().Head();
    const TPalgaOrderHead enne = h;
    // The id and both dates change together, because the title and the period field are built from
    // the dates and never look them up by id.
    h.pPerId = per.id;
    h.perAlgus = per.algus;
    h.perLopp = per.lopp;
    try {
        postitaPais();
    } catch (...) {
        h = enne;
        throw;
    }
    naitaPais();
}

// Goes by the state picked in the box, not the one in the head, so a new pick takes effect before
// loePais has stored it. In state 1 outside edit the labels are enabled and the fields stay grey;
// in state 0 both are grey.
void TfmPalgaOrder::MasterDataSourceDataChange() {
    // The pay-out's way, account and document belong to a payment under way.
    const bool makse = dblcMakseSeisund->currentData().toInt() >= 1;
    for (QWidget* w : m_valjamakseValjad)
        w->setEnabled(makse && (muudetav() || qobject_cast<QLabel*>(w)));
    uuendaPealkiri();
}

// --- output ------------------------------------------------------------------------------

QString TfmPalgaOrder::GetTehLiik() {
    return Order().GetTehLiik();
}

int TfmPalgaOrder::dokumendiId() const {
    return Order().Head().palgaorderiHeadId;
}

std::unique_ptr<TfmPalkBaasPrinterData> TfmPalgaOrder::trykiAndmed() const {
    // Each call makes a new object, and the caller owns it.
    return std::make_unique<TfmPalgaOrdPrinterData>(m_palk.MainData());
}

void TfmPalgaOrder::RegisterSaveControls() {
    TfmMDIBaasL::RegisterSaveControls();
    SaveList->AddComponent(mnuNaitaRidadeMaksudDet, QStringLiteral("NaitaRidadeMaksud"), QStringLiteral("0"));
}

void TfmPalgaOrder::FillTSParams(QStringList& list) {
    // Entries left by the caller are dropped, so the list holds just the order number; order 12
    // gives PALGAORDERI_NR=12.
    list.clear();
    list << QStringLiteral("PALGAORDERI_NR=") + QString::number(Order().Head().palgaorderiNr);
}

void TfmPalgaOrder::failiNimi(const zq::db::DataSet& pais, const QString& laiend, QString& nimi) {
    // The name is made by the document settings and comes back through nimi.
    m_dokSeaded.GetPalgaOrderFailiNimi(pais, laiend, nimi);
}

} // namespace zq::payroll
