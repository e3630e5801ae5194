#pragma once

#include "core/db/decimal.h"

#include <QString>
#include <QStringList>

namespace zq::db {
class Field;
}
namespace zq::ui {
class TDocFormDesc;
}
namespace zq::warehouse {
class TdmOtsijaLadu;
}

namespace zq::stockdocs {

class TdmLDokDesktop;

// How a new document is made from its base document.
struct TLDokDerivation {
    bool counter = false;     // "Vastandtehing": the counter transaction
    bool copy = false;        // "Koopia": a copy of the same kind
    bool processStep = false; // the next document of a transaction process
    QString telSeisNimi;      // the process step's order state
    int partId = 0;           // the process step's partner and location
    int partKohtId = 0;
};

// The value of source into target when the form lets the field take copied
// values in the table (empty: the head): an empty source clears the target
// then, unless clearWhenNull is false, when an empty source changes nothing.
void CopyDokFieldValue(const zq::db::Field& source, zq::db::Field& target, const zq::ui::TDocFormDesc* form,
                       const QString& tableName, bool clearWhenNull);

// The head values, rows, extra costs and attachments of the base into the
// new document the target engine holds (just created, nothing typed yet),
// by the kind of derivation, the two types' order options (baseTellOpt,
// newTellOpt), the company's complex payment terms and the target's screen
// form. The engine's warnings during the copy go into problems (sorted,
// each once), not to the user. Failures propagate; what the target holds
// is then the caller's to cancel.
struct TLDokDeriveResult {
    // The factor the copied amounts were multiplied by: 1, or the old
    // currency's rate to the valid one when the base's currency is no longer
    // valid at the new document's date.
    zq::Decimal kordaja = zq::Decimal::fromInt(1);
    QStringList problems;
};
TLDokDeriveResult DeriveLDok(TdmLDokDesktop& target, int newTellOpt, TdmLDokDesktop& base, int baseTellOpt,
                             const TLDokDerivation& how, zq::warehouse::TdmOtsijaLadu& otsija,
                             bool keerulineMakseT);

} // namespace zq::stockdocs
