/*
 * Keeps the formulas of report lines: the general ones in FI_ARU_MAIN, which are only read here,
 * and the open company's own in FI_ARU_MAIN_FIRMA, which can be changed. Four linked datasets
 * share one transaction; the type list drives the general lines and the editor's list m_quFirMuut,
 * and closing it closes the others too. Edits and dropped links are posted into m_quFirMuut and
 * stay uncommitted until Salvesta commits them or Loobu rolls them back. LeiaTyyp and Read work in
 * short transactions of their own, so they see committed formulas only.
 */
#include "finance/tax/dmfi_aru_yld.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/ipc/linkchannel.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/aruanne_link.h"
#include "ledger/maindata/zqmaindata.h"

#include <QStringList>

namespace zq::tax {

using zq::db::DataSet;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

const QString kFirKood = QStringLiteral("FIR_KOOD");
const QString kMainId = QStringLiteral("FI_ARU_MAIN_ID");
const QString kFormula = QStringLiteral("FORMULA_STRING");

// A column the query does not have is passed over silently, and an empty label leaves the caption
// as it was.
void setField(DataSet& ds, const QString& name, const QString& label, bool visible, bool readOnly) {
    zq::db::Field* f = ds.findField(name);
    if (!f)
        return;
    if (!label.isEmpty())
        f->setDisplayLabel(label);
    f->setVisible(visible);
    f->setReadOnly(readOnly);
}

} // namespace

QString FiValemLingist(const QString& text, const QString& firKood) {
    const zq::ipc::TParsedLink link = zq::ipc::ParseLink(text.trimmed());
    if (!link.hadScheme)
        throw EZQError(_("Ei ole sobiv lingi tekst"));
    const auto [aruId, omaYld, owner, cell] = zq::statements::summaLinkParts(link);
    // Only a link with omaYld 1 is tied to a company, and one that names no owner passes. firKood
    // is trimmed so that padding does not make the same company look like another.
    if (omaYld == 1 && !owner.isEmpty() && owner != firKood.trimmed())
        throw EZQError(_("Teise firma aruandele ei saa linkida"));
    // With omaYld 1, aruId 3 and cell "R2:Sum1" this gives "Oma3:R2:Sum1"; omaYld 0 gives the
    // prefix "Yld" instead.
    return (omaYld != 0 ? QStringLiteral("Oma") : QStringLiteral("Yld")) + QString::number(aruId) + u':' +
           cell;
}

TdmFI_Aru_Yld::TdmFI_Aru_Yld(zq::ledger::TdmZQMainData& mainData, QObject* owner)
    : QObject(owner)
    , m_dm(mainData) {
    m_tr = std::make_unique<zq::db::Transaction>(mainData.GetKeskbaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait());
    createDataSets();
}

// The datasets are closed here, details before the type list, because their close handlers reach
// the other datasets through this object and need them all still alive.
TdmFI_Aru_Yld::~TdmFI_Aru_Yld() {
    // What the editor did not save is not kept.
    for (QueryDataSet* ds : {m_quMainFir.get(), m_quFirMuut.get(), m_quMain.get(), m_quTyyp.get()})
        ds->close();
    if (m_tr->isActive())
        m_tr->rollback();
}

