/*
 * Computes a set of consumer-credit reports for one period and writes them as XML files.
 * Calculate() reopens everything: two in-memory tables are filled from stored formula definitions
 * through a shared value cache, and four read-only queries aggregate contracts straight from the
 * ledger. SalvestaXML() then turns whatever those data sets hold into one file per report code, so
 * Calculate() has to run first. The SQL is assembled from small text builders plus account filters
 * kept in the settings. Visible query columns become XML elements in field order, which makes the
 * column names and their order part of the file format.
 */
#include "finance/tax/fi_aru_liis.h"

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarucache.h"
#include "finance/tax/dmfi_aru_yld.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/xml_values.h"

#include <QBuffer>
#include <QDir>
#include <QXmlStreamWriter>

namespace zq::tax {

using zq::db::DataSet;
using zq::db::FieldType;
using zq::util::_;

namespace {

// The period bounds as every contract query names them.
const QString kAlgus = QStringLiteral("CAST(:PER_ALGUS AS DATE)");
const QString kLopp = QStringLiteral("CAST(:PER_LOPP AS DATE)");
// Namespace URI under which the schema location attribute is written; it has to match between
// writeNamespace and writeAttribute so that the xsi prefix is used.
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Ends inside a WHERE clause, so callers append further conditions with " AND ...". The aliases
// LI1 and PAV are relied on by the column builders and by LepinguSummaSql. The outer join keeps a
// contract whose partner has no PART_AK_VAST row; its sub-account sums then match no entry and
// come out as 0.
QString contractsFrom(bool oneContract) {
    QString sql =
        QStringLiteral(" FROM LEPING_ISE LI1 LEFT OUTER JOIN PART_AK_VAST PAV ON PAV.PART_ID = LI1.PART_ID"
                       " WHERE LI1.STATE IN (0, 4) AND LI1.LEPINGU_KLASS=1 AND LI1.ON_TARBIJAKREDIIT=1");
    // The LEPING_ID parameter exists in the text just in this case, which is why beforeOpen looks
    // at the parameter names before binding.
    if (oneContract)
        sql += QStringLiteral(" AND LI1.LEPING_ID = :LEPING_ID");
    return sql;
}

// Maps the stored account choice to the reported code, for example 21 gives 2 and 13 gives 4. A
// null or unlisted choice gives 0.
QString kattesaamiseViis() {
    return QStringLiteral(
        "CASE WHEN LI1.L_VM_PKONTO_VALIK IN (1, 21, 6) THEN 2 "
        "WHEN LI1.L_VM_PKONTO_VALIK IN (2, 3, 4, 13) THEN 4 "
        "WHEN LI1.L_VM_PKONTO_VALIK = 5 THEN 1 WHEN LI1.L_VM_PKONTO_VALIK = 11 THEN 3 ELSE 0 END");
}

// 2 when the last schedule date lies more than 366 days after the start.
QString tahtaeg() {
    // The last date is the first one plus GRAAFIKU_PUNKTE-1 months. Start 2023-01-01, first date
    // 2023-02-01: 12 points end on 2024-01-01, 365 days, giving 1; 13 points end on 2024-02-01,
    // 396 days, giving 2. A null in any of the columns makes the comparison unknown and gives 1.
    return QStringLiteral(
        "CASE WHEN DATEDIFF(DAY, LI1.ALGUS, DATEADD(MONTH, LI1.GRAAFIKU_PUNKTE-1, LI1.ESIMENE))"
        ">366 THEN 2 ELSE 1 END");
}

// The bounds are exclusive: 90 falls in band 2 and 70 in band 1. For type 1 a missing or zero
// ratio gives NULL, while other contract types give 0; both end up as a zero in the XML, but they
// form separate groups in the query.
QString tagatisvaraSuhe() {
    return QStringLiteral(
        "CASE WHEN LI1.KRED_LEP_TYYP_ID=1 THEN (CASE WHEN LI1.LAENU_TAGATISE_SUHE > 90 THEN 3 "
        "WHEN LI1.LAENU_TAGATISE_SUHE > 70 THEN 2 WHEN LI1.LAENU_TAGATISE_SUHE > 0 THEN 1 "
        "ELSE NULL END) ELSE 0 END");
}

// The monthly payment (principal and interest of the schedule over its
// months) against the customer's monthly income; a schedule of one date has
// no months and gives no ratio.
QString sissetulekuSuhe() {
    // A schedule with 13 distinct dates and a total of 2400 gives 2400 / 12 = 200; with an income
    // of 1000 the ratio is 0.20. The factor 1.000000 adds decimals to the dividend before the
    // division. Without a positive income the ratio stored on the contract is used, turned from
    // percent into a fraction. Just the schedule rows of the contract's current version and state
    // are summed.
    return QStringLiteral(
        "CAST(CASE WHEN LI1.KRED_LEP_TYYP_ID=1 THEN (CASE WHEN LI1.KLIENDI_KUUSISSETULEK > 0 THEN "
        "(SELECT SUM(G.SUMMA) * 1.000000 / NULLIF(COUNT(DISTINCT G.KUUPAEV) - 1, 0) FROM LEP_GRAAF G "
        "JOIN GR_SUMMAD S ON S.GR_SUMMAD_ID = G.GR_SUMMAD_ID WHERE G.LEPING_ID = LI1.LEPING_ID "
        "AND G.VERSIOON_L = LI1.VERSIOON AND G.STATE = LI1.STATE AND S.GR_SUM_TYYP IN (2, 3)) "
        "/ LI1.KLIENDI_KUUSISSETULEK ELSE LI1.KUUMAKSE_SISSETULEKU_SUHE / 100 END) ELSE 0 END AS "
        "NUMERIC(18,2))");
}

// Select list shared by both forms of the kaibed query; the aliases given here are what its outer
// levels refer to. INTRESS_AJALOOST takes the first row of the rate history by INTRESS_ALATES and
// is null for a contract without history, so the contract's own rate is delivered beside it as a
// fallback. Percentages are divided by 100 to become fractions.
QString commonColumns() {
    return QStringLiteral("LI1.KRED_LEP_TYYP_ID AS LEPINGU_TYYP, ") + kattesaamiseViis() +
           QStringLiteral(" AS KATTESAAMISE_VIIS, ") + tahtaeg() + QStringLiteral(" AS TAHTAEG, ") +
           tagatisvaraSuhe() +
           QStringLiteral(
               " AS TAGATISVARA_SUHE, CAST((SELECT FIRST 1 H.INTRESS FROM LEP_INTR_AJALUGU H "
               "WHERE H.LEPING_ID = LI1.LEPING_ID ORDER BY H.INTRESS_ALATES) / 100 AS NUMERIC(18,4)) "
               "AS INTRESS_AJALOOST, CAST(LI1.INTRESS / 100 AS NUMERIC(18,4)) AS INTRESS_LEPINGULT, "
               "CAST(LI1.KR_KULU_MAAR / 100 AS NUMERIC(18,4)) AS KULUKUSE_MAAR, ") +
           sissetulekuSuhe() + QStringLiteral(" AS SISSETULEKU_SUHE");
}

// Trimming makes a setting of blanks count as empty, which matters because LepinguSummaSql leaves
// out the condition for an empty filter.
QString setting(zq::ledger::TdmZQMainData& dm, const char* name) {
    return dm.settings().GetSetupParamStr(QString::fromLatin1(name)).trimmed();
}

// A value as the report file writes it: a scaled number with at most its
// scale's decimals, anything else (integers, counts) with exactly two.
QString xmlNumber(const zq::db::Field& field, const QVariant& value) {
    // A zero ratio is written as a bare 0, whatever the scale of the field. The null test comes
    // first, so a null ratio goes on to the general formatting below.
    if (field.fieldName() == QStringLiteral("SISSETULEKU_SUHE") && !value.isNull() &&
        value.value<zq::Decimal>().isZero())
        return QStringLiteral("0");
    if (field.dataType() == FieldType::Numeric) {
        // Null becomes a zero that carries the field's scale, so the element is still written with
        // a number in it.
        const zq::Decimal d = value.isNull() ? zq::Decimal(0, field.scale()) : value.value<zq::Decimal>();
        return zq::ui::DecimalToXmlStr(d, field.scale(), false);
    }
    return zq::ui::FloatToXmlStr(value.isNull() ? 0.0 : value.toDouble(), 2, true);
}

} // namespace

// The match is exact apart from surrounding blanks. "K", an empty setting and any unknown text all
// give K, whereas FiMahakandmiseSuund falls back to KD; the two functions can't be merged without
// keeping that difference.
FiSummaLiik FiSissenoudmisSuund(const QString& text) {
    const QString t = text.trimmed();
    if (t == QStringLiteral("D-K"))
        return FiSummaLiik::DK;
    if (t == QStringLiteral("D"))
        return FiSummaLiik::D;
    if (t == QStringLiteral("K-D"))
        return FiSummaLiik::KD;
    return FiSummaLiik::K;
}

// Here "K" has to be tested explicitly, because the fallback for "K-D", an empty setting or
// unknown text is KD.
FiSummaLiik FiMahakandmiseSuund(const QString& text) {
    const QString t = text.trimmed();
    if (t == QStringLiteral("D-K"))
        return FiSummaLiik::DK;
    if (t == QStringLiteral("D"))
        return FiSummaLiik::D;
    if (t == QStringLiteral("K"))
        return FiSummaLiik::K;
    return FiSummaLiik::KD;
}

// Sets up the transaction, the two tables and the four queries but opens none of them. The
// references to the main data, the cache and the definitions are kept, so those objects have to
// outlive this one.
TFI_Aru_LiisData::TFI_Aru_LiisData(zq::ledger::TdmZQMainData& mainData,
                                   zq::statements::KujuAruCacheHost& cache, TdmFI_Aru_Yld& definitions)
    : m_dm(mainData)
    , m_cache(cache)
    , m_definitions(definitions) {
    // The four queries share this transaction. Read committed and read only suits pure reporting,
    // and with wait turned off a lock conflict is reported at once instead of blocking.
    zq::db::TransactionOptions options = zq::db::TransactionOptions::readCommittedReadOnly();
    options.wait = false;
    m_trAruanne = std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(), options);
    // Both statement tables have the same layout: taidaDefinitsioonist fills either one by these
    // field names, and XmlDokument reads ROW_SYMBOL and SUMMA back.
    for (auto* table : {&m_tamBilanss, &m_tamKasumiAruanne}) {
        *table = std::make_unique<zq::db::MemDataSet>();
        (*table)->addField(QStringLiteral("SELGITUS"), FieldType::VarChar, 200).setDisplayWidth(60);
        (*table)
            ->addField(QStringLiteral("SUMMA"), FieldType::Double)
            .setDisplayFormat(QStringLiteral("#,##0.00"));
        (*table)->addField(QStringLiteral("ROW_SYMBOL"), FieldType::VarChar, 50);
    }
    m_tamBilanss->setObjectName(QStringLiteral("tamBilanss"));
    m_tamKasumiAruanne->setObjectName(QStringLiteral("tamKasumiAruanne"));
    const std::pair<std::unique_ptr<zq::db::QueryDataSet>*, const char*> queries[] = {
        {&m_quLepKaibed, "quLepKaibed"},
        {&m_quLepJaagid, "quLepJaagid"},
        {&m_quLepTarbijad, "quLepTarbijad"},
        {&m_quLepMahakNouded, "quLepMahakNouded"}};
    // The raw transaction pointer handed to each query stays owned by m_trAruanne, so the queries
    // have to be closed before that transaction ends.
    for (const auto& [q, name] : queries) {
        *q = std::make_unique<zq::db::QueryDataSet>();
        (*q)->setTransaction(m_trAruanne.get());
        (*q)->setObjectName(QString::fromLatin1(name));
        (*q)->setReadOnly(true);
        (*q)->beforeOpen = [this](DataSet& ds) {
            auto& query = static_cast<zq::db::QueryDataSet&>(ds);
            // Parameters are bound at each opening from the current public fields, so a changed
            // date or currency takes effect on the next open without new SQL. The name checks are
            // needed because the texts differ: the jaagid and tarbijad queries have no PER_ALGUS,
            // and LEPING_ID appears just for a single contract.
            const QStringList names = query.paramNames();
            if (names.contains(QStringLiteral("PER_ALGUS")))
                query.setParam(QStringLiteral("PER_ALGUS"), AlgusKuup);
            if (names.contains(QStringLiteral("PER_LOPP")))
                query.setParam(QStringLiteral("PER_LOPP"), LoppKuup);
            if (names.contains(QStringLiteral("ESITUS_VAL")))
                query.setParam(QStringLiteral("ESITUS_VAL"), EsitusValuuta);
            if (names.contains(QStringLiteral("LEPING_ID")))
                query.setParam(QStringLiteral("LEPING_ID"), LepingId);
        };
    }
}

