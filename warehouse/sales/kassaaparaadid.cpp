/*
 * Keeps the shops' tills editable in a grid, with look-up lists that turn stored ids into names,
 * and also builds the cash-box search and runs the conversion of till sales into documents. The
 * constructor prepares the SQL and look-up fields without opening anything; Open() then reads the
 * lists and the tills, and the tills' afterOpen dresses the columns. Four datasets share one
 * transaction, so posted rows become permanent only through Finish(true). The search only builds
 * statement lines and parameters, while the conversion works in its own transaction and touches
 * none of the module's state.
 */
#include "warehouse/sales/kassaaparaadid.h"

#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::sales {

namespace {

// This list feeds both the SELECT and the generated update statements, so a column added here is
// read and written alike. Its title comes from kColumns, matched by name.
const char* const kTillColumns =
    "KASSA_AP_KOOD;KAUPLUSE_NIMI;KASSA_AP_KIRJELDUS;OMA_LADU_ID;KASSA_ID;HK_ID;VAL_KOOD;YMARDUSTAPSUS;"
    "YMARDUSTAPSUSSULA;TEHLIIK_MYYK;KAARDIMAKSE_TEHINGULIIK;LAEK_TEHLIIK;PEAKASSAST_SISSE_TEHLIIK;"
    "RAHA_VALJA_TEHLIIK;PART_ID;MAKSE_T_ID;KAARDI_MAKSE_T_ID;TARNE_T_ID;PANK_ID;ART_NIMI_MUUDETAV;"
    "ART_HIND_MUUDETAV;MAX_SOODUSTUS;KINNITATUD_DOK_MUUDETAV_MIN;LUBA_KAARDI_TERM_MAKSE_KASITSI;"
    "LUBA_KAARDI_TEH_KASITSI_MUUTA";

} // namespace

// setupFields() finds each field by name, so the order here does not place columns, and a name the
// dataset lacks is passed over.
const TdmKassaAparaadid::Column TdmKassaAparaadid::kColumns[] = {
    {"KASSA_AP_KOOD", "Kood"},
    {"KAUPLUSE_NIMI", "Kaupluse nimi"},
    {"KASSA_AP_KIRJELDUS", "Kirjeldus"},
    {"OMA_LADU_ID", "Seotud ladu"},
    {"KASSA_ID", "Seotud kassa"},
    {"HK_ID", "Hinnakiri"},
    {"VAL_KOOD", "VAL"},
    {"YMARDUSTAPSUS", "Üm täpsus"},
    {"YMARDUSTAPSUSSULA", "Üm. täpsus sula"},
    {"TEHLIIK_MYYK", "TL. Müük"},
    {"KAARDIMAKSE_TEHINGULIIK", "TL. Kaardm."},
    {"LAEK_TEHLIIK", "TL. Laek"},
    {"PEAKASSAST_SISSE_TEHLIIK", "TL.PK.Sisse"},
    {"RAHA_VALJA_TEHLIIK", "TL. Raha v."},
    {"PART_ID", "Partner"},
    {"MAKSE_T_ID", "Maksetingimus"},
    {"KAARDI_MAKSE_T_ID", "KaardiMakst"},
    {"TARNE_T_ID", "Tarnetingimus"},
    {"PANK_ID", "Kaardimakse panga ID"},
    {"ART_NIMI_MUUDETAV", "ArtNimiMuudetav"},
    {"ART_HIND_MUUDETAV", "ArtHindMuudetav"},
    {"MAX_SOODUSTUS", "Max.soodust %"},
    {"KINNITATUD_DOK_MUUDETAV_MIN", "KinnitatudDokMuudetav"},
    {"LUBA_KAARDI_TERM_MAKSE_KASITSI", "LubaKaardiTermMakseKäsitsi"},
    {"LUBA_KAARDI_TEH_KASITSI_MUUTA", "LubaKaardiTermTehKäsitsiMuuta"},
};
// Counted from the array, so it follows when a column is added or removed.
const int TdmKassaAparaadid::kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));

