// Aruanne::BuildGroupSQL: the clause order of a group's statement.

#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/windowsuffixes.h"

using namespace zq::util;

namespace zq::reports {

namespace {

// The sort columns of a sort text: split at ";" and ",", upper-cased, each
// cut before its first blank when the blank is not its first character.
QStringList sortColumns(const QString& sortBy) {
    // For example "NIMI DESC,2" gives "NIMI" and "2": the direction is dropped, because these
    // names go into the SELECT and GROUP BY lists, while ORDER BY uses the whole sort text.
    QStringList parts;
    SplitToStrings(sortBy.trimmed(), parts, QStringLiteral(";,"), true, 1);
    QStringList out;
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        const int blank = part.indexOf(QLatin1Char(' '));
        out << (blank >= 1 ? part.left(blank) : part);
    }
    return out;
}

// Tells a sort by position from a sort by name: "2" is a position, "0" and "KOOD" are not.
// Positions must stay out of the SELECT and GROUP BY lists.
bool isColumnNumber(const QString& column) {
    bool ok = false;
    const int n = column.toInt(&ok);
    return ok && n != 0;
}

QStringList splitColumns(const QString& text) {
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Text parameters are quoted with their blanks kept; the others must be
// whole numbers.
QString paramCondition(const zq::autopost::AruParam& p, const QString& value, const QString& column) {
    const bool quote = p.TextCond;
    return FilterExprToSql(value, column, quote, quote ? fvkNone : fvkInteger, quote);
}

bool isStoreParam(const zq::autopost::AruParam& p) {
    return p.LookupSource == 8 || p.LookupSource == 13;
}

// The window flags a used variable sets.
struct PeriodFlags {
    bool openStart = false;
    bool period = false;
    bool openEnd = false;
};

} // namespace

// The statement is assembled by one builder object so that the clause steps
// share the group, its row and the joined tables.
class GroupSqlBuilder {
public:
    // The initialisers build on each other: the group comes from the report and index, then the
    // kind row and detail table from the group. The members must therefore stay declared in this
    // order.
    GroupSqlBuilder(const AruanneCore& aru, int gi, QStringList& sql, const QString& start,
                    const QString& end, const AruParamList* params, int firstStoreLevel)
        : m_aru(aru)
        , m_gi(gi)
        , m_sql(sql)
        , m_start(start)
        , m_end(end)
        , m_params(params)
        , m_fsl(firstStoreLevel)
        , m_g(*aru.GroupAt(gi))
        , m_row(aru.KindRow(m_g))
        , m_D(m_g.GetDetailTable()) {
        // Names and extra fields are qualified with the group's alias, else its table, else the
        // detail table when the kind has no table of its own.
        const QString alias = m_row.GroupAlias.isEmpty() ? m_row.GroupTable : m_row.GroupAlias;
        m_Q = alias.isEmpty() ? m_D : alias;
        m_sort = sortColumns(m_g.SortBy);
    }

    // The steps write straight into the statement, so their order is the clause order. The joins
    // share one record of joined tables, which lets a later step skip what an earlier one brought
    // in. filterGroup must run before typeConditions, as it also fills the two type filters used
    // there.
    void build() {
        selectLine();
        variableColumns();
        m_sql << QStringLiteral("FROM ") + m_D;
        storeJoin();
        m_aru.AddGroupJoins(m_gi, m_sql, m_joined);
        parameterJoins();
        // The WHERE clause compares the keys of all groups above, so the tables behind those keys
        // are joined here too.
        for (int w = m_gi - 1; w >= 0; --w)
            m_aru.AddGroupJoins(w, m_sql, m_joined);
        const AruGrupp& filter = filterGroup();
        filter.AddJoins(m_sql, m_joined);
        m_sql << QStringLiteral("WHERE ") + m_D + QStringLiteral(".STATE IN (0, 4)");
        periodConditions();
        typeConditions();
        filter.AddConditions(m_sql);
        parameterFilters();
        upperLevelKeys();
        groupBy();
        if (!m_g.SortBy.trimmed().isEmpty())
            m_sql << QStringLiteral("ORDER BY ") + m_g.SortBy.trimmed();
    }

private:
    // Parameters left blank by the user take no part in joins or conditions. The returned pointers
    // still belong to the parameter list, and without a list the result is empty.
    QList<const zq::autopost::AruParam*> paramsWithValue() const {
        QList<const zq::autopost::AruParam*> out;
        if (!m_params)
            return out;
        for (int i = 0; i < m_params->Count(); ++i)
            if (!aruParamValueText(*m_params->Get(i)).isEmpty())
                out << m_params->Get(i);
        return out;
    }

