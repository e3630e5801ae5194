/*
 * Builds the linked datasets of a problem-credit memo over one transaction and moves a memo
 * through opening, creation, saving, cancelling and marking as deleted. The head drives
 * obligations, invoices and receipts, and an obligation drives its securities and sureties.
 * Opening the head opens these details through event handlers, and closing it closes them first. A
 * post only writes into the module's transaction; SaveMemo makes posted rows permanent and
 * CancelMemo takes them back and reads the memo again. A detail insert first posts a master that
 * is itself new, because keys are drawn from generators at post time.
 */
#include "finance/creditcontrol/dmproblmemol.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata.h"

#include <QDateTime>

namespace zq::creditcontrol {

using zq::db::DataSet;
using zq::db::Query;
using zq::db::QueryDataSet;
using zq::util::EZQError;

namespace {

// The name serves at once as the head's key column, as the parameter of the detail queries and as
// the field copied into new detail rows, so all three have to stay the same.
const QString kHeadId = QStringLiteral("LAEK_PROB_MEM_HEAD_ID");
const QString kKohId = QStringLiteral("LAEK_PROB_MEMO_KOH_ID");
// Ends after the joins with a blank and without a condition, so the opening statement and the row
// refresh share the column list and add their own WHERE. The left joins keep the memo readable
// when its partner or agent row is not found.
QString headSelect() {
    return QStringLiteral(
        "SELECT H.LAEK_PROB_MEM_HEAD_ID, H.KUUPAEV, H.MADE, H.MADE_BY, H.DELETED, H.DELETED_BY, H.PART_ID, "
        "H.KONTO_NR, H.ALLKONTO_NR, H.AGENT_ID, H.TEGEVUSKAVA, H.LAEK_PROB_ID, H.KOMMENTAARID, H.VAL_KOOD, "
        "CAST(P.FULL_NAME AS VARCHAR(163)) AS PART_NIMI, P.REGNR AS PART_REGNR, "
        "CAST(A.FULL_NAME AS VARCHAR(163)) AS AGENT_NIMI "
        "FROM LAEK_PROB_MEMO_HEAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
        "LEFT JOIN PARTN_AGENDID A ON A.PART_ID = P.AGENT_ID ");
}

// The three totals of securities and sureties are read here but are not among the columns
// createDataSets lets this dataset write, so a value set in them would not reach the table through
// a post.
QString kohustSelect() {
    return QStringLiteral(
        "SELECT K.LAEK_PROB_MEMO_KOH_ID, K.LAEK_PROB_MEM_HEAD_ID, K.LEPING_ID, K.LEPINGU_NR, K.SELGITUS, "
        "K.LEPINGU_JAAK, K.VOLA_SUMMA, K.VOLAPAEVADE_ARV, K.TAGATISTE_KOGUVAARTUS, "
        "K.TAGATISTE_KIIRREAL_VAARTUS, K.KAENDUSTE_KOGUVAARTUS FROM LAEK_PROB_MEMO_KOHUST K ");
}

// The object's name and address come from the contract register, which
// only a leasing company has.
QString tagatisedSelect(bool leasing) {
    // Both variants give the same column names. Without leasing the object's name and address are
    // typed NULLs and the join is left out, so labels and screens find the same fields in either
    // company. %1 takes the columns and %2 the join; callers append their WHERE only after both
    // are filled.
    return QStringLiteral(
               "SELECT T.LAEK_PROB_MEMO_TAGAT_ID, T.LAEK_PROB_MEMO_KOH_ID, T.OBJEKT_ID, %1, T.OBJEKT_SUMMA, "
               "T.OBJEKT_KIIRREAL_VAARTUS, T.HYPOTEEK_MEILE, T.HYPOTEEK_PANGALE, T.HYPOTEEK_TEISTELE "
               "FROM LAEK_PROB_MEMO_TAGATISED T %2")
        .arg(leasing ? QStringLiteral("O.OBJEKT_NIMI, O.OBJEKT_AADR")
                     : QStringLiteral("CAST(NULL AS VARCHAR(50)) AS OBJEKT_NIMI, "
                                      "CAST(NULL AS VARCHAR(180)) AS OBJEKT_AADR"),
             leasing ? QStringLiteral("LEFT JOIN OBJEKTID O ON O.OBJEKT_ID = T.OBJEKT_ID ") : QString());
}

QString kaendusedSelect() {
    return QStringLiteral("SELECT S.LAEK_PROB_KAENDUSED_ID, S.LAEK_PROB_MEMO_KOH_ID, S.KAENDUS_LEPING_ID, "
                          "S.KAENDUS_LEPINGU_NR, S.KAENDAJA, S.VAARTUS FROM LAEK_PROB_KAENDUSED S ");
}

// LEPINGU_NR comes from the joined contract and is not stored with the invoice row, so it is left
// out of the written columns and comes back with the refresh. The left join keeps invoice rows
// that name no contract.
QString arvedSelect() {
    return QStringLiteral("SELECT A.LAEK_PROB_ARVED_ID, A.LAEK_PROB_MEM_HEAD_ID, A.ARVE_KUUP, A.RES_KUUP, "
                          "A.ARVE_NIMI, A.ARVE_SUMMA, A.LAEKUNUD_SUMMA, A.LEPING_ID, A.KANDE_HEAD_ID, "
                          "L.NIMI AS LEPINGU_NR FROM LAEK_PROB_ARVED A "
                          "LEFT JOIN LEPING L ON L.LEPING_ID = A.LEPING_ID ");
}

QString laekumisedSelect() {
    return QStringLiteral("SELECT V.VIIMASED_LAEKUMISED_ID, V.LAEK_PROB_MEM_HEAD_ID, V.LAEK_KUUP, "
                          "V.LAEK_SUMMA, V.LAEK_SELGITUS, V.KANDE_HEAD_ID FROM VIIMASED_LAEKUMISED V ");
}

// Insert, modify and delete by the key; the refresh select re-reads the
// row with what the database and the joins give it.
zq::db::UpdateSql updateSql(const QString& table, const QString& key, const QStringList& columns,
                            const QString& refresh) {
    // For columns A and B with key K the pieces become "A = :A, B = :B" for the update and ":A,
    // :B" for the insert, each parameter bearing its column's name.
    QStringList sets, values;
    for (const QString& c : columns) {
        sets << c + QStringLiteral(" = :") + c;
        values << u':' + c;
    }
    zq::db::UpdateSql u;
    // The key is written in the insert but not listed among the columns; naming it there too would
    // put it into the statement twice.
    u.insertSql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:%2, %4)")
                      .arg(table, key, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    // The row is found by :OLD_ and the key name, the key as it was before the edit. With key K
    // the condition reads "WHERE K = :OLD_K".
    u.modifySql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3")
                      .arg(table, sets.join(QStringLiteral(", ")), key);
    u.deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, key);
    // The refresh select has to return the same columns as the dataset's own select, joined ones
    // included, and exactly the one row of the key; the callers therefore build it from the same
    // select function.
    u.refreshSql = refresh;
    return u;
}

void setLabel(DataSet& ds, const QString& field, const QString& label, const QString& format = {}) {
    // A field the dataset does not have is passed over without an error, so a label for a column
    // that has been dropped from a select simply goes unset.
    if (zq::db::Field* f = ds.findField(field)) {
        f->setDisplayLabel(label);
        // An empty format leaves the field's present display format as it is; dates and numbers of
        // days are labelled this way.
        if (!format.isEmpty())
            f->setDisplayFormat(format);
    }
}

// Thousands are grouped and two decimals shown. This touches display only, the stored amount keeps
// its own precision.
const QString kMoney = QStringLiteral("#,##0.00");

void postIfEditing(DataSet& ds) {
    // A closed dataset or one that is only browsing is left alone, so SaveMemo can run over all
    // its datasets without knowing which of them has an open edit.
    if (ds.isActive() && ds.isEditing())
        ds.post();
}

void cancelIfEditing(DataSet& ds) {
    if (ds.isActive() && ds.isEditing())
        ds.cancel();
}

} // namespace

