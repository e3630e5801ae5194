#include "finance/statements_ui/fmkaibmikdetrep.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ledger/maindata/dates.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The journal-entry rows and their headings, with the widest values their
// fields hold (as the general ledger's).
const std::vector<zq::ui::TReportColumn>& readColumns() {
    static const std::vector<zq::ui::TReportColumn> columns =
        joined({entryColumns("DOK_TYYP_NIMI"), {subAccountColumn("ALLKONTO_NR")}, debitCreditBalance()});
    return columns;
}

} // namespace

// --- detail print -------------------------------------------------------

TfmKaibmikDetRep::TfmKaibmikDetRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmKaibmikDetRep(services, owner, false) {}

TfmKaibmikDetRep::TfmKaibmikDetRep(zq::ui::TWindowServices& services, QObject* owner, bool landscape)
    : TfmLedgerBalancePrint(services, owner, _("Käibmik"), landscape) {
    setObjectName(QStringLiteral("fmKaibmikDetRep"));
    const int titles = Captions.build(*QRBand1);
    QRBand1->setHeight(addEntryHeadings(*QRBand1, px(titles)) + px(3));
    QRBand2->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    QRBand2->setHeight(px(15));
    qrbRead = QuickRep1.addSubDetail(QStringLiteral("qrbRead"));
    qrbRead->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    qrbRead->setHeight(px(13));
}

TfmKaibmikDetRep::~TfmKaibmikDetRep() = default;

double TfmKaibmikDetRep::addEntryHeadings(ReportBand& band, double top) {
    return TfmLedgerBalancePrint::addEntryHeadings(m_entries, band, top, readColumns(), *QRBand2);
}

void TfmKaibmikDetRep::SetData(TdmKaibmik* data) {
    m_data = data;
    if (!data)
        return;
    bindHeader(*data, *data->quKaibmikPais, QStringLiteral("quKaibmikPais"), data->RRmtpFilt);
    m_read = std::make_unique<DataSetSource>(*data->quKaibmikRead, QStringLiteral("quKaibmikRead"));
    qrbRead->setDataSource(m_read.get());

    // The account line in bold: its number and name wrap within their room.
    QFont bold = QRBand2->font();
    bold.setBold(true);
    const ColumnLayout line = layoutColumns({{.widest = _("Konto:")},
                                             {.widest = codeSample(10), .wraps = true},
                                             {.widest = codeSample(100), .wraps = true}},
                                            bold, bold, QRBand2->width(), px(2));
    ReportLabel* konto = QRBand2->addLabel(_("Konto:"), QRectF());
    konto->setGeometry(line.columns[0].left, px(1), line.columns[0].width, px(13));
    konto->setFont(bold);
    const char* accountFields[] = {"KONTO_NR", "KONTO_NIMI"};
    for (size_t i = 0; i < 2; ++i) {
        ReportDBText* t =
            QRBand2->addDBText(m_pais.get(), QString::fromLatin1(accountFields[i]),
                               QRectF(line.columns[i + 1].left, px(1), line.columns[i + 1].width, px(13)));
        t->setName(t->dataField());
        t->setFont(bold);
        t->setWordWrap(true);
        t->setAutoStretch(true);
    }
    addEntryFields(m_entries, *qrbRead, m_read.get(), readColumns(), StretchExplanations, true);
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmKaibmikDetRep::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    setTurnoverCompact(m_entries.fields, on);
    qrbRead->setHeight(px(on ? 9 : 13));
}

void TfmKaibmikDetRep::SetSelgitusMitmelReal(bool on) {
    SetStretchExplanations(on);
    for (ReportElement* e : m_entries.fields)
        if (auto* t = dynamic_cast<ReportDBText*>(e); t && t->dataField() == QLatin1String("REA_SELGITUS"))
            t->setWordWrap(on);
}

void TfmKaibmikDetRep::setForcedPageBreak(bool on) {
    QRBand2->setForceNewPage(on);
}

void TfmKaibmikDetRep::QRBand2BeforePrint(ReportBand&, bool& print) {
    // An account without figures is left out with its rows, whatever
    // "Näita nullised" says: the detail print lists what moved.
    print = m_data && balanceLineHasFigures(*m_data->quKaibmikPais);
}

// --- detail print by currency -------------------------------------------

TfmKaibmikDetRepVal::TfmKaibmikDetRepVal(zq::ui::TWindowServices& services, QObject* owner)
    : TfmKaibmikDetRep(services, owner, true) {
    setObjectName(QStringLiteral("fmKaibmikDetRepVal"));
    // The account's line gets a frame with the currency headings under it,
    // in a band of their own that follows the line however high it grows.
    QRBand2->frame().top = true;
    qrbValuutaPais = QuickRep1.addChildBand(QRBand2, QStringLiteral("qrbValuutaPais"));
    qrbValuutaPais->frame().bottom = true;
    // Between an account and its entry rows, one band per currency: its
    // figures, then the entry headings and a rule; the rows of that
    // currency follow it.
    qrbValuuta = QuickRep1.addSubDetail(QStringLiteral("qrbValuuta"));
    qrbValuuta->setFont(currencyLineFont(QRBand1->font()));
    std::vector<ReportLabel*> titles;
    m_valLayout = addColumnHeadings(*qrbValuutaPais, px(1), currencyTurnoverColumns(), *qrbValuuta,
                                    qrbValuuta->font(), &titles);
    qrbValuutaPais->setHeight(placeRow(titles, px(1)) + px(1));
    qrbValuuta->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    // The amount headings renamed by ShowCurrencyAmounts are these; the
    // page header's keep the base currency's names.
    const double headings = addEntryHeadings(*qrbValuuta, px(15));
    ReportShape* rule = qrbValuuta->addShape(ShapeKind::HorizontalLine, QRectF());
    rule->setGeometry(0, headings, qrbValuuta->width(), px(2));
    qrbValuuta->setHeight(std::max(px(32), headings + px(3)));
    qrbRead->setMaster(qrbValuuta);
}

TfmKaibmikDetRepVal::~TfmKaibmikDetRepVal() = default;

void TfmKaibmikDetRepVal::SetData(TdmKaibmik* data) {
    TfmKaibmikDetRep::SetData(data);
    auto* val = dynamic_cast<TdmKaibmikVal*>(data);
    if (!val)
        return;
    m_val = std::make_unique<DataSetSource>(*val->quKaibmikVal, QStringLiteral("quKaibmikVal"));
    qrbValuuta->setDataSource(m_val.get());
    // One line above the entry headings of the band.
    for (ReportDBText* t :
         addColumnFields(*qrbValuuta, m_val.get(), currencyTurnoverColumns(), m_valLayout)) {
        t->setName(t->dataField());
        QRectF g = t->geometry();
        g.setHeight(px(13));
        t->setGeometry(g);
        m_valFields.push_back(t);
    }
}

void TfmKaibmikDetRepVal::SetArhiiviTrykk(bool on) {
    TfmKaibmikDetRep::SetArhiiviTrykk(on);
    if (on)
        setTurnoverCompact(m_valFields, true);
}

void TfmKaibmikDetRepVal::ShowCurrencyAmounts() {
    m_entries.showCurrencyAmounts();
}

} // namespace zq::statements
