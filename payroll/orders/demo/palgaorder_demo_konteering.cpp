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
        QStringLiteral("Palgaorder: väljamakstav summa võla töötajale deebetis, pangakonto kreeditis");
    k.pais = {{QStringLiteral("MAKSE_KUUP"), QStringLiteral("Makse kuupäev"), VarData::Date},
              {QStringLiteral("PALGAORDERI_NR"), QStringLiteral("Orderi number"), VarData::Int},
              {QStringLiteral("VALJA_MAKSTA"), QStringLiteral("Välja maksta"), VarData::Double}};
    k.summa = QStringLiteral("VALJA_MAKSTA");
    k.tekst = QStringLiteral("Palgaorder <#PALGAORDERI_NR#>");
    k.deebetRida = QStringLiteral("VOLG");
    k.deebetKonto = QStringLiteral("2100");
    k.kreeditRida = QStringLiteral("PANK");
    k.kreeditKonto = QStringLiteral("1020");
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
        QStringLiteral("-- The payroll orders of \"Demo OÜ\" post what they pay out, from the payable to\n"
                       "-- the employee to the bank, instead of the gross of each pay row: the taxes\n"
                       "-- withheld stay owed to the tax board, as the calculation cards post them.\n"
                       "-- Written by the program palgaorder_demo_gen; do not edit the stream by hand.\n\n"));
}

} // namespace zq::payroll::demo
