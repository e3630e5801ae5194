/*
 * Builds a fresh company database for each test and seeds it through plain SQL, so a test controls
 * exactly which rows the module meets. Every helper that writes or reads runs in a transaction of
 * its own and ends each write with a commit. A test normally adds its debts and payments first,
 * then calls open and works on the module that it returns. Until that call dm is null.
 */
#pragma once

// A company database with two partners and the sub-ledger module over it;
// rows are written committed, as other modules would leave them.
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "warehouse/subledger/dmreskontrakanne.h"

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {

class ReskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company")});
        // The ids are fixed so that tests can pass 701 or 702 straight to debt, payment and open.
        exec("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
             "VALUES (701, 1, 0, 'Kask', 'KASK', 'EE')");
        exec("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
             "VALUES (702, 1, 0, 'Mänd', 'MAND', 'EE')");
    }
    // Drops the module while the database and dialogs it was built on still exist.
    void TearDown() override { dm.reset(); }

    // Runs one statement; the keys of params are the parameter names without the colon. The SQL is
    // read as UTF-8, which the ä in the seeded name needs.
    void exec(const char* sql, const QVariantMap& params = {}) {
        zq::db::Transaction tr(db);
        zq::db::Query q(tr, QString::fromUtf8(sql));
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
        tr.commit();
    }
    // A NULL comes back as an empty string, so the two look alike to the caller.
    QString value(const char* sql, const QVariantMap& params = {}) {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(tr, QString::fromUtf8(sql), params).toString();
    }
    // A debt of the partner: kind, amount, due date.
    int debt(int part, int opt, const char* amount, const char* due, const char* val = "EUR") {
        zq::db::Transaction tr(db);
        zq::db::Query q(
            tr, QStringLiteral(
                    "INSERT INTO RES_VOLAD (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA, "
                    "ETTEM_OOTUS_SUMMA) VALUES (:P, :O, :K, :K, :V, :S, :E) RETURNING RES_V_ID"));
        // Kinds 5 and 6 carry their amount in ETTEM_OOTUS_SUMMA: with "100", kind 5 stores 0 and
        // 100, while kind 1 stores 100 and 0.
        const bool ootus = opt == 5 || opt == 6;
        q.setParam(QStringLiteral("P"), part);
        q.setParam(QStringLiteral("O"), opt);
        // Must be yyyy-MM-dd; the one value fills both DOK_KUUP and RES_KUUP.
        q.setParam(QStringLiteral("K"), QDate::fromString(QString::fromLatin1(due), Qt::ISODate));
        q.setParam(QStringLiteral("V"), QString::fromLatin1(val));
        q.setParam(QStringLiteral("S"), QString::fromLatin1(ootus ? "0" : amount));
        q.setParam(QStringLiteral("E"), QString::fromLatin1(ootus ? amount : "0"));
        q.execute();
        const int id = q.value(0).toInt();
        tr.commit();
        return id;
    }
    // Unlike debt, the amount goes to DOK_SUMMA whatever the kind.
    int payment(int part, int opt, const char* amount, const char* date, const char* val = "EUR") {
        zq::db::Transaction tr(db);
        zq::db::Query q(
            tr, QStringLiteral("INSERT INTO RES_LAEK (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, "
                               "DOK_SUMMA) VALUES (:P, :O, :K, :K, :V, :S) RETURNING RES_LAEK_ID"));
        q.setParam(QStringLiteral("P"), part);
        q.setParam(QStringLiteral("O"), opt);
        q.setParam(QStringLiteral("K"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.setParam(QStringLiteral("V"), QString::fromLatin1(val));
        q.setParam(QStringLiteral("S"), QString::fromLatin1(amount));
        q.execute();
        const int id = q.value(0).toInt();
        tr.commit();
        return id;
    }
    // The module on one partner of a side, all its lists open.
    zq::subledger::TdmReskontraKanne& open(int side, int part) {
        // A second call replaces the module, so a reference from an earlier call dangles.
        dm = std::make_unique<zq::subledger::TdmReskontraKanne>(db, dialogs);
        dm->SetVolaPool(side);
        dm->OpenLists(zq::subledger::ResDebts | zq::subledger::ResPayments | zq::subledger::ResSplits, false,
                      false, false, part, QString(), QString(), 0, false, false, 0, 0, QString(), false);
        return *dm;
    }

    // Members are destroyed in reverse order, so the folder outlives the database created in it.
    TempFolder folder;
    zq::db::Database db;
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::subledger::TdmReskontraKanne> dm;
};

// An amount of a list's current row as the database writes it.
inline QString amount(const zq::db::DataSet& ds, const char* field) {
    // A value that yields no decimal shows as "-", distinct from a zero amount.
    const auto d = zq::Decimal::fromVariant(ds.value(QString::fromLatin1(field)));
    return d ? d->toString() : QStringLiteral("-");
}

inline zq::Decimal dec(const char* text) {
    return zq::Decimal::fromString(QString::fromLatin1(text));
}

} // namespace zq::test
