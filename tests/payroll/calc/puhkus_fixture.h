/*
 * Builds the input tables of a leave calculation row by row and then asks the payroll module for
 * the leave state at a date. The helpers write plain SQL through exec: employment dates, holidays,
 * cards with their pay rows, leaves, suspensions and an opening balance. kaart gets its payroll
 * period from periood, and kuupalgad repeats kaart month by month. The id returned by puhkus can
 * be handed to peatumine, which ties a suspension to its leave. seis dereferences palk, which
 * SetUp here does not open, so a test calls openPalk before it.
 */
#pragma once

#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <QDate>

#include <utility>
#include <vector>

namespace zq::test {

// One demo person (Peeter Pärn, card 6) stripped of absences, opening balance
// and cards, in a calendar without public holidays unless a test adds them;
// confirmed cards of any period with summed rows are written directly.
class PuhkusTest : public TooPalkFirmaTest {
protected:
    // Only seis uses this constant; the SQL texts below spell the card id out as 6, so both have
    // to change together.
    static constexpr int isik = 6;

    // Day first, as dates are written in Estonian: d(1, 3, 2019) is 1 March 2019, and d(1, 3) is 1
    // March 2025.
    static QDate d(int day, int month, int year = 2025) { return QDate(year, month, day); }

    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Leaves are matched by the card id or by the person behind the card, since a row may
        // carry either key. The last statement has no WHERE: every suspension kind starts from the
        // same four flags, and a test that needs another behaviour sets it with peatumiseLiik.
        exec({QStringLiteral("DELETE FROM PYHAD"),
              QStringLiteral("DELETE FROM TEGELIK_PUHKUS WHERE I_K_ID = 6 OR ISIK_ID = "
                             "(SELECT ISIK_ID FROM ISIKUTE_POHI WHERE I_K_ID = 6)"),
              QStringLiteral("DELETE FROM TL_PEATUMISED WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM ISIKU_ALGSALDOD WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PUHKUSE_GRAAFIK WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM VTP_KORR WHERE I_K_ID = 6"),
              QStringLiteral("UPDATE TL_PEATUMISE_LIIGID SET LAHEB_PUHKUSEARVESTUSSE = 1, "
                             "LAHEB_KESKMISE_ARVESTUSSE = 1, KOGUB_PUHKUST = 1, PEATAB_PUHKUSE = 0")});
        exec({QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE I_K_ID = 6")});
        tooleAsumine(d(1, 3, 2019));
    }

    // Writes both dates on every call, so a call without lopp also clears an end set earlier and
    // leaves the employment open.
    void tooleAsumine(const QDate& algus, const QDate& lopp = {}) {
        exec({QStringLiteral(
                 "UPDATE ISIKU_KAARDID SET TOOSUHE_ALATES = :A, TOOSUHTE_LOPP = :L WHERE I_K_ID = 6")},
             {{QStringLiteral("A"), algus},
              {QStringLiteral("L"), lopp.isValid() ? QVariant(lopp) : QVariant()}});
    }
    // A plain insert: the same country and day are not merged with an earlier row, unlike the
    // holiday helper of the schedule tests.
    void pyha(const QDate& day, const char* riik = "EE") {
        exec({QStringLiteral(
                 "INSERT INTO PYHAD (RIIGI_KOOD, KUUPAEV, NIMI, EELN_TOOP_LYHEM_H) VALUES (:R, :K, "
                 "'Testipüha', 0)")},
             {{QStringLiteral("R"), QString::fromLatin1(riik)}, {QStringLiteral("K"), day}});
    }

    // The payroll period of the month of the date, made when missing.
    int periood(const QDate& day) {
        // A period is recognised by the first day of its month alone: 17 February 2025 looks for
        // 2025-02-01 and, when nothing is found, writes a period from 2025-02-01 to 2025-02-28.
        const QDate algus(day.year(), day.month(), 1);
        const QVariant id =
            value(QStringLiteral("SELECT P_PER_ID FROM PALGA_PERIOODID WHERE P_PER_ALGUS = :A"),
                  {{QStringLiteral("A"), algus}});
        if (!id.isNull())
            return id.toInt();
        const int uus = ++m_next;
        exec({QStringLiteral(
                 "INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_LOPETATUD) "
                 "VALUES (:I, :A, :L, 0)")},
             {{QStringLiteral("I"), uus},
              {QStringLiteral("A"), algus},
              {QStringLiteral("L"), QDate(day.year(), day.month(), day.daysInMonth())}});
        return uus;
    }

    // One summed pay row of a card. The defaults let a test write just {"PALK", 1000}; a null
    // objkl is stored as NULL, not as an empty text.
    struct Rida {
        const char* tasuLiik;
        double summa;
        const char* objkl = nullptr;
        const char* valKood = "EUR";
    };
    // A confirmed card of the month of perPaev (special dates when given);
    // the person's second card of a month is an extra card, as a person has
    // one valid main card per period.
    int kaart(const QDate& perPaev, const std::vector<Rida>& read, const QDate& eriAlgus = {},
              const QDate& eriLopp = {}, bool kinnitatud = true) {
        // The id is drawn before periood runs, and it doubles as the card number. On a fresh
        // fixture the first card becomes 9001 and the period it had to make becomes 9002. The
        // confirmation time is noon of perPaev, or NULL for an unconfirmed card.
        const int id = ++m_next;
        exec(
            {QStringLiteral(
                "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, "
                "STATE, KINNITATUD, P_PER_ALGUS_ERI, P_PER_LOPP_ERI, LISAKAART) VALUES (:I, :I, :P, 6, 1, 0, "
                ":K, :A, :L, (SELECT IIF(COUNT(*) > 0, 1, 0) FROM PALGA_AK_HEAD H WHERE H.I_K_ID = 6 AND "
                "H.P_PER_ID = :P AND H.STATE = 0 AND COALESCE(H.LISAKAART, 0) = 0))")},
            {{QStringLiteral("I"), id},
             {QStringLiteral("P"), periood(perPaev)},
             {QStringLiteral("K"), kinnitatud ? QVariant(QDateTime(perPaev, QTime(12, 0))) : QVariant()},
             {QStringLiteral("A"), eriAlgus.isValid() ? QVariant(eriAlgus) : QVariant()},
             {QStringLiteral("L"), eriLopp.isValid() ? QVariant(eriLopp) : QVariant()}});
        for (const Rida& r : read)
            exec({QStringLiteral("INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, "
                                 "TOOTASU_LIIGID_KOOD, VAL_KOOD, ARVESTATUD_VAL, OBJKL_KOOD) VALUES "
                                 "(GEN_ID(PALGA_AK_KOOND_ID_GEN, 1), :H, :T, :V, :S, :O)")},
                 {{QStringLiteral("H"), id},
                  {QStringLiteral("T"), QString::fromLatin1(r.tasuLiik)},
                  {QStringLiteral("V"), QString::fromLatin1(r.valKood)},
                  {QStringLiteral("S"), r.summa},
                  {QStringLiteral("O"), r.objkl ? QVariant(QString::fromLatin1(r.objkl)) : QVariant()}});
        return id;
    }
    // The same monthly pay for every month of the range.
    void kuupalgad(const QDate& algus, const QDate& lopp, double summa) {
        // Steps from algus by whole months and compares full dates, so the day matters: from 15
        // January to 10 March makes cards for January and February only, because 15 March is past
        // the end. A month that already has a main card gets an extra one.
        for (QDate m = algus; m <= lopp; m = m.addMonths(1))
            kaart(m, {{"PALK", summa}});
    }
    // An invalid lopp is stored as NULL, an open-ended suspension, and a puhkusId of 0 as no
    // leave. ISIK_ID is selected from ISIKUTE_POHI, so the row carries both the person's and the
    // card's key.
    void peatumine(const char* liik, const QDate& algus, const QDate& lopp, int puhkusId = 0) {
        exec({QStringLiteral(
                 "INSERT INTO TL_PEATUMISED (TL_PEATUMINE_ID, ISIK_ID, I_K_ID, TL_PEAT_LIIK_KOOD, "
                 "TL_PEAT_ALGUS, TL_PEAT_LOPP, TEGELIK_PUHKUS_ID) SELECT GEN_ID(GEN_TL_PEATUMISED_ID, 1), "
                 "ISIK_ID, 6, :K, :A, :L, :T FROM ISIKUTE_POHI WHERE I_K_ID = 6")},
             {{QStringLiteral("K"), QString::fromLatin1(liik)},
              {QStringLiteral("A"), algus},
              {QStringLiteral("L"), lopp.isValid() ? QVariant(lopp) : QVariant()},
              {QStringLiteral("T"), puhkusId ? QVariant(puhkusId) : QVariant()}});
    }
    // Adds the kind or overwrites an existing one, with the code serving as its name too. The
    // flags come in the order PEATAB_PUHKUSE, KOGUB_PUHKUST, LAHEB_PUHKUSEARVESTUSSE,
    // LAHEB_KESKMISE_ARVESTUSSE; in that order the state left by SetUp is 0, 1, 1, 1.
    void peatumiseLiik(const char* kood, int peatab, int kogub, int puhkusesse, int keskmisse) {
        exec({QStringLiteral(
                 "UPDATE OR INSERT INTO TL_PEATUMISE_LIIGID (TL_PEAT_LIIK_KOOD, TL_PEAT_LIIK_NIMI, "
                 "PEATAB_PUHKUSE, KOGUB_PUHKUST, LAHEB_PUHKUSEARVESTUSSE, LAHEB_KESKMISE_ARVESTUSSE) "
                 "VALUES (:K, :K, :P, :G, :V, :A) MATCHING (TL_PEAT_LIIK_KOOD)")},
             {{QStringLiteral("K"), QString::fromLatin1(kood)},
              {QStringLiteral("P"), peatab},
              {QStringLiteral("G"), kogub},
              {QStringLiteral("V"), puhkusesse},
              {QStringLiteral("A"), keskmisse}});
    }
    // Writes the leave alone; the matching suspension is a separate call to peatumine with the id
    // returned here.
    int puhkus(const char* liik, const QDate& algus, const QDate& lopp) {
        const int id = ++m_next;
        exec({QStringLiteral(
                 "INSERT INTO TEGELIK_PUHKUS (TEG_PUHKUS_ID, ISIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, "
                 "TP_ALGUS, TP_LOPP) SELECT :I, ISIK_ID, 6, :K, :A, :L FROM ISIKUTE_POHI WHERE I_K_ID = 6")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("K"), QString::fromLatin1(liik)},
              {QStringLiteral("A"), algus},
              {QStringLiteral("L"), lopp.isValid() ? QVariant(lopp) : QVariant()}});
        return id;
    }
    // A second call with the same start date replaces the days, while another date adds a further
    // entry. SetUp does not clear this table.
    void pohipuhkus(const QDate& alates, int paevi) {
        exec({QStringLiteral(
                 "UPDATE OR INSERT INTO ISIKU_POHIPUHKUS (I_K_ID, IPP_ALATES_KUUP, POHIPUHKUS_PAEVI) "
                 "VALUES (6, :A, :P) MATCHING (I_K_ID, IPP_ALATES_KUUP)")},
             {{QStringLiteral("A"), alates}, {QStringLiteral("P"), paevi}});
    }
    // Each pair of kuud is a month's pay and its days. The table keeps the months side by side in
    // numbered columns, so the statement is put together for as many months as are given.
    void algsaldo(const QDate& kuup, const std::vector<std::pair<double, int>>& kuud, double saada = 0,
                  const char* tasuLiik = "PALK") {
        QString cols, vals;
        QVariantMap p{{QStringLiteral("K"), kuup}, {QStringLiteral("S"), saada}};
        // Column names and placeholders are appended in the same pass because they must stay in
        // step. The first pair fills EELM_PER_TASUD_1 from :T1 and EELM_PER_PAEVAD_1 from :D1, the
        // second pair the columns ending in 2. With kuud empty, only the date, the days due and
        // the currency are written.
        for (size_t i = 0; i < kuud.size(); ++i) {
            const QString n = QString::number(i + 1);
            cols += QStringLiteral(", EELM_PER_TASUD_%1, EELM_PER_PAEVAD_%1, EELM_PER_TASULIIK_%1, "
                                   "EP_TASUD_VAL_KOOD_%1")
                        .arg(n);
            vals += QStringLiteral(", :T%1, :D%1, :L%1, 'EUR'").arg(n);
            p.insert(QStringLiteral("T") + n, kuud[i].first);
            p.insert(QStringLiteral("D") + n, kuud[i].second);
            p.insert(QStringLiteral("L") + n,
                     tasuLiik ? QVariant(QString::fromLatin1(tasuLiik)) : QVariant());
        }
        exec({QStringLiteral("INSERT INTO ISIKU_ALGSALDOD (ISIKU_ALGSALDO_ID, I_K_ID, ALGSALDO_KUUP, "
                             "SAADA_PUHKUSE_PAEVI, VAL_KOOD") +
              cols + QStringLiteral(") VALUES (GEN_ID(GEN_ISIKU_ALGSALDOD_ID, 1), 6, :K, :S, 'EUR'") + vals +
              QStringLiteral(")")},
             p);
    }

    // The flags are passed by position, in the order declared here; the argument before the date
    // is fixed to true for all tests. The state is read in the module's own transaction.
    zq::payroll::TPuhkuseSeis seis(const QDate& kuupaev, bool perTasud = false, bool kaasaKuu = false,
                                   bool liigid = false) {
        return palk->LeiaPuhkuseSeis(isik, palk->GetTransaction(), perTasud, kaasaKuu, liigid, true, kuupaev);
    }
    static double dbl(const zq::Decimal& v) { return v.toDouble(); }

    // Shared by periods, cards and leaves, so no two of them get the same number within a test.
    // GoogleTest makes a new fixture object for each test, which starts the count again at 9000.
    int m_next = 9000;
};

} // namespace zq::test
