// Item label print jobs: what a stock document's rows make of a job, how
// the job is saved and marked printed, and the label rows it prints.
#include "tests/posting/print/ldok_print_fixture.h"

#include "core/db/decimal.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "posting/print/artprnjobprint.h"
#include "posting/print/demo/demo_label_forms.h"
#include "posting/print/dmartprnjob.h"
#include "posting/print/fmartprnjobprinterdata.h"
#include "ui/report/pdffilter.h"

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <map>

namespace zq::test {
namespace {

using zq::posting::print::TdmArtPrnJob;
using zq::posting::print::TfmArtPrnJobPrinterData;

// One input row for docRows; artId is read as UTF-8, and a blank one stands for a document row
// without an item.
struct DocRow {
    const char* artId;
    double kogus;
};

// Builds in memory the same three columns that the receipt test selects from L_DOK_READ, so
// AddFromDataSet can be tried without storing a document. LISASTR is left unset in these rows.
std::unique_ptr<zq::db::MemDataSet> docRows(const std::vector<DocRow>& rows) {
    auto ds = std::make_unique<zq::db::MemDataSet>();
    ds->addField(QStringLiteral("ART_ID"), zq::db::FieldType::VarChar, 200);
    ds->addField(QStringLiteral("LISASTR"), zq::db::FieldType::VarChar, 200);
    ds->addField(QStringLiteral("KOGUS"), zq::db::FieldType::Double);
    ds->open();
    for (const DocRow& r : rows) {
        ds->append();
        ds->setValue(QStringLiteral("ART_ID"), QString::fromUtf8(r.artId));
        ds->setValue(QStringLiteral("KOGUS"), r.kogus);
        ds->post();
    }
    return ds;
}

class ArtPrnJobTest : public LDokPrintTest {
protected:
    // Reads through a transaction of its own, so it shows what the job has committed and not what
    // it still holds open. Rows with the same item are added together, and an unknown job id gives
    // an empty map.
    std::map<QString, int> storedItems(int jobId) {
        std::map<QString, int> out;
        zq::db::Transaction tr(sysFirma);
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT ART_ID, PRINT_QTY FROM ART_PRN_JOB_ITEMS WHERE "
                                           "ART_PRN_JOB_ID = :ID"));
        q.setParam(QStringLiteral("ID"), jobId);
        q.open();
        while (q.next())
            out[q.value(0).toString()] += q.value(1).toInt();
        return out;
    }
    // Options for a job that does not exist yet. A document id of 0 leaves the job without a
    // document, which ends up as NULL in the head.
    TdmArtPrnJob::Options newJob(int lDokHeadId = 0, const QString& title = {}) {
        TdmArtPrnJob::Options o;
        o.open = true;
        o.newJob = true;
        o.lDokHeadId = lDokHeadId;
        o.title = title;
        return o;
    }
};

