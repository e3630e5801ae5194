#pragma once

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The register datasets of the ledger's data modules said as data: a table
// of specs (statement, written table, key, generator, captions, required
// fields) that one builder walks. What a table cannot say (defaults of a new
// row, checks, look-ups, reopening a pick list) stays in small named
// functions of the module after its table.

namespace zq::ledger::datasets {

// A key filled from a generator (increment 1).
struct TGeneratorSpec {
    const char* field = nullptr; // nullptr: no generator
    const char* generator = nullptr;
    zq::db::GeneratorApply apply = zq::db::GeneratorApply::OnNewRecord;
};

// How the captions are given: as they are, or through the translation.
enum class TLabels { AsWritten, Translated };

struct TDataSetSpec {
    const char* name = nullptr;    // the object name; nullptr sets none
    const char* select = nullptr;  // the statement up to its condition
    const char* tail = "";         // what follows it: condition and order
    const char* table = nullptr;   // the written table; nullptr: no write statements
    const char* columns = nullptr; // the written columns, ';' between them
    const char* key = nullptr;
    zq::db::RefreshStatement refresh = zq::db::RefreshStatement::Generate;
    // With an alias the refresh is the select again with the key of that
    // alias's table (joined names come back with the row).
    const char* refreshAlias = nullptr;
    TGeneratorSpec generator;
    // Captions by field name and the required fields, put on at every
    // opening, before the module's own rules of the opening.
    std::vector<std::pair<const char*, const char*>> labels;
    TLabels labelKind = TLabels::AsWritten;
    std::vector<const char*> required;
};

// The whole statement of a spec.
inline QString specStatement(const TDataSetSpec& spec) {
    return QString::fromLatin1(spec.select) + QString::fromLatin1(spec.tail);
}

// Puts on a made dataset what its spec says.
inline void applySpec(zq::db::QueryDataSet& ds, const TDataSetSpec& spec) {
    if (spec.name)
        ds.setObjectName(QString::fromLatin1(spec.name));
    if (spec.table) {
        const QString key = QString::fromLatin1(spec.key);
        zq::db::UpdateSql upd =
            zq::db::tableUpdateSql(QString::fromLatin1(spec.table), QString::fromLatin1(spec.columns), key,
                                   spec.refreshAlias ? zq::db::RefreshStatement::None : spec.refresh);
        if (spec.refreshAlias)
            upd.refreshSql = QString::fromLatin1(spec.select) + QStringLiteral(" WHERE ") +
                             QString::fromLatin1(spec.refreshAlias) + u'.' + key + QStringLiteral(" = :") +
                             key;
        ds.setUpdateSql(upd);
    }
    if (spec.generator.field)
        ds.setGeneratorField({QString::fromLatin1(spec.generator.field),
                              QString::fromLatin1(spec.generator.generator), 1, spec.generator.apply});
    if (spec.labels.empty() && spec.required.empty())
        return;
    ds.afterOpen = [labels = spec.labels, kind = spec.labelKind, required = spec.required,
                    more = std::move(ds.afterOpen)](zq::db::DataSet& d) {
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setDisplayLabel(kind == TLabels::Translated ? zq::util::_(QString::fromUtf8(label))
                                                               : QString::fromUtf8(label));
        for (const char* name : required)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setRequired(true);
        if (more)
            more(d);
    };
}

// A row of a module's table: the member that holds the dataset and its spec.
// The member owns the dataset, or is the module's handle of one its base
// owns.
template <typename Module, typename Member = std::unique_ptr<zq::db::QueryDataSet>> struct TMemberSpec {
    Member Module::*member;
    TDataSetSpec spec;
};

// The one builder: makes every dataset of the table in its member through
// make(member, statement) (which puts it on the module's transaction) and
// puts on it what its spec says, in the table's order.
template <typename Module, typename Member, typename Make>
void buildDataSets(Module& module, std::initializer_list<TMemberSpec<Module, Member>> specs, Make&& make) {
    for (const TMemberSpec<Module, Member>& row : specs)
        applySpec(make(module.*row.member, specStatement(row.spec)), row.spec);
}

} // namespace zq::ledger::datasets
