/*
 * Builds the query and source pairs of a report run on one shared read-only transaction, hands
 * them out by level, and passes name lookups on to the functions given at construction.
 */
#include "warehouse/reports/dmlarudata.h"

#include "core/util/error.h"

namespace zq::reports {

TdmLaruData::TdmLaruData(zq::db::Database& dbFirma, NameResolver countryName, NameResolver cnUnit,
                         IdNameResolver itemAccountClass, QObject* owner)
    : QObject(owner)
    , m_countryName(std::move(countryName))
    , m_cnUnit(std::move(cnUnit))
    , m_itemAccountClass(std::move(itemAccountClass))
    , m_tr(dbFirma, zq::db::TransactionOptions::readCommittedReadOnly()) {
    setObjectName(QStringLiteral("dmLaruData"));
    for (int i = 0; i < kLevels; ++i) {
        auto* q = new zq::db::QueryDataSet(this);
        q->setObjectName(QStringLiteral("QU") + QString::number(i));
        q->setTransaction(&m_tr);
        q->setProperty("Tag", i);
        auto* ds = new zq::db::DataSource(q, this);
        ds->setObjectName(QStringLiteral("DS") + QString::number(i));
        ds->setProperty("Tag", i);
        m_queries[size_t(i)] = q;
        m_sources[size_t(i)] = ds;
    }
}

// Both kinds are children of this object, but QObject would delete them only in its own
// destructor, after the member m_tr has gone. Deleting them here keeps the transaction alive for
// them.
TdmLaruData::~TdmLaruData() {
    // The sources go before their queries, the queries before the
    // transaction they read in.
    for (zq::db::DataSource* ds : m_sources)
        delete ds;
    for (zq::db::QueryDataSet* q : m_queries)
        delete q;
}

zq::db::QueryDataSet& TdmLaruData::query(int level) const {
    // The check comes before the cast, since a negative level turned into size_t would be a huge
    // index. Level 10 raises with QU10 in the error.
    if (level < 0 || level >= kLevels)
        throw zq::util::EZQError(QStringLiteral("Out of bounds"), QStringLiteral("QU%1").arg(level));
    return *m_queries[size_t(level)];
}

zq::db::DataSource& TdmLaruData::source(int level) const {
    if (level < 0 || level >= kLevels)
        throw zq::util::EZQError(QStringLiteral("Out of bounds"), QStringLiteral("DS%1").arg(level));
    return *m_sources[size_t(level)];
}

QString TdmLaruData::GetRiikNimi(const QString& code, int) const {
    // Calling an empty std::function throws, so a resolver that was not given is answered with an
    // empty text here and in the two methods below.
    return m_countryName ? m_countryName(code) : QString();
}

QString TdmLaruData::GetKnYhik(const QString& cnCode) const {
    return m_cnUnit ? m_cnUnit(cnCode) : QString();
}

QString TdmLaruData::GetArtKontKlassNimi(int id) const {
    return m_itemAccountClass ? m_itemAccountClass(id) : QString();
}

} // namespace zq::reports
