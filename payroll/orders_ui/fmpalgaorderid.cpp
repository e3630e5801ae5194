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

const QString kMakseKuup = QStringLiteral("MAKSE_KUUP");
const QString kMakseSeisund = QStringLiteral("MAKSE_SEISUND");
const QString kId = QStringLiteral("PALGAORDERI_HEAD_ID");

void lisa(zq::ui::TMySQLDataSetFilter& filter, const QString& key, const QString& text, const QString& hint,
          const TListiTingimus& t) {
    filter.AddFilterAtom(key, text, hint, t.condition, 0, 0, t.params);
}

} // namespace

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
    restoreFilter();
    ApplyFilter();
}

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
    cbMakseSeisundFilt->addItems({QString(), _("Pole makstud"), _("Makse töös"), _("Makse teostatud"),
                                  _("Pole makstud + Makse töös")});
    addAinultKehtivad();
    cbAinultKehtivad->setToolTip(_("Näita ainult kehtivad / või ka kustutatud"));
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 cbIsikKlassTyypFilt, edIsikKlassifFilt, new QLabel(_("Palgaperiood:"), panFilter),
                 edPalgaPerFilt, new QLabel(_("Maksekuup:"), panFilter), frmKuupAlgLopp1,
                 new QLabel(_("Seisund:"), panFilter), cbMakseSeisundFilt, cbAinultKehtivad,
                 new QLabel(_("Tasuliik:"), panFilter), edTasuLiikFilt, edKinnipidamineFilt})
            row->insertWidget(at++, w);
    }
    frmKuupAlgLopp1->AdjustFrameSize();

    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava dokument  F3"));
    for (QPushButton* b : {btLisa, btKustuta}) {
        b->hide();
        b->setEnabled(false);
    }
    auto* row = qobject_cast<QBoxLayout*>(panButtons->layout());
    auto button = [this, row](const char* name, const QString& caption, std::function<void()> slot) {
        auto* b = new QPushButton(caption, panButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (row)
            row->addWidget(b);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, std::move(slot));
        return b;
    };
    btTryki = button("btTryki", _("Trüki"), [this] { ValjastaOrderid(TValjund::Tryki, false, false, 1); });
    btTrykiKoik =
        button("btTrykiKoik", _("Trüki kõik"), [this] { ValjastaOrderid(TValjund::Tryki, true, false, 1); });

    msepAvaDokBefore->setVisible(true);
    mnuAvaDokument->setVisible(true);
    addPdfMenus([this](bool koik, bool epost) { ValjastaOrderid(TValjund::Pdf, koik, epost, 1); });
    mnuKonteeri = Dokument1->addAction(_("Konteeri"));
    mnuKonteeri->setObjectName(QStringLiteral("mnuKonteeri"));
    zq::ui::connectGuarded(mnuKonteeri, &QAction::triggered, this, &TfmPalgaOrderid::mnuKonteeriClick);
}

void TfmPalgaOrderid::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_palk.quPalgaOrderid());
    restoreCommonFilters(filter);
    QString text, hint;
    if (filter.GetFilterAtom(kMakseKuup, text, hint))
        frmKuupAlgLopp1->setTexts(text, hint);
    if (filter.GetFilterAtom(kMakseSeisund, text, hint))
        cbMakseSeisundFilt->setCurrentText(text);
}

