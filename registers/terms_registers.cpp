/*
 * Builds the search statements and editable datasets of the transaction terms, their translated
 * readings, the geographic regions and the logistics rounds. For three of them a select function
 * makes the statement, and the matching make function calls it with empty search texts for the
 * dataset's first SQL. Datasets are returned unopened to the caller, who owns them; labels and
 * field rules of regions and rounds are applied in afterOpen, once the fields exist. Further
 * handlers must be added with chainAfter, since a plain assignment would drop those already set.
 */
#include "registers/terms_registers.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/terms/tingimused.h"

namespace zq::registers {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

using Labels = std::initializer_list<std::pair<const char*, const char*>>;

// A field the current statement does not select is skipped, so one label table can serve different
// selects; hide and require work the same way.
void setLabels(DataSet& ds, Labels labels) {
    for (const auto& [name, label] : labels)
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(_(QString::fromUtf8(label)));
}

void hide(DataSet& ds, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->setVisible(false);
}

void require(DataSet& ds, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

std::unique_ptr<QueryDataSet> newDataSet(zq::db::Transaction* tr, const QString& sql, const char* name) {
    auto ds = std::make_unique<QueryDataSet>();
    ds->setObjectName(QString::fromLatin1(name));
    // Without a transaction the dataset is still built; the caller then has to set one before
    // opening it.
    if (tr)
        ds->setTransaction(tr);
    ds->setSql(sql);
    return ds;
}

// Puts a second handler behind the one already there: the old one runs first, then the new one.
// The old handler is moved into the new lambda, so repeated calls nest and keep the order in which
// they were added. An empty handler is allowed as the start.
void chainAfter(DataSet::Handler& handler, DataSet::Handler more) {
    handler = [previous = std::move(handler), more = std::move(more)](DataSet& ds) {
        if (previous)
            previous(ds);
        more(ds);
    };
}

} // namespace

QStringList kaugMyykTexts() {
    return zq::ledger::terms::TdmTingimused::KaugMyykTexts();
}

QStringList kmKohustuslikTexts() {
    return zq::ledger::terms::TdmTingimused::KmKohustuslikTexts();
}

// Keeps a pick list in step with the register it is drawn from: a post or delete in ds reopens it.
// The handlers hold ladu and pickList by address, so both must live as long as ds can still post
// or delete.
void followPickList(QueryDataSet& ds, zq::ledger::TdmLaduMainData& ladu, QueryDataSet& pickList) {
    QueryDataSet* list = &pickList;
    const DataSet::Handler reopen = [&ladu, list](DataSet&) {
        // A closed pick list stays closed; it reads the new rows when it is next opened.
        if (list->isActive())
            ladu.ReopenDataSet(*list);
    };
    chainAfter(ds.afterPost, reopen);
    chainAfter(ds.afterDelete, reopen);
}

// Adds no ORDER BY, so the rows come in no promised order, unlike those of the region and round
// selects.
zq::db::SearchSelect tehingTSelect(const QString& nimi, const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral(
        "select TEHING_T_ID, NIMI, OST, MYYK, NIMI_2_KEELES, NIMI_3_KEELES from TEHING_T");
    zq::db::appendCondition(select,
                            zq::db::nameContainingCondition(select, {QStringLiteral("NIMI")}, collate, nimi));
    return select;
}

std::unique_ptr<QueryDataSet> makeTehingTDataSet(zq::db::Transaction* tr) {
    auto ds = newDataSet(tr, tehingTSelect({}, {}).sql(), "quTehingT");
    zq::ledger::TdmLaduMainData::SetupTehingT(*ds);
    return ds;
}

// Rows are limited by the :TEHING_T_ID parameter, so the dataset shows the rows of one term at a
// time, in the order of TEHING_T_REA_NUM.
std::unique_ptr<QueryDataSet> makeTehingTReadDataSet(zq::ledger::TdmLaduMainData& ladu,
                                                     zq::db::DataSource& term, zq::db::Transaction* tr) {
    auto ds = newDataSet(tr,
                         QStringLiteral("select * from TEHING_T_READ where TEHING_T_ID = :TEHING_T_ID "
                                        "order by TEHING_T_REA_NUM"),
                         "quTehingTRead");
    ladu.SetupTehingTRead(*ds, term);
    return ds;
}

QString kmLookupText(zq::ledger::TdmLaduMainData& ladu, int kmId) {
    return ladu.KMLookupText(kmId);
}

// Returns pairs of KM_ID and display text in the order of the codes; KM_ID settles the order where
// codes are equal.
QList<QPair<int, QString>> lisaKuluKmValikud(zq::ledger::TdmLaduMainData& ladu) {
    QList<QPair<int, QString>> choices;
    zq::db::Transaction& tr = ladu.MainData().trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("select KM_ID from KM_MAARAD order by KOOD, KM_ID"));
    q.open();
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    // The ids are gathered first, and the query is closed and the scope committed before the texts
    // are looked up, so no cursor of this function is open during those calls.
    q.close();
    scope.commit();
    for (int id : ids)
        choices.append({id, kmLookupText(ladu, id)});
    return choices;
}

