#include "payroll/orders/demo/palgaorder_demo_konteering.h"

#include "core/util/vardata.h"
#include "payroll/calc/demo/palgadok_demo_konteering.h"

using zq::util::VarData;

namespace zq::payroll::demo {

namespace {

TPalgaDokDemoKonteering order() {
    TPalgaDokDemoKonteering k;
    k.nimi = QStringLiteral("Palgaorder");
    k.kommentaar =
        QStringLiteral("Palgaorder: väljamakstav summa võla töötajale deebetis, pangakonto kreeditis; "
                       "tööandja maksud, rakendatud maksuvaba tulu ja sotsiaalmaksu kuumäära suurendus "
                       "töötaja allkontodele");
    k.pais = {
        {QStringLiteral("MAKSE_KUUP"), QStringLiteral("Makse kuupäev"), VarData::Date},
        {QStringLiteral("PALGAORDERI_NR"), QStringLiteral("Orderi number"), VarData::Int},
        {QStringLiteral("VALJA_MAKSTA"), QStringLiteral("Välja maksta"), VarData::Double},
        {QStringLiteral("ISIKU_ALLKONTO_NR"), QStringLiteral("Töötaja allkonto"), VarData::Int},
        {QStringLiteral("MAKS_SM"), QStringLiteral("Sotsiaalmaks"), VarData::Double},
        {QStringLiteral("MAKS_TKA"), QStringLiteral("Töötuskindlustusmakse (tööandja)"), VarData::Double},
        {QStringLiteral("MAKSUVABA_TULU"), QStringLiteral("Maksuvaba tulu"), VarData::Double},
        {QStringLiteral("SOTSMAKSU_KUUMAARA_SUURENDUS"), QStringLiteral("Sotsiaalmaksu kuumäära suurendus"),
         VarData::Double}};
    k.summa = QStringLiteral("VALJA_MAKSTA");
    k.tekst = QStringLiteral("Palgaorder <#PALGAORDERI_NR#>");
    k.deebetRida = QStringLiteral("VOLG");
    // The declaration's annex reads each person's amounts from the person's
    // sub-accounts: the payout from the pay owed (2291), the employer's
    // social tax (2292) and unemployment insurance (2295) as labour cost,
    // the tax-free income applied (2298) and the raise of the social-tax
    // base to the monthly minimum (2299) against one account without
    // persons (2290).
    const QString isik = QStringLiteral("<#ISIKU_ALLKONTO_NR#>");
    k.deebetKonto = QStringLiteral("2291");
    k.deebetAllkonto = isik;
    k.kreeditRida = QStringLiteral("PANK");
    k.kreeditKonto = QStringLiteral("1020");
    k.lisad = {
        {QStringLiteral("MAKS_SM"),
         QStringLiteral("SM_KULU"),
         QStringLiteral("5200"),
         {},
         QStringLiteral("SM"),
         QStringLiteral("2292"),
         isik,
         QStringLiteral("Sotsiaalmaks <#PALGAORDERI_NR#>")},
        {QStringLiteral("MAKS_TKA"),
         QStringLiteral("TKA_KULU"),
         QStringLiteral("5200"),
         {},
         QStringLiteral("TKA"),
         QStringLiteral("2295"),
         isik,
         QStringLiteral("Töötuskindlustus <#PALGAORDERI_NR#>")},
        {QStringLiteral("MAKSUVABA_TULU"),
         QStringLiteral("MVT"),
         QStringLiteral("2298"),
         isik,
         QStringLiteral("MVT_VASTU"),
         QStringLiteral("2290"),
         {},
         QStringLiteral("Maksuvaba tulu <#PALGAORDERI_NR#>")},
        {QStringLiteral("SOTSMAKSU_KUUMAARA_SUURENDUS"),
         QStringLiteral("KUUM"),
         QStringLiteral("2299"),
         isik,
         QStringLiteral("KUUM_VASTU"),
         QStringLiteral("2290"),
         {},
         QStringLiteral("Sotsiaalmaksu kuumäär <#PALGAORDERI_NR#>")},
    };
    k.kontId = kPalgaOrderiKontId;
    k.tehLiik = QLatin1String(kPalgaOrderiTehLiik);
    k.tehLiigiNimi = QStringLiteral("Palgaorder");
    k.seadeNimi = QStringLiteral("PALGAORD_TEH_LIIK");
    return k;
}

} // namespace

std::unique_ptr<zq::autopost::ContDesc> palgaOrderiKonteering() {
    return palgaDokKonteering(order());
}

QString palgaOrderiDemoSql() {
    return palgaDokDemoUpdateSql(
        order(),
        QStringLiteral("-- The payroll orders of \"Demo OÜ\" post onto the person's own sub-accounts,\n"
                       "-- where the income and social tax declaration reads them: the payout from the\n"
                       "-- pay owed (2291) to the bank, the employer's social tax (2292) and\n"
                       "-- unemployment insurance (2295) as labour cost, and the tax-free income\n"
                       "-- applied (2298) and the raise of the social-tax base to the monthly minimum\n"
                       "-- (2299) against 2290.\n"
                       "-- Written by the program palgaorder_demo_gen; do not edit the stream by hand.\n\n"));
}

} // namespace zq::payroll::demo
