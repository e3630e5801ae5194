// Item label print jobs: what a stock document's rows make of a job, how
// the job is saved and marked printed, and the label rows it prints.
#include "tests/warehouse/print/ldok_print_fixture.h"

#include "core/db/memdataset.h"
#include "warehouse/print/dmartprnjob.h"
#include "warehouse/print/fmartprnjobprinterdata.h"

#include <map>

namespace zq::test {
namespace {

using zq::printdata::TdmArtPrnJob;
using zq::printdata::TfmArtPrnJobPrinterData;

struct DocRow {
    const char* artId;
    double kogus;
};

// LISASTR is declared but left unset, so the rows carry null there. The cursor stays on the last
// row posted.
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
    // Reads in its own transaction, so a job's work shows up here after it is committed.
    // Quantities are added per item, so an item stored in two rows would appear as one total.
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
    // With the default arguments the job belongs to no document, which the database shows as a
    // null L_DOK_HEAD_ID.
    TdmArtPrnJob::Options newJob(int lDokHeadId = 0, const QString& title = {}) {
        TdmArtPrnJob::Options o;
        o.open = true;
        o.newJob = true;
        o.lDokHeadId = lDokHeadId;
        o.title = title;
        return o;
    }
};

// Each case runs a fresh job through AddFromDataSet() and compares the stored counts. The counts
// are whole and cumulative: 2 and 3.4 of VIHIK end as 5, and 2 followed by -5 stops at 0 with the
// item's row still stored.
TEST_F(ArtPrnJobTest, DocumentRowsBecomeLabelCounts) {
    struct Case {
        const char* what;
        std::vector<DocRow> rows;
        std::map<QString, int> expected;
    };
    const Case cases[] = {
        {"quantity 3 gives three labels", {{"VIHIK", 3}}, {{QStringLiteral("VIHIK"), 3}}},
        {"a new item with quantity 0 starts at one label", {{"VIHIK", 0}}, {{QStringLiteral("VIHIK"), 1}}},
        {"quantity 0 for an item in the job changes nothing",
         {{"VIHIK", 2}, {"VIHIK", 0}},
         {{QStringLiteral("VIHIK"), 2}}},
        {"an item repeated in the document is summed",
         {{"VIHIK", 2}, {"RAAMAT", 1}, {"VIHIK", 3.4}},
         {{QStringLiteral("VIHIK"), 5}, {QStringLiteral("RAAMAT"), 1}}},
        {"a negative quantity lowers the count", {{"VIHIK", 5}, {"VIHIK", -2}}, {{QStringLiteral("VIHIK"), 3}}},
        {"but never below none", {{"VIHIK", 2}, {"VIHIK", -5}}, {{QStringLiteral("VIHIK"), 0}}},
        {"a row without an item adds nothing", {{"  ", 4}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TdmArtPrnJob job(*dm, newJob(0, QStringLiteral("Sildid")));
        auto rows = docRows(c.rows);
        // Starting on the last row gives the recNo() check below its meaning: the job has to walk
        // through the rows and then put the cursor back, and recNo() counts from one.
        rows->last();
        job.AddFromDataSet(*rows);
        EXPECT_EQ(rows->recNo(), int(c.rows.size())); // the caller's row is kept
        EXPECT_FALSE(job.changed()) << "a batch is saved by the window";
        // storedItems() reads through another transaction and would find nothing before this
        // commit. The retaining form keeps the job's transaction going, so its id can still be
        // asked for.
        job.commitRetaining();
        const int id = job.GetJobId();
        if (c.expected.empty())
            EXPECT_EQ(id, 0) << "nothing was added, so no job was made";
        else
            EXPECT_EQ(storedItems(id), c.expected);
    }
}

// Two jobs are made, one from a document and one bare. The stored heads are then compared with
// what each job was given, and the first job is reopened, unmarked and deleted.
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
        // AddItem() raises the changed flag, unlike AddFromDataSet() in the test above.
        EXPECT_TRUE(job.changed());
        // The item's name must be on the current row although the test handed over no more than
        // the item's id and a count.
        EXPECT_EQ(job.quArtPrnJobItems().value(QStringLiteral("ART_NIMI")).toString().isEmpty(), false);
        // An unsaved description goes with the mark.
        job.quArtPrnJob().edit();
        // The edit is not posted here; SetPrinted() has to take it along, which the stored title
        // proves further down.
        job.quArtPrnJob().setValue(QStringLiteral("ART_PRN_JOB_TITLE"), QStringLiteral("Arve S-1 sildid"));
        job.SetPrinted(true);
    }
    {
        TdmArtPrnJob job(*dm, newJob());
        // Posting the new head is enough to give the job an id, with no item added.
        job.quArtPrnJob().post();
        fromMenu = job.GetJobId();
    }
    zq::db::Transaction tr(sysFirma);
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT ART_PRN_JOB_ID, ART_PRN_JOB_TITLE, L_DOK_HEAD_ID, MADE, MADE_BY, "
                                       "PRINTED, PRINTED_BY FROM ART_PRN_JOB ORDER BY ART_PRN_JOB_ID"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), fromDoc);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Arve S-1 sildid"));
    EXPECT_EQ(q.value(2).toInt(), docId);
    EXPECT_TRUE(q.value(3).toDateTime().isValid());
    EXPECT_FALSE(q.value(4).toString().trimmed().isEmpty());
    EXPECT_TRUE(q.value(5).toDateTime().isValid());
    EXPECT_FALSE(q.value(6).toString().trimmed().isEmpty());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), fromMenu);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_TRUE(q.value(6).isNull());
    tr.commit();
    EXPECT_EQ(storedItems(fromDoc), (std::map<QString, int>{{QStringLiteral("VIHIK"), 2}, {QStringLiteral("RAAMAT"), 1}}));

    // Clearing the mark clears who printed; the list of all jobs has both.
    TdmArtPrnJob::Options all;
    // With neither newJob nor jobId set the module opens the whole list; with a jobId, as below,
    // it opens that job and its items.
    all.open = true;
    TdmArtPrnJob list(*dm, all);
    EXPECT_EQ(list.quArtPrnJob().recordCount(), 2);
    TdmArtPrnJob::Options one;
    one.open = true;
    one.jobId = fromDoc;
    TdmArtPrnJob job(*dm, one);
    EXPECT_EQ(job.quArtPrnJobItems().recordCount(), 2);
    job.SetPrinted(false);
    EXPECT_TRUE(selectAsOwner(sysFirma, QStringLiteral("SELECT PRINTED_BY FROM ART_PRN_JOB WHERE ART_PRN_JOB_ID = :I"),
                              {{QStringLiteral("I"), fromDoc}})
                    .isNull());
    // Deleting the job takes its items.
    job.quArtPrnJob().deleteRecord();
    EXPECT_TRUE(storedItems(fromDoc).empty());
}

