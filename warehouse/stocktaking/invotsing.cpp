/*
 * Builds the search statement for stocktaking acts from the search fields. The fixed select and
 * joins come first, then each filled field adds one condition to a list that is joined with AND,
 * and the order closes the statement. The name and the item code travel as parameters beside the
 * text, so whoever runs the lines must bind the params of the same result. Nothing is executed
 * here.
 */
#include "warehouse/stocktaking/invotsing.h"

#include "core/util/filter_sql.h"

namespace zq::stocktaking {

InvOtsingSelect buildInvOtsingSelect(const InvOtsing& o) {
    InvOtsingSelect s;
    s.lines << QStringLiteral(
        "SELECT INV_PAIS.INV_PAIS_ID, INV_PAIS.ARV_KUUP, INV_PAIS.OMA_LADU_ID, OMA_LADU.LADU_NIMI AS "
        "OMA_LADU_NIMI, INV_PAIS.INV_NIMI, INV_PAIS.KINNITATUD, INV_PAIS.INV_TYYP, INV_PAIS.MADE, "
        "INV_PAIS.MADE_BY, INV_PAIS.DELETED, INV_PAIS.DELETED_BY, INV_PAIS.PUUDU_L_DOK_ID, "
        "INV_PAIS.YLE_L_DOK_ID, PH.DOK_TYYP_KOOD AS PUUDU_DOK_TYYP, PH.DOK_NR AS PUUDU_DOK_NR, "
        "PH.STATE AS PUUDU_DOK_STATE, YH.DOK_TYYP_KOOD AS YLE_DOK_TYYP, YH.DOK_NR AS YLE_DOK_NR, "
        "YH.STATE AS YLE_DOK_STATE");
    s.lines << QStringLiteral("FROM INV_PAIS");
    s.lines << QStringLiteral("LEFT JOIN OMA_LADU ON OMA_LADU.LADU_ID = INV_PAIS.OMA_LADU_ID");
    // Outer joins keep an act that has no shortage or surplus document yet; its document columns
    // are then null.
    s.lines << QStringLiteral("LEFT JOIN L_DOK_HEAD PH ON PH.L_DOK_HEAD_ID = INV_PAIS.PUUDU_L_DOK_ID");
    s.lines << QStringLiteral("LEFT JOIN L_DOK_HEAD YH ON YH.L_DOK_HEAD_ID = INV_PAIS.YLE_L_DOK_ID");
    QStringList where;
    if (!o.kuupaev.trimmed().isEmpty())
        where << QStringLiteral("(") +
                     zq::util::FilterExprToSql(o.kuupaev.trimmed(), QStringLiteral("INV_PAIS.ARV_KUUP"), true,
                                               zq::util::fvkDate) +
                     QStringLiteral(")");
    // A warehouse id of 0 or less means any warehouse.
    if (o.omaLaduId > 0)
        where << QStringLiteral("INV_PAIS.OMA_LADU_ID = %1").arg(o.omaLaduId);
    // Unlike the date and the item code, the name is not trimmed: spaces typed around it are part
    // of the text searched for.
    if (!o.nimi.isEmpty()) {
        where << QStringLiteral("INV_PAIS.INV_NIMI ") + o.collate + QStringLiteral(" CONTAINING :NIMI");
        s.params.insert(QStringLiteral("NIMI"), o.nimi);
    }
    bool pooleli = o.pooleli, kinnitatud = o.kinnitatud, tyhistatud = o.tyhistatud;
    // No box ticked would otherwise leave an empty list of states, and with it an empty pair of
    // brackets in the statement.
    if (!pooleli && !kinnitatud && !tyhistatud)
        pooleli = kinnitatud = tyhistatud = true;
    // With all three ticked there is no state condition at all, so an act with some other state
    // number is found too.
    if (!(pooleli && kinnitatud && tyhistatud)) {
        // Ticking open and cancelled gives (KINNITATUD = 0 OR KINNITATUD IS NULL OR KINNITATUD =
        // 2). The brackets are needed because AND binds tighter than OR and would tie the other
        // conditions to one state only.
        QStringList states;
        if (pooleli)
            states << QStringLiteral("INV_PAIS.KINNITATUD = 0 OR INV_PAIS.KINNITATUD IS NULL");
        if (kinnitatud)
            states << QStringLiteral("INV_PAIS.KINNITATUD = 1");
        if (tyhistatud)
            states << QStringLiteral("INV_PAIS.KINNITATUD = 2");
        where << QStringLiteral("(") + states.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    // EXISTS instead of a join keeps one result line per act, even when the item stands on several
    // of its rows.
    if (!o.artKood.trimmed().isEmpty()) {
        where << QStringLiteral(
            "EXISTS (SELECT 1 FROM INV_READ IR WHERE IR.INV_PAIS_ID = INV_PAIS.INV_PAIS_ID "
            "AND IR.ART_ID = :ART_ID AND IR.DELETED IS NULL)");
        s.params.insert(QStringLiteral("ART_ID"), o.artKood.trimmed());
    }
    // With no field filled the WHERE is left out and all acts are listed.
    if (!where.isEmpty())
        s.lines << QStringLiteral("WHERE ") + where.join(QStringLiteral("\nAND "));
    s.lines << QStringLiteral("ORDER BY INV_PAIS.ARV_KUUP DESC, INV_PAIS.OMA_LADU_ID");
    return s;
}

} // namespace zq::stocktaking