TEST_F(ArtPrnJobTest, DocumentRowsBecomeLabelCounts) {
    struct Case {
        const char* what;
        std::vector<DocRow> rows;
        std::map<QString, int> expected;
    };
    // The counts are whole labels: 2 and 3.4 of VIHIK come to 5. The order of rows matters for
    // zero quantities, since a zero makes one label for an item that is new to the job but leaves
    // the 2 already counted for VIHIK alone.
    const Case cases[] = {
        {"quantity 3 gives three labels", {{"VIHIK", 3}}, {{QStringLiteral("VIHIK"), 3}}},
        {"a new item with quantity 0 starts at one label", {{"VIHIK", 0}}, {{QStringLiteral("VIHIK"), 1}}},
        {"quantity 0 for an item in the job changes nothing",
         {{"VIHIK", 2}, {"VIHIK", 0}},
         {{QStringLiteral("VIHIK"), 2}}},
        {"an item repeated in the document is summed",
         {{"VIHIK", 2}, {"RAAMAT", 1}, {"VIHIK", 3.4}},
         {{QStringLiteral("VIHIK"), 5}, {QStringLiteral("RAAMAT"), 1}}},
        {"a negative quantity lowers the count",
         {{"VIHIK", 5}, {"VIHIK", -2}},
         {{QStringLiteral("VIHIK"), 3}}},
        {"but never below none", {{"VIHIK", 2}, {"VIHIK", -5}}, {{QStringLiteral("VIHIK"), 0}}},
        {"a row without an item adds nothing", {{"  ", 4}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh job for each case keeps the counts of one case out of the next.
        TdmArtPrnJob job(*dm, newJob(0, QStringLiteral("Sildid")));
        auto rows = docRows(c.rows);
        // Parks the cursor on the last row, so that the record number checked below shows whether
        // AddFromDataSet put it back after walking the rows. With three rows it must still be 3.
        rows->last();
        job.AddFromDataSet(*rows);
        EXPECT_EQ(rows->recNo(), int(c.rows.size())); // the caller's row is kept
        EXPECT_FALSE(job.changed()) << "a batch is saved by the window";
        // The test does here what the window would do. storedItems uses a separate transaction and
        // could not see the batch before this commit.
        job.commitRetaining();
        const int id = job.GetJobId();
        if (c.expected.empty())
            EXPECT_EQ(id, 0) << "nothing was added, so no job was made";
        else
            EXPECT_EQ(storedItems(id), c.expected);
    }
}

// The demo's job from its stock receipt holds what the job made from that
// document's rows holds.
TEST_F(ArtPrnJobTest, TheDemosReceiptJobHoldsTheReceiptsRows) {
    // The demo job is looked up by its document, since its own id is not fixed in this test.
    zq::db::Transaction tr(sysFirma);
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT ART_PRN_JOB_ID, ART_PRN_JOB_TITLE FROM ART_PRN_JOB WHERE "
                                       "L_DOK_HEAD_ID = 1"));
    q.open();
    ASSERT_TRUE(q.next()) << "a job linked to the opening-stock receipt";
    const int demoJob = q.value(0).toInt();
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Laoseisu algsaldo"));
    q.close();
    tr.commit();

    zq::db::Transaction rtr(sysFirma);
    rtr.start();
    zq::db::QueryDataSet rows(
        rtr, QStringLiteral("SELECT ART_ID, LISASTR, KOGUS FROM L_DOK_READ WHERE L_DOK_HEAD_ID = 1 "
                            "ORDER BY REA_NR"));
    rows.open();
    // Linked to the same document and given the same title, so the two jobs differ only in how
    // they came about.
    TdmArtPrnJob job(*dm, newJob(1, QStringLiteral("Laoseisu algsaldo")));
    job.AddFromDataSet(rows);
    job.commitRetaining();
    ASSERT_GT(job.GetJobId(), 0);
    EXPECT_EQ(storedItems(demoJob), storedItems(job.GetJobId()));
    // Two empty jobs would also compare equal, so this makes sure that the comparison above had
    // something to compare.
    EXPECT_FALSE(storedItems(demoJob).empty());
}

