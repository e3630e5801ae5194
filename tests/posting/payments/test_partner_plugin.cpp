// The partners an import plug-in supplies taken into the demo company's
// register at the start of its session, and the balances or receipts of
// the source system's invoices handed back to it at a good end, through the
// signed test plug-in loaded by its full path.

#include "posting/desktop/kanneimport_run.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/posting/desktop/desktop_fixture.h"

#include <QDir>
#include <QFile>

namespace zq::test {
namespace {

const QString kLibrary = QStringLiteral("zq_partner_import.so");
constexpr int kDefId = 60;

class PartnerPlugin : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        key = makeEd25519Key();
        pinKey(key.publicPem);
        pluginDir = folder.file(QStringLiteral("program"));
        QDir().mkpath(pluginDir);
        zq().PluginDir = pluginDir;
        exportFile = folder.file(QStringLiteral("export.txt"));
        qputenv("ZQ_TEST_EXPORT_FILE", exportFile.toUtf8());
        const QByteArray content = ReadAll(QStringLiteral(ZQ_TEST_PARTNER_PLUGIN));
        const QByteArray sig = zq::maindata::signContent(
            zq::posting::importPluginSignedMessage(kLibrary, content), key.privatePem);
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO IMP_DLL (DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE) "
                            "VALUES ('8', :NAME, :BIN, 1, :SIG)")},
            QVariantMap{{QStringLiteral("NAME"), kLibrary},
                        {QStringLiteral("BIN"), content},
                        {QStringLiteral("SIG"), sig}});
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) "
                                    "VALUES (60, 'Lähtesüsteem', 8, 0)")});
    }
    void TearDown() override {
        for (const char* name : {"ZQ_TEST_EXPORT_FILE", "ZQ_TEST_PARTNERS", "ZQ_TEST_ACCEPTS"})
            qunsetenv(name);
        DesktopTest::TearDown();
    }

    bool runImport() {
        dialogs.answerInput(QStringLiteral("partnerid"),
                            QStringLiteral("Sisestage imporditoimingu selgitus"));
        kanne = std::make_unique<zq::posting::TdmKanneDesktop>(zq(), *otsija);
        return kanne->ImportWithDll(kDefId);
    }
    QStringList exported() {
        QFile f(exportFile);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }
    QVariant partner(const char* column, const char* extId) {
        return value(
            QStringLiteral("SELECT %1 FROM PARTNER WHERE EXT_PART_ID = :E").arg(QLatin1String(column)),
            {{QStringLiteral("E"), QString::fromLatin1(extId)}});
    }
    int count(const QString& sql) { return value(sql).toInt(); }

    TestKeyPair key;
    QString pluginDir, exportFile;
};

// An unknown external id is inserted as a partner of type 1, its code the
// external id when the plug-in gives none; a known one updates only the
// columns the plug-in filled; a code longer than the field is cut; a
// partner without values is skipped; a value with a quote stays a value.
TEST_F(PartnerPlugin, SuppliedPartnersAreInsertedOrUpdatedByTheirExternalIds) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, KOOD, NIMI, EXT_PART_ID, "
                                          "AADR) VALUES (GEN_ID(PART_ID_GEN, 1), 1, 'VANA', 'Vana nimi', "
                                          "'X-2', 'Tallinn')")});
    const int partners = count(QStringLiteral("SELECT COUNT(*) FROM PARTNER"));
    const QString longCode = QString(60, u'K');
    qputenv("ZQ_TEST_PARTNERS",
            QStringLiteral("EXT_PART_ID=X-1;NIMI=O'Brien Ltd|EXT_PART_ID=X-2;NIMI=Uus nimi|"
                           "EXT_PART_ID=X-3;NIMI=Pikk;KOOD=%1|EXT_PART_ID=X-4;SKIP=1")
                .arg(longCode)
                .toUtf8());
    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER")), partners + 2);
    EXPECT_EQ(partner("NIMI", "X-1").toString(), QStringLiteral("O'Brien Ltd"));
    EXPECT_EQ(partner("KOOD", "X-1").toString().trimmed(), QStringLiteral("X-1"));
    EXPECT_EQ(partner("TYYP_KOOD", "X-1").toInt(), 1);
    EXPECT_EQ(partner("NIMI", "X-2").toString(), QStringLiteral("Uus nimi"));
    EXPECT_EQ(partner("KOOD", "X-2").toString().trimmed(), QStringLiteral("VANA"));
    EXPECT_EQ(partner("AADR", "X-2").toString().trimmed(), QStringLiteral("Tallinn"));
    const QString cut = partner("KOOD", "X-3").toString().trimmed();
    EXPECT_FALSE(cut.isEmpty());
    EXPECT_LT(cut.size(), longCode.size());
    EXPECT_TRUE(longCode.startsWith(cut));
    EXPECT_TRUE(partner("PART_ID", "X-4").isNull());
    // No balance kind accepted: nothing handed back.
    EXPECT_EQ(exported(), QStringList());
}

