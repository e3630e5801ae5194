// The partner import over the program's text reader and the demo company's
// partners (1 Põhjala Puit OÜ, 10345125, EE100823459 ...).
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "finance/shell/partnerimport_source.h"
#include "ledger/ladumaindata/partnerimport.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

#include <QBuffer>

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::ledger::TPartnerImportResult;

namespace {

class PartnerImportTest : public LaduMainDataTest {
protected:
    // Imports the text as a semicolon file with a header row.
    TPartnerImportResult import(const QString& text) {
        zq::ui::TEHTextFileImp reader;
        reader.SetFieldSeparator(QLatin1Char(';'));
        reader.setStringSeparator(QLatin1Char('"'));
        reader.SetHasHeaderRow(true);
        reader.SetAutoAnalyse(false);
        reader.SetLFO(zq::ui::TLineEndTypes::LineEndN);
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.Open(buffer);
        zq::finance::TTextFilePartnerSource source(reader);
        return zq::ledger::ImportPartnerRows(*ladu, source);
    }
    int partners_() { return count(QStringLiteral("SELECT COUNT(*) FROM PARTNER")); }
    QVariant partnerValue(const QString& column, const QString& nimi) {
        return value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM PARTNER WHERE NIMI = :N"),
                     {{QStringLiteral("N"), nimi}});
    }
};

TEST_F(PartnerImportTest, RefusedFilesStoreNothing) {
    openLadu();
    const int before = partners_();
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        // A required column missing: refused before any row.
        {"NIMI;REGNR\nPuit;12345678\n", "Field 'RIIGI_KOOD' not found"},
        {"RIIGI_KOOD;REGNR\nEE;12345678\n", "Field 'NIMI' not found"},
        // A column named twice.
        {"NIMI;RIIGI_KOOD;REGNR;regnr\nPuit;EE;12345678;16000002\n", "Veerg 'REGNR' on failis mitu korda"},
        // Two good rows, then a refused one: the good ones are not kept.
        {"NIMI;RIIGI_KOOD\nUus Üks;EE\nUus Kaks;FI\nUus Kolm;\n", "Rida 4: Partneri riik on kohustuslik"},
        {"NIMI;RIIGI_KOOD\nUus Üks;EE\n ;EE\n", "Rida 3: Partneri nimi on kohustuslik"},
        {"NIMI;RIIGI_KOOD\nUus Üks;XX\n", "Rida 2: Tundmatu riigikood 'XX'"},
        // Estonian codes carry check digits.
        {"NIMI;RIIGI_KOOD;KMREGNR\nUus Üks;EE;EE102345670\n", "Rida 2: Vigane KMKR number 'EE102345670'"},
        {"NIMI;RIIGI_KOOD;REGNR\nUus Üks;EE;12345670\n", "Rida 2: Vigane registrikood '12345670'"},
        {"NIMI;RIIGI_KOOD;REGNR;ISIKU_TYYP\nKristjan Kuusemets;EE;49403136510;1\n",
         "Rida 2: Vigane isikukood '49403136510'"},
        // A flag or person type must be a whole number.
        {"NIMI;RIIGI_KOOD;ISIKU_TYYP\nUus Üks;EE;x\n", "Rida 2: 'x' ei ole täisarv"},
        {"NIMI;RIIGI_KOOD;KLIENT\nUus Üks;EE;1,5\n", "Rida 2: '1,5' ei ole täisarv"},
    };
    for (const auto& c : cases) {
        try {
            import(QString::fromUtf8(c.file));
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_EQ(partners_(), before) << c.file;
        EXPECT_FALSE(ladu->trPartImport().isActive()) << c.file;
    }
}

