/*
 * Builds the SQL for listing resource readings of assets and wraps it in an editable dataset whose
 * events keep each row consistent. A filter becomes conditions, which go either into one plain
 * block over stored readings or into one block per period that finds assets without a reading;
 * both share a column list, so the same dataset fields serve either form. On opening, the fields
 * are set up first and the handlers tying readings to quantity are attached after. Editing,
 * deleting and posting pass through the period check, and the transaction handed in carries the id
 * and previous-reading lookups as well as the retaining commits.
 */
#include "assets/data/pvresursikasutus.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/maindata/module_id.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

#include <QScopeGuard>

#include <functional>
#include <memory>
#include <optional>

namespace zq::assets {

using zq::util::_;

namespace {

// %1 is the date the row shows and %2 decides which readings count as earlier ones. The column
// order matters: the list sorts by position, with the asset id as column 1 and the date as column
// 5, so a column put in before the date would change the sort without any error.
const QString kSelectCommon = QStringLiteral(
    "SELECT POHIVARA.PV_ID, POHIVARA.PV_NIMI, PVS.RESURSI_YHIK, PRK1.PV_RK_ID, %1 AS PV_RK_KUUP, "
    "PRK1.PV_RK_ALGSEIS, PRK1.PV_RK_LOPPSEIS, PRK1.LEPING_ID, PRK1.PROJEKT_ID, PRK1.PV_RK_KOMMENT, "
    "PRK1.MADE, "
    "PRK1.MADE_BY, PRK1.DELETED, PRK1.DELETED_BY, "
    "(SELECT FIRST 1 P2.PV_RK_LOPPSEIS FROM PV_RESURSI_KASUTUS P2 WHERE P2.PV_ID = POHIVARA.PV_ID "
    "AND P2.DELETED IS NULL AND %2 ORDER BY P2.PV_RK_KUUP DESC, P2.PV_RK_ID DESC) AS PV_RK_ALGSEIS_EEL");

// The quantity is read with the row, so that the grid can take a typed one
// (while the row is edited it follows the readings, below). It counts from
// the previous end reading the block has read once, not from a second look-up.
QString withQuantity(const QString& block) {
    // The wrapper appends the quantity after B.*, which leaves the positions of the inner columns
    // unchanged. The quantity is NULL when the end reading is missing, or when both the start and
    // the previous end are.
    return QStringLiteral("SELECT B.*, B.PV_RK_LOPPSEIS - COALESCE(B.PV_RK_ALGSEIS, B.PV_RK_ALGSEIS_EEL) AS "
                          "PV_RK_KOGUS FROM (") +
           block + QStringLiteral(") B");
}

// The latest earlier reading of the same asset: an earlier date, or the
// same date and a smaller id.
const QString kEarlierThanRow =
    QStringLiteral("(P2.PV_RK_KUUP < PRK1.PV_RK_KUUP OR (P2.PV_RK_KUUP = PRK1.PV_RK_KUUP AND "
                   "P2.PV_RK_ID < PRK1.PV_RK_ID))");

// Lists stored, undeleted readings, one row each. The conditions are placed in the inner query
// because they name POHIVARA, PRK1 and PVS, aliases that do not exist outside the wrapper. The
// procedure is joined with LEFT JOIN on 1=1 so that a reading stays in the list even if the
// procedure gives no row for it.
QString plainBlock(const QStringList& conditions) {
    QString sql =
        kSelectCommon.arg(QStringLiteral("PRK1.PV_RK_KUUP"), kEarlierThanRow) +
        QStringLiteral(" FROM POHIVARA JOIN PV_RESURSI_KASUTUS PRK1 ON PRK1.PV_ID = POHIVARA.PV_ID "
                       "AND PRK1.DELETED IS NULL "
                       "LEFT JOIN PV_SUMMAD(POHIVARA.PV_ID, PRK1.PV_RK_KUUP, NULL, 0, NULL) PVS ON 1=1");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return withQuantity(sql);
}

// Finds assets without a reading by an outer join that keeps just the unmatched rows
// (PRK1.PV_RK_ID IS NULL). The date range has to stay in the ON clause: in WHERE it would reject
// exactly those unmatched rows. The reading columns therefore come out NULL, and the shown date is
// the period's end.
QString needsEntryBlock(const TPvResursiPeriood& p, const QStringList& conditions) {
    const QString algus = zq::util::DateToSqlLiteral(p.algus);
    const QString lopp = zq::util::DateToSqlLiteral(p.lopp);
    // The first two conditions test that the time on the books overlaps the period, not that it
    // covers it. For 1 to 31 March, an asset that left on 10 March is still listed, while one
    // entering on 1 April is not.
    QStringList where{QStringLiteral("PVS.ARVEL_ALATES <= ") + lopp,
                      QStringLiteral("(PVS.ARVEL_KUNI IS NULL OR PVS.ARVEL_KUNI >= ") + algus + u')',
                      QStringLiteral("PVS.RES_KULU_SISEST = 1"), QStringLiteral("PRK1.PV_RK_ID IS NULL")};
    where << conditions;
    // The previous end reading is taken from before the period's start, which loses nothing, since
    // a listed asset has no reading inside the period.
    return withQuantity(
        kSelectCommon.arg(QStringLiteral("CAST(") + lopp + QStringLiteral(" AS DATE)"),
                          QStringLiteral("P2.PV_RK_KUUP < ") + algus) +
        QStringLiteral(" FROM POHIVARA LEFT JOIN PV_RESURSI_KASUTUS PRK1 ON PRK1.PV_ID = POHIVARA.PV_ID "
                       "AND PRK1.DELETED IS NULL AND PRK1.PV_RK_KUUP BETWEEN ") +
        algus + QStringLiteral(" AND ") + lopp + QStringLiteral(" LEFT JOIN PV_SUMMAD(POHIVARA.PV_ID, ") +
        lopp + QStringLiteral(", NULL, 0, NULL) PVS ON 1=1 WHERE ") + where.join(QStringLiteral(" AND ")));
}

} // namespace

QList<TPvResursiPeriood> pvResursiPerioodid(const QDate& algus, const QDate& lopp, bool paevakaupa) {
    QList<TPvResursiPeriood> out;
    // An invalid date or a reversed range gives an empty list.
    if (!algus.isValid() || !lopp.isValid() || lopp < algus)
        return out;
    if (paevakaupa) {
        for (QDate d = algus; d <= lopp; d = d.addDays(1))
            out.append({d, d});
        return out;
    }
    const auto monthEnd = [](const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); };
    // From 10 January to 15 March 2023 this gives 10 to 31 January, 1 to 28 February and 1 to 15
    // March. The first period is added outside the loop and ignores the end date, so 5 to 20 March
    // gives 5 to 31 March.
    out.append({algus, monthEnd(algus)});
    for (QDate start = monthEnd(algus).addDays(1); start <= lopp; start = monthEnd(start).addDays(1))
        out.append({start, std::min(monthEnd(start), lopp)});
    return out;
}

