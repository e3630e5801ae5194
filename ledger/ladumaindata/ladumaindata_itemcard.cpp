// What the item card needs of the item register beyond the rules of the
// row itself: the copy of an item under a free code with its own details,
// the rows of its VAT history added or changed from a chosen rate, the
// base item's groups in a sub-item, the names shown beside the codes and
// the dropping of a changed item from the document engines' caches.
#include "core/db/dataset.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

using namespace zq::util;

namespace zq::ledger {

namespace {

// Bound on the numbers StoreArtCopy tries: a source A10 gives A10_0, A10_1 and so on up to A10_999
// before it gives up.
constexpr int kCopyAttempts = 1000;

// The written columns of the current row, the named ones left out.
QVariantMap rowValues(const zq::db::DataSet& ds, const QStringList& without) {
    QVariantMap row;
    for (zq::db::Field* f : ds.fieldList()) {
        // Read-only helper columns such as joined names are not updatable and drop out here, so a
        // copy carries just what its own insert can store. The names in without are matched in
        // either letter case.
        if (!f->isData() || !f->isUpdatable() || without.contains(f->fieldName(), Qt::CaseInsensitive))
            continue;
        row.insert(f->fieldName(), f->value());
    }
    return row;
}

// Reads the item's own detail rows into memory, so that they outlive the move to the new item. An
// inactive dataset is opened and stays open; artId must come trimmed, since the row's code is
// trimmed before the comparison.
std::vector<QVariantMap> detailRows(zq::db::QueryDataSet& ds, const QString& artId,
                                    const QStringList& without) {
    std::vector<QVariantMap> rows;
    if (!ds.isActive())
        ds.open();
    // The scan moves the cursor through the whole list. The controls are switched on again on both
    // ways out, else the windows bound to the dataset would stay frozen after a failure.
    ds.disableControls();
    try {
        for (ds.first(); !ds.eof(); ds.next())
            // A sub-item's list shows its base item's values too: only its own go.
            if (ds.value(QStringLiteral("ART_ID")).toString().trimmed() == artId)
                rows.push_back(rowValues(ds, without));
        ds.first();
    } catch (...) {
        ds.enableControls();
        throw;
    }
    ds.enableControls();
    return rows;
}

// Recognises the refusal by the name of the database exception, looked for in the message and in
// the detail, so that PostArtKMMaar can put a readable text in its place.
bool isOverlapRefusal(const EZQError& e) {
    static const QString name = QStringLiteral("E_ART_KM_RIIGI_KATTUMINE");
    return e.message().contains(name, Qt::CaseInsensitive) || e.detail().contains(name, Qt::CaseInsensitive);
}

} // namespace

void TdmLaduMainData::ForgetCachedMasterData(int kind, const QString& key) {
    m_partners.ForgetCachedMasterData(kind, key);
}

// Runs from the change handler of BAAS_ART_ID, which is silent during the before-post work. An
// empty or unknown base item leaves the groups already in the row as they are.
void TdmLaduMainData::quArtiklidBaasArtIdChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString baas = field.value().toString().trimmed();
    if (baas.isEmpty())
        return;
    zq::db::Query q(trBaasAndmed(),
                    QStringLiteral("SELECT A.ART_G_ID, G.NIMI, A.ART_SUB_ID, S.NIMI FROM ARTIKKEL A "
                                   "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID "
                                   "LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = A.ART_SUB_ID "
                                   "WHERE A.ART_ID = :ART_ID"));
    q.setParam(QStringLiteral("ART_ID"), baas);
    q.open();
    if (!q.next())
        return;
    const QVariant grupp = q.value(0), gruppNimi = q.value(1), sub = q.value(2), subNimi = q.value(3);
    q.close();
    // The null test stands beside the comparison because a null variant can compare equal to an
    // empty or zero value, and the field would then keep the wrong one of the two.
    const auto setIfOther = [&ds](const char* name, const QVariant& v) {
        const QString f = QString::fromLatin1(name);
        if (ds.value(f) != v || ds.value(f).isNull() != v.isNull())
            ds.setValue(f, v.isNull() ? QVariant() : v);
    };
    // The group first: its change clears the subgroup.
    setIfOther("ART_G_ID", grupp);
    setIfOther("ART_G_NIMI", gruppNimi);
    setIfOther("ART_SUB_ID", sub);
    setIfOther("ART_SUB_NIMI", subNimi);
}

