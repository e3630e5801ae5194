#pragma once

class QString;

namespace zq::db {
class QueryDataSet;
}

namespace zq::payroll {
class TLihtValik;
}

namespace zq::payroll::ajalugu {

// The versions of a calculation card's or a payroll order's number, newest
// first, in the program's simple pick list. The payroll module owns it with
// the two history datasets and the place where the program lends its pick
// list (TTooPalkFirmaLaen<TLihtValik>); while none is lent nothing is chosen.
class TDokAjalugu {
public:
    TDokAjalugu(zq::db::QueryDataSet& kaardid, zq::db::QueryDataSet& orderid, TLihtValik* const& lihtValik);
    TDokAjalugu(const TDokAjalugu&) = delete;
    TDokAjalugu& operator=(const TDokAjalugu&) = delete;

    // The chosen version's id, 0 when none was chosen; the dataset is
    // closed again afterwards.
    int ValiKaardiVersioon(int palgaAkNr);
    int ValiPalgaOrderiVersioon(int orderiNr);

private:
    int vali(zq::db::QueryDataSet& ds, const char* param, int number, const QString& caption,
             const char* keyField, const char* section);

    zq::db::QueryDataSet& m_kaardid;
    zq::db::QueryDataSet& m_orderid;
    TLihtValik* const& m_lihtValik;
};

} // namespace zq::payroll::ajalugu