// The transaction belongs to this module and runs on the company database, apart from what the
// main data module does in others. It is read committed, so it sees what others have committed
// meanwhile, and no-wait, so a row locked by another user gives an error at once instead of
// hanging the screen.
TdmProblMemoL::TdmProblMemoL(zq::ledger::TdmZQMainData& mainData, QObject* owner)
    : QObject(owner)
    , m_dm(mainData) {
    m_trMemo = std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                     zq::db::TransactionOptions::readCommittedNoWait());
    // Has to follow the transaction, since each dataset made here is bound to it.
    createDataSets();
}

// The other constructor has finished when this body runs. If opening or creating the memo throws
// here, the destructor therefore still runs, closing the datasets and rolling back.
TdmProblMemoL::TdmProblMemoL(zq::ledger::TdmZQMainData& mainData, QObject* owner, bool isNew, int memoId)
    : TdmProblMemoL(mainData, owner) {
    if (isNew)
        NewMemo(nullptr, false);
    else
        OpenMemo(memoId);
}

TdmProblMemoL::~TdmProblMemoL() {
    // The head comes first and its details after it. The totals and the guarantee list are
    // included because they use the same transaction and follow the head as well.
    for (QueryDataSet* ds :
         {m_quHead.get(), m_quKohust.get(), m_quTagatised.get(), m_quKaendused.get(), m_quArved.get(),
          m_quLaekumised.get(), m_quKokku.get(), m_quPartnKaendab.get()}) {
        // With the handlers gone, closing the head no longer closes the details through
        // quProblMemoHeadBeforeClose; the loop closes each dataset itself, once.
        ds->beforeClose = nullptr;
        ds->afterOpen = nullptr;
        // An exception leaving a destructor would end the program, so a failed close is swallowed
        // and the remaining datasets still get their turn.
        try {
            ds->close();
        } catch (...) {
        }
        // The datasets let go of the transaction before it is rolled back below, whether or not
        // their close succeeded.
        ds->setTransaction(nullptr);
    }
    m_quVolaPaevad.reset();
    try {
        // Whatever was not saved is not kept.
        if (m_trMemo->isActive())
            m_trMemo->rollback();
    } catch (...) {
    }
}

