#include "ledger/autopost/demo/demo_typical_entries.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"

using zq::util::VarData;

namespace zq::autopost::demo {

std::unique_ptr<ContDesc> palgakuluDescription() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Palgakulu arvestus");
    desc->Created = QDateTime(QDate(2025, 7, 1), QTime(9, 0));
    desc->Comment = QStringLiteral("Tüüplausend: palgakulu ja võlg töövõtjatele");
    auto* group = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(group);
    addDemoVariable(*group, QStringLiteral("KUUP"), QStringLiteral("Kuupäev"), VarData::Date).Required = true;
    ContVariableDesc& summa =
        addDemoVariable(*group, QStringLiteral("SUMMA"), QStringLiteral("Palgasumma"), VarData::Double);
    summa.Required = true;
    // A mandatory check holds when the entry must not be made; a warning
    // asks whether to go on.
    summa.CheckExpression = QStringLiteral("SUMMA<=0");
    summa.CheckFailedMess = QStringLiteral("Palgasumma peab olema positiivne");
    summa.WarnExpression = QStringLiteral("SUMMA>5000");
    summa.WarnMess = QStringLiteral("Suur palgasumma: <#SUMMA#>");
    addDemoVariable(*group, QStringLiteral("PERIOOD"), QStringLiteral("Periood"), VarData::String);
    TRowDesc& kulu = *group->Rows.Get(group->NewRow(-1));
    kulu.ReaNimi = QStringLiteral("KULU");
    kulu.Konto = QStringLiteral("5200");
    kulu.ReaString = QStringLiteral("Palgakulu <#PERIOOD#>");
    kulu.DSumma = QStringLiteral("SUMMA");
    TRowDesc& volg = *group->Rows.Get(group->NewRow(-1));
    volg.ReaNimi = QStringLiteral("VOLG");
    volg.Konto = QStringLiteral("2100");
    volg.ReaString = QStringLiteral("Palgavõlg <#PERIOOD#>");
    volg.KSumma = QStringLiteral("SUMMA");
    desc->Header.KandeKuupVar = QStringLiteral("KUUP");
    desc->Header.DokKuupVar = QStringLiteral("KUUP");
    desc->Header.KandeSelgitus = QStringLiteral("Palgakulu <#PERIOOD#>");
    desc->Header.DefVal = QStringLiteral("EUR");
    return desc;
}

QString typicalEntriesSql() {
    auto desc = palgakuluDescription();
    return QStringLiteral(
               "-- The typical entries of \"Demo OÜ\" (\"Kanded\" -> \"Tüüplausendid\"): the payroll\n"
               "-- accrual PALK, whose amount has a check and a warning, and the sales invoice\n"
               "-- MYYK24. Written by the program typical_entries_demo_gen; do not edit the stream\n"
               "-- by hand.\n\n"
               "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (3340, 'Palgakulu "
               "arvestus',\n"
               "    X'%1');\n"
               "SET GENERATOR KONT_ID_GEN TO 3340;\n\n"
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, "
               "AKTIIVNE,\n"
               "                      MAN_TYYPLAUSEND)\n"
               "    VALUES ('MO', 'PALK', 'Palgakulu arvestus', 3340, 2, 0, 1, 1);\n"
               "UPDATE TEH_LIIK SET MAN_TYYPLAUSEND = 1 WHERE TEH_LIIK_KOOD = 'MYYK24';\n")
        .arg(contDescHex(*desc));
}

} // namespace zq::autopost::demo