bool TfmPalgaOrderid::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_palk.quPalgaOrderid();
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    if (const QString text = edIsikKlassifFilt->text().trimmed(); !text.isEmpty())
        lisa(filter, KlassiFilter() ? kKlass : kIsik, text, edIsikKlassifFilt->toolTip(),
             palgaOrderIsikuTingimus(text, KlassiFilter(), collate));
    if (const QString text = edPalgaPerFilt->text().trimmed(); !text.isEmpty())
        lisa(filter, kPeriood, text, edPalgaPerFilt->toolTip(), palgaOrderPerioodiTingimus(text));
    const QString algus = frmKuupAlgLopp1->algusText();
    const QString lopp = frmKuupAlgLopp1->loppText();
    const QDate from = m_palk.LoeKuupaev(algus);
    const QDate to = m_palk.LoeKuupaev(lopp);
    if (from.isValid() || to.isValid())
        lisa(filter, kMakseKuup, algus, lopp, palgaOrderMakseKuupTingimus(from, to));
    if (const int k = cbMakseSeisundFilt->currentIndex(); k > 0)
        lisa(filter, kMakseSeisund, cbMakseSeisundFilt->currentText(), QString(),
             palgaOrderMakseSeisundiTingimus(TMakseSeisundFilter(k)));
    lisa(filter, kAinultKehtivad, cbAinultKehtivad->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
         QString(), palgaOrderOlekuTingimus(cbAinultKehtivad->isChecked()));
    if (const QString text = edTasuLiikFilt->text().trimmed(); !text.isEmpty())
        lisa(filter, kTasuLiik, text, edTasuLiikFilt->toolTip(), palgaOrderTasuLiigiTingimus(text));
    const bool applied = filter.ApplyFilter();
    if (!ds.isActive())
        ds.open();
    setupColumns();
    return applied;
}

void TfmPalgaOrderid::setupColumns() {
    palgaOrderListiVeerud(m_palk.quPalgaOrderid());
    DBGrid1->viewport()->update();
}

void TfmPalgaOrderid::Refresh() {
    TfmMDIListBaas::Refresh();
    setupColumns();
}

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
    if (m_orderid->Konteeri(*ds) > 0)
        Uuenda(0);
}

int TfmPalgaOrderid::ValjastaOrderid(TValjund valjund, bool koik, bool epost, int koopiaid) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    zq::db::DataSet* ds = GetGridDataSet();
    QString tehLiik;
    if (!m_dokSeaded.GetPalgaOrderTehLiik(tehLiik, false)) {
        dialogs.ShowMessage(MessageKind::Error, _("VIGA:") + u' ' + _("Palgaorderi tehinguliik määramata!"),
                            QString());
        return 0;
    }
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    QString kataloog;
    if (!askOutput(valjund == TValjund::Pdf, koik, epost,
                   _("Saadame kõik nimekirjas nähtavad palgaorderid e-postiga töötajatele, kellel on "
                     "olemas e-posti aadress?"),
                   _("Saadame valitud palgaorderi e-postiga töötajale?"), kataloog))
        return 0;
    TfmPalgaOrdPrinterData printData(m_palk.MainData());
    if (!printData.LoeTrykiVorm(tehLiik)) {
        dialogs.ShowMessage(MessageKind::Error, _("VIGA:") + u' ' + _("Trükivorm määramata!"), QString());
        return 0;
    }
    TPalgaDokAknaTrykk trykk(this);
    if (valjund == TValjund::Tryki) {
        if (koik)
            if (auto* q = dynamic_cast<zq::db::QueryDataSet*>(ds)) {
                const zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(*q);
                printData.SetDokumendiPais(filter.WhereCondition, filter.WhereParams);
            }
        const int shown = koik ? 0 : ds->value(kId).toInt();
        bool previewed = false;
        if (!zq::ui::ReadyToPrint(*printData.Vorm(), [&] { previewed = printData.Eelvaade(shown, trykk); }))
            return previewed ? 1 : 0;
        return printData.Tryki(shown, koopiaid, trykk) > 0 ? 1 : 0;
    }
    if (!epost)
        return m_orderid->SalvestaPdf(*ds, koik, kataloog, printData) > 0 ? 1 : 0;
    const TOrderiteSaatmine tulemus = m_orderid->SaadaEpostiga(*ds, koik, printData);
    if (koik)
        dialogs.ShowMessage(MessageKind::Information, tulemus.kokkuvote(), windowTitle());
    return tulemus.saadetud.isEmpty() ? 0 : 1;
}

} // namespace zq::payroll
