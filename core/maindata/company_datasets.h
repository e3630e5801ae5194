#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace zq::db {
class QueryDataSet;
}

namespace zq::maindata {

class TdmMainData;

// The datasets of a data module that read through the open company's
// base-data transaction: each is put on that transaction when a company
// opens and taken off it, closed, before the company closes (also when a
// handler refuses to close). The module calls companyOpened and
// companyClosing from its handlers of the main data module's signals.
class TCompanyDataSets {
public:
    explicit TCompanyDataSets(TdmMainData& dm)
        : m_dm(dm) {}

    // Makes the dataset in member, on the base-data transaction at once when
    // a company is open.
    zq::db::QueryDataSet& add(std::unique_ptr<zq::db::QueryDataSet>& member, const QString& sql);
    void companyOpened();
    void companyClosing();

private:
    TdmMainData& m_dm;
    std::vector<zq::db::QueryDataSet*> m_dataSets;
};

} // namespace zq::maindata
