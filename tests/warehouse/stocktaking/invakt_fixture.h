#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"
#include "warehouse/stocktaking/dminvaktdata.h"

#include <memory>

namespace zq::test {

// The demo company opened by the finance main data module, with stock
// movements of its own in the main warehouse (1) and a second warehouse
// (2) dated around the act date 31.01.2026; dialogs are scripted. Ids of the
// test's documents start at 90000, clear of the demo's.
class InvAktTest : public MainDataTest {
protected:
    static inline const QDate kAktKuup{2026, 1, 31};

    void SetUp() override {
        MainDataTest::SetUp();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kõrvalladu')"),
                     QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, JOON_KOOD, LADUSTATUD) "
                                    "VALUES ('T_PLIIATS', 'Testpliiats', 'tk', '4749999000011', 1)"),
                     QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                    "VALUES ('T_VIHIK', 'Testvihik', 'tk', 1)"),
                     QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                    "VALUES ('T_MARKER', 'Testmarker', 'tk', 1)"),
                     QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                    "VALUES ('T_JOGURT', 'Maasikajogurt', 'tk', 1)"),
                     QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, ON_AKTIIVNE) "
                                    "VALUES ('T_VANA', 'Vana kustutuskumm', 'tk', 1, 0)")});
        if (scannerInterface())
            execAsOwner(
                sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET INV_APIKEY = 'test-key' WHERE FIR_KOOD = 'DEMO'")});
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    void TearDown() override {
        akt.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    virtual bool scannerInterface() const { return false; }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    // A valid stock document with one row: into siht (a receipt when lahte
    // is 0) or out of lahte, with the row's cost given as its amount.
    void stockRow(const QString& art, int siht, int lahte, const QString& kogus, const QString& summa,
                  const QDate& kuup, const QString& sn = {}, const QDate& tootm = {},
                  const QDate& kolblik = {}) {
        const int id = ++m_docId;
        const QVariantMap p{{QStringLiteral("ID"), id},
                            {QStringLiteral("ART"), art},
                            {QStringLiteral("SIHT"), siht > 0 ? QVariant(siht) : QVariant()},
                            {QStringLiteral("LAHTE"), lahte > 0 ? QVariant(lahte) : QVariant()},
                            {QStringLiteral("KOGUS"), zq::Decimal::fromString(kogus).toVariant()},
                            {QStringLiteral("SUMMA"), zq::Decimal::fromString(summa).toVariant()},
                            {QStringLiteral("KUUP"), kuup},
                            {QStringLiteral("SN"), sn.isEmpty() ? QVariant() : QVariant(sn)},
                            {QStringLiteral("TOOTM"), tootm.isValid() ? QVariant(tootm) : QVariant()},
                            {QStringLiteral("KOLBLIK"), kolblik.isValid() ? QVariant(kolblik) : QVariant()}};
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                            "DOK_KUUP, SIHT_LADU, LAHTE_LADU, MUUDAB_LADU) VALUES (:ID, :ID, 'TST', 1, 5, "
                            ":KUUP, :SIHT, :LAHTE, 1)"),
             QStringLiteral(
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                 "KOKKU_SOOD, STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU, SN_NUM, "
                 "PARTII_TOOTM_AEG, KOLBLIK_KUNI) VALUES (:ID, :ID, 1, :ART, :KOGUS, :SUMMA, 5, 1, "
                 ":KUUP, :SIHT, :LAHTE, :SN, :TOOTM, :KOLBLIK)"),
             // Stored new, then made valid, as the engine leaves a document.
             QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID"),
             QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID")},
            p);
    }

    // The test's own items, so that the demo's stock does not move the
    // figures: pencils (120 at 0.24 at the act date, a receipt after it),
    // exercise books sold out, markers only in warehouse 2, yoghurt in two
    // batches, and an item no longer active with stock.
    void seedStock() {
        stockRow(QStringLiteral("T_PLIIATS"), 1, 0, QStringLiteral("100"), QStringLiteral("20"),
                 {2026, 1, 5});
        stockRow(QStringLiteral("T_PLIIATS"), 1, 0, QStringLiteral("50"), QStringLiteral("16"),
                 {2026, 1, 20});
        stockRow(QStringLiteral("T_PLIIATS"), 0, 1, QStringLiteral("30"), QStringLiteral("0"), {2026, 1, 25});
        stockRow(QStringLiteral("T_PLIIATS"), 1, 0, QStringLiteral("500"), QStringLiteral("500"),
                 {2026, 2, 3});
        stockRow(QStringLiteral("T_VIHIK"), 1, 0, QStringLiteral("40"), QStringLiteral("24"), {2026, 1, 6});
        stockRow(QStringLiteral("T_VIHIK"), 0, 1, QStringLiteral("40"), QStringLiteral("0"), {2026, 1, 28});
        stockRow(QStringLiteral("T_MARKER"), 2, 0, QStringLiteral("7"), QStringLiteral("7"), {2026, 1, 6});
        stockRow(QStringLiteral("T_JOGURT"), 1, 0, QStringLiteral("12"), QStringLiteral("6"), {2026, 1, 10},
                 QStringLiteral("P1"), {2026, 1, 1}, {2026, 3, 1});
        stockRow(QStringLiteral("T_JOGURT"), 1, 0, QStringLiteral("8"), QStringLiteral("6"), {2026, 1, 12},
                 QStringLiteral("P2"), {2026, 1, 11}, {2026, 2, 10});
        stockRow(QStringLiteral("T_VANA"), 1, 0, QStringLiteral("3"), QStringLiteral("0.9"), {2026, 1, 7});
    }
    static QStringList testItems() {
        return {QStringLiteral("T_PLIIATS"), QStringLiteral("T_VIHIK"), QStringLiteral("T_MARKER"),
                QStringLiteral("T_JOGURT"), QStringLiteral("T_VANA")};
    }

    // A new act of the main warehouse at the act date over the given items
    // (every stocked item when empty).
    int newAct(zq::stocktaking::InvArtikliTingimus cond, const QStringList& items = {},
               QDate kuup = kAktKuup) {
        akt = std::make_unique<zq::stocktaking::TdmInvAktData>(zq(), 0, true);
        zq::stocktaking::InvUusAkt u;
        u.arvKuup = kuup;
        u.omaLaduId = 1;
        u.omaLaduNimi = QStringLiteral("Põhiladu");
        u.invNimi = QStringLiteral("Jaanuari inventuur");
        u.artikkelCond = cond;
        if (items.isEmpty()) {
            u.toodeteValik = zq::stocktaking::koikLaoArtiklidValik();
        } else {
            QStringList names;
            for (int i = 0; i < items.size(); ++i) {
                names << QStringLiteral(":A%1").arg(i);
                u.toodeteValikParams.insert(QStringLiteral("A%1").arg(i), items.at(i));
            }
            u.toodeteValik = QStringLiteral("SELECT A.ART_ID, CAST(:INV_PAIS_ID AS INTEGER) FROM ARTIKKEL A "
                                            "WHERE A.ART_ID IN (%1)")
                                 .arg(names.join(QLatin1Char(',')));
        }
        return akt->TeeUusAkt(u);
    }

    // The act reopened by a fresh module with its rows open.
    void reopen(int id) {
        akt = std::make_unique<zq::stocktaking::TdmInvAktData>(zq(), id, false);
        akt->quInvRead().open();
    }

    bool locateRow(const QString& art, const QString& sn = {}) {
        zq::db::QueryDataSet& rows = akt->quInvRead();
        for (rows.first(); !rows.eof(); rows.next())
            if (rows.value(QStringLiteral("ART_ID")).toString() == art &&
                rows.value(QStringLiteral("SN_NUM")).toString().trimmed() == sn)
                return true;
        return false;
    }
    // A number of the current row with four places ("" when empty).
    QString num(const char* field) {
        const zq::db::Field& f = akt->quInvRead().fieldByName(QLatin1String(field));
        return f.isNull() ? QString() : f.asDecimal().rescaled(4).toString();
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::stocktaking::TdmInvAktData> akt;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    int m_docId = 90000;
};

} // namespace zq::test
