#include "warehouse/stockdocs/demo/demo_ldok_contdesc.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::autopost::demo::addDemoVariable;
using zq::autopost::demo::contDescHex;
using zq::autopost::demo::sqlQuoted;
using zq::util::VarData;

namespace zq::stockdocs::demo {

namespace {

TRowDesc& addRow(ContVarGroup& group, const QString& name, const QString& konto, const QString& text) {
    TRowDesc& row = *group.Rows.Get(group.NewRow(-1));
    row.ReaNimi = name;
    row.Konto = konto;
    row.ReaString = text;
    return row;
}

// The head of a stock invoice: its date, due date, number and totals.
std::unique_ptr<ContDesc> invoiceDescription(const QString& name, const QString& comment,
                                             ContVarGroup*& group) {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = name;
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = comment;
    group = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(group);
    addDemoVariable(*group, QStringLiteral("DOK_KUUP"), QStringLiteral("Kuupäev"), VarData::Date).Required =
        true;
    addDemoVariable(*group, QStringLiteral("MAKSE_KUUP"), QStringLiteral("Maksetähtaeg"), VarData::Date);
    addDemoVariable(*group, QStringLiteral("DOK_NR"), QStringLiteral("Arve number"), VarData::Int).Required =
        true;
    addDemoVariable(*group, QStringLiteral("KOKKU_KM_TA_VAL"), QStringLiteral("Summa käibemaksuta"),
                    VarData::Double);
    addDemoVariable(*group, QStringLiteral("KAIBEMAKS_VAL"), QStringLiteral("Käibemaks"), VarData::Double);
    addDemoVariable(*group, QStringLiteral("KOIK_KOKKU_VAL"), QStringLiteral("Kokku"), VarData::Double);
    desc->Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.MakseKuupVar = QStringLiteral("MAKSE_KUUP");
    desc->Header.DefVal = QStringLiteral("EUR");
    desc->Header.DokTegNrVar = QStringLiteral("DOK_NR");
    return desc;
}

} // namespace

// A hidden row variable computed once per row from its formula.
void addRowFormula(ContVarGroup& group, const QString& name, const QString& label, int type,
                   const QString& formula) {
    auto& var = addDemoVariable(group, name, label, type);
    var.Hidden = true;
    var.DefaultValue = formula;
}

std::unique_ptr<ContDesc> stockSalesDescription() {
    ContVarGroup* group = nullptr;
    auto desc = invoiceDescription(
        QStringLiteral("Laomüük 24%"),
        QStringLiteral(
            "Müügiarve laost: nõue ostja vastu, müügitulu artikli kontoklassi järgi (ühendusesisene "
            "käive oma kontole), käibemaks ja müüdud kauba soetusmaksumus"),
        group);
    addDemoVariable(*group, QStringLiteral("PART_ID"), QStringLiteral("Partner"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("PART_KOHT_ID"), QStringLiteral("Tarnekoht"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("TARNE_T_ID"), QStringLiteral("Tarnetingimus"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("TARNE_T_ID.MTAMVV"),
                    QStringLiteral("Kaup toimetatakse teise liikmesriiki"), VarData::Int);
    const QString text = QStringLiteral("Müügiarve <#DOK_NR#>");
    addRow(*group, QStringLiteral("NOUE"), QStringLiteral("1200"), text).DSumma =
        QStringLiteral("KOIK_KOKKU_VAL");
    TRowDesc& km = addRow(*group, QStringLiteral("KM"), QStringLiteral("2260"), text);
    km.KSumma = QStringLiteral("KAIBEMAKS_VAL");
    km.UseCond = QStringLiteral("KAIBEMAKS_VAL<>0");

    // Every row posts its own revenue by its item's account class, and the
    // cost of the goods it takes out of stock.
    auto* rows = new ContVarGroup(QStringLiteral("ARVE_READ"));
    desc->Groups.Add(rows);
    addDemoVariable(*rows, QStringLiteral("RIDA_ART_ID"), QStringLiteral("Artikkel"), VarData::String);
    addDemoVariable(*rows, QStringLiteral("RIDA_KOGUS"), QStringLiteral("Kogus"), VarData::Double);
    addDemoVariable(*rows, QStringLiteral("RIDA_LAHTE_LADU"), QStringLiteral("Ladu"), VarData::Int);
    addDemoVariable(*rows, QStringLiteral("RIDA_KOKKU_SOOD_VAL"), QStringLiteral("Rea summa käibemaksuta"),
                    VarData::Double);
    addRowFormula(*rows, QStringLiteral("KM_ID_TEHING"), QStringLiteral("Tehingu käibemaksumäär"),
                  VarData::Int,
                  QStringLiteral("$ART_KM_ID_TEHING(RIDA_ART_ID; PART_ID; PART_KOHT_ID; TARNE_T_ID; "
                                 "RIDA_LAHTE_LADU; DOK_KUUP)"));
    // NULL when the stock is short or the item is being counted: the
    // warning is shown and the row posts no cost.
    addRowFormula(*rows, QStringLiteral("SOETUS"), QStringLiteral("Soetusmaksumus"), VarData::Double,
                  QStringLiteral("$LAO_SOETUS_SUMMA(RIDA_ART_ID; RIDA_LAHTE_LADU; DOK_KUUP; RIDA_KOGUS)"));
    // A sale moved to another member state that the rules take to the
    // demo's zero rate (KM_ID 5, "0") goes to a VAT-registered buyer there.
    const QString elMyyk = QStringLiteral("TARNE_T_ID.MTAMVV<>0 & KM_ID_TEHING=5");
    TRowDesc& tulu =
        addRow(*rows, QStringLiteral("TULU"), QStringLiteral("$ART_TULUKONTO(RIDA_ART_ID)"), text);
    tulu.KSumma = QStringLiteral("RIDA_KOKKU_SOOD_VAL");
    tulu.UseCond = QStringLiteral("!(") + elMyyk + QLatin1Char(')');
    TRowDesc& tuluEl =
        addRow(*rows, QStringLiteral("TULU_EL"), QStringLiteral("$ART_TULUKONTO_EL(RIDA_ART_ID)"),
               text + QStringLiteral(", ühendusesisene käive"));
    tuluEl.KSumma = QStringLiteral("RIDA_KOKKU_SOOD_VAL");
    tuluEl.UseCond = elMyyk;
    TRowDesc& kulu =
        addRow(*rows, QStringLiteral("KULU"), QStringLiteral("$ART_KULUKONTO(RIDA_ART_ID)"), text);
    kulu.DSumma = QStringLiteral("SOETUS");
    kulu.UseCond = QStringLiteral("SOETUS<>0");
    TRowDesc& kaup =
        addRow(*rows, QStringLiteral("KAUP"), QStringLiteral("$ART_LAOKONTO(RIDA_ART_ID)"), text);
    kaup.KSumma = QStringLiteral("SOETUS");
    kaup.UseCond = QStringLiteral("SOETUS<>0");
    desc->Header.KandeSelgitus = text;
    return desc;
}

std::unique_ptr<ContDesc> stockPurchaseDescription() {
    ContVarGroup* group = nullptr;
    auto desc = invoiceDescription(
        QStringLiteral("Laoost 24%"),
        QStringLiteral("Ostuarve lattu: kaubad ja sisendkäibemaks, võlg tarnijale"), group);
    const QString text = QStringLiteral("Ostuarve <#DOK_NR#>");
    addRow(*group, QStringLiteral("KAUP"), QStringLiteral("1400"), text).DSumma =
        QStringLiteral("KOKKU_KM_TA_VAL");
    TRowDesc& km = addRow(*group, QStringLiteral("SISEND_KM"), QStringLiteral("1260"), text);
    km.DSumma = QStringLiteral("KAIBEMAKS_VAL");
    km.UseCond = QStringLiteral("KAIBEMAKS_VAL<>0");
    addRow(*group, QStringLiteral("VOLG"), QStringLiteral("2000"), text).KSumma =
        QStringLiteral("KOIK_KOKKU_VAL");
    desc->Header.KandeSelgitus = text;
    return desc;
}

QString demoSql() {
    QString sql = QStringLiteral(
        "-- The posting descriptions of the stock sales and purchase invoices of\n"
        "-- \"Demo OÜ\", given to their transaction types.\n"
        "-- Written by the program ldok_contdesc_demo_gen; do not edit the streams by hand.\n\n");
    const struct {
        int kontId;
        std::unique_ptr<ContDesc> desc;
        const char* tehLiik;
    } items[] = {{kSalesKontId, stockSalesDescription(), "MYA"},
                 {kPurchaseKontId, stockPurchaseDescription(), "OSA"}};
    for (const auto& item : items)
        sql += QStringLiteral(
                   "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, %2,\n    X'%3');\n")
                   .arg(item.kontId)
                   .arg(sqlQuoted(item.desc->Name), contDescHex(*item.desc));
    for (const auto& item : items)
        sql += QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = %1, KONT_OMA = 2 WHERE TEH_LIIK_KOOD = '%2';\n")
                   .arg(item.kontId)
                   .arg(QLatin1String(item.tehLiik));
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n").arg(kPurchaseKontId);
    return sql;
}

} // namespace zq::stockdocs::demo
