/*
 * Turns dialog texts into parameters, parameters into one SQL statement over a stored procedure,
 * and the rows read into sums by head and currency with ageing buckets. TdmDebKredVolg keeps the
 * transaction, the normalised parameters and the built SQL with its account-list id; ReadRows
 * builds the SQL if there is none yet. The rows then go to TaidaAruanne together with the layout
 * from SeaMurdepaevad, which supplies the bucket bounds. The remaining queries read amounts in
 * payment orders under the same state condition as the report, so those figures can be read again
 * on their own.
 */
#include "finance/statements/dmdebkredvolg.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "ledger/maindata/dates.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>

namespace zq::finance {

namespace {

Q_LOGGING_CATEGORY(lcDebts, "zq.finance.debts")

// A whole number of an edit; empty is 0. The conversion error names the text.
int editNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv täisarv").arg(t));
    return v;
}

QString flag(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString caption(int from, const QString& to) {
    return QStringLiteral("Võlg_%1_%2").arg(from).arg(to);
}

// Used to add finished heads into a currency total, so a field added to DebtSums has to be added
// here as well as in addRow.
void addSums(DebtSums& to, const DebtSums& from) {
    to.saldo += from.saldo;
    to.ettemaks += from.ettemaks;
    to.volg += from.volg;
    to.volgYleAja += from.volgYleAja;
    for (int i = 0; i < kAgeingFieldCount; ++i)
        to.ageing[i] += from.ageing[i];
}

// A negative debt counts as prepayment and touches only saldo and ettemaks, never the ageing. A
// positive one also goes to volg, to volgYleAja when due, and to one bucket at most. For example,
// 100 with paevi -45 is overdue and goes to the bucket for 45 days past.
void addRow(DebtSums& sums, const DebtRow& row, const AgeingLayout& layout) {
    const Decimal d = row.dokVolg;
    sums.saldo += d;
    if (d.isNegative()) {
        sums.ettemaks += d;
        return;
    }
    sums.volg += d;
    // Needs row.paevi set beforehand. A debt without any date counts as due on the report date,
    // and day 0 already belongs to volgYleAja.
    const int e = row.paevi.value_or(0);
    if (e <= 0)
        sums.volgYleAja += d;
    // The sign is turned because paevi counts days left while the buckets count days past due.
    if (const auto bucket = layout.bucketFor(-e))
        sums.ageing[*bucket] += d;
}

std::optional<int> optInt(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// A null or unreadable value becomes zero, so callers that must tell null from zero test for null
// first.
Decimal decimalOf(const QVariant& v) {
    return Decimal::fromVariant(v).value_or(Decimal());
}

} // namespace

// Bad input is reported in two ways: a number that does not parse throws from editNumber, while a
// date that does not parse returns nullopt. An empty date is valid and leaves lopuKuupaev unset.
std::optional<DebKredVolgParams> DebKredVolgParamsFromDialog(const QString& paramSetName,
                                                             const DebKredVolgDialogValues& values,
                                                             const QString& dateSeparators) {
    DebKredVolgParams p;
    p.paramSetName = paramSetName;
    p.allkontoNr = editNumber(values.allkonto);
    p.lepingId = editNumber(values.leping);
    p.arvedEraldi = values.seoArveId;
    p.grupeeri = std::clamp(values.grupeeri, 0, 2);
    // Relies on lepingId and the clamped grupeeri set above. A dialog value of 5 for grupeeri
    // becomes 2 and so switches the contract split on even if its box is clear.
    p.lepingudEraldi = values.seoLepingId || p.lepingId > 0 || p.grupeeri == 2;
    p.kontodEraldi = values.kontodEraldi;
    p.kandereadEraldi = values.kandereadEraldi;
    // The balance filter works on heads, and without grouping there are none, so it is forced to
    // 0.
    p.naitaSaldod = p.grupeeri != 0 ? std::clamp(values.naitaSaldod, 0, 3) : 0;
    p.kontod = values.kontod.trimmed();
    if (!values.kuupaev.trimmed().isEmpty()) {
        QDate date;
        if (!zq::ledger::TryParseDateText(date, values.kuupaev, dateSeparators))
            return std::nullopt;
        p.lopuKuupaev = date;
    }
    p.murdepaevad = values.murdepaevad.trimmed();
    return p;
}

// Takes the dialog values as entered, before any trimming or clamping, so the lines show what the
// user typed and not what the report ran with.
QStringList DebKredVolgParamLines(const DebKredVolgDialogValues& v) {
    return {QStringLiteral("ALLKONTO=") + v.allkonto,
            QStringLiteral("LEPING=") + v.leping,
            QStringLiteral("ARVED_ERALDI=") + flag(v.seoArveId),
            QStringLiteral("KANDEREAD_ERALDI=") + flag(v.kandereadEraldi),
            QStringLiteral("LEPINGUD_ERALDI=") + flag(v.seoLepingId),
            QStringLiteral("KONTOD_ERALDI=") + flag(v.kontodEraldi),
            QStringLiteral("GRUPEERI=") + QString::number(v.grupeeri),
            QStringLiteral("KONTOD=") + v.kontod,
            QStringLiteral("LOPUKUUPAEV=") + v.kuupaev,
            QStringLiteral("NAITA_SALDOD=") + QString::number(v.naitaSaldod),
            QStringLiteral("MURDEPAEVAD=") + v.murdepaevad};
}

// Writes in a transaction of its own, so the report's transaction is not involved. A failure is
// only logged and returned as false, which lets the caller go on with the report.
bool WriteAruReg(zq::db::Database& db, const QString& paramSetName, const QStringList& lines) {
    try {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedNoWait());
        zq::db::inTransaction(tr, [&] {
            zq::db::Query q(
                tr, QStringLiteral("insert into ARU_REG (ARU_REG_ID, ARU_NIM, LISAPARAMEETRID) values "
                                   "(NEXT VALUE FOR GEN_ARU_REG_ID, :ARU_NIM, :LISAPARAMEETRID)"));
            q.setParam(QStringLiteral("ARU_NIM"), paramSetName);
            q.setParam(QStringLiteral("LISAPARAMEETRID"), lines.join(QStringLiteral("\r\n")));
            q.execute();
        });
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcDebts) << "report log not written:" << e.what();
        return false;
    }
}

