/*
 * Holds one open stock document in datasets that share one transaction: its head, rows, VAT lines,
 * computed VAT lines and additional costs, each detail set following the head through a data
 * source. Posting or deleting a detail record sets off the recalculation of the rows or the
 * writing of the head's totals. The head can be written from its creation, the details only
 * between BeginEdit and EndEdit, which put their write statements in place and take them away.
 * Selecting a document type brings in its screen form, whose switches and formulas the engine then
 * uses. The anonymous functions at the top build the SQL, and createDatasets joins it to the
 * events.
 */
#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "ledger/autopost/contdescloader.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/maindata/zqmaindata.h"

#include <QScopedValueRollback>
#include <QSet>

using zq::db::Field;
using zq::db::FieldType;
using zq::db::Query;
using zq::db::QueryDataSet;
using zq::util::EZQError;

namespace zq::stockdocs {

namespace {

// The head columns a post may write. The modify statement is built from this list and a changed
// column that is not in it is left out without an error. The key is absent because it belongs in
// the WHERE clause. The text is split at the semicolons without trimming, so a space beside one
// would become part of a column name.
const char* const kHeadWritten =
    "DOK_NR;DOK_TYYP_KOOD;DOK_SEERIA;VERSIOON;STATE;TEH_LIIK_KOOD;DOK_TEG_NR;DOK_TEG_NIMI;SELGITUS;"
    "L_DOK_KIRJELDUS1;L_DOK_KIRJELDUS2;L_DOK_KIRJELDUS3;DOK_KUUP;DOK_KUUP_2;DOK_KUUP_3;MAKSETAHTAEG;"
    "MAKSUSTAMIS_KUUP;TARNETAHTAEG;KEHTIV_KUNI;ALUSTAMISE_AEG;LOPETAMISE_AEG;PART_ID;PART_KOHT_ID;"
    "MAKSJA_PART_ID;TRANSPORT_PART_ID;ISIK_ID;AGENT_ID;TEOSTAJA_ID;LAHTE_LADU;SIHT_LADU;"
    "STORAGE_WAREHOUSE_ID;STORAGE_ADDRESS_ID;PV_ID;PANK_ID;MAKSE_T_ID;TARNE_T_ID;INCOTERM_KOOD;"
    "INCOTERM_KOHT;TRANSP_LIIK_ID;ISTAT_TEH_LIIK_KOOD;W_TRANSPORT_METHODS_ID;TRANSPORT_NOTES;"
    "LOG_RING_KOOD;HK_ID;LEPING_ID;PROJEKT_ID;OBJKL_KOOD;OBJKL_KOOD_2;OBJKL_KOOD_3;VAL_KOOD;PVAL_KOOD;"
    "VIITENUMBER;OSTU_VIIDE;AKTSIISI_STL_NR;END_TO_END_ID;PAYMENT_DESCR;MUUDAB_LADU;MUUDAB_BRONNI;"
    "TAHAB_LAEKUMIST;TAHAB_TASUMIST;YMARDA;DOK_KMS_ERI;KAUBAD_KOKKU;KAUBAD_KOKKU_VAL;KAUBA_SOETUS;"
    "SOETUSE_LISAKULUD;SOETUSE_LISAKULUD_VAL;MUUD_LISAKULUD;MUUD_LISAKULUD_VAL;YLD_KULUD;YLD_KULUD_VAL;"
    "KOKKU_KM_TA;KOKKU_KM_TA_VAL;KAIBEMAKS;KAIBEMAKS_VAL;POORDKM;POORDKM_VAL;KOKKU_KM_MAKSUST;"
    "KOKKU_KM_MAKSUST_VAL;KOKKU_KM_MAKSUST_KAIBEMAKS;KOKKU_KM_MAKSUST_KAIBEMAKS_VAL;"
    "KOKKU_KM_MAKSUST_POORDKM;KOKKU_KM_MAKSUST_POORDKM_VAL;KOKKU_KMGA;KOKKU_KMGA_VAL;YMARDUS;YMARDUS_VAL;"
    "KOIK_KOKKU;KOIK_KOKKU_VAL;DOK_TASUMISELE_KUULUB;DOK_TASUMISELE_KUULUB_VAL;SOODUSTUS;"
    "ETTEMAKSU_PROTSENT;ETTEMAKS;ETTEMAKS_VAL;ETTEMAKS_LAEKUNUD;ETTEMAKS_LAEKUNUD_VAL;"
    "ETTEMAKS_LAEKUNUD_KMTA;ETTEMAKS_LAEKUNUD_KMTA_VAL;ETTEMAKS_LAEKUNUD_KUUP;KLIENT_MAKSIS_VAL;"
    "KLIENDILE_TAGASI_VAL;KAUBA_ALUSED;KAUBA_KASTID;KAUBA_KASTID_2;KANDE_HEAD_ID;RES_OPT;RES_V_ID;"
    "RES_LAEK_ID;MASTER_DOK_ID;KOONDAV_DOK;KREDITEERITUD_ID;SEOTUD_R_DOK;ALUSDOK_ID;ALUSDOK_KLASS;"
    "TEHING_ID;TEL_SEIS_NIMI;ALUS_TELL_TEG_NR";
// The stored columns of a row, without those that readSelect joins from ARTIKKEL. L_DOK_READ_ID
// must stay first: readUpdateSql replaces the first insert value with the generator expression.
// L_DOK_REA_NUM is not listed because the insert trigger gives it.
const char* const kReadColumns =
    "L_DOK_READ_ID;L_DOK_HEAD_ID;REA_NR;ART_ID;KOGUS;KOGUS_2;HIND;HIND_VAL;HIND_VAL_KM;SOODUSTUS;KOKKU;"
    "KOKKU_VAL;KOKKU_SOOD;KOKKU_SOOD_VAL;KOKKU_VAL_KM;KOKKU_SOOD_VAL_KM;HIND_MAX;HIND_MAX_VAL;KM_ID;"
    "RIDA_KMS_ERI;KM_MAKSUST;KM_MAKSUST_VAL;ETTEM_KM_MAKSUST;ETTEM_KM_MAKSUST_VAL;MAKSMATA_KM_MAKSUST;"
    "MAKSMATA_KM_MAKSUST_VAL;SOETUS_SISSE;SOETUS_VALJA;VIIMANE_OSTU_SOETUS;LAOJAAK;SN_NUM;"
    "PARTII_TOOTM_AEG;KOLBLIK_KUNI;PARTII_EAN;PARTII_LISAINFO;SERIAL_NUMBER;ADDITIONAL_CODE;LISASTR;"
    "LISASTR2;NOTE;NOTED;STATE;MUUDAB_LADU;MUUDAB_BRONNI;TAHAB_LAEKUMIST;TAHAB_TASUMIST;DOK_KUUP;PART_ID;"
    "LAHTE_LADU;SIHT_LADU;LAHTE_LADU_ERINEV;SIHT_LADU_ERINEV;KOONDATAV_DOK;TELL_REA_NUM;RIDA_LEPING_ID;"
    "RIDA_PROJEKT_ID;OBJKL_KOOD;OBJKL_KOOD_2;OBJKL_KOOD_3;TEGEVUSALA_KOOD;EMTAK_KOOD;MM_KOOD;"
    "ART_RIIGI_KOOD_P;ISTAT_TEH_LIIK_KOOD;PARITOLU_PIIRKOND;TOOTM_VALJUND;HULGI_PAK_KOGUS;NETOKAAL;BRUTOKAAL";

// Serves both as the parameter of the selects and as the column that ties a new row or VAT line to
// its head, so the two must keep the same name.
const QString kHeadIdParam = QStringLiteral("L_DOK_HEAD_ID");

QStringList columnsOf(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(';'));
}

// The condition is appended as it stands, so it has to use the alias H. The left joins keep a head
// that has no TEHING or storage address. The three names added to H.* must match those
// headModifySql returns, or a written head would lack values that an opened one has.
QString headSelect(const QString& where) {
    return QStringLiteral("SELECT H.*, T.TEHING_T_ID, LK.LAOKOHT_KOOD AS STORAGE_ADDRESS, "
                          "(SELECT COUNT(*) FROM L_DOK_HEAD K WHERE K.KOONDAV_DOK = H.L_DOK_HEAD_ID "
                          "AND K.STATE = 0) AS KOONDATUD_DOK_ARV "
                          "FROM L_DOK_HEAD H LEFT JOIN TEHING T ON T.TEHING_ID = H.TEHING_ID "
                          "LEFT JOIN LAOKOHAD LK ON LK.LAOKOHT_ID = H.STORAGE_ADDRESS_ID WHERE ") +
           where;
}

// The rows' order is changed by replacing the select's last line.
QString readSelect() {
    // The line break before ORDER BY is part of the contract: it keeps the order alone on the last
    // line, where it can be replaced. The left join keeps rows whose item is not found.
    return QStringLiteral(
        "SELECT L_DOK_READ.*, ARTIKKEL.YHIK, ARTIKKEL.HULGI_PAK_KOOD, ARTIKKEL.KN_YHIK_KOOD, "
        "ARTIKKEL.KN_YHIK_KOEF FROM L_DOK_READ "
        "LEFT JOIN ARTIKKEL ON ARTIKKEL.ART_ID = L_DOK_READ.ART_ID "
        "WHERE L_DOK_READ.L_DOK_HEAD_ID = :L_DOK_HEAD_ID\n"
        "ORDER BY  L_DOK_READ.REA_NR, L_DOK_READ.L_DOK_READ_ID");
}

QString headModifySql(const QStringList& columns);

zq::db::UpdateSql headUpdateSql() {
    zq::db::UpdateSql u;
    // The same select as the one that opens the head, so a refreshed record has the same columns.
    u.refreshSql = headSelect(QStringLiteral("H.L_DOK_HEAD_ID = :L_DOK_HEAD_ID"));
    // The write returns the head as stored (rounded amounts, padded codes)
    // with the joined names, so a post is one statement and no read.
    const QStringList written = columnsOf(kHeadWritten);
    u.modifySql = headModifySql(written);
    u.writesReturnRow = true;
    // A post writes and returns only the columns it changed: the head has
    // no triggers, so the other columns stay as the row already holds them.
    const QSet<QString> writable(written.begin(), written.end());
    // The lambda holds its own copy of the set, since it is called long after this function has
    // returned. If DOK_KUUP and the joined TEHING_T_ID changed, for example, only DOK_KUUP passes
    // the filter and the statement sets that one column.
    u.modifySqlFor = [writable](const QStringList& changed) {
        QStringList columns;
        for (const QString& c : changed)
            if (writable.contains(c))
                columns << c;
        // An UPDATE with an empty SET list is not valid SQL. When nothing writable changed, DOK_NR
        // is set to the value it already has, and the statement still returns the joined names.
        return headModifySql(columns.isEmpty() ? QStringList{QStringLiteral("DOK_NR")} : columns);
    };
    return u;
}

// The update of the head's given columns; it returns them as stored with the
// joined names.
QString headModifySql(const QStringList& columns) {
    QStringList sets;
    // Both places of %1 take the same name, so DOK_KUUP gives "DOK_KUUP = :DOK_KUUP".
    for (const QString& c : columns)
        sets << QStringLiteral("%1 = :%1").arg(c);
    QStringList returned;
    // The table name keeps the returned columns apart from those of the subselects beside them.
    // The joined values have to be subselects here, because this UPDATE has no join to take them
    // from.
    for (const QString& c : columns)
        returned << QStringLiteral("L_DOK_HEAD.") + c;
    returned << QStringLiteral(
                    "(SELECT T.TEHING_T_ID FROM TEHING T WHERE T.TEHING_ID = L_DOK_HEAD.TEHING_ID) "
                    "AS TEHING_T_ID")
             << QStringLiteral("(SELECT LK.LAOKOHT_KOOD FROM LAOKOHAD LK WHERE LK.LAOKOHT_ID = "
                               "L_DOK_HEAD.STORAGE_ADDRESS_ID) AS STORAGE_ADDRESS")
             << QStringLiteral("(SELECT COUNT(*) FROM L_DOK_HEAD K WHERE K.KOONDAV_DOK = "
                               "L_DOK_HEAD.L_DOK_HEAD_ID AND K.STATE = 0) AS KOONDATUD_DOK_ARV");
    // Both texts go in with one arg call, which replaces the places in a single pass. The key has
    // a parameter of its own with the prefix OLD_, apart from the parameters of the columns being
    // set.
    return QStringLiteral("UPDATE L_DOK_HEAD SET %1 WHERE L_DOK_HEAD_ID = :OLD_L_DOK_HEAD_ID RETURNING %2")
        .arg(sets.join(QStringLiteral(", ")), returned.join(QStringLiteral(", ")));
}

// Builds the insert, update and delete of a row from the one column list, so a column added to
// kReadColumns reaches all the statements that need it. BeginEdit calls this once and keeps the
// result.
zq::db::UpdateSql readUpdateSql() {
    const QStringList cols = columnsOf(kReadColumns);
    QStringList sets, vals;
    for (const QString& c : cols) {
        // The key is left out of the SET list but stays among the values, which must match the
        // insert's columns one for one.
        if (c != QStringLiteral("L_DOK_READ_ID"))
            sets << QStringLiteral("%1 = :%1").arg(c);
        vals << QStringLiteral(":") + c;
    }
    // A new row takes its id from the generator in the insert itself (one
    // statement a row, not a generator select before it); an id set by the
    // caller is kept.
    vals.front() = QStringLiteral("COALESCE(:L_DOK_READ_ID, GEN_ID(L_DOK_READ_ID, 1))");
    zq::db::UpdateSql u;
    u.insertSql = QStringLiteral("INSERT INTO L_DOK_READ (%1) VALUES (%2)")
                      .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    u.modifySql = QStringLiteral("UPDATE L_DOK_READ SET %1 WHERE L_DOK_READ_ID = :OLD_L_DOK_READ_ID")
                      .arg(sets.join(QStringLiteral(", ")));
    u.deleteSql = QStringLiteral("DELETE FROM L_DOK_READ WHERE L_DOK_READ_ID = :OLD_L_DOK_READ_ID");
    // The id and the number the insert trigger gives a row are the only
    // values the database sets: returned, the row is written in one statement.
    u.insertSql += QStringLiteral(" RETURNING L_DOK_READ_ID, L_DOK_REA_NUM");
    // An update returns only the number, since the row's id does not change.
    u.modifySql += QStringLiteral(" RETURNING L_DOK_REA_NUM");
    // A new row sends only the columns that differ from what the table stores
    // without them: a third of a new row's seventy columns are null and
    // have no default.
    u.insertTable = QStringLiteral("L_DOK_READ");
    // The id has to be in the insert even when it is null, because its place in the VALUES list is
    // where the generator is called.
    u.insertAlways = QStringList{QStringLiteral("L_DOK_READ_ID")};
    const QSet<QString> insertable(cols.begin(), cols.end());
    // Builds the shorter insert for the columns given. Its id expression and RETURNING part repeat
    // those of insertSql above, so a change to one must be made in the other.
    u.insertSqlFor = [insertable](const QStringList& columns) {
        return zq::db::insertOfColumns(QStringLiteral("L_DOK_READ"), insertable, columns,
                                       QStringLiteral("L_DOK_READ_ID"),
                                       QStringLiteral("COALESCE(:L_DOK_READ_ID, GEN_ID(L_DOK_READ_ID, 1))"),
                                       QStringLiteral(" RETURNING L_DOK_READ_ID, L_DOK_REA_NUM"));
    };
    u.writesReturnRow = true;
    return u;
}

// The column text is used as it stands in the insert and is also split at comma and space, so each
// piece of it must keep exactly that separator. The insert expects a ready L_DOK_KM_ID, which
// comes from the generator field set in createDatasets, not from the statement as it does for the
// rows.
zq::db::UpdateSql kmUpdateSql() {
    const QString cols =
        QStringLiteral("L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, KM_KMS_ERI, ALUNE_SUMMA, MAKSU_SUMMA, "
                       "ETTEM_ALUNE_SUMMA, ETTEM_MAKSU_SUMMA, MAKSMATA_ALUNE_SUMMA, "
                       "MAKSMATA_MAKSU_SUMMA");
    QStringList vals, sets;
    for (const QString& c : cols.split(QStringLiteral(", "))) {
        vals << QStringLiteral(":") + c;
        if (c != QStringLiteral("L_DOK_KM_ID"))
            sets << QStringLiteral("%1 = :%1").arg(c);
    }
    zq::db::UpdateSql u;
    u.insertSql =
        QStringLiteral("INSERT INTO L_DOK_KM (%1) VALUES (%2)").arg(cols, vals.join(QStringLiteral(", ")));
    u.modifySql = QStringLiteral("UPDATE L_DOK_KM SET %1 WHERE L_DOK_KM_ID = :OLD_L_DOK_KM_ID")
                      .arg(sets.join(QStringLiteral(", ")));
    u.deleteSql = QStringLiteral("DELETE FROM L_DOK_KM WHERE L_DOK_KM_ID = :OLD_L_DOK_KM_ID");
    return u;
}

// Works as kmUpdateSql does, separator included. OMANIK_ID holds the id of the document's head.
// The partner's name from the select is not in the list, because it belongs to PARTNER and not to
// this table.
zq::db::UpdateSql lisaUpdateSql() {
    const QString cols = QStringLiteral("LISAK_ID, OMANIK_ID, KULUDOK_ID, LISA_DOK_TEG_NIMI, "
                                        "KULUDOK_LISAKULUD_KOKKU, LISA_SOETUSE_LISAKULUD, PART_ID");
    QStringList vals, sets;
    for (const QString& c : cols.split(QStringLiteral(", "))) {
        vals << QStringLiteral(":") + c;
        if (c != QStringLiteral("LISAK_ID"))
            sets << QStringLiteral("%1 = :%1").arg(c);
    }
    zq::db::UpdateSql u;
    u.insertSql = QStringLiteral("INSERT INTO L_LISA_KULUD (%1) VALUES (%2)")
                      .arg(cols, vals.join(QStringLiteral(", ")));
    u.modifySql = QStringLiteral("UPDATE L_LISA_KULUD SET %1 WHERE LISAK_ID = :OLD_LISAK_ID")
                      .arg(sets.join(QStringLiteral(", ")));
    u.deleteSql = QStringLiteral("DELETE FROM L_LISA_KULUD WHERE LISAK_ID = :OLD_LISAK_ID");
    return u;
}

} // namespace

