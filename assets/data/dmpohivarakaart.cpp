/*
 * Loads one fixed asset and its components into memory, lets a caller change a fixed set of
 * columns, and writes them back. Open reads through load and leaves the card Saved; StartEdit must
 * come before setValue and Save, and Cancel simply opens the asset again. Reads and writes here
 * run on the main data module's trPohiVarad transaction, which may already be active, so Save and
 * Delete commit it with its context retained. The listener is told last, once memory matches the
 * database. Calculated figures come from the PV_SUMMAD and PV_KOMP_SUMMAD procedures and are not
 * written back.
 */
#include "assets/data/dmpohivarakaart.h"

#include "assets/data/dmpohivarad.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::assets {

using zq::util::_;
using zq::util::EZQError;

namespace {

// The order matters: load joins these names into its SELECT and reads the results back by
// position, from 3 onward. A name added here must exist in the output of PV_KOMP_SUMMAD.
const QStringList kSums = {QStringLiteral("SOETUSM_KUUP"),          QStringLiteral("ARVEL_KUNI"),
                           QStringLiteral("SOETUSMAKSUMUS"),        QStringLiteral("AMORT_SOETUSEKS"),
                           QStringLiteral("ARV_AMORT_RAHA"),        QStringLiteral("JAAKVAARTUS"),
                           QStringLiteral("JAAKVAARTUS_KUUP"),      QStringLiteral("TURUVAARTUS"),
                           QStringLiteral("KOGURESURSS"),           QStringLiteral("EELDATAV_JAAK_VAARTUS"),
                           QStringLiteral("AMORDI_MAAR"),           QStringLiteral("KASULIK_ELUIGA"),
                           QStringLiteral("AMORT_SOETUS_RESURSS"),  QStringLiteral("ARV_AMORT_RESURSS"),
                           QStringLiteral("ARV_AMORT_RESURSS_TEG"), QStringLiteral("JAAKVAARTUS_RESURSIS"),
                           QStringLiteral("TURUVAARTUS_KUUP"),      QStringLiteral("VIIMATI_MUUDETUD")};

// The component columns read besides the editable ones.
const QStringList kKompInfo = {QStringLiteral("ARVUTATUD_KUNI"), QStringLiteral("LIKVIDEERIMISE_AEG")};

// What the card shows of the asset's state at today: PV_SUMMAD's columns.
const QStringList kAssetSums = {QStringLiteral("ARVEL_ALATES"),           QStringLiteral("ARVEL_KUNI"),
                                QStringLiteral("RESURSI_YHIK"),           QStringLiteral("RES_KULU_SISEST"),
                                QStringLiteral("HINDAMISE_MEETOD"),       QStringLiteral("SOETUSMAKSUMUS_K"),
                                QStringLiteral("AMORT_SOETUSEKS_K"),      QStringLiteral("ARV_AMORT_RAHA_K"),
                                QStringLiteral("JAAKVAARTUS_K"),          QStringLiteral("TURUVAARTUS_K"),
                                QStringLiteral("EELDATAV_JAAK_VAARTUS_K")};

// Codes are compared and tested for emptiness through this, so padded database text such as "AB  "
// equals "AB", and a null becomes an empty string.
QString trimmed(const QVariant& v) {
    return v.toString().trimmed();
}

// An empty text is stored as no value.
QVariant emptyAsNull(const QVariant& v) {
    // Only a string made of nothing but spaces turns into null. Numbers pass through, so a 0 stays
    // 0, and text with content keeps its outer spaces.
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty() ? QVariant() : v;
}

} // namespace

TdmPohiVaraKaart::TdmPohiVaraKaart(TdmPohiVarad& pohiVarad, TPohiVaraMuutusListener* muutus)
    : m_pohiVarad(pohiVarad)
    , m_muutus(muutus) {}

