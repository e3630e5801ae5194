// The item register's dataset and the rules every window that edits an
// item relies on: the defaults of a new item, the cleaning and uniqueness
// of its code and barcodes, the price with and without VAT, the checks
// before a save, the write-through of its rate into its VAT rows and the
// filter that hides inactive items.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::ledger {

namespace {

// The columns the item dataset writes (the key first).
const char* const kArtiklidColumns =
    "ART_ID;NIMI;NIMI_2;NIMI_3;YHIK;YHIK_2;YHIK_3;ART_G_ID;ART_SUB_ID;ART_G_ID_2;ART_G_ID_3;BAASHIND;"
    "VAL_KOOD;JOON_KOOD;JOON_KOOD_2;LADUSTATUD;ON_AKTIIVNE;MIN_KOGUS;PAKENDAB_ID;PAKENDAV_KOGUS;"
    "LISAKULU_KONTO;LISAKULU_OPT;LISAKULU_POOL;ART_KONT_KLASS_ID;ARVESTUS_MEETOD;ART_AVALIK;ART_KASUTUS;"
    "ON_TELLITAV;CN8;YHIKU_NETOKAAL;YHIKU_BRUTOKAAL;MAHUB_PAKIAUTOMAATI;VAJAB_ERITRANSPORTI;KIRJELDUS;"
    "KIRJELDUS_2;KIRJELDUS_3;LYHIKIRJELDUS;LYHIKIRJELDUS_2;LYHIKIRJELDUS_3;PARTII_KOHUSTUSLIK;"
    "VALI_ALATI_PARTII;TRYKI_KIRJELDUS;RIIGI_KOOD_P;PARITOLU_PIIRKOND;KN_YHIK_KOOD;KN_YHIK_KOEF;"
    "ART_KMS_ERI;IMG_TYYP;ART_SAILIVUSAEG;TEGEVUSALA_KOOD;EMTAK_KOOD;ON_AKTSIISIKAUP;AGENT_ID;PROJEKT_ID;"
    "LEPING_ID;OBJKL_KOOD;OBJKL_KOOD_2;OBJKL_KOOD_3;ART_TOOTJA_BRAND;BAASARTIKKEL;BAAS_ART_ID;"
    "BAAS_ART_KOGUS;SELGITUS_OMALE;SCAN_QTY;HULGI_PAK_KOOD;HULGI_PAK_ART_KOGUS;ART_LISAVEERG1;"
    "ART_LISAVEERG2;ART_LISAVEERG3;ART_LISAVEERG4;ART_LISAVEERG5;TOOTM_LISAKULU_HIND;VIIMANE_KOLBLIK_KUNI;"
    "SAILITUS_TEMP_ID;SERIAL_NUMBER_MANDATORY;ADDITIONAL_CODE_MANDATORY;ADDITIONAL_CODE_NAME";

// The columns read besides, never written.
const char* const kArtiklidExtra =
    "COALESCE(A.SYS_ART, 0) AS SYS_ART, G.NIMI AS ART_G_NIMI, S.NIMI AS ART_SUB_NIMI, "
    "(SELECT FIRST 1 H.PART_ID FROM ART_HANKIJAD H WHERE H.ART_ID = A.ART_ID "
    "ORDER BY H.POHIHANKIJA DESC, H.PART_ID) AS PART_ID, "
    "CAST(NULL AS VARCHAR(30)) AS PART_ART_ID, CAST(NULL AS NUMERIC(18,4)) AS MIN_TELLIMUS, "
    "CAST(NULL AS NUMERIC(18,4)) AS TELL_KORDSUSE_KOGUS, AG.FULL_NAME AS AGENT_NIMI, "
    "T.TEGEVUSALA_NIMI, E.EMTAK_NIMI, ST.SAILITUS_TEMP_NIMI, "
    "(SELECT SUM(L.MIN_KOGUS) FROM ART_LADU_KOGUS L WHERE L.ART_ID = A.ART_ID) AS MIN_KOGUS_ALK, "
    "(SELECT FIRST 1 R.SOETUS_SISSE FROM L_DOK_READ R JOIN L_DOK_HEAD DH ON DH.L_DOK_HEAD_ID = "
    "R.L_DOK_HEAD_ID WHERE R.ART_ID = A.ART_ID AND DH.DOK_TYYP_KOOD = 'OAR' AND R.PART_ID IS NOT NULL "
    "AND R.LAHTE_LADU IS NULL AND R.SIHT_LADU IS NOT NULL AND R.STATE = 0 AND R.MUUDAB_LADU = 1 "
    "AND R.KOGUS > 0 AND R.SOETUS_SISSE > 0 ORDER BY R.DOK_KUUP DESC, R.L_DOK_HEAD_ID DESC) "
    "AS VIIMANE_OSTU_SOETUS, "
    "NULLIF(KM.KM_ID, 0) AS KM_ID, KM.ART_KM_MAARAD_ID, "
    "CAST(ROUND(A.BAASHIND * (1 + COALESCE(KM.MAAR, 0) / 100), 2) AS NUMERIC(18,2)) AS BAASHIND_KM";

// LEFT JOINs keep an item that lacks a group, agent or storage class in the list. The rate comes
// from a procedure called for each item with today's date, hence the join on 1 = 1: an item
// without a valid rate still appears, with null KM columns. FIR_RIIK has to be set before the
// statement runs.
const char* const kArtiklidFrom = " FROM ARTIKKEL A LEFT JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID "
                                  "LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = A.ART_SUB_ID "
                                  "LEFT JOIN PARTNER AG ON AG.PART_ID = A.AGENT_ID "
                                  "LEFT JOIN TEGEVUSALAD T ON T.TEGEVUSALA_KOOD = A.TEGEVUSALA_KOOD "
                                  "LEFT JOIN EMTAKID E ON E.EMTAK_KOOD = A.EMTAK_KOOD "
                                  "LEFT JOIN SAILITUS_TEMP ST ON ST.SAILITUS_TEMP_ID = A.SAILITUS_TEMP_ID "
                                  "LEFT JOIN GET_ART_KM_MAAR(A.ART_ID, :FIR_RIIK, CURRENT_DATE) KM ON 1 = 1";

// Builds the statement without WHERE or ORDER BY, which the callers add. The list and the refresh
// of one record both use it and so return the same columns. The column list gets the table's
// alias: ART_ID;NIMI becomes A.ART_ID, A.NIMI.
QString artiklidSelect() {
    QStringList cols;
    for (const QString& c : QString::fromLatin1(kArtiklidColumns).split(u';'))
        cols << QStringLiteral("A.") + c;
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(", ") +
           QString::fromLatin1(kArtiklidExtra) + QString::fromLatin1(kArtiklidFrom);
}

QString textOf(const zq::db::DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString();
}

QString cleaned(const QString& text) {
    return TrimWhitespaceEx(text, true, true, true);
}

// Null or unreadable values become zero, so a caller for whom null differs from zero has to test
// for null first.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// The shown text of a small code column: the name of codes 0, 1, ...; a
// code without a name as its number; the edit text always the number.
zq::db::Field::GetTextHandler codeNames(QStringList names) {
    // The names are moved into the handler, which lives on in the field after this call. With the
    // names of ART_KASUTUS, code 1 shows "Ainult müük", code 7 shows "7", and the edit text of
    // code 1 is "1".
    return [names = std::move(names)](zq::db::Field& f, QString& text, bool display) {
        if (f.isNull()) {
            text.clear();
            return;
        }
        const int v = f.value().toInt();
        text = display && v >= 0 && v < names.size() ? names.at(v) : QString::number(v);
    };
}

} // namespace