// The datasets are created here but not opened. The GS1 preference is read once, so a later change
// of it does not reach this engine through this constructor.
TdmLDokDesktop::TdmLDokDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                               QObject* owner)
    : DocumentEngine({2, kHeadIdParam, zq::docengine::ProblemRecording::EngineTransaction}, dmZQMainData,
                     dmOtsija, owner) {
    journal().ParitoluKood = 42;
    // Scanned GS1 element strings fill item, batch and dates while the
    // program's preference asks for it.
    ArtJoonKoodDekodeeriGS1 =
        dmZQMainData.Preferences().CheckedPreference(QStringLiteral("ArtJoonKoodDekodeeriGS1"), false);
    m_rowTotals = makeRowTotals();
    createDatasets();
}

// Passes the same module on to the lookups, so that the engine and its lookups work with one
// warehouse module.
void TdmLDokDesktop::SetLaduMainData(zq::ledger::TdmLaduMainData* ladu) {
    m_ladu = ladu;
    Lookups().SetLaduMainData(ladu);
}

// Closes the datasets while all members still exist, because their event handlers use this object.
// The head has this object as its Qt parent as well as a unique_ptr: the pointer deletes it first,
// and a deleted QObject leaves its parent's list, so it is not deleted twice.
TdmLDokDesktop::~TdmLDokDesktop() {
    closeDatasets();
}

