#include "ledger/journal/kanne.h"

#include "core/db/datasource.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_checks.h"
#include "ledger/journal/kanne_exprnames.h"
#include "ledger/journal/kanne_pvv.h"
#include "ledger/journal/kanne_reaviide.h"
#include "ledger/journal/kanne_reskanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/journal/kanne_valkorr.h"
#include "ledger/maindata/zqmaindata.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <mutex>

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

namespace {

// The header columns the module reads and writes (RES_KUUP only read back).
const char* const kHeadColumns =
    "HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE_BY, MADE, KANDE_KUUP, DOK_KUUP, MAKSE_KUUP, DOK_TYYP, "
    "TEH_LIIK, "
    "DELETED_BY, DELETED, KANDE_SELGITUS, DOK_NR, PROJEKT_ID, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, DOK_TEG_NIMI, "
    "PART_NIMI, IMP_SESS_ID, EXT_DOK_ID, PARANDUS_KANDELE, PARANDATUD_KANDEGA, PARITOLU, TEHING_ID";

// The stored row columns (without the header copies the database keeps).
const char* const kReadColumns[] = {"REA_ID",
                                    "HEAD_ID",
                                    "KONTO_NR",
                                    "ALLKONTO_NR",
                                    "ARVE_ID",
                                    "ISIK_ID",
                                    "LEPING_ID",
                                    "PROJEKT_ID",
                                    "D_SUM",
                                    "K_SUM",
                                    "D_SUM_VAL",
                                    "K_SUM_VAL",
                                    "VAL_KOOD",
                                    "PVAL_KOOD",
                                    "REA_SELGITUS",
                                    "STATE",
                                    "RVK_ID",
                                    "KM_KOOD",
                                    "RIIGI_KOOD",
                                    "OMA_RIIGI_KOOD",
                                    "PVK_KOOD",
                                    "R_ALLIKAS_KOOD",
                                    "R_RAHAVOO_KOOD",
                                    "R_TEGEVUSALA_KOOD",
                                    "R_TEH_PART_KOOD",
                                    "OMAKAPIT_KOOD",
                                    "OBJKL_KOOD",
                                    "OBJKL_KOOD_2",
                                    "OBJKL_KOOD_3",
                                    "TEGEVUSALA_KOOD",
                                    "EMTAK_KOOD",
                                    "MM_KOOD",
                                    "DIM_FUNCTION_CODE",
                                    "TEHING_ID",
                                    "ART_ID",
                                    "D_KOGUS",
                                    "K_KOGUS",
                                    "CN8",
                                    "ISTAT_TEH_LIIK_KOOD",
                                    "KARVL2020AP_ID",
                                    "TEENOV2020AP_ID"};

QStringList readColumns() {
    QStringList cols;
    for (const char* c : kReadColumns)
        cols << QString::fromLatin1(c);
    return cols;
}

QString headSelect(bool withResKuup) {
    return QStringLiteral("SELECT %1%2 FROM KANDE_HEAD WHERE HEAD_ID = :HEAD_ID")
        .arg(QString::fromLatin1(kHeadColumns), withResKuup ? QStringLiteral(", RES_KUUP") : QString());
}

// The rows' select of the entry's dataset: every column but the deferred.
QString fetchedReadSelect(const QStringList& deferred) {
    QStringList cols;
    for (const QString& c : readColumns())
        if (!deferred.contains(c))
            cols << QStringLiteral("R.") + c;
    return QStringLiteral("SELECT %1 FROM KANDE_READ R WHERE R.HEAD_ID = :HEAD_ID")
        .arg(cols.join(QStringLiteral(", ")));
}

// The columns a row reads in when asked for: every one the window does not
// show for the company but the row's key. The entry's key and the state are
// the header's (a new row is given them, an edited one reads them in). The
// function's name comes with its code.
QStringList deferredColumnsFor(const zq::maindata::TdmMainData& dm) {
    QStringList out;
    for (const QString& c : readColumns())
        if (c != QStringLiteral("REA_ID") &&
            (c == QStringLiteral("HEAD_ID") || c == QStringLiteral("STATE") || !RowColumnShown(&dm, c)))
            out << c;
    return out;
}

zq::db::DeferredColumns deferredReadColumns(const QStringList& deferred) {
    QStringList cols;
    for (const QString& c : deferred)
        cols << QStringLiteral("R.") + c;
    cols << QStringLiteral("(SELECT D.DIM_FUNCTION_NAME FROM DIM_FUNCTION D WHERE D.DIM_FUNCTION_CODE = "
                           "R.DIM_FUNCTION_CODE) AS DIM_FUNCTION_NAME");
    const QString list = cols.join(QStringLiteral(", "));
    zq::db::DeferredColumns d;
    d.keyField = QStringLiteral("REA_ID");
    d.rowSql = QStringLiteral("SELECT %1 FROM KANDE_READ R WHERE R.REA_ID = :REA_ID").arg(list);
    d.allSql = QStringLiteral("SELECT R.REA_ID, %1 FROM KANDE_READ R WHERE R.HEAD_ID = :HEAD_ID").arg(list);
    return d;
}

// The whole row as stored, the function's name joined.
QString readSelect(const QString& where) {
    QStringList cols;
    for (const QString& c : readColumns())
        cols << QStringLiteral("R.") + c;
    // Rows without a function code do not look one up.
    return QStringLiteral("SELECT %1, D.DIM_FUNCTION_NAME FROM KANDE_READ R "
                          "LEFT JOIN DIM_FUNCTION D ON R.DIM_FUNCTION_CODE IS NOT NULL AND "
                          "D.DIM_FUNCTION_CODE = R.DIM_FUNCTION_CODE WHERE %2")
        .arg(cols.join(QStringLiteral(", ")), where);
}

// What a write hands back: the values the database sets in the row itself
// (keys from generators, the stamps and the state its triggers write, the
// joined function name), so that the row is never selected again after it
// is written; every other column is stored as the module sent it.
const char* const kHeadDbColumns = "HEAD_ID, STATE, MADE, MADE_BY, PARANDATUD_KANDEGA";
const char* const kReadDbColumns = "REA_ID, STATE, (SELECT D.DIM_FUNCTION_NAME FROM DIM_FUNCTION D WHERE "
                                   "D.DIM_FUNCTION_CODE = %1.DIM_FUNCTION_CODE) AS DIM_FUNCTION_NAME";

QString readReturning(const QString& writtenRow) {
    return QStringLiteral(" RETURNING ") + QString::fromLatin1(kReadDbColumns).arg(writtenRow);
}

// The statement text each set of columns gets, made once per set. A
// dataset forgets the texts it asked for whenever its statements are set
// again, and an entry sets them for every new entry, so without this every
// entry of a batch would build the same texts anew. The texts depend on the
// columns alone; entries of several threads may ask at once.
class TextsByColumns {
public:
    // build gives a QString, not a string builder whose parts die with it.
    template <class Build> QString get(const QStringList& columns, Build&& build) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (const auto it = m_texts.constFind(columns); it != m_texts.constEnd())
            return *it;
        // Plenty for the shapes of row a program writes; past it, start again.
        if (m_texts.size() >= 256)
            m_texts.clear();
        return *m_texts.insert(columns, build());
    }

private:
    std::mutex m_mutex;
    QHash<QStringList, QString> m_texts;
};

