// The banks' text layouts of the payment file: the fixed-width "TH5" and
// "TH6_IBAN" records, domestic and foreign, and the tagged "SEB" records,
// with their widths, cuts, code page and the payee account that may not be
// cut.

#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "finance/payments/maksekorrexp.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payments::TMakseFailiPais;
using zq::payments::TMakseKirje;
using zq::payments::TMakseKorrExpBase;
using zq::util::EZQError;

// The smallest concrete writer: it supplies nothing but a fixed file id and leaves the record
// layouts to the base class. The tests feed it payments with LisaMakse and inspect the bytes from
// sisu().
class TekstiKirjutaja : public TMakseKorrExpBase {
public:
    explicit TekstiKirjutaja(const TMakseFailiPais& pais)
        : TMakseKorrExpBase(pais, AlustaHiljem{}) {
        // A virtual call made in a base constructor does not reach the derived class. The base is
        // therefore told to put off its start, and Alusta() runs here, where MaaraFailiNimi of
        // this class is in force.
        Alusta();
    }

protected:
    void MaaraFailiNimi() override { setMakseFailiId(QStringLiteral("T-1")); }
};

// The payer's side of a file. The own account is given with blanks on purpose: the records must
// show it as 221020145685.
TMakseFailiPais pais(int formaat, bool valis = false) {
    TMakseFailiPais p;
    p.formaat = formaat;
    p.valismaksed = valis;
    p.firKood = QStringLiteral("DEMO");
    p.pangaRiigiKood = QStringLiteral("EE");
    p.firKoguNimi = QStringLiteral("Demo OÜ");
    p.omaKonto = QStringLiteral("2210 2014 5685");
    p.omaPangaKood = 767;
    return p;
}

// A domestic payment whose values exercise the conversions: blanks in the account, an amount with
// one decimal, a colon in the explanation and letters outside ASCII. Tests change single fields of
// the copy they get.
TMakseKirje makse() {
    TMakseKirje m;
    m.saajaPangaKood = QStringLiteral("22");
    m.saajaKonto = QStringLiteral("221 0221 23456");
    m.saajaKontoOnIban = false;
    m.saajaNimi = QStringLiteral("Jüri Õun");
    m.summa = Decimal::fromString(u"1234.5");
    m.valKood = QStringLiteral("EUR");
    m.vaartusPaev = QDate(2027, 3, 5);
    m.vmDokNr = 17;
    m.selgitus = QStringLiteral("Palk: märts");
    m.viitenumber = QStringLiteral("1236");
    return m;
}

// The file's lines in the code page, without their CR LF.
QStringList read(TMakseKorrExpBase& w) {
    const QByteArray bytes = w.sisu();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = zq::util::decodeCp1257(bytes).split(QStringLiteral("\r\n"));
    // The text ends in CR LF, so splitting leaves an empty piece after the last line. Dropping it
    // makes the list size equal the number of records.
    lines.removeLast();
    return lines;
}