// The head and its data source come first, since the detail sets are linked to them. All the sets
// and procedure queries use the same transaction, so the writes to the head and to its details are
// committed or rolled back together. The order of some later steps also matters, as noted beside
// them.
void TdmLDokDesktop::createDatasets() {
    zq::db::Transaction& tr = trKanne();
    m_quLDokHead =
        std::make_unique<QueryDataSet>(tr, headSelect(QStringLiteral("H.L_DOK_HEAD_ID = :L_DOK_HEAD_ID")));
    m_quLDokHead->setUpdateSql(headUpdateSql());
    // The head knows its engine: the e-mail texts read its partner's
    // language from the engine's partner cache.
    m_quLDokHead->setParent(this);
    m_dsLDokHead = std::make_unique<zq::db::DataSource>(m_quLDokHead.get());

    m_quLDokRead = std::make_unique<QueryDataSet>(tr, readSelect());
    m_quLDokRead->setMasterSource(m_dsLDokHead.get());
    m_quLDokRead->onNewRecord = [this](zq::db::DataSet& ds) {
        ds.setValue(kHeadIdParam, m_openId);
        // The new row is already in the view, so the count is its number.
        ds.setValue(QStringLiteral("REA_NR"), ds.recordCount());
    };
    // Every row carries the head's state, date, partner, switches and
    // warehouses, unless the row names a warehouse of its own.
    m_quLDokRead->beforePost = [this](zq::db::DataSet& ds) {
        // The row's computed columns are worked out once when it is stored,
        // not again after every value set here.
        struct CalcOff {
            zq::db::DataSet& ds;
            // Remembers the setting before it is switched off. The destructor puts it back on
            // every way out, also when a step of the post throws.
            const bool was = ds.autoCalcFields();
            ~CalcOff() { ds.setAutoCalcFields(was); }
        } calcOff{ds};
        ds.setAutoCalcFields(false);
        // Marks that a row is being saved for the whole handler and restores the former value at
        // its end, also after an exception.
        const QScopedValueRollback<bool> saving(m_rowSaving, true);
        if (&ds == m_quLDokRead.get())
            rowPosting(ds);
        // The head's values are copied after rowPosting, so in these columns they replace whatever
        // that call has set.
        zq::db::DataSet& head = *m_quLDokHead;
        for (const char* c : {"STATE", "DOK_KUUP", "PART_ID", "MUUDAB_LADU", "MUUDAB_BRONNI",
                              "TAHAB_LAEKUMIST", "TAHAB_TASUMIST"})
            ds.setValue(QLatin1String(c), head.value(QLatin1String(c)));
        // A null flag reads as 0, so the row follows the head's warehouse. Only the value 1 keeps
        // the row's own.
        if (ds.value(QStringLiteral("LAHTE_LADU_ERINEV")).toInt() != 1)
            ds.setValue(QStringLiteral("LAHTE_LADU"), head.value(QStringLiteral("LAHTE_LADU")));
        if (ds.value(QStringLiteral("SIHT_LADU_ERINEV")).toInt() != 1)
            ds.setValue(QStringLiteral("SIHT_LADU"), head.value(QStringLiteral("SIHT_LADU")));
        // Comes last so that the amounts are worked out from the row's final values, warehouses
        // included.
        calcRowAmounts(ds);
    };
    m_quLDokRead->afterPost = [this](zq::db::DataSet&) {
        // Emptied before the recalculation, so that nothing kept for this row is carried into it
        // or on to the next row.
        m_ownRowValues.clear();
        recalcAfterRowPost();
    };
    m_quLDokRead->afterDelete = [this](zq::db::DataSet&) { RecalcRows(); };

    m_quLDokKM = std::make_unique<QueryDataSet>(
        tr,
        QStringLiteral("SELECT * FROM L_DOK_KM WHERE L_DOK_HEAD_ID = :L_DOK_HEAD_ID ORDER BY L_DOK_KM_ID"));
    // A new VAT line takes its key from this generator, because the insert built by kmUpdateSql
    // only passes the key on.
    m_quLDokKM->setGeneratorField({QStringLiteral("L_DOK_KM_ID"), QStringLiteral("L_DOK_KM_ID_GEN")});
    m_quLDokKM->setMasterSource(m_dsLDokHead.get());
    m_quLDokKM->onNewRecord = [this](zq::db::DataSet& ds) { ds.setValue(kHeadIdParam, m_openId); };

    // The computed lines take their statement from the type's form.
    m_quKMStatic = std::make_unique<QueryDataSet>(tr, QString());
    m_quKMStatic->setMasterSource(m_dsLDokHead.get());
    // These lines are calculated by their statement and have no table record to write back to.
    m_quKMStatic->setReadOnly(true);
    m_quLDokLisa = std::make_unique<QueryDataSet>(
        tr, QStringLiteral("SELECT L.*, P.FULL_NAME AS PART_NIMI FROM L_LISA_KULUD L "
                           "LEFT JOIN PARTNER P ON P.PART_ID = L.PART_ID "
                           "WHERE L.OMANIK_ID = :L_DOK_HEAD_ID ORDER BY L.LISAK_ID"));
    m_quLDokLisa->setMasterSource(m_dsLDokHead.get());
    m_quLDokLisa->setGeneratorField({QStringLiteral("LISAK_ID"), QStringLiteral("LISAK_ID_GEN")});
    // The link to the head has another column name in this table, so the new record sets OMANIK_ID
    // where the other details set L_DOK_HEAD_ID.
    m_quLDokLisa->onNewRecord = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("OMANIK_ID"), m_openId);
    };
    m_quLDokLisa->afterPost = [this](zq::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("PART_NIMI")).setUpdatable(false);
        writeHeadTotals();
    };
    m_quLDokLisa->afterDelete = [this](zq::db::DataSet&) { writeHeadTotals(); };
    // The computed lines are read-only and are never posted, so their sums are taken when the set
    // opens.
    m_quKMStatic->afterOpen = [this](zq::db::DataSet&) { sumKMRead(); };
    // The VAT lines are summed before the head is written, so the totals do not go out with the
    // sums from before the post.
    m_quLDokKM->afterPost = [this](zq::db::DataSet&) {
        sumKMRead();
        writeHeadTotals();
    };
    // Copies the handler as it is now, so this line must follow the assignment above. A later
    // change of afterPost would not change what a delete does.
    m_quLDokKM->afterDelete = m_quLDokKM->afterPost;
    installFieldRules();
    installRowPreparation();
    hookFormulaEvents();
    // Must run after the afterOpen handlers are assigned, because it wraps those it finds. An
    // afterOpen assigned later would replace the wrapper, and the money formats would be lost with
    // it.
    hookMoneyFormats();

    // The document's life runs through stored procedures that are read as selects: new, edit,
    // cancel, post and delete. Only the query objects are made here; nothing is executed. The
    // aliases give the ids the names under which the results are read.
    m_quUusLDok = std::make_unique<Query>(
        tr, QStringLiteral("SELECT HEAD_ID AS L_DOK_HEAD_ID FROM UUS_L_DOK(:DOK_NR, :DOK_TYYP_KOOD, "
                           ":DOK_PEREKOND_ID, :TEH_LIIK_KOOD)"));
    m_quEditLDok = std::make_unique<Query>(
        tr,
        QStringLiteral(
            "SELECT NEW_HEAD_ID AS NEW_ID FROM EDIT_L_DOK(:L_DOK_HEAD_ID, :FOR_RECALC, :FORCED_ALLOW_EDIT)"));
    m_quCancelLDok = std::make_unique<Query>(
        tr, QStringLiteral("SELECT PREV_HEAD_ID AS PREV_ID FROM CANCEL_L_DOK(:L_DOK_HEAD_ID)"));
    m_quPostLDok = std::make_unique<Query>(
        tr, QStringLiteral("SELECT RESULT, PUUDU_ART_ID, PUUDU_ART_NIMI, PUUDU_LADU_NIMI, "
                           "PUUDU_LAOSEIS, PUUDU_KOGUS FROM POST_L_DOK(:HEAD_ID)"));
    m_quKustutaLDok =
        std::make_unique<Query>(tr, QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_L_DOK(:HEAD_ID)"));
}