// Builds the item dataset and ties its events to the rules below. A save runs through
// quArtiklidBeforePost, the write and quArtiklidAfterPost; the fields get their own handlers in
// setupArtiklidFields once the dataset is open.
void TdmLaduMainData::createItemDatasets() {
    zq::db::QueryDataSet& ds =
        newDataSet(m_quArtiklid, artiklidSelect() + QStringLiteral(" ORDER BY A.ART_ID"));
    ds.setObjectName(QStringLiteral("quArtiklid"));
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("ARTIKKEL"), QString::fromLatin1(kArtiklidColumns),
                               QStringLiteral("ART_ID"), zq::db::RefreshStatement::None);
    // The generated refresh is left out in favour of the full select, because a refreshed record
    // must bring back the joined names, the rate and the price with VAT too, not just the table's
    // columns.
    upd.refreshSql = artiklidSelect() + QStringLiteral(" WHERE A.ART_ID = :ART_ID");
    ds.setUpdateSql(upd);
    // The country decides which VAT rate the procedure returns, so it is set at each open and not
    // once at creation.
    ds.beforeOpen = [this](zq::db::DataSet& d) {
        static_cast<zq::db::QueryDataSet&>(d).setParam(QStringLiteral("FIR_RIIK"),
                                                       m_dm.GetFirRiigiKood().trimmed());
    };
    // The VAT and exemption rows open when a card or page asks for them: a
    // list that only browses items does not query them at every row.
    ds.afterOpen = [this](zq::db::DataSet& d) { setupArtiklidFields(d); };
    // The detail sets were opened on demand and hold rows of an item that is no longer there.
    ds.afterClose = [this](zq::db::DataSet&) {
        for (zq::db::QueryDataSet* detail : {m_quArtKMMaarad.get(), m_quArtMMVabast.get()})
            if (detail->isActive())
                detail->close();
    };
    ds.onNewRecord = [this](zq::db::DataSet& d) { quArtiklidNewRecord(d); };
    ds.beforeEdit = [this](zq::db::DataSet& d) { quArtiklidBeforeEdit(d); };
    ds.beforeDelete = [this](zq::db::DataSet&) { CheckSysArt(); };
    // Both codes belong to the edit just given up. A leftover CopyFromArtId would make the next
    // saved item copy details from it, and a leftover EditArtOrigId would exempt the wrong item
    // from the duplicate checks.
    ds.afterCancel = [this](zq::db::DataSet&) {
        EditArtOrigId.clear();
        CopyFromArtId.clear();
    };
    ds.beforePost = [this](zq::db::DataSet& d) { quArtiklidBeforePost(d); };
    ds.afterPost = [this](zq::db::DataSet& d) { quArtiklidAfterPost(d); };
    // A missing EMTAK code that the central classifier has is added to the
    // company and the save is tried again.
    ds.onPostError = [this](zq::db::DataSet& d, const EZQError& error, zq::db::DataAction& action) {
        if (m_dm.AddMissingEmtak(d, error))
            action = zq::db::DataAction::Retry;
    };
    ds.onFilterRecord = [this](zq::db::DataSet& d, bool& accept) { quArtiklidFilterRecord(d, accept); };
    m_dsArtiklid = std::make_unique<zq::db::DataSource>(&ds);
    createItemDetailDatasets();
}

