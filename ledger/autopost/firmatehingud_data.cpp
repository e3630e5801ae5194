/*
 * Holds the data sets for editing a company's transaction types. The document types, which are
 * read-only, are master to the transaction types, and these in turn to their extra print forms, so
 * each list follows the current row of the one above it. These three, the menu groups and the
 * e-mail templates share one company transaction, which commit() and rollback() end for all of
 * them together; the central database has a transaction of its own. The constructor only defines
 * the data sets, so open() has to run before there are rows. A post or delete in an editable set
 * raises TehLiigidChanged.
 */
#include "ledger/autopost/firmatehingud_data.h"

#include "core/db/datasetmodel.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::ledger {

using zq::db::DataSet;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::util::_;

namespace {

// The enum's numeric value becomes part of a column name: the first language has no suffix, the
// others give "_2" and "_3". Renumbering TrykivormKeel would therefore break the SQL and the field
// lookups.
QString suffix(TrykivormKeel keel) {
    return keel == TrykivormKeel::Esimene ? QString() : QStringLiteral("_%1").arg(int(keel));
}

// Every column of TEH_LIIK the window edits, the key first; the update
// statements are made from this list so that none is left out.
constexpr const char* kTehColumns[] = {"DOK_TYYP_KOOD",
                                       "TEH_LIIK_KOOD",
                                       "TEH_LIIK_NIMI",
                                       "EKR_VORMI_ID",
                                       "EKR_OMA",
                                       "TRYKIVORM_ID",
                                       "TRYKIVORM_OMA",
                                       "TRYKIVORM_ID_2",
                                       "TRYKIVORM_OMA_2",
                                       "TRYKIVORM_ID_3",
                                       "TRYKIVORM_OMA_3",
                                       "KONT_ID",
                                       "KONT_OMA",
                                       "MAN_TYYPLAUSEND",
                                       "AKTIIVNE",
                                       "KONTEERI_KOHE",
                                       "KM_OPT",
                                       "RES_OPT",
                                       "KOONDAB_TEH_LIIK",
                                       "DOK_MENYYGRUPP_ID",
                                       "TEH_LIIK_KASUTUS",
                                       "ON_INTRASTAT_TEHING",
                                       "ISTAT_TEH_LIIK_KOOD",
                                       "INV_PUUDU",
                                       "INV_YLE",
                                       "INV_PEALE",
                                       "INV_MAHA",
                                       "KASITSI_KOOSTATAV",
                                       "KASITSI_MUUDETAV",
                                       "KASITSI_TULETATAV",
                                       "AUT_YLEARV_KEELATUD",
                                       "PVK_KOOD",
                                       "TELL_OPT",
                                       "E_KIRJA_VORM_ID"};

// The defaults of a new transaction type's flags.
constexpr std::pair<const char*, int> kTehDefaults[] = {{"MAN_TYYPLAUSEND", 0},   {"AKTIIVNE", 1},
                                                        {"KONTEERI_KOHE", 0},     {"INV_PUUDU", 0},
                                                        {"INV_YLE", 0},           {"RES_OPT", 0},
                                                        {"TEH_LIIK_KASUTUS", 0},  {"ON_INTRASTAT_TEHING", 0},
                                                        {"INV_MAHA", 0},          {"INV_PEALE", 0},
                                                        {"KASITSI_KOOSTATAV", 1}, {"KASITSI_MUUDETAV", 1},
                                                        {"KASITSI_TULETATAV", 1}, {"AUT_YLEARV_KEELATUD", 0},
                                                        {"TELL_OPT", 0}};

// Repeats the pattern once per column, replacing every %C in it, and puts the separator between
// the copies. "%C = :%C" with ", " starts as "DOK_TYYP_KOOD = :DOK_TYYP_KOOD, TEH_LIIK_KOOD =
// :TEH_LIIK_KOOD". The pattern is copied on each pass because replace() changes the string it is
// called on.
QString joined(const QString& pattern, const QString& separator) {
    QStringList parts;
    for (const char* c : kTehColumns)
        parts << QString(pattern).replace(QLatin1String("%C"), QLatin1String(c));
    return parts.join(separator);
}

// The extra print forms in the order their grid shows them: the menu name,
// then per language the form id and its name.
void defineExtraFormFields(DataSet& ds) {
    ds.addField(QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI"), FieldType::VarChar, 100)
        .setDisplayLabel(QStringLiteral("MenüüValikuNimi"));
    // The form ids are grid columns: the user picks a language's form by them.
    const char* const idLabels[] = {"Trükivorm", "Trükivorm keeles 2", "Trükivorm keeles 3"};
    // Both label arrays are indexed by position in kTrykivormKeeled, so a language added there
    // needs an entry in each of them, in the same order.
    const char* const nameLabels[] = {"Trükivormi nimi", "Trükivormi nimi keeles 2",
                                      "Trükivormi nimi keeles 3"};
    for (std::size_t i = 0; i < std::size(kTrykivormKeeled); ++i) {
        zq::db::Field& id = ds.addField(trykivormIdField(kTrykivormKeeled[i]), FieldType::Integer);
        id.setDisplayLabel(_(QString::fromUtf8(idLabels[i])));
        id.setVisible(true);
        // The name is not in the select: calcExtraNames fills it through onCalcFields. Being
        // calculated, it also has no place in the update statements.
        ds.addField(trykivormNimiField(kTrykivormKeeled[i]), FieldType::VarChar, 100, FieldKind::Calculated)
            .setDisplayLabel(_(QString::fromUtf8(nameLabels[i])));
    }
    // The key, the owning type's code and the _OMA columns are defined because the insert
    // statement needs their values, but they stay hidden in the grid.
    ds.addField(QStringLiteral("TEH_LIIK_TRYKIVORM_ID"), FieldType::Integer).setVisible(false);
    ds.addField(QStringLiteral("TEH_LIIK_KOOD"), FieldType::Char, 10).setVisible(false);
    for (TrykivormKeel k : kTrykivormKeeled)
        ds.addField(trykivormOmaField(k), FieldType::SmallInt).setVisible(false);
}

// With wait set, a statement that meets another transaction's lock waits for it instead of failing
// at once. Read committed lets a later read see what others have committed since this transaction
// began.
zq::db::TransactionOptions waitingReadCommitted() {
    return {.isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = true};
}

} // namespace

// These three functions are the one place where the per-language column names are put together,
// for example TRYKIVORM_ID_2 for the second language. The field definitions use them too, so the
// names must match the column names written out in the SQL.
QString trykivormIdField(TrykivormKeel keel) {
    return QStringLiteral("TRYKIVORM_ID") + suffix(keel);
}
QString trykivormOmaField(TrykivormKeel keel) {
    return QStringLiteral("TRYKIVORM_OMA") + suffix(keel);
}
QString trykivormNimiField(TrykivormKeel keel) {
    return QStringLiteral("TRYKIVORM_NIMI") + suffix(keel);
}

// The data sources are bound to this object's own data sets, except the Intrastat one, which
// points at a set belonging to the main data's classifiers. That set and the stored m_main
// reference require mainData to outlive this object.
TFirmaTehingudData::TFirmaTehingudData(zq::maindata::TdmMainData& mainData)
    : dsFirDok(&quFirDok)
    , dsFirTeh(&quFirTeh)
    , dsFirTehTrykiVormid(&quFirTehTrykiVormid)
    , dsMenyyGrupid(&quMenyyGrupid)
    , dsEKirjaVormid(&quEKirjaVormid)
    , dsIntraStatTehLiik(&mainData.classifiers().quIntraStatTehLiik())
    , m_main(mainData)
    , m_trFirDok(mainData.GetFirmaBaas(), waitingReadCommitted())
    , m_trYldDok(mainData.GetKeskbaas(), waitingReadCommitted()) {
    defineDataSets();
}

// Closes details before their masters, so that no detail is left open under a closed master. The
// Intrastat classifier stays open because it belongs to the main data. Nothing is committed here:
// changes to be kept need a call of commit() first.
TFirmaTehingudData::~TFirmaTehingudData() {
    quEKirjaVormid.close();
    quMenyyGrupid.close();
    quFirTehTrykiVormid.close();
    quFirTeh.close();
    quFirDok.close();
}

void TFirmaTehingudData::defineDataSets() {
    quFirDok.setObjectName(QStringLiteral("quFirDok"));
    quFirDok.setTransaction(&m_trFirDok);
    quFirDok.setSql(
        QStringLiteral("select DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS from DOK_TYYP "
                       "order by DOK_TYYP_KOOD"));
    quFirDok.setReadOnly(true);
    zq::db::showGridColumnsOnOpen(quFirDok, {{"DOK_TYYP_KOOD", "KOOD"},
                                             {"DOK_TYYP_NIMI", "NIMI"},
                                             {"TEKITAB_TASU", "Tekitab tasu"},
                                             {"DOK_KLASS", "Dok. klass"}});
    defineTehLiik();
    defineLookups();

    quFirTehTrykiVormid.setObjectName(QStringLiteral("quFirTehTrykiVormid"));
    quFirTehTrykiVormid.setTransaction(&m_trFirDok);
    // :TEH_LIIK_KOOD takes its value from the current transaction type through the master source
    // set below, so the parameter must keep the name of the master's field.
    quFirTehTrykiVormid.setSql(QStringLiteral(
        "select TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, TRYKIVORM_ID, TRYKIVORM_OMA, TEH_LIIK_TRYKIVORM_NIMI, "
        "TRYKIVORM_ID_2, TRYKIVORM_OMA_2, TRYKIVORM_ID_3, TRYKIVORM_OMA_3 from TEH_LIIK_TRYKIVORMID "
        "where TEH_LIIK_KOOD = :TEH_LIIK_KOOD order by TEH_LIIK_TRYKIVORM_ID"));
    zq::db::UpdateSql extra;
    const QString extraColumns =
        QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI = :TEH_LIIK_TRYKIVORM_NIMI, TRYKIVORM_ID = :TRYKIVORM_ID, "
                       "TRYKIVORM_OMA = :TRYKIVORM_OMA, TRYKIVORM_ID_2 = :TRYKIVORM_ID_2, TRYKIVORM_OMA_2 = "
                       ":TRYKIVORM_OMA_2, "
                       "TRYKIVORM_ID_3 = :TRYKIVORM_ID_3, TRYKIVORM_OMA_3 = :TRYKIVORM_OMA_3");
    // TEH_LIIK_KOOD is left out of the set list, so an edit cannot move a form to another
    // transaction type; only an insert writes it.
    extra.modifySql = QStringLiteral("update TEH_LIIK_TRYKIVORMID set ") + extraColumns +
                      QStringLiteral(" where TEH_LIIK_TRYKIVORM_ID = :OLD_TEH_LIIK_TRYKIVORM_ID");
    extra.insertSql = QStringLiteral(
        "insert into TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, TEH_LIIK_TRYKIVORM_NIMI, "
        "TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2, TRYKIVORM_ID_3, TRYKIVORM_OMA_3) "
        "values "
        "(:TEH_LIIK_TRYKIVORM_ID, :TEH_LIIK_KOOD, :TEH_LIIK_TRYKIVORM_NIMI, :TRYKIVORM_ID, :TRYKIVORM_OMA, "
        ":TRYKIVORM_ID_2, :TRYKIVORM_OMA_2, :TRYKIVORM_ID_3, :TRYKIVORM_OMA_3)");
    extra.deleteSql = QStringLiteral(
        "delete from TEH_LIIK_TRYKIVORMID where TEH_LIIK_TRYKIVORM_ID = :OLD_TEH_LIIK_TRYKIVORM_ID");
    quFirTehTrykiVormid.setUpdateSql(extra);
    // The key comes from the generator when the row is posted, so a new row has no id of its own
    // while it is still being edited.
    quFirTehTrykiVormid.setGeneratorField({QStringLiteral("TEH_LIIK_TRYKIVORM_ID"),
                                           QStringLiteral("GEN_TEH_LIIK_TRYKIVORMID_ID"), 1,
                                           zq::db::GeneratorApply::OnPost});
    defineExtraFormFields(quFirTehTrykiVormid);
    quFirTehTrykiVormid.setMasterSource(&dsFirTeh);
    quFirTehTrykiVormid.onCalcFields = [this](DataSet& ds) { calcExtraNames(ds); };
    // An extra form refers to its transaction type by code, so a type still being edited is posted
    // before the form is added. The emptiness test comes after that post, so a first type just
    // typed in counts. With no type at all the exception stops the insert.
    quFirTehTrykiVormid.beforeInsert = [this](DataSet&) {
        if (quFirTeh.isEditing())
            quFirTeh.post();
        if (quFirTeh.isEmpty())
            throw zq::util::EZQError(_("Tehinguliik määramata"));
    };
    // The code's field is hidden from the user, so it has to be filled here; the insert statement
    // stores it as the link to the type.
    quFirTehTrykiVormid.onNewRecord = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("TEH_LIIK_KOOD"), quFirTeh.value(QStringLiteral("TEH_LIIK_KOOD")));
    };
    // The flag is raised at the post, not at the commit, so it can be set while the change is
    // still open in the transaction.
    quFirTehTrykiVormid.afterPost = [this](DataSet&) { TehLiigidChanged = true; };
    quFirTehTrykiVormid.afterDelete = [this](DataSet&) { TehLiigidChanged = true; };
}