// The details close before the head, so none of them is still open and following the head when it
// closes. The pointers are not checked, so createDatasets must have run.
void TdmLDokDesktop::closeDatasets() {
    m_quLDokLisa->close();
    m_quKMStatic->close();
    m_quLDokKM->close();
    m_quLDokRead->close();
    m_quLDokHead->close();
}

// --- the type ----------------------------------------------------------------

void TdmLDokDesktop::SelectTehLiik(posting::LDokFullDesc& desc) {
    m_dokTyypKood = desc.dokTyypKood;
    m_tehLiikKood = desc.tehLiikKood;
    // Only the address of the form is kept, so the description must live as long as its type is
    // selected here.
    SetFormDesc(&desc.screenForm());
    selectPostingDesc(desc.postingDesc(), desc.konteeriKohe);
    // The Intrastat code is emptied for a type without Intrastat, so the code of the type selected
    // before does not remain.
    m_istatKood = desc.intrastat ? desc.istatTehLiikKood : QString();
}

void TdmLDokDesktop::SetFormDesc(zq::ui::LDokForm* form) {
    // The form is not owned. With null the formula graph is rebuilt without a form, and the
    // switches below keep the values of the last one.
    m_form = form;
    if (!form) {
        buildFormulaGraph();
        return;
    }
    // The switches are kept by position, so their order here must agree with every reader of
    // m_flags.
    m_flags[0] = form->changesStock;
    m_flags[1] = form->changesReservation;
    m_flags[2] = form->expectsReceipt;
    m_flags[3] = form->expectsPayment;
    m_flags[4] = form->rounding;
    buildFormulaGraph();
}

