// Acting a second-kind act row by row: its confirmed rows are written off
// and on by stock documents the stock-document engine makes and posts,
// every act row linked to its lines; the documents of a run are found and
// deleted again; a locked warehouse period stops both.

#include "posting/docdesc/dokdescsets.h"
#include "tests/warehouse/stocktaking/invakt_fixture.h"
#include "ui/lookup/otsija.h"

using zq::maindata::ModuleId;
using zq::stocktaking::InvArtikliTingimus;

namespace zq::test {
namespace {

class InvAktLaoaktid : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        m_id = newAct(InvArtikliTingimus::Koik, testItems());
        execAsOwner(sysFirma, {QStringLiteral("UPDATE INV_PAIS SET INV_TYYP = 2 WHERE INV_PAIS_ID = :ID")},
                    {{QStringLiteral("ID"), m_id}});
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
    }
    void TearDown() override {
        akt.reset();
        sets.reset();
        otsija.reset();
        InvAktTest::TearDown();
    }
    // The write-on and write-off types: one type for both, or two.
    void types(bool one) {
        const QString ins = QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                                           "TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE, "
                                           "INV_PEALE, INV_MAHA) VALUES ('SL', '%1', '%2', 0, 1, 0, %3, %4)");
        if (one)
            execAsOwner(sysFirma, {ins.arg(QStringLiteral("IAK"), QStringLiteral("Inventuuri akt"),
                                           QStringLiteral("1"), QStringLiteral("1"))});
        else
            execAsOwner(sysFirma, {ins.arg(QStringLiteral("IPE"), QStringLiteral("Pealekandmine"),
                                           QStringLiteral("1"), QStringLiteral("0")),
                                   ins.arg(QStringLiteral("IMA"), QStringLiteral("Mahakandmine"),
                                           QStringLiteral("0"), QStringLiteral("1"))});
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
    }
    // The row of the item counted and assessed, and confirmed.
    void confirmRow(const char* art, const char* loet, const char* yhikuSoetus) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE INV_READ SET LOET_KOGUS = %1, MAARATUD_YHIKU_SOETUS = %2, "
                            "KOGUS_KINNITATUD = CURRENT_TIMESTAMP WHERE INV_PAIS_ID = :ID AND ART_ID = :A")
                 .arg(QLatin1String(loet), QLatin1String(yhikuSoetus))},
            {{QStringLiteral("ID"), m_id}, {QStringLiteral("A"), QLatin1String(art)}});
    }
    // Pencils 120 computed, 100 counted; exercise books none computed, 5
    // found; the old eraser's 3 gone; markers (not in this warehouse) left
    // unconfirmed.
    void countUsual() {
        confirmRow("T_PLIIATS", "100", "0.30");
        confirmRow("T_VIHIK", "5", "0.60");
        confirmRow("T_VANA", "0", "0");
    }
    bool act(int& peale, int& maha) {
        reopen(m_id);
        return akt->TeeLaoAktid(*sets, *otsija, peale, maha);
    }
    // The document's lines as "ITEM:quantity" by item, with its state.
    QString lines(int headId) {
        return value(QStringLiteral("SELECT LIST(L, ' ') FROM (SELECT TRIM(R.ART_ID) || ':' || "
                                    "CAST(R.KOGUS AS NUMERIC(18,0)) AS L FROM L_DOK_READ R "
                                    "WHERE R.L_DOK_HEAD_ID = :H ORDER BY R.ART_ID, R.KOGUS)"),
                     {{QStringLiteral("H"), headId}})
            .toString();
    }
    QVariant doc(int headId, const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H").arg(QLatin1String(column)),
            {{QStringLiteral("H"), headId}});
    }
    QString stock(const char* art) {
        return zq::Decimal::fromVariant(
                   value(QStringLiteral("SELECT KOGUS FROM L_LAOSEIS WHERE LADU_ID = 1 AND ART_ID = :A"),
                         {{QStringLiteral("A"), QLatin1String(art)}}))
            .value_or(zq::Decimal())
            .rescaled(0)
            .toString();
    }
    // Act rows linked to a line of the document on the given side whose
    // stored line number is that line's.
    int linked(const char* side, int headId) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM INV_READ I JOIN L_DOK_READ R ON R.L_DOK_READ_ID = "
                           "I.%1_REA_ID AND R.L_DOK_REA_NUM = I.%1_REA_NUM WHERE I.INV_PAIS_ID = :ID "
                           "AND R.L_DOK_HEAD_ID = :H")
                .arg(QLatin1String(side)),
            {{QStringLiteral("ID"), m_id}, {QStringLiteral("H"), headId}});
    }
    int anyLinks() {
        return count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND "
                                    "(MAHAKANDMISE_REA_ID IS NOT NULL OR PEALEKANDMISE_REA_ID IS NOT NULL)"),
                     {{QStringLiteral("ID"), m_id}});
    }
    int docs() { return count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE STATE IN (0, 5)")); }
    void lockWarehouse(const QDate& until) {
        ASSERT_TRUE(dm->periodLocks().SetPeriodLock(ModuleId::Warehouse, QStringLiteral("inventuur"), until));
        ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    }

    int m_id = 0;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
};

