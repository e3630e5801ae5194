// The two asset reports' rows: the stored figures completed in memory with
// the depreciation not yet computed, exactly as a run would write it, and
// nothing written; the rows on the books at the date; the totals.
#include "assets/data/pvkomparuanne.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::PvAktiLiik;
using zq::assets::TAmordiArvutParams;
using zq::assets::TAmordiValik;
using zq::assets::TdmPvAkt;
using zq::assets::TPvAruandeLiik;
using zq::assets::TPvKompAruanne;

// One detail row as the tests read it.
struct Rida {
    // Stays false when the report has no row for the asset, which tells a missing row from one
    // with empty figures.
    bool found = false;
    // Filled for the list report, as is jaakKuup; the three figures further down are filled for
    // the period report. The group that does not apply stays empty.
    QString soetus, amort, jaak, vaja;
    QDate jaakKuup;
    QString alguseks, perioodil, lopuks;
    bool punane = false;
};

// Brings amounts to four decimals so that they can be compared as text: 1000 and 1000.00 both give
// "1000.0000". A value with no number gives an empty text, which differs from "0.0000".
QString kaks(const QVariant& v) {
    const auto d = zq::Decimal::fromVariant(v);
    return d ? d->rescaled(4).toString() : QString();
}

class PvKompAruanneTest : public AmortTest {
protected:
    // The update has no WHERE clause, so it must run before a test adds its own assets; those
    // would otherwise be marked external and left out of the computation.
    void SetUp() override {
        AmortTest::SetUp();
        open(0, 0);
        // The demo's own assets are only followed here: the cases' assets
        // are the ones computed.
        exec({QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")});
    }
    void TearDown() override {
        aru.reset();
        AmortTest::TearDown();
    }
    // Replaces the previous report. References taken from tamAruanne() or the totals end with it
    // and must be fetched again, while a Rida is a copy and stays usable.
    void report(TPvAruandeLiik liik, const QDate& kuni, const QDate& alates = {}, bool grupeeri = false) {
        aru = makeReport(liik, kuni, alates, grupeeri);
    }
    Rida row(int pvId) {
        Rida r;
        zq::db::MemDataSet& t = aru->tamAruanne();
        // A grouped report shows just the current group's components, so the filter is lifted to
        // search the whole set and put back before returning. If several rows belong to the asset,
        // the last one gives the figures.
        t.setFiltered(false);
        for (int i = 0; i < t.fetchedCount(); ++i) {
            auto v = [&](const char* name) {
                return t.rowValue(i, t.fieldByName(QString::fromLatin1(name)));
            };
            if (v("PV_ID").toInt() != pvId)
                continue;
            r.found = true;
            r.vaja = v("VAJA_ARVUTADA").toString();
            // The index counts unfiltered rows, so this has to be asked while the filter is off.
            r.punane = aru->OnPunane(i);
            if (aru->liik() == TPvAruandeLiik::Nimekiri) {
                r.soetus = kaks(v("SOETUSMAKSUMUS"));
                r.amort = kaks(v("ARV_AMORT_RAHA_C"));
                r.jaak = kaks(v("JAAKVAARTUS_C"));
                r.jaakKuup = v("JAAKVAARTUS_KUUP_C").toDate();
            } else {
                r.alguseks = kaks(v("ARV_AMORT_RAHA_AC"));
                r.perioodil = kaks(v("ARV_AMORT_RAHA_P"));
                r.lopuks = kaks(v("ARV_AMORT_RAHA_LC"));
            }
        }
        t.setFiltered(true);
        return r;
    }
    // Runs the real computation for a single asset, with its id passed as the text key. The
    // messages are not looked at; a run that merely reports a problem shows up later as differing
    // figures.
    void compute(int pvId, const QDate& kuni) {
        TAmordiArvutParams p;
        p.kuniKuup = kuni;
        p.valik = TAmordiValik::Pohivara;
        p.voti = QString::number(pvId);
        QString messages;
        run->ArvutaMenust(p, messages);
    }
    // What a report may never change.
    QString written() {
        return value(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(K.ARVUTATUD_KUNI), '-') FROM "
                                    "PV_AKT_HEAD H, POHIVARA_KOMPONENT K WHERE H.PV_AKTI_LIIK = 4"))
            .toString();
    }
    // Writes off lastComponent, the component of the asset made last, so it must be called right
    // after that asset's newAsset().
    int writeOff(int pvId, const QDate& date) {
        TdmPvAkt maha(*pv);
        maha.New(PvAktiLiik::ArveltMaha, pvId);
        maha.head().dokKuup = date;
        maha.head().tehLiikKood = QStringLiteral("PVMAHA");
        maha.addRow().pvKompId = lastComponent;
        return maha.Save();
    }

