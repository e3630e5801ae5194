/*
 * Builds the SQL for four linked read-only datasets over the journal rows and keeps them in step.
 * Valmista turns the settings into statements once; Ava opens the partners, whose afterOpen
 * handler opens the references, and these open the balance and FIFO rows when their flags ask for
 * it. Parameters such as :ALLKONTO_NR, :VAL_KOOD and :ARVE_ID carry the names of master columns,
 * so a master's select list must keep what its details need. All four datasets share trAruanne,
 * which also holds the typed account list.
 */
#include "posting/statements/dmtasumataarved.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"

#include <QVariantList>

namespace zq::statements {

namespace {

const QString TasumataAmountFormat = QStringLiteral("#,##0.00");

// The row currency and amounts with the kroon read as euros at the
// changeover rate: kroon balances left open since then are euro debts now.
const QString RowCurrency = QStringLiteral("CASE WHEN R.VAL_KOOD = 'EEK' THEN 'EUR' ELSE R.VAL_KOOD END");
// Both %1 marks take the same column, since arg replaces each occurrence of the lowest-numbered
// mark.
QString rowAmount(const char* column) {
    return QStringLiteral("CASE WHEN R.VAL_KOOD = 'EEK' THEN ESITUS_SUMD(DATE '2010-12-31', 'EEK', 'EUR', "
                          "R.%1) ELSE R.%1 END")
        .arg(QString::fromLatin1(column));
}

// The journal rows of the payables accounts with the currency rule applied;
// `filter` narrows them further.
QString rowsCte(const QString& accountSet, const QString& filter) {
    // The statements take a balance as K - D, so a debt is positive and a prepayment negative:
    // credit 120 and debit 50 leave 70. The filter follows the account condition and must start
    // with AND or be empty. WHERE cannot see the alias VAL_KOOD, so callers repeat RowCurrency
    // there.
    return QStringLiteral(
               "RV AS (SELECT R.ALLKONTO_NR, R.ARVE_ID, R.HEAD_ID, R.KANDE_NR, R.RES_KUUP, R.DOK_TEG_NR, "
               "R.DOK_KUUP, R.DOK_TYYP, H.KANDE_SELGITUS, R.KONTO_NR, R.KM_KOOD, R.RIIGI_KOOD, "
               "R.LEPING_ID, R.PROJEKT_ID, R.OBJKL_KOOD, R.OBJKL_KOOD_2, R.OBJKL_KOOD_3, "
               "R.DIM_FUNCTION_CODE, ") +
           RowCurrency + QStringLiteral(" AS VAL_KOOD, ") + rowAmount("K_SUM_VAL") +
           QStringLiteral(" AS K, ") + rowAmount("D_SUM_VAL") +
           QStringLiteral(" AS D FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                          "WHERE R.STATE = 0 AND R.KONTO_NR IN ") +
           accountSet + QLatin1Char(' ') + filter + QLatin1Char(')');
}

// In-payment orders are those still to be decided, to pay or written.
const QString ActiveOrder = QStringLiteral("M.MAKSE_SEISUND BETWEEN -1 AND 1");

// partnerFilter: the sub-account condition and, for the one-row refresh,
// the currency; balanceFilter: the condition on the partner's balance.
QString partnersSql(const QString& accountSet, const QString& rowFilter, const QString& balanceFilter,
                    int akgId) {
    // B nets the rows per reference and drops the settled ones, BP adds the partner and the amount
    // in active orders, and P sums per sub-account, partner and currency. References of 100 and
    // -30 give SALDO 70, VOLG 100 and ETTEMAKS -30; with 50 in orders VEEL_MAKSTA is 20. The left
    // join keeps balances whose sub-account has no partner. MAKSED_EXP_SUM counts order lines on
    // open references, MAKSED_EXP_SUM_P the partner's whole orders in that currency.
    return QStringLiteral("WITH ") + rowsCte(accountSet, rowFilter) +
           QStringLiteral(
               ", B AS (SELECT ALLKONTO_NR, ARVE_ID, VAL_KOOD, ROUNDCENT(SUM(K - D)) AS SALDO FROM RV "
               "GROUP BY ALLKONTO_NR, ARVE_ID, VAL_KOOD HAVING ROUNDCENT(SUM(K - D)) <> 0), "
               "BP AS (SELECT B.ALLKONTO_NR, PAV.PART_ID, B.VAL_KOOD, B.SALDO, "
               "(SELECT SUM(DT.DOK_TASUDA) FROM MAKSED_EXP_DET DT JOIN MAKSED_EXP M ON M.MAKSED_EXP_ID = "
               "DT.MAKSED_EXP_ID WHERE M.PART_ID = PAV.PART_ID AND M.VAL_KOOD = B.VAL_KOOD AND ") +
           ActiveOrder +
           QStringLiteral(" AND DT.ARVE_ID IS NOT DISTINCT FROM B.ARVE_ID) AS MAKSEL "
                          "FROM B LEFT JOIN PART_AK_VAST PAV ON PAV.AKG_ID = ") +
           QString::number(akgId) +
           QStringLiteral(
               " AND PAV.ALLKONTO_NR = B.ALLKONTO_NR), "
               "P AS (SELECT ALLKONTO_NR, PART_ID, VAL_KOOD, SUM(SALDO) AS SALDO, "
               "SUM(IIF(SALDO < 0, SALDO, NULL)) AS ETTEMAKS, SUM(IIF(SALDO > 0, SALDO, NULL)) AS VOLG, "
               "SUM(MAKSEL) AS MAKSED_EXP_SUM FROM BP GROUP BY ALLKONTO_NR, PART_ID, VAL_KOOD) "
               "SELECT P.ALLKONTO_NR, P.PART_ID, CAST(PA.FULL_NAME AS VARCHAR(163)) AS PART_NIMI, "
               "CAST((SELECT FIRST 1 PG.PANGA_NIMI || ', ' || PK.PK_LIIK_KOOD || ' ' || COALESCE(PK.IBAN, "
               "PK.PKONTO_NR) FROM PART_PANGAKONTOD PK JOIN PANGAD PG ON PG.PANK_ID = PK.PANK_ID "
               "WHERE PK.PART_ID = P.PART_ID AND COALESCE(PK.PKONTO_AKTIIVNE, 1) = 1 "
               "ORDER BY COALESCE(PK.POHIKONTO, 0) DESC, PK.PKONTO_ID) AS VARCHAR(188)) AS PART_PANGAKONTO, "
               "CAST(P.VAL_KOOD AS VARCHAR(3)) AS VAL_KOOD, P.SALDO, P.ETTEMAKS, P.VOLG, P.MAKSED_EXP_SUM, "
               "P.SALDO - COALESCE(P.MAKSED_EXP_SUM, 0) AS VEEL_MAKSTA, "
               "(SELECT SUM(M.SUMMA) FROM MAKSED_EXP M WHERE M.PART_ID = P.PART_ID AND M.VAL_KOOD = "
               "P.VAL_KOOD "
               "AND ") +
           ActiveOrder +
           QStringLiteral(") AS MAKSED_EXP_SUM_P FROM P LEFT JOIN PARTNER PA ON PA.PART_ID = P.PART_ID ") +
           balanceFilter + QStringLiteral(" ORDER BY P.ALLKONTO_NR, P.VAL_KOOD");
}

QString referencesSql(const QString& accountSet, const QString& referenceFilter) {
    // IS NOT DISTINCT FROM also matches null with null, so a balance without a partner finds
    // orders without one. The text names the alias B, so it fits only subqueries whose outer row
    // goes by that name and has VAL_KOOD.
    const QString orderOfPartner =
        QStringLiteral(
            "M.PART_ID IS NOT DISTINCT FROM CAST(:PART_ID AS INTEGER) AND M.VAL_KOOD = B.VAL_KOOD AND ") +
        ActiveOrder;
    // DE keeps the rows that made the balance: with credit 120 and debit 50 only the credit row
    // supplies the entry and RES_KUUP, not the payment. DS.N counts the distinct entries. With
    // one, its document number, type and text are shown; with more, SELGITUS lists the document
    // numbers and KANDE_HEAD_ID_LIST the entries. BKM takes orders off per KONTO_NR, KM_KOOD and
    // RIIGI_KOOD, and BR sums the rest into VEEL_MAKSTA_R. The null-safe joins keep the row
    // without a reference.
    return QStringLiteral("WITH ") +
           rowsCte(accountSet, QStringLiteral("AND R.ALLKONTO_NR = :ALLKONTO_NR AND ") + RowCurrency +
                                   QStringLiteral(" = :VAL_KOOD ") + referenceFilter) +
           QStringLiteral(
               ", B AS (SELECT ALLKONTO_NR, ARVE_ID, VAL_KOOD, ROUNDCENT(SUM(K - D)) AS DOK_VOLG FROM RV "
               "GROUP BY ALLKONTO_NR, ARVE_ID, VAL_KOOD HAVING ROUNDCENT(SUM(K - D)) <> 0), "
               // The debt side of each reference: credit rows of a debt, debit rows of a prepayment.
               "DE AS (SELECT RV.* FROM B JOIN RV ON RV.ARVE_ID IS NOT DISTINCT FROM B.ARVE_ID "
               "AND ((B.DOK_VOLG > 0 AND RV.K <> 0) OR (B.DOK_VOLG < 0 AND RV.D <> 0))), "
               "DS AS (SELECT ARVE_ID, COUNT(DISTINCT HEAD_ID) AS N, MIN(RES_KUUP) AS RES_KUUP, "
               "MIN(HEAD_ID) AS HEAD_ID, MIN(KANDE_NR) AS KANDE_NR, MIN(DOK_TEG_NR) AS DOK_TEG_NR, "
               "MIN(DOK_KUUP) AS DOK_KUUP, MIN(DOK_TYYP) AS DOK_TYYP, MIN(KANDE_SELGITUS) AS SEL, "
               "LIST(DISTINCT CAST(HEAD_ID AS VARCHAR(11)), ',') AS HEADS, LIST(DISTINCT DOK_TEG_NR, ',') AS "
               "DOKS "
               "FROM DE GROUP BY ARVE_ID), "
               "BK AS (SELECT ARVE_ID, VAL_KOOD, KONTO_NR, KM_KOOD, RIIGI_KOOD, ROUNDCENT(SUM(K - D)) AS S "
               "FROM RV "
               "GROUP BY ARVE_ID, VAL_KOOD, KONTO_NR, KM_KOOD, RIIGI_KOOD HAVING ROUNDCENT(SUM(K - D)) <> "
               "0), "
               "BKM AS (SELECT B.ARVE_ID, B.S - COALESCE((SELECT SUM(DD.DOK_TASUDA) FROM MAKSED_EXP_DET_DET "
               "DD "
               "JOIN MAKSED_EXP_DET DT ON DT.MAKSED_EXP_DET_ID = DD.MAKSED_EXP_DET_ID JOIN MAKSED_EXP M ON "
               "M.MAKSED_EXP_ID = DT.MAKSED_EXP_ID WHERE ") +
           orderOfPartner +
           QStringLiteral(
               " AND DT.ARVE_ID IS NOT DISTINCT FROM B.ARVE_ID AND DD.KONTO_NR IS NOT DISTINCT FROM "
               "B.KONTO_NR "
               "AND DD.KM_KOOD IS NOT DISTINCT FROM B.KM_KOOD AND DD.RIIGI_KOOD IS NOT DISTINCT FROM "
               "B.RIIGI_KOOD), "
               "0) AS R FROM BK B), "
               "BR AS (SELECT ARVE_ID, SUM(R) AS R FROM BKM GROUP BY ARVE_ID), "
               "BM AS (SELECT B.*, (SELECT SUM(DT.DOK_TASUDA) FROM MAKSED_EXP_DET DT JOIN MAKSED_EXP M ON "
               "M.MAKSED_EXP_ID = DT.MAKSED_EXP_ID WHERE ") +
           orderOfPartner +
           QStringLiteral(
               " AND DT.ARVE_ID IS NOT DISTINCT FROM B.ARVE_ID) AS MAKSEL FROM B) "
               "SELECT B.ALLKONTO_NR, CAST(:PART_ID AS INTEGER) AS PART_ID, B.ARVE_ID, A.NIMI AS ARVE_NIMI, "
               "CAST(COALESCE(A.OSTU_VIIDE, PA.OSTU_VIIDE) AS VARCHAR(30)) AS VIITENUMBER, DS.RES_KUUP, "
               "CAST(IIF(DS.N = 1, DS.SEL, LEFT('Arve(d) ' || DS.DOKS, 250)) AS VARCHAR(250)) AS SELGITUS, "
               "CAST(IIF(DS.N = 1, DS.DOK_TYYP, NULL) AS VARCHAR(10)) AS DOK_TYYP, "
               "IIF(DS.N = 1, DS.DOK_TEG_NR, NULL) AS DOK_TEG_NR, IIF(DS.N = 1, DS.DOK_KUUP, NULL) AS "
               "DOK_KUUP, "
               "IIF(DS.N = 1, DS.HEAD_ID, NULL) AS KANDE_HEAD_ID, IIF(DS.N = 1, DS.KANDE_NR, NULL) AS "
               "KANDE_NR, "
               "CAST(IIF(DS.N > 1, LEFT(DS.HEADS, 100), NULL) AS VARCHAR(100)) AS KANDE_HEAD_ID_LIST, "
               "CAST(B.VAL_KOOD AS VARCHAR(3)) AS VAL_KOOD, B.DOK_VOLG, B.MAKSEL AS MAKSED_EXP_SUM, "
               "B.DOK_VOLG - COALESCE(B.MAKSEL, 0) AS VEEL_MAKSTA, BR.R AS VEEL_MAKSTA_R, "
               "COALESCE(DS.N, 0) AS VOLAKANNETE_ARV "
               "FROM BM B LEFT JOIN DS ON DS.ARVE_ID IS NOT DISTINCT FROM B.ARVE_ID "
               "LEFT JOIN BR ON BR.ARVE_ID IS NOT DISTINCT FROM B.ARVE_ID "
               "LEFT JOIN ARVE A ON A.ARVE_ID = B.ARVE_ID "
               "LEFT JOIN PARTNER PA ON PA.PART_ID = CAST(:PART_ID AS INTEGER) "
               "ORDER BY DS.RES_KUUP, B.ARVE_ID");
}

// Splits the balance of one reference by nine dimensions and sets against each part what order
// lines with the same dimensions already pay. A new dimension must exist both in the select list
// of rowsCte and in MAKSED_EXP_DET_DET.
QString detailSql(const QString& accountSet) {
    static const char* const Dims[] = {"KONTO_NR",     "KM_KOOD",      "RIIGI_KOOD",
                                       "LEPING_ID",    "PROJEKT_ID",   "OBJKL_KOOD",
                                       "OBJKL_KOOD_2", "OBJKL_KOOD_3", "DIM_FUNCTION_CODE"};
    QStringList dims;
    QStringList equal;
    for (const char* d : Dims) {
        const QString n = QString::fromLatin1(d);
        dims << n;
        // An unset dimension is null on both sides; a plain = would not match it, and VEEL_MAKSTA
        // would come out too high.
        equal << QStringLiteral("DD.%1 IS NOT DISTINCT FROM G.%1").arg(n);
    }
    const QString dimList = dims.join(QStringLiteral(", "));
    // The always-false alternative keeps the database off the reference
    // index, which is slow for the rows without a reference.
    return QStringLiteral("WITH ") +
           rowsCte(accountSet,
                   QStringLiteral("AND R.ALLKONTO_NR = :ALLKONTO_NR AND (R.ARVE_ID IS NOT DISTINCT "
                                  "FROM :ARVE_ID OR 1 = 0) AND ") +
                       RowCurrency + QStringLiteral(" = :VAL_KOOD")) +
           QStringLiteral(", G AS (SELECT ") + dimList +
           QStringLiteral(", ROUNDCENT(SUM(K - D)) AS DOK_VOLG FROM RV GROUP BY ") + dimList +
           QStringLiteral(
               " HAVING ROUNDCENT(SUM(K - D)) <> 0), GM AS (SELECT G.*, (SELECT SUM(DD.DOK_TASUDA) "
               "FROM MAKSED_EXP_DET_DET DD JOIN MAKSED_EXP_DET DT ON DT.MAKSED_EXP_DET_ID = "
               "DD.MAKSED_EXP_DET_ID JOIN MAKSED_EXP M ON M.MAKSED_EXP_ID = DT.MAKSED_EXP_ID WHERE "
               "M.PART_ID IS NOT DISTINCT FROM CAST(:PART_ID AS INTEGER) AND M.VAL_KOOD = :VAL_KOOD AND ") +
           ActiveOrder + QStringLiteral(" AND DT.ARVE_ID IS NOT DISTINCT FROM :ARVE_ID AND ") +
           equal.join(QStringLiteral(" AND ")) +
           QStringLiteral(
               ") AS MAKSED_EXP_SUM FROM G) SELECT GM.*, GM.DOK_VOLG - COALESCE(GM.MAKSED_EXP_SUM, 0) "
               "AS VEEL_MAKSTA FROM GM ORDER BY KONTO_NR");
}

// The procedure's lines summed per document line, with the partner, the
// entry and the reference named and what is already in payment orders.
// With a typed account list the procedure takes the list's id (bound as
// :F_SID) after the contract arguments.
QString fifoSql(const QString& procedure, bool withList) {
    // The call's arguments are positional, so the list id must stay right before the NULL. Lines
    // of one entry that differ only in account or row fold into one, and a plain column added to
    // the select list must also go into GROUP BY. PAEVI counts from today to RES_KUUP, so a date
    // five days ago shows -5.
    return QStringLiteral(
               "SELECT D.ALLKONTO_NR, D.PART_ID, CAST(PA.FULL_NAME AS VARCHAR(163)) AS PART_NIMI, "
               "H.DOK_TYYP, "
               "D.DOK_TEG_NR, D.DOK_KUUP, D.RES_KUUP, SUM(D.DOK_SUMMA) AS DOK_SUMMA, SUM(D.DOK_VOLG) AS "
               "DOK_VOLG, "
               "D.VAL_KOOD, DATEDIFF(DAY FROM CURRENT_DATE TO D.RES_KUUP) AS PAEVI, D.SELGITUS, "
               "CAST(LIST(DISTINCT TRIM(D.KONTO_NR), ';') AS VARCHAR(100)) AS KONTO_NR, D.ARVE_ID, A.NIMI AS "
               "ARVE_NIMI, "
               "D.LEPING_ID, D.HEAD_ID AS KANDE_HEAD_ID, H.KANDE_NR, MIN(D.REA_ID) AS KANDE_REA_ID, "
               "CAST(COALESCE(A.OSTU_VIIDE, PA.OSTU_VIIDE) AS VARCHAR(30)) AS VIITENUMBER, "
               "(SELECT SUM(DT.DOK_TASUDA) FROM MAKSED_EXP_DET DT JOIN MAKSED_EXP M ON M.MAKSED_EXP_ID = "
               "DT.MAKSED_EXP_ID WHERE M.PART_ID = D.PART_ID AND M.VAL_KOOD = D.VAL_KOOD AND ") +
           ActiveOrder +
           QStringLiteral(
               " AND DT.DOK_TEG_NR IS NOT DISTINCT FROM D.DOK_TEG_NR AND DT.ARVE_ID IS NOT DISTINCT FROM "
               "D.ARVE_ID) AS MAKSED_EXP_SUM FROM ") +
           procedure + QStringLiteral("(:ALLKONTO_NR, :VAL_KOOD, 2, 1, 0, 0, 0, 0, 0, ") +
           (withList ? QStringLiteral(":F_SID, ") : QString()) +
           QStringLiteral(
               "NULL, 1, 0, 0, 0, 1, :ARVE_ID) D "
               "JOIN KANDE_HEAD H ON H.HEAD_ID = D.HEAD_ID LEFT JOIN ARVE A ON A.ARVE_ID = D.ARVE_ID "
               "LEFT JOIN PARTNER PA ON PA.PART_ID = D.PART_ID "
               "GROUP BY D.ALLKONTO_NR, D.PART_ID, PA.FULL_NAME, H.DOK_TYYP, D.DOK_TEG_NR, D.DOK_KUUP, "
               "D.RES_KUUP, D.VAL_KOOD, D.SELGITUS, D.ARVE_ID, A.NIMI, D.LEPING_ID, D.HEAD_ID, H.KANDE_NR, "
               "A.OSTU_VIIDE, PA.OSTU_VIIDE ORDER BY D.RES_KUUP, D.HEAD_ID");
}

void formatAmounts(zq::db::DataSet& ds) {
    for (const char* name : {"SALDO", "ETTEMAKS", "VOLG", "MAKSED_EXP_SUM", "VEEL_MAKSTA", "MAKSED_EXP_SUM_P",
                             "DOK_VOLG", "DOK_SUMMA", "VEEL_MAKSTA_R"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayFormat(TasumataAmountFormat);
}

// Hidden columns stay in the dataset because the detail parameters or LeiaArveVolg read them.
// Names the dataset lacks are skipped, which lets formatAmounts use one list for all levels.
void label(zq::db::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> labels,
           std::initializer_list<const char*> hidden) {
    for (const auto& [name, text] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(QString::fromUtf8(text));
    for (const char* name : hidden)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setVisible(false);
    formatAmounts(ds);
}

// Null becomes 0, since a sum such as MAKSED_EXP_SUM is null when no order exists.
double toDouble(const zq::db::DataSet& ds, const char* name) {
    const zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0.0 : f.asDecimal().toDouble();
}

} // namespace

// Read committed lets a reopened query see what others have committed meanwhile, so a refresh
// needs no new transaction. With no wait, a lock conflict fails at once instead of blocking.
TdmTasumataArvedAru::TdmTasumataArvedAru(zq::db::Database& company, QObject* owner)
    : QObject(owner)
    , trAruanne(
          std::make_unique<zq::db::Transaction>(company, zq::db::TransactionOptions::readCommittedNoWait()))
    , m_company(company) {
    quPartnerid = new zq::db::QueryDataSet(this);
    quArveViited = new zq::db::QueryDataSet(this);
    quVolaDetSaldod = new zq::db::QueryDataSet(this);
    quAruRead = new zq::db::QueryDataSet(this);
    for (zq::db::QueryDataSet* q : {quPartnerid, quArveViited, quVolaDetSaldod, quAruRead}) {
        q->setTransaction(trAruanne.get());
        q->setReadOnly(true);
    }
    dsAruanne = new zq::db::DataSource(quPartnerid, this);
    dsArveViited = new zq::db::DataSource(quArveViited, this);
    dsVolaDetSaldod = new zq::db::DataSource(quVolaDetSaldod, this);
    dsAruRead = new zq::db::DataSource(quAruRead, this);
    // The references follow the current partner, and both lower datasets the current reference.
    // This is why quArveViited selects ALLKONTO_NR and PART_ID although it hides them: detailSql
    // has parameters of those names.
    quArveViited->setMasterSource(dsAruanne);
    quVolaDetSaldod->setMasterSource(dsArveViited);
    quAruRead->setMasterSource(dsArveViited);

    quPartnerid->afterOpen = [this](zq::db::DataSet& ds) {
        label(ds,
              {{"ALLKONTO_NR", "AllkontoNr"},
               {"PART_NIMI", "PartneriNimi"},
               {"PART_PANGAKONTO", "PartneriPangakonto"},
               {"VAL_KOOD", "Val"},
               {"SALDO", "Saldo"},
               {"ETTEMAKS", "Ettemaks"},
               {"VOLG", "VõlgKokku"},
               {"MAKSED_EXP_SUM", "Maksmisel"},
               {"VEEL_MAKSTA", "VeelMaksta"},
               {"MAKSED_EXP_SUM_P", "Maksmisel_Partn_kokku"}},
              {"PART_ID"});
        quArveViited->open();
    };
    // Closing cascades too: the references' own handler then closes both lower levels, so no
    // detail stays open without its master.
    quPartnerid->afterClose = [this](zq::db::DataSet&) { quArveViited->close(); };
    quArveViited->afterOpen = [this](zq::db::DataSet& ds) {
        label(ds,
              {{"ARVE_ID", "Viide"},
               {"ARVE_NIMI", "ViiteNimi"},
               {"VIITENUMBER", "ViiteNr"},
               {"RES_KUUP", "MakseKuup"},
               {"SELGITUS", "Selgitus"},
               {"DOK_TYYP", "DokTüüp"},
               {"DOK_TEG_NR", "DokTegNr"},
               {"DOK_KUUP", "DokKuup"},
               {"KANDE_NR", "KandeNr"},
               {"VAL_KOOD", "Val"},
               {"DOK_VOLG", "DokVõlg"},
               {"MAKSED_EXP_SUM", "Maksmisel"},
               {"VEEL_MAKSTA", "VeelMaksta"}},
              {"ALLKONTO_NR", "PART_ID", "KANDE_HEAD_ID", "KANDE_HEAD_ID_LIST", "VEEL_MAKSTA_R",
               "VOLAKANNETE_ARV"});
        // Both lower levels are optional and open with the references only if their flag is set;
        // AvaVolaDetSaldod and SeaFifoAktiivne can open them later.
        if (avaDetailid)
            quVolaDetSaldod->open();
        if (avaFifoRead && !quAruRead->sql().isEmpty())
            quAruRead->open();
    };
    quArveViited->afterClose = [this](zq::db::DataSet&) {
        quVolaDetSaldod->close();
        quAruRead->close();
    };
    quVolaDetSaldod->afterOpen = [](zq::db::DataSet& ds) {
        label(ds,
              {{"KONTO_NR", "KontoNr"},
               {"KM_KOOD", "Km.kood"},
               {"RIIGI_KOOD", "Riik"},
               {"LEPING_ID", "Leping"},
               {"PROJEKT_ID", "Projekt"},
               {"OBJKL_KOOD", "Obkl"},
               {"OBJKL_KOOD_2", "Obkl_2"},
               {"OBJKL_KOOD_3", "Obkl_3"},
               {"DIM_FUNCTION_CODE", "F"},
               {"DOK_VOLG", "DokVõlg"},
               {"MAKSED_EXP_SUM", "Maksmisel"},
               {"VEEL_MAKSTA", "VeelMaksta"}},
              {});
    };
    quAruRead->afterOpen = [](zq::db::DataSet& ds) { label(ds, {{"DOK_SUMMA", "DokSumma"}}, {}); };
}

// The datasets are children of this object, which ~QObject deletes after the member trAruanne is
// gone, so they must be closed here while their transaction still exists.
TdmTasumataArvedAru::~TdmTasumataArvedAru() {
    // The handlers are detached first, or the closes below would set them off during destruction.
    for (zq::db::QueryDataSet* q : {quPartnerid, quArveViited, quVolaDetSaldod, quAruRead}) {
        q->afterOpen = nullptr;
        q->afterClose = nullptr;
    }
    for (zq::db::QueryDataSet* q : {quAruRead, quVolaDetSaldod, quArveViited, quPartnerid})
        q->close();
    // The only rows written here are the account list, which is not needed any longer.
    if (trAruanne->isActive())
        trAruanne->rollback();
}

// Gives a condition without the word where. For a VOLAPOOL other than 1 or 2 it is empty; Valmista
// then reads no accounts and the statements find no rows.
QString TdmTasumataArvedAru::KontoTingimus() const {
    QString side;
    if (VOLAPOOL == 2)
        side = QStringLiteral("'PAS'");
    else if (VOLAPOOL == 1)
        side = QStringLiteral("'AKT'");
    else
        return {};
    // The class codes are texts: quoted, a text code such as 'LK' is simply
    // no match instead of a conversion error.
    return QStringLiteral("KONTOPLAAN.AKG_ID=") + QString::number(AKG_ID) +
           QStringLiteral(" and KONTOPLAAN.KT_KOOD = ") + side +
           QStringLiteral(" AND KONTOPLAAN.KL_KOOD IN ('13', '14', '16', '17', '18', '21', '22', '23', '24', "
                          "'26', '27', '28')");
}

// Later calls return at once, so the account set, the list id and the statements stay a matching
// set. The accounts must be known first, since the statements embed them as text.
void TdmTasumataArvedAru::Valmista() {
    if (m_prepared)
        return;
    QString condition;
    if (KONTOD.trimmed().isEmpty()) {
        condition = KontoTingimus();
        m_fifoProcedure = QStringLiteral("D_K_VOLG_REF_ARU_4_4");
    } else {
        // The typed criteria become quoted literals with their quotes doubled.
        condition =
            QStringLiteral("KONTOPLAAN.AKG_ID=") + QString::number(AKG_ID) + QStringLiteral(" and (") +
            zq::util::FilterExprToSql(KONTOD, QStringLiteral("KONTOPLAAN.KONTO_NR"), zq::util::fvkText) +
            QLatin1Char(')');
        m_fifoProcedure = QStringLiteral("D_K_VOLG_REF_ARU_3_4");
        // The list lives in the report's own transaction: a fresh one, so
        // that no earlier list of this module is read with it.
        if (trAruanne->isActive())
            trAruanne->rollback();
        m_listId = zq::db::generatorValue(*trAruanne, QStringLiteral("GEN_D_K_VOLG_REF_SID"));
        // The insert uses the same condition as the account query below, so the FIFO rows and the
        // other levels cover the same accounts. The list stays uncommitted and is visible only
        // inside this transaction; ending it would lose the list while m_listId still refers to
        // it.
        zq::db::Query ins(*trAruanne,
                          QStringLiteral("insert into TEMP_D_K_VOLG_REF_K (SID, KONTO_NR) select :SID, "
                                         "KONTOPLAAN.KONTO_NR from KONTOPLAAN where ") +
                              condition);
        ins.setParam(QStringLiteral("SID"), m_listId);
        ins.execute();
    }
    // The accounts are read once and written into the statements as quoted literals. In SQL, IN
    // (NULL) is never true, which is how the empty set reads no rows.
    QStringList accounts;
    if (!condition.isEmpty()) {
        zq::db::Query q(*trAruanne,
                        QStringLiteral("select KONTOPLAAN.KONTO_NR from KONTOPLAAN where ") + condition);
        q.open();
        while (q.next())
            accounts << zq::util::sqlQuoteText(q.value(0).toString().trimmed());
    }
    // No matching account reads nothing rather than failing on "IN ()".
    m_accountSet = accounts.isEmpty() ? QStringLiteral("(NULL)")
                                      : QLatin1Char('(') + accounts.join(QLatin1Char(',')) + QLatin1Char(')');

    const QString subAccount = ALLKONTO <= 0 ? QStringLiteral("AND R.ALLKONTO_NR IS NOT NULL")
                                             : QStringLiteral("AND R.ALLKONTO_NR = :F_ALLKONTO");
    // The filter tests the partner's net balance, not its references. A partner with references of
    // 100 and -100 has SALDO 0: settings 1, 2 and 3 leave it out, while 0 lists it with VOLG 100
    // and ETTEMAKS -100.
    QString balance;
    if (NAITA_SALDOD == 1)
        balance = QStringLiteral("WHERE P.SALDO > 0");
    else if (NAITA_SALDOD == 2)
        balance = QStringLiteral("WHERE P.SALDO <> 0");
    else if (NAITA_SALDOD == 3)
        balance = QStringLiteral("WHERE P.SALDO < 0");
    quPartnerid->setSql(partnersSql(m_accountSet, subAccount, balance, AKG_ID));
    if (ALLKONTO > 0)
        quPartnerid->setParam(QStringLiteral("F_ALLKONTO"), ALLKONTO);
    // The refresh finds the row by its own sub-account and currency. It omits the balance filter,
    // so a row whose balance went from 50 to -20 under NAITA_SALDOD 1 is still found and updated.
    zq::db::UpdateSql partnerRefresh;
    partnerRefresh.refreshSql = partnersSql(m_accountSet,
                                            QStringLiteral("AND R.ALLKONTO_NR = :ALLKONTO_NR AND ") +
                                                RowCurrency + QStringLiteral(" = :VAL_KOOD"),
                                            {}, AKG_ID);
    quPartnerid->setUpdateSql(partnerRefresh);

    // ARVE_ID narrows only this level and those below; the partner row keeps its totals over all
    // references.
    quArveViited->setSql(
        referencesSql(m_accountSet, ARVE_ID > 0 ? QStringLiteral("AND R.ARVE_ID = :F_ARVE_ID") : QString()));
    if (ARVE_ID > 0)
        quArveViited->setParam(QStringLiteral("F_ARVE_ID"), ARVE_ID);
    // The row for postings without a reference has a null ARVE_ID, which a plain = would not find
    // again.
    zq::db::UpdateSql referenceRefresh;
    referenceRefresh.refreshSql =
        referencesSql(m_accountSet, QStringLiteral("AND R.ARVE_ID IS NOT DISTINCT FROM :ARVE_ID"));
    quArveViited->setUpdateSql(referenceRefresh);

    quVolaDetSaldod->setSql(detailSql(m_accountSet));
    // This procedure takes one argument more, so the text and the bound parameter must follow the
    // same flag.
    const bool withList = m_fifoProcedure == QLatin1String("D_K_VOLG_REF_ARU_3_4");
    quAruRead->setSql(fifoSql(m_fifoProcedure, withList));
    if (withList)
        quAruRead->setParam(QStringLiteral("F_SID"), m_listId);
    // Set last, so that an exception on the way leaves the module unprepared and the next Ava
    // builds everything again.
    m_prepared = true;
}

// Opening the partners normally opens the references through afterOpen; the test opens them here
// only if they are still closed.
void TdmTasumataArvedAru::Ava() {
    Valmista();
    quPartnerid->open();
    if (!quArveViited->isActive())
        quArveViited->open();
}

// Reads all levels again with the same accounts, statements and transaction. It saves no
// bookmarks, so a caller that needs its former row must find it again.
void TdmTasumataArvedAru::Varskenda() {
    // Noted before the closes, because Ava reopens the lower levels by their flags alone, and
    // details opened through AvaVolaDetSaldod may have no flag set.
    const bool fifo = quAruRead->isActive();
    const bool details = quVolaDetSaldod->isActive();
    quAruRead->close();
    quVolaDetSaldod->close();
    quArveViited->close();
    quPartnerid->close();
    Ava();
    if (details && !quVolaDetSaldod->isActive())
        quVolaDetSaldod->open();
    if (fifo && !quAruRead->isActive() && !quAruRead->sql().isEmpty())
        quAruRead->open();
}

// True means the partner to work on is current. Without an id or currency that is the row already
// selected; otherwise false means the partner is not in the list.
bool TdmTasumataArvedAru::locatePartner(int partnerId, const QString& currency) {
    if (partnerId <= 0 || currency.isEmpty())
        return true;
    return quPartnerid->locate(QStringLiteral("PART_ID;VAL_KOOD"), QVariantList{partnerId, currency});
}

// Renews the totals of one partner and returns to the rows the user was on.
void TdmTasumataArvedAru::UuendaPartneriPais(bool acting, int partnerId, const QString& currency) {
    if (!acting || !quPartnerid->isActive())
        return;
    const zq::db::Bookmark head = quPartnerid->bookmark();
    // Moving to another partner reloads the references, so their position is saved too. It is
    // restored after the partner's, because the bookmark applies only to that partner's
    // references. A null bookmark stands for closed references.
    const zq::db::Bookmark ref = quArveViited->isActive() ? quArveViited->bookmark() : zq::db::Bookmark{};
    if (!locatePartner(partnerId, currency))
        return;
    quPartnerid->refreshRecord();
    quPartnerid->gotoBookmark(head);
    if (quArveViited->isActive() && !ref.isNull())
        quArveViited->gotoBookmark(ref);
}

// Renews the references only; the partner's totals are left to UuendaPartneriPais.
void TdmTasumataArvedAru::UuendaPartneriRead(bool allReferences, int partnerId, const QString& currency) {
    if (!quPartnerid->isActive())
        return;
    const zq::db::Bookmark head = quPartnerid->bookmark();
    if (!locatePartner(partnerId, currency))
        return;
    // References may have come or gone, which needs a requery, since refreshRecord renews just the
    // current row.
    if (allReferences) {
        quArveViited->requery();
    } else if (quArveViited->isActive() && !quArveViited->isEmpty()) {
        quArveViited->refreshRecord();
        // The details are a dataset of their own and must be read again separately. They end up
        // open here whatever avaDetailid says.
        quVolaDetSaldod->close();
        quVolaDetSaldod->open();
    }
    // Back to the partner the user was on; its references follow it.
    if (!(quPartnerid->bookmark() == head))
        quPartnerid->gotoBookmark(head);
}

// Both keys must be set before Ava, on a module not yet prepared, because Valmista reads them just
// once. The result is always true; a missing debt shows in the values.
bool TdmTasumataArvedAru::LeiaArveVolg(ArveVolaInfo& info) {
    ALLKONTO = info.ALLKONTO_NR;
    ARVE_ID = info.ARVE_ID;
    Ava();
    // The module still owns these datasets, so the pointers are good only while it lives.
    info.partnerid = quPartnerid;
    info.arveViited = quArveViited;
    info.volaDetSaldod = quVolaDetSaldod;
    // These stay 0 for a settled reference, since referencesSql drops zero balances.
    info.VOLAKANNETE_ARV = 0;
    info.KANDE_HEAD_ID = 0;
    info.DOK_VOLG = 0;
    info.VEEL_MAKSTA = 0;
    if (!quPartnerid->isEmpty()) {
        info.SALDO = toDouble(*quPartnerid, "SALDO");
        info.ETTEMAKS = toDouble(*quPartnerid, "ETTEMAKS");
        info.MAKSED_EXP_SUM = toDouble(*quPartnerid, "MAKSED_EXP_SUM");
        info.MAKSED_EXP_SUM_P = toDouble(*quPartnerid, "MAKSED_EXP_SUM_P");
        // With 500 in the partner's active orders and 300 of it on open references, this gives
        // 200.
        info.MAKSED_EXP_SUM_VAHE = info.MAKSED_EXP_SUM_P - info.MAKSED_EXP_SUM;
        info.VAL_KOOD = quPartnerid->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    }
    if (quArveViited->isActive() && !quArveViited->isEmpty()) {
        // When several entries make up the debt, KANDE_HEAD_ID is null and reads as 0; this count
        // tells the cases apart.
        info.VOLAKANNETE_ARV = quArveViited->value(QStringLiteral("VOLAKANNETE_ARV")).toInt();
        info.KANDE_HEAD_ID = quArveViited->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
        info.DOK_VOLG = toDouble(*quArveViited, "DOK_VOLG");
        info.VEEL_MAKSTA = toDouble(*quArveViited, "VEEL_MAKSTA");
        info.VAL_KOOD = quArveViited->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    }
    return true;
}

// Closing first forces a new read of rows already open. avaDetailid is neither asked nor changed.
void TdmTasumataArvedAru::AvaVolaDetSaldod() {
    quVolaDetSaldod->close();
    quVolaDetSaldod->open();
}

// The flag is stored even while the references are closed; their afterOpen then opens the FIFO
// rows. The SQL text is empty until Valmista has run, hence the test.
void TdmTasumataArvedAru::SeaFifoAktiivne(bool active) {
    avaFifoRead = active;
    if (!active)
        quAruRead->close();
    else if (quArveViited->isActive() && !quAruRead->sql().isEmpty())
        quAruRead->open();
}

} // namespace zq::statements
