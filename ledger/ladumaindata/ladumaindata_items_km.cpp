// The details of an item that follow it: its dated VAT rows by country and
// the rule on deleting them, its sales-tax exemptions, the item groups and
// subgroups; the account classes the posting rules ask for; the copy of an
// item's details, its replacement by another item and new group codes.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::ledger {

namespace {

// Shared by the list and by the reread of a single row, so both return the same columns. The left
// joins keep a row whose KM_KOOD has no match in KM_MAARAD; its joined columns are then null. The
// trailing space lets a WHERE be appended directly.
const char* const kArtKMMaaradSelect =
    "SELECT M.ART_KM_MAARAD_ID, M.ART_ID, M.KM_KOOD, M.ART_KM_ALATES_KUUP, K.KM_NIMI, K.RIIGI_KOOD, "
    "K.VAT_SUBREGION_ID, V.VAT_SUBREGION_NAME FROM ART_KM_MAARAD M "
    "LEFT JOIN KM_MAARAD K ON K.KOOD = M.KM_KOOD "
    "LEFT JOIN VAT_SUBREGIONS V ON V.VAT_SUBREGION_ID = K.VAT_SUBREGION_ID ";

} // namespace

// Master links are made as the datasets are built: VAT rows and exemptions follow m_dsArtiklid,
// subgroups follow m_dsArtGrupp. The ORDER BY of the VAT list is more than display, since
// artKMMaaradBeforeDelete takes the first matching row as the newest. With EE as the default
// country, EE rows sort as 0 and come before FI and LV, which sort as 1; inside a country, rows
// without a sub-region lead, then the latest start date, with undated rows last.
void TdmLaduMainData::createItemDetailDatasets() {
    zq::db::QueryDataSet& km = newDataSet(
        m_quArtKMMaarad,
        QString::fromLatin1(kArtKMMaaradSelect) +
            QStringLiteral(
                "WHERE M.ART_ID = :ART_ID ORDER BY IIF(K.RIIGI_KOOD = :VAIKIMISI_RIIK, 0, 1), "
                "K.RIIGI_KOOD, K.VAT_SUBREGION_ID NULLS FIRST, M.ART_KM_ALATES_KUUP DESC NULLS LAST"));
    km.setObjectName(QStringLiteral("quArtKMMaarad"));
    zq::db::UpdateSql upd = zq::db::tableUpdateSql(
        QStringLiteral("ART_KM_MAARAD"), QStringLiteral("ART_KM_MAARAD_ID;ART_ID;KM_KOOD;ART_KM_ALATES_KUUP"),
        QStringLiteral("ART_KM_MAARAD_ID"), zq::db::RefreshStatement::None);
    // The generated refresh is switched off above because the table alone lacks the joined names;
    // this one rereads the row through the same joins.
    upd.refreshSql = QString::fromLatin1(kArtKMMaaradSelect) +
                     QStringLiteral("WHERE M.ART_KM_MAARAD_ID = :ART_KM_MAARAD_ID");
    km.setUpdateSql(upd);
    // The key is drawn when the row is posted, so a new row has no generated ART_KM_MAARAD_ID
    // before that.
    km.setGeneratorField({QStringLiteral("ART_KM_MAARAD_ID"), QStringLiteral("GEN_ART_KM_MAARAD_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    km.setMasterSource(m_dsArtiklid.get());
    // ART_ID comes from the master item, but the default country does not, so it is bound here
    // before the query runs.
    km.beforeOpen = [this](zq::db::DataSet& d) {
        static_cast<zq::db::QueryDataSet&>(d).setParam(QStringLiteral("VAIKIMISI_RIIK"),
                                                       m_dm.GetFirRiigiKood().trimmed());
    };
    km.afterOpen = [this](zq::db::DataSet& d) {
        // These four columns come from the joined tables. They may be set on the row in memory,
        // yet must stay out of what is written to ART_KM_MAARAD.
        for (const char* name : {"KM_NIMI", "RIIGI_KOOD", "VAT_SUBREGION_ID", "VAT_SUBREGION_NAME"}) {
            zq::db::Field& f = d.fieldByName(QString::fromLatin1(name));
            f.setReadOnly(false);
            f.setUpdatable(false);
        }
        // Blank text never reaches OnSetInputTextCheck; only a code with visible characters is
        // checked.
        d.fieldByName(QStringLiteral("KM_KOOD")).onSetText = [this](zq::db::Field& f, const QString& t) {
            if (!t.trimmed().isEmpty())
                OnSetInputTextCheck(f, t);
        };
    };
    km.onNewRecord = [](zq::db::DataSet& d) {
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("ART_ID"), master->value(QStringLiteral("ART_ID")));
    };
    km.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    km.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    // The country tested is the joined RIIGI_KOOD on the row, not something typed into
    // ART_KM_MAARAD. An empty country passes; a filled one that IsRiigiKoodText rejects stops the
    // post.
    km.beforePost = [](zq::db::DataSet& d) {
        const QString riik = d.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
        if (!riik.isEmpty() && !zq::maindata::TdmMainData::IsRiigiKoodText(riik))
            throw EZQError(u'\'' + riik + _("' ei ole sobiv riik"));
    };
    km.afterPost = [this](zq::db::DataSet& d) { artKMMaaradAfterPost(d); };
    km.beforeDelete = [this](zq::db::DataSet& d) { artKMMaaradBeforeDelete(d); };
    // The item row is reread after its VAT row goes, except while it is being edited, so that
    // values not yet posted are left alone.
    km.afterDelete = [this](zq::db::DataSet&) {
        if (quArtiklid().isActive() && !quArtiklid().isEditing())
            quArtiklid().refreshRecord();
    };

    zq::db::QueryDataSet& mm = newDataSet(
        m_quArtMMVabast,
        QStringLiteral("SELECT V.ART_MM_VABAST_ID, V.ART_ID, V.MM_KOOD, M.MM_NIMI FROM ART_MM_VABAST V "
                       "LEFT JOIN MYYGIMAKSUD M ON M.MM_KOOD = V.MM_KOOD WHERE V.ART_ID = :ART_ID "
                       "ORDER BY V.ART_MM_VABAST_ID"));
    mm.setObjectName(QStringLiteral("quArtMMVabast"));
    mm.setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("ART_MM_VABAST"), QStringLiteral("ART_MM_VABAST_ID;ART_ID;MM_KOOD"),
        QStringLiteral("ART_MM_VABAST_ID"), zq::db::RefreshStatement::None));
    mm.setGeneratorField({QStringLiteral("ART_MM_VABAST_ID"), QStringLiteral("GEN_ART_MM_VABAST_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    mm.setMasterSource(m_dsArtiklid.get());
    // Reuses the handler that copies ART_ID from the open master, so it must come after
    // km.onNewRecord is assigned. The handler captures nothing and does not depend on km itself.
    mm.onNewRecord = km.onNewRecord;
    mm.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    mm.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };

    zq::db::QueryDataSet& g = newDataSet(
        m_quArtGrupp,
        QStringLiteral("SELECT ART_G_ID, NIMI, NIMI_2, NIMI_3, KIRJELDUS, KIRJELDUS_2, KIRJELDUS_3, "
                       "IMG_TYYP, IMB_BIN FROM ART_GRUPP ORDER BY ART_G_ID"));
    g.setObjectName(QStringLiteral("quArtGrupp"));
    // The picture is read here but kept by its own editor.
    g.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("ART_GRUPP"),
                                          QStringLiteral("ART_G_ID;NIMI;NIMI_2;NIMI_3;KIRJELDUS;KIRJELDUS_2;"
                                                         "KIRJELDUS_3;IMG_TYYP"),
                                          QStringLiteral("ART_G_ID")));
    g.afterOpen = [](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ART_G_ID")).setDisplayLabel(_("Kood"));
    };
    // Has to exist before the subgroup dataset takes its pointer as master source below. The
    // member owns it.
    m_dsArtGrupp = std::make_unique<zq::db::DataSource>(&g);
    zq::db::QueryDataSet& sub = newDataSet(
        m_quArtAllGrupp,
        QStringLiteral(
            "SELECT ART_SUB_ID, ART_G_ID, NIMI, NIMI_2, NIMI_3, KIRJELDUS, KIRJELDUS_2, KIRJELDUS_3, "
            "IMG_TYYP, IMB_BIN FROM ART_ALAMGRUPP WHERE ART_G_ID = :ART_G_ID ORDER BY ART_SUB_ID"));
    sub.setObjectName(QStringLiteral("quArtAllGrupp"));
    sub.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("ART_ALAMGRUPP"),
                                            QStringLiteral("ART_SUB_ID;ART_G_ID;NIMI;NIMI_2;NIMI_3;KIRJELDUS;"
                                                           "KIRJELDUS_2;KIRJELDUS_3;IMG_TYYP"),
                                            QStringLiteral("ART_SUB_ID")));
    // The current group supplies :ART_G_ID, so the list holds that group's subgroups only.
    sub.setMasterSource(m_dsArtGrupp.get());
    sub.afterOpen = [](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ART_SUB_ID")).setDisplayLabel(_("Kood"));
    };
    sub.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    // The group code is filled in at post time and only when still null, so a subgroup that
    // already names its group keeps it. With no open master the field stays null.
    sub.beforePost = [](zq::db::DataSet& d) {
        if (d.value(QStringLiteral("ART_G_ID")).isNull())
            if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
                d.setValue(QStringLiteral("ART_G_ID"), master->value(QStringLiteral("ART_G_ID")));
    };
}

