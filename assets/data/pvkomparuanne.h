#pragma once

#include "assets/data/pvamordiarvutus.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class DataSet;
class MemDataSet;
class QueryDataSet;
} // namespace zq::db

namespace zq::assets {

class TdmPohiVarad;

// Which of the two asset reports a frame fills.
enum class TPvAruandeLiik {
    Nimekiri,       // the components on the books at a date
    AmortPerioodil, // the depreciation of a period
};

// The frame of the fixed-assets reports: the report statement, the rows
// copied into memory with the depreciation not yet computed worked out in
// memory (nothing is written), the group and grand totals and the group
// filter of the detail rows.
//
// The pending depreciation is worked out once per row while the rows are
// copied, so that scrolling, filtering and printing never compute again;
// the computation is prepared once per opening of the report statement.
class TPvKompAruanne {
public:
    TPvKompAruanne(TdmPohiVarad& pohiVarad, TPvAruandeLiik liik);
    ~TPvKompAruanne();
    TPvKompAruanne(const TPvKompAruanne&) = delete;
    TPvKompAruanne& operator=(const TPvKompAruanne&) = delete;

    TPvAruandeLiik liik() const { return m_liik; }
    // The report statement (its parameters are bound, never spliced).
    static QString ReportSql(TPvAruandeLiik liik);
    // The money columns of the totals: those of the detail table the group
    // and grand totals add.
    QStringList RahaVeerud() const;
    // The parameter lines above the grid.
    QStringList ParamLines() const;

    // State the opener sets.
    QDate alatesKuup; // the period start (the period report only)
    QDate kuniKuup;   // the report date or the period end
    bool grupeeri = false;
    // The national currency of the day the report was made.
    const QString& esitusVal() const { return m_esitusVal; }

    // Sets the statement's parameters and forgets the prepared computation.
    void SetParams(zq::db::QueryDataSet& query);
    // The report statement has opened: copies its rows, with the pending
    // depreciation worked out, into the detail table, adds the totals and
    // closes the statement.
    void Taida(zq::db::DataSet& query);

    zq::db::MemDataSet& tamAruanne() { return *m_tamAruanne; }
    zq::db::MemDataSet& tamPvGrupidKokku() { return *m_tamPvGrupidKokku; }
    zq::db::MemDataSet& tamKoikKokku() { return *m_tamKoikKokku; }
    // Whether some detail row names a computed range.
    bool OnArvutuslik() const { return m_onArvutuslik; }
    // The computed range of the detail row (in view order) is shown in red:
    // it starts on or before the date computed already, which happens when
    // it starts at a change made after the last computation.
    bool OnPunane(int row) const;
    // Moving in the group table shows the components of the group.
    void GrupiFilter();

private:
    void defineDetail(zq::db::DataSet& query);
    static TKomponentArvutusse componentOf(zq::db::DataSet& query);
    void readAhead(zq::db::DataSet& query);
    void computeRow(zq::db::DataSet& query);
    void computeNimekiri(zq::db::DataSet& query, const TKomponentArvutusse& row);
    void computeAmortPer(zq::db::DataSet& query, const TKomponentArvutusse& row);
    // Runs the depreciation in memory over the range; false when nothing
    // was computed.
    bool arvuta(const TKomponentArvutusse& row, const QDate& until, TArvutusVahemik& range,
                TAmordiTulemus& out);
    void addTotals();

    TdmPohiVarad& m_pv;
    TPvAruandeLiik m_liik;
    QString m_esitusVal;
    TPvAmordiArvutus m_arvutus;
    bool m_prepared = false;
    bool m_loading = false;
    bool m_onArvutuslik = false;
    std::unique_ptr<zq::db::MemDataSet> m_tamAruanne;
    std::unique_ptr<zq::db::MemDataSet> m_tamPvGrupidKokku;
    std::unique_ptr<zq::db::MemDataSet> m_tamKoikKokku;
};

// The amount rounded to 4 places, ties to even.
double pvRound4(double value);

} // namespace zq::assets
