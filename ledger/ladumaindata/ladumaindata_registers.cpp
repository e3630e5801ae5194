// The small registers of the warehouse main data: own warehouses with their
// storage locations, cash desks and the company's users. Their windows only bind these datasets;
// the defaults, checks and texts are kept here.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/dataset_specs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

using namespace zq::util;

namespace zq::ledger {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

using zq::ledger::datasets::chain;
using zq::ledger::datasets::setLabels;

namespace {

void setNumber(DataSet& ds, const char* name, int value) {
    ds.fieldByName(QString::fromLatin1(name)).setAsInteger(value);
}

// Checks the form alone: "EE" passes, while "ee", "EST" and an empty text do not. Whether such a
// country exists is not asked.
bool isCountryCode(const QString& code) {
    return code.size() == 2 && code[0] >= u'A' && code[0] <= u'Z' && code[1] >= u'A' && code[1] <= u'Z';
}

// OMA_LADU_ID and NIMI are the names the programs read; the stored columns
// are LADU_ID and LADU_NIMI, and AADR is the stored AADRESS.
const char* const kOmaLaodSelect =
    "SELECT L.AADRESS AS AADR, L.POSTAADR, L.E_POST, L.FAX, L.TEL, L.TEL2, L.JUHT_NIMI, L.JUHT_PERE, "
    "L.RAAMV_NIMI, L.RAAMV_PERE, L.REGNR, L.KOMMENT, L.LADU_NIMI AS NIMI, L.LADU_ID AS OMA_LADU_ID, "
    "L.SOETRUSE_ARVESTUS, L.KMREGNR, L.KMREG_KUUP, L.KMREG_KUSTUT_KUUP, L.RIIGI_KOOD, "
    "L.TULEVIKUOSTUD_SOETUSES, L.TOLLITSOONIS, L.MM_KOOD, MM.MM_NIMI, L.REALIS_PART_ID, "
    "P.FULL_NAME AS REALIS_PART_NIMI, L.REALIS_PART_KOHT_ID, K.NIMI AS REALIS_PART_KOHT_NIMI, "
    "L.USE_IN_WEBSHOP, L.OMA_LADU_GLN, L.ON_AKTSIISILADU, L.AKTSIISINUMBER, L.ON_NOUDMISENI_LADU, "
    "L.KAJASTA_YLDISES_LAOSEISUS FROM OMA_LADU L LEFT JOIN MYYGIMAKSUD MM ON MM.MM_KOOD = L.MM_KOOD "
    "LEFT JOIN PARTNER P ON P.PART_ID = L.REALIS_PART_ID "
    "LEFT JOIN PARTNER_KOHT K ON K.PART_KOHT_ID = L.REALIS_PART_KOHT_ID";

// The text stops before WHERE and ORDER BY because the list adds its order and the refresh
// statement its key condition. The LEFT JOIN keeps a location in the list even when its warehouse
// row is not found.
const char* const kLaoKohadSelect =
    "SELECT K.LAOKOHT_ID, K.LADU_ID AS OMA_LADU_ID, L.LADU_NIMI AS OMA_LADU_NIMI, K.LAOKOHT_KOOD "
    "FROM LAOKOHAD K LEFT JOIN OMA_LADU L ON L.LADU_ID = K.LADU_ID";

// Split at comma plus blank in omaLaodUpdateSql, so that separator must also hold where one
// literal ends and the next begins. The three renamed columns are written there by hand, and the
// names joined from other tables are left out because OMA_LADU does not store them.
const char* const kOmaLaodWritten =
    "POSTAADR, E_POST, FAX, TEL, TEL2, JUHT_NIMI, JUHT_PERE, RAAMV_NIMI, RAAMV_PERE, REGNR, KOMMENT, "
    "SOETRUSE_ARVESTUS, KMREGNR, KMREG_KUUP, KMREG_KUSTUT_KUUP, RIIGI_KOOD, TULEVIKUOSTUD_SOETUSES, "
    "TOLLITSOONIS, MM_KOOD, REALIS_PART_ID, REALIS_PART_KOHT_ID, USE_IN_WEBSHOP, OMA_LADU_GLN, "
    "ON_AKTSIISILADU, AKTSIISINUMBER, ON_NOUDMISENI_LADU, KAJASTA_YLDISES_LAOSEISUS";

zq::db::UpdateSql omaLaodUpdateSql() {
    const QStringList cols = QString::fromLatin1(kOmaLaodWritten).split(QStringLiteral(", "));
    QStringList sets, params;
    // The column FAX, for example, yields "FAX = :FAX" for the UPDATE and ":FAX" for the INSERT,
    // so both statements keep the same columns in the same order.
    for (const QString& c : cols) {
        sets << c + QStringLiteral(" = :") + c;
        params << u':' + c;
    }
    zq::db::UpdateSql sql;
    sql.insertSql = QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, AADRESS, ") +
                    cols.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (:OMA_LADU_ID, :NIMI, :AADR, ") +
                    params.join(QStringLiteral(", ")) + u')';
    // The row is found by its old key, since the same statement may give LADU_ID a new value.
    sql.modifySql = QStringLiteral("UPDATE OMA_LADU SET LADU_ID = :OMA_LADU_ID, LADU_NIMI = :NIMI, "
                                   "AADRESS = :AADR, ") +
                    sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE LADU_ID = :OLD_OMA_LADU_ID");
    sql.deleteSql = QStringLiteral("DELETE FROM OMA_LADU WHERE LADU_ID = :OLD_OMA_LADU_ID");
    // Reuses the list's own SELECT, so the names joined from other tables are read again along
    // with the stored columns.
    sql.refreshSql = QString::fromLatin1(kOmaLaodSelect) + QStringLiteral(" WHERE L.LADU_ID = :OMA_LADU_ID");
    return sql;
}

} // namespace

// --- making the datasets --------------------------------------------------------

QueryDataSet& TdmLaduMainData::newOwnDataSet(TDataSetPtr& member, const char* name, const QString& sql,
                                             std::function<zq::db::Transaction&()> tr) {
    // The member owns the dataset while m_ownDataSets keeps a bare pointer to it. Making the same
    // member anew would leave the earlier pointer in that list dangling, so call this once for
    // each member.
    member = std::make_unique<QueryDataSet>();
    member->setObjectName(QString::fromLatin1(name));
    member->setSql(sql);
    QueryDataSet* ds = member.get();
    m_ownDataSets.emplace_back(ds, tr);
    // The transaction is asked for at opening and not here, because tr may need a company database
    // that is not open yet when the datasets are made. One that is already set is kept.
    ds->beforeOpen = [ds, tr](DataSet&) {
        if (!ds->transaction())
            ds->setTransaction(&tr());
    };
    return *ds;
}

// The order matters: the datasets are closed and let go of their transactions before these are
// destroyed, or they would be left pointing at freed objects. With the transaction back at null,
// the beforeOpen handler of newOwnDataSet fetches a new one for the next company.
void TdmLaduMainData::registersFirmaClosing() {
    for (auto& [ds, tr] : m_ownDataSets) {
        if (ds->isActive())
            ds->close();
        ds->setTransaction(nullptr);
    }
    m_trOtsiRDok.reset();
    m_trOtsiDokProp.reset();
    m_trOtsiInvAkt.reset();
    m_trOtsiProblMemoL.reset();
    m_trKasutajad.reset();
}

namespace {

// The database and the options count just when the member is empty. After registersFirmaClosing
// has reset it, the next call builds a transaction on the database given then, so callers should
// ask again and not keep the reference across companies.
zq::db::Transaction& ownTransaction(std::unique_ptr<zq::db::Transaction>& member, zq::db::Database& db,
                                    zq::db::TransactionOptions options) {
    if (!member)
        member = std::make_unique<zq::db::Transaction>(db, options);
    return *member;
}

} // namespace

zq::db::Transaction& TdmLaduMainData::trOtsiRDok() {
    return ownTransaction(m_trOtsiRDok, m_dm.GetFirmaBaas(),
                          zq::db::TransactionOptions::readCommittedReadOnly());
}

zq::db::Transaction& TdmLaduMainData::trOtsiDokProp() {
    return ownTransaction(m_trOtsiDokProp, m_dm.GetFirmaBaas(),
                          zq::db::TransactionOptions::readCommittedReadOnly());
}

// Takes the default options, where the other search transactions here are read-only.
zq::db::Transaction& TdmLaduMainData::trOtsiInvAkt() {
    return ownTransaction(m_trOtsiInvAkt, m_dm.GetFirmaBaas(), {});
}

zq::db::Transaction& TdmLaduMainData::trOtsiProblMemoL() {
    return ownTransaction(m_trOtsiProblMemoL, m_dm.GetFirmaBaas(),
                          zq::db::TransactionOptions::readCommittedReadOnly());
}

// Runs on the central database, where the users are kept, yet it is reset with the company's own
// transactions when the company closes.
zq::db::Transaction& TdmLaduMainData::trKasutajad() {
    return ownTransaction(m_trKasutajad, m_dm.GetKeskbaas(),
                          zq::db::TransactionOptions::readCommittedReadOnly());
}

void TdmLaduMainData::createRegisterDatasets() {
    // Ties the clean-up to the closing of the company. With this object as the context, Qt drops
    // the connection when the object is destroyed.
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { registersFirmaClosing(); });
    using zq::db::GeneratorApply;
    using zq::ledger::datasets::TLabels;
    using Spec = zq::ledger::datasets::TMemberSpec<TdmLaduMainData>;
    // The warehouses and locations name no table or key here, as their renamed and joined columns
    // need the hand-written statements set below. In quluSihtLadu, warehouse 0 goes last and
    // warehouses with a REALIS_PART_ID follow those without: 0, 3 (none) and 5 (partner 12) are
    // listed as 3, 5, 0, and within a group the displayed text decides.
    zq::ledger::datasets::buildDataSets(
        *this,
        {
            // --- own warehouses (their write statements below) and their
            // storage locations
            Spec{&TdmLaduMainData::m_quOmaLaod,
                 {.name = "quOmaLaod",
                  .select = kOmaLaodSelect,
                  .tail = " ORDER BY L.LADU_ID",
                  .generator = {"OMA_LADU_ID", "GEN_OMA_LADU_ID", GeneratorApply::OnPost},
                  .labels = {{"NIMI", "Nimi"},
                             {"AADR", "Aadress"},
                             {"POSTAADR", "Postiaadress"},
                             {"RIIGI_KOOD", "Riik"},
                             {"MM_NIMI", "Müügimaks"},
                             {"REALIS_PART_NIMI", "Realiseerija"},
                             {"REALIS_PART_KOHT_NIMI", "Realiseerija asukoht"}},
                  .labelKind = TLabels::Translated,
                  .required = {"NIMI"}}},
            Spec{
                &TdmLaduMainData::m_quluSihtLadu,
                {.name = "quluSihtLadu",
                 .select =
                     "SELECT LADU_ID AS OMA_LADU_ID, TRIM(LADU_NIMI) || ' - ' || COALESCE(TRIM(AADRESS), '') "
                     "AS LIST_FIELD FROM OMA_LADU ORDER BY CASE WHEN LADU_ID = 0 THEN 2 WHEN "
                     "REALIS_PART_ID IS NULL THEN 0 ELSE 1 END, 2"}},
            Spec{&TdmLaduMainData::m_quLaoKohad,
                 {.name = "quLaoKohad",
                  .select = kLaoKohadSelect,
                  .tail = " ORDER BY K.LADU_ID, K.LAOKOHT_KOOD",
                  .generator = {"LAOKOHT_ID", "GEN_LAOKOHAD_ID", GeneratorApply::OnPost},
                  .labels = {{"LAOKOHT_ID", "ID"}, {"OMA_LADU_NIMI", "Ladu"}, {"LAOKOHT_KOOD", "Laokoht"}},
                  .labelKind = TLabels::Translated,
                  .required = {"OMA_LADU_ID", "LAOKOHT_KOOD"}}},
            // --- cash desks (with the company's users below)
            Spec{&TdmLaduMainData::m_quOmaKassa,
                 {.name = "quOmaKassa",
                  .select = "SELECT KASSA_ID, KASSA_NIMI, KAS_KOOD FROM OMA_KASSAD",
                  .table = "OMA_KASSAD",
                  .columns = "KASSA_ID;KASSA_NIMI;KAS_KOOD",
                  .key = "KASSA_ID",
                  .generator = {"KASSA_ID", "KASSA_ID_GEN", GeneratorApply::OnPost}}},
        },
        [this](TDataSetPtr& member, const QString& sql) -> QueryDataSet& { return newDataSet(member, sql); });
    // The rules dereference the dataset members, so they must come after buildDataSets has made
    // them.
    omaLaodRules();
    laoKohadRules();
    omaKassaRules();

