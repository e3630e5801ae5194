// The rows' costs on confirm. Extra costs: the cost extras of the document
// in the base currency (its rows of extra-cost items and the extra costs
// linked from cost documents) are shared by value over the rows of goods,
// and each goods row's incoming unit cost becomes its discounted total plus
// its share, divided by its quantity. Goods leaving a warehouse carry their
// cost at the warehouse's average unit cost.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ui/framework/formdesc.h"
#include "warehouse/stockdocs/extracostshare.h"

#include <map>
#include <utility>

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

bool TdmLDokDesktop::issuesCostedHere() const {
    const zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!head.isActive() || head.fieldByName(QStringLiteral("MUUDAB_LADU")).asInteger() != 1)
        return false;
    const zq::ui::TGridDesc* grid = m_form ? m_form->findGrid(QStringLiteral("L_DOK_READ")) : nullptr;
    const zq::ui::TGridColDesc* column = grid ? grid->findColumn(QStringLiteral("SOETUS_VALJA")) : nullptr;
    return !column || column->formula.trimmed().isEmpty();
}

std::optional<zq::Decimal> TdmLDokDesktop::issueCost(const QString& artId, int ladu, const zq::Decimal& qty,
                                                     const QDate& kuup) {
    const zq::journal::ArtData* item = artId.isEmpty() ? nullptr : Caches().GetArtData(artId);
    if (!item || !item->LADUSTATUD || item->LISAKULU_OPT != 0 || ladu <= 0)
        return std::nullopt;
    // An item comes back on many rows of one document: its unit cost in a
    // warehouse on the document's date is asked once (what the rows' costs
    // are set to here is no receipt the cost counts).
    const auto key = std::make_tuple(artId, ladu, kuup);
    auto known = m_issueUnits.find(key);
    if (known == m_issueUnits.end()) {
        zq::db::Query& unitCost =
            prepared(QStringLiteral("SELECT YHIKU_SOETUS FROM INV_YHIKU_SOETUS(:ART_ID, :LADU_ID, :KUUP)"));
        unitCost.close();
        unitCost.setParam(QStringLiteral("ART_ID"), artId);
        unitCost.setParam(QStringLiteral("LADU_ID"), ladu);
        unitCost.setParam(QStringLiteral("KUUP"), kuup);
        unitCost.open();
        const zq::Decimal unit = unitCost.next()
                                     ? zq::Decimal::fromVariant(unitCost.value(0)).value_or(zq::Decimal())
                                     : zq::Decimal();
        unitCost.close();
        known = m_issueUnits.emplace(key, unit).first;
    }
    return (qty * known->second).rescaled(2).rescaled(4);
}

void TdmLDokDesktop::costIssues() {
    // The unit costs asked while the rows were added serve only the
    // document they were asked for, and only this once.
    if (m_issueUnitsFor != m_openId)
        m_issueUnits.clear();
    struct Forget {
        TdmLDokDesktop& engine;
        ~Forget() {
            engine.m_issueUnits.clear();
            engine.m_issueUnitsFor = 0;
        }
    } forget{*this};
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!rows.isActive() || rows.isEmpty() || !issuesCostedHere())
        return;
    const QDate kuup = head.fieldByName(QStringLiteral("DOK_KUUP")).asDate();
    const int headLahte = head.fieldByName(QStringLiteral("LAHTE_LADU")).asInteger();
    const zq::db::Field& art = rows.fieldByName(QStringLiteral("ART_ID"));
    const zq::db::Field& kogus = rows.fieldByName(QStringLiteral("KOGUS"));
    const zq::db::Field& erinev = rows.fieldByName(QStringLiteral("LAHTE_LADU_ERINEV"));
    const zq::db::Field& rowLahte = rows.fieldByName(QStringLiteral("LAHTE_LADU"));
    zq::db::Field& soetus = rows.fieldByName(QStringLiteral("SOETUS_VALJA"));
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    };
    Restore keepCosts{m_formulaWriting, m_formulaWriting};
    m_formulaWriting = true;
    zq::Decimal total(0, 4);
    bool any = false;
    {
        Restore restore{m_suppressRecalc, m_suppressRecalc};
        m_suppressRecalc = true;
        for (rows.first(); !rows.eof(); rows.next()) {
            const int ladu = erinev.asInteger() == 1 ? rowLahte.asInteger() : headLahte;
            const std::optional<zq::Decimal> cost =
                issueCost(art.asString().trimmed(), ladu, kogus.asDecimal(), kuup);
            if (!cost)
                continue;
            any = true;
            total += *cost;
            // A row costed as it was added is not written again.
            if (soetus.asDecimal() == *cost)
                continue;
            rows.edit();
            soetus.setAsDecimal(*cost);
            rows.post();
        }
    }
    if (!any)
        return;
    zq::db::Field& kaubaSoetus = head.fieldByName(QStringLiteral("KAUBA_SOETUS"));
    if (kaubaSoetus.asDecimal() == total)
        return;
    head.edit();
    kaubaSoetus.setAsDecimal(total);
    head.post();
}

} // namespace zq::stockdocs