// --- state ---------------------------------------------------------------------

int TdmLDokDesktop::GetState() const {
    // The answer -1 means that no document is open, which keeps it apart from a stored state of 0.
    if (!m_quLDokHead->isActive() || m_quLDokHead->isEmpty())
        return -1;
    return m_quLDokHead->value(QStringLiteral("STATE")).toInt();
}

int TdmLDokDesktop::GetOpenVersioon() const {
    // Here 0 also stands for no open document, so a caller that must tell the two apart should ask
    // GetState.
    if (!m_quLDokHead->isActive() || m_quLDokHead->isEmpty())
        return 0;
    return m_quLDokHead->value(QStringLiteral("VERSIOON")).toInt();
}

// Makes the rows, VAT lines and additional costs writable. The head is not touched, since it has
// had its statements since createDatasets.
void TdmLDokDesktop::BeginEdit() {
    m_editing = true;
    // The three sets of statements are built together at the first edit and kept for later ones,
    // so testing the first is enough.
    if (!m_readUpdate) {
        m_readUpdate = std::make_unique<zq::db::UpdateSql>(readUpdateSql());
        m_kmUpdate = std::make_unique<zq::db::UpdateSql>(kmUpdateSql());
        m_lisaUpdate = std::make_unique<zq::db::UpdateSql>(lisaUpdateSql());
    }
    m_quLDokRead->setUpdateSql(*m_readUpdate);
    m_quLDokKM->setUpdateSql(*m_kmUpdate);
    m_quLDokLisa->setUpdateSql(*m_lisaUpdate);
}