TEST_F(InvAktLaoaktid, ConfirmedRowsAreWrittenOffAndOnAndLinkedToTheirLines) {
    types(false);
    countUsual();
    int peale = 0, maha = 0;
    ASSERT_TRUE(act(peale, maha));
    ASSERT_GT(peale, 0);
    ASSERT_GT(maha, 0);
    EXPECT_NE(peale, maha);
    // Neither type takes a target warehouse: the write-off gives the
    // computed stock out, the write-on gives the counted stock back in.
    EXPECT_EQ(lines(maha), QStringLiteral("T_PLIIATS:120 T_VANA:3"));
    EXPECT_EQ(lines(peale), QStringLiteral("T_PLIIATS:-100 T_VIHIK:-5"));
    EXPECT_EQ(doc(maha, "STATE").toInt(), 0);
    EXPECT_EQ(doc(peale, "STATE").toInt(), 0);
    EXPECT_EQ(doc(maha, "TEH_LIIK_KOOD").toString().trimmed(), QStringLiteral("IMA"));
    EXPECT_EQ(doc(maha, "SELGITUS").toString(),
              QStringLiteral("Inventuur 'Jaanuari inventuur' : kogused maha"));
    EXPECT_EQ(doc(peale, "SELGITUS").toString(),
              QStringLiteral("Inventuur 'Jaanuari inventuur' : kogused peale"));
    EXPECT_EQ(doc(peale, "DOK_KUUP").toDate(), kAktKuup);
    EXPECT_EQ(linked("MAHAKANDMISE", maha), 2);
    EXPECT_EQ(linked("PEALEKANDMISE", peale), 2);
    EXPECT_EQ(anyLinks(), 3);
    // The February receipt stays on top of what was counted.
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("600"));
    EXPECT_EQ(stock("T_VIHIK"), QStringLiteral("5"));
    EXPECT_EQ(stock("T_VANA"), QStringLiteral("0"));
    // The act stays open, its rows shown as acted.
    EXPECT_EQ(value(QStringLiteral("SELECT KINNITATUD FROM INV_PAIS WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}})
                  .toInt(),
              0);
    EXPECT_EQ(akt->quInvRead().recordCount(), 3);
    EXPECT_TRUE(akt->OnAkteeritudRidu());
    EXPECT_FALSE(akt->OnAkteerimataKinnitatudRidu());

    // A second run finds nothing left to act and makes nothing.
    const int before = docs();
    int peale2 = 0, maha2 = 0;
    EXPECT_FALSE(act(peale2, maha2));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Ühtegi akteerimist vajavat rida ei leitud!"));
    EXPECT_EQ(docs(), before);
    EXPECT_EQ(peale2 + maha2, 0);
}

TEST_F(InvAktLaoaktid, OneTypeForBothTakesBothPassesInOneDocument) {
    types(true);
    countUsual();
    int peale = 0, maha = 0;
    ASSERT_TRUE(act(peale, maha));
    // Its last pass was the write-on pass.
    ASSERT_GT(peale, 0);
    EXPECT_EQ(maha, 0);
    EXPECT_EQ(lines(peale), QStringLiteral("T_PLIIATS:-100 T_PLIIATS:120 T_VANA:3 T_VIHIK:-5"));
    EXPECT_EQ(doc(peale, "SELGITUS").toString(), QStringLiteral("Inventuur 'Jaanuari inventuur'"));
    EXPECT_EQ(linked("MAHAKANDMISE", peale), 2);
    EXPECT_EQ(linked("PEALEKANDMISE", peale), 2);
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("600"));
}