TEST_F(PartnerImportTest, GoodFileAddsNewPartnersAndFindsTheKnownOnes) {
    openLadu();
    const int before = partners_();
    const QString file =
        QString::fromUtf8("NIMI;RIIGI_KOOD;REGNR;KMREGNR;ISIKU_TYYP;EXT_PART_ID;AADR;E_POST;KLIENT;TARNIJA\n"
                          // found by its registry code: the external id is stored on it
                          "Põhjala Puit OÜ;EE;10345125;;;EXT-1;;;;\n"
                          // found by its name
                          "Lõuna  Logistika AS;EE;;;;;;;;\n"
                          "Uus Puit OÜ;EE;12345678;EE102345676;0;;Pikk 1, Tallinn;uus@puit.example;1;0\n"
                          "\n"
                          "Kala \"Ahven\" AS;FI;;FI12345678;;;;;;1\n"
                          "O'Brien Ltd;GB;;;;;;;;\n"
                          "Kristjan Kuusemets;EE;49403136515;;1;;;;;\n"
                          // the same registry code again in the file: found, not added twice
                          "Uus Puit;EE;12345678;;;;;;;\n");
    const TPartnerImportResult first = import(file);
    EXPECT_EQ(first.lisatud, 4);
    EXPECT_EQ(first.olemas, 3);
    EXPECT_EQ(first.message(),
              QStringLiteral("Parterite import: lisatud 4 partnerit, juba olemas 3 partnerit"));
    EXPECT_EQ(partners_(), before + 4);
    EXPECT_EQ(value(QStringLiteral("SELECT EXT_PART_ID FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("EXT-1"));
    // Quotes inside a name are kept as written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE NIMI = 'Kala \"Ahven\" AS'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE NIMI = 'O''Brien Ltd'")), 1);
    EXPECT_EQ(partnerValue(QStringLiteral("HANKIJA"), QStringLiteral("Kala \"Ahven\" AS")).toInt(), 1);
    EXPECT_EQ(partnerValue(QStringLiteral("KLIENT"), QStringLiteral("Uus Puit OÜ")).toInt(), 1);
    EXPECT_EQ(partnerValue(QStringLiteral("E_POST"), QStringLiteral("Uus Puit OÜ")).toString(),
              QStringLiteral("uus@puit.example"));
    EXPECT_EQ(partnerValue(QStringLiteral("KMREGNR"), QStringLiteral("Uus Puit OÜ")).toString(),
              QStringLiteral("EE102345676"));
    // A person: the registry code is the personal code, the name is split.
    EXPECT_EQ(partnerValue(QStringLiteral("ISIKUKOOD"), QStringLiteral("Kristjan Kuusemets")).toString(),
              QStringLiteral("49403136515"));
    EXPECT_EQ(partnerValue(QStringLiteral("EESNIMI"), QStringLiteral("Kristjan Kuusemets")).toString(),
              QStringLiteral("Kristjan"));
    EXPECT_EQ(partnerValue(QStringLiteral("PERENIMI"), QStringLiteral("Kristjan Kuusemets")).toString(),
              QStringLiteral("Kuusemets"));
    // Each new partner has its own sub-account; of the demo's partners above
    // the first five, Baltic Trade SIA has one too.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST V JOIN PARTNER P ON P.PART_ID = V.PART_ID "
                             "WHERE V.AKG_ID = 1 AND P.PART_ID > 5")),
        4 + 1);

    // The same file again: every row is there already.
    const TPartnerImportResult second = import(file);
    EXPECT_EQ(second.lisatud, 0);
    EXPECT_EQ(second.olemas, 7);
    EXPECT_EQ(partners_(), before + 4);
}

TEST_F(PartnerImportTest, ImportedPartnerIsFoundByEachKeyInTurn) {
    TdmLaduMainData& m = openLadu();
    zq::db::Transaction& tr = m.trPartImport();
    const struct {
        const char* nimi;
        const char* regNr;
        const char* kmRegNr;
        const char* extId;
        const char* riik;
        bool unique;
        int partId; // -1: a new partner
    } cases[] = {
        {"", "", "", "", "EE", false, 0},                        // nothing to match or make
        {"Keegi Muu", "10345125", "", "", "EE", false, 1},       // registry code in the same country
        {"Keegi Muu", "10345125", "", "", "FI", false, -1},      // ... but not in another one
        {"Keegi Kolmas", "", "EE101765435", "", "EE", false, 2}, // VAT number
        {"saare kala oü", "", "", "", "EE", false, 3},           // name, as the database compares names
        {"Kontoriabi OÜ", "", "", "EXT-9", "EE", false, 4},      // name; stores the external id
        {"Hoopis Teine", "", "", "EXT-9", "EE", false, 4},       // external id first
    };
    for (const auto& c : cases) {
        bool created = false;
        const int id = m.FindOrCreatePartner(
            QString::fromUtf8(c.nimi), QString::fromLatin1(c.regNr), &created, c.unique, tr, -1, -1, {}, {},
            QString::fromLatin1(c.extId), QString::fromLatin1(c.kmRegNr), 0, QString::fromLatin1(c.riik));
        if (c.partId < 0) {
            EXPECT_GT(id, 5) << c.nimi;
            EXPECT_TRUE(created) << c.nimi;
        } else {
            EXPECT_EQ(id, c.partId) << c.nimi;
            EXPECT_FALSE(created) << c.nimi;
        }
    }
    // Two partners of one name: with the unique-name flag a third is made.
    zq::db::Query twin(tr, QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, TYYP_KOOD) VALUES (90, "
                                          "'Saare Kala OÜ', 1)"));
    twin.execute();
    bool created = false;
    EXPECT_EQ(m.FindOrCreatePartner(QStringLiteral("Saare Kala OÜ"), {}, &created, false, tr, -1, -1, {}, {},
                                    {}, {}, 0, QStringLiteral("EE")),
              3);
    const int third = m.FindOrCreatePartner(QStringLiteral("Saare Kala OÜ"), {}, &created, true, tr, -1, -1,
                                            {}, {}, {}, {}, 0, QStringLiteral("EE"));
    EXPECT_TRUE(created);
    EXPECT_NE(third, 3);
    EXPECT_NE(third, 90);
    // An unknown country is refused before the database is asked.
    EXPECT_THROW(m.FindOrCreatePartner(QStringLiteral("X"), {}, &created, false, tr, -1, -1, {}, {}, {}, {},
                                       0, QStringLiteral("QQ")),
                 zq::util::EZQError);
    tr.rollback();
}

} // namespace