TFI_Aru_LiisData::~TFI_Aru_LiisData() {
    // Cursors are closed first because they live in the transaction that is committed next.
    for (auto* q :
         {m_quLepKaibed.get(), m_quLepJaagid.get(), m_quLepTarbijad.get(), m_quLepMahakNouded.get()})
        q->close();
    if (m_trAruanne->isActive())
        m_trAruanne->commit();
}

// True for periods that start on 2020-10-01 or later: a start of 2020-09-30 gives false. It
// depends on the start date alone and is separate from UusVorm().
bool TFI_Aru_LiisData::MahakandmiseTehing() const {
    return AlgusKuup.year() > 2020 || (AlgusKuup.year() == 2020 && AlgusKuup.month() > 9);
}

// Builds a correlated subselect that sums a contract's ledger entries, converted to the display
// currency. It refers to LI1, and with subAccount also to PAV, so it works just inside a query
// built on contractsFrom(). fromDate and endDate are pasted in as SQL text and must be complete
// SQL expressions, not plain dates.
QString TFI_Aru_LiisData::LepinguSummaSql(FiSummaLiik kind, const QString& fromDate, bool subAccount,
                                          int days, bool zero, const QString& classExpr,
                                          const QString& accountExpr, const QString& endDate) {
    auto term = [&](const char* column) {
        QString t = QStringLiteral("ESITUS_SUMD(") + endDate +
                    QStringLiteral(", KANDE_READ.PVAL_KOOD, CAST(:ESITUS_VAL AS VARCHAR(3)), KANDE_READ.") +
                    QLatin1String(column) + u')';
        // A negative days value leaves the amount unconditioned. Otherwise it passes through
        // IS_TRANS_BEFORE together with RES_KUUP and a limit date: 0 uses endDate itself, 60 gives
        // "endDate - 60".
        if (days >= 0)
            t = QStringLiteral("IS_TRANS_BEFORE(") + t + QStringLiteral(", ") +
                (days == 0 ? endDate : endDate + QStringLiteral(" - ") + QString::number(days)) +
                QStringLiteral(", KANDE_READ.RES_KUUP)");
        // SUM over no rows is null, and null minus a number is null too. COALESCE therefore wraps
        // each sum rather than the difference, so debits of 100 with no matching credit still give
        // 100.
        t = QStringLiteral("SUM(") + t + u')';
        return zero ? QStringLiteral("COALESCE(") + t + QStringLiteral(", 0)") : t;
    };
    QString amount;
    // The kind picks the sign: DK is debit minus credit, KD the reverse, and D and K take one side
    // without netting. With debits of 300 and credits of 100 the results are DK 200, D 300, K 100
    // and KD -200.
    switch (kind) {
    case FiSummaLiik::DK:
        amount = term("D_SUM") + QStringLiteral(" - ") + term("K_SUM");
        break;
    case FiSummaLiik::D:
        amount = term("D_SUM");
        break;
    case FiSummaLiik::K:
        amount = term("K_SUM");
        break;
    case FiSummaLiik::KD:
        amount = term("K_SUM") + QStringLiteral(" - ") + term("D_SUM");
        break;
    }
    QString sql = QStringLiteral("(SELECT CAST(") + amount +
                  QStringLiteral(" AS NUMERIC(18,2)) FROM KANDE_READ WHERE KANDE_READ.STATE=0 AND ");
    // Without a start date this is a balance of everything up to endDate; with one it is the
    // turnover of the period, both days included.
    if (fromDate.isEmpty())
        sql += QStringLiteral("KANDE_READ.KANDE_KUUP<=") + endDate;
    else
        sql +=
            QStringLiteral("KANDE_READ.KANDE_KUUP BETWEEN ") + fromDate + QStringLiteral(" AND ") + endDate;
    sql += QStringLiteral(" AND KANDE_READ.LEPING_ID=LI1.LEPING_ID");
    // An entry must also carry the partner's own sub-account number. A null number on either side
    // matches nothing.
    if (subAccount)
        sql += QStringLiteral(" AND KANDE_READ.ALLKONTO_NR = PAV.ALLKONTO_NR");
    // Stored search criteria: every value becomes a quoted literal.
    if (!accountExpr.isEmpty())
        sql += QStringLiteral(" AND (") +
               zq::util::FilterExprToSql(accountExpr, QStringLiteral("KANDE_READ.KONTO_NR"), true) + u')';
    // As with the accounts, an empty expression sets no restriction. The parentheses keep
    // alternatives inside the stored criteria from widening the conditions on contract, state and
    // date.
    if (!classExpr.isEmpty())
        sql += QStringLiteral(" AND (") +
               zq::util::FilterExprToSql(classExpr, QStringLiteral("KANDE_READ.RVK_ID"), true) + u')';
    return sql + u')';
}