    void selectLine() {
        QString line = QStringLiteral("SELECT ");
        if (m_g.ShowMode == 2 && m_g.FirstCount > 0)
            line += QStringLiteral("FIRST ") + QString::number(m_g.FirstCount) + QLatin1Char(' ');
        // Each extra field is put in front of what is there, so with both set the order is KOOD,
        // ExtraField2, ExtraField1, NIMI. A kind without a name field yields NULL for NIMI, which
        // keeps the column present.
        QString name = m_row.NameField.isEmpty() ? QStringLiteral("NULL") : QualifyName(m_Q, m_row.NameField);
        if (!m_g.ExtraField1.isEmpty())
            name = QualifyName(m_Q, m_g.ExtraField1) + QStringLiteral(", ") + name;
        if (!m_g.ExtraField2.isEmpty())
            name = QualifyName(m_Q, m_g.ExtraField2) + QStringLiteral(", ") + name;
        line += m_aru.GroupKeyExpr(m_row, m_D, !m_g.KeyWithoutNullSubstitute()) +
                QStringLiteral(" AS KOOD, ") + name + QStringLiteral(" AS NIMI");
        // Sort columns missing from the line are selected as well. The test is plain text
        // containment, so a sort by KOOD or NIMI finds the alias and adds nothing, and a column
        // named twice is added once.
        for (const QString& c : m_sort)
            if (!isColumnNumber(c) && !line.contains(c))
                line += QStringLiteral(" , ") + c;
        m_sql << line;
    }

    void variableColumns() {
        // An open start gets an early date only inside the variable columns. m_start itself stays
        // empty, so periodConditions still leaves out the lower bound.
        const QString varStart = m_start.isEmpty() ? QStringLiteral("01.01.1700") : m_start;
        QStringList fields;
        m_g.GetFieldNames(fields);
        for (const QString& f : fields)
            m_aru.AddVariableColumns(m_sql, m_D, f, m_g.SingleTransactions, m_g.GetTargetStoreField(),
                                     m_g.GetSourceStoreField(), varStart, m_end, m_g.GetDateField(), m_gi,
                                     m_fsl, m_g.IsAmountField(f));
    }

    void storeJoin() {
        // The store is joined here when no store group exists up to this level (-1) or when this
        // group is the first one. If the first store group is another level, this step adds
        // nothing.
        if (m_fsl != -1 && m_fsl != m_gi)
            return;
        const GroupKindDef store = m_aru.KindRow(m_g, m_g.GetStoreGroupKind());
        m_aru.AddGroupKindJoins(store, m_sql, m_joined);
        for (const zq::autopost::AruParam* p : paramsWithValue()) {
            if (!isStoreParam(*p))
                continue;
            // The condition is written before WHERE, so it continues the ON clause of the join
            // above it.
            const QString cond =
                paramCondition(*p, aruParamValueText(*p), QualifyName(store.GroupTable, store.KeyField));
            if (!cond.isEmpty())
                m_sql << QStringLiteral("AND ") + cond;
            // Only the first store parameter with a value is used here, even if its condition came
            // out empty.
            break;
        }
    }

    void parameterJoins() {
        for (const zq::autopost::AruParam* p : paramsWithValue()) {
            const QString T = p->JoinTable.trimmed();
            const QString L = p->JoinAlias.trimmed().isEmpty() ? T : p->JoinAlias.trimmed();
            if (T.isEmpty() && L.isEmpty())
                continue;
            // An alias without a table is left to AddJoinByAlias, which works from the alias
            // alone.
            if (T.isEmpty()) {
                m_aru.AddJoinByAlias(L, m_sql, m_joined);
                continue;
            }
            // Parameters sharing an alias share one join; the first of them decides its ON clause.
            if (m_joined.Has(L))
                continue;
            QStringList on;
            // Each key column becomes one alternative: key columns "A;B" with alias F and join
            // column ID give F.ID = A OR F.ID = B, with A and B qualified by the detail table.
            for (const QString& c : splitColumns(p->KeyColumn))
                on << QualifyName(L, p->JoinColumn) + QStringLiteral(" = ") + QualifyName(m_D, c);
            m_sql << m_aru.JoinKeyword(m_g, L) + T + QLatin1Char(' ') + (L != T ? L : QString()) +
                         QStringLiteral(" ON (") + on.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            m_joined.Record(T, L);
        }
    }

