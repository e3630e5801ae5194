/*
 * Runs the window of one calculation card: its head, its rows, the totals with the linked pay
 * orders, and the attachments. The data and rules sit in TdmPalgaArvestKaart, reached through the
 * base class's FDataModule; the naita methods copy them to the screen, loePais copies the head
 * edits back, and reaMuutus passes on a changed cell. Handlers that pick a period or a look-up
 * value call loePais first and naitaPais last, so that text typed but not yet taken over is not
 * lost. Whether input is possible follows from the document state in UpdateButtons and from
 * muudetav in the handlers. Other windows are reached through m_seosed, which may be null.
 */
#include "payroll/calc_ui/fmpalgaarvestkaart.h"

#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgaarvestkaart_ldok.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/palgadok_valjund.h"
#include "ui/attachments/fmmanusdokpalk.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::ui::TLDokState;
using zq::util::_;

namespace {

// The rows grid's columns by the card row's field names.
const QStringList& readVeerud() {
    // The position here is the grid's column number. The captions in buildPages and the two arrays
    // in naitaRida follow the same order of twelve, so a column added or moved here must be
    // changed in those places too.
    static const QStringList v{QStringLiteral("TOOTASU_LIIGID_KOOD"),
                               QStringLiteral("SELGITUS"),
                               QStringLiteral("TTY_KOGUS"),
                               QStringLiteral("SUMMA"),
                               QStringLiteral("VAL_KOOD"),
                               QStringLiteral("TOOTASU_LIIK_ALUS"),
                               QStringLiteral("MASINA_TEHTUD"),
                               QStringLiteral("OBJKL_KOOD"),
                               QStringLiteral("OBJKL_KOOD_2"),
                               QStringLiteral("OBJKL_KOOD_3"),
                               QStringLiteral("PROJEKT_ID"),
                               QStringLiteral("LEPING_ID")};
    return v;
}

// The rows grid's columns that have a picker.
bool onValikuVeerg(const QString& veerg) {
    // Named by exclusion: the explanation, quantity, amount and machine mark have no picker, and a
    // column added to readVeerud counts as having one unless it is listed here.
    return veerg != QLatin1String("SELGITUS") && veerg != QLatin1String("TTY_KOGUS") &&
           veerg != QLatin1String("SUMMA") && veerg != QLatin1String("MASINA_TEHTUD");
}

// A row's value of a column the broker reads as a pick's context.
QString reaVaartus(const TPalgaAkRida& r, const QString& veerg) {
    if (veerg == QLatin1String("TOOTASU_LIIGID_KOOD"))
        return r.tasuLiik;
    if (veerg == QLatin1String("VAL_KOOD"))
        return r.valKood;
    if (veerg == QLatin1String("TOOTASU_LIIK_ALUS"))
        return r.alusTasuLiik;
    if (veerg == QLatin1String("OBJKL_KOOD"))
        return r.objKl;
    if (veerg == QLatin1String("OBJKL_KOOD_2"))
        return r.objKl2;
    if (veerg == QLatin1String("OBJKL_KOOD_3"))
        return r.objKl3;
    // An id of 0 or less means none and gives an empty text, so the grid shows a blank cell
    // instead of 0.
    if (veerg == QLatin1String("PROJEKT_ID"))
        return r.projektId > 0 ? QString::number(r.projektId) : QString();
    if (veerg == QLatin1String("LEPING_ID"))
        return r.lepingId > 0 ? QString::number(r.lepingId) : QString();
    // Columns not handled above, such as SUMMA, give an empty text; naitaRida takes their values
    // from the row directly.
    return {};
}

} // namespace

TfmPalgaArvestKaart::TfmPalgaArvestKaart(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                         dokseaded::TPalgaDokSeaded& dokSeaded,
                                         TPalgaArvestKaardiSeosed* seosed, bool uusKaart, int /*versioon*/,
                                         int palgaAkHeadId, QWidget* owner)
    : TfmPalgaDokAken(services, palk, dokSeaded, uusKaart, owner)
    , m_seosed(seosed)
    , m_palgaAkHeadId(palgaAkHeadId) {
    setObjectName(QStringLiteral("fmPalgaArvestKaart"));
    setAcceptDrops(true);
    // Started from this constructor because virtual calls made while a base constructor runs do
    // not reach this class. It comes last: m_seosed and m_palgaAkHeadId are set by then, and
    // LoadDocument needs the id.
    valmistaJaAva();
}

TfmPalgaArvestKaart::~TfmPalgaArvestKaart() = default;

TdmPalgaArvestKaartDok& TfmPalgaArvestKaart::dok() const {
    // The cast is not checked; it holds because CreateDataModule puts exactly this type into
    // FDataModule. Neither this method nor Kaart may be used before CreateDataModule has run.
    return static_cast<TdmPalgaArvestKaartDok&>(*FDataModule);
}

TdmPalgaArvestKaart& TfmPalgaArvestKaart::Kaart() const {
    return dok().Kaart();
}

int TfmPalgaArvestKaart::PalgaAkHeadId() const {
    return Kaart().PalgaAkHeadId;
}

bool TfmPalgaArvestKaart::IsKaart(int palgaAkHeadId) const {
    // The id the window was opened with, the id of the loaded card and the document's ViimaneId
    // can differ, and a match with one of them is enough. The test for a positive id keeps 0 from
    // matching a card that has no id yet.
    return palgaAkHeadId > 0 && (palgaAkHeadId == m_palgaAkHeadId || palgaAkHeadId == Kaart().PalgaAkHeadId ||
                                 palgaAkHeadId == dok().ViimaneId());
}

// --- layout ----------------------------------------------------------------------

