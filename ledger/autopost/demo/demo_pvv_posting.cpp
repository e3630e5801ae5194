#include "ledger/autopost/demo/demo_pvv_posting.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"

using zq::util::VarData;

namespace zq::autopost::demo {

std::unique_ptr<ContDesc> pvvValjamakseDescription() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Pangaväljavõtte väljamakse");
    desc->Created = QDateTime(QDate(2025, 7, 1), QTime(9, 0));
    desc->Comment = QStringLiteral("Väljavõtte rida: tasutud võlg tarnijale pangakontolt");
    auto* group = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(group);
    // The names are the staged line's columns: the posting desktop gives
    // each its value from the line.
    addDemoVariable(*group, QStringLiteral("TEHINGU_KUUP"), QStringLiteral("Tehingu kuupäev"), VarData::Date)
        .Required = true;
    ContVariableDesc& summa =
        addDemoVariable(*group, QStringLiteral("SUMMA"), QStringLiteral("Summa"), VarData::Double);
    summa.Required = true;
    summa.CheckExpression = QStringLiteral("SUMMA<=0");
    summa.CheckFailedMess = QStringLiteral("Väljamakse summa puudub");
    addDemoVariable(*group, QStringLiteral("PARTNER"), QStringLiteral("Saaja"), VarData::String);
    addDemoVariable(*group, QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"), VarData::String);
    const QString explanation = QStringLiteral("<#PARTNER#>: <#SELGITUS#>");
    TRowDesc& volg = *group->Rows.Get(group->NewRow(-1));
    volg.ReaNimi = QStringLiteral("VOLG");
    volg.Konto = QStringLiteral("2000");
    volg.ReaString = explanation;
    volg.DSumma = QStringLiteral("SUMMA");
    // The money leaves the bank account: the payment is a cash flow of the
    // operating activities, which balances the bank row's.
    volg.RVKlass = QStringLiteral("1");
    TRowDesc& pank = *group->Rows.Get(group->NewRow(-1));
    pank.ReaNimi = QStringLiteral("PANK");
    pank.Konto = QStringLiteral("1020");
    pank.ReaString = explanation;
    pank.KSumma = QStringLiteral("SUMMA");
    desc->Header.KandeKuupVar = QStringLiteral("TEHINGU_KUUP");
    desc->Header.DokKuupVar = QStringLiteral("TEHINGU_KUUP");
    desc->Header.KandeSelgitus = QStringLiteral("Väljamakse <#PARTNER#>");
    desc->Header.DefVal = QStringLiteral("EUR");
    return desc;
}

QString pvvPostingSql() {
    auto desc = pvvValjamakseDescription();
    return QStringLiteral(
               "-- The posting of \"Demo OÜ\"'s staged bank statement lines (\"Kanded\" -> \"Impordid\"\n"
               "-- -> \"Pangaväljavõtete import vahetabeli kaudu\", \"Tee &kanded\"): the supplier\n"
               "-- pay-out type PVVMAKSE, set on the staged pay-out of the December payment order.\n"
               "-- Written by the program pvv_posting_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (3831, 'Pangaväljavõtte "
               "väljamakse',\n"
               "    X'%1');\n"
               "SET GENERATOR KONT_ID_GEN TO 3831;\n\n"
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, "
               "AKTIIVNE)\n"
               "    VALUES ('PV', 'PVVMAKSE', 'Väljamakse pangaväljavõtte realt', 3831, 2, 0, 1);\n"
               "UPDATE PVV_READ SET TEH_LIIK_KOOD = 'PVVMAKSE' WHERE PVV_REA_ID = 3830;\n")
        .arg(contDescHex(*desc));
}

} // namespace zq::autopost::demo