// The header's update statements: every column but the database's own
// (HEAD_ID is the key, MADE and MADE_BY stamps, PARANDATUD_KANDEGA and
// RES_KUUP set by the database); the insert leaves out EXT_DOK_ID too.
UpdateSql buildHeadUpdateSql() {
    QStringList written;
    for (const QString& c : QString::fromLatin1(kHeadColumns).split(QStringLiteral(", ")))
        if (c != QStringLiteral("HEAD_ID") && c != QStringLiteral("MADE") && c != QStringLiteral("MADE_BY") &&
            c != QStringLiteral("PARANDATUD_KANDEGA"))
            written << c;
    QStringList sets, insCols, insVals;
    for (const QString& c : written) {
        sets << QStringLiteral("%1 = :%1").arg(c);
        if (c != QStringLiteral("EXT_DOK_ID")) {
            insCols << c;
            insVals << QStringLiteral(":") + c;
        }
    }
    UpdateSql u;
    u.refreshSql = headSelect(true);
    const QString returning = QStringLiteral(" RETURNING ") + QString::fromLatin1(kHeadDbColumns);
    u.modifySql = QStringLiteral("UPDATE KANDE_HEAD SET %1 WHERE HEAD_ID = :OLD_HEAD_ID")
                      .arg(sets.join(QStringLiteral(", "))) +
                  returning;
    u.insertSql = QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, %1) VALUES (:HEAD_ID, %2)")
                      .arg(insCols.join(QStringLiteral(", ")), insVals.join(QStringLiteral(", "))) +
                  returning;
    u.deleteSql = QStringLiteral("DELETE FROM KANDE_HEAD WHERE HEAD_ID = :OLD_HEAD_ID");
    u.writesReturnRow = true;
    // A post writes only the columns it changed (the posting fills a few of
    // a new entry's head); the others stay as the row already holds them.
    const QSet<QString> writable(written.begin(), written.end());
    u.modifySqlFor = [writable, returning,
                      texts = std::make_shared<TextsByColumns>()](const QStringList& changed) -> QString {
        return texts->get(changed, [&]() -> QString {
            QStringList columns;
            for (const QString& c : changed)
                if (writable.contains(c))
                    columns << QStringLiteral("%1 = :%1").arg(c);
            if (columns.isEmpty())
                columns << QStringLiteral("KANDE_NR = :KANDE_NR");
            return QStringLiteral("UPDATE KANDE_HEAD SET %1 WHERE HEAD_ID = :OLD_HEAD_ID")
                       .arg(columns.join(QStringLiteral(", "))) +
                   returning;
        });
    };
    return u;
}

