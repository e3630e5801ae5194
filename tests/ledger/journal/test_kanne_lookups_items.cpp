#include "core/util/scripted_user_dialogs.h"
#include "ledger/journal/kanne_lookups.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// The demo item MARKER with its stored rate as an undated Estonian row, a
// Finnish rate of the whole country and one of a Finnish sub-region, and
// partners in Finland with and without an address in that sub-region.
class KanneItemLookups : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        exec({QStringLiteral("INSERT INTO VAT_SUBREGIONS (VAT_SUBREGION_ID, RIIGI_KOOD, VAT_SUBREGION_NAME) "
                             "VALUES (5, 'FI', 'Ahvenamaa')"),
              QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                             "VALUES (901, 'FI255', 'ALV 25,5%', 'FI', 0, 25.5)"),
              QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                             "VAT_SUBREGION_ID) VALUES (902, 'FI-AX', 'Ahvenamaa 0%', 'FI', 0, 0, 5)"),
              QStringLiteral(
                  "INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
                  "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'MARKER', 'FI255', '2024-01-01')"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, AADR, AADR_VAT_SUBREGION_ID) "
                             "VALUES (811, 'Ahvenamaa Oy', 'FI', 'Mariehamn', 5)"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, AADR_VAT_SUBREGION_ID) "
                             "VALUES (812, 'Aadressita Oy', 'FI', 5)"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, AADR, AADR_VAT_SUBREGION_ID) "
                             "VALUES (813, 'Eesti Ahvenamaal', 'EE', 'Tallinn', 5)"),
              QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, RIIGI_KOOD, AADR, "
                             "VAT_SUBREGION_ID) VALUES (83, 812, 'Ladu', 'FI', 'Turku', 0)")});
        lookups = &kanne->Lookups();
    }
    zq::journal::TKanneLookups* lookups = nullptr;
};

TEST_F(KanneItemLookups, SubRegionOfTheLocationsAddressElseOfThePartners) {
    const struct {
        int partId, kohtId, sub;
    } cases[] = {
        {811, 0, 5},  // the partner's address
        {812, 0, 0},  // a partner without an address
        {812, 83, 0}, // a location with an address and no sub-region: not the partner's
        {811, 83, 0}, // any partner's location with an address counts
        {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookups->GetKMSubregion(c.partId, c.kohtId), c.sub) << c.partId << "/" << c.kohtId;
}

TEST_F(KanneItemLookups, RatesFoundOnceAreAnsweredFromTheItemsList) {
    const QDate day(2026, 3, 1);
    // Without next-date support each new day asks again, moving the same
    // entry's end forward.
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QString(), 0, 0, day), 1);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QString(), 0, 0, day), 1);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 1);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("EE"), 0, 0, day.addDays(1)), 1);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 2);
    const zq::journal::ArtData* art = kanne->Caches().GetArtData(QStringLiteral("MARKER"));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->KmMaarad->Count(), 1);
    EXPECT_EQ(art->KmMaarad->Get(0)->KehtibKuni, day.addDays(1));

    // A Finnish partner with an address in the sub-region: the country's
    // rate, which then counts for sub-region 5 without the database, not
    // for another one.
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("FI"), 0, 811, day), 901);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 3);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("FI"), 0, 811, day), 901);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 3);
    // Once the item has a rate of the sub-region, the sub-region's partner
    // gets it; a partner of another country with the same sub-region never
    // contributes it.
    exec({QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
                         "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'MARKER', 'FI-AX', NULL)")});
    kanne->Caches().ForgetCachedRecord(9, QStringLiteral("MARKER"));
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("FI"), 0, 811, day), 902);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("FI"), 0, 813, day), 901);
}

