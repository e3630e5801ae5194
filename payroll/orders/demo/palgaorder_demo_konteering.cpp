#include "payroll/orders/demo/palgaorder_demo_konteering.h"

#include "core/util/vardata.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/trowdesc.h"

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::util::VarData;

namespace zq::payroll::demo {

namespace {

void addVariable(ContVarGroup& group, const QString& name, const QString& label, int type) {
    auto* var = new ContVariableDesc;
    var->VarName = name;
    var->VarLabel = label;
    var->DataType = type;
    group.Variables.Add(var);
}

} // namespace

std::unique_ptr<ContDesc> palgaOrderiKonteering() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Palgaorder");
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = QStringLiteral("Palgaorder: võlg töötajale deebetis, pangakonto kreeditis");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(head);
    addVariable(*head, QStringLiteral("MAKSE_KUUP"), QStringLiteral("Makse kuupäev"), VarData::Date);
    addVariable(*head, QStringLiteral("PALGAORDERI_NR"), QStringLiteral("Orderi number"), VarData::Int);
    auto* read = new ContVarGroup(QStringLiteral("PALGAORDERI_READ"));
    desc->Groups.Add(read);
    addVariable(*read, QStringLiteral("SUM_VAL"), QStringLiteral("Summa"), VarData::Double);
    const QString text = QStringLiteral("Palgaorder <#PALGAORDERI_NR#>");
    TRowDesc& d = *read->Rows.Get(read->NewRow(-1));
    d.ReaNimi = QStringLiteral("VOLG");
    d.UseCond = QStringLiteral("SUM_VAL<>0");
    d.Konto = QStringLiteral("2100");
    d.DSumma = QStringLiteral("SUM_VAL");
    d.ReaString = text;
    TRowDesc& k = *read->Rows.Get(read->NewRow(-1));
    k.ReaNimi = QStringLiteral("PANK");
    k.UseCond = QStringLiteral("SUM_VAL<>0");
    k.Konto = QStringLiteral("1020");
    k.KSumma = QStringLiteral("SUM_VAL");
    k.ReaString = text;
    desc->Header.KandeKuupVar = QStringLiteral("MAKSE_KUUP");
    desc->Header.DokKuupVar = QStringLiteral("MAKSE_KUUP");
    desc->Header.DefVal = QStringLiteral("EUR");
    desc->Header.DokTegNrVar = QStringLiteral("PALGAORDERI_NR");
    desc->Header.KandeSelgitus = text;
    return desc;
}

QString demoSql() {
    const std::unique_ptr<ContDesc> desc = palgaOrderiKonteering();
    QString sql =
        QStringLiteral("-- The posting description of the payroll orders of \"Demo OÜ\", its\n"
                       "-- transaction type (a memorial order) and the payroll setting that names it.\n"
                       "-- Written by the program palgaorder_demo_gen; do not edit the stream by hand.\n\n");
    sql += QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, '%2',\n    "
                          "X'%3');\n")
               .arg(kPalgaOrderiKontId)
               .arg(desc->Name, zq::autopost::demo::contDescHex(*desc));
    sql += QStringLiteral(
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, AKTIIVNE)\n    VALUES ('MO', '%1', 'Palgaorder', %2, 2, 0, 1);\n")
               .arg(QLatin1String(kPalgaOrderiTehLiik))
               .arg(kPalgaOrderiKontId);
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n").arg(kPalgaOrderiKontId);
    sql += QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)\n"
                          "    SELECT 'PALGAORD_TEH_LIIK', '%1', '' FROM RDB$DATABASE\n"
                          "    WHERE NOT EXISTS (SELECT 1 FROM SETUP_PARAMS WHERE PARAM_NAME = "
                          "'PALGAORD_TEH_LIIK');\n")
               .arg(QLatin1String(kPalgaOrderiTehLiik));
    return sql;
}

} // namespace zq::payroll::demo