// ----- ageing -----

QString AgeingFieldName(int field) {
    if (field == kVolgTulevik)
        return QStringLiteral("VOLG_TULEVIK");
    if (field == kVolgVanusVanem)
        return QStringLiteral("VOLG_VANUS_VANEM");
    // The middle fields are named by their own index: field 3 gives VOLG_VANUS_3. The constants
    // therefore have to keep matching the column numbers.
    return QStringLiteral("VOLG_VANUS_%1").arg(field);
}

bool AgeingLayout::any() const {
    return std::any_of(columns.begin(), columns.end(), [](const AgeingColumn& c) { return c.visible; });
}

// Gives the bucket for a number of days past due; negative means not yet due. With bounds 0, 31
// and 61, 45 days matches the first two and the later one wins, so it lands in 31 to 60. This
// works because the bounds rise with the index. The sign test keeps overdue debts out of buckets
// that lie before the due date, and the other way round.
std::optional<int> AgeingLayout::bucketFor(int daysPast) const {
    std::optional<int> found;
    for (int f = kVolgVanus1; f <= kVolgVanusVanem; ++f) {
        const AgeingColumn& c = columns[f];
        if (c.visible && c.lowerBound <= daysPast && (c.lowerBound < 0) == (daysPast < 0))
            found = f;
    }
    // A debt not yet due that lies before every negative bound, or has no negative bucket at all,
    // falls into the future column if that is shown.
    if (!found && daysPast < 0 && columns[kVolgTulevik].visible)
        found = kVolgTulevik;
    return found;
}