void TfmPalgaArvestKaart::buildHead() {
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("panHead"));
    auto* g = new QGridLayout(head);
    auto edit = [head](const char* name) {
        auto* e = new QLineEdit(head);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edPalgaAkNr = edit("edPalgaAkNr");
    edPalgaAkNr->setReadOnly(true);
    edPalgaAkNr->setStyleSheet(QStringLiteral("background: #e0e0e0"));
    edIsik = edit("edIsik");
    // Read-only for good, like the card number: UpdateButtons does not list these two among the
    // edits it unlocks. The person is changed with the look-up button, which goes through SetIsik.
    edIsik->setReadOnly(true);
    btAvaIsikuKaart = new QPushButton(_("Ava isikukaart"), head);
    btAvaIsikuKaart->setObjectName(QStringLiteral("btAvaIsikuKaart"));
    lblPerAlgus = new QLabel(head);
    lblPerAlgus->setObjectName(QStringLiteral("lblPerAlgus"));
    lblPerLopp = new QLabel(head);
    lblPerLopp->setObjectName(QStringLiteral("lblPerLopp"));
    edPerAlgusEri = edit("edPerAlgusEri");
    edPerLoppEri = edit("edPerLoppEri");
    btValiPalgaPer = new QPushButton(QStringLiteral("..."), head);
    btValiPalgaPer->setObjectName(QStringLiteral("btValiPalgaPer"));
    btValiPalgaPer->setToolTip(_("Palgaperioodi valik"));
    cbKordub = new QCheckBox(_("Kordub perioodides"), head);
    cbKordub->setObjectName(QStringLiteral("cbKordub"));
    cbLisakaart = new QCheckBox(_("On lisakaart"), head);
    cbLisakaart->setObjectName(QStringLiteral("cbLisakaart"));
    edMakstaKuup = edit("edMakstaKuup");
    btMakstaKuup = new QPushButton(QStringLiteral("..."), head);
    btMakstaKuup->setObjectName(QStringLiteral("DBEditBtn1"));
    edObkl = edit("edObkl");
    edObkl2 = edit("edObkl2");
    edObkl3 = edit("edObkl3");
    edProjekt = edit("edProjekt");
    edLeping = edit("edLeping");
    // An edit with the look-up button of its field beside it.
    auto valikuga = [this, head](QLineEdit* e, const char* field, const char* name) {
        auto* box = new QWidget(head);
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        auto* b = new QPushButton(QStringLiteral("..."), box);
        b->setObjectName(QString::fromLatin1(name));
        // The width is measured from the font, as four dots plus 8 pixels, so that the three dots
        // fit at other font sizes too.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 8);
        l->addWidget(e, 1);
        l->addWidget(b);
        const QString f = QString::fromLatin1(field);
        // UpdateButtons goes through this list to switch the look-up buttons together, so a field
        // added with valikuga needs no line of its own there.
        m_valikNupud.emplace_back(f, b);
        // The field name is captured by value, because the click comes long after this helper has
        // returned.
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, [this, f] { DBEdit2BtnClick(f); });
        return box;
    };
    g->addWidget(new QLabel(_("Kaardi nr."), head), 0, 0);
    g->addWidget(edPalgaAkNr, 0, 1);
    g->addWidget(new QLabel(_("Isik"), head), 0, 2);
    g->addWidget(valikuga(edIsik, "I_K_ID", "btIsikValik"), 0, 3);
    g->addWidget(btAvaIsikuKaart, 0, 4);
    g->addWidget(lblPerAlgus, 1, 0);
    g->addWidget(edPerAlgusEri, 1, 1);
    g->addWidget(lblPerLopp, 1, 2);
    g->addWidget(edPerLoppEri, 1, 3);
    g->addWidget(btValiPalgaPer, 1, 4);
    g->addWidget(cbKordub, 2, 0);
    g->addWidget(cbLisakaart, 2, 1);
    g->addWidget(new QLabel(_("Eeldatav maksekp."), head), 2, 2);
    g->addWidget(edMakstaKuup, 2, 3);
    g->addWidget(btMakstaKuup, 2, 4);
    g->addWidget(new QLabel(_("Obkl"), head), 3, 0);
    g->addWidget(valikuga(edObkl, "OBJKL_KOOD", "btObklValik"), 3, 1);
    g->addWidget(new QLabel(_("Obkl2"), head), 3, 2);
    g->addWidget(valikuga(edObkl2, "OBJKL_KOOD_2", "btObkl2Valik"), 3, 3);
    g->addWidget(new QLabel(_("Obkl3"), head), 4, 0);
    g->addWidget(valikuga(edObkl3, "OBJKL_KOOD_3", "btObkl3Valik"), 4, 1);
    g->addWidget(new QLabel(_("Projekt"), head), 4, 2);
    g->addWidget(valikuga(edProjekt, "PROJEKT_ID", "btProjektValik"), 4, 3);
    g->addWidget(new QLabel(_("Leping"), head), 5, 0);
    g->addWidget(valikuga(edLeping, "LEPING_ID", "btLepingValik"), 5, 1);
    // The cast requires the base class's main layout to be a QVBoxLayout; sisuKoht gives the
    // position at which the head goes in.
    static_cast<QVBoxLayout*>(layout())->insertWidget(sisuKoht(), head);
    zq::ui::connectGuarded(btValiPalgaPer, &QPushButton::clicked, this,
                           &TfmPalgaArvestKaart::btValiPalgaPerClick);
    zq::ui::connectGuarded(btAvaIsikuKaart, &QPushButton::clicked, this,
                           &TfmPalgaArvestKaart::btAvaIsikuKaartClick);
    zq::ui::connectGuarded(btMakstaKuup, &QPushButton::clicked, this,
                           &TfmPalgaArvestKaart::DBEditBtn1BtnClick);
}

