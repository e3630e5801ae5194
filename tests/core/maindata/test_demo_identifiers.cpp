/*
 * Checks the demo data of the central and the company database for identifiers that break their
 * own check rules and for sequences that lag behind the keys in use. The columns and sequences are
 * found in Firebird's system tables by their names, so a new table is covered without a change
 * here. The helpers gather the faults as text and the tests compare that list with an empty one,
 * so a failure prints everything that is wrong. The counter passed through both databases guards
 * against a pass in which nothing was found to check.
 */
#include "core/util/ee_codes.h"
#include "core/util/iban.h"
#include "tests/support/maindata_fixture.h"

#include <QRegularExpression>

using namespace zq::util;

namespace {

using zq::test::MainDataTest;

// Which check a column of identifiers must pass, by its name.
using Check = bool (*)(const QString&);
// The order matters: a name ending in KMREGNR also ends in REGNR, and the later test would send
// VAT numbers to the registry code check. A null result means that the column holds no identifier.
Check checkForColumn(const QString& column) {
    if (column.endsWith(QLatin1String("KMREGNR")))
        return IsValidEeVatNumber;
    if (column.endsWith(QLatin1String("REGNR")))
        return IsValidEeRegistryCode;
    if (column.endsWith(QLatin1String("ISIKUKOOD")))
        return IsValidIsikukood;
    if (column == QLatin1String("IBAN") || column == QLatin1String("IBAN_IMP"))
        return IsValidIban;
    // IsValidBban takes a second argument, so it is wrapped; a lambda without captures still
    // converts to the plain function pointer.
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
    // Views and system tables are left out. The system tables pad names with blanks, and without
    // TRIM the tests for the end of a name would not match.
    zq::db::Query columns(
        tr,
        QStringLiteral("SELECT TRIM(f.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS f "
                       "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
                       "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL"));
    // The columns are gathered completely before a value is read, because the rows come in no set
    // order and RIIGI_KOOD of a table may follow its identifier columns.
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
        // A table without a country column gets the literal 'EE', which makes the condition below
        // true for every row; a NULL country counts as Estonian too.
        const QString country =
            tablesWithCountry.contains(table) ? QStringLiteral("RIIGI_KOOD") : QStringLiteral("'EE'");
        // Names of tables and columns cannot be bound as parameters, so they are put into the
        // text; they come from the database's own catalogue.
        zq::db::Query rows(
            tr, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND COALESCE(%3, 'EE') = 'EE'")
                    .arg(column, table, country));
        // Counts every value read, good or bad, and goes on from the number the caller passes in.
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

// Each sequence and the key column it fills: those an insert trigger names
// ("NEW.K = GEN_ID(G, 1)" or "NEXT VALUE FOR G") and those named after a
// table's one-column key (K, GEN_K, K_GEN, GEN_T_ID, T_ID_GEN).
struct SequenceKey {
    QString sequence, table, column;
};
// A sequence may be found both through a trigger and through its name and is then listed twice.
// That only repeats the comparison and raises the count.
QList<SequenceKey> sequenceKeys(zq::db::Transaction& tr) {
    QList<SequenceKey> out;
    QSet<QString> sequences;
    zq::db::Query gens(tr, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (gens.open(); gens.next();)
        sequences.insert(gens.value(0).toString());
    // Group 1 is the column; the sequence is in group 2 for GEN_ID and in group 3 for NEXT VALUE
    // FOR. From "new.id = gen_id(gen_x, 1)" come id and gen_x, with group 3 empty.
    static const QRegularExpression assigned(
        QStringLiteral(R"(NEW\.(\w+)\s*=\s*(?:GEN_ID\s*\(\s*(\w+)\s*,\s*1\s*\)|NEXT\s+VALUE\s+FOR\s+(\w+)))"),
        QRegularExpression::CaseInsensitiveOption);
    // Trigger type 1 is "before insert", where a key is filled in.
    zq::db::Query triggers(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE FROM "
                                              "RDB$TRIGGERS WHERE RDB$TRIGGER_TYPE = 1 AND "
                                              "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (triggers.open(); triggers.next();) {
        const QString source = triggers.value(1).toString();
        for (auto it = assigned.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            // The source keeps the spelling it was written in, while unquoted names are stored in
            // capitals, so the name is raised before it is looked up.
            const QString g = (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toUpper();
            if (sequences.contains(g))
                out.append({g, triggers.value(0).toString(), m.captured(1).toUpper()});
        }
    }
    // Only whole-number keys of a single column are taken: the scale condition drops decimals, and
    // the count of index segments drops keys made of several columns.
    zq::db::Query keys(
        tr, QStringLiteral(
                "SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
                "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                "JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
                "AND rf.RDB$FIELD_NAME = s.RDB$FIELD_NAME JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
                "rf.RDB$FIELD_SOURCE WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND f.RDB$FIELD_TYPE IN "
                "(7, 8, 16) AND COALESCE(f.RDB$FIELD_SCALE, 0) = 0 AND (SELECT COUNT(*) FROM "
                "RDB$INDEX_SEGMENTS s2 WHERE s2.RDB$INDEX_NAME = rc.RDB$INDEX_NAME) = 1"));
    for (keys.open(); keys.next();) {
        const QString t = keys.value(0).toString(), k = keys.value(1).toString();
        const QStringList names = {k, QStringLiteral("GEN_") + k, k + QStringLiteral("_GEN"),
                                   QStringLiteral("GEN_") + t + QStringLiteral("_ID"),
                                   t + QStringLiteral("_ID_GEN")};
        for (const QString& g : names)
            if (sequences.contains(g))
                out.append({g, t, k});
    }
    return out;
}

// Keys the demo rows give by hand leave the sequence behind: the next row a
// user adds would take a key already in use.
QStringList sequencesBehindTheirKeys(zq::db::Database& db, int* checked) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    QStringList behind;
    for (const SequenceKey& s : sequenceKeys(tr)) {
        ++*checked;
        // A step of 0 reads the sequence without moving it, so this is the last number given out,
        // and the next key is one higher.
        const qlonglong next =
            zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(s.sequence))
                .toLongLong();
        // An empty table gives 0, so a sequence that has not been used yet passes.
        const qlonglong top =
            zq::db::selectValue(tr,
                                QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(s.column, s.table))
                .toLongLong();
        // Equal values are fine: with both at 5 the next key is 6. With the sequence at 4 the next
        // row would take 5, which is in use.
        if (next < top)
            behind << QStringLiteral("%1.%2 = %3, %4 = %5")
                          .arg(s.table, s.column)
                          .arg(top)
                          .arg(s.sequence)
                          .arg(next);
    }
    return behind;
}

TEST_F(MainDataTest, EveryDemoSequenceIsPastTheKeysItsTableHolds) {
    int checked = 0;
    EXPECT_EQ(sequencesBehindTheirKeys(sysCentral, &checked), QStringList());
    EXPECT_EQ(sequencesBehindTheirKeys(sysFirma, &checked), QStringList());
    // documents, rows, partners, entries, reports, print forms and more
    EXPECT_GE(checked, 20);
}

} // namespace
