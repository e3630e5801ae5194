/*
 * Builds the SQL and the datasets through which payments are listed and edited at four levels:
 * groups, the payments of a group, the documents of a payment and the split of each document. Free
 * functions compose the statements, and createDataSets ties the levels together so that the
 * current row of one supplies the parameters of the next. The group statement, its update and the
 * payment list all decide membership by the same rule, so a change to one has to be made in all
 * three. Edits go through one transaction, while bank account lookups have their own. The
 * constructor needs an open company, and the destructor takes the datasets apart from the
 * innermost level outwards and then commits what is still active.
 */
#include "posting/payments/dmmaksefail.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/code_names.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/makse_codes.h"

#include <QStringList>

namespace zq::payments {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// Where the recipient bank of an unsent payment without an own account comes
// from: the partner's account, else the employee's, else the stored one.
const QString kSaajaPank =
    QStringLiteral("COALESCE((SELECT PPK.PANK_ID FROM PART_PANGAKONTOD PPK WHERE PPK.PKONTO_ID = "
                   "MAKSED_EXP.PART_PKONTO_ID), "
                   "(SELECT IPK.PANK_ID FROM ISIKU_PANGAKONTO IPK WHERE IPK.I_PK_ID = MAKSED_EXP.I_PK_ID), "
                   "MAKSED_EXP.PART_PANK_ID)");

// Marks the spot in a statement where filter conditions go. It is an SQL comment, so a statement
// that still holds it stays valid. In both statements it follows an existing condition, so
// whatever replaces it must begin with its own AND.
const QString kFilterMark = QStringLiteral("/*FILTER*/");

// One row per batch, state and own account, with the sum and count of its payments. The recipient
// bank splits a group only while the payments are in state 0 and have no own account, because SP
// is joined under just those conditions. Two such payments to banks 5 and 7 give two rows; once
// both have the same own account they fall into one, with PART_PANK_ID null. GROUP BY and ORDER BY
// go by column position, so a column added before the two totals shifts the numbers.
QString paisSql() {
    return QStringLiteral(
               "SELECT MAKSED_EXP.MAKSED_EXP_SESS_ID, MAKSED_EXP.MAKSE_SEISUND, S.EXP_FILE_NAME, "
               "S.MAKSEFAILI_ID, "
               "MAKSED_EXP.OMA_PKONTO_ID, PK.IBAN AS OMA_PKONTO_NR, OP.BIC, OP.PANGA_NIMI AS OMA_PANGA_NIMI, "
               "OP.RIIGI_KOOD AS PANGA_RIIGI_KOOD, OP.PANGA_KOOD AS PANGA_KOOD_EE, SP.PANK_ID AS "
               "PART_PANK_ID, "
               "SP.PANGA_NIMI AS PART_PANGA_NIMI, SUM(MAKSED_EXP.SUMMA) AS MAKSETE_SUMMA, "
               "COUNT(MAKSED_EXP.MAKSED_EXP_ID) AS MAKSETE_ARV "
               "FROM MAKSED_EXP "
               "LEFT JOIN MAKSED_EXP_SESS S ON S.MAKSED_EXP_SESS_ID = MAKSED_EXP.MAKSED_EXP_SESS_ID "
               "LEFT JOIN PANGAKONTOD PK ON PK.PKONTO_ID = MAKSED_EXP.OMA_PKONTO_ID "
               "LEFT JOIN PANGAD OP ON OP.PANK_ID = PK.PANK_ID "
               "LEFT JOIN PANGAD SP ON MAKSED_EXP.OMA_PKONTO_ID IS NULL AND MAKSED_EXP.MAKSE_SEISUND = 0 "
               "AND SP.PANK_ID = %1 "
               "WHERE 1 = 1 %2 "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 "
               "ORDER BY 2 DESC, 1, 5, 11")
        .arg(kSaajaPank, kFilterMark);
}

// Every payment of the old group: same batch, own account and state, and for
// an unsent group without own account the same recipient bank.
QString paisModifySql() {
    // IS NOT DISTINCT FROM lets a null batch or own account match a null, where a plain = would
    // find no payment. The casts give a type to parameters that have no column beside them to take
    // it from. For an old group in state 0, without own account and with bank 5, setting
    // OMA_PKONTO_ID to 12 moves only the payments to bank 5 and leaves those to bank 7. The
    // kSaajaPank text names MAKSED_EXP directly, so the table must not be given an alias here.
    return QStringLiteral("UPDATE MAKSED_EXP SET MAKSED_EXP_SESS_ID = :MAKSED_EXP_SESS_ID, MAKSE_SEISUND = "
                          ":MAKSE_SEISUND, "
                          "OMA_PKONTO_ID = :OMA_PKONTO_ID "
                          "WHERE MAKSED_EXP_SESS_ID IS NOT DISTINCT FROM :OLD_MAKSED_EXP_SESS_ID "
                          "AND OMA_PKONTO_ID IS NOT DISTINCT FROM :OLD_OMA_PKONTO_ID "
                          "AND MAKSE_SEISUND = :OLD_MAKSE_SEISUND "
                          "AND (CAST(:OLD_OMA_PKONTO_ID AS INTEGER) IS NOT NULL OR CAST(:OLD_MAKSE_SEISUND "
                          "AS INTEGER) <> 0 "
                          "OR %1 IS NOT DISTINCT FROM CAST(:OLD_PART_PANK_ID AS INTEGER))")
        .arg(kSaajaPank);
}

// The columns of a payment without any WHERE, shared by the list and the single-row refresh so
// that both fill the same fields. Linked partner, employee and bank records win over the copies
// stored in the payment, which serve when no link gives a value. PKONTO_NR_ON_IBAN is 0 when the
// linked account has no IBAN, and 1 when it has one or when no account is linked at all. The
// employee's card is joined through the version named in ISIKUTE_POHI, since joining by person
// alone would repeat the payment for each version of the card.
QString maksedSelect() {
    return QStringLiteral(
        "SELECT MAKSED_EXP.MAKSED_EXP_ID, MAKSED_EXP.MAKSE_SEISUND, MAKSED_EXP.MAKSED_EXP_SESS_ID, "
        "MAKSED_EXP.SAAJA_ISIKU_TYYP, MAKSED_EXP.PART_ID, MAKSED_EXP.PART_PKONTO_ID, MAKSED_EXP.I_K_ID, "
        "MAKSED_EXP.I_PK_ID, COALESCE(P.FULL_NAME, IK.ISIK_KOGUNIMI, MAKSED_EXP.PART_NIMI) AS PART_NIMI, "
        "COALESCE(NULLIF(PPK.IBAN, ''), NULLIF(PPK.PKONTO_NR, ''), NULLIF(IPK.I_PK_IBAN, ''), "
        "NULLIF(IPK.I_PK_PKONTO_NR, ''), MAKSED_EXP.PART_PKONTO_NR) AS PART_PKONTO_NR, "
        "CASE WHEN PPK.PKONTO_ID IS NOT NULL THEN IIF(COALESCE(PPK.IBAN, '') = '', 0, 1) "
        "WHEN IPK.I_PK_ID IS NOT NULL THEN IIF(COALESCE(IPK.I_PK_IBAN, '') = '', 0, 1) ELSE 1 END "
        "AS PKONTO_NR_ON_IBAN, "
        "COALESCE(PPK.PKONTO_OMANIK_ERI, IPK.I_PK_OMANIK_ERI) AS PKONTO_OMANIK_ERI, "
        "B.PANK_ID AS PART_PANK_ID, B.BIC, B.PANGA_NIMI AS PART_PANGA_NIMI, B.RIIGI_KOOD AS "
        "PANGA_RIIGI_KOOD, "
        "B.PANGA_JUR_NIMI, B.PANGA_AADRESS, MAKSED_EXP.OMA_PKONTO_ID, MAKSED_EXP.LEPING_ID, "
        "L.NIMI AS LEPING_NIMI, MAKSED_EXP.ARVE_ID, MAKSED_EXP.DOK_TEG_NR, "
        "COALESCE(MAKSED_EXP.VIITENUMBER, P.OSTU_VIIDE) AS VIITENUMBER, MAKSED_EXP.VIITENUMBER_KASITSI, "
        "MAKSED_EXP.SUMMA, MAKSED_EXP.VAL_KOOD, "
        "COALESCE(MAKSED_EXP.KATTE_VAL_KOOD, MAKSED_EXP.VAL_KOOD) AS KATTE_VAL_KOOD, "
        "MAKSED_EXP.MAKSE_SELGITUS, MAKSED_EXP.MAKSETAHTAEG, MAKSED_EXP.VAARTUSPAEV, MAKSED_EXP.MAKSETYYP, "
        "COALESCE(MAKSED_EXP.MAKSE_PANGAKULUD, P.MAKSE_PANGAKULUD) AS MAKSE_PANGAKULUD, "
        "COALESCE(MAKSED_EXP.MAKSEBILANSI_KOOD, P.MAKSEBILANSI_KOOD) AS MAKSEBILANSI_KOOD, "
        "MAKSED_EXP.VM_DOK_NR, MAKSED_EXP.END_TO_END_ID, MAKSED_EXP.KINNITATUD_MAN_AEG, "
        "MAKSED_EXP.KINNITATUD_AUTO_AEG, COALESCE(P.RIIGI_KOOD, IK.RIIGI_KOOD) AS PART_RIIGI_KOOD, "
        "COALESCE(P.AADR, IK.AADRESS) AS PART_AADRESS, COALESCE(P.REGNR, IK.ISIKUKOOD) AS PART_REGNR_IKOOD, "
        "IIF(P.ISIKU_TYYP = 1 OR (P.ISIKU_TYYP = 2 AND P.REGNR = P.ISIKUKOOD) OR MAKSED_EXP.I_K_ID IS NOT "
        "NULL, "
        "1, 0) AS PART_ON_IKOOD "
        "FROM MAKSED_EXP "
        "LEFT JOIN PARTNER P ON P.PART_ID = MAKSED_EXP.PART_ID "
        "LEFT JOIN PART_PANGAKONTOD PPK ON PPK.PKONTO_ID = MAKSED_EXP.PART_PKONTO_ID "
        "LEFT JOIN ISIKU_PANGAKONTO IPK ON IPK.I_PK_ID = MAKSED_EXP.I_PK_ID "
        "LEFT JOIN ISIKUTE_POHI IP ON IP.I_K_ID = MAKSED_EXP.I_K_ID "
        "LEFT JOIN ISIKU_KAARDID IK ON IK.I_K_ID = IP.I_K_ID AND IK.VERSIOON = IP.I_K_VERSIOON "
        "LEFT JOIN PANGAD B ON B.PANK_ID = COALESCE(PPK.PANK_ID, IPK.PANK_ID, MAKSED_EXP.PART_PANK_ID) "
        "LEFT JOIN LEPING L ON L.LEPING_ID = MAKSED_EXP.LEPING_ID ");
}

// The parameters bear the names of the group row's fields and are filled from it. The bank
// condition gives the same answer as kSaajaPank, but reads the accounts already joined. If it
// differed from the grouping in paisSql, the payments listed would no longer add up to the group's
// sum and count.
QString maksedSql() {
    return maksedSelect() +
           QStringLiteral("WHERE MAKSED_EXP.MAKSED_EXP_SESS_ID IS NOT DISTINCT FROM :MAKSED_EXP_SESS_ID "
                          "AND MAKSED_EXP.OMA_PKONTO_ID IS NOT DISTINCT FROM :OMA_PKONTO_ID "
                          "AND MAKSED_EXP.MAKSE_SEISUND = :MAKSE_SEISUND "
                          "AND (MAKSED_EXP.OMA_PKONTO_ID IS NOT NULL OR MAKSED_EXP.MAKSE_SEISUND <> 0 "
                          "OR COALESCE(PPK.PANK_ID, IPK.PANK_ID, MAKSED_EXP.PART_PANK_ID) "
                          "IS NOT DISTINCT FROM :PART_PANK_ID) ") +
           kFilterMark + QStringLiteral(" ORDER BY MAKSED_EXP.PART_ID, MAKSED_EXP.MAKSED_EXP_ID");
}

// The stored columns of a payment that its update writes.
const QStringList& maksedVeerud() {
    // Some of these names are computed in maksedSelect, so saving a payment stores the value
    // shown: one without its own VIITENUMBER, whose partner has an OSTU_VIIDE, gets that number
    // written into it. The two KINNITATUD times are selected but left out here, so saving a row
    // does not change them.
    static const QStringList columns = {
        QStringLiteral("MAKSE_SEISUND"),
        QStringLiteral("MAKSED_EXP_SESS_ID"),
        QStringLiteral("SAAJA_ISIKU_TYYP"),
        QStringLiteral("PART_ID"),
        QStringLiteral("PART_PKONTO_ID"),
        QStringLiteral("I_K_ID"),
        QStringLiteral("I_PK_ID"),
        QStringLiteral("PART_NIMI"),
        QStringLiteral("PART_PKONTO_NR"),
        QStringLiteral("PART_PANK_ID"),
        QStringLiteral("OMA_PKONTO_ID"),
        QStringLiteral("LEPING_ID"),
        QStringLiteral("ARVE_ID"),
        QStringLiteral("DOK_TEG_NR"),
        QStringLiteral("VIITENUMBER"),
        QStringLiteral("VIITENUMBER_KASITSI"),
        QStringLiteral("SUMMA"),
        QStringLiteral("VAL_KOOD"),
        QStringLiteral("KATTE_VAL_KOOD"),
        QStringLiteral("MAKSE_SELGITUS"),
        QStringLiteral("MAKSETAHTAEG"),
        QStringLiteral("VAARTUSPAEV"),
        QStringLiteral("MAKSETYYP"),
        QStringLiteral("MAKSE_PANGAKULUD"),
        QStringLiteral("MAKSEBILANSI_KOOD"),
        QStringLiteral("VM_DOK_NR"),
        QStringLiteral("END_TO_END_ID"),
    };
    return columns;
}

// The columns of a payment's document rows apart from the key. The same list feeds the select, the
// insert and the update, so a column added here reaches all three. MAKSED_EXP_ID is the link to
// the payment and has to be filled before a row is inserted.
const QStringList& detailidVeerud() {
    static const QStringList columns = {
        QStringLiteral("MAKSED_EXP_ID"), QStringLiteral("ARVE_ID"),       QStringLiteral("DOK_TYYP_KOOD"),
        QStringLiteral("DOK_TEG_NR"),    QStringLiteral("DOK_KUUP"),      QStringLiteral("RES_KUUP"),
        QStringLiteral("DOK_SUMMA"),     QStringLiteral("DOK_VOLG"),      QStringLiteral("DOK_TASUDA"),
        QStringLiteral("DOK_SELGITUS"),  QStringLiteral("VIITENUMBER"),   QStringLiteral("LEPING_ID"),
        QStringLiteral("KANDE_HEAD_ID"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("KONTO_NR"),
        QStringLiteral("KONTO_NR_LIST"), QStringLiteral("KM_KOOD"),       QStringLiteral("RIIGI_KOOD"),
        QStringLiteral("PROJEKT_ID"),
    };
    return columns;
}

// The same arrangement one level down, where MAKSED_EXP_DET_ID links each row to its document row.
const QStringList& jaotusVeerud() {
    static const QStringList columns = {
        QStringLiteral("MAKSED_EXP_DET_ID"), QStringLiteral("DOK_SUMMA"),    QStringLiteral("DOK_VOLG"),
        QStringLiteral("DOK_TASUDA"),        QStringLiteral("KONTO_NR"),     QStringLiteral("KM_KOOD"),
        QStringLiteral("RIIGI_KOOD"),        QStringLiteral("LEPING_ID"),    QStringLiteral("PROJEKT_ID"),
        QStringLiteral("OBJKL_KOOD"),        QStringLiteral("OBJKL_KOOD_2"), QStringLiteral("OBJKL_KOOD_3"),
        QStringLiteral("DIM_FUNCTION_CODE"),
    };
    return columns;
}

// Insert, update and delete of a table's row by its key, writing the columns.
zq::db::UpdateSql tableSql(const QString& table, const QString& key, const QStringList& insertColumns,
                           const QStringList& updateColumns) {
    // Each column is bound to a parameter of its own name, as in "SUMMA = :SUMMA", so the dataset
    // must have a field under every name listed.
    QStringList sets;
    for (const QString& c : updateColumns)
        sets << c + QStringLiteral(" = :") + c;
    QStringList values;
    for (const QString& c : insertColumns)
        values << QLatin1Char(':') + c;
    zq::db::UpdateSql u;
    // For table T with key ID and columns A and B this gives "INSERT INTO T (ID, A, B) VALUES
    // (:ID, :A, :B)". The key is written explicitly, so it needs a value before the insert; the
    // datasets using this name a generator for it.
    u.insertSql =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:%2, %4)")
            .arg(table, key, insertColumns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    // The row is found by the key's old value. The key itself is not among the columns set unless
    // the caller lists it.
    u.modifySql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3")
                      .arg(table, sets.join(QStringLiteral(", ")), key);
    u.deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, key);
    return u;
}

// The key always comes first, so the column list must not repeat it. The condition is required,
// while an empty order leaves ORDER BY out altogether.
QString selectOf(const QString& table, const QString& key, const QStringList& columns, const QString& where,
                 const QString& order) {
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%5")
        .arg(key, columns.join(QStringLiteral(", ")), table, where,
             order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
}

} // namespace

// Turns the filter into two conditions, one for payments and one for groups, which also restricts
// the state. With partner 7 and only naitaMaksmata and naitaOotel set, maksed is
// "MAKSED_EXP.PART_ID=7" and grupid adds "MAKSED_EXP.MAKSE_SEISUND in (0, -1)" to it. Neither text
// begins with "and", and either may be empty, so the caller has to check before joining it to a
// statement.
TMakseFiltriTingimused makseFiltriTingimused(const TMakseFilter& filter) {
    QStringList maksed;
    // Zero or a negative id means no restriction, for the partner and the contract alike.
    if (filter.partId > 0)
        maksed << QStringLiteral("MAKSED_EXP.PART_ID=") + QString::number(filter.partId);
    if (filter.lepingId > 0)
        maksed << QStringLiteral("MAKSED_EXP.LEPING_ID=") + QString::number(filter.lepingId);
    // One valid end of the range is enough. A payment without VAARTUSPAEV is judged by its
    // MAKSETAHTAEG.
    if (filter.alates.isValid() || filter.kuni.isValid())
        maksed << zq::util::DateRangeToSql(
            QStringLiteral("coalesce(MAKSED_EXP.VAARTUSPAEV, MAKSED_EXP.MAKSETAHTAEG)"), filter.alates,
            filter.kuni);
    TMakseFiltriTingimused t;
    t.maksed = maksed.join(QStringLiteral(" and "));
    // Copied before the state condition is added. The payment list takes its state from the
    // current group row, so it needs no state condition of its own.
    QStringList grupid = maksed;
    const std::pair<bool, int> lipud[] = {{filter.naitaTehtud, 2},
                                          {filter.naitaToos, 1},
                                          {filter.naitaMaksmata, 0},
                                          {filter.naitaOotel, -1},
                                          {filter.naitaEiMaksa, -2}};
    QStringList seisundid;
    for (const auto& [naita, seisund] : lipud)
        if (naita)
            seisundid << QString::number(seisund);
    // With no state chosen the list must be empty, and "in ()" is not valid SQL, hence the
    // condition that is never true. With all five chosen nothing is added, so a payment in some
    // other state would show as well. The 5 must follow the number of entries in lipud.
    if (seisundid.isEmpty())
        grupid << QStringLiteral("1=0");
    else if (seisundid.size() < 5)
        grupid << QStringLiteral("MAKSED_EXP.MAKSE_SEISUND in (") + seisundid.join(QStringLiteral(", ")) +
                      QLatin1Char(')');
    t.grupid = grupid.join(QStringLiteral(" and "));
    return t;
}

TdmMakseFail::TdmMakseFail(zq::ledger::TdmZQMainData& mainData, QObject* owner)
    : QObject(owner)
    , m_dm(mainData) {
    // Checked first, because both transactions are opened on the company's database.
    if (!mainData.isFirmaOpen())
        throw EZQError(_("Firma ei ole avatud"));
    // Carries all edits of payments and batches. With no wait, a row locked by another user raises
    // an error at once instead of holding up the program.
    m_trMakseKorr = std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                          zq::db::TransactionOptions::readCommittedNoWait());
    // Used by the account lookups only, so that ending the edit transaction does not disturb them.
    m_trVaba = std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                     zq::db::TransactionOptions::readCommittedNoWait());
    // The datasets are constructed on the two transactions, which therefore have to exist by now.
    createDataSets();
    bindFields();
}