// Turns day limits into bucket columns. "30,60" gives 0 to 30, 31 to 60, and an older column from
// 61. "-10,30" gives a future column up to -11, then -10 to -1, 0 to 30, and an older column from
// 31. Text that is not a whole number throws; blank parts are skipped.
AgeingLayout SeaMurdepaevad(const QString& text) {
    AgeingLayout layout;
    layout.columns[kVolgTulevik].caption = QStringLiteral("Võlg_tulevik");
    layout.columns[kVolgVanusVanem].caption = QStringLiteral("Võlg_vanem");
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    QList<int> values;
    for (const QString& part : parts) {
        const QString t = part.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok)
            throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv täisarv").arg(t));
        values << v;
    }
    // Without limits the two end columns get their captions, but no column is switched on.
    if (values.isEmpty())
        return layout;
    // Each bucket starts where the previous limit ended, so the limits must rise; sorting also
    // brings a negative one to the front, where the loop looks for it.
    std::sort(values.begin(), values.end());

    // t is the lower bound of the next bucket and n the number of the last bucket taken.
    int t = 0;
    int n = 0;
    // Takes the next numbered bucket; false when all seven are used.
    auto take = [&]() {
        if (n >= kVolgVanus7)
            return false;
        ++n;
        layout.columns[n].visible = true;
        return true;
    };
    for (int j = 0; j < values.size(); ++j) {
        const int u = values[j];
        const bool last = j == values.size() - 1;
        int v = 0;
        // The lowest negative limit bounds the future column from above: -10 captions it with -11
        // and the next bucket starts at -10.
        if (u < 0 && j == 0) {
            layout.columns[kVolgTulevik].visible = true;
            layout.columns[kVolgTulevik].caption = QStringLiteral("Võlg_%1_tulevik").arg(u - 1);
            t = u;
            if (!last)
                continue;
            // A single negative limit still yields one bucket, running from that limit to the day
            // before the due date.
            v = -1;
        } else {
            // Between negative limits a bucket ends one day before the next limit: -20 and -10
            // give -20 to -11, and -10 opens the following bucket.
            v = (t < 0 && u < 0) ? u - 1 : u;
        }
        if (!take())
            break;
        // The span crosses the due date and is split in two, because bucketFor never lets one
        // bucket hold both signs. Limits -10 and 30 give -10 to -1 and then 0 to 30, which uses up
        // two numbered buckets.
        if (t < 0 && v >= 0) {
            layout.columns[n].lowerBound = t;
            layout.columns[n].caption = caption(t, QStringLiteral("-1"));
            t = 0;
            v = u;
            if (!take())
                break;
        }
        layout.columns[n].lowerBound = t;
        layout.columns[n].caption = caption(t, QString::number(v));
        t = v + 1;
        // The limits ended before the due date, so one more bucket covers the days from the last
        // limit to -1.
        if (t < 0 && last) {
            if (!take())
                break;
            layout.columns[n].lowerBound = t;
            layout.columns[n].caption = caption(t, QStringLiteral("-1"));
        }
    }
    if (n > 0) {
        // The older column starts after the last limit used. With eight positive limits the eighth
        // finds no bucket, and this column starts the day after the seventh.
        if (t > 0) {
            layout.columns[kVolgVanusVanem].visible = true;
            layout.columns[kVolgVanusVanem].lowerBound = t;
            layout.columns[kVolgVanusVanem].caption = QStringLiteral("Võlg_%1_vanem").arg(t);
        }
        layout.columns[kVolgTulevik].visible = true;
    }
    return layout;
}

// ----- rows and sums -----

std::optional<int> DaysToDue(const DebtRow& row, const QDate& reportDate) {
    if ((!row.resKuup.isValid() && !row.dokKuup.isValid()) || !(Decimal() < row.dokVolg))
        return std::nullopt;
    const QDate due = row.resKuup.isValid() ? row.resKuup : row.dokKuup;
    return static_cast<int>(reportDate.daysTo(due));
}

// The contract counts only when grouping by it. The comparison is between optionals, so a row
// without a contract does not match a head with contract 0.
bool RowBelongsToHead(const DebtRow& row, const DebtHead& head, int grupeeri) {
    return row.allkontoNr == head.allkontoNr && row.valKood == head.valKood &&
           (grupeeri < 2 || row.lepingId == head.pLepingId);
}

