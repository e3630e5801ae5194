#include "ui/framework/fmsimpledynqreport.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "ui/framework/report_fonts.h"
#include "ui/report/datasetsource.h"
#include "ui/report/textmeasure.h"

#include <QRegularExpression>

#include <algorithm>

using namespace zq::report;

namespace zq::ui {

namespace {

constexpr double HeaderStripPx = 16; // one strip of column titles per level
constexpr double ColumnTextPx = 15;  // the height of a column's text

QFont arialPx(double pixels) {
    return zq::ui::arialFont(TfmBaasQReport::pxFont(pixels));
}

bool stretchesVertically(const zq::db::Field& f) {
    using zq::db::FieldType;
    const FieldType t = f.dataType();
    return t == FieldType::Char || t == FieldType::VarChar || t == FieldType::TextBlob;
}

// The fields of a level: every visible field for count 0, else the first
// count indexes that name a field.
std::vector<zq::db::Field*> chosenFields(const zq::db::DataSet* ds, const QList<int>& indexes, int count) {
    std::vector<zq::db::Field*> out;
    if (!ds || count < 0)
        return out;
    if (count == 0) {
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i)->isVisible())
                out.push_back(ds->field(i));
        return out;
    }
    for (int i = 0; i < count && i < indexes.size(); ++i)
        if (indexes[i] >= 0 && indexes[i] < ds->fieldCount())
            out.push_back(ds->field(indexes[i]));
    return out;
}

// The width in pixels of a title's longest word at the titles' font, with
// room for the rounding of the devices that draw it: a column at least this
// wide wraps its title between the words only.
double longestWordPx(TextMeasurer& measure, int font, const QString& title) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double mm = 0;
    for (const QString& word : title.split(blanks, Qt::SkipEmptyParts))
        mm = std::max(mm, measure.textWidth(font, word));
    return mm > 0 ? fromMm(mm + 0.3, Unit::Pixel) + 1 : 0;
}

// The columns' widths: their share of the room as they want it, except
// that a column narrower than its title's longest word (least) is widened
// to that word from the room the others can give (beyond their floor), in
// proportion to it. The columns least short come first; one the room left
// cannot widen that far keeps its share, as a few pixels more would not
// keep its word whole, and only a word longer than its column breaks.
std::vector<double> shareRoom(const std::vector<double>& shares, const std::vector<double>& least,
                              const std::vector<double>& floor) {
    const size_t n = shares.size();
    double spare = 0;
    std::vector<size_t> short_;
    for (size_t i = 0; i < n; ++i) {
        if (shares[i] < least[i])
            short_.push_back(i);
        else if (shares[i] > floor[i])
            spare += shares[i] - floor[i];
    }
    std::sort(short_.begin(), short_.end(),
              [&](size_t a, size_t b) { return least[a] - shares[a] < least[b] - shares[b]; });
    std::vector<double> out = shares;
    double taken = 0;
    for (size_t i : short_) {
        const double lacking = least[i] - shares[i];
        if (taken + lacking > spare)
            break;
        taken += lacking;
        out[i] = least[i];
    }
    if (taken > 0)
        for (size_t i = 0; i < n; ++i)
            if (shares[i] >= least[i] && shares[i] > floor[i])
                out[i] = shares[i] - (shares[i] - floor[i]) * taken / spare;
    return out;
}

} // namespace

TfmSimpleDynQReport::TfmSimpleDynQReport(TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmSimpleDynQReport"));
    qrlAruParams = QRBand1->add<ReportLabel>();
    qrlAruParams->setName(QStringLiteral("qrlAruParams"));
    qrlAruParams->setFont(arialPx(11));
    qrlAruParams->setWordWrap(true);
    qrlAruParams->setAutoStretch(true);
    placePx(*qrlAruParams, 0, 26, 480, 14);
    qrlAruParams->onPrint = [this](ReportElement& e, QString& t) { qrlAruParamsPrint(e, t); };

    QRBand2->setFont(arialPx(11));

    ColumnHeaderBand1 = QuickRep1.addChildBand(QRBand1, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->setHeight(0);

    for (int i = 0; i < DetailBandCount; ++i) {
        ReportSubDetail* sub = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail%1").arg(i + 1),
                                                      i == 0 ? nullptr : QRSubDetail[size_t(i - 1)]);
        sub->setFont(arialPx(11));
        sub->setHeight(px(17));
        // Unused levels print nothing until a dataset is given to them.
        sub->setEnabled(false);
        QRSubDetail[size_t(i)] = sub;

        ReportBand* footer =
            QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("GroupFooterBand%1").arg(i + 1));
        footer->setHeight(px(16));
        footer->beforePrint = [this](ReportBand& b, bool& p) { GroupFooterBand1BeforePrint(b, p); };
        sub->setFooterBand(footer);
        GroupFooterBand[size_t(i)] = footer;
    }
    SummaryBand1 = QuickRep1.addBand(BandType::Summary, QStringLiteral("SummaryBand1"));
    SummaryBand1->setHeight(0);
}

