/*
 * Lets the user mark wage payments as unpaid, in progress or paid and choose the own account each
 * is paid from. The data sits in m_maksmised, and the grids show only formatted text; m_grupid and
 * m_naidatud turn a grid row into an index of that data, while m_kokku holds the totals. A load
 * redraws in a fixed chain: currencies, then the banks and cash of the current currency, then the
 * payments and the totals. m_laadimine is up while the upper grids are filled, so that their
 * signals do not start the chain again.
 */
#include "payroll/orders_ui/fmtuletamaksmised.h"

#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/orders/palgaorder.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using zq::util::_;

namespace zq::payroll {

namespace {

// Amounts in the grids: two decimals, the Estonian separators.
QString raha(const zq::Decimal& amount) {
    return zq::db::formatNumber(QStringLiteral("#,##0.00"), amount);
}

// The columns of the payment grid.
enum Veerg {
    // The order must match both the captions given to MaksedDBGrid and the texts built in
    // naitaRead, because cells are addressed by position. kMeiePangaKonto is 14, the fifteenth
    // caption.
    kVal,
    kYlekSulas,
    kPank,
    kIsik,
    kMakseKuup,
    kValjaMaksta,
    kPangakonto,
    kMakseSeisund,
    kVmDokNr,
    kVmDokNimi,
    kVmDokKuup,
    kSelgitus,
    kRiik,
    kOmanik,
    kMeiePangaKonto,
};

QString seisuTekst(int seisund) {
    switch (TMakseSeisund(seisund)) {
    case TMakseSeisund::PoleMakstud:
        return _("Pole makstud");
    case TMakseSeisund::MakseToos:
        return _("Makse töös");
    case TMakseSeisund::MakseTeostatud:
        return _("Makse teostatud");
    default:
        // A state outside the three known ones is shown as its bare number, so the row still
        // displays something.
        return QString::number(seisund);
    }
}

QString kuupTekst(const QDate& d) {
    // An invalid date gives an empty cell.
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

QString viisTekst(int palkYlekSulas) {
    return palkYlekSulas != 0 ? _("Sularahas") : _("Ülekandega");
}

QTableWidget* looGrid(QWidget* owner, const char* name, const QStringList& pealkirjad) {
    auto* g = new QTableWidget(owner);
    g->setObjectName(QLatin1String(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // The column count has to be set before the captions, since QTableWidget puts labels only on
    // columns that exist.
    g->setColumnCount(int(pealkirjad.size()));
    g->setHorizontalHeaderLabels(pealkirjad);
    return g;
}

// The row must already exist, so callers set the row count first. The table owns the new items and
// deletes those they replace, which also clears any font or colour left from an earlier drawing.
void taidaRida(QTableWidget* g, int rida, const QStringList& veerud) {
    for (int c = 0; c < int(veerud.size()); ++c)
        g->setItem(rida, c, new QTableWidgetItem(veerud[c]));
}

} // namespace

// The payments object gets its pointer from the member m_aknad, as the parameter is empty after
// the move; m_aknad therefore has to be declared ahead of m_maksmised.
TfmTuletaMaksmised::TfmTuletaMaksmised(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                       TdmTooPalkFirma& palk, std::unique_ptr<TMaksmisteAknad> aknad,
                                       QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_aknad(std::move(aknad))
    , m_maksmised(std::make_unique<TPalgaMaksmised>(dm, palk, m_aknad.get()))
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmTuletaMaksmised"));
    setWindowTitle(_("Palgaorderite summade väljamaksmine"));
    PankSeaded.vmDokNimi = QStringLiteral("Mk");
    KassaSeaded.vmDokNimi = QStringLiteral("Kvo");
    looPaneelid();
    resize(1000, 700);
    // The pay-out prints nothing.
    for (QAction* a : {Trki1, Vaata1})
        if (a)
            a->setEnabled(false);
    if (mnuPDF) {
        mnuPDF->setEnabled(false);
        // A submenu is hidden through its menu action; hiding the QMenu itself would leave the
        // entry in the parent menu.
        mnuPDF->menuAction()->setVisible(false);
    }
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->setEnabled(false);
    // Loading comes last because it fills grids and combo boxes that looPaneelid creates. The
    // dates go first, as they set up the filter controls.
    zq::ui::runGuarded([this] {
        laeMakseKuupaevad();
        LaeMaksed();
    });
}

// The application's focus moves while the widget base class closes the
// window, after this part of the object is gone: the connection must end first.
TfmTuletaMaksmised::~TfmTuletaMaksmised() {
    QObject::disconnect(m_fookuseMuutus);
}

// The button starts as a child of the window, but the layout of a panel makes it a child of that
// panel. Hiding panFilter or panYlemine thus hides its buttons as well.
QPushButton* TfmTuletaMaksmised::looNupp(const QString& caption, const char* name, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

void TfmTuletaMaksmised::looPaneelid() {
    panFilter = new QFrame(this);
    panFilter->setObjectName(QStringLiteral("panFilter"));
    cbMakseKuupTingFilt = new QComboBox(panFilter);
    cbMakseKuupTingFilt->setObjectName(QStringLiteral("cbMakseKuupTingFilt"));
    // The index is kept in m_filtTing: 0 loads payments of exactly the chosen date, 1 also takes
    // the earlier ones.
    cbMakseKuupTingFilt->addItems({QStringLiteral("="), QStringLiteral("<=")});
    dblcMakseKuupFilt = new QComboBox(panFilter);
    dblcMakseKuupFilt->setObjectName(QStringLiteral("dblcMakseKuupFilt"));
    btOtsi = looNupp(_("Otsi"), "btOtsi", _("Kehtesta filtritingimused"));
    btOtsi->setEnabled(false);
    auto* filter = new QHBoxLayout(panFilter);
    filter->addWidget(new QLabel(_("&Filter:"), panFilter));
    filter->addWidget(new QLabel(_("Maksekuupäev:"), panFilter));
    filter->addWidget(cbMakseKuupTingFilt);
    filter->addWidget(dblcMakseKuupFilt);
    filter->addWidget(btOtsi);
    filter->addStretch(1);

    // Joins a translated beginning and a quoted button caption, for example: Märgi aktiivne rida
    // "Maksmata". The beginning is passed untranslated and goes through the translation here.
    const auto vihje = [](const char* algus, const QString& nimi) -> QString {
        return _(algus) + QStringLiteral(" \"") + nimi + QLatin1Char('"');
    };
    panYlemine = new QFrame(this);
    panYlemine->setObjectName(QStringLiteral("panYlemine"));
    ValuutadDBGrid =
        looGrid(panYlemine, "ValuutadDBGrid", {_("Val"), _("Kokku"), _("Ülekandega"), _("Sulas")});
    PankKassaDBGrid =
        looGrid(panYlemine, "PankKassaDBGrid", {_("Val"), _("Ülek_Sulas"), _("Pank"), _("Riik"), _("Kokku")});
    const char* grupiVihje = "Märgi aktiivse panga/kassa kõik maksed";
    btPankKasMaksmata = looNupp(_("Maksmata"), "btPankKasMaksmata", vihje(grupiVihje, _("Maksmata")));
    btPankKasMakseToos = looNupp(_("Makse töös"), "btPankKasMakseToos", vihje(grupiVihje, _("Makse töös")));
    btPankKasMakstud = looNupp(_("Makstud"), "btPankKasMakstud", vihje(grupiVihje, _("Makstud")));
    auto* ylemine = new QHBoxLayout(panYlemine);
    auto* valuutad = new QVBoxLayout;
    valuutad->addWidget(new QLabel(_("Kokku &valuutad:"), panYlemine));
    valuutad->addWidget(ValuutadDBGrid);
    auto* pangad = new QVBoxLayout;
    pangad->addWidget(new QLabel(_("&Pangad / kassa:"), panYlemine));
    pangad->addWidget(PankKassaDBGrid);
    auto* pangaNupud = new QHBoxLayout;
    for (QPushButton* b : {btPankKasMaksmata, btPankKasMakseToos, btPankKasMakstud})
        pangaNupud->addWidget(b);
    pangaNupud->addStretch(1);
    pangad->addLayout(pangaNupud);
    ylemine->addLayout(valuutad);
    ylemine->addLayout(pangad, 2);

    cbReadFiltPankKassa = new QCheckBox(_("Näita valitud panga/kassa kaupa"), this);
    cbReadFiltPankKassa->setObjectName(QStringLiteral("cbReadFiltPankKassa"));
    cbReadFiltPankKassa->setChecked(PankKassaKaupa);
    MaksedDBGrid = looGrid(this, "MaksedDBGrid",
                           {_("Val"), _("Ülek_Sulas"), _("Pank"), _("Isik"), _("MakseKuup"), _("VäljaMaksta"),
                            _("Pangakonto"), _("MakseSeisund"), _("VmDokNr"), _("VmDokNimi"), _("VmDokKuup"),
                            _("MakseSelgitus"), _("Riik"), _("PangaKontoOmanik"), _("MeiePangaKonto")});
    const char* reaVihje = "Märgi aktiivne rida";
    btMaksmata = looNupp(_("Maksmata"), "btMaksmata", vihje(reaVihje, _("Maksmata")));
    btMakseToos = looNupp(_("Makse töös"), "btMakseToos", vihje(reaVihje, _("Makse töös")));
    btMakstud = looNupp(_("Makstud"), "btMakstud", vihje(reaVihje, _("Makstud")));
    btAvaIsik = looNupp(_("Isik"), "btAvaIsik", _("Ava isikukaart"));
    btAvaPalgaOrd = looNupp(_("Palgaord"), "btAvaPalgaOrd", _("Ava palgaorder"));

    OmaPKontoSumGrid =
        looGrid(this, "OmaPKontoSumGrid",
                {_("MeiePangaKonto_Kassa"), _("Val"), _("PoleMakstud"), _("MakseTöös"), _("Makstud")});
    const char* kokkuVihje = "Märgi aktiivse kokku-rea kõik maksed";
    btKokkuMaksmata = looNupp(_("Maksmata"), "btKokkuMaksmata", vihje(kokkuVihje, _("Maksmata")));
    btKokkuMakseToos = looNupp(_("Makse töös"), "btKokkuMakseToos", vihje(kokkuVihje, _("Makse töös")));
    btKokkuMakstud = looNupp(_("Makstud"), "btKokkuMakstud", vihje(kokkuVihje, _("Makstud")));
    btOmaPKontoSum = looNupp(QStringLiteral("..."), "btOmaPKontoSum", _("Oma firma arvelduskontod"));
    btExpMakseKorr = looNupp(_("Maksekorr."), "btExpMakseKorr", _("Ekspordi maksekorraldused"));
    btKinnita = looNupp(_("&Kinnita"), "btKinnita", {});
    btCancel = looNupp(_("&Loobu"), "btCancel", {});

    auto* reaNupud = new QHBoxLayout;
    reaNupud->addWidget(new QLabel(_("Isikud / &maksed:"), this));
    reaNupud->addWidget(cbReadFiltPankKassa);
    reaNupud->addStretch(1);
    reaNupud->addWidget(btAvaIsik);
    reaNupud->addWidget(btAvaPalgaOrd);
    for (QPushButton* b : {btMaksmata, btMakseToos, btMakstud})
        reaNupud->addWidget(b);
    auto* kokkuNupud = new QHBoxLayout;
    kokkuNupud->addWidget(new QLabel(_("Summad kokku:"), this));
    kokkuNupud->addStretch(1);
    for (QPushButton* b : {btOmaPKontoSum, btKokkuMaksmata, btKokkuMakseToos, btKokkuMakstud, btExpMakseKorr})
        kokkuNupud->addWidget(b);
    auto* loppNupud = new QHBoxLayout;
    loppNupud->addStretch(1);
    loppNupud->addWidget(btKinnita);
    loppNupud->addWidget(btCancel);
    // The base window has to bring a vertical box layout; for any other kind the cast gives null.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(panFilter);
    layout->addWidget(panYlemine, 1);
    layout->addLayout(reaNupud);
    layout->addWidget(MaksedDBGrid, 2);
    layout->addLayout(kokkuNupud);
    layout->addWidget(OmaPKontoSumGrid, 1);
    layout->addLayout(loppNupud);

    // In all three sets of buttons 0 means unpaid, 1 in progress and 2 paid.
    const std::vector<std::pair<QPushButton*, int>> seisud = {
        {btMaksmata, 0}, {btMakseToos, 1}, {btMakstud, 2}};
    // The state is copied into the lambda by an init capture, because the loop variables refer
    // into a local vector that is gone when the button is clicked.
    for (const auto& [b, s] : seisud)
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, [this, s = s] { btSetMakstudClick(s); });
    const std::vector<std::pair<QPushButton*, int>> grupiSeisud = {
        {btPankKasMaksmata, 0}, {btPankKasMakseToos, 1}, {btPankKasMakstud, 2}};
    for (const auto& [b, s] : grupiSeisud)
        zq::ui::connectGuarded(b, &QPushButton::clicked, this,
                               [this, s = s] { btPankKasSetMaksmataClick(s); });
    const std::vector<std::pair<QPushButton*, int>> kokkuSeisud = {
        {btKokkuMaksmata, 0}, {btKokkuMakseToos, 1}, {btKokkuMakstud, 2}};
    for (const auto& [b, s] : kokkuSeisud)
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, [this, s = s] { btKokkuSetMaksmataClick(s); });
    zq::ui::connectGuarded(btExpMakseKorr, &QPushButton::clicked, this,
                           &TfmTuletaMaksmised::btExpMakseKorrClick);
    zq::ui::connectGuarded(btOmaPKontoSum, &QPushButton::clicked, this,
                           &TfmTuletaMaksmised::OmaPKontoSumGridEditButtonClick);
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmTuletaMaksmised::btKinnitaClick);
    zq::ui::connectGuarded(btAvaIsik, &QPushButton::clicked, this, &TfmTuletaMaksmised::btAvaIsikClick);
    zq::ui::connectGuarded(btAvaPalgaOrd, &QPushButton::clicked, this,
                           &TfmTuletaMaksmised::btAvaPalgaOrdClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, [this] { close(); });
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmTuletaMaksmised::btOtsiClick);
    zq::ui::connectGuarded(cbReadFiltPankKassa, &QCheckBox::clicked, this,
                           &TfmTuletaMaksmised::cbReadFiltPankKassaClick);
    // The signal activated comes only from a choice made by the user, so filling the combo boxes
    // in code leaves the search button disabled.
    for (QComboBox* c : {cbMakseKuupTingFilt, dblcMakseKuupFilt})
        connect(c, &QComboBox::activated, this, [this] { btOtsi->setEnabled(true); });
    // Moving between columns of one row changes nothing below, so only a new row redraws. The same
    // test serves the bank grid, whose rows decide the payments shown but not the totals.
    connect(ValuutadDBGrid, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr) {
        if (r != pr && !m_laadimine)
            zq::ui::runGuarded([this] { naitaPankKassa(); });
    });
    connect(PankKassaDBGrid, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr) {
        if (r != pr && !m_laadimine)
            zq::ui::runGuarded([this] { naitaRead(); });
    });
    connect(MaksedDBGrid, &QTableWidget::currentCellChanged, this,
            [this] { zq::ui::runGuarded([this] { SeaReaNupud(); }); });
    // The marking in the payment grid depends on which grid has the focus, so it follows each
    // focus change in the application. The connection is kept for the destructor to end.
    m_fookuseMuutus = connect(qApp, &QApplication::focusChanged, this,
                              [this] { zq::ui::runGuarded([this] { margiValitud(); }); });
    connect(OmaPKontoSumGrid, &QTableWidget::currentCellChanged, this, [this] {
        zq::ui::runGuarded([this] {
            seaKokkuNupud();
            margiValitud();
        });
    });
}