// Runs after each open. Typed text goes through onSetText, while a value set by code passes it by;
// onChange answers to a changed value. That is why the text handlers can store their result with
// setValue without calling themselves.
void TdmLaduMainData::setupArtiklidFields(zq::db::DataSet& ds) {
    // The values the select works out are set by the rules, never written.
    for (const char* name : {"BAASHIND_KM", "KM_ID", "ART_KM_MAARAD_ID", "ART_G_NIMI", "ART_SUB_NIMI",
                             "MIN_KOGUS_ALK", "AGENT_NIMI", "SYS_ART"}) {
        zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
        // The rules must be able to set these columns in the row, so they are made writable, and
        // not updatable so that they stay out of the save. The second flag also keeps them out of
        // rowValues, and so out of an item copy.
        f.setReadOnly(false);
        f.setUpdatable(false);
    }
    // Prices in their formats, the same on the card and in every list of it.
    for (const auto& [name, format] :
         {std::pair{"BAASHIND", "#,##0.0000"}, std::pair{"BAAS_ART_KOGUS", "#,##0.0000"},
          std::pair{"BAASHIND_KM", "#,##0.00"}})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayFormat(QString::fromLatin1(format));
    ds.fieldByName(QStringLiteral("ART_ID")).onSetText = [this](zq::db::Field& f, const QString& t) {
        ArtIdSetText(f, t);
    };
    for (const char* name : {"JOON_KOOD", "JOON_KOOD_2"})
        ds.fieldByName(QString::fromLatin1(name)).onSetText = [this](zq::db::Field& f, const QString& t) {
            JoonKoodSetText(f, t);
        };
    // Keeps the price with VAT and the currency in step with the price. An emptied price clears
    // both; otherwise the currency is filled in just when blank, so one already chosen stays.
    // Changes made by the before-post number fixing are passed over.
    ds.fieldByName(QStringLiteral("BAASHIND")).onChange = [this](zq::db::Field& f) {
        if (m_artBeforePost)
            return;
        zq::db::DataSet& d = *f.dataSet();
        if (f.isNull()) {
            d.setValue(QStringLiteral("BAASHIND_KM"), QVariant());
            d.setValue(QStringLiteral("VAL_KOOD"), QVariant());
            return;
        }
        recalcBaasHindKm(d);
        if (textOf(d, "VAL_KOOD").trimmed().isEmpty())
            d.setValue(QStringLiteral("VAL_KOOD"),
                       zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    };
    ds.fieldByName(QStringLiteral("BAASHIND_KM")).onSetText = [this](zq::db::Field& f, const QString& t) {
        BaasHindKmSetText(f, t);
    };
    // Silent while quArtiklidNewRecord fills in the default rate and during the before-post number
    // fixing, since neither is a choice of the user and the handler may itself post the row.
    ds.fieldByName(QStringLiteral("KM_ID")).onChange = [this](zq::db::Field& f) {
        if (m_settingKMId || m_artBeforePost)
            return;
        zq::db::DataSet& d = *f.dataSet();
        // A saved item takes its new rate at once: the save writes it into
        // its VAT rows and the refreshed record brings the price with VAT.
        if (d.state() == zq::db::DataSetState::Edit)
            d.post();
        else
            recalcBaasHindKm(d);
    };
    zq::db::Field& minKogus = ds.fieldByName(QStringLiteral("MIN_KOGUS"));
    // Minimums kept by warehouse take the place of the item's own: with 5 on the item and 3 and 4
    // in two warehouses the field shows 7. The stored 5 is not touched by this.
    minKogus.onGetText = [](zq::db::Field& f, QString& text, bool) {
        const QVariant alk = f.dataSet()->value(QStringLiteral("MIN_KOGUS_ALK"));
        const QVariant v = alk.isNull() ? f.value() : alk;
        text = v.isNull() ? QString() : decimalOf(v).toString();
    };
    // When the shown figure is the sum over the warehouses, typed text is dropped, as there is no
    // single value it could change.
    minKogus.onSetText = [this](zq::db::Field& f, const QString& t) {
        if (f.dataSet()->value(QStringLiteral("MIN_KOGUS_ALK")).isNull())
            OnNumericFieldSetText(f, t);
    };
    // A subgroup belongs to its group, so a new group empties it together with its shown name.
    // Code that sets both has to set the group first.
    ds.fieldByName(QStringLiteral("ART_G_ID")).onChange = [](zq::db::Field& f) {
        f.dataSet()->setValue(QStringLiteral("ART_SUB_ID"), QVariant());
        f.dataSet()->setValue(QStringLiteral("ART_SUB_NIMI"), QVariant());
    };
    // Typed text is dropped while the item has no group.
    ds.fieldByName(QStringLiteral("ART_SUB_ID")).onSetText = [this](zq::db::Field& f, const QString& t) {
        if (!f.dataSet()->value(QStringLiteral("ART_G_ID")).isNull())
            OnSetInputTextCheck(f, t);
    };
    ds.fieldByName(QStringLiteral("ART_KASUTUS")).onGetText =
        codeNames({QStringLiteral("(vaba)"), QStringLiteral("Ainult müük"), QStringLiteral("Ainult ost")});
    ds.fieldByName(QStringLiteral("ARVESTUS_MEETOD")).onGetText =
        codeNames({QStringLiteral("Läbi lao"), QStringLiteral("Otse kuluks")});
    ds.fieldByName(QStringLiteral("ARVESTUS_MEETOD")).onGetText = [](zq::db::Field& f, QString& text,
                                                                     bool display) {
        if (f.isNull()) {
            text.clear();
            return;
        }
        const int v = f.value().toInt();
        text = !display ? QString::number(v)
               : v == 0 ? QStringLiteral("Läbi lao")
               : v == 1 ? QStringLiteral("Otse kuluks")
                        : QString::number(v);
    };
    ds.fieldByName(QStringLiteral("ART_KONT_KLASS_ID")).onGetText = [this](zq::db::Field& f, QString& text,
                                                                           bool display) {
        // Null reads as 0, and 0 or less means no class of its own: the default for stocked or
        // non-stocked items is shown instead. This concerns the shown text alone; the field keeps
        // its value.
        int klass = f.value().toInt();
        if (klass <= 0)
            klass = GetDefaultArtKontKlass(f.dataSet()->value(QStringLiteral("LADUSTATUD")).toInt() > 0);
        text = display ? GetArtKontKlassNimi(klass) : (klass > 0 ? QString::number(klass) : QString());
    };
    // A changed base item brings its groups into the row, except during the before-post number
    // fixing, where the value was not chosen anew.
    ds.fieldByName(QStringLiteral("BAAS_ART_ID")).onChange = [this](zq::db::Field& f) {
        if (!m_artBeforePost)
            quArtiklidBaasArtIdChange(f);
    };
    ds.fieldByName(QStringLiteral("NIMI")).setRequired(true);
    ds.fieldByName(QStringLiteral("ART_ID")).setRequired(true);
}

// Fills a new row with its defaults before the user sees it. The flags get an explicit 0 or 1 and
// so do not start as null.
void TdmLaduMainData::quArtiklidNewRecord(zq::db::DataSet& ds) {
    const auto set = [&ds](const char* name, const QVariant& v) {
        ds.setValue(QString::fromLatin1(name), v);
    };
    for (const char* zero : {"BAASARTIKKEL", "SYS_ART", "ON_TELLITAV", "ART_KASUTUS", "MAHUB_PAKIAUTOMAATI",
                             "VAJAB_ERITRANSPORTI", "PARTII_KOHUSTUSLIK", "VALI_ALATI_PARTII",
                             "SERIAL_NUMBER_MANDATORY", "ADDITIONAL_CODE_MANDATORY"})
        set(zero, 0);
    set("ON_AKTIIVNE", 1);
    set("ART_AVALIK", 1);
    // A negative default leaves the field untouched; others are reduced to a flag: -1 sets
    // nothing, 0 sets 0 and 5 sets 1. The same holds for the next one.
    if (ArtLadustatudDefault >= 0)
        set("LADUSTATUD", ArtLadustatudDefault > 0 ? 1 : 0);
    if (ArtAktsiisikaupDefault >= 0)
        set("ON_AKTSIISIKAUP", ArtAktsiisikaupDefault > 0 ? 1 : 0);
    set("VAL_KOOD", zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    if (const int kmId = GetDefaultKMId(); kmId > 0) {
        // Keeps the change handler of KM_ID quiet while the default is set. The flag is lowered on
        // the failure path too, else later changes of the rate would be ignored for as long as the
        // module lives.
        m_settingKMId = true;
        try {
            set("KM_ID", kmId);
        } catch (...) {
            m_settingKMId = false;
            throw;
        }
        m_settingKMId = false;
    }
    if (const QString t = m_dm.GetDefTegevusalaKood(); !t.isEmpty())
        set("TEGEVUSALA_KOOD", t);
    if (const QString e = m_dm.GetDefEmtakKood(); !e.isEmpty())
        set("EMTAK_KOOD", e);
}

void TdmLaduMainData::quArtiklidBeforeEdit(zq::db::DataSet& ds) {
    CheckSysArt();
    // The code as it was before the edit. The duplicate checks leave this item out by it, even
    // after the user has typed another code. It is taken after CheckSysArt, so a refused edit does
    // not change it.
    EditArtOrigId = textOf(ds, "ART_ID");
}

// Looks at the current row of the item dataset and raises for a system item, which stops the edit
// or delete that called it. A closed or empty dataset passes.
void TdmLaduMainData::CheckSysArt() {
    zq::db::QueryDataSet& ds = quArtiklid();
    if (ds.isActive() && !ds.isEmpty() && ds.value(QStringLiteral("SYS_ART")).toInt() == 1)
        throw EZQError(QStringLiteral("Süsteemi artikkel, ei ole lubatud muuta"));
}

// Takes a typed code into the field only when no other item has it. A taken code goes to
// OnArtKoodExists if that is set, and raises an error if not; in neither case is the field set
// here.
void TdmLaduMainData::ArtIdSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString code = cleaned(text);
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    // A new item has no earlier code. One left from a previous edit would hide that item from the
    // search and let its code be taken twice.
    if (ds.state() == zq::db::DataSetState::Insert)
        EditArtOrigId.clear();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID = :ART_ID");
    QVariantMap params{{QStringLiteral("ART_ID"), code}};
    // While item A1 is edited, typing A1 again finds nothing, as the item itself is left out. On a
    // new row the same text finds one and is refused.
    if (!EditArtOrigId.isEmpty()) {
        sql += QStringLiteral(" AND ART_ID <> :ORIG");
        params.insert(QStringLiteral("ORIG"), EditArtOrigId);
    }
    const int taken = zq::db::selectValue(trBaasAndmed(), sql, params).toInt();
    if (taken == 0) {
        field.setValue(code);
        return;
    }
    if (!OnArtKoodExists)
        throw EZQError(_("Artikkel koodiga '%s' on juba olemas").replace(QStringLiteral("%s"), code));
    OnArtKoodExists(ds, code, true, QString());
}

// Takes a typed or scanned barcode into the field it was entered in. Unlike an item code, a
// duplicate is not strictly refused: the handler decides, and without a handler the user is warned
// and the code is taken.
void TdmLaduMainData::JoonKoodSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    QString code = cleaned(text);
    // Decoding comes before the cut to 25 characters, because a scanned text may be longer than
    // the number inside it. An empty result keeps the text as typed.
    if (DecodeGS1Gtin)
        if (const QString gtin = DecodeGS1Gtin(code); !gtin.isEmpty())
            code = gtin;
    code = code.left(25);
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    // An unchanged code needs no search and brings up no second warning about a duplicate already
    // accepted.
    if (code == field.value().toString())
        return;
    if (ds.state() == zq::db::DataSetState::Insert)
        EditArtOrigId.clear();
    // The column is the field's own: the two barcodes are not compared with
    // each other.
    const QString column = field.fieldName().toUpper() == QLatin1String("JOON_KOOD_2")
                               ? QStringLiteral("JOON_KOOD_2")
                               : QStringLiteral("JOON_KOOD");
    // The column name cannot be bound as a parameter, so it is placed into the text, and it is one
    // of the two fixed names above. The code itself is bound.
    QString sql = QStringLiteral("SELECT FIRST 1 ART_ID FROM ARTIKKEL WHERE %1 = :KOOD").arg(column);
    QVariantMap params{{QStringLiteral("KOOD"), code}};
    if (!EditArtOrigId.isEmpty()) {
        sql += QStringLiteral(" AND ART_ID <> :ORIG");
        params.insert(QStringLiteral("ORIG"), EditArtOrigId);
    }
    const QVariant other = zq::db::selectValue(trBaasAndmed(), sql, params);
    if (!other.isValid() || other.isNull()) {
        field.setValue(code);
        return;
    }
    const QString otherId = other.toString();
    if (OnArtKoodExists) {
        // True means the code is wanted all the same: it is stored, and the abort then stops
        // whatever would have followed the entry. False leaves the field with its former value.
        if (OnArtKoodExists(ds, otherId, false, code)) {
            field.setValue(code);
            throw zq::db::SilentAbort();
        }
        return;
    }
    getUserDialogs().Warning(_("Artikkel joonkoodiga '%s' on juba olemas (artiklikood '%s')")
                                 .replace(QStringLiteral("'%s' on"), u'\'' + code + QStringLiteral("' on"))
                                 .replace(QStringLiteral("%s"), otherId),
                             _("Hoiatus"));
    field.setValue(code);
}

