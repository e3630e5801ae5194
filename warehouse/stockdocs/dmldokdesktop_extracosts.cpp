// Extra costs in the rows' costs: on confirm, the cost extras of the
// document in the base currency (its rows of extra-cost items and the
// extra costs linked from cost documents) are shared by value over the
// rows of goods, and each goods row's incoming unit cost becomes its
// discounted total plus its share, divided by its quantity.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "warehouse/stockdocs/extracostshare.h"

namespace zq::stockdocs {

namespace {

// Whether the document brings goods into a warehouse: its rows' incoming
// cost is what the goods cost it.
bool receivesStock(const zq::db::DataSet& head) {
    return head.fieldByName(QStringLiteral("SIHT_LADU")).asInteger() > 0 &&
           head.fieldByName(QStringLiteral("MUUDAB_LADU")).asInteger() == 1;
}

} // namespace

void TdmLDokDesktop::shareExtraCosts() {
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!rows.isActive() || rows.isEmpty() || !head.isActive())
        return;
    const zq::Decimal extras = head.fieldByName(QStringLiteral("SOETUSE_LISAKULUD")).asDecimal();
    if (extras.isZero() && !receivesStock(head))
        return;
    const zq::db::Field& art = rows.fieldByName(QStringLiteral("ART_ID"));
    const zq::db::Field& kogus = rows.fieldByName(QStringLiteral("KOGUS"));
    const zq::db::Field& sood = rows.fieldByName(QStringLiteral("KOKKU_SOOD"));
    zq::db::Field& soetus = rows.fieldByName(QStringLiteral("SOETUS_SISSE"));
    // Goods rows with a quantity carry a cost; rows of extra-cost items are
    // what is shared and carry none themselves.
    std::vector<zq::Decimal> values;
    std::vector<bool> goods;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString artId = art.asString().trimmed();
        const zq::journal::ArtData* item = artId.isEmpty() ? nullptr : Caches().GetArtData(artId);
        const bool good = (!item || item->LISAKULU_OPT == 0) && !kogus.asDecimal().isZero();
        goods.push_back(good);
        values.push_back(good ? sood.asDecimal() : zq::Decimal());
    }
    const std::vector<zq::Decimal> shares = shareByValue(values, extras);
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    };
    // The shares are exact to the cent and are what the rows keep: the
    // form's own cost formula, which shares without rounding, does not
    // write over them while the rows and totals are brought up to date.
    Restore keepShares{m_formulaWriting, m_formulaWriting};
    m_formulaWriting = true;
    bool changed = false;
    {
        // One recalculation after all rows, not one per row.
        Restore restore{m_suppressRecalc, m_suppressRecalc};
        m_suppressRecalc = true;
        size_t i = 0;
        for (rows.first(); !rows.eof(); rows.next(), ++i) {
            const zq::Decimal cost =
                goods[i] ? (values[i] + shares[i]).divided(kogus.asDecimal(), 4) : zq::Decimal(0, 4);
            if (soetus.asDecimal() == cost)
                continue;
            rows.edit();
            soetus.setAsDecimal(cost);
            rows.post();
            changed = true;
        }
    }
    if (changed)
        RecalcRows();
}

} // namespace zq::stockdocs
