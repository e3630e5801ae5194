// The weight units of the items: their kind, their class and the grams of
// the scale turned into them.
#include "warehouse/scale/weightunits.h"

#include <gtest/gtest.h>

using namespace zq::scale;

namespace {

// Runs a table of unit names through the kind, class, name and conversion functions, handing the
// class found to the last two, so that a wrong class also shows in the name and the amount.
TEST(WeightUnits, KindClassNameAndConversion) {
    struct Case {
        const char* unit;
        int kind;
        int unitClass;
        const char* name;
        double of1250g;
    } cases[] = {
        {"kg", 1, 1, "kg", 1.25},   {"Kilogramm", 1, 1, "kg", 1.25}, {"TONN", 1, 2, "t", 0.00125},
        {"t", 1, 2, "t", 0.00125},  {"MG", 1, 3, "mg", 1250000},     {"g", 1, 0, "g", 1250},
        {"gramm", 1, 0, "g", 1250}, {"TK", 2, 0, "g", 1250},         {"pcs", 2, 0, "g", 1250},
        {"kpl", 2, 0, "g", 1250},   {"km", 0, 0, "g", 1250},         {" kg", 0, 0, "g", 1250},
        {"karp", 0, 0, "g", 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const QString unit = QString::fromLatin1(c.unit);
        EXPECT_EQ(GetUnitKind(unit), c.kind);
        // Units that are no weight share class 0 with the gram, so TK and km also give "g" and
        // 1250; only the kind, 2 or 0 against 1, tells them apart.
        EXPECT_EQ(GetWeightUnitClass(unit), c.unitClass);
        EXPECT_EQ(GetWeightUnitName(GetWeightUnitClass(unit)), QLatin1String(c.name));
        EXPECT_DOUBLE_EQ(GramsToUnit(1250, GetWeightUnitClass(unit)), c.of1250g);
    }
}

} // namespace
