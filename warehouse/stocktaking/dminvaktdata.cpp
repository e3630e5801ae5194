/*
 * Holds one stocktaking act in three datasets on one transaction: the head, its rows and a line of
 * totals, the last two following the head through a data source. Hooks on the datasets fill
 * defaults, guard rows against changes, format texts and refresh the totals. While KinnitaKohe is
 * set each post is committed at once and the datasets stay open; TeeUusAkt clears it so that a new
 * head and its rows are committed together or not at all. The direct SQL helpers run on the same
 * transaction and bypass the dataset hooks.
 */
#include "warehouse/stocktaking/dminvaktdata.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::Query;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace zq::stocktaking {

namespace {

const QString kPaisId = QStringLiteral("INV_PAIS_ID");
const QString kReaId = QStringLiteral("INV_REA_ID");

// The head columns that both the insert and the update write. The joined columns of headSelect are
// not table columns and must stay out. Each literal but the last has to end with a semicolon, or
// two names would run together where the lines meet.
const char* const kHeadWritten =
    "INV_PAIS_ID;ARV_KUUP;OMA_LADU_ID;INV_NIMI;KINNITATUD;KINNIT_AEG;PUUDU_L_DOK_ID;"
    "YLE_L_DOK_ID;DELETED;DELETED_BY;ART_GR_FILT;ARTIKKEL_FILT;HANKIJA_FILT;"
    "ART_KONT_KLASS_FILT;ARTIKKEL_COND;INV_TYYP;PVAL_KOOD;INV_STATE";
// Inserts and updates write different columns: LOET_KOGUS and ARV_KOGUS, for example, are written
// only by an update, while ART_ID and the two ids are written only by an insert.
const char* const kRowInserted =
    "ART_ID;INV_PAIS_ID;INV_REA_ID;KASITSI_LISATUD;SN_NUM;KOLBLIK_KUNI;PARTII_TOOTM_AEG;"
    "PARTII_EAN;PARTII_LISAINFO;MAARATUD_YHIKU_SOETUS;MAHAKANDMISE_REA_ID;"
    "MAHAKANDMISE_REA_NUM;PEALEKANDMISE_REA_ID;PEALEKANDMISE_REA_NUM";
const char* const kRowUpdated =
    "LOET_KOGUS;DELETED;KASITSI_LISATUD;SN_NUM;KOLBLIK_KUNI;PARTII_TOOTM_AEG;PARTII_EAN;"
    "PARTII_LISAINFO;MAARATUD_YHIKU_SOETUS;KOGUS_KINNITATUD;KOGUS_TYHISTATUD;"
    "MAHAKANDMISE_REA_ID;MAHAKANDMISE_REA_NUM;PEALEKANDMISE_REA_ID;"
    "PEALEKANDMISE_REA_NUM;ARV_KOGUS;DO_REPEAT";

QStringList columnsOf(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(';'));
}

// Serves both to open the head and to refresh it, so both give the same columns. The LEFT JOINs
// keep the head when it has no warehouse or no documents yet.
QString headSelect() {
    return QStringLiteral(
        "SELECT P.*, L.LADU_NIMI AS OMA_LADU_NIMI, PH.DOK_TYYP_KOOD AS PUUDU_DOK_TYYP, "
        "PH.DOK_NR AS PUUDU_DOK_NR, PH.STATE AS PUUDU_DOK_STATE, YH.DOK_TYYP_KOOD AS YLE_DOK_TYYP, "
        "YH.DOK_NR AS YLE_DOK_NR, YH.STATE AS YLE_DOK_STATE FROM INV_PAIS P "
        "LEFT JOIN OMA_LADU L ON L.LADU_ID = P.OMA_LADU_ID "
        "LEFT JOIN L_DOK_HEAD PH ON PH.L_DOK_HEAD_ID = P.PUUDU_L_DOK_ID "
        "LEFT JOIN L_DOK_HEAD YH ON YH.L_DOK_HEAD_ID = P.YLE_L_DOK_ID "
        "WHERE P.INV_PAIS_ID = :INV_PAIS_ID");
}

