// A run of letters: "Trüki kõik" with one letter's form missing, PDF files
// under the letters' names, and the e-mail run against an SMTP server on
// 127.0.0.1 with a letter without an address and one whose address is
// repeated and separated by ";".
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "posting/print/vormitrykk.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/warehouse/subledger_letters/letters_fixture.h"
#include "warehouse/subledger_letters/demo/demo_mk_forms.h"
#include "warehouse/subledger_letters/lresmkoutput.h"
#include "warehouse/subledger_letters/reminderletters.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace zq::test {
namespace {

using zq::warehouse::TMkOutputMode;

// Runs three generated reminder letters through OutputLetters in print, PDF and e-mail mode, and
// checks the letters done, the reasons for those skipped and the log rows written. The fixture
// gives partners A and B a letter whose type has a print form and partner C one whose type has
// none, all without e-mail addresses; a test adds the address it needs. The letter list is opened
// by letters() on its own transaction, and both stay in the fixture until TearDown. The related
// documents are also tested apart, on in-memory datasets with a callback in place of the document
// engine.
class LetterOutput : public LettersTest {
protected:
    void SetUp() override {
        LettersTest::SetUp();
        // The next partner id above partB. With no such partner MIN gives null, which toInt turns
        // into 0.
        const int c =
            value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER WHERE PART_ID > :B"), {{"B", partB}})
                .toInt();
        partC = c;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, TEKST_KIRJAL, "
                            "TRYKIVORM_ID, TRYKIVORM_OMA) VALUES ('MK', 'Meeldetuletus', "
                            "'Võlg kokku <#VOLG_KOKKU#>', :F, 2)"),
             QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI) VALUES "
                            "('ILMA', 'Vormita')")},
            {{"F", zq::warehouse::demo::kDemoMeenutuskiriFormId}});
        // Clears whatever addresses the partners already have, so the skipped counts of the e-mail
        // tests depend only on what each test sets.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET E_POST = NULL, ARVE_EPOST = NULL, ARVE_EPOSTIGA = 0 "
                                    "WHERE PART_ID IN (%1, %2, %3)")
                         .arg(partA)
                         .arg(partB)
                         .arg(partC)});
        // One debt each, due 1 March and so 30 days old at the letter date of 31 March, which
        // should give one letter per partner.
        for (int p : {partA, partB, partC})
            debt(p, QDate(2026, 3, 1), "10.00");
        // A failed ASSERT here leaves SetUp at once, and gtest then does not run the test body.
        ASSERT_EQ(generate(QDate(2026, 3, 31)), 3);
        // The third letter's type has no print form.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE RES_MK_HEAD SET RES_MK_LIIGID_ID = IIF(PART_ID = %1, 'ILMA', "
                                    "'MK')")
                         .arg(partC)});
    }
    // The letter list as the list window reads it.
    zq::db::QueryDataSet& letters() {
        // Call this once per test and use *list afterwards: assigning tr destroys the transaction
        // that an earlier list was built on.
        tr = std::make_unique<zq::db::Transaction>(zq().GetFirmaBaas());
        tr->start();
        list = std::make_unique<zq::db::QueryDataSet>(*tr, zq::warehouse::otsiLResMkSql());
        list->open();
        return *list;
    }
    // The list was built on the transaction, so it goes first; both go before the base fixture is
    // torn down.
    void TearDown() override {
        list.reset();
        tr.reset();
        LettersTest::TearDown();
    }
    // Counts the log rows of one action over all letters. The tests below expect 3 for a printed
    // letter, 5 for a PDF file and 1 for an e-mail.
    int logged(int toiming) {
        return value(QStringLiteral("SELECT COUNT(*) FROM RES_MK_LOG WHERE TOIMING = :T"), {{"T", toiming}})
            .toInt();
    }
    int partC = 0;
    // Declared before the list, so that member destruction also removes the list first.
    std::unique_ptr<zq::db::Transaction> tr;
    std::unique_ptr<zq::db::QueryDataSet> list;
};

