/*
 * Shows statistics of journal entries: a filter form collects the conditions, and a window lists
 * the result of one query and can export or print it. The form reuses the rows of the general
 * filter and adds a range of creation dates and the maker, who can be fixed to one user. The
 * window owns its data module from construction until FormClose, which detaches the grid and frees
 * it.
 */
#include "finance/statements_ui/fmkandestat.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmkandestat.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/txtexport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

TfmKandeStatFil::TfmKandeStatFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                                 bool rememberBox)
    : TfmBaasFil(services, owner, QStringLiteral("KANDESTATISTIKA"), caption)
    , m_remember(rememberBox) {
    setObjectName(QStringLiteral("fmKandeStatFil"));
    // The period row is the entry date's; the account row goes.
    if (auto* label = qobject_cast<QLabel*>(rows()->itemAtPosition(0, 0)->widget()))
        label->setText(_("Kande kuup: "));
    // The account row's widgets are hidden, not deleted, so pointers to them stay valid. Cells of
    // the row may be empty, hence the null checks.
    for (int c = 0; c < rows()->columnCount(); ++c)
        if (QLayoutItem* item = rows()->itemAtPosition(1, c); item && item->widget())
            item->widget()->hide();
    const int made = nextRow();
    rows()->addWidget(new QLabel(_("Koostatud:"), this), made, 0);
    edKoostAlgus = addDateEdit(QStringLiteral("edKoostAlgus"));
    edKoostLopp = addDateEdit(QStringLiteral("edKoostLopp"));
    rows()->addWidget(edKoostAlgus, made, 1);
    rows()->addWidget(new QLabel(_("kuni"), this), made, 3);
    rows()->addWidget(edKoostLopp, made, 4);
    const int user = nextRow();
    lbKoostaja = new QLabel(_("Koostaja:"), this);
    lbKoostaja->setObjectName(QStringLiteral("lbKoostaja"));
    rows()->addWidget(lbKoostaja, user, 0);
    edKoostaja = new QLineEdit(this);
    edKoostaja->setObjectName(QStringLiteral("edKoostaja"));
    rows()->addWidget(edKoostaja, user, 1);
}

void TfmKandeStatFil::InitParamList() {
    // The list holds the two entry dates and the three fields added by this form; the hidden
    // account row is not among them.
    zq::ui::TSaveCompList& l = NewParamList();
    l.AddComponent(edP_KUUP_ALG, QStringLiteral("ALGUSKUUPAEV"), QString());
    l.AddComponent(ed_P_KUUP_LOPP, QStringLiteral("LOPUKUUPAEV"), QString());
    l.AddComponent(edKoostAlgus, QStringLiteral("KOOST_ALG"), QString());
    l.AddComponent(edKoostLopp, QStringLiteral("KOOST_LOPP"), QString());
    l.AddComponent(edKoostaja, QStringLiteral("KOOSTAJA"), QString());
}

QString TfmKandeStatFil::GetParamEntry() {
    return m_remember ? QStringLiteral("KANDESTATISTIKA") : QString();
}

bool TfmKandeStatFil::CheckParams(QStringList& messages) {
    // The base's result can be ignored because its complaints land in the same list, and the list
    // as a whole decides. Messages already in it on entry also make the check fail.
    TfmBaasFil::CheckParams(messages);
    CheckDateEdit(*edKoostAlgus, false, _("Koostamise vahemiku alguskuupäev"), messages);
    CheckDateEdit(*edKoostLopp, false, _("Koostamise vahemiku lõpukuupäev"), messages);
    return messages.isEmpty();
}

void TfmKandeStatFil::FixKoostaja(const QString& userName) {
    // The name is kept apart from the edit, because showEvent and koostaja() take it from here and
    // not from what the edit happens to show.
    m_fixedKoostaja = userName;
    edKoostaja->setText(userName);
    edKoostaja->setEnabled(false);
    lbKoostaja->setEnabled(false);
}

void TfmKandeStatFil::showEvent(QShowEvent* event) {
    TfmBaasFil::showEvent(event);
    // Runs after the base's showEvent, so whatever that may put into the field is replaced by the
    // fixed name.
    if (!m_fixedKoostaja.isNull())
        edKoostaja->setText(m_fixedKoostaja);
}