namespace {

// Settings snapshot taken once per BuildSql(), so the four queries are built from the same values.
// The text members are filter expressions, except for sissenoudmisAlates.
struct FiSeaded {
    QString pohiosa, laenuAndmine, pohiosaYleAja, intressidYleAja, sissenoudmisKontod, mahakKontod;
    FiSummaLiik sissenoudmisSuund = FiSummaLiik::K;
    FiSummaLiik mahakSuund = FiSummaLiik::KD;
    QString sissenoudmisAlates; // a date literal, or empty
};

FiSeaded readSeaded(zq::ledger::TdmZQMainData& dm) {
    FiSeaded s;
    s.pohiosa = setting(dm, "LEPINGUJAAGID_POHIOSA_VOLAGA");
    s.laenuAndmine = setting(dm, "LAENU_ANDMINE_RVKL");
    s.pohiosaYleAja = setting(dm, "POHIOSA_YLE_AJA");
    s.intressidYleAja = setting(dm, "INTRESSID_YLE_AJA");
    s.sissenoudmisKontod = setting(dm, "FI_SISSENOUDMISKULUD_KONTOD");
    s.sissenoudmisSuund = FiSissenoudmisSuund(setting(dm, "FI_SISSENOUDMISKULUD_SUUND"));
    s.mahakKontod = setting(dm, "LAENU_MAHAKANDMINE_KONTOD");
    s.mahakSuund = FiMahakandmiseSuund(setting(dm, "LAENU_MAHAKANDMINE_SUUND"));
    QDate alates;
    // Needs both a successful read and a valid date. Otherwise the literal stays empty, and
    // LepinguSummaSql then sums from the beginning.
    if (dm.settings().GetSetupParamDate(QStringLiteral("FI_SISSENOUDMISKULUD_ALATES_KUUP"), alates) &&
        alates.isValid())
        s.sissenoudmisAlates = zq::util::DateToSqlLiteral(alates);
    return s;
}

using L = TFI_Aru_LiisData;

// A contract's amount up to the period end, on the partner's sub-account.
QString upToEnd(FiSummaLiik kind, int days, const QString& accounts) {
    // The zero flag is set, so a contract without entries yields 0. The comparisons in the outer
    // queries depend on this, since a null would make them unknown.
    return L::LepinguSummaSql(kind, {}, true, days, true, {}, accounts, kLopp);
}

// Three levels are needed: the inner one computes values per contract, the middle one filters and
// adjusts by their aliases, and the outer one groups. uus selects the newer column rules. Rows
// with no positive KREDIIDI_KAIVE are dropped before they can be counted.
QString kaibedSql(const FiSeaded& s, bool uus, bool oneContract) {
    const QString kaive =
        L::LepinguSummaSql(FiSummaLiik::D, kAlgus, true, -1, true, s.laenuAndmine, s.pohiosa, kLopp);
    QString inner = QStringLiteral("SELECT ") + commonColumns() + QStringLiteral(", ");
    // In the new form the reported amount is LAENUSUMMA, and the ledger debits serve just as the
    // indicator ABI_KAIVE. For SOLMIMISE_LIIK above 1 the indicator is the period's debits;
    // otherwise, null included, it is 1. A contract of kind 2 with no debits thus still adds its
    // LAENUSUMMA, but with the wrapped columns set to 0.
    if (uus)
        inner += QStringLiteral("CASE WHEN LI1.SOLMIMISE_LIIK>1 THEN ") + kaive +
                 QStringLiteral(" ELSE 1 END AS ABI_KAIVE, LI1.LAENUSUMMA AS KREDIIDI_KAIVE");
    else
        inner += kaive + QStringLiteral(" AS KREDIIDI_KAIVE");
    inner +=
        contractsFrom(oneContract) + QStringLiteral(" AND LI1.JOUST_KUUP BETWEEN :PER_ALGUS AND :PER_LOPP");
    // The columns that a changed contract without new credit does not
    // report are zeroed before grouping, so that the groups are those of the
    // values reported.
    auto wrapped = [uus](const char* column) {
        // The old form has no ABI_KAIVE column, so there the plain name is passed through
        // unchanged.
        const QString c = QLatin1String(column);
        return uus ? QStringLiteral("CASE WHEN ABI_KAIVE > 0 THEN ") + c + QStringLiteral(" ELSE 0 END AS ") +
                         c
                   : c;
    };
    // The rate from the history wins over the one on the contract. Since both rates are also
    // grouping columns, two contracts share a row just when their rates are equal after rounding
    // to four decimals.
    const QString middle =
        QStringLiteral("SELECT LEPINGU_TYYP, ") + wrapped("KATTESAAMISE_VIIS") +
        QStringLiteral(", TAHTAEG, COALESCE(INTRESS_AJALOOST, INTRESS_LEPINGULT) AS INTRESSIMAAR, "
                       "KULUKUSE_MAAR, KREDIIDI_KAIVE, ") +
        wrapped("TAGATISVARA_SUHE") + QStringLiteral(", ") + wrapped("SISSETULEKU_SUHE") +
        QStringLiteral(" FROM (") + inner + QStringLiteral(") I WHERE KREDIIDI_KAIVE>0");
    return QStringLiteral(
               "SELECT LEPINGU_TYYP, KATTESAAMISE_VIIS, TAHTAEG, INTRESSIMAAR, KULUKUSE_MAAR, "
               "SUM(KREDIIDI_KAIVE) AS KAIVE, COUNT(*) AS ARV, TAGATISVARA_SUHE, SISSETULEKU_SUHE FROM (") +
           middle +
           QStringLiteral(
               ") W GROUP BY LEPINGU_TYYP, KATTESAAMISE_VIIS, TAHTAEG, TAGATISVARA_SUHE, INTRESSIMAAR, "
               "KULUKUSE_MAAR, SISSETULEKU_SUHE ORDER BY LEPINGU_TYYP, KATTESAAMISE_VIIS, TAHTAEG, "
               "INTRESSIMAAR, KULUKUSE_MAAR, TAGATISVARA_SUHE, SISSETULEKU_SUHE");
}

// Per contract the inner query delivers the loan balance and, for each of two debts, the net
// balance plus debit-only sums limited by days. The outer query compares them: a debt is overdue
// by as much as its balance exceeds the limited debit sum.
QString jaagidSql(const FiSeaded& s, bool uus, bool oneContract) {
    QStringList cols;
    cols << QStringLiteral("LI1.KRED_LEP_TYYP_ID AS LEPINGU_TYYP")
         << tahtaeg() + QStringLiteral(" AS TAHTAEG")
         << upToEnd(FiSummaLiik::DK, -1, s.pohiosa) + QStringLiteral(" AS LAENU_JAAK_RMTP");
    const std::pair<const char*, const QString*> debts[] = {{"POHIOSA_VOLG", &s.pohiosaYleAja},
                                                            {"INTR_VOLG", &s.intressidYleAja}};
    // Yields POHIOSA_VOLG with POHIOSA_VOLG_60 and _30 in the new form, or with POHIOSA_VOLG_90 in
    // the old one, and likewise for INTR_VOLG. The conditions further down spell these aliases
    // out, so a changed day count has to be changed there as well.
    for (const auto& [name, accounts] : debts) {
        const QString n = QLatin1String(name);
        cols << upToEnd(FiSummaLiik::DK, -1, *accounts) + QStringLiteral(" AS ") + n;
        for (int days : uus ? std::vector<int>{60, 30} : std::vector<int>{90})
            cols << upToEnd(FiSummaLiik::D, days, *accounts) + QStringLiteral(" AS ") + n + u'_' +
                        QString::number(days);
    }
    // Unlike the other sums, this one ignores the partner's sub-account, takes its direction from
    // the settings and may start at a configured date.
    cols << L::LepinguSummaSql(s.sissenoudmisSuund, s.sissenoudmisAlates, false, -1, true, {},
                               s.sissenoudmisKontod, kLopp) +
                QStringLiteral(" AS SISSENOUDMISKULU_VOLG");
    const QString inner = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                          contractsFrom(oneContract) + QStringLiteral(" AND LI1.JOUST_KUUP <= :PER_LOPP");
    QString outer;
    if (uus) {
        // The 30 and 60 conditions exclude each other, so a debt is counted in one bucket at most.
        // With POHIOSA_VOLG_60 = 300 and POHIOSA_VOLG_30 = 100, a balance of 250 lands in the 30
        // bucket with 150, and a balance of 350 in the 60 bucket with 250: both buckets subtract
        // the 30-day figure.
        const QString p30 = QStringLiteral("POHIOSA_VOLG > 0 AND POHIOSA_VOLG <= POHIOSA_VOLG_60 AND "
                                           "POHIOSA_VOLG > POHIOSA_VOLG_30");
        const QString i30 =
            QStringLiteral("INTR_VOLG > 0 AND INTR_VOLG <= INTR_VOLG_60 AND INTR_VOLG > INTR_VOLG_30");
        const QString p60 = QStringLiteral("POHIOSA_VOLG > 0 AND POHIOSA_VOLG > POHIOSA_VOLG_60");
        const QString i60 = QStringLiteral("INTR_VOLG > 0 AND INTR_VOLG > INTR_VOLG_60");
        // The inner text is appended after arg() has run, so a percent sign within a stored filter
        // can't be taken for a placeholder. The final WHERE also keeps contracts whose loan
        // balance is zero but which still have an overdue debt; they count in ARV too.
        outer = QStringLiteral(
                    "SELECT LEPINGU_TYYP, TAHTAEG, SUM(LAENU_JAAK_RMTP) AS JAAK, COUNT(*) AS ARV, "
                    "SUM(CASE WHEN %1 THEN POHIOSA_VOLG - POHIOSA_VOLG_30 ELSE 0 END) AS VIIVISES_JAAK30, "
                    "SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS VIIVISES_ARV30, "
                    "SUM(CASE WHEN %2 THEN INTR_VOLG - INTR_VOLG_30 ELSE 0 END) AS "
                    "VIIVISES_INTRESSI_JAAK30, "
                    "SUM(CASE WHEN %3 THEN POHIOSA_VOLG - POHIOSA_VOLG_30 ELSE 0 END) AS VIIVISES_JAAK60, "
                    "SUM(CASE WHEN %3 THEN 1 ELSE 0 END) AS VIIVISES_ARV60, "
                    "SUM(CASE WHEN %4 THEN INTR_VOLG - INTR_VOLG_30 ELSE 0 END) AS "
                    "VIIVISES_INTRESSI_JAAK60, SUM(SISSENOUDMISKULU_VOLG) AS SISSENOUDMISKULUD FROM (")
                    .arg(p30, i30, p60, i60) +
                inner +
                QStringLiteral(
                    ") J WHERE LAENU_JAAK_RMTP>0 OR (POHIOSA_VOLG > 0 AND (POHIOSA_VOLG > POHIOSA_VOLG_60 "
                    "OR POHIOSA_VOLG > POHIOSA_VOLG_30)) OR (INTR_VOLG > 0 AND (INTR_VOLG > INTR_VOLG_60 "
                    "OR INTR_VOLG > INTR_VOLG_30))");
    } else {
        // With POHIOSA_VOLG = 250 and POHIOSA_VOLG_90 = 100 the contract adds 150 to VIIVISES_JAAK
        // and 1 to VIIVISES_ARV; with POHIOSA_VOLG_90 = 300 it adds nothing to either.
        const QString p90 = QStringLiteral("POHIOSA_VOLG > 0 AND POHIOSA_VOLG > POHIOSA_VOLG_90");
        const QString i90 = QStringLiteral("INTR_VOLG > 0 AND INTR_VOLG > INTR_VOLG_90");
        outer = QStringLiteral(
                    "SELECT LEPINGU_TYYP, TAHTAEG, SUM(LAENU_JAAK_RMTP) AS JAAK, COUNT(*) AS ARV, "
                    "SUM(CASE WHEN %1 THEN POHIOSA_VOLG - POHIOSA_VOLG_90 ELSE 0 END) AS VIIVISES_JAAK, "
                    "SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS VIIVISES_ARV, "
                    "SUM(CASE WHEN %2 THEN INTR_VOLG - INTR_VOLG_90 ELSE 0 END) AS "
                    "VIIVISES_INTRESSI_JAAK, SUM(SISSENOUDMISKULU_VOLG) AS SISSENOUDMISKULUD FROM (")
                    .arg(p90, i90) +
                inner + QStringLiteral(") J WHERE LAENU_JAAK_RMTP>0 OR (%1) OR (%2)").arg(p90, i90);
    }
    return outer + QStringLiteral(" GROUP BY LEPINGU_TYYP, TAHTAEG ORDER BY LEPINGU_TYYP, TAHTAEG");
}

// Counts distinct partners with a positive balance. A partner with two contracts of one type
// counts once there, but one with contracts of two types counts once under each, so the rows don't
// add up to a number of partners. The new form renames the count and adds a constant ARV2.
QString tarbijadSql(const FiSeaded& s, bool uus, bool oneContract) {
    const QString inner = QStringLiteral("SELECT LI1.KRED_LEP_TYYP_ID AS LEPINGU_TYYP, LI1.PART_ID, ") +
                          upToEnd(FiSummaLiik::DK, -1, s.pohiosa) + QStringLiteral(" AS LAENU_JAAK") +
                          contractsFrom(oneContract) + QStringLiteral(" AND LI1.JOUST_KUUP <= :PER_LOPP");
    return QStringLiteral("SELECT LEPINGU_TYYP, SUM(LAENU_JAAK) AS JAAK, COUNT(DISTINCT PART_ID) AS ") +
           (uus ? QStringLiteral("ARV1, 0 AS ARV2") : QStringLiteral("ARV")) + QStringLiteral(" FROM (") +
           inner + QStringLiteral(") T WHERE LAENU_JAAK>0 GROUP BY LEPINGU_TYYP ORDER BY LEPINGU_TYYP");
}

// Sums the period's entries per contract on the configured accounts and keeps positive totals, so
// ARV counts contracts, not entries. JOUST_KUUP isn't restricted here. With tehing two constant
// columns go in front and become the first elements of each row.
QString mahakSql(const FiSeaded& s, bool tehing, bool oneContract) {
    const QString inner =
        QStringLiteral("SELECT LI1.KRED_LEP_TYYP_ID AS LEPINGU_TYYP, ") +
        L::LepinguSummaSql(s.mahakSuund, kAlgus, false, -1, true, {}, s.mahakKontod, kLopp) +
        QStringLiteral(" AS LAENU_ALLAHINDLUS") + contractsFrom(oneContract);
    return QStringLiteral("SELECT ") +
           (tehing ? QStringLiteral("2 AS TEHING, 0 AS NOUE_LOOV, ") : QString()) +
           QStringLiteral("LEPINGU_TYYP, SUM(LAENU_ALLAHINDLUS) AS SUMMA, COUNT(*) AS ARV FROM (") + inner +
           QStringLiteral(") M WHERE LAENU_ALLAHINDLUS>0 GROUP BY LEPINGU_TYYP ORDER BY LEPINGU_TYYP");
}

} // namespace