zq::db::UpdateSql headUpdateSql() {
    const QStringList cols = columnsOf(kHeadWritten);
    QStringList sets, vals;
    for (const QString& c : cols) {
        // One arg() call replaces both %1 marks, so INV_NIMI gives "INV_NIMI = :INV_NIMI".
        sets << QStringLiteral("%1 = :%1").arg(c);
        vals << QStringLiteral(":") + c;
    }
    zq::db::UpdateSql u;
    u.refreshSql = headSelect();
    u.insertSql = QStringLiteral("INSERT INTO INV_PAIS (%1) VALUES (%2)")
                      .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    u.modifySql = QStringLiteral("UPDATE INV_PAIS SET %1 WHERE INV_PAIS_ID = :OLD_INV_PAIS_ID")
                      .arg(sets.join(QStringLiteral(", ")));
    return u;
}

zq::db::UpdateSql rowUpdateSql() {
    const QStringList ins = columnsOf(kRowInserted);
    QStringList vals, sets;
    for (const QString& c : ins)
        vals << QStringLiteral(":") + c;
    for (const QString& c : columnsOf(kRowUpdated))
        sets << QStringLiteral("%1 = :%1").arg(c);
    zq::db::UpdateSql u;
    // The same procedure as the list query, with the row's id where the list passes NULL, so a
    // refreshed row has the same columns as the listed ones.
    u.refreshSql = QStringLiteral("SELECT * FROM INV_READ_VIEW (:INV_PAIS_ID, :INV_REA_ID)");
    u.insertSql = QStringLiteral("INSERT INTO INV_READ (%1) VALUES (%2)")
                      .arg(ins.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    u.modifySql = QStringLiteral("UPDATE INV_READ SET %1 WHERE INV_REA_ID = :OLD_INV_REA_ID")
                      .arg(sets.join(QStringLiteral(", ")));
    // A row is never deleted: a delete only marks it removed.
    u.deleteSql =
        QStringLiteral("UPDATE INV_READ SET DELETED = CURRENT_TIMESTAMP WHERE INV_REA_ID = :OLD_INV_REA_ID");
    return u;
}

void bindParams(Query& q, const QVariantMap& params) {
    // Names that the statement does not have are skipped, so one parameter map can carry more
    // values than a given statement uses.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (q.hasParam(it.key()))
            q.setParam(it.key(), it.value());
}

// "TYYP 12", with " (kustutatud)" for a deleted document; nothing without
// a type or a number.
void docNumberText(Field& field, QString& text, bool displayText, const QString& typeField,
                   const QString& stateField) {
    // The edit text is the bare number; type and deletion mark belong to the display text alone.
    if (!displayText) {
        text = field.isNull() ? QString() : QString::number(field.asInteger());
        return;
    }
    const DataSet& ds = *field.dataSet();
    const QString type = ds.value(typeField).toString().trimmed();
    if (type.isEmpty() || field.isNull()) {
        text.clear();
        return;
    }
    text = type + QLatin1Char(' ') + QString::number(field.asInteger());
    // With type SL, number 12 and state 2 the text is "SL 12 (kustutatud)"; with another state it
    // is "SL 12".
    if (ds.value(stateField).toInt() == 2)
        text += _(" (kustutatud)");
}

} // namespace

// A selection that TaidaAkt can append to its INSERT, so its two columns stand in the order
// ART_ID, INV_PAIS_ID. TaidaAkt binds the parameter; the CAST gives it a type, which the database
// could not infer for a bare parameter in a select list.
QString koikLaoArtiklidValik() {
    return QStringLiteral(
        "SELECT A.ART_ID, CAST(:INV_PAIS_ID AS INTEGER) FROM ARTIKKEL A WHERE A.LADUSTATUD = 1");
}

TdmInvAktData::TdmInvAktData(zq::ledger::TdmZQMainData& dmZQMainData, int invPaisId, bool uusAkt,
                             QObject* aktiAken, QObject* owner)
    : QObject(owner)
    , AktiAken(aktiAken)
    , m_dm(dmZQMainData) {
    // The hooks must be in place before the head opens, because append() below relies on
    // onNewRecord for its defaults and the texts are set up on opening.
    createDatasets();
    // With neither an id above 0 nor uusAkt the datasets exist but stay closed, and InvPaisId()
    // then returns 0.
    if (invPaisId > 0 || uusAkt) {
        // A new act ignores invPaisId and binds -1, then appends. That leaves the head in the
        // Insert state which TeeUusAkt demands.
        m_quInvPais->setParam(kPaisId, uusAkt ? -1 : invPaisId);
        m_quInvPais->open();
        if (uusAkt)
            m_quInvPais->append();
    }
}

TdmInvAktData::~TdmInvAktData() {
    // The rows go before the head they follow.
    m_quReadKokku2->close();
    m_quInvRead->close();
    m_quInvPais->close();
}

