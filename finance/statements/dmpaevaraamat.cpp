/*
 * Reads a period's entry heads through one selectable procedure, and the rows and totals of the
 * current head from KANDE_READ. Conditions are set on the head query alone. Opening it opens the
 * count query, which copies the same conditions just before it runs, and closing it closes the
 * count. The row and total queries follow the current head through its data source and take the
 * presentation currency separately. All four queries share one transaction, which is committed
 * only after the heads are closed.
 */
#include "finance/statements/dmpaevaraamat.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

namespace zq::statements {

namespace {

const QString PaevaraamatAmountFormat = QStringLiteral("### ### ### ##0.00");

// The procedure takes its arguments by position, so the text starts PAEVARAAMAT_L(:P_KUUP_ALG,
// :P_KUUP_LOPP, and goes on in list order. The names matter only for binding values.
QString procedureCall() {
    QStringList placeholders;
    for (const QString& p : TdmPaevaraamat::paramNames())
        placeholders << QLatin1Char(':') + p;
    return QStringLiteral("PAEVARAAMAT_L(") + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Picks the columns by type, not by name, so a numeric column added to the row or total statement
// is formatted without a change here.
void formatPaevaraamatAmounts(zq::db::DataSet& ds) {
    for (zq::db::Field* f : ds.fieldList())
        if (f->dataType() == zq::db::FieldType::Numeric)
            f->setDisplayFormat(PaevaraamatAmountFormat);
}

} // namespace

// The order is a contract with the procedure: swapping two names still gives a valid call, but
// each value then reaches the other's argument. The same list drives the copying of conditions to
// the count query.
const QStringList& TdmPaevaraamat::paramNames() {
    static const QStringList names = {
        QStringLiteral("P_KUUP_ALG"),          QStringLiteral("P_KUUP_LOPP"),
        QStringLiteral("P_KNR_ALG"),           QStringLiteral("P_KNR_LOPP"),
        QStringLiteral("P_DOK_TYYP"),          QStringLiteral("P_DOK_NR_ALG"),
        QStringLiteral("P_DOK_NR_LOPP"),       QStringLiteral("P_PROJ_ALG"),
        QStringLiteral("P_PROJ_LOPP"),         QStringLiteral("P_ORDER_CODE"),
        QStringLiteral("P_MADE_ALG"),          QStringLiteral("P_MADE_LOPP"),
        QStringLiteral("P_MADE_BY"),           QStringLiteral("P_LEP_ALG"),
        QStringLiteral("P_LEP_LOPP"),          QStringLiteral("P_LEP_NULL"),
        QStringLiteral("P_PROJ_NULL"),         QStringLiteral("P_KM_KOOD"),
        QStringLiteral("P_RIIGI_KOOD"),        QStringLiteral("P_PVK_ALG"),
        QStringLiteral("P_PVK_LOPP"),          QStringLiteral("P_R_TEH_PART_KOOD"),
        QStringLiteral("P_R_TEGEVUSALA_KOOD"), QStringLiteral("P_R_ALLIKAS_KOOD"),
        QStringLiteral("P_R_RAHAVOO_KOOD"),    QStringLiteral("P_KONTO_ALG"),
        QStringLiteral("P_KONTO_LOPP"),
    };
    return names;
}

TdmPaevaraamat::TdmPaevaraamat(zq::db::Database& company, QObject* owner)
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company)) {
    quPaevaraamat = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral("SELECT HEAD_ID, KANDE_NR, KANDE_KUUP, DOK_KUUP, MAKSE_KUUP, DOK_TYYP, TEH_LIIK, "
                       "KANDE_SELGITUS, DOK_NR, PROJEKT_ID, VAL_KOOD, DOK_TEG_NR, DOK_TEG_NIMI FROM ") +
            procedureCall(),
        this);
    dsPaevaRaamat = new zq::db::DataSource(quPaevaraamat, this);
    quKandeid = new zq::db::QueryDataSet(
        *trAruTrans, QStringLiteral("SELECT COUNT(HEAD_ID) AS KANNETE_ARV FROM ") + procedureCall(), this);
    dsKandeid = new zq::db::DataSource(quKandeid, this);
    // The presentation currency is a bound value: a currency code is typed
    // by the user, so it never becomes part of the statement's text.
    quPaevaRead = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral(
            "SELECT R.ALLKONTO_NR, "
            "ESITUS_SUM(R.KANDE_KUUP, R.PVAL_KOOD, CAST(:P_ESITUS_VAL AS VARCHAR(3)), R.D_SUM) AS D_SUM, "
            "ESITUS_SUM(R.KANDE_KUUP, R.PVAL_KOOD, CAST(:P_ESITUS_VAL AS VARCHAR(3)), R.K_SUM) AS K_SUM, "
            "R.D_SUM_VAL, R.K_SUM_VAL, R.DOK_KUUP, R.DOK_NR, R.DOK_TYYP, R.KONTO_NR, R.REA_SELGITUS, "
            "R.VAL_KOOD, A.ALLKONTO_NIMI, V.NIMI "
            "FROM KANDE_READ R "
            "LEFT JOIN ALLKONTOD A ON A.ALLKONTO_NR = R.ALLKONTO_NR AND A.KONTO_NR = R.KONTO_NR "
            "LEFT JOIN ARVE V ON V.ARVE_ID = R.ARVE_ID "
            "WHERE R.HEAD_ID = :HEAD_ID ORDER BY R.REA_ID"),
        this);
    // An aggregate without GROUP BY returns one row even for a head without rows, and its sums are
    // then null, not zero. ROUNDCENT is applied to each finished sum, and SALDO is summed from the
    // row differences instead of being taken from the two rounded totals.
    quKokku = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral(
            "SELECT ROUNDCENT(SUM(ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, CAST(:P_ESITUS_VAL AS VARCHAR(3)), "
            "R.D_SUM))) AS D_SUM, SUM(R.D_SUM_VAL) AS D_SUM_VAL, "
            "ROUNDCENT(SUM(ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, CAST(:P_ESITUS_VAL AS VARCHAR(3)), "
            "R.K_SUM))) AS K_SUM, SUM(R.K_SUM_VAL) AS K_SUM_VAL, "
            "ROUNDCENT(SUM(ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, CAST(:P_ESITUS_VAL AS VARCHAR(3)), "
            "R.D_SUM - R.K_SUM))) AS SALDO, SUM(R.D_SUM_VAL) - SUM(R.K_SUM_VAL) AS SALDO_VAL "
            "FROM KANDE_READ R WHERE R.HEAD_ID = :HEAD_ID"),
        this);
    for (zq::db::QueryDataSet* q : {quPaevaraamat, quKandeid, quPaevaRead, quKokku})
        q->setReadOnly(true);
    // The head supplies HEAD_ID to both detail queries; nothing here sets it by hand.
    quPaevaRead->setMasterSource(dsPaevaRaamat);
    quKokku->setMasterSource(dsPaevaRaamat);
    quPaevaRead->afterOpen = formatPaevaraamatAmounts;
    quKokku->afterOpen = formatPaevaraamatAmounts;

    quPaevaraamat->afterOpen = [this](zq::db::DataSet&) { quKandeid->open(); };
    // The window's grid: one row per entry with its number, date, document
    // type and number and explanation.
    zq::db::showGridColumnsOnOpen(*quPaevaraamat, {{"KANDE_NR", "Kande nr."},
                                                   {"KANDE_KUUP", "Kande kuup."},
                                                   {"DOK_TYYP", "Dok.tüüp"},
                                                   {"DOK_TEG_NR", "Dok. nr."},
                                                   {"KANDE_SELGITUS", "Kande sisu / selgitus"}});
    quPaevaraamat->beforeClose = [this](zq::db::DataSet&) { quKandeid->close(); };
    // Copying at open time keeps the count on the same conditions as the heads, whatever was set
    // since the last open.
    quKandeid->beforeOpen = [this](zq::db::DataSet&) {
        for (const QString& name : paramNames())
            quKandeid->setParam(name, quPaevaraamat->param(name));
    };
}

