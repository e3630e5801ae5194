/*
 * Checks the export job over three linked in-memory datasets: how it climbs from a detail to its
 * masters, when its check lets an export start, and what a reset clears. The fixture opens the
 * datasets and links them through two data sources, and scripted dialogs collect the warnings in
 * place of real message boxes. A dataset's position in the job's entries is its level, so the
 * detail at 0 comes first.
 */
#include "ui/framework/export_job.h"

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zq::util;

namespace {

using zq::db::DataSource;
using zq::db::MemDataSet;
using zq::ui::TxtExportJob;

std::unique_ptr<MemDataSet> openDataSet(const QString& name) {
    auto ds = std::make_unique<MemDataSet>();
    ds->setObjectName(name);
    ds->addField(QStringLiteral("ID"), zq::db::FieldType::Integer, 0);
    ds->open();
    return ds;
}

// A detail under its master under a top: the three levels a document window
// registers.
class ExportJob : public ::testing::Test {
protected:
    void SetUp() override {
        topSource.setDataSet(top.get());
        masterSource.setDataSet(master.get());
        master->setMasterSource(&topSource);
        detail->setMasterSource(&masterSource);
    }
    std::unique_ptr<MemDataSet> top = openDataSet(QStringLiteral("top"));
    std::unique_ptr<MemDataSet> master = openDataSet(QStringLiteral("master"));
    std::unique_ptr<MemDataSet> detail = openDataSet(QStringLiteral("detail"));
    // Declared after the datasets and so destroyed before them. The scope likewise goes before the
    // dialogs object it refers to.
    DataSource topSource;
    DataSource masterSource;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

TEST_F(ExportJob, TheMasterChainFollowsTheChosenDataSetUpwards) {
    TxtExportJob job;
    job.entries().AddDataSet(detail.get(), QString(), true, true, false);
    // Cleared so that the flag found set below can only come from addMasterChain.
    job.setListChanged(false);
    job.addMasterChain(*detail);
    ASSERT_EQ(job.entries().count(), 3);
    EXPECT_EQ(job.entries().at(1).dataSet, master.get());
    EXPECT_EQ(job.entries().at(2).dataSet, top.get());
    EXPECT_TRUE(job.listChanged());
    // Without dialog lists the pair runs from the last entry to the first: three entries give (2,
    // 0).
    EXPECT_EQ(job.checkedLevels(nullptr), std::make_pair(2, 0));
}

TEST_F(ExportJob, AMasterLoopEndsTheChain) {
    DataSource detailSource(detail.get());
    top->setMasterSource(&detailSource); // top -> detail -> master -> top
    TxtExportJob job;
    job.entries().AddDataSet(detail.get(), QString(), true, true, false);
    job.addMasterChain(*detail);
    EXPECT_EQ(job.entries().count(), 3);
    // The link must be cut here, because detailSource is a local and ends before the fixture's top
    // does.
    top->setMasterSource(nullptr);
}

TEST_F(ExportJob, TheCheckWarnsWhenNothingCanBeExported) {
    struct Case {
        bool registerDetail;
        bool detailOpen;
        bool masterOpen;
        bool ok;
        bool resetAfter;
        const char* warning;
    };
    const Case cases[] = {
        {false, true, true, false, false, "Andmekogum valimata"},
        {true, true, true, true, false, nullptr},
        {true, false, true, true, true, nullptr}, // a partial list is built again next time
        {true, false, false, false, false, "Andmekogum valimata või tühi"},
    };
    for (const Case& c : cases) {
        TxtExportJob job;
        if (c.registerDetail) {
            job.entries().AddDataSet(detail.get(), QString(), true, true, false);
            job.entries().AddDataSet(master.get(), QString(), true, true, false);
        }
        // Both are opened again for each case, since an earlier case may have closed them.
        detail->open();
        master->open();
        if (!c.detailOpen)
            detail->close();
        if (!c.masterOpen)
            master->close();
        // The dialogs object gathers messages over the whole loop, so each case compares just what
        // was added after this count.
        const qsizetype before = dialogs.Messages().size();
        bool resetAfter = false;
        EXPECT_EQ(job.check(resetAfter), c.ok);
        EXPECT_EQ(resetAfter, c.resetAfter);
        EXPECT_EQ(dialogs.Messages().mid(before),
                  c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList());
    }
}

TEST_F(ExportJob, ResetForgetsTheGroupsAndTheRunFlagsButKeepsTheFolder) {
    TxtExportJob job;
    job.entries().AddDataSet(detail.get(), QString(), true, true, false);
    job.setDefaultFolder(QStringLiteral("/tmp/eksport"));
    job.setEmptyDetail(true);
    job.setResetAfterExport(true);
    job.setListChanged(false);
    // The reset clears emptyDetail, but resetAfterExport stays set along with the folder.
    job.reset();
    EXPECT_TRUE(job.entries().isEmpty());
    EXPECT_TRUE(job.listChanged());
    EXPECT_FALSE(job.emptyDetail());
    EXPECT_TRUE(job.resetAfterExport());
    EXPECT_EQ(job.defaultFolder(), QStringLiteral("/tmp/eksport"));
}

} // namespace
