#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace zq::payroll {

// One condition of a payroll list's filter bar: the SQL text, whose typed
// texts are only the named parameters, and their values.
struct TListiTingimus {
    QString condition; // empty: no condition
    QVariantMap params;
};

// The person or person-class condition of a payroll list whose rows carry
// the person card id in <alias>.I_K_ID. A text of digits and filter
// operators is an id expression (for a person over <alias>.I_K_ID, for a
// class over the person's classes); any other text a part of the person's
// display name or of a class name, in any letter case. collate is the
// database's collation clause or empty. A blank text gives no condition.
TListiTingimus isikKlassFilter(const QString& alias, const QString& text, bool klass, const QString& collate);

// The payroll-period condition of a list whose rows carry <alias>.P_PER_ID:
// the typed text is an id expression ("12..15", "12;14"); a blank text gives
// no condition, any other text is refused.
TListiTingimus palgaPerioodiFilter(const QString& alias, const QString& text);

// The date-span condition: the rows whose span from startExpr to endExpr
// overlaps the days from..to (a null date is an open end); an end that may
// be empty counts as open. No date gives no condition.
QString perioodiFilter(const QString& startExpr, const QString& endExpr, bool endNullable, const QDate& from,
                       const QDate& to);

// The sick-leave certificates' person or class condition. A certificate
// names the person (<alias>.ISIK_ID) while the filter speaks of person
// cards, so it holds when one of the person's cards passes the condition of
// isikKlassFilter.
TListiTingimus haigusLehedIsikKlassFilter(const QString& alias, const QString& text, bool klass,
                                          const QString& collate);

// The certificates with a release period that overlaps the days from..to
// (a period without an end is open). No date gives no condition.
QString haigusLehedPerioodiFilter(const QString& alias, const QDate& from, const QDate& to);

// The working-time list's select: the intervals with the person's display
// name and card version, no condition and no order of its own.
QString tooAjadSelect();

// The planned shifts with the person's display name and card version and
// the kind of the suspension a shift falls in, no condition and no order of
// its own.
QString tooGraafikudSelect();

// The contract suspensions with the person's display name and card version
// and their kind's name and employment-register code, no condition and no
// order of its own.
QString tlPeatumisedSelect();

// The vacation plan with the person's display name and card version and
// the vacation kind's name, no condition and no order of its own.
QString puhkuseGraafikudSelect();

// The persons' schedule assignments with the person's display name and card
// version and the description's name and kind, no condition and no order of
// its own.
QString isikuteTooGraafikudSelect();

} // namespace zq::payroll
