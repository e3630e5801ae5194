// The field rules of the rows and the running totals of a stock document:
// every row change recomputes the row's amounts, the taxable amounts by VAT
// rate and special code, and the head's totals.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

namespace zq::stockdocs {

namespace {

const zq::Decimal kSada = zq::Decimal::fromInt(100);
const zq::Decimal kYks = zq::Decimal::fromInt(1);

zq::Decimal cents(const zq::Decimal& v) {
    return v.divided(kYks, 2);
}

zq::Decimal dec(const zq::db::DataSet& ds, const char* name) {
    return ds.fieldByName(QLatin1String(name)).asDecimal();
}

} // namespace

zq::Decimal TKMMaksustatav::kmVal() const {
    return cents(kmMaksustVal * maar).divided(kSada, 2);
}

zq::Decimal TKMMaksustatav::km() const {
    return cents(kmMaksust * maar).divided(kSada, 2);
}

void TKMMaksustatav::clearSums() {
    kmMaksust = kmMaksustVal = ettemKmMaksust = ettemKmMaksustVal = maksmataKmMaksust =
        maksmataKmMaksustVal = {};
}

zq::Decimal TdmLDokDesktop::kmMaar(int kmId) {
    if (kmId <= 0)
        return {};
    if (auto it = m_kmMaarad.find(kmId); it != m_kmMaarad.end())
        return it->second;
    trKanne().ensureStarted();
    const QVariant v =
        zq::db::selectValue(trKanne(), QStringLiteral("SELECT MAAR FROM KM_MAARAD WHERE KM_ID = :ID"),
                            {{QStringLiteral("ID"), kmId}});
    const zq::Decimal maar = zq::Decimal::fromVariant(v).value_or(zq::Decimal());
    m_kmMaarad[kmId] = maar;
    return maar;
}

// A row's own amounts before it is written: the total of quantity and
// price when none was typed, the discounted total, and the taxable amount
// of a row with a VAT rate; base-currency columns at the document's rate.
void TdmLDokDesktop::calcRowAmounts(zq::db::DataSet& row) {
    const zq::Decimal kogus = dec(row, "KOGUS");
    const zq::Decimal hind = dec(row, "HIND_VAL");
    zq::Decimal kokku = dec(row, "KOKKU_VAL");
    if (kokku.isZero() && !kogus.isZero() && !hind.isZero())
        kokku = cents(kogus * hind);
    const zq::Decimal soodustus = dec(row, "SOODUSTUS");
    const zq::Decimal sood = cents(kokku - (kokku * soodustus).divided(kSada, 4));
    const zq::Decimal kurss = m_kurss.isZero() ? kYks : m_kurss;
    row.fieldByName(QStringLiteral("KOKKU_VAL")).setAsDecimal(kokku);
    row.fieldByName(QStringLiteral("KOKKU_SOOD_VAL")).setAsDecimal(sood);
    row.fieldByName(QStringLiteral("HIND")).setAsDecimal((hind * kurss).divided(kYks, 4));
    row.fieldByName(QStringLiteral("KOKKU")).setAsDecimal(cents(kokku * kurss));
    row.fieldByName(QStringLiteral("KOKKU_SOOD")).setAsDecimal(cents(sood * kurss));
    zq::db::Field& kmId = row.fieldByName(QStringLiteral("KM_ID"));
    const QString art = row.fieldByName(QStringLiteral("ART_ID")).asString().trimmed();
    if (kmId.isNull() && !art.isEmpty()) {
        // A new row takes its item's VAT rate.
        const QVariant itemKm = zq::db::selectValue(
            trKanne(), QStringLiteral("SELECT KM_ID FROM ARTIKKEL WHERE ART_ID = :ART_ID"),
            {{QStringLiteral("ART_ID"), art}});
        if (!itemKm.isNull())
            kmId.setValue(itemKm);
    }
    const bool taxed = !kmId.isNull();
    row.fieldByName(QStringLiteral("KM_MAKSUST_VAL")).setAsDecimal(taxed ? sood : zq::Decimal());
    row.fieldByName(QStringLiteral("KM_MAKSUST")).setAsDecimal(taxed ? cents(sood * kurss) : zq::Decimal());
}

void TdmLDokDesktop::RecalcRows() {
    if (m_suppressRecalc)
        return;
    for (auto& entry : m_kmMaksustatav)
        entry.clearSums();
    m_sums.clear();
    m_poordKmItems = false;
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    if (rows.isActive() && !rows.isEmpty()) {
        const int at = rows.recNo();
        rows.disableControls();
        for (rows.first(); !rows.eof(); rows.next()) {
            for (const char* c :
                 {"HIND", "HIND_VAL", "KOGUS", "KOKKU", "KOKKU_VAL", "KOKKU_SOOD", "KOKKU_SOOD_VAL",
                  "KM_MAKSUST", "KM_MAKSUST_VAL", "ETTEM_KM_MAKSUST", "ETTEM_KM_MAKSUST_VAL",
                  "MAKSMATA_KM_MAKSUST", "MAKSMATA_KM_MAKSUST_VAL", "SOODUSTUS"})
                m_sums[QLatin1String(c)] += dec(rows, c);
            const int kmId = rows.fieldByName(QStringLiteral("KM_ID")).asInteger();
            const int kmsEri = rows.fieldByName(QStringLiteral("RIDA_KMS_ERI")).asInteger();
            const zq::Decimal maar = kmMaar(kmId);
            if (!maar.isZero() && kmsEri > 2)
                m_poordKmItems = true;
            auto it =
                std::find_if(m_kmMaksustatav.begin(), m_kmMaksustatav.end(),
                             [&](const TKMMaksustatav& e) { return e.kmId == kmId && e.kmsEri == kmsEri; });
            if (it == m_kmMaksustatav.end()) {
                m_kmMaksustatav.push_back({kmId, kmsEri, maar});
                it = m_kmMaksustatav.end() - 1;
            }
            it->kmMaksust += dec(rows, "KM_MAKSUST");
            it->kmMaksustVal += dec(rows, "KM_MAKSUST_VAL");
            it->ettemKmMaksust += dec(rows, "ETTEM_KM_MAKSUST");
            it->ettemKmMaksustVal += dec(rows, "ETTEM_KM_MAKSUST_VAL");
            it->maksmataKmMaksust += dec(rows, "MAKSMATA_KM_MAKSUST");
            it->maksmataKmMaksustVal += dec(rows, "MAKSMATA_KM_MAKSUST_VAL");
        }
        if (at > 0)
            rows.setRecNo(at);
        rows.enableControls();
    }
    writeHeadTotals();
    if (OnRowsRecalculated)
        OnRowsRecalculated();
}

zq::Decimal TdmLDokDesktop::Sum(const QString& column) const {
    auto it = m_sums.find(column);
    return it == m_sums.end() ? zq::Decimal() : it->second;
}

// The head's totals from the rows of an editable version: goods, VAT and
// reverse-charged VAT by rate, the totals with VAT and the amount to pay.
void TdmLDokDesktop::writeHeadTotals() {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    const int state = GetState();
    if (state != 3 && state != 5)
        return;
    zq::Decimal km, kmVal, poord, poordVal, maksust, maksustVal, maksustKm, maksustKmVal;
    for (const auto& e : m_kmMaksustatav) {
        if (e.poordKm()) {
            poord += e.km();
            poordVal += e.kmVal();
        } else {
            km += e.km();
            kmVal += e.kmVal();
            maksustKm += e.km();
            maksustKmVal += e.kmVal();
        }
        maksust += e.kmMaksust;
        maksustVal += e.kmMaksustVal;
    }
    const zq::Decimal kaubad = Sum(QStringLiteral("KOKKU_SOOD"));
    const zq::Decimal kaubadVal = Sum(QStringLiteral("KOKKU_SOOD_VAL"));
    const std::pair<const char*, zq::Decimal> values[] = {
        {"KAUBAD_KOKKU", kaubad},
        {"KAUBAD_KOKKU_VAL", kaubadVal},
        {"KOKKU_KM_TA", kaubad},
        {"KOKKU_KM_TA_VAL", kaubadVal},
        {"KAIBEMAKS", km},
        {"KAIBEMAKS_VAL", kmVal},
        {"POORDKM", poord},
        {"POORDKM_VAL", poordVal},
        {"KOKKU_KM_MAKSUST", maksust},
        {"KOKKU_KM_MAKSUST_VAL", maksustVal},
        {"KOKKU_KM_MAKSUST_KAIBEMAKS", maksustKm},
        {"KOKKU_KM_MAKSUST_KAIBEMAKS_VAL", maksustKmVal},
        {"KOKKU_KM_MAKSUST_POORDKM", poord},
        {"KOKKU_KM_MAKSUST_POORDKM_VAL", poordVal},
        {"KOKKU_KMGA", kaubad + km},
        {"KOKKU_KMGA_VAL", kaubadVal + kmVal},
        {"KOIK_KOKKU", kaubad + km},
        {"KOIK_KOKKU_VAL", kaubadVal + kmVal},
        {"DOK_TASUMISELE_KUULUB", kaubad + km},
        {"DOK_TASUMISELE_KUULUB_VAL", kaubadVal + kmVal},
    };
    bool changed = false;
    for (const auto& [name, value] : values)
        changed = changed || !(head.fieldByName(QLatin1String(name)).asDecimal() == value);
    const bool domestic = m_poordKmItems;
    changed = changed || head.fieldByName(QStringLiteral("DOK_KMS_ERI")).asInteger() != (domestic ? 3 : 0);
    if (!changed)
        return;
    const bool wasEditing = head.isEditing();
    if (!wasEditing)
        head.edit();
    for (const auto& [name, value] : values)
        head.fieldByName(QLatin1String(name)).setAsDecimal(value);
    head.setValue(QStringLiteral("DOK_KMS_ERI"), domestic ? 3 : 0);
    if (!wasEditing)
        head.post();
}

} // namespace zq::stockdocs