// This one list drives the SELECT in load, the UPDATE in Save and the check in setValue, so a
// column added here becomes readable, editable and stored at once. It must be a real column of
// POHIVARA. The names go straight into SQL text, so they must stay fixed literals.
const QStringList& TdmPohiVaraKaart::editableColumns() {
    static const QStringList columns = {QStringLiteral("PV_NIMI"),
                                        QStringLiteral("PV_NIMI_2"),
                                        QStringLiteral("PV_KIRJELDUS"),
                                        QStringLiteral("PV_GR_KOOD"),
                                        QStringLiteral("AMORT_TEH_LIIK"),
                                        QStringLiteral("YH_TEH_LIIK"),
                                        QStringLiteral("AMORDI_KULUKONTO"),
                                        QStringLiteral("YH_KULUKONTO"),
                                        QStringLiteral("YH_TULUKONTO"),
                                        QStringLiteral("PV_AKTIVAKONTO"),
                                        QStringLiteral("PV_KONTRAAKTIVAKONTO"),
                                        QStringLiteral("JOON_KOOD"),
                                        QStringLiteral("MARK"),
                                        QStringLiteral("MUDEL"),
                                        QStringLiteral("SEERIANUMBER"),
                                        QStringLiteral("LEPING_ID"),
                                        QStringLiteral("PROJEKT_ID"),
                                        QStringLiteral("OBJKL_KOOD"),
                                        QStringLiteral("ESMANE_ARVEL_ALATES"),
                                        QStringLiteral("TOOTMISKUUP"),
                                        QStringLiteral("ADDITIONAL_CODE"),
                                        QStringLiteral("OMANIK_PART_ID"),
                                        QStringLiteral("KASUTAJA_PART_ID"),
                                        QStringLiteral("KASUTAJA_PART_KOHT_ID"),
                                        QStringLiteral("KASUTAJA_ALGUSKUUP"),
                                        QStringLiteral("KASUTAJA_LOPPKUUP"),
                                        QStringLiteral("ART_ID"),
                                        QStringLiteral("STORAGE_ADDRESS_ID"),
                                        QStringLiteral("STORAGE_WAREHOUSE_ID"),
                                        QStringLiteral("ALLKONTO_NUMBER"),
                                        QStringLiteral("VALINE_VARA"),
                                        QStringLiteral("VAJAB_TAPSUSTUST")};
    return columns;
}

// Save writes these from a component's fields map, and load appends kKompInfo after them for
// reading only. A change a caller makes to a kKompInfo column in memory is therefore not stored.
const QStringList& TdmPohiVaraKaart::editableKomponendiColumns() {
    static const QStringList columns = {QStringLiteral("ALLKONTO_NUMBER"), QStringLiteral("LEPING_ID"),
                                        QStringLiteral("PROJEKT_ID"), QStringLiteral("OBJKL_KOOD"),
                                        QStringLiteral("AMORT_ALATES")};
    return columns;
}

void TdmPohiVaraKaart::Open(int pvId) {
    m_pvId = pvId;
    // Depreciation acts are hidden again for each opened asset. Cancel comes through here too, so
    // it also resets this choice.
    m_ajaluguAmort = false;
    load();
    // Reached only when load succeeded; an unknown id throws before the state changes.
    m_state = TPvAktState::Saved;
}

