/*
 * Keeps a label print job and its items in two datasets that share one transaction, with the items
 * following whichever head row is current. The constructor wires SQL, key generators and event
 * hooks before it opens anything, since opening the head is what opens the items. From then on the
 * hooks do the work: starting an item posts an unsaved head, and a finished post ends in
 * committed(), which commits unless m_batch is set. Quantities from stock rows pass through
 * rounding and clamping before they are added to the items.
 */
#include "posting/print/dmartprnjob.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/maindata/maindata.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace zq::posting::print {

using zq::db::DataSet;
using zq::db::QueryDataSet;

namespace {

const QString kJobId = QStringLiteral("ART_PRN_JOB_ID");
const QString kItemId = QStringLiteral("ART_PRN_JOB_ITEMS_ID");
const QString kArtId = QStringLiteral("ART_ID");
const QString kArtNimi = QStringLiteral("ART_NIMI");
const QString kQty = QStringLiteral("PRINT_QTY");

// Ends with the FROM clause, so a query built on it appends only its WHERE part.
const QString kHeadColumns = QStringLiteral(
    "ART_PRN_JOB_ID, ART_PRN_JOB_TITLE, MADE, MADE_BY, PRINTED, PRINTED_BY, L_DOK_HEAD_ID FROM ART_PRN_JOB");

zq::db::UpdateSql headSql() {
    zq::db::UpdateSql u;
    u.refreshSql =
        QStringLiteral("SELECT ") + kHeadColumns + QStringLiteral(" WHERE ART_PRN_JOB_ID = :ART_PRN_JOB_ID");
    u.insertSql =
        QStringLiteral("INSERT INTO ART_PRN_JOB (ART_PRN_JOB_ID, ART_PRN_JOB_TITLE, L_DOK_HEAD_ID, PRINTED) "
                       "VALUES (:ART_PRN_JOB_ID, :ART_PRN_JOB_TITLE, :L_DOK_HEAD_ID, :PRINTED)");
    u.modifySql = QStringLiteral("UPDATE ART_PRN_JOB SET ART_PRN_JOB_TITLE = :ART_PRN_JOB_TITLE, "
                                 "L_DOK_HEAD_ID = :L_DOK_HEAD_ID, PRINTED = :PRINTED "
                                 "WHERE ART_PRN_JOB_ID = :OLD_ART_PRN_JOB_ID");
    u.deleteSql = QStringLiteral("DELETE FROM ART_PRN_JOB WHERE ART_PRN_JOB_ID = :OLD_ART_PRN_JOB_ID");
    return u;
}

// A row whose item is gone is not listed; a row just written is read back
// with the outer join so that it stays visible until the list is read again.
zq::db::UpdateSql itemSql() {
    // ART_NIMI comes from ARTIKKEL, so the refresh reads it but the insert and update leave it
    // out.
    zq::db::UpdateSql u;
    u.refreshSql = QStringLiteral(
        "SELECT I.ART_PRN_JOB_ITEMS_ID, I.ART_PRN_JOB_ID, I.ART_ID, A.NIMI AS ART_NIMI, I.PRINT_QTY "
        "FROM ART_PRN_JOB_ITEMS I LEFT JOIN ARTIKKEL A ON A.ART_ID = I.ART_ID "
        "WHERE I.ART_PRN_JOB_ITEMS_ID = :ART_PRN_JOB_ITEMS_ID");
    u.insertSql = QStringLiteral(
        "INSERT INTO ART_PRN_JOB_ITEMS (ART_PRN_JOB_ITEMS_ID, ART_PRN_JOB_ID, ART_ID, PRINT_QTY) "
        "VALUES (:ART_PRN_JOB_ITEMS_ID, :ART_PRN_JOB_ID, :ART_ID, :PRINT_QTY)");
    u.modifySql =
        QStringLiteral("UPDATE ART_PRN_JOB_ITEMS SET ART_PRN_JOB_ID = :ART_PRN_JOB_ID, ART_ID = :ART_ID, "
                       "PRINT_QTY = :PRINT_QTY WHERE ART_PRN_JOB_ITEMS_ID = :OLD_ART_PRN_JOB_ITEMS_ID");
    u.deleteSql = QStringLiteral(
        "DELETE FROM ART_PRN_JOB_ITEMS WHERE ART_PRN_JOB_ITEMS_ID = :OLD_ART_PRN_JOB_ITEMS_ID");
    return u;
}

// The column is a small integer: counts stay within it instead of failing
// the post with an overflow.
int clampQty(qint64 qty) {
    // Takes qint64 so that the caller's sum cannot overflow before it is clamped: 32767 + 5 gives
    // 32767, and 3 - 5 gives 0.
    return int(std::clamp<qint64>(qty, 0, std::numeric_limits<qint16>::max()));
}

int quantityOf(const QVariant& v) {
    if (v.isNull())
        return 0;
    const double d = v.canConvert<zq::Decimal>() && v.userType() == qMetaTypeId<zq::Decimal>()
                         ? v.value<zq::Decimal>().toDouble()
                         : v.toDouble();
    if (!std::isfinite(d))
        return 0;
    // Halves round away from zero: 2.5 becomes 3, -2.5 becomes -3, and 0.4 becomes 0. The sign is
    // kept because AddItem uses a negative quantity to lower a count.
    return int(std::clamp(std::llround(d), -1000000LL, 1000000LL));
}

} // namespace

