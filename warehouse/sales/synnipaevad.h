#pragma once

#include <QDate>
#include <QString>

namespace zq::sales {

// The birthdays of partners and contact persons between two calendar days
// of any year. Days are numbered month * 100 + day; a period whose from-day
// is after its to-day runs over the new year.
struct SynnipaevadPeriood {
    int from = 101;
    int to = 1231;
};
// Only month and day of the dates count; no from-date is 1 January, no
// to-date 31 December; a period ending on 28 February takes the 29th too.
SynnipaevadPeriood synnipaevadPeriood(const QDate& from, const QDate& to);

// The day-range condition on the alias's SYNNI_KUU and SYNNI_PAEV.
QString BirthdayCondition(const QString& alias, int from, int to);

// The agents that have a birthday in the period (AGENT_ID null for those
// without an agent), restricted to one agent when agentId > 0.
QString SynnipaevadAgendidSql(int agentId, const SynnipaevadPeriood& period);
// The birthdays of one agent (:AGENT_ID, -1 for the row without an agent):
// the agent's partners, the contact persons of those partners, and for -1
// the partners without an agent and the persons whose partners all have
// none; by month, then day.
QString SynnipaevadReadSql(const SynnipaevadPeriood& period);

} // namespace zq::sales
