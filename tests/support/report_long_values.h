#pragma once

// Rows of the longest values a print form's fields hold, put in place of a
// dataset the form prints, so that a test sees the form with every field
// full: texts of their declared length, dates, entry numbers of seven
// digits and amounts below a thousand million (what the forms promise room
// for).

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "tests/support/report_layout_check.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/report/band.h"
#include "ui/report/columnlayout.h"
#include "ui/report/datasetsource.h"
#include "ui/report/report.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {

// A text of `length` characters: short codes of the widest letter, longer
// ones as words with one long unbroken part.
inline QString longText(int length) {
    if (length <= 12)
        return QString(qMax(1, length), u'W');
    QString out = QStringLiteral("Pikk-tõlgendamatu-sõnaosa ");
    const QString words = QStringLiteral("Väga pikk selgitus mitmes reas ");
    while (out.size() < length)
        out += words;
    return out.left(length).trimmed();
}

// Rebinds every field text of the report that shows `from`, and the
// report's and the sub-details' rows when they are `from`, onto `rows` rows of long values.
class LongValueRows {
public:
    LongValueRows(zq::report::Report& report, zq::report::DataSetSource& from, int rows) {
        using namespace zq::report;
        using zq::db::FieldType;
        std::vector<ReportDBText*> texts;
        QStringList columns;
        for (const auto& band : report.bands())
            for (const auto& e : band->elements())
                if (auto* t = dynamic_cast<ReportDBText*>(e.get()); t && t->dataSource() == &from) {
                    texts.push_back(t);
                    if (!columns.contains(t->dataField(), Qt::CaseInsensitive))
                        columns << t->dataField();
                }
        m_rows = std::make_unique<VectorDataSource>(from.name(), columns);
        QVariantList values;
        for (const QString& c : columns) {
            zq::db::Field* f = from.dataSet()->findField(c);
            const FieldType type = f ? f->dataType() : FieldType::VarChar;
            switch (type) {
            case FieldType::Date:
            case FieldType::Timestamp:
                values << QDate(2026, 12, 31);
                m_rows->setDisplayFormat(c, QStringLiteral("dd.mm.yyyy"));
                break;
            case FieldType::SmallInt:
            case FieldType::Integer:
            case FieldType::BigInt:
                values << widestInteger(7).toLongLong();
                break;
            case FieldType::Numeric:
            case FieldType::Float:
            case FieldType::Double:
                values << zq::Decimal(-99999999999LL, 2).toVariant();
                m_rows->setDisplayFormat(c, f && !f->displayFormat().isEmpty() ? f->displayFormat()
                                                                               : QStringLiteral("#,##0.00"));
                break;
            default:
                values << longText(f && f->size() > 0 ? f->size() : 250);
                break;
            }
        }
        for (int i = 0; i < rows; ++i)
            m_rows->addRow(values);
        for (ReportDBText* t : texts)
            t->setDataSource(m_rows.get());
        if (report.dataSource() == &from)
            report.setDataSource(m_rows.get());
        for (const auto& band : report.bands())
            if (auto* sub = dynamic_cast<ReportSubDetail*>(band.get()); sub && sub->dataSource() == &from)
                sub->setDataSource(m_rows.get());
    }

    zq::report::VectorDataSource& rows() { return *m_rows; }

private:
    std::unique_ptr<zq::report::VectorDataSource> m_rows;
};

// The form's pages with long values in place of the rows of every dataset
// it prints; the band and report handlers, which read the module's own
// rows, are left out. Fails the test on any fault of the layout.
inline std::shared_ptr<zq::report::PreparedReport> printLong(zq::ui::TfmBaasQReport& report, int rows) {
    std::vector<std::unique_ptr<LongValueRows>> sources;
    for (zq::report::ReportDataSource* source : report.QuickRep1.dataSources())
        if (auto* s = dynamic_cast<zq::report::DataSetSource*>(source))
            sources.push_back(std::make_unique<LongValueRows>(report.QuickRep1, *s, rows));
    for (const auto& band : report.QuickRep1.bands())
        band->beforePrint = nullptr;
    report.QuickRep1.beforePrint = nullptr;
    report.QuickRep1.afterPrint = nullptr;
    auto pages = report.QuickRep1.prepare();
    EXPECT_GE(pages->pageCount(), 1);
    const QStringList faults = reportLayoutFaults(*pages);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The pages hold texts, not the sources: these may go.
    for (const auto& band : report.QuickRep1.bands())
        if (auto* sub = dynamic_cast<zq::report::ReportSubDetail*>(band.get()))
            sub->setDataSource(nullptr);
    report.QuickRep1.setDataSource(nullptr);
    return pages;
}

} // namespace zq::test
