#include "finance/statements_ui/fmettemaksud.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmettemaksud.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/txtexport.h"
#include "ui/report/datasetsource.h"

#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

struct Column {
    const char* field;
    int left;
    int width;
    bool right;
};
const Column HeadColumns[] = {{"P_KONTO_NR", 0, 50, false},      {"P_ALLKONTO_NR", 52, 40, true},
                              {"ALLKONTO_NIMI", 96, 190, false}, {"TASUDA", 290, 90, true},
                              {"TASUTUD", 384, 90, true},        {"SALDO", 478, 90, true},
                              {"P_VAL_KOOD", 572, 40, false},    {"NIMI", 616, 100, false}};
const Column RowColumns[] = {{"KANDE_KUUP", 0, 60, false},        {"KANDE_NR", 62, 40, true},
                             {"DOK_TYYP", 106, 50, false},        {"DOKUMENT", 158, 130, false},
                             {"KANDE_SELGITUS", 290, 220, false}, {"VAL_KOOD", 514, 30, false},
                             {"D_SUM_VAL", 546, 84, true},        {"K_SUM_VAL", 632, 84, true}};

} // namespace

// --- print -------------------------------------------------------------------

TfmEttemaksudRep::TfmEttemaksudRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmEttemaksudRep"));
    QuickRep1.setTitle(_("Ettemaksud"));
    buildBands();
}

TfmEttemaksudRep::~TfmEttemaksudRep() {
    QuickRep1.setDataSource(nullptr);
    SubDet->setDataSource(nullptr);
}

