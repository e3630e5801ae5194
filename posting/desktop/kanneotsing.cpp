/*
 * Turns the typed criteria of an entry search into one SELECT with bound values, and hands dropped
 * files to the attachment store. The steps have a fixed order: row criteria come first, because
 * they decide whether the row table is joined and which table drives; the date and head criteria
 * follow, qualified with that driving table; then come the column list, the join and the sort.
 * Apart from the explanation, each criterion goes through boundFilterCondition, which lets the
 * filter conversion write SQL and then swaps its literals for parameters. Conditions gathers the
 * resulting lines and chooses between WHERE and AND.
 */
#include "posting/desktop/kanneotsing.h"

#include "core/db/decimal.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "core/util/filter_sql.h"

#include <QDate>

namespace zq::posting {

namespace {

using zq::util::fvkDate;
using zq::util::fvkInteger;
using zq::util::fvkReal;
using zq::util::fvkText;

// The dot counts as part of a name so that KANDE_READ.KONTO_NR is copied in one piece, and digits
// count so that one inside a name is not taken for a number.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// A number literal starts at i (names are read whole before): a digit, or a
// sign or a decimal point before one ("-5", "+.5", ".2" as typed).
bool startsNumber(const QString& sql, qsizetype i) {
    const auto digitAt = [&sql](qsizetype k) { return k < sql.size() && sql[k].isDigit(); };
    const QChar c = sql[i];
    if (c.isDigit())
        return true;
    // A dot needs a digit after it. The scanner asks this before it tests for a name, which would
    // otherwise swallow ".2".
    if (c == u'.')
        return digitAt(i + 1);
    if (c == u'-' || c == u'+')
        return digitAt(i + 1) || (i + 1 < sql.size() && sql[i + 1] == u'.' && digitAt(i + 2));
    return false;
}

// The value of a literal the conversion wrote, as the parameter of its kind.
QString literalParam(zq::db::SearchSelect& select, const QString& literal, bool quoted, int kind) {
    if (quoted && kind == fvkDate)
        return select.param(QDate::fromString(literal, QStringLiteral("dd.MM.yyyy")));
    if (quoted)
        return select.textParam(literal);
    if (kind == fvkInteger)
        return select.param(literal.toLongLong());
    // Unquoted literals of any kind but integer become exact decimals, so 0.10 is not bent into a
    // binary fraction.
    return select.param(QVariant::fromValue(zq::Decimal::fromString(literal)));
}

// A line that ends a criterion: "WHERE " before the first, "AND " after.
class Conditions {
public:
    // The answer depends on the lines held so far, so it has to be taken just before the line or
    // block it opens is added.
    QString prefix() const { return m_lines.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND "); }
    // The parentheses keep alternatives together: "1;3" becomes two conditions joined by OR, and a
    // following AND would otherwise bind to the last one only.
    void one(const QString& condition) {
        if (!condition.isEmpty())
            m_lines << prefix() + u'(' + condition + u')';
    }
    void lines(const QStringList& block) { m_lines << block; }
    const QStringList& all() const { return m_lines; }
    bool any() const { return !m_lines.isEmpty(); }

private:
    QStringList m_lines;
};

// The table name is needed because both tables have KANDE_NR and KANDE_KUUP, which would be
// ambiguous in a join. Whichever of the two is not the main key breaks ties, in the same
// direction.
QString orderLine(KanneOtsingSort sort, const QString& t) {
    switch (sort) {
    case KanneOtsingSort::KuupDesc:
        return QStringLiteral("ORDER BY ") + t + QStringLiteral(".KANDE_KUUP DESC, ") + t +
               QStringLiteral(".KANDE_NR DESC");
    case KanneOtsingSort::NrAsc:
        return QStringLiteral("ORDER BY ") + t + QStringLiteral(".KANDE_NR ASC, ") + t +
               QStringLiteral(".KANDE_KUUP ASC");
    case KanneOtsingSort::KuupAsc:
        return QStringLiteral("ORDER BY ") + t + QStringLiteral(".KANDE_KUUP ASC, ") + t +
               QStringLiteral(".KANDE_NR ASC");
    case KanneOtsingSort::NrDesc:
        break;
    }
    return QStringLiteral("ORDER BY ") + t + QStringLiteral(".KANDE_NR DESC, ") + t +
           QStringLiteral(".KANDE_KUUP DESC");
}

} // namespace

// Walks the converted SQL from left to right and treats each piece as a quoted literal, a number,
// a name or a single other character. With the integer kind, KANDE_HEAD.KANDE_NR>=10 keeps its
// name and operator, while 10 is replaced by a parameter marker.
QString boundFilterCondition(zq::db::SearchSelect& select, const QString& text, const QString& column,
                             int kind, bool keepBlanks) {
    // Blank text returns before the conversion, so no parameter is registered for it; callers take
    // the empty result as "no condition".
    if (text.trimmed().isEmpty())
        return {};
    // Texts and dates come quoted, whole numbers and reals as checked number
    // literals; nothing else of the typed text reaches the condition.
    const QString sql = zq::util::FilterExprToSql(text, column, false, kind, keepBlanks);
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'') {
            QString literal;
            ++i;
            while (i < sql.size()) {
                if (sql[i] == u'\'') {
                    // A doubled quote stands for one quote inside the literal, so 'AB''C' is bound
                    // as AB'C; a single quote ends the literal.
                    if (i + 1 < sql.size() && sql[i + 1] == u'\'') {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += sql[i++];
            }
            out += literalParam(select, literal, true, kind);
        } else if (startsNumber(sql, i)) {
            // The character at i may be a sign or a dot, already checked by startsNumber, so the
            // scan for digits begins one further on.
            qsizetype end = i + 1;
            while (end < sql.size() && (sql[end].isDigit() || sql[end] == u'.'))
                ++end;
            out += literalParam(select, sql.mid(i, end - i), false, kind);
            i = end;
        } else if (isNameChar(c)) {
            while (i < sql.size() && isNameChar(sql[i]))
                out += sql[i++];
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

TKanneOtsingSelect BuildKanneOtsingSelect(const TKanneOtsing& s) {
    TKanneOtsingSelect select;
    Conditions rows;
    // rowsNeeded is set only when a condition really came out, so blank row fields do not cause a
    // join.
    const auto row = [&](const QString& text, const char* column, int kind, bool keepBlanks = false) {
        const QString c = boundFilterCondition(select, text, QString::fromLatin1(column), kind, keepBlanks);
        if (!c.isEmpty()) {
            rows.one(c);
            select.rowsNeeded = true;
        }
    };
    row(s.konto, "KANDE_READ.KONTO_NR", fvkText);
    row(s.allkonto, "KANDE_READ.ALLKONTO_NR", fvkInteger);
    const bool bySelgitus = !s.selgitus.trimmed().isEmpty();
    if (bySelgitus) {
        // One marker is written into both CONTAINING lines, unlike the blocks for amounts and
        // dates, which convert and bind their text once per column.
        const QString value = select.textParam(s.selgitus);
        const QString collate = s.collate.trimmed().isEmpty() ? QString() : s.collate.trimmed() + u' ';
        rows.lines(
            {rows.prefix() + QStringLiteral("( "),
             QStringLiteral("KANDE_READ.REA_SELGITUS ") + collate + QStringLiteral("CONTAINING ") + value,
             QStringLiteral("OR"),
             QStringLiteral("KANDE_HEAD.KANDE_SELGITUS ") + collate + QStringLiteral("CONTAINING ") + value,
             QStringLiteral(")")});
        select.rowsNeeded = true;
    }
    row(s.deebet, "D_SUM", fvkReal);
    row(s.kreedit, "K_SUM", fvkReal);
    row(s.deebetVal, "D_SUM_VAL", fvkReal);
    row(s.kreeditVal, "K_SUM_VAL", fvkReal);
    row(s.viide, "KANDE_READ.ARVE_ID", fvkInteger);
    // The amount may stand in any of four columns, so the text is converted four times: typing 100
    // gives four conditions joined by OR, each with its own bound value, inside one outer bracket.
    if (!s.moniSumma.trimmed().isEmpty()) {
        QStringList block{rows.prefix() + u'('};
        bool first = true;
        for (const char* column : {"D_SUM", "K_SUM", "D_SUM_VAL", "K_SUM_VAL"}) {
            block << (first ? QStringLiteral("(") : QStringLiteral("OR(")) +
                         boundFilterCondition(select, s.moniSumma, QString::fromLatin1(column), fvkReal) +
                         u')';
            first = false;
        }
        block << QStringLiteral(")");
        rows.lines(block);
        select.rowsNeeded = true;
    }
    row(s.valuuta.toUpper(), "KANDE_READ.VAL_KOOD", fvkText);
    row(s.kmKood, "KANDE_READ.KM_KOOD", fvkText, true);
    row(s.riigiKood, "KANDE_READ.RIIGI_KOOD", fvkText);
    // With the flag off, text left in the field is ignored and does not bring in the row table
    // either.
    if (s.pvkInUse)
        row(s.pvkKood, "KANDE_READ.PVK_KOOD", fvkText);
    if (s.riigiRmtp) {
        row(s.rAllikasKood, "KANDE_READ.R_ALLIKAS_KOOD", fvkText);
        row(s.rTegevusalaKood, "KANDE_READ.R_TEGEVUSALA_KOOD", fvkText);
        row(s.rTehPartKood, "KANDE_READ.R_TEH_PART_KOOD", fvkText);
        row(s.rRahavooKood, "KANDE_READ.R_RAHAVOO_KOOD", fvkText);
    }

    // Driven from the rows when they alone select; the explanation needs the
    // head's text beside every row, so the head drives then.
    const bool fromRows = select.rowsNeeded && !bySelgitus;
    // The choice is final from here on: konto alone gives KANDE_READ, konto together with selgitus
    // gives KANDE_HEAD. A row criterion added below this point would set rowsNeeded too late to
    // count.
    const QString t = fromRows ? QStringLiteral("KANDE_READ") : QStringLiteral("KANDE_HEAD");
    const QString u = fromRows ? QStringLiteral("KANDE_HEAD") : QStringLiteral("KANDE_READ");
    select.driving = t;

    if (!s.kuupaev.trimmed().isEmpty()) {
        QStringList block{rows.prefix() + QStringLiteral("( ")};
        bool first = true;
        for (const char* column : {".KANDE_KUUP", ".DOK_KUUP", ".MAKSE_KUUP"}) {
            block << (first ? QStringLiteral("(") : QStringLiteral("OR(")) +
                         boundFilterCondition(select, s.kuupaev, t + QLatin1String(column), fvkDate) + u')';
            first = false;
        }
        block << QStringLiteral(")");
        rows.lines(block);
    }
    // Unlike row(), this leaves rowsNeeded alone, since either driving table can answer these
    // criteria.
    const auto head = [&](const QString& text, const char* column, int kind, bool keepBlanks = false) {
        rows.one(boundFilterCondition(select, text, t + QLatin1String(column), kind, keepBlanks));
    };
    head(s.kandeNr, ".KANDE_NR", fvkInteger);
    head(s.dokNr, ".DOK_NR", fvkInteger);
    head(s.dokTyyp.toUpper(), ".DOK_TYYP", fvkText);
    head(s.impSess, ".IMP_SESS_ID", fvkInteger);
    head(s.dokTegNr, ".DOK_TEG_NR", fvkText, true);

    QStringList& lines = select.lines;
    const QString versioon = QStringLiteral("KANDE_HEAD.VERSIOON");
    lines << QStringLiteral("SELECT ") + (select.rowsNeeded ? QStringLiteral("DISTINCT ") : QString()) + t +
                 QStringLiteral(".HEAD_ID, ") + versioon + QStringLiteral(", ") + t +
                 QStringLiteral(".STATE, ") + t + QStringLiteral(".KANDE_NR,");
    lines << t + QStringLiteral(".KANDE_KUUP, ") + t + QStringLiteral(".MAKSE_KUUP, ") + t +
                 QStringLiteral(".DOK_TYYP, ") + t + QStringLiteral(".DOK_NR, ") + t +
                 QStringLiteral(".DOK_TEG_NR, KANDE_HEAD.KANDE_SELGITUS");
    lines << QStringLiteral("FROM ") + t;
    if (select.rowsNeeded)
        lines << QStringLiteral("JOIN ") + u + QStringLiteral(" ON KANDE_READ.HEAD_ID = KANDE_HEAD.HEAD_ID");
    lines << rows.all();
    // This line goes straight into the statement and not into rows, so hasWhere below has to count
    // the flag separately.
    if (s.ainultKehtivad) {
        lines << rows.prefix() + t + QStringLiteral(".STATE = 0");
    }
    select.hasWhere = rows.any() || s.ainultKehtivad;
    QString order = orderLine(s.sort, t);
    // Without the STATE condition one entry number can appear in several versions, and VERSIOON
    // puts those in order.
    if (!s.ainultKehtivad)
        order += QStringLiteral(", ") + versioon;
    lines << order;
    return select;
}

// The link kind tells the store that headId names an entry; the store's count is returned
// unchanged.
int LisaKandeManused(zq::maindata::TdmMainData& mainData, int headId, const QStringList& files,
                     bool oneForAll) {
    return zq::maindata::AddFilesAsAttachments(mainData, zq::maindata::TAttdLinkKind::Kanne, headId, files,
                                               oneForAll);
}

} // namespace zq::posting
