#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zq::maindata {
class TAttdFileOpener;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// Where the document windows ask for files: the open dialog (one file or
// several) and the save dialog with its overwrite question. The program's
// are Qt's file dialogs, what this class does itself; tests answer
// themselves. Each gives the path chosen, empty on Cancel.
class TArtDocFileDialogs {
public:
    virtual ~TArtDocFileDialogs() = default;
    virtual QString chooseFile(QWidget* owner, const QString& folder, const QString& fileName);
    virtual QStringList chooseFiles(QWidget* owner, const QString& folder);
    virtual QString chooseSaveFile(QWidget* owner, const QString& path);
};

// "Ava" of a document row: the path of the current row of quArtWShopDoc;
// a stored file whose copy at the path is missing or of another time is
// first written where the user chooses (Cancel ends); then the path is
// opened. False when nothing was opened.
bool openArtWShopDoc(zq::ledger::TdmLaduMainData& md, zq::maindata::TAttdFileOpener& opener,
                     TArtDocFileDialogs& dialogs, QWidget* owner);

// "Artikli dokument veebipoes": one document file or web link of the item
// (the current row of quArtWShopDoc), or a new one.
class TfmArtWShopDoc : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // dialogs: where the window asks for files; none: Qt's file dialogs.
    TfmArtWShopDoc(zq::ledger::TdmLaduMainData& md, zq::maindata::TAttdFileOpener& opener, QWidget* owner,
                   bool insert, TArtDocFileDialogs* dialogs = nullptr);
    ~TfmArtWShopDoc() override;

    void SaveData() override;

    // "...": the chosen file becomes the row's document file (name, time,
    // content).
    void btSelectFileNameClick();
    // Ctrl+Enter in the name or content field is "...".
    bool edFILE_NAMEKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void bOpenActiveDocClick();
    // "X": the stored content is dropped.
    void btClearFILE_BINClick();
    // The property's and the value's lookup buttons.
    void DBEditBtn1BtnClick(const QString& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContentSize();
    zq::ledger::TdmLaduMainData& m_md;
    zq::maindata::TAttdFileOpener& m_opener;
    TArtDocFileDialogs m_qtDialogs;
    TArtDocFileDialogs& m_dialogs;
    zq::db::DataControls m_controls;
    QGroupBox* rgFILE_TYPE = nullptr;
    QLineEdit* edFILE_NAME = nullptr;
    QLabel* lbFILE_BIN = nullptr;
    QToolButton* btClearFILE_BIN = nullptr;
    QToolButton* btSelectFileName = nullptr;
    QLineEdit* edDESCRIPTION = nullptr;
    QComboBox* cbFILE_PURPOSE = nullptr;
    QLineEdit* edMIME_TYPE = nullptr;
    QLineEdit* edTITLE = nullptr;
    QLineEdit* edART_VAR_TYYP = nullptr;
    QLineEdit* edART_VAR_VAR = nullptr;
    QToolButton* btART_VAR_TYYP = nullptr;
    QToolButton* btART_VAR_VAR = nullptr;
    QPushButton* bOpenActiveDoc = nullptr;
};

} // namespace zq::registers
