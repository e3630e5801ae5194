/*
 * Opens the general and the company's list of stored report descriptions with the same statement
 * and turns the chosen row into a report object. Without a central database the general query is
 * created but never opened, and readCurrent refuses it like an empty list.
 */
#include "warehouse/reports/larulists.h"

#include "core/db/datasetmodel.h"
#include "core/util/error.h"
#include "warehouse/reports/aruannestore.h"
#include "warehouse/reports/aruparamdefs.h"

namespace zq::reports {

namespace {

// The chooser's columns, captioned as the description picker captions them.
void showChooserColumns(zq::db::DataSet& list) {
    zq::db::showGridColumns(list, {{"ARU_NIMI", "Aruande nimi"}, {"ARU_TIITEL", "Aruande tiitel"}});
}

} // namespace

TLAruLists::TLAruLists(zq::db::Database* central, zq::db::Database& company, AruTyyp type)
    : m_type(type)
    , m_firTr(company, zq::db::TransactionOptions::readCommittedReadOnly()) {
    const QString sql = lAruListSql(type);
    m_yld = std::make_unique<zq::db::QueryDataSet>();
    m_yld->setObjectName(QStringLiteral("quYldLAru"));
    if (central) {
        m_yldTr = std::make_unique<zq::db::Transaction>(*central,
                                                        zq::db::TransactionOptions::readCommittedReadOnly());
        m_yld->setTransaction(m_yldTr.get());
        m_yld->setSql(sql);
        m_yld->open();
        showChooserColumns(*m_yld);
    }
    m_fir = std::make_unique<zq::db::QueryDataSet>(m_firTr, sql);
    m_fir->setObjectName(QStringLiteral("quFirLAru"));
    m_fir->open();
    showChooserColumns(*m_fir);
    m_yldSource = std::make_unique<zq::db::DataSource>(m_yld.get());
    m_firSource = std::make_unique<zq::db::DataSource>(m_fir.get());
}

TLAruLists::~TLAruLists() {
    // The data sources point at the data sets, so they go first. The transactions are members and
    // end after this body, when the data sets using them are gone.
    m_yldSource.reset();
    m_firSource.reset();
    m_yld.reset();
    m_fir.reset();
}

std::unique_ptr<AruanneCore> TLAruLists::readCurrent(int listIndex) const {
    // Any index other than 0 means the company's list. The check below covers both an unopened
    // list and one without rows.
    zq::db::QueryDataSet* q = listIndex == 0 ? m_yld.get() : m_fir.get();
    if (!q || !q->isActive() || q->isEmpty())
        throw zq::util::EZQError(QStringLiteral("Puudub valitud aruanne"));
    return readAruanne(q->fieldByName(QStringLiteral("ARU_BIN")).value().toByteArray(), m_type);
}

} // namespace zq::reports
