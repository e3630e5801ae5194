/*
 * Builds the queries of the description choosers and of the report, form and posting searches.
 * Each function returns a SearchSelect that holds the SQL lines and the parameters made along the
 * way; nothing is run here. Conditions are appended after the FROM line and before ORDER BY, and
 * that order has to be kept when a query is changed. Typed search text goes in through the
 * condition helpers, not by joining it into the SQL.
 */
#include "ui/framework/description_choosers_sql.h"

#include "core/util/error.h"

using zq::db::SearchSelect;
using zq::util::EZQError;

namespace zq::ui {

SearchSelect konteeringOmaYldSql(bool central, const QString& chartKind) {
    SearchSelect select;
    select.lines << QStringLiteral("SELECT KONT_ID, KONTO_NIMI");
    if (central)
        select.lines << QStringLiteral(", KPLAAN_ID");
    select.lines << QStringLiteral("FROM KONTEERINGUD");
    // The chart kind counts only for the central database, and an empty one leaves the list
    // unfiltered. Rows without a KPLAAN_ID belong to no particular chart and are listed with each
    // kind. The brackets keep the OR together when it is joined to another condition with AND.
    if (central && !chartKind.isEmpty())
        zq::db::appendCondition(select, QStringLiteral("(KPLAAN_ID IS NULL OR KPLAAN_ID = ") +
                                            select.textParam(chartKind) + u')');
    select.lines << QStringLiteral("order by KONT_ID");
    return select;
}

namespace {

// A table name cannot be a bound parameter, so it is joined into the text: pass only fixed names,
// as the two callers do.
SearchSelect formsOfClass(const QString& table, int dokKlass) {
    SearchSelect select;
    select.lines << QStringLiteral("SELECT VORM_ID, VORM_NIMI FROM ") + table;
    zq::db::appendCondition(select, QStringLiteral("DOK_KLASS = ") + select.param(dokKlass));
    select.lines << QStringLiteral("ORDER BY VORM_ID");
    return select;
}

QString nameExpression(const QString& field, const QString& collation) {
    return zq::db::withCollate(field, collation);
}

// "(name LIKE/CONTAINING ... OR title ...)" for a name text; both compare
// one parameter each.
QString nameOrTitle(SearchSelect& select, const ReportPickerSearch& s) {
    // No name text gives an empty condition and makes no parameters.
    if (s.name.isEmpty())
        return {};
    const QString name = zq::db::patternOrContainingCondition(
        select, nameExpression(QStringLiteral("ARU_NIMI"), s.collation), s.name);
    // The same text is bound a second time for the title. Two separate statements make the
    // parameters in the order in which the SQL uses them; inside one expression that order would
    // not be fixed.
    const QString title = zq::db::patternOrContainingCondition(
        select, nameExpression(QStringLiteral("ARU_TIITEL"), s.collation), s.name);
    return u'(' + name + QStringLiteral(" OR ") + title + u')';
}

} // namespace

SearchSelect trykkOmaYldSql(int dokKlass) {
    return formsOfClass(QStringLiteral("TRYKIVORMID"), dokKlass);
}

SearchSelect ekraanOmaYldSql(int dokKlass) {
    return formsOfClass(QStringLiteral("EKRAANIVORMID"), dokKlass);
}

SearchSelect valiAruSql(const ReportPickerSearch& s, bool showChartColumn, bool chartFilter) {
    SearchSelect select;
    select.lines << QStringLiteral(
        "select ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL, KEHTIV_ALATES, KEHTIV_KUNI, LAST_MOD");
    if (showChartColumn)
        select.lines << QStringLiteral(", KPLAAN_ID");
    select.lines << QStringLiteral("from ARU_TIITEL");
    // The argument is evaluated first, so its parameters are in select before the condition's text
    // is added.
    zq::db::appendCondition(select, nameOrTitle(select, s));
    zq::db::appendCondition(
        select, zq::db::patternOrContainingCondition(select, QStringLiteral("ARU_BIN"), s.content));
    // The value is not set here: :KPLAAN_ID stays a named parameter for the caller to fill. The
    // filter does not depend on showChartColumn, as the column can be compared without being
    // selected.
    if (chartFilter)
        zq::db::appendCondition(select, QStringLiteral("(KPLAAN_ID IS NULL OR KPLAAN_ID = :KPLAAN_ID)"));
    select.lines << QStringLiteral("ORDER BY ARU_ID");
    return select;
}

SearchSelect valiAruLSql(const ReportPickerSearch& s, int aruTyyp) {
    // Type 0 means none was chosen; it throws before any SQL is built.
    if (aruTyyp == 0)
        throw EZQError(QStringLiteral("Aruande tüüp määramata"));
    SearchSelect select;
    select.lines << QStringLiteral(
        "select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID, LAST_MOD from L_ARU");
    zq::db::appendCondition(select, QStringLiteral("ARU_TYYP = ") + select.param(aruTyyp));
    zq::db::appendCondition(select, nameOrTitle(select, s));
    zq::db::appendCondition(
        select, zq::db::patternOrContainingCondition(select, QStringLiteral("ARU_BIN"), s.content));
    select.lines << QStringLiteral("ORDER BY L_ARU_ID");
    return select;
}

// Both form tables are read by the same column names, so only the table differs. The class always
// limits the search, whatever name or content is given.
SearchSelect valiVormSql(const ReportPickerSearch& s, int dokKlass, bool printForms) {
    SearchSelect select;
    select.lines << QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from ") +
                        (printForms ? QStringLiteral("TRYKIVORMID") : QStringLiteral("EKRAANIVORMID"));
    zq::db::appendCondition(select, QStringLiteral("DOK_KLASS = ") + select.param(dokKlass));
    zq::db::appendCondition(select,
                            zq::db::patternOrContainingCondition(
                                select, nameExpression(QStringLiteral("VORM_NIMI"), s.collation), s.name));
    zq::db::appendCondition(
        select, zq::db::patternOrContainingCondition(select, QStringLiteral("VORM_SISU"), s.content));
    select.lines << QStringLiteral("ORDER BY VORM_ID");
    return select;
}

SearchSelect valiKontSql(const ReportPickerSearch& s) {
    SearchSelect select;
    select.lines << QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI, LAST_MOD")
                 << QStringLiteral("from KONTEERINGUD");
    zq::db::appendCondition(select,
                            zq::db::patternOrContainingCondition(
                                select, nameExpression(QStringLiteral("KONTO_NIMI"), s.collation), s.name));
    // The content is compared without the collation that the name gets.
    zq::db::appendCondition(
        select, zq::db::patternOrContainingCondition(select, QStringLiteral("KONT_SISU"), s.content));
    select.lines << QStringLiteral("ORDER BY KONT_ID");
    return select;
}

} // namespace zq::ui