void TdmInvAktData::createDatasets() {
    m_trInvAkt = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas(),
                                                       zq::db::TransactionOptions::readCommittedNoWait());
    zq::db::Transaction& tr = *m_trInvAkt;

    m_quInvPais = std::make_unique<QueryDataSet>(tr, headSelect());
    m_quInvPais->setUpdateSql(headUpdateSql());
    // The id is assigned when the head is posted and not when it is appended, so code that needs
    // the id of a new act has to post first.
    m_quInvPais->setGeneratorField(
        {kPaisId, QStringLiteral("GEN_INV_PAIS_ID"), 1, zq::db::GeneratorApply::OnPost});
    // Both datasets below take this source as their master, so it has to be created before them.
    m_dsInvPais = std::make_unique<zq::db::DataSource>(m_quInvPais.get());

    m_quInvRead = std::make_unique<QueryDataSet>(
        tr, QStringLiteral("select * from INV_READ_VIEW (:INV_PAIS_ID, NULL)"));
    m_quInvRead->setUpdateSql(rowUpdateSql());
    m_quInvRead->setGeneratorField(
        {kReaId, QStringLiteral("GEN_INV_READ_ID"), 1, zq::db::GeneratorApply::OnPost});
    m_quInvRead->setMasterSource(m_dsInvPais.get());
    // Not a column of the query: onCalcFields fills it for each row, so it appears in neither of
    // the written column lists.
    m_quInvRead
        ->addField(QStringLiteral("MAK_VAHE_OSTU_ALUSEL"), FieldType::Numeric, 18, FieldKind::Calculated)
        .setScale(4);
    m_dsInvRead = std::make_unique<zq::db::DataSource>(m_quInvRead.get());

    // The database adds up the totals, leaving out rows marked as deleted, though the row list
    // itself shows those too.
    m_quReadKokku2 = std::make_unique<QueryDataSet>(
        tr, QStringLiteral(
                "SELECT SUM(ARVUTATUD_SOETUS) AS ARVUTATUD_SOETUS, SUM(MAARATUD_SOETUS) AS MAARATUD_SOETUS "
                "FROM INV_READ_VIEW (:INV_PAIS_ID, NULL) WHERE DELETED IS NULL"));
    m_quReadKokku2->setMasterSource(m_dsInvPais.get());
    m_quReadKokku2->setReadOnly(true);

    m_tamSuhtSailivusKoef = std::make_unique<zq::db::MemDataSet>();
    installHeadRules();
    installRowRules();
    installCoefficientRules();
}

void TdmInvAktData::installHeadRules() {
    QueryDataSet& head = *m_quInvPais;
    // The totals and rows take their INV_PAIS_ID from the head, so they are closed while it is
    // still open.
    head.beforeClose = [this](DataSet&) {
        m_quReadKokku2->close();
        m_quInvRead->close();
    };
    head.onNewRecord = [](DataSet& ds) {
        ds.setValue(QStringLiteral("INV_STATE"), int(InvLugemisSeis::Esmane));
        ds.setValue(QStringLiteral("KINNITATUD"), int(InvAktSeis::Pooleli));
        ds.setValue(QStringLiteral("INV_TYYP"), int(InvAktTyyp::Teine));
    };
    head.afterPost = [this](DataSet&) { kinnitaKuiVaja(); };
    // The field hooks are set on opening since they look the fields up by name.
    zq::db::chainAfterOpen(head, [this](DataSet& ds) {
        const auto text = [&ds](const char* name, QString (*fn)(const QVariant&)) {
            // The display flag is ignored here, so these coded fields give the same words for
            // showing and for editing. The function pointer is copied into the hook because the
            // hook outlives this handler.
            ds.fieldByName(QLatin1String(name)).onGetText = [fn](Field& f, QString& t, bool) {
                t = fn(f.value());
            };
        };
        text("KINNITATUD", invAktSeisText);
        text("INV_TYYP", invAktTyypText);
        text("INV_STATE", invLugemisSeisText);
        text("ARTIKKEL_COND", invArtikliTingimusText);
        ds.fieldByName(QStringLiteral("PUUDU_DOK_NR")).onGetText = [](Field& f, QString& t, bool display) {
            docNumberText(f, t, display, QStringLiteral("PUUDU_DOK_TYYP"), QStringLiteral("PUUDU_DOK_STATE"));
        };
        ds.fieldByName(QStringLiteral("YLE_DOK_NR")).onGetText = [](Field& f, QString& t, bool display) {
            docNumberText(f, t, display, QStringLiteral("YLE_DOK_TYYP"), QStringLiteral("YLE_DOK_STATE"));
        };
        ds.fieldByName(QStringLiteral("ARV_KUUP")).onSetText = [this](Field& f, const QString& t) {
            m_dm.OnDateFieldSetText(f, t);
        };
        // These columns come from the joins or are left out of kHeadWritten. OMA_LADU_NIMI can
        // still be given a value, as TeeUusAkt does, so that the name shows before the head is
        // read again.
        for (const char* name : {"OMA_LADU_NIMI", "PUUDU_DOK_TYYP", "PUUDU_DOK_NR", "PUUDU_DOK_STATE",
                                 "YLE_DOK_TYYP", "YLE_DOK_NR", "YLE_DOK_STATE", "MADE", "MADE_BY"})
            ds.fieldByName(QLatin1String(name)).setUpdatable(false);
    });
}

