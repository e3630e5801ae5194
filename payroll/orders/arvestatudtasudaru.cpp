/*
 * Builds and runs the SQL of an accrued-pay report at three depths: totals per period and
 * currency, the person or card rows under one total, and the pay-type rows under one of those. All
 * three take their card condition from tingimus, so each level looks at the same selection of
 * cards. The lower two take their amounts from the table summaTabel picks. Statement text and
 * bound values are built side by side, the values in a QVariantMap that has to travel with the
 * text. Isikud also fills the column list that Veerud and Veerg answer from, so it must run before
 * they are asked.
 */
#include "payroll/orders/arvestatudtasudaru.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/toopalkfirma.h"

#include <algorithm>
#include <set>

namespace zq::payroll {

using zq::util::_;

namespace {

// The report group of a card row: its formula's, else its pay type's, else
// its explanation.
const char* const kGrupp =
    "COALESCE(NULLIF(TRIM(V.PALGA_ARU_GR_ID), ''), NULLIF(TRIM(TG.PALGA_ARU_GR_ID), ''), TRIM(R.SELGITUS))";

} // namespace

// Keeps a copy of the parameters, so later changes by the caller don't reach the report, but only
// a reference to the data module, which must outlive it.
TArvestatudTasudAru::TArvestatudTasudAru(TdmTooPalkFirma& palk, const TPalgaPerArvutParams& params)
    : m_palk(palk)
    , m_params(params) {}

// The typed period text, else the picked period's id.
QString TArvestatudTasudAru::perioodiTekst() const {
    // With PerFiltrina set, only the typed text counts, even when it is blank; the picked id is
    // then ignored. A picked id 12 becomes "12" and goes through the same filter parser as typed
    // text. An empty answer means no period limit, both here for the cards and for the work units.
    return m_params.PerFiltrina ? m_params.PerFilter.trimmed()
                                : (m_params.PPerId > 0 ? QString::number(m_params.PPerId) : QString());
}

// The current cards the report covers: their states, confirmation, periods
// and persons.
QString TArvestatudTasudAru::tingimus(QVariantMap& p) const {
    QString sql =
        m_params.AinultKinnitatud ? QStringLiteral("PALGA_AK_HEAD.KINNITATUD IS NOT NULL AND ") : QString();
    // This condition is always there, so the text is never empty and the callers can put WHERE
    // before it and AND after it.
    sql += QStringLiteral("PALGA_AK_HEAD.STATE IN (0, 4)");
    const QString per = perioodiTekst();
    // The parentheses keep a filter with several alternatives together; without them an OR inside
    // it would escape the state condition before it.
    if (!per.isEmpty())
        sql +=
            QStringLiteral(" AND (") +
            zq::util::FilterExprToSql(per, QStringLiteral("PALGA_AK_HEAD.P_PER_ID"), zq::util::fvkInteger) +
            u')';
    const TSqlTingimus isik = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
        m_params, QStringLiteral("ISIKUTE_POHI"), QStringLiteral(" AND "));
    // The person condition brings its own leading AND and its own parameters. They are merged into
    // the caller's map, where a later insert under the same name would replace the value, so names
    // added afterwards must differ from the filter's.
    sql += isik.sql;
    for (auto it = isik.params.begin(); it != isik.params.end(); ++it)
        p.insert(it.key(), it.value());
    return sql;
}

// The cards with their amounts: the summary rows, or the card rows with
// their report groups.
QString TArvestatudTasudAru::summaTabel() const {
    QString s = QStringLiteral(
        " FROM PALGA_AK_HEAD LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = PALGA_AK_HEAD.I_K_ID LEFT JOIN "
        "ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND ISIKU_KAARDID.VERSIOON = "
        "ISIKUTE_POHI.I_K_VERSIOON ");
    // Report groups hang on the formula and explanation of single card rows, so mode 3 must read
    // the rows; the other modes use the summary table. Both are aliased R, but the amount is
    // R.SUMMA in the first and R.ARVESTATUD_VAL in the second, and callers have to pick the
    // matching one.
    if (m_params.TasuliigidRisttabelina == 3)
        s += QStringLiteral("JOIN PALGA_AK_READ R ON R.PALGA_AK_HEAD_ID = PALGA_AK_HEAD.PALGA_AK_HEAD_ID "
                            "LEFT JOIN PALGA_VALEMID V "
                            "ON V.PALGA_VALEMID_ID = R.PALGA_VALEMID_ID LEFT JOIN TOOTASU_LIIGID_SISE TG ON "
                            "TG.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD ");
    else
        s += QStringLiteral("JOIN PALGA_AK_KOOND R ON R.PALGA_AK_HEAD_ID = PALGA_AK_HEAD.PALGA_AK_HEAD_ID ");
    return s;
}

