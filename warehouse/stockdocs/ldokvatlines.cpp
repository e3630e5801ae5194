// The VAT lines of a document whose layout has them typed by hand (a
// receipt takes them from the supplier's papers). A user who confirms such
// a document without typing any would see its totals carry the rows' VAT
// while its VAT page stays empty and the VAT return misses it; the confirm
// then writes the lines the rows give: per VAT rate and special VAT code the
// taxable amount and its tax in cents, with the prepaid and unpaid parts
// alike. Lines the user typed are left as they are.

#include "warehouse/stockdocs/ldokvatlines.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_ldok.h"

#include <vector>

namespace zq::stockdocs {

bool vatLinesWanted(const zq::ui::LDokForm* form, zq::db::QueryDataSet& lines, bool kmStaticInUse) {
    const zq::ui::TGridDesc* vat = form ? form->findGrid(QStringLiteral("L_DOK_KM")) : nullptr;
    return vat && vat->visible && vat->manual && !kmStaticInUse && lines.isActive() && lines.isEmpty() &&
           lines.canModify();
}

QString vatLinesFromRowsSql() {
    // The tax is worked out once per group from its summed bases, as the
    // computed lines of a sales layout do, and rounded to cents.
    return QStringLiteral(
        "SELECT R.KM_ID, COALESCE(R.RIDA_KMS_ERI, 0) AS KM_KMS_ERI, "
        "SUM(COALESCE(R.KM_MAKSUST_VAL, 0)) AS ALUNE_SUMMA, "
        "CAST(SUM(COALESCE(R.KM_MAKSUST_VAL, 0) * M.MAAR / 100) AS NUMERIC(18,2)) AS MAKSU_SUMMA, "
        "SUM(COALESCE(R.ETTEM_KM_MAKSUST_VAL, 0)) AS ETTEM_ALUNE_SUMMA, "
        "CAST(SUM(COALESCE(R.ETTEM_KM_MAKSUST_VAL, 0) * M.MAAR / 100) AS NUMERIC(18,2)) AS "
        "ETTEM_MAKSU_SUMMA, "
        "SUM(COALESCE(R.MAKSMATA_KM_MAKSUST_VAL, 0)) AS MAKSMATA_ALUNE_SUMMA, "
        "CAST(SUM(COALESCE(R.MAKSMATA_KM_MAKSUST_VAL, 0) * M.MAAR / 100) AS NUMERIC(18,2)) "
        "AS MAKSMATA_MAKSU_SUMMA "
        "FROM L_DOK_READ R JOIN KM_MAARAD M ON M.KM_ID = R.KM_ID "
        "WHERE R.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
        "GROUP BY R.KM_ID, COALESCE(R.RIDA_KMS_ERI, 0) ORDER BY R.KM_ID, 2");
}

void fillVatLinesFromRows(zq::db::QueryDataSet& lines, zq::db::Query& q, int headId) {
    q.close();
    q.setParam(QStringLiteral("L_DOK_HEAD_ID"), headId);
    q.open();
    static const char* const kColumns[] = {"KM_ID",
                                           "KM_KMS_ERI",
                                           "ALUNE_SUMMA",
                                           "MAKSU_SUMMA",
                                           "ETTEM_ALUNE_SUMMA",
                                           "ETTEM_MAKSU_SUMMA",
                                           "MAKSMATA_ALUNE_SUMMA",
                                           "MAKSMATA_MAKSU_SUMMA"};
    std::vector<QVariantList> groups;
    while (q.next()) {
        QVariantList values;
        for (const char* column : kColumns)
            values << q.value(QLatin1String(column));
        groups.push_back(std::move(values));
    }
    q.close();
    // Each post writes its line through the lines' update statements and
    // totals the lines again.
    for (const QVariantList& values : groups) {
        lines.append();
        for (int i = 0; i < values.size(); ++i)
            lines.setValue(QLatin1String(kColumns[i]), values[i]);
        lines.post();
    }
}

} // namespace zq::stockdocs
