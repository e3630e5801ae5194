#pragma once

#include <QString>

// Money amounts written out in words, as invoices and payment orders print
// them under the figures. Both are pure functions of the amount and the
// currency code; "EUR" and "EEK" get their currency words, any other text
// (an empty one too) is printed as given, followed by the cents in digits.
namespace zq::util {

// Estonian: "üks tuhat kakssada kolmkümmend neli eurot ja 50 senti".
QString SummaSonadegaEe(double amount, const QString& currency);
// English: "one thousand two hundred and thirty- four euros and 50 cents".
QString SummaSonadegaEn(double amount, const QString& currency);

} // namespace zq::util