    // The group whose document filter applies: the nearest group at or
    // above this one without "as the previous"; past group 0 the head's.
    const AruGrupp& filterGroup() {
        // If groups 1 and 2 both follow the previous one and group 0 does not, a statement for
        // group 2 takes its filter from group 0. If group 0 follows too, the type filters come
        // from the head, but the returned group, whose joins and conditions are used, is still
        // group 0.
        int f = m_gi;
        while (m_aru.GroupAt(f)->DocsAsPrevious) {
            if (f == 0) {
                m_dokTypes = m_aru.Head().DokTypes;
                m_tehLiigid = m_aru.Head().TehLiigid;
                return *m_aru.GroupAt(0);
            }
            --f;
        }
        m_dokTypes = m_aru.GroupAt(f)->DokTypes;
        m_tehLiigid = m_aru.GroupAt(f)->TehLiigid;
        return *m_aru.GroupAt(f);
    }

    void dateCondition(const char* op, const QString& bound) {
        m_sql << QStringLiteral("AND ") + m_D + QLatin1Char('.') + m_g.GetDateField() + QLatin1Char(' ') +
                     QLatin1String(op) + QStringLiteral(" '") + bound + QLatin1Char('\'');
    }

    void periodConditions() {
        // Single transactions are rows of the period itself, so no window is worked out and both
        // bounds are inclusive.
        if (m_g.SingleTransactions) {
            dateCondition("<=", m_end);
            if (!m_start.isEmpty())
                dateCondition(">=", m_start);
            return;
        }
        PeriodFlags flags;
        QStringList fields;
        m_g.GetFieldNames(fields);
        for (const QString& f : fields)
            for (const char* doc : DocTypeSuffixes)
                for (const WindowSuffix& w : WindowSuffixes) {
                    // Use by later groups counts as well when it is group-qualified, so the rows
                    // such a formula needs are not cut off here.
                    if (!m_aru.IsVariableUsed(m_gi, windowVariableName(f, w, doc)))
                        continue;
                    // By the flags set here, kind 1 reaches up to the start date, 2 covers the
                    // period, 3 runs up to the end date, 4 from the end date on and 5 from the
                    // start date on.
                    const int kind = w.windowKind;
                    flags.openStart |= kind == 1 || kind == 3;
                    flags.period |= kind == 2 || kind == 3 || kind == 5;
                    flags.openEnd |= kind == 4 || kind == 5;
                }
        // The bounds span all windows in use. For a period of 01.01 to 31.01, kinds 1 and 2
        // together give no lower bound and 31.01 as the upper; kind 4 alone gives 31.01 as the
        // lower and no upper; kinds 1 and 4 together leave the dates unbounded, as does using no
        // window variable.
        const QString lower = flags.openStart ? QString()
                              : flags.period  ? m_start
                              : flags.openEnd ? m_end
                                              : QString();
        const QString upper = flags.openEnd     ? QString()
                              : flags.period    ? m_end
                              : flags.openStart ? m_start
                                                : QString();
        if (!lower.isEmpty())
            dateCondition(">=", lower);
        if (!upper.isEmpty())
            dateCondition("<=", upper);
    }

    void typeConditions() {
        // The brackets hold a filter with several alternatives together, so that an OR inside it
        // cannot loosen the conditions around it.
        if (!m_dokTypes.isEmpty())
            m_sql << QStringLiteral("AND (") +
                         FilterExprToSql(m_dokTypes, m_D + QStringLiteral(".DOK_TYYP_KOOD"), true, fvkNone,
                                         false) +
                         QLatin1Char(')');
        if (!m_tehLiigid.isEmpty())
            m_sql << QStringLiteral("AND (") +
                         FilterExprToSql(m_tehLiigid, m_D + QStringLiteral(".TEH_LIIK_KOOD"), true, fvkNone,
                                         false) +
                         QLatin1Char(')');
    }

