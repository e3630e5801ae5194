/*
 * Sets up three editable web shop registers as datasets on one shared transaction: payment
 * methods, transport methods and order types. Each pairs a select that joins in readable names
 * with update statements for the register table's own columns, and updateSql makes the saved row
 * be read again through the same select. Labels, required fields and text handlers are attached in
 * afterOpen, while onNewRecord fills in the starting values. The handlers call the main data
 * modules, so those must live as long as the datasets are in use.
 */
#include "warehouse/webshop/veebipoeregistrid.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::webshop {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::ledger::datasets::setLabels;

namespace {

// The account number shown is the IBAN, or PKONTO_NR when the IBAN is null or blank: an IBAN of
// spaces trims to an empty string, NULLIF makes it null and COALESCE moves on. The left joins keep
// methods that have no account, bank or payment term.
const char* const kMakseViisidSelect =
    "SELECT W.PAYMENT_METHODS_ID, W.NAME, W.ON_AKTIIVNE, "
    "COALESCE(NULLIF(TRIM(K.IBAN), ''), K.PKONTO_NR) AS PKONTO_NR, P.PANGA_NIMI, W.PKONTO_ID, "
    "W.MAKSE_T_ID, M.NIMI AS MAKSE_T_NIMI, W.PAYMENT_DESCR_TEMPLATE FROM W_PAYMENT_METHODS W "
    "LEFT JOIN PANGAKONTOD K ON K.PKONTO_ID = W.PKONTO_ID LEFT JOIN PANGAD P ON P.PANK_ID = K.PANK_ID "
    "LEFT JOIN MAKSE_T M ON M.MAKSE_T_ID = W.MAKSE_T_ID";

// The register table must have the alias W and the text must end without a WHERE or ORDER BY,
// because updateSql appends its own condition on W. The same holds for the other two selects.
const char* const kTranspordiViisidSelect =
    "SELECT W.W_TRANSPORT_METHODS_ID, W.NAME, W.ON_AKTIIVNE, W.ART_ID, A.NIMI AS ART_NIMI, W.TARNE_T_ID, "
    "T.NIMI AS TARNE_T_NIMI FROM W_TRANSPORT_METHODS W LEFT JOIN ARTIKKEL A ON A.ART_ID = W.ART_ID "
    "LEFT JOIN TARNE_T T ON T.TARNE_T_ID = W.TARNE_T_ID";

// TEH_LIIK is joined four times, once for each type code in the row, and the joined names get
// different aliases so that fieldByName can tell them apart.
const char* const kTehinguLiigidSelect =
    "SELECT W.ORDER_TYPE, W.KASUTA_VAIKIMISI, W.TEH_LIIK_KOOD, T1.TEH_LIIK_NIMI, W.ETTEM_TEH_LIIK_KOOD, "
    "T2.TEH_LIIK_NIMI AS ETTEM_TEH_LIIK_NIMI, W.TEH_LIIK_KOOD_KM, T3.TEH_LIIK_NIMI AS TEH_LIIK_NIMI_KM, "
    "W.ETTEM_TEH_LIIK_KOOD_KM, T4.TEH_LIIK_NIMI AS ETTEM_TEH_LIIK_NIMI_KM, W.TELL_NR_TO_DOK_NR, "
    "W.TELL_NR_TO_ETTEM_DOK_NR, W.TEE_L_DOK_AUTOM, W.DOK_NR_PREFIKS, W.ORDER_SOURCE_TO_DOK_NR_PREFIX "
    "FROM W_ORDER_TYPES W LEFT JOIN TEH_LIIK T1 ON T1.TEH_LIIK_KOOD = W.TEH_LIIK_KOOD "
    "LEFT JOIN TEH_LIIK T2 ON T2.TEH_LIIK_KOOD = W.ETTEM_TEH_LIIK_KOOD "
    "LEFT JOIN TEH_LIIK T3 ON T3.TEH_LIIK_KOOD = W.TEH_LIIK_KOOD_KM "
    "LEFT JOIN TEH_LIIK T4 ON T4.TEH_LIIK_KOOD = W.ETTEM_TEH_LIIK_KOOD_KM";

// The row comes back with its joined names after every write.
zq::db::UpdateSql updateSql(const char* table, const char* columns, const char* key, const char* select) {
    // RefreshStatement::None is passed because the refresh statement is set by hand below; it has
    // to include the joins, which the single table's columns cannot give.
    zq::db::UpdateSql sql = zq::db::tableUpdateSql(QString::fromLatin1(table), QString::fromLatin1(columns),
                                                   QString::fromLatin1(key), zq::db::RefreshStatement::None);
    // The key column doubles as the parameter name: for ORDER_TYPE the added text is " WHERE
    // W.ORDER_TYPE = :ORDER_TYPE", which narrows the list's select to one row.
    sql.refreshSql = QString::fromLatin1(select) + QStringLiteral(" WHERE W.") + QString::fromLatin1(key) +
                     QStringLiteral(" = :") + QString::fromLatin1(key);
    return sql;
}

// Hands the field's text over to the main data's yes/no handler. The handler keeps a reference to
// dm, not a copy.
void showYesNo(zq::ledger::TdmZQMainData& dm, DataSet& d, const char* name) {
    d.fieldByName(QString::fromLatin1(name)).onGetText = [&dm](Field& f, QString& t, bool display) {
        dm.OnBoolJahEiGetText(f, t, display);
    };
}

} // namespace

