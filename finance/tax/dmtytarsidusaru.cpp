/*
 * Fills one annex table with a row per related partner: its registry data, its share at two period
 * ends and the movement of the investment's book value on its sub-account. Compute registers the
 * module and runs ComputeRows, which builds the rows from the relation periods and then has
 * FillRowSaldod add the amounts row by row. Both steps read through one read-only snapshot
 * transaction, so relations and journal show the same state. The dates, currency and rounding
 * precision are public members read during the run, so they have to be set before Compute.
 */
#include "finance/tax/dmtytarsidusaru.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "finance/tax/xbrllisa.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_lookup.h"

namespace zq::tax {

using zq::db::FieldKind;
using zq::db::FieldType;

namespace {

// Takes the relations that overlap the span from the comparison end to the report end; an open
// start or end counts as unlimited. The order by partner is a precondition of ComputeRows, which
// compares a row only with the one before it.
const QString kSeotPartnSql = QStringLiteral(
    "SELECT PART_SEOTUS.PART_ID, PARTNER.FULL_NAME AS PART_NIMI, PARTNER.RIIGI_KOOD, PARTNER.REGNR, "
    "PART_SEOTUS.SEOTUD_ALATES, PART_SEOTUS.SEOTUD_KUNI, PART_SEOTUS.OSALUSE_MAAR, PART_SEOTUS.TEGEVUSALA "
    "FROM PART_SEOTUS join PARTNER on PARTNER.PART_ID=PART_SEOTUS.PART_ID "
    "where PART_SEOTUS.SEOTUSELIIK_ID = :SEOTUSELIIK_ID "
    "and (PART_SEOTUS.SEOTUD_ALATES IS NULL or PART_SEOTUS.SEOTUD_ALATES <= :AP_LOPP) "
    "and (PART_SEOTUS.SEOTUD_KUNI IS NULL or PART_SEOTUS.SEOTUD_KUNI >= :VP_LOPP) "
    "order by PART_SEOTUS.PART_ID, PART_SEOTUS.SEOTUD_ALATES, PART_SEOTUS.SEOTUD_KUNI");

const QString kApLopp = QStringLiteral("AP_LOPP");

} // namespace

// The order matters: AddSaldoSelect treats the first name as the opening balance and the rest as
// movements. Each name is at once a table field, part of a parameter name and the NIMI literal of
// its SELECT, which is cast to 20 characters.
const QStringList& TdmTytarSidusAru::SaldoColumns() {
    static const QStringList columns{QStringLiteral("VP_LOPP"),  QStringLiteral("OMANDAMINE"),
                                     QStringLiteral("MYYK"),     QStringLiteral("DIVIDENDID"),
                                     QStringLiteral("KAKAKAOM"), QStringLiteral("MUUD")};
    return columns;
}

TdmTytarSidusAru::TdmTytarSidusAru(zq::ledger::TdmZQMainData& mainData,
                                   zq::statements::KujuAruCacheHost& host, const QString& aruKind)
    : TdmCachedAruBaas(host, aruKind)
    , SeotuseLiik(aruKind == kXbrlLisa9 ? 2 : 1)
    , m_dm(mainData)
    , m_trAruanne(std::make_unique<zq::db::Transaction>(
          mainData.GetFirmaBaas(),
          zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .readOnly = true}))
    , m_aruanne(std::make_unique<zq::db::MemDataSet>()) {
    createTable();
}

TdmTytarSidusAru::~TdmTytarSidusAru() {
    // The statement runs on the transaction, so it goes before the transaction is ended.
    m_quPartnSaldod.reset();
    m_aruanne.reset();
    if (m_trAruanne && m_trAruanne->isActive())
        m_trAruanne->rollback();
}

