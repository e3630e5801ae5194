#pragma once
// A person's application for the basic tax-free income, read by the net-to-
// gross calculation, the payroll orders and the formula variable of the
// payroll documents alike.

#include <QDate>
#include <QString>

namespace zq::db {
class Query;
}

namespace zq::payroll {

// The statement of the application of a month: begun by the month's last day
// (:L) and not ended before its first (:A), for the person :I.
QString maksuvabaTuluAvaldusSql();

// Runs q, prepared with maksuvabaTuluAvaldusSql(), for the person and the
// date's month: whether there is an application, and its monthly maximum in
// *maksimum (-1 when it names none).
bool loeMaksuvabaTuluAvaldus(zq::db::Query& q, int iKId, const QDate& date, double* maksimum);

} // namespace zq::payroll
