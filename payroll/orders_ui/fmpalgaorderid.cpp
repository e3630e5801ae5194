/*
 * Lists payroll orders that are narrowed by a row of filter controls, and prints, saves, mails or
 * posts the listed orders again. The rows live in a dataset owned by the payroll module, and
 * MasterDataSource connects it to the grid. The constructor builds the controls, binds the
 * dataset, fills the controls from the stored filter and only then applies it. Output and posting
 * work on what the filter leaves in the list, through m_orderid, while an order's own window is
 * opened through m_aknad.
 */
#include "payroll/orders_ui/fmpalgaorderid.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/palgadok_valjund.h"
#include "payroll/orders/palgaorderid.h"
#include "payroll/orders/palgaordprinterdata.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/frmkuupalglopp.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using zq::util::_;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::payroll {

namespace {

// The first two constants key the filter atoms: ApplyFilter stores under them and restoreFilter
// reads them back, so both sides must share them. kId is a dataset column instead, used to read
// and to find an order.
const QString kMakseKuup = QStringLiteral("MAKSE_KUUP");
const QString kMakseSeisund = QStringLiteral("MAKSE_SEISUND");
const QString kId = QStringLiteral("PALGAORDERI_HEAD_ID");

} // namespace

// The parameter aknad is empty after the move, so m_orderid takes its raw pointer from the member.
// That needs m_aknad declared before m_orderid, which also makes it outlive m_orderid on
// destruction.
TfmPalgaOrderid::TfmPalgaOrderid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                 dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost,
                                 std::unique_ptr<TPalgaOrderideAknad> aknad, QWidget* owner)
    : TfmPalgaDokList(services, palk, dokSeaded, epost, owner)
    , m_aknad(std::move(aknad))
    , m_orderid(std::make_unique<TPalgaOrderid>(palk, dokSeaded, epost, m_aknad.get())) {
    setObjectName(QStringLiteral("fmPalgaOrderid"));
    setWindowTitle(_("Palgaorderid"));
    buildControls();
    MasterDataSource->setDataSet(&m_palk.quPalgaOrderid());
    // Restoring has to come before applying: ApplyFilter reads the controls, and blank ones would
    // replace the filter left by the previous list.
    restoreFilter();
    ApplyFilter();
}

// The dataset is not this window's own and lives on after it, so the data source lets go of it
// here.
TfmPalgaOrderid::~TfmPalgaOrderid() {
    MasterDataSource->setDataSet(nullptr);
}

void TfmPalgaOrderid::buildControls() {
    buildCommonFilters();
    // The deduction filter is not offered yet.
    edKinnipidamineFilt = addFilterEdit("edKinnipidamineFilt", 0);
    edKinnipidamineFilt->hide();
    edKinnipidamineFilt->setEnabled(false);
    frmKuupAlgLopp1 = new zq::ui::TfrmKuupAlgLopp(panFilter);
    frmKuupAlgLopp1->setObjectName(QStringLiteral("frmKuupAlgLopp1"));
    frmKuupAlgLopp1->onEditKeyPress([this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    cbMakseSeisundFilt = new QComboBox(panFilter);
    cbMakseSeisundFilt->setObjectName(QStringLiteral("cbMakseSeisundFilt"));
    // The order of the items matters, because ApplyFilter casts the index to TMakseSeisundFilter.
    // Index 0 is blank and means no condition; index 4 is the combined choice of unpaid and in
    // progress.
    cbMakseSeisundFilt->addItems({QString(), _("Pole makstud"), _("Makse töös"), _("Makse teostatud"),
                                  _("Pole makstud + Makse töös")});
    addAinultKehtivad();
    cbAinultKehtivad->setToolTip(_("Näita ainult kehtivad / või ka kustutatud"));
    placeFilters({cbIsikKlassTyypFilt, edIsikKlassifFilt, new QLabel(_("Palgaperiood:"), panFilter),
                  edPalgaPerFilt, new QLabel(_("Maksekuup:"), panFilter), frmKuupAlgLopp1,
                  new QLabel(_("Seisund:"), panFilter), cbMakseSeisundFilt, cbAinultKehtivad,
                  new QLabel(_("Tasuliik:"), panFilter), edTasuLiikFilt, edKinnipidamineFilt});
    frmKuupAlgLopp1->AdjustFrameSize();

    setUpOpenButton();
    btTryki = addButton("btTryki", _("Trüki"), QString(),
                        [this] { ValjastaOrderid(TValjund::Tryki, false, false, 1); });
    btTrykiKoik = addButton("btTrykiKoik", _("Trüki kõik"), QString(),
                            [this] { ValjastaOrderid(TValjund::Tryki, true, false, 1); });
    // Saving to files and sending by e-mail both use the Pdf output; the menu entry decides
    // through koik whether all listed orders go out and through epost whether they are mailed.
    mnuKonteeri =
        addDocumentMenus([this](bool koik, bool epost) { ValjastaOrderid(TValjund::Pdf, koik, epost, 1); },
                         "mnuKonteeri", [this] { mnuKonteeriClick(); });
}

void TfmPalgaOrderid::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_palk.quPalgaOrderid());
    restoreCommonFilters(filter);
    QString text, hint;
    // For the payment dates the two strings of the atom are the start and the end text, in the
    // order ApplyFilter stored them.
    if (filter.GetFilterAtom(kMakseKuup, text, hint))
        frmKuupAlgLopp1->setTexts(text, hint);
    // The state is stored as its caption. The combo box is not editable, so a caption that matches
    // no item leaves the blank choice selected.
    if (filter.GetFilterAtom(kMakseSeisund, text, hint))
        cbMakseSeisundFilt->setCurrentText(text);
}

