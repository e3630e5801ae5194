#pragma once

// A leasing company made from the demo rows (with the consumer credit of
// the leasing demo) opened by the finance main data module, the central
// demo definitions of the supervisory reports, and consumer-credit
// contracts and their journal rows written straight into the company
// database for each case.
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/dmfi_aru_yld.h"
#include "finance/tax/fi_aru_liis.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QFile>

#include <memory>

namespace zq::test {

// A consumer credit: its partner (with a sub-account mapping), the day it
// comes into force, its schedule (start, first date, dates) and sum, how it
// was concluded and paid out, and its credit type.
struct FiLeping {
    int id = 0;
    int partId = 1;
    QDate joust;
    QDate algus;
    QDate esimene;
    int punkte = 12;
    QString laenusumma = QStringLiteral("1000");
    int solmimiseLiik = 1;
    int lvmValik = 1;
    int kredTyyp = 2;
};

class FiTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        remakeDemoAsLeasingCompany();
        // The partners the cases lend to, each on its own sub-account.
        QStringList sql;
        for (int part : {1, 5, 21})
            for (const char* konto : {"1200", "1280", "1281"})
                sql << QStringLiteral(
                           "UPDATE OR INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                           "VALUES ('%1', %2, 'Klient %2') MATCHING (KONTO_NR, ALLKONTO_NR)")
                           .arg(QLatin1String(konto))
                           .arg(kAllkonto(part));
        execAsOwner(sysFirma, sql);
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        documents = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
    }

    void TearDown() override {
        stats.reset();
        defs.reset();
        session.reset();
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }

    // The mapped sub-account of a demo partner.
    static int kAllkonto(int part) { return part == 1 ? 1 : part == 5 ? 3 : 21; }

    static QString iso(const QDate& d) {
        return d.isValid() ? u'\'' + d.toString(Qt::ISODate) + u'\'' : QStringLiteral("NULL");
    }

    void leping(const FiLeping& l) {
        const QString id = QString::number(l.id);
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (%1, 'TL-%1', %2)")
                 .arg(id)
                 .arg(l.partId),
             QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, "
                            "JOUST_KUUP, ALGUS, ESIMENE, GRAAFIKU_PUNKTE, GRAAF_VAL, ARV_VAL, LAENUSUMMA, "
                            "LEPINGU_KLASS, ON_TARBIJAKREDIIT, KRED_LEP_TYYP_ID, L_VM_PKONTO_VALIK, "
                            "SOLMIMISE_LIIK, INTRESS, KR_KULU_MAAR) VALUES (%1, %1, 1, 0, %2, %3, %4, %5, "
                            "%6, 'EUR', 'EUR', %7, 1, 1, %8, %9, %10, 12, 15)")
                 .arg(id)
                 .arg(l.partId)
                 .arg(iso(l.joust), iso(l.algus.isValid() ? l.algus : l.joust),
                      iso(l.esimene.isValid() ? l.esimene : l.joust))
                 .arg(l.punkte)
                 .arg(l.laenusumma)
                 .arg(l.kredTyyp)
                 .arg(l.lvmValik)
                 .arg(l.solmimiseLiik)});
    }

    // A posted entry on the contract's partner sub-account of konto (no
    // partner: an account without sub-accounts), its other side on 1020.
    void kanne(int id, int lepingId, int partId, const QString& konto, const QDate& kuup, const QString& d,
               const QString& k, const QDate& due = {}) {
        const QString nr = QString::number(id);
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                 "RES_KUUP, DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PARITOLU) "
                 "VALUES (%1, %1, 1, 0, %2, %2, %3, 'MA', %1, 'Kanne %1', 'EUR', 'EUR', 'D-%1', 1)")
                 .arg(nr, iso(kuup), iso(due.isValid() ? due : kuup)),
             QStringLiteral(
                 "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, LEPING_ID, D_SUM, K_SUM, "
                 "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (%1, %1, '%2', %3, %4, %5, %6, %5, %6, "
                 "'EUR', 'EUR')")
                 .arg(nr, konto)
                 .arg(partId ? QString::number(kAllkonto(partId)) : QStringLiteral("NULL"))
                 .arg(lepingId)
                 .arg(d, k),
             QStringLiteral(
                 "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
                 "VAL_KOOD, PVAL_KOOD) VALUES (%1 + 500000, %1, '1020', %3, %2, %3, %2, 'EUR', 'EUR')")
                 .arg(nr, d, k)});
    }

    void setParam(const QString& name, const QString& value) {
        execAsOwner(sysFirma,
                    {QStringLiteral(
                        "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V) "
                        "MATCHING (PARAM_NAME)")},
                    {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    // The statistics of a period, computed with the boxes given.
    zq::tax::TFI_Aru_LiisData& run(const QDate& start, const QDate& end, bool statements, bool muud,
                                   int lepingId = 0) {
        stats.reset();
        session = std::make_unique<zq::statements::TKujuAruSession>(*zqdm);
        defs = std::make_unique<zq::tax::TdmFI_Aru_Yld>(*zqdm);
        stats = std::make_unique<zq::tax::TFI_Aru_LiisData>(*zqdm, session->host(), *defs);
        stats->AlgusKuup = start;
        stats->LoppKuup = end;
        stats->EsitusValuuta = QStringLiteral("EUR");
        stats->ArvutaBilanss = statements;
        stats->ArvutaKasumiaruanne = statements;
        stats->ArvutaMuud = muud;
        stats->LepingId = lepingId;
        stats->Calculate();
        return *stats;
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::ledger::TdmZQMainData* zqdm = nullptr;
    QString documents;
    std::unique_ptr<zq::statements::TKujuAruSession> session;
    std::unique_ptr<zq::tax::TdmFI_Aru_Yld> defs;
    std::unique_ptr<zq::tax::TFI_Aru_LiisData> stats;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

} // namespace zq::test