// Reads into local variables and moves them to the members at the very end, so a read that fails
// halfway leaves the earlier asset and components in place. It does not touch m_state, which lets
// Refresh and Save share it.
void TdmPohiVaraKaart::load() {
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // The LEFT JOIN on 1=1 keeps the asset row even when PV_SUMMAD returns nothing; its
        // figures are then null. AP_NIMI is looked up by the asset's own principle first and by
        // its group's when that is null.
        zq::db::Query q(
            tr, QStringLiteral(
                    "SELECT P.%1, PVS.AP_KOOD, PVS.AP_KOOD_GR, PVS.%2, (SELECT A.NIMI FROM ARTIKKEL A "
                    "WHERE A.ART_ID = P.ART_ID), (SELECT M.AP_NIMI FROM AMORDI_POHIMOTE M WHERE M.AP_KOOD = "
                    "COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR)) FROM POHIVARA P LEFT JOIN "
                    "PV_SUMMAD(P.PV_ID, NULL, NULL, 1, NULL) PVS ON 1=1 WHERE P.PV_ID = "
                    ":PV_ID")
                    .arg(editableColumns().join(QStringLiteral(", P.")), kAssetSums.join(u", PVS.")));
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        q.open();
        if (!q.next())
            throw EZQError(_("Ei leia põhivara %1").arg(m_pvId));
        QVariantMap asset;
        // Results are read by position. With 32 editable columns, 0 to 31 are those, 32 and 33 the
        // two principle codes, 34 to 44 the 11 kAssetSums, 45 the article's name and 46 the
        // principle's name. A change to the SELECT must shift these offsets as well.
        const int n = int(editableColumns().size());
        for (int i = 0; i < n; ++i)
            asset.insert(editableColumns()[i], q.value(i));
        asset.insert(QStringLiteral("AP_KOOD"), q.value(n));
        asset.insert(QStringLiteral("AP_KOOD_GR"), q.value(n + 1));
        for (int i = 0; i < kAssetSums.size(); ++i)
            asset.insert(kAssetSums[i], q.value(n + 2 + i));
        // The article's name beside its code, read-only.
        asset.insert(QStringLiteral("ART_NIMI"), q.value(n + 2 + int(kAssetSums.size())));
        // The principle in force (the asset's own, else its group's) by its name.
        asset.insert(QStringLiteral("AP_NIMI"), q.value(n + 3 + int(kAssetSums.size())));

        std::vector<TPvKomponent> components;
        // Ordering by id gives the components a stable order between loads. As above, the join
        // keeps a component for which the procedure returns no row.
        zq::db::Query k(tr,
                        QStringLiteral("SELECT K.PV_KOMP_ID, K.PVK_NIMI, K.PVK_NIMI_2, S.%1, K.%2 FROM "
                                       "POHIVARA_KOMPONENT K LEFT JOIN PV_KOMP_SUMMAD(K.PV_KOMP_ID, NULL, 0, "
                                       "NULL) S ON 1=1 WHERE K.PV_ID = :PV_ID ORDER BY K.PV_KOMP_ID")
                            .arg(kSums.join(QStringLiteral(", S.")),
                                 (editableKomponendiColumns() + kKompInfo).join(u", K.")));
        k.setParam(QStringLiteral("PV_ID"), m_pvId);
        k.open();
        while (k.next()) {
            TPvKomponent c;
            c.id = k.value(0).toInt();
            c.pvkNimi = k.value(1).toString();
            c.pvkNimi2 = k.value(2).toString();
            for (int i = 0; i < kSums.size(); ++i)
                c.sums.insert(kSums[i], k.value(3 + i));
            // Must be the same concatenation as in the SELECT. The 3 identity columns and 18 sums
            // come first, so these fields start at position 21.
            const QStringList own = editableKomponendiColumns() + kKompInfo;
            for (int i = 0; i < own.size(); ++i)
                c.fields.insert(own[i], k.value(3 + int(kSums.size()) + i));
            components.push_back(std::move(c));
        }
        // Remembered so that setValue can tell a storage place left as it was read from one chosen
        // during this edit.
        m_storedAddress = asset.value(QStringLiteral("STORAGE_ADDRESS_ID"));
        m_asset = std::move(asset);
        m_components = std::move(components);
    });
}

void TdmPohiVaraKaart::StartEdit() {
    if (m_state != TPvAktState::Saved)
        throw EZQError(_("Põhivara kaart ei ole avatud"));
    m_state = TPvAktState::Editing;
}