void TfmPalgaArvestKaart::buildPages() {
    // The tabs are used by number elsewhere: 0 rows, 1 totals, 2 attachments. PageControl1Change,
    // RefreshData, mnuLisaRidaClick and tdtDropManusDropFiles depend on the order of the addTab
    // calls below.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ReadDBGrid =
        ruudustik(PageControl1, "ReadDBGrid",
                  {_("Tasuliik"), _("Selgitus"), _("Kogus"), _("Summa"), _("Valuuta"), _("Alustasuliik"),
                   _("Masin"), _("Obkl"), _("Obkl2"), _("Obkl3"), _("Projekt"), _("Leping")});
    // Column 1 is the explanation; it takes the width the other columns leave over.
    ReadDBGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The cell's look-up: F4 or the grid's context menu.
    actReaValik = new QAction(_("Vali..."), ReadDBGrid);
    actReaValik->setObjectName(QStringLiteral("actReaValik"));
    actReaValik->setShortcut(QKeySequence(Qt::Key_F4));
    // The key works only while the grid itself has the focus, so F4 pressed in a head field does
    // not open a picker for a row.
    actReaValik->setShortcutContext(Qt::WidgetShortcut);
    ReadDBGrid->addAction(actReaValik);
    ReadDBGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    zq::ui::connectGuarded(actReaValik, &QAction::triggered, this,
                           &TfmPalgaArvestKaart::ReadDBGridEditButtonClick);
    PageControl1->addTab(ReadDBGrid, _("&Read"));

    auto* kokku = new QSplitter(Qt::Vertical, PageControl1);
    kokku->setObjectName(QStringLiteral("splKokku"));
    KoondDBGrid = ruudustik(kokku, "KoondDBGrid",
                            {_("Tasuliik"), _("Nimetus"), _("Valuuta"), _("Arvestatud"), _("Makstud")});
    auto* orderid = new QWidget(kokku);
    auto* ol = new QVBoxLayout(orderid);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(new QLabel(_("  Seotud palgaorderid:"), orderid));
    SeotudPalgaOrdGrid =
        ruudustik(orderid, "SeotudPalgaOrdGrid",
                  {_("Order nr."), _("Maksekp."), _("Makse seisund"), _("Summa"), _("Valuuta")});
    ol->addWidget(SeotudPalgaOrdGrid);
    // The order of these two calls puts the totals above the linked orders.
    kokku->addWidget(KoondDBGrid);
    kokku->addWidget(orderid);
    PageControl1->addTab(kokku, _("Kokk&u"));

    auto* manused = new QWidget(PageControl1);
    manused->setObjectName(QStringLiteral("tsManused"));
    auto* ml = new QVBoxLayout(manused);
    ManusedGrid = ruudustik(manused, "ManusedGrid", {QStringLiteral("ATTD_DOKUMENT_ID"), _("Dokument")});
    // Fixed here, as UpdateButtons changes the edit triggers of the rows grid only. The text of
    // column 0 must stay as filled, because btAvaAttdClick reads the document id from it.
    ManusedGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ml->addWidget(ManusedGrid);
    auto* mb = new QHBoxLayout;
    btLisaAttd = new QPushButton(_("Lisa"), manused);
    btLisaAttd->setObjectName(QStringLiteral("btLisaAttd"));
    btKustutaAttdDok = new QPushButton(_("Kustuta"), manused);
    btKustutaAttdDok->setObjectName(QStringLiteral("btKustutaAttdDok"));
    btAvaAttd = new QPushButton(_("Ava"), manused);
    btAvaAttd->setObjectName(QStringLiteral("btAvaAttd"));
    for (QPushButton* b : {btLisaAttd, btKustutaAttdDok, btAvaAttd})
        mb->addWidget(b);
    mb->addStretch(1);
    ml->addLayout(mb);
    PageControl1->addTab(manused, _("Manused"));
    paigutaLehed();
    // The signal's row and column are dropped; the handler takes the grid's current row instead.
    zq::ui::connectGuarded(SeotudPalgaOrdGrid, &QTableWidget::cellDoubleClicked, this,
                           [this](int, int) { SeotudPalgaOrdGridDblClick(); });
    zq::ui::connectGuarded(btLisaAttd, &QPushButton::clicked, this, &TfmPalgaArvestKaart::btLisaAttdClick);
    zq::ui::connectGuarded(btKustutaAttdDok, &QPushButton::clicked, this,
                           &TfmPalgaArvestKaart::btKustutaAttdDokClick);
    zq::ui::connectGuarded(btAvaAttd, &QPushButton::clicked, this, &TfmPalgaArvestKaart::btAvaAttdClick);
}

