// Printing stock documents and saving them as PDF files through their
// type's print form, in the partner's language, with the action log.
#include "tests/posting/print/ldok_print_fixture.h"

#include "core/util/error.h"
#include "ui/report/printing.h"

#include <QDir>
#include <QPrinter>
#include <tuple>

namespace zq::test {
namespace {

using zq::posting::print::LDokActions;
using zq::posting::print::TLDokPrint;

// Follows one invoice all the way to a PDF file and reads the text back, so the form, the print
// data and the amount in words are checked together.
TEST_F(LDokPrintTest, APdfOfAnInvoiceShowsItsDataAndTheTotalInEstonianWords) {
    storeForm(1, QStringLiteral("Müügiarve"));
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO PART_PANGAKONTOD (PKONTO_ID, PART_ID, PANK_ID, IBAN, PK_LIIK_KOOD, "
                        "PKONTO_AKTIIVNE) VALUES (601, 1, 1, 'EE112200221012345678', 'ARV', 1)")});
    // The second argument is the payer's partner id and the third the carrier's. Here 3 must come
    // out as "Maksja: Saare Kala" and 2 as "Vedaja: Lõuna Logistika".
    const int id = makeInvoice(QStringLiteral("1234"), 3, 2);
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    TLDokPrint out(services());
    const QString file = folder.file(QStringLiteral("arve.pdf"));
    EXPECT_EQ(out.SalvestaLDokPdf(*rows, file), 1);
    // Text taken from a PDF breaks where the layout wraps. simplified() turns each run of white
    // space into one space, so a long phrase such as the total in words can be found even when it
    // spans lines.
    const QString text = pdfText(file).simplified();
    for (const QString& expected :
         {QStringLiteral("Müügiarve"), QStringLiteral("Arve nr 1234"), QStringLiteral("Ostja: Põhjala Puit"),
          QStringLiteral("Maksja: Saare Kala"), QStringLiteral("Vedaja: Lõuna Logistika"),
          QStringLiteral("Ruuduline vihik"), QStringLiteral("Raamatupidamise käsiraamat"),
          QStringLiteral("üks tuhat kakssada kolmkümmend neli eurot ja 50 senti")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("IBAN EE"))) << text.toStdString();
    // A single document saved by name is not logged; only runs over a list are.
    EXPECT_EQ(logCount(id, 5), 0);
}

// A QPrinter in PDF format stands for the device, which lets the printing path run without a real
// printer and leaves a file whose text can be read.
TEST_F(LDokPrintTest, PrintingGoesThroughTheQPrinterAndIsLogged) {
    storeForm(1, QStringLiteral("Müügiarve"));
    const int id = makeInvoice(QStringLiteral("P-1"));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.file(QStringLiteral("trykk.pdf"));
    printer.setOutputFileName(file);
    TLDokPrint out(services(&printer));
    EXPECT_EQ(out.TrykiLDok(*rows, 1), 1);
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Arve nr P-1")));
    // Prints are logged under action 3, PDF files under action 5. Unlike a single PDF saved by
    // name, a single printed document does leave an entry.
    EXPECT_EQ(logCount(id, 3), 1);
}

// The output cannot reach a printer by itself (that needs the window side's
// report printing): without the step it refuses before touching a document.
TEST_F(LDokPrintTest, WithoutAPrinterStepAPrintFailsAndNothingIsLogged) {
    storeForm(1, QStringLiteral("Müügiarve"));
    const int id = makeInvoice(QStringLiteral("P-3"));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    // services() returns a set of steps that can be changed before the output is built. Only the
    // print step is removed, so the failure below can come from nothing else.
    zq::posting::print::LDokPrintServices s = services();
    s.printCopy = nullptr;
    TLDokPrint out(s);
    // ADD_FAILURE is reached only when TrykiLDok returns normally. It does not end the test, so
    // the log and the PDF are still checked afterwards.
    try {
        out.TrykiLDok(*rows, 1);
        ADD_FAILURE() << "printed without a printer step";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Printimine pole selles programmis võimalik"));
    }
    EXPECT_EQ(logCount(id, 3), 0);
    // A PDF needs no printer step.
    EXPECT_EQ(out.SalvestaLDokPdf(*rows, folder.file(QStringLiteral("ilma.pdf"))), 1);
}