void TdmTytarSidusAru::createTable() {
    zq::db::MemDataSet& t = *m_aruanne;
    t.setObjectName(QStringLiteral("Aruanne"));
    t.addField(QStringLiteral("PART_ID"), FieldType::Integer).setDisplayWidth(7);
    t.addField(QStringLiteral("REGNR"), FieldType::VarChar, 20).setDisplayWidth(10);
    t.addField(QStringLiteral("PART_NIMI"), FieldType::VarChar, 163).setDisplayWidth(24);
    t.addField(QStringLiteral("RIIGI_KOOD"), FieldType::VarChar, 10);
    t.addField(QStringLiteral("RIIGI_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated)
        .setDisplayWidth(15);
    t.addField(QStringLiteral("TEGEVUSALA"), FieldType::VarChar, 100).setDisplayWidth(15);
    for (const char* share : {"OSALUSE_MAAR_APL", "OSALUSE_MAAR_VPL"})
        t.addField(QLatin1String(share), FieldType::Numeric, 18).setScale(4);
    t.addField(QStringLiteral("SEOTUD_ALATES"), FieldType::Date);
    t.addField(QStringLiteral("SEOTUD_KUNI"), FieldType::Date);
    QStringList amounts = SaldoColumns();
    amounts << kApLopp;
    for (const QString& name : amounts) {
        zq::db::Field& f = t.addField(name, FieldType::Numeric, 18);
        f.setScale(2);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    t.addField(QStringLiteral("ALLKONTO_NR"), FieldType::Integer);
    // Posting a row refreshes its closing balance, so no code has to set AP_LOPP itself.
    t.beforePost = [this](zq::db::DataSet&) { AruanneBeforePost(); };
    t.onCalcFields = [this](zq::db::DataSet&) { AruanneCalcFields(); };
}

// The closing balance is the opening one plus the five movements. With 1000.00 at the comparison
// end, 200.00 acquired and -50.00 sold it becomes 1150.00. FillRowSaldod stores rounded amounts,
// so the closing balance agrees with the columns as shown.
void TdmTytarSidusAru::AruanneBeforePost() {
    zq::db::MemDataSet& t = *m_aruanne;
    zq::Decimal sum(0, 2);
    for (const QString& name : SaldoColumns())
        sum += t.fieldByName(name).asDecimal();
    t.fieldByName(kApLopp).setAsDecimal(sum);
}

void TdmTytarSidusAru::AruanneCalcFields() {
    zq::db::MemDataSet& t = *m_aruanne;
    t.fieldByName(QStringLiteral("RIIGI_NIMI"))
        .setValue(m_dm.GetRiigiNimi(t.value(QStringLiteral("RIIGI_KOOD")).toString(), 0));
}

double TdmTytarSidusAru::GetValue(const QString&, bool& found) {
    found = false;
    return 0.0;
}

QString TdmTytarSidusAru::GetYldParam(const QString& name, bool required) {
    return XbrlYldParam(m_dm, name, required);
}

QString TdmTytarSidusAru::GetYmardTapsusText() const {
    return XbrlYmardTapsusText(YmardTapsus);
}

QString TdmTytarSidusAru::GetDisplayFormat() const {
    return XbrlDisplayFormat(YmardTapsus);
}

zq::Decimal TdmTytarSidusAru::RoundSumma(const zq::Decimal& value) const {
    return XbrlRoundSumma(value, YmardTapsus);
}

void TdmTytarSidusAru::Compute() {
    Register(0, 0);
    try {
        ComputeRows();
    } catch (...) {
        // The caller frees the module once; the cache only forgets it.
        Detach();
        throw;
    }
    Unregister(true);
}

// The relation query is read to its end first and the amounts follow in a second pass, because a
// partner's row may still change while its later relation periods arrive.
void TdmTytarSidusAru::ComputeRows() {
    zq::db::MemDataSet& t = *m_aruanne;
    t.close();
    t.open();
    zq::db::Transaction& tr = *m_trAruanne;
    tr.ensureStarted();
    {
        zq::db::Query q(tr, kSeotPartnSql);
        q.setParam(QStringLiteral("SEOTUSELIIK_ID"), SeotuseLiik);
        q.setParam(QStringLiteral("AP_LOPP"), PerLopp);
        q.setParam(QStringLiteral("VP_LOPP"), VPLopp);
        q.open();
        // A partner with several relation periods comes in consecutive rows:
        // the first gives the start, the last the end and the field, and each
        // share column the last period that covers its period end.
        while (q.next()) {
            const int partId = q.value(QStringLiteral("PART_ID")).toInt();
            // After a post the table stands on the partner handled last, so a repeated PART_ID
            // edits that row instead of adding a second one. The test for an empty table keeps the
            // first pass from reading a row that does not exist.
            if (!t.isEmpty() && t.value(QStringLiteral("PART_ID")).toInt() == partId) {
                t.edit();
            } else {
                t.append();
                t.setValue(QStringLiteral("PART_ID"), partId);
                t.setValue(QStringLiteral("REGNR"), q.value(QStringLiteral("REGNR")));
                t.setValue(QStringLiteral("PART_NIMI"), q.value(QStringLiteral("PART_NIMI")));
                t.setValue(QStringLiteral("RIIGI_KOOD"), q.value(QStringLiteral("RIIGI_KOOD")));
                t.setValue(QStringLiteral("SEOTUD_ALATES"), q.value(QStringLiteral("SEOTUD_ALATES")));
                t.setValue(QStringLiteral("ALLKONTO_NR"), zq::ledger::FindPartnerAllkonto(partId, tr));
            }
            t.setValue(QStringLiteral("TEGEVUSALA"), q.value(QStringLiteral("TEGEVUSALA")));
            const QDate alates = q.value(QStringLiteral("SEOTUD_ALATES")).toDate();
            const QDate kuni = q.value(QStringLiteral("SEOTUD_KUNI")).toDate();
            const QVariant maar = q.value(QStringLiteral("OSALUSE_MAAR"));
            // One comparison per column is enough, since the query has already checked the other
            // side of the period. Say a share of 40 ends in May of the report year and one of 60
            // starts in June: the first row sets only OSALUSE_MAAR_VPL to 40, the second only
            // OSALUSE_MAAR_APL to 60.
            if (!kuni.isValid() || kuni >= PerLopp)
                t.setValue(QStringLiteral("OSALUSE_MAAR_APL"), maar);
            if (!alates.isValid() || alates <= VPLopp)
                t.setValue(QStringLiteral("OSALUSE_MAAR_VPL"), maar);
            // An open-ended last period has to overwrite an end date left by an earlier one, hence
            // the explicit null.
            t.setValue(QStringLiteral("SEOTUD_KUNI"), kuni.isValid() ? QVariant(kuni) : QVariant());
            t.post();
        }
        q.close();
    }
    for (t.first(); !t.eof(); t.next())
        FillRowSaldod();
    if (tr.isActive())
        tr.commit();
    // The statement lives for one run; the next run creates it again on the restarted transaction.
    m_quPartnSaldod.reset();
    // The precision can differ between runs, so the two-decimal format from createTable is
    // replaced here.
    const QString format = GetDisplayFormat();
    for (const QString& name : SaldoColumns())
        t.fieldByName(name).setDisplayFormat(format);
    t.fieldByName(kApLopp).setDisplayFormat(format);
    t.first();
}

// Runs the union for the current row's sub-account and spreads its result over the amount fields:
// NIMI names the field, SUMMA is the value, and a null sum is stored as zero. The row is put into
// edit mode at the first named amount and posted once at the end, so AP_LOPP is totalled from the
// complete set.
void TdmTytarSidusAru::FillRowSaldod() {
    zq::db::MemDataSet& t = *m_aruanne;
    const int allkonto = t.value(QStringLiteral("ALLKONTO_NR")).toInt();
    const QString sql = BuildSaldoSql(allkonto).join(u'\n');
    if (!m_quPartnSaldod)
        m_quPartnSaldod = std::make_unique<zq::db::Query>(*m_trAruanne);
    zq::db::Query& q = *m_quPartnSaldod;
    q.setSql(sql);
    bindSaldoParams(q, allkonto);
    q.open();
    while (q.next()) {
        const QString nimi = q.value(QStringLiteral("NIMI")).toString().trimmed();
        if (nimi.isEmpty())
            continue;
        if (!t.isEditing())
            t.edit();
        t.fieldByName(nimi).setAsDecimal(
            RoundSumma(zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(zq::Decimal())));
    }
    q.close();
    if (t.isEditing())
        t.post();
}

// The sub-account number is not used in the text; it is bound as a parameter, which keeps the
// statement the same from partner to partner while the settings stay the same.
QStringList TdmTytarSidusAru::BuildSaldoSql(int) {
    QStringList sql;
    for (const QString& name : SaldoColumns())
        AddSaldoSelect(sql, name);
    return sql;
}

// Appends one SELECT to the union. For the annex XBRL_LISA_8 and the column MYYK the accounts come
// from XBRL_LISA_8_MYYK and the optional class codes from XBRL_LISA_8_MYYK_PVK, which narrow the
// accounts further when set.
void TdmTytarSidusAru::AddSaldoSelect(QStringList& sql, const QString& name) {
    const QString base = kind + u'_' + name;
    const QString kontod = GetYldParam(base, true);
    const QString pvk = GetYldParam(base + QStringLiteral("_PVK"), false);
    const bool balance = name == SaldoColumns().front();
    // The balance is taken up to the comparison end, the movements within
    // the report period; every amount at the rate of its period's end.
    const QString dateCond = balance ? QStringLiteral("KANDE_KUUP <= CAST(:VP_LOPP AS DATE)")
                                     : QStringLiteral("KANDE_KUUP BETWEEN CAST(:PER_ALGUS AS DATE) AND "
                                                      "CAST(:PER_LOPP AS DATE)");
    // Stored settings go in only as checked whole numbers.
    QString accountCond =
        QStringLiteral(" AND (") +
        zq::util::FilterExprToSql(kontod, QStringLiteral("KONTO_NR"), zq::util::fvkInteger) + u')';
    if (!pvk.isEmpty())
        accountCond += QStringLiteral(" AND (") +
                       zq::util::FilterExprToSql(pvk, QStringLiteral("PVK_KOOD"), zq::util::fvkInteger) +
                       u')';
    const QString rateDate =
        balance ? QStringLiteral("CAST(:VP_LOPP AS DATE)") : QStringLiteral("CAST(:PER_LOPP AS DATE)");
    // Debit and credit are passed in the same order for every column, so the amounts share one
    // sign convention and AruanneBeforePost can simply add them.
    const QString amount = zq::ledger::TdmZQMainData::EsitusSaldoSql(
        rateDate, QStringLiteral("PVAL_KOOD"), QStringLiteral("CAST(:ESITUS_VAL AS VARCHAR(3))"),
        QStringLiteral("D_SUM"), QStringLiteral("K_SUM"));
    if (!sql.isEmpty())
        sql << QStringLiteral("UNION ALL");
    sql << QStringLiteral("SELECT ") + amount + QStringLiteral(" AS SUMMA, CAST('") + name +
               QStringLiteral("' AS VARCHAR(20)) AS NIMI FROM KANDE_READ WHERE ") + dateCond + accountCond +
               QStringLiteral(" AND STATE = 0 AND ALLKONTO_NR = CAST(:ALLKONTO_NR AS INTEGER)");
}

// Goes through the names found in the statement, so a parameter the text does not contain is not
// set. A new parameter in AddSaldoSelect needs its own branch here, or it stays unbound.
void TdmTytarSidusAru::bindSaldoParams(zq::db::Query& query, int allkonto) const {
    for (const QString& name : query.paramNames()) {
        if (name == QLatin1String("VP_LOPP"))
            query.setParam(name, VPLopp);
        else if (name == QLatin1String("PER_ALGUS"))
            query.setParam(name, PerAlgus);
        else if (name == QLatin1String("PER_LOPP"))
            query.setParam(name, PerLopp);
        else if (name == QLatin1String("ESITUS_VAL"))
            query.setParam(name, EsitusValuuta.trimmed());
        else if (name == QLatin1String("ALLKONTO_NR"))
            query.setParam(name, allkonto);
    }
}

double TdmTytarSidusAru::DMEsindajaWrap1GetFieldAsDouble(const QString& name, bool& notFound) {
    bool found = false;
    const double value = GetValue(name, found);
    notFound = !found;
    return value;
}

bool TdmTytarSidusAru::DMEsindajaWrap1Vabasta() {
    if (!releaseWithHub)
        return false;
    // The object must have been created with new, and the caller may not touch it again after a
    // true result.
    delete this;
    return true;
}

} // namespace zq::tax