TdmArtPrnJob::TdmArtPrnJob(zq::maindata::TdmMainData& mainData, const Options& options, QObject* owner)
    : QObject(owner)
    , m_dm(mainData) {
    m_tr = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait());
    m_head = std::make_unique<QueryDataSet>(
        *m_tr, QStringLiteral("SELECT ") + kHeadColumns +
                   QStringLiteral(" WHERE :P_ART_PRN_JOB_ID = 0 OR ART_PRN_JOB_ID = :P_ART_PRN_JOB_ID "
                                  "ORDER BY MADE DESC, ART_PRN_JOB_ID DESC"));
    m_head->setUpdateSql(headSql());
    // The key is assigned on post, so a head still being made has no id that items could refer to.
    m_head->setGeneratorField(
        {kJobId, QStringLiteral("GEN_ART_PRN_JOB_ID"), 1, zq::db::GeneratorApply::OnPost});
    m_dsHead = std::make_unique<zq::db::DataSource>(m_head.get());
    m_items = std::make_unique<QueryDataSet>(
        *m_tr,
        QStringLiteral("SELECT I.ART_PRN_JOB_ITEMS_ID, I.ART_PRN_JOB_ID, I.ART_ID, A.NIMI AS ART_NIMI, "
                       "I.PRINT_QTY FROM ART_PRN_JOB_ITEMS I JOIN ARTIKKEL A ON A.ART_ID = I.ART_ID "
                       "WHERE I.ART_PRN_JOB_ID = :ART_PRN_JOB_ID ORDER BY I.ART_PRN_JOB_ITEMS_ID"));
    m_items->setUpdateSql(itemSql());
    m_items->setGeneratorField(
        {kItemId, QStringLiteral("GEN_ART_PRN_JOB_ITEMS_ID"), 1, zq::db::GeneratorApply::OnPost});
    // The items query's :ART_PRN_JOB_ID is not set here by hand; it takes its value from the
    // head's current row through this link.
    m_items->setMasterSource(m_dsHead.get());
    m_dsItems = std::make_unique<zq::db::DataSource>(m_items.get());
    installRules();

    // A new job overrides jobId: -1 is not the "all jobs" value 0 and matches no generated id, so
    // the head opens empty and ready for the append.
    m_head->setParam(QStringLiteral("P_ART_PRN_JOB_ID"), options.newJob ? -1 : options.jobId);
    if (options.open || options.newJob)
        m_head->open();
    if (options.newJob) {
        // The head is only appended here, not posted; it reaches the database with its own post or
        // when the first item is inserted.
        m_head->append();
        // Trimming only decides whether there is a title; the text is stored with its spaces, cut
        // to 100 characters.
        if (!options.title.trimmed().isEmpty())
            m_head->setValue(QStringLiteral("ART_PRN_JOB_TITLE"), options.title.left(100));
        if (options.lDokHeadId > 0)
            m_head->setValue(QStringLiteral("L_DOK_HEAD_ID"), options.lDokHeadId);
    }
}

// Closes both while all members still exist. The head's beforeClose hook uses m_items, which is
// destroyed before m_head because it is declared after it.
TdmArtPrnJob::~TdmArtPrnJob() {
    m_items->close();
    m_head->close();
}

