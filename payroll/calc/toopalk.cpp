/*
 * Declares the payroll classifier datasets and the wiring that derived modules use for their own.
 * addDataSet stores each dataset under its name and hooks its opening, where the update statements
 * are made; the constructor opens nothing. linkDetail ties two datasets together through further
 * hooks, so opening, closing and adding rows carry over from master to detail. These hooks hold
 * plain references, so the datasets must outlive any use of them.
 */
#include "payroll/calc/toopalk.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll {

namespace {

// A classifier row made in the company is the company's own: its copy mark
// starts at 0 (rows copied from the central classifiers carry 1).
void ownCopyMark(zq::db::QueryDataSet& ds, const char* field) {
    const QString name = QString::fromLatin1(field);
    // The earlier handler is kept and runs first, so the 0 set afterwards wins over a value it
    // gave. Assigning a new handler without this would lose it.
    auto previous = std::move(ds.onNewRecord);
    ds.onNewRecord = [previous = std::move(previous), name](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        if (zq::db::Field* f = d.findField(name))
            f->setValue(0);
    };
}

} // namespace

TdmTooPalk::TdmTooPalk(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData) {
    // The empty generator in these descriptions means that addDataSet sets no generator field, so
    // the key codes are not generated.
    ownCopyMark(addDataSet({"quPuhkuseLiigid",
                            QStringLiteral("SELECT * FROM PUHKUSE_LIIGID ORDER BY PUHKUSE_LIIK_KOOD"),
                            QStringLiteral("PUHKUSE_LIIGID"),
                            QStringLiteral("PUHKUSE_LIIK_KOOD"),
                            {}}),
                "PUHKUSE_LIIK_YLD_COPY");
    ownCopyMark(addDataSet({"quTooYhikud",
                            QStringLiteral("SELECT * FROM TOO_YHIKUD ORDER BY TOO_YHIK_KOOD"),
                            QStringLiteral("TOO_YHIKUD"),
                            QStringLiteral("TOO_YHIK_KOOD"),
                            {}}),
                "TOO_YHIK_YLD_COPY");
    ownCopyMark(addDataSet({"quTTLSise",
                            QStringLiteral("SELECT * FROM TOOTASU_LIIGID_SISE ORDER BY TOOTASU_LIIGID_KOOD"),
                            QStringLiteral("TOOTASU_LIIGID_SISE"),
                            QStringLiteral("TOOTASU_LIIGID_KOOD"),
                            {}}),
                "TTLS_YLD_COPY");
    // This classifier gets column captions instead of a copy mark.
    zq::db::setDisplayLabelsOnOpen(
        addDataSet({"quTTLPSead",
                    QStringLiteral("SELECT * FROM TOOTASU_LIIGID_PSEAD ORDER BY TOOTASU_LIIGID_PSEAD_KOOD"),
                    QStringLiteral("TOOTASU_LIIGID_PSEAD"),
                    QStringLiteral("TOOTASU_LIIGID_PSEAD_KOOD"),
                    {}}),
        {{"TOOTASU_LIIGID_PSEAD_KOOD", "Kood"},
         {"TTLPS_NIMI", "Nimi"},
         {"SISALDUB_PUHKUSES", "Sisaldub puhkusetasus"},
         {"SISALDUB_KESKMISES", "Sisaldub keskmises"},
         {"RIIGI_KOOD", "Riik"}});
    ownCopyMark(addDataSet({"quTLPeatumLiigid",
                            QStringLiteral("SELECT * FROM TL_PEATUMISE_LIIGID ORDER BY TL_PEAT_LIIK_KOOD"),
                            QStringLiteral("TL_PEATUMISE_LIIGID"),
                            QStringLiteral("TL_PEAT_LIIK_KOOD"),
                            {}}),
                "TL_PEAT_YLD_COPY");
}

// Closing comes first, while the datasets that the beforeClose hooks refer to all still exist. The
// master sources are then detached because m_sources is declared after m_dataSets and so is
// destroyed before it; the datasets would otherwise point at sources already gone.
TdmTooPalk::~TdmTooPalk() {
    closeAll();
    for (const auto& ds : m_dataSets)
        ds->setMasterSource(nullptr);
}

zq::db::QueryDataSet& TdmTooPalk::dataSet(const char* name) {
    const auto it = m_byName.find(QString::fromLatin1(name));
    if (it == m_byName.end())
        throw zq::util::EZQError(QStringLiteral("Andmestikku %1 ei ole").arg(QString::fromLatin1(name)));
    return *it->second;
}