// Empty statements leave the details with nothing to write by. The built ones are kept for the
// next BeginEdit.
void TdmLDokDesktop::EndEdit() {
    m_editing = false;
    m_quLDokRead->setUpdateSql({});
    m_quLDokKM->setUpdateSql({});
    m_quLDokLisa->setUpdateSql({});
}

// Turns a result code into the text for the user. Codes of 0 and above all give "OK". A negative
// code without a text of its own is shown by number, so -3 gives "VIGA -3".
QString TdmLDokDesktop::GetResultText(int code) {
    switch (code) {
    case 0:
    case 1:
        return QStringLiteral("OK");
    case -2:
        return QStringLiteral("OLEMASOLEVAT DOKUMENTI EI TOHI REDIGEERIDA");
    case -4:
        return QStringLiteral("DOKUMENT ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?");
    case -5:
        return QStringLiteral("DOKUMENT ON TUNDMATU");
    case -6:
        return QStringLiteral("DOKUMENT ON KUSTUTATUD");
    case -7:
        return QStringLiteral("DOKUMENT ON PARANDATUD");
    case -8:
        return QStringLiteral("DOKUMENT ON KREDITEERITUD");
    case -9:
        return QStringLiteral("DOKUMENT ON KOONDATUD");
    case -10:
        return QStringLiteral("DOKUMENT ON KOONDAV");
    case -11:
        return QStringLiteral("PERIOODILE ON INVENTUUR JUBA TEHTUD");
    case -30:
        return QStringLiteral(
            "Sama arve peal ei ole tavalised ja pöördmaksustatavad artiklid samaaegselt lubatud "
            "(KMS erikord §41 prim 1)");
    default:
        break;
    }
    return code < 0 ? QStringLiteral("VIGA %1").arg(code) : QStringLiteral("OK");
}