    std::unique_ptr<TPvKompAruanne> aru;
};

// The figures completed in memory are the ones the run then writes.
TEST_F(PvKompAruanneTest, TheListCompletesInMemoryWhatTheRunWrites) {
    struct Case {
        const char* what;
        QDate computedTo; // invalid: never computed
        QDate reportDate;
        QString vaja;
    };
    // The pending range starts the day after the computed date, or at the acquisition when nothing
    // was computed, and ends at the report date: computed to 30 June and reported at 30 September
    // gives 01.07 to 30.09.
    const Case cases[] = {
        {"computed to the date", QDate(2025, 6, 30), QDate(2025, 6, 30), {}},
        {"computed three months earlier", QDate(2025, 6, 30), QDate(2025, 9, 30),
         QStringLiteral("01.07.2025-30.09.2025")},
        {"never computed", {}, QDate(2025, 3, 31), QStringLiteral("01.01.2025-31.03.2025")},
    };
    // Assets of earlier cases stay in the database, and OnArvutuslik() speaks for the whole
    // report. The case with nothing pending therefore comes first: placed last, it would find the
    // third asset, computed to 31 March, pending at 30 June.
    for (const Case& c : cases) {
        AssetSpec spec;
        spec.acquired = QDate(2025, 1, 1);
        spec.cost = "1000";
        spec.residual = "1000";
        const int pvId = newAsset(spec);
        if (c.computedTo.isValid())
            compute(pvId, c.computedTo);
        const QString before = written();
        report(TPvAruandeLiik::Nimekiri, c.reportDate);
        EXPECT_EQ(written(), before) << c.what;
        const Rida inMemory = row(pvId);
        ASSERT_TRUE(inMemory.found) << c.what;
        EXPECT_EQ(inMemory.vaja, c.vaja) << c.what;
        EXPECT_FALSE(inMemory.punane) << c.what;
        EXPECT_EQ(inMemory.soetus, QStringLiteral("1000.0000")) << c.what;
        EXPECT_EQ(aru->OnArvutuslik(), !c.vaja.isEmpty()) << c.what;
        // The column with the pending range is shown just when some row was completed in memory.
        EXPECT_EQ(aru->tamAruanne().fieldByName(QStringLiteral("VAJA_ARVUTADA")).isVisible(),
                  aru->OnArvutuslik())
            << c.what;

        // Now the run writes the same months for real, and the same report, reading stored
        // figures, must repeat what was completed in memory.
        compute(pvId, c.reportDate);
        report(TPvAruandeLiik::Nimekiri, c.reportDate);
        const Rida stored = row(pvId);
        EXPECT_TRUE(stored.vaja.isEmpty()) << c.what;
        EXPECT_EQ(stored.amort, inMemory.amort) << c.what;
        EXPECT_EQ(stored.jaak, inMemory.jaak) << c.what;
        // The residual is dated at the last month computed.
        if (!c.vaja.isEmpty()) {
            EXPECT_EQ(inMemory.jaakKuup, c.reportDate) << c.what;
        }
        // Guards the comparison above: if neither side depreciated anything, both residuals would
        // be 1000.0000 and agree for the wrong reason.
        if (!c.vaja.isEmpty()) {
            EXPECT_NE(inMemory.jaak, QStringLiteral("1000.0000")) << c.what;
        }
    }
}

