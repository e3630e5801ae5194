#include "ledger/autopost/demo/demo_contdesc.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"

using zq::util::VarData;

namespace zq::autopost::demo {

namespace {

// One fixed time, so that the demo streams differ only in Modified.
QDateTime demoCreated() {
    return QDateTime(QDate(2025, 7, 1), QTime(9, 0));
}

// The invoice variables both descriptions share: date, due date, number,
// partner, net, VAT rate and the computed VAT and gross.
ContVarGroup& invoiceHeaderGroup(ContDesc& desc, const QString& partnerLabel) {
    auto* group = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(group);
    ContVariableDesc& kuup =
        addDemoVariable(*group, QStringLiteral("KUUP"), QStringLiteral("Kuupäev"), VarData::Date);
    kuup.Required = true;
    addDemoVariable(*group, QStringLiteral("MAKSE_KUUP"), QStringLiteral("Maksetähtaeg"), VarData::Date)
        .BaseDate = QStringLiteral("KUUP");
    addDemoVariable(*group, QStringLiteral("DOK_NR"), QStringLiteral("Arve number"), VarData::String)
        .Required = true;
    ContVariableDesc& partner =
        addDemoVariable(*group, QStringLiteral("PARTNER"), partnerLabel, VarData::String);
    partner.Required = true;
    partner.LookupSource = 3; // "Isik"
    ContVariableDesc& neto = addDemoVariable(*group, QStringLiteral("NETO"),
                                             QStringLiteral("Summa käibemaksuta"), VarData::Double);
    neto.Required = true;
    // A mandatory check holds when the entry must not be made.
    neto.CheckExpression = QStringLiteral("NETO=0");
    neto.CheckFailedMess = QStringLiteral("Arve summa puudub");
    addDemoVariable(*group, QStringLiteral("KM_PROTSENT"), QStringLiteral("Käibemaksu määr %"),
                    VarData::Double)
        .DefaultValue = QStringLiteral("24");
    ContVariableDesc& km =
        addDemoVariable(*group, QStringLiteral("KM"), QStringLiteral("Käibemaks"), VarData::Double);
    km.Hidden = true;
    km.DefaultValue = QStringLiteral("ROUNDCENT(NETO*KM_PROTSENT/100)");
    ContVariableDesc& bruto = addDemoVariable(*group, QStringLiteral("BRUTO"),
                                              QStringLiteral("Summa käibemaksuga"), VarData::Double);
    bruto.Hidden = true;
    bruto.DefaultValue = QStringLiteral("NETO+KM");
    return *group;
}

void fillInvoiceHeader(TransHeaderDesc& header, const QString& explanation) {
    header.KandeKuupVar = QStringLiteral("KUUP");
    header.DokKuupVar = QStringLiteral("KUUP");
    header.MakseKuupVar = QStringLiteral("MAKSE_KUUP");
    header.KandeSelgitus = explanation;
    header.DefVal = QStringLiteral("EUR");
    header.DokTegNrVar = QStringLiteral("DOK_NR");
    header.DokTegNimiVar = QStringLiteral("<#PARTNER#>");
    header.PartNimiVar = QStringLiteral("PARTNER");
    header.PartNimiKasutus = static_cast<qint32>(TValueUse::Name);
}

std::unique_ptr<ContDesc> invoiceDescription(const QString& name, const QString& comment) {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = name;
    desc->Created = demoCreated();
    desc->Comment = comment;
    return desc;
}

} // namespace

std::unique_ptr<ContDesc> salesDescription() {
    auto desc =
        invoiceDescription(QStringLiteral("Müügiarve 24%"),
                           QStringLiteral("Müügiarve: nõue ostja vastu, müügitulu ja käibemaks eraldi real"));
    ContVarGroup& group = invoiceHeaderGroup(*desc, QStringLiteral("Ostja"));
    const QString explanation = QStringLiteral("Arve <#DOK_NR#> <#PARTNER#>");
    TRowDesc& noue = addDemoRow(group, QStringLiteral("NOUE"), QStringLiteral("1200"));
    noue.ReaString = explanation;
    noue.DSumma = QStringLiteral("BRUTO");
    TRowDesc& tulu = addDemoRow(group, QStringLiteral("TULU"), QStringLiteral("4000"));
    tulu.ReaString = explanation;
    tulu.KSumma = QStringLiteral("NETO");
    TRowDesc& km = addDemoRow(group, QStringLiteral("KM"), QStringLiteral("2260"));
    km.UseCond = QStringLiteral("KM<>0");
    km.ReaString = QStringLiteral("Käibemaks, arve <#DOK_NR#>");
    km.KSumma = QStringLiteral("KM");
    km.KMMaar = QStringLiteral("24");
    fillInvoiceHeader(desc->Header, QStringLiteral("Müügiarve <#DOK_NR#>"));
    return desc;
}

std::unique_ptr<ContDesc> purchaseDescription() {
    auto desc =
        invoiceDescription(QStringLiteral("Ostuarve 24%"),
                           QStringLiteral("Ostuarve: kulu ja sisendkäibemaks eraldi real, võlg tarnijale"));
    ContVarGroup& group = invoiceHeaderGroup(*desc, QStringLiteral("Tarnija"));
    const QString explanation = QStringLiteral("Arve <#DOK_NR#> <#PARTNER#>");
    TRowDesc& kulu = addDemoRow(group, QStringLiteral("KULU"), QStringLiteral("5000"));
    kulu.ReaString = explanation;
    kulu.DSumma = QStringLiteral("NETO");
    TRowDesc& km = addDemoRow(group, QStringLiteral("SISEND_KM"), QStringLiteral("1260"));
    km.UseCond = QStringLiteral("KM<>0");
    km.ReaString = QStringLiteral("Sisendkäibemaks, arve <#DOK_NR#>");
    km.DSumma = QStringLiteral("KM");
    km.KMMaar = QStringLiteral("24");
    TRowDesc& volg = addDemoRow(group, QStringLiteral("VOLG"), QStringLiteral("2000"));
    volg.ReaString = explanation;
    volg.KSumma = QStringLiteral("BRUTO");
    fillInvoiceHeader(desc->Header, QStringLiteral("Ostuarve <#DOK_NR#>"));
    return desc;
}

std::vector<DemoTransactionType> demoTransactionTypes() {
    return {
        {QStringLiteral("MA"), QStringLiteral("MYYK24"), QStringLiteral("Müük 24% käibemaksuga"), 1, 2},
        {QStringLiteral("OA"), QStringLiteral("OST24"), QStringLiteral("Ost 24% käibemaksuga"), 2, 1},
    };
}

QString demoSql() {
    QString sql =
        QStringLiteral("-- The posting descriptions of \"Demo OÜ\" and the sales and purchase transaction\n"
                       "-- types that use them (RES_OPT 2: the buyer owes us, 1: we owe the supplier).\n"
                       "-- Written by the program contdesc_demo_gen; do not edit the streams by hand.\n\n");
    std::unique_ptr<ContDesc> descs[] = {salesDescription(), purchaseDescription()};
    const std::vector<DemoTransactionType> types = demoTransactionTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        sql += QStringLiteral(
                   "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, %2,\n    X'%3');\n")
                   .arg(types[i].kontId)
                   .arg(sqlQuoted(descs[i]->Name), contDescHex(*descs[i]));
    }
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n\n").arg(types.size());
    for (const DemoTransactionType& t : types)
        sql += QStringLiteral(
                   "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
                   "RES_OPT, AKTIIVNE)\n    VALUES (%1, %2, %3, %4, 2, %5, 1);\n")
                   .arg(sqlQuoted(t.dokTyypKood), sqlQuoted(t.tehLiikKood), sqlQuoted(t.tehLiikNimi))
                   .arg(t.kontId)
                   .arg(t.resOpt);
    return sql;
}

} // namespace zq::autopost::demo