void TFirmaTehingudData::defineTehLiik() {
    quFirTeh.setObjectName(QStringLiteral("quFirTeh"));
    quFirTeh.setTransaction(&m_trFirDok);
    // The select uses the same column list as the update statements, so each parameter they name
    // has a field in this data set.
    quFirTeh.setSql(
        QStringLiteral("select ") + joined(QStringLiteral("%C"), QStringLiteral(", ")) +
        QStringLiteral(" from TEH_LIIK where DOK_TYYP_KOOD = :DOK_TYYP_KOOD order by TEH_LIIK_KOOD"));
    zq::db::UpdateSql teh;
    // The key columns are in the set list as well and may change in an edit. The row is therefore
    // looked up by the OLD_ values; the new ones would not find it after a change of code.
    const QString where =
        QStringLiteral(" where DOK_TYYP_KOOD = :OLD_DOK_TYYP_KOOD and TEH_LIIK_KOOD = :OLD_TEH_LIIK_KOOD");
    teh.modifySql = QStringLiteral("update TEH_LIIK set ") +
                    joined(QStringLiteral("%C = :%C"), QStringLiteral(", ")) + where;
    teh.insertSql = QStringLiteral("insert into TEH_LIIK (") +
                    joined(QStringLiteral("%C"), QStringLiteral(", ")) + QStringLiteral(") values (") +
                    joined(QStringLiteral(":%C"), QStringLiteral(", ")) + QStringLiteral(")");
    teh.deleteSql = QStringLiteral("delete from TEH_LIIK") + where;
    // Reads the row by its current key, without OLD_, because after a changed code has been posted
    // the row is stored under the new one.
    teh.refreshSql = QStringLiteral("select ") + joined(QStringLiteral("%C"), QStringLiteral(", ")) +
                     QStringLiteral(" from TEH_LIIK where DOK_TYYP_KOOD = :DOK_TYYP_KOOD and "
                                    "TEH_LIIK_KOOD = :TEH_LIIK_KOOD");
    quFirTeh.setUpdateSql(teh);
    // Adds a calculated name for the screen form, the posting description and the print form in
    // each of three languages. They are missing from kTehColumns on purpose: a name listed there
    // would end up in the SQL as a column of TEH_LIIK.
    for (const DescColumns& c :
         {ekraanivormColumns(), konteeringColumns(), trykivormColumns(TrykivormKeel::Esimene),
          trykivormColumns(TrykivormKeel::Teine), trykivormColumns(TrykivormKeel::Kolmas)})
        quFirTeh.addField(c.nimi, FieldType::VarChar, 100, FieldKind::Calculated);
    // The grid shows the code, the name and the three flags; the panel
    // beside it edits the rest.
    zq::db::showGridColumnsOnOpen(quFirTeh, {{"TEH_LIIK_KOOD", "KOOD"},
                                             {"TEH_LIIK_NIMI", "NIMI"},
                                             {"MAN_TYYPLAUSEND", "Tüüplausend"},
                                             {"AKTIIVNE", "Aktiivne"},
                                             {"KONTEERI_KOHE", "KonteeriKohe"}});
    // Supplies :DOK_TYYP_KOOD from the current document type, so the list holds only that document
    // type's transaction types.
    quFirTeh.setMasterSource(&dsFirDok);
    quFirTeh.onCalcFields = [this](DataSet& ds) { calcTehNames(ds); };
    quFirTeh.onNewRecord = [this](DataSet& ds) {
        // The document type is not among the grid's columns, yet it is half of the key, so a new
        // row takes it from the master. The defaults then make the type active and open to manual
        // work: AKTIIVNE and the three KASITSI_ flags start at 1, the others at 0.
        ds.setValue(QStringLiteral("DOK_TYYP_KOOD"), quFirDok.value(QStringLiteral("DOK_TYYP_KOOD")));
        for (const auto& [column, value] : kTehDefaults)
            ds.setValue(QLatin1String(column), value);
    };
    quFirTeh.afterPost = [this](DataSet& ds) {
        // The test is for null, not for 1, so a flag that was switched off, 0, also causes the
        // list to be read again. New rows start with both flags at 0 and so normally pass it; only
        // a row with both null skips the reopening.
        if (!ds.value(QStringLiteral("INV_YLE")).isNull() || !ds.value(QStringLiteral("INV_PUUDU")).isNull())
            reopenAfterPost();
        TehLiigidChanged = true;
    };
    quFirTeh.afterDelete = [this](DataSet&) { TehLiigidChanged = true; };
}