// A revaluation inside the pending months changes the residual the later
// months are computed from, in memory as in the run.
TEST_F(PvKompAruanneTest, ARevaluationInsideThePendingMonthsCountsFromItsDate) {
    const int pvId = newAsset(QDate(2025, 1, 1), "1000");
    compute(pvId, QDate(2025, 3, 31));
    TdmPvAkt akt(*pv);
    akt.New(PvAktiLiik::Umberhindlus, pvId);
    // The act falls after the computed date of 31 March and before the report date, so April is
    // computed from the old residual and May onwards from 30.
    akt.head().dokKuup = QDate(2025, 5, 1);
    akt.head().tehLiikKood = QStringLiteral("PVYH");
    zq::assets::TPvAktRida& r = akt.addRow();
    r.pvKompId = lastComponent;
    r.values[QStringLiteral("JAAKVAARTUS")] = AmortTest::dec("30");
    akt.Save();

    // The report asks for 31 August, but the residual is used up in May, June and July, so the
    // pending range ends on 31 July and the residual is zero.
    report(TPvAruandeLiik::Nimekiri, QDate(2025, 8, 31));
    const Rida inMemory = row(pvId);
    // The residual of 30 lasts three months after the revaluation.
    EXPECT_EQ(inMemory.vaja, QStringLiteral("01.04.2025-31.07.2025"));
    EXPECT_EQ(inMemory.jaak, QStringLiteral("0.0000"));
    compute(pvId, QDate(2025, 8, 31));
    report(TPvAruandeLiik::Nimekiri, QDate(2025, 8, 31));
    const Rida stored = row(pvId);
    EXPECT_TRUE(stored.vaja.isEmpty());
    EXPECT_EQ(stored.amort, inMemory.amort);
    EXPECT_EQ(stored.jaak, inMemory.jaak);
}

// Rows in different states in one report, completed together, give each
// the figures the run then writes for it.
TEST_F(PvKompAruanneTest, RowsInDifferentStatesCompleteTogetherAsTheRunWritesThem) {
    // The table is filled in as the test goes on: pvId when the asset is made and inMemory when
    // the first report is read.
    struct Case {
        const char* what;
        QDate acquired;
        const char* cost;
        QDate computedTo; // invalid: never computed
        bool revalued = false;
        int pvId = 0;
        Rida inMemory;
    };
    const QDate reportDate(2025, 9, 30);
    // The entries differ in acquisition date, cost and computed date, so a figure carried over
    // from one row to another while completing them would show.
    Case cases[] = {
        {"computed three months earlier", QDate(2025, 1, 1), "1000", QDate(2025, 6, 30)},
        {"the same months, another cost", QDate(2025, 2, 1), "2400", QDate(2025, 6, 30)},
        {"never computed", QDate(2025, 3, 1), "800", {}},
        {"revalued inside its pending months", QDate(2025, 1, 1), "1000", QDate(2025, 3, 31), true},
        {"computed to the date", QDate(2025, 1, 1), "600", reportDate},
        {"computed six months earlier", QDate(2025, 1, 1), "1500", QDate(2025, 3, 31)},
    };
    for (Case& c : cases) {
        c.pvId = newAsset(c.acquired, c.cost);
        if (c.computedTo.isValid())
            compute(c.pvId, c.computedTo);
        // The revaluation uses lastComponent and so has to be saved in the same pass, before the
        // next asset is made.
        if (c.revalued) {
            TdmPvAkt akt(*pv);
            akt.New(PvAktiLiik::Umberhindlus, c.pvId);
            akt.head().dokKuup = QDate(2025, 5, 1);
            akt.head().tehLiikKood = QStringLiteral("PVYH");
            zq::assets::TPvAktRida& r = akt.addRow();
            r.pvKompId = lastComponent;
            r.values[QStringLiteral("JAAKVAARTUS")] = AmortTest::dec("30");
            akt.Save();
        }
    }
    const QString before = written();
    report(TPvAruandeLiik::Nimekiri, reportDate);
    EXPECT_EQ(written(), before);
    for (Case& c : cases) {
        c.inMemory = row(c.pvId);
        ASSERT_TRUE(c.inMemory.found) << c.what;
        // Just the asset computed to the report date has nothing pending; the other five must show
        // a range.
        EXPECT_EQ(c.inMemory.vaja.isEmpty(), c.computedTo == reportDate) << c.what;
    }
    // The runs start after all in-memory rows have been read, because from then on a report shows
    // stored figures.
    for (const Case& c : cases)
        compute(c.pvId, reportDate);
    report(TPvAruandeLiik::Nimekiri, reportDate);
    for (const Case& c : cases) {
        const Rida stored = row(c.pvId);
        EXPECT_TRUE(stored.vaja.isEmpty()) << c.what;
        EXPECT_EQ(stored.amort, c.inMemory.amort) << c.what;
        EXPECT_EQ(stored.jaak, c.inMemory.jaak) << c.what;
    }
}

