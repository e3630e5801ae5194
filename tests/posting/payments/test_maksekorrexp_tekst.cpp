// The banks' text layouts of the payment file: the fixed-width "TH5" and
// "TH6_IBAN" records, domestic and foreign, and the tagged "SEB" records,
// with their widths, cuts, code page and the payee account that may not be
// cut.

#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "posting/payments/maksekorrexp.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payments::TMakseFailiPais;
using zq::payments::TMakseKirje;
using zq::payments::TMakseKorrExpBase;
using zq::util::EZQError;

// Checks the bytes that the payment file base class produces for its text layouts, through a
// minimal concrete writer that supplies a fixed file id. A test builds a header with pais() and a
// payment with makse(), alters what it needs, hands the payment to LisaMakse() and takes the
// result from sisu(). read() turns those bytes into decoded lines, which are compared at fixed
// offsets for the fixed-width records and as whole tagged lines for formaat 4. The last two tests
// share the table kihid, so a rule meant for all layouts is tried on each combination of format
// and domestic or foreign.
class TekstiKirjutaja : public TMakseKorrExpBase {
public:
    // A virtual call made while the base constructor runs cannot reach MaaraFailiNimi() below. The
    // base is therefore built with the AlustaHiljem tag, and Alusta() follows here, where calls
    // dispatch to this class.
    explicit TekstiKirjutaja(const TMakseFailiPais& pais)
        : TMakseKorrExpBase(pais, AlustaHiljem{}) {
        Alusta();
    }

protected:
    // The same id for each writer, so it cannot cause a difference when two files are compared
    // byte for byte.
    void MaaraFailiNimi() override { setMakseFailiId(QStringLiteral("T-1")); }
};

TMakseFailiPais pais(int formaat, bool valis = false) {
    TMakseFailiPais p;
    p.formaat = formaat;
    p.valismaksed = valis;
    p.firKood = QStringLiteral("DEMO");
    p.pangaRiigiKood = QStringLiteral("EE");
    p.firKoguNimi = QStringLiteral("Demo OÜ");
    // The blanks must not reach the file: the tests expect 221020145685.
    p.omaKonto = QStringLiteral("2210 2014 5685");
    p.omaPangaKood = 767;
    return p;
}

// A valid domestic payment that the tests copy and change. Several values are awkward on purpose:
// blanks in the account, Estonian letters in the name, one decimal in the amount and a colon in
// the explanation.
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
    // The closing CR LF leaves an empty item behind it: two records split into three items.
    lines.removeLast();
    return lines;
}