void TdmInvAktData::installRowRules() {
    QueryDataSet& rows = *m_quInvRead;
    rows.beforeInsert = [this](DataSet& ds) { rowBeforeChange(ds, false); };
    rows.beforeEdit = [this](DataSet& ds) { rowBeforeChange(ds, true); };
    // Deleting depends on LubaMuutmine alone. The abort comes without a message, unlike the
    // refusals in rowBeforeChange.
    rows.beforeDelete = [this](DataSet&) {
        if (!LubaMuutmine)
            zq::db::abortAction();
    };
    // Each new row copies the head's id, which its insert statement writes and its refresh needs.
    rows.onNewRecord = [this](DataSet& ds) { ds.setValue(kPaisId, m_quInvPais->value(kPaisId)); };
    // The commit comes first, then the totals are read again, since a changed quantity or price
    // alters the sums. A closed totals dataset is left closed.
    rows.afterPost = [this](DataSet&) {
        kinnitaKuiVaja();
        if (m_quReadKokku2->isActive())
            m_quReadKokku2->requery();
    };
    rows.afterDelete = [this](DataSet&) {
        kinnitaKuiVaja();
        if (m_quReadKokku2->isActive())
            m_quReadKokku2->requery();
    };
    // The quantity difference at the last purchase price, with four decimals: a VAHE of -2 and a
    // price of 1.25 give -2.5000. If either is NULL the result is NULL and not zero, so an
    // uncounted row does not look like one without a difference.
    rows.onCalcFields = [](DataSet& ds) {
        const Field& vahe = ds.fieldByName(QStringLiteral("VAHE"));
        const Field& ostu = ds.fieldByName(QStringLiteral("VIIMANE_OSTU_SOETUS"));
        ds.setValue(QStringLiteral("MAK_VAHE_OSTU_ALUSEL"),
                    vahe.isNull() || ostu.isNull()
                        ? QVariant()
                        : (vahe.asDecimal() * ostu.asDecimal()).rescaled(4).toVariant());
    };
    // The totals open and close with the rows, so they are there whenever the rows are shown.
    zq::db::chainAfterOpen(rows, [this](DataSet& ds) {
        installRowTexts(ds);
        m_quReadKokku2->open();
    });
    rows.afterClose = [this](DataSet&) { m_quReadKokku2->close(); };
}

