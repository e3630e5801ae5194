/*
 * Builds an in-memory row source with predictable values and flattens a prepared report into plain
 * strings, either page by page or as one list. A test binds the source to its report, prepares the
 * report and compares the strings in print order.
 */
#pragma once

#include "core/db/decimal.h"
#include "ui/report/datasource.h"
#include "ui/report/prepared.h"
#include "ui/report/report.h"

#include <QStringList>

#include <memory>
#include <vector>

// Rows NR (1..n), NIMI ("Rida n"), SUMMA (n.50 exactly), GRUPP (n-1)/per + 1.
inline std::unique_ptr<zq::report::VectorDataSource>
numberedRows(int n, int perGroup = 1000, const QString& name = QStringLiteral("quRead")) {
    auto src = std::make_unique<zq::report::VectorDataSource>(
        name, QStringList{QStringLiteral("NR"), QStringLiteral("NIMI"), QStringLiteral("SUMMA"),
                          QStringLiteral("GRUPP")});
    // Row 3 gives 3 * 100 + 50 = 350 at scale 2, so 3.50; with perGroup 2 it is the first row of
    // group 2. perGroup must not be 0, as it divides.
    for (int i = 1; i <= n; ++i)
        src->addRow({qlonglong(i), QStringLiteral("Rida %1").arg(i), zq::Decimal(i * 100 + 50, 2).toVariant(),
                     qlonglong((i - 1) / perGroup + 1)});
    return src;
}

inline std::vector<QStringList> pageTexts(const zq::report::PreparedReport& p) {
    std::vector<QStringList> out;
    for (int i = 0; i < p.pageCount(); ++i)
        out.push_back(p.page(i)->texts(p.totalPages()));
    return out;
}

inline QStringList allTexts(const zq::report::PreparedReport& p) {
    QStringList out;
    for (const QStringList& page : pageTexts(p))
        out << page;
    return out;
}
