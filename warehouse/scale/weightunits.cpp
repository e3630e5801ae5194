/*
 * Sorts an item's unit text into a kind and a weight class, and converts the scale's grams by that
 * class. The number from GetWeightUnitClass is the key into GetWeightUnitName and GramsToUnit, so
 * the three must agree on it. Nothing is kept between calls.
 */
#include "warehouse/scale/weightunits.h"

#include <QStringList>

namespace zq::scale {

namespace {

bool isOneOf(const QString& upper, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (upper == QLatin1String(n))
            return true;
    return false;
}

} // namespace

int GetUnitKind(const QString& unit) {
    const QString u = unit.toUpper();
    // A spelling added here, unless it means grams, must also go into GetWeightUnitClass, or it
    // would be weighed as grams.
    if (isOneOf(u, {"MG", "MILLIGRAMM", "G", "GR", "GRAMM", "KG", "KILO", "KILOGRAMM", "T", "TONN"}))
        return 1;
    if (isOneOf(u, {"TK", "PCS", "STK", "KPL"}))
        return 2;
    return 0;
}

int GetWeightUnitClass(const QString& unit) {
    const QString u = unit.toUpper();
    if (isOneOf(u, {"MG", "MILLIGRAMM"}))
        return 3;
    if (isOneOf(u, {"KG", "KILO", "KILOGRAMM"}))
        return 1;
    if (isOneOf(u, {"T", "TONN"}))
        return 2;
    return 0;
}

QString GetWeightUnitName(int unitClass) {
    switch (unitClass) {
    case 1:
        return QStringLiteral("kg");
    case 2:
        return QStringLiteral("t");
    case 3:
        return QStringLiteral("mg");
    default:
        return QStringLiteral("g");
    }
}

// 2500 g is 2.5 in class 1, 0.0025 in class 2 and 2500000 in class 3.
double GramsToUnit(double grams, int unitClass) {
    switch (unitClass) {
    case 1:
        return grams * 0.001;
    case 2:
        return grams * 0.000001;
    case 3:
        return grams * 1000;
    default:
        return grams;
    }
}

} // namespace zq::scale
