// The general descriptions of the central database are shared by every
// company, so the database itself lets only an administrator write them:
// a user with an SQL tool of their own meets the same refusal as the program.

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::test;

namespace {

using CentralDescriptions = MainDataTest;

struct Write {
    const char* what;
    const char* sql;
};

// Each statement alone, rolled back: refused by the trigger's E_ZQ_OIGUSED
// or by a missing grant.
bool refused(zq::db::Database& db, const char* sql, std::string& detail) {
    zq::db::Transaction tr(db);
    tr.start();
    try {
        zq::db::Query(tr, QString::fromUtf8(sql)).execute();
    } catch (const zq::db::DbError& e) {
        detail = e.firebirdText().toStdString();
        tr.rollback();
        return e.firebirdText().contains(QStringLiteral("E_ZQ_OIGUSED")) ||
               e.firebirdText().contains(QStringLiteral("no permission"));
    }
    tr.rollback();
    return false;
}

TEST_F(CentralDescriptions, OnlyAnAdministratorAddsChangesOrRemovesOne) {
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (901, 'Üldine müük')"),
         QStringLiteral("INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (901, 5, 'Üld')"),
         QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (901, 5, 'Üld')"),
         QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI) VALUES (901, 'Bilanss')")});
    const Write writes[] = {
        {"new posting description", "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (902, 'Oma')"},
        {"changed posting description", "UPDATE KONTEERINGUD SET KONTO_NIMI = 'X' WHERE KONT_ID = 901"},
        {"removed posting description", "DELETE FROM KONTEERINGUD WHERE KONT_ID = 901"},
        {"new screen form",
         "INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (902, 5, 'Oma')"},
        {"changed screen form", "UPDATE EKRAANIVORMID SET VORM_NIMI = 'X' WHERE VORM_ID = 901"},
        {"new print form", "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (902, 5, 'Oma')"},
        {"removed print form", "DELETE FROM TRYKIVORMID WHERE VORM_ID = 901"},
        {"new statement description", "INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI) VALUES (902, 'Oma')"},
        {"changed statement description", "UPDATE ARU_TIITEL SET ARU_NIMI = 'X' WHERE ARU_ID = 901"},
    };

    // Neither the program's own role nor the accountants' role is enough.
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    addUser(QStringLiteral("PEETER"), QStringLiteral("REZUZO"), QStringLiteral("REZUZO"));
    for (const char* user : {"pille", "peeter"}) {
        login(QString::fromLatin1(user));
        for (const Write& w : writes) {
            std::string detail;
            EXPECT_TRUE(refused(dm->dbMainData, w.sql, detail)) << user << ", " << w.what << ": " << detail;
        }
    }

    addUser(QStringLiteral("AADU"), QStringLiteral("REZUZO"), QStringLiteral("REZUZO"), 0, 1);
    login(QStringLiteral("aadu"));
    for (const Write& w : writes) {
        std::string detail;
        EXPECT_FALSE(refused(dm->dbMainData, w.sql, detail)) << w.what << " by an administrator: " << detail;
        EXPECT_TRUE(detail.empty()) << w.what << " by an administrator: " << detail;
    }
}

} // namespace