// The settings, the choice of form and the presence of the contract condition are fixed in the
// text here; dates, currency and the contract number itself arrive as parameters when the queries
// open.
void TFI_Aru_LiisData::BuildSql() {
    const FiSeaded s = readSeaded(m_dm);
    const bool one = LepingId > 0;
    m_quLepKaibed->setSql(kaibedSql(s, UusVorm(), one));
    m_quLepJaagid->setSql(jaagidSql(s, UusVorm(), one));
    m_quLepTarbijad->setSql(tarbijadSql(s, UusVorm(), one));
    m_quLepMahakNouded->setSql(mahakSql(s, MahakandmiseTehing(), one));
    m_sqlKoostatud = true;
}

void TFI_Aru_LiisData::Calculate() {
    zq::util::TMyHourGlassSQL wait;
    // The queries are closed and the transaction ended before anything is reopened, so the new run
    // doesn't continue in the old transaction. They are closed even when ArvutaMuud is off, which
    // keeps rows of an earlier run out of the XML.
    for (auto* q :
         {m_quLepKaibed.get(), m_quLepJaagid.get(), m_quLepTarbijad.get(), m_quLepMahakNouded.get()})
        q->close();
    if (m_trAruanne->isActive())
        m_trAruanne->commit();
    m_tamBilanss->close();
    m_tamKasumiAruanne->close();
    m_tamBilanss->open();
    m_tamKasumiAruanne->open();
    if (ArvutaMuud) {
        // The text is built on first use and kept for later runs as long as the flag stays set.
        if (!m_sqlKoostatud)
            BuildSql();
        for (auto* q :
             {m_quLepKaibed.get(), m_quLepJaagid.get(), m_quLepTarbijad.get(), m_quLepMahakNouded.get()})
            q->open();
    }
    CalcStatements();
}