zq::db::SearchSelect geoPiirkonnadSelect(const QString& kood, const QString& nimi) {
    zq::db::SearchSelect select;
    // The left join keeps regions that have no round; their LOG_RING_NIMI is null. LOG_RING_KOOD
    // needs its table name because both tables have that column.
    select.lines << QStringLiteral(
        "select GEO_PIIRKOND_KOOD, GEO_PIIRKOND_NIMI, GEO_PIIRKOND.LOG_RING_KOOD, LOG_RING_NIMI from "
        "GEO_PIIRKOND left join LOGISTIKA_RING on LOGISTIKA_RING.LOG_RING_KOOD = GEO_PIIRKOND.LOG_RING_KOOD");
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("GEO_PIIRKOND_KOOD"),
                                                               kood, zq::db::CodeCase::AsTyped));
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("GEO_PIIRKOND_NIMI")}, {}, nimi));
    // ORDER BY has to be the last line, so conditions must be added above it.
    select.lines << QStringLiteral("order by GEO_PIIRKOND_KOOD");
    return select;
}

// LOG_RING_NIMI comes from the joined table and is for display: the insert and update write only
// the region's own three columns.
std::unique_ptr<QueryDataSet> makeGeoPiirkondDataSet(zq::db::Transaction* tr) {
    auto ds = newDataSet(tr, geoPiirkonnadSelect({}, {}).sql(), "quGeoPiirkond");
    zq::db::UpdateSql sql;
    sql.insertSql =
        QStringLiteral("insert into GEO_PIIRKOND (GEO_PIIRKOND_KOOD, GEO_PIIRKOND_NIMI, LOG_RING_KOOD) "
                       "values (:GEO_PIIRKOND_KOOD, :GEO_PIIRKOND_NIMI, :LOG_RING_KOOD)");
    // The row is the one the code named before the change.
    sql.modifySql =
        QStringLiteral("update GEO_PIIRKOND set GEO_PIIRKOND_KOOD = :GEO_PIIRKOND_KOOD, GEO_PIIRKOND_NIMI = "
                       ":GEO_PIIRKOND_NIMI, "
                       "LOG_RING_KOOD = :LOG_RING_KOOD where GEO_PIIRKOND_KOOD = :OLD_GEO_PIIRKOND_KOOD");
    sql.deleteSql = QStringLiteral("delete from GEO_PIIRKOND where GEO_PIIRKOND_KOOD = :GEO_PIIRKOND_KOOD");
    ds->setUpdateSql(sql);
    ds->afterOpen = [](DataSet& d) {
        setLabels(d, {{"GEO_PIIRKOND_KOOD", "Kood"},
                      {"GEO_PIIRKOND_NIMI", "Nimi"},
                      {"LOG_RING_NIMI", "VaikimisiLogistikaRing"}});
        // The user sees the round's name instead of its code, but the code is the value that is
        // saved.
        hide(d, {"LOG_RING_KOOD"});
        require(d, {"GEO_PIIRKOND_KOOD", "GEO_PIIRKOND_NIMI"});
    };
    // A round chosen by its code shows its name at once.
    QueryDataSet* rows = ds.get();
    // onChange is set on every opening, after the labels and rules above. The raw pointer rows is
    // valid there because the dataset itself holds the handler.
    chainAfter(ds->afterOpen, [rows](DataSet& d) {
        if (Field* f = d.findField(QStringLiteral("LOG_RING_KOOD")))
            f->onChange = [rows](Field& field) {
                // A new round code fetches the name from the database; a cleared code, or a
                // dataset without a transaction, empties the name. The handler sits on
                // LOG_RING_KOOD alone, so setting LOG_RING_NIMI does not call it again.
                const QString kood = field.asString().trimmed();
                if (Field* nimi = field.dataSet()->findField(QStringLiteral("LOG_RING_NIMI")))
                    nimi->setValue(kood.isEmpty() || !rows->transaction()
                                       ? QVariant()
                                       : QVariant(logistikaRingNimi(*rows->transaction(), kood)));
            };
    });
    return ds;
}

