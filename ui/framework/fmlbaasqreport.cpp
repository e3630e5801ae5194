/*
 * Builds the layout of a nested list report in code: levels become bands, and columns are stacked
 * onto them with optional titles and sums. The Levels table is the shared state, holding each
 * level's band and its next free position from either side. Calls have an order: FitColumns
 * settles widths and page orientation, then levels are added from 0 downward, then their columns.
 * A column needs its band, and a level reads the page width when it is made.
 */
#include "ui/framework/fmlbaasqreport.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "ui/report/datasetsource.h"

#include <algorithm>

using namespace zq::util;

namespace zq::ui {

using namespace zq::report;

namespace {

// Text can wrap onto more lines, so only these types let their column grow in height; other types
// keep one line.
bool stretchesVertically(const zq::db::Field& f) {
    using zq::db::FieldType;
    const FieldType t = f.dataType();
    return t == FieldType::Char || t == FieldType::VarChar || t == FieldType::TextBlob;
}

QFont withPoints(QFont f, double points) {
    f.setPointSizeF(points);
    return f;
}

double toPx(double mm) {
    return fromMm(mm, Unit::Pixel);
}

} // namespace

TfmLBaasQReport::TfmLBaasQReport(TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmLBaasQReport"));
    qrlAruParams = QRBand1->add<ReportLabel>();
    qrlAruParams->setName(QStringLiteral("qrlAruParams"));
    qrlAruParams->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    qrlAruParams->setFont(withPoints(QuickRep1.font(), pxFont(11)));
    placePx(*qrlAruParams, 0, 26, 480, 14);
    // Each level is indented 15 pixels more than the one above: level 0 starts at 0, level 2 at
    // 30.
    for (int i = 0; i < LevelSlots; ++i)
        Levels[size_t(i)].NextLeft = 15 * i;
    QuickRep1.beforePrint = [this](Report& r, bool& p) { QuickRep1BeforePrint(r, p); };
}

// m_sources is destroyed before the base class and its report, so the bands must let go of the
// sources first. Level 0 is no sub-detail; its source is set on the report itself.
TfmLBaasQReport::~TfmLBaasQReport() {
    QuickRep1.setDataSource(nullptr);
    for (const TLevel& l : Levels)
        if (auto* sub = dynamic_cast<ReportSubDetail*>(l.Band))
            sub->setDataSource(nullptr);
}

// One source is kept per dataset, so bands, columns and sums over the same dataset share it.
DataSetSource* TfmLBaasQReport::sourceFor(zq::db::DataSet* dataSet) {
    if (!dataSet)
        return nullptr;
    for (const auto& s : m_sources)
        if (s->dataSet() == dataSet)
            return s.get();
    // Sum expressions name the source; a dataset without a name gets one.
    QString name = dataSet->objectName();
    if (name.isEmpty())
        name = QStringLiteral("DataSet%1").arg(m_sources.size() + 1);
    // Held by unique_ptr, so pointers given out earlier stay valid when the vector grows.
    m_sources.push_back(std::make_unique<DataSetSource>(*dataSet, name));
    return m_sources.back().get();
}

ReportBand* TfmLBaasQReport::GetLevelBand(int level) const {
    if (level < 0 || level >= LevelSlots)
        return nullptr;
    return Levels[size_t(level)].Band;
}

bool TfmLBaasQReport::AddLevel(int level, zq::db::DataSet* dataSet, bool showsHeader, bool topLine) {
    if (level < 0 || level >= LevelSlots)
        return false;
    TLevel& l = Levels[size_t(level)];
    // A level added again keeps its band, header setting and column positions; the new arguments
    // are ignored, but the call still returns true.
    if (!l.Band) {
        l.ShowsHeader = showsHeader;
        if (level == 0) {
            l.Band = QRBand2;
            QuickRep1.setDataSource(sourceFor(dataSet));
        } else {
            // The parent is the band of the level before, so levels must be made in order: level 3
            // made before level 2 would get a null parent, as level 1 does.
            auto* previous = dynamic_cast<ReportSubDetail*>(Levels[size_t(level - 1)].Band);
            ReportSubDetail* sub = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail%1").arg(level),
                                                          level == 1 ? nullptr : previous);
            sub->setHeight(px(scaled14()));
            sub->setDataSource(sourceFor(dataSet));
            if (showsHeader) {
                ReportBand* header = QuickRep1.addBand(BandType::GroupHeader,
                                                       QStringLiteral("QRSubDetailHeader%1").arg(level));
                header->setHeight(px(scaled14()));
                sub->setHeaderBand(header);
            }
            l.Band = sub;
        }
        // The right stack starts at the edge of the page as it is now; a later change of
        // orientation does not move it.
        l.NextRight = bandWidth() - 1;
        if (topLine)
            l.Band->frame().top = true;
    }
    // The highest level made, so that a level added twice cannot point past the table.
    LastLevel = std::max(LastLevel, level);
    return true;
}