// The three registers do not depend on each other, so their order here is free. The transaction is
// used for each of them and is not owned by this class.
TdmVeebiPoeRegistrid::TdmVeebiPoeRegistrid(zq::ledger::TdmLaduMainData& ladu, zq::db::Transaction& tr)
    : m_ladu(ladu) {
    createMakseViisid(tr);
    createTranspordiViisid(tr);
    createTehinguLiigid(tr);
}

// Defined here, where querydataset.h is included, because deleting the datasets needs their
// complete type.
TdmVeebiPoeRegistrid::~TdmVeebiPoeRegistrid() = default;

void TdmVeebiPoeRegistrid::createMakseViisid(zq::db::Transaction& tr) {
    m_makseViisid = std::make_unique<QueryDataSet>(tr, QString::fromLatin1(kMakseViisidSelect));
    QueryDataSet& ds = *m_makseViisid;
    ds.setObjectName(QStringLiteral("quVeebiPoeMakseViisid"));
    // Only the register's own columns are listed as writable. PKONTO_NR, PANGA_NIMI and
    // MAKSE_T_NIMI come from the joined tables and change through PKONTO_ID and MAKSE_T_ID.
    ds.setUpdateSql(
        updateSql("W_PAYMENT_METHODS",
                  "PAYMENT_METHODS_ID;NAME;ON_AKTIIVNE;PKONTO_ID;MAKSE_T_ID;PAYMENT_DESCR_TEMPLATE",
                  "PAYMENT_METHODS_ID", kMakseViisidSelect));
    // Runs on each opening. The labels' first strings are the select's result names, so a renamed
    // column or alias has to be changed here too.
    ds.afterOpen = [this](DataSet& d) {
        setLabels(d, {{"PAYMENT_METHODS_ID", "Kood"},
                      {"NAME", "Nimi"},
                      {"ON_AKTIIVNE", "OnAktiivne"},
                      {"PKONTO_NR", "Pangakonto nr"},
                      {"PANGA_NIMI", "Pank"},
                      {"PKONTO_ID", "PKontoId"},
                      {"MAKSE_T_ID", "MakseTingId"},
                      {"MAKSE_T_NIMI", "MakseTingimuseNimi"},
                      {"PAYMENT_DESCR_TEMPLATE", "MakseSelgituseMall"}});
        // No generator is set for this register, so the user has to supply the key.
        d.fieldByName(QStringLiteral("PAYMENT_METHODS_ID")).setRequired(true);
        showYesNo(m_ladu.MainData(), d, "ON_AKTIIVNE");
        // These two fields refer to rows in other tables; text entered in them goes through the
        // main data's input check.
        for (const char* looked : {"PKONTO_ID", "MAKSE_T_ID"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                m_ladu.OnSetInputTextCheck(f, t);
            };
    };
    // A new method starts as active. The other fields are left for the user.
    ds.onNewRecord = [](DataSet& d) { d.fieldByName(QStringLiteral("ON_AKTIIVNE")).setAsInteger(1); };
}

void TdmVeebiPoeRegistrid::createTranspordiViisid(zq::db::Transaction& tr) {
    m_transpViisid = std::make_unique<QueryDataSet>(tr, QString::fromLatin1(kTranspordiViisidSelect));
    QueryDataSet& ds = *m_transpViisid;
    ds.setObjectName(QStringLiteral("quVeebiPoeTranspordiViisid"));
    // ART_NIMI and TARNE_T_NIMI are missing from the column list because they belong to the joined
    // tables.
    ds.setUpdateSql(updateSql("W_TRANSPORT_METHODS",
                              "W_TRANSPORT_METHODS_ID;NAME;ON_AKTIIVNE;ART_ID;TARNE_T_ID",
                              "W_TRANSPORT_METHODS_ID", kTranspordiViisidSelect));
    // The identifier is taken only when the new row is saved: a row given up
    // uses no number.
    ds.setGeneratorField({QStringLiteral("W_TRANSPORT_METHODS_ID"),
                          QStringLiteral("GEN_W_TRANSPORT_METHODS_ID"), 1, zq::db::GeneratorApply::OnPost});
    ds.afterOpen = [this](DataSet& d) {
        setLabels(d, {{"W_TRANSPORT_METHODS_ID", "ID"},
                      {"NAME", "Nimi"},
                      {"ON_AKTIIVNE", "OnAktiivne"},
                      {"ART_ID", "TranspKuluArtId"},
                      {"ART_NIMI", "TranspKuluArtikliNimi"},
                      {"TARNE_T_ID", "TarneTingId"},
                      {"TARNE_T_NIMI", "TarneTingimuseNimi"}});
        showYesNo(m_ladu.MainData(), d, "ON_AKTIIVNE");
        // The item and the delivery term are the references here, so their entered text takes the
        // same check as in the payment methods.
        for (const char* looked : {"ART_ID", "TARNE_T_ID"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                m_ladu.OnSetInputTextCheck(f, t);
            };
    };
    ds.onNewRecord = [](DataSet& d) { d.fieldByName(QStringLiteral("ON_AKTIIVNE")).setAsInteger(1); };
}

void TdmVeebiPoeRegistrid::createTehinguLiigid(zq::db::Transaction& tr) {
    m_tehLiigid = std::make_unique<QueryDataSet>(tr, QString::fromLatin1(kTehinguLiigidSelect));
    QueryDataSet& ds = *m_tehLiigid;
    ds.setObjectName(QStringLiteral("quVeebiPoeTehinguLiigid"));
    // ORDER_TYPE is both the key and a writable column, as its value comes from the user. The four
    // joined type names are left out of the list.
    ds.setUpdateSql(
        updateSql("W_ORDER_TYPES",
                  "ORDER_TYPE;KASUTA_VAIKIMISI;TEH_LIIK_KOOD;ETTEM_TEH_LIIK_KOOD;TEH_LIIK_KOOD_KM;"
                  "ETTEM_TEH_LIIK_KOOD_KM;TELL_NR_TO_DOK_NR;TELL_NR_TO_ETTEM_DOK_NR;TEE_L_DOK_AUTOM;"
                  "DOK_NR_PREFIKS;ORDER_SOURCE_TO_DOK_NR_PREFIX",
                  "ORDER_TYPE", kTehinguLiigidSelect));
    ds.afterOpen = [this](DataSet& d) {
        // The list's titles are the edit window's labels.
        setLabels(d, {{"ORDER_TYPE", "Kood"},
                      {"KASUTA_VAIKIMISI", "Kasuta vaikimisi"},
                      {"TEH_LIIK_KOOD", "Kauba väljastuse tehinguliik"},
                      {"TEH_LIIK_NIMI", "Kauba väljastuse tehinguliigi nimi"},
                      {"ETTEM_TEH_LIIK_KOOD", "Ettemaksuteate tehinguliik"},
                      {"ETTEM_TEH_LIIK_NIMI", "Ettemaksuteate tehinguliigi nimi"},
                      {"TEH_LIIK_KOOD_KM", "Kauba väljastuse tehinguliik KMga"},
                      {"TEH_LIIK_NIMI_KM", "Kauba väljastuse tehinguliigi nimi KMga"},
                      {"ETTEM_TEH_LIIK_KOOD_KM", "Ettemaksuteate tehinguliik KMga"},
                      {"ETTEM_TEH_LIIK_NIMI_KM", "Ettemaksuteate tehinguliigi nimi KMga"},
                      {"TELL_NR_TO_DOK_NR", "Tell.nr -> kauba väljast.dok.teg.nr"},
                      {"TELL_NR_TO_ETTEM_DOK_NR", "Tell.nr -> ettem.teate dok.teg.nr"},
                      {"TEE_L_DOK_AUTOM", "Koosta kauba väljastus automaatselt"},
                      {"DOK_NR_PREFIKS", "Prefiks"},
                      {"ORDER_SOURCE_TO_DOK_NR_PREFIX", "ORDER_SOURCE -> tellimuse nr prefiks"}});
        d.fieldByName(QStringLiteral("ORDER_TYPE")).setRequired(true);
        // All four type codes get the input check, the plain ones and those ending in _KM.
        for (const char* looked :
             {"TEH_LIIK_KOOD", "ETTEM_TEH_LIIK_KOOD", "TEH_LIIK_KOOD_KM", "ETTEM_TEH_LIIK_KOOD_KM"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                m_ladu.OnSetInputTextCheck(f, t);
            };
    };
    // A new order type starts with the default mark, the numbering options and the source prefix
    // at 0. Only TEE_L_DOK_AUTOM starts at 1; the type codes and DOK_NR_PREFIKS are not set here.
    ds.onNewRecord = [](DataSet& d) {
        d.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).setAsInteger(0);
        d.fieldByName(QStringLiteral("ORDER_SOURCE_TO_DOK_NR_PREFIX")).setAsInteger(0);
        d.fieldByName(QStringLiteral("TELL_NR_TO_DOK_NR")).setAsInteger(0);
        d.fieldByName(QStringLiteral("TELL_NR_TO_ETTEM_DOK_NR")).setAsInteger(0);
        d.fieldByName(QStringLiteral("TEE_L_DOK_AUTOM")).setAsInteger(1);
    };
}

} // namespace zq::webshop