// Rereads the item first, then reopens the VAT rows, because a changed code or start date can move
// the posted row in the sort order. The item is skipped while in edit, to spare its unposted
// values.
void TdmLaduMainData::artKMMaaradAfterPost(zq::db::DataSet& ds) {
    zq::db::QueryDataSet& items = quArtiklid();
    if (items.isActive() && !items.isEditing())
        items.refreshRecord();
    if (ds.isEmpty())
        return;
    // The database's order and joined names show; the cursor stays on the
    // posted row.
    const int id = ds.value(QStringLiteral("ART_KM_MAARAD_ID")).toInt();
    // The key was read above because reopening does not keep the cursor on the posted row; locate
    // finds it again.
    ReopenDataSet(ds);
    ds.locate(QStringLiteral("ART_KM_MAARAD_ID"), id);
}

// Only the newest row of a country, or of a VAT sub-region, may go; an
// item's last row always may.
void TdmLaduMainData::artKMMaaradBeforeDelete(zq::db::DataSet& ds) {
    detailBeforeChange(ds);
    // With a single row left there is no newer one to compare with, so the delete goes ahead
    // without a reopen.
    if (ds.recordCount() < 2)
        return;
    const int id = ds.value(QStringLiteral("ART_KM_MAARAD_ID")).toInt();
    const QString riik = ds.value(QStringLiteral("RIIGI_KOOD")).toString();
    const QVariant sub = ds.value(QStringLiteral("VAT_SUBREGION_ID"));
    // Reopening restores the query's order, in which the first match of a country or sub-region is
    // its newest row. The key, country and sub-region were saved beforehand because the cursor
    // moves.
    ReopenDataSet(ds);
    // A row with a sub-region is compared within it. One without is looked up by country, which
    // works because NULLS FIRST puts such rows ahead of the country's sub-region rows.
    const bool found = !sub.isNull() ? ds.locate(QStringLiteral("VAT_SUBREGION_ID"), sub)
                                     : ds.locate(QStringLiteral("RIIGI_KOOD"), riik);
    // Nothing matches any longer after the reopen, so the delete is dropped without a message
    // instead of going on at whatever row is current.
    if (!found)
        throw zq::db::SilentAbort();
    // For rows starting in March, in January and undated, the search stops at March: deleting
    // March passes, and the cursor already stands on it. Deleting January or the undated row is
    // refused, with the cursor put back on the chosen row first.
    if (ds.value(QStringLiteral("ART_KM_MAARAD_ID")).toInt() != id) {
        ds.locate(QStringLiteral("ART_KM_MAARAD_ID"), id);
        throw EZQError(_("Kustutada saab ainult riigis / piirkonas kehtivuselt uusimat määra!"));
    }
}

