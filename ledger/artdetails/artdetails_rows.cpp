// The detail records of an item that carry a rule or two each: sales
// packaging, storage places, suppliers, linked and replacement items, codes
// in outside systems and recipe rows. Each is a detail of the warehouse
// module's item dataset on the base-data transaction and opens and closes
// with it.
#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/dataset_specs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"

#include <QScopedValueRollback>

#include <utility>

using namespace zq::util;
using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

namespace zq::ledger::artdetails {

namespace {

QString str(const DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString();
}

using zq::ledger::datasets::formats;
using zq::ledger::datasets::joinedOnly;
using zq::ledger::datasets::required;

QString cleanedCode(const QString& text) {
    return TrimWhitespaceEx(text, true, true, true);
}

// A typed code cleaned as item codes are; empty clears the field.
void setCleanedCode(Field& f, const QString& text, bool onlyWhenChanged = false) {
    const QString code = cleanedCode(text);
    if (code.isEmpty()) {
        f.clear();
        return;
    }
    if (onlyWhenChanged && f.value().toString() == code)
        return;
    f.setValue(code);
}

// Reopens the list (the database changed flags of the other rows) and
// goes back to the row of the id.
void rereadAt(QueryDataSet& ds, const char* keyField) {
    const QString key = QString::fromLatin1(keyField);
    const QVariant id = ds.value(key);
    ds.requery();
    ds.locate(key, id);
}

// rereadAt while rereading is set: the re-read's own events leave the list
// alone.
void rereadOnce(bool& rereading, QueryDataSet& ds, const char* keyField) {
    const QScopedValueRollback<bool> during(rereading, true);
    rereadAt(ds, keyField);
}

// The rows the item of the new row has in the table (all posted rows: the
// new one is not among them).
int artRowCount(zq::db::Transaction& tr, const char* table, const DataSet& d) {
    return zq::db::selectValue(tr,
                               QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table) +
                                   QStringLiteral(" WHERE ART_ID = :ART_ID"),
                               {{QStringLiteral("ART_ID"), d.value(QStringLiteral("ART_ID"))}})
        .toInt();
}

} // namespace

QString TdmArtDetails::currentArtId() {
    QueryDataSet& items = m_ladu.quArtiklid();
    return items.isActive() ? items.value(QStringLiteral("ART_ID")).toString() : QString();
}

std::vector<QueryDataSet*> TdmArtDetails::artDetailDatasets() const {
    return {m_quArtMyygiPakend, m_quArtLaoKohad, m_quArtHankijad, m_quArtSeotus,
            m_quArtAsendus,     m_quArtExtVast,  m_quArtRetsept};
}

void TdmArtDetails::OpenArtDetails() {
    m_ladu.OpenArtDetails();
    if (!m_ladu.quArtiklid().isActive())
        return;
    for (QueryDataSet* detail : artDetailDatasets())
        if (!detail->isActive())
            detail->open();
}

// The detail datasets follow the item dataset while a card holds them: they
// open after it and close after it, besides what the item rules and the
// warehouse module's own details already do then.
void TdmArtDetails::chainArtDetails() {
    QueryDataSet& items = m_ladu.quArtiklid();
    chainOnLadu(items.afterOpen, [this](DataSet&) {
        if (m_ladu.ArtDetailsRetained())
            for (QueryDataSet* detail : artDetailDatasets())
                if (!detail->isActive())
                    detail->open();
    });
    chainOnLadu(items.afterClose, [this](DataSet&) {
        for (QueryDataSet* detail : artDetailDatasets())
            if (detail->isActive())
                detail->close();
    });
    // A copy posted on the items brings the source item's packaging rows
    // (the warehouse module's post rules copy them): an open list reads
    // them.
    chainOnLadu(items.beforePost, [this](DataSet&) { m_copyPosting = !m_ladu.CopyFromArtId.isEmpty(); });
    chainOnLadu(items.afterPost, [this](DataSet&) {
        if (std::exchange(m_copyPosting, false) && m_quArtMyygiPakend->isActive())
            m_ladu.ReopenDataSet(*m_quArtMyygiPakend);
    });
}