TEST(MakseKorrExpTekst, TheFixedWidthRecordsHaveTheirFieldsAndLengths) {
    const struct {
        int formaat;
        bool valis;
        // Record length in characters of the decoded line; the code page has one byte per
        // character, so it is the byte length too.
        int pikkus;
    } juhud[] = {{1, false, 208}, {2, false, 301}, {1, true, 913}, {2, true, 917}};
    for (const auto& juht : juhud) {
        // The trace number joins both settings: 21 is formaat 2, foreign.
        SCOPED_TRACE(juht.formaat * 10 + juht.valis);
        TekstiKirjutaja w(pais(juht.formaat, juht.valis));
        TMakseKirje m = makse();
        m.saajaPangaNimi = QStringLiteral("Nordea");
        m.saajaPangaAadress = QStringLiteral("Helsinki");
        m.saajaPangaBic = QStringLiteral("NDEAFIHH");
        m.saajaRiik = QStringLiteral("FI");
        m.kuludeKandja = 2;
        w.LisaMakse(m);
        // The second payment keeps the default kuludeKandja, so the two foreign records can be
        // told apart by BEN and OUR.
        w.LisaMakse(makse());
        const QStringList lines = read(w);
        ASSERT_EQ(lines.size(), 2);
        const QString& r = lines[0];
        EXPECT_EQ(r.size(), juht.pikkus) << r.toStdString();
        // Width of an account field, used for the payer's and the payee's account alike; it shifts
        // all that follows.
        const int konto = juht.formaat == 2 ? 20 : 16;
        EXPECT_TRUE(
            r.startsWith(QStringLiteral("MKU 1  767") + QStringLiteral("221020145685").leftJustified(konto)))
            << r.toStdString();
        // 1234.5 as cents right-aligned in twelve.
        EXPECT_TRUE(r.contains(QStringLiteral("      123450"))) << r.toStdString();
        if (!juht.valis) {
            // The prefix "MKU 1  767" takes ten columns, so the payee's bank code starts at 26 for
            // formaat 1 and at 30 for formaat 2.
            const int p = 10 + konto;
            EXPECT_EQ(r.mid(p, 3), QStringLiteral("22 "));
            EXPECT_EQ(r.mid(p + 3, konto).trimmed(), QStringLiteral("221022123456"));
            // With formaat 1 the name starts at 26 + 3 + 16 + 11 = 56 and the value date at 56 +
            // 30 + 12 = 98. The skipped 11 and 12 columns are not checked by these offsets.
            EXPECT_EQ(r.mid(p + 3 + konto + 11, 30).trimmed(), QStringLiteral("Jüri Õun"));
            EXPECT_EQ(r.mid(p + 3 + konto + 11 + 30 + 12, 6), QStringLiteral("270305"));
            EXPECT_EQ(r.mid(p + 3 + konto + 11 + 30 + 12 + 6, 5), QStringLiteral("17   "));
            // This second date is the current day, not the payment's value date.
            EXPECT_EQ(r.mid(p + 3 + konto + 11 + 30 + 12 + 6 + 5, 6),
                      QDate::currentDate().toString(QStringLiteral("yyMMdd")));
        } else {
            EXPECT_EQ(r.mid(10 + konto, 140).trimmed(), QStringLiteral("Nordea, Helsinki"));
            // The currency stands twice, directly followed by the value date, with no separator.
            EXPECT_TRUE(r.contains(QStringLiteral("EUREUR270305")));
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
    // 21 characters must survive whole and 31 must lose exactly one, which pins the limit at 30.
    m.saajaNimi = QString(21, QLatin1Char('a'));
    w.LisaMakse(m);
    m.saajaNimi = QString(31, QLatin1Char('b'));
    w.LisaMakse(m);
    const QStringList lines = read(w);
    ASSERT_EQ(lines.size(), 2);
    // 21 letters and 9 blanks fill the 30 columns.
    EXPECT_TRUE(lines[0].contains(QString(21, QLatin1Char('a')) + QString(9, QLatin1Char(' '))));
    EXPECT_TRUE(lines[1].contains(QString(30, QLatin1Char('b'))));
    // The check above would also pass for an uncut name; this one proves the cut.
    EXPECT_FALSE(lines[1].contains(QString(31, QLatin1Char('b'))));
    // The Estonian letters are single bytes of the code page.
    EXPECT_TRUE(w.sisu().contains(zq::util::encodeCp1257(u"märts")));

    // Each length is one more than the account may have: 16 for formaat 1, 20 for formaat 2 and 4.
    const struct {
        int formaat;
        int pikkus;
    } liiga[] = {{1, 17}, {2, 21}, {4, 21}};
    for (const auto& juht : liiga) {
        SCOPED_TRACE(juht.formaat);
        TekstiKirjutaja k(pais(juht.formaat));
        TMakseKirje pikk = makse();
        pikk.saajaKonto = QString(juht.pikkus, QLatin1Char('1'));
        // Caught by hand because the message text is compared as well as the type; ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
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
    // The colon of "Palk: märts" becomes a blank next to the one already there, hence two blanks
    // in tag 4.
    const QStringList esimene = {QStringLiteral(":0::**M3"),         QStringLiteral(":1::17"),
                                 QStringLiteral(":2::123450"),       QStringLiteral(":3::EUR"),
                                 QStringLiteral(":4::Palk  märts"),  QStringLiteral(":5::1236"),
                                 QStringLiteral(":6::221020145685"), QStringLiteral(":7::221022123456"),
                                 QStringLiteral(":8::Jüri Õun"),     QStringLiteral(":12::20270305")};
    // Ten lines for the first payment and nine for the second, which has no tag 5; the second
    // starts at index 10.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.mid(0, 10), esimene);
    // Without a reference no tag 5; the account owner is the payee, the
    // explanation names the person paid.
    EXPECT_EQ(lines[14], QStringLiteral(":4::Jüri Õun. Palk  märts"));
    EXPECT_EQ(lines[15], QStringLiteral(":6::221020145685"));
    EXPECT_EQ(lines[17], QStringLiteral(":8::Mari Õun"));
    // The colon delimits the tags, so no value after the first "::" may hold one.
    for (const QString& l : lines)
        EXPECT_FALSE(l.mid(l.indexOf(QStringLiteral("::")) + 2).contains(QLatin1Char(':')))
            << l.toStdString();

    TekstiKirjutaja v(pais(4, true));
    TMakseKirje m = makse();
    m.saajaKonto = QStringLiteral("FI2112345600000785");
    m.saajaPangaBic = QStringLiteral("NDEAFIHH");
    m.saajaRiik = QStringLiteral("FI");
    m.makseTyyp = 3;
    m.kuludeKandja = 3;
    m.maksebilansiKood = QStringLiteral("123456");
    v.LisaMakse(m);
    const QStringList valis = read(v);
    EXPECT_EQ(valis.first(), QStringLiteral(":0::**M4"));
    EXPECT_TRUE(valis.contains(QStringLiteral(":10::NDEAFIHH")));
    EXPECT_TRUE(valis.contains(QStringLiteral(":17::X")));
    EXPECT_TRUE(valis.contains(QStringLiteral(":18::K")));
    EXPECT_TRUE(valis.contains(QStringLiteral(":20::FI")));
    // The code given as 123456 comes out as its first four digits, on the last line.
    EXPECT_EQ(valis.last(), QStringLiteral(":21::1234"));
}

// Every layout: TH5 and TH6_IBAN domestic and foreign, SEB domestic and foreign.
const struct Kiht {
    int formaat;
    bool valis;
} kihid[] = {{1, false}, {2, false}, {1, true}, {2, true}, {4, false}, {4, true}};

// Takes the payment by value, so the caller's copy stays domestic.
TMakseKirje valisMakse(TMakseKirje m) {
    m.saajaKonto = QStringLiteral("FI2112345600000785");
    m.saajaPangaBic = QStringLiteral("NDEAFIHH");
    m.saajaRiik = QStringLiteral("FI");
    return m;
}

// A line break or other control character in a text would end the record (or
// the tagged line) early and start another that the bank reads as a payment
// or field of its own; each becomes a blank, as in the XML file.
TEST(MakseKorrExpTekst, ControlCharactersInTextsBecomeBlanksInEveryLayout) {
    // Builds the same payment twice: with the raw control characters, or with each of them already
    // replaced by one blank. One for one matters, as CR LF must become two blanks to keep the
    // columns.
    const auto tekstid = [](TMakseKirje m, bool juhtmargid) {
        const auto t = [juhtmargid](const char16_t* margiga) {
            QString s = QString::fromUtf16(margiga);
            if (!juhtmargid)
                for (QChar& c : s)
                    if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f) ||
                        c.unicode() == 0x2028)
                        c = QLatin1Char(' ');
            return s;
        };
        m.saajaNimi = t(u"Jüri\r\nÕun");
        m.saajaAadress = t(u"Pikk 1\nTallinn");
        m.selgitus = t(u"Palk\rmärts\t\x01\x7f");
        // U+0085 and U+2028 also count as line breaks in Unicode; the blanked form is "12 3 6".
        m.viitenumber = t(u"12\u00853\u20286");
        // Written raw, this would put a line of its own with tag 5 into the tagged file.
        m.saajaPangaNimi = t(u"Nordea\r\n:5::999");
        return m;
    };
    for (const Kiht& kiht : kihid) {
        SCOPED_TRACE(kiht.formaat * 10 + kiht.valis);
        const TMakseKirje alus = kiht.valis ? valisMakse(makse()) : makse();
        TekstiKirjutaja margiga(pais(kiht.formaat, kiht.valis));
        margiga.LisaMakse(tekstid(alus, true));
        TekstiKirjutaja tyhikuga(pais(kiht.formaat, kiht.valis));
        tyhikuga.LisaMakse(tekstid(alus, false));
        const QByteArray bytes = margiga.sisu();
        // Equal bytes prove that the writer did the same replacement as the lambda.
        EXPECT_EQ(bytes, tyhikuga.sisu());
        // Nothing but the record ends breaks a line.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
        // A fixed-width payment is one line; a tagged one has as many lines as its blanked twin.
        EXPECT_EQ(read(margiga).size(), kiht.formaat == 4 ? read(tyhikuga).size() : 1);
    }
}

TEST(MakseKorrExpTekst, AnAmountOfZeroOrLessIsRefusedInEveryLayout) {
    for (const Kiht& kiht : kihid) {
        // Zero is the boundary, -0.01 the nearest value below it.
        for (const char16_t* summa : {u"0", u"-0.01", u"-1234.5"}) {
            SCOPED_TRACE(QString::fromUtf16(summa).toStdString());
            SCOPED_TRACE(kiht.formaat * 10 + kiht.valis);
            TekstiKirjutaja w(pais(kiht.formaat, kiht.valis));
            TMakseKirje m = kiht.valis ? valisMakse(makse()) : makse();
            m.summa = Decimal::fromString(summa);
            try {
                w.LisaMakse(m);
                ADD_FAILURE() << "no refusal";
            } catch (const EZQError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("suurem kui null")))
                    << e.message().toStdString();
            }
            // Unlike a payment with an overlong account, this one is refused before it is counted.
            EXPECT_EQ(w.maksedeArv(), 0);
            EXPECT_TRUE(w.sisu().isEmpty());
        }
    }
}

} // namespace
} // namespace zq::test
