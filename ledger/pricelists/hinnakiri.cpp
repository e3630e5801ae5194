// Price lists: the heads and their rules, the order of the rules, prices
// typed by hand, copying a list and handing a list's partners and contracts
// to its replacement.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pricelists/hinnakirjad.h"

#include <cmath>

using namespace zq::util;

namespace zq::ledger::pricelists {

namespace {

// Wires three linked data sets, the heads m_quHKPais with the rules m_quHKKIrRid and the prices
// m_quHKSisu as its details, and supplies the handlers that fill, check and renumber their
// records. createHinnakiriDatasets has to run before the other methods here, which reach the sets
// through those members and work on the head that is current. A typed price ends in
// storeTypedHind, which marks the row as manual; CopyHinnakiri and CountKasitsiHinnad pick rows by
// that mark. Larger changes run in the transaction trBaasAndmed, and where it is already open they
// end in a retaining commit, so that the module's cursors live on.
const char* const kHKPaisColumns = "HK_ID;NIMI;VAL_KOOD;ARVUTATUD;KASUTA_VAIKIMISI;VAIKIMISI_SOODUS;"
                                   "HK_KASUTUSEL_ALATES;HK_KASUTUSEL_KUNI;ASENDUS_HK_ID;ASENDUS_HK_ALATES;"
                                   "ART_AVALIK_FILT;BAASHIND_ALLIKAS;FIX_HIND;YMARDA;SHOW_COMPUTED_DISCOUNT";
// Feeds both the select and the generated update statements of the rules, so a column added here
// is read and written alike. CopyHinnakiri spells out the same columns in its own INSERT, and a
// new one has to be added there too or copies lose it.
const char* const kHKKirColumns =
    "HK_KIR_ID;HK_ID;JARJEKORD;ART_KOOD_FILT;GRUP_FILT;ALAMG_FILT;HANKJA_FILTER;"
    "HINNA_FILTER;YHIKU_FILTER;BAAS_ART_FILT;TUNNUS_SONA;KOEF;VALEM";

// Turns "HK_ID;NIMI" with alias P into "P.HK_ID, P.NIMI". The prefix is needed because the head
// query joins HK_PAIS to itself, where a bare column name would be ambiguous.
QString prefixed(const char* columns, const QString& alias) {
    QStringList out;
    for (const QString& c : QString::fromLatin1(columns).split(u';'))
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// Stops before any WHERE or ORDER BY, so that the full list and the refresh of one record can each
// add their own ending to the same columns. The left join keeps heads that have no replacement;
// their ASENDUS_HK_NIMI is null.
QString hkPaisSelect() {
    return QStringLiteral("SELECT ") + prefixed(kHKPaisColumns, QStringLiteral("P")) +
           QStringLiteral(", A.NIMI AS ASENDUS_HK_NIMI FROM HK_PAIS P LEFT JOIN HK_PAIS A ON A.HK_ID = "
                          "P.ASENDUS_HK_ID");
}

// A null value comes back as 0, so callers can't tell an unset field from a stored zero; where
// that matters they look at the QVariant themselves.
int intValue(const zq::db::DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toInt();
}

} // namespace

// The heads come first because the rules and the prices take m_dsHKPais as their master source.
// The field handlers are attached in afterOpen, so they are set again with each opening and have
// to stay plain assignments that can be repeated.
void TdmHinnakirjad::createHinnakiriDatasets() {
    // Heads.
    zq::db::QueryDataSet& pais = newDataSet(m_quHKPais, hkPaisSelect() + QStringLiteral(" ORDER BY P.NIMI"));
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("HK_PAIS"), QString::fromLatin1(kHKPaisColumns),
                               QStringLiteral("HK_ID"), zq::db::RefreshStatement::None);
    // Written by hand in place of a generated refresh, since a refreshed head must also bring
    // ASENDUS_HK_NIMI, which comes from the joined head and is no column of the updated record.
    upd.refreshSql = hkPaisSelect() + QStringLiteral(" WHERE P.HK_ID = :HK_ID");
    pais.setUpdateSql(upd);
    // The key is drawn on posting, so a new head has no usable HK_ID before its post. Code that
    // needs the id, such as CopyHinnakiri, has to read it afterwards.
    pais.setGeneratorField(
        {QStringLiteral("HK_ID"), QStringLiteral("HK_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    pais.onNewRecord = [this](zq::db::DataSet& d) { quHKPaisNewRecord(d); };
    pais.beforePost = [this](zq::db::DataSet& d) { quHKPaisBeforePost(d); };
    pais.afterPost = [this](zq::db::DataSet& d) { quHKPaisAfterPost(d); };
    // Deleting shares the handler of posting, because the look-up lists go stale in the same way
    // when a head disappears.
    pais.afterDelete = [this](zq::db::DataSet& d) { quHKPaisAfterPost(d); };
    pais.afterOpen = [this](zq::db::DataSet& d) { setupHKPaisFields(d); };
    newDataSource(m_dsHKPais, pais);

    // Rules.
    m_hkKirRidSql = QStringLiteral("SELECT ") + prefixed(kHKKirColumns, QStringLiteral("K")) +
                    QStringLiteral(" FROM HK_KIR K WHERE K.HK_ID = :HK_ID ORDER BY K.JARJEKORD");
    // The statement is also kept in m_hkKirRidSql, so that the recalculation can compare it with
    // the one the set holds and put it back if the set was given another.
    zq::db::QueryDataSet& kir = newDataSet(m_quHKKIrRid, m_hkKirRidSql);
    zq::db::UpdateSql kirUpd =
        zq::db::tableUpdateSql(QStringLiteral("HK_KIR"), QString::fromLatin1(kHKKirColumns),
                               QStringLiteral("HK_KIR_ID"), zq::db::RefreshStatement::Generate);
    kir.setUpdateSql(kirUpd);
    kir.setGeneratorField(
        {QStringLiteral("HK_KIR_ID"), QStringLiteral("HK_KIR_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    kir.setMasterSource(m_dsHKPais);
    kir.beforeInsert = [this](zq::db::DataSet& d) { quHKKIrRidBeforeInsert(d); };
    kir.afterInsert = [this](zq::db::DataSet& d) { quHKKIrRidAfterInsert(d); };
    kir.afterPost = [this](zq::db::DataSet& d) { quHKKIrRidAfterPost(d); };
    kir.afterOpen = [this](zq::db::DataSet& d) {
        for (const char* f : {"KOEF", "JARJEKORD"})
            d.fieldByName(QString::fromLatin1(f)).onSetText =
                [this](zq::db::Field& field, const QString& text) { OnNumericFieldSetText(field, text); };
    };
    newDataSource(m_dsHKKIrRid, kir);

    // Prices.
    m_hkSisuSql = QStringLiteral(
        "SELECT R.HKR_ID, R.HK_ID, R.ART_ID, R.HIND, R.HK_KIR_ID, R.KASITSI_KIRJUTATUD, "
        "R.PAIS_ARVUTATUD, "
        "R.MADE, R.MADE_BY, CAST(R.HIND * (1 + COALESCE(KM.MAAR, 0) / 100) AS NUMERIC(18,2)) AS HIND_KM, "
        "KM.MAAR AS KM_MAAR, A.JOON_KOOD, A.NIMI, A.YHIK, A.ON_AKTIIVNE, G.NIMI AS GRUPP_NIMI, "
        "S.NIMI AS ALAMGRUPP_NIMI, HP.NIMI AS HANKIJA_NIMI FROM HK_RIDA R "
        "JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID "
        "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID "
        "LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = A.ART_SUB_ID "
        "LEFT JOIN ART_HANKIJAD AH ON AH.ART_ID = A.ART_ID AND AH.POHIHANKIJA = 1 "
        "LEFT JOIN PARTNER HP ON HP.PART_ID = AH.PART_ID "
        "LEFT JOIN GET_ART_KM_MAAR(A.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) KM ON 1 = 1");
    // Without the WHERE, m_hkSisuSql can serve as the base for other selections of the same
    // columns. The join to GET_ART_KM_MAAR on 1 = 1 is a left join, so an item without a VAT row
    // keeps its place with KM_MAAR null and HIND_KM equal to HIND at two decimals.
    zq::db::QueryDataSet& sisu =
        newDataSet(m_quHKSisu, m_hkSisuSql + QStringLiteral(" WHERE R.HK_ID = :HK_ID ORDER BY R.ART_ID"));
    zq::db::UpdateSql sisuUpd;
    // Writes back the price and the manual mark and nothing else; the joined names and HIND_KM are
    // for display. HIND_KM can still be typed into, but its handler turns the entry into a HIND,
    // which is what gets stored.
    sisuUpd.modifySql = QStringLiteral("UPDATE HK_RIDA SET HIND = :HIND, KASITSI_KIRJUTATUD = "
                                       ":KASITSI_KIRJUTATUD WHERE HKR_ID = :OLD_HKR_ID");
    sisu.setUpdateSql(sisuUpd);
    sisu.setMasterSource(m_dsHKPais);
    sisu.afterOpen = [this](zq::db::DataSet& d) {
        zq::db::Field& hind = d.fieldByName(QStringLiteral("HIND"));
        hind.setDisplayFormat(QStringLiteral("#,##0.0000"));
        hind.setEditFormat(QStringLiteral("#0.0000"));
        d.fieldByName(QStringLiteral("KM_MAAR")).setDisplayFormat(QStringLiteral("#0.00"));
        for (const char* f : {"KASITSI_KIRJUTATUD", "ON_AKTIIVNE"})
            d.fieldByName(QString::fromLatin1(f)).onGetText = [this](zq::db::Field& field, QString& text,
                                                                     bool display) {
                m_dm.OnBoolJahEiGetText(field, text, display);
            };
        hind.onSetText = [this](zq::db::Field& f, const QString& t) { quHKSisuHINDSetText(f, t); };
        // Whichever of the two price columns is typed into, the entry passes through HIND, and
        // this handler then recomputes HIND_KM. That keeps the pair in step without a second path.
        hind.onChange = [this](zq::db::Field& f) { quHKSisuHINDChange(f); };
        zq::db::Field& hindKm = d.fieldByName(QStringLiteral("HIND_KM"));
        hindKm.setDisplayFormat(QStringLiteral("#,##0.00"));
        hindKm.setEditFormat(QStringLiteral("#0.00"));
        // A computed column of the query is made editable here so that a price including VAT can
        // be typed; without it the onSetText handler below would have nothing to handle.
        hindKm.setReadOnly(false);
        hindKm.onSetText = [this](zq::db::Field& f, const QString& t) { quHKSisuHIND_KMSetText(f, t); };
    };

    // Look-ups.
    const QString luOrder =
        QStringLiteral(" FROM HK_PAIS ORDER BY COALESCE(HK_KASUTUSEL_KUNI, CURRENT_DATE) DESC, NIMI");
    // Sorted by end date, latest first, with an open-ended list ranked as if it ended today. A
    // list running until next year comes before the open-ended ones, and one that ended last year
    // goes after them.
    zq::db::QueryDataSet& lu = newDataSet(
        m_quHinnakiriLU, QStringLiteral("SELECT HK_ID, NIMI || ' - ' || COALESCE(VAL_KOOD, '') AS NIMI, "
                                        "VAIKIMISI_SOODUS, HK_KASUTUSEL_ALATES, HK_KASUTUSEL_KUNI") +
                             luOrder);
    zq::db::QueryDataSet& luLdok =
        newDataSet(m_quHinnakiriLULdok,
                   QStringLiteral("SELECT HK_ID, NIMI || ' - ' || COALESCE(VAL_KOOD, '') AS LISTFIELD, "
                                  "HK_KASUTUSEL_KUNI") +
                       luOrder);
    // Both queries select HK_KASUTUSEL_KUNI because the shared display handler reads it from the
    // record. The field name differs between them and is captured by value, as the handler runs
    // long after the loop has ended.
    for (auto [ds, name] : {std::pair{&lu, "NIMI"}, std::pair{&luLdok, "LISTFIELD"}}) {
        ds->setReadOnly(true);
        const QString field = QString::fromLatin1(name);
        ds->afterOpen = [this, field](zq::db::DataSet& d) {
            d.fieldByName(field).onGetText = [this](zq::db::Field& f, QString& t, bool display) {
                quHinnakiriLUNIMIGetText(f, t, display);
            };
        };
    }
}

// Called after each opening of the heads. The yes/no fields get a display handler, the dates and
// the currency get checks on typed text, and two flags get handlers that adjust the fields
// depending on them.
void TdmHinnakirjad::setupHKPaisFields(zq::db::DataSet& ds) {
    for (const char* f : {"KASUTA_VAIKIMISI", "VAIKIMISI_SOODUS", "ART_AVALIK_FILT", "FIX_HIND", "YMARDA",
                          "SHOW_COMPUTED_DISCOUNT"})
        ds.fieldByName(QString::fromLatin1(f)).onGetText = [this](zq::db::Field& field, QString& text,
                                                                  bool display) {
            m_dm.OnBoolJahEiGetText(field, text, display);
        };
    for (const char* f : {"HK_KASUTUSEL_ALATES", "HK_KASUTUSEL_KUNI", "ASENDUS_HK_ALATES"})
        ds.fieldByName(QString::fromLatin1(f)).onSetText = [this](zq::db::Field& field, const QString& text) {
            OnDateFieldSetText(field, text);
        };
    ds.fieldByName(QStringLiteral("VAL_KOOD")).onSetText = [this](zq::db::Field& field, const QString& text) {
        OnSetInputTextCheck(field, text);
    };
    ds.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).onChange = [this](zq::db::Field& f) {
        quHKPaisKASUTA_VAIKIMISIChange(f);
    };
    ds.fieldByName(QStringLiteral("VAIKIMISI_SOODUS")).onChange = [this](zq::db::Field& f) {
        quHKPaisVAIKIMISI_SOODUSChange(f);
    };
    ds.fieldByName(QStringLiteral("NIMI")).setRequired(true);
    zq::db::Field& asendus = ds.fieldByName(QStringLiteral("ASENDUS_HK_NIMI"));
    asendus.setReadOnly(true);
    // The name belongs to the joined replacement head, so it must stay out of the write to
    // HK_PAIS. To change the replacement, set ASENDUS_HK_ID.
    asendus.setUpdatable(false);
}

// --- head rules --------------------------------------------------------------

void TdmHinnakirjad::quHKPaisNewRecord(zq::db::DataSet& ds) {
    // A new list starts in the base currency valid today. CopyHinnakiri also passes through these
    // defaults and then overwrites some of them, so whatever it doesn't copy, such as
    // KASUTA_VAIKIMISI, keeps the value set here.
    ds.setValue(QStringLiteral("VAL_KOOD"), zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    ds.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 0);
    ds.setValue(QStringLiteral("VAIKIMISI_SOODUS"), 0);
    ds.setValue(QStringLiteral("ART_AVALIK_FILT"), 1);
    ds.setValue(QStringLiteral("BAASHIND_ALLIKAS"), 0);
    ds.setValue(QStringLiteral("YMARDA"), 0);
    ds.setValue(QStringLiteral("SHOW_COMPUTED_DISCOUNT"), 0);
    ds.setValue(QStringLiteral("FIX_HIND"), m_dm.Flags().HasLdrTeenus ? 1 : 0);
}

// Switching the flag on clears the two settings that the form doesn't combine with a default list.
// Switching it off leaves them cleared; earlier values are not brought back.
void TdmHinnakirjad::quHKPaisKASUTA_VAIKIMISIChange(zq::db::Field& field) {
    if (field.value().toInt() > 0) {
        field.dataSet()->setValue(QStringLiteral("FIX_HIND"), 0);
        field.dataSet()->setValue(QStringLiteral("SHOW_COMPUTED_DISCOUNT"), 0);
    }
}

// Acts when the flag is switched on and leaves SHOW_COMPUTED_DISCOUNT alone when it is switched
// off, so the user may still change that field afterwards.
void TdmHinnakirjad::quHKPaisVAIKIMISI_SOODUSChange(zq::db::Field& field) {
    if (field.value().toInt() > 0)
        field.dataSet()->setValue(QStringLiteral("SHOW_COMPUTED_DISCOUNT"), 1);
}

// Last check before a head is written. An EZQError thrown here stops the post; the other
// corrections are made silently on the record itself.
void TdmHinnakirjad::quHKPaisBeforePost(zq::db::DataSet& ds) {
    if (intValue(ds, "KASUTA_VAIKIMISI") == 1 && intValue(ds, "VAIKIMISI_SOODUS") == 1)
        throw EZQError(_("Vaikimisi hinnakiri ja soodushinnakiri peavad olema erinevad"));
    const QVariant asendus = ds.value(QStringLiteral("ASENDUS_HK_ID"));
    // Null and 0 both mean that there is no replacement. Both are stored as null, and the start
    // date goes with them, so a date never stays behind without its list.
    if (asendus.isNull() || asendus.toInt() == 0) {
        ds.setValue(QStringLiteral("ASENDUS_HK_ID"), QVariant());
        ds.setValue(QStringLiteral("ASENDUS_HK_ALATES"), QVariant());
    } else {
        // A head still without an id reads as 0 here and can't match, because a replacement of 0
        // was dealt with in the branch above.
        if (asendus.toInt() == intValue(ds, "HK_ID"))
            throw EZQError(_("Hinnakirja ei saa iseendaga asendada"));
        if (ds.value(QStringLiteral("ASENDUS_HK_ALATES")).isNull())
            throw EZQError(_("Hinnakirja asendamise alguskuupäev vajalik"));
    }
    // Repeated at posting because FIX_HIND may have been set after the discount flag was switched
    // on. A discount list is thus stored without it in whatever order the fields were filled.
    if (intValue(ds, "VAIKIMISI_SOODUS") == 1)
        ds.setValue(QStringLiteral("FIX_HIND"), 0);
}

void TdmHinnakirjad::quHKPaisAfterPost(zq::db::DataSet&) {
    // Look-ups that are closed are left closed; they read the new state when they are next opened.
    for (zq::db::QueryDataSet* lu : {m_quHinnakiriLULdok, m_quHinnakiriLU})
        if (lu->isActive())
            ReopenDataSet(*lu);
}

// Adds the end date to the shown name, for example "Hulgi - EUR (kuni ...)", and leaves open-ended
// lists as they are. The text is built for display and the field value itself does not change.
void TdmHinnakirjad::quHinnakiriLUNIMIGetText(zq::db::Field& field, QString& text, bool) {
    text = field.value().toString();
    if (zq::db::DataSet* ds = field.dataSet()) {
        const QDate kuni = ds->value(QStringLiteral("HK_KASUTUSEL_KUNI")).toDate();
        if (kuni.isValid())
            text += QStringLiteral(" (kuni ") + zq::util::DateText(kuni) + QLatin1Char(')');
    }
}

// --- rule order ----------------------------------------------------------------

// The first (and in *second the next) JARJEKORD after (or before) x in the
// current list; NAN when there is none.
double TdmHinnakirjad::nextJarjekord(bool after, double x, double* second) {
    // Reads the database and not the data set, so rules not yet posted are not seen. With orders
    // 1, 2, 3 and x = 1, looking forward gives 2 and puts 3 in *second; looking back gives NAN for
    // both. Callers have to test with std::isnan, since comparing with NAN is always false.
    zq::db::Query q(trBaasAndmed(),
                    QStringLiteral("select JARJEKORD from HK_KIR where HK_ID = :HK_ID\n") +
                        (after ? QStringLiteral("AND JARJEKORD > :X\nORDER BY JARJEKORD ASC")
                               : QStringLiteral("AND JARJEKORD < :X\nORDER BY JARJEKORD DESC")));
    q.setParam(QStringLiteral("HK_ID"), intValue(*m_quHKPais, "HK_ID"));
    q.setParam(QStringLiteral("X"), x);
    q.open();
    double first = NAN;
    if (second)
        *second = NAN;
    if (q.next()) {
        first = q.value(0).toDouble();
        if (second && q.next())
            *second = q.value(0).toDouble();
    }
    return first;
}

void TdmHinnakirjad::quHKKIrRidBeforeInsert(zq::db::DataSet& ds) {
    // Has to come first: the new rule takes its HK_ID from the head, and a new head gets that id
    // when it is posted.
    PostMasterBeforeDetailChange(ds);
    if (ds.isEmpty()) {
        m_newJarjekord = 1.0;
        return;
    }
    // The neighbours are read before the insert, because afterwards the current record is the
    // empty new one. Inserting at 2 with 3 following gives 2.5; inserting at the last rule, 3,
    // gives 4. The other rules keep their numbers, so one row is written.
    const double x = ds.value(QStringLiteral("JARJEKORD")).toDouble();
    const double next = nextJarjekord(true, x, nullptr);
    m_newJarjekord = std::isnan(next) ? x + 1.0 : (x + next) / 2.0;
}

// Carries over the number worked out in quHKKIrRidBeforeInsert through m_newJarjekord, so the two
// handlers belong together as a pair.
void TdmHinnakirjad::quHKKIrRidAfterInsert(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("JARJEKORD"), m_newJarjekord);
    if (m_quHKPais->isActive() && !m_quHKPais->isEmpty())
        ds.setValue(QStringLiteral("HK_ID"), m_quHKPais->value(QStringLiteral("HK_ID")));
}

// A post may have changed JARJEKORD, and the set shows the new order once its query has run again.
void TdmHinnakirjad::quHKKIrRidAfterPost(zq::db::DataSet&) {
    ReopenHKKirRid();
}

// Moves the current rule one place down for a positive direction and one place up for a negative
// one, by giving it a number between the next two neighbours on that side. Nothing happens when it
// already stands at the end.
void TdmHinnakirjad::MoveHKKirRida(int direction) {
    zq::db::QueryDataSet& ds = *m_quHKKIrRid;
    if (!ds.isActive() || ds.isEmpty() || direction == 0)
        return;
    const double x = ds.value(QStringLiteral("JARJEKORD")).toDouble();
    double b = NAN;
    const double a = nextJarjekord(direction > 0, x, &b);
    if (std::isnan(a))
        return;
    // A missing second neighbour is made up so that the same midpoint works at the ends. With 1,
    // 2, 3, moving 2 down finds a = 3, takes b = 5 and gives 4; moving 2 up finds a = 1, takes b =
    // 0 and gives 0.5.
    if (std::isnan(b))
        b = direction > 0 ? a + 2.0 : 0.0;
    ds.edit();
    ds.setValue(QStringLiteral("JARJEKORD"), (a + b) / 2.0);
    // Posting runs quHKKIrRidAfterPost, which reopens the set in its new order and returns to this
    // same rule.
    ds.post();
}

void TdmHinnakirjad::ReopenHKKirRid() {
    zq::db::QueryDataSet& ds = *m_quHKKIrRid;
    if (!ds.isActive() || ds.isEmpty())
        return;
    // The post comes back into this method through quHKKIrRidAfterPost. By then the set is no
    // longer being edited, so the nesting ends after one level.
    if (ds.isEditing())
        ds.post();
    // Read after the post, since a new rule gets its HK_KIR_ID there; taken earlier, the locate
    // below would have no id to find.
    const QVariant id = ds.value(QStringLiteral("HK_KIR_ID"));
    ds.disableControls();
    try {
        ds.close();
        ds.open();
        ds.locate(QStringLiteral("HK_KIR_ID"), id);
    } catch (...) {
        // The controls are switched on again on both ways out; otherwise a failed opening would
        // leave the grid frozen.
        ds.enableControls();
        throw;
    }
    ds.enableControls();
}

// --- manual prices -------------------------------------------------------------

int TdmHinnakirjad::CountKasitsiHinnad(int hkId, const QString& cond, const QString& ext) {
    // ext goes between the table and the WHERE, which makes room for joins, and cond is bracketed
    // so that an OR inside it can't reach past the list's own condition. Both are put in as SQL
    // text, and a join must not make KASITSI_KIRJUTATUD or HK_ID ambiguous.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM HK_RIDA ") + ext +
                  QStringLiteral(" WHERE KASITSI_KIRJUTATUD = 1 AND HK_ID = :HK_ID");
    if (!cond.isEmpty())
        sql += QStringLiteral("\nAND (") + cond + QLatin1Char(')');
    return zq::db::selectValue(trBaasAndmed(), sql, {{QStringLiteral("HK_ID"), hkId}}).toInt();
}

bool TdmHinnakirjad::hkYmarda() {
    return m_quHKPais->isActive() && !m_quHKPais->isEmpty() && intValue(*m_quHKPais, "YMARDA") == 1;
}

// Common end of both price columns. The value is brought to four decimals and compared as a
// decimal, so typing 12.5 over a stored 12.5000 changes nothing and does not turn a calculated
// price into a manual one.
void TdmHinnakirjad::storeTypedHind(zq::db::DataSet& ds, double value) {
    if (hkYmarda())
        value = RoundBank(value);
    const QVariant old = ds.value(QStringLiteral("HIND"));
    const zq::Decimal typed = zq::Decimal::fromDouble(value, 4);
    if (old.isNull() || zq::Decimal::fromVariant(old) != typed) {
        // Setting HIND also runs quHKSisuHINDChange, which updates the price with VAT.
        ds.setValue(QStringLiteral("HIND"), typed.toVariant());
        ds.setValue(QStringLiteral("KASITSI_KIRJUTATUD"), 1);
    }
}

void TdmHinnakirjad::quHKSisuHINDSetText(zq::db::Field& field, const QString& text) {
    const QString t = text.trimmed();
    // Typed text goes through EvalNumberText, while empty text counts as price 0. Over any other
    // price that is a change, so the row becomes manual.
    storeTypedHind(*field.dataSet(), t.isEmpty() ? 0.0 : EvalNumberText(t));
}

void TdmHinnakirjad::quHKSisuHIND_KMSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString t = text.trimmed();
    const double withVat = t.isEmpty() ? 0.0 : EvalNumberText(t);
    const double maar = ds.value(QStringLiteral("KM_MAAR")).toDouble();
    // Takes the VAT out before storing: 10 typed at a rate of 22 gives 10 / 1.22 = 8.1967, and
    // quHKSisuHINDChange then shows 8.1967 * 1.22 as 10.00 again. A null rate reads as 0 and
    // leaves the amount as typed.
    storeTypedHind(ds, withVat / (1.0 + maar / 100.0));
}

void TdmHinnakirjad::quHKSisuHINDChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    const double hind = zq::Decimal::fromVariant(field.value()).value_or(zq::Decimal()).toDouble();
    const double maar = ds.value(QStringLiteral("KM_MAAR")).toDouble();
    // Uses the same formula as the select, so an edited row shows what a reopened one would, apart
    // from how ties are rounded. A null price counts as 0.
    ds.setValue(QStringLiteral("HIND_KM"),
                zq::Decimal::fromDouble(RoundBank(hind * (1.0 + maar / 100.0)), 2).toVariant());
}

// The work stands or falls whole: it runs under a savepoint, so that a
// failure takes back all of it and only it, and is committed (retaining)
// when it succeeds.
void TdmHinnakirjad::runHKWork(const std::function<void()>& fn) {
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    {
        // The inner block ends the savepoint before the commit that follows. When fn throws,
        // release is not reached and the exception passes on to the caller past both commits.
        zq::db::SavepointScope work(tr);
        fn();
        work.release();
    }
    // The module's open transaction keeps its cursors.
    if (scope.ownsTransaction())
        scope.commit();
    else
        tr.commitRetaining();
}

// --- copy and replacement ------------------------------------------------------

bool TdmHinnakirjad::CopyHinnakiri(bool copyManual, double koef) {
    // Returns false when there is no saved head to copy and throws when the copy fails. On success
    // the new list is left as the current head.
    zq::db::QueryDataSet& pais = *m_quHKPais;
    if (!pais.isActive() || pais.isEmpty() || intValue(pais, "HK_ID") == 0)
        return false;
    zq::db::Transaction& tr = trBaasAndmed();
    if (pais.isEditing())
        pais.post();
    // Makes earlier changes final first, so that the rollback in the error branch takes back the
    // copy and not the user's own edits.
    tr.commitRetaining();
    const int oldId = intValue(pais, "HK_ID");
    const bool ymarda = intValue(pais, "YMARDA") == 1;
    // Gathered before the append, which makes the new empty record the current one. The validity
    // dates and the replacement are left out, so the copy starts without them.
    QVariantMap copied;
    for (const char* f : {"VAL_KOOD", "ART_AVALIK_FILT", "VAIKIMISI_SOODUS", "BAASHIND_ALLIKAS", "FIX_HIND",
                          "YMARDA", "SHOW_COMPUTED_DISCOUNT"})
        copied.insert(QString::fromLatin1(f), pais.value(QString::fromLatin1(f)));
    const QString nimi = QStringLiteral("KOOPIA ") + pais.value(QStringLiteral("NIMI")).toString();
    bool posted = false;
    try {
        pais.append();
        pais.setValue(QStringLiteral("NIMI"), nimi.left(100));
        for (auto it = copied.cbegin(); it != copied.cend(); ++it)
            pais.setValue(it.key(), it.value());
        pais.post();
        posted = true;
        // The generator gives the id on posting, so it can't be read any earlier; the rules and
        // the prices below both hang on it.
        const int newId = intValue(pais, "HK_ID");
        // JARJEKORD is taken over unchanged, so the rules of the copy run in the same order. Each
        // gets its own HK_KIR_ID from the generator.
        zq::db::Query rules(
            tr, QStringLiteral(
                    "INSERT INTO HK_KIR (HK_KIR_ID, HK_ID, JARJEKORD, ART_KOOD_FILT, GRUP_FILT, ALAMG_FILT, "
                    "KOEF, TUNNUS_SONA, HINNA_FILTER, HANKJA_FILTER, VALEM, YHIKU_FILTER, BAAS_ART_FILT) "
                    "SELECT GEN_ID(HK_KIR_ID_GEN, 1), :N, JARJEKORD, ART_KOOD_FILT, GRUP_FILT, ALAMG_FILT, "
                    "KOEF, TUNNUS_SONA, HINNA_FILTER, HANKJA_FILTER, VALEM, YHIKU_FILTER, BAAS_ART_FILT "
                    "FROM HK_KIR where HK_ID = :H"));
        rules.setParam(QStringLiteral("N"), newId);
        rules.setParam(QStringLiteral("H"), oldId);
        rules.execute();
        if (copyManual) {
            QString e = QStringLiteral("HIND");
            // A factor of 1 copies the prices untouched, without rounding even when YMARDA is set.
            // Otherwise 10 with a factor of 1.1 becomes 11, and :K exists in the statement in this
            // case alone, which is why it is bound under the same test.
            if (koef != 1.0) {
                e += QStringLiteral(" * CAST(:K AS DOUBLE PRECISION)");
                if (ymarda)
                    e = QStringLiteral("ROUNDCENT(") + e + QLatin1Char(')');
            }
            // Calculated prices stay behind, since the copied rules can produce them again.
            // HK_KIR_ID 0 says that no rule stands behind the copied price.
            zq::db::Query rows(
                tr, QStringLiteral("insert into HK_RIDA (HK_ID, HIND, KASITSI_KIRJUTATUD, ART_ID, "
                                   "HK_KIR_ID) select :N, ") +
                        e +
                        QStringLiteral(", KASITSI_KIRJUTATUD, ART_ID, 0 from HK_RIDA where HK_ID = :H "
                                       "and KASITSI_KIRJUTATUD=1"));
            rows.setParam(QStringLiteral("N"), newId);
            rows.setParam(QStringLiteral("H"), oldId);
            if (koef != 1.0)
                rows.setParam(QStringLiteral("K"), koef);
            rows.execute();
        }
        tr.commitRetaining();
    } catch (...) {
        // An unposted head is dropped before the rollback, so that the set is not left editing a
        // record that will not be saved.
        if (pais.isEditing())
            pais.cancel();
        if (tr.isActive())
            tr.rollbackRetaining();
        // Once posted, the new head is still shown in the set although the rollback removed it
        // from the database. Reopening drops it, and the user returns to the list the copy was
        // made from.
        if (posted) {
            ReopenDataSet(pais);
            pais.locate(QStringLiteral("HK_ID"), oldId);
        }
        throw;
    }
    return true;
}

// Moves at once, whatever ASENDUS_HK_ALATES says, so the moment of the call decides. A second call
// finds no rows with the old id and changes nothing.
void TdmHinnakirjad::ApplyHinnakirjaAsendus() {
    zq::db::QueryDataSet& pais = *m_quHKPais;
    if (!pais.isActive() || pais.isEmpty())
        return;
    const QVariant asendus = pais.value(QStringLiteral("ASENDUS_HK_ID"));
    if (asendus.isNull() || asendus.toInt() == 0)
        return;
    const int hkId = intValue(pais, "HK_ID");
    // Partners and contracts are moved in one unit of work; otherwise a failure in the second
    // statement could leave partners on the new list and contracts on the old.
    runHKWork([&] {
        for (const char* sql : {"UPDATE PARTNER SET DEF_HK_ID = :A WHERE DEF_HK_ID = :H",
                                "UPDATE LEPING SET HK_ID = :A WHERE HK_ID = :H"}) {
            zq::db::Query q(trBaasAndmed(), QString::fromLatin1(sql));
            q.setParam(QStringLiteral("A"), asendus.toInt());
            q.setParam(QStringLiteral("H"), hkId);
            q.execute();
        }
    });
}

} // namespace zq::ledger::pricelists