namespace {

// The sales packaging: its material named, its validity in order.
void artPakendRules(TdmArtDetails* m, zq::ledger::pakmat::TdmPakendiMaterjalid& materjalid,
                    QueryDataSet& pakend) {
    pakend.beforeOpen = [&materjalid](DataSet&) {
        if (!materjalid.quPakendiMaterjalid().isActive())
            materjalid.quPakendiMaterjalid().open();
    };
    pakend.afterOpen = [](DataSet& d) {
        joinedOnly(d, {"PAK_MAT_NIMI"});
        required(d, {"ART_ID", "PAK_MAT_ID", "MY_P_KOGUS"});
        formats(d, {"MY_P_KOGUS"}, QStringLiteral("#,##0.### ###"), QStringLiteral("#0.######"));
        zq::db::setDisplayLabels(d, {{"PAK_MAT_NIMI", "PakendiMaterjal"},
                                     {"MY_P_KOGUS", "Kogus (kg)"},
                                     {"MY_P_ALATES_KUUP", "KehtivAlates"},
                                     {"MY_P_KUNI_KUUP", "KehtivKuni"}});
    };
    pakend.beforePost = [m](DataSet& d) {
        m->MainData().FixFMTBCDBeforePost(d);
        const QVariant alates = d.value(QStringLiteral("MY_P_ALATES_KUUP"));
        const QVariant kuni = d.value(QStringLiteral("MY_P_KUNI_KUUP"));
        if (!alates.isNull() && !kuni.isNull() && alates.toDate() > kuni.toDate())
            throw EZQError(QStringLiteral("Kehtivuse lõpukuupäev ei saa olla väiksem alguskuupäevast"));
    };
}

// The storage places: the code typed as item codes are, one main place of
// the item in each warehouse.
void artLaoKohtRules(TdmArtDetails* m, QueryDataSet& kohad) {
    kohad.afterOpen = [m](DataSet& d) {
        joinedOnly(d, {"LADU_NIMI"});
        required(d, {"ART_ID", "OMA_LADU_ID", "LAOKOHT_KOOD"});
        Field& kood = d.fieldByName(QStringLiteral("LAOKOHT_KOOD"));
        kood.setDisplayLabel(QStringLiteral("Asukoht laos"));
        kood.onSetText = [m](Field& f, const QString& t) { m->Partners().OnKoodiVeergSetText(f, t); };
        // "Põhikoht" is chosen as "Jah" / "Ei".
        m->MainData().bindBoolJahEi(d.fieldByName(QStringLiteral("POHIKOHT")));
    };
    kohad.beforePost = [m](DataSet& d) {
        // The first place of the item in a warehouse is its main place
        // there: every warehouse of the item has one.
        if (d.state() != zq::db::DataSetState::Insert || d.value(QStringLiteral("POHIKOHT")).toInt() == 1)
            return;
        const QVariant n = zq::db::selectValue(
            m->trBaasAndmed(),
            QStringLiteral(
                "SELECT COUNT(*) FROM ART_LAOKOHAD WHERE ART_ID = :ART_ID AND OMA_LADU_ID = :LADU"),
            {{QStringLiteral("ART_ID"), d.value(QStringLiteral("ART_ID"))},
             {QStringLiteral("LADU"), d.value(QStringLiteral("OMA_LADU_ID"))}});
        if (n.toInt() == 0)
            d.setValue(QStringLiteral("POHIKOHT"), 1);
    };
    kohad.beforeDelete = [](DataSet& d) {
        if (d.value(QStringLiteral("POHIKOHT")).toInt() != 1 || d.recordCount() < 2)
            return;
        const QVariant id = d.value(QStringLiteral("ART_LAOKOHAD_ID"));
        const QVariant ladu = d.value(QStringLiteral("OMA_LADU_ID"));
        bool extra = false;
        d.disableControls();
        try {
            for (d.first(); !d.eof(); d.next())
                if (d.value(QStringLiteral("ART_LAOKOHAD_ID")) != id &&
                    d.value(QStringLiteral("OMA_LADU_ID")) == ladu &&
                    d.value(QStringLiteral("POHIKOHT")).toInt() == 0) {
                    extra = true;
                    break;
                }
            d.locate(QStringLiteral("ART_LAOKOHAD_ID"), id);
        } catch (...) {
            d.enableControls();
            throw;
        }
        d.enableControls();
        if (extra)
            throw EZQError(_("Enne artikli põhikoha kustutamist tuleb kustutada lisakohad"));
    };
}

// The suppliers: one of them the default, their codes cleaned.
void artHankijaRules(TdmArtDetails* m, QueryDataSet& hankijad) {
    hankijad.afterOpen = [m](DataSet& d) {
        joinedOnly(d, {"PART_NIMI"});
        m->MainData().bindBoolJahEi(d.fieldByName(QStringLiteral("POHIHANKIJA")));
        required(d, {"ART_ID", "PART_ID"});
        d.fieldByName(QStringLiteral("POHIHANKIJA")).setDisplayLabel(QStringLiteral("Vaikimisi"));
        d.fieldByName(QStringLiteral("PART_ART_ID")).onSetText = [](Field& f, const QString& t) {
            setCleanedCode(f, t);
        };
        d.fieldByName(QStringLiteral("PART_ART_EAN")).onSetText = [](Field& f, const QString& t) {
            setCleanedCode(f, t, true);
        };
    };
}

// The codes in outside systems: a system the company knows.
void artExtVastRules(TdmArtDetails* m, zq::ledger::TdmLaduMainData& ladu, QueryDataSet& ext) {
    ext.afterOpen = [m, &ladu](DataSet& d) {
        required(d, {"ART_ID", "EXT_SYS_ID", "EXT_ART_ID"});
        d.fieldByName(QStringLiteral("EXT_SYS_ID")).setDisplayLabel(QStringLiteral("VälineSüsteem"));
        d.fieldByName(QStringLiteral("EXT_ART_ID")).setDisplayLabel(QStringLiteral("VälineArtikliKood"));
        d.fieldByName(QStringLiteral("EXT_SYS_ID")).onSetText = [&ladu](Field& f, const QString& t) {
            const QString code = cleanedCode(t);
            setCleanedCode(f, ladu.IsExtSysCode(code) ? code : QString());
        };
        d.fieldByName(QStringLiteral("EXT_ART_ID")).onSetText = [m](Field& f, const QString& t) {
            m->Partners().OnKoodiVeergSetText(f, t);
        };
    };
}

// The recipe rows: no item in its own recipe, no cost on an additional
// output.
void artRetseptRules(QueryDataSet& retsept) {
    retsept.afterOpen = [](DataSet& d) {
        joinedOnly(d, {"RETSEPT_NIMI", "RETSEPT_YHIK"});
        required(d, {"ART_ID", "ART_ID_RETSEPT", "KOGUS"});
        d.fieldByName(QStringLiteral("ON_VALJUND")).setDisplayLabel(QStringLiteral("LisaVäljund"));
    };
    retsept.beforePost = [](DataSet& d) {
        if (str(d, "ART_ID_RETSEPT").trimmed() == str(d, "ART_ID").trimmed())
            throw EZQError(_("Artikkel ei saa olla iseenda koostisosa!"));
        // An additional output carries no extra cost.
        if (d.value(QStringLiteral("ON_VALJUND")).toInt() >= 1 &&
            !d.value(QStringLiteral("LISAKULU_HIND")).isNull())
            d.setValue(QStringLiteral("LISAKULU_HIND"), QVariant());
    };
}

} // namespace