// Fills paevi in each row and then sums. Without grouping the rows go straight into the currency
// totals; otherwise they go into heads, and the totals are added up from the heads at the end.
// Heads stand in the order their first row came in.
DebtsReport TaidaAruanne(QList<DebtRow> rows, const AgeingLayout& layout, int grupeeri, bool payables,
                         const QDate& reportDate) {
    DebtsReport report;
    auto totalFor = [&](const QString& val) -> DebtTotal& {
        // Searched from the start, which suits a list with one entry per currency. The reference
        // returned must not be held across another call, as an append can move the list's items.
        for (DebtTotal& t : report.totals)
            if (t.valKood == val)
                return t;
        report.totals.append(DebtTotal{val, {}});
        return report.totals.last();
    };
    // Heads by key: the rows come by due date, so the key changes from row
    // to row and a search from the first head would make the fill quadratic.
    QHash<QString, int> headIndex;
    auto keyOf = [grupeeri](const DebtRow& row) {
        QString key = QString::number(row.allkontoNr) + u'|' + row.valKood;
        // A missing contract leaves the last part empty, so "5|EUR|" and "5|EUR|0" stay different
        // heads, in line with RowBelongsToHead.
        if (grupeeri >= 2)
            key += u'|' + (row.lepingId ? QString::number(*row.lepingId) : QString());
        return key;
    };
    int current = -1;
    for (DebtRow& row : rows) {
        row.paevi = DaysToDue(row, reportDate);
        if (grupeeri <= 0) {
            addRow(totalFor(row.valKood).sums, row, layout);
            continue;
        }
        // The current head is tried first, so runs of rows with the same key need neither a key
        // string nor a lookup.
        if (current < 0 || !RowBelongsToHead(row, report.heads[current], grupeeri)) {
            const QString key = keyOf(row);
            const auto found = headIndex.constFind(key);
            if (found != headIndex.constEnd()) {
                current = *found;
            } else {
                DebtHead head;
                head.allkontoNr = row.allkontoNr;
                // Stays empty when contracts are not grouped, as one head may then cover rows of
                // several.
                head.pLepingId = grupeeri >= 2 ? row.lepingId : std::nullopt;
                head.valKood = row.valKood;
                head.partNimi = row.partNimi;
                head.partId = row.partId;
                if (payables)
                    head.partPangakonto = row.partPangakonto;
                report.heads.append(head);
                current = static_cast<int>(report.heads.size()) - 1;
                headIndex.insert(key, current);
            }
        }
        DebtHead& head = report.heads[current];
        addRow(head.sums, row, layout);
        // The sum stays empty until some row brings one, which keeps "no payment orders" apart
        // from orders adding up to zero.
        if (payables && row.maksedExpSum)
            head.maksedExpSum = head.maksedExpSum.value_or(Decimal()) + *row.maksedExpSum;
    }
    for (const DebtHead& head : report.heads)
        addSums(totalFor(head.valKood).sums, head.sums);
    // Moved only now, after the loop has written paevi into the rows, so the report carries the
    // day counts.
    report.rows = std::move(rows);
    return report;
}

// The balance is brought down to three decimals before the test, so finer remainders do not decide
// alone. 1 keeps positive, 2 non-zero and 3 negative balances; other values keep every head.
bool HeadPassesBalanceFilter(int naitaSaldod, const Decimal& saldo) {
    const Decimal r = saldo.scale() > 3 ? saldo.rescaled(3) : saldo;
    switch (naitaSaldod) {
    case 1:
        return Decimal() < r;
    case 2:
        return !r.isZero();
    case 3:
        return r.isNegative();
    default:
        return true;
    }
}

// ----- the statement -----

namespace {

// Shared by the report and the later sums so that they count the same orders. The pieces are
// joined as plain text: this one ends with a space and the state condition starts with one.
const QString kInPaymentFrom = QStringLiteral(
    "FROM MAKSED_EXP_DET join MAKSED_EXP on MAKSED_EXP.MAKSED_EXP_ID = MAKSED_EXP_DET.MAKSED_EXP_ID ");
const QString kInPaymentState = QStringLiteral(" AND MAKSED_EXP.MAKSE_SEISUND between -1 and 1");

// The arguments are positional, so their order is that of the stored procedure. ReadRows binds the
// named ones and has to follow any change here.
QString procedureArgs(const DebKredVolgParams& p, int listId) {
    QString s = QStringLiteral("(:ALLKONTO_NR, :VAL_KOOD, :VOLAPOOL, :P_SEO_ARVE_ID, :P_SEO_LEPING_ID, "
                               ":P_KANDEREAD_ERALDI, 0, :P_LEPINGU_FILTER, :P_LEPING_ID");
    if (listId > 0)
        s += QStringLiteral(", :P_SID");
    // The date is a parameter; without one it still holds its place when the
    // accounts-apart flag follows it.
    if (p.lopuKuupaev.isValid() || p.kontodEraldi)
        s += QStringLiteral(", :P_KUUP");
    if (p.kontodEraldi)
        s += QStringLiteral(", 1");
    return s + u')';
}

} // namespace

