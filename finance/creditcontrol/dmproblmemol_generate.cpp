// Generation of a memo from the journal and the contract register.
#include "finance/creditcontrol/dmproblmemol.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

#include <QRegularExpression>

namespace zq::creditcontrol {

using zq::db::Query;
using zq::util::EZQError;

namespace {

// Tolerance for what is left of a debt. CalcVolaPaevad and FillVolasArved treat a rest below it as
// used up, so a rounding crumb from currency conversion neither pulls in one more entry nor adds a
// remainder row.
const zq::Decimal kHalfCent(5, 3);
// Name of the row FillVolasArved adds for the part of a debt that the entries it read do not
// cover.
const QString kEarlierDebts = QStringLiteral("Varasemad võlad (ilma arveta graafikupunktid jms)");

// Null or unconvertible values become zero. The balance subselects give null for a contract
// without entries, and addObligation relies on reading that as a zero balance.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// A stored account list is a plain list only when it holds nothing but
// account numbers, semicolons and blanks.
bool isPlainAccountList(const QString& text) {
    // The pattern needs at least one character, so an empty text is not a plain list. Text that
    // passes goes into the statement unquoted in KontoFilterOf, so a character added to this class
    // would reach the SQL as it stands. A list like "; ;" passes although it names no account;
    // KontoFilterOf handles that case.
    static const QRegularExpression plain(QStringLiteral("^[0-9;\\s]+$"));
    return plain.match(text).hasMatch();
}

// Signs that make a stored text a filter expression instead of a list of accounts. A single dot
// does not count, two in a row do.
bool hasOperators(const QString& text) {
    return text.contains(u'<') || text.contains(u'>') || text.contains(u'=') || text.contains(u'^') ||
           text.contains(QStringLiteral(".."));
}

// Skips nulls and empty strings, so the field of a freshly appended row keeps what the append gave
// it. A numeric zero is a value and is written.
void setIfNotNull(zq::db::DataSet& ds, const QString& field, const QVariant& v) {
    if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        ds.setValue(field, v);
}

} // namespace

// With raise set, a missing or blank parameter leaves by exception, so such callers need not look
// at the result. Without it the message goes to the user dialogs, false is returned and condition
// stays untouched; the caller must then not use condition.
bool TdmProblMemoL::BuildKontoFilter(const QString& paramName, const QString& prefix, bool raise,
                                     QString& condition) {
    QString value;
    const bool exists = m_dm.settings().GetSetupParamStr(paramName, value, QString());
    value = value.trimmed();
    // An empty list would leave the statements without a condition: it is
    // as good as no parameter at all.
    if (!exists || value.isEmpty()) {
        const QString text = QStringLiteral("Parameeter '") + paramName + QStringLiteral("' määramata");
        if (raise)
            throw EZQError(text);
        zq::util::getUserDialogs().Error(text, QStringLiteral("Viga"));
        return false;
    }
    // The trimmed text is passed on, so blanks around the stored value do not influence which of
    // the two filter forms is chosen.
    condition = KontoFilterOf(value, prefix);
    return true;
}

// Builds the account condition in one of two forms. A plain list with a prefix becomes a numeric
// IN list: "1210; 1220;" with prefix "KANDE_READ.ALLKONTO_NR = 7" gives "KANDE_READ.ALLKONTO_NR =
// 7 AND CAST(KANDE_READ.KONTO_NR AS INTEGER) IN (1210,1220)". Other texts, and calls without a
// prefix, go through the filter converter.
QString TdmProblMemoL::KontoFilterOf(const QString& value, const QString& prefix) {
    if (prefix.isEmpty() || hasOperators(value) || !isPlainAccountList(value)) {
        // The converter quotes every value, so a stored text is only ever
        // compared with, never run.
        QString condition =
            u'(' + zq::util::FilterExprToSql(value, QStringLiteral("KANDE_READ.KONTO_NR"), true) + u')';
        // The converted expression is already in brackets at this point, so an OR inside it cannot
        // escape the AND with the prefix or with the conditions callers append later.
        if (!prefix.isEmpty())
            condition += QStringLiteral(" AND ") + prefix;
        return condition;
    }
    QStringList accounts;
    // Blank elements are dropped, since "1210;;1220" or a trailing semicolon would otherwise leave
    // a stray comma in the IN list.
    for (const QString& a : value.split(u';', Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            accounts << a.trimmed();
    // The list held separators and blanks but no account. An empty IN () is not valid SQL, so a
    // condition that matches no row takes its place.
    if (accounts.isEmpty())
        return QStringLiteral("1 = 0");
    return prefix + QStringLiteral(" AND CAST(KANDE_READ.KONTO_NR AS INTEGER) IN (") + accounts.join(u',') +
           u')';
}

// Read from the head row, so GenerateMemo has to write VAL_KOOD before a statement binds
// :MEMO_VAL; the contract, security, surety, receipt and overdue queries take their currency from
// here.
QString TdmProblMemoL::memoVal() const {
    return m_quHead->fieldByName(QStringLiteral("VAL_KOOD")).asString();
}

int TdmProblMemoL::allkontoNr() const {
    return m_quHead->fieldByName(QStringLiteral("ALLKONTO_NR")).asInteger();
}

// The memo currency is the bound parameter :MEMO_VAL of every statement.
QString TdmProblMemoL::debitSql() const {
    // EsitusTanaseKursiga decides which date goes to the conversion: today for all entries, or the
    // entry's own KANDE_KUUP. The result must be an aggregate, because callers use it beside GROUP
    // BY columns and in HAVING. The cast gives the parameter a type where no column is there to
    // infer it from.
    return zq::ledger::TdmZQMainData::EsitusSumSql(
        EsitusTanaseKursiga ? QStringLiteral("CURRENT_DATE") : QStringLiteral("KANDE_READ.KANDE_KUUP"),
        QStringLiteral("KANDE_READ.PVAL_KOOD"), QStringLiteral("CAST(:MEMO_VAL AS VARCHAR(3))"),
        QStringLiteral("KANDE_READ.D_SUM"), true);
}

QString TdmProblMemoL::creditSql() const {
    // Has to use the same date and currency arguments as debitSql, since FillVolasArved subtracts
    // this amount from that one.
    return zq::ledger::TdmZQMainData::EsitusSumSql(
        EsitusTanaseKursiga ? QStringLiteral("CURRENT_DATE") : QStringLiteral("KANDE_READ.KANDE_KUUP"),
        QStringLiteral("KANDE_READ.PVAL_KOOD"), QStringLiteral("CAST(:MEMO_VAL AS VARCHAR(3))"),
        QStringLiteral("KANDE_READ.K_SUM"), true);
}

QString TdmProblMemoL::balanceSql() const {
    // Combines debit and credit into a single value. It serves as the scalar subselect of
    // contractsSql and as a HAVING condition in FillVolasArved, so it must yield one value for a
    // group of entries.
    return zq::ledger::TdmZQMainData::EsitusSaldoSql(
        EsitusTanaseKursiga ? QStringLiteral("CURRENT_DATE") : QStringLiteral("KANDE_READ.KANDE_KUUP"),
        QStringLiteral("KANDE_READ.PVAL_KOOD"), QStringLiteral("CAST(:MEMO_VAL AS VARCHAR(3))"),
        QStringLiteral("KANDE_READ.D_SUM"), QStringLiteral("KANDE_READ.K_SUM"));
}

QString TdmProblMemoL::convertedSql(const QString& valColumn, const QString& amountColumn) const {
    // Converts a register amount at today's date, whatever EsitusTanaseKursiga says. It works on
    // one row; a caller that wants a total wraps it in SUM, as addSecurities does for the
    // mortgages.
    return QStringLiteral("ESITUS_SUM(CURRENT_DATE, ") + valColumn +
           QStringLiteral(", CAST(:MEMO_VAL AS VARCHAR(3)), ") + amountColumn + u')';
}

QString TdmProblMemoL::contractCondition(int lepingId) const {
    // An id below 1 stands for entries without a contract: 0 gives IS NULL, 57 gives "= 57". The
    // id is part of the text, so statements built with it differ from contract to contract.
    return lepingId < 1 ? QStringLiteral("KANDE_READ.LEPING_ID IS NULL")
                        : QStringLiteral("KANDE_READ.LEPING_ID = ") + QString::number(lepingId);
}

QString TdmProblMemoL::contractsSql(bool twoLevels, const QString& l, const QString& d1,
                                    const QString& d2) const {
    // Makes a correlated subselect: the balance of the outer row's contract on the accounts of
    // cond, up to the memo date. The declared QString return type matters if string concatenation
    // is set to yield a QStringBuilder, which would keep references to temporaries that are gone
    // after the return.
    auto balance = [this](const QString& cond) -> QString {
        return QStringLiteral("(SELECT ") + balanceSql() +
               QStringLiteral(" FROM KANDE_READ WHERE KANDE_READ.STATE = 0 AND KANDE_READ.KANDE_KUUP <= "
                              "CAST(:KUUPAEV AS DATE) AND KANDE_READ.LEPING_ID = LEPING_ISE.LEPING_ID AND ") +
               cond + u')';
    };
    QString sql =
        QStringLiteral("SELECT LEPING_ISE.LEPING_ID, LEPING.NIMI, LEPING_ISE.VIITE_NR, "
                       "LEPING_ISE.VERSIOON_L, LEPING_ISE.STATE, LEPING_ISE.LEPINGU_KUUP, "
                       "LEPING_ISE.JOUST_KUUP, LEPING_ISE.TYHIST_KUUP, ") +
        convertedSql(QStringLiteral("LEPING_ISE.GRAAF_VAL"), QStringLiteral("LEPING_ISE.LAENUSUMMA")) +
        QStringLiteral(" AS LAENUSUMMA, LEPING_ISE.LEPINGU_KLASS, LEPING_ISE.LEPINGU_LIIK_NIMI, ") +
        balance(l) + QStringLiteral(" AS LAENU_JAAK_RMTP, ") + balance(d1) +
        QStringLiteral(" AS LEPINGU_SALDO");
    // The column LEPINGU_SALDO_2 exists only with two levels, so addObligation must get the same
    // flag as this method before it asks for that column.
    if (twoLevels)
        sql += QStringLiteral(", ") + balance(d2) + QStringLiteral(" AS LEPINGU_SALDO_2");
    // Takes the partner's contracts in states 0 and 4 that have a JOUST_KUUP. Cancelled ones are
    // not filtered out here; addObligation marks them in the description. The order here is the
    // order in which obligations are appended to the memo.
    sql += QStringLiteral(" FROM LEPING_ISE JOIN LEPING ON LEPING.LEPING_ID = LEPING_ISE.LEPING_ID "
                          "WHERE LEPING_ISE.STATE IN (0, 4) AND LEPING_ISE.JOUST_KUUP IS NOT NULL "
                          "AND LEPING_ISE.PART_ID = :PART_ID "
                          "ORDER BY LEPING_ISE.LEPINGU_KLASS, LEPING.NIMI, LEPING_ISE.LEPING_ID");
    return sql;
}

// Works in a fixed order: the head is filled and posted, the account conditions are built from the
// settings, the partner's contracts become obligations with their details, and the receipts come
// last. The head must be on its row and hold its currency before any of the queries run.
void TdmProblMemoL::GenerateMemo(const TProblMemoGenData& data) {
    zq::db::DataSet& head = *m_quHead;
    // A head that is already being inserted or edited stays in that state; a second edit call is
    // made only for a row at rest.
    if (!head.isEditing())
        head.edit();
    head.setValue(QStringLiteral("PART_ID"), data.PART_ID);
    head.setValue(QStringLiteral("PART_NIMI"), data.PART_NIMI);
    head.setValue(QStringLiteral("ALLKONTO_NR"), data.ALLKONTO_NR);
    head.setValue(QStringLiteral("KUUPAEV"), data.KUUPAEV);
    // From here on, optional values are written only when given, so an empty text or an id of 0
    // leaves what the head already holds.
    if (!data.KONTO_NR.isEmpty())
        head.setValue(QStringLiteral("KONTO_NR"), data.KONTO_NR);
    // The memo is kept in the base currency valid on its own date, not on today's. memoVal reads
    // this field back for the statements below.
    head.setValue(QStringLiteral("VAL_KOOD"), zq::maindata::TCurrency::GetBaasValuuta(data.KUUPAEV));
    if (data.AGENT_ID > 0) {
        head.setValue(QStringLiteral("AGENT_ID"), data.AGENT_ID);
        head.setValue(QStringLiteral("AGENT_NIMI"), data.AGENT_NIMI);
    }
    if (data.LAEK_PROB_ID > 0)
        head.setValue(QStringLiteral("LAEK_PROB_ID"), data.LAEK_PROB_ID);
    if (!data.KOMMENTAARID.isEmpty())
        head.setValue(QStringLiteral("KOMMENTAARID"), data.KOMMENTAARID);
    if (!data.TEGEVUSKAVA.isEmpty())
        head.setValue(QStringLiteral("TEGEVUSKAVA"), data.TEGEVUSKAVA);
    head.post();

    // Ties the account conditions to this partner's ALLKONTO_NR. As the prefix is not empty, plain
    // account lists take the numeric IN form in KontoFilterOf.
    const QString prefix = QStringLiteral("KANDE_READ.ALLKONTO_NR = ") + QString::number(data.ALLKONTO_NR);
    QString l, o, a, d1, d2;
    // The three lists are required, so raise is true and the results need no check. l gives the
    // loan balance, o the overdue debt and the receipts, a the invoices when there is a single
    // debt level.
    BuildKontoFilter(QStringLiteral("LEPINGUJAAGID"), prefix, true, l);
    BuildKontoFilter(QStringLiteral("VOLAKONTOD_YLE_AJA"), prefix, true, o);
    BuildKontoFilter(QStringLiteral("VOLAKONTOD_ARVE_ESITATUD"), prefix, true, a);
    QString level1, level2;
    // Two levels are used only when both parameters exist and are not blank. With just
    // VOLAKONTOD_YLE_AJA_1 filled in, the memo falls back to the single list VOLAKONTOD_YLE_AJA.
    const bool twoLevels =
        m_dm.settings().GetSetupParamStr(QStringLiteral("VOLAKONTOD_YLE_AJA_1"), level1, QString()) &&
        m_dm.settings().GetSetupParamStr(QStringLiteral("VOLAKONTOD_YLE_AJA_2"), level2, QString()) &&
        !level1.trimmed().isEmpty() && !level2.trimmed().isEmpty();
    if (twoLevels) {
        BuildKontoFilter(QStringLiteral("VOLAKONTOD_YLE_AJA_1"), prefix, true, d1);
        BuildKontoFilter(QStringLiteral("VOLAKONTOD_YLE_AJA_2"), prefix, true, d2);
    } else {
        // d2 stays empty in this branch; contractsSql and addObligation touch it only when
        // twoLevels is set.
        d1 = o;
    }
    // With two levels, the first level's debt is explained by entries on its own accounts. With
    // one level, the debt is measured on the overdue accounts but split over the entries of
    // VOLAKONTOD_ARVE_ESITATUD.
    const QString invoiceCond1 = twoLevels ? d1 : a;

    const QString val = memoVal();
    Query contracts(*m_trMemo, contractsSql(twoLevels, l, d1, d2));
    contracts.setParam(QStringLiteral("MEMO_VAL"), val);
    contracts.setParam(QStringLiteral("KUUPAEV"), data.KUUPAEV);
    contracts.setParam(QStringLiteral("PART_ID"), data.PART_ID);
    contracts.open();
    while (contracts.next())
        addObligation(contracts, twoLevels, invoiceCond1, d1, d2, data.KUUPAEV);
    contracts.close();
    // Receipts are looked up on VOLAKONTOD_YLE_AJA in both cases, which is why that parameter is
    // required even when the two level parameters are set.
    addReceipts(o, data.KUUPAEV);
}

void TdmProblMemoL::addObligation(Query& c, bool twoLevels, const QString& invoiceCond1, const QString& d1,
                                  const QString& d2, const QDate& date) {
    const zq::Decimal saldo = decimalOf(c.value(QStringLiteral("LEPINGU_SALDO")));
    const zq::Decimal saldo2 =
        twoLevels ? decimalOf(c.value(QStringLiteral("LEPINGU_SALDO_2"))) : zq::Decimal();
    const zq::Decimal jaak = decimalOf(c.value(QStringLiteral("LAENU_JAAK_RMTP")));
    // A contract with no debt and no loan balance gives no obligation. Negative balances pass: a
    // saldo of -20 yields a row with VOLA_SUMMA -20, while CalcVolaPaevad returns 0 days and
    // FillVolasArved adds no invoices for it.
    if (saldo.isZero() && saldo2.isZero() && jaak.isZero())
        return;
    const int lepingId = c.value(QStringLiteral("LEPING_ID")).toInt();
    const QString nr = c.value(QStringLiteral("NIMI")).toString();
    QString selgitus =
        c.value(QStringLiteral("LEPINGU_LIIK_NIMI")).toString() + QStringLiteral(", ") +
        c.value(QStringLiteral("LEPINGU_KUUP")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (!c.isNull(c.fieldIndex(QStringLiteral("TYHIST_KUUP"))))
        selgitus += QStringLiteral(" (lõpetatud)");
    int paevi = CalcVolaPaevad(lepingId, d1, saldo, date);
    // The obligation shows the longer delay of the two levels: 12 and 45 days give 45.
    if (twoLevels)
        paevi = std::max(paevi, CalcVolaPaevad(lepingId, d2, saldo2, date));

    zq::db::DataSet& k = *m_quKohust;
    // The securities and sureties added below write no link to the obligation themselves, so this
    // row must be posted and stay current before they are appended.
    k.append();
    k.setValue(QStringLiteral("LEPING_ID"), lepingId);
    k.setValue(QStringLiteral("LEPINGU_NR"), nr.left(100));
    k.setValue(QStringLiteral("SELGITUS"), selgitus.left(250));
    k.setValue(QStringLiteral("LEPINGU_JAAK"), jaak.toVariant());
    // saldo2 is zero with a single level, so the sum is right in both cases.
    k.setValue(QStringLiteral("VOLA_SUMMA"), (saldo + saldo2).toVariant());
    k.setValue(QStringLiteral("VOLAPAEVADE_ARV"), paevi);
    k.post();

    FillVolasArved(lepingId, nr, saldo, date, invoiceCond1);
    if (twoLevels) {
        FillVolasArved(lepingId, nr, saldo2, date, d2);
        // The two fills append one after the other, each from its newest due date down. Reopening
        // reads the rows again in the order of the dataset's own statement.
        m_quArved->close();
        m_quArved->open();
    }
    const int versioon = c.value(QStringLiteral("VERSIOON_L")).toInt();
    const int state = c.value(QStringLiteral("STATE")).toInt();
    // Taken after the obligation is posted and before its details, so the comparison below reacts
    // only to rows added for this contract: 3 before and 5 after leads to a refresh, 3 and 3 does
    // not.
    const int before = m_quTagatised->recordCount() + m_quKaendused->recordCount();
    addSecurities(lepingId, versioon, state);
    addSureties(lepingId, versioon);
    // The totals the database keeps show once the row is read again.
    if (m_quTagatised->recordCount() + m_quKaendused->recordCount() > before)
        m_quKohust->refreshRecord();
}

void TdmProblMemoL::addSecurities(int lepingId, int versioon, int state) {
    // Sums the mortgages on the outer row's object for one holder kind, converting each from its
    // own currency before adding. An object without such mortgages gives null, which setIfNotNull
    // later leaves out. As a subselect it does not multiply the object rows the way a join would.
    auto hypothecs = [this](int holder) -> QString {
        return QStringLiteral("(SELECT SUM(") +
               convertedSql(QStringLiteral("OBJ_HYPOTEEGID.VAL_KOOD"),
                            QStringLiteral("OBJ_HYPOTEEGID.HYPOT_SUMMA")) +
               QStringLiteral(") FROM OBJ_HYPOTEEGID WHERE OBJ_HYPOTEEGID.OBJEKT_ID = OBJEKTID.OBJEKT_ID AND "
                              "OBJ_HYPOTEEGID.HYPOT_PIDAJA_LIIK = ") +
               QString::number(holder) + u')';
    };
    // The link rows are matched on contract, version and state together, so objects tied to
    // another version of the same contract stay out. Holder kinds 0, 1 and 2 supply HYP_TEISTELE,
    // HYP_MEILE and HYP_PANGALE in that order.
    Query q(
        *m_trMemo,
        QStringLiteral("SELECT OBJEKTID.OBJEKT_ID, OBJEKTID.OBJEKT_NIMI, OBJEKTID.OBJEKT_AADR, ") +
            convertedSql(QStringLiteral("OBJEKTID.VAL_KOOD"), QStringLiteral("OBJEKTID.OBJEKT_SUMMA")) +
            QStringLiteral(" AS OBJEKT_SUMMA, ") +
            convertedSql(QStringLiteral("OBJEKTID.VAL_KOOD"),
                         QStringLiteral("OBJEKTID.OBJEKT_KIIRREAL_VAARTUS")) +
            QStringLiteral(" AS OBJEKT_KIIRREAL_VAARTUS, ") + hypothecs(0) +
            QStringLiteral(" AS HYP_TEISTELE, ") + hypothecs(1) + QStringLiteral(" AS HYP_MEILE, ") +
            hypothecs(2) +
            QStringLiteral(" AS HYP_PANGALE FROM LEPINGU_OBJEKTID "
                           "JOIN OBJEKTID ON OBJEKTID.OBJEKT_ID = LEPINGU_OBJEKTID.OBJEKT_ID "
                           "LEFT JOIN LEP_SEOS_LIIK ON LEP_SEOS_LIIK.LEP_SEOS_LIIK_ID = "
                           "LEPINGU_OBJEKTID.LEP_SEOS_LIIK_ID "
                           "WHERE LEPINGU_OBJEKTID.LEPING_ID = :LEPING_ID AND LEPINGU_OBJEKTID.VERSIOON_L = "
                           ":VERSIOON_L AND LEPINGU_OBJEKTID.STATE = :STATE "
                           "ORDER BY LEPINGU_OBJEKTID.LEP_OBJ_ID"));
    q.setParam(QStringLiteral("MEMO_VAL"), memoVal());
    q.setParam(QStringLiteral("LEPING_ID"), lepingId);
    q.setParam(QStringLiteral("VERSIOON_L"), versioon);
    q.setParam(QStringLiteral("STATE"), state);
    q.open();
    while (q.next()) {
        zq::db::DataSet& t = *m_quTagatised;
        t.append();
        setIfNotNull(t, QStringLiteral("OBJEKT_ID"), q.value(QStringLiteral("OBJEKT_ID")));
        setIfNotNull(t, QStringLiteral("OBJEKT_NIMI"), q.value(QStringLiteral("OBJEKT_NIMI")));
        setIfNotNull(t, QStringLiteral("OBJEKT_AADR"), q.value(QStringLiteral("OBJEKT_AADR")));
        setIfNotNull(t, QStringLiteral("OBJEKT_SUMMA"), q.value(QStringLiteral("OBJEKT_SUMMA")));
        setIfNotNull(t, QStringLiteral("OBJEKT_KIIRREAL_VAARTUS"),
                     q.value(QStringLiteral("OBJEKT_KIIRREAL_VAARTUS")));
        setIfNotNull(t, QStringLiteral("HYPOTEEK_TEISTELE"), q.value(QStringLiteral("HYP_TEISTELE")));
        setIfNotNull(t, QStringLiteral("HYPOTEEK_MEILE"), q.value(QStringLiteral("HYP_MEILE")));
        setIfNotNull(t, QStringLiteral("HYPOTEEK_PANGALE"), q.value(QStringLiteral("HYP_PANGALE")));
        t.post();
    }
}

void TdmProblMemoL::addSureties(int lepingId, int versioon) {
    // Both outer joins keep a surety whose contract or contract version is not found; its name,
    // value or guarantor are then null. The join on VERSIOON picks the version recorded with the
    // surety, not the latest one.
    Query q(
        *m_trMemo,
        QStringLiteral("SELECT LEP_KAENDUSED.KAENDUS_LEPING_ID, LEPING.NIMI AS KAENDUS_LEPINGU_NR, ") +
            convertedSql(QStringLiteral("LEPING_ISE.GRAAF_VAL"), QStringLiteral("LEPING_ISE.LAENUSUMMA")) +
            QStringLiteral(" AS VAARTUS, CAST(LEPING_ISE.PART_NIMI AS VARCHAR(200)) AS KAENDAJA "
                           "FROM LEP_KAENDUSED LEFT JOIN LEPING_ISE ON LEPING_ISE.LEPING_ID = "
                           "LEP_KAENDUSED.KAENDUS_LEPING_ID AND LEPING_ISE.VERSIOON = "
                           "LEP_KAENDUSED.KAENDUS_VERSIOON_L "
                           "LEFT JOIN LEPING ON LEPING.LEPING_ID = LEP_KAENDUSED.KAENDUS_LEPING_ID "
                           "WHERE LEP_KAENDUSED.LEPING_ID = :LEPING_ID AND LEP_KAENDUSED.VERSIOON_L = "
                           ":VERSIOON_L ORDER BY LEP_KAENDUSED.LEP_KAENDUS_ID"));
    q.setParam(QStringLiteral("MEMO_VAL"), memoVal());
    q.setParam(QStringLiteral("LEPING_ID"), lepingId);
    q.setParam(QStringLiteral("VERSIOON_L"), versioon);
    q.open();
    while (q.next()) {
        zq::db::DataSet& s = *m_quKaendused;
        s.append();
        // The select aliases equal the target field names, so one name serves for reading and
        // writing. Renaming an alias in the statement breaks this loop.
        for (const char* f : {"KAENDUS_LEPING_ID", "KAENDUS_LEPINGU_NR", "VAARTUS", "KAENDAJA"})
            setIfNotNull(s, QString::fromLatin1(f), q.value(QString::fromLatin1(f)));
        s.post();
    }
}

void TdmProblMemoL::addReceipts(const QString& condition, const QDate& date) {
    // Grouping by entry head turns several credit rows of one receipt into one line: 40 and 60
    // under the same HEAD_ID give 100. ORDER BY uses column positions, RES_KUUP and then HEAD_ID,
    // both descending, so FIRST 10 keeps the newest ten. A column inserted at the front would
    // change both that order and the positions read below.
    Query q(*m_trMemo,
            QStringLiteral(
                "SELECT FIRST 10 KANDE_HEAD.HEAD_ID, KANDE_HEAD.RES_KUUP, KANDE_HEAD.KANDE_SELGITUS, ") +
                creditSql() +
                QStringLiteral(" AS LAEK_SUMMA FROM KANDE_READ JOIN KANDE_HEAD ON KANDE_HEAD.HEAD_ID = "
                               "KANDE_READ.HEAD_ID WHERE KANDE_READ.STATE = 0 AND KANDE_READ.RES_KUUP <= "
                               "CAST(:KUUPAEV AS DATE) AND ") +
                condition +
                QStringLiteral(" AND KANDE_READ.K_SUM <> 0 AND KANDE_READ.RVK_ID IS NOT NULL "
                               "GROUP BY KANDE_HEAD.HEAD_ID, KANDE_HEAD.RES_KUUP, KANDE_HEAD.KANDE_SELGITUS "
                               "ORDER BY 2 DESC, 1 DESC"));
    q.setParam(QStringLiteral("MEMO_VAL"), memoVal());
    q.setParam(QStringLiteral("KUUPAEV"), date);
    q.open();
    while (q.next()) {
        zq::db::DataSet& r = *m_quLaekumised;
        r.append();
        r.setValue(QStringLiteral("KANDE_HEAD_ID"), q.value(0));
        r.setValue(QStringLiteral("LAEK_KUUP"), q.value(1));
        r.setValue(QStringLiteral("LAEK_SELGITUS"), q.value(2).toString().left(250));
        r.setValue(QStringLiteral("LAEK_SUMMA"), q.value(3));
        r.post();
    }
}

// Finds how old the open debt is by assuming payments settle the oldest debits first, so what is
// still owed consists of the newest ones. For 250 owed and debits of 100 due in March, February
// and January, the rest goes 150, 50, -50, and January's due date gives the days.
int TdmProblMemoL::CalcVolaPaevad(int lepingId, const QString& condition, const zq::Decimal& amount,
                                  const QDate& date) {
    if (amount <= zq::Decimal())
        return 0;
    const QString sql =
        QStringLiteral("SELECT KANDE_READ.RES_KUUP, ") + debitSql() +
        QStringLiteral(" AS D FROM KANDE_READ WHERE KANDE_READ.STATE = 0 AND KANDE_READ.KANDE_KUUP <= "
                       "CAST(:KUUPAEV AS DATE) AND ") +
        condition + QStringLiteral(" AND ") + contractCondition(lepingId) +
        QStringLiteral(" GROUP BY KANDE_READ.RES_KUUP ORDER BY KANDE_READ.RES_KUUP DESC");
    // The statement is prepared again only when its text changes.
    if (!m_quVolaPaevad || m_quVolaPaevad->sql() != sql)
        m_quVolaPaevad = std::make_unique<Query>(*m_trMemo, sql);
    // The query lives on between calls. Closing it first covers an earlier run that left by
    // exception before reaching the close at the end; the parameters are bound anew for this call.
    Query& q = *m_quVolaPaevad;
    q.close();
    q.setParam(QStringLiteral("MEMO_VAL"), memoVal());
    q.setParam(QStringLiteral("KUUPAEV"), date);
    q.open();
    zq::Decimal rest = amount;
    int days = 0;
    while (q.next()) {
        rest -= decimalOf(q.value(1));
        // This group covers the last of the debt, so its due date is the oldest one still open.
        // Days run to today, while the memo date only limits which entries are read. If the
        // entries run out before this point, the result stays 0.
        if (rest < kHalfCent) {
            const QDate due = q.value(0).toDate();
            days = due.isValid() ? int(due.daysTo(QDate::currentDate())) : 0;
            break;
        }
    }
    q.close();
    return days;
}

// Spreads a debt over entry heads, newest due date first, the same assumption as in
// CalcVolaPaevad. For 250 owed and three entries of 100, the first two are fully open and the
// third is shown as 100 with 50 received.
void TdmProblMemoL::FillVolasArved(int lepingId, const QString& lepinguNr, const zq::Decimal& amount,
                                   const QDate& date, const QString& condition) {
    if (amount <= zq::Decimal())
        return;
    // The loop below reads the columns by position: 0 head id, 1 due date, 2 entry date, 3 text, 4
    // debit, 5 credit. HAVING drops groups that are settled in full and those without a debit.
    Query q(
        *m_trMemo,
        QStringLiteral("SELECT KANDE_READ.HEAD_ID, KANDE_READ.RES_KUUP, KANDE_HEAD.KANDE_KUUP, "
                       "KANDE_HEAD.KANDE_SELGITUS, ") +
            debitSql() + QStringLiteral(" AS D, ") + creditSql() +
            QStringLiteral(" AS K FROM KANDE_READ JOIN KANDE_HEAD ON KANDE_HEAD.HEAD_ID = KANDE_READ.HEAD_ID "
                           "WHERE KANDE_READ.STATE = 0 AND KANDE_READ.KANDE_KUUP <= CAST(:KUUPAEV AS DATE) "
                           "AND ") +
            condition + QStringLiteral(" AND ") + contractCondition(lepingId) +
            QStringLiteral(" GROUP BY KANDE_READ.HEAD_ID, KANDE_READ.RES_KUUP, KANDE_HEAD.KANDE_KUUP, "
                           "KANDE_HEAD.KANDE_SELGITUS HAVING ") +
            balanceSql() + QStringLiteral(" <> 0 AND ") + debitSql() +
            QStringLiteral(" > 0 ORDER BY KANDE_READ.RES_KUUP DESC, KANDE_HEAD.KANDE_KUUP DESC"));
    q.setParam(QStringLiteral("MEMO_VAL"), memoVal());
    q.setParam(QStringLiteral("KUUPAEV"), date);
    q.open();
    zq::Decimal rest = amount;
    zq::db::DataSet& a = *m_quArved;
    // Must be called between append and post. Entries without a contract keep both contract fields
    // unset.
    auto contract = [&] {
        if (lepingId > 0) {
            a.setValue(QStringLiteral("LEPING_ID"), lepingId);
            a.setValue(QStringLiteral("LEPINGU_NR"), lepinguNr);
        }
    };
    // The rest is tested before the next row is fetched, so reading stops as soon as the debt is
    // covered.
    while (!(rest < kHalfCent) && q.next()) {
        const zq::Decimal net = decimalOf(q.value(4)) - decimalOf(q.value(5));
        // The open part is the smaller of the entry's net amount and the rest. An entry credited
        // beyond its debit, say 30 against 50, has a net of -20, which is taken whole and raises
        // the rest by 20.
        const zq::Decimal part = net < rest ? net : rest;
        a.append();
        a.setValue(QStringLiteral("ARVE_KUUP"), q.value(2));
        a.setValue(QStringLiteral("RES_KUUP"), q.value(1));
        a.setValue(QStringLiteral("ARVE_NIMI"), q.value(3).toString().left(100));
        a.setValue(QStringLiteral("ARVE_SUMMA"), net.toVariant());
        a.setValue(QStringLiteral("LAEKUNUD_SUMMA"), (net - part).toVariant());
        a.setValue(QStringLiteral("KANDE_HEAD_ID"), q.value(0));
        contract();
        a.post();
        rest -= part;
    }
    q.close();
    // The entries did not explain the whole debt: 250 owed with a single entry of 100 leaves 150,
    // which goes into one collective row with nothing received. The comparison is strict, so a
    // rest of exactly the tolerance adds no row.
    if (rest > kHalfCent) {
        a.append();
        a.setValue(QStringLiteral("ARVE_NIMI"), kEarlierDebts);
        a.setValue(QStringLiteral("ARVE_SUMMA"), rest.toVariant());
        a.setValue(QStringLiteral("LAEKUNUD_SUMMA"), zq::Decimal().toVariant());
        contract();
        a.post();
    }
}

} // namespace zq::creditcontrol