// A row is red when months already computed have to be computed again, unlike ordinary pending
// months, which are not red in the list test above.
TEST_F(PvKompAruanneTest, AnActChangedAfterTheRunRecomputesFromItsMonthInRed) {
    const int pvId = newAsset(QDate(2025, 1, 1), "1000");
    compute(pvId, QDate(2025, 6, 30));
    report(TPvAruandeLiik::Nimekiri, QDate(2025, 6, 30));
    const Rida before = row(pvId);
    EXPECT_TRUE(before.vaja.isEmpty());

    // Moving the computation time back a minute puts the change of the act clearly after it,
    // however fast the test runs. Both statements share the parameter P.
    exec({QStringLiteral("UPDATE POHIVARA_KOMPONENT SET ARVUTAM_AEG = DATEADD(-1 MINUTE TO ARVUTAM_AEG) "
                         "WHERE PV_ID = :P"),
          QStringLiteral(
              "UPDATE PV_AKT_HEAD SET SELGITUS = 'muudetud' WHERE PV_ID = :P AND PV_AKTI_LIIK = 1")},
         {{QStringLiteral("P"), pvId}});
    report(TPvAruandeLiik::Nimekiri, QDate(2025, 6, 30));
    const Rida after = row(pvId);
    // Although the asset was computed to 30 June, the range goes back to January, the month of the
    // changed acquisition act.
    EXPECT_EQ(after.vaja, QStringLiteral("01.01.2025-30.06.2025"));
    EXPECT_TRUE(after.punane);
    // Nothing in the act changed its figures: computed again they are the same.
    EXPECT_EQ(after.amort, before.amort);
    EXPECT_EQ(after.jaak, before.jaak);
}

TEST_F(PvKompAruanneTest, TheRowsOnTheBooksAtTheDate) {
    AssetSpec external;
    external.acquired = QDate(2025, 1, 1);
    external.external = true;
    const int valine = newAsset(external);
    const int before = newAsset(QDate(2025, 1, 1), "500");
    writeOff(before, QDate(2025, 5, 31));
    const int onDate = newAsset(QDate(2025, 1, 1), "700");
    writeOff(onDate, QDate(2025, 6, 30));
    const int later = newAsset(QDate(2025, 7, 1), "900");

    report(TPvAruandeLiik::Nimekiri, QDate(2025, 6, 30));
    const Rida v = row(valine);
    ASSERT_TRUE(v.found);
    EXPECT_TRUE(v.vaja.isEmpty()) << "an external asset shows its stored figures";
    // Nothing was depreciated before its acquisition, and it is never
    // computed.
    EXPECT_EQ(v.amort, QStringLiteral("0.0000"));
    // The spec leaves cost and residual at the fixture's defaults, so a change to those defaults
    // changes the figure expected here.
    EXPECT_EQ(v.jaak, QStringLiteral("1200.0000"));
    EXPECT_FALSE(row(before).found) << "written off before the date";
    EXPECT_TRUE(row(onDate).found) << "written off on the date";
    EXPECT_FALSE(row(later).found) << "acquired after the date";
}