// Always sums the summary table, whatever the cross-table mode, and therefore spells out its own
// joins. The person tables are joined although no column of theirs is selected, because the
// condition from tingimus may name them. The caller must run the text with the values left in p.
QString TArvestatudTasudAru::PerioodideSql(QVariantMap& p) const {
    const QString w = tingimus(p);
    return (
        QStringLiteral("SELECT PALGA_AK_HEAD.P_PER_ID, PP.P_PER_ALGUS, PP.P_PER_LOPP, K.VAL_KOOD, "
                       "SUM(K.ARVESTATUD_VAL) AS ARVESTATUD_VAL FROM PALGA_AK_HEAD JOIN PALGA_AK_KOOND K ON "
                       "K.PALGA_AK_HEAD_ID = PALGA_AK_HEAD.PALGA_AK_HEAD_ID LEFT JOIN PALGA_PERIOODID PP ON "
                       "PP.P_PER_ID = PALGA_AK_HEAD.P_PER_ID LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = "
                       "PALGA_AK_HEAD.I_K_ID LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = "
                       "ISIKUTE_POHI.I_K_ID AND ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON WHERE ") +
        w +
        QStringLiteral(" GROUP BY PALGA_AK_HEAD.P_PER_ID, PP.P_PER_ALGUS, PP.P_PER_LOPP, K.VAL_KOOD "
                       "ORDER BY PP.P_PER_ALGUS, K.VAL_KOOD"));
}

std::vector<QVariantList> TArvestatudTasudAru::Perioodid() {
    QVariantMap p;
    const QString sql = PerioodideSql(p);
    return m_palk.loeRead(sql, p);
}

