// The credit-control side of the multi-account sub-ledger: the problem
// accounts of the chart as conditions, the problem-partner list computed by
// one server-side block, and the sub-ledger of the partner under the cursor.
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "finance/subledger/omreskmitukontot.h"
#include "finance/subledger/reskfilters.h"
#include "ledger/maindata/zqmaindata.h"

#include <QRegularExpression>

#include <algorithm>

namespace zq::subledger {

namespace {

// Both a column absent from the result and a NULL give nullopt. The partner block returns
// different columns depending on its flags, so this lets OpenProbleemsedPartnerid read every shape
// of it with the same code.
std::optional<int> optionalInt(zq::db::Query& q, const QString& name) {
    const int i = q.fieldIndex(name);
    if (i < 0 || q.isNull(i))
        return std::nullopt;
    return q.value(i).toInt();
}

// As optionalInt, with an empty string for an absent column or a NULL. Trimming removes the blanks
// that pad fixed-width CHAR values, which would otherwise break the account comparisons below.
QString optionalText(zq::db::Query& q, const QString& name) {
    const int i = q.fieldIndex(name);
    if (i < 0 || q.isNull(i))
        return {};
    return q.value(i).toString().trimmed();
}

// Tells a plain list of accounts from an expression: "1210;1215" gives false, "1210..1219" or
// ">1210" gives true. A single dot does not count as a range.
bool hasAnyOperator(const QString& text) {
    static const QString ops = QStringLiteral("<>=^");
    return text.contains(QStringLiteral("..")) ||
           std::any_of(ops.begin(), ops.end(), [&text](QChar c) { return text.contains(c); });
}

} // namespace

// --- problem accounts ----------------------------------------------------------

void TdmOMReskMitukontot::OpenProbleemiKontod(bool reopen) {
    // The loaded rows are reused until m_suund changes. The chart id is not part of this test, so
    // after a change of m_kplaanId alone the caller has to pass reopen.
    if (m_probleemiKontodOpen && !reopen && m_probleemiKontodSuund == m_suund)
        return;
    m_probleemiKontod.clear();
    // Set before the database check, so that without m_keskbaas the empty list counts as loaded
    // and later calls return at once.
    m_probleemiKontodOpen = true;
    m_probleemiKontodSuund = m_suund;
    if (!m_keskbaas)
        return;
    zq::db::Transaction tr(*m_keskbaas, zq::db::TransactionOptions::readCommittedReadOnly());
    // The fixed order matters: IsViivisegaKonto takes the first row that matches, and the
    // generated conditions list the accounts in this same order.
    zq::db::Query q(
        tr, QStringLiteral("SELECT ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, LISASTR, NIMI, "
                           "VIIVISE_TULUKONTO, VIIVISE_NOUDEKONTO FROM PROBLEEMI_KONTOD "
                           "WHERE KPLAAN_ID = :KPLAAN_ID AND SUUND = :SUUND ORDER BY PROBLEEMI_KONTO_ID"));
    q.setParam(QStringLiteral("KPLAAN_ID"), m_kplaanId);
    q.setParam(QStringLiteral("SUUND"), m_suund);
    q.open();
    while (q.next()) {
        ProbleemiKontoRida row;
        row.ALGNE_KONTO = optionalText(q, QStringLiteral("ALGNE_KONTO"));
        row.PROBLEEMI_KONTO = optionalText(q, QStringLiteral("PROBLEEMI_KONTO"));
        row.SUUND = q.value(QStringLiteral("SUUND")).toInt();
        row.LISASTR = optionalText(q, QStringLiteral("LISASTR"));
        row.NIMI = optionalText(q, QStringLiteral("NIMI"));
        row.VIIVISE_TULUKONTO = optionalText(q, QStringLiteral("VIIVISE_TULUKONTO"));
        row.VIIVISE_NOUDEKONTO = optionalText(q, QStringLiteral("VIIVISE_NOUDEKONTO"));
        m_probleemiKontod.push_back(std::move(row));
    }
}

// Gives one of three shapes. For accounts 1210 and 1215, unquoted is 1210;1215, quoted is COLUMN
// IN('1210','1215'), and quoted with extra is (COLUMN='1210' AND extra OR COLUMN='1215' AND
// extra). The column and extra go into the SQL as they are; just the account is quoted.
QString TdmOMReskMitukontot::BuildProbleemiKontodFilter(bool quoted, const QString& column,
                                                        const QString& extra, const QStringList& include,
                                                        const QStringList& exclude) {
    OpenProbleemiKontod(false);
    QStringList items;
    for (const ProbleemiKontoRida& row : m_probleemiKontod) {
        const QString konto = row.ALGNE_KONTO.trimmed();
        if (konto.isEmpty())
            continue;
        // An empty include or exclude list means no restriction. Entries are compared as whole
        // text with the trimmed account, so they must be single account numbers without blanks,
        // not ranges.
        if (!include.isEmpty() && !include.contains(konto))
            continue;
        if (!exclude.isEmpty() && exclude.contains(konto))
            continue;
        if (!quoted)
            items << konto;
        else if (extra.isEmpty())
            items << zq::util::sqlQuoteText(konto);
        else
            items << column + QLatin1Char('=') + zq::util::sqlQuoteText(konto) + QStringLiteral(" AND ") +
                         extra;
    }
    // An empty list would give IN(), which is not valid SQL, so the caller gets an error instead.
    // This also happens when accounts are configured but include and exclude leave none of them.
    if (items.isEmpty())
        throw zq::util::EZQError(QStringLiteral("Probleemikontod määramata"));
    if (!quoted)
        return items.join(QLatin1Char(';'));
    if (extra.isEmpty())
        return column + QStringLiteral(" IN(") + items.join(QLatin1Char(',')) + QLatin1Char(')');
    // The outer brackets are required because callers join the result with AND, which binds
    // tighter than OR.
    return QLatin1Char('(') + items.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString TdmOMReskMitukontot::ProbleemiKontodSql(const QString& column, const QStringList& include,
                                                const QStringList& exclude) {
    return BuildProbleemiKontodFilter(true, column, QString(), include, exclude);
}

// The semicolon list is meant for parameters that take accounts as text, as in TeeKoond; it is not
// an SQL condition.
QString TdmOMReskMitukontot::ProbleemiKontodList(const QStringList& include, const QStringList& exclude) {
    return BuildProbleemiKontodFilter(false, QString(), QString(), include, exclude);
}

QString TdmOMReskMitukontot::BuildAgentFilter(const QString&) {
    return {};
}

QString TdmOMReskMitukontot::BuildKoostooPartnerFilter(const QString&) {
    return {};
}

// Looks in the system tables of the company database once and keeps the answer in m_hasLepingIse,
// so later calls cost no query. A table created after the first call goes unnoticed while that
// value is kept.
bool TdmOMReskMitukontot::HasLepingIse() {
    if (!m_hasLepingIse) {
        zq::db::Transaction tr(m_firma, zq::db::TransactionOptions::readCommittedReadOnly());
        const QVariant n = zq::db::selectValue(
            tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LEPING_ISE'"));
        m_hasLepingIse = n.toInt() > 0;
    }
    return *m_hasLepingIse;
}

// The answer is false in one case: the table exists and the first row naming the account, as
// either its original or its problem account, lacks one of the two VIIVISE accounts. With a row
// 1210/1290 whose VIIVISE_NOUDEKONTO is blank, both 1210 and 1290 give false; an account in no row
// gives true.
bool TdmOMReskMitukontot::IsViivisegaKonto(const QString& konto) {
    if (!HasLepingIse())
        return true;
    OpenProbleemiKontod(false);
    const QString k = konto.trimmed();
    for (const ProbleemiKontoRida& row : m_probleemiKontod) {
        if (row.ALGNE_KONTO.trimmed() == k || row.PROBLEEMI_KONTO.trimmed() == k)
            return !row.VIIVISE_TULUKONTO.trimmed().isEmpty() && !row.VIIVISE_NOUDEKONTO.trimmed().isEmpty();
    }
    return true;
}

// --- the problem-partner block ---------------------------------------------------

namespace {

// A missing row, a NULL and a blank value all come back as an empty string. A caller that must
// know whether the row exists at all passes found.
QString setupParam(zq::db::Transaction& tr, const QString& name, bool* found = nullptr) {
    zq::db::Query q(tr, QStringLiteral("SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
    q.setParam(QStringLiteral("N"), name);
    q.open();
    const bool has = q.next();
    if (found)
        *found = has;
    return has && !q.isNull(0) ? q.value(0).toString().trimmed() : QString();
}

// The count reaches 3 when all three columns exist, since a table has a column name at most once.
// lookupLines joins on these columns, and one missing column would make the server reject the
// whole block, not just that part.
bool hasContractKinds(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    const QVariant n = zq::db::selectValue(
        tr, QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE (RDB$RELATION_NAME = 'LEPINGU_LIIK' AND "
                "RDB$FIELD_NAME = 'VOLA_MENETLEJA') OR (RDB$RELATION_NAME = 'LEPING_ISE' AND "
                "RDB$FIELD_NAME IN ('LEPINGU_LIIK_ID', 'LEPINGU_KLASS'))"));
    return n.toInt() == 3;
}

// What the block is built from: the flags of the company and window, the
// balance expression, the account conditions and the window's conditions.
struct BlockParts {
    // C adds the contract columns, L gives each contract its own row, P keeps positive balances,
    // and J adds the loan balance. L and J are set just when C is, and the builders rely on it:
    // their lines use variables declared under C.
    bool C = false, L = false, P = false, J = false;
    // The number of account groups. With 2, K1 and K2 divide the problem accounts between them;
    // with 1, K1 covers them all and K2 stays empty.
    int G = 1;
    // B is the balance expression, and KP is the account condition on LAEKUMISE_PROBLEEMID where
    // K1 and K2 are on KANDE_READ. Q and R are either empty or begin with their own "and", so they
    // can be appended straight after a condition.
    QString B, K1, K2, KP, Q, R, laenuKontod;
};

// Statements that fill the descriptive output columns of a finished group, placed just before its
// SUSPEND. FIRST 1 is needed because a select with INTO fails when it finds more than one row.
QStringList lookupLines(const BlockParts& p) {
    QStringList s;
    s << QStringLiteral("SELECT FIRST 1 COALESCE(PARTNER.FULL_NAME, ALLKONTOD.ALLKONTO_NIMI) AS NIMI, "
                        "PARTNER.PART_ID, PARTNER.AGENT_ID,")
      << QStringLiteral("PARTN_AGENDID.FULL_NAME AS AGENT_NIMI")
      << QStringLiteral(
             "FROM LAEKUMISE_PROBLEEMID join allkontod on allkontod.konto_nr = "
             "LAEKUMISE_PROBLEEMID.konto_nr and allkontod.allkonto_nr = LAEKUMISE_PROBLEEMID.allkonto_nr")
      << QStringLiteral("join KONTOPLAAN on KONTOPLAAN.KONTO_NR=LAEKUMISE_PROBLEEMID.KONTO_NR")
      << QStringLiteral(
             "left outer join PART_AK_VAST on PART_AK_VAST.ALLKONTO_NR=LAEKUMISE_PROBLEEMID.ALLKONTO_NR "
             "and PART_AK_VAST.AKG_ID=KONTOPLAAN.AKG_ID")
      << QStringLiteral("left outer join PARTNER on PARTNER.PART_ID=PART_AK_VAST.PART_ID left outer join "
                        "PARTN_AGENDID on PARTN_AGENDID.PART_ID=PARTNER.AGENT_ID")
      << QStringLiteral("WHERE LAEKUMISE_PROBLEEMID.ALLKONTO_NR = :ALLKONTO_NR")
      << QStringLiteral("INTO :NIMI, :PART_ID, :AGENT_ID, :AGENT_NIMI;");
    // The columns are cleared first because a select that finds no row leaves its INTO variables
    // unchanged, and the previous partner's handler would show. The day limit sits in the join
    // condition: with a limit of 30 days and 12 days overdue no contract kind is joined, so its
    // columns are NULL.
    if (p.C) {
        s << QStringLiteral("VOLA_MENETLEJA = NULL; VOLA_MENETLEJA_NIMI = NULL;")
          << QStringLiteral("IF(PROBL_LEPING_ID>0 AND VOLA_PAEVI>0) THEN")
          << QStringLiteral("select VOLA_MENETLEJA, VOLA_MENETLEJA_NIMI")
          << QStringLiteral("from LEPING_ISE left join LEPINGU_LIIK on LEPINGU_LIIK.LEPINGU_LIIK_ID = "
                            "LEPING_ISE.LEPINGU_LIIK_ID")
          << QStringLiteral("and LEPINGU_LIIK.LEPINGU_KLASS = LEPING_ISE.LEPINGU_KLASS")
          << QStringLiteral("and LEPINGU_LIIK.VOLA_MENETLEJA IS NOT NULL AND "
                            "COALESCE(PAEVI_MENETLEJA_VAHETUSENI, 0)<= :VOLA_PAEVI")
          << QStringLiteral("WHERE LEPING_ISE.LEPING_ID = :PROBL_LEPING_ID and LEPING_ISE.STATE IN (0, 4)")
          << QStringLiteral("INTO :VOLA_MENETLEJA, :VOLA_MENETLEJA_NIMI;");
        // PROBL_LEPINGU_NR is declared in RETURNS just under L, so this statement must have the
        // same condition.
        if (p.L)
            s << QStringLiteral("if(PROBL_LEPING_ID>0) then select NIMI from LEPING where LEPING_ID = "
                                ":PROBL_LEPING_ID into :PROBL_LEPINGU_NR;");
        s << QStringLiteral("KOOSTOO_PART_ID = NULL; KOOSTOO_PART_NIMI = NULL;")
          << QStringLiteral("select first 1 KOOSTOO_PART_ID, FULL_NAME FROM LAEKUMISE_PROBLEEMID")
          << QStringLiteral("LEFT JOIN PARTNER on PARTNER.PART_ID = LAEKUMISE_PROBLEEMID.KOOSTOO_PART_ID")
          << QStringLiteral("WHERE ") + p.KP
          << QStringLiteral(" AND LAEKUMISE_PROBLEEMID.ALLKONTO_NR = :ALLKONTO_NR AND "
                            "LAEKUMISE_PROBLEEMID.LOPETATUD IS NULL")
          << QStringLiteral("into :KOOSTOO_PART_ID, :KOOSTOO_PART_NIMI;");
        // The loan balance goes by entry date, KANDE_KUUP, while the problem balance goes by due
        // date. It filters on CURR_LEPING_ID because LEPING_ID already holds the contract of the
        // newly fetched row when these lines run inside the loop.
        if (p.J)
            s << QStringLiteral("LAENU_JAAK_RMTP = NULL;")
              << QStringLiteral("select ") + p.B + QStringLiteral(" as LAENU_JAAK_RMTP")
              << QStringLiteral("from KANDE_READ")
              << QStringLiteral("where KANDE_READ.STATE=0 and KANDE_KUUP <= CURRENT_DATE and ALLKONTO_NR = "
                                ":ALLKONTO_NR and KANDE_READ.LEPING_ID") +
                     (p.L ? QStringLiteral(" = :CURR_LEPING_ID") : QStringLiteral(">0"))
              << QStringLiteral("AND ") + p.laenuKontod << QStringLiteral("INTO :LAENU_JAAK_RMTP;");
    }
    return s;
}

// ALLKONTO_NR is 0 until the first row has been taken in, so nothing is output before it, nor at
// the end of an empty result. With contracts the balance is summed over several rows, so the
// positive test has to wait until the group is complete; without them balanceSelect tests it in
// its HAVING.
QString finishedGroupCondition(const BlockParts& p) {
    return QStringLiteral("IF (ALLKONTO_NR>0") +
           (p.P && p.C ? QStringLiteral(" and PROBL_SALDO>0") : QString()) + QStringLiteral(") THEN BEGIN");
}

// The join repeats a partner's entries for each of its problems. Grouping by LAEK_PROB_ID keeps
// these copies in separate sums, and DISTINCT then merges the equal rows: entries of 100 with two
// problems give 100 twice and then one row of 100, not 200.
QStringList balanceSelect(const BlockParts& p, int g, const QString& kg) {
    QStringList s;
    s << QStringLiteral("select DISTINCT KANDE_READ.ALLKONTO_NR, ") +
             (p.C ? QStringLiteral("KANDE_READ.LEPING_ID, ") : QString()) + p.B +
             QStringLiteral(" as SALDO") +
             (p.G == 2 ? QStringLiteral(", %1 as KONTO_GRUPP").arg(g) : QString())
      << QStringLiteral("from LAEKUMISE_PROBLEEMID, KANDE_READ")
      << QStringLiteral("where KANDE_READ.STATE=0 and RES_KUUP <= CURRENT_DATE and "
                        "KANDE_READ.ALLKONTO_NR=LAEKUMISE_PROBLEEMID.ALLKONTO_NR")
      << QStringLiteral("AND ") + kg << QStringLiteral("and exists (")
      << QStringLiteral("select allkontod.allkonto_nr FROM KONTOPLAAN join allkontod on allkontod.KONTO_NR = "
                        "KONTOPLAAN.KONTO_NR")
      << QStringLiteral("left OUTER join PART_AK_VAST on PART_AK_VAST.ALLKONTO_NR=allkontod.ALLKONTO_NR and "
                        "PART_AK_VAST.AKG_ID=KONTOPLAAN.AKG_ID")
      << QStringLiteral("left outer join PARTNER on PARTNER.PART_ID=PART_AK_VAST.PART_ID")
      << QStringLiteral(
             "WHERE KONTOPLAAN.KONTO_NR = LAEKUMISE_PROBLEEMID.KONTO_NR AND allkontod.ALLKONTO_NR = "
             "LAEKUMISE_PROBLEEMID.ALLKONTO_NR") +
             p.R
      << QStringLiteral(")") + p.Q
      << QStringLiteral("GROUP BY KANDE_READ.ALLKONTO_NR, ") +
             (p.C ? QStringLiteral("KANDE_READ.LEPING_ID, ") : QString()) +
             QStringLiteral("LAEKUMISE_PROBLEEMID.LAEK_PROB_ID");
    if (p.P && !p.C)
        s << QStringLiteral("having ") + p.B + QStringLiteral(">0");
    return s;
}

// Days overdue by walking the due dates back from the newest until the
// balance is used up.
QStringList overdueLoop(const BlockParts& p, const QString& kg) {
    // Example: the balance is 150, with debits of 100 due 10 days ago, 80 due 40 days ago and 60
    // due 70 days ago. 150-100 leaves 50, 50-80 is below zero, so the result is 40 days. Just
    // debits are summed, as payments already lowered the balance and are taken to cover the oldest
    // debts.
    QStringList s;
    s << QStringLiteral(
             "FOR select RES_KUUP, ROUNDCENT(SUM(ESITUS_SUMD(CURRENT_DATE, PVAL_KOOD, :P_BAAS_VAL, "
             "D_SUM))) AS D_SUM")
      << QStringLiteral("from KANDE_READ where STATE=0 and RES_KUUP <= CURRENT_DATE")
      << QStringLiteral("and ALLKONTO_NR = :ALLKONTO_NR and ") + kg;
    // A plain equals sign is never true for NULL, so entries without a contract would find no due
    // dates.
    if (p.C)
        s << QStringLiteral("AND LEPING_ID IS NOT DISTINCT FROM :LEPING_ID");
    s << QStringLiteral("GROUP BY RES_KUUP ORDER BY RES_KUUP DESC")
      << QStringLiteral("INTO :RES_KUUP, :RES_KUUP_SALDO") << QStringLiteral("DO BEGIN")
      << QStringLiteral("IF(RES_KUUP_SALDO IS NOT NULL) THEN BEGIN")
      << QStringLiteral("LEP_SALDO = LEP_SALDO - RES_KUUP_SALDO;")
      << QStringLiteral("IF(LEP_SALDO < 0.005) THEN BEGIN")
      << QStringLiteral("RES_KUUP_PAEVI = CURRENT_DATE - RES_KUUP;")
      << QStringLiteral("IF(VOLA_PAEVI IS NULL OR VOLA_PAEVI<RES_KUUP_PAEVI) THEN BEGIN")
      << QStringLiteral("VOLA_PAEVI = RES_KUUP_PAEVI;");
    // When contracts share one partner row, the contract that raised the day count is kept: with
    // contract 7 at 12 days and contract 9 at 40, it is 9. lookupLines then finds the handler
    // through it.
    if (p.C)
        s << QStringLiteral("IF(LEPING_ID IS NOT NULL) THEN PROBL_LEPING_ID = LEPING_ID;");
    s << QStringLiteral("END") << QStringLiteral("BREAK;") << QStringLiteral("END") << QStringLiteral("END")
      << QStringLiteral("END");
    return s;
}

} // namespace

// Composes the block text and its parameter values and stores both for OpenProbleemsedPartnerid.
// The block reads balances partner by partner, accumulates them, and outputs a row whenever the
// partner, or with L the contract, changes. m_trAruanne must be set before the call.
void TdmOMReskMitukontot::buildPartnerBlock() {
    BlockParts p;
    const bool window = m_valikud.has_value();
    // The contract columns need the contract kinds too (their debt handler);
    // a company that keeps contract properties without them gets the list
    // without contracts rather than a block that cannot run.
    p.C = HasLepingIse() && hasContractKinds(m_firma);
    p.L = p.C && window && m_valikud->EsitaLepingudEraldi;
    p.P = window && m_valikud->AinultProblSaldoga;
    const QString lepingujaagid = setupParam(*m_trAruanne, QStringLiteral("LEPINGUJAAGID"));
    p.J = p.C && window && m_valikud->ArvutaLaenuJaak && !lepingujaagid.isEmpty();

    // The window's choices reach the block as its input parameters.
    QVariantMap params;
    // Each choice adds its declaration here and its value to params under the same name. The two
    // must stay in step, since every entry of params is later bound to the query.
    QStringList inputs;
    const QString joiner = QStringLiteral("\nand");
    if (window) {
        switch (m_valikud->ProbleemiValik) {
        case 1:
            break;
        case 2:
            p.Q = joiner +
                  QStringLiteral(" NOT EXISTS (SELECT * FROM LAEKUMISTE_TEGEVUSED where "
                                 "LAEKUMISTE_TEGEVUSED.LAEK_PROB_ID = LAEKUMISE_PROBLEEMID.LAEK_PROB_ID) "
                                 "AND LAEKUMISE_PROBLEEMID.LOPETATUD IS NULL");
            break;
        case 3:
        case 4: {
            const QDate day =
                m_valikud->ProbleemiValik == 3 ? m_valikud->TehaKuupaev : m_valikud->TehtudKuupaev;
            // Without a valid date the condition is left out and the list is not narrowed. Choice
            // 5 does the same for a partner id of 0.
            if (day.isValid()) {
                p.Q = joiner +
                      QStringLiteral(" EXISTS (SELECT * FROM LAEKUMISTE_TEGEVUSED where "
                                     "LAEKUMISTE_TEGEVUSED.LAEK_PROB_ID = LAEKUMISE_PROBLEEMID.LAEK_PROB_ID "
                                     "AND LAEKUMISTE_TEGEVUSED.") +
                      (m_valikud->ProbleemiValik == 3 ? QStringLiteral("PLANEERITUD_AEG")
                                                      : QStringLiteral("TEOSTATUD_AEG")) +
                      QStringLiteral(" = :P_KUUP)");
                inputs << QStringLiteral("P_KUUP DATE = :P_KUUP");
                params.insert(QStringLiteral("P_KUUP"), day);
            }
            break;
        }
        case 5:
            if (m_valikud->PartnerFilterId != 0) {
                p.Q = joiner + QStringLiteral(" LAEKUMISE_PROBLEEMID.ALLKONTO_NR = :P_PARTNER");
                inputs << QStringLiteral("P_PARTNER INTEGER = :P_PARTNER");
                params.insert(QStringLiteral("P_PARTNER"), m_valikud->PartnerFilterId);
            }
            break;
        // An unknown choice stops the build, since going on would silently show an unfiltered
        // list.
        default:
            throw zq::util::EZQError(QStringLiteral("Ootamatu ProbleemiValik väärtus"));
        }
        p.Q += BuildKoostooPartnerFilter(joiner);
        p.R = BuildAgentFilter(joiner);
    }

    m_baasValuuta = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    // The currency is an input in every case, so the parameter list of EXECUTE BLOCK is never an
    // empty pair of brackets, even without a window.
    inputs.prepend(QStringLiteral("P_BAAS_VAL VARCHAR(3) = :P_BAAS_VAL"));
    params.insert(QStringLiteral("P_BAAS_VAL"), m_baasValuuta);
    // The same expression serves the balance, its HAVING test and the loan balance, so all three
    // are converted alike, at the current date and into the base currency.
    p.B = zq::ledger::TdmZQMainData::EsitusSaldoSql(
        QStringLiteral("CURRENT_DATE"), QStringLiteral("PVAL_KOOD"), QStringLiteral(":P_BAAS_VAL"),
        QStringLiteral("KANDE_READ.D_SUM"), QStringLiteral("KANDE_READ.K_SUM"));

    // Both calls throw when the chart has no problem accounts, so no block is built then. KP keeps
    // covering all the accounts even when K1 is narrowed below.
    p.K1 = ProbleemiKontodSql(QStringLiteral("KANDE_READ.KONTO_NR"));
    p.KP = ProbleemiKontodSql(QStringLiteral("LAEKUMISE_PROBLEEMID.KONTO_NR"));
    bool has1 = false, has2 = false;
    const QString yle1 = setupParam(*m_trAruanne, QStringLiteral("VOLAKONTOD_YLE_AJA_1"), &has1);
    setupParam(*m_trAruanne, QStringLiteral("VOLAKONTOD_YLE_AJA_2"), &has2);
    // The split needs both settings present, but just the first one's text is used, and it must be
    // a plain list because the accounts are matched literally. With problem accounts 1210, 1215
    // and 1220 and the text "1210; 1215", K1 gets the first two and K2 gets 1220. If either side
    // ends up empty, ProbleemiKontodSql throws.
    if (has1 && has2 && !yle1.isEmpty() && !hasAnyOperator(yle1)) {
        const QStringList x = yle1.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
        p.K1 = ProbleemiKontodSql(QStringLiteral("KANDE_READ.KONTO_NR"), x);
        p.K2 = ProbleemiKontodSql(QStringLiteral("KANDE_READ.KONTO_NR"), {}, x);
        p.G = 2;
    }
    if (p.J)
        p.laenuKontod = BuildKontoListFilter(lepingujaagid, QStringLiteral("KANDE_READ.KONTO_NR"));

    QStringList s;
    s << QStringLiteral("EXECUTE BLOCK (") + inputs.join(QStringLiteral(", ")) + QLatin1Char(')');
    // OpenProbleemsedPartnerid reads these columns by name, so a rename has to be made in both
    // places.
    QStringList returns = {
        QStringLiteral("ALLKONTO_NR INTEGER"),     QStringLiteral("NIMI VARCHAR(163)"),
        QStringLiteral("PART_ID INTEGER"),         QStringLiteral("AGENT_ID INTEGER"),
        QStringLiteral("AGENT_NIMI VARCHAR(163)"), QStringLiteral("PROBL_SALDO NUMERIC(18,4)"),
        QStringLiteral("VAL_KOOD CHAR(3)"),        QStringLiteral("VOLA_PAEVI INTEGER")};
    if (p.C) {
        returns << QStringLiteral("PROBL_LEPING_ID INTEGER");
        if (p.L)
            returns << QStringLiteral("PROBL_LEPINGU_NR VARCHAR(100)");
        // LAENU_JAAK_RMTP is declared whenever there are contract columns but is filled just with
        // J; otherwise it stays NULL.
        returns << QStringLiteral("VOLA_MENETLEJA INTEGER")
                << QStringLiteral("VOLA_MENETLEJA_NIMI VARCHAR(163)")
                << QStringLiteral("KOOSTOO_PART_ID INTEGER")
                << QStringLiteral("KOOSTOO_PART_NIMI VARCHAR(163)")
                << QStringLiteral("LAENU_JAAK_RMTP NUMERIC(18,4)");
    }
    s << QStringLiteral("RETURNS (") + returns.join(QStringLiteral(", ")) + QLatin1Char(')')
      << QStringLiteral("AS");
    // The names run opposite ways: CURR_ALLKONTO_NR is the partner of the row just fetched and
    // ALLKONTO_NR the group being summed, while LEPING_ID is the fetched contract and
    // CURR_LEPING_ID that of the group.
    s << QStringLiteral("declare VARIABLE CURR_ALLKONTO_NR INTEGER;");
    if (p.L)
        s << QStringLiteral("declare VARIABLE CURR_LEPING_ID INTEGER;");
    s << QStringLiteral("declare VARIABLE LEPING_ID INTEGER;")
      << QStringLiteral("declare VARIABLE LEP_SALDO NUMERIC(18,4);")
      << QStringLiteral("declare VARIABLE RES_KUUP DATE;")
      << QStringLiteral("declare VARIABLE RES_KUUP_SALDO NUMERIC(18,4);")
      << QStringLiteral("declare VARIABLE RES_KUUP_PAEVI INTEGER;");
    if (p.G == 2)
        s << QStringLiteral("declare variable KONTO_GRUPP SMALLINT;");
    s << QStringLiteral("BEGIN") << QStringLiteral("ALLKONTO_NR = 0;") << QStringLiteral("FOR");
    s << balanceSelect(p, 1, p.K1);
    // The loop detects groups by a change of partner, so rows of the two halves must be
    // interleaved by partner; unsorted, each partner could come out twice. Sorting is by position
    // because the columns belong to a union.
    if (p.G == 2)
        s << QStringLiteral("union all") << balanceSelect(p, 2, p.K2) << QStringLiteral("order by 1, 2, 3");
    // The order must match the select list of balanceSelect, including its optional columns.
    s << QStringLiteral("into :CURR_ALLKONTO_NR, ") + (p.C ? QStringLiteral(":LEPING_ID, ") : QString()) +
             QStringLiteral(":LEP_SALDO") + (p.G == 2 ? QStringLiteral(", :KONTO_GRUPP") : QString());
    // Example without L: rows (5, 30), (5, 20) and (8, 10). The first starts partner 5, the second
    // brings its total to 50, the third outputs 5 with 50 and starts 8, and the lines after the
    // loop output 8 with 10. IS DISTINCT FROM also notices a change to or from no contract.
    s << QStringLiteral("DO BEGIN")
      << QStringLiteral("IF (ALLKONTO_NR<>CURR_ALLKONTO_NR") +
             (p.L ? QStringLiteral(" OR CURR_LEPING_ID IS DISTINCT FROM LEPING_ID") : QString()) +
             QStringLiteral(") THEN BEGIN");
    // The finished group must be output before the lines below overwrite its partner, contract,
    // days and balance.
    s << finishedGroupCondition(p) << lookupLines(p) << QStringLiteral("SUSPEND;") << QStringLiteral("END");
    s << QStringLiteral("ALLKONTO_NR = CURR_ALLKONTO_NR;");
    // With a row per contract the contract is known from the start, even if nothing is overdue.
    // Without L it is cleared, and overdueLoop fills it in.
    if (p.L)
        s << QStringLiteral("CURR_LEPING_ID = LEPING_ID;") << QStringLiteral("PROBL_LEPING_ID = LEPING_ID;")
          << QStringLiteral("PROBL_LEPINGU_NR = NULL;");
    s << QStringLiteral("VOLA_PAEVI = NULL;");
    if (p.C && !p.L)
        s << QStringLiteral("PROBL_LEPING_ID = NULL;");
    s << QStringLiteral("PROBL_SALDO = 0;") << QStringLiteral("END");
    // The total is added up before overdueLoop, which uses LEP_SALDO up. A negative balance lowers
    // the total but has no overdue days: 100 and -30 give 70, with the days taken from the 100
    // alone.
    s << QStringLiteral("IF (LEP_SALDO<>0 and ALLKONTO_NR>0) THEN BEGIN")
      << QStringLiteral("PROBL_SALDO = PROBL_SALDO + LEP_SALDO;")
      << QStringLiteral("IF (LEP_SALDO>0) THEN BEGIN");
    // Each balance is walked back over the debits of its own account group; debits of the other
    // group would use it up too early.
    if (p.G == 2)
        s << QStringLiteral("if(KONTO_GRUPP=1) then BEGIN") << overdueLoop(p, p.K1)
          << QStringLiteral("END else BEGIN") << overdueLoop(p, p.K2) << QStringLiteral("END");
    else
        s << overdueLoop(p, p.K1);
    s << QStringLiteral("END") << QStringLiteral("END") << QStringLiteral("END");
    // No row follows the last group to trigger its output, so the same lines are repeated once
    // after the loop.
    s << finishedGroupCondition(p) << lookupLines(p) << QStringLiteral("SUSPEND;") << QStringLiteral("END")
      << QStringLiteral("END");

    m_probleemsedSql = s.join(QLatin1Char('\n'));
    m_probleemsedParams = params;
}

void TdmOMReskMitukontot::OpenProbleemsedPartnerid() {
    // The block is built just while the stored text is empty. Changed window choices reach the
    // list after m_probleemsedSql has been cleared; otherwise the old text and parameters run
    // again.
    if (m_probleemsedSql.isEmpty())
        buildPartnerBlock();
    zq::db::Query q(*m_trAruanne, m_probleemsedSql);
    for (auto it = m_probleemsedParams.cbegin(); it != m_probleemsedParams.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    m_partnerid.clear();
    while (q.next()) {
        ProbleemnePartner r;
        r.ALLKONTO_NR = q.value(QStringLiteral("ALLKONTO_NR")).toInt();
        r.NIMI = optionalText(q, QStringLiteral("NIMI"));
        r.PART_ID = optionalInt(q, QStringLiteral("PART_ID"));
        r.AGENT_ID = optionalInt(q, QStringLiteral("AGENT_ID"));
        r.AGENT_NIMI = optionalText(q, QStringLiteral("AGENT_NIMI"));
        r.PROBL_SALDO =
            zq::Decimal::fromVariant(q.value(QStringLiteral("PROBL_SALDO"))).value_or(zq::Decimal());
        r.VAL_KOOD = optionalText(q, QStringLiteral("VAL_KOOD"));
        r.VOLA_PAEVI = optionalInt(q, QStringLiteral("VOLA_PAEVI"));
        r.PROBL_LEPING_ID = optionalInt(q, QStringLiteral("PROBL_LEPING_ID"));
        r.PROBL_LEPINGU_NR = optionalText(q, QStringLiteral("PROBL_LEPINGU_NR"));
        r.VOLA_MENETLEJA = optionalInt(q, QStringLiteral("VOLA_MENETLEJA"));
        r.VOLA_MENETLEJA_NIMI = optionalText(q, QStringLiteral("VOLA_MENETLEJA_NIMI"));
        r.KOOSTOO_PART_ID = optionalInt(q, QStringLiteral("KOOSTOO_PART_ID"));
        r.KOOSTOO_PART_NIMI = optionalText(q, QStringLiteral("KOOSTOO_PART_NIMI"));
        const int jaak = q.fieldIndex(QStringLiteral("LAENU_JAAK_RMTP"));
        // Left unset when the column is absent or NULL, so that an uncalculated loan balance can
        // be told from a balance of zero.
        if (jaak >= 0 && !q.isNull(jaak))
            r.LAENU_JAAK_RMTP = zq::Decimal::fromVariant(q.value(jaak));
        m_partnerid.push_back(std::move(r));
    }
    // Largest debt first. The block delivers rows by partner, so the sorting has to be done here,
    // and the stable sort keeps the server's order among equal balances.
    std::stable_sort(
        m_partnerid.begin(), m_partnerid.end(),
        [](const ProbleemnePartner& a, const ProbleemnePartner& b) { return a.PROBL_SALDO > b.PROBL_SALDO; });
    // -1 marks an empty list, and TeeKoond tests for it before it uses the index.
    m_partnerIndex = m_partnerid.empty() ? -1 : 0;
    m_partneridOpen = true;
    if (m_quProbleemid->isActive()) {
        // The partner is set before the query runs again, so that the problems shown belong to the
        // new first row.
        setProblemsPartner();
        m_quProbleemid->requery();
    }
}

// An index outside the list is ignored and the current partner stays selected, so callers may pass
// -1 for no row.
void TdmOMReskMitukontot::SetPartnerIndex(int index) {
    if (index < 0 || index >= int(m_partnerid.size()))
        return;
    m_partnerIndex = index;
    // The problems follow the partner, from their first row.
    if (m_quProbleemid->isActive()) {
        setProblemsPartner();
        m_quProbleemid->close();
        m_quProbleemid->open();
        if (m_quProbleemid->eof())
            m_quProbleemid->first();
    }
    if (m_valikud && m_valikud->NaitaArveldusi)
        TeeKoond();
}

// Rebuilds the sub-ledger for the selected row over the problem accounts, up to today. Does
// nothing without window choices or a selected partner.
void TdmOMReskMitukontot::TeeKoond() {
    if (!m_valikud || m_partnerIndex < 0)
        return;
    const ProbleemnePartner& row = m_partnerid[std::size_t(m_partnerIndex)];
    QString leping;
    bool ainultLepinguta = false;
    // With separate contracts a partner can have several rows, and the sub-ledger must match the
    // one selected: a row with a contract passes its id, and a row without one asks for entries
    // without a contract. Otherwise neither restriction is set.
    if (m_valikud->EsitaLepingudEraldi) {
        if (row.PROBL_LEPING_ID)
            leping = QString::number(*row.PROBL_LEPING_ID);
        else
            ainultLepinguta = true;
    }
    // SetParams takes the dates as text, and the 1900 start serves as an open lower limit.
    const QString format = QStringLiteral("dd.MM.yyyy");
    SetParams(ProbleemiKontodList(), QString::number(row.ALLKONTO_NR), QString(), QString(),
              QDate(1900, 1, 1).toString(format), QDate::currentDate().toString(format), m_suund, m_sorteeri,
              m_saldoValik, m_viiviseMaar, m_murdePaevad, leping, ainultLepinguta);
    BuildPaisSql();
}

} // namespace zq::subledger
