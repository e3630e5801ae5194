#pragma once

// The tax board's schemas of the VAT return beside the tests (the form of
// 2024 and 2025, and a copy with the 24 % line of the form from 07.2025)
// and a reader of the written file's elements.
#include "tests/support/xsd_check.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace zq::test {

inline QString kmdSchema(const char* name) {
    return QStringLiteral(ZQ_KMD_SCHEMA_DIR "/") + QLatin1String(name);
}

// The direct children of every element named parent, as name -> text, in
// the document's order.
inline std::vector<QMap<QString, QString>> kmdElements(const QByteArray& xml, const QString& parent) {
    std::vector<QMap<QString, QString>> result;
    QXmlStreamReader r(xml);
    int depth = 0, inside = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == parent && inside < 0) {
                inside = depth;
                result.emplace_back();
            } else if (inside >= 0 && depth == inside + 1) {
                const QString name = r.name().toString();
                result.back().insert(name, r.readElementText());
                --depth;
            }
        } else if (r.isEndElement()) {
            if (depth == inside)
                inside = -1;
            --depth;
        }
    }
    return result;
}

} // namespace zq::test
