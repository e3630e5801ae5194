#include "payroll/orders/demo/palgaorder_demo_konteering.h"

#include "core/util/vardata.h"
#include "payroll/calc/demo/palgadok_demo_konteering.h"

using zq::util::VarData;

namespace zq::payroll::demo {

namespace {

TPalgaDokDemoKonteering order() {
    TPalgaDokDemoKonteering k;
    k.nimi = QStringLiteral("Palgaorder");
    k.kommentaar = QStringLiteral("Palgaorder: võlg töötajale deebetis, pangakonto kreeditis");
    k.pais = {{QStringLiteral("MAKSE_KUUP"), QStringLiteral("Makse kuupäev"), VarData::Date},
              {QStringLiteral("PALGAORDERI_NR"), QStringLiteral("Orderi number"), VarData::Int}};
    k.readGrupp = QStringLiteral("PALGAORDERI_READ");
    k.read = {{QStringLiteral("SUM_VAL"), QStringLiteral("Summa"), VarData::Double}};
    k.summa = QStringLiteral("SUM_VAL");
    k.tekst = QStringLiteral("Palgaorder <#PALGAORDERI_NR#>");
    k.deebetRida = QStringLiteral("VOLG");
    k.deebetKonto = QStringLiteral("2100");
    k.kreeditRida = QStringLiteral("PANK");
    k.kreeditKonto = QStringLiteral("1020");
    k.skriptiPais =
        QStringLiteral("-- The posting description of the payroll orders of \"Demo OÜ\", its\n"
                       "-- transaction type (a memorial order) and the payroll setting that names it.\n"
                       "-- Written by the program palgaorder_demo_gen; do not edit the stream by hand.\n\n");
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

QString demoSql() {
    return palgaDokDemoSql(order());
}

} // namespace zq::payroll::demo