void TdmArtDetails::createArtDetailDatasets() {
    // The item's own detail rows: each a detail of the item list by ART_ID,
    // its key from its generator when posted, the saved row read back with
    // its joined names.
    using zq::db::GeneratorApply;
    using Spec = zq::ledger::datasets::TMemberSpec<TdmArtDetails, TDataSetPtr>;
    zq::ledger::datasets::buildDataSets(
        *this,
        {
            Spec{&TdmArtDetails::m_quArtMyygiPakend,
                 {.name = "quArtMyygiPakend",
                  .select = "SELECT P.MY_P_ID, P.ART_ID, P.PAK_MAT_ID, M.PAK_MAT_NIMI, P.MY_P_KOGUS, "
                            "P.MY_P_ALATES_KUUP, P.MY_P_KUNI_KUUP FROM MYYGI_PAKENDID P "
                            "LEFT JOIN PAK_MAT M ON M.PAK_MAT_ID = P.PAK_MAT_ID",
                  .tail = " WHERE P.ART_ID = :ART_ID ORDER BY P.MY_P_KUNI_KUUP DESC NULLS FIRST, P.MY_P_ID",
                  .table = "MYYGI_PAKENDID",
                  .columns = "MY_P_ID;ART_ID;PAK_MAT_ID;MY_P_KOGUS;MY_P_ALATES_KUUP;MY_P_KUNI_KUUP",
                  .key = "MY_P_ID",
                  .refreshAlias = "P",
                  .generator = {"MY_P_ID", "GEN_MYYGI_PAKENDID_ID", GeneratorApply::OnPost}}},
            Spec{&TdmArtDetails::m_quArtLaoKohad,
                 {.name = "quArtLaoKohad",
                  .select = "SELECT K.ART_LAOKOHAD_ID, K.ART_ID, K.OMA_LADU_ID, L.LADU_NIMI, K.LAOKOHT_KOOD, "
                            "K.LAOKOHT_ID, K.POHIKOHT "
                            "FROM ART_LAOKOHAD K LEFT JOIN OMA_LADU L ON L.LADU_ID = K.OMA_LADU_ID",
                  .tail =
                      " WHERE K.ART_ID = :ART_ID ORDER BY K.OMA_LADU_ID, K.POHIKOHT DESC, K.ART_LAOKOHAD_ID",
                  .table = "ART_LAOKOHAD",
                  .columns = "ART_LAOKOHAD_ID;ART_ID;OMA_LADU_ID;LAOKOHT_KOOD;LAOKOHT_ID;POHIKOHT",
                  .key = "ART_LAOKOHAD_ID",
                  .refreshAlias = "K",
                  .generator = {"ART_LAOKOHAD_ID", "GEN_ART_LAOKOHAD_ID", GeneratorApply::OnPost}}},
            Spec{&TdmArtDetails::m_quArtHankijad,
                 {.name = "quArtHankijad",
                  .select =
                      "SELECT H.ART_HANKIJAD_ID, H.ART_ID, H.PART_ID, CAST(P.FULL_NAME AS VARCHAR(163)) AS "
                      "PART_NIMI, H.POHIHANKIJA, H.PART_ART_ID, H.PART_ART_EAN, H.MIN_TELLIMUS, "
                      "H.TELL_KORDSUSE_KOGUS, H.TARNEAEG "
                      "FROM ART_HANKIJAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID",
                  .tail = " WHERE H.ART_ID = :ART_ID ORDER BY H.POHIHANKIJA DESC, H.ART_HANKIJAD_ID",
                  .table = "ART_HANKIJAD",
                  .columns =
                      "ART_HANKIJAD_ID;ART_ID;PART_ID;POHIHANKIJA;PART_ART_ID;PART_ART_EAN;MIN_TELLIMUS;"
                      "TELL_KORDSUSE_KOGUS;TARNEAEG",
                  .key = "ART_HANKIJAD_ID",
                  .refreshAlias = "H",
                  .generator = {"ART_HANKIJAD_ID", "GEN_ART_HANKIJAD_ID", GeneratorApply::OnPost}}},
            Spec{&TdmArtDetails::m_quArtExtVast,
                 {.name = "quArtExtVast",
                  .select =
                      "SELECT E.ART_EXT_VAST_ID, E.ART_ID, E.EXT_SYS_ID, E.EXT_ART_ID FROM ART_EXT_VAST E",
                  .tail = " WHERE E.ART_ID = :ART_ID ORDER BY E.EXT_SYS_ID, E.ART_EXT_VAST_ID",
                  .table = "ART_EXT_VAST",
                  .columns = "ART_EXT_VAST_ID;ART_ID;EXT_SYS_ID;EXT_ART_ID",
                  .key = "ART_EXT_VAST_ID",
                  .refreshAlias = "E",
                  .generator = {"ART_EXT_VAST_ID", "GEN_ART_EXT_VAST_ID", GeneratorApply::OnPost}}},
            Spec{&TdmArtDetails::m_quArtRetsept,
                 {.name = "quArtRetsept",
                  .select = "SELECT R.ART_RETSEPT_ID, R.ART_ID, R.ART_ID_RETSEPT, A.NIMI AS RETSEPT_NIMI, "
                            "A.YHIK AS RETSEPT_YHIK, R.KOGUS, R.LISAKULU_HIND, R.ON_VALJUND "
                            "FROM ART_RETSEPT R LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID_RETSEPT",
                  .tail = " WHERE R.ART_ID = :ART_ID ORDER BY R.ON_VALJUND, R.ART_RETSEPT_ID",
                  .table = "ART_RETSEPT",
                  .columns = "ART_RETSEPT_ID;ART_ID;ART_ID_RETSEPT;KOGUS;LISAKULU_HIND;ON_VALJUND",
                  .key = "ART_RETSEPT_ID",
                  .refreshAlias = "R",
                  .generator = {"ART_RETSEPT_ID", "GEN_ART_RETSEPT_ID", GeneratorApply::OnPost}}},
        },
        [this](TDataSetPtr& member, const QString& sql) -> QueryDataSet& {
            QueryDataSet& ds = newDataSet(member, sql);
            itemDetailOf(ds);
            return ds;
        });
    artPakendRules(this, m_pakendiMaterjalid, *m_quArtMyygiPakend);
    artLaoKohadRowRules();
    artHankijadRowRules();
    createArtSeotusDataset(m_quArtSeotus, 1, "quArtSeotus");
    createArtSeotusDataset(m_quArtAsendus, 2, "quArtAsendus");
    artExtVastRowRules();
    artRetseptRowRules();
    chainArtDetails();
}