void TfmTuletaMaksmised::laeMakseKuupaevad() {
    m_kuupaevad = m_maksmised->LaeMakseKuupaevad();
    // The chosen date may be missing from the freshly loaded dates. It is put back in its sorted
    // place, so that the combo box still shows the filter in force.
    if (m_filtKuup.isValid() &&
        std::find(m_kuupaevad.begin(), m_kuupaevad.end(), m_filtKuup) == m_kuupaevad.end()) {
        m_kuupaevad.push_back(m_filtKuup);
        std::sort(m_kuupaevad.begin(), m_kuupaevad.end());
    }
    dblcMakseKuupFilt->clear();
    dblcMakseKuupFilt->addItem(_("(kõik)"));
    for (const QDate& d : m_kuupaevad)
        dblcMakseKuupFilt->addItem(kuupTekst(d));
    const auto it = std::find(m_kuupaevad.begin(), m_kuupaevad.end(), m_filtKuup);
    // The entry for all dates takes index 0, so every date stands one place further than in
    // m_kuupaevad: the third date has index 3. A date that is not found selects all.
    dblcMakseKuupFilt->setCurrentIndex(it == m_kuupaevad.end() ? 0 : int(it - m_kuupaevad.begin()) + 1);
    cbMakseKuupTingFilt->setCurrentIndex(m_filtTing);
    // With no dates beside the entry for all there is nothing to choose, and the whole filter
    // panel disappears.
    panFilter->setVisible(dblcMakseKuupFilt->count() > 1);
}

