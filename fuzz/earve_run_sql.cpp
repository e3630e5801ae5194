// The run-wide e-invoice reader's selects: a stored select text (a document
// type's own VAT select comes from its description) made into one over a
// range of documents, with its sort keys as columns or left to the database.
//
// Input: the select text.
// Checks: a select made (narrowed to some of its columns, or cut down to
// them) names no parameter but the range's ends and the ones the print data
// binds (every head value is a column), and a select of the wrong shape is
// refused rather than cut wrongly; no exception.

#include "core/db/query.h"
#include "fuzz/fuzz_support.h"
#include "posting/einvoice/earvelugeja_sets.h"

#include <QRegularExpression>

using namespace zq::einvoice::detail;

namespace {

void checkMade(const std::optional<QString>& made, const QString& input) {
    if (!made)
        return;
    zqfuzz::check(made->startsWith(QLatin1String("SELECT ")), "not a select", input + u'\n' + *made);
    zqfuzz::check(made->contains(QLatin1String(" WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO")),
                  "no document range", input + u'\n' + *made);
    const QStringList allowed{QStringLiteral("RUN_FROM"), QStringLiteral("RUN_TO"), QStringLiteral("FLAG")};
    for (const QString& name : selectParams(*made))
        zqfuzz::check(allowed.contains(name), "a parameter left to the head", input + u'\n' + *made);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QString sql = QString::fromUtf8(input.rest());
    const QStringList bound{QStringLiteral("FLAG")};
    checkMade(runWideSql(sql, bound, {}), sql);
    std::vector<bool> descending;
    const std::optional<QString> keyed =
        runWideSql(sql, bound, QStringLiteral("RUN_H.ISIK_ID IS NOT NULL"), &descending);
    checkMade(keyed, sql);
    if (keyed)
        for (std::size_t k = 0; k < descending.size(); ++k)
            zqfuzz::check(keyed->contains(QStringLiteral(" AS RUN_K") + QString::number(qulonglong(k))),
                          "a sort key without its column", sql + u'\n' + *keyed);
    // Narrowed to its first column (and its keys), a made select still
    // reads the same range with the same parameters.
    for (const auto& [made, keys] :
         {std::pair{runWideSql(sql, bound, {}), 0}, std::pair{keyed, keyed ? int(descending.size()) : 0}})
        if (made)
            if (const auto narrowed = narrowedRunSql(*made, keys + 2, {0}, {QStringLiteral("A")}, keys)) {
                checkMade(narrowed, sql);
                zqfuzz::check(narrowed->endsWith(QStringLiteral(") T (C0, C%1)").arg(keys + 1)) ||
                                  narrowed->endsWith(QStringLiteral(", C%1)").arg(keys + 1)),
                              "not over all the columns", sql + u'\n' + *narrowed);
            }
    // Cut down to some of its columns (as many as it has commas and one,
    // named C0, C1 ...): a select again, made run-wide as before.
    std::vector<zq::db::FieldInfo> list(std::size_t(std::min<qsizetype>(sql.count(u',') + 1, 64)));
    for (std::size_t c = 0; c < list.size(); ++c)
        (c % 2 == 0 ? list[c].name : list[c].alias) = QStringLiteral("C") + QString::number(qulonglong(c));
    if (const auto cut = selectOfColumns(sql, list, {0, int(list.size()) - 1})) {
        zqfuzz::check(cut->startsWith(QLatin1String("SELECT ")), "not a select", sql + u'\n' + *cut);
        checkMade(runWideSql(*cut, bound, {}), sql);
    }
    return 0;
}