TEST_F(PvKompAruanneTest, GroupsAddUpTheirComponents) {
    // UPDATE OR INSERT with MATCHING works whether or not the groups exist already.
    exec({QStringLiteral(
              "UPDATE OR INSERT INTO POHIVARA_GRUPP (PV_GR_KOOD, PV_GR_NIMI, AP_KOOD) VALUES ('TG1', "
              "'Testgrupp 1', 'LIN') MATCHING (PV_GR_KOOD)"),
          QStringLiteral(
              "UPDATE OR INSERT INTO POHIVARA_GRUPP (PV_GR_KOOD, PV_GR_NIMI, AP_KOOD) VALUES ('TG2', "
              "'Testgrupp 2', 'LIN') MATCHING (PV_GR_KOOD)")});
    // With costs of 100, 200 and 400, a group total of 300 can come just from the first two, so
    // the sum also proves who is in the group.
    const int a = newAsset(QDate(2025, 1, 1), "100");
    const int b = newAsset(QDate(2025, 1, 1), "200");
    const int c = newAsset(QDate(2025, 1, 1), "400");
    // b's code carries a trailing blank: it still falls into TG1.
    exec({QStringLiteral("UPDATE POHIVARA SET PV_GR_KOOD = 'TG1' WHERE PV_ID = :A"),
          QStringLiteral("UPDATE POHIVARA SET PV_GR_KOOD = 'TG1 ' WHERE PV_ID = :B"),
          QStringLiteral("UPDATE POHIVARA SET PV_GR_KOOD = 'TG2' WHERE PV_ID = :C")},
         {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}, {QStringLiteral("C"), c}});

    // Makes sure the trailing blank was really stored; if it were trimmed on the way in, the
    // grouping check below would prove nothing about it.
    ASSERT_EQ(value(QStringLiteral("SELECT CHAR_LENGTH(PV_GR_KOOD) FROM POHIVARA WHERE PV_ID = :B"),
                    {{QStringLiteral("B"), b}})
                  .toInt(),
              4);
    // Two assets without a group share one group row.
    newAsset(QDate(2025, 1, 1), "10");
    newAsset(QDate(2025, 1, 1), "20");
    report(TPvAruandeLiik::Nimekiri, QDate(2025, 3, 31), {}, true);
    zq::db::MemDataSet& g = aru->tamPvGrupidKokku();
    QStringList codes;
    for (g.first(); !g.eof(); g.next())
        codes << g.value(QStringLiteral("PV_GR_KOOD")).toString();
    // The empty code is counted first because removeDuplicates() changes the list. It returns how
    // many entries it dropped, so 0 means that no code occurs twice.
    EXPECT_EQ(codes.count(QString()), 1) << codes.join(u',').toStdString();
    EXPECT_EQ(codes.removeDuplicates(), 0) << codes.join(u',').toStdString();
    zq::db::MemDataSet& t = aru->tamAruanne();
    // Placing g on a group also filters the detail rows in t, so t is read after this. The
    // assertion stops the test if the group is missing, as the values would then belong to another
    // one.
    ASSERT_TRUE(g.locate(QStringLiteral("PV_GR_KOOD"), QStringLiteral("TG1")));
    EXPECT_EQ(g.value(QStringLiteral("PV_GR_NIMI")).toString(), QStringLiteral("Testgrupp 1"));
    EXPECT_DOUBLE_EQ(g.value(QStringLiteral("SOETUSMAKSUMUS")).toDouble(), 300.0);
    // The detail shows the group's components only.
    QList<int> shown;
    for (t.first(); !t.eof(); t.next())
        shown << t.value(QStringLiteral("PV_ID")).toInt();
    EXPECT_EQ(shown, (QList<int>{a, b}));
    // Moving to TG2 changes what t shows without building the report again.
    ASSERT_TRUE(g.locate(QStringLiteral("PV_GR_KOOD"), QStringLiteral("TG2")));
    shown.clear();
    for (t.first(); !t.eof(); t.next())
        shown << t.value(QStringLiteral("PV_ID")).toInt();
    EXPECT_EQ(shown, QList<int>{c});
    EXPECT_FALSE(t.fieldByName(QStringLiteral("PV_GR_KOOD")).isVisible());

    // The grand total is the sum of the groups, every column.
    zq::db::MemDataSet& k = aru->tamKoikKokku();
    k.first();
    EXPECT_EQ(k.value(QStringLiteral("GRUPP")).toString(), QStringLiteral("Kõik kokku:"));
    // Runs through the money columns the report itself names, so a column added there is covered
    // too.
    for (const QString& name : aru->RahaVeerud()) {
        double sum = 0;
        for (g.first(); !g.eof(); g.next())
            sum += g.value(name).toDouble();
        // The sums are made in double, so a small tolerance replaces exact equality.
        EXPECT_NEAR(k.value(name).toDouble(), sum, 1e-6) << name.toStdString();
    }
}