void TfmTuletaMaksmised::LaeMaksed() {
    if (m_laadimine)
        return;
    m_laadimine = true;
    try {
        m_maksmised->LaeMaksed(m_filtKuup, m_filtTing == 0);
    } catch (...) {
        // The flag has to come down on failure too. Left up, each later load would return at once
        // and the two upper grids would stop reacting to a change of row.
        m_laadimine = false;
        throw;
    }
    m_laadimine = false;
    const size_t valuutad = m_maksmised->Valuutad().size();
    // The currency grid appears only for two or more currencies, the panel also for two or more
    // groups. With one currency and two banks the panel shows the bank grid alone; the hidden
    // currency grid still keeps the current row that naitaPankKassa reads.
    ValuutadDBGrid->setVisible(valuutad > 1);
    panYlemine->setVisible(valuutad > 1 || m_maksmised->PankKassa().size() > 1);
    naitaValuutad();
}

void TfmTuletaMaksmised::naitaValuutad() {
    const auto& valuutad = m_maksmised->Valuutad();
    m_laadimine = true;
    ValuutadDBGrid->setRowCount(int(valuutad.size()));
    for (int i = 0; i < int(valuutad.size()); ++i) {
        const TValuutaRida& v = valuutad[size_t(i)];
        taidaRida(ValuutadDBGrid, i,
                  {v.valKood, raha(v.valjaMaksta), raha(v.sumYlekandega), raha(v.sumSulas)});
    }
    // The first row is selected while the flag is up, so the signal handler stays out of it and
    // naitaPankKassa runs once, by the call below. That call is needed anyway, since selecting a
    // row that is already current sends no signal.
    if (!valuutad.empty())
        ValuutadDBGrid->setCurrentCell(0, 0);
    m_laadimine = false;
    naitaPankKassa();
}

