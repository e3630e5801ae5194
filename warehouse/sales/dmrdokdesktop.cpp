/*
 * Keeps one version of a cash document as a single R_DOK row and answers the journal engine's
 * questions about it. The record set and the procedure queries are created once, on the
 * transaction shared with the journal entry. The record set is read-only until BeginEdit; the two
 * methods that store ids lift that flag for their own write and then put it back. Without an open
 * version the readers give a neutral answer (-1, 0, false or null) and the id writers do nothing.
 */
#include "warehouse/sales/dmrdokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/contdescloader.h"
#include "ledger/journal/kanne_reskanne.h"
#include "ledger/maindata/zqmaindata.h"

using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::Query;
using zq::db::QueryDataSet;
using zq::util::EZQError;

namespace zq::sales {

namespace {

// The columns the engine writes back; MADE, MADE_BY, DELETED, DELETED_BY,
// KREDITEERITUD_ID and DOK_PEREKOND_ID only the procedures set.
const char* const kWritten[] = {
    "R_DOK_HEAD_ID", "DOK_NR",     "DOK_SEERIA", "DOK_KUUP",     "MAKSUSTAMIS_KUUP", "PART_ID",
    "LAHTE_KASSA",   "SIHT_KASSA", "VERSIOON",   "STATE",        "KANDE_HEAD_ID",    "DOK_TYYP_KOOD",
    "TEH_LIIK_KOOD", "VAL_KOOD",   "SUMMA",      "SEOTUD_L_DOK", "SULARAHA",         "SELGITUS",
    "VIITENUMBER",   "RES_OPT",    "RES_V_ID",   "RES_LAEK_ID",  "ALUSDOK_ID",       "ALUSDOK_KLASS"};

// Calculated fields of the record set, filled by calcFields. They stay out of kWritten, so the
// UPDATE never mentions them.
const char* const kNames[] = {"LAHTE_KASSA_NIMI", "SIHT_KASSA_NIMI", "PART_NIMI",
                              "PART_KOOD",        "VAL_NIMI",        "STATE_STR"};

const QString kId = QStringLiteral("R_DOK_HEAD_ID");

// The SET list is built from kWritten, so DOK_NR becomes "DOK_NR = :DOK_NR" and a column missing
// there is not saved. The key is itself in that list, which is why the WHERE clause looks for the
// id the row had before the edit.
zq::db::UpdateSql updateSql() {
    QStringList sets;
    for (const char* c : kWritten)
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    zq::db::UpdateSql u;
    u.refreshSql = QStringLiteral("SELECT * FROM R_DOK WHERE R_DOK_HEAD_ID = :R_DOK_HEAD_ID");
    u.modifySql = QStringLiteral("UPDATE R_DOK SET %1 WHERE R_DOK_HEAD_ID = :OLD_R_DOK_HEAD_ID")
                      .arg(sets.join(QStringLiteral(", ")));
    u.deleteSql = QStringLiteral("DELETE FROM R_DOK WHERE R_DOK_HEAD_ID = :OLD_R_DOK_HEAD_ID");
    return u;
}

} // namespace

// The base engine must exist before createDatasets runs, because the queries made there take its
// transaction.
TdmRDokDesktop::TdmRDokDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                               QObject* owner)
    : DocumentEngine({1, kId, zq::docengine::ProblemRecording::OwnTransaction}, dmZQMainData, dmOtsija,
                     owner) {
    journal().ParitoluKood = 41;
    createDatasets();
}

TdmRDokDesktop::~TdmRDokDesktop() {
    // Closed here while the base part of the engine is still alive.
    m_quRDok->close();
}

