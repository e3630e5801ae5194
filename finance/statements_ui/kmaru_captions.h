#pragma once

#include <QString>

namespace zq::statements {

class TdmKMAruanne;

// The breakdown report's filter as the heading lines of its window and its
// print show them.
struct TKMAruanneCaptions {
    QString esitusVal, kuupaev, kontod, allkontod, projekt, leping, rahavood, valuuta, kmKood, riik, pvKlass;
    QString klass; // equity, object, activity, EMTAK and sales-tax ranges
    QString rrmtp; // the state-accounting codes
};

// The lines from the module's parameters; the dimension lines come the way
// every journal report's heading shows them.
TKMAruanneCaptions kmAruanneCaptions(const TdmKMAruanne& data);

} // namespace zq::statements
