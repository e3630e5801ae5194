/*
 * Builds the whole version history report in the constructor, ready to be used through QuickRep1.
 * The rows go into an in-memory data source with three named columns, and the group and the texts
 * refer to those columns by name.
 */
#include "ui/framework/fqrversajaluguprint.h"

#include "core/util/translation.h"
#include "ui/framework/report_fonts.h"
#include "ui/report/units.h"

using namespace zq::util;

namespace zq::ui {

using namespace zq::report;
using namespace zq::maindata;

TfqrVersAjaluguPrint::TfqrVersAjaluguPrint(const std::vector<VersionHistoryRow>& rows, QObject* owner)
    : QObject(owner)
    , m_rows(std::make_unique<VectorDataSource>(QStringLiteral("quVerHistory"),
                                                QStringList{QStringLiteral("VERSION_STR"),
                                                            QStringLiteral("VERSION_STR_DATE"),
                                                            QStringLiteral("CHANGE_DESCR")})) {
    setObjectName(QStringLiteral("fqrVersAjaluguPrint"));
    // Values are matched to columns by position, so their order must follow the name list given to
    // the data source above.
    for (const VersionHistoryRow& r : rows)
        m_rows->addRow({r.VERSION_STR, r.VERSION_STR_DATE, r.CHANGE_DESCR});

    PageSetup page;
    page.setPaperSize(PaperSize::A4);
    page.setOrientation(Orientation::Portrait);
    QuickRep1.setPageSetup(page);
    QuickRep1.setFont(arialFont(10));
    QuickRep1.setTitle(_("Versiooniajalugu"));
    QuickRep1.setDataSource(m_rows.get());

    PageHeaderBand1 = QuickRep1.addBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"));
    PageHeaderBand1->setHeight(12);
    PageHeaderBand1->frame().bottom = true;
    QRSysData2 = PageHeaderBand1->addSysData(SysDataKind::ReportTitle, QRectF(0, 2, 140, 7));
    QRSysData2->setName(QStringLiteral("QRSysData2"));
    QRSysData2->setFont(arialFont(12, true));
    // Read after the page setup, since paper size and orientation determine it. With a body width
    // of 190 the page number would take 150 to 190, clear of the title, which ends at 140.
    const double width = QuickRep1.bodyWidth();
    QRSysData1 = PageHeaderBand1->addSysData(SysDataKind::PageNumber, QRectF(width - 40, 3, 40, 5));
    QRSysData1->setName(QStringLiteral("QRSysData1"));
    QRSysData1->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The group is keyed on VERSION_STR, while its heading prints VERSION_STR_DATE.
    QRGroup1 = QuickRep1.addGroup(QStringLiteral("QRGroup1"), QStringLiteral("VERSION_STR"));
    QRGroup1->setHeight(8);
    QRDBText1 = QRGroup1->addDBText(m_rows.get(), QStringLiteral("VERSION_STR_DATE"), QRectF(0, 2, width, 5));
    QRDBText1->setName(QStringLiteral("QRDBText1"));
    QRDBText1->setFont(arialFont(10, true));

    DetailBand1 = QuickRep1.addBand(BandType::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->setHeight(5.5);
    // Indented by 5 and narrowed by the same 5, so the text still ends at the right edge of the
    // body.
    QRDBText2 =
        DetailBand1->addDBText(m_rows.get(), QStringLiteral("CHANGE_DESCR"), QRectF(5, 0.5, width - 5, 4.5));
    QRDBText2->setName(QStringLiteral("QRDBText2"));
    QRDBText2->setWordWrap(true);
    QRDBText2->setAutoStretch(true);
}

TfqrVersAjaluguPrint::~TfqrVersAjaluguPrint() {
    // Members are destroyed in reverse order of declaration, so m_rows goes before QuickRep1.
    // Detaching it first keeps the report from holding a pointer to a deleted data source.
    QuickRep1.setDataSource(nullptr);
}

} // namespace zq::ui