void TfmTuletaMaksmised::naitaPankKassa() {
    const auto& valuutad = m_maksmised->Valuutad();
    const auto& grupid = m_maksmised->PankKassa();
    const int v = ValuutadDBGrid->currentRow();
    // Collects the positions of the groups in the current currency. With groups in EUR, USD and
    // EUR and the currency EUR, m_grupid becomes 0 and 2, so grid row 1 is group 2.
    m_grupid.clear();
    if (v >= 0 && v < int(valuutad.size()))
        for (size_t i = 0; i < grupid.size(); ++i)
            if (grupid[i].valKood == valuutad[size_t(v)].valKood)
                m_grupid.push_back(i);
    m_laadimine = true;
    PankKassaDBGrid->setRowCount(int(m_grupid.size()));
    for (int i = 0; i < int(m_grupid.size()); ++i) {
        const TPankKassaRida& g = grupid[m_grupid[size_t(i)]];
        // Cash has no bank, so its name and country stay blank.
        taidaRida(PankKassaDBGrid, i,
                  {g.valKood, viisTekst(g.palkYlekSulas), g.onSularaha() ? QString() : g.pangaNimi,
                   g.onSularaha() ? QString() : g.pangaRiigiKood, raha(g.valjaMaksta)});
    }
    if (!m_grupid.empty())
        PankKassaDBGrid->setCurrentCell(0, 0);
    m_laadimine = false;
    naitaRead();
    ArvutaKokkuvote();
}

