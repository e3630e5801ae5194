// Many rows into a stock document at once: a stocktaking act's thousands of
// lines. A row added one by one runs its change handlers, its save rules and
// the running totals; here the save rules run per row on a scratch row in
// memory, one prepared insert writes each row, the ids come from one
// generator step, and the totals are worked out once at the end.

#include "core/db/column_captions.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"

#include <set>

using zq::db::Field;
using zq::util::_;
using zq::util::EZQError;

namespace zq::stockdocs {

namespace {

const QString kReadId = QStringLiteral("L_DOK_READ_ID");
const QString kReaNum = QStringLiteral("L_DOK_REA_NUM");
const QString kArtId = QStringLiteral("ART_ID");

// An empty row with the data fields of the rows' dataset (types, sizes,
// scales, required marks), so that a value set on it is converted as on a
// row of the document.
void copyDataFields(const zq::db::DataSet& from, zq::db::MemDataSet& to) {
    for (int i = 0; i < from.fieldCount(); ++i) {
        const Field& f = *from.field(i);
        if (!f.isData())
            continue;
        Field& copy = to.addField(f.fieldName(), f.dataType(), f.size());
        copy.setScale(f.scale());
        copy.setRequired(f.isRequired());
        copy.setDisplayLabel(f.displayLabel());
    }
}

void checkRequired(const zq::db::DataSet& row) {
    for (int i = 0; i < row.fieldCount(); ++i) {
        const Field& f = *row.field(i);
        if (f.isRequired() && f.isNull())
            throw EZQError(_("Väli '%1' peab olema täidetud").arg(zq::db::fieldCaption(f)), f.fieldName());
    }
}

} // namespace

std::vector<LDokAddedRow> TdmLDokDesktop::AppendRows(const std::vector<LDokRowValues>& rows) {
    if (m_openId == 0 || !m_editing || !m_quLDokRead->isActive())
        throw EZQError(_("Dokument ei ole muutmiseks avatud"));
    if (rows.empty())
        return {};
    applyPending();
    // The items the rows' rules and totals read are read once; a document
    // confirmed at once keeps them for its confirm.
    if (!m_itemRun)
        m_itemRun = std::make_unique<zq::journal::TKanneCaches::TItemRun>(Caches());
    struct RunEnds {
        TdmLDokDesktop& engine;
        ~RunEnds() {
            if (engine.m_openId != engine.m_withConfirmId)
                engine.m_itemRun.reset();
        }
    } runEnds{*this};
    // All rows or none: a row that fails takes the ones before it back.
    zq::db::SavepointScope batch(trKanne());
    std::vector<LDokAddedRow> added;
    try {
        added = rowChangesRunRules() ? appendRowsOneByOne(rows) : appendRowsPrepared(rows);
    } catch (...) {
        // The first error is the one the caller is told about.
        try {
            batch.rollback();
            if (m_quLDokRead->isEditing())
                m_quLDokRead->cancel();
            // The rows shown are the ones the database holds again.
            m_quLDokRead->close();
            m_quLDokRead->open();
            RecalcRows();
        } catch (...) {
            zq::util::reportCurrentException();
        }
        throw;
    }
    batch.release();
    RecalcRows();
    return added;
}

// Each row through quLDokRead as a caller would add it; the totals wait for
// the end.
std::vector<LDokAddedRow> TdmLDokDesktop::appendRowsOneByOne(const std::vector<LDokRowValues>& rows) {
    zq::db::QueryDataSet& ds = *m_quLDokRead;
    struct TotalsLater {
        zq::db::QueryDataSet& ds;
        zq::db::DataSet::Handler afterPost = std::move(ds.afterPost);
        ~TotalsLater() { ds.afterPost = std::move(afterPost); }
    } later{ds};
    ds.afterPost = nullptr;
    std::vector<LDokAddedRow> added;
    added.reserve(rows.size());
    for (const LDokRowValues& row : rows) {
        ds.append();
        for (const auto& [name, value] : row.values)
            ds.setValue(name, value);
        ds.post();
        added.push_back({ds.value(kReadId).toInt(), ds.value(kReaNum)});
    }
    return added;
}

// The rows' save rules (the head's values, amounts, VAT rate, weights,
// special VAT code) on a scratch row; the item change's own rule (a new
// item drops the serial number and additional code) as it would run.
std::vector<LDokAddedRow> TdmLDokDesktop::appendRowsPrepared(const std::vector<LDokRowValues>& rows) {
    zq::db::QueryDataSet& ds = *m_quLDokRead;
    readBatchItems(rows);
    zq::db::MemDataSet scratch;
    copyDataFields(ds, scratch);
    scratch.open();
    zq::db::Query& insert = prepared(m_readUpdate->insertSql);
    std::vector<std::pair<QString, Field*>> binds;
    for (const QString& name : insert.paramNames())
        binds.emplace_back(name, &scratch.fieldByName(name));
    // The ids one step of the generator reserves, in the order the rows
    // would take them one by one.
    const qint64 lastId =
        preparedValue(QStringLiteral("SELECT GEN_ID(L_DOK_READ_ID, CAST(:N AS BIGINT)) FROM RDB$DATABASE"),
                      {{QStringLiteral("N"), qint64(rows.size())}})
            .toLongLong();
    qint64 nextId = lastId - qint64(rows.size()) + 1;
    // The same numbers the rows would get one by one: after the rows there.
    const int firstNr = ds.recordCount() + 1;
    // A document confirmed in the same transaction gets its issued rows'
    // costs with their insert, as its confirm would write them, instead of
    // an update of every row then; the confirm finds them set.
    const zq::db::DataSet& head = *m_quLDokHead;
    const bool costNow = m_openId == m_withConfirmId && issuesCostedHere();
    const QDate kuup = costNow ? head.fieldByName(QStringLiteral("DOK_KUUP")).asDate() : QDate();
    const int headLahte = costNow ? head.fieldByName(QStringLiteral("LAHTE_LADU")).asInteger() : 0;
    const Field* erinev = scratch.findField(QStringLiteral("LAHTE_LADU_ERINEV"));
    const Field& rowLahte = scratch.fieldByName(QStringLiteral("LAHTE_LADU"));
    Field& soetus = scratch.fieldByName(QStringLiteral("SOETUS_VALJA"));
    if (costNow) {
        if (m_issueUnitsFor != m_openId)
            m_issueUnits.clear();
        m_issueUnitsFor = m_openId;
    }
    std::vector<LDokAddedRow> added;
    added.reserve(rows.size());
    for (const LDokRowValues& row : rows) {
        scratch.append();
        scratch.setValue(kReadId, nextId++);
        scratch.setValue(QStringLiteral("L_DOK_HEAD_ID"), m_openId);
        scratch.setValue(QStringLiteral("REA_NR"), firstNr + int(added.size()));
        for (const auto& [name, value] : row.values) {
            scratch.setValue(name, value);
            if (name.compare(kArtId, Qt::CaseInsensitive) == 0)
                for (const char* cleared : {"SERIAL_NUMBER", "ADDITIONAL_CODE"})
                    scratch.fieldByName(QLatin1String(cleared)).clear();
        }
        if (ds.beforePost)
            ds.beforePost(scratch);
        if (costNow) {
            const int ladu = erinev && erinev->asInteger() == 1 ? rowLahte.asInteger() : headLahte;
            if (const std::optional<zq::Decimal> cost =
                    issueCost(scratch.fieldByName(kArtId).asString().trimmed(), ladu,
                              scratch.fieldByName(QStringLiteral("KOGUS")).asDecimal(), kuup))
                soetus.setAsDecimal(*cost);
        }
        checkRequired(scratch);
        for (const auto& [name, field] : binds)
            insert.setParam(name, field->value());
        insert.execute();
        added.push_back({scratch.value(kReadId).toInt(), insert.value(kReaNum)});
        scratch.cancel();
    }
    // The rows as stored, the last one current as after adding them one by one.
    ds.close();
    ds.open();
    ds.last();
    return added;
}

void TdmLDokDesktop::readBatchItems(const std::vector<LDokRowValues>& rows) {
    QStringList codes;
    std::set<QString> seen;
    for (const LDokRowValues& row : rows)
        for (const auto& [name, value] : row.values)
            if (name.compare(kArtId, Qt::CaseInsensitive) == 0) {
                const QString code = value.toString().trimmed();
                if (!code.isEmpty() && seen.insert(code).second)
                    codes << code;
            }
    Caches().PreloadArtData(codes);
    // The rate the rows' rule takes without a partner's sale; a sale's
    // rate depends on more than the item and is read row by row.
    if (!rowRateIsSales())
        Lookups().PreloadArtKMIds(codes, Lookups().GetOmaRiigiKood(rowRateLadu()), rowRateDate());
}

} // namespace zq::stockdocs
