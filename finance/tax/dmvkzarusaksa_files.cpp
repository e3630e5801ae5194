// The fourteen fact files of the group export: their datasets (columns in the
// files' order, titles, display formats) and the statements built per run.
#include "finance/tax/dmvkzarusaksa.h"

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <cmath>

namespace zq::tax {

using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::util::_;

namespace {

// Applied to the money columns of the fact files. QUANTITY in the sales facts and SALDO in the
// accounting facts go without it, and SALDO gets its text from a handler of its own.
const QString kVkzMoney = QStringLiteral("#0.00");
// The quoted underscore is literal text, so a TIME_CUM holding 31 August 2010 reads 08_2010.
// ExportSalesFacts builds the same shape as text itself, because its time column comes out of the
// statement as a string.
const QString kVkzTimeCum = QStringLiteral("mm'_'yyyy");

// One column of a fact file: the select column (or calculated field), its
// title (empty: the field name) and display format; hidden columns feed the
// calculated ones.
struct VkzCol {
    // Looked up by name, so it must match the alias in the SELECT exactly. The calculated columns
    // are the exception: the calc handlers fill them and no statement returns them.
    const char* field;
    // Must not be null, because makeVkzDataSet looks at its first character. An empty string
    // leaves the field without a display label.
    const char* title = "";
    QString format = {};
    // The column lists set these members by position. A hidden source column needs four values, as
    // in {"D_KOKKU", "", {}, false}, and a calculated one needs all five, so changing the member
    // order here would silently change the meaning of every list.
    bool visible = true;
    bool calculated = false;
};

// Adds the fields in the order of the list, which makes that list the column layout of the file.
// The dataset keeps a pointer to the transaction and does not own it. In the class the
// transactions are declared before the datasets, so they are destroyed after them.
std::unique_ptr<zq::db::QueryDataSet> makeVkzDataSet(zq::db::Transaction& tr, const char* name,
                                                     std::initializer_list<VkzCol> cols) {
    auto ds = std::make_unique<zq::db::QueryDataSet>();
    ds->setTransaction(&tr);
    ds->setObjectName(QLatin1String(name));
    for (const VkzCol& c : cols) {
        // Every selected column is declared as text, dates and sums included. Only the calculated
        // columns are numeric, with size 18 and two decimals.
        Field& f = c.calculated
                       ? ds->addField(QLatin1String(c.field), FieldType::Numeric, 18, FieldKind::Calculated)
                       : ds->addField(QLatin1String(c.field), FieldType::VarChar);
        if (c.calculated)
            f.setScale(2);
        if (c.title[0])
            f.setDisplayLabel(QString::fromUtf8(c.title));
        if (!c.format.isEmpty())
            f.setDisplayFormat(c.format);
        f.setVisible(c.visible);
    }
    return ds;
}

// Reads a hidden source column for the aging arithmetic. Null, or text that is no number, becomes
// a default Decimal, so a group that has only debits and a null credit sum still gets a net
// amount.
zq::Decimal vkzDec(zq::db::DataSet& ds, const char* field) {
    const QVariant v = ds.value(QLatin1String(field));
    return v.isNull() ? zq::Decimal() : zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// A missing value is stored as a null variant, which keeps an empty cell apart from a computed
// zero.
void setVkzDec(zq::db::DataSet& ds, const char* field, const std::optional<zq::Decimal>& value) {
    ds.setValue(QLatin1String(field), value ? value->toVariant() : QVariant());
}

// The open amount over the buckets, the newest debts first: each bucket
// takes what is left up to its own sum; a bucket reached with nothing left
// stays empty, and what no bucket takes is the oldest column's.
void distributeVkzAging(zq::db::DataSet& ds, const zq::Decimal& net, const char* tulevik,
                        std::initializer_list<std::pair<const char*, const char*>> buckets,
                        const char* oldest, const char* undueColumn) {
    // The part not yet due is the newest debt and is taken first, capped at the net. Since
    // payments have already lowered the net, filling from the newest end means that they settle
    // the oldest debts. With net 100, not yet due 30 and sums 50, 40, 0, 0 the result is undue 30,
    // then 50, then 20, and the remaining columns stay empty. A negative net is taken here as a
    // whole, so nothing is left for the buckets.
    const zq::Decimal undue = std::min(vkzDec(ds, tulevik), net);
    // The receivables have a column for the part not yet due. The payables pass null here, so
    // there that part shows only as the difference between the total and the aging columns.
    if (undueColumn)
        setVkzDec(ds, undueColumn, undue);
    zq::Decimal rest = net - undue;
    for (const auto& [sum, column] : buckets) {
        // An empty cell means that the amount was used up before this bucket. A bucket that is
        // reached with something left but has a sum of zero gets a written zero instead.
        if (rest.isZero()) {
            setVkzDec(ds, column, std::nullopt);
            continue;
        }
        // A bucket can take no more than its own sum, and the surplus moves on to older debt. With
        // 70 left and a sum of 50, it takes 50 and passes on 20.
        const zq::Decimal part = std::min(rest, vkzDec(ds, sum));
        setVkzDec(ds, column, part);
        rest = rest - part;
    }
    // Whatever outlasts the listed buckets lands here. No query sums the oldest debts, so this
    // column exists only as the remainder.
    setVkzDec(ds, oldest, rest.isZero() ? std::nullopt : std::optional<zq::Decimal>(rest));
}

// Returns the text as a quoted SQL literal. The writers use it for the time texts they place in
// the SELECT list.
QString vkzSqlText(const QString& text) {
    return zq::util::sqlQuoteText(text);
}

} // namespace

QString TdmVKZAruSaksa::dateLiteral(const QDate& d) const {
    return zq::util::DateToSqlLiteral(d);
}

// Returns an aggregate SQL expression, not a number: the writers put it beside GROUP BY columns
// and into HAVING without a SUM around it. The last day of the period is passed as the date for
// every amount, so all fact files of a run convert on the same basis. The period must therefore be
// set before a statement is built.
QString TdmVKZAruSaksa::EurSumSql(const QString& amount, const QString& valColumn) const {
    return zq::ledger::TdmZQMainData::EsitusSumSql(dateLiteral(m_perLopp), valColumn, QStringLiteral("'EUR'"),
                                                   amount, true);
}

// Uses the same document conditions as ExportSalesFacts (STATE, MUUDAB_LADU, TAHAB_LAEKUMIST and
// DOK_KUUP within the period). A change on one side has to be made on the other, or the sales
// facts will name products that the product files were never asked to list.
void TdmVKZAruSaksa::AddSoldItemCondition(const QString& column, QStringList& sql, QString& joiner) const {
    sql << joiner + column +
               QStringLiteral(
                   " IN (SELECT DISTINCT SR.ART_ID FROM L_DOK_READ SR JOIN L_DOK_HEAD SH ON "
                   "SH.L_DOK_HEAD_ID = SR.L_DOK_HEAD_ID WHERE SH.STATE = 0 AND SH.MUUDAB_LADU = 1 AND "
                   "SH.TAHAB_LAEKUMIST = 1 AND SH.DOK_KUUP BETWEEN %1 AND %2)")
                   .arg(dateLiteral(m_perAlgus), dateLiteral(m_perLopp));
    // The caller starts with "WHERE " or "AND ", depending on whether its statement already has a
    // WHERE. After this condition one exists in either case, so the next one must join with AND.
    joiner = QStringLiteral("AND ");
}

// A partner counts as active with a matching document in the period, or with a ledger entry in the
// period on a sub-account of group 1. The second half brings in partners that had entries but no
// document. ExportKundenAttribute and ExportMappingIC share this condition and so list the same
// partners.
void TdmVKZAruSaksa::AddActivePartnerCondition(const QString& column, QStringList& sql,
                                               QString& joiner) const {
    const QString from = dateLiteral(m_perAlgus);
    const QString to = dateLiteral(m_perLopp);
    // The two halves are separate list entries but one bracketed condition: the bracket opened
    // here is closed by the last one of the second half. Without the pair, AND would bind tighter
    // than OR, and the second half would bypass the caller's own conditions such as TYYP_KOOD = 1.
    sql << joiner + u'(' + column +
               QStringLiteral(
                   " IN (SELECT DISTINCT AH.PART_ID FROM L_DOK_HEAD AH WHERE AH.STATE = 0 AND "
                   "AH.MUUDAB_LADU = 1 AND AH.TAHAB_LAEKUMIST = 1 AND AH.DOK_KUUP BETWEEN %1 AND %2)")
                   .arg(from, to)
        << QStringLiteral(" OR ") + column +
               QStringLiteral(
                   " IN (SELECT DISTINCT AV.PART_ID FROM KANDE_READ AR JOIN KONTOPLAAN AK ON "
                   "AK.KONTO_NR = AR.KONTO_NR JOIN PART_AK_VAST AV ON AV.AKG_ID = AK.AKG_ID AND "
                   "AV.ALLKONTO_NR = AR.ALLKONTO_NR WHERE AR.STATE = 0 AND AR.KANDE_KUUP BETWEEN %1 AND "
                   "%2 AND AK.AKG_ID = 1 AND AR.ALLKONTO_NR > 0))")
                   .arg(from, to);
    joiner = QStringLiteral("AND ");
}

// Begins with a blank because the statements put it directly behind a date literal. The brackets
// hold together criteria that expand to several OR terms. The receivables, payables and HR writers
// call checkAccounts on the same criteria first, so that this is not built from a missing setting.
QString TdmVKZAruSaksa::accountCondition(const QString& criteria, const QString& column) const {
    // The account number column is text: every value a quoted literal.
    return QStringLiteral(" AND (") + zq::util::FilterExprToSql(criteria, column, true, zq::util::fvkText) +
           QStringLiteral(")");
}

// Works backwards from the end of the period, so the result depends on end alone. The pairs come
// in the order of the column names in ExportReceivablesFacts.
QList<std::pair<QDate, QDate>> TdmVKZAruSaksa::ReceivableBuckets(const QDate& start, const QDate& end) {
    QList<std::pair<QDate, QDate>> out;
    QDate to = end;
    for (int i = 0; i < 4; ++i) {
        // Going to the first of the month before subtracting makes every range start on a month's
        // first day, whatever the length of the months. For an end of 31 August 2010 the first
        // range starts on 1 May 2010.
        const QDate from = QDate(to.year(), to.month(), 1).addMonths(-3);
        out.append({from, to});
        // The next older range ends the day before this one starts. As BETWEEN includes both ends,
        // this is what keeps a due date from being counted in two buckets or falling between them.
        // After a start of 1 May 2010 the next range ends on 30 April 2010.
        to = from.addDays(-1);
    }
    Q_UNUSED(start);
    return out;
}

// For August 2010 the newer range runs from 1 August 2009 to 31 August 2010 and the older one from
// 1 July 2004 to 31 July 2009. The older range ends the day before the newer one starts, so no due
// date belongs to both. Debts due earlier still are in neither sum and reach PAY_5 as the
// remainder.
QList<std::pair<QDate, QDate>> TdmVKZAruSaksa::PayableBuckets(const QDate& start, const QDate& end) {
    const QDate to1 = start.addYears(-1).addDays(-1);
    return {{start.addYears(-1), end}, {QDate(to1.year(), to1.month(), 1).addYears(-5), to1}};
}

// Puts the default code in place of a null or blank one, and only in the text that is shown. The
// grouping was already done in SQL, so rows without a code stay separate lines from rows that
// really carry the default code. The setting is read at each call, so settings loaded after the
// datasets were created still apply.
void TdmVKZAruSaksa::OnObjklGetText(Field& field, QString& text, bool) {
    const QString v = field.isNull() ? QString() : field.value().toString().trimmed();
    text = v.isEmpty() ? m_settings.DEFAULT_OBJKL_KOOD : v;
}

// Creates all fourteen datasets once. Four of them (account map, account hierarchy, employees and
// countries) also get their fixed statement here, while the others get theirs from their writer on
// each run. Both transactions must exist before this is called. The handlers capture this, which
// stays valid because the class can be neither copied nor moved.
void TdmVKZAruSaksa::createExportDataSets() {
    zq::db::Transaction& tr = *m_trFirTrans;
    m_quKontoMapExp = makeVkzDataSet(tr, "quKontoMapExp",
                                     {{"KONTO_NR", "Account"},
                                      {"KONTO_NIMI", "Name"},
                                      {"KONTO_NIMI2", "Translation"},
                                      {"ACCOUNT_TYP", "AccountTyp"},
                                      {"SWITCHOVER", "Switchover"},
                                      {"ANALYSIS_CODE_CA", "AnalysisCodeCA"},
                                      {"ANALYSIS_CODE_CT", "AnalysisCodeCT"},
                                      {"VALIDITY", "Validity"},
                                      {"KASUTUSEL_KUNI", "Date", QStringLiteral("mmyyyy")}});
    // Only accounts with a row in VKZ_SA_KONTO_MAP are exported. KT_KOOD becomes 0 for AKT, 1 for
    // PAS, 2 for income, 3 for expenses and -1 for anything else. An account is invalid only if
    // KASUTUSEL_KUNI lies before the period: for August 2010, 31 July gives n and 15 August gives
    // y. A null date makes the comparison unknown, so IIF takes its second branch and the account
    // stays valid.
    m_quKontoMapExp->setSql(QStringLiteral(
        "SELECT K.KONTO_NR, K.KONTO_NIMI, K.KONTO_NIMI2, CASE WHEN TRIM(K.KT_KOOD) = 'AKT' THEN 0 WHEN "
        "TRIM(K.KT_KOOD) = 'PAS' THEN 1 WHEN TRIM(K.KT_KOOD) IN ('TUL', 'MUTUL') THEN 2 WHEN TRIM(K.KT_KOOD) "
        "IN "
        "('KUL', 'MUKUL') THEN 3 ELSE -1 END AS ACCOUNT_TYP, IIF(M.SWITCHOVER = 1, 'T', 'F') AS SWITCHOVER, "
        "M.ANALYSIS_CODE_CA, M.ANALYSIS_CODE_CT, IIF(K.KASUTUSEL_KUNI < :PER_ALGUS, 'n', 'y') AS VALIDITY, "
        "K.KASUTUSEL_KUNI FROM VKZ_SA_KONTO_MAP M JOIN KONTOPLAAN K ON K.KONTO_NR = M.KONTO_NR "
        "ORDER BY K.KONTO_NR"));

    m_quKontoHierarhiaExp = makeVkzDataSet(tr, "quKontoHierarhiaExp",
                                           {{"KL_KOOD", "Parent"},
                                            {"KONTO_NR", "Child"},
                                            {"KONTO_NIMI", "ChildDescription"},
                                            {"KONTO_NIMI2", "ChildDescriptionE"}});
    // Takes the whole chart of accounts, mapped or not, and needs no parameter.
    m_quKontoHierarhiaExp->setSql(QStringLiteral(
        "SELECT KL_KOOD, KONTO_NR, KONTO_NIMI, KONTO_NIMI2 FROM KONTOPLAAN ORDER BY KL_KOOD, KONTO_NR"));

    // The Date column is part of the layout but has no source: the statement fills it with a null
    // cast to VARCHAR. Region and Postcode of the customers and several sales columns are handled
    // the same way.
    m_quArtiklidExp = makeVkzDataSet(tr, "quArtiklidExp",
                                     {{"ART_ID", "Product"},
                                      {"NIMI", "Name"},
                                      {"NIMI_2", "Translation"},
                                      {"VALIDITY", "Validity"},
                                      {"KUUP", "Date"}});
    m_quMitteOmaArtExp = makeVkzDataSet(tr, "quMitteOmaArtExp",
                                        {{"ART_G_ID", "Parent"},
                                         {"ART_ID", "Child"},
                                         {"NIMI", "ChildDescription"},
                                         {"NIMI_2", "ChildDescriptionE"}});
    m_quKliendidExp = makeVkzDataSet(tr, "quKliendidExp",
                                     {{"PART_ID", "Customer"},
                                      {"FULL_NAME", "Name"},
                                      {"TRANSLATION", "Translation"},
                                      {"RIIGI_KOOD", "State"},
                                      {"REGION", "Region"},
                                      {"POSTCODE", "Postcode"},
                                      {"AADR", "Address"},
                                      {"PART_G_KOOD", "Branch"}});
    m_quTootajadExp = makeVkzDataSet(tr, "quTootajadExp",
                                     {{"I_K_ID", "Employee"},
                                      {"ISIK_KOGUNIMI", "Name"},
                                      {"TRANSLATION", "Translation"},
                                      {"OBJKL_KOOD", "CostCenter"}});
    // An employee stays in the list while TOOSUHTE_LOPP is empty or not earlier than the first day
    // of the period, so someone who left on 1 August still appears in the August file and someone
    // who left on 31 July does not. The sales and HR statements accept the same two STATE values
    // when they look up an employee.
    m_quTootajadExp->setSql(QStringLiteral(
        "SELECT I.I_K_ID, I.ISIK_KOGUNIMI, I.ISIK_KOGUNIMI AS TRANSLATION, I.OBJKL_KOOD FROM ISIKU_KAARDID I "
        "WHERE I.STATE IN (0, 4) AND (I.TOOSUHTE_LOPP IS NULL OR I.TOOSUHTE_LOPP >= :PER_ALGUS) ORDER BY "
        "I.I_K_ID"));
    m_quMappingICExp = makeVkzDataSet(tr, "quMappingICExp",
                                      {{"PART_ID", "Client"},
                                       {"ELEMENT", "Element"},
                                       {"KLIENT", "Customer"},
                                       {"HANKIJA", "Supplier"},
                                       {"DEBITOR", "Debitor"},
                                       {"CREDITOR", "Creditor"}});
    // The only export dataset on the second transaction; RIIGID is read through m_trYldTrans and
    // not through the one the other thirteen use.
    m_quRiigidExp = makeVkzDataSet(*m_trYldTrans, "quRiigidExp",
                                   {{"RIIGI_KOOD", "StateCode"}, {"RIIGI_KOOD_LOCAL", "StateCodeLocal"}});
    m_quRiigidExp->setSql(
        QStringLiteral("SELECT RIIGI_KOOD, RIIGI_KOOD AS RIIGI_KOOD_LOCAL FROM RIIGID ORDER BY RIIGI_KOOD"));
    m_quSalesFactsExp = makeVkzDataSet(tr, "quSalesFactsExp",
                                       {{"PER_TIME", "TIME"},
                                        {"ART_ID", "PRODUCT"},
                                        {"PART_ID", "CUSTOMER"},
                                        {"CURRENCY", "CURRENCY"},
                                        {"OBJKL_KOOD", "COSTCENTER"},
                                        {"LIST_PRICE", "LIST_PRICE", kVkzMoney},
                                        {"DISCOUNT", "DISCOUNT"},
                                        {"CASH_DISCOUNT", "CASH_DISCOUNT"},
                                        {"MATERIAL_EXPENSES", "MATERIAL_EXPENSES", kVkzMoney},
                                        {"PRODUCTION_EXPENSES", "PRODUCTION_EXPENSES"},
                                        {"COMMISSION", "COMMISSION"},
                                        {"WAREHOUSING", "WAREHOUSING"},
                                        {"FREIGHT", "FREIGHT"},
                                        {"QUANTITY", "QUANTITY"}});
    // SALDO carries the signed balance from the statement. Its handler below drops the sign from
    // the text, and DEBIT_CREDIT tells the side.
    m_quAccountingFactsExp = makeVkzDataSet(tr, "quAccountingFactsExp",
                                            {{"TIME_DAY", "TIME_DAY"},
                                             {"CURRENCY", "CURRENCY"},
                                             {"OBJKL_KOOD", "COSTCENTER"},
                                             {"PART_ID", "DEBITOR_CREDITOR"},
                                             {"KONTO_NR", "ACCOUNT"},
                                             {"DEBIT_CREDIT", "DEBIT_CREDIT"},
                                             {"SALDO", "Value"}});
    // The visible REC_ columns are not selected but calculated from the hidden D_ and K_ columns
    // at the end of the list. A new aging column needs an entry here, a hidden sum, a bucket in
    // ReceivableBuckets and a pair in the calc handler.
    m_quReceivablesFactsExp = makeVkzDataSet(tr, "quReceivablesFactsExp",
                                             {{"TIME_CUM", "TIME_CUM", kVkzTimeCum},
                                              {"CURRENCY", "CURRENCY"},
                                              {"OBJKL_KOOD", "COSTCENTER"},
                                              {"PART_ID", "CUSTOMER"},
                                              {"REC_NET", "REC_Net_Value", kVkzMoney, true, true},
                                              {"REC_UNDUE", "REC_undue", kVkzMoney, true, true},
                                              {"REC_0_3", "REC_0-3 month overdue", kVkzMoney, true, true},
                                              {"REC_3_6", "REC_3-6_month_overdue", kVkzMoney, true, true},
                                              {"REC_6_9", "REC_6-9_month_overdue", kVkzMoney, true, true},
                                              {"REC_9_12", "REC_9-12_month_overdue", kVkzMoney, true, true},
                                              {"REC_12", "REC_>12_month_overdue", kVkzMoney, true, true},
                                              {"D_KOKKU", "", {}, false},
                                              {"K_KOKKU", "", {}, false},
                                              {"D_TULEVIK", "", {}, false},
                                              {"D_0_3", "", {}, false},
                                              {"D_3_6", "", {}, false},
                                              {"D_6_9", "", {}, false},
                                              {"D_9_12", "", {}, false}});
    m_quReceivablesFactsExp->onCalcFields = [this](zq::db::DataSet& ds) {
        quReceivablesFactsExpCalcFields(ds);
    };
    // The hidden columns have the same names as in the receivables but hold the opposite sides:
    // ExportPayablesFacts selects the credit sum as D_KOKKU and the debit sum as K_KOKKU. That
    // lets both calc handlers subtract in the same direction.
    m_quPayablesFactsExp = makeVkzDataSet(tr, "quPayablesFactsExp",
                                          {{"TIME_CUM", "TIME_CUM", kVkzTimeCum},
                                           {"CURRENCY", "CURRENCY"},
                                           {"PART_ID", "CREDITOR"},
                                           {"SEGMENT", "SEGMENT"},
                                           {"MEASURE_DETAIL", "MEASURE_DETAIL"},
                                           {"REC_NET", "REC_Net_Value", kVkzMoney, true, true},
                                           {"PAY_TOTAL", "PAY_Total", kVkzMoney, true, true},
                                           {"PAY_0_1", "PAY_0-1 years overdue", kVkzMoney, true, true},
                                           {"PAY_1_5", "PAY_1-5_years_overdue", kVkzMoney, true, true},
                                           {"PAY_5", "PAY_>5_ years_overdue", kVkzMoney, true, true},
                                           {"SECURED", "PAY_thereof_secured"},
                                           {"SECURITY_KIND", "PAY_kind_of_security"},
                                           {"D_KOKKU", "", {}, false},
                                           {"K_KOKKU", "", {}, false},
                                           {"D_TULEVIK", "", {}, false},
                                           {"D_0_1", "", {}, false},
                                           {"D_1_5", "", {}, false}});
    m_quPayablesFactsExp->onCalcFields = [this](zq::db::DataSet& ds) { quPayablesFactsExpCalcFields(ds); };
    m_quHRFactsExp = makeVkzDataSet(tr, "quHRFactsExp",
                                    {{"TIME_CUM", "TIME_CUM", kVkzTimeCum},
                                     {"CURRENCY", "CURRENCY"},
                                     {"OBJKL_KOOD", "COSTCENTER"},
                                     {"EMPLOYEE", "EMPLOYEE"},
                                     {"MEASURE_HR", "MEASURE_HR"},
                                     {"SUMMA", "Value", kVkzMoney}});
    // ALG_K_D and LOPP_K_D are credit minus debit, so a provision that is still held comes out
    // positive. All four amounts come ready from the statement, without a calc handler.
    m_quProvisionFactsExp = makeVkzDataSet(tr, "quProvisionFactsExp",
                                           {{"TIME_CUM", "TIME_CUM", kVkzTimeCum},
                                            {"CURRENCY", "CURRENCY"},
                                            {"SEGMENT", "SEGMENT"},
                                            {"MEASURE_DETAIL", "MEASURE_DETAIL"},
                                            {"ALG_K_D", "PRO_Opening", kVkzMoney},
                                            {"PRO_ALLOCATION", "PRO_Allocation", kVkzMoney},
                                            {"PRO_DEMAND", "PRO_Demand", kVkzMoney},
                                            {"LOPP_K_D", "PRO_Release", kVkzMoney}});

    // These are the datasets with a cost center column that may lack a value. The HR statement
    // already leaves out rows with a blank code, so the default does not come into play there.
    for (zq::db::QueryDataSet* ds :
         {m_quTootajadExp.get(), m_quSalesFactsExp.get(), m_quAccountingFactsExp.get(),
          m_quReceivablesFactsExp.get(), m_quHRFactsExp.get()})
        ds->fieldByName(QStringLiteral("OBJKL_KOOD")).onGetText = [this](Field& f, QString& t, bool d) {
            OnObjklGetText(f, t, d);
        };
    // The balance's absolute value in the shortest general form.
    m_quAccountingFactsExp->fieldByName(QStringLiteral("SALDO")).onGetText = [](Field& f, QString& t, bool) {
        // Without this check a null balance would go on to the conversion and be written as a
        // number.
        if (f.isNull()) {
            t.clear();
            return;
        }
        const double v = std::fabs(f.asFloat());
        // QString::number writes a point whatever the locale, so the point is replaced by the
        // separator from the format settings. The general format also drops trailing zeros: 100.00
        // becomes 100.
        t = QString::number(v, 'g', 15).replace(u'.', zq::util::getFormatSettings().decimalSeparator);
    };
}

// Runs for each row. The open amount is debits minus credits, and the aging columns then divide
// that net, not the gross debits. The pairs must go from the newest bucket to the oldest, because
// distributeVkzAging fills them in this order.
void TdmVKZAruSaksa::quReceivablesFactsExpCalcFields(zq::db::DataSet& ds) {
    const zq::Decimal net = vkzDec(ds, "D_KOKKU") - vkzDec(ds, "K_KOKKU");
    setVkzDec(ds, "REC_NET", net);
    distributeVkzAging(
        ds, net, "D_TULEVIK",
        {{"D_0_3", "REC_0_3"}, {"D_3_6", "REC_3_6"}, {"D_6_9", "REC_6_9"}, {"D_9_12", "REC_9_12"}}, "REC_12",
        "REC_UNDUE");
}

void TdmVKZAruSaksa::quPayablesFactsExpCalcFields(zq::db::DataSet& ds) {
    // In this dataset D_KOKKU holds the credits, so the result is what is owed to the supplier,
    // positive for an open debt. It is stored twice because the file has both a net and a total
    // column.
    const zq::Decimal net = vkzDec(ds, "D_KOKKU") - vkzDec(ds, "K_KOKKU");
    setVkzDec(ds, "REC_NET", net);
    setVkzDec(ds, "PAY_TOTAL", net);
    // Null stands for the missing undue column. The part not yet due is still taken off first, so
    // it cannot end up in the overdue columns.
    distributeVkzAging(ds, net, "D_TULEVIK", {{"D_0_1", "PAY_0_1"}, {"D_1_5", "PAY_1_5"}}, "PAY_5", nullptr);
}

// --- the writers -----------------------------------------------------------------

void TdmVKZAruSaksa::ExportKontenrahmenAttribute() {
    // The first day of the period decides between y and n in VALIDITY. It has to be set on each
    // run, because the statement is fixed and the dataset is used again.
    m_quKontoMapExp->setParam(QStringLiteral("PER_ALGUS"), m_perAlgus);
    exportAndLog(*m_quKontoMapExp, QStringLiteral("KON"), QStringLiteral("KontenrahmenAttribute.txt"));
}

void TdmVKZAruSaksa::ExportKontenrahmenHierarchie() {
    exportAndLog(*m_quKontoHierarhiaExp, QStringLiteral("KON"), QStringLiteral("KontenrahmenHierarchie.txt"));
}

void TdmVKZAruSaksa::ExportProdukteAttribute() {
    // NIMI_2 falls back to NIMI when it is null or only blanks, so the Translation column has a
    // text wherever the item has a name. ON_AKTIIVNE gives the validity, and any value other than
    // 1, null included, reads as n.
    QStringList sql{
        QStringLiteral("SELECT A.ART_ID, A.NIMI, COALESCE(NULLIF(TRIM(A.NIMI_2), ''), A.NIMI) AS NIMI_2, "
                       "IIF(A.ON_AKTIIVNE = 1, 'y', 'n') AS VALIDITY, CAST(NULL AS VARCHAR(1)) AS KUUP "
                       "FROM ARTIKKEL A ")};
    QString joiner = QStringLiteral("WHERE ");
    AddSoldItemCondition(QStringLiteral("A.ART_ID"), sql, joiner);
    sql << QStringLiteral(" ORDER BY A.ART_ID");
    // The pieces are joined without a separator, so each has to bring its own blanks.
    m_quArtiklidExp->setSql(sql.join(QString()));
    exportAndLog(*m_quArtiklidExp, QStringLiteral("PRO"), QStringLiteral("ProdukteAttribute.txt"));
}

void TdmVKZAruSaksa::ExportProdukteHierarchie() {
    // Items without a group are left out because they have no parent to hang under. This also
    // keeps the NOT test below from meeting a null group, for which it would be unknown and drop
    // the row.
    QStringList sql{
        QStringLiteral("SELECT A.ART_G_ID, A.ART_ID, A.NIMI, COALESCE(NULLIF(TRIM(A.NIMI_2), ''), "
                       "A.NIMI) AS NIMI_2 FROM ARTIKKEL A WHERE A.ART_G_ID IS NOT NULL ")};
    // Group numbers are whole numbers; an empty list leaves out nothing.
    const QString own = zq::util::FilterExprToSql(m_settings.PRO_OMA_ART_GRUPID, QStringLiteral("A.ART_G_ID"),
                                                  false, zq::util::fvkInteger);
    // The brackets make NOT cover the whole list, also when the criteria turn into several OR
    // terms. With no criteria the piece is skipped, as NOT () would not be valid SQL.
    if (!own.isEmpty())
        sql << QStringLiteral("AND NOT (") + own + QStringLiteral(") ");
    // This statement already has its WHERE, so the condition joins with AND from the start.
    QString joiner = QStringLiteral("AND ");
    AddSoldItemCondition(QStringLiteral("A.ART_ID"), sql, joiner);
    sql << QStringLiteral(" ORDER BY A.ART_G_ID, A.ART_ID");
    m_quMitteOmaArtExp->setSql(sql.join(QString()));
    exportAndLog(*m_quMitteOmaArtExp, QStringLiteral("PRO"), QStringLiteral("ProdukteHierarchie.txt"));
}

void TdmVKZAruSaksa::ExportKundenAttribute() {
    // The partner's full name also serves as its translation, so both columns carry the same text.
    QStringList sql{
        QStringLiteral("SELECT P.PART_ID, P.FULL_NAME, P.FULL_NAME AS TRANSLATION, P.RIIGI_KOOD, "
                       "CAST(NULL AS VARCHAR(1)) AS REGION, CAST(NULL AS VARCHAR(1)) AS POSTCODE, P.AADR, "
                       "P.PART_G_KOOD FROM PARTNER P WHERE P.TYYP_KOOD = 1 ")};
    QString joiner = QStringLiteral("AND ");
    AddActivePartnerCondition(QStringLiteral("P.PART_ID"), sql, joiner);
    sql << QStringLiteral(" ORDER BY P.PART_ID");
    m_quKliendidExp->setSql(sql.join(QString()));
    exportAndLog(*m_quKliendidExp, QStringLiteral("KUN"), QStringLiteral("KundenAttribute.txt"));
}

void TdmVKZAruSaksa::ExportEmployeeAttribute() {
    // Compared with TOOSUHTE_LOPP in the fixed statement, so it must be set anew for each period
    // before the export.
    m_quTootajadExp->setParam(QStringLiteral("PER_ALGUS"), m_perAlgus);
    exportAndLog(*m_quTootajadExp, QStringLiteral("EMP"), QStringLiteral("EmployeeAttribute.txt"));
}

void TdmVKZAruSaksa::ExportMappingIC() {
    // A partner with neither flag set counts as a customer (1) and not as a supplier (0). DEBITOR
    // repeats the customer flag and CREDITOR the supplier flag, so each pair must change together.
    QStringList sql{
        QStringLiteral("SELECT P.PART_ID, P.PART_ID AS ELEMENT, COALESCE(P.KLIENT, 1) AS KLIENT, "
                       "COALESCE(P.HANKIJA, 0) AS HANKIJA, COALESCE(P.KLIENT, 1) AS DEBITOR, "
                       "COALESCE(P.HANKIJA, 0) AS CREDITOR FROM PARTNER P WHERE P.TYYP_KOOD = 1 ")};
    QString joiner = QStringLiteral("AND ");
    AddActivePartnerCondition(QStringLiteral("P.PART_ID"), sql, joiner);
    sql << QStringLiteral(" ORDER BY P.PART_ID");
    m_quMappingICExp->setSql(sql.join(QString()));
    exportAndLog(*m_quMappingICExp, QStringLiteral("MAP"), QStringLiteral("MappingIC.txt"));
}

void TdmVKZAruSaksa::ExportMappingSC() {
    // The country list does not depend on the period, and both of its columns hold the same code.
    exportAndLog(*m_quRiigidExp, QStringLiteral("MAP"), QStringLiteral("MappingSC.txt"));
}

void TdmVKZAruSaksa::ExportSalesFacts() {
    // Gives 08_2010 for August 2010, the month padded to two digits. It is taken from Kuu and
    // Aasta while the rows are selected by m_perAlgus and m_perLopp, so the two must describe the
    // same month.
    const QString time = vkzSqlText(QStringLiteral("%1_%2").arg(Kuu, 2, 10, QLatin1Char('0')).arg(Aasta));
    // The inner SELECT settles the cost center of each row: the line's own code, then the
    // document's, then that of the agent's employee, with a blank counting as missing. The outer
    // one can then group by the result. The LEFT JOINs keep documents without an agent. If no code
    // is found the column stays null and OnObjklGetText shows the default. Material expenses are
    // multiplied by -1, so a cost of 80 is written as -80.00.
    const QString sql =
        QStringLiteral(
            "SELECT CAST(%1 AS VARCHAR(10)) AS PER_TIME, X.ART_ID, X.PART_ID, 'EUR' AS CURRENCY, "
            "X.OBJKL_KOOD, %2 AS LIST_PRICE, CAST(NULL AS VARCHAR(1)) AS DISCOUNT, CAST(NULL AS "
            "VARCHAR(1)) AS CASH_DISCOUNT, -1 * %3 AS MATERIAL_EXPENSES, CAST(NULL AS VARCHAR(1)) AS "
            "PRODUCTION_EXPENSES, CAST(NULL AS VARCHAR(1)) AS COMMISSION, CAST(NULL AS VARCHAR(1)) AS "
            "WAREHOUSING, CAST(NULL AS VARCHAR(1)) AS FREIGHT, SUM(X.KOGUS) AS QUANTITY FROM (SELECT "
            "R.ART_ID, H.PART_ID, COALESCE(NULLIF(TRIM(R.OBJKL_KOOD), ''), NULLIF(TRIM(H.OBJKL_KOOD), "
            "''), NULLIF(TRIM(I.OBJKL_KOOD), '')) AS OBJKL_KOOD, R.PVAL_KOOD, R.KOKKU_SOOD, "
            "R.SOETUS_VALJA, R.KOGUS FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = "
            "R.L_DOK_HEAD_ID LEFT JOIN PARTN_AGENDID AG ON AG.PART_ID = H.AGENT_ID LEFT JOIN "
            "ISIKU_KAARDID I ON I.I_K_ID = AG.I_K_ID AND I.STATE IN (0, 4) WHERE H.STATE = 0 AND "
            "H.MUUDAB_LADU = 1 AND H.TAHAB_LAEKUMIST = 1 AND H.DOK_KUUP BETWEEN %4 AND %5) X "
            "GROUP BY X.ART_ID, X.PART_ID, X.OBJKL_KOOD ORDER BY X.ART_ID, X.PART_ID, X.OBJKL_KOOD")
            .arg(time, EurSumSql(QStringLiteral("X.KOKKU_SOOD"), QStringLiteral("X.PVAL_KOOD")),
                 EurSumSql(QStringLiteral("X.SOETUS_VALJA"), QStringLiteral("X.PVAL_KOOD")),
                 dateLiteral(m_perAlgus), dateLiteral(m_perLopp));
    m_quSalesFactsExp->setSql(sql);
    exportAndLog(*m_quSalesFactsExp, QStringLiteral("SA"), QStringLiteral("SalesFacts.txt"));
}

void TdmVKZAruSaksa::ExportAccountingFacts() {
    // Debit minus credit in euro. The COALESCE is needed because a null on one side would make the
    // whole difference null, and HAVING would then drop the group.
    const QString saldo = QStringLiteral("COALESCE(%1, 0) - COALESCE(%2, 0)")
                              .arg(EurSumSql(QStringLiteral("R.D_SUM"), QStringLiteral("R.PVAL_KOOD")),
                                   EurSumSql(QStringLiteral("R.K_SUM"), QStringLiteral("R.PVAL_KOOD")));
    // A template filled in two steps. Here arg() replaces both %1 marks with the balance
    // expression, and %2 then becomes the lowest mark left, so the next arg() call fills in the
    // row condition. The inserted expression must therefore contain no percent sign followed by a
    // digit.
    const QString part =
        QStringLiteral(
            "SELECT R.OBJKL_KOOD, R.KONTO_NR, V.PART_ID, %1 AS SALDO FROM KANDE_READ R LEFT JOIN "
            "KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR LEFT JOIN PART_AK_VAST V ON V.AKG_ID = K.AKG_ID AND "
            "V.ALLKONTO_NR = R.ALLKONTO_NR WHERE R.STATE = 0 AND %2 GROUP BY R.OBJKL_KOOD, R.KONTO_NR, "
            "V.PART_ID HAVING %1 <> 0")
            .arg(saldo);
    // Accounts that are neither AKT nor PAS report only the movement within the period.
    const QString turnover =
        part.arg(QStringLiteral("TRIM(K.KT_KOOD) NOT IN ('AKT', 'PAS') AND R.KANDE_KUUP BETWEEN %1 AND %2")
                     .arg(dateLiteral(m_perAlgus), dateLiteral(m_perLopp)));
    // AKT and PAS accounts report the balance accumulated up to the last day, so there is no lower
    // date limit. With 500 carried from earlier and -200 in the period, the value is 300.
    const QString balance =
        part.arg(QStringLiteral("TRIM(K.KT_KOOD) IN ('AKT', 'PAS') AND R.KANDE_KUUP <= %1")
                     .arg(dateLiteral(m_perLopp)));
    // The two halves test opposite account types, so UNION ALL counts no entry twice. A balance of
    // zero cannot occur here, as HAVING has removed it; DEBIT_CREDIT is thus 1 for a debit and 0
    // for a credit balance.
    const QString sql =
        QStringLiteral("SELECT CAST(%1 AS VARCHAR(10)) AS TIME_DAY, 'EUR' AS CURRENCY, X.OBJKL_KOOD, "
                       "X.PART_ID, X.KONTO_NR, IIF(X.SALDO >= 0, 1, 0) AS DEBIT_CREDIT, X.SALDO "
                       "FROM (%2 UNION ALL %3) X ORDER BY X.KONTO_NR, X.OBJKL_KOOD, X.PART_ID")
            .arg(vkzSqlText(m_perLopp.toString(QStringLiteral("dd.MM.yyyy"))), turnover, balance);
    m_quAccountingFactsExp->setSql(sql);
    exportAndLog(*m_quAccountingFactsExp, QStringLiteral("BA"), QStringLiteral("AccountingFacts.txt"));
}

void TdmVKZAruSaksa::ExportReceivablesFacts() {
    // Without usable receivables accounts the writer returns before it has built a statement, so
    // neither the file nor its summary line is written.
    if (!checkAccounts(m_settings.RE_KONTOD, _("ReceivablesFacts arvutuskontod määramata")))
        return;
    const QString end = dateLiteral(m_perLopp);
    QStringList buckets;
    // Must match ReceivableBuckets in number and order, because the loop takes the names by a
    // counter without a check. A fifth range would read past the end of this array.
    const char* names[] = {"D_0_3", "D_3_6", "D_6_9", "D_9_12"};
    int i = 0;
    // The due date decides the bucket (both ends belong to it).
    for (const auto& [from, to] : ReceivableBuckets(m_perAlgus, m_perLopp))
        buckets << EurSumSql(QStringLiteral("IIF(R.RES_KUUP BETWEEN %1 AND %2, R.D_SUM, 0)")
                                 .arg(dateLiteral(from), dateLiteral(to)),
                             QStringLiteral("R.PVAL_KOOD")) +
                       QStringLiteral(" AS ") + QLatin1String(names[i++]);
    // The same difference that quReceivablesFactsExpCalcFields computes, needed in SQL as well so
    // that HAVING can drop groups before they reach the file.
    const QString net = QStringLiteral("(COALESCE(%1, 0) - COALESCE(%2, 0))")
                            .arg(EurSumSql(QStringLiteral("R.D_SUM"), QStringLiteral("R.PVAL_KOOD")),
                                 EurSumSql(QStringLiteral("R.K_SUM"), QStringLiteral("R.PVAL_KOOD")));
    // Customers appear only with a positive net: at -50 a customer is left out, while a group
    // without a partner is kept for any net but zero. The partner is looked up only through
    // accounts of group 1. IS_TRANS_BEFORE gets the period end as its date and the due date as its
    // limit, so D_TULEVIK sums debits due after the end; one due on the last day belongs to the
    // first bucket. All marks are filled by one arg() call, so a percent sign in the account
    // criteria is not taken for a mark.
    const QString sql =
        QStringLiteral(
            "SELECT CAST(%1 AS DATE) AS TIME_CUM, 'EUR' AS CURRENCY, R.OBJKL_KOOD, V.PART_ID, %2 AS "
            "D_KOKKU, %3 AS K_KOKKU, %4 AS D_TULEVIK, %5 FROM KANDE_READ R LEFT JOIN KONTOPLAAN K ON "
            "K.KONTO_NR = R.KONTO_NR AND K.AKG_ID = 1 LEFT JOIN PART_AK_VAST V ON V.AKG_ID = K.AKG_ID AND "
            "V.ALLKONTO_NR = R.ALLKONTO_NR WHERE R.STATE = 0 AND R.KANDE_KUUP <= %1%6 AND R.ALLKONTO_NR "
            "IS NOT NULL GROUP BY R.OBJKL_KOOD, V.PART_ID HAVING %7 > 0 OR (%7 <> 0 AND V.PART_ID IS "
            "NULL) ORDER BY V.PART_ID, R.OBJKL_KOOD")
            .arg(end, EurSumSql(QStringLiteral("R.D_SUM"), QStringLiteral("R.PVAL_KOOD")),
                 EurSumSql(QStringLiteral("R.K_SUM"), QStringLiteral("R.PVAL_KOOD")),
                 EurSumSql(QStringLiteral("IS_TRANS_BEFORE(R.D_SUM, %1, R.RES_KUUP)").arg(end),
                           QStringLiteral("R.PVAL_KOOD")),
                 buckets.join(QStringLiteral(", ")),
                 accountCondition(m_settings.RE_KONTOD, QStringLiteral("R.KONTO_NR")), net);
    m_quReceivablesFactsExp->setSql(sql);
    exportAndLog(*m_quReceivablesFactsExp, QStringLiteral("RE"), QStringLiteral("ReceivablesFacts.txt"));
}

void TdmVKZAruSaksa::ExportPayablesFacts() {
    // As with the receivables, missing accounts end this writer without a file.
    if (!checkAccounts(m_settings.PA_KONTOD, _("PayablesFacts arvutuskontod määramata")))
        return;
    const QString end = dateLiteral(m_perLopp);
    QStringList buckets;
    // One name for each range of PayableBuckets, newest first, taken by the counter without a
    // check.
    const char* names[] = {"D_0_1", "D_1_5"};
    int i = 0;
    // Sums credits where the receivables sum debits, since a debt to a supplier arises on the
    // credit side.
    for (const auto& [from, to] : PayableBuckets(m_perAlgus, m_perLopp))
        buckets << EurSumSql(QStringLiteral("IIF(R.RES_KUUP BETWEEN %1 AND %2, R.K_SUM, 0)")
                                 .arg(dateLiteral(from), dateLiteral(to)),
                             QStringLiteral("R.PVAL_KOOD")) +
                       QStringLiteral(" AS ") + QLatin1String(names[i++]);
    // Credit minus debit, the reverse of the receivables. HAVING tests it for any value but zero,
    // so a supplier that was overpaid also gets a row, with a negative net.
    const QString net = QStringLiteral("(COALESCE(%1, 0) - COALESCE(%2, 0))")
                            .arg(EurSumSql(QStringLiteral("R.K_SUM"), QStringLiteral("R.PVAL_KOOD")),
                                 EurSumSql(QStringLiteral("R.D_SUM"), QStringLiteral("R.PVAL_KOOD")));
    // The supplier is found in the sub-account group of the account itself:
    // payables accounts keep their suppliers in groups of their own.
    const QString sql =
        QStringLiteral(
            "SELECT CAST(%1 AS DATE) AS TIME_CUM, 'EUR' AS CURRENCY, V.PART_ID, CAST(NULL AS VARCHAR(1)) "
            "AS SEGMENT, CAST(NULL AS VARCHAR(1)) AS MEASURE_DETAIL, CAST(NULL AS VARCHAR(1)) AS SECURED, "
            "CAST(NULL AS VARCHAR(1)) AS SECURITY_KIND, %2 AS D_KOKKU, %3 AS K_KOKKU, %4 AS D_TULEVIK, %5 "
            "FROM KANDE_READ R LEFT JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR LEFT JOIN PART_AK_VAST V "
            "ON V.AKG_ID = K.AKG_ID AND V.ALLKONTO_NR = R.ALLKONTO_NR WHERE R.STATE = 0 AND "
            "R.KANDE_KUUP <= %1%6 AND R.ALLKONTO_NR IS NOT NULL GROUP BY V.PART_ID HAVING %7 <> 0 "
            "ORDER BY V.PART_ID")
            .arg(end, EurSumSql(QStringLiteral("R.K_SUM"), QStringLiteral("R.PVAL_KOOD")),
                 EurSumSql(QStringLiteral("R.D_SUM"), QStringLiteral("R.PVAL_KOOD")),
                 EurSumSql(QStringLiteral("IS_TRANS_BEFORE(R.K_SUM, %1, R.RES_KUUP)").arg(end),
                           QStringLiteral("R.PVAL_KOOD")),
                 buckets.join(QStringLiteral(", ")),
                 accountCondition(m_settings.PA_KONTOD, QStringLiteral("R.KONTO_NR")), net);
    m_quPayablesFactsExp->setSql(sql);
    exportAndLog(*m_quPayablesFactsExp, QStringLiteral("PA"), QStringLiteral("PayablesFacts.txt"));
}

void TdmVKZAruSaksa::ExportHRFacts() {
    if (!checkAccounts(m_settings.HR_KONTOD, _("Human_ResoucesFacts arvutuskontod määramata")))
        return;
    // Debit minus credit, so a cost booked as a debit is positive. The expression is used both as
    // the value and in HAVING, where it removes cost centers whose entries cancel out.
    const QString summa = QStringLiteral("COALESCE(%1, 0) - COALESCE(%2, 0)")
                              .arg(EurSumSql(QStringLiteral("R.D_SUM"), QStringLiteral("R.PVAL_KOOD")),
                                   EurSumSql(QStringLiteral("R.K_SUM"), QStringLiteral("R.PVAL_KOOD")));
    // Entries are summed per cost center, and the employee is then found by that code: the one
    // with the lowest I_K_ID among those who share it, or null if nobody has it. Only entries of
    // the period count, unlike the balances of the receivables and payables, which reach back
    // without limit.
    const QString sql =
        QStringLiteral(
            "SELECT CAST(%1 AS DATE) AS TIME_CUM, 'EUR' AS CURRENCY, R.OBJKL_KOOD, (SELECT FIRST 1 "
            "I.I_K_ID FROM ISIKU_KAARDID I WHERE I.STATE IN (0, 4) AND I.OBJKL_KOOD = R.OBJKL_KOOD ORDER "
            "BY I.I_K_ID) AS EMPLOYEE, CAST(NULL AS VARCHAR(1)) AS MEASURE_HR, %2 AS SUMMA FROM "
            "KANDE_READ R WHERE R.STATE = 0 AND R.KANDE_KUUP BETWEEN %3 AND %1%4 AND R.OBJKL_KOOD IS NOT "
            "NULL AND TRIM(R.OBJKL_KOOD) <> '' GROUP BY R.OBJKL_KOOD HAVING %2 <> 0 ORDER BY R.OBJKL_KOOD")
            .arg(dateLiteral(m_perLopp), summa, dateLiteral(m_perAlgus),
                 accountCondition(m_settings.HR_KONTOD, QStringLiteral("R.KONTO_NR")));
    m_quHRFactsExp->setSql(sql);
    exportAndLog(*m_quHRFactsExp, QStringLiteral("HR"), QStringLiteral("Human_ResoucesFacts.txt"));
}

void TdmVKZAruSaksa::ExportProvisionsFacts() {
    const QString start = dateLiteral(m_perAlgus);
    const QString end = dateLiteral(m_perLopp);
    // Balances before a limit as the ledger reports take them: the entry
    // date first, the limit second. The release is the balance at the end
    // of the period (rows before the day after it).
    const QString endLimit = dateLiteral(m_perLopp.addDays(1));
    // Builds credit minus debit of the entries dated before the limit. Called with the first day
    // it gives the opening balance, so an entry of 1 August is not part of the August opening.
    // Called with endLimit, 1 September, it includes the entries of 31 August.
    auto balanceBefore = [&](const QString& limit) {
        return QStringLiteral("%1 - %2").arg(
            EurSumSql(QStringLiteral("IS_TRANS_BEFORE(R.K_SUM, R.KANDE_KUUP, %1)").arg(limit),
                      QStringLiteral("R.PVAL_KOOD")),
            EurSumSql(QStringLiteral("IS_TRANS_BEFORE(R.D_SUM, R.KANDE_KUUP, %1)").arg(limit),
                      QStringLiteral("R.PVAL_KOOD")));
    };
    // Picks by the due date, while the two balances go by the entry date. The column name goes
    // into the SQL unquoted, so it must be a fixed name such as K_SUM or D_SUM.
    auto dueWithin = [&](const char* column) {
        return EurSumSql(QStringLiteral("IIF(R.RES_KUUP BETWEEN %1 AND %2, R.%3, 0)")
                             .arg(start, end, QLatin1String(column)),
                         QStringLiteral("R.PVAL_KOOD"));
    };
    // Without a GROUP BY the aggregates return exactly one row, so the file gets a data row even
    // if no entry matches. The accounts are fixed in the statement and not taken from the
    // settings, which is why this writer makes no checkAccounts call. The condition on KANDE_KUUP
    // applies to all four amounts: an entry dated after the period is ignored even if its due date
    // lies within it.
    const QString sql =
        QStringLiteral(
            "SELECT CAST(%1 AS DATE) AS TIME_CUM, 'EUR' AS CURRENCY, CAST(NULL AS VARCHAR(1)) AS SEGMENT, "
            "CAST(NULL AS VARCHAR(1)) AS MEASURE_DETAIL, %2 AS ALG_K_D, %3 AS PRO_ALLOCATION, %4 AS "
            "PRO_DEMAND, %5 AS LOPP_K_D FROM KANDE_READ R WHERE R.STATE = 0 AND R.KANDE_KUUP <= %1 AND "
            "R.KONTO_NR IN ('246', '24601', '24602', '24603', '24604', '24605', '2463', '2464')")
            .arg(end, balanceBefore(start), dueWithin("K_SUM"), dueWithin("D_SUM"), balanceBefore(endLimit));
    m_quProvisionFactsExp->setSql(sql);
    exportAndLog(*m_quProvisionFactsExp, QStringLiteral("PR"), QStringLiteral("ProvisionsFacts.txt"));
}

} // namespace zq::tax
