// The stock locations and the quantities per warehouse: the list statements
// and field rules of quLaoKohad and quArtLaduKogused, and the bulk writes of
// the quantity table.
#include "ledger/ladumaindata/ladumaindata_stockloc.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;
using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::db::SearchSelect;

namespace zq::ledger {

namespace {

// Shared by the list, the refresh of one row and the search, so all three deliver the same fields.
// It ends after the joins without a trailing space, so an addition must begin with a space or a
// new line. LADU_ID is delivered as OMA_LADU_ID: fields go by that name, but conditions must say
// K.LADU_ID.
const char* const kKogusColumns =
    "SELECT K.ART_LADU_KOGUS_ID, K.ART_ID, A.NIMI AS ART_NIMI, A.YHIK, K.LADU_ID AS OMA_LADU_ID, "
    "L.LADU_NIMI AS OMA_LADU_NIMI, K.MIN_KOGUS, K.OSTU_KOGUS, K.MADE, K.MADE_BY "
    "FROM ART_LADU_KOGUS K LEFT JOIN ARTIKKEL A ON A.ART_ID = K.ART_ID "
    "LEFT JOIN OMA_LADU L ON L.LADU_ID = K.LADU_ID";

// A criteria text as a bracketed condition; the conversion quotes texts and
// checks numbers itself.
QString filterCondition(const QString& text, const QString& column, int kind, bool keepBlanks = false) {
    const QString sql = FilterExprToSql(text.trimmed(), column, kind == fvkText, kind, keepBlanks);
    // The brackets keep an OR inside one criterion from mixing with the conditions around it. An
    // empty conversion stays empty and does not become a bare pair of brackets.
    return sql.isEmpty() ? QString() : u'(' + sql + u')';
}

// Makes the changes permanent but keeps the transaction going, so the list can stay open. Without
// an active transaction it does nothing.
void commitRetaining(QueryDataSet& ds) {
    if (zq::db::Transaction* tr = ds.transaction(); tr && tr->isActive())
        tr->commitRetaining();
}

// A blank text means no value, which the writing functions take as "leave the column alone". A
// typed 0 is a real quantity and is written.
std::optional<zq::Decimal> quantityOf(const QString& text,
                                      const std::function<QString(const QString&)>& normalize) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // The text is trimmed either way, and an empty normalize function means that it is converted
    // as typed.
    return zq::Decimal::fromString(normalize ? normalize(text.trimmed()) : text.trimmed());
}

} // namespace

// Builds the statement and its parameters without running it. Blank criteria add no condition, so
// three blanks list all locations.
SearchSelect laoKohadSelect(const QString& id, const QString& kood, const QString& omaLadu) {
    SearchSelect s;
    s.lines << QStringLiteral("SELECT K.LAOKOHT_ID, K.LAOKOHT_KOOD, K.LADU_ID AS OMA_LADU_ID, "
                              "L.LADU_NIMI AS OMA_LADU_NIMI")
            << QStringLiteral("FROM LAOKOHAD K LEFT JOIN OMA_LADU L ON L.LADU_ID = K.LADU_ID");
    // Blanks around the number are accepted, so " 12 " gives 12. Other text, or a number too large
    // for 64 bits, raises an error while the statement is still being built.
    const auto wholeNumber = [](const QString& text) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw EZQError(u'\'' + text.trimmed() + QStringLiteral("' ei ole täisarv"));
        return n;
    };
    if (!id.trimmed().isEmpty())
        appendCondition(s, QStringLiteral("K.LAOKOHT_ID = ") + s.param(wholeNumber(id)));
    // CONTAINING finds the text anywhere in the code and ignores case.
    if (!kood.trimmed().isEmpty())
        appendCondition(s, QStringLiteral("K.LAOKOHT_KOOD CONTAINING ") + s.textParam(kood.trimmed()));
    if (!omaLadu.trimmed().isEmpty())
        appendCondition(s, QStringLiteral("K.LADU_ID = ") + s.param(wholeNumber(omaLadu)));
    // The lines form the statement in their order, so this one has to come after all conditions.
    s.lines << QStringLiteral("ORDER BY K.LADU_ID, K.LAOKOHT_KOOD");
    return s;
}

