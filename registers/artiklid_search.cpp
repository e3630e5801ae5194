#include "registers/artiklid_search.h"

#include "core/db/search_select.h"

#include <QLocale>

namespace zq::registers {

zq::db::SearchSelect artiklidSelect(const TArtiklidSearch& search) {
    zq::db::SearchSelect select;
    QString columns =
        QStringLiteral("SELECT ART_ID, NIMI, YHIK, JOON_KOOD, JOON_KOOD_2, HULGI_PAK_KOOD, MYYGI_HIND, "
                       "LADUSTATUD, ON_AKTIIVNE, BAASARTIKKEL");
    if (search.showStock) {
        // The warehouse is our own number, never typed text.
        const QString warehouse = search.warehouseId > 0
                                      ? QStringLiteral("S.LADU_ID = ") + QString::number(search.warehouseId)
                                      : QStringLiteral("S.LADU_ID IN (SELECT LADU_ID FROM OMA_LADU)");
        columns +=
            QStringLiteral(", CASE WHEN ARTIKKEL.LADUSTATUD > 0 THEN (SELECT COALESCE(SUM(S.KOGUS), 0) "
                           "FROM L_LAOSEIS S WHERE S.ART_ID = ARTIKKEL.ART_ID AND ") +
            warehouse + QStringLiteral(") END AS LAOJAAK");
        columns += QStringLiteral(", (SELECT P.HIND FROM ART_MYYGI_HIND(ARTIKKEL.ART_ID, NULL, ") +
                   select.textParam(search.presentationCurrency.trimmed()) +
                   QStringLiteral(", CURRENT_DATE, 1, NULL, NULL, NULL, NULL) P) AS MYYGI_HIND_PVAL");
    }
    select.lines << columns + QStringLiteral(" FROM ARTIKKEL");
    zq::db::appendCondition(select, zq::db::nameContainingCondition(select, {QStringLiteral("NIMI")},
                                                                    search.collate, search.nimi));
    if (const QString kood = search.kood.trimmed(); !kood.isEmpty()) {
        if (kood.contains(u'%'))
            zq::db::appendCondition(
                select, QStringLiteral("UPPER(") +
                            zq::db::withCollate(QStringLiteral("ART_ID"), search.collate) +
                            QStringLiteral(") LIKE ") + select.textParam(QLocale::system().toUpper(kood)));
        else
            zq::db::appendCondition(
                select, zq::db::codePrefixCondition(select, QStringLiteral("ART_ID"), search.collate, kood));
    }
    if (const QString joonKood = search.joonKood.trimmed(); !joonKood.isEmpty()) {
        const QString op = joonKood.contains(u'%') ? QStringLiteral(" LIKE ") : QStringLiteral(" = ");
        const QString value = select.textParam(joonKood);
        zq::db::appendCondition(select, QStringLiteral("(JOON_KOOD") + op + value +
                                            QStringLiteral(" OR JOON_KOOD_2") + op + value + u')');
    }
    if (search.baseItemFilter == 2)
        zq::db::appendCondition(select, QStringLiteral("BAASARTIKKEL > 0"));
    else if (search.baseItemFilter == 1)
        zq::db::appendCondition(select, QStringLiteral("COALESCE(BAASARTIKKEL, 0) = 0"));
    select.lines << QStringLiteral("ORDER BY ART_ID");
    return select;
}

} // namespace zq::registers