TdmMakseFail::~TdmMakseFail() {
    // Details come before their masters, so that closing a master finds no open detail still
    // following it.
    for (QueryDataSet* ds : {m_quMakseRmtpDetailid.get(), m_quMakseDetailid.get(), m_quMaksed.get(),
                             m_quMaksedPais.get(), m_quMaksedExpSess.get(), m_quFirPangaKontodLU.get(),
                             m_quPartnPohiPangaKonto.get(), m_quTootajaPohiPangaKonto.get()}) {
        // The handlers are removed before closing, so none of them runs while the object is being
        // destroyed.
        ds->beforeClose = nullptr;
        ds->afterClose = nullptr;
        // An exception must not leave a destructor. Catching it for each dataset also lets the
        // remaining ones be closed when one fails.
        try {
            ds->close();
        } catch (...) {
        }
        // Detached here so that no dataset still refers to a transaction when the members are
        // destroyed.
        ds->setTransaction(nullptr);
    }
    // The prepared statements are released before the commit, while their transaction still
    // exists.
    m_quSessRidadeleMakseSeisund.reset();
    for (auto* q :
         {&m_quOtsiPartMakseSaabLisada, &m_quGetMakseOlemasDet, &m_quLisaDet, &m_quLisaDetDet, &m_quUusId})
        q->reset();
    // Changes already sent to the database are kept, not rolled back, when the object goes away
    // with its transaction active. A failed commit is swallowed, so code that must know the
    // outcome has to commit before this point.
    try {
        if (m_trMakseKorr->isActive())
            m_trMakseKorr->commit();
    } catch (...) {
    }
}

