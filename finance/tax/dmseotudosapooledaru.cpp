/*
 * Collects balances, turnovers, income, costs and loans with related partners for a period and,
 * when asked for, a comparison period, and hands them out by name to a report. Opening reads the
 * parent and group list; the amounts follow at once or at the first request for one. Each SQL
 * builder yields rows of partner, relation kind and amount, which are added up in the partner
 * table, rounded there and then summed into the totals table by kind. SaldodArvutatud tells
 * whether those tables are ready, and Arvutamisel holds back the filter and scroll hooks while
 * they are being filled.
 */
#include "finance/tax/dmseotudosapooledaru.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "finance/tax/xbrllisa.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::tax {

using zq::db::FieldKind;
using zq::db::FieldType;

namespace {

// A relation counts when it is in force on the period's last day; an empty start or end date
// leaves that side open. AP_VP is the constant 1 in every row, so the order is in effect by
// relation kind. Kinds 4 and 7 are the ones emaKontsernText is asked for.
const QString kEmaKontsernSql = QStringLiteral(
    "SELECT 1 AS AP_VP, PART_SEOTUS.SEOTUSELIIK_ID, PARTNER.FULL_NAME AS PART_NIMI, PARTNER.RIIGI_KOOD "
    "FROM PART_SEOTUS join PARTNER on PARTNER.PART_ID=PART_SEOTUS.PART_ID "
    "where PART_SEOTUS.SEOTUSELIIK_ID IN (4, 7) "
    "and (PART_SEOTUS.SEOTUD_ALATES IS NULL or PART_SEOTUS.SEOTUD_ALATES <= :AP_LOPP) "
    "and (PART_SEOTUS.SEOTUD_KUNI IS NULL or PART_SEOTUS.SEOTUD_KUNI >= :AP_LOPP) "
    "order by 1, 2");

const QString kSeotuseLiikId = QStringLiteral("SEOTUSELIIK_ID");
const QString kSeotuseLiikNimi = QStringLiteral("SEOTUSELIIK_NIMI");
const QString kPartId = QStringLiteral("PART_ID");
const QString kPartNimi = QStringLiteral("PART_NIMI");
// The account is part of the grouping although it is not stored: it gives one row per partner,
// kind and account, so that the sign of a balance can be judged for each account separately.
const QString kGroupBy =
    QStringLiteral(" GROUP BY PART_SEOTUS.PART_ID, PART_SEOTUS.SEOTUSELIIK_ID, KANDE_READ.KONTO_NR, "
                   "PARTNER.FULL_NAME");

// The parentheses keep the whole account expression under the preceding AND. Without them an OR
// inside it would let in rows that fail the date and state conditions.
QString accountCondition(const QString& kontod, const QString& column) {
    // A stored setting goes in only as checked whole numbers.
    return QStringLiteral(" AND (") + zq::util::FilterExprToSql(kontod, column, zq::util::fvkInteger) + u')';
}

} // namespace

// The one list of amount columns, used to create them in both tables, to round, to total and to
// format. The names must match what ComputeSaldod and addTurnover build from a prefix and a base
// name, such as "AP_" and "TULUD"; a column filled but not listed here would be missing from the
// tables.
const QStringList& TdmSeotudOsaPooledAru::SummaFields() {
    static const QStringList fields{
        QStringLiteral("VP_LOPP_NOUDED"),
        QStringLiteral("VP_LOPP_KOHUSTUSED"),
        QStringLiteral("AP_LOPP_NOUDED"),
        QStringLiteral("AP_LOPP_KOHUSTUSED"),
        QStringLiteral("VP_TULUD"),
        QStringLiteral("VP_KULUD"),
        QStringLiteral("AP_TULUD"),
        QStringLiteral("AP_KULUD"),
        QStringLiteral("VP_MYYGID"),
        QStringLiteral("VP_OSTUD"),
        QStringLiteral("AP_MYYGID"),
        QStringLiteral("AP_OSTUD"),
        QStringLiteral("AP_ANTUD_LAENUD"),
        QStringLiteral("VP_ANTUD_LAENUD"),
        QStringLiteral("AP_ANTUD_LAENUDE_TAGASIMAKSED"),
        QStringLiteral("VP_ANTUD_LAENUDE_TAGASIMAKSED"),
        QStringLiteral("AP_SAADUD_LAENUD"),
        QStringLiteral("VP_SAADUD_LAENUD"),
        QStringLiteral("AP_SAADUD_LAENUDE_TAGASIMAKSED"),
        QStringLiteral("VP_SAADUD_LAENUDE_TAGASIMAKSED"),
    };
    return fields;
}