TfmSimpleDynQReport::~TfmSimpleDynQReport() {
    // The bands refer to the sources; the report goes after this body.
    QuickRep1.setDataSource(nullptr);
    for (ReportSubDetail* sub : QRSubDetail)
        sub->setDataSource(nullptr);
}

ReportBand* TfmSimpleDynQReport::levelBand(int level) const {
    if (level == 0)
        return QRBand2;
    if (level >= 1 && level <= DetailBandCount)
        return QRSubDetail[size_t(level - 1)];
    return nullptr;
}

DataSetSource* TfmSimpleDynQReport::sourceFor(zq::db::DataSet* dataSet) {
    if (!dataSet)
        return nullptr;
    for (const auto& s : m_sources)
        if (s->dataSet() == dataSet)
            return s.get();
    m_sources.push_back(std::make_unique<DataSetSource>(*dataSet));
    return m_sources.back().get();
}

void TfmSimpleDynQReport::SetMasterData(zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count,
                                        bool bind, bool newPagePerRecord, bool headers, bool bold) {
    if (LevelCount > 0)
        return;
    BindsReport = bind;
    NewPagePerRecord = newPagePerRecord;
    if (bind)
        QuickRep1.setDataSource(sourceFor(dataSet));
    QRBand2->setForceNewPage(newPagePerRecord);
    if (bold) {
        QFont f = QRBand2->font();
        f.setBold(true);
        QRBand2->setFont(f);
    }
    if (count < 0)
        QRBand2->setHeight(0);
    else
        ColumnHeaderBand1->setHeight(headers ? px(HeaderStripPx) : 0.0);
    buildColumns(0, dataSet, fieldIndexes, count, headers, 0);
    LevelCount = 1;
}

bool TfmSimpleDynQReport::AddDetailData(zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count,
                                        bool headers) {
    if (LevelCount < 1 || LevelCount - 1 >= MaxDetailLevels)
        return false;
    const int level = LevelCount;
    ReportSubDetail* sub = QRSubDetail[size_t(level - 1)];
    sub->setDataSource(sourceFor(dataSet));
    sub->setEnabled(true);
    if (level == 1) {
        QRBand2->frame().bottom = true;
        if (!NewPagePerRecord && BindsReport)
            QRBand2->frame().top = true;
    } else {
        ReportSubDetail* previous = QRSubDetail[size_t(level - 2)];
        previous->frame().top = true;
        previous->frame().bottom = true;
    }
    if (count < 0)
        sub->setHeight(0);
    double headerTopPx = 0;
    if (headers && count >= 0) {
        const double grown = fromMm(ColumnHeaderBand1->height(), Unit::Pixel) + HeaderStripPx;
        ColumnHeaderBand1->setHeight(px(grown));
        headerTopPx = grown - HeaderStripPx;
    }
    buildColumns(level, dataSet, fieldIndexes, count, headers, headerTopPx);
    ++LevelCount;
    return true;
}

void TfmSimpleDynQReport::SetData(zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count) {
    SetMasterData(dataSet, fieldIndexes, count, true, false, true, false);
}

void TfmSimpleDynQReport::SetMasterDetail(zq::db::DataSet* master, zq::db::DataSet* detail, bool bind,
                                          bool newPagePerRecord, bool headers, bool bold) {
    SetMasterData(master, {}, 0, bind, newPagePerRecord, headers, bold);
    AddDetailData(detail, {}, 0, true);
}