void TdmInvAktData::installRowTexts(DataSet& ds) {
    static const std::pair<const char*, const char*> labels[] = {
        {"ART_ID", "ArtKood"},
        {"ART_NIMI", "ArtikliNimi"},
        {"YHIK", "Ühik"},
        {"JOON_KOOD", "ArtikliEAN"},
        {"SN_NUM", "Partii/seeria"},
        {"PARTII_TOOTM_AEG", "Toodetud"},
        {"KOLBLIK_KUNI", "Kõlblikusaeg"},
        {"PARTII_LISAINFO", "PartiiLisainfo"},
        {"PARTII_EAN", "PartiiEAN"},
        {"YHIKU_HIND", "ÜhikuHind"},
        {"ARV_KOGUS", "Arvut.kogus"},
        {"ARVUTATUD_SOETUS", "Arvut.soetus"},
        {"ARVUTATUD_YHIKU_SOETUS", "Arvut.ühe soetus"},
        {"LOET_KOGUS", "Loet.kogus"},
        {"VAHE", "Koguste vahe"},
        {"MAARATUD_YHIKU_SOETUS", "Hinnatud ühe soetus"},
        {"MAARATUD_SOETUS", "Hinnatud soetus"},
        {"VIIMANE_OSTU_SOETUS", "ViimaneOstuHind"},
        {"SUHTELINE_SAILIVUS", "Suhtel.säilivus"},
        {"KASITSI_LISATUD", "KäsitsiLisatud"},
        {"MADE_BY", "Lisaja"},
        {"DELETED", "Kustutatud"},
        {"DELETED_BY", "Kustutaja"},
        {"KOGUS_KINNITATUD", "Kinnitatud"},
        {"KOGUSE_KINNITAS", "Kinnitaja"},
        {"KOGUS_TYHISTATUD", "Tühistatud"},
        {"KOGUSE_TYHISTAS", "Tühistaja"},
        {"MAHAKANDMISE_DOK_NR", "MahakandmDokNr"},
        {"PEALEKANDMISE_DOK_NR", "PealekandmDokNr"},
        {"DUPLIKAAT", "!"},
        {"DO_REPEAT", "Kordus"},
        {"MAK_VAHE_OSTU_ALUSEL", "Ostuhinna alusel vahe"},
    };
    for (const auto& [name, label] : labels)
        ds.fieldByName(QLatin1String(name)).setDisplayLabel(_(label));
    ds.fieldByName(QStringLiteral("YHIKU_HIND")).setDisplayFormat(QStringLiteral("#,##0.00"));
    ds.fieldByName(QStringLiteral("MAK_VAHE_OSTU_ALUSEL")).setDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char* name : {"ARVUTATUD_SOETUS", "ARVUTATUD_YHIKU_SOETUS", "MAARATUD_YHIKU_SOETUS",
                             "MAARATUD_SOETUS", "VIIMANE_OSTU_SOETUS"})
        ds.fieldByName(QLatin1String(name)).setDisplayFormat(QStringLiteral("#,##0.00##"));
    for (const char* name : {"ARV_KOGUS", "LOET_KOGUS", "VAHE"})
        ds.fieldByName(QLatin1String(name)).setDisplayFormat(QStringLiteral("#,##0.000#"));
    // These columns cannot be typed into and are kept out of the updates. None of them is in
    // kRowInserted or kRowUpdated, so a column that becomes writable has to change in both places.
    for (const char* name :
         {"ART_NIMI", "YHIK", "JOON_KOOD", "VIIMANE_OSTU_SOETUS", "SUHTELINE_SAILIVUS", "MADE_BY",
          "DELETED_BY", "KOGUSE_KINNITAS", "KOGUSE_TYHISTAS", "MAHAKANDMISE_DOK_ID", "MAHAKANDMISE_DOK_NR",
          "PEALEKANDMISE_DOK_ID", "PEALEKANDMISE_DOK_NR", "DUPLIKAAT"}) {
        ds.fieldByName(QLatin1String(name)).setReadOnly(true);
        ds.fieldByName(QLatin1String(name)).setUpdatable(false);
    }
    // What the user types into an amount goes through the main data module's parser, so numbers
    // are read in one way in all of these columns.
    for (const char* name : {"YHIKU_HIND", "ARV_KOGUS", "ARVUTATUD_SOETUS", "ARVUTATUD_YHIKU_SOETUS",
                             "LOET_KOGUS", "VAHE", "MAARATUD_YHIKU_SOETUS", "MAARATUD_SOETUS"})
        ds.fieldByName(QLatin1String(name)).onSetText = [this](Field& f, const QString& t) {
            m_dm.OnNumericFieldSetText(f, t);
        };
    // The blanks are cut from the text only, for display and editing alike; the stored value is
    // not touched.
    ds.fieldByName(QStringLiteral("SN_NUM")).onGetText = [](Field& f, QString& t, bool) {
        t = f.asString().trimmed();
    };
    ds.fieldByName(QStringLiteral("PARTII_TOOTM_AEG")).onSetText = [this](Field& f, const QString& t) {
        m_dm.OnDateFieldSetText(f, t);
    };
    ds.fieldByName(QStringLiteral("KOLBLIK_KUNI")).onSetText = [this](Field& f, const QString& t) {
        setKolblikKuniText(f, t);
    };
    ds.fieldByName(QStringLiteral("DUPLIKAAT")).onGetText = [](Field& f, QString& t, bool display) {
        t = invDuplikaatText(f.value(), display);
    };
    Field& repeat = ds.fieldByName(QStringLiteral("DO_REPEAT"));
    repeat.onGetText = [this](Field& f, QString& t, bool display) { m_dm.OnBoolJahEiGetText(f, t, display); };
    repeat.onSetText = [this](Field& f, const QString& t) { m_dm.MyBoolFieldSetText(f, t); };
}