QStringList TdmTooPalk::dataSetNames() const {
    QStringList names;
    for (const auto& ds : m_dataSets)
        names << ds->objectName();
    return names;
}

// The dataset lives on the heap, so the returned reference and the pointer in m_byName stay valid
// when m_dataSets grows.
zq::db::QueryDataSet& TdmTooPalk::addDataSet(const TTableDesc& desc) {
    auto ds = std::make_unique<zq::db::QueryDataSet>();
    ds->setObjectName(QString::fromLatin1(desc.name));
    ds->setSql(desc.sql);
    if (!desc.generator.isEmpty())
        ds->setGeneratorField({desc.keys, desc.generator});
    // Without a table no update statements are made.
    if (!desc.table.isEmpty()) {
        // The statements are made from the columns the select returns, so
        // the select and the table's columns cannot drift apart.
        const QString table = desc.table;
        // The hook runs at a later open, when desc may be gone, so it captures copies.
        const QString keys = desc.keys;
        const QString written = desc.columns;
        zq::db::chainAfterOpen(*ds, [table, keys, written](zq::db::DataSet& d) {
            QStringList columns = written.split(u';', Qt::SkipEmptyParts);
            // A given column list is taken as it stands, and the loop then runs over an empty
            // list.
            for (zq::db::Field* f : written.isEmpty() ? d.fieldList() : QList<zq::db::Field*>()) {
                // The origin has the form relation.column, possibly quoted, so its first part
                // without quotes is the table. Columns of a joined table or computed ones do not
                // match and stay out of the update statements.
                QString relation = f->origin().section(u'.', 0, 0);
                relation.remove(u'"');
                if (f->isData() && relation.compare(table, Qt::CaseInsensitive) == 0)
                    columns << f->fieldName();
            }
            // Columns the module does not write keep the database's default.
            for (zq::db::Field* f : d.fieldList())
                if (!columns.contains(f->fieldName(), Qt::CaseInsensitive))
                    f->setRequired(false);
            static_cast<zq::db::QueryDataSet&>(d).setUpdateSql(
                zq::db::tableUpdateSql(table, columns, keys.split(u';')));
        });
    }
    zq::db::QueryDataSet& ref = *ds;
    m_byName[ref.objectName()] = &ref;
    m_dataSets.push_back(std::move(ds));
    return ref;
}

// Both datasets must stay alive as long as either can be opened or closed, since the hooks refer
// to them directly.
void TdmTooPalk::linkDetail(zq::db::QueryDataSet& detail, zq::db::QueryDataSet& master) {
    auto source = std::make_unique<zq::db::DataSource>(&master);
    detail.setMasterSource(source.get());
    m_sources.push_back(std::move(source));
    zq::db::chainAfterOpen(master, [&detail](zq::db::DataSet&) { detail.open(); });
    // A new detail row belongs to the master's current row.
    auto previousNew = std::move(detail.onNewRecord);
    detail.onNewRecord = [previousNew = std::move(previousNew), &master](zq::db::DataSet& d) {
        auto& query = static_cast<zq::db::QueryDataSet&>(d);
        // The detail's parameter names double as the link: a parameter that is also a field of
        // both datasets has the master's value copied into the new row. Names missing on either
        // side are passed over.
        for (const QString& name : query.paramNames())
            if (zq::db::Field* link = master.findField(name))
                if (zq::db::Field* own = d.findField(name))
                    own->setValue(link->value());
        // The earlier handler runs after the link is filled in, so it can use or replace those
        // values; in ownCopyMark the order is the reverse.
        if (previousNew)
            previousNew(d);
    };
    auto previous = std::move(master.beforeClose);
    // The detail closes before its master does, after whatever handler the master already had.
    master.beforeClose = [previous = std::move(previous), &detail](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        detail.close();
    };
}

// Only the datasets added so far are reached, so a derived module must add its own before it calls
// this.
void TdmTooPalk::bindTransaction(zq::db::Transaction* tr) {
    for (const auto& ds : m_dataSets)
        ds->setTransaction(tr);
}

void TdmTooPalk::closeAll() {
    for (const auto& ds : m_dataSets) {
        // Each close has its own try, so one failure does not keep the rest open and no exception
        // leaves the destructor.
        try {
            ds->close();
        } catch (...) {
        }
    }
}

} // namespace zq::payroll
