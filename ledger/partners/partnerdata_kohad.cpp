/*
 * Builds the datasets for a partner's locations and contacts, and replaces one location by
 * another. The location list and the contact list are details of m_dsPartner, while the read-only
 * merged view stands alone; both location datasets share their open and close handlers. The
 * contact list depends on the location list: its filter and its new rows look at the location that
 * is current at that moment, and closing a location dataset turns the filter off. For a
 * replacement, ReplacePartneriKoht works inside the caller's transaction, and
 * replacePartneriKohtKept wraps it in commits and a rollback.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::partners {

// A partner's locations, the merged view of all partners with their
// locations, the additional contacts, and the delete of a location with a
// replacement that moves what refers to it.

namespace {

// The SELECT and the generated update statements are both built from this list, so it may name
// only real columns of PARTNER_KOHT. Adjacent literals are joined before the text is split at
// semicolons: "RAAMV_" and "PERE;" make one name, RAAMV_PERE.
constexpr const char* kKohtColumns =
    "PART_KOHT_ID;PART_ID;NIMI;AADR;POSTAADR;TEL;TEL2;E_POST;EPOST;FAX;JUHT_NIMI;JUHT_PERE;RAAMV_NIMI;RAAMV_"
    "PERE;"
    "KOMMENT;AGENT_ID;RIIGI_KOOD;KMREGNR;KMREG_KUUP;KMREG_KUSTUT_KUUP;TOLLITSOONIS;ON_AKTSIISILADU;"
    "AKTSIISINUMBER;"
    "GEO_PIIRKOND_KOOD;AADR_1;AADR_2;AADR_COUNTRY_CODE;AADR_COUNTRY;AADR_CITY;AADR_COUNTY;AADR_POSTALCODE;"
    "AADR_PARSED_OK;POSTAADR_1;POSTAADR_2;POSTAADR_COUNTRY_CODE;POSTAADR_COUNTRY;POSTAADR_CITY;POSTAADR_"
    "COUNTY;"
    "POSTAADR_POSTALCODE;POSTAADR_PARSED_OK;PART_KOHT_GLN;EXT_PART_KOHT_ID";

// The table prefix is needed because GEO_PIIRKOND, joined in PartneriKohtSelect, also has a
// GEO_PIIRKOND_KOOD.
QString kohtSelectColumns() {
    QStringList cols;
    for (const QString& c : QString::fromLatin1(kKohtColumns).split(u';'))
        cols << QStringLiteral("PARTNER_KOHT.") + c;
    return cols.join(QStringLiteral(", "));
}

// The tables that refer to a location, in the order the references move.
struct KohtReference {
    const char* table;
    const char* column;
};
// A table that points at locations has to be listed here, or its rows would keep the id of a
// deleted location, or block the delete where a foreign key exists. The column name differs by
// table, as in OMA_LADU and POHIVARA.
constexpr KohtReference kKohtReferences[] = {{"L_DOK_HEAD", "PART_KOHT_ID"},
                                             {"OMA_LADU", "REALIS_PART_KOHT_ID"},
                                             {"PART_KONT", "PART_KOHT_ID"},
                                             {"POHIVARA", "KASUTAJA_PART_KOHT_ID"},
                                             {"W_ORDER_HEAD", "PART_KOHT_ID"}};

// Looks the column up in Firebird's system catalogue; a valid result means a row was found. This
// lets the replacement run on databases that lack some of the tables. Firebird stores unquoted
// names in upper case, so the arguments must be upper case too.
bool hasColumn(zq::db::Transaction& tr, const char* table, const char* column) {
    return zq::db::selectValue(
               tr,
               QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                              "AND RDB$FIELD_NAME = :C"),
               {{QStringLiteral("T"), QString::fromLatin1(table)},
                {QStringLiteral("C"), QString::fromLatin1(column)}})
        .isValid();
}

} // namespace

// Ends before any WHERE so that callers add their own: one for the partner's list, one to refresh
// a single row. The outer join keeps locations without a region.
QString TdmPartnerData::PartneriKohtSelect() {
    return QStringLiteral("SELECT ") + kohtSelectColumns() +
           QStringLiteral(
               ", GEO_PIIRKOND.GEO_PIIRKOND_NIMI FROM PARTNER_KOHT LEFT OUTER JOIN GEO_PIIRKOND ON "
               "GEO_PIIRKOND.GEO_PIIRKOND_KOOD=PARTNER_KOHT.GEO_PIIRKOND_KOOD");
}

// Each column is the location's when it has one, else the partner's; the
// name pairs go together, the VAT dates with the location's own VAT number.
QString TdmPartnerData::PartnerKohtKoondSelect() {
    // The left join gives a partner with three locations three rows, and one without any a single
    // row with a null PART_KOHT_ID. Only null counts as missing, not an empty string. A location
    // with JUHT_PERE but no JUHT_NIMI shows a null first name rather than the partner's, and one
    // with its own KMREGNR but no dates shows null dates; otherwise two people or two
    // registrations would be mixed.
    return QStringLiteral(
        "SELECT PARTNER.PART_ID, PARTNER_KOHT.PART_KOHT_ID, PARTNER.FULL_NAME AS PART_NIMI, "
        "PARTNER_KOHT.NIMI, "
        "COALESCE(PARTNER_KOHT.AADR, PARTNER.AADR) AS AADR, COALESCE(PARTNER_KOHT.E_POST, PARTNER.E_POST) AS "
        "E_POST, "
        "COALESCE(PARTNER_KOHT.TEL, PARTNER.TEL) AS TEL, COALESCE(PARTNER_KOHT.TEL2, PARTNER.TEL2) AS TEL2, "
        "COALESCE(PARTNER_KOHT.KOMMENT, CAST(PARTNER.KOMMENT AS VARCHAR(250))) AS KOMMENT, "
        "COALESCE(PARTNER_KOHT.POSTAADR, PARTNER.POSTAADR) AS POSTAADR, "
        "COALESCE(PARTNER_KOHT.FAX, PARTNER.FAX) AS FAX, COALESCE(PARTNER_KOHT.AGENT_ID, PARTNER.AGENT_ID) "
        "AS AGENT_ID, "
        "COALESCE(PARTNER_KOHT.RIIGI_KOOD, PARTNER.RIIGI_KOOD) AS RIIGI_KOOD, "
        "COALESCE(PARTNER_KOHT.KMREGNR, PARTNER.KMREGNR) AS KMREGNR, "
        "COALESCE(PARTNER_KOHT.GEO_PIIRKOND_KOOD, PARTNER.GEO_PIIRKOND_KOOD) AS GEO_PIIRKOND_KOOD, "
        "CASE WHEN PARTNER_KOHT.JUHT_NIMI IS NOT NULL OR PARTNER_KOHT.JUHT_PERE IS NOT NULL "
        "THEN PARTNER_KOHT.JUHT_NIMI ELSE PARTNER.JUHT_NIMI END AS JUHT_NIMI, "
        "CASE WHEN PARTNER_KOHT.JUHT_NIMI IS NOT NULL OR PARTNER_KOHT.JUHT_PERE IS NOT NULL "
        "THEN PARTNER_KOHT.JUHT_PERE ELSE PARTNER.JUHT_PERE END AS JUHT_PERE, "
        "CASE WHEN PARTNER_KOHT.RAAMV_NIMI IS NOT NULL OR PARTNER_KOHT.RAAMV_PERE IS NOT NULL "
        "THEN PARTNER_KOHT.RAAMV_NIMI ELSE PARTNER.RAAMV_NIMI END AS RAAMV_NIMI, "
        "CASE WHEN PARTNER_KOHT.RAAMV_NIMI IS NOT NULL OR PARTNER_KOHT.RAAMV_PERE IS NOT NULL "
        "THEN PARTNER_KOHT.RAAMV_PERE ELSE PARTNER.RAAMV_PERE END AS RAAMV_PERE, "
        "CASE WHEN PARTNER_KOHT.KMREGNR IS NOT NULL THEN PARTNER_KOHT.KMREG_KUUP ELSE PARTNER.KMREG_KUUP END "
        "AS KMREG_KUUP, "
        "CASE WHEN PARTNER_KOHT.KMREGNR IS NOT NULL THEN PARTNER_KOHT.KMREG_KUSTUT_KUUP "
        "ELSE PARTNER.KMREG_KUSTUT_KUUP END AS KMREG_KUSTUT_KUUP "
        "FROM PARTNER LEFT JOIN PARTNER_KOHT ON PARTNER_KOHT.PART_ID = PARTNER.PART_ID "
        "where PARTNER.TYYP_KOOD=1");
}

void TdmPartnerData::createPartnerKohtDatasets() {
    zq::db::QueryDataSet& koht =
        newDataSet(m_quPartneriKoht,
                   PartneriKohtSelect() + QStringLiteral(" WHERE PART_ID = :PART_ID ORDER BY NIMI, AADR"));
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("PARTNER_KOHT"), QString::fromLatin1(kKohtColumns),
                               QStringLiteral("PART_KOHT_ID"), zq::db::RefreshStatement::None);
    // The generated refresh is turned off and a joined one set instead, since a refresh from the
    // table alone would not read GEO_PIIRKOND_NIMI.
    upd.refreshSql = PartneriKohtSelect() + QStringLiteral(" WHERE PART_KOHT_ID = :PART_KOHT_ID");
    koht.setUpdateSql(upd);
    // The id is drawn when the row is created rather than at post, so it is already there for new
    // contacts to take over as PART_KOHT_ID.
    koht.setGeneratorField({QStringLiteral("PART_KOHT_ID"), QStringLiteral("PART_ID_GEN"), 1,
                            zq::db::GeneratorApply::OnNewRecord});
    koht.setMasterSource(m_dsPartner.get());
    koht.onNewRecord = [](zq::db::DataSet& d) {
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
        d.setValue(QStringLiteral("ON_AKTSIISILADU"), 0);
        d.setValue(QStringLiteral("TOLLITSOONIS"), 0);
    };
    koht.beforePost = [this](zq::db::DataSet& d) { KontrolliRiikBeforePost(d); };
    koht.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    koht.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    koht.beforeDelete = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    koht.afterOpen = [this](zq::db::DataSet& d) { quPartneriKohtAfterOpen(d); };
    koht.afterClose = [this](zq::db::DataSet& d) { quPartneriKohtAfterClose(d); };
    newDataSource(m_dsPartneriKoht, koht);

    // Has no master source, so it covers the partners with TYYP_KOOD 1 whatever row m_dsPartner is
    // on. Being read-only also spares its NIMI from the required mark in quPartneriKohtAfterOpen.
    zq::db::QueryDataSet& koond = newDataSet(m_quPartnerKohtKoond, PartnerKohtKoondSelect());
    koond.setReadOnly(true);
    koond.afterOpen = [this](zq::db::DataSet& d) { quPartneriKohtAfterOpen(d); };
    koond.afterClose = [this](zq::db::DataSet& d) { quPartneriKohtAfterClose(d); };
    newDataSource(m_dsPartnerKohtKoond, koond);

    // The additional contacts of the partner; while the location list is
    // open only those of the current location show, and new ones belong to it.
    const QString lisaSelect =
        QStringLiteral("SELECT L.*, PARTNER_KOHT.NIMI AS PART_KOHT_NIMI FROM PART_LISAKONTAKTID L "
                       "LEFT JOIN PARTNER_KOHT ON PARTNER_KOHT.PART_KOHT_ID = L.PART_KOHT_ID ");
    zq::db::QueryDataSet& lisa = newDataSet(
        m_quPartLisakontaktid, lisaSelect + QStringLiteral("WHERE L.PART_ID = :PART_ID ORDER BY L.NIMI"));
    zq::db::UpdateSql lisaUpd = zq::db::tableUpdateSql(
        QStringLiteral("PART_LISAKONTAKTID"),
        QStringLiteral("PLK_ID;PART_ID;PART_KOHT_ID;NIMI;AMET;TEL;TEL2;FAX;E_POST;KOMMENT"),
        QStringLiteral("PLK_ID"), zq::db::RefreshStatement::None);
    lisaUpd.refreshSql = lisaSelect + QStringLiteral("WHERE L.PLK_ID = :PLK_ID");
    lisa.setUpdateSql(lisaUpd);
    lisa.setGeneratorField(
        {QStringLiteral("PLK_ID"), QStringLiteral("PK_ID_GEN"), 1, zq::db::GeneratorApply::OnNewRecord});
    lisa.setMasterSource(m_dsPartner.get());
    lisa.onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
        // Matters only while the dataset is set to filtered. With the location list closed it
        // rejects every row, which is why quPartneriKohtAfterClose switches filtering off.
        accept = m_quPartneriKoht->isActive() && d.value(QStringLiteral("PART_KOHT_ID")) ==
                                                     m_quPartneriKoht->value(QStringLiteral("PART_KOHT_ID"));
    };
    lisa.onNewRecord = [this](zq::db::DataSet& d) {
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
        // With no current location PART_KOHT_ID is not set here, and the contact belongs to the
        // partner alone.
        if (m_quPartneriKoht->isActive() && !m_quPartneriKoht->isEmpty())
            d.setValue(QStringLiteral("PART_KOHT_ID"),
                       m_quPartneriKoht->value(QStringLiteral("PART_KOHT_ID")));
    };
}

void TdmPartnerData::quPartneriKohtAfterOpen(zq::db::DataSet& ds) {
    if (auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds))
        OpenAgentList(*q);
    if (zq::db::Field* f = ds.findField(QStringLiteral("RIIGI_KOOD")))
        bindInputTextCheck(*f);
    // A location's own VAT number is kept in the form the partner's is.
    if (zq::db::Field* f = ds.findField(QStringLiteral("KMREGNR")))
        f->onSetText = [](zq::db::Field& x, const QString& typed) {
            // Blank input becomes null, not an empty string: the merged view falls back to the
            // partner's number and dates only on null.
            const QString number = zq::util::NormalizeVatNumber(typed);
            if (number.isEmpty())
                x.clear();
            else
                x.setAsString(number);
        };
    // One list serves both datasets, so some names exist in only one of them: PART_NIMI in the
    // merged view, PART_KOHT_GLN in the location list.
    zq::db::setDisplayLabels(ds, {{"NIMI", "Tegevuskoha nimi"},
                                  {"AADR", "Tegevuskoha aadress"},
                                  {"TEL", "Tel"},
                                  {"PART_NIMI", "Partner"},
                                  {"KOOD", "Kood"},
                                  {"POSTAADR", "Postiaadress"},
                                  {"TEL2", "Tel 2"},
                                  {"E_POST", "E-post"},
                                  {"EPOST", "E-post arvetele"},
                                  {"FAX", "Faks"},
                                  {"JUHT_NIMI", "Juhi eesnimi"},
                                  {"JUHT_PERE", "Juhi perenimi"},
                                  {"RAAMV_NIMI", "Raamatupidaja eesnimi"},
                                  {"RAAMV_PERE", "Raamatupidaja perenimi"},
                                  {"KOMMENT", "Kommentaar"},
                                  {"RIIGI_KOOD", "Riik"},
                                  {"KMREGNR", "KMKR nr"},
                                  {"KMREG_KUUP", "KMKR reg. kuupäev"},
                                  {"KMREG_KUSTUT_KUUP", "KMKR kustutamise kuupäev"},
                                  {"TOLLITSOONIS", "Tollitsoonis"},
                                  {"ON_AKTSIISILADU", "On aktsiisiladu"},
                                  {"AKTSIISINUMBER", "Aktsiisinumber"},
                                  {"GEO_PIIRKOND_KOOD", "Geopiirkond"},
                                  {"GEO_PIIRKOND_NIMI", "Geopiirkonna nimi"},
                                  {"AADR_1", "Aadressi rida 1"},
                                  {"AADR_2", "Aadressi rida 2"},
                                  {"AADR_COUNTRY_CODE", "Aadressi riigikood"},
                                  {"AADR_COUNTRY", "Aadressi riik"},
                                  {"AADR_CITY", "Aadressi linn"},
                                  {"AADR_COUNTY", "Aadressi maakond"},
                                  {"AADR_POSTALCODE", "Aadressi postiindeks"},
                                  {"AADR_PARSED_OK", "Aadress tuvastatud"},
                                  {"POSTAADR_1", "Postiaadressi rida 1"},
                                  {"POSTAADR_2", "Postiaadressi rida 2"},
                                  {"POSTAADR_COUNTRY_CODE", "Postiaadressi riigikood"},
                                  {"POSTAADR_COUNTRY", "Postiaadressi riik"},
                                  {"POSTAADR_CITY", "Postiaadressi linn"},
                                  {"POSTAADR_COUNTY", "Postiaadressi maakond"},
                                  {"POSTAADR_POSTALCODE", "Postiaadressi postiindeks"},
                                  {"POSTAADR_PARSED_OK", "Postiaadress tuvastatud"},
                                  {"PART_KOHT_GLN", "GLN"},
                                  {"EXT_PART_KOHT_ID", "Väline ID"}});
    // A merged row may have no location and so a null NIMI; only an editable dataset demands a
    // name.
    if (zq::db::Field* f = ds.findField(QStringLiteral("NIMI")); f && !ds.isReadOnly())
        f->setRequired(true);
}

void TdmPartnerData::quPartneriKohtAfterClose(zq::db::DataSet&) {
    // The agent list stays open while the partner dataset is open; closing a location dataset
    // alone does not take it away.
    if (!quPartner().isActive())
        quAgentLU().close();
    m_quPartLisakontaktid->setFiltered(false);
}

void TdmPartnerData::KontrolliRiikBeforePost(zq::db::DataSet& ds) {
    // An empty country is allowed. Throwing here keeps the row from being posted. Unlike
    // quPartnerRiigiKoodSetText, this does not ask whether the country has a name.
    const QString code = zq::db::optionalText(ds, "RIIGI_KOOD");
    if (!code.isEmpty() && !zq::maindata::TdmMainData::IsRiigiKoodText(code))
        throw EZQError(u'\'' + code + QStringLiteral("' ei ole sobiv riik"));
}

// Moves the references, writes the log row and deletes the old location, in that order and all in
// tr. It neither commits nor rolls back: on false some updates may already stand in tr, and the
// caller must undo them, as replacePartneriKohtKept does. An EZQError is shown to the user and
// turned into false; other exceptions pass through.
bool TdmPartnerData::ReplacePartneriKoht(int partId, int oldKohtId, zq::db::Transaction& tr, int newKohtId) {
    Q_UNUSED(partId);
    try {
        tr.ensureStarted();
        for (const KohtReference& ref : kKohtReferences) {
            if (!hasColumn(tr, ref.table, ref.column))
                continue;
            // Identifiers cannot be bound as parameters, so they come from the constant table and
            // only the ids are bound. For OMA_LADU this gives UPDATE OMA_LADU SET
            // REALIS_PART_KOHT_ID = :NEW_ID WHERE REALIS_PART_KOHT_ID = :OLD_ID.
            zq::db::Query q(tr, QStringLiteral("UPDATE ") + QString::fromLatin1(ref.table) +
                                    QStringLiteral(" SET ") + QString::fromLatin1(ref.column) +
                                    QStringLiteral(" = :NEW_ID WHERE ") + QString::fromLatin1(ref.column) +
                                    QStringLiteral(" = :OLD_ID"));
            q.setParam(QStringLiteral("NEW_ID"), newKohtId);
            q.setParam(QStringLiteral("OLD_ID"), oldKohtId);
            q.execute();
        }
        // The log row and the delete go together: both in tr, neither without the other.
        zq::db::Query log(
            tr, QStringLiteral("EXECUTE PROCEDURE LOG_KUSTUTA_ASENDA('PARTNER_KOHT', :OLD_ID, :NEW_ID)"));
        log.setParam(QStringLiteral("OLD_ID"), oldKohtId);
        log.setParam(QStringLiteral("NEW_ID"), newKohtId);
        log.execute();
        // Comes last, when the columns moved above no longer point at the row.
        zq::db::Query del(tr, QStringLiteral("DELETE FROM PARTNER_KOHT WHERE PART_KOHT_ID = :OLD_ID"));
        del.setParam(QStringLiteral("OLD_ID"), oldKohtId);
        del.execute();
        return true;
    } catch (const EZQError& e) {
        getUserDialogs().Error(_("Tekkis viga:") + u'\n' + e.message(), _("Tegevuskoha asendamine"));
        return false;
    }
}

bool TdmPartnerData::replacePartneriKohtKept(int partId, int oldKohtId, zq::db::Transaction& tr,
                                             int newKohtId) {
    tr.ensureStarted();
    // This first commit puts the caller's earlier work out of reach of the rollback below, which
    // then undoes only the replacement. The retaining forms keep the transaction's context, so the
    // caller can go on working in tr after either outcome.
    tr.commitRetaining();
    if (!ReplacePartneriKoht(partId, oldKohtId, tr, newKohtId)) {
        tr.rollbackRetaining();
        return false;
    }
    tr.commitRetaining();
    return true;
}

} // namespace zq::partners
