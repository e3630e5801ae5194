// The heading lines a journal report's selection gives its window and its
// print alike.
#include "finance/statements_ui/filter_captions.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

namespace {

using zq::statements::DimensionCaptions;

// Binds parameter sets to a query and checks the caption line that dimensionCaptions makes from
// each. The query declares the full list of names in every case and is never opened, because the
// captions come from the bound values alone. One embedded database and one transaction serve all
// the cases, while the query is built anew so that no value carries over.
TEST(DimensionCaptions, EachLineFromItsParameters) {
    struct Case {
        const char* name;
        QVariantMap params;
        // A pointer to member lets one table check different captions; only the line named here is
        // compared.
        QString DimensionCaptions::*line;
        QString text;
    };
    const auto p = [](std::initializer_list<std::pair<const char*, QVariant>> values) {
        QVariantMap m;
        for (const auto& [k, v] : values)
            m.insert(QString::fromLatin1(k), v);
        return m;
    };
    // Nothing asked gives "Projekt: kõik" for projects but an empty line for country and activity
    // class. P_PROJ_NULL = 1 wins over a start of 5, and " NULL " is recognised despite its
    // blanks.
    const Case cases[] = {
        {"no project asked", {}, &DimensionCaptions::projekt, QStringLiteral("Projekt: kõik")},
        {"rows without a project", p({{"P_PROJ_NULL", 1}, {"P_PROJ_ALG", 5}}), &DimensionCaptions::projekt,
         QStringLiteral("Ainult määramata projektiga")},
        {"a contract range", p({{"P_LEP_ALG", 3}, {"P_LEP_LOPP", 9}}), &DimensionCaptions::leping,
         QStringLiteral("Leping: 3 kuni 9")},
        {"rows without a VAT code", p({{"P_KM_KOOD", QStringLiteral(" NULL ")}}), &DimensionCaptions::kmKood,
         QStringLiteral("KM kood määramata")},
        {"a VAT code", p({{"P_KM_KOOD", QStringLiteral("24")}}), &DimensionCaptions::kmKood,
         QStringLiteral("KM kood: 24")},
        {"no country asked", {}, &DimensionCaptions::riik, QString()},
        {"rows without a fixed-asset class",
         p({{"P_PVK_ALG", QStringLiteral("NULL")}, {"P_PVK_LOPP", QStringLiteral("NULL")}}),
         &DimensionCaptions::pvKlass, QStringLiteral("Põhivara kl määramata")},
        {"an EMTAK range", p({{"P_EMTAK_ALG", QStringLiteral("10")}, {"P_EMTAK_LOPP", QStringLiteral("20")}}),
         &DimensionCaptions::emtak, QStringLiteral("EMTAK kl: 10 kuni 20")},
        {"no activity class asked", {}, &DimensionCaptions::tegevusala, QString()},
    };
    zq::test::TempFolder folder;
    zq::db::Database db = zq::test::createEmbedded(folder);
    zq::db::Transaction tr(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A statement that takes the parameters a report procedure takes.
        const char* const names[] = {
            "P_PROJ_NULL",       "P_PROJ_ALG",   "P_PROJ_LOPP",    "P_LEP_NULL",      "P_LEP_ALG",
            "P_LEP_LOPP",        "P_KM_KOOD",    "P_RIIGI_KOOD",   "P_PVK_ALG",       "P_PVK_LOPP",
            "P_OBJKL_ALG",       "P_OBJKL_LOPP", "P_OMAKAPIT_ALG", "P_OMAKAPIT_LOPP", "P_TEGEVUSALA_ALG",
            "P_TEGEVUSALA_LOPP", "P_EMTAK_ALG",  "P_EMTAK_LOPP"};
        QStringList columns;
        // A bare parameter in a select list has no type of its own in Firebird, so each is cast:
        // P_KM_KOOD becomes CAST(:P_KM_KOOD AS VARCHAR(20)).
        for (const char* name : names)
            columns << QStringLiteral("CAST(:%1 AS VARCHAR(20))").arg(QString::fromLatin1(name));
        zq::db::QueryDataSet q(tr, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM RDB$DATABASE"));
        // A name that the case leaves out is set to an invalid QVariant, so it reads as not asked.
        for (const char* name : names)
            q.setParam(QString::fromLatin1(name), c.params.value(QString::fromLatin1(name)));
        const DimensionCaptions captions = zq::statements::dimensionCaptions(q);
        EXPECT_EQ(captions.*c.line, c.text);
    }
}

} // namespace