// Puts the statement together in SQL order: columns, the optional supplier joins, conditions,
// ORDER BY. The joins must be in place before the first condition is appended.
SearchSelect artLaduKogusedSelect(const TArtLaduKogusedSearch& q) {
    SearchSelect s;
    s.lines << QString::fromLatin1(kKogusColumns);
    const QString hankija = q.hankija.trimmed();
    // The supplier tables are joined only for a supplier search. POHIHANKIJA = 1 limits the match
    // to the main supplier, so that an item's other suppliers do not repeat its rows.
    if (!hankija.isEmpty())
        s.lines << QStringLiteral("LEFT JOIN ART_HANKIJAD H ON H.ART_ID = K.ART_ID AND H.POHIHANKIJA = 1")
                << QStringLiteral("LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID");
    if (!q.artNimi.trimmed().isEmpty()) {
        // One parameter serves all three names, because arg() replaces each occurrence of %1 with
        // the same placeholder.
        const QString p = s.textParam(q.artNimi.trimmed());
        appendCondition(s, QStringLiteral("(A.NIMI CONTAINING %1 OR A.NIMI_2 CONTAINING %1 OR A.NIMI_3 "
                                          "CONTAINING %1)")
                               .arg(p));
    }
    const QString kood = q.artKood.trimmed();
    if (!kood.isEmpty()) {
        // A fixed item or a text with filter operators goes through the filter conversion.
        // Otherwise the code is matched in capitals on both sides: "ab1" finds codes starting with
        // AB1, and "a%1" becomes LIKE with A%1.
        if (q.fixedItem || HasFilterOperators(kood))
            appendCondition(s, filterCondition(kood, QStringLiteral("A.ART_ID"), fvkText, true));
        else
            appendCondition(
                s, QStringLiteral("UPPER(A.ART_ID) ") +
                       (kood.contains(u'%') ? QStringLiteral("LIKE ") : QStringLiteral("STARTING WITH ")) +
                       s.textParam(kood.toUpper()));
    }
    // Groups and subgroups are numbers only.
    appendCondition(s, filterCondition(q.artGrupp, QStringLiteral("A.ART_G_ID"), fvkInteger));
    appendCondition(s, filterCondition(q.artAllGrupp, QStringLiteral("A.ART_SUB_ID"), fvkInteger));
    if (!q.omaLadu.trimmed().isEmpty()) {
        bool ok = false;
        const int ladu = q.omaLadu.trimmed().toInt(&ok);
        if (!ok)
            throw EZQError(u'\'' + q.omaLadu.trimmed() + QStringLiteral("' ei ole täisarv"));
        appendCondition(s, QStringLiteral("K.LADU_ID = ") + s.param(ladu));
    }
    // A missing quantity counts as 0 in both conditions, so a search for zero also finds rows
    // where nothing was entered.
    appendCondition(s, filterCondition(q.ostuKogus, QStringLiteral("COALESCE(K.OSTU_KOGUS, 0)"), fvkReal));
    appendCondition(s, filterCondition(q.minKogus, QStringLiteral("COALESCE(K.MIN_KOGUS, 0)"), fvkReal));
    if (!hankija.isEmpty()) {
        // A numeric expression is matched against the supplier's id, other text against part of
        // the name. The aliases H and P exist only because the same test of hankija added the
        // joins above, so the two tests must stay alike.
        if (IsNumericFilterExpr(hankija))
            appendCondition(s, filterCondition(hankija, QStringLiteral("H.PART_ID"), fvkInteger));
        else
            appendCondition(s, zq::db::withCollate(QStringLiteral("P.FULL_NAME"), q.collate) +
                                   QStringLiteral(" CONTAINING ") + s.textParam(hankija));
    }
    s.lines << QStringLiteral("ORDER BY K.ART_ID, K.LADU_ID");
    return s;
}

TArtLaduKogused artLaduKogusedFromText(const QString& minKogus, const QString& ostuKogus,
                                       const std::function<QString(const QString&)>& normalize) {
    TArtLaduKogused k;
    k.minKogus = quantityOf(minKogus, normalize);
    k.ostuKogus = quantityOf(ostuKogus, normalize);
    return k;
}

