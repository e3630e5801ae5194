/*
 * Serves computations that build a new card: lisaAlusRida adds rows taken from a dataset's current
 * record, salvestaUusKaart then saves the card, and suleUusKaart takes it over, destroys it and
 * may open its window. The card must be saved before it is closed, because closing does not save.
 */
#include "payroll/calc/palgaarvestkaart_uus.h"

#include "core/db/dataset.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/toopalkfirma_aknad.h"

namespace zq::payroll {

void lisaAlusRida(TdmPalgaArvestKaart& kaart, const zq::db::DataSet& alus, const char* tasuLiigiVali,
                  const QString& valuuta, const QString& selgitus, const zq::Decimal& summa) {
    const auto text = [&alus](const char* name) {
        return alus.value(QString::fromLatin1(name)).toString().trimmed();
    };
    kaart.AddRida(text(tasuLiigiVali), valuuta, false, 0, false,
                  alus.value(QStringLiteral("LEPING_ID")).toInt(),
                  alus.value(QStringLiteral("PROJEKT_ID")).toInt(), text("OBJKL_KOOD_3"),
                  text("OBJKL_KOOD_2"), text("OBJKL_KOOD"), text("TOOTASU_LIIGID_KOOD"), selgitus, summa);
}

void salvestaUusKaart(TdmPalgaArvestKaart& kaart, bool lisatud) {
    if (lisatud && kaart.Head().state == 0)
        kaart.ArvutaKokku();
    kaart.Save();
}

int suleUusKaart(std::unique_ptr<TdmPalgaArvestKaart> kaart, TPalgaKaardiAknad* aknad) {
    // The id and number are read first, since reset destroys the card that holds them.
    const int headId = kaart->PalgaAkHeadId;
    const int nr = kaart->Head().palgaAkNr;
    kaart.reset();
    if (aknad)
        aknad->avaKaart(headId);
    return nr;
}

} // namespace zq::payroll
