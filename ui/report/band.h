#pragma once

#include "ui/report/elements.h"
#include "ui/report/expression.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq::report {

class Report;
class ReportDataSource;

// Where a band prints:
//   Title        once, on the first page below the page header
//   PageHeader   at the top of every page (first page: see Report options)
//   ColumnHeader below the page header (and the title) on every page
//   Detail       once per row of the report's source
//   SubDetail    once per row of its own source, under each row of its master
//   GroupHeader  a group's head (ReportGroup) or a sub-detail's header
//   GroupFooter  a group's or a sub-detail's footer
//   Summary      once, after the last row
//   PageFooter   at the bottom of every page (last page: see Report options)
//   Child        right after its parent band, when the parent printed
enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    Detail,
    SubDetail,
    GroupHeader,
    GroupFooter,
    Summary,
    PageFooter,
    Child
};

// A horizontal strip of the page holding elements. Properties by name:
// "Name", "Height", "Enabled", "ForceNewPage", "Tag", "Color",
// "Transparent", "FrameTop", "FrameBottom", "FrameLeft", "FrameRight",
// "FrameWidth", "FrameColor", "Font", "FontName", "FontSize", "FontBold",
// and those of sub-details and groups.
class ReportBand {
public:
    // Runs before the band prints; clearing print skips the band (and its
    // child bands). It may change texts, fonts, visibility and sizes of the
    // band's elements.
    using BeforePrintHandler = std::function<void(ReportBand& band, bool& print)>;
    using AfterPrintHandler = std::function<void(ReportBand& band, bool printed)>;

    ReportBand(Report* report, BandType type);
    virtual ~ReportBand();
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    static QString typeName(BandType type);
    static std::optional<BandType> typeFromName(const QString& name);

    Report* report() const { return m_report; }
    BandType type() const { return m_type; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Millimetres; a band grows beyond it with its stretching elements.
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    // The report's body width.
    double width() const;

    QFont font() const;
    bool hasOwnFont() const { return m_font.has_value(); }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& c) { m_color = c; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }
    const FrameLines& frame() const { return m_frame; }
    FrameLines& frame() { return m_frame; }
    // The band starts a new page unless it would be the first on its page.
    bool forceNewPage() const { return m_forceNewPage; }
    void setForceNewPage(bool on) { m_forceNewPage = on; }
    // A disabled band never prints.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The child band that prints right after this one, or nullptr.
    ReportBand* childBand() const { return m_child; }

    // Elements, in drawing order.
    template <typename T, typename... Args> T* add(Args&&... args) {
        auto e = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = e.get();
        addElement(std::move(e));
        return raw;
    }
    ReportElement* addElement(std::unique_ptr<ReportElement> element);
    void removeElement(ReportElement* element);
    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return m_elements; }
    ReportElement* element(const QString& name) const;
    // Shorthands for the common elements (geometry in millimetres).
    ReportLabel* addLabel(const QString& caption, const QRectF& rect);
    ReportDBText* addDBText(ReportDataSource* source, const QString& field, const QRectF& rect);
    ReportSysData* addSysData(SysDataKind kind, const QRectF& rect, const QString& text = {});
    ReportExpression* addExpression(const QString& expression, const QRectF& rect, const QString& mask = {});
    ReportShape* addShape(ShapeKind kind, const QRectF& rect);

    BeforePrintHandler beforePrint;
    AfterPrintHandler afterPrint;

    virtual QVariant property(const QString& name) const;
    virtual bool setProperty(const QString& name, const QVariant& value);
    virtual QStringList propertyNames() const;

private:
    friend class Report;
    friend class ReportChildBand;
    Report* m_report;
    BandType m_type;
    QString m_name;
    double m_height = 10;
    std::optional<QFont> m_font;
    QColor m_color = Qt::white;
    bool m_transparent = true;
    FrameLines m_frame;
    bool m_forceNewPage = false;
    bool m_enabled = true;
    int m_tag = 0;
    ReportBand* m_child = nullptr;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

// Rows of its own source under each row of its master (the report or
// another sub-detail), with an optional header and footer band. Properties
// "DataSet", "Master", "HeaderBand", "FooterBand", "PrintIfEmpty".
class ReportSubDetail : public ReportBand {
public:
    explicit ReportSubDetail(Report* report)
        : ReportBand(report, BandType::SubDetail) {}

    ReportDataSource* dataSource() const { return m_source; }
    void setDataSource(ReportDataSource* s) { m_source = s; }
    const QString& dataSetName() const { return m_sourceName; }
    void setDataSetName(const QString& n) { m_sourceName = n; }
    // nullptr: under each detail row of the report.
    ReportSubDetail* master() const { return m_master; }
    void setMaster(ReportSubDetail* master) { m_master = master; }
    ReportBand* headerBand() const { return m_header; }
    void setHeaderBand(ReportBand* b) { m_header = b; }
    ReportBand* footerBand() const { return m_footer; }
    void setFooterBand(ReportBand* b) { m_footer = b; }
    // Print header and footer even without rows.
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }

    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    ReportDataSource* m_source = nullptr;
    QString m_sourceName;
    ReportSubDetail* m_master = nullptr;
    ReportBand* m_header = nullptr;
    ReportBand* m_footer = nullptr;
    bool m_printIfEmpty = false;
};

// A group head: prints before the first row and whenever the value of its
// expression (a field name or any expression) changes; its footer band
// prints after the last row of each group, seeing that row. Groups of one
// master nest in the order they were added (the first is the outermost).
// Properties "Expression", "FooterBand", "Master".
class ReportGroup : public ReportBand {
public:
    explicit ReportGroup(Report* report)
        : ReportBand(report, BandType::GroupHeader) {}

    const QString& expression() const { return m_expr.text(); }
    // Throws EZQError on a syntax error.
    void setExpression(const QString& text) { m_expr = Expression(text); }
    const Expression& compiled() const { return m_expr; }
    ReportBand* footerBand() const { return m_footer; }
    void setFooterBand(ReportBand* b) { m_footer = b; }
    // nullptr: the report's rows.
    ReportSubDetail* master() const { return m_master; }
    void setMaster(ReportSubDetail* m) { m_master = m; }

    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    Expression m_expr;
    ReportBand* m_footer = nullptr;
    ReportSubDetail* m_master = nullptr;
};

// Continues its parent band: prints right after it whenever it printed.
// Property "ParentBand".
class ReportChildBand : public ReportBand {
public:
    explicit ReportChildBand(Report* report)
        : ReportBand(report, BandType::Child) {}
    ReportBand* parentBand() const { return m_parent; }
    // Makes this the parent's child band (a parent has at most one).
    void setParentBand(ReportBand* parent);

    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    ReportBand* m_parent = nullptr;
};

} // namespace zq::report
