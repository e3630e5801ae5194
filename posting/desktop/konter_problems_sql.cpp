/*
 * Builds two statements without running them: the filtered list of posting problems and the
 * version history of one entry number, the latter read from KANDE_AJALUGU with the number as its
 * bound argument.
 */
#include "posting/desktop/konter_problems_sql.h"

#include "core/util/filter_sql.h"
#include "ledger/maindata/dates.h"

using zq::db::SearchSelect;

namespace zq::posting {

SearchSelect konterProblemsSql(const TKonterProblemsSearch& search) {
    SearchSelect select;
    select.lines << QStringLiteral(
        "select KONTER_PROB_ID, DOK_KLASS, DOK_NR, DOK_ID, KANNE_ID, DOK_TYYP_KOOD, "
        "TEH_LIIK_KOOD, ERR_DESC,MADE, MADE_BY, IS_OK, OK_MADE, OK_MADE_BY from "
        "KONTER_PROB");
    // Only 0 and 1 are written into the condition; 2, or another value, leaves it out and lists
    // both kinds.
    if (search.naitaOk == 0 || search.naitaOk == 1)
        zq::db::appendCondition(select, QStringLiteral("IS_OK=") + QString::number(search.naitaOk));
    if (const QString date = search.kuupaev.trimmed(); !date.isEmpty()) {
        // The separators the user allows are cleaned up first, because the conversion gets the
        // cleaned text. MADE is cast to a date so that its time of day does not matter in the
        // comparison.
        const QString cleaned = zq::ledger::CleanDateFilterText(date, search.dateSeparators);
        // In parentheses: a list of dates is alternatives joined by OR.
        zq::db::appendCondition(
            select,
            u'(' +
                zq::util::FilterExprToSql(cleaned, QStringLiteral("CAST(MADE AS DATE)"), zq::util::fvkDate) +
                u')');
    }
    if (!search.user.trimmed().isEmpty())
        zq::db::appendCondition(select,
                                QStringLiteral("MADE_BY = ") + select.textParam(search.user.trimmed()));
    select.lines << (search.sorteeri == 1 ? QStringLiteral("ORDER BY DOK_KLASS, DOK_TYYP_KOOD, DOK_NR, MADE")
                                          : QStringLiteral("ORDER BY MADE"));
    return select;
}

SearchSelect kandeAjaluguSql(int kandeNr, int mode) {
    SearchSelect select;
    select.lines << QStringLiteral(
                        "SELECT HEAD_ID, VERSIOON, STATE_STR, MADE, MADE_BY, DELETED, DELETED_BY, STATE "
                        "FROM KANDE_AJALUGU(") +
                        select.param(kandeNr) + u')';
    if (mode > 0)
        select.lines << QStringLiteral("WHERE STATE NOT IN (3, 5)");
    return select;
}

} // namespace zq::posting