void TdmProblMemoL::createDataSets() {
    // Read once and used for the opening select and the refresh select of the securities, which
    // must agree, and for the choice of the guarantee query.
    const bool leasing = m_dm.HasLepingIse();
    // The dataset is bound to the module's transaction, so its reads see rows posted by the others
    // here before anything is committed.
    auto make = [this](const QString& sql, const char* name) {
        auto ds = std::make_unique<QueryDataSet>(*m_trMemo, sql);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    m_quHead = make(headSelect() + QStringLiteral("WHERE H.LAEK_PROB_MEM_HEAD_ID = :LAEK_PROB_MEM_HEAD_ID"),
                    "quProblMemoHead");
    // MADE and MADE_BY are selected but not written, so an insert or update from here never sets
    // them; the refresh after a post shows what the table holds.
    m_quHead->setUpdateSql(
        updateSql(QStringLiteral("LAEK_PROB_MEMO_HEAD"), kHeadId,
                  {QStringLiteral("KUUPAEV"), QStringLiteral("DELETED"), QStringLiteral("DELETED_BY"),
                   QStringLiteral("PART_ID"), QStringLiteral("KONTO_NR"), QStringLiteral("ALLKONTO_NR"),
                   QStringLiteral("AGENT_ID"), QStringLiteral("TEGEVUSKAVA"), QStringLiteral("LAEK_PROB_ID"),
                   QStringLiteral("KOMMENTAARID"), QStringLiteral("VAL_KOOD")},
                  headSelect() + QStringLiteral("WHERE H.LAEK_PROB_MEM_HEAD_ID = :LAEK_PROB_MEM_HEAD_ID")));
    // The key is drawn when the row is posted, not when it is appended. Until then a new head has
    // no key to give its details, which is why PostMasterBeforeInsert exists.
    m_quHead->setGeneratorField(
        {kHeadId, QStringLiteral("GEN_LAEK_PROB_MEMO_HEAD_ID"), 1, zq::db::GeneratorApply::OnPost});
    // Made before the details, which take it as their master source.
    m_dsHead = std::make_unique<zq::db::DataSource>(m_quHead.get());

    // The parameter bears the name of the head's key field, which lets the master link supply it;
    // only the table alias differs between the details.
    const QString byHead = QStringLiteral("WHERE %1.LAEK_PROB_MEM_HEAD_ID = :LAEK_PROB_MEM_HEAD_ID");
    m_quKohust = make(kohustSelect() + byHead.arg(QStringLiteral("K")) +
                          QStringLiteral(" ORDER BY K.LAEK_PROB_MEMO_KOH_ID"),
                      "quProblMemoKohust");
    // Unlike the invoices, an obligation stores LEPINGU_NR itself, so the memo keeps the contract
    // number as it was written.
    m_quKohust->setUpdateSql(updateSql(
        QStringLiteral("LAEK_PROB_MEMO_KOHUST"), kKohId,
        {kHeadId, QStringLiteral("LEPING_ID"), QStringLiteral("LEPINGU_NR"), QStringLiteral("SELGITUS"),
         QStringLiteral("LEPINGU_JAAK"), QStringLiteral("VOLA_SUMMA"), QStringLiteral("VOLAPAEVADE_ARV")},
        kohustSelect() + QStringLiteral("WHERE K.LAEK_PROB_MEMO_KOH_ID = :LAEK_PROB_MEMO_KOH_ID")));
    m_quKohust->setGeneratorField(
        {kKohId, QStringLiteral("GEN_LAEK_PROB_MEMO_KOHUST_ID"), 1, zq::db::GeneratorApply::OnPost});
    m_quKohust->setMasterSource(m_dsHead.get());
    // The obligations are a detail of the head and a master at the same time; this source feeds
    // the two datasets below them.
    m_dsKohust = std::make_unique<zq::db::DataSource>(m_quKohust.get());

    const QString byKoh = QStringLiteral("WHERE %1.LAEK_PROB_MEMO_KOH_ID = :LAEK_PROB_MEMO_KOH_ID");
    // Ordered by the generated key, so the rows keep the order in which they were entered.
    m_quTagatised = make(tagatisedSelect(leasing) + byKoh.arg(QStringLiteral("T")) +
                             QStringLiteral(" ORDER BY T.LAEK_PROB_MEMO_TAGAT_ID"),
                         "quProblMemoTagatised");
    // OBJEKT_NIMI and OBJEKT_AADR belong to the joined register or are NULL, so they are not
    // written; only OBJEKT_ID is stored.
    m_quTagatised->setUpdateSql(
        updateSql(QStringLiteral("LAEK_PROB_MEMO_TAGATISED"), QStringLiteral("LAEK_PROB_MEMO_TAGAT_ID"),
                  {kKohId, QStringLiteral("OBJEKT_ID"), QStringLiteral("OBJEKT_SUMMA"),
                   QStringLiteral("OBJEKT_KIIRREAL_VAARTUS"), QStringLiteral("HYPOTEEK_MEILE"),
                   QStringLiteral("HYPOTEEK_PANGALE"), QStringLiteral("HYPOTEEK_TEISTELE")},
                  tagatisedSelect(leasing) +
                      QStringLiteral("WHERE T.LAEK_PROB_MEMO_TAGAT_ID = :LAEK_PROB_MEMO_TAGAT_ID")));
    m_quTagatised->setGeneratorField({QStringLiteral("LAEK_PROB_MEMO_TAGAT_ID"),
                                      QStringLiteral("GEN_LAEK_PROB_MEMO_TAGATISED_ID"), 1,
                                      zq::db::GeneratorApply::OnPost});
    m_quTagatised->setMasterSource(m_dsKohust.get());

    m_quKaendused = make(kaendusedSelect() + byKoh.arg(QStringLiteral("S")) +
                             QStringLiteral(" ORDER BY S.LAEK_PROB_KAENDUSED_ID"),
                         "quProblMemoKaendused");
    m_quKaendused->setUpdateSql(updateSql(
        QStringLiteral("LAEK_PROB_KAENDUSED"), QStringLiteral("LAEK_PROB_KAENDUSED_ID"),
        {kKohId, QStringLiteral("KAENDUS_LEPING_ID"), QStringLiteral("KAENDUS_LEPINGU_NR"),
         QStringLiteral("KAENDAJA"), QStringLiteral("VAARTUS")},
        kaendusedSelect() + QStringLiteral("WHERE S.LAEK_PROB_KAENDUSED_ID = :LAEK_PROB_KAENDUSED_ID")));
    m_quKaendused->setGeneratorField({QStringLiteral("LAEK_PROB_KAENDUSED_ID"),
                                      QStringLiteral("GEN_LAEK_PROB_KAENDUSED_ID"), 1,
                                      zq::db::GeneratorApply::OnPost});
    m_quKaendused->setMasterSource(m_dsKohust.get());

    // The latest due date comes first, and the key settles the order of invoices with the same
    // date so it does not change between openings.
    m_quArved = make(arvedSelect() + byHead.arg(QStringLiteral("A")) +
                         QStringLiteral(" ORDER BY A.RES_KUUP DESC, A.LAEK_PROB_ARVED_ID"),
                     "quProblMemoArved");
    m_quArved->setUpdateSql(updateSql(
        QStringLiteral("LAEK_PROB_ARVED"), QStringLiteral("LAEK_PROB_ARVED_ID"),
        {kHeadId, QStringLiteral("ARVE_KUUP"), QStringLiteral("RES_KUUP"), QStringLiteral("ARVE_NIMI"),
         QStringLiteral("ARVE_SUMMA"), QStringLiteral("LAEKUNUD_SUMMA"), QStringLiteral("LEPING_ID"),
         QStringLiteral("KANDE_HEAD_ID")},
        arvedSelect() + QStringLiteral("WHERE A.LAEK_PROB_ARVED_ID = :LAEK_PROB_ARVED_ID")));
    m_quArved->setGeneratorField({QStringLiteral("LAEK_PROB_ARVED_ID"),
                                  QStringLiteral("GEN_LAEK_PROB_ARVED_ID"), 1,
                                  zq::db::GeneratorApply::OnPost});
    m_quArved->setMasterSource(m_dsHead.get());

    m_quLaekumised = make(laekumisedSelect() + byHead.arg(QStringLiteral("V")) +
                              QStringLiteral(" ORDER BY V.LAEK_KUUP DESC, V.VIIMASED_LAEKUMISED_ID"),
                          "quViimasedLaekumised");
    m_quLaekumised->setUpdateSql(updateSql(
        QStringLiteral("VIIMASED_LAEKUMISED"), QStringLiteral("VIIMASED_LAEKUMISED_ID"),
        {kHeadId, QStringLiteral("LAEK_KUUP"), QStringLiteral("LAEK_SUMMA"), QStringLiteral("LAEK_SELGITUS"),
         QStringLiteral("KANDE_HEAD_ID")},
        laekumisedSelect() + QStringLiteral("WHERE V.VIIMASED_LAEKUMISED_ID = :VIIMASED_LAEKUMISED_ID")));
    m_quLaekumised->setGeneratorField({QStringLiteral("VIIMASED_LAEKUMISED_ID"),
                                       QStringLiteral("GEN_VIIMASED_LAEKUMISED_ID"), 1,
                                       zq::db::GeneratorApply::OnPost});
    m_quLaekumised->setMasterSource(m_dsHead.get());

    // Sums without grouping give exactly one row, even for a memo without obligations: the sums
    // are then NULL and MAKSMATA_ARVEID counts the invoices on its own, 0 if there are none. The
    // subselects keep the receipts and invoices out of the sums, where a join would multiply the
    // obligation amounts. With two obligations of 100 and three invoices, a join would give 600
    // instead of 200.
    m_quKokku = make(
        QStringLiteral("SELECT SUM(K.LEPINGU_JAAK) AS LEPINGU_JAAGID, SUM(K.VOLA_SUMMA) AS VOLA_SUMMAD, "
                       "SUM(K.TAGATISTE_KOGUVAARTUS) AS TAGATISTE_KOGUVAARTUS, "
                       "SUM(K.TAGATISTE_KIIRREAL_VAARTUS) AS TAGATISTE_KIIRREAL_VAARTUS, "
                       "SUM(K.KAENDUSTE_KOGUVAARTUS) AS KAENDUSTE_KOGUVAARTUS, "
                       "(SELECT MAX(V.LAEK_KUUP) FROM VIIMASED_LAEKUMISED V WHERE V.LAEK_PROB_MEM_HEAD_ID = "
                       "CAST(:LAEK_PROB_MEM_HEAD_ID AS INTEGER)) AS VIIMASE_LAEK_KUUP, "
                       "(SELECT COUNT(*) FROM LAEK_PROB_ARVED A WHERE A.LAEK_PROB_MEM_HEAD_ID = "
                       "CAST(:LAEK_PROB_MEM_HEAD_ID AS INTEGER)) AS MAKSMATA_ARVEID "
                       "FROM LAEK_PROB_MEMO_KOHUST K WHERE K.LAEK_PROB_MEM_HEAD_ID = "
                       "CAST(:LAEK_PROB_MEM_HEAD_ID AS INTEGER)"),
        "quKokku");
    // Follows the head, but the head's opening handler does not open it; whoever shows the totals
    // opens it, and SaveMemo refreshes it only then.
    m_quKokku->setMasterSource(m_dsHead.get());
    m_quKokku->afterOpen = [](DataSet& ds) {
        setLabel(ds, QStringLiteral("LEPINGU_JAAGID"), QStringLiteral("LepinguJäägid"), kMoney);
        setLabel(ds, QStringLiteral("VOLA_SUMMAD"), QStringLiteral("VõlaSummad"), kMoney);
        setLabel(ds, QStringLiteral("TAGATISTE_KOGUVAARTUS"), QStringLiteral("Tagatised"), kMoney);
        setLabel(ds, QStringLiteral("TAGATISTE_KIIRREAL_VAARTUS"), QStringLiteral("TagatKiirrealVäärtus"),
                 kMoney);
        setLabel(ds, QStringLiteral("KAENDUSTE_KOGUVAARTUS"), QStringLiteral("Käendused"), kMoney);
        setLabel(ds, QStringLiteral("VIIMASE_LAEK_KUUP"), QStringLiteral("ViimaneLaekumine"));
        setLabel(ds, QStringLiteral("MAKSMATA_ARVEID"), QStringLiteral("MaksmataArveid"));
    };

    // The contracts the memo's partner guarantees: its surety contracts in
    // force with the guaranteed contracts that are.
    m_quPartnKaendab = make(
        leasing
            ? QStringLiteral(
                  "SELECT K.LEPING_ID AS KAENDUS_LEPING_ID, KL.NIMI AS KAENDUS_LEP_NR, "
                  "K.LAENUSUMMA AS KAENDUS_SUMMA, K.GRAAF_VAL AS KAENDUS_LEP_VAL, G.LEPING_ID, "
                  "GL.NIMI AS LEPINGU_NR, CAST(G.PART_NIMI AS VARCHAR(163)) AS PART_NIMI, G.LAENUSUMMA, "
                  "G.GRAAF_VAL FROM LEPING_ISE K JOIN LEPING KL ON KL.LEPING_ID = K.LEPING_ID "
                  "JOIN LEP_KAENDUSED LK ON LK.KAENDUS_LEPING_ID = K.LEPING_ID "
                  "AND LK.KAENDUS_VERSIOON_L = K.VERSIOON "
                  "JOIN LEPING_ISE G ON G.LEPING_ID = LK.LEPING_ID AND G.VERSIOON = LK.VERSIOON_L "
                  "AND G.STATE IN (0, 4) AND G.TYHIST_KUUP IS NULL "
                  "JOIN LEPING GL ON GL.LEPING_ID = G.LEPING_ID "
                  "WHERE K.PART_ID = :PART_ID AND K.LEPINGU_KLASS = 4 AND K.JOUST_KUUP IS NOT NULL "
                  "AND K.TYHIST_KUUP IS NULL AND K.STATE IN (0, 4) ORDER BY KL.NIMI, GL.NIMI")
            : QStringLiteral(
                  "SELECT CAST(NULL AS INTEGER) AS KAENDUS_LEPING_ID, CAST(NULL AS VARCHAR(100)) AS "
                  "KAENDUS_LEP_NR, CAST(NULL AS NUMERIC(18,4)) AS KAENDUS_SUMMA, CAST(NULL AS VARCHAR(3)) "
                  "AS KAENDUS_LEP_VAL, CAST(NULL AS INTEGER) AS LEPING_ID, CAST(NULL AS VARCHAR(100)) AS "
                  "LEPINGU_NR, CAST(NULL AS VARCHAR(163)) AS PART_NIMI, CAST(NULL AS NUMERIC(18,4)) AS "
                  "LAENUSUMMA, CAST(NULL AS VARCHAR(3)) AS GRAAF_VAL FROM RDB$DATABASE "
                  "WHERE CAST(:PART_ID AS INTEGER) IS NULL AND 1 = 0"),
        "quPartnKaendab");
    // Linked through the head's PART_ID. The statement for a company without leasing returns no
    // rows, yet names the same columns and still contains :PART_ID, so this link and the labels
    // below work for both.
    m_quPartnKaendab->setMasterSource(m_dsHead.get());
    m_quPartnKaendab->afterOpen = [](DataSet& ds) {
        setLabel(ds, QStringLiteral("KAENDUS_LEP_NR"), QStringLiteral("KäendusLepNr"));
        setLabel(ds, QStringLiteral("KAENDUS_SUMMA"), QStringLiteral("KäendusSumma"), kMoney);
        setLabel(ds, QStringLiteral("KAENDUS_LEP_VAL"), QStringLiteral("Val"));
        setLabel(ds, QStringLiteral("LEPINGU_NR"), QStringLiteral("KäendatavLepNr"));
        setLabel(ds, QStringLiteral("PART_NIMI"), QStringLiteral("KäendatavPartner"));
        setLabel(ds, QStringLiteral("LAENUSUMMA"), QStringLiteral("KäendatavaLaenuSumma"), kMoney);
        setLabel(ds, QStringLiteral("GRAAF_VAL"), QStringLiteral("Val"));
    };

    // Has to be set before the labelling handler at the end of this method, which keeps a copy of
    // this one and calls it last. Set afterwards, it would replace the labels; left out, the copy
    // would be empty and calling it would throw.
    m_quHead->afterOpen = [this](DataSet& ds) { quProblMemoHeadAfterOpen(ds); };
    m_quHead->beforeClose = [this](DataSet& ds) { quProblMemoHeadBeforeClose(ds); };
    m_quHead->afterPost = [this](DataSet& ds) { quProblMemoHeadAfterPost(ds); };
    m_quKohust->afterOpen = [this](DataSet& ds) { quProblMemoKohustAfterOpen(ds); };
    m_quKohust->beforeClose = [this](DataSet& ds) { quProblMemoKohustBeforeClose(ds); };
    // The head is not in this list because it has no master to post. For the others the handler
    // works out which master is meant.
    for (QueryDataSet* ds :
         {m_quKohust.get(), m_quTagatised.get(), m_quKaendused.get(), m_quArved.get(), m_quLaekumised.get()})
        ds->beforeInsert = [this](DataSet& d) { PostMasterBeforeInsert(d); };
    // The new row takes the master's key when it is created, not when it is posted. The master's
    // key must therefore exist by then, which the beforeInsert handler above sees to.
    auto linkTo = [](QueryDataSet& detail, QueryDataSet& master, const QString& key) {
        detail.onNewRecord = [&master, key](DataSet& d) { d.setValue(key, master.value(key)); };
    };
    linkTo(*m_quKohust, *m_quHead, kHeadId);
    linkTo(*m_quArved, *m_quHead, kHeadId);
    linkTo(*m_quLaekumised, *m_quHead, kHeadId);
    linkTo(*m_quTagatised, *m_quKohust, kKohId);
    linkTo(*m_quKaendused, *m_quKohust, kKohId);

    // Labels and formats, once the fields exist.
    m_quHead->afterOpen = [this, prev = m_quHead->afterOpen](DataSet& ds) {
        setLabel(ds, QStringLiteral("KUUPAEV"), QStringLiteral("Kuupäev"));
        setLabel(ds, QStringLiteral("VAL_KOOD"), QStringLiteral("Val"));
        setLabel(ds, QStringLiteral("MADE"), QStringLiteral("Koostatud"));
        setLabel(ds, QStringLiteral("MADE_BY"), QStringLiteral("Koostaja"));
        prev(ds);
    };
}

void TdmProblMemoL::quProblMemoHeadAfterOpen(DataSet&) {
    // Opening the obligations runs their own handler, which opens securities and sureties, so this
    // one loop brings up the whole memo apart from the totals and the guarantee list.
    for (QueryDataSet* ds : {m_quKohust.get(), m_quArved.get(), m_quLaekumised.get()})
        ds->open();
    // Labels are set after each opening, as the fields exist only once the dataset is open.
    setLabel(*m_quKohust, QStringLiteral("LEPINGU_NR"), QStringLiteral("LepinguNr"));
    setLabel(*m_quKohust, QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"));
    setLabel(*m_quKohust, QStringLiteral("LEPINGU_JAAK"), QStringLiteral("LepinguJääk"), kMoney);
    setLabel(*m_quKohust, QStringLiteral("VOLA_SUMMA"), QStringLiteral("VõlaSumma"), kMoney);
    setLabel(*m_quKohust, QStringLiteral("VOLAPAEVADE_ARV"), QStringLiteral("VõlaPäevi"));
    setLabel(*m_quKohust, QStringLiteral("TAGATISTE_KOGUVAARTUS"), QStringLiteral("Tagatised"), kMoney);
    setLabel(*m_quKohust, QStringLiteral("TAGATISTE_KIIRREAL_VAARTUS"),
             QStringLiteral("TagatKiirrealVäärtus"), kMoney);
    setLabel(*m_quKohust, QStringLiteral("KAENDUSTE_KOGUVAARTUS"), QStringLiteral("Käendused"), kMoney);
    setLabel(*m_quArved, QStringLiteral("ARVE_KUUP"), QStringLiteral("ArveKuup"));
    setLabel(*m_quArved, QStringLiteral("RES_KUUP"), QStringLiteral("MakseKuup"));
    setLabel(*m_quArved, QStringLiteral("ARVE_NIMI"), QStringLiteral("Kirjeldus"));
    setLabel(*m_quArved, QStringLiteral("ARVE_SUMMA"), QStringLiteral("ArveSumma"), kMoney);
    setLabel(*m_quArved, QStringLiteral("LAEKUNUD_SUMMA"), QStringLiteral("Laekunud"), kMoney);
    setLabel(*m_quArved, QStringLiteral("LEPING_ID"), QStringLiteral("LepingID"));
    setLabel(*m_quArved, QStringLiteral("LEPINGU_NR"), QStringLiteral("Leping"));
    setLabel(*m_quLaekumised, QStringLiteral("LAEK_KUUP"), QStringLiteral("Kuupäev"));
    setLabel(*m_quLaekumised, QStringLiteral("LAEK_SUMMA"), QStringLiteral("Summa"), kMoney);
    setLabel(*m_quLaekumised, QStringLiteral("LAEK_SELGITUS"), QStringLiteral("Selgitus"));
}

void TdmProblMemoL::quProblMemoHeadBeforeClose(DataSet&) {
    // The details close while their master is still open. Closing the obligations closes
    // securities and sureties through their own handler, and the totals and the guarantee list go
    // too, though they were opened elsewhere.
    for (QueryDataSet* ds :
         {m_quLaekumised.get(), m_quArved.get(), m_quKohust.get(), m_quKokku.get(), m_quPartnKaendab.get()})
        ds->close();
}

void TdmProblMemoL::quProblMemoKohustAfterOpen(DataSet&) {
    // Both are opened before their labels are set, and they are opened again with each opening of
    // the obligations.
    m_quTagatised->open();
    m_quKaendused->open();
    setLabel(*m_quTagatised, QStringLiteral("OBJEKT_NIMI"), QStringLiteral("Nimi"));
    setLabel(*m_quTagatised, QStringLiteral("OBJEKT_AADR"), QStringLiteral("Aadress"));
    setLabel(*m_quTagatised, QStringLiteral("OBJEKT_SUMMA"), QStringLiteral("Väärtus"), kMoney);
    setLabel(*m_quTagatised, QStringLiteral("OBJEKT_KIIRREAL_VAARTUS"), QStringLiteral("KiirrealVäärtus"),
             kMoney);
    setLabel(*m_quTagatised, QStringLiteral("HYPOTEEK_MEILE"), QStringLiteral("HüpoteekMeile"), kMoney);
    setLabel(*m_quTagatised, QStringLiteral("HYPOTEEK_PANGALE"), QStringLiteral("HüpoteekPangale"), kMoney);
    setLabel(*m_quTagatised, QStringLiteral("HYPOTEEK_TEISTELE"), QStringLiteral("HüpoteekTeistele"), kMoney);
    setLabel(*m_quKaendused, QStringLiteral("KAENDUS_LEPING_ID"), QStringLiteral("KäendLepID"));
    setLabel(*m_quKaendused, QStringLiteral("KAENDUS_LEPINGU_NR"), QStringLiteral("KäendusLepNr"));
    setLabel(*m_quKaendused, QStringLiteral("KAENDAJA"), QStringLiteral("Käendaja"));
    setLabel(*m_quKaendused, QStringLiteral("VAARTUS"), QStringLiteral("KäendusSumma"), kMoney);
}

void TdmProblMemoL::quProblMemoKohustBeforeClose(DataSet&) {
    m_quKaendused->close();
    m_quTagatised->close();
}

void TdmProblMemoL::PostMasterBeforeInsert(DataSet& ds) {
    // Securities and sureties hang on the obligation; anything else that calls this hangs on the
    // head.
    DataSet* master = (&ds == m_quTagatised.get() || &ds == m_quKaendused.get())
                          ? static_cast<DataSet*>(m_quKohust.get())
                          : static_cast<DataSet*>(m_quHead.get());
    // Only a master not yet posted lacks its key; one being edited has it and may stay in edit.
    // For a first security on a new obligation, the obligation is posted here and gets, say, key
    // 12, and the security's new-record handler then copies 12.
    if (master->state() == zq::db::DataSetState::Insert)
        master->post();
}

void TdmProblMemoL::quProblMemoHeadAfterPost(DataSet&) {
    // Posts of a new memo do not count as changes, as the whole memo is unsaved anyway. Only posts
    // of the head are noticed here, not those of the details.
    if (!m_isNew)
        m_changed = true;
}

void TdmProblMemoL::OpenMemo(int memoId) {
    // Closed first so that the new key is used by a fresh opening; the close also takes the
    // details down and the opening brings them back.
    m_quHead->close();
    m_quHead->setParam(kHeadId, memoId);
    m_quHead->open();
}

int TdmProblMemoL::GetMemoId() const {
    // Gives 0 when no memo is open. A new head has its generated key only after its first post, so
    // the number is meaningful from then on.
    if (!m_quHead->isActive())
        return 0;
    return m_quHead->fieldByName(kHeadId).asInteger();
}

void TdmProblMemoL::NewMemo(const TProblMemoGenData* data, bool saveNow) {
    // No memo has the key -1, so the head opens without a row but with its fields and details
    // ready for the append.
    OpenMemo(-1);
    m_quHead->append();
    // Set before the generation: posts of the head during it must not mark the memo as changed,
    // and CancelMemo must see a new memo if the generation fails.
    m_isNew = true;
    m_changed = false;
    if (!data)
        return;
    // Saving is inside the block too, so a failed save is undone just like a failed generation.
    try {
        GenerateMemo(*data);
        if (saveNow)
            SaveMemo();
    } catch (...) {
        // A memo whose generation failed is not kept half-made.
        try {
            CancelMemo();
        } catch (...) {
        }
        // The caller gets the first error; one raised while cancelling is dropped so that it
        // cannot hide the cause.
        throw;
    }
}

void TdmProblMemoL::SaveMemo() {
    // Masters are posted before their details, so a detail row never reaches the database ahead of
    // the row it refers to.
    for (QueryDataSet* ds : {m_quHead.get(), m_quKohust.get(), m_quTagatised.get(), m_quKaendused.get(),
                             m_quArved.get(), m_quLaekumised.get()})
        postIfEditing(*ds);
    // The retaining commit makes the rows permanent but keeps the transaction going, so the open
    // datasets stay usable on screen.
    m_trMemo->commitRetaining();
    // Cleared only after the commit. If a post or the commit throws, the memo still counts as new
    // or changed; posting the head above may also have just set the changed mark.
    m_isNew = false;
    m_changed = false;
    // The totals read what was saved.
    if (m_quKokku->isActive())
        m_quKokku->requery();
}

void TdmProblMemoL::CancelMemo() {
    // The reverse of saving: open edits are dropped from the details up to the head before the
    // rows under them disappear.
    for (QueryDataSet* ds : {m_quTagatised.get(), m_quKaendused.get(), m_quKohust.get(), m_quArved.get(),
                             m_quLaekumised.get(), m_quHead.get()})
        cancelIfEditing(*ds);
    const bool wasNew = m_isNew;
    // Taken before the rollback and before the mark is cleared. A new head may already have been
    // posted and have a key, say 57, but the rollback removes that row, so -1 is used and the head
    // opens empty.
    const int id = wasNew ? -1 : GetMemoId();
    // Takes back everything posted since the last save, not just the open edits, and keeps the
    // transaction going for the reading below.
    if (m_trMemo->isActive())
        m_trMemo->rollbackRetaining();
    m_isNew = false;
    m_changed = false;
    // The rows posted since the last save are gone from the database: the
    // memo is read again as it is stored (a new one is then nothing).
    OpenMemo(id);
}

void TdmProblMemoL::DeleteMemo() {
    if (m_isNew) {
        // A memo never saved has nothing to mark: the cancel removes its posted rows and the save
        // after it finds no open edit.
        CancelMemo();
    } else {
        // The database login is used, not a name from the program. It is cut to 30 characters
        // before the cast, because casting a longer text to VARCHAR(30) would raise an error.
        const QVariant user = zq::db::selectValue(
            *m_trMemo,
            QStringLiteral("SELECT CAST(LEFT(CURRENT_USER, 30) AS VARCHAR(30)) FROM RDB$DATABASE"));
        // A stored memo is not removed: its head gets the time and the user of the deletion, and
        // the obligations, invoices and other rows stay in their tables.
        m_quHead->edit();
        m_quHead->setValue(QStringLiteral("DELETED"), QDateTime::currentDateTime());
        m_quHead->setValue(QStringLiteral("DELETED_BY"), user);
        m_quHead->post();
    }
    // Commits the deletion mark. Edits still open in the details of a stored memo are posted and
    // kept along with it.
    SaveMemo();
}

} // namespace zq::creditcontrol
