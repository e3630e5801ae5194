#pragma once

#include "ui/framework/fmmdibaas.h"

#include <QPointer>
#include <QSize>

#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QPoint;
class QTableWidget;

namespace zq::statements {

class TAruMaster;
class TdmKujuAru;
class TKujuAruSession;

// A calculated financial statement, or the detail rows of one grouped line
// of it, as a grid: the lines with their bold and italic texts, the Sum
// columns right-aligned (a text starting with an apostrophe left-aligned,
// without it). A double click on a grouped line of the statement opens a
// window on its detail rows. The window calculates nothing itself.
class TfmKujuAruVorm : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // The statement window (no detail list) owns the module and keeps the
    // session it was calculated in; a detail window shows the list of a line
    // of the module's statement and owns neither.
    TfmKujuAruVorm(zq::ui::TWindowServices& services, QWidget* owner, TAruMaster* detailList,
                   TdmKujuAru* module, std::shared_ptr<TKujuAruSession> session = {});
    ~TfmKujuAruVorm() override;

    void FillGrid();
    // Opens the detail window of the statement's visible line (0-based) when
    // the line is grouped; null otherwise or in a detail window.
    TfmKujuAruVorm* OpenLineDetails(int visibleIndex);
    void StringGrid1DblClick(int row);
    // A right-button release without modifiers over a line's cell (viewport
    // position) remembers its text and, when it has one, opens popGrid.
    void StringGrid1MouseUp(const QPoint& position);
    // "Kopeeri lahtri sisu lõikelauale": the remembered text to the clipboard.
    void mnuCopyCellValueClick();
    // The shown list as tab-separated UTF-8 text to the clipboard or a file
    // (appended when asked): with all sums or the statement's default detail
    // sums, with or without the detail rows of its grouped lines.
    void Export(bool toClipboard, const QString& fileName, bool allSums, bool details, bool append);
    // "Kopeeri lõikelauale": the lines with all their columns, no detail rows.
    void Ekspordi1Click();
    // "Ekspordi...": the destination, then (on the statement) whether the
    // grouped lines' detail rows go too and with which sums.
    void Ekspordi2Click();

    bool CanPrint() override;
    // The print setup with the portrait layout, or the landscape one for
    // more than eight columns; null when cancelled.
    zq::ui::TfmBaasQReport* CreateReport() override;

    // The last answers to the export questions, for the program run: they
    // are the next questions' default buttons.
    struct ExportAnswers {
        bool details = false;
        bool allSums = false;
    };
    static ExportAnswers& lastExportAnswers();

    TAruMaster& shown() const { return *m_shown; }
    TdmKujuAru* module() const { return m_module; }
    bool showsStatement() const { return m_ownsModule; }
    const std::vector<QPointer<TfmKujuAruVorm>>& detailWindows() const { return m_details; }
    // The size that shows the shown columns and the first lines.
    QSize sizeHint() const override;

private:
    QLabel* lbPeriood = nullptr;
    QLabel* lbVPeriood = nullptr;
    QLabel* lbLeping = nullptr;
    QLabel* lbProjekt = nullptr;
    QLabel* lbObjekt = nullptr;
    QLabel* lbEsitusVal = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QAction* Ekspordi2 = nullptr;
    QMenu* popGrid = nullptr;
    QAction* mnuCopyCellValue = nullptr;
    QString m_cellText;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void buildLayout();
    static QStringList columnCaptions(QStringList titles);
    void fitToColumns();
    QSize m_fittedSize;

    TAruMaster* m_shown = nullptr;
    TdmKujuAru* m_module = nullptr;
    bool m_ownsModule = false;
    std::shared_ptr<TKujuAruSession> m_session;
    std::vector<QPointer<TfmKujuAruVorm>> m_details;
};

} // namespace zq::statements
