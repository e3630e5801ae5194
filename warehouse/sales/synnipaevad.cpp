/*
 * Turns two dates into a yearless birthday period and builds the SQL that finds birthdays in it.
 * The period comes first, BirthdayCondition turns it into a range test, and both statements put
 * that test on partners and on contact persons before uniting the results. The agent list has its
 * values written in, while the birthday list expects the caller to bind :AGENT_ID.
 */
#include "warehouse/sales/synnipaevad.h"

#include <QStringList>

namespace zq::sales {

// From 24 December to 6 January becomes 1224 and 106. An invalid date leaves the struct's default
// for that end.
SynnipaevadPeriood synnipaevadPeriood(const QDate& from, const QDate& to) {
    SynnipaevadPeriood p;
    if (from.isValid())
        p.from = from.month() * 100 + from.day();
    if (to.isValid())
        p.to = to.month() * 100 + to.day();
    if (p.to == 228)
        p.to = 229;
    return p;
}

// A row without a birth month or day gives NULL in the sum and is not selected.
QString BirthdayCondition(const QString& alias, int from, int to) {
    const QString d = QStringLiteral("(") + alias + QStringLiteral(".SYNNI_KUU*100+") + alias +
                      QStringLiteral(".SYNNI_PAEV)");
    const QString f = QString::number(from);
    const QString t = QString::number(to);
    if (from < to)
        return d + QStringLiteral(" BETWEEN ") + f + QStringLiteral(" AND ") + t;
    // For 1224 and 106 this selects days up to 106 or from 1224 on. The outer brackets matter,
    // since callers add further AND conditions after it.
    if (from > to)
        return QStringLiteral("(") + d + QStringLiteral(" <= ") + t + QStringLiteral(" OR ") + d +
               QStringLiteral(" >= ") + f + QStringLiteral(")");
    return d + QStringLiteral(" = ") + f;
}

// UNION also removes an agent found through both a partner and a contact person. The inner join to
// P2 drops persons who are not linked to a partner.
QString SynnipaevadAgendidSql(int agentId, const SynnipaevadPeriood& p) {
    const QString agent = agentId > 0 ? QString::number(agentId) : QString();
    QStringList l;
    l << QStringLiteral("SELECT DISTINCT P1.AGENT_ID, PA1.NIMI AS AGENT_NIMI")
      << QStringLiteral("FROM PARTNER P1 LEFT OUTER JOIN PARTNER PA1 ON PA1.PART_ID=P1.AGENT_ID")
      << QStringLiteral("WHERE ") + BirthdayCondition(QStringLiteral("P1"), p.from, p.to);
    if (agentId > 0)
        l << QStringLiteral("AND P1.AGENT_ID=") + agent;
    l << QStringLiteral("UNION") << QStringLiteral("SELECT DISTINCT P2.AGENT_ID, PA1.NIMI AS AGENT_NIMI")
      << QStringLiteral(
             "FROM ISIKUD_VIEW left outer Join PART_KONT on PART_KONT.ISIK_ID=ISIKUD_VIEW.ISIK_ID join "
             "PARTNER P2 ON P2.PART_ID=PART_KONT.PART_ID")
      << QStringLiteral("LEFT OUTER JOIN PARTNER PA1 ON PA1.PART_ID=P2.AGENT_ID")
      << QStringLiteral("WHERE ") + BirthdayCondition(QStringLiteral("ISIKUD_VIEW"), p.from, p.to);
    if (agentId > 0)
        l << QStringLiteral("AND P2.AGENT_ID=") + agent;
    return l.join(u'\n');
}

// TYYP tells whether PART_ID holds a partner's or a person's id, and keeps equal ids of the two
// kinds from merging in the UNION. The last select applies only to -1, and its NOT EXISTS also
// holds for a person linked to no partner. ORDER BY goes by position: 4 is SYNNI_KUU and 3 is
// SYNNI_PAEV, so reordering the columns changes the sort.
QString SynnipaevadReadSql(const SynnipaevadPeriood& p) {
    const QString isik = BirthdayCondition(QStringLiteral("ISIKUD_VIEW"), p.from, p.to);
    QStringList l;
    l << QStringLiteral("SELECT PART_ID, CAST(FULL_NAME AS VARCHAR(163)) AS NIMI, SYNNI_PAEV, SYNNI_KUU, "
                        "SYNNI_AASTA, 'P' AS TYYP")
      << QStringLiteral("FROM PARTNER WHERE (AGENT_ID=:AGENT_ID OR AGENT_ID IS NULL AND :AGENT_ID = -1)")
      << QStringLiteral("AND ") + BirthdayCondition(QStringLiteral("PARTNER"), p.from, p.to)
      << QStringLiteral("UNION")
      << QStringLiteral(
             "SELECT DISTINCT ISIK_ID AS PART_ID, CAST(KOGUNIMI AS VARCHAR(163)) AS NIMI, SYNNI_PAEV, "
             "SYNNI_KUU, SYNNI_AASTA, 'I' AS TYYP")
      << QStringLiteral("FROM ISIKUD_VIEW") << QStringLiteral("WHERE ") + isik
      << QStringLiteral("AND ISIK_ID IN (SELECT ISIK_ID FROM PART_KONT, PARTNER WHERE "
                        "PART_KONT.PART_ID=PARTNER.PART_ID")
      << QStringLiteral("AND PARTNER.AGENT_ID=:AGENT_ID)") << QStringLiteral("UNION")
      << QStringLiteral(
             "SELECT DISTINCT ISIK_ID AS PART_ID, CAST(KOGUNIMI AS VARCHAR(163)) AS NIMI, SYNNI_PAEV, "
             "SYNNI_KUU, SYNNI_AASTA, 'I' AS TYYP")
      << QStringLiteral("FROM ISIKUD_VIEW") << QStringLiteral("WHERE ") + isik
      << QStringLiteral("AND :AGENT_ID = -1")
      << QStringLiteral("AND NOT EXISTS (SELECT ISIK_ID FROM PART_KONT, PARTNER WHERE "
                        "PART_KONT.ISIK_ID=ISIKUD_VIEW.ISIK_ID AND PART_KONT.PART_ID=PARTNER.PART_ID")
      << QStringLiteral("AND PARTNER.AGENT_ID IS NOT NULL)") << QStringLiteral("ORDER BY 4, 3");
    return l.join(u'\n');
}

} // namespace zq::sales