// Days after a "+" count from the production date; anything else is a date.
void TdmInvAktData::setKolblikKuniText(Field& field, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    if (t.startsWith(QLatin1Char('+'))) {
        bool ok = false;
        // Only the part after the plus is converted, so "+30" gives 30. With a PARTII_TOOTM_AEG of
        // 1 March the result is 31 March.
        const int days = t.mid(1).toInt(&ok);
        // A lone "+" or "+abc" ends here: the user gets a message and the field keeps its earlier
        // value.
        if (!ok) {
            zq::util::getUserDialogs().ShowMessage(
                zq::util::MessageKind::Error,
                _("'%s' ei ole sobiv väärtus kuupäevale ega päevade arvule").replace(QStringLiteral("%s"), t),
                _("Viga"));
            return;
        }
        const Field& tootm = field.dataSet()->fieldByName(QStringLiteral("PARTII_TOOTM_AEG"));
        // Without a production date there is nothing to count from, so the field is left as it
        // was.
        if (tootm.isNull())
            return;
        field.setAsDate(tootm.asDate().addDays(days));
        return;
    }
    m_dm.OnDateFieldSetText(field, t);
}

// Runs before both inserts and edits of a row. The master step comes first in either case, as a
// row refers to its head by id; the checks after it concern existing rows only.
void TdmInvAktData::rowBeforeChange(DataSet& rows, bool editing) {
    m_dm.PostMasterBeforeDetailChange(rows);
    // An insert has no earlier state to protect, and LubaMuutmine lifts both checks below, so code
    // that sets it can change deleted and confirmed rows.
    if (!editing || LubaMuutmine)
        return;
    if (!rows.fieldByName(QStringLiteral("DELETED")).isNull()) {
        zq::util::getUserDialogs().Warning(_("Rida on kustutatud, ei saa muuta !"));
        zq::db::abortAction();
    }
    // A row counts as confirmed while it has a confirmation and no cancellation. Filling
    // KOGUS_TYHISTATUD opens it for editing again even though KOGUS_KINNITATUD keeps its value.
    const bool kinnitatud = !rows.fieldByName(QStringLiteral("KOGUS_KINNITATUD")).isNull() &&
                            rows.fieldByName(QStringLiteral("KOGUS_TYHISTATUD")).isNull();
    // The comparison uses the numeric order of InvAktTyyp, so a new type's value decides whether
    // confirmed rows are locked. In acts of a type below Teine they can still be edited.
    if (kinnitatud && int(AktiTyyp()) >= int(InvAktTyyp::Teine)) {
        zq::util::getUserDialogs().Warning(_("Rida on kinnitatud, ei saa muuta !"));
        zq::db::abortAction();
    }
}

int TdmInvAktData::InvPaisId() const {
    return m_quInvPais->isActive() ? m_quInvPais->value(kPaisId).toInt() : 0;
}

// A closed head or a NULL type gives the enum value made from 0, so callers need no check of their
// own before asking.
InvAktTyyp TdmInvAktData::AktiTyyp() const {
    return InvAktTyyp(m_quInvPais->isActive() ? m_quInvPais->value(QStringLiteral("INV_TYYP")).toInt() : 0);
}

int TdmInvAktData::LugemisSeis() const {
    return m_quInvPais->isActive() ? m_quInvPais->value(QStringLiteral("INV_STATE")).toInt() : 0;
}

bool TdmInvAktData::InvApiKasutusel() const {
    return m_dm.InvApiKasutusel();
}

// A retaining commit makes the changes permanent but keeps the transaction going, so the open
// datasets need not be reopened. With KinnitaKohe off the work waits for a later commit.
void TdmInvAktData::kinnitaKuiVaja() {
    if (KinnitaKohe && m_trInvAkt->isActive())
        m_trInvAkt->commitRetaining();
}

// A row still being edited is posted first, or its changes would miss the commit. This commit ends
// the transaction and, unlike kinnitaKuiVaja, does not depend on KinnitaKohe.
void TdmInvAktData::kinnitaSulgemisel() {
    if (m_quInvRead->isActive() && m_quInvRead->isEditing())
        m_quInvRead->post();
    if (m_trInvAkt->isActive())
        m_trInvAkt->commit();
}

