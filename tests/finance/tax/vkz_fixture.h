#pragma once

// The demo company with the group export's scripts and demo settings, opened
// by the finance main data module; journal rows, partners and settings of a
// case are written straight into its database.
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/tax/dmvkzarusaksa.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <memory>
#include <string>

namespace zq::test {

// A journal row: account, sub-account (0: none), debit, credit, due date
// and cost centre (empty: none).
struct VkzRida {
    QString konto;
    int allkonto = 0;
    QString deebet;
    QString kreedit;
    QDate resKuup;
    QString objkl;
};

class VkzTest : public ::testing::Test {
protected:
    void SetUp() override {
        sysCentral = databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                        QStringLiteral("central.fdb"));
        sysFirma =
            databaseFromSchema(folder,
                               {QStringLiteral("company"), QStringLiteral("company_groupexport"),
                                QStringLiteral("demo/company"), QStringLiteral("demo/company_groupexport")},
                               QStringLiteral("demo.fdb"));
        iniPath = folder.file(QStringLiteral("zqini.ini"));
        zq::util::TUTF8IniFile ini(iniPath);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"), QString());
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                        folder.file(QStringLiteral("central.fdb")));
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainCS"), QStringLiteral("UTF8"));
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), folder.path());
        m_savedIni = qgetenv("ZQ_INI");
        qputenv("ZQ_INI", iniPath.toUtf8());
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        zqdm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(zqdm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        zqdm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        vkz = std::make_unique<zq::tax::TdmVKZAruSaksa>(*zqdm, [this] { return now; });
        vkz->Aasta = 2010;
        vkz->Kuu = 8;
        now = QDateTime(QDate(2010, 9, 3), QTime(10, 15, 30));
        lend = std::make_unique<zq::tax::TVKZAknadScope>(*vkz, aknad);
    }
    void TearDown() override {
        lend.reset();
        vkz.reset();
        zqdm.reset();
        m_dialogsScope.reset();
        qputenv("ZQ_INI", m_savedIni);
    }

    QString baseFolder() const { return folder.file(QStringLiteral("ARU")); }

    // The export settings; an empty text is stored as NULL.
    void setParams(const QString& clientId, int target, const QString& host = {}, const QString& user = {},
                   const QString& own = {}) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE VKZ_SA_PARAMS SET CLIENT_ID = :C, TARGET_TYPE = :T, FTP_HOST = :H, "
                            "FTP_USERNAME = :U, PRO_OMA_ART_GRUPID = :O")},
            {{QStringLiteral("C"), clientId},
             {QStringLiteral("T"), target},
             {QStringLiteral("H"), host.isEmpty() ? QVariant() : QVariant(host)},
             {QStringLiteral("U"), user.isEmpty() ? QVariant() : QVariant(user)},
             {QStringLiteral("O"), own.isEmpty() ? QVariant() : QVariant(own)}});
    }
    void setParam(const QString& column, const QVariant& value) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE VKZ_SA_PARAMS SET %1 = :V").arg(column)},
                    {{QStringLiteral("V"), value}});
    }

    // A partner of kind 1 with a sub-account of group 1 on 1200 (and of
    // group 2 on 2000) of the same number.
    void addPartner(int id, const QString& nimi, int allkonto) {
        addAllkonto(allkonto);
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, RIIGI_KOOD, KLIENT, HANKIJA) "
                            "VALUES (:ID, 1, :N, 'EE', 1, 1)"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:ID, 1, :A)"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:ID, 2, :A)")},
            {{QStringLiteral("ID"), id}, {QStringLiteral("N"), nimi}, {QStringLiteral("A"), allkonto}});
    }

    // The sub-account on 1200 and 2000 (no partner yet).
    void addAllkonto(int allkonto) {
        for (const char* konto : {"1200", "2000"})
            execAsOwner(
                sysFirma,
                {QStringLiteral("UPDATE OR INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                "VALUES (:K, :A, 'Test') MATCHING (KONTO_NR, ALLKONTO_NR)")},
                {{QStringLiteral("K"), QLatin1String(konto)}, {QStringLiteral("A"), allkonto}});
    }

    // A posted entry in euros numbered nr (also its head id), rows from nr * 10.
    void addEntry(int nr, const QDate& kuup, const QList<VkzRida>& read) {
        QStringList sql{
            QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                           "DOK_KUUP, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU, RES_KUUP) VALUES "
                           "(:NR, :NR, 1, 0, :KUUP, :KUUP, 'Test', 'EUR', 'EUR', 1, :RES_KUUP)")};
        // The rows take their due date from the head.
        const QDate due = read.isEmpty() ? QDate() : read.first().resKuup;
        QVariantMap params{{QStringLiteral("NR"), nr},
                           {QStringLiteral("KUUP"), kuup},
                           {QStringLiteral("RES_KUUP"), due.isValid() ? QVariant(due) : QVariant()}};
        int i = 0;
        for (const VkzRida& r : read) {
            const QString p = QString::number(i++);
            sql << QStringLiteral(
                       "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                       "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, OBJKL_KOOD) VALUES "
                       "(:NR * 10 + %1, :NR, :KONTO%1, :AK%1, :D%1, :K%1, :D%1, :K%1, 'EUR', 'EUR', "
                       ":OBJ%1)")
                       .arg(p);
            params[QStringLiteral("KONTO") + p] = r.konto;
            params[QStringLiteral("AK") + p] = r.allkonto ? QVariant(r.allkonto) : QVariant();
            params[QStringLiteral("D") + p] =
                zq::Decimal::fromString(r.deebet.isEmpty() ? QStringLiteral("0") : r.deebet).toVariant();
            params[QStringLiteral("K") + p] =
                zq::Decimal::fromString(r.kreedit.isEmpty() ? QStringLiteral("0") : r.kreedit).toVariant();
            params[QStringLiteral("OBJ") + p] = r.objkl.isEmpty() ? QVariant() : QVariant(r.objkl);
        }
        execAsOwner(sysFirma, sql, params);
    }

    // Every entry of the demo goes, so that a case holds only its own rows.
    void clearEntries() {
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM KANDE_READ"), QStringLiteral("DELETE FROM KANDE_HEAD")});
    }

    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lines of a fact file after its byte order mark, without CR LF.
    static QStringList lines(const QByteArray& bytes) {
        QByteArray b = bytes;
        if (b.startsWith("\xEF\xBB\xBF"))
            b.remove(0, 3);
        QStringList out = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    QString runFile(const QString& name, int run = 1) const {
        return QDir(baseFolder()).filePath(QStringLiteral("2010_08_%1/").arg(run) + name);
    }
    QString logFile(const QString& name) const {
        return QDir(baseFolder()).filePath(QStringLiteral("EXPORT_LOG/SUM_") + name);
    }
    // A file's line whose first cells are the given ones; empty when none.
    static QString lineStarting(const QStringList& all, const QString& start) {
        for (const QString& l : all)
            if (l.startsWith(start))
                return l;
        return {};
    }

    TempFolder folder;
    zq::db::Database sysCentral;
    zq::db::Database sysFirma;
    QString iniPath;
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::ledger::TdmZQMainData> zqdm;
    std::unique_ptr<zq::tax::TdmVKZAruSaksa> vkz;
    // The clock of the summary lines.
    QDateTime now;
    // The run's windows: the test folder is chosen; no period is asked.
    struct Aknad : zq::tax::TVKZAknad {
        explicit Aknad(VkzTest& t)
            : test(t) {}
        bool PeriodDialog(int&, int&) override { return false; }
        bool FolderChooser(const QString&, QString& chosen) override {
            chosen = test.baseFolder();
            return true;
        }
        VkzTest& test;
    } aknad{*this};
    std::unique_ptr<zq::tax::TVKZAknadScope> lend;

private:
    QByteArray m_savedIni;
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