void TdmArtPrnJob::installRules() {
    QueryDataSet& head = *m_head;
    head.afterOpen = [this](DataSet& ds) {
        zq::db::showGridColumns(ds, {{"ART_PRN_JOB_ID", "Id"},
                                     {"ART_PRN_JOB_TITLE", "Kirjeldus"},
                                     {"MADE", "Koostatud"},
                                     {"MADE_BY", "Koostaja"},
                                     {"PRINTED", "Trükitud"},
                                     {"PRINTED_BY", "Trükkija"},
                                     {"L_DOK_HEAD_ID", "LaoDokId"}});
        // The database fills these; the program never sends them.
        for (const char* name : {"MADE", "MADE_BY", "PRINTED_BY"}) {
            ds.fieldByName(QLatin1String(name)).setUpdatable(false);
            ds.fieldByName(QLatin1String(name)).setRequired(false);
        }
        // The items can open only now, when the head has a row to supply their parameter.
        if (!m_items->isActive())
            m_items->open();
    };
    head.beforeClose = [this](DataSet&) { m_items->close(); };
    head.afterPost = [this](DataSet&) { committed(); };
    // A deleted job goes at once, with its items (the key cascades).
    head.afterDelete = [this](DataSet&) {
        // Bypasses committed(), so a delete commits even during a batch, along with any batch rows
        // still pending in the transaction.
        m_tr->commitRetaining();
        m_changed = true;
    };

    QueryDataSet& items = *m_items;
    zq::db::chainAfterOpen(items, [this](DataSet& ds) {
        zq::db::showGridColumns(ds,
                                {{"ART_ID", "ArtID"}, {"ART_NIMI", "ArtikliNimi"}, {"PRINT_QTY", "Kogus"}});
        // The item's name comes with the item; a row is saved without one.
        ds.fieldByName(kArtNimi).setRequired(false);
        ds.fieldByName(kArtNimi).setUpdatable(false);
        for (const QString& name : {kArtId, kArtNimi})
            ds.fieldByName(name).onSetText = [this](zq::db::Field& f, const QString& t) {
                m_dm.OnSetInputTextCheck(f, t);
            };
    });
    // The item needs the job's id: a head still being made is posted first.
    items.beforeInsert = [this](DataSet& ds) { m_dm.PostMasterBeforeDetailChange(ds); };
    items.onNewRecord = [this](DataSet& ds) {
        // The id is already there, because beforeInsert has posted the head by this point.
        ds.setValue(kJobId, m_head->value(kJobId));
        // AddItem relies on this default when a new item comes with a quantity of 0 or less.
        ds.setValue(kQty, 1);
    };
    items.afterPost = [this](DataSet&) { committed(); };
    items.afterDelete = [this](DataSet&) { committed(); };
}

// Within a batch neither the commit nor m_changed happens; this also covers a head posted on the
// way to its first item.
void TdmArtPrnJob::committed() {
    if (m_batch)
        return;
    m_tr->commitRetaining();
    m_changed = true;
}

// Gives 0 while the head is closed, and also while a new head has no id yet.
int TdmArtPrnJob::GetJobId() const {
    return m_head->isActive() ? m_head->value(kJobId).toInt() : 0;
}

// Needs the items open. The trimmed code serves only to reject blanks; lookup and storage use
// artId as passed. An item holding 3 with qty -5 ends at 0 and its row stays, while a new item
// with -5 starts at 1.
void TdmArtPrnJob::AddItem(const QString& artId, const QString& artNimi, int qty) {
    const QString code = artId.trimmed();
    if (code.isEmpty())
        return;
    if (m_items->locate(kArtId, artId)) {
        if (qty == 0)
            return;
        m_items->edit();
        m_items->setValue(kQty, clampQty(qint64(m_items->value(kQty).toInt()) + qty));
    } else {
        m_items->append();
        m_items->setValue(kArtId, artId);
        if (!artNimi.isEmpty())
            m_items->setValue(kArtNimi, artNimi);
        if (qty > 0)
            m_items->setValue(kQty, clampQty(qty));
    }
    m_items->post();
}

void TdmArtPrnJob::AddFromRow(DataSet& row) {
    AddItem(row.value(kArtId).toString(), row.value(QStringLiteral("LISASTR")).toString(),
            quantityOf(row.value(QStringLiteral("KOGUS"))));
}

// Rows repeating an item add up: quantities 2 and 3 give 5 labels. The batch flag does not nest,
// so a batch the caller had begun is over when this returns.
void TdmArtPrnJob::AddFromDataSet(DataSet& rows) {
    BeginBatch();
    const int recNo = rows.recNo();
    try {
        for (rows.first(); !rows.eof(); rows.next())
            AddFromRow(rows);
    } catch (...) {
        // Without this, later posts would go on uncommitted. Rows posted before the failure stay
        // pending in the transaction for the caller to commit or roll back.
        EndBatch();
        throw;
    }
    if (recNo > 0)
        rows.setRecNo(recNo);
    // Only clears the flag. The added rows wait for the next commit, which may also come from an
    // ordinary post, as the transaction is shared.
    EndBatch();
}

void TdmArtPrnJob::SetPrinted(bool printed) {
    m_head->edit();
    m_head->setValue(QStringLiteral("PRINTED"),
                     printed ? QVariant(QDateTime::currentDateTime()) : QVariant());
    m_head->post();
    // The post has already committed outside a batch; inside one, this is what saves the mark,
    // together with the pending batch rows.
    m_tr->commitRetaining();
    m_changed = true;
}

// Does nothing when no transaction is active, and leaves m_changed as it was.
void TdmArtPrnJob::commitRetaining() {
    if (m_tr->isActive())
        m_tr->commitRetaining();
}

// Undoes what was posted since the last commit, but does not reread the open datasets itself.
void TdmArtPrnJob::rollbackRetaining() {
    if (m_tr->isActive())
        m_tr->rollbackRetaining();
}

} // namespace zq::posting::print