// The transaction member is declared before the datasets in the class, so it is destroyed after
// them and they never hold a pointer to a dead transaction.
TdmKassaAparaadid::TdmKassaAparaadid(zq::maindata::TdmMainData& dm)
    : m_dm(dm)
    , m_tr(dm.GetFirmaBaas())
    , m_ladud(std::make_unique<zq::db::QueryDataSet>())
    , m_kassad(std::make_unique<zq::db::QueryDataSet>())
    , m_hinnakirjad(std::make_unique<zq::db::QueryDataSet>())
    , m_tills(std::make_unique<zq::db::QueryDataSet>()) {
    m_ladud->setObjectName(QStringLiteral("quLaduLU"));
    m_ladud->setTransaction(&m_tr);
    // Warehouses without a consignment partner first, then those with one,
    // warehouse 0 last; each group by name.
    m_ladud->setSql(QStringLiteral(
        "SELECT LADU_NIMI AS NIMI, LADU_ID AS OMA_LADU_ID, AADRESS AS POSTAADR FROM OMA_LADU "
        "ORDER BY (CASE WHEN LADU_ID = 0 THEN 2 WHEN REALIS_PART_ID IS NULL THEN 0 ELSE 1 END), LADU_NIMI"));
    m_kassad->setObjectName(QStringLiteral("quKassaLU"));
    m_kassad->setTransaction(&m_tr);
    m_kassad->setSql(
        QStringLiteral("SELECT KAS_KOOD, KASSA_ID, KASSA_NIMI FROM OMA_KASSAD ORDER BY KASSA_NIMI"));

    m_hinnakirjad->setObjectName(QStringLiteral("quHinnakiriLU"));
    m_hinnakirjad->setTransaction(&m_tr);
    // Price lists still in use first (one without an end counts as ending
    // today), then by name.
    m_hinnakirjad->setSql(
        QStringLiteral("SELECT HK_ID, NIMI || ' - ' || COALESCE(VAL_KOOD, '') AS NIMI FROM HK_PAIS "
                       "ORDER BY COALESCE(HK_KASUTUSEL_KUNI, CURRENT_DATE) DESC, NIMI"));

    zq::db::QueryDataSet& t = *m_tills;
    t.setObjectName(QStringLiteral("quKassaAparaadid"));
    t.setTransaction(&m_tr);
    // The separators become commas: "KASSA_AP_KOOD;KAUPLUSE_NIMI" turns into "KASSA_AP_KOOD,
    // KAUPLUSE_NIMI".
    t.setSql(QStringLiteral("SELECT ") +
             QString::fromLatin1(kTillColumns).replace(u';', QStringLiteral(", ")) +
             QStringLiteral(" FROM KASSAAPARAADID ORDER BY KASSA_AP_KOOD"));
    // Updates and deletes find the row by its code as it was read, so a
    // changed code renames the till instead of missing it.
    t.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("KASSAAPARAADID"), QString::fromLatin1(kTillColumns),
                                          QStringLiteral("KASSA_AP_KOOD")));
    t.onNewRecord = [](zq::db::DataSet& d) {
        // A new till starts at 0 minutes, which the grid shows as blank through
        // KinnitatudMinText().
        d.setValue(QStringLiteral("KINNITATUD_DOK_MUUDETAV_MIN"), 0);
        d.setValue(QStringLiteral("TEHLIIK_MYYK"), QString());
    };
    // The names shown for the till's warehouse, cash box and price list.
    const struct {
        const char* name;
        const char* key;
        zq::db::QueryDataSet* list;
        const char* listKey;
        const char* result;
    } names[] = {{"LADU_NIMI", "OMA_LADU_ID", m_ladud.get(), "OMA_LADU_ID", "NIMI"},
                 {"KASSA_NIMI", "KASSA_ID", m_kassad.get(), "KASSA_ID", "KASSA_NIMI"},
                 {"HK_NIMI", "HK_ID", m_hinnakirjad.get(), "HK_ID", "NIMI"}};
    for (const auto& n : names) {
        // These are look-up fields, not table columns, so they stay out of kTillColumns and of the
        // statements built from it.
        zq::db::Field& f = t.addField(QString::fromLatin1(n.name), zq::db::FieldType::VarChar, 120,
                                      zq::db::FieldKind::Lookup);
        f.setLookup(n.list, QString::fromLatin1(n.key), QString::fromLatin1(n.listKey),
                    QString::fromLatin1(n.result));
    }
    // The handler keeps a bare this, which holds because the class cannot be copied. It runs at
    // every opening, so setupFields() has to give the same result when repeated.
    t.afterOpen = [this](zq::db::DataSet&) { setupFields(); };
}

