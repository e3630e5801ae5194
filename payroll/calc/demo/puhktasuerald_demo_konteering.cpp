#include "payroll/calc/demo/puhktasuerald_demo_konteering.h"

#include "core/util/vardata.h"
#include "payroll/calc/demo/palgadok_demo_konteering.h"

using zq::util::VarData;

namespace zq::payroll::demo {

namespace {

TPalgaDokDemoKonteering eraldis() {
    TPalgaDokDemoKonteering k;
    k.nimi = QStringLiteral("Puhkusetasu eraldis");
    k.kommentaar = QStringLiteral("Puhkusetasu eraldis: perioodi arvestatud eraldis tööjõukulu deebetis ja "
                                  "võlg töötajatele kreeditis");
    k.pais = {{QStringLiteral("P_PER_LOPP"), QStringLiteral("Perioodi lõpp"), VarData::Date},
              {QStringLiteral("PUHK_TASU_ERALD_ID"), QStringLiteral("Eraldise ID"), VarData::Int},
              {QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("Töötaja"), VarData::String}};
    k.readGrupp = QStringLiteral("RIDA");
    k.read = {{QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("Tasuliik"), VarData::String},
              {QStringLiteral("PUHK_RES_ARVEST"), QStringLiteral("Arvestatud eraldis"), VarData::Double}};
    k.summa = QStringLiteral("PUHK_RES_ARVEST");
    k.tekst = QStringLiteral("Puhkusetasu eraldis <#ISIK_KOGUNIMI#>");
    k.deebetRida = QStringLiteral("KULU");
    k.deebetKonto = QStringLiteral("5200");
    k.kreeditRida = QStringLiteral("ERALDIS");
    k.kreeditKonto = QStringLiteral("2100");
    k.skriptiPais = QStringLiteral(
        "-- The posting description of the vacation-pay provisions of \"Demo OÜ\", its\n"
        "-- transaction type (a memorial order) and the payroll setting that names it.\n"
        "-- Written by the program puhktasuerald_demo_gen; do not edit the stream by hand.\n\n");
    k.kontId = kPuhkTasuEraldKontId;
    k.tehLiik = QLatin1String(kPuhkTasuEraldTehLiik);
    k.tehLiigiNimi = QStringLiteral("Puhkusetasu eraldis");
    k.seadeNimi = QStringLiteral("PUHK_TASU_ERALD_TEH_LIIK");
    return k;
}

} // namespace

std::unique_ptr<zq::autopost::ContDesc> puhkTasuEraldKonteering() {
    return palgaDokKonteering(eraldis());
}

QString puhkTasuEraldDemoSql() {
    return palgaDokDemoSql(eraldis());
}

} // namespace zq::payroll::demo