    void parameterFilters() {
        for (const zq::autopost::AruParam* p : paramsWithValue()) {
            // The table name must match the one parameterJoins gave the join: the alias first,
            // then the table, and the detail table for a parameter that joins nothing.
            const QString table = !p->JoinAlias.trimmed().isEmpty()   ? p->JoinAlias.trimmed()
                                  : !p->JoinTable.trimmed().isEmpty() ? p->JoinTable.trimmed()
                                                                      : m_D;
            const QString prefix = table + QLatin1Char('.');
            QStringList conds;
            // A column that already carries the prefix is kept as it is; others get it.
            for (const QString& c : splitColumns(p->CondColumns))
                conds << paramCondition(*p, aruParamValueText(*p), c.contains(prefix) ? c : prefix + c);
            // The columns of one parameter are alternatives joined by OR, while separate
            // parameters must all hold. A parameter without condition columns adds nothing.
            if (conds.size() == 1)
                m_sql << QStringLiteral("AND (") + conds.first() + QLatin1Char(')');
            else if (conds.size() > 1)
                m_sql << QStringLiteral("AND ((") + conds.join(QStringLiteral(") OR (")) +
                             QStringLiteral("))");
        }
    }

    void upperLevelKeys() {
        // The statement for group 2 gets :PARAMETER1 and then :PARAMETER0, the number being the
        // position of the group above. The key expression is built with the same null setting as
        // that group's KOOD column; a substituted empty key therefore matches, where comparing
        // NULL with "=" would find no rows.
        for (int w = m_gi - 1; w >= 0; --w) {
            const AruGrupp& up = *m_aru.GroupAt(w);
            m_sql << QStringLiteral("AND ( ") +
                         m_aru.GroupKeyExpr(m_aru.KindRow(up), up.GetDetailTable(),
                                            !up.KeyWithoutNullSubstitute()) +
                         QStringLiteral(" = :PARAMETER") + QString::number(w) + QLatin1Char(')');
        }
    }

    void groupBy() {
        // Single transactions are listed row by row, so nothing is aggregated.
        if (m_g.SingleTransactions)
            return;
        QString list;
        // A kind number has meaning only within its own table of kinds, so the table is compared
        // by address before the number. A batch is grouped by the columns that identify it, not by
        // one key expression.
        if (&m_g.GetGroupKinds() == &laoGroupKinds() && m_g.GroupKind == kLaoKindPartii) {
            list = QStringLiteral(
                "L_DOK_READ.ART_ID, L_DOK_READ.SN_NUM, L_DOK_READ.PARTII_TOOTM_AEG, L_DOK_READ.KOLBLIK_KUNI");
        } else {
            // Grouping uses the bare key, without the null substitute that the SELECT line may put
            // around it.
            list = m_aru.GroupKeyExpr(m_row, m_D, false);
            // A name field equal to the key is already in the list.
            if (!m_row.NameField.isEmpty() && m_row.NameField != m_row.KeyField)
                list += QStringLiteral(", ") + QualifyName(m_Q, m_row.NameField);
        }
        if (!m_g.ExtraField1.isEmpty())
            list += QStringLiteral(", ") + QualifyName(m_Q, m_g.ExtraField1);
        if (!m_g.ExtraField2.isEmpty())
            list += QStringLiteral(", ") + QualifyName(m_Q, m_g.ExtraField2);
        // Sort columns must be grouped too, since the SELECT line carries them and ORDER BY refers
        // to them.
        for (const QString& c : m_sort)
            if (!isColumnNumber(c) && !list.contains(c))
                list += QStringLiteral(", ") + c;
        m_sql << QStringLiteral("GROUP BY ") + list;
    }

    const AruanneCore& m_aru;
    const int m_gi;
    QStringList& m_sql;
    const QString m_start;
    const QString m_end;
    const AruParamList* m_params;
    const int m_fsl;
    const AruGrupp& m_g;
    const GroupKindDef m_row;
    const QString m_D;
    QString m_Q;
    QStringList m_sort;
    // Grows as joins are written and lasts for one statement only; a builder is therefore good for
    // a single build.
    JoinedTableList m_joined;
    QString m_dokTypes;
    QString m_tehLiigid;
};

void AruanneCore::BuildGroupSQL(int groupIndex, QStringList& sql, const QString& startDateText,
                                const QString& endDateText, const AruParamList* params,
                                int firstStoreLevel) const {
    // Cleared before the checks, so an unused group leaves an empty statement and not the lines of
    // an earlier one. The index is compared first because GroupAt raises an error beyond the list.
    sql.clear();
    if (groupIndex >= GroupCount() || GroupAt(groupIndex)->GroupKind == 0)
        return;
    GroupSqlBuilder(*this, groupIndex, sql, startDateText, endDateText, params, firstStoreLevel).build();
}

} // namespace zq::reports
