#pragma once

#include "core/db/ui/hdbnavigator.h"
#include "registers/artikkel_page.h"
#include "registers/artikkel_propspage_grid.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zq::db {
class DataSource;
class QueryDataSet;
} // namespace zq::db
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::artvar {
class TdmArtVar;
}

namespace zq::registers {

// The item card's page "Li&saomadused": the item's property values, for a
// variant also its base item's (drawn in italics, not changed here). One
// column "Väärtus" types and shows the value of the row's kind.
class TArtikkelLisaomadusedPage : public TArtikkelCardPage, private TArtVarGridCells {
    Q_OBJECT
public:
    TArtikkelLisaomadusedPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& ladu,
                              QWidget* parent);

    // Opens the values the first time the page is shown.
    void pageShown() override;
    QString pageCaption() const override;
    // "Lisa": a new row and the type picker for the item; no type chosen
    // leaves no row.
    void AddArtVarValue();
    void dbnArtVarValues1BeforeAction(zq::db::TNavigateBtn button, bool& doAction);
    void ArtVarValuesGridEditButtonClick(const QString& fieldName);
    void dsArtVarValuesDataChange();
    // A row of another item (the base item's) is drawn in italics.
    bool ArtVarValuesGridDrawColumnCell(int row) const;

private:
    bool hasButton(const QString& fieldName) const override;
    QStringList pickList(const QString& fieldName) const override;
    void onButton(const QString& fieldName) override { ArtVarValuesGridEditButtonClick(fieldName); }
    bool italicRow(zq::db::DataSet& /*ds*/, int row) const override {
        return ArtVarValuesGridDrawColumnCell(row);
    }
    bool chooseType();
    zq::ledger::artvar::TdmArtVar& m_artVar;
    zq::db::DataSource* dsArtVarValues = nullptr;
    zq::db::THDBNavigator* dbnArtVarValues1 = nullptr;
    TArtVarGrid* ArtVarValuesGrid = nullptr;
};

// The uses and choice values of one scope as a group, a subgroup or a base
// item sees them: the sub-pages "Omadused" (the uses, with their origin)
// and "Omaduse väärtuste variandid" (the choice values of the selected use's
// type). Rows of a wider scope are refused by the data module.
class TArtVarScopePage : public TArtikkelCardPage {
    Q_OBJECT
public:
    TArtVarScopePage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& ladu,
                     zq::db::QueryDataSet& uses, zq::db::QueryDataSet& values, QWidget* parent);
    ~TArtVarScopePage() override;

    // Opens the uses (and the values with them) when not open.
    void pageShown() override;
    QString pageCaption() const override;
    // The navigator's "+": a new use whose type the picker chooses; the row
    // is posted when one was chosen, else cancelled.
    void dbnArtVarUseBeforeAction(zq::db::TNavigateBtn button, bool& doAction);
    void ArtVarUseGridEditButtonClick(const QString& fieldName);
    void ArtVarVarGridEditButtonClick(const QString& fieldName);
    void btPriorClick();
    void btNextClick();

protected:
    // The grids' edit buttons: "Omadused" the type and the scope's items,
    // "Omaduse väärtuste variandid" the scope's items.
    virtual bool useHasButton(const QString& fieldName) const;
    virtual bool varHasButton(const QString& fieldName) const;
    void usesChanged();
    zq::db::QueryDataSet& m_uses;
    zq::db::QueryDataSet& m_values;
    QTabWidget* pcArtVar = nullptr;
    zq::db::DataSource* dsUses = nullptr;
    zq::db::DataSource* dsValues = nullptr;
    zq::db::THDBNavigator* dbnArtVarUse = nullptr;
    zq::db::THDBNavigator* dbnArtVarVar = nullptr;
    TArtVarGrid* ArtVarUseGrid = nullptr;
    TArtVarGrid* ArtVarVarGrid = nullptr;
    QLabel* lbArtVarTyyp = nullptr;
    QPushButton* btPrior = nullptr;
    QPushButton* btNext = nullptr;

private:
    class TUseCells;
    class TVarCells;
    std::unique_ptr<TUseCells> m_useCells;
    std::unique_ptr<TVarCells> m_varCells;
};

// The item card's page "&Artiklite lisaomadused" of a base item: the uses
// and choice values its variants get.
class TArtikkelVarOmadusedPage : public TArtVarScopePage {
    Q_OBJECT
public:
    TArtikkelVarOmadusedPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& ladu,
                             QWidget* parent);

    QString pageCaption() const override;
    void dbnBaasArtVarUseBeforeAction(zq::db::TNavigateBtn button, bool& doAction) {
        dbnArtVarUseBeforeAction(button, doAction);
    }

protected:
    // A base item's uses pick their type; its values their choice value.
    bool useHasButton(const QString& fieldName) const override;
    bool varHasButton(const QString& fieldName) const override;
};

} // namespace zq::registers