TPvResursiSql pvResursiKasutusSql(const TPvResursiFilter& filter, bool paevakaupa, const QString& collate) {
    TPvResursiSql out;
    // Decided once for the whole statement. With the option set but a date missing, the plain list
    // is built, and the one valid date still limits it.
    const bool needsEntry = filter.needsEntryMode();
    QStringList conditions;
    if (const QString pv = filter.pohivara.trimmed(); !pv.isEmpty()) {
        if (zq::util::IsNumericFilterExpr(pv)) {
            conditions << u'(' + zq::util::FilterExprToSql(pv, QStringLiteral("POHIVARA.PV_ID")) + u')';
        } else {
            // The name is bound as a parameter because it is free text. In needs-entry mode the
            // placeholder appears in each period's block, while the parameter map holds its value
            // once.
            conditions << QStringLiteral("POHIVARA.PV_NIMI") +
                              (collate.isEmpty() ? QString() : u' ' + collate) +
                              QStringLiteral(" CONTAINING CAST(:PV_NIMI AS VARCHAR(8000))");
            out.params.insert(QStringLiteral("PV_NIMI"), pv);
        }
    }
    // The date range is left out in needs-entry mode: there the blocks carry their own dates, and
    // a condition on PRK1.PV_RK_KUUP would reject the rows without a reading.
    if (!needsEntry && (filter.algus.isValid() || filter.lopp.isValid()))
        conditions << zq::util::DateRangeToSql(QStringLiteral("PRK1.PV_RK_KUUP"), filter.algus, filter.lopp);
    if (const QString yhik = filter.resursiYhik.trimmed(); !yhik.isEmpty())
        conditions << u'(' + zq::util::FilterExprToSql(yhik, QStringLiteral("PVS.RESURSI_YHIK"), true) + u')';
    if (!needsEntry) {
        // By the reading's date, then the asset (columns 5 and 1).
        out.sql = plainBlock(conditions) + QStringLiteral(" ORDER BY 5, 1");
        return out;
    }
    QStringList blocks;
    for (const TPvResursiPeriood& p : pvResursiPerioodid(filter.algus, filter.lopp, paevakaupa))
        blocks << needsEntryBlock(p, conditions);
    // A UNION is sorted by column position, and the sort applies to the joined result, so the rows
    // of all blocks come out by period end and then by asset.
    out.sql = blocks.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 5, 1");
    return out;
}