// Changes memory only; nothing reaches the database before Save. Components are not edited through
// here: a caller changes them directly through components().
void TdmPohiVaraKaart::setValue(const QString& column, const QVariant& value) {
    if (m_state != TPvAktState::Editing)
        throw EZQError(_("Põhivara kaarti saab muuta ainult muutmise ajal"));
    if (!editableColumns().contains(column))
        throw EZQError(_("Põhivara väli %1 ei ole muudetav").arg(column));
    // A storage place belongs to its warehouse: another warehouse leaves
    // the asset without one, unless the place was chosen anew with it.
    const QString address = QStringLiteral("STORAGE_ADDRESS_ID");
    // Say the asset was read with warehouse 3 and place 12. Setting warehouse 5 clears place 12,
    // because it is still the stored one. If place 40 was set first, it differs from the stored 12
    // and survives the change of warehouse. Setting the same warehouse again clears nothing.
    if (column == QLatin1String("STORAGE_WAREHOUSE_ID") && trimmed(value) != trimmed(m_asset.value(column)) &&
        trimmed(m_asset.value(address)) == trimmed(m_storedAddress))
        m_asset.insert(address, QVariant());
    m_asset.insert(column, value);
}

// Writes the whole set of editable columns, changed or not, then the components, in one
// transaction scope. The state and name checks come first, so a refusal there touches no data.
void TdmPohiVaraKaart::Save() {
    if (m_state != TPvAktState::Editing)
        throw EZQError(_("Põhivara kaardil pole salvestamata muudatusi"));
    if (trimmed(m_asset.value(QStringLiteral("PV_NIMI"))).isEmpty())
        throw EZQError(_("Põhivara nimi puudub"));
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        QStringList set;
        // Each parameter bears its column's name, so the loop below can bind by the same list and
        // the two cannot drift apart.
        for (const QString& c : editableColumns())
            set << c + QStringLiteral(" = :") + c;
        zq::db::Query q(tr,
                        QStringLiteral("UPDATE POHIVARA SET %1 WHERE PV_ID = :PV_ID").arg(set.join(u", ")));
        for (const QString& c : editableColumns()) {
            const QVariant v = m_asset.value(c);
            q.setParam(c, emptyAsNull(v));
        }
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        q.execute();
        QStringList kompSet;
        for (const QString& c : editableKomponendiColumns())
            kompSet << c + QStringLiteral(" = :") + c;
        // The condition on PV_ID keeps a component that belongs to another asset from being
        // changed, even if its id got into the list.
        zq::db::Query k(tr,
                        QStringLiteral("UPDATE POHIVARA_KOMPONENT SET PVK_NIMI = :N, PVK_NIMI_2 = :N2, %1 "
                                       "WHERE PV_KOMP_ID = :K AND PV_ID = :PV_ID")
                            .arg(kompSet.join(u", ")));
        // One prepared statement serves all components, so each pass has to set each parameter
        // again, nulls included; otherwise a value of the previous component would carry over.
        for (const TPvKomponent& c : m_components) {
            if (c.pvkNimi.trimmed().isEmpty())
                throw EZQError(_("Põhivara komponendi nimi puudub"));
            k.setParam(QStringLiteral("N"), c.pvkNimi.trimmed());
            k.setParam(QStringLiteral("N2"),
                       c.pvkNimi2.trimmed().isEmpty() ? QVariant() : QVariant(c.pvkNimi2));
            // A column absent from the map gives an invalid QVariant, which is stored as null.
            for (const QString& col : editableKomponendiColumns())
                k.setParam(col, emptyAsNull(c.fields.value(col)));
            k.setParam(QStringLiteral("K"), c.id);
            k.setParam(QStringLiteral("PV_ID"), m_pvId);
            k.execute();
        }
    });
    // A look-up of a field may have started the transaction the card runs
    // on; the saved card is committed all the same, keeping its context.
    if (tr.isActive())
        tr.commitRetaining();
    m_state = TPvAktState::Saved;
    // Read again because the calculated figures and the names looked up may depend on what was
    // just saved. This also renews m_storedAddress for the next edit.
    load();
    toldChanged(m_pvId);
}