// Gives null when no group is current. The pointer leads into the list held by m_maksmised, so use
// it at once and do not keep it across a load.
const TPankKassaRida* TfmTuletaMaksmised::praeguneGrupp() const {
    const int g = PankKassaDBGrid->currentRow();
    if (g < 0 || g >= int(m_grupid.size()))
        return nullptr;
    return &m_maksmised->PankKassa()[m_grupid[size_t(g)]];
}

// The pointer leads into m_kokku, which ArvutaKokkuvote replaces; fetch it again after the totals
// have been calculated.
const TOmaPKontoSumRida* TfmTuletaMaksmised::praeguneKokku() const {
    const int k = OmaPKontoSumGrid->currentRow();
    return k >= 0 && k < int(m_kokku.size()) ? &m_kokku[size_t(k)] : nullptr;
}

// Returns a position in Read(), not a grid row, or -1 when no row is current. If m_naidatud holds
// 4 and 7, grid row 1 gives 7.
int TfmTuletaMaksmised::praeguneRida() const {
    const int i = MaksedDBGrid->currentRow();
    return i >= 0 && i < int(m_naidatud.size()) ? int(m_naidatud[size_t(i)]) : -1;
}

void TfmTuletaMaksmised::naitaRead() {
    // The selection is kept by row number and not by payment, so after a change of group it can
    // land on another payment.
    const int praegune = MaksedDBGrid->currentRow();
    auto& read = m_maksmised->Read();
    const TPankKassaRida* grupp = PankKassaKaupa ? praeguneGrupp() : nullptr;
    m_naidatud.clear();
    // With grouping on, the rows of the current group are shown. All payments are shown when
    // grouping is off or when there are no groups; if groups exist but none is current, the list
    // stays empty.
    if (grupp)
        m_naidatud = m_maksmised->GrupiRead(*grupp);
    else if (!PankKassaKaupa || m_grupid.empty())
        for (size_t i = 0; i < read.size(); ++i)
            m_naidatud.push_back(i);
    // Emptying the grid first removes the account boxes along with the rows. Otherwise a cash row
    // could keep the box of a transfer that stood in its place before.
    MaksedDBGrid->setRowCount(0);
    MaksedDBGrid->setRowCount(int(m_naidatud.size()));
    for (int i = 0; i < int(m_naidatud.size()); ++i) {
        const size_t indeks = m_naidatud[size_t(i)];
        const TMakseRida& r = read[indeks];
        const bool ylek = !r.onSularaha();
        const TOmaPangaKonto* oma = m_maksmised->OmaKonto(r.pkontoId);
        // A separately entered account owner takes precedence; if it is blank, the person's own
        // name is shown.
        const QString omanik = r.iPkOmanikEri.trimmed().isEmpty() ? r.isikKoguNimi : r.iPkOmanikEri;
        taidaRida(MaksedDBGrid, i,
                  {r.valKood, viisTekst(r.palkYlekSulas), ylek ? r.pangaNimi : QString(), r.isikKoguNimi,
                   kuupTekst(r.makseKuup), raha(r.valjaMaksta), ylek ? r.naidatavKonto() : QString(),
                   seisuTekst(r.makseSeisund), r.vmDokNr, r.vmDokNimi, kuupTekst(r.vmDokKuup), r.selgitus,
                   ylek ? r.pangaRiigiKood : QString(), ylek ? omanik : QString(),
                   oma ? oma->pkontoNimi : QString()});
        QFont font = MaksedDBGrid->font();
        const auto seisund = TMakseSeisund(r.makseSeisund);
        // Paid rows are struck out and greyed, rows in progress take the link colour, and the
        // others keep the default look.
        font.setStrikeOut(seisund == TMakseSeisund::MakseTeostatud);
        for (int c = 0; c < MaksedDBGrid->columnCount(); ++c) {
            QTableWidgetItem* item = MaksedDBGrid->item(i, c);
            item->setFont(font);
            if (seisund == TMakseSeisund::MakseToos)
                item->setForeground(palette().link());
            else if (seisund == TMakseSeisund::MakseTeostatud)
                item->setForeground(palette().placeholderText());
        }
        // The own account is picked in its cell; cash rows have none.
        if (ylek) {
            auto* valik = new QComboBox(MaksedDBGrid);
            valik->addItem(QString(), 0);
            for (const TOmaPangaKonto& k : m_maksmised->OmadKontod())
                valik->addItem(k.pkontoNimi, k.pkontoId);
            // An account that is not among the own accounts is looked up as 0, the blank first
            // item. Should the search find nothing and return -1, std::max also turns that into
            // the blank item.
            valik->setCurrentIndex(std::max(0, valik->findData(oma ? r.pkontoId : 0)));
            // The handler keeps the position in Read(), which does not depend on the grid row. The
            // account id is read out of the box first, because a redraw of the grid removes the
            // box.
            connect(valik, &QComboBox::activated, this, [this, indeks, valik] {
                const int id = valik->currentData().toInt();
                zq::ui::runGuarded([this, indeks, id] { tootleKontoValik(indeks, id); });
            });
            MaksedDBGrid->setCellWidget(i, kMeiePangaKonto, valik);
        }
    }
    // With ten rows shrunk to four, row 9 becomes row 3, and -1 becomes 0. The test for an empty
    // list is required, as std::clamp needs an upper bound no lower than the lower one.
    if (!m_naidatud.empty())
        MaksedDBGrid->setCurrentCell(std::clamp(praegune, 0, int(m_naidatud.size()) - 1), 0);
    // The bank columns are hidden only when the list is limited to a cash group, where they would
    // all be empty.
    NaitaPangaVeerud(!PankKassaKaupa || !grupp || !grupp->onSularaha());
    margiValitud();
    SeaReaNupud();
    // Every change of the grids ends here.
    uuendaEksport();
}