// Covers the life of a job: one made from a document and one made without, the columns filled on
// saving, setting and clearing the printed mark, and deletion. The ids are kept outside the blocks
// because each job object is gone before the stored rows are read back.
TEST_F(ArtPrnJobTest, JobHeadIsFilledByTheDatabaseAndMarkedPrinted) {
    const int docId = insertTestInvoice(sysFirma, QStringLiteral("S-1"));
    int fromDoc = 0, fromMenu = 0;
    {
        TdmArtPrnJob job(*dm, newJob(docId, QStringLiteral("Arve S-1")));
        job.AddItem(QStringLiteral("VIHIK"), QString(), 2);
        fromDoc = job.GetJobId();
        ASSERT_GT(fromDoc, 0);
        // The new row starts at one label and is saved at once.
        job.AddItem(QStringLiteral("RAAMAT"), QString(), 0);
        // AddItem leaves the job marked as changed, unlike the AddFromDataSet batch in the test
        // above.
        EXPECT_TRUE(job.changed());
        // The caller passed only the item id, so the name must have been looked up for the new
        // row.
        EXPECT_EQ(job.quArtPrnJobItems().value(QStringLiteral("ART_NIMI")).toString().isEmpty(), false);
        // An unsaved description goes with the mark.
        job.quArtPrnJob().edit();
        job.quArtPrnJob().setValue(QStringLiteral("ART_PRN_JOB_TITLE"), QStringLiteral("Arve S-1 sildid"));
        // The title edit above is deliberately left without a post. SetPrinted has to save it
        // along with the mark, and the new title is expected in the database below.
        job.SetPrinted(true);
    }
    {
        TdmArtPrnJob job(*dm, newJob());
        // Nothing is filled in before the post: an untouched new head must be enough to get a
        // stored job with an id.
        job.quArtPrnJob().post();
        fromMenu = job.GetJobId();
    }
    // Reads the heads back on a separate connection, so the checks see committed values and not
    // the buffers of the job objects. The job from the document was made first and has the lower
    // id, hence the order of the two rows.
    zq::db::Transaction tr(sysFirma);
    tr.start();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT ART_PRN_JOB_ID, ART_PRN_JOB_TITLE, L_DOK_HEAD_ID, MADE, MADE_BY, "
                                   "PRINTED, PRINTED_BY FROM ART_PRN_JOB WHERE ART_PRN_JOB_ID IN (:A, :B) "
                                   "ORDER BY ART_PRN_JOB_ID"));
    q.setParam(QStringLiteral("A"), fromDoc);
    q.setParam(QStringLiteral("B"), fromMenu);
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), fromDoc);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Arve S-1 sildid"));
    EXPECT_EQ(q.value(2).toInt(), docId);
    // The test never sets MADE or MADE_BY, so finding them filled shows that saving the head
    // supplies them.
    EXPECT_TRUE(q.value(3).toDateTime().isValid());
    EXPECT_FALSE(q.value(4).toString().trimmed().isEmpty());
    EXPECT_TRUE(q.value(5).toDateTime().isValid());
    EXPECT_FALSE(q.value(6).toString().trimmed().isEmpty());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), fromMenu);
    // The document id of 0 from newJob was stored as NULL, and a job that was never marked has
    // neither a print time nor a printer's name.
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_TRUE(q.value(6).isNull());
    tr.commit();
    // RAAMAT was added with quantity 0 and still counts one label, the rule for an item new to the
    // job.
    EXPECT_EQ(storedItems(fromDoc),
              (std::map<QString, int>{{QStringLiteral("VIHIK"), 2}, {QStringLiteral("RAAMAT"), 1}}));

    // Clearing the mark clears who printed; the list of all jobs has both,
    // besides the demo's own.
    TdmArtPrnJob::Options all;
    // With neither a job id nor newJob set, the object opens the whole list. Its length is
    // compared with a count from the database, so the check holds however many jobs the demo
    // brings.
    all.open = true;
    TdmArtPrnJob list(*dm, all);
    EXPECT_EQ(list.quArtPrnJob().recordCount(),
              selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ART_PRN_JOB")).toInt());
    EXPECT_TRUE(list.quArtPrnJob().locate(QStringLiteral("ART_PRN_JOB_ID"), fromMenu));
    TdmArtPrnJob::Options one;
    one.open = true;
    // Giving an id narrows the object to that one job, and its two items come with it.
    one.jobId = fromDoc;
    TdmArtPrnJob job(*dm, one);
    EXPECT_EQ(job.quArtPrnJobItems().recordCount(), 2);
    job.SetPrinted(false);
    EXPECT_TRUE(selectAsOwner(sysFirma,
                              QStringLiteral("SELECT PRINTED_BY FROM ART_PRN_JOB WHERE ART_PRN_JOB_ID = :I"),
                              {{QStringLiteral("I"), fromDoc}})
                    .isNull());
    // Deleting the job takes its items.
    job.quArtPrnJob().deleteRecord();
    // Only the head was deleted. The items are looked up in another transaction, so this also
    // shows that the deletion is committed without a further call.
    EXPECT_TRUE(storedItems(fromDoc).empty());
}

