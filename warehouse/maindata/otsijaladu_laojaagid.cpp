// The stock of one item per warehouse, shown in the program's simple list:
// what entered each warehouse less what left it, counting the rows that
// move stock in confirmed and stored documents; where the company takes
// sales orders, also the quantity those orders still hold back.
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "warehouse/maindata/otsijaladu.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

// One row per stock-moving row: its warehouse, the quantity it adds or
// takes, and (order rows) what is still to be delivered.
QString movementsSql(bool orders) {
    // A transfer of 5 from warehouse 1 to warehouse 2 gives two rows, +5 for 2 and -5 for 1. A row
    // with only a target or only a source gives one, since the NULL side is left out.
    QString sql = QStringLiteral(
        "SELECT R.SIHT_LADU AS LADU_ID, R.KOGUS AS KOGUS, 0 AS VOLG FROM L_DOK_READ R "
        "WHERE R.ART_ID = :ART_ID AND R.MUUDAB_LADU = 1 AND R.STATE IN (0, 5) AND R.SIHT_LADU IS NOT NULL "
        "UNION ALL "
        "SELECT R.LAHTE_LADU, -R.KOGUS, 0 FROM L_DOK_READ R "
        "WHERE R.ART_ID = :ART_ID AND R.MUUDAB_LADU = 1 AND R.STATE IN (0, 5) AND R.LAHTE_LADU IS NOT NULL");
    // Order rows carry 0 as KOGUS, so they never change the stock itself, only VOLG. An order of
    // 10 with 4 delivered under its row number gives 6. Without the inner COALESCE an order with
    // no deliveries would give NULL and drop out of the sum. Orders without a source warehouse are
    // gathered under 0.
    if (orders)
        sql += QStringLiteral(
            " UNION ALL "
            "SELECT COALESCE(R.LAHTE_LADU, 0), 0, R.KOGUS - COALESCE((SELECT SUM(D.KOGUS) FROM L_DOK_READ D "
            "JOIN L_DOK_HEAD DH ON DH.L_DOK_HEAD_ID = D.L_DOK_HEAD_ID "
            "JOIN TEH_LIIK DT ON DT.TEH_LIIK_KOOD = DH.TEH_LIIK_KOOD AND DT.TELL_OPT IN (2, 5) "
            "WHERE D.TELL_REA_NUM = R.L_DOK_REA_NUM AND D.ART_ID = R.ART_ID AND D.STATE IN (0, 5) "
            "AND D.MUUDAB_LADU = 1), 0) FROM L_DOK_READ R "
            "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
            "JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD AND T.TELL_OPT = 1 "
            "WHERE R.ART_ID = :ART_ID AND R.STATE IN (0, 4)");
    return sql;
}

} // namespace

QString TdmOtsijaLadu::ArtLaojaagidSql(bool orders) {
    // The address is tested before it is joined to the name, because joining a NULL would make the
    // whole text NULL.
    QString sql = QStringLiteral(
        "SELECT M.LADU_ID AS OMA_LADU_ID, "
        "CASE WHEN OL.LADU_ID IS NULL THEN '' WHEN COALESCE(TRIM(OL.AADRESS), '') = '' THEN OL.LADU_NIMI "
        "ELSE OL.LADU_NIMI || ' - ' || TRIM(OL.AADRESS) END AS NIMI, "
        "SUM(M.KOGUS) AS LAOJAAK");
    // Free stock is stock less what orders hold: 20 in stock and 6 held gives 14. Without orders
    // the inner query still has VOLG, but these two columns do not exist in the result.
    if (orders)
        sql += QStringLiteral(", SUM(M.VOLG) AS M_TELL_VOLG, SUM(M.KOGUS) - SUM(M.VOLG) AS VABA_KOGUS");
    // The LEFT JOIN keeps quantities whose warehouse is not in OMA_LADU, such as the orders under
    // 0, and shows them with an empty name. The OMA_LADU columns are grouped because the select
    // list uses them outside a sum.
    sql += QStringLiteral(" FROM (%1) M LEFT JOIN OMA_LADU OL ON OL.LADU_ID = M.LADU_ID "
                          "GROUP BY M.LADU_ID, OL.LADU_ID, OL.LADU_NIMI, OL.AADRESS ORDER BY M.LADU_ID")
               .arg(movementsSql(orders));
    return sql;
}

void TdmOtsijaLadu::ShowArtLaojaagid(const QString& artId, zq::db::Transaction* tr, int laduId) {
    const QString art = artId.trimmed();
    if (art.isEmpty() || !SimplePickList)
        return;
    zq::db::Transaction& t = readTransaction(tr);
    zq::db::TransactionScope scope(t);
    // RDB$DATABASE has exactly one row, so the count is 1 when some movement type has TELL_OPT 1
    // and 0 otherwise.
    const bool orders = scalarInt(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                                                 "(SELECT 1 FROM TEH_LIIK WHERE TELL_OPT = 1)"),
                                  {}, t) > 0;
    zq::db::QueryDataSet rows(t, ArtLaojaagidSql(orders));
    rows.setReadOnly(true);
    // The statement names ART_ID two or three times, depending on the orders part, but it is set
    // once by name.
    rows.setParam(QStringLiteral("ART_ID"), art);
    rows.open();
    const std::pair<const char*, QString> labels[] = {{"OMA_LADU_ID", _("LaoID")},
                                                      {"NIMI", _("Ladu")},
                                                      {"LAOJAAK", _("LaoJääk")},
                                                      {"M_TELL_VOLG", _("BronKogus")},
                                                      {"VABA_KOGUS", _("VabaKogus")}};
    // The last two fields are missing when there are no orders, hence the check before each label
    // is set.
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = rows.findField(QLatin1String(name)))
            f->setDisplayLabel(label);
    zq::lookup::TSimplePickRequest pick;
    // The request only points at the local data set, so rows must stay open until SimplePickList
    // returns.
    pick.dataSet = &rows;
    pick.caption = _("Artikli '%1' laojäägid").arg(art);
    pick.keyField = QStringLiteral("OMA_LADU_ID");
    pick.nameField = QStringLiteral("NIMI");
    // Warehouse 0 is a value that can be located, as orders may be gathered under it; only a
    // negative laduId opens the list without locating.
    pick.locateValue = laduId >= 0 ? QString::number(laduId) : QString();
    pick.doLocate = laduId >= 0;
    pick.saveSection = QStringLiteral("ARTIKLI_LAOJAAGID");
    // The choice is not used afterwards; the list is for viewing.
    QString key, name;
    SimplePickList(pick, key, name);
    rows.close();
    scope.commit();
}

} // namespace zq::warehouse