QDate pvLoeKuupaev(zq::maindata::TdmMainData& mainData, const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    return zq::util::TryParseDateText(mainData.NormalizeDateText(text.trimmed())).value_or(QDate());
}

// Mirrors in memory the quantity expression of the SQL, so both must change together. An end of
// 150 with a start of 100 gives 50; with an empty start and a previous end of 90 it gives 60. A
// start of zero is a real start and does not fall back to the previous end. A value that does not
// convert to a decimal gives an empty quantity.
QVariant pvResursiKogus(const QVariant& loppseis, const QVariant& algseis, const QVariant& algseisEel) {
    const std::optional<Decimal> lopp = loppseis.isNull() ? std::nullopt : Decimal::fromVariant(loppseis);
    if (!lopp)
        return {};
    const QVariant algusValue = algseis.isNull() ? algseisEel : algseis;
    const std::optional<Decimal> algus =
        algusValue.isNull() ? std::nullopt : Decimal::fromVariant(algusValue);
    if (!algus)
        return {};
    return (*lopp - *algus).toVariant();
}

namespace {

const QString kKogus = QStringLiteral("PV_RK_KOGUS");
const QString kAlgseis = QStringLiteral("PV_RK_ALGSEIS");
const QString kLoppseis = QStringLiteral("PV_RK_LOPPSEIS");
const QString kAlgseisEel = QStringLiteral("PV_RK_ALGSEIS_EEL");

std::optional<Decimal> decimalOf(const QVariant& v) {
    return v.isNull() ? std::nullopt : Decimal::fromVariant(v);
}

// The asset's latest reading before a new row of the date (a new row comes
// after the date's others): its end reading, or none.
std::optional<Decimal> previousEnd(zq::db::Transaction& tr, const QVariant& pvId, const QVariant& kuup) {
    // Without an asset or a date there is nothing to look up yet, as in a new row still being
    // filled in.
    if (pvId.isNull() || kuup.isNull())
        return std::nullopt;
    const QVariant end = zq::db::selectValue(
        tr,
        QStringLiteral("SELECT FIRST 1 PV_RK_LOPPSEIS FROM PV_RESURSI_KASUTUS WHERE PV_ID = :PV_ID AND "
                       "DELETED IS NULL AND PV_RK_KUUP <= :KUUP ORDER BY PV_RK_KUUP DESC, PV_RK_ID DESC"),
        {{QStringLiteral("PV_ID"), pvId}, {QStringLiteral("KUUP"), kuup}});
    return decimalOf(end);
}

// Keeps the quantity and the readings of the edited row together: a changed
// reading computes the quantity anew, a typed quantity moves the end reading
// from the start it counts from (the start, else the previous end reading,
// else, for a row without either, a start derived from its end reading or
// zero).
void linkQuantity(zq::db::DataSet& ds, zq::db::Transaction& tr) {
    // One flag is shared by the handlers of all three fields, since each of them sets fields that
    // the others watch. It is held by a shared pointer because the handlers outlive this function.
    auto busy = std::make_shared<bool>(false);
    const auto guarded = [busy](const std::function<void()>& change) {
        if (*busy)
            return;
        *busy = true;
        // The guard clears the flag even when the change throws; otherwise the link between the
        // fields would stay off from then on.
        const auto done = qScopeGuard([&] { *busy = false; });
        change();
    };
    const auto recompute = [&ds] {
        ds.setValue(kKogus, pvResursiKogus(ds.value(kLoppseis), ds.value(kAlgseis), ds.value(kAlgseisEel)));
    };
    for (const QString& reading : {kAlgseis, kLoppseis})
        if (zq::db::Field* f = ds.findField(reading))
            f->onChange = [guarded, recompute](zq::db::Field&) { guarded(recompute); };
    zq::db::Field* kogus = ds.findField(kKogus);
    if (!kogus)
        return;
    zq::db::Transaction* t = &tr;
    kogus->onChange = [guarded, recompute, &ds, t](zq::db::Field& f) {
        guarded([&] {
            const std::optional<Decimal> qty = decimalOf(f.value());
            // Clearing the quantity leaves both readings as they are.
            if (!qty)
                return;
            // With a start or a previous end already in the row, just the end reading moves: a
            // previous end of 100 and a typed 30 give an end of 130, and the empty start stays
            // empty.
            std::optional<Decimal> start = decimalOf(ds.value(kAlgseis));
            if (!start)
                start = decimalOf(ds.value(kAlgseisEel));
            if (!start) {
                // A new row is not read with its previous end reading.
                if (ds.value(QStringLiteral("PV_RK_ID")).isNull())
                    start = previousEnd(*t, ds.value(QStringLiteral("PV_ID")),
                                        ds.value(QStringLiteral("PV_RK_KUUP")));
                // With an end of 150 and a typed 30 the start becomes 120 and the end stays 150;
                // without an end the start is 0 and the end 30.
                if (!start) {
                    const std::optional<Decimal> end = decimalOf(ds.value(kLoppseis));
                    start = end ? *end - *qty : Decimal();
                }
                // This start is known nowhere else in the row, so it has to be stored: without it
                // the recomputation below would find neither start nor previous end and would
                // empty the typed quantity.
                ds.setValue(kAlgseis, start->toVariant());
            }
            ds.setValue(kLoppseis, (*start + *qty).toVariant());
            // Called directly, because the busy flag mutes the handler that setting the end
            // reading would otherwise run.
            recompute();
        });
    };
}

// Checks the date the row holds at the moment of the call; a row without a date is let through.
void checkRowPeriod(zq::maindata::TdmMainData& dm, zq::db::DataSet& ds) {
    const QVariant kuup = ds.value(QStringLiteral("PV_RK_KUUP"));
    if (!kuup.isNull())
        dm.periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::FixedAssets, kuup.toDate());
}

