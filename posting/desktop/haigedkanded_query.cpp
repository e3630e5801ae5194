/*
 * Builds the SQL for the six searches for faulty entries and keeps the table that describes them.
 * haigedKandedQuery first checks the kind against that table, then picks the statement: kinds 1, 3
 * and 4 query the entry tables directly, and the others call the database procedure
 * TASAKAALUST_VALJAS with the kind as its last argument. Dates are not written into the text but
 * travel beside it in the result for the caller to bind.
 */
#include "posting/desktop/haigedkanded_query.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QStringList>

using zq::util::_;

namespace zq::posting {

namespace {

const TKindInfo kKinds[] = {
    {1, "Pooleliolevad kanded", "PUUDUB_KEHTIV_KANNE", "", ""},
    {2, "Tasakaalust väljas kanded", "TASAKAALUST_VALJAS_KANNE", "", "cbKandeTasakaal"},
    {3, "Dokumendid mitmekordselt", "DOKUMENDIL_MITU_KANNET", "", ""},
    {4, "Laodokumendi korduvad konteerimised (topeltkanded)", "LAO_DOKUMENDIL_MITU_KANNET", "", ""},
    {5, "Rahavoog ei ole tasakaalus", "TASAKAALUST_VALJAS_RAHAVOOG", "1.1.2005", "cbRVTasakaal"},
    {6, "Rahavoo vale kasutus", "RAHAVOO_VALE_KASUTUS", "1.1.2005", "cbRVKassifikaatoriteKasutus"},
};

} // namespace

// The reference points into a static table, so it stays valid while the program runs.
const TKindInfo& haigedKandedKind(int kind) {
    for (const TKindInfo& k : kKinds)
        if (k.kind == kind)
            return k;
    throw zq::util::EZQError(_("Ootamatu ülesanne haigete kannete otsingul"));
}

namespace {

// The document-date condition of kinds 3 and 4 for the dates given; the
// dates themselves are bound.
QString dokKuupCondition(const QDate& algus, const QDate& lopp) {
    // Starts with AND so that it can follow an existing condition, and is empty without dates.
    // With only a start date it gives " AND KH1.DOK_KUUP >= :ALGUS", and :LOPP does not occur in
    // the statement.
    QStringList parts;
    if (algus.isValid())
        parts << QStringLiteral("KH1.DOK_KUUP >= :ALGUS");
    if (lopp.isValid())
        parts << QStringLiteral("KH1.DOK_KUUP <= :LOPP");
    return parts.isEmpty() ? QString() : QStringLiteral(" AND ") + parts.join(QStringLiteral(" AND "));
}

// Every kind gives the grid's seven columns in one order; those a kind does
// not have are null.
const char* const kNoDate = "CAST(NULL AS DATE) AS DOK_KUUP";
const char* const kNoState = "CAST(NULL AS INTEGER) AS STATE";

} // namespace

THaigedKandedQuery haigedKandedQuery(int kind, const QDate& algus, const QDate& lopp) {
    // Called only for its exception: past this line the kind is 1 to 6, so the default branch gets
    // just 2, 5 and 6.
    haigedKandedKind(kind);
    THaigedKandedQuery q;
    switch (kind) {
    case 1:
        // No valid or deleted version, or more than one valid one; the
        // dates are not used.
        q.sql = QStringLiteral(
                    "SELECT DISTINCT KH1.KANDE_NR, KH1.DOK_TEG_NR, KH1.DOK_TEG_NIMI, %1, KH1.DOK_TYYP, "
                    "KH1.TEH_LIIK, %2 FROM KANDE_HEAD KH1 WHERE KH1.KANDE_NR IN (SELECT X.KANDE_NR FROM "
                    "KANDE_HEAD X GROUP BY X.KANDE_NR HAVING SUM(IIF(X.STATE IN (0, 2), 1, 0)) = 0 OR "
                    "SUM(IIF(X.STATE = 0, 1, 0)) > 1) ORDER BY 1")
                    .arg(QLatin1String(kNoDate), QLatin1String(kNoState));
        // Versions with states 0 and 1 pass as sound; 1 and 1 are listed because the first sum is
        // 0, and 0 and 0 because the second is 2. The dates in the result stay null.
        return q;
    case 3:
        // Blank types and numbers are left out, since they would match each other. The dates limit
        // only KH1, so a document inside the range is listed even if its duplicate lies outside
        // it.
        q.sql =
            QStringLiteral(
                "SELECT KH1.KANDE_NR, KH1.DOK_TEG_NR, KH1.DOK_TEG_NIMI, KH1.DOK_KUUP, KH1.DOK_TYYP, "
                "KH1.TEH_LIIK, %1 FROM KANDE_HEAD KH1 WHERE KH1.STATE = 0%2 AND TRIM(COALESCE(KH1.DOK_TYYP, "
                "'')) <> '' AND TRIM(COALESCE(KH1.TEH_LIIK, '')) <> '' AND TRIM(COALESCE(KH1.DOK_TEG_NR, "
                "'')) <> '' AND EXISTS (SELECT 1 FROM KANDE_HEAD KH2 WHERE KH2.STATE = 0 AND KH2.DOK_TYYP = "
                "KH1.DOK_TYYP AND KH2.TEH_LIIK = KH1.TEH_LIIK AND KH2.DOK_TEG_NR = KH1.DOK_TEG_NR AND "
                "KH2.KANDE_NR <> KH1.KANDE_NR) ORDER BY KH1.DOK_TEG_NR, KH1.DOK_TYYP, KH1.TEH_LIIK, "
                "KH1.DOK_TEG_NIMI")
                .arg(QLatin1String(kNoState), dokKuupCondition(algus, lopp));
        break;
    case 4:
        // The condition 1 = 1 gives the optional date part something to follow. DOK_NR and HEAD_ID
        // come after the seven common columns, so those keep their positions.
        q.sql =
            QStringLiteral(
                "SELECT DISTINCT KH1.KANDE_NR, KH1.DOK_TEG_NR, KH1.DOK_TEG_NIMI, KH1.DOK_KUUP, "
                "LH1.DOK_TYYP_KOOD AS DOK_TYYP, LH1.TEH_LIIK_KOOD AS TEH_LIIK, LH1.STATE, LH1.DOK_NR, "
                "KH1.HEAD_ID FROM L_DOK_HEAD LH1 JOIN KANDE_HEAD KH1 ON LH1.KANDE_HEAD_ID = KH1.HEAD_ID AND "
                "KH1.STATE = 0 WHERE 1 = 1%1 AND EXISTS (SELECT 1 FROM L_DOK_HEAD LH2 JOIN KANDE_HEAD KH2 ON "
                "LH2.KANDE_HEAD_ID = KH2.HEAD_ID AND KH2.STATE = 0 WHERE LH2.DOK_NR = LH1.DOK_NR AND "
                "LH2.DOK_TYYP_KOOD = LH1.DOK_TYYP_KOOD AND KH2.KANDE_NR <> KH1.KANDE_NR) ORDER BY "
                "LH1.DOK_TYYP_KOOD, LH1.DOK_NR, KH1.KANDE_NR")
                .arg(dokKuupCondition(algus, lopp));
        break;
    default:
        // 2, 5 and 6: the company database's checks, the dates bound (a
        // null date is open).
        q.sql = QStringLiteral("SELECT KANDE_NR, DOK_TEG_NR, DOK_TEG_NIMI, %1, DOK_TYYP, TEH_LIIK, %2 FROM "
                               "TASAKAALUST_VALJAS(:ALGUS, :LOPP, %3)")
                    .arg(QLatin1String(kNoDate), QLatin1String(kNoState))
                    .arg(kind);
        // Both parameters occur in this statement whatever the dates are, so a null date must be
        // bound as well. For kind 5 the call reads TASAKAALUST_VALJAS(:ALGUS, :LOPP, 5).
        q.algus = algus;
        q.lopp = lopp;
        return q;
    }
    q.algus = algus;
    q.lopp = lopp;
    return q;
}

} // namespace zq::posting
