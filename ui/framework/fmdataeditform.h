#pragma once

#include "ui/framework/savecomplist.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QPushButton;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::db {
class DataSet;
class DataSource;
class Field;
} // namespace zq::db

namespace zq::ui {

// What AskSaveChanges answers: Abort means a new record was thrown away.
enum class TSaveChangesAnswer { Yes, No, Cancel, Abort };

// The base of the windows that edit one record: the subclass lays out its
// data-aware controls on Panel1 bound to MainDataSource; the base gives the
// button row (Salvesta, Jäta, Muuda, Kustuta), the question about unsaved
// changes on close, saving and cancelling every data source of the window
// together, the saved values of registered controls and the Backspace/Delete
// clearing of look-up combos. The window deletes itself when it closes.
//
// The steps the C++ constructor cannot take for a subclass (InitEditForm
// with its RegisterSaveControls and the insert of a row, loading the saved
// values, FormCreate) run in AfterConstruction: the opener calls it, and the
// first show runs it when nobody did.
class TfmDataEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TfmDataEditForm(QWidget* owner = nullptr);
    TfmDataEditForm(QWidget* owner, zq::db::DataSet* dataSet, bool insert);
    ~TfmDataEditForm() override;

    void AfterConstruction();

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    // --- fields --------------------------------------------------------
    std::unique_ptr<TSaveCompList> SaveList;
    bool CloseOnSave = true;
    bool CloseOnCancel = true;
    bool IsNewRecord = false;
    QVariant EmptyKey;

    // --- virtual operations ----------------------------------------------
    virtual void InitEditForm(zq::db::DataSet* dataSet, bool insert);
    virtual QString GetIniFileName();
    virtual QString GetSaveSection();
    virtual void RegisterSaveControls() {}
    virtual void SaveData();
    virtual void CancelData();
    virtual bool ConfirmDelete();

    // --- non-virtual operations --------------------------------------------
    void SetCloseOnSave(bool value) { CloseOnSave = value; }
    TSaveChangesAnswer AskSaveChanges();
    bool IsUnchanged() const;
    void ClearLookupField(zq::db::Field* field);

    // --- handlers ------------------------------------------------------------
    void btOkClick();
    void btCancelClick();
    void btMuudaClick();
    void btKustutaClick();
    // For look-up combos: Backspace or Delete (no Shift, Ctrl or Alt)
    // clears the key. key becomes 0 when the key was used.
    void ClearDBLookupOnKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // Attaches ClearDBLookupOnKeyDown to a combo's key presses.
    void attachClearDBLookup(QComboBox* combo);

    // Esc closes the window as its close box does: unsaved changes (a new
    // record too) are asked about first; saved there, the result is OK.
    void reject() override;
    void done(int result) override;

protected:
    zq::db::DataSource* MainDataSource = nullptr;

    // --- layout --------------------------------------------------------
    QFrame* panButtons = nullptr;
    QPushButton* btSulge = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btMuuda = nullptr;
    QFrame* Panel1 = nullptr;

    // The window's create handler; runs once, after the saved values were loaded.
    virtual void FormCreate() {}
    // False keeps the window open.
    bool FormCloseQuery();
    void FormClose();
    bool isMDIChild() const;
    // Ends a modal run with the result, or closes an MDI child window.
    void closeWithResult(int result);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QList<zq::db::DataSource*> otherSources() const;
    bool enteringNewRecord() const;

    QPointer<zq::db::DataSet> m_initDataSet;
    bool m_initInsert = false;
    bool m_constructed = false;
    bool m_closeQueried = false; // done() asked already; the close that follows does not ask again
    bool m_formClosed = false;
};

} // namespace zq::ui
