/*
 * Reads one country or one partner's sub-account number from the database, with SQL built to suit
 * the table at hand. The country search first asks the Firebird system tables whether the optional
 * alias columns exist, then names only columns that are there and copies the first row found into
 * the caller's struct. Both searches start the transaction when needed and leave ending it to the
 * caller.
 */
#include "ledger/maindata/zqmaindata_lookup.h"

#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QStringList>
#include <QVariantMap>

namespace zq::ledger {

namespace {

// Both names are counted in one query, so a table with just one of the two alias columns gives 1
// and is handled as having neither.
bool hasAliasColumns(zq::db::Transaction& tr) {
    const QVariant n = zq::db::selectValue(
        tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RIIGID' "
                           "AND TRIM(RDB$FIELD_NAME) IN ('RIIGI_NIMI_ALIAS', 'RIIGI_NIMI_ENG_ALIAS')"));
    return n.toInt() == 2;
}

QString Text(zq::db::Query& q, const QString& name) {
    return zq::db::optionalValue(q, name).toString();
}

// Null, zero and negative values all read as false.
bool Flag(zq::db::Query& q, const QString& name) {
    return zq::db::optionalValue(q, name).toInt() > 0;
}

} // namespace

bool FindRiik(TRiikInfo& riik, bool byName, zq::db::Transaction& tr) {
    tr.ensureStarted();
    const bool aliases = hasAliasColumns(tr);
    QString sql = QStringLiteral("SELECT RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, ON_EU, RIIGI_ISO_KOOD_3, "
                                 "RIIGI_ISO_NUMBER_3, ON_SEPA, ON_IBAN");
    if (aliases)
        sql += QStringLiteral(", RIIGI_NIMI_ALIAS, RIIGI_NIMI_ENG_ALIAS");
    sql += QStringLiteral(" FROM RIIGID WHERE ");
    QVariantMap params;
    if (byName) {
        QStringList conditions;
        // Condition and parameter are added together, so each placeholder in the SQL has its
        // value. RIIGI_NIMI "Eesti" gives UPPER(RIIGI_NIMI) = :N1 with N1 = "EESTI".
        auto add = [&](const char* column, const char* param, const QString& value) {
            if (value.isEmpty())
                return;
            conditions << QStringLiteral("UPPER(%1) = :%2").arg(QLatin1String(column), QLatin1String(param));
            params.insert(QLatin1String(param), value.toUpper());
        };
        add("RIIGI_NIMI", "N1", riik.RIIGI_NIMI);
        add("RIIGI_NIMI_ENG", "N2", riik.RIIGI_NIMI_ENG);
        if (aliases) {
            add("RIIGI_NIMI_ALIAS", "N3", riik.RIIGI_NIMI_ALIAS);
            add("RIIGI_NIMI_ENG_ALIAS", "N4", riik.RIIGI_NIMI_ENG_ALIAS);
        }
        // Going on without a condition would leave WHERE directly before ORDER BY, which is not
        // valid SQL.
        if (conditions.isEmpty())
            return false;
        // When several countries match, the order makes the one with the lowest code win.
        sql += conditions.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY RIIGI_KOOD");
    } else {
        sql += QStringLiteral("RIIGI_KOOD = :KOOD");
        params.insert(QStringLiteral("KOOD"), riik.RIIGI_KOOD);
    }
    zq::db::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (!q.next())
        return false;
    if (byName)
        riik.RIIGI_KOOD = Text(q, QStringLiteral("RIIGI_KOOD"));
    riik.RIIGI_NIMI = Text(q, QStringLiteral("RIIGI_NIMI"));
    riik.RIIGI_NIMI_ENG = Text(q, QStringLiteral("RIIGI_NIMI_ENG"));
    riik.ON_EU = Flag(q, QStringLiteral("ON_EU"));
    riik.RIIGI_ISO_KOOD_3 = Text(q, QStringLiteral("RIIGI_ISO_KOOD_3"));
    riik.RIIGI_ISO_NUMBER_3 = Text(q, QStringLiteral("RIIGI_ISO_NUMBER_3"));
    riik.ON_SEPA = Flag(q, QStringLiteral("ON_SEPA"));
    riik.ON_IBAN = Flag(q, QStringLiteral("ON_IBAN"));
    riik.RIIGI_NIMI_ALIAS = Text(q, QStringLiteral("RIIGI_NIMI_ALIAS"));
    riik.RIIGI_NIMI_ENG_ALIAS = Text(q, QStringLiteral("RIIGI_NIMI_ENG_ALIAS"));
    q.close();
    return true;
}

int FindPartnerAllkonto(int partId, zq::db::Transaction& tr) {
    if (partId <= 0)
        return -1;
    tr.ensureStarted();
    const QVariant nr = zq::db::selectValue(
        tr,
        QStringLiteral("SELECT FIRST 1 ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = :PART_ID "
                       "AND AKG_ID BETWEEN 1 AND 3 ORDER BY AKG_ID"),
        {{QStringLiteral("PART_ID"), partId}});
    // A linking row whose number is null also gives -1.
    return nr.isNull() ? -1 : nr.toInt();
}

} // namespace zq::ledger