// Hands the period and options to the cache as name=value strings and then evaluates the
// definitions against it. The cache is started once and serves both statements. Comparison dates
// and the contract number are passed just when they apply.
void TFI_Aru_LiisData::CalcStatements() {
    if (!ArvutaBilanss && !ArvutaKasumiaruanne)
        return;
    m_definitions.Ava();
    const QString format = QStringLiteral("dd.MM.yyyy");
    QStringList params{QStringLiteral("edPerAlg=") + AlgusKuup.toString(format),
                       QStringLiteral("edPerLopp=") + LoppKuup.toString(format),
                       QStringLiteral("cbVordlusPeriood=") +
                           (VordlusPeriood ? QStringLiteral("true") : QStringLiteral("false"))};
    if (VordlusPeriood)
        params << QStringLiteral("edVPAlg=") + VordlusAlgus.toString(format)
               << QStringLiteral("edVPLopp=") + VordlusLopp.toString(format);
    params << QStringLiteral("ESITUS_VAL=") + EsitusValuuta
           << QStringLiteral("rgYmardTapsus=") + QString::number(YmardTapsus);
    if (LepingId > 0)
        params << QStringLiteral("edLepAlg=") + QString::number(LepingId);
    m_cache.AlustaKujuAruCache(params);
    // Ends the cache on leaving the function, also when an exception is thrown while a table is
    // being filled. It is declared after the start call, so a start that throws isn't followed by
    // an end.
    struct EndCache {
        zq::statements::KujuAruCacheHost& host;
        ~EndCache() { host.LopetaKujuAruCache(); }
    } endCache{m_cache};
    if (ArvutaBilanss)
        taidaDefinitsioonist(*m_tamBilanss, QStringLiteral("6101"));
    if (ArvutaKasumiaruanne)
        taidaDefinitsioonist(*m_tamKasumiAruanne, QStringLiteral("6102"));
}

