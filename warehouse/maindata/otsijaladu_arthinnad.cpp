// The prices of one item in the program's simple list: its base price, its
// rows in the price lists still in use and the partners' special prices,
// each also in the base currency of today.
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
    // Types: 0 the base price, 1 the default list or one replacing it, 2
    // the discount list, 3 another list, 4 a partner's special price. Only
    // rows with a price, of lists still in use and special prices not
    // expired; each also in the base currency of today (:POHI_VAL).
    return QStringLiteral(
        "SELECT CAST(0 AS SMALLINT) AS TYYP, CAST('Baashind' AS VARCHAR(150)) AS NIMI, A.BAASHIND AS HIND, "
        "CAST(NULLIF(TRIM(A.VAL_KOOD), '') AS VARCHAR(3)) AS VAL_KOOD, CAST(NULL AS SMALLINT) AS FIX_HIND, "
        "CAST(NULL AS DATE) AS KEHTIV_ALATES, CAST(NULL AS DATE) AS KEHTIV_KUNI, "
        "ESITUS_SUM4(CURRENT_DATE, NULLIF(TRIM(A.VAL_KOOD), ''), :POHI_VAL, A.BAASHIND) AS HIND_PVAL "
        "FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID "
        "UNION ALL "
        "SELECT CAST(IIF(H.VAIKIMISI_SOODUS > 0, 2, IIF(H.KASUTA_VAIKIMISI > 0 OR EXISTS (SELECT 1 FROM "
        "HK_PAIS V WHERE V.ASENDUS_HK_ID = H.HK_ID AND V.KASUTA_VAIKIMISI = 1), 1, 3)) AS SMALLINT), "
        "CAST(H.NIMI AS VARCHAR(150)), R.HIND, CAST(NULLIF(TRIM(H.VAL_KOOD), '') AS VARCHAR(3)), H.FIX_HIND, "
        "H.HK_KASUTUSEL_ALATES, H.HK_KASUTUSEL_KUNI, "
        "ESITUS_SUM4(CURRENT_DATE, NULLIF(TRIM(H.VAL_KOOD), ''), :POHI_VAL, R.HIND) "
        "FROM HK_RIDA R JOIN HK_PAIS H ON H.HK_ID = R.HK_ID WHERE R.ART_ID = :ART_ID AND R.HIND IS NOT NULL "
        "AND (H.HK_KASUTUSEL_KUNI IS NULL OR H.HK_KASUTUSEL_KUNI >= CURRENT_DATE) "
        "UNION ALL "
        "SELECT CAST(4 AS SMALLINT), CAST(P.FULL_NAME AS VARCHAR(150)), E.HIND, "
        "CAST(NULLIF(TRIM(E.VAL_KOOD), '') AS VARCHAR(3)), E.FIX_HIND, E.KEHTIV_ALATES, E.KEHTIV_KUNI, "
        "ESITUS_SUM4(CURRENT_DATE, NULLIF(TRIM(E.VAL_KOOD), ''), :POHI_VAL, E.HIND) "
        "FROM PART_ART_ERIHIND E JOIN PARTNER P ON P.PART_ID = E.PART_ID WHERE E.ART_ID = :ART_ID "
        "AND E.HIND IS NOT NULL AND (E.KEHTIV_KUNI IS NULL OR E.KEHTIV_KUNI >= CURRENT_DATE) "
        "ORDER BY 1, 2");
}

QString TdmOtsijaLadu::ArtHinnadTyyp(const QVariant& tyyp) {
    if (tyyp.isNull() || !tyyp.isValid())
        return {};
    switch (tyyp.toInt()) {
    case 0:
        return _("Baashind");
    case 1:
        return _("Vaikimisi hinnakiri");
    case 2:
        return _("Soodushinnakiri");
    case 3:
        return _("Hinnakiri");
    case 4:
        return _("Partneri erihind");
    default:
        return QString::number(tyyp.toInt());
    }
}

void TdmOtsijaLadu::ShowArtHinnad(const QString& artId, zq::db::Transaction* tr) {
    const QString art = artId.trimmed();
    if (art.isEmpty() || !SimplePickList)
        return;
    HinnadArtId = art;
    zq::db::Transaction& t = readTransaction(tr);
    zq::db::TransactionScope scope(t);
    zq::db::QueryDataSet rows(t, ArtHinnadSql());
    rows.setReadOnly(true);
    const QString pohiVal = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()).trimmed();
    rows.setParam(QStringLiteral("ART_ID"), HinnadArtId);
    rows.setParam(QStringLiteral("POHI_VAL"), pohiVal);
    rows.open();
    const QString hind = _("Hind");
    const std::pair<const char*, QString> labels[] = {
        {"TYYP", _("Tüüp")},
        {"NIMI", _("Nimi")},
        {"HIND", hind},
        {"VAL_KOOD", _("Val")},
        {"FIX_HIND", _("FiksHind")},
        {"KEHTIV_ALATES", _("KehtivAlates")},
        {"KEHTIV_KUNI", _("KehtivKuni")},
        {"HIND_PVAL", hind + u' ' + pohiVal},
    };
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = rows.findField(QLatin1String(name)))
            f->setDisplayLabel(label);
    if (zq::db::Field* f = rows.findField(QStringLiteral("TYYP")))
        f->onGetText = [](zq::db::Field& field, QString& text, bool) { text = ArtHinnadTyyp(field.value()); };
    zq::lookup::TSimplePickRequest pick;
    pick.dataSet = &rows;
    pick.caption = _("Artikli '%1' hinnad").arg(art);
    pick.saveSection = QStringLiteral("ARTIKLI_HINNAD");
    QString key, name;
    SimplePickList(pick, key, name);
    rows.close();
    scope.commit();
}

} // namespace zq::warehouse