zq::db::SearchSelect logistikaRingidSelect(const QString& kood, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("select * from LOGISTIKA_RING");
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("LOG_RING_KOOD"), kood,
                                                               zq::db::CodeCase::AsTyped));
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("LOG_RING_NIMI")}, {}, nimi));
    select.lines << QStringLiteral("order by LOG_RING_KOOD");
    return select;
}

std::unique_ptr<QueryDataSet> makeLogistikaRingDataSet(zq::db::Transaction* tr) {
    auto ds = newDataSet(tr, logistikaRingidSelect({}, {}).sql(), "quLogistikaRing");
    zq::db::UpdateSql sql;
    sql.insertSql =
        QStringLiteral("insert into LOGISTIKA_RING (LOG_RING_KOOD, LOG_RING_NIMI, LOG_RING_SELGITUS) "
                       "values (:LOG_RING_KOOD, :LOG_RING_NIMI, :LOG_RING_SELGITUS)");
    // The old code finds the row, so the code itself can be changed: renaming A to B sets
    // LOG_RING_KOOD to B where it is still A. With the new code in the condition the update would
    // look for B and miss the row.
    sql.modifySql = QStringLiteral(
        "update LOGISTIKA_RING set LOG_RING_KOOD = :LOG_RING_KOOD, LOG_RING_NIMI = :LOG_RING_NIMI, "
        "LOG_RING_SELGITUS = :LOG_RING_SELGITUS where LOG_RING_KOOD = :OLD_LOG_RING_KOOD");
    sql.deleteSql = QStringLiteral("delete from LOGISTIKA_RING where LOG_RING_KOOD = :LOG_RING_KOOD");
    ds->setUpdateSql(sql);
    ds->afterOpen = [](DataSet& d) {
        setLabels(d,
                  {{"LOG_RING_KOOD", "Kood"}, {"LOG_RING_NIMI", "Nimi"}, {"LOG_RING_SELGITUS", "Selgitus"}});
        // Only the code is required here; a round may be saved without a name, while a region
        // needs both.
        require(d, {"LOG_RING_KOOD"});
    };
    return ds;
}

// Also called while a region is being edited, from the change handler of its round code, so it
// runs one query for each change of that code.
QString logistikaRingNimi(zq::db::Transaction& tr, const QString& kood) {
    zq::db::TransactionScope scope(tr);
    const QVariant nimi = zq::db::selectValue(
        tr, QStringLiteral("select LOG_RING_NIMI from LOGISTIKA_RING where LOG_RING_KOOD = :K"),
        {{QStringLiteral("K"), kood}});
    scope.commit();
    // A null name becomes an empty string, so the caller cannot tell it from a blank one.
    return nimi.toString().trimmed();
}

} // namespace zq::registers