// Puts the statement together from three lists, veerud, lisad and summad, joined in that order.
// Each piece added to them has its entry in m_veerud at the same position, since callers find a
// value by its place in the row. A new column must go into both, and any plain column it reads
// into grupid as well.
std::vector<QVariantList> TArvestatudTasudAru::Isikud(int pPerId, const QString& valKood) {
    QVariantMap p;
    const QString w = tingimus(p);
    const int mood = m_params.TasuliigidRisttabelina;
    const bool eraldi = m_params.KaardidEraldi;
    const QString summa = mood == 3 ? QStringLiteral("R.SUMMA") : QStringLiteral("R.ARVESTATUD_VAL");
    const QString votmeAvaldis =
        mood == 3 ? QString::fromLatin1(kGrupp) : QStringLiteral("R.TOOTASU_LIIGID_KOOD");
    // Assigning instead of appending drops the columns of an earlier call, so the report can be
    // asked again for another period.
    m_veerud = {{QStringLiteral("P_PER_ID"), {}, true},
                {QStringLiteral("I_K_ID"), _("IsikID")},
                {QStringLiteral("ISIK_KOGUNIMI"), _("IsikuNimi")},
                {QStringLiteral("EXT_I_K_ID"), _("ExtID"), true}};
    QStringList veerud{QStringLiteral("PALGA_AK_HEAD.P_PER_ID"), QStringLiteral("PALGA_AK_HEAD.I_K_ID"),
                       QStringLiteral("ISIKU_KAARDID.ISIK_KOGUNIMI"),
                       QStringLiteral("ISIKU_KAARDID.EXT_I_K_ID")};
    QStringList lisad;
    // The work-unit codes join the statement's values after the keys are read.
    QVariantMap ttyParams;
    if (eraldi) {
        veerud << QStringLiteral("PALGA_AK_HEAD.PALGA_AK_HEAD_ID")
               << QStringLiteral("PALGA_AK_HEAD.PALGA_AK_NR") << QStringLiteral("PALGA_AK_HEAD.MAKSTA_KUUP")
               << QStringLiteral("PALGA_AK_HEAD.LISAKAART");
        m_veerud.insert(m_veerud.end(), {{QStringLiteral("PALGA_AK_HEAD_ID"), {}, true},
                                         {QStringLiteral("PALGA_AK_NR"), _("PalgaAkNr")},
                                         {QStringLiteral("MAKSTA_KUUP"), _("MakstaKuup")},
                                         {QStringLiteral("LISAKAART"), {}, true},
                                         {QStringLiteral("P_PER_ALGUS_ERI"), _("PerAlg")},
                                         {QStringLiteral("P_PER_LOPP_ERI"), _("PerLopp")}});
        // A card without dates of its own shows its period's.
        lisad << QStringLiteral(
                     "COALESCE(PALGA_AK_HEAD.P_PER_ALGUS_ERI, PPER.P_PER_ALGUS) AS P_PER_ALGUS_ERI")
              << QStringLiteral("COALESCE(PALGA_AK_HEAD.P_PER_LOPP_ERI, PPER.P_PER_LOPP) AS P_PER_LOPP_ERI");
    }
    // Copied before the computed columns come in: lisad isn't grouped by itself, only the columns
    // it is made from are. For the two COALESCE dates these are the card's own date and the
    // period's, added next.
    QStringList grupid = veerud;
    if (eraldi)
        grupid << QStringLiteral("PALGA_AK_HEAD.P_PER_ALGUS_ERI") << QStringLiteral("PPER.P_PER_ALGUS")
               << QStringLiteral("PALGA_AK_HEAD.P_PER_LOPP_ERI") << QStringLiteral("PPER.P_PER_LOPP");
    // Mode 0 is the plain list, without hours, work units or key columns.
    if (mood > 0) {
        // The hours of the person's period; with cards apart on the main
        // card only.
        const auto pohiKaardil = [eraldi](const QString& alam) {
            // The sub-select is the same for each card of a person and period, so showing it on an
            // additional card too would count the hours twice when the rows are added up. Those
            // cards get NULL. LISAKAART may be named here because it is grouped when cards stand
            // apart.
            return eraldi ? QStringLiteral("CASE WHEN PALGA_AK_HEAD.LISAKAART = 0 THEN ") + alam +
                                QStringLiteral(" END")
                          : alam;
        };
        // A sub-select rather than a join: joined hour rows would multiply the card amounts in the
        // outer SUM.
        const auto tunnid = [&](const char* veerg) {
            return pohiKaardil(
                QStringLiteral("(SELECT SUM(TK.%1) FROM TOOAEG_KOKKU TK WHERE TK.I_K_ID = "
                               "PALGA_AK_HEAD.I_K_ID AND TK.P_PER_ID = PALGA_AK_HEAD.P_PER_ID)")
                    .arg(QLatin1String(veerg)));
        };
        lisad << tunnid("TG_NORM_TUNDE") + QStringLiteral(" AS TG_NORM_TUNDE")
              << tunnid("TA_KOKKU_TUNDE") + QStringLiteral(" AS TA_KOKKU_TUNDE");
        // The sub-selects name only grouped columns: no group of their own.
        m_veerud.push_back({QStringLiteral("TG_NORM_TUNDE"), _("NormTunnid")});
        m_veerud.push_back({QStringLiteral("TA_KOKKU_TUNDE"), _("TegelikudTunnid")});
        // The work units of each report group, the group's codes bound one
        // by one.
        const std::vector<TTooyhikuAruGrupp> grupidTy = tooyhikuGrupid();
        // Group 1 with the codes A and B becomes column CTTY1 with IN (:Y_CTTY1_0, :Y_CTTY1_1).
        // The IN list can't be empty, as tooyhikuGrupid gives each group it creates at least one
        // code. The group's name serves only as heading, so its characters never reach the SQL.
        for (size_t i = 0; i < grupidTy.size(); ++i) {
            const QString c = QStringLiteral("CTTY") + QString::number(i);
            QStringList koodid;
            for (int k = 0; k < int(grupidTy[i].koodid.size()); ++k) {
                const QString nimi = QStringLiteral("Y_%1_%2").arg(c).arg(k);
                koodid << u':' + nimi;
                ttyParams.insert(nimi, grupidTy[i].koodid[size_t(k)]);
            }
            lisad << pohiKaardil(QStringLiteral("(SELECT SUM(TTY.TTY_KOGUS) FROM TEHTUD_TOOYHIKUID TTY WHERE "
                                                "TTY.I_K_ID = PALGA_AK_HEAD.I_K_ID AND TTY.P_PER_ID = "
                                                "PALGA_AK_HEAD.P_PER_ID AND TTY.TOO_YHIK_KOOD IN (%1))")
                                     .arg(koodid.join(QStringLiteral(", ")))) +
                         QStringLiteral(" AS ") + c;
            m_veerud.push_back({c, grupidTy[i].nimi, false, true});
        }
    }
    // The total takes in amounts whose key is blank and which therefore have no column of their
    // own, so in a cross table it can exceed the sum of the key columns.
    m_veerud.push_back({QStringLiteral("ARVESTATUD_VAL"), _("ArvestatudSumma"), false, true});
    m_veerud.push_back({QStringLiteral("VAL_KOOD"), _("Val")});
    QStringList summad{QStringLiteral("SUM(") + summa + QStringLiteral(") AS ARVESTATUD_VAL"),
                       QStringLiteral("R.VAL_KOOD")};
    // The current orders that pay a card are found by its number.
    const QString orderid = QStringLiteral(
        "CAST(SUBSTRING((SELECT LIST(DISTINCT TRIM(CAST(PH.PALGAORDERI_NR AS VARCHAR(12))), ';') FROM "
        "PALGAORDERI_HEAD PH WHERE PH.STATE IN (0, 4) AND EXISTS (SELECT 1 FROM PALGAORDERI_READ PR WHERE "
        "PR.PALGAORDERI_HEAD_ID = PH.PALGAORDERI_HEAD_ID AND PR.PALGA_AK_NR = PALGA_AK_HEAD.PALGA_AK_NR AND "
        "PR.SUM_VAL <> 0)) FROM 1 FOR 100) AS VARCHAR(100)) AS SEOTUD_PALGAORDERI_NR");
    grupid << QStringLiteral("R.VAL_KOOD");
    if (mood > 0) {
        // The keys over the covered cards, sorted, once each whatever the
        // letter case.
        std::vector<std::pair<QString, QString>> votmed;
        std::set<QString> nahtud;
        const QString nimi = mood == 2 ? QStringLiteral(", T.TOOTASU_LIIGID_NIMI") : QString();
        // Runs with the values of tingimus alone, before the period and currency are bound. The
        // keys thus come from all cards of the report, and a key unused in the asked period still
        // gets its column, filled with zeros.
        for (const QVariantList& r : m_palk.loeRead(
                 QStringLiteral("SELECT DISTINCT ") + votmeAvaldis + nimi + summaTabel() +
                     (mood == 2
                          ? QStringLiteral(" LEFT JOIN TOOTASU_LIIGID_SISE T ON T.TOOTASU_LIIGID_KOOD = "
                                           "R.TOOTASU_LIIGID_KOOD ")
                          : QString()) +
                     QStringLiteral(" WHERE ") + w,
                 p)) {
            const QString v = r.value(0).toString().trimmed();
            // A null or blank key gets no column. In mode 3, "Bonus" and "BONUS" share the column
            // of whichever is read first, and the comparison below ignores case to match.
            if (v.isEmpty() || !nahtud.insert(v.toUpper()).second)
                continue;
            const QString n = r.size() > 1 ? r.value(1).toString().trimmed() : QString();
            // Only mode 2 reads a name; a pay type without one is headed by its code.
            votmed.emplace_back(v, n.isEmpty() ? v : n);
        }
        std::sort(votmed.begin(), votmed.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        // With the sorted keys 10 and 20, key 20 is column CSUM1, compared with :K_CSUM1. The
        // numbered alias keeps key text out of the SQL, while the heading shows the key or its
        // name. In mode 3 the cast gives the parameter a type inside UPPER.
        for (size_t i = 0; i < votmed.size(); ++i) {
            const QString c = QStringLiteral("CSUM") + QString::number(i);
            const QString vrd =
                mood == 3
                    ? QStringLiteral("UPPER(%1) = UPPER(CAST(:K_%2 AS VARCHAR(100)))").arg(votmeAvaldis, c)
                    : QStringLiteral("%1 = :K_%2").arg(votmeAvaldis, c);
            // ELSE 0 makes a person without this key show 0 instead of NULL.
            summad << QStringLiteral("SUM(CASE WHEN ") + vrd + QStringLiteral(" THEN ") + summa +
                          QStringLiteral(" ELSE 0 END) AS ") + c;
            p.insert(QStringLiteral("K_") + c, votmed[i].first);
            m_veerud.push_back({c, votmed[i].second, false, true});
        }
    }
    // Added last in both lists, after however many key columns there are, so its position varies;
    // Veerg finds it by name.
    if (eraldi) {
        summad << orderid;
        m_veerud.push_back({QStringLiteral("SEOTUD_PALGAORDERI_NR"), _("PalgaOrdNr")});
    }
    // These names occur only in the final statement, so they are bound after the key query has
    // run.
    p.insert(QStringLiteral("P_PER_ID"), pPerId);
    p.insert(QStringLiteral("VAL_KOOD"), valKood);
    for (auto it = ttyParams.begin(); it != ttyParams.end(); ++it)
        p.insert(it.key(), it.value());
    // The ORDER BY numbers are positions in the select list: 2 is the person id and 6 the card
    // number, which exists only with cards apart. Putting a column in front of them means changing
    // the numbers. The period table is joined only for the dates of separate cards.
    const QString sql =
        QStringLiteral("SELECT ") + (veerud + lisad + summad).join(QStringLiteral(", ")) + summaTabel() +
        (eraldi ? QStringLiteral("LEFT JOIN PALGA_PERIOODID PPER ON PPER.P_PER_ID = PALGA_AK_HEAD.P_PER_ID ")
                : QString()) +
        QStringLiteral(" WHERE ") + w +
        QStringLiteral(" AND PALGA_AK_HEAD.P_PER_ID = :P_PER_ID AND R.VAL_KOOD = :VAL_KOOD GROUP BY ") +
        grupid.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ") +
        (eraldi ? QStringLiteral("2, 6") : QStringLiteral("2"));
    return m_palk.loeRead(sql, p);
}

// The work-unit report groups of the done work the report covers: a type's
// group value may name several groups (";" between them); every group
// collects the codes of all values naming it, numbered as first met.
std::vector<TTooyhikuAruGrupp> TArvestatudTasudAru::tooyhikuGrupid() {
    // Starts from the done work, not from cards, so neither card state nor confirmation narrows
    // it: a group can get a column although no covered card has work in it. Period and person
    // limits are the report's own, the period tested on the work row.
    QVariantMap p;
    QString sql = QStringLiteral(
        "SELECT DISTINCT TY.TOO_YHIK_ARU_GR_ID, TRIM(TY.TOO_YHIK_KOOD) FROM TEHTUD_TOOYHIKUID TTY JOIN "
        "TOO_YHIKUD TY ON TY.TOO_YHIK_KOOD = TTY.TOO_YHIK_KOOD LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID "
        "= "
        "TTY.I_K_ID LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND "
        "ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON WHERE TRIM(COALESCE(TY.TOO_YHIK_ARU_GR_ID, '')) "
        "<> ''");
    const QString per = perioodiTekst();
    if (!per.isEmpty())
        sql += QStringLiteral(" AND (") +
               zq::util::FilterExprToSql(per, QStringLiteral("TTY.P_PER_ID"), zq::util::fvkInteger) + u')';
    const TSqlTingimus isik = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
        m_params, QStringLiteral("ISIKUTE_POHI"), QStringLiteral(" AND "));
    sql += isik.sql;
    for (auto it = isik.params.begin(); it != isik.params.end(); ++it)
        p.insert(it.key(), it.value());
    // The fixed order makes the numbering of the groups, and so the CTTY columns, the same for the
    // same data.
    sql += QStringLiteral(" ORDER BY 1, 2");
    std::vector<TTooyhikuAruGrupp> out;
    for (const QVariantList& r : m_palk.loeRead(sql, p)) {
        const QString kood = r.value(1).toString().trimmed();
        // With type X in "A;B" and type Y in "B", group A collects X and group B collects X and Y.
        // Work of type X then counts in both columns, so the group columns may add up to more than
        // the work done. Blank parts, as in "A;;B", are skipped.
        for (const QString& osa : r.value(0).toString().split(u';')) {
            const QString nimi = osa.trimmed();
            if (nimi.isEmpty())
                continue;
            // Names are matched exactly after trimming, so a different letter case makes another
            // group.
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const TTooyhikuAruGrupp& g) { return g.nimi == nimi; });
            if (it == out.end())
                it = out.insert(out.end(), TTooyhikuAruGrupp{nimi, {}});
            // The same code can come again when a value names a group twice, as in "A;A"; it is
            // kept once.
            if (std::find(it->koodid.begin(), it->koodid.end(), kood) == it->koodid.end())
                it->koodid.push_back(kood);
        }
    }
    return out;
}