// A detail row of the current item: new rows take its code, and a pending
// change of the item is posted before a row is inserted or changed.
void TdmArtDetails::itemDetailOf(QueryDataSet& ds) {
    ds.setMasterSource(&m_ladu.dsArtiklid());
    ds.onNewRecord = [this](DataSet& d) { d.setValue(QStringLiteral("ART_ID"), currentArtId()); };
    ds.beforeInsert = [this](DataSet& d) { detailBeforeChange(d); };
    ds.beforeEdit = [this](DataSet& d) { detailBeforeChange(d); };
}

// A new storage place is the item's main place while it has none; a saved
// place reads the list again, so that the main place stays first.
void TdmArtDetails::artLaoKohadRowRules() {
    QueryDataSet& kohad = *m_quArtLaoKohad;
    artLaoKohtRules(this, kohad);
    kohad.onNewRecord = [this](DataSet& d) {
        d.setValue(QStringLiteral("ART_ID"), currentArtId());
        d.setValue(QStringLiteral("POHIKOHT"), artRowCount(trBaasAndmed(), "ART_LAOKOHAD", d) == 0 ? 1 : 0);
    };
    kohad.afterPost = [this](DataSet& d) {
        if (m_artDetailRereading || d.recordCount() < 2)
            return;
        rereadOnce(m_artDetailRereading, static_cast<QueryDataSet&>(d), "ART_LAOKOHAD_ID");
    };
}

