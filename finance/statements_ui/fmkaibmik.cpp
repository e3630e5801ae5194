#include "finance/statements_ui/fmkaibmik.h"

#include "core/db/datasetmodel.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/fmkaibmikdetrep.h"
#include "finance/statements_ui/fmkaibmikkoond.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

const QString TotalsFormat = QStringLiteral("#,##0.00");

} // namespace

TfmKaibmik::TfmKaibmik(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    buildLayout();
}

TfmKaibmik::~TfmKaibmik() = default;

void TfmKaibmik::buildLayout() {
    setObjectName(QStringLiteral("fmKaibmik"));
    setWindowTitle(_("Käibeandmik"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* captions = new QGridLayout;
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    QLabel** captionLabels[] = {&lbKuupaev, &lbKonto,    &lbAllkonto,   &lbProjekt,    &lbValuuta,
                                &lbLeping,  &lbRiik,     &lbKMKood,     &lblRRmtpFilt, &lbPVKlass,
                                &lbOBJKL,   &lbOMAKAPIT, &lbTEGEVUSALA, &lbEMTAK,      &lbEsitusVal};
    const char* captionNames[] = {"lbKuupaev", "lbKonto",    "lbAllkonto",   "lbProjekt",    "lbValuuta",
                                  "lbLeping",  "lbRiik",     "lbKMKood",     "lblRRmtpFilt", "lbPVKlass",
                                  "lbOBJKL",   "lbOMAKAPIT", "lbTEGEVUSALA", "lbEMTAK",      "lbEsitusVal"};
    for (int i = 0; i < 15; ++i) {
        *captionLabels[i] = label(captionNames[i]);
        captions->addWidget(*captionLabels[i], i / 3, i % 3);
    }
    outer->addLayout(captions);

    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(_("Kõik kokku:"), this), 1, 0);
    totals->addWidget(new QLabel(_("Kokku pluss - saldod:"), this), 2, 0);
    totals->addWidget(new QLabel(_("Kokku miinus - saldod:"), this), 3, 0);
    const char* heads[] = {"Algsaldo", "D. käive", "K. käive", "Per. saldo", "Lõppsaldo"};
    for (int c = 0; c < 5; ++c)
        totals->addWidget(new QLabel(_(heads[c]), this), 0, c + 1, Qt::AlignRight);
    const struct {
        QLabel** target;
        const char* name;
        int row, column;
    } sums[] = {
        {&lbASKokku, "lbASKokku", 1, 1}, {&lbASPluss, "lbASPluss", 2, 1},   {&lbASMiinus, "lbASMiinus", 3, 1},
        {&lbDSum, "lbDSum", 1, 2},       {&lbKSum, "lbKSum", 1, 3},         {&lbPSKokku, "lbPSKokku", 1, 4},
        {&lbPSPluss, "lbPSPluss", 2, 4}, {&lbPSMiinus, "lbPSMiinus", 3, 4}, {&lbLSKokku, "lbLSKokku", 1, 5},
        {&lbLSPluss, "lbLSPluss", 2, 5}, {&lbLSMiinus, "lbLSMiinus", 3, 5}};
    for (const auto& s : sums) {
        *s.target = label(s.name);
        (*s.target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(*s.target, s.row, s.column);
    }
    outer->addLayout(totals);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    grHead = makeReportGrid(Splitter1, QStringLiteral("grHead"), m_headModel);
    grRead = makeReportGrid(Splitter1, QStringLiteral("grRead"), m_readModel);
    Splitter1->addWidget(grHead);
    Splitter1->addWidget(grRead);
    outer->addWidget(Splitter1, 1);

    mnuAvaKanne =
        addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("mnuAvaKanne"), [this] { AvaKanne(); });
}

void TfmKaibmik::SetData(TdmKaibmik* data) {
    if (!data) {
        m_data.release();
        return;
    }
    m_data.reset(data);
    m_headModel->setDataSet(data->quKaibmikPais);
    m_readModel->setDataSet(data->quKaibmikRead);
    writeCaptions();
    computeUnfiltered();
}

void TfmKaibmik::writeCaptions() {
    zq::db::QueryDataSet& q = *m_data->quKaibmikPais;
    using namespace zq::ledger;
    showDimensionCaptions(DimensionLabels<QLabel>{.esitusVal = lbEsitusVal,
                                                  .kuupaev = lbKuupaev,
                                                  .konto = lbKonto,
                                                  .allkonto = lbAllkonto,
                                                  .valuuta = lbValuuta,
                                                  .projekt = lbProjekt,
                                                  .leping = lbLeping,
                                                  .kmKood = lbKMKood,
                                                  .riik = lbRiik,
                                                  .pvKlass = lbPVKlass,
                                                  .objkl = lbOBJKL,
                                                  .omakapit = lbOMAKAPIT,
                                                  .tegevusala = lbTEGEVUSALA,
                                                  .emtak = lbEMTAK},
                          q, [](QLabel& l, const QString& text) { l.setText(text); });
    m_data->RRmtpFilt = stateAccountingFilterCaption(Services().dmMainData, q);
    lblRRmtpFilt->setText(m_data->RRmtpFilt);
}

void TfmKaibmik::computeUnfiltered() {
    // Only the period restricts: every row of the journal is in the report,
    // so its period balance must come to zero.
    Unfiltered = true;
    for (const QString& name : TdmKaibmik::paisParamNames()) {
        const QVariant value = m_data->param(name);
        if (value.isNull() || name == QLatin1String("P_KUUP_ALG") || name == QLatin1String("P_KUUP_LOPP"))
            continue;
        if ((name == QLatin1String("P_LEP_NULL") || name == QLatin1String("P_PROJ_NULL")) &&
            value.toInt() == 0)
            continue;
        Unfiltered = false;
        return;
    }
}

void TfmKaibmik::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    zq::db::QueryDataSet& pais = *m_data->quKaibmikPais;
    const int position = pais.isActive() ? pais.recNo() : 0;
    m_data->StartReading();
    pais.disableControls();
    bool empty = false;
    try {
        pais.open();
        empty = pais.isEmpty();
        if (!empty) {
            sumAccounts();
            writeTotals();
        }
    } catch (...) {
        pais.setRecNo(position < 1 ? 1 : position);
        pais.enableControls();
        throw;
    }
    if (empty) {
        pais.enableControls();
        zq::util::getUserDialogs().Info(_("Antud tingimustele vastab tühi aruanne"), QString());
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
        return;
    }
    pais.first();
    if (position > 1)
        pais.setRecNo(position);
    pais.enableControls();
}