TEST_F(KanneItemLookups, WithNextDatesOneRatePeriodIsOneQuery) {
    exec({QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
                         "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'MARKER', '22', '2027-01-01')")});
    // A company with the leasing module's contracts can tell the next start.
    exec({QStringLiteral("CREATE TABLE LEPING_ISE (LEPING_ID INTEGER)")});
    kanne.reset();
    dm->CloseFirma();
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    ASSERT_TRUE(zq().Flags().HasLepingIse);
    kanne = std::make_unique<TestKanne>(zq());
    lookups = &kanne->Lookups();
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QString(), 0, 0, QDate(2026, 3, 1)), 1);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QString(), 0, 0, QDate(2026, 12, 31)), 1);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 1);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QString(), 0, 0, QDate(2027, 1, 1)), 2);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 2);
}

// The rates of many items read at once are kept on the items as the rates
// asked one by one: more items than one statement takes, in two statements;
// an item without a rate in the country and one not cached are left to the
// look-up of one item, which finds the rest without the database.
TEST_F(KanneItemLookups, RatesOfManyItemsReadAtOnceAreTheRatesAskedOneByOne) {
    exec({QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 150) DO BEGIN "
                         "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID) VALUES ('V' || LPAD(:I, 3, '0'), "
                         "'Toode ' || :I, 'tk', 1); I = I + 1; END END"),
          QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK) VALUES ('V150', 'Määramata', 'tk')")});
    const QDate day(2026, 3, 1);
    QStringList codes;
    for (int i = 0; i <= 150; ++i)
        codes << QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0'));
    codes << QStringLiteral("MARKER");
    kanne->Caches().PreloadArtData(codes);
    codes << QStringLiteral("EIOLE");
    lookups->PreloadArtKMIds(codes, QStringLiteral("EE"), day);
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 2);

    auto oneByOne = std::make_unique<TestKanne>(zq());
    const zq::journal::TKanneLookups::TKMMaarQuiet quiet(*lookups);
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const int expected = code == QLatin1String("V150") || code == QLatin1String("EIOLE") ? 0 : 1;
        EXPECT_EQ(lookups->GetArtKMId(code, QStringLiteral("EE"), 0, 0, day), expected);
        EXPECT_EQ(oneByOne->Lookups().GetArtKMId(code, QStringLiteral("EE"), 0, 0, day), expected);
        const zq::journal::ArtData* a = kanne->Caches().GetArtData(code, false);
        const zq::journal::ArtData* b = oneByOne->Caches().GetArtData(code, false);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a)
            continue;
        ASSERT_EQ(a->KmMaarad->Count(), b->KmMaarad->Count());
        for (int i = 0; i < a->KmMaarad->Count(); ++i) {
            const zq::journal::ArtKmMaarRiikData& x = *a->KmMaarad->Get(i);
            const zq::journal::ArtKmMaarRiikData& y = *b->KmMaarad->Get(i);
            EXPECT_EQ(x.KM_ID, y.KM_ID);
            EXPECT_EQ(x.RIIGI_KOOD, y.RIIGI_KOOD);
            EXPECT_EQ(x.ART_KM_MAARAD_ID, y.ART_KM_MAARAD_ID);
            EXPECT_EQ(x.KehtibAlates, y.KehtibAlates);
            EXPECT_EQ(x.KehtibKuni, y.KehtibKuni);
            EXPECT_EQ(x.VAT_SUBREGION_ID, y.VAT_SUBREGION_ID);
        }
    }
    // Only the item without a rate asked the database again.
    EXPECT_EQ(lookups->ArtKMMaarQueries(), 3);
}