QString BuildReportSQL(const DebKredVolgParams& p, DebKredMode mode, int listId) {
    const bool payables = mode == DebKredMode::Payables;
    // Repeats the constructor's rule, since this function also takes parameters that never passed
    // through it. The flag decides both the LEPING term in the reference and the LEPING join
    // below; if they disagreed, the statement would name a table it does not join.
    const bool lepingud = p.lepingudEraldi || p.lepingId > 0 || p.grupeeri >= 2;
    QString ref;
    if (!payables)
        ref = QStringLiteral("ARVE.KLIENDI_VIIDE");
    else
        ref = QStringLiteral("COALESCE(ARVE.OSTU_VIIDE, ") +
              (lepingud ? QStringLiteral("LEPING.OSTU_VIIDE, ") : QString()) +
              QStringLiteral("PARTNER.OSTU_VIIDE)");

    // The outer select merges procedure rows that differ only in account or entry line. A debt
    // split over accounts 2110 and 2120 becomes one row with the summed amount and both numbers in
    // a list separated by ';'.
    QString sql = QStringLiteral(
        "select ALLKONTO_NR, PART_ID, PART_NIMI, DOK_TYYP, DOK_TEG_NR, DOK_KUUP, RES_KUUP, sum(DOK_SUMMA) as "
        "DOK_SUMMA, sum(DOK_VOLG) as DOK_VOLG, VAL_KOOD, SELGITUS, cast(list(distinct TRIM(KONTO_NR), ';') "
        "AS "
        "VARCHAR(100)) as KONTO_NR, ARVE_ID, ARVE_NIMI, LEPING_ID, KANDE_HEAD_ID, KANDE_NR, cast(NULL AS "
        "integer) "
        "as KANDE_REA_ID, VIITENUMBER");
    if (payables) {
        // Gives null when no order matches. "is not distinct from" lets a missing document number
        // match another missing one, where "=" would drop the pair.
        sql += QStringLiteral(", PART_PANGAKONTO, (SELECT SUM(MAKSED_EXP_DET.DOK_TASUDA) ") + kInPaymentFrom +
               QStringLiteral("WHERE MAKSED_EXP.PART_ID = DG.PART_ID AND MAKSED_EXP.VAL_KOOD = DG.VAL_KOOD") +
               kInPaymentState +
               QStringLiteral(" and MAKSED_EXP_DET.DOK_TEG_NR is not distinct from DG.DOK_TEG_NR");
        if (p.arvedEraldi)
            sql += QStringLiteral(" and MAKSED_EXP_DET.ARVE_ID is not distinct from DG.ARVE_ID");
        sql += QStringLiteral(") AS MAKSED_EXP_SUM");
    }
    sql += QStringLiteral(
               " from (select D.ALLKONTO_NR, D.PART_ID, PARTNER.FULL_NAME AS PART_NIMI, KANDE_HEAD.DOK_TYYP, "
               "D.DOK_TEG_NR, D.DOK_KUUP, D.RES_KUUP, D.DOK_SUMMA, D.DOK_VOLG, D.VAL_KOOD, D.SELGITUS, "
               "D.KONTO_NR, "
               "D.ARVE_ID, ARVE.NIMI AS ARVE_NIMI, D.LEPING_ID, D.HEAD_ID AS KANDE_HEAD_ID, "
               "KANDE_HEAD.KANDE_NR, "
               "D.REA_ID AS KANDE_REA_ID, ") +
           ref + QStringLiteral(" AS VIITENUMBER");
    // A subselect used as a column may return one row only, hence FIRST 1; the ordering decides
    // which of the partner's active accounts is taken.
    if (payables)
        sql += QStringLiteral(
            ", (SELECT FIRST 1 PANGAD.PANGA_NIMI || ', ' || PK.PK_LIIK_KOOD || ' ' || COALESCE(PK.PKONTO_NR, "
            "PK.IBAN, '') FROM PART_PANGAKONTOD PK JOIN PANGAD ON PANGAD.PANK_ID = PK.PANK_ID WHERE "
            "PK.PART_ID = "
            "D.PART_ID and PK.PKONTO_AKTIIVNE = 1 ORDER BY PK.POHIKONTO DESC) AS PART_PANGAKONTO");
    // The procedure and its arguments depend on the same listId test: only the variant chosen for
    // a list receives :P_SID.
    sql += QStringLiteral(" from ") +
           (listId > 0 ? QStringLiteral("D_K_VOLG_REF_ARU_3") : QStringLiteral("D_K_VOLG_REF_ARU_4")) +
           procedureArgs(p, listId) +
           QStringLiteral(" D left join PARTNER ON PARTNER.PART_ID = D.PART_ID left join KANDE_HEAD on "
                          "KANDE_HEAD.HEAD_ID = D.HEAD_ID left join ARVE on ARVE.ARVE_ID = D.ARVE_ID");
    if (payables && lepingud)
        sql += QStringLiteral(" left join LEPING on LEPING.LEPING_ID = D.LEPING_ID");
    sql += QStringLiteral(
        ") DG group by ALLKONTO_NR, PART_ID, PART_NIMI, DOK_TYYP, DOK_TEG_NR, DOK_KUUP, "
        "RES_KUUP, VAL_KOOD, SELGITUS, ARVE_ID, ARVE_NIMI, LEPING_ID, KANDE_HEAD_ID, KANDE_NR, "
        "VIITENUMBER");
    // This column is selected without an aggregate, so it must be grouped by as well, and it
    // exists for payables only.
    if (payables)
        sql += QStringLiteral(", PART_PANGAKONTO");
    sql += QStringLiteral(" ORDER BY RES_KUUP, KANDE_HEAD_ID");
    return sql;
}