// Writes the given quantities to the current row and returns whether it posted anything. Without
// overwrite only null columns are filled. A row with MIN_KOGUS 5 and no OSTU_KOGUS, given 8 and 3,
// ends with 5 and 3, or with overwrite 8 and 3. A stored 0 is not null and is kept like the 5.
bool SetArtLaduKogused(DataSet& ds, const TArtLaduKogused& kogused, bool overwrite) {
    bool changed = false;
    const auto write = [&](const char* column, const std::optional<zq::Decimal>& value) {
        const QString name = QString::fromLatin1(column);
        if (!value || (!overwrite && !ds.value(name).isNull()))
            return;
        // Editing starts with the first real write, so a row with nothing to change is neither
        // edited nor posted. For the second column the row is already in edit state.
        if (ds.state() == zq::db::DataSetState::Browse)
            ds.edit();
        ds.setValue(name, value->toVariant());
        changed = true;
    };
    write("MIN_KOGUS", kogused.minKogus);
    write("OSTU_KOGUS", kogused.ostuKogus);
    // One post covers both columns.
    if (changed)
        ds.post();
    return changed;
}

namespace {

// Runs the step on every row of the list with its controls off; the list
// stays on the first row.
template <class Step> void forEachRow(DataSet& ds, Step step) {
    ds.disableControls();
    try {
        // The loop itself never moves on: each step must either go to the next row or delete the
        // current one, otherwise it would not end.
        for (ds.first(); !ds.eof();)
            step();
    } catch (...) {
        // Controls are switched on again before the error goes on, or the list would stay frozen
        // on screen.
        ds.enableControls();
        throw;
    }
    ds.enableControls();
}

} // namespace

// Deletes the rows the list holds, which after a search is only what was found. The commit comes
// once, after the last row, so an error on the way leaves the earlier deletions uncommitted.
void DeleteAllArtLaduKogused(QueryDataSet& ds) {
    if (!ds.isActive())
        return;
    // There is no next() here: after a deletion the following row becomes the current one, and
    // moving on would skip it.
    forEachRow(ds, [&] { ds.deleteRecord(); });
    commitRetaining(ds);
}

void ChangeAllArtLaduKogused(QueryDataSet& ds, const TArtLaduKogused& kogused) {
    if (!ds.isActive())
        return;
    forEachRow(ds, [&] {
        // Overwrites existing quantities, but a quantity that was not given still leaves its
        // column as it was.
        SetArtLaduKogused(ds, kogused, true);
        ds.next();
    });
    commitRetaining(ds);
}

// Gives each listed item, a pair of code and name, a row in the warehouse. An item that already
// has one only gets its empty quantities filled. Unlike the two functions above, this one opens a
// closed list.
void AddArtLaduKogused(QueryDataSet& ds, int omaLaduId, const QList<QPair<QString, QString>>& items,
                       const TArtLaduKogused& kogused) {
    if (!ds.isActive())
        ds.open();
    ds.disableControls();
    try {
        for (const auto& [artId, nimi] : items) {
            // The list shows the warehouse's rows: a row of the item there is
            // the item's row of this warehouse.
            if (ds.locate(QStringLiteral("ART_ID;OMA_LADU_ID"), QVariantList{artId, omaLaduId})) {
                SetArtLaduKogused(ds, kogused, false);
                continue;
            }
            ds.append();
            ds.setValue(QStringLiteral("OMA_LADU_ID"), omaLaduId);
            ds.setValue(QStringLiteral("ART_ID"), artId);
            // The name comes from a joined table and is set only so that the new row shows it at
            // once. createStockLocDatasets() marks the field as not updatable.
            ds.setValue(QStringLiteral("ART_NIMI"), nimi);
            if (kogused.minKogus)
                ds.setValue(QStringLiteral("MIN_KOGUS"), kogused.minKogus->toVariant());
            if (kogused.ostuKogus)
                ds.setValue(QStringLiteral("OSTU_KOGUS"), kogused.ostuKogus->toVariant());
            ds.post();
        }
    } catch (...) {
        // Only the half-entered row is dropped. Rows posted before it are kept and committed
        // before the error goes on: if the third of five items fails, the first two stay and the
        // last two are not tried.
        if (ds.state() != zq::db::DataSetState::Browse)
            ds.cancel();
        ds.enableControls();
        commitRetaining(ds);
        throw;
    }
    ds.enableControls();
    commitRetaining(ds);
}