TdmKassaAparaadid::~TdmKassaAparaadid() {
    // Whatever was not finished with a save is undone.
    if (m_tr.isActive())
        m_tr.rollback();
}

void TdmKassaAparaadid::setupFields() {
    zq::db::QueryDataSet& t = *m_tills;
    // This loop must come first: it resets the id columns to their plain titles, which keeps "
    // (ID)" from being added twice when the tills are opened again.
    for (int i = 0; i < kColumnCount; ++i)
        if (zq::db::Field* f = t.findField(QString::fromLatin1(kColumns[i].name)))
            f->setDisplayLabel(_(QString::fromUtf8(kColumns[i].title)));
    // The ids are typed; the names beside them carry the columns' titles.
    const std::pair<const char*, const char*> named[] = {
        {"OMA_LADU_ID", "LADU_NIMI"}, {"KASSA_ID", "KASSA_NIMI"}, {"HK_ID", "HK_NIMI"}};
    for (const auto& [id, name] : named) {
        zq::db::Field& idField = t.fieldByName(QString::fromLatin1(id));
        zq::db::Field& nameField = t.fieldByName(QString::fromLatin1(name));
        // The name takes the title before the id gets its suffix. "Seotud ladu" ends up on
        // LADU_NIMI, and OMA_LADU_ID becomes "Seotud ladu (ID)".
        nameField.setDisplayLabel(idField.displayLabel());
        nameField.setVisible(true);
        idField.setDisplayLabel(idField.displayLabel() + _(" (ID)"));
        idField.setVisible(true);
        // Puts the name directly right of its id: with the id at index 3 the name goes to 4. A
        // field already there is not moved.
        if (nameField.index() != idField.index() + 1)
            t.moveField(&nameField, idField.index() + 1);
    }
    for (const char* req : {"KASSA_AP_KOOD", "OMA_LADU_ID", "KASSA_ID", "HK_ID", "VAL_KOOD", "YMARDUSTAPSUS",
                            "YMARDUSTAPSUSSULA", "TEHLIIK_MYYK", "LAEK_TEHLIIK"})
        t.fieldByName(QString::fromLatin1(req)).setRequired(true);
    for (const char* yesNo : {"ART_NIMI_MUUDETAV", "ART_HIND_MUUDETAV", "LUBA_KAARDI_TERM_MAKSE_KASITSI",
                              "LUBA_KAARDI_TEH_KASITSI_MUUTA"})
        m_dm.bindBoolJahEi(t.fieldByName(QString::fromLatin1(yesNo)));
    // Changes only the shown text; the field keeps its number of minutes. Null is tested first, so
    // it is never read as a number.
    t.fieldByName(QStringLiteral("KINNITATUD_DOK_MUUDETAV_MIN")).onGetText = [](zq::db::Field& f,
                                                                                QString& text, bool) {
        text = f.isNull() ? QString() : KinnitatudMinText(f.asInteger());
    };
}

void TdmKassaAparaadid::Open() {
    // The look-ups open before the tills, because the tills' name fields draw on them as soon as
    // rows are shown.
    m_ladud->open();
    m_kassad->open();
    // The look-ups are small and read whole, so the grid's names never wait
    // on a fetch.
    m_ladud->last();
    m_ladud->first();
    m_kassad->last();
    m_kassad->first();
    m_hinnakirjad->open();
    m_hinnakirjad->last();
    m_hinnakirjad->first();
    m_tills->open();
}

// Both are checked, since either the transaction or the tills' dataset can end on its own through
// the accessors.
bool TdmKassaAparaadid::IsOpen() const {
    return m_tr.isActive() && m_tills->isActive();
}

