#pragma once

#include <QString>
#include <QtGlobal>

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::warehouse {

// The company's EAN-13 generator as the user sets it up and uses it from
// "Süsteem" / "Lisaseaded" / "Artikli EAN-koodi generaator".

// The typed base of the codes: an integer of exactly 12 digits (country
// prefix, company prefix, running number), or 0, which switches the
// generator off. Throws EZQError before anything is written: not an
// integer, "Negatiivne väärtus ei ole lubatud", "Kogupikkus peab olema 12
// numbrit" (also for 12 digits with a leading 0: the number is shorter).
qint64 ParseEANGeneratorValue(const QString& text);

// "Seadista": asks for the base with the current value preset and stores a
// changed one; false when cancelled or unchanged.
bool SeadistaEANGeneraator(ledger::TdmLaduMainData& dm);

// "Genereeri artiklitele EAN-koodid": refuses a generator that is not set
// up ("Artikli EAN-koodi generaator seadistamata"), asks with the first
// code it will give and fills every item without a barcode; false when the
// user declined.
bool GenereeriEANKoodid(ledger::TdmLaduMainData& dm, const QString& caption);

} // namespace zq::warehouse
