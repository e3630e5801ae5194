#pragma once

// Reading the demo company's own stock documents: a document by its type and
// number, and one text a query of one document gives.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {

class LDokDemoTest : public LDokTest {
protected:
    QString text(const QString& sql, int id) { return value(sql, {{QStringLiteral("ID"), id}}).toString(); }
    int documentNumbered(const char* type, int nr) {
        return value(QStringLiteral(
                         "SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = :T AND DOK_NR = "
                         ":NR AND STATE = 0"),
                     {{QStringLiteral("T"), QLatin1String(type)}, {QStringLiteral("NR"), nr}})
            .toInt();
    }
};

} // namespace zq::test
