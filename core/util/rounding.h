#pragma once

namespace zq::util {

// Rounding of amounts computed in double (formula results, rates times
// amounts) before they are stored.
//
// A double rarely holds the decimal it stands for: 1.005 is stored as
// 1.00499999999999989..., and 0.285 * 100 gives 28.499999999999996. Rounding
// the binary value would therefore send many halves the wrong way. Every
// function here first reads the value as its 15-significant-digit decimal
// (the precision a double guarantees) and rounds that decimal exactly, so a
// half is a half. The result is the double nearest to the decimal result,
// keeps the sign of the value, and is never -0. NaN and infinities are
// returned unchanged.

// Cents, half to even: the value is first rounded to 4 decimals half away
// from zero; a remainder of exactly 50 in the 3rd and 4th decimals then goes
// to the even cent (0.125 -> 0.12, 0.135 -> 0.14, -0.125 -> -0.12).
double RoundBank(double value);

// Cents, half to even, in one step on the value's own decimal: only an exact
// half goes to the even cent (73.0149728 -> 73.01, where RoundBank's step to
// 4 decimals makes a half of it and gives 73.02; 203.885 -> 203.88). For the
// results of payroll formulas, whose unrounded tails are real amounts.
double RoundCentHalfEven(double value);

// Half away from zero to cents, to whole units and to thousands.
double RoundCent(double value);
double Round1(double value);
double Round1000(double value);

// step × (value / step rounded half away from zero); a step of 0 returns the
// value unchanged. The sign of the step does not matter.
double RoundToStep(double value, double step);

// Truncation toward zero to cents, to whole units and to thousands
// (the formula language's CUTCENT, CUT1 and CUT1000).
double CutCent(double value);
double Cut1(double value);
double Cut1000(double value);

} // namespace zq::util
