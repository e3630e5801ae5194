#pragma once

#include <QString>

namespace zq::scale {

// How an item's unit is weighed: 1 a weight unit, 2 a piece unit (counted
// by weighing a sample), 0 not on the scale. The unit text is compared whole
// and in upper case.
int GetUnitKind(const QString& unit);
// 1 kilograms, 2 tonnes, 3 milligrams, 0 grams (also for every other text).
int GetWeightUnitClass(const QString& unit);
// "kg", "t", "mg" or "g".
QString GetWeightUnitName(int unitClass);
// The scale's grams in the class's unit.
double GramsToUnit(double grams, int unitClass);

} // namespace zq::scale