// The return value and the log count documents, while the print step runs once for each copy.
// Seven copies asked for give 5 calls of the step, a result of 1 and one log entry.
TEST_F(LDokPrintTest, CopiesAreAtMostFiveAndNoneIsNothing) {
    storeForm(1, QStringLiteral("Müügiarve"));
    const int id = makeInvoice(QStringLiteral("P-2"));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("koopiad.pdf")));
    int sent = 0;
    zq::posting::print::LDokPrintServices s = services(&printer);
    // The replaced step counts its calls and still prints through PrintReport, so the copies go
    // the usual way. It refers to the local counter, which therefore has to outlive the output
    // object.
    s.printCopy = [&](zq::report::Report& report, QPrinter* p) {
        ++sent;
        zq::report::PrintReport(report, p);
    };
    TLDokPrint out(s);
    EXPECT_EQ(out.TrykiLDok(*rows, 7), 1);
    EXPECT_EQ(sent, 5);
    sent = 0;
    EXPECT_EQ(out.TrykiLDok(*rows, 0), 0);
    EXPECT_EQ(sent, 0);
    // Still the single entry of the first run: the call with zero copies must not add one.
    EXPECT_EQ(logCount(id, 3), 1);
}

// A refusal is reported as 0 documents and not as an exception, in contrast to a missing print
// step.
TEST_F(LDokPrintTest, AnUnconfirmedDocumentOrOneWithoutFormIsNotPrinted) {
    // Both form columns are cleared, as a value left in either could still name a form for the
    // type.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET TRYKIVORM_ID = NULL, TRYKIVORM_OMA = NULL "
                                          "WHERE TEH_LIIK_KOOD = 'MYA'")});
    // The document types are held in memory, so they are loaded again after the direct update;
    // otherwise the old form setting could still be in use.
    sets->LoadDokTypes(false);
    const int id = makeInvoice(QStringLiteral("P-3"));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    TLDokPrint out(services());
    EXPECT_EQ(out.SalvestaLDokPdf(*rows, folder.file(QStringLiteral("x.pdf"))), 0);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Trükivorm määramata")));
    // The form is stored before the draft is tried, so that the draft's refusal tests its state
    // and not the lack of a form.
    storeForm(1, QStringLiteral("Müügiarve"));
    // The fourth argument is the document's state; 5 makes an unconfirmed one.
    const int draft = makeInvoice(QStringLiteral("P-4"), 0, 0, 5);
    auto draftRows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(draft));
    EXPECT_EQ(out.SalvestaLDokPdf(*draftRows, folder.file(QStringLiteral("y.pdf"))), 0);
    // A refused document must not leave an empty or half-written file behind either.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("y.pdf"))));
    // Without a file name nothing is tried.
    EXPECT_EQ(out.SalvestaLDokPdf(*rows, QString()), 0);
}

// The language is the partner's KASUTA_TEIST_KEELT value, counted from 0, while storeForm counts
// its forms from 1. Language 2 therefore looks for form 3 first. The flags tell whether forms 2
// and 3 exist; form 1 is stored in every case.
struct LanguageCase {
    const char* name;
    int language;
    bool second, third;
    const char* expected;
};

