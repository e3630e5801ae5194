#include "ui/framework/description_choosers_sql.h"

#include "core/util/error.h"
#include "ui/framework/list_select.h"

using zq::util::EZQError;

namespace zq::ui {

QStringList konteeringOmaYldSql(bool central, const QString& chartKind) {
    QStringList lines{QStringLiteral("SELECT KONT_ID, KONTO_NIMI")};
    if (central)
        lines << QStringLiteral(", KPLAAN_ID");
    lines << QStringLiteral("FROM KONTEERINGUD");
    if (central && !chartKind.isEmpty())
        lines << QStringLiteral("WHERE (KPLAAN_ID IS NULL OR KPLAAN_ID = %1)").arg(quotedSqlText(chartKind));
    lines << QStringLiteral("order by KONT_ID");
    return lines;
}

QStringList trykkOmaYldSql(int dokKlass) {
    return {QStringLiteral("SELECT VORM_ID, VORM_NIMI FROM TRYKIVORMID WHERE DOK_KLASS = %1 ORDER BY VORM_ID")
                .arg(dokKlass)};
}

QStringList ekraanOmaYldSql(int dokKlass) {
    return {
        QStringLiteral("SELECT VORM_ID, VORM_NIMI FROM EKRAANIVORMID WHERE DOK_KLASS = %1 ORDER BY VORM_ID")
            .arg(dokKlass)};
}

namespace {

QString nameExpression(const QString& field, const QString& collation) {
    return field + u' ' + collation;
}

// "(name LIKE/CONTAINING ... OR title ...)" for a name text.
QString nameOrTitle(const ReportPickerSearch& s) {
    return u'(' + BuildSearchCondition(nameExpression(QStringLiteral("ARU_NIMI"), s.collation), s.name) +
           QStringLiteral(" OR ") +
           BuildSearchCondition(nameExpression(QStringLiteral("ARU_TIITEL"), s.collation), s.name) + u')';
}

} // namespace

QStringList valiAruSql(const ReportPickerSearch& s, bool showChartColumn, bool chartFilter) {
    QStringList lines{
        QStringLiteral("select ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL, KEHTIV_ALATES, KEHTIV_KUNI, LAST_MOD")};
    if (showChartColumn)
        lines << QStringLiteral(", KPLAAN_ID");
    lines << QStringLiteral("from ARU_TIITEL");
    QString connector = QStringLiteral("WHERE");
    if (!s.name.isEmpty()) {
        lines << connector + u' ' + nameOrTitle(s);
        connector = QStringLiteral("AND");
    }
    if (!s.content.isEmpty()) {
        lines << connector + u' ' + BuildSearchCondition(QStringLiteral("ARU_BIN"), s.content);
        connector = QStringLiteral("AND");
    }
    if (chartFilter)
        lines << connector + QStringLiteral(" (KPLAAN_ID IS NULL OR KPLAAN_ID = :KPLAAN_ID )");
    lines << QStringLiteral("ORDER BY ARU_ID");
    return lines;
}

QStringList valiAruLSql(const ReportPickerSearch& s, int aruTyyp) {
    if (aruTyyp == 0)
        throw EZQError(QStringLiteral("Aruande tüüp määramata"));
    QStringList lines{
        QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID, LAST_MOD from L_ARU"),
        QStringLiteral("WHERE ARU_TYYP = %1").arg(aruTyyp)};
    if (!s.name.isEmpty())
        lines << QStringLiteral("AND ") + nameOrTitle(s);
    if (!s.content.isEmpty())
        lines << QStringLiteral("AND ") + BuildSearchCondition(QStringLiteral("ARU_BIN"), s.content);
    lines << QStringLiteral("ORDER BY L_ARU_ID");
    return lines;
}

QStringList valiVormSql(const ReportPickerSearch& s, int dokKlass, bool printForms) {
    QStringList lines{QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from %1")
                          .arg(printForms ? QStringLiteral("TRYKIVORMID") : QStringLiteral("EKRAANIVORMID")),
                      QStringLiteral("WHERE DOK_KLASS = %1").arg(dokKlass)};
    if (!s.name.isEmpty())
        lines << QStringLiteral("AND ") +
                     BuildSearchCondition(nameExpression(QStringLiteral("VORM_NIMI"), s.collation), s.name);
    if (!s.content.isEmpty())
        lines << QStringLiteral("AND ") + BuildSearchCondition(QStringLiteral("VORM_SISU"), s.content);
    lines << QStringLiteral("ORDER BY VORM_ID");
    return lines;
}

} // namespace zq::ui
