// The statements of a description's groups: one SELECT per used group, with
// the key, the name, the variable columns its formulas name, the joins of
// the grouping bases and the conditions of the period, the document filter,
// the run's parameters and the upper levels' keys.

#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/windowsuffixes.h"

using namespace zq::util;

namespace zq::reports {

namespace {

// Empty pieces are dropped, so "A;;B" gives A and B.
QStringList splitColumns(const QString& text) {
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString aliasOf(const GroupKindDef& row) {
    return row.GroupAlias.isEmpty() ? row.GroupTable : row.GroupAlias;
}

} // namespace

// With the alias T, "KOOD" becomes "T.KOOD", while an expression that already mentions "T." is
// returned unchanged. That lets key fields be whole SQL expressions as well as plain column names.
QString QualifyName(const QString& alias, const QString& expression) {
    if (expression.contains(alias + QLatin1Char('.')))
        return expression;
    return alias + QLatin1Char('.') + expression;
}

// The expression replaces the item class key in KindRow from then on, so it has to be set before
// the statements are built.
void AruanneCore::UpdateItemClassKeyExpr(int stockedDefault, int nonStockedDefault) {
    m_itemClassKeyExpr = itemClassKeyExpr(stockedDefault, nonStockedDefault);
}

// Returns a copy of the kind's row, so the replaced key field does not reach the shared kind
// table. A kind of -1 means the group's own.
GroupKindDef AruanneCore::KindRow(const AruGrupp& group, int kind) const {
    GroupKindDef row = group.GetGroupKindDef(kind);
    const int k = kind == -1 ? int(group.GroupKind) : kind;
    if (&group.GetGroupKinds() == &laoGroupKinds() && k == kLaoKindArtKlass && !m_itemClassKeyExpr.isEmpty())
        row.KeyField = m_itemClassKeyExpr;
    return row;
}

// Searches from the top down to and including the given group. The result -1 means that no store
// grouping applies, and AddVariableColumns then takes the store key from the group's store kind.
int AruanneCore::FirstStoreLevel(int groupIndex) const {
    for (int i = 0; i <= groupIndex && i < GroupCount(); ++i)
        if (GroupAt(i)->IsStoreGroup())
            return i;
    return -1;
}

// Gives the key as SQL, qualified by the row's alias or, lacking one, by the fallback table. With
// substitution a null key becomes a placeholder of the key's own type, as COALESCE needs: bare for
// KeyType 0, quoted for 1, a date for the rest. KoodGetText turns the same placeholders into a
// word, so the two must agree.
QString AruanneCore::GroupKeyExpr(const GroupKindDef& row, const QString& fallbackTable,
                                  bool withNullSubstitute) const {
    QString alias = aliasOf(row);
    if (alias.isEmpty())
        alias = fallbackTable;
    const QString key = alias.isEmpty() ? row.KeyField : QualifyName(alias, row.KeyField);
    if (!withNullSubstitute)
        return key;
    if (row.KeyType == 0)
        return QStringLiteral("COALESCE(") + key + QStringLiteral(", ") + NullKeyValue + QStringLiteral(")");
    if (row.KeyType == 1)
        return QStringLiteral("COALESCE(") + key + QStringLiteral(", '") + NullKeyValue +
               QStringLiteral("')");
    return QStringLiteral("COALESCE(") + key + QStringLiteral(", CAST('30.12.1899' AS DATE))");
}

// A variable is needed if the group's own formulas name it, or if this group or a lower one names
// it with the group's prefix. Groups above are not asked, as their rows do not depend on a detail
// row.
bool AruanneCore::IsVariableUsed(int groupIndex, const QString& variable) const {
    const AruGrupp* g = GroupAt(groupIndex);
    if (g->UsedNames.contains(variable))
        return true;
    const QString qualified = g->Name.toUpper() + QLatin1Char(':') + variable;
    for (int j = groupIndex; j < GroupCount(); ++j)
        if (GroupAt(j)->UsedNames.contains(qualified))
            return true;
    return false;
}

// Adds the columns for one source field and records their names in the group's Values. Row mode
// gives one plain column; otherwise there is one SUM for each used combination of document type
// and window.
void AruanneCore::AddVariableColumns(QStringList& sql, const QString& D, const QString& fieldName,
                                     bool rowMode, const QString& targetStore, const QString& sourceStore,
                                     const QString& startText, const QString& endText,
                                     const QString& dateColumn, int groupIndex, int firstStoreLevel,
                                     bool isAmount) const {
    AruGrupp* g = GroupAt(groupIndex);
    const QString currency = sqlQuoteText(PresentationCurrency);
    QString value = D + QLatin1Char('.') + fieldName;
    // The quantity in CN units is the row's quantity by its item's CN
    // factor; the stock rows keep no copy of it.
    if (fieldName == QStringLiteral("KN_KOGUS"))
        value = QStringLiteral("(") + D +
                QStringLiteral(
                    ".KOGUS * COALESCE((SELECT KN_A.KN_YHIK_KOEF FROM ARTIKKEL KN_A WHERE KN_A.ART_ID = ") +
                D + QStringLiteral(".ART_ID), 1))");
    // This value names L_DOK_READ and OMA_LADU directly instead of D, so a statement using it must
    // have both under those names.
    if (fieldName == QStringLiteral("KOKKU_HK_HINNAS_R"))
        value =
            QStringLiteral("(SELECT HIND FROM ART_MYYGI_HIND(L_DOK_READ.ART_ID, OMA_LADU.REALIS_PART_ID, ") +
            currency + QStringLiteral(", ") + sqlQuoteText(endText) +
            QStringLiteral(", L_DOK_READ.KOGUS, NULL, NULL, NULL, NULL))*L_DOK_READ.KOGUS");
    // Row mode ignores the windows, the document types and the check for use.
    if (rowMode) {
        g->Values << fieldName;
        if (isAmount)
            sql << QStringLiteral(", ESITUS_SUM4(") + D + QStringLiteral(".DOK_KUUP, ") + D +
                       QStringLiteral(".PVAL_KOOD, ") + currency + QStringLiteral(", ") + value +
                       QStringLiteral(") AS ") + fieldName;
        else
            sql << QStringLiteral(", CAST(") + value + QStringLiteral(" AS NUMERIC(18,4)) AS ") + fieldName;
        return;
    }
    // The store whose movements are counted comes from one of three places: the group's store kind
    // when no level groups by store, this level's own key, or the key of an upper level. With the
    // store level at 0 and this group at 2 the argument is :PARAMETER0, which OpenGroupQueries
    // fills.
    QString storeArg;
    if (firstStoreLevel < 0)
        storeArg = GroupKeyExpr(KindRow(*g, g->GetStoreGroupKind()), QString(), true);
    else if (firstStoreLevel == groupIndex)
        storeArg = GroupKeyExpr(KindRow(*g), QString(), !g->KeyWithoutNullSubstitute());
    else
        storeArg = QStringLiteral(":PARAMETER") + QString::number(firstStoreLevel);
    // A store of 0 means none and is replaced by NullKeyValue, so that it can equal a store key
    // whose null was substituted in the same way.
    const auto storeCase = [&](const QString& column) -> QString {
        return QStringLiteral("CASE WHEN ") + D + QLatin1Char('.') + column + QStringLiteral("=0 THEN ") +
               NullKeyValue + QStringLiteral(" ELSE ") + D + QLatin1Char('.') + column +
               QStringLiteral(" END");
    };
    for (const char* docType : DocTypeSuffixes) {
        for (const WindowSuffix& w : WindowSuffixes) {
            const QString var = windowVariableName(fieldName, w, docType);
            // Unused combinations are left out of both the SQL and Values.
            if (!IsVariableUsed(groupIndex, var))
                continue;
            g->Values << var;
            QString line = QStringLiteral(",CAST(SUM(");
            // An empty type puts no condition on the document, so the sum covers the types
            // together. With a type the case has no else branch: other documents give null, which
            // SUM skips.
            if (*docType)
                line += QStringLiteral("case when ") + D + QStringLiteral(".DOK_TYYP_KOOD=") +
                        sqlQuoteText(QLatin1String(docType)) + QStringLiteral(" then ");
            if (isAmount)
                line += QStringLiteral("ESITUS_SUM4(") + D + QLatin1Char('.') + dateColumn +
                        QStringLiteral(", ") + D + QStringLiteral(".PVAL_KOOD, ") + currency +
                        QStringLiteral(", ");
            line += QStringLiteral("PER_P_K_SV(") + storeCase(targetStore) + QStringLiteral(", ") +
                    storeCase(sourceStore) + QLatin1Char(',') + value + QLatin1Char(',') + D +
                    QLatin1Char('.') + dateColumn + QStringLiteral(", CAST('") + startText +
                    QStringLiteral("' AS DATE), CAST('") + endText + QStringLiteral("' AS DATE), ") +
                    QString::number(w.direction) + QStringLiteral(", ") + QString::number(w.windowKind) +
                    QStringLiteral(", ") + storeArg + QLatin1Char(')');
            // The pieces close in the reverse of their opening order: the currency conversion
            // first, then the case, then the SUM and the CAST.
            if (isAmount)
                line += QLatin1Char(')');
            if (*docType)
                line += QStringLiteral(" end ");
            line += QStringLiteral(") AS NUMERIC(18,4))AS ") + var;
            sql << line;
        }
    }
}

// Writes the joins that one grouping needs and records their aliases in joined, so that several
// groups can share a table without joining it twice. Keys are tied to the detail table of group 0,
// whichever level asks.
void AruanneCore::AddGroupKindJoins(const GroupKindDef& row, QStringList& sql,
                                    JoinedTableList& joined) const {
    const AruGrupp* g0 = GroupAt(0);
    const QString D0 = g0->GetDetailTable();
    QList<GroupKindDef> rows;
    // The needed kind comes first because the row's own join may refer to its table. Only this one
    // step is followed, not a NeedsKind of the needed row.
    if (row.NeedsKind != 0)
        rows << KindRow(*g0, row.NeedsKind);
    rows << row;
    // Several detail keys are alternatives: "A;B" gives "(T.KOOD = D.A OR T.KOOD = D.B)" for alias
    // T, key KOOD and detail table D.
    const auto onDetail = [&](const QString& alias, const QString& key, const QString& detailKey) -> QString {
        QStringList parts;
        for (const QString& c : splitColumns(detailKey))
            parts << QualifyName(alias, key) + QStringLiteral(" = ") + QualifyName(D0, c);
        return QStringLiteral(" ON (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    for (const GroupKindDef& r : rows) {
        const QString T = r.GroupTable;
        const QString A = aliasOf(r);
        const QString V = r.ViaTable;
        const QString VA = r.ViaAlias.isEmpty() ? V : r.ViaAlias;
        // A table reached through another takes two joins, the intermediate one on the detail row
        // and the target on the intermediate one's ViaField. The order matters, as the second
        // names the first's alias.
        if (!V.isEmpty()) {
            if (!joined.Has(VA)) {
                sql << QStringLiteral("LEFT OUTER JOIN ") + V + QLatin1Char(' ') +
                           (VA != V ? VA : QString()) + onDetail(VA, r.ViaKey, r.DetailKey);
                joined.Record(V, VA);
            }
            if (!joined.Has(A) || (A == VA && T != V)) {
                sql << QStringLiteral("LEFT OUTER JOIN ") + T + QLatin1Char(' ') + (A != T ? A : QString()) +
                           QStringLiteral(" ON ") + QualifyName(A, r.KeyField) + QStringLiteral(" = ") +
                           QualifyName(VA, r.ViaField);
                joined.Record(T, A);
            }
        } else if (!T.isEmpty() && !joined.Has(A)) {
            sql << QStringLiteral("LEFT OUTER JOIN ") + T + QLatin1Char(' ') + (A != T ? A : QString()) +
                       onDetail(A, r.KeyField, r.DetailKey);
            joined.Record(T, A);
        }
    }
}

void AruanneCore::AddGroupJoins(int groupIndex, QStringList& sql, JoinedTableList& joined) const {
    if (groupIndex >= GroupCount() || GroupAt(groupIndex)->GroupKind == 0)
        return;
    AddGroupKindJoins(KindRow(*GroupAt(groupIndex)), sql, joined);
}

// Makes a table available to a condition that names it, and tells whether that worked. False means
// that no kind of group 0 has the alias and nothing was added.
bool AruanneCore::AddJoinByAlias(const QString& alias, QStringList& sql, JoinedTableList& joined) const {
    if (joined.Has(alias))
        return true;
    const AruGrupp* g0 = GroupAt(0);
    const int kind = g0->FindGroupKindByTable(alias);
    if (kind < 0)
        return false;
    AddGroupKindJoins(KindRow(*g0, kind), sql, joined);
    return true;
}

// An inner join drops rows without a match, which suits a key taken without null substitution.
// Otherwise the outer join keeps them, and their key becomes the placeholder. An alias that
// belongs to no kind is judged by the group's own kind.
QString AruanneCore::JoinKeyword(const AruGrupp& group, const QString& alias) const {
    const int kind = group.FindGroupKindByTable(alias);
    return group.KeyWithoutNullSubstitute(kind >= 0 ? kind : int(group.GroupKind))
               ? QStringLiteral("JOIN ")
               : QStringLiteral("LEFT OUTER JOIN ");
}

} // namespace zq::reports
