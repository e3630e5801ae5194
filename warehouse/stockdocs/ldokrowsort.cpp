/*
 * Sorts a document's rows by rewriting the ORDER BY line in the query's own text, so the chosen
 * order stays in the statement for later opens.
 */
#include "warehouse/stockdocs/ldokrowsort.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"

#include <QStringList>

namespace zq::stockdocs {

void sortLDokRows(zq::db::QueryDataSet& rows, const QString& field, bool descending) {
    // Only a column of the rows goes into the statement.
    if (!rows.findField(field))
        throw zq::util::EZQError(zq::util::_("Ridu ei saa sorteerida veeru \"%1\" järgi").arg(field));
    QStringList lines = rows.sql().split(QLatin1Char('\n'));
    int at = -1;
    // Searched from the end, so that an ORDER BY in an earlier subselect is left alone. The whole
    // line is replaced, so the clause needs a line to itself.
    for (int i = lines.size() - 1; i >= 0 && at < 0; --i)
        if (lines[i].contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
            at = i;
    const QString order = QStringLiteral("ORDER BY %1 %2 , L_DOK_READ_ID")
                              .arg(field, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    if (at < 0)
        lines << order;
    else
        lines[at] = order;
    // Posted before the close, so that an error in the post leaves the statement and the open rows
    // as they were.
    if (rows.isEditing())
        rows.post();
    const bool wasActive = rows.isActive();
    rows.close();
    rows.setSql(lines.join(QLatin1Char('\n')));
    if (wasActive)
        rows.open();
}

} // namespace zq::stockdocs