// Builds two chains: types, general lines, company formula of the line; and types, editor's list.
// Each dataset starts read-only, and only m_quFirMuut is opened up for writing below.
void TdmFI_Aru_Yld::createDataSets() {
    auto make = [this](const QString& sql, const char* name) {
        auto ds = std::make_unique<QueryDataSet>(*m_tr, sql);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setReadOnly(true);
        return ds;
    };
    m_quTyyp =
        make(QStringLiteral("SELECT FI_ARU_TYYP_ID, FI_ARU_NIMI, FI_ARU_KOOD, KPLAAN_ID, KASUTUSEL_ALATES, "
                            "KASUTUSEL_KUNI FROM FI_ARU_TYYP ORDER BY FI_ARU_TYYP_ID"),
             "quFI_AruTyyp");
    m_dsTyyp = std::make_unique<zq::db::DataSource>(m_quTyyp.get());
    m_quMain =
        make(QStringLiteral("SELECT FI_ARU_TYYP_ID, FI_ARU_MAIN_ID, ROW_SYMBOL, FORMULA_STRING, SELGITUS "
                            "FROM FI_ARU_MAIN WHERE FI_ARU_TYYP_ID = :FI_ARU_TYYP_ID ORDER BY ROW_SYMBOL"),
             "quFI_AruMain");
    m_quMain->setMasterSource(m_dsTyyp.get());
    m_dsMain = std::make_unique<zq::db::DataSource>(m_quMain.get());
    m_quMainFir = make(QStringLiteral("SELECT FI_ARU_MAIN_ID, FIR_KOOD, FORMULA_STRING, FIR_KOMMENT FROM "
                                      "FI_ARU_MAIN_FIRMA WHERE FI_ARU_MAIN_ID = :FI_ARU_MAIN_ID "
                                      "and FIR_KOOD = :FIR_KOOD"),
                       "quFI_AruMain_Fir");
    m_quMainFir->setMasterSource(m_dsMain.get());

    // The company code stands in the join condition, not in WHERE: a line without a company
    // formula must still appear, with FIR_KOOD and the company columns null, so that a formula can
    // be typed into it.
    m_quFirMuut = make(QStringLiteral("SELECT M.FI_ARU_TYYP_ID, M.FI_ARU_MAIN_ID, M.ROW_SYMBOL, "
                                      "M.FORMULA_STRING AS FORMULA_STRING_YLD, M.SELGITUS, F.FIR_KOOD, "
                                      "F.FORMULA_STRING, F.FIR_KOMMENT FROM FI_ARU_MAIN M "
                                      "LEFT JOIN FI_ARU_MAIN_FIRMA F ON F.FI_ARU_MAIN_ID = M.FI_ARU_MAIN_ID "
                                      "AND F.FIR_KOOD = :FIR_KOOD WHERE M.FI_ARU_TYYP_ID = :FI_ARU_TYYP_ID "
                                      "ORDER BY M.ROW_SYMBOL"),
                       "quFI_AruMainFirMuut");
    m_quFirMuut->setReadOnly(false);
    zq::db::UpdateSql u;
    // A line is only ever saved as the company's formula: the same statement
    // inserts the company's row or replaces it.
    u.modifySql = QStringLiteral("UPDATE OR INSERT INTO FI_ARU_MAIN_FIRMA (FI_ARU_MAIN_ID, FIR_KOOD, "
                                 "FORMULA_STRING, FIR_KOMMENT) VALUES (:FI_ARU_MAIN_ID, :FIR_KOOD, "
                                 ":FORMULA_STRING, :FIR_KOMMENT) MATCHING (FI_ARU_MAIN_ID, FIR_KOOD)");
    // By the values read: a line without a company formula deletes nothing,
    // which is no lost row (a block, so that no row count is asked for).
    u.deleteSql =
        QStringLiteral("EXECUTE BLOCK (ID INTEGER = :OLD_FI_ARU_MAIN_ID, FK CHAR(5) = :OLD_FIR_KOOD) "
                       "AS BEGIN DELETE FROM FI_ARU_MAIN_FIRMA WHERE FI_ARU_MAIN_ID = :ID "
                       "AND FIR_KOOD = :FK; END");
    m_quFirMuut->setUpdateSql(u);
    m_quFirMuut->setMasterSource(m_dsTyyp.get());
    m_dsFirMuut = std::make_unique<zq::db::DataSource>(m_quFirMuut.get());

    // The master rows supply only the type and line ids. The company code has to be set by hand,
    // and doing it before each open makes the query follow the company open at that moment.
    const auto setFirKood = [this](DataSet& ds) {
        static_cast<QueryDataSet&>(ds).setParam(kFirKood, m_dm.GetFirKood());
    };
    m_quMainFir->beforeOpen = setFirKood;
    m_quFirMuut->beforeOpen = setFirKood;
    // Fields are set up after each open. Only the company's formula and comment are both visible
    // and writable; FIR_KOOD is hidden but not read-only, since quFI_AruMainFirMuutBeforePost
    // fills it.
    m_quFirMuut->afterOpen = [](DataSet& ds) {
        setField(ds, QStringLiteral("FI_ARU_TYYP_ID"), {}, false, true);
        setField(ds, kMainId, {}, false, true);
        setField(ds, QStringLiteral("ROW_SYMBOL"), {}, true, true);
        setField(ds, QStringLiteral("FORMULA_STRING_YLD"), {}, true, true);
        setField(ds, QStringLiteral("SELGITUS"), QStringLiteral("SELGITUS_YLD"), true, true);
        setField(ds, kFirKood, {}, false, false);
        setField(ds, kFormula, QStringLiteral("FORMULA_STRING_FIRMA"), true, false);
        setField(ds, QStringLiteral("FIR_KOMMENT"), {}, true, false);
    };
    m_quTyyp->afterOpen = [](DataSet& ds) {
        setField(ds, QStringLiteral("FI_ARU_TYYP_ID"), _("ID"), true, true);
    };
    // Details go before their master. Closing m_quMain in turn closes m_quMainFir through its own
    // handler.
    m_quTyyp->beforeClose = [this](DataSet&) {
        m_quMain->close();
        m_quFirMuut->close();
    };
    m_quMain->beforeClose = [this](DataSet&) { m_quMainFir->close(); };
    // Rows are never added here.
    m_quFirMuut->beforeInsert = [](DataSet&) { throw zq::db::SilentAbort(); };
    m_quFirMuut->beforePost = [this](DataSet& ds) { quFI_AruMainFirMuutBeforePost(ds); };
    m_quFirMuut->afterPost = [this](DataSet&) { m_modified = true; };
    // The key is noted before the delete, as the row can no longer be asked for it afterwards.
    m_quFirMuut->beforeDelete = [this](DataSet& ds) { m_deletedKey = ds.value(kMainId).toInt(); };
    m_quFirMuut->afterDelete = [this](DataSet& ds) { quFI_AruMainFirMuutAfterDelete(ds); };
}