// Money shows with its cents wherever a grid or an edit shows it; unit
// prices and costs keep up to four places beyond them.
void TdmLDokDesktop::hookMoneyFormats() {
    // The names are gathered from all four detail sets, so a column gets the same format in
    // whichever set it appears. An amount of 12.5 shows as 12.50.
    static const QStringList amounts{QStringLiteral("KOKKU"),
                                     QStringLiteral("KOKKU_VAL"),
                                     QStringLiteral("KOKKU_SOOD"),
                                     QStringLiteral("KOKKU_SOOD_VAL"),
                                     QStringLiteral("KOKKU_VAL_KM"),
                                     QStringLiteral("KOKKU_SOOD_VAL_KM"),
                                     QStringLiteral("KM_MAKSUST"),
                                     QStringLiteral("KM_MAKSUST_VAL"),
                                     QStringLiteral("SOETUS_VALJA"),
                                     QStringLiteral("ALUNE_SUMMA"),
                                     QStringLiteral("MAKSU_SUMMA"),
                                     QStringLiteral("ETTEM_ALUNE_SUMMA"),
                                     QStringLiteral("ETTEM_MAKSU_SUMMA"),
                                     QStringLiteral("MAKSMATA_ALUNE_SUMMA"),
                                     QStringLiteral("MAKSMATA_MAKSU_SUMMA"),
                                     QStringLiteral("KULUDOK_LISAKULUD_KOKKU"),
                                     QStringLiteral("LISA_SOETUSE_LISAKULUD")};
    // The two extra places show only when they are needed: 12 shows as 12.00 and 12.3456 in full.
    static const QStringList prices{QStringLiteral("HIND"),         QStringLiteral("HIND_VAL"),
                                    QStringLiteral("HIND_VAL_KM"),  QStringLiteral("HIND_MAX"),
                                    QStringLiteral("HIND_MAX_VAL"), QStringLiteral("SOETUS_SISSE")};
    for (zq::db::QueryDataSet* ds :
         {m_quLDokRead.get(), m_quLDokKM.get(), m_quKMStatic.get(), m_quLDokLisa.get()}) {
        // The handler already there is moved into the new one and called after the formats are
        // set. Without this the computed VAT lines would no longer be summed when they open. The
        // formats wait for the opening because the columns of those lines depend on the form's
        // statement.
        auto opened = std::move(ds->afterOpen);
        ds->afterOpen = [opened](zq::db::DataSet& d) {
            for (int i = 0; i < d.fieldCount(); ++i) {
                Field& f = *d.field(i);
                // A format that a field already has is kept.
                if (!f.displayFormat().isEmpty())
                    continue;
                if (amounts.contains(f.fieldName()))
                    f.setDisplayFormat(QStringLiteral("#,##0.00"));
                else if (prices.contains(f.fieldName()))
                    f.setDisplayFormat(QStringLiteral("#,##0.00##"));
            }
            if (opened)
                opened(d);
        };
    }
}

