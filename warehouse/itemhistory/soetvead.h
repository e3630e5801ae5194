#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::warehouse {

// The two kinds of the cost-calculation errors report.
enum class SoetVeadLiik { MiinusesseMyyk = 0, SoetusErineb = 1 };

// What the cost-calculation errors report is asked for; OmaLadu as typed,
// empty for every source warehouse.
struct TSoetArvutVeadParams {
    QDate PerAlgus, PerLopp;
    QString OmaLadu;
    QString ArtId;
    bool PartiidEraldi = false;
    SoetVeadLiik AruLiik = SoetVeadLiik::MiinusesseMyyk;
};

// The saved sales rows that leave a warehouse with the cost the costing
// procedure computes for them now: kind 0 keeps those the warehouse did not
// have the quantity for, kind 1 those whose stored cost differs.
QString soetArvutVeadSql(const TSoetArvutVeadParams& p);
QVariantMap soetArvutVeadSqlParams(const TSoetArvutVeadParams& p);
QString soetArvutVeadCaption(SoetVeadLiik kind);
QStringList soetArvutVeadParamLines(const TSoetArvutVeadParams& p);

} // namespace zq::warehouse
