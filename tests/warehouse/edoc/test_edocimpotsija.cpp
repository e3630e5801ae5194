// The e-document reader's questions to the company database, on the user's
// own connection: partners, their locations and the own warehouses by their
// keys, items by codes and barcodes in the two directions, source documents
// and their rows, transaction types by order option and VAT rates.
#include "tests/warehouse/edoc/edok_reader_fixture.h"

namespace zq::test {
namespace {

using Flags = zq::edoc::TdmEDocImpOtsija::PartnerFlags;

// SetUp gives partner 1 five different flag values, which the first test reads back. The other
// tests add the rows and columns they need themselves, so each can be read without the others.
class EDocImpOtsija : public EDokReaderTest {
protected:
    void SetUp() override {
        EDokReaderTest::SetUp();
        identities();
        // The values run from 1 to 5 with none repeated, so a flag filled from a neighbouring
        // column shows up as a wrong number. Keep them distinct when a flag is added.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET EDI_TELL_HIND_EELISTA = 1, "
                                    "EDI_TELL_HIND_KONTROLLI = 2, EDI_TARNESKEEM = 3, MAKSJA_PART_ID = 4, "
                                    "EDI_TELL_ART_NIMI_EELISTA = 5 WHERE PART_ID = 1")});
    }
};

// An empty string means that the key is not asked for, so each row of the table tries one key, and
// the row with four empty keys must find nobody. An own id that is zero, negative or not a number
// gives 0 and no error.
TEST_F(EDocImpOtsija, partnersByEachKey) {
    const struct {
        const char *regNr, *gln, *extId, *ownId;
        int expected;
    } cases[] = {
        {"", "4740000000093", "", "", 1}, {"", "", "PP-EXT", "", 1}, {"", "", "", "1", 1},
        {"11872648", "", "", "", 2},      {"", "", "", "0", 0},      {"", "", "", "-5", 0},
        {"", "", "", "abc", 0},           {"", "", "", "", 0},       {"", "", "PP-7", "", 0},
    };
    for (const auto& c : cases) {
        // 9 is a value that partner 1 has in none of its columns. A flag the call leaves untouched
        // therefore fails in both branches below: it is not the 1 to 5 of a found partner, and it
        // spoils the sum of 0 for a missing one.
        Flags flags{9, 9, 9, 9, 9};
        EXPECT_EQ(imp->OtsiPartner(QLatin1String(c.regNr), QLatin1String(c.gln), QLatin1String(c.extId),
                                   QLatin1String(c.ownId), &flags),
                  c.expected)
            << c.regNr << c.gln << c.extId << c.ownId;
        // Partner 2 falls into neither branch, so for it the id is checked and the flags are not.
        if (c.expected == 1) {
            EXPECT_EQ(flags.hindEelista, 1);
            EXPECT_EQ(flags.hindKontrolli, 2);
            EXPECT_EQ(flags.tarneskeem, 3);
            EXPECT_EQ(flags.maksjaPartId, 4);
            EXPECT_EQ(flags.artNimiEelista, 5);
        } else if (c.expected == 0) {
            // One sum stands for five checks: a single flag left at 9 already makes it differ from
            // 0.
            EXPECT_EQ(flags.hindEelista + flags.hindKontrolli + flags.tarneskeem + flags.maksjaPartId +
                          flags.artNimiEelista,
                      0)
                << "nothing found clears every flag";
        }
    }
    // One query with two keys of two partners answers one of them.
    const int either = imp->OtsiPartner(QStringLiteral("11872648"), QStringLiteral("4740000000093"), {}, {});
    // With both keys given, a match on either is enough, and the order of preference is left open.
    // Callers must not count on the GLN winning over the registry code, or the other way round.
    EXPECT_TRUE(either == 1 || either == 2);
}

