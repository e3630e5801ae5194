/*
 * Lets the user set up and read a summary of paid-out pay. The dialog shows the values in the
 * shared parameters and writes the choices back when SalvestaValikud runs. The window passes those
 * parameters to a TMakstudTasudAru, which supplies the SQL, its parameters, the column list and
 * the detail rows, so the window itself does no summing. BuildReportSQL has the SQL composed;
 * opening the query then labels the columns, a move to another row refills the tax and deduction
 * tables, and closing it empties them.
 */
#include "payroll/orders_ui/fmmakstudtasudaru.h"

#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/makseseisund.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::util::_;

TdlgMakstudTasudAruParams::TdlgMakstudTasudAruParams(QWidget* owner, TPalgaPerArvutParams& params,
                                                     zq::ui::KindLookup& otsija, TdmTooPalkFirma& palk,
                                                     TPalgaPerioodiValik valiPeriood)
    : TdlgPPerArvutParams(owner, params, otsija, palk.GetTransaction(), std::move(valiPeriood))
    , m_palk(palk) {
    setObjectName(QStringLiteral("dlgMakstudTasudAruParams"));
    auto* lisa = new QWidget(this);
    auto* v = new QVBoxLayout(lisa);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kuup = new QGroupBox(_("Maksekuup:"), lisa);
    auto* f = new QFormLayout(kuup);
    const QString fmt = zq::util::getFormatSettings().shortDateFormat;
    edMakseAlates = new zq::db::TEditBtn(kuup);
    edMakseAlates->setObjectName(QStringLiteral("edMakseAlates"));
    edMakseKuni = new zq::db::TEditBtn(kuup);
    edMakseKuni->setObjectName(QStringLiteral("edMakseKuni"));
    // An unset date leaves its edit blank, and SalvestaValikud turns a blank edit back into a null
    // date, so an open end of the range survives the round trip.
    if (params.MakseAlates.isValid())
        edMakseAlates->setText(params.MakseAlates.toString(fmt));
    if (params.MakseKuni.isValid())
        edMakseKuni->setText(params.MakseKuni.toString(fmt));
    f->addRow(_("alates"), edMakseAlates);
    f->addRow(_("kuni"), edMakseKuni);
    v->addWidget(kuup);
    // The position of a caption is the number stored in the parameters: 0 groups by report period
    // and 3 keeps the orders apart. Reordering the captions changes what a stored number means.
    rgGrupeeri = valik(lisa, "rgGrupeeri", _("Grupeeri"),
                       {_("Aruandeperiood"), _("Maksekuu"), _("Maksekuupäev"), _("ei (orderid eraldi)")},
                       params.Grupeeri);
    rgMaksud = valik(lisa, "rgMaksud", _("Isiku maksuliigid-summad risttabelina"),
                     {_("ei"), _("Maksuliigi kood"), _("Maksuliigi nimi")}, params.MaksudRisttabelina);
    rgKinnipidamised = valik(lisa, "rgKinnipidamised", _("Isiku kinnipidamised risttabelina"),
                             {_("ei"), _("Kinnpiidamise kirjeldus")}, params.KinnipidamisedRisttabelina);
    rgTasuliigid = valik(lisa, "rgTasuliigid", _("Isiku tasuliigid risttabelina"),
                         {_("ei"), _("Tasuliigi kood"), _("Tasuliigi nimi")}, params.TasuliigidRisttabelina);
    // The index count() - 1 puts the block just above the last item of the base layout. With three
    // items it goes in at index 2 and the old last item moves to 3.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout()))
        root->insertWidget(root->count() - 1, lisa);
}

// Builds one titled row of radio buttons and appends it to the owner's layout, so the order of the
// calls is the order on screen. The box owns the buttons and their group. If praegune lies outside
// the list, no button is checked and checkedId() gives -1.
QButtonGroup* TdlgMakstudTasudAruParams::valik(QWidget* owner, const char* name, const QString& pealkiri,
                                               const QStringList& valikud, int praegune) {
    auto* box = new QGroupBox(pealkiri, owner);
    box->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(box);
    auto* g = new QButtonGroup(box);
    for (int i = 0; i < valikud.size(); ++i) {
        auto* rb = new QRadioButton(valikud[i], box);
        rb->setObjectName(QString::fromLatin1(name) + QString::number(i));
        rb->setChecked(i == praegune);
        // The explicit id ties the button to its list position. Without it QButtonGroup hands out
        // negative ids, and every choice would be saved as 0.
        g->addButton(rb, i);
        l->addWidget(rb);
    }
    if (owner->layout())
        owner->layout()->addWidget(box);
    return g;
}

bool TdlgMakstudTasudAruParams::SalvestaValikud() {
    const auto loe = [this](zq::db::TEditBtn* e) {
        const QString t = e->text().trimmed();
        return t.isEmpty() ? QDate() : m_palk.LoeKuupaev(m_palk.NormaliseeriKuupaev(t));
    };
    m_params.MakseAlates = loe(edMakseAlates);
    m_params.MakseKuni = loe(edMakseKuni);
    // With no button checked the id is -1, which is stored as the first choice, 0.
    m_params.Grupeeri = std::max(0, rgGrupeeri->checkedId());
    m_params.MaksudRisttabelina = std::max(0, rgMaksud->checkedId());
    m_params.KinnipidamisedRisttabelina = std::max(0, rgKinnipidamised->checkedId());
    m_params.TasuliigidRisttabelina = std::max(0, rgTasuliigid->checkedId());
    // The base runs last and its result decides the outcome. The fields above are already changed
    // in m_params even when it returns false.
    return TdlgPPerArvutParams::SalvestaValikud();
}