// Looks up the name for one code of the card. The field name picks one of the fixed statements and
// does not get into the SQL itself; the code is bound. A blank code or a field not listed here
// gives an empty string.
QString TdmLaduMainData::GetArtCardName(const QString& fieldName, const QVariant& code) {
    const QString key = code.toString().trimmed();
    if (key.isEmpty())
        return {};
    const QString f = fieldName.toUpper();
    if (f == QLatin1String("RIIGI_KOOD_P"))
        return m_dm.GetRiigiNimi(key);
    if (f == QLatin1String("KN_YHIK_KOOD"))
        return m_dm.classifiers().GetCnMootyhik(key);
    QString sql;
    if (f == QLatin1String("CN8"))
        sql = QStringLiteral("SELECT NIMI FROM CN8_KOOD WHERE CN8 = :KOOD");
    else if (f == QLatin1String("ART_G_ID_2"))
        sql = QStringLiteral("SELECT NIMI FROM ART_GRUPP_2 WHERE ART_G_ID = :KOOD");
    else if (f == QLatin1String("ART_G_ID_3"))
        sql = QStringLiteral("SELECT NIMI FROM ART_GRUPP_3 WHERE ART_G_ID = :KOOD");
    else
        return {};
    return zq::db::selectValue(trBaasAndmed(), sql, {{QStringLiteral("KOOD"), key}}).toString().trimmed();
}

// First half of a copy: takes the current item and its details into memory. It has to finish
// before StoreArtCopy appends, because the append leaves the source row.
TdmLaduMainData::TArtCopy TdmLaduMainData::ReadArtCopy(const TArtCopyDetails& details) {
    zq::db::QueryDataSet& items = quArtiklid();
    OpenArtDetails();
    TArtCopy copy;
    copy.sourceId = items.value(QStringLiteral("ART_ID")).toString().trimmed();
    // The code and both barcodes identify one item and must not be repeated in the copy; SYS_ART
    // would lock the copy against editing through CheckSysArt.
    copy.item = rowValues(items, {QStringLiteral("ART_ID"), QStringLiteral("JOON_KOOD"),
                                  QStringLiteral("JOON_KOOD_2"), QStringLiteral("SYS_ART")});
    copy.values = detailRows(details.values, copy.sourceId,
                             {QStringLiteral("ART_VAR_VALUE_ID"), QStringLiteral("ART_ID")});
    copy.places = detailRows(details.places, copy.sourceId,
                             {QStringLiteral("ART_LAOKOHAD_ID"), QStringLiteral("ART_ID")});
    // The supplier's own codes belong to the source item.
    copy.suppliers = detailRows(details.suppliers, copy.sourceId,
                                {QStringLiteral("ART_HANKIJAD_ID"), QStringLiteral("ART_ID"),
                                 QStringLiteral("PART_ART_EAN"), QStringLiteral("PART_ART_ID")});
    copy.recipe = detailRows(details.recipe, copy.sourceId,
                             {QStringLiteral("ART_RETSEPT_ID"), QStringLiteral("ART_ID")});
    return copy;
}

// Second half of a copy: appends the item, finds it a free code by trying to post, then stores the
// details. The details come last because their rows need the posted item.
void TdmLaduMainData::StoreArtCopy(const TArtCopy& copy, const TArtCopyDetails& details) {
    zq::db::QueryDataSet& items = quArtiklid();
    CopyFromArtId = copy.sourceId;
    items.append();
    // The map runs in the order of the names, so ART_G_ID is set before ART_SUB_ID, which the
    // group's change handler clears. In the opposite order the copy would lose its subgroup.
    for (auto it = copy.item.begin(); it != copy.item.end(); ++it)
        if (zq::db::Field* f = items.findField(it.key()); f && !f->isReadOnly())
            f->setValue(it.value());
    bool posted = false;
    for (int n = 0; n < kCopyAttempts && !posted; ++n) {
        // Set as a value: the typing check of codes is not wanted here, the
        // key of the table decides.
        items.setValue(QStringLiteral("ART_ID"), QString(copy.sourceId + u'_' + QString::number(n)));
        // Set again before each post: quArtiklidAfterPost reads it to copy further details from
        // the source, and both it and a cancel clear it.
        CopyFromArtId = copy.sourceId;
        try {
            items.post();
            posted = true;
        } catch (const EZQError&) {
            // A refused insert leaves the row in editing and the next number is tried. Once the
            // row has left editing the item is already stored and the failure came later, so
            // another code would not help.
            if (!items.isEditing())
                throw;
        }
    }
    // The row stays in editing for the user to type a code. The source is forgotten, so a later
    // save of that row does not copy details from it.
    if (!posted) {
        CopyFromArtId.clear();
        throw EZQError(
            _("Liiga paljudel selle artikli koopiatel on kood muutmata kujul KOOD_####. Palun muuda."));
    }
    copyDetailRows(details.values, copy.values);
    copyDetailRows(details.places, copy.places);
    copyDetailRows(details.suppliers, copy.suppliers);
    copyDetailRows(details.recipe, copy.recipe);
}

