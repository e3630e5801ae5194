#include "core/util/ee_codes.h"
#include "core/util/iban.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::util;

namespace {

using zq::test::MainDataTest;

// Which check a column of identifiers must pass, by its name.
using Check = bool (*)(const QString&);
Check checkForColumn(const QString& column) {
    if (column.endsWith(QLatin1String("KMREGNR")))
        return IsValidEeVatNumber;
    if (column.endsWith(QLatin1String("REGNR")))
        return IsValidEeRegistryCode;
    if (column.endsWith(QLatin1String("ISIKUKOOD")))
        return IsValidIsikukood;
    if (column == QLatin1String("IBAN") || column == QLatin1String("IBAN_IMP"))
        return IsValidIban;
    if (column == QLatin1String("PKONTO_NR") || column == QLatin1String("PKONTO_NR_IMP"))
        return [](const QString& t) { return IsValidBban(t, true); };
    if (column.contains(QLatin1String("VIITENR")) || column.contains(QLatin1String("VIITENUMBER")))
        return IsValidViitenumber;
    return nullptr;
}

// Every identifier column of every table, every stored value; the values of
// rows of another country are not Estonian identifiers.
QStringList invalidIdentifiers(zq::db::Database& db, int* checked) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query columns(
        tr,
        QStringLiteral("SELECT TRIM(f.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS f "
                       "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
                       "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL"));
    QList<QPair<QString, QString>> identifierColumns;
    QSet<QString> tablesWithCountry;
    for (columns.open(); columns.next();) {
        const QString table = columns.value(0).toString(), column = columns.value(1).toString();
        if (column == QLatin1String("RIIGI_KOOD"))
            tablesWithCountry.insert(table);
        if (checkForColumn(column))
            identifierColumns.append({table, column});
    }
    QStringList bad;
    for (const auto& [table, column] : identifierColumns) {
        const QString country =
            tablesWithCountry.contains(table) ? QStringLiteral("RIIGI_KOOD") : QStringLiteral("'EE'");
        zq::db::Query rows(
            tr, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND COALESCE(%3, 'EE') = 'EE'")
                    .arg(column, table, country));
        for (rows.open(); rows.next(); ++*checked) {
            const QString value = rows.value(0).toString();
            if (!checkForColumn(column)(value))
                bad << table + u'.' + column + u'=' + value;
        }
    }
    return bad;
}

TEST_F(MainDataTest, EveryDemoIdentifierPassesItsCheck) {
    int checked = 0;
    EXPECT_EQ(invalidIdentifiers(sysCentral, &checked), QStringList());
    EXPECT_EQ(invalidIdentifiers(sysFirma, &checked), QStringList());
    // the company's and the partners' VAT and registry codes, the
    // authorities' codes, the bank accounts
    EXPECT_GE(checked, 20);
}

} // namespace
