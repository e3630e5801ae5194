#pragma once

#include "ui/framework/export_list.h"

#include <QDialog>
#include <QListWidget>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

class TdmTxtExport;

// What the column list asks of the dialog it sits in while a line is
// dragged: may the dragged line go to the target line, and the drop, which
// moves it there.
class TExportColumnDropHandler {
public:
    virtual bool canDropColumn(int target) const = 0;
    virtual void dropColumn(int target) = 0;

protected:
    ~TExportColumnDropHandler() = default;
};

// The column list of the setup dialog: a column line can be dragged onto
// another column line of its own group; the dialog decides and moves.
class TExportColumnListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TExportColumnListBox(TExportColumnDropHandler& handler, QWidget* parent = nullptr);

    // The line being dragged (-1 when none).
    int draggedRow = -1;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TExportColumnDropHandler& m_handler;
};

// "Ekspordi seadistused": the groups (levels) and the columns to export. The
// dialog shows a TxtExportSetupLists and hands the edited lists back; the
// module keeps the dialog between exports so that the choices survive.
class TfmBaasTxtExportSetup : public QDialog, private TExportColumnDropHandler {
    Q_OBJECT
public:
    explicit TfmBaasTxtExportSetup(QWidget* owner = nullptr);
    ~TfmBaasTxtExportSetup() override;

    // The lists as the user left them.
    const TxtExportSetupLists& Lists() const { return m_lists; }
    void setLists(const TxtExportSetupLists& lists);
    void ClearColumns();
    void AddGroupItem(const QString& caption, int level, bool enabled, bool checked);
    void AddColumnItem(const QString& caption, const QString& fieldName, bool checked, int level,
                       const QString& displayName);
    // The group rule, also run once by the module after filling.
    void lbGroupsClickCheck();
    // True when the dialog may close with OK; subclasses add their checks.
    virtual bool CheckSettings();

    // The folder the file chooser of a subclass starts in.
    QString initialFolder() const { return m_initialFolder; }
    void setInitialFolder(const QString& folder) { m_initialFolder = folder; }
    // The file name the window proposes (empty: none); a dialog without a
    // destination of its own starts with it in the initial folder.
    QString initialFileName() const { return m_initialFileName; }
    virtual void setInitialFileName(const QString& name) { m_initialFileName = name; }
    bool GroupLineBreaks() const;

    // The popup commands (tag 1 check all, 2 uncheck all, 3 invert) over the
    // group of the line the popup was opened on.
    void Gruppvalikik1Click(int tag);
    int popupLine() const { return m_popupLine; }
    // Dragging, as the column list calls it.
    void lbColumnsStartDrag(int row);
    bool lbColumnsDragOver(int target) const;
    void lbColumnsDragDrop(int target);

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

protected:
    TExportColumnListBox* lbColumns = nullptr;
    QListWidget* lbGroups = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* Panel4 = nullptr;
    QWidget* panColumns = nullptr; // holds Panel4 and lbColumns
    QCheckBox* cbGroupLineBreaks = nullptr;
    QMenu* popColumns = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QWidget* Panel2 = nullptr;     // the subclasses' destination controls
    QWidget* panButtons = nullptr; // the button row

    // Subclasses call this at the end of their constructor, once their
    // controls exist, so that the translation sees them all; otherwise it
    // runs when the dialog is first shown.
    void Loaded();
    void showEvent(QShowEvent* event) override;

private:
    bool canDropColumn(int target) const override { return lbColumnsDragOver(target); }
    void dropColumn(int target) override { lbColumnsDragDrop(target); }
    void buildLists();
    void buildPopup();
    void buildButtons();
    void btOkClick();
    void refreshColumns();
    void refreshGroups();
    void refreshEnabled();
    void onColumnChanged(QListWidgetItem* item);
    void onGroupChanged(QListWidgetItem* item);
    void onColumnsContextMenu(const QPoint& pos);

    TxtExportSetupLists m_lists;
    QString m_initialFolder;
    QString m_initialFileName;
    int m_popupLine = -1;
    bool m_refreshing = false;
    bool m_loaded = false;
};

// The setup dialog of the file export: the column choice plus a file name
// (with a save chooser), appending to the file, or the clipboard, and the
// separators dialog.
class TfmTxtExportSetup : public TfmBaasTxtExportSetup {
    Q_OBJECT
public:
    TfmTxtExportSetup(QWidget* owner, TdmTxtExport* module);
    ~TfmTxtExportSetup() override;

    bool CheckSettings() override;
    // A proposed name fills the destination when it is empty or still holds
    // the previous proposal; a name the user chose stays, and a window
    // without a proposal takes the earlier one away again.
    void setInitialFileName(const QString& name) override;
    // Only the destination is asked: the column and group lists and their
    // options go, and the dialog shrinks by their height.
    void HideLowerPanel();
    // What the module reads after OK.
    TxtExportDestination Destination() const;
    TdmTxtExport* Module() const { return m_module; }

    void btnSelectFileNameClick();
    void cbCopyToClipBoardClick();
    void btFormatSettingsClick();

private:
    QLabel* Label1 = nullptr;
    QLineEdit* edDestFileName = nullptr;
    QPushButton* btnSelectFileName = nullptr;
    QCheckBox* cbAddToFileEnd = nullptr;
    QCheckBox* cbCopyToClipBoard = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QPushButton* btFormatSettings = nullptr;

    void buildDestination();
    void buildSaveDialog();

    TdmTxtExport* m_module;
    // The destination text the last proposal wrote (empty: none).
    QString m_proposed;
};

} // namespace zq::ui