TEST_F(KanneItemLookups, AnItemWithoutARateAsksAndKeepsTheChosenOne) {
    // The engine that asks nobody has no rate and shows nothing.
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("LV"), 0, 0, {}), 0);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    // Declined: 0 and the error once.
    kanne->broker.askKMMaar = zq::journal::TKanneBroker::AskKMMaarQuestion;
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite määrata?"));
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("LV"), 0, 0, {}), 0);
    QStringList errors;
    for (const auto& d : dialogs.Recorded())
        if (d.kind == zq::util::RecordedDialog::Kind::Message && d.text.startsWith(QStringLiteral("VIGA: ")))
            errors << d.text;
    EXPECT_EQ(errors, QStringList{QStringLiteral("VIGA: Ei leia artikli 'MARKER' 'Tahvlimarker' "
                                                 "käibemaksumäära riigis 'LV'!")});
    // A cancelled picker asks again; the rate chosen then, one of the
    // picker's country, is stored once as the item's undated row of Latvia
    // beside its undated Estonian one.
    exec({QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                         "VALUES (903, 'LV21', 'PVN 21%', 'LV', 0, 21)")});
    int picks = 0;
    kanne->broker.pickKMMaar = [&](const QString& riik, zq::journal::TKMMaarValik& valik) {
        EXPECT_EQ(riik, QStringLiteral("LV"));
        if (++picks == 1)
            return false;
        valik.kmId = 903;
        valik.kood = QStringLiteral("LV21");
        return true;
    };
    dialogs.Answer(DialogAnswer::Yes).Answer(DialogAnswer::Yes);
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("LV"), 0, 0, {}), 903);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ART_KM_MAARAD WHERE ART_ID = 'MARKER' "
                                               "AND KM_KOOD = 'LV21' AND ART_KM_ALATES_KUUP IS NULL"))
            .toInt(),
        1);
    // Asked again the same day, the list answers.
    EXPECT_EQ(lookups->GetArtKMId(QStringLiteral("MARKER"), QStringLiteral("LV"), 0, 0, {}), 903);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(KanneItemLookups, ExemptionsAndTheItemsNamesForAPartner) {
    exec({QStringLiteral(
              "INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR) VALUES ('SUHKUR', 'Suhkrumaks', 1)"),
          QStringLiteral(
              "INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR) VALUES ('PAKEND', 'Pakendimaks', 2)"),
          QStringLiteral(
              "INSERT INTO ART_MM_VABAST (ART_MM_VABAST_ID, ART_ID, MM_KOOD) VALUES (1, 'MARKER', 'SUHKUR')"),
          QStringLiteral(
              "INSERT INTO ART_MM_VABAST (ART_MM_VABAST_ID, ART_ID, MM_KOOD) VALUES (2, 'VIHIK', 'SUHKUR')"),
          QStringLiteral(
              "INSERT INTO ART_MM_VABAST (ART_MM_VABAST_ID, ART_ID, MM_KOOD) VALUES (3, 'VIHIK', 'PAKEND')"),
          QStringLiteral(
              "UPDATE ARTIKKEL SET NIMI_2 = 'Whiteboard marker', NIMI_3 = NULL WHERE ART_ID = 'MARKER'"),
          QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = 2 WHERE PART_ID = 811")});
    const struct {
        const char* art;
        const char* mm;
        bool exempt;
    } cases[] = {{"MARKER", "SUHKUR", true},
                 {"MARKER", "PAKEND", false},
                 {"VIHIK", "pakend", true},
                 {"VIHIK", "SUHKUR", true},
                 {"POLE", "SUHKUR", false}};
    for (const auto& c : cases)
        EXPECT_EQ(lookups->IsArtMMVabastus(QString::fromLatin1(c.art), QString::fromLatin1(c.mm)), c.exempt)
            << c.art << " " << c.mm;
    EXPECT_EQ(lookups->GetArtNimiPartnerile(QStringLiteral("MARKER"), 811),
              QStringLiteral("Whiteboard marker"));
    EXPECT_EQ(lookups->GetArtNimiPartnerile(QStringLiteral("MARKER"), 812), QStringLiteral("Tahvlimarker"));
    EXPECT_TRUE(lookups->IsArtLadustatud(QStringLiteral("MARKER")));
    EXPECT_EQ(lookups->GetArtKontKlass(QStringLiteral("POLE")), 0);
}

} // namespace
} // namespace zq::test
