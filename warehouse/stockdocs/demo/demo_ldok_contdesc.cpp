#include "warehouse/stockdocs/demo/demo_ldok_contdesc.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "ui/framework/formdesc_ldok.h"

#include <QBuffer>

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::autopost::demo::addDemoVariable;
using zq::autopost::demo::contDescHex;
using zq::autopost::demo::sqlQuoted;
using zq::util::VarData;

namespace zq::stockdocs::demo {

namespace {

// A hidden row variable computed once per row from its formula.
void addRowFormula(ContVarGroup& group, const QString& name, const QString& label, int type,
                   const QString& formula) {
    auto& var = addDemoVariable(group, name, label, type);
    var.Hidden = true;
    var.DefaultValue = formula;
}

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
    // The entry's partner is the document's: the VAT return's annex names
    // the buyer or seller of an invoice by it when the partner has no
    // sub-account on the receivable or payable account.
    desc->Header.PartNimiVar = QStringLiteral("PART_ID.PART_NIMI");
    return desc;
}

// The row of the partner's receivable or payable: on the partner's own
// sub-account of the account, with the invoice as a new reference named by
// the sub-account and the document's number, so that the sub-ledger and the
// VAT return's annex see the invoice.
TRowDesc& addPartnerRow(ContVarGroup& group, const QString& name, const QString& konto, const QString& text) {
    const QString allkonto = QStringLiteral("PART_ID.ALLKONTO_NR.") + konto;
    addDemoVariable(group, QStringLiteral("PART_ID"), QStringLiteral("Partner"), VarData::Int);
    addDemoVariable(group, allkonto, QStringLiteral("Partneri allkonto"), VarData::Int);
    TRowDesc& row = addRow(group, name, konto, text);
    row.Allkonto = QStringLiteral("<#") + allkonto + QStringLiteral("#>");
    row.ViiteOtsing = static_cast<qint32>(zq::autopost::TViiteOtsing::MakeNew);
    return row;
}

// The VAT of every row on a row of its own with the code of the row's rate:
// the VAT return reads its output and input VAT by code, and a document of
// two rates must not post them as one amount. The document rounds its VAT
// per rate and the rows per row; the summary's row takes the cents between
// them, so the entry balances with the receivable or payable of the
// document's own total. The entry's totals are in the base currency, as the
// demo's stock invoices are.
void addVatRows(ContDesc& desc, ContVarGroup& rows, const QString& name, const QString& konto,
                const QString& text, bool debit) {
    addDemoVariable(rows, QStringLiteral("RIDA_KM_MAKSUST_VAL"), QStringLiteral("Rea maksustatav summa"),
                    VarData::Double);
    addRowFormula(rows, QStringLiteral("RIDA_KM_PROTSENT"), QStringLiteral("Rea käibemaksu protsent"),
                  VarData::Double, QStringLiteral("$KM_MAAR(RIDA_KM_ID)"));
    TRowDesc& row = addRow(rows, name, konto, text);
    (debit ? row.DSumma : row.KSumma) = QStringLiteral("RIDA_KM_MAKSUST_VAL*RIDA_KM_PROTSENT/100");
    row.UseCond = QStringLiteral("RIDA_KM_MAKSUST_VAL*RIDA_KM_PROTSENT<>0");
    row.KMMaar = QStringLiteral("$KM_KOOD(RIDA_KM_ID)");

    auto* summary = new ContVarGroup(QStringLiteral("SUMMARY_GROUP"));
    desc.Groups.Add(summary);
    const QString more = QStringLiteral("$Y$_TOTAL_D-$Y$_TOTAL_K");
    const QString less = QStringLiteral("$Y$_TOTAL_K-$Y$_TOTAL_D");
    TRowDesc& up = addRow(*summary, name + QStringLiteral("_YMARDUS"), konto, text);
    up.KSumma = more;
    up.UseCond = more + QStringLiteral(">0.004");
    TRowDesc& down = addRow(*summary, name + QStringLiteral("_YMARDUS_D"), konto, text);
    down.DSumma = less;
    down.UseCond = less + QStringLiteral(">0.004");
}

// Where a zero-rated sale to another member state posts its revenue: on the
// EU revenue account of the item's account class, or on the company's own
// accounts of the EU sales list, goods apart from services.
enum class EuRevenue { ItemClass, GoodsAndServices };

// A sales invoice from stock. The sale within the EU posts as the domestic
// one: which rows are zero-rated the transaction rules decide per row.
std::unique_ptr<ContDesc> salesDescription(const QString& name, const QString& comment, EuRevenue euRevenue) {
    ContVarGroup* group = nullptr;
    auto desc = invoiceDescription(name, comment, group);
    addDemoVariable(*group, QStringLiteral("PART_KOHT_ID"), QStringLiteral("Tarnekoht"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("TARNE_T_ID"), QStringLiteral("Tarnetingimus"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("TARNE_T_ID.MTAMVV"),
                    QStringLiteral("Kaup toimetatakse teise liikmesriiki"), VarData::Int);
    const QString text = QStringLiteral("Müügiarve <#DOK_NR#>");
    addPartnerRow(*group, QStringLiteral("NOUE"), QStringLiteral("1200"), text).DSumma =
        QStringLiteral("KOIK_KOKKU_VAL");

    // Every row posts its own revenue by its item's account class, and the
    // cost of the goods it takes out of stock.
    auto* rows = new ContVarGroup(QStringLiteral("ARVE_READ"));
    desc->Groups.Add(rows);
    addDemoVariable(*rows, QStringLiteral("RIDA_ART_ID"), QStringLiteral("Artikkel"), VarData::String);
    addDemoVariable(*rows, QStringLiteral("RIDA_KOGUS"), QStringLiteral("Kogus"), VarData::Double);
    addDemoVariable(*rows, QStringLiteral("RIDA_LAHTE_LADU"), QStringLiteral("Ladu"), VarData::Int);
    addDemoVariable(*rows, QStringLiteral("RIDA_KOKKU_SOOD_VAL"), QStringLiteral("Rea summa käibemaksuta"),
                    VarData::Double);
    addDemoVariable(*rows, QStringLiteral("RIDA_KM_ID"), QStringLiteral("Rea käibemaksumäär"),
                    VarData::String);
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
    // The turnover lines of the VAT return read the revenue by its code.
    tulu.KMMaar = QStringLiteral("$KM_KOOD(RIDA_KM_ID)");
    const auto addEuRevenue = [&](const QString& rowName, const QString& konto, const QString& condition) {
        TRowDesc& tuluEl = addRow(*rows, rowName, konto, text + QStringLiteral(", ühendusesisene käive"));
        tuluEl.KSumma = QStringLiteral("RIDA_KOKKU_SOOD_VAL");
        tuluEl.UseCond = condition;
        tuluEl.KMMaar = QStringLiteral("$KM_KOOD(RIDA_KM_ID)");
    };
    if (euRevenue == EuRevenue::ItemClass) {
        addEuRevenue(QStringLiteral("TULU_EL"), QStringLiteral("$ART_TULUKONTO_EL(RIDA_ART_ID)"), elMyyk);
    } else {
        // Goods are the stocked items: the EU sales list and the VAT return
        // declare them apart from the services.
        addRowFormula(*rows, QStringLiteral("LADUSTATUD"), QStringLiteral("Laokaup"), VarData::Int,
                      QStringLiteral("$ART_LADUSTATUD(RIDA_ART_ID)"));
        addEuRevenue(QStringLiteral("TULU_EL"), QStringLiteral("4010"),
                     elMyyk + QStringLiteral(" & LADUSTATUD<>0"));
        addEuRevenue(QStringLiteral("TULU_EL_TEENUS"), QStringLiteral("4020"),
                     elMyyk + QStringLiteral(" & LADUSTATUD=0"));
    }
    TRowDesc& kulu =
        addRow(*rows, QStringLiteral("KULU"), QStringLiteral("$ART_KULUKONTO(RIDA_ART_ID)"), text);
    kulu.DSumma = QStringLiteral("SOETUS");
    kulu.UseCond = QStringLiteral("SOETUS<>0");
    TRowDesc& kaup =
        addRow(*rows, QStringLiteral("KAUP"), QStringLiteral("$ART_LAOKONTO(RIDA_ART_ID)"), text);
    kaup.KSumma = QStringLiteral("SOETUS");
    kaup.UseCond = QStringLiteral("SOETUS<>0");
    addVatRows(*desc, *rows, QStringLiteral("KM"), QStringLiteral("2260"), text, false);
    desc->Header.KandeSelgitus = text;
    return desc;
}

} // namespace

std::unique_ptr<ContDesc> stockSalesDescription() {
    return salesDescription(
        QStringLiteral("Laomüük 24%"),
        QStringLiteral(
            "Müügiarve laost: nõue ostja vastu, müügitulu artikli kontoklassi järgi (ühendusesisene "
            "käive oma kontole), käibemaks ja müüdud kauba soetusmaksumus"),
        EuRevenue::ItemClass);
}

std::unique_ptr<ContDesc> stockEuSalesDescription() {
    return salesDescription(
        QStringLiteral("Laomüük EL-i"),
        QStringLiteral("Müük teise liikmesriiki laost: nõue ostja vastu, ühendusesisene käive 0% kaupade "
                       "(4010) ja teenuste (4020) EL-i müügi kontole (käibemaksukohustuslasest ostjale, kaup "
                       "viiakse teise liikmesriiki), muu käive ja "
                       "käibemaks nagu kodumaisel müügil, müüdud kauba soetusmaksumus"),
        EuRevenue::GoodsAndServices);
}

std::unique_ptr<ContDesc> stockPurchaseDescription() {
    ContVarGroup* group = nullptr;
    auto desc = invoiceDescription(
        QStringLiteral("Laoost 24%"),
        QStringLiteral("Ostuarve lattu: kaubad ja sisendkäibemaks, võlg tarnijale"), group);
    const QString text = QStringLiteral("Ostuarve <#DOK_NR#>");
    addRow(*group, QStringLiteral("KAUP"), QStringLiteral("1400"), text).DSumma =
        QStringLiteral("KOKKU_KM_TA_VAL");
    addPartnerRow(*group, QStringLiteral("VOLG"), QStringLiteral("2000"), text).KSumma =
        QStringLiteral("KOIK_KOKKU_VAL");
    auto* rows = new ContVarGroup(QStringLiteral("ARVE_READ"));
    desc->Groups.Add(rows);
    addDemoVariable(*rows, QStringLiteral("RIDA_KM_ID"), QStringLiteral("Rea käibemaksumäär"),
                    VarData::String);
    addVatRows(*desc, *rows, QStringLiteral("SISEND_KM"), QStringLiteral("1260"), text, true);
    desc->Header.KandeSelgitus = text;
    return desc;
}

QString demoUpdateSql() {
    QString sql = QStringLiteral(
        "-- The stock sales and purchase invoices of \"Demo OÜ\" (\"Laomüük 24%\",\n"
        "-- \"Laoost 24%\", \"Laomüük EL-i\") put the document's partner on the entry's\n"
        "-- head, so that the VAT return's annex names the buyer or the seller of each\n"
        "-- invoice also where the partner has no sub-account on the receivable or\n"
        "-- payable account. The descriptions replace the stored ones.\n"
        "-- Written by the program ldok_contdesc_demo_gen; do not edit the streams by hand.\n\n");
    const std::pair<int, std::unique_ptr<ContDesc>> items[] = {{kSalesKontId, stockSalesDescription()},
                                                               {kPurchaseKontId, stockPurchaseDescription()},
                                                               {kEuSalesKontId, stockEuSalesDescription()}};
    for (const auto& [kontId, desc] : items)
        sql += QStringLiteral("UPDATE KONTEERINGUD SET KONT_SISU =\n    X'%1'\n    WHERE KONT_ID = %2;\n")
                   .arg(contDescHex(*desc))
                   .arg(kontId);
    return sql;
}

QString euSaleFormSql() {
    const QString title = QStringLiteral("Müük EL-i");
    zq::ui::LDokForm form;
    zq::ui::LDokForm::FillDefaultLayout(form, 1);
    form.caption = title;
    form.name = title;
    // Fixed dates: the script is the same whenever it is written.
    const QDateTime made(QDate(2027, 1, 2), QTime(9, 0));
    form.setCreated(made);
    form.SetModified(made);
    // The sales layout takes the buyer's own default term; a sale of this
    // type moves the goods to another member state whoever the buyer is.
    zq::ui::TFormControlDesc* term = form.findControl(QStringLiteral("TARNE_T_ID"));
    Q_ASSERT(term);
    term->formula = QString::number(kIntraCommunitySupplyTerm);
    // The rows take the rate of the sale (buyer, delivery term, warehouse),
    // not the item's home rate of the sales layout: the zero rate of an
    // intra-Community supply.
    zq::ui::TGridDesc* rows = form.findGrid(QStringLiteral("L_DOK_READ"));
    Q_ASSERT(rows);
    zq::ui::TGridColDesc* rate = rows->findColumn(QStringLiteral("KM_ID"));
    Q_ASSERT(rate);
    rate->formula =
        QStringLiteral("$ART_KM_ID_TEHING(ART_ID; PART_ID; PART_KOHT_ID; TARNE_T_ID; LAHTE_LADU; DOK_KUUP)");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    form.SaveToStream(buffer);
    return QStringLiteral(
               "-- The sale to another member state (\"Müük EL-i\") of \"Demo OÜ\" opens with the\n"
               "-- built-in sales layout whose delivery term starts as \"Ühendusesisene tarne\"\n"
               "-- and whose rows take the rate of the sale: a new document of the type is\n"
               "-- zero-rated without the user picking the term.\n"
               "-- Written by the program ldok_contdesc_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 2, %2,\n"
               "    X'%3');\n"
               "UPDATE TEH_LIIK SET EKR_VORMI_ID = %1, EKR_OMA = 2 WHERE DOK_TYYP_KOOD = 'MYA' AND "
               "TEH_LIIK_KOOD = "
               "'MYAEL';\n"
               "SET GENERATOR VORM_ID_GEN TO %1;\n")
        .arg(kEuSaleFormId)
        .arg(sqlQuoted(title), QString::fromLatin1(bytes.toHex().toUpper()));
}

} // namespace zq::stockdocs::demo