// The definition is looked up by report code and period end, so different periods may use
// different line sets. If none applies, the table stays empty and the report gets no rows.
void TFI_Aru_LiisData::taidaDefinitsioonist(zq::db::MemDataSet& table, const QString& code) {
    table.emptyTable();
    const std::optional<int> tyyp = m_definitions.LeiaTyyp(code, LoppKuup);
    if (!tyyp)
        return;
    for (const TFiAruRida& r : m_definitions.Read(*tyyp)) {
        bool found = false;
        const double value = m_cache.GetKujuAruCacheValue(r.FORMULA_STRING, &found);
        table.append();
        table.setValue(QStringLiteral("ROW_SYMBOL"), r.ROW_SYMBOL);
        table.setValue(QStringLiteral("SELGITUS"), r.SELGITUS);
        // A formula without a value leaves SUMMA null, which keeps it distinct from a computed
        // zero in the table; in the XML both are written as zero.
        if (found)
            table.setValue(QStringLiteral("SUMMA"), value);
        table.post();
    }
    table.first();
}

// Lists the files SalvestaXML() writes, in that order. The new form replaces 6103 and 6104 by 6107
// and 6108, which allikas() maps to the same two queries, and adds 6109, which has no data set and
// so gets a header without rows.
std::vector<int> TFI_Aru_LiisData::Koodid() const {
    std::vector<int> codes;
    if (ArvutaBilanss)
        codes.push_back(6101);
    if (ArvutaKasumiaruanne)
        codes.push_back(6102);
    if (ArvutaMuud) {
        const bool uus = UusVorm();
        codes.push_back(uus ? 6107 : 6103);
        codes.push_back(uus ? 6108 : 6104);
        codes.push_back(6105);
        codes.push_back(6106);
        if (uus)
            codes.push_back(6109);
    }
    return codes;
}

