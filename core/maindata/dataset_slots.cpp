/*
 * Helpers for setting up datasets: they guard against a missing transaction, build update
 * statements, fill detail rows from their master and add field rules on opening. The field helpers
 * skip names that the dataset does not have, so a misspelt name passes silently.
 */
#include "core/maindata/dataset_slots.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::maindata {

zq::db::Transaction& requireTransaction(zq::db::Transaction* tr) {
    if (!tr)
        throw zq::util::EZQError(zq::util::_("Andmebaasiühendus puudub"));
    return *tr;
}

zq::db::UpdateSql updateWithoutRefresh(const QString& table, const QStringList& cols,
                                       const QStringList& keys) {
    return zq::db::tableUpdateSql(table, cols, keys, zq::db::RefreshStatement::None);
}

// The select's parameter names serve as the link: with a parameter AP_KOOD, the master's AP_KOOD
// is copied into the field of the same name. Only null fields are filled, so a value already
// entered stays.
void fillFromMaster(zq::db::DataSet& ds) {
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    zq::db::DataSet* master = ds.masterDataSet();
    if (!q || !master || !master->isActive())
        return;
    for (const QString& name : q->paramNames()) {
        zq::db::Field* own = ds.findField(name);
        zq::db::Field* from = master->findField(name);
        if (own && from && own->isNull())
            own->setValue(from->value());
    }
}

void setupAfterOpen(zq::db::DataSet& ds, std::function<void(zq::db::DataSet&)> setup) {
    // The old handler is copied before being overwritten. The new setup runs first and the old one
    // after it, so where both set the same property, the earlier handler wins.
    auto previous = ds.afterOpen;
    ds.afterOpen = [previous, setup](zq::db::DataSet& d) {
        setup(d);
        if (previous)
            previous(d);
    };
}

// Passing false for required clears the flag, whereas requireFields can only set it.
void setFieldCaption(zq::db::DataSet& ds, const char* field, const QString& text, bool required) {
    if (zq::db::Field* f = ds.findField(QString::fromLatin1(field))) {
        f->setDisplayLabel(text);
        f->setRequired(required);
    }
}

void requireFields(zq::db::DataSet& ds, std::initializer_list<const char*> fields) {
    for (const char* name : fields)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

} // namespace zq::maindata