// The item's rate in percent. A null KM_ID reads as 0 and gives a zero rate, so the price with VAT
// then equals the price without it.
zq::Decimal TdmLaduMainData::artKMMaar(zq::db::DataSet& ds) {
    const int kmId = ds.value(QStringLiteral("KM_ID")).toInt();
    return kmId >= 1 ? GetKMMaar(kmId) : zq::Decimal();
}

void TdmLaduMainData::recalcBaasHindKm(zq::db::DataSet& ds) {
    const QVariant hind = ds.value(QStringLiteral("BAASHIND"));
    if (hind.isNull()) {
        ds.setValue(QStringLiteral("BAASHIND_KM"), QVariant());
        return;
    }
    const double rate = artKMMaar(ds).toDouble();
    // Rounded to cents like BAASHIND_KM in the select, so a refresh does not change the figure
    // shown. With a rate of 20, a price of 10.1234 gives 12.14808 and is shown as 12.15.
    const double km = RoundCent(decimalOf(hind).toDouble() * (1.0 + rate / 100.0));
    ds.setValue(QStringLiteral("BAASHIND_KM"), zq::Decimal::fromDouble(km, 2).toVariant());
}

// The price with VAT is not stored, so typing it sets BAASHIND, whose change handler then fills
// this field. Emptying it clears the price, and through the same handler the currency.
void TdmLaduMainData::BaasHindKmSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    if (text.trimmed().isEmpty()) {
        ds.setValue(QStringLiteral("BAASHIND"), QVariant());
        return;
    }
    const double value = EvalNumberText(text);
    // With a rate of 20, a typed 10.00 gives 8.3333 without VAT, and the way back gives 9.99996,
    // which rounds to 10.00 again.
    const double rate = artKMMaar(ds).toDouble();
    // The column keeps four places; its own change works the price with VAT
    // out again, rounded to cents.
    ds.setValue(QStringLiteral("BAASHIND"),
                zq::Decimal::fromDouble(value / (1.0 + rate / 100.0), 4).toVariant());
}

