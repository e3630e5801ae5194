#include "registers/fmartiklidlisaladukog_search.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"

namespace zq::registers {

using zq::db::appendCondition;
using namespace zq::util;

zq::db::SearchSelect artiklidLisaLaduKogSelect(const TArtiklidLisaLaduKogSearch& q) {
    zq::db::SearchSelect s;
    QString columns = QStringLiteral(
        "SELECT A.ART_ID, A.NIMI, A.YHIK, A.BAASHIND, A.ON_AKTIIVNE, G.NIMI AS ART_G_NIMI, "
        "CAST(P.FULL_NAME AS VARCHAR(163)) AS PART_NIMI, A.JOON_KOOD, A.JOON_KOOD_2, A.HULGI_PAK_KOOD, "
        "A.BAASARTIKKEL, A.LADUSTATUD");
    if (q.showStock)
        columns += QStringLiteral(", (SELECT COALESCE(SUM(S.KOGUS), 0) FROM L_LAOSEIS S WHERE S.ART_ID = "
                                  "A.ART_ID AND S.LADU_ID IN (SELECT LADU_ID FROM OMA_LADU)) AS LAOJAAK");
    s.lines << columns << QStringLiteral("FROM ARTIKKEL A LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID")
            << QStringLiteral("LEFT JOIN ART_HANKIJAD H ON H.ART_ID = A.ART_ID AND H.POHIHANKIJA = 1")
            << QStringLiteral("LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID");
    appendCondition(s, QStringLiteral("A.ON_AKTIIVNE = 1 AND A.LADUSTATUD = 1"));
    appendCondition(s,
                    zq::db::nameContainingCondition(
                        s, {QStringLiteral("A.NIMI"), QStringLiteral("A.NIMI_2"), QStringLiteral("A.NIMI_3")},
                        q.collate, q.nimi));
    if (const QString kood = q.kood.trimmed(); !kood.isEmpty()) {
        if (HasFilterOperators(kood))
            appendCondition(s, u'(' + FilterExprToSql(kood, QStringLiteral("A.ART_ID"), true, fvkText, true) +
                                   u')');
        else
            appendCondition(
                s, QStringLiteral("UPPER(A.ART_ID) ") +
                       (kood.contains(u'%') ? QStringLiteral("LIKE ") : QStringLiteral("STARTING WITH ")) +
                       s.textParam(kood.toUpper()));
    }
    if (const QString joon = q.joonKood.trimmed(); !joon.isEmpty())
        appendCondition(s, QStringLiteral("A.JOON_KOOD ") +
                               (joon.contains(u'%') ? QStringLiteral("LIKE ") : QStringLiteral("= ")) +
                               s.textParam(joon));
    if (const QString hind = q.baasHind.trimmed(); !hind.isEmpty())
        appendCondition(s, u'(' + FilterExprToSql(hind, QStringLiteral("A.BAASHIND"), fvkReal) + u')');
    if (const QString yhik = q.yhik.trimmed(); !yhik.isEmpty())
        appendCondition(s, QStringLiteral("UPPER(") +
                               zq::db::withCollate(QStringLiteral("A.YHIK"), q.collate) +
                               QStringLiteral(") = ") + s.textParam(yhik.toUpper()));
    if (const QString cn8 = q.cn8Kood.trimmed(); !cn8.isEmpty())
        appendCondition(s, QStringLiteral("A.CN8 = ") + s.textParam(cn8));
    if (const QString ladu = q.omaLadu.trimmed(); !ladu.isEmpty()) {
        bool ok = false;
        const int id = ladu.toInt(&ok);
        if (!ok)
            throw EZQError(u'\'' + ladu + QStringLiteral("' ei ole täisarv"));
        appendCondition(s, QStringLiteral("A.ART_ID ") +
                               (q.omaLaduNot ? QStringLiteral("NOT IN") : QStringLiteral("IN")) +
                               QStringLiteral(" (SELECT K.ART_ID FROM ART_LADU_KOGUS K WHERE K.LADU_ID = ") +
                               s.param(id) + u')');
    }
    s.lines << QStringLiteral("ORDER BY A.ART_ID");
    return s;
}

} // namespace zq::registers