// The order matters: each level gets its DataSource before the next one is built, because the
// detail takes it as its master. The master's key field has the same name as the detail's
// parameter, for example MAKSED_EXP_ID between payments and documents.
void TdmMakseFail::createDataSets() {
    auto make = [](zq::db::Transaction& tr, const QString& sql, const char* name) {
        auto ds = std::make_unique<QueryDataSet>(tr, sql);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    // The members keep the text with the filter mark in place, so a filter can be put in afresh
    // each time. The dataset starts from a copy with the mark removed, that is, unfiltered.
    m_paisSql = paisSql();
    m_paisModifySql = paisModifySql();
    m_quMaksedPais = make(*m_trMakseKorr, QString(m_paisSql).replace(kFilterMark, QString()), "quMaksedPais");
    zq::db::UpdateSql pais;
    // A group is a sum over payments and not a stored row, so it has only an update, which changes
    // all of its payments at once.
    pais.modifySql = m_paisModifySql;
    m_quMaksedPais->setUpdateSql(pais);
    m_dsMaksedPais = std::make_unique<zq::db::DataSource>(m_quMaksedPais.get());

    m_maksedSql = maksedSql();
    m_quMaksed = make(*m_trMakseKorr, QString(m_maksedSql).replace(kFilterMark, QString()), "quMaksed");
    QStringList lisatavad = maksedVeerud();
    // A new payment is inserted without its batch, even if the row carries one. The update still
    // writes the column, so a batch can be set once the payment exists.
    lisatavad.removeAll(QStringLiteral("MAKSED_EXP_SESS_ID"));
    zq::db::UpdateSql maksed =
        tableSql(QStringLiteral("MAKSED_EXP"), QStringLiteral("MAKSED_EXP_ID"), lisatavad, maksedVeerud());
    // Looked up by key alone, so the row is still found after a change of state, batch or account
    // has taken it out of the current group.
    maksed.refreshSql = maksedSelect() + QStringLiteral("WHERE MAKSED_EXP.MAKSED_EXP_ID = :MAKSED_EXP_ID");
    m_quMaksed->setUpdateSql(maksed);
    m_quMaksed->setGeneratorField({QStringLiteral("MAKSED_EXP_ID"), QStringLiteral("GEN_MAKSED_EXP_ID")});
    m_quMaksed->setMasterSource(m_dsMaksedPais.get());
    m_dsMaksed = std::make_unique<zq::db::DataSource>(m_quMaksed.get());

    m_quMakseDetailid = make(*m_trMakseKorr,
                             selectOf(QStringLiteral("MAKSED_EXP_DET"), QStringLiteral("MAKSED_EXP_DET_ID"),
                                      detailidVeerud(), QStringLiteral("MAKSED_EXP_ID = :MAKSED_EXP_ID"),
                                      QStringLiteral("ARVE_ID, DOK_TEG_NR")),
                             "quMakseDetailid");
    m_quMakseDetailid->setUpdateSql(tableSql(QStringLiteral("MAKSED_EXP_DET"),
                                             QStringLiteral("MAKSED_EXP_DET_ID"), detailidVeerud(),
                                             detailidVeerud()));
    m_quMakseDetailid->setGeneratorField(
        {QStringLiteral("MAKSED_EXP_DET_ID"), QStringLiteral("GEN_MAKSED_EXP_DET_ID")});
    m_quMakseDetailid->setMasterSource(m_dsMaksed.get());
    m_dsMakseDetailid = std::make_unique<zq::db::DataSource>(m_quMakseDetailid.get());

    m_quMakseRmtpDetailid =
        make(*m_trMakseKorr,
             selectOf(QStringLiteral("MAKSED_EXP_DET_DET"), QStringLiteral("MAKSED_EXP_DET_DET_ID"),
                      jaotusVeerud(), QStringLiteral("MAKSED_EXP_DET_ID = :MAKSED_EXP_DET_ID"),
                      QStringLiteral("MAKSED_EXP_DET_DET_ID")),
             "quMakseRmtpDetailid");
    m_quMakseRmtpDetailid->setUpdateSql(tableSql(QStringLiteral("MAKSED_EXP_DET_DET"),
                                                 QStringLiteral("MAKSED_EXP_DET_DET_ID"), jaotusVeerud(),
                                                 jaotusVeerud()));
    m_quMakseRmtpDetailid->setGeneratorField(
        {QStringLiteral("MAKSED_EXP_DET_DET_ID"), QStringLiteral("GEN_MAKSED_EXP_DET_DET_ID")});
    m_quMakseRmtpDetailid->setMasterSource(m_dsMakseDetailid.get());

    const QStringList sessVeerud = {QStringLiteral("EXP_FILE_NAME"), QStringLiteral("OMA_PKONTO_ID"),
                                    QStringLiteral("MAKSE_SEISUND"), QStringLiteral("MAKSEFAILI_ID")};
    // This dataset has no master, so MAKSED_EXP_SESS_ID must be set by the code that opens it.
    m_quMaksedExpSess =
        make(*m_trMakseKorr,
             selectOf(QStringLiteral("MAKSED_EXP_SESS"), QStringLiteral("MAKSED_EXP_SESS_ID"), sessVeerud,
                      QStringLiteral("MAKSED_EXP_SESS_ID = :MAKSED_EXP_SESS_ID"), {}),
             "quMaksedExpSess");
    m_quMaksedExpSess->setUpdateSql(tableSql(QStringLiteral("MAKSED_EXP_SESS"),
                                             QStringLiteral("MAKSED_EXP_SESS_ID"), sessVeerud, sessVeerud));
    m_quMaksedExpSess->setGeneratorField(
        {QStringLiteral("MAKSED_EXP_SESS_ID"), QStringLiteral("GEN_MAKSED_EXP_SESS_ID")});
    // Gives every payment of a batch a new state and stamps the time, whatever that state is. With
    // SEO_SESS_LAHTI 1 the payments also leave the batch, after which they can no longer be found
    // by its number; any other value, null included, keeps them in it. A null batch number matches
    // nothing, so payments outside a batch are not touched.
    m_quSessRidadeleMakseSeisund = std::make_unique<zq::db::Query>(
        *m_trMakseKorr,
        QStringLiteral(
            "UPDATE MAKSED_EXP SET MAKSE_SEISUND = :MAKSE_SEISUND, KINNITATUD_MAN_AEG = CURRENT_TIMESTAMP, "
            "MAKSED_EXP_SESS_ID = IIF(CAST(:SEO_SESS_LAHTI AS INTEGER) = 1, NULL, MAKSED_EXP_SESS_ID) "
            "WHERE MAKSED_EXP_SESS_ID = :MAKSED_EXP_SESS_ID"));

    // The joins are inner ones, so an account without a bank or an account type is left out, as is
    // one that is not active or whose type is not allowed on invoices.
    m_quFirPangaKontodLU =
        make(*m_trVaba,
             QStringLiteral(
                 "SELECT PK.PKONTO_ID, PK.PKONTO_NR, PK.IBAN, PK.POHIKONTO, PK.VAL_KOOD, B.PANK_ID, B.BIC, "
                 "B.PANGA_NIMI, B.PANGA_KOOD, B.RIIGI_KOOD "
                 "FROM PANGAKONTOD PK JOIN PANGAD B ON B.PANK_ID = PK.PANK_ID "
                 "JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = PK.PK_LIIK_KOOD "
                 "WHERE PK.PKONTO_AKTIIVNE > 0 AND L.LUBATUD_ARVEL > 0 ORDER BY PK.PKONTO_ID"),
             "quFirPangaKontodLU");
    // Returns the partner's main active account, or the one with the lowest id when none is marked
    // as main. A null POHIKONTO counts as 0: of accounts 3 (null), 8 (1) and 9 (0) it picks 8.
    // There is no row when the partner has no active account.
    m_quPartnPohiPangaKonto =
        make(*m_trVaba,
             QStringLiteral("SELECT FIRST 1 PKONTO_ID FROM PART_PANGAKONTOD WHERE PART_ID = :PART_ID "
                            "AND PKONTO_AKTIIVNE = 1 ORDER BY COALESCE(POHIKONTO, 0) DESC, PKONTO_ID"),
             "quPartnPohiPangaKonto");
    // Both ends of the validity period are inclusive, and a null end means still valid. Several
    // accounts can match, and the one that started last comes first: for 15 March, an account
    // valid from 1 March precedes one valid from 1 January to 31 March. Only the first row is
    // therefore the current choice.
    m_quTootajaPohiPangaKonto =
        make(*m_trVaba,
             QStringLiteral("SELECT IPK.I_PK_ID, IPK.I_PK_IBAN, IPK.I_PK_PKONTO_NR, IPK.I_PK_OMANIK_ERI, "
                            "IPK.I_PK_ON_PALGAKONTO, IPK.PANK_ID, B.PANGA_NIMI "
                            "FROM ISIKU_PANGAKONTO IPK LEFT JOIN PANGAD B ON B.PANK_ID = IPK.PANK_ID "
                            "WHERE IPK.I_K_ID = :I_K_ID AND IPK.I_PK_ON_PALGAKONTO = 1 "
                            "AND IPK.I_PK_ALATES_KUUP <= :KUUPAEV "
                            "AND (IPK.I_PK_KUNI_KUUP IS NULL OR IPK.I_PK_KUNI_KUUP >= :KUUPAEV) "
                            "ORDER BY IPK.I_PK_ALATES_KUUP DESC, IPK.I_PK_ID DESC"),
             "quTootajaPohiPangaKonto");
}

} // namespace zq::payments
