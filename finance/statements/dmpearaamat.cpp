/*
 * Reads the ledger rows from PEARAAMAT_L and the numbers of entries and entry rows from
 * SELECT_READ_L, both on one transaction. Callers set parameters and open quPearaamat; its
 * handlers then open, feed and close the count query, so nothing here needs to drive quKandeidRidu
 * directly. StartReading and EndReading close the rows and commit, which makes the next opening a
 * new read. The SQL argument lists are positional, so the order of the name lists matters as much
 * as their content.
 */
#include "finance/statements/dmpearaamat.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "finance/statements/ledgerlevels.h"

namespace zq::statements {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");

// Builds a procedure's argument list from one list that mixes parameters and constants. A name
// starting with P gets a colon and becomes a bound parameter, and everything else goes into the
// SQL as it stands: "P_KUUP_ALG", "NULL", "3" gives ":P_KUUP_ALG, NULL, 3". The literal
// 'PEARAAMAT_RIDA' passes unchanged because its first character is the quote, not the P.
QString placeholders(const QStringList& names) {
    QStringList out;
    for (const QString& p : names)
        out << (p.startsWith(QLatin1Char('P')) ? QLatin1Char(':') + p : p);
    return out.join(QStringLiteral(", "));
}

// The entry-row procedure's arguments for the ledger's counts: the ledger's
// conditions, no object or equity classes, the ledger's order and the
// period end as the rate date (the counts read no amounts).
QStringList countArguments() {
    // The position of each entry decides which procedure argument it fills, so an entry may not be
    // moved or dropped by itself.
    return {QStringLiteral("P_KUUP_ALG"),
            QStringLiteral("P_KUUP_LOPP"),
            QStringLiteral("P_KONTO_ALG"),
            QStringLiteral("P_KONTO_LOPP"),
            QStringLiteral("P_AK_ALG"),
            QStringLiteral("P_AK_LOPP"),
            QStringLiteral("NULL"),
            QStringLiteral("NULL"),
            QStringLiteral("NULL"),
            QStringLiteral("NULL"),
            QStringLiteral("P_LEP_ALG"),
            QStringLiteral("P_LEP_LOPP"),
            QStringLiteral("P_PROJ_ALG"),
            QStringLiteral("P_PROJ_LOPP"),
            QStringLiteral("3"),
            QStringLiteral("'PEARAAMAT_RIDA'"),
            QStringLiteral("P_VAL_KOOD"),
            QStringLiteral("P_LEP_NULL"),
            QStringLiteral("P_PROJ_NULL"),
            QStringLiteral("P_KM_KOOD"),
            QStringLiteral("P_RIIGI_KOOD"),
            QStringLiteral("P_PVK_ALG"),
            QStringLiteral("P_PVK_LOPP"),
            QStringLiteral("P_R_TEH_PART_KOOD"),
            QStringLiteral("P_R_TEGEVUSALA_KOOD"),
            QStringLiteral("P_R_ALLIKAS_KOOD"),
            QStringLiteral("P_R_RAHAVOO_KOOD"),
            QStringLiteral("P_ESITUS_VAL"),
            QStringLiteral("P_KURSI_KUUP")};
}

// Works on the fields of an open result, so it is called from afterOpen. Only Numeric fields get
// the amount format; other field types keep their own display.
void formatAmounts(zq::db::DataSet& ds) {
    for (zq::db::Field* f : ds.fieldList())
        if (f->dataType() == zq::db::FieldType::Numeric)
            f->setDisplayFormat(AmountFormat);
    if (zq::db::Field* f = ds.findField(QStringLiteral("DOK_TEG_NR")))
        f->setAlignment(Qt::AlignRight);
}

} // namespace

// The list is built once and shared. It serves twice: its order forms the argument list of
// PEARAAMAT_L, and its names are the ones copied to the count query before that opens.
const QStringList& TdmPearaamat::paramNames() {
    static const QStringList names = levels::selectionParamNames() + levels::stateAccountingParamNames() +
                                     QStringList{QStringLiteral("P_ESITUS_VAL")};
    return names;
}

