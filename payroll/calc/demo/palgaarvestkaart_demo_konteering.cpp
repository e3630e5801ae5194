#include "payroll/calc/demo/palgaarvestkaart_demo_konteering.h"

#include "core/util/vardata.h"
#include "payroll/calc/demo/palgadok_demo_konteering.h"

using zq::util::VarData;

namespace zq::payroll::demo {

namespace {

TPalgaDokDemoKonteering kaart() {
    TPalgaDokDemoKonteering k;
    k.nimi = QStringLiteral("Palgaarvestus");
    k.kommentaar =
        QStringLiteral("Palgaarvestuskaart: tasud tööjõukulu deebetis ja võlg töötajale kreeditis, "
                       "kinnipeetud maksud võlast töötajale maksuvõlgadesse");
    k.pais = {{QStringLiteral("P_PER_LOPP"), QStringLiteral("Perioodi lõpp"), VarData::Date},
              {QStringLiteral("PALGA_AK_NR"), QStringLiteral("Kaardi number"), VarData::Int},
              {QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("Töötaja"), VarData::String}};
    k.readGrupp = QStringLiteral("PALGA_AK_READ");
    k.read = {{QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("Tasuliik"), VarData::String},
              {QStringLiteral("SUMMA"), QStringLiteral("Summa"), VarData::Double}};
    k.summa = QStringLiteral("SUMMA");
    k.tekst = QStringLiteral("Palk <#PALGA_AK_NR#> <#ISIK_KOGUNIMI#>");
    k.deebetRida = QStringLiteral("KULU");
    k.deebetKonto = QStringLiteral("5200");
    k.kreeditRida = QStringLiteral("VOLG");
    k.kreeditKonto = QStringLiteral("2100");
    k.kinnipidamiseRida = QStringLiteral("MAKS");
    k.kinnipidamiseKonto = QStringLiteral("2200");
    k.skriptiPais = QStringLiteral(
        "-- The posting description of the calculation cards of \"Demo OÜ\", its\n"
        "-- payroll transaction type (a memorial order) and the payroll setting that names it.\n"
        "-- Written by the program palgaarvestkaart_demo_gen; do not edit the stream by hand.\n\n");
    k.kontId = kPalgaKaardiKontId;
    k.tehLiik = QLatin1String(kPalgaKaardiTehLiik);
    k.tehLiigiNimi = QStringLiteral("Palgaarvestuskaart");
    k.seadeNimi = QStringLiteral("PALGA_AK_TEH_LIIK");
    return k;
}

} // namespace

std::unique_ptr<zq::autopost::ContDesc> palgaKaardiKonteering() {
    return palgaDokKonteering(kaart());
}

QString palgaKaardiDemoSql() {
    return palgaDokDemoUpdateSql(
        kaart(),
        QStringLiteral(
            "-- The calculation cards of \"Demo OÜ\" post what they withhold (income tax,\n"
            "-- the employee's unemployment insurance and funded pension) from the payable\n"
            "-- to the employee to the tax liabilities, instead of as a lower labour cost;\n"
            "-- the pay rows post as before: labour cost against the payable.\n"
            "-- Written by the program palgaarvestkaart_demo_gen; do not edit the stream by hand.\n\n"));
}

} // namespace zq::payroll::demo