void TdmRDokDesktop::createDatasets() {
    zq::db::Transaction& tr = trKanne();
    m_quRDok = std::make_unique<QueryDataSet>(
        tr, QStringLiteral("SELECT * FROM R_DOK WHERE R_DOK_HEAD_ID = :R_DOK_HEAD_ID"));
    m_quRDok->setUpdateSql(updateSql());
    // A row that is only being viewed cannot be changed by accident; BeginEdit lifts this.
    m_quRDok->setReadOnly(true);
    for (const char* name : kNames)
        m_quRDok->addField(QLatin1String(name), FieldType::VarChar, 100, FieldKind::Calculated);
    installFieldRules();

    // The queries are only set up here, with no parameters given and nothing run. Those written as
    // SELECT hand back a value from their procedure, while POST_R_DOK returns none.
    m_quUus = std::make_unique<Query>(
        tr, QStringLiteral("SELECT R_DOK_HEAD_ID FROM UUS_R_DOK(:DOK_NR, :DOK_TYYP_KOOD, :DOK_PEREKOND_ID, "
                           ":TEH_LIIK_KOOD)"));
    m_quEdit = std::make_unique<Query>(tr, QStringLiteral("SELECT NEW_ID FROM EDIT_R_DOK(:R_DOK_HEAD_ID)"));
    m_quCancel =
        std::make_unique<Query>(tr, QStringLiteral("SELECT PREV_ID FROM CANCEL_R_DOK(:R_DOK_HEAD_ID)"));
    m_quPost = std::make_unique<Query>(tr, QStringLiteral("EXECUTE PROCEDURE POST_R_DOK(:R_DOK_HEAD_ID)"));
    m_quKustuta =
        std::make_unique<Query>(tr, QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_R_DOK(:HEAD_ID)"));
    // The replaced version: for version 3 of a number and type, the highest id among versions 1
    // and 2. MAX gives one row even when nothing matches, so a first version shows as a null value
    // and not as an empty result.
    m_quPrev = std::make_unique<Query>(
        tr, QStringLiteral("select MAX(R_DOK_HEAD_ID) from R_DOK where DOK_NR = :DOK_NR and "
                           "DOK_TYYP_KOOD = :DOK_TYYP_KOOD and VERSIOON < :VERSIOON"));
}

// --- the type ------------------------------------------------------------------

void TdmRDokDesktop::SelectTehLiik(zq::posting::RDokFullDesc& desc) {
    SetCodes(desc.dokTyypKood, desc.tehLiikKood, desc.screenForm().cash);
    selectPostingDesc(desc.postingDesc(), desc.konteeriKohe);
    m_autYlearvKeelatud = desc.autYlearvKeelatud;
}

// Changes these three values only: the posting description and the recalculation flag stay as the
// last SelectTehLiik left them. The codes are trimmed because beforePost writes them into new
// rows.
void TdmRDokDesktop::SetCodes(const QString& dokTyypKood, const QString& tehLiikKood, bool sularaha) {
    m_dokTyypKood = dokTyypKood.trimmed();
    m_tehLiikKood = tehLiikKood.trimmed();
    m_sularaha = sularaha;
}

// --- state ------------------------------------------------------------------------

int TdmRDokDesktop::GetState() const {
    // -1 means that no version is open and is not a state of the document.
    if (m_openId == 0 || !m_quRDok->isActive() || m_quRDok->isEmpty())
        return -1;
    return m_quRDok->value(QStringLiteral("STATE")).toInt();
}

int TdmRDokDesktop::GetVersioon() const {
    if (m_openId == 0 || !m_quRDok->isActive() || m_quRDok->isEmpty())
        return 0;
    return m_quRDok->value(QStringLiteral("VERSIOON")).toInt();
}

void TdmRDokDesktop::BeginEdit() {
    // Only makes the row writable; edit() is still needed before a value is set.
    m_quRDok->setReadOnly(false);
}

void TdmRDokDesktop::EndEdit() {
    m_quRDok->setReadOnly(true);
}

// A code without a case, such as -3, gives an empty text, so the caller needs a wording of its own
// for it.
QString TdmRDokDesktop::EditResultText(int code) {
    switch (code) {
    case -8:
        return QStringLiteral("DOKUMENT ON KREDITEERITUD");
    case -7:
        return QStringLiteral("DOKUMENT ON PARANDATUD");
    case -6:
        return QStringLiteral("DOKUMENT ON KUSTUTATUD");
    case -5:
        return QStringLiteral("DOKUMENT ON TUNDMATU");
    case -4:
        return QStringLiteral("DOKUMENT ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?");
    case -2:
        return QStringLiteral("OLEMASOLEVAT DOKUMENTI EI TOHI REDIGEERIDA");
    default:
        break;
    }
    return {};
}

// The open version's debt or payment: the partner, the date, the amount
// without its sign (a negative amount has turned the kind already), filed
// under this version or the one it replaces.
bool TdmRDokDesktop::ReadResData(TReskDataStruct& data) {
    // False leaves data as the caller passed it.
    if (m_openId == 0 || !m_quRDok->isActive() || m_quRDok->isEmpty())
        return false;
    data.resOpt = journal().GetResOpt(true);
    data.partId = m_quRDok->value(QStringLiteral("PART_ID")).toInt();
    data.dokKuup = m_quRDok->value(QStringLiteral("DOK_KUUP")).toDate();
    // Both dates are the document date; MAKSUSTAMIS_KUUP plays no part here.
    data.resKuup = data.dokKuup;
    // An empty amount counts as 0. A SUMMA of -25.00 gives 25.00 in both amount fields and sets
    // markPooratud.
    const zq::Decimal summa =
        zq::Decimal::fromVariant(m_quRDok->value(QStringLiteral("SUMMA"))).value_or(zq::Decimal());
    data.summa = summa.isNegative() ? -summa : summa;
    data.dokKokkuSumma = data.summa;
    data.markPooratud = summa.isNegative();
    data.valKood = m_quRDok->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    data.alusdokId = m_openId;
    data.alusdokLiik = 1;
    data.dokTegNr = m_quRDok->value(QStringLiteral("DOK_NR")).toString();
    data.selgitus = m_quRDok->value(QStringLiteral("SELGITUS")).toString();
    data.kliendiViide = m_quRDok->value(QStringLiteral("VIITENUMBER")).toString().trimmed();
    data.filedUnderId = journal().Resk().ResFiledUnder(m_openId, m_prevId, 1);
    return true;
}

void TdmRDokDesktop::SetResIds(int volgId, int laekId) {
    QueryDataSet& ds = *m_quRDok;
    if (!ds.isActive() || ds.isEmpty())
        return;
    // An edit already under way is joined and left for its owner to post; otherwise the row is
    // edited and posted here. Nothing is committed in either case.
    const bool own = !ds.isEditing();
    const bool wasReadOnly = ds.isReadOnly();
    ds.setReadOnly(false);
    if (own)
        ds.edit();
    // Id 0 is stored as null: SetResIds(0, 17) empties RES_V_ID and puts 17 into RES_LAEK_ID.
    const auto put = [&](const char* name, int id) {
        if (id == 0)
            ds.fieldByName(QLatin1String(name)).clear();
        else
            ds.setValue(QLatin1String(name), id);
    };
    put("RES_V_ID", volgId);
    put("RES_LAEK_ID", laekId);
    if (own)
        ds.post();
    ds.setReadOnly(wasReadOnly);
}

// --- what the posting description reads -----------------------------------------------

bool TdmRDokDesktop::FirstInGroup(zq::autopost::ContVarGroup&) {
    // A cash document is one row with no lines, so no variable group has a row to stand on.
    return false;
}

bool TdmRDokDesktop::NextInGroup(zq::autopost::ContVarGroup&) {
    return false;
}

zq::db::DataSet* TdmRDokDesktop::GetDataSetByName(const QString& tableName) {
    // Only a blank table name means the document itself; any other name gets null.
    return tableName.trimmed().isEmpty() ? m_quRDok.get() : nullptr;
}

zq::db::Field* TdmRDokDesktop::GetAlusdokIdField() {
    return m_quRDok->isActive() ? m_quRDok->findField(QStringLiteral("ALUSDOK_ID")) : nullptr;
}

zq::db::Field* TdmRDokDesktop::GetAlusdokKlassField() {
    return m_quRDok->isActive() ? m_quRDok->findField(QStringLiteral("ALUSDOK_KLASS")) : nullptr;
}

// A document date inside the warehouse module's locked period is refused.
void TdmRDokDesktop::CheckDocPeriodLock() {
    if (m_openId == 0 || !m_quRDok->isActive() || m_quRDok->isEmpty())
        return;
    dmZQMainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Warehouse,
                                                 m_quRDok->fieldByName(QStringLiteral("DOK_KUUP")).asDate());
}