TdmPearaamat::TdmPearaamat(zq::db::Database& company, QObject* owner)
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company)) {
    quPearaamat = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral("SELECT HEAD_ID, KANDE_KUUP, DOK_KUUP, KANDE_NR, DOK_TYYP, DOK_NR, DOK_TEG_NIMI, "
                       "DOK_TEG_NR, REA_SELGITUS, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, SALDO, D_SUM_VAL, "
                       "K_SUM_VAL, SALDO_VAL, REA_TYYP, VAL_KOOD, MADE, MADE_BY FROM PEARAAMAT_L(") +
            placeholders(paramNames()) + QLatin1Char(')'),
        this);
    // The rate date is the period end; it is a parameter of its own so that
    // the ledger's parameters and the count's stay the same names.
    quKandeidRidu = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral("SELECT count(*) as KANDERIDADE_ARV, COUNT(distinct HEAD_ID) as KANNETE_ARV "
                       "FROM SELECT_READ_L(") +
            placeholders(countArguments()) + QStringLiteral(") WHERE HEAD_ID IS NOT NULL"),
        this);
    for (zq::db::QueryDataSet* q : {quPearaamat, quKandeidRidu})
        q->setReadOnly(true);

    // The counts open as soon as the rows are there, on the same transaction, so each opening of
    // the ledger also refreshes them.
    quPearaamat->afterOpen = [this](zq::db::DataSet& ds) {
        formatAmounts(ds);
        quKandeidRidu->open();
    };
    zq::db::setDisplayLabelsOnOpen(*quPearaamat, {{"KANDE_KUUP", "Kuup"},
                                                  {"DOK_KUUP", "DokKuup"},
                                                  {"KANDE_NR", "Kanne nr"},
                                                  {"DOK_TYYP", "Dok"},
                                                  {"DOK_NR", "Dok.süs.nr"},
                                                  {"DOK_TEG_NIMI", "Dok.teg.nimi"},
                                                  {"DOK_TEG_NR", "Nr"},
                                                  {"REA_SELGITUS", "Selgitus"},
                                                  {"KONTO_NR", "Konto"},
                                                  {"ALLKONTO_NR", "Ak"},
                                                  {"D_SUM", "Deb"},
                                                  {"K_SUM", "Kre"},
                                                  {"SALDO", "Saldo"},
                                                  {"D_SUM_VAL", "D_val"},
                                                  {"K_SUM_VAL", "K_val"},
                                                  {"SALDO_VAL", "Saldo_val"},
                                                  {"VAL_KOOD", "Val"},
                                                  {"MADE", "Koostatud"},
                                                  {"MADE_BY", "Koostaja"}});
    // The counts go before the rows they describe, so a closed ledger leaves no old counts open.
    quPearaamat->beforeClose = [this](zq::db::DataSet&) { quKandeidRidu->close(); };
    // The count query has no values of its own. They are copied at each opening, so it uses the
    // same conditions as the ledger rows just read.
    quKandeidRidu->beforeOpen = [this](zq::db::DataSet&) {
        for (const QString& name : paramNames())
            quKandeidRidu->setParam(name, quPearaamat->param(name));
        quKandeidRidu->setParam(QStringLiteral("P_KURSI_KUUP"),
                                quPearaamat->param(QStringLiteral("P_KUUP_LOPP")));
    };
}

// The queries are children of this object and are deleted by the QObject destructor, after the
// member trAruTrans is gone. They are therefore closed here while their transaction still exists.
// With the handlers cleared, closing the ledger no longer closes the counts, hence the explicit
// close.
TdmPearaamat::~TdmPearaamat() {
    quPearaamat->afterOpen = nullptr;
    quPearaamat->beforeClose = nullptr;
    quKandeidRidu->close();
    quPearaamat->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

void TdmPearaamat::StartReading() {
    // The next open begins a fresh read on the transaction.
    EndReading();
}

// The rows close first, which closes the counts through beforeClose, and only then is the
// transaction committed. Calling it with nothing open does nothing.
void TdmPearaamat::EndReading() {
    if (quPearaamat->isActive())
        quPearaamat->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

// Stores the value on the ledger query only. The counts pick it up at the next opening, so a
// change made while the ledger is open does not reach them until it is reopened.
void TdmPearaamat::setParam(const QString& name, const QVariant& value) {
    quPearaamat->setParam(name, value);
}

QVariant TdmPearaamat::param(const QString& name) const {
    return quPearaamat->param(name);
}

} // namespace zq::statements