void TdmKassaAparaadid::Finish(bool save) {
    // The tills stand first, so their pending row is posted before the lists that supply its names
    // are closed.
    zq::db::QueryDataSet* const sets[] = {m_tills.get(), m_ladud.get(), m_kassad.get(), m_hinnakirjad.get()};
    if (save) {
        try {
            for (zq::db::QueryDataSet* ds : sets) {
                if (ds->isActive() && ds->isEditing())
                    ds->post();
                ds->close();
            }
            // The commit waits until every dataset has posted and closed, so a post that fails on
            // any of them stops it.
            if (m_tr.isActive())
                m_tr.commit();
        } catch (...) {
            // Some datasets may already be closed when a step fails, so each is tested. The
            // pending row is cancelled before closing, and rows posted earlier are undone by the
            // rollback.
            for (zq::db::QueryDataSet* ds : sets)
                if (ds->isActive()) {
                    if (ds->isEditing())
                        ds->cancel();
                    ds->close();
                }
            if (m_tr.isActive())
                m_tr.rollback();
            // Rethrows the original exception, so the caller learns why the save failed after the
            // cleanup is done.
            throw;
        }
        return;
    }
    // The discarding path can be called when nothing is open: each dataset and the transaction are
    // tested before use.
    for (zq::db::QueryDataSet* ds : sets)
        if (ds->isActive()) {
            if (ds->isEditing())
                ds->cancel();
            ds->close();
        }
    if (m_tr.isActive())
        m_tr.rollback();
}

QString TdmKassaAparaadid::KinnitatudMinText(int minutes) {
    if (minutes <= 0)
        return QString();
    // The singular is used for exactly 1; every larger number takes the plural.
    return QString::number(minutes) + (minutes == 1 ? _(" minut") : _(" minutit"));
}

// With both arguments blank the statement has no condition and lists every cash box. For name
// "pea" and code "12" the lines are the select, a WHERE on the name and an AND on KASSA_ID, with
// "%pea%" and 12 as parameters.
OmaKassadOtsing omaKassadOtsing(const QString& name, const QString& code) {
    OmaKassadOtsing s;
    s.lines << QStringLiteral("select KASSA_ID, KASSA_NIMI, KAS_KOOD from OMA_KASSAD");
    const QString n = name.trimmed();
    const QString c = code.trimmed();
    // Becomes AND once the name condition is written, so a search by code alone still begins with
    // WHERE.
    QString joiner = QStringLiteral("WHERE ");
    if (!n.isEmpty()) {
        s.lines << joiner + QStringLiteral("UPPER(KASSA_NIMI) LIKE UPPER(CAST(:NIMI AS VARCHAR(102)))");
        // The name is cut to 100 characters, which with the two percent signs fills the 102 of the
        // CAST exactly.
        s.params.insert(QStringLiteral("NIMI"),
                        QString(QStringLiteral("%") + n.left(100) + QStringLiteral("%")));
        joiner = QStringLiteral("AND ");
    }
    if (!c.isEmpty()) {
        bool ok = false;
        // Two tests are needed: "-5" or "A1" fails the digit check, while "99999999999" passes it
        // but overflows int. Both leave ok false and lead to the condition that matches nothing.
        const int id = zq::util::isDigitsOnly(c) ? c.toInt(&ok) : 0;
        if (ok) {
            s.lines << joiner + QStringLiteral("KASSA_ID = :KASSA_ID");
            s.params.insert(QStringLiteral("KASSA_ID"), id);
        } else {
            // Not a whole number: no cash box has that code.
            s.lines << joiner + QStringLiteral("1 = 0");
        }
    }
    return s;
}

// The work is done by selecting from the database procedure, whose single row read here carries
// the two counts. If it gives no row, both stay 0.
KassaMyykideDokumendid TeeKassatehinguteDokumendid(zq::db::Database& firma) {
    zq::db::Transaction tr(firma);
    // The counts are read inside the wrapped work and returned by value, so they outlive the query
    // and the transaction.
    return zq::db::inTransaction(tr, [&tr] {
        zq::db::Query q(tr, QStringLiteral("SELECT DOKUMENTE, MYYKE FROM TEE_KASSATEHINGUTE_DOKUMENDID"));
        q.open();
        KassaMyykideDokumendid made;
        if (q.next()) {
            made.dokumente = q.value(0).toInt();
            made.myyke = q.value(1).toInt();
        }
        q.close();
        return made;
    });
}

} // namespace zq::sales
