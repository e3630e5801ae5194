#include "ledger/autopost/demo/demo_earve_posting.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "ledger/autopost/trowdesc.h"

using zq::util::VarData;

namespace zq::autopost::demo {

std::unique_ptr<ContDesc> eArvePurchaseDescription() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Vastuvõetud e-arve");
    desc->Created = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    desc->Comment = QStringLiteral("E-arve: read kulusse vaste järgi, sisendkäibemaks, võlg müüjale");
    // The names are paths into the invoice, read from its Invoice element,
    // and the import module's own names.
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(head);
    const QString kuup = QStringLiteral("InvoiceInformation.InvoiceDate");
    const QString nr = QStringLiteral("InvoiceInformation.InvoiceNumber");
    const QString myyja = QStringLiteral("InvoiceParties.SellerParty.Name");
    const QString kokku = QStringLiteral("InvoiceSumGroup.TotalSum");
    const QString km = QStringLiteral("InvoiceSumGroup.TotalVATSum");
    addDemoVariable(*head, kuup, QStringLiteral("Arve kuupäev"), VarData::Date).Required = true;
    addDemoVariable(*head, QStringLiteral("InvoiceInformation.DueDate"), QStringLiteral("Maksetähtaeg"),
                    VarData::Date);
    addDemoVariable(*head, nr, QStringLiteral("Arve number"), VarData::String).Required = true;
    addDemoVariable(*head, myyja, QStringLiteral("Müüja"), VarData::String);
    ContVariableDesc& summa = addDemoVariable(*head, kokku, QStringLiteral("Arve summa"), VarData::Double);
    summa.Required = true;
    summa.CheckExpression = kokku + QStringLiteral("=0");
    summa.CheckFailedMess = QStringLiteral("Arve summa puudub");
    addDemoVariable(*head, km, QStringLiteral("Käibemaks"), VarData::Double);
    const QString explanation =
        QStringLiteral("E-arve <#") + nr + QStringLiteral("#> <#") + myyja + QStringLiteral("#>");
    TRowDesc& kmRida = addDemoRow(*head, QStringLiteral("SISEND_KM"), QStringLiteral("1260"));
    kmRida.UseCond = km + QStringLiteral("<>0");
    kmRida.ReaString = QStringLiteral("Sisendkäibemaks, ") + explanation;
    kmRida.DSumma = km;
    kmRida.KMMaar = QStringLiteral("24");
    TRowDesc& volg = addDemoRow(*head, QStringLiteral("VOLG"), QStringLiteral("2000"));
    volg.ReaString = explanation;
    volg.KSumma = kokku;
    // The debt is the seller's: on its sub-account of the payables (made
    // when the seller has none yet), as an invoice of its own that its
    // payment later closes.
    volg.Allkonto = QStringLiteral("$LEIA_LISA_ALLKONTO(") + myyja + QStringLiteral("; '2000'; '0')");
    volg.ViiteOtsing = static_cast<qint32>(TViiteOtsing::MakeNew);

    // One expense row per item entry, to the account of the rule that
    // matches the seller and the row.
    auto* rows = new ContVarGroup(QStringLiteral("InvoiceItem.InvoiceItemGroup.ItemEntry"));
    desc->Groups.Add(rows);
    addDemoVariable(*rows, QStringLiteral("Description"), QStringLiteral("Rea selgitus"), VarData::String);
    addDemoVariable(*rows, QStringLiteral("ItemSum"), QStringLiteral("Rea summa"), VarData::Double);
    addDemoVariable(*rows, QStringLiteral("E_ARVE_IMP_VASTE_KULUKONTO"), QStringLiteral("Kulukonto"),
                    VarData::String)
        .Required = true;
    TRowDesc& kulu =
        addDemoRow(*rows, QStringLiteral("KULU"), QStringLiteral("<#E_ARVE_IMP_VASTE_KULUKONTO#>"));
    kulu.UseCond = QStringLiteral("ItemSum<>0");
    kulu.ReaString = QStringLiteral("<#Description#>");
    kulu.DSumma = QStringLiteral("ItemSum");

    desc->Header.KandeKuupVar = kuup;
    desc->Header.DokKuupVar = kuup;
    desc->Header.MakseKuupVar = QStringLiteral("InvoiceInformation.DueDate");
    desc->Header.KandeSelgitus = explanation;
    desc->Header.DefVal = QStringLiteral("EUR");
    desc->Header.DokTegNrVar = nr;
    desc->Header.DokTegNimiVar = QStringLiteral("<#") + myyja + QStringLiteral("#>");
    desc->Header.PartNimiVar = myyja;
    desc->Header.PartNimiKasutus = static_cast<qint32>(TValueUse::Name);
    return desc;
}

QString eArvePostingSql() {
    // The description as the demo first stored it: the debt on the bare
    // payables account.
    auto desc = eArvePurchaseDescription();
    TRowDesc& volg =
        *desc->FindContVarGroup(QStringLiteral("HEADER_GROUP"))->FindRowDesc(QStringLiteral("VOLG"));
    volg.Allkonto.clear();
    volg.ViiteOtsing = static_cast<qint32>(TViiteOtsing::None);
    return QStringLiteral(
               "-- The posting of \"Demo OÜ\"'s received e-invoices (\"Kanded\" -> \"Impordid\" ->\n"
               "-- \"E-arvete vastuvõtmine\", \"Konteeri\"): the purchase type EARVEOST named by\n"
               "-- E_ARVE_XML_KONT_TEH_LIIK, and the rule that gives Kontoriabi's rows their account.\n"
               "-- Written by the program earve_posting_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (4590, 'Vastuvõetud "
               "e-arve',\n"
               "    X'%1');\n"
               "SET GENERATOR KONT_ID_GEN TO 4590;\n\n"
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, "
               "AKTIIVNE)\n"
               "    VALUES ('OA', 'EARVEOST', 'Ost vastuvõetud e-arvelt', 4590, 2, 1, 1);\n"
               "UPDATE SETUP_PARAMS SET PARAM_STR_VALUE = 'EARVEOST' WHERE PARAM_NAME = "
               "'E_ARVE_XML_KONT_TEH_LIIK';\n\n"
               "INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, "
               "KULUKONTO)\n"
               "    VALUES (4590, 'Kontoriabi kontoritarbed', 4, '5000');\n")
        .arg(contDescHex(*desc));
}

QString eArvePayableSql() {
    auto desc = eArvePurchaseDescription();
    return QStringLiteral(
               "-- The posting of \"Demo OÜ\"'s received e-invoices puts the debt on the seller's\n"
               "-- sub-account of 2000 as an invoice of its own, which the seller's payment closes.\n"
               "-- Written by the program earve_payable_demo_gen; do not edit the stream by hand.\n\n"
               "UPDATE KONTEERINGUD SET KONT_SISU =\n"
               "    X'%1'\n"
               "    WHERE KONT_ID = 4590;\n")
        .arg(contDescHex(*desc));
}

} // namespace zq::autopost::demo
