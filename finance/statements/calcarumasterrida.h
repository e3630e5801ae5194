#pragma once

#include "finance/statements/arumasterrida.h"
#include "finance/statements/calccontainer.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

namespace zq::db {
class Query;
}

namespace zq::statements {

class TCalcAruanne;
class TCalcAruRida;

// The range arguments of a sums fetch, as the run passes them.
struct SumsRanges {
    QString lepingAlates, lepingKuni;
    bool ainultMaaramataLeping = false;
    QString projektAlates, projektKuni;
    bool ainultMaaramataProjekt = false;
    QString objektAlates, objektKuni;
    bool ainultMaaramataObjekt = false;
    QString esitusValuuta;
};

// The periods of a sums fetch.
struct SumsPeriods {
    QDate algus, lopp;
    QDate vAlgus, vLopp;
    bool vordlus = false;
};

// The SQL of a line's sums and the values bound to it: every value from the
// description or the run is a parameter of this list, never text.
struct SumsSql {
    QStringList lines;
    QVariantMap params;
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// A statement line of a calculation: its description, its values and, for
// a grouped line, its detail rows (its TAruMaster side) in the order the
// sums query returned them.
class TCalcAruMasterRida : public TAruMasterRida {
public:
    explicit TCalcAruMasterRida(TCalcAruanne* owner);

    // --- display ------------------------------------------------------
    // 0 the number, 1 the text, 2..16 the column index - 1 (text columns
    // with their period tags replaced, others the formatted Sum value).
    QString GetColumnText(int index) const;
    QString GetCellText(int column) const override { return GetColumnText(column); }
    TAruRida* NewRida() override { return NewDetailRow(); }
    TAruRida* NewDetailRow();
    TCalcAruanne* GetCalcAruanne() const { return m_calc; }
    int GetDetailColumnCount() const;
    int ColumnCount() const override { return GetDetailColumnCount(); }
    QString GetDetailColumnTitle(int index, bool displayForm) const;
    QString GetTitleString(int column, int flag) const override {
        return GetDetailColumnTitle(column, flag != 0);
    }
    // The token shown at detail-grid position pos (0-based after the number
    // and the caption), 0 beyond the layout.
    int detailToken(int pos) const;
    // Loads the captions of the detail rows once (query: any query of the
    // company database; its text is replaced).
    void LoadGroupCaptions(zq::db::Query& query);

    QString GetPeriood() const override;
    QString GetVPeriood() const override;
    QString GetProjekt() const override;
    QString GetLeping() const override;
    QString GetObjekt() const override;
    QString GetAruTitle() const override;
    QString GetEsitusValuuta() const override;
    QString GetEsitusValuutaStr() const override;
    QString GetAlgusKuupStr() const override;
    QString GetLopuKuupStr() const override;
    QString GetVPAlgusKuupStr() const override;
    QString GetVPLopuKuupStr() const override;
    QString GetDetRidadeExpSummad() const override;

    // --- journal sums -------------------------------------------------
    bool NeedsLedgerSums() const;
    // One SELECT over KANDE_READ for the line; fills the values and, for a
    // grouped line, the detail rows.
    void FetchSums(zq::db::Query& query, const SumsPeriods& periods, const SumsRanges& ranges, int rateDay);
    SumsSql BuildSumsSql(const SumsPeriods& periods, const SumsRanges& ranges) const;
    void ReadGroupKey(zq::db::Query& query, TCalcAruRida& row) const;

    TCalcAruRida* detailRow(int index) const;
    bool captionsLoaded() const { return m_captionsLoaded; }

    TCalcMasterContainer values;

private:
    struct AmountKinds {
        bool bpk = false, tpk = false, val = false;
    };
    AmountKinds fetchedKinds() const;
    bool writesComparisonClose(const SumsPeriods& periods) const;
    void appendFilters(SumsSql& sql, const SumsRanges& ranges) const;
    void appendRanges(SumsSql& sql, const SumsRanges& ranges) const;
    void applyGrouping();

    TCalcAruanne* m_calc;
    bool m_captionsLoaded = false;
};

// Whether the sign filter keeps a detail row, and the line value after
// adding a detail value under it; other filter values raise
// "Ootamatu iEelmiselt väärtus".
bool KeepsGroupRow(const TCalcAruMasterRida& line, const TCalcAruRida& row);
double AddBySign(const TCalcAruMasterRida& line, double lineValue, double detailValue);

// Sets the named date parameter when the query has one of that name.
void SetDateParam(zq::db::Query& query, const QString& name, const QDate& date);

} // namespace zq::statements