class LDokFormLanguage : public LDokPrintTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LDokFormLanguage, TakesThePartnersFormOrFallsBack) {
    const LanguageCase& c = GetParam();
    storeForm(1, QStringLiteral("Põhivorm"));
    if (c.second)
        storeForm(2, QStringLiteral("Teine keel"));
    if (c.third)
        storeForm(3, QStringLiteral("Kolmas keel"));
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = :L WHERE PART_ID = 1")},
                {{QStringLiteral("L"), c.language}});
    const int id = makeInvoice(QStringLiteral("K-1"));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    TLDokPrint out(services());
    zq::posting::LDokFullDesc* desc = out.LeiaLDokKirjeldus(*rows, nullptr);
    ASSERT_NE(desc, nullptr);
    // Starts at a value no case uses, so a call that leaves the language unset fails the
    // comparison below.
    int language = -1;
    const std::optional<QByteArray> form = out.GetLDokTrykiVorm(*rows, *desc, &language);
    ASSERT_TRUE(form.has_value());
    // The language reported is the partner's own even when the form comes from a fallback:
    // "ThirdFallsToMain" returns the main form together with language 2.
    EXPECT_EQ(language, c.language);
    // The first five bytes of the stored form are skipped; what follows is the text given to
    // storeForm. The cut is made on bytes, before the UTF-8 is decoded.
    EXPECT_EQ(QString::fromUtf8(form->mid(5)).toStdString(), c.expected);
}

// The fallback only goes down, from third to second to main. "SecondFallsToMain" has a third form
// in place to show that it is not taken for a partner of the second language.
INSTANTIATE_TEST_SUITE_P(Cases, LDokFormLanguage,
                         ::testing::Values(LanguageCase{"Main", 0, true, true, "Põhivorm"},
                                           LanguageCase{"Second", 1, true, true, "Teine keel"},
                                           LanguageCase{"Third", 2, true, true, "Kolmas keel"},
                                           LanguageCase{"ThirdFallsToSecond", 2, true, false, "Teine keel"},
                                           LanguageCase{"ThirdFallsToMain", 2, false, false, "Põhivorm"},
                                           LanguageCase{"SecondFallsToMain", 1, false, true, "Põhivorm"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The list mixes two confirmed documents with a draft. The draft has to be passed over without
// ending the run and without counting in the result.
TEST_F(LDokPrintTest, ARunOverAListSavesEachConfirmedDocumentUnderItsNameAndLogsIt) {
    storeForm(1, QStringLiteral("Müügiarve"));
    const int a = makeInvoice(QStringLiteral("R-1"));
    const int b = makeInvoice(QStringLiteral("R-2"));
    const int draft = makeInvoice(QStringLiteral("R-3"), 0, 0, 5);
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID IN (%1, %2, %3) ORDER BY H.L_DOK_HEAD_ID")
                              .arg(a)
                              .arg(b)
                              .arg(draft));
    TLDokPrint out(services());
    // A cancelled folder choice does nothing.
    EXPECT_EQ(out.PrintLDokud(*rows, true, LDokActions::Pdf, false, false, false, QString(), 0), 0);
    // The same call is repeated with a folder set, so the folder answer is all that differs
    // between the result 0 above and the 2 below.
    chosenFolder = folder.file(QStringLiteral("arved"));
    QDir().mkpath(chosenFolder);
    EXPECT_EQ(out.PrintLDokud(*rows, true, LDokActions::Pdf, false, false, false, QString(), 0), 2);
    // The name follows the default settings: type name, company name, partner name, then number.
    // It must agree with what the file name tests expect for order 1.
    const QString fileA = chosenFolder + QStringLiteral("/Arve-Demo_OÜ-Põhjala_Puit_OÜ-R-1.pdf");
    EXPECT_TRUE(QFile::exists(fileA)) << QDir(chosenFolder).entryList().join(u',').toStdString();
    EXPECT_TRUE(pdfText(fileA).contains(QStringLiteral("Arve nr R-1")));
    EXPECT_TRUE(pdfText(chosenFolder + QStringLiteral("/Arve-Demo_OÜ-Põhjala_Puit_OÜ-R-2.pdf"))
                    .contains(QStringLiteral("Arve nr R-2")));
    EXPECT_EQ(logCount(a, 5), 1);
    EXPECT_EQ(logCount(b, 5), 1);
    // The skipped draft gets no entry, so the log lists only documents that really became files.
    EXPECT_EQ(logCount(draft, 5), 0);
    // The entry's explanation holds the full path of the saved file, not just its name.
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT SELGITUS FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID"),
                            {{QStringLiteral("ID"), a}})
                  .toString(),
              fileA);
}