// The text kept from the last failed post says more than the code, so it is shown first. It must
// be empty for the code's own text to appear.
QString TdmLDokDesktop::ResultMessage(int code) {
    return m_lastPostError.isEmpty() ? GetResultText(code) : m_lastPostError;
}

// The newest message goes to the front of the list, before the base class handles the problem.
void TdmLDokDesktop::ReportProblem(const QString& message, int okFlag) {
    m_problems.prepend(message);
    DocumentEngine::ReportProblem(message, okFlag);
}

// The base class shows the warning only when listWarning has not taken it for this document type.
void TdmLDokDesktop::ShowWarning(const QString& text) {
    if (!listWarning(text, m_dokTyypKood))
        DocumentEngine::ShowWarning(text);
}

// The contract on the head applies to its rows. With no open head, or none named on it, the base
// class decides.
int TdmLDokDesktop::GetRowLepingId() {
    if (m_quLDokHead->isActive() && !m_quLDokHead->isEmpty()) {
        const Field& leping = m_quLDokHead->fieldByName(QStringLiteral("LEPING_ID"));
        if (!leping.isNull())
            return leping.asInteger();
    }
    return DocumentEngine::GetRowLepingId();
}

// The head is asked for with an empty or blank name. The other names are matched exactly, case
// included, and an unknown one gives null, "L_DOK_HEAD" among them, so callers must check the
// result.
zq::db::DataSet* TdmLDokDesktop::GetDataSetByName(const QString& tableName) {
    const QString name = tableName.trimmed();
    if (name.isEmpty())
        return m_quLDokHead.get();
    if (name == QStringLiteral("L_DOK_READ"))
        return m_quLDokRead.get();
    if (name == QStringLiteral("L_LISA_KULUD"))
        return m_quLDokLisa.get();
    // The VAT lines come from KMSource and not straight from the stored set, because a document
    // may also have computed ones.
    if (name == QStringLiteral("L_DOK_KM"))
        return KMSource();
    return nullptr;
}

} // namespace zq::stockdocs
