#include "finance/statements_ui/fmkaibmikkoond.h"

#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/balance_totals.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ui/report/datasetsource.h"

#include <QCoreApplication>

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The account line and its headings, with the widest values its fields
// hold: the account and its name wrap, amounts below a thousand million.
const std::vector<zq::ui::TReportColumn>& accountColumns() {
    static const std::vector<zq::ui::TReportColumn> columns = joined(
        {{{"KONTO_NR", "Konto nr.", zq::report::codeSample(10), false, true, zq::report::codeSample(8)},
          {"KONTO_NIMI", "Konto nimetus", zq::report::codeSample(60), false, true}},
         turnoverColumns()});
    return columns;
}
const char* const AccountAmounts[] = {"ALGSALDO", "D_SUM", "K_SUM", "PER_SALDO", "LOPPSALDO"};

} // namespace

// --- summary print ------------------------------------------------------

TfmKaibmikKoond::TfmKaibmikKoond(zq::ui::TWindowServices& services, QObject* owner)
    : TfmKaibmikKoond(services, owner, false) {}

TfmKaibmikKoond::TfmKaibmikKoond(zq::ui::TWindowServices& services, QObject* owner, bool landscape)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmKaibmikKoond"));
    if (landscape)
        SetLandscape();
    QFont f = QuickRep1.font();
    f.setPointSizeF(8);
    QuickRep1.setFont(f);
    QuickRep1.setTitle(_("Käibmik"));
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.setLastPageFooter(true);
    const int titles = Captions.build(*QRBand1);
    std::vector<ReportLabel*> labels;
    m_layout = addColumnHeadings(*QRBand1, px(titles), accountColumns(), *QRBand2, QRBand2->font(), &labels);
    QRBand1->setHeight(placeRow(labels, px(titles)) + px(3));
    QRBand2->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    QRBand2->setHeight(px(13));
    QuickRep1.beforePrint = [this](Report&, bool&) { QuickRep1BeforePrint(); };
    QuickRep1.afterPrint = [this](Report&) { QuickRep1AfterPrint(); };
    QuickRep1.afterPreview = [this](Report&) { QuickRep1AfterPrint(); };

    QRBand3 = QuickRep1.addBand(BandType::Summary, QStringLiteral("QRBand3"));
    ReportShape* rule = QRBand3->addShape(ShapeKind::HorizontalLine, QRectF());
    placePx(*rule, 0, 0, pageHeaderWidth(), 3);
    addBalanceTotals(*QRBand3, m_layout, 1, 2, Totals);
}

TfmKaibmikKoond::~TfmKaibmikKoond() {
    // A print that ended without its after-print (an error, a PDF) leaves
    // nothing switched off.
    if (!QCoreApplication::closingDown())
        QuickRep1AfterPrint();
    QuickRep1.setDataSource(nullptr);
    for (const auto& band : QuickRep1.bands())
        if (band->type() == BandType::SubDetail)
            static_cast<ReportSubDetail*>(band.get())->setDataSource(nullptr);
}

zq::db::DataSet* TfmKaibmikKoond::quietQuery() const {
    return m_data ? m_data->quKaibmikPais : nullptr;
}

void TfmKaibmikKoond::QuickRep1BeforePrint() {
    zq::db::DataSet* q = quietQuery();
    if (!q || q->controlsDisabled() || m_disabledHere)
        return;
    q->disableControls();
    m_disabledHere = true;
}

void TfmKaibmikKoond::QuickRep1AfterPrint() {
    if (!m_disabledHere)
        return;
    m_disabledHere = false;
    if (zq::db::DataSet* q = quietQuery())
        q->enableControls();
}

void TfmKaibmikKoond::SetData(TdmKaibmik* data) {
    m_data = data;
    if (!data)
        return;
    m_pais = std::make_unique<DataSetSource>(*data->quKaibmikPais, QStringLiteral("quKaibmikPais"));
    QuickRep1.setDataSource(m_pais.get());
    EsitusValuuta = data->param(QStringLiteral("P_ESITUS_VAL")).toString().trimmed();
    PresentationCurrency = EsitusValuuta;
    Captions.write(*data->quKaibmikPais, data->RRmtpFilt);
    for (ReportDBText* t : addColumnFields(*QRBand2, m_pais.get(), accountColumns(), m_layout)) {
        t->setName(t->dataField());
        if (t->dataField() == QLatin1String("KONTO_NIMI"))
            m_kontoNimi = t;
        m_accountFields.push_back(t);
    }
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmKaibmikKoond::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    setTurnoverCompact(m_accountFields, on);
    QRBand2->setHeight(px(on ? 9 : 13));
}

