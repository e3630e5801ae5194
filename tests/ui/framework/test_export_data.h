#pragma once

// Small datasets and helpers shared by the export tests. They need no
// widgets; test_export_modal.h adds the step that answers a modal dialog.

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/memdataset.h"

#include <QFile>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zq::exporttest {

struct FieldDef {
    const char* name;
    zq::db::FieldType type;
    const char* label = nullptr;
    int scale = 0;
};

// A named memory dataset with the fields and rows given, open at its first row.
inline std::unique_ptr<zq::db::MemDataSet>
makeDataSet(const QString& name, const std::vector<FieldDef>& fields, const std::vector<QVariantList>& rows) {
    auto ds = std::make_unique<zq::db::MemDataSet>();
    ds->setObjectName(name);
    for (const FieldDef& f : fields) {
        zq::db::Field& field =
            ds->addField(QString::fromUtf8(f.name), f.type, f.type == zq::db::FieldType::VarChar ? 200 : 0);
        if (f.scale)
            field.setScale(f.scale);
        if (f.label)
            field.setDisplayLabel(QString::fromUtf8(f.label));
    }
    ds->open();
    for (const QVariantList& row : rows) {
        ds->append();
        for (int i = 0; i < row.size(); ++i)
            ds->field(i)->setValue(row[i]);
        ds->post();
    }
    ds->first();
    return ds;
}

inline QVariant dec(qint64 mantissa, int scale) {
    return zq::Decimal(mantissa, scale).toVariant();
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The UTF-8 text of a file written with its byte-order mark; fails the
// test when the mark is missing.
inline QString readUtf8WithBom(const QString& path, bool* hadBom = nullptr) {
    QByteArray bytes = readBytes(path);
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (hadBom)
        *hadBom = bom;
    if (bom)
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// Links a memory detail to its master by key fields.
inline void linkDetail(zq::db::MemDataSet& detail, zq::db::DataSource& masterSource,
                       const QString& masterField, const QString& detailField) {
    detail.setMasterSource(&masterSource);
    detail.setMasterFields(masterField);
    detail.setDetailFields(detailField);
    detail.first();
}

} // namespace zq::exporttest