// The first supplier of the item is its default; a saved default reads the
// list again, so that it stays first.
void TdmArtDetails::artHankijadRowRules() {
    QueryDataSet& hankijad = *m_quArtHankijad;
    artHankijaRules(this, hankijad);
    hankijad.onNewRecord = [this](DataSet& d) {
        d.setValue(QStringLiteral("ART_ID"), currentArtId());
        d.setValue(QStringLiteral("POHIHANKIJA"),
                   artRowCount(trBaasAndmed(), "ART_HANKIJAD", d) == 0 ? 1 : 0);
    };
    hankijad.afterPost = [this](DataSet& d) {
        if (m_artDetailRereading || d.value(QStringLiteral("POHIHANKIJA")).toInt() != 1 ||
            d.recordCount() < 2)
            return;
        rereadOnce(m_artDetailRereading, static_cast<QueryDataSet&>(d), "ART_HANKIJAD_ID");
    };
}

// A new outside code starts in the first configured system.
void TdmArtDetails::artExtVastRowRules() {
    QueryDataSet& ext = *m_quArtExtVast;
    artExtVastRules(this, m_ladu, ext);
    ext.onNewRecord = [this](DataSet& d) {
        d.setValue(QStringLiteral("ART_ID"), currentArtId());
        const QStringList codes = m_ladu.GetExtSysCodes().split(u'\n', Qt::SkipEmptyParts);
        if (!codes.isEmpty())
            d.setValue(QStringLiteral("EXT_SYS_ID"), codes.front());
    };
}

