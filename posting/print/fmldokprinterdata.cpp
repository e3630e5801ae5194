/*
 * Gathers what a stock document's forms print: its head, item rows, VAT lines and linked rows such
 * as partner, warehouses, contract and bank accounts. The constructor defines the data sets, and
 * the linked ones take their parameters from the head through m_dsPais. OpenData fits the contract
 * selects to the database once and opens the head, whose afterScroll opens the linked sets the
 * head has values for; rows and VAT lines follow. Closing the head closes the linked sets too, and
 * CloseData ends with a rollback.
 */
#include "posting/print/fmldokprinterdata.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "ui/report/datasetsource.h"

using zq::db::DataSet;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::QueryDataSet;

namespace zq::posting::print {

namespace {

// The join to TEH_LIIK is an inner one, so a head whose TEH_LIIK_KOOD has no row there comes back
// empty and OpenData returns false; the outer joins merely leave their columns null.
// SUM_DOK_RMTP_SALDOD is null, not 0, for a document without L_DOK_SALDOD rows.
const char* const kHeadSql =
    "SELECT H.*, MT.AEG AS MAKSE_T_AEG, P.KASUTA_TEIST_KEELT, T.TELL_OPT, "
    "(SELECT SUM(S.SALDO_SUM_VAL) FROM L_DOK_SALDOD S WHERE S.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID) "
    "AS SUM_DOK_RMTP_SALDOD, LK.LAOKOHT_KOOD AS STORAGE_ADDRESS "
    "FROM L_DOK_HEAD H JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD "
    "LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
    "LEFT JOIN MAKSE_T MT ON MT.MAKSE_T_ID = H.MAKSE_T_ID "
    "LEFT JOIN LAOKOHAD LK ON LK.LAOKOHT_ID = H.STORAGE_ADDRESS_ID "
    "WHERE H.L_DOK_HEAD_ID = :L_DOK_HEAD_ID";

// The item register keeps one language of names and units; the other
// languages' columns are selected empty so forms that print them open.
const char* const kRowsSql =
    "SELECT R.*, A.YHIK, CAST(NULL AS VARCHAR(10)) AS YHIK_2, CAST(NULL AS VARCHAR(10)) AS YHIK_3, "
    "A.NIMI AS ART_NIMI, CAST(NULL AS VARCHAR(200)) AS ART_NIMI_2, CAST(NULL AS VARCHAR(200)) AS ART_NIMI_3, "
    "A.JOON_KOOD, A.HULGI_PAK_KOOD, A.KN_YHIK_KOOD, CAST(A.KN_YHIK_KOEF AS DOUBLE PRECISION) AS "
    "KN_YHIK_KOEF, "
    "A.LADUSTATUD, KM.MAAR AS KM_MAAR, KM.KM_LIIK, R.NETOKAAL AS REA_NETOKAAL, R.BRUTOKAAL AS REA_BRUTOKAAL, "
    "CASE WHEN CAST(:ARVUTA_ART_LAOJAAK AS INTEGER) = 1 AND A.LADUSTATUD = 1 AND R.LAHTE_LADU > 0 THEN "
    "(SELECT COALESCE(SUM(CASE WHEN X.SIHT_LADU = R.LAHTE_LADU THEN X.KOGUS ELSE 0 END), 0) - "
    "COALESCE(SUM(CASE WHEN X.LAHTE_LADU = R.LAHTE_LADU THEN X.KOGUS ELSE 0 END), 0) "
    "FROM L_DOK_READ X WHERE X.ART_ID = R.ART_ID AND X.STATE IN (0, 5) AND X.MUUDAB_LADU = 1) END AS "
    "ART_LAOJAAK "
    "FROM L_DOK_READ R LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID "
    "LEFT JOIN KM_MAARAD KM ON KM.KM_ID = R.KM_ID "
    "WHERE R.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
    "ORDER BY COALESCE(R.RIDA_KMS_ERI, 0), R.REA_NR, R.L_DOK_READ_ID";

const char* const kKmSql =
    "SELECT L_DOK_KM.ALUNE_SUMMA, L_DOK_KM.KM_ID, L_DOK_KM.KM_KMS_ERI, L_DOK_KM.L_DOK_HEAD_ID, "
    "CAST(NULL AS INTEGER) AS L_DOK_KM_ID, L_DOK_KM.MAKSU_SUMMA, KM_MAARAD.KOOD AS KM_KOOD, "
    "KM_MAARAD.KM_NIMI, KM_MAARAD.MAAR AS KM_MAAR, L_DOK_KM.ETTEM_ALUNE_SUMMA, L_DOK_KM.ETTEM_MAKSU_SUMMA, "
    "L_DOK_KM.MAKSMATA_ALUNE_SUMMA, L_DOK_KM.MAKSMATA_MAKSU_SUMMA "
    "FROM L_DOK_KM LEFT JOIN KM_MAARAD ON KM_MAARAD.KM_ID = L_DOK_KM.KM_ID "
    "WHERE L_DOK_KM.L_DOK_HEAD_ID = :L_DOK_HEAD_ID ORDER BY L_DOK_KM.KM_KMS_ERI, KM_MAARAD.MAAR DESC";

// The parameter is named after a field of the head, which fills it through the master source.
// MAKSJA_PART_ID, for example, gives WHERE P.PART_ID = :MAKSJA_PART_ID, so one select text serves
// partner, payer and carrier.
QString partnerSql(const char* param) {
    return QStringLiteral("SELECT P.* FROM PARTNER P WHERE P.PART_ID = :%1").arg(QLatin1String(param));
}

QString warehouseSql(const char* param) {
    return QStringLiteral("SELECT O.*, O.LADU_NIMI AS NIMI, O.AADRESS AS AADR, O.LADU_ID AS OMA_LADU_ID "
                          "FROM OMA_LADU O WHERE O.LADU_ID = :%1")
        .arg(QLatin1String(param));
}

// The text ends in a space and kBankOrder starts with one, since a WHERE clause is joined in
// between them as plain text. The inner join leaves out an account whose bank has no PANGAD row.
const char* const kBankColumns =
    "SELECT PK.PKONTO_ID, PK.PKONTO_NR AS KONTO_NR, B.PANGA_NIMI, B.PANGA_AADRESS, B.BIC AS SWIFT, B.BIC, "
    "PK.IBAN, PK.VAL_KOOD, PK.KOIK_VALUUTAD, PK.POHIKONTO, L.PK_LIIK_NIMI AS KONTO_LIIK, "
    "L.PK_LIIK_NIMI_ENG AS KONTO_LIIK_ENG, L.LUBATUD_ARVEL, PK.LUBATUD_LEPINGUL "
    "FROM PANGAKONTOD PK JOIN PANGAD B ON B.PANK_ID = PK.PANK_ID "
    "LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = PK.PK_LIIK_KOOD ";

const char* const kBankOrder = " ORDER BY PK.POHIKONTO DESC, PK.PKONTO_ID";

// The bank account of the head's contract when it names one, else every
// account marked for invoices.
const char* const kContractBankWhere =
    "WHERE (EXISTS (SELECT 1 FROM LEPING_ISE LI WHERE LI.LEPING_ID = :LEPING_ID AND LI.PKONTO_ID IS NOT NULL "
    "AND LI.STATE IN (0, 2, 4)) AND PK.PKONTO_ID = (SELECT FIRST 1 LI.PKONTO_ID FROM LEPING_ISE LI "
    "WHERE LI.LEPING_ID = :LEPING_ID AND LI.STATE IN (0, 2, 4) ORDER BY LI.VERSIOON DESC)) "
    "OR (NOT EXISTS (SELECT 1 FROM LEPING_ISE LI WHERE LI.LEPING_ID = :LEPING_ID AND LI.PKONTO_ID IS NOT "
    "NULL "
    "AND LI.STATE IN (0, 2, 4)) AND PK.TRYKI_ARVEL = 1)";

// Returns the same column names as kLeasingContractSql, with a null ON_TARBIJAKREDIIT, so that
// LEPING reads alike whichever of the two is in use. A column added to one belongs in the other as
// well.
const char* const kPlainContractSql =
    "SELECT L.NIMI, L.VIITENUMBER AS VIITE_NR, L.ALGUS AS SOLMITUD, L.LOPP AS LOPETATUD, "
    "CAST(SUBSTRING(L.KOMMENT FROM 1 FOR 250) AS VARCHAR(250)) AS LEP_KOMMENT, "
    "CAST(NULL AS SMALLINT) AS ON_TARBIJAKREDIIT FROM LEPING L WHERE L.LEPING_ID = :%1";

// The end is the termination date if there is one, else the date of the last schedule point: 12
// points starting on 15 January give 15 December, hence the minus 1. With no LEPING_ISE row in
// state 0 or 4 the contract still comes back, with its own VIITENUMBER and null dates.
const char* const kLeasingContractSql =
    "SELECT COALESCE(LI.VIITE_NR, L.VIITENUMBER) AS VIITE_NR, L.NIMI, LI.JOUST_KUUP AS SOLMITUD, "
    "COALESCE(LI.TYHIST_KUUP, DATEADD(MONTH, LI.GRAAFIKU_PUNKTE - 1, LI.ESIMENE)) AS LOPETATUD, "
    "CAST(SUBSTRING(LI.LEPING_KOMMENT FROM 1 FOR 250) AS VARCHAR(250)) AS LEP_KOMMENT, LI.ON_TARBIJAKREDIIT "
    "FROM LEPING L LEFT JOIN LEPING_ISE LI ON LI.LEPING_ID = L.LEPING_ID AND LI.STATE IN (0, 4) "
    "WHERE L.LEPING_ID = :%1";

bool isNullOrZero(const QVariant& v) {
    return v.isNull() || v.toLongLong() == 0;
}

} // namespace

// The order of the define calls matters: defineHead makes m_dsPais, which the other two hand to
// their data sets as master.
TfmLDokPrinterData::TfmLDokPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : printdata::TfmBaasPrinterData(mainData, parent) {
    m_dsMaster = new zq::db::DataSource(this);
    defineHead();
    defineRows();
    defineLinked();
    // Taken once m_km exists and before SetKmSql can change it, because an empty SetKmSql goes
    // back to this text.
    m_origKmSql = m_km->sql();
    OMA_FIRMA().addField(QStringLiteral("KMREGNR_DOK_KUUP"), FieldType::VarChar, 20, FieldKind::Calculated);
    OMA_FIRMA().addField(QStringLiteral("RIIK_ON_EU"), FieldType::Integer, 0, FieldKind::Calculated);
    OMA_FIRMA().onCalcFields = [this](DataSet& ds) { calcOmaFirma(ds); };
    // The author of the document is the head's MADE_BY.
    DOKUMENDI_KOOSTAJA().setMasterSource(m_dsPais);
}

TfmLDokPrinterData::~TfmLDokPrinterData() = default;

// Throws on an unknown name instead of returning null, so callers use the reference without a
// check, and a name misspelt in headArrived or closeLinked shows up as an error.
zq::db::QueryDataSet& TfmLDokPrinterData::dataSet(const QString& name) const {
    if (QueryDataSet* ds = findDataSet(name))
        return *ds;
    throw zq::util::EZQError(QStringLiteral("Trükiandmetes pole andmestikku ") + name);
}

void TfmLDokPrinterData::defineHead() {
    m_pais = &addDataSet(QStringLiteral("DOKUMENDI_PAIS"), trFirma(), QString::fromLatin1(kHeadSql));
    m_pais->addField(QStringLiteral("MAKSE_KUUP"), FieldType::Date, 0, FieldKind::Calculated);
    m_pais->addField(QStringLiteral("OMA_KMREGNR_DOK_KUUP"), FieldType::VarChar, 20, FieldKind::Calculated);
    m_pais->addField(QStringLiteral("INCOTERM_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated);
    m_pais->addField(QStringLiteral("ISTAT_TEH_LIIK_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated);
    m_pais->onCalcFields = [this](DataSet& ds) { calcHead(ds); };
    // These two handlers tie the linked sets to the head: arriving on a head row opens or closes
    // them one by one, and closing the head closes them together. Code that closes m_pais, such as
    // bindHeadToMaster, thus closes the rows and VAT lines too.
    m_pais->afterScroll = [this](DataSet&) { headArrived(); };
    m_pais->afterClose = [this](DataSet&) { closeLinked(); };
    m_dsPais = new zq::db::DataSource(m_pais, this);
}

void TfmLDokPrinterData::defineRows() {
    m_read = &addDataSet(QStringLiteral("DOKUMENDI_READ"), trFirma(), QString::fromLatin1(kRowsSql));
    m_read->setMasterSource(m_dsPais);
    // With 0 the CASE in kRowsSql skips the stock sum and ART_LAOJAAK is null. With 1 it is what
    // came into the row's source warehouse less what left it, 10 in and 4 out giving 6, at the
    // cost of a subselect for each stocked row.
    m_read->setParam(QStringLiteral("ARVUTA_ART_LAOJAAK"), 0);
    m_read->addField(QStringLiteral("ART_NIMI_PART_KEEL"), FieldType::VarChar, 100, FieldKind::Calculated);
    m_read->addField(QStringLiteral("YHIK_PART_KEEL"), FieldType::VarChar, 10, FieldKind::Calculated);
    m_read->onCalcFields = [this](DataSet& ds) { calcRows(ds); };

    m_km = &addDataSet(QStringLiteral("KAIBEMAKSUD"), trFirma(), QString::fromLatin1(kKmSql));
    m_km->setMasterSource(m_dsPais);
    m_km->beforeOpen = [this](DataSet& ds) { kmBeforeOpen(ds); };
}

// Nothing is opened here. Select parameters carry the names of head fields, and a new set that is
// to open with the head needs its condition in headArrived and its name in closeLinked besides its
// definition.
void TfmLDokPrinterData::defineLinked() {
    auto linked = [this](const QString& name, const QString& sql, zq::db::DataSource* master) {
        QueryDataSet& ds = addDataSet(name, trFirma(), sql);
        ds.setMasterSource(master);
        return &ds;
    };
    for (const auto& [name, param] :
         {std::pair{"LAHTE_LADU", "LAHTE_LADU"}, std::pair{"SIHT_LADU", "SIHT_LADU"},
          std::pair{"STORAGE_WAREHOUSE", "STORAGE_WAREHOUSE_ID"}}) {
        QueryDataSet* ds = linked(QLatin1String(name), warehouseSql(param), m_dsPais);
        ds->addField(QStringLiteral("KMREGNR_DOK_KUUP"), FieldType::VarChar, 20, FieldKind::Calculated);
        ds->addField(QStringLiteral("RIIK_ON_EU"), FieldType::Integer, 0, FieldKind::Calculated);
        ds->onCalcFields = [this](DataSet& d) { calcWarehouse(d); };
    }
    for (const auto& [name, param] : {std::pair{"PARTNER", "PART_ID"}, std::pair{"MAKSJA", "MAKSJA_PART_ID"},
                                      std::pair{"TRANSPORTIJA", "TRANSPORT_PART_ID"}}) {
        QueryDataSet* ds = linked(QLatin1String(name), partnerSql(param), m_dsPais);
        ds->addField(QStringLiteral("KMREGNR_DOK_KUUP"), FieldType::VarChar, 20, FieldKind::Calculated);
        ds->addField(QStringLiteral("RIIK_ON_EU"), FieldType::Integer, 0, FieldKind::Calculated);
        // Only the payer has the role fields, so code in the shared calcPartner cannot take them
        // for granted.
        if (QLatin1String(name) == QLatin1String("MAKSJA")) {
            ds->addField(QStringLiteral("PART_ROLL_ID"), FieldType::Integer, 0, FieldKind::Calculated);
            ds->addField(QStringLiteral("PART_ROLL_NIMI"), FieldType::VarChar, 30, FieldKind::Calculated);
        }
        ds->onCalcFields = [this](DataSet& d) { calcPartner(d); };
    }
    m_dsPartner = new zq::db::DataSource(&dataSet(QStringLiteral("PARTNER")), this);
    linked(QStringLiteral("PARTNERI_KOHT"),
           QStringLiteral("SELECT K.* FROM PARTNER_KOHT K WHERE K.PART_KOHT_ID = :PART_KOHT_ID"), m_dsPais);
    // The partner's contact persons, the document's own first; opened by
    // their reader (the e-invoice), not with the head.
    linked(QStringLiteral("PARTNERI_KONTAKTID"),
           QStringLiteral("SELECT I.KOGUNIMI, COALESCE(NULLIF(TRIM(K.E_POST), ''), I.E_POST) AS E_POST, "
                          "COALESCE(NULLIF(TRIM(K.TEL), ''), I.TEL) AS TEL, "
                          "COALESCE(NULLIF(TRIM(K.TEL2), ''), I.TEL2) AS TEL2, K.PART_KOHT_ID, K.ISIK_ID "
                          "FROM PART_KONT K JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
                          "WHERE K.PART_ID = :PART_ID AND (CAST(:ISIK_ID AS INTEGER) IS NULL "
                          "OR K.ISIK_ID = :ISIK_ID) "
                          "ORDER BY CASE WHEN K.PART_KOHT_ID = :PART_KOHT_ID THEN 0 ELSE 1 END, K.JRK, "
                          "K.PART_KONT_ID"),
           m_dsPais);
    // The stock document this one is based on.
    linked(QStringLiteral("ALUSDOKUMENT_LADU"),
           QStringLiteral("SELECT B.L_DOK_HEAD_ID, B.TAHAB_LAEKUMIST, B.LAHTE_LADU, B.PART_ID, B.DOK_TEG_NR, "
                          "B.DOK_NR FROM L_DOK_HEAD B WHERE B.L_DOK_HEAD_ID = :ALUSDOK_ID"),
           m_dsPais);
    linked(QStringLiteral("PARTN_PANGA_KONTOD"),
           QStringLiteral("SELECT B.PANGA_NIMI, B.PANGA_AADRESS, B.BIC AS SWIFT, B.BIC, "
                          "CAST(NULL AS CHAR(3)) AS VAL_KOOD, CAST(0 AS SMALLINT) AS KOIK_VALUUTAD, "
                          "L.PK_LIIK_NIMI AS KONTO_LIIK, L.PK_LIIK_NIMI_ENG AS KONTO_LIIK_ENG, "
                          "PP.PKONTO_NR AS KONTO_NR, PP.IBAN, PP.POHIKONTO, L.LUBATUD_ARVEL "
                          "FROM PART_PANGAKONTOD PP JOIN PANGAD B ON B.PANK_ID = PP.PANK_ID "
                          "LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = PP.PK_LIIK_KOOD "
                          "WHERE PP.PART_ID = :PART_ID AND PP.PKONTO_AKTIIVNE = 1 "
                          "ORDER BY PP.POHIKONTO DESC, PP.PKONTO_ID"),
           m_dsPais);
    linked(QStringLiteral("VALUUTA"),
           QStringLiteral("SELECT V.NIMI FROM VALUUTAD V WHERE V.VAL_KOOD = :VAL_KOOD"), m_dsPais);
    linked(QStringLiteral("MAKSETINGIMUS"),
           QStringLiteral("SELECT M.AEG, M.ALE_ETTE, M.NIMI, M.TRYKI_DOKUMENDIL, "
                          "CAST(NULL AS VARCHAR(250)) AS TRYKI_DOKUMENDIL_2, M.VIIVIS, M.ETTEMAKSU_PROTSENT, "
                          "M.MAKSE_VIIS FROM MAKSE_T M WHERE M.MAKSE_T_ID = :MAKSE_T_ID"),
           m_dsPais);
    linked(QStringLiteral("TARNETINGIMUS"),
           QStringLiteral(
               "SELECT T.NIMI, CAST(NULL AS VARCHAR(60)) AS NIMI_2, CAST(0 AS SMALLINT) AS VEDAJA_VAJALIK, "
               "T.MTAMVV, T.KSEOM, T.KPKKMS, T.KAUGMYYK FROM TARNE_T T WHERE T.TARNE_T_ID = :TARNE_T_ID"),
           m_dsPais);
    linked(QStringLiteral("PROJEKT"),
           QStringLiteral("SELECT P.NIMI FROM PROJEKT P WHERE P.PROJEKT_ID = :PROJEKT_ID"), m_dsPais);
    linked(QStringLiteral("LEPING"), QString::fromLatin1(kPlainContractSql).arg(QStringLiteral("LEPING_ID")),
           m_dsPais);
    linked(QStringLiteral("PANGA_KONTOD"),
           QLatin1String(kBankColumns) +
               QStringLiteral("WHERE PK.TRYKI_ARVEL = 1 AND PK.PKONTO_AKTIIVNE > 0") +
               QLatin1String(kBankOrder),
           m_dsPais);
    // As PANGA_KONTOD, less the accounts in other currencies: a document in EUR keeps the EUR
    // accounts and those marked KOIK_VALUUTAD.
    linked(QStringLiteral("PANGA_KONTOD_DOK_VAL"),
           QLatin1String(kBankColumns) +
               QStringLiteral("WHERE PK.TRYKI_ARVEL = 1 AND PK.PKONTO_AKTIIVNE > 0 "
                              "AND (PK.VAL_KOOD = :VAL_KOOD OR PK.KOIK_VALUUTAD = 1)") +
               QLatin1String(kBankOrder),
           m_dsPais);
    // A sum without GROUP BY returns one row even for a document without rows; both weights are
    // then null.
    linked(
        QStringLiteral("KAALUD"),
        QStringLiteral("SELECT SUM(R.NETOKAAL) AS NETOKAAL, SUM(R.BRUTOKAAL) AS BRUTOKAAL FROM L_DOK_READ R "
                       "WHERE R.L_DOK_HEAD_ID = :L_DOK_HEAD_ID"),
        m_dsPais);
    QueryDataSet* saldod =
        linked(QStringLiteral("DOK_RMTP_SALDOD"),
               QStringLiteral(
                   "SELECT S.L_DOK_SALDO_ID, S.SALDO_SELGITUS, S.SALDO_SELGITUS_2, S.SALDO_SELGITUS_3 AS "
                   "SALDO_SELGITUS_3U, S.SALDO_SUM_VAL, S.SALDO_VAL_KOOD, S.ALUS_ARVUTATUD_KUNI "
                   "FROM L_DOK_SALDOD S WHERE S.L_DOK_HEAD_ID = :L_DOK_HEAD_ID ORDER BY S.L_DOK_SALDO_ID"),
               m_dsPais);
    saldod->addField(QStringLiteral("SALDO_SELGITUS_3"), FieldType::VarChar, 100, FieldKind::Calculated);
    saldod->onCalcFields = [](DataSet& d) {
        d.setValue(QStringLiteral("SALDO_SELGITUS_3"), d.value(QStringLiteral("SALDO_SELGITUS_3U")));
    };
}

// Closing first also closes the linked sets, so none is left showing the former head. After this,
// OpenData is called with 0 to let the master supply the document id.
void TfmLDokPrinterData::bindHeadToMaster() {
    m_pais->close();
    m_pais->setMasterSource(m_dsMaster);
}

// Does its work on the first call only. It must come before the contract and account sets open,
// since it may replace their select texts.
void TfmLDokPrinterData::Prepare() {
    if (m_prepared)
        return;
    m_prepared = true;
    if (mainData().HasLepingIse()) {
        QueryDataSet& leping = dataSet(QStringLiteral("LEPING"));
        leping.setSql(QString::fromLatin1(kLeasingContractSql).arg(QStringLiteral("LEPING_ID")));
        dataSet(QStringLiteral("PANGA_KONTOD"))
            .setSql(QLatin1String(kBankColumns) + QLatin1String(kContractBankWhere) +
                    QLatin1String(kBankOrder));
        // The + 6 skips the six characters of "WHERE " at the start of kContractBankWhere, so that
        // text must keep beginning with exactly them. The brackets are needed because the clause
        // holds an OR: without them AND would bind tighter and the currency test would apply only
        // to the branch without a contract account.
        dataSet(QStringLiteral("PANGA_KONTOD_DOK_VAL"))
            .setSql(QLatin1String(kBankColumns) + QStringLiteral("WHERE (") +
                    QLatin1String(kContractBankWhere + 6) +
                    QStringLiteral(") AND (PK.VAL_KOOD= :VAL_KOOD OR PK.KOIK_VALUUTAD=1)") +
                    QLatin1String(kBankOrder));
    }
    // Sets the stock balance to off, so a reader that wants ART_LAOJAAK has to set 1 after Prepare
    // has run and before the rows open.
    m_read->setParam(QStringLiteral("ARVUTA_ART_LAOJAAK"), 0);
}

bool TfmLDokPrinterData::OpenData(int id) {
    // Set before the head opens, because headArrived does nothing while it is false and the linked
    // sets would stay closed.
    AutoOpenLinked = true;
    Prepare();
    StartTransactions();
    // An id of 0 leaves the parameter to the head's master source or an earlier call.
    if (id != 0) {
        m_pais->close();
        m_pais->setParam(QStringLiteral("L_DOK_HEAD_ID"), id);
    }
    m_pais->open();
    if (m_pais->isEmpty()) {
        m_pais->close();
        return false;
    }
    // Rows and VAT lines take their document id from the head row, so they open after it and only
    // when one was found.
    m_read->open();
    m_km->open();
    return printdata::TfmBaasPrinterData::OpenData(id);
}

// An empty list means no limit. The names are checked only in openIf, so the limit takes effect
// when the next head row arrives and does not touch DOKUMENDI_READ or KAIBEMAKSUD, which OpenData
// opens itself.
void TfmLDokPrinterData::SetOpenOnly(const QStringList& names) {
    m_openOnly = names;
}

// A failed condition closes the set, so moving from a document with a contract to one without
// leaves no old contract behind. A set already open is not opened again; it relies on its master
// source to follow the head.
void TfmLDokPrinterData::openIf(const QString& name, bool condition) {
    QueryDataSet& ds = dataSet(name);
    if (condition && (m_openOnly.isEmpty() || m_openOnly.contains(name))) {
        if (!ds.isActive())
            ds.open();
    } else
        ds.close();
}

void TfmLDokPrinterData::headArrived() {
    if (!AutoOpenLinked || m_pais->isEmpty())
        return;
    auto v = [this](const char* f) { return m_pais->value(QLatin1String(f)); };
    const QVariant partId = v("PART_ID");
    openIf(QStringLiteral("MAKSETINGIMUS"), !v("MAKSE_T_ID").isNull());
    openIf(QStringLiteral("TARNETINGIMUS"), !v("TARNE_T_ID").isNull());
    // For a warehouse 0 means none just as null does, so these three go through isNullOrZero,
    // while the other keys are tested for null alone.
    openIf(QStringLiteral("LAHTE_LADU"), !isNullOrZero(v("LAHTE_LADU")));
    openIf(QStringLiteral("SIHT_LADU"), !isNullOrZero(v("SIHT_LADU")));
    openIf(QStringLiteral("STORAGE_WAREHOUSE"), !isNullOrZero(v("STORAGE_WAREHOUSE_ID")));
    // The place of business first: the partner's VAT number and country
    // are worked out from it when the partner's row arrives.
    openIf(QStringLiteral("PARTNERI_KOHT"), !partId.isNull() && !v("PART_KOHT_ID").isNull());
    openIf(QStringLiteral("PARTNER"), !partId.isNull());
    openIf(QStringLiteral("PARTN_PANGA_KONTOD"), !partId.isNull());
    // A payer or carrier that is the partner itself is not opened: forms
    // take its data from PARTNER.
    for (const auto& [name, field] :
         {std::pair{"MAKSJA", "MAKSJA_PART_ID"}, std::pair{"TRANSPORTIJA", "TRANSPORT_PART_ID"}}) {
        // Partner 15 with payer 15 keeps MAKSJA closed; payer 20 opens it. Without a partner
        // neither set opens, even if its field is filled.
        const QVariant id = v(field);
        openIf(QLatin1String(name), !partId.isNull() && !id.isNull() && id.toInt() != partId.toInt());
    }
    for (const char* name : {"VALUUTA", "PANGA_KONTOD", "PANGA_KONTOD_DOK_VAL", "KAALUD"})
        openIf(QLatin1String(name), true);
    openIf(QStringLiteral("LEPING"), !v("LEPING_ID").isNull());
    // ALUSDOK_ID is looked up in L_DOK_HEAD, so the class is tested too: the same number under
    // another ALUSDOK_KLASS must not bring in an unrelated stock document.
    openIf(QStringLiteral("ALUSDOKUMENT_LADU"), !v("ALUSDOK_ID").isNull() && v("ALUSDOK_KLASS").toInt() == 2);
    openIf(QStringLiteral("PROJEKT"), !v("PROJEKT_ID").isNull());
    openIf(QStringLiteral("DOK_RMTP_SALDOD"), mainData().KasutabArvelSaldosid());
}

// Covers rows and VAT lines as well as the sets opened by headArrived, but not the head itself. It
// can run twice in one closing, from CloseData and then from the head's afterClose, so it has to
// cope with sets already closed.
void TfmLDokPrinterData::closeLinked() {
    for (const char* name :
         {"DOK_RMTP_SALDOD", "MAKSETINGIMUS", "TARNETINGIMUS", "KAIBEMAKSUD", "LAHTE_LADU", "SIHT_LADU",
          "STORAGE_WAREHOUSE", "PARTNER", "PARTNERI_KOHT", "PARTN_PANGA_KONTOD", "MAKSJA", "TRANSPORTIJA",
          "VALUUTA", "PANGA_KONTOD", "PANGA_KONTOD_DOK_VAL", "KAALUD", "LEPING", "PROJEKT", "DOKUMENDI_READ"})
        dataSet(QLatin1String(name)).close();
    dataSet(QStringLiteral("PARTNERI_KONTAKTID")).close();
    dataSet(QStringLiteral("ALUSDOKUMENT_LADU")).close();
}

// The rollback comes after the data sets are closed, as they read within those transactions.
void TfmLDokPrinterData::CloseData() {
    closeLinked();
    m_pais->close();
    printdata::TfmBaasPrinterData::CloseData();
    RollbackTransactions();
}

// An empty text restores the constructor's select. A replacement can use head fields such as
// :L_DOK_HEAD_ID as parameters, since the master source stays the same.
void TfmLDokPrinterData::SetKmSql(const QString& sql) {
    const QString wanted = sql.isEmpty() ? m_origKmSql : sql;
    if (m_km->sql() == wanted)
        return;
    // An open set is closed for the change and opened again, which runs kmBeforeOpen on the new
    // text; a closed one waits for OpenData.
    const bool wasOpen = m_km->isActive();
    m_km->close();
    m_km->setSql(wanted);
    if (wasOpen)
        m_km->open();
}

void TfmLDokPrinterData::kmBeforeOpen(DataSet& ds) {
    // A replacement select without some of these columns still opens:
    // their fields print empty. A column counts by the name the select
    // returns it under (its alias, else its name), however the select
    // writes it.
    const QString sql = m_km->sql();
    // The columns are asked of the database only when the text has changed. m_kmColumnsSql is set
    // last, so a prepare that throws leaves the old text in place and the next open asks again.
    if (sql != m_kmColumnsSql) {
        trFirma().ensureStarted();
        zq::db::Query q(trFirma(), sql);
        q.prepare();
        m_kmColumns.clear();
        for (int i = 0; i < q.fieldCount(); ++i) {
            const zq::db::FieldInfo& info = q.fieldInfo(i);
            m_kmColumns.insert((info.alias.isEmpty() ? info.name : info.alias).toUpper());
        }
        m_kmColumnsSql = sql;
    }
    // A column the select lacks is added as a calculated field, and one the select now returns
    // loses its calculated field, which would otherwise take the place of the real value. So a
    // select without KM_MAAR adds that field, and going back to the constructor's select removes
    // it at the next open.
    for (const char* name : {"KM_MAAR", "ETTEM_ALUNE_SUMMA", "ETTEM_MAKSU_SUMMA", "MAKSMATA_ALUNE_SUMMA",
                             "MAKSMATA_MAKSU_SUMMA", "KM_KMS_ERI"}) {
        const QString field = QLatin1String(name);
        const bool inSelect = m_kmColumns.contains(field);
        zq::db::Field* f = ds.findField(field);
        if (inSelect && f && f->kind() == FieldKind::Calculated)
            ds.removeField(f);
        else if (!inSelect && !f)
            ds.addField(field, field == QLatin1String("KM_KMS_ERI") ? FieldType::SmallInt : FieldType::Double,
                        0, FieldKind::Calculated);
    }
}

} // namespace zq::posting::print
