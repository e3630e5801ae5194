// The prices of one item in the program's simple list: the base price in
// its own currency, today's sales price and the item's price in each price
// list of the company, both in the national currency.
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QDate>

namespace zq::warehouse {

using zq::util::_;

QString TdmOtsijaLadu::ArtHinnadSql() {
    return QStringLiteral(
        "SELECT CAST(0 AS INTEGER) AS HK_ID, CAST('Baashind' AS VARCHAR(100)) AS NIMI, A.BAASHIND AS HIND, "
        "CAST(A.VAL_KOOD AS VARCHAR(3)) AS VAL_KOOD FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID "
        "UNION ALL "
        "SELECT CAST(-1 AS INTEGER), CAST('Müügihind' AS VARCHAR(100)), P.HIND, CAST(:VAL AS VARCHAR(3)) "
        "FROM ARTIKKEL A CROSS JOIN ART_MYYGI_HIND(A.ART_ID, NULL, :VAL, CURRENT_DATE, 1, NULL, NULL, NULL, "
        "NULL) P "
        "WHERE A.ART_ID = :ART_ID "
        "UNION ALL "
        "SELECT H.HK_ID, CAST(H.NIMI AS VARCHAR(100)), P.HIND, CAST(:VAL AS VARCHAR(3)) "
        "FROM HK_PAIS H CROSS JOIN ARTIKKEL A "
        "CROSS JOIN ART_MYYGI_HIND(A.ART_ID, NULL, :VAL, CURRENT_DATE, 1, NULL, NULL, NULL, H.HK_ID) P "
        "WHERE A.ART_ID = :ART_ID");
}

void TdmOtsijaLadu::ShowArtHinnad(const QString& artId, zq::db::Transaction* tr) {
    const QString art = artId.trimmed();
    if (art.isEmpty() || !SimplePickList)
        return;
    zq::db::Transaction& t = readTransaction(tr);
    zq::db::TransactionScope scope(t);
    zq::db::QueryDataSet rows(t, ArtHinnadSql());
    rows.setReadOnly(true);
    rows.setParam(QStringLiteral("ART_ID"), art);
    rows.setParam(QStringLiteral("VAL"),
                  zq::maindata::TdmMainData::GetBaasValuuta(QDate::currentDate()).trimmed());
    rows.open();
    const std::pair<const char*, QString> labels[] = {
        {"HK_ID", _("HkID")}, {"NIMI", _("Hind")}, {"HIND", _("Summa")}, {"VAL_KOOD", _("Val")}};
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = rows.findField(QLatin1String(name)))
            f->setDisplayLabel(label);
    zq::lookup::TSimplePickRequest pick;
    pick.dataSet = &rows;
    pick.caption = _("Artikli '%1' hinnad").arg(art);
    pick.keyField = QStringLiteral("HK_ID");
    pick.nameField = QStringLiteral("NIMI");
    pick.saveSection = QStringLiteral("ARTIKLI_HINNAD");
    QString key, name;
    SimplePickList(pick, key, name);
    rows.close();
    scope.commit();
}

} // namespace zq::warehouse
