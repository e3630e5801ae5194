#include "payroll/calc/demo/palgaarvestkaart_demo_konteering.h"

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

std::unique_ptr<ContDesc> palgaKaardiKonteering() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Palgaarvestus");
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = QStringLiteral("Palgaarvestuskaart: tööjõukulu deebetis, võlg töötajale kreeditis");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(head);
    addVariable(*head, QStringLiteral("P_PER_LOPP"), QStringLiteral("Perioodi lõpp"), VarData::Date);
    addVariable(*head, QStringLiteral("PALGA_AK_NR"), QStringLiteral("Kaardi number"), VarData::Int);
    addVariable(*head, QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("Töötaja"), VarData::String);
    auto* read = new ContVarGroup(QStringLiteral("PALGA_AK_READ"));
    desc->Groups.Add(read);
    addVariable(*read, QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("Tasuliik"), VarData::String);
    addVariable(*read, QStringLiteral("SUMMA"), QStringLiteral("Summa"), VarData::Double);
    const QString text = QStringLiteral("Palk <#PALGA_AK_NR#> <#ISIK_KOGUNIMI#>");
    TRowDesc& d = *read->Rows.Get(read->NewRow(-1));
    d.ReaNimi = QStringLiteral("KULU");
    d.UseCond = QStringLiteral("SUMMA<>0");
    d.Konto = QStringLiteral("5200");
    d.DSumma = QStringLiteral("SUMMA");
    d.ReaString = text;
    TRowDesc& k = *read->Rows.Get(read->NewRow(-1));
    k.ReaNimi = QStringLiteral("VOLG");
    k.UseCond = QStringLiteral("SUMMA<>0");
    k.Konto = QStringLiteral("2100");
    k.KSumma = QStringLiteral("SUMMA");
    k.ReaString = text;
    desc->Header.KandeKuupVar = QStringLiteral("P_PER_LOPP");
    desc->Header.DokKuupVar = QStringLiteral("P_PER_LOPP");
    desc->Header.DefVal = QStringLiteral("EUR");
    desc->Header.DokTegNrVar = QStringLiteral("PALGA_AK_NR");
    desc->Header.KandeSelgitus = text;
    return desc;
}

QString demoSql() {
    const std::unique_ptr<ContDesc> desc = palgaKaardiKonteering();
    QString sql = QStringLiteral(
        "-- The posting description of the calculation cards of \"Demo OÜ\", its\n"
        "-- payroll transaction type (a memorial order) and the payroll setting that names it.\n"
        "-- Written by the program palgaarvestkaart_demo_gen; do not edit the stream by hand.\n\n");
    sql += QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, '%2',\n    "
                          "X'%3');\n")
               .arg(kPalgaKaardiKontId)
               .arg(desc->Name, zq::autopost::demo::contDescHex(*desc));
    sql += QStringLiteral(
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, AKTIIVNE)\n    VALUES ('MO', '%1', 'Palgaarvestuskaart', %2, 2, 0, 1);\n")
               .arg(QLatin1String(kPalgaKaardiTehLiik))
               .arg(kPalgaKaardiKontId);
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n").arg(kPalgaKaardiKontId);
    sql += QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)\n"
                          "    SELECT 'PALGA_AK_TEH_LIIK', '%1', '' FROM RDB$DATABASE\n"
                          "    WHERE NOT EXISTS (SELECT 1 FROM SETUP_PARAMS WHERE PARAM_NAME = "
                          "'PALGA_AK_TEH_LIIK');\n")
               .arg(QLatin1String(kPalgaKaardiTehLiik));
    return sql;
}

} // namespace zq::payroll::demo