// Gives a green background to the payments behind the current bank group or totals row, whichever
// grid has the focus. While the list is limited to one group nothing is marked, and the loop then
// only clears earlier marks.
void TfmTuletaMaksmised::margiValitud() {
    std::vector<size_t> valitud;
    if (!PankKassaKaupa && PankKassaDBGrid->hasFocus() && praeguneGrupp())
        valitud = m_maksmised->GrupiRead(*praeguneGrupp());
    else if (!PankKassaKaupa && OmaPKontoSumGrid->hasFocus() && praeguneKokku())
        valitud = m_maksmised->KokkuReaRead(*praeguneKokku());
    const QBrush roheline(QColor(0xC0, 0xDC, 0xC0));
    for (int i = 0; i < int(m_naidatud.size()); ++i) {
        const bool on = std::find(valitud.begin(), valitud.end(), m_naidatud[size_t(i)]) != valitud.end();
        for (int c = 0; c < MaksedDBGrid->columnCount(); ++c)
            if (QTableWidgetItem* item = MaksedDBGrid->item(i, c))
                item->setBackground(on ? roheline : QBrush());
    }
}

void TfmTuletaMaksmised::NaitaPangaVeerud(bool naita) {
    for (const int c : {kPank, kRiik, kPangakonto, kOmanik, kMeiePangaKonto})
        MaksedDBGrid->setColumnHidden(c, !naita);
}