void TfmEttemaksudRep::buildBands() {
    const int titles = 40;
    const char* headTitles[] = {"Konto", "Allkonto / isik", "Küsitud", "Makstud",
                                "Saldo", "Valuuta",         "Viide"};
    const int titleColumns[] = {0, 1, 3, 4, 5, 6, 7};
    for (int i = 0; i < 7; ++i) {
        const Column& c = HeadColumns[titleColumns[i]];
        ReportLabel* l = QRBand1->addLabel(_(headTitles[i]), QRectF());
        placePx(*l, c.left, titles, i == 1 ? 190 : c.width, 13);
        if (c.right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QRBand1->setHeight(px(titles + 18));
    m_lineAbove = QRBand2->addShape(ShapeKind::HorizontalLine, QRectF());
    placePx(*m_lineAbove, 0, 0, 718, 1);
    m_lineBelow = QRBand2->addShape(ShapeKind::HorizontalLine, QRectF());
    placePx(*m_lineBelow, 0, 16, 718, 1);
    QRBand2->setHeight(px(18));
    SubDet = QuickRep1.addSubDetail(QStringLiteral("SubDet"));
    // A group whose rows all lie before the start date still shows it has none.
    SubDet->setPrintIfEmpty(true);
    SubDet->setHeight(px(14));
    QRBand2->beforePrint = [this](ReportBand&, bool& print) {
        const zq::db::DataSet* heads = m_heads ? m_heads->dataSet() : nullptr;
        print = NaitaNullised || !heads || !AllAmountsZero(*heads);
    };
    SeaDetailid(false);
}

void TfmEttemaksudRep::SeoAndmed(TdmEttemaksud* data) {
    if (!data)
        return;
    m_heads = std::make_unique<DataSetSource>(*data->quHead, QStringLiteral("quHead"));
    m_rows = std::make_unique<DataSetSource>(*data->quRead, QStringLiteral("quRead"));
    QuickRep1.setDataSource(m_heads.get());
    for (const Column& c : HeadColumns) {
        ReportDBText* t = QRBand2->addDBText(m_heads.get(), QString::fromLatin1(c.field), QRectF());
        placePx(*t, c.left, 2, c.width, 13);
        if (c.right)
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const Column& c : RowColumns) {
        ReportDBText* t = SubDet->addDBText(m_rows.get(), QString::fromLatin1(c.field), QRectF());
        placePx(*t, c.left, 0, c.width, 13);
        if (c.right)
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    SeaDetailid(m_details);
}

void TfmEttemaksudRep::SeaDetailid(bool on) {
    m_details = on;
    // Without rows the band reads nothing and the group lines go.
    SubDet->setDataSource(on ? m_rows.get() : nullptr);
    SubDet->setEnabled(on);
    m_lineAbove->setVisible(on);
    m_lineBelow->setVisible(on);
}

void TfmEttemaksudRep::AinultValitud() {
    QuickRep1.setDataSource(nullptr);
}

void TfmEttemaksudRep::SeaLeheVahetus(bool on) {
    QRBand2->setForceNewPage(on);
}

// --- window ------------------------------------------------------------------

TfmEttemaksud::TfmEttemaksud(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    setObjectName(QStringLiteral("fmEttemaksud"));
    setWindowTitle(_("Ettemaksud"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* splitter = new QSplitter(Qt::Vertical, this);
    grHead = makeReportGrid(splitter, QStringLiteral("grHead"), m_headModel);
    grRead = makeReportGrid(splitter, QStringLiteral("grRead"), m_readModel);
    splitter->addWidget(grHead);
    splitter->addWidget(grRead);
    outer->addWidget(splitter, 1);
    addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("mnuAvaKanne"), [this] { AvaKanne(); });
}

TfmEttemaksud::~TfmEttemaksud() {
    m_headModel->setDataSet(nullptr);
    m_readModel->setDataSet(nullptr);
}

void TfmEttemaksud::SeoAndmed(std::unique_ptr<TdmEttemaksud> module) {
    if (!module) {
        m_headModel->setDataSet(nullptr);
        m_readModel->setDataSet(nullptr);
        m_data.reset();
        return;
    }
    m_headModel->setDataSet(module->quHead);
    m_readModel->setDataSet(module->dsRead->dataSet());
    // The row grid follows the row dataset the module chose for the group.
    connect(module->quHead, &zq::db::DataSet::scrolled, this, [this] {
        if (m_data)
            followRows();
    });
    m_data = std::move(module);
}

void TfmEttemaksud::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_data->Uuenda();
    if (m_data->quHead->isEmpty()) {
        zq::util::getUserDialogs().Info(_("Antud tingimustele vastab tühi aruanne"), QString());
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
        return;
    }
    showGridColumns(*grHead, *m_data->quHead,
                    {{QStringLiteral("P_KONTO_NR"), _("Konto")},
                     {QStringLiteral("P_ALLKONTO_NR"), _("Allkonto")},
                     {QStringLiteral("ALLKONTO_NIMI"), _("Allkonto nimi")},
                     {QStringLiteral("NIMI"), _("Viide")},
                     {QStringLiteral("TASUDA"), _("Küsitud")},
                     {QStringLiteral("TASUTUD"), _("Makstud")},
                     {QStringLiteral("SALDO"), _("Saldo")},
                     {QStringLiteral("P_VAL_KOOD"), _("Val")}});
    m_data->quHead->first();
    followRows();
}

void TfmEttemaksud::followRows() {
    zq::db::DataSet* rows = m_data->dsRead->dataSet();
    if (m_readModel->dataSet() != rows)
        m_readModel->setDataSet(rows);
    if (!rows || !rows->isActive())
        return;
    showGridColumns(*grRead, *rows,
                    {{QStringLiteral("KANDE_NR"), _("Kande nr.")},
                     {QStringLiteral("KANDE_KUUP"), _("Kande kuup.")},
                     {QStringLiteral("DOK_TYYP"), _("Dok.")},
                     {QStringLiteral("DOKUMENT"), _("Dok. nimi ja nr.")},
                     {QStringLiteral("VAL_KOOD"), _("Val  ")},
                     {QStringLiteral("D_SUM_VAL"), _("D. summa")},
                     {QStringLiteral("K_SUM_VAL"), _("K. summa")},
                     {QStringLiteral("KANDE_SELGITUS"), _("Kande selgitus")}});
}

void TfmEttemaksud::AvaKanne() {
    zq::db::DataSet* rows = m_data ? m_data->dsRead->dataSet() : nullptr;
    if (!rows || !rows->isActive() || rows->isEmpty() || !rows->findField(QStringLiteral("HEAD_ID")))
        return;
    if (m_kanne)
        m_kanne->ShowKanne(rows->value(QStringLiteral("HEAD_ID")).toInt(), 0);
}

bool TfmEttemaksud::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddGrid(grRead, _("Read"), true, false, false, true);
    module.AddGrid(grHead, _("Päised"), true, false, false, true);
    return true;
}

zq::ui::TfmBaasQReport* TfmEttemaksud::CreateReport() {
    if (!m_data)
        return nullptr;
    auto report = std::make_unique<TfmEttemaksudRep>(Services());
    TfmDetPrint dialog(this);
    dialog.Report = report.get();
    dialog.showNaitaNullised();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    report->SeoAndmed(m_data.get());
    report->SeaLeheVahetus(dialog.sunnitudLehevahetus());
    report->SeaDetailid(dialog.trykiDetailid());
    report->SetCompactPrint(dialog.arhiiviTrykk());
    report->SetStretchExplanations(dialog.arhiiviTrykk() || dialog.selgitusMitmelReal());
    if (dialog.trykiIndex() == 1)
        report->AinultValitud();
    report->NaitaNullised = dialog.naitaNullised();
    return report.release();
}

void TfmEttemaksud::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_data)
        return;
    m_data->Sulge();
    m_headModel->setDataSet(nullptr);
    m_readModel->setDataSet(nullptr);
    m_data.reset();
}

} // namespace zq::statements
