/*
 * Shows calculated pay in three linked levels: periods by currency, the persons of the chosen
 * period, and the pay rows of the chosen person. The parameter dialog adds its own options to the
 * base one and stores them in the shared parameters. In the report window the base query supplies
 * the periods; moving in it refills the persons grid, which in turn refills the rows grid. The
 * report object supplies the SQL, the column list and the data, and cells are found through its
 * column list, so grid and data must keep the same column order.
 */
#include "payroll/orders_ui/fmarvestatudtasudaru.h"

#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::util::_;

TdlgArvestatudTasudAruParams::TdlgArvestatudTasudAruParams(QWidget* owner, TPalgaPerArvutParams& params,
                                                           zq::ui::KindLookup& otsija,
                                                           zq::db::Transaction& transaction,
                                                           TPalgaPerioodiValik valiPeriood)
    : TdlgPPerArvutParams(owner, params, otsija, transaction, std::move(valiPeriood)) {
    setObjectName(QStringLiteral("dlgArvestatudTasudAruParams"));
    // The added options sit in one widget of their own, so they can be put into the base dialog's
    // layout in a single step.
    auto* lisa = new QWidget(this);
    auto* v = new QVBoxLayout(lisa);
    v->setContentsMargins(0, 0, 0, 0);
    cbAruPalgaDokAinultKinnitatud = new QCheckBox(_("Ainult kinnitatud palgaarvestuskaardid"), lisa);
    cbAruPalgaDokAinultKinnitatud->setObjectName(QStringLiteral("cbAruPalgaDokAinultKinnitatud"));
    cbAruPalgaDokAinultKinnitatud->setChecked(params.AinultKinnitatud);
    cbAruPalgaDokEraldi = new QCheckBox(_("Palgaarvestuskaardid eraldi"), lisa);
    cbAruPalgaDokEraldi->setObjectName(QStringLiteral("cbAruPalgaDokEraldi"));
    cbAruPalgaDokEraldi->setChecked(params.KaardidEraldi);
    v->addWidget(cbAruPalgaDokAinultKinnitatud);
    v->addWidget(cbAruPalgaDokEraldi);
    auto* box = new QGroupBox(_("Isiku tasuliigid risttabelina"), lisa);
    box->setObjectName(QStringLiteral("rgrTasuLiikRistTabel"));
    auto* l = new QHBoxLayout(box);
    rgrTasuLiikRistTabel = new QButtonGroup(box);
    // A choice's position is its button id and the value kept in TasuliigidRisttabelina, so
    // reordering the list would change what stored values mean.
    const QStringList valikud{_("ei"), _("Tasuliigi kood"), _("Tasuliigi nimi"), _("Tasurea selgitus")};
    for (int i = 0; i < valikud.size(); ++i) {
        auto* rb = new QRadioButton(valikud[i], box);
        rb->setObjectName(QStringLiteral("rgrTasuLiikRistTabel%1").arg(i));
        rb->setChecked(i == params.TasuliigidRisttabelina);
        rgrTasuLiikRistTabel->addButton(rb, i);
        l->addWidget(rb);
    }
    v->addWidget(box);
    // Inserted just before the last item of the base layout, which therefore stays at the bottom.
    // This relies on the base dialog having a vertical box layout.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout()))
        root->insertWidget(root->count() - 1, lisa);
}

bool TdlgArvestatudTasudAruParams::SalvestaValikud() {
    m_params.AinultKinnitatud = cbAruPalgaDokAinultKinnitatud->isChecked();
    m_params.KaardidEraldi = cbAruPalgaDokEraldi->isChecked();
    // checkedId() gives -1 when no button is chosen; max turns that into 0, the "ei" choice.
    m_params.TasuliigidRisttabelina = std::max(0, rgrTasuLiikRistTabel->checkedId());
    // The base class stores its own fields last, and its answer is the result of the whole call.
    return TdlgPPerArvutParams::SalvestaValikud();
}

