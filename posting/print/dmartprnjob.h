#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::posting::print {

// An item label print job: the head (ART_PRN_JOB) and its items with their
// label counts (ART_PRN_JOB_ITEMS joined with the item's name), on one
// read-committed transaction of the company database. Every post of the
// head and every post or delete of an item is committed at once (retaining)
// unless a batch is being added; a batch is committed by the window's save.
class TdmArtPrnJob : public QObject {
    Q_OBJECT
public:
    // jobId 0 lists all jobs (the job pick list); a new job gets a head row
    // with the title and the stock document when given.
    struct Options {
        bool open = false;
        int lDokHeadId = 0;
        QString title;
        bool newJob = false;
        int jobId = 0;
    };
    TdmArtPrnJob(zq::maindata::TdmMainData& mainData, const Options& options, QObject* owner = nullptr);
    ~TdmArtPrnJob() override;

    zq::db::QueryDataSet& quArtPrnJob() { return *m_head; }
    zq::db::QueryDataSet& quArtPrnJobItems() { return *m_items; }
    zq::db::DataSource& dsArtPrnJob() { return *m_dsHead; }
    zq::db::DataSource& dsArtPrnJobItems() { return *m_dsItems; }
    zq::db::Transaction& transaction() { return *m_tr; }

    int GetJobId() const;
    // Adds labels for an item: an item already in the job gets the quantity
    // added (a negative one lowers the count, never below 0; 0 changes
    // nothing); a new one starts at the quantity when above 0, else at 1.
    void AddItem(const QString& artId, const QString& artNimi, int qty);
    // One stock-document row: ART_ID, LISASTR as the name, KOGUS rounded.
    void AddFromRow(zq::db::DataSet& row);
    // Every row of the dataset as a batch; the dataset's row is kept.
    void AddFromDataSet(zq::db::DataSet& rows);
    void BeginBatch() { m_batch = true; }
    void EndBatch() { m_batch = false; }
    bool inBatch() const { return m_batch; }
    // Something was saved through this module.
    bool changed() const { return m_changed; }
    // Marks the job printed now (or clears the mark) and commits.
    void SetPrinted(bool printed);
    // Commits what was written, keeping the transaction open.
    void commitRetaining();
    void rollbackRetaining();

private:
    void installRules();
    void committed();

    zq::maindata::TdmMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_head;
    std::unique_ptr<zq::db::QueryDataSet> m_items;
    std::unique_ptr<zq::db::DataSource> m_dsHead;
    std::unique_ptr<zq::db::DataSource> m_dsItems;
    bool m_batch = false;
    bool m_changed = false;
};

} // namespace zq::posting::print