void TfmKaibmikKoond::SetSelgitusMitmelReal(bool on) {
    SetStretchExplanations(on);
    if (m_kontoNimi) {
        m_kontoNimi->setWordWrap(on);
        m_kontoNimi->setAutoStretch(on);
    }
}

void TfmKaibmikKoond::DetachMaster() {
    QuickRep1.setDataSource(nullptr);
}

bool TfmKaibmikKoond::IsRowEmpty() {
    if (!m_data)
        return true;
    zq::db::DataSet& q = *m_data->quKaibmikPais;
    if (!q.isActive() || q.isEmpty())
        return true;
    const zq::Decimal zero;
    for (const char* name : AccountAmounts) {
        const zq::db::Field& f = q.fieldByName(QString::fromLatin1(name));
        if (f.isNull() || f.asDecimal() != zero)
            return false;
    }
    return true;
}

void TfmKaibmikKoond::QRBand2BeforePrint(ReportBand&, bool& print) {
    print = NaitaNullised || !IsRowEmpty();
}

// --- summary print by currency ------------------------------------------

TfmKaibmikKoondVal::TfmKaibmikKoondVal(zq::ui::TWindowServices& services, QObject* owner)
    : TfmKaibmikKoond(services, owner, true) {
    setObjectName(QStringLiteral("fmKaibmikKoondVal"));
    QRBand2->frame().top = true;
    QRBand2->frame().bottom = true;
    qrbValuutaRida = QuickRep1.addSubDetail(QStringLiteral("qrbValuutaRida"));
    qrbValuutaHeader = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qrbValuutaHeader"));
    qrbValuutaRida->setHeaderBand(qrbValuutaHeader);
    qrbValuutaRida->beforePrint = [this](ReportBand& band, bool& print) {
        qrbValuutaRidaBeforePrint(band, print);
    };
    qrbValuutaHeader->beforePrint = [this](ReportBand& band, bool& print) {
        qrbValuutaRidaBeforePrint(band, print);
    };
    qrbValuutaRida->setHeight(px(13));
    qrbValuutaRida->setFont(currencyLineFont(QRBand1->font()));
    std::vector<ReportLabel*> titles;
    m_valLayout = addColumnHeadings(*qrbValuutaHeader, 0, currencyTurnoverColumns(), *qrbValuutaRida,
                                    qrbValuutaRida->font(), &titles);
    qrbValuutaHeader->setHeight(std::max(px(13), placeRow(titles, 0)));
    m_valTitles.assign(titles.begin(), titles.end());
}

TfmKaibmikKoondVal::~TfmKaibmikKoondVal() {
    // The base's destructor no longer knows this form's quiet query.
    if (!QCoreApplication::closingDown())
        QuickRep1AfterPrint();
}

zq::db::DataSet* TfmKaibmikKoondVal::quietQuery() const {
    auto* val = dynamic_cast<TdmKaibmikVal*>(m_data);
    return val ? val->quKaibmikVal : nullptr;
}

void TfmKaibmikKoondVal::SetData(TdmKaibmik* data) {
    TfmKaibmikKoond::SetData(data);
    auto* val = dynamic_cast<TdmKaibmikVal*>(data);
    if (!val)
        return;
    m_val = std::make_unique<DataSetSource>(*val->quKaibmikVal, QStringLiteral("quKaibmikVal"));
    qrbValuutaRida->setDataSource(m_val.get());
    for (ReportDBText* t :
         addColumnFields(*qrbValuutaRida, m_val.get(), currencyTurnoverColumns(), m_valLayout)) {
        t->setName(t->dataField());
        m_valFields.push_back(t);
    }
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmKaibmikKoondVal::SetArhiiviTrykk(bool on) {
    TfmKaibmikKoond::SetArhiiviTrykk(on);
    if (!qrbValuutaRida)
        return;
    if (on) {
        setTurnoverCompact(m_valFields, true);
        setTurnoverCompact(m_valTitles, true);
    }
    qrbValuutaRida->setHeight(px(on ? 9 : 13));
}

void TfmKaibmikKoondVal::qrbValuutaRidaBeforePrint(ReportBand&, bool& print) {
    auto* val = dynamic_cast<TdmKaibmikVal*>(m_data);
    print = val && val->quKaibmikVal->isActive() && !val->quKaibmikVal->isEmpty();
}

} // namespace zq::statements