// A line that had no company formula comes from the outer join with a null FIR_KOOD. The save
// statement matches on that column, so the open company's code is put in first.
void TdmFI_Aru_Yld::quFI_AruMainFirMuutBeforePost(DataSet& ds) {
    if (ds.value(kFirKood).toString().trimmed().isEmpty())
        ds.setValue(kFirKood, m_dm.GetFirKood());
}

// The delete removes only the company's formula, while the report line itself lives on in
// FI_ARU_MAIN. Reopening brings the line back with blank company columns, and the noted key
// returns the cursor to it; a key below 1 means there is nothing to look for.
void TdmFI_Aru_Yld::quFI_AruMainFirMuutAfterDelete(DataSet& ds) {
    m_modified = true;
    const int key = m_deletedKey;
    m_deletedKey = 0;
    ds.close();
    ds.open();
    if (key >= 1)
        ds.locate(kMainId, key);
}

// The type list opens first because the two details take their ids from its current row and from
// the line below it. The editor's list is closed along with the types and is not reopened here.
void TdmFI_Aru_Yld::Ava() {
    m_quTyyp->close();
    m_quTyyp->open();
    m_quMain->open();
    m_quMainFir->open();
}

// The types must be open first, as the list takes its type id from them. Closing and reopening
// refreshes a list that is already open.
void TdmFI_Aru_Yld::AvaFirmaValemid() {
    if (!m_quTyyp->isActive())
        Ava();
    m_quFirMuut->setParam(kFirKood, m_dm.GetFirKood());
    m_quFirMuut->close();
    m_quFirMuut->open();
}

// Both bounds are inclusive, so a type whose KASUTUSEL_KUNI equals kuup still counts. If several
// types fit, the lowest id wins; if none does, the result is empty.
std::optional<int> TdmFI_Aru_Yld::LeiaTyyp(const QString& kood, const QDate& kuup) {
    zq::db::Transaction tr(m_dm.GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT FIRST 1 FI_ARU_TYYP_ID FROM FI_ARU_TYYP WHERE FI_ARU_KOOD = :KOOD "
                                   "AND (KASUTUSEL_ALATES IS NULL OR KASUTUSEL_ALATES <= :KUUP) "
                                   "AND (KASUTUSEL_KUNI IS NULL OR KASUTUSEL_KUNI >= :KUUP) "
                                   "ORDER BY FI_ARU_TYYP_ID"));
    q.setParam(QStringLiteral("KOOD"), kood);
    q.setParam(QStringLiteral("KUUP"), kuup);
    q.open();
    std::optional<int> found;
    if (q.next())
        found = q.value(QStringLiteral("FI_ARU_TYYP_ID")).toInt();
    q.close();
    scope.commit();
    return found;
}

