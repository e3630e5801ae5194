#pragma once

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/format_settings.h"
#include "warehouse/edoc/telemaxml2laodok.h"

// What one reading of a document shares between the head and the rows.
namespace zq::edoc {

struct TTelemaXML2LaoDok::Context {
    const TLaoDokSiht& siht;
    const TEDokSisend& s;
    QStringList* errors = nullptr;
    QStringList* warnings = nullptr;
    int partId = 0;
    bool hindEelista = false;
    bool hindKontrolli = false;
    bool nimiEelista = false;
    // Type and number of the head's source document, empty when none.
    QString alusDescription;

    void error(const QString& text) const {
        if (errors)
            errors->append(text);
    }
    void warning(const QString& text) const {
        if (warnings)
            warnings->append(text);
    }
    void setHead(const char* field, const QVariant& value) const {
        if (!siht.head.isEditing())
            siht.head.edit();
        siht.head.setValue(QLatin1String(field), value);
    }
    void setRow(const char* field, const QVariant& value) const {
        siht.rows.setValue(QLatin1String(field), value);
    }
    zq::db::Field& row(const char* field) const { return siht.rows.fieldByName(QLatin1String(field)); }
};

namespace detail {

// A number as the messages show it: the user's decimal separator, no
// trailing zeros.
inline QString numberText(const zq::Decimal& value) {
    QString text = value.toString(zq::util::getFormatSettings().decimalSeparator);
    if (value.scale() > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(zq::util::getFormatSettings().decimalSeparator))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

inline QString shortDate(const QDate& date) {
    return date.toString(zq::util::getFormatSettings().shortDateFormat);
}

} // namespace detail

} // namespace zq::edoc
