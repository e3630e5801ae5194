#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::warehouse {

// What the price deviation report is asked for. The ids are as typed and
// enter the statement only as whole numbers. NaitaHalve: 0 (or below) every
// item with stock, 1 deviating, 2 stock cheaper than the last purchase, 3
// dearer.
struct THinnaHalbedParams {
    QDate Kuupaev;
    QString ArtId, ArtGrupp, ArtAllGrupp, Hankija, OmaLadu;
    bool PartiidEraldi = false;
    int NaitaHalve = 0;
    QString EsitusValuuta;
};

// The stock on the date per item (or batch) with its cost per unit, the
// last purchase's cost and the base price. Values are parameters
// (hinnaHalbedSqlParams); without a date the statement reads up to now.
QString hinnaHalbedSql(const THinnaHalbedParams& p);
// A text that is no whole number among the ids raises the conversion message.
QVariantMap hinnaHalbedSqlParams(const THinnaHalbedParams& p);
QStringList hinnaHalbedParamLines(const THinnaHalbedParams& p);

} // namespace zq::warehouse