    createKMLookupDataset();
    createLeasingDatasets();
    createSearchDatasets();
    createPohiVaraDataset();
}

// An own warehouse's write statements, look-ups and checks; a saved or
// deleted warehouse reopens the open pick list.
void TdmLaduMainData::omaLaodRules() {
    QueryDataSet& laod = *m_quOmaLaod;
    laod.setUpdateSql(omaLaodUpdateSql());
    // The handlers sit on the fields, so they are put in place after each opening, when the fields
    // can be found by name.
    chain(laod.afterOpen, [this](DataSet& d) {
        for (const char* looked : {"RIIGI_KOOD", "MM_KOOD", "REALIS_PART_ID", "REALIS_PART_NIMI",
                                   "REALIS_PART_KOHT_ID", "REALIS_PART_KOHT_NIMI"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                OnSetInputTextCheck(f, t);
            };
        // The name comes from the joined PARTNER table, but the user must be able to type in it
        // for the look-up check to run. The write statements do not contain it, so what is saved
        // is REALIS_PART_ID.
        d.fieldByName(QStringLiteral("REALIS_PART_NIMI")).setReadOnly(false);
        for (const char* date : {"KMREG_KUUP", "KMREG_KUSTUT_KUUP"})
            d.fieldByName(QString::fromLatin1(date)).onSetText = [this](Field& f, const QString& t) {
                OnDateFieldSetText(f, t);
            };
    });
    // The INSERT names these columns outright, so a default of the table would not step in for a
    // missing value; the flags need their numbers here.
    laod.onNewRecord = [](DataSet& d) {
        setNumber(d, "ON_AKTSIISILADU", 0);
        setNumber(d, "ON_NOUDMISENI_LADU", 0);
        setNumber(d, "KAJASTA_YLDISES_LAOSEISUS", 1);
    };
    // An exception from the check stops the post before anything is written.
    laod.beforePost = [this](DataSet& d) { KontrolliRiikBeforePost(d); };
    laod.onDeleteError = [this](DataSet& d, const EZQError& e, zq::db::DataAction& a) {
        quOmaLaodDeleteError(d, e, a);
    };
    // The pick list shows the name and address of the warehouses, so it goes stale when one
    // changes. A closed list is left closed, as it reads fresh rows when it is next opened.
    const DataSet::Handler reopenLadu = [this](DataSet&) {
        if (m_quluSihtLadu->isActive())
            ReopenDataSet(*m_quluSihtLadu);
    };
    chain(laod.afterPost, reopenLadu);
    chain(laod.afterDelete, reopenLadu);
    newDataSource(m_dsOmaLaod, laod);
}

// A storage location's write statements (its warehouse is stored as
// LADU_ID) and look-ups; its code is cleaned of surplus blanks.
void TdmLaduMainData::laoKohadRules() {
    QueryDataSet& kohad = *m_quLaoKohad;
    zq::db::UpdateSql kohadSql;
    // The dataset calls the column OMA_LADU_ID while LAOKOHAD stores LADU_ID, so the statements
    // translate between the two. OMA_LADU_NIMI belongs to the joined table and is not written.
    kohadSql.insertSql = QStringLiteral("INSERT INTO LAOKOHAD (LAOKOHT_ID, LADU_ID, LAOKOHT_KOOD) VALUES "
                                        "(:LAOKOHT_ID, :OMA_LADU_ID, :LAOKOHT_KOOD)");
    kohadSql.modifySql =
        QStringLiteral("UPDATE LAOKOHAD SET LADU_ID = :OMA_LADU_ID, LAOKOHT_KOOD = :LAOKOHT_KOOD "
                       "WHERE LAOKOHT_ID = :OLD_LAOKOHT_ID");
    kohadSql.deleteSql = QStringLiteral("DELETE FROM LAOKOHAD WHERE LAOKOHT_ID = :OLD_LAOKOHT_ID");
    kohadSql.refreshSql =
        QString::fromLatin1(kLaoKohadSelect) + QStringLiteral(" WHERE K.LAOKOHT_ID = :LAOKOHT_ID");
    kohad.setUpdateSql(kohadSql);
    chain(kohad.afterOpen, [this](DataSet& d) {
        for (const char* looked : {"OMA_LADU_ID", "OMA_LADU_NIMI"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                OnSetInputTextCheck(f, t);
            };
        // Made writable for typing, as with the partner's name in omaLaodRules; the location
        // itself stores the warehouse by its number.
        d.fieldByName(QStringLiteral("OMA_LADU_NIMI")).setReadOnly(false);
        d.fieldByName(QStringLiteral("LAOKOHT_KOOD")).onSetText = [this](Field& f, const QString& t) {
            m_partners.OnKoodiVeergSetText(f, t);
        };
    });
}

// The cash desks open and close with the users of the company (central
// database).
void TdmLaduMainData::omaKassaRules() {
    QueryDataSet& kassa = *m_quOmaKassa;
    QueryDataSet& kasutajad = newOwnDataSet(
        m_quKassaKasutajaLU, "quKassaKasutajaLU",
        QStringLiteral(
            "SELECT K.KAS_KOOD, TRIM(COALESCE(K.EESNIMI, '')) || '  ' || TRIM(COALESCE(K.PERENIMI, '')) "
            "AS NIMI, K.TOOLT_LAHKUNUD FROM KASUTAJAD K JOIN KASUTAJA_FIRMAD F ON F.KASUTAJA = "
            "K.KASUTAJA WHERE F.FIR_KOOD = :FIR_KOOD ORDER BY K.KAS_KOOD"),
        [this]() -> zq::db::Transaction& { return trKasutajad(); });
    // Chained and not assigned: newOwnDataSet has already put a handler here that supplies the
    // transaction, and replacing it would leave the query without one.
    chain(kasutajad.beforeOpen, [this](DataSet& d) {
        static_cast<QueryDataSet&>(d).setParam(QStringLiteral("FIR_KOOD"), m_dm.GetFirKood().trimmed());
    });
    // Takes effect while the dataset is filtered, which ChooseKasutaja switches on for active
    // users; otherwise people who have left are listed too.
    kasutajad.onFilterRecord = [this](DataSet& d, bool& accept) { quKassaKasutajaLUFilterRecord(d, accept); };
    // The users are opened before the cash desks that refer to them by KAS_KOOD. They may be open
    // already, since ChooseKasutaja opens the same dataset and leaves it open.
    kassa.beforeOpen = [this](DataSet&) {
        if (!m_quKassaKasutajaLU->isActive())
            m_quKassaKasutajaLU->open();
    };
    kassa.afterClose = [this](DataSet&) {
        if (m_quKassaKasutajaLU->isActive())
            m_quKassaKasutajaLU->close();
    };
    newDataSource(m_dsOmaKassa, kassa);
}

// Being registered means that GetKaugMyykKmRegNr finds a number for the country on that date.
bool TdmLaduMainData::HasKaugmyykKMReg(const QString& riigiKood, const QDate& date) {
    return !GetKaugMyykKmRegNr(riigiKood, date).isEmpty();
}

// Code 0 has a text of its own, "(ei)"; an empty result means the code is not known here.
QString TdmLaduMainData::GetTolliLaevLennukNimi(int kood) {
    switch (kood) {
    case 0:
        return QStringLiteral("(ei)");
    case 1:
        return QStringLiteral("Tolliladu");
    case 2:
        return QStringLiteral("Laev");
    case 3:
        return QStringLiteral("Lennnuk");
    default:
        return {};
    }
}

// --- own warehouses --------------------------------------------------------------

QString TdmLaduMainData::OmaLaodSelect() {
    // Has neither WHERE nor ORDER BY, so a caller can add its own.
    return QString::fromLatin1(kOmaLaodSelect);
}

// A warehouse may be saved without a country; a code that is filled in must be two capital
// letters, or the exception shows it in quotes.
void TdmLaduMainData::KontrolliRiikBeforePost(DataSet& ds) {
    const QString code = ds.value(QStringLiteral("RIIGI_KOOD")).toString();
    if (!code.isEmpty() && !isCountryCode(code))
        throw EZQError(u'\'' + code + _("' ei ole sobiv riik"));
}

// An exception the database raised (a warehouse in use) is told once with
// the server's own text; the row stays and nothing else is said.
void TdmLaduMainData::quOmaLaodDeleteError(DataSet&, const EZQError& error, zq::db::DataAction& action) {
    const auto* db = dynamic_cast<const zq::db::DbError*>(&error);
    // For other errors action keeps the value it came with, and the dataset deals with them in its
    // own way.
    if (!db || db->sqlCode() != -836)
        return;
    getUserDialogs().Error(_("Viga:") + u' ' + db->message());
    action = zq::db::DataAction::Abort;
}

// --- users --------------------------------------------------------------------------

void TdmLaduMainData::quKassaKasutajaLUFilterRecord(DataSet& ds, bool& accept) {
    const QDate lahkus = ds.value(QStringLiteral("TOOLT_LAHKUNUD")).toDate();
    // The leaving date itself no longer counts: someone with 10 May is accepted up to 9 May and
    // dropped on the 10th. Without a date the user is still employed.
    accept = !lahkus.isValid() || lahkus > QDate::currentDate();
}

// Returns the trimmed code, or an empty text when nothing was chosen, the chosen row is not found
// or no LihtValikHook is set; *nimi is then left as it was.
QString TdmLaduMainData::ChooseKasutaja(const QString& kasKood, QString* nimi, bool ainultAktiivsed) {
    QueryDataSet& ds = *m_quKassaKasutajaLU;
    if (!ds.isActive())
        ds.open();
    ds.setFiltered(ainultAktiivsed);
    std::optional<QVariant> chosen;
    // The dataset is shared with the cash desks, so the filter has to come off even when the
    // dialog throws; otherwise they would go on missing the users who have left.
    try {
        if (LihtValikHook)
            chosen = LihtValikHook(ds, _("Kasutajad"), QStringLiteral("KAS_KOOD"), QStringLiteral("NIMI"),
                                   kasKood);
    } catch (...) {
        ds.setFiltered(false);
        throw;
    }
    QString result;
    // The code and name are read from the row while the filter still stands, before it is lifted
    // for the other users of the dataset.
    if (chosen && ds.locate(QStringLiteral("KAS_KOOD"), *chosen)) {
        result = ds.value(QStringLiteral("KAS_KOOD")).toString().trimmed();
        if (nimi)
            *nimi = ds.value(QStringLiteral("NIMI")).toString();
    }
    ds.setFiltered(false);
    return result;
}

QString TdmLaduMainData::ChooseTehLiikForTypes(const QStringList& dokTyybid, zq::db::Transaction& tr,
                                               const QString& current) {
    // Without types the condition would read "IN ()", which is not valid SQL.
    if (dokTyybid.isEmpty() || !LihtValikHook)
        return QString();
    // The document types are bound one by one, never written into the text.
    QStringList marks;
    QueryDataSet ds;
    // Two types give "CAST(:T0 AS VARCHAR(60)), CAST(:T1 AS VARCHAR(60))"; the loop after setSql
    // binds T0 and T1 by the same numbering.
    for (int i = 0; i < dokTyybid.size(); ++i)
        marks << QStringLiteral("CAST(:T%1 AS VARCHAR(60))").arg(i);
    ds.setTransaction(&tr);
    ds.setSql(QStringLiteral("SELECT TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD FROM TEH_LIIK "
                             "WHERE DOK_TYYP_KOOD IN (") +
              marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY DOK_TYYP_KOOD, TEH_LIIK_KOOD"));
    for (int i = 0; i < dokTyybid.size(); ++i)
        ds.setParam(QStringLiteral("T%1").arg(i), dokTyybid.at(i).trimmed());
    zq::db::TransactionScope scope(tr);
    ds.open();
    const std::optional<QVariant> chosen = LihtValikHook(
        ds, _("Tehinguliigid"), QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_NIMI"), current);
    // Only a code of the offered types is answered (the codes are CHAR).
    QString result;
    const QString wanted = chosen ? chosen->toString().trimmed() : QString();
    // The dialog may have left the cursor on another row, so the search starts from the first.
    // Both sides are compared trimmed, and an empty choice skips the loop and returns an empty
    // text.
    for (ds.first(); !wanted.isEmpty() && !ds.eof(); ds.next())
        if (ds.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed() == wanted) {
            result = wanted;
            break;
        }
    // The dataset reads through tr, so it is closed before the scope commits.
    ds.close();
    scope.commit();
    return result;
}

} // namespace zq::ledger
