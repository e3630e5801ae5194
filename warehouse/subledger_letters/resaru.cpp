// The unpaid-invoices report of the warehouse sub-ledger: its statement
// from the parameters and its summaries per partner and per manager.
#include "warehouse/subledger_letters/resaru.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/date_text.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"

#include <QDateTime>
#include <QHash>

#include <vector>

namespace zq::warehouse {

namespace {

using zq::util::_;

// The first day of the euro in Estonia; reports from this day on show kroon amounts as euros.
const QDate kEuroAlates(2011, 1, 1);

// The currency a row is shown under: with conversion "EEK" becomes "EUR" and other codes stay. The
// column is put in twice, so it must be an expression that can be repeated.
QString curExpr(bool conv, const QString& column) {
    return conv ? QStringLiteral("CASE WHEN %1='EEK' THEN 'EUR' ELSE %1 END").arg(column) : column;
}

// Turns an amount into the currency that curExpr shows, by passing the database's ESITUS_SUM the
// document date, the row's currency, the shown currency and the amount. The table name prefixes
// the columns; an empty one leaves them bare, as the prepayment statement needs. Without
// conversion the amount passes through unchanged.
QString wrap(bool conv, const QString& table, const QString& x) {
    if (!conv)
        return x;
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("ESITUS_SUM(%1DOK_KUUP, %1VAL_KOOD, %2, %3)")
        .arg(prefix, curExpr(true, prefix + QStringLiteral("VAL_KOOD")), x);
}

} // namespace

// With no due date range the report shows the state of today, and only then are days overdue
// counted. The same test picks the source of the covered sum in resAruSql and the visible columns
// in Build.
bool resAruOverdueColumns(const TResAruParams& p) {
    return !p.start.isValid() && !p.end.isValid();
}

// A given end date decides alone: an end of 31.12.2010 keeps kroons whatever today is. Without an
// end, both today and a given start must lie in the euro time, so a start of 01.06.2010 also keeps
// kroons, while a report without dates run today converts.
bool resAruConversion(const TResAruParams& p, const QDate& today) {
    if (p.end.isValid())
        return p.end >= kEuroAlates;
    return today >= kEuroAlates && (!p.start.isValid() || p.start >= kEuroAlates);
}

// The statement that Build reads. The column names and the order of the rows are what Build relies
// on, so the two have to be changed together.
QString resAruSql(const TResAruParams& p, const QString& collate, const QDate& today) {
    const bool conv = resAruConversion(p, today);
    const QString cur = curExpr(conv, QStringLiteral("RES_VOLAD.VAL_KOOD"));
    QStringList partner;
    // The brackets hold a filter with alternatives together; without them an OR inside it would
    // loosen the conditions joined by AND.
    if (!p.partIdFilter.trimmed().isEmpty())
        partner << QLatin1Char('(') +
                       zq::util::FilterExprToSql(p.partIdFilter.trimmed(),
                                                 QStringLiteral("RES_VOLAD.PART_ID"), false,
                                                 zq::util::fvkInteger) +
                       QLatin1Char(')');
    // Both sides are upper-cased, so the partner code matches regardless of case. The caller's
    // collation is applied to the column inside UPPER.
    if (!p.partKoodFilter.trimmed().isEmpty())
        partner << QLatin1Char('(') +
                       zq::util::FilterExprToSql(p.partKoodFilter.trimmed().toUpper(),
                                                 QStringLiteral("UPPER(P.KOOD ") + collate + QLatin1Char(')'),
                                                 true) +
                       QLatin1Char(')');
    const bool dated = !resAruOverdueColumns(p);
    // A dated report adds up the allocations of each invoice, while the undated one takes the
    // covered sum kept on the invoice row. The sum is null for an invoice without allocations.
    const QString kaetud =
        dated ? QStringLiteral("(SELECT SUM(RES_JAGUNEMINE.KATTEKS_SUMMA) FROM RES_JAGUNEMINE "
                               "WHERE RES_JAGUNEMINE.RES_V_ID = RES_VOLAD.RES_V_ID)")
              : QStringLiteral("RES_VOLAD.KAETUD");
    QString sql =
        QStringLiteral(
            "SELECT RES_VOLAD.PART_ID, P.KOOD AS PART_KOOD, P.FULL_NAME AS PART_NIMI, RES_VOLAD.DOK_KUUP, "
            "RES_VOLAD.RES_KUUP, ") +
        cur + QStringLiteral(" AS VAL_KOOD, ") +
        wrap(conv, QStringLiteral("RES_VOLAD"), QStringLiteral("RES_VOLAD.DOK_SUMMA")) +
        QStringLiteral(" AS DOK_SUMMA, ") + wrap(conv, QStringLiteral("RES_VOLAD"), kaetud) +
        QStringLiteral(
            " AS KATTEKS_SUMMA, RES_VOLAD.ALUSDOK_LIIK, RES_VOLAD.ALUSDOK_ID, RES_VOLAD.DOK_TEG_NR, "
            "RES_VOLAD.DOK_TEG_NIMI, RES_VOLAD.SELGITUS, P.VOLA_SEIS_KOOD") +
        (p.byManager ? QStringLiteral(", P.AGENT_ID, P_A.NIMI AS AGENT_NIMI") : QString()) +
        QStringLiteral(" FROM RES_VOLAD LEFT JOIN PARTNER P ON P.PART_ID=RES_VOLAD.PART_ID") +
        (p.byManager ? QStringLiteral(" LEFT OUTER JOIN PARTNER P_A ON P_A.PART_ID = P.AGENT_ID")
                     : QString());
    // 1 stands for suppliers; any other value is read as 2, customers, the same way as in the
    // caption and in Build.
    const QString side = QString::number(p.side == 1 ? 1 : 2);
    if (!dated) {
        sql += QStringLiteral(" WHERE RES_VOLAD.RES_OPT = ") + side +
               QStringLiteral(" AND RES_VOLAD.DOK_SUMMA <> 0 AND RES_VOLAD.DOK_SUMMA<>RES_VOLAD.KAETUD");
    } else {
        const QString d =
            zq::util::DateRangeToSql(QStringLiteral("RES_VOLAD.RES_KUUP"), false, p.start, p.end);
        // COALESCE is needed for invoices without allocations: their sum is null, and a comparison
        // with null is not true, so wholly unpaid invoices would drop out of the report.
        sql += QStringLiteral(" WHERE ") + (d.isEmpty() ? QString() : d + QStringLiteral(" AND")) +
               QStringLiteral(" RES_VOLAD.RES_OPT = ") + side +
               QStringLiteral(" AND RES_VOLAD.DOK_SUMMA <> 0 AND COALESCE(") + kaetud +
               QStringLiteral(", 0) <> RES_VOLAD.DOK_SUMMA");
    }
    if (!partner.isEmpty())
        sql += QStringLiteral("\nAND ") + partner.join(QStringLiteral(" AND "));
    // Sorting by the shown currency instead of the stored one puts a partner's converted kroon
    // rows and its euro rows into one block, which Build then sums as one partner row. By manager,
    // the partners of one manager come together first.
    sql += QStringLiteral("\nORDER BY") + (p.byManager ? QStringLiteral(" P.AGENT_ID,") : QString()) +
           QStringLiteral(" RES_VOLAD.PART_ID, ") + cur + QStringLiteral(", RES_VOLAD.RES_KUUP");
    return sql;
}

// The free prepayment of one partner in one currency. Prepayments are stored under the side plus
// 2, so side 1 reads RES_OPT 3 and side 2 reads 4. The currency is converted by the same rule as
// in resAruSql, so the VAL_KOOD of a report row can be bound here as it is.
QString resAruEttemaksSql(const TResAruParams& p, const QDate& today) {
    const bool conv = resAruConversion(p, today);
    return QStringLiteral("select SUM(") + wrap(conv, QString(), QStringLiteral("VABA")) +
           QStringLiteral(") from RES_LAEK where PART_ID = :PART_ID and RES_OPT = :RES_OPT + 2 and ") +
           curExpr(conv, QStringLiteral("VAL_KOOD")) + QStringLiteral(" = :VAL_KOOD");
}

QString resAruCaption(const TResAruParams& p) {
    if (resAruOverdueColumns(p))
        return p.side == 1 ? _("Kõik tarnijatele tasumata arved") : _("Kõik klientidelt laekumata arved");
    return p.side == 1 ? _("Tarnijatele tasumata arved tähtajaga")
                       : _("Klientidelt laekumata arved tähtajaga");
}

// The lines under the report's caption. Equal start and end dates are shown as one date, and the
// filters appear as typed, only when not blank. The conversion line follows the rule of the
// statement, with the date of now as today, so both need the same day to agree.
QStringList resAruParamLines(const TResAruParams& p, const QDateTime& now) {
    auto d = [](const QDate& x) { return zq::util::DateText(x); };
    QStringList lines;
    if (resAruOverdueColumns(p))
        lines << _("Arvutatud: ") + zq::util::DateTimeText(now);
    else if (!p.start.isValid())
        lines << _("Maksetähtaeg") + _(" kuni:") + d(p.end);
    else if (!p.end.isValid())
        lines << _("Maksetähtaeg") + _(" alates:") + d(p.start);
    else
        lines << _("Maksetähtaeg") + QStringLiteral(": ") + d(p.start) +
                     (p.start != p.end ? QStringLiteral(" - ") + d(p.end) : QString());
    if (!p.partIdFilter.trimmed().isEmpty())
        lines << _("Partn.ID: ") + p.partIdFilter;
    if (!p.partKoodFilter.trimmed().isEmpty())
        lines << _("Partn.kood: ") + p.partKoodFilter;
    if (resAruConversion(p, now.date()))
        lines << QStringLiteral("EEK->EUR");
    return lines;
}

namespace {

// The running totals of one partner row or one manager row. The counts also tell writeSums whether
// a sum is shown or left empty.
struct Sums {
    zq::Decimal volg, yleAja, volg46, ettemaks;
    int arveid = 0, arveidYle = 0, arveid46 = 0;
    bool hasEttemaks = false;
    // A credit (an amount below zero) lowers the total debt but is not counted and does not reduce
    // the overdue sums. Amounts of 100 at 50 days, 40 at 10 days and -30 give a total of 110 with
    // 2 invoices, 140 overdue with 2, and 100 over 45 days with 1.
    void add(const zq::Decimal& amount, int paeviYle, bool overdue) {
        volg += amount;
        if (!(amount > zq::Decimal()))
            return;
        ++arveid;
        if (!overdue)
            return;
        // Strictly more than 45 days, so day 45 is still outside and day 46 is the first inside.
        // What is counted here is counted as overdue below as well.
        if (paeviYle > 45) {
            volg46 += amount;
            ++arveid46;
        }
        if (paeviYle > 0) {
            yleAja += amount;
            ++arveidYle;
        }
    }
};

// One row per partner and shown currency; a partner with debts in two currencies has two rows.
struct PartnerRow {
    int partId = 0;
    QString kood, nimi, val, agentId, volaSeis;
    Sums s;
};

// One row per manager and shown currency, with the id kept as text so that "0" can stand for no
// manager.
struct AgentRow {
    QString id, nimi, val;
    Sums s;
};

// The sum columns that the partner and the manager table share, in display order. writeSums fills
// them by these names, so a renamed column must be changed in both.
void defineSumFields(zq::db::MemDataSet& t) {
    using zq::db::FieldType;
    const struct {
        const char* name;
        const char* label;
        FieldType type;
    } f[] = {{"VOLA_SUMMA", "VõlgKokku", FieldType::Double},
             {"VOLGU_ARVEID", "VõlaDokArv", FieldType::Integer},
             {"VOLG_YLE_AJA", "VõlgÜleAja", FieldType::Double},
             {"VOLGU_ARVEID_YLE_AJA", "VõlaDokÜleAja", FieldType::Double},
             {"ETTEMAKS", "Ettemaks", FieldType::Double},
             {"VOLG_46", "VõlgÜle45p", FieldType::Double},
             {"VOLGU_ARVEID_46", "VõlaDokÜle45p", FieldType::Integer}};
    for (const auto& x : f) {
        zq::db::Field& field = t.addField(QLatin1String(x.name), x.type);
        field.setDisplayLabel(_(x.label));
        // VOLGU_ARVEID_YLE_AJA is a count held in a Double field, so it is kept out of the money
        // format that the other Double columns get.
        if (x.type == FieldType::Double && QByteArray(x.name) != "VOLGU_ARVEID_YLE_AJA")
            field.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

// Apart from the total debt, a value with nothing behind it is written as null and not as 0, so
// its cell stays empty.
void writeSums(zq::db::MemDataSet& t, const Sums& s) {
    auto num = [](const zq::Decimal& d, bool any) { return any ? QVariant(d.toDouble()) : QVariant(); };
    t.setValue(QStringLiteral("VOLA_SUMMA"), s.volg.toDouble());
    t.setValue(QStringLiteral("VOLGU_ARVEID"), s.arveid ? QVariant(s.arveid) : QVariant());
    t.setValue(QStringLiteral("VOLG_YLE_AJA"), num(s.yleAja, s.arveidYle > 0));
    t.setValue(QStringLiteral("VOLGU_ARVEID_YLE_AJA"),
               s.arveidYle ? QVariant(double(s.arveidYle)) : QVariant());
    t.setValue(QStringLiteral("ETTEMAKS"), num(s.ettemaks, s.hasEttemaks));
    t.setValue(QStringLiteral("VOLG_46"), num(s.volg46, s.arveid46 > 0));
    t.setValue(QStringLiteral("VOLGU_ARVEID_46"), s.arveid46 ? QVariant(s.arveid46) : QVariant());
}

} // namespace

// The fields are defined once here, before any Build, so the tables' columns are known while they
// are still empty. The tables are owned by the unique pointers, which release them before the
// QObject base is destroyed.
TResAruKokkuvote::TResAruKokkuvote(QObject* owner)
    : QObject(owner)
    , m_partner(std::make_unique<zq::db::MemDataSet>(this))
    , m_agent(std::make_unique<zq::db::MemDataSet>(this)) {
    using zq::db::FieldType;
    m_partner->setObjectName(QStringLiteral("tamAruPaisPartner"));
    m_partner->addField(QStringLiteral("PART_ID"), FieldType::Integer).setDisplayLabel(_("PartnID"));
    m_partner->addField(QStringLiteral("PART_KOOD"), FieldType::VarChar, 15).setDisplayLabel(_("PartnKood"));
    m_partner->addField(QStringLiteral("PART_NIMI"), FieldType::VarChar, 163)
        .setDisplayLabel(_("PartneriNimi"));
    m_partner->addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 5).setDisplayLabel(_("Val"));
    // Kept in the partner table but hidden, to tie a partner row to its manager's row.
    m_partner->addField(QStringLiteral("AGENT_ID"), FieldType::VarChar, 10).setVisible(false);
    defineSumFields(*m_partner);
    m_partner->addField(QStringLiteral("VOLA_SEIS_KOOD"), FieldType::VarChar, 15)
        .setDisplayLabel(_("PartnVõlaSeisund"));

    m_agent->setObjectName(QStringLiteral("tamAruPaisAgent"));
    m_agent->addField(QStringLiteral("AGENT_ID"), FieldType::VarChar, 10).setDisplayLabel(_("HalduriID"));
    m_agent->addField(QStringLiteral("AGENT_NIMI"), FieldType::VarChar, 50).setDisplayLabel(_("HalduriNimi"));
    m_agent->addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 10).setDisplayLabel(_("Val"));
    defineSumFields(*m_agent);
}

TResAruKokkuvote::~TResAruKokkuvote() = default;

// Works in two stages: one pass over the report's rows collects the sums in memory, then the two
// tables are filled from them. The query must be open and made with the same parameters and the
// same today as given here, or the prepayments and the currencies will not match.
void TResAruKokkuvote::Build(zq::db::DataSet& q, zq::db::Transaction& tr, const TResAruParams& p,
                             const QDate& today) {
    const bool overdue = resAruOverdueColumns(p);
    std::vector<PartnerRow> partners;
    std::vector<AgentRow> agents;
    // The maps hold positions in the vectors and not pointers, because the vectors move their
    // elements when they grow.
    QHash<QString, int> partnerIndex, agentIndex;
    // One query for all partners; each new partner row sets its three parameters and opens it
    // again.
    zq::db::Query ettemaks(tr, resAruEttemaksSql(p, today));
    int current = -1;
    // The separator keeps the two parts apart, so that different pairs cannot run together into
    // the same key.
    auto key = [](const QString& a, const QString& b) -> QString { return a + QLatin1Char('\x1f') + b; };
    const zq::db::Field& fPart = q.fieldByName(QStringLiteral("PART_ID"));
    const zq::db::Field& fVal = q.fieldByName(QStringLiteral("VAL_KOOD"));
    const zq::db::Field& fSumma = q.fieldByName(QStringLiteral("DOK_SUMMA"));
    const zq::db::Field& fKaetud = q.fieldByName(QStringLiteral("KATTEKS_SUMMA"));
    const zq::db::Field& fKuup = q.fieldByName(QStringLiteral("RES_KUUP"));
    const zq::db::Field* fAgent = p.byManager ? q.findField(QStringLiteral("AGENT_ID")) : nullptr;
    const zq::db::Field* fAgentNimi = p.byManager ? q.findField(QStringLiteral("AGENT_NIMI")) : nullptr;
    q.disableControls();
    for (q.first(); !q.eof(); q.next()) {
        const int partId = fPart.asInteger();
        const QString val = fVal.asString().trimmed();
        QString agentId, agentNimi;
        if (fAgent) {
            // A partner without a manager, null or 0, goes to a common group with id "0", so its
            // debts still count in the summary per manager.
            if (!fAgent->isNull() && fAgent->asInteger() != 0) {
                agentId = QString::number(fAgent->asInteger());
                agentNimi = fAgentNimi ? fAgentNimi->asString() : QString();
            } else {
                agentId = QStringLiteral("0");
                agentNimi = _("(määramata)");
            }
        }
        // Rows of one partner and currency normally follow each other, so the map is searched only
        // when either changes. The search finds an earlier row again if the same pair comes back
        // later.
        if (current < 0 || partners[size_t(current)].partId != partId ||
            partners[size_t(current)].val != val) {
            const QString k = key(QString::number(partId), val);
            auto it = partnerIndex.constFind(k);
            if (it != partnerIndex.constEnd()) {
                current = it.value();
            } else {
                PartnerRow row;
                row.partId = partId;
                row.kood = q.value(QStringLiteral("PART_KOOD")).toString();
                row.nimi = q.value(QStringLiteral("PART_NIMI")).toString();
                row.val = val;
                row.volaSeis = q.value(QStringLiteral("VOLA_SEIS_KOOD")).toString();
                row.agentId = fAgent ? agentId : QStringLiteral("0");
                // Asked once per new partner row and not per invoice; otherwise the prepayment
                // would be added again for each invoice.
                ettemaks.setParam(QStringLiteral("RES_OPT"), p.side == 1 ? 1 : 2);
                ettemaks.setParam(QStringLiteral("PART_ID"), partId);
                ettemaks.setParam(QStringLiteral("VAL_KOOD"), val);
                ettemaks.open();
                // SUM returns a row even when nothing matches, with null in it; no row, null and
                // an unreadable value all count as zero.
                const zq::Decimal e =
                    ettemaks.next() && !ettemaks.isNull(0)
                        ? zq::Decimal::fromVariant(ettemaks.value(0)).value_or(zq::Decimal())
                        : zq::Decimal();
                ettemaks.close();
                if (!e.isZero()) {
                    row.s.ettemaks = e;
                    row.s.hasEttemaks = true;
                }
                // The manager's row is made together with the partner's row. The manager comes
                // from the partner's own record, so later invoices of the same partner find it
                // already there when their amounts are added below.
                if (fAgent) {
                    const QString ak = key(agentId, val);
                    auto a = agentIndex.constFind(ak);
                    int ai;
                    if (a == agentIndex.constEnd()) {
                        ai = int(agents.size());
                        agents.push_back({agentId, agentNimi, val, {}});
                        agentIndex.insert(ak, ai);
                    } else {
                        ai = a.value();
                    }
                    // Each partner's prepayment enters its manager's total at this one place, per
                    // currency.
                    if (row.s.hasEttemaks) {
                        agents[size_t(ai)].s.ettemaks += e;
                        agents[size_t(ai)].s.hasEttemaks = true;
                    }
                }
                // The position is taken before the row is added, so it is the index the new row
                // gets.
                current = int(partners.size());
                partners.push_back(std::move(row));
                partnerIndex.insert(k, current);
            }
        }
        const zq::Decimal amount = fSumma.asDecimal() - fKaetud.asDecimal();
        // Days from the due date to today: due 1 March and today 11 March give 10. A row without a
        // due date and any row of a dated report give 0. A due date still ahead gives a negative
        // number, which is passed on as 0.
        const int paevi = overdue && !fKuup.isNull() ? int(fKuup.asDate().daysTo(today)) : 0;
        partners[size_t(current)].s.add(amount, paevi < 0 ? 0 : paevi, overdue);
        // Looks up the manager row that the partner's first invoice made; value() would give
        // position 0 for a key not in the map.
        if (fAgent)
            agents[size_t(agentIndex.value(key(agentId, val)))].s.add(amount, paevi < 0 ? 0 : paevi, overdue);
    }
    q.enableControls();

    // Closed before opening, so a second Build does not go on from the open table of the first.
    m_partner->close();
    m_partner->open();
    m_partner->disableControls();
    for (const PartnerRow& r : partners) {
        m_partner->append();
        m_partner->setValue(QStringLiteral("PART_ID"), r.partId);
        m_partner->setValue(QStringLiteral("PART_KOOD"), r.kood);
        m_partner->setValue(QStringLiteral("PART_NIMI"), r.nimi);
        m_partner->setValue(QStringLiteral("VAL_KOOD"), r.val);
        m_partner->setValue(QStringLiteral("AGENT_ID"), r.agentId);
        // An empty debt status is stored as null.
        m_partner->setValue(QStringLiteral("VOLA_SEIS_KOOD"),
                            r.volaSeis.isEmpty() ? QVariant() : QVariant(r.volaSeis));
        writeSums(*m_partner, r.s);
        m_partner->post();
    }
    // Sorted by name after all rows are in, since the statement delivers them by partner id. The
    // manager table is not sorted and keeps the order in which the managers first appeared.
    m_partner->sortBy(QStringLiteral("PART_NIMI"));
    m_partner->enableControls();
    m_partner->first();

    // Closed in every case but opened again only for a report by manager, so a report without
    // managers does not show the rows of an earlier one.
    m_agent->close();
    if (p.byManager) {
        m_agent->open();
        m_agent->disableControls();
        for (const AgentRow& r : agents) {
            m_agent->append();
            m_agent->setValue(QStringLiteral("AGENT_ID"), r.id);
            m_agent->setValue(QStringLiteral("AGENT_NIMI"), r.nimi);
            m_agent->setValue(QStringLiteral("VAL_KOOD"), r.val);
            writeSums(*m_agent, r.s);
            m_agent->post();
        }
        m_agent->enableControls();
        m_agent->first();
    }
    // In a dated report the overdue sums are not worked out, so their columns are hidden.
    // Visibility is set on each Build, because the same tables serve both kinds of report.
    for (zq::db::MemDataSet* t : {m_partner.get(), m_agent.get()})
        for (const char* f : {"VOLG_YLE_AJA", "VOLGU_ARVEID_YLE_AJA", "VOLG_46", "VOLGU_ARVEID_46"})
            t->fieldByName(QLatin1String(f)).setVisible(overdue);
}

} // namespace zq::warehouse
