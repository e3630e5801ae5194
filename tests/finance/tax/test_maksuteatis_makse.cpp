// The payment order of a tax-notice line: the proposed amount, the checks
// of the dialog's values, the pain.001 file it writes and the document
// number given back when the file fails.
#include "core/util/format_settings.h"
#include "core/util/inifile.h"
#include "finance/tax/maksuteatis_makse.h"
#include "tests/finance/tax/maksuteatis_fixture.h"
#include "tests/posting/payments/pain_check.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>

namespace zq::test {
namespace {

using zq::tax::MakseEttepanek;
using zq::tax::TdmMaksuTeatisMakse;
using zq::tax::TMaksuTeatisMakseAndmed;
using zq::util::DialogAnswer;

const QString kMta = QStringLiteral("Maksu- ja Tolliamet");
const QString kIban = QStringLiteral("EE712200221023241719");

// The reference number with its 7-3-1 check digit appended: the weights 7,
// 3, 1 from the right, the digit the ten's complement of the sum.
QString withCheckDigit(const std::string& digits) {
    // For "1098765432" the products from the right are 14, 9, 4, 35, 18, 7, 56, 27, 0 and 7, which
    // sum to 177, so the check digit is 3 and the reference 10987654323.
    const int weights[] = {7, 3, 1};
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * weights[i % 3];
    // The outer remainder matters when the sum is a multiple of ten: 10 - 0 would otherwise append
    // the two digits "10" instead of "0".
    return QString::fromStdString(digits) + QString::number((10 - sum % 10) % 10);
}

// The dialog's date travels as text, so the tests write it in the short date format of the current
// settings and not in a fixed pattern.
QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

// Gives each test one debt of 250.40 to one collector, a documents folder of its own and a known
// document number. The tests run the report on mt first, because the payment proposal is read from
// its result.
class MaksuTeatisMakse : public MaksuTeatisTest {
protected:
    void SetUp() override {
        MaksuTeatisTest::SetUp();
        // With the generator at 41 the next document number is 42. The tests tell a number taken
        // from one given back by comparing the generator with these values.
        execAsOwner(sysFirma, {QStringLiteral("SET GENERATOR MK_EXP_VM_DOK_NR_GEN TO 41")});
        // This is only a path at this point. The first file saved must therefore get a yes to the
        // question whether to create the folder.
        dokKaust = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), dokKaust);
        // The amount stands on the credit side of 2410, so it is a debt. It falls in November
        // 2026, the month of the notice.
        post(9401, QDate(2026, 11, 15), QStringLiteral("2410"), {}, QStringLiteral("250.40"));
        addGroup(QStringLiteral("TKM"), kMta, QStringLiteral("20"), kIban);
        addKind(QStringLiteral("TKM"), QStringLiteral("KM1"),
                {QStringLiteral("2410"), QStringLiteral("2410"), {}, {}, {}});
        mt->Params.TeateNimi = QStringLiteral("Käibemaks");
    }
    void TearDown() override {
        // The path is asked from dm, so the file is removed before the base class takes the
        // fixture down.
        QFile::remove(dm->GetFirmaIniFileName());
        MaksuTeatisTest::TearDown();
    }
    // GEN_ID with a step of 0 reads the generator without advancing it, so checking the number
    // does not change what the next save sees.
    int generaator() {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT GEN_ID(MK_EXP_VM_DOK_NR_GEN, 0) FROM RDB$DATABASE"), {})
            .toInt();
    }
    // The dialog's values as the report proposes them, at the own main
    // account, a value date of tomorrow.
    TMaksuTeatisMakseAndmed andmed(TdmMaksuTeatisMakse& makse) {
        // Call this after RunReport, as the amount, payee and explanation come from the report's
        // current rows. The result is a set of values that Salvesta accepts, so a test can spoil
        // one field and know which check answered.
        const zq::tax::TMaksuTeatisMakseEttepanek e = MakseEttepanek(*mt);
        TMaksuTeatisMakseAndmed a;
        a.omaPkontoId = makse.AlgneOmaKonto();
        a.formaadiPositsioon = 0;
        a.summaText = e.summa.toString();
        a.valuuta = QStringLiteral("EUR");
        // The payee account is looked up for the own account chosen above, so omaPkontoId has to
        // be set first.
        a.saajaKontoId = makse.SamaPangaSaajaKonto(a.omaPkontoId);
        // The report's own proposal is a fixed day, 21 December 2026, which would be refused as
        // past once that day is over. A date counted from today keeps the values acceptable
        // whenever the test runs.
        a.vaartusPaevText = shortDate(QDate::currentDate().addDays(1));
        a.saajaNimi = e.saajaNimi;
        a.selgitus = e.selgitus;
        a.viitenumber = withCheckDigit("1098765432");
        return a;
    }