// The stocktaking-act flags are kept one per document type by the
// database, which may change them in other rows: the list is read again
// and the cursor goes back where it was.
void TFirmaTehingudData::reopenAfterPost() {
    // The position has to be taken before close(), which drops the rows it refers to.
    const int at = quFirTeh.recNo();
    // Keeps the attached controls from following the close, the open and the cursor move one by
    // one. Each disableControls needs its enableControls, so the catch block restores them before
    // it passes the error on; without that a failed open would leave the grid frozen.
    quFirTeh.disableControls();
    try {
        quFirTeh.close();
        quFirTeh.open();
        // The list may come back shorter, so the position is capped at the new count: row 7 of a
        // list that now has 5 rows becomes row 5. An empty list, or a position below 1, leaves the
        // cursor where open() put it.
        if (at > 0 && !quFirTeh.isEmpty())
            quFirTeh.setRecNo(std::min(at, quFirTeh.recordCount()));
    } catch (...) {
        quFirTeh.enableControls();
        throw;
    }
    quFirTeh.enableControls();
}

void TFirmaTehingudData::defineLookups() {
    quMenyyGrupid.setObjectName(QStringLiteral("quMenyyGrupid"));
    quMenyyGrupid.setTransaction(&m_trFirDok);
    quMenyyGrupid.setSql(
        QStringLiteral("select DOK_MENYYGRUPP_ID, DOK_MENYYGRUPP_TIITEL from DOK_MENYYGRUPP order by "
                       "DOK_MENYYGRUPP_TIITEL"));
    zq::db::UpdateSql groups;
    groups.modifySql =
        QStringLiteral("update DOK_MENYYGRUPP set DOK_MENYYGRUPP_TIITEL = :DOK_MENYYGRUPP_TIITEL "
                       "where DOK_MENYYGRUPP_ID = :OLD_DOK_MENYYGRUPP_ID");
    groups.insertSql = QStringLiteral("insert into DOK_MENYYGRUPP (DOK_MENYYGRUPP_ID, DOK_MENYYGRUPP_TIITEL) "
                                      "values (:DOK_MENYYGRUPP_ID, :DOK_MENYYGRUPP_TIITEL)");
    groups.deleteSql =
        QStringLiteral("delete from DOK_MENYYGRUPP where DOK_MENYYGRUPP_ID = :OLD_DOK_MENYYGRUPP_ID");
    // Unlike the other look-up below, the menu groups can be edited, so they have a full set of
    // statements and a generated key, and they take part in commit() and rollback().
    quMenyyGrupid.setUpdateSql(groups);
    quMenyyGrupid.setGeneratorField({QStringLiteral("DOK_MENYYGRUPP_ID"),
                                     QStringLiteral("GEN_DOK_MENYYGRUPP_ID"), 1,
                                     zq::db::GeneratorApply::OnPost});
    // Menu groups raise the same flag as transaction types, so whoever reads it cannot tell which
    // of the two changed.
    quMenyyGrupid.afterPost = [this](DataSet&) { TehLiigidChanged = true; };
    quMenyyGrupid.afterDelete = [this](DataSet&) { TehLiigidChanged = true; };

    // Only the list of the e-mail template look-up.
    quEKirjaVormid.setObjectName(QStringLiteral("quEKirjaVormid"));
    quEKirjaVormid.setTransaction(&m_trFirDok);
    quEKirjaVormid.setSql(QStringLiteral(
        "select E_KIRJA_VORM_ID, E_KIRJA_VORM_NIMI from E_KIRJA_VORMID order by E_KIRJA_VORM_NIMI"));
    // Read-only and without update statements, so commit() and rollback() have no pending edit to
    // settle here.
    quEKirjaVormid.setReadOnly(true);
}

