#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::stocktaking {

// What the user typed into the stocktaking search.
struct InvOtsing {
    QString kuupaev;
    int omaLaduId = 0;
    QString nimi;
    bool pooleli = false;
    bool kinnitatud = false;
    bool tyhistatud = false;
    QString artKood;
    // The database's collation clause for the name.
    QString collate;
};

struct InvOtsingSelect {
    QStringList lines;
    // The name and the item code, bound, never spliced.
    QVariantMap params;
};

// The search statement over the act heads with their warehouse and both
// documents: the date through the search-criteria conversion, the
// warehouse, part of the name, the states ticked (none ticked counts as all
// three) and an item the act holds on a row not removed; the newest date
// first, then by warehouse.
InvOtsingSelect buildInvOtsingSelect(const InvOtsing& otsing);

} // namespace zq::stocktaking