// Adds up the rows the list holds, not the whole table, and skips those without a value. It walks
// the dataset itself, so the caller's current row is not restored.
zq::Decimal MinKogusTotal(DataSet& ds) {
    zq::Decimal total;
    if (!ds.isActive())
        return total;
    forEachRow(ds, [&] {
        if (const auto v = zq::Decimal::fromVariant(ds.value(QStringLiteral("MIN_KOGUS"))))
            total += *v;
        ds.next();
    });
    return total;
}

// The name is copied out before the scope is committed, and a null name comes back as an empty
// text.
QString OmaLaduNimi(zq::db::Transaction& tr, int omaLaduId) {
    zq::db::TransactionScope scope(tr);
    const QString nimi =
        zq::db::selectValue(tr, QStringLiteral("SELECT LADU_NIMI FROM OMA_LADU WHERE LADU_ID = :ID"),
                            {{QStringLiteral("ID"), omaLaduId}})
            .toString()
            .trimmed();
    scope.commit();
    return nimi;
}

// --- the datasets' rules ------------------------------------------------------------

void TdmLaduMainData::createStockLocDatasets() {
    using datasets::setLabels;
    // The dataset must already exist: this function only adjusts its statement and rules.
    QueryDataSet& kogused = *m_quArtLaduKogused;
    // The list shows the item's name and unit and the warehouse's name.
    kogused.setSql(QString::fromLatin1(kKogusColumns) + QStringLiteral(" ORDER BY K.ART_ID, K.LADU_ID"));
    // A copy is changed and put back, so only the refresh differs and the other statements stay as
    // they were. The refresh reads the joined columns too, so a refreshed row keeps its names.
    zq::db::UpdateSql sql = kogused.updateSql();
    sql.refreshSql = QString::fromLatin1(kKogusColumns) +
                     QStringLiteral(" WHERE K.ART_LADU_KOGUS_ID = :ART_LADU_KOGUS_ID");
    kogused.setUpdateSql(sql);
    kogused.afterOpen = [this](DataSet& d) {
        for (const char* looked : {"ART_NIMI", "YHIK", "OMA_LADU_NIMI", "MADE", "MADE_BY"}) {
            Field& f = d.fieldByName(QString::fromLatin1(looked));
            // The two settings work together: the fields can be filled by typing or by code, yet
            // are left out of what is written to the table.
            f.setReadOnly(false);
            f.setUpdatable(false);
        }
        // OMA_LADU_ID is required although it is hidden below: it has to be filled by code or
        // through the warehouse's name.
        for (const char* req : {"ART_ID", "OMA_LADU_ID"})
            d.fieldByName(QString::fromLatin1(req)).setRequired(true);
        for (const char* hidden : {"ART_LADU_KOGUS_ID", "OMA_LADU_ID"})
            d.fieldByName(QString::fromLatin1(hidden)).setVisible(false);
        setLabels(d, {{"ART_ID", "ArtKood"},
                      {"OMA_LADU_ID", "Ladu"},
                      {"ART_NIMI", "ArtikliNimi"},
                      {"YHIK", "Ühik"},
                      {"OMA_LADU_NIMI", "Ladu"},
                      {"MIN_KOGUS", "MinKogus"},
                      {"OSTU_KOGUS", "OstuKogus"},
                      {"MADE", "Lisatud"},
                      {"MADE_BY", "Kasutaja"}});
        for (const char* q : {"MIN_KOGUS", "OSTU_KOGUS"}) {
            Field& f = d.fieldByName(QString::fromLatin1(q));
            // Four decimals are always shown, so 2 appears with four zeros after the decimal sign.
            // This affects the display and not the stored value.
            f.setDisplayFormat(QStringLiteral("#,##0.0000"));
            f.onSetText = [this](Field& fld, const QString& t) { OnNumericFieldSetText(fld, t); };
        }
        // The item and the warehouse are resolved through the lookup broker.
        for (const char* looked : {"ART_ID", "ART_NIMI", "OMA_LADU_NIMI"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                OnSetInputTextCheck(f, t);
            };
    };
}

} // namespace zq::ledger