QString TfmKandeStatFil::koostAlgus() const {
    return edKoostAlgus->text().trimmed();
}

QString TfmKandeStatFil::koostLopp() const {
    return edKoostLopp->text().trimmed();
}

QString TfmKandeStatFil::koostaja() const {
    // The test is for null, not for empty: a fixed name that is empty but not null still wins over
    // the edit's text.
    return m_fixedKoostaja.isNull() ? edKoostaja->text().trimmed() : m_fixedKoostaja;
}

// --- the window ------------------------------------------------------------

TfmKandeStat::TfmKandeStat(zq::ui::TWindowServices& services, QWidget* owner,
                           std::unique_ptr<TdmKandeStat> module)
    : TfmMDIBaas(services, owner)
    , m_data(std::move(module)) {
    // The module must not be null, since the constructor reads its query straight away. The null
    // checks in the other methods are for the time after FormClose.
    setObjectName(QStringLiteral("fmKandeStat"));
    setWindowTitle(_("Kannete statistika"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* top = new QVBoxLayout;
    // Each pair holds the address of a label member, so the loop fills the members themselves.
    for (auto [label, name] :
         {std::pair{&lbKuupaev, "lbKuupaev"}, {&lbTehtud, "lbTehtud"}, {&lbTegija, "lbTegija"}}) {
        *label = new QLabel(this);
        (*label)->setObjectName(QString::fromLatin1(name));
        top->addWidget(*label);
    }
    outer->addLayout(top);
    DBGrid1 = makeReportGrid(this, QStringLiteral("DBGrid1"), m_model);
    outer->addWidget(DBGrid1, 1);
    DataSource1 = new zq::db::DataSource(m_data->quKandeStat, this);
    m_model->setDataSet(m_data->quKandeStat);
    // The heading shows the conditions as they are now.
    zq::db::QueryDataSet& q = *m_data->quKandeStat;
    using namespace zq::ledger;
    // The labels are written once, here, and RefreshData does not touch them. The query's
    // parameters must therefore be set before the window is built.
    SetLabelParamRangeAll(*lbKuupaev, q, _("Kande kuup."), QStringLiteral("P_KUUP_ALG"),
                          QStringLiteral("P_KUUP_LOPP"));
    SetLabelParamRangeAll(*lbTehtud, q, _("Tehtud kuup."), QStringLiteral("P_MADE_ALG"),
                          QStringLiteral("P_MADE_LOPP"));
    SetLabelParamValueAll(*lbTegija, q, _("Tegija"), QStringLiteral("P_MADE_BY"));
}

TfmKandeStat::~TfmKandeStat() = default;

void TfmKandeStat::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    zq::db::QueryDataSet& q = *m_data->quKandeStat;
    if (q.isActive())
        q.close();
    // Committed between close and open, so that the reopened query does not run in the transaction
    // of the previous read and can see entries saved since.
    if (m_data->trAruTrans->isActive())
        m_data->trAruTrans->commit();
    q.open();
}

bool TfmKandeStat::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddGrid(DBGrid1, windowTitle(), true, false, true, true);
    return true;
}

zq::ui::TfmBaasQReport* TfmKandeStat::CreateReport() {
    if (!m_data)
        return nullptr;
    // Held by a unique_ptr during set-up, so an exception frees the report; release() then hands
    // it to the caller.
    auto report = std::make_unique<zq::ui::TfmSimpleDynQReport>(Services());
    report->QuickRep1.setTitle(windowTitle());
    QStringList params;
    for (QLabel* l : {lbKuupaev, lbTehtud, lbTegija})
        if (!l->text().trimmed().isEmpty())
            params << l->text();
    report->qrlAruParams->setCaption(params.join(QStringLiteral(" & ")));
    report->SetMasterData(m_data->quKandeStat, {}, 0, true, false, true, false);
    return report.release();
}

void TfmKandeStat::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_data)
        return;
    // The model lets go of the query before the module that holds it is freed; the other order
    // would leave the grid on a dead data set. A second close returns earlier, as m_data is then
    // null.
    m_model->setDataSet(nullptr);
    m_data.reset();
}

} // namespace zq::statements