void TfmKaibmik::sumAccounts() {
    zq::db::QueryDataSet& q = *m_data->quKaibmikPais;
    ASPluss = ASMiinus = PSPluss = PSMiinus = LSPluss = LSMiinus = DSum = KSum = zq::Decimal();
    const zq::db::Field& alg = q.fieldByName(QStringLiteral("ALGSALDO"));
    const zq::db::Field& per = q.fieldByName(QStringLiteral("PER_SALDO"));
    const zq::db::Field& lopp = q.fieldByName(QStringLiteral("LOPPSALDO"));
    const zq::db::Field& d = q.fieldByName(QStringLiteral("D_SUM"));
    const zq::db::Field& k = q.fieldByName(QStringLiteral("K_SUM"));
    const zq::Decimal zero;
    const auto side = [&zero](const zq::Decimal& value, zq::Decimal& plus, zq::Decimal& minus) {
        if (value > zero)
            plus += value;
        else
            minus -= value;
    };
    for (q.first(); !q.eof(); q.next()) {
        side(alg.asDecimal(), ASPluss, ASMiinus);
        side(per.asDecimal(), PSPluss, PSMiinus);
        side(lopp.asDecimal(), LSPluss, LSMiinus);
        DSum += d.asDecimal();
        KSum += k.asDecimal();
    }
}

