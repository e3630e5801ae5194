#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// What the summary of the partners' special prices is narrowed by; each
// empty value narrows nothing.
struct TEriHinnadKoondFilter {
    // The prices valid on this date.
    std::optional<QDate> seisuga;
    std::optional<int> partId;
    QString artId;
};

// Reads a filter from the typed texts: the date through the main data
// module's date normaliser, the partner as a whole number; a partner text
// that is no whole number or a date that is none is refused with an
// Estonian message (nothing is searched).
TEriHinnadKoondFilter readEriHinnadKoondFilter(zq::maindata::TdmMainData& dm, const QString& kuupaev,
                                               const QString& partner, const QString& artikkel);

// The special prices of every partner in one list, with their delivery
// terms joined, the item's and the partner's data, in a read-committed
// transaction of its own (record versions, no waiting) that is committed
// when the module goes.
class TdmEriHinnadKoond {
public:
    explicit TdmEriHinnadKoond(zq::maindata::TdmMainData& dm);
    ~TdmEriHinnadKoond();
    TdmEriHinnadKoond(const TdmEriHinnadKoond&) = delete;
    TdmEriHinnadKoond& operator=(const TdmEriHinnadKoond&) = delete;

    // Runs the summary again for the filter; every value is bound.
    void Open(const TEriHinnadKoondFilter& filter);
    zq::db::QueryDataSet& quKoond() { return *m_quKoond; }
    zq::db::Transaction& trKoond() { return *m_trKoond; }

private:
    zq::maindata::TdmMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trKoond;
    std::unique_ptr<zq::db::QueryDataSet> m_quKoond;
};

} // namespace zq::registers
