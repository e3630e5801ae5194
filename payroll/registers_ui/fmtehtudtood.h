#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

namespace zq::payroll {

class TdmTooPalkFirma;

// The done work of the payroll periods, typed in the grid: "Tehtud
// tööühikud" (work units) and "Tehtud tooted" (product units). Both filter
// by a person (or a class), by periods and by units.
class TfmTehtudTooList : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

protected:
    // table: the list's table, unitColumn its unit, unitLookup the unit
    // filter's look-up kind.
    TfmTehtudTooList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, zq::db::QueryDataSet& ds,
                     const QString& table, const QString& unitColumn, const QString& unitFilterName,
                     int unitLookup, QWidget* owner);
    ~TfmTehtudTooList() override;

private:
    zq::db::QueryDataSet& m_ds;
    QString m_table;
};

class TfmTehtudTooYhikud : public TfmTehtudTooList {
    Q_OBJECT
public:
    TfmTehtudTooYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
};

class TfmTehtudTooted : public TfmTehtudTooList {
    Q_OBJECT
public:
    TfmTehtudTooted(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
};

} // namespace zq::payroll