// The transaction is a read-only snapshot, so while it lasts all queries of a calculation see the
// same state of the database, even if entries are posted meanwhile. The parent and group query is
// bound to it here and so needs it to be constructed first.
TdmSeotudOsaPooledAru::TdmSeotudOsaPooledAru(zq::ledger::TdmZQMainData& mainData,
                                             zq::statements::KujuAruCacheHost& host)
    : TdmCachedAruBaas(host, kXbrlLisa43)
    , m_dm(mainData)
    , m_trAruanne(std::make_unique<zq::db::Transaction>(
          mainData.GetFirmaBaas(),
          zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .readOnly = true}))
    , m_quEmaKontsern(std::make_unique<zq::db::QueryDataSet>(*m_trAruanne, kEmaKontsernSql))
    , m_saldod(std::make_unique<zq::db::MemDataSet>())
    , m_partnerid(std::make_unique<zq::db::MemDataSet>()) {
    createTables();
}

// The parent and group dataset reads through the transaction, so it goes before the rollback.
// Nothing was written, and the rollback merely ends the snapshot.
TdmSeotudOsaPooledAru::~TdmSeotudOsaPooledAru() {
    m_quEmaKontsern.reset();
    m_partnerid.reset();
    m_saldod.reset();
    if (m_trAruanne && m_trAruanne->isActive())
        m_trAruanne->rollback();
}