// Does nothing unless an edit is under way, so calling it on a saved or closed card is harmless.
void TdmPohiVaraKaart::Cancel() {
    if (m_state == TPvAktState::Editing)
        Open(m_pvId);
}

// Works from the Saved and the Editing state alike; unsaved changes are dropped with the asset. On
// a closed card it returns without a word.
void TdmPohiVaraKaart::Delete() {
    if (m_state == TPvAktState::Closed)
        return;
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // The count has no condition on DELETED, so an act that is merely marked deleted blocks
        // the deletion too.
        if (zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_ID = :PV_ID"),
                                {{QStringLiteral("PV_ID"), m_pvId}})
                .toInt() > 0)
            throw EZQError(_("Põhivara ei saa kustutada: sellel on akte"));
        zq::db::Query q(tr, QStringLiteral("DELETE FROM POHIVARA WHERE PV_ID = :PV_ID"));
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        q.execute();
    });
    if (tr.isActive())
        tr.commitRetaining();
    // By the time the listener runs, the card is closed and its data cleared, so the id is all
    // that it is given.
    const int id = m_pvId;
    m_state = TPvAktState::Closed;
    m_asset.clear();
    m_components.clear();
    toldChanged(id);
}

// Works from the values in memory, so a type or group changed on the card counts before it is
// saved. Kinds outside 1 to 4 give an empty text without any look-up. Kinds 1 and 3 have no
// override and go straight to the default.
QString TdmPohiVaraKaart::GetAktiTehLiik(int liik, bool warn) {
    if (liik < 1 || liik > 4)
        return {};
    QString result;
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    const QString grupp = trimmed(m_asset.value(QStringLiteral("PV_GR_KOOD")));
    // The column name cannot be a bound parameter, so it is put into the SQL text; both callers
    // pass a literal. The group code is data and is bound.
    auto groupValue = [&](const char* column) {
        return zq::db::inTransaction(tr, [&] {
            return trimmed(
                zq::db::selectValue(tr,
                                    QStringLiteral("SELECT %1 FROM POHIVARA_GRUPP WHERE PV_GR_KOOD = :G")
                                        .arg(QLatin1String(column)),
                                    {{QStringLiteral("G"), grupp}}));
        });
    };
    if (liik == int(PvAktiLiik::Umberhindlus)) {
        result = trimmed(m_asset.value(QStringLiteral("YH_TEH_LIIK")));
        if (result.isEmpty() && !grupp.isEmpty())
            result = groupValue("YH_TEH_LIIK");
    } else if (liik == int(PvAktiLiik::Amort)) {
        result = trimmed(m_asset.value(QStringLiteral("AMORT_TEH_LIIK")));
        if (result.isEmpty() && !grupp.isEmpty())
            result = groupValue("AMORT_TEH_LIIK");
        if (result.isEmpty()) {
            // The principle codes are not editable here, so they are those of the last load. The
            // asset's own code wins and the group's is used only when it is blank.
            QString ap = trimmed(m_asset.value(QStringLiteral("AP_KOOD")));
            if (ap.isEmpty())
                ap = trimmed(m_asset.value(QStringLiteral("AP_KOOD_GR")));
            if (!ap.isEmpty())
                result = zq::db::inTransaction(tr, [&] {
                    return trimmed(zq::db::selectValue(
                        tr, QStringLiteral("SELECT AMORT_TEH_LIIK FROM AMORDI_POHIMOTE WHERE AP_KOOD = :A"),
                        {{QStringLiteral("A"), ap}}));
                });
        }
    }
    // The flag warn matters only here, when the asset, its group and its principle gave nothing.
    if (result.isEmpty())
        result = m_pohiVarad.GetAktiTehLiik(liik, warn);
    return result;
}

} // namespace zq::assets