    QString dokKaust;
};

// The debit of 50 on the prepayment account lies in the database for both cases, but it counts
// only when the report is asked for the balance: 250.40 - 50 = 200.40. The value date is 21
// December because the 20th is a Sunday.
TEST_F(MaksuTeatisMakse, AmountProposedFromWhatIsToPay) {
    addPrepaymentAccount(kMta, QStringLiteral("1540"));
    post(9402, QDate(2026, 11, 3), QStringLiteral("1540"), QStringLiteral("50"), {});
    struct Case {
        const char* name;
        bool ettem;
        std::string summa;
    } cases[] = {
        {"the balance owed", false, "250.40"},
        // TASUDA is shown once the prepayment balance is computed.
        {"less the prepayment", true, "200.40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same mt, so the flag is set each time and the report run again before
        // the proposal is read.
        mt->Params.EttemKontoJaak = c.ettem;
        mt->Params.EttemKontoJaagiKuup = QDate(2026, 11, 30);
        ASSERT_TRUE(mt->RunReport());
        const zq::tax::TMaksuTeatisMakseEttepanek e = MakseEttepanek(*mt);
        EXPECT_EQ(e.summa.toString().toStdString(), c.summa);
        EXPECT_EQ(e.saajaNimi, kMta);
        EXPECT_EQ(e.selgitus, QStringLiteral("Grupp TKM 11/2026"));
        EXPECT_EQ(e.vaartusPaev, QDate(2026, 12, 21));
    }
}

// Follows one payment from the proposal to the written file. The dialog answers are queued before
// Salvesta, which asks for the document number and for leave to create the folder while it runs.
TEST_F(MaksuTeatisMakse, SavedFileIsACreditTransferToTheCollector) {
    ASSERT_TRUE(mt->RunReport());
    TdmMaksuTeatisMakse makse(*zqdm, mt->MAKSUKOGUJA_PANGAKONTOD());
    mt->setKogujaFilter(kMta);
    TMaksuTeatisMakseAndmed a = andmed(makse);
    EXPECT_EQ(a.omaPkontoId, 1);
    EXPECT_EQ(a.saajaKontoId, 1);
    // The format at position 0 is the one andmed() selects, so this makes sure that the file
    // checked below is the ISO one.
    EXPECT_EQ(makse.Formaadid(a.omaPkontoId).value(0), QStringLiteral("ISO_XML"));
    dialogs.answerInput(QStringLiteral("42"), QStringLiteral("väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    const zq::tax::TMaksuTeatisMakseTulemus t = makse.Salvesta(a);
    ASSERT_TRUE(t.salvestatud) << t.teade.toStdString();
    EXPECT_EQ(t.teade, QStringLiteral("Maksekorraldus salvestatud faili '") + t.failiNimi + u'\'');
    // The number entered in the dialog stays taken after a successful save: the generator has
    // moved from 41 to 42.
    EXPECT_EQ(generaator(), 42);
    QFile f(t.failiNimi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << t.failiNimi.toStdString();
    const QByteArray xml = f.readAll();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    PainDoc doc(xml);
    // The amount keeps both decimals, "250.40" and not "250.4".
    EXPECT_EQ(doc.text(QStringLiteral("//p:CdtTrfTxInf/p:Amt/p:InstdAmt")), QStringLiteral("250.40"));
    EXPECT_EQ(doc.text(QStringLiteral("//p:CdtTrfTxInf/p:CdtrAcct/p:Id/p:IBAN")), kIban);
    EXPECT_EQ(doc.text(QStringLiteral("//p:CdtTrfTxInf/p:Cdtr/p:Nm")), kMta);
    EXPECT_EQ(doc.text(QStringLiteral("//p:DbtrAcct/p:Id/p:IBAN")), QStringLiteral("EE382200221020145685"));
    // A reference that passed its check goes out as a structured creditor reference with the code
    // SCOR, check digit included.
    EXPECT_EQ(doc.text(QStringLiteral("//p:RmtInf/p:Strd/p:CdtrRefInf/p:Tp/p:CdOrPrtry/p:Cd")),
              QStringLiteral("SCOR"));
    EXPECT_EQ(doc.text(QStringLiteral("//p:RmtInf/p:Strd/p:CdtrRefInf/p:Ref")), withCheckDigit("1098765432"));
}

TEST_F(MaksuTeatisMakse, ReferenceNeedsItsCheckDigit) {
    ASSERT_TRUE(mt->RunReport());
    TdmMaksuTeatisMakse makse(*zqdm, mt->MAKSUKOGUJA_PANGAKONTOD());
    const QString right = withCheckDigit("1098765432");
    // Adding one modulo ten gives a last digit that is sure to differ: 10987654323 becomes
    // 10987654324.
    const QString wrongDigit = right.chopped(1) + QString::number((right.back().digitValue() + 1) % 10);
    // The accepted cases stand first and each takes a document number; the refused ones follow and
    // must leave it alone. The 21-digit reference has a correct check digit, so it is its length
    // that is refused. Blanks are dropped at the ends but not inside.
    struct Case {
        const char* name;
        QString viitenumber;
        bool accepted;
        QString written; // the file's structured reference, "" for none
    } const cases[] = {
        {"the right check digit", right, true, right},
        {"blanks around it", QStringLiteral(" ") + right + QStringLiteral(" "), true, right},
        {"the shortest, one digit and its check digit", withCheckDigit("1"), true, withCheckDigit("1")},
        {"no reference: nothing structured", QString(), true, QString()},
        {"a wrong check digit", wrongDigit, false, {}},
        {"one digit alone", QStringLiteral("7"), false, {}},
        {"a blank inside", right.left(3) + u' ' + right.mid(3), false, {}},
        {"a letter", QStringLiteral("RF18539007547034"), false, {}},
        {"21 digits", withCheckDigit("12345678901234567890"), false, {}},
    };
    // Follows the generator through the cases: the four accepted ones take 42 to 45, and every
    // refused one must still find 45.
    int number = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMaksuTeatisMakseAndmed a = andmed(makse);
        a.viitenumber = c.viitenumber;
        if (c.accepted) {
            // An answer is queued just for the accepted cases, since a wrong reference has to be
            // refused before the document number is asked.
            dialogs.answerInput(QString::number(++number), QStringLiteral("väljamaksedokumendi number"));
            // The documents folder is made at the first file.
            if (number == 42)
                dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
        }
        const zq::tax::TMaksuTeatisMakseTulemus t = makse.Salvesta(a);
        EXPECT_EQ(t.salvestatud, c.accepted) << t.teade.toStdString();
        if (!c.accepted) {
            // The message quotes the reference without its outer blanks.
            EXPECT_EQ(t.teade,
                      QStringLiteral("'%1' ei ole korrektne viitenumber").arg(c.viitenumber.trimmed()));
            EXPECT_EQ(generaator(), number);
            continue;
        }
        QFile f(t.failiNimi);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << t.failiNimi.toStdString();
        const QByteArray xml = f.readAll();
        EXPECT_EQ(painSchemaErrors(xml), QStringList());
        PainDoc doc(xml);
        // Without a reference the file must still satisfy the schema, and the query for the
        // structured reference gives an empty text.
        EXPECT_EQ(doc.text(QStringLiteral("//p:RmtInf/p:Strd/p:CdtrRefInf/p:Ref")), c.written);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Goes from the checks that stop a save before a number is taken, through a cancelled number, to a
// failure after the number was taken. The generator must stand at 41 after each stage.
TEST_F(MaksuTeatisMakse, RefusedValuesAndAFailedFile) {
    ASSERT_TRUE(mt->RunReport());
    TdmMaksuTeatisMakse makse(*zqdm, mt->MAKSUKOGUJA_PANGAKONTOD());
    struct Case {
        const char* name;
        std::function<void(TMaksuTeatisMakseAndmed&)> change;
        QString teade;
    } cases[] = {
        {"no own account", [](TMaksuTeatisMakseAndmed& a) { a.omaPkontoId = 0; },
         "Meie pangakonto määramata"},
        {"nothing owed", [](TMaksuTeatisMakseAndmed& a) { a.summaText = QStringLiteral("0"); },
         "Tasumisele kuuluv summa määramata"},
        {"no currency", [](TMaksuTeatisMakseAndmed& a) { a.valuuta.clear(); }, "Valuuta määramata"},
        {"no payee account", [](TMaksuTeatisMakseAndmed& a) { a.saajaKontoId = 0; },
         "Makse saaja pangakonto määramata"},
        {"a past deadline",
         [](TMaksuTeatisMakseAndmed& a) { a.vaartusPaevText = shortDate(QDate::currentDate().addDays(-1)); },
         "Makse väärtuspäev ei saa olla minevikus"},
    };
    // Each case starts from fresh valid values and spoils one, so the message can come from that
    // check alone. No dialog answers are queued.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMaksuTeatisMakseAndmed a = andmed(makse);
        c.change(a);
        const zq::tax::TMaksuTeatisMakseTulemus t = makse.Salvesta(a);
        EXPECT_FALSE(t.salvestatud);
        EXPECT_EQ(t.teade, c.teade);
    }
    // The own account without IBAN cannot give an ISO file.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PANGAKONTOD SET IBAN = NULL WHERE PKONTO_ID = 1")});
    // The module was built before the IBAN was cleared, so the check has to see the account's
    // present row. The IBAN is put back afterwards because the later saves need to get past this
    // check.
    EXPECT_EQ(makse.Salvesta(andmed(makse)).teade, QStringLiteral("Meie pangakonto IBAN määramata"));
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PANGAKONTOD SET IBAN = 'EE382200221020145685' WHERE PKONTO_ID = 1")});
    EXPECT_EQ(generaator(), 41);

    // Cancelling the document number saves nothing.
    dialogs.cancelInput(QStringLiteral("väljamaksedokumendi number"));
    // A cancelled dialog is reported by a flag of its own, so the caller can tell it from a
    // refusal.
    EXPECT_TRUE(makse.Salvesta(andmed(makse)).katkestatud);
    EXPECT_EQ(generaator(), 41);

    // A currency the file cannot carry fails the file after the number was
    // taken: the number goes back.
    dialogs.answerInput(QStringLiteral("42"), QStringLiteral("väljamaksedokumendi number"));
    // No earlier save in this test reached the folder, so the question whether to create it comes
    // here.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    TMaksuTeatisMakseAndmed vigane = andmed(makse);
    // "EURO" is not empty and so passes the dialog's currency check, but a pain.001 currency code
    // has exactly three letters.
    vigane.valuuta = QStringLiteral("EURO");
    const zq::tax::TMaksuTeatisMakseTulemus t = makse.Salvesta(vigane);
    EXPECT_FALSE(t.salvestatud);
    EXPECT_TRUE(t.teade.startsWith(QStringLiteral("Viga: "))) << t.teade.toStdString();
    EXPECT_EQ(generaator(), 41);
    // The folder may be missing or empty, as it can be made before the file fails, but no
    // half-written file may stay in it.
    EXPECT_FALSE(QDir(dokKaust + QStringLiteral("/Maksekorr")).exists() &&
                 !QDir(dokKaust + QStringLiteral("/Maksekorr")).isEmpty());
}

} // namespace
} // namespace zq::test
