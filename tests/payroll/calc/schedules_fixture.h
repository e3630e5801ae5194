/*
 * Writes work schedules into the database, has the payroll module generate shifts from them and
 * turns the result into short texts that a test can compare as a list. A description is made
 * first, its rows take the description's id, and pauses take a row's id. assign ties a description
 * to a person, while generate is given the description directly. shifts, pauses and workTime all
 * go through spans, which reads in the transaction generate wrote in. That makes openPalk a
 * precondition of both generating and reading.
 */
#pragma once

#include "core/db/query.h"
#include "payroll/calc/tooaja_jaotus.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <QStringList>

namespace zq::test {

// Schedule descriptions, assignments and shifts written as the database
// owner, and the shifts, pauses and working time read back through the
// payroll module's own transaction (which sees what it has not committed).
class SchedulesTest : public TooPalkFirmaTest {
protected:
    // The demo assignments are the demo's: each test assigns its own.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Removes the assignments of all persons, not just those a test goes on to use.
        exec({QStringLiteral("DELETE FROM ISIKU_TOOGRAAFIKUD")});
    }
    // A description with its kind (1 weekdays, 2 periodic) and whether
    // holidays are free; its id.
    int description(int kind, bool holidaysFree = true) {
        // The id also makes the name, so the first description of a test is "Graafik 5001".
        const int id = ++m_nextId;
        exec({QStringLiteral("INSERT INTO TOOGRAAFIKU_KIRJELDUS (TG_KIRJELDUS_ID, TG_KIRJELDUS_NIMI, "
                             "TG_KIRJELDUSE_LIIK, TG_RIIGIPYHAD_VABAD) VALUES (:I, :N, :K, :P)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("N"), QStringLiteral("Graafik %1").arg(id)},
              {QStringLiteral("K"), kind},
              {QStringLiteral("P"), holidaysFree ? 1 : 0}});
        return id;
    }
    // A row of day numbers with its times ("" for a free-days row); its id.
    int row(int descId, const QString& days, const QString& from = {}, const QString& to = {}) {
        // An empty from alone decides that this is a free-days row: the flag becomes 1 and the
        // start NULL. Times are given with two-digit hours, such as "08:00".
        const int id = ++m_nextId;
        exec({QStringLiteral("INSERT INTO TG_KIRJELDUSE_READ (TGK_REA_ID, TG_KIRJELDUS_ID, "
                             "TG_KIRJELDUSE_READ_PAEVAD, TOO_ALGUS, TOO_LOPP, TGKR_VABAD_PAEVAD) "
                             "VALUES (:I, :D, :P, :A, :L, :V)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("D"), descId},
              {QStringLiteral("P"), days},
              {QStringLiteral("A"), from.isEmpty() ? QVariant() : QVariant(QTime::fromString(from, "HH:mm"))},
              {QStringLiteral("L"), to.isEmpty() ? QVariant() : QVariant(QTime::fromString(to, "HH:mm"))},
              {QStringLiteral("V"), from.isEmpty() ? 1 : 0}});
        return id;
    }
    // Hangs on a row, not on the description, so rowId is what row returned. Both times are
    // required here: unlike in row, an empty text is not turned into NULL.
    void pause(int rowId, const QString& from, const QString& to) {
        exec({QStringLiteral(
                 "INSERT INTO TG_KIRJELDUSE_PAUSID (TGK_PAUS_ID, TGK_REA_ID, PAUSI_NIMI, PAUSI_ALGUS, "
                 "PAUSI_LOPP) VALUES (:I, :R, 'Lõuna', :A, :L)")},
             {{QStringLiteral("I"), ++m_nextId},
              {QStringLiteral("R"), rowId},
              {QStringLiteral("A"), QTime::fromString(from, "HH:mm")},
              {QStringLiteral("L"), QTime::fromString(to, "HH:mm")}});
    }
    // Both ends are stored as midnight, so an assignment until 31 January holds 31.01 00:00 as its
    // end; without to the end is NULL and the assignment stays open.
    void assign(int iKId, int descId, const QDate& from, const QDate& to = {}) {
        exec({QStringLiteral(
                 "INSERT INTO ISIKU_TOOGRAAFIKUD (ISIKU_TG_ID, I_K_ID, TG_KIRJELDUS_ID, KEHTIV_ALATES, "
                 "KEHTIV_KUNI) VALUES (:I, :P, :D, :A, :L)")},
             {{QStringLiteral("I"), ++m_nextId},
              {QStringLiteral("P"), iKId},
              {QStringLiteral("D"), descId},
              {QStringLiteral("A"), QDateTime(from, QTime(0, 0))},
              {QStringLiteral("L"), to.isValid() ? QVariant(QDateTime(to, QTime(0, 0))) : QVariant()}});
    }
    // Merges on country and day, so a holiday the demo already has on that day gets the new
    // shortening instead of a second row.
    void holiday(const QDate& day, int shortenedHours) {
        exec({QStringLiteral("UPDATE OR INSERT INTO PYHAD (RIIGI_KOOD, KUUPAEV, NIMI, EELN_TOOP_LYHEM_H) "
                             "VALUES ('EE', :K, 'Testipüha', :H) MATCHING (RIIGI_KOOD, KUUPAEV)")},
             {{QStringLiteral("K"), day}, {QStringLiteral("H"), shortenedHours}});
    }
    // Always of the kind 'PUHKUS'. An invalid to is stored as NULL, a suspension without an end.
    int suspension(int iKId, const QDate& from, const QDate& to) {
        const int id = ++m_nextId;
        exec({QStringLiteral(
                 "INSERT INTO TL_PEATUMISED (TL_PEATUMINE_ID, I_K_ID, TL_PEAT_LIIK_KOOD, TL_PEAT_ALGUS, "
                 "TL_PEAT_LOPP) VALUES (:I, :P, 'PUHKUS', :A, :L)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("P"), iKId},
              {QStringLiteral("A"), from},
              {QStringLiteral("L"), to.isValid() ? QVariant(to) : QVariant()}});
        return id;
    }

    // "dd.MM HH:mm-HH:mm" for each row of the statement whose first two
    // columns are a start and an end; "+1" when the end is on a later day.
    QStringList spans(const QString& sql, const QVariantMap& params = {}) {
        // Bound to the module's transaction rather than to the connection exec uses, which is why
        // generated rows show up here before a commit.
        zq::db::Query q(palk->GetTransaction(), sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        while (q.next()) {
            const QDateTime a = q.value(0).toDateTime(), l = q.value(1).toDateTime();
            QString text =
                a.toString(QStringLiteral("dd.MM HH:mm")) + u'-' + l.toString(QStringLiteral("HH:mm"));
            // A night shift from 31.12 22:00 to 06:00 the next morning reads "31.12
            // 22:00-06:00+1". Without the suffix, an end at the same clock time a day later would
            // look the same. The year is not shown.
            if (l.date() > a.date())
                text += QStringLiteral("+%1").arg(a.date().daysTo(l.date()));
            out << text;
        }
        return out;
    }
    // No date limits: the list holds all shifts of the person, so rows outside the generated range
    // show up in the comparison too. The ORDER BY makes the order of the list dependable.
    QStringList shifts(int iKId) {
        return spans(
            QStringLiteral("SELECT TG_ALGUS, TG_LOPP FROM TOOGRAAFIK WHERE I_K_ID = :P ORDER BY TG_ALGUS"),
            {{QStringLiteral("P"), iKId}});
    }
    // The person is known only through the shift, hence the join. The pauses of all the person's
    // shifts come as one list, ordered by their start.
    QStringList pauses(int iKId) {
        return spans(
            QStringLiteral("SELECT P.TG_P_ALGUS, P.TG_P_LOPP FROM TOOGRAAFIKU_PAUSID P JOIN TOOGRAAFIK G "
                           "ON G.TOOGRAFFIK_ID = P.TOOGRAFFIK_ID WHERE G.I_K_ID = :P ORDER BY P.TG_P_ALGUS"),
            {{QStringLiteral("P"), iKId}});
    }
    QStringList workTime(int iKId) {
        return spans(
            QStringLiteral("SELECT TA_ALGUS, TA_LOPP FROM TOOAEG WHERE I_K_ID = :P ORDER BY TA_ALGUS"),
            {{QStringLiteral("P"), iKId}});
    }
    // The range runs from 00:00:00 of the first day to 23:59:59 of the last, so shifts starting at
    // any hour of the last day fall inside it. The anchor is a day too, passed as its midnight.
    void generate(int iKId, int descId, const QDate& from, const QDate& to, const QDate& anchor) {
        palk->GenereeriKirjeldusest(iKId, descId, QDateTime(from, QTime(0, 0)),
                                    QDateTime(to, QTime(23, 59, 59)), QDateTime(anchor, QTime(0, 0)),
                                    palk->GetTransaction(),
                                    zq::payroll::TdmTooPalkFirma::TGenereerimiseViis::Kirjuta);
    }
    // The text begins with AND, so it only fits behind an existing WHERE. The table name is put in
    // as text and the person is bound: for "TOOAEG" it gives " AND TOOAEG.I_K_ID = :FILTER_IK".
    zq::payroll::TSqlTingimus onePerson(const char* table, int iKId) {
        return {QStringLiteral(" AND %1.I_K_ID = :FILTER_IK").arg(QString::fromLatin1(table)),
                {{QStringLiteral("FILTER_IK"), iKId}}};
    }

    // One counter for descriptions, rows, pauses, assignments and suspensions: a description 5001
    // is followed by its row 5002 and that row's pause 5003.
    int m_nextId = 5000;
};

} // namespace zq::test