TEST_F(InvAktLaoaktid, OnlyWriteOffsWithOneTypeComeBackAsTheWriteOffDocument) {
    types(true);
    confirmRow("T_VANA", "0", "0");
    int peale = 0, maha = 0;
    ASSERT_TRUE(act(peale, maha));
    EXPECT_EQ(peale, 0);
    ASSERT_GT(maha, 0);
    EXPECT_EQ(lines(maha), QStringLiteral("T_VANA:3"));
    EXPECT_EQ(doc(maha, "SELGITUS").toString(),
              QStringLiteral("Inventuur 'Jaanuari inventuur' : kogused maha"));
}

TEST_F(InvAktLaoaktid, RefusalsAndMissingTypesChangeNothing) {
    countUsual();
    const int before = docs();
    // No write-off type: raised before any document is made.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                                "RES_OPT, AKTIIVNE, KONTEERI_KOHE, INV_PEALE) VALUES ('SL', 'IPE', "
                                "'Pealekandmine', 0, 1, 0, 1)")});
    sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
    sets->LoadDokTypes(false);
    int peale = 0, maha = 0;
    try {
        act(peale, maha);
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Mahakandmise akti tehinguliik määramata"));
    }
    EXPECT_EQ(docs(), before);
    EXPECT_EQ(anyLinks(), 0);

    const struct {
        int seis;
        const char* message;
    } refused[] = {{1, "Inventuuri lugemisakt on juba kinnitatud!"},
                   {2, "Inventuuri lugemisakt on tühistatud!"}};
    for (const auto& r : refused) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = %1 WHERE INV_PAIS_ID = :ID").arg(r.seis)},
            {{QStringLiteral("ID"), m_id}});
        EXPECT_FALSE(act(peale, maha));
        EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(r.message));
    }
    EXPECT_EQ(docs(), before);
}

// The eraser went out in February, so the stock has none left to write off
// at the act's cost: the write-off cannot be posted, the document is
// removed, no row keeps a link and no write-on is made.
TEST_F(InvAktLaoaktid, AFailingDocumentLeavesNoLinksBehind) {
    types(false);
    stockRow(QStringLiteral("T_VANA"), 0, 1, QStringLiteral("3"), QStringLiteral("0"), {2026, 2, 5});
    countUsual();
    const int before = docs();
    int peale = 0, maha = 0;
    EXPECT_THROW(act(peale, maha), zq::util::EZQError);
    EXPECT_EQ(peale + maha, 0);
    EXPECT_EQ(docs(), before);
    EXPECT_EQ(anyLinks(), 0);
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("620"));
}

