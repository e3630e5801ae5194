#pragma once

#include "ui/designer/designerfieldlist.h"
#include "ui/designer/designsnapshot.h"

#include <QWidget>

#include <deque>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QToolBar;

namespace zq::report {
class PreparedReport;
class Report;
class ReportBand;
} // namespace zq::report

namespace zq::designer {

class TDesignSurface;
class TDesignerPropertyGrid;
class TDesignerFieldList;

// Where the designer saves: the form's own store ("&Salvesta"), a file, the
// central ("üldine") and the company database. The window's opener gives
// it; a window without one offers no saving and closes without asking.
class TDesignerSaveTargets {
public:
    virtual ~TDesignerSaveTargets() = default;
    virtual void save() = 0;
    virtual void saveToFile() = 0;
    virtual void saveToCentralDb() = 0;
    virtual void saveToCompanyDb() = 0;
};

// The save commands the designer offers for its targets: "&Salvesta" alone,
// or also those under "Salvesta nimega".
enum class DesignerSaveCommands { OwnStore, OwnStoreAndSaveAs };

// The print-form designer: a child window of the main window with the
// design surface (bands, elements), the element palette, the band tools,
// the property grid, the print-data module's fields and the preview
// through the report engine. All its commands sit under one menu
// "Trükivorm", which the main window shows while the designer is active.
// The window owns the report it edits; the print-data module's datasets
// are given to it (and outlive it).
class TReportDesignerForm_e_pas : public QWidget {
    Q_OBJECT
public:
    // Undo keeps this many steps.
    static constexpr int kUndoLevels = 3;

    explicit TReportDesignerForm_e_pas(
        QWidget* parent = nullptr, TDesignerSaveTargets* targets = nullptr,
        DesignerSaveCommands commands = DesignerSaveCommands::OwnStoreAndSaveAs);
    ~TReportDesignerForm_e_pas() override;

    zq::report::Report& report() const { return *m_report; }
    // Takes another layout (a loaded form); the undo steps are dropped and
    // the form counts as unchanged.
    void setReport(std::unique_ptr<zq::report::Report> report);
    void setDataSets(std::vector<DesignerDataSet> sets);
    // The dataset whose rows the preview's detail band walks (empty: the
    // first one given).
    void setMasterDataSet(const QString& name) { m_masterDataSet = name; }
    const std::vector<DesignerDataSet>& dataSets() const { return m_dataSets; }

    QString formName() const;
    void setFormName(const QString& name);
    bool isModified() const { return m_modified; }
    void setModified(bool on);

    // --- commands ------------------------------------------------------
    zq::report::ReportBand* addBand(zq::report::BandType type);
    void removeCurrentBand();
    // Moves the current band one place up (-1) or down (+1) in the list.
    void moveCurrentBand(int step);
    void SelectAllSpeedButtonClick();
    void undo();
    bool canUndo() const { return !m_undo.empty(); }
    // The preview of the form over the print-data module's rows.
    void preview();
    // The print dialog over the preview's pages.
    void print();
    // The same pages without a window (tests and the PDF of a layout).
    std::shared_ptr<zq::report::PreparedReport> preparePreview();

Q_SIGNALS:
    void modifiedChanged(bool modified);

protected:
    void closeEvent(QCloseEvent* e) override;

    QLineEdit* edVormiNimi = nullptr;

private:
    // --- parts ---------------------------------------------------------
    QMenuBar* MainMenu = nullptr;
    QMenu* mnuTrykivorm = nullptr;
    QMenu* mnuFail = nullptr;
    QMenu* mnuSalvestaNimega = nullptr;
    QAction* actSalvesta = nullptr;
    QAction* actFaili = nullptr;
    QAction* actYldisesse = nullptr;
    QAction* actFirma = nullptr;
    QAction* actVaata = nullptr;
    QAction* actTryki = nullptr;
    QAction* actValja = nullptr;
    QAction* actUndo = nullptr;
    QAction* actKustuta = nullptr;
    QAction* actTagaplaanile = nullptr;
    QAction* actEsiplaanile = nullptr;
    QAction* actAruandeValikud = nullptr;
    QToolBar* tbElemendid = nullptr;
    QAction* actTekst = nullptr;
    QAction* actAndmevali = nullptr;
    QAction* actAvaldis = nullptr;
    QAction* actSysteemiandmed = nullptr;
    QAction* actJoon = nullptr;
    QAction* actKast = nullptr;
    QAction* actPilt = nullptr;
    QAction* actJoonkood = nullptr;
    QAction* SelectAllSpeedButton = nullptr;
    QToolBar* tbRibad = nullptr;
    QComboBox* cbRibaTyyp = nullptr;
    QAction* actLisaRiba = nullptr;
    QAction* actEemaldaRiba = nullptr;
    QAction* actRibaYles = nullptr;
    QAction* actRibaAlla = nullptr;
    TDesignSurface* surface = nullptr;
    QScrollArea* surfaceScroll = nullptr;
    TDesignerPropertyGrid* propertyGrid = nullptr;
    TDesignerFieldList* fieldList = nullptr;

    void SaveToDefault();
    void SaveToFile();
    void SaveToCentralDb();
    void SaveToCompanyDb();
    void buildMenus();
    void buildToolBars();
    void buildLayout();
    void pushUndo();
    void changedByUser();
    void showSelectionProperties();
    void placePending(zq::report::ElementType type, zq::report::ShapeKind shape = {});
    void bringSelection(bool toFront);
    void updateActions();

    std::unique_ptr<zq::report::Report> m_report;
    std::vector<DesignerDataSet> m_dataSets;
    QString m_masterDataSet;
    std::deque<ReportSnapshot> m_undo;
    TDesignerSaveTargets* m_targets = nullptr;
    DesignerSaveCommands m_saveCommands;
    bool m_modified = false;
};

// The band types the band tool offers, in its order, with their Estonian
// names.
struct BandChoice {
    zq::report::BandType type;
    bool group;
    const char* caption;
};
const std::vector<BandChoice>& bandChoices();

} // namespace zq::designer
