/*
 * Refuses a stock document before it is confirmed, with the text of the first check that fails.
 * The production check walks the rows and the others read only the head. Only a tellOpt of 21
 * leads to the walk, which moves the rows' cursor.
 */
#include "warehouse/stockdocs/ldokconfirmchecks.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::stockdocs {

bool IsValuutaKehtiv(const QString& valKood, const QDate& date) {
    // Without a valid date the kroon passes too, as does a blank code.
    return !(valKood.trimmed() == QStringLiteral("EEK") && date.isValid() && date >= QDate(2011, 1, 1));
}

namespace {

int mainOutputs(zq::db::DataSet& rows) {
    int count = 0;
    if (!rows.isActive() || rows.isEmpty())
        return 0;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.value(QStringLiteral("TOOTM_VALJUND")).toInt() == 2)
            ++count;
    rows.first();
    return count;
}

zq::Decimal dec(zq::db::DataSet& ds, const char* name) {
    zq::db::Field* f = ds.findField(QLatin1String(name));
    return f ? f->asDecimal() : zq::Decimal();
}

} // namespace

TLDokConfirmRefusal CheckLDokBeforeConfirm(posting::LDokFullDesc& description, zq::db::DataSet& head,
                                           zq::db::DataSet& rows) {
    if (description.tellOpt == 21 && mainOutputs(rows) > 1)
        return {_("Mitu tootmise põhiväljundit samaaegselt ei ole toetatud")};
    const QDate kuup = head.value(QStringLiteral("DOK_KUUP")).toDate();
    for (const char* name : {"VAL_KOOD", "PVAL_KOOD"}) {
        const QString kood = head.value(QLatin1String(name)).toString().trimmed();
        if (!IsValuutaKehtiv(kood, kuup))
            return {_("Valuuta '") + kood + _("' on kasutuselt kõrvaldatud")};
    }
    const zq::Decimal maksis = dec(head, "KLIENT_MAKSIS_VAL");
    if (!maksis.isZero()) {
        // The change handed back lowers what was paid: a total of 100, 120 paid, 20 returned and
        // no prepayment leave 0 and pass. Any other rest at two decimals is refused, above or
        // below zero.
        const zq::Decimal rest = dec(head, "KOIK_KOKKU_VAL") - (maksis - dec(head, "KLIENDILE_TAGASI_VAL")) -
                                 dec(head, "ETTEMAKS_LAEKUNUD_VAL");
        if (!rest.divided(zq::Decimal::fromInt(1), 2).isZero())
            return {_("Osaline sularahamakse ei ole toetatud!")};
    }
    return {};
}

} // namespace zq::stockdocs