void TdmInvAktData::PostitaPais() {
    if (m_quInvPais->isEditing())
        m_quInvPais->post();
}

// Runs a writing statement outside the datasets and returns the number of rows it changed. The row
// hooks do not run, so an open row list shows the change only after loeReadUuesti.
int TdmInvAktData::kirjuta(const QString& sql, const QVariantMap& params) {
    zq::db::TransactionScope scope(*m_trInvAkt);
    Query q(*m_trInvAkt, sql);
    bindParams(q, params);
    q.execute();
    // The count is taken before the query is closed.
    const int changed = int(q.rowsAffected());
    q.close();
    // If the scope started the transaction, it commits it. If one was already running, KinnitaKohe
    // decides, so a write inside a larger unit of work is not committed ahead of the rest.
    if (scope.ownsTransaction())
        scope.commit();
    else
        kinnitaKuiVaja();
    return changed;
}

// Returns the first column of the first row, or an invalid QVariant when there is no row, which
// toInt() turns into 0. The value is copied out before the query closes.
QVariant TdmInvAktData::vaartus(const QString& sql, const QVariantMap& params) {
    zq::db::TransactionScope scope(*m_trInvAkt);
    Query q(*m_trInvAkt, sql);
    bindParams(q, params);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    scope.commit();
    return v;
}

