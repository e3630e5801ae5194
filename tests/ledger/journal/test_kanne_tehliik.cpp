// The journal-entry module reads transaction types and their posting
// descriptions through the main data module's connections of the open
// company.

#include "ledger/autopost/contdesc.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// A document engine's answers: its transaction type and amount.
class DocumentKanne : public TestKanne {
public:
    using TestKanne::TestKanne;
    QString GetTehLiikKood() override { return tehLiik; }
    zq::Decimal GetDokSumma() override {
        // Counting the calls lets a test show that the amount was not asked for at all, which the
        // returned option alone could not tell.
        ++amountAsked;
        return summa;
    }
    // Tests set this and summa directly between calls, so one object can stand for several
    // documents in turn.
    QString tehLiik;
    zq::Decimal summa;
    int amountAsked = 0;
};

class KanneTehLiikTest : public KanneTest {};

TEST_F(KanneTehLiikTest, TheDemoSalesTypeLoadsItsDescriptionAndIsKept) {
    EXPECT_EQ(kanne->LoadedContDesc(), nullptr);
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    zq::autopost::ContDesc* desc = kanne->LoadedContDesc();
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->Name, QStringLiteral("Müügiarve 24%"));
    EXPECT_EQ(desc->Name2, QStringLiteral("MA"));
    EXPECT_EQ(desc->Name3, QStringLiteral("MYYK24"));
    EXPECT_EQ(kanne->LoadedContDescName(), QStringLiteral("Müügiarve 24%"));
    ASSERT_NE(desc->FindContVarGroup(QStringLiteral("HEADER_GROUP")), nullptr);
    EXPECT_NE(desc->FindContVarGroup(QStringLiteral("HEADER_GROUP"))->FindRowDesc(QStringLiteral("KM")),
              nullptr);

    // Loading the same type again must leave the same object in place: the pointer is compared,
    // not the contents, so an equal but newly built description would fail.
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    EXPECT_EQ(kanne->LoadedContDesc(), desc);
    // From here on desc is not read again, since the module no longer holds that description.
    kanne->ForgetContDesc();
    EXPECT_EQ(kanne->LoadedContDesc(), nullptr);
}

TEST_F(KanneTehLiikTest, ACentralDescriptionIsReadFromTheCentralDatabase) {
    zq::autopost::ContDesc central;
    central.Name = QStringLiteral("Üldine kassakirjeldus");
    QByteArray bytes;
    // The buffer writes into bytes without owning it, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    central.SaveToStream(buffer);
    // The row's KONTO_NIMI differs on purpose from the Name inside the stream, so the checks below
    // can tell which of the two each call returns.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) "
                                "VALUES (900, 'Kassa (keskne)', :S)")},
                {{QStringLiteral("S"), bytes}});
    // KONT_OMA 1 goes with the row 900 stored through sysCentral above, and comes back as KontOma.
    exec({QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, KONT_ID, KONT_OMA) "
                         "VALUES ('KO', 'KASSA', 900, 1)")});
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("KASSA")));
    EXPECT_EQ(kanne->LoadedContDesc()->Name, QStringLiteral("Üldine kassakirjeldus"));
    EXPECT_EQ(kanne->LoadedContDesc()->KontOma, 1);
    EXPECT_EQ(kanne->LoadedContDescName(), QStringLiteral("Kassa (keskne)"));
    // No row 901 was stored, and the error names the id asked for; an unknown type is named by its
    // code.
    EXPECT_EQ(ErrorOf([&] { kanne->LoadContDesc(901, 1); }), "Ei leia konteeringukirjeldust: 901");
    EXPECT_EQ(ErrorOf([&] { kanne->LoadTehLiik(QStringLiteral("EIOLE")); }), "Ei leia tehinguliiki: EIOLE");
}

TEST_F(KanneTehLiikTest, SubLedgerOptionOfTheDocumentsTypeAndSign) {
    DocumentKanne doc(zq());
    doc.tehLiik = QStringLiteral("MYYK24");
    doc.summa = zq::Decimal::fromString(u"-120.00");
    EXPECT_EQ(doc.GetResOpt(false), 2);
    // Without the sign the type alone decides: MYYK24 gives 2 although the amount is negative, and
    // GetDokSumma is never called.
    EXPECT_EQ(doc.amountAsked, 0);
    // With the sign asked for, -120.00 turns the 2 of MYYK24 into 4.
    EXPECT_EQ(doc.GetResOpt(true), 4);
    doc.tehLiik = QStringLiteral("OST24");
    EXPECT_EQ(doc.GetResOpt(true), 3);
    doc.summa = zq::Decimal::fromString(u"120.00");
    // Only the sign changed since the last call: OST24 gives 3 at -120.00 and 1 at 120.00.
    EXPECT_EQ(doc.GetResOpt(true), 1);

    // The base module has no document and so no transaction type.
    EXPECT_EQ(ErrorOf([&] { kanne->GetResOpt(false); }), "Ei leia tehinguliiki: ");
}

} // namespace
} // namespace zq::test