void TdmSeotudOsaPooledAru::addAmountFields(zq::db::MemDataSet& table) {
    for (const QString& name : SummaFields()) {
        zq::db::Field& f = table.addField(name, FieldType::Numeric, 18);
        f.setScale(2);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

// Called once, from the constructor. The hooks set here capture this and reach the other table
// through the members, so they are valid only as long as the object itself.
void TdmSeotudOsaPooledAru::createTables() {
    zq::db::QueryDataSet& ek = *m_quEmaKontsern;
    ek.setObjectName(QStringLiteral("quEmaKontsern"));
    ek.setFetchBatchSize(20);
    ek.addField(kSeotuseLiikNimi, FieldType::VarChar, 100, FieldKind::Calculated);
    ek.addField(QStringLiteral("RIIGI_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated);
    ek.onCalcFields = [this](zq::db::DataSet& ds) {
        ds.fieldByName(kSeotuseLiikNimi)
            .setValue(m_dm.classifiers().GetSeotuseLiigiNimi(ds.value(kSeotuseLiikId).toInt()));
        ds.fieldByName(QStringLiteral("RIIGI_NIMI"))
            .setValue(m_dm.GetRiigiNimi(ds.value(QStringLiteral("RIIGI_KOOD")).toString(), 0));
    };
    // The columns of the SELECT become fields only when the query opens, so their looks and order
    // cannot be set earlier. The hook runs again at each opening.
    zq::db::chainAfterOpen(ek, [](zq::db::DataSet& ds) {
        zq::db::Field& apVp = ds.fieldByName(QStringLiteral("AP_VP"));
        apVp.setAlignment(Qt::AlignLeft);
        apVp.setDisplayWidth(12);
        apVp.setVisible(false);
        apVp.onGetText = [](zq::db::Field& f, QString& text, bool) {
            const int v = f.isNull() ? 0 : f.asInteger();
            text = v == 1 ? QStringLiteral("AP") : v == 2 ? QStringLiteral("VP") : QString();
        };
        ds.fieldByName(kSeotuseLiikId).setVisible(false);
        zq::db::Field& nimi = ds.fieldByName(kSeotuseLiikNimi);
        nimi.setDisplayLabel(QStringLiteral("EMAETTEVOTE / KONSOLID.GRUPP"));
        nimi.setDisplayWidth(30);
        ds.fieldByName(kPartNimi).setDisplayWidth(30);
        ds.fieldByName(QStringLiteral("RIIGI_NIMI")).setDisplayWidth(20);
        // The calculated fields come before the data fields bound at open.
        ds.moveField(&nimi, ds.fieldByName(kPartNimi).index());
        ds.moveField(&ds.fieldByName(QStringLiteral("RIIGI_NIMI")), ds.fieldCount() - 1);
    });

    zq::db::MemDataSet& s = *m_saldod;
    s.setObjectName(QStringLiteral("Saldod"));
    s.addField(kSeotuseLiikId, FieldType::Integer).setDisplayWidth(7);
    s.fieldByName(kSeotuseLiikId).setVisible(false);
    s.addField(kSeotuseLiikNimi, FieldType::VarChar, 100, FieldKind::Calculated).setDisplayWidth(26);
    addAmountFields(s);
    s.onCalcFields = [this](zq::db::DataSet& ds) {
        ds.fieldByName(kSeotuseLiikNimi)
            .setValue(m_dm.classifiers().GetSeotuseLiigiNimi(ds.value(kSeotuseLiikId).toInt()));
    };
    // Choosing another kind in the totals narrows the partner table to it. During a calculation
    // the totals table is scrolled by appending and searching, and refiltering would then disturb
    // the partner loop that feeds it; ComputeSaldod refilters once at the end instead.
    s.afterScroll = [this](zq::db::DataSet&) {
        if (Arvutamisel)
            return;
        m_partnerid->refilter();
        m_partnerid->first();
    };

    zq::db::MemDataSet& p = *m_partnerid;
    p.setObjectName(QStringLiteral("Partnerid"));
    p.addField(kSeotuseLiikId, FieldType::Integer).setVisible(false);
    p.addField(kPartId, FieldType::Integer).setVisible(false);
    p.addField(kPartNimi, FieldType::VarChar, 163).setDisplayWidth(26);
    addAmountFields(p);
    // The partner grid shows the partners of the kind chosen in the totals.
    p.onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        // While calculating, every row must pass: the loops and look-ups have to reach partners of
        // all kinds, not just the current one. With the totals closed or empty there is no chosen
        // kind to compare with, so everything is shown.
        accept = Arvutamisel || !m_saldod->isActive() || m_saldod->isEmpty() ||
                 ds.value(kSeotuseLiikId).toInt() == m_saldod->value(kSeotuseLiikId).toInt();
    };
    p.setFiltered(true);
}

QString TdmSeotudOsaPooledAru::GetYldParam(const QString& name, bool required) {
    return XbrlYldParam(m_dm, name, required);
}

QString TdmSeotudOsaPooledAru::GetYmardTapsusText() const {
    return XbrlYmardTapsusText(YmardTapsus);
}

QString TdmSeotudOsaPooledAru::GetDisplayFormat() const {
    return XbrlDisplayFormat(YmardTapsus);
}

zq::Decimal TdmSeotudOsaPooledAru::RoundSumma(const zq::Decimal& value) const {
    return XbrlRoundSumma(value, YmardTapsus);
}

// The amounts are computed right away when the host has a running report or when the module is not
// released together with the hub. Otherwise just the parent and group list is opened, and the
// first request for an amount does the rest.
void TdmSeotudOsaPooledAru::Compute() {
    Register(0, 0);
    try {
        OpenEmaKontsern(host().running() != nullptr || !releaseWithHub);
    } catch (...) {
        // The caller frees the module once; the cache only forgets it.
        Detach();
        throw;
    }
    Unregister(true);
}

// Committing a transaction left from an earlier run ends its snapshot, so the new run can see
// entries posted since. SaldodArvutatud is cleared first, which keeps old amounts from being
// served for a changed period if the opening fails.
void TdmSeotudOsaPooledAru::OpenEmaKontsern(bool computeNow) {
    Arvutamisel = true;
    SaldodArvutatud = false;
    try {
        if (m_trAruanne->isActive())
            m_trAruanne->commit();
        zq::db::QueryDataSet& ek = *m_quEmaKontsern;
        ek.close();
        ek.setParam(QStringLiteral("AP_LOPP"), PerLopp);
        ek.open();
        if (computeNow)
            ComputeSaldod();
    } catch (...) {
        Arvutamisel = false;
        throw;
    }
    Arvutamisel = false;
}

namespace {

// Type 1 takes the debit column alone and 2 the credit column alone. Types 0 and 3 give both
// columns to the balance function, 3 in swapped order, which suits accounts that normally stand in
// credit. Any other number is handled as 3.
QString amountSql(int summaTyyp, const QString& table) {
    const QString d = table + QStringLiteral(".D_SUM");
    const QString k = table + QStringLiteral(".K_SUM");
    switch (summaTyyp) {
    case 0:
        return QStringLiteral("KANDEREA_SALDO(") + d + QStringLiteral(", ") + k + u')';
    case 1:
        return d;
    case 2:
        return k;
    default:
        return QStringLiteral("KANDEREA_SALDO(") + k + QStringLiteral(", ") + d + u')';
    }
}

} // namespace

// Rate kind 1 converts at the rate date of the period's end, as a closing balance needs; any other
// kind uses the date of each entry, as turnovers need. The result is already a sum, so the query
// around it must group its rows.
QString TdmSeotudOsaPooledAru::EsitusSummaSql(int summaTyyp, int kursiLiik, const QString& alias) const {
    const QString table = alias.isEmpty() ? QStringLiteral("KANDE_READ") : alias;
    const QString rateDate =
        kursiLiik == 1 ? QStringLiteral(":PER_LOPP") : table + QStringLiteral(".KANDE_KUUP");
    return zq::ledger::TdmZQMainData::EsitusSumSql(rateDate, table + QStringLiteral(".PVAL_KOOD"),
                                                   QStringLiteral(":ESITUS_VAL"), amountSql(summaTyyp, table),
                                                   true);
}

// The amount of a single row, not a sum, converted by the entry date. BuildHeadPartnerSql needs it
// this way because it adds up the rows of two branches in one outer SUM.
QString TdmSeotudOsaPooledAru::rowAmountSql(int summaTyyp, const QString& alias) {
    return QStringLiteral("ESITUS_SUMD(") + alias + QStringLiteral(".KANDE_KUUP, ") + alias +
           QStringLiteral(".PVAL_KOOD, :ESITUS_VAL, ") + amountSql(summaTyyp, alias) + u')';
}

// There is no start date: everything posted up to the period's end counts. The relation must be in
// force on that last day, so a partner whose relation ended on 30 June has no balance at all on 31
// December, whatever was posted before. A partner related in two kinds appears under both.
QString TdmSeotudOsaPooledAru::BuildBalanceSql(const QString& kontod) const {
    return QStringLiteral("SELECT PART_SEOTUS.PART_ID, PART_SEOTUS.SEOTUSELIIK_ID, KANDE_READ.KONTO_NR, "
                          "PARTNER.FULL_NAME AS PART_NIMI, ") +
           EsitusSummaSql(0, 1, QString()) +
           QStringLiteral(
               " AS SALDO FROM PART_SEOTUS join PART_AK_VAST on PART_AK_VAST.PART_ID=PART_SEOTUS.PART_ID "
               "and (PART_SEOTUS.SEOTUD_ALATES IS NULL or PART_SEOTUS.SEOTUD_ALATES <= :PER_LOPP) "
               "and (PART_SEOTUS.SEOTUD_KUNI IS NULL or PART_SEOTUS.SEOTUD_KUNI >= :PER_LOPP) "
               "join KANDE_READ on KANDE_READ.ALLKONTO_NR = PART_AK_VAST.ALLKONTO_NR "
               "join KONTOPLAAN on KONTOPLAAN.KONTO_NR = KANDE_READ.KONTO_NR and KONTOPLAAN.AKG_ID = 1 "
               "join PARTNER on PARTNER.PART_ID = PART_SEOTUS.PART_ID "
               "WHERE KANDE_READ.KANDE_KUUP <= :PER_LOPP AND KANDE_READ.STATE=0") +
           accountCondition(kontod, QStringLiteral("KANDE_READ.KONTO_NR")) + kGroupBy;
}

// Here the relation is tested on the date of each entry, unlike in the balance query. If it ended
// on 30 June, the entries up to that day are counted in a full-year turnover and the later ones
// are not.
QString TdmSeotudOsaPooledAru::BuildTurnoverSql(const QString& kontod, int summaTyyp) const {
    return QStringLiteral("SELECT PART_SEOTUS.PART_ID, PART_SEOTUS.SEOTUSELIIK_ID, KANDE_READ.KONTO_NR, "
                          "PARTNER.FULL_NAME AS PART_NIMI, ") +
           EsitusSummaSql(summaTyyp, 2, QString()) +
           QStringLiteral(
               " AS SALDO FROM KANDE_READ "
               "join KONTOPLAAN on KONTOPLAAN.KONTO_NR = KANDE_READ.KONTO_NR and KONTOPLAAN.AKG_ID = 1 "
               "join PART_AK_VAST on KANDE_READ.ALLKONTO_NR = PART_AK_VAST.ALLKONTO_NR "
               "join PART_SEOTUS on PART_AK_VAST.PART_ID=PART_SEOTUS.PART_ID "
               "AND (PART_SEOTUS.SEOTUD_ALATES IS NULL OR PART_SEOTUS.SEOTUD_ALATES<=KANDE_READ.KANDE_KUUP) "
               "AND (PART_SEOTUS.SEOTUD_KUNI IS NULL OR PART_SEOTUS.SEOTUD_KUNI>=KANDE_READ.KANDE_KUUP) "
               "join PARTNER on PARTNER.PART_ID = PART_SEOTUS.PART_ID "
               "WHERE KANDE_READ.KANDE_KUUP BETWEEN :PER_ALGUS AND :PER_LOPP AND KANDE_READ.STATE=0") +
           accountCondition(kontod, QStringLiteral("KANDE_READ.KONTO_NR")) + kGroupBy;
}

// Used for accounts whose own rows need not carry the partner, which is then found through the
// whole entry. HAVING leaves an entry out of AKP when it touches two sub-accounts, so its rows go
// on to the name comparison. If one sub-account belongs to several partners, MIN picks the lowest
// id, so a row is not multiplied.
QString TdmSeotudOsaPooledAru::BuildHeadPartnerSql(const QString& kontod, int summaTyyp) const {
    const QString collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
    // The collation goes on both sides of each name comparison. With an empty one the operands
    // stay bare, as a trailing blank keyword would add nothing.
    const auto c = [&collate](const QString& operand) {
        return collate.isEmpty() ? operand : operand + u' ' + collate;
    };
    // The entry's partner: the one of its group-1 sub-account when it touches
    // exactly one, else every customer whose short or full name is the
    // entry's partner name, ignoring case. The entries' sub-account partners
    // are grouped once (AKP); a row whose entry has one is joined to it by
    // key, and only the other rows compare names with the customers. (A
    // join on "the sub-account partner, else the name" runs the look-up for
    // every pair of row and partner.)
    const QString akPartners = QStringLiteral(
        "left join (select KR2.HEAD_ID, MIN(PART_AK_VAST.PART_ID) AS PART_ID from KANDE_READ KR2 "
        "join KONTOPLAAN on KONTOPLAAN.KONTO_NR=KR2.KONTO_NR AND KONTOPLAAN.AKG_ID=1 "
        "join PART_AK_VAST on PART_AK_VAST.ALLKONTO_NR=KR2.ALLKONTO_NR AND PART_AK_VAST.AKG_ID=1 "
        "group by KR2.HEAD_ID HAVING COUNT(DISTINCT KR2.ALLKONTO_NR)=1) AKP "
        "on AKP.HEAD_ID = KR1.HEAD_ID ");
    // The IS NULL test makes this branch the exact complement of the key join, which a null
    // AKP.PART_ID can never satisfy. Without it, a row with a known partner could also match by
    // name and be counted twice, since UNION ALL keeps duplicates.
    const QString byName = QStringLiteral("AKP.PART_ID IS NULL and (UPPER(") + c(QStringLiteral("P1.NIMI")) +
                           QStringLiteral(")=UPPER(") + c(QStringLiteral("KANDE_HEAD.PART_NIMI")) +
                           QStringLiteral(") OR UPPER(") + c(QStringLiteral("P1.FULL_NAME")) +
                           QStringLiteral(")=UPPER(") + c(QStringLiteral("KANDE_HEAD.PART_NIMI")) +
                           QStringLiteral(")) and P1.TYYP_KOOD=1");
    const QString rows = accountCondition(kontod, QStringLiteral("KR1.KONTO_NR"));
    const auto branch = [&](const QString& partnerJoin) -> QString {
        return QStringLiteral("SELECT PART_SEOTUS.SEOTUSELIIK_ID, P1.PART_ID, P1.FULL_NAME AS PART_NIMI, ") +
               rowAmountSql(summaTyyp, QStringLiteral("KR1")) +
               QStringLiteral(
                   " AS SUMMA FROM KANDE_READ KR1 join KANDE_HEAD on KANDE_HEAD.HEAD_ID = KR1.HEAD_ID ") +
               akPartners + QStringLiteral("join PARTNER P1 on ") + partnerJoin +
               QStringLiteral(
                   " JOIN PART_SEOTUS on PART_SEOTUS.PART_ID = P1.PART_ID "
                   "AND (PART_SEOTUS.SEOTUD_ALATES IS NULL OR PART_SEOTUS.SEOTUD_ALATES<=KR1.KANDE_KUUP) "
                   "AND (PART_SEOTUS.SEOTUD_KUNI IS NULL OR PART_SEOTUS.SEOTUD_KUNI>=KR1.KANDE_KUUP) "
                   "WHERE KR1.KANDE_KUUP BETWEEN :PER_ALGUS AND :PER_LOPP AND KR1.STATE=0") +
               rows;
    };
    // Cents are rounded once, on the sum over both branches, so a partner found by key in one
    // entry and by name in another still gives one row and one rounding.
    return QStringLiteral("SELECT SEOTUSELIIK_ID, PART_ID, PART_NIMI, ") +
           zq::ledger::TdmZQMainData::RoundCentSql(QStringLiteral("SUM(SUMMA)")) +
           QStringLiteral(" AS SALDO FROM (") + branch(QStringLiteral("P1.PART_ID = AKP.PART_ID")) +
           QStringLiteral(" UNION ALL ") + branch(byName) +
           QStringLiteral(") GROUP BY SEOTUSELIIK_ID, PART_ID, PART_NIMI");
}

// Adds the query's amounts to the row of the same partner and kind, so calls for different columns
// build up one row. With a second column, the sign chooses the side and the second holds positive
// figures: balances of 100 and -40 on two accounts give 100 in the first and 40 in the second, not
// a net 60. With an empty second name all goes to the first, sign included.
void TdmSeotudOsaPooledAru::AddQueryToPartnerid(const QString& sql, const QDate& algus, const QDate& lopp,
                                                const QString& first, const QString& second) {
    zq::db::MemDataSet& p = *m_partnerid;
    zq::db::Query q(*m_trAruanne, sql);
    // Only parameters present in the statement are set. The balance query has no PER_ALGUS, which
    // is why its callers can pass an empty start date.
    for (const QString& name : q.paramNames()) {
        if (name == QLatin1String("PER_ALGUS"))
            q.setParam(name, algus);
        else if (name == QLatin1String("PER_LOPP"))
            q.setParam(name, lopp);
        else if (name == QLatin1String("ESITUS_VAL"))
            q.setParam(name, EsitusValuuta.trimmed());
    }
    q.open();
    while (q.next()) {
        const int liik = q.value(kSeotuseLiikId).toInt();
        const int partId = q.value(kPartId).toInt();
        // Both keys are needed, because a partner may be related in more than one kind. A new row
        // is posted even when its amount is zero.
        if (!p.locate(kSeotuseLiikId + u';' + kPartId, QVariantList{liik, partId})) {
            p.append();
            p.setValue(kSeotuseLiikId, liik);
            p.setValue(kPartId, partId);
            p.setValue(kPartNimi, q.value(kPartNimi));
        } else {
            p.edit();
        }
        const zq::Decimal saldo =
            zq::Decimal::fromVariant(q.value(QStringLiteral("SALDO"))).value_or(zq::Decimal());
        // Decided per partner, kind and account: a debit balance on one
        // account and a credit balance on another give both sides.
        if (saldo > zq::Decimal() || second.isEmpty()) {
            zq::db::Field& f = p.fieldByName(first);
            f.setAsDecimal(f.asDecimal() + saldo);
        } else if (saldo < zq::Decimal()) {
            zq::db::Field& f = p.fieldByName(second);
            f.setAsDecimal(f.asDecimal() - saldo);
        }
        p.post();
    }
    q.close();
}

// An empty account setting leaves the columns at zero instead of running a query without an
// account limit. The statement is the same for both periods; just the dates and the AP_ or VP_
// prefix differ.
void TdmSeotudOsaPooledAru::addTurnover(const QString& kontod, int summaTyyp, const QString& field,
                                        bool headPartner) {
    if (kontod.isEmpty())
        return;
    const QString sql =
        headPartner ? BuildHeadPartnerSql(kontod, summaTyyp) : BuildTurnoverSql(kontod, summaTyyp);
    AddQueryToPartnerid(sql, PerAlgus, PerLopp, QStringLiteral("AP_") + field, QString());
    if (VordlusPeriood)
        AddQueryToPartnerid(sql, VPAlgus, VPLopp, QStringLiteral("VP_") + field, QString());
}

// The order matters: all queries first, then rounding per partner, then the totals by kind. A
// failure leaves SaldodArvutatud false, so the next request calculates again rather than reading
// half-filled tables.
void TdmSeotudOsaPooledAru::ComputeSaldod() {
    Arvutamisel = true;
    SaldodArvutatud = false;
    zq::db::MemDataSet& s = *m_saldod;
    zq::db::MemDataSet& p = *m_partnerid;
    try {
        s.close();
        s.open();
        p.close();
        p.open();
        m_trAruanne->ensureStarted();

        // The balance accounts, income and costs are asked for as required settings. The others
        // are optional, and addTurnover passes over those left empty.
        const QString balance =
            BuildBalanceSql(GetYldParam(QStringLiteral("XBRL_LISA_43_NOUDED_KOHUSTUSED"), true));
        AddQueryToPartnerid(balance, {}, PerLopp, QStringLiteral("AP_LOPP_NOUDED"),
                            QStringLiteral("AP_LOPP_KOHUSTUSED"));
        if (VordlusPeriood)
            AddQueryToPartnerid(balance, {}, VPLopp, QStringLiteral("VP_LOPP_NOUDED"),
                                QStringLiteral("VP_LOPP_KOHUSTUSED"));

        addTurnover(GetYldParam(QStringLiteral("XBRL_LISA_43_MYYGID"), false), 1, QStringLiteral("MYYGID"),
                    false);
        addTurnover(GetYldParam(QStringLiteral("XBRL_LISA_43_OSTUD"), false), 2, QStringLiteral("OSTUD"),
                    false);
        const QString tulud = GetYldParam(QStringLiteral("XBRL_LISA_43_TULUD"), true);
        const QString kulud = GetYldParam(QStringLiteral("XBRL_LISA_43_KULUD"), true);
        addTurnover(tulud, 3, QStringLiteral("TULUD"), true);
        addTurnover(kulud, 0, QStringLiteral("KULUD"), true);
        // Lending shows as debit and its repayment as credit; for borrowed money it is the
        // reverse. A loan of 1000 given and 200 paid back therefore yields 1000 in ANTUD_LAENUD
        // and 200 in ANTUD_LAENUDE_TAGASIMAKSED, each as gross turnover, not a remaining 800.
        const std::pair<const char*, int> laenud[] = {{"ANTUD_LAENUD", 1},
                                                      {"ANTUD_LAENUDE_TAGASIMAKSED", 2},
                                                      {"SAADUD_LAENUD", 2},
                                                      {"SAADUD_LAENUDE_TAGASIMAKSED", 1}};
        for (const auto& [name, tyyp] : laenud)
            addTurnover(GetYldParam(QStringLiteral("XBRL_LISA_43_") + QLatin1String(name), false), tyyp,
                        QLatin1String(name), false);

        // Rounded per partner first: the kind totals are sums of rounded amounts.
        for (p.first(); !p.eof(); p.next()) {
            p.edit();
            for (const QString& name : SummaFields()) {
                zq::db::Field& f = p.fieldByName(name);
                f.setAsDecimal(RoundSumma(f.asDecimal()));
            }
            p.post();
        }
        // The totals agree with the partner rows as displayed. With rounding to whole units, two
        // partners of 10.40 give 10 and 10, hence a total of 20, where rounding the raw sum of
        // 20.80 would show 21.
        for (p.first(); !p.eof(); p.next()) {
            const int liik = p.value(kSeotuseLiikId).toInt();
            if (s.locate(kSeotuseLiikId, liik)) {
                s.edit();
            } else {
                s.append();
                s.setValue(kSeotuseLiikId, liik);
            }
            for (const QString& name : SummaFields()) {
                zq::db::Field& f = s.fieldByName(name);
                f.setAsDecimal(f.asDecimal() + p.fieldByName(name).asDecimal());
            }
            s.post();
        }
        // The transaction stays open: the parent/group list reads through it.
        const QString format = GetDisplayFormat();
        // The format depends on YmardTapsus, which may differ from one calculation to the next, so
        // it replaces the two-decimal default set when the columns were created.
        for (const QString& name : SummaFields()) {
            s.fieldByName(name).setDisplayFormat(format);
            p.fieldByName(name).setDisplayFormat(format);
        }
    } catch (...) {
        Arvutamisel = false;
        throw;
    }
    // Both flags are set before the cursor moves, so that the scroll hook and the filter work
    // normally again and the partner table opens on the first kind.
    Arvutamisel = false;
    SaldodArvutatud = true;
    s.first();
    p.refilter();
    p.first();
}

// Splits a name such as "AP_TULUD_4" into the column AP_TULUD and the kind 4. The first column
// that fits decides, even if the rest is no number. A new column named like an existing one plus
// an underscore and more text would thus be caught by the shorter name and rejected. Kinds of zero
// or below are refused.
bool TdmSeotudOsaPooledAru::ParseSaldoValueName(const QString& name, int& seotuseLiik,
                                                QString& fieldName) const {
    seotuseLiik = 0;
    fieldName.clear();
    for (int i = 0; i < m_saldod->fieldCount(); ++i) {
        const QString head = m_saldod->field(i)->fieldName() + u'_';
        if (!name.startsWith(head))
            continue;
        fieldName = m_saldod->field(i)->fieldName();
        bool ok = false;
        const int liik = name.mid(head.size()).toInt(&ok);
        seotuseLiik = ok ? liik : 0;
        return seotuseLiik > 0;
    }
    return false;
}

// found says that the name is well formed, not that there are amounts: a kind without a totals row
// gives 0.0 with found true. A name that does not parse returns before any calculation is started.
double TdmSeotudOsaPooledAru::GetValue(const QString& variable, bool& found) {
    found = false;
    int liik = 0;
    QString field;
    if (!ParseSaldoValueName(variable, liik, field))
        return 0.0;
    if (!SaldodArvutatud)
        ComputeSaldod();
    found = true;
    const int row = m_saldod->findRow(kSeotuseLiikId, liik);
    if (row < 0)
        return 0.0;
    const QVariant v = m_saldod->rowValue(row, m_saldod->fieldByName(field));
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble();
}

// Gives an empty text when the list is not open or has no relation of this kind. The 1 in the key
// matches the constant AP_VP of the query.
QString TdmSeotudOsaPooledAru::emaKontsernText(int seotuseLiik, const QString& field) {
    zq::db::QueryDataSet& ek = *m_quEmaKontsern;
    if (!ek.isActive())
        return {};
    const int row = ek.findRow(QStringLiteral("AP_VP;SEOTUSELIIK_ID"), QVariantList{1, seotuseLiik});
    return row < 0 ? QString() : ek.rowValue(row, ek.fieldByName(field)).toString();
}

double TdmSeotudOsaPooledAru::DMEsindajaWrap1GetFieldAsDouble(const QString& name, bool& notFound) {
    bool found = false;
    const double value = GetValue(name, found);
    notFound = !found;
    return found ? value : 0.0;
}

// The four parent and group names are answered from the opened list without calculating amounts.
// Other names are parsed as column and kind, and the text comes in the column's display format; a
// kind without a row gives an empty text but still counts as found.
QString TdmSeotudOsaPooledAru::DMEsindajaWrap1GetFieldAsString(const QString& name, bool& notFound) {
    notFound = false;
    if (name == QLatin1String("EMAFIRMA_NIMI"))
        return emaKontsernText(4, kPartNimi);
    if (name == QLatin1String("EMAFIRMA_RIIK"))
        return emaKontsernText(4, QStringLiteral("RIIGI_NIMI"));
    if (name == QLatin1String("KONTSERNI_NIMI"))
        return emaKontsernText(7, kPartNimi);
    if (name == QLatin1String("KONTSERNI_RIIK"))
        return emaKontsernText(7, QStringLiteral("RIIGI_NIMI"));
    int liik = 0;
    QString field;
    if (!ParseSaldoValueName(name, liik, field)) {
        notFound = true;
        return {};
    }
    if (!SaldodArvutatud)
        ComputeSaldod();
    const int row = m_saldod->findRow(kSeotuseLiikId, liik);
    return row < 0 ? QString() : m_saldod->rowText(row, m_saldod->fieldByName(field));
}

// Lets a report that walks the totals table directly, without asking for single values first, find
// it filled.
void TdmSeotudOsaPooledAru::DMEsindajaWrap1LeiaDataSet(const QString& dataSetName) {
    if (dataSetName == QLatin1String("Saldod") && !SaldodArvutatud)
        ComputeSaldod();
}

// A true result means the object no longer exists, so the caller must drop its pointer and must
// not free it again. This requires the module to have been created with new. With false, ownership
// stays where it was.
bool TdmSeotudOsaPooledAru::DMEsindajaWrap1Vabasta() {
    if (!releaseWithHub)
        return false;
    delete this;
    return true;
}

} // namespace zq::tax