// Formulas posted in the editor do not show here before Salvesta has committed them. A type
// without lines gives an empty list.
std::vector<TFiAruRida> TdmFI_Aru_Yld::Read(int tyypId) {
    zq::db::Transaction tr(m_dm.GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT M.ROW_SYMBOL, M.SELGITUS, M.FORMULA_STRING, "
                                       "F.FORMULA_STRING AS FIRMA_VALEM FROM FI_ARU_MAIN M "
                                       "LEFT JOIN FI_ARU_MAIN_FIRMA F ON F.FI_ARU_MAIN_ID = M.FI_ARU_MAIN_ID "
                                       "AND F.FIR_KOOD = :FIR_KOOD WHERE M.FI_ARU_TYYP_ID = :ID "
                                       "ORDER BY M.ROW_SYMBOL"));
    q.setParam(kFirKood, m_dm.GetFirKood());
    q.setParam(QStringLiteral("ID"), tyypId);
    q.open();
    std::vector<TFiAruRida> rows;
    while (q.next()) {
        TFiAruRida r;
        r.ROW_SYMBOL = q.value(QStringLiteral("ROW_SYMBOL")).toString();
        r.SELGITUS = q.value(QStringLiteral("SELGITUS")).toString();
        const QString own = q.value(QStringLiteral("FIRMA_VALEM")).toString().trimmed();
        // A company formula of nothing but spaces counts as none: own "  " with general
        // "Yld12:R5:Sum1" gives "Yld12:R5:Sum1".
        r.FORMULA_STRING = own.isEmpty() ? q.value(kFormula).toString() : own;
        rows.push_back(std::move(r));
    }
    q.close();
    scope.commit();
    return rows;
}

// Accepts just the company formula column of the editor's list, and only while there is a current
// row to write to.
bool TdmFI_Aru_Yld::CanDropOnField(const zq::db::Field* field) const {
    if (!field || field->dataSet() != m_quFirMuut.get() || field->fieldName() != kFormula)
        return false;
    return m_quFirMuut->isActive() && !m_quFirMuut->isEmpty();
}

// Does not check the target itself; CanDropOnField is the test to make beforehand. The link is
// converted before edit() starts, so an unsuitable one never touches the row. The post runs the
// same handlers as typing does, which fill in the company code and set m_modified.
bool TdmFI_Aru_Yld::HandleDropTxtLink(zq::db::Field& target, const QString& text) {
    DataSet* ds = target.dataSet();
    try {
        const QString formula = FiValemLingist(text, m_dm.GetFirKood());
        ds->edit();
        target.setValue(formula);
        ds->post();
        return true;
    } catch (const EZQError& e) {
        // A post that failed leaves the row in edit; cancelling restores its earlier values.
        if (ds->isEditing())
            ds->cancel();
        zq::util::getUserDialogs().Error(e.message());
        return false;
    }
}

bool TdmFI_Aru_Yld::isActive() const {
    return m_tr->isActive();
}

// The pending edit is posted first, or the commit would miss it. If that post throws, nothing is
// committed and m_modified stays set. The retaining commit keeps the transaction going for the
// datasets that are open on it.
void TdmFI_Aru_Yld::Salvesta() {
    if (m_quFirMuut->isActive() && m_quFirMuut->isEditing())
        m_quFirMuut->post();
    if (m_tr->isActive())
        m_tr->commitRetaining();
    m_modified = false;
}

// Cancelling drops what is still being typed, and the rollback drops what was already posted. The
// rows in memory would still show the posted formulas, hence the requery at the end.
void TdmFI_Aru_Yld::Loobu() {
    if (m_quFirMuut->isActive() && m_quFirMuut->isEditing())
        m_quFirMuut->cancel();
    if (m_tr->isActive())
        m_tr->rollbackRetaining();
    m_modified = false;
    // The rows show what is stored again.
    if (m_quFirMuut->isActive())
        m_quFirMuut->requery();
}

} // namespace zq::tax