TEST_F(PvKompAruanneTest, ThePeriodReportCompletesBothEnds) {
    struct Case {
        const char* what;
        QDate acquired, computedTo, from, to;
        bool computes;
    };
    // In the first case March and April lie before the period and are pending too, so the figure
    // at its start needs completing as well. In the second the stored months reach past the end,
    // and nothing is pending.
    const Case cases[] = {
        {"the period starts after the computed date", QDate(2025, 1, 1), QDate(2025, 2, 28),
         QDate(2025, 5, 1), QDate(2025, 6, 30), true},
        {"computed past the period end", QDate(2025, 1, 1), QDate(2025, 8, 31), QDate(2025, 5, 1),
         QDate(2025, 6, 30), false},
        {"acquired inside the period", QDate(2025, 5, 10), {}, QDate(2025, 5, 1), QDate(2025, 6, 30), true},
    };
    for (const Case& c : cases) {
        AssetSpec spec;
        spec.acquired = c.acquired;
        spec.cost = "1000";
        spec.residual = "1000";
        spec.rate = "20";
        const int pvId = newAsset(spec);
        if (c.computedTo.isValid())
            compute(pvId, c.computedTo);
        const QString before = written();
        // The end of the period is passed before its start.
        report(TPvAruandeLiik::AmortPerioodil, c.to, c.from);
        EXPECT_EQ(written(), before) << c.what;
        const Rida mem = row(pvId);
        ASSERT_TRUE(mem.found) << c.what;
        EXPECT_EQ(mem.vaja.isEmpty(), !c.computes) << c.what;
        // The movement in the period must equal the end figure less the start figure. It is worked
        // out in Decimal and brought to four decimals to match the text kaks() gives.
        const zq::Decimal p = zq::Decimal::fromString(mem.lopuks) - zq::Decimal::fromString(mem.alguseks);
        EXPECT_EQ(p.rescaled(4).toString(), mem.perioodil) << c.what;

        // The run written to the period end gives the same three figures.
        compute(pvId, c.to);
        report(TPvAruandeLiik::AmortPerioodil, c.to, c.from);
        const Rida stored = row(pvId);
        EXPECT_TRUE(stored.vaja.isEmpty()) << c.what;
        EXPECT_EQ(stored.alguseks, mem.alguseks) << c.what;
        EXPECT_EQ(stored.perioodil, mem.perioodil) << c.what;
        EXPECT_EQ(stored.lopuks, mem.lopuks) << c.what;
        // Applies to the third case, acquired on 10 May in a period from 1 May: nothing had been
        // depreciated when the period began.
        if (c.acquired >= c.from) {
            EXPECT_EQ(mem.alguseks, QStringLiteral("0.0000")) << c.what;
        }
    }
}

// A component written off on the first day of the period, 1 May, is left out, while one written
// off on 20 May is listed. In the list report a write-off on the report date itself still shows.
TEST_F(PvKompAruanneTest, ThePeriodListsComponentsWrittenOffInsideIt) {
    const int atStart = newAsset(QDate(2025, 1, 1), "500");
    writeOff(atStart, QDate(2025, 5, 1));
    const int inside = newAsset(QDate(2025, 1, 1), "700");
    writeOff(inside, QDate(2025, 5, 20));
    report(TPvAruandeLiik::AmortPerioodil, QDate(2025, 6, 30), QDate(2025, 5, 1));
    EXPECT_FALSE(row(atStart).found);
    EXPECT_TRUE(row(inside).found);
    // Asked of fresh objects, because report() hands over its own grupeeri, which is false by
    // default.
    EXPECT_TRUE(TPvKompAruanne(*pv, TPvAruandeLiik::AmortPerioodil).grupeeri)
        << "the period report groups unless told otherwise";
    EXPECT_FALSE(TPvKompAruanne(*pv, TPvAruandeLiik::Nimekiri).grupeeri);
}

TEST(PvRound4, RoundsTiesToEven) {
    struct Case {
        double in, out;
    };
    // A tie goes to the even fourth decimal: 0.00015 goes up to 0.0002 and 0.00025 goes down to
    // 0.0002, with the same rule for negative values. A number such as 0.00015 has no exact binary
    // form, yet it must be treated as the tie it is in decimal.
    const Case cases[] = {
        {1.23456, 1.2346},   {0.00005, 0.0}, {0.00015, 0.0002},    {0.00025, 0.0002},
        {-0.00025, -0.0002}, {2.5, 2.5},     {10.123449, 10.1234}, {-3.33335, -3.3334},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(zq::assets::pvRound4(c.in), c.out) << c.in;
}

} // namespace
} // namespace zq::test