// A plug-in that supplies no partners leaves the register untouched and the
// session starts; balances go back by invoice id (the first kind accepted),
// only for valid rows of account 171 with an external invoice id, one row
// per currency; receipts come with their date, document and EUR amount.
TEST_F(PartnerPlugin, BalancesAndReceiptsOfTheSourceInvoicesGoBack) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) VALUES ('171', "
                        "'Nõuded (lähtesüsteem)', 'AKT', 'KV')"),
         QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, EXT_ARVE_ID) VALUES (880, 'A-880', 'E-1')"),
         QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (881, 'A-881')"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) VALUES "
                        "(88001, 88001, 1, 0, '2026-02-01')"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) VALUES "
                        "(88002, 88002, 1, 2, '2026-02-01')"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_TEG_NR, "
                        "RES_KUUP) VALUES (88003, 88003, 1, 0, '2026-02-05', 'L1', '2026-02-05')"),
         QStringLiteral(
             "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, K_SUM, K_SUM_VAL, "
             "VAL_KOOD, ARVE_ID, STATE, RES_KUUP, DOK_TEG_NR) VALUES (88001, '171', 100, 100, 0, 0, "
             "'EUR', 880, 0, '2026-02-01', 'M1')"),
         QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, K_SUM, K_SUM_VAL, "
                        "VAL_KOOD, ARVE_ID, STATE, RES_KUUP, DOK_TEG_NR) VALUES (88003, '171', 0, 0, 30, 30, "
                        "'EUR', 880, 0, '2026-02-05', 'L1')"),
         QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, K_SUM, K_SUM_VAL, "
                        "VAL_KOOD, ARVE_ID, STATE, RES_KUUP, DOK_TEG_NR) VALUES (88001, '171', 20, 20, 0, 0, "
                        "'USD', 880, 0, '2026-02-01', 'M1')"),
         // Not counted: another account, a reference without an external
         // id, a deleted row.
         QStringLiteral(
             "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, ARVE_ID, STATE) "
             "VALUES (88001, '1200', 7, 7, 'EUR', 880, 0)"),
         QStringLiteral(
             "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, ARVE_ID, STATE) "
             "VALUES (88001, '171', 9, 9, 'EUR', 881, 0)"),
         QStringLiteral(
             "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, ARVE_ID, STATE) "
             "VALUES (88002, '171', 5, 5, 'EUR', 880, 2)")});
    const int partners = count(QStringLiteral("SELECT COUNT(*) FROM PARTNER"));
    qputenv("ZQ_TEST_ACCEPTS", "IDTT_LAEKINFO_EXT_ARVE_ID,IDTT_SALDOINFO_EXT_ARVE_ID");
    ASSERT_TRUE(runImport());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER")), partners);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_DEF_ID = 60 AND FINISHED IS NOT NULL")),
        1);
    // Sorted: the USD row ("Saldo=20...") before the EUR row ("Saldo=70...").
    const QStringList balances = exported();
    ASSERT_EQ(balances.size(), 2) << balances.join(u'\n').toStdString();
    EXPECT_TRUE(balances[0].startsWith(QStringLiteral("IDTT_SALDOINFO_EXT_ARVE_ID|ArveIdent=E-1;Saldo=20")))
        << balances[0].toStdString();
    EXPECT_TRUE(balances[0].endsWith(QStringLiteral(";Valuuta=USD"))) << balances[0].toStdString();
    EXPECT_TRUE(balances[1].startsWith(QStringLiteral("IDTT_SALDOINFO_EXT_ARVE_ID|ArveIdent=E-1;Saldo=70")))
        << balances[1].toStdString();
    EXPECT_TRUE(balances[1].endsWith(QStringLiteral(";Valuuta=EUR"))) << balances[1].toStdString();

    QFile::remove(exportFile);
    qputenv("ZQ_TEST_ACCEPTS", "IDTT_LAEKINFO_EXT_ARVE_ID");
    ASSERT_TRUE(runImport());
    const QStringList receipts = exported();
    ASSERT_EQ(receipts.size(), 1) << receipts.join(u'\n').toStdString();
    EXPECT_TRUE(receipts[0].startsWith(QStringLiteral("IDTT_LAEKINFO_EXT_ARVE_ID|ArveIdent=E-1;Valuuta=EUR;"
                                                      "Kuupaev=2026-02-05;DokNr=L1;SummaVal=30")))
        << receipts[0].toStdString();
    EXPECT_TRUE(receipts[0].contains(QStringLiteral("SummaPVal=30"))) << receipts[0].toStdString();
}

} // namespace
} // namespace zq::test
