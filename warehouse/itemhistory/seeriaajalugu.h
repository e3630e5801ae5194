#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::warehouse {

// What the rows of a serial number, batch or additional code are asked for.
// OtsinguTekst is kept as typed (for the caption); its trimmed text is
// searched, as a pattern when it holds "%".
struct TSeeriaAjaluguParams {
    QString OtsinguTekst;
    QString EsitusValuuta;
    QDate KuupAlates, KuupKuni;
    QString ArtId;
    QString OmaLadu;
    int PartiiValik = 0;
    QString Partii;
    QDate PartiiKolblikKuni;
    QString SeeriaNumber, LisaKood;
    bool AinultLaoliikumised = false;
};

// The incoming and outgoing rows of every item (or of ArtId) whose serial
// number, additional code or batch equals or matches the text; the cost
// only for rows of documents that change stock. Every value is bound.
QString seeriaAjaluguSql(const TSeeriaAjaluguParams& p);
QVariantMap seeriaAjaluguSqlParams(const TSeeriaAjaluguParams& p);
QStringList seeriaAjaluguParamLines(const TSeeriaAjaluguParams& p);
QString seeriaAjaluguCaption(const QString& designed, const TSeeriaAjaluguParams& p);

} // namespace zq::warehouse