bool TfmPalgaOrderid::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_palk.quPalgaOrderid();
    zq::ui::TMySQLDataSetFilter& filter =
        beginFilter(ds, palgaOrderIsikuTingimus, palgaOrderPerioodiTingimus);
    const QString algus = frmKuupAlgLopp1->algusText();
    const QString lopp = frmKuupAlgLopp1->loppText();
    const QDate from = m_palk.LoeKuupaev(algus);
    const QDate to = m_palk.LoeKuupaev(lopp);
    // One valid date is enough for the condition; the other bound is then passed as an invalid
    // QDate. The typed texts are stored beside it, so that restoreFilter can show them again
    // unchanged.
    if (from.isValid() || to.isValid())
        addCondition(filter, kMakseKuup, algus, lopp, palgaOrderMakseKuupTingimus(from, to));
    if (const int k = cbMakseSeisundFilt->currentIndex(); k > 0)
        addCondition(filter, kMakseSeisund, cbMakseSeisundFilt->currentText(), QString(),
                     palgaOrderMakseSeisundiTingimus(TMakseSeisundFilter(k)));
    addFlagCondition(filter, kAinultKehtivad, *cbAinultKehtivad, palgaOrderOlekuTingimus);
    addEditCondition(filter, kTasuLiik, *edTasuLiikFilt, palgaOrderTasuLiigiTingimus);
    return finishFilter(filter, ds);
}

void TfmPalgaOrderid::setupColumns() {
    palgaOrderListiVeerud(m_palk.quPalgaOrderid());
    DBGrid1->viewport()->update();
}

// An id of zero or less means staying on the current order. That id is read before the requery,
// which may move the cursor: Uuenda(0) on order 57 looks for 57 again afterwards.
void TfmPalgaOrderid::Uuenda(int palgaorderiHeadId) {
    zq::db::QueryDataSet& ds = m_palk.quPalgaOrderid();
    int id = palgaorderiHeadId;
    if (id <= 0 && ds.isActive() && !ds.isEmpty())
        id = ds.value(kId).toInt();
    if (ds.isActive())
        ds.requery();
    if (id > 0 && ds.isActive())
        ds.locate(kId, id);
    setupColumns();
}

// With no rows, or without the main window's side, nothing opens and the result is still true. The
// version goes along with the id.
bool TfmPalgaOrderid::OpenDocument(bool /*isNew*/) {
    zq::db::DataSet* ds = GetGridDataSet();
    if (ds && ds->isActive() && !ds->isEmpty() && m_aknad)
        m_aknad->avaPalgaOrder(ds->value(kId).toInt(), ds->value(QStringLiteral("VERSIOON")).toInt());
    return true; // the list never edits its rows itself
}

void TfmPalgaOrderid::mnuKonteeriClick() {
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::OkCancel;
    q.text = _("Konteerime kõik nimekirjas nähtavad kinnitatud palgaorderid uuesti?");
    q.caption = windowTitle();
    q.defaultAnswer = zq::util::DialogAnswer::Cancel;
    if (getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
        return;
    // The object lives to the end of the method, so it covers both the posting and the reload, and
    // it also goes away on the early returns.
    zq::util::TMyHourGlassSQL cursor;
    QString tehLiik;
    if (!m_dokSeaded.GetPalgaOrderTehLiik(tehLiik, false)) {
        getUserDialogs().ShowMessage(MessageKind::Error,
                                     _("VIGA:") + u' ' + _("Palgaorderi tehinguliik määramata!"), QString());
        return;
    }
    zq::db::DataSet* ds = GetGridDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // The list is read again only when at least one order was posted.
    if (m_orderid->Konteeri(*ds) > 0)
        Uuenda(0);
}

// The output kind is cast by number, so the values of TValjund must agree with those of
// TPalgaDokValjund. The base class runs the whole sequence; this method supplies what is
// particular to orders: the transaction type check, the messages, the id column, the printer data
// and the PDF and e-mail steps.
int TfmPalgaOrderid::ValjastaOrderid(TValjund valjund, bool koik, bool epost, int koopiaid) {
    return valjasta(TPalgaDokValjund(int(valjund)), koik, epost, koopiaid,
                    {[this](QString& tehLiik) { return m_dokSeaded.GetPalgaOrderTehLiik(tehLiik, false); },
                     _("Palgaorderi tehinguliik määramata!"),
                     _("Saadame kõik nimekirjas nähtavad palgaorderid e-postiga töötajatele, kellel on "
                       "olemas e-posti aadress?"),
                     _("Saadame valitud palgaorderi e-postiga töötajale?"), kId,
                     [this] { return std::make_unique<TfmPalgaOrdPrinterData>(m_palk.MainData()); },
                     [this](zq::db::DataSet& ds, bool koikRead, const QString& kataloog,
                            TfmPalkBaasPrinterData& trykiAndmed) {
                         return m_orderid->SalvestaPdf(ds, koikRead, kataloog, trykiAndmed);
                     },
                     [this](zq::db::DataSet& ds, bool koikRead, TfmPalkBaasPrinterData& trykiAndmed) {
                         return m_orderid->SaadaEpostiga(ds, koikRead, trykiAndmed);
                     }});
}

} // namespace zq::payroll
