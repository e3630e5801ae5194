/*
 * Builds and runs one SQL statement that sums payroll orders into report rows, then answers
 * drill-down queries about the orders behind a row. Koosta turns the parameters into a condition,
 * a column list and bound values; Arvuta runs the result and keeps the rows. The column list
 * drives the outer select, so a column's index in it is also its index in a stored row, and the
 * lookups by name rely on this. Cross-table columns come from a query over the same orders before
 * the statement is put together. The drill-down rebuilds a condition from a row's group values and
 * the stored parameters, so the row must come from the same grouping.
 */
#include "payroll/orders/makstudtasudaru.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/toopalkfirma.h"

#include <set>

namespace zq::payroll {

using zq::util::_;

namespace {

// Amount fields of the report, paired by index with kSummaPealkirjad, so both arrays must keep the
// same length and order. Index 3, for example, gives VALJA_MAKSTA the title VäljaMaksta.
const char* const kSummad[] = {"TASUD_KOKKU",  "KINNIPEETUD_MAKSUD", "KINNIPIDAMISED_KOKKU",
                               "VALJA_MAKSTA", "MAKSUVABA_TULU",     "MAKSUD_KOKKU"};
// Translation keys rather than final titles. They are read as UTF-8 because one of them has a
// letter outside ASCII.
const char* const kSummaPealkirjad[] = {"TasudKokku",  "KinnipeetudMaksud", "KinnipidamisedKokku",
                                        "VäljaMaksta", "MaksuVabaTulu",     "MaksudKokku"};

// For display lines only; the statements bind dates as QDate values and don't depend on the user's
// format.
QString kp(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

} // namespace

// The parameters are copied, so later changes to the caller's object don't reach the report. The
// data module is held by reference and must outlive this object.
TMakstudTasudAru::TMakstudTasudAru(TdmTooPalkFirma& palk, const TPalgaPerArvutParams& params, int impSkeem)
    : m_palk(palk)
    , m_params(params)
    , m_impSkeem(impSkeem) {}

// Gives the period limit as a filter expression, whether the user typed one or chose a single
// period: PPerId 12 becomes "12" and takes the same path through FilterExprToSql. An empty result
// means no limit on periods.
QString TMakstudTasudAru::periood() const {
    if (m_params.PerFiltrina)
        return m_params.PerFilter.trimmed();
    // An id of 0 or below counts as no period chosen.
    return m_params.PPerId > 0 ? QString::number(m_params.PPerId) : QString();
}

// The orders the report covers: saved, in the date range and the periods,
// of the persons of the filter.
TMakstudTasudAru::TTingimus TMakstudTasudAru::tingimused() const {
    // The text starts with a condition that is present in all cases, so each later part can begin
    // with AND. Parameter names used here must not clash with those the person filter returns,
    // because both go into one map.
    TTingimus t;
    t.sql = QStringLiteral("PALGAORDERI_HEAD.STATE IN (0, 4)");
    if (m_params.MakseAlates.isValid()) {
        t.sql += QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP >= :MAKSE_ALATES");
        t.params.insert(QStringLiteral("MAKSE_ALATES"), m_params.MakseAlates);
    }
    if (m_params.MakseKuni.isValid()) {
        t.sql += QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP <= :MAKSE_KUNI");
        t.params.insert(QStringLiteral("MAKSE_KUNI"), m_params.MakseKuni);
    }
    // The brackets keep an expression with alternatives together; without them an OR inside it
    // would escape the conditions before it.
    const QString per = periood();
    if (!per.isEmpty())
        t.sql += QStringLiteral(" AND (") +
                 zq::util::FilterExprToSql(per, QStringLiteral("PALGAORDERI_HEAD.P_PER_ID"),
                                           zq::util::fvkInteger) +
                 u')';
    // The filter's text is appended without a joiner here, so the " AND " passed in has to supply
    // it. It is told to use ISIKUTE_POHI, so a statement with this condition must join that table,
    // as kLiitmised does.
    const TSqlTingimus isik = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
        m_params, QStringLiteral("ISIKUTE_POHI"), QStringLiteral(" AND "));
    t.sql += isik.sql;
    for (auto it = isik.params.begin(); it != isik.params.end(); ++it)
        t.params.insert(it.key(), it.value());
    return t;
}

namespace {
// Shared by the report and the key search in votmed, so one condition works in both. Matching the
// card's version to the person's current one keeps a single card per person; a join that returned
// two cards would double the order's amounts.
const char* const kLiitmised =
    " FROM PALGAORDERI_HEAD LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = PALGAORDERI_HEAD.I_K_ID "
    "LEFT JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND ISIKU_KAARDID.VERSIOON = "
    "ISIKUTE_POHI.I_K_VERSIOON ";
}

// The caller's text must end with the order id column, because the IN list of covered orders is
// appended straight to it. Column 0 of the result is the key and an optional column 1 its title.
std::vector<std::pair<QString, QString>> TMakstudTasudAru::votmed(const QString& sql, const TTingimus& t) {
    std::vector<std::pair<QString, QString>> out;
    std::set<QString> nahtud;
    for (const QVariantList& r :
         m_palk.loeRead(sql + QStringLiteral(" IN (SELECT PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID") +
                            QString::fromLatin1(kLiitmised) + QStringLiteral(" WHERE ") + t.sql + u')',
                        t.params)) {
        // Keys are trimmed and compared without regard to case, so "Laen" and "LAEN " give one
        // column under the first spelling met. Empty keys get no column.
        const QString v = r.value(0).toString().trimmed();
        if (v.isEmpty() || !nahtud.insert(v.toUpper()).second)
            continue;
        // A key with no title of its own is shown as itself.
        const QString nimi = r.size() > 1 ? r.value(1).toString().trimmed() : QString();
        out.emplace_back(v, nimi.isEmpty() ? v : nimi);
    }
    // The order fixed here decides the numbering of the cross-table columns, such as CSUM_ML0 and
    // CSUM_ML1.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return out;
}

// Koosta runs first each time, so the statement, its values and the columns belong together
// whenever rows are read.
void TMakstudTasudAru::Arvuta() {
    Koosta();
    m_read = m_palk.loeRead(m_sql, m_sqlParams);
}

// Can be called alone to get the statement without its rows, though it still queries the database
// for keys when a cross table is asked for. Earlier rows are dropped because they would no longer
// fit the new columns.
void TMakstudTasudAru::Koosta() {
    m_veerud.clear();
    m_read.clear();
    const TTingimus t = tingimused();
    QVariantMap params = t.params;
    const int g = m_params.Grupeeri;

    // The inner select gives one row per order: its person, currency,
    // group values, payment state, sums and cross-table sums; the outer one
    // adds them up per group.
    QStringList sisemised{
        QStringLiteral("PALGAORDERI_HEAD.I_K_ID"), QStringLiteral("ISIKUTE_POHI.ISIK_KOGUNIMI"),
        QStringLiteral("ISIKU_KAARDID.EXT_I_K_ID"), QStringLiteral("PALGAORDERI_HEAD.VAL_KOOD"),
        QStringLiteral("PALGAORDERI_HEAD.MAKSE_SEISUND")};
    // MAKSUD_KOKKU is left out of this loop because it isn't taken from the order head; the
    // subselect below sums it from the order's tax rows.
    for (const char* s : kSummad)
        if (QLatin1String(s) != QLatin1String("MAKSUD_KOKKU"))
            sisemised << QStringLiteral("PALGAORDERI_HEAD.") + QLatin1String(s);
    sisemised << QStringLiteral(
        "(SELECT SUM(M.SUM_VAL) FROM PALGAORDERI_MAKSUD M WHERE M.PALGAORDERI_HEAD_ID = "
        "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID) AS MAKSUD_KOKKU");
    // These are the bare names the inner select exposes. The outer select sees only those, so a
    // name added here or to m_veerud needs a matching entry in sisemised.
    QStringList grupid{QStringLiteral("I_K_ID"), QStringLiteral("ISIK_KOGUNIMI"),
                       QStringLiteral("EXT_I_K_ID"), QStringLiteral("VAL_KOOD")};
    m_veerud = {{QStringLiteral("I_K_ID"), _("IsikID")},
                {QStringLiteral("ISIK_KOGUNIMI"), _("IsikuNimi")},
                {QStringLiteral("EXT_I_K_ID"), _("ExtID"), true},
                {QStringLiteral("VAL_KOOD"), _("Val")}};
    // One cross table: the prefix of its column names, a subselect with %1 in its parameter name,
    // and the keys with their titles.
    struct TRist {
        const char* eesliide;
        QString alam;
        std::vector<std::pair<QString, QString>> votmed;
    };
    const QString alamMaks =
        QStringLiteral("(SELECT SUM(M.SUM_VAL) FROM PALGAORDERI_MAKSUD M WHERE M.PALGAORDERI_HEAD_ID = "
                       "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID AND M.ML_KOOD = :K_%1)");
    // The comparison ignores case and outer spaces just as votmed does when it merges keys, so
    // differently typed explanations all land in the one column. The CAST gives the parameter a
    // type inside UPPER.
    const QString alamKp = QStringLiteral(
        "(SELECT SUM(K.SUM_VAL) FROM PALGAORDERI_KINNIPIDAMISED K WHERE K.PALGAORDERI_HEAD_ID = "
        "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID AND UPPER(TRIM(K.SELGITUS)) = UPPER(CAST(:K_%1 AS "
        "VARCHAR(255))))");
    const QString alamTl =
        QStringLiteral("(SELECT SUM(R.SUM_VAL) FROM PALGAORDERI_READ R WHERE R.PALGAORDERI_HEAD_ID = "
                       "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID AND R.TOOTASU_LIIGID_KOOD = :K_%1)");
    // Adds one inner column, one bound value and one grid column per key. The second key under
    // CSUM_TL becomes column CSUM_TL1, fed by parameter :K_CSUM_TL1. The number keeps names
    // unique, and the key itself never enters the SQL text.
    auto lisaRist = [&](const TRist& r) {
        for (size_t i = 0; i < r.votmed.size(); ++i) {
            const QString nimi = QString::fromLatin1(r.eesliide) + QString::number(i);
            sisemised << r.alam.arg(nimi) + QStringLiteral(" AS ") + nimi;
            params.insert(QStringLiteral("K_") + nimi, r.votmed[i].first);
            m_veerud.push_back({nimi, r.votmed[i].second, false, true});
        }
    };
    // Called before the group columns are added, which places the pay types ahead of them in the
    // grid; taxes and deductions follow the totals. Pay types with nothing but zero sums get no
    // column.
    if (m_params.TasuliigidRisttabelina > 0) {
        auto v =
            votmed(QStringLiteral("SELECT DISTINCT R.TOOTASU_LIIGID_KOOD, T.TOOTASU_LIIGID_NIMI FROM "
                                  "PALGAORDERI_READ R LEFT JOIN TOOTASU_LIIGID_SISE T ON "
                                  "T.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD WHERE R.SUM_VAL <> 0 AND "
                                  "R.PALGAORDERI_HEAD_ID"),
                   t);
        // Mode 1 shows codes as titles; a higher mode keeps the names found, or the code where no
        // name exists.
        if (m_params.TasuliigidRisttabelina == 1)
            for (auto& k : v)
                k.second = k.first;
        lisaRist({"CSUM_TL", alamTl, v});
    }

    // The group columns.
    QString liited;
    // With a grouping value other than 1, 2 or 3 no branch applies, and rows are split by person,
    // currency and payment state alone.
    if (g == 1) {
        sisemised << QStringLiteral("EXTRACT(YEAR FROM PALGAORDERI_HEAD.MAKSE_KUUP) AS AASTA")
                  << QStringLiteral("EXTRACT(MONTH FROM PALGAORDERI_HEAD.MAKSE_KUUP) AS KUU");
        grupid << QStringLiteral("AASTA") << QStringLiteral("KUU");
        m_veerud.insert(m_veerud.end(),
                        {{QStringLiteral("AASTA"), _("MakseAasta")}, {QStringLiteral("KUU"), _("MakseKuu")}});
    } else if (g == 2) {
        sisemised << QStringLiteral("PALGAORDERI_HEAD.MAKSE_KUUP");
        grupid << QStringLiteral("MAKSE_KUUP");
        m_veerud.push_back({QStringLiteral("MAKSE_KUUP"), _("MakseKuup")});
    } else if (g == 3) {
        // The order id makes each group a single order, so the other fields are merely carried
        // along. LIST returns a BLOB in Firebird, and the CAST turns it into plain text that can
        // be grouped and sorted.
        sisemised
            << QStringLiteral("PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID")
            << QStringLiteral("PALGAORDERI_HEAD.PALGAORDERI_NR")
            << QStringLiteral("PALGAORDERI_HEAD.P_PER_ID") << QStringLiteral("PALGA_PERIOODID.P_PER_ALGUS")
            << QStringLiteral("PALGA_PERIOODID.P_PER_LOPP") << QStringLiteral("PALGAORDERI_HEAD.DOK_KUUP")
            << QStringLiteral("PALGAORDERI_HEAD.MAKSE_KUUP")
            << QStringLiteral(
                   "(SELECT CAST(LIST(DISTINCT R.PALGA_AK_NR, ';') AS VARCHAR(100)) FROM PALGAORDERI_READ R "
                   "WHERE R.PALGAORDERI_HEAD_ID = PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID AND R.SUM_VAL <> 0 "
                   "AND R.PALGA_AK_NR IS NOT NULL) AS SEOTUD_PALGA_AK_NR");
        grupid << QStringLiteral("PALGAORDERI_HEAD_ID") << QStringLiteral("PALGAORDERI_NR")
               << QStringLiteral("P_PER_ID") << QStringLiteral("P_PER_ALGUS") << QStringLiteral("P_PER_LOPP")
               << QStringLiteral("DOK_KUUP") << QStringLiteral("MAKSE_KUUP");
        m_veerud.insert(m_veerud.end(), {{QStringLiteral("PALGAORDERI_HEAD_ID"), {}, true},
                                         {QStringLiteral("PALGAORDERI_NR"), _("PalgaOrdNr")},
                                         {QStringLiteral("P_PER_ID"), {}, true},
                                         {QStringLiteral("P_PER_ALGUS"), _("PalgaPerAlgus")},
                                         {QStringLiteral("P_PER_LOPP"), _("PalgaPerLõpp")},
                                         {QStringLiteral("DOK_KUUP"), _("DokKuup")},
                                         {QStringLiteral("MAKSE_KUUP"), _("MakseKuup")}});
        // The period table is joined only here because only this grouping shows the period's start
        // and end.
        liited = QStringLiteral(
            " LEFT JOIN PALGA_PERIOODID ON PALGA_PERIOODID.P_PER_ID = PALGAORDERI_HEAD.P_PER_ID ");
    }
    // Comes after the group columns in both lists, so rows are sorted by the date or order first
    // and by payment state after that.
    grupid << QStringLiteral("MAKSE_SEISUND");
    m_veerud.push_back({QStringLiteral("MAKSE_SEISUND"), _("MakseSeisund")});
    for (size_t i = 0; i < std::size(kSummad); ++i) {
        m_veerud.push_back(
            {QString::fromLatin1(kSummad[i]), _(QString::fromUtf8(kSummaPealkirjad[i])), false, true});
    }
    if (m_params.MaksudRisttabelina > 0) {
        auto v = votmed(QStringLiteral("SELECT DISTINCT M.ML_KOOD FROM PALGAORDERI_MAKSUD M WHERE "
                                       "M.PALGAORDERI_HEAD_ID"),
                        t);
        // Mode 2 replaces the code in the title with the tax's name. The names are read through
        // the main data module's transaction, one lookup per code, and a blank name leaves the
        // code in place.
        if (m_params.MaksudRisttabelina == 2) {
            zq::db::Transaction& ktr = m_palk.MainData().trMaksustamine();
            for (auto& k : v) {
                const QString nimi =
                    zq::db::selectValue(
                        ktr, QStringLiteral("SELECT FIRST 1 ML_NIMI FROM MAKSU_LIIGID WHERE ML_KOOD = :K"),
                        {{QStringLiteral("K"), k.first}})
                        .toString()
                        .trimmed();
                if (!nimi.isEmpty())
                    k.second = nimi;
            }
        }
        lisaRist({"CSUM_ML", alamMaks, v});
    }
    if (m_params.KinnipidamisedRisttabelina > 0)
        lisaRist(
            {"CSUM_KP", alamKp,
             votmed(QStringLiteral("SELECT DISTINCT TRIM(K.SELGITUS) FROM PALGAORDERI_KINNIPIDAMISED K WHERE "
                                   "K.SUM_VAL <> 0 AND K.PALGAORDERI_HEAD_ID"),
                    t)});
    // Grouped last: the order id has already settled the sorting, so the card numbers don't affect
    // it and simply end up as the last column.
    if (g == 3) {
        grupid << QStringLiteral("SEOTUD_PALGA_AK_NR");
        m_veerud.push_back({QStringLiteral("SEOTUD_PALGA_AK_NR"), _("PalgaAkNr")});
    }
    // Index 2 is EXT_I_K_ID. This holds as long as the first four columns stay fixed and
    // everything else is added after them.
    m_veerud[2].peidetud = m_impSkeem <= 0;
    // The outer select in the order of the columns: the groups as they
    // are, the amounts summed.
    QStringList valimised;
    // An order without a given tax or deduction has NULL in that column. COALESCE makes it 0, so
    // orders with 100, NULL and 50 give 150, and a group of only NULLs shows 0 instead of an empty
    // amount.
    for (const TAruVeerg& v : m_veerud)
        valimised << (v.summa ? QStringLiteral("SUM(COALESCE(%1, 0)) AS %1").arg(v.nimi) : v.nimi);
    // The inner select keeps one row per order, so its subselects are worked out per order before
    // the outer sums. Sorting by the same list as the grouping gives rows a fixed order.
    const QString sql = QStringLiteral("SELECT ") + valimised.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM (SELECT ") + sisemised.join(QStringLiteral(", ")) +
                        QString::fromLatin1(kLiitmised) + liited + QStringLiteral(" WHERE ") + t.sql +
                        QStringLiteral(") X GROUP BY ") + grupid.join(QStringLiteral(", ")) +
                        QStringLiteral(" ORDER BY ") + grupid.join(QStringLiteral(", "));
    m_sql = sql;
    m_sqlParams = params;
}

// Exact, case-sensitive match on the field name; -1 when the present grouping has no such column.
int TMakstudTasudAru::Veerg(const QString& nimi) const {
    for (size_t i = 0; i < m_veerud.size(); ++i)
        if (m_veerud[i].nimi == nimi)
            return int(i);
    return -1;
}

// The id column exists only when grouping by order, so other groupings give 0, as does a row index
// past the end.
int TMakstudTasudAru::OrderiId(size_t rida) const {
    const int v = Veerg(QStringLiteral("PALGAORDERI_HEAD_ID"));
    return v < 0 || rida >= m_read.size() ? 0 : m_read[rida].value(v).toInt();
}

// The orders behind a summary row: its person, currency and payment state,
// the group's own values, the periods, and in the report period the dates.
QString TMakstudTasudAru::alamPaneeliTingimus(size_t rida, QVariantMap& p) const {
    // Turns a stored row into a map by field name, so that it takes the same path as a record
    // handed over by a window.
    QVariantMap v;
    for (size_t i = 0; i < m_veerud.size(); ++i)
        v.insert(m_veerud[i].nimi, m_read.at(rida).value(int(i)));
    return alamPaneeliTingimus(v, p);
}

// Fills p while building the text; the two must be passed on together. The row has to hold the
// person, currency, payment state and the fields of the present grouping.
QString TMakstudTasudAru::alamPaneeliTingimus(const QVariantMap& r, QVariantMap& p) const {
    QString sql = QStringLiteral("PALGAORDERI_HEAD.STATE IN (0, 4) AND PALGAORDERI_HEAD.I_K_ID = :I_K_ID AND "
                                 "PALGAORDERI_HEAD.VAL_KOOD = "
                                 ":VAL_KOOD AND PALGAORDERI_HEAD.MAKSE_SEISUND = :MAKSE_SEISUND");
    p.insert(QStringLiteral("I_K_ID"), r.value(QStringLiteral("I_K_ID")));
    p.insert(QStringLiteral("VAL_KOOD"), r.value(QStringLiteral("VAL_KOOD")));
    p.insert(QStringLiteral("MAKSE_SEISUND"), r.value(QStringLiteral("MAKSE_SEISUND")));
    switch (m_params.Grupeeri) {
    case 1:
        sql += QStringLiteral(
            " AND EXTRACT(YEAR FROM PALGAORDERI_HEAD.MAKSE_KUUP) = :AASTA AND EXTRACT(MONTH FROM "
            "PALGAORDERI_HEAD.MAKSE_KUUP) = :KUU");
        p.insert(QStringLiteral("AASTA"), r.value(QStringLiteral("AASTA")));
        p.insert(QStringLiteral("KUU"), r.value(QStringLiteral("KUU")));
        break;
    case 2:
        sql += QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP = :MAKSE_KUUP");
        p.insert(QStringLiteral("MAKSE_KUUP"), r.value(QStringLiteral("MAKSE_KUUP")));
        break;
    // The order id already names a single order, so no date condition is needed.
    case 3:
        sql += QStringLiteral(" AND PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID");
        p.insert(QStringLiteral("PALGAORDERI_HEAD_ID"), r.value(QStringLiteral("PALGAORDERI_HEAD_ID")));
        break;
    // A row with no date of its own can cover the whole report range, so the range's bounds are
    // repeated here.
    default:
        if (m_params.MakseAlates.isValid()) {
            sql += QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP >= :MAKSE_ALATES");
            p.insert(QStringLiteral("MAKSE_ALATES"), m_params.MakseAlates);
        }
        if (m_params.MakseKuni.isValid()) {
            sql += QStringLiteral(" AND PALGAORDERI_HEAD.MAKSE_KUUP <= :MAKSE_KUNI");
            p.insert(QStringLiteral("MAKSE_KUNI"), m_params.MakseKuni);
        }
        break;
    }
    // Added for all groupings: a row by person, month or date may span several periods, and orders
    // outside the chosen ones were not part of its sums.
    const QString per = periood();
    if (!per.isEmpty())
        sql += QStringLiteral(" AND (") +
               zq::util::FilterExprToSql(per, QStringLiteral("PALGAORDERI_HEAD.P_PER_ID"),
                                         zq::util::fvkInteger) +
               u')';
    return sql;
}

// The condition is built into p in the same call that passes p on. This works because maksud takes
// p by reference and reads it after its arguments are evaluated; taking p by value could copy it
// while still empty.
std::vector<QVariantList> TMakstudTasudAru::Maksud(size_t rida) {
    QVariantMap p;
    return maksud(alamPaneeliTingimus(rida, p), p);
}

std::vector<QVariantList> TMakstudTasudAru::Maksud(const QVariantMap& rida) {
    QVariantMap p;
    return maksud(alamPaneeliTingimus(rida, p), p);
}

std::vector<QVariantList> TMakstudTasudAru::maksud(const QString& w, const QVariantMap& p) {
    std::vector<QVariantList> out = m_palk.loeRead(
        QStringLiteral("SELECT M.ML_KOOD, SUM(M.ALUS_SUM_VAL), SUM(M.SOODUST_SUM_VAL), SUM(M.SUM_VAL) FROM "
                       "PALGAORDERI_MAKSUD M JOIN PALGAORDERI_HEAD ON PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID = "
                       "M.PALGAORDERI_HEAD_ID WHERE ") +
            w + QStringLiteral(" GROUP BY M.ML_KOOD ORDER BY M.ML_KOOD"),
        p);
    zq::db::Transaction& ktr = m_palk.MainData().trMaksustamine();
    for (QVariantList& r : out) {
        const QVariant nimi = zq::db::selectValue(
            ktr, QStringLiteral("SELECT FIRST 1 ML_NIMI FROM MAKSU_LIIGID WHERE ML_KOOD = :K"),
            {{QStringLiteral("K"), r.value(0).toString().trimmed()}});
        // The name goes in after the code, which moves the sums one place on: code, 1000, 0, 200
        // becomes code, name, 1000, 0, 200. The lookup above therefore has to read the code from
        // index 0 first.
        r.insert(1, nimi);
    }
    return out;
}

std::vector<QVariantList> TMakstudTasudAru::Kinnipidamised(size_t rida) {
    QVariantMap p;
    return kinnipidamised(alamPaneeliTingimus(rida, p), p);
}

std::vector<QVariantList> TMakstudTasudAru::Kinnipidamised(const QVariantMap& rida) {
    QVariantMap p;
    return kinnipidamised(alamPaneeliTingimus(rida, p), p);
}

// Groups by the deduction's id, not by text as the cross table does, so two deductions with the
// same explanation stay on separate lines. The left joins keep amounts whose deduction or
// recipient isn't found, with those texts empty.
std::vector<QVariantList> TMakstudTasudAru::kinnipidamised(const QString& w, const QVariantMap& p) {
    return m_palk.loeRead(
        QStringLiteral("SELECT IK.KP_KIRJELDUS, KP_SAAJA.ISIK_KOGUNIMI, SUM(K.SUM_VAL) FROM "
                       "PALGAORDERI_KINNIPIDAMISED K JOIN PALGAORDERI_HEAD ON "
                       "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID = K.PALGAORDERI_HEAD_ID LEFT JOIN "
                       "KINNIPIDAMISED IK ON IK.KINNIPIDAMISED_ID = K.KINNIPIDAMISED_ID LEFT JOIN "
                       "ISIKUTE_POHI KP_SAAJA ON KP_SAAJA.I_K_ID = IK.KP_SAAJA_I_K_ID WHERE ") +
            w +
            QStringLiteral(" GROUP BY K.KINNIPIDAMISED_ID, IK.KP_KIRJELDUS, IK.KP_SAAJA_I_K_ID, "
                           "KP_SAAJA.ISIK_KOGUNIMI"),
        p);
}

QStringList TMakstudTasudAru::Parameetrid() const {
    QStringList out;
    const QString per = m_params.PerFiltrina ? m_params.PerFilter.trimmed() : m_params.PerNimi;
    // The period's name alone isn't enough: the line appears only when periood actually limits the
    // report.
    if (!per.isEmpty() && !periood().isEmpty())
        out << _("Palgaperiood:") + u' ' + per;
    if (m_params.MakseAlates.isValid())
        out << _("Maksekuup alates:") + u' ' + kp(m_params.MakseAlates);
    if (m_params.MakseKuni.isValid())
        out << _("Maksekuup kuni:") + u' ' + kp(m_params.MakseKuni);
    // The line for the whole time range appears only when neither bound is set; one bound is
    // described by its own line above.
    if (!m_params.MakseAlates.isValid() && !m_params.MakseKuni.isValid())
        out << _("Makseperiood: kogu");
    // The person filter's text comes as one string and is split so that each part becomes a line
    // of its own.
    const QString isikud =
        isikufilter::TPalgaIsikuFilter::GetIsikuFilterTekst(m_params, QStringLiteral("\n"));
    if (!isikud.isEmpty())
        out << isikud.split(u'\n', Qt::SkipEmptyParts);
    return out;
}

} // namespace zq::payroll