void TfmPalgaArvestKaart::buildMenu() {
    // Returns the action so that it can be kept in a member: UpdateButtons later switches the row
    // entries and the pay order entry by the card's state. The menu Dokument1 must exist before
    // this runs.
    auto entry = [this](const char* name, const QString& caption, void (TfmPalgaArvestKaart::*slot)()) {
        QAction* a = Dokument1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuLisaRida = entry("mnuLisaRida", _("Lisa rida"), &TfmPalgaArvestKaart::mnuLisaRidaClick);
    mnuKustutaRida = entry("mnuKustutaRida", _("Kustuta rida"), &TfmPalgaArvestKaart::mnuKustutaRidaClick);
    Dokument1->addSeparator();
    mnuKinnita = entry("mnuKinnita", _("K&innita"), &TfmPalgaArvestKaart::btKinnitaClick);
    mnuKoostaPalgaOrder =
        entry("mnuKoostaPalgaOrder", _("Koosta palgaorder"), &TfmPalgaArvestKaart::mnuKoostaPalgaOrderClick);
}

// --- the versioned-document base ---------------------------------------------------

void TfmPalgaArvestKaart::CreateDataModule() {
    // A second call keeps the module and the card loaded in it.
    if (FDataModule)
        return;
    // The card is given this window through its TPalgaKaardiAken interface. It is then moved into
    // the document module, which owns it from there on, and Kaart reaches it through dok.
    auto kaart =
        std::make_unique<TdmPalgaArvestKaart>(m_palk.MainData(), static_cast<TPalgaKaardiAken&>(*this));
    FDataModule = std::make_unique<TdmPalgaArvestKaartDok>(std::move(kaart));
}

QDate TfmPalgaArvestKaart::makseKuupaev(int iKId, const QDate& viiteKuup) {
    return m_palk.GetMakstaKuupaev(iKId, false, viiteKuup);
}

void TfmPalgaArvestKaart::avaTeineKaart(int palgaAkHeadId) {
    if (m_seosed)
        m_seosed->avaKaart(palgaAkHeadId);
}

bool TfmPalgaArvestKaart::LoadDocument(bool isNew) {
    // The id has to be on the card before Open is called; 0 stands for a new card. Head and rows
    // are shown whatever Open returns, so the screen matches what the card holds after a failure
    // as well.
    Kaart().PalgaAkHeadId = isNew ? 0 : m_palgaAkHeadId;
    const bool ok = FDataModule->Open(isNew);
    naitaPais();
    naitaRead();
    return ok;
}

void TfmPalgaArvestKaart::postitaPaisEnneSalvestust() {
    // Posts what the card already holds. The edits are not read here; that is the task of loePais.
    Kaart().PostHead();
}

bool TfmPalgaArvestKaart::CancelEdit() {
    // Calls TfmMDIBaasL by name. Afterwards head and rows are shown again whatever the result, so
    // that text typed into the edits gives way to the card's data.
    const bool ok = TfmMDIBaasL::CancelEdit();
    naitaPais();
    naitaRead();
    return ok;
}

void TfmPalgaArvestKaart::teataMuutusest() {
    // The id is read at the time of the call, so the other windows hear of the card as it is
    // loaded now, not of the id this window was opened with.
    if (m_seosed)
        m_seosed->uuendaKaart(PalgaAkHeadId());
}

void TfmPalgaArvestKaart::UpdateButtons() {
    // A confirmed card is not deleted: its confirmation comes off first.
    TfmPalgaDokAken::UpdateButtons();
    const TLDokState s = FState;
    // Stands after the base class's call so that this setting of the delete controls is the last
    // one.
    if (kinnitatud()) {
        btKustuta->setEnabled(false);
        mnuKustuta->setEnabled(false);
    }
    // One flag for the inputs of the head and the rows: they are open for a new card and for one
    // being edited, and locked in the other states.
    const bool pooleli = s == TLDokState::New || s == TLDokState::Editing;
    mnuLisaRida->setEnabled(pooleli);
    mnuKustutaRida->setEnabled(pooleli);
    // A pay order is made from a confirmed card, so this entry depends on the confirmation and not
    // on whether the card is being edited.
    mnuKoostaPalgaOrder->setEnabled(kinnitatud());
    for (QLineEdit* e :
         {edPerAlgusEri, edPerLoppEri, edMakstaKuup, edObkl, edObkl2, edObkl3, edProjekt, edLeping})
        e->setReadOnly(!pooleli);
    cbLisakaart->setEnabled(pooleli);
    cbKordub->setEnabled(pooleli);
    // Besides an open card this button needs m_seosed, which supplies the date picker; the look-up
    // buttons below need the look-up broker in the same way.
    btMakstaKuup->setEnabled(pooleli && m_seosed != nullptr);
    btValiPalgaPer->setEnabled(pooleli);
    for (const auto& [field, b] : m_valikNupud)
        b->setEnabled(pooleli && Services().dmOtsija);
    actReaValik->setEnabled(pooleli);
    // Opens the grid as a whole; cells that naitaRida created as not editable, the quantity and
    // the machine mark, stay closed even so.
    ReadDBGrid->setEditTriggers(pooleli
                                    ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    lblSeisund->setText(_("Seisund:") + u' ' + seisuNimi() + QStringLiteral("   ") + _("Versioon:") + u' ' +
                        QString::number(Kaart().Head().versioon));
    // The caption also shows the mark for a new card, which depends on FState, so it is renewed
    // whenever the state may have changed.
    uuendaPealkiri();
}

void TfmPalgaArvestKaart::RefreshData() {
    // A card in state New is left alone, so that its entries are not replaced by a fresh read.
    if (FState == TLDokState::New)
        return;
    zq::util::TMyHourGlassSQL cursor;
    Kaart().Open();
    // Taken over before anything is shown, because naitaPais puts the state into the caption and
    // UpdateButtons works from it.
    FState = FDataModule->GetState();
    naitaPais();
    naitaRead();
    // The totals are read again only while their tab is open; otherwise PageControl1Change reads
    // them when the user goes there.
    if (PageControl1->currentIndex() == 1)
        naitaKoond();
    naitaManused();
    UpdateButtons();
}

// --- showing the card ------------------------------------------------------------

void TfmPalgaArvestKaart::uuendaPealkiri() {
    // Parts without a value are left out. A saved card with number 12, no person and no valid
    // start date gives "Palga arvestuskaart nr. 12"; a person, the period in use and the mark for
    // a new card follow, each after a dash.
    const TPalgaAkHead& h = Kaart().Head();
    QString t = _("Palga arvestuskaart");
    // The translated text carries %s and not Qt's %1, so the number is put in with replace instead
    // of arg.
    if (h.palgaAkNr > 0)
        t += u' ' + _("nr. %s").replace(QStringLiteral("%s"), QString::number(h.palgaAkNr));
    if (h.iKId > 0)
        t += QStringLiteral(" - ") + h.isikuNimi;
    if (h.algusUse().isValid())
        t += QStringLiteral(" - ") + kuupaev(h.algusUse()) + u'-' + kuupaev(h.loppUse());
    if (FState == TLDokState::New)
        t += QStringLiteral(" - ") + _("UUS");
    setWindowTitle(t);
}

void TfmPalgaArvestKaart::naitaPais() {
    const TPalgaAkHead& h = Kaart().Head();
    edPalgaAkNr->setText(h.palgaAkNr > 0 ? QString::number(h.palgaAkNr) : QString());
    edIsik->setText(h.isikuNimi);
    // The period's own dates stand in the labels, while the edits beside them hold the special
    // dates of this card and are empty when it has none.
    lblPerAlgus->setText(_("Algus") + QStringLiteral(" (") + kuupaev(h.perAlgus) + u')');
    lblPerLopp->setText(_("Lõpp") + QStringLiteral(" (") + kuupaev(h.perLopp) + u')');
    edPerAlgusEri->setText(kuupaev(h.algusEri));
    edPerLoppEri->setText(kuupaev(h.loppEri));
    cbLisakaart->setChecked(h.lisakaart != 0);
    cbKordub->setChecked(h.kordubPerioodis != 0);
    naitaKoostatud(h.madeBy, h.made);
    edMakstaKuup->setText(kuupaev(h.makstaKuup));
    edObkl->setText(h.objKl);
    edObkl2->setText(h.objKl2);
    edObkl3->setText(h.objKl3);
    edProjekt->setText(h.projektId > 0 ? QString::number(h.projektId) : QString());
    edLeping->setText(h.lepingId > 0 ? QString::number(h.lepingId) : QString());
    uuendaPealkiri();
}

void TfmPalgaArvestKaart::loePais() {
    // When the card may not be changed, its head is left as loaded, whatever the edits contain.
    if (!muudetav())
        return;
    TPalgaAkHead& h = Kaart().Head();
    // The values go straight into the card's head without checks; the head rules are applied later
    // by PostHead.
    h.algusEri = loeKuupaev(*edPerAlgusEri);
    h.loppEri = loeKuupaev(*edPerLoppEri);
    h.makstaKuup = loeKuupaev(*edMakstaKuup);
    h.lisakaart = cbLisakaart->isChecked() ? 1 : 0;
    h.kordubPerioodis = cbKordub->isChecked() ? 1 : 0;
    h.objKl = edObkl->text().trimmed();
    h.objKl2 = edObkl2->text().trimmed();
    h.objKl3 = edObkl3->text().trimmed();
    // Text that is not a number becomes 0 and a negative number is raised to 0: "17" gives 17,
    // "abc" and "-5" give 0. An id of 0 means none and is shown as an empty edit.
    h.projektId = std::max(0, edProjekt->text().trimmed().toInt());
    h.lepingId = std::max(0, edLeping->text().trimmed().toInt());
}

void TfmPalgaArvestKaart::naitaRead() {
    // Filling cells would raise the grid's change signals as if the user had typed. naitaRida sets
    // a blocker of its own; nesting is fine, since each one restores the state it found.
    const QSignalBlocker block(ReadDBGrid);
    const int n = int(Kaart().Read().size());
    ReadDBGrid->setRowCount(n);
    for (int i = 0; i < n; ++i)
        naitaRida(i);
}

// Fills the row's cells in place: the grid's change signal may be running
// for one of them.
void TfmPalgaArvestKaart::naitaRida(int i) {
    const QSignalBlocker block(ReadDBGrid);
    const TPalgaAkRida& r = Kaart().Read()[size_t(i)];
    const QChar sep = zq::util::getFormatSettings().decimalSeparator;
    // In the order of readVeerud. A row without a quantity shows an empty cell, not 0.
    const QString tekstid[] = {r.tasuLiik,
                               r.selgitus,
                               r.kogus ? r.kogus->toString(sep) : QString(),
                               summa(r.summa),
                               r.valKood,
                               r.alusTasuLiik,
                               r.masinaTehtud ? _("Jah") : QString(),
                               r.objKl,
                               r.objKl2,
                               r.objKl3,
                               reaVaartus(r, QStringLiteral("PROJEKT_ID")),
                               reaVaartus(r, QStringLiteral("LEPING_ID"))};
    // The quantity (2) and the machine mark (6) cannot be typed into. The array needs one entry
    // for each text above.
    const bool muudetavad[] = {true, true, false, true, true, true, false, true, true, true, true, true};
    for (int c = 0; c < int(std::size(tekstid)); ++c) {
        // A cell that exists gets only a new text and keeps the flags it was created with; cells
        // missing after the row count has grown are created here.
        if (QTableWidgetItem* item = ReadDBGrid->item(i, c))
            item->setText(tekstid[c]);
        else
            ReadDBGrid->setItem(i, c, lahter(tekstid[c], muudetavad[c], c == 2 || c == 3));
    }
}

void TfmPalgaArvestKaart::reaMuutus(int row, int column) {
    // The row number comes from the grid and is checked against the card, whose rows are addressed
    // by the same index.
    if (row < 0 || size_t(row) >= Kaart().Read().size())
        return;
    const int tasuVeerg = int(readVeerud().indexOf(QStringLiteral("TOOTASU_LIIGID_KOOD")));
    const int alusVeerg = int(readVeerud().indexOf(QStringLiteral("TOOTASU_LIIK_ALUS")));
    // A working copy: the rules run on it, and the card's row is replaced only when MuudaRida is
    // reached. If SetReaVeerg throws, the card still holds the old row.
    TPalgaAkRida rida = Kaart().Read()[size_t(row)];
    // Example: a pay type that needs a base is typed, the step fails, and the text stays in its
    // cell while the card keeps the old type. When the base is then typed, the cell differs from
    // the card's row, so the pay type is set first and the base after it; both reach the card in
    // one MuudaRida. Trimming and upper case keep a mere difference in spelling from counting as a
    // change.
    try {
        // A pay type kept in its cell while its base was asked for goes in
        // with the base.
        if (column == alusVeerg)
            if (const QString tasu = ReadDBGrid->item(row, tasuVeerg)->text().trimmed().toUpper();
                tasu != rida.tasuLiik)
                Kaart().SetReaVeerg(rida, readVeerud().at(tasuVeerg), tasu);
        Kaart().SetReaVeerg(rida, readVeerud().at(column), ReadDBGrid->item(row, column)->text());
        Kaart().MuudaRida(size_t(row), rida);
    } catch (...) {
        // naitaRida is skipped in this branch, because it would put the card's old pay type over
        // the typed one. The exception is passed on in both branches, so that the caller still
        // learns of the error.
        if (column == tasuVeerg && Kaart().AlustasuLiikNoutud(rida)) {
            // The pay type typed stays; its base is asked for beside it.
            ReadDBGrid->setCurrentCell(row, alusVeerg);
            throw;
        }
        // After other errors the row is drawn from the card again, which takes the refused text
        // out of the cell.
        naitaRida(row);
        throw;
    }
    // The whole row is drawn and not just the one cell, since setting one column may have changed
    // others.
    naitaRida(row);
}

void TfmPalgaArvestKaart::naitaKoond() {
    // Both lists are fetched anew at each call. setItem deletes the cell it replaces, and
    // setRowCount drops the rows left over from a longer list.
    const std::vector<TPalgaAkKoond> koond = Kaart().Koond();
    KoondDBGrid->setRowCount(int(koond.size()));
    for (int i = 0; i < int(koond.size()); ++i) {
        const TPalgaAkKoond& k = koond[size_t(i)];
        KoondDBGrid->setItem(i, 0, lahter(k.tasuLiik, false));
        KoondDBGrid->setItem(i, 1, lahter(k.tasuLiigiNimi, false));
        KoondDBGrid->setItem(i, 2, lahter(k.valKood, false));
        KoondDBGrid->setItem(i, 3, lahter(summa(k.arvestatud), false, true));
        KoondDBGrid->setItem(i, 4, lahter(summa(k.makstud), false, true));
    }
    const std::vector<TSeotudPalgaOrder> orderid = Kaart().SeotudPalgaOrderid();
    SeotudPalgaOrdGrid->setRowCount(int(orderid.size()));
    for (int i = 0; i < int(orderid.size()); ++i) {
        const TSeotudPalgaOrder& o = orderid[size_t(i)];
        auto* nr = lahter(QString::number(o.palgaorderiNr), false);
        // The visible text is the order's number; the id that opens the order is kept behind it,
        // and SeotudPalgaOrdGridDblClick reads it from there.
        nr->setData(Qt::UserRole, o.palgaorderiHeadId);
        SeotudPalgaOrdGrid->setItem(i, 0, nr);
        SeotudPalgaOrdGrid->setItem(i, 1, lahter(kuupaev(o.makseKuup), false));
        SeotudPalgaOrdGrid->setItem(i, 2, lahter(o.makseSeisundNimi, false));
        SeotudPalgaOrdGrid->setItem(i, 3, lahter(summa(o.summa), false, true));
        SeotudPalgaOrdGrid->setItem(i, 4, lahter(o.valKood, false));
    }
}

void TfmPalgaArvestKaart::naitaManused() {
    // A card not yet stored has no id to look attachments up by, so the grid is emptied without a
    // query.
    const std::vector<TPalgaAkManus> manused =
        Kaart().Head().palgaAkHeadId > 0 ? Kaart().Manused() : std::vector<TPalgaAkManus>{};
    ManusedGrid->setRowCount(int(manused.size()));
    for (int i = 0; i < int(manused.size()); ++i) {
        auto* id = lahter(QString::number(manused[size_t(i)].dokumentId), false);
        // Two ids are kept in this cell: the text is the document's id, used for opening it, and
        // the hidden value is the attachment entry's id, used for deleting. They must not be
        // swapped.
        id->setData(Qt::UserRole, manused[size_t(i)].id);
        ManusedGrid->setItem(i, 0, id);
        ManusedGrid->setItem(i, 1, lahter(manused[size_t(i)].nimi, false));
    }
}

// --- handlers ------------------------------------------------------------------------

void TfmPalgaArvestKaart::kinnita(bool on) {
    Kaart().SetKinnitatud(on);
}

void TfmPalgaArvestKaart::btValiPalgaPerClick() {
    if (!muudetav() || !m_seosed)
        return;
    const TKaardiPeriood per = m_seosed->valiKaardiPeriood(Kaart().Head().pPerId);
    // No period was chosen; the card stays as it is.
    if (per.id <= 0)
        return;
    if (per.kinnitatud) {
        zq::util::getUserDialogs().Error(
            _("Palgaperiood %s on lõpetatud!").replace(QStringLiteral("%s"), per.nimi));
        return;
    }
    // Takes over what has been typed in the head, since naitaPais at the end writes all the edits
    // again.
    loePais();
    TPalgaAkHead& h = Kaart().Head();
    // A copy of the whole head for the way back: if PostHead refuses the new period, ids and dates
    // return together. It is taken after loePais, so the typed values are kept in that case.
    const TPalgaAkHead enne = h;
    h.pPerId = per.id;
    h.perAlgus = per.algus;
    h.perLopp = per.lopp;
    // The period's own dates are no special dates: the head rules clear them.
    h.algusEri = per.algus;
    h.loppEri = per.lopp;
    try {
        Kaart().PostHead();
    } catch (...) {
        h = enne;
        throw;
    }
    naitaPais();
}

void TfmPalgaArvestKaart::btAvaIsikuKaartClick() {
    const TPalgaAkHead& h = Kaart().Head();
    // The version the card was computed from, not the person's newest.
    if (h.iKId > 0 && m_seosed)
        m_seosed->avaIsikuKaardiVersioon(h.iKId, h.iKVersioon);
}

// The broker's picker of the field's kind, started from the text (a key or
// a name); the chosen key, empty when none, its name in nimi.
QString TfmPalgaArvestKaart::valiVali(const QString& field, const QString& text, const QString& kontekst,
                                      QString* nimi) {
    // Without a broker, or for a field it has no look-up for, the result is empty, which callers
    // treat the same as a picker closed without a choice.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    zq::lookup::TFieldLookup lookup;
    if (!broker || !broker->GetFieldLookup(field, lookup))
        return {};
    zq::ui::LookupRequest request;
    request.kind = lookup.kind;
    request.searchText = text.trimmed();
    // Text already in the field is searched as a code; an empty field gives nothing to search by.
    request.keyIsCode = !request.searchText.isEmpty();
    // A button asks for the list, also when the value names a record.
    request.forceList = true;
    // The look-up works in the card's own transaction, so its reads go together with those of the
    // card.
    request.transaction = &Kaart().trTrans();
    // The caller's context counts only when the look-up names a context field; otherwise a fixed
    // value of the look-up is used, if it has one. So a caller may pass a context for columns that
    // do not need it.
    if (!lookup.contextField.isEmpty())
        request.contextText = kontekst;
    else if (!lookup.contextValue.isEmpty())
        request.contextText = lookup.contextValue;
    const QString key = broker->LookupByKind(request).trimmed();
    // Read after LookupByKind, which fills in the name of the chosen record.
    if (nimi)
        *nimi = request.name;
    return key;
}

void TfmPalgaArvestKaart::DBEdit2BtnClick(const QString& field) {
    if (!muudetav())
        return;
    // The typed values must be in the card before the picker starts: the search text is taken from
    // the head, and naitaPais below overwrites the edits.
    loePais();
    TPalgaAkHead& h = Kaart().Head();
    QString nimi;
    if (field == QLatin1String("I_K_ID")) {
        const QString key =
            valiVali(field, h.iKId > 0 ? QString::number(h.iKId) : QString(), QString(), &nimi);
        if (key.toInt() <= 0)
            return;
        // A new person brings the person's dimensions, project and contract.
        Kaart().SetIsik(key.toInt());
        // The picker's name is used only when SetIsik has left the name empty.
        if (h.isikuNimi.isEmpty())
            h.isikuNimi = nimi;
    } else {
        // At most one of the two pointers is set: OBJKL_KOOD_2 gives tekst pointing to objKl2 and
        // a null id, PROJEKT_ID the reverse. An unknown field leaves both null and ends the
        // method. A new field needs a branch in one of the two.
        QString* tekst = field == QLatin1String("OBJKL_KOOD")     ? &h.objKl
                         : field == QLatin1String("OBJKL_KOOD_2") ? &h.objKl2
                         : field == QLatin1String("OBJKL_KOOD_3") ? &h.objKl3
                                                                  : nullptr;
        int* id = field == QLatin1String("PROJEKT_ID")  ? &h.projektId
                  : field == QLatin1String("LEPING_ID") ? &h.lepingId
                                                        : nullptr;
        if (!tekst && !id)
            return;
        const QString key =
            valiVali(field, tekst ? *tekst : (*id > 0 ? QString::number(*id) : QString()), QString(), &nimi);
        // An empty key leaves the old value standing, so the picker cannot clear a field; that is
        // done by emptying the edit.
        if (key.isEmpty())
            return;
        if (tekst)
            *tekst = key;
        else
            *id = std::max(0, key.toInt());
    }
    naitaPais();
}

void TfmPalgaArvestKaart::ReadDBGridEditButtonClick() {
    const int row = ReadDBGrid->currentRow();
    const int column = ReadDBGrid->currentColumn();
    if (!muudetav() || row < 0 || size_t(row) >= Kaart().Read().size() || column < 0 ||
        column >= int(readVeerud().size()))
        return;
    const QString veerg = readVeerud().at(column);
    if (!onValikuVeerg(veerg))
        return;
    TPalgaAkRida rida = Kaart().Read()[size_t(row)];
    // The row's pay type is the context for picking its base, so without it there is nothing to
    // choose among.
    if (veerg == QLatin1String("TOOTASU_LIIK_ALUS") && rida.tasuLiik.isEmpty()) {
        zq::util::getUserDialogs().Error(_("Tasuliik määramata!"));
        return;
    }
    // The base pay type is picked among those that name the row's pay type.
    const QString key = valiVali(veerg, reaVaartus(rida, veerg), rida.tasuLiik, nullptr);
    if (key.isEmpty())
        return;
    // The change is made on a copy of the row. If the rules refuse the key here, the exception
    // leaves before the card's row or the grid has been touched.
    Kaart().SetReaVeerg(rida, veerg, key);
    Kaart().MuudaRida(size_t(row), rida);
    naitaRida(row);
}

void TfmPalgaArvestKaart::DBEditBtn1BtnClick() {
    // The picker works on the edit, not on the card; the date reaches the head with the next
    // loePais.
    if (muudetav() && m_seosed)
        m_seosed->valiKuupaev(*edMakstaKuup);
}

void TfmPalgaArvestKaart::mnuLisaRidaClick() {
    if (!muudetav())
        return;
    // The head must hold the typed values before UusRida builds a row from the card.
    loePais();
    Kaart().LisaKasitsiRida(Kaart().UusRida());
    naitaRead();
    PageControl1->setCurrentIndex(0);
    ReadDBGrid->setFocus();
    // The cursor goes to the pay type of the last row, which is where the new row is expected.
    ReadDBGrid->setCurrentCell(ReadDBGrid->rowCount() - 1, 0);
}

void TfmPalgaArvestKaart::mnuKustutaRidaClick() {
    const int row = ReadDBGrid->currentRow();
    if (!muudetav() || row < 0 || size_t(row) >= Kaart().Read().size())
        return;
    // The user is asked only after the row is known to be valid, and before the card is changed.
    if (!kusiReaKustutamine())
        return;
    Kaart().KustutaRida(size_t(row));
    // The rows after the deleted one move up by one index, so the whole grid is filled again to
    // keep its rows in step with the card's.
    naitaRead();
}

void TfmPalgaArvestKaart::mnuKoostaPalgaOrderClick() {
    const TPalgaAkHead& h = Kaart().Head();
    if (m_seosed)
        m_seosed->tuletaPalgaOrderid(h.iKId, h.isikuNimi);
}

void TfmPalgaArvestKaart::SeotudPalgaOrdGridDblClick() {
    const int row = SeotudPalgaOrdGrid->currentRow();
    if (row < 0 || !m_seosed)
        return;
    if (QTableWidgetItem* item = SeotudPalgaOrdGrid->item(row, 0))
        m_seosed->avaSeotudPalgaOrder(item->data(Qt::UserRole).toInt());
}

void TfmPalgaArvestKaart::PageControl1Change() {
    // Loading does not fill the totals and the attachments; they are read when their tab is
    // opened. The rows need no read here, because the methods that change them also redraw them.
    switch (PageControl1->currentIndex()) {
    case 0:
        ReadDBGrid->setFocus();
        break;
    case 1:
        // Only a stored card has totals to fetch, as they are looked up by its id.
        if (Kaart().Head().palgaAkHeadId > 0)
            naitaKoond();
        // The focus goes to the totals unless the user is already in the grid of linked orders.
        if (!SeotudPalgaOrdGrid->hasFocus())
            KoondDBGrid->setFocus();
        break;
    case 2:
        naitaManused();
        break;
    default:
        break;
    }
}

void TfmPalgaArvestKaart::btAjaluguClick() {
    // The versions of a card are listed by its number; a card that has not been given one has no
    // history to show.
    const int nr = Kaart().Head().palgaAkNr;
    if (nr <= 0)
        return;
    const int id = m_palk.Ajalugu().ValiKaardiVersioon(nr);
    // The chosen version is opened through m_seosed and is not loaded into this window.
    if (id > 0 && m_seosed)
        m_seosed->avaKaart(id);
}

void TfmPalgaArvestKaart::btLisaAttdClick() {
    // An attachment is tied to the card's id, so the card must have been stored first.
    if (Kaart().Head().palgaAkHeadId <= 0)
        return;
    zq::ui::TfmManusDokListPalkAkList list(Services(), this, 1, nullptr);
    list.AfterConstruction();
    if (list.exec() != QDialog::Accepted || list.ResultKey.toInt() <= 0)
        return;
    const int docId = list.ResultKey.toInt();
    // The document is attached first and marked as read afterwards, so a failure to attach leaves
    // the mark unset.
    Kaart().LisaManus(docId);
    list.Store().MarkManusTutvunud(docId);
    naitaManused();
}

void TfmPalgaArvestKaart::btKustutaAttdDokClick() {
    const int row = ManusedGrid->currentRow();
    if (row < 0)
        return;
    // Uses the id hidden in the cell, which names the attachment entry, and not the document id
    // shown as its text.
    Kaart().KustutaManus(ManusedGrid->item(row, 0)->data(Qt::UserRole).toInt());
    naitaManused();
}

void TfmPalgaArvestKaart::btAvaAttdClick() {
    const int row = ManusedGrid->currentRow();
    zq::maindata::TdmMainData* main = Services().dmMainData;
    if (row < 0 || !main)
        return;
    const int docId = ManusedGrid->item(row, 0)->text().toInt();
    if (docId <= 0)
        return;
    auto* fm = new zq::ui::TfmManusDokPalkAk(*main, this, 0, docId);
    // The window is not modal and outlives this method; with this attribute it deletes itself when
    // closed, so no pointer to it is kept.
    fm->setAttribute(Qt::WA_DeleteOnClose);
    fm->show();
}

void TfmPalgaArvestKaart::tdtDropManusDropFiles(const QStringList& files) {
    if (Kaart().Head().palgaAkHeadId <= 0 || files.isEmpty())
        return;
    // Shows the attachments page before storing, so that the user sees where the files go. The
    // list has to be filled once more at the end, because the new links are made after this
    // switch.
    PageControl1->setCurrentIndex(2);
    // This list is never shown as a dialog here; it is created for its handling of dropped files.
    zq::ui::TfmManusDokListPalkAkList list(Services(), this, 0, nullptr);
    list.AfterConstruction();
    // The list stores each accepted file as a new document, names the
    // refused ones and marks the new ones read.
    for (const int docId : list.addDroppedFiles(files))
        Kaart().LisaManus(docId);
    naitaManused();
}

void TfmPalgaArvestKaart::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entry. Drags without file or link
    // addresses are left unaccepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfmPalgaArvestKaart::dropEvent(QDropEvent* event) {
    QStringList files;
    // Addresses that are not local files are passed over. If none remains, tdtDropManusDropFiles
    // gets an empty list and returns without storing anything.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    // Exceptions must not leave a Qt event handler, and this one is not called through
    // connectGuarded, so the guard is set here.
    zq::ui::runGuarded([this, &files] { tdtDropManusDropFiles(files); });
}

// --- output ------------------------------------------------------------------------------

QString TfmPalgaArvestKaart::GetTehLiik() {
    return Kaart().GetTehLiik();
}

int TfmPalgaArvestKaart::dokumendiId() const {
    return Kaart().Head().palgaAkHeadId;
}

std::unique_ptr<TfmPalkBaasPrinterData> TfmPalgaArvestKaart::trykiAndmed() const {
    // A new object for each call, owned by the caller.
    return std::make_unique<TfmPalgaAkPrinterData>(m_palk.MainData());
}

void TfmPalgaArvestKaart::FillTSParams(QStringList& list) {
    // The base class's parameters go in first and the card's number is added after them.
    TfmMDIBaasL::FillTSParams(list);
    list << QStringLiteral("PALGA_AK_NR=") + QString::number(Kaart().Head().palgaAkNr);
}

void TfmPalgaArvestKaart::failiNimi(const zq::db::DataSet& pais, const QString& laiend, QString& nimi) {
    m_dokSeaded.GetPalgaAkFailiNimi(pais, laiend, nimi);
}

} // namespace zq::payroll