// A new row without REA_ID gets it from REA_ID_GEN in the insert itself
// (the table's trigger), and the insert returns it.
UpdateSql buildReadUpdateSql() {
    QStringList sets, vals;
    const QStringList cols = readColumns();
    for (const QString& c : cols) {
        if (c != QStringLiteral("REA_ID"))
            sets << QStringLiteral("%1 = :%1").arg(c);
        vals << QStringLiteral(":") + c;
    }
    UpdateSql u;
    u.refreshSql = readSelect(QStringLiteral("R.REA_ID = :REA_ID"));
    u.modifySql = QStringLiteral("UPDATE KANDE_READ SET %1 WHERE REA_ID = :OLD_REA_ID")
                      .arg(sets.join(QStringLiteral(", "))) +
                  readReturning(QStringLiteral("NEW"));
    u.insertSql = QStringLiteral("INSERT INTO KANDE_READ (%1) VALUES (%2)")
                      .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", "))) +
                  readReturning(QStringLiteral("KANDE_READ"));
    u.deleteSql = QStringLiteral("DELETE FROM KANDE_READ WHERE REA_ID = :OLD_REA_ID");
    u.writesReturnRow = true;
    // A new row sends only the columns that differ from what the table stores
    // without them: most of an entry row's forty columns are null and have
    // no default.
    u.insertTable = QStringLiteral("KANDE_READ");
    const QSet<QString> insertable(cols.begin(), cols.end());
    // The entry's key is never null, so a row always sends it.
    u.insertSqlFor = [insertable, texts = std::make_shared<TextsByColumns>()](const QStringList& columns) {
        return texts->get(columns, [&]() -> QString {
            return insertOfColumns(QStringLiteral("KANDE_READ"), insertable, columns,
                                   QStringLiteral("HEAD_ID"), QStringLiteral(":HEAD_ID"),
                                   readReturning(QStringLiteral("KANDE_READ")));
        });
    };
    return u;
}

// Every new entry attaches them: built once, constant text.
const UpdateSql& headUpdateSql() {
    static const UpdateSql u = buildHeadUpdateSql();
    return u;
}
const UpdateSql& readUpdateSql() {
    static const UpdateSql u = buildReadUpdateSql();
    return u;
}