void TdmRDokDesktop::ShowWarning(const QString& text) {
    // With a problem list present no dialog opens, so a run over many documents is not held up by
    // a message.
    if (!ProblemList) {
        zq::util::getUserDialogs().Warning(text);
        return;
    }
    // The type code alone is the label by default; a list row that did not open gives type and
    // number, such as "KV 17".
    QString label = m_dokTyypKood + u' ';
    // A row of a mass-posting list that did not open names itself.
    if (!documentOpen() && m_massRow)
        label = m_massRow->value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed() + u' ' +
                m_massRow->value(QStringLiteral("DOK_NR")).toString();
    listWarning(text, label);
}

// The entry that mass posting awaited is linked to the document.
void TdmRDokDesktop::SetKandeHeadId(int headId, int) {
    QueryDataSet& ds = *m_quRDok;
    // An id that is not positive or is already stored ends the call before any post or commit.
    if (m_openId == 0 || !ds.isActive() || ds.isEmpty() || headId <= 0 ||
        ds.value(QStringLiteral("KANDE_HEAD_ID")).toInt() == headId)
        return;
    const bool wasReadOnly = ds.isReadOnly();
    ds.setReadOnly(false);
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(QStringLiteral("KANDE_HEAD_ID"), headId);
    ds.post();
    // The link must be posted before this commit to be part of it. The retaining commit keeps the
    // transaction going, so the document can stay open.
    trKanne().commitRetaining();
    ds.setReadOnly(wasReadOnly);
}

} // namespace zq::sales