TdmPaevaraamat::~TdmPaevaraamat() {
    // The handlers are cleared first, so the closing order below is decided by the list alone:
    // details, then count, then heads. The transaction is a member destroyed after this body, so
    // its queries must be closed while it still exists.
    quPaevaraamat->afterOpen = nullptr;
    quPaevaraamat->beforeClose = nullptr;
    for (zq::db::QueryDataSet* q : {quPaevaRead, quKokku, quKandeid, quPaevaraamat})
        q->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

void TdmPaevaraamat::StartReading() {
    // The next open begins a fresh read on the transaction.
    EndReading();
}

// Both steps are guarded, so a call before the first open or a second call in a row does nothing.
void TdmPaevaraamat::EndReading() {
    if (quPaevaraamat->isActive())
        quPaevaraamat->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

// The code is kept as given but bound trimmed: " EUR " binds "EUR", while esitusValuuta() still
// returns the spaces. A blank code binds null. Nothing is reopened here.
void TdmPaevaraamat::SetEsitusValuuta(const QString& code) {
    m_esitusVal = code;
    const QVariant value = code.trimmed().isEmpty() ? QVariant() : QVariant(code.trimmed());
    quPaevaRead->setParam(QStringLiteral("P_ESITUS_VAL"), value);
    quKokku->setParam(QStringLiteral("P_ESITUS_VAL"), value);
}

// Reaches the head query only; the count picks the value up when it next opens.
void TdmPaevaraamat::setParam(const QString& name, const QVariant& value) {
    quPaevaraamat->setParam(name, value);
}

QVariant TdmPaevaraamat::param(const QString& name) const {
    return quPaevaraamat->param(name);
}

} // namespace zq::statements