bool TfmLBaasQReport::AddLeftColumn(int level, const QString& fieldName, zq::db::DataSet* dataSet, int width,
                                    const QString& caption, Qt::Alignment alignment, bool sum) {
    return AddColumn(level, false, fieldName, dataSet, width, caption, alignment, sum);
}

bool TfmLBaasQReport::AddRightColumn(int level, const QString& fieldName, zq::db::DataSet* dataSet, int width,
                                     const QString& caption, Qt::Alignment alignment, bool sum) {
    return AddColumn(level, true, fieldName, dataSet, width, caption, alignment, sum);
}

bool TfmLBaasQReport::AddColumn(int level, bool right, const QString& fieldName, zq::db::DataSet* dataSet,
                                int width, const QString& caption, Qt::Alignment alignment, bool sum) {
    ReportBand* band = GetLevelBand(level);
    if (!band)
        return false;
    TLevel& l = Levels[size_t(level)];
    // With NextRight at 700, a right column 60 wide starts at 640 and leaves NextRight at 635, 5
    // pixels being the gap. On the left, a column 100 wide at 15 moves NextLeft to 120.
    const int left = right ? l.NextRight - width : l.NextLeft;
    // Without a field there is no text and no sum, but the title below is still placed.
    zq::db::Field* field = fieldName.isEmpty() || !dataSet ? nullptr : dataSet->findField(fieldName);
    if (field) {
        DataSetSource* source = sourceFor(dataSet);
        ReportDBText* text = band->addDBText(source, field->fieldName(), QRectF());
        placePx(*text, left, 1, width, scaled14() - 1);
        text->setFont(withPoints(band->font(), 8));
        text->setAutoSize(false);
        text->setAlignment(alignment);
        text->setTransparent(true);
        text->setAutoStretch(stretchesVertically(*field));
        if (sum)
            AddSum(level, left, width, alignment, *source, field->fieldName());
    }
    if (l.ShowsHeader)
        addColumnTitle(level, left, width, caption, alignment);
    if (right)
        l.NextRight -= width + 5;
    else
        l.NextLeft += width + 5;
    return true;
}

void TfmLBaasQReport::addColumnTitle(int level, int left, int width, const QString& caption,
                                     Qt::Alignment alignment) {
    ReportBand* target = nullptr;
    double top = 1;
    if (level > 0) {
        // The cast holds because AddLevel makes a sub-detail for every level above 0.
        target = static_cast<ReportSubDetail*>(Levels[size_t(level)].Band)->headerBand();
    } else {
        target = QRBand1;
        // Level 0 titles go below the parameter line. With that label at its initial place, top is
        // 26 + 14 + 2 = 42, so at Scale 1 the band needs 56 pixels; it is only ever made taller.
        top = toPx(qrlAruParams->top() + qrlAruParams->height()) + 2;
        const double needed = top + scaled14();
        if (toPx(QRBand1->height()) < needed)
            QRBand1->setHeight(px(needed));
    }
    if (!target)
        return;
    ReportLabel* title = target->addLabel(caption, QRectF());
    placePx(*title, left, top, width, scaled14() - 1);
    title->setAlignment(alignment);
    title->setWordWrap(true);
    title->setAutoStretch(true);
}