// Masters are opened before their details, because a detail's query takes its parameter from the
// master's current row. The Intrastat classifier is shared with the rest of the program and may
// already be open, so it is opened only when it is not.
void TFirmaTehingudData::open() {
    zq::db::QueryDataSet& istat = m_main.classifiers().quIntraStatTehLiik();
    if (!istat.isActive())
        istat.open();
    quFirDok.open();
    quFirTeh.open();
    quFirTehTrykiVormid.open();
    quMenyyGrupid.open();
    // Loads the whole list at once, rather than leaving rows to be fetched as a control scrolls to
    // them.
    quMenyyGrupid.fetchAll();
    quEKirjaVormid.open();
}

// The central database has its own transaction, which commit() and rollback() below do not touch;
// it has to be ended through this call. Without an active transaction the call does nothing.
void TFirmaTehingudData::commitCentral() {
    if (m_trYldDok.isActive())
        m_trYldDok.commit();
}

void TFirmaTehingudData::commit() {
    // Edits still open are settled before the transaction ends, or they would miss this commit.
    // The extra forms can go before their type because beforeInsert has already posted a type that
    // was being edited when a form was added.
    quFirTehTrykiVormid.checkBrowseMode();
    quFirTeh.checkBrowseMode();
    quMenyyGrupid.checkBrowseMode();
    if (m_trFirDok.isActive())
        m_trFirDok.commit();
}

// Open edits are cancelled rather than posted, the detail before its master, so that no
// half-filled row is sent to the database just before the rollback. The rollback then also undoes
// rows posted since the last commit, in all the sets on this transaction.
void TFirmaTehingudData::rollback() {
    if (quFirTehTrykiVormid.isEditing())
        quFirTehTrykiVormid.cancel();
    if (quFirTeh.isEditing())
        quFirTeh.cancel();
    if (quMenyyGrupid.isEditing())
        quMenyyGrupid.cancel();
    if (m_trFirDok.isActive())
        m_trFirDok.rollback();
}

// Gives the class of the document type under the cursor. A closed list gives 0, so a caller cannot
// tell that case from a stored class of 0.
int TFirmaTehingudData::dokKlass() const {
    if (!quFirDok.isActive())
        return 0;
    return quFirDok.value(QStringLiteral("DOK_KLASS")).toInt();
}

} // namespace zq::ledger
