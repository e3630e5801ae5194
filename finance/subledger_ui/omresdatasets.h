#pragma once

#include <memory>
#include <vector>

namespace zq::db {
class MemDataSet;
}

namespace zq::subledger {

class TdmOMResBaas;
struct OResRefRida;

// The three levels of an open-item ledger as datasets for the grids and the
// text export: the partners (dsAruPais), their totals per currency
// (dsAruPaisKokku), the current partner's rows (dsAruRead) and, over a
// by-reference module, the partner's invoice references (dsRefRead). The ledger
// module keeps its levels as rows; these tables copy them for display and
// carry the captions, widths and alignments of the columns.
class TOMResDataSets {
public:
    TOMResDataSets();
    ~TOMResDataSets();
    TOMResDataSets(const TOMResDataSets&) = delete;
    TOMResDataSets& operator=(const TOMResDataSets&) = delete;

    // Partner level and totals from the module (its partner cursor stays).
    void fillPais(const TdmOMResBaas& m);
    // The rows of the module's current partner (and reference).
    void fillRead(const TdmOMResBaas& m);
    // The references of the current partner of a by-reference module.
    void fillRef(const std::vector<OResRefRida>& rows, int index);
    void clear();

    zq::db::MemDataSet& dsAruPais() { return *m_pais; }
    zq::db::MemDataSet& dsAruRead() { return *m_read; }
    zq::db::MemDataSet& dsAruPaisKokku() { return *m_kokku; }
    zq::db::MemDataSet& dsRefRead() { return *m_ref; }

private:
    std::unique_ptr<zq::db::MemDataSet> m_pais;
    std::unique_ptr<zq::db::MemDataSet> m_read;
    std::unique_ptr<zq::db::MemDataSet> m_kokku;
    std::unique_ptr<zq::db::MemDataSet> m_ref;
};

} // namespace zq::subledger
