#pragma once

#include <QVariant>
#include <QVariantList>

namespace zq::printdata {

// The report function SUMMA_S0NADEGA(<summa>,<valuuta>,<keel>): the amount
// in Estonian words for language 0, in English for any other. An amount
// that is not a number counts as 0, a currency that is not a text as
// empty, and the language is read only when there are exactly three
// arguments and the third is a whole number. Without arguments the result
// is an error (EZQError).
QVariant summaSonadega(const QVariantList& args);
// Registers it with the report engine (again when called again).
void registerSummaSonadegaFunction();

} // namespace zq::printdata
