#pragma once

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"

#include <initializer_list>
#include <utility>

// Small steps the warehouse module's dataset set-ups share.

namespace zq::ledger::datasets {

// The columns' captions (translated) by field name; a missing field is
// skipped.
inline void setLabels(zq::db::DataSet& ds,
                      std::initializer_list<std::pair<const char*, const char*>> labels) {
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(zq::util::_(QString::fromUtf8(label)));
}

// Runs the handlers one after the other (a saved row reopens a pick list
// besides what the dataset already does after a post).
inline void chain(zq::db::DataSet::Handler& handler, zq::db::DataSet::Handler more) {
    handler = [previous = std::move(handler), more = std::move(more)](zq::db::DataSet& ds) {
        if (previous)
            previous(ds);
        more(ds);
    };
}

// Joined values are shown, never written.
inline void joinedOnly(zq::db::DataSet& ds, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
        f.setReadOnly(false);
        f.setUpdatable(false);
    }
}

inline void required(zq::db::DataSet& ds, std::initializer_list<const char*> names) {
    for (const char* name : names)
        ds.fieldByName(QString::fromLatin1(name)).setRequired(true);
}

inline void formats(zq::db::DataSet& ds, std::initializer_list<const char*> names, const QString& display,
                    const QString& edit = {}) {
    for (const char* name : names) {
        zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
        f.setDisplayFormat(display);
        if (!edit.isEmpty())
            f.setEditFormat(edit);
    }
}

} // namespace zq::ledger::datasets