// Widths are characters times 6 pixels, scaled together so that the columns
// and their gaps fill the page header's width; every real-to-whole
// conversion drops the fraction.
void TfmSimpleDynQReport::buildColumns(int level, zq::db::DataSet* dataSet, const QList<int>& fieldIndexes,
                                       int count, bool headers, double headerTopPx) {
    const std::vector<zq::db::Field*> fields = chosenFields(dataSet, fieldIndexes, count);
    const int n = int(fields.size());
    ReportBand* band = levelBand(level);
    DataSetSource* source = sourceFor(dataSet);
    if (n == 0 || !band || !source)
        return;
    const int pageWidth = pageHeaderWidth();
    const int cap = int(3.0 * pageWidth / n);
    std::vector<int> widths;
    long long total = 0;
    for (const zq::db::Field* f : fields) {
        int chars = std::max(int(zq::db::fieldCaption(*f).size()), f->displayWidth());
        if (f->dataType() == zq::db::FieldType::Date)
            ++chars;
        widths.push_back(std::min(chars * 6, cap));
        total += widths.back();
    }
    const double factor = double(pageWidth) / double(total + qint64(ColumnGap) * n);
    QFont headerFont = ColumnHeaderBand1->font();
    headerFont.setPointSizeF(8);
    FontTable fonts;
    const int titleFont = fonts.add(headerFont);
    TextMeasurer measure(fonts);
    // How far the strip's tallest wrapped title reaches below its one line.
    double titleOverflow = 0;
    // A text column gives room down to its title's longest word, as its
    // values wrap; numbers and dates keep their share, or they would be cut.
    std::vector<double> shares, least, floor;
    for (int i = 0; i < n; ++i) {
        const zq::db::Field& f = *fields[size_t(i)];
        shares.push_back(widths[size_t(i)] * factor);
        least.push_back(headers ? longestWordPx(measure, titleFont, zq::db::fieldCaption(f)) : 0);
        floor.push_back(stretchesVertically(f) ? least.back() : std::max(least.back(), shares.back()));
    }
    const std::vector<double> columnWidths = shareRoom(shares, least, floor);
    int left = 1;
    for (int i = 0; i < n; ++i) {
        const zq::db::Field& f = *fields[size_t(i)];
        const int width = int(columnWidths[size_t(i)]);
        ReportDBText* text = band->addDBText(source, f.fieldName(), QRectF());
        placePx(*text, left, 1, width, ColumnTextPx);
        text->setAutoSize(false);
        text->setAlignment(f.alignment() | Qt::AlignTop);
        text->setTransparent(true);
        text->setAutoStretch(stretchesVertically(f));
        if (headers) {
            // The header reads the caption a user knows the column by.
            ReportLabel* title = ColumnHeaderBand1->addLabel(zq::db::fieldCaption(f), QRectF());
            placePx(*title, left, headerTopPx, width, ColumnTextPx);
            title->setFont(headerFont);
            title->setAlignment(f.alignment() | Qt::AlignTop);
            title->setTransparent(true);
            // A caption wider than its column would be clipped, and a
            // right-aligned one would lose its first letters: it wraps
            // within the column and the strip grows to hold its lines.
            const QStringList lines = measure.wrap(titleFont, title->caption(), title->width());
            if (lines.size() > 1) {
                title->setWordWrap(true);
                title->setAutoStretch(true);
                const double height = measure.lineHeight(titleFont) * double(lines.size());
                titleOverflow = std::max(titleOverflow, height - title->height());
                QRectF box = title->geometry();
                box.setHeight(height);
                title->setGeometry(box);
            }
        }
        left = int(left + width + ColumnGap * factor);
    }
    // The next level's strip starts below this one's wrapped titles.
    if (titleOverflow > 0)
        ColumnHeaderBand1->setHeight(ColumnHeaderBand1->height() + titleOverflow);
}

void TfmSimpleDynQReport::qrlAruParamsPrint(ReportElement&, QString& text) {
    if (ParamsOnFirstPageOnly && QuickRep1.pageNumber() != 1)
        text.clear();
    else
        text = qrlAruParams->caption();
}

void TfmSimpleDynQReport::GroupFooterBand1BeforePrint(ReportBand& band, bool& print) {
    print = band.tag() > 0;
}

} // namespace zq::ui
