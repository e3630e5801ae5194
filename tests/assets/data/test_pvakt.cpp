/*
 * Drives TdmPvAkt through New, Save, Open, Edit, Delete and Restore against a test database. The
 * fixture holds one act, created on first use, and newAcquisition() fills it; tests that need a
 * second act build it on the same pv. Outcomes are checked from two sides: the state and ids kept
 * in the act object, and table counts or sums procedures read back by SQL.
 */
#include "assets/data/dmpvakt.h"
#include "core/db/decimal.h"
#include "core/util/error.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;
using namespace zq::test;

namespace {

QVariant dec(const char* text) {
    return QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(text)));
}

class PvAktTest : public PohiVaradTest {
protected:
    // The first call runs openPv() and builds the act; later calls return the same object with its
    // head, rows and state. Tests here use pv directly only after akt() has been called.
    TdmPvAkt& akt() {
        if (!m_akt)
            m_akt = std::make_unique<TdmPvAkt>(openPv());
        return *m_akt;
    }
    // The act goes before the base class tears down, because it was built on what openPv()
    // returned and must not outlive it.
    void TearDown() override {
        m_akt.reset();
        PohiVaradTest::TearDown();
    }
    // A new acquisition act of a new asset with two components.
    void newAcquisition() {
        auto& a = akt();
        // New() also starts over on an act that was used before, which lets a test call this
        // helper repeatedly in a loop.
        a.New(PvAktiLiik::Arvele);
        a.head().dokKuup = QDate(2026, 2, 10);
        a.head().tehLiikKood = QStringLiteral("PVSOET");
        a.head().pvNimi = QStringLiteral("Tõstuk");
        a.head().pvGrKood = QStringLiteral("SOIDUK");
        a.head().apKood = QStringLiteral("RES");
        a.head().resursiYhik = QStringLiteral("H");
        for (const char* nimi : {"Tõstuki raam", "Tõstuki aku"}) {
            TPvAktRida& r = a.addRow();
            r.pvkNimi = QString::fromUtf8(nimi);
            r.values[QStringLiteral("SOETUSMAKSUMUS")] = dec("5000.50");
            r.values[QStringLiteral("KOGURESURSS")] = dec("10000");
            r.values[QStringLiteral("AMORT")] = dec("0");
        }
    }
    int asets() { return count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA")); }
    int components() { return count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT")); }
    int heads() { return count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD")); }
    int rowsStored() { return count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_READ")); }

private:
    std::unique_ptr<TdmPvAkt> m_akt;
};

} // namespace

TEST_F(PvAktTest, AcquisitionCreatesTheAssetAndItsComponents) {
    newAcquisition();
    // Counts are compared as differences, so whatever the test database already holds does not
    // matter.
    const int before[] = {asets(), components(), heads(), rowsStored()};
    EXPECT_EQ(akt().GetState(), TPvAktState::New);
    const int id = akt().Save();
    EXPECT_EQ(akt().GetState(), TPvAktState::Saved);
    EXPECT_EQ(asets(), before[0] + 1);
    EXPECT_EQ(components(), before[1] + 2);
    EXPECT_EQ(heads(), before[2] + 1);
    EXPECT_EQ(rowsStored(), before[3] + 2);
    // Save() writes the new ids back into the act: pvId in the head and pvKompId in the rows, all
    // 0 until then.
    const int pvId = akt().head().pvId;
    ASSERT_GT(pvId, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = :P"), {{QStringLiteral("P"), pvId}})
            .toString(),
        QStringLiteral("Tõstuk"));
    ASSERT_EQ(akt().rows().size(), 2u);
    for (const TPvAktRida& r : akt().rows()) {
        EXPECT_GT(r.pvKompId, 0);
        // amortAlates was not typed by newAcquisition(); after the save it holds the act's own
        // date.
        EXPECT_EQ(r.amortAlates, QDate(2026, 2, 10));
    }
    // The sums procedures read the act back: cost per component and per asset,
    // the principle and unit the act set.
    EXPECT_EQ(value(QStringLiteral("SELECT SOETUSMAKSUMUS FROM PV_KOMP_SUMMAD(:K, NULL, 0, NULL)"),
                    {{QStringLiteral("K"), akt().rows()[0].pvKompId}})
                  .value<zq::Decimal>()
                  .toString(),
              QStringLiteral("5000.5000"));
    // Both components cost 5000.50, so the asset's total must be 10001.0000.
    EXPECT_EQ(value(QStringLiteral("SELECT SOETUSMAKSUMUS_K FROM PV_SUMMAD(:P, NULL, NULL, 1, 'EUR')"),
                    {{QStringLiteral("P"), pvId}})
                  .value<zq::Decimal>()
                  .toString(),
              QStringLiteral("10001.0000"));
    EXPECT_EQ(value(QStringLiteral("SELECT AP_KOOD || '/' || RESURSI_YHIK || '/' || RES_KULU_SISEST FROM "
                                   "PV_SUMMAD(:P, NULL, NULL, 0, NULL)"),
                    {{QStringLiteral("P"), pvId}})
                  .toString(),
              QStringLiteral("RES/H/1"));
    // Opened again it shows what was saved.
    TdmPvAkt again(*pv);
    // A second object is opened so that the values come from the database and not from the memory
    // of the act that saved them.
    again.Open(id);
    EXPECT_EQ(again.head().liik, PvAktiLiik::Arvele);
    EXPECT_EQ(again.head().pvNimi, QStringLiteral("Tõstuk"));
    ASSERT_EQ(again.rows().size(), 2u);
    EXPECT_EQ(again.rows()[1].pvkNimi, QStringLiteral("Tõstuki aku"));
}

// A row that the database refuses undoes the whole save: no asset, no
// component, no head, no row, and the act stays new with what was typed.
TEST_F(PvAktTest, ActSavesWithItsRowsOrNotAtAll) {
    newAcquisition();
    // The first row stays valid and the second breaks, so a save that did not undo its earlier
    // steps would leave part of the act behind. The value has 17 whole digits, where 18 digits
    // with 4 decimals leave room for 14.
    akt().rows()[1].values[QStringLiteral("SOETUSMAKSUMUS")] =
        dec("99999999999999999"); // beyond NUMERIC(18,4)
    const int before[] = {asets(), components(), heads(), rowsStored()};
    EXPECT_ANY_THROW(akt().Save());
    EXPECT_EQ(asets(), before[0]);
    EXPECT_EQ(components(), before[1]);
    EXPECT_EQ(heads(), before[2]);
    EXPECT_EQ(rowsStored(), before[3]);
    EXPECT_EQ(akt().GetState(), TPvAktState::New);
    // The ids in memory must fall back as well: 0 for the asset and components, -1 for the head. A
    // leftover id would make the next Save() refer to records that were rolled back.
    EXPECT_EQ(akt().head().pvId, 0);
    EXPECT_EQ(akt().head().id, -1);
    for (const TPvAktRida& r : akt().rows())
        EXPECT_EQ(r.pvKompId, 0);
    // Corrected, the same act saves.
    akt().rows()[1].values[QStringLiteral("SOETUSMAKSUMUS")] = dec("100");
    // The retry adds exactly two components to the count taken before the failed save, which shows
    // that the failed attempt left none.
    EXPECT_GT(akt().Save(), 0);
    EXPECT_EQ(components(), before[1] + 2);
}

TEST_F(PvAktTest, RefusedBeforeWriting) {
    struct Case {
        const char* what;
        std::function<void(TdmPvAkt&)> spoil;
        const char* message;
    };
    // Each entry breaks one thing in an otherwise valid act, so the message can be tied to that
    // fault. A name made of blanks counts as missing.
    const Case cases[] = {
        {"no transaction type", [](TdmPvAkt& a) { a.head().tehLiikKood.clear(); },
         "Viga: Ei leia tehinguliiki aktile 'Arvele'"},
        {"no asset name", [](TdmPvAkt& a) { a.head().pvNimi = QStringLiteral("  "); },
         "Uue põhivara nimi puudub"},
        {"no component name", [](TdmPvAkt& a) { a.rows()[0].pvkNimi.clear(); },
         "Uue põhivara komponendi nimi puudub"},
        {"no date", [](TdmPvAkt& a) { a.head().dokKuup = QDate(); }, "Aktil puudub kuupäev"},
    };
    for (const Case& c : cases) {
        // Starting from a fresh act keeps the fault of the previous case from causing the refusal
        // in this one.
        newAcquisition();
        c.spoil(akt());
        const int before = heads();
        try {
            akt().Save();
            ADD_FAILURE() << c.what;
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.what;
        }
        EXPECT_EQ(heads(), before) << c.what;
    }
}

TEST_F(PvAktTest, WriteOffDeleteAndRestoreChangeTheBooks) {
    newAcquisition();
    akt().Save();
    const int pvId = akt().head().pvId;
    const int komp = akt().rows()[0].pvKompId;

    TdmPvAkt maha(*pv);
    maha.New(PvAktiLiik::ArveltMaha, pvId);
    maha.head().dokKuup = QDate(2026, 6, 30);
    maha.head().tehLiikKood = QStringLiteral("PVMAHA");
    // One of the two components is written off; its end date on the books then follows the act's
    // date.
    maha.addRow().pvKompId = komp;
    maha.Save();
    const QString kuni = QStringLiteral("SELECT ARVEL_KUNI FROM PV_KOMP_SUMMAD(:K, NULL, 0, NULL)");
    EXPECT_EQ(value(kuni, {{QStringLiteral("K"), komp}}).toDate(), QDate(2026, 6, 30));

    maha.Delete();
    EXPECT_EQ(maha.GetState(), TPvAktState::Deleted);
    // A null end date means the component is on the books again, so a deleted act no longer
    // counts. It cannot be edited until Restore() brings back both the state and the date.
    EXPECT_TRUE(value(kuni, {{QStringLiteral("K"), komp}}).isNull());
    EXPECT_THROW(maha.Edit(), zq::util::EZQError);
    maha.Restore();
    EXPECT_EQ(maha.GetState(), TPvAktState::Saved);
    EXPECT_EQ(value(kuni, {{QStringLiteral("K"), komp}}).toDate(), QDate(2026, 6, 30));

    // A saved row is marked deleted on edit, never removed.
    maha.Edit();
    maha.SetRowDeleted(0, true);
    maha.Save();
    EXPECT_EQ(maha.rows().size(), 1u);
    EXPECT_TRUE(maha.rows()[0].deleted.isValid());
    EXPECT_TRUE(value(kuni, {{QStringLiteral("K"), komp}}).isNull());
}

TEST_F(PvAktTest, ExistingComponentRowOfAnAcquisitionIsNotRemoved) {
    newAcquisition();
    akt().Save();
    akt().Edit();
    // The same call succeeds on the write-off act above. Here the saved row created a component,
    // so it is refused and both rows stay.
    EXPECT_THROW(akt().SetRowDeleted(0, true), zq::util::EZQError);
    EXPECT_EQ(akt().rows().size(), 2u);
}