TEST_F(LetterOutput, PrintAllPassesOverTheLetterWithoutAForm) {
    zq::warehouse::TMkOutputServices s;
    // Counts the letters printed.
    struct Printer : zq::posting::print::TVormiTrykk {
        int printed = 0;
        // Only counts, so nothing reaches a real printer.
        void PrintReport(zq::report::Report&) override { ++printed; }
        void PreviewReport(zq::report::Report&) override {}
    } printer;
    s.trykk = &printer;
    // A reference, so it shows the count after the run; a copy taken here would stay 0.
    const int& printed = printer.printed;
    const auto r = zq::warehouse::OutputLetters(zq(), letters(), true, TMkOutputMode::Print, QString(), s);
    EXPECT_EQ(r.done, 2);
    EXPECT_EQ(printed, 2);
    ASSERT_EQ(r.skipped.size(), 1);
    EXPECT_TRUE(r.skipped.front().endsWith(QStringLiteral(": Trükivorm määramata")))
        << r.skipped.front().toStdString();
    EXPECT_TRUE(r.message().contains(QStringLiteral("Vahele jäid:")));
    EXPECT_EQ(logged(3), 2) << "only what was printed is logged";

    // PDF files take the letters' names.
    const auto pdf = zq::warehouse::OutputLetters(zq(), *list, true, TMkOutputMode::Pdf, folder.path(), s);
    // The same open list is run a second time, so the run must cover all rows wherever the print
    // run left the cursor.
    EXPECT_EQ(pdf.done, 2);
    // The file name is built from the current row, so the cursor has to be put on a known letter.
    list->first();
    const QString first = zq::warehouse::GetLResMkFailiNimi(*list, QStringLiteral(".pdf"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("Mk-")));
    // QFileInfo gives size 0 for a missing file, so this checks both that the file exists and that
    // it has content.
    EXPECT_GT(QFileInfo(folder.file(first)).size(), 0);
    EXPECT_EQ(logged(5), 2);
}

TEST_F(LetterOutput, TheEMailRunNamesTheLettersItPassedOver) {
    // Three entries, two of which differ only in case and spacing. The log row checked below has
    // two: the first spelling is kept, the spaces are trimmed and the rest is joined with "; ".
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 1, "
                                          "ARVE_EPOST = 'arved@klient.ee; ARVED@klient.ee ;raamat@klient.ee' "
                                          "WHERE PART_ID = %1")
                               .arg(partA)});
    SmtpTestServer server;
    zq::warehouse::TMkOutputServices s;
    s.smtpServer = server.server();
    s.fromName = QStringLiteral("Demo OÜ");
    s.fromAddress = QStringLiteral("info@demo.ee");
    s.smtpOptions.allowLoginWithoutTls = true;
    // The program's tag expansion gets the type's text and the letter's row.
    struct RecordingTags final : zq::warehouse::TMkTagExpansion {
        QString expand(const QString& text, const zq::db::DataSet& letter) const override {
            // Recorded before the replacement, so the test sees the type's text with its tag still
            // in it.
            expanded << text;
            return QString(text).replace(QStringLiteral("<#VOLG_KOKKU#>"),
                                         letter.fieldByName(QStringLiteral("VOLG_KOKKU")).asString());
        }
        // Mutable because expand is const in the interface.
        mutable QStringList expanded;
    } tags;
    // The services hold only a pointer, so tags must live until the run is over.
    s.expandTags = &tags;
    const QStringList& expanded = tags.expanded;
    const auto r = zq::warehouse::OutputLetters(zq(), letters(), true, TMkOutputMode::EMail, QString(), s);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(server.mailCount(), 1);
    // One entry means that the text was expanded for the sent letter alone, not for the two
    // without an address.
    EXPECT_EQ(expanded, QStringList{QStringLiteral("Võlg kokku <#VOLG_KOKKU#>")});
    ASSERT_EQ(r.skipped.size(), 2) << r.message().toStdString();
    // Partner C's letter also lacks a print form, yet in the e-mail run the reason given is the
    // missing address.
    EXPECT_EQ(r.skipped.join(QLatin1Char('|')).count(QStringLiteral("puudub e-posti aadress")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT SELGITUS FROM RES_MK_LOG WHERE TOIMING = 1")).toString(),
              QStringLiteral("arved@klient.ee; raamat@klient.ee"))
        << "each address once";
    // The subject: the type's name, the partner and the as-of date.
    const QJsonObject mail = server.headers(1);
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(),
              QStringLiteral("Meeldetuletus - ") +
                  value(QStringLiteral("SELECT FULL_NAME FROM PARTNER WHERE PART_ID = :P"), {{"P", partA}})
                      .toString()
                      .trimmed() +
                  QStringLiteral(" - 31.03.2026"));
    EXPECT_EQ(mail.value(QStringLiteral("text")).toString().trimmed(), QStringLiteral("Võlg kokku 10"));
}