// Follows the counts of a job into the rows a label form prints: a count of 3 must become three
// rows, numbered from 1 in REPEAT_COUNTER.
TEST_F(ArtPrnJobTest, EachLabelIsARowOfTheItemWithItsBarcode) {
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ARTIKKEL SET JOON_KOOD = '4740000000018' WHERE ART_ID = 'VIHIK'")});
    int id = 0;
    {
        TdmArtPrnJob job(*dm, newJob());
        job.AddItem(QStringLiteral("VIHIK"), QString(), 3);
        job.AddItem(QStringLiteral("RAAMAT"), QString(), 1);
        // Takes RAAMAT from 1 back to 0. The item stays out of the expected rows, so a count of
        // none must give no label.
        job.AddItem(QStringLiteral("RAAMAT"), QString(), -1);
        id = job.GetJobId();
    }
    TfmArtPrnJobPrinterData data(*dm);
    data.ArtPrnJobId = id;
    // OpenData finds the head and reports whether the job exists; the label rows come only with
    // OpenRead, so the order of the two calls matters. The argument 0 names no price list.
    ASSERT_TRUE(data.OpenData(0));
    EXPECT_EQ(data.DOKUMENDI_PAIS().value(QStringLiteral("ART_PRN_JOB_ID")).toInt(), id);
    data.OpenRead();
    zq::db::QueryDataSet& rows = data.DOKUMENDI_READ();
    QStringList got;
    for (rows.first(); !rows.eof(); rows.next())
        got << rows.value(QStringLiteral("ART_ID")).toString() + u':' +
                   rows.value(QStringLiteral("REPEAT_COUNTER")).toString() + u':' +
                   rows.value(QStringLiteral("JOON_KOOD")).toString();
    EXPECT_EQ(got,
              (QStringList{QStringLiteral("VIHIK:1:4740000000018"), QStringLiteral("VIHIK:2:4740000000018"),
                           QStringLiteral("VIHIK:3:4740000000018")}));
    data.CloseData();

    // A job that is gone has no head: nothing prints.
    TfmArtPrnJobPrinterData missing(*dm);
    missing.ArtPrnJobId = 987654;
    EXPECT_FALSE(missing.OpenData(0));
}