void setupFields(zq::maindata::TdmMainData& dm, zq::db::DataSet& ds) {
    struct Column {
        const char* name;
        const char* label;
        bool required, readOnly, visible;
    };
    // The start reading is optional because the previous end can stand in for it. The id is not
    // marked required, as it is filled in only during posting.
    const Column columns[] = {
        {"PV_ID", "PvID", true, false, true},
        {"PV_NIMI", "PõhivaraNimi", false, false, true},
        {"PV_RK_KUUP", "Kuupäev", true, false, true},
        {"PV_RK_ALGSEIS_EEL", "AlgseisEelm", false, true, true},
        {"PV_RK_ALGSEIS", "Algseis", false, false, true},
        {"PV_RK_LOPPSEIS", "Lõppseis", true, false, true},
        {"PV_RK_KOGUS", "Kogus", false, false, true},
        {"RESURSI_YHIK", "RessursiÜhik", false, true, true},
        {"LEPING_ID", "Leping", false, false, true},
        {"PROJEKT_ID", "Projekt", false, false, true},
        {"PV_RK_KOMMENT", "Kommentaar", false, false, true},
        {"MADE", "Sisestatud", false, true, true},
        {"MADE_BY", "Sisestaja", false, true, true},
        {"PV_RK_ID", "PV_RK_ID", false, false, false},
        {"DELETED", "DELETED", false, true, false},
        {"DELETED_BY", "DELETED_BY", false, true, false},
    };
    for (const Column& c : columns) {
        zq::db::Field* f = ds.findField(QString::fromLatin1(c.name));
        // A column absent from the opened statement is skipped, not treated as an error.
        if (!f)
            continue;
        f->setDisplayLabel(_(c.label));
        f->setRequired(c.required);
        f->setReadOnly(c.readOnly);
        f->setVisible(c.visible);
    }
    for (const char* name : {"PV_RK_KUUP"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            dm.bindDateField(*f);
    for (const char* name : {"PV_RK_ALGSEIS", "PV_RK_LOPPSEIS", "PV_RK_KOGUS"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            dm.bindNumericField(*f);
    for (const char* name : {"LEPING_ID", "PROJEKT_ID", "RESURSI_YHIK"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->onSetText = [&dm](zq::db::Field& x, const QString& t) { dm.OnSetInputTextCheck(x, t); };
}

} // namespace

std::unique_ptr<zq::db::QueryDataSet> makePvResursiKasutus(zq::db::Transaction& tr,
                                                           zq::maindata::TdmMainData& mainData) {
    // The default filter gives the plain list of all undeleted readings and needs no parameters.
    auto q = std::make_unique<zq::db::QueryDataSet>(tr, pvResursiKasutusSql({}, false, QString()).sql);
    q->setObjectName(QStringLiteral("quPvResursiKasutus"));
    zq::db::UpdateSql statements;
    const QString write = QStringLiteral(
        "EXECUTE PROCEDURE PV_RESURSI_KASUTUS_INS_UPD(:PV_RK_ID, :PV_ID, :PV_RK_KUUP, :PV_RK_ALGSEIS, "
        ":PV_RK_LOPPSEIS, :LEPING_ID, :PROJEKT_ID, :PV_RK_KOMMENT)");
    // Inserting and modifying share one procedure call, which receives the row's id in both cases.
    statements.insertSql = write;
    statements.modifySql = write;
    statements.deleteSql = QStringLiteral(
        "UPDATE PV_RESURSI_KASUTUS SET DELETED = CURRENT_TIMESTAMP WHERE PV_RK_ID = :OLD_PV_RK_ID");
    // Rereads a single row with the columns of the list, so the previous end and the quantity are
    // worked out again.
    statements.refreshSql = plainBlock({QStringLiteral("PRK1.PV_RK_ID = :PV_RK_ID")});
    q->setUpdateSql(statements);
    // The id is drawn at posting, so a new row has an empty id while it is edited; the quantity
    // handler relies on this to recognise a row that needs the previous-end lookup.
    q->setGeneratorField({QStringLiteral("PV_RK_ID"), QStringLiteral("GEN_PV_RESURSI_KASUTUS_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    // The event handlers keep these two pointers, so the main data module and the transaction must
    // outlive the returned dataset.
    zq::maindata::TdmMainData* dm = &mainData;
    zq::db::Transaction* t = &tr;
    q->afterOpen = [dm, t](zq::db::DataSet& ds) {
        setupFields(*dm, ds);
        linkQuantity(ds, *t);
    };
    // Checks the date before the user changes it, while the check at posting sees the date as
    // edited. Moving a reading from one period to another thus has both periods checked.
    q->beforeEdit = [dm](zq::db::DataSet& ds) { checkRowPeriod(*dm, ds); };
    q->beforeDelete = [dm](zq::db::DataSet& ds) { checkRowPeriod(*dm, ds); };
    q->beforePost = [dm, t](zq::db::DataSet& ds) {
        // The check comes before an id is drawn, since a generator value is not given back by a
        // rollback.
        checkRowPeriod(*dm, ds);
        // A needs-entry row exists in the list only: it gets its id now and
        // the procedure inserts it.
        if (ds.state() == zq::db::DataSetState::Edit && ds.value(QStringLiteral("PV_RK_ID")).isNull())
            ds.setValue(QStringLiteral("PV_RK_ID"),
                        zq::db::selectValue(*t, QStringLiteral("SELECT GEN_ID(GEN_PV_RESURSI_KASUTUS_ID, 1) "
                                                               "FROM RDB$DATABASE")));
    };
    // Each change is seen at once by a depreciation run elsewhere.
    q->afterPost = [t](zq::db::DataSet&) { t->commitRetaining(); };
    // Deleting is an UPDATE that marks the row, so it needs its own commit just as posting does.
    q->afterDelete = [t](zq::db::DataSet&) { t->commitRetaining(); };
    return q;
}

} // namespace zq::assets