// Last changes and checks before the write. The flag silences the field handlers during the number
// fixing and is down again for the rest, so setting KM_ID further on would run its handler, which
// posts an edited row from inside its own save.
void TdmLaduMainData::quArtiklidBeforePost(zq::db::DataSet& ds) {
    m_artBeforePost = true;
    try {
        m_dm.FixFMTBCDBeforePost(ds);
    } catch (...) {
        m_artBeforePost = false;
        throw;
    }
    m_artBeforePost = false;
    // Under the filter an item saved as inactive would vanish from the list at once; its code is
    // kept here so that quArtiklidFilterRecord lets it stay. An active item or an unfiltered list
    // clears the code.
    ShownInactiveArtId = (!ds.isFiltered() || ds.value(QStringLiteral("ON_AKTIIVNE")).toInt() > 0)
                             ? QString()
                             : textOf(ds, "ART_ID");
    // Neither column is written with the item, and a refresh would replace both with what the
    // database holds. They are put aside for quArtiklidAfterPost, which turns them into a VAT row.
    SavedKMId = ds.value(QStringLiteral("KM_ID")).toInt();
    SavedArtKMMaaradId = ds.value(QStringLiteral("ART_KM_MAARAD_ID")).toInt();
    const QVariant hind = ds.value(QStringLiteral("BAASHIND"));
    // A null or zero price may go without a currency.
    if (!hind.isNull() && !decimalOf(hind).isZero() && textOf(ds, "VAL_KOOD").trimmed().isEmpty())
        throw EZQError(_("Baashinna valuuta on kohustustuslik"));
    const QVariant minKogus = ds.value(QStringLiteral("MIN_KOGUS"));
    if (!minKogus.isNull()) {
        // A minimum equal to the sum over the warehouses is stored as null. Without warehouse
        // minimums the sum counts as 0, so a typed 0 becomes null as well. Both sides are brought
        // to four places before they are compared.
        const zq::Decimal alk = decimalOf(ds.value(QStringLiteral("MIN_KOGUS_ALK"))).rescaled(4);
        if (decimalOf(minKogus).rescaled(4) == alk)
            ds.setValue(QStringLiteral("MIN_KOGUS"), QVariant());
    }
    const QString riik = textOf(ds, "RIIGI_KOOD_P").trimmed();
    if (!riik.isEmpty() && !zq::maindata::TdmMainData::IsRiigiKoodText(riik))
        throw EZQError(u'\'' + riik + QStringLiteral("' ei ole sobiv päritoluriik"));
    if (ds.value(QStringLiteral("PARTII_KOHUSTUSLIK")).toInt() > 0 &&
        !ds.value(QStringLiteral("VIIMANE_KOLBLIK_KUNI")).isNull())
        ds.setValue(QStringLiteral("VIIMANE_KOLBLIK_KUNI"), QVariant());
}