// The flags stand here as fax, then postal, but TrykiLDokudKoik takes postal before fax. Both are
// bool, so a mix-up would compile.
struct FilterCase {
    const char* name;
    bool onlyFax, onlyPostal;
    int expected;
};

class LDokPrintFilters : public LDokPrintTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LDokPrintFilters, AFaxPartnersDocumentFollowsTheFlags) {
    storeForm(1, QStringLiteral("Müügiarve"));
    // The partner takes invoices by fax and not by post, so the two filters give opposite answers
    // for the same document.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET ARVE_FAKSIGA = 1, ARVE_POSTIGA = 0 WHERE PART_ID = 1")});
    const int id = makeInvoice(QStringLiteral("F-1"));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("faks.pdf")));
    TLDokPrint out(services(&printer));
    EXPECT_EQ(out.TrykiLDokudKoik(*rows, 1, GetParam().onlyPostal, GetParam().onlyFax), GetParam().expected);
}

// A document passes when it matches at least one filter that is set, so "Both" still prints the
// fax partner's invoice. With neither flag set nothing is filtered out.
INSTANTIATE_TEST_SUITE_P(Cases, LDokPrintFilters,
                         ::testing::Values(FilterCase{"OnlyFax", true, false, 1},
                                           FilterCase{"OnlyPostal", false, true, 0},
                                           FilterCase{"Both", true, true, 1},
                                           FilterCase{"None", false, false, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// With true the folder is found without a choice by the user; with false it is the chosen one.
// Both must end in a separator, because file names are appended directly: "/tmp/arved" becomes
// "/tmp/arved/".
TEST_F(LDokPrintTest, TheTemporaryFolderEndsWithASeparator) {
    TLDokPrint out(services());
    QString dir;
    ASSERT_TRUE(out.ValiArveteKataloog(dir, true));
    EXPECT_TRUE(dir.endsWith(u'/'));
    chosenFolder = QStringLiteral("/tmp/arved");
    ASSERT_TRUE(out.ValiArveteKataloog(dir, false));
    EXPECT_EQ(dir, QStringLiteral("/tmp/arved/"));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(LDokPrintTest, OneOutputSavesSeveralDocumentsEachWithItsOwnData) {
    storeForm(1, QStringLiteral("Müügiarve"));
    const int a = makeInvoice(QStringLiteral("S-1"), 3);
    // The fifth argument is the partner's id, here 5 for Pärnu Ehitus. This invoice has no payer,
    // unlike the first one.
    const int b = makeInvoice(QStringLiteral("S-2"), 0, 0, 0, 5);
    zq::posting::print::TLDokPrint out(services());
    // The order a, b, a checks changes in both directions: the payer of a must be gone when b is
    // printed, and a must get its own partner and payer back afterwards. The third round writes
    // over the file of the first, as number and id are the same.
    for (const auto& [id, nr, partner] :
         {std::tuple{a, "S-1", "Põhjala Puit"}, std::tuple{b, "S-2", "Pärnu Ehitus"},
          std::tuple{a, "S-1", "Põhjala Puit"}}) {
        auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
        const QString file = folder.file(QStringLiteral("%1-%2.pdf").arg(QLatin1String(nr)).arg(id));
        ASSERT_EQ(out.SalvestaLDokPdf(*rows, file), 1);
        const QString text = pdfText(file).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Arve nr ") + QLatin1String(nr))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Ostja: ") + QString::fromUtf8(partner)))
            << text.toStdString();
        // Compares two truth values, so a payer line that appears for b fails just as one missing
        // for a does.
        EXPECT_EQ(text.contains(QStringLiteral("Maksja: Saare Kala")), id == a) << text.toStdString();
    }
}

} // namespace
} // namespace zq::test