QString TFI_Aru_LiisData::FailiNimi(int code) const {
    // These codes cover a turnover of the period and carry both dates; the others describe the
    // state at its end. With company code ABC and the first quarter of 2024, 6102 gives
    // ABC-2024-01-01-2024-03-31-FI-6102.xml and 6101 gives ABC-2024-03-31-FI-6101.xml.
    const bool withStart = code == 6102 || code == 6103 || code == 6107 || code == 6106;
    QString name = m_dm.GetFirKood().trimmed() + u'-';
    if (withStart)
        name += AlgusKuup.toString(QStringLiteral("yyyy-MM-dd")) + u'-';
    name += LoppKuup.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-FI-") + QString::number(code);
    // The suffix keeps a single contract's file from taking the name of the full report for the
    // same period.
    if (LepingId > 0)
        name += QStringLiteral("-leping_") + QString::number(LepingId);
    return name + QStringLiteral(".xml");
}

// The returned data set stays owned by this object. A code without a source gives nullptr, which
// XmlDokument accepts.
DataSet* TFI_Aru_LiisData::allikas(int code) {
    switch (code) {
    case 6101:
        return m_tamBilanss.get();
    case 6102:
        return m_tamKasumiAruanne.get();
    case 6103:
    case 6107:
        return m_quLepKaibed.get();
    case 6104:
    case 6108:
        return m_quLepJaagid.get();
    case 6105:
        return m_quLepTarbijad.get();
    case 6106:
        return m_quLepMahakNouded.get();
    default:
        return nullptr;
    }
}