// Prints the settings that differ from the default. The contract condition is the same as in the
// SQL, so the heading agrees with how the rows were split.
QStringList ReportParamLines(const DebKredVolgParams& p, const QDate& reportDate) {
    QStringList lines;
    lines << QStringLiteral("Kuupäev: ") + reportDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (!p.kontod.isEmpty())
        lines << QStringLiteral("Kontod: ") + p.kontod;
    if (p.allkontoNr > 0)
        lines << QStringLiteral("Allkonto: ") + QString::number(p.allkontoNr);
    if (p.lepingId > 0)
        lines << QStringLiteral("Leping: ") + QString::number(p.lepingId);
    if (p.arvedEraldi)
        lines << QStringLiteral("Arveviited eraldi");
    if (p.lepingudEraldi || p.lepingId > 0 || p.grupeeri >= 2)
        lines << QStringLiteral("Lepingud eraldi");
    if (p.kontodEraldi)
        lines << QStringLiteral("Kontod eraldi");
    if (p.kandereadEraldi)
        lines << QStringLiteral("Kanderead eraldi");
    if (p.grupeeri > 0) {
        if (p.naitaSaldod == 1)
            lines << QStringLiteral("Positiivse saldoga");
        else if (p.naitaSaldod == 2)
            lines << QStringLiteral("Mittenullise saldoga");
        else if (p.naitaSaldod == 3)
            lines << QStringLiteral("Negatiivse saldoga");
    }
    return lines;
}

// ----- the data module -----

TdmDebKredVolg::TdmDebKredVolg(zq::db::Transaction& trAruanne, DebKredMode mode, DebKredVolgParams params)
    : m_tr(trAruanne)
    , m_mode(mode)
    , m_params(std::move(params)) {
    // ReadRows binds P_SEO_LEPING_ID from this flag, so it must already agree with the rule by
    // which the SQL text is built.
    if (m_params.lepingId > 0 || m_params.grupeeri >= 2)
        m_params.lepingudEraldi = true;
    if (m_params.grupeeri == 0)
        m_params.naitaSaldod = 0;
}

QDate TdmDebKredVolg::reportDate() const {
    return m_params.lopuKuupaev.isValid() ? m_params.lopuKuupaev : QDate::currentDate();
}

// Sets m_listId and m_sql together; they have to match, as the list id decides which parameters
// the text contains. The account list is inserted through m_tr without a commit, so a rollback of
// m_tr discards it and this has to run again before the next read.
void TdmDebKredVolg::BuildReportSQL() {
    if (!m_params.kontod.isEmpty()) {
        // Reads the condition first: a bad one stops before the list is made.
        const QString condition = zq::util::FilterExprToSql(
            m_params.kontod, QStringLiteral("KONTOPLAAN.KONTO_NR"), true, zq::util::fvkText);
        // Has to come before the insert below, which it would otherwise undo.
        if (m_tr.isActive())
            m_tr.rollback();
        // Each build takes a new number, so its accounts do not mix with those of an earlier list.
        m_listId = static_cast<int>(zq::db::generatorValue(m_tr, QStringLiteral("GEN_D_K_VOLG_REF_SID")));
        zq::db::Query ins(m_tr, QStringLiteral("insert into TEMP_D_K_VOLG_REF_K (SID, KONTO_NR) select :SID, "
                                               "KONTOPLAAN.KONTO_NR from KONTOPLAAN where ") +
                                    condition);
        ins.setParam(QStringLiteral("SID"), m_listId);
        ins.execute();
    } else {
        m_listId = 0;
    }
    // The full name is needed: inside the class the bare name finds this method and not the free
    // function.
    m_sql = zq::finance::BuildReportSQL(m_params, m_mode, m_listId);
}