// Adds an undated VAT row and returns its key. The key is drawn before the insert so that it can
// be handed back.
int TdmLaduMainData::AddArtKMKood(const QString& artId, const QString& kmKood) {
    zq::db::Transaction& tr = trBaasAndmed();
    tr.ensureStarted();
    const int id = zq::db::selectValue(
                       tr, QStringLiteral("SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID FROM RDB$DATABASE"))
                       .toInt();
    zq::db::Query q(tr, QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, "
                                       "ART_KM_ALATES_KUUP) VALUES (:ID, :ART_ID, :KM_KOOD, NULL)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.setParam(QStringLiteral("KM_KOOD"), kmKood.trimmed());
    q.execute();
    // Commits whatever else is pending on trBaasAndmed too, and keeps the transaction usable.
    tr.commitRetaining();
    return id;
}

// Only inserts rows for the target, with new keys. Nothing is committed here, so the copies stay
// pending in trBaasAndmed until the transaction ends. False means the source had no rows to copy;
// a database error is not caught here.
bool TdmLaduMainData::CopyArtDetails(const QString& sourceId, const QString& targetId) {
    zq::db::Transaction& tr = trBaasAndmed();
    tr.ensureStarted();
    int copied = 0;
    const QVariantMap ids{{QStringLiteral("FROM_ID"), sourceId}, {QStringLiteral("TO_ID"), targetId}};
    // Sales packages keep their material and weight; their validity dates
    // belong to the source item's history.
    for (const char* sql :
         {"INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS) "
          "SELECT NEXT VALUE FOR GEN_MYYGI_PAKENDID_ID, :TO_ID, PAK_MAT_ID, MY_P_KOGUS FROM MYYGI_PAKENDID "
          "WHERE ART_ID = :FROM_ID ORDER BY MY_P_ID",
          "INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
          "SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, :TO_ID, KM_KOOD, ART_KM_ALATES_KUUP FROM "
          "ART_KM_MAARAD "
          "WHERE ART_ID = :FROM_ID ORDER BY ART_KM_MAARAD_ID",
          "INSERT INTO ART_MM_VABAST (ART_MM_VABAST_ID, ART_ID, MM_KOOD) "
          "SELECT NEXT VALUE FOR GEN_ART_MM_VABAST_ID, :TO_ID, MM_KOOD FROM ART_MM_VABAST "
          "WHERE ART_ID = :FROM_ID ORDER BY ART_MM_VABAST_ID"}) {
        zq::db::Query q(tr, QString::fromLatin1(sql));
        for (auto it = ids.begin(); it != ids.end(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
        // Two packages, one VAT row and no exemptions make 3, so the result is true.
        copied += int(q.rowsAffected());
    }
    return copied > 0;
}

// An empty newId means the item is deleted, not replaced, which also picks the title of the error
// box. An empty oldId or equal codes count as success without touching the database. Errors raised
// in the try block are shown to the user and returned as false, so the caller must check the
// result.
bool TdmLaduMainData::ReplaceArtikkel(const QString& oldId, const QString& newId, zq::db::Transaction& tr) {
    if (oldId.isEmpty() || newId == oldId)
        return true;
    const zq::maindata::TFirmaFlags& flags = m_dm.Flags();
    // The order matters: with both flags set, HasLepingIse wins. The three procedures take the
    // same two parameters, and the name is put into the SQL text because a procedure name cannot
    // be bound.
    const QString proc = flags.HasLepingIse     ? QStringLiteral("ASENDA_ARTIKKEL_LIIS")
                         : flags.HasWShopTables ? QStringLiteral("ASENDA_ARTIKKEL_WS")
                                                : QStringLiteral("ASENDA_ARTIKKEL_LADU");
    try {
        // Committed when this call started the transaction; a caller's keeps
        // the replacement pending. A failure undoes what this call started
        // before the error shows.
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE %1(:OLD_ID, :NEW_ID)").arg(proc));
        q.setParam(QStringLiteral("OLD_ID"), oldId);
        q.setParam(QStringLiteral("NEW_ID"), newId);
        q.execute();
        scope.commit();
        return true;
    } catch (const EZQError& e) {
        getUserDialogs().Error(_("Tekkis viga:") + u'\n' + e.message(),
                               newId.isEmpty() ? _("Artikli kustutamine") : _("Artikli asendamine"));
        return false;
    } catch (...) {
        getUserDialogs().Error(_("Tekkis viga:") + u'\n' + _("Tundmatu viga"),
                               newId.isEmpty() ? _("Artikli kustutamine") : _("Artikli asendamine"));
        return false;
    }
}

// The code is worked out by the stored procedure MAKE_ARTG_ID. The result is 0 when it returns no
// row or a null, so callers must treat 0 as no code.
int TdmLaduMainData::MakeArtGroupId(int grupp, int meetod, zq::db::Transaction& tr, int pohiGrupp) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT UUS_ID FROM MAKE_ARTG_ID(:GRUPP, :MEETOD, :POHIGRUPP)"));
    q.setParam(QStringLiteral("GRUPP"), grupp);
    q.setParam(QStringLiteral("MEETOD"), meetod);
    q.setParam(QStringLiteral("POHIGRUPP"), pohiGrupp);
    q.open();
    const int id = q.next() ? q.value(0).toInt() : 0;
    // The cursor is closed before the scope commits, as the value has already been read.
    q.close();
    scope.commit();
    return id;
}

// --- account classes ---------------------------------------------------------

int TdmLaduMainData::GetDefaultArtKontKlass(bool ladustatud) {
    // This dataset belongs to the classifiers and is shared, so the class lookups here can move
    // its cursor. It is opened on first use and left open.
    zq::db::QueryDataSet& ds = m_dm.classifiers().quArtKontKlassid();
    if (!ds.isActive())
        ds.open();
    if (ds.isEmpty())
        return 0;
    const QString flag =
        ladustatud ? QStringLiteral("VAIKIMISI_LADUSTATUD") : QStringLiteral("VAIKIMISI_MITTELADUST");
    // The current row is tried first, which saves a search and leaves the cursor in place. If
    // several classes carry the flag, the current one wins; otherwise the one locate finds.
    if (ds.value(flag).toInt() == 1)
        return ds.value(QStringLiteral("ART_KONT_KLASS_ID")).toInt();
    if (ds.locate(flag, 1))
        return ds.value(QStringLiteral("ART_KONT_KLASS_ID")).toInt();
    return 0;
}

// On success the shared dataset stands on the class, which artKontKlassColumn relies on to read
// its columns. Zero and negative ids are refused before the dataset is opened, so the 0 from
// GetDefaultArtKontKlass finds nothing.
bool TdmLaduMainData::LocateArtKontKlass(int klassId) {
    if (klassId <= 0)
        return false;
    zq::db::QueryDataSet& ds = m_dm.classifiers().quArtKontKlassid();
    if (!ds.isActive())
        ds.open();
    if (!ds.isEmpty() && ds.value(QStringLiteral("ART_KONT_KLASS_ID")).toInt() == klassId)
        return true;
    return ds.locate(QStringLiteral("ART_KONT_KLASS_ID"), klassId);
}

// An empty string comes back both for a class that is not found and for a blank column, so callers
// cannot tell the two apart.
QString TdmLaduMainData::artKontKlassColumn(int klassId, const char* column) {
    if (!LocateArtKontKlass(klassId))
        return {};
    return m_dm.classifiers().quArtKontKlassid().value(QString::fromLatin1(column)).toString().trimmed();
}

QString TdmLaduMainData::GetArtKontKlassNimi(int klassId) {
    return artKontKlassColumn(klassId, "ART_KONT_KLASS_NIMI");
}
// Asking several accounts of the same class in a row costs one search at most, since the cursor
// already stands on it after the first.
QString TdmLaduMainData::GetArtKuluKonto(int klassId) {
    return artKontKlassColumn(klassId, "ART_KULUKONTO");
}
QString TdmLaduMainData::GetArtLaoKonto(int klassId) {
    return artKontKlassColumn(klassId, "ART_LAOKONTO");
}
QString TdmLaduMainData::GetArtTuluKonto(int klassId) {
    return artKontKlassColumn(klassId, "ART_TULUKONTO");
}
QString TdmLaduMainData::GetArtTuluKontoEksp(int klassId) {
    return artKontKlassColumn(klassId, "ART_TULUKONTO_EKSP");
}
QString TdmLaduMainData::GetArtTuluKontoEL(int klassId) {
    return artKontKlassColumn(klassId, "ART_TULUKONTO_EL");
}
QString TdmLaduMainData::GetArtTuluKontoEiKmkr(int klassId) {
    return artKontKlassColumn(klassId, "ART_TULUKONTO_EIKMKR");
}

} // namespace zq::ledger