// Reads the data sets as they stand and calculates nothing. The sender code comes from
// AruandesubjektiKood, which SalvestaXML() loads, so a direct caller has to set it beforehand. The
// time is passed in rather than read here.
QByteArray TFI_Aru_LiisData::XmlDokument(int code, const QDateTime& now) {
    const zq::maindata::TKasutajaInfo& user = m_dm.Kasutaja();
    const QString name = user.EESNIMI.trimmed() + u' ' + user.PERENIMI.trimmed();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer it writes to is closed.
        QXmlStreamWriter w(&buffer);
        w.setAutoFormatting(true);
        w.writeStartDocument(QStringLiteral("1.0"));
        // Written before the root element is opened, so the declaration lands on message, where
        // the schema attribute needs the prefix.
        w.writeNamespace(kXsi, QStringLiteral("xsi"));
        w.writeStartElement(QStringLiteral("message"));
        w.writeAttribute(kXsi, QStringLiteral("noNamespaceSchemaLocation"),
                         QStringLiteral("x_aruanne") + QString::number(code) + QStringLiteral(".xsd"));
        w.writeStartElement(QStringLiteral("message_header"));
        w.writeTextElement(QStringLiteral("from"), AruandesubjektiKood);
        w.writeTextElement(QStringLiteral("date"), zq::ui::DateTimeToXmlStr(now));
        w.writeTextElement(QStringLiteral("sender"), name);
        w.writeTextElement(QStringLiteral("send_mail"), user.E_POST.trimmed());
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("report"));
        w.writeStartElement(QStringLiteral("report_header"));
        w.writeTextElement(QStringLiteral("typeid"), QString::number(code));
        w.writeTextElement(QStringLiteral("timeid"), zq::ui::DateToXmlStr(LoppKuup));
        w.writeTextElement(QStringLiteral("compiler"), name);
        w.writeTextElement(QStringLiteral("comp_mail"), user.E_POST.trimmed());
        w.writeTextElement(QStringLiteral("comp_phone"), user.TEL.trimmed());
        w.writeEndElement();
        // A data set that was not opened, for example because its part of the calculation is
        // switched off, yields a report with a header and no rows.
        if (DataSet* ds = allikas(code); ds && ds->isActive()) {
            // The two statements have fixed element names; the query reports take theirs from the
            // column names.
            const bool lines = code == 6101 || code == 6102;
            for (ds->first(); !ds->eof(); ds->next()) {
                w.writeStartElement(QStringLiteral("row"));
                if (lines) {
                    const QVariant v = ds->value(QStringLiteral("SUMMA"));
                    w.writeTextElement(QStringLiteral("kirjekood"),
                                       ds->value(QStringLiteral("ROW_SYMBOL")).toString());
                    w.writeTextElement(QStringLiteral("vaartus"),
                                       zq::ui::FloatToXmlStr(v.isNull() ? 0.0 : v.toDouble(), 2, true));
                } else {
                    for (int i = 0; i < ds->fieldCount(); ++i) {
                        const zq::db::Field& f = *ds->field(i);
                        // Hiding a field therefore also removes its element from the file.
                        if (!f.isVisible())
                            continue;
                        w.writeTextElement(f.fieldName().toLower(), xmlNumber(f, f.value()));
                    }
                }
                w.writeEndElement();
            }
            // Puts the cursor back on the first row, since the loop has left it at the end of a
            // data set that others may be showing.
            ds->first();
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    }
    buffer.close();
    return bytes;
}

QString TFI_Aru_LiisData::BuildXml(int code, const QString& folder) {
    const QString file = QDir(folder).filePath(FailiNimi(code));
    // The document is complete in memory before the file is touched, and the atomic write means a
    // failure doesn't leave a half-written report under the final name.
    zq::util::writeFileAtomically(file, XmlDokument(code, QDateTime::currentDateTime()));
    return file;
}

// Returns the folder, or an empty string when nothing was written. The sender code is checked
// first, because it goes into every header.
QString TFI_Aru_LiisData::SalvestaXML() {
    zq::util::UserDialogs& ui = zq::util::getUserDialogs();
    AruandesubjektiKood = setting(m_dm, "FI_ARUANDESUBJEKTI_KOOD");
    if (AruandesubjektiKood.isEmpty()) {
        ui.Error(QStringLiteral("VIGA: Parameeter '") + QStringLiteral("FI_ARUANDESUBJEKTI_KOOD") +
                 QStringLiteral("' väärtustamata"));
        return {};
    }
    QString folder;
    // Ends without a message of its own when no folder is obtained, and the caller sees just the
    // empty result.
    if (!m_dm.GetFirmaDokPath(QStringLiteral("FI-aruanded"), 0, folder) || folder.isEmpty())
        return {};
    // The files are written one after another; if one fails with an exception, those already
    // written stay in the folder and the closing message isn't shown.
    for (int code : Koodid())
        BuildXml(code, folder);
    ui.Info(_("Aruanded salvestatud kausta '") + folder + u'\'');
    return folder;
}

} // namespace zq::tax