QList<DebtRow> TdmDebKredVolg::ReadRows() {
    if (m_sql.isEmpty())
        BuildReportSQL();
    m_tr.ensureStarted();
    zq::db::Query q(m_tr, m_sql);
    const auto flag01 = [](bool b) { return b ? 1 : 0; };
    q.setParam(QStringLiteral("ALLKONTO_NR"),
               m_params.allkontoNr > 0 ? QVariant(m_params.allkontoNr) : QVariant());
    q.setParam(QStringLiteral("VAL_KOOD"), QVariant());
    // The enum's number goes to the procedure as it is, so the values of DebKredMode are part of
    // the database interface.
    q.setParam(QStringLiteral("VOLAPOOL"), static_cast<int>(m_mode));
    q.setParam(QStringLiteral("P_SEO_ARVE_ID"), flag01(m_params.arvedEraldi));
    q.setParam(QStringLiteral("P_SEO_LEPING_ID"), flag01(m_params.lepingudEraldi));
    q.setParam(QStringLiteral("P_KANDEREAD_ERALDI"), flag01(m_params.kandereadEraldi));
    q.setParam(QStringLiteral("P_LEPINGU_FILTER"), flag01(m_params.lepingId > 0));
    q.setParam(QStringLiteral("P_LEPING_ID"), m_params.lepingId);
    if (m_listId > 0)
        q.setParam(QStringLiteral("P_SID"), m_listId);
    // The SQL has this parameter only with a date or with accounts apart. In the second case the
    // date may be missing and null is bound.
    if (q.hasParam(QStringLiteral("P_KUUP")))
        q.setParam(QStringLiteral("P_KUUP"),
                   m_params.lopuKuupaev.isValid() ? QVariant(m_params.lopuKuupaev) : QVariant());
    q.open();
    const bool payables = m_mode == DebKredMode::Payables;
    const int cAk = q.fieldIndex(QStringLiteral("ALLKONTO_NR")),
              cPart = q.fieldIndex(QStringLiteral("PART_ID")),
              cNimi = q.fieldIndex(QStringLiteral("PART_NIMI")),
              cTyyp = q.fieldIndex(QStringLiteral("DOK_TYYP")),
              cTeg = q.fieldIndex(QStringLiteral("DOK_TEG_NR")),
              cDk = q.fieldIndex(QStringLiteral("DOK_KUUP")), cRk = q.fieldIndex(QStringLiteral("RES_KUUP")),
              cSum = q.fieldIndex(QStringLiteral("DOK_SUMMA")),
              cVolg = q.fieldIndex(QStringLiteral("DOK_VOLG")),
              cVal = q.fieldIndex(QStringLiteral("VAL_KOOD")),
              cSel = q.fieldIndex(QStringLiteral("SELGITUS")),
              cKonto = q.fieldIndex(QStringLiteral("KONTO_NR")),
              cArve = q.fieldIndex(QStringLiteral("ARVE_ID")),
              cArveN = q.fieldIndex(QStringLiteral("ARVE_NIMI")),
              cLep = q.fieldIndex(QStringLiteral("LEPING_ID")),
              cHead = q.fieldIndex(QStringLiteral("KANDE_HEAD_ID")),
              cNr = q.fieldIndex(QStringLiteral("KANDE_NR")),
              cViide = q.fieldIndex(QStringLiteral("VIITENUMBER"));
    // The receivables statement lacks these two columns; the -1 is never used, because the loop
    // reads them under the same condition.
    const int cPank = payables ? q.fieldIndex(QStringLiteral("PART_PANGAKONTO")) : -1;
    const int cMaks = payables ? q.fieldIndex(QStringLiteral("MAKSED_EXP_SUM")) : -1;
    QList<DebtRow> rows;
    while (q.next()) {
        DebtRow r;
        r.allkontoNr = q.value(cAk).toInt();
        r.partId = q.value(cPart).toInt();
        r.partNimi = q.value(cNimi).toString();
        r.dokTyyp = q.value(cTyyp).toString().trimmed();
        r.dokTegNr = q.value(cTeg).toString();
        r.dokKuup = q.value(cDk).toDate();
        r.resKuup = q.value(cRk).toDate();
        r.dokSumma = decimalOf(q.value(cSum));
        r.dokVolg = decimalOf(q.value(cVolg));
        // Trimmed so that the currency compares equal in head keys and in PartKey even if the
        // database pads it.
        r.valKood = q.value(cVal).toString().trimmed();
        r.selgitus = q.value(cSel).toString();
        r.kontoNr = q.value(cKonto).toString();
        r.arveId = optInt(q.value(cArve));
        r.arveNimi = q.value(cArveN).toString();
        r.lepingId = optInt(q.value(cLep));
        r.kandeHeadId = q.value(cHead).toInt();
        r.kandeNr = q.value(cNr).toInt();
        r.viitenumber = q.value(cViide).toString();
        if (payables) {
            r.partPangakonto = q.value(cPank).toString();
            // Null is kept as "no orders" here, because decimalOf would turn it into zero.
            if (!q.isNull(cMaks))
                r.maksedExpSum = decimalOf(q.value(cMaks));
        }
        rows.append(std::move(r));
    }
    q.close();
    return rows;
}

