#pragma once

// The demo company opened by the finance main data module, with journal
// entries, partners and account settings of the EU sales list written
// straight into its databases for each case.
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/tax/dmvdaru.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/finance/tax/journal_entries.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QFile>

#include <memory>
#include <string>

namespace zq::test {

// One journal row of a test entry: the account, debit, credit, VAT code and
// country (empty for none), and the sub-account on it (0 for none).
struct VdRida {
    QString konto;
    QString deebet;
    QString kreedit;
    QString kmKood = QStringLiteral("0");
    QString riik;
    int allkonto = 0;
};

class VdTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        vd = std::make_unique<zq::tax::TdmVDAru>(*zqdm);
        vd->EsitusValuuta = QStringLiteral("EUR");
    }
    void TearDown() override {
        vd.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // The account settings of the chart "EE"; an empty value removes one.
    void setParam(const QString& name, const QString& value) {
        execAsOwner(sysCentral,
                    {QStringLiteral("DELETE FROM YLD_PARAMS WHERE PARAM_NAME = :N AND KPLAAN_ID = 'EE'")},
                    {{QStringLiteral("N"), name}});
        if (!value.isEmpty())
            execAsOwner(sysCentral,
                        {QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) "
                                        "VALUES (:N, 'EE', :V)")},
                        {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    // A customer (partner type 1) with the given id; FULL_NAME is
    // "nimi omvorm".
    void addPartner(int id, const QString& nimi, const QString& omvorm, const QString& riik,
                    const QString& kmRegNr, int tyyp = 1) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, OMVORM, RIIGI_KOOD, KMREGNR, "
                            "KLIENT) VALUES (:ID, :T, :N, :O, :R, :K, 1)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("T"), tyyp},
             {QStringLiteral("N"), nimi},
             {QStringLiteral("O"), omvorm.isEmpty() ? QVariant() : QVariant(omvorm)},
             {QStringLiteral("R"), riik.isEmpty() ? QVariant() : QVariant(riik)},
             {QStringLiteral("K"), kmRegNr.isEmpty() ? QVariant() : QVariant(kmRegNr)}});
    }
    void addLocation(int id, int partId, const QString& riik, const QString& kmRegNr) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, RIIGI_KOOD, KMREGNR) "
                            "VALUES (:ID, :P, 'Filiaal', :R, :K)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("P"), partId},
             {QStringLiteral("R"), riik},
             {QStringLiteral("K"), kmRegNr}});
    }
    // A sub-account of group 1 (on 1200) mapped to the partner.
    void mapSubAccount(int partId, int allkonto) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                            "('1200', :A, 'Test')"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:P, 1, :A)")},
            {{QStringLiteral("P"), partId}, {QStringLiteral("A"), allkonto}});
    }

    // A posted entry numbered nr (also its head id) on the date, its rows
    // numbered from nr * 10; state 0 unless given.
    void addEntry(int nr, const QDate& kuup, const QString& partNimi, const QList<VdRida>& read,
                  int state = 0) {
        QList<WrittenKandeRida> rows;
        for (const VdRida& r : read)
            rows.append({r.konto, r.deebet, r.kreedit, r.kmKood, r.riik, r.allkonto});
        writeKanne(sysFirma, {nr, kuup, QStringLiteral("Test"), partNimi, state, {}, {}}, rows);
    }
    // A sale: the bank account debited, the account credited with the amount.
    void addSale(int nr, const QDate& kuup, const QString& partNimi, const QString& konto,
                 const QString& summa, const QString& riik = {}) {
        addEntry(nr, kuup, partNimi,
                 {{QStringLiteral("1020"), summa, {}, {}}, {konto, {}, summa, QStringLiteral("0"), riik}});
    }

    void calculate(int aasta, int kuu) {
        vd->Aasta = aasta;
        vd->Kuu = kuu;
        vd->Calculate();
    }

    // The rows as "RIIGI_KOOD|KMREGNR|PART_NIMI|KAUP|KOLMNURKTEHING|TEENUS|VEAKOOD|VEAJUTT",
    // one a line.
    std::string rows() {
        QStringList out;
        zq::db::MemDataSet& t = vd->tamAruanne();
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const char* f : {"RIIGI_KOOD", "KMREGNR", "PART_NIMI"})
                cells << t.value(QLatin1String(f)).toString();
            for (const char* f : {"KAUP", "KOLMNURKTEHING", "TEENUS"})
                cells << t.fieldByName(QLatin1String(f)).asDecimal().rescaled(0).toString();
            cells << t.value(QStringLiteral("VEAKOOD")).toString()
                  << t.value(QStringLiteral("VEAJUTT")).toString();
            out << cells.join(u'|');
        }
        return out.join(u'\n').toStdString();
    }

    static std::string lines(const QStringList& rows) { return rows.join(u'\n').toStdString(); }

    static QString goldenPath(const QString& name) {
        return QString::fromLocal8Bit(qgetenv("ZQ_SOURCE_DIR")) +
               QStringLiteral("/tests/finance/tax/golden/") + name;
    }
    // Compares with the golden file (ZQ_UPDATE_GOLDEN=1 writes it instead).
    static void expectGoldenBytes(const QString& name, const QByteArray& actual) {
        QFile f(goldenPath(name));
        if (qEnvironmentVariableIsSet("ZQ_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
            f.write(actual);
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << name.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), QString::fromUtf8(actual).toStdString())
            << "golden file " << name.toStdString();
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::ledger::TdmZQMainData* zqdm = nullptr;
    std::unique_ptr<zq::tax::TdmVDAru> vd;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