TfmMakstudTasudAru::TfmMakstudTasudAru(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                       const TPalgaPerArvutParams& params, int impSkeem,
                                       TPalgaOrderiAvaja* orderiAvaja, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_aru(std::make_unique<TMakstudTasudAru>(palk, params, impSkeem))
    , m_orderiAvaja(orderiAvaja) {
    setObjectName(QStringLiteral("fmMakstudTasudAru"));
    setWindowTitle(params.Pealkiri.isEmpty() ? _("Väljamakstud tasude koond") : params.Pealkiri);
    // A transaction already set on the query is kept; the payroll module's own is only the
    // fallback.
    if (!quAruanne->transaction())
        quAruanne->setTransaction(&palk.GetTransaction());
    pcAlam = new QTabWidget(this);
    pcAlam->setObjectName(QStringLiteral("pcAlam"));
    const auto tabel = [this](const char* name, const QStringList& pealkirjad) {
        auto* t = new QTableWidget(0, int(pealkirjad.size()), pcAlam);
        t->setObjectName(QString::fromLatin1(name));
        t->setHorizontalHeaderLabels(pealkirjad);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->hide();
        return t;
    };
    grMaksud = tabel("grMaksud", {_("MaksuLiik"), _("MaksuLiikNimi"), _("MaksuAlusSumma"),
                                  _("MaksuSoodustSumma"), _("MaksuSumma")});
    grKinnipidam =
        tabel("grKinnipidam", {_("KINNIPIDAM_KIRJELDUS"), _("KINNIPIDAM_SAAJA"), _("KINNIPIDAM_SUMMA")});
    pcAlam->addTab(grMaksud, _("Maksud"));
    pcAlam->addTab(grKinnipidam, _("Kinnipidamised"));
    if (Splitter1)
        Splitter1->addWidget(pcAlam);
    quAruanne->afterScroll = [this](zq::db::DataSet&) { naitaAlampaan(); };
    quAruanne->afterOpen = [this](zq::db::DataSet& ds) {
        // The columns are asked for again at each open, because the fields exist only then. Each
        // name in Veerud() has to be a field of the query, as it is looked up by name.
        for (const TAruVeerg& v : m_aru->Veerud()) {
            zq::db::Field& f = ds.fieldByName(v.nimi);
            f.setDisplayLabel(v.pealkiri);
            f.setVisible(!v.peidetud);
            if (v.summa)
                f.setDisplayFormat(QStringLiteral("#,##0.00"));
        }
        // Only the displayed text changes. value() still gives the number, which is what
        // naitaAlampaan passes on.
        ds.fieldByName(QStringLiteral("MAKSE_SEISUND")).onGetText =
            [](zq::db::Field& f, QString& text, bool) { text = GetMakseSeisundNimi(f.value().toInt()); };
    };
    // naitaAlampaan returns at once on a closed query, so the old row's details have to be removed
    // here.
    quAruanne->afterClose = [this](zq::db::DataSet&) {
        grMaksud->setRowCount(0);
        grKinnipidam->setRowCount(0);
    };
    if (DBGrid1)
        zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

TfmMakstudTasudAru::~TfmMakstudTasudAru() = default;

void TfmMakstudTasudAru::BuildReportSQL(QStringList& statementLines) {
    // Koosta comes before Sql(), so that the text handed over is the one just composed.
    m_aru->Koosta();
    statementLines = QStringList{m_aru->Sql()};
}

void TfmMakstudTasudAru::SetReportParams() {
    lbAruParams->clear();
    lbAruParams->addItems(m_aru->Parameetrid());
    // The query object is reused between runs, so parameters of the previous statement are dropped
    // before the new ones are set.
    quAruanne->clearParams();
    for (auto it = m_aru->Params().begin(); it != m_aru->Params().end(); ++it)
        quAruanne->setParam(it.key(), it.value());
}

void TfmMakstudTasudAru::naitaAlampaan() {
    if (!quAruanne->isActive() || quAruanne->isEmpty())
        return;
    // The current row is passed on as a map from column name to raw value, hidden columns
    // included, so the detail queries can use keys the grid doesn't show.
    QVariantMap rida;
    for (const TAruVeerg& v : m_aru->Veerud())
        rida.insert(v.nimi, quAruanne->fieldByName(v.nimi).value());
    const auto taida = [](QTableWidget* t, const std::vector<QVariantList>& read) {
        t->setRowCount(int(read.size()));
        for (size_t r = 0; r < read.size(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                // A row shorter than the table gives an invalid value here, which ends up as a
                // blank cell.
                const QVariant v = read[r].value(c);
                QString tekst = v.toString().trimmed();
                // Text that merely looks like a number keeps its form: a code held as the string
                // 10 stays 10, while a numeric 10 gets two decimals.
                if (auto d = zq::Decimal::fromVariant(v); d && v.typeId() != QMetaType::QString)
                    tekst = zq::db::formatNumber(QStringLiteral("#,##0.00"), *d);
                t->setItem(int(r), c, new QTableWidgetItem(tekst));
            }
    };
    taida(grMaksud, m_aru->Maksud(rida));
    taida(grKinnipidam, m_aru->Kinnipidamised(rida));
}

void TfmMakstudTasudAru::DBGrid1DblClick() {
    if (!quAruanne->isActive() || quAruanne->isEmpty() || !m_orderiAvaja)
        return;
    // A negative index means the report has no order column, so there is no single order to open
    // and the field must not be looked up.
    const int v = m_aru->Veerg(QStringLiteral("PALGAORDERI_HEAD_ID"));
    if (v < 0)
        return;
    // A null id converts to 0 and opens nothing.
    const int id = quAruanne->fieldByName(QStringLiteral("PALGAORDERI_HEAD_ID")).value().toInt();
    if (id > 0)
        m_orderiAvaja->avaPalgaOrder(id);
}

} // namespace zq::payroll
