#pragma once

#include "core/db/database.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/inifile.h"
#include "tests/support/db_fixture.h"
#include "tests/support/main_data_host.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace zq::test {

// Runs statements as the database owner, each script in one transaction.
inline void execAsOwner(zq::db::Database& db, const QStringList& statements, const QVariantMap& params = {}) {
    zq::db::Transaction tr(db);
    zq::db::inTransaction(tr, [&] {
        for (const QString& sql : statements) {
            zq::db::Query q(tr, sql);
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                if (q.hasParam(it.key()))
                    q.setParam(it.key(), it.value());
            q.execute();
        }
    });
}

inline QVariant selectAsOwner(zq::db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, sql, params);
}

// An embedded installation in a temporary folder: the demo central database
// (central.fdb), the demo company (demo.fdb, as FIRMAD names it) and a
// zqini.ini that points at them (ZQ_INI). The owner's attachments let tests
// prepare data; dm is the module under test.
class MainDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        sysCentral = databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                        QStringLiteral("central.fdb"));
        sysFirma = databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")},
                                      QStringLiteral("demo.fdb"));
        iniPath = folder.file(QStringLiteral("zqini.ini"));
        writeIni(folder.file(QStringLiteral("central.fdb")), folder.path(), {});
        m_savedIni = qgetenv("ZQ_INI");
        qputenv("ZQ_INI", iniPath.toUtf8());
    }
    void TearDown() override {
        dm.reset();
        qputenv("ZQ_INI", m_savedIni);
    }

    // The demo company's database made again as a leasing company's (its
    // own contracts and the leasing demo's rows); before the company opens.
    void remakeDemoAsLeasingCompany() {
        sysFirma = zq::db::Database();
        ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("demo.fdb"))));
        sysFirma =
            databaseFromSchema(folder,
                               {QStringLiteral("company"), QStringLiteral("company_leasing"),
                                QStringLiteral("demo/company"), QStringLiteral("demo/company_leasing")},
                               QStringLiteral("demo.fdb"));
    }

    void writeIni(const QString& mainDatabase, const QString& dataDir, const QString& server,
                  int encoded = 0) {
        zq::util::TUTF8IniFile ini(iniPath);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"), server);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"), mainDatabase);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainCS"), QStringLiteral("UTF8"));
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), dataDir);
        ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("EncodedDbNames"), encoded);
    }

    zq::maindata::TdmMainData& login(const QString& user = QStringLiteral("demo")) {
        dm = std::make_unique<zq::maindata::TdmMainData>(nullptr, &mainDataHost);
        const zq::maindata::LoginResult rc = dm->Login(user, QString(), QString());
        EXPECT_EQ(rc, zq::maindata::LoginResult::Ok)
            << zq::maindata::TdmMainData::GetLoginResultText(rc).toStdString();
        return *dm;
    }

    zq::maindata::TdmMainData& openDemo() {
        login();
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        return *dm;
    }

    // A further user with a row in KASUTAJAD, the given central role and
    // access to the demo company under companyRole.
    void addUser(const QString& name, const QString& centralRole, const QString& companyRole, int lugeja = 0,
                 int isAdmin = 0) {
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI, IS_ADMIN) "
                                    "VALUES (:U, :U, 'Test', 'Kasutaja', :A)"),
                     QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME, LUGEJA) "
                                    "VALUES (:U, 'DEMO', :R, :L)")},
                    {{QStringLiteral("U"), name},
                     {QStringLiteral("R"), companyRole},
                     {QStringLiteral("L"), lugeja},
                     {QStringLiteral("A"), isAdmin}});
        if (!centralRole.isEmpty())
            execAsOwner(sysCentral, {QStringLiteral("GRANT %1 TO %2").arg(centralRole, name)});
        if (!companyRole.isEmpty())
            execAsOwner(sysFirma, {QStringLiteral("GRANT %1 TO %2")
                                       .arg(lugeja ? QStringLiteral("LUGEJA") : companyRole, name)});
    }

    // Pins the publisher key that signed plug-ins and updates must match, as
    // the installation's zqini.ini does.
    void pinKey(const QByteArray& pem) {
        zq::util::TUTF8IniFile(iniPath).WriteString(
            QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
            QString::fromLatin1(pem).replace(u'\n', QStringLiteral("\\n")));
    }

    TempFolder folder;
    zq::db::Database sysCentral;
    zq::db::Database sysFirma;
    QString iniPath;
    // The program's side the main data module asks (the calendar, the
    // browser, ...), with the answers a test gives.
    TestMainDataHost mainDataHost;
    std::unique_ptr<zq::maindata::TdmMainData> dm;

private:
    QByteArray m_savedIni;
};

} // namespace zq::test
