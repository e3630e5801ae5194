#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace zq::reports {

// The data module of one report run: ten group queries QU0 .. QU9 on the
// company database, sharing the report's read transaction, and their data
// sources DS0 .. DS9. Position i carries i as its tag; the queries have no
// text of their own until the run gives them their statements.
class TdmLaruData : public QObject {
    Q_OBJECT
public:
    static constexpr int kLevels = 10;

    // countryName and cnUnit answer the country-group and CN-unit-group name
    // texts, itemAccountClass the item-class group's name by the class id
    // (the warehouse main data's); any may be empty (then those names stay
    // empty).
    using NameResolver = std::function<QString(const QString& code)>;
    using IdNameResolver = std::function<QString(int id)>;
    explicit TdmLaruData(zq::db::Database& dbFirma, NameResolver countryName = {}, NameResolver cnUnit = {},
                         IdNameResolver itemAccountClass = {}, QObject* owner = nullptr);
    ~TdmLaruData() override;

    zq::db::QueryDataSet& query(int level) const;
    zq::db::DataSource& source(int level) const;
    zq::db::Transaction& trAruanne() { return m_tr; }

    // The name of a country by its code, empty for an unknown code.
    QString GetRiikNimi(const QString& code, int flag) const;
    // The CN unit of measure of a CN code, empty for an unknown code.
    QString GetKnYhik(const QString& cnCode) const;
    // The name of an item account class by its id, empty when not known.
    QString GetArtKontKlassNimi(int id) const;

private:
    NameResolver m_countryName;
    NameResolver m_cnUnit;
    IdNameResolver m_itemAccountClass;
    zq::db::Transaction m_tr;
    std::array<zq::db::QueryDataSet*, kLevels> m_queries{};
    std::array<zq::db::DataSource*, kLevels> m_sources{};
};

} // namespace zq::reports