// Finishes a save: first the details of a copied item, then the rate, because the copied VAT rows
// decide whether a rate still has to be written. Each way through ends with the item read again.
void TdmLaduMainData::quArtiklidAfterPost(zq::db::DataSet& ds) {
    zq::db::QueryDataSet& items = quArtiklid();
    if (!CopyFromArtId.isEmpty()) {
        // The row id taken before the post does not belong to a VAT row of the new item, so it
        // must not be used to find one.
        SavedArtKMMaaradId = 0;
        const QString from = CopyFromArtId;
        bool copied = false;
        try {
            copied = CopyArtDetails(from, textOf(ds, "ART_ID"));
        } catch (...) {
            CopyFromArtId.clear();
            throw;
        }
        // Cleared after success as after failure, so that the next save of any item does not copy
        // the details once more.
        CopyFromArtId.clear();
        if (copied && SavedKMId > 0) {
            // The refresh shows the rate the copied rows give. If it is the chosen one, nothing is
            // left to write; if not, the id of the copied row is kept, so that writeThroughKMId
            // changes that row and does not add a second.
            items.refreshRecord();
            if (items.value(QStringLiteral("KM_ID")).toInt() == SavedKMId)
                SavedKMId = 0;
            else
                SavedArtKMMaaradId = items.value(QStringLiteral("ART_KM_MAARAD_ID")).toInt();
        }
        if (copied)
            if (m_quArtKMMaarad->isActive())
                ReopenDataSet(*m_quArtKMMaarad);
    }
    if (SavedKMId > 0)
        writeThroughKMId();
    else
        items.refreshRecord();
}

