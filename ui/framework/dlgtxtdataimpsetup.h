#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTableWidget;
class QTabWidget;

namespace zq::db {
class TEditBtn;
}

namespace zq::ui {

class TEHTextFileImp;

// The wizard that prepares a text import for a caller: the source (a file or
// the clipboard) with a preview of its first rows, the mapping of source
// columns to the caller's target columns and, when the caller asks, how
// existing records are treated. "&Go" writes "target=source" into each line
// of the target list (the source column's name, or its 0-based index when
// the mapping mode is not 0) and closes with OK. The reader stays the
// caller's and stays open.
class TdlgTxtDataImpSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 50;

    TdlgTxtDataImpSetup(QWidget* owner, const QString& caption, TEHTextFileImp* reader, QStringList* targets,
                        int* existenceCheck, bool* warnIfExists, bool* overwriteExisting, int mappingMode);

    void edSrcFileNameBtnClick();
    void edSrcFileNameChange();
    void cbFromClipboardClick();
    void bibSrcFileSetupClick();
    void bibMapClick();
    void bibUnMapClick();
    void btSeostaKoikClick();
    void OnPrevNextPageClick(bool forward);
    void APageControl1Change();
    void bFinishClick();

    void ClearPreview();
    void LoadPreview(int limit);
    // Failures pass on to the caller of this step.
    void OpenSource();
    void SetPage(int index);

private:
    QTabWidget* APageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    zq::db::TEditBtn* edSrcFileName = nullptr;
    QPushButton* bibSrcFileSetup = nullptr;
    QCheckBox* cbFromClipboard = nullptr;
    QTableWidget* SourceDataGrid = nullptr;
    QListWidget* lbSourceColumns = nullptr;
    QTableWidget* ColMappingsGrid = nullptr;
    QPushButton* bibMap = nullptr;
    QPushButton* bibUnMap = nullptr;
    QPushButton* btSeostaKoik = nullptr;
    QGroupBox* rgrExistenceCheck = nullptr;
    QRadioButton* rbKood = nullptr;
    QRadioButton* rbNimetus = nullptr;
    QCheckBox* bWarningIfExists = nullptr;
    QCheckBox* bOverWriteExisting = nullptr;
    QPushButton* btPrevPage = nullptr;
    QPushButton* btNextPage = nullptr;
    QPushButton* bFinish = nullptr;
    QPushButton* CancelBtn = nullptr;

    void build();
    QWidget* buildSourcePage();
    QWidget* buildMappingPage();
    QWidget* buildCheckPage();
    void setupTargets();
    int existenceChoice() const;

    TEHTextFileImp* m_reader = nullptr;
    QStringList* m_targets = nullptr;
    int m_mappingMode = 0;
    int* m_existenceCheck = nullptr;
    bool* m_warnIfExists = nullptr;
    bool* m_overwriteExisting = nullptr;
};

} // namespace zq::ui