// A letter's stock documents: its fee invoice first, then each row's stock
// document that is not the fee invoice (rows of other classes passed over);
// PDF output empties the list first; another action outputs nothing.
TEST(LetterDocumentsOutput, TheFeeInvoiceThenTheRowsDocuments) {
    zq::db::MemDataSet head, rows;
    head.addField(QStringLiteral("L_DOK_HEAD_ID_MK"), zq::db::FieldType::Integer);
    head.open();
    head.append();
    head.setValue(QStringLiteral("L_DOK_HEAD_ID_MK"), 5);
    head.post();
    rows.addField(QStringLiteral("ALUSDOK_LIIK"), zq::db::FieldType::Integer);
    rows.addField(QStringLiteral("ALUSDOK_ID"), zq::db::FieldType::Integer);
    rows.open();
    // Of these rows 7 and 8 are asked for: 5 is the fee invoice already output from the head, 9
    // belongs to another class and 0 names no document.
    for (auto [liik, id] : {std::pair{2, 7}, {2, 5}, {1, 9}, {2, 8}, {2, 0}}) {
        rows.append();
        rows.setValue(QStringLiteral("ALUSDOK_LIIK"), liik);
        rows.setValue(QStringLiteral("ALUSDOK_ID"), id);
        rows.post();
    }
    QList<int> asked;
    const zq::warehouse::TMkLDokOutput output = [&asked](int action, int id, const QString& folder,
                                                         QStringList& files) {
        asked << id;
        // An entry is the file's path, "=" and the name to show. It is added even for document 8,
        // which then reports failure.
        if (action == 2)
            files << folder + QStringLiteral("/f%1=Arve-%1.pdf").arg(id);
        return id != 8; // the last one cannot be output
    };
    const struct {
        int action;
        int done;
        QList<int> asked;
        // For action 2 the earlier entry is dropped and 5, 7 and 8 each add one, giving 3 files
        // but only 2 done. Actions 1 and 3 leave the earlier entry, so 1 remains.
        int files;
    } cases[] = {{1, 2, {5, 7, 8}, 1}, {2, 2, {5, 7, 8}, 3}, {3, 0, {}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        asked.clear();
        QStringList files{QStringLiteral("earlier=kept?")};
        EXPECT_EQ(zq::warehouse::PrintLResMkSeotudDokud(c.action, head, rows, output,
                                                        QStringLiteral("/tmp/x"), files),
                  c.done);
        // Compared as vectors: Qt compares two empty lists by their null data.
        EXPECT_EQ(std::vector<int>(asked.begin(), asked.end()),
                  std::vector<int>(c.asked.begin(), c.asked.end()));
        EXPECT_EQ(files.size(), c.files);
    }
}

// With the related documents the e-mail carries them as attachments under
// their own names, and their files go with the run.
TEST_F(LetterOutput, TheEMailRunAttachesTheRelatedDocuments) {
    // Gives partner A's letter a fee invoice and its row a stock document. The callback below
    // writes a file for any id and looks none of them up.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 1, ARVE_EPOST = 'arved@klient.ee' "
                        "WHERE PART_ID = %1")
             .arg(partA),
         QStringLiteral("UPDATE RES_MK_HEAD SET L_DOK_HEAD_ID_MK = 4242 WHERE PART_ID = %1").arg(partA),
         QStringLiteral("UPDATE RES_MK_READ SET ALUSDOK_LIIK = 2, ALUSDOK_ID = 4243 WHERE "
                        "RES_MK_HEAD_ID IN (SELECT RES_MK_HEAD_ID FROM RES_MK_HEAD WHERE PART_ID = %1)")
             .arg(partA)});
    SmtpTestServer server;
    zq::warehouse::TMkOutputServices s;
    s.smtpServer = server.server();
    s.fromName = QStringLiteral("Demo OÜ");
    s.fromAddress = QStringLiteral("info@demo.ee");
    s.smtpOptions.allowLoginWithoutTls = true;
    s.withRelated = true;
    QStringList made;
    QList<int> asked;
    // Stands in for the document output: it writes a small file into the run's folder and lists it
    // with its attachment name. The QFile closes when the callback returns, so the content is on
    // disk before the mail is built.
    s.outputLDok = [&](int action, int id, const QString& runFolder, QStringList& files) {
        EXPECT_EQ(action, 2);
        asked << id;
        const QString path = runFolder + QStringLiteral("/ldok%1.pdf").arg(id);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("%PDF-1.4\n");
        made << path;
        files << path + QStringLiteral("=Arve-%1.pdf").arg(id);
        return true;
    };
    const auto r = zq::warehouse::OutputLetters(zq(), letters(), true, TMkOutputMode::EMail, QString(), s);
    EXPECT_EQ(r.done, 1) << r.message().toStdString();
    // Only partner A has an address, so no documents are asked for on behalf of the other letters.
    EXPECT_EQ(asked, (QList<int>{4242, 4243}));
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("Arve-4242.pdf")) << "the fee invoice";
    EXPECT_TRUE(mail.contains("Arve-4243.pdf")) << "the row's invoice";
    // The paths were noted in made because the run's own file list is not visible here.
    for (const QString& path : made)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
}

} // namespace
} // namespace zq::test