TEST(MakseKorrExpTekst, TheFixedWidthRecordsHaveTheirFieldsAndLengths) {
    const struct {
        int formaat;
        bool valis;
        int pikkus;
    } juhud[] = {{1, false, 208}, {2, false, 301}, {1, true, 913}, {2, true, 917}};
    for (const auto& juht : juhud) {
        // Names the case as a two-digit number: format 2 with foreign payments shows as 21.
        SCOPED_TRACE(juht.formaat * 10 + juht.valis);
        TekstiKirjutaja w(pais(juht.formaat, juht.valis));
        // The first payment carries the foreign bank's details and bearer code 2, the second is
        // the plain one. The two lines thus show both BEN and the default OUR.
        TMakseKirje m = makse();
        m.saajaPangaNimi = QStringLiteral("Nordea");
        m.saajaPangaAadress = QStringLiteral("Helsinki");
        m.saajaPangaBic = QStringLiteral("NDEAFIHH");
        m.saajaRiik = QStringLiteral("FI");
        m.kuludeKandja = 2;
        w.LisaMakse(m);
        w.LisaMakse(makse());
        const QStringList lines = read(w);
        ASSERT_EQ(lines.size(), 2);
        const QString& r = lines[0];
        EXPECT_EQ(r.size(), juht.pikkus) << r.toStdString();
        // Format 2 gives accounts 20 characters where format 1 gives 16, and everything after them
        // shifts accordingly.
        const int konto = juht.formaat == 2 ? 20 : 16;
        // The fixed start is ten characters long, and the own account follows without its blanks,
        // padded on the right.
        EXPECT_TRUE(
            r.startsWith(QStringLiteral("MKU 1  767") + QStringLiteral("221020145685").leftJustified(konto)))
            << r.toStdString();
        // 1234.5 as cents right-aligned in twelve.
        EXPECT_TRUE(r.contains(QStringLiteral("      123450"))) << r.toStdString();
        if (!juht.valis) {
            // Where the payee's part begins: 10 + 16 = 26 in format 1 and 10 + 20 = 30 in format
            // 2.
            const int p = 10 + konto;
            EXPECT_EQ(r.mid(p, 3), QStringLiteral("22 "));
            EXPECT_EQ(r.mid(p + 3, konto).trimmed(), QStringLiteral("221022123456"));
            // In format 1 the name starts at 26 + 3 + 16 + 11 = 56. It is 30 wide and another 12
            // characters stand before the value date at 98.
            EXPECT_EQ(r.mid(p + 3 + konto + 11, 30).trimmed(), QStringLiteral("Jüri Õun"));
            EXPECT_EQ(r.mid(p + 3 + konto + 11 + 30 + 12, 6), QStringLiteral("270305"));
            EXPECT_EQ(r.mid(p + 3 + konto + 11 + 30 + 12 + 6, 5), QStringLiteral("17   "));
            // This date is the day the file is made, not the value date, so the expected text is
            // computed at run time.
            EXPECT_EQ(r.mid(p + 3 + konto + 11 + 30 + 12 + 6 + 5, 6),
                      QDate::currentDate().toString(QStringLiteral("yyMMdd")));
        } else {
            // Bank name and address share one field of 140 characters, joined by a comma and a
            // blank.
            EXPECT_EQ(r.mid(10 + konto, 140).trimmed(), QStringLiteral("Nordea, Helsinki"));
            EXPECT_TRUE(r.contains(QStringLiteral("EUREUR270305")));
            // The colon survives in this layout, unlike in the tagged records, where it would
            // clash with the tag separators.
            EXPECT_TRUE(r.contains(QStringLiteral("Palk: märts")));
            EXPECT_TRUE(r.contains(QStringLiteral("BEN")));
            EXPECT_TRUE(r.endsWith(QStringLiteral(" FI")));
            EXPECT_TRUE(lines[1].contains(QStringLiteral("OUR")));
        }
        EXPECT_EQ(w.maksedeArv(), 2);
    }
}

TEST(MakseKorrExpTekst, NamesAreCutButThePayeeAccountIsNot) {
    TekstiKirjutaja w(pais(1));
    TMakseKirje m = makse();
    // 21 letters fit into the 30-wide name field and are followed by nine blanks. The 31 letters
    // of the second payment lose their last one.
    m.saajaNimi = QString(21, QLatin1Char('a'));
    w.LisaMakse(m);
    m.saajaNimi = QString(31, QLatin1Char('b'));
    w.LisaMakse(m);
    const QStringList lines = read(w);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QString(21, QLatin1Char('a')) + QString(9, QLatin1Char(' '))));
    EXPECT_TRUE(lines[1].contains(QString(30, QLatin1Char('b'))));
    EXPECT_FALSE(lines[1].contains(QString(31, QLatin1Char('b'))));
    // The Estonian letters are single bytes of the code page.
    EXPECT_TRUE(w.sisu().contains(zq::util::encodeCp1257(u"märts")));

    // For formats 1 and 2 the length is one more than the account field holds: 16 + 1 and 20 + 1.
    // The tagged format 4 refuses 21 characters too, although its lines have no fixed width.
    const struct {
        int formaat;
        int pikkus;
    } liiga[] = {{1, 17}, {2, 21}, {4, 21}};
    for (const auto& juht : liiga) {
        SCOPED_TRACE(juht.formaat);
        TekstiKirjutaja k(pais(juht.formaat));
        TMakseKirje pikk = makse();
        pikk.saajaKonto = QString(juht.pikkus, QLatin1Char('1'));
        try {
            // Must throw. A cut name is still readable, but a cut account number would be a
            // different account, so the payment is refused as a whole.
            k.LisaMakse(pikk);
            ADD_FAILURE();
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("VIGA: Saaja pangakonto numbri pikkus ületab lubatut"));
        }
        // Counted, but nothing written.
        EXPECT_EQ(k.maksedeArv(), 1);
        EXPECT_TRUE(k.sisu().isEmpty());
    }
}