void TdmInvAktData::loeReadUuesti() {
    if (!m_quInvRead->isActive())
        return;
    m_quInvRead->disableControls();
    // The destructor turns the controls on again also when requery() throws; otherwise the grid
    // would stay frozen after a failed read.
    struct Enable {
        QueryDataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{*m_quInvRead};
    m_quInvRead->requery();
}

// Fills and posts the head that the constructor appended, then adds the article rows, and returns
// the new id. It works once per opened head, because after success the head is no longer in Insert
// state and after a failure it is closed.
int TdmInvAktData::TeeUusAkt(const InvUusAkt& akt) {
    QueryDataSet& head = *m_quInvPais;
    if (!head.isActive() || head.state() != zq::db::DataSetState::Insert)
        throw EZQError(_("Uue inventuuri päis ei ole avatud"));
    // Posting the head would otherwise commit it through afterPost, and a failure while filling
    // the rows would leave an act without rows.
    KinnitaKohe = false;
    try {
        // A blank filter is not set at all, so its column stays NULL and does not become an empty
        // string.
        const auto setText = [&head](const char* name, const QString& text) {
            const QString t = text.trimmed();
            if (!t.isEmpty())
                head.setValue(QLatin1String(name), t);
        };
        head.setValue(QStringLiteral("INV_TYYP"), int(InvAktTyyp::Teine));
        head.setValue(QStringLiteral("ARV_KUUP"), akt.arvKuup);
        // The base currency is looked up for the date of the count and not for today.
        head.setValue(QStringLiteral("PVAL_KOOD"), zq::maindata::TCurrency::GetBaasValuuta(akt.arvKuup));
        head.setValue(QStringLiteral("OMA_LADU_ID"), akt.omaLaduId);
        head.setValue(QStringLiteral("OMA_LADU_NIMI"), akt.omaLaduNimi);
        head.setValue(QStringLiteral("INV_NIMI"), akt.invNimi);
        setText("ART_GR_FILT", akt.artGrFilt);
        setText("ARTIKKEL_FILT", akt.artikkelFilt);
        setText("HANKIJA_FILT", akt.hankijaFilt);
        setText("ART_KONT_KLASS_FILT", akt.artKontKlassFilt);
        head.setValue(QStringLiteral("ARTIKKEL_COND"), int(akt.artikkelCond));
        // The head must be posted before TaidaAkt, which reads the id, warehouse and date from it,
        // and the id is only assigned by the post.
        head.post();
        // TaidaAkt reads the article selection from these two members, so they have to be set
        // before the call.
        sqlLisaToodeteValik = akt.toodeteValik;
        sqlLisaToodeteValikParams = akt.toodeteValikParams;
        TaidaAkt(akt.artGrFilt, akt.artikkelFilt, akt.artikkelCond, akt.hankijaFilt);
        KinnitaKohe = true;
        m_trInvAkt->commitRetaining();
    } catch (...) {
        // The flag is set back first, so it holds again even if the rollback throws. The rollback
        // then removes the head together with any rows, the head is closed, and the caller gets
        // the original error.
        KinnitaKohe = true;
        if (m_trInvAkt->isActive())
            m_trInvAkt->rollback();
        head.close();
        throw;
    }
    return InvPaisId();
}

// Fills the act in two steps: the article selection goes into TEMP_INV_READ, then a stored
// procedure makes the act's rows. Both run in one scope, so inside TeeUusAkt they belong to its
// single commit.
void TdmInvAktData::TaidaAkt(const QString& /*artGrFilt*/, const QString& /*artikkelFilt*/,
                             InvArtikliTingimus tingimus, const QString& /*hankijaFilt*/) {
    zq::db::TransactionScope scope(*m_trInvAkt);
    const int id = InvPaisId();
    {
        // The selection text follows the INSERT directly, so it must be a SELECT that returns
        // ART_ID and the act's id in this order.
        Query valik(*m_trInvAkt, QStringLiteral("INSERT INTO TEMP_INV_READ (ART_ID, INV_PAIS_ID)\n") +
                                     sqlLisaToodeteValik);
        bindParams(valik, sqlLisaToodeteValikParams);
        // Bound after the caller's parameters, so the act's own id wins over any value that the
        // map held under this name. A selection without the parameter is left alone.
        if (valik.hasParam(kPaisId))
            valik.setParam(kPaisId, id);
        valik.execute();
    }
    // The procedure is given the act, warehouse, date and condition but no articles, so it has to
    // run after TEMP_INV_READ is filled.
    Query kopeeri(*m_trInvAkt,
                  QStringLiteral("EXECUTE PROCEDURE KOPEERI_INV_READ(:INV_PAIS_ID, :OMA_LADU_ID, "
                                 ":ARV_KUUP, :ARTIKKEL_COND)"));
    kopeeri.setParam(kPaisId, id);
    kopeeri.setParam(QStringLiteral("OMA_LADU_ID"), m_quInvPais->value(QStringLiteral("OMA_LADU_ID")));
    kopeeri.setParam(QStringLiteral("ARV_KUUP"), m_quInvPais->value(QStringLiteral("ARV_KUUP")));
    kopeeri.setParam(QStringLiteral("ARTIKKEL_COND"), int(tingimus));
    kopeeri.execute();
    scope.commit();
}

// Finds the act's row for an article, rows marked deleted included, so that the caller can bring
// one back with TaastaRida. The result is 0 when there is none, and kustutatud is then left as the
// caller set it.
int TdmInvAktData::LeiaArtikliRida(const QString& artId, bool& kustutatud) {
    zq::db::TransactionScope scope(*m_trInvAkt);
    // Rows with a NULL DUPLIKAAT come first, then the lowest id: of row 7 with DUPLIKAAT 1 and row
    // 9 with NULL, row 9 is chosen.
    Query q(*m_trInvAkt,
            QStringLiteral("SELECT FIRST 1 INV_REA_ID, DELETED FROM INV_READ WHERE INV_PAIS_ID = "
                           ":INV_PAIS_ID AND ART_ID = :ART_ID ORDER BY DUPLIKAAT NULLS FIRST, INV_REA_ID"));
    q.setParam(kPaisId, InvPaisId());
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.open();
    int id = 0;
    if (q.next()) {
        id = q.value(0).toInt();
        kustutatud = !q.isNull(1);
    }
    q.close();
    scope.commit();
    return id;
}

// Clears the deletion mark. With kasitsi the row is also stamped as added by hand now; without it
// an earlier stamp is kept. The dataset hooks are bypassed, so the refusal to edit deleted rows
// does not apply here.
void TdmInvAktData::TaastaRida(int invReaId, bool kasitsi) {
    kirjuta(QStringLiteral("UPDATE INV_READ SET DELETED = NULL, KASITSI_LISATUD = IIF(:KASITSI = 1, "
                           "CURRENT_TIMESTAMP, KASITSI_LISATUD) WHERE INV_REA_ID = :INV_REA_ID"),
            {{QStringLiteral("KASITSI"), kasitsi ? 1 : 0}, {kReaId, invReaId}});
}

// Counts all rows of the act that have a batch number, deleted ones included. With the head closed
// the id is 0.
int TdmInvAktData::PartiiRidadeArv() {
    return vaartus(
               QStringLiteral(
                   "SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :INV_PAIS_ID AND SN_NUM IS NOT NULL"),
               {{kPaisId, InvPaisId()}})
        .toInt();
}

} // namespace zq::stocktaking
