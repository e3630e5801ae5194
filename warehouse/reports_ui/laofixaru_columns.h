#pragma once

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"

#include <QDate>
#include <QString>

#include <initializer_list>

// What the fixed stock reports' windows share: today in the user's date
// form, and their columns' labels, widths and formats.
namespace zq::warehouse::laofixaru {

inline QString todayText() {
    return QDate::currentDate().toString(zq::util::getFormatSettings().shortDateFormat);
}

struct Column {
    const char* name;
    const char* label; // null: the column is hidden
    int width;         // characters; 0 the default
    const char* format;
};

// A column the statement does not select is not there to describe.
inline void describeColumns(zq::db::DataSet& ds, std::initializer_list<Column> columns) {
    for (const Column& c : columns) {
        zq::db::Field* f = ds.findField(QLatin1String(c.name));
        if (!f)
            continue;
        f->setVisible(c.label != nullptr);
        if (c.label)
            f->setDisplayLabel(zq::util::_(c.label));
        if (c.width > 0)
            f->setDisplayWidth(c.width);
        if (c.format)
            f->setDisplayFormat(QLatin1String(c.format));
    }
}

} // namespace zq::warehouse::laofixaru
