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
        QStringLiteral("Palgaarvestuskaart: tasud tööjõukulu deebetis ja võlg töötajale (tema allkontol) "
                       "kreeditis, kinnipeetud maksud võlast töötajale tasuliigi võlakontole");
    k.pais = {{QStringLiteral("P_PER_LOPP"), QStringLiteral("Perioodi lõpp"), VarData::Date},
              {QStringLiteral("PALGA_AK_NR"), QStringLiteral("Kaardi number"), VarData::Int},
              {QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("Töötaja"), VarData::String},
              {QStringLiteral("ISIKU_ALLKONTO_NR"), QStringLiteral("Töötaja allkonto"), VarData::Int}};
    k.readGrupp = QStringLiteral("PALGA_AK_READ");
    k.read = {{QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("Tasuliik"), VarData::String},
              {QStringLiteral("SUMMA"), QStringLiteral("Summa"), VarData::Double},
              {QStringLiteral("TTLS_VOLAKONTO"), QStringLiteral("Tasuliigi võlakonto"), VarData::String}};
    k.summa = QStringLiteral("SUMMA");
    k.tekst = QStringLiteral("Palk <#PALGA_AK_NR#> <#ISIK_KOGUNIMI#>");
    k.deebetRida = QStringLiteral("KULU");
    k.deebetKonto = QStringLiteral("5200");
    k.kreeditRida = QStringLiteral("VOLG");
    // The declaration's annex reads each person's pay and withholdings from
    // the person's sub-accounts: the pay owed on 2291, each withholding on
    // the liability account of its pay type (income tax 2293, unemployment
    // insurance 2294, funded pension 2296).
    k.kreeditKonto = QStringLiteral("2291");
    k.kreeditAllkonto = QStringLiteral("<#ISIKU_ALLKONTO_NR#>");
    k.kinnipidamiseRida = QStringLiteral("MAKS");
    k.kinnipidamiseKonto = QStringLiteral("<#TTLS_VOLAKONTO#>");
    k.kinnipidamiseAllkonto = QStringLiteral("<#ISIKU_ALLKONTO_NR#>");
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
            "-- The calculation cards of \"Demo OÜ\" post onto the person's own sub-account,\n"
            "-- where the income and social tax declaration reads each person's pay and\n"
            "-- withholdings: the pay as labour cost against the pay owed (2291), each\n"
            "-- withholding from the pay owed to the liability account of its pay type\n"
            "-- (income tax 2293, unemployment insurance 2294, funded pension 2296).\n"
            "-- Written by the program palgaarvestkaart_demo_gen; do not edit the stream by hand.\n\n"));
}

} // namespace zq::payroll::demo