TEST_F(EDocImpOtsija, locationsAndOwnWarehouses) {
    // The first argument is the partner whose locations are searched, and the keys follow in the
    // order registry code, GLN, external id, own id. Location 101 is found by two of them and 102
    // by its own id.
    EXPECT_EQ(imp->OtsiPartneriKoht(1, {}, QStringLiteral("4740000000116"), {}, {}), 101);
    EXPECT_EQ(imp->OtsiPartneriKoht(1, {}, {}, QStringLiteral("K-EXT"), {}), 101);
    EXPECT_EQ(imp->OtsiPartneriKoht(1, {}, {}, {}, QStringLiteral("102")), 102);
    // The GLN is the one that has just found location 101, so the partner number alone turns the
    // answer into 0. The same holds for partner 3 below.
    EXPECT_EQ(imp->OtsiPartneriKoht(0, {}, QStringLiteral("4740000000116"), {}, {}), 0)
        << "partner 0 finds none";
    EXPECT_EQ(imp->OtsiPartneriKoht(3, {}, QStringLiteral("4740000000116"), {}, {}), 0)
        << "another partner's";
    EXPECT_EQ(imp->OtsiPartneriKoht(1, QStringLiteral("10345125"), {}, {}, {}), 0) << "no registry code";

    // Warehouse 1 gets a registry code and an external id here, so that each of the four keys has
    // something to find. Unlike a partner's location, an own warehouse is found by its registry
    // code too.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE OMA_LADU SET REGNR = '90000001', EXT_OMA_LADU_ID = 'W1' "
                                          "WHERE LADU_ID = 1")});
    EXPECT_EQ(imp->OtsiOmaLadu({}, QStringLiteral("4740000000109"), {}, {}), 1);
    EXPECT_EQ(imp->OtsiOmaLadu(QStringLiteral("90000001"), {}, {}, {}), 1);
    EXPECT_EQ(imp->OtsiOmaLadu({}, {}, QStringLiteral("W1"), {}), 1);
    EXPECT_EQ(imp->OtsiOmaLadu({}, {}, {}, QStringLiteral("1")), 1);
    EXPECT_EQ(imp->OtsiOmaLadu({}, {}, {}, QStringLiteral("abc")), 0);
    // Three keys at once, none of them matching, must not fall back to some warehouse.
    EXPECT_EQ(imp->OtsiOmaLadu({}, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("-1")), 0);
}

TEST_F(EDocImpOtsija, itemsInTheRegisterOrAmongThePartnersOwn) {
    // A second supplier with a code of its own. TRANSPORT is measured in km and the other items
    // here in tk, so a unit that did not come from the found item would show.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, PART_ART_ID) "
                                          "VALUES ('TRANSPORT', 2, 'T-1')")});
    // partId chooses where to look. With 0 the item id and barcode are looked up in the item
    // register; with a partner, that partner's own codes and barcodes are. PP-77 shows the split:
    // nothing for partner 0, VIHIK for partner 1.
    const struct {
        const char *artId, *partArtId, *barcode;
        int partId;
        const char *expected, *unit;
    } cases[] = {
        {"VIHIK", "", "", 0, "VIHIK", "tk"},   {"", "", "4740000000017", 0, "PLIIATS", "tk"},
        {"", "PP-77", "", 0, "", ""}, // a supplier's code without a partner
        {"", "PP-77", "", 1, "VIHIK", "tk"},   {"", "", "4740000000086", 1, "VIHIK", "tk"},
        {"", "", "4740000000024", 1, "", ""}, // only the register knows the barcode
        {"VIHIK", "", "", 1, "", ""},         // the item id is no key with a partner
        {"", "T-1", "", 2, "TRANSPORT", "km"}, {"", "", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        QString unit = QStringLiteral("unchanged");
        const QString id = imp->OtsiArtikkel(QLatin1String(c.artId), QLatin1String(c.partArtId),
                                             QLatin1String(c.barcode), c.partId, &unit);
        EXPECT_EQ(id, QLatin1String(c.expected)) << c.artId << c.partArtId << c.barcode << c.partId;
        // The unit is compared for found items alone; what it holds after a miss is not fixed
        // here.
        if (!id.isEmpty()) {
            EXPECT_EQ(unit, QLatin1String(c.unit));
        }
    }
}