namespace {

// A grid for viewing: no editing, and whole rows are selected, since the code using it works by
// the current row.
QTableWidget* tabel(QWidget* owner, const char* name) {
    auto* t = new QTableWidget(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

// Turns a field value into cell text. Null is tested first and gives an empty cell, so a missing
// amount doesn't look like zero. An amount that can't be converted to a decimal falls through to
// the plain text below.
QString tekst(const QVariant& v, bool summa) {
    if (v.isNull())
        return {};
    if (summa)
        if (auto d = zq::Decimal::fromVariant(v))
            return zq::db::formatNumber(QStringLiteral("#,##0.00"), *d);
    // The card's dates and payment date as the program writes dates.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(zq::util::getFormatSettings().shortDateFormat);
    return v.toString().trimmed();
}

} // namespace

TfmArvestatudTasudAru::TfmArvestatudTasudAru(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                             const TPalgaPerArvutParams& params, int impSkeem,
                                             TPalgaArvestKaardiAknad* kaardiAknad, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_aru(std::make_unique<TArvestatudTasudAru>(palk, params))
    , m_impSkeem(impSkeem)
    , m_kaardiAknad(kaardiAknad) {
    setObjectName(QStringLiteral("fmArvestatudTasudAru"));
    setWindowTitle(params.Pealkiri.isEmpty() ? _("Arvestatud tasude koond") : params.Pealkiri);
    // A transaction already set on the query is kept; otherwise it joins the payroll module's.
    if (!quAruanne->transaction())
        quAruanne->setTransaction(&palk.GetTransaction());
    DBGrid2 = tabel(this, "DBGrid2");
    DBGrid3 = tabel(this, "DBGrid3");
    // The three columns match the first three values of each row that naitaRead writes, the amount
    // being the last.
    DBGrid3->setColumnCount(3);
    DBGrid3->setHorizontalHeaderLabels({_("TasuLiikKood"), _("TasuLiikNimi"), _("ArvestatudSumma")});
    if (Splitter1) {
        Splitter1->addWidget(DBGrid2);
        Splitter1->addWidget(DBGrid3);
    }
    // Labels and formats are set after each opening, when the query's fields can be looked up by
    // name.
    quAruanne->afterOpen = [](zq::db::DataSet& ds) {
        const std::pair<const char*, const char*> pealkirjad[] = {{"P_PER_ALGUS", "PalgaPerAlgus"},
                                                                  {"P_PER_LOPP", "PalgaPerLõpp"},
                                                                  {"ARVESTATUD_VAL", "ArvestatudSumma"},
                                                                  {"VAL_KOOD", "Val"}};
        for (const auto& [v, p] : pealkirjad)
            ds.fieldByName(QString::fromLatin1(v)).setDisplayLabel(_(QString::fromUtf8(p)));
        ds.fieldByName(QStringLiteral("P_PER_ID")).setVisible(false);
        ds.fieldByName(QStringLiteral("ARVESTATUD_VAL")).setDisplayFormat(QStringLiteral("#,##0.00"));
    };
    // Each move to another period row reloads the persons, and through them the pay rows.
    quAruanne->afterScroll = [this](zq::db::DataSet&) { naitaIsikud(); };
    // Both lower grids depend on the period query, so they are emptied when it closes.
    quAruanne->afterClose = [this](zq::db::DataSet&) {
        DBGrid2->setRowCount(0);
        DBGrid3->setRowCount(0);
    };
    // Fires on a change of column too, so moving sideways within a person also reads the pay rows
    // again.
    zq::ui::connectGuarded(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { naitaRead(); });
    zq::ui::connectGuarded(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid2DblClick(); });
}

TfmArvestatudTasudAru::~TfmArvestatudTasudAru() = default;

void TfmArvestatudTasudAru::BuildReportSQL(QStringList& statementLines) {
    // Filled by PerioodideSql along with the statement and read later by SetReportParams, so this
    // method must run first. Clearing it keeps an earlier run's parameters out.
    m_sqlParams.clear();
    statementLines = QStringList{m_aru->PerioodideSql(m_sqlParams)};
}

void TfmArvestatudTasudAru::SetReportParams() {
    lbAruParams->clear();
    lbAruParams->addItems(m_aru->Parameetrid());
    // Parameters of the previous statement are dropped before the new ones are set, by the names
    // BuildReportSQL collected.
    quAruanne->clearParams();
    for (auto it = m_sqlParams.begin(); it != m_sqlParams.end(); ++it)
        quAruanne->setParam(it.key(), it.value());
}

void TfmArvestatudTasudAru::naitaIsikud() {
    // Filling the grid moves its current cell, which would call naitaRead on a half-built table.
    // Signals stay blocked until the end, and naitaRead is called once by hand.
    const QSignalBlocker block(DBGrid2);
    if (!quAruanne->isActive() || quAruanne->isEmpty()) {
        DBGrid2->setRowCount(0);
        return;
    }
    // A period is identified by its id together with the currency, as the same period can be
    // listed once per currency.
    m_isikud = m_aru->Isikud(quAruanne->fieldByName(QStringLiteral("P_PER_ID")).value().toInt(),
                             quAruanne->fieldByName(QStringLiteral("VAL_KOOD")).value().toString().trimmed());
    const auto& veerud = m_aru->Veerud();
    DBGrid2->clear();
    DBGrid2->setColumnCount(int(veerud.size()));
    QStringList pealkirjad;
    for (const TAruVeerg& v : veerud)
        pealkirjad << v.pealkiri;
    DBGrid2->setHorizontalHeaderLabels(pealkirjad);
    // Hidden columns are still filled, because naitaRead and the double click need their keys.
    // EXT_I_K_ID is the exception to hiding: marked hidden, it is shown when m_impSkeem is 2, say,
    // but not when it is 0. Each column is set either way, so no state lingers from an earlier
    // layout.
    for (size_t c = 0; c < veerud.size(); ++c)
        DBGrid2->setColumnHidden(
            int(c), veerud[c].peidetud && !(veerud[c].nimi == QLatin1String("EXT_I_K_ID") && m_impSkeem > 0));
    DBGrid2->setRowCount(int(m_isikud.size()));
    // Cell r, c takes value c of person r, so the values must follow the order of Veerud().
    // Columns whose name ends in TUNDE get the amount format as well.
    for (size_t r = 0; r < m_isikud.size(); ++r)
        for (size_t c = 0; c < veerud.size(); ++c)
            DBGrid2->setItem(
                int(r), int(c),
                new QTableWidgetItem(
                    tekst(m_isikud[r].value(int(c)), veerud[c].summa || veerud[c].nimi.endsWith(u"TUNDE"))));
    // With no persons the current row becomes -1, which makes naitaRead empty the lower grid.
    DBGrid2->setCurrentCell(m_isikud.empty() ? -1 : 0, 0);
    naitaRead();
}

void TfmArvestatudTasudAru::naitaRead() {
    const int r = DBGrid2->currentRow();
    // Covers both "no current row" and a row beyond the loaded persons, before m_isikud is
    // indexed.
    if (r < 0 || size_t(r) >= m_isikud.size()) {
        DBGrid3->setRowCount(0);
        return;
    }
    const QVariantList& isik = m_isikud[size_t(r)];
    // Negative when the report has no card column; then 0 is passed as the card id below instead
    // of a value from the row.
    const int kaart = m_aru->Veerg(QStringLiteral("PALGA_AK_HEAD_ID"));
    // The keys come from the stored person row and not from the cell texts, which are formatted
    // for display.
    const auto read = m_aru->Read(isik.value(m_aru->Veerg(QStringLiteral("I_K_ID"))).toInt(),
                                  isik.value(m_aru->Veerg(QStringLiteral("P_PER_ID"))).toInt(),
                                  isik.value(m_aru->Veerg(QStringLiteral("VAL_KOOD"))).toString().trimmed(),
                                  kaart >= 0 ? isik.value(kaart).toInt() : 0);
    DBGrid3->setRowCount(int(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        for (int c = 0; c < 3; ++c)
            DBGrid3->setItem(int(i), c, new QTableWidgetItem(tekst(read[i].value(c), c == 2)));
}

void TfmArvestatudTasudAru::DBGrid2DblClick() {
    const int r = DBGrid2->currentRow();
    const int kaart = m_aru->Veerg(QStringLiteral("PALGA_AK_HEAD_ID"));
    // Does nothing without a current person, a card column or a card window opener. The tests come
    // before the indexing below, which relies on them.
    if (r < 0 || kaart < 0 || size_t(r) >= m_isikud.size() || !m_kaardiAknad)
        return;
    const int id = m_isikud[size_t(r)].value(kaart).toInt();
    // A blank or unreadable card id converts to 0, so such a row opens no card.
    if (id > 0)
        m_kaardiAknad->avaKaart(id);
}

} // namespace zq::payroll