// A new recipe row is a component; a saved row is read back with the
// component's name and unit.
void TdmArtDetails::artRetseptRowRules() {
    QueryDataSet& retsept = *m_quArtRetsept;
    artRetseptRules(retsept);
    retsept.onNewRecord = [this](DataSet& d) {
        d.setValue(QStringLiteral("ART_ID"), currentArtId());
        d.setValue(QStringLiteral("ON_VALJUND"), 0);
    };
    retsept.afterPost = [](DataSet& d) { static_cast<QueryDataSet&>(d).refreshRecord(); };
}

void TdmArtDetails::createArtSeotusDataset(TDataSetPtr& member, int liik, const char* name) {
    const QString select =
        QStringLiteral("SELECT S.ART_SEOTUS_ID, S.ART_ID, S.SEOTUD_ART_ID, A.NIMI AS SEOTUD_NIMI, "
                       "A.BAASHIND, A.YHIK, A.VAL_KOOD "
                       "FROM ART_SEOTUS S LEFT JOIN ARTIKKEL A ON A.ART_ID = S.SEOTUD_ART_ID ");
    const QString kind = QString::number(liik);
    QueryDataSet& ds =
        newDataSet(member, select + QStringLiteral("WHERE S.ART_ID = :ART_ID AND S.SEOTUSELIIK = ") + kind +
                               QStringLiteral(" ORDER BY S.ART_SEOTUS_ID"));
    ds.setObjectName(QString::fromLatin1(name));
    zq::db::UpdateSql upd;
    upd.insertSql = QStringLiteral("EXECUTE PROCEDURE LISA_ART_SEOTUS(:ART_ID, :SEOTUD_ART_ID, ") + kind +
                    QStringLiteral(", :ART_SEOTUS_ID)");
    upd.deleteSql =
        QStringLiteral("EXECUTE PROCEDURE KUSTUTA_ART_SEOTUS(NULL, NULL, NULL, :OLD_ART_SEOTUS_ID)");
    upd.refreshSql = select + QStringLiteral("WHERE S.ART_SEOTUS_ID = :ART_SEOTUS_ID");
    ds.setUpdateSql(upd);
    ds.setGeneratorField({QStringLiteral("ART_SEOTUS_ID"), QStringLiteral("GEN_ART_SEOTUS_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    ds.setMasterSource(&m_ladu.dsArtiklid());
    ds.afterOpen = [](DataSet& d) {
        joinedOnly(d, {"SEOTUD_NIMI", "BAASHIND", "YHIK", "VAL_KOOD"});
        required(d, {"ART_ID", "SEOTUD_ART_ID"});
    };
    ds.onNewRecord = [this](DataSet& d) { d.setValue(QStringLiteral("ART_ID"), currentArtId()); };
    ds.beforeInsert = [this](DataSet& d) { detailBeforeChange(d); };
    // A link is added or removed, never changed.
    ds.beforeEdit = [](DataSet&) { throw EZQError(_("Seost ei saa muuta: kustuta see ja lisa uus")); };
    ds.beforePost = [this, liik](DataSet& d) {
        if (str(d, "SEOTUD_ART_ID").trimmed() == str(d, "ART_ID").trimmed())
            throw EZQError(liik == 1 ? _("Artikkel ei saa olla iseendaga seotud!")
                                     : _("Artikkel ei saa olla iseenda asendus!"));
        // The procedure skips a link that exists: the list would show a
        // row the database does not have.
        const QVariant n =
            zq::db::selectValue(trBaasAndmed(),
                                QStringLiteral("SELECT COUNT(*) FROM ART_SEOTUS WHERE ART_ID = :ART_ID AND "
                                               "SEOTUD_ART_ID = :SEOTUD AND SEOTUSELIIK = :LIIK"),
                                {{QStringLiteral("ART_ID"), d.value(QStringLiteral("ART_ID"))},
                                 {QStringLiteral("SEOTUD"), d.value(QStringLiteral("SEOTUD_ART_ID"))},
                                 {QStringLiteral("LIIK"), liik}});
        if (n.toInt() > 0)
            throw EZQError(_("Artikkel '%1' on siin juba olemas").arg(str(d, "SEOTUD_ART_ID").trimmed()));
    };
    ds.afterPost = [](DataSet& d) { static_cast<QueryDataSet&>(d).refreshRecord(); };
}

} // namespace zq::ledger::artdetails