TEST_F(InvAktLaoaktid, TheDocumentsOfARunAreFoundAndDeletedAndTheRowsActedAgain) {
    types(false);
    countUsual();
    int peale = 0, maha = 0;
    ASSERT_TRUE(act(peale, maha));
    const int pealeNr = doc(peale, "DOK_NR").toInt();
    const int mahaNr = doc(maha, "DOK_NR").toInt();

    int p = peale, pNr = 0, m = 0, mNr = 0;
    ASSERT_TRUE(akt->LeiaAktiDokumendid(p, pNr, m, mNr));
    EXPECT_EQ(std::tuple(p, pNr, m, mNr), std::tuple(peale, pealeNr, maha, mahaNr));
    p = 0, pNr = 0, m = maha, mNr = 0;
    ASSERT_TRUE(akt->LeiaAktiDokumendid(p, pNr, m, mNr));
    EXPECT_EQ(std::tuple(p, pNr, m, mNr), std::tuple(peale, pealeNr, maha, mahaNr));
    p = 999999, pNr = -1, m = -2, mNr = -3;
    EXPECT_FALSE(akt->LeiaAktiDokumendid(p, pNr, m, mNr));
    EXPECT_EQ(std::tuple(p, pNr, m, mNr), std::tuple(999999, -1, -2, -3));

    EXPECT_EQ(akt->KustutaLaoAktid(*sets, *otsija, peale, maha), 2);
    EXPECT_EQ(doc(peale, "STATE").toInt(), 2);
    EXPECT_EQ(doc(maha, "STATE").toInt(), 2);
    EXPECT_EQ(anyLinks(), 0);
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("620"));
    EXPECT_FALSE(akt->OnAkteeritudRidu());

    int peale2 = 0, maha2 = 0;
    ASSERT_TRUE(act(peale2, maha2));
    EXPECT_GT(peale2, peale);
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("600"));
}

TEST_F(InvAktLaoaktid, ALockedWarehousePeriodStopsMakingAndDeleting) {
    types(false);
    countUsual();
    int peale = 0, maha = 0;
    ASSERT_TRUE(act(peale, maha));
    lockWarehouse(kAktKuup);
    confirmRow("T_JOGURT", "1", "0.5");
    const int before = docs();
    int p2 = 0, m2 = 0;
    try {
        act(p2, m2);
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.01.2026 on lukustatud!"));
    }
    EXPECT_THROW(akt->KustutaLaoAktid(*sets, *otsija, peale, maha), zq::util::EZQError);
    EXPECT_EQ(docs(), before);
    EXPECT_EQ(doc(peale, "STATE").toInt(), 0);

    // A lock that cannot be read stops them as well (the program started
    // again after the rights were taken).
    lockWarehouse(QDate(2025, 12, 31));
    akt.reset();
    otsija.reset();
    dm.reset();
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
    ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
    EXPECT_FALSE(dm->periodLocks().LoadModuleLocks());
    EXPECT_THROW(act(p2, m2), zq::util::EZQError);
    EXPECT_THROW(akt->KustutaLaoAktid(*sets, *otsija, peale, maha), zq::util::EZQError);
    EXPECT_EQ(docs(), before);
}

// The demo's second-kind act in its recount: the pencils marked for the
// second count, the other rows confirmed and waiting for their stock acts.
TEST_F(InvAktLaoaktid, TheDemoHasASecondKindActInARecount) {
    const int demo = value(QStringLiteral("SELECT INV_PAIS_ID FROM INV_PAIS WHERE INV_NIMI = "
                                          "'Põhilao kordusloendus veebruar 2026'"))
                         .toInt();
    ASSERT_GT(demo, 0);
    reopen(demo);
    EXPECT_EQ(akt->AktiTyyp(), zq::stocktaking::InvAktTyyp::Teine);
    EXPECT_TRUE(akt->quInvPais()
                    .fieldByName(QStringLiteral("INV_STATE"))
                    .displayText()
                    .startsWith(QStringLiteral("Kordus")));
    ASSERT_TRUE(locateRow(QStringLiteral("PLIIATS")));
    EXPECT_EQ(num("VAHE"), QStringLiteral("-3.0000"));
    EXPECT_EQ(akt->quInvRead().value(QStringLiteral("DO_REPEAT")).toInt(), 1);
    EXPECT_TRUE(akt->OnAkteerimataKinnitatudRidu());
    EXPECT_FALSE(akt->OnAkteeritudRidu());
    // A new act goes past it.
    EXPECT_GT(m_id, demo);
}

} // namespace
} // namespace zq::test