// Reads again for one row what the report's subselect computes, so its conditions must stay the
// same as there. Returns nullopt when no order matches.
std::optional<Decimal> TdmDebKredVolg::ArveMaksedExpSum(const DebtRow& row) {
    QString sql = QStringLiteral("SELECT SUM(MAKSED_EXP_DET.DOK_TASUDA) as MAKSED_EXP_SUM ") +
                  kInPaymentFrom +
                  QStringLiteral("WHERE MAKSED_EXP.PART_ID = :PART_ID AND MAKSED_EXP.VAL_KOOD = :VAL_KOOD") +
                  kInPaymentState;
    QVariantMap params{
        {QStringLiteral("PART_ID"), row.partId},
        {QStringLiteral("VAL_KOOD"), row.valKood},
        {QStringLiteral("DOK_TEG_NR"), row.dokTegNr.isNull() ? QVariant() : QVariant(row.dokTegNr)}};
    // The condition and its parameter are added together, so the parameters given match those in
    // the text.
    if (m_params.arvedEraldi) {
        sql += QStringLiteral(" and MAKSED_EXP_DET.ARVE_ID is not distinct from :ARVE_ID");
        params.insert(QStringLiteral("ARVE_ID"), row.arveId ? QVariant(*row.arveId) : QVariant());
    }
    sql += QStringLiteral(" and MAKSED_EXP_DET.DOK_TEG_NR is not distinct from :DOK_TEG_NR");
    m_tr.ensureStarted();
    const QVariant v = zq::db::selectValue(m_tr, sql, params);
    if (v.isNull())
        return std::nullopt;
    return decimalOf(v);
}

// Reads the sums of all partners in one query, keyed by PartKey. A pair missing from the result
// has nothing in payment orders, since null sums are skipped.
QHash<QString, Decimal> TdmDebKredVolg::AllPartMaksedExpSums() {
    m_tr.ensureStarted();
    zq::db::Query q(
        m_tr,
        QStringLiteral("SELECT MAKSED_EXP.PART_ID, MAKSED_EXP.VAL_KOOD, SUM(MAKSED_EXP_DET.DOK_TASUDA) ") +
            kInPaymentFrom + QStringLiteral("WHERE MAKSED_EXP.PART_ID IS NOT NULL") + kInPaymentState +
            QStringLiteral(" GROUP BY 1, 2"));
    q.open();
    QHash<QString, Decimal> out;
    while (q.next())
        if (!q.isNull(2))
            out.insert(PartKey(q.value(0).toInt(), q.value(1).toString()), decimalOf(q.value(2)));
    q.close();
    return out;
}

// Look-ups in the result of AllPartMaksedExpSums must use this key. The currency is trimmed so
// that padding does not matter: 12 with "EUR " gives "12|EUR".
QString TdmDebKredVolg::PartKey(int partId, const QString& valKood) {
    return QString::number(partId) + u'|' + valKood.trimmed();
}

// The single-partner form of AllPartMaksedExpSums, with the same state condition; here a missing
// sum comes back as nullopt instead of an absent key.
std::optional<Decimal> TdmDebKredVolg::PartMaksedExpSum(int partId, const QString& valKood) {
    const QString sql =
        QStringLiteral("SELECT SUM(MAKSED_EXP_DET.DOK_TASUDA) as MAKSED_EXP_SUM_P ") + kInPaymentFrom +
        QStringLiteral("WHERE MAKSED_EXP.PART_ID = :PART_ID AND MAKSED_EXP.VAL_KOOD = :VAL_KOOD") +
        kInPaymentState;
    m_tr.ensureStarted();
    const QVariant v = zq::db::selectValue(
        m_tr, sql, {{QStringLiteral("PART_ID"), partId}, {QStringLiteral("VAL_KOOD"), valKood}});
    if (v.isNull())
        return std::nullopt;
    return decimalOf(v);
}

} // namespace zq::finance