// Calculates the totals anew and redraws them, then sets the buttons that depend on them,
// including the confirm button, which needs at least one change.
void TfmTuletaMaksmised::ArvutaKokkuvote() {
    const int praegune = OmaPKontoSumGrid->currentRow();
    m_kokku = m_maksmised->ArvutaKokkuvote();
    OmaPKontoSumGrid->setRowCount(int(m_kokku.size()));
    for (int i = 0; i < int(m_kokku.size()); ++i) {
        const TOmaPKontoSumRida& k = m_kokku[size_t(i)];
        taidaRida(OmaPKontoSumGrid, i,
                  {k.meieKoht, k.valKood, raha(k.maksmata), raha(k.makseToos), raha(k.makstud)});
        // A row counts as in progress once nothing is unpaid, and as paid once nothing is in
        // progress either. Sums of 0, 200 and 500 give the link colour, 0, 0 and 700 a struck-out
        // row, and 100, 0 and 700 the plain look.
        const bool toos = k.maksmata.isZero() && !k.makseToos.isZero();
        const bool makstud = k.maksmata.isZero() && k.makseToos.isZero() && !k.makstud.isZero();
        for (int c = 0; c < OmaPKontoSumGrid->columnCount(); ++c) {
            QTableWidgetItem* item = OmaPKontoSumGrid->item(i, c);
            if (toos)
                item->setForeground(palette().link());
            if (makstud) {
                QFont font = OmaPKontoSumGrid->font();
                font.setStrikeOut(true);
                item->setFont(font);
                item->setForeground(palette().placeholderText());
            }
        }
    }
    if (!m_kokku.empty())
        OmaPKontoSumGrid->setCurrentCell(std::clamp(praegune, 0, int(m_kokku.size()) - 1), 0);
    // Called directly because setCurrentCell sends no signal when the same cell stays current,
    // although the sums in it may have changed.
    seaKokkuNupud();
    btKinnita->setEnabled(m_maksmised->OnMuudatusi());
}