// A label's price: printed from a job, the sales price of today, which is
// the company's default price list's price for an item the list prices and
// the item's own sales price otherwise; printed for a price list, that
// list's price, for the list's items only. The price with VAT follows.
TEST_F(ArtPrnJobTest, ALabelsPriceComesFromThePriceList) {
    // Removes what could make prices depend on the demo data or on the day of the run: list 1
    // becomes the sole default, and validity dates and replacement lists are cleared. Old prices
    // of both items are deleted before the new ones go in. VIHIK then costs 2.5 in list 1 and 2 in
    // list 2, while RAAMAT is in neither and has 12.5 of its own.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = IIF(HK_ID = 1, 1, 0), VAL_KOOD = 'EUR', "
                        "HK_KASUTUSEL_ALATES = NULL, HK_KASUTUSEL_KUNI = NULL, ASENDUS_HK_ID = NULL, "
                        "ASENDUS_HK_ALATES = NULL"),
         QStringLiteral("DELETE FROM HK_RIDA WHERE ART_ID IN ('VIHIK', 'RAAMAT')"),
         QStringLiteral("INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND) VALUES (990001, 1, 'VIHIK', 2.5)"),
         QStringLiteral("INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND) VALUES (990002, 2, 'VIHIK', 2)"),
         QStringLiteral("UPDATE ARTIKKEL SET MYYGI_HIND = 12.5 WHERE ART_ID = 'RAAMAT'")});
    int id = 0;
    {
        TdmArtPrnJob job(*dm, newJob());
        job.AddItem(QStringLiteral("VIHIK"), QString(), 1);
        job.AddItem(QStringLiteral("RAAMAT"), QString(), 1);
        id = job.GetJobId();
    }
    // Without a list, VIHIK takes 2.5 from default list 1 and RAAMAT falls back to its own 12.5.
    // For list 2, VIHIK costs 2 and RAAMAT drops out, because that list does not price it.
    const struct {
        int hkId;
        QStringList expected; // item, price, price with VAT at the item's rate
    } cases[] = {
        {0, {QStringLiteral("VIHIK:2.5"), QStringLiteral("RAAMAT:12.5")}},
        {2, {QStringLiteral("VIHIK:2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hkId);
        TfmArtPrnJobPrinterData data(*dm);
        data.ArtPrnJobId = id;
        ASSERT_TRUE(data.OpenData(c.hkId));
        data.OpenRead();
        zq::db::QueryDataSet& rows = data.DOKUMENDI_READ();
        QStringList got;
        for (rows.first(); !rows.eof(); rows.next()) {
            // A missing or unreadable value counts as zero, so it shows up as a failed comparison
            // instead of stopping the loop.
            const zq::Decimal hind =
                zq::Decimal::fromVariant(rows.value(QStringLiteral("HIND"))).value_or(zq::Decimal());
            const double maar = zq::Decimal::fromVariant(rows.value(QStringLiteral("KM_MAAR")))
                                    .value_or(zq::Decimal())
                                    .toDouble();
            const double km = zq::Decimal::fromVariant(rows.value(QStringLiteral("HIND_KM")))
                                  .value_or(zq::Decimal())
                                  .toDouble();
            // The price with VAT is worked out again from the row's own rate and rounded to cents,
            // so the test does not fix the rate. At a rate of 24, for instance, 2.5 would have to
            // give 3.10. The tolerance of half a cent absorbs floating-point error.
            EXPECT_NEAR(km, std::round(hind.toDouble() * (1 + maar / 100) * 100) / 100, 0.005);
            // QString::number drops trailing zeros, so a price of 2.50 is compared as "2.5" and
            // 2.00 as "2".
            got << rows.value(QStringLiteral("ART_ID")).toString() + u':' + QString::number(hind.toDouble());
        }
        EXPECT_EQ(got, c.expected);
        data.CloseData();
    }
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

using zq::posting::print::ArtPrnJobPrintServices;
using zq::posting::print::LabelFormChoice;
using zq::util::DialogAnswer;

// The demo's label job printed through the demo's label form into a PDF.
class ArtPrnJobPrintTest : public ArtPrnJobTest, public zq::posting::print::TArtPrnJobAken {
protected:
    // The fixture is its own set of windows: printing calls back into the overrides below, which
    // record what was asked for instead of showing anything.
    ArtPrnJobPrintServices printServices() {
        ArtPrnJobPrintServices s{*dm};
        s.aken = this;
        return s;
    }
    void printReport(zq::report::Report& report) override {
        // The report goes to a PDF file in place of a printer. A failed export leaves the function
        // at the assertion, so the counter rises only for reports that were really written.
        ASSERT_TRUE(zq::report::TMyQrPdfExportFilter(pdf).Export(report));
        ++printed;
    }
    void showPreview(std::shared_ptr<zq::report::Report>,
                     std::shared_ptr<zq::printdata::TfmBaasPrinterData>) override {
        ++previewed;
    }
    bool chooseForm(zq::posting::print::TfmVormiValikPrinterData& data,
                    zq::posting::print::LabelFormPick& pick) override {
        ++chosen;
        // The choice is expected only when there are two forms, so a test that reaches this with
        // another number fails here.
        EXPECT_EQ(data.CountTrykiVormid(), 2);
        // Plays a user who picks the company's demo form and declines the preview; returning true
        // confirms the choice.
        pick.choice.central = false;
        pick.choice.formId = zq::posting::print::demo::kDemoLabelFormId;
        pick.preview = false;
        return true;
    }
    // Turns the exported PDF into an image and reads the barcodes from it, so the test checks what
    // a scanner would see and not just the form's contents.
    QStringList decoded() {
        QProcess render;
        const QString prefix = folder.file(QStringLiteral("sildid"));
        // With -singlefile only the first page is drawn, and the file is named prefix plus ".png"
        // with no page number. The barcode reader below counts on that name.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, prefix});
        EXPECT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0);
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--quiet"), QStringLiteral("--raw"), prefix + QStringLiteral(".png")});
        EXPECT_TRUE(zbar.waitForFinished(60000));
        // With --raw the reader prints the bare codes, one to a line; skipping empty parts drops
        // the piece after the last line break. If nothing was recognised the list is empty, and
        // the caller's comparison fails.
        return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The base classes are built before this initialiser runs, so folder can be used here although
    // SetUp has not been called yet.
    QString pdf = folder.file(QStringLiteral("sildid.pdf"));
    // These keep counting through a test: after two printings, printed is 2.
    int printed = 0, previewed = 0, chosen = 0;
};

TEST_F(ArtPrnJobPrintTest, TheDemoJobPrintsLabelsWhoseBarcodesScanAsTheItemsCodes) {
    // The test needs two external programs, so it is skipped where either is missing and does not
    // count as a failure.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "zbarimg or pdftoppm is not installed (scripts/install-deps.sh installs them)";
    // One label form: only the preview question is asked.
    LabelFormChoice remembered;
    // The answer No sends the job straight to printReport, without a preview.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite eelvaadet ka?"));
    ASSERT_TRUE(zq::posting::print::PrintArtPrnJob(printServices(), remembered, 0, 1, 0, 0));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(chosen, 0);
    // zbarimg reports a symbol it sees several times on one page once.
    QStringList codes = decoded();
    // Makes the check independent of how often the reader reports the repeated symbol; the number
    // of labels is checked from the PDF text, where the item name must occur three times.
    codes.removeDuplicates();
    EXPECT_EQ(codes, QStringList{QStringLiteral("4740000000063")});
    EXPECT_EQ(pdfText(pdf).count(QStringLiteral("Tahvlimarker")), 3) << pdfText(pdf).toStdString();

    // With a second form the choice is asked and remembered; the company's
    // chosen form prints.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                        "SELECT 3631, 22, 'Teine silt', VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = 3630")});
    // This time the question about a preview has no scripted answer left: chooseForm settles both
    // the form and the preview in one go.
    ASSERT_TRUE(zq::posting::print::PrintArtPrnJob(printServices(), remembered, 0, 1, 0, 0));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(printed, 2);
    // The choice is written back to the caller's variable, which is how it can be offered again
    // for a later printing.
    EXPECT_EQ(remembered.formId, zq::posting::print::demo::kDemoLabelFormId);
    EXPECT_FALSE(remembered.central);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(ArtPrnJobPrintTest, WithoutALabelFormNothingPrintsAndTheUserIsTold) {
    // Form class 22 is the one label forms are stored under, so after this the company has none
    // left to print with.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 22")});
    LabelFormChoice remembered;
    EXPECT_FALSE(zq::posting::print::PrintArtPrnJob(printServices(), remembered, 1, 1, 0, 0));
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Ühtegi trükivormi ei ole kirjeldatud")));
    // A job that is gone prints nothing, silently.
    EXPECT_FALSE(zq::posting::print::PrintArtPrnJob(printServices(), remembered, 1, 987654, 0, 0));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(LDokPrintTest, TheCompanyDemoScriptHoldsTheLabelFormTheCodeBuilds) {
    // Fetched as raw bytes, because the comparison below is with the form serialised by the code
    // and not with a form read back from the database.
    const QByteArray stored =
        selectAsOwner(sysFirma, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                      {{QStringLiteral("ID"), zq::posting::print::demo::kDemoLabelFormId}})
            .toByteArray();
    // The match is byte for byte, so a change to demoLabelForm or to the way forms are written
    // fails here until the demo script is generated again.
    EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::posting::print::demo::demoLabelForm()))
        << "run label_forms_demo_gen --sql schema/demo/company/data/demo_5110_label_form_layout.sql";
    EXPECT_EQ(zq::printforms::printFormStreamVersion(stored), 2) << "a barcode needs the second version";
}

} // namespace
} // namespace zq::test