// The position found is also the index of the value in the rows of the last Isikud call. Before
// the first call the list is empty and the answer is -1, as for an unknown name, so it has to be
// checked before use as an index.
int TArvestatudTasudAru::Veerg(const QString& nimi) const {
    for (size_t i = 0; i < m_veerud.size(); ++i)
        if (m_veerud[i].nimi == nimi)
            return int(i);
    return -1;
}

// Splits one person row by pay type, with the amount column of the same mode as in Isikud, so that
// the parts belong to the row's total.
std::vector<QVariantList> TArvestatudTasudAru::Read(int iKId, int pPerId, const QString& valKood,
                                                    int palgaAkHeadId) {
    QVariantMap p;
    const QString w = tingimus(p);
    p.insert(QStringLiteral("I_K_ID"), iKId);
    p.insert(QStringLiteral("P_PER_ID"), pPerId);
    p.insert(QStringLiteral("VAL_KOOD"), valKood);
    QString kaart;
    // The card id counts only with cards apart; otherwise it is ignored and the answer covers all
    // the person's cards of the period and currency.
    if (m_params.KaardidEraldi && palgaAkHeadId > 0) {
        kaart = QStringLiteral(" AND PALGA_AK_HEAD.PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID");
        p.insert(QStringLiteral("PALGA_AK_HEAD_ID"), palgaAkHeadId);
    }
    const bool grupp = m_params.TasuliigidRisttabelina == 3;
    return m_palk.loeRead(
        QStringLiteral("SELECT R.TOOTASU_LIIGID_KOOD, TN.TOOTASU_LIIGID_NIMI, SUM(") +
            (grupp ? QStringLiteral("R.SUMMA") : QStringLiteral("R.ARVESTATUD_VAL")) +
            (grupp ? QStringLiteral("), MAX(R.SELGITUS)") : QStringLiteral(")")) + summaTabel() +
            QStringLiteral(" LEFT JOIN TOOTASU_LIIGID_SISE TN ON TN.TOOTASU_LIIGID_KOOD = "
                           "R.TOOTASU_LIIGID_KOOD WHERE ") +
            w +
            QStringLiteral(" AND PALGA_AK_HEAD.I_K_ID = :I_K_ID AND PALGA_AK_HEAD.P_PER_ID = :P_PER_ID AND "
                           "R.VAL_KOOD = :VAL_KOOD") +
            kaart + QStringLiteral(" GROUP BY R.TOOTASU_LIIGID_KOOD, TN.TOOTASU_LIIGID_NIMI") +
            (grupp ? QStringLiteral(", UPPER(R.SELGITUS)") : QString()) +
            QStringLiteral(" ORDER BY R.TOOTASU_LIIGID_KOOD"),
        p);
}

// The heading lines of the report: the period first, then one line for each part of the person
// filter. A typed filter is shown as typed, a picked period by its name, and an empty text as the
// whole time.
QStringList TArvestatudTasudAru::Parameetrid() const {
    QStringList out;
    const QString per = m_params.PerFiltrina ? m_params.PerFilter.trimmed() : m_params.PerNimi;
    out << (per.isEmpty() ? _("Periood: kogu") : _("Periood:") + u' ' + per);
    const QString isikud =
        isikufilter::TPalgaIsikuFilter::GetIsikuFilterTekst(m_params, QStringLiteral("\n"));
    if (!isikud.isEmpty())
        out << isikud.split(u'\n', Qt::SkipEmptyParts);
    return out;
}

} // namespace zq::payroll