void TfmKaibmik::writeTotals() {
    const auto put = [](QLabel* l, const zq::Decimal& v) {
        l->setText(zq::db::formatNumber(TotalsFormat, v));
    };
    put(lbASKokku, ASPluss - ASMiinus);
    put(lbASPluss, ASPluss);
    put(lbASMiinus, ASMiinus);
    put(lbDSum, DSum);
    put(lbKSum, KSum);
    put(lbPSKokku, PSPluss - PSMiinus);
    put(lbPSPluss, PSPluss);
    put(lbPSMiinus, PSMiinus);
    put(lbLSKokku, LSPluss - LSMiinus);
    put(lbLSPluss, LSPluss);
    put(lbLSMiinus, LSMiinus);
    const bool unbalanced = Unfiltered && (PSPluss - PSMiinus).rescaled(2) != zq::Decimal();
    QFont font = lbPSKokku->font();
    font.setBold(unbalanced);
    lbPSKokku->setFont(font);
    QPalette palette = lbPSKokku->palette();
    palette.setColor(QPalette::WindowText,
                     unbalanced ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    lbPSKokku->setPalette(palette);
}

void TfmKaibmik::AvaKanne() {
    zq::db::DataSet* rows = m_readModel->dataSet();
    if (!rows || !rows->isActive() || rows->isEmpty() || !rows->findField(QStringLiteral("HEAD_ID")))
        return;
    if (rows->value(QStringLiteral("REA_TYYP")).toInt() != 1)
        return;
    if (m_kanne)
        m_kanne->ShowKanne(rows->value(QStringLiteral("HEAD_ID")).toInt(), 0);
}

QTableView* TfmKaibmik::GetExtraExportGrid(QString& caption) {
    caption.clear();
    return nullptr;
}

bool TfmKaibmik::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddDataSet(m_data->quKaibmikRead, _("Read"), false, false, false);
    QString caption;
    if (QTableView* extra = GetExtraExportGrid(caption))
        module.AddGrid(extra, caption, true, false, true, true);
    module.AddGrid(grHead, _("Päised"), true, false, true, true);
    return true;
}

bool TfmKaibmik::CanPrint() {
    return true;
}

zq::ui::TfmBaasQReport* TfmKaibmik::CreateReport() {
    return createPrint(false);
}

zq::ui::TfmBaasQReport* TfmKaibmik::createPrint(bool currency) {
    if (!m_data || !m_data->quKaibmikPais->isActive())
        return nullptr;
    TfmDetPrint dialog(this, &Services());
    dialog.showNaitaNullised();
    if (currency)
        dialog.showSummadeValik();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The options every form takes alike.
    const auto common = [&dialog](auto& report) {
        if (zq::ui::TfmBaasQReport* chosen = dialog.OwnReport())
            report.TakePrinterSetup(*chosen);
        report.SetArhiiviTrykk(dialog.arhiiviTrykk());
        if (dialog.trykiIndex() == 1)
            report.DetachMaster();
        report.NaitaNullised = dialog.naitaNullised();
        report.SetSelgitusMitmelReal(dialog.selgitusMitmelReal());
    };
    if (dialog.trykiDetailid()) {
        std::unique_ptr<TfmKaibmikDetRep> report;
        if (currency) {
            auto val = std::make_unique<TfmKaibmikDetRepVal>(Services());
            val->SetData(m_data.get());
            if (dialog.summadeValik() == 1)
                val->ShowCurrencyAmounts();
            report = std::move(val);
        } else {
            report = std::make_unique<TfmKaibmikDetRep>(Services());
            report->SetData(m_data.get());
        }
        report->setForcedPageBreak(dialog.sunnitudLehevahetus());
        common(*report);
        return report.release();
    }
    std::unique_ptr<TfmKaibmikKoond> report = currency ? std::make_unique<TfmKaibmikKoondVal>(Services())
                                                       : std::make_unique<TfmKaibmikKoond>(Services());
    report->SetData(m_data.get());
    report->ASKokku = ASPluss - ASMiinus;
    report->DSum = DSum;
    report->KSum = KSum;
    report->PSKokku = PSPluss - PSMiinus;
    report->LSKokku = LSPluss - LSMiinus;
    report->ASPluss = ASPluss;
    report->PSPluss = PSPluss;
    report->LSPluss = LSPluss;
    report->ASMiinus = ASMiinus;
    report->PSMiinus = PSMiinus;
    report->LSMiinus = LSMiinus;
    common(*report);
    return report.release();
}

bool TfmKaibmik::ExportPDF(const QString& fileName, bool forMail) {
    const bool written = TfmMDIBaas::ExportPDF(fileName, forMail);
    if (m_data && m_data->quKaibmikPais->controlsDisabled())
        m_data->quKaibmikPais->enableControls();
    return written;
}

void TfmKaibmik::FormClose() {
    TfmMDIBaas::FormClose();
    if (m_data) {
        m_data->EndReading();
        m_headModel->setDataSet(nullptr);
        m_readModel->setDataSet(nullptr);
        m_data.reset();
    }
}

} // namespace zq::statements
