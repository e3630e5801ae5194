#include "assets/data/demo/pvamort_demo_konteering.h"

#include "core/util/vardata.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "ledger/autopost/trowdesc.h"

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::autopost::demo::addDemoVariable;
using zq::util::VarData;

namespace zq::assets::demo {

namespace {

void addRow(ContVarGroup& group, const QString& name, const QString& konto, bool deebet) {
    TRowDesc& r = *group.Rows.Get(group.NewRow(-1));
    r.ReaNimi = name;
    r.Konto = konto;
    r.UseCond = QStringLiteral("AKTI_READ_AMORT<>0");
    r.ReaString = QStringLiteral("Kulum <#PV_NIMI#>");
    (deebet ? r.DSumma : r.KSumma) = QStringLiteral("AKTI_READ_AMORT");
}

} // namespace

std::unique_ptr<ContDesc> amordiKonteering() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Põhivara amortisatsioon");
    desc->Name2 = QStringLiteral("MO");
    desc->Name3 = QLatin1String(kAmordiTehLiik);
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = QStringLiteral("Amortisatsiooniakt: kulum kuludesse, põhivara kulumi kontole kreeditis");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(head);
    addDemoVariable(*head, QStringLiteral("DOK_KUUP"), QStringLiteral("Akti kuupäev"), VarData::Date);
    addDemoVariable(*head, QStringLiteral("PV_NIMI"), QStringLiteral("Põhivara"), VarData::String);
    auto* rows = new ContVarGroup(QStringLiteral("AKTI_READ"));
    desc->Groups.Add(rows);
    addDemoVariable(*rows, QStringLiteral("AKTI_READ_AMORT"), QStringLiteral("Amortisatsioon"),
                    VarData::Double);
    addRow(*rows, QStringLiteral("KULU"), QStringLiteral("5300"), true);
    addRow(*rows, QStringLiteral("KULUM"), QStringLiteral("1790"), false);
    desc->Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.KandeSelgitus = QStringLiteral("Amortisatsioon <#PV_NIMI#>");
    desc->Header.DefVal = QStringLiteral("EUR");
    return desc;
}

QByteArray amordiKonteeringBytes() {
    const std::unique_ptr<ContDesc> desc = amordiKonteering();
    return zq::autopost::demo::contDescBytes(*desc);
}

QString demoSql() {
    QString sql =
        QStringLiteral("-- The posting description of the depreciation acts of \"Demo OÜ\" and the\n"
                       "-- transaction type AMORT its depreciation principles name; an act is posted\n"
                       "-- when it is saved.\n"
                       "-- Written by the program pvamort_demo_gen; do not edit the stream by hand.\n\n");
    sql += QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, '%2',\n    "
                          "X'%3');\n")
               .arg(kAmordiKontId)
               .arg(amordiKonteering()->Name, QString::fromLatin1(amordiKonteeringBytes().toHex().toUpper()));
    sql += QStringLiteral(
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, AKTIIVNE, KONTEERI_KOHE)\n    VALUES ('MO', '%1', 'Põhivara amortisatsioon', "
               "%2, 2, 0, 1, 1);\n")
               .arg(QLatin1String(kAmordiTehLiik))
               .arg(kAmordiKontId);
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n").arg(kAmordiKontId);
    return sql;
}

} // namespace zq::assets::demo