TEST_F(EDocImpOtsija, sourceDocumentsAndTheirRows) {
    // The row has an order row number, a quantity and a price unlike each other, so the values
    // OtsiReaNr hands back below cannot be taken for one another.
    const int current = sourceDoc("MYA", "10",
                                  {{QStringLiteral("TELL_REA_NUM"), 7},
                                   {QStringLiteral("KOGUS"), QStringLiteral("3.5")},
                                   {QStringLiteral("HIND_VAL"), QStringLiteral("2.25")}});
    // Starting at -1 separates two outcomes: a found document without a transaction writes 0,
    // while a miss leaves the variable alone.
    int tehingId = -1;
    EXPECT_EQ(imp->OtsiHeadID(QStringLiteral("MYA"), QStringLiteral("10"), &tehingId), current);
    EXPECT_EQ(tehingId, 0) << "no business transaction";
    // The same document is moved through the states in which it must not be found. The type and
    // number stay the same, so the state alone decides.
    for (const int state : {1, 2, 3, 5}) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = :S WHERE L_DOK_HEAD_ID = :ID")},
                    {{QStringLiteral("S"), state}, {QStringLiteral("ID"), current}});
        tehingId = -1;
        EXPECT_EQ(imp->OtsiHeadID(QStringLiteral("MYA"), QStringLiteral("10"), &tehingId), 0) << state;
        EXPECT_EQ(tehingId, -1) << "left as it was";
    }
    execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 4 WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), current}});
    EXPECT_EQ(imp->OtsiHeadID(QStringLiteral("MYA"), QStringLiteral("10")), current) << "under correction";
    // The number 10 exists, but under MYA: the type is part of the key, and an empty type is no
    // wildcard.
    EXPECT_EQ(imp->OtsiHeadID(QStringLiteral("OSA"), QStringLiteral("10")), 0);
    EXPECT_EQ(imp->OtsiHeadID(QString(), QStringLiteral("10")), 0);

    zq::Decimal kogus;
    zq::Decimal hind;
    // 7 is the TELL_REA_NUM of the row. It comes before the row's own number, which is the answer
    // for the second document below, where no order row is given.
    EXPECT_EQ(imp->OtsiReaNr(current, QStringLiteral("VIHIK"), &kogus, &hind), 7);
    EXPECT_EQ(kogus, zq::Decimal::fromString(u"3.5"));
    EXPECT_EQ(hind, zq::Decimal::fromString(u"2.25"));
    EXPECT_EQ(imp->OtsiReaNr(current, QStringLiteral("RAAMAT")), 0);
    EXPECT_EQ(imp->OtsiReaNr(0, QStringLiteral("VIHIK")), 0);
    EXPECT_EQ(imp->OtsiReaNr(current, QString()), 0);
    const int plain = sourceDoc("MYA", "11", {{QStringLiteral("L_DOK_REA_NUM"), 4}});
    EXPECT_EQ(imp->OtsiReaNr(plain, QStringLiteral("VIHIK")), 4)
        << "the row's own number without an order row";
}

TEST_F(EDocImpOtsija, transactionTypesAndVatRates) {
    // OSA becomes the type for option 4. SL gets option 6 but is switched off, so asking for 6
    // below tests that inactive types are passed over.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET TELL_OPT = 4 WHERE TEH_LIIK_KOOD = 'OSA'"),
                           QStringLiteral(
                               "UPDATE TEH_LIIK SET TELL_OPT = 6, AKTIIVNE = 0 WHERE TEH_LIIK_KOOD = 'SL'")});
    QString dokTyyp = QStringLiteral("x");
    QString tehLiik = QStringLiteral("y");
    EXPECT_TRUE(imp->OtsiTellTehLiik(4, dokTyyp, tehLiik));
    EXPECT_EQ(dokTyyp, QStringLiteral("OSA")) << "without the padding of its column";
    EXPECT_EQ(tehLiik, QStringLiteral("OSA"));
    for (const int opt : {0, 6, 9}) {
        // Set again on each pass, otherwise a value written in one pass would blur the check of
        // the next.
        dokTyyp = QStringLiteral("x");
        EXPECT_FALSE(imp->OtsiTellTehLiik(opt, dokTyyp, tehLiik)) << opt;
        EXPECT_EQ(dokTyyp, QStringLiteral("x"));
    }

    // This rate has the kind and percentage asked for below and differs in its country, so the 0
    // expected there comes from the country filter.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                                "KASUTUSEL_ALATES) VALUES (930, 'FI', 'ALV 25,5%', 'FI', 0, 25.5, "
                                "'2024-09-01')")});
    // The first argument is the kind of VAT and the second the rate, and both must match: 9 with
    // kind 0 gives rate row 4, while 9 with kind 2 gives none.
    EXPECT_EQ(imp->OtsiKmMaar(0, zq::Decimal::fromInt(9)), 4);
    EXPECT_EQ(imp->OtsiKmMaar(1, zq::Decimal()), 6);
    EXPECT_EQ(imp->OtsiKmMaar(0, zq::Decimal::fromString(u"25.5")), 0) << "only Estonian rates";
    EXPECT_EQ(imp->OtsiKmMaar(2, zq::Decimal::fromInt(9)), 0);
}

} // namespace
} // namespace zq::test