// The entry itself waits up to ten seconds on a row another workstation
// holds, so that two editors of one entry meet in a result code, not a hang.
constexpr TransactionOptions kKanneOptions{
    .isolation = Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 10};

} // namespace

bool RowColumnShown(const zq::maindata::TdmMainData* dm, const QString& column) {
    // The row's partner and base currency come from its account and header.
    static const QStringList never = {QStringLiteral("ISIK_ID"),
                                      QStringLiteral("PVAL_KOOD"),
                                      QStringLiteral("DIM_FUNCTION_CODE"),
                                      QStringLiteral("ART_ID"),
                                      QStringLiteral("D_KOGUS"),
                                      QStringLiteral("K_KOGUS"),
                                      QStringLiteral("CN8"),
                                      QStringLiteral("ISTAT_TEH_LIIK_KOOD"),
                                      QStringLiteral("KARVL2020AP_ID"),
                                      QStringLiteral("TEENOV2020AP_ID")};
    if (never.contains(column))
        return false;
    if (column == QStringLiteral("PVK_KOOD"))
        return dm && dm->UsesPVKlass();
    if (column == QStringLiteral("R_TEH_PART_KOOD") || column == QStringLiteral("R_TEGEVUSALA_KOOD") ||
        column == QStringLiteral("R_ALLIKAS_KOOD") || column == QStringLiteral("R_RAHAVOO_KOOD"))
        return dm && dm->StateAccounting();
    if (column == QStringLiteral("TEHING_ID"))
        return dm && dm->MakseTEttemTehing();
    return true;
}

TdmKanne::TdmKanne(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner,
                   const TKannePreferences* preferences, TKanneBroker* broker)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_preferences(preferences)
    , m_broker(broker) {
    Database& firma = m_dm.GetFirmaBaas();
    m_trKanne = std::make_unique<Transaction>(firma, kKanneOptions);
    m_trTehLiikLugeja = std::make_unique<Transaction>(firma);
    m_trKonteeringuLugeja = std::make_unique<Transaction>(firma);
    m_valKorr = std::make_unique<valkorr::TKanneValKorr>(*this);
    m_resk = std::make_unique<resk::TKanneResk>(*this);
    m_exprNames = std::make_unique<expr::TKanneExprNames>(*this);
    m_checks = std::make_unique<checks::TKanneChecks>(*this);
    m_viide = std::make_unique<viide::TKanneViide>(*this);
    m_sums = std::make_unique<sums::TKanneSums>(*this);
    m_pvvLearning = std::make_unique<pvv::TPvvLearning>(*m_trKanne);
    createDatasets();
    createStatements();
    installRowRules();
    m_masterRecords = m_dm.masterRecordCaches().add(this);
}

TdmKanne::~TdmKanne() {
    m_masterRecords = {};
    // Datasets before the transactions they run on.
    m_dsKandeRead.reset();
    m_dsKandeHead.reset();
    m_quKandeRead.reset();
    m_quKandeHead.reset();
}

zq::db::Query& TdmKanne::preparedQuery(const QString& sql) {
    std::unique_ptr<Query>& query = m_preparedQueries[sql];
    if (!query)
        query = std::make_unique<Query>(trKanne(), sql);
    return *query;
}