TEST(MakseKorrExpTekst, TheSebRecordsAreOneTaggedLinePerField) {
    TekstiKirjutaja w(pais(4));
    w.LisaMakse(makse());
    TMakseKirje ilmaViiteta = makse();
    ilmaViiteta.viitenumber.clear();
    ilmaViiteta.kontoOmanikEri = QStringLiteral("Mari Õun");
    w.LisaMakse(ilmaViiteta);
    const QStringList lines = read(w);
    // The amount is in cents and the date has a four-digit year. The colon of "Palk: märts" has
    // become a blank, which together with the blank already there makes two.
    const QStringList esimene = {QStringLiteral(":0::**M3"),         QStringLiteral(":1::17"),
                                 QStringLiteral(":2::123450"),       QStringLiteral(":3::EUR"),
                                 QStringLiteral(":4::Palk  märts"),  QStringLiteral(":5::1236"),
                                 QStringLiteral(":6::221020145685"), QStringLiteral(":7::221022123456"),
                                 QStringLiteral(":8::Jüri Õun"),     QStringLiteral(":12::20270305")};
    // Ten lines for the first payment and nine for the second, which lacks the reference line.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.mid(0, 10), esimene);
    // Without a reference no tag 5; the account owner is the payee, the
    // explanation names the person paid.
    EXPECT_EQ(lines[14], QStringLiteral(":4::Jüri Õun. Palk  märts"));
    // The second payment starts at index 10 with tags 0 to 4 at 10 to 14. As tag 5 is left out,
    // tag 6 follows directly at 15 and the payee's name stands at 17.
    EXPECT_EQ(lines[15], QStringLiteral(":6::221020145685"));
    EXPECT_EQ(lines[17], QStringLiteral(":8::Mari Õun"));
    // A value starts after the first double colon of its line. It may hold no colon of its own, as
    // that character marks the tags.
    for (const QString& l : lines)
        EXPECT_FALSE(l.mid(l.indexOf(QStringLiteral("::")) + 2).contains(QLatin1Char(':')))
            << l.toStdString();

    // The same format with foreign payments opens its record with M4 instead of M3 and adds tags
    // for the bank and country.
    TekstiKirjutaja v(pais(4, true));
    TMakseKirje m = makse();
    m.saajaKonto = QStringLiteral("FI2112345600000785");
    m.saajaPangaBic = QStringLiteral("NDEAFIHH");
    m.saajaRiik = QStringLiteral("FI");
    // This code and the next one are both 3 and come out as letters, X and K in tags 17 and 18.
    m.makseTyyp = 3;
    m.kuludeKandja = 3;
    // Six digits are given, but the last line shows just the first four, 1234.
    m.maksebilansiKood = QStringLiteral("123456");
    v.LisaMakse(m);
    const QStringList valis = read(v);
    EXPECT_EQ(valis.first(), QStringLiteral(":0::**M4"));
    EXPECT_TRUE(valis.contains(QStringLiteral(":10::NDEAFIHH")));
    EXPECT_TRUE(valis.contains(QStringLiteral(":17::X")));
    EXPECT_TRUE(valis.contains(QStringLiteral(":18::K")));
    EXPECT_TRUE(valis.contains(QStringLiteral(":20::FI")));
    EXPECT_EQ(valis.last(), QStringLiteral(":21::1234"));
}

} // namespace
} // namespace zq::test
