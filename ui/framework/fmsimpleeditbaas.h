#pragma once

#include "core/db/ui/datacontrols.h"

#include <QDialog>

class QFrame;
class QPushButton;

namespace zq::db {
class DataSet;
class DataSource;
} // namespace zq::db
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

// The base of the small record dialogs over one dataset: a client panel for
// the subclass's data-aware controls above a button panel with OK and
// Cancel. OK writes the controls and posts the row; Cancel closes without
// asking; closing the window otherwise while the row is being edited asks
// whether to save (Yes closes with OK, No with Cancel, Cancel stays open),
// and the caller posts or cancels by the result.
//
// Given a dataset, the dialog binds it to MainDataSource and deletes itself
// when it closes (after exec has returned its result).
class TfmSimpleEditBaas : public QDialog {
    Q_OBJECT
public:
    explicit TfmSimpleEditBaas(QWidget* owner = nullptr, zq::db::DataSet* dataSet = nullptr);
    ~TfmSimpleEditBaas() override;

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;
    // The subclass binds its edits here, to MainDataSource.
    zq::db::DataControls Controls;
    bool FreeOnClose = false;

    void btOkClick();
    // True when the window may close; asks while the row is being edited.
    bool FormCloseQuery();
    void FormResize() {}

    void done(int result) override;

protected:
    zq::db::DataSource* MainDataSource = nullptr;

    QFrame* Panel1 = nullptr;
    QFrame* panButtons = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Shown modally, minimising the dialog minimises the program's main
    // window with it; restoring brings both back with the dialog in focus.
    void changeEvent(QEvent* event) override;

private:
    // The result chosen by a button (or by the question); none yet: -1.
    int m_chosenResult = -1;
};

} // namespace zq::ui