void TdmKanne::createDatasets() {
    m_quKandeHead = std::make_unique<QueryDataSet>(*m_trKanne, headSelect(false));
    m_quKandeHead->addField(QStringLiteral("STATE_STR"), FieldType::VarChar, 30, FieldKind::Calculated);
    m_quKandeHead->onCalcFields = [this](DataSet& ds) {
        const QVariant state = ds.value(QStringLiteral("STATE"));
        ds.setValue(QStringLiteral("STATE_STR"),
                    state.isNull()
                        ? QString()
                        : stateText(state.toInt(), ds.value(QStringLiteral("PARANDATUD_KANDEGA")).toInt()));
    };
    m_dsKandeHead = std::make_unique<DataSource>(m_quKandeHead.get());

    const QStringList deferred = deferredColumnsFor(m_dm);
    m_quKandeRead = std::make_unique<QueryDataSet>(*m_trKanne, fetchedReadSelect(deferred));
    m_quKandeRead->setDeferredColumns(deferredReadColumns(deferred));
    m_quKandeRead->setFetchBatchSize(100);
    // Connected before the data source, so that the totals have followed a
    // saved row when the windows on the source hear of it.
    connect(m_quKandeRead.get(), &DataSet::stateChanged, this, [this] { m_sums->FollowSavedRow(); });
    m_dsKandeRead = std::make_unique<DataSource>(m_quKandeRead.get());

    m_quDokTyyp = std::make_unique<QueryDataSet>(
        *m_trKanne, QStringLiteral("select  DOK_TYYP_KOOD, DOK_TYYP_NIMI  from DOK_TYYP"));
    // The company's own currencies (those STORE_VAL took in), read beside
    // the document types in the entry's transaction.
    m_quValuuta = std::make_unique<QueryDataSet>(
        *m_trKanne, QStringLiteral("SELECT VAL_KOOD, VAL_KOOD || '  ' || NIMI AS NIMI "
                                   "FROM VALUUTAD ORDER BY VAL_KOOD"));
    // Every entry window reads these: their statements stay prepared for the
    // next window.
    for (QueryDataSet* reads :
         {m_quKandeHead.get(), m_quKandeRead.get(), m_quDokTyyp.get(), m_quValuuta.get()})
        reads->setKeepPrepared(true);
    m_quProjekt = std::make_unique<QueryDataSet>(
        *m_trKanne, QStringLiteral("SELECT PROJEKT_ID, NIMI FROM PROJEKT WHERE PROJEKT_ID = :PROJEKT_ID"));
    m_quProjekt->setUpdateSql(tableUpdateSql(QStringLiteral("PROJEKT"), QStringLiteral("PROJEKT_ID;NIMI"),
                                             QStringLiteral("PROJEKT_ID")));
    m_quAttdKanne = std::make_unique<QueryDataSet>(
        *m_trKanne, QStringLiteral("SELECT K.ATTD_KANNE_ID, K.ATTD_DOCUMENT_ID, K.HEAD_ID, D.DOCUMENT_NAME "
                                   "FROM ATTD_KANNE K JOIN ATTD_DOCUMENT D ON D.ATTD_DOCUMENT_ID = "
                                   "K.ATTD_DOCUMENT_ID WHERE K.HEAD_ID = :HEAD_ID ORDER BY K.ATTD_KANNE_ID"));
    m_quAttdKanne->setUpdateSql(tableUpdateSql(QStringLiteral("ATTD_KANNE"),
                                               QStringLiteral("ATTD_KANNE_ID;ATTD_DOCUMENT_ID;HEAD_ID"),
                                               QStringLiteral("ATTD_KANNE_ID"), RefreshStatement::None));
    m_quAttdKanne->setGeneratorField({QStringLiteral("ATTD_KANNE_ID"), QStringLiteral("GEN_ATTD_KANNE_ID")});
    m_quKontoNimi = std::make_unique<QueryDataSet>(
        *m_trKanne,
        QStringLiteral(
            "select KONTO_NIMI, AKG_ID, KONTO_NR, ON_RAHA_KONTO, ISIK_K, LEPING_K, ARVE_K, PROJEKT_K, "
            "AK_K, KM_KOOD_K, RIIGI_KOOD_K, PVK_KOOD_K, R_TEH_PART_K, R_ALLIKAS_K, R_TEGEVUSALA_K, "
            "R_RAHAVOOG_K, KASUTUSEL_ALATES, KASUTUSEL_KUNI, DEF_RVK_ID_D, DEF_RVK_ID_K, "
            "LUBATUD_RVK_D_LIST, LUBATUD_RVK_K_LIST, OMAKAPIT_K, OBJKL_K, TEGEVUSALA_K, EMTAK_K, "
            "ON_CN8_KONTO from KONTOPLAAN left join LUBATUD_RVK_LIST(KONTO_NR) on 1=1 "
            "where KONTO_NR = :KONTO_NR"));
    m_quAKNimi = std::make_unique<QueryDataSet>(
        *m_trKanne, QStringLiteral("select ALLKONTO_NR, KONTO_NR, ALLKONTO_NIMI from ALLKONTOD "
                                   "where ALLKONTO_NR = :ALLKONTO_NR and KONTO_NR = :KONTO_NR"));
    m_quAKPartData = std::make_unique<QueryDataSet>(
        *m_trKanne, QStringLiteral("select PART_AK_VAST.PART_ID, PARTNER.RIIGI_KOOD from PART_AK_VAST "
                                   "left join PARTNER on PARTNER.PART_ID=PART_AK_VAST.PART_ID "
                                   "where PART_AK_VAST.ALLKONTO_NR= :ALLKONTO_NR and PART_AK_VAST.AKG_ID=1"));
}