TEST_F(ArtPrnJobTest, EachLabelIsARowOfTheItemWithItsBarcode) {
    // The barcode is set before the data is opened, as the label rows show the item's JOON_KOOD.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE ARTIKKEL SET JOON_KOOD = '4740000000018' WHERE ART_ID = 'VIHIK'")});
    int id = 0;
    {
        TdmArtPrnJob job(*dm, newJob());
        job.AddItem(QStringLiteral("VIHIK"), QString(), 3);
        job.AddItem(QStringLiteral("RAAMAT"), QString(), 1);
        // One and minus one leave RAAMAT with a count of 0, so it yields no label row and the
        // expected list names VIHIK alone.
        job.AddItem(QStringLiteral("RAAMAT"), QString(), -1);
        id = job.GetJobId();
    }
    TfmArtPrnJobPrinterData data(*dm);
    data.ArtPrnJobId = id;
    // The head is opened first and the label rows after it, and OpenData() answers whether a head
    // was found.
    ASSERT_TRUE(data.OpenData(0));
    EXPECT_EQ(data.DOKUMENDI_PAIS().value(QStringLiteral("ART_PRN_JOB_ID")).toInt(), id);
    data.OpenRead();
    zq::db::QueryDataSet& rows = data.DOKUMENDI_READ();
    QStringList got;
    for (rows.first(); !rows.eof(); rows.next())
        got << rows.value(QStringLiteral("ART_ID")).toString() + u':' +
                   rows.value(QStringLiteral("REPEAT_COUNTER")).toString() + u':' +
                   rows.value(QStringLiteral("JOON_KOOD")).toString();
    // A count of 3 becomes three rows, with REPEAT_COUNTER running from 1 to 3 and the same
    // barcode.
    EXPECT_EQ(got, (QStringList{QStringLiteral("VIHIK:1:4740000000018"), QStringLiteral("VIHIK:2:4740000000018"),
                                QStringLiteral("VIHIK:3:4740000000018")}));
    data.CloseData();

    // A job that is gone has no head: nothing prints.
    TfmArtPrnJobPrinterData missing(*dm);
    missing.ArtPrnJobId = 987654;
    EXPECT_FALSE(missing.OpenData(0));
}

} // namespace
} // namespace zq::test