// The item's rate as its VAT row: the row it came from is changed when it
// holds another code, or a new row is added when it had none.
void TdmLaduMainData::writeThroughKMId() {
    zq::db::QueryDataSet& rows = quArtKMMaarad();
    if (!rows.isActive())
        rows.open();
    const QString kood = GetKMKood(SavedKMId);
    const QString riik = GetKMRiigiKood(SavedKMId);
    // An id that is 0 or not among the loaded rows leads to a new row. A row that already holds
    // the code is left alone and the item just refreshed, so saving an item with its rate
    // unchanged writes no VAT row.
    if (SavedArtKMMaaradId != 0 && rows.locate(QStringLiteral("ART_KM_MAARAD_ID"), SavedArtKMMaaradId)) {
        if (textOf(rows, "KM_KOOD").trimmed() == kood) {
            quArtiklid().refreshRecord();
            return;
        }
        rows.edit();
    } else {
        rows.append();
    }
    if (textOf(rows, "RIIGI_KOOD").trimmed() != riik)
        rows.setValue(QStringLiteral("RIIGI_KOOD"), riik);
    rows.setValue(QStringLiteral("KM_KOOD"), kood);
    rows.post();
}

// Accepts active items and the one inactive item remembered at its last save. A null ON_AKTIIVNE
// counts as inactive.
void TdmLaduMainData::quArtiklidFilterRecord(zq::db::DataSet& ds, bool& accept) {
    accept = ds.value(QStringLiteral("ON_AKTIIVNE")).toInt() > 0 ||
             (!ShownInactiveArtId.isEmpty() && textOf(ds, "ART_ID") == ShownInactiveArtId);
}

void TdmLaduMainData::ClearShownInactiveArt() {
    if (ShownInactiveArtId.isEmpty())
        return;
    // Cleared before the refilter, as the filter would otherwise accept the item again. The list
    // is filtered anew just when the cursor stands on an inactive row.
    ShownInactiveArtId.clear();
    zq::db::QueryDataSet& ds = quArtiklid();
    if (!ds.isActive() || !ds.isFiltered() || ds.isEmpty() ||
        ds.value(QStringLiteral("ON_AKTIIVNE")).toInt() > 0)
        return;
    const int at = ds.recNo();
    ds.disableControls();
    try {
        ds.refilter();
        // The cursor keeps its place in the list: when row 3 of 5 goes, it stands on the former
        // fourth; when row 5 goes, the smaller number puts it on row 4. An empty list has no row
        // to stand on.
        if (!ds.isEmpty())
            ds.setRecNo(std::min(at, ds.recordCount()));
    } catch (...) {
        ds.enableControls();
        throw;
    }
    ds.enableControls();
}

} // namespace zq::ledger