void TdmKanne::createStatements() {
    auto stmt = [this](std::unique_ptr<Query>& slot, Transaction& tr, const QString& sql) {
        slot = std::make_unique<Query>(tr, sql);
    };
    Transaction& tr = *m_trKanne;
    stmt(m_quUusKanneID, tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(:KANDE_NR)"));
    stmt(m_quEditKanneID, tr, QStringLiteral("SELECT NEW_HEAD_ID FROM EDIT_KANNE(:HEAD_ID)"));
    stmt(m_quEditKanneEmptyID, tr, QStringLiteral("SELECT NEW_HEAD_ID FROM EDIT_KANNE_EMPTY(:HEAD_ID)"));
    stmt(m_quCancelKanneID, tr, QStringLiteral("SELECT PREV_HEAD_ID FROM CANCEL_KANNE(:HEAD_ID) "));
    // The copy takes its procedure's name at run time and the id as a parameter.
    stmt(m_quUusKoopiaID, tr, QStringLiteral("SELECT NEW_HEAD_ID FROM UUS_KOOPIA(:HEAD_ID)"));
    stmt(m_quKustutaKanne, tr, QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:HEAD_ID) "));
    stmt(m_quTaastaKanne, tr, QStringLiteral("SELECT TAASTA_RESULT FROM TAASTA_KANNE(:HEAD_ID) "));
    stmt(m_sqlPostKanne, tr, QStringLiteral("EXECUTE PROCEDURE POST_KANNE(:HEAD_ID)"));
    stmt(m_spKopeeri, tr, QStringLiteral("EXECUTE PROCEDURE KOPEERI_KANNE(:SRC_HEAD_ID, :DST_HEAD_ID)"));
    stmt(m_quNextPrev, tr, QString());
    stmt(m_sqlNewKandeHeadID, tr, QStringLiteral("SELECT GEN_ID(\"KAN_HEAD_ID_GEN\", 1) FROM RDB$DATABASE"));
    stmt(m_sqlNewKandeReaID, tr, QStringLiteral("SELECT GEN_ID(\"REA_ID_GEN\", 1) FROM RDB$DATABASE"));
    stmt(m_quDokNr, tr, QStringLiteral("SELECT NEW_ID FROM MAKE_DOK_ID(:DOK_TYYP)"));
    stmt(m_quLisaKontrolliAllkonto, tr,
         QStringLiteral(
             "SELECT TULEMUS FROM LISA_ALLKONTO(:IN_KONTO_NR, :IN_ALLKONTO_NR, :IN_ALLKONTO_NIMI)"));
    // The entry's partner: the one linked to the single sub-account of the
    // partner-group rows, else the first customer named like PART_NIMI.
    stmt(m_sqlKontrolliKandePartner, tr,
         QStringLiteral(
             "SELECT FIRST 1 P.PART_ID, P.FULL_NAME AS PART_NIMI, P.RIIGI_KOOD, P.ISIKU_TYYP "
             "FROM PARTNER P WHERE P.PART_ID = (SELECT V.PART_ID FROM PART_AK_VAST V WHERE V.AKG_ID = 1 "
             "AND V.ALLKONTO_NR = (SELECT MAX(R.ALLKONTO_NR) FROM KANDE_READ R JOIN KONTOPLAAN K ON "
             "K.KONTO_NR = R.KONTO_NR WHERE R.HEAD_ID = :HEAD_ID AND K.AKG_ID = 1 HAVING COUNT(DISTINCT "
             "R.ALLKONTO_NR) = 1 AND COUNT(R.ALLKONTO_NR) = COUNT(*))) "
             "OR (NOT EXISTS (SELECT 1 FROM KANDE_READ R JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR "
             "WHERE R.HEAD_ID = :HEAD_ID AND K.AKG_ID = 1 AND R.ALLKONTO_NR IS NOT NULL) AND P.TYYP_KOOD = 1 "
             "AND EXISTS (SELECT 1 FROM KANDE_HEAD H WHERE H.HEAD_ID = :HEAD_ID AND (UPPER(P.NIMI) = "
             "UPPER(TRIM(H.PART_NIMI)) OR UPPER(P.FULL_NAME) = UPPER(TRIM(H.PART_NIMI))))) "
             "ORDER BY P.PART_ID"));
    stmt(m_sqlKandeManusToKanne, tr,
         QStringLiteral("insert into ATTD_KANNE (ATTD_KANNE_ID, ATTD_DOCUMENT_ID, HEAD_ID) "
                        "select GEN_ID(GEN_ATTD_KANNE_ID, 1), S.ATTD_DOCUMENT_ID, :NEW_HEAD_ID from "
                        "ATTD_KANNE S where S.HEAD_ID = :SRC_HEAD_ID "
                        "and not exists (select 1 from ATTD_KANNE D where D.HEAD_ID = :NEW_HEAD_ID "
                        "and D.ATTD_DOCUMENT_ID = S.ATTD_DOCUMENT_ID)"));
}

void TdmKanne::attachUpdateSql() {
    // Opening a new entry attaches them and so does its maker after it; a
    // second attach would only drop the statements the datasets derived.
    if (m_updateAttached)
        return;
    m_quKandeHead->setUpdateSql(headUpdateSql());
    m_quKandeRead->setUpdateSql(readUpdateSql());
    m_updateAttached = true;
}

void TdmKanne::detachUpdateSql() {
    m_quKandeHead->setUpdateSql({});
    m_quKandeRead->setUpdateSql({});
    m_updateAttached = false;
}

bool TdmKanne::IsFormVisible() const {
    return m_form && m_form->property("visible").toBool();
}

int TdmKanne::GetState() const {
    // Made valid before its rows were written, the entry is still the one
    // being posted until the post keeps it.
    if (m_rowsAfterPost)
        return m_stateBeforePost;
    if (!m_quKandeHead->isActive() || m_quKandeHead->fetchedCount() == 0)
        return -1;
    return m_quKandeHead->value(QStringLiteral("STATE")).toInt();
}

int TdmKanne::GetVersioon() const {
    if (!m_quKandeHead->isActive() || m_quKandeHead->fetchedCount() == 0)
        return -1;
    return m_quKandeHead->value(QStringLiteral("VERSIOON")).toInt();
}

QString TdmKanne::GetStateText(int state) const {
    if (state == -1)
        state = GetState();
    const bool open = m_quKandeHead->isActive() && m_quKandeHead->fetchedCount() > 0;
    return stateText(state, open ? m_quKandeHead->value(QStringLiteral("PARANDATUD_KANDEGA")).toInt() : 0);
}

QString TdmKanne::stateText(int state, int parandatudKandega) {
    // A valid entry that a posted reversal cancels.
    if (state == int(KandeState::Kehtiv) && parandatudKandega > 0)
        return _("STORNEERITUD");
    const QString text = zq::maindata::TdmMainData::GetDokStateNimi(state);
    return text.isEmpty() ? _("TUNDMATU") : text;
}

// --- virtual operations: the base answers without asking ---------------------------

double TdmKanne::AskKurss(int, const QString&, const QString&, const QDate&) {
    return -1;
}

int TdmKanne::ConfirmUnbalanced() {
    return 0;
}

int TdmKanne::ConfirmCashFlowUnbalanced() {
    return 0;
}

void TdmKanne::ShowError(const QString&) {}

void TdmKanne::AfterPost(int, int) {}

void TdmKanne::ShowInventuurisTeade(const QString&, qint64) {}

QString TdmKanne::GetSnNum() {
    return {};
}

QString TdmKanne::GetPohiVal(const QDate& date) {
    return zq::maindata::TCurrency::GetBaasValuuta(date);
}

QString TdmKanne::FailureText(int answer) {
    const bool caught = answer == int(KanneResult::OpenFailed) || answer == int(KanneResult::CloseFailed);
    // The entry's own texts, also where a document engine words its codes.
    return caught && !m_lastErrorText.isEmpty() ? m_lastErrorText : TdmKanne::GetResultText(answer);
}

QString TdmKanne::GetResultText(int code) {
    switch (code) {
    case -2:
        return _("OLEMASOLEVAT KANNET EI TOHI REDIGEERIDA");
    case -4:
        return _("KANNE ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?");
    case -5:
        return _("KANNE ON TUNDMATU");
    case -6:
        return _("KANNE ON KUSTUTATUD");
    case -7:
        return _("KANNE ON PARANDATUD");
    case -8:
        return _("KANNE ON STORNEERITUD");
    default:
        return code >= 0 ? _("OK") : _("EBAÕNNESTUS");
    }
}

void TdmKanne::SetPartnerName(const QString& name) {
    if (!m_quKandeHead->isEditing())
        m_quKandeHead->edit();
    m_quKandeHead->setValue(QStringLiteral("PART_NIMI"), name);
}

// A warning of the posting run (a stock shortage, a checked variable): the
// user sees it and the run goes on.
void TdmKanne::ShowWarning(const QString& text) {
    zq::util::getUserDialogs().Warning(text, zq::util::_("Viga"));
}

bool TdmKanne::UsesSummaMuutuja(const QString&, const QString&) {
    return false;
}

void TdmKanne::BeginEdit() {}
void TdmKanne::EndEdit() {}
int TdmKanne::StartEdit() {
    return 0;
}
void TdmKanne::Save() {}
void TdmKanne::Cancel() {}
int TdmKanne::GetTehingId() {
    return 0;
}

QDate TdmKanne::GetDateOrToday(const QDate& date) {
    if (date.isValid())
        return date;
    if (m_quKandeHead->isActive() && m_quKandeHead->fetchedCount() > 0) {
        const QDate kuup = m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
        if (kuup.isValid())
            return kuup;
    }
    return QDate::currentDate();
}

QDate TdmKanne::GetMaksustamisKuup(const QDate& date) {
    return GetDateOrToday(date);
}

void TdmKanne::CheckDocPeriodLock() {}

int TdmKanne::GetRowLepingId() {
    if (!m_quKandeRead->isActive() || m_quKandeRead->fetchedCount() == 0)
        return 0;
    return m_quKandeRead->value(QStringLiteral("LEPING_ID")).toInt();
}

QString TdmKanne::GetRowKontoNr() {
    if (!m_quKandeRead->isActive() || m_quKandeRead->fetchedCount() == 0)
        return {};
    return m_quKandeRead->value(QStringLiteral("KONTO_NR")).toString().trimmed();
}

void TdmKanne::AttachForm(QObject* form) {
    if (form == m_form)
        return;
    m_form = form;
    if (!m_form)
        return;
    if (m_quKandeHead->isActive()) {
        if (!m_quDokTyyp->isActive())
            m_quDokTyyp->open();
        if (!m_quValuuta->isActive())
            m_quValuuta->open();
        const int projektId = m_quKandeHead->value(QStringLiteral("PROJEKT_ID")).toInt();
        if (projektId < 1)
            m_quProjekt->close();
        else if (!m_quProjekt->isActive() ||
                 m_quProjekt->value(QStringLiteral("PROJEKT_ID")).toInt() != projektId) {
            m_quProjekt->close();
            m_quProjekt->setParam(QStringLiteral("PROJEKT_ID"), projektId);
            m_quProjekt->open();
        }
    }
    m_sums->CalcSums();
}

} // namespace zq::journal