void TfmTuletaMaksmised::SeaReaNupud() {
    const int i = praeguneRida();
    // Each button moves a row from either of the other two states.
    const bool rida = i >= 0;
    // With no current row the state is only a filler; the flag rida keeps all three buttons
    // disabled. A row with an unknown state disables them as well, since each button names the
    // states it accepts.
    const auto s =
        rida ? TMakseSeisund(m_maksmised->Read()[size_t(i)].makseSeisund) : TMakseSeisund::PoleMakstud;
    btMaksmata->setEnabled(rida && (s == TMakseSeisund::MakseToos || s == TMakseSeisund::MakseTeostatud));
    btMakseToos->setEnabled(rida && (s == TMakseSeisund::PoleMakstud || s == TMakseSeisund::MakseTeostatud));
    btMakstud->setEnabled(rida && (s == TMakseSeisund::PoleMakstud || s == TMakseSeisund::MakseToos));
    // An id of 0 means that there is no person or no order to open. The order button needs both
    // ids.
    const bool isik = rida && m_maksmised->Read()[size_t(i)].iKId != 0;
    btAvaIsik->setEnabled(isik);
    btAvaPalgaOrd->setEnabled(isik && m_maksmised->Read()[size_t(i)].palgaorderiHeadId != 0);
    // The group buttons depend on the bank grid, yet are set here because a change of group runs
    // naitaRead, which ends by calling this method.
    const bool grupp = praeguneGrupp() != nullptr;
    for (QPushButton* b : {btPankKasMaksmata, btPankKasMakseToos, btPankKasMakstud})
        b->setEnabled(grupp);
}

void TfmTuletaMaksmised::btAvaIsikClick() {
    const int i = praeguneRida();
    // Without the main window's side there is no window to open, so the click does nothing.
    if (i < 0 || !m_aknad)
        return;
    const TMakseRida& r = m_maksmised->Read()[size_t(i)];
    if (r.iKId != 0)
        m_aknad->avaIsikuKaart(r.iKId, r.iKVersioon);
}

void TfmTuletaMaksmised::btAvaPalgaOrdClick() {
    const int i = praeguneRida();
    if (i < 0 || !m_aknad)
        return;
    const TMakseRida& r = m_maksmised->Read()[size_t(i)];
    if (r.palgaorderiHeadId != 0)
        m_aknad->avaPalgaOrder(r.palgaorderiHeadId);
}

void TfmTuletaMaksmised::seaKokkuNupud() {
    const TOmaPKontoSumRida* k = praeguneKokku();
    // The flag is false without a current row, so the conditions below that begin with it never
    // reach a null pointer.
    const bool teada = k && m_maksmised->KohtTeada(k->palkYlekSulas, k->pkontoId);
    // Going back to unpaid is possible even when the paying account or cash desk is not known; the
    // other two states require it. Each button also needs a sum in one of the other states: with
    // only 300 in progress, the unpaid and paid buttons are available and the middle one is not.
    btKokkuMaksmata->setEnabled(k && (!k->makseToos.isZero() || !k->makstud.isZero()));
    btKokkuMakseToos->setEnabled(teada && (!k->maksmata.isZero() || !k->makstud.isZero()));
    btKokkuMakstud->setEnabled(teada && (!k->maksmata.isZero() || !k->makseToos.isZero()));
    btOmaPKontoSum->setEnabled(k && !k->onSularaha());
    // Payment orders can be exported only for a transfer row whose own account is known and which
    // still has an unpaid sum.
    btExpMakseKorr->setEnabled(k && !k->onSularaha() && m_maksmised->OmaKonto(k->pkontoId) &&
                               !k->maksmata.isZero());
}

} // namespace zq::payroll