// Appends the remembered rows to one detail dataset. The maps hold neither the row's key nor
// ART_ID, so both have to come from the dataset's handling of a new row. With nothing to copy the
// dataset is not even opened.
void TdmLaduMainData::copyDetailRows(zq::db::QueryDataSet& ds, const std::vector<QVariantMap>& rows) {
    if (rows.empty())
        return;
    if (!ds.isActive())
        ds.open();
    for (const QVariantMap& row : rows) {
        ds.append();
        try {
            for (auto it = row.begin(); it != row.end(); ++it)
                if (zq::db::Field* f = ds.findField(it.key()); f && !f->isReadOnly())
                    f->setValue(it.value());
            ds.post();
        } catch (...) {
            // Gives up the half-filled row; the rows posted before it are not undone here.
            if (ds.isEditing())
                ds.cancel();
            throw;
        }
    }
}

// On true the cursor stands on the row found, ready for PostArtKMMaar to change it; on false it
// has run through the whole list.
bool TdmLaduMainData::LocateArtKMMaarRegion(const QString& riigiKood, const QVariant& subregionId) {
    zq::db::QueryDataSet& rows = quArtKMMaarad();
    if (!rows.isActive())
        rows.open();
    const QString riik = riigiKood.trimmed();
    // Null, blank and 0 all mean the whole country. Such a request matches a row whose subregion
    // is null or 0, not a row of some subregion: asked with 0, a row with subregion 3 is passed
    // over.
    const bool anySub =
        subregionId.isNull() || subregionId.toString().trimmed().isEmpty() || subregionId.toInt() == 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QVariant sub = rows.value(QStringLiteral("VAT_SUBREGION_ID"));
        const bool sameSub = anySub ? (sub.isNull() || sub.toInt() == 0) : sub.toInt() == subregionId.toInt();
        if (rows.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed() == riik && sameSub)
            return true;
    }
    return false;
}

// Adds a VAT row or changes the current one from the chosen rate. When changing, the caller must
// have placed the cursor first, and alates is not used; when adding, an invalid date leaves the
// start date to the dataset's defaults.
void TdmLaduMainData::PostArtKMMaar(bool adding, const TKMMaarPick& pick, const QDate& alates) {
    zq::db::QueryDataSet& rows = quArtKMMaarad();
    if (!rows.isActive())
        rows.open();
    if (adding) {
        rows.append();
        if (alates.isValid())
            rows.setValue(QStringLiteral("ART_KM_ALATES_KUUP"), alates);
    } else {
        rows.edit();
    }
    try {
        rows.setValue(QStringLiteral("KM_KOOD"), pick.kood);
        rows.setValue(QStringLiteral("KM_NIMI"), pick.nimi);
        rows.setValue(QStringLiteral("RIIGI_KOOD"), pick.riigiKood);
        // A blank subregion is stored as null, which LocateArtKMMaarRegion reads as the whole
        // country.
        rows.setValue(QStringLiteral("VAT_SUBREGION_ID"),
                      pick.subregionId.toString().trimmed().isEmpty() ? QVariant() : pick.subregionId);
        rows.setValue(QStringLiteral("VAT_SUBREGION_NAME"), pick.subregionName);
        // The after-post rule reads the item row again and stands on the row.
        rows.post();
    } catch (const EZQError& e) {
        // The cancel comes before the message is chosen, so no half-changed row is left behind.
        // The overlap gets its own text with the database's detail kept; other errors go on
        // unchanged.
        if (rows.isEditing())
            rows.cancel();
        if (isOverlapRefusal(e))
            throw EZQError(_("Artiklil saab olla igas riigis / piirkonnas korraga ainult üks kehtiv "
                             "käibemaksumäär!"),
                           e.detail());
        throw;
    } catch (...) {
        if (rows.isEditing())
            rows.cancel();
        throw;
    }
}

} // namespace zq::ledger