// Sums go into the level's footer (level 0: the report's summary), made on
// first use together with its "kokku:" label.
void TfmLBaasQReport::AddSum(int level, int left, int width, Qt::Alignment alignment,
                             const DataSetSource& source, const QString& fieldName) {
    ReportBand* footer = nullptr;
    ReportBand* master = nullptr;
    if (level > 0) {
        auto* sub = static_cast<ReportSubDetail*>(Levels[size_t(level)].Band);
        master = sub;
        footer = sub->footerBand();
        if (!footer) {
            footer =
                QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("QRSubDetailFooter%1").arg(level));
            footer->setHeight(px(scaled14()));
            sub->setFooterBand(footer);
        }
    } else {
        footer = QuickRep1.band(BandType::Summary);
        if (!footer) {
            footer = QuickRep1.addBand(BandType::Summary, QStringLiteral("SummaryBand1"));
            footer->frame().top = true;
        }
        footer->setHeight(px(scaled14()));
    }
    // Looked up by name, so further sums in the same footer do not add a second label.
    if (!footer->element(QStringLiteral("lbKokku"))) {
        const QString text = level > 0 ? _("kokku:") : _("kõik ") + _("kokku:");
        ReportLabel* label = footer->addLabel(text, QRectF());
        label->setName(QStringLiteral("lbKokku"));
        placePx(*label, level > 0 ? 15 * level - 15 : 0, 1, 40, scaled14() - 1);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoSize(true);
    }
    // For a field named SUMMA in a source named DataSet1 this gives SUM(DataSet1.SUMMA).
    ReportExpression* expr =
        footer->addExpression(QStringLiteral("SUM(") + source.name() + u'.' + fieldName + u')', QRectF(),
                              QString::fromLatin1(SumMask));
    placePx(*expr, left, 1, width, scaled14() - 1);
    expr->setAlignment(alignment);
    // The total starts afresh after each printed footer, so one group's sum does not run into the
    // next.
    expr->setResetAfterPrint(true);
    expr->setMaster(master);
}

// Only works out widths and moves nothing already placed, so the caller must use the results when
// adding columns. valueWidth is read but not changed.
void TfmLBaasQReport::FitColumns(int valueColumns, int levels, bool showsCode, int& codeWidth, bool showsName,
                                 int& nameWidth, int& valueWidth) {
    // Three value columns of 70, two levels, a code of 50 and a name of 200 need 50 + 200 + 30 +
    // 210 + 25 - 20 = 495.
    int needed = (showsCode ? codeWidth : 0) + (showsName ? nameWidth : 0) + 15 * levels +
                 valueColumns * valueWidth + 5 * (valueColumns + int(showsCode) + int(showsName)) - 20;
    PageSetup& page = QuickRep1.pageSetup();
    if (!page.isLandscape() && needed > bandWidth()) {
        const int excess = needed - bandWidth();
        // An excess of up to 20 pixels is taken from the name, which saves turning the page.
        if (excess <= 20 && showsName) {
            nameWidth -= excess;
            needed -= excess;
        } else {
            page.setOrientation(Orientation::Landscape);
        }
    }
    // bandWidth is read again because the page may just have been turned.
    const int remainder = bandWidth() - needed;
    if (remainder > 0) {
        if (showsCode && remainder <= 12) {
            codeWidth += remainder;
        } else if (showsCode) {
            // The code gets at most 12 spare pixels and the name the rest: 40 spare become 12 and
            // 28.
            codeWidth += 12;
            nameWidth += remainder - 12;
        } else {
            nameWidth += remainder;
        }
    } else if (page.isLandscape()) {
        // Still too wide in landscape: the name gives up the shortfall, but does not go below the
        // code's width.
        nameWidth = std::max(nameWidth + remainder, codeWidth);
    }
}

// The deepest level is known only once all levels are made, so its top line is removed here, even
// if AddLevel was asked for one. With no levels, LastLevel is -1 and the lookup gives null.
void TfmLBaasQReport::QuickRep1BeforePrint(Report&, bool&) {
    if (ReportBand* last = GetLevelBand(LastLevel))
        last->frame().top = false;
}

} // namespace zq::ui
