/*
 * Extends the screen-form editor with two nested selections, a table and a column inside it. Each
 * level has its own current index, modified flag and matching Show, Store and AskSave methods. The
 * base editor's update, commit and display steps are overridden, so the extra controls take part
 * in them.
 */
#pragma once

#include "ui/framework/fmdokformdesc.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zq::ui {

class TfrGridiColumn;
class TGridColDesc;
class TGridDesc;

// The screen-form editor with the row tables of the description: the
// table's head and SQL, and its columns (added, removed, moved). Tables
// themselves come from the document kind's built-in layout or a stored
// description; there is no command to add or remove one.
class TfmDokFormDesc1 : public TfmDokFormDesc {
    Q_OBJECT
public:
    void UpdateButtons() override;
    void CommitEdits() override;
    void ShowDescription() override;

    void ShowGrid(int index);
    void StoreGrid(int index);
    bool AskSaveGrid();
    void RefreshGridList();
    void ShowColumn(int index);
    void StoreColumn(int index);
    bool AskSaveColumn();
    void RefreshColumnList();

    // The reference is modifiable, so a caller can change the descriptions in place without
    // passing through StoreGrid or StoreColumn.
    TDocFormDescGrids& Grids();
    bool isGridModified() const { return m_gridModified; }
    bool isColumnModified() const { return m_columnModified; }
    int currentGridIndex() const { return m_currentGrid; }
    int currentColumnIndex() const { return m_currentColumn; }

protected:
    // Protected, so the editor can only be created as part of a derived class.
    TfmDokFormDesc1(TFormDescEditorServices& services, QWidget* owner);

    void gridLineClicked(int row);
    void columnLineClicked(int row);
    void selectGridNamed(const QString& name);
    void selectColumnLike(const QString& fieldName);

private:
    TfrGridiColumn* frGridiColumn1 = nullptr;

    QLabel* lbTabelid = nullptr;
    QListWidget* lbGrids = nullptr;
    QListWidget* lbGridCols = nullptr;
    QToolButton* btNewVar = nullptr;
    QToolButton* btDelVar = nullptr;
    QToolButton* btVarUp = nullptr;
    QToolButton* btVarDown = nullptr;
    QLineEdit* edGridName = nullptr;
    QLineEdit* edTableCaption = nullptr;
    QLineEdit* edDepName = nullptr;
    QCheckBox* cbGridEnabled = nullptr;
    QCheckBox* cbGridIsVisible = nullptr;
    QPlainTextEdit* memSQL = nullptr;
    QPushButton* btGridOK = nullptr;
    QPushButton* btGridLoobu = nullptr;
    QPushButton* btVeergOK = nullptr;
    QPushButton* btVeerLoobu = nullptr;

    void buildGridControls();
    void markGrid();
    void newColumn();
    void deleteColumn();
    void moveColumn(bool up);
    // Both lookups return references and so cannot report a missing entry: the index must be valid
    // before the call.
    TGridDesc& gridAt(int index);
    TGridColDesc& columnAt(int index);
    TfmDokFormDesc1* gridPartner();

    // Separate flags let a column edit be pending while the table's own fields are untouched.
    bool m_columnModified = false;
    bool m_gridModified = false;
    // -1 is no valid list position, so both selections start empty.
    int m_currentGrid = -1;
    int m_currentColumn = -1;
};

} // namespace zq::ui
