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
    struct ItemsInUse {
        TdmLDokDesktop& engine;
        ~ItemsInUse() {
            engine.m_batchItemsInUse = false;
            engine.m_batchItems.clear();
        }
    } itemsInUse{*this};
    m_batchItemsInUse = true;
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
    constexpr int kChunk = 100;
    QStringList names;
    for (int i = 0; i < kChunk; ++i)
        names << QStringLiteral(":A%1").arg(i);
    zq::db::Query& q = prepared(QStringLiteral("SELECT ART_ID, YHIKU_NETOKAAL, YHIKU_BRUTOKAAL FROM "
                                               "ARTIKKEL WHERE ART_ID IN (%1)")
                                    .arg(names.join(QStringLiteral(", "))));
    for (qsizetype from = 0; from < codes.size(); from += kChunk) {
        q.close();
        for (int i = 0; i < kChunk; ++i)
            q.setParam(QStringLiteral("A%1").arg(i),
                       from + i < codes.size() ? QVariant(codes[from + i]) : QVariant());
        for (q.open(); q.next();) {
            const QString code = q.value(0).toString();
            // What the row-by-row rules would read: the weights of an item
            // that exists (its VAT rate comes from its dated rows, cached by
            // the look-ups).
            m_batchItems[code] = {zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal()),
                                  zq::Decimal::fromVariant(q.value(2)).value_or(zq::Decimal())};
        }
        q.close();
    }
    // A code not given back as it was asked (another case, or no such item)
    // is read by the row rules themselves.
}

} // namespace zq::stockdocs
